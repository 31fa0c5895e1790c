/*
 * Keeps the list of scanned applications and runs scans, optimizations, validation and backup work
 * on it. Disk work goes to the engine on a pool of four threads, and continuations bring the
 * results back to the manager's own thread, where the list and the state are changed. A scan is
 * discovery, then batches of two, then a finishing step, each checked against a token that a newer
 * scan or a cancel makes stale. An optimization hands one shared run object from step to step, and
 * success and failure meet in one finishing step. Changes on disk are announced with pathsRemoved.
 */
#include "tools/thinning/LipoManager.h"
#include "core/TextFormat.h"
#include "platform/PathStat.h"
#include "platform/PrivateFiles.h"

#include "achievements/AchievementsManager.h"
#include "core/Achievements.h"
#include "core/Localized.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/Workspace.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>

namespace sz::thinning {

namespace {

const QString kTrace = QStringLiteral("LipoTrace");
const QString kManagerTag = QStringLiteral("LipoManager");

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

QString namesList(const QList<LipoAppModel>& apps)
{
    QStringList parts;
    for (const LipoAppModel& a : apps)
        parts << QLatin1Char('"') + a.name + QLatin1Char('"');
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Follows links, so a link whose target is gone counts as not existing.
bool exists(const QString& path) { return QFileInfo::exists(path); }

} // namespace

LipoManagerServices machineLipoManagerServices()
{
    LipoManagerServices s;
    s.engine = machineLipoServices();
    s.defaults = &Defaults::standard();
    s.recordOptimizedApps = [](int count) { AchievementsManager::shared().recordLipoOptimizedApps(count); };
    s.openFolder = [](const QString& folder) { Workspace::shared().openFolder(folder); };
    return s;
}

// The values one optimization run holds between its steps.
struct LipoManager::OptimizeRun {
    // The result is optional so that a failed run can finish its future too, with no value, and
    // the waiting caller is released.
    QPromise<std::optional<LipoOptimizationResult>> promise;
    LipoAppModel app;
    LipoModeSet modes;
    bool createBackup = false;
    QString executable;
    std::optional<mode_t> originalMode; // set when the run had to add the owner's write bit
    FatSliceInfo info;
    // Zero here means the main executable is left alone, either because the safe mode was not
    // asked for or because nothing can be removed.
    qint64 safeSavings = 0;
    // Stays 0 unless the advanced mode was asked for; it later caps what the run reports as freed
    // from inner binaries.
    qint64 advancedEstimate = 0;
    qint64 translationEstimate = 0;
    std::optional<QString> backupPath;
    qint64 backupBytes = 0; // the size of that copy
    bool mainAttempted = false;
    // True from the start, so a run with nothing to thin in the main executable still goes on to
    // the other modes.
    bool mainSucceeded = true;
    qint64 extraFreed = 0;
    int extraThinned = 0;
    qint64 translationFreed = 0;
    int translationsRemoved = 0;
    bool translationRemovalFailed = false;
};

LipoManager::LipoManager(QObject* parent) : LipoManager(machineLipoManagerServices(), parent) {}

LipoManager::LipoManager(LipoManagerServices services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_engine(std::make_shared<LipoEngine>(m_s.engine))
{
    // A scan analyses two applications at a time, which leaves threads for validation and backup
    // work beside it.
    m_pool.setMaxThreadCount(4);
    // A copy left half-made by a run that was killed keeps its disk space and is listed nowhere:
    // it goes at the start (and before the next backup).
    m_pool.start([engine = m_engine] { engine->removePartialBackups(); });
}

void LipoManager::interruptWork()
{
    m_interrupted = true;
    // A stop source that was triggered stays triggered: work that takes a token from it afterwards
    // finds the stop already requested.
    m_stop.request_stop();
    if (m_isScanning)
        cancelScan();
}

LipoManager::~LipoManager()
{
    // The analyses compare this value with their own token, so changing it makes their stop hook
    // answer true.
    m_liveScan->store(0);
    m_stop.request_stop();
    // Comes after both stop signals, otherwise the wait could last as long as the whole analysis
    // or copy in progress.
    m_pool.waitForDone();
}

// The pool is idle when this returns, but continuations queued for this object's thread may still
// have to run.
void LipoManager::waitForWorkers() { m_pool.waitForDone(); }

// ---- Scan ----

void LipoManager::scanApps(const QString& depth) { scanApps(scanDepthFromRaw(depth).value_or(ScanDepth::safe)); }

void LipoManager::scanApps(ScanDepth depth)
{
    // The new token makes every step of an earlier scan stale, so a callback that arrives late
    // cannot write into this scan's state.
    const quint64 token = ++m_scanToken;
    // The workers' copy of the token. They read this shared value and never the manager's own
    // members.
    m_liveScan->store(token);
    // Removals are collected from this point on, before discovery, because the list is empty
    // during the scan and has nothing to take them out of.
    m_removedDuringScan.scanStarted();
    m_isScanning = true;
    m_apps.clear();
    m_lastScanDepth.reset();
    m_currentScannedApp.clear();
    m_currentScanDetail.clear();
    m_scannedCount = 0;
    m_totalScanCount = 0;
    m_scanPhaseIndex = 0;
    m_scanPhaseCount = 1;
    // An invalid time lets the first progress report through the rate limit at once.
    m_lastScanUIUpdate = QDateTime();
    emit appsChanged();
    emit stateChanged();
    emit progressChanged();
    // The timer is bound to this object, so it does not fire once the manager is gone. A cancel
    // during the delay is caught by the check at the start of discover.
    QTimer::singleShot(m_s.startDelayMs, this, [this, token, depth] { discover(token, depth); });
}

void LipoManager::discover(quint64 token, ScanDepth depth)
{
    if (!scanLive(token)) {
        finishScan(token, depth, {});
        return;
    }
    // The worker holds the engine by shared pointer and does not touch the manager while it looks
    // for applications.
    auto engine = m_engine;
    QtConcurrent::run(&m_pool, [engine] {
        const QStringList found = engine->discoverApplications();
        QStringList kept;
        for (const QString& b : found)
            if (!engine->isOwnApplication(b))
                kept << b;
        // The number counts every application found, while the list leaves out the program's own:
        // 10 found with one of them its own gives 10 and a list of 9.
        return std::make_pair(int(found.size()), kept);
    }).then(this, [this, token, depth](const std::pair<int, QStringList>& found) {
        if (!scanLive(token)) {
            finishScan(token, depth, {});
            return;
        }
        m_totalScanCount = found.first;
        emit progressChanged();
        runBatch(token, depth, found.second, 0, std::make_shared<QList<LipoAppModel>>());
    });
}

// Analyses up to two bundles and calls itself for the next ones when both are done. It must run on
// the manager's thread, since the batch and the results have no lock.
void LipoManager::runBatch(quint64 token, ScanDepth depth, QStringList bundles, int next, std::shared_ptr<QList<LipoAppModel>> results)
{
    if (!scanLive(token) || next >= bundles.size()) {
        finishScan(token, depth, *results);
        return;
    }
    // The last batch may be smaller: 5 bundles are taken as 2, 2 and 1.
    const int n = std::min<int>(2, int(bundles.size()) - next);
    struct Batch {
        int pending = 0;
        QList<std::optional<LipoAppModel>> models;
    };
    // Shared by the continuations of the batch, which run on the manager's thread one after the
    // other, so the plain counter is enough.
    auto batch = std::make_shared<Batch>();
    batch->pending = n;
    batch->models.resize(n);
    auto engine = m_engine;
    auto live = m_liveScan;
    QPointer<LipoManager> self(this);
    for (int i = 0; i < n; ++i) {
        const QString bundle = bundles.at(next + i);
        LipoEngine::AnalysisHooks hooks;
        // Called from a worker, so it reads the shared atomic value. A cancel or a newer scan
        // changes that value and the analysis can end early.
        hooks.stopped = [live, token] { return live->load() != token; };
        hooks.progress = [self, token](const QString& name, const QString& detail) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, token, name, detail] {
                    // Checked again on arrival, because the scan may have been cancelled while the
                    // report waited in the event queue.
                    if (self && self->scanLive(token))
                        self->updateScanProgress(name, detail, 1);
                },
                Qt::QueuedConnection);
        };
        QtConcurrent::run(&m_pool, [engine, bundle, depth, hooks] {
            return engine->analyzeApp(bundle, depth, hooks);
        }).then(this, [this, batch, i, token, depth, bundles, next, n, results](const std::optional<LipoAppModel>& model) {
            // Stored by position, so the results keep the discovery order whichever analysis ends
            // first.
            batch->models[i] = model;
            if (--batch->pending > 0)
                return;
            // An analysis that gave no model adds nothing to the list, but it still counts as
            // scanned below.
            for (const auto& m : batch->models)
                if (m)
                    results->append(*m);
            if (!scanLive(token)) {
                finishScan(token, depth, {});
                return;
            }
            m_scannedCount += n;
            m_scanPhaseIndex = 0;
            emit progressChanged();
            runBatch(token, depth, bundles, next + n, results);
        });
    }
}

