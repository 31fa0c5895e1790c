/*
 * Checks how an exit of pkcheck becomes a verdict, how that verdict travels back to a caller, and
 * how the clean-up gate acts on it. The mappings outcomeFor and verdictFor are pure and are tested
 * with rows of values. The asynchronous paths follow one pattern: start a request, note that the
 * call has returned, then wait with waitUntil for the callback to fill a local. Tests that start
 * PolkitAuthenticator put a FakeProcessRunner on their own stack into the shared slot of
 * ProcessRunner, so the slot has to be cleared before the fake goes out of scope. The gate's
 * notice is a process-wide hook too and is cleared in the same way.
 */
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/ProcessRunner.h"
#include "platform/ProcessTable.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopedEnv.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <gtest/gtest.h>

using sz::PolkitAuthenticator;
using sz::test::FakeAuthenticator;

namespace {

TEST(PolkitAuthenticator, OnlyASuccessfulCheckIsYesAndNoAgentIsNotARefusal)
{
    using O = sz::Authenticator::Outcome;
    // The arguments are whether the process started, whether it exited normally, and its exit
    // code. The code counts only when both flags are true.
    EXPECT_EQ(PolkitAuthenticator::outcomeFor(true, true, 0), O::Authenticated);
    EXPECT_EQ(PolkitAuthenticator::outcomeFor(true, true, 1), O::Refused);
    EXPECT_EQ(PolkitAuthenticator::outcomeFor(true, true, 2), O::Unavailable); // no authentication agent
    // Codes 1 and 3 both mean that the question was put and not granted, so they are refusals.
    // Codes 2 and 127 mean that no question could be put.
    EXPECT_EQ(PolkitAuthenticator::outcomeFor(true, true, 3), O::Refused);
    EXPECT_EQ(PolkitAuthenticator::outcomeFor(true, true, 127), O::Unavailable);
    EXPECT_EQ(PolkitAuthenticator::outcomeFor(false, false, -1), O::Unavailable);
    // Exit code 0 alone is no yes: the process did not end normally, so the code says nothing and
    // the outcome stays Unavailable.
    EXPECT_EQ(PolkitAuthenticator::outcomeFor(true, false, 0), O::Unavailable);
}

// Why no one could be asked, from pkcheck's exit and its standard error.
TEST(PolkitAuthenticator, SaysWhyNoOneCouldBeAsked)
{
    using O = sz::Authenticator::Outcome;
    using U = sz::Authenticator::Unavailability;
    // One row holds the input of verdictFor and both halves of the verdict it must give. A reason
    // other than none goes with Unavailable alone; Authenticated and Refused carry none.
    struct Case {
        bool started;
        bool exitedNormally;
        int exitCode;
        const char* standardError;
        O outcome;
        U why;
    };
    // The exit code does not settle the reason by itself. Code 127 is actionNotInstalled when the
    // text says "is not registered" but noPolkit when it says "Could not connect", and code 126 is
    // noPolkit or unknown by the same reading. The code -1 also appears twice: a process that did
    // not start means noPolkit, one that started and ended abnormally means unknown.
    const Case cases[] = {
        {true, true, 0, "", O::Authenticated, U::none},
        {true, true, 1, "Not authorized.", O::Refused, U::none},
        {true, true, 3, "Authentication dialog was dismissed by the user", O::Refused, U::none},
        {false, false, -1, "", O::Unavailable, U::noPolkit},
        {true, true, 2, "Authorization requires authentication but no agent is available.", O::Unavailable, U::noAgent},
        {true, true, 127,
            "Error checking for authorization com.velkora.sorvanacleaner.authenticate: GDBus.Error:org.freedesktop.PolicyKit1.Error.Failed: "
            "Action com.velkora.sorvanacleaner.authenticate is not registered",
            O::Unavailable, U::actionNotInstalled},
        {true, true, 127, "Error getting authority: Error initializing authority: Could not connect: No such file or directory",
            O::Unavailable, U::noPolkit},
        // pkcheck 122 with no system bus to reach polkit on.
        {true, true, 126, "Error getting authority: Error initializing authority: Could not connect: No such file or directory",
            O::Unavailable, U::noPolkit},
        {true, true, 126, "pkcheck: Unexpected argument `--details'", O::Unavailable, U::unknown},
        {true, false, -1, "", O::Unavailable, U::unknown},
        {true, true, 64, "", O::Unavailable, U::unknown},
    };
    for (const Case& c : cases) {
        const sz::Authenticator::Verdict v = PolkitAuthenticator::verdictFor(c.started, c.exitedNormally, c.exitCode, c.standardError);
        // The code and the text are both added to a failure because 126 and 127 occur in more than
        // one row, so the code alone would not tell which row failed.
        EXPECT_EQ(v.outcome, c.outcome) << c.exitCode << " " << c.standardError;
        EXPECT_EQ(v.why, c.why) << c.exitCode << " " << c.standardError;
    }
}

// An implementation that answers at once, twice, from within the request.
class EagerAuthenticator final : public sz::Authenticator {
protected:
    // Answers synchronously and twice, so both the delay and the dropping of the second answer
    // have to come from the base class.
    void startRequest(Confirmation, const QString&, std::function<void(Verdict)> answer) override
    {
        // The refusal goes first on purpose of order: if the last answer won, the test would see
        // Authenticated and true instead of Refused and false.
        answer(Outcome::Refused);
        answer(Outcome::Authenticated);
    }
};

TEST(Authenticator, AnswersOnceOnALaterTurnOfTheMainThreadEvenWhenTheImplementationAnswersAtOnce)
{
    EagerAuthenticator auth;
    QList<sz::Authenticator::Outcome> outcomes;
    QList<bool> answers;
    // Stays false while both requests are being made. A callback that ran inside either call would
    // find it false and fail its own check.
    bool returned = false;
    auth.evaluate(QStringLiteral("r"), [&](sz::Authenticator::Outcome o) {
        EXPECT_TRUE(returned);
        // The callback has to run on the application's thread, where callers may touch objects
        // that belong to that thread.
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        outcomes << o;
    });
    auth.authenticate(QStringLiteral("r"), [&](bool ok) {
        EXPECT_TRUE(returned);
        answers << ok;
    });
    returned = true;
    // No events have been processed since the two calls, so an answer here would mean it was given
    // from within a call.
    EXPECT_TRUE(outcomes.isEmpty());
    ASSERT_TRUE(sz::test::waitUntil([&] { return outcomes.size() == 1 && answers.size() == 1; }));
    // Gives a queued second answer one more turn to arrive. Without it the lists could be compared
    // while a duplicate was still waiting.
    QCoreApplication::processEvents();
    // The first of the two answers is kept: Refused for evaluate, and the same verdict seen as
    // false by authenticate.
    EXPECT_EQ(outcomes, QList<sz::Authenticator::Outcome>{sz::Authenticator::Outcome::Refused});
    EXPECT_EQ(answers, QList<bool>{false});
}

TEST(CleanupGate, SaysWhyOnlyWhenNoOneCouldBeAsked)
{
    // The answer the authenticator gives, and whether the notice must be called for it.
    struct Case {
        FakeAuthenticator::Answer answer;
        bool noticed;
    };
    for (const Case c : {Case{FakeAuthenticator::Answer::Unavailable, true}, Case{FakeAuthenticator::Answer::No, false},
             Case{FakeAuthenticator::Answer::Yes, false}}) {
        sz::Defaults defaults;
        // With the setting off the gate would allow the clean-up without asking, and no round
        // would reach the notice.
        defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
        FakeAuthenticator auth(c.answer);
        int notices = 0;
        std::optional<bool> allowed;
        // A reason is set in the rounds for No and Yes as well. Their count of zero thus shows
        // that the outcome decides about the notice, not the mere presence of a reason.
        auth.setUnavailability(sz::Authenticator::Unavailability::noAgent);
        // The hook outlives the call that sets it, while its lambda refers to allowed and notices
        // of this round. It may therefore stay set only as long as those two exist.
        sz::setCleanupGateNotice([&](sz::Authenticator::Unavailability why) {
            EXPECT_FALSE(allowed.has_value()); // the reason is known before the flow ends
            EXPECT_EQ(why, sz::Authenticator::Unavailability::noAgent);
            ++notices;
        });
        sz::authorizeCleanup(defaults, auth, QStringLiteral("reason"), [&](bool ok) { allowed = ok; });
        ASSERT_TRUE(sz::test::waitUntil([&] { return allowed.has_value(); }));
        EXPECT_EQ(notices, c.noticed ? 1 : 0);
        // An authenticator that cannot ask blocks the clean-up just as a refusal does; the notice
        // only adds the reason.
        EXPECT_EQ(*allowed, c.answer == FakeAuthenticator::Answer::Yes);
        // Drops the lambda before the locals it refers to end with this round.
        sz::setCleanupGateNotice({});
    }
}

// pkcheck takes no "--details" (it ends at once: "Unexpected argument"), and polkit refuses any
// detail from a caller that is not root: the prompt's words are the action's own message, so a
// clean-up and a change of the setting that guards clean-ups each have their action.
TEST(PolkitAuthenticator, AsksPkcheckForTheActionOfWhatIsConfirmedAndAnswersLater)
{
    // Replies to any command with exit code 0, which outcomeFor turns into Authenticated. The test
    // is then about which command was built, not about the machine's polkit.
    sz::test::FakeProcessRunner runner([](const QString&, const QStringList&) { return sz::test::FakeProcessRunner::output({}, 0); });
    sz::ProcessRunner::setShared(&runner);
    PolkitAuthenticator auth(QStringLiteral("/usr/bin/pkcheck"));
    bool returned = false;
    std::optional<bool> answer;
    auth.authenticate(QStringLiteral("Authenticate to authorize the cleanup action."), [&](bool ok) {
        EXPECT_TRUE(returned); // never from within the call
        answer = ok;
    });
    returned = true;
    ASSERT_TRUE(sz::test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    std::optional<sz::Authenticator::Verdict> changed;
    // The second request names gateChange, while the first gave no confirmation and so stands for
    // a clean-up. It starts only after the first was answered, which fixes the order of the
    // recorded calls.
    auth.evaluate(sz::Authenticator::Confirmation::gateChange,
        QStringLiteral("Authenticate to change whether cleanup requires authentication."),
        [&](sz::Authenticator::Verdict v) { changed = v; });
    ASSERT_TRUE(sz::test::waitUntil([&] { return changed.has_value(); }));
    EXPECT_EQ(changed->outcome, sz::Authenticator::Outcome::Authenticated);

    const auto calls = runner.calls();
    ASSERT_EQ(calls.size(), 2);
    // The subject is this process by its pid, its start time and its owner, never the pid alone
    // (which another process may hold by the time polkit looks).
    QFile statFile(QStringLiteral("/proc/self/stat"));
    ASSERT_TRUE(statFile.open(QIODevice::ReadOnly));
    const QByteArray stat = statFile.readAll();
    // The command name in the second field stands in parentheses and may hold spaces or a ")"
    // itself, so the split starts after the last ")" and the space behind it. The first piece is
    // then field 3, and field 22, the start time, is at index 22 - 3 = 19.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    const QString subject
        = QStringLiteral("%1,%2,%3").arg(QCoreApplication::applicationPid()).arg(QString::fromLatin1(fields.value(22 - 3))).arg(::getuid());
    // The actions of this build's install: the package's own names, or ones that name the prefix.
    const QString cleanup = QString::fromLatin1(sz::Authenticator::kActionId);
    const QString gate = QString::fromLatin1(sz::Authenticator::kGateChangeActionId);
    EXPECT_TRUE(cleanup.startsWith(QStringLiteral("com.velkora.sorvanacleaner.")) && cleanup.endsWith(QStringLiteral(".authenticate")))
        << cleanup.toStdString();
    // The two actions differ only by this suffix, so a build whose identifiers name its prefix
    // still keeps the pair together.
    EXPECT_EQ(gate, cleanup + QStringLiteral("-setting"));
    // The whole list is compared, so an added, missing or reordered argument fails here,
    // "--details" included.
    EXPECT_EQ(calls[0].arguments,
        (QStringList{
            QStringLiteral("--action-id"), cleanup, QStringLiteral("--process"), subject, QStringLiteral("--allow-user-interaction")}));
    EXPECT_EQ(calls[1].arguments,
        (QStringList{QStringLiteral("--action-id"), gate, QStringLiteral("--process"), subject, QStringLiteral("--allow-user-interaction")}));
    sz::ProcessRunner::setShared(nullptr);
}

// The machine's pkcheck takes the arguments as they are given (asked about an action nobody
// registered, it answers at once without a dialog).
TEST(PolkitAuthenticator, ThePkcheckOfTheMachineTakesTheArguments)
{
    const QString pkcheck = sz::ProcessRunner::findExecutable(QStringLiteral("pkcheck"), {QStringLiteral("/usr/bin")});
    if (pkcheck.isEmpty())
        GTEST_SKIP() << "pkcheck is not installed";
    sz::ProcessRunner::Options options;
    // Limits how long a pkcheck that does not end can hold up the tests.
    options.timeout = std::chrono::seconds(30);
    // The subject is built from this process's real stat record and user, so the real pkcheck gets
    // a subject in the form used for a real request.
    const sz::ProcessResult r = sz::ProcessRunner::shared().run(pkcheck,
        PolkitAuthenticator::pkcheckArguments(QStringLiteral("com.velkora.sorvanacleaner.test.no-such-action"),
            PolkitAuthenticator::processSubject(
                QCoreApplication::applicationPid(), sz::ProcessTable().stat(QCoreApplication::applicationPid()), ::getuid())),
        options);
    // Without a normal exit the checks below would have no exit code or error text to judge.
    ASSERT_TRUE(r.started && r.exitedNormally);
    // An action that nobody registered must not come back as authorized. Some failure is expected;
    // the next checks make sure it is not one about the arguments.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(r.standardError.contains("Unexpected argument")) << r.standardError.toStdString();
    EXPECT_FALSE(r.standardError.contains("Usage")) << r.standardError.toStdString();
    EXPECT_FALSE(r.standardError.contains("pass details")) << r.standardError.toStdString();
}

// No stat record of the process (it cannot be read, or it is another process's): nothing is asked.
TEST(PolkitAuthenticator, TheSubjectNeedsTheProcesssOwnStartTime)
{
    sz::ProcStat stat;
    stat.pid = 41;
    stat.startTime = 123456;
    EXPECT_EQ(PolkitAuthenticator::processSubject(41, stat, 1000), QStringLiteral("41,123456,1000"));
    // The record belongs to pid 41. Joining its start time to pid 42 would describe a process that
    // does not exist, so the result is an empty text.
    EXPECT_EQ(PolkitAuthenticator::processSubject(42, stat, 1000), QString());
    EXPECT_EQ(PolkitAuthenticator::processSubject(41, std::nullopt, 1000), QString());
}

// A pkcheck of the user's that comes first on PATH (~/.local/bin) is never run: it could say yes
// without polkit being asked. Only the machine's own, by its path, is asked.
TEST(PolkitAuthenticator, APkcheckOnPathIsNeverRun)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString own = bin.filePath(QStringLiteral("pkcheck"));
    {
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
    }
    // The file needs the execute bit, or a search of PATH would pass over it and the test would
    // prove nothing.
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Puts the folder first on PATH, ahead of the folders where a real pkcheck may lie.
    const sz::test::ScopedEnv path("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));
    // Says yes to whatever program it is given, so a wrong choice shows in the recorded program
    // name and not in the verdict.
    sz::test::FakeProcessRunner runner([](const QString&, const QStringList&) { return sz::test::FakeProcessRunner::output({}, 0); });
    sz::ProcessRunner::setShared(&runner);
    // Made without a path, so it finds its program itself; the other tests hand one in.
    PolkitAuthenticator auth;
    std::optional<sz::Authenticator::Verdict> verdict;
    auth.evaluate(sz::Authenticator::Confirmation::cleanup, QStringLiteral("reason"), [&](sz::Authenticator::Verdict v) { verdict = v; });
    ASSERT_TRUE(sz::test::waitUntil([&] { return verdict.has_value(); }));
    const auto calls = runner.calls();
    for (const auto& call : calls)
        EXPECT_EQ(call.program, QStringLiteral("/usr/bin/pkcheck"));
    // On a machine without pkcheck the loop above has nothing to check. There the proof is that
    // nothing was run and the verdict is Unavailable, although a willing script lay on PATH.
    if (!QFileInfo(QStringLiteral("/usr/bin/pkcheck")).isExecutable()) {
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(verdict->outcome, sz::Authenticator::Outcome::Unavailable);
    }
    sz::ProcessRunner::setShared(nullptr);
}

TEST(PolkitAuthenticator, NoPolkitMeansNo)
{
    sz::test::FakeProcessRunner runner([](const QString&, const QStringList&) { return sz::test::FakeProcessRunner::notStarted(); });
    sz::ProcessRunner::setShared(&runner);
    PolkitAuthenticator auth(QStringLiteral("/nonexistent/pkcheck"));
    // This overload returns a future instead of taking a callback. Reading result() before it is
    // finished would block this thread, hence the wait first.
    QFuture<bool> f = auth.authenticate(QStringLiteral("reason"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.isFinished(); }));
    // A bool has no room for Unavailable, so a check that could not be started has to come out as
    // false.
    EXPECT_FALSE(f.result());
    sz::ProcessRunner::setShared(nullptr);
}

TEST(CleanupGate, AsksOnlyWhileTheSettingIsOnAndFollowsTheAnswer)
{
    // An empty setting means the key is not stored at all, which differs from a stored false. The
    // field asked tells whether the authenticator must have been consulted.
    struct Case {
        std::optional<QVariant> setting;
        FakeAuthenticator::Answer answer;
        bool asked;
        bool allowed;
    };
    // The first three rows pair a setting that is off with an authenticator that would say No.
    // Being allowed there shows that it was not asked; the last three show that only Yes opens the
    // gate once it is on.
    const QList<Case> cases = {
        {std::nullopt, FakeAuthenticator::Answer::No, false, true},
        {QVariant(false), FakeAuthenticator::Answer::No, false, true},
        {QVariant(QStringLiteral("yes")), FakeAuthenticator::Answer::No, false, true}, // not a Boolean: off
        {QVariant(true), FakeAuthenticator::Answer::Yes, true, true},
        {QVariant(true), FakeAuthenticator::Answer::No, true, false},
        {QVariant(true), FakeAuthenticator::Answer::Unavailable, true, false},
    };
    for (const Case& c : cases) {
        sz::Defaults defaults;
        if (c.setting)
            defaults.setValue(QStringLiteral("requireTouchIDForCleanup"), *c.setting);
        FakeAuthenticator auth(c.answer);
        std::optional<bool> allowed;
        sz::authorizeCleanup(defaults, auth, QStringLiteral("touchid reason"), [&](bool ok) { allowed = ok; });
        // Holds for the rows that ask nobody too, so callers can rely on a later callback whatever
        // the setting is.
        EXPECT_FALSE(allowed.has_value()) << "answered from within the call";
        ASSERT_TRUE(sz::test::waitUntil([&] { return allowed.has_value(); }));
        EXPECT_EQ(*allowed, c.allowed);
        // The fake records the reason of a request, so an empty list means that no request was
        // made.
        EXPECT_EQ(!auth.reasons().isEmpty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(auth.reasons().first(), QStringLiteral("touchid reason"));
        }
    }
}

} // namespace
