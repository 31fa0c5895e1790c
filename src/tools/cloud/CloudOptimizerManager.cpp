/*
 * Finds cloud files with a complete local copy, filters them by the user's settings and has the
 * cloud client free the copies the user selects. A scan runs in three stages: startScan asks the
 * client on the worker, gathered receives the answer on the main thread and waits, publish fills
 * the lists. m_cached keeps the candidates before filtering and m_items the filtered ones with
 * their selection, so a changed setting can refilter without a new scan. Worker tasks work on
 * copies and post results back, so member state stays on the main thread. Whoever changes m_items
 * must also tell m_rows.
 */
#include "tools/cloud/CloudOptimizerManager.h"
#include "platform/SettingsKeys.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/SidebarItem.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/CloudDrive.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTimer>

#include <cstdio>

namespace sz::cloud {

namespace {
const QString kViewTag = QStringLiteral("CloudOptimizerView");
QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString dateText(const QDateTime& d) { return formatDate(d, DateStyle::Medium); }
} // namespace

// The pointers are borrowed from objects that live elsewhere; nothing here owns them. The clock
// stays empty, so now() falls back on the system time, and publishDelayMs keeps its default.
CloudOptimizerServices CloudOptimizerServices::machine()
{
    CloudOptimizerServices s;
    s.drive = &CloudDrive::machine();
    s.defaults = &Defaults::standard();
    s.center = &NotificationCenter::defaultCenter();
    s.logLine = [](const QString& line) {
        // Flushed after each line, since standard output is buffered when it goes to a pipe or a
        // file and a reader there would otherwise see the line late.
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    };
    return s;
}

// ---- Rows ----

CloudRowsModel::CloudRowsModel(CloudOptimizerManager& manager) : m_manager(manager) {}

// A flat list: a valid parent is itself a row and has no children, so it gets 0.
int CloudRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_ids.size()); }

QHash<int, QByteArray> CloudRowsModel::roleNames() const
{
    return {{IdRole, "itemId"}, {NameRole, "name"}, {PathRole, "path"}, {SizeRole, "sizeBytes"}, {SizeTextRole, "sizeText"},
        {OpenedTextRole, "openedText"}, {UploadedRole, "isUploaded"}, {SelectedRole, "isSelected"}, {KindRole, "kind"}};
}

// A row holds only an id; the values are looked up in m_items at each call, so a changed selection
// needs a dataChanged signal but no rebuild. The search is linear in the number of items. An id
// that is no longer in the list gives an empty value.
QVariant CloudRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    const QUuid id = m_ids[index.row()];
    for (const CloudFileItem& i : m_manager.m_items) {
        if (i.id != id)
            continue;
        switch (role) {
        // toggleSelection takes this text back; QUuid parses it with or without braces.
        case IdRole: return i.id.toString(QUuid::WithoutBraces);
        case NameRole: return i.name;
        case PathRole: return i.path;
        case SizeRole: return i.sizeBytes;
        case SizeTextRole: return formatByteCount(i.sizeBytes);
        case OpenedTextRole:
            return i.lastAccessed ? sz::format(localized("cloud_optimizer_opened_format"), dateText(*i.lastAccessed)) : QString();
        case UploadedRole: return i.isUploaded;
        case SelectedRole: return i.isSelected;
        case KindRole: return fileKind(i.name);
        default: return {};
        }
    }
    return {};
}

// Must run after each change to which items m_items holds and after each change of the search, as
// setItems and setSearchQuery do. It is a full reset, so views drop their per-row state.
void CloudRowsModel::rebuild()
{
    beginResetModel();
    m_ids.clear();
    for (const CloudFileItem& i : m_manager.m_items)
        if (m_manager.matchesSearch(i))
            m_ids << i.id;
    endResetModel();
    emit countChanged();
}

void CloudRowsModel::selectionChanged(const QUuid& id)
{
    // An item hidden by the search has no row: indexOf gives -1 and there is nothing to redraw.
    const int row = int(m_ids.indexOf(id));
    if (row >= 0)
        emit dataChanged(index(row), index(row), {SelectedRole});
}

void CloudRowsModel::allSelectionChanged()
{
    // An empty model has no first or last index to name, so it signals nothing. Otherwise the
    // whole range is reported, rows that kept their value included.
    if (!m_ids.isEmpty())
        emit dataChanged(index(0), index(int(m_ids.size()) - 1), {SelectedRole});
}

