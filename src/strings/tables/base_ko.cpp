#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> koreanBase() { return {}; }

} // namespace sz::strings::source
