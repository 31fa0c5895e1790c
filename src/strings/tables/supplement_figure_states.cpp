/*
 * Supplies four short texts in fourteen languages as constant data, each row pairing a key with
 * the text shown for it. The language tables hold the same four keys, and the spelling of a key is
 * what ties its translations together. kEntries gathers the tables at compile time, and
 * figureStates() hands the result out as a read-only span. The tables themselves have internal
 * linkage, so that function is the way in for other code.
 */
#include "strings/CatalogueSource.h"

// Figures that cannot be given as a number, said as what they are: the resolver cache whose size
// nobody can read, Home's cloud card where no client keeps files online-only (short forms of the
// cloud screen's titles, for the card's large figure), and the history's pill for files moved to
// the Trash, which are kept, not freed. "%@" is a byte count ("73.4 MB").

namespace sz::strings::source {
namespace {

// The two cloud texts keep two causes apart: no client was found at all, or no folder is
// online-only. With "73.4 MB" the badge reads "73.4 MB to Trash". "%@" is not a conversion the C
// printf family knows, so the text must go through a formatter that does.
constexpr TextPair kEnglish[] = {
    {"cache_dns_size_unknown", "Size not known"},
    {"dashboard_cloud_no_client", "No Client Found"},
    {"dashboard_cloud_no_online_only", "No Online-Only Folder"},
    {"cleanup_history_moved_badge_format", "%@ to Trash"},
};

constexpr TextPair kPortuguese[] = {
    {"cache_dns_size_unknown", "Tamanho desconhecido"},
    {"dashboard_cloud_no_client", "Nenhum Cliente Encontrado"},
    {"dashboard_cloud_no_online_only", "Nenhuma Pasta Só Online"},
    {"cleanup_history_moved_badge_format", "%@ para a Lixeira"},
};

constexpr TextPair kSpanish[] = {
    {"cache_dns_size_unknown", "Tamaño desconocido"},
    {"dashboard_cloud_no_client", "Ningún cliente encontrado"},
    {"dashboard_cloud_no_online_only", "Ninguna carpeta solo en línea"},
    {"cleanup_history_moved_badge_format", "%@ a la Papelera"},
};

// The badge says where the files are ("in the Trash") and not where they went, so it is true only
// once the move is done.
constexpr TextPair kGerman[] = {
    {"cache_dns_size_unknown", "Größe unbekannt"},
    {"dashboard_cloud_no_client", "Kein Client gefunden"},
    {"dashboard_cloud_no_online_only", "Kein Ordner nur online"},
    {"cleanup_history_moved_badge_format", "%@ im Papierkorb"},
};

constexpr TextPair kItalian[] = {
    {"cache_dns_size_unknown", "Dimensione sconosciuta"},
    {"dashboard_cloud_no_client", "Nessun client trovato"},
    {"dashboard_cloud_no_online_only", "Nessuna cartella solo online"},
    {"cleanup_history_moved_badge_format", "%@ nel Cestino"},
};

constexpr TextPair kFrench[] = {
    {"cache_dns_size_unknown", "Taille inconnue"},
    {"dashboard_cloud_no_client", "Aucun client trouvé"},
    {"dashboard_cloud_no_online_only", "Aucun dossier en ligne uniquement"},
    {"cleanup_history_moved_badge_format", "%@ dans la Corbeille"},
};

constexpr TextPair kChinese[] = {
    {"cache_dns_size_unknown", "大小未知"},
    {"dashboard_cloud_no_client", "未找到客户端"},
    {"dashboard_cloud_no_online_only", "没有仅在线的文件夹"},
    {"cleanup_history_moved_badge_format", "%@ 已移到废纸篓"},
};

constexpr TextPair kChineseTraditional[] = {
    {"cache_dns_size_unknown", "大小不明"},
    {"dashboard_cloud_no_client", "找不到用戶端"},
    {"dashboard_cloud_no_online_only", "沒有僅限線上的檔案夾"},
    {"cleanup_history_moved_badge_format", "%@ 已移至垃圾桶"},
};

// The badge ends in the particle for direction and leaves the verb out, which keeps the pill
// short: "73.4 MB をゴミ箱へ".
constexpr TextPair kJapanese[] = {
    {"cache_dns_size_unknown", "サイズ不明"},
    {"dashboard_cloud_no_client", "クライアントなし"},
    {"dashboard_cloud_no_online_only", "オンライン専用フォルダなし"},
    {"cleanup_history_moved_badge_format", "%@ をゴミ箱へ"},
};

constexpr TextPair kKorean[] = {
    {"cache_dns_size_unknown", "크기 알 수 없음"},
    {"dashboard_cloud_no_client", "클라이언트 없음"},
    {"dashboard_cloud_no_online_only", "온라인 전용 폴더 없음"},
    {"cleanup_history_moved_badge_format", "%@ 휴지통으로"},
};

constexpr TextPair kDutch[] = {
    {"cache_dns_size_unknown", "Grootte onbekend"},
    {"dashboard_cloud_no_client", "Geen client gevonden"},
    {"dashboard_cloud_no_online_only", "Geen map alleen online"},
    {"cleanup_history_moved_badge_format", "%@ naar Prullenmand"},
};

constexpr TextPair kPolish[] = {
    {"cache_dns_size_unknown", "Rozmiar nieznany"},
    {"dashboard_cloud_no_client", "Nie znaleziono klienta"},
    {"dashboard_cloud_no_online_only", "Brak folderu tylko online"},
    {"cleanup_history_moved_badge_format", "%@ w Koszu"},
};

constexpr TextPair kRussian[] = {
    {"cache_dns_size_unknown", "Размер неизвестен"},
    {"dashboard_cloud_no_client", "Клиент не найден"},
    {"dashboard_cloud_no_online_only", "Нет папок только онлайн"},
    {"cleanup_history_moved_badge_format", "%@ в Корзине"},
};

constexpr TextPair kHindi[] = {
    {"cache_dns_size_unknown", "आकार अज्ञात"},
    {"dashboard_cloud_no_client", "कोई क्लाइंट नहीं मिला"},
    {"dashboard_cloud_no_online_only", "कोई केवल-ऑनलाइन फ़ोल्डर नहीं"},
    {"cleanup_history_moved_badge_format", "%@ ट्रैश में"},
};

// A table counts only when it is named here: figureStates() reads kEntries and nothing else. A new
// language therefore needs both its table and its name in this list.
constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

// kEntries goes in as a template argument, so the whole catalogue has to be a constant expression.
// The span does not own what it points to.
std::span<const LanguagePairs> figureStates() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
