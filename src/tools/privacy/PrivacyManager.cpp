/*
 * Runs the privacy tool behind its screen: scans, clean-ups and re-measures work on threads of
 * their own, and their results are published as rows, sizes and signals. A worker gets copies of
 * the rows and settings it needs and hands its result back through postTo, so the manager's fields
 * change only in posted calls and direct ones. Scans and clean-ups carry numbers, and a result
 * whose number is no longer current is dropped. Paths that went pass through forgetRemoved, which
 * trims the list and measures the touched rows again; those that go during a scan are noted and
 * applied to its result. A replaced worker waits in m_retired until it is done, because destroying
 * its thread would block on it.
 */
#include "tools/privacy/PrivacyManager.h"
#include "platform/SettingsKeys.h"
#include "tools/privacy/TraceCatalogue.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/FolderBookmark.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/PathStat.h"
#include "platform/PlistReader.h"
#include "achievements/AchievementsManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace sz::privacy {

namespace {

const QString kTag = QStringLiteral("Privacy");
const QString kViewTag = QStringLiteral("PrivacySweepView");

// The target is tested when the posted call runs, not when it is posted, so a manager destroyed in
// between just leaves the call without effect.
template <typename Fn>
void postTo(QPointer<QObject> target, Fn&& fn)
{
    MainThread::post([target, fn = std::forward<Fn>(fn)]() mutable {
        if (target)
            fn();
    });
}

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// An invalid variant keeps "not counted" apart from a count of 0.
QVariant optionalInt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

} // namespace

// The running-application list is not filled in here; the constructor that uses these services
// adds it.
PrivacyServices machinePrivacyServices()
{
    PrivacyServices s;
    s.locations = &locations();
    s.defaults = &Defaults::standard();
    s.center = &NotificationCenter::defaultCenter();
    s.plist = &PlistReader::shared();
    s.authenticator = &Authenticator::shared();
    s.remove = [](const QString& path, const QString& root) { return FileOps::removeItem(path, root); };
    s.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    s.chooser = &FileChooser::shared();
    return s;
}

PrivacyManager::PrivacyManager(QObject* parent) : QObject(parent), m_s(machinePrivacyServices())
{
    // Static because the services hold only a pointer to it: it is shared by the managers built
    // this way and outlives each of them.
    static ProcRunningApplicationList apps;
    m_s.runningApps = &apps;
    init();
}

// The services are mostly plain pointers, so what they point to must outlive the manager. The
// defaults are used at once by init(); the locations may be null at construction, but scanning and
// cleaning dereference them.
PrivacyManager::PrivacyManager(PrivacyServices services, QObject* parent) : QObject(parent), m_s(std::move(services)) { init(); }

QString PrivacyManager::webkitBrowserNames() const
{
    return m_s.locations ? webkitBrowsers(*m_s.locations).join(QStringLiteral(", ")) : QString();
}

void PrivacyManager::init()
{
    m_selectedFolders = resolveFolderBookmarks(*m_s.defaults, sz::prefs::name(sz::prefs::privacySecurityScopedFolderBookmarks));
    // The custom scan and the dashboard offer this tool only with access; knowing it from the
    // start keeps them from leaving it out until its first scan.
    if (m_s.locations)
        checkFullDiskAccess();
}

PrivacyManager::~PrivacyManager()
{
    // Asks the scan and the retired workers to stop before any is joined, so they wind down
    // together and not one after another. A clean-up still running is stopped by its own jthread's
    // destructor and ends after the path in hand.
    m_scan.thread.request_stop();
    for (Worker& w : m_retired)
        w.thread.request_stop();
    // The workers only post through guarded calls; the jthreads join here.
}

void PrivacyManager::reapWorkers()
{
    // Erasing a worker joins its thread, so only those whose flag is set are taken. The flag is
    // the last thing a worker writes, which keeps that join short.
    std::erase_if(m_retired, [](const Worker& w) { return w.done && w.done->load(); });
}

void PrivacyManager::setWasSkippedDueToFDA(bool v)
{
    if (m_wasSkippedDueToFDA == v)
        return;
    m_wasSkippedDueToFDA = v;
    emit stateChanged();
}

// ---- Published lists ----

