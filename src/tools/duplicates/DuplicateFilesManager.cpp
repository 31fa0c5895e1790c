/*
 * Scans the user's folders for identical files, keeps the list with its selection, and removes the
 * selected copies. A scan runs from startScan() through a delayed beginWork() to a worker thread,
 * whose result finishScan() takes over on the main thread. A removal runs from clean() on a plan
 * copied from m_all and ends in finishClean(). m_run ties both halves of a scan together: each
 * start and each cancel raises it, and a post that carries an older number is dropped. m_all holds
 * the whole result and m_shown its filtered view, so a change to m_all has to be followed by
 * refreshGroups() to reach the model.
 */
#include "tools/duplicates/DuplicateFilesManager.h"
#include "platform/SettingsKeys.h"

#include "achievements/AchievementsManager.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/PathStat.h"
#include "platform/FolderBookmark.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/Workspace.h"
#include "tools/duplicates/DuplicateScan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>

namespace sz::duplicates {

namespace {

const QString kTag = QStringLiteral("DuplicateFilesManager");

// The division drops what is below a millisecond: 1,999,999 ns becomes 1 ms. Files born within the
// same millisecond therefore compare equal and stay in walk order.
QDateTime fromNs(qint64 ns) { return QDateTime::fromMSecsSinceEpoch(ns / 1000000, Qt::UTC); }

// The walk's groups as the finder's records: fresh ids, items oldest first (equal dates in walk
// order), the scan's keep rule, and the groups by wasted bytes, largest first.
QList<DuplicateGroup> toGroups(
    const std::vector<FoundGroup>& found, const QStringList& roots, const QString& keepRule, const QDateTime& scanTime)
{
    QList<DuplicateGroup> out;
    out.reserve(qsizetype(found.size()));
    for (const FoundGroup& f : found) {
        DuplicateGroup g;
        // Ids are new with each scan, so an id remembered from an earlier result matches nothing
        // in this one.
        g.id = QUuid::createUuid();
        g.hash = QFile::decodeName(QByteArray::fromStdString(f.key));
        g.sizeBytes = f.size;
        g.items.reserve(qsizetype(f.files.size()));
        for (const FoundFile& file : f.files) {
            DuplicateFileItem i;
            i.id = QUuid::createUuid();
            // The raw bytes are kept beside the decoded text, because decoding a name that is not
            // valid in the locale's encoding cannot be undone. finishClean() reports removed files
            // by these bytes.
            i.nativePath = QByteArray::fromStdString(file.path);
            i.path = QFile::decodeName(i.nativePath);
            // For "/a/b.txt" the last slash is at 2, so the name starts at 3. Without a slash
            // lastIndexOf gives -1 and the whole path is the name.
            i.name = i.path.mid(i.path.lastIndexOf(QLatin1Char('/')) + 1);
            i.sizeBytes = file.size;
            // A file without a birth time takes the scan's time, which sorts it behind the copies
            // dated before the scan instead of making it the oldest.
            i.creationDate = file.birthNs > 0 ? fromNs(file.birthNs) : scanTime;
            i.device = file.device;
            i.inode = file.inode;
            i.mtimeNs = file.mtimeNs;
            // The index counts in the same list that beginWork() handed to the walk; an index
            // outside it gives an empty root.
            i.root = roots.value(file.root);
            g.items.append(std::move(i));
        }
        std::stable_sort(g.items.begin(), g.items.end(),
            [](const DuplicateFileItem& a, const DuplicateFileItem& b) { return a.creationDate < b.creationDate; });
        // Comes after the sort, so the rule gets the items oldest first.
        applyScanKeepRule(g.items, keepRule);
        out.append(std::move(g));
    }
    std::stable_sort(
        out.begin(), out.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.wastedBytes() > b.wastedBytes(); });
    return out;
}

// A user folder that is itself a link (a Documents folder kept on another disk) is scanned where
// it lies, and its files are reported and removed there; links met inside the folders are still
// never followed.
QString whereFolderLies(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isSymLink())
        return folder;
    // Empty when the link leads nowhere; the folder then goes to the walk under its own name.
    const QString target = info.canonicalFilePath();
    return !target.isEmpty() && QFileInfo(target).isDir() ? target : folder;
}

} // namespace

