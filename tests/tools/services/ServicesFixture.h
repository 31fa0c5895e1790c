#pragma once

#include "platform/PlistReader.h"
#include "support/FakeAdminShell.h"
#include "support/FakeProcRoot.h"
#include "support/FakeProcessRunner.h"
#include "support/FakeServiceManagers.h"
#include "support/FakeWorkspace.h"
#include "support/TestEnvironment.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/services/ServicesEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <mutex>

namespace sz::test {

// Records termination requests and launches; lists the processes a test says run, each with its
// control group and start time.
class FakeProcessControl final : public services::ProcessControl {
public:
    std::map<qint32, services::UserProcess> running; // by pid
    mutable std::mutex mutex;
    QList<qint32> terminated;
    QList<QStringList> launched;
    bool launchSucceeds = true;

    // A process in `group`; its start time is the pid's tenfold unless given.
    void run(qint32 pid, const QString& group, quint64 startTime = 0)
    {
        std::lock_guard g(mutex);
        running[pid] = services::UserProcess{{pid, startTime ? startTime : quint64(pid) * 10}, group};
    }
    void clear()
    {
        std::lock_guard g(mutex);
        running.clear();
    }
    QList<services::UserProcess> userProcesses() const override
    {
        std::lock_guard g(mutex);
        QList<services::UserProcess> out;
        for (const auto& [pid, p] : running)
            out << p;
        return out;
    }
    // As the kernel answers: only a pid that still names the process of that start time.
    bool terminate(const services::ProcessIdentity& process) override
    {
        std::lock_guard g(mutex);
        const auto it = running.find(process.pid);
        if (it == running.end() || it->second.identity.startTime != process.startTime)
            return false;
        terminated << process.pid;
        return true;
    }
    bool launch(const QString& program, const QStringList& arguments) override
    {
        std::lock_guard g(mutex);
        launched << (QStringList{program} + arguments);
        return launchSucceeds;
    }
};

// The control groups a systemd session puts processes in.
inline QString userAppGroup(const QString& unit)
{
    return QStringLiteral("/user.slice/user-1000.slice/user@1000.service/app.slice/") + unit;
}
inline QString terminalGroup()
{
    return QStringLiteral("/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Terminal-2210.scope");
}
inline QString loginSessionGroup() { return QStringLiteral("/user.slice/user-1000.slice/session-2.scope"); }

// A temporary machine: the launch and autostart folders under one root, service managers that
// answer from the test's tables, a /proc of the processes the test says run, a scripted systemctl
// for the switches, a recording administrator shell and process control.
struct ServicesFixture {
    QTemporaryDir tmp;
    QString root = tmp.path();
    QString home = root + QStringLiteral("/home");
    QString userUnits = root + QStringLiteral("/home/.config/systemd/user");
    QString etcUser = root + QStringLiteral("/etc/systemd/user");
    QString libUser = root + QStringLiteral("/usr/lib/systemd/user");
    QString etcSystem = root + QStringLiteral("/etc/systemd/system");
    QString libSystem = root + QStringLiteral("/usr/lib/systemd/system");
    QString userPlists = root + QStringLiteral("/home/Library/LaunchAgents");
    QString systemPlists = root + QStringLiteral("/Library/LaunchDaemons");
    QString userAutostart = root + QStringLiteral("/home/.config/autostart");
    QString systemAutostart = root + QStringLiteral("/etc/xdg/autostart");
    QString bin = root + QStringLiteral("/bin");

    std::mutex mutex;
    // No systemd: neither manager can be reached, and systemctl does not start.
    bool systemdPresent = true;
    // Managers that never answer: each question reports the time-out.
    bool userManagerHangs = false, systemManagerHangs = false;
    // No service manager of the session: it cannot be reached, and every "systemctl --user" call
    // fails at once, as it does without a session bus; an enable or disable changes the user's
    // links first, as systemctl does on a machine not booted with systemd, where it writes them
    // itself.
    bool userManagerAbsent = false;
    int systemctlExit = 0; // for the switching commands
    // The manager answers, and a switch changes the links and then fails (the start or stop).
    bool switchFailsAfterLinks = false;

