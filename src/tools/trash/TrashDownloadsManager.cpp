/*
 * Lists what lies in the Trash and the Downloads folder, lets the user filter and tick entries,
 * and removes the ticked ones. The walks and removals run on worker threads; their results come
 * back through future watchers, and members change on the main thread alone. Two full lists hold
 * the entries a listing found, while the categories hold the filtered part that is shown, so a
 * tick has to be written to both. Side records keyed by entry id hold the place on disk and
 * whether an entry is old enough to clean. A run number tells a current scan from a replaced one,
 * and a generation number tells a clean-up whether those records changed while it worked.
 */
#include "tools/trash/TrashDownloadsManager.h"
#include "platform/SettingsKeys.h"

#include "core/BaseFolderNotices.h"
#include "core/CleanupReport.h"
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
#include "achievements/AchievementsManager.h"

#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <limits>

namespace sz::trash {

namespace {
const QString kTag = QStringLiteral("TrashDownloads");
const QString kViewTag = QStringLiteral("TrashDownloadsView");
QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// Lets go of containers on a worker: freeing the lists and records of a Trash of 100,000 entries
// on the main thread held the window for a tenth of a second each.
template <typename... T>
void releaseOffMainThread(T&&... values)
{
    // Assigning empty values lets go of the contents while the task runs on the pool's thread,
    // rather than whenever the callable itself is destroyed.
    QThreadPool::globalInstance()->start([... held = std::forward<T>(values)]() mutable { ((held = std::decay_t<T>()), ...); });
}
} // namespace

// Fills in the shared objects of the running application; the pointers are borrowed, so the
// manager does not delete them. The clock is left unset, and now() then falls back to the current
// time.
TrashDownloadsServices machineTrashDownloadsServices(std::function<void()> refreshMonitors)
{
    TrashDownloadsServices s;
    s.refreshMonitors = std::move(refreshMonitors);
    s.defaults = &Defaults::standard();
    s.center = &NotificationCenter::defaultCenter();
    s.locations = &locations();
    s.authenticator = &Authenticator::shared();
    s.workspace = &Workspace::shared();
    // A function rather than a stored table: each scan and refresh calls it on its worker, so the
    // mounts are read fresh and off the main thread.
    s.mounts = [] { return Volumes::mountTable(); };
    s.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    return s;
}

// One request for a scan, from its pause to its end. Shared ownership lets scan() and endScan()
// take it out of m_scan and still use it while signals and callbacks run.
struct TrashDownloadsManager::ScanTask {
    // Late calls carry the number they were started with; a mismatch with the current task marks
    // them as belonging to a replaced scan.
    quint64 run = 0;
    // Set by cancelScanTask, which leaves m_isScanning true until endScan. A cancel through
    // setIsScanning clears that flag instead, so both are checked before a scan goes on.
    bool taskCancelled = false;
    std::stop_source stop;
    // Called once the scan has completed, was cancelled or was replaced; it may be empty.
    std::function<void()> finished;
};

TrashDownloadsManager::TrashDownloadsManager(TrashDownloadsServices services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_rows(this)
{
    m_settings = new TrashDownloadsSettings(*m_s.defaults, m_s.refreshMonitors, this);
    m_selectedFolders = resolveFolderBookmarks(*m_s.defaults, prefs::name(selectedFoldersBookmarkKey));
    // The pause before a scan fires once. Restarting the timer for a replacing scan drops the
    // earlier timeout, so only the newest scan is continued.
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        if (m_scan)
            continueScan(m_scan->run);
    });
}

// Asks each worker to stop and then waits for it, since the workers hold a borrowed pointer to the
// locations and must not outlive this object. Results that arrive this late are not taken over and
// their callbacks do not run.
TrashDownloadsManager::~TrashDownloadsManager()
{
    if (m_scan)
        m_scan->stop.request_stop();
    if (m_scanWatcher)
        m_scanWatcher->waitForFinished();
    m_cleanStop.request_stop();
    if (m_cleanWatcher)
        m_cleanWatcher->waitForFinished();
    m_refreshStop.request_stop();
    if (m_refreshWatcher)
        m_refreshWatcher->waitForFinished();
}

QDateTime TrashDownloadsManager::now() const { return m_s.now ? m_s.now() : QDateTime::currentDateTime(); }

// ---- State ----

void TrashDownloadsManager::setIsScanning(bool v)
{
    if (v == m_isScanning)
        return;
    m_isScanning = v;
    emit stateChanged();
    // A scan that waits in its pause notices at once.
    if (!v && m_scan && m_pause.isActive()) {
        // The timer is stopped first so that it cannot fire for a scan that has ended. The flag is
        // already false here, so continueScan goes straight to endScan and starts no worker.
        m_pause.stop();
        continueScan(m_scan->run);
    } else if (!v && m_scan) {
        // The worker ends at its own pace; publishScan then sees the cleared flag and drops the
        // result.
        m_scan->stop.request_stop();
    }
}

void TrashDownloadsManager::setHasScanned(bool v)
{
    if (v == m_hasScanned)
        return;
    m_hasScanned = v;
    emit stateChanged();
}

// Filters change which entries are shown, not which are ticked: a ticked entry that is filtered
// out keeps its tick in the full list and has it again when it comes back into view. An unchanged
// value returns early and spares filtering the full lists again.
void TrashDownloadsManager::setSelectedAge(int days)
{
    if (days == m_filters.ageDays)
        return;
    m_filters.ageDays = days;
    emit filtersChanged();
    applyFilters();
}

void TrashDownloadsManager::setSelectedType(const QString& type)
{
    if (type == m_filters.type)
        return;
    m_filters.type = type;
    emit filtersChanged();
    applyFilters();
}