// Analysis progress from the worker's threads to the main thread, at most one post in flight.
struct DuplicateFilesManager::ProgressRelay {
    std::atomic<size_t> done{0};
    std::atomic<size_t> total{0};
    // True from the moment a post is queued until it runs.
    std::atomic<bool> pending{false};
};

// The pointers refer to shared objects that the manager does not own. The delay and the thread
// count keep the defaults of the struct.
DuplicateServices machineDuplicateServices()
{
    DuplicateServices s;
    s.defaults = &Defaults::standard();
    s.center = &NotificationCenter::defaultCenter();
    s.locations = &locations();
    s.authenticator = &Authenticator::shared();
    s.workspace = &Workspace::shared();
    s.achievements = &AchievementsManager::shared();
    return s;
}

// The order matters to checkFullDiskAccess(), which names the first unreadable folder of this
// list.
QStringList defaultScanFolders(const Locations& l)
{
    return {l.downloadsDir(), l.documentsDir(), l.desktopDir(), l.picturesDir(), l.videosDir(), l.musicDir()};
}

DuplicateFilesManager::DuplicateFilesManager(QObject* parent) : DuplicateFilesManager(machineDuplicateServices(), parent) {}

// The defaults, the center and the locations are used without a null check, so the caller has to
// set them. The authenticator, the workspace and the achievements may stay null.
DuplicateFilesManager::DuplicateFilesManager(DuplicateServices services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_model(this)
{
    m_selectedFolders = resolveFolderBookmarks(*m_s.defaults, sz::prefs::name(sz::prefs::duplicateFilesSecurityScopedFolderBookmarks));
}

DuplicateFilesManager::~DuplicateFilesManager()
{
    // The join comes later, when m_worker is destroyed; asking now lets the walk end early. Posts
    // still queued by then find their QPointer null.
    m_worker.request_stop();
    m_cleanStop.request_stop();
    // Set only while a removal runs. The wait keeps the destructor from returning with files still
    // being removed.
    if (m_cleanWatcher)
        m_cleanWatcher->waitForFinished();
}

void DuplicateFilesManager::setAllGroups(QList<DuplicateGroup> groups)
{
    m_all = std::move(groups);
    refreshGroups();
}

// The qualifier is needed: inside the class the member hides the free function of the same name.
// The same holds for the other duplicates:: calls below.
QList<DuplicateGroup> DuplicateFilesManager::filteredGroups() const { return duplicates::filteredGroups(m_all, m_search, m_sort, m_type); }

void DuplicateFilesManager::setSearchQuery(const QString& q)
{
    // An unchanged value emits nothing, so a binding that writes the value back comes to rest.
    if (q == m_search)
        return;
    m_search = q;
    emit filtersChanged();
    refreshGroups();
}

void DuplicateFilesManager::setSelectedSort(const QString& s)
{
    if (s == m_sort)
        return;
    m_sort = s;
    emit filtersChanged();
    refreshGroups();
}

void DuplicateFilesManager::setSelectedType(const QString& t)
{
    if (t == m_type)
        return;
    m_type = t;
    emit filtersChanged();
    refreshGroups();
}

// Counted over m_all, so a search or a type filter changes the groups shown but not this figure or
// the selected one.
qint64 DuplicateFilesManager::reclaimableBytes() const { return duplicates::reclaimableBytes(m_all); }
qint64 DuplicateFilesManager::selectedBytes() const { return duplicates::selectedBytes(m_all); }
QString DuplicateFilesManager::selectedBytesText() const { return formatByteCount(selectedBytes(), false); }

void DuplicateFilesManager::checkFullDiskAccess()
{
    QString unreadable;
    for (const QString& root : defaultScanFolders(*m_s.locations)) {
        // A folder needs both rights: read to list its names, execute to reach the files in it.
        if (pathstat::target(root) && !pathstat::mayAccess(root, pathstat::readable | pathstat::executable)) {
            unreadable = root;
            break;
        }
    }
    // The six folders may be readable while one deeper inside was not. The count of the last
    // finished walk then decides, so access granted to such a folder shows only after another scan
    // has finished.
    if (unreadable.isEmpty() && m_lastUnreadable > 0)
        unreadable = m_lastUnreadableFolder;
    const bool readable = unreadable.isEmpty() && m_lastUnreadable == 0;
    // Both are compared, since the folder named can change while the flag stays false.
    if (readable == m_hasFullDiskAccess && unreadable == m_unreadableFolder)
        return;
    m_hasFullDiskAccess = readable;
    m_unreadableFolder = unreadable;
    emit stateChanged();
}

void DuplicateFilesManager::startScan()
{
    if (m_isScanning)
        return;
    // From here on, timers and posts of earlier runs no longer match.
    const quint64 run = ++m_run;
    m_isScanning = true;
    // Recording starts before the delay, so a removal made at any time up to finishScan() is taken
    // out of the result.
    m_removedDuringScan.scanStarted();
    m_progress = localized("duplicate_files_preparing");
    m_fraction.reset();
    m_all.clear();
    refreshGroups();
    emit progressChanged();
    emit stateChanged();
    checkFullDiskAccess();
    QPointer<DuplicateFilesManager> self(this);
    // Cancelling does not stop this timer; beginWork() sorts out a late one by its run number.
    QTimer::singleShot(m_s.startDelayMs, this, [self, run] {
        if (self)
            self->beginWork(run);
    });
}

void DuplicateFilesManager::beginWork(quint64 run)
{
    // The flag alone is not enough. Start (run 1), cancel (2) and start again (3) within the
    // delay: the first timer finds m_isScanning true, but 1 is not 3, so only the last one begins
    // a walk.
    if (!m_isScanning || run != m_run)
        return;
    // The settings are read here, after the delay, and handed to the worker as copies; a change
    // made during the walk counts from the next scan.
    const QString method = sz::prefs::read(*m_s.defaults, sz::prefs::duplicateComparisonMethod);
    const QString keepRule = sz::prefs::read(*m_s.defaults, sz::prefs::duplicateAutoKeep);
    QStringList roots;
    for (const QString& folder : defaultScanFolders(*m_s.locations))
        roots.append(whereFolderLies(folder));
    ScanOptions o;
    for (const QString& r : roots)
        o.roots.push_back(QFile::encodeName(r).toStdString());
    // Any stored value other than "fast" means the precise comparison.
    o.method = method == QLatin1String("fast") ? Method::fast : Method::precise;
    for (const QString& e : parseIgnoredExtensions(sz::prefs::read(*m_s.defaults, sz::prefs::duplicateIgnoreExtensions)))
        o.ignoredExtensions.push_back(e.toUtf8().toStdString());
    o.threads = m_s.threads;

    // The worker's threads only pass this pointer on. It is tested and followed inside the posts,
    // on the main thread.
    QPointer<DuplicateFilesManager> self(this);
    // Shared, because a queued post can outlive both the walk and this object.
    auto relay = std::make_shared<ProgressRelay>();
    ScanProgress progress;
    progress.walking = [self, run] {
        MainThread::post([self, run] {
            if (self && run == self->m_run && self->m_isScanning) {
                self->m_progress = localized("duplicate_files_scanning");
                emit self->progressChanged();
            }
        });
    };
    progress.analysing = [self, run, relay](size_t done, size_t total) {
        // The largest count wins; the main thread reads the latest when its post runs.
        size_t seen = relay->done.load();
        // A failed exchange reloads seen, so the loop ends once a larger count is stored. If one
        // thread has stored 7, a thread arriving late with 5 leaves it alone.
        while (done > seen && !relay->done.compare_exchange_weak(seen, done)) {}
        relay->total.store(total);
        // exchange returns the old value: true means that a post is already on its way and will
        // read the counts just stored.
        if (relay->pending.exchange(true))
            return;
        MainThread::post([self, run, relay] {
            // Cleared before the counts are read. A count stored later then queues a post of its
            // own; clearing after the read could lose the last one.
            relay->pending.store(false);
            if (self && run == self->m_run)
                self->reportAnalysisProgress(relay->done.load(), relay->total.load());
        });
    };
    m_worker.request_stop();
    // Assigning to a jthread joins the thread it held, so the main thread waits here until a
    // cancelled walk has noticed its stop. Hence the request just above.
    m_worker = std::jthread([o = std::move(o), progress = std::move(progress), roots, keepRule, self, run](std::stop_token stop) {
        ScanStats stats;
        const QDateTime scanTime = QDateTime::currentDateTimeUtc();
        std::vector<FoundGroup> found = findDuplicates(o, stop, progress, &stats);
        // A stopped walk may hold only part of the groups, so nothing is posted. A cancel that
        // comes after this test is caught by the run number in finishScan().
        if (stop.stop_requested())
            return;
        QList<DuplicateGroup> groups = toGroups(found, roots, keepRule, scanTime);
        const quint64 unreadable = stats.unreadableFolders;
        QString firstUnreadable = QFile::decodeName(QByteArray::fromStdString(stats.firstUnreadableFolder));
        // mutable, so that the groups can be moved on into finishScan() instead of copied.
        MainThread::post([self, run, groups = std::move(groups), unreadable, firstUnreadable = std::move(firstUnreadable)]() mutable {
            if (self)
                self->finishScan(run, std::move(groups), unreadable, std::move(firstUnreadable));
        });
    });
}

void DuplicateFilesManager::reportAnalysisProgress(size_t processed, size_t total)
{
    // A post can arrive after the scan has ended, and a total of 0 would be divided by below.
    if (!m_isScanning || total == 0)
        return;
    // The bucket being analysed, counted from 1.
    const size_t position = std::min(processed + 1, total);
    m_progress = countText("duplicate_files_analyzing_format", qint64(total), qint64(position), qint64(total));
    // The fraction counts finished buckets, the text names the current one: with 3 of 10 done the
    // text says 4 and the fraction is 0.3. At 10 of 10 the minimum above holds the text at 10.
    m_fraction = double(processed) / double(total);
    emit progressChanged();
}

void DuplicateFilesManager::finishScan(quint64 run, QList<DuplicateGroup> groups, quint64 unreadable, QString firstUnreadable)
{
    if (run != m_run || !m_isScanning)
        return;
    // Pairs that an earlier removal found different are kept from being grouped again.
    m_all = m_different.apart(groups);
    m_lastUnreadable = unreadable;
    m_lastUnreadableFolder = std::move(firstUnreadable);
    m_expanded.clear();
    refreshGroups();
    // Must be false before forgetRemoved() below, which leaves the groups untouched while a scan
    // runs.
    m_isScanning = false;
    m_hasScanned = true;
    m_fraction.reset();
    // What went while the walk ran may be in its result.
    forgetRemoved(m_removedDuringScan.scanEnded());
    // Has to follow the new m_lastUnreadable, which it reads.
    checkFullDiskAccess();
    emit progressChanged();
    emit stateChanged();
}

void DuplicateFilesManager::logView(const QString& message) const { Log::diagnostic(QStringLiteral("DuplicateFilesView"), message); }

void DuplicateFilesManager::startQueuedScan(QObject* queue)
{
    Log::diagnostic(QStringLiteral("DuplicateFilesView"),
        QStringLiteral("startQueuedScan executing. isScanning=%1, hasScanned=%2")
            .arg(m_isScanning ? QStringLiteral("true") : QStringLiteral("false"),
                m_hasScanned ? QStringLiteral("true") : QStringLiteral("false")));
    // An object of another type casts to null, the same as passing no queue.
    enqueueToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::duplicateFiles, localized("duplicate_files_title"),
        QStringLiteral("square.on.square"), this, this, ScanDepth::safe);
}

