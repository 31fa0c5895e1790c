/*
 * Drives the battery manager against fake power settings, a fake battery and fake statistics
 * calls, so that no command reaches the machine. A refresh reads the listing into one profile per
 * source, setFeature changes the toggles, and applyChanges writes the values that differ, reads
 * the listing again and reports as successful what the new reading confirms. Refresh and apply end
 * in a callback, which the fixture's helpers wait for before a test looks at the result. The
 * fixture owns the objects the manager gets by pointer, so it has to outlive the manager.
 */
#include "battery/BatteryOptimizerManager.h"
#include "platform/Defaults.h"
#include "platform/PowerSettings.h"
#include "platform/PowerSupply.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <mutex>

namespace sz::test {
namespace {

using namespace sz::battery;
using F = BatteryPowerFeature;
using Source = BatteryPowerSource;

// Settings that keep a battery and a charger map, answer the listing from them, record every
// write as its command text and apply it unless told to refuse or to keep a value.
class RecordingPowerSettings final : public PowerSettings {
public:
    // Guards the maps against a manager that reads or writes from another thread. A test can also
    // hold it to keep a refresh waiting inside listing().
    std::mutex m;
    PowerValues battery, charger;
    QStringList commands;
    // A refused write is still recorded in commands, but changes no map and returns false.
    QSet<PowerSettings::Source> refuse;
    QMap<QString, qint64> sticky; // keys the system keeps at these values whatever is written

    QString listing() override
    {
        std::lock_guard g(m);
        QString out = QStringLiteral("Battery Power:\n");
        for (auto it = battery.cbegin(); it != battery.cend(); ++it)
            out += QStringLiteral(" %1 %2\n").arg(it.key()).arg(it.value());
        out += QStringLiteral("AC Power:\n");
        // The charger's lines use a tab where the battery's use a space, so a refresh has to cope
        // with both separators.
        for (auto it = charger.cbegin(); it != charger.cend(); ++it)
            out += QStringLiteral(" %1\t%2\n").arg(it.key()).arg(it.value());
        return out;
    }
    bool write(Source source, const QMap<QString, qint64>& values) override
    {
        std::lock_guard g(m);
        // Source means PowerSettings::Source inside this class, while commandText takes the
        // battery model's own enum, hence the translation. The field named battery does not get in
        // the way, because a name before :: is looked up among namespaces and types, not
        // variables.
        const auto s = source == Source::battery ? battery::BatteryPowerSource::battery : battery::BatteryPowerSource::charger;
        // Recorded before the refusal check, so a test can see that a refused command was tried.
        commands << commandText(s, values);
        if (refuse.contains(source))
            return false;
        PowerValues& target = source == Source::battery ? battery : charger;
        // A sticky key takes its fixed value, yet the write returns true. The manager can notice
        // this by reading the listing again, not from the result.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            target.insert(it.key(), sticky.contains(it.key()) ? sticky.value(it.key()) : it.value());
        return true;
    }
};

class FakeSupply final : public PowerSupply {
public:
    std::optional<BatteryReading> reading;
    std::optional<BatteryReading> battery() const override { return reading; }
};

// One battery and one set of answers for a manager under test. The default reading gives 4200 /
// 5000 = 84% health at a charge level of 87%, two different numbers, so a mix-up of level and
// health shows.
struct BatteryFixture {
    RecordingPowerSettings settings;
    FakeSupply supply;
    Defaults defaults;
    QList<AchievementID> unlocked;
    bool consent = false;
    int submits = 0, fetches = 0;
    std::optional<ZirezuvBatteryStatsResponse> submitAnswer, fetchAnswer;
    std::optional<qint64> submittedMax;
    // Starts below any real percentage, so that a submission that never happened cannot pass for a
    // health of 0.
    double submittedHealth = -1;

