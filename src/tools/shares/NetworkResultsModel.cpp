/*
 * Turns the manager's findings into the flat rows a list view shows. A change of manager, filter,
 * search, sort or expansion, and the manager's itemsChanged, all lead to rebuild, which filters
 * and sorts the findings into m_filtered and lays out m_rows over them. A row refers to its
 * finding by index into m_filtered, so the two lists have to be replaced together. data() answers
 * from the row first and then from the finding behind it. Select-all goes the other way: the model
 * asks the manager to change the selection and picks up the result through itemsChanged.
 */
#include "tools/shares/NetworkResultsModel.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/SettingsKeys.h"
#include "strings/AppLanguage.h"
#include "tools/shares/NetworkScannerManager.h"

#include <QCollator>
#include <QColor>
#include <QLocale>

#include <algorithm>

namespace sz::shares {

namespace {

// Both the select-all row in rebuild and toggleSelectAll go by this test, so the box shows the
// state of exactly the findings it switches. Trash, compatibility metadata and duplicates stay out
// of it and have cards of their own.
bool isRegular(NetworkFileCategory c)
{
    return c == NetworkFileCategory::junk || c == NetworkFileCategory::crossPlatformJunk || c == NetworkFileCategory::large;
}

const char* symbolOf(NetworkFileCategory c)
{
    switch (c) {
    case NetworkFileCategory::junk: return "trash.fill";
    case NetworkFileCategory::crossPlatformJunk: return "pc";
    case NetworkFileCategory::compatibilityMetadata: return "doc.badge.gearshape";
    case NetworkFileCategory::large: return "archivebox.fill";
    case NetworkFileCategory::duplicates: return "doc.on.doc.fill";
    case NetworkFileCategory::trash: return "trash.fill";
    }
    // Reached when the value matches no case above. With no default label, the compiler can warn
    // when a new category lacks a symbol.
    return "";
}

QColor tintOf(NetworkFileCategory c)
{
    switch (c) {
    case NetworkFileCategory::junk:
    case NetworkFileCategory::trash: return QColor(255, 149, 0);
    case NetworkFileCategory::crossPlatformJunk: return QColor::fromRgbF(0, 0.72f, 0.78f);
    case NetworkFileCategory::compatibilityMetadata: return QColor::fromRgbF(0, 0.65f, 0.68f);
    case NetworkFileCategory::large: return QColor(175, 82, 222);
    case NetworkFileCategory::duplicates: return QColor(0, 122, 255);
    }
    return {};
}

} // namespace

NetworkResultsModel::NetworkResultsModel(QObject* parent) : QAbstractListModel(parent)
{
    // The category titles and dates are worded, and the order by type sorted, in the interface
    // language: a switch computes the list again.
    connect(&Defaults::standard(), &Defaults::changed, this, [this](const QString& key) {
        if (key == sz::prefs::name(sz::prefs::appLanguage))
            refresh();
    });
}

QObject* NetworkResultsModel::manager() const { return m_manager.data(); }

void NetworkResultsModel::setManager(QObject* m)
{
    // An object of another type casts to null, so it detaches the model just as a null manager
    // does.
    auto* typed = qobject_cast<NetworkScannerManager*>(m);
    if (typed == m_manager)
        return;
    // Without this the former manager's itemsChanged would go on triggering rebuilds here.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = typed;
    if (m_manager)
        connect(m_manager, &NetworkScannerManager::itemsChanged, this, &NetworkResultsModel::rebuild);
    emit managerChanged();
    // Runs for a null manager too, which empties the list.
    rebuild();
}

void NetworkResultsModel::setSelectedCategory(const QString& v)
{
    if (v == m_category)
        return;
    m_category = v;
    // Goes out before the rebuild, so a listener still finds the old rows here. The new ones are
    // announced by rowsRebuilt, which is also the notify signal of filteredCount and
    // regularAllSelected.
    emit filtersChanged();
    rebuild();
}

void NetworkResultsModel::setSearchQuery(const QString& v)
{
    if (v == m_search)
        return;
    m_search = v;
    emit filtersChanged();
    rebuild();
}

void NetworkResultsModel::setSelectedSort(const QString& v)
{
    if (v == m_sort)
        return;
    m_sort = v;
    emit filtersChanged();
    rebuild();
}

void NetworkResultsModel::setDuplicatesExpanded(bool v)
{
    if (v == m_expanded)
        return;
    // Affects the rows alone: the duplicates stay in m_filtered and in the card's count while the
    // card is closed.
    m_expanded = v;
    emit filtersChanged();
    rebuild();
}

QList<NetworkFileItem> NetworkResultsModel::filterAndSort(
    const QList<NetworkFileItem>& items, const QString& category, const QString& search, const QString& sort)
{
    const QString needle = search.trimmed();
    QList<NetworkFileItem> out;
    for (const NetworkFileItem& i : items) {
        // An identifier that no category has matches nothing and gives an empty list; "all" is the
        // one value that skips the test.
        if (category != QLatin1String("all") && filterIdentifier(i.category) != category)
            continue;
        // A finding is dropped when neither its name nor its path holds the text. A search of
        // blanks is empty once trimmed and drops nothing.
        if (!needle.isEmpty() && !i.name.contains(needle, Qt::CaseInsensitive) && !i.path.contains(needle, Qt::CaseInsensitive))
            continue;
        out.append(i);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    if (sort == QLatin1String("name")) {
        std::stable_sort(out.begin(), out.end(),
            [&](const NetworkFileItem& a, const NetworkFileItem& b) { return collator.compare(a.name, b.name) < 0; });
    } else if (sort == QLatin1String("type")) {
        // Titles once per category, in the current language.
        QHash<int, QString> titles;
        // The loop ends at trash, so a category numbered after it would be missing here and sort
        // under an empty title. Looking the titles up beforehand saves a translation in each
        // comparison.
        for (int c = 0; c <= int(NetworkFileCategory::trash); ++c)
            titles.insert(c, localized(categoryTitleKey(NetworkFileCategory(c))));
        std::stable_sort(out.begin(), out.end(), [&](const NetworkFileItem& a, const NetworkFileItem& b) {
            const QString& ta = titles[int(a.category)];
            const QString& tb = titles[int(b.category)];
            if (ta != tb)
                return collator.compare(ta, tb) < 0;
            return collator.compare(a.name, b.name) < 0;
        });
    } else {
        // Takes "size" and any unknown value. Findings of equal size keep the order in which the
        // manager lists them, because the sort is stable and the comparison strict.
        std::stable_sort(
            out.begin(), out.end(), [](const NetworkFileItem& a, const NetworkFileItem& b) { return a.sizeBytes > b.sizeBytes; });
    }
    return out;
}

// Collects the duplicates of m_filtered by group, with `at` mapping a group's key to its position
// in `groups`. Findings of groups A, B, A give [A, A] and [B]; members keep the list's current
// order. Because it works on the filtered list, a search can leave a group with fewer members than
// the scan found.
QList<QList<NetworkFileItem>> NetworkResultsModel::duplicateGroups() const
{
    QList<QList<NetworkFileItem>> groups;
    QHash<QUuid, qsizetype> at;
    for (const NetworkFileItem& i : m_filtered) {
        if (i.category != NetworkFileCategory::duplicates)
            continue;
        // A duplicate without a group id is keyed by its own id and so forms a group of one.
        const QUuid key = i.duplicateGroupID.value_or(i.id);
        auto it = at.find(key);
        if (it == at.end()) {
            it = at.insert(key, groups.size());
            groups.append(QList<NetworkFileItem>());
        }
        groups[*it].append(i);
    }
    // Ranks by the size of the first member, not by the group's total: two copies of 5 MB come
    // before ten copies of 3 MB. Groups of equal size stay in the order of the chosen sort, as
    // this sort is stable too.
    std::stable_sort(groups.begin(), groups.end(), [](const QList<NetworkFileItem>& a, const QList<NetworkFileItem>& b) {
        return (a.isEmpty() ? 0 : a.first().sizeBytes) > (b.isEmpty() ? 0 : b.first().sizeBytes);
    });
    return groups;
}

void NetworkResultsModel::rebuild()
{
    const QList<NetworkFileItem> none;
    QList<NetworkFileItem> next = filterAndSort(m_manager ? m_manager->items() : none, m_category, m_search, m_sort);
    // Build the rows over the new list; indexes into `next`.
    QList<Row> rows;
    // Duplicates are left out of these lists, since their rows are built from duplicateGroups
    // after the swap below.
    QList<int> regular, trash, compat;
    for (int i = 0; i < next.size(); ++i) {
        const NetworkFileCategory c = next[i].category;
        if (isRegular(c))
            regular.append(i);
        else if (c == NetworkFileCategory::trash)
            trash.append(i);
        else if (c == NetworkFileCategory::compatibilityMetadata)
            compat.append(i);
    }
    // Starts false when there are no regular findings; otherwise an empty list would count as
    // fully selected.
    bool allSelected = !regular.isEmpty();
    for (int i : regular)
        allSelected = allSelected && next[i].isSelected;
    if (!regular.isEmpty()) {
        // The index -1 marks a row with no finding behind it, which data() relies on. The last
        // value is the count the row shows.
        rows.append({QStringLiteral("selectAll"), {}, -1, int(regular.size())});
        for (int i : regular)
            rows.append({QStringLiteral("item"), {}, i, 0});
    }
    if (!trash.isEmpty()) {
        rows.append({QStringLiteral("cardHeader"), QStringLiteral("trash"), -1, int(trash.size())});
        for (int i : trash)
            rows.append({QStringLiteral("item"), QStringLiteral("trash"), i, 0});
    }
    if (!compat.isEmpty()) {
        rows.append({QStringLiteral("cardHeader"), QStringLiteral("compatibility"), -1, int(compat.size())});
        for (int i : compat)
            rows.append({QStringLiteral("item"), QStringLiteral("compatibility"), i, 0});
    }
    // Has to come before duplicateGroups, which reads m_filtered. The indexes collected above now
    // fit m_filtered, while `next` holds the previous list, needed below to compare old rows with
    // new ones.
    std::swap(m_filtered, next);
    const QList<QList<NetworkFileItem>> groups = duplicateGroups();
    int dupCount = 0;
    for (const auto& g : groups)
        dupCount += int(g.size());
    if (dupCount > 0) {
        rows.append({QStringLiteral("cardHeader"), QStringLiteral("duplicates"), -1, dupCount});
        if (m_expanded) {
            // duplicateGroups returns copies of the findings, so their ids lead back to the
            // indexes that the rows store.
            QHash<QUuid, int> indexOf;
            for (int i = 0; i < m_filtered.size(); ++i)
                indexOf.insert(m_filtered[i].id, i);
            for (const auto& g : groups) {
                rows.append({QStringLiteral("groupHeading"), QStringLiteral("duplicates"), -1, int(g.size())});
                for (const NetworkFileItem& i : g)
                    rows.append({QStringLiteral("item"), QStringLiteral("duplicates"), indexOf.value(i.id), 0});
            }
        }
    }
    // The cards' edges and the spaces the rows leave below them.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        Row& row = rows[r];
        if (row.card.isEmpty())
            continue;
        // A card's rows are adjacent, so looking at the following row is enough to find its last
        // one.
        const bool nextInCard = r + 1 < rows.size() && rows[r + 1].card == row.card;
        row.cardFirst = row.kind == QLatin1String("cardHeader");
        row.cardLast = !nextInCard;
        // A duplicate group: its heading and its rows 6 apart, the next group 8 below.
        const bool inGroup = row.card == QLatin1String("duplicates") && row.kind != QLatin1String("cardHeader") && nextInCard
            && rows[r + 1].kind != QLatin1String("groupHeading");
        // For a heading with two files followed by another heading, the gaps are 6, 6 and 8: the
        // second file is followed by a heading and so leaves the wider space.
        row.gapAfter = inGroup ? 6 : 8;
    }
    // Same rows as before (a selection changed): update them in place, so the list keeps its
    // place; otherwise reset.
    bool same = rows.size() == m_rows.size();
    // Old indexes are looked up in `next`, which is the previous list by now, and new ones in
    // m_filtered. Comparing the ids rather than the indexes lets a finding count as the same after
    // it has moved in the list.
    for (qsizetype r = 0; same && r < rows.size(); ++r)
        same = rows[r].kind == m_rows[r].kind && rows[r].card == m_rows[r].card && rows[r].count == m_rows[r].count
            && (rows[r].item < 0) == (m_rows[r].item < 0)
            && (rows[r].item < 0 || next.value(m_rows[r].item).id == m_filtered[rows[r].item].id);
    // Set before the signals below, because a view reading the select-all row in answer to them
    // gets this value.
    m_regularAllSelected = allSelected;
    if (same) {
        // The rows are replaced even when they look the same, since their indexes may differ and
        // m_filtered has already changed. Only the selection role is announced, so another role
        // that can change under the same ids would have to be added to the list.
        m_rows = std::move(rows);
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectedRole});
    } else {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    emit rowsRebuilt();
}

