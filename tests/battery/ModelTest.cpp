/*
 * Checks the rules beneath the battery manager on plain values, with no manager and no waiting.
 * Listing text is parsed into key and number maps, a profile derives its toggles from such a map,
 * and its target values turn the toggles back into numbers to write. Originals stored as JSON tell
 * the profile what to return to when deep sleep is switched off. The last part grades battery
 * health against an expected level and words the difference.
 */
#include "battery/BatteryPowerModel.h"
#include "platform/Defaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sz::test {
namespace {

using namespace sz::battery;
using F = BatteryPowerFeature;

TEST(BatteryModelTest, ListingSections)
{
    struct Case {
        const char* name;
        QString listing;
        PowerValues battery, charger;
    };
    // A value that is not a whole number drops its line, so womp abc and the hibernatefile path
    // are missing from the result. Words after the number are ignored, which leaves sleep at 1. A
    // section that is absent gives an empty map.
    const Case cases[] = {
        {"two sections", "Battery Power:\n lowpowermode         1\n powernap             0\nAC Power:\n lowpowermode         0\n",
            {{"lowpowermode", 1}, {"powernap", 0}}, {{"lowpowermode", 0}}},
        {"only AC", "AC Power:\n womp 1\n", {}, {{"womp", 1}}},
        {"tabs", "Battery Power:\n\tlowpowermode\t1\n\tpowernap\t\t0\n", {{"lowpowermode", 1}, {"powernap", 0}}, {}},
        {"a word, a negative and extra words",
            "Battery Power:\n womp abc\n tcpkeepalive -1\n sleep 1 (sleep prevented by x)\n hibernatefile /var/vm/sleepimage\n",
            {{"tcpkeepalive", -1}, {"sleep", 1}}, {}},
        {"a later line wins", "Battery Power:\n womp 1\n womp 0\n", {{"womp", 0}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsePowerSettings(BatteryPowerSource::battery, c.listing), c.battery) << c.name;
        EXPECT_EQ(parsePowerSettings(BatteryPowerSource::charger, c.listing), c.charger) << c.name;
    }
    // Waking on network access counts as disabled at exactly 0. At -1 the toggle therefore reads
    // as not disabled, and the target for it is the plain value 1.
    const BatteryPowerProfile negative(PowerValues{{"womp", -1}}, {});
    EXPECT_FALSE(negative.wakeOnNetworkAccessDisabled);
    EXPECT_EQ(negative.targetValues().value("womp"), 1);
}

TEST(BatteryModelTest, DeepSleepTestAndSupport)
{
    struct Case {
        PowerValues values;
        bool supported, enabled;
    };
    // Deep sleep is on when standby is 1 and both delays are present and at most 3600, so 3601 on
    // one side turns it off, while 0 and -5 pass. One delay next to standby is enough for support,
    // but not for on. Standby alone is not supported.
    const Case cases[] = {
        {{{"standby", 1}, {"standbydelaylow", 3600}, {"standbydelayhigh", 3600}}, true, true},
        {{{"standby", 1}, {"standbydelaylow", 3600}, {"standbydelayhigh", 3601}}, true, false},
        {{{"standby", 1}, {"standbydelaylow", 3600}}, true, false},
        {{{"standby", 1}}, false, false},
        {{{"standby", 1}, {"standbydelaylow", 0}, {"standbydelayhigh", -5}}, true, true},
    };
    for (const Case& c : cases) {
        const BatteryPowerProfile p(c.values, {});
        EXPECT_EQ(p.supportedFeatures.contains(F::deepSleep), c.supported);
        EXPECT_EQ(p.deepSleepEnabled, c.enabled);
    }
    // Exact comparisons: 2 is neither on nor off.
    const BatteryPowerProfile two(PowerValues{{"lessbright", 2}, {"powernap", 2}}, {});
    // Dimming asks for exactly 1 and a disabled power nap for exactly 0, so 2 sets neither toggle.
    EXPECT_FALSE(two.dimDisplayOnBatteryEnabled);
    EXPECT_FALSE(two.powerNapDisabled);
}

TEST(BatteryModelTest, SwitchingDeepSleepOffAlwaysReadsAsOff)
{
    const PowerValues on = {{"standby", 1}, {"standbydelaylow", 3600}, {"standbydelayhigh", 3600}};
    struct Case {
        const char* name;
        PowerValues originals;
        PowerValues target;
    };
    // Originals are used when they themselves read as off. In the first case the high delay stays
    // at 3600, because the originals lack that key, but the low delay of 10800 is enough to read
    // as off. Restoring originals that read as on would leave the feature on, so standby is set to
    // 0 instead.
    const Case cases[] = {
        {"originals that read as off come back", {{"standby", 1}, {"standbydelaylow", 10800}}, {{"standby", 1}, {"standbydelaylow", 10800}}},
        {"originals that read as on: standby goes to 0", on, {{"standby", 0}}},
        {"no originals: standby goes to 0", {}, {{"standby", 0}}},
    };
    for (const Case& c : cases) {
        BatteryPowerProfile p(on, c.originals);
        p.deepSleepEnabled = false;
        EXPECT_EQ(p.targetValues(), c.target) << c.name;
        // Lays the target over the current values as a write would, leaving keys outside the
        // target alone, and then asks the deep sleep test about the result.
        PowerValues after = on;
        for (auto it = c.target.cbegin(); it != c.target.cend(); ++it)
            after.insert(it.key(), it.value());
        EXPECT_FALSE(BatteryPowerProfile::isDeepSleepEnabled(after)) << c.name;
    }
}

TEST(BatteryModelTest, TargetsAndDifferences)
{
    BatteryPowerProfile p(PowerValues{{"lowpowermode", 0}, {"powernap", 0}}, {});
    EXPECT_FALSE(p.hasDifferences(p.targetValues()));
    EXPECT_TRUE(p.changedValues(p.targetValues()).isEmpty());
    p.lowPowerModeEnabled = true;
    EXPECT_EQ(p.changedValues(p.targetValues()), (PowerValues{{"lowpowermode", 1}}));
    // A key the profile holds no value for counts as a difference too. An empty profile compared
    // with an empty target has none.
    EXPECT_TRUE(p.hasDifferences(PowerValues{{"womp", 1}}));
    EXPECT_FALSE(BatteryPowerProfile().hasDifferences({}));
    // The keys are given out of order on purpose. The map sorts them, so the command text is the
    // same however it was filled.
    EXPECT_EQ(commandText(BatteryPowerSource::battery, {{"powernap", 0}, {"lowpowermode", 1}, {"lessbright", 1}}),
        QStringLiteral("/usr/bin/pmset -b lessbright 1 lowpowermode 1 powernap 0"));
}

TEST(BatteryModelTest, StoredOriginals)
{
    Defaults d;
    EXPECT_FALSE(loadOriginalValues(d, BatteryPowerSource::battery));
    saveOriginalValues(d, {{"powernap", 1}, {"womp", 0}}, BatteryPowerSource::battery);
    EXPECT_EQ(loadOriginalValues(d, BatteryPowerSource::battery), (PowerValues{{"powernap", 1}, {"womp", 0}}));
    EXPECT_FALSE(loadOriginalValues(d, BatteryPowerSource::charger));
    // One unusable value rejects the whole stored map: a word, or a fraction such as 1.5, gives no
    // originals at all and not a partial set.
    for (const QByteArray& bad : {QByteArray("not json"), QByteArray("[1,2]"), QByteArray("{\"womp\":\"x\"}"), QByteArray("{\"womp\":1.5}")}) {
        d.setData(originalValuesKey(BatteryPowerSource::charger), bad);
        EXPECT_FALSE(loadOriginalValues(d, BatteryPowerSource::charger)) << bad.toStdString();
    }
    d.setString(originalValuesKey(BatteryPowerSource::charger), QStringLiteral("{}"));
    EXPECT_FALSE(loadOriginalValues(d, BatteryPowerSource::charger)) << "not data";
}

TEST(BatteryModelTest, HealthFromCapacitiesOnly)
{
    EXPECT_DOUBLE_EQ(healthPercentage(4200, 5000).value_or(0), 84.0);
    // Health is not capped: 5200 / 5000 gives 104%.
    EXPECT_DOUBLE_EQ(healthPercentage(5200, 5000).value_or(0), 104.0);
    // A design capacity of 0 gives no value, so there is no division by zero.
    EXPECT_FALSE(healthPercentage(4200, 0));
    EXPECT_FALSE(healthPercentage(std::nullopt, 5000));
}

} // namespace
} // namespace sz::test

