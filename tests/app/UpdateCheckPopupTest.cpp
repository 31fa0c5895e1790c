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