void NetworkResultsModel::refresh()
{
    // No row is taken for the same, so every row is read again.
    m_rows.clear();
    rebuild();
}

int NetworkResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant NetworkResultsModel::data(const QModelIndex& index, int role) const
{
    // A view may still ask for a row that has gone; it gets an invalid value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows[index.row()];
    switch (role) {
    case KindRole: return r.kind;
    case CardRole: return r.card;
    case CountRole: return r.count;
    case CardFirstRole: return r.cardFirst;
    case CardLastRole: return r.cardLast;
    case GapAfterRole: return r.gapAfter;
    case SelectedRole:
        if (r.kind == QLatin1String("selectAll"))
            return m_regularAllSelected;
        // An item row goes on to the second switch, which reads the selection from its finding.
        break;
    default: break;
    }
    // Headers and the select-all row stop here, before -1 could be used as an index.
    if (r.item < 0)
        return {};
    const NetworkFileItem& i = m_filtered[r.item];
    switch (role) {
    case ItemIdRole: return i.id.toString();
    case NameRole: return i.name;
    case PathRole: return i.path;
    case SizeTextRole: return formatByteCount(i.sizeBytes, true);
    case CategoryRole: return filterIdentifier(i.category);
    case CategoryTitleRole: return localized(categoryTitleKey(i.category));
    case SymbolRole: return QString::fromLatin1(symbolOf(i.category));
    case TintRole: return tintOf(i.category);
    case SelectedRole: return i.isSelected;
    case KeepRole: return i.isRecommendedKeep;
    case ModifiedTextRole: {
        const auto d = i.modificationDate();
        if (!d)
            return QString();
        return format(localized("network_scanner_modified_format"), formatDate(*d, DateStyle::Medium, TimeStyle::Short));
    }
    case DetailRole:
        if (i.category == NetworkFileCategory::trash) {
            // Takes the second part from the end as the volume: "/mnt/nas/.Trash-1000" gives
            // "nas". A trash folder directly under the root gives an empty part, shown as "/".
            const QString volume = i.path.section(QLatin1Char('/'), -2, -2);
            return QStringList{format(localized("network_scanner_trash_volume_format"), volume.isEmpty() ? QStringLiteral("/") : volume),
                countText(
                    "network_scanner_trash_items_format", i.containedItemCount, i.containedItemCount, formatByteCount(i.sizeBytes, true))};
        }
        return {};
    default: return {};
    }
}

