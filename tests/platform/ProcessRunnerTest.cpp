#include "platform/ProcessRunner.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

using namespace sz;

TEST(ProcessRunner, CollectsOutputErrorAndExitStatus)
{
    SystemProcessRunner runner;
    const ProcessResult r = runner.run(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'out\\n'; printf 'err' >&2; exit 3")});
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.exitedNormally);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.standardOutput, QByteArray("out\n"));
    EXPECT_EQ(r.standardError, QByteArray("err"));
}

TEST(ProcessRunner, ArgumentsAreNeverInterpretedByAShell)
{
    SystemProcessRunner runner;
    const QString hostile = QStringLiteral("$(touch /tmp/sz-should-not-exist); `id`; *");
    const ProcessResult r = runner.run(QStringLiteral("printf"), {QStringLiteral("%s"), hostile});
    EXPECT_EQ(QString::fromUtf8(r.standardOutput), hostile);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/sz-should-not-exist")));
}

TEST(ProcessRunner, AMissingExecutableDoesNotStart)
{
    SystemProcessRunner runner;
    const ProcessResult r = runner.run(QStringLiteral("/nonexistent/tool"), {});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.errorText.isEmpty());
}

TEST(ProcessRunner, TheStartIsToldWhileTheToolRunsAndOnlyForAToolThatStarted)
{
    // The tool waits for a file that only the start notice creates: it ends on its own only when
    // the notice came while it was running.
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    SystemProcessRunner runner;
    int notices = 0;
    ProcessRunner::Options o;
    o.timeout = std::chrono::seconds(60);
    o.onStarted = [&] {
        ++notices;
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const ProcessResult r = runner.run(QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$1\" ]; do sleep 0.05; done"), QStringLiteral("sh"), marker}, o);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.exitedNormally);
    EXPECT_EQ(notices, 1);

    notices = 0;
    EXPECT_FALSE(runner.run(QStringLiteral("/nonexistent/tool"), {}, o).started);
    o.workingDirectory = dir.filePath(QStringLiteral("missing"));
    EXPECT_FALSE(runner.run(QStringLiteral("true"), {}, o).started);
    EXPECT_EQ(notices, 0);
}

// The deadlines below leave a tool time to start even on a loaded machine (or under the
// sanitizers); what must outlive them sleeps for far longer.
TEST(ProcessRunner, ATimeOutEndsTheWholeProcessGroup)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    SystemProcessRunner runner;
    ProcessRunner::Options o;
    o.timeout = std::chrono::milliseconds(3000);
    // The tool starts a grandchild that would outlive it, then waits.
    const ProcessResult r = runner.run(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 30 & echo $! > '%1'; wait").arg(pidFile)}, o);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t grandchild = pid_t(f.readAll().trimmed().toInt());
    ASSERT_GT(grandchild, 0);
    // Gone, or a zombie waiting to be reaped by whoever adopted it.
    auto gone = [grandchild] {
        if (::kill(grandchild, 0) != 0)
            return true;
        QFile st(QStringLiteral("/proc/%1/stat").arg(grandchild));
        return !st.open(QIODevice::ReadOnly) || st.readAll().contains(") Z ");
    };
    EXPECT_TRUE(sz::test::waitUntil(gone, 5000));
}

namespace {

// A file the tool writes (a pid, a marker), read after the call.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// Gone entirely: not running, and not left behind as a zombie either.
bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

} // namespace

TEST(ProcessRunner, ArgumentsArriveUnchanged)
{
    const QStringList args = {QStringLiteral("two words"), QStringLiteral("it's \"quoted\""), QStringLiteral("line\nbreak\n"), QString(),
        QStringLiteral("\ttab "), QStringLiteral("-n"), QStringLiteral("--"), QStringLiteral("back\\slash"), QStringLiteral("ünïcødé ✓"),
        QStringLiteral("$HOME *")};
    SystemProcessRunner runner;
    QStringList call = {QStringLiteral("%s\\0")};
    call += args;
    const ProcessResult r = runner.run(QStringLiteral("printf"), call);
    ASSERT_TRUE(r.exitedNormally);
    QList<QByteArray> parts = r.standardOutput.split('\0');
    ASSERT_EQ(parts.takeLast(), QByteArray()); // after the last terminator
    ASSERT_EQ(parts.size(), args.size());
    for (qsizetype i = 0; i < args.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(parts[i]), args[i]) << i;
}