void LipoManager::finishScan(quint64 token, ScanDepth depth, const QList<LipoAppModel>& results)
{
    // Also turns away a cancelled scan, because cancelScan moves the token on and announces the
    // end itself.
    if (token != m_scanToken)
        return; // a newer scan owns the state now
    if (!m_isScanning) {
        emit scanFinished();
        return;
    }
    QList<LipoAppModel> sorted = results;
    // The largest savings come first, and the stable sort keeps applications with equal savings in
    // discovery order.
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const LipoAppModel& a, const LipoAppModel& b) { return a.totalSavings() > b.totalSavings(); });
    m_apps = sorted;
    // Has to be false before forgetRemoved is called below, which leaves the list alone while a
    // scan runs.
    m_isScanning = false;
    m_hasScanned = true;
    m_lastScanDepth = depth;
    // What went while the applications were analysed may be in the result.
    forgetRemoved(m_removedDuringScan.scanEnded());
    emit appsChanged();
    emit stateChanged();
    emit scanFinished();
}

// Takes removed applications out of the list. An application that only changed stays listed, but
// its cached measurement is dropped so that the next scan measures it again.
void LipoManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    // Noted before the early return: during a scan this is all that happens, and finishScan
    // applies the collected removals to the new list.
    m_removedDuringScan.note(removal);
    if (m_apps.isEmpty() || m_isScanning)
        return;
    const RemovalMatcher matcher(removal);
    const qsizetype before = m_apps.size();
    m_apps.removeIf([&](const LipoAppModel& a) {
        const RemovalEffect e = matcher.effectOn(a.bundlePath);
        if (e == RemovalEffect::changed)
            m_engine->scanCache().removeEntries(QDir::cleanPath(a.bundlePath));
        return e == RemovalEffect::gone;
    });
    // Entries are only ever taken out here, so comparing the sizes is enough to tell whether the
    // list changed.
    if (m_apps.size() != before)
        emit appsChanged();
}

