#include "strings/CatalogueSource.h"

// Shredder: a chosen file that has other names (hard links) is left as it is, because its content
// stays readable under them. The risk pre-analysis warning when it is added, the confirmation's
// note before a run, the reason beside the file after it and the report's line.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"shredder_hard_link_kept", "Not shredded: its content stays reachable through its other names (hard links)."},
    {"shredder_warning_hard_link_format",
        "%@ has other names on this disk (hard links): its content stays reachable through them, so it will not be shredded."},
    {"shredder_warning_hard_link_folder_format",
        "%@ holds files that have other names on this disk (hard links): their content stays reachable through them, so those files will not be shredded."},
    {"shredder_confirm_hard_links_format", "Left as they are, because their content stays reachable through other names (hard links): %@"},
    {"shredder_report_hard_links_singular", "1 file was not shredded: its content stays reachable through its other names (hard links)."},
    {"shredder_report_hard_links_plural", "%d files were not shredded: their content stays reachable through their other names (hard links)."},
};

constexpr TextPair kPortuguese[] = {
    {"shredder_hard_link_kept", "Não destruído: o conteúdo continua acessível pelos outros nomes do arquivo (links físicos)."},
    {"shredder_warning_hard_link_format",
        "%@ tem outros nomes neste disco (links físicos): o conteúdo continua acessível por eles, por isso não será destruído."},
    {"shredder_warning_hard_link_folder_format",
        "%@ contém arquivos com outros nomes neste disco (links físicos): o conteúdo deles continua acessível por esses nomes, por isso esses arquivos não serão destruídos."},
    {"shredder_confirm_hard_links_format", "Ficam como estão, porque o conteúdo continua acessível por outros nomes (links físicos): %@"},
    {"shredder_report_hard_links_singular",
        "1 arquivo não foi destruído: o conteúdo continua acessível pelos outros nomes dele (links físicos)."},
    {"shredder_report_hard_links_plural",
        "%d arquivos não foram destruídos: o conteúdo deles continua acessível pelos outros nomes (links físicos)."},
};

constexpr TextPair kSpanish[] = {
    {"shredder_hard_link_kept", "No destruido: su contenido sigue accesible a través de sus otros nombres (enlaces duros)."},
    {"shredder_warning_hard_link_format",
        "%@ tiene otros nombres en este disco (enlaces duros): su contenido sigue accesible a través de ellos, así que no se destruirá."},
    {"shredder_warning_hard_link_folder_format",
        "%@ contiene archivos con otros nombres en este disco (enlaces duros): su contenido sigue accesible a través de ellos, así que esos archivos no se destruirán."},
    {"shredder_confirm_hard_links_format",
        "Se quedan como están, porque su contenido sigue accesible a través de otros nombres (enlaces duros): %@"},
    {"shredder_report_hard_links_singular",
        "1 archivo no se destruyó: su contenido sigue accesible a través de sus otros nombres (enlaces duros)."},
    {"shredder_report_hard_links_plural",
        "%d archivos no se destruyeron: su contenido sigue accesible a través de sus otros nombres (enlaces duros)."},
};

constexpr TextPair kGerman[] = {
    {"shredder_hard_link_kept", "Nicht vernichtet: Der Inhalt bleibt über die anderen Namen der Datei (Hardlinks) erreichbar."},
    {"shredder_warning_hard_link_format",
        "%@ hat weitere Namen auf diesem Datenträger (Hardlinks): Der Inhalt bleibt darüber erreichbar, daher wird die Datei nicht vernichtet."},
    {"shredder_warning_hard_link_folder_format",
        "%@ enthält Dateien mit weiteren Namen auf diesem Datenträger (Hardlinks): Deren Inhalt bleibt darüber erreichbar, daher werden diese Dateien nicht vernichtet."},
    {"shredder_confirm_hard_links_format", "Bleiben unverändert, weil der Inhalt über andere Namen (Hardlinks) erreichbar bleibt: %@"},
    {"shredder_report_hard_links_singular",
        "1 Datei wurde nicht vernichtet: Der Inhalt bleibt über ihre anderen Namen (Hardlinks) erreichbar."},
    {"shredder_report_hard_links_plural",
        "%d Dateien wurden nicht vernichtet: Der Inhalt bleibt über ihre anderen Namen (Hardlinks) erreichbar."},
};

