/*
 * Scans network folders on a worker thread, keeps the findings and removes the chosen ones on a
 * second thread. startScan copies its settings into a ScanConfig and starts runScan, which walks
 * the folders in turn, looks for duplicates and posts its steps to the main thread, ending in
 * finishScan. Members change on the main thread, and the token m_run tells a current step from one
 * of a scan since replaced or cancelled. A removal likewise works on copies and comes back through
 * publishDeletionReport or publishTrashReport. Both then pass the removed paths to forgetRemoved
 * and on to listeners.
 */
#include "tools/shares/NetworkScannerManager.h"

#include "achievements/AchievementsManager.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/ProcessRunner.h"
#include "platform/Workspace.h"
#include "tools/shares/ShareDuplicates.h"
#include "tools/shares/ShareLocation.h"
#include "tools/shares/WalkReport.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace sz::shares {

namespace {

const QString kViewTag = QStringLiteral("NetworkScannerView");

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// The folder's walk in its own process, ended at the time-out or when the scan stops. None when
// it did not answer in time or was stopped; an inaccessible result when the program failed.
std::optional<WalkReport> walkInChild(ProcessRunner& runner, const QString& program, const QString& root, const WalkOptions& o,
    const QString& mountInfoPath, int timeoutMs, std::stop_token stop)
{
    ProcessRunner::Options options;
    options.timeout = std::chrono::milliseconds(timeoutMs);
    options.stop = std::move(stop);
    // A walk keeps at most 50,000 findings and 100,000 candidates: well below this.
    options.maxOutputBytes = qsizetype(512) * 1024 * 1024;
    const ProcessResult r = runner.run(program, walkArguments(root, o, mountInfoPath), options);
    // Both cases give an empty result. runScan asks its stop token first, so an empty report that
    // gets past that check means a time-out.
    if (r.timedOut || r.stopped)
        return std::nullopt;
    std::optional<WalkReport> report;
    // Output that was cut off or came from a failed run is not decoded, so a partial list cannot
    // pass for a complete one.
    if (r.exitedNormally && r.exitCode == 0 && !r.outputTruncated)
        report = decodeWalkReport(r.standardOutput);
    // Also taken when the program ended well but its output could not be decoded.
    if (!report) {
        Log::entry(QStringLiteral("NetworkScanner"), Log::Level::Error,
            QStringLiteral("The walk of %1 failed (%2): %3")
                .arg(root, r.started ? QStringLiteral("exit code %1").arg(r.exitCode) : r.errorText,
                    QString::fromLocal8Bit(r.standardError.left(2000)).trimmed()));
        report.emplace();
        // The record still names the folder, although nothing was read from it.
        report->record.path = root;
    }
    return report;
}

} // namespace

// The settings of one scan, copied on the main thread and then shared as const with the scan's
// thread. A preference changed during the scan therefore takes effect with the next one.
struct NetworkScannerManager::ScanConfig {
    QStringList urls;
    NetworkScannerPreferences prefs;
    WalkFunction walk;
    QString walkProgram;
    // Not owned: it has to outlive the scan that uses it.
    ProcessRunner* runner = nullptr;
    QString mountInfoPath;
    int timeoutMs = kRootTimeoutMs;
    int hashThreads = 0;
};

// Looks next to the application first, then in the installed layout: from "/usr/bin" the second
// path is "/usr/libexec/sorvana-dazovur/sorvana-share-walk". That one is returned without a check,
// so a missing program shows up later as a failed walk.
QString installedWalkProgram()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString beside = dir + QStringLiteral("/sorvana-share-walk");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(dir + QStringLiteral("/../libexec/sorvana-dazovur/sorvana-share-walk"));
}

// The services of the running application. Fields left unset are filled later: the walk program in
// the constructor, the runner in startScan.
NetworkServices machineNetworkServices()
{
    NetworkServices s;
    s.defaults = &Defaults::standard();
    s.center = &NotificationCenter::defaultCenter();
    s.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    return s;
}

