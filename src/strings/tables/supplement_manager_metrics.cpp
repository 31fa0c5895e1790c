/*
 * Supplies the Manager activity, metrics and ranking texts in fourteen languages as constant pairs
 * of key and text. Every language has its own array, the arrays are packed into one constant, and
 * managerMetrics() passes that constant through packedInLookupOrder and returns a read-only span.
 * Seven languages hold twenty rows and seven hold ten, so rows correspond across languages by key
 * and not by position. The unnamed namespace keeps kEnglish, kEntries and the rest local to this
 * source, which lets sibling tables in sz::strings::source use the same names.
 */
#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

// The array length follows from the rows, so a new row needs no count changed. A key is a bare
// string literal repeated in each table that carries it, so a rename has to reach all of them. The
// four ranking rows have the same wording as the matching counters but separate keys, so either
// side can be reworded alone. The "four totals" in the last row corresponds to those four ranking
// rows; a fifth would change that sentence in all seven twenty-row tables.
constexpr TextPair kEnglish[] = {
    {"manager_section_metrics_subtitle", "Review Manager activity: updates, removed apps, leftovers, plug-ins and packages."},
    {"manager_metrics_updates", "Apps updated"},
    {"manager_metrics_homebrew_updates", "Homebrew updates"},
    {"manager_metrics_apps_removed", "Apps uninstalled"},
    {"manager_metrics_leftovers_removed", "Leftovers removed"},
    {"manager_metrics_plugins_removed", "Plug-ins and extensions removed"},
    {"manager_metrics_app_store_updates", "App Store updates"},
    {"manager_metrics_macos_updates", "macOS updates"},
    {"manager_metrics_development_tools", "Development tools updated"},
    {"manager_metrics_packages_processed", "Packages updated/removed"},
    {"manager_metrics_actions", "Actions"},
    {"manager_metrics_space", "Space"},
    {"manager_metrics_options_title", "Metrics options"},
    {"manager_metrics_options_subtitle", "Control ranking and local Manager data."},
    {"manager_metrics_ranking_apps_updated", "Apps updated"},
    {"manager_metrics_ranking_homebrew", "Homebrew updates"},
    {"manager_metrics_ranking_apps_removed", "Apps uninstalled"},
    {"manager_metrics_ranking_leftovers", "Leftovers removed"},
    {"manager_privacy_ranking_title", "Global Manager ranking"},
    {"manager_privacy_ranking_description", "Optionally shares only the four totals used by the Manager ranking."},
};

// Carries the same twenty keys as kEnglish, in the same order. The ranking description writes the
// number as the digit 4, so a search for the spelled-out word does not find it here. Accented
// letters take more than one byte in UTF-8: "Ações" is five letters but seven bytes, so a width or
// a cut worked out from the byte length would be off.
constexpr TextPair kPortuguese[] = {
    {"manager_section_metrics_subtitle", "Acompanhe a atividade do Manager: atualizações, apps removidos, resíduos, plugins e pacotes."},
    {"manager_metrics_updates", "Apps atualizados"},
    {"manager_metrics_homebrew_updates", "Atualizações do Homebrew"},
    {"manager_metrics_apps_removed", "Apps desinstalados"},
    {"manager_metrics_leftovers_removed", "Resíduos removidos"},
    {"manager_metrics_plugins_removed", "Plugins e extensões removidos"},
    {"manager_metrics_app_store_updates", "Atualizações da App Store"},
    {"manager_metrics_macos_updates", "Atualizações do macOS"},
    {"manager_metrics_development_tools", "Ferramentas de desenvolvimento atualizadas"},
    {"manager_metrics_packages_processed", "Pacotes atualizados/removidos"},
    {"manager_metrics_actions", "Ações"},
    {"manager_metrics_space", "Espaço"},
    {"manager_metrics_options_title", "Opções de métricas"},
    {"manager_metrics_options_subtitle", "Controle o ranking e os dados locais do Manager."},
    {"manager_metrics_ranking_apps_updated", "Apps atualizados"},
    {"manager_metrics_ranking_homebrew", "Atualizações do Homebrew"},
    {"manager_metrics_ranking_apps_removed", "Apps desinstalados"},
    {"manager_metrics_ranking_leftovers", "Resíduos removidos"},
    {"manager_privacy_ranking_title", "Ranking global do Manager"},
    {"manager_privacy_ranking_description", "Compartilha opcionalmente apenas os 4 totais usados no ranking do Manager."},
};

