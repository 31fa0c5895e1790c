#include "ui/EstimatedProgress.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sz;
using namespace sz::ui;

TEST(EstimatedProgress, CurveAtTheListedTimes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double duration, elapsed, expected;
    };
    const Case cases[] = {
        {10, 0, 0.04},
        {10, 1, 1 - std::pow(0.9, 1.7)}, // 16 %
        {10, 5, 1 - std::pow(0.5, 1.7)}, // 69 %
        {10, 8, 1 - std::pow(0.2, 1.7)}, // 93 %
        {10, 8.5, 0.96},
        {10, 60, 0.96},
        {0, 0.85, 0.96}, // the divisor is never below one second
        {-4, 0.5, 1 - std::pow(0.5, 1.7)},
        {10, -3, 0.04}, // a clock that went backwards
        {nan, 3, 0.04},
        {10, nan, 0.04},
        {std::numeric_limits<double>::infinity(), 5, 0.04},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(estimatedProgress(c.elapsed, c.duration), c.expected, 1e-9) << c.duration << " s at " << c.elapsed;
    EXPECT_EQ(progressPercentText(estimatedProgress(1, 10)), "16%");
    EXPECT_EQ(progressPercentText(estimatedProgress(5, 10)), "69%");
    EXPECT_EQ(progressPercentText(estimatedProgress(8, 10)), "93%");
    EXPECT_EQ(progressPercentText(estimatedProgress(9, 10)), "96%");
}

TEST(EstimatedProgress, MeasuredFractionsAreKeptBetweenFourAndNinetyEightPercent)
{
    EXPECT_EQ(progressPercentText(externalProgressShown(0)), "4%");
    EXPECT_EQ(progressPercentText(externalProgressShown(0.5)), "50%");
    EXPECT_EQ(progressPercentText(externalProgressShown(1.0)), "98%");
    EXPECT_EQ(externalProgressShown(7), 0.98);
    EXPECT_EQ(externalProgressShown(-1), 0.04);
    EXPECT_EQ(externalProgressShown(std::numeric_limits<double>::quiet_NaN()), 0.04);
    EXPECT_EQ(progressPercentText(0.425), "42%");
    EXPECT_EQ(progressPercentText(0.999), "99%");
}

namespace {
struct Ring {
    test::FakeClock clock;
    EstimatedProgressModel model;
    Ring(double duration)
    {
        model.setClock(&clock);
        model.setManualTicks(true);
        model.setEstimatedDuration(duration);
    }
    void after(double seconds)
    {
        clock.advanceMs(qint64(seconds * 1000));
        model.tick();
    }
};
} // namespace

TEST(EstimatedProgressModel, EstimateStartsAtOnceWhenShownAndStopsWhenHidden)
{
    Ring r(10);
    EXPECT_FALSE(r.model.estimating());
    r.model.setActive(true);
    EXPECT_TRUE(r.model.estimating());
    EXPECT_EQ(r.model.percentText(), "4%");
    EXPECT_EQ(r.model.animationDuration(), 250);
    r.after(1);
    EXPECT_EQ(r.model.percentText(), "16%");
    r.after(4);
    EXPECT_EQ(r.model.percentText(), "69%");
    r.model.setActive(false);
    EXPECT_FALSE(r.model.estimating());
    r.after(3);
    EXPECT_EQ(r.model.percentText(), "69%") << "a hidden ring does not advance";

    // Shown again, the estimate counts from its own start: the ring moves backwards.
    r.model.setActive(true);
    EXPECT_EQ(r.model.percentText(), "4%");
}

TEST(EstimatedProgressModel, MeasuredProgressReplacesTheEstimateAndItsRemovalRestartsIt)
{
    Ring r(10);
    r.model.setActive(true);
    r.after(5);
    r.model.setExternalProgress(0.5);
    EXPECT_FALSE(r.model.estimating());
    EXPECT_EQ(r.model.progress(), 0.5);
    EXPECT_EQ(r.model.animationDuration(), 200);
    r.after(3);
    EXPECT_EQ(r.model.progress(), 0.5) << "no estimate runs beside measured progress";
    r.model.setExternalProgress(1.0);
    EXPECT_EQ(r.model.percentText(), "98%");

    r.model.setExternalProgress(QVariant());
    EXPECT_TRUE(r.model.estimating());
    EXPECT_EQ(r.model.progress(), 0.04);
    r.after(1);
    EXPECT_EQ(r.model.percentText(), "16%");
}

TEST(EstimatedProgressModel, AppearingWithMeasuredProgressShowsItWithoutAnimation)
{
    Ring r(18);
    r.model.setExternalProgress(0.3);
    r.model.setActive(true);
    EXPECT_FALSE(r.model.estimating());
    EXPECT_EQ(r.model.progress(), 0.3);
    EXPECT_EQ(r.model.animationDuration(), 0);
}

TEST(EstimatedProgressModel, WithTransitionsOffEveryChangeJumps)
{
    Ring r(10);
    r.model.setTransitions(false);
    r.model.setActive(true);
    r.after(1);
    EXPECT_EQ(r.model.animationDuration(), 0);
    r.model.setExternalProgress(0.5);
    EXPECT_EQ(r.model.animationDuration(), 0);
}

TEST(EstimatedProgressModel, ZeroDurationReachesTheCapWithinOneSecond)
{
    Ring r(0);
    r.model.setActive(true);
    r.after(0.5);
    EXPECT_LT(r.model.progress(), 0.96);
    r.after(0.35);
    EXPECT_EQ(r.model.progress(), 0.96);
}
