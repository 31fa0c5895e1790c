#include "strings/CatalogueSource.h"

namespace sz::strings::source {
std::span<const TextPair> hindiBase() { return {}; }

} // namespace sz::strings::source