// Also has the full twenty keys. The texts address the user informally ("Revisa", "Controla"), and
// a new row should keep that form. Leftovers are "restos" in the subtitle, the counter and the
// ranking row, so a change of term touches three rows.
constexpr TextPair kSpanish[] = {
    {"manager_section_metrics_subtitle", "Revisa la actividad de Manager: actualizaciones, apps eliminadas, restos, plug-ins y paquetes."},
    {"manager_metrics_updates", "Apps actualizadas"},
    {"manager_metrics_homebrew_updates", "Actualizaciones de Homebrew"},
    {"manager_metrics_apps_removed", "Apps desinstaladas"},
    {"manager_metrics_leftovers_removed", "Restos eliminados"},
    {"manager_metrics_plugins_removed", "Plug-ins y extensiones eliminados"},
    {"manager_metrics_app_store_updates", "Actualizaciones de App Store"},
    {"manager_metrics_macos_updates", "Actualizaciones de macOS"},
    {"manager_metrics_development_tools", "Herramientas de desarrollo actualizadas"},
    {"manager_metrics_packages_processed", "Paquetes actualizados/eliminados"},
    {"manager_metrics_actions", "Acciones"},
    {"manager_metrics_space", "Espacio"},
    {"manager_metrics_options_title", "Opciones de métricas"},
    {"manager_metrics_options_subtitle", "Controla la clasificación y los datos locales de Manager."},
    {"manager_metrics_ranking_apps_updated", "Apps actualizadas"},
    {"manager_metrics_ranking_homebrew", "Actualizaciones de Homebrew"},
    {"manager_metrics_ranking_apps_removed", "Apps desinstaladas"},
    {"manager_metrics_ranking_leftovers", "Restos eliminados"},
    {"manager_privacy_ranking_title", "Clasificación global de Manager"},
    {"manager_privacy_ranking_description", "Comparte de forma opcional solo los cuatro totales que usa la clasificación de Manager."},
};

// Ten rows, of which the first six share their keys with kEnglish; the other four, from
// manager_metrics_packages_removed to manager_metrics_empty, are keys that kEnglish does not have.
// Positions therefore stop lining up after the sixth row: index 6 is
// manager_metrics_packages_removed here and manager_metrics_app_store_updates in English. Code
// that pairs two languages has to compare keys.
constexpr TextPair kGerman[] = {
    {"manager_section_metrics_subtitle", "Prüfe die Aktivität von Manager: Updates, entfernte Apps, Restdateien, Plugins und Pakete."},
    {"manager_metrics_updates", "Aktualisierte Apps"},
    {"manager_metrics_homebrew_updates", "Homebrew-Updates"},
    {"manager_metrics_apps_removed", "Deinstallierte Apps"},
    {"manager_metrics_leftovers_removed", "Entfernte Restdateien"},
    {"manager_metrics_plugins_removed", "Entfernte Plugins und Erweiterungen"},
    {"manager_metrics_packages_removed", "Bereinigte Pakete"},
    {"manager_metrics_last_update", "Letztes Update"},
    {"manager_metrics_history_title", "Update-Verlauf"},
    {"manager_metrics_empty", "Bisher wurde keine Aktivität aufgezeichnet."},
};