NetworkScannerManager::NetworkScannerManager(QObject* parent) : NetworkScannerManager(machineNetworkServices(), parent) {}

NetworkScannerManager::NetworkScannerManager(NetworkServices services, QObject* parent) : QObject(parent), m_s(std::move(services))
{
    // A program path given by the caller wins over the installed one.
    if (m_s.walkProgram.isEmpty())
        m_s.walkProgram = installedWalkProgram();
}

NetworkScannerManager::~NetworkScannerManager()
{
    // Stopped, the scan threads end within moments: a walk's process is ended, not waited for.
    m_scan.thread.request_stop();
    // Each jthread joins when it is destroyed. Asking them all to stop beforehand lets them wind
    // down side by side instead of one after another.
    for (Worker& w : m_retired)
        w.thread.request_stop();
}

void NetworkScannerManager::setItems(QList<NetworkFileItem> items)
{
    // Emits without comparing, as the lists may be long and a caller sets them to replace what is
    // shown.
    m_items = std::move(items);
    emit itemsChanged();
}

void NetworkScannerManager::setIsScanning(bool v)
{
    if (v == m_isScanning)
        return;
    m_isScanning = v;
    emit stateChanged();
}

void NetworkScannerManager::setHasScanned(bool v)
{
    if (v == m_hasScanned)
        return;
    m_hasScanned = v;
    emit stateChanged();
}

void NetworkScannerManager::setShowInvalidDirectoryAlert(bool v)
{
    if (v == m_showInvalid)
        return;
    m_showInvalid = v;
    emit stateChanged();
}

void NetworkScannerManager::setShowTrashConfirmation(bool v)
{
    if (v == m_showTrash)
        return;
    m_showTrash = v;
    emit stateChanged();
}

QVariant NetworkScannerManager::lastCleanupReportValue() const
{
    // An invalid value stands for "no report" and lets a view tell it from a report with zero
    // items.
    if (!m_lastReport)
        return {};
    return QVariantMap{{QStringLiteral("itemCount"), m_lastReport->itemCount}, {QStringLiteral("freedBytes"), m_lastReport->freedBytes},
        {QStringLiteral("failedCount"), m_lastReport->failedCount}, {QStringLiteral("skippedCount"), m_lastReport->skippedCount},
        {QStringLiteral("date"), m_lastReport->date}};
}

qint64 NetworkScannerManager::selectedSize() const
{
    qint64 n = 0;
    for (const NetworkFileItem& i : m_items)
        if (i.isSelected)
            n += i.sizeBytes;
    return n;
}

// Counts each path once, although a file can be listed under several categories, and leaves out
// the copies recommended to keep. Of two 2 GB copies one is kept; if the other is also listed as a
// large file, the sum is still 2 GB.
qint64 NetworkScannerManager::listedBytes() const
{
    QSet<QString> counted;
    qint64 n = 0;
    const auto count = [&](const NetworkFileItem& i) {
        if (!counted.contains(i.path)) {
            counted.insert(i.path);
            n += i.sizeBytes;
        }
    };
    for (const NetworkFileItem& i : m_items)
        if (i.category != NetworkFileCategory::duplicates)
            count(i);
    for (const NetworkFileItem& i : m_items)
        if (i.category == NetworkFileCategory::duplicates && !i.isRecommendedKeep)
            count(i);
    return n;
}

int NetworkScannerManager::selectedItemCount() const
{
    int n = 0;
    for (const NetworkFileItem& i : m_items)
        n += i.isSelected;
    return n;
}

// Starts in the session's gvfs folder, where desktop file managers mount shares, provided the
// variable is set and the folder exists; otherwise in /mnt.
QString NetworkScannerManager::panelStartFolder() const
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString gvfs = runtime.isEmpty() ? QString() : runtime + QStringLiteral("/gvfs");
    if (!gvfs.isEmpty() && QFileInfo(gvfs).isDir())
        return gvfs;
    return QStringLiteral("/mnt");
}