void TrashDownloadsManager::setSearchQuery(const QString& query)
{
    if (query == m_filters.search)
        return;
    m_filters.search = query;
    emit filtersChanged();
    applyFilters();
}

// Sums the shown entries only, the same ones a clean-up would take; a ticked entry hidden by a
// filter counts in neither.
qint64 TrashDownloadsManager::selectedBytes() const
{
    qint64 sum = 0;
    for (const auto& c : m_categories)
        for (const auto& i : c.items)
            if (i.isSelected)
                sum += i.sizeBytes;
    return sum;
}

int TrashDownloadsManager::selectedItemCount() const
{
    // What the selected items hold, each its own count (a folder its entries).
    qint64 sum = 0;
    for (const auto& c : m_categories)
        for (const auto& i : c.items)
            sum += i.isSelected ? i.itemsCount : 0;
    // Summed in 64 bits and then limited to the int range: a sum of 3,000,000,000 gives
    // 2,147,483,647 instead of wrapping to a negative number.
    return int(std::clamp<qint64>(sum, 0, std::numeric_limits<int>::max()));
}

// Reads the full lists, so filters and ticks do not alter it, unlike selectedBytes.
qint64 TrashDownloadsManager::totalBytes() const
{
    qint64 sum = 0;
    for (const auto* list : {&m_allTrash, &m_allDownloads})
        for (const auto& i : *list)
            sum += i.sizeBytes;
    return sum;
}

QVariantMap TrashDownloadsManager::categoryBytes() const
{
    QVariantMap out;
    // Adds to what is already stored under the type, with 0 for a type not met yet, so several
    // categories of one type would be summed and not overwritten.
    for (const auto& c : m_categories)
        out[rawValue(c.type)] = out.value(rawValue(c.type)).toLongLong() + c.totalSize();
    return out;
}

QString TrashDownloadsManager::selectionSummary() const
{
    const qint64 count = selectedItemCount();
    const QString size = formatByteCount(selectedBytes(), false);
    // One item reads in the singular; the table's own line is the plural one.
    return takesSingular(count) ? itemsCountSizeText(count, size) : format(localized("trash_downloads_selected_summary_format"), count, size);
}

QStringList TrashDownloadsManager::locationNotices() const
{
    return m_s.locations ? baseFolders::ignoredNotices(*m_s.locations, {QStringLiteral("XDG_DATA_HOME")}) : QStringList();
}

// Hands the cards and their marks to the row model, then tells listeners. It has to follow each
// change to the categories, the expanded set or the marks, or the rows go on showing the old
// state. A note lasts until the next call, which replaces it, by default with none.
void TrashDownloadsManager::publish(const QString& selectionNote)
{
    m_selectionNote = selectionNote;
    m_rows.setCategories(
        m_categories, m_expanded, RowMarks{m_failureReasons, m_young, m_undated, m_trashMinimumDays, m_trashFailures, m_downloadsFailures});
    emit categoriesChanged();
}

// ---- Scan ----

void TrashDownloadsManager::scan(std::function<void()> finished)
{
    // A scan still under way is replaced: it ends now, without results.
    std::shared_ptr<ScanTask> replaced = std::move(m_scan);
    if (replaced)
        replaced->stop.request_stop();

    m_isScanning = true;
    // From here until the new result is in, forgetRemoved only notes removals and refreshListing
    // starts nothing, because there is no listing to correct.
    m_hasListed = false;
    // Refreshes still waiting are dropped: the new scan lists both folders anyway.
    m_refreshTrash = m_refreshDownloads = false;
    m_removedDuringScan.scanStarted();
    // A clean-up that is still running now finds another generation at its end and will not put
    // its old records over the ones emptied here.
    ++m_recordsGeneration;
    // Let go of on a worker once the rows no longer show them (whoever lets go last frees them).
    CleanStart old{std::exchange(m_allTrash, {}), std::exchange(m_allDownloads, {}), std::exchange(m_origins, {}),
        std::exchange(m_cleanable, {}), std::exchange(m_young, {}), std::exchange(m_undated, {}), 0};
    // Exchanged rather than moved from, so the member is certain to be empty when publish reads
    // it.
    QList<TrashDownloadCategory> oldCategories = std::exchange(m_categories, {});
    m_failureReasons.clear();
    m_expanded.clear();
    m_trashFailures.clear();
    m_downloadsFailures.clear();
    publish();
    emit stateChanged();
    releaseOffMainThread(std::move(old), std::move(oldCategories));

    m_scan = std::make_shared<ScanTask>();
    // Numbers only grow, so a result or refresh started under an earlier run can be told apart
    // from this one.
    m_scan->run = ++m_scanRun;
    m_scan->finished = std::move(finished);
    // The walk begins when this timer fires and calls continueScan; a negative pause counts as 0.
    m_pause.start(std::max(0, m_s.pauseMs));

    // Called last, when the new scan is fully in place, so a callback that asks for the state or
    // starts yet another scan meets a consistent object.
    if (replaced && replaced->finished)
        replaced->finished();
}

// Cancels the task but leaves m_isScanning to endScan. A scan in its pause ends within this call;
// one with a worker ends when the worker has returned.
void TrashDownloadsManager::cancelScanTask()
{
    if (!m_scan)
        return;
    m_scan->taskCancelled = true;
    m_scan->stop.request_stop();
    if (m_pause.isActive()) {
        m_pause.stop();
        continueScan(m_scan->run);
    }
}

