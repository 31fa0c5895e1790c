#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> japaneseBase() { return {}; }

} // namespace sz::strings::source
