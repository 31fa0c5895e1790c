/*
 * Decides which groups of duplicate files are shown, which of their copies are selected, how many
 * bytes that frees and which groups survive a removal. The selection functions edit the caller's
 * groups in place, while filtering and pruning build new lists and leave their input alone. Some
 * rules go by an item's position in its group and others by its creation date, so item order
 * matters to the former. Pairs recorded through DifferentContents::note are later used by apart to
 * take copies out of groups.
 */
#include "tools/duplicates/DuplicateRecords.h"

#include "core/FileKinds.h"

#include <QCollator>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <functional>

namespace sz::duplicates {

namespace {

// The type filter's values and the kinds of the shared MIME database each takes.
const QHash<QString, std::function<bool(FileKind)>>& typeFilters()
{
    using K = FileKind;
    // Built on the first call and shared afterwards. typeLabelKey builds label keys from the same
    // entries, so a new entry here also needs a "duplicate_filter_" text.
    static const QHash<QString, std::function<bool(FileKind)>> table = {
        {QStringLiteral("images"), [](K k) { return k == K::image; }},
        {QStringLiteral("videos"), [](K k) { return k == K::video; }},
        {QStringLiteral("audio"), [](K k) { return k == K::audio; }},
        {QStringLiteral("documents"), [](K k) { return isDocumentKind(k); }},
        {QStringLiteral("archives"), [](K k) { return k == K::archive; }},
        {QStringLiteral("installers"), [](K k) { return k == K::installer || k == K::application; }},
    };
    return table;
}

QString firstName(const DuplicateGroup& g) { return g.items.isEmpty() ? QString() : g.items.first().name; }

// Indices of the oldest and the newest item: the first of equal earliest dates, the last of equal
// latest dates.
std::pair<int, int> oldestAndNewest(const QList<DuplicateFileItem>& items)
{
    // The strict test keeps the first of equal dates and the negated one moves on to the last:
    // days 5, 3, 3, 5 give oldest 1 and newest 3. An empty list would give 0 and 0, which are no
    // valid indices, so callers rule it out first.
    int oldest = 0, newest = 0;
    for (int i = 1; i < items.size(); ++i) {
        if (items[i].creationDate < items[oldest].creationDate)
            oldest = i;
        if (!(items[i].creationDate < items[newest].creationDate))
            newest = i;
    }
    return {oldest, newest};
}

} // namespace

QStringList parseIgnoredExtensions(const QString& setting)
{
    QStringList out;
    for (QString piece : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The range [a, b) shrinks from both ends, and the a < b tests stop a piece of blanks from
        // being read out of bounds. " JPG ,,\tpng" gives "jpg" and "png".
        qsizetype a = 0, b = piece.size();
        while (a < b && (piece[a] == QLatin1Char(' ') || piece[a] == QLatin1Char('\t')))
            ++a;
        while (b > a && (piece[b - 1] == QLatin1Char(' ') || piece[b - 1] == QLatin1Char('\t')))
            --b;
        piece = piece.mid(a, b - a).toLower();
        if (!piece.isEmpty())
            out.append(piece);
    }
    return out;
}

QString lowerExtension(const QString& name)
{
    // Cutting at the last slash keeps a dot in a folder name from counting: "a.b/readme" has no
    // extension. Without a slash, -1 + 1 takes the whole name.
    const QString last = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    // "x.tar.GZ" gives "gz", and a name ending in a dot gives an empty text, just like one without
    // a dot.
    return dot < 0 ? QString() : last.mid(dot + 1).toLower();
}

bool matchesType(const DuplicateGroup& group, const QString& type)
{
    if (group.items.isEmpty())
        return false;
    const auto it = typeFilters().constFind(type);
    if (it == typeFilters().constEnd())
        return true;
    // The first item's name decides for the whole group.
    return (*it)(fileKind(group.items.first().name));
}

QList<DuplicateGroup> filteredGroups(const QList<DuplicateGroup>& all, const QString& searchQuery, const QString& sort, const QString& type)
{
    QList<DuplicateGroup> out;
    out.reserve(all.size());
    for (const DuplicateGroup& g : all) {
        // One matching name keeps the group with all its items. A group without items never passes
        // a non-empty search.
        if (!searchQuery.isEmpty() && std::none_of(g.items.begin(), g.items.end(), [&](const DuplicateFileItem& i) {
                return i.name.contains(searchQuery, Qt::CaseInsensitive);
            }))
            continue;
        out.append(g);
    }
    if (sort == QLatin1String("size")) {
        // Compares the size of one copy, not the bytes the group wastes. Groups of equal size keep
        // their incoming order.
        std::stable_sort(out.begin(), out.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.sizeBytes > b.sizeBytes; });
    } else if (sort == QLatin1String("alphabetical")) {
        // Names are compared by locale rules, and those that differ only in case count as equal,
        // so they keep their incoming order.
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(out.begin(), out.end(),
            [&](const DuplicateGroup& a, const DuplicateGroup& b) { return collator.compare(firstName(a), firstName(b)) < 0; });
    }
    // "all" skips the filter, so a group without items can stay. Any other value, even an unknown
    // one, drops such groups through matchesType.
    if (type != QLatin1String("all"))
        out.removeIf([&](const DuplicateGroup& g) { return !matchesType(g, type); });
    return out;
}

