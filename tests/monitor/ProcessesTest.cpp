// The top-process lists from a fixture /proc tree and `ss` output, names, assertions and ending
// a process.
#include "MonitorFixture.h"

#include "monitor/MonitorCommand.h"
#include "core/AppHealthManager.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

namespace {

// Keeps the order of the rows, so a comparison of the result checks the ranking of a list as well
// as its members.
QList<qint64> pids(const QList<ProcessMetricUsage>& rows)
{
    QList<qint64> out;
    for (const auto& r : rows)
        out.append(r.pid);
    return out;
}

// Arguments as /proc/<pid>/cmdline holds them: each ended by a NUL byte.
QByteArray argv(std::initializer_list<const char*> args)
{
    // An empty list of arguments gives an empty array, which is what the table below writes out
    // for a kernel thread.
    QByteArray out;
    for (const char* a : args)
        out.append(a).append('\0');
    return out;
}

} // namespace

// The command name may itself hold spaces and parentheses, so its end is the last closing
// parenthesis of the line; the numbered fields can only be counted from there. Splitting the whole
// line at spaces would shift every later field for this name.
TEST(ProcStat, NamesWithSpacesAndParentheses)
{
    const auto s = ProcessTable::parseStat("4711 (Web (Content) x) S 1 1 1 0 -1 0 0 0 0 0 300 45 0 0 20 0 1 0 98765 1000 250 0\n");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pid, 4711);
    EXPECT_EQ(s->comm, QStringLiteral("Web (Content) x"));
    // User and system time together: 300 + 45 ticks. The two zeros after them are the times of
    // waited-for children.
    EXPECT_EQ(s->cpuTicks, 345u);
    EXPECT_EQ(s->startTime, 98765u);
    EXPECT_EQ(s->residentPages, 250);
    // The line stops before the fields for the times, so there is no result rather than one filled
    // with zeros.
    EXPECT_FALSE(ProcessTable::parseStat("12 (short) S 1 2\n"));
    // Only the bytes that went to or came from storage are added: 4096 + 8192 = 12288. The 5 of
    // rchar, which also counts reads served from the page cache, stays out.
    EXPECT_EQ(ProcessTable::parseIo("rchar: 5\nread_bytes: 4096\nwrite_bytes: 8192\n"), 12288);
    EXPECT_FALSE(ProcessTable::parseIo("rchar: 5\n"));
}

