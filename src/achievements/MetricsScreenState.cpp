/*
 * Keeps what a metrics screen shows and carries out its switches, its limit field and its resets,
 * with the counters and preferences read from and written to the user defaults. Ranking work runs
 * on one worker thread shared by all screens: the counters are read on the main thread, sent by
 * the worker, and the fetched positions come back through the event loop to a screen that may be
 * gone by then. The refresh flags are touched on the main thread only, so they need no lock.
 * Preference changes arrive through the Defaults signal, whoever wrote them. The defaults have to
 * be given; another service left unset is replaced or tested before use.
 */
#include "achievements/MetricsScreenState.h"
#include "platform/SettingsKeys.h"

#include "achievements/AchievementRules.h"
#include "achievements/AchievementsManager.h"
#include "core/CleanupHistoryManager.h"
#include "core/Localized.h"
#include "core/MetricsManager.h"
#include "core/TextFormat.h"
#include "net/VelkoraAPIService.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "strings/AppLanguage.h"

#include <QCoreApplication>
#include <QPointer>

namespace sz {

using namespace achievements;

namespace {

MetricsNeighbours& neighboursSlot()
{
    static MetricsNeighbours n{[] { return true; }, [] {}};
    return n;
}

// The maker's service as the screen uses it.
class ServiceRankingBackend final : public RankingBackend {
public:
    VelkoraAPIService& api() { return VelkoraAPIService::shared(); }
    void submitRanking(const ZirezuvRankingSnapshot& snapshot) override { api().submitZirezuvRanking(snapshot); }
    std::optional<ZirezuvRankingPositions> fetchPositions() override { return api().fetchZirezuvRankingPositions(); }
    void deleteRanking() override { api().deleteZirezuvRankingData(); }
    void submitTelemetry(qint64 bytes) override { api().submitZirezuvTelemetry(bytes); }
    std::optional<ZirezuvRankingPositions> cachedPositions() override { return api().cachedRankingPositions(); }
    // The installation identifier authorises the installation's data on the service; logs carry
    // only its redacted form.
    QString installationID() override { return VelkoraAPIService::redactedIdentifier(api().installationID()); }
};

void debugLine(const QString& message) { Log::diagnostic(QStringLiteral("GlobalRanking Debug"), message); }

QString orNil(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("nil"); }

} // namespace

void setMetricsNeighbours(MetricsNeighbours neighbours)
{
    MetricsNeighbours& n = neighboursSlot();
    // An empty member leaves the one in place: installing only the battery test keeps the present
    // benchmark upload, and the slot never holds an empty function.
    if (neighbours.hasBattery)
        n.hasBattery = std::move(neighbours.hasBattery);
    if (neighbours.syncSavedInternalBenchmark)
        n.syncSavedInternalBenchmark = std::move(neighbours.syncSavedInternalBenchmark);
}

const MetricsNeighbours& metricsNeighbours() { return neighboursSlot(); }

MetricsScreenState::MetricsScreenState(QObject* parent)
    : MetricsScreenState(
        [] {
            // Static because tasks on the worker hold a plain pointer to the backend and can run
            // after the screen that queued them is destroyed.
            static ServiceRankingBackend backend;
            Services s;
            s.defaults = &Defaults::standard();
            s.backend = &backend;
            s.achievements = &AchievementsManager::shared();
            s.history = &CleanupHistoryManager::shared();
            s.center = &NotificationCenter::defaultCenter();
            s.resetCleanupEvents = [] { MetricsManager::shared().resetCleanupEvents(); };
            s.acceptedSuggestionCount = [] { return qint64(MetricsManager::shared().zirezuvAcceptedSuggestionIds().size()); };
            // The slot is read at each call, not copied now, so a neighbour installed after this
            // screen was made is still the one used.
            s.hasBattery = [] { return metricsNeighbours().hasBattery(); };
            s.syncSavedInternalBenchmark = [] { metricsNeighbours().syncSavedInternalBenchmark(); };
            return s;
        }(),
        parent)
{
}

MetricsScreenState::MetricsScreenState(Services services, QObject* parent) : QObject(parent), m_s(std::move(services))
{
    if (!m_s.clock)
        m_s.clock = &Clock::system();
    // Positions the service has cached let the card show ranks before the first fetch ends;
    // without a backend the card starts with none.
    if (m_s.backend)
        m_positions = m_s.backend->cachedPositions();
    if (m_s.history)
        m_historyConnection = connect(m_s.history, &CleanupHistoryManager::reportsChanged, this, &MetricsScreenState::historyChanged);
    // The ranking lines and the history rows (count, dates, badges) are worded in the interface's
    // language: a switch rewords them in place. Participation can change elsewhere too (the
    // consent): the card follows each change once, whoever made it.
    if (m_s.defaults) {
        // Taken before the connection is made, so the first change announced is compared with the
        // state the screen started from.
        m_participationSeen = participating();
        connect(m_s.defaults, &Defaults::changed, this, [this](const QString& key) {
            if (key == sz::prefs::name(sz::prefs::metrics_participateGlobalRanking)) {
                // A write that leaves the value as it was, or one that setParticipation() has
                // already noted, ends here without a second send or deletion.
                const bool now = participating();
                if (now != m_participationSeen) {
                    m_participationSeen = now;
                    participationChanged(now);
                }
                return;
            }
            if (key != sz::prefs::name(sz::prefs::appLanguage))
                return;
            emit rankingChanged();
            emit historyChanged();
        });
    }
}

// If no history was given the connection is an empty one, and disconnecting that does nothing.
MetricsScreenState::~MetricsScreenState() { disconnect(m_historyConnection); }

// One thread: the sends and fetches run in the order they were asked. It outlives every screen.
QThreadPool& MetricsScreenState::worker()
{
    // The pool is never deleted: its destructor waits for running tasks, so a slow request could
    // otherwise hold up the end of the process.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// Waits for the worker's tasks only. What they hand to backToScreen() is still queued then and
// needs the main event loop to run.
void MetricsScreenState::waitForWorker() { worker().waitForDone(); }

namespace {
// Runs fn on the main thread for a screen that still exists.
void backToScreen(QPointer<MetricsScreenState> screen, std::function<void(MetricsScreenState&)> fn)
{
    // The application object lives on the main thread, so the queued call runs there. The pointer
    // is tested on that same thread, where screens are also destroyed, so the screen cannot vanish
    // between the test and the call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [screen, fn = std::move(fn)] {
            if (screen)
                fn(*screen);
        },
        Qt::QueuedConnection);
}
} // namespace