qint64 reclaimableBytes(const QList<DuplicateGroup>& groups)
{
    qint64 sum = 0;
    for (const DuplicateGroup& g : groups)
        sum += g.wastedBytes();
    return sum;
}

qint64 selectedBytes(const QList<DuplicateGroup>& groups)
{
    qint64 sum = 0;
    for (const DuplicateGroup& g : groups) {
        // Summed per group so the staying copy can be taken off: of three 10-byte copies, two
        // selected give 20, and all three give 30 - 10 = 20.
        qint64 selected = 0;
        qsizetype count = 0;
        for (const DuplicateFileItem& i : g.items)
            if (i.isSelected) {
                selected += i.sizeBytes;
                ++count;
            }
        // Every copy selected: one stays (all copies of a group have one size).
        if (count > 0 && count == g.items.size())
            selected -= g.items.first().sizeBytes;
        sum += selected;
    }
    return sum;
}

void applyScanKeepRule(QList<DuplicateFileItem>& items, const QString& rule)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Goes by position alone and reads no dates, so the items must already be sorted. A single
        // item ends up unselected under every rule.
        if (rule == QLatin1String("off"))
            items[i].isSelected = false;
        else if (rule == QLatin1String("oldest"))
            items[i].isSelected = i != 0;
        else
            items[i].isSelected = i != items.size() - 1;
    }
}

void applyAutoKeep(QList<DuplicateGroup>& groups, const QString& rule)
{
    const bool off = rule == QLatin1String("off"), oldest = rule == QLatin1String("oldest"), newest = rule == QLatin1String("newest");
    // Leaves before anything is written, so an unknown rule keeps the user's selection.
    if (!off && !oldest && !newest)
        return;
    for (DuplicateGroup& g : groups) {
        if (g.items.isEmpty())
            continue;
        // Found by date, whatever the item order: days 3, 1, 2 under "oldest" leave index 1
        // unselected and select 0 and 2.
        const auto [o, n] = oldestAndNewest(g.items);
        for (int i = 0; i < g.items.size(); ++i)
            g.items[i].isSelected = off ? false : oldest ? i != o : i != n;
    }
}

void selectAllButFirst(QList<DuplicateGroup>& groups)
{
    for (DuplicateGroup& g : groups) {
        // A group with fewer than two items keeps its selection as it is.
        if (g.items.size() < 2)
            continue;
        for (int i = 0; i < g.items.size(); ++i)
            g.items[i].isSelected = i != 0;
    }
}

bool toggleItemSelection(QList<DuplicateGroup>& groups, const QUuid& id)
{
    for (DuplicateGroup& g : groups)
        for (DuplicateFileItem& i : g.items)
            if (i.id == id) {
                i.isSelected = !i.isSelected;
                return true;
            }
    return false;
}

bool toggleGroupSelection(QList<DuplicateGroup>& groups, const QUuid& groupId)
{
    for (DuplicateGroup& g : groups) {
        if (g.id != groupId)
            continue;
        // Read before the loop starts writing, so every item gets the same value. With 1 of 3
        // selected the first call clears all, and a second selects all 3.
        const bool any = std::any_of(g.items.begin(), g.items.end(), [](const DuplicateFileItem& i) { return i.isSelected; });
        for (DuplicateFileItem& i : g.items)
            i.isSelected = !any;
        return true;
    }
    return false;
}

void deselectAll(QList<DuplicateGroup>& groups)
{
    for (DuplicateGroup& g : groups)
        for (DuplicateFileItem& i : g.items)
            i.isSelected = false;
}

int keptIndexWhenAllSelected(const DuplicateGroup& group, const QString& rule)
{
    if (group.items.isEmpty())
        return -1;
    // Uses the same search as applyAutoKeep, so for "oldest" and "newest" both spare the same
    // copy. "off" and unknown rules fall to the oldest.
    const auto [o, n] = oldestAndNewest(group.items);
    return rule == QLatin1String("newest") ? n : o;
}