    FakeProcessRunner runner{[this](const QString& program, const QStringList& args) { return answer(program, args); }};
    // The managers' states: unit name -> state, per manager (set through setUserUnit and
    // setSystemUnit); whether they answer is the flags' above.
    FakeServiceManagers managers;
    // The processes the units' figures are read from: the seconds since boot and the boot's time
    // are fixed, the processes those `runs` names.
    FakeProcRoot proc;
    static constexpr double kUptime = 100000.25;
    static constexpr qint64 kBootTime = 1797480000; // Thu Dec 17 2026, 04:00 UTC
    FakeAdminShell admin;
    FakeProcessControl processes;
    QStringList logLines;
    QList<AchievementID> unlocked;
    QList<QUrl> opened;
    FakeWorkspace workspace;

    ServicesFixture()
    {
        for (const QString& d :
            {home, userUnits, etcUser, libUser, etcSystem, libSystem, userPlists, systemPlists, userAutostart, systemAutostart, bin})
            QDir().mkpath(d);
        proc.setUptime(kUptime);
        proc.setBootTime(kBootTime);
        managers.gate = [this](ServiceManagers::Scope scope, const std::stop_token&) {
            using S = ServiceManagers::Answer::Status;
            std::lock_guard g(mutex);
            const bool user = scope == ServiceManagers::Scope::User;
            if (!systemdPresent || (user && userManagerAbsent))
                return S::Unreachable;
            if (user ? userManagerHangs : systemManagerHangs)
                return S::TimedOut;
            return S::Answered;
        };
    }

    // A process as ps would list it: its %CPU, its RSS in KiB and its start in whole seconds after
    // the boot; its counts in /proc are those that give these figures.
    void runs(qint32 pid, double cpuPercent, qint64 residentKB, qint64 startedAfterBoot)
    {
        const auto hz = quint64(ProcessTable::ticksPerSecond());
        const auto permille = quint64(std::llround(cpuPercent * 10));
        FakeProcRoot::Process p;
        p.startTime = quint64(startedAfterBoot) * hz;
        const quint64 lived = quint64(kUptime * double(hz)) - p.startTime;
        p.utime = (permille * lived + 999) / 1000;
        p.vmRSS = residentKB;
        proc.add(pid, p);
    }
    // The time ps gives as a process's start, `startedAfterBoot` seconds after the boot.
    static QDateTime startedAt(qint64 startedAfterBoot) { return QDateTime::fromSecsSinceEpoch(kBootTime + startedAfterBoot); }

    ProcessResult answer(const QString& program, const QStringList& args)
    {
        std::lock_guard g(mutex);
        const auto hung = [] {
            ProcessResult r;
            r.started = true;
            r.timedOut = true;
            return r;
        };
        if (program != QLatin1String("systemctl") || !systemdPresent)
            return FakeProcessRunner::notStarted();
        const bool user = args.value(0) == QLatin1String("--user");
        const QStringList rest = user ? args.mid(1) : args;
        // The check that the manager answers before a switch ("show --property=Version").
        if (rest.value(0) == QLatin1String("show") && (user ? userManagerHangs : systemManagerHangs))
            return hung();
        const bool switching = rest.value(0) == QLatin1String("enable") || rest.value(0) == QLatin1String("disable");
        if (user && switching && (userManagerAbsent || switchFailsAfterLinks))
            switchLinks(rest.value(0) == QLatin1String("enable"), rest.last());
        if (user && userManagerAbsent) {
            ProcessResult r = FakeProcessRunner::output({}, 1);
            r.standardError = "Failed to connect to bus: No medium found\n";
            return r;
        }
        if (user && switching && switchFailsAfterLinks)
            return FakeProcessRunner::output({}, 1);
        if (rest.value(0) == QLatin1String("show"))
            return FakeProcessRunner::output("Version=252\n");
        return FakeProcessRunner::output({}, systemctlExit);
    }