void DuplicateFilesManager::beginScan(ScanDepth, std::function<void()> done)
{
    // Comes first, so that the flag is set and the start's own stateChanged has gone out before
    // the end of the scan is waited for. If a scan already runs, done waits for that one.
    startScan();
    callWhenScanEnds(this, &DuplicateFilesManager::stateChanged, std::move(done));
}

void DuplicateFilesManager::cancelScan()
{
    // Raised so that the cancelled run's timer, progress and result are refused even when a new
    // scan starts before the old walk has stopped.
    ++m_run;
    m_worker.request_stop();
    m_isScanning = false;
    m_hasScanned = false;
    m_fraction.reset();
    m_progress.clear();
    emit progressChanged();
    emit stateChanged();
}

void DuplicateFilesManager::abortScan(QObject* queue)
{
    abortToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::duplicateFiles, this, *m_s.center);
}

void DuplicateFilesManager::refreshGroups()
{
    m_shown = filteredGroups();
    publish();
}

void DuplicateFilesManager::publish()
{
    // The model is filled before the signal, so that whoever reads it in answer sees the new
    // groups. The filters are not applied again, which is all that toggleExpanded() needs.
    m_model.setGroups(m_shown, m_expanded);
    emit groupsChanged();
}

void DuplicateFilesManager::applyAutoKeep()
{
    duplicates::applyAutoKeep(m_all, sz::prefs::read(*m_s.defaults, sz::prefs::duplicateAutoKeep));
    refreshGroups();
}

