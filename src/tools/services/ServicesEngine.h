#pragma once

#include "platform/ProcessTable.h"
#include "tools/services/RuntimeTables.h"
#include "tools/services/ServiceModel.h"
#include "tools/services/UnitFiles.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

namespace sz {
class AdminShell;
class Locations;
class PlistReader;
class ProcessRunner;
struct ProcessResult;
} // namespace sz

namespace sz::services {

// Which service manager runs the units of a folder.
enum class ManagerScope { None, User, System };

// A folder of startup jobs: property lists of the classic launch folders, or systemd units.
struct LaunchFolder {
    enum class Kind { PropertyLists, Units };
    Kind kind = Kind::Units;
    QString path;
    bool isSystemWide = false;
    ManagerScope scope = ManagerScope::None;
    bool ownedBySystem = false; // units shipped by the operating system's packages
};

struct ServiceFolders {
    QList<LaunchFolder> launchFolders; // in reading order
    QString userAutostart;             // the user's autostart folder
    QStringList systemAutostart;       // the system's, most important first
    QString trashFiles;                // the home Trash's files folder

    // $XDG_CONFIG_HOME/systemd/user, /etc/systemd/user, /usr/lib/systemd/user, /etc/systemd/system,
    // /usr/lib/systemd/system (and /lib/systemd/system where it is a folder of its own), plus the
    // classic launch folders where they exist; $XDG_CONFIG_HOME/autostart and /etc/xdg/autostart.
    static ServiceFolders standard(const Locations& locations);
    // The folders in which a new startup item can appear.
    QStringList startupFolders() const;
};

using sz::ProcessIdentity;

// A process of the current user and the control group it runs in.
struct UserProcess {
    ProcessIdentity identity;
    QString controlGroup; // of the unified hierarchy ("/user.slice/…"); empty when not known
};

// The user's own processes, and starting programs that outlive the call.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // The current user's processes, this program's own left out.
    virtual QList<UserProcess> userProcesses() const = 0;
    // The standard termination request (SIGTERM), never a forced kill, and only while the pid
    // still names that process (its start time): a number handed on to another process is left
    // alone. True when the request was sent.
    virtual bool terminate(const ProcessIdentity& process) = 0;
    // Starts the program detached, with the arguments as given (no shell).
    virtual bool launch(const QString& program, const QStringList& arguments) = 0;
};

// The process table below a /proc root (a test hands in a folder of its own); ending goes
// through ProcessTable::requestEnd, so the process whose start time was checked is the one signalled.
class ProcProcessControl final : public ProcessControl {
public:
    explicit ProcProcessControl(QString procRoot = QStringLiteral("/proc")) : m_proc(std::move(procRoot)) {}
    QList<UserProcess> userProcesses() const override;
    bool terminate(const ProcessIdentity& process) override;
    bool launch(const QString& program, const QStringList& arguments) override;

private:
    QString m_proc;
};

// What the engine takes from the machine; tests hand in their own.
struct ServicesEnvironment {
    ServiceFolders folders;
    QString home;
    ProcessRunner* runner = nullptr;
    AdminShell* admin = nullptr;
    const PlistReader* plists = nullptr;
    ProcessControl* processes = nullptr;
    QStringList desktops; // $XDG_CURRENT_DESKTOP, split at ":"
    // The units' states, asked of the service managers over their bus (no child process).
    const ServiceManagers* managers = nullptr;
    // The processes' figures (the units' main processes), read as ps reads them.
    sz::ProcessTable processTable;
    QString systemctl = QStringLiteral("systemctl"); // switches units on and off
    // Finds a program named without a folder; empty when missing.
    std::function<QString(const QString&)> findProgram;
    std::function<void(const QString&)> logLine; // plain lines on standard output
    std::chrono::milliseconds commandTimeout{std::chrono::seconds(15)};
    std::chrono::milliseconds adminTimeout{std::chrono::minutes(5)};
    // The stop of the work the engine does for its owner: once requested, every tool it runs
    // and every question to a service manager ends at once, as at its time-out, with no answer.
    std::stop_token stop;

    static ServicesEnvironment machine();
};

