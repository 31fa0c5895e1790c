/*
 * Fits the generic finder manager to its two kinds, large files and old files. LargeFinder and
 * OldFinder supply what differs, mostly by passing on to the engine, and FinderManagerOf does the
 * list handling they share. It works on m_all, the full result, and m_shown, the displayed part,
 * where the same item has the same id. Selection changes go to both lists, while removals and new
 * sizes change m_all only, so m_shown has to be derived again afterwards. beginRemoval must come
 * before finishRemoval, which works from the items it remembered.
 */
#include "tools/files/FinderKinds.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "tools/files/FinderEngine.h"

namespace sz::files {

namespace {

constexpr qint64 kHeavyweightBytes = 5368709120; // 5 GiB

// This text is also the key for expanded sections: sections looks it up in the caller's set, so
// that set must hold ids in the same form, without braces.
QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }

template <class Item>
FileRowsModel::File rowOf(const Item& i, const QString& typeRaw)
{
    return {idText(i.id), i.name, i.path, i.sizeBytes, i.lastAccessed, typeRaw, i.isSelected};
}

} // namespace

// ---- Large files ----

template <>
const FinderProfile LargeFinder::profile{"LargeFilesManager", "LargeFilesView", ZirezuvSidebarItem::largeFiles, "large_files_title",
    "scalemass", sz::prefs::showFinalReport_largeFiles.name, sz::prefs::largeFilesSecurityScopedFolderBookmarks.name, "all",
    {.totalsOverAll = false, .categorySelectsHidden = false}};

template <>
qint64 LargeFinder::thresholdBytes(const Defaults& d)
{
    return large::thresholdBytes(sz::prefs::stored(d, sz::prefs::largeFilesThresholdMB));
}

template <>
int LargeFinder::clampedThreshold(int mb)
{
    return large::clampedThreshold(mb);
}

// This kind needs no cut-off dates, so it always returns a list, which may be empty.
template <>
std::optional<QList<LargeFileCategory>> LargeFinder::build(
    const QList<MetadataItem>& results, const ScanScope& scope, const Defaults& d, const QDateTime&)
{
    return large::buildCategories(results, scope, sz::prefs::read(d, sz::prefs::autoSelectLargeFiles));
}

template <>
FileRowsModel::Section LargeFinder::section(const LargeFileCategory& c, bool expanded)
{
    FileRowsModel::Section s{idText(c.id), rawValue(c.type), expanded, {}};
    s.files.reserve(c.items.size());
    for (const LargeFileItem& i : c.items)
        s.files.append(rowOf(i, QString()));
    return s;
}

template <>
std::optional<AchievementID> LargeFinder::earns(const LargeFileItem& i, const QDateTime&)
{
    return i.sizeBytes >= kHeavyweightBytes ? std::optional(AchievementID::heavyweight) : std::nullopt;
}

template <>
QString LargeFinder::failureLogLine(const QString& line)
{
    return localized("trash_downloads_failed_remove_log") + QLatin1Char(' ') + line;
}

// ---- Old files ----

template <>
const FinderProfile OldFinder::profile{"OldFilesManager", "OldFilesView", ZirezuvSidebarItem::oldFiles, "old_files_title",
    "clock.arrow.circlepath", sz::prefs::oldFilesFinalReport.name, sz::prefs::oldFilesSecurityScopedFolderBookmarks.name, "Todos",
    {.totalsOverAll = true, .categorySelectsHidden = true}};

template <>
qint64 OldFinder::thresholdBytes(const Defaults& d)
{
    return old::thresholdBytes(sz::prefs::stored(d, sz::prefs::oldFilesThresholdMB));
}

template <>
int OldFinder::clampedThreshold(int mb)
{
    return old::clampedThreshold(mb);
}

template <>
std::optional<QList<OldFileCategory>> OldFinder::build(
    const QList<MetadataItem>& results, const ScanScope& scope, const Defaults& d, const QDateTime& now)
{
    const auto limits = old::ageLimits(sz::prefs::stored(d, sz::prefs::oldFilesMonths), sz::prefs::stored(d, sz::prefs::veryOldFilesMonths));
    const auto cut = old::cutOffs(now, limits);
    // Having no usable cut-off dates differs from having no old files: nullopt makes resultsStore
    // return an empty function, while an empty list would replace the previous results.
    if (!cut)
        return std::nullopt;
    return old::buildCategories(results, scope, *cut);
}

