// The plain decisions: which counters earn what, progress, the lsblk probe's reading, the history
// limit field, the ranking and history texts, the card figures and the About screen's rules.
#include "achievements/AchievementRules.h"
#include "core/Localized.h"
#include "core/TextFormat.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace sz::test {
namespace {

using namespace achievements;
using ID = AchievementID;
// The bytes of the gibibyte the freed-space counter is kept in.
constexpr double kGiB = 1073741824.0;

// Googletest builds a new fixture object for each test, so each one starts with its own
// ScopedDefaults member. The language is set here because many tests compare displayed text word
// for word.
class Rules : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so defaults is ready here although it is
    // declared below.
    Rules() { defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en")); }
    ScopedDefaults defaults;
};

TEST_F(Rules, MetricCheckEarnsInItsOwnOrder)
{
    // The set function changes a default-built MetricInputs, so a case states just the counters it
    // is about. The earned list is in the order the check returns, not in the order the counters
    // were set.
    struct Case {
        const char* name;
        std::function<void(MetricInputs&)> set;
        std::vector<ID> earned;
    };
    // The size cases sit close around a goal. 25e9 / kGiB is about 23.28 gibibytes and reaches 25
    // GB exactly, while 24.99e9 / kGiB falls short and leaves only first_flight. A plain 24 in the
    // counter is 25.77 GB and therefore passes.
    const Case cases[] = {
        {"nothing counted", [](MetricInputs&) {}, {}},
        {"300 GB", [](MetricInputs& in) { in.totalGBCleaned = 300; },
            {ID::first_flight, ID::heavy_clean, ID::century_zirezuv, ID::titan_zirezuv}},
        // The counter keeps gibibytes; the goals are the gigabytes every figure is shown in.
        {"exactly 25 GB", [](MetricInputs& in) { in.totalGBCleaned = 25e9 / kGiB; }, {ID::first_flight, ID::heavy_clean}},
        {"24.99 GB", [](MetricInputs& in) { in.totalGBCleaned = 24.99e9 / kGiB; }, {ID::first_flight}},
        {"24 GiB, 25.8 GB", [](MetricInputs& in) { in.totalGBCleaned = 24; }, {ID::first_flight, ID::heavy_clean}},
        // Fault: one optimisation alone earned neither; the check's rules give it both.
        {"one optimisation", [](MetricInputs& in) { in.optimizationsCount = 1; }, {ID::first_flight, ID::battery_master}},
        {"an app removed", [](MetricInputs& in) { in.totalAppsRemoved = 1; }, {ID::first_flight}},
        {"a battery profile applied", [](MetricInputs& in) { in.batteryOptimizerApplied = true; }, {ID::battery_master}},
        {"files deleted", [](MetricInputs& in) { in.totalFilesDeleted = 3; }, {ID::first_flight, ID::trash_zero}},
        {"only the trash counter", [](MetricInputs& in) { in.trashCleanedCount = 1; }, {ID::trash_zero}},
        {"the menu monitor's setting", [](MetricInputs& in) { in.menuMonitorFlag = true; }, {ID::menu_sentinel}},
        {"4 shredded", [](MetricInputs& in) { in.destroyedFilesCount = 4; }, {}},
        {"5 shredded", [](MetricInputs& in) { in.destroyedFilesCount = 5; }, {ID::file_incinerator}},
        {"a benchmark score", [](MetricInputs& in) { in.lastSyncedSSDBenchmarkScore = 0.5; }, {ID::ssd_pilot}},
        {"an accepted suggestion", [](MetricInputs& in) { in.acceptedSuggestions = 1; }, {ID::community_hero}},
        {"thinned and duplicates",
            [](MetricInputs& in) {
                // Two unrelated counters in one check come out in the order of the rules. Five is
                // the first thinning count that earns lipo_master, as the case after this one
                // shows that four earns nothing.
                in.lipoCount = 5;
                in.duplicatesCount = 10;
            },
            {ID::lipo_master, ID::duplicate_hunter}},
        {"4 thinned", [](MetricInputs& in) { in.lipoCount = 4; }, {}},
        {"every rule at once",
            [](MetricInputs& in) {
                // 1000 gibibytes are about 1073.7 GB, so this single counter brings all the
                // cleaning goals at once, from first_flight to terabyte_legend.
                in.totalGBCleaned = 1000;
                in.totalFilesDeleted = 1;
                in.monitorAlertReceived = true;
                in.lipoCount = 5;
                in.duplicatesCount = 10;
                // A stored result is the second way to ssd_pilot; the case above reaches it by a
                // synced score alone.
                in.hasSSDBenchmarkResults = true;
                // batteryOptimizerApplied stays false here, so battery_master comes from the
                // optimisation count.
                in.optimizationsCount = 1;
                in.menuMonitorFlag = true;
                // This is the other road to community_hero; the earlier case takes
                // acceptedSuggestions.
                in.acceptedContributions = 1;
                in.easterEggFound = true;
                in.destroyedFilesCount = 5;
            },
            {ID::first_flight, ID::app_surgeon, ID::heavy_clean, ID::century_zirezuv, ID::titan_zirezuv, ID::terabyte_legend,
                ID::lipo_master, ID::trash_zero, ID::duplicate_hunter, ID::ssd_pilot, ID::battery_master, ID::menu_sentinel,
                ID::community_hero, ID::easter_egg, ID::file_incinerator}},
    };
    for (const Case& c : cases) {
        // New inputs for each case keep a counter set by one from helping the next.
        MetricInputs in;
        c.set(in);
        // Comparing the vectors checks order and length too, so an achievement that is missing,
        // repeated or out of place fails the case.
        EXPECT_EQ(earnedAchievements(in), c.earned) << c.name;
    }
}

TEST_F(Rules, StoredInputsAreReadWithTheirFallbacks)
{
    // A stored but empty value has to read as no benchmark. Further down a single byte under the
    // same key is enough for ssd_pilot, so it is the presence of data that counts and not whether
    // it can be read as a result.
    defaults->setData(QStringLiteral("UninstallerSSDBenchmarkResults"), QByteArray());
    EXPECT_EQ(earnedAchievements(readMetricInputs(*defaults, 0, 0)), std::vector<ID>{});
    defaults->setBool(QStringLiteral("menu_monitor_active"), true);
    defaults->setBool(QStringLiteral("easter_egg_found"), true);
    defaults->setData(QStringLiteral("UninstallerSSDBenchmarkResults"), QByteArray("x"));
    // The 1 passed in brings community_hero. The call further down passes 0 again and loses it
    // although the stored flags are unchanged, so this count comes from the argument and not from
    // the settings.
    EXPECT_EQ(earnedAchievements(readMetricInputs(*defaults, 1, 0)),
        (std::vector<ID>{ID::ssd_pilot, ID::menu_sentinel, ID::community_hero, ID::easter_egg}));
    // The flags and the benchmark byte stored above are still there, so the list below mixes them
    // with the two new counters: the optimisation gives first_flight and battery_master, the trash
    // counter gives trash_zero.
    defaults->setInt(QStringLiteral("metrics_optimizationsCount"), 1);
    defaults->setInt(QStringLiteral("metrics_trashCleanedCount"), 1);
    EXPECT_EQ(earnedAchievements(readMetricInputs(*defaults, 0, 0)), (std::vector<ID>{ID::first_flight, ID::trash_zero, ID::ssd_pilot,
                                                                          ID::battery_master, ID::menu_sentinel, ID::easter_egg}));
}

// Fixtures in the form `lsblk -J -o NAME,TYPE,MOUNTPOINT` prints.
TEST_F(Rules, EncryptionProbeLooksForACryptDeviceOnTheWayToRoot)
{
    // The output stays raw bytes, so text that is not JSON can go through the same table as real
    // device trees.
    struct Case {
        const char* name;
        QByteArray json;
        bool encrypted;
    };
    // A crypt device counts when it is mounted at "/" itself or has the root mount somewhere below
    // it. In the LVM case the path is sda, sda2, sda2_crypt, vg-root, so the answer is yes. In the
    // data disk case the crypt device hangs on sdb while "/" is on sda1, so the answer is no. Both
    // the single mountpoint and the mountpoints list must be understood, and unreadable or empty
    // output means not encrypted.
    const Case cases[] = {
        {"plain root",
            R"({"blockdevices":[{"name":"nvme0n1","type":"disk","mountpoint":null,"children":[
            {"name":"nvme0n1p1","type":"part","mountpoint":"/boot/efi"},
            {"name":"nvme0n1p2","type":"part","mountpoint":"/"}]}]})",
            false},
        {"LUKS under LVM",
            R"({"blockdevices":[{"name":"sda","type":"disk","mountpoint":null,"children":[
            {"name":"sda1","type":"part","mountpoint":"/boot"},
            {"name":"sda2","type":"part","mountpoint":null,"children":[
              {"name":"sda2_crypt","type":"crypt","mountpoint":null,"children":[
                {"name":"vg-root","type":"lvm","mountpoint":"/"},
                {"name":"vg-swap","type":"lvm","mountpoint":"[SWAP]"}]}]}]}]})",
            true},
        {"encrypted data disk, plain root",
            R"({"blockdevices":[{"name":"sda","type":"disk","mountpoint":null,"children":[
            {"name":"sda1","type":"part","mountpoint":"/"}]},
           {"name":"sdb","type":"disk","mountpoint":null,"children":[
            {"name":"data","type":"crypt","mountpoint":"/data"}]}]})",
            false},
        {"newer mountpoints list",
            R"({"blockdevices":[{"name":"vda","type":"disk","mountpoints":[null],"children":[
            {"name":"vda3","type":"part","mountpoints":[null],"children":[
              {"name":"root","type":"crypt","mountpoints":["/"]}]}]}]})",
            true},
        {"not JSON", "lsblk: failed", false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lsblkShowsEncryptedRoot(c.json), c.encrypted) << c.name;
}

