/*
 * Maps each maintenance task type to its fixed names, text keys, speed, icon and colour, and
 * decides whether the task can run on this system. The lookups are plain switches over the type;
 * labels and colours build on the speed, and descriptions on the title key, so a change there
 * carries through. Availability takes two steps: a reason free of any language is worked out from
 * the tool paths and an executable test supplied by the caller, and that reason is then turned
 * into localised text. Nothing here starts a tool.
 */
#include "tools/maintenance/MaintenanceTask.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/PathStat.h"

namespace sz::maintenance {

const QList<MaintenanceTaskType>& allTaskTypes()
{
    // Built once on first use and shared by reference from then on. typeFromRawValue searches this
    // list, so a type left out of it could never be found by its name.
    static const QList<MaintenanceTaskType> all = {
        MaintenanceTaskType::purgeableSpace,
        MaintenanceTaskType::periodicScripts,
        MaintenanceTaskType::reindexSpotlight,
        MaintenanceTaskType::speedUpMail,
        MaintenanceTaskType::rebuildLaunchServices,
        MaintenanceTaskType::timeMachineSnapshots,
        MaintenanceTaskType::flushDNSCache,
        MaintenanceTaskType::resetLaunchpad,
    };
    return all;
}

QString rawValue(MaintenanceTaskType type)
{
    switch (type) {
    case MaintenanceTaskType::purgeableSpace: return QStringLiteral("purgeableSpace");
    case MaintenanceTaskType::periodicScripts: return QStringLiteral("periodicScripts");
    case MaintenanceTaskType::reindexSpotlight: return QStringLiteral("reindexSpotlight");
    case MaintenanceTaskType::speedUpMail: return QStringLiteral("speedUpMail");
    case MaintenanceTaskType::rebuildLaunchServices: return QStringLiteral("rebuildLaunchServices");
    case MaintenanceTaskType::timeMachineSnapshots: return QStringLiteral("timeMachineSnapshots");
    case MaintenanceTaskType::flushDNSCache: return QStringLiteral("flushDNSCache");
    case MaintenanceTaskType::resetLaunchpad: return QStringLiteral("resetLaunchpad");
    }
    return {};
}

std::optional<MaintenanceTaskType> typeFromRawValue(const QString& raw)
{
    // Inverts rawValue by trying each type in turn, so the names live in one switch only.
    // "flushDNSCache" gives the seventh type, while "flushdnscache" matches none.
    for (MaintenanceTaskType t : allTaskTypes())
        if (rawValue(t) == raw)
            return t;
    return std::nullopt;
}

TaskSpeed speedOf(MaintenanceTaskType type)
{
    switch (type) {
    case MaintenanceTaskType::purgeableSpace:
    case MaintenanceTaskType::rebuildLaunchServices:
    case MaintenanceTaskType::timeMachineSnapshots: return TaskSpeed::slow;
    case MaintenanceTaskType::reindexSpotlight: return TaskSpeed::verySlow;
    // Covers the periodic scripts, mail, DNS and Launchpad tasks. A newly added type lands here
    // too, without a compiler warning, and its label and colour then follow as fast.
    default: return TaskSpeed::fast;
    }
}

QString titleKey(MaintenanceTaskType type)
{
    switch (type) {
    case MaintenanceTaskType::purgeableSpace: return QStringLiteral("maintenance_purgeable_title");
    case MaintenanceTaskType::periodicScripts: return QStringLiteral("maintenance_periodic_title");
    case MaintenanceTaskType::reindexSpotlight: return QStringLiteral("maintenance_spotlight_title");
    case MaintenanceTaskType::speedUpMail: return QStringLiteral("maintenance_mail_title");
    case MaintenanceTaskType::rebuildLaunchServices: return QStringLiteral("maint_lsregister_title");
    case MaintenanceTaskType::timeMachineSnapshots: return QStringLiteral("maint_tm_snapshots_title");
    case MaintenanceTaskType::flushDNSCache: return QStringLiteral("maint_flush_dns_title");
    case MaintenanceTaskType::resetLaunchpad: return QStringLiteral("maint_reset_launchpad_title");
    }
    return {};
}

QString descriptionKey(MaintenanceTaskType type)
{
    QString key = titleKey(type);
    // Turns "maint_flush_dns_title" into "maint_flush_dns_desc". Every occurrence is replaced, so
    // a title key must hold "_title" just once, and the string tables need a matching "_desc"
    // entry.
    key.replace(QStringLiteral("_title"), QStringLiteral("_desc"));
    return key;
}

QString title(MaintenanceTaskType type) { return localized(titleKey(type)); }
QString taskDescription(MaintenanceTaskType type) { return localized(descriptionKey(type)); }

QString speedLabel(MaintenanceTaskType type)
{
    switch (speedOf(type)) {
    case TaskSpeed::fast: return localized("custom_scan_speed_fast");
    case TaskSpeed::slow: return localized("custom_scan_speed_slow");
    case TaskSpeed::verySlow: return localized("custom_scan_speed_very_slow");
    }
    return {};
}

QColor speedColor(MaintenanceTaskType type)
{
    switch (speedOf(type)) {
    case TaskSpeed::fast: return QColor::fromRgbF(0.12f, 0.65f, 0.25f);
    case TaskSpeed::slow: return QColor::fromRgbF(1.0f, 0.584f, 0.0f); // the system orange
    case TaskSpeed::verySlow: return QColor::fromRgbF(0.95f, 0.28f, 0.12f);
    }
    return {};
}

QString symbolName(MaintenanceTaskType type)
{
    switch (type) {
    case MaintenanceTaskType::purgeableSpace: return QStringLiteral("internaldrive");
    case MaintenanceTaskType::periodicScripts: return QStringLiteral("terminal");
    case MaintenanceTaskType::reindexSpotlight: return QStringLiteral("magnifyingglass");
    case MaintenanceTaskType::speedUpMail: return QStringLiteral("envelope");
    case MaintenanceTaskType::rebuildLaunchServices: return QStringLiteral("list.bullet.rectangle.portrait");
    case MaintenanceTaskType::timeMachineSnapshots: return QStringLiteral("clock.arrow.2.circlepath");
    case MaintenanceTaskType::flushDNSCache: return QStringLiteral("network");
    case MaintenanceTaskType::resetLaunchpad: return QStringLiteral("square.grid.3x3.fill");
    }
    return {};
}

bool runsInPrivilegedBatch(MaintenanceTaskType type)
{
    return type == MaintenanceTaskType::periodicScripts || type == MaintenanceTaskType::reindexSpotlight
        || type == MaintenanceTaskType::flushDNSCache;
}

QString kindValue(MaintenanceTaskStatus::Kind kind)
{
    using K = MaintenanceTaskStatus::Kind;
    switch (kind) {
    case K::needsAttention: return QStringLiteral("needsAttention");
    case K::skipped: return QStringLiteral("skipped");
    case K::unavailable: return QStringLiteral("unavailable");
    case K::completed: return QStringLiteral("completed");
    case K::failed: return QStringLiteral("failed");
    case K::unchecked: return QStringLiteral("unchecked");
    case K::scanning: return QStringLiteral("scanning");
    case K::good: return QStringLiteral("good");
    case K::executing: return QStringLiteral("executing");
    }
    return {};
}

bool isExecutableFile(const QString& path)
{
    const std::optional<pathstat::Info> st = pathstat::target(path);
    // The regular-file test is needed beside the access test because a folder may carry execute
    // permission as well, where it means the right to enter. The optional is checked first, so a
    // path without an entry ends the expression before it is read.
    return st && st->isFile() && pathstat::mayAccess(path, pathstat::executable);
}

namespace {
bool anyExecutable(const QStringList& candidates, const IsExecutable& isExecutable)
{
    for (const QString& c : candidates)
        if (isExecutable(c))
            return true;
    return false;
}

// Takes the name from the first candidate, the part after the last slash:
// "/usr/bin/systemd-tmpfiles" gives "systemd-tmpfiles". All candidates of a program should
// therefore share a file name. value(0) returns an empty string for an empty list instead of
// reading past its end.
QString programName(const QStringList& candidates) { return candidates.value(0).section(QLatin1Char('/'), -1); }

// The programs of which no candidate is executable, by name; nothing when all are there.
QStringList missingOf(const QList<QStringList>& programs, const IsExecutable& isExecutable)
{
    QStringList out;
    for (const QStringList& candidates : programs)
        if (!anyExecutable(candidates, isExecutable))
            out << programName(candidates);
    return out;
}

// A task that runs where every program of one of its ways is there: the missing programs of each
// way, a way's own joined by " + ". Nothing when one way has them all.
std::optional<Unavailability> missingOfAnyWay(const QList<QList<QStringList>>& ways, const IsExecutable& isExecutable)
{
    QStringList names;
    for (const QList<QStringList>& way : ways) {
        const QStringList missing = missingOf(way, isExecutable);
        if (missing.isEmpty())
            return std::nullopt;
        // Each way adds one entry. With tracker3, balooctl and baloosearch all absent, the entries
        // are "tracker3" and "balooctl + baloosearch"; if balooctl alone is present, the second is
        // just "baloosearch".
        names << missing.join(QStringLiteral(" + "));
    }
    return Unavailability{"maintenance_missing_any_program_format", false, names, true};
}

std::optional<Unavailability> missingOfAll(const QList<QStringList>& programs, const IsExecutable& isExecutable)
{
    const QStringList missing = missingOf(programs, isExecutable);
    if (missing.isEmpty())
        return std::nullopt;
    // The key switches between a singular and a plural sentence: logrotate missing alone takes the
    // first, logrotate and systemd-tmpfiles together take the second.
    return Unavailability{
        missing.size() == 1 ? "maintenance_missing_program_format" : "maintenance_missing_programs_format", false, missing, false};
}
} // namespace

std::optional<SearchIndexTool> searchIndexTool(const ToolPaths& paths, const IsExecutable& isExecutable)
{
    // tracker3 is tried first and wins when both indexers are installed. One program serves for
    // status, probe and reset here, with different arguments.
    if (isExecutable(paths.tracker))
        return SearchIndexTool{QStringLiteral("tracker3"), paths.tracker, {QStringLiteral("status")}, paths.tracker,
            {QStringLiteral("search"), QStringLiteral("Applications")}, paths.tracker,
            {QStringLiteral("reset"), QStringLiteral("--filesystem")}, QStringLiteral("Currently indexed")};
    // Baloo needs both programs, since status and reset go through balooctl and the search through
    // baloosearch; one without the other yields no tool.
    if (isExecutable(paths.balooctl) && isExecutable(paths.baloosearch))
        return SearchIndexTool{QStringLiteral("balooctl"), paths.balooctl, {QStringLiteral("status")}, paths.baloosearch,
            {QStringLiteral("Applications")}, paths.balooctl, {QStringLiteral("purge")}, QStringLiteral("is running")};
    return std::nullopt;
}

bool hasCounterpartHere(MaintenanceTaskType type)
{
    // The types answering false must be the same ones that break out of the switch in
    // unavailability; move a type in both places together.
    switch (type) {
    case MaintenanceTaskType::purgeableSpace:
    case MaintenanceTaskType::speedUpMail:
    case MaintenanceTaskType::timeMachineSnapshots:
    case MaintenanceTaskType::resetLaunchpad: return false;
    case MaintenanceTaskType::periodicScripts:
    case MaintenanceTaskType::reindexSpotlight:
    case MaintenanceTaskType::rebuildLaunchServices:
    case MaintenanceTaskType::flushDNSCache: return true;
    }
    return false;
}

std::optional<Unavailability> unavailability(MaintenanceTaskType type, const ToolPaths& paths, const IsExecutable& isExecutable)
{
    switch (type) {
    case MaintenanceTaskType::periodicScripts: return missingOfAll(QList<QStringList>{paths.tmpfiles, paths.logrotate}, isExecutable);
    case MaintenanceTaskType::reindexSpotlight:
        // searchIndexTool decides availability, so this answer follows the tool that would be
        // picked. When it finds nothing, the ways below repeat its conditions to name what is
        // missing, and have to be kept in step with it.
        if (searchIndexTool(paths, isExecutable))
            return std::nullopt;
        return missingOfAnyWay({QList<QStringList>{QStringList{paths.tracker}},
                                   QList<QStringList>{QStringList{paths.balooctl}, QStringList{paths.baloosearch}}},
            isExecutable);
    case MaintenanceTaskType::rebuildLaunchServices:
        // Leaves missingPrograms empty, so wording uses the key's sentence on its own, without a
        // program name or system version.
        if (!isExecutable(paths.updateDesktopDatabase))
            return Unavailability{"maintenance_launch_services_unavailable", false};
        return std::nullopt;
    case MaintenanceTaskType::flushDNSCache:
        // Two ways of one program each: either resolvectl or nscd will do. The paths within a way
        // are alternative places of one program, so a missing resolvectl is named once, not once
        // per path.
        return missingOfAnyWay({QList<QStringList>{paths.resolvectl}, QList<QStringList>{paths.nscd}}, isExecutable);
    // Purgeable space, the mail index, local snapshots and the launcher grid have no counterpart
    // on this system (hasCounterpartHere): they are not listed, and never run.
    case MaintenanceTaskType::purgeableSpace:
    case MaintenanceTaskType::speedUpMail:
    case MaintenanceTaskType::timeMachineSnapshots:
    case MaintenanceTaskType::resetLaunchpad: break;
    }
    return Unavailability{"unavailable", true};
}

QString wording(const Unavailability& why, const QString& systemVersionText)
{
    // Program names come first: a reason that has them never gets the system version added,
    // whatever its flag says. The entries are joined by a comma, giving for example "resolvectl,
    // nscd".
    if (!why.missingPrograms.isEmpty())
        return sz::format(localized(why.key), why.missingPrograms.join(QStringLiteral(", ")));
    if (!why.namesSystemVersion)
        return localized(why.key);
    return localized(why.key) + QStringLiteral(" (") + systemVersionText + QLatin1Char(')');
}

std::optional<QString> unavailableReason(
    MaintenanceTaskType type, const ToolPaths& paths, const IsExecutable& isExecutable, const QString& systemVersionText)
{
    if (const std::optional<Unavailability> why = unavailability(type, paths, isExecutable))
        return wording(*why, systemVersionText);
    return std::nullopt;
}

} // namespace sz::maintenance
