#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"update_available_pill", "Update Available"},
    {"update_available_pill_tooltip", "Click to view the new version in Settings"},
    {"update_download_size", "Download size: %@"},
    {"update_downloaded_via", "Updated via %@"},
    {"manager_app_observation_title", "Version Note"},
    {"manager_app_observation_badge", "Note"},
    {"update_available_pill_count", "%d Updates Available"},
};

constexpr TextPair kPortuguese[] = {
    {"update_available_pill", "Atualização disponível"},
    {"update_available_pill_tooltip", "Clique para ver a nova versão nos Ajustes"},
    {"update_download_size", "Tamanho do download: %@"},
    {"update_downloaded_via", "Atualizado via %@"},
    {"manager_app_observation_title", "Observação da versão"},
    {"manager_app_observation_badge", "Observação"},
    {"update_available_pill_count", "%d atualizações disponíveis"},
};

constexpr TextPair kSpanish[] = {
    {"update_available_pill", "Actualización disponible"},
    {"update_available_pill_tooltip", "Haz clic para ver la nueva versión en Ajustes"},
    {"update_download_size", "Tamaño de la descarga: %@"},
    {"update_downloaded_via", "Actualizado mediante %@"},
    {"manager_app_observation_title", "Nota de la versión"},
    {"manager_app_observation_badge", "Nota"},
};

constexpr TextPair kGerman[] = {
    {"update_available_pill", "Update verfügbar"},
    {"update_available_pill_tooltip", "Klicke, um die neue Version in den Einstellungen anzuzeigen"},
    {"update_download_size", "Downloadgröße: %@"},
    {"update_downloaded_via", "Aktualisiert über %@"},
    {"manager_app_observation_title", "Hinweis zur Version"},
    {"manager_app_observation_badge", "Hinweis"},
};

constexpr TextPair kItalian[] = {
    {"update_available_pill", "Aggiornamento disponibile"},
    {"update_available_pill_tooltip", "Fai clic per vedere la nuova versione nelle Impostazioni"},
    {"update_download_size", "Dimensione del download: %@"},
    {"update_downloaded_via", "Aggiornato tramite %@"},
    {"manager_app_observation_title", "Nota sulla versione"},
    {"manager_app_observation_badge", "Nota"},
};

constexpr TextPair kFrench[] = {
    {"update_available_pill", "Mise à jour disponible"},
    {"update_available_pill_tooltip", "Cliquez pour voir la nouvelle version dans les Réglages"},
    {"update_download_size", "Taille du téléchargement : %@"},
    {"update_downloaded_via", "Mis à jour via %@"},
    {"manager_app_observation_title", "Remarque sur la version"},
    {"manager_app_observation_badge", "Remarque"},
};

constexpr TextPair kChinese[] = {
    {"update_available_pill", "有可用更新"},
    {"update_available_pill_tooltip", "点按以在“设置”中查看新版本"},
    {"update_download_size", "下载大小：%@"},
    {"update_downloaded_via", "已通过 %@ 更新"},
    {"manager_app_observation_title", "版本说明"},
    {"manager_app_observation_badge", "说明"},
};

constexpr TextPair kChineseTraditional[] = {
    {"update_available_pill", "有可用的更新"},
    {"update_available_pill_tooltip", "按一下以在「設定」中查看新版本"},
    {"update_download_size", "下載大小：%1$@"},
    {"update_downloaded_via", "已透過 %1$@ 更新"},
    {"manager_app_observation_title", "版本備註"},
    {"manager_app_observation_badge", "備註"},
    {"update_available_pill_count", "有 %d 個可用的更新"},
};

constexpr TextPair kJapanese[] = {
    {"update_available_pill", "アップデートがあります"},
    {"update_available_pill_tooltip", "クリックすると「設定」で新しいバージョンを表示します"},
    {"update_download_size", "ダウンロードサイズ：%@"},
    {"update_downloaded_via", "%@でアップデート済み"},
    {"manager_app_observation_title", "バージョンに関する注意"},
    {"manager_app_observation_badge", "注意"},
};

constexpr TextPair kKorean[] = {
    {"update_available_pill", "업데이트 사용 가능"},
    {"update_available_pill_tooltip", "클릭하여 설정에서 새 버전 보기"},
    {"update_download_size", "다운로드 크기: %@"},
    {"update_downloaded_via", "%@을(를) 통해 업데이트됨"},
    {"manager_app_observation_title", "버전 참고 사항"},
    {"manager_app_observation_badge", "참고"},
};

constexpr TextPair kDutch[] = {
    {"update_available_pill", "Update beschikbaar"},
    {"update_available_pill_tooltip", "Klik om de nieuwe versie in Instellingen te bekijken"},
    {"update_download_size", "Downloadgrootte: %@"},
    {"update_downloaded_via", "Bijgewerkt via %@"},
    {"manager_app_observation_title", "Opmerking bij versie"},
    {"manager_app_observation_badge", "Opmerking"},
};

constexpr TextPair kPolish[] = {
    {"update_available_pill", "Dostępne uaktualnienie"},
    {"update_available_pill_tooltip", "Kliknij, aby zobaczyć nową wersję w Ustawieniach"},
    {"update_download_size", "Wielkość pobierania: %@"},
    {"update_downloaded_via", "Uaktualniono przez %@"},
    {"manager_app_observation_title", "Uwaga do wersji"},
    {"manager_app_observation_badge", "Uwaga"},
};

constexpr TextPair kRussian[] = {
    {"update_available_pill", "Доступно обновление"},
    {"update_available_pill_tooltip", "Нажмите, чтобы посмотреть новую версию в Настройках"},
    {"update_download_size", "Размер загрузки: %@"},
    {"update_downloaded_via", "Обновлено через %@"},
    {"manager_app_observation_title", "Примечание к версии"},
    {"manager_app_observation_badge", "Примечание"},
};

constexpr TextPair kHindi[] = {
    {"update_available_pill", "अपडेट उपलब्ध है"},
    {"update_available_pill_tooltip", "सेटिंग्स में नया संस्करण देखने के लिए क्लिक करें"},
    {"update_download_size", "डाउनलोड आकार: %@"},
    {"update_downloaded_via", "%@ के ज़रिए अपडेट किया गया"},
    {"manager_app_observation_title", "संस्करण नोट"},
    {"manager_app_observation_badge", "नोट"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> updatePill() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
