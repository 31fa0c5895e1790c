#pragma once

#include <QString>

namespace sz {

// The badge on the application's launcher icon (the Dock tile's badge label elsewhere). Linux
// docks and task managers that follow the launcher-entry convention show a count; this sends
// it as the "com.canonical.Unity.LauncherEntry" signal on the session bus. An empty label
// removes the badge. Main thread.
namespace DockBadge {

void setLabel(const QString& label);
// The label last set (tests and the status display read it back).
QString label();

} // namespace DockBadge
} // namespace sz
