/*
 * Runs real programs through the system runner and checks what comes back: output, exit status, a
 * failed start and a time-out. The cases also fix two rules of the runner: arguments reach the
 * program unchanged, and a time-out ends the children of the tool as well as the tool itself.
 */
#include "platform/ProcessRunner.h"

#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

using namespace sz;

TEST(ProcessRunner, CollectsOutputErrorAndExitStatus)
{
    SystemProcessRunner runner;
    const ProcessResult r = runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'out\\n'; printf 'err' >&2; exit 3")});
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.exitedNormally);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.standardOutput, QByteArray("out\n"));
    EXPECT_EQ(r.standardError, QByteArray("err"));
}

TEST(ProcessRunner, ArgumentsAreNeverInterpretedByAShell)
{
    SystemProcessRunner runner;
    // A shell would create the file, run id and expand the star. Passed as one plain argument, the
    // text is printed back exactly as it stands.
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

TEST(ProcessRunner, ATimeOutEndsTheWholeProcessGroup)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    SystemProcessRunner runner;
    ProcessRunner::Options o;
    // Far shorter than the 30 seconds of the sleep, so the run can end this early only through the
    // time-out.
    o.timeout = std::chrono::milliseconds(300);
    // The tool starts a grandchild that would outlive it, then waits.
    const ProcessResult r = runner.run(QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("sleep 30 & echo $! > '%1'; wait").arg(pidFile)}, o);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The shell wrote the id of its background sleep to the file, the one way for the test to find
    // a process it did not start itself.
    const pid_t grandchild = pid_t(f.readAll().trimmed().toInt());
    ASSERT_GT(grandchild, 0);
    // Gone, or a zombie waiting to be reaped by whoever adopted it.
    auto gone = [grandchild] {
        // Signal 0 delivers nothing and just reports whether the process can be signalled.
        if (::kill(grandchild, 0) != 0)
            return true;
        QFile st(QStringLiteral("/proc/%1/stat").arg(grandchild));
        // A zombie still answers signal 0, so its state is read as well. In the stat file the
        // state letter follows the closing parenthesis of the command name, hence ") Z ".
        return !st.open(QIODevice::ReadOnly) || st.readAll().contains(") Z ");
    };
    // Polled, since the process may take a moment to disappear after the run has returned.
    EXPECT_TRUE(sz::test::waitUntil(gone, 5000));
}
