#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> italianBase() { return {}; }

} // namespace sz::strings::source
