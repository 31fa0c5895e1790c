// The storage manager's leaderboards: a volume's place in them, their loading and the sync of the
// best saved internal result.

#include "storage/StorageManager.h"
#include "platform/SettingsKeys.h"

#include "net/VelkoraAPIService.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace sz::storage {

// ---- Ranking -----------------------------------------------------------------------------------

std::optional<int> StorageManager::rankingPosition(const std::optional<StorageVolume>& volume) const
{
    // Finds a place in two steps: an entry that matches the volume gives its own position, and
    // otherwise the saved score is ranked against the averages in the list. No volume, closed
    // gates or no saved result means no place.
    if (!volume)
        return std::nullopt;
    // A place is shown only to a user who takes part in the community ranking: one who does not
    // read "Rank #1" from a list they are not on.
    const VelkoraAPIService* api = m_s.api ? m_s.api : &VelkoraAPIService::shared();
    if (!(m_s.rankingGatesOpen ? m_s.rankingGatesOpen() : api->rankingGatesOpen()))
        return std::nullopt;
    const auto saved = savedBenchmarkResult(volume);
    if (!saved)
        return std::nullopt;
    QString model, name;
    // The internal list is the default. Only a volume that is both not internal and mounted as
    // external switches to the external one.
    const QList<SSDBenchmarkLeaderboardEntry>* list = &m_leaderboard;
    if (volume->isInternal) {
        model = machineModel();
        name = machineMarketingName();
    } else {
        model = volume->benchmarkModelIdentifier(machineModel());
        name = volume->name;
        if (volume->isMountedExternal())
            list = &m_externalLeaderboard;
    }
    // The first match wins and its index plus one is the place, so this relies on the list
    // arriving in ranking order: a match at index 2 is place 3.
    for (qsizetype i = 0; i < list->size(); ++i) {
        const auto& e = list->at(i);
        // One of three matches is enough, all ignoring case: the model, the marketing name, or an
        // entry filed under the volume's own id.
        if (e.modelIdentifier.compare(model, Qt::CaseInsensitive) == 0 || e.marketingName.compare(name, Qt::CaseInsensitive) == 0
            || e.modelIdentifier.compare(volume->id, Qt::CaseInsensitive) == 0)
            return int(i + 1);
    }
    // A list not loaded, or empty, ranks nobody: no place rather than first of none.
    if (list->isEmpty())
        return std::nullopt;
    // Only strictly higher averages count, so equal scores do not push the volume down. Against
    // averages of 900, 700 and 500, a saved score of 700 has one above it and takes place 2.
    return 1 + int(std::count_if(list->cbegin(), list->cend(), [&](const auto& e) { return e.avgOverallScore > saved->overallScore; }));
}

// Writes the saved results, both lists and each volume's rank to the diagnostic log, and changes
// no state.
void StorageManager::logBenchmarkRankingDebug() const
{
    const auto line = [](const QString& s) { Log::diagnosticLine(s); };
    line(QStringLiteral("🔍 [StorageManager] ===== BENCHMARK & RANKING DEBUG LOGS ====="));
    line(QStringLiteral("🔍 [StorageManager] Saved Local Benchmarks Count: %1").arg(m_saved.size()));
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        line(QStringLiteral("  - [Local Result] Key: '%1', Volume: '%2' (ID: %3), Write: %4 MB/s, Read: %5 MB/s, Score: %6, Date: %7")
                 .arg(it.key(), it->volumeName, it->volumeID, QString::asprintf("%.1f", it->writeSpeedMBs),
                     QString::asprintf("%.1f", it->readSpeedMBs), QString::asprintf("%.0f", it->overallScore),
                     it->date.toString(Qt::ISODate)));
    line(QStringLiteral("🔍 [StorageManager] Internal Leaderboard Entries Count: %1").arg(m_leaderboard.size()));
    for (qsizetype i = 0; i < m_leaderboard.size(); ++i) {
        const auto& e = m_leaderboard[i];
        // Each arg call fills the lowest-numbered places still open: the position takes %1, the
        // three strings %2 to %4 and the test count %5. The order of the calls therefore has to
        // follow the numbering.
        line(QStringLiteral("  - [Leaderboard #%1] Model: '%2', Name: '%3', Avg Score: %4, Tests: %5")
                 .arg(i + 1)
                 .arg(e.modelIdentifier, e.marketingName, QString::asprintf("%.0f", e.avgOverallScore))
                 .arg(e.testCount));
    }
    line(QStringLiteral("🔍 [StorageManager] External Leaderboard Entries Count: %1").arg(m_externalLeaderboard.size()));
    for (qsizetype i = 0; i < m_externalLeaderboard.size(); ++i) {
        const auto& e = m_externalLeaderboard[i];
        line(QStringLiteral("  - [Ext Leaderboard #%1] Model: '%2', Name: '%3', Conn: '%4', Avg Score: %5, Tests: %6")
                 .arg(i + 1)
                 .arg(e.modelIdentifier, e.marketingName, e.connectionType.value_or(QString()), QString::asprintf("%.0f", e.avgOverallScore))
                 .arg(e.testCount));
    }
    line(QStringLiteral("🔍 [StorageManager] Active Volumes Ranking Status:"));
    for (const StorageVolume& v : m_volumes) {
        const auto saved = savedBenchmarkResult(v);
        QString status = QStringLiteral("No Benchmark");
        if (saved) {
            // Asked only when a result exists. It can still give no rank, for instance while the
            // ranking gates are closed or the list is empty, and the log then says None.
            const auto pos = rankingPosition(v);
            status = QStringLiteral("Has Benchmark (Score: %1, Rank: %2)")
                         .arg(QString::asprintf("%.0f", saved->overallScore), pos ? QStringLiteral("#%1").arg(*pos) : QStringLiteral("None"));
        }
        line(QStringLiteral("  - Volume '%1' (ID: %2, Type: %3, Bus: %4): %5")
                 .arg(v.name, v.id, v.kindName(), v.connectionDescription(), status));
    }
    line(QStringLiteral("🔍 [StorageManager] ===========================================")); // 43
}

