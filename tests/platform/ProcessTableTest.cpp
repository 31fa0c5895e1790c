#include "platform/ProcessTable.h"
#include "support/FakeProcRoot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SZ_PROCESS_TABLE_PROBE"), QStringLiteral("seen here"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("sleep"), {QStringLiteral("1000")});
    }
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
    const ProcessIdentity identity{qint32(child.pid()), seen->startTime};

    // The number taken over by a process that started later: the one seen has another start.
    EXPECT_EQ(table.requestEnd(ProcessIdentity{identity.pid, identity.startTime - 1}), ProcessTable::EndResult::NoSuchProcess);
    // A table whose files say the number now names a later process refuses as well, though the
    // number runs.
    test::FakeProcRoot later;
    test::FakeProcRoot::Process successor;
    successor.startTime = seen->startTime + 100;
    later.add(child.pid(), successor);
    EXPECT_EQ(ProcessTable(later.path()).requestEnd(identity), ProcessTable::EndResult::NoSuchProcess);
    EXPECT_EQ(child.process.state(), QProcess::Running);

    EXPECT_EQ(table.requestEnd(identity), ProcessTable::EndResult::Requested);
    ASSERT_TRUE(child.process.waitForFinished(60000));
    EXPECT_EQ(child.process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(child.process.exitCode(), SIGTERM) << "asked to end, never killed";
    EXPECT_EQ(table.requestEnd(identity), ProcessTable::EndResult::NoSuchProcess) << "ended and reaped";

    // Neither the first process nor this one itself.
    EXPECT_EQ(table.requestEnd(ProcessIdentity{1, table.stat(1) ? table.stat(1)->startTime : 0}), ProcessTable::EndResult::Denied);
    const qint32 self = qint32(QCoreApplication::applicationPid());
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
    EXPECT_TRUE(ProcessTable::isGraphicalApplication(*stat, ProcessTable::currentUser(), x11));
    EXPECT_FALSE(ProcessTable::isGraphicalApplication(*stat, ProcessTable::currentUser() + 1, x11));
}

TEST(ProcessTable, ReadsTheFieldsOfAStatLineWhateverTheCommandNameHolds)
{
    test::FakeProcRoot::Process p;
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
    EXPECT_FALSE(ProcessTable::parseStat("12 (x) S notanumber 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 5\n"));
}

} // namespace
} // namespace sz