TEST(ProcessRunner, AnArgumentHoldingANulByteIsRefused)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ran"));
    SystemProcessRunner runner;
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // Cut at the byte, the call would run with "a" and touch the marker.
    const ProcessResult r = runner.run(QStringLiteral("touch"), {marker, withNul});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.errorText.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(marker));

    ProcessRunner::Options o;
    o.workingDirectory = dir.path() + QChar(0) + QStringLiteral("x");
    EXPECT_FALSE(runner.run(QStringLiteral("touch"), {marker}, o).started);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(ProcessRunner, AToolThatCannotBeExecutedDoesNotStart)
{
    QTemporaryDir dir;
    const QString bogus = dir.filePath(QStringLiteral("bogus"));
    {
        QFile f(bogus);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x7f"
                "ELF not really");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    SystemProcessRunner runner;
    const ProcessResult r = runner.run(bogus, {});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.errorText.isEmpty());

    ProcessRunner::Options o;
    o.workingDirectory = dir.filePath(QStringLiteral("missing"));
    const ProcessResult inMissing = runner.run(QStringLiteral("true"), {}, o);
    EXPECT_FALSE(inMissing.started);
    EXPECT_FALSE(inMissing.errorText.isEmpty());

    o.workingDirectory = dir.path();
    const ProcessResult inDir = runner.run(QStringLiteral("pwd"), {}, o);
    EXPECT_EQ(inDir.standardOutput.trimmed(), QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath()));
}

TEST(ProcessRunner, AChildThatClosesItsPipesIsEndedAtTheDeadline)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    SystemProcessRunner runner;
    ProcessRunner::Options o;
    o.timeout = std::chrono::milliseconds(3000);
    // With both pipes closed nothing more is read; only the deadline can end the call.
    const ProcessResult r = runner.run(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$ > '%1'; exec >&- 2>&- <&-; exec sleep 30").arg(pidFile)}, o);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.exitedNormally);
    EXPECT_EQ(r.exitCode, -1);
    const pid_t child = pid_t(readFile(pidFile).toInt());
    ASSERT_GT(child, 0);
    EXPECT_TRUE(processGone(child));
}

TEST(ProcessRunner, DescendantsThatLeftTheGroupAreGoneWhenTheCallReturns)
{
    // A grandchild in a session of its own that ignores SIGTERM: only SIGKILL, sent to it by
    // pid, ends it.
    const QString stubborn = QStringLiteral("setsid sh -c 'trap \"\" TERM; echo $$ > \"$1\"; exec sleep 30' sh '%1' & "
                                            "while [ ! -s '%1' ]; do sleep 0.01; done; ");
    const struct {
        const char* name;
        QString tail;
        bool timesOut;
    } cases[] = {
        {"at the deadline", QStringLiteral("sleep 30"), true},
        {"after a normal exit", QStringLiteral("exit 4"), false},
        {"double fork in the group", QStringLiteral("(trap '' TERM; sleep 30 &); exit 0"), false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("grandchild.pid"));
        SystemProcessRunner runner;
        ProcessRunner::Options o;
        o.timeout = std::chrono::milliseconds(c.timesOut ? 3000 : 20'000);
        const ProcessResult r = runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), stubborn.arg(pidFile) + c.tail}, o);
        EXPECT_TRUE(r.started) << c.name;
        EXPECT_EQ(r.timedOut, c.timesOut) << c.name;
        EXPECT_EQ(r.exitedNormally, !c.timesOut) << c.name;
        EXPECT_EQ(r.exitCode, c.timesOut ? -1 : c.tail.startsWith(QLatin1String("exit 4")) ? 4 : 0) << c.name;
        const pid_t grandchild = pid_t(readFile(pidFile).toInt());
        ASSERT_GT(grandchild, 0) << c.name;
        EXPECT_TRUE(processGone(grandchild)) << c.name;
    }
}