// Gathers on the main thread what a listing needs from settings and services, so the worker gets
// its own copy. Mounts and Trash folders are left for the worker to fill in. The locations service
// must be set, as it is used without a check.
ScanInput TrashDownloadsManager::scanInput() const
{
    ScanInput input;
    input.trashMinimumDays = minimumAgeDays(*m_s.defaults, sz::prefs::name(sz::prefs::trashDownloadsMinimumTrashAgeDays));
    input.downloadsMinimumDays = minimumAgeDays(*m_s.defaults, sz::prefs::name(sz::prefs::trashDownloadsMinimumDownloadsAgeDays));
    input.now = now();
    input.dates = m_s.dates;
    input.downloads = m_s.locations->downloadsDir();
    return input;
}

void TrashDownloadsManager::continueScan(quint64 run)
{
    // Only one scan worker runs at a time. If run 2 ends its pause while the worker of run 1 is
    // still busy, nothing starts here; publishScan for run 1 then calls this again for run 2.
    if (!m_scan || m_scan->run != run || m_scanWatcher)
        return;
    if (m_scan->taskCancelled || !m_isScanning) {
        endScan(run, false);
        return;
    }
    ScanInput input = scanInput();
    const Locations* locations = m_s.locations;
    const auto mounts = m_s.mounts;
    const std::stop_token stop = m_scan->stop.get_token();
    // A copy of the filters as they are now, so the worker can filter its result without reading
    // members that the user may change meanwhile.
    const Filters filters = m_filters;
    m_scanWatcher = new QFutureWatcher<Listing>(this);
    connect(m_scanWatcher, &QFutureWatcher<Listing>::finished, this, [this, run] {
        // Moves the result out of the future, which avoids copying large lists on the main thread.
        Listing out = m_scanWatcher->future().takeResult();
        m_scanWatcher->deleteLater();
        // Cleared before publishScan, because that may call continueScan for a newer scan, which
        // refuses while a watcher is set.
        m_scanWatcher = nullptr;
        publishScan(run, std::move(out));
    });
    m_scanWatcher->setFuture(QtConcurrent::run([input, locations, mounts, stop, filters]() mutable {
        // The mounts come first because trashFolders takes them as input.
        input.mounts = mounts ? mounts() : QList<MountEntry>{};
        input.trashes = trashFolders(*locations, input.mounts, uint(pathstat::userId()));
        const QDateTime at = input.now;
        const DateReader dates = input.dates;
        return prepareListing(scanFolders(input, stop), filters, at, dates);
    }));
}

// Runs on the worker and touches no member: it sorts the scan's output into the lists and id sets
// that the main thread then only has to take over.
TrashDownloadsManager::Listing TrashDownloadsManager::prepareListing(
    ScanOutput output, const Filters& filters, const QDateTime& now, const DateReader& dates)
{
    Listing l;
    l.trash.reserve(output.trash.size());
    l.downloads.reserve(output.downloads.size());
    l.origins.reserve(output.trash.size() + output.downloads.size());
    for (ScannedItem& s : output.trash) {
        l.origins.insert(s.item.id, s.origin);
        // The scan's own tick is the age verdict. A Trash entry that arrives ticked goes into
        // cleanable, an unticked one into young, so each is in exactly one of the two; undated is
        // independent and may go with either.
        if (s.item.isSelected)
            l.cleanable.insert(s.item.id); // the scan's own rule
        else
            l.young.insert(s.item.id);
        if (s.undated)
            l.undated.insert(s.item.id);
        l.trash.append(std::move(s.item));
    }
    for (ScannedItem& s : output.downloads) {
        l.origins.insert(s.item.id, s.origin);
        l.cleanable.insert(s.item.id); // listed only once past its minimum age
        l.downloads.append(std::move(s.item));
    }
    // The items were moved out above; emptying the lists leaves only the limits, failures and stop
    // flag in the output that travels on.
    output.trash.clear();
    output.downloads.clear();
    // Kept with the result so that publishScan can tell whether the shown lists still fit the
    // current filters.
    l.filters = filters;
    l.trashShown = filteredItems(l.trash, filters, now, dates, true);
    l.downloadsShown = filteredItems(l.downloads, filters, now, dates);
    l.output = std::move(output);
    return l;
}

void TrashDownloadsManager::publishScan(quint64 run, Listing listing)
{
    const ScanOutput& output = listing.output;
    // A result of an older run is dropped whole, even if its walk finished.
    if (!m_scan || m_scan->run != run) {
        // Replaced while it worked: a newer scan past its pause waits for the worker to be free.
        if (m_scan && !m_pause.isActive())
            continueScan(m_scan->run);
        return;
    }
    // A stopped walk may be incomplete, so none of it is shown; the lists stay empty, as scan()
    // left them.
    if (m_scan->taskCancelled || !m_isScanning || output.stopped) {
        endScan(run, false);
        return;
    }
    // Taken over as the worker made it: the main thread copies and filters nothing.
    ++m_recordsGeneration;
    m_allTrash = std::move(listing.trash);
    m_allDownloads = std::move(listing.downloads);
    m_origins = std::move(listing.origins);
    m_cleanable = std::move(listing.cleanable);
    m_young = std::move(listing.young);
    m_undated = std::move(listing.undated);
    m_trashMinimumDays = output.trashMinimumDays;
    m_trashFailures = output.trashFailures;
    m_downloadsFailures = output.downloadsFailures;
    // Must be set before forgetRemoved below, which otherwise would note the removals and leave
    // the entries in the list.
    m_hasListed = true;
    // The cards get new ids with each scan, so ids from earlier cards match nothing any more; a
    // refresh or a filter change keeps them.
    m_categories = {TrashDownloadCategory{QUuid::createUuid(), TrashDownloadCategoryType::trash, std::move(listing.trashShown)},
        TrashDownloadCategory{QUuid::createUuid(), TrashDownloadCategoryType::downloads, std::move(listing.downloadsShown)}};
    // The list shows what the filter bar shows, from the first frame of the new results; a filter
    // changed while the scan ran is applied now.
    if (listing.filters == m_filters)
        publish();
    else
        applyFilters();
    // What went while the walk ran may be in its result.
    forgetRemoved(m_removedDuringScan.scanEnded());
    // Comes last, so that listeners to the end of the scan find the lists filled in and corrected.
    endScan(run, true);
}