// Same ten keys as kGerman. The apostrophe in "l’attività" is the typographic one, which is three
// bytes in UTF-8, so a search typed with the plain ASCII apostrophe does not match this text.
// "File residui" names leftovers both in the subtitle and in the counter, and the two should
// change together.
constexpr TextPair kItalian[] = {
    {"manager_section_metrics_subtitle", "Controlla l’attività di Manager: aggiornamenti, app rimosse, file residui, plugin e pacchetti."},
    {"manager_metrics_updates", "App aggiornate"},
    {"manager_metrics_homebrew_updates", "Aggiornamenti Homebrew"},
    {"manager_metrics_apps_removed", "App disinstallate"},
    {"manager_metrics_leftovers_removed", "File residui rimossi"},
    {"manager_metrics_plugins_removed", "Plugin ed estensioni rimossi"},
    {"manager_metrics_packages_removed", "Pacchetti puliti"},
    {"manager_metrics_last_update", "Ultimo aggiornamento"},
    {"manager_metrics_history_title", "Cronologia aggiornamenti"},
    {"manager_metrics_empty", "Nessuna attività registrata finora."},
};

// Same ten keys as kGerman. The subtitle translates the feature name as "gestionnaire", where the
// German and Italian rows keep "Manager", so replacing that name across the tables by text search
// would pass over French. French also sets a space before the colon; it belongs to the text and is
// not a stray character.
constexpr TextPair kFrench[] = {
    {"manager_section_metrics_subtitle", "Consultez l’activité du gestionnaire : mises à jour, apps supprimées, restes, plugins et paquets."},
    {"manager_metrics_updates", "Apps mises à jour"},
    {"manager_metrics_homebrew_updates", "Mises à jour Homebrew"},
    {"manager_metrics_apps_removed", "Apps désinstallées"},
    {"manager_metrics_leftovers_removed", "Restes supprimés"},
    {"manager_metrics_plugins_removed", "Plugins et extensions supprimés"},
    {"manager_metrics_packages_removed", "Paquets nettoyés"},
    {"manager_metrics_last_update", "Dernière mise à jour"},
    {"manager_metrics_history_title", "Historique des mises à jour"},
    {"manager_metrics_empty", "Aucune activité enregistrée pour le moment."},
};

// Simplified Chinese, with the ten keys of kGerman. The punctuation is full-width, including the
// colon and the enumeration comma in the subtitle, while "Manager", "App" and "Homebrew" stay in
// Latin letters with a space next to the Chinese characters. New rows need the same spacing to
// look alike on screen.
constexpr TextPair kChinese[] = {
    {"manager_section_metrics_subtitle", "查看 Manager 的活动：更新、已移除的 App、残留文件、插件和软件包。"},
    {"manager_metrics_updates", "已更新的 App"},
    {"manager_metrics_homebrew_updates", "Homebrew 更新"},
    {"manager_metrics_apps_removed", "已卸载的 App"},
    {"manager_metrics_leftovers_removed", "已移除的残留文件"},
    {"manager_metrics_plugins_removed", "已移除的插件和扩展"},
    {"manager_metrics_packages_removed", "已清理的软件包"},
    {"manager_metrics_last_update", "上次更新"},
    {"manager_metrics_history_title", "更新历史记录"},
    {"manager_metrics_empty", "尚未记录任何活动。"},
};

// Traditional Chinese has its own table because the vocabulary differs as well as the characters.
// Leftover files are "殘留檔案" here and "残留文件" in kChinese, and packages are "套件" against "软件包", so
// converting the simplified text character by character would not produce these rows. An edit to
// one of the two tables has to be translated for the other.
constexpr TextPair kChineseTraditional[] = {
    {"manager_section_metrics_subtitle", "檢視 Manager 的活動：更新、已移除的 App、殘留檔案、外掛模組與套件。"},
    {"manager_metrics_updates", "已更新的 App"},
    {"manager_metrics_homebrew_updates", "Homebrew 更新"},
    {"manager_metrics_apps_removed", "已解除安裝的 App"},
    {"manager_metrics_leftovers_removed", "已移除的殘留檔案"},
    {"manager_metrics_plugins_removed", "已移除的外掛模組與延伸功能"},
    {"manager_metrics_packages_removed", "已清理的套件"},
    {"manager_metrics_last_update", "上次更新"},
    {"manager_metrics_history_title", "更新記錄"},
    {"manager_metrics_empty", "尚未記錄任何活動。"},
};

