// The metrics screen's state: ranking refreshes that never overlap, participation, the history
// limit field, the resets behind their confirmation and the history rows.
#include "achievements/MetricsScreenState.h"

#include "achievements/AchievementsManager.h"
#include "core/CleanupHistoryManager.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <condition_variable>

namespace sz::test {
namespace {

// Each fetch waits until the test lets it go.
class FakeBackend final : public RankingBackend {
public:
    void submitRanking(const ZirezuvRankingSnapshot& s) override
    {
        std::lock_guard g(m_mutex);
        submitted.append(s);
    }
    std::optional<ZirezuvRankingPositions> fetchPositions() override
    {
        std::unique_lock lk(m_mutex);
        ++fetchesStarted;
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        m_cv.notify_all();
        m_cv.wait(lk, [this] { return released > 0 || !hold; });
        if (hold)
            --released;
        --inFlight;
        return answer;
    }
    void deleteRanking() override
    {
        std::lock_guard g(m_mutex);
        ++deletes;
    }
    void submitTelemetry(qint64 bytes) override
    {
        std::lock_guard g(m_mutex);
        telemetry << bytes;
    }
    std::optional<ZirezuvRankingPositions> cachedPositions() override { return cached; }
    QString installationID() override { return QStringLiteral("…1234"); }

    void waitFetches(int n)
    {
        std::unique_lock lk(m_mutex);
        m_cv.wait(lk, [&] { return fetchesStarted >= n; });
    }
    void releaseOne()
    {
        std::lock_guard g(m_mutex);
        ++released;
        m_cv.notify_all();
    }
    int started()
    {
        std::lock_guard g(m_mutex);
        return fetchesStarted;
    }

    bool hold = true;
    int released = 0;
    int fetchesStarted = 0;
    int inFlight = 0;
    int maxInFlight = 0;
    int deletes = 0;
    QList<ZirezuvRankingSnapshot> submitted;
    QList<qint64> telemetry;
    std::optional<ZirezuvRankingPositions> answer;
    std::optional<ZirezuvRankingPositions> cached;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
};

class Screen : public ::testing::Test {
protected:
    Screen()
    {
        defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        history = std::make_unique<CleanupHistoryManager>(*defaults, center);
        waitUntil([&] { return history->isLoaded(); });
    }
    ~Screen() override
    {
        backend.hold = false;
        backend.releaseOne();
        MetricsScreenState::waitForWorker();
    }

    std::unique_ptr<MetricsScreenState> make()
    {
        MetricsScreenState::Services s;
        s.defaults = &*defaults;
        s.clock = &clock;
        s.backend = &backend;
        s.history = history.get();
        s.center = &center;
        s.resetCleanupEvents = [this] { ++eventResets; };
        s.acceptedSuggestionCount = [] { return qint64(4); };
        s.hasBattery = [] { return true; };
        return std::make_unique<MetricsScreenState>(std::move(s));
    }
    void addReports(int n, std::optional<ZirezuvSidebarItem> tool = std::nullopt, const QString& name = QStringLiteral("Caches"))
    {
        const qsizetype before = history->reports().size();
        for (int i = 0; i < n; ++i)
            history->addReport(CleanupReport(name, 1, 100, std::nullopt, clock.now(), {.tool = tool}));
        ASSERT_TRUE(waitUntil([&] { return history->reports().size() >= std::min<qsizetype>(before + n, 500); }));
    }

    ScopedDefaults defaults;
    NotificationCenter center;
    FakeClock clock;
    FakeBackend backend;
    std::unique_ptr<CleanupHistoryManager> history;
    CapturedDiagnostics diagnostics;
    int eventResets = 0;
};

TEST_F(Screen, ARefreshAskedForDuringAnotherWaitsAndLoadingStaysOnUntilTheLastEnds)
{
    defaults->setBool(QStringLiteral("metrics_participateGlobalRanking"), true);
    defaults->setDouble(QStringLiteral("metrics_totalGBCleaned"), 1.5);
    ZirezuvRankingPositions first;
    first.totalSpaceFreedRank = 9;
    backend.answer = first;
    auto s = make();

    s->rankingCardAppeared();
    backend.waitFetches(1);
    EXPECT_TRUE(s->isLoadingRanking());
    s->participationChanged(true); // switched on while the card's refresh runs
    s->refreshGlobalRanking();
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.started(), 1);