constexpr TextPair kItalian[] = {
    {"shredder_hard_link_kept", "Non distrutto: il contenuto resta accessibile tramite gli altri nomi del file (collegamenti fisici)."},
    {"shredder_warning_hard_link_format",
        "%@ ha altri nomi su questo disco (collegamenti fisici): il contenuto resta accessibile tramite questi, quindi non verrà distrutto."},
    {"shredder_warning_hard_link_folder_format",
        "%@ contiene file con altri nomi su questo disco (collegamenti fisici): il loro contenuto resta accessibile tramite questi, quindi quei file non verranno distrutti."},
    {"shredder_confirm_hard_links_format",
        "Restano come sono, perché il loro contenuto resta accessibile tramite altri nomi (collegamenti fisici): %@"},
    {"shredder_report_hard_links_singular",
        "1 file non è stato distrutto: il suo contenuto resta accessibile tramite gli altri nomi (collegamenti fisici)."},
    {"shredder_report_hard_links_plural",
        "%d file non sono stati distrutti: il loro contenuto resta accessibile tramite gli altri nomi (collegamenti fisici)."},
};

constexpr TextPair kFrench[] = {
    {"shredder_hard_link_kept", "Non détruit : son contenu reste accessible par ses autres noms (liens physiques)."},
    {"shredder_warning_hard_link_format",
        "%@ a d’autres noms sur ce disque (liens physiques) : son contenu reste accessible par eux, il ne sera donc pas détruit."},
    {"shredder_warning_hard_link_folder_format",
        "%@ contient des fichiers qui ont d’autres noms sur ce disque (liens physiques) : leur contenu reste accessible par eux, ces fichiers ne seront donc pas détruits."},
    {"shredder_confirm_hard_links_format", "Laissés tels quels, car leur contenu reste accessible par d’autres noms (liens physiques) : %@"},
    {"shredder_report_hard_links_singular",
        "1 fichier n’a pas été détruit : son contenu reste accessible par ses autres noms (liens physiques)."},
    {"shredder_report_hard_links_plural",
        "%d fichiers n’ont pas été détruits : leur contenu reste accessible par leurs autres noms (liens physiques)."},
};

