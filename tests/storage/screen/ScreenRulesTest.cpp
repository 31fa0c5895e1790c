// The storage screen's and the leaderboard's rules, over the edge cases that decide them.
#include "storage/leaderboard/LeaderboardRules.h"
#include "storage/screen/StorageScreenRules.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::storage;
using namespace sz::storage::screen;

namespace {

StorageVolume vol(const QString& id, qint64 size, bool internal = true, bool aux = false, bool unknown = false, bool image = false,
                  std::optional<QString> mount = QStringLiteral("/m"))
{
    StorageVolume v;
    v.id = v.deviceIdentifier = v.name = id;
    v.totalSize = size;
    v.isInternal = internal;
    v.isAuxiliaryVolume = aux || unknown;
    v.isUnknownVolume = unknown;
    v.isDiskImage = image;
    v.mountPoint = std::move(mount);
    return v;
}

QStringList ids(const QList<StorageVolume>& list)
{
    QStringList out;
    for (const auto& v : list)
        out << v.id;
    return out;
}

} // namespace

TEST(StorageScreenRules, VolumeFilterTable)
{
    const QList<StorageVolume> all{vol(QStringLiteral("int"), 4000000000), vol(QStringLiteral("small"), 3999999999),
                                   vol(QStringLiteral("ext"), 10, false), vol(QStringLiteral("extOff"), 10, false, false, false, false, std::nullopt),
                                   vol(QStringLiteral("img"), 10, false, false, false, true), vol(QStringLiteral("aux"), 10, true, true),
                                   vol(QStringLiteral("unk"), 10, true, true, true)};
    struct Case {
        FilterSettings s;
        QStringList expected;
    };
    const Case cases[] = {
        {{}, {"int", "small", "ext", "extOff", "img"}},
        {{.removableOnly = true}, {"ext"}},
        {{.minimumGB = 4}, {"int"}},
        {{.showUnknown = true}, {"int", "small", "ext", "extOff", "img", "unk"}},
        {{.showAuxiliary = true}, {"int", "small", "ext", "extOff", "img", "aux"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(filteredVolumes(all, c.s)), c.expected) << c.expected.join(QLatin1Char(',')).toStdString();
    // The selected volume hidden by the filter: the first listed one is shown.
    const auto listed = filteredVolumes(all, {});
    EXPECT_EQ(displayedVolume(listed, QStringLiteral("aux"))->id, QStringLiteral("int"));
    EXPECT_EQ(displayedVolume(listed, QStringLiteral("ext"))->id, QStringLiteral("ext"));
    EXPECT_FALSE(displayedVolume({}, QStringLiteral("ext")));
}

TEST(StorageScreenRules, IntroGate)
{
    EXPECT_TRUE(shouldShowIntro({}));
    EXPECT_FALSE(shouldShowIntro({.hasPreferredMountPoint = true}));
    EXPECT_FALSE(shouldShowIntro({.skipIntro = true}));
    EXPECT_FALSE(shouldShowIntro({.sessionKeyPassed = true}));
    EXPECT_FALSE(shouldShowIntro({.dismissedThisSession = true}));
    EXPECT_FALSE(shouldShowIntro({.passedThisLaunch = true}));
    EXPECT_FALSE(shouldShowIntro({.hasScanResult = true}));
    EXPECT_TRUE(shouldShowIntro({.forceIntro = true, .hasPreferredMountPoint = true, .skipIntro = true}));
}

TEST(StorageScreenRules, ResultSheetNeverShowsAnEarlierVerdictForAnUnanalysedVolume)
{
    EXPECT_TRUE(resultSheet(std::nullopt, true, QStringLiteral("out"), true).success);
    EXPECT_FALSE(resultSheet(std::nullopt, std::nullopt, QStringLiteral("out"), true).success);
    EXPECT_FALSE(resultSheet(false, true, QStringLiteral("out"), true).success);
    const ResultSheet none = resultSheet(true, true, QStringLiteral("earlier output"), false);
    EXPECT_FALSE(none.success);
    EXPECT_FALSE(none.analysed);
    EXPECT_NE(none.message, QStringLiteral("earlier output"));
    EXPECT_FALSE(none.message.isEmpty());
}

TEST(StorageScreenRules, ACheckWithoutAVerdictIsNeitherPassedNorFailed)
{
    struct Case {
        std::optional<bool> last, scan;
        bool success, decided;
    };
    // No verdict from either: the running system's root without an error count.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false},
        {false, std::nullopt, false, true},
        {true, std::nullopt, true, true},
        {std::nullopt, false, false, true},
    };
    for (const Case& c : cases) {
        const ResultSheet r = resultSheet(c.last, c.scan, QStringLiteral("Not checked while in use"), true);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.decided, c.decided);
        EXPECT_EQ(r.message, QStringLiteral("Not checked while in use"));
    }
}