bool MetricsScreenState::participating() const { return sz::prefs::read(*m_s.defaults, sz::prefs::metrics_participateGlobalRanking); }

QVariantList MetricsScreenState::rankingTiles() const
{
    RankingPositionsView v;
    if (const auto& p = m_positions) {
        // Both arrays have to list the counters in the same order, since the index alone ties a
        // rank to its counter. Index 1, for example, is the removed applications in each; a swap
        // in one array would pair a world rank with another counter's country rank.
        const std::optional<qint64> world[6] = {
            p->totalSpaceFreedRank, p->appsRemovedRank, p->optimizationsRank, p->filesDeletedRank, p->contributionsRank, p->ssdSpeedRank};
        const std::optional<qint64> country[6] = {p->totalSpaceFreedCountryRank, p->appsRemovedCountryRank, p->optimizationsCountryRank,
            p->filesDeletedCountryRank, p->contributionsCountryRank, p->ssdSpeedCountryRank};
        for (int i = 0; i < 6; ++i) {
            v.world[i] = world[i];
            v.country[i] = country[i];
        }
    }
    QVariantList out;
    for (const RankingTile& t : achievements::rankingTiles(v, m_loading, m_s.hasBattery ? m_s.hasBattery() : true))
        out << QVariantMap{{QStringLiteral("title"), localized(t.titleKey)}, {QStringLiteral("icon"), t.icon},
            {QStringLiteral("note"), t.note}, {QStringLiteral("worldLine"), t.worldLine}, {QStringLiteral("updatingLine"), t.updatingLine},
            {QStringLiteral("countryLine"), t.countryLine}};
    return out;
}

