/*
 * Lets the system monitor run in a test without real time, threads or hardware. MachineTree writes
 * small /proc and /sys files, FixtureSources and the process table read them, and plain members
 * supply the readings that no file gives. MonitorRig ties these to a MenuMonitorManager, with both
 * clocks under the test's control. A test changes the tree or the members, starts monitoring so
 * that FakeTimer receives its callback, and then calls tick() to move time and fire it. Tasks run
 * inline, so their results are there when tick() returns.
 */
#pragma once

#include "core/AppHealthManager.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "monitor/MenuMonitorManager.h"
#include "monitor/MonitorServices.h"
#include "monitor/MonitorSources.h"
#include "monitor/ProcessLists.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/DriveHealth.h"
#include "platform/Locations.h"
#include "platform/PowerSources.h"
#include "platform/RunningApps.h"
#include "support/FakeLocalNotifications.h"
#include "support/FakeProcessRunner.h"
#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"

#include <QMap>
#include <QTemporaryDir>

#include <functional>

namespace sz::test {

// Time for measuring intervals, kept apart from the wall clock so that a test can move one without
// the other.
class FakeMonotonic final : public monitor::MonotonicClock {
public:
    double now = 1000;
    double seconds() const override { return now; }
};

class FakeWallClock final : public Clock {
public:
    QDateTime at = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    QDateTime now() const override { return at; }
};

class FakeTimer final : public monitor::MonitorTimer {
public:
    // Only keeps what it is given and never fires by itself. Starting again replaces the callback
    // and raises starts, so a test can tell a restart from a timer left running.
    void start(double interval, double tolerance, std::function<void()> fire) override
    {
        active = true;
        this->interval = interval;
        this->tolerance = tolerance;
        this->fire = std::move(fire);
        ++starts;
    }
    // The callback is kept, and MonitorRig::tick() does not look at active, so a test that stops
    // the timer should check isActive() itself.
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    bool active = false;
    double interval = 0, tolerance = 0;
    int starts = 0;
    std::function<void()> fire;
};

// Runs background work at once, on the calling thread, and its result directly.
class InlineTasks final : public monitor::TaskRunner {
public:
    void run(std::function<void()> work) override { work(); }
    // The context object is ignored: there is no change of thread and no event loop, and the
    // result is delivered before the call returns.
    void toMain(QObject*, std::function<void()> fn) override { fn(); }
};

class FakePowerProfiles final : public PowerProfiles {
public:
    bool saver = false;
    bool isPowerSaver() override { return saver; }
};

class NoSmart final : public SmartStatus {
public:
    std::optional<QString> status(const QString&) override { return std::nullopt; }
};

// Knows no application until a test puts a pid and its name into names, and refuses each request
// to end one.
class NoApps final : public RunningApps {
public:
    QHash<qint32, QString> names;
    std::optional<App> application(qint32 pid) const override
    {
        if (!names.contains(pid))
            return std::nullopt;
        return App{pid, names.value(pid), {}, {}};
    }
    TerminationResult requestTermination(const App&) override { return TerminationResult::Denied; }
};

// The machine's sources over a fixture tree, with the few things no tree can hold given here.
class FixtureSources final : public monitor::LinuxMonitorSources {
public:
    // The root is handed on for two of the base class's paths, so whatever is not overridden below
    // reads the fixture tree.
    FixtureSources(const QString& root, ProcessRunner& runner, PowerProfiles& profiles, SmartStatus& smart)
        : LinuxMonitorSources({root, root, {}}, runner, profiles, smart)
    {
    }
    // This and the overrides below return members as they stand, so a test sets a new value before
    // a tick to simulate a change.
    monitor::PowerState power() override { return powerState; }
    std::optional<DiskSpace> disk() override { return diskSpace; }
    QList<InterfaceAddress> addresses() override { return addressList; }
    monitor::MonitorWiFiSnapshot wifi() override
    {
        // Counted so that a test can see how often the Wi-Fi is really asked, not just what was
        // last returned.
        ++wifiReads;
        return wifiSnapshot;
    }
    std::optional<monitor::DriveStatus> drive() override { return driveStatus; }
    int wifiReads = 0;