void LipoManager::cancelScan()
{
    const bool wasScanning = m_isScanning;
    // Continuations of the cancelled scan still arrive, and the changed token makes them stop
    // without touching the state.
    ++m_scanToken;
    m_liveScan->store(0);
    m_isScanning = false;
    m_hasScanned = false;
    m_lastScanDepth.reset();
    m_currentScannedApp.clear();
    m_currentScanDetail.clear();
    m_scannedCount = 0;
    m_totalScanCount = 0;
    m_scanPhaseIndex = 0;
    emit stateChanged();
    emit progressChanged();
    // The cancelled scan's own finishing step returns without a signal, so those waiting for the
    // end are told here, and only when a scan was running.
    if (wasScanning)
        emit scanFinished();
}

void LipoManager::beginScan(ScanDepth depth, std::function<void()> done)
{
    // The scan is marked as running before this call returns, so the wait set up next is for a
    // scan already under way.
    scanApps(depth);
    callWhenScanEnds(this, &LipoManager::stateChanged, std::move(done));
}

void LipoManager::updateScanProgress(const QString& appName, const QString& detail, int phaseIndex)
{
    const QDateTime now = m_s.engine.clock->now();
    // A report that comes too soon is dropped and not kept for later. The end of a batch sends its
    // own progress signal, which is not limited.
    if (m_lastScanUIUpdate.isValid() && m_lastScanUIUpdate.msecsTo(now) < kScanUIUpdateIntervalMs)
        return;
    m_lastScanUIUpdate = now;
    m_currentScannedApp = appName;
    m_currentScanDetail = detail;
    m_scanPhaseIndex = phaseIndex;
    emit progressChanged();
}