void MetricsScreenState::rankingCardAppeared()
{
    // countersSnapshot() does not read this key, so dropping it changes nothing in what the
    // refresh sends.
    m_s.defaults->remove(sz::prefs::name(sz::prefs::metrics_totalRAMFreed));
    refreshGlobalRanking();
}

void MetricsScreenState::setParticipation(bool on)
{
    // Equality alone is no reason to return: a key that was never stored also reads as on or off,
    // and choosing that same value must still be written and acted on.
    if (participating() == on && m_s.defaults->contains(sz::prefs::name(sz::prefs::metrics_participateGlobalRanking)))
        return;
    // The switch's own change is acted on here, once; the observer of the key then finds nothing
    // new (a flip sent the ranking twice, and switching off asked twice for the deletion).
    m_participationSeen = on;
    sz::prefs::write(*m_s.defaults, sz::prefs::metrics_participateGlobalRanking, on);
    participationChanged(on);
}

void MetricsScreenState::participationChanged(bool on)
{
    if (on) {
        Log::diagnostic(
            QStringLiteral("GlobalRanking"), QStringLiteral("Dazovur: Participação ativada pelo usuário. Sincronizando com o servidor..."));
        refreshGlobalRanking();
        return;
    }
    Log::diagnostic(QStringLiteral("GlobalRanking"),
        QStringLiteral("Dazovur: Participação desativada pelo usuário. Limpando ranking local e excluindo dados remotos..."));
    // Emptied before the signal, so tiles read again in answer to it find no ranks. The deletion
    // then queues behind any send already given to the worker and reaches the service after it.
    m_positions.reset();
    emit rankingChanged();
    if (RankingBackend* b = m_s.backend)
        worker().start([b] { b->deleteRanking(); });
}

// Holds no storage speed: that goes up separately through syncSavedInternalBenchmark, which the
// refresh runs right after sending this snapshot.
ZirezuvRankingSnapshot MetricsScreenState::countersSnapshot() const
{
    const Defaults& d = *m_s.defaults;
    ZirezuvRankingSnapshot s;
    s.totalSpaceFreedBytes = rankingBytes(sz::prefs::read(d, sz::prefs::metrics_totalGBCleaned));
    s.appsRemovedCount = sz::prefs::read(d, sz::prefs::metrics_totalAppsRemoved);
    s.optimizationsCount = sz::prefs::read(d, sz::prefs::metrics_optimizationsCount);
    s.filesDeletedCount = sz::prefs::read(d, sz::prefs::metrics_totalFilesDeleted);
    s.contributionsCount = m_s.acceptedSuggestionCount ? m_s.acceptedSuggestionCount() : 0;
    s.filesDestroyedCount = sz::prefs::read(d, sz::prefs::metrics_destroyedFilesCount);
    return s;
}

// The one caller of startRefresh(), so the participation test and the guard against overlapping
// runs hold for each refresh, whether it comes from the card, the switch, a reset or a waiting
// request.
void MetricsScreenState::refreshGlobalRanking()
{
    if (!participating()) {
        debugLine(QStringLiteral("AboutView: participateGlobalRanking is false, skipping refresh."));
        return;
    }
    if (m_refreshRunning) {
        // Waits for the running one, which starts it when it ends.
        m_refreshAgain = true;
        return;
    }
    startRefresh();
}

void MetricsScreenState::startRefresh()
{
    m_refreshRunning = true;
    // When a waiting refresh follows directly on another, loading is already on and nothing is
    // announced here; refreshFinished() emits once for both.
    if (!m_loading) {
        m_loading = true;
        emit rankingChanged();
    }
    RankingBackend* b = m_s.backend;
    debugLine(QStringLiteral("AboutView: Refreshing rankings for installationID=%1...").arg(b ? b->installationID() : QString()));
    const ZirezuvRankingSnapshot snapshot = countersSnapshot();
    // The task gets copies of the function and the snapshot and must not reach into m_s, because
    // the screen can be destroyed while the task waits. The screen pointer is only carried along
    // here and is tested back on the main thread.
    const std::function<void()> sync = m_s.syncSavedInternalBenchmark;
    QPointer<MetricsScreenState> self(this);
    worker().start([self, b, snapshot, sync] {
        std::optional<ZirezuvRankingPositions> positions;
        // The counters and the benchmark go up before the fetch, so the positions asked for can
        // take them into account. Without a backend the result stays empty, but refreshFinished()
        // is still called; otherwise the running flag would stay set and block later refreshes.
        if (b) {
            b->submitRanking(snapshot);
            if (sync)
                sync();
            positions = b->fetchPositions();
        }
        backToScreen(self, [positions](MetricsScreenState& s) { s.refreshFinished(positions); });
    });
}