void DuplicateFilesManager::toggleItemSelection(const QString& itemId)
{
    // Republishes only when the call reports a change; an id that is no longer in the list costs
    // nothing.
    if (duplicates::toggleItemSelection(m_all, QUuid(itemId)))
        refreshGroups();
}

void DuplicateFilesManager::toggleGroupSelection(const QString& groupId)
{
    if (duplicates::toggleGroupSelection(m_all, QUuid(groupId)))
        refreshGroups();
}

void DuplicateFilesManager::selectAllButFirst()
{
    duplicates::selectAllButFirst(m_all);
    refreshGroups();
}

void DuplicateFilesManager::deselectAll()
{
    duplicates::deselectAll(m_all);
    refreshGroups();
}

void DuplicateFilesManager::toggleExpanded(const QString& groupId)
{
    const QUuid id(groupId);
    // remove() returns false when the id was not there, which makes this one test a toggle.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    publish();
}

bool DuplicateFilesManager::isExpanded(const QString& groupId) const { return m_expanded.contains(QUuid(groupId)); }

void DuplicateFilesManager::revealInFileManager(const QString& path) const
{
    if (m_s.workspace)
        m_s.workspace->revealInFileManager(path);
}

QString DuplicateFilesManager::sortLabel(const QString& sort) const { return localized(sortLabelKey(sort)); }
QString DuplicateFilesManager::typeLabel(const QString& type) const { return localized(typeLabelKey(type)); }

