/*
 * Answers a list view's questions about groups of duplicate files, one row per group, working out
 * each role's value on demand from the stored groups and the set of expanded ids. Both are
 * replaced together in setGroups, which compares the new state with the old to choose between a
 * full reset and change signals for single rows. The id text that data hands out can be given back
 * to rowOf to find the row again.
 */
#include "tools/duplicates/DuplicateGroupsModel.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QLocale>

namespace sz::duplicates {

namespace {

// An item's id stands for its name, path, size and date here: only ids, selection, expansion and
// the number of items are compared.
bool sameRow(const DuplicateGroup& a, bool aExpanded, const DuplicateGroup& b, bool bExpanded)
{
    // The sizes must be equal before the loop, which uses one index for both lists.
    if (a.id != b.id || aExpanded != bExpanded || a.items.size() != b.items.size())
        return false;
    for (int i = 0; i < a.items.size(); ++i)
        if (a.items[i].id != b.items[i].id || a.items[i].isSelected != b.items[i].isSelected)
            return false;
    return true;
}

} // namespace

// Rows have no children, so a valid parent reports 0.
int DuplicateGroupsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_groups.size()); }

QString DuplicateGroupsModel::titleText(const DuplicateGroup& group)
{
    // first() must not be called on an empty list, so a group without items gets the count 0 and
    // an empty name.
    return format(
        localized("duplicate_files_group_format"), int(group.items.size()), group.items.isEmpty() ? QString() : group.items.first().name);
}

QString DuplicateGroupsModel::wastedText(const DuplicateGroup& group)
{
    return format(localized("duplicate_files_wasted_format"), formatByteCount(group.wastedBytes(), false));
}

QVariantList DuplicateGroupsModel::itemsOf(const DuplicateGroup& group) const
{
    QVariantList out;
    out.reserve(group.items.size());
    for (const DuplicateFileItem& i : group.items) {
        // "/home/a.txt" gives the folder "/home". For "/a.txt" the slash is at 0 and the folder
        // would come out empty, so "/" is used.
        const qsizetype slash = i.path.lastIndexOf(QLatin1Char('/'));
        out.append(QVariantMap{
            {QStringLiteral("itemId"), i.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("name"), i.name},
            {QStringLiteral("path"), i.path},
            {QStringLiteral("folder"), slash > 0 ? i.path.left(slash) : QStringLiteral("/")},
            {QStringLiteral("dateText"), formatDate(i.creationDate, DateStyle::Medium)},
            {QStringLiteral("sizeText"), formatByteCount(i.sizeBytes, false)},
            {QStringLiteral("selected"), i.isSelected},
        });
    }
    return out;
}

QVariant DuplicateGroupsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_groups.size())
        return {};
    const DuplicateGroup& g = m_groups.at(index.row());
    int selected = 0;
    for (const DuplicateFileItem& i : g.items)
        selected += i.isSelected ? 1 : 0;
    // Without the empty check, 0 == 0 would report a group without items as fully selected. Of 3
    // items, 3 selected is all, 1 or 2 is partial.
    const bool all = !g.items.isEmpty() && selected == g.items.size();
    switch (role) {
    case GroupIdRole: return g.id.toString(QUuid::WithoutBraces);
    case TitleRole: return titleText(g);
    case WastedTextRole: return wastedText(g);
    case SymbolRole: return g.items.isEmpty() ? QString() : fileTypeSymbol(g.items.first().name);
    case ItemCountRole: return int(g.items.size());
    case AllSelectedRole: return all;
    case PartiallySelectedRole: return selected > 0 && !all;
    case ExpandedRole: return m_expanded.contains(g.id);
    case ItemsRole: return m_expanded.contains(g.id) ? itemsOf(g) : QVariantList();
    default: return {};
    }
}

QHash<int, QByteArray> DuplicateGroupsModel::roleNames() const
{
    return {{GroupIdRole, "groupId"}, {TitleRole, "title"}, {WastedTextRole, "wastedText"}, {SymbolRole, "symbol"},
        {ItemCountRole, "itemCount"}, {AllSelectedRole, "allSelected"}, {PartiallySelectedRole, "partiallySelected"},
        {ExpandedRole, "expanded"}, {ItemsRole, "items"}};
}

void DuplicateGroupsModel::setGroups(const QList<DuplicateGroup>& groups, const QSet<QUuid>& expanded)
{
    bool sameOrder = groups.size() == m_groups.size();
    // A group that goes from 3 copies to 2 also ends in a reset, even if its id and place are the
    // same.
    for (int i = 0; sameOrder && i < groups.size(); ++i)
        sameOrder = groups[i].id == m_groups[i].id && groups[i].items.size() == m_groups[i].items.size();
    if (!sameOrder) {
        beginResetModel();
        m_groups = groups;
        m_expanded = expanded;
        endResetModel();
        emit countChanged();
        return;
    }
    QList<int> changed;
    // This has to run before the members are overwritten, since it compares against the old rows.
    for (int i = 0; i < groups.size(); ++i)
        if (!sameRow(groups[i], expanded.contains(groups[i].id), m_groups[i], m_expanded.contains(m_groups[i].id)))
            changed.append(i);
    // The new state is stored before the signals, because a view may call data as soon as it
    // receives one.
    m_groups = groups;
    m_expanded = expanded;
    // Neighbouring changed rows are told in one range.
    for (int k = 0; k < changed.size();) {
        // Changed rows 2, 3, 4 and 7 give two signals: 2 to 4, then 7 to 7.
        int end = k;
        while (end + 1 < changed.size() && changed[end + 1] == changed[end] + 1)
            ++end;
        emit dataChanged(index(changed[k]), index(changed[end]));
        k = end + 1;
    }
}

int DuplicateGroupsModel::rowOf(const QString& groupId) const
{
    // Text that is no UUID parses to the null id, which matches only a group whose own id is null.
    const QUuid id(groupId);
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].id == id)
            return i;
    return -1;
}

} // namespace sz::duplicates