// The one way a scan that was not replaced ends, whether completed or cancelled. A run that is no
// longer current is ignored, so its callback cannot be called twice.
void TrashDownloadsManager::endScan(quint64 run, bool completed)
{
    if (!m_scan || m_scan->run != run)
        return;
    // Taken out of m_scan before any signal goes out: a listener may start a new scan at once, and
    // it must not be mistaken for a replacement of this one.
    const std::shared_ptr<ScanTask> task = std::move(m_scan);
    // Ends the noting of removals for cancelled scans too, where publishScan has not come that
    // far.
    m_removedDuringScan.scanEnded();
    m_isScanning = false;
    // A cancelled scan counts as not scanned, even if an earlier one had completed.
    m_hasScanned = completed;
    emit stateChanged();
    emit scanFinished();
    if (task->finished)
        task->finished();
}

void TrashDownloadsManager::cancelScan()
{
    m_trashFailures.clear();
    m_downloadsFailures.clear();
    m_hasScanned = false;
    if (m_isScanning)
        setIsScanning(false); // wakes a pausing scan, stops a working one
    // Sent even when no scan was running, since the failures and the scanned mark were cleared all
    // the same.
    emit stateChanged();
}

void TrashDownloadsManager::startQueuedScan(QObject* queue)
{
    Log::diagnostic(kViewTag,
        QStringLiteral("startQueuedScan executing. isScanning=%1, hasScanned=%2").arg(boolText(m_isScanning), boolText(m_hasScanned)));
    enqueueToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::trashDownloads, localized("trash_downloads_title"),
        QStringLiteral("trash"), this, this, ScanDepth::safe);
}

void TrashDownloadsManager::abortScan(QObject* queue)
{
    abortToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::trashDownloads, this, *m_s.center);
}

// Searches the shown entries only; an id that is filtered out or unknown does nothing.
void TrashDownloadsManager::revealItem(const QString& itemId)
{
    const QUuid id(itemId);
    for (const auto& c : m_categories)
        for (const auto& i : c.items)
            if (i.id == id) {
                if (m_s.workspace)
                    m_s.workspace->revealInFileManager(i.path);
                return;
            }
}

// The order of the tests decides: queued and scanning together give "scanning", queued alone gives
// "waiting". With neither, 2 categories give "results" and 0 give "allClean". Categories are
// counted, not entries, so two empty cards are still results.
QString TrashDownloadsManager::contentState(bool queued, bool isScanning, int categoryCount)
{
    if (queued && !isScanning)
        return QStringLiteral("waiting");
    if (isScanning)
        return QStringLiteral("scanning");
    return categoryCount > 0 ? QStringLiteral("results") : QStringLiteral("allClean");
}

void TrashDownloadsManager::viewDiagnostic(const QString& message) { Log::diagnostic(kViewTag, message); }

// ---- Filters and selection ----

void TrashDownloadsManager::applyFilters()
{
    // No cards exist before the first result or while a scan runs; the new result is then filtered
    // by the worker or by publishScan.
    if (m_categories.isEmpty())
        return;
    // Read once, so both cards measure ages from the same instant.
    const QDateTime at = now();
    for (TrashDownloadCategoryType type : allCategoryTypes())
        for (auto& c : m_categories)
            if (c.type == type) {
                // Rebuilt from the full list, ticks included, while the card keeps its id and so
                // its expanded state. A tick set only on the shown item would be lost here.
                c.items = type == TrashDownloadCategoryType::trash ? filteredItems(m_allTrash, m_filters, at, m_s.dates, true)
                                                                   : filteredItems(m_allDownloads, m_filters, at, m_s.dates);
                break;
            }
    publish();
}

// Carries a tick from the shown item to the full list, from which applyFilters rebuilds the cards.
void TrashDownloadsManager::mirrorSelection(TrashDownloadCategoryType type, const QUuid& id, bool selected)
{
    auto& list = type == TrashDownloadCategoryType::trash ? m_allTrash : m_allDownloads;
    // Walking the list by mutable reference parts it from the copy that a running clean-up holds.
    // finishClean notices this and keeps the list with its new tick instead of taking over the
    // worker's.
    for (auto& i : list)
        if (i.id == id) {
            i.isSelected = selected;
            return;
        }
}

// Flips any shown entry, including one below its minimum age: ticking it by itself is the way to
// choose it.
void TrashDownloadsManager::toggleSelection(const QString& itemId)
{
    const QUuid id(itemId);
    for (auto& c : m_categories)
        for (auto& i : c.items)
            if (i.id == id) {
                i.isSelected = !i.isSelected;
                mirrorSelection(c.type, id, i.isSelected);
                publish();
                return;
            }
}

void TrashDownloadsManager::setCategorySelected(const QString& categoryId, bool selected)
{
    const QUuid id(categoryId);
    for (auto& c : m_categories) {
        if (c.id != id)
            continue;
        // A card's tick selects what the scan lets go: an entry put in the Trash less than its
        // minimum age ago keeps its own tick (it goes only when the user ticks it by itself).
        // Clearing the card clears every entry.
        bool tickedAny = false;
        bool leftYoung = false;
        // Holds the shown entries that changed, so entries of the same folder hidden by a filter
        // keep their ticks in the full list.
        QSet<QUuid> ticked;
        for (auto& i : c.items) {
            if (selected && !m_cleanable.contains(i.id)) {
                // Only the Trash sets this, as the note speaks of entries that are too young. With
                // one old and one young entry the old one is ticked and no note appears; with only
                // young ones the note does.
                leftYoung = leftYoung || c.type == TrashDownloadCategoryType::trash;
                continue;
            }
            tickedAny = true;
            i.isSelected = selected;
            ticked.insert(i.id);
        }
        // Mirrored in one pass over the full list, not one search of it per entry.
        for (auto& i : c.type == TrashDownloadCategoryType::trash ? m_allTrash : m_allDownloads)
            if (ticked.contains(i.id))
                i.isSelected = selected;
        // A tick that took nothing says why, or it reads as a tick that did not work.
        publish(selected && !tickedAny && leftYoung ? localized("trash_downloads_card_only_young") : QString());
        return;
    }
}

