#pragma once

#include <QString>
#include <QVariantMap>

namespace sz {

// The badge on the application's launcher icon (the Dock tile's badge label elsewhere). Linux
// docks and task managers that follow the launcher-entry convention show a count and a progress
// bar; this sends them as the "com.canonical.Unity.LauncherEntry" signal on the session bus. An
// empty label removes the badge. Main thread.
namespace DockBadge {

void setLabel(const QString& label);
// The label last set (tests and the status display read it back).
QString label();

// What the launcher entry is told for a label: a number is the count; "<n>%" the progress bar at
// n/100 and "..." the bar at 0 (work under way, no fraction), each leaving the count as it is
// (the entry keeps what an update does not name); the empty label hides both.
QVariantMap launcherEntryProperties(const QString& label);

} // namespace DockBadge
} // namespace sz