bool NetworkScannerManager::isNetworkLocation(const QString& path) const
{
    // The `shares::` is needed: inside the class the plain name finds this member, which takes a
    // single argument. The mount table is read on each call, so a share mounted since the last one
    // is seen.
    return shares::isNetworkLocation(path, Volumes::mountTable(m_s.mountInfoPath));
}

QStringList NetworkScannerManager::acceptFolders(const QStringList& paths)
{
    const QList<MountEntry> table = Volumes::mountTable(m_s.mountInfoPath);
    QStringList kept;
    for (const QString& p : paths) {
        // Accepts file URLs as well as plain paths. A URL that does not convert gives an empty
        // string and is dropped below.
        const QString local = p.startsWith(QLatin1String("file:")) ? QUrl(p).toLocalFile() : p;
        if (!local.isEmpty() && shares::isNetworkLocation(local, table))
            kept.append(local);
    }
    if (kept.isEmpty()) {
        // Raised only when no folder is left; if some qualify, the others are dropped without an
        // alert. The members are set directly so that one stateChanged covers both.
        m_showInvalid = true;
        m_error.reset();
        emit stateChanged();
        return {};
    }
    // One folder is shown by its path, several by a general phrase.
    m_scannedPath = kept.size() == 1 ? kept.first() : localized("network_scanner_multiple_folders");
    emit stateChanged();
    return kept;
}

void NetworkScannerManager::retireScanThread()
{
    // Finished ones are joined at once; a running one is stopped and kept until it ends.
    std::erase_if(m_retired, [](Worker& w) { return w.done->load(); });
    // The running thread is moved aside rather than joined, because waiting for a slow share here
    // would freeze the interface.
    if (m_scan.thread.joinable()) {
        m_scan.thread.request_stop();
        m_retired.push_back(std::move(m_scan));
        m_scan = {};
    }
}

void NetworkScannerManager::startScan(const QStringList& urls)
{
    auto config = std::make_shared<ScanConfig>();
    config->prefs = NetworkScannerPreferences::load(*m_s.defaults);
    config->urls = urls;
    config->walk = m_s.walk;
    config->walkProgram = m_s.walkProgram;
    config->runner = m_s.runner ? m_s.runner : &ProcessRunner::shared();
    config->mountInfoPath = m_s.mountInfoPath;
    config->timeoutMs = m_s.rootTimeoutMs;
    config->hashThreads = m_s.hashThreads;
    m_lastScanURLs = urls;
    // Raised before the state is cleared, so steps still queued by the former scan find another
    // token and do nothing.
    const quint64 run = ++m_run;
    // From here until scanEnded, forgetRemoved's notes are kept for finishScan to apply to the
    // result.
    m_removedDuringScan.scanStarted();
    // Has to come before a new thread is assigned to m_scan: assigning over a running jthread
    // stops and joins it, which would block here.
    retireScanThread();
    m_isScanning = true;
    m_error.reset();
    m_items.clear();
    m_scannedItemCount = 0;
    m_currentPath.clear();
    m_rate = m_wait = localized("network_scanner_calculating");
    m_completed.clear();
    m_timedOut.clear();
    m_ignored.clear();
    emit itemsChanged();
    emit progressChanged();
    emit stateChanged();
    QPointer<NetworkScannerManager> self(this);
    // The thread holds its own reference to the flag, since m_scan may be moved to m_retired while
    // it runs.
    m_scan.done = std::make_shared<std::atomic<bool>>(false);
    // The flag is set as the very last act, which is what lets retireScanThread drop a finished
    // worker without a noticeable wait.
    m_scan.thread = std::jthread([this, run, self, config, done = m_scan.done](std::stop_token stop) {
        runScan(stop, run, self, config);
        done->store(true);
    });
}

