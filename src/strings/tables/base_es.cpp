#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {
constexpr TextPair kPairs[] = {
    {"title", "Sorvana Dazovur"},
    {"cleanup_report_title", "Informe de limpieza"},
};
} // namespace

std::span<const TextPair> spanishBase() { return kPairs; }

} // namespace sz::strings::source
