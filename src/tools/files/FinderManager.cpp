/*
 * Runs a finder's scan and removal, leaving the record lists to virtual hooks that the templated
 * subclass fills in. A scan goes from startScan() through a delayed runQuery() to
 * processResults(), which queues the storing, filtering and publishing and ends in finishScan(). A
 * removal goes from clean() to a worker thread and comes back to finishClean(), which prunes,
 * reports and announces the paths. The counter m_run ties delayed callbacks to the scan that set
 * them up, so stale ones drop out. Whatever changes the lists has to publish() afterwards, or the
 * rows and totals on screen stay behind.
 */
#include "tools/files/FinderManager.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/FolderBookmark.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PathStat.h"
#include "platform/Workspace.h"
#include "tools/files/FinderEngine.h"

#include <algorithm>

#include <QFile>
#include <QPointer>
#include <QtConcurrent>

namespace sz::files {

namespace {
QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
} // namespace

// The profile is kept by reference, so it must outlive the manager. The type filter starts at the
// profile's "every type" value.
FinderManager::FinderManager(FinderServices services, const FinderProfile& profile, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_profile(profile),
      m_type(QString::fromLatin1(profile.anyType)),
      m_rows(this)
{
    m_selectedFolders = resolveFolderBookmarks(*m_s.defaults, QString::fromLatin1(m_profile.bookmarkKey));
    m_timeout.setSingleShot(true);
}

FinderManager::~FinderManager()
{
    // The stop is requested before the wait, so that the wait need not last for the whole list of
    // files.
    m_cleanStop.request_stop();
    if (m_cleanWatcher)
        m_cleanWatcher->waitForFinished();
}

QString FinderManager::thresholdNotice(int mb) const { return minimumSizeNotice(mb, clampThreshold(mb)); }

QString FinderManager::selectedBytesText() const
{
    // Nothing selected reads as every other empty size of the program ("Zero KB", "0 КБ"): the one
    // rule of the byte counts.
    return formatByteCount(std::max<qint64>(selectedBytes(), 0), false);
}

// Each start takes a new run number. Started first, a scan is run 1; a cancel moves the counter to
// 2 and the next start to 3, so the first scan's delayed call still carries 1 and returns at once
// in runQuery(). The lists are emptied and published here, before the delay, so old results are
// not shown while the new scan runs.
void FinderManager::startScan()
{
    if (m_isScanning)
        return;
    const quint64 run = ++m_run;
    m_isScanning = true;
    m_removedDuringScan.scanStarted();
    clearResults();
    publish();
    emit stateChanged();
    QPointer<FinderManager> self(this);
    QTimer::singleShot(m_s.startDelayMs, this, [self, run] {
        if (self)
            self->runQuery(run);
    });
}

void FinderManager::runQuery(quint64 run)
{
    if (!m_isScanning || run != m_run)
        return;
    // The size limit is read when the query starts, not when the scan was requested, so a setting
    // changed during the delay still counts.
    const qint64 threshold = queryThresholdBytes();
    if (m_query)
        m_query->stop();
    m_query = m_s.makeQuery();
    const ScanScope scope = scanScope(*m_s.locations);
    // The query narrows by size only; what else a finder asks of a file it tests on the results.
    MetadataQuery::Request r{scope.home, threshold, std::nullopt, scope.skipFolders, scope.skipFolderNames};
    connect(m_query.get(), &MetadataQuery::didFinishGathering, this, [this, run] { processResults(run); });
    // The timer is reused by each scan. Without the disconnect, every earlier scan's handler would
    // stay attached and fire as well.
    m_timeout.disconnect();
    connect(&m_timeout, &QTimer::timeout, this, [this, run] { timedOut(run); });
    m_timeout.start(m_s.queryTimeoutMs);
    m_query->start(r);
}

void FinderManager::timedOut(quint64 run)
{
    if (!m_isScanning || run != m_run)
        return;
    Log::diagnostic(QString::fromLatin1(m_profile.tag),
        QStringLiteral("Spotlight query timeout reached (15s). Processing gathered results gracefully."));
    // A time-out is not a failure: what the query holds by now goes down the same road as a
    // complete result.
    if (m_query)
        processResults(run);
    else
        finishScan();
}

void FinderManager::finishScan()
{
    // The scanning flag must fall before forgetRemoved() is called, because that method returns
    // early while a scan runs and the noted removals would then never be applied to the new
    // result.
    m_timeout.stop();
    m_isScanning = false;
    m_hasScanned = true;
    // What went while the query ran may be in its result.
    forgetRemoved(m_removedDuringScan.scanEnded());
    emit stateChanged();
}

void FinderManager::processResults(quint64 run)
{
    m_timeout.stop();
    if (!m_query || run != m_run)
        return;
    // The query is stopped before its results are read. An empty store function means there is
    // nothing to list, and the scan still ends as a finished one.
    m_query->stop();
    std::function<void()> store = resultsStore(m_query->results());
    if (!store) {
        finishScan();
        return;
    }
    QPointer<FinderManager> self(this);
    // Published on a later turn; a cancel or a new scan in between makes it change nothing.
    QMetaObject::invokeMethod(
        this,
        [self, run, store = std::move(store)] {
            if (!self || run != self->m_run || !self->m_isScanning)
                return;
            // Store, filter, finish: the shown lists are filled before finishScan() prunes them
            // and tells listeners that a result exists.
            store();
            self->applyFilters();
            self->finishScan();
        },
        Qt::QueuedConnection);
}

void FinderManager::startQueuedScan(QObject* queue)
{
    Log::diagnostic(QString::fromLatin1(m_profile.viewTag),
        QStringLiteral("startQueuedScan executing. isScanning=%1, hasScanned=%2").arg(boolText(m_isScanning), boolText(m_hasScanned)));
    enqueueToolScan(qobject_cast<ToolScanQueueManager*>(queue), m_profile.tool, localized(m_profile.titleKey),
        QString::fromLatin1(m_profile.icon), this, this, ScanDepth::safe);
}

void FinderManager::beginScan(ScanDepth, std::function<void()> done)
{
    // startScan() sets the scanning flag before it returns, so the wait is set up on a scan
    // already marked as running.
    startScan();
    callWhenScanEnds(this, &FinderManager::stateChanged, std::move(done));
}

void FinderManager::cancelScan()
{
    // The new run number disarms the delayed start and a publication already queued. The removals
    // noted so far are dropped with the scan, since there will be no result to prune.
    ++m_run;
    m_removedDuringScan.scanEnded();
    m_timeout.stop();
    if (m_query) {
        m_query->stop();
        m_query.reset();
    }
    m_isScanning = false;
    m_hasScanned = false;
    emit stateChanged();
}

void FinderManager::abortScan(QObject* queue)
{
    abortToolScan(qobject_cast<ToolScanQueueManager*>(queue), m_profile.tool, this, *m_s.center);
}

// Setting a filter only stores its value and emits filtersChanged; the shown lists follow when
// this runs.
void FinderManager::applyFilters()
{
    refilter();
    publish();
}

void FinderManager::publish()
{
    // The rows are replaced before the signals go out, so a listener reads the new state. The
    // removal signal belongs here too, because canRemoveSelection() depends on the selected bytes
    // as well as on the cleaning flag.
    m_rows.setSections(sections(m_expanded));
    emit categoriesChanged();
    emit removalStateChanged();
}

void FinderManager::setCleaning(bool on)
{
    m_isCleaning = on;
    emit stateChanged();
    emit removalStateChanged();
}

void FinderManager::toggleSelection(const QString& itemId)
{
    if (toggleItem(QUuid(itemId)))
        publish();
}

void FinderManager::setCategorySelected(const QString& categoryId, bool selected)
{
    if (selectCategory(QUuid(categoryId), selected))
        publish();
}

void FinderManager::deselectAll()
{
    clearSelection();
    publish();
}

void FinderManager::deselectShownCategories()
{
    // All categories are cleared first and published once, not once per category.
    for (const QUuid& id : shownCategoryIds())
        selectCategory(id, false);
    publish();
}

void FinderManager::toggleExpanded(const QString& categoryId)
{
    // QSet::remove() is true only if the id was there, so one call both tests and collapses;
    // otherwise the category is expanded.
    if (!m_expanded.remove(categoryId))
        m_expanded.insert(categoryId);
    publish();
}

bool FinderManager::isExpanded(const QString& categoryId) const { return m_expanded.contains(categoryId); }

void FinderManager::revealInFileManager(const QString& path) const
{
    if (m_s.workspace)
        m_s.workspace->revealInFileManager(path);
}

void FinderManager::logView(const QString& message) const { Log::diagnostic(QString::fromLatin1(m_profile.viewTag), message); }

void FinderManager::authorizeAndClean()
{
    if (!m_s.authenticator) {
        clean();
        return;
    }
    // The answer may come later, when the manager could already be gone; the guarded pointer turns
    // it into a no-op then.
    QPointer<FinderManager> self(this);
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self](bool allowed) {
        if (self && allowed)
            self->clean();
    });
}