template <>
FileRowsModel::Section OldFinder::section(const OldFileCategory& c, bool expanded)
{
    FileRowsModel::Section s{idText(c.id), rawValue(c.type), expanded, {}, true};
    const QList<OldFileItem> items = old::groupedByType(c.items);
    s.files.reserve(items.size());
    for (const OldFileItem& i : items)
        s.files.append(rowOf(i, rawValue(i.fileType)));
    return s;
}

template <>
std::optional<AchievementID> OldFinder::earns(const OldFileItem& i, const QDateTime& now)
{
    return old::earnsTimeCapsule(i, now) ? std::optional(AchievementID::time_capsule) : std::nullopt;
}

template <>
QString OldFinder::failureLogLine(const QString& line)
{
    return QStringLiteral("Failed to trash item at ") + line;
}

// ---- The lists ----

template <class Kind>
FinderManagerOf<Kind>::FinderManagerOf(FinderServices services, QObject* parent) : FinderManager(std::move(services), Kind::profile, parent)
{
}

// With totalsOverAll, set for old files, the sum ignores the current filters; large files count
// only what is shown. An empty m_all falls back to m_shown.
template <class Kind>
qint64 FinderManagerOf<Kind>::totalBytes() const
{
    qint64 sum = 0;
    for (const Category& c : Kind::profile.rules.totalsOverAll && !m_all.isEmpty() ? m_all : m_shown)
        sum += c.totalBytes();
    return sum;
}

// Chooses the list by the same condition as totalBytes, so that both describe the same files; the
// two conditions must change together.
template <class Kind>
QList<std::pair<QString, qint64>> FinderManagerOf<Kind>::countedFiles() const
{
    QList<std::pair<QString, qint64>> out;
    for (const Category& c : Kind::profile.rules.totalsOverAll && !m_all.isEmpty() ? m_all : m_shown)
        for (const auto& i : c.items)
            out.append({i.path, i.sizeBytes});
    return out;
}

// Only shown items count, as in beginRemoval: an item that is selected but filtered out is neither
// added up here nor moved to the Trash.
template <class Kind>
qint64 FinderManagerOf<Kind>::selectedBytes() const
{
    qint64 sum = 0;
    for (const Category& c : m_shown)
        for (const Item& i : c.items)
            if (i.isSelected)
                sum += i.sizeBytes;
    return sum;
}

template <class Kind>
int FinderManagerOf<Kind>::itemCount() const
{
    int n = 0;
    for (const Category& c : m_shown)
        n += int(c.items.size());
    return n;
}

template <class Kind>
void FinderManagerOf<Kind>::clearResults()
{
    m_all.clear();
    m_shown.clear();
}

template <class Kind>
qint64 FinderManagerOf<Kind>::queryThresholdBytes() const
{
    return Kind::thresholdBytes(*services().defaults);
}

// The list is built during this call, and the returned function only stores it, so the two steps
// can run at different times. That function uses this manager and must not run after the manager
// is destroyed. It is empty when build gave no list, so the caller has to test it before calling
// it.
template <class Kind>
std::function<void()> FinderManagerOf<Kind>::resultsStore(const QList<MetadataItem>& results)
{
    std::optional<QList<Category>> built = Kind::build(
        results, scanScope(*services().locations), *services().defaults, QDateTime::currentDateTime());
    if (!built)
        return {};
    return [this, categories = std::move(*built)] { m_all = categories; };
}

template <class Kind>
QList<FileRowsModel::Section> FinderManagerOf<Kind>::sections(const QSet<QString>& expanded) const
{
    QList<FileRowsModel::Section> out;
    out.reserve(m_shown.size());
    for (const Category& c : m_shown)
        out.append(Kind::section(c, expanded.contains(idText(c.id))));
    return out;
}

template <class Kind>
bool FinderManagerOf<Kind>::toggleItem(const QUuid& id)
{
    for (Category& c : m_shown)
        for (Item& i : c.items) {
            if (i.id != id)
                continue;
            i.isSelected = !i.isSelected;
            // The new state is copied into m_all rather than flipped there, so both lists agree
            // afterwards even if they did not before. Without this, a shown list derived from
            // m_all would lose the choice.
            for (Category& ac : m_all)
                for (Item& ai : ac.items)
                    if (ai.id == id)
                        ai.isSelected = i.isSelected;
            return true;
        }
    return false;
}

