#include "tools/trash/TrashRowsModel.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "strings/AppLanguage.h"

#include <QLocale>

namespace sz::trash {

TrashRowsModel::TrashRowsModel(QObject* parent) : QAbstractListModel(parent)
{
    // Every text and date of a row is worded in the interface's language: a switch rewords them
    // all in place.
    connect(&Defaults::standard(), &Defaults::changed, this, [this](const QString& key) {
        if (key == sz::prefs::name(sz::prefs::appLanguage) && !m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    });
}

int TrashRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QString TrashRowsModel::subtitle(const TrashDownloadCategory& c, const QStringList& unread)
{
    // A state, not the command: "Alles sauber", never the verb "Bereinigen". Only for a folder
    // read whole: one that could not be read is not known to be clean.
    if (c.items.isEmpty())
        return unread.isEmpty() ? localized("clean_badge_all_clean") : QString();
    return format(localized("trash_downloads_wasted_format"), formatByteCount(c.totalSize(), false)) + QStringLiteral(" \u2022 ")
        + itemsCountText(c.itemCount());
}

QString TrashRowsModel::unreadText(const QStringList& unread) { return unreadPlacesText(unread); }

namespace {
// The mark of a Trash entry younger than the minimum age, or whose date in the Trash is unknown.
QString itemsBelowMinimumAgeText(int days)
{
    return format(localized(countKey(QStringLiteral("trash_downloads_below_minimum_age"), days)), days);
}
} // namespace

QVariant TrashRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    // Between a removal and the insertion that follows it, a kept row may still name its old
    // place: it reads as empty until the new rows take over.
    if (r.category >= m_categories.size() || r.item >= m_categories.at(r.category).items.size())
        return {};
    const TrashDownloadCategory& c = m_categories.at(r.category);
    const QString categoryId = c.id.toString(QUuid::WithoutBraces);
    if (r.item < 0) {
        // All selected: something is, and so is every entry the card's tick selects (an entry
        // younger than the Trash's minimum it does not), so the next tick clears the card.
        int selected = 0;
        bool eachOfTick = true;
        for (const CacheItem& i : c.items) {
            selected += i.isSelected ? 1 : 0;
            if (!i.isSelected && !m_marks.belowMinimumAge.contains(i.id))
                eachOfTick = false;
        }
        const bool all = selected > 0 && eachOfTick;
        switch (role) {
        case IsCategoryRole: return true;
        case RowIdRole:
        case CategoryIdRole: return categoryId;
        case TypeRole: return rawValue(c.type);
        case NameRole: return localized(c.type == TrashDownloadCategoryType::trash ? "trash_downloads_trash" : "trash_downloads_downloads");
        case SizeBytesRole: return c.totalSize();
        case SizeTextRole: return formatByteCount(c.totalSize(), false);
        case SelectedRole:
        case AllSelectedRole: return all;
        case PartiallySelectedRole: return selected > 0 && !all;
        case IsEmptyRole: return c.items.isEmpty();
        case ExpandedRole: return m_expanded.contains(c.id);
        case SubtitleRole: return subtitle(c, unreadOf(c));
        case UnreadTextRole: return unreadText(unreadOf(c));
        default: return {};
        }
    }
    const CacheItem& i = c.items.at(r.item);
    switch (role) {
    case IsCategoryRole: return false;
    case RowIdRole: return i.id.toString(QUuid::WithoutBraces);
    case CategoryIdRole: return categoryId;
    case TypeRole: return rawValue(c.type);
    case NameRole: return i.path.mid(i.path.lastIndexOf(QLatin1Char('/')) + 1);
    case PathRole: return i.path;
    case SizeBytesRole: return i.sizeBytes;
    case SizeTextRole: return formatByteCount(i.sizeBytes, false);
    case DateTextRole: return i.referenceDate ? formatDate(*i.referenceDate, DateStyle::Short) : QString();
    case SelectedRole: return i.isSelected;
    case ExpandedRole: return m_expanded.contains(c.id);
    case FailureRole: return m_marks.failures.value(i.id);
    case IsLastRole: return r.item == c.items.size() - 1;
    case BelowMinimumAgeRole: return m_marks.belowMinimumAge.contains(i.id);
    case BelowMinimumAgeTextRole:
        if (m_marks.undated.contains(i.id))
            return localized("trash_downloads_undated");
        return m_marks.belowMinimumAge.contains(i.id) ? itemsBelowMinimumAgeText(m_marks.minimumDays) : QString();
    case UndatedRole: return m_marks.undated.contains(i.id);
    case UnreadTextRole: return QString();
    default: return {};
    }
}

QHash<int, QByteArray> TrashRowsModel::roleNames() const
{
    return {{IsCategoryRole, "isCategory"}, {RowIdRole, "rowId"}, {CategoryIdRole, "categoryId"}, {TypeRole, "type"}, {NameRole, "name"},
        {PathRole, "path"}, {SizeBytesRole, "sizeBytes"}, {SizeTextRole, "sizeText"}, {DateTextRole, "dateText"}, {SelectedRole, "selected"},
        {AllSelectedRole, "allSelected"}, {PartiallySelectedRole, "partiallySelected"}, {IsEmptyRole, "isEmpty"}, {ExpandedRole, "expanded"},
        {SubtitleRole, "subtitle"}, {FailureRole, "failure"}, {IsLastRole, "isLast"}, {BelowMinimumAgeRole, "belowMinimumAge"},
        {BelowMinimumAgeTextRole, "belowMinimumAgeText"}, {UndatedRole, "undated"}, {UnreadTextRole, "unreadText"}};
}

void TrashRowsModel::setCategories(const QList<TrashDownloadCategory>& categories, const QSet<QUuid>& expanded, const RowMarks& marks)
{
    m_marks = marks;
    QList<Row> rows;
    QList<QUuid> ids;
    for (int c = 0; c < categories.size(); ++c) {
        rows.append({c, -1});
        ids.append(categories[c].id);
        if (!expanded.contains(categories[c].id))
            continue;
        for (int i = 0; i < categories[c].items.size(); ++i) {
            rows.append({c, i});
            ids.append(categories[c].items[i].id);
        }
    }
    m_categories = categories;
    m_expanded = expanded;
    // The rows that stay at the start and at the end keep their places; those between are
    // removed and the new ones inserted there, so a card that opens or closes moves only its own
    // rows (and the list can ease them in and out).
    const qsizetype oldCount = m_ids.size(), newCount = ids.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && m_ids[head] == ids[head])
        ++head;
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head && m_ids[oldCount - 1 - tail] == ids[newCount - 1 - tail])
        ++tail;
    const int removeFirst = int(head), removeLast = int(oldCount - tail - 1);
    const int insertLast = int(newCount - tail - 1);
    if (removeLast >= removeFirst) {
        beginRemoveRows({}, removeFirst, removeLast);
        m_rows.remove(removeFirst, removeLast - removeFirst + 1);
        m_ids.remove(removeFirst, removeLast - removeFirst + 1);
        endRemoveRows();
    }
    const bool inserts = insertLast >= removeFirst;
    if (inserts)
        beginInsertRows({}, removeFirst, insertLast);
    m_rows = std::move(rows);
    m_ids = std::move(ids);
    if (inserts)
        endInsertRows();
    // Everything else may show other values now (marks, sizes, a card's last row).
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    if (oldCount != newCount)
        emit countChanged();
}

} // namespace sz::trash