RemovalTexts DuplicateFilesManager::removalTexts() const
{
    return {localized("duplicate_files_changed_since_scan"), localized("duplicate_files_kept_content_differs"),
        localized("duplicate_files_kept_copy_changed"), localized("duplicate_files_kept_last_copy")};
}

void DuplicateFilesManager::authorizeAndClean()
{
    if (!m_s.authenticator) {
        clean();
        return;
    }
    // An answer that arrives after the manager is gone does nothing.
    QPointer<DuplicateFilesManager> self(this);
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self](bool allowed) {
        if (self && allowed)
            self->clean();
    });
}

void DuplicateFilesManager::interruptWork()
{
    // Never reset, so no further removal can start. It is set first, because cancelScan() emits
    // signals whose receivers might call clean().
    m_interrupted = true;
    if (m_isScanning)
        cancelScan();
    m_cleanStop.request_stop();
}

void DuplicateFilesManager::clean()
{
    if (m_isCleaning || m_interrupted)
        return; // one removal at a time; the running one reports
    m_isCleaning = true;
    emit stateChanged();
    const QString keepRule = sz::prefs::read(*m_s.defaults, sz::prefs::duplicateAutoKeep);
    const RemovalTexts texts = removalTexts();
    // Every selected copy, also where the search or the type filter hides its group: what the
    // footer's figure counts.
    const RemovalPlan plan = planRemoval(m_all, keepRule, texts);
    m_cleanWatcher = new QFutureWatcher<RemovalOutcome>(this);
    // Connected before setFuture(), so that the end of a very short removal is not missed. The
    // plan is captured by value, since m_all may change in the meantime.
    connect(m_cleanWatcher, &QFutureWatcher<RemovalOutcome>::finished, this, [this, plan] {
        const RemovalOutcome outcome = m_cleanWatcher->result();
        // Not deleted at once, because this runs inside the watcher's own signal.
        m_cleanWatcher->deleteLater();
        // Cleared before finishClean(), whose last signal may lead to another clean() that stores
        // a new watcher here.
        m_cleanWatcher = nullptr;
        finishClean(plan, outcome);
    });
    // A stop source once asked to stop stays that way, so each removal gets its own.
    m_cleanStop = std::stop_source();
    m_cleanWatcher->setFuture(
        QtConcurrent::run([plan, texts, stop = m_cleanStop.get_token()] { return removeDuplicates(plan, texts, stop); }));
}