TEST(StorageScreenRules, SmartBadge)
{
    EXPECT_EQ(smartBadge(QStringLiteral("Verified"), std::nullopt).tone, Tone::Green);
    EXPECT_EQ(smartBadge(QStringLiteral("Verified"), std::nullopt).symbol, QStringLiteral("checkmark.seal.fill"));
    const SmartBadge warned = smartBadge(QStringLiteral("Verified"), QStringLiteral("hot"));
    EXPECT_EQ(warned.tone, Tone::Orange);
    EXPECT_EQ(warned.text, QStringLiteral("S.M.A.R.T. Needs Attention"));
    EXPECT_EQ(warned.tooltip, QStringLiteral("hot"));
    EXPECT_EQ(smartBadge(QStringLiteral("Failing"), std::nullopt).tone, Tone::Red);
    EXPECT_EQ(smartBadge(QStringLiteral("Not Supported"), std::nullopt).text, QStringLiteral("S.M.A.R.T. Not Supported"));
    EXPECT_EQ(smartBadge(QString(), std::nullopt).text, QStringLiteral("Unknown"));
}

TEST(StorageScreenRules, LongevityAndNearlyFull)
{
    StorageVolume v = vol(QStringLiteral("ssd"), 1000);
    v.isSolidState = true;
    v.percentageUsed = 0;
    v.powerOnHours = 24;
    EXPECT_FALSE(longevityText(v));
    v.powerOnHours = 25;
    EXPECT_EQ(*longevityText(v), QStringLiteral("Estimated lifespan: > 15 years"));
    v.percentageUsed = 1;
    v.powerOnHours = 8766;
    EXPECT_EQ(*longevityText(v), QStringLiteral("Estimated lifespan: ~99.0 years"));
    v.percentageUsed = 99;
    v.powerOnHours = 100;
    EXPECT_EQ(*longevityText(v), QStringLiteral("Estimated lifespan: ~< 1 years"));
    v.isSolidState = false;
    EXPECT_FALSE(longevityText(v));

    StorageVolume full = vol(QStringLiteral("f"), 1000);
    full.freeSpace = 100;
    EXPECT_TRUE(isNearlyFull(full)); // 90 %
    full.freeSpace = 101;
    EXPECT_FALSE(isNearlyFull(full)); // 89.9 %
    // Unmounted, its free space reads as none: that is no warning.
    StorageVolume unmounted = vol(QStringLiteral("u"), 1000, false, false, false, false, std::nullopt);
    EXPECT_FALSE(isNearlyFull(unmounted));
}

TEST(StorageScreenRules, CapacitySegmentsCountPurgeableInsideUsed)
{
    StorageVolume v = vol(QStringLiteral("v"), 1000);
    v.freeSpace = 400;
    v.purgeableSpace = 100;
    const auto s = capacitySegments(v);
    ASSERT_EQ(s.size(), 3);
    EXPECT_DOUBLE_EQ(s[0].fraction, 0.5);
    EXPECT_DOUBLE_EQ(s[1].fraction, 0.1);
    EXPECT_DOUBLE_EQ(s[2].fraction, 0.4);
    // The data tooltip is the language's own text.
    EXPECT_TRUE(s[0].tooltip.startsWith(QStringLiteral("Data: ")));
    v.purgeableSpace = 0;
    EXPECT_EQ(capacitySegments(v).size(), 2);
}

