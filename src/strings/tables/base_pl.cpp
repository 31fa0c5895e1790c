#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> polishBase() { return {}; }

} // namespace sz::strings::source