// Fetches both lists away from the manager and publishes them together in one queued call,
// followed by changed and leaderboardsLoaded.
void StorageManager::loadLeaderboards()
{
    VelkoraAPIService* api = m_s.api ? m_s.api : &VelkoraAPIService::shared();
    // Numbers the loads so that only the latest may publish. If load 1 is slow and load 2 has
    // begun, the lists of load 1 find the counter at 2 and are discarded, without any signal.
    const quint64 load = ++m_leaderboardLoad;
    QPointer<StorageManager> self(this);
    std::function<QList<SSDBenchmarkLeaderboardEntry>(const std::optional<QString>&)> fetch = m_s.fetchLeaderboard;
    if (!fetch)
        fetch = [api](const std::optional<QString>& type) { return api->fetchBenchmarkLeaderboard(type); };
    // The job captures the number, the fetch function and a guarded pointer but no member, so it
    // can finish after the manager is gone.
    api->run([self, load, fetch]() {
        // The external list comes in beside the internal one; both are published together.
        auto external = QtConcurrent::run(QThreadPool::globalInstance(), [fetch] { return fetch(QStringLiteral("external")); });
        // The internal list is fetched on this thread while the pool fetches the other, so the
        // wait is about that of the slower request rather than the sum. The call to result below
        // blocks until the external list is there.
        const auto a = fetch(std::nullopt);
        const auto b = external.result();
        QMetaObject::invokeMethod(
            qApp,
            [self, load, a, b] {
                // A load overtaken by a newer one changes nothing.
                if (!self || load != self->m_leaderboardLoad)
                    return;
                self->m_leaderboard = a;
                self->m_externalLeaderboard = b;
                emit self->changed();
                // Logged after both lists are in place, because the ranks it prints are worked out
                // from them.
                self->logBenchmarkRankingDebug();
                emit self->leaderboardsLoaded();
            },
            Qt::QueuedConnection);
    });
}

// Hands the list straight to the caller and leaves the published lists alone. As in
// loadLeaderboards, no type asks for the internal list and "external" for the other.
QList<SSDBenchmarkLeaderboardEntry> StorageManager::fetchLeaderboardList(const std::optional<QString>& type) const
{
    if (m_s.fetchLeaderboard)
        return m_s.fetchLeaderboard(type);
    return (m_s.api ? m_s.api : &VelkoraAPIService::shared())->fetchBenchmarkLeaderboard(type);
}

// Sends the best saved internal result when its score differs from the one last recorded. It works
// from its arguments and the settings, not from a manager's members, and returns true only after
// an accepted submission.
bool StorageManager::syncSavedInternalBenchmarkIfNeeded(Defaults& defaults,
    const std::function<bool(const VelkoraAPIService::BenchmarkSubmission&)>& submit, const QString& model, const QString& marketingName,
    bool gatesOpen)
{
    if (!gatesOpen)
        return false;
    const auto data = sz::prefs::read(defaults, sz::prefs::sva_saved_benchmark_results);
    if (!data)
        return false;
    const auto decoded = decodeSavedResults(*data);
    if (!decoded || decoded->isEmpty())
        return false;
    // Only results of this machine's own drives speak for its model (the run lists their keys).
    const auto internalKeys = sz::prefs::read(defaults, sz::prefs::sva_internal_benchmark_keys).value_or(QVariantList{});
    std::optional<StorageBenchmarkResult> best;
    for (auto it = decoded->cbegin(); it != decoded->cend(); ++it) {
        // A result whose key is not listed is passed over, so with no list in the settings nothing
        // is sent.
        if (!internalKeys.contains(it.key()))
            continue;
        // Strictly greater, so of two equal scores the one met first stays.
        if (!best || it->overallScore > best->overallScore)
            best = *it;
    }
    if (!best)
        return false;
    const double last = sz::prefs::read(defaults, sz::prefs::lastSyncedSSDBenchmarkScore);
    // Scores are compared with a tolerance because they are floating-point values: 1500.0004
    // against a recorded 1500 counts as already sent, 1500.002 does not. The difference is
    // absolute, so a best score that has dropped is sent as well.
    if (std::abs(last - best->overallScore) < 0.001)
        return false;
    Log::diagnostic(QStringLiteral("Storage Benchmark Debug"),
        QStringLiteral("syncSavedInternalBenchmarkIfNeeded: Syncing best benchmark to server (score=%1)...").arg(best->overallScore));
    VelkoraAPIService::BenchmarkSubmission s;
    s.modelIdentifier = model;
    s.marketingName = marketingName;
    s.readMbs = best->readSpeedMBs;
    s.writeMbs = best->writeSpeedMBs;
    s.diskName = best->volumeName;
    s.isExternal = false;
    s.isSyncOnly = true;
    // A missing submit function counts as a refusal. The recorded score is written only after
    // success, so a failed attempt leaves it unchanged and a later call tries again.
    if (!submit || !submit(s))
        return false;
    sz::prefs::write(defaults, sz::prefs::lastSyncedSSDBenchmarkScore, best->overallScore);
    return true;
}

} // namespace sz::storage