// ---- Manager ----

CloudOptimizerManager::CloudOptimizerManager(QObject* parent) : CloudOptimizerManager(CloudOptimizerServices::machine(), parent) {}

CloudOptimizerManager::CloudOptimizerManager(CloudOptimizerServices services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_rows(*this)
{
    // One thread makes scans, freeing runs and the checks in forgetRemoved run one after another
    // in the order they were started. A scan started during a freeing run therefore asks the
    // client only after that run has ended.
    m_pool.setMaxThreadCount(1);
    checkFullDiskAccess();
}

CloudOptimizerManager::~CloudOptimizerManager()
{
    // The stop request comes first so that the wait is short. The wait is needed because tasks use
    // the borrowed drive pointer, which must not be touched after this object and its services go.
    // Results already posted to the main thread find their guard empty and do nothing.
    m_stop.request_stop();
    m_pool.waitForDone();
}

QDateTime CloudOptimizerManager::now() const { return m_s.now ? m_s.now() : QDateTime::currentDateTime(); }

void CloudOptimizerManager::log(const QString& line) const
{
    if (m_s.logLine)
        m_s.logLine(line);
}

// Changes only what the screen shows: the token stays, so the answer of a running scan is still
// accepted.
void CloudOptimizerManager::setIsScanning(bool v)
{
    if (m_isScanning == v)
        return;
    m_isScanning = v;
    emit stateChanged();
}

void CloudOptimizerManager::setHasScanned(bool v)
{
    if (m_hasScanned == v)
        return;
    m_hasScanned = v;
    emit stateChanged();
}

QVariant CloudOptimizerManager::lastOptimizationReportValue() const
{
    // An invalid QVariant, which QML sees as undefined, stands for no report.
    if (!m_lastReport)
        return {};
    return QVariantMap{{QStringLiteral("itemCount"), m_lastReport->itemCount}, {QStringLiteral("freedBytes"), m_lastReport->freedBytes},
        {QStringLiteral("date"), m_lastReport->date}};
}

qint64 CloudOptimizerManager::totalSize() const
{
    qint64 t = 0;
    for (const CloudFileItem& i : m_items)
        t += i.sizeBytes;
    return t;
}

// Counts items the search hides too, because optimizeSelected frees those as well.
qint64 CloudOptimizerManager::selectedSize() const
{
    qint64 t = 0;
    for (const CloudFileItem& i : m_items)
        if (i.isSelected)
            t += i.sizeBytes;
    return t;
}

int CloudOptimizerManager::selectedCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const CloudFileItem& i) { return i.isSelected; }));
}

bool CloudOptimizerManager::matchesSearch(const CloudFileItem& item) const
{
    // Blanks around the query are ignored, so a query of blanks alone matches everything; blanks
    // inside it must match.
    const QString q = m_search.trimmed();
    return q.isEmpty() || item.name.contains(q, Qt::CaseInsensitive) || item.path.contains(q, Qt::CaseInsensitive);
}

QList<CloudFileItem> CloudOptimizerManager::filteredItems() const
{
    QList<CloudFileItem> out;
    for (const CloudFileItem& i : m_items)
        if (matchesSearch(i))
            out << i;
    return out;
}

bool CloudOptimizerManager::allVisibleSelected() const
{
    const QList<CloudFileItem> visible = filteredItems();
    // all_of is true for an empty list, so the first test keeps a search without matches from
    // reading as all selected.
    return !visible.isEmpty() && std::all_of(visible.begin(), visible.end(), [](const CloudFileItem& i) { return i.isSelected; });
}

QVariantMap CloudOptimizerManager::kindFractions() const
{
    // The shares are of the filtered items, whatever the search hides. With 30 bytes of documents,
    // 50 of media and 20 of others they are 0.3, 0.5 and 0.2; with no items each is 0, as the
    // total then counts as 1.
    return {{QStringLiteral("document"), kindFraction(m_items, QStringLiteral("document"))},
        {QStringLiteral("media"), kindFraction(m_items, QStringLiteral("media"))},
        {QStringLiteral("other"), kindFraction(m_items, QStringLiteral("other"))}};
}