// Runs on the scan's thread: reads only `config` and posts to the main thread, where each step
// checks the run token before it changes anything.
void NetworkScannerManager::runScan(
    std::stop_token stop, quint64 run, QPointer<NetworkScannerManager> self, std::shared_ptr<const ScanConfig> config)
{
    // Wraps a step so that it runs on the main thread, and only if the manager still exists, this
    // run is the current one and the scan has not ended. The steps take their values by copy,
    // since the locals here may be gone by the time they run.
    auto post = [self, run](std::function<void(NetworkScannerManager&)> step) {
        MainThread::post([self, run, step = std::move(step)] {
            if (self && self->m_run == run && self->m_isScanning)
                step(*self);
        });
    };
    QList<NetworkFileItem> collected;
    QHash<qint64, QList<NetworkFileItem>> buckets;
    int candidates = 0;
    QStringList timedOut, inaccessible;
    QList<ScanRootRecord> records;
    double totalWait = 0;
    // Read once, so the roots walked in this process are judged by the same table.
    const QList<MountEntry> table = Volumes::mountTable(config->mountInfoPath);

    for (const QString& url : config->urls) {
        if (stop.stop_requested())
            return;
        const QString root = QDir::cleanPath(url);
        post([root](NetworkScannerManager& m) {
            m.m_currentPath = root;
            emit m.progressChanged();
        });
        QElapsedTimer started;
        started.start();
        WalkOptions o;
        o.ignoreSensitiveFolders = config->prefs.ignoreSensitiveFolders;
        o.detectCrossPlatformJunk = config->prefs.detectCrossPlatformJunk;
        o.skipSymlinks = config->prefs.skipSymlinks;

        std::optional<WalkReport> report;
        // A walk function supplied with the services runs on this thread and gets no time-out,
        // just the stop token. Otherwise a child process does the walk and its report brings the
        // root's record along.
        if (config->walk) {
            placeWalk(root, table, o);
            ScanRootRecord record = recordScanRoot(root, table);
            report = WalkReport{config->walk(root, o, stop), std::move(record)};
        } else {
            report = walkInChild(*config->runner, config->walkProgram, root, o, config->mountInfoPath, config->timeoutMs, stop);
        }
        // Asked before looking at the report: a stopped walk also comes back empty and would
        // otherwise be listed as timed out.
        if (stop.stop_requested())
            return;
        if (!report) {
            // Kept twice: here for the message at the end, and in m_timedOut for the progress
            // shown meanwhile. The remaining folders are still scanned.
            timedOut.append(root);
            post([root](NetworkScannerManager& m) {
                m.m_timedOut.append(root);
                emit m.progressChanged();
            });
            continue;
        }
        const NetworkRootScanResult& result = report->result;
        const ScanRootRecord& record = report->record;
        if (!result.isAccessible) {
            inaccessible.append(root);
            continue;
        }
        // Only roots that answered get here. finishScan stores these records, and startRemoval
        // hands them to the removal.
        records.append(record);
        // The limit holds for all folders together: with room for 10 and 25 findings in this
        // folder, the first 10 are taken. Later folders are still walked, and their counts and
        // candidates still used.
        const qsizetype room = kScanItemLimit - collected.size();
        if (room > 0)
            collected.append(result.items.mid(0, std::min(room, result.items.size())));
        for (const NetworkFileItem& c : std::as_const(result.duplicateCandidates)) {
            if (candidates >= kScanCandidateLimit)
                break;
            // Files of different sizes cannot be equal, so candidates are bucketed by size. The
            // buckets span the folders, which lets a file on one share match a copy on another.
            buckets[c.sizeBytes].append(c);
            ++candidates;
        }
        // The wait shown is the sum so far, whereas the rate is that of this folder alone. With
        // waits of 2 and 3 seconds, the second folder shows 5; the total itself is raised at the
        // end of the loop.
        const QString waitText = formatNetworkDuration(totalWait + result.metadataWaitTime);
        // The lower bound keeps a walk too short to measure from dividing by zero. 1200 files in 4
        // seconds give "300.0/s".
        const double seconds = std::max(0.001, double(started.nsecsElapsed()) / 1e9);
        const QString rateText = QString::number(double(result.fileCount) / seconds, 'f', 1) + QStringLiteral("/s");
        post([root, fileCount = result.fileCount, ignored = result.ignoredProtectedFolders, rateText, waitText](NetworkScannerManager& m) {
            m.m_scannedItemCount += fileCount;
            m.m_completed.append(root);
            m.m_ignored.append(ignored);
            m.m_rate = rateText;
            m.m_wait = waitText;
            emit m.progressChanged();
        });
        totalWait += result.metadataWaitTime;
    }
    if (stop.stop_requested())
        return;
    DuplicateStageOptions d;
    d.separateByPathAndExtension = config->prefs.separateByPathAndExtension;
    d.comparison = config->prefs.duplicateComparison;
    d.threads = config->hashThreads;
    // Appended after the item limit has been applied, so other findings filling the list do not
    // push the duplicates out.
    collected.append(findNetworkDuplicates(buckets, d, stop));
    // A stop may have come while the contents were compared; what that stage returned is then
    // dropped.
    if (stop.stop_requested())
        return;
    sortForPublication(collected);
    const bool fast = d.comparison == NetworkScannerPreferences::DuplicateComparison::fast;
    // The message names one folder, the first that failed in scan order.
    std::optional<QString> firstTimedOut = timedOut.isEmpty() ? std::nullopt : std::optional<QString>(timedOut.first());
    std::optional<QString> firstInaccessible = inaccessible.isEmpty() ? std::nullopt : std::optional<QString>(inaccessible.first());
    MainThread::post([self, run, collected = std::move(collected), records, firstTimedOut, firstInaccessible, fast]() mutable {
        if (self)
            self->finishScan(run, std::move(collected), std::move(records), firstTimedOut, firstInaccessible, fast);
    });
}