TEST(StorageScreenRules, TelemetryColourBands)
{
    EXPECT_EQ(healthTone(90), Tone::Green);
    EXPECT_EQ(healthTone(89), Tone::Orange);
    EXPECT_EQ(healthTone(70), Tone::Orange);
    EXPECT_EQ(healthTone(69), Tone::Red);
    EXPECT_EQ(spareTone(90), Tone::Green);
    EXPECT_EQ(spareTone(89), Tone::Orange);
    EXPECT_EQ(unsafeShutdownTone(500), Tone::Secondary);
    EXPECT_EQ(unsafeShutdownTone(501), Tone::Orange);
    StorageVolume v = vol(QStringLiteral("v"), 10);
    v.unsafeShutdowns = 0;
    v.availableSpare = 100;
    EXPECT_FALSE(showsTelemetry(v)); // spare alone opens no panel
    v.powerOnHours = 48;
    EXPECT_TRUE(showsTelemetry(v));
    EXPECT_EQ(telemetryCells(v).size(), 2); // no cell for zero unsafe shutdowns
}

TEST(StorageScreenRules, BottleneckAndRandomTiles)
{
    const auto r = [](double read, double write) {
        return StorageBenchmarkResult::make(QStringLiteral("k"), QStringLiteral("n"), write, read, {}, {}, {}, {}, {});
    };
    EXPECT_TRUE(showsBottleneckWarning(r(40, 30)));
    EXPECT_TRUE(showsBottleneckWarning(r(43.5, 35.0)));
    EXPECT_FALSE(showsBottleneckWarning(r(43.6, 30)));
    EXPECT_FALSE(showsBottleneckWarning(r(40, 35.1)));
    EXPECT_FALSE(showsBottleneckWarning(r(0, 0)));
    EXPECT_EQ(randomTileText(std::nullopt, 5), QStringLiteral("—"));
    EXPECT_EQ(randomTileText(0.0, std::nullopt), QStringLiteral("0.0 MB/s"));
    EXPECT_EQ(randomTileText(12.34, 3159.6), QStringLiteral("12.3 MB/s (3160 IOPS)"));
}

TEST(StorageScreenRules, BenchmarkButtonNeedsAMountPointAndAFreeManager)
{
    const StorageVolume mounted = vol(QStringLiteral("m"), 10, false);
    EXPECT_TRUE(benchmarkEnabled(mounted, false, false, true));
    EXPECT_FALSE(benchmarkEnabled(mounted, true, false, true));
    EXPECT_FALSE(benchmarkEnabled(mounted, false, true, true));
    EXPECT_FALSE(benchmarkEnabled(vol(QStringLiteral("u"), 10, false, false, false, false, std::nullopt), false, false, true));
    EXPECT_FALSE(benchmarkEnabled(vol(QStringLiteral("a"), 10, true, true), false, false, true));
    EXPECT_TRUE(benchmarkEnabled(vol(QStringLiteral("a"), 10, true, true), false, false, false));
}

namespace lb = sz::storage::leaderboard;

