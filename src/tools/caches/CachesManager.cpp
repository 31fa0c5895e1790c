#include "tools/caches/CachesManager.h"

#include "platform/Authenticator.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/PlistReader.h"
#include "platform/ProcessRunner.h"

#include <QCollator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>

namespace sz::caches {

namespace {

const QString kIgnoredKey = QStringLiteral("cachesIgnoredItems");
const QString kCustomKey = QStringLiteral("cachesCustomCategories");
const QString kLogAgeKey = QStringLiteral("cachesLogMinimumAgeDays");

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

// Runs `fn` on the main thread later, unless the manager is gone.
template <typename Fn>
void postTo(QPointer<QObject> target, Fn&& fn)
{
    MainThread::post([target, fn = std::forward<Fn>(fn)]() mutable {
        if (target)
            fn();
    });
}

} // namespace

CachesManager::CachesManager(QObject* parent)
    : QObject(parent), m_ownApps(std::make_unique<ProcRunningApplicationList>()), m_defaults(Defaults::standard()),
      m_center(NotificationCenter::defaultCenter())
{
    m_ownServices = std::make_unique<EngineServices>(EngineServices{XdgLocations::shared(), Defaults::standard(),
        ProcessRunner::shared(), Clock::system(), PlistReader::shared(), *m_ownApps, AdminShell::shared()});
    m_services = m_ownServices.get();
    init();
}

CachesManager::CachesManager(EngineServices services, Defaults& defaults, NotificationCenter& center, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_center(center)
{
    m_ownServices = std::make_unique<EngineServices>(services);
    m_services = m_ownServices.get();
    init();
}

void CachesManager::init()
{
    m_engine = std::make_unique<CachesEngine>(*m_services);
    const qint64 stored = m_defaults.getInt(kLogAgeKey).value_or(0);
    m_logMinimumAgeDays = stored > 0 && stored <= 36500 ? static_cast<int>(stored) : 30;
    m_cacheMinimumAgeDays = 1;
}

CachesManager::~CachesManager()
{
    // The workers hold no pointer to this object beyond the guarded posts; stop them, and their
    // threads are joined as the list goes (before the engine they use).
    m_cancelCleanup->store(true);
    for (Worker& w : m_workers)
        w.thread.request_stop();
}

std::stop_source CachesManager::startWorker(std::function<void(std::stop_token)> work)
{
    pruneWorkers();
    auto done = std::make_shared<std::atomic<bool>>(false);
    Worker w{done, std::jthread([done, work = std::move(work)](std::stop_token stop) {
        work(stop);
        done->store(true, std::memory_order_release);
    })};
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

QVariant CachesManager::lastReportValue() const
{
    return m_lastReport ? QVariant::fromValue(*m_lastReport) : QVariant();
}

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
void CachesManager::setLogMinimumAgeDays(int days)
{
    m_logMinimumAgeDays = days;
    m_defaults.setInt(kLogAgeKey, days);
    emit settingsChanged();
}
void CachesManager::setCacheMinimumAgeDays(int days)
{
    m_cacheMinimumAgeDays = days;
    emit settingsChanged();
}

// ---- Totals ----

namespace {
bool depthCovers(ScanDepth d, CacheCategoryType t)
{
    using T = CacheCategoryType;
    switch (d) {
    case ScanDepth::safe: return t == T::userCaches || t == T::userLogs;
    case ScanDepth::complete: return t == T::userCaches || t == T::userLogs || t == T::mailAttachments || t == T::installers;
    case ScanDepth::deep: return true;
    }
    return true;
}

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
qint64 CachesManager::selectedBytes(ScanDepth depth) const { return selectedTotal(depth).bytes; }
int CachesManager::selectedItemCount(ScanDepth depth) const { return selectedTotal(depth).count; }

qint64 CachesManager::selectedBytesForDepth(const QString& depth) const
{
    return selectedBytes(scanDepthFromRawValue(depth).value_or(ScanDepth::safe));
}
int CachesManager::selectedItemCountForDepth(const QString& depth) const
{
    return selectedItemCount(scanDepthFromRawValue(depth).value_or(ScanDepth::safe));
}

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

QList<QList<CleanupRisk>> CachesManager::shownItemRisks() const
{
    QList<QList<CleanupRisk>> out;
    for (const CacheCategory& c : m_shown) {
        QList<CleanupRisk> risks;
        for (const CacheItem& i : c.items)
            risks << i.risk;
        out << risks;
    }
    return out;
}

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

// ---- Lasting choices ----

QStringList CachesManager::ignoredItems() const
{
    // Stored as a list (a name with a comma stays one name); an older text form is split at ",".
    if (const std::optional<QVariantList> list = m_defaults.getArray(kIgnoredKey)) {
        QStringList out;
        for (const QVariant& v : *list)
            if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                out << v.toString();
        return out;
    }
    return m_defaults.stringOr(kIgnoredKey, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QMap<QString, QString> CachesManager::customCategories() const
{
    QMap<QString, QString> out;
    const QJsonDocument doc = QJsonDocument::fromJson(m_defaults.stringOr(kCustomKey, QStringLiteral("{}")).toUtf8());
    if (!doc.isObject())
        return out;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            return {};
        out.insert(it.key(), it.value().toString());
    }
    return out;
}

void CachesManager::ignoreItem(const QString& itemId)
{
    const QUuid id(itemId);
    const CacheItem* item = findAll(id);
    if (!item)
        item = findShown(id);
    if (!item)
        return;
    // The entry is remembered by its place, so other entries of the same name stay listed.
    // The list is rewritten as a list; names of the older text form keep hiding what they hid.
    const QString path = item->path;
    QVariantList list;
    for (const QString& s : ignoredItems())
        list << s;
    if (!list.contains(path))
        list << path;
    m_defaults.setArray(kIgnoredKey, list);
    for (CacheCategory& c : m_all) {
        for (qsizetype k = 0; k < c.items.size(); ++k)
            if (c.items[k].id == id) {
                c.items.removeAt(k);
                break;
            }
    }
    applyFilters();
}

void CachesManager::moveItem(const QString& itemId, const QString& typeRawValue)
{
    const QUuid id(itemId);
    const std::optional<CacheCategoryType> to = categoryTypeFromRawValue(typeRawValue);
    if (!to)
        return;
    const CacheItem* found = findAll(id);
    if (!found)
        found = findShown(id);
    if (!found)
        return;
    CacheItem copy = *found;
    QMap<QString, QString> custom = customCategories();
    custom.insert(copy.name, rawValue(*to));
    QJsonObject o;
    for (auto it = custom.begin(); it != custom.end(); ++it)
        o.insert(it.key(), it.value());
    m_defaults.setString(kCustomKey, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    const Refiling r = refiling(*to);
    copy.risk = r.risk;
    copy.subcategory = r.subcategory;
    copy.isSelected = r.selected && preselectable(copy);
    for (CacheCategory& c : m_all) {
        bool removed = false;
        for (qsizetype k = 0; k < c.items.size(); ++k)
            if (c.items[k].id == id) {
                c.items.removeAt(k);
                removed = true;
                break;
            }
        if (removed)
            break;
    }
    bool placed = false;
    for (CacheCategory& c : m_all)
        if (c.type == *to) {
            c.items << copy;
            placed = true;
            break;
        }
    if (!placed) {
        CacheCategory c;
        c.type = *to;
        c.items << copy;
        m_all << c;
    }
    applyFilters();
}

// ---- Filters ----

void CachesManager::applyFilters()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<CacheCategory> out;
    for (const CacheCategory& c : m_all) {
        QList<CacheItem> items;
        for (const CacheItem& i : c.items) {
            if (m_selectedType != QLatin1String("Todos") && localizedName(i.subcategory) != m_selectedType)
                continue;
            if (!m_searchQuery.isEmpty() && !i.name.contains(m_searchQuery, Qt::CaseInsensitive))
                continue;
            items << i;
        }
        if (m_selectedSort == QStringLiteral("Ordem Alfabética"))
            std::stable_sort(items.begin(), items.end(), [&](const CacheItem& a, const CacheItem& b) { return collator.compare(a.name, b.name) < 0; });
        else
            std::stable_sort(items.begin(), items.end(), [](const CacheItem& a, const CacheItem& b) { return a.sizeBytes > b.sizeBytes; });
        if (items.isEmpty())
            continue;
        CacheCategory n;
        n.id = c.id;
        n.type = c.type;
        n.items = std::move(items);
        out << n;
    }
    std::stable_sort(out.begin(), out.end(), [&](const CacheCategory& a, const CacheCategory& b) {
        const qint64 ta = a.totalBytes(), tb = b.totalBytes();
        if (ta != tb)
            return ta > tb;
        return collator.compare(localizedTitle(a.type), localizedTitle(b.type)) < 0;
    });
    m_shown = std::move(out);
    emit categoriesChanged();
}

void CachesManager::setAllCategories(QList<CacheCategory> categories)
{
    m_all = std::move(categories);
    applyFilters();
}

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

// ---- Selection ----

CacheItem* CachesManager::findShown(const QUuid& id, int* category, int* row)
{
    for (int c = 0; c < m_shown.size(); ++c)
        for (int r = 0; r < m_shown[c].items.size(); ++r)
            if (m_shown[c].items[r].id == id) {
                if (category)
                    *category = c;
                if (row)
                    *row = r;
                return &m_shown[c].items[r];
            }
    return nullptr;
}

CacheItem* CachesManager::findAll(const QUuid& id)
{
    for (CacheCategory& c : m_all)
        for (CacheItem& i : c.items)
            if (i.id == id)
                return &i;
    return nullptr;
}

void CachesManager::writeAll(const QUuid& id, bool selected)
{
    if (CacheItem* i = findAll(id))
        i->isSelected = selected;
}

void CachesManager::deselectAll()
{
    for (CacheCategory& c : m_all)
        for (CacheItem& i : c.items)
            i.isSelected = false;
    for (CacheCategory& c : m_shown)
        for (CacheItem& i : c.items)
            i.isSelected = false;
    emit categoriesChanged();
}

void CachesManager::selectCategories(const std::function<bool(CacheCategoryType)>& predicate)
{
    for (QList<CacheCategory>* list : {&m_all, &m_shown})
        for (CacheCategory& c : *list) {
            const bool on = predicate(c.type);
            for (CacheItem& i : c.items)
                i.isSelected = on && !i.runningAppName && preselectable(i);
        }
    emit categoriesChanged();
}

void CachesManager::selectCategoryTypes(const QStringList& typeRawValues)
{
    selectCategories([&](CacheCategoryType t) { return typeRawValues.contains(rawValue(t)); });
}

bool CachesManager::isAutoSelectable(const CacheItem& item, const CacheCategory& category, ScanDepth depth)
{
    using T = CacheCategoryType;
    using S = CacheSubcategory;
    const bool safe = (category.type == T::userCaches || category.type == T::userLogs) && item.subcategory == S::system;
    const bool complete = safe || item.subcategory == S::browsers || item.subcategory == S::messengers || item.subcategory == S::mail
        || item.subcategory == S::installers || category.type == T::installers;
    const bool deep = complete || item.subcategory == S::developer || item.subcategory == S::docker;
    switch (depth) {
    case ScanDepth::safe: return safe;
    case ScanDepth::complete: return complete;
    case ScanDepth::deep: return deep;
    }
    return false;
}

void CachesManager::autoSelect(ScanDepth depth)
{
    for (QList<CacheCategory>* list : {&m_all, &m_shown})
        for (CacheCategory& c : *list)
            for (CacheItem& i : c.items)
                i.isSelected = isAutoSelectable(i, c, depth) && !i.runningAppName && preselectable(i);
    emit categoriesChanged();
}

QSet<QUuid> CachesManager::selectedItemIds() const
{
    QSet<QUuid> out;
    for (const CacheCategory& c : m_all)
        for (const CacheItem& i : c.items)
            if (i.isSelected)
                out.insert(i.id);
    return out;
}

void CachesManager::restoreSelection(const QSet<QUuid>& selected)
{
    for (QList<CacheCategory>* list : {&m_all, &m_shown})
        for (CacheCategory& c : *list)
            for (CacheItem& i : c.items)
                i.isSelected = selected.contains(i.id);
    emit categoriesChanged();
}

void CachesManager::toggleCategorySelection(const QString& categoryId)
{
    const QUuid cid(categoryId);
    int p = -1;
    for (int k = 0; k < m_shown.size(); ++k)
        if (m_shown[k].id == cid)
            p = k;
    if (p < 0)
        return;
    QSet<QUuid> eligible, selected, all;
    for (const CacheItem& i : m_shown[p].items) {
        all.insert(i.id);
        if (!i.runningAppName) {
            eligible.insert(i.id);
            if (i.isSelected)
                selected.insert(i.id);
        }
    }
    auto apply = [&](const QSet<QUuid>& x, const std::optional<QSet<QUuid>>& scope) {
        const QSet<QUuid> y = scope.value_or(all);
        for (CacheItem& i : m_shown[p].items)
            if (y.contains(i.id))
                i.isSelected = x.contains(i.id);
        for (CacheCategory& c : m_all)
            for (CacheItem& i : c.items)
                if (all.contains(i.id) && y.contains(i.id))
                    i.isSelected = x.contains(i.id);
    };
    if (selected.isEmpty()) {
        const auto snap = m_categorySelectionSnapshots.constFind(cid);
        if (snap != m_categorySelectionSnapshots.cend() && !snap->isEmpty()) {
            const QSet<QUuid> t = *snap;
            apply(t, std::nullopt);
            m_categorySelectionSnapshots.remove(cid);
        } else {
            apply(eligible, std::nullopt);
        }
    } else {
        m_categorySelectionSnapshots.insert(cid, selected);
        apply({}, selected);
    }
    emit categoriesChanged();
}

void CachesManager::toggleSelection(const QString& itemId)
{
    const QUuid id(itemId);
    int c = -1, r = -1;
    CacheItem* row = findShown(id, &c, &r);
    if (!row)
        return;
    const bool n = !row->isSelected;
    row->isSelected = n;
    writeAll(id, n);
    QList<CacheItem>& items = m_shown[c].items;
    const int level = items[r].level;
    for (int k = r + 1; k < items.size() && items[k].level > level; ++k) {
        items[k].isSelected = n;
        writeAll(items[k].id, n);
    }
    // The folders above: selected exactly when everything under them is.
    int cur = r;
    int curLevel = level;
    while (curLevel > 0) {
        int anc = -1;
        for (int k = cur - 1; k >= 0; --k)
            if (items[k].level < curLevel) {
                anc = k;
                break;
            }
        if (anc < 0)
            break;
        const int l = items[anc].level;
        bool every = true, any = false;
        for (int k = anc + 1; k < items.size() && items[k].level > l; ++k) {
            any = true;
            every = every && items[k].isSelected;
        }
        items[anc].isSelected = any && every;
        writeAll(items[anc].id, items[anc].isSelected);
        cur = anc;
        curLevel = l;
    }
    emit categoriesChanged();
}

// ---- Expansion ----

void CachesManager::toggleExpansion(const QString& itemId)
{
    const QUuid id(itemId);
    int c = -1, r = -1;
    CacheItem* row = findShown(id, &c, &r);
    if (!row || !row->isDirectory)
        return;
    const CacheCategoryType type = m_shown[c].type;
    auto closeIn = [&](QList<CacheItem>& items, int at) {
        const int level = items[at].level;
        while (at + 1 < items.size() && items[at + 1].level > level)
            items.removeAt(at + 1);
        items[at].isExpanded = false;
    };
    if (row->isExpanded) {
        closeIn(m_shown[c].items, r);
        for (CacheCategory& cat : m_all)
            if (cat.type == type) {
                for (int k = 0; k < cat.items.size(); ++k)
                    if (cat.items[k].id == id) {
                        closeIn(cat.items, k);
                        break;
                    }
                break;
            }
        emit categoriesChanged();
        return;
    }
    const CacheItem folder = *row;
    QPointer<QObject> self(this);
    CachesEngine* engine = m_engine.get();
    startWorker([self, engine, folder, type, this](std::stop_token stop) {
        QString failure;
        QList<CacheItem> rows = engine->expansionRows(folder, &failure);
        if (stop.stop_requested())
            return;
        postTo(self, [this, folder, type, rows = std::move(rows), failure]() {
            if (!failure.isEmpty())
                m_scanAccessFailures << failure;
            int c2 = -1, r2 = -1;
            CacheItem* row2 = findShown(folder.id, &c2, &r2);
            if (!row2 || row2->isExpanded)
                return;
            row2->isExpanded = true;
            for (int k = 0; k < rows.size(); ++k)
                m_shown[c2].items.insert(r2 + 1 + k, rows[k]);
            for (CacheCategory& cat : m_all)
                if (cat.type == type) {
                    for (int k = 0; k < cat.items.size(); ++k)
                        if (cat.items[k].id == folder.id) {
                            cat.items[k].isExpanded = true;
                            for (int j = 0; j < rows.size(); ++j)
                                cat.items.insert(k + 1 + j, rows[j]);
                            break;
                        }
                    break;
                }
            changed();
        });
    });
}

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
    if (!m_defaults.getBool(QStringLiteral("requireTouchIDForCleanup")).value_or(false)) {
        clean(forceQuit, true, true);
        return;
    }
    QPointer<CachesManager> self(this);
    authorizeCleanup(m_defaults, Authenticator::shared(), localized("touchid_auth_reason_cleanup"), [self, forceQuit](bool allowed) {
        if (self && allowed)
            self->clean(forceQuit, true, true);
    });
}

void CachesManager::interruptWork()
{
    m_interrupted = true;
    if (m_runningDepth)
        cancelScan();
    m_cancelCleanup->store(true);
}

void CachesManager::clean(bool forceQuit, bool report, bool showSheet, std::function<void()> done)
{
    if (m_isCleaning || m_interrupted)
        return;
    m_isCleaning = true;
    m_cancelCleanup->store(false);
    emit stateChanged();
    CachesEngine::CleanRequest request;
    request.selected = selectedShownItems();
    request.scanTimeouts = m_scanTimeouts;
    request.forceQuit = forceQuit;
    request.selectedRunningAppNames = selectedRunningAppNames();
    const bool reportOn = m_defaults.getBool(QStringLiteral("cachesFinalReport")).value_or(true);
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
    ++m_remeasuring;
    const QList<CacheCategory> listed = m_all;
    const quint64 token = m_scanToken;
    QPointer<QObject> self(this);
    const Clock* clock = &m_services->clock;
    startWorker([=, this](std::stop_token stop) {
        RemovalRefresh refresh = measureAfterRemoval(listed, matcher, *clock, stop);
        if (stop.stop_requested())
            return;
        postTo(self, [this, token, refresh = std::move(refresh)] {
            --m_remeasuring;
            // A scan started since lists the disk as it is now; its result stands.
            if (token == m_scanToken && !m_isScanning && !refresh.isEmpty()) {
                m_all = applyRemovalRefresh(m_all, refresh);
                applyFilters();
            }
            changed();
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
    for (qint32 pid : processesToQuit(names, recorded, apps.applications()))
        apps.requestQuit(pid);
    QPointer<CachesManager> self(this);
    const ScanDepth depth = m_lastScanDepth.value_or(ScanDepth::safe);
    QTimer::singleShot(900, this, [self, depth] {
        if (self)
            self->scan(depth);
    });
}

} // namespace sz::caches