void NetworkScannerManager::finishScan(quint64 run, QList<NetworkFileItem> items, QList<ScanRootRecord> roots,
    std::optional<QString> timedOut, std::optional<QString> inaccessible, bool fast)
{
    // The scan may have been cancelled or replaced while this call was queued. Its findings must
    // then not overwrite the newer state.
    if (run != m_run || !m_isScanning)
        return;
    m_items = std::move(items);
    m_roots = std::move(roots);
    // Remembers how this scan compared duplicates, since the preference may have changed by the
    // time something is deleted.
    m_lastScanFast = fast;
    // Must be cleared before forgetRemoved is called below, which leaves the list alone while a
    // scan runs.
    m_isScanning = false;
    m_hasScanned = true;
    if (m_s.unlock)
        m_s.unlock(AchievementID::network_inspector);
    // A time-out takes precedence over an access error when both occurred. Either way the findings
    // of the other folders are published and the scan counts as done.
    if (timedOut)
        m_error = format(localized("network_scanner_timeout_message"), *timedOut);
    else if (inaccessible)
        m_error = format(localized("network_scanner_access_error_message"), *inaccessible);
    // What went while the walks ran may be in their result.
    forgetRemoved(m_removedDuringScan.scanEnded());
    emit itemsChanged();
    emit progressChanged();
    emit stateChanged();
    // Sent last, so its listeners find the list and the state already complete.
    emit scanFinished();
}

void NetworkScannerManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    // Noted before the early return below, because during a scan the note is all that remains of
    // this removal until finishScan applies it.
    m_removedDuringScan.note(removal);
    if (m_isScanning || m_items.isEmpty())
        return;
    // A share may take long to answer, or never: nothing is looked at again here. A finding that
    // held what went (a trash folder) leaves with what went, until the next scan finds it anew.
    const RemovalMatcher matcher(removal);
    const qsizetype before = m_items.size();
    // Drops a finding whose own path went as well as one that is otherwise affected, such as a
    // folder that held the removed file.
    m_items.removeIf([&](const NetworkFileItem& i) { return matcher.effectOn(i.path) != RemovalEffect::untouched; });
    if (m_items.size() != before)
        emit itemsChanged();
}

