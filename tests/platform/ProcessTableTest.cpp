/*
 * Checks reading, judging and ending processes, partly against live children of the test and
 * partly against made-up process files. The live tests start a child, wait until it runs, then
 * compare what a ProcessTable reports with what QProcess or ps says of the same child. The others
 * feed a FakeProcRoot or bare text to the same code, so that odd names, missing displays and exact
 * tick counts can be set at will. A process is known throughout by its number together with its
 * start time, since a number alone can be reused.
 */
#include "platform/ProcessTable.h"
#include "support/FakeProcRoot.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <csignal>

namespace sz {
namespace {

// A child of this test that waits until it is ended, with a variable of its own in its
// environment.
struct Sleeper {
    QProcess process;
    Sleeper()
    {
        // setProcessEnvironment replaces the child's environment as a whole, so the probe is added
        // to a full copy of this process's own. The parent itself never gets the variable.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SZ_PROCESS_TABLE_PROBE"), QStringLiteral("seen here"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("sleep"), {QStringLiteral("1000")});
    }
    // Also runs when an ASSERT leaves the test early, so no sleeping child is left behind. A child
    // that the test has already ended and reaped is passed over.
    ~Sleeper()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(60000);
        }
    }
    qint64 pid() const { return process.processId(); }
};

TEST(ProcessTable, ReadsThisProcessAndAChildItStarted)
{
    Sleeper child;
    // Until the start is confirmed processId() may be 0, and the child may not yet run the sleep
    // program whose name is checked below.
    ASSERT_TRUE(child.process.waitForStarted());
    const ProcessTable table;
    const qint64 self = QCoreApplication::applicationPid();

    EXPECT_TRUE(table.pids().contains(self));
    EXPECT_TRUE(table.pids().contains(child.pid()));

    const auto mine = table.stat(self);
    const auto theirs = table.stat(child.pid());
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->pid, self);
    EXPECT_EQ(mine->state, 'R') << "this process reads its own stat while it runs";
    EXPECT_EQ(theirs->pid, child.pid());
    EXPECT_EQ(theirs->ppid, self);
    EXPECT_EQ(theirs->comm, QStringLiteral("sleep"));
    // Start times count in clock ticks, so parent and child may share one; hence "at least", not
    // "greater".
    EXPECT_GE(theirs->startTime, mine->startTime) << "the child started after its parent";
    EXPECT_EQ(table.owner(self), ProcessTable::currentUser());
    EXPECT_EQ(table.owner(child.pid()), ProcessTable::currentUser());

    // A child inherits its parent's control group.
    const auto group = table.controlGroup(self);
    ASSERT_TRUE(group);
    EXPECT_EQ(table.controlGroup(child.pid()), group);

    const auto env = table.environment(child.pid());
    ASSERT_TRUE(env);
    EXPECT_TRUE(env->contains("SZ_PROCESS_TABLE_PROBE=seen here"));
    EXPECT_FALSE(table.environment(self)->contains("SZ_PROCESS_TABLE_PROBE=seen here"));

    EXPECT_EQ(QFileInfo(table.executablePath(child.pid())).fileName(), QStringLiteral("sleep"));
    EXPECT_EQ(QFileInfo(table.executable(child.pid())).fileName(), QStringLiteral("sleep"));
    EXPECT_EQ(table.name(child.pid()), QStringLiteral("sleep"));
}

