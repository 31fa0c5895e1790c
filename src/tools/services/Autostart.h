#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz::services {

// One desktop entry of an autostart folder, the keys of its "[Desktop Entry]" group.
struct DesktopEntry {
    QString id;   // the file name without ".desktop"
    QString path; // the entry file
    QHash<QString, QString> keys;

    QString value(const QString& key) const { return keys.value(key); }
    bool boolean(const QString& key, bool fallback) const;
    // Whether the session starts it: not Hidden, not switched off ("X-GNOME-Autostart-enabled"),
    // shown on one of `desktops` (OnlyShowIn, NotShowIn), and its TryExec found.
    bool inEffect(const QStringList& desktops, const QString& tryExecFound) const;
};

std::optional<DesktopEntry> parseDesktopEntry(const QString& text, const QString& path);
std::optional<DesktopEntry> readDesktopEntry(const QString& path);

// The general escapes of a desktop entry value (\s \n \t \r \\).
QString unescapeValue(const QString& value);
// The arguments of an Exec value: quoted words, the field codes (%f, %U, …) dropped, "%%" a
// percent sign.
QStringList splitDesktopExec(const QString& exec);

// The entry text with `key` set to `value` in its "[Desktop Entry]" group (the first line of the
// key replaced, a new line added after the group's header when it has none), or with the key's
// lines removed when `value` is empty. Every other line stays as it was. Nothing when the text
// has no such group.
std::optional<QByteArray> withDesktopKey(const QByteArray& text, const QString& key, const QString& value);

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
