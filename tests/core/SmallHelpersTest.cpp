/*
 * Checks small lookup, formatting and settings helpers, for the most part through tables that pair
 * an input with its expected result. The enum tests go from value to raw text and back, so a
 * renamed entry fails in at least one direction. The achievement tests also hold several tables
 * against each other: definition rows, the list of ids and the fallback percentages must cover the
 * same 24 entries. The settings tests build a local Defaults, where the order of reading and
 * writing matters.
 */
#include "core/Achievements.h"
#include "core/AppNotice.h"
#include "core/DefaultsReading.h"
#include "core/NoticesDefaults.h"
#include "core/SidebarItem.h"
#include "core/VersionLabel.h"
#include "platform/Defaults.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace sz;

// Both parts are trimmed, and the build is added in brackets only when it says something new. It
// is dropped when it is blank, equals the version, or already stands in brackets of its own:
// "2.4.1 (318)" with build "318" stays as it is, whereas "2.4.1 (beta 318)" gains a second
// bracket.
TEST(VersionLabel, Cases)
{
    // Lets a row say "absent", as distinct from empty or blank text; the label comes out the same
    // for all three.
    const std::optional<QString> none;
    const struct {
        std::optional<QString> version, build;
        const char* label;
    } cases[] = {
        {QStringLiteral("2.4.1"), QStringLiteral("318"), "2.4.1 (318)"},
        {QStringLiteral(" 2.4.1\n"), QStringLiteral("  318 "), "2.4.1 (318)"},
        {QStringLiteral("2.4.1"), QStringLiteral("2.4.1"), "2.4.1"},
        {QStringLiteral("2.4.1"), none, "2.4.1"},
        {QStringLiteral("2.4.1"), QStringLiteral("   "), "2.4.1"},
        {QStringLiteral("2.4.1 (318)"), QStringLiteral("318"), "2.4.1 (318)"},
        {QStringLiteral("2.4.1 (beta 318)"), QStringLiteral("318"), "2.4.1 (beta 318) (318)"},
        {none, QStringLiteral("318"), "318"},
        {QStringLiteral(""), QStringLiteral("   "), ""},
        {none, none, ""},
    };
    // The message prints a placeholder for an absent part, so a failing row with no version can be
    // told from one with an empty version.
    for (const auto& c : cases)
        EXPECT_EQ(formatVersionWithBuild(c.version, c.build), QString::fromUtf8(c.label))
            << c.version.value_or(QStringLiteral("<none>")).toStdString() << " / "
            << c.build.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(SidebarItem, RawValuesAreTheCaseNamesInOrder)
{
    // The position counts as well as the spelling: a new sidebar item has to be entered here at
    // the same index it has in allItems().
    const char* expected[] = {"home", "appThinning", "caches", "loginItems", "scheduledTasks", "trashDownloads", "ramOptimizer", "storage",
        "largeFiles", "monitor", "shredder", "settings", "machine", "duplicateFiles", "oldFiles", "privacySweep", "about", "metrics",
        "cloudOptimizer", "networkScanner", "maintenance", "aiModels", "batteryOptimizer", "notices"};
    // This must stop the test instead of just recording a failure, because the loop indexes
    // allItems() by positions taken from the expected list.
    ASSERT_EQ(sidebar::allItems().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(sidebar::rawValue(sidebar::allItems()[i]), QString::fromLatin1(expected[i]));
        EXPECT_EQ(sidebar::fromRawValue(QString::fromLatin1(expected[i])), sidebar::allItems()[i]);
        // An item hashes exactly as its raw text does under the same seed, so renaming an item
        // also changes its hash.
        EXPECT_EQ(qHash(sidebar::allItems()[i], 7), qHash(QString::fromLatin1(expected[i]), 7));
    }
    // The lookup is case-sensitive: "caches" is an item, "Caches" gives an empty optional.
    EXPECT_FALSE(sidebar::fromRawValue(QStringLiteral("Caches")));
}

TEST(Achievements, EveryIdHasOneRowAndOneFallback)
{
    const auto& rows = achievements::allDefinitions();
    ASSERT_EQ(rows.size(), 24u);
    QSet<AchievementID> seen;
    for (const AchievementDefinition& d : rows) {
        // Has to come before the insert, or every id would look like a duplicate of itself.
        EXPECT_FALSE(seen.contains(d.id)) << achievements::rawValue(d.id).toStdString();
        seen.insert(d.id);
        EXPECT_TRUE(d.isEmoji);
        EXPECT_TRUE(achievements::fallbackGlobalPercentages().contains(d.id));
        EXPECT_EQ(d.color.alphaF(), 1.0f);
        // The category exists in the enum, but no row may use it.
        EXPECT_NE(d.category, AchievementCategory::uninstaller);
    }
    EXPECT_EQ(seen.size(), 24);
    // Together with the lookup made for each row, the equal size shows that the fallback table
    // holds no id without a row.
    EXPECT_EQ(achievements::fallbackGlobalPercentages().size(), 24);
    // Starts from the ids instead of the rows, so an id that has no definition stops the test
    // before its raw value is checked.
    for (AchievementID id : achievements::allIDs()) {
        ASSERT_TRUE(achievements::definition(id));
        EXPECT_EQ(achievements::idFromRawValue(achievements::rawValue(id)), id);
    }
}

TEST(Achievements, RowsOfNote)
{
    using A = AchievementID;
    // Rows are kept in display order, not in enum order, so an id cast to int must not be used as
    // an index into them. Index 9 holds the id whose enum value is 16.
    const auto& rows = achievements::allDefinitions();
    EXPECT_EQ(rows[9].id, A::network_inspector); // tenth shown, seventeenth declared
    EXPECT_EQ(int(A::network_inspector), 16);
    EXPECT_EQ(achievements::rawValue(A::network_inspector), QStringLiteral("network_inspector"));

    // Each flag adds 0 or 1. A total of 1 and the check on easter_egg together prove that it is
    // the only secret row.
    int secrets = 0;
    for (const auto& d : rows)
        secrets += d.isSecret;
    EXPECT_EQ(secrets, 1);
    EXPECT_TRUE(achievements::definition(A::easter_egg)->isSecret);
    EXPECT_EQ(achievements::definition(A::easter_egg)->category, AchievementCategory::secret);

    // In these rows the progressive goals have targets above 1, while a goal reached in a single
    // step has target 1 and is not progressive.
    const struct {
        A id;
        double target;
        bool progressive;
    } goals[] = {
        {A::heavy_clean, 25, true},
        {A::century_zirezuv, 100, true},
        {A::titan_zirezuv, 250, true},
        {A::terabyte_legend, 1000, true},
        {A::lipo_master, 5, true},
        {A::file_incinerator, 5, true},
        {A::duplicate_hunter, 10, true},
        {A::first_flight, 1, false},
        {A::community_hero, 1, false},
    };
    for (const auto& g : goals) {
        EXPECT_EQ(achievements::definition(g.id)->targetValue, g.target);
        EXPECT_EQ(achievements::definition(g.id)->isProgressive, g.progressive);
    }

    // Icons that carry the variation selector are compared as the whole two-scalar text.
    for (A id : {A::ssd_pilot, A::app_surgeon, A::trash_zero, A::privacy_sweep, A::maintenance_mechanic, A::heavyweight, A::menu_sentinel}) {
        // Counts code points, not QString units: U+1F3CE with its selector makes two scalars but
        // three UTF-16 units, since the first needs a surrogate pair.
        const QList<uint> scalars = achievements::definition(id)->icon.toUcs4();
        ASSERT_EQ(scalars.size(), 2) << achievements::rawValue(id).toStdString();
        // U+FE0F asks for the emoji form of the character before it. Without it a font may draw a
        // plain text glyph.
        EXPECT_EQ(scalars[1], 0xFE0Fu);
    }
    // This icon has emoji form by default and carries no selector, so it is a single scalar.
    EXPECT_EQ(achievements::definition(A::first_flight)->icon.toUcs4(), QList<uint>{0x1F680});
    EXPECT_EQ(achievements::definition(A::ssd_pilot)->icon.toUcs4(), (QList<uint>{0x1F3CE, 0xFE0F}));
    EXPECT_EQ(achievements::definition(A::lipo_master)->color, QColor::fromRgbF(0.95f, 0.75f, 0.1f));
}

TEST(Achievements, KeysAndShares)
{
    // Keys are built around the raw value, so renaming an id changes all four of its keys, and a
    // value stored under the old key would no longer be found.
    EXPECT_EQ(achievements::unlockedKey(AchievementID::first_flight), QStringLiteral("achievement_unlocked_first_flight"));
    EXPECT_EQ(achievements::unlockedDateKey(AchievementID::first_flight), QStringLiteral("achievement_unlocked_date_first_flight"));
    EXPECT_EQ(achievements::titleKey(AchievementID::trash_zero), QStringLiteral("achievement_trash_zero_title"));
    EXPECT_EQ(achievements::descriptionKey(AchievementID::trash_zero), QStringLiteral("achievement_trash_zero_desc"));

    // Holds a figure for one id only, to show that the choice is made per id: first_flight changes
    // from its fallback 88.5 to 51.0, while terabyte_legend keeps 0.9.
    const QHash<AchievementID, double> service{{AchievementID::first_flight, 51.0}};
    EXPECT_EQ(achievements::globalPercentage(AchievementID::first_flight, {}), 88.5);
    EXPECT_EQ(achievements::globalPercentage(AchievementID::terabyte_legend, {}), 0.9);
    EXPECT_EQ(achievements::globalPercentage(AchievementID::first_flight, service), 51.0);
    EXPECT_EQ(achievements::globalPercentage(AchievementID::terabyte_legend, service), 0.9);

    EXPECT_EQ(achievements::allCategories().size(), 11u);
    // Category raw values are Portuguese texts, not case names, which is why "Comunidade" resolves
    // below and "community" does not.
    EXPECT_EQ(achievements::rawValue(AchievementCategory::ai), QStringLiteral("Inteligência Artificial"));
    EXPECT_EQ(achievements::rawValue(AchievementCategory::optimization), QStringLiteral("Otimização"));
    EXPECT_EQ(achievements::categoryFromRawValue(QStringLiteral("Comunidade")), AchievementCategory::community);
    EXPECT_EQ(achievements::categoryFromRawValue(QStringLiteral("community")), std::nullopt);
    for (AchievementCategory c : achievements::allCategories())
        EXPECT_EQ(achievements::categoryFromRawValue(achievements::rawValue(c)), c);
    // Identifiers are matched exactly.
    for (const QString& near : {QStringLiteral("First_flight"), QStringLiteral("first_flight "), QString()})
        EXPECT_EQ(achievements::idFromRawValue(near), std::nullopt) << near.toStdString();
}

TEST(Notices, TypesKeysAndColours)
{
    EXPECT_EQ(notices::typeFromValue(QStringLiteral("suggestionAccepted")), NoticeType::suggestionAccepted);
    EXPECT_EQ(notices::typeValue(NoticeType::system), QStringLiteral("system"));
    EXPECT_FALSE(notices::typeFromValue(QStringLiteral("update")));
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(sz::prefs::AppNotices_ReadIDs.name, "AppNotices_ReadIDs");
    EXPECT_STREQ(sz::prefs::AppNotices_DeletedIDs.name, "AppNotices_DeletedIDs");
    EXPECT_STREQ(sz::prefs::AppNotices_LocalNotices.name, "AppNotices_LocalNotices");
    EXPECT_STREQ(notices::kAppVisualDefault, "premium");
    EXPECT_TRUE(notices::kEnableTransitionsDefault);
    EXPECT_EQ(notices::defaultAccent(), QColor::fromRgbF(0.12f, 0.65f, 0.25f));
    EXPECT_EQ(notices::orangeAccent(), QColor::fromRgbF(0.98f, 0.48f, 0.08f));

    AppNotice a{
        QStringLiteral("n1"), QStringLiteral("Hi"), std::nullopt, std::nullopt, QStringLiteral("high"), std::nullopt, NoticeType::system};
    AppNotice b = a;
    EXPECT_EQ(a, b);
    b.priority.reset();
    EXPECT_NE(a, b); // same identity, different values
}

TEST(DefaultsReading, BooleanReading)
{
    // Numbers are true unless zero, even negative or fractional ones. In " 007" the blank and the
    // zeros are skipped and the 7 decides. Byte arrays and lists read false whatever they hold.
    // QVariant::toBool cannot stand in for this, as it takes "no" for true.
    const struct {
        QVariant value;
        bool reading;
    } cases[] = {
        {QVariant(true), true},
        {QVariant(false), false},
        {QVariant(qlonglong(0)), false},
        {QVariant(qlonglong(-2)), true},
        {QVariant(0.0), false},
        {QVariant(0.5), true},
        {QVariant(QStringLiteral("YES")), true},
        {QVariant(QStringLiteral("true")), true},
        {QVariant(QStringLiteral("no")), false},
        {QVariant(QStringLiteral("false")), false},
        {QVariant(QStringLiteral(" 007")), true},
        {QVariant(QStringLiteral("0")), false},
        {QVariant(QStringLiteral("")), false},
        {QVariant(QByteArray("1")), false},
        {QVariant(QVariantList{true}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(defaults::booleanReading(c.value), c.reading) << c.value.toString().toStdString();

    Defaults d;
    // A key with no value counts as on, so this has to run before anything is stored under "k".
    EXPECT_TRUE(defaults::isSwitchedOn(d, QStringLiteral("k")));
    d.setString(QStringLiteral("k"), QStringLiteral("off"));
    EXPECT_FALSE(defaults::isSwitchedOn(d, QStringLiteral("k")));
}

TEST(DefaultsReading, IntegerReading)
{
    Defaults d;
    // Only numeric values count: text and booleans give nothing, even "42". Fractions are cut
    // towards zero, so -7.9 gives -7, and 1e30 is refused because it does not fit in 64 bits.
    const struct {
        QVariant value;
        std::optional<qint64> reading;
    } cases[] = {
        {QVariant(), std::nullopt},
        {QVariant(qlonglong(42)), 42},
        {QVariant(-7.9), -7},
        {QVariant(1e30), std::nullopt},
        {QVariant(QStringLiteral("42")), std::nullopt},
        {QVariant(true), std::nullopt},
    };
    for (const auto& c : cases) {
        // Every row overwrites the same key, so a result left from the row before would show up as
        // a failure.
        d.setValue(QStringLiteral("n"), c.value);
        EXPECT_EQ(defaults::integerReading(d, QStringLiteral("n")), c.reading) << c.value.toString().toStdString();
    }
}