void CloudOptimizerManager::setSearchQuery(const QString& q)
{
    if (q == m_search)
        return;
    m_search = q;
    // The rows come first, so whoever handles the signals already reads the new ones.
    m_rows.rebuild();
    emit searchChanged();
    emit selectionChanged(); // allVisibleSelected follows the rows
}

QVariantMap CloudOptimizerManager::settingsValue() const
{
    const CloudOptimizerSettings s = CloudOptimizerSettings::read(*m_s.defaults);
    // "mode" is the stored text as it is and "modeSelection" the option to show for it: a stored
    // "fast" gives "fast" and "safe".
    return {{QStringLiteral("minimumSizeMB"), s.minimumSizeMB}, {QStringLiteral("minimumAgeDays"), s.minimumAgeDays},
        {QStringLiteral("ignoreSensitiveFolders"), s.ignoreSensitiveFolders}, {QStringLiteral("mode"), s.mode},
        {QStringLiteral("modeSelection"), modeSelection(s.mode)}, {QStringLiteral("onlyUploaded"), s.onlyUploaded},
        {QStringLiteral("finalReport"), s.finalReport}};
}

// Replaces the shown list as a whole. The rows are rebuilt before the signals, and
// selectionChanged is sent as well because the selected size and count depend on which items
// exist. m_cached is left alone.
void CloudOptimizerManager::setItems(QList<CloudFileItem> items)
{
    m_items = std::move(items);
    m_rows.rebuild();
    emit itemsChanged();
    emit selectionChanged();
}

QList<CloudFileItem> CloudOptimizerManager::filtered(const QList<CloudFileItem>& candidates) const
{
    // Settings and time are read once for the whole list, so that every item is judged by the same
    // limits even if the pass takes a while.
    const CloudOptimizerSettings s = CloudOptimizerSettings::read(*m_s.defaults);
    const QDateTime at = now();
    QList<CloudFileItem> out;
    for (const CloudFileItem& i : candidates)
        if (passesFilters(i, s, at))
            out << i;
    sortBySize(out);
    return out;
}

void CloudOptimizerManager::checkFullDiskAccess()
{
    const QString unreadable = m_s.drive ? m_s.drive->unreadableRoot() : QString();
    // The second test catches a change of folder while access stays missing: if the first folder
    // becomes readable but another is not, access is false before and after, yet the folder to
    // name differs. Without a drive, access counts as given.
    if (unreadable.isEmpty() != m_hasFullDiskAccess || unreadable != m_unreadableFolder) {
        m_hasFullDiskAccess = unreadable.isEmpty();
        m_unreadableFolder = unreadable;
        emit stateChanged();
    }
}

// Without access nothing is touched, so an earlier list stays. Otherwise the shown items, report
// and problem text are cleared at once, while m_cached and m_clients keep the last answer until
// publish replaces them. The freed total is kept across scans.
void CloudOptimizerManager::startScan()
{
    checkFullDiskAccess();
    if (!m_hasFullDiskAccess)
        return;
    // Set directly and not through setIsScanning, so that the state changes below are announced
    // together by one stateChanged.
    m_isScanning = true;
    m_lastReport.reset();
    m_evictProblem.clear();
    m_currentScanPath.clear();
    setItems({});
    emit stateChanged();

    // Outdates whatever an earlier scan has still to deliver: if scan 1 answers after scan 2 has
    // started, its token 1 differs from m_token 2 and the answer is dropped.
    const quint64 token = ++m_token;
    // From here removals are collected, since the client's answer may still list files that go in
    // the meantime; publish takes them out again.
    m_removedDuringScan.scanStarted();
    QPointer<CloudOptimizerManager> guard(this);
    CloudDrive* drive = m_s.drive;
    // The same stop source serves scans and freeing runs and is not renewed, so after a stop
    // request tokens taken later are stopped from the start.
    const std::stop_token stop = m_stop.get_token();
    // Runs on the worker and so uses only what it captured. Without a drive it delivers no
    // candidates and a default client search, and the scan still ends normally.
    m_pool.start([guard, drive, token, stop] {
        QList<CloudFileItem> candidates = drive ? candidatesFrom(drive->localCopies(stop)) : QList<CloudFileItem>();
        CloudClientSearch clients = drive ? drive->clientSearch() : CloudClientSearch{};
        MainThread::post([guard, token, candidates = std::move(candidates), clients = std::move(clients)]() mutable {
            // The manager may be destroyed between the post and this call; the guard is then null.
            if (guard)
                guard->gathered(token, std::move(candidates), std::move(clients));
        });
    });
}