// Sets the ticks of a whole folder anew, hidden entries included. A young entry the user ticked by
// hand loses its tick, and false clears the folder.
void TrashDownloadsManager::selectCleanable(TrashDownloadCategoryType type, bool selected)
{
    for (auto& i : type == TrashDownloadCategoryType::trash ? m_allTrash : m_allDownloads)
        i.isSelected = selected && m_cleanable.contains(i.id);
    applyFilters();
}

// Narrows the present selection and never adds to it. With a cleanable entry ticked, a young one
// ticked and a cleanable one unticked, only the first stays ticked; with keep false none does.
void TrashDownloadsManager::keepCleanableSelection(TrashDownloadCategoryType type, bool keep)
{
    for (auto& i : type == TrashDownloadCategoryType::trash ? m_allTrash : m_allDownloads)
        i.isSelected = keep && i.isSelected && m_cleanable.contains(i.id);
    applyFilters();
}

// Counts by age rule alone, over the full list, whatever is ticked or shown.
qint64 TrashDownloadsManager::cleanableBytes(TrashDownloadCategoryType type) const
{
    qint64 sum = 0;
    for (const auto& i : type == TrashDownloadCategoryType::trash ? m_allTrash : m_allDownloads)
        if (m_cleanable.contains(i.id))
            sum += i.sizeBytes;
    return sum;
}

// Clears the shown items and the full lists alike, so no filtering is needed and entries hidden by
// a filter lose their ticks too.
void TrashDownloadsManager::deselectAll()
{
    for (auto& c : m_categories)
        for (auto& i : c.items)
            i.isSelected = false;
    for (auto* list : {&m_allDownloads, &m_allTrash})
        for (auto& i : *list)
            i.isSelected = false;
    publish();
}

void TrashDownloadsManager::toggleExpanded(const QString& categoryId)
{
    const QUuid id(categoryId);
    // remove returns false when the id was not in the set, which means the card was closed and is
    // now opened.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    publish();
}

bool TrashDownloadsManager::isExpanded(const QString& categoryId) const { return m_expanded.contains(QUuid(categoryId)); }

// ---- Clean-up ----

void TrashDownloadsManager::removeSelected()
{
    const CleanOptions options{true, true};
    // Without an authenticator there is nobody to ask, and the clean-up starts directly.
    if (!m_s.authenticator) {
        clean(options);
        return;
    }
    // The answer may come after this object is gone; the guarded pointer is then null and nothing
    // happens. A refusal also leaves everything as it was.
    QPointer<TrashDownloadsManager> self(this);
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self, options](bool allowed) {
        if (self && allowed)
            self->clean(options);
    });
}

// Ends a scan and stops a clean-up between entries. What was already removed is still booked by
// finishClean, and later calls to clean return without removing anything while m_interrupted is
// set.
void TrashDownloadsManager::interruptWork()
{
    m_interrupted = true;
    if (m_isScanning)
        cancelScan();
    m_cleanStop.request_stop();
}