QVariantList PrivacyManager::itemsVariant() const
{
    QVariantList out;
    for (const PrivacyItem& i : m_items) {
        QVariantList children;
        for (int k = 0; k < i.children.size(); ++k) {
            const PrivacySubItem& c = i.children[k];
            children << QVariantMap{{QStringLiteral("id"), c.id.toString(QUuid::WithoutBraces)}, {QStringLiteral("path"), c.path},
                {QStringLiteral("name"), c.name}, {QStringLiteral("sizeBytes"), c.sizeBytes},
                {QStringLiteral("sizeText"), formatByteCount(c.sizeBytes)}, {QStringLiteral("depth"), c.depth},
                {QStringLiteral("recordCount"), optionalInt(c.recordCount)}, {QStringLiteral("isSelected"), c.isSelected},
                {QStringLiteral("symbol"), fileSymbol(c.path)}, {QStringLiteral("isLast"), k == i.children.size() - 1}};
        }
        // Worked out from the row on each call, so the mark follows the selection of its children
        // without being stored.
        const auto [symbol, marked] = selectionSymbol(i);
        // The kind's name in the language shown (a file's own name stays as it is).
        PrivacyItem named = i;
        if (i.category != PrivacyItemCategory::tracker)
            named.name = itemDisplayName(i.path, i.category);
        // Texts are made at the time of asking: a detail with a key is looked up in the current
        // language, with a wording that depends on whether the row is selected. The stored detail
        // serves only rows without a key.
        out << QVariantMap{{QStringLiteral("id"), i.id.toString(QUuid::WithoutBraces)}, {QStringLiteral("path"), i.path},
            {QStringLiteral("name"), shownName(named, m_items)}, {QStringLiteral("sizeBytes"), i.sizeBytes},
            {QStringLiteral("profileName"), i.profileName}, {QStringLiteral("category"), rawValue(i.category)},
            {QStringLiteral("isSelected"), i.isSelected}, {QStringLiteral("isSafe"), i.isSafe},
            {QStringLiteral("isUserFolder"), i.isUserFolder}, {QStringLiteral("source"), i.source},
            {QStringLiteral("detail"), i.detailKey.isEmpty() ? i.detail : localized(shownDetailKey(i.detailKey, i.isSelected))},
            {QStringLiteral("recordCount"), optionalInt(i.recordCount)}, {QStringLiteral("children"), children},
            {QStringLiteral("selectionSymbol"), symbol}, {QStringLiteral("isSelectionMarked"), marked},
            {QStringLiteral("symbol"), itemSymbol(i.name)},
            {QStringLiteral("wastedText"), countText("privacy_wasted_format", i.fileCount(), formatByteCount(i.sizeBytes), i.fileCount())},
            {QStringLiteral("runningAppName"), i.runningAppName ? QVariant(*i.runningAppName) : QVariant()},
            {QStringLiteral("runningBadge"),
                i.runningAppName ? sz::format(localized("cache_running_app_badge_format"), *i.runningAppName) : QString()},
            {QStringLiteral("runningHelp"),
                i.runningAppName ? sz::format(localized("cache_running_app_tooltip_format"), *i.runningAppName) : QString()}};
    }
    return out;
}

QVariantList PrivacyManager::groupsVariant() const
{
    const QVariantList all = itemsVariant();
    QVariantList out;
    // The indices point into m_items. They fit the variant list because itemsVariant() gives
    // exactly one row per item in the same order; leaving a row out there would shift every later
    // one here.
    for (const auto& [source, indices] : groupedBySource(m_items)) {
        QVariantList rows;
        for (int i : indices)
            rows << all[i];
        out << QVariantMap{
            {QStringLiteral("source"), source}, {QStringLiteral("systemSource"), isSystemSource(source)}, {QStringLiteral("items"), rows}};
    }
    return out;
}

std::optional<QString> PrivacyManager::formattedTotalSize() const
{
    const qint64 t = totalSize();
    // An empty or weightless list has no total at all, so callers can leave the text out instead
    // of showing a zero.
    if (t <= 0)
        return std::nullopt;
    return formatByteCount(t);
}

QVariant PrivacyManager::formattedTotalSizeVariant() const
{
    const std::optional<QString> t = formattedTotalSize();
    return t ? QVariant(*t) : QVariant();
}

// ---- Folders ----

void PrivacyManager::chooseFolders()
{
    // Without a chooser nothing opens, and folderChoiceEnded is not emitted either.
    if (!m_s.chooser)
        return;
    FileChooser::Request request;
    request.title = localized("privacy_select_folders");
    request.acceptLabel = localized("privacy_select_folders");
    request.folders = true;
    request.multiple = true;
    // The manager may be destroyed while the dialog is open, so the answer is used only if it is
    // still there.
    QPointer<PrivacyManager> self(this);
    m_s.chooser->choose(request, [self](const std::optional<QStringList>& chosen) {
        if (!self)
            return;
        if (chosen)
            self->addFolders(*chosen);
        // Sent after a cancelled dialog too, so whoever waits for the choice is released either
        // way.
        emit self->folderChoiceEnded();
    });
}