void MetricsScreenState::refreshFinished(std::optional<ZirezuvRankingPositions> positions)
{
    // A failed fetch leaves the earlier positions on the card instead of blanking it.
    if (!positions) {
        debugLine(QStringLiteral("AboutView: fetchZirezuvRankingPositions returned nil."));
    } else {
        m_positions = positions;
        debugLine(QStringLiteral("AboutView: Updated rankingPositions. ssdSpeedRank=%1, ssdSpeedCountryRank=%2")
                      .arg(orNil(positions->ssdSpeedRank), orNil(positions->ssdSpeedCountryRank)));
    }
    // Has to fall before refreshGlobalRanking() is called, which would otherwise only mark another
    // wait. Say three requests came during a run: the flag holds them as one, a single refresh
    // starts, and loading stays on until that one ends with nothing waiting.
    m_refreshRunning = false;
    if (m_refreshAgain) {
        m_refreshAgain = false;
        refreshGlobalRanking();
    }
    // Tests the running flag, not whether a refresh was waiting: if participation was switched off
    // meanwhile, the waiting one does not start and loading must end now.
    if (!m_refreshRunning)
        m_loading = false;
    emit rankingChanged();
}

void MetricsScreenState::setHistoryEnabled(bool on)
{
    sz::prefs::write(*m_s.defaults, sz::prefs::enableCleanupHistory, on);
    if (!on && m_s.history)
        m_s.history->clearHistory();
}

void MetricsScreenState::setAchievementsEnabled(bool on)
{
    sz::prefs::write(*m_s.defaults, sz::prefs::enableAchievements, on);
    if (m_s.achievements) {
        // Announced for both directions, after the new value is stored, so tiles read again see
        // it. The metric check runs only on switching on.
        emit m_s.achievements->tilesChanged();
        if (on)
            m_s.achievements->checkMetricAchievements(false);
    }
}

// An edit that gives no limit, which the optional allows for, leaves the stored one alone; the
// text for the field is worked out either way.
QString MetricsScreenState::maxRecordsTextChanged(const QString& text)
{
    // Stored at once; the history follows on the commit.
    if (const std::optional<int> limit = maxRecordsLimitAfterEdit(text))
        sz::prefs::write(*m_s.defaults, sz::prefs::maxCleanupRecordsCount, *limit);
    return maxRecordsTextAfterEdit(text);
}

QString MetricsScreenState::commitMaxRecords(const QString& text)
{
    // Unlike an edit, a commit always yields a limit, so it is stored and applied to the history
    // without a test.
    const LimitCommit c = achievements::commitMaxRecords(text);
    sz::prefs::write(*m_s.defaults, sz::prefs::maxCleanupRecordsCount, c.limit);
    if (m_s.history)
        m_s.history->applyMaxRecordsLimit(c.limit);
    return c.text;
}

QString MetricsScreenState::maxRecordsTextOnAppear()
{
    const QString key = sz::prefs::name(sz::prefs::maxCleanupRecordsCount);
    // A missing key reads as 50 and is not written. Only a stored value below 1 is replaced: 0
    // becomes 50, while 20 stays.
    if (m_s.defaults->intOr(key, 50) < 1)
        m_s.defaults->setInt(key, 50);
    return QString::number(m_s.defaults->intOr(key, 50));
}

void MetricsScreenState::reset(const QString& which)
{
    // A name other than these two does nothing.
    if (which == QLatin1String("records"))
        resetRecords();
    else if (which == QLatin1String("metrics"))
        resetMetrics();
}

