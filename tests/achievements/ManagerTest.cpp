// The achievements service: one unlock however many callers race, the switch, the celebration
// queue and its timers, the sound's fallbacks, the metric check and its encryption probe, the
// service's own counters and the global shares.
#include "achievements/AchievementsManager.h"

#include "platform/MainThread.h"
#include "platform/ProcessRunner.h"
#include "support/FakeSound.h"
#include "support/TestEnvironment.h"

#include <QThread>

#include <gtest/gtest.h>

#include <barrier>
#include <condition_variable>
#include <thread>

namespace sz::test {
namespace {

using ID = AchievementID;

// Timers that fire only when the test says so.
class FakeTimers final : public CelebrationTimers {
public:
    // Ids count up from 1 in the order timers are started, so a test can name a timer by its
    // place: in a fresh fixture the third celebration holds id 3. Nothing runs by itself; the
    // callback waits in m_pending until fire() or cancel() takes it out.
    Id start(int ms, std::function<void()> fire) override
    {
        EXPECT_EQ(ms, AchievementsManager::kCelebrationMs);
        m_pending.insert(++m_next, std::move(fire));
        return m_next;
    }
    void cancel(Id id) override
    {
        // Only an id that was still pending is noted, so cancelling twice, or after the timer has
        // fired, leaves no second entry in the list.
        if (m_pending.remove(id))
            cancelled << id;
    }
    void fire(Id id)
    {
        // Taken out before it is called, so the callback finds its own timer already gone and may
        // start or cancel others. An id that is unknown or cancelled yields an empty function, and
        // nothing is called.
        auto fn = m_pending.take(id);
        if (fn)
            fn();
    }
    bool isPending(Id id) const { return m_pending.contains(id); }
    QList<Id> cancelled;

private:
    QHash<Id, std::function<void()>> m_pending;
    Id m_next = 0;
};

// Records every run with its options; optionally holds each run until released.
class ProbeRunner final : public ProcessRunner {
public:
    using ProcessRunner::run;
    ProcessResult run(const QString& program, const QStringList& arguments, const Options& options) override
    {
        std::unique_lock lk(m_mutex);
        calls << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        timeouts << options.timeout;
        // Sticky: one run on the main thread keeps it true, whatever thread later runs use.
        onMainThread = onMainThread || MainThread::isCurrent();
        // Counts runs begun and is never lowered, so waitRunning(n) also returns for runs that
        // have already ended.
        ++m_running;
        m_cv.notify_all();
        // The wait gives up the mutex while it blocks, which lets waitRunning() and release() in
        // during a held run. With hold false it passes straight through.
        m_cv.wait(lk, [this] { return !hold; });
        ProcessResult r;
        r.started = true;
        r.exitedNormally = true;
        r.exitCode = exitCode;
        r.standardOutput = output;
        return r;
    }
    void waitRunning(int n)
    {
        std::unique_lock lk(m_mutex);
        m_cv.wait(lk, [&] { return m_running >= n; });
    }
    // Opens the gate for good: hold stays false, so later runs are not held unless a test sets it
    // again.
    void release()
    {
        std::lock_guard g(m_mutex);
        hold = false;
        m_cv.notify_all();
    }
    // The lists and flags here are read by tests without the lock, so read them only after
    // waitForWorkers() has returned.
    QStringList calls;
    QList<std::chrono::milliseconds> timeouts;
    bool onMainThread = false;
    bool hold = false;
    int exitCode = 0;
    // A disk whose child of type "crypt" is mounted at "/": the answer that earns filevault_safe
    // when the exit code is 0.
    QByteArray output = R"({"blockdevices":[{"name":"sda","type":"disk","mountpoint":null,"children":[
        {"name":"root","type":"crypt","mountpoint":"/"}]}]})";

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_running = 0;
};