void PrivacyManager::addFolders(const QStringList& folders)
{
    QStringList merged;
    auto addOne = [&](const QString& f) {
        const QString path = QDir::cleanPath(f.startsWith(QLatin1String("file:")) ? QUrl(f).toLocalFile() : f);
        // Relative and empty paths are dropped: these folders later serve as removal roots and
        // must be absolute.
        if (path.startsWith(QLatin1Char('/')) && !merged.contains(path))
            merged << path;
    };
    // The folders held already go first and through the same test, so they keep their order and
    // new ones follow.
    for (const QString& f : m_selectedFolders)
        addOne(f);
    for (const QString& f : folders)
        addOne(f);
    m_selectedFolders = merged;
    saveFolderBookmarks();
    // The folders are an input of the catalogue, so the rows of the last scan no longer match and
    // are cleared until the next one.
    m_hasScanned = false;
    m_items.clear();
    emit foldersChanged();
    emit itemsChanged();
    emit stateChanged();
}

void PrivacyManager::clearSelectedFolders()
{
    m_selectedFolders.clear();
    // The stored key is removed, not overwritten with an empty list, so the setting is back to
    // never having been made.
    m_s.defaults->remove(sz::prefs::name(sz::prefs::privacySecurityScopedFolderBookmarks));
    m_hasScanned = false;
    m_items.clear();
    emit foldersChanged();
    emit itemsChanged();
    emit stateChanged();
}

void PrivacyManager::saveFolderBookmarks()
{
    QVariantList blobs;
    // A folder for which no bookmark can be made stays in the list for this session but is not
    // stored, so it is missing at the next start.
    for (const QString& f : m_selectedFolders)
        if (const std::optional<QByteArray> b = FolderBookmark::create(f))
            blobs << *b;
    sz::prefs::write(*m_s.defaults, sz::prefs::privacySecurityScopedFolderBookmarks, blobs);
}

// ---- Scan ----

QString unreadableProfilesFolder(const Locations& locations)
{
    const QString config = locations.configHome();
    // A configuration folder that does not exist says nothing about access, so the home folder is
    // probed in its place.
    const QString probe = QFileInfo::exists(config) ? config : locations.home();
    // Read permission lets a folder be listed and execute permission lets it be entered; both are
    // needed to reach the profiles in it. The result is empty when access is fine, else the folder
    // that refused.
    return pathstat::mayAccess(probe, pathstat::readable | pathstat::executable) ? QString() : probe;
}

bool browserProfilesReadable(const Locations& locations) { return unreadableProfilesFolder(locations).isEmpty(); }

void PrivacyManager::checkFullDiskAccess()
{
    const QString unreadable = unreadableProfilesFolder(*m_s.locations);
    const bool access = unreadable.isEmpty();
    // Compared before the fields are overwritten. Access that was there before still counts as a
    // change while a skip is on record, because that record is cleared below and the sidebar's
    // warning depends on it.
    const bool changed = access != m_hasFullDiskAccess || (access && m_wasSkippedDueToFDA) || unreadable != m_unreadableFolder;
    m_hasFullDiskAccess = access;
    m_unreadableFolder = unreadable;
    if (access)
        m_wasSkippedDueToFDA = false;
    if (changed)
        emit stateChanged();
}

// A depth text that is not recognised scans at the safe depth.
void PrivacyManager::startScan(const QString& depth) { startScan(scanDepthFromRawValue(depth).value_or(ScanDepth::safe)); }