// The first row is split over two lines, with the key on one and its text on the next. The comma
// between them matters: adjacent string literals are joined by the language, so without it key and
// text would merge into a single string and the row would lose its second value. The keys are the
// ten of kGerman.
constexpr TextPair kJapanese[] = {
    {"manager_section_metrics_subtitle",
        "Managerのアクティビティを確認します：アップデート、削除したアプリ、残存ファイル、プラグイン、パッケージ。"},
    {"manager_metrics_updates", "アップデートしたアプリ"},
    {"manager_metrics_homebrew_updates", "Homebrewのアップデート"},
    {"manager_metrics_apps_removed", "アンインストールしたアプリ"},
    {"manager_metrics_leftovers_removed", "削除した残存ファイル"},
    {"manager_metrics_plugins_removed", "削除したプラグインと拡張機能"},
    {"manager_metrics_packages_removed", "クリーンアップしたパッケージ"},
    {"manager_metrics_last_update", "最終アップデート"},
    {"manager_metrics_history_title", "アップデート履歴"},
    {"manager_metrics_empty", "まだアクティビティは記録されていません。"},
};

// Last of the tables with the ten-key set. "제거된 앱" appears both as the counter for uninstalled
// apps and inside the subtitle, so rewording the counter alone would leave the two out of step.
// The subtitle uses an ASCII colon and commas, unlike the full-width marks in the Chinese tables.
constexpr TextPair kKorean[] = {
    {"manager_section_metrics_subtitle", "Manager 활동을 검토하세요: 업데이트, 제거된 앱, 잔여 파일, 플러그인 및 패키지."},
    {"manager_metrics_updates", "업데이트된 앱"},
    {"manager_metrics_homebrew_updates", "Homebrew 업데이트"},
    {"manager_metrics_apps_removed", "제거된 앱"},
    {"manager_metrics_leftovers_removed", "제거된 잔여 파일"},
    {"manager_metrics_plugins_removed", "제거된 플러그인 및 확장 프로그램"},
    {"manager_metrics_packages_removed", "정리된 패키지"},
    {"manager_metrics_last_update", "마지막 업데이트"},
    {"manager_metrics_history_title", "업데이트 기록"},
    {"manager_metrics_empty", "아직 기록된 활동이 없습니다."},
};

// Returns to the twenty keys of kEnglish. The feature name is translated as "Beheer" and occurs in
// four rows: the section subtitle, the options subtitle, and the ranking title and description. A
// change of that name has to cover all four, and a search for "Manager" finds only the keys.
constexpr TextPair kDutch[] = {
    {"manager_section_metrics_subtitle", "Bekijk de activiteit van Beheer: updates, verwijderde apps, restbestanden, plug-ins en pakketten."},
    {"manager_metrics_updates", "Bijgewerkte apps"},
    {"manager_metrics_homebrew_updates", "Homebrew-updates"},
    {"manager_metrics_apps_removed", "Verwijderde apps"},
    {"manager_metrics_leftovers_removed", "Verwijderde restbestanden"},
    {"manager_metrics_plugins_removed", "Verwijderde plug-ins en extensies"},
    {"manager_metrics_app_store_updates", "App Store-updates"},
    {"manager_metrics_macos_updates", "macOS-updates"},
    {"manager_metrics_development_tools", "Bijgewerkte ontwikkeltools"},
    {"manager_metrics_packages_processed", "Bijgewerkte/verwijderde pakketten"},
    {"manager_metrics_actions", "Acties"},
    {"manager_metrics_space", "Ruimte"},
    {"manager_metrics_options_title", "Opties voor statistieken"},
    {"manager_metrics_options_subtitle", "Beheer het klassement en de lokale gegevens van Beheer."},
    {"manager_metrics_ranking_apps_updated", "Bijgewerkte apps"},
    {"manager_metrics_ranking_homebrew", "Homebrew-updates"},
    {"manager_metrics_ranking_apps_removed", "Verwijderde apps"},
    {"manager_metrics_ranking_leftovers", "Verwijderde restbestanden"},
    {"manager_privacy_ranking_title", "Wereldwijd klassement van Beheer"},
    {"manager_privacy_ranking_description", "Deelt optioneel alleen de vier totalen die het klassement van Beheer gebruikt."},
};

