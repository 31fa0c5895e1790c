// The caches manager's scan: started on a worker, its outcome taken in on the main thread.

#include "tools/caches/CachesManager.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "tools/caches/CachesManagerPosts.h"

namespace sz::caches {

// ---- Scan ----

void CachesManager::scan(ScanDepth depth, std::function<void()> done)
{
    if (done)
        m_scanWaiters.push_back(std::move(done));
    if (m_runningDepth)
        return; // joins the scan that runs
    m_runningDepth = depth;
    const quint64 token = ++m_scanToken;
    m_removedDuringScan.scanStarted();
    m_selectedCleanupDepth = depth;
    m_isScanning = true;
    m_shown.clear();
    m_lastScanDepth.reset();
    m_scanProgress = localized("analyzing_short");
    m_scanTimeouts.clear();
    m_scanNotices.clear();
    m_unreadPlaces.clear();
    m_hasIncompleteScan = false;
    changed();

    ScanSettings settings;
    settings.depth = depth;
    settings.cacheMinimumAgeDays = m_cacheMinimumAgeDays;
    settings.logMinimumAgeDays = m_logMinimumAgeDays;
    for (const QString& s : ignoredItems()) {
        if (s.startsWith(QLatin1Char('/')) || s.contains(QLatin1String("://")))
            settings.ignoredPaths.insert(s);
        else
            settings.ignoredNames.insert(s);
    }
    settings.customCategories = customCategories();

    // An earlier run that still winds down is left to end by itself; its result is dropped by
    // its token.
    m_scanStop.request_stop();
    QPointer<QObject> self(this);
    CachesEngine* engine = m_engine.get();
    m_scanStop = startWorker([self, engine, settings, token, depth, this](std::stop_token stop) {
        auto progress = [self, token, this](const QString& path) {
            const QString text = localized("reading_item_format").replace(QStringLiteral("%@"), path);
            postTo(self, [this, token, text] {
                if (token != m_scanToken || !m_isScanning)
                    return;
                m_scanProgress = text;
                emit stateChanged();
            });
        };
        ScanOutcome outcome = engine->scan(settings, stop, progress);
        postTo(self, [this, token, outcome = std::move(outcome), depth]() mutable { finishScan(token, std::move(outcome), depth); });
    });
}

void CachesManager::finishScan(quint64 token, ScanOutcome outcome, ScanDepth depth)
{
    if (token != m_scanToken)
        return; // a cancelled run: it publishes nothing
    m_runningDepth.reset();
    if (!outcome.cancelled) {
        m_scanTimeouts = outcome.timeouts;
        m_scanNotices = outcome.notices;
        m_unreadPlaces = outcome.unreadable;
        for (const QString& place : std::as_const(m_unreadPlaces))
            m_scanNotices << unreadPlacesText({place});
        m_hasIncompleteScan = !m_scanTimeouts.isEmpty();
        m_all = std::move(outcome.categories);
        applyFilters();
        m_isScanning = false;
        m_hasScanned = true;
        m_lastScanDepth = depth;
        m_scanProgress.clear();
        changed();
    }
    // What went while the walk ran may be in its result: it leaves now.
    const RemovedPaths meanwhile = m_removedDuringScan.scanEnded();
    if (!outcome.cancelled)
        forgetRemoved(meanwhile);
    emit scanFinished();
    std::vector<std::function<void()>> waiters = std::move(m_scanWaiters);
    m_scanWaiters.clear();
    for (auto& w : waiters)
        w();
}

void CachesManager::cancelScan()
{
    const bool running = m_runningDepth.has_value();
    if (running) {
        m_scanStop.request_stop();
        ++m_scanToken; // whatever the run still posts is dropped
        m_runningDepth.reset();
        m_removedDuringScan.scanEnded();
    }
    m_isScanning = false;
    m_hasScanned = false;
    m_lastScanDepth.reset();
    m_scanProgress.clear();
    m_scanTimeouts.clear();
    m_scanNotices.clear();
    m_unreadPlaces.clear();
    m_hasIncompleteScan = false;
    changed();
    if (running) {
        emit scanFinished();
        std::vector<std::function<void()>> waiters = std::move(m_scanWaiters);
        m_scanWaiters.clear();
        for (auto& w : waiters)
            w();
    }
}

} // namespace sz::caches