#include "battery/BatteryEfficiency.h"

namespace sz::test {
namespace {

TEST(BatteryEfficiencyTest, TierAndDifference)
{
    using T = battery::BatteryEfficiencyTier;
    struct Case {
        const char* name;
        std::optional<double> health;
        std::optional<qint64> cycles;
        std::optional<double> community;
        T tier;
        double difference;
    };
    // The difference is health minus the expected level. 500 cycles give a level of 90, so 93 is 3
    // points above. A community average takes the place of the cycle level: 86 - 90 = -4. With no
    // health there is nothing to compare, so the result is standard and 0.
    const Case cases[] = {
        {"500 cycles, 93", 93.0, 500, std::nullopt, T::excellent, 3.0},
        {"2,000 cycles floor at 70", 65.0, 2000, std::nullopt, T::accelerated, -5.0},
        {"no cycles: baseline 100", 98.0, std::nullopt, std::nullopt, T::standard, -2.0},
        {"nothing known", std::nullopt, std::nullopt, std::nullopt, T::standard, 0.0},
        {"community average counts", 86.0, 100, 90.0, T::accelerated, -4.0},
        {"just inside", 97.001, std::nullopt, std::nullopt, T::standard, -2.999},
        {"exactly -3", 97.0, std::nullopt, std::nullopt, T::accelerated, -3.0},
    };
    for (const Case& c : cases) {
        const auto g = battery::grade(c.health, c.cycles, c.community);
        EXPECT_EQ(g.tier, c.tier) << c.name;
        EXPECT_NEAR(g.difference, c.difference, 1e-9) << c.name;
    }
    struct Text {
        double d;
        const char* text;
    };
    // Both signs are tried on either side of the limit: 0.15 and -0.1 still read as average, while
    // 0.2 and -0.2 get a sign and a word.
    const Text texts[] = {{-2.6, "-2.6% lower"}, {0.15, "On Average"}, {-0.1, "On Average"}, {0.2, "+0.2% better"}, {-0.2, "-0.2% lower"}};
    for (const Text& t : texts)
        EXPECT_EQ(battery::differenceText(t.d), QString::fromUtf8(t.text)) << t.d;
}

} // namespace
} // namespace sz::test
