#pragma once

#include "platform/DesktopEntry.h"

#include <QString>
#include <QStringList>

namespace sz::services {

// systemd's escaping of a unit name's part, as systemd-escape does it: letters, digits, ":",
// "_" and "." (not leading) stay, "/" becomes "-", every other byte "\xNN".
QString systemdEscape(const QString& text);
// The unit the session's systemd runs an autostart entry as.
QString autostartUnitName(const QString& entryId);
// Whether a process in this control group (of the unified hierarchy, as /proc/<pid>/cgroup gives
// it) was started from the desktop entry `entryId` by the user's service manager: the group lies
// under "user@<uid>.service" in the entry's autostart unit ("app-<id>@autostart.service") or in
// a scope a launcher made for the entry ("app-<id>-<random>.scope",
// "app-<launcher>-<id>-<random>.scope"), the id escaped as in the unit names. A process of the
// same program started otherwise (a terminal, the session scope, another entry) is never in one.
bool controlGroupStartedByEntry(const QString& controlGroup, const QString& entryId);

// The autostart entries in effect order: a user's entry replaces a system one of the same id;
// among system folders the first that has the id wins. Sorted by id.
QList<DesktopEntry> effectiveAutostartEntries(const QString& userFolder, const QStringList& systemFolders);

} // namespace sz::services