void TrashDownloadsManager::clean(CleanOptions options, std::function<void()> finished)
{
    // The callback is called even when no clean-up starts, so a caller that waits for it can go
    // on.
    if (m_isCleaning || m_interrupted) {
        if (finished)
            finished();
        return; // one clean-up at a time
    }
    m_isCleaning = true;
    emit stateChanged();

    // What the worker reads, as it is now: shared, not copied (the main thread's own copies part
    // from these at their first change). It picks the selected items itself, in category and item
    // order.
    const QList<TrashDownloadCategory> categories = m_categories;
    // Holds the lists exactly as the worker gets them, with their generation. finishClean compares
    // against this copy to learn what changed meanwhile, so it has to live until then.
    auto before = std::make_shared<CleanStart>(
        CleanStart{m_allTrash, m_allDownloads, m_origins, m_cleanable, m_young, m_undated, m_recordsGeneration});
    // Looked up here, on the main thread, for the worker's log lines.
    const QString failedLog = localized("trash_downloads_failed_remove_log");

    m_cleanWatcher = new QFutureWatcher<CleanOutcome>(this);
    // Connected before the future is set, so that even a very quick clean-up cannot finish
    // unnoticed.
    connect(m_cleanWatcher, &QFutureWatcher<CleanOutcome>::finished, this, [this, options, before, finished = std::move(finished)] {
        CleanOutcome outcome = m_cleanWatcher->future().takeResult();
        m_cleanWatcher->deleteLater();
        m_cleanWatcher = nullptr;
        finishClean(options, std::move(outcome), std::move(*before));
        if (finished)
            finished();
    });
    // A stop source stays stopped once asked, so each clean-up needs a fresh one.
    m_cleanStop = std::stop_source();
    m_cleanWatcher->setFuture(QtConcurrent::run([categories, before = *before, failedLog, options, stop = m_cleanStop.get_token()] {
        const QHash<QUuid, EntryOrigin>& origins = before.origins;
        CleanOutcome out;
        struct Work {
            // Points into the captured categories, which are not changed and live as long as the
            // worker's function.
            const CacheItem* item;
            std::optional<EntryOrigin> origin; // nothing: no listing record (it cannot be checked)
        };
        QList<Work> work;
        for (const auto& c : categories)
            for (const auto& i : c.items) {
                // Only shown entries can be in these cards, so a ticked entry hidden by a filter
                // is left alone.
                if (!i.isSelected)
                    continue;
                Work w{&i, std::nullopt};
                if (const auto it = origins.constFind(i.id); it != origins.constEnd())
                    w.origin = *it;
                work.append(w);
            }
        Log::diagnostic(kTag, QStringLiteral("cleanup started: selected=%1").arg(work.size()));
        // Several at once; once a stop is asked for, the items not begun stay untouched and
        // unreported.
        const QList<RemovalOutcome> outcomes = removeEach(
            work.size(),
            [&work](qsizetype k) -> RemovalOutcome {
                const Work& w = work[k];
                // Without a record of what was listed there is nothing to verify against, so the
                // entry is reported as failed and not touched.
                if (!w.origin)
                    return {RemovalStatus::failed, QString::fromLatin1(kChangedSinceScan)};
                return removeItemVerified(*w.origin);
            },
            stop);
        // Outcomes stand at the same index as their work. A status that matches no case below, as
        // for an item not begun, leaves no trace in the report.
        for (qsizetype k = 0; k < outcomes.size(); ++k) {
            const Work& w = work[k];
            const CacheItem& item = *w.item;
            const RemovalOutcome& o = outcomes[k];
            switch (o.status) {
            // Each removed entry counts at least 1: an itemsCount of 12 adds 12, and one of 0 adds
            // 1.
            case RemovalStatus::removed:
                // What the entry held: a folder its entries, a file 1.
                out.removedCount += std::max(1, item.itemsCount);
                out.freed += item.sizeBytes;
                out.removedPaths.insert(item.path);
                out.removedIds.append(item.id);
                out.results.append(CleanupItemResult(item.path, CleanupItemStatus::removed, std::nullopt));
                Log::diagnostic(kTag, QStringLiteral("removed: path=%1, bytes=%2").arg(item.path).arg(item.sizeBytes));
                // The entry and its record, as the file system spells them.
                out.removal.add(QFile::encodeName(w.origin->root) + '/' + w.origin->relative);
                // The record that belongs to a Trash entry is named as removed too; an entry
                // without one has an empty name here, which would otherwise stand for the root
                // itself.
                if (!w.origin->infoRelative.isEmpty())
                    out.removal.add(QFile::encodeName(w.origin->root) + '/' + w.origin->infoRelative);
                break;
            case RemovalStatus::failed: {
                const QString line = item.path + QStringLiteral(": ") + o.error;
                out.failures.append(line);
                out.results.append(CleanupItemResult(item.path, CleanupItemStatus::failed, o.error));
                out.failureReasons.insert(item.id, o.error);
                Log::diagnostic(kTag, failedLog + QLatin1Char(' ') + line);
                break;
            }
            }
        }
        // Done here on the worker, after the last path was added and before the main thread and
        // the listeners use the set.
        out.removal.prepareMatcher();
        // The full lists and their records less what went, for the main thread to take over as
        // they are when its own have not changed since.
        auto left = [&](const QList<CacheItem>& list) {
            QList<CacheItem> kept;
            // When nothing went, the same shared list is handed back and no entry is copied.
            if (out.removedPaths.isEmpty())
                return list;
            kept.reserve(list.size());
            for (const CacheItem& i : list)
                if (!out.removedPaths.contains(i.path))
                    kept.append(i);
            return kept;
        };
        out.left.trash = left(before.trash);
        out.left.downloads = left(before.downloads);
        out.left.origins = before.origins;
        out.left.cleanable = before.cleanable;
        out.left.young = before.young;
        out.left.undated = before.undated;
        for (const QUuid& id : std::as_const(out.removedIds)) {
            out.left.origins.remove(id);
            out.left.cleanable.remove(id);
            out.left.young.remove(id);
            out.left.undated.remove(id);
        }
        // Carries the starting generation, not a new one: it says which state these records were
        // derived from.
        out.left.generation = before.generation;
        return out;
    }));
}

