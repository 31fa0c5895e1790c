/*
 * Follows a press on the intro card's action to the started signal, either directly or through a
 * confirmation question. Starting records a session key, the title unless a key of its own is set,
 * in a store outside the card, which the fixture empties before each test. The last test covers
 * the separate rule for when the intro pulses.
 */
#include "ui/ToolIntro.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sz::ui;

namespace {
struct Intro : ::testing::Test {
    void SetUp() override { toolIntroSessionKeys::clearForTesting(); }
    ToolIntroController card;
};
} // namespace

TEST_F(Intro, WithoutSessionKeyTheTitleIsRecorded)
{
    card.setTitle("Storage");
    QSignalSpy started(&card, &ToolIntroController::started);
    card.pressAction();
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(toolIntroSessionKeys::contains("Storage"));
}

TEST_F(Intro, ASessionKeyIsRecordedInsteadOfTheTitle)
{
    card.setTitle("Free RAM");
    card.setSessionKey("ram");
    card.pressAction();
    EXPECT_TRUE(toolIntroSessionKeys::contains("ram"));
    EXPECT_FALSE(toolIntroSessionKeys::contains("Free RAM"));
}

TEST_F(Intro, ConfirmationAsksFirstAndOnlyConfirmingStartsAfterClosing)
{
    card.setTitle("Caches");
    card.setRequiresConfirmation(true);
    bool keyAtStart = false, closedAtStart = false;
    int starts = 0;
    // Both flags are sampled inside the slot, which runs during the emit. Read after confirm()
    // returns, they would be true whichever order confirm() used.
    QObject::connect(&card, &ToolIntroController::started, [&] {
        ++starts;
        keyAtStart = toolIntroSessionKeys::contains("Caches");
        closedAtStart = !card.showRedoConfirmation();
    });
    card.pressAction();
    EXPECT_TRUE(card.showRedoConfirmation());
    EXPECT_EQ(starts, 0);
    // An open question has recorded nothing yet, so cancelling it has nothing to undo.
    EXPECT_FALSE(toolIntroSessionKeys::contains("Caches"));

    card.confirm();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(keyAtStart) << "the key is recorded before the tool starts";
    EXPECT_TRUE(closedAtStart) << "the question is closed before the tool starts";
}

TEST_F(Intro, CancellingInEitherLookChangesNothing)
{
    // One card serves both rounds, so the second also shows that a dismissed question can be asked
    // again.
    for (bool premium : {true, false}) {
        card.setTitle("Large Files");
        card.setRequiresConfirmation(true);
        card.setPremium(premium);
        QSignalSpy started(&card, &ToolIntroController::started);
        card.pressAction();
        EXPECT_EQ(card.premiumQuestionShown(), premium);
        EXPECT_EQ(card.systemQuestionShown(), !premium);
        card.dismiss();
        EXPECT_FALSE(card.showRedoConfirmation());
        EXPECT_EQ(started.count(), 0);
        EXPECT_FALSE(toolIntroSessionKeys::contains("Large Files"));
    }
}

TEST_F(Intro, SwitchingTheLookMovesAnOpenQuestionBetweenItsForms)
{
    card.setRequiresConfirmation(true);
    card.pressAction();
    // No look was set before this, so the check also relies on a new card being premium.
    EXPECT_TRUE(card.premiumQuestionShown());
    card.setPremium(false);
    EXPECT_FALSE(card.premiumQuestionShown());
    EXPECT_TRUE(card.systemQuestionShown());
    card.setSystemQuestionShown(false); // the dialog's binding written back
    EXPECT_FALSE(card.showRedoConfirmation());
}

TEST(IntroPulse, OnlyActivePremiumWithTransitions)
{
    for (int bits = 0; bits < 8; ++bits) {
        const bool active = bits & 1, premium = bits & 2, transitions = bits & 4;
        // The three bits run through all eight combinations; 5, for example, is active with
        // transitions but not premium, and must not pulse.
        EXPECT_EQ(introPulses(active, premium, transitions), bits == 7) << bits;
    }
}