// ---- File access ----

bool LipoManager::requestFileAccess(const LipoAppModel& app)
{
    Log::diagnostic(kTrace, QStringLiteral("requestFileAccess: direct build, no security bookmark flow for ") + app.name);
    // Nothing is asked of the user here; whether the bundle can be read is tested when a run
    // starts.
    return true;
}

bool LipoManager::beginSecurityScopedAccess(const LipoAppModel& app)
{
    // No access scopes exist here: whether the bundle can be read decides.
    const bool started = false;
    const bool readable = m_s.engine.access.readable(app.bundlePath);
    Log::diagnostic(kTrace,
        QStringLiteral("beginSecurityScopedAccess: app=") + app.name + QStringLiteral(", started=") + boolText(started)
            + QStringLiteral(", readable=") + boolText(readable) + QStringLiteral(", appStore=false"));
    return readable || started;
}

void LipoManager::endSecurityScopedAccess(const LipoAppModel& app) { m_activeSecurityScopedURLs.remove(app.bundlePath); }

// ---- Optimization ----

int LipoManager::entryIndex(const QString& bundlePath) const
{
    // Compares the paths as they are written, without cleaning them. The result is -1 when the
    // application has left the list, which can happen between two steps of a run.
    for (int i = 0; i < m_apps.size(); ++i)
        if (m_apps.at(i).bundlePath == bundlePath)
            return i;
    return -1;
}

// Finds the entry anew on each call, because a scan or a removal between two steps of a run can
// empty or reorder the list and make a kept index wrong. Does nothing, and sends no signal, when
// the entry is gone.
template <class F>
void LipoManager::updateEntry(const QString& bundlePath, F change)
{
    const int i = entryIndex(bundlePath);
    if (i < 0)
        return;
    change(m_apps[i]);
    emit appsChanged();
}

QFuture<std::optional<LipoOptimizationResult>> LipoManager::optimize(const LipoAppModel& app, const LipoModeSet& modes, bool createBackup)
{
    auto run = std::make_shared<OptimizeRun>();
    // The run keeps its own copy, so the caller's model may change or go while the steps are
    // running.
    run->app = app;
    run->modes = modes;
    run->createBackup = createBackup;
    run->promise.start();
    auto future = run->promise.future();
    // Queued, so the caller holds the future before the first step can fail, and that step runs on
    // the manager's thread whichever thread called.
    QMetaObject::invokeMethod(
        this, [this, run] { optimizeStart(run); }, Qt::QueuedConnection);
    return future;
}