void NetworkScannerManager::startQueuedScan(QObject* queue, const QStringList& urls)
{
    Log::diagnostic(kViewTag,
        QStringLiteral("startQueuedScan executing with %1 urls. isScanning=%2, hasScanned=%3")
            .arg(urls.size())
            .arg(boolText(m_isScanning), boolText(m_hasScanned)));
    enqueueToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::networkScanner, localized("network_scanner_title"),
        QStringLiteral("network"), this, this, [this, urls](std::function<void()> done) {
            // The scan is started first, so m_isScanning is already true when its end is watched
            // for. finishScan and cancelScan both emit stateChanged after clearing it, so either
            // way of ending is announced.
            startScan(urls);
            callWhenScanEnds(this, &NetworkScannerManager::stateChanged, std::move(done));
        });
}

void NetworkScannerManager::startQueuedRescan(QObject* queue)
{
    Log::diagnostic(kViewTag,
        QStringLiteral("startQueuedRescan executing. isScanning=%1, hasScanned=%2").arg(boolText(m_isScanning), boolText(m_hasScanned)));
    enqueueToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::networkScanner, localized("network_scanner_title"),
        QStringLiteral("network"), this, this, ScanDepth::safe);
}

// The depth is ignored: this tool has one kind of scan.
void NetworkScannerManager::beginScan(ScanDepth, std::function<void()> done)
{
    rescan();
    callWhenScanEnds(this, &NetworkScannerManager::stateChanged, std::move(done));
}

void NetworkScannerManager::rescan()
{
    if (m_lastScanURLs.isEmpty())
        return;
    // The total and the report belong to the previous round of cleaning. startScan leaves them
    // alone, so they are reset here.
    m_totalFreed = 0;
    m_lastReport.reset();
    // Here startScan's argument is m_lastScanURLs itself, which it assigns back to the member; it
    // must not clear that member before reading the argument.
    startScan(m_lastScanURLs);
}

void NetworkScannerManager::cancelScan()
{
    if (!m_isScanning)
        return;
    // Makes every step the scan has already posted stale, finishScan included.
    ++m_run;
    // Ends the recording and drops its notes, as there will be no result to apply them to.
    m_removedDuringScan.scanEnded();
    // The thread is not waited for. It stays in m_scan until the next scan retires it.
    m_scan.thread.request_stop();
    m_isScanning = false;
    emit stateChanged();
}

void NetworkScannerManager::resetResults()
{
    // m_lastScanURLs is kept, so rescan still works after a reset.
    m_scannedPath.reset();
    m_totalFreed = 0;
    m_items.clear();
    m_hasScanned = false;
    m_error.reset();
    emit itemsChanged();
    emit stateChanged();
}

void NetworkScannerManager::toggleSelection(const QString& id)
{
    const QUuid u(id);
    // Goes by id, not by path, as one file may be listed in several categories and each entry is
    // selected separately.
    for (NetworkFileItem& i : m_items)
        if (i.id == u) {
            i.isSelected = !i.isSelected;
            emit itemsChanged();
            return;
        }
}

void NetworkScannerManager::setSelected(const QStringList& ids, bool selected)
{
    QSet<QUuid> set;
    for (const QString& s : ids)
        set.insert(QUuid(s));
    bool changed = false;
    for (NetworkFileItem& i : m_items)
        if (set.contains(i.id) && i.isSelected != selected) {
            i.isSelected = selected;
            changed = true;
        }
    // One signal for the whole batch: each itemsChanged makes the results model filter, sort and
    // lay out its rows again. Unknown ids, or findings already in the wanted state, send none.
    if (changed)
        emit itemsChanged();
}

void NetworkScannerManager::deselectAll()
{
    bool changed = false;
    for (NetworkFileItem& i : m_items)
        if (i.isSelected) {
            i.isSelected = false;
            changed = true;
        }
    if (changed)
        emit itemsChanged();
}

void NetworkScannerManager::deleteSelected() { startRemoval(false); }

void NetworkScannerManager::emptyNetworkTrash() { startRemoval(true); }

