#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> germanBase() { return {}; }

} // namespace sz::strings::source