void TrashDownloadsManager::finishClean(const CleanOptions& options, CleanOutcome outcome, CleanStart before)
{
    // Replaces the reasons of the previous clean-up, so a row shows only why it failed this time.
    m_failureReasons = std::move(outcome.failureReasons);
    m_lastCleanupFailures = outcome.failures;
    // The worker's lists and records, where the main thread's are still the ones it started from;
    // otherwise (a tick, another tool's removal meanwhile) what went leaves them as they are now.
    // What is let go of is freed on a worker.
    CleanStart old; // let go of at the end, on a worker, once nothing here shows them
    // A list still shared with the starting copy has not been changed since, so the worker's
    // version fits. Otherwise only the removed paths are taken out of the present list, which
    // keeps ticks made meanwhile.
    const auto take = [&](QList<CacheItem>& list, const QList<CacheItem>& start, QList<CacheItem>& left, QList<CacheItem>& was) {
        if (list.isSharedWith(start))
            was = std::exchange(list, std::move(left));
        else if (!outcome.removedPaths.isEmpty())
            list.removeIf([&](const CacheItem& i) { return outcome.removedPaths.contains(i.path); });
    };
    // Each list is judged by itself, and apart from the records below: a tick changes one list but
    // no record, so the records can still be taken over whole.
    take(m_allTrash, before.trash, outcome.left.trash, old.trash);
    take(m_allDownloads, before.downloads, outcome.left.downloads, old.downloads);
    // If the clean-up began at generation 7 and another removal has raised it to 8, the worker's
    // sets would bring back dropped records, so only the removed ids are taken out.
    if (m_recordsGeneration == outcome.left.generation) {
        old.origins = std::exchange(m_origins, std::move(outcome.left.origins));
        old.cleanable = std::exchange(m_cleanable, std::move(outcome.left.cleanable));
        old.young = std::exchange(m_young, std::move(outcome.left.young));
        old.undated = std::exchange(m_undated, std::move(outcome.left.undated));
    } else {
        for (const QUuid& id : std::as_const(outcome.removedIds)) {
            m_origins.remove(id);
            m_cleanable.remove(id);
            m_young.remove(id);
            m_undated.remove(id);
        }
    }
    ++m_recordsGeneration;
    applyFilters();

    const int removedCount = outcome.removedCount;
    const qint64 freed = outcome.freed;
    const QStringList& failures = outcome.failures;
    const bool allowed = cleanup::finalReportAllowed(*m_s.defaults, sz::prefs::name(sz::prefs::showFinalReport_trash));
    {
        const std::optional<QString> detail = failures.isEmpty() ? std::nullopt : std::optional<QString>(failures.join(QLatin1Char('\n')));
        CleanupReportOptions ro;
        ro.tool = ZirezuvSidebarItem::trashDownloads;
        ro.itemResults = std::move(outcome.results);
        ro.playSound = true;
        ro.showSheet = options.showSheet;
        ro.postSystemNotification = true;
        const CleanupReport report(localized("trash_downloads_title"), removedCount, freed, detail, now(), ro);
        // Kept whatever the report setting says: the one-click cleanup counts every clean-up.
        m_lastReport = report;
        // Posted only if the caller asked for a report and the user's setting allows it.
        if (options.report && allowed)
            cleanup::postDidFinish(*m_s.center, report);
    }
    // One removed entry is enough; failures beside it do not matter.
    if (removedCount >= 1 && m_s.unlock)
        m_s.unlock(AchievementID::trash_zero);
    Log::diagnostic(
        kTag, QStringLiteral("cleanup finished: removed=%1, failed=%2, bytes=%3").arg(removedCount).arg(failures.size()).arg(freed));
    // Cleared before the steps below, because refreshListing starts nothing while a clean-up is
    // marked as running.
    m_isCleaning = false;
    emit stateChanged();
    const RemovedPaths& removal = outcome.removal;
    // The lists here no longer hold these entries, but a scan or refresh under way may have walked
    // past them earlier, and forgetRemoved notes them for its result. The signal passes the same
    // set to listeners.
    if (!removal.isEmpty()) {
        forgetRemoved(removal);
        emit pathsRemoved(removal);
    }
    // A listing asked for while the clean-up ran.
    refreshListing(false, false);
    // Sent when lists, report and state are all settled; the caller's own callback follows after
    // this method returns.
    emit cleanFinished();
    releaseOffMainThread(std::move(old), std::move(before), std::move(outcome.left), std::move(outcome.removedPaths),
        std::move(outcome.removedIds), std::move(outcome.removal));
}

// ---- What other tools removed ----

QByteArray TrashDownloadsManager::nativePathOf(const CacheItem& item) const
{
    // Built from the recorded name in bytes, so a name that does not survive conversion to text
    // and back still matches. The path shown is only the fallback for an entry without a record.
    if (const auto it = m_origins.constFind(item.id); it != m_origins.constEnd())
        return QFile::encodeName(it->root) + '/' + it->relative;
    return QFile::encodeName(item.path);
}

void TrashDownloadsManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    // Noted before the test below: a walk now running may already have read these entries, and its
    // result is corrected with these notes when it arrives.
    m_removedDuringScan.note(removal);
    m_removedDuringRefresh.note(removal);
    if (!m_hasListed)
        return; // nothing listed: the next scan sees the disk as it is
    const RemovalMatcher matcher(removal);
    bool dropped = false;
    // Index 0 is the Trash and index 1 Downloads. A removal that moved things to the Trash has
    // added entries there, so the Trash is listed again even if no row was touched.
    bool changed[2] = {removal.movedToTrash, false};
    for (const TrashDownloadCategoryType type : allCategoryTypes()) {
        QList<CacheItem>& list = type == TrashDownloadCategoryType::trash ? m_allTrash : m_allDownloads;
        list.removeIf([&](const CacheItem& i) {
            // Needs the entry's origin, so it runs before the records are removed below.
            const RemovalEffect e = matcher.effectOn(QByteArrayView(nativePathOf(i)));
            // The entry is still there but its size or contents may differ; the row stays until
            // the refresh brings the new figures.
            if (e == RemovalEffect::changed)
                changed[type == TrashDownloadCategoryType::trash ? 0 : 1] = true;
            if (e != RemovalEffect::gone)
                return false;
            m_origins.remove(i.id);
            m_cleanable.remove(i.id);
            m_young.remove(i.id);
            m_undated.remove(i.id);
            m_failureReasons.remove(i.id);
            dropped = true;
            // Tells a clean-up under way that its copy of the records is out of date.
            ++m_recordsGeneration;
            return true;
        });
    }
    if (dropped) {
        applyFilters();
        publish();
    }
    if (changed[0] || changed[1])
        refreshListing(changed[0], changed[1]);
}