// Holds the fakes that a manager made by make() points to. The managers are locals of the test
// bodies, so they are gone before the fixture's members are destroyed.
class Manager : public ::testing::Test {
protected:
    Manager() { defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en")); }

    std::unique_ptr<AchievementsManager> make(bool withProbe = false)
    {
        AchievementsManager::Services s;
        s.defaults = &*defaults;
        s.clock = &clock;
        s.report = [this](const QString& id, const QString&, const QString&, bool) {
            // Guards reports against callers on other threads; reported() copies the list under
            // the same lock.
            std::lock_guard g(m_mutex);
            reports << id;
        };
        s.acceptedCounts = [] { return std::pair<qint64, qint64>(0, 0); };
        s.sounds = &sounds;
        s.beep = [this] { ++beeps; };
        s.processes = withProbe ? &runner : nullptr;
        s.timers = &timers;
        s.fetchStatsAtStart = false;
        return std::make_unique<AchievementsManager>(std::move(s));
    }
    QStringList reported()
    {
        std::lock_guard g(m_mutex);
        return reports;
    }
    static QStringList ids(const QList<AchievementDefinition>& list)
    {
        QStringList out;
        for (const auto& d : list)
            out << achievements::rawValue(d.id);
        return out;
    }

    ScopedDefaults defaults;
    FakeClock clock;
    FakeTimers timers;
    FakeSoundLibrary sounds{true, false};
    ProbeRunner runner;
    int beeps = 0;
    std::mutex m_mutex;
    QStringList reports;
};

// Every thread unlocks every id, so each achievement is asked for six times a round and may be
// stored, reported and celebrated only once.
TEST_F(Manager, RacingUnlocksStoreReportAndCelebrateOnce)
{
    for (int round = 0; round < 10; ++round) {
        // A new store for each round: unlocks kept from the round before would already be held and
        // report nothing.
        ScopedDefaults fresh;
        fresh->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        AchievementsManager::Services s;
        // Declared before the manager, so the list and its lock outlive the report callback that
        // refers to them.
        QStringList sent;
        std::mutex sentLock;
        s.defaults = &*fresh;
        s.clock = &clock;
        s.report = [&](const QString& id, const QString&, const QString&, bool) {
            std::lock_guard g(sentLock);
            sent << id;
        };
        s.sounds = &sounds;
        s.timers = &timers;
        s.fetchStatsAtStart = false;
        AchievementsManager m(std::move(s));

        constexpr int kThreads = 6;
        std::barrier start(kThreads);
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                // Holds each thread until all six have arrived, so that their loops over the ids
                // overlap.
                start.arrive_and_wait();
                for (const ID id : achievements::allIDs())
                    m.unlock(id);
            });
        // Destroying the jthreads joins them: every unlock() call has returned before the results
        // are looked at.
        threads.clear();
        ASSERT_TRUE(waitUntil([&] { return m.unlockedIDs().size() == kAchievementCount; }));
        QCoreApplication::processEvents();
        std::lock_guard g(sentLock);
        EXPECT_EQ(sent.size(), kAchievementCount) << "round " << round;
        // Needed beside the plain count: one id sent twice and another not at all would give the
        // right total but one distinct id too few.
        EXPECT_EQ(QSet<QString>(sent.begin(), sent.end()).size(), kAchievementCount);
        EXPECT_EQ(m.activeCelebrations().size(), AchievementsManager::kMaxCelebrations);
    }
}