void CloudOptimizerManager::gathered(quint64 token, QList<CloudFileItem> candidates, CloudClientSearch clients)
{
    if (token != m_token)
        return; // a newer scan replaced this one
    if (!candidates.isEmpty()) {
        // Candidates are sorted largest first, so this is the path of the smallest one.
        m_currentScanPath = candidates.last().path;
        emit stateChanged();
    }
    QPointer<CloudOptimizerManager> guard(this);
    // The token travels on, because another scan can start during the wait; publish compares it
    // again.
    QTimer::singleShot(m_s.publishDelayMs, this, [guard, token, candidates = std::move(candidates), clients = std::move(clients)]() mutable {
        if (guard)
            guard->publish(token, std::move(candidates), std::move(clients));
    });
}

// Last stage of a scan and the place where its answer enters the lists. The scan flag falls after
// setItems, so handlers of itemsChanged still see a running scan.
void CloudOptimizerManager::publish(quint64 token, QList<CloudFileItem> candidates, CloudClientSearch clients)
{
    if (token != m_token)
        return; // a newer scan replaced this one during the wait
    m_clients = std::move(clients);
    m_cached = std::move(candidates);
    setItems(filtered(m_cached));
    // Must be false before forgetRemoved runs below: during a scan that method skips its check on
    // disk, and files that may have gone would stay listed.
    m_isScanning = false;
    m_hasScanned = true;
    // What went while the client was asked may be in its answer.
    forgetRemoved(m_removedDuringScan.scanEnded());
    emit stateChanged();
    emit scanPublished();
}

// Sorts listed files by what the removal did to them. Those surely gone leave both lists now;
// those only marked changed are looked up on disk by the worker and leave if they no longer exist.
void CloudOptimizerManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    // Noted before the test for empty lists, because startScan empties the shown list and a
    // removal during a scan would otherwise be lost.
    m_removedDuringScan.note(removal);
    if (m_cached.isEmpty() && m_items.isEmpty())
        return;
    const RemovalMatcher matcher(removal);
    QStringList changed;
    // Drops the gone files, collects the changed ones and tells whether the list shrank. The same
    // file is usually in both lists, hence the test against collecting a path twice.
    auto prune = [&](QList<CloudFileItem>& list) {
        const qsizetype before = list.size();
        list.removeIf([&](const CloudFileItem& i) {
            const RemovalEffect e = matcher.effectOn(i.path);
            if (e == RemovalEffect::changed && !changed.contains(i.path))
                changed << i.path;
            return e == RemovalEffect::gone;
        });
        return list.size() != before;
    };
    prune(m_cached);
    // Pruned as a copy, so that setItems and its model reset happen only if a shown item really
    // left.
    QList<CloudFileItem> items = m_items;
    if (prune(items))
        setItems(std::move(items));
    // During a scan the check is left to publish, which calls this method again with the removals
    // collected meanwhile.
    if (changed.isEmpty() || m_isScanning)
        return;
    const quint64 token = m_token;
    QPointer<CloudOptimizerManager> guard(this);
    // File lookups can be slow, so they run on the worker, with a copy of the paths.
    m_pool.start([guard, token, changed] {
        QSet<QString> gone;
        for (const QString& path : changed)
            if (!QFileInfo::exists(path))
                gone.insert(path);
        MainThread::post([guard, token, gone] {
            // A scan started since reads the client as it is now; its answer stands.
            if (!guard || gone.isEmpty() || token != guard->m_token || guard->m_isScanning)
                return;
            guard->m_cached.removeIf([&](const CloudFileItem& i) { return gone.contains(i.path); });
            // Starts from the list as it is now, so selections changed during the check survive.
            QList<CloudFileItem> kept = guard->m_items;
            kept.removeIf([&](const CloudFileItem& i) { return gone.contains(i.path); });
            guard->setItems(std::move(kept));
        });
    });
}

// Selection changes are written to m_items only, so filtering m_cached anew gives back items with
// their selection from the scan. If the last scan found nothing, there is nothing to filter and
// the client is asked again.
void CloudOptimizerManager::reapplyFilters()
{
    if (m_cached.isEmpty()) {
        startScan();
        return;
    }
    setItems(filtered(m_cached));
    m_hasScanned = true;
    m_isScanning = false;
    emit stateChanged();
}