TEST(ProcessTable, EndsAProcessOnlyWhileItsNumberNamesTheOneThatWasSeen)
{
    Sleeper child;
    ASSERT_TRUE(child.process.waitForStarted());
    const ProcessTable table;
    const auto seen = table.stat(child.pid());
    ASSERT_TRUE(seen);
    // The start time read from the live child completes the identity. Each refusal below changes
    // one side of this pair while the child keeps running.
    const ProcessIdentity identity{qint32(child.pid()), seen->startTime};

    // The number taken over by a process that started later: the one seen has another start.
    EXPECT_EQ(table.requestEnd(ProcessIdentity{identity.pid, identity.startTime - 1}), ProcessTable::EndResult::NoSuchProcess);
    // A table whose files say the number now names a later process refuses as well, though the
    // number runs.
    test::FakeProcRoot later;
    test::FakeProcRoot::Process successor;
    successor.startTime = seen->startTime + 100;
    later.add(child.pid(), successor);
    // The made-up files give the same number a start 100 ticks later than the identity holds, so
    // the request must be refused although the real child still has that number.
    EXPECT_EQ(ProcessTable(later.path()).requestEnd(identity), ProcessTable::EndResult::NoSuchProcess);
    EXPECT_EQ(child.process.state(), QProcess::Running);

    EXPECT_EQ(table.requestEnd(identity), ProcessTable::EndResult::Requested);
    // Waiting also reaps the child. Unreaped, it would stay a zombie with its number still listed,
    // and the NoSuchProcess expected afterwards would not be certain.
    ASSERT_TRUE(child.process.waitForFinished(60000));
    EXPECT_EQ(child.process.exitStatus(), QProcess::CrashExit);
    // For a child ended by a signal, QProcess gives the signal's number as the exit code, which
    // tells SIGTERM from SIGKILL.
    EXPECT_EQ(child.process.exitCode(), SIGTERM) << "asked to end, never killed";
    EXPECT_EQ(table.requestEnd(identity), ProcessTable::EndResult::NoSuchProcess) << "ended and reaped";

    // Neither the first process nor this one itself.
    EXPECT_EQ(table.requestEnd(ProcessIdentity{1, table.stat(1) ? table.stat(1)->startTime : 0}), ProcessTable::EndResult::Denied);
    const qint32 self = qint32(QCoreApplication::applicationPid());
    // The true start time is passed, so the refusal comes from whose process it is and not from a
    // mismatch, which would give NoSuchProcess.
    EXPECT_EQ(table.requestEnd(ProcessIdentity{self, table.stat(self)->startTime}), ProcessTable::EndResult::Denied);
}

TEST(ProcessTable, AGraphicalApplicationIsTheUsersWithADisplayAndNoTerminal)
{
    using P = test::FakeProcRoot::Process;
    const QList<QByteArray> x11 = {"HOME=/home/user", "DISPLAY=:0"};
    const struct Case {
        const char* name;
        qint64 terminal;
        QList<QByteArray> environment;
        bool graphical;
    } cases[] = {
        {"started by the desktop on X11", 0, x11, true},
        {"started by the desktop on Wayland", 0, {"WAYLAND_DISPLAY=wayland-0"}, true},
        {"run from a terminal", 34816, x11, false},
        {"a daemon with no display", 0, {"HOME=/home/user"}, false},
        {"a display named only inside another variable", 0, {"XDISPLAY=:0", "OLD_WAYLAND_DISPLAY=w"}, false},
    };
    test::FakeProcRoot root;
    // Cases get the numbers 100 to 104 in order. The checking loop starts again from 100 and must
    // walk the array the same way, or results would be held against the wrong case.
    qint64 pid = 100;
    for (const Case& c : cases) {
        P p;
        p.terminal = c.terminal;
        p.environment = c.environment;
        root.add(pid++, p);
    }
    const ProcessTable table(root.path());
    pid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.isGraphicalApplication(pid++), c.graphical);
    }
    EXPECT_FALSE(table.isGraphicalApplication(999)) << "no such process";

    // Another user's process, its files readable as they are, is none of this user's.
    const auto stat = ProcessTable::parseStat(test::FakeProcRoot::statLine(7, P{}));
    ASSERT_TRUE(stat);
    // This first check shows that the line and environment pass for the current user, so the
    // refusal that follows can come from the owner alone.
    EXPECT_TRUE(ProcessTable::isGraphicalApplication(*stat, ProcessTable::currentUser(), x11));
    EXPECT_FALSE(ProcessTable::isGraphicalApplication(*stat, ProcessTable::currentUser() + 1, x11));
}