    BatteryFixture()
    {
        BatteryReading r;
        r.level = 87;
        r.state = BatteryReading::State::discharging;
        r.cycleCount = 312;
        r.fullChargeMah = 4200;
        r.designMah = 5000;
        supply.reading = r;
    }
    BatteryServices services()
    {
        // The struct holds pointers to the fixture's members and lambdas that capture this, so the
        // fixture must neither move nor go away while a manager uses them.
        BatteryServices s;
        s.settings = &settings;
        s.supply = &supply;
        s.defaults = &defaults;
        s.unlock = [this](AchievementID id) { unlocked << id; };
        s.modelIdentifier = [] { return QStringLiteral("ThinkPad X1"); };
        s.marketingName = [](const QString& m) { return m; };
        s.hasConsent = [this] { return consent; };
        s.submitStats = [this](const QString&, const QString&, qint64, std::optional<qint64> maxMah, std::optional<qint64>, double health) {
            ++submits;
            submittedMax = maxMah;
            submittedHealth = health;
            return submitAnswer;
        };
        s.fetchStats = [this](const QString&) {
            ++fetches;
            return fetchAnswer;
        };
        return s;
    }
    std::unique_ptr<BatteryOptimizerManager> make()
    {
        // The false leaves the first refresh to the call below, whose callback can be waited for.
        // With true the manager refreshes by itself, and a test has to watch hasRefreshed()
        // instead.
        auto m = std::make_unique<BatteryOptimizerManager>(services(), false);
        bool done = false;
        m->refresh([&] { done = true; });
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function has to return the manager.
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return m;
    }
    // Returns void because ASSERT_TRUE needs that. A failed wait leaves this helper, not the test
    // that called it.
    static void apply(BatteryOptimizerManager& m)
    {
        bool done = false;
        m.applyChanges([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
};

TEST(BatteryManagerTest, AWriteSendsOnlyWhatChangedAndConfirmsByReReading)
{
    BatteryFixture f;
    f.settings.battery = {{"lowpowermode", 0}, {"powernap", 0}};
    auto m = f.make();
    m->setFeature(F::lowPowerMode, true, Source::battery);
    m->setFeature(F::powerNap, true, Source::battery); // already off: nothing to write
    EXPECT_TRUE(m->hasPendingChanges());
    BatteryFixture::apply(*m);
    // The toggle was switched for both features, but powernap already stands at 0, the value that
    // disabling it asks for, so lowpowermode is the one key sent.
    EXPECT_EQ(f.settings.commands, QStringList{"/usr/bin/pmset -b lowpowermode 1"});
    ASSERT_EQ(m->lastSuccessfulOperations().size(), 1);
    EXPECT_EQ(m->lastSuccessfulOperations()[0].feature, F::lowPowerMode);
    EXPECT_EQ(f.unlocked, QList<AchievementID>{AchievementID::battery_master});
    EXPECT_FALSE(m->hasPendingChanges());
    EXPECT_FALSE(m->isExecuting());
}

// A profile applied earns "Battery Guardian" whenever one of its settings was confirmed, the
// charger's alone included; one that confirms nothing earns nothing.
TEST(BatteryManagerTest, AnAppliedProfileEarnsTheBatteryAchievement)
{
    BatteryFixture f;
    // With no reading there is no battery, and the charger's listing section is the sole source of
    // settings.
    f.supply.reading.reset();
    f.settings.charger = {{"lowpowermode", 0}};
    auto m = f.make();
    ASSERT_FALSE(m->hasBattery());
    m->setFeature(F::lowPowerMode, true, Source::charger);
    BatteryFixture::apply(*m);
    EXPECT_FALSE(m->lastSuccessfulOperations().isEmpty());
    EXPECT_EQ(f.unlocked, QList<AchievementID>{AchievementID::battery_master});

    BatteryFixture refused;
    refused.settings.battery = {{"lowpowermode", 0}};
    refused.settings.refuse = {PowerSettings::Source::battery};
    auto r = refused.make();
    r->setFeature(F::lowPowerMode, true, Source::battery);
    BatteryFixture::apply(*r);
    EXPECT_TRUE(r->lastSuccessfulOperations().isEmpty());
    EXPECT_TRUE(refused.unlocked.isEmpty());
}

TEST(BatteryManagerTest, BatteryFirstARefusalStillRunsTheChargerAndDeepSleepTarget)
{
    BatteryFixture f;
    f.settings.battery = {{"lowpowermode", 0}};
    // Deep sleep wants standby at 1 and both delays at 3600. Standby is 1 already, so the command
    // carries the two delays, in the key order of the map.
    f.settings.charger = {{"standby", 1}, {"standbydelaylow", 10800}, {"standbydelayhigh", 86400}};
    f.settings.refuse = {PowerSettings::Source::battery};
    auto m = f.make();
    m->setFeature(F::lowPowerMode, true, Source::battery);
    m->setFeature(F::deepSleep, true, Source::charger);
    BatteryFixture::apply(*m);
    // The battery's command comes first, and its refusal does not stop the charger's.
    EXPECT_EQ(f.settings.commands,
        (QStringList{"/usr/bin/pmset -b lowpowermode 1", "/usr/bin/pmset -c standbydelayhigh 3600 standbydelaylow 3600"}));
    ASSERT_EQ(m->lastSuccessfulOperations().size(), 1);
    EXPECT_EQ(m->lastSuccessfulOperations()[0].source, Source::charger);
    EXPECT_EQ(m->lastSuccessfulOperations()[0].feature, F::deepSleep);
    EXPECT_FALSE(m->batteryProfile().lowPowerModeEnabled) << "the refresh shows what the system kept";
}

TEST(BatteryManagerTest, NothingPendingRunsNothingAndAKeptValueIsNotConfirmed)
{
    {
        BatteryFixture f;
        f.settings.battery = {{"powernap", 1}};
        auto m = f.make();
        BatteryFixture::apply(*m);
        EXPECT_TRUE(f.settings.commands.isEmpty());
        EXPECT_TRUE(m->lastSuccessfulOperations().isEmpty());
        EXPECT_TRUE(f.unlocked.isEmpty());
    }
    {
        BatteryFixture f;
        f.settings.battery = {{"powernap", 1}};
        // The write of powernap 0 succeeds, but the listing still says 1 afterwards. A success is
        // counted from the second reading, so this one counts as none.
        f.settings.sticky = {{"powernap", 1}};
        auto m = f.make();
        m->setFeature(F::powerNap, true, Source::battery);
        BatteryFixture::apply(*m);
        EXPECT_EQ(f.settings.commands.size(), 1);
        EXPECT_TRUE(m->lastSuccessfulOperations().isEmpty());
        EXPECT_FALSE(m->batteryProfile().powerNapDisabled);
    }
}

// The program's manager lives as long as the process and reads the settings in force when it
// needs them: a refresh that ends after the settings it began under were replaced (a test's own,
// gone with the test) keeps the original values in the settings installed then, and never
// touches the ones that went.
TEST(BatteryManagerTest, TheMachinesManagerKeepsTheOriginalsInTheSettingsInForceWhenItsRefreshEnds)
{
    BatteryFixture f;
    f.settings.battery = {{"powernap", 0}};
    auto first = std::make_unique<Defaults>();
    // Installed before the services are built, so that the first settings are the ones in force
    // when the refresh begins.
    Defaults::setStandard(first.get());
    BatteryServices s = machineBatteryServices();
    s.settings = &f.settings;
    s.supply = &f.supply;
    // Must be taken before the manager is built. Otherwise the refresh could end before the second
    // settings are installed, and the test would prove nothing.
    std::unique_lock held(f.settings.m); // the refresh's read waits here
    BatteryOptimizerManager m(s, true);
    ScopedDefaults second;
    // The first settings are destroyed while the refresh still waits for the lock, so a pointer
    // kept from its start would dangle by the time it stores the originals.
    first.reset();
    held.unlock();
    ASSERT_TRUE(waitUntil([&] { return m.hasRefreshed(); }));
    EXPECT_EQ(loadOriginalValues(*second, Source::battery), (PowerValues{{"powernap", 0}}));
}

TEST(BatteryManagerTest, OriginalsAreMergedOnceAndResetStaysUsableAfterAnApply)
{
    BatteryFixture f;
    // An original stored earlier wins over the present value: powernap stays 1 although the
    // listing says 0. The key womp has no stored original and takes its present value, 1.
    saveOriginalValues(f.defaults, {{"powernap", 1}}, Source::battery);
    f.settings.battery = {{"powernap", 0}, {"womp", 1}};
    auto m = f.make();
    EXPECT_EQ(m->batteryProfile().originalValues, (PowerValues{{"powernap", 1}, {"womp", 1}}));
    EXPECT_EQ(loadOriginalValues(f.defaults, Source::battery), (PowerValues{{"powernap", 1}, {"womp", 1}}));
    EXPECT_TRUE(m->batteryProfile().powerNapDisabled);
    EXPECT_TRUE(m->canReset()) << "the toggles differ from what the originals give";

    // Apply something else; the reset must still be offered afterwards.
    m->setFeature(F::wakeOnNetworkAccess, true, Source::battery);
    // This sets womp to 0. Both values now differ from their originals, yet nothing is pending, so
    // reset is offered and apply is not.
    BatteryFixture::apply(*m);
    EXPECT_TRUE(m->canReset());
    EXPECT_FALSE(m->canApply());
    // Reset moves the toggles back to what the originals give and writes nothing yet. That is why
    // canReset turns false and canApply true until the next apply.
    m->resetToSystemDefaults();
    EXPECT_FALSE(m->batteryProfile().powerNapDisabled);
    EXPECT_FALSE(m->batteryProfile().wakeOnNetworkAccessDisabled);
    EXPECT_FALSE(m->canReset());
    EXPECT_TRUE(m->canApply());
    BatteryFixture::apply(*m);
    EXPECT_EQ(f.settings.battery, (PowerValues{{"powernap", 1}, {"womp", 1}}));
}

TEST(BatteryManagerTest, ChargeLevelIsTheStatusLineAndNeverTheHealth)
{
    BatteryFixture f;
    // Without the full capacity no health can be worked out, while the 87% charge level is still
    // there for the status line.
    f.supply.reading->fullChargeMah.reset();
    auto m = f.make();
    EXPECT_EQ(m->batteryHealth(), QStringLiteral("87%"));
    EXPECT_FALSE(m->batteryHealthPercentage()) << "no capacities, no health";
    EXPECT_FALSE(m->batteryMaximumCapacity());

    f.supply.reading->fullChargeMah = 4200;
    // No wait follows, since the details are expected to be up to date when the call returns.
    // Health is now 4200 / 5000 = 84%.
    m->refreshBatteryDetails();
    EXPECT_DOUBLE_EQ(m->batteryHealthPercentage().value_or(0), 84.0);
    EXPECT_EQ(m->batteryMaximumCapacity().value_or(0), 4200);
    EXPECT_EQ(m->batteryCycleCount().value_or(0), 312);

    f.supply.reading.reset();
    bool done = false;
    m->refresh([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(m->hasBattery());
    EXPECT_EQ(m->batteryHealth(), QStringLiteral("87%")) << "keeps its value";
}

TEST(BatteryManagerTest, AtMostOneSamplePerRun)
{
    BatteryFixture f;
    f.consent = true;
    ZirezuvBatteryStatsResponse stats;
    stats.modelIdentifier = QStringLiteral("ThinkPad X1");
    stats.totalSamples = 40;
    f.submitAnswer = stats;
    f.fetchAnswer = stats;
    auto m = f.make();
    for (int i = 0; i < 3; ++i) {
        bool done = false;
        m->loadCommunityStats([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    // The first load submits and uses the answer it gets back without fetching. The other two
    // loads fetch, which makes one submission and two fetches for three calls.
    EXPECT_EQ(f.submits, 1);
    EXPECT_EQ(f.fetches, 2);
    EXPECT_EQ(f.submittedMax.value_or(0), 4200);
    EXPECT_DOUBLE_EQ(f.submittedHealth, 84.0);
    ASSERT_TRUE(m->communityStats());
    EXPECT_FALSE(m->isLoadingCommunityStats());

    // Without consent nothing is submitted, and the very first load fetches.
    BatteryFixture noConsent;
    noConsent.fetchAnswer = stats;
    auto n = noConsent.make();
    bool done = false;
    n->loadCommunityStats([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(noConsent.submits, 0);
    EXPECT_EQ(noConsent.fetches, 1);
}

TEST(BatteryManagerTest, NoBatteryOrNoHealthMakesNoRequest)
{
    BatteryFixture f;
    f.supply.reading.reset();
    auto m = f.make();
    bool done = false;
    m->loadCommunityStats([&] { done = true; });
    // Checked without waiting: when there is nothing to ask, the callback runs before
    // loadCommunityStats returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(f.submits + f.fetches, 0);
    EXPECT_FALSE(m->isLoadingCommunityStats());
}

} // namespace
} // namespace sz::test