void LipoManager::optimizeStart(const std::shared_ptr<OptimizeRun>& run)
{
    const LipoAppModel& app = run->app;
    m_isOptimizing = true;
    m_optimizingAppName = app.name;
    emit stateChanged();
    const QString modes = describeModes(run->modes);
    // The third placeholder stands twice, so one argument fills both the requested and the
    // effective modes.
    Log::diagnostic(kTrace,
        QStringLiteral("optimize entered: app=%1, path=%2, requestedModes=%3, effectiveModes=%3, signed=%4, totalSavings=%5")
            .arg(app.name, app.bundlePath, modes, boolText(app.isSignedOrSensitive))
            .arg(app.totalSavings()));
    // The list may have changed since the caller took its model: a scan started in between has
    // emptied it, and the run ends without a result.
    const int index = entryIndex(app.bundlePath);
    if (index < 0) {
        Log::diagnostic(kTrace,
            QStringLiteral("optimize stopped: app not found in manager.apps: app=") + app.name + QStringLiteral(", managerApps=")
                + namesList(m_apps));
        optimizeFinish(run, std::nullopt);
        return;
    }
    // What a package manager or an image holds is never changed, whatever the caller asks.
    if (const LipoLock lock = m_apps.at(index).lock; lock != LipoLock::none) {
        // The lock is taken from the entry in the list, not from the caller's copy. Access has not
        // begun yet, so there is none to end.
        optimizeFail(run, kManagerTag, QStringLiteral("Not optimizable, left unchanged: ") + app.bundlePath, lockReasonKey(lock), false);
        return;
    }
    updateEntry(app.bundlePath, [](LipoAppModel& e) { e.skippedReason.reset(); });
    // Dropped before anything changes, so that a run failing half-way cannot leave an old
    // measurement to be used for the altered application.
    m_engine->scanCache().removeEntries(QDir::cleanPath(app.bundlePath));
    Log::diagnostic(kManagerTag,
        QStringLiteral("Starting optimize for %1 at %2, modes=%3, backup=%4").arg(app.name, app.bundlePath, modes, boolText(run->createBackup)));
    if (!beginSecurityScopedAccess(app)) {
        optimizeFail(
            run, kManagerTag, QStringLiteral("beginSecurityScopedAccess failed for ") + app.name, "lipo_full_disk_access_message", false);
        return;
    }
    // From here on access has begun, and each failure has to end it.
    if (!exists(app.bundlePath)) {
        optimizeFail(run, kManagerTag, QStringLiteral("Bundle path does not exist: ") + app.bundlePath, "item_not_found", true);
        return;
    }
    run->executable = m_engine->executablePath(app.bundlePath);
    const bool exeExists = exists(run->executable);
    Log::diagnostic(kTrace,
        QStringLiteral("optimize executable resolved: app=%1, executable=%2, exists=%3").arg(app.name, run->executable, boolText(exeExists)));
    if (!exists(run->executable)) {
        optimizeFail(run, kManagerTag, QStringLiteral("Executable does not exist: ") + run->executable, "item_not_found", true);
        return;
    }
    const FileAccess& access = m_s.engine.access;
    if (!access.writable(run->executable)) {
        // Only the owner's write bit is added, and the run puts the original mode back at its end.
        const std::optional<pathstat::Info> st = pathstat::target(run->executable);
        // For example, mode 0555 becomes 0755. The original is kept only when the change
        // succeeded, so the end of the run has nothing to undo otherwise.
        if (st && pathstat::setMode(run->executable, st->mode | 0200)) // the owner may write it
            run->originalMode = st->mode;
        // Asked again, because the write bit alone does not settle it: the file may belong to
        // another user or lie on a read-only volume.
        if (!access.writable(run->executable)) {
            optimizeFail(run, kManagerTag, QStringLiteral("Executable is not writable: ") + run->executable,
                "lipo_permission_warning_description", true);
            return;
        }
    }
    auto engine = m_engine;
    const bool advanced = run->modes.contains(LipoOptimizationMode::advanced);
    // The worker writes into the run and the continuation reads it only after the worker has
    // ended, so the steps need no lock between them.
    QtConcurrent::run(&m_pool, [engine, run, advanced] {
        run->info = engine->sliceInfo(run->executable);
        if (advanced)
            run->advancedEstimate = engine->estimateExtraBinarySavings(run->app.bundlePath, run->executable).first;
    }).then(this, [this, run] { optimizeMeasured(run); });
}

void LipoManager::optimizeMeasured(const std::shared_ptr<OptimizeRun>& run)
{
    const LipoAppModel& app = run->app;
    run->safeSavings = run->modes.contains(LipoOptimizationMode::safe) ? qint64(run->info.removableBytes) : 0;
    if (run->modes.contains(LipoOptimizationMode::languages)) {
        const int i = entryIndex(app.bundlePath);
        // Taken from the last scan and not measured again; it is 0 when the entry has gone in the
        // meantime.
        run->translationEstimate = i >= 0 ? m_apps.at(i).translationSavings : 0;
    }
    Log::diagnostic(kTrace,
        QStringLiteral("savings before optimize: app=%1, safe=%2, advanced=%3, translations=%4, detectedArm=%5, detectedIntel=%6")
            .arg(app.name)
            .arg(run->safeSavings)
            .arg(run->advancedEstimate)
            .arg(run->translationEstimate)
            .arg(boolText(run->info.containsAppleSilicon), boolText(run->info.containsIntel)));
    if (!run->createBackup) {
        optimizeBackedUp(run);
        return;
    }
    auto engine = m_engine;
    QtConcurrent::run(&m_pool, [engine, run, stop = m_stop.get_token()] {
        run->backupPath = engine->createBackup(run->app.bundlePath, stop, &run->backupBytes);
    }).then(this, [this, run] {
        // Without the backup that was asked for, the run ends before any content of the
        // application is changed. A write bit added earlier is taken back by the finishing step.
        if (!run->backupPath) {
            optimizeFail(run, kManagerTag, QStringLiteral("Backup creation failed for ") + run->app.name, "lipo_backup_failed", true);
            return;
        }
        Log::diagnostic(kManagerTag, QStringLiteral("Backup created at: ") + *run->backupPath);
        optimizeBackedUp(run);
    });
}