template <class Kind>
bool FinderManagerOf<Kind>::selectCategory(const QUuid& id, bool selected)
{
    for (Category& c : m_shown) {
        if (c.id != id)
            continue;
        QSet<QUuid> shownIds;
        for (Item& i : c.items) {
            i.isSelected = selected;
            shownIds.insert(i.id);
        }
        // Take a category of 10 files of which a search shows 3. For old files
        // categorySelectsHidden is true and all 10 change in m_all; for large files shownIds
        // limits the change to those 3.
        for (Category& ac : m_all)
            if (ac.id == id)
                for (Item& ai : ac.items)
                    if (Kind::profile.rules.categorySelectsHidden || shownIds.contains(ai.id))
                        ai.isSelected = selected;
        return true;
    }
    return false;
}

template <class Kind>
void FinderManagerOf<Kind>::clearSelection()
{
    // Both lists are cleared, so an item hidden by a filter does not come back selected.
    for (QList<Category>* list : {&m_shown, &m_all})
        for (Category& c : *list)
            for (Item& i : c.items)
                i.isSelected = false;
}

template <class Kind>
QList<QUuid> FinderManagerOf<Kind>::shownCategoryIds() const
{
    QList<QUuid> ids;
    for (const Category& c : m_shown)
        ids.append(c.id);
    return ids;
}

template <class Kind>
QList<TrashCandidate> FinderManagerOf<Kind>::beginRemoval()
{
    // The items are remembered because the lists may change before finishRemoval runs, and it
    // still needs their sizes and dates. The size and date put in each candidate are what
    // trashFiles compares with the disk.
    m_removing.clear();
    QList<TrashCandidate> candidates;
    for (const Category& c : m_shown)
        for (const Item& i : c.items)
            if (i.isSelected) {
                m_removing.append(i);
                candidates.append({i.path, i.sizeBytes, i.lastAccessed});
            }
    return candidates;
}

template <class Kind>
FinderManager::Removed FinderManagerOf<Kind>::finishRemoval(const QSet<QString>& trashed, const QDateTime& now)
{
    Removed r;
    for (const Item& i : std::as_const(m_removing)) {
        if (!trashed.contains(i.path))
            continue;
        r.freedBytes += i.sizeBytes;
        // The first file that qualifies decides the achievement; later ones only add their bytes.
        if (!r.earned)
            r.earned = Kind::earns(i, now);
    }
    m_removing.clear();
    if (!trashed.isEmpty()) {
        for (Category& c : m_all)
            c.items.removeIf([&](const Item& i) { return trashed.contains(i.path); });
        m_all.removeIf([](const Category& c) { return c.items.isEmpty(); });
    }
    return r;
}

template <class Kind>
bool FinderManagerOf<Kind>::dropRemoved(const RemovalMatcher& removal, QStringList* changed)
{
    bool dropped = false;
    for (Category& c : m_all)
        c.items.removeIf([&](const Item& i) {
            // A changed item stays in the list, and its path is handed back if the caller passed a
            // list for it; only a gone item is dropped.
            const RemovalEffect e = removal.effectOn(i.path);
            if (e == RemovalEffect::changed && changed)
                changed->append(i.path);
            dropped = dropped || e == RemovalEffect::gone;
            return e == RemovalEffect::gone;
        });
    m_all.removeIf([](const Category& c) { return c.items.isEmpty(); });
    return dropped;
}

template <class Kind>
bool FinderManagerOf<Kind>::applyLookedAgain(const QHash<QString, std::optional<qint64>>& sizes)
{
    bool any = false;
    for (Category& c : m_all) {
        // A path that is not in sizes is left alone, one with an empty value is dropped, and one
        // with a number gets that size. Dropping comes first, so the double dereference below
        // always finds a value.
        c.items.removeIf([&](const Item& i) {
            const auto it = sizes.constFind(i.path);
            return it != sizes.constEnd() && !*it;
        });
        for (Item& i : c.items)
            if (const auto it = sizes.constFind(i.path); it != sizes.constEnd()) {
                i.sizeBytes = **it;
                any = true;
            }
    }
    // The dropping pass did not note what it removed, so an empty value in sizes counts as a
    // change here, even if no listed item had that path.
    for (const auto& size : sizes)
        any = any || !size;
    m_all.removeIf([](const Category& c) { return c.items.isEmpty(); });
    return any;
}

template <class Kind>
int FinderManagerOf<Kind>::clampThreshold(int mb) const
{
    return Kind::clampedThreshold(mb);
}

template <class Kind>
QString FinderManagerOf<Kind>::failureLogLine(const QString& line) const
{
    return Kind::failureLogLine(line);
}

// The member templates are defined in this source file, so code elsewhere can link only to the
// kinds instantiated here; a further kind needs its own line.
template class FinderManagerOf<LargeFinder>;
template class FinderManagerOf<OldFinder>;

} // namespace sz::files