// Fault: after 369.8 MB freed of a 25 GB goal, Metrics said "24.7 GB left": the counter's
// gibibytes taken from the goal's gigabytes. What is left is a size as every other reads.
TEST_F(Rules, WhatIsLeftOfAGoalIsInTheGigabytesItIsNamedIn)
{
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // This stores about 0.3444, the gibibyte form of 369.8 MB, just as the counter would hold it.
    defaults->setDouble(QStringLiteral("metrics_totalGBCleaned"), 369.8e6 / kGiB);
    const Progress p = progress(ID::heavy_clean, *defaults, false);
    // The stored value is turned back into 0.3698 GB before the subtraction: 25 - 0.3698 =
    // 24.6302, shown with two decimals.
    EXPECT_EQ(p.formattedRemaining, QStringLiteral("24.63 GB left"));
    // The value has been divided and multiplied by the gibibyte on its way, so it is compared with
    // a tolerance.
    EXPECT_NEAR(p.current, 0.3698, 1e-9);
    EXPECT_EQ(progress(ID::century_zirezuv, *defaults, false).formattedRemaining, QStringLiteral("99.63 GB left"));
    // The language is changed between two calls, and the next text must already follow it, in its
    // word order as well as in its decimal comma.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_EQ(progress(ID::heavy_clean, *defaults, false).formattedRemaining, QStringLiteral("Noch 24,63 GB"));
}