void LipoManager::optimizeBackedUp(const std::shared_ptr<OptimizeRun>& run)
{
    auto engine = m_engine;
    // The program's end stops the removal of language packs between two packs (the backup, when
    // one was asked for, is whole by then); the slices are replaced whole, each in one step.
    QtConcurrent::run(&m_pool, [engine, run, stop = m_stop.get_token()] {
        const LipoAppModel& app = run->app;
        // With no savings the thinning is not attempted, and the success flag keeps its initial
        // true.
        if (run->safeSavings != 0) {
            run->mainAttempted = true;
            run->mainSucceeded = engine->thin(run->executable);
        }
        Log::diagnostic(kTrace,
            QStringLiteral("main binary thinning result: app=%1, attempted=%2, success=%3")
                .arg(app.name, boolText(run->mainAttempted), boolText(run->mainSucceeded)));
        // A main executable that could not be replaced ends the run before anything else changes.
        if (!run->mainSucceeded)
            return;
        if (run->modes.contains(LipoOptimizationMode::advanced))
            run->extraFreed = engine->thinExtraBinaries(app.bundlePath, run->executable, &run->extraThinned);
        if (run->modes.contains(LipoOptimizationMode::languages))
            std::tie(run->translationFreed, run->translationRemovalFailed) = engine->removeUnusedLanguageFolders(
                app.bundlePath, [&stop] { return stop.stop_requested(); }, &run->translationsRemoved);
    }).then(this, [this, run] { optimizeChanged(run); });
}

void LipoManager::optimizeChanged(const std::shared_ptr<OptimizeRun>& run)
{
    const LipoAppModel& app = run->app;
    if (!run->mainSucceeded) {
        // The empty log line makes optimizeFail write its own line for a failure after thinning.
        optimizeFail(run, kTrace, QString(), "lipo_binary_write_failed", true);
        return;
    }
    const QString path = app.bundlePath;
    if (run->safeSavings != 0)
        updateEntry(path, [](LipoAppModel& e) {
            e.binarySavings = 0;
            e.completedModes.insert(LipoOptimizationMode::safe);
        });
    if (run->modes.contains(LipoOptimizationMode::advanced) && run->extraFreed > 0)
        updateEntry(path, [&](LipoAppModel& e) {
            // More can be freed than the scan estimated. With 500 estimated and 620 freed the rest
            // is 0 and the mode is complete; with 480 freed, 20 remain and the mode stays open.
            e.advancedBinarySavings = std::max<qint64>(e.advancedBinarySavings - run->extraFreed, 0);
            if (e.advancedBinarySavings == 0) {
                e.completedModes.insert(LipoOptimizationMode::advanced);
                e.advancedBinaryCount = 0;
            }
        });
    if (run->modes.contains(LipoOptimizationMode::languages))
        updateEntry(path, [&](LipoAppModel& e) {
            // After a partial failure the savings stay as they were and the mode is not marked
            // complete, so the languages can be tried again. The run itself still ends with a
            // result.
            if (run->translationRemovalFailed) {
                e.error = localized("storage_cleanup_partial_failure");
                return;
            }
            e.translationSavings = 0;
            e.translationFolderCount = 0;
            e.completedModes.insert(LipoOptimizationMode::languages);
        });
    // Comes after the updates above, since it depends on the savings they have just lowered.
    updateEntry(path, [](LipoAppModel& e) { e.isOptimized = e.totalSavings() <= 0; });
    if (m_s.recordOptimizedApps)
        m_s.recordOptimizedApps(1);
    // Inner binaries and languages count for no more than was estimated. With 300 from the main
    // program, 120 freed against an estimate of 100, and 50 against 80, the sum is 300 + 100 + 50
    // = 450.
    const qint64 freed = run->safeSavings + std::min(run->extraFreed, run->advancedEstimate)
        + std::min(run->translationFreed, run->translationEstimate);
    const int i = entryIndex(path);
    const bool optimized = i >= 0 && m_apps.at(i).isOptimized;
    Log::diagnostic(kTrace,
        QStringLiteral("optimize completed: app=%1, freed=%2, translationRemovalFailed=%3, isOptimized=%4")
            .arg(app.name)
            .arg(freed)
            .arg(boolText(run->translationRemovalFailed), boolText(optimized)));
    endSecurityScopedAccess(app);
    // The same sum without the languages: 400 in the example above.
    const qint64 sliceBytes = run->safeSavings + std::min(run->extraFreed, run->advancedEstimate);
    // The items of the run as its sheet counted them: the main program thinned, each inner binary
    // thinned, each language folder or pack removed.
    const int items = (run->mainAttempted && run->mainSucceeded ? 1 : 0) + run->extraThinned + run->translationsRemoved;
    optimizeFinish(run,
        LipoOptimizationResult{
            app.name, freed, run->backupPath, app.bundlePath, sliceBytes, run->backupPath ? run->backupBytes : 0, items});
}

