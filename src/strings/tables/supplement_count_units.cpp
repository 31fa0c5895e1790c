#include "strings/CatalogueSource.h"

// Counts and units whose wording the base tables only give in one form: the item count of a
// single item (the base "%d items" reads wrong for one).

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"items_count_format_singular", "%d item"},
    {"items_count_size_format_singular", "%d item • %@"},
};

constexpr TextPair kPortuguese[] = {
    {"items_count_format_singular", "%d item"},
    {"items_count_size_format_singular", "%d item • %@"},
};

constexpr TextPair kSpanish[] = {
    {"items_count_format_singular", "%d elemento"},
    {"items_count_size_format_singular", "%d elemento • %@"},
};

constexpr TextPair kGerman[] = {
    {"items_count_format_singular", "%d Element"},
    {"items_count_size_format_singular", "%d Element • %@"},
};

constexpr TextPair kItalian[] = {
    {"items_count_format_singular", "%d elemento"},
    {"items_count_size_format_singular", "%d elemento • %@"},
};

constexpr TextPair kFrench[] = {
    {"items_count_format_singular", "%d élément"},
    {"items_count_size_format_singular", "%d élément • %@"},
};

constexpr TextPair kChinese[] = {
    {"items_count_format_singular", "%d 个项目"},
    {"items_count_size_format_singular", "%d 个项目 • %@"},
};

constexpr TextPair kChineseTraditional[] = {
    {"items_count_format_singular", "%d 個項目"},
    {"items_count_size_format_singular", "%d 個項目 • %@"},
};

constexpr TextPair kJapanese[] = {
    {"items_count_format_singular", "%d項目"},
    {"items_count_size_format_singular", "%d項目 • %@"},
};

constexpr TextPair kKorean[] = {
    {"items_count_format_singular", "항목 %d개"},
    {"items_count_size_format_singular", "항목 %d개 • %@"},
};

constexpr TextPair kDutch[] = {
    {"items_count_format_singular", "%d item"},
    {"items_count_size_format_singular", "%d item • %@"},
};

constexpr TextPair kPolish[] = {
    {"items_count_format_singular", "%d element"},
    {"items_count_size_format_singular", "%d element • %@"},
};

constexpr TextPair kRussian[] = {
    {"items_count_format_singular", "%d объект"},
    {"items_count_size_format_singular", "%d объект • %@"},
};

constexpr TextPair kHindi[] = {
    {"items_count_format_singular", "%d आइटम"},
    {"items_count_size_format_singular", "%d आइटम • %@"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> countUnits() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
