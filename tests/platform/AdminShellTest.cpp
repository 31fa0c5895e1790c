/*
 * Checks how commands for the privileged helper are quoted, laid out, started through pkexec and
 * booked from their answers. AdminShell's static functions are tested on plain values, and
 * PkexecAdminShell mostly on a fake ProcessRunner that records calls instead of starting anything.
 * That runner is shared by the whole process but lives on a test's stack, so the tests that
 * install one set the pointer back to null at their end. Where a usable helper is needed,
 * /usr/bin/env takes its place, and the test is skipped if root doesn't own it.
 */
#include "platform/AdminShell.h"
#include "support/FakeAdminShell.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

#include <sys/stat.h>
#include <unistd.h>

using sz::AdminShell;
using sz::PkexecAdminShell;

namespace {

// The text goes between single quotes, where a POSIX shell expands nothing, so $HOME, backticks,
// semicolons, backslashes and line breaks pass as they are. A single quote can't stand there: it
// closes the quotes, adds an escaped quote and opens them again, which makes it's into 'it'\''s'.
// An empty text becomes '' and so remains an argument.
TEST(AdminShell, ShellQuoteKeepsEveryCharacterLiteral)
{
    struct Case {
        QString in;
        QString out;
    };
    const QList<Case> cases = {
        {QStringLiteral("plain"), QStringLiteral("'plain'")},
        {QStringLiteral("with space"), QStringLiteral("'with space'")},
        {QStringLiteral("it's"), QStringLiteral("'it'\\''s'")},
        {QStringLiteral("back\\slash"), QStringLiteral("'back\\slash'")},
        {QStringLiteral("new\nline"), QStringLiteral("'new\nline'")},
        {QStringLiteral("\"dq\" $HOME `x` ;rm"), QStringLiteral("'\"dq\" $HOME `x` ;rm'")},
        {QString(), QStringLiteral("''")},
        {QStringLiteral("''"), QStringLiteral("''\\'''\\'''")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdminShell::shellQuote(c.in), c.out) << c.in.toStdString();
}

// These arguments are handed over as a list and not as a shell line, so nothing is quoted. The
// paths contain a quote, a line break and a backslash, and would show it if something were.
TEST(AdminShell, HelperArgumentsAreTheVerbAndThePathsUnchanged)
{
    const QStringList paths = {QStringLiteral("/var/cache/it's"), QStringLiteral("/var/log/a b\nc"), QStringLiteral("/tmp/back\\slash")};
    EXPECT_EQ(AdminShell::helperArguments(AdminShell::Verb::UnitEnable, {paths[0]}), (QStringList{QStringLiteral("unit-enable"), paths[0]}));
    // The step for 30 days has no paths and must vanish whole, leaving neither its keyword nor its
    // number. The parts keep a fixed order: removals, then purges, then the DNS flush.
    const QList<AdminShell::PurgeStep> purges = {{7, paths}, {30, {}}};
    EXPECT_EQ(AdminShell::helperArguments(AdminShell::Verb::Cleanup, AdminShell::cleanupArguments(paths, purges, true)),
        (QStringList{QStringLiteral("cleanup"), QStringLiteral("remove")} + paths
            + QStringList({QStringLiteral("purge-older-than"), QStringLiteral("7")}) + paths + QStringList{QStringLiteral("flush-dns")}));
    // With nothing to remove, the word "remove" is left out as well.
    EXPECT_EQ(AdminShell::cleanupArguments({}, {}, true), QStringList{QStringLiteral("flush-dns")});
    const QList<AdminShell::PurgeStep> one = {{3, paths.mid(0, 1)}};
    EXPECT_EQ(AdminShell::cleanupArguments({}, one, false), (QStringList{QStringLiteral("purge-older-than"), QStringLiteral("3"), paths[0]}));
}

// A record is three fields, the status, the path and the detail, and a NUL ends each of them. An
// empty detail therefore shows as two NULs in a row, as after the first path. The last record ends
// within its path and is dropped, which leaves three.
TEST(AdminShell, ParsesNulSeparatedRecordsAndDropsATruncatedOne)
{
    // A digit straight after \0 would be read as part of the octal escape, so a field that starts
    // with one would need the literal split there.
    static const char raw[] = "ok\0/var/log/a\nb\0\0fail\0/var/cache/x\0Permission denied\0unavailable\0flush-dns\0no resolvectl\0ok\0/trunc";
    // The length is passed because a QByteArray made from the pointer alone would stop at the
    // first NUL. One is taken off for the literal's own terminator, which would otherwise end the
    // cut-off path.
    const QByteArray out(raw, sizeof(raw) - 1);
    const QList<AdminShell::Record> r = AdminShell::parseRecords(out);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].status, AdminShell::Record::Status::Ok);
    // The line break belongs to the path, since only a NUL separates fields.
    EXPECT_EQ(r[0].path, QStringLiteral("/var/log/a\nb"));
    EXPECT_EQ(r[1].status, AdminShell::Record::Status::Failed);
    EXPECT_EQ(r[1].detail, QStringLiteral("Permission denied"));
    EXPECT_EQ(r[2].status, AdminShell::Record::Status::Unavailable);
}

