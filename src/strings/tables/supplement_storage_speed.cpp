#include "strings/CatalogueSource.h"

// A storage speed written with the unit of the language shown ("3411,9 МБ/с"), on Storage's speed
// tiles and the benchmark leaderboard, as every byte count is.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"storage_speed_figure_format", "%@ MB/s"},
};

constexpr TextPair kPortuguese[] = {
    {"storage_speed_figure_format", "%@ MB/s"},
};

constexpr TextPair kSpanish[] = {
    {"storage_speed_figure_format", "%@ MB/s"},
};

constexpr TextPair kGerman[] = {
    {"storage_speed_figure_format", "%@ MB/s"},
};

constexpr TextPair kItalian[] = {
    {"storage_speed_figure_format", "%@ MB/s"},
};

constexpr TextPair kFrench[] = {
    {"storage_speed_figure_format", "%@ Mo/s"},
};

constexpr TextPair kChinese[] = {
    {"storage_speed_figure_format", "%@ MB/秒"},
};

constexpr TextPair kChineseTraditional[] = {
    {"storage_speed_figure_format", "%@ MB/秒"},
};

constexpr TextPair kJapanese[] = {
    {"storage_speed_figure_format", "%@ MB/秒"},
};

constexpr TextPair kKorean[] = {
    {"storage_speed_figure_format", "%@ MB/초"},
};

constexpr TextPair kDutch[] = {
    {"storage_speed_figure_format", "%@ MB/s"},
};

constexpr TextPair kPolish[] = {
    {"storage_speed_figure_format", "%@ MB/s"},
};

constexpr TextPair kRussian[] = {
    {"storage_speed_figure_format", "%@ МБ/с"},
};

constexpr TextPair kHindi[] = {
    {"storage_speed_figure_format", "%@ MB/सेकंड"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> storageSpeed() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
