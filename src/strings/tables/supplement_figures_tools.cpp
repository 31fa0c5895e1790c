/*
 * Holds the longer explanations and labels of the cleaning tools as constant key and text rows,
 * thirteen to a language. The texts fall into groups that have to agree with each other: four
 * reasons why a cache entry stayed, a preview and a confirmation for browser data, and four names
 * of data kinds that the preview sentence uses too. Three further rows are patterns with "%@"
 * where a value goes in. The tables are joined in kEntries at compile time, and figuresTools()
 * gives them out as a span of constant data.
 */
#include "strings/CatalogueSource.h"

// Texts that say what a figure or a row of a cleaning tool stands for: why the caches clean-up
// left an entry (it went, it is a link, it is no file), what the privacy cleaner's website-data row
// of a Firefox profile holds and what its confirmation names, and its clean button where what a
// clean-up frees is only bounded by the figure (records taken out of a file that stays), and what
// is left of an achievement's goal of freed space, as a size of the program's one rule.

namespace sz::strings::source {
namespace {

// The cache reasons are statements about what happened, so each fits one outcome only: "gone" is
// about the entry itself, "nothing removed" about the contents of an entry. The Firefox preview
// promises what goes and what stays; if the cleaner's scope changes, this sentence has to change
// in all fourteen tables. The confirmation says "listed below", so it needs the list under it. In
// "%@ (%@)" only the order tells the two values apart: "A" and "B" give "A (B)", and swapped they
// give "B (A)".
constexpr TextPair kEnglish[] = {
    {"cache_reason_gone", "It is no longer there: nothing was removed."},
    {"cache_reason_symbolic_link", "It is a symbolic link: links are never followed, so neither it nor what it points to was removed."},
    {"cache_reason_special_file", "It is a device or a socket, not a file: it was left alone."},
    {"cache_reason_nothing_removed", "Nothing in it was removed: what the scan counted is no longer there, or has changed since."},
    {"privacy_preview_firefox_website_data",
        "This profile's web storage, site permissions, form history and the caches it keeps. Its cookies and history are rows of their own; passwords, bookmarks, settings and extensions stay."},
    {"privacy_advanced_warning_selected_message",
        "The browser data listed below will be permanently deleted. This cannot be undone. Do you want to continue?"},
    {"privacy_data_web_storage", "web storage"},
    {"privacy_data_site_permissions", "site permissions"},
    {"privacy_data_form_history", "form history"},
    {"privacy_data_caches", "caches"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Clean up to %@"},
    {"achievements_remaining_size_format", "%@ left"},
};

// The four data names repeat the words of the preview sentence without their articles ("o
// histórico de formulários" there, "histórico de formulários" here). Change a term in both places,
// or the preview and the confirmation will seem to speak of different data.
constexpr TextPair kPortuguese[] = {
    {"cache_reason_gone", "Não está mais lá: nada foi removido."},
    {"cache_reason_symbolic_link", "É um link simbólico: links nunca são seguidos, então nem ele nem aquilo para que aponta foi removido."},
    {"cache_reason_special_file", "É um dispositivo ou um socket, não um arquivo: não foi alterado."},
    {"cache_reason_nothing_removed", "Nada foi removido dele: o que a varredura contou não está mais lá ou mudou desde então."},
    {"privacy_preview_firefox_website_data",
        "O armazenamento de sites, as permissões de sites, o histórico de formulários e os caches deste perfil. Os cookies e o histórico dele são linhas próprias; senhas, favoritos, ajustes e extensões ficam."},
    {"privacy_advanced_warning_selected_message",
        "Os dados de navegador listados abaixo serão apagados permanentemente. Isso não pode ser desfeito. Deseja continuar?"},
    {"privacy_data_web_storage", "armazenamento de sites"},
    {"privacy_data_site_permissions", "permissões de sites"},
    {"privacy_data_form_history", "histórico de formulários"},
    {"privacy_data_caches", "caches"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Limpar até %@"},
    {"achievements_remaining_size_format", "Faltam %@"},
};

// "hasta" carries the upper bound: with "2 GB" the button reads "Limpiar hasta 2 GB". Without that
// word it would promise the full amount, while the figure is just the most that can come free.
constexpr TextPair kSpanish[] = {
    {"cache_reason_gone", "Ya no está: no se eliminó nada."},
    {"cache_reason_symbolic_link",
        "Es un enlace simbólico: los enlaces nunca se siguen, así que no se eliminó ni el enlace ni aquello a lo que apunta."},
    {"cache_reason_special_file", "Es un dispositivo o un socket, no un archivo: no se tocó."},
    {"cache_reason_nothing_removed", "No se eliminó nada de su contenido: lo que contó el análisis ya no está o ha cambiado desde entonces."},
    {"privacy_preview_firefox_website_data",
        "El almacenamiento web, los permisos de sitios web, el historial de formularios y las cachés de este perfil. Sus cookies y su historial son filas aparte; las contraseñas, los marcadores, los ajustes y las extensiones se conservan."},
    {"privacy_advanced_warning_selected_message",
        "Los datos del navegador que se indican abajo se eliminarán de forma permanente. Esta acción no se puede deshacer. ¿Quieres continuar?"},
    {"privacy_data_web_storage", "almacenamiento web"},
    {"privacy_data_site_permissions", "permisos de sitios web"},
    {"privacy_data_form_history", "historial de formularios"},
    {"privacy_data_caches", "cachés"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Limpiar hasta %@"},
    {"achievements_remaining_size_format", "Quedan %@"},
};

// The data names keep their capitals because German writes nouns so, even in the middle of a list;
// lowering them to match the English rows would be a spelling mistake. "Noch %@" has no verb, so
// it reads correctly for any amount, as in "Noch 2 GB". In the button the verb closes the phrase,
// which is why the amount stands inside the text and cannot simply be added at its end.
constexpr TextPair kGerman[] = {
    {"cache_reason_gone", "Es ist nicht mehr vorhanden: Es wurde nichts entfernt."},
    {"cache_reason_symbolic_link", "Es ist ein symbolischer Link: Links werden nie verfolgt, daher wurden weder er noch sein Ziel entfernt."},
    {"cache_reason_special_file", "Es ist ein Gerät oder ein Socket, keine Datei: Es wurde nicht angetastet."},
    {"cache_reason_nothing_removed",
        "Nichts darin wurde entfernt: Was der Scan gezählt hat, ist nicht mehr da oder hat sich seitdem geändert."},
    {"privacy_preview_firefox_website_data",
        "Der Webspeicher, die Website-Berechtigungen, der Formularverlauf und die Caches dieses Profils. Seine Cookies und sein Verlauf sind eigene Zeilen; Passwörter, Lesezeichen, Einstellungen und Erweiterungen bleiben."},
    {"privacy_advanced_warning_selected_message",
        "Die unten aufgeführten Browserdaten werden endgültig gelöscht. Dies kann nicht rückgängig gemacht werden. Möchtest du fortfahren?"},
    {"privacy_data_web_storage", "Webspeicher"},
    {"privacy_data_site_permissions", "Website-Berechtigungen"},
    {"privacy_data_form_history", "Formularverlauf"},
    {"privacy_data_caches", "Caches"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Bis zu %@ bereinigen"},
    {"achievements_remaining_size_format", "Noch %@"},
};

// "cache" is the same word in singular and plural in Italian, so the name without an "s" is the
// plural here too. The apostrophes are the typographic ones, outside ASCII, so the file has to
// stay in UTF-8 for them to show correctly.
constexpr TextPair kItalian[] = {
    {"cache_reason_gone", "Non c’è più: non è stato rimosso nulla."},
    {"cache_reason_symbolic_link",
        "È un collegamento simbolico: i collegamenti non vengono mai seguiti, quindi non sono stati rimossi né il collegamento né ciò a cui punta."},
    {"cache_reason_special_file", "È un dispositivo o un socket, non un file: non è stato toccato."},
    {"cache_reason_nothing_removed", "Non è stato rimosso nulla: ciò che l’analisi aveva contato non c’è più o è cambiato da allora."},
    {"privacy_preview_firefox_website_data",
        "L’archivio web, le autorizzazioni dei siti, la cronologia dei moduli e le cache di questo profilo. I suoi cookie e la sua cronologia sono righe a parte; password, segnalibri, impostazioni ed estensioni restano."},
    {"privacy_advanced_warning_selected_message",
        "I dati del browser elencati qui sotto verranno eliminati definitivamente. L’operazione non può essere annullata. Vuoi continuare?"},
    {"privacy_data_web_storage", "archivio web"},
    {"privacy_data_site_permissions", "autorizzazioni dei siti"},
    {"privacy_data_form_history", "cronologia dei moduli"},
    {"privacy_data_caches", "cache"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Pulisci fino a %@"},
    {"achievements_remaining_size_format", "Mancano %@"},
};

// French sets a space before the colon, the semicolon and the question mark, so those spaces
// belong to the text and are not slips to be tidied away. "Encore %@" uses an adverb in place of a
// verb and so needs no agreement with the number: "Encore 1 GB" and "Encore 20 GB" are both right.
constexpr TextPair kFrench[] = {
    {"cache_reason_gone", "Il n’est plus là : rien n’a été supprimé."},
    {"cache_reason_symbolic_link",
        "C’est un lien symbolique : les liens ne sont jamais suivis, donc ni le lien ni sa cible n’ont été supprimés."},
    {"cache_reason_special_file", "C’est un périphérique ou un socket, pas un fichier : il n’a pas été touché."},
    {"cache_reason_nothing_removed", "Rien n’y a été supprimé : ce que l’analyse avait compté n’y est plus ou a changé depuis."},
    {"privacy_preview_firefox_website_data",
        "Le stockage web, les autorisations des sites, l’historique des formulaires et les caches de ce profil. Ses cookies et son historique sont des lignes à part ; les mots de passe, marque-pages, réglages et extensions restent."},
    {"privacy_advanced_warning_selected_message",
        "Les données de navigateur listées ci-dessous seront définitivement supprimées. Cette action est irréversible. Voulez-vous continuer ?"},
    {"privacy_data_web_storage", "stockage web"},
    {"privacy_data_site_permissions", "autorisations des sites"},
    {"privacy_data_form_history", "historique des formulaires"},
    {"privacy_data_caches", "caches"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Nettoyer jusqu’à %@"},
    {"achievements_remaining_size_format", "Encore %@"},
};

// The pattern with two values uses full-width brackets and no space before them, as Chinese text
// does: "A" and "B" give "A（B）". This is why the brackets are part of the translation and not
// added by the code around it. "最多" keeps the sense of "at most" in the clean button.
constexpr TextPair kChinese[] = {
    {"cache_reason_gone", "它已不存在：未移除任何内容。"},
    {"cache_reason_symbolic_link", "这是一个符号链接：从不跟随链接，因此该链接及其指向的内容均未被移除。"},
    {"cache_reason_special_file", "这是设备或套接字，而不是文件：未作改动。"},
    {"cache_reason_nothing_removed", "其中没有任何内容被删除：扫描时统计的内容已不存在，或此后已更改。"},
    {"privacy_preview_firefox_website_data",
        "此配置文件的网页存储、网站权限、表单历史和缓存。其 Cookie 和历史记录各有单独的行；密码、书签、设置和扩展会保留。"},
    {"privacy_advanced_warning_selected_message", "下面列出的浏览器数据将被永久删除。此操作无法撤销。要继续吗？"},
    {"privacy_data_web_storage", "网页存储"},
    {"privacy_data_site_permissions", "网站权限"},
    {"privacy_data_form_history", "表单历史"},
    {"privacy_data_caches", "缓存"},
    {"privacy_trace_parts_format", "%@（%@）"},
    {"clean_up_to_amount_format", "清理最多 %@"},
    {"achievements_remaining_size_format", "还剩 %@"},
};

// This is a wording of its own and not the Simplified table with its characters converted. A row
// on the screen is "列" here but "行" there, and a socket is "通訊端" here but "套接字" there. Converting
// one table into the other character by character would put wrong words on the screen, so edit the
// two separately.
constexpr TextPair kChineseTraditional[] = {
    {"cache_reason_gone", "它已不存在：未移除任何內容。"},
    {"cache_reason_symbolic_link", "這是一個符號連結：從不追蹤連結，因此該連結及其指向的內容皆未被移除。"},
    {"cache_reason_special_file", "這是裝置或通訊端，而不是檔案：未作變更。"},
    {"cache_reason_nothing_removed", "其中沒有任何內容被刪除：掃描時統計的內容已不存在，或此後已變更。"},
    {"privacy_preview_firefox_website_data",
        "此設定檔的網頁儲存空間、網站權限、表單記錄和快取。其 Cookie 和瀏覽記錄各有獨立的列；密碼、書籤、設定和擴充功能會保留。"},
    {"privacy_advanced_warning_selected_message", "下方列出的瀏覽器資料將被永久刪除。此動作無法復原。要繼續嗎？"},
    {"privacy_data_web_storage", "網頁儲存空間"},
    {"privacy_data_site_permissions", "網站權限"},
    {"privacy_data_form_history", "表單記錄"},
    {"privacy_data_caches", "快取"},
    {"privacy_trace_parts_format", "%@（%@）"},
    {"clean_up_to_amount_format", "清理最多 %@"},
    {"achievements_remaining_size_format", "還剩 %@"},
};

// Where English joins the finding and its result with a colon, these texts use two sentences, so a
// reason may hold more than one full stop; code that shows it should not cut at the first. No
// space surrounds the amount in the button or in the remaining size: "2 GB" gives "最大2 GBをクリーンアップ"
// and "残り2 GB".
constexpr TextPair kJapanese[] = {
    {"cache_reason_gone", "すでに存在しません。何も削除されていません。"},
    {"cache_reason_symbolic_link", "シンボリックリンクです。リンクはたどらないため、リンクもリンク先も削除されていません。"},
    {"cache_reason_special_file", "ファイルではなくデバイスまたはソケットです。変更していません。"},
    {"cache_reason_nothing_removed", "中身は何も削除されませんでした。スキャンで数えたものはもう存在しないか、その後に変更されています。"},
    {"privacy_preview_firefox_website_data",
        "このプロファイルのWebストレージ、サイトの権限、フォーム履歴、キャッシュです。Cookieと履歴は別の行にあります。パスワード、ブックマーク、設定、拡張機能は残ります。"},
    {"privacy_advanced_warning_selected_message", "以下のブラウザデータは完全に削除されます。この操作は取り消せません。続けますか？"},
    {"privacy_data_web_storage", "Webストレージ"},
    {"privacy_data_site_permissions", "サイトの権限"},
    {"privacy_data_form_history", "フォーム履歴"},
    {"privacy_data_caches", "キャッシュ"},
    {"privacy_trace_parts_format", "%@（%@）"},
    {"clean_up_to_amount_format", "最大%@をクリーンアップ"},
    {"achievements_remaining_size_format", "残り%@"},
};

// The amount sits between the bound and the action in the button: "2 GB" gives "최대 2 GB 정리". In
// the remaining size it comes first instead: "2 GB 남음". The bracket pattern has ASCII brackets but
// no space before them, unlike the English one, because Korean attaches the bracket to the word it
// explains.
constexpr TextPair kKorean[] = {
    {"cache_reason_gone", "더 이상 존재하지 않습니다. 아무것도 제거되지 않았습니다."},
    {"cache_reason_symbolic_link", "심볼릭 링크입니다. 링크는 따라가지 않으므로 링크와 링크가 가리키는 대상 모두 제거되지 않았습니다."},
    {"cache_reason_special_file", "파일이 아니라 장치 또는 소켓입니다. 그대로 두었습니다."},
    {"cache_reason_nothing_removed", "안의 항목이 하나도 제거되지 않았습니다. 스캔에서 센 항목이 더 이상 없거나 그 이후 변경되었습니다."},
    {"privacy_preview_firefox_website_data",
        "이 프로필의 웹 저장소, 사이트 권한, 양식 기록 및 캐시입니다. 쿠키와 방문 기록은 별도의 행에 있으며, 비밀번호, 북마크, 설정 및 확장 프로그램은 유지됩니다."},
    {"privacy_advanced_warning_selected_message",
        "아래 나열된 브라우저 데이터가 영구적으로 삭제됩니다. 이 작업은 취소할 수 없습니다. 계속하시겠습니까?"},
    {"privacy_data_web_storage", "웹 저장소"},
    {"privacy_data_site_permissions", "사이트 권한"},
    {"privacy_data_form_history", "양식 기록"},
    {"privacy_data_caches", "캐시"},
    {"privacy_trace_parts_format", "%@(%@)"},
    {"clean_up_to_amount_format", "최대 %@ 정리"},
    {"achievements_remaining_size_format", "%@ 남음"},
};

// The button ends in its verb, so the amount goes in the middle: "Tot 2 GB opschonen". "Tot" is
// the word that makes the amount a limit and has to stay if the text is shortened. "Nog %@" needs
// no verb and so no agreement with the number.
constexpr TextPair kDutch[] = {
    {"cache_reason_gone", "Het is er niet meer: er is niets verwijderd."},
    {"cache_reason_symbolic_link",
        "Het is een symbolische koppeling: koppelingen worden nooit gevolgd, dus de koppeling noch het doel ervan is verwijderd."},
    {"cache_reason_special_file", "Het is een apparaat of een socket, geen bestand: het is ongemoeid gelaten."},
    {"cache_reason_nothing_removed", "Er is niets uit verwijderd: wat de scan telde, is er niet meer of is sindsdien gewijzigd."},
    {"privacy_preview_firefox_website_data",
        "De webopslag, siterechten, formuliergeschiedenis en caches van dit profiel. De cookies en geschiedenis ervan zijn eigen rijen; wachtwoorden, bladwijzers, instellingen en extensies blijven."},
    {"privacy_advanced_warning_selected_message",
        "De browsergegevens hieronder worden definitief verwijderd. Dit kan niet ongedaan worden gemaakt. Wil je doorgaan?"},
    {"privacy_data_web_storage", "webopslag"},
    {"privacy_data_site_permissions", "siterechten"},
    {"privacy_data_form_history", "formuliergeschiedenis"},
    {"privacy_data_caches", "caches"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Tot %@ opschonen"},
    {"achievements_remaining_size_format", "Nog %@"},
};

// Web storage and caches are both built on the word for memory: "pamięć witryn" and "pamięci
// podręczne". Only the second word tells them apart, so neither name can be shortened to the
// first. The colon in "Pozostało: %@" sets the amount apart from the verb, so the text need not be
// inflected for the number: "Pozostało: 2 GB".
constexpr TextPair kPolish[] = {
    {"cache_reason_gone", "Już go nie ma: nic nie zostało usunięte."},
    {"cache_reason_symbolic_link",
        "To dowiązanie symboliczne: dowiązania nigdy nie są śledzone, więc nie usunięto ani dowiązania, ani tego, na co wskazuje."},
    {"cache_reason_special_file", "To urządzenie lub gniazdo, a nie plik: pozostawiono je bez zmian."},
    {"cache_reason_nothing_removed",
        "Nic z niego nie usunięto: to, co policzyło skanowanie, już nie istnieje albo zmieniło się od tego czasu."},
    {"privacy_preview_firefox_website_data",
        "Pamięć witryn, uprawnienia witryn, historia formularzy i pamięci podręczne tego profilu. Jego pliki cookie i historia to osobne wiersze; hasła, zakładki, ustawienia i rozszerzenia zostają."},
    {"privacy_advanced_warning_selected_message",
        "Wymienione niżej dane przeglądarki zostaną trwale usunięte. Tej czynności nie można cofnąć. Czy chcesz kontynuować?"},
    {"privacy_data_web_storage", "pamięć witryn"},
    {"privacy_data_site_permissions", "uprawnienia witryn"},
    {"privacy_data_form_history", "historia formularzy"},
    {"privacy_data_caches", "pamięci podręczne"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Wyczyść do %@"},
    {"achievements_remaining_size_format", "Pozostało: %@"},
};

// "Осталось: %@" puts a colon before the amount, which spares the sentence from agreeing with the
// number: it reads the same with 1 GB and with 5 GB. The data names start in lower case because
// they are written to stand inside a longer text; the preview opens with "Веб-хранилище" in a
// capital as the start of its sentence.
constexpr TextPair kRussian[] = {
    {"cache_reason_gone", "Его больше нет: ничего не удалено."},
    {"cache_reason_symbolic_link",
        "Это символическая ссылка: по ссылкам переход не выполняется, поэтому не удалены ни ссылка, ни то, на что она указывает."},
    {"cache_reason_special_file", "Это устройство или сокет, а не файл: он оставлен без изменений."},
    {"cache_reason_nothing_removed", "Из него ничего не удалено: то, что учло сканирование, уже отсутствует или с тех пор изменилось."},
    {"privacy_preview_firefox_website_data",
        "Веб-хранилище, разрешения сайтов, история форм и кэши этого профиля. Его файлы cookie и история — отдельные строки; пароли, закладки, настройки и расширения остаются."},
    {"privacy_advanced_warning_selected_message",
        "Перечисленные ниже данные браузера будут безвозвратно удалены. Это действие нельзя отменить. Продолжить?"},
    {"privacy_data_web_storage", "веб-хранилище"},
    {"privacy_data_site_permissions", "разрешения сайтов"},
    {"privacy_data_form_history", "история форм"},
    {"privacy_data_caches", "кэши"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "Очистить до %@"},
    {"achievements_remaining_size_format", "Осталось: %@"},
};

// The word for "up to" follows the amount in Hindi, so the button starts with the placeholder: "2
// GB" gives "2 GB तक साफ़ करें". Code that put a fixed prefix before the amount could not produce
// this order; the whole phrase has to come from the pattern.
constexpr TextPair kHindi[] = {
    {"cache_reason_gone", "यह अब वहां नहीं है: कुछ भी नहीं हटाया गया।"},
    {"cache_reason_symbolic_link",
        "यह एक सिम्बॉलिक लिंक है: लिंक का कभी अनुसरण नहीं किया जाता, इसलिए न यह हटाया गया और न ही वह जिसकी ओर यह इशारा करता है।"},
    {"cache_reason_special_file", "यह एक डिवाइस या सॉकेट है, फ़ाइल नहीं: इसे छुआ नहीं गया।"},
    {"cache_reason_nothing_removed", "इसमें से कुछ भी नहीं हटाया गया: स्कैन ने जो गिना था वह अब वहाँ नहीं है, या तब से बदल गया है।"},
    {"privacy_preview_firefox_website_data",
        "इस प्रोफ़ाइल का वेब स्टोरेज, साइट अनुमतियां, फ़ॉर्म इतिहास और कैश। इसकी कुकीज़ और इतिहास अलग पंक्तियां हैं; पासवर्ड, बुकमार्क, सेटिंग्स और एक्सटेंशन बने रहते हैं।"},
    {"privacy_advanced_warning_selected_message",
        "नीचे दिया गया ब्राउज़र डेटा स्थायी रूप से हटा दिया जाएगा। इसे पूर्ववत नहीं किया जा सकता। क्या आप जारी रखना चाहते हैं?"},
    {"privacy_data_web_storage", "वेब स्टोरेज"},
    {"privacy_data_site_permissions", "साइट अनुमतियां"},
    {"privacy_data_form_history", "फ़ॉर्म इतिहास"},
    {"privacy_data_caches", "कैश"},
    {"privacy_trace_parts_format", "%@ (%@)"},
    {"clean_up_to_amount_format", "%@ तक साफ़ करें"},
    {"achievements_remaining_size_format", "%@ शेष"},
};

// The lists are named one by one, so a table left out would still compile as data but would not be
// reached by figuresTools(). The texts are constants of the build: a wording that is known only at
// run time has to go in through a "%@", not through a row.
constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

// The result is a view of constant data, so callers can read the texts but not change them through
// it. Values are not filled in here; the patterns leave with their "%@" still in place.
std::span<const LanguagePairs> figuresTools() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