TEST(ProcessRunner, OutputOverTheCapIsCutAndFlagged)
{
    const qsizetype cap = 1 << 20;
    const struct {
        const char* name;
        QString script;
        qsizetype out, err;
        bool truncated;
    } cases[] = {
        {"standard output", QStringLiteral("head -c 3000000 /dev/zero; echo done >&2"), cap, 5, true},
        {"standard error", QStringLiteral("head -c 3000000 /dev/zero >&2; echo done"), 5, cap, true},
        {"exactly the cap", QStringLiteral("head -c %1 /dev/zero").arg(cap), cap, 0, false},
        {"under the cap", QStringLiteral("head -c 1000 /dev/zero"), 1000, 0, false},
    };
    SystemProcessRunner runner;
    ProcessRunner::Options o;
    o.maxOutputBytes = cap;
    for (const auto& c : cases) {
        const ProcessResult r = runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), c.script}, o);
        // The rest was read, so the tool was never blocked and ran to its end.
        EXPECT_TRUE(r.exitedNormally) << c.name;
        EXPECT_EQ(r.exitCode, 0) << c.name;
        EXPECT_EQ(r.standardOutput.size(), c.out) << c.name;
        EXPECT_EQ(r.standardError.size(), c.err) << c.name;
        EXPECT_EQ(r.outputTruncated, c.truncated) << c.name;
    }

    // A tool that writes without end is held to the cap until the deadline.
    o.maxOutputBytes = 64 * 1024;
    o.timeout = std::chrono::milliseconds(3000);
    const ProcessResult yes = runner.run(QStringLiteral("yes"), {}, o);
    EXPECT_TRUE(yes.timedOut);
    EXPECT_TRUE(yes.outputTruncated);
    EXPECT_EQ(yes.standardOutput.size(), o.maxOutputBytes);
}

TEST(ProcessRunner, CallsFromManyThreadsKeepTheirOwnResults)
{
    SystemProcessRunner runner;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const QString word = QStringLiteral("t%1-%2").arg(t).arg(i);
                ProcessRunner::Options o;
                if (i % 5 == 4) {
                    // Now and then one that times out, beside the others.
                    o.timeout = std::chrono::milliseconds(50);
                    const ProcessResult r = runner.run(QStringLiteral("sh"),
                        {QStringLiteral("-c"), QStringLiteral("printf %s \"$1\"; sleep 30"), QStringLiteral("sh"), word}, o);
                    if (!r.timedOut)
                        ++wrong;
                    continue;
                }
                const ProcessResult r = runner.run(QStringLiteral("sh"),
                    {QStringLiteral("-c"), QStringLiteral("printf %s \"$1\"; exit $2"), QStringLiteral("sh"), word, QString::number(i)}, o);
                if (QString::fromUtf8(r.standardOutput) != word || r.exitCode != i || r.timedOut)
                    ++wrong;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ProcessRunner, AStopRequestEndsTheToolAndItsDescendantsLongBeforeTheTimeOut)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    SystemProcessRunner runner;
    std::stop_source stop;
    ProcessRunner::Options o;
    o.timeout = std::chrono::minutes(5);
    o.stop = stop.get_token();
    std::jthread requester([&] {
        sz::test::waitUntil([&] { return !readFile(pidFile).isEmpty(); }, 10000);
        stop.request_stop();
    });
    const ProcessResult r = runner.run(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 300 & echo $! > '%1'; wait").arg(pidFile)}, o);
    requester.join();
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.exitedNormally);
    const pid_t grandchild = pid_t(readFile(pidFile).toInt());
    ASSERT_GT(grandchild, 0);
    EXPECT_TRUE(processGone(grandchild));

    // A token that is never requested changes nothing.
    std::stop_source idle;
    o.stop = idle.get_token();
    const ProcessResult normal = runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 4")}, o);
    EXPECT_TRUE(normal.exitedNormally);
    EXPECT_EQ(normal.exitCode, 4);
    EXPECT_FALSE(normal.stopped);
}