TEST_F(Rules, ProgressCountsTowardsTheTargetAndSaysActiveOnceUnlocked)
{
    // 30.4 gibibytes are about 32.6 GB, past the goal, so the progress below has to stop at 25 of
    // 25 instead of running over.
    defaults->setDouble(QStringLiteral("metrics_totalGBCleaned"), 30.4);
    EXPECT_EQ(progress(ID::heavy_clean, *defaults, true), (Progress{25, 25, QStringLiteral("Active")}));
    // About 9.31 gibibytes, which read back as 10 GB. The 15 left is a whole number and is shown
    // without decimals.
    defaults->setDouble(QStringLiteral("metrics_totalGBCleaned"), 10e9 / kGiB);
    EXPECT_EQ(progress(ID::heavy_clean, *defaults, false), (Progress{10, 25, QStringLiteral("15 GB left")}));
    // Achievements were switched off when the count passed 5: still locked, nothing left to do.
    defaults->setInt(QStringLiteral("metrics_lipoOptimizedAppsCount"), 7);
    // The count of 7 is cut to the target of 5. The remaining text is checked just for a 0, which
    // leaves its wording free but catches a remainder of -2.
    const Progress lipo = progress(ID::lipo_master, *defaults, false);
    EXPECT_EQ(lipo.current, 5);
    EXPECT_EQ(lipo.target, 5);
    EXPECT_TRUE(lipo.formattedRemaining.contains(QLatin1Char('0'))) << lipo.formattedRemaining.toStdString();
    // This achievement has no counter to show, so it reads as pending until the alert flag is
    // stored. After that it counts as 1 of 1 and active, even though the unlocked argument is
    // still false.
    EXPECT_EQ(progress(ID::app_surgeon, *defaults, false).formattedRemaining, QStringLiteral("Pending"));
    defaults->setBool(QStringLiteral("systemMonitor_alert_received"), true);
    EXPECT_EQ(progress(ID::app_surgeon, *defaults, false), (Progress{1, 1, QStringLiteral("Active")}));
}

