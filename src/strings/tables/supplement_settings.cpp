#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

// The settings screen and the clean-up gate, and the words of a formatted size (the languages
// without their own units write the English ones).
constexpr TextPair kEnglish[] = {
    {"cleanup_auth_unavailable",
        "Nothing was removed: no authentication is available on this computer. You can turn off \"Require Authentication for Cleanup\" in Settings."},
    {"byte_count_zero", "Zero KB"},
    {"byte_count_one_byte", "1 byte"},
    {"byte_count_bytes_format", "%d bytes"},
    {"byte_unit_kb", "KB"},
    {"byte_unit_mb", "MB"},
    {"byte_unit_gb", "GB"},
    {"byte_unit_tb", "TB"},
};
constexpr TextPair kPortuguese[] = {
    {"cleanup_auth_unavailable",
        "Nada foi removido: não há autenticação disponível neste computador. Você pode desativar \"Exigir autenticação para limpar\" nos Ajustes."},
    {"byte_count_zero", "Zero KB"},
    {"byte_count_one_byte", "1 byte"},
    {"byte_count_bytes_format", "%d bytes"},
};
constexpr TextPair kSpanish[] = {
    {"cleanup_auth_unavailable",
        "No se eliminó nada: no hay autenticación disponible en este ordenador. Puedes desactivar «Requerir autenticación para limpiar» en Ajustes."},
    {"byte_count_zero", "Cero KB"},
    {"byte_count_one_byte", "1 byte"},
    {"byte_count_bytes_format", "%d bytes"},
};
constexpr TextPair kGerman[] = {
    {"cleanup_auth_unavailable",
        "Es wurde nichts entfernt: Auf diesem Computer ist keine Authentifizierung verfügbar. Du kannst „Authentifizierung für die Bereinigung verlangen“ in den Einstellungen ausschalten."},
    {"byte_count_zero", "Null KB"},
    {"byte_count_one_byte", "1 Byte"},
    {"byte_count_bytes_format", "%d Byte"},
};
constexpr TextPair kItalian[] = {
    {"cleanup_auth_unavailable",
        "Non è stato rimosso nulla: su questo computer non è disponibile alcuna autenticazione. Puoi disattivare «Richiedi l’autenticazione per la pulizia» nelle Impostazioni."},
    {"byte_count_zero", "Zero KB"},
    {"byte_count_one_byte", "1 byte"},
    {"byte_count_bytes_format", "%d byte"},
};
constexpr TextPair kFrench[] = {
    {"cleanup_auth_unavailable",
        "Rien n’a été supprimé : aucune authentification n’est disponible sur cet ordinateur. Vous pouvez désactiver « Exiger une authentification pour le nettoyage » dans les Réglages."},
    {"byte_count_zero", "Zéro Ko"},
    {"byte_count_one_byte", "1 octet"},
    {"byte_count_bytes_format", "%d octets"},
    {"byte_unit_kb", "Ko"},
    {"byte_unit_mb", "Mo"},
    {"byte_unit_gb", "Go"},
    {"byte_unit_tb", "To"},
};
constexpr TextPair kChinese[] = {
    {"cleanup_auth_unavailable", "未删除任何内容：这台电脑上没有可用的身份验证。您可以在设置中关闭“清理时要求身份验证”。"},
    {"byte_count_zero", "零 KB"},
    {"byte_count_one_byte", "1 字节"},
    {"byte_count_bytes_format", "%d 字节"},
};
constexpr TextPair kChineseTraditional[] = {
    {"cleanup_auth_unavailable", "未刪除任何內容：這台電腦上沒有可用的身分驗證。您可以在「設定」中關閉「清理前需要身分驗證」。"},
    {"byte_count_zero", "零 KB"},
    {"byte_count_one_byte", "1 位元組"},
    {"byte_count_bytes_format", "%d 位元組"},
};
constexpr TextPair kJapanese[] = {
    {"cleanup_auth_unavailable",
        "何も削除されませんでした。このコンピュータでは認証を利用できません。設定で「クリーンアップに認証を要求」をオフにできます。"},
    {"byte_count_zero", "0 KB"},
    {"byte_count_one_byte", "1 バイト"},
    {"byte_count_bytes_format", "%d バイト"},
};
constexpr TextPair kKorean[] = {
    {"cleanup_auth_unavailable",
        "아무것도 제거되지 않았습니다. 이 컴퓨터에서는 인증을 사용할 수 없습니다. 설정에서 ‘정리 시 인증 요구’를 끌 수 있습니다."},
    {"byte_count_zero", "0 KB"},
    {"byte_count_one_byte", "1바이트"},
    {"byte_count_bytes_format", "%d바이트"},
};
constexpr TextPair kDutch[] = {
    {"cleanup_auth_unavailable",
        "Er is niets verwijderd: op deze computer is geen authenticatie beschikbaar. Je kunt 'Authenticatie vereisen voor opschonen' uitschakelen in Instellingen."},
    {"byte_count_zero", "Nul KB"},
    {"byte_count_one_byte", "1 byte"},
    {"byte_count_bytes_format", "%d bytes"},
};
constexpr TextPair kPolish[] = {
    {"cleanup_auth_unavailable",
        "Nic nie zostało usunięte: na tym komputerze uwierzytelnianie jest niedostępne. Możesz wyłączyć „Wymagaj uwierzytelnienia do czyszczenia” w Ustawieniach."},
    {"byte_count_zero", "Zero KB"},
    {"byte_count_one_byte", "1 bajt"},
    {"byte_count_bytes_format", "%d B"},
};
constexpr TextPair kRussian[] = {
    {"cleanup_auth_unavailable",
        "Ничего не удалено: на этом компьютере проверка подлинности недоступна. Вы можете выключить «Требовать аутентификацию для очистки» в настройках."},
    {"byte_count_zero", "Ноль КБ"},
    {"byte_count_one_byte", "1 байт"},
    {"byte_count_bytes_format", "%d байт"},
    {"byte_unit_kb", "КБ"},
    {"byte_unit_mb", "МБ"},
    {"byte_unit_gb", "ГБ"},
    {"byte_unit_tb", "ТБ"},
};
constexpr TextPair kHindi[] = {
    {"cleanup_auth_unavailable",
        "कुछ भी नहीं हटाया गया: इस कंप्यूटर पर कोई प्रमाणीकरण उपलब्ध नहीं है। आप सेटिंग्स में \"सफ़ाई के लिए प्रमाणीकरण ज़रूरी करें\" बंद कर सकते हैं।"},
    {"byte_count_zero", "शून्य KB"},
    {"byte_count_one_byte", "1 बाइट"},
    {"byte_count_bytes_format", "%d बाइट"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> settingsSupplement() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