// Lists again only the folders asked for, without clearing the rows. A request that cannot run now
// stays in the two flags, and a call with false for both tries the waiting ones again.
void TrashDownloadsManager::refreshListing(bool trash, bool downloads)
{
    m_refreshTrash = m_refreshTrash || trash;
    m_refreshDownloads = m_refreshDownloads || downloads;
    // One at a time; a scan lists everything anyway, and a clean-up's own result comes first.
    if ((!m_refreshTrash && !m_refreshDownloads) || !m_hasListed || m_refreshWatcher || m_scan || m_isCleaning)
        return;
    // Cleared before the work starts, so a request made while it runs is set anew and served by
    // the next round.
    const bool doTrash = std::exchange(m_refreshTrash, false);
    const bool doDownloads = std::exchange(m_refreshDownloads, false);
    ScanInput input = scanInput();
    // Only the folders asked for go into the input: Downloads is taken out here, and the Trash
    // folders are added on the worker only if wanted.
    if (!doDownloads)
        input.downloads.clear();
    const Locations* locations = m_s.locations;
    const auto mounts = m_s.mounts;
    // Compared with m_scanRun at the end; a scan started in between makes this result stale.
    const quint64 run = m_scanRun;
    const std::stop_token stop = m_refreshStop.get_token();
    m_removedDuringRefresh.scanStarted();
    m_refreshWatcher = new QFutureWatcher<ScanOutput>(this);
    connect(m_refreshWatcher, &QFutureWatcher<ScanOutput>::finished, this, [this, run, doTrash, doDownloads] {
        const ScanOutput out = m_refreshWatcher->result();
        m_refreshWatcher->deleteLater();
        // Cleared first, or the call at the end of this handler would see a refresh still running
        // and return.
        m_refreshWatcher = nullptr;
        const RemovedPaths meanwhile = m_removedDuringRefresh.scanEnded();
        // A scan started since lists the disk as it is now; its result stands.
        if (run == m_scanRun && !m_scan && m_hasListed && !out.stopped) {
            // Merged first and corrected afterwards: the walk may have listed entries that were
            // removed before it ended.
            mergeRefresh(out, doTrash, doDownloads);
            forgetRemoved(meanwhile);
        }
        emit stateChanged();
        // Starts a further refresh if one was asked for during this one.
        refreshListing(false, false);
    });
    m_refreshWatcher->setFuture(QtConcurrent::run([input, locations, mounts, doTrash, stop]() mutable {
        input.mounts = mounts ? mounts() : QList<MountEntry>{};
        if (doTrash)
            input.trashes = trashFolders(*locations, input.mounts, uint(pathstat::userId()));
        return scanFolders(input, stop);
    }));
    emit stateChanged();
}

// Replaces a folder's list with the fresh one but carries over the ids and ticks of entries
// already known.
void TrashDownloadsManager::mergeRefresh(const ScanOutput& output, bool trash, bool downloads)
{
    ++m_recordsGeneration;
    // An entry is the one listed before when it is the same name below the same folder and the
    // same file: it keeps its row and its selection.
    auto keyOf = [](const EntryOrigin& o) -> QByteArray {
        // A zero byte cannot occur in a file name, so it keeps the parts apart: "a" with "bc"
        // differs from "ab" with "c". Device and inode make a new file under an old name count as
        // new.
        return o.root.toUtf8() + '\0' + o.relative + '\0' + QByteArray::number(o.device) + ':' + QByteArray::number(o.inode);
    };
    auto merge = [&](QList<CacheItem>& list, const QList<ScannedItem>& fresh, bool isTrash) {
        QHash<QByteArray, CacheItem> before;
        // Every old record is dropped here and only fresh entries get one again below, so nothing
        // remains for entries that have gone. The key is built before the record is removed, since
        // it comes from it.
        for (const CacheItem& i : std::as_const(list)) {
            if (const auto it = m_origins.constFind(i.id); it != m_origins.constEnd())
                before.insert(keyOf(*it), i);
            m_origins.remove(i.id);
            m_cleanable.remove(i.id);
            m_young.remove(i.id);
            m_undated.remove(i.id);
        }
        QList<CacheItem> next;
        for (const ScannedItem& s : fresh) {
            CacheItem item = s.item;
            const auto was = before.constFind(keyOf(s.origin));
            if (was != before.constEnd()) {
                // Keeping the id also keeps what is stored by id elsewhere, such as the reason for
                // a failed removal.
                item.id = was->id;
                item.isSelected = was->isSelected;
            } else {
                // Something new is never selected by a listing the user did not ask for.
                item.isSelected = false;
            }
            m_origins.insert(item.id, s.origin);
            // Asks the scan's verdict in s.item, not the user's tick now in item. An entry ticked
            // by hand but still too young stays ticked and is filed as young; one that has grown
            // old enough becomes cleanable without being ticked.
            if (!isTrash || s.item.isSelected)
                m_cleanable.insert(item.id); // the scan's own rule
            else
                m_young.insert(item.id);
            if (s.undated)
                m_undated.insert(item.id);
            next.append(item);
        }
        list = std::move(next);
    };
    // Limits and failures are replaced only for a folder that was listed; those of the other still
    // describe its last listing.
    if (trash) {
        merge(m_allTrash, output.trash, true);
        m_trashMinimumDays = output.trashMinimumDays;
        m_trashFailures = output.trashFailures;
    }
    if (downloads) {
        merge(m_allDownloads, output.downloads, false);
        m_downloadsFailures = output.downloadsFailures;
    }
    // Drops the failure reasons of entries that are no longer listed; erase returns the next
    // position, so the loop does not step on in that case.
    for (auto it = m_failureReasons.begin(); it != m_failureReasons.end();)
        it = m_origins.contains(it.key()) ? std::next(it) : m_failureReasons.erase(it);
    applyFilters();
    publish();
}

ToolStatus TrashDownloadsManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    // Everything the last scan found, whatever the filters and the selection.
    s.badgeText = bytesBadgeText(m_hasScanned, totalBytes());
    // Both flags follow the scan alone; a clean-up or a refresh in the background does not set
    // them.
    s.isLoading = m_isScanning;
    s.isWorking = m_isScanning;
    markUnreadPlaces(s, scanAccessFailures());
    if (m_isScanning)
        s.activity = ToolStatus::Activity{localized("scan_context_trashdownloads")};
    return s;
}

} // namespace sz::trash