// Without a file at the helper's path the shell says that the installed program is needed, and a
// run ends with that message before a process is started.
TEST(PkexecAdminShell, ABuildTreeRunHasNoHelperAndRunsNothing)
{
    sz::test::FakeProcessRunner runner;
    sz::ProcessRunner::setShared(&runner);
    PkexecAdminShell shell(QStringLiteral("/nonexistent/libexec/sorvana-dazovur-helper"), QStringLiteral("/usr/bin/pkexec"));
    EXPECT_EQ(shell.availability(), AdminShell::Availability::NeedsInstalledProgram);
    const AdminShell::Outcome o = shell.run(
        AdminShell::Verb::Cleanup, {QStringLiteral("remove"), QStringLiteral("/var/cache/x")}, std::chrono::seconds(5));
    EXPECT_EQ(o.status, AdminShell::Outcome::Status::NotAvailable);
    EXPECT_TRUE(o.message.contains(QStringLiteral("installed program")));
    EXPECT_TRUE(runner.calls().isEmpty());
    sz::ProcessRunner::setShared(nullptr);
}

TEST(PkexecAdminShell, RefusesAHelperThatIsNotRootOwnedInARootOwnedFolder)
{
    QTemporaryDir dir; // under /tmp: a world-writable folder on the way
    const QString helper = dir.path() + QStringLiteral("/helper");
    QFile f(helper);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    ::chmod(helper.toLocal8Bit().constData(), 0755);
    // The file may be executed by anyone, so its mode isn't what is refused. Even when the tests
    // run as root and the file belongs to root, the world-writable folder above it remains a
    // reason.
    EXPECT_FALSE(PkexecAdminShell::isTrustedRootFile(helper));
    PkexecAdminShell shell(helper, QStringLiteral("/usr/bin/pkexec"));
    EXPECT_EQ(shell.availability(), AdminShell::Availability::HelperNotTrusted);

    // A link to a root-owned program is not the program.
    const QString link = dir.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sh"), link));
    EXPECT_FALSE(PkexecAdminShell::isTrustedRootFile(link));
    // A root-owned program in root-owned folders is trusted.
    if (::geteuid() == 0 || QFileInfo(QStringLiteral("/bin/sh")).ownerId() == 0) {
        // Filled by lstat, which describes the path itself and doesn't follow a link.
        struct stat st {};
        if (::lstat("/usr/bin/env", &st) == 0 && st.st_uid == 0) {
            EXPECT_TRUE(PkexecAdminShell::isTrustedRootFile(QStringLiteral("/usr/bin/env")));
        }
    }
}

// Goes through three ends of a run: pkexec's exit code 126 for a dismissed prompt, a normal end
// with records, and a timeout.
TEST(PkexecAdminShell, BooksPkexecExitsAndTheHelperRecords)
{
    // Stands in for an installed helper: a trusted root-owned file in root-owned folders.
    struct stat st {};
    if (::lstat("/usr/bin/env", &st) != 0 || st.st_uid != 0)
        GTEST_SKIP() << "no root-owned program to stand in for the helper";
    // Each run takes one answer from the front, so an answer has to be pushed before each call to
    // run. The queue is declared ahead of the runner, whose function keeps a reference to it.
    std::deque<sz::ProcessResult> answers;
    sz::test::FakeProcessRunner runner([&answers](const QString&, const QStringList&) {
        sz::ProcessResult r = answers.front();
        answers.pop_front();
        return r;
    });
    sz::ProcessRunner::setShared(&runner);
    PkexecAdminShell shell(QStringLiteral("/usr/bin/env"), QStringLiteral("/usr/bin/pkexec"));
    // Checked first, because a shell that isn't available would start nothing and leave the
    // answers unused.
    ASSERT_EQ(shell.availability(), AdminShell::Availability::Available);

    sz::ProcessResult dismissed;
    dismissed.started = true;
    dismissed.exitedNormally = true;
    dismissed.exitCode = 126;
    answers.push_back(dismissed);
    EXPECT_EQ(shell.run(AdminShell::Verb::DropCaches, {}, std::chrono::seconds(5)).status, AdminShell::Outcome::Status::NotAuthorized);

    sz::ProcessResult done;
    done.started = true;
    done.exitedNormally = true;
    done.exitCode = 0;
    // The second NUL ends the empty detail and so completes the record; the length below leaves
    // out the literal's own terminator.
    static const char rec[] = "ok\0/var/cache/a\0\0";
    done.standardOutput = QByteArray(rec, sizeof(rec) - 1);
    answers.push_back(done);
    const AdminShell::Outcome o = shell.run(
        AdminShell::Verb::Cleanup, {QStringLiteral("remove"), QStringLiteral("/var/cache/a")}, std::chrono::seconds(5));
    EXPECT_EQ(o.status, AdminShell::Outcome::Status::Completed);
    ASSERT_EQ(o.records.size(), 1);
    const auto calls = runner.calls();
    ASSERT_EQ(calls.size(), 2);
    // Index 0 is the dismissed call, so the cleanup is at index 1.
    EXPECT_EQ(calls[1].program, QStringLiteral("/usr/bin/pkexec"));
    // What pkexec gets is the helper's path, the verb and then the arguments as they were given to
    // run.
    EXPECT_EQ(calls[1].arguments,
        (QStringList{QStringLiteral("/usr/bin/env"), QStringLiteral("cleanup"), QStringLiteral("remove"), QStringLiteral("/var/cache/a")}));

    // Neither an exit code nor a normal end is set, so the timeout alone has to decide the
    // outcome.
    sz::ProcessResult hung;
    hung.started = true;
    hung.timedOut = true;
    answers.push_back(hung);
    EXPECT_EQ(shell.run(AdminShell::Verb::Cleanup, {QStringLiteral("remove"), QStringLiteral("/var/cache/a")}, std::chrono::seconds(1)).status,
        AdminShell::Outcome::Status::TimedOut);
    sz::ProcessRunner::setShared(nullptr);
}

