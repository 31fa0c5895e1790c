#include "strings/CatalogueSource.h"

// The services screens when a unit's switch did not happen (%@ is the row's name).

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"background_switch_failed_no_user_manager_format",
        "%@ could not be switched: no service manager of your session answers (systemctl --user). Nothing was changed."},
    {"background_switch_failed_format", "%@ could not be switched: the service manager did not make the change. Nothing was changed."},
};

constexpr TextPair kPortuguese[] = {
    {"background_switch_failed_no_user_manager_format",
        "Não foi possível ligar ou desligar %@: nenhum gerenciador de serviços da sua sessão responde (systemctl --user). Nada foi alterado."},
    {"background_switch_failed_format",
        "Não foi possível ligar ou desligar %@: o gerenciador de serviços não aplicou a alteração. Nada foi alterado."},
};

constexpr TextPair kSpanish[] = {
    {"background_switch_failed_no_user_manager_format",
        "No se pudo activar ni desactivar %@: ningún gestor de servicios de tu sesión responde (systemctl --user). No se cambió nada."},
    {"background_switch_failed_format", "No se pudo activar ni desactivar %@: el gestor de servicios no aplicó el cambio. No se cambió nada."},
};

constexpr TextPair kGerman[] = {
    {"background_switch_failed_no_user_manager_format",
        "%@ konnte nicht umgeschaltet werden: Kein Dienstverwalter deiner Sitzung antwortet (systemctl --user). Es wurde nichts geändert."},
    {"background_switch_failed_format",
        "%@ konnte nicht umgeschaltet werden: Der Dienstverwalter hat die Änderung nicht übernommen. Es wurde nichts geändert."},
};

constexpr TextPair kItalian[] = {
    {"background_switch_failed_no_user_manager_format",
        "Impossibile attivare o disattivare %@: nessun gestore dei servizi della tua sessione risponde (systemctl --user). Non è stato modificato nulla."},
    {"background_switch_failed_format",
        "Impossibile attivare o disattivare %@: il gestore dei servizi non ha applicato la modifica. Non è stato modificato nulla."},
};

constexpr TextPair kFrench[] = {
    {"background_switch_failed_no_user_manager_format",
        "Impossible d’activer ou de désactiver %@ : aucun gestionnaire de services de votre session ne répond (systemctl --user). Rien n’a été modifié."},
    {"background_switch_failed_format",
        "Impossible d’activer ou de désactiver %@ : le gestionnaire de services n’a pas appliqué la modification. Rien n’a été modifié."},
};

constexpr TextPair kChinese[] = {
    {"background_switch_failed_no_user_manager_format", "无法切换 %@：当前会话中没有服务管理器响应（systemctl --user）。未做任何更改。"},
    {"background_switch_failed_format", "无法切换 %@：服务管理器未执行此更改。未做任何更改。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"background_switch_failed_no_user_manager_format", "無法切換 %@：目前的工作階段中沒有服務管理員回應 (systemctl --user)。未做任何變更。"},
    {"background_switch_failed_format", "無法切換 %@：服務管理員未執行此變更。未做任何變更。"},
};

constexpr TextPair kJapanese[] = {
    {"background_switch_failed_no_user_manager_format",
        "%@ を切り替えられませんでした：セッションのサービスマネージャーが応答しません（systemctl --user）。何も変更されていません。"},
    {"background_switch_failed_format",
        "%@ を切り替えられませんでした：サービスマネージャーが変更を適用しませんでした。何も変更されていません。"},
};

constexpr TextPair kKorean[] = {
    {"background_switch_failed_no_user_manager_format",
        "%@을(를) 전환할 수 없습니다: 세션의 서비스 관리자가 응답하지 않습니다(systemctl --user). 아무것도 변경되지 않았습니다."},
    {"background_switch_failed_format",
        "%@을(를) 전환할 수 없습니다: 서비스 관리자가 변경을 적용하지 않았습니다. 아무것도 변경되지 않았습니다."},
};

constexpr TextPair kDutch[] = {
    {"background_switch_failed_no_user_manager_format",
        "%@ kon niet worden omgeschakeld: geen servicebeheerder van je sessie antwoordt (systemctl --user). Er is niets gewijzigd."},
    {"background_switch_failed_format",
        "%@ kon niet worden omgeschakeld: de servicebeheerder heeft de wijziging niet doorgevoerd. Er is niets gewijzigd."},
};

constexpr TextPair kPolish[] = {
    {"background_switch_failed_no_user_manager_format",
        "Nie udało się przełączyć %@: żaden menedżer usług Twojej sesji nie odpowiada (systemctl --user). Niczego nie zmieniono."},
    {"background_switch_failed_format", "Nie udało się przełączyć %@: menedżer usług nie wprowadził zmiany. Niczego nie zmieniono."},
};

constexpr TextPair kRussian[] = {
    {"background_switch_failed_no_user_manager_format",
        "Не удалось переключить %@: ни один менеджер служб вашего сеанса не отвечает (systemctl --user). Ничего не изменено."},
    {"background_switch_failed_format", "Не удалось переключить %@: менеджер служб не применил изменение. Ничего не изменено."},
};

constexpr TextPair kHindi[] = {
    {"background_switch_failed_no_user_manager_format",
        "%@ को चालू या बंद नहीं किया जा सका: आपके सत्र का कोई सेवा प्रबंधक उत्तर नहीं दे रहा (systemctl --user)। कुछ भी नहीं बदला गया।"},
    {"background_switch_failed_format", "%@ को चालू या बंद नहीं किया जा सका: सेवा प्रबंधक ने बदलाव लागू नहीं किया। कुछ भी नहीं बदला गया।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> servicesSwitch() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