TEST(ProcessTable, ReadsTheFieldsOfAStatLineWhateverTheCommandNameHolds)
{
    test::FakeProcRoot::Process p;
    // The name holds what looks like the end of a name and the fields after it. A parser that
    // stopped at the first ")" would read state S and parent 9 instead of Z and 88; the last ")"
    // is the one that counts.
    p.comm = QStringLiteral(") S 9 (x");
    p.state = 'Z';
    p.ppid = 88;
    p.terminal = 1025;
    p.startTime = 777;
    const auto s = ProcessTable::parseStat(test::FakeProcRoot::statLine(4711, p));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->comm, QStringLiteral(") S 9 (x"));
    EXPECT_EQ(s->state, 'Z');
    EXPECT_EQ(s->ppid, 88);
    EXPECT_EQ(s->terminal, 1025);
    EXPECT_EQ(s->startTime, 777u);
    // One field that is not a number makes the whole line unreadable, rather than leaving that
    // field at zero.
    EXPECT_FALSE(ProcessTable::parseStat("12 (x) S notanumber 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 5\n"));
}

// %CPU as ps computes it: the processor time over the ticks lived (the uptime as whole ticks less
// the start), tenths cut down, whole percents from 100 on.
TEST(ProcessTable, TheLifetimeShareOfAProcessorIsPsPercentCpu)
{
    struct Case {
        const char* what;
        quint64 ticks, startTicks;
        double uptime;
        qint64 hz;
        double percent;
    };
    // First case: the uptime is 1000.5 * 100 = 100050 ticks, less the start at 10050 leaves 90000
    // lived; 1126 * 1000 / 90000 = 12.5 tenths, cut to 12, so 1.2. Third case: 100099.9 is cut to
    // 100099, less 99960 leaves 139; 84000 / 139 = 604.3 tenths, so 60.4. The last two have lived
    // zero ticks or fewer, where a division would fail or give nonsense, and must yield 0.
    const Case cases[] = {
        {"11.26 s over 900 s: 1.2, not 1.25", 1126, 10050, 1000.5, 100, 1.2},
        {"0.84 s over 0.9 s: 93.3, not 84 as over whole seconds", 84, 99960, 1000.5, 100, 93.3},
        {"the uptime's hundredths below a tick are cut", 84, 99960, 1000.999, 100, 60.4},
        {"at 250 ticks a second", 2815, 227625, 1000.5, 250, 12.5},
        {"99.95 % is 99.9", 19990, 80050, 1000.5, 100, 99.9},
        {"above 99.9 %, whole percents: 123.4 is 123", 1234, 99050, 1000.5, 100, 123.0},
        {"a second's work over a whole day: 0.0", 100, 0, 86400.0, 100, 0.0},
        {"at the tick it started: 0", 50, 100050, 1000.5, 100, 0.0},
        {"a start after the uptime was read: 0", 50, 100060, 1000.5, 100, 0.0},
    };
    for (const Case& c : cases) {
        ProcStat s;
        s.cpuTicks = c.ticks;
        s.startTime = c.startTicks;
        // Compared exactly, so an uncut share such as 1.2511 fails.
        EXPECT_EQ(ProcessTable::lifetimeCpuPercent(s, c.uptime, c.hz), c.percent) << c.what;
    }
    ProcStat s;
    s.startTime = 10099;
    // 10099 ticks at 100 a second are 100.99 s, cut to 100 and not rounded to 101.
    EXPECT_EQ(ProcessTable::startSeconds(s, 1797480000, 100), 1797480100) << "lstart: the boot and the start's whole seconds";
    // RSS: the status's VmRSS; a kernel thread's status has none.
    EXPECT_EQ(ProcessTable::parseResidentKB("Name:\tsh\nVmHWM:\t    2200 kB\nVmRSS:\t    2172 kB\nRssAnon:\t 100 kB\n"), 2172);
    // A missing VmRSS line counts as 0 kB, while one that is there but holds no number, as in the
    // next check, gives no value at all.
    EXPECT_EQ(ProcessTable::parseResidentKB("Name:\tkworker/0:1\nState:\tI (idle)\nThreads:\t1\n"), 0);
    EXPECT_EQ(ProcessTable::parseResidentKB("VmRSS:\t  many kB\n"), std::nullopt);
}

