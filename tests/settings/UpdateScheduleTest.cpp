// The check schedule: frequencies, the inclusive due check, the stored values it accepts and
// the edition choice.

#include "settings/UpdateSchedule.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace sz::settings {
namespace {

// One fixed moment for the whole table. Rows give their dates as offsets from it, so the limits
// are exact to the second.
const QDateTime kNow = QDateTime(QDate(2026, 12, 17), QTime(8, 0), QTimeZone::utc());

TEST(UpdateSchedule, DueCheckTable)
{
    using F = AppUpdateCheckFrequency;
    struct Case {
        const char* name;
        F frequency;
        // A QVariant and not a date, so that rows can also pass a missing value or one of the
        // wrong type. Both count as "never checked".
        QVariant last;
        bool due;
    };
    // The limit is inclusive: 86400 seconds are due, 86399 are not. A date ahead of now is not due
    // either. The row with 3600 * 2 is a date 79200 seconds old, 22 hours, and so still inside the
    // day.
    const Case cases[] = {
        {"never checked", F::Daily, QVariant(), true},
        {"exactly one day", F::Daily, kNow.addSecs(-86400), true},
        {"a second short of a day", F::Daily, kNow.addSecs(-86399), false},
        {"a date in the future", F::Daily, kNow.addSecs(3600), false},
        {"future date passed by less than the interval", F::Daily, kNow.addSecs(-86400 + 3600 * 2), false},
        {"a number instead of a date", F::Daily, QVariant(qlonglong(12)), true},
        {"a text instead of a date", F::Weekly, QVariant(QStringLiteral("yesterday")), true},
        {"weekly, six days", F::Weekly, kNow.addSecs(-6 * 86400), false},
        {"monthly is 30 days, not a calendar month", F::Monthly, kNow.addSecs(-2592000), true},
        {"monthly, a second short", F::Monthly, kNow.addSecs(-2591999), false},
        {"off is never due", F::Off, QVariant(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isCheckDue(c.frequency, c.last, kNow), c.due) << c.name;
}

TEST(UpdateSchedule, StoredFrequencyIsReadExactly)
{
    // The stored text must match exactly, small letters included. "Monthly" is not read as monthly
    // but gives the configuration's default, daily, and so does a number.
    const AppUpdateConfiguration config = zirezuvConfiguration();
    EXPECT_EQ(initialFrequency(QVariant(), config), AppUpdateCheckFrequency::Daily);
    EXPECT_EQ(initialFrequency(QStringLiteral("Daily"), config), AppUpdateCheckFrequency::Daily) << "wrong case gives the default";
    EXPECT_EQ(initialFrequency(QStringLiteral("weekly"), config), AppUpdateCheckFrequency::Weekly);
    EXPECT_EQ(initialFrequency(QStringLiteral("off"), config), AppUpdateCheckFrequency::Off);
    EXPECT_EQ(initialFrequency(QStringLiteral("Monthly"), config), AppUpdateCheckFrequency::Daily);
    EXPECT_EQ(initialFrequency(qlonglong(3), config), AppUpdateCheckFrequency::Daily);
    // The plain conversion gives nothing for an unknown text. Falling back to a default is left to
    // initialFrequency().
    EXPECT_FALSE(frequencyFromRaw(QStringLiteral("hourly")));
    EXPECT_EQ(interval(AppUpdateCheckFrequency::Monthly), 2592000);
}

TEST(UpdateSchedule, EditionsAndTheirKeys)
{
    // The match ignores letter case and allows a further part after the name. An identifier ending
    // in "Manager" alone is not enough, and neither is an empty one.
    EXPECT_TRUE(isManagerEdition(QStringLiteral("com.velkora.sorvanamanager")));
    EXPECT_TRUE(isManagerEdition(QStringLiteral("com.velkora.SORVANAMANAGER.beta")));
    EXPECT_FALSE(isManagerEdition(QStringLiteral("com.velkora.Manager")));
    EXPECT_FALSE(isManagerEdition(QString()));
    // The two editions must not share keys, or one would overwrite the other's schedule and last
    // check.
    const AppUpdateConfiguration z = zirezuvConfiguration();
    const AppUpdateConfiguration m = managerConfiguration();
    EXPECT_EQ(z.feedPath, "/zirezuv/appcast.xml");
    EXPECT_EQ(z.frequencyDefaultsKey, "zirezuvUpdateCheckFrequency");
    EXPECT_EQ(m.lastCheckDefaultsKey, "managerLastAutomaticUpdateCheck");
    EXPECT_EQ(m.productName, "Sorvana Manager");
}

} // namespace
} // namespace sz::settings