void FinderManager::interruptWork()
{
    // This flag is never lowered again, so clean() refuses any removal from here on, including one
    // whose owner check is still pending.
    m_interrupted = true;
    if (m_isScanning)
        cancelScan();
    m_cleanStop.request_stop();
}

void FinderManager::clean()
{
    if (m_isCleaning || m_interrupted)
        return; // one removal at a time; the running one reports
    setCleaning(true);
    const QList<TrashCandidate> candidates = beginRemoval();
    const QString home = m_s.locations->home();
    m_cleanWatcher = new QFutureWatcher<TrashOutcome>(this);
    // The handler is connected before the future is set, so that a removal that ends quickly
    // cannot finish unheard.
    connect(m_cleanWatcher, &QFutureWatcher<TrashOutcome>::finished, this, [this] {
        const TrashOutcome outcome = m_cleanWatcher->result();
        m_cleanWatcher->deleteLater();
        m_cleanWatcher = nullptr;
        finishClean(outcome);
    });
    m_cleanStop = std::stop_source();
    // The worker gets copies of the candidates, the home path and the stop token, and so touches
    // no member of the manager.
    m_cleanWatcher->setFuture(
        QtConcurrent::run([candidates, home, stop = m_cleanStop.get_token()] { return trashFiles(candidates, home, stop); }));
}

