#pragma once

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

namespace sz {
class AdminShell;
class Locations;
class PlistReader;
class ProcessRunner;
}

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

// The user's own processes, and starting programs that outlive the call.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // The current user's processes whose whole command line is `arguments`: the same words in
    // the same order, the first given as written or as `program`, the file it was found as.
    virtual QList<qint32> processesWithCommandLine(const QStringList& arguments, const QString& program) const = 0;
    // The processes of a control group of the unified hierarchy ("/user.slice/…").
    virtual QList<qint32> processesInControlGroup(const QString& group) const = 0;
    // The standard termination request (SIGTERM), never a forced kill.
    virtual bool terminate(qint32 pid) = 0;
    // Starts the program detached, with the arguments as given (no shell).
    virtual bool launch(const QString& program, const QStringList& arguments) = 0;
};

// /proc, /sys/fs/cgroup and fork/exec.
class ProcProcessControl final : public ProcessControl {
public:
    explicit ProcProcessControl(QString procRoot = QStringLiteral("/proc"), QString cgroupRoot = QStringLiteral("/sys/fs/cgroup"))
        : m_proc(std::move(procRoot)), m_cgroup(std::move(cgroupRoot))
    {
    }
    QList<qint32> processesWithCommandLine(const QStringList& arguments, const QString& program) const override;
    QList<qint32> processesInControlGroup(const QString& group) const override;
    bool terminate(qint32 pid) override;
    bool launch(const QString& program, const QStringList& arguments) override;

private:
    QString m_proc;
    QString m_cgroup;
};

// What the engine takes from the machine; tests hand in their own.
struct ServicesEnvironment {
    ServiceFolders folders;
    QString home;
    ProcessRunner* runner = nullptr;
    AdminShell* admin = nullptr;
    const PlistReader* plists = nullptr;
    ProcessControl* processes = nullptr;
    QStringList desktops;                   // $XDG_CURRENT_DESKTOP, split at ":"
    QString systemctl = QStringLiteral("systemctl");
    QString env = QStringLiteral("env");    // runs ps in the C locale without a shell
    // Finds a program named without a folder; empty when missing.
    std::function<QString(const QString&)> findProgram;
    std::function<void(const QString&)> logLine; // plain lines on standard output
    std::chrono::milliseconds commandTimeout{std::chrono::seconds(15)};
    std::chrono::milliseconds adminTimeout{std::chrono::minutes(5)};

    static ServicesEnvironment machine();
};

// Discovery, runtime figures and the actions on the machine. Blocking: call off the main thread.
// Safe to use from several threads at once (it keeps no state of its own).
class ServicesEngine {
public:
    explicit ServicesEngine(ServicesEnvironment env);
    const ServicesEnvironment& environment() const { return m_env; }

    // The jobs of every launch folder, in folder order and within a folder by file name.
    QList<BackgroundServiceModel> scanLaunchFolders() const;
    // The autostart entries of the session.
    QList<BackgroundServiceModel> loadLoginItems() const;
    // A whole scan: jobs, then login items (there is no background-task database here, so
    // `includeModernLoginItems` adds nothing), deduplicated and sorted.
    QList<BackgroundServiceModel> scanServices(bool includeModernLoginItems) const;

    // The key "type|label|path" in lower case; true (and the key recorded) the first time.
    static bool isFirstServiceOccurrence(const BackgroundServiceModel& service, QSet<QString>& seen);
    // First occurrences in order, then loaded before not loaded, each by name in code-point order.
    static QList<BackgroundServiceModel> deduplicatedAndSorted(const QList<BackgroundServiceModel>& collected);

    ProcessTable loadProcessTable() const;
    // The manager's state of the given units; nothing when the manager cannot be asked.
    std::optional<UnitStatusTable> loadUnitStatus(ManagerScope scope, const QStringList& units) const;

    // Processor and memory figures for the loaded records, by record id.
    struct RuntimeValues {
        std::optional<double> cpu;
        std::optional<qint64> ramKB;
    };
    QHash<QUuid, RuntimeValues> refreshValues(const QList<BackgroundServiceModel>& services) const;

    // Switches the record's unit on (enable --now) or off (disable --now). A unit the manager
    // cannot switch (static, masked, …) and a refusal change nothing and answer false.
    bool setEnabled(const BackgroundServiceModel& service, bool enable) const;
    // Switches an autostart entry off for this user, so the next session does not start it:
    // "Hidden=true" in the user's entry of that id, written over a copy of the system's entry
    // when the user has none. Nothing else of the entry changes, and nothing is stopped.
    bool switchOffLoginItem(const BackgroundServiceModel& service) const;
    // Switches it on again: the user's entry loses "Hidden" (and GNOME's own switch is set on).
    bool switchOnLoginItem(const BackgroundServiceModel& service) const;
    // The processes that this autostart entry started, and nothing else: on a systemd session
    // those of its unit ("app-<id>@autostart.service"), elsewhere those whose command line is its
    // Exec, word for word. A process of the same program started otherwise is never among them.
    struct StartedProcesses {
        QString unit;        // the unit that holds them, when the session's systemd started it
        QStringList command; // the Exec words matched, when it did not
        QList<qint32> pids;
    };
    StartedProcesses processesStartedBy(const BackgroundServiceModel& service) const;
    // Ends them: the unit stopped through the user's manager, else each process that still runs
    // that command line asked to end (SIGTERM). True when anything was asked to end.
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
    BackgroundServiceModel recordFromJob(const LaunchFolder& folder, const QString& fileName,
                                         const std::optional<QVariantMap>& job, const Runtime& runtime) const;

private:
    QString resolveProgram(const QString& program, bool unitSearchPath) const;
    // Writes the user's entry of the record's id with `edits` ("key", "value"; an empty value
    // removes the key) applied to the user's own entry, or to a copy of the system's entry when
    // the user has none and `copySystem` is set.
    bool editUserEntry(const BackgroundServiceModel& service, const QList<std::pair<QString, QString>>& edits, bool copySystem) const;
    bool runSystemctl(bool user, const QStringList& arguments) const;
    void log(const QString& line) const;

    ServicesEnvironment m_env;
};

} // namespace sz::services