    monitor::PowerState powerState;
    std::optional<DiskSpace> diskSpace = DiskSpace{1000, 250};
    QList<InterfaceAddress> addressList{
        {QStringLiteral("lo"), QStringLiteral("127.0.0.1")}, {QStringLiteral("eth0"), QStringLiteral("192.168.1.20")}};
    monitor::MonitorWiFiSnapshot wifiSnapshot;
    std::optional<monitor::DriveStatus> driveStatus;
};

// A small /proc and /sys tree written by the test.
class MachineTree {
public:
    // Gives a new tree a plausible CPU and memory state, so the first reading finds its files:
    // 1000 ticks with 800 of them idle, and half of the memory available.
    MachineTree()
    {
        setCpu(100, 0, 100, 800, 0);
        setMemory(16384000, 8192000, 8192000, 0);
    }
    QString root() const { return m_dir.path(); }
    void write(const QString& relative, const QByteArray& content) { writeFile(m_dir.path() + QLatin1Char('/') + relative, content); }
    // The kernel's counters only grow, so pass totals and not amounts for one period. From (100,
    // 0, 100, 800, 0) to (200, 0, 100, 900, 0) there are 200 new ticks, 100 of them idle, which is
    // a load of 50 %.
    void setCpu(quint64 user, quint64 nice, quint64 system, quint64 idle, quint64 iowait)
    {
        write(QStringLiteral("proc/stat"),
            QStringLiteral("cpu  %1 %2 %3 %4 %5 0 0 0 0 0\ncpu0 1 2 3 4 5 0 0 0 0 0\n")
                .arg(user)
                .arg(nice)
                .arg(system)
                .arg(idle)
                .arg(iowait)
                .toUtf8());
    }
    // In KiB; the compressed pool in pages.
    void setMemory(quint64 totalKiB, quint64 activeKiB, quint64 availableKiB, quint64 zspages)
    {
        // The values are filled in by marker number, lowest first, so the available memory comes
        // before the active one here although the parameters are the other way round.
        write(QStringLiteral("proc/meminfo"),
            QStringLiteral("MemTotal:       %1 kB\nMemFree:        1000 kB\nMemAvailable:   %2 kB\n"
                           "Active:         %3 kB\nInactive:       0 kB\n")
                .arg(totalKiB)
                .arg(availableKiB)
                .arg(activeKiB)
                .toUtf8());
        write(QStringLiteral("proc/vmstat"), QStringLiteral("nr_free_pages 10\nnr_zspages %1\n").arg(zspages).toUtf8());
    }
    void setInterface(const QString& name, quint64 rx, quint64 tx, bool device = true)
    {
        // In sysfs a hardware interface has a device entry and a virtual one does not. The other
        // branch still writes a file, so that the interface's folder exists.
        if (device)
            write(QStringLiteral("sys/class/net/%1/device/uevent").arg(name), "");
        else
            write(QStringLiteral("sys/class/net/%1/type").arg(name), "1\n");
        // All interfaces share one file, so they are remembered and the file is written anew each
        // time. Otherwise a second interface would erase the first.
        m_interfaces.insert(name, {rx, tx});
        QByteArray dev
            = "Inter-|   Receive                                                |  Transmit\n"
              " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n";
        // Received bytes are the first column after the name and sent bytes the ninth. Both are
        // totals since start, from which a rate needs two readings.
        for (auto it = m_interfaces.cbegin(); it != m_interfaces.cend(); ++it)
            dev += QStringLiteral("%1: %2 10 0 0 0 0 0 0 %3 10 0 0 0 0 0 0\n").arg(it.key(), 6).arg(it->first).arg(it->second).toUtf8();
        write(QStringLiteral("proc/net/dev"), dev);
    }
    void setProcess(qint64 pid, const QString& comm, quint64 ticks, quint64 start, qint64 rssPages, std::optional<qint64> ioBytes = {},
        const QByteArray& cmdline = {})
    {
        // Fields 3..: state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime ...
        const QString stat = QStringLiteral("%1 (%2) S 1 1 1 0 -1 0 0 0 0 0 %3 0 0 0 20 0 1 0 %4 1000 %5 0 0\n")
                                 .arg(pid)
                                 .arg(comm)
                                 .arg(ticks)
                                 .arg(start)
                                 .arg(rssPages);
        write(QStringLiteral("proc/%1/stat").arg(pid), stat.toUtf8());
        write(QStringLiteral("proc/%1/cmdline").arg(pid), cmdline);
        // Without ioBytes there is no io file to read, which is not the same as a process that has
        // read 0 bytes.
        if (ioBytes)
            write(QStringLiteral("proc/%1/io").arg(pid),
                QStringLiteral("rchar: 1\nwchar: 1\nread_bytes: %1\nwrite_bytes: 0\n").arg(*ioBytes).toUtf8());
    }
    // Fixed notation with two decimals, as the kernel writes it: 8100.5 becomes 8100.50, and a
    // long uptime does not turn into an exponent.
    void setUptime(double seconds) { write(QStringLiteral("proc/uptime"), QByteArray::number(seconds, 'f', 2) + " 100.00\n"); }

private:
    // Deletes the whole tree when the object goes, so readers of its paths must not outlive it.
    QTemporaryDir m_dir;
    QMap<QString, std::pair<quint64, quint64>> m_interfaces;
};

// Puts each folder below one home and reports every environment variable as unset, so the settings
// of the machine running the test cannot redirect a path.
class TestLocations final : public Locations {
public:
    explicit TestLocations(QString home) : m_home(std::move(home)) {}
    QString home() const override { return m_home; }
    QString cacheHome() const override { return m_home + QStringLiteral("/.cache"); }
    QString configHome() const override { return m_home + QStringLiteral("/.config"); }
    QString dataHome() const override { return m_home + QStringLiteral("/.local/share"); }
    QString stateHome() const override { return m_home + QStringLiteral("/.local/state"); }
    QString tempDir() const override { return m_home + QStringLiteral("/tmp"); }
    QString systemCacheDir() const override { return m_home + QStringLiteral("/sys-cache"); }
    QString systemLogDir() const override { return m_home + QStringLiteral("/sys-log"); }
    QString downloadsDir() const override { return m_home + QStringLiteral("/Downloads"); }
    QString desktopDir() const override { return m_home + QStringLiteral("/Desktop"); }
    std::optional<QString> environment(const QString&) const override { return std::nullopt; }

private:
    QString m_home;
};

// The system monitor over a fixture machine, every service a fake, its tasks run inline.
struct MonitorRig {
    ScopedDefaults defaults;
    MachineTree tree;
    FakeProcessRunner runner;
    FakePowerProfiles profiles;
    NoSmart smart;
    // Members are built in the order they are declared, and this one uses the tree and the three
    // fakes above it, so it has to stay below them.
    FixtureSources sources{tree.root(), runner, profiles, smart};
    NoApps apps;
    monitor::ProcessLists processes{ProcessTable(tree.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss")};
    FakeMonotonic mono;
    FakeWallClock wall;
    FakeTimer timer;
    InlineTasks tasks;
    TestLocations locations{homeDir()};
    FakeLocalNotifications notifications;
    AppHealthManager health{*defaults, wall};
    int unlocks = 0;
    // Takes nearly everything above by reference and therefore comes after it. It is also
    // destroyed before those members, so it never holds a service that is already gone.
    monitor::MenuMonitorManager manager{
        {*defaults, wall, mono, timer, tasks, sources, processes, health, locations, notifications, [this] { ++unlocks; }}};
    int cycles = 0;
    MonitorRig()
    {
        // The name matches the second entry of FixtureSources::addressList, so the traffic and the
        // address belong to the same interface.
        tree.setInterface(QStringLiteral("eth0"), 1000, 1000);
        QObject::connect(&manager, &monitor::MenuMonitorManager::cycleFinished, [this] { ++cycles; });
    }
    // One timer period on both clocks.
    void tick(double seconds)
    {
        // Both clocks move before the callback runs, so the cycle already sees the new time.
        // Firing first would make it measure an interval of zero.
        mono.now += seconds;
        wall.at = wall.at.addMSecs(static_cast<qint64>(seconds * 1000));
        // There is no callback until monitoring has been started, and calling an empty function
        // would throw. A failure here leaves tick() only, and the test itself goes on.
        ASSERT_TRUE(timer.fire);
        timer.fire();
    }
};

} // namespace sz::test
