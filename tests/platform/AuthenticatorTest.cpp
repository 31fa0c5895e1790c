#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeProcessRunner.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using sz::PolkitAuthenticator;
using sz::test::FakeAuthenticator;

namespace {

TEST(PolkitAuthenticator, OnlyASuccessfulCheckIsYes)
{
    using A = PolkitAuthenticator::Answer;
    EXPECT_EQ(PolkitAuthenticator::answerFor(true, true, 0), A::Yes);
    EXPECT_EQ(PolkitAuthenticator::answerFor(true, true, 1), A::No);
    EXPECT_EQ(PolkitAuthenticator::answerFor(true, true, 2), A::No);
    EXPECT_EQ(PolkitAuthenticator::answerFor(true, true, 3), A::No);
    EXPECT_EQ(PolkitAuthenticator::answerFor(true, true, 127), A::Unavailable);
    EXPECT_EQ(PolkitAuthenticator::answerFor(false, false, -1), A::Unavailable);
    EXPECT_EQ(PolkitAuthenticator::answerFor(true, false, 0), A::Unavailable);
}

TEST(PolkitAuthenticator, AsksPkcheckForOurActionWithTheReasonUnchangedAndAnswersLater)
{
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
    const auto calls = runner.calls();
    ASSERT_EQ(calls.size(), 1);
    const QStringList& a = calls[0].arguments;
    EXPECT_EQ(a.value(0), QStringLiteral("--action-id"));
    EXPECT_EQ(a.value(1), QStringLiteral("com.velkora.sorvanacleaner.authenticate"));
    EXPECT_TRUE(a.contains(QStringLiteral("--allow-user-interaction")));
    EXPECT_EQ(a.last(), QStringLiteral("Authenticate to authorize the cleanup action."));
    sz::ProcessRunner::setShared(nullptr);
}

TEST(PolkitAuthenticator, NoPolkitMeansNo)
{
    sz::test::FakeProcessRunner runner([](const QString&, const QStringList&) { return sz::test::FakeProcessRunner::notStarted(); });
    sz::ProcessRunner::setShared(&runner);
    PolkitAuthenticator auth(QStringLiteral("/nonexistent/pkcheck"));
    QFuture<bool> f = auth.authenticate(QStringLiteral("reason"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.isFinished(); }));
    EXPECT_FALSE(f.result());
    sz::ProcessRunner::setShared(nullptr);
}

TEST(CleanupGate, AsksOnlyWhileTheSettingIsOnAndFollowsTheAnswer)
{
    struct Case {
        std::optional<QVariant> setting;
        FakeAuthenticator::Answer answer;
        bool asked;
        bool allowed;
    };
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
        EXPECT_FALSE(allowed.has_value()) << "answered from within the call";
        ASSERT_TRUE(sz::test::waitUntil([&] { return allowed.has_value(); }));
        EXPECT_EQ(*allowed, c.allowed);
        EXPECT_EQ(!auth.reasons().isEmpty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(auth.reasons().first(), QStringLiteral("touchid reason"));
        }
    }
}

} // namespace