void CloudOptimizerManager::toggleSelection(const QString& idText)
{
    // An id that no item has, as from a text that is no UUID, changes nothing and sends no signal.
    const QUuid id(idText);
    for (CloudFileItem& i : m_items) {
        if (i.id == id) {
            i.isSelected = !i.isSelected;
            m_rows.selectionChanged(id);
            emit selectionChanged();
            return;
        }
    }
}

// Reaches the items hidden by the search too, unlike toggleSelectAllVisible.
void CloudOptimizerManager::setAllSelected(bool selected)
{
    for (CloudFileItem& i : m_items)
        i.isSelected = selected;
    m_rows.allSelectionChanged();
    emit selectionChanged();
}

void CloudOptimizerManager::toggleSelectAllVisible()
{
    const QList<CloudFileItem> visible = filteredItems();
    // With 5 items of which 3 match and 2 of those are selected, the value is true and all 3
    // become selected; the next call finds all selected and clears these 3. The other 2 keep their
    // state both times. With no match the value is true but applies to nothing.
    const bool value = visible.isEmpty() || !allVisibleSelected();
    QSet<QUuid> ids;
    for (const CloudFileItem& i : visible)
        ids.insert(i.id);
    for (CloudFileItem& i : m_items)
        if (ids.contains(i.id))
            i.isSelected = value;
    m_rows.allSelectionChanged();
    emit selectionChanged();
}

void CloudOptimizerManager::interruptWork()
{
    // Not cleared again: from here on optimizeSelected turns down new runs and calls their
    // callback at once.
    m_interrupted = true;
    m_stop.request_stop(); // the scan and the freeing under way end
}