// The same figures as ps gives of this machine's processes: a child that worked a moment and was
// then stopped (its processor time and memory stay as they are). ps reads the uptime between the
// two reads here, so its share lies between the shares at those two, and is each of them when
// both fall in the same tick.
TEST(ProcessTable, TheFiguresOfAStoppedProcessAreThoseThatPsShows)
{
    const QString ps = QStandardPaths::findExecutable(QStringLiteral("ps"));
    if (ps.isEmpty())
        GTEST_SKIP() << "no ps on this machine";
    QProcess child;
    // The shell counts to use up processor time, then stops itself, $$ being its own process
    // number.
    child.start(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("i=0; while [ $i -lt 300000 ]; do i=$((i+1)); done; kill -STOP $$")});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 pid = child.processId();
    const ProcessTable table;
    ASSERT_TRUE(test::waitUntil([&] { return table.stat(pid) && table.stat(pid)->state == 'T'; }, 60000));
    // Read after the stop was seen, so the ticks are final and this one reading serves every
    // attempt below.
    const auto stat = table.stat(pid);
    const auto boot = table.bootTime();
    ASSERT_TRUE(stat && boot);
    EXPECT_GT(stat->cpuTicks, 0u) << "the child did no work to measure";
    const qint64 hz = ProcessTable::ticksPerSecond();
    bool sameTick = false;
    // The bounds are checked on each attempt; the exact comparison needs both uptime reads in one
    // tick, so the loop repeats, at most 20 times, until that happens.
    for (int attempt = 0; attempt < 20 && !sameTick; ++attempt) {
        const auto before = table.uptime();
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // The C locale fixes the decimal point and the English day and month names parsed below;
        // TZ makes ps print the start in UTC.
        e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        e.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        p.setProcessEnvironment(e);
        p.start(ps, {QStringLiteral("-o"), QStringLiteral("%cpu=,rss=,lstart="), QStringLiteral("-p"), QString::number(pid)});
        ASSERT_TRUE(p.waitForFinished(30000));
        const auto after = table.uptime();
        const QStringList said = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        // Seven words: the share, the memory, and five of lstart (weekday, month, day, time,
        // year). simplified() folds the padding, which would otherwise yield empty words.
        ASSERT_TRUE(before && after && said.size() == 7) << said.join(QLatin1Char(' ')).toStdString();
        const double percent = said[0].toDouble();
        // With the processor time frozen, the share can only fall as the uptime grows, so the
        // later read gives the lower bound and the earlier one the upper.
        EXPECT_GE(percent, ProcessTable::lifetimeCpuPercent(*stat, *after));
        EXPECT_LE(percent, ProcessTable::lifetimeCpuPercent(*stat, *before));
        sameTick = qint64(*before * double(hz)) == qint64(*after * double(hz));
        if (sameTick) {
            EXPECT_EQ(ProcessTable::lifetimeCpuPercent(*stat, *before), percent);
        }
        EXPECT_EQ(table.residentKB(pid), said[1].toLongLong());
        const QDateTime lstart = QLocale::c().toDateTime(said.mid(2).join(QLatin1Char(' ')), QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
        // The parsed text carries no zone and would be taken as local time, so its date and time
        // are put together again as UTC.
        EXPECT_EQ(ProcessTable::startSeconds(*stat, *boot), QDateTime(lstart.date(), lstart.time(), QTimeZone::utc()).toSecsSinceEpoch());
    }
    // SIGKILL ends even a stopped process, whereas SIGTERM would stay pending until it was
    // continued.
    child.kill();
    child.waitForFinished(30000);
}

} // namespace
} // namespace sz