constexpr TextPair kChinese[] = {
    {"shredder_hard_link_kept", "未粉碎：其内容仍可通过它的其他名称（硬链接）访问。"},
    {"shredder_warning_hard_link_format", "%@ 在此磁盘上还有其他名称（硬链接）：其内容仍可通过它们访问，因此不会被粉碎。"},
    {"shredder_warning_hard_link_folder_format",
        "%@ 中有文件在此磁盘上还有其他名称（硬链接）：其内容仍可通过它们访问，因此这些文件不会被粉碎。"},
    {"shredder_confirm_hard_links_format", "以下项目将保持原样，因为其内容仍可通过其他名称（硬链接）访问：%@"},
    {"shredder_report_hard_links_singular", "1 个文件未粉碎：其内容仍可通过它的其他名称（硬链接）访问。"},
    {"shredder_report_hard_links_plural", "%d 个文件未粉碎：其内容仍可通过它们的其他名称（硬链接）访问。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"shredder_hard_link_kept", "未粉碎：其內容仍可透過它的其他名稱（硬連結）存取。"},
    {"shredder_warning_hard_link_format", "%@ 在此磁碟上還有其他名稱（硬連結）：其內容仍可透過它們存取，因此不會被粉碎。"},
    {"shredder_warning_hard_link_folder_format",
        "%@ 中有檔案在此磁碟上還有其他名稱（硬連結）：其內容仍可透過它們存取，因此這些檔案不會被粉碎。"},
    {"shredder_confirm_hard_links_format", "以下項目將保持原樣，因為其內容仍可透過其他名稱（硬連結）存取：%@"},
    {"shredder_report_hard_links_singular", "1 個檔案未粉碎：其內容仍可透過它的其他名稱（硬連結）存取。"},
    {"shredder_report_hard_links_plural", "%d 個檔案未粉碎：其內容仍可透過它們的其他名稱（硬連結）存取。"},
};

constexpr TextPair kJapanese[] = {
    {"shredder_hard_link_kept", "完全消去していません：内容は別の名前（ハードリンク）から引き続き読み取れます。"},
    {"shredder_warning_hard_link_format",
        "%@にはこのディスク上に別の名前（ハードリンク）があります。内容はそこから読み取れるため、完全消去しません。"},
    {"shredder_warning_hard_link_folder_format",
        "%@には、このディスク上に別の名前（ハードリンク）を持つファイルがあります。内容はそこから読み取れるため、それらのファイルは完全消去しません。"},
    {"shredder_confirm_hard_links_format", "次の項目は内容が別の名前（ハードリンク）から読み取れるため、そのまま残します：%@"},
    {"shredder_report_hard_links_singular", "1個のファイルは完全消去していません：内容は別の名前（ハードリンク）から引き続き読み取れます。"},
    {"shredder_report_hard_links_plural", "%d個のファイルは完全消去していません：内容は別の名前（ハードリンク）から引き続き読み取れます。"},
};

constexpr TextPair kKorean[] = {
    {"shredder_hard_link_kept", "파쇄하지 않음: 다른 이름(하드 링크)으로 내용에 계속 접근할 수 있습니다."},
    {"shredder_warning_hard_link_format",
        "%@ 항목에는 이 디스크에 다른 이름(하드 링크)이 있습니다. 그 이름으로 내용에 계속 접근할 수 있으므로 파쇄하지 않습니다."},
    {"shredder_warning_hard_link_folder_format",
        "%@ 항목에는 이 디스크에 다른 이름(하드 링크)이 있는 파일이 있습니다. 그 이름으로 내용에 계속 접근할 수 있으므로 해당 파일은 파쇄하지 않습니다."},
    {"shredder_confirm_hard_links_format", "다음 항목은 다른 이름(하드 링크)으로 내용에 계속 접근할 수 있으므로 그대로 둡니다: %@"},
    {"shredder_report_hard_links_singular", "파일 1개는 파쇄하지 않았습니다: 다른 이름(하드 링크)으로 내용에 계속 접근할 수 있습니다."},
    {"shredder_report_hard_links_plural", "파일 %d개는 파쇄하지 않았습니다: 다른 이름(하드 링크)으로 내용에 계속 접근할 수 있습니다."},
};

constexpr TextPair kDutch[] = {
    {"shredder_hard_link_kept", "Niet vernietigd: de inhoud blijft bereikbaar via de andere namen van het bestand (harde koppelingen)."},
    {"shredder_warning_hard_link_format",
        "%@ heeft andere namen op deze schijf (harde koppelingen): de inhoud blijft daarlangs bereikbaar, dus het wordt niet vernietigd."},
    {"shredder_warning_hard_link_folder_format",
        "%@ bevat bestanden met andere namen op deze schijf (harde koppelingen): hun inhoud blijft daarlangs bereikbaar, dus die bestanden worden niet vernietigd."},
    {"shredder_confirm_hard_links_format",
        "Blijven zoals ze zijn, omdat hun inhoud bereikbaar blijft via andere namen (harde koppelingen): %@"},
    {"shredder_report_hard_links_singular",
        "1 bestand is niet vernietigd: de inhoud blijft bereikbaar via de andere namen (harde koppelingen)."},
    {"shredder_report_hard_links_plural",
        "%d bestanden zijn niet vernietigd: hun inhoud blijft bereikbaar via hun andere namen (harde koppelingen)."},
};

// Polish and Russian keep the noun before the number so that it never has to agree with it.
constexpr TextPair kPolish[] = {
    {"shredder_hard_link_kept", "Nie zniszczono: zawartość pozostaje dostępna pod innymi nazwami pliku (dowiązania twarde)."},
    {"shredder_warning_hard_link_format",
        "Element %@ ma na tym dysku inne nazwy (dowiązania twarde): jego zawartość pozostaje przez nie dostępna, więc nie zostanie zniszczony."},
    {"shredder_warning_hard_link_folder_format",
        "Element %@ zawiera pliki, które mają na tym dysku inne nazwy (dowiązania twarde): ich zawartość pozostaje przez nie dostępna, więc te pliki nie zostaną zniszczone."},
    {"shredder_confirm_hard_links_format",
        "Pozostaną bez zmian, bo ich zawartość jest nadal dostępna pod innymi nazwami (dowiązania twarde): %@"},
    {"shredder_report_hard_links_singular",
        "Nie zniszczono 1 pliku: jego zawartość pozostaje dostępna pod innymi nazwami (dowiązania twarde)."},
    {"shredder_report_hard_links_plural",
        "Nie zniszczono plików: %d — ich zawartość pozostaje dostępna pod innymi nazwami (dowiązania twarde)."},
};

constexpr TextPair kRussian[] = {
    {"shredder_hard_link_kept", "Не уничтожено: содержимое остается доступным по другим именам файла (жестким ссылкам)."},
    {"shredder_warning_hard_link_format",
        "У элемента «%@» есть другие имена на этом диске (жесткие ссылки): содержимое остается доступным через них, поэтому он не будет уничтожен."},
    {"shredder_warning_hard_link_folder_format",
        "Элемент «%@» содержит файлы с другими именами на этом диске (жесткие ссылки): их содержимое остается доступным через них, поэтому эти файлы не будут уничтожены."},
    {"shredder_confirm_hard_links_format", "Останутся без изменений, так как их содержимое доступно по другим именам (жестким ссылкам): %@"},
    {"shredder_report_hard_links_singular", "Не уничтожен 1 файл: его содержимое остается доступным по другим именам (жестким ссылкам)."},
    {"shredder_report_hard_links_plural", "Не уничтожено файлов: %d — их содержимое остается доступным по другим именам (жестким ссылкам)."},
};

constexpr TextPair kHindi[] = {
    {"shredder_hard_link_kept", "नष्ट नहीं किया गया: इसकी सामग्री इसके दूसरे नामों (हार्ड लिंक) से अब भी पहुंच में है।"},
    {"shredder_warning_hard_link_format", "इस डिस्क पर %@ के दूसरे नाम (हार्ड लिंक) हैं: इसकी सामग्री उनसे पहुंच में रहती है, इसलिए इसे नष्ट नहीं किया जाएगा।"},
    {"shredder_warning_hard_link_folder_format",
        "%@ में ऐसी फ़ाइलें हैं जिनके इस डिस्क पर दूसरे नाम (हार्ड लिंक) हैं: उनकी सामग्री उन नामों से पहुंच में रहती है, इसलिए उन फ़ाइलों को नष्ट नहीं किया जाएगा।"},
    {"shredder_confirm_hard_links_format", "ये जैसे हैं वैसे ही रहेंगे, क्योंकि इनकी सामग्री दूसरे नामों (हार्ड लिंक) से पहुंच में रहती है: %@"},
    {"shredder_report_hard_links_singular", "1 फ़ाइल नष्ट नहीं की गई: इसकी सामग्री इसके दूसरे नामों (हार्ड लिंक) से अब भी पहुंच में है।"},
    {"shredder_report_hard_links_plural", "%d फ़ाइलें नष्ट नहीं की गईं: उनकी सामग्री उनके दूसरे नामों (हार्ड लिंक) से अब भी पहुंच में है।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> shredderHardLinks() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