void DuplicateFilesManager::finishClean(const RemovalPlan& plan, const RemovalOutcome& outcome)
{
    for (const QString& path : outcome.failedPaths)
        Log::diagnostic(kTag, QStringLiteral("Failed to remove: ") + path);
    // The copies kept although selected are kept for good: no longer selected.
    if (!plan.keptIds.isEmpty())
        for (DuplicateGroup& g : m_all)
            for (DuplicateFileItem& i : g.items)
                if (plan.keptIds.contains(i.id))
                    i.isSelected = false;
    const QSet<QString> removed(outcome.removedPaths.begin(), outcome.removedPaths.end());
    if (!removed.isEmpty() || !plan.keptIds.isEmpty() || !outcome.notCopies.isEmpty()) {
        m_all = pruneRemovedItems(m_all, removed);
        // A copy whose content the removal found different from the kept one is not a copy of
        // it (fast mode grouped them by name and size): it leaves the group, and a group left
        // with one file leaves the list and every figure that counts it.
        if (!outcome.notCopies.isEmpty()) {
            // The items are gone from m_all after this, which is why the notes below are taken
            // from the plan.
            m_all = pruneItemIds(m_all, outcome.notCopies);
            // Remembered for the scans to come, which group the pair again by name and size.
            for (const RemovalGroup& g : plan.groups)
                for (const DuplicateFileItem& i : g.remove)
                    if (outcome.notCopies.contains(i.id))
                        m_different.note(g.kept, i);
        }
        refreshGroups();
    }
    if (outcome.removedCount > 0 && m_s.achievements)
        m_s.achievements->recordDuplicateFilesDeleted(outcome.removedCount);
    m_lastCleanupFailures = outcome.failureLines;
    // The property keeps the failures alone, the report adds the copies kept by the plan: 2
    // failures and 1 kept copy make 2 lines there and 3 here.
    QStringList detailLines = outcome.failureLines + plan.keptLines;
    const bool report = cleanup::finalReportAllowed(*m_s.defaults, sz::prefs::name(sz::prefs::duplicateFinalReport));
    {
        const std::optional<QString> detail = detailLines.isEmpty() ? std::nullopt
                                                                    : std::optional<QString>(detailLines.join(QLatin1Char('\n')));
        // Each copy's outcome: a copy left alone by a check counts as skipped, one the removal
        // could not take as failed, so the sheet never shows either as removed.
        QList<CleanupItemResult> results;
        for (const QString& path : outcome.removedPaths)
            results.append(CleanupItemResult(path, CleanupItemStatus::removed, std::nullopt));
        // The three lists run in parallel. With refused holding true and false, the first path is
        // skipped and the second failed; value() gives false past the end, which counts as failed.
        for (qsizetype k = 0; k < outcome.failedPaths.size(); ++k)
            results.append(CleanupItemResult(outcome.failedPaths[k],
                outcome.refused.value(k) ? CleanupItemStatus::skipped : CleanupItemStatus::failed, outcome.reasons.value(k)));
        for (const QString& path : plan.keptPaths)
            results.append(CleanupItemResult(path, CleanupItemStatus::skipped, plan.keptReason));
        CleanupReport r(localized("duplicate_files_title"), outcome.removedCount, outcome.removedBytes, detail, QDateTime::currentDateTime(),
            {.tool = ZirezuvSidebarItem::duplicateFiles, .itemResults = results, .postSystemNotification = true});
        // Kept whatever the report setting says: the one-click cleanup counts every clean-up.
        m_lastReport = r;
        if (report)
            cleanup::postDidFinish(*m_s.center, r);
    }
    // Cleared only after m_lastReport is stored, so that once hasReportToCome() turns false the
    // report can be read.
    m_isCleaning = false;
    emit stateChanged();
    if (!outcome.removedPaths.isEmpty()) {
        // The copies as the file system spells them: the shown path may not be the exact name.
        QHash<QString, QByteArray> native;
        // Taken from the plan, because the removed items have already left m_all.
        for (const RemovalGroup& g : plan.groups)
            for (const DuplicateFileItem& i : g.remove)
                native.insert(i.path, i.nativePath.isEmpty() ? QFile::encodeName(i.path) : i.nativePath);
        RemovedPaths removal;
        for (const QString& path : outcome.removedPaths)
            removal.add(native.value(path, QFile::encodeName(path)));
        // The list itself is already pruned. This call matters for a scan that runs now, whose
        // walk may have met the copies before they went.
        forgetRemoved(removal);
        emit pathsRemoved(removal);
    }
    emit cleanFinished();
}

void DuplicateFilesManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    // Noted before the early return below, which would otherwise lose the removal for the running
    // scan.
    m_removedDuringScan.note(removal);
    if (m_isScanning || m_all.isEmpty())
        return; // a running scan's result leaves it out when it publishes
    QList<DuplicateFileItem> changed;
    auto copies = [](const QList<DuplicateGroup>& groups) {
        qsizetype n = 0;
        for (const DuplicateGroup& g : groups)
            n += g.items.size();
        return n;
    };
    QList<DuplicateGroup> kept = pruneRemoved(m_all, RemovalMatcher(removal), &changed);
    // Pruning only takes copies away, so equal counts mean that nothing left. From groups of 3 and
    // 2, losing one of the pair drops that group too: 5 becomes 3.
    if (copies(kept) != copies(m_all)) {
        m_all = std::move(kept);
        refreshGroups();
    }
    if (changed.isEmpty())
        return;
    // A counter and not a flag, since further removals can start checks while this one runs.
    ++m_checkingAgain;
    const quint64 run = m_run;
    auto* watcher = new QFutureWatcher<QSet<QUuid>>(this);
    connect(watcher, &QFutureWatcher<QSet<QUuid>>::finished, this, [this, watcher, run] {
        const QSet<QUuid> gone = watcher->result();
        watcher->deleteLater();
        --m_checkingAgain;
        // A scan started since lists the disk as it is now; its result stands.
        if (run == m_run && !m_isScanning && !gone.isEmpty()) {
            m_all = pruneItemIds(m_all, gone);
            refreshGroups();
        }
        // Sent even when every copy stays, because isCheckingAgain() may have changed.
        emit stateChanged();
    });
    // Works on its own copy of the items and touches no member, so the list may change while the
    // files are checked.
    watcher->setFuture(QtConcurrent::run([changed] {
        QSet<QUuid> gone;
        for (const DuplicateFileItem& i : changed)
            if (!isUnchangedSinceScan(i))
                gone.insert(i.id);
        return gone;
    }));
}

ToolStatus DuplicateFilesManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    s.badgeText = bytesBadgeText(m_hasScanned, reclaimableBytes());
    s.isLoading = m_isScanning;
    s.isWorking = m_isScanning;
    s.loadingProgress = m_fraction;
    // The text can still be empty while the flag is set, so a general one stands in for it.
    if (m_isScanning)
        s.activity = ToolStatus::Activity{m_progress.isEmpty() ? localized("duplicate_files_scanning") : m_progress, m_fraction};
    return s;
}

} // namespace sz::duplicates
