#include "strings/CatalogueSource.h"

// Cleanup report sheet: the title of the bytes card for files moved to the Trash, which stay on
// the disk until the Trash is emptied and so are never shown as space freed.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"cleanup_report_moved_to_trash", "Moved to Trash"},
};

constexpr TextPair kPortuguese[] = {
    {"cleanup_report_moved_to_trash", "Movido para a Lixeira"},
};

constexpr TextPair kSpanish[] = {
    {"cleanup_report_moved_to_trash", "Movido a la Papelera"},
};

constexpr TextPair kGerman[] = {
    {"cleanup_report_moved_to_trash", "In den Papierkorb gelegt"},
};

constexpr TextPair kItalian[] = {
    {"cleanup_report_moved_to_trash", "Spostato nel Cestino"},
};

constexpr TextPair kFrench[] = {
    {"cleanup_report_moved_to_trash", "Placé dans la Corbeille"},
};

constexpr TextPair kChinese[] = {
    {"cleanup_report_moved_to_trash", "已移到废纸篓"},
};

constexpr TextPair kChineseTraditional[] = {
    {"cleanup_report_moved_to_trash", "已移至垃圾桶"},
};

constexpr TextPair kJapanese[] = {
    {"cleanup_report_moved_to_trash", "ゴミ箱に移動済み"},
};

constexpr TextPair kKorean[] = {
    {"cleanup_report_moved_to_trash", "휴지통으로 이동됨"},
};

constexpr TextPair kDutch[] = {
    {"cleanup_report_moved_to_trash", "Naar Prullenmand verplaatst"},
};

constexpr TextPair kPolish[] = {
    {"cleanup_report_moved_to_trash", "Przeniesiono do Kosza"},
};

constexpr TextPair kRussian[] = {
    {"cleanup_report_moved_to_trash", "Перемещено в Корзину"},
};

constexpr TextPair kHindi[] = {
    {"cleanup_report_moved_to_trash", "ट्रैश में ले जाया गया"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> cleanupReport() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