// The first load leaves the tick counts that the second is measured against, so the same
// ProcessLists must serve both calls. Between them the fixture files are rewritten to play the
// passing of time.
TEST(ProcessLists, CpuIsTheTickDeltaSinceThePreviousLoad)
{
    MachineTree t;
    FakeProcessRunner runner;
    NoApps apps;
    const qint64 hz = ProcessTable::ticksPerSecond();
    // The length is given because the text holds NUL bytes: 13 characters of path, a NUL, 6 of the
    // flag and a NUL make 21. Without it the array would end at the first NUL.
    t.setProcess(100, QStringLiteral("busy"), 0, 10, 1, {}, QByteArray("/usr/bin/busy\0--flag\0", 21));
    t.setProcess(200, QStringLiteral("idle"), 50 * hz, 10, 1); // much over its life, nothing lately
    ProcessLists lists(ProcessTable(t.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
    // The rows of this load don't matter here; it is called for the tick counts it records.
    lists.topCPU(100, 1000);
    t.setProcess(100, QStringLiteral("busy"), hz, 10, 1, {}, QByteArray("/usr/bin/busy\0--flag\0", 21)); // one second of CPU
    t.setProcess(300, QStringLiteral("new"), hz / 2, 5000, 1); // started since: all its ticks count
    const QList<ProcessMetricUsage> rows = lists.topCPU(102, 1002);
    // Process 200 has 50 seconds of CPU behind it but no new tick since the first load, so it gets
    // no row at all instead of one with 0.
    ASSERT_EQ(pids(rows), (QList<qint64>{100, 300}));
    // One second of ticks over the two seconds from 100 to 102 is 50 % of a core. For process 300
    // only the rank is checked.
    EXPECT_DOUBLE_EQ(rows[0].value, 50);
    EXPECT_EQ(rows[0].command, QStringLiteral("busy"));
    EXPECT_EQ(rows[0].executablePath, QStringLiteral("/usr/bin/busy"));
    EXPECT_EQ(rows[0].startTime, 10u);
}

// On a first load there is no earlier count, so a process is measured over its whole life. That
// life has to end at the time read from /proc/uptime: by the caller's 1000 s the young process
// would be 0.05 s old, and its 0.95 s of ticks would show as 1900 %.
TEST(ProcessLists, AProcessAMomentOldIsNotCountedOverAFractionOfItsLife)
{
    // The clock stands at 1000.90 s after boot; the caller knows it only to the second. The
    // process started at 999.95 s and has run on one thread all along: 0.95 s of ticks.
    MachineTree t;
    FakeProcessRunner runner;
    NoApps apps;
    const qint64 hz = ProcessTable::ticksPerSecond();
    // Differs on purpose from the 1000 handed to topCPU below; the expected values come out only
    // if this one is used.
    t.setUptime(1000.90);
    t.setProcess(100, QStringLiteral("young"), hz * 95 / 100, 1000 * hz - hz * 5 / 100, 1);
    t.setProcess(200, QStringLiteral("old"), 250 * hz, 500 * hz, 1); // half a core since 500 s
    ProcessLists lists(ProcessTable(t.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
    const QList<ProcessMetricUsage> rows = lists.topCPU(100, 1000);
    ASSERT_EQ(pids(rows), (QList<qint64>{100, 200}));
    // Ticks and lifetime are both 0.95 s, hence one full core. The margin leaves room for rounding
    // to whole ticks.
    EXPECT_NEAR(rows[0].value, 100, 0.5);
    // The divisor is 1000.9 - 500 = 500.9 s. With the caller's whole second it would be 500 and
    // the result 50, which is outside the margin.
    EXPECT_NEAR(rows[1].value, 250.0 / 500.9 * 100, 0.01);
}

TEST(ProcessLists, ASingleThreadedProcessNeverShowsMoreThanOneCore)
{
    // Two loads: the caller's clock is read before each walk of /proc, the kernel's after it.
    // Every process here runs on one thread, flat out since it started, so each row is one core.
    const qint64 hz = ProcessTable::ticksPerSecond();
    struct Case {
        const char* name;
        double callerFirst, callerSecond; // what the caller's clock said at each load
        double uptimeFirst, uptimeSecond; // /proc/uptime after each walk
        quint64 startTicks;               // since boot
        bool inFirstLoad;
    } cases[] = {
        // The second walk was slow: 1.9 s of ticks between the reads, 1 s by the caller's clock.
        {"a slow walk", 100, 101, 1000, 1001.9, quint64(10 * hz), true},
        // Started half a second before the second load, after the first: its ticks are over its
        // own half second, not over the whole interval (nor over a shorter one).
        {"a process started since the previous load", 100, 102, 1000, 1002, quint64(1001.5 * hz), false},
        // The same, with loads a moment apart by the caller's clock.
        {"loads a moment apart", 100, 100.05, 1000, 1002, quint64(1001.5 * hz), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MachineTree t;
        FakeProcessRunner runner;
        NoApps apps;
        // One thread running without a pause gains a tick for each tick of the clock, so its count
        // is its age. The subtraction is unsigned: it must not be called for an uptime before the
        // start, where it would wrap to a huge number.
        const auto ranFor = [&](double uptime) { return quint64(uptime * hz) - c.startTicks; };
        t.setUptime(c.uptimeFirst);
        // A process that starts between the loads must be missing from the first walk, and its age
        // at that moment would be negative.
        if (c.inFirstLoad)
            t.setProcess(100, QStringLiteral("busy"), ranFor(c.uptimeFirst), c.startTicks, 1);
        // Gives the first walk something to record even where the busy process isn't there yet.
        // With no ticks in either load it never becomes a row.
        t.setProcess(200, QStringLiteral("idle"), 0, 10, 1);
        ProcessLists lists(ProcessTable(t.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
        lists.topCPU(c.callerFirst, c.uptimeFirst);
        t.setUptime(c.uptimeSecond);
        t.setProcess(100, QStringLiteral("busy"), ranFor(c.uptimeSecond), c.startTicks, 1);
        const QList<ProcessMetricUsage> rows = lists.topCPU(c.callerSecond, c.uptimeSecond);
        ASSERT_EQ(pids(rows), (QList<qint64>{100}));
        // Cutting uptime times ticks per second down to a whole number can lose a tick, which is
        // why the margin is wider than rounding of a double needs.
        EXPECT_NEAR(rows[0].value, 100, 1);
    }
}

// The kernel cuts a command name to 15 characters and a thread can rename itself, so it is the
// last resort. Before it come the script or module an interpreter runs, the file name of the
// executable, and the first argument where the executable can't be read.
TEST(ProcessNames, TheExecutableOrTheCommandLineNamesAProcessNotItsCommandName)
{
    struct Case {
        const char* name;
        const char* exe;
        QByteArray cmdline;
        const char* comm;
        const char* expected;
    } cases[] = {
        {"Firefox's content process", "/usr/lib/firefox-esr/firefox-esr",
            argv({"/usr/lib/firefox-esr/firefox-esr", "-contentproc", "-childID", "3"}), "Isolated Web Co", "firefox-esr"},
        {"a replaced executable", "/usr/bin/thunderbird (deleted)", argv({"thunderbird"}), "MailNews", "thunderbird"},
        {"a script", "/usr/bin/python3.11", argv({"/usr/bin/python3", "-u", "/usr/share/backup/backup-tool.py", "--daily"}), "python3",
            "backup-tool.py"},
        {"a module", "/usr/bin/python3.11", argv({"python3", "-m", "http.server"}), "python3", "http.server"},
        {"a program given inline", "/usr/bin/bash", argv({"bash", "-c", "sleep 100"}), "bash", "bash"},
        // A script read from a descriptor has no name: the descriptor's number names nothing.
        {"a script read from a descriptor", "/usr/bin/bash", argv({"bash", "/dev/fd/3"}), "bash", "bash"},
        {"a process substitution", "/usr/bin/bash", argv({"/bin/bash", "--norc", "/dev/fd/63"}), "bash", "bash"},
        {"a script passed as a kernel descriptor", "/usr/bin/python3.11", argv({"python3", "/proc/self/fd/5"}), "python3", "python3.11"},
        {"the standard input", "/usr/bin/perl", argv({"perl", "/dev/stdin"}), "perl", "perl"},
        {"an interactive shell", "/usr/bin/zsh", QByteArray("-zsh"), "zsh", "zsh"},
        {"another user's process, its command line rewritten", "", QByteArray("sshd: anna@pts/0"), "sshd", "sshd"},
        {"another user's process", "", argv({"/usr/libexec/gnome-remote-desktop-daemon", "--system"}), "gnome-remote-de",
            "gnome-remote-desktop-daemon"},
        {"a kernel thread", "", QByteArray(), "kworker/0:1", "kworker/0:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProcessTable::processName(QString::fromUtf8(c.exe), c.cmdline, QString::fromUtf8(c.comm)), QString::fromUtf8(c.expected));
    }

    // Through the files of a process: its executable's link, its command line, its stat.
    MachineTree t;
    t.setProcess(300, QStringLiteral("Isolated Web Co"), 0, 10, 1, {}, argv({"/usr/lib/firefox/firefox", "-contentproc"}));
    // The link may point at a file that doesn't exist on the machine running the test; the name
    // comes from the text of the link.
    makeLink(QStringLiteral("/usr/lib/firefox/firefox"), t.root() + QStringLiteral("/proc/300/exe"));
    t.write(QStringLiteral("proc/300/environ"), argv({"HOME=/home/a", "WAYLAND_DISPLAY=wayland-0"}));
    EXPECT_EQ(ProcessTable(t.root() + QStringLiteral("/proc")).name(300), QStringLiteral("firefox"));
    // The running application and the process lists name it the same way.
    const auto app = ProcRunningApps(t.root() + QStringLiteral("/proc")).application(300);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->name, QStringLiteral("firefox"));
    FakeProcessRunner runner;
    NoApps apps;
    ProcessLists lists(ProcessTable(t.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
    ASSERT_EQ(lists.topRAM().size(), 1);
    EXPECT_EQ(lists.topRAM()[0].command, QStringLiteral("firefox"));
}

// Only a script that is a file of the process names it: looked up below the process's own root,
// a relative one from its working folder; a path that names no file leaves the interpreter's name.
TEST(ProcessNames, AScriptNamesItsProcessOnlyWhereItIsAFile)
{
    // Each process gets links for its executable, its root and its working folder, all leading
    // into the fixture tree. A script found on the real file system instead would make the result
    // depend on the machine.
    MachineTree t;
    t.write(QStringLiteral("work/tools/sync.sh"), QByteArray("echo\n"));
    // The file is there only so that its folder exists; process 404 is given that folder as its
    // script.
    t.write(QStringLiteral("work/fifo-dir/.keep"), QByteArray());
    const struct {
        qint64 pid;
        QByteArray cmdline;
        const char* expected;
    } cases[] = {
        {401, argv({"bash", "tools/sync.sh"}), "sync.sh"},
        {402, argv({"bash", "/work/tools/sync.sh"}), "sync.sh"},
        {403, argv({"bash", "tools/gone.sh"}), "bash"},
        {404, argv({"bash", "fifo-dir"}), "bash"}, // a folder is no script
        {405, argv({"bash", "/dev/fd/3"}), "bash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const QString proc = QStringLiteral("proc/%1").arg(c.pid);
        t.setProcess(c.pid, QStringLiteral("bash"), 0, 10, 1, {}, c.cmdline);
        makeLink(QStringLiteral("/usr/bin/bash"), t.root() + QLatin1Char('/') + proc + QStringLiteral("/exe"));
        // Stands for the root of a process in a container or chroot, whose absolute paths mean
        // something else than they do outside.
        makeLink(t.root(), t.root() + QLatin1Char('/') + proc + QStringLiteral("/root"));
        // Turns the relative tools/sync.sh of process 401 into work/tools/sync.sh of the fixture.
        makeLink(t.root() + QStringLiteral("/work"), t.root() + QLatin1Char('/') + proc + QStringLiteral("/cwd"));
        EXPECT_EQ(ProcessTable(t.root() + QStringLiteral("/proc")).name(c.pid), QString::fromUtf8(c.expected));
    }
}

// Memory is a level and is shown as it stands. Disk bytes are running totals, so once a baseline
// is recorded only the growth since then is listed.
TEST(ProcessLists, RamDiskAndTheDiskBaseline)
{
    MachineTree t;
    FakeProcessRunner runner;
    NoApps apps;
    // Memory and disk bytes both rise with the number, so process 1012 leads these twelve. With
    // the foreign one there are 13 processes, more than the ten rows a list holds.
    for (int i = 1; i <= 12; ++i)
        t.setProcess(1000 + i, QStringLiteral("p%1").arg(i), 0, i, i * 10, i * 100);
    t.setProcess(2000, QStringLiteral("foreign"), 0, 1, 999); // its io cannot be read: left out of the disk list
    ProcessLists lists(ProcessTable(t.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
    const QList<ProcessMetricUsage> ram = lists.topRAM();
    ASSERT_EQ(ram.size(), 10);
    EXPECT_EQ(ram[0].pid, 2000);
    // The fixture counts resident memory in pages, while a row is in bytes.
    EXPECT_DOUBLE_EQ(ram[0].value, 999.0 * ProcessTable::pageSize());
    const QList<ProcessMetricUsage> disk = lists.topDisk();
    ASSERT_EQ(disk.size(), 10);
    EXPECT_EQ(disk[0].pid, 1012);
    EXPECT_FALSE(pids(disk).contains(2000));

    // Remembers the bytes of each process together with its start time. The three processes
    // rewritten below are the only ones to change after it, so the others have grown by 0 and get
    // no row.
    lists.recordDiskBaseline();
    t.setProcess(1005, QStringLiteral("p5"), 0, 5, 50, 400);  // went down: no row
    t.setProcess(1007, QStringLiteral("p7"), 0, 7, 70, 1500); // +800
    // Its bytes are still 300, exactly as in the baseline. Only the start time, 99 instead of 3,
    // tells it from the old process; compared by pid alone it would have grown by 0 and be
    // missing.
    t.setProcess(1003, QStringLiteral("p3"), 0, 99, 30, 300); // the pid was reused: counted from 0
    const QList<ProcessMetricUsage> since = lists.topDisk();
    ASSERT_EQ(pids(since), (QList<qint64>{1007, 1003}));
    EXPECT_DOUBLE_EQ(since[0].value, 800);
    EXPECT_DOUBLE_EQ(since[1].value, 300);
}

// Each socket takes two lines, the addresses with their owners and then the indented counters. The
// totals are gathered per pid.
TEST(ProcessLists, SsOutputPerProcess)
{
    const QString out = QStringLiteral("ESTAB 0 0 10.0.0.2:22 10.0.0.9:5000 users:((\"sshd\",pid=812,fd=4),(\"sshd\",pid=900,fd=4))\n"
                                       "\t cubic wscale:7,7 rto:204 bytes_sent:1200 bytes_acked:1201 bytes_received:800 segs_out:10\n"
                                       "ESTAB 0 0 10.0.0.2:40000 1.2.3.4:443 users:((\"fire fox\",pid=77,fd=50))\n"
                                       "\t cubic bytes_acked:300 bytes_received:700\n"
                                       "ESTAB 0 0 10.0.0.2:40001 1.2.3.4:443 users:((\"fire fox\",pid=77,fd=51))\n"
                                       "\t cubic bytes_sent:10 bytes_received:20\n"
                                       "ESTAB 0 0 10.0.0.2:40002 1.2.3.4:443\n"
                                       "\t cubic bytes_sent:99999\n");
    const auto t = parseSsOutput(out);
    // Four sockets give two processes. The first socket is shared by 812 and 900 and counts for
    // the first owner only, so its bytes aren't shown twice; the last has no owner and is left
    // out.
    ASSERT_EQ(t.size(), 2);
    // Sent plus received is 1200 + 800. bytes_acked isn't added when bytes_sent is there, as both
    // describe the same outgoing data.
    EXPECT_DOUBLE_EQ(t.value(812).bytes, 2000);
    EXPECT_EQ(t.value(77).name, QStringLiteral("fire fox"));
    // Two sockets of one process: 300 + 700 and 10 + 20. The first has no bytes_sent, so
    // bytes_acked takes its place.
    EXPECT_DOUBLE_EQ(t.value(77).bytes, 1030);
}

// The order of the steps matters, as each call to topNetwork or recordNetworkBaseline works from a
// new answer of ss.
TEST(ProcessLists, NetworkSinceItsBaselineAndSsFailing)
{
    MachineTree t;
    NoApps apps;
    QByteArray answer = "ESTAB 0 0 a b users:((\"curl\",pid=42,fd=3))\n\t bytes_sent:1000 bytes_received:0\n";
    bool fail = false;
    // Holds answer and fail by reference, so assigning to them later changes what the next run
    // returns.
    FakeProcessRunner runner([&](const QString&, const QStringList& args) {
        EXPECT_EQ(args, QStringList{QStringLiteral("-tinpH")});
        return fail ? FakeProcessRunner::output("", 1) : FakeProcessRunner::output(answer);
    });
    t.setProcess(42, QStringLiteral("curl"), 0, 7, 1);
    ProcessLists lists(ProcessTable(t.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
    // value(0) gives a default row if the list is empty, so a missing row fails the comparison
    // instead of reading past the end.
    EXPECT_DOUBLE_EQ(lists.topNetwork().value(0).value, 1000); // before any baseline: the totals
    lists.recordNetworkBaseline();
    EXPECT_TRUE(lists.topNetwork().isEmpty());
    answer = "ESTAB 0 0 a b users:((\"curl\",pid=42,fd=3))\n\t bytes_sent:1500 bytes_received:0\n";
    EXPECT_DOUBLE_EQ(lists.topNetwork().value(0).value, 500);
    fail = true;
    EXPECT_TRUE(lists.topNetwork().isEmpty());
    lists.recordNetworkBaseline(); // a failed run keeps the baseline
    fail = false;
    // 1500 - 1000 again. Had the failed run replaced the baseline with an empty one, this would be
    // the full 1500.
    EXPECT_DOUBLE_EQ(lists.topNetwork().value(0).value, 500);
}

// A pid alone doesn't identify a process over time because the kernel hands it out again. Pid and
// start time together do, and the name found first for such a pair stays.
TEST(ProcessNames, CacheIsKeyedByPidAndStartTime)
{
    NoApps apps;
    apps.names.insert(10, QStringLiteral("Text Editor"));
    ProcessNames names(apps);
    // A name known to the running applications goes before the command.
    EXPECT_EQ(names.resolve({10, 1}, QStringLiteral("gedit"), false), QStringLiteral("Text Editor"));
    EXPECT_EQ(names.resolve({11, 1}, QStringLiteral("/usr/libexec/thing"), false), QStringLiteral("thing"));
    EXPECT_EQ(names.resolve({12, 1}, QStringLiteral("   "), false), QStringLiteral("PID 12"));
    // A command that is itself only a placeholder of the form "pid 5" is no name, and its number
    // may belong to another process. The placeholder is made anew from the real pid.
    EXPECT_EQ(names.resolve({13, 1}, QStringLiteral("pid 5"), false), QStringLiteral("PID 13"));
    EXPECT_EQ(names.resolve({14, 1}, std::nullopt, false), QStringLiteral("PID 14"));
    // pid 11 now belongs to another process: its own name, not the cached one.
    EXPECT_EQ(names.resolve({11, 2}, QStringLiteral("/usr/bin/other"), false), QStringLiteral("other"));
    // The first entry for pid 11 is still there after the second was added, and it wins over the
    // new command.
    EXPECT_EQ(names.resolve({11, 1}, QStringLiteral("changed"), false), QStringLiteral("thing"));
}

// An inhibitor counts if it blocks sleep or idle. Repeated entries of one holder become one row,
// and the list ends at ten.
TEST(ProcessLists, SleepAssertions)
{
    MachineTree t;
    FakeProcessRunner runner;
    NoApps apps;
    ProcessLists lists(ProcessTable(t.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
    QList<SleepInhibitor> in;
    in.append({QStringLiteral("sleep:idle"), QStringLiteral("Firefox"), QStringLiteral("video"), QStringLiteral("block"), 1000, 300});
    in.append({QStringLiteral("sleep"), QStringLiteral("Firefox"), QStringLiteral("audio"), QStringLiteral("block"), 1000, 300});
    // A lid switch inhibitor changes what closing the lid does but doesn't stop the machine from
    // sleeping by itself, so 301 gets no row.
    in.append({QStringLiteral("handle-lid-switch"), QStringLiteral("gsd"), QString(), QStringLiteral("block"), 1000, 301});
    in.append({QStringLiteral("idle"), QStringLiteral(""), QString(), QStringLiteral("block"), 1000, 302});
    // A delay lock only holds suspend back while its holder gets ready: the network manager, the
    // power daemon and the desktop shell always hold one, and none of them keeps the machine awake.
    in.append({QStringLiteral("sleep"), QStringLiteral("NetworkManager"), QString(), QStringLiteral("delay"), 0, 303});
    in.append({QStringLiteral("sleep"), QStringLiteral("UPower"), QString(), QStringLiteral("delay"), 0, 304});
    in.append({QStringLiteral("sleep:idle"), QStringLiteral("Firefox"), QStringLiteral("fade out"), QStringLiteral("delay"), 1000, 305});
    for (int i = 0; i < 15; ++i) {
        in.append({QStringLiteral("sleep"), QStringLiteral("app%1").arg(i), QString(), QStringLiteral("block"), 1000, quint32(400 + i)});
        // The delay locks are mixed in between the blocking ones, so they would take up places
        // among the ten if they were removed only after the cut.
        in.append({QStringLiteral("sleep"), QStringLiteral("shell%1").arg(i), QString(), QStringLiteral("delay"), 1000, quint32(500 + i)});
    }
    const QList<BatteryAssertionProcess> rows = lists.assertions(in, QStringLiteral("Preventing sleep"));
    ASSERT_EQ(rows.size(), 10);
    // Two Firefox entries with different reasons but the same pid and name share this id and are
    // one row.
    EXPECT_EQ(rows[0].id, QStringLiteral("300-Firefox"));
    EXPECT_EQ(rows[1].id, QStringLiteral("302-PID 302"));
    // The rows keep the order of the input: app0 to app7 fill the eight places left. Sorted by
    // name, app10 would come right after app1.
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(rows[i].name, QStringLiteral("app%1").arg(i - 2));
    EXPECT_EQ(rows[9].assertion, QStringLiteral("Preventing sleep"));
}

TEST(Termination, ProtectedPidsAndAStartTimeThatNoLongerMatches)
{
    ScopedDefaults defaults;
    MachineTree t;
    FakeProcessRunner runner;
    NoApps apps;
    FakePowerProfiles profiles;
    NoSmart smart;
    FixtureSources sources(t.root(), runner, profiles, smart);
    // Reads the real /proc, unlike the other tests, because the child whose start time is checked
    // is a real process.
    ProcessLists lists(ProcessTable(QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
    FakeMonotonic mono;
    FakeWallClock wall;
    FakeTimer timer;
    InlineTasks tasks;
    TestLocations locations(homeDir());
    FakeLocalNotifications notifications;
    AppHealthManager health(*defaults, wall);
    MenuMonitorManager m({*defaults, wall, mono, timer, tasks, sources, lists, health, locations, notifications, {}});
    // To kill(), 0 means the caller's own process group and a number below -1 the group of that
    // number, so either would reach more than one process. Pid 1 is init, and the last one is the
    // test itself.
    for (qint64 pid : {qint64(-5), qint64(0), qint64(1), qint64(::getpid())})
        EXPECT_FALSE(m.terminateProcess(pid, 0)) << pid;

    // A child of ours, listed with its start time.
    const pid_t child = ::fork();
    // The child sleeps until a signal ends it. _exit leaves without running the exit handlers and
    // buffers copied from the parent, and keeps the child from going on with the tests.
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const auto start = lists.startTimeOf(child);
    ASSERT_TRUE(start);
    // The start time is compared before any signal is sent, so a row that is out of date can't end
    // a process that has since received the same pid.
    EXPECT_FALSE(m.terminateProcess(child, *start + 1)); // another process by now
    // Signal 0 is not delivered; the call only tells whether the pid can still be signalled.
    EXPECT_EQ(::kill(child, 0), 0);
    EXPECT_TRUE(m.terminateProcess(child, *start));
    int status = 0;
    ::waitpid(child, &status, 0);
    // The status shows how the child ended: by SIGTERM, which a program can catch to close in
    // order, and not by SIGKILL or by leaving pause().
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// A command can be refused by its exit status or not start at all. The boolean argument decides
// whether the output of a run with a non-zero status is accepted.
TEST(CommandRunner, ExitStatusAndStandardError)
{
    FakeProcessRunner runner([](const QString& p, const QStringList&) {
        if (p == QLatin1String("/missing"))
            return FakeProcessRunner::notStarted();
        ProcessResult r = FakeProcessRunner::output("partial", 1);
        r.standardError = "bad thing\n";
        return r;
    });
    const CommandResult refused = runMonitorCommand(runner, QStringLiteral("/bin/tool"), {}, false, 8);
    // With false, status 1 becomes an error, and the text of standard error is its message with
    // the line end kept.
    ASSERT_TRUE(std::holds_alternative<CommandError>(refused));
    EXPECT_EQ(std::get<CommandError>(refused).code, 1);
    EXPECT_EQ(std::get<CommandError>(refused).message, QStringLiteral("bad thing\n"));
    EXPECT_EQ(std::get<CommandError>(refused).domain, QStringLiteral("MenuMonitorManager"));
    // The same run with true: the status is passed over and the partial output is returned.
    EXPECT_EQ(*output(runMonitorCommand(runner, QStringLiteral("/bin/tool"), {}, true, 8)), QByteArray("partial"));
    // Accepting any status doesn't help a program that never started, as it has neither a status
    // nor output.
    EXPECT_TRUE(std::get<CommandError>(runMonitorCommand(runner, QStringLiteral("/missing"), {}, true, 8)).launchFailed);
    // Neither byte can occur in UTF-8. The text is then empty rather than filled with replacement
    // characters.
    EXPECT_EQ(decodeOutput("\xff\xfe"), QString());
}

TEST(ProcessLists, EachLoadOfTheProcessorMemoryAndNetworkListsPrintsItsSummary)
{
    MachineTree t;
    NoApps apps;
    // Three sockets in six lines: one of a process in the tree, one without an owner and one of
    // pid 4343, which has no entry in the tree. Just the first becomes a row, and the summary
    // counts the other two.
    FakeProcessRunner runner([&](const QString&, const QStringList&) {
        return FakeProcessRunner::output("ESTAB 0 0 a b users:((\"curl\",pid=42,fd=3))\n\t bytes_sent:1000 bytes_received:0\n"
                                         "ESTAB 0 0 a b\n\t bytes_sent:5\n"
                                         "ESTAB 0 0 a b users:((\"gone\",pid=4343,fd=3))\n\t bytes_sent:9\n");
    });
    t.setProcess(42, QStringLiteral("curl"), 0, 7, 1);
    t.setProcess(43, QStringLiteral("kworker"), 0, 7, 0); // no memory of its own, no ticks
    ProcessLists lists(ProcessTable(t.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss"));
    // Standard output is captured around this one call, so what the fixture or other loads print
    // isn't mixed in. The trimming takes off the line end before the pattern is matched up to its
    // end.
    const auto printed = [](const auto& load) {
        testing::internal::CaptureStdout();
        load();
        return QString::fromStdString(testing::internal::GetCapturedStdout()).trimmed();
    };
    // Both processes are counted, but the one with no resident memory goes under zero and gets no
    // row. Only the last printed line is compared.
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^\\[Monitor\\]\\[RAM\\] processes=2, valid=1, returned=1, malformed=0, zero=1, elapsed=\\d+\\.\\d\\ds$"))
                    .match(printed([&] { lists.topRAM(); }).split(QLatin1Char('\n')).last())
                    .hasMatch());
    // How many rows a first load gives isn't fixed here, so those counts may be any digit. The
    // pattern covers all of the captured text, so the summary has to be the only line.
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^\\[Monitor\\]\\[CPU\\] processes=2, valid=\\d, returned=\\d, malformed=0, zero=\\d, elapsed=\\d+\\.\\d\\ds$"))
                    .match(printed([&] { lists.topCPU(0, 100); }))
                    .hasMatch());
    const QString network = printed([&] { lists.topNetwork(); });
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral(
            "^\\[Monitor\\]\\[Network\\] output=\\d+ bytes, lines=6, groups=1, returned=1, malformed=1, ignored=1, elapsed=\\d+\\.\\d\\ds$"))
                    .match(network)
                    .hasMatch())
        << qPrintable(network);
}
