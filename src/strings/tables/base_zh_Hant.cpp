#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> chineseTraditionalBase() { return {}; }

} // namespace sz::strings::source
