#include "app/UpdateCheckWindow.h"

#include "support/FakeUpdateManager.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sz;
using Content = UpdateCheckPopupModel::Content;

TEST(UpdateCheckPopup, ShowsCheckingThenUpToDate)
{
    sz::test::FakeUpdateManager manager;
    UpdateCheckPopupModel card(manager);
    QSignalSpy dismissed(&card, &UpdateCheckPopupModel::dismissed);
    card.appeared();
    card.arm();
    manager.checkForUpdateInformation();
    EXPECT_EQ(card.content(), Content::Checking);
    manager.finishProbe(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(card.content(), Content::UpToDate);
    EXPECT_TRUE(dismissed.isEmpty()); // stays until OK
    card.ok();
    ASSERT_TRUE(sz::test::waitUntil([&] { return !dismissed.isEmpty(); }));
    EXPECT_FALSE(dismissed.first().first().toBool());
}

TEST(UpdateCheckPopup, AFoundUpdateHandsOverOnceArmed)
{
    sz::test::FakeUpdateManager manager;
    UpdateCheckPopupModel card(manager);
    QSignalSpy dismissed(&card, &UpdateCheckPopupModel::dismissed);
    card.appeared();
    card.arm();
    manager.checkForUpdateInformation();
    // The checking flag drops before the outcome is stored; the card still sees the outcome.
    manager.finishProbe(QStringLiteral("2.0"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return !dismissed.isEmpty(); }));
    EXPECT_TRUE(dismissed.first().first().toBool());
}

TEST(UpdateCheckPopup, AProbeEndingBeforeTheCardIsArmedIsNotActedOn)
{
    sz::test::FakeUpdateManager manager;
    UpdateCheckPopupModel card(manager);
    QSignalSpy dismissed(&card, &UpdateCheckPopupModel::dismissed);
    manager.checkForUpdateInformation();
    manager.finishProbe(QStringLiteral("2.0"));
    QCoreApplication::processEvents();
    EXPECT_EQ(card.content(), Content::UpdateFound);
    EXPECT_TRUE(dismissed.isEmpty());
    // A later probe that ends once armed is acted on.
    card.arm();
    manager.checkForUpdateInformation();
    manager.finishProbe(QStringLiteral("2.0"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return !dismissed.isEmpty(); }));
}

TEST(UpdateCheckPopup, ARefusedProbeChangesNothing)
{
    sz::test::FakeUpdateManager manager;
    manager.canCheck = false;
    UpdateCheckPopupModel card(manager);
    card.arm();
    manager.checkForUpdateInformation();
    EXPECT_EQ(manager.probes, 1);
    EXPECT_EQ(card.content(), Content::UpToDate);
}

// A check that cannot run (no update address) or ends without an answer is never shown as "up to
// date": the card says no check could be made, with the reason, and stays until OK.
TEST(UpdateCheckPopup, ACheckThatCouldNotRunSaysSoAndWhy)
{
    sz::test::FakeUpdateManager manager;
    UpdateCheckPopupModel card(manager);
    QSignalSpy dismissed(&card, &UpdateCheckPopupModel::dismissed);
    card.appeared();
    card.arm();
    // The update service could not start: no probe can begin.
    manager.failCheck(QStringLiteral("Updates haven't been configured yet."));
    manager.canCheck = false;
    manager.checkForUpdateInformation();
    QCoreApplication::processEvents();
    EXPECT_EQ(card.content(), Content::CouldNotCheck);
    EXPECT_EQ(card.failureReason(), QStringLiteral("Updates haven't been configured yet."));

    // A probe that ends without an answer says so too; one that answers is up to date again.
    manager.canCheck = true;
    manager.checkForUpdateInformation();
    EXPECT_EQ(card.content(), Content::Checking);
    EXPECT_TRUE(card.failureReason().isEmpty());
    manager.failCheck(QStringLiteral("The update feed could not be read."));
    QCoreApplication::processEvents();
    EXPECT_EQ(card.content(), Content::CouldNotCheck);
    EXPECT_EQ(card.failureReason(), QStringLiteral("The update feed could not be read."));
    EXPECT_TRUE(dismissed.isEmpty()) << "it stays until OK";
    manager.checkForUpdateInformation();
    manager.finishProbe(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(card.content(), Content::UpToDate);
}

TEST(UpdateCheckPopup, TheStandInThatCannotCheckIsNeverUpToDate)
{
    UnavailableUpdateManager manager;
    UpdateCheckPopupModel card(manager);
    manager.checkForUpdateInformation();
    EXPECT_EQ(card.content(), Content::CouldNotCheck);
}
