/*
 * Checks how lsof's field output becomes a list of the applications that hold a file or volume
 * open. The parser gives one row per open file, the argument builder chooses how a path is
 * searched, and the inspection runs lsof for each URL and keeps the first row of each process. The
 * runner, the test for running applications and the own process id are passed in, so the cases
 * before the last work on prepared output.
 */
#include "app/ProcessBlockers.h"

#include "platform/ProcessRunner.h"
#include "support/FakeProcessRunner.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using sz::test::FakeProcessRunner;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the file does
// not open, the failure is recorded and the caller gets empty output.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(SZ_TEST_DATA_DIR "/app/data/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The set is captured by value, so the returned function does not depend on the argument's
// lifetime.
blockers::IsRunningApplication appsAre(QSet<qint32> pids)
{
    return [pids](qint32 pid) { return pids.contains(pid); };
}

} // namespace

TEST(ProcessBlockers, OneApplicationHoldingTwoFilesIsOneBlocker)
{
    const QByteArray out = fixture("lsof-one-app-two-files.txt");
    // Line by line: one entry per open file, the command name used for the first only.
    const auto parsed = blockers::parseLsofOutput(out, 1000, appsAre({412}));
    EXPECT_EQ(parsed, (QList<ZirezuvProcessBlocker>{{412, QStringLiteral("Preview")}, {412, QStringLiteral("/media/u/Stick/b.pdf")}}));
    // The inspection keeps the first of each process: one row named after the command.
    FakeProcessRunner runner([&](const QString&, const QStringList&) { return FakeProcessRunner::output(out); });
    const auto r = blockers::inspectBlockers({QUrl::fromLocalFile(QStringLiteral("/media/u/Stick"))}, runner, appsAre({412}), 1000);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.blockers, (QList<ZirezuvProcessBlocker>{{412, QStringLiteral("Preview")}}));
    EXPECT_EQ(
        runner.calls().first().arguments, (QStringList{QStringLiteral("-Fpcn"), QStringLiteral("+D"), QStringLiteral("/media/u/Stick")}));
}

TEST(ProcessBlockers, MixedOutputKeepsOnlyRunningApplicationsOtherThanThisProcess)
{
    // 1 is a daemon, "x12" is no number, 77 has no command name, 99999999999 does not fit 32 bits,
    // 500 is this process.
    const auto found = blockers::parseLsofOutput(fixture("lsof-mixed.txt"), 500, appsAre({412, 77, 500}));
    // Process 77 has no command name, so both its rows are named after their files. The predicate
    // accepts 500, so that process can be dropped only by the comparison with the own id.
    const QList<ZirezuvProcessBlocker> expected{
        {412, QStringLiteral("Preview")},
        {77, QStringLiteral("/media/u/Stick/d.txt")},
        {77, QStringLiteral("/media/u/Stick/e.txt")},
    };
    EXPECT_EQ(found, expected);
}

TEST(ProcessBlockers, LinesAfterAnInvalidProcessAddNothingUntilTheNextValidOne)
{
    // The first process 12 names a command but no file and gives no row. The invalid process loses
    // both its files. The second process 12 has no command line of its own, so its row is named
    // "/x/c" and not "Good".
    const QByteArray out = "p12\ncGood\npnot-a-number\ncBad\nn/x/a\nn/x/b\np12\nn/x/c\n";
    const auto found = blockers::parseLsofOutput(out, 1, appsAre({12}));
    // The command name "Bad" was cleared by the first "n" line of the invalid process.
    EXPECT_EQ(found, (QList<ZirezuvProcessBlocker>{{12, QStringLiteral("/x/c")}}));
}

TEST(ProcessBlockers, OutputThatIsNotUtf8CountsAsEmpty)
{
    // The byte 0xff cannot occur in UTF-8. One bad file name discards the whole output, including
    // the process and command lines that are readable.
    const QByteArray out = "p12\ncGood\nn/x/\xff\xfe\n";
    EXPECT_TRUE(blockers::parseLsofOutput(out, 1, appsAre({12})).isEmpty());
}