// The common end of a failed run. It puts the localized reason in the entry as both error and skip
// reason, then finishes the run without a result. Callers pass endAccess as false when access had
// not begun.
void LipoManager::optimizeFail(
    const std::shared_ptr<OptimizeRun>& run, const QString& logTag, const QString& logLine, const char* key, bool endAccess)
{
    const QString text = localized(key);
    if (!logLine.isEmpty())
        Log::diagnostic(logTag, logLine);
    updateEntry(run->app.bundlePath, [&](LipoAppModel& e) {
        e.error = text;
        e.skippedReason = e.error;
    });
    if (logLine.isEmpty()) {
        // Read back from the entry after the update, so "none" in the log means the application is
        // no longer in the list.
        const int i = entryIndex(run->app.bundlePath);
        const QString error = i >= 0 && m_apps.at(i).error ? *m_apps.at(i).error : QStringLiteral("none");
        Log::diagnostic(logTag, QStringLiteral("optimize failed after thinning: app=%1, error=%2").arg(run->app.name, error));
    }
    if (endAccess)
        endSecurityScopedAccess(run->app);
    optimizeFinish(run, std::nullopt);
}

// Ends both successful and failed runs, and must be called once for each run because it finishes
// the promise.
void LipoManager::optimizeFinish(const std::shared_ptr<OptimizeRun>& run, std::optional<LipoOptimizationResult> result)
{
    if (run->originalMode) {
        // The executable (the thin one, when it was replaced) ends the run with its own mode.
        pathstat::setMode(run->executable, *run->originalMode);
    }
    // Cleared before the promise is finished, so a caller that starts another run from its
    // continuation finds the manager idle.
    m_isOptimizing = false;
    m_optimizingAppName.reset();
    emit stateChanged();
    Log::diagnostic(
        kTrace, QStringLiteral("optimize finished/deferred cleanup: app=%1, isOptimizing=%2").arg(run->app.name, boolText(m_isOptimizing)));
    // The languages and slices it took are not named one by one: what is listed inside the
    // application is looked at again.
    if (result) {
        RemovedPaths removal;
        removal.add(result->bundlePath, RemovedPaths::Kind::touched);
        emit pathsRemoved(removal);
    }
    // Comes last: whoever waits on the future goes on with the file mode restored and the change
    // announced.
    run->promise.addResult(std::move(result));
    run->promise.finish();
}

// ---- Validation ----

QFuture<LipoValidationResult> LipoManager::validate(const LipoAppModel& app)
{
    auto engine = m_engine;
    const QString bundle = app.bundlePath;
    // Only the engine and the path go to the worker. The validating state is not touched here; the
    // caller sets it through setValidating.
    return QtConcurrent::run(&m_pool, [engine, bundle] { return engine->validate(bundle); });
}

void LipoManager::setValidating(bool validating, const std::optional<QString>& appName)
{
    m_isValidating = validating;
    m_validatingAppName = appName;
    emit stateChanged();
}

// ---- Backups ----

