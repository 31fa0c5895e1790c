#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> russianBase() { return {}; }

} // namespace sz::strings::source
