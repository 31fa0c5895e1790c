#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace sz::services {

// A systemd unit file: the values of each key per section, in file order, with an empty
// assignment ("ExecStart=") dropping the values before it, as systemd reads them.
struct UnitFile {
    QHash<QString, QHash<QString, QStringList>> sections;

    QStringList values(const QString& section, const QString& key) const;
    std::optional<QString> last(const QString& section, const QString& key) const;
};

// Adds the text's assignments to `unit`; continuation lines ("\" at the end) are joined and
// comment lines ("#", ";") skipped.
void parseUnitText(const QString& text, UnitFile& unit);
// The unit at `path` and its drop-ins ("<path>.d/*.conf", by name); nothing when it cannot be read.
std::optional<UnitFile> readUnitFile(const QString& path);

// Whether the unit's [Install] section hooks it into a target (WantedBy, RequiredBy, UpheldBy):
// "systemctl enable" can switch it on to start with that target.
bool installsIntoTarget(const UnitFile& unit);

// The links of a folder of units that "systemctl enable" writes and "disable" takes away: each
// entry of its "<unit>.wants", ".requires" and ".upholds" folders, and each link directly in it
// (an alias), by path, with the path it points at (empty for an entry that is no link).
struct UnitLinks {
    QMap<QString, QString> links;
    QStringList dependencyFolders; // the ".wants", ".requires" and ".upholds" folders, by path
    // The units these folders want, require or uphold: the file names of their entries.
    QSet<QString> linkedUnits() const;
    friend bool operator==(const UnitLinks&, const UnitLinks&) = default;
};
UnitLinks readUnitLinks(const QString& unitFolder);

// The words of an ExecStart line as systemd splits them: blanks separate, double and single
// quotes group, C-style backslash escapes, the prefixes "@-:+!" dropped (with "@" the second
// word is the process name, not an argument), "%h" the home folder and "%%" a percent sign.
QStringList splitExecLine(const QString& line, const QString& home);

// A time span ("90", "5min", "1h 30min", "2d") in whole seconds; nothing when it does not parse.
std::optional<qint64> parseTimeSpan(const QString& text);

// The calendar entries ("Hour", "Minute", "Weekday" 0-7 with 0 Sunday, "Day") of one OnCalendar
// value. A value the keys cannot hold becomes one entry without "Hour".
QVariantList calendarEntries(const QString& onCalendar);

// A unit read as a launch job's dictionary: "Label" (the name without ".service"),
// "ProgramArguments" (the first ExecStart), "RunAtLoad" (enabled), "KeepAlive" (present when
// Restart is not "no") and "StartInterval" or "StartCalendarInterval" from its timer.
QVariantMap jobDictionary(const QString& unitName, const UnitFile& service, const UnitFile* timer, bool enabled, const QString& home);

} // namespace sz::services