    backend.releaseOne();
    // The waiting one starts once the first has ended.
    ASSERT_TRUE(waitUntil([&] { return backend.started() >= 2; }));
    EXPECT_TRUE(s->isLoadingRanking());
    ASSERT_TRUE(s->positions());
    EXPECT_EQ(s->positions()->totalSpaceFreedRank, 9);

    backend.answer.reset(); // the last fetch gives nothing: the old positions stay
    backend.releaseOne();
    ASSERT_TRUE(waitUntil([&] { return !s->isLoadingRanking(); }));
    s->waitForWorker();
    EXPECT_EQ(backend.maxInFlight, 1);
    EXPECT_EQ(backend.started(), 2);
    EXPECT_EQ(s->positions()->totalSpaceFreedRank, 9);
    ASSERT_EQ(backend.submitted.size(), 2);
    EXPECT_EQ(backend.submitted[0].totalSpaceFreedBytes, 1610612736);
    EXPECT_EQ(backend.submitted[0].contributionsCount, 4);
    EXPECT_TRUE(diagnostics.lines().contains(QStringLiteral("[GlobalRanking Debug] AboutView: fetchZirezuvRankingPositions returned nil.")));
    EXPECT_TRUE(diagnostics.lines().contains(
        QStringLiteral("[GlobalRanking Debug] AboutView: Updated rankingPositions. ssdSpeedRank=nil, ssdSpeedCountryRank=nil")));
}

TEST_F(Screen, AScreenThatGoesAwayDuringARefreshDoesNotWaitForIt)
{
    defaults->setBool(QStringLiteral("metrics_participateGlobalRanking"), true);
    auto s = make();
    s->refreshGlobalRanking();
    backend.waitFetches(1);
    s.reset(); // the router rebuilt the screen while the service has not answered
    backend.releaseOne();
    MetricsScreenState::waitForWorker();
    QCoreApplication::processEvents(); // the late answer finds no screen and changes nothing
    EXPECT_EQ(backend.started(), 1);
}

TEST_F(Screen, WithoutParticipationARefreshOnlySaysSo)
{
    ZirezuvRankingPositions cached;
    cached.appsRemovedRank = 3;
    backend.cached = cached;
    auto s = make();
    defaults->setDouble(QStringLiteral("metrics_totalRAMFreed"), 2.0);
    s->rankingCardAppeared();
    s->waitForWorker();
    EXPECT_EQ(diagnostics.lines(), QStringList{"[GlobalRanking Debug] AboutView: participateGlobalRanking is false, skipping refresh."});
    EXPECT_EQ(backend.started(), 0);
    EXPECT_TRUE(backend.submitted.isEmpty());
    EXPECT_FALSE(s->isLoadingRanking());
    EXPECT_EQ(s->positions(), cached);
    EXPECT_FALSE(defaults->contains(QStringLiteral("metrics_totalRAMFreed")));

}

// The card's switch stores the value, and the state answers each change of the stored value once,
// whoever wrote it: on, one submission and one fetch; the same value again, nothing; off, the
// positions go at once and one deletion is asked for.
TEST_F(Screen, EachChangeOfParticipationIsAnsweredOnce)
{
    ZirezuvRankingPositions cached;
    cached.appsRemovedRank = 3;
    backend.cached = cached;
    backend.hold = false;
    auto s = make();

    // The refresh has ended once nothing loads and the worker is idle.
    const auto settled = [&] {
        EXPECT_TRUE(waitUntil([&] { return !s->isLoadingRanking(); }));
        s->waitForWorker();
        QCoreApplication::processEvents();
    };
    s->setParticipation(true);
    settled();
    EXPECT_TRUE(defaults->getBool(QStringLiteral("metrics_participateGlobalRanking")));
    EXPECT_EQ(backend.submitted.size(), 1);
    EXPECT_EQ(backend.started(), 1);
    EXPECT_EQ(s->positions(), cached); // the fetch gave nothing: the cached positions stay

    s->setParticipation(true);
    defaults->setBool(QStringLiteral("metrics_participateGlobalRanking"), true);
    settled();
    EXPECT_EQ(backend.submitted.size(), 1);
    EXPECT_EQ(backend.started(), 1);

    s->setParticipation(false);
    EXPECT_FALSE(s->hasPositions());
    settled();
    EXPECT_EQ(backend.deletes, 1);

    // The consent switching it on again is answered the same way.
    defaults->setBool(QStringLiteral("metrics_participateGlobalRanking"), true);
    EXPECT_TRUE(waitUntil([&] { return backend.started() >= 2; }));
    settled();
    EXPECT_EQ(backend.submitted.size(), 2);
    EXPECT_EQ(backend.started(), 2);
    EXPECT_EQ(backend.deletes, 1);
}

TEST_F(Screen, AReportAddedWhileTheLimitIsBeingTypedIsNotTrimmed)
{
    addReports(20);
    auto s = make();
    EXPECT_EQ(s->maxRecordsTextOnAppear(), QStringLiteral("50"));
    // Typing "120": the field passes through "1" and "12", and each edit is stored at once
    // (held to 5...500), but the history keeps its limit until the commit.
    const struct {
        const char* typed;
        const char* shown;
        int stored;
    } edits[] = {{"1", "1", 5}, {"12", "12", 12}, {"1200", "500", 500}, {"12", "12", 12}};
    for (const auto& e : edits) {
        EXPECT_EQ(s->maxRecordsTextChanged(QString::fromLatin1(e.typed)), QString::fromLatin1(e.shown)) << e.typed;
        EXPECT_EQ(defaults->intOr(QStringLiteral("maxCleanupRecordsCount"), 0), e.stored) << e.typed;
    }
    // Text without a number stores nothing.
    EXPECT_EQ(s->maxRecordsTextChanged(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(defaults->intOr(QStringLiteral("maxCleanupRecordsCount"), 0), 12);
    addReports(1); // a clean-up ends mid-edit
    history->waitForPersistence();
    EXPECT_EQ(history->reports().size(), 21);

    EXPECT_EQ(s->commitMaxRecords(QStringLiteral("120")), QStringLiteral("120"));
    EXPECT_EQ(defaults->getInt(QStringLiteral("maxCleanupRecordsCount")), 120);
    // A commit below the count applies at once.
    EXPECT_EQ(s->commitMaxRecords(QStringLiteral("3")), QStringLiteral("5"));
    ASSERT_TRUE(waitUntil([&] { return history->reports().size() == 5; }));

    defaults->setInt(QStringLiteral("maxCleanupRecordsCount"), 0);
    EXPECT_EQ(s->maxRecordsTextOnAppear(), QStringLiteral("50"));
    EXPECT_EQ(defaults->getInt(QStringLiteral("maxCleanupRecordsCount")), 50);
}

TEST_F(Screen, EachResetRunsAtOnceAndTouchesOnlyItsOwnRecords)
{
    addReports(2);
    defaults->setDouble(QStringLiteral("metrics_totalGBCleaned"), 12.5);
    defaults->setInt(QStringLiteral("metrics_totalFilesDeleted"), 40);
    auto s = make();

    s->reset(QStringLiteral("nothing")); // no such reset
    s->waitForWorker();
    EXPECT_EQ(defaults->getDouble(QStringLiteral("metrics_totalGBCleaned")), 12.5);
    EXPECT_TRUE(backend.submitted.isEmpty());

    // The counters go to zero with the one call, and the ranking hears of it.
    s->reset(QStringLiteral("metrics"));
    EXPECT_EQ(defaults->getDouble(QStringLiteral("metrics_totalGBCleaned")), 0.0);
    s->waitForWorker();
    EXPECT_EQ(defaults->getInt(QStringLiteral("metrics_totalFilesDeleted")), 0);
    EXPECT_FALSE(defaults->contains(QStringLiteral("metrics_destroyedFilesCount")));
    ASSERT_EQ(backend.submitted.size(), 1);
    EXPECT_EQ(backend.submitted[0].totalSpaceFreedBytes, 0);
    EXPECT_EQ(backend.submitted[0].contributionsCount, 4);
    EXPECT_EQ(backend.telemetry, QList<qint64>{0});
    EXPECT_EQ(history->reports().size(), 2); // the metrics reset leaves the history

    // The records go with theirs; the counters (zero now) are not touched again.
    s->reset(QStringLiteral("records"));
    ASSERT_TRUE(waitUntil([&] { return history->reports().isEmpty(); }));
    EXPECT_EQ(eventResets, 1);
    s->waitForWorker();
    EXPECT_EQ(backend.submitted.size(), 1);
}

TEST_F(Screen, HistoryRowsTakeTheirIconFromTheToolAndCountOneAlone)
{
    auto s = make();
    EXPECT_EQ(s->historyCountText(), QStringLiteral("0 records"));
    addReports(1, ZirezuvSidebarItem::shredder, QStringLiteral("ファイルシュレッダー"));
    EXPECT_EQ(s->historyCountText(), QStringLiteral("1 record"));
    addReports(1, std::nullopt, QString());
    const QVariantList rows = s->historyRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toMap().value("icon").toString(), QStringLiteral("flame.fill"));
    EXPECT_EQ(rows[0].toMap().value("icon").toString(), QStringLiteral("wand.and.stars"));
    EXPECT_EQ(rows[0].toMap().value("title").toString(), QStringLiteral("Cleanup Report"));

    // A move to the Trash is told as one, not as space freed.
    history->addReport(CleanupReport(QStringLiteral("Large Files"), 1, 73'400'000, std::nullopt, clock.now(),
        {.tool = ZirezuvSidebarItem::largeFiles, .movedToTrash = true}));
    ASSERT_TRUE(waitUntil([&] { return history->reports().size() == 3; }));
    const QVariantMap moved = s->historyRows().value(0).toMap();
    EXPECT_EQ(moved.value("pill").toString(), QStringLiteral("moved"));
    EXPECT_EQ(moved.value("pillText").toString(), QStringLiteral("73.4 MB to Trash"));

    // Memory given back is told as memory, not as space freed: the freed-space pills of the history
    // add up to the metrics' total.
    history->addReport(
        CleanupReport(QStringLiteral("RAM"), 0, 30'000'000, std::nullopt, clock.now(), {.tool = ZirezuvSidebarItem::ramOptimizer}));
    ASSERT_TRUE(waitUntil([&] { return history->reports().size() == 4; }));
    const QVariantMap memory = s->historyRows().value(0).toMap();
    EXPECT_EQ(memory.value("pill").toString(), QStringLiteral("memory"));
    EXPECT_EQ(memory.value("pillText").toString(), QStringLiteral("30 MB of memory"));
}

// The first counter while its count moves: never a negative figure (the reset's spring swings
// past zero), in gigabytes with one decimal as the sidebar shows it.
TEST_F(Screen, TheFreedSpaceCounterNeverShowsANegativeFigure)
{
    auto s = make();
    for (double shown : {-0.2, -1e-9, 0.0})
        EXPECT_EQ(s->spaceFreedText(shown), QStringLiteral("0.0 GB")) << shown;
    EXPECT_EQ(s->spaceFreedText(12.34), QStringLiteral("12.3 GB"));
}

// Switched while the screen is open: the ranking and the history are reworded at once, not when
// the screen is next opened.
TEST_F(Screen, ALanguageSwitchRewordsTheRankingAndTheHistoryInPlace)
{
    addReports(1, ZirezuvSidebarItem::shredder, QStringLiteral("Shredder"));
    auto s = make();
    ASSERT_EQ(s->historyCountText(), QStringLiteral("1 record"));
    ASSERT_EQ(s->rankingTiles().constFirst().toMap().value("title").toString(), QStringLiteral("Space Freed"));
    int history = 0;
    int ranking = 0;
    QObject::connect(s.get(), &MetricsScreenState::historyChanged, [&] { ++history; });
    QObject::connect(s.get(), &MetricsScreenState::rankingChanged, [&] { ++ranking; });

    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));

    EXPECT_EQ(history, 1);
    EXPECT_EQ(ranking, 1);
    EXPECT_EQ(s->historyCountText(), QStringLiteral("1 Eintrag"));
    EXPECT_EQ(s->rankingTiles().constFirst().toMap().value("title").toString(), QStringLiteral("Freigegebener Speicherplatz"));
    defaults->setBool(QStringLiteral("metrics_participateGlobalRanking"), false); // another setting: nothing to reword
    EXPECT_EQ(history, 1);
}

TEST_F(Screen, SwitchingTheHistoryOffEmptiesIt)
{
    addReports(3);
    auto s = make();
    s->setHistoryEnabled(false);
    ASSERT_TRUE(waitUntil([&] { return history->reports().isEmpty(); }));
    s->setHistoryEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(history->reports().isEmpty());
}

} // namespace
} // namespace sz::test