void NetworkScannerManager::interruptWork()
{
    // Set before the threads are told to stop; startRemoval checks it, so no new removal begins
    // after this.
    m_interrupted = true;
    if (m_isScanning)
        cancelScan();
    m_removal.thread.request_stop();
}

void NetworkScannerManager::startRemoval(bool trash)
{
    if (m_isCleaning || m_interrupted)
        return; // one run at a time; the running one reports
    QList<NetworkFileItem> chosen;
    // Emptying the trash takes the listed trash folders whether selected or not; deleting goes by
    // selection alone.
    for (const NetworkFileItem& i : std::as_const(m_items))
        if (trash ? i.category == NetworkFileCategory::trash : i.isSelected)
            chosen.append(i);
    if (chosen.isEmpty())
        return;
    // Sends no signal of its own; the stateChanged just below covers it.
    if (trash)
        m_showTrash = false;
    m_isCleaning = true;
    emit stateChanged();
    RemovalContext context;
    context.roots = m_roots;
    context.mountInfoPath = m_s.mountInfoPath;
    // After a scan with the fast comparison, the removal is told to verify the contents of
    // duplicates before relying on them being equal.
    context.verifyDuplicateContent = m_lastScanFast;
    context.afterItem = m_s.afterRemovalItem;
    // The deletion gets the whole list beside the chosen findings, as a copy, so the thread does
    // not read m_items while it may change.
    const QList<NetworkFileItem> all = m_items;
    QPointer<NetworkScannerManager> self(this);
    if (m_removal.thread.joinable())
        m_removal.thread.join(); // the previous run has posted its end already
    m_removal.done = std::make_shared<std::atomic<bool>>(false);
    m_removal.thread = std::jthread([self, trash, chosen, all, context, done = m_removal.done](std::stop_token stop) mutable {
        // The token exists only once the thread runs, which is why the context is completed here.
        context.stop = stop;
        RemovalOutcome outcome = trash ? emptyNetworkTrashFolders(chosen, context) : deleteNetworkItems(chosen, all, context);
        done->store(true);
        // Posted after a stop as well, so the part already done is reported. It also has to be:
        // m_isCleaning is cleared in the publish methods, and until then startRemoval refuses a
        // new run.
        MainThread::post([self, trash, outcome = std::move(outcome)] {
            if (!self)
                return;
            if (trash)
                self->publishTrashReport(outcome);
            else
                self->publishDeletionReport(outcome);
        });
    });
}