void PrivacyManager::startScan(ScanDepth depth, std::function<void()> done)
{
    // Must come before the input is filled, which takes over the access flag found here.
    checkFullDiskAccess();
    reapWorkers();
    // The old scan is told to stop and moved aside. Assigning a new thread over it would join it
    // and hold up the caller until its walk ends.
    if (m_scan.thread.joinable()) {
        m_scan.thread.request_stop();
        m_retired.push_back(std::move(m_scan));
        m_scan = {};
    }
    // From here on, whatever the previous scan still posts carries an old number and is ignored.
    const quint64 token = ++m_scanToken;
    // Starts noting what is removed while the walk runs, since the walk may already have listed
    // it.
    m_removedDuringScan.scanStarted();
    m_isScanning = true;
    m_items.clear();
    m_currentScanLocation.clear();
    m_hasScanned = false;
    m_lastScanDepth = depth;
    emit itemsChanged();
    emit stateChanged();

    // Everything the worker needs that the manager may change later is copied before the thread
    // starts: depth, access, settings and folders.
    ScanInput input;
    input.depth = depth;
    input.hasFullDiskAccess = m_hasFullDiskAccess;
    input.home = m_s.locations->home();
    const CatalogueSettings settings = CatalogueSettings::read(*m_s.defaults);
    const QStringList folders = m_selectedFolders;
    Locations* loc = m_s.locations;
    const PlistReader* plist = m_s.plist;
    RunningApplicationList* apps = m_s.runningApps;
    QPointer<QObject> self(this);
    // Shared between the worker and its record, so the flag stays valid when the record is moved
    // to the retired ones.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    m_scan.done = finished;
    // The catalogue and the running programs are read on the worker, so that this does not hold up
    // the caller.
    m_scan.thread = std::jthread([=, this, done = std::move(done)](std::stop_token stop) mutable {
        input.catalogue = buildCatalogue(*loc, settings, folders);
        if (apps)
            input.runningApps = apps->applications();
        // Needs the applications read just above: which profiles are in use is judged with them.
        input.profiles = ProfilesInUse::read(*loc, input.runningApps);
        std::optional<QList<PrivacyItem>> result = runScan(input, *plist, stop, [&](const QString& location) {
            postTo(self, [this, token, location] {
                // A location posted by a scan that was cancelled or replaced meanwhile must not
                // show up as the current one.
                if (token != m_scanToken || !m_isScanning)
                    return;
                m_currentScanLocation = location;
                emit stateChanged();
            });
        });
        // A stopped scan posts no result, so its callback is never called; beginScan waits in
        // another way for that reason.
        if (result && !stop.stop_requested()) {
            postTo(self, [this, token, items = std::move(*result), done = std::move(done)]() mutable {
                if (token != m_scanToken || !m_isScanning)
                    return; // cancelled or replaced meanwhile: nothing of this run shows
                m_items = std::move(items);
                // Lowered before the noted removals are applied: forgetRemoved does not measure
                // touched rows again while a scan counts as running.
                m_isScanning = false;
                m_currentScanLocation.clear();
                m_hasScanned = true;
                // What went while the walk ran may be in its result.
                forgetRemoved(m_removedDuringScan.scanEnded());
                emit itemsChanged();
                emit stateChanged();
                emit scanFinished();
                if (done)
                    done();
            });
        }
        // Nothing may follow this: once it is set, reapWorkers() may join the thread.
        finished->store(true);
    });
}

void PrivacyManager::startQueuedScan(QObject* queue, const QString& depthText)
{
    const ScanDepth depth = scanDepthFromRawValue(depthText).value_or(ScanDepth::safe);
    logView(QStringLiteral("startQueuedScan executing with depth %1. isScanning=%2, hasScanned=%3")
                .arg(scanDepthRawValue(depth), boolText(m_isScanning), boolText(m_hasScanned)));
    enqueueToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::privacySweep, localized("privacy_title"),
        QStringLiteral("lock.shield"), this, this, depth);
}

void PrivacyManager::beginScan(ScanDepth depth, std::function<void()> done)
{
    // The callback is not handed to startScan, which drops it when the scan is cancelled. Waiting
    // on stateChanged covers both ends, since cancelScan() emits it too. The scan is started
    // first, so that the wait begins with a scan under way.
    startScan(depth);
    callWhenScanEnds(this, &PrivacyManager::stateChanged, std::move(done));
}

void PrivacyManager::cancelScan()
{
    // Makes results already posted stale, also those of re-measures begun earlier, which compare
    // the same number.
    ++m_scanToken;
    // Closes the record of removals; with no result to apply them to, they are let go.
    m_removedDuringScan.scanEnded();
    if (m_scan.thread.joinable()) {
        m_scan.thread.request_stop();
        m_retired.push_back(std::move(m_scan));
        m_scan = {};
    }
    m_isScanning = false;
    m_hasScanned = false;
    // Without a depth, arrivalMode() falls back to the stored default instead of the mode of a
    // scan that never finished.
    m_lastScanDepth.reset();
    m_currentScanLocation.clear();
    emit stateChanged();
}

// ---- Selection ----

void PrivacyManager::toggleItem(const QString& itemId)
{
    // The qualifier picks the free function, which the method of the same name would otherwise
    // hide. The signal is sent only when that function reports a change.
    if (privacy::toggleItem(m_items, QUuid(itemId)))
        emit itemsChanged();
}

