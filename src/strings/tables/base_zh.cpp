#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> chineseBase() { return {}; }

} // namespace sz::strings::source