void MetricsScreenState::resetRecords()
{
    if (m_s.resetCleanupEvents)
        m_s.resetCleanupEvents();
    m_s.defaults->remove(sz::prefs::name(sz::prefs::ZirezuvMetricsEvents));
    m_s.defaults->remove(sz::prefs::name(sz::prefs::recentCleanupReports));
    // Posted last, so a listener that reads the stored events or reports on this notice finds them
    // already removed.
    if (m_s.center)
        m_s.center->post(NoticeName::cleanupRecordsDidReset);
}

void MetricsScreenState::resetMetrics()
{
    Defaults& d = *m_s.defaults;
    sz::prefs::write(d, sz::prefs::metrics_totalGBCleaned, 0.0);
    for (const char* key : {sz::prefs::metrics_totalAppsRemoved.name, sz::prefs::metrics_optimizationsCount.name,
             sz::prefs::metrics_totalFilesDeleted.name, sz::prefs::metrics_destroyedFilesCount.name})
        d.setInt(QString::fromLatin1(key), 0);
    d.remove(sz::prefs::name(sz::prefs::metrics_totalRAMFreed));
    d.remove(sz::prefs::name(sz::prefs::metrics_destroyedFilesCount));
    // Sent before the worker is asked for anything, so the screen drops to zero without waiting
    // for the network.
    emit metricsReset();
    ZirezuvRankingSnapshot zeros;
    // Accepted suggestions are not among the counters reset here, so their real number is sent; a
    // 0 would understate them in the ranking.
    zeros.contributionsCount = m_s.acceptedSuggestionCount ? m_s.acceptedSuggestionCount() : 0;
    // The refresh is asked for only after both sends, and from the main thread, where its flags
    // live. It tests participation itself, so a user who does not take part gets no fetch.
    if (RankingBackend* b = m_s.backend)
        worker().start([self = QPointer<MetricsScreenState>(this), b, zeros] {
            b->submitRanking(zeros);
            b->submitTelemetry(0);
            backToScreen(self, [](MetricsScreenState& s) { s.refreshGlobalRanking(); });
        });
}

QVariantList MetricsScreenState::historyRows() const
{
    QVariantList out;
    if (!m_s.history)
        return out;
    // Read once for all rows, so dates worded against the present agree with one another even if
    // midnight passes during the loop.
    const QDateTime now = m_s.clock->now();
    for (const CleanupReport& r : m_s.history->reports()) {
        const HistoryBadge b = historyBadge(r.itemsRemoved(), r.bytesFreed(), r.movedToTrash(), r.freesMemory());
        // The interface gets the pill's kind as a word; a kind that matches none of the four tests
        // is given as "optimized".
        const char* pill = b.pill == HistoryPill::bytes ? "bytes"
            : b.pill == HistoryPill::moved              ? "moved"
            : b.pill == HistoryPill::memory             ? "memory"
            : b.pill == HistoryPill::items              ? "items"
                                                        : "optimized";
        out << QVariantMap{{QStringLiteral("id"), r.idText()},
            {QStringLiteral("title"), r.toolName().isEmpty() ? localized("cleanup_report_title") : r.toolName()},
            {QStringLiteral("icon"), historyIcon(r.tool(), r.toolName())}, {QStringLiteral("dateText"), historyDateText(r.date(), now)},
            {QStringLiteral("countText"), b.countText}, {QStringLiteral("pill"), QString::fromLatin1(pill)},
            {QStringLiteral("pillText"), b.pillText}};
    }
    return out;
}

int MetricsScreenState::historyCount() const { return m_s.history ? int(m_s.history->reports().size()) : 0; }

QString MetricsScreenState::historyCountText() const
{
    const int n = historyCount();
    return takesSingular(n) ? localized("cleanup_history_count_single") : format(localized("cleanup_history_count_format"), n);
}

QVariant MetricsScreenState::historyReport(int row) const
{
    // The list can have shrunk since the row was drawn, so the index is checked against its
    // present size; a row outside it gives an invalid QVariant.
    if (!m_s.history || row < 0 || row >= m_s.history->reports().size())
        return {};
    return QVariant::fromValue(m_s.history->reports().at(row));
}

} // namespace sz
