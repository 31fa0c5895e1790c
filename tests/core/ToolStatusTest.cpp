// The badges the tools' rows share: what reads as clean, and when a row says nothing at all.
#include "core/ToolStatus.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;

TEST(ToolStatusBadges, SizeBadgeRule)
{
    struct Case {
        bool scanned;
        std::optional<QString> text;
        std::optional<QString> badge;
    };
    const Case cases[] = {
        {false, QString("1 GB"), std::nullopt},
        {true, std::nullopt, QString("All Clean")},
        {true, QString("   \n"), QString("All Clean")},
        {true, QString("Zero KB"), QString("All Clean")},
        {true, QString(" 0 kb "), QString("All Clean")},
        {true, QString("OK"), QString("All Clean")},
        {true, QString("all clean"), QString("All Clean")},
        {true, QString(" 12.3 MB "), QString("12.3 MB")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeBadgeText(c.scanned, c.text), c.badge) << c.text.value_or("<none>").toStdString();
    EXPECT_EQ(bytesBadgeText(true, 0), QString("All Clean"));
    EXPECT_EQ(bytesBadgeText(true, 2'500'000), QString("2.5 MB"));
    EXPECT_FALSE(bytesBadgeText(false, 2'500'000).has_value());
    // A few bytes, as the cloud and share screens write them, are not clean.
    EXPECT_EQ(sizeBadgeText(true, formatByteCount(4, true)), QString("4 bytes"));

    // A size of nothing reads in the interface language and still shows as clean.
    test::ScopedDefaults d;
    d->setString("appLanguage", "fr");
    EXPECT_EQ(sizeBadgeText(true, formatByteCount(0)), localized("clean_badge_all_clean"));
}

// A scan that found nothing because it could not read a place is not clean: the row says which
// place instead, and keeps the size of what it did find.
TEST(ToolStatusBadges, UnreadPlacesReplaceAllCleanWithAWarning)
{
    const QStringList places = {QStringLiteral("/home/u/.cache: Too many open files")};
    ToolStatus clean;
    clean.badgeText = sizeBadgeText(true, std::nullopt);
    markUnreadPlaces(clean, places);
    EXPECT_FALSE(clean.badgeText.has_value());
    EXPECT_EQ(clean.statusIcon, QString("exclamationmark.triangle.fill"));
    EXPECT_EQ(clean.statusTone, StatusTone::warning);
    EXPECT_EQ(clean.statusHelp, unreadPlacesText(places));

    ToolStatus found;
    found.badgeText = QStringLiteral("3 MB");
    markUnreadPlaces(found, places);
    EXPECT_EQ(found.badgeText, QString("3 MB"));
    EXPECT_TRUE(found.statusIcon.has_value());

    ToolStatus read;
    read.badgeText = sizeBadgeText(true, std::nullopt);
    markUnreadPlaces(read, {});
    EXPECT_EQ(read.badgeText, QString("All Clean"));
    EXPECT_FALSE(read.statusIcon.has_value());
}