void PrivacyManager::toggleSubItem(const QString& childId, const QString& itemId)
{
    if (privacy::toggleSubItem(m_items, QUuid(childId), QUuid(itemId)))
        emit itemsChanged();
}

void PrivacyManager::applySelectionMode(PrivacySelectionMode mode)
{
    privacy::applySelectionMode(m_items, mode);
    emit itemsChanged();
}

void PrivacyManager::applySelectionMode(const QString& mode)
{
    // An unknown mode leaves the selection as it is, unlike the prompt and the mode choice, which
    // fall back to safe.
    if (const std::optional<PrivacySelectionMode> m = selectionModeFromRawValue(mode))
        applySelectionMode(*m);
}

void PrivacyManager::setItems(QList<PrivacyItem> items, bool hasScanned)
{
    // A running scan is not stopped by this; when it finishes, its rows replace these.
    m_items = std::move(items);
    m_hasScanned = hasScanned;
    emit itemsChanged();
    emit stateChanged();
}

// ---- Clean-up ----

void PrivacyManager::interruptWork()
{
    // Once set, clean() refuses to start, so no new removal begins after the interruption.
    m_interrupted = true;
    // Cancelling without a scan under way would mark a finished list as not scanned.
    if (m_isScanning)
        cancelScan();
    // The clean-up ends after the path in hand and still posts what went, so the list and the
    // totals stay right. Without a clean-up thread this does nothing.
    m_clean.thread.request_stop();
}

void PrivacyManager::clean(CleanOptions options, std::function<void()> done)
{
    const bool safeOnly = options.safeOnly;
    // This return and the one below leave without calling the callback.
    if (m_interrupted)
        return;
    if (m_isCleaning) {
        Log::diagnostic(kTag, QStringLiteral("clean(safeOnly: %1) ignored: a cleanup is already running").arg(boolText(safeOnly)));
        return;
    }
    QList<PrivacyItem> candidates;
    qint64 selected = 0;
    for (const PrivacyItem& i : m_items) {
        // Goes by the selected bytes, not the row's own mark, so a row with only some of its
        // children ticked is taken too.
        if (i.selectedSize() < 1)
            continue;
        // The batch clean-up takes only the safe catalogue traces, never the user's own folders.
        if (safeOnly && (!i.isSafe || i.isUserFolder))
            continue;
        // A copy, so the run keeps to the selection made at this moment; ticks changed while it
        // works do not reach it.
        candidates << i;
        selected += i.selectedSize();
    }
    Log::diagnostic(kTag,
        QStringLiteral("clean(safeOnly: %1) started. candidates=%2, selectedSize=%3")
            .arg(boolText(safeOnly), QString::number(candidates.size()), QString::number(selected)));
    for (const PrivacyItem& c : candidates)
        Log::diagnostic(kTag,
            QStringLiteral("Candidate: %1, selected=%2, children=%3, selectedSize=%4, path=%5")
                .arg(c.name, boolText(c.isSelected), QString::number(c.children.size()), QString::number(c.selectedSize()), c.path));
    // Raised before the thread starts, so a second call is refused until finishClean() lowers it.
    m_isCleaning = true;
    emit stateChanged();

    reapWorkers();
    // The last clean-up has posted its result but its thread may not have returned yet; it is set
    // aside so that the assignment below does not join it.
    if (m_clean.thread.joinable())
        m_retired.push_back(std::move(m_clean));
    const quint64 run = ++m_cleanToken;
    RemovalServices rs;
    rs.remove = m_s.remove;
    rs.home = m_s.locations->home();
    // Without a list the function stays empty, and removeCandidates then takes it that no
    // application runs.
    if (RunningApplicationList* apps = m_s.runningApps)
        rs.runningApps = [apps] { return apps->applications(); };
    // Called on the worker at the start of the removal, so the profile locks are read then and not
    // when the button was pressed.
    rs.profiles = [loc = m_s.locations](const QList<RunningApplication>& running) { return ProfilesInUse::read(*loc, running); };
    const QStringList roots = m_selectedFolders;
    QPointer<QObject> self(this);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    m_clean = {};
    m_clean.done = finished;
    m_clean.thread = std::jthread([=, this, done = std::move(done)](std::stop_token stop) mutable {
        rs.stop = stop;
        const PrivacyCleanupResult result = removeCandidates(candidates, roots, rs);
        // Posted after a stop as well, unlike a scan's result: files are gone by then, and the
        // cleaning flag must come down. The callback runs after finishClean(), so it finds the
        // list and the last report up to date.
        postTo(self, [this, run, candidates, result, done = std::move(done)] {
            finishClean(run, candidates, result);
            if (done)
                done();
        });
        finished->store(true);
    });
}

