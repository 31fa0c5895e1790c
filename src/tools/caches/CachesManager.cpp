/*
 * Holds the state behind the caches view and turns it into what the view shows: categories as
 * variant maps, totals of the selection, names of running applications and the tool's status. Both
 * constructors settle the services first and then call init(), which builds the engine on them and
 * reads the stored settings. Setters change one value and emit the signal of its group. Totals are
 * worked out anew from the shown categories on each call, so there is no cached sum to keep in
 * step. Background work runs on threads kept in a list, which is thinned at each start and stopped
 * on destruction.
 */
#include "tools/caches/CachesManager.h"
#include "platform/SettingsKeys.h"

#include "platform/Authenticator.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/FolderBookmark.h"
#include "platform/Locations.h"
#include "platform/NotificationCenter.h"
#include "platform/PlistReader.h"
#include "platform/ProcessRunner.h"

#include <QMetaObject>

#include <algorithm>

namespace sz::caches {

namespace {

// Flattens an item into keys the view reads by name, so renaming a key also means changing its
// readers. An optional without a value becomes an invalid QVariant, which keeps "no age limit"
// distinct from 0.
QVariantMap itemMap(const CacheItem& i)
{
    return {
        {QStringLiteral("id"), i.id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("path"), i.path},
        {QStringLiteral("name"), i.name},
        {QStringLiteral("sizeBytes"), i.sizeBytes},
        {QStringLiteral("isProtected"), i.isProtected},
        {QStringLiteral("subcategory"), rawValue(i.subcategory)},
        {QStringLiteral("risk"), rawValue(i.risk)},
        {QStringLiteral("minimumAgeDays"), i.minimumAgeDays ? QVariant(*i.minimumAgeDays) : QVariant()},
        {QStringLiteral("runningAppName"), i.runningAppName ? QVariant(*i.runningAppName) : QVariant()},
        {QStringLiteral("isSelected"), i.isSelected},
        {QStringLiteral("isExpanded"), i.isExpanded},
        {QStringLiteral("isDirectory"), i.isDirectory},
        {QStringLiteral("itemsCount"), i.itemsCount},
        {QStringLiteral("level"), i.level},
        {QStringLiteral("isTimedOut"), i.isTimedOut},
    };
}

} // namespace

CachesManager::CachesManager(QObject* parent)
    : QObject(parent),
      m_ownApps(std::make_unique<ProcRunningApplicationList>()),
      m_defaults(Defaults::standard()),
      m_center(NotificationCenter::defaultCenter())
{
    // The application list is created in the initializer list above, because the services are
    // handed *m_ownApps here.
    m_ownServices = std::make_unique<EngineServices>(EngineServices{XdgLocations::shared(), Defaults::standard(), ProcessRunner::shared(),
        Clock::system(), PlistReader::shared(), *m_ownApps, AdminShell::shared()});
    m_services = m_ownServices.get();
    init();
}

// m_ownApps stays null in this case: the services passed in bring their own application list.
CachesManager::CachesManager(EngineServices services, Defaults& defaults, NotificationCenter& center, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_center(center)
{
    m_ownServices = std::make_unique<EngineServices>(services);
    m_services = m_ownServices.get();
    init();
}

void CachesManager::init()
{
    m_engine = std::make_unique<CachesEngine>(*m_services);
    const qint64 stored = sz::prefs::read(m_defaults, sz::prefs::cachesLogMinimumAgeDays);
    // The range is tested on the 64-bit value before it is narrowed: 4294967303 would otherwise
    // turn into 7. Values from 1 to 36500 are kept; 0, -5 or 40000 give 30.
    m_logMinimumAgeDays = stored > 0 && stored <= 36500 ? static_cast<int>(stored) : 30;
    m_cacheMinimumAgeDays = 1;
    m_selectedFolders = resolveFolderBookmarks(m_defaults, sz::prefs::name(sz::prefs::cachesSecurityScopedFolderBookmarks));
}

CachesManager::~CachesManager()
{
    // The workers hold no pointer to this object beyond the guarded posts; stop them, and their
    // threads are joined as the list goes (before the engine they use).
    m_cancelCleanup->store(true);
    // All threads are asked to stop before the first is joined, so their waits overlap instead of
    // adding up.
    for (Worker& w : m_workers)
        w.thread.request_stop();
}

// Runs the work on its own thread and returns the handle that can stop it. Stopping is
// cooperative: the work has to look at its token. It must not let an exception out, since that
// would end the program. The done flag is shared because the thread and the list entry both need
// it, and the entry is moved.
std::stop_source CachesManager::startWorker(std::function<void(std::stop_token)> work)
{
    pruneWorkers();
    auto done = std::make_shared<std::atomic<bool>>(false);
    Worker w{done, std::jthread([done, work = std::move(work)](std::stop_token stop) {
                 work(stop);
                 // The release here pairs with the acquire in pruneWorkers(): whoever sees true
                 // also sees what the work wrote.
                 done->store(true, std::memory_order_release);
             })};
    // Taken before the move, which leaves w without its thread.
    std::stop_source source = w.thread.get_stop_source();
    m_workers.push_back(std::move(w));
    return source;
}

void CachesManager::pruneWorkers()
{
    // A worker marks itself done as its last step, so joining it now waits for nothing.
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done->load(std::memory_order_acquire)) {
            it->thread.join();
            // erase() returns the next entry, so the iterator advances only in the other branch.
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

void CachesManager::changed()
{
    emit categoriesChanged();
    emit stateChanged();
}

// Builds the full list with all items on each call, so its cost grows with the number of shown
// items.
QVariantList CachesManager::categoriesVariant() const
{
    QVariantList out;
    for (const CacheCategory& c : m_shown) {
        QVariantList items;
        for (const CacheItem& i : c.items)
            items << itemMap(i);
        out << QVariantMap{{QStringLiteral("id"), c.id.toString(QUuid::WithoutBraces)}, {QStringLiteral("type"), rawValue(c.type)},
            {QStringLiteral("title"), localizedTitle(c.type)}, {QStringLiteral("totalBytes"), c.totalBytes()},
            {QStringLiteral("selectedBytes"), c.selectedBytes()}, {QStringLiteral("selectedItemCount"), c.selectedItemCount()},
            {QStringLiteral("items"), items}};
    }
    return out;
}

void CachesManager::setCleanupCancelRequested(bool v)
{
    // exchange() sets the flag and returns the old value in one step, so the signal goes out only
    // on a real change.
    if (m_cancelCleanup->exchange(v) != v)
        emit stateChanged();
}

void CachesManager::setSelectedCleanupDepth(ScanDepth depth)
{
    if (m_selectedCleanupDepth == depth)
        return;
    m_selectedCleanupDepth = depth;
    emit stateChanged();
}

QVariant CachesManager::lastReportValue() const { return m_lastReport ? QVariant::fromValue(*m_lastReport) : QVariant(); }

void CachesManager::setSearchQuery(const QString& q)
{
    if (m_searchQuery == q)
        return;
    m_searchQuery = q;
    emit filtersChanged();
}
void CachesManager::setSelectedType(const QString& t)
{
    if (m_selectedType == t)
        return;
    m_selectedType = t;
    emit filtersChanged();
}
void CachesManager::setSelectedSort(const QString& s)
{
    if (m_selectedSort == s)
        return;
    m_selectedSort = s;
    emit filtersChanged();
}
// Written to the defaults at once, so the next init() finds it. The cache age below is not stored
// and starts at 1 again with each new object.
void CachesManager::setLogMinimumAgeDays(int days)
{
    m_logMinimumAgeDays = days;
    sz::prefs::write(m_defaults, sz::prefs::cachesLogMinimumAgeDays, days);
    emit settingsChanged();
}
void CachesManager::setCacheMinimumAgeDays(int days)
{
    m_cacheMinimumAgeDays = days;
    emit settingsChanged();
}

// ---- Totals ----

namespace {
// Returns pointers into cats, valid only while that list is unchanged, so callers use them at
// once. outermostOf() comes last, after the filter by type: an entry inside another selected one
// is dropped only if the outer one passed the filter too.
QList<const CacheItem*> selectedIn(const QList<CacheCategory>& cats, const std::function<bool(CacheCategoryType)>& keep)
{
    QList<const CacheItem*> s;
    for (const CacheCategory& c : cats)
        if (keep(c.type))
            for (const CacheItem& i : c.items)
                if (i.isSelected)
                    s << &i;
    return outermostOf(s);
}
} // namespace

qint64 CachesManager::selectedBytes() const { return selectedBytes(ScanDepth::deep); }
int CachesManager::selectedItemCount() const { return selectedItemCount(ScanDepth::deep); }

SelectedTotal CachesManager::selectedTotal(ScanDepth depth) const
{
    return totalOf(selectedIn(m_shown, [depth](CacheCategoryType c) { return depthCovers(depth, c); }));
}
// Copies the items, so the result outlives a change of the shown list.
QList<CacheItem> CachesManager::selectedItems(ScanDepth depth) const
{
    QList<CacheItem> out;
    for (const CacheItem* i : selectedIn(m_shown, [depth](CacheCategoryType c) { return depthCovers(depth, c); }))
        out << *i;
    return out;
}
qint64 CachesManager::selectedBytes(ScanDepth depth) const { return selectedTotal(depth).bytes; }
int CachesManager::selectedItemCount(ScanDepth depth) const { return selectedTotal(depth).count; }

qint64 CachesManager::selectedBytesForDepth(const QString& depth) const
{
    // An unknown depth text falls back to safe, unlike the overloads without a depth, which use
    // deep.
    return selectedBytes(scanDepthFromRawValue(depth).value_or(ScanDepth::safe));
}
int CachesManager::selectedItemCountForDepth(const QString& depth) const
{
    return selectedItemCount(scanDepthFromRawValue(depth).value_or(ScanDepth::safe));
}

// No value means there is nothing shown yet; a list with nothing selected still gives a text, for
// zero bytes.
std::optional<QString> CachesManager::selectedSizeText() const
{
    if (m_shown.isEmpty())
        return std::nullopt;
    return formatByteCount(selectedBytes(m_selectedCleanupDepth), false);
}

QVariant CachesManager::selectedSizeTextVariant() const
{
    const std::optional<QString> t = selectedSizeText();
    return t ? QVariant(*t) : QVariant();
}

QStringList CachesManager::runningAppNames() const
{
    QStringList names;
    for (const CacheCategory& c : m_shown)
        for (const CacheItem& i : c.items)
            if (i.runningAppName && !names.contains(*i.runningAppName))
                names << *i.runningAppName;
    std::sort(names.begin(), names.end());
    return names;
}

// Looks at each selected item itself and not through selectedIn(), so neither the depth nor
// nesting inside another entry hides an application.
QStringList CachesManager::selectedRunningAppNames() const
{
    QStringList names;
    for (const CacheCategory& c : m_shown)
        for (const CacheItem& i : c.items)
            if (i.isSelected && i.runningAppName && !names.contains(*i.runningAppName))
                names << *i.runningAppName;
    std::sort(names.begin(), names.end());
    return names;
}

ToolStatus CachesManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    s.badgeText = sizeBadgeText(m_hasScanned, selectedSizeText());
    s.isLoading = m_isScanning;
    s.isWorking = m_isScanning;
    markUnreadPlaces(s, m_unreadPlaces);
    // Until the scan reports its first progress text, a general one stands in for it.
    if (m_isScanning)
        s.activity = ToolStatus::Activity{m_scanProgress.isEmpty() ? localized("caches_reading") : m_scanProgress};
    return s;
}

// Both kinds of work are checked independently; with neither under way the call does nothing.
void CachesManager::abortWork()
{
    if (m_isCleaning)
        requestCleanupCancel();
    // The list read before stays: only a scan under way ends.
    if (m_isScanning || m_runningDepth)
        cancelScan();
}

} // namespace sz::caches
