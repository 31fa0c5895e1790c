#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> dutchBase() { return {}; }

} // namespace sz::strings::source