    // The links systemctl's enable writes for a unit of the user's folder (one per WantedBy
    // target), or its disable takes away.
    void switchLinks(bool enable, const QString& unit)
    {
        const QString file = userUnits + QLatin1Char('/') + unit;
        if (!enable) {
            for (const QString& d : QDir(userUnits).entryList({QStringLiteral("*.wants")}, QDir::Dirs))
                QFile::remove(userUnits + QLatin1Char('/') + d + QLatin1Char('/') + unit);
            return;
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("WantedBy="))
                link(QString::fromUtf8(line.mid(9).trimmed()), unit);
    }
    // A link in "<target>.wants" of the user's folder to the unit there.
    void link(const QString& target, const QString& unit)
    {
        const QString dir = userUnits + QLatin1Char('/') + target + QStringLiteral(".wants");
        QDir().mkpath(dir);
        QFile::link(userUnits + QLatin1Char('/') + unit, dir + QLatin1Char('/') + unit);
    }

    void setUserUnit(const QString& unit, qint32 pid, const QString& fileState, const QString& active = QStringLiteral("active"))
    {
        managers.set(ServiceManagers::Scope::User, unit, pid, fileState, active);
    }
    void setSystemUnit(const QString& unit, qint32 pid, const QString& fileState, const QString& active = QStringLiteral("active"))
    {
        managers.set(ServiceManagers::Scope::System, unit, pid, fileState, active);
    }

    static void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
    // An executable file in the fixture's bin folder.
    QString program(const QString& name)
    {
        const QString p = bin + QLatin1Char('/') + name;
        write(p, "#!/bin/sh\n");
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    }

    services::ServicesEnvironment environment()
    {
        using services::LaunchFolder;
        using services::ManagerScope;
        using K = LaunchFolder::Kind;
        services::ServicesEnvironment e;
        e.folders.launchFolders = {
            LaunchFolder{K::PropertyLists, userPlists, false, ManagerScope::None, false},
            LaunchFolder{K::PropertyLists, systemPlists, true, ManagerScope::None, false},
            LaunchFolder{K::Units, userUnits, false, ManagerScope::User, false},
            LaunchFolder{K::Units, etcUser, true, ManagerScope::User, false},
            LaunchFolder{K::Units, libUser, true, ManagerScope::User, true},
            LaunchFolder{K::Units, etcSystem, true, ManagerScope::System, false},
            LaunchFolder{K::Units, libSystem, true, ManagerScope::System, true},
        };
        e.folders.userAutostart = userAutostart;
        e.folders.systemAutostart = {systemAutostart};
        e.folders.trashFiles = home + QStringLiteral("/.local/share/Trash/files");
        e.home = home;
        e.runner = &runner;
        e.managers = &managers;
        e.processTable = ProcessTable(proc.path());
        e.admin = &admin;
        e.plists = &PlistReader::shared();
        e.processes = &processes;
        e.desktops = {QStringLiteral("GNOME")};
        e.findProgram = [this](const QString& name) {
            const QString p = bin + QLatin1Char('/') + name;
            return QFileInfo(p).isExecutable() ? p : QString();
        };
        e.logLine = [this](const QString& line) {
            std::lock_guard g(mutex);
            logLines << line;
        };
        return e;
    }

    services::ServicesEngine engine() { return services::ServicesEngine(environment()); }

    services::ManagerOptions options()
    {
        services::ManagerOptions o;
        o.scanDelayMs = 0;
        o.refreshIntervalMs = 3600 * 1000; // refreshed by hand in the tests that need it
        o.unlock = [this](AchievementID id) { unlocked << id; };
        o.openUrl = [this](const QUrl& u) {
            opened << u;
            return true;
        };
        o.workspace = &workspace;
        return o;
    }

    // The switching commands (the check that the user's manager answers left out).
    QList<FakeProcessRunner::Call> systemctlCalls() const
    {
        QList<FakeProcessRunner::Call> out;
        for (const auto& c : runner.calls())
            if (c.program == QLatin1String("systemctl") && !c.arguments.contains(QStringLiteral("show")))
                out << c;
        return out;
    }
};

inline const services::BackgroundServiceModel* byLabel(const QList<services::BackgroundServiceModel>& list, const QString& label)
{
    for (const auto& s : list)
        if (s.label == label)
            return &s;
    return nullptr;
}

inline QStringList names(const QList<services::BackgroundServiceModel>& list)
{
    QStringList out;
    for (const auto& s : list)
        out << s.name;
    return out;
}

} // namespace sz::test