QList<DuplicateGroup> pruneRemovedItems(const QList<DuplicateGroup>& groups, const QSet<QString>& removedPaths)
{
    QList<DuplicateGroup> out;
    out.reserve(groups.size());
    // Each group is taken by value, so removing items leaves the caller's list untouched. A sole
    // surviving copy goes together with its group, since it duplicates nothing any more.
    for (DuplicateGroup g : groups) {
        g.items.removeIf([&](const DuplicateFileItem& i) { return removedPaths.contains(i.path); });
        if (g.items.size() >= 2)
            out.append(std::move(g));
    }
    return out;
}

QList<DuplicateGroup> pruneRemoved(const QList<DuplicateGroup>& groups, const RemovalMatcher& removal, QList<DuplicateFileItem>* changed)
{
    QList<DuplicateGroup> out;
    out.reserve(groups.size());
    for (DuplicateGroup g : groups) {
        g.items.removeIf([&](const DuplicateFileItem& i) {
            // Matching is done on file system bytes because the shown path may have lost some to
            // U+FFFD. The array is a named local so that the view passed to effectOn stays valid
            // during the call.
            const QByteArray native = i.nativePath.isEmpty() ? QFile::encodeName(i.path) : i.nativePath;
            const RemovalEffect e = removal.effectOn(QByteArrayView(native));
            // The copy is reported here even if its group then falls below two and is dropped.
            if (e == RemovalEffect::changed && changed)
                changed->append(i);
            return e == RemovalEffect::gone;
        });
        if (g.items.size() >= 2)
            out.append(std::move(g));
    }
    return out;
}

QList<DuplicateGroup> pruneItemIds(const QList<DuplicateGroup>& groups, const QSet<QUuid>& ids)
{
    QList<DuplicateGroup> out;
    out.reserve(groups.size());
    for (DuplicateGroup g : groups) {
        g.items.removeIf([&](const DuplicateFileItem& i) { return ids.contains(i.id); });
        if (g.items.size() >= 2)
            out.append(std::move(g));
    }
    return out;
}

void DifferentContents::note(const DuplicateFileItem& kept, const DuplicateFileItem& other)
{
    const Version a = versionOf(kept), b = versionOf(other);
    // The smaller version goes first, and apart must build its lookup the same way or it would
    // miss the pair. A file modified later has another version, so its old pairs no longer match.
    m_pairs.insert(a < b ? std::pair(a, b) : std::pair(b, a));
}

QList<DuplicateGroup> DifferentContents::apart(const QList<DuplicateGroup>& groups) const
{
    // With nothing noted the groups come back as they are, without the check for two copies.
    if (m_pairs.empty())
        return groups;
    QList<DuplicateGroup> out;
    out.reserve(groups.size());
    for (DuplicateGroup g : groups) {
        // Each copy is compared only with those already staying. If A and B are noted as
        // different, A stays and B leaves; C is then held against A alone, so a noted pair of B
        // and C does not remove it.
        QList<DuplicateFileItem> stay;
        for (const DuplicateFileItem& i : g.items) {
            const Version v = versionOf(i);
            const bool differs = std::any_of(stay.cbegin(), stay.cend(), [&](const DuplicateFileItem& s) {
                const Version w = versionOf(s);
                return m_pairs.contains(v < w ? std::pair(v, w) : std::pair(w, v));
            });
            if (!differs)
                stay.append(i);
        }
        g.items = std::move(stay);
        if (g.items.size() >= 2)
            out.append(std::move(g));
    }
    return out;
}

QString fileTypeSymbol(const QString& name) { return fileKindSymbol(name); }

QString sortLabelKey(const QString& sort)
{
    return sort == QLatin1String("alphabetical") ? QStringLiteral("sort_alphabetical") : QStringLiteral("sort_size");
}

MethodTextKeys methodTextKeys(const QString& method)
{
    if (method == QLatin1String("fast"))
        return {QStringLiteral("duplicate_files_subtitle_fast"), QStringLiteral("duplicate_files_intro_description_fast"),
            QStringLiteral("duplicate_files_fast_method_desc")};
    return {QStringLiteral("duplicate_files_subtitle"), QStringLiteral("duplicate_files_intro_description"),
        QStringLiteral("duplicate_files_precise_method_desc")};
}

QString typeLabelKey(const QString& type)
{
    // "images" gives "duplicate_filter_images". A value outside the filter table, such as "all",
    // gets the any-type label, in line with matchesType letting it through.
    if (typeFilters().contains(type))
        return QStringLiteral("duplicate_filter_") + type;
    return QStringLiteral("duplicate_filter_any_type");
}

} // namespace sz::duplicates
