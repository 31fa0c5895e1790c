#pragma once

#include <QString>
#include <QStringList>

namespace sz {

class Locations;

// The base folder variables the program does not use (Locations::ignoredBaseFolders), said where
// their absence shows: one line each in the interface's language for the screens that list what
// lies below them, and one log line each at the start of a run.
namespace baseFolders {

// The notices for the variables named (every one ignored when `variables` is empty).
QStringList ignoredNotices(const Locations& locations, const QStringList& variables = {});

// Writes a diagnostic line and a log entry for each ignored variable.
void logIgnored(const Locations& locations);

} // namespace baseFolders
} // namespace sz
