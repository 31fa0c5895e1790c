#pragma once

#include <QString>

#include <optional>

namespace sz {

// The version label of an update: "2.4.1 (318)" from the display version and the build.
// Both are trimmed; the build is left out when it is empty, equals the version, or the version
// already contains "(<build>)". With no version, the trimmed build (or the empty text).
QString formatVersionWithBuild(const std::optional<QString>& version, const std::optional<QString>& build);

} // namespace sz