// pkexec asks polkit about the process that started it, and an authentication agent registered
// for the program's own process (pkttyagent --process) answers only for that one: the program
// itself starts pkexec, no copy of it between.
TEST(PkexecAdminShell, PkexecIsTheProgramsOwnChild)
{
    struct stat st {};
    if (::lstat("/usr/bin/env", &st) != 0 || st.st_uid != 0)
        GTEST_SKIP() << "no root-owned program to stand in for the helper";
    // A pkexec that says which process started it.
    QTemporaryDir dir;
    const QString pkexec = dir.filePath(QStringLiteral("pkexec"));
    {
        // The block closes the file before it's run: that writes out what is buffered, and Linux
        // won't execute a file that is still open for writing.
        QFile f(pkexec);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // In a shell, PPID is the process that started it. This script ignores its arguments, so
        // the verb chosen below doesn't matter.
        f.write("#!/bin/sh\necho $PPID\n");
    }
    ASSERT_TRUE(QFile::setPermissions(pkexec, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // No fake runner is installed here, so the script is really started.
    PkexecAdminShell shell(QStringLiteral("/usr/bin/env"), pkexec);
    ASSERT_EQ(shell.availability(), AdminShell::Availability::Available);
    const AdminShell::Outcome o = shell.run(AdminShell::Verb::DropCaches, {}, std::chrono::seconds(20));
    // The line break from echo is trimmed off. Text that isn't a number would convert to 0, which
    // can't be this process's id.
    EXPECT_EQ(o.output.trimmed().toLongLong(), qint64(::getpid())) << "pkexec was started by another process";
}

// Opening Storage once handed "…helper smart-read /dev/vda" to a pkexec in ~/.local/bin that
// came first on PATH, which could show a password prompt of its own: the shell starts the
// system's pkexec, wherever PATH points.
TEST(PkexecAdminShell, StartsTheSystemsPkexecWhateverPathSays)
{
    struct stat st {};
    if (::lstat("/usr/bin/env", &st) != 0 || st.st_uid != 0)
        GTEST_SKIP() << "no root-owned program to stand in for the helper";
    QTemporaryDir home;
    const QString bin = home.filePath(QStringLiteral(".local/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    {
        QFile f(bin + QStringLiteral("/pkexec"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This decoy writes its arguments to a file next to itself, so the file's existence tells
        // that it was started.
        f.write("#!/bin/sh\necho \"$@\" >> \"$0.calls\"\n");
    }
    ASSERT_TRUE(QFile::setPermissions(bin + QStringLiteral("/pkexec"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The decoy's folder goes in front, so a search by name would find it ahead of the system's
    // pkexec.
    sz::test::ScopedEnv path("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
    sz::test::FakeProcessRunner runner([](const QString&, const QStringList&) { return sz::test::FakeProcessRunner::output({}); });
    sz::ProcessRunner::setShared(&runner);
    // The second argument is left out on purpose of the test: the pkexec that the shell picks by
    // default is what counts here.
    PkexecAdminShell shell(QStringLiteral("/usr/bin/env"));
    const AdminShell::Outcome o = shell.run(AdminShell::Verb::SmartRead, {QStringLiteral("/dev/vda")}, std::chrono::seconds(5));
    // Reset ahead of the checks, since an ASSERT below may return early. The runner's recorded
    // calls can still be read afterwards.
    sz::ProcessRunner::setShared(nullptr);
    // On a machine without the system's pkexec, the decoy on PATH must not make up for it: the
    // shell reports that there is none and starts nothing.
    if (!QFileInfo(QStringLiteral("/usr/bin/pkexec")).isExecutable()) {
        EXPECT_EQ(shell.availability(), AdminShell::Availability::NoPkexec);
        EXPECT_EQ(o.status, AdminShell::Outcome::Status::NotAvailable);
        EXPECT_TRUE(runner.calls().isEmpty());
    } else {
        ASSERT_EQ(runner.calls().size(), 1);
        EXPECT_EQ(runner.calls()[0].program, QStringLiteral("/usr/bin/pkexec"));
    }
    // The fake runner sees just the starts that go through it; this would also catch a decoy
    // started some other way.
    EXPECT_FALSE(QFile::exists(bin + QStringLiteral("/pkexec.calls")));
}

} // namespace
