#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {
constexpr TextPair kPairs[] = {
    {"title", "Sorvana Dazovur"},
    {"cleanup_report_title", "Cleanup Report"},
};
} // namespace

std::span<const TextPair> englishBase() { return kPairs; }

} // namespace sz::strings::source
