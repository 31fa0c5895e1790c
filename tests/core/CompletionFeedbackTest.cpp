/*
 * Checks how CompletionFeedback announces a finished clean-up or scan, using fakes for the
 * notification service, the sounds and the attention request. The fake service holds its answers
 * back: a test calls a notify method, then deliverAll(), and only then finds the posts in added().
 * Attention requests and sound calls are counted at once, without that step. The fixture keeps one
 * set of fakes and builds the object through make(). The two tests that vary the switches or the
 * authorization build a local set for each table row, so their counts start from zero.
 */
#include "CoreFixtures.h"

#include "core/CompletionFeedback.h"
#include "core/JsonForm.h"
#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"
#include "support/FakeLocalNotifications.h"
#include "support/FakeSound.h"
#include "support/FakeUserAttention.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sz;
using Status = LocalNotifications::AuthorizationStatus;

namespace {

// The flag has to be set here, because a report built without it posts nothing and asks for no
// attention, as the first test shows. The default 1'500'000 bytes and 12 items give the "1.5 MB"
// and "12 removed items" of the text test.
CleanupReport notifyingReport(qint64 freed = 1'500'000, qint64 items = 12)
{
    return CleanupReport(QStringLiteral("Caches"), items, freed, std::nullopt, test::fixedDate(), {.postSystemNotification = true});
}

class Feedback : public ::testing::Test {
protected:
    // The expected texts below are English literals, so the language is fixed before any feedback
    // object exists.
    Feedback() { defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en")); }

    // Each call replaces both the sound library and the feedback object, so a reference from an
    // earlier call must not be used again. The table tests call it once per row to begin with a
    // sound that has not been looked up. The notification and attention fakes are kept and go on
    // counting.
    CompletionFeedback& make(bool namedSound = true, bool resourceSound = true)
    {
        sounds = std::make_unique<test::FakeSoundLibrary>(namedSound, resourceSound);
        feedback = std::make_unique<CompletionFeedback>(*defaults, notifications, *sounds, attention);
        return *feedback;
    }

    test::ScopedDefaults defaults; // the text lookup reads the language from the shared defaults
    test::FakeLocalNotifications notifications;
    test::FakeUserAttention attention;
    // Declared before feedback, so it is destroyed after the object that was handed this library.
    std::unique_ptr<test::FakeSoundLibrary> sounds;
    std::unique_ptr<CompletionFeedback> feedback;
};

} // namespace

TEST_F(Feedback, AReportThatDoesNotAskGivesNeitherNotificationNorAttention)
{
    CompletionFeedback& f = make();
    f.notifyCleanupCompletion(CleanupReport(QStringLiteral("Caches"), 1, 1, std::nullopt, test::fixedDate()));
    // Delivered before the checks, so that a post still waiting for its answer would turn up in
    // added() and fail the test.
    notifications.deliverAll();
    EXPECT_TRUE(notifications.added().isEmpty());
    EXPECT_EQ(notifications.pendingAnswers(), 0);
    EXPECT_EQ(attention.requests(), 0);
}

TEST_F(Feedback, CleanupNotificationTextsAndIdentifier)
{
    CompletionFeedback& f = make();
    const CleanupReport r = notifyingReport();
    f.notifyCleanupCompletion(r);
    EXPECT_TRUE(notifications.added().isEmpty()); // posted when the service answers
    EXPECT_EQ(attention.requests(), 1);           // at once, without waiting for it
    notifications.deliverAll();
    ASSERT_EQ(notifications.added().size(), 1);
    const auto n = notifications.added()[0];
    // The identifier is built from the report's own id, so it can be told beforehand and stays the
    // same when the report is announced again.
    EXPECT_EQ(n.identifier, QStringLiteral("cleanup-") + json::uuidText(r.id()));
    EXPECT_EQ(n.title, QStringLiteral("Cleanup Complete"));
    EXPECT_EQ(n.body, QStringLiteral("1.5 MB freed across 12 removed items."));
    EXPECT_TRUE(n.defaultSound);
}

// Faults: files moved to the Trash were announced as space freed (nothing is freed until the Trash
// is emptied), and 14 bytes freed read "1 KB freed".
TEST_F(Feedback, TheBodySaysWhatHappenedToTheBytes)
{
    // The rows cross the two choices of wording, freed or moved and one item or several. Sizes
    // count in decimal units: 6'700'000 / 1'000'000 gives 6.7 MB.
    const struct {
        qint64 bytes;
        qint64 items;
        bool movedToTrash;
        const char* body;
    } cases[] = {
        {14, 1, false, "14 bytes freed by removing 1 item."},
        {6'700'000, 1, true, "6.7 MB moved to the Trash (1 item)."},
        {1'600'000, 2, true, "1.6 MB moved to the Trash (2 items)."},
        {1'600'000, 2, false, "1.6 MB freed across 2 removed items."},
    };
    CompletionFeedback& f = make();
    for (const auto& c : cases)
        f.notifyCleanupCompletion(CleanupReport(QStringLiteral("Trash"), c.items, c.bytes, std::nullopt, test::fixedDate(),
            {.postSystemNotification = true, .movedToTrash = c.movedToTrash}));
    notifications.deliverAll();
    // An assertion that stops the test, since the loop below indexes added() up to this size.
    // Posts are expected in the order of the calls, so row i belongs to entry i.
    ASSERT_EQ(notifications.added().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(notifications.added()[qsizetype(i)].body, QString::fromUtf8(cases[i].body)) << i;
}

// A clean-up is identified by its report, a scan by a new id on every call, even when its texts
// are equal.
TEST_F(Feedback, TheSameReportTwiceReplacesItsNotification)
{
    CompletionFeedback& f = make();
    const CleanupReport r = notifyingReport();
    f.notifyCleanupCompletion(r);
    f.notifyCleanupCompletion(r);
    f.notifyScanCompletion(QStringLiteral("3 s"), QStringLiteral("2 GB"));
    f.notifyScanCompletion(QStringLiteral("3 s"), QStringLiteral("2 GB"));
    notifications.deliverAll();
    ASSERT_EQ(notifications.added().size(), 4);
    EXPECT_EQ(notifications.added()[0].identifier, notifications.added()[1].identifier);
    EXPECT_NE(notifications.added()[2].identifier, notifications.added()[3].identifier);
    // Four posts leave three on show: the two clean-up posts share one identifier and count once,
    // the two scans count separately.
    EXPECT_EQ(notifications.shown().size(), 3);
}

TEST_F(Feedback, ScanNotification)
{
    CompletionFeedback& f = make();
    f.notifyScanCompletion(QStringLiteral("1 min 4 s"), QStringLiteral("3.2 GB"));
    EXPECT_EQ(attention.requests(), 1);
    notifications.deliverAll();
    ASSERT_EQ(notifications.added().size(), 1);
    const auto n = notifications.added()[0];
    EXPECT_TRUE(n.identifier.startsWith(QStringLiteral("scan-")));
    // mid(5) cuts off the five characters of "scan-"; what remains must parse as a UUID and, by
    // the next check, hold no lower-case letters.
    EXPECT_TRUE(json::parseUuid(n.identifier.mid(5)));
    EXPECT_EQ(n.identifier.mid(5), n.identifier.mid(5).toUpper());
    EXPECT_EQ(n.title, QStringLiteral("Scan Complete"));
    EXPECT_EQ(n.body, QStringLiteral("The scan took 1 min 4 s and found 3.2 GB of accumulated files."));
}

// Notification and attention each have a switch, and turning one off must leave the other working.
// The rows with an empty QVariant() expect the effect, so both are on by default.
TEST_F(Feedback, TheTwoSwitchesActApart)
{
    const struct {
        QVariant notification;
        QVariant attention;
        bool posts;
        bool asks;
    } cases[] = {
        {QVariant(), QVariant(), true, true},
        {QVariant(false), QVariant(), false, true},
        {QVariant(), QVariant(false), true, false},
        {QVariant(true), QVariant(true), true, true},
        // The store's Boolean reading of other types.
        {QVariant(qlonglong(0)), QVariant(QStringLiteral("NO")), false, false},
        {QVariant(QStringLiteral("yes")), QVariant(qlonglong(1)), true, true},
    };
    for (const auto& c : cases) {
        test::FakeLocalNotifications n;
        test::FakeUserAttention a;
        test::FakeSoundLibrary s(true, true);
        // The store is shared by all rows, so both keys are written each time; otherwise a row
        // would inherit the values of the one before.
        defaults->setValue(sz::prefs::name(sz::prefs::cleanupCompletionNotificationEnabled), c.notification);
        defaults->setValue(sz::prefs::name(sz::prefs::cleanupCompletionDockBounceEnabled), c.attention);
        CompletionFeedback f(*defaults, n, s, a);
        f.notifyCleanupCompletion(notifyingReport());
        f.notifyScanCompletion(QStringLiteral("1 s"), QStringLiteral("1 KB"));
        n.deliverAll();
        // Two calls were made, one clean-up and one scan, so the count is 2 or 0. The keys are
        // named after the clean-up but govern the scan as well.
        EXPECT_EQ(n.added().size(), c.posts ? 2 : 0) << c.notification.toString().toStdString();
        EXPECT_EQ(a.requests(), c.asks ? 2 : 0) << c.attention.toString().toStdString();
    }
}

// Only an undetermined status leads to a question, and the answer then decides whether the waiting
// notification is posted. In the Denied row the user would grant, yet nothing is asked or posted.
TEST_F(Feedback, Authorization)
{
    const struct {
        Status status;
        bool grants;
        bool posts;
        int asks;
    } cases[] = {
        {Status::Authorized, true, true, 0},
        {Status::Provisional, true, true, 0},
        {Status::Denied, true, false, 0},
        {Status::NotDetermined, true, true, 1},
        {Status::NotDetermined, false, false, 1},
    };
    for (const auto& c : cases) {
        test::FakeLocalNotifications n(c.status);
        n.setUserGrants(c.grants);
        test::FakeUserAttention a;
        test::FakeSoundLibrary s(true, true);
        CompletionFeedback f(*defaults, n, s, a);
        f.notifyCleanupCompletion(notifyingReport());
        n.deliverAll();
        EXPECT_EQ(n.added().size(), c.posts ? 1 : 0) << int(c.status);
        EXPECT_EQ(n.authorizationRequests(), c.asks);
        // Attention does not depend on the authorization: it is requested once even where the
        // notification is refused.
        EXPECT_EQ(a.requests(), 1);
        // Once the user has answered, nobody asks again.
        f.notifyCleanupCompletion(notifyingReport());
        n.deliverAll();
        EXPECT_EQ(n.authorizationRequests(), c.asks);
        // The second report follows the first answer: granted, it brings the total to 2; refused,
        // it stays at 0.
        EXPECT_EQ(n.added().size(), c.posts ? 2 : 0);
    }
}

TEST_F(Feedback, TheSoundRestartsInsteadOfOverlapping)
{
    CompletionFeedback& f = make();
    f.playCleanupCompletionSound();
    f.playCleanupCompletionSound();
    // The first call gives "rewind", "play". The second finds the sound still playing and puts a
    // "stop" in front, which makes five entries.
    EXPECT_EQ(sounds->named().calls(), (QStringList{"rewind", "play", "stop", "rewind", "play"}));
    EXPECT_EQ(sounds->named().overlaps(), 0);
    // Once the sound has ended by itself there is nothing to stop, so the third call adds just
    // "rewind" and "play" after the first five entries.
    sounds->named().endPlaying();
    f.playCleanupCompletionSound();
    EXPECT_EQ(sounds->named().calls().mid(5), (QStringList{"rewind", "play"}));
}

TEST_F(Feedback, TheSoundIsLookedUpOnceNamedFirst)
{
    // The resource file is a fallback, tried only when no sound of that name is found; the
    // expected lookups list the attempts in order.
    const struct {
        bool named;
        bool resource;
        QStringList lookups;
    } cases[] = {
        {true, true, {"named:SomNotificacao"}},
        {false, true, {"named:SomNotificacao", "resource:SomNotificacao.wav"}},
        {false, false, {"named:SomNotificacao", "resource:SomNotificacao.wav"}},
    };
    for (const auto& c : cases) {
        CompletionFeedback& f = make(c.named, c.resource);
        for (int i = 0; i < 3; ++i)
            f.playCleanupCompletionSound(); // missing: silent every time, never looked up again
        EXPECT_EQ(sounds->lookups(), c.lookups);
        // Three plays against a single round of lookups show that the sound found is kept. The
        // resource may play only where the named one is missing.
        EXPECT_EQ(sounds->named().calls().count(QStringLiteral("play")), c.named ? 3 : 0);
        EXPECT_EQ(sounds->resource().calls().count(QStringLiteral("play")), !c.named && c.resource ? 3 : 0);
    }
}

TEST_F(Feedback, TheSoundSwitch)
{
    // An absent value means the sound plays. The text "0" and the number 0.0 both read as off, so
    // the switch must be read through the store's Boolean conversion and not compared with false.
    const struct {
        QVariant value;
        bool plays;
    } cases[] = {
        {QVariant(), true},
        {QVariant(true), true},
        {QVariant(false), false},
        {QVariant(QStringLiteral("0")), false},
        {QVariant(0.0), false},
    };
    for (const auto& c : cases) {
        defaults->setValue(sz::prefs::name(sz::prefs::cleanupCompletionSoundEnabled), c.value);
        CompletionFeedback& f = make();
        f.playCleanupCompletionSound();
        EXPECT_EQ(sounds->named().calls().count(QStringLiteral("play")), c.plays ? 1 : 0) << c.value.toString().toStdString();
    }
}
