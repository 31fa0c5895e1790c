/*
 * Checks the health score, the state derived from it and how both survive a restart. Two pure
 * functions take penalties off 100, one from scan results and one from a quick sample, and the
 * manager keeps the outcome in memory and in the settings. The state depends on the score and on
 * the age of the later of two dates, so an old activity hides even a good score. The clock is a
 * fake one, which makes the age limits exact, and calls from another thread take effect later, on
 * the main thread.
 */
#include "core/AppHealthManager.h"
#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace sz;

namespace {

class Health : public ::testing::Test {
protected:
    Defaults defaults;
    test::FakeClock clock;
};

// Raw key names, so that a test can store a value of the wrong type and look at the store without
// going through the manager.
constexpr const char* kScore = sz::prefs::currentHealthScore.name;
constexpr const char* kBytes = sz::prefs::lastHealthMeasuredCleanableBytes.name;
constexpr const char* kScan = sz::prefs::lastGlobalScanDate.name;
constexpr const char* kSample = sz::prefs::lastHealthSampleDate.name;

QString key(const char* k) { return QString::fromLatin1(k); }

} // namespace

TEST(HealthScore, FromAScan)
{
    // A penalty starts one byte above its limit. The cache costs 5 or 15 points by size, memory
    // 10, trash 10, maintenance 15 and duplicates 10, so the last case is 100 - 15 - 10 - 10 - 15
    // - 10 = 40.
    const struct {
        qint64 cache, ram, trash;
        bool maintenance, duplicates;
        int score;
    } cases[] = {
        {500'000'000, 0, 0, false, false, 100},
        {500'000'001, 0, 0, false, false, 95},
        {2'000'000'000, 0, 0, false, false, 95},
        {2'000'000'001, 0, 0, false, false, 85},
        {0, 2'000'000'000, 1'000'000'000, false, false, 100}, // limits themselves take no penalty
        {0, 2'000'000'001, 0, false, false, 90},
        {0, 0, 1'000'000'001, false, false, 90},
        {0, 0, 0, true, false, 85},
        {0, 0, 0, false, true, 90},
        {3'000'000'000, 2'500'000'000, 1'500'000'000, true, true, 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppHealthManager::scoreFromScan(c.cache, c.ram, c.trash, c.maintenance, c.duplicates), c.score)
            << c.cache << " " << c.ram << " " << c.trash;
}

TEST(HealthScore, FromASample)
{
    // The byte steps cost 4, 9, 18 and 28 points and replace one another, they do not add up.
    // Memory and disk come on top: 1,000,000,000 bytes with 0.80 and 0.90 give 100 - 4 - 8 - 10 =
    // 78. A NaN compares false with every limit, so it costs nothing.
    const struct {
        qint64 bytes;
        double ram, disk;
        int score;
    } cases[] = {
        {0, 0.5, 0.5, 100},
        {500'000'000, 0, 0, 100},
        {500'000'001, 0, 0, 96},
        {1'500'000'001, 0, 0, 91},
        {4'000'000'001, 0, 0, 82},
        {8'000'000'000, 0, 0, 82},
        {8'000'000'001, 0, 0, 72},
        {1'000'000'000, 0.80, 0.90, 78},
        {9'000'000'000, 0.95, 0.95, 38},
        {0, 0.88, 0, 92}, // exactly 0.88: the smaller penalty
        {0, 0.74, 0, 100},
        {0, 0, 0.92, 90}, // exactly 0.92: the smaller penalty
        {0, 0, 0.84, 100},
        {0, std::nan(""), std::nan(""), 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppHealthManager::scoreFromSample(c.bytes, c.ram, c.disk), c.score) << c.bytes << " " << c.ram << " " << c.disk;
}

TEST_F(Health, AFirstRunStoresOnlyTheByteCount)
{
    AppHealthManager m(defaults, clock);
    EXPECT_EQ(m.currentScore(), 100);
    EXPECT_FALSE(m.lastScanDate());
    EXPECT_FALSE(m.lastHealthSampleDate());
    EXPECT_EQ(m.healthState(), HealthState::unknown);
    // The constructor has already written the byte count. The score of 100 is a default held in
    // memory, and its key stays absent until a score is set.
    EXPECT_EQ(defaults.getInt(key(kBytes)), 0);
    EXPECT_FALSE(defaults.contains(key(kScore)));
    EXPECT_FALSE(defaults.contains(key(kScan)));
    EXPECT_FALSE(defaults.contains(key(kSample)));
}

TEST_F(Health, StoredValuesAreReadBack)
{
    const QDateTime scan = clock.now().addDays(-5);
    defaults.setDate(key(kScan), scan);
    defaults.setInt(key(kScore), 64);
    defaults.setInt(key(kBytes), 9'000'000'000);
    AppHealthManager m(defaults, clock);
    EXPECT_EQ(m.lastScanDate(), scan);
    EXPECT_EQ(m.currentScore(), 64);
    EXPECT_EQ(m.measuredCleanableBytes(), 9'000'000'000);
}

TEST_F(Health, WrongTypedValuesCountAsAbsent)
{
    defaults.setString(key(kScan), QStringLiteral("2026-01-01"));
    defaults.setInt(key(kSample), 5);
    defaults.setString(key(kScore), QStringLiteral("abc"));
    defaults.setString(key(kBytes), QStringLiteral("12"));
    AppHealthManager m(defaults, clock);
    EXPECT_FALSE(m.lastScanDate());
    EXPECT_FALSE(m.lastHealthSampleDate());
    EXPECT_EQ(m.currentScore(), 100);
    EXPECT_EQ(m.measuredCleanableBytes(), 0);
    EXPECT_EQ(defaults.getInt(key(kBytes)), 0);

    // A fractional number is still a number: it is accepted and cut, not rounded, so 72.9 becomes
    // 72.
    Defaults d2;
    d2.setDouble(key(kScore), 72.9);
    d2.setDouble(key(kBytes), 1.5e9);
    AppHealthManager m2(d2, clock);
    EXPECT_EQ(m2.currentScore(), 72);
    EXPECT_EQ(m2.measuredCleanableBytes(), 1'500'000'000);
}

TEST_F(Health, ASampleSetsAndStoresItsThreeValues)
{
    AppHealthManager m(defaults, clock);
    m.recordHealthSample(1'000'000'000, 0.80, 0.90);
    EXPECT_EQ(m.currentScore(), 78);
    EXPECT_EQ(m.measuredCleanableBytes(), 1'000'000'000);
    EXPECT_EQ(m.lastHealthSampleDate(), clock.now());
    EXPECT_EQ(defaults.getInt(key(kScore)), 78);
    EXPECT_EQ(defaults.getInt(key(kBytes)), 1'000'000'000);
    EXPECT_EQ(defaults.getDate(key(kSample)), clock.now());
    EXPECT_EQ(m.healthState(), HealthState::needsAttention);
}

TEST_F(Health, AScanSetsTheScoreButNotTheScanDate)
{
    AppHealthManager m(defaults, clock);
    m.updateScoreFromScan(3'000'000'000, 0, 0, true, false);
    // 100 - 15 for the cache - 15 for maintenance = 70. The scan date stays empty because
    // setLastScanDate is a separate call.
    EXPECT_EQ(m.currentScore(), 70);
    EXPECT_EQ(defaults.getInt(key(kScore)), 70);
    EXPECT_FALSE(m.lastScanDate());
}

TEST_F(Health, StateByScoreAndAge)
{
    // The age limit is three days, 3 * 86,400 = 259,200 seconds, and reaching it exactly already
    // makes the state unknown, whatever the score. Within the limit, 80 is the lowest excellent
    // score and 50 the lowest that needs attention.
    const struct {
        qint64 ageSeconds;
        int score;
        HealthState state;
    } cases[] = {
        {259'199, 80, HealthState::excellent},
        {259'200, 80, HealthState::unknown},
        {0, 100, HealthState::excellent},
        {-3600, 80, HealthState::excellent}, // a date in the future counts as recent
        {60, 79, HealthState::needsAttention},
        {60, 50, HealthState::needsAttention},
        {60, 49, HealthState::needsCleaning},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, since a manager reads back the date and score that an
        // earlier one has stored.
        Defaults d;
        AppHealthManager m(d, clock);
        m.setLastScanDate(clock.now().addSecs(-c.ageSeconds));
        m.setCurrentScore(c.score);
        EXPECT_EQ(m.healthState(), c.state) << c.ageSeconds << " " << c.score;
    }
}

TEST_F(Health, TheLaterDateIsTheLastActivity)
{
    AppHealthManager m(defaults, clock);
    const QDateTime fiveDays = clock.now().addDays(-5);
    const QDateTime oneHour = clock.now().addSecs(-3600);
    m.setLastScanDate(fiveDays);
    EXPECT_EQ(m.lastActivityDate(), fiveDays);
    EXPECT_EQ(m.healthState(), HealthState::unknown);
    // The scan is five days old, past the three-day limit, but the sample is an hour old. The
    // later date decides, so the state is known again.
    m.setLastHealthSampleDate(oneHour);
    EXPECT_EQ(m.lastActivityDate(), oneHour);
    m.setCurrentScore(45);
    EXPECT_EQ(m.healthState(), HealthState::needsCleaning);
    m.setLastScanDate(clock.now());
    EXPECT_EQ(m.lastActivityDate(), clock.now());
}

TEST_F(Health, ClearingADateKeepsTheStoredOne)
{
    const QDateTime scan = clock.now().addDays(-1);
    {
        AppHealthManager m(defaults, clock);
        m.setLastScanDate(scan);
        // Clearing empties the value in memory and leaves the stored date alone, so the next
        // manager on the same settings starts with the old date again.
        m.setLastScanDate(std::nullopt);
        EXPECT_FALSE(m.lastScanDate());
        EXPECT_EQ(defaults.getDate(key(kScan)), scan);
    }
    AppHealthManager again(defaults, clock);
    EXPECT_EQ(again.lastScanDate(), scan);
}

TEST_F(Health, CallsFromAWorkerHopToTheMainThread)
{
    AppHealthManager m(defaults, clock);
    QSignalSpy score(&m, &AppHealthManager::currentScoreChanged);
    // The thread is joined before the main thread handles any events. The score is therefore still
    // 100 right after it, and changes once waitUntil lets the queued calls run.
    std::thread([&] {
        m.updateScoreFromScan(3'000'000'000, 0, 0, false, false);
        m.recordHealthSample(9'000'000'000, 0.95, 0.95);
    }).join();
    EXPECT_EQ(m.currentScore(), 100);
    ASSERT_TRUE(test::waitUntil([&] { return m.currentScore() == 38; }));
    EXPECT_EQ(score.count(), 2); // 85, then 38, in the order asked
    EXPECT_EQ(m.lastHealthSampleDate(), clock.now());
}