TEST(ProcessBlockers, ArgumentsWalkTreesOnlyInsideTheVolumesFolders)
{
    // "+D" makes lsof descend into a folder, while "--" ends the options so that the path is taken
    // as a plain name. The choice follows from the path's text: a photo inside a volume still gets
    // "+D", but "/media" itself is not inside a volume and gets "--".
    struct Case {
        const char* path;
        const char* mode;
    } cases[] = {
        {"/media/ann/Stick", "+D"},
        {"/run/media/ann/Backup", "+D"},
        {"/media/ann/Stick/photo.jpg", "+D"},
        {"/home/ann/Documents/report.pdf", "--"},
        {"/media", "--"},
    };
    for (const Case& c : cases) {
        const QStringList args = blockers::lsofArguments(QLatin1String(c.path));
        EXPECT_EQ(args, (QStringList{QStringLiteral("-Fpcn"), QLatin1String(c.mode), QLatin1String(c.path)})) << c.path;
    }
}

TEST(ProcessBlockers, InspectionJoinsUrlsKeepingTheFirstBlockerOfEachProcess)
{
    // Answers by path, so each URL gets its own output. The second answer has exit code 1, and its
    // rows must be used all the same.
    FakeProcessRunner runner([](const QString&, const QStringList& args) {
        if (args.last().endsWith(QLatin1String("a.txt")))
            return FakeProcessRunner::output("p7\ncEditor\nn/home/u/a.txt\n");
        return FakeProcessRunner::output("p9\ncViewer\nn/home/u/b.txt\np7\ncEditor2\nn/home/u/b.txt\n", 1);
    });
    const auto r = blockers::inspectBlockers(
        {QUrl::fromLocalFile(QStringLiteral("/home/u/a.txt")), QUrl::fromLocalFile(QStringLiteral("/home/u/b.txt"))}, runner,
        appsAre({7, 9}), 1);
    ASSERT_TRUE(r.ran);
    // Process 7 keeps the name "Editor" from the first URL, and its later row "Editor2" is
    // dropped. Process 9 follows, in the order of first appearance.
    EXPECT_EQ(r.blockers, (QList<ZirezuvProcessBlocker>{{7, QStringLiteral("Editor")}, {9, QStringLiteral("Viewer")}}));
    ASSERT_EQ(runner.calls().size(), 2);
    EXPECT_EQ(runner.calls().at(0).arguments.at(1), QStringLiteral("--"));
}

TEST(ProcessBlockers, InspectionFailsWhenLsofCannotStartForAnyUrl)
{
    int n = 0;
    FakeProcessRunner runner([&n](const QString&, const QStringList&) {
        // The first URL yields a blocker and the second run does not start. The blocker already
        // found is given up too, so a partial list is not presented as a full answer.
        return ++n == 1 ? FakeProcessRunner::output("p7\ncEditor\nn/a\n") : FakeProcessRunner::notStarted();
    });
    const auto r = blockers::inspectBlockers(
        {QUrl::fromLocalFile(QStringLiteral("/a")), QUrl::fromLocalFile(QStringLiteral("/b"))}, runner, appsAre({7}), 1);
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.blockers.isEmpty());
}

// One real run: a child process holds a file open and lsof names it.
TEST(ProcessBlockers, RealLsofFindsAProcessHoldingAFileOpen)
{
    if (blockers::lsofPath().isEmpty())
        GTEST_SKIP() << "lsof is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("held open.txt"));
    {
        // The inner block closes the file before the child starts, so this process does not hold
        // it open during the inspection.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("held\n");
    }
    QProcess holder;
    // sleep does not read its input, so it simply keeps the file open. The redirection has to be
    // set before start().
    holder.setStandardInputFile(path);
    holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(holder.waitForStarted());
    const qint32 pid = qint32(holder.processId());

    // The child has the file as its standard input once it runs; ask until lsof sees it.
    BlockerInspection r;
    const bool seen = sz::test::waitUntil(
        [&] {
            // The result is written to the outer variable, so the inspection that ended the wait
            // is the one checked below.
            r = blockers::inspectBlockers(
                {QUrl::fromLocalFile(path)}, ProcessRunner::shared(), appsAre({pid}), qint32(QCoreApplication::applicationPid()));
            return r.ran && !r.blockers.isEmpty();
        },
        10000);
    // The child is ended before the assertions, because a failing ASSERT returns at once and would
    // skip this.
    holder.kill();
    holder.waitForFinished();
    ASSERT_TRUE(seen);
    ASSERT_EQ(r.blockers.size(), 1);
    EXPECT_EQ(r.blockers.first().processIdentifier, pid);
    EXPECT_EQ(r.blockers.first().name, QStringLiteral("sleep"));
}