// Works on a copy of the selection, so later clicks don't alter the run. If the manager is
// destroyed before the results arrive, finished is not called.
void CloudOptimizerManager::optimizeSelected(std::function<void()> finished)
{
    QList<CloudFileItem> selected;
    for (const CloudFileItem& i : m_items)
        if (i.isSelected)
            selected << i;
    // Nothing selected, a run under way or an interrupted manager: the caller still gets its
    // callback so that it does not wait, but no optimizeFinished is sent.
    if (selected.isEmpty() || m_isOptimizing || m_interrupted) {
        if (finished)
            finished();
        return;
    }
    m_isOptimizing = true;
    emit stateChanged();

    QPointer<CloudOptimizerManager> guard(this);
    CloudDrive* drive = m_s.drive;
    const std::stop_token stop = m_stop.get_token();
    m_pool.start([guard, drive, selected, stop, finished = std::move(finished)] {
        // One request for all: a client that frees them in one sync waits once.
        QStringList paths;
        for (const CloudFileItem& i : selected)
            paths << i.path;
        // Results are matched to files by position, so they must come in the order of the paths.
        // Without a drive the list is empty and is filled up below: 5 selected files give 5
        // refusals.
        QList<CloudEvictResult> results = drive ? drive->evictAll(paths, stop) : QList<CloudEvictResult>();
        // A run stopped part-way (the program ending) reports the files it reached; the others
        // keep their local copies and are no failure.
        if (!stop.stop_requested())
            while (results.size() < selected.size())
                results << CloudEvictResult{false, QStringLiteral("no cloud client"), CloudEvictResult::Reason::refused, {}};
        MainThread::post([guard, selected, results, finished] {
            if (!guard)
                return;
            CloudOptimizerManager& m = *guard;
            qint64 freed = 0;
            int evicted = 0;
            QSet<QString> gone;
            QStringList problems;
            QList<CleanupItemResult> itemResults;
            // Bounded by both lists, because a stopped run can return fewer results: with 5 files
            // and 3 results, the last 2 count neither as freed nor as failed.
            for (int k = 0; k < selected.size() && k < results.size(); ++k) {
                const CloudFileItem& i = selected[k];
                if (results[k].ok) {
                    // Adds the size known from the scan; the space is not measured again.
                    freed += i.sizeBytes;
                    ++evicted;
                    gone.insert(i.path);
                    itemResults << CleanupItemResult(i.path, CleanupItemStatus::removed, std::nullopt);
                } else {
                    m.log(QStringLiteral("Failed to evict item: %1, error: %2").arg(i.name, results[k].error));
                    const QString why = evictReasonText(results[k]);
                    // One line per reason: ten files kept because the same client is not running
                    // give a single line.
                    if (!problems.contains(why))
                        problems << why;
                    itemResults << CleanupItemResult(i.path, CleanupItemStatus::failed, why);
                }
            }
            // Becomes empty when no file failed, which also clears the text of the run before.
            m.m_evictProblem = problems.join(QLatin1Char('\n'));
            // Adds up over all runs and independently of the report setting; completedTitle and
            // completedMessage depend on it.
            m.m_totalFreed += freed;
            // Read at the end of the run, so a report switched on or off while files were being
            // freed is respected.
            const CloudOptimizerSettings settings = CloudOptimizerSettings::read(*m.m_s.defaults);
            const QDateTime at = m.now();
            if (settings.finalReport) {
                // Made even when no copy was freed, so the user learns why.
                m.m_lastReport = CloudOptimizationReport{evicted, freed, at};
                if (m.m_s.center) {
                    // The report says why copies stayed, under the usual line.
                    QStringList detail{localized("cloud_optimizer_report_detail")};
                    detail << problems;
                    CleanupReport report(localized("cloud_optimizer_title"), evicted, freed, detail.join(QLatin1Char('\n')), at,
                        {.tool = ZirezuvSidebarItem::cloudOptimizer,
                            .itemResults = itemResults,
                            .playSound = true,
                            .showSheet = true,
                            .postSystemNotification = true});
                    cleanup::postDidFinish(*m.m_s.center, report);
                }
            } else {
                m.m_lastReport.reset();
            }
            // Only the freed copies leave the lists; a failed item stays, selected, for another try.
            QList<CloudFileItem> kept;
            // Goes through the current items and not the copy taken at the start, which keeps
            // selections made during the run.
            for (const CloudFileItem& i : m.m_items)
                if (!gone.contains(i.path))
                    kept << i;
            // Freed files must leave the candidates too, or the next change of a filter would list
            // them again.
            m.m_cached.removeIf([&](const CloudFileItem& i) { return gone.contains(i.path); });
            // Cleared only after the report was posted, since hasReportToCome answers with this
            // flag, and before the signals, so their handlers can start another run.
            m.m_isOptimizing = false;
            m.setItems(std::move(kept));
            emit m.stateChanged();
            if (!gone.isEmpty()) {
                RemovedPaths removal;
                for (const CloudFileItem& i : selected)
                    if (gone.contains(i.path))
                        removal.add(i.path);
                // The lists are already pruned; this call notes the paths for a scan under way,
                // whose answer may still contain them.
                m.forgetRemoved(removal);
                // Sent after the lists are up to date and before optimizeFinished and the
                // callback.
                emit m.pathsRemoved(removal);
            }
            emit m.optimizeFinished();
            if (finished)
                finished();
        });
    });
}

void CloudOptimizerManager::startQueuedScan(QObject* queue)
{
    Log::diagnostic(kViewTag,
        QStringLiteral("startQueuedScan executing. isScanning=%1, hasScanned=%2").arg(boolText(m_isScanning), boolText(m_hasScanned)));
    // An object of another type casts to null, which is handled like having no queue.
    enqueueToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::cloudOptimizer, localized("cloud_optimizer_title"),
        QStringLiteral("cloud"), this, this, ScanDepth::safe);
}

// There is one kind of scan here, so the depth is ignored. The end is watched through
// stateChanged, which publish sends after clearing the scan flag.
void CloudOptimizerManager::beginScan(ScanDepth, std::function<void()> done)
{
    startScan();
    callWhenScanEnds(this, &CloudOptimizerManager::stateChanged, std::move(done));
}

void CloudOptimizerManager::cancelScan()
{
    if (!m_isScanning)
        return;
    setIsScanning(false);
    // Makes needsAutomaticScan true again, so the tool can ask for a new scan when it next appears
    // unqueued.
    setHasScanned(false);
}