QHash<int, QByteArray> NetworkResultsModel::roleNames() const
{
    // These names are what delegates bind to, so renaming one breaks the QML that uses it without
    // a compile error.
    return {{KindRole, "kind"}, {CardRole, "card"}, {ItemIdRole, "itemId"}, {NameRole, "name"}, {PathRole, "path"},
        {SizeTextRole, "sizeText"}, {CategoryRole, "category"}, {CategoryTitleRole, "categoryTitle"}, {SymbolRole, "symbol"},
        {TintRole, "tint"}, {SelectedRole, "selected"}, {KeepRole, "keep"}, {ModifiedTextRole, "modifiedText"}, {CountRole, "count"},
        {DetailRole, "detail"}, {CardFirstRole, "cardFirst"}, {CardLastRole, "cardLast"}, {GapAfterRole, "gapAfter"}};
}

void NetworkResultsModel::toggleSelectAll()
{
    if (!m_manager)
        return;
    QStringList ids;
    // Goes through the filtered list, so findings hidden by the filter or the search keep their
    // selection.
    for (const NetworkFileItem& i : m_filtered)
        if (isRegular(i.category))
            ids.append(i.id.toString());
    if (ids.isEmpty())
        return;
    // With two of three selected the flag is false and the call selects the third; the next call
    // then clears all three. The flag itself follows in the rebuild that the manager's
    // itemsChanged sets off.
    m_manager->setSelected(ids, !m_regularAllSelected);
}