// pkexec acts for the process that started it: run as the caller's own child, the tool's parent
// is this process, not a supervising copy of it.
TEST(ProcessRunner, AsItsOwnChildTheToolsParentIsTheCaller)
{
    SystemProcessRunner runner;
    ProcessRunner::Options own;
    own.asOwnChild = true;
    const QStringList script{QStringLiteral("-c"), QStringLiteral("echo $PPID")};
    const ProcessResult direct = runner.run(QStringLiteral("sh"), script, own);
    ASSERT_TRUE(direct.started);
    EXPECT_EQ(direct.standardOutput.trimmed().toLongLong(), qint64(::getpid()));
    const ProcessResult supervised = runner.run(QStringLiteral("sh"), script);
    EXPECT_NE(supervised.standardOutput.trimmed().toLongLong(), qint64(::getpid()));
}

TEST(ProcessRunner, AsItsOwnChildTheToolKeepsItsStreamsDeadlineAndStop)
{
    SystemProcessRunner runner;
    ProcessRunner::Options own;
    own.asOwnChild = true;
    // Output, error and the exit status; the tool reads an empty input and gets no descriptor
    // of the caller's beyond its three streams.
    const ProcessResult r = runner.run(QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("cat; printf 'out'; printf 'err' >&2; ls /proc/self/fd | wc -l >&2; exit 4")}, own);
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.exitedNormally);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.standardOutput, QByteArray("out"));
    // 0, 1, 2 and the listing's own.
    EXPECT_EQ(r.standardError, QByteArray("err4\n"));

    // The deadline ends the tool and its group.
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    own.timeout = std::chrono::milliseconds(2000);
    const ProcessResult late = runner.run(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 30 & echo $! > '%1'; wait").arg(pidFile)}, own);
    EXPECT_TRUE(late.started);
    EXPECT_TRUE(late.timedOut);
    EXPECT_FALSE(late.exitedNormally);
    const pid_t grandchild = pid_t(readFile(pidFile).toInt());
    ASSERT_GT(grandchild, 0);
    EXPECT_TRUE(sz::test::waitUntil(
        [&] {
            QFile st(QStringLiteral("/proc/%1/stat").arg(grandchild));
            return processGone(grandchild) || !st.open(QIODevice::ReadOnly) || st.readAll().contains(") Z ");
        },
        5000));

    // A stop ends it long before its time-out.
    std::stop_source stop;
    own.timeout = std::chrono::minutes(5);
    own.stop = stop.get_token();
    own.onStarted = [&] { stop.request_stop(); };
    const ProcessResult stopped = runner.run(QStringLiteral("sleep"), {QStringLiteral("300")}, own);
    EXPECT_TRUE(stopped.started);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.timedOut);

    // A program that is not there does not start.
    own.onStarted = {};
    EXPECT_FALSE(runner.run(QStringLiteral("/nonexistent/tool"), {}, own).started);
}

// The program's end reaches the runs that were given no stop of their own, and a tool that
// ignores SIGTERM is killed with its group all the same.
TEST(ProcessRunner, TheProgramsEndEndsEveryRunUnderWayAndRefusesNewOnesUntilResumed)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("tool.pid"));
    SystemProcessRunner runner;
    ProcessRunner::Options o;
    o.timeout = std::chrono::minutes(5);
    std::jthread ender([&] {
        sz::test::waitUntil([&] { return !readFile(pidFile).isEmpty(); }, 10000);
        ProcessRunner::endAllRuns();
    });
    const ProcessResult r = runner.run(QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo $$ > '%1'; while :; do sleep 1; done").arg(pidFile)}, o);
    ender.join();
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.timedOut);
    const pid_t tool = pid_t(readFile(pidFile).toInt());
    ASSERT_GT(tool, 0);
    EXPECT_TRUE(processGone(tool));

    // After the end nothing starts.
    const ProcessResult late = runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, o);
    EXPECT_FALSE(late.started);
    EXPECT_TRUE(late.stopped);

    ProcessRunner::resumeRuns();
    const ProcessResult again = runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, o);
    EXPECT_TRUE(again.exitedNormally);
    EXPECT_EQ(again.exitCode, 3);
}