// The feature name appears in the genitive, "Menedżera", in four rows, so the base form cannot
// simply be pasted in its place. The number in the ranking description also governs the grammar:
// "4 sumy" is right for four, but five would need "5 sum", so changing the digit alone would leave
// the sentence wrong.
constexpr TextPair kPolish[] = {
    {"manager_section_metrics_subtitle", "Przeglądaj aktywność Menedżera: aktualizacje, usunięte programy, pozostałości, wtyczki i pakiety."},
    {"manager_metrics_updates", "Zaktualizowane programy"},
    {"manager_metrics_homebrew_updates", "Aktualizacje Homebrew"},
    {"manager_metrics_apps_removed", "Odinstalowane programy"},
    {"manager_metrics_leftovers_removed", "Usunięte pozostałości"},
    {"manager_metrics_plugins_removed", "Usunięte wtyczki i rozszerzenia"},
    {"manager_metrics_app_store_updates", "Aktualizacje z App Store"},
    {"manager_metrics_macos_updates", "Aktualizacje systemu macOS"},
    {"manager_metrics_development_tools", "Zaktualizowane narzędzia programistyczne"},
    {"manager_metrics_packages_processed", "Zaktualizowane/usunięte pakiety"},
    {"manager_metrics_actions", "Działania"},
    {"manager_metrics_space", "Miejsce"},
    {"manager_metrics_options_title", "Opcje statystyk"},
    {"manager_metrics_options_subtitle", "Zarządzaj rankingiem i lokalnymi danymi Menedżera."},
    {"manager_metrics_ranking_apps_updated", "Zaktualizowane programy"},
    {"manager_metrics_ranking_homebrew", "Aktualizacje Homebrew"},
    {"manager_metrics_ranking_apps_removed", "Odinstalowane programy"},
    {"manager_metrics_ranking_leftovers", "Usunięte pozostałości"},
    {"manager_privacy_ranking_title", "Globalny ranking Menedżera"},
    {"manager_privacy_ranking_description", "Opcjonalnie udostępnia tylko 4 sumy używane w rankingu Menedżera."},
};

// Several counters use a participle with a genitive plural, as in "Обновлено программ", a form
// that reads naturally beside any number. Turning them into plain noun phrases would lose that. In
// the ranking description "четыре итоговых значения" fits four only; with five the noun becomes
// "значений".
constexpr TextPair kRussian[] = {
    {"manager_section_metrics_subtitle", "Просматривайте активность Manager: обновления, удаленные программы, остатки, плагины и пакеты."},
    {"manager_metrics_updates", "Обновлено программ"},
    {"manager_metrics_homebrew_updates", "Обновления Homebrew"},
    {"manager_metrics_apps_removed", "Удалено программ"},
    {"manager_metrics_leftovers_removed", "Удалено остатков"},
    {"manager_metrics_plugins_removed", "Удалено плагинов и расширений"},
    {"manager_metrics_app_store_updates", "Обновления App Store"},
    {"manager_metrics_macos_updates", "Обновления macOS"},
    {"manager_metrics_development_tools", "Обновлено инструментов разработки"},
    {"manager_metrics_packages_processed", "Обновлено/удалено пакетов"},
    {"manager_metrics_actions", "Действия"},
    {"manager_metrics_space", "Место"},
    {"manager_metrics_options_title", "Параметры статистики"},
    {"manager_metrics_options_subtitle", "Управляйте рейтингом и локальными данными Manager."},
    {"manager_metrics_ranking_apps_updated", "Обновлено программ"},
    {"manager_metrics_ranking_homebrew", "Обновления Homebrew"},
    {"manager_metrics_ranking_apps_removed", "Удалено программ"},
    {"manager_metrics_ranking_leftovers", "Удалено остатков"},
    {"manager_privacy_ranking_title", "Глобальный рейтинг Manager"},
    {"manager_privacy_ranking_description", "По желанию передает только четыре итоговых значения, используемых в рейтинге Manager."},
};