TEST(LeaderboardRules, HeaderClicksTabsAndStableNaturalOrder)
{
    lb::SortState s;
    s.selectColumn(lb::SortColumn::Read);
    EXPECT_EQ(s.tab, lb::SortTab::Read);
    EXPECT_FALSE(s.ascending);
    s.selectColumn(lb::SortColumn::Read);
    EXPECT_TRUE(s.ascending);
    s.selectColumn(lb::SortColumn::Model);
    EXPECT_TRUE(s.ascending);
    EXPECT_EQ(s.tab, lb::SortTab::Read); // model leaves the tab
    s.selectTab(lb::SortTab::Read);
    EXPECT_EQ(s.column, lb::SortColumn::Read);
    EXPECT_FALSE(s.ascending);

    const auto e = [](const char* id, const char* name, double score) {
        SSDBenchmarkLeaderboardEntry x;
        x.modelIdentifier = QString::fromUtf8(id);
        x.marketingName = QString::fromUtf8(name);
        x.avgOverallScore = score;
        return x;
    };
    const QList<SSDBenchmarkLeaderboardEntry> list{e("a", "Drive 10", 100), e("b", "drive 2", 300), e("c", "Drive 3", 100)};
    lb::SortState byScore;
    const auto sortedScore = lb::sorted(list, byScore);
    EXPECT_EQ(sortedScore[0].modelIdentifier, QStringLiteral("b"));
    EXPECT_EQ(sortedScore[1].modelIdentifier, QStringLiteral("a")); // tie keeps the fetched order
    EXPECT_EQ(sortedScore[2].modelIdentifier, QStringLiteral("c"));
    lb::SortState byName;
    byName.selectColumn(lb::SortColumn::Model);
    const auto sortedName = lb::sorted(list, byName);
    EXPECT_EQ(sortedName[0].modelIdentifier, QStringLiteral("b")); // 2 before 3 before 10
    EXPECT_EQ(sortedName[2].modelIdentifier, QStringLiteral("a"));
}

TEST(LeaderboardRules, UserRowAndModelChoiceFollowOneExternalTest)
{
    SSDBenchmarkLeaderboardEntry e;
    e.modelIdentifier = QStringLiteral("ThinkPad X1");
    e.marketingName = QStringLiteral("Lenovo ThinkPad");
    EXPECT_TRUE(lb::isUserEntry(e, QStringLiteral("thinkpad x1"), QStringLiteral("other")));
    EXPECT_TRUE(lb::isUserEntry(e, QStringLiteral("other"), QStringLiteral("LENOVO THINKPAD")));
    EXPECT_FALSE(lb::isUserEntry(e, QStringLiteral("other"), QStringLiteral("other")));

    StorageVolume image = vol(QStringLiteral("img"), 10, false, false, false, true);
    const auto forImage = lb::resolveModel(image, QStringLiteral("M"), QStringLiteral("N"));
    EXPECT_FALSE(forImage.external);
    EXPECT_EQ(forImage.modelIdentifier, QStringLiteral("M"));
    EXPECT_TRUE(forImage.offersCorrection);
    const auto forStick = lb::resolveModel(vol(QStringLiteral("stick"), 32000000000, false), QStringLiteral("M"), QStringLiteral("N"));
    EXPECT_TRUE(forStick.external);
    EXPECT_FALSE(forStick.offersCorrection);
    EXPECT_NE(forStick.modelIdentifier, QStringLiteral("M"));
    EXPECT_FALSE(lb::resolveModel(std::nullopt, QStringLiteral("M"), QStringLiteral("N")).external);
}

TEST(LeaderboardRules, CorrectionFormStates)
{
    lb::CorrectionForm f;
    f.commercialName = QStringLiteral("   ");
    EXPECT_FALSE(f.canSend());
    EXPECT_FALSE(f.begin());
    f.commercialName = QStringLiteral(" ThinkPad X1 Carbon ");
    f.submitterInfo = QStringLiteral("   ");
    EXPECT_FALSE(f.submitter());
    f.submitterInfo = QStringLiteral(" Ana ");
    EXPECT_EQ(f.submitter(), QStringLiteral(" Ana "));
    ASSERT_TRUE(f.begin());
    EXPECT_FALSE(f.canSend());
    f.finish(false);
    EXPECT_FALSE(f.isSubmitting);
    ASSERT_TRUE(f.errorMessage);
    EXPECT_TRUE(f.canSend());
    ASSERT_TRUE(f.begin()); // sending again clears the error
    EXPECT_FALSE(f.errorMessage);
    f.finish(true);
    EXPECT_TRUE(f.isSuccess);
}