TEST_F(Manager, SwitchedOffNothingIsStoredReportedOrShown)
{
    defaults->setBool(QStringLiteral("enableAchievements"), false);
    auto m = make();
    m->unlock(ID::first_flight);
    m->presentCelebration(*m->definition(ID::ssd_pilot));
    QCoreApplication::processEvents();
    EXPECT_FALSE(defaults->contains(QStringLiteral("achievement_unlocked_first_flight")));
    EXPECT_TRUE(reported().isEmpty());
    EXPECT_TRUE(m->activeCelebrations().isEmpty());
    EXPECT_TRUE(sounds.named().calls().isEmpty());

    // Anything but a stored Boolean counts as on.
    defaults->setString(QStringLiteral("enableAchievements"), QStringLiteral("false"));
    // The refused call above left no trace in the manager, so the same id can still be earned. The
    // switch is read anew on each call, with no new manager.
    m->unlock(ID::first_flight);
    QCoreApplication::processEvents();
    EXPECT_TRUE(defaults->boolOr(QStringLiteral("achievement_unlocked_first_flight"), false));
    EXPECT_EQ(defaults->getDate(QStringLiteral("achievement_unlocked_date_first_flight")), clock.now());
    EXPECT_EQ(reported(), QStringList{"first_flight"});
    EXPECT_TRUE(m->isUnlocked(ID::first_flight));

    m->unlock(ID::first_flight);
    QCoreApplication::processEvents();
    EXPECT_EQ(reported(), QStringList{"first_flight"});
}

// Timer ids tell the story: the five toasts start timers 1 to 5, and the fifth toast pushes out
// first_flight with timer 1. Showing ssd_pilot again cancels timer 2 and starts timer 6, the one
// that finally closes it.
TEST_F(Manager, TheFifthCelebrationEvictsTheFirstAndCancelsItsTimer)
{
    auto m = make();
    const ID five[] = {ID::first_flight, ID::ssd_pilot, ID::heavy_clean, ID::trash_zero, ID::easter_egg};
    for (const ID id : five)
        m->presentCelebration(*m->definition(id));
    EXPECT_EQ(ids(m->activeCelebrations()), (QStringList{"ssd_pilot", "heavy_clean", "trash_zero", "easter_egg"}));
    EXPECT_EQ(timers.cancelled, QList<CelebrationTimers::Id>{1});
    EXPECT_FALSE(m->hasDismissTimer(ID::first_flight));

    // Shown again: no second entry, the five seconds start over.
    m->presentCelebration(*m->definition(ID::ssd_pilot));
    EXPECT_EQ(m->activeCelebrations().size(), 4);
    EXPECT_TRUE(timers.cancelled.contains(2));
    timers.fire(2); // the old timer was cancelled: firing it does nothing
    EXPECT_EQ(m->activeCelebrations().size(), 4);
    timers.fire(6);
    EXPECT_EQ(ids(m->activeCelebrations()), (QStringList{"heavy_clean", "trash_zero", "easter_egg"}));

    // A toast closed twice: the second close finds nothing and changes nothing.
    m->dismissCelebration(QStringLiteral("trash_zero"));
    m->dismissCelebration(QStringLiteral("trash_zero"));
    EXPECT_EQ(ids(m->activeCelebrations()), (QStringList{"heavy_clean", "easter_egg"}));
    // Five first showings and the repeated one each play the sound; evicting, expiring and closing
    // play nothing.
    EXPECT_EQ(sounds.named().calls().count(QStringLiteral("play")), 6);
}

TEST_F(Manager, TheSoundFallsBackToTheBeep)
{
    FakeSoundLibrary none(false, false);
    AchievementsManager::Services s;
    s.defaults = &*defaults;
    s.sounds = &none;
    s.beep = [this] { ++beeps; };
    s.timers = &timers;
    s.fetchStatsAtStart = false;
    AchievementsManager m(std::move(s));
    m.playUnlockSound();
    // The order matters: each name is tried once, and the beep comes only after all three have
    // failed.
    EXPECT_EQ(none.lookups(), (QStringList{"named:SomConquista", "named:SomNotificacao", "named:Glass"}));
    EXPECT_EQ(beeps, 1);
}