// The key decides the stored type, and an unknown key returns without writing or signalling.
void CloudOptimizerManager::setSetting(const QString& key, const QVariant& value)
{
    // A value that is no number is stored as 0, which reads back as 1 MB for the size and as no
    // age limit for the age.
    if (key == sz::prefs::name(sz::prefs::cloudOptimizerMinimumSizeMB) || key == sz::prefs::name(sz::prefs::cloudOptimizerMinimumAgeDays))
        m_s.defaults->setInt(key, value.toLongLong());
    else if (key == sz::prefs::name(sz::prefs::cloudOptimizerMode))
        m_s.defaults->setString(key, value.toString());
    else if (key == sz::prefs::name(sz::prefs::cloudOptimizerIgnoreSensitiveFolders)
        || key == sz::prefs::name(sz::prefs::cloudOptimizerOnlyUploaded) || key == sz::prefs::name(sz::prefs::cloudOptimizerFinalReport))
        m_s.defaults->setBool(key, value.toBool());
    else
        return;
    emit settingsChanged();
    // The final report is read at the end of the next run; it filters nothing.
    if (key != sz::prefs::name(sz::prefs::cloudOptimizerFinalReport))
        reapplyFilters();
}

// The order of the tests is the priority. A queued scan that has not begun shows "waiting" even
// without access, and missing access hides a running scan once one was attempted. An empty list
// counts as "completed" whether or not a scan ran.
QString CloudOptimizerManager::contentState(bool queued, bool scanAttempted) const
{
    if (queued && !m_isScanning)
        return QStringLiteral("waiting");
    if (scanAttempted && !m_hasFullDiskAccess)
        return QStringLiteral("noAccess");
    if (m_isScanning)
        return QStringLiteral("scanning");
    return m_items.isEmpty() ? QStringLiteral("completed") : QStringLiteral("results");
}

QString CloudOptimizerManager::sizeOptionLabel(int megabytes) { return formatInByteUnit(megabytes, ByteUnit::megabytes, 0); }

QString CloudOptimizerManager::ageOptionLabel(int days)
{
    switch (days) {
    case 7: return localized("cloud_optimizer_age_7");
    case 30: return localized("cloud_optimizer_age_30");
    case 90: return localized("cloud_optimizer_age_90");
    case 180: return localized("cloud_optimizer_age_180");
    // A number outside the four listed, 0 included, gets the words for any age.
    default: return localized("cloud_optimizer_age_any");
    }
}

QString CloudOptimizerManager::modeSelection(const QString& mode)
{
    // Compares exactly, as isSafeMode does, so that the shown option and the filter agree:
    // "Aggressive" with a capital is "safe" in both.
    return mode == QLatin1String("aggressive") ? QStringLiteral("aggressive") : QStringLiteral("safe");
}

QString CloudOptimizerManager::modeOptionLabel(const QString& mode)
{
    return modeSelection(mode) == QLatin1String("aggressive") ? localized("cloud_optimizer_mode_aggressive")
                                                              : localized("cloud_optimizer_mode_safe");
}

QString CloudOptimizerManager::selectedCountText() const
{
    const int n = selectedCount();
    return sz::format(localized("cloud_optimizer_selected_count_format"), n,
        localized(countKey(n, QStringLiteral("network_scanner_file_singular"), QStringLiteral("network_scanner_file_plural"))));
}

QString CloudOptimizerManager::freeLocalSpaceText() const
{
    return sz::format(localized("cloud_optimizer_free_local_space_format"), formatByteCount(selectedSize()));
}

QString CloudOptimizerManager::reportText() const
{
    if (!m_lastReport)
        return {};
    return countText(
        "cloud_optimizer_report_format", m_lastReport->itemCount, m_lastReport->itemCount, formatByteCount(m_lastReport->freedBytes));
}

QString CloudOptimizerManager::reportDateText() const { return m_lastReport ? dateText(m_lastReport->date) : QString(); }

void CloudOptimizerManager::viewDiagnostic(const QString& message) { Log::diagnostic(kViewTag, message); }

QString CloudOptimizerManager::clientState() const
{
    switch (m_clients.outcome) {
    case CloudClientSearch::Outcome::found: return QStringLiteral("found");
    case CloudClientSearch::Outcome::noVirtualFiles: return QStringLiteral("noVirtualFiles");
    case CloudClientSearch::Outcome::notFound: return QStringLiteral("notFound");
    }
    // Reached only by a value outside the enum; the switch has no default, so that a compiler can
    // warn about an outcome added later.
    return QStringLiteral("found");
}

