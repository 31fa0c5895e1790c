/*
 * Checks the texts and the ring value shown by the shredder's screen, mostly against the same
 * localized formats the program uses, so a changed translation does not break them.
 */
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "tools/shredder/ShredderText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sz::shredder;
using sz::format;
using sz::countText;
using sz::localized;

// Zero, negative, not-a-number and infinite estimates all show the "calculating" text and not a
// time.
TEST(ShredderText, EstimateRoundsHalvesAwayFromZeroAndNeedsAPositiveDuration)
{
    const QString calculating = localized("calculating_size");
    EXPECT_EQ(text::estimatedTimeText(0), calculating);
    EXPECT_EQ(text::estimatedTimeText(-3), calculating);
    EXPECT_EQ(text::estimatedTimeText(std::nan("")), calculating);
    EXPECT_EQ(text::estimatedTimeText(std::numeric_limits<double>::infinity()), calculating);
    EXPECT_EQ(text::estimatedTimeText(59.4), format(localized("seconds_format"), 59));
    EXPECT_EQ(text::estimatedTimeText(0.4), format(localized("seconds_format"), 0));
    // Rounding comes before the split into minutes: 59.5 becomes 60 and is shown as 1 minute 0
    // seconds, while 59.4 stays 59 seconds.
    EXPECT_EQ(text::estimatedTimeText(59.5), format(localized("minutes_seconds_format"), 1, 0));
    EXPECT_EQ(text::estimatedTimeText(125), format(localized("minutes_seconds_format"), 2, 5));
}

TEST(ShredderText, LevelsPercentagesAndTheRing)
{
    EXPECT_EQ(text::levelName(1), localized("shredder_level_fast"));
    EXPECT_EQ(text::levelName(3), localized("shredder_level_dod"));
    EXPECT_EQ(text::levelName(7), localized("shredder_level_gutmann"));
    // Two passes are not a level of their own and get the same name as seven.
    EXPECT_EQ(text::levelName(2), localized("shredder_level_gutmann"));

    // Percentages are cut, not rounded: 99.9 shows as 99%, so 100% does not appear early.
    EXPECT_EQ(text::percentText(0.999), QStringLiteral("99%"));
    EXPECT_EQ(text::percentText(1.0), QStringLiteral("100%"));
    EXPECT_EQ(text::percentText(1.5), QStringLiteral("150%")); // not clamped
    EXPECT_EQ(text::percentText(std::nan("")), QStringLiteral("0%"));
    // The ring is held between 0 and 1, although the percentage next to it may go past 100.
    EXPECT_EQ(text::ringFraction(1.5), 1.0);
    EXPECT_EQ(text::ringFraction(-0.2), 0.0);
    EXPECT_EQ(text::ringFraction(std::nan("")), 0.0);
}

// Fault: the screen's sizes read "8 bytes" and "20 KB" where every size of the shredder's
// screen is in megabytes and gigabytes (the rows, the destroy button and the report card).
TEST(ShredderText, BytesInMegabytesAndGigabytesOnly)
{
    struct Case {
        qint64 bytes;
        const char* text;
    };
    // Units are decimal. The step to GB depends on the rounded number: 999.94 shows as 999.9 MB,
    // but 999.96 would round to 1000.0 and becomes 1 GB. Megabytes keep one decimal, gigabytes
    // two, and zeros at the end are dropped.
    const Case cases[] = {
        {0, "Zero KB"},
        {8, "0 MB"},
        {20'000, "0 MB"},
        {800'000, "0.8 MB"},
        {2'400'000, "2.4 MB"},
        {10'485'760, "10.5 MB"},
        {184'200'000, "184.2 MB"},
        {999'940'000, "999.9 MB"},
        {999'960'000, "1 GB"},
        {1'532'000'000, "1.53 GB"},
        {2'500'000'000'000, "2500 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::byteText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    EXPECT_EQ(text::reportSummary(3, 20'000), countText("shredder_report_summary_format", 3, 3, QStringLiteral("0 MB")));
}

TEST(ShredderText, TheReportCardListsFiveFailuresAndCountsThemAll)
{
    QStringList failures;
    for (int i = 0; i < 8; ++i)
        failures << QStringLiteral("/f%1: why").arg(i);
    // Entries /f0 to /f4 are listed in their original order, while the headline still counts all
    // eight.
    EXPECT_EQ(text::listedFailures(failures), failures.mid(0, 5));
    EXPECT_EQ(text::reportFailureHeadline(8), format(localized("shredder_report_failed_verification_format"), 8));
    EXPECT_EQ(text::reportSummary(3, 6'000'000), format(localized("shredder_report_summary_format"), 3, QStringLiteral("6 MB")));
}