TEST_F(Manager, MetricCheckUnlocksInOrderAndProbesOffTheMainThreadWithATimeout)
{
    defaults->setDouble(QStringLiteral("metrics_totalGBCleaned"), 300);
    auto m = make(true);
    m->checkMetricAchievements();
    m->waitForWorkers();
    // The probe answers from a worker, so its unlock is polled for; it also comes last in the
    // reported order, after the four the counter earns.
    ASSERT_TRUE(waitUntil([&] { return m->isUnlocked(ID::filevault_safe); }));
    EXPECT_EQ(reported(), (QStringList{"first_flight", "heavy_clean", "century_zirezuv", "titan_zirezuv", "filevault_safe"}));
    EXPECT_EQ(runner.calls, QStringList{"lsblk -J -o NAME,TYPE,MOUNTPOINT"});
    EXPECT_EQ(runner.timeouts, QList<std::chrono::milliseconds>{std::chrono::milliseconds(AchievementsManager::kProbeTimeoutMs)});
    EXPECT_FALSE(runner.onMainThread);
}

// Switching the menu monitor on from the monitor screen earns its achievement, and the metric
// check finds the deleted files and the menu monitor's setting: files deleted earn Zero Trash,
// the setting the Menu Sentinel.
TEST_F(Manager, TheMenuMonitorAndTheCountersEarnTheirAchievements)
{
    auto m = make();
    m->menuMonitorEnabled();
    EXPECT_TRUE(waitUntil([&] { return m->isUnlocked(ID::menu_sentinel); }));
    EXPECT_FALSE(m->isUnlocked(ID::trash_zero));

    defaults->setInt(QStringLiteral("metrics_totalFilesDeleted"), 40);
    defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    auto checked = make();
    checked->checkMetricAchievements();
    QCoreApplication::processEvents();
    EXPECT_TRUE(checked->isUnlocked(ID::trash_zero));
    // Earned here with no freed gigabytes stored, unlike the 300 GB case above.
    EXPECT_TRUE(checked->isUnlocked(ID::first_flight));
    EXPECT_TRUE(checked->isUnlocked(ID::menu_sentinel));
}

TEST_F(Manager, OneProbeAtATime)
{
    runner.hold = true;
    // The output still describes an encrypted root, so the exit code alone keeps filevault_safe
    // locked.
    runner.exitCode = 1;
    auto m = make(true);
    m->checkMetricAchievements();
    // Makes sure the first probe is inside run() before the next two checks, so that they really
    // overlap it.
    runner.waitRunning(1);
    m->checkMetricAchievements();
    m->checkMetricAchievements();
    // Must come before waitForWorkers(), which would otherwise wait for a run that is still held.
    runner.release();
    m->waitForWorkers();
    // Checks made during a probe are dropped, not queued: three checks, one call.
    EXPECT_EQ(runner.calls.size(), 1);
    EXPECT_FALSE(m->isUnlocked(ID::filevault_safe)); // a failed probe unlocks nothing
    // A failed probe does not block the next: with the first one over and the achievement still
    // locked, a new check runs lsblk again.
    m->checkMetricAchievements();
    m->waitForWorkers();
    EXPECT_EQ(runner.calls.size(), 2);
}

TEST_F(Manager, SwitchedOffTheCheckDoesNotProbeButTheCountersStillGrow)
{
    defaults->setBool(QStringLiteral("enableAchievements"), false);
    auto m = make(true);
    m->checkMetricAchievements();
    m->recordDuplicateFilesDeleted(12);
    m->waitForWorkers();
    QCoreApplication::processEvents();
    EXPECT_TRUE(runner.calls.isEmpty());
    EXPECT_EQ(defaults->getInt(QStringLiteral("metrics_duplicateFilesDeletedCount")), 12);
    EXPECT_FALSE(m->isUnlocked(ID::duplicate_hunter));

    // Switched on again, the next check awards it.
    defaults->setBool(QStringLiteral("enableAchievements"), true);
    runner.exitCode = 1;
    // The award comes from the stored count of 12, though the call that recorded it came while the
    // switch was off.
    m->checkMetricAchievements();
    m->waitForWorkers();
    ASSERT_TRUE(waitUntil([&] { return m->isUnlocked(ID::duplicate_hunter); }));
}