QString CloudOptimizerManager::completedTitle() const
{
    // Freed space wins over what the client search found. completedMessage tests in the same
    // order, and the two must stay in step or title and text would contradict each other.
    if (m_totalFreed > 0)
        return localized("cloud_optimizer_complete");
    switch (m_clients.outcome) {
    case CloudClientSearch::Outcome::notFound: return localized("cloud_optimizer_no_client_title");
    case CloudClientSearch::Outcome::noVirtualFiles: return localized("cloud_optimizer_no_virtual_files_title");
    case CloudClientSearch::Outcome::found: break;
    }
    return localized("cloud_optimizer_all_optimized");
}

QString CloudOptimizerManager::completedMessage() const
{
    if (m_totalFreed > 0)
        return sz::format(localized("network_scanner_freed_format"), formatByteCount(m_totalFreed));
    switch (m_clients.outcome) {
    case CloudClientSearch::Outcome::notFound:
        return localized("cloud_optimizer_no_client_message") + QStringLiteral("\n\n") + localized("cloud_optimizer_plain_folders_note");
    case CloudClientSearch::Outcome::noVirtualFiles:
        // Names the client that was found, while the branch above has none to name.
        return sz::format(localized("cloud_optimizer_no_virtual_files_format"), m_clients.client) + QStringLiteral("\n\n")
            + localized("cloud_optimizer_plain_folders_note");
    case CloudClientSearch::Outcome::found: break;
    }
    return localized("cloud_optimizer_no_files");
}

QString CloudOptimizerManager::lookedForText() const
{
    // Empty whenever the completed view speaks of freed space or of a client that was found, as
    // the places searched explain only a missing client.
    if (m_totalFreed > 0 || m_clients.outcome == CloudClientSearch::Outcome::found || m_clients.lookedFor.isEmpty())
        return {};
    // The home folder as "~", as a user writes it.
    const QString home = QDir::homePath();
    // The slash in the test keeps similar names apart: with the home folder /home/u, /home/u/Drive
    // becomes ~/Drive, while /home/u2/Drive stays whole.
    QStringList paths;
    for (const QString& p : m_clients.lookedFor)
        paths << (p.startsWith(home + QLatin1Char('/')) ? QStringLiteral("~") + p.mid(home.size()) : p);
    return sz::format(localized("cloud_optimizer_looked_for_format"), paths.join(QStringLiteral(", ")));
}

QString CloudOptimizerManager::evictReasonText(const CloudEvictResult& r)
{
    using Reason = CloudEvictResult::Reason;
    // The sentences below need a client name, so a result without one gets the general words. The
    // refusals that optimizeSelected fills in itself end here.
    if (r.client.isEmpty() || r.reason == Reason::none || r.reason == Reason::refused)
        return localized("cloud_optimizer_free_refused");
    switch (r.reason) {
    case Reason::clientNotRunning: return sz::format(localized("cloud_optimizer_start_client_format"), r.client);
    case Reason::notSyncing: return sz::format(localized("cloud_optimizer_client_not_syncing_format"), r.client);
    case Reason::pending: return sz::format(localized("cloud_optimizer_free_pending_format"), r.client);
    default: return localized("cloud_optimizer_free_refused");
    }
}

ToolStatus CloudOptimizerManager::status(ZirezuvSidebarItem) const
{
    // The badge has three cases: a size when something is selected, "unavailable" when a scan
    // found no usable client and nothing is selected, and otherwise what sizeBadgeText makes of
    // the scan flag and a size of zero.
    ToolStatus s;
    const qint64 selected = selectedSize();
    // Where no cloud client keeps files online-only there is nothing the tool can free, which is
    // not "All Clean": the row says what the screen says.
    if (m_hasScanned && clientState() != QLatin1String("found") && selected <= 0) {
        s.badgeText = localized("unavailable");
        s.badgeTone = StatusTone::muted;
    } else {
        // Every unit, bytes included: a few bytes read as what they are, not as 1 KB.
        s.badgeText = sizeBadgeText(m_hasScanned, formatByteCount(selected, true));
    }
    // Both flags follow the scan alone; a freeing run sets neither.
    s.isLoading = m_isScanning;
    s.isWorking = m_isScanning;
    if (m_isScanning)
        s.activity = ToolStatus::Activity{localized("cloud_optimizer_scanning")};
    return s;
}

} // namespace sz::cloud
