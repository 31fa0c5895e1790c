// The caches manager's clean-up, and what it keeps up to date after removals.

#include "tools/caches/CachesManager.h"
#include "platform/SettingsKeys.h"

#include "platform/Authenticator.h"

#include "core/Localized.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "tools/caches/CachesManagerPosts.h"

#include <algorithm>
#include <QTimer>

namespace sz::caches {

// ---- Clean-up ----

QList<CacheItem> CachesManager::selectedShownItems() const
{
    QList<CacheItem> out;
    for (const CacheCategory& c : m_shown)
        for (const CacheItem& i : c.items)
            if (i.isSelected && !i.isTimedOut)
                out << i;
    return out;
}

void CachesManager::clean(bool forceQuit)
{
    if (!sz::prefs::read(m_defaults, sz::prefs::requireTouchIDForCleanup)) {
        clean(CleanOptions{.forceQuit = forceQuit});
        return;
    }
    QPointer<CachesManager> self(this);
    authorizeCleanup(m_defaults, Authenticator::shared(), localized("touchid_auth_reason_cleanup"), [self, forceQuit](bool allowed) {
        if (self && allowed)
            self->clean(CleanOptions{.forceQuit = forceQuit});
    });
}

void CachesManager::interruptWork()
{
    m_interrupted = true;
    if (m_runningDepth)
        cancelScan();
    m_cancelCleanup->store(true);
}

void CachesManager::clean(CleanOptions options, std::function<void()> done)
{
    const bool report = options.report;
    const bool showSheet = options.showSheet;
    if (m_isCleaning || m_interrupted)
        return;
    m_isCleaning = true;
    m_cancelCleanup->store(false);
    emit stateChanged();
    CachesEngine::CleanRequest request;
    request.selected = selectedShownItems();
    request.scanTimeouts = m_scanTimeouts;
    request.forceQuit = options.forceQuit;
    request.selectedRunningAppNames = selectedRunningAppNames();
    const bool reportOn = sz::prefs::read(m_defaults, sz::prefs::cachesFinalReport);
    QPointer<QObject> self(this);
    CachesEngine* engine = m_engine.get();
    std::shared_ptr<std::atomic<bool>> cancel = m_cancelCleanup;
    startWorker([=, this](std::stop_token) {
        CleanupOutcome outcome = engine->clean(request, [cancel] { return cancel->load(); });
        const CleanupReport rep = engine->report(outcome, showSheet);
        postTo(self, [=, this]() {
            m_lastCleanupFailures = outcome.failures;
            if (!outcome.removedPaths.isEmpty() || !outcome.partialReductions.isEmpty()) {
                m_all = removeCleanedItems(m_all, outcome.removedPaths, outcome.partialReductions);
                applyFilters();
            }
            m_lastReport = rep;
            if (report && reportOn)
                cleanup::postDidFinish(m_center, rep);
            m_isCleaning = false;
            m_cancelCleanup->store(false);
            changed();
            // Whole entries went; of an entry that was cleaned in part, what went is not named.
            RemovedPaths removal;
            for (const QString& path : outcome.removedPaths)
                removal.add(path);
            for (const CacheItem& i : request.selected)
                if (outcome.partialReductions.contains(i.id))
                    removal.add(i.path, RemovedPaths::Kind::touched);
            if (!removal.isEmpty()) {
                forgetRemoved(removal);
                emit pathsRemoved(removal);
            }
            emit cleanupFinished();
            if (done)
                done();
        });
    });
}

void CachesManager::remeasureAfterRemoval(const QStringList& paths)
{
    RemovedPaths removal;
    for (const QString& p : paths)
        removal.add(p);
    forgetRemoved(removal);
}

void CachesManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    m_removedDuringScan.note(removal);
    if (m_all.isEmpty())
        return;
    const RemovalMatcher matcher(removal);
    // What went leaves at once; no disk is read for that.
    const RemovalRefresh gone = goneOf(m_all, matcher);
    if (!gone.isEmpty()) {
        m_all = applyRemovalRefresh(m_all, gone);
        // A running scan shows no list; its own result replaces this one.
        if (!m_isScanning)
            applyFilters();
        changed();
    }
    if (m_isScanning)
        return;
    // Only an entry that held what went (a folder above it) is measured again; a removal elsewhere
    // costs no walk and no rebuilt list.
    const bool anyHeld = std::any_of(m_all.cbegin(), m_all.cend(), [&](const CacheCategory& c) {
        return std::any_of(c.items.cbegin(), c.items.cend(),
            [&](const CacheItem& i) { return !isPseudoPath(i.path) && matcher.effectOn(i.path) == RemovalEffect::changed; });
    });
    if (!anyHeld)
        return;
    ++m_remeasuring;
    const QList<CacheCategory> listed = m_all;
    const quint64 token = m_scanToken;
    QPointer<QObject> self(this);
    const Clock* clock = &m_services->clock;
    CachesEngine* engine = m_engine.get();
    startWorker([=, this](std::stop_token stop) {
        const Volumes::MountPoints mounts = engine->mountPoints();
        RemovalRefresh refresh = measureAfterRemoval(listed, matcher, *clock, stop, 5.0, &mounts);
        if (stop.stop_requested())
            return;
        postTo(self, [this, token, refresh = std::move(refresh)] {
            --m_remeasuring;
            // A scan started since lists the disk as it is now; its result stands.
            if (token == m_scanToken && !m_isScanning && !refresh.isEmpty()) {
                m_all = applyRemovalRefresh(m_all, refresh);
                applyFilters();
                changed();
            }
        });
    });
}

void CachesManager::closeRunningAppsAndRescan()
{
    const QStringList names = runningAppNames();
    if (names.isEmpty())
        return;
    QList<QPair<QString, QList<RunningProcess>>> recorded;
    for (const CacheCategory& c : m_shown)
        for (const CacheItem& i : c.items)
            if (i.runningAppName)
                recorded << qMakePair(*i.runningAppName, i.runningAppProcesses);
    RunningApplicationList& apps = m_services->applications;
    for (const RunningProcess& p : processesToQuit(names, recorded, apps.applications()))
        apps.requestQuit(p);
    QPointer<CachesManager> self(this);
    const ScanDepth depth = m_lastScanDepth.value_or(ScanDepth::safe);
    QTimer::singleShot(900, this, [self, depth] {
        if (self)
            self->scan(depth);
    });
}

} // namespace sz::caches