void PrivacyManager::finishClean(quint64 run, const QList<PrivacyItem>& candidates, const PrivacyCleanupResult& result)
{
    if (run != m_cleanToken)
        return;
    Log::diagnostic(kTag,
        QStringLiteral("Cleanup finished. removed=%1, freed=%2, failures=%3")
            .arg(QString::number(result.removedPaths.size()), QString::number(result.freedSpace), QString::number(result.failures.size())));
    if (!result.failures.isEmpty())
        Log::diagnostic(kTag, QStringLiteral("Failures: ") + result.failures.join(QStringLiteral(" | ")));
    // A removed file of 0 bytes counts too, which the freed size alone would miss.
    if ((result.freedSpace >= 1 || !result.removedPaths.isEmpty()) && m_s.unlock)
        m_s.unlock(AchievementID::privacy_sweep);

    // Paths that were gone before their turn leave the list like removed ones, but they are not in
    // the removed count or the freed size.
    QSet<QString> removed(result.removedPaths.begin(), result.removedPaths.end());
    for (const QString& p : result.vanishedPaths)
        removed.insert(p);
    for (const PrivacyItem& c : candidates) {
        // Looked up by id, because the list may have changed while the removal ran; a row that is
        // no longer there is passed over.
        const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const PrivacyItem& i) { return i.id == c.id; });
        if (it == m_items.end())
            continue;
        if (!it->children.isEmpty()) {
            it->removeChildren(removed);
            // The row's mark is worked out again from the children that are left: with one
            // unticked child gone from three, the other two may now make it fully selected.
            it->isSelected = it->allChildrenSelected();
            // An entry emptied of its children stays while its own folder does.
            if (it->children.isEmpty() && removed.contains(it->path))
                m_items.erase(it);
        } else if (removed.contains(it->path)) {
            m_items.erase(it);
        }
    }
    m_lastCleanupFailures = result.failures;
    m_lastCleanupRemovedCount = int(result.removedPaths.size());
    // Adds up over all clean-ups of this manager, while the two values above describe only the
    // last one.
    m_totalFreedSpace += result.freedSpace;
    m_isCleaning = false;

    // A run that only failed, skipped or found paths gone makes no report, and the previous one is
    // cleared so that it is not taken for this run's.
    if (!result.removedPaths.isEmpty()) {
        const bool report = cleanup::finalReportAllowed(*m_s.defaults, sz::prefs::name(sz::prefs::privacyFinalReport));
        QString detail = localized("privacy_report_detail");
        if (!result.failures.isEmpty())
            detail += QLatin1Char('\n') + result.failures.join(QLatin1Char('\n'));
        // The outcome of every path, as the caches cleaner reports it: a trace left while its
        // browser runs shows as skipped, with the browser's name.
        CleanupReport r(localized("privacy_title"), result.removedPaths.size(), result.freedSpace, detail, QDateTime::currentDateTime(),
            {.tool = ZirezuvSidebarItem::privacySweep,
                .itemResults = result.results,
                .playSound = false,
                .showSheet = true,
                .postSystemNotification = true});
        // Kept whatever the report setting says: the one-click cleanup counts every clean-up.
        m_lastReport = r;
        // The setting decides only whether the report is announced.
        if (report && m_s.center)
            cleanup::postDidFinish(*m_s.center, r);
    } else {
        m_lastReport.reset();
    }
    emit itemsChanged();
    emit stateChanged();
    // An edited database stays where it was, smaller; every other path went.
    QSet<QString> edited;
    // Rows and children are both looked at, since a history row may hold its database as one child
    // beside session files that are really removed.
    for (const PrivacyItem& c : candidates) {
        if (c.action != TraceAction::removeFiles)
            edited.insert(c.path);
        for (const PrivacySubItem& child : c.children)
            if (child.action != TraceAction::removeFiles)
                edited.insert(child.path);
    }
    RemovedPaths removal;
    // An edited places.sqlite goes out as touched and a removed cache folder as an entry, so
    // listeners can tell a path to measure again from one to drop.
    for (const QString& p : result.removedPaths)
        removal.add(p, edited.contains(p) ? RemovedPaths::Kind::touched : RemovedPaths::Kind::entry);
    for (const QString& p : result.vanishedPaths)
        removal.add(p);
    if (!removal.isEmpty()) {
        // Comes after the list was trimmed and the cleaning flag lowered. The manager's own rows
        // are brought up to date before others hear of the removal.
        forgetRemoved(removal);
        emit pathsRemoved(removal);
    }
    emit cleanupFinished();
}

void PrivacyManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    // Noted before the test for an empty list: startScan() clears the list, so during a scan this
    // note is all that keeps the removal until the result arrives.
    m_removedDuringScan.note(removal);
    if (m_items.isEmpty())
        return;
    const RemovalMatcher matcher(removal);
    QSet<QUuid> changed;
    // Drops the rows that are gone altogether and collects the ids of those that lost only a part.
    if (privacy::forgetRemoved(m_items, matcher, &changed))
        emit itemsChanged();
    // No re-measure during a scan, whose result replaces these rows anyway.
    if (changed.isEmpty() || m_isScanning)
        return;
    QList<PrivacyItem> listed;
    for (const PrivacyItem& i : std::as_const(m_items))
        if (changed.contains(i.id))
            listed << i;
    reapWorkers();
    // Counts the re-measures under way; each lowers it when its result is posted, even if that
    // result is then dropped.
    ++m_remeasuring;
    // Taken but not raised, so several re-measures may run side by side; only a scan that starts
    // or is cancelled makes them stale.
    const quint64 token = m_scanToken;
    const PlistReader* plist = m_s.plist;
    QPointer<QObject> self(this);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    Worker w;
    w.done = finished;
    w.thread = std::jthread([=, this](std::stop_token stop) {
        QList<std::pair<QUuid, std::optional<PrivacyItem>>> measured;
        for (const PrivacyItem& i : listed) {
            if (stop.stop_requested())
                break;
            measured.append({i.id, measureAgain(i, *plist, stop)});
        }
        // After a stop a missing result could mean "interrupted" as well as "gone", and applying
        // it would delete rows that still exist.
        if (!stop.stop_requested())
            postTo(self, [this, token, measured] {
                --m_remeasuring;
                // A scan started since lists the disk as it is now; its result stands.
                if (token != m_scanToken || m_isScanning) {
                    emit stateChanged();
                    return;
                }
                for (const auto& [id, item] : measured) {
                    // The row may have been cleaned or dropped by another removal while it was
                    // measured.
                    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const PrivacyItem& i) { return i.id == id; });
                    if (it == m_items.end())
                        continue;
                    // Nothing left that a scan would list, so the row goes.
                    if (!item) {
                        m_items.erase(it);
                        continue;
                    }
                    // The selection is the user's as it stands now, not as it stood when measured.
                    PrivacyItem now = *item;
                    now.isSelected = it->isSelected;
                    // Works because measureAgain() keeps the ids of surviving children. A new
                    // child matches none and keeps the selection it took from its row.
                    for (PrivacySubItem& c : now.children)
                        for (const PrivacySubItem& was : std::as_const(it->children))
                            if (was.id == c.id)
                                c.isSelected = was.isSelected;
                    *it = std::move(now);
                }
                emit itemsChanged();
                emit stateChanged();
            });
        finished->store(true);
    });
    // Retired from the start, as no later call needs to reach it: reapWorkers() removes it once
    // done, and the destructor stops it otherwise.
    m_retired.push_back(std::move(w));
}

// ---- The screen's rules ----

QString PrivacyManager::cleanupPrompt(const QString& mode) const
{
    const PrivacySelectionMode m = selectionModeFromRawValue(mode).value_or(PrivacySelectionMode::safe);
    // Judged from the selected sizes as they are now, so the answer can change with each tick.
    switch (privacy::cleanupPrompt(m, safeSelectedSize(), advancedSelectedSize())) {
    case CleanupPrompt::none: return QStringLiteral("none");
    case CleanupPrompt::confirm: return QStringLiteral("confirm");
    case CleanupPrompt::advancedWarning: return QStringLiteral("advancedWarning");
    }
    return QStringLiteral("none");
}