void FinderManager::finishClean(const TrashOutcome& outcome)
{
    const QSet<QString> trashed(outcome.trashed.begin(), outcome.trashed.end());
    // The details run parallel to the failure lines, and value() gives an empty string past the
    // end. A line "a" with detail "b" is logged as "a (b)", without detail just as "a".
    for (qsizetype k = 0; k < outcome.failureLines.size(); ++k) {
        const QString detail = outcome.details.value(k);
        const QString line = outcome.failureLines[k];
        Log::diagnostic(QString::fromLatin1(m_profile.tag),
            failureLogLine(detail.isEmpty() ? line : line + QStringLiteral(" (") + detail + QLatin1Char(')')));
    }
    m_lastCleanupFailures = outcome.failureLines;
    const QDateTime now = QDateTime::currentDateTime();
    const Removed removed = finishRemoval(trashed, now);
    // A file found gone is not listed any longer (it is in no Trash and on no disk); one that
    // failed otherwise stays listed and selected, for another try.
    QHash<QString, std::optional<qint64>> gone;
    for (const QString& path : outcome.gone)
        gone.insert(path, std::nullopt);
    const bool droppedGone = !gone.isEmpty() && applyLookedAgain(gone);
    if (!trashed.isEmpty() || droppedGone)
        applyFilters();
    if (removed.earned && m_s.unlock)
        m_s.unlock(*removed.earned);
    const std::optional<QString> detail = outcome.failureLines.isEmpty()
        ? std::nullopt
        : std::optional<QString>(outcome.failureLines.join(QLatin1Char('\n')));
    // Each file's outcome, so that a report with failures never reads as a success.
    QList<CleanupItemResult> results;
    // With three files trashed and one failed, the report counts three removed but carries four
    // item results.
    for (const QString& path : outcome.trashed)
        results.append(CleanupItemResult(path, CleanupItemStatus::removed, std::nullopt));
    for (qsizetype k = 0; k < outcome.failedPaths.size(); ++k)
        results.append(CleanupItemResult(outcome.failedPaths[k], CleanupItemStatus::failed, outcome.reasons.value(k)));
    // The files went to the Trash: the report says so, and no total of freed space counts them.
    const CleanupReport report(localized(m_profile.titleKey), outcome.trashed.size(), removed.freedBytes, detail, now,
        {.tool = m_profile.tool, .itemResults = results, .postSystemNotification = true, .movedToTrash = true});
    // Kept whatever the report setting says: the one-click cleanup counts every clean-up.
    m_lastReport = report;
    if (cleanup::finalReportAllowed(*m_s.defaults, QString::fromLatin1(m_profile.reportKey)))
        cleanup::postDidFinish(*m_s.center, report);
    // Cleaning ends only after m_lastReport is set, because hasReportToCome() follows this flag
    // and must not turn false while the report is still missing.
    setCleaning(false);
    if (!outcome.trashed.isEmpty()) {
        // A scan may have started during the removal and gathered these files before they went;
        // forgetRemoved() notes them so that its result leaves them out.
        RemovedPaths removal;
        for (const QString& path : outcome.trashed)
            removal.add(path);
        removal.movedToTrash = true;
        forgetRemoved(removal);
        emit pathsRemoved(removal);
    }
    emit cleanFinished();
}

void FinderManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    m_removedDuringScan.note(removal);
    if (m_isScanning)
        return; // the running scan shows nothing yet; its result leaves it out when it publishes
    const RemovalMatcher matcher(removal);
    QStringList changed;
    if (dropRemoved(matcher, &changed))
        applyFilters();
    if (changed.isEmpty())
        return;
    // Each file as it is now, without following a link: gone unless still a regular file.
    ++m_lookingAgain;
    // The run number is remembered so that sizes read for an older result are not written into a
    // newer one.
    const quint64 run = m_run;
    auto* watcher = new QFutureWatcher<QHash<QString, std::optional<qint64>>>(this);
    connect(watcher, &QFutureWatcher<QHash<QString, std::optional<qint64>>>::finished, this, [this, watcher, run] {
        const QHash<QString, std::optional<qint64>> sizes = watcher->result();
        watcher->deleteLater();
        // A counter rather than a flag, since several looks may overlap: two of them take it to 2,
        // and isLookingAgain() stays true until the second ends. The signal below is sent even if
        // the sizes were discarded, because the count has changed.
        --m_lookingAgain;
        // A scan started since lists the disk as it is now; its result stands.
        if (run == m_run && !m_isScanning && applyLookedAgain(sizes))
            applyFilters();
        emit stateChanged();
    });
    // The disk is read on the worker and only the finished table comes back. A regular file of 10
    // bytes maps to 10; a missing path or a symbolic link maps to nothing.
    watcher->setFuture(QtConcurrent::run([changed] {
        QHash<QString, std::optional<qint64>> out;
        for (const QString& path : changed) {
            if (const auto st = pathstat::entry(path); st && st->kind == pathstat::Kind::file)
                out.insert(path, st->size);
            else
                out.insert(path, std::nullopt);
        }
        return out;
    }));
}

} // namespace sz::files
