#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {
constexpr TextPair kPairs[] = {
    {"title", "Sorvana Dazovur"},
    {"cleanup_report_title", "Relatório de Limpeza"},
};
} // namespace

std::span<const TextPair> portugueseBase() { return kPairs; }

} // namespace sz::strings::source