// Discovery, runtime figures and the actions on the machine. Blocking: call off the main thread.
// Safe to use from several threads at once (it keeps no state of its own).
class ServicesEngine {
public:
    explicit ServicesEngine(ServicesEnvironment env);
    const ServicesEnvironment& environment() const { return m_env; }

    // The jobs of every launch folder, in folder order and within a folder by file name.
    // The service managers that did not answer within the time-out are added to `unanswered`, as
    // a user knows them by their tool ("systemctl --user", "systemctl").
    // `userManagerUnreachable`, `systemManagerUnreachable`: set when units of that manager were
    // found and it could not be asked about them (systemctl failed rather than ran out of time).
    // A unit whose [Install] hooks it into a target is a login item, on or off, as it can start
    // with it, unless its manager holds it fixed (static, masked, ...) and off. A unit whose
    // manager gave no answer, for either reason, is listed as its files say: switched on where the
    // links that enable it are there, marked as not checked (stateUnchecked).
    QList<BackgroundServiceModel> scanLaunchFolders(
        QStringList* unanswered = nullptr, bool* userManagerUnreachable = nullptr, bool* systemManagerUnreachable = nullptr) const;
    // The autostart entries of the session.
    QList<BackgroundServiceModel> loadLoginItems() const;
    // A whole scan: jobs, then login items (there is no background-task database here, so
    // `includeModernLoginItems` adds nothing), deduplicated and sorted.
    struct ScanResult {
        QList<BackgroundServiceModel> services;
        QStringList unansweredTools; // the tools that did not answer, in asking order
        // The user's own units were found, and no service manager of the session answered for
        // them: their states are not known and they cannot be switched.
        bool userManagerUnreachable = false;
        // The same of the system's units and the system's service manager.
        bool systemManagerUnreachable = false;
    };
    ScanResult scan(bool includeModernLoginItems) const;
    QList<BackgroundServiceModel> scanServices(bool includeModernLoginItems) const { return scan(includeModernLoginItems).services; }

    // The key "type|label|path" in lower case; true (and the key recorded) the first time.
    static bool isFirstServiceOccurrence(const BackgroundServiceModel& service, QSet<QString>& seen);
    // First occurrences in order, then loaded before not loaded, each by name in code-point order.
    static QList<BackgroundServiceModel> deduplicatedAndSorted(const QList<BackgroundServiceModel>& collected);

    // The figures of those of the processes that run (pid 1's start is the managers' start).
    ProcessFigures loadProcessFigures(const QList<qint32>& pids) const;
    // The manager's state of the given units; nothing when the manager cannot be asked.
    // `timedOut` says it did not answer. The two managers are asked side by side, each on a
    // thread of its own, so managers that hang cost one time-out, not one after another.
    std::optional<UnitStatusTable> loadUnitStatus(ManagerScope scope, const QStringList& units, bool* timedOut = nullptr,
        ServiceManagers::Fields fields = ServiceManagers::Fields::All) const;

    // Processor and memory figures for the loaded records, by record id.
    struct RuntimeValues {
        std::optional<double> cpu;
        std::optional<qint64> ramKB;
    };
    // The managers that did not answer are added to `unanswered`, and the caller says so (a
    // refresh repeats every few seconds); without it each is logged as a scan logs it. A refresh
    // starts no process: it asks the managers for the main processes of the loaded units and
    // reads those processes' figures from the process table.
    QHash<QUuid, RuntimeValues> refreshValues(const QList<BackgroundServiceModel>& services, QStringList* unanswered = nullptr) const;