QString PrivacyManager::cleanButtonTapped(const QString& mode)
{
    const qint64 safe = safeSelectedSize();
    const qint64 advanced = advancedSelectedSize();
    Log::diagnostic(kTag,
        QStringLiteral("Clean button tapped. selectedSize=%1, safeSelectedSize=%2, advancedSelectedSize=%3, itemCount=%4")
            .arg(QString::number(safe + advanced), QString::number(safe), QString::number(advanced), QString::number(m_items.size())));
    QStringList names;
    for (const PrivacyItem& i : m_items)
        if (i.selectedSize() >= 1)
            names << QLatin1Char('"') + i.name + QLatin1Char('"');
    Log::diagnostic(kTag, QStringLiteral("Selected top-level items: [") + names.join(QStringLiteral(", ")) + QLatin1Char(']'));
    // Goes by bytes: a selection that weighs nothing counts as no selection.
    if (safe + advanced <= 0) {
        Log::diagnostic(kTag, QStringLiteral("Cleanup ignored: no selected items"));
        return QStringLiteral("ignored");
    }
    if (m_isCleaning) {
        Log::diagnostic(kTag, QStringLiteral("Cleanup ignored: a cleanup is already running"));
        return QStringLiteral("ignored");
    }
    // Nothing is removed here. The answer tells the screen what to ask first, and the clean-up
    // itself starts in performCleanup().
    const QString prompt = cleanupPrompt(mode);
    if (prompt == QLatin1String("none"))
        Log::diagnostic(kTag, QStringLiteral("Safe mode: skipping cleanup confirmation"));
    else
        Log::diagnostic(kTag, QStringLiteral("Presenting premium cleanup confirmation for mode: ") + mode);
    return prompt;
}

void PrivacyManager::performCleanup()
{
    Log::diagnostic(kTag, QStringLiteral("Cleanup confirmation accepted"));
    // Asked again because another clean-up may have begun while the confirmation was open.
    if (m_isCleaning)
        return;
    const bool requireAuth = sz::prefs::read(*m_s.defaults, sz::prefs::requireTouchIDForCleanup);
    if (!requireAuth || !m_s.authenticator) {
        clean(CleanOptions{}, [] { Log::diagnostic(kTag, QStringLiteral("Manager clean() returned")); });
        return;
    }
    Log::diagnostic(kTag, QStringLiteral("Touch ID/password authentication required"));
    // The answer to the authentication may come after the manager is gone.
    QPointer<PrivacyManager> self(this);
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self](bool allowed) {
        if (!self)
            return;
        if (!allowed) {
            Log::diagnostic(kTag, QStringLiteral("Authentication cancelled or failed"));
            return;
        }
        Log::diagnostic(kTag, QStringLiteral("Authentication succeeded"));
        // Time has passed since the test above; clean() tests for a running clean-up and for an
        // interruption itself, so a late approval starts no second run.
        self->clean(CleanOptions{}, [] { Log::diagnostic(kTag, QStringLiteral("Manager clean() returned")); });
    });
}

QVariantMap PrivacyManager::modeChoice(const QString& mode) const
{
    const PrivacySelectionMode m = selectionModeFromRawValue(mode).value_or(PrivacySelectionMode::safe);
    const ModeChoice c = chooseMode(m, m_lastScanDepth);
    // An empty scanDepth means that changing to this mode asks for no new scan.
    return {
        {QStringLiteral("scanDepth"), c.scanDepth ? scanDepthRawValue(*c.scanDepth) : QString()}, {QStringLiteral("reselect"), c.reselect}};
}

QString PrivacyManager::arrivalMode(const QString& storedDefault) const
{
    // The depth last scanned wins over the stored default, so the mode shown on returning fits the
    // rows that are listed.
    if (m_lastScanDepth)
        return rawValue(modeFor(*m_lastScanDepth));
    return rawValue(selectionModeFromRawValue(storedDefault).value_or(PrivacySelectionMode::safe));
}

QString PrivacyManager::runningNote() const
{
    const QStringList names = runningHolders(m_items);
    // With no trace held there is no note, and an empty text lets the screen leave it out.
    if (names.isEmpty())
        return {};
    return sz::format(localized("privacy_running_apps_note_format"), names.join(QStringLiteral(", ")));
}

QString PrivacyManager::formatBytes(qint64 bytes) const { return formatByteCount(bytes); }

void PrivacyManager::logView(const QString& message) const { Log::diagnostic(kViewTag, message); }

ToolStatus PrivacyManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    // Every trace the last scan found, selected or not.
    s.badgeText = sizeBadgeText(m_hasScanned, formattedTotalSize());
    s.isLoading = m_isScanning;
    s.isWorking = m_isScanning;
    // The skip alone is not enough: the warning goes as soon as access is there.
    if (m_wasSkippedDueToFDA && !m_hasFullDiskAccess)
        markWarning(s, localized("fda_sidebar_warning_tooltip"));
    // Until the first location has been posted, the general scanning text stands in for it.
    if (m_isScanning)
        s.activity = ToolStatus::Activity{m_currentScanLocation.isEmpty() ? localized("privacy_scanning") : m_currentScanLocation};
    return s;
}

} // namespace sz::privacy