TEST_F(Manager, TheFifthThinnedAppUnlocksLipoMaster)
{
    defaults->setInt(QStringLiteral("metrics_lipoOptimizedAppsCount"), 4);
    auto m = make();
    m->checkMetricAchievements();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m->isUnlocked(ID::lipo_master));
    // Takes the count from 4 to 5 and unlocks by itself, with no further metric check.
    m->recordLipoOptimizedApps(1);
    ASSERT_TRUE(waitUntil([&] { return m->isUnlocked(ID::lipo_master); }));
    EXPECT_EQ(defaults->getInt(QStringLiteral("metrics_lipoOptimizedAppsCount")), 5);
}

TEST_F(Manager, UnlocksStoredBeforeTheServiceStartedAreHeld)
{
    defaults->setBool(QStringLiteral("achievement_unlocked_ram_refresher"), true);
    auto m = make();
    EXPECT_TRUE(m->isUnlocked(ID::ram_refresher));
    // Already held, so it is neither reported again nor given a date: the date below is still
    // absent.
    m->unlock(ID::ram_refresher);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reported().isEmpty());
    EXPECT_EQ(m->unlockDate(ID::ram_refresher), std::nullopt);
    defaults->setString(QStringLiteral("achievement_unlocked_date_ram_refresher"), QStringLiteral("yesterday"));
    // A stored value that is not a date reads as no date, and the unlock itself stands.
    EXPECT_EQ(m->unlockDate(ID::ram_refresher), std::nullopt);
}

// Switched while the metrics screen is open: its tiles are reworded at once.
TEST_F(Manager, ALanguageSwitchRewordsTheTilesInPlace)
{
    auto m = make();
    const auto firstTitle = [&] { return m->tiles().constFirst().toMap().value("title").toString(); };
    ASSERT_EQ(firstTitle(), QStringLiteral("First Flight"));
    int notices = 0;
    QObject::connect(m.get(), &AchievementsManager::tilesChanged, [&] { ++notices; });

    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    // No events are processed in between: the notice arrives while setString() is still running.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(firstTitle(), QStringLiteral("Jungfernflug"));
    defaults->setInt(QStringLiteral("metrics_optimizationsCount"), 3); // another setting: nothing to reword
    EXPECT_EQ(notices, 1);
}

TEST_F(Manager, GlobalSharesMergeOnlyWhatTheReplyHolds)
{
    struct Case {
        const char* name;
        std::optional<AchievementStatsResponse> reply;
        double firstFlight;
    };
    AchievementStatsResponse unknownKey;
    unknownKey.stats = QMap<QString, double>{{QStringLiteral("first_flight"), 91.3}, {QStringLiteral("bogus"), 5}};
    AchievementStatsResponse noStats;
    noStats.ok = false;
    const Case cases[] = {
        {"an unknown key", unknownKey, 91.3},
        {"no stats", noStats, 88.5},
        {"no reply (500, bad body)", std::nullopt, 88.5},
    };
    for (const Case& c : cases) {
        AchievementsManager::Services s;
        s.defaults = &*defaults;
        s.timers = &timers;
        s.fetchStats = [&c] { return c.reply; };
        // Starts the fetch itself: fetchStatsAtStart keeps its default here, unlike in make().
        AchievementsManager m(std::move(s));
        m.waitForWorkers();
        QCoreApplication::processEvents();
        // 88.5 is the share used when the reply has none for first_flight; a reply that holds 91.3
        // replaces it.
        EXPECT_EQ(m.globalPercentage(ID::first_flight), c.firstFlight) << c.name;
        // No reply names filevault_safe, so its own share stays in all three cases, even when
        // first_flight's is replaced.
        EXPECT_EQ(m.globalPercentage(ID::filevault_safe), 54.1) << c.name;
        // The first reply holds two keys but only first_flight may be kept; "bogus" would make it
        // two.
        EXPECT_LE(m.globalStats().size(), 1) << c.name;
    }
}

} // namespace
} // namespace sz::test
