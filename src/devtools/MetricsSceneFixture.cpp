/*
 * Prepares one metrics scene: setFace() writes counters and achievements to the standard defaults,
 * fills the shared history and sets the ranking answers, then builds the screen state over them.
 * The state holds a raw pointer to the backend, so the backend must outlive it. A face is chosen
 * once per fixture, and the data goes in before the state exists.
 */
#include "MetricsSceneFixture.h"
#include "platform/SettingsKeys.h"

#include "achievements/AchievementsManager.h"
#include "achievements/MetricsScreenState.h"
#include "core/CleanupHistoryManager.h"
#include "core/CleanupReport.h"
#include "platform/Defaults.h"

#include <QDateTime>
#include <QQmlEngine>

#include <condition_variable>
#include <mutex>

namespace sz::devtools {

// Positions from the fixture; a fetch never ends while the face is "updating".
class SceneRankingBackend final : public RankingBackend {
public:
    void submitRanking(const ZirezuvRankingSnapshot&) override {}
    std::optional<ZirezuvRankingPositions> fetchPositions() override
    {
        std::unique_lock lk(m_mutex);
        // The predicate is checked before and after each wait, so a release() that came first is
        // not missed and a spurious wake-up does not end the fetch. The waiting thread cannot be
        // the one that is to call release().
        m_cv.wait(lk, [this] { return !hold; });
        return positions;
    }
    void deleteRanking() override {}
    void submitTelemetry(qint64) override {}
    // Answers without waiting for `hold`, so known positions are available while a fetch is
    // blocked.
    std::optional<ZirezuvRankingPositions> cachedPositions() override { return positions; }
    QString installationID() override { return QStringLiteral("scene"); }
    void release()
    {
        std::lock_guard g(m_mutex);
        hold = false;
        m_cv.notify_all();
    }
    bool hold = false;
    std::optional<ZirezuvRankingPositions> positions;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
};

namespace {

void seedSettings(Defaults& d, bool empty)
{
    if (empty)
        return;
    sz::prefs::write(d, sz::prefs::metrics_totalGBCleaned, 312.46);
    sz::prefs::write(d, sz::prefs::metrics_totalAppsRemoved, 14);
    sz::prefs::write(d, sz::prefs::metrics_optimizationsCount, 9);
    sz::prefs::write(d, sz::prefs::metrics_totalFilesDeleted, 18342);
    sz::prefs::write(d, sz::prefs::metrics_destroyedFilesCount, 3);
    sz::prefs::write(d, sz::prefs::metrics_lipoOptimizedAppsCount, 2);
    sz::prefs::write(d, sz::prefs::metrics_duplicateFilesDeletedCount, 6);
    // A fixed time keeps the unlock dates the same from run to run, unlike the history below,
    // which is dated back from the present.
    const QDateTime when(QDate(2026, 11, 28), QTime(15, 40));
    for (const AchievementID id : {AchievementID::first_flight, AchievementID::heavy_clean, AchievementID::century_zirezuv,
             AchievementID::titan_zirezuv, AchievementID::trash_zero, AchievementID::ram_refresher, AchievementID::privacy_sweep}) {
        // An unlocked achievement takes two entries, the flag and its date.
        d.setBool(achievements::unlockedKey(id), true);
        d.setDate(achievements::unlockedDateKey(id), when);
    }
}

void seedHistory(CleanupHistoryManager& h)
{
    // Read once, so the gaps between rows are exact: 86400 + 3600 puts that row 25 hours back.
    const QDateTime now = QDateTime::currentDateTime();
    struct Row {
        const char* name;
        std::optional<ZirezuvSidebarItem> tool;
        qint64 items;
        qint64 bytes;
        qint64 secondsAgo;
        bool moved = false; // went to the Trash, as Large Files' removals do
    };
    // Oldest first: each one goes on top of the list.
    const Row rows[] = {
        {"Limpeza de Privacidade", std::nullopt, 212, 0, 86400 * 9},
        {"Large Files", ZirezuvSidebarItem::largeFiles, 3, 7'400'000'000, 86400 * 4, true},
        {"RAM Optimizer", ZirezuvSidebarItem::ramOptimizer, 0, 0, 86400 + 3600},
        {"ファイルシュレッダー", ZirezuvSidebarItem::shredder, 12, 0, 5400},
        {"System Caches", ZirezuvSidebarItem::caches, 1840, 2'150'000'000, 600},
    };
    for (const Row& r : rows)
        h.addReport(CleanupReport(QString::fromUtf8(r.name), r.items, r.bytes, std::nullopt, now.addSecs(-r.secondsAgo),
            {.tool = r.tool, .movedToTrash = r.moved}));
}

} // namespace

MetricsSceneFixture::MetricsSceneFixture(QObject* parent) : QObject(parent), m_backend(std::make_unique<SceneRankingBackend>()) {}

MetricsSceneFixture::~MetricsSceneFixture()
{
    // A fetch held by the "updating" face has to be let go before the state and then the backend
    // are destroyed.
    m_backend->release();
    m_state.reset();
}

void MetricsSceneFixture::setFace(const QString& face)
{
    // A later call changes nothing: the face keeps its first value and no signal is sent.
    if (m_state)
        return; // one face per run
    m_face = face;
    Defaults& d = Defaults::standard();
    const bool empty = face == QLatin1String("empty");
    seedSettings(d, empty);
    // Any name other than "viewOnly" and "empty" takes part, even one not known here.
    sz::prefs::write(d, sz::prefs::metrics_participateGlobalRanking, face != QLatin1String("viewOnly") && !empty);
    if (face == QLatin1String("positions") || face == QLatin1String("updating")) {
        ZirezuvRankingPositions p;
        p.totalSpaceFreedRank = 1204;
        p.totalSpaceFreedCountryRank = 37;
        p.appsRemovedRank = 8812;
        p.appsRemovedCountryRank = 301;
        p.optimizationsRank = 15;
        p.optimizationsCountryRank = 2;
        p.filesDeletedRank = 530;
        p.contributionsRank = 92;
        p.contributionsCountryRank = 4;
        m_backend->positions = p;
    }
    // Set before the backend is handed to the state, so no fetch through it has started yet.
    m_backend->hold = face == QLatin1String("updating");
    if (!empty)
        seedHistory(CleanupHistoryManager::shared());
    AchievementsManager& achievements = AchievementsManager::shared();
    MetricsScreenState::Services s;
    s.defaults = &d;
    s.backend = m_backend.get();
    s.achievements = &achievements;
    s.history = &CleanupHistoryManager::shared();
    s.center = &NotificationCenter::defaultCenter();
    // Fixed answers, so the scene does not depend on the machine it is drawn on.
    s.acceptedSuggestionCount = [] { return qint64(2); };
    s.hasBattery = [] { return true; };
    m_state = std::make_unique<MetricsScreenState>(std::move(s));
    // The unique_ptr alone deletes the state; the QML engine must not collect it.
    QQmlEngine::setObjectOwnership(m_state.get(), QQmlEngine::CppOwnership);
    emit faceChanged();
}

// Null until setFace() has run; faceChanged announces the state.
QObject* MetricsSceneFixture::screenState() const { return m_state.get(); }

void MetricsSceneFixture::celebrate(const QString& id)
{
    AchievementsManager& m = AchievementsManager::shared();
    // An unknown id, or one without a definition, does nothing.
    if (const auto a = achievements::idFromRawValue(id))
        if (const auto def = m.definition(*a))
            m.presentCelebration(*def);
}

void MetricsSceneFixture::registerType() { qmlRegisterType<MetricsSceneFixture>("Sorvana.Devtools", 1, 0, "MetricsSceneFixture"); }

} // namespace sz::devtools