    // Switches the record's unit on (enable --now) or off (disable --now). A unit the manager
    // cannot switch (static, masked, …) and a refusal change nothing and answer false.
    bool setEnabled(const BackgroundServiceModel& service, bool enable) const { return switchUnit(service, enable).ok(); }
    struct SwitchOutcome {
        enum class Result {
            switched,
            notSwitchable,          // static, masked, …: the manager has no switch for it
            declined,               // the administrator's authentication was dismissed
            userManagerUnreachable, // no service manager of the user's session answers
            failed,                 // the manager or the helper refused or failed
        };
        Result result = Result::failed;
        QString detail; // what the tool said, for the log
        // A user unit's links after the attempt: whether the folders of the user's manager switch
        // the unit on (what the row shows where the manager gave no state).
        bool linkedOnDisk = false;
        // The links a failed switch changed and that could not be put back as they were.
        QStringList leftOnDisk;
        bool ok() const { return result == Result::switched; }
    };
    // The same, with why a switch did not happen; every failure is logged.
    SwitchOutcome switchUnit(const BackgroundServiceModel& service, bool enable) const;
    // Switches an autostart entry off for this user, so the next session does not start it:
    // "Hidden=true" in the user's entry of that id, written over a copy of the system's entry
    // when the user has none. Nothing else of the entry changes, and nothing is stopped.
    bool switchOffLoginItem(const BackgroundServiceModel& service) const;
    // Switches it on again: the user's entry loses "Hidden" (and GNOME's own switch is set on).
    bool switchOnLoginItem(const BackgroundServiceModel& service) const;
    // The processes that this autostart entry started, and nothing else: those the user's
    // service manager keeps in the entry's own unit or launch scope (their control group says
    // so). A process of the same program started otherwise is never among them, and where the
    // session did not start the entry through its service manager there is no evidence, so none.
    struct StartedProcesses {
        QString entryId;
        QList<ProcessIdentity> processes;
    };
    StartedProcesses processesStartedBy(const BackgroundServiceModel& service) const;
    // Ends them: each that still runs in the entry's group as the same process is asked to end
    // (SIGTERM). True when anything was asked to end.
    bool stopStartedProcesses(const StartedProcesses& processes) const;
    // Starts the record's program (an autostart entry's Exec) as an argument list.
    bool startProgram(const BackgroundServiceModel& service) const;
    // Removes the record: an autostart entry alone (a system entry is hidden by a copy in the
    // user's folder), or an orphaned unit (disabled, its file deleted, the manager reloaded).
    void remove(const BackgroundServiceModel& service) const;

    // The record of one job of a launch folder, from its dictionary (nothing: unreadable).
    struct Runtime {
        qint32 pid = 0;
        bool loaded = false;
        std::optional<ProcessInfo> process;
        std::optional<QDateTime> managerStart;
    };
    BackgroundServiceModel recordFromJob(
        const LaunchFolder& folder, const QString& fileName, const std::optional<QVariantMap>& job, const Runtime& runtime) const;

private:
    struct Probes {
        std::optional<UnitStatusTable> user, system;
        bool userFailed = false; // the user's manager was asked and failed (not: ran out of time)
        bool systemFailed = false;
    };
    // Asks both managers about their units, side by side, and waits for both.
    // A manager that did not answer is logged when `logLate` is set.
    Probes probe(const QStringList& userUnits, const QStringList& systemUnits, ServiceManagers::Fields fields, QStringList* unanswered,
        bool logLate = true) const;
    QString resolveProgram(const QString& program, bool unitSearchPath) const;
    // The user's own folder of units, where "systemctl --user enable" writes its links.
    QString userUnitFolder() const;
    // Whether a folder of the user's manager holds a link that switches `unit` on.
    bool linkedInUserFolders(const QString& unit) const;
    // Puts the folder's links back as `before` had them; the paths that could not be.
    QStringList restoreUnitLinks(const QString& folder, const UnitLinks& before) const;
    // Writes the user's entry of the record's id with `edits` ("key", "value"; an empty value
    // removes the key) applied to the user's own entry, or to a copy of the system's entry when
    // the user has none and `copySystem` is set.
    bool editUserEntry(const BackgroundServiceModel& service, const QList<std::pair<QString, QString>>& edits, bool copySystem) const;
    // The system folders' entry of that file name that the session reads (the first folder
    // holding it); empty when none does.
    QString systemEntryPath(const QString& fileName) const;
    bool runSystemctl(bool user, const QStringList& arguments) const;
    ProcessResult runSystemctlResult(bool user, const QStringList& arguments) const;
    void log(const QString& line) const;

    ServicesEnvironment m_env;
};

} // namespace sz::services
