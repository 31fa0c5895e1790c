#pragma once

#include "core/Achievements.h"
#include "tools/maintenance/MaintenanceTask.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace sz {
class AdminShell;
class Authenticator;
class Clock;
class Defaults;
class NotificationCenter;
class PowerSupply;
class ProcessRunner;
} // namespace sz

namespace sz::maintenance {

// What the maintenance tool takes from the machine; tests hand in their own.
struct MaintenanceServices {
    ProcessRunner* runner = nullptr;
    AdminShell* admin = nullptr;
    Authenticator* authenticator = nullptr;
    Defaults* defaults = nullptr;
    NotificationCenter* center = nullptr;
    const Clock* clock = nullptr;
    IsExecutable isExecutable;
    ToolPaths tools;
    // A failure for the maker's service: (task title, phase, error text).
    std::function<void(const QString& tool, const QString& phase, const QString& error)> reportError;
    std::function<void(AchievementID)> unlock;
    QString systemVersionText;                                                 // "Debian GNU/Linux 12 (bookworm)"
    QString logrotateStatusPath = QStringLiteral("/var/lib/logrotate/status"); // rewritten at every rotation
    QString userApplicationsDir;                                               // <data home>/applications
    // Where each task may remove files, for the other tools that list what lies there: the
    // periodic scripts clean the temporary folders and rotate the logs away; a reset of the
    // search index empties its data.
    QStringList periodicScriptsFolders;
    QStringList searchIndexFolders;
    // The machine's own battery (a mouse's or a headset's does not count).
    const PowerSupply* powerSupply = nullptr;
    // The batch waits for the authentication dialog and then runs the log rotation: long enough
    // for both, but not for ever.
    std::chrono::milliseconds batchTimeout{std::chrono::minutes(10)};
};
MaintenanceServices machineMaintenanceServices();

// The outcome of one command-line tool run.
struct ToolRun {
    enum class Kind { Ran, TimedOut, LaunchFailed };
    Kind kind = Kind::LaunchFailed;
    int status = -1; // the exit status when it ran (−1 when a signal ended it)
    QString output;  // standard output as UTF-8, empty when it is not valid UTF-8
    QString error;   // the description when it did not run
};

// The marker that precedes each status line of the batch.
inline constexpr const char* kStatusMarker = "__SORVANA_MAINT_STATUS__";

// The diagnoses, checks and executions, one call each; no state between calls, safe to run many
// at once (each blocks its thread while a tool runs, so never on the main thread).
class MaintenanceEngine {
public:
    explicit MaintenanceEngine(MaintenanceServices services);

    const MaintenanceServices& services() const { return m_s; }

    std::optional<QString> unavailableReason(MaintenanceTaskType type) const;
    // The unavailable status, worded again from the same facts after a language switch.
    MaintenanceTaskStatus unavailableStatus(MaintenanceTaskType type) const;

    ToolRun runTool(const QString& path, const QStringList& arguments, double timeoutSeconds) const;

    MaintenanceTaskStatus diagnoseTask(MaintenanceTaskType type) const;
    MaintenanceTaskStatus diagnosePeriodicScripts() const;
    MaintenanceTaskStatus diagnoseReindexSpotlight() const;
    MaintenanceTaskStatus diagnoseRebuildLaunchServices() const;
    std::optional<QString> periodicSkipReason() const;
    std::optional<QString> spotlightSkipReason() const;

    // The batch: one privileged run of the helper for the listed tasks that belong to it, a
    // status per task. The search index is the user's own and is never part of it.
    QHash<QString, MaintenanceTaskStatus> runPrivilegedTasks(const QList<MaintenanceTaskType>& types) const;
    MaintenanceTaskStatus executeTask(MaintenanceTaskType type) const;

    // Pieces with their own rules.
    static QStringList splitLines(const QString& text);
    static std::optional<QString> lastLine(const QStringList& lines, const QString& prefix);
    // A signed 32-bit decimal: an optional sign and digits, nothing else.
    static std::optional<int> parseStatus(const QString& text);
    // Entries of a mimeinfo.cache whose desktop file is gone from `applicationsDir`.
    static int staleCacheEntries(const QString& cacheText, const QString& applicationsDir);
    // The stale records of the user's mimeinfo.cache now; 0 when there is none or it cannot be read.
    int staleRecordsNow() const;
    // Whole days from `then` to `now` (7 days 23 hours is 7).
    static qint64 wholeDays(const QDateTime& then, const QDateTime& now);
    bool onBatteryPower() const;

private:
    void logPair(const QString& portuguese, const QString& english) const;
    void report(MaintenanceTaskType type, const QString& phase, const QString& error) const;
    MaintenanceTaskStatus executeReindexSpotlight() const;
    MaintenanceTaskStatus executeRebuildLaunchServices() const;
    // A batch task run on its own: one helper run for it, completed with `successKey`'s text.
    MaintenanceTaskStatus executeInBatch(MaintenanceTaskType type, const char* successKey) const;
    // Two timed probes; the seconds both took, or nothing when one failed (status set).
    struct ProbeResult {
        std::optional<double> seconds;
        std::optional<ToolRun> failure;
    };
    ProbeResult timedProbes(const SearchIndexTool& tool, bool logEach) const;

    MaintenanceServices m_s;
};

} // namespace sz::maintenance