// Devanagari vowel signs and joined consonants are separate code points: "स्थान" has five code
// points and fifteen UTF-8 bytes but shows fewer visible letters. Shortening a text by bytes or by
// code points can split a letter. Characters such as "फ़" can be encoded in one code point or two,
// so a text search may need normalizing first.
constexpr TextPair kHindi[] = {
    {"manager_section_metrics_subtitle", "Manager की गतिविधि देखें: अपडेट, हटाए गए ऐप्स, बची हुई फ़ाइलें, प्लग-इन और पैकेज।"},
    {"manager_metrics_updates", "अपडेट किए गए ऐप्स"},
    {"manager_metrics_homebrew_updates", "Homebrew अपडेट"},
    {"manager_metrics_apps_removed", "अनइंस्टॉल किए गए ऐप्स"},
    {"manager_metrics_leftovers_removed", "हटाई गई बची हुई फ़ाइलें"},
    {"manager_metrics_plugins_removed", "हटाए गए प्लग-इन और एक्सटेंशन"},
    {"manager_metrics_app_store_updates", "App Store अपडेट"},
    {"manager_metrics_macos_updates", "macOS अपडेट"},
    {"manager_metrics_development_tools", "अपडेट किए गए डेवलपमेंट टूल्स"},
    {"manager_metrics_packages_processed", "अपडेट/हटाए गए पैकेज"},
    {"manager_metrics_actions", "कार्रवाइयां"},
    {"manager_metrics_space", "स्थान"},
    {"manager_metrics_options_title", "मेट्रिक्स विकल्प"},
    {"manager_metrics_options_subtitle", "रैंकिंग और Manager के स्थानीय डेटा को नियंत्रित करें।"},
    {"manager_metrics_ranking_apps_updated", "अपडेट किए गए ऐप्स"},
    {"manager_metrics_ranking_homebrew", "Homebrew अपडेट"},
    {"manager_metrics_ranking_apps_removed", "अनइंस्टॉल किए गए ऐप्स"},
    {"manager_metrics_ranking_leftovers", "हटाई गई बची हुई फ़ाइलें"},
    {"manager_privacy_ranking_title", "Manager की वैश्विक रैंकिंग"},
    {"manager_privacy_ranking_description", "वैकल्पिक रूप से केवल वे चार योग साझा करता है जो Manager रैंकिंग में उपयोग होते हैं।"},
};

// The tables are passed without an AppLanguage value beside them, so their order deserves care: it
// is English, Portuguese, Spanish, German, Italian, French, Chinese, Traditional Chinese,
// Japanese, Korean, Dutch, Polish, Russian, Hindi, the same order in which managerSuggestion lists
// its languages explicitly. Swapping two arguments would still look valid here, since all are
// TextPair arrays. The type is left to auto because the macro decides it from the tables.
constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

// kEntries is a template argument, not a function argument, so it has to remain a constant
// expression; a table filled at run time could not be used this way. The span does not own what it
// points to, and its const element type keeps callers from altering entries through it.
std::span<const LanguagePairs> managerMetrics() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