QString NetworkResultsModel::sortLabel(const QString& sort) const
{
    if (sort == QLatin1String("name"))
        return localized("network_scanner_filter_name");
    if (sort == QLatin1String("type"))
        return localized("network_scanner_filter_type");
    // Falls back to size for an unknown value, as filterAndSort does.
    return localized("network_scanner_filter_size");
}

QString NetworkResultsModel::categoryFilterLabel(const QString& c) const
{
    static const QHash<QString, const char*> keys = {{QStringLiteral("junk"), "network_scanner_filter_junk"},
        {QStringLiteral("cross_platform"), "network_scanner_filter_cross_platform"},
        {QStringLiteral("compatibility_metadata"), "network_scanner_filter_compatibility_metadata"},
        {QStringLiteral("large"), "network_scanner_filter_large"}, {QStringLiteral("duplicates"), "network_scanner_filter_duplicates"},
        {QStringLiteral("trash"), "network_scanner_trash_title"}};
    // "all" is not in the table and gets its label through this fallback, together with unknown
    // identifiers.
    return localized(keys.value(c, "network_scanner_filter_all_types"));
}

QString NetworkResultsModel::comparisonLabel(const QString& value) const
{
    return localized(value == QLatin1String("precise") ? "network_scanner_comparison_precise" : "network_scanner_comparison_fast");
}

} // namespace sz::shares
