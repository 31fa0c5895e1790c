/*
 * Checks the model behind the scan activity panel: which activity it shows first, the sizes of its
 * progress bar, its dragged position and its unfolded queue. The activity list drives the model: a
 * new list picks the primary and the queue anew, and an empty one also resets position and
 * folding. The last case checks that an activity survives being turned into a variant and back.
 */
#include "app/ScanActivityHud.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;

namespace {
// Builds an activity without known progress that is not queued. waiting() differs from it only in
// isQueued, so differences between the two in the tests come from that flag.
ZirezuvScanActivity running(const char* id)
{
    return {QLatin1String(id), QStringLiteral("Title"), QStringLiteral("Detail"), QStringLiteral("trash"), QColor(31, 166, 64),
        ZirezuvSidebarItem::caches, std::nullopt, true, false};
}
ZirezuvScanActivity waiting(const char* id)
{
    ZirezuvScanActivity a = running(id);
    a.isQueued = true;
    return a;
}
} // namespace

TEST(ScanHud, PrimaryIsTheFirstRunningActivityElseTheFirst)
{
    ZirezuvScanActivityHudModel m;
    EXPECT_FALSE(m.hasPrimary());
    // "r1" stands second but is the first one running, so it goes before "w1". With no running
    // activity, as in the next list, the first entry is taken.
    m.setActivityList({waiting("w1"), running("r1"), waiting("w2")});
    EXPECT_EQ(m.primaryActivity()->id, QStringLiteral("r1"));
    EXPECT_EQ(m.queued().size(), 2);
    m.setActivityList({waiting("w1"), waiting("w2")});
    EXPECT_EQ(m.primaryActivity()->id, QStringLiteral("w1"));
    // A waiting primary is shown in this orange and not in its own colour (31, 166, 64).
    EXPECT_EQ(m.primaryTint(), QColor(255, 149, 0));
    // The queue includes the primary when it is itself waiting.
    EXPECT_EQ(m.queued().size(), 2);
    sz::test::ScopedDefaults d;
    // The chip's text is localized, so the language is fixed and just the count at its start is
    // compared.
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    EXPECT_TRUE(m.queueChipText().startsWith(QStringLiteral("+2 ")));
}

TEST(ScanHud, ProgressBarGeometry)
{
    const double w = ZirezuvScanActivityHudModel::kCardWidth - 2 * ZirezuvScanActivityHudModel::kHorizontalPadding;
    ASSERT_DOUBLE_EQ(w, 342.0);
    // 0.4 of 342 is 136.8. A progress of 0.01 would give 3.42 and is raised to the minimum of 8,
    // and 1.5 is held at the full width.
    EXPECT_NEAR(ZirezuvScanActivityHudModel::progressFillWidth(w, 0.4), 136.8, 1e-9);
    EXPECT_DOUBLE_EQ(ZirezuvScanActivityHudModel::progressFillWidth(w, 0.01), 8.0);
    EXPECT_DOUBLE_EQ(ZirezuvScanActivityHudModel::progressFillWidth(w, 1.5), 342.0);
    // The moving part takes 28 percent of the width: 0.28 * 342 = 95.76, and (342 - 95.76) / 2 =
    // 123.12 centres it. At a width of 100 the share would be 28, so the minimum of 34 applies.
    EXPECT_NEAR(ZirezuvScanActivityHudModel::indeterminateWidth(w), 95.76, 1e-9);
    EXPECT_NEAR(ZirezuvScanActivityHudModel::indeterminateOffset(w), 123.12, 1e-9);
    EXPECT_DOUBLE_EQ(ZirezuvScanActivityHudModel::indeterminateWidth(100), 34.0);
}

TEST(ScanHud, DraggingAddsUpAndTheQueueToggles)
{
    ZirezuvScanActivityHudModel m;
    m.dragChanged(30, -10);
    EXPECT_EQ(m.dragOffset(), QPointF(30, -10));
    // Ending a drag moves its distance into the lasting offset and clears the running one. The
    // next drag counts from zero again, so (5, 5) is added to (30, -10) and gives (35, -5).
    m.dragEnded(30, -10);
    EXPECT_EQ(m.offset(), QPointF(30, -10));
    EXPECT_EQ(m.dragOffset(), QPointF());
    m.dragEnded(5, 5);
    EXPECT_EQ(m.offset(), QPointF(35, -5));
    m.toggleQueueExpanded();
    m.toggleQueueExpanded();
    EXPECT_FALSE(m.isQueueExpanded());
}

// Fault: the panel is kept once made, and kept the place it was dragged to and its unfolded
// queue for the next scan. Its state lasts while it shows; once the list empties the next panel
// starts folded at its home place.
TEST(ScanHud, AnEmptiedListPutsThePanelBackFolded)
{
    ZirezuvScanActivityHudModel m;
    m.setActivityList({running("r1"), waiting("w1")});
    m.dragEnded(30, -10);
    // A drag is left unfinished on purpose, so that emptying the list has to clear the running
    // distance as well as the lasting one.
    m.dragChanged(4, 4);
    m.toggleQueueExpanded();
    // A change of the list while the panel shows keeps both.
    m.setActivityList({waiting("w1")});
    EXPECT_EQ(m.offset(), QPointF(30, -10));
    EXPECT_TRUE(m.isQueueExpanded());

    m.setActivityList({});
    EXPECT_EQ(m.offset(), QPointF());
    EXPECT_EQ(m.dragOffset(), QPointF());
    EXPECT_FALSE(m.isQueueExpanded());
    m.setActivityList({running("r2")});
    EXPECT_EQ(m.offset(), QPointF());
    EXPECT_FALSE(m.isQueueExpanded());
}

TEST(ScanHud, ActivitiesSurviveTheVariantFormThePanelReads)
{
    ZirezuvScanActivity a = running("caches");
    // 0.25 is exact in binary, so the value can be compared for equality after the round trip.
    a.progress = 0.25;
    a.target = ZirezuvSidebarItem::duplicateFiles;
    const ZirezuvScanActivity back = ZirezuvScanActivity::fromVariant(a.toVariant());
    EXPECT_EQ(back.progress, 0.25);
    EXPECT_EQ(back.target, ZirezuvSidebarItem::duplicateFiles);
    ZirezuvScanActivity none = running("x");
    // Target and progress are optional. When absent they must come back absent, not as zero or as
    // some sidebar item.
    none.target.reset();
    EXPECT_FALSE(ZirezuvScanActivity::fromVariant(none.toVariant()).target);
    EXPECT_FALSE(ZirezuvScanActivity::fromVariant(none.toVariant()).progress);
}
