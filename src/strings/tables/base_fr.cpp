#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> frenchBase() { return {}; }

} // namespace sz::strings::source