TEST_F(Rules, GlobalSharesTakeOnlyIdentifiers)
{
    // The shares start empty, so whatever is found afterwards came through the merge.
    QHash<ID, double> stats;
    // Identifiers must match exactly, upper and lower case included. Were "First_flight" accepted,
    // its 1 could replace the 91.3.
    EXPECT_TRUE(mergeGlobalStats(
        stats, {{QStringLiteral("first_flight"), 91.3}, {QStringLiteral("First_flight"), 1}, {QStringLiteral("nothing"), 5}}));
    EXPECT_EQ(stats.size(), 1);
    EXPECT_EQ(globalPercentage(ID::first_flight, stats), 91.3);
    // No share was merged for this achievement, so a built-in figure stands in.
    EXPECT_EQ(globalPercentage(ID::filevault_safe, stats), 54.1);
    // Merging the same figure again returns false: the result tells whether the map changed, not
    // whether an identifier was recognised.
    EXPECT_FALSE(mergeGlobalStats(stats, {{QStringLiteral("first_flight"), 91.3}}));
}

TEST_F(Rules, TheLimitIsDecidedOnCommitAndTypingOnlyBoundsTheText)
{
    // Each expectation holds the text the field shows and the number to use, and the two agree.
    // Text without a usable number becomes 50, and so does the long row of digits, which fits no
    // integer type; it is not treated as a large value. Numbers that can be read are brought into
    // range, 3 up to 5 and 9999 down to 500, and "12a" keeps its 12.
    const std::pair<const char*, LimitCommit> commits[] = {
        {"abc", {"50", 50}},
        {"", {"50", 50}},
        {"3", {"5", 5}},
        {"12a", {"12", 12}},
        {"9999", {"500", 500}},
        {"120", {"120", 120}},
        {"99999999999999999999999", {"50", 50}},
    };
    for (const auto& [text, expected] : commits)
        EXPECT_EQ(commitMaxRecords(QString::fromLatin1(text)), expected) << text;
    // During typing the upper bound applies at once, but a letter is left standing. Replacing it
    // is left to the commit, which turns text such as "abc" into 50.
    EXPECT_EQ(maxRecordsTextAfterEdit(QStringLiteral("1000")), QStringLiteral("500"));
    EXPECT_EQ(maxRecordsTextAfterEdit(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(maxRecordsTextAfterEdit(QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(Rules, RankTextsDropTheHashAndFollowTheLoadingState)
{
    EXPECT_EQ(worldPositionText(12, false), QStringLiteral("#12 Worldwide"));
    // A known position is still given while loading is true. The hash is part of the text built by
    // worldPositionText and is taken off by rankDisplayText for showing.
    EXPECT_EQ(rankDisplayText(worldPositionText(12, true)), QStringLiteral("12 Worldwide"));
    // The outer spaces go, and so does the space between the hash and the number. The next check
    // shows that text without a hash is just trimmed.
    EXPECT_EQ(rankDisplayText(QStringLiteral("  # 7 in Your Country ")), QStringLiteral("7 in Your Country"));
    EXPECT_EQ(rankDisplayText(QStringLiteral(" Waiting ")), QStringLiteral("Waiting"));

    RankingPositionsView none;
    // With no positions known and nothing loading, the tiles must still all be there, carrying
    // their waiting text and notes.
    const auto waiting = rankingTiles(none, false, false);
    // This has to stop the test on failure, because the checks below index up to tile 5.
    ASSERT_EQ(waiting.size(), 6u);
    EXPECT_EQ(waiting[0].worldLine, worldPositionText(std::nullopt, false));
    EXPECT_EQ(waiting[2].note, QStringLiteral("No Battery Detected"));
    EXPECT_FALSE(waiting[5].note.isEmpty()); // the benchmark note
    EXPECT_TRUE(waiting[0].countryLine.isEmpty());

    RankingPositionsView known;
    // The same index in world and country belongs to one tile, so tile 0 has both positions.
    known.world[0] = 3;
    known.country[0] = 1;
    const auto updating = rankingTiles(known, true, true);
    EXPECT_EQ(updating[0].worldLine, QStringLiteral("3 Worldwide"));
    // While loading, the known world position stays visible, but the updating line takes the place
    // of the country line.
    EXPECT_FALSE(updating[0].updatingLine.isEmpty());
    EXPECT_TRUE(updating[0].countryLine.isEmpty());
    EXPECT_TRUE(updating[2].note.isEmpty());
    EXPECT_TRUE(updating[5].note.isEmpty()); // no benchmark note while loading
    // The same positions without loading: the two lines change places again, and the country text
    // has lost its hash.
    const auto done = rankingTiles(known, false, true);
    EXPECT_EQ(done[0].countryLine, QStringLiteral("1 in Your Country"));
    EXPECT_TRUE(done[0].updatingLine.isEmpty());
}

TEST_F(Rules, RankingBytesTruncateAndNeverOverflow)
{
    // 1.5 * 1073741824 is exactly 1610612736.
    EXPECT_EQ(rankingBytes(1.5), 1610612736);
    EXPECT_EQ(rankingBytes(0), 0);
    // Converting a double outside the range of an integer is undefined in C++, so such input has
    // to be caught before the conversion. Infinity and NaN become 0, while a finite value that is
    // merely too large stops at the highest qint64.
    EXPECT_EQ(rankingBytes(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(rankingBytes(std::nan("")), 0);
    EXPECT_EQ(rankingBytes(1e30), std::numeric_limits<qint64>::max());
}

TEST_F(Rules, HistoryIconsComeFromTheToolAndNamesOnlyWithoutOne)
{
    using T = ZirezuvSidebarItem;
    // The icon for home is also the one that unknown names get in the second table below.
    const std::pair<T, const char*> tools[] = {
        {T::ramOptimizer, "memorychip"},
        {T::appThinning, "cpu"},
        {T::shredder, "flame.fill"},
        {T::privacySweep, "hand.raised.fill"},
        {T::duplicateFiles, "doc.on.doc.fill"},
        {T::largeFiles, "arrow.up.left.and.arrow.down.right"},
        {T::oldFiles, "calendar.badge.clock"},
        {T::trashDownloads, "trash.fill"},
        {T::caches, "sparkles"},
        {T::cloudOptimizer, "icloud.fill"},
        {T::batteryOptimizer, "battery.100.bolt"},
        {T::loginItems, "speedometer"},
        {T::home, "wand.and.stars"},
    };
    // Each tool is passed with the same Japanese name, so an icon that followed the name could not
    // match the whole table.
    for (const auto& [tool, icon] : tools)
        // A name in another language no longer decides: the identity does.
        EXPECT_EQ(historyIcon(tool, QStringLiteral("メモリ最適化")), QString::fromLatin1(icon)) << sidebar::rawValue(tool).toStdString();

    // Without a tool the name is searched for known words, whatever their case, and the first rule
    // that matches wins. An accent makes a difference, and a name with no known word, or an empty
    // one, gets the general icon.
    const std::pair<const char*, const char*> names[] = {
        {"Log and startup cleanup", "sparkles"}, // rule 9 before rule 13
        {"Programas", "memorychip"},             // "ram" inside a word, tried first
        {"Limpeza de Privacidade", "hand.raised.fill"},
        {"MEMORY", "memorychip"},
        {"Inicio", "wand.and.stars"}, // without its accent
        {"Início", "speedometer"},
        {"Дубликаты", "wand.and.stars"},
        {"", "wand.and.stars"},
    };
    // The names hold accented and Cyrillic letters and must be read as UTF-8; the icon names are
    // plain ASCII.
    for (const auto& [name, icon] : names)
        EXPECT_EQ(historyIcon(std::nullopt, QString::fromUtf8(name)), QString::fromLatin1(icon)) << name;
}

TEST_F(Rules, HistoryBadgesPickOnePill)
{
    // With no bytes the item count itself becomes the pill, and the text beside it stays empty so
    // that the count is not shown twice.
    const HistoryBadge items = historyBadge(3, 0);
    EXPECT_EQ(items.pill, HistoryPill::items);
    EXPECT_EQ(items.pillText, QStringLiteral("3 items"));
    EXPECT_TRUE(items.countText.isEmpty());
    // As soon as there are bytes, the size takes the pill and the count moves beside it.
    const HistoryBadge both = historyBadge(3, 2'000'000);
    EXPECT_EQ(both.pill, HistoryPill::bytes);
    EXPECT_EQ(both.countText, QStringLiteral("3 items"));
    EXPECT_EQ(both.pillText, formatByteCount(2'000'000, false));
    // A count of zero is left out instead of being shown as "0 items".
    EXPECT_EQ(historyBadge(0, 2'000'000).countText, QString());
    // With neither items nor bytes the row says optimised. Negative figures are treated like zero
    // and must not reach the formatter as a size.
    for (const auto& [n, b] : {std::pair<qint64, qint64>{0, 0}, {-1, -5}})
        EXPECT_EQ(historyBadge(n, b).pill, HistoryPill::optimized);
    // Fault: Large Files' 73.4 MB moved to the Trash showed in the history as freed (the green
    // pill) while Total Space Freed left it out. A move to the Trash frees nothing until the
    // Trash is emptied: the row says it was moved.
    const HistoryBadge moved = historyBadge(1, 73'400'000, true);
    EXPECT_EQ(moved.pill, HistoryPill::moved);
    EXPECT_EQ(moved.pillText, format(localized("cleanup_history_moved_badge_format"), formatByteCount(73'400'000, false)));
    // The bare size would look the same as freed space, so the text must differ from it as well as
    // the pill.
    EXPECT_NE(moved.pillText, formatByteCount(73'400'000, false));
    // One item takes the singular form.
    EXPECT_EQ(moved.countText, QStringLiteral("1 item"));
}

TEST_F(Rules, HistoryDatesNameTodayAndYesterday)
{
    // The present moment is passed in, so the result does not depend on the day the test runs.
    const QDateTime now(QDate(2026, 3, 10), QTime(18, 0));
    EXPECT_TRUE(historyDateText(QDateTime(QDate(2026, 3, 10), QTime(9, 5)), now).startsWith(QStringLiteral("Today at ")));
    // 23:00 on the 9th is just 19 hours before now. The calendar day decides, not a distance of 24
    // hours.
    EXPECT_TRUE(historyDateText(QDateTime(QDate(2026, 3, 9), QTime(23, 0)), now).startsWith(QStringLiteral("Yesterday at ")));
    const QString older = historyDateText(QDateTime(QDate(2026, 2, 1), QTime(8, 0)), now);
    EXPECT_FALSE(older.startsWith(QStringLiteral("Today")));
    EXPECT_FALSE(older.startsWith(QStringLiteral("Yesterday")));
}

TEST_F(Rules, CardFiguresCutTowardZero)
{
    // 1 of 24 is 4.17 percent and gives 4. The next line is the one that tells cutting from
    // rounding: 3 of 24 is 12.5 percent and must give 12, not 13.
    EXPECT_EQ(cardCounts(1, 24), (CardCounts{1, 24, 4, 23}));
    EXPECT_EQ(cardCounts(3, 24), (CardCounts{3, 24, 12, 21}));
    EXPECT_EQ(cardCounts(24, 24), (CardCounts{24, 24, 100, 0}));
    // An empty catalogue must not divide by zero; all its figures are 0.
    EXPECT_EQ(cardCounts(0, 0), (CardCounts{0, 0, 0, 0}));
    EXPECT_EQ(progressFillWidth(24, 24, 300), 300);
    // A total of 0 is also kept out of the division here, and the bar comes out full because
    // something has been reached.
    EXPECT_EQ(progressFillWidth(1, 0, 300), 300);
    EXPECT_EQ(progressFillWidth(0, 24, 300), 0);
    EXPECT_EQ(percentageText(12.34), QStringLiteral("12.3%"));
    EXPECT_EQ(percentageText(0), QStringLiteral("0.0%"));
}

TEST_F(Rules, TheEggPlaysSofterTheLouderTheSystem)
{
    // The fraction is read as a percentage. A muted output keeps its number, and a volume above
    // 100 is not cut. Output with no volume in it gives 50, which easterEggVolume below answers
    // with the middle step, 0.5.
    EXPECT_EQ(parseWpctlVolume("Volume: 0.75\n"), 75);
    EXPECT_EQ(parseWpctlVolume("Volume: 0.40 [MUTED]\n"), 40);
    EXPECT_EQ(parseWpctlVolume("Volume: 1.20\n"), 120);
    EXPECT_EQ(parseWpctlVolume(""), 50);
    EXPECT_EQ(parseWpctlVolume("Object not found\n"), 50);
    // The result falls in steps as the system volume rises: 0.75 at 10, 0.5 at 40 and 50, 0.25 at
    // 61 and 75.
    EXPECT_EQ(easterEggVolume(75), 0.25);
    EXPECT_EQ(easterEggVolume(61), 0.25);
    EXPECT_EQ(easterEggVolume(40), 0.5);
    EXPECT_EQ(easterEggVolume(50), 0.5);
    EXPECT_EQ(easterEggVolume(10), 0.75);
}

TEST_F(Rules, TheFifthTapFiresUnlessTheLastEggIsUnderTenSecondsOld)
{
    // The counter reads no clock of its own; each tap brings its time, so the test can place taps
    // wherever it needs them.
    FlagTapCounter counter;
    QDateTime t(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC);
    // Returns the answer to the fifth tap alone, as each tap overwrites the one before. The time
    // is captured by reference, so it stays advanced for the next call.
    auto five = [&](qint64 stepMs) {
        bool fired = false;
        for (int i = 0; i < 5; ++i) {
            fired = counter.tap(t);
            t = t.addMSecs(stepMs);
        }
        return fired;
    };
    // All five taps fall on the same instant, so the first egg is at 10:00:00 and the time has not
    // moved.
    EXPECT_TRUE(five(0));
    EXPECT_EQ(counter.taps(), 0);
    EXPECT_FALSE(five(100)); // within 10 s of the last egg: lost, and counting starts again
    EXPECT_EQ(counter.taps(), 0);
    t = t.addSecs(10);
    // The last round ended half a second after the egg. Ten more seconds put this fifth tap 10.9
    // seconds after it, past the quiet time.
    EXPECT_TRUE(five(100));

    FlagTapCounter slow; // taps minutes apart still fire
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(slow.tap(t.addSecs(60 * i)));
    // The fifth tap comes four minutes after the first, so no gap between taps makes the count
    // start over.
    EXPECT_TRUE(slow.tap(t.addSecs(240)));
}

} // namespace
} // namespace sz::test