void NetworkScannerManager::report(int itemCount, const RemovalOutcome& outcome)
{
    const NetworkScannerPreferences prefs = NetworkScannerPreferences::load(*m_s.defaults);
    // With the final report switched off, an earlier report is cleared too, so it cannot be taken
    // for the result of this run.
    if (!prefs.finalReport) {
        m_lastReport.reset();
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    m_lastReport = NetworkScannerCleanupReport{itemCount, outcome.freedBytes, outcome.failedCount, outcome.skippedCount, now};
    CleanupReport r(localized("network_scanner_title"), itemCount, outcome.freedBytes, localized("network_scanner_report_detail"), now,
        {.tool = ZirezuvSidebarItem::networkScanner,
            .itemResults = outcome.results,
            .playSound = true,
            .showSheet = true,
            .postSystemNotification = true});
    if (m_s.center)
        cleanup::postDidFinish(*m_s.center, r);
}

void NetworkScannerManager::publishDeletionReport(const RemovalOutcome& outcome)
{
    for (const QString& line : outcome.logLines)
        Log::diagnosticLine(line);
    m_totalFreed += outcome.freedBytes;
    m_error.reset();
    report(int(outcome.removedIds.size()), outcome);
    RemovedPaths removal;
    // The paths must be collected before the findings are taken out of the list below, as the
    // outcome is matched by id.
    for (const NetworkFileItem& i : std::as_const(m_items))
        if (outcome.removedIds.contains(i.id))
            removal.add(i.path);
    m_items.removeIf([&outcome](const NetworkFileItem& i) { return outcome.removedIds.contains(i.id); });
    m_isCleaning = false;
    emit itemsChanged();
    emit stateChanged();
    if (!removal.isEmpty()) {
        // Removes what is still listed under a path that went, such as the entry of a deleted
        // duplicate among the large files. During a scan it leaves a note for finishScan instead.
        forgetRemoved(removal);
        emit pathsRemoved(removal);
    }
    emit cleanFinished();
}

void NetworkScannerManager::publishTrashReport(const RemovalOutcome& outcome)
{
    m_totalFreed += outcome.freedBytes;
    m_error.reset();
    // An emptied trash folder stays on its share; what it held went.
    RemovedPaths removal;
    // Marked as contents, because the folder itself stays and must not be announced as removed.
    for (const NetworkFileItem& i : std::as_const(m_items))
        if (outcome.removedIds.contains(i.id))
            removal.add(i.path, RemovedPaths::Kind::contents);
    m_items.removeIf([&outcome](const NetworkFileItem& i) { return outcome.removedIds.contains(i.id); });
    // Counts the entries the folders held, not the folders: two folders with 5 and 7 entries
    // emptied are reported as 12.
    report(outcome.emptiedItemCount, outcome);
    m_isCleaning = false;
    emit itemsChanged();
    emit stateChanged();
    if (!removal.isEmpty()) {
        forgetRemoved(removal);
        emit pathsRemoved(removal);
    }
    emit cleanFinished();
}

void NetworkScannerManager::dismissScanError()
{
    m_showInvalid = false;
    m_error.reset();
    emit stateChanged();
}

QString NetworkScannerManager::trashConfirmationMessage() const
{
    // The volume names of the listed trash folders, in list order, each once.
    QStringList names;
    for (const NetworkFileItem& i : m_items) {
        if (i.category != NetworkFileCategory::trash)
            continue;
        // The path is cleaned first, because after a trailing slash the last section is empty and
        // the trash folder's own name would be shown. "/mnt/nas/.Trash-1000" gives the parent
        // "/mnt/nas" and the name "nas".
        const QString parent = QDir::cleanPath(i.path).section(QLatin1Char('/'), 0, -2);
        const QString name = parent.section(QLatin1Char('/'), -1);
        const QString shown = name.isEmpty() ? QStringLiteral("/") : name;
        // Two trash folders on the same volume, as for two users, are named once.
        if (!names.contains(shown))
            names.append(shown);
    }
    return format(localized("network_scanner_trash_confirm_message"), names.join(QStringLiteral(", ")));
}

void NetworkScannerManager::logViewLine(const QString& message) const { Log::diagnostic(kViewTag, message); }

void NetworkScannerManager::setMountTablePath(const QString& path)
{
    if (path == m_s.mountInfoPath)
        return;
    // Used from the next read of the table on; a running scan or removal keeps the path it was
    // started with.
    m_s.mountInfoPath = path;
    emit stateChanged();
}

void NetworkScannerManager::revealInFileManager(const QString& path) const { Workspace::shared().revealInFileManager(path); }

ToolStatus NetworkScannerManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    // What the screen lists, whatever is selected (a scan selects nothing); every unit, bytes
    // included: a few bytes read as what they are, not as 1 KB.
    s.badgeText = sizeBadgeText(hasScanned(), formatByteCount(listedBytes(), true));
    // Reflects scans alone; a running removal does not show as loading or working here.
    s.isLoading = m_isScanning;
    s.isWorking = m_isScanning;
    if (m_isScanning)
        s.activity = ToolStatus::Activity{localized("network_scanner_searching")};
    return s;
}

void NetworkScannerManager::abortWork()
{
    // An aborted scan leaves no finished scan behind; the screen's own stop keeps it.
    const bool wasScanning = m_isScanning;
    // Clears m_isScanning, which is why its value was copied beforehand. Without a running scan
    // this does nothing, and the results of a finished one stay.
    cancelScan();
    if (wasScanning)
        setHasScanned(false);
}

} // namespace sz::shares