QFuture<QList<LipoBackupItem>> LipoManager::loadBackups()
{
    auto engine = m_engine;
    return QtConcurrent::run(&m_pool, [engine] { return engine->loadBackups(); });
}

QFuture<void> LipoManager::pruneBackups(const QString& retention)
{
    auto engine = m_engine;
    // The backups that went are not named: what is listed in their folder is looked at again.
    // The caller's continuation goes on the future returned, which ends after this one's: a future
    // keeps a single continuation, and a second put on the same one takes the place of the first.
    return QtConcurrent::run(&m_pool, [engine, retention, stop = m_stop.get_token()] { engine->pruneBackups(retention, stop); })
        .then(this, [this] {
            RemovedPaths removal;
            // Announced even when nothing was pruned, as with a retention of "never", because the
            // engine does not report what it deleted.
            removal.add(m_engine->backupsDirectory(), RemovedPaths::Kind::touched);
            emit pathsRemoved(removal);
        });
}

QFuture<void> LipoManager::deleteBackup(const LipoBackupItem& item)
{
    auto engine = m_engine;
    // As pruneBackups: the caller's continuation follows this one.
    return QtConcurrent::run(&m_pool, [engine, item, stop = m_stop.get_token()] { engine->deleteBackup(item, stop); })
        .then(this, [this, item] {
            RemovedPaths removal;
            // Marked as touched and not as gone, because the deletion can be stopped half-way or
            // refused for a copy that a restore set aside, and the engine returns no result.
            removal.add(item.backupPath, RemovedPaths::Kind::touched);
            emit pathsRemoved(removal);
        });
}

QFuture<bool> LipoManager::restoreBackup(const LipoBackupItem& item)
{
    auto engine = m_engine;
    // A promise can only be moved, so it is shared to let the continuation hold it while this
    // method returns its future.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    // No stop token is passed: once begun, a restore runs to its end, and the destructor waits for
    // it.
    QtConcurrent::run(&m_pool, [engine, item] { return engine->restoreBackup(item); }).then(this, [this, promise, item](const QString& key) {
        // Set before the promise is finished. The future says only whether the restore worked,
        // while this key tells a refused write to the application folder from other failures.
        m_lastBackupOperationKey = key;
        m_activeSecurityScopedURLs.remove(QDir::cleanPath(item.originalPath));
        // The restored copy carries the dates the folder had before it was thinned, and
        // thinning left the folder's own date alone, so a measurement of the thinned folder
        // would pass for one of the restored folder.
        if (key == QLatin1String("lipo_restore_success")) {
            m_engine->scanCache().removeEntries(QDir::cleanPath(item.originalPath));
            RemovedPaths removal;
            removal.add(item.originalPath, RemovedPaths::Kind::touched);
            removal.add(item.backupPath, RemovedPaths::Kind::touched);
            emit pathsRemoved(removal);
        }
        emit stateChanged();
        promise->addResult(key == QLatin1String("lipo_restore_success"));
        promise->finish();
    });
    return future;
}

void LipoManager::openBackupsFolder()
{
    const QString folder = m_engine->backupsDirectory();
    // Made first, so that there is a folder to open even before the first backup.
    privatefiles::makeOwnFolder(folder);
    if (m_s.openFolder)
        m_s.openFolder(folder);
}

ToolStatus LipoManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    // Stays 0 until a scan has ended, and a cancel sets it back to 0.
    s.badgeCount = m_hasScanned ? notOptimizedCount() : 0;
    s.isLoading = m_isScanning;
    s.isWorking = m_isScanning;
    // The total is 0 until discovery ends, so the progress is left unset and nothing is divided by
    // zero. With 12 of 48 scanned it is 0.25.
    if (m_isScanning && m_totalScanCount > 0)
        s.loadingProgress = double(m_scannedCount) / double(m_totalScanCount);
    // While the total is unknown the text has no numbers; after that it shows how many of the
    // total are done.
    if (m_isScanning)
        s.activity = ToolStatus::Activity{m_totalScanCount < 1
                ? localized("lipo_scanning_apps")
                : countText("lipo_scanning_apps_progress", m_totalScanCount, m_scannedCount, m_totalScanCount),
            s.loadingProgress};
    return s;
}

} // namespace sz::thinning
