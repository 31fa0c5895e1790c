#include "tools/caches/CacheRowsModel.h"

#include "core/FileKinds.h"
#include "core/Localized.h"
#include "core/TextFormat.h"

namespace sz::caches {

using namespace screen;

namespace {

QString sizeText(qint64 bytes) { return formatByteCount(bytes, false); }

} // namespace

CacheRowsModel::CacheRowsModel(QObject* parent)
    : CacheRowsModel(std::make_shared<InstalledApplications>(InstalledApplications::sessionFolders()), parent)
{
}

CacheRowsModel::CacheRowsModel(std::shared_ptr<const InstalledApplications> installed, QObject* parent)
    : QAbstractListModel(parent),
      m_installed(std::move(installed))
{
}

int CacheRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QHash<int, QByteArray> CacheRowsModel::roleNames() const
{
    return {{IsCategoryRole, "isCategory"}, {RowIdRole, "rowId"}, {CategoryIdRole, "categoryId"}, {CategoryTypeRole, "categoryType"},
        {TitleRole, "title"}, {PathRole, "path"}, {SummaryRole, "summary"}, {MarkRole, "mark"}, {MarkGreenRole, "markGreen"},
        {DimmedRole, "dimmed"}, {RiskRole, "risk"}, {RiskTitleRole, "riskTitle"}, {RiskTooltipRole, "riskTooltip"},
        {RiskSymbolRole, "riskSymbol"}, {RiskColorRole, "riskColor"}, {TimedOutRole, "timedOut"}, {CountSizeTextRole, "countSizeText"},
        {SizeTextRole, "sizeText"}, {ItemsCountTextRole, "itemsCountText"}, {IsDirectoryRole, "isDirectory"}, {ExpandedRole, "expanded"},
        {LevelRole, "level"}, {SubcategoryRole, "subcategory"}, {RunningAppRole, "runningApp"}, {RunningAppBadgeRole, "runningAppBadge"},
        {RunningAppTooltipRole, "runningAppTooltip"}, {IconRole, "icon"}, {IconSymbolRole, "iconSymbol"}, {IsFirstRole, "isFirst"},
        {IsLastRole, "isLast"}};
}

bool CacheRowsModel::valid(const Row& r) const
{
    const QList<CacheCategory>& cats = categories();
    return r.category >= 0 && r.category < cats.size() && r.category < m_derived.size() && r.item < cats[r.category].items.size();
}

QString CacheRowsModel::rowId(int row) const
{
    if (row < 0 || row >= m_rows.size() || !valid(m_rows[row]))
        return {};
    const Row& r = m_rows[row];
    const CacheCategory& c = categories()[r.category];
    return (r.item < 0 ? c.id : c.items[r.item].id).toString(QUuid::WithoutBraces);
}

QVariant CacheRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows[index.row()];
    if (!valid(r))
        return {};
    if (role == IsCategoryRole)
        return r.item < 0;
    if (role == RowIdRole)
        return rowId(index.row());
    if (role == CategoryIdRole)
        return categories()[r.category].id.toString(QUuid::WithoutBraces);
    if (role == CategoryTypeRole)
        return caches::rawValue(categories()[r.category].type);
    return r.item < 0 ? categoryData(r.category, role, index.row() == 0) : itemData(r.category, r.item, role);
}

QVariant CacheRowsModel::categoryData(int category, int role, bool first) const
{
    const CacheCategory& c = categories()[category];
    const Derived& d = m_derived[category];
    switch (role) {
    case TitleRole: return localizedTitle(c.type);
    case SummaryRole: return d.summary;
    case MarkRole: return symbolName(d.header);
    case MarkGreenRole: return d.header != Mark::none;
    case RiskRole: return caches::rawValue(d.risk);
    case RiskTitleRole: return localized(riskTitleKey(d.risk));
    case RiskTooltipRole: return localized(riskTooltipKey(d.risk));
    case RiskSymbolRole: return riskSymbol(d.risk);
    case RiskColorRole: return riskColor(d.risk);
    case TimedOutRole: return d.timedOut;
    case CountSizeTextRole: return d.countSizeText;
    case ExpandedRole: return m_expanded.contains(c.id);
    case IconSymbolRole: return categoryIconName(c.type);
    case IsFirstRole: return first;
    case IsLastRole: return !m_expanded.contains(c.id) || c.items.isEmpty();
    default: return {};
    }
}

QVariant CacheRowsModel::itemData(int category, int item, int role) const
{
    const CacheCategory& c = categories()[category];
    const CacheItem& i = c.items[item];
    const Derived& d = m_derived[category];
    switch (role) {
    case TitleRole: return i.name;
    case PathRole: return i.path;
    case MarkRole: return symbolName(d.marks.marks.value(item, Mark::none));
    case MarkGreenRole: return d.marks.selectedWithin.value(item, false);
    case DimmedRole: return i.runningAppName.has_value();
    case RiskRole: return caches::rawValue(i.risk);
    case RiskTitleRole: return localized(riskTitleKey(i.risk));
    case RiskTooltipRole: return localized(riskTooltipKey(i.risk));
    case RiskSymbolRole: return riskSymbol(i.risk);
    case RiskColorRole: return riskColor(i.risk);
    case TimedOutRole: return i.isTimedOut;
    case SizeTextRole:
        // The resolver's cache has no size anyone can read: it is not shown as nothing.
        return i.path == kDnsCachePath ? localized("cache_dns_size_unknown") : sizeText(i.sizeBytes);
    case ItemsCountTextRole: return i.isDirectory && i.itemsCount >= 1 ? itemsCountText(i.itemsCount) : QString();
    case IsDirectoryRole: return i.isDirectory;
    case ExpandedRole: return i.isExpanded;
    case LevelRole: return i.level;
    case SubcategoryRole: return i.level == 0 ? localizedName(i.subcategory) : QString();
    case RunningAppRole: return i.runningAppName.value_or(QString());
    case RunningAppBadgeRole: return i.runningAppName ? format(localized("cache_running_app_badge_format"), *i.runningAppName) : QString();
    case RunningAppTooltipRole:
        return i.runningAppName ? format(localized("cache_running_app_tooltip_format"), *i.runningAppName) : QString();
    case IconRole: return iconFor(i);
    case IconSymbolRole:
        if (i.subcategory == CacheSubcategory::docker)
            return QStringLiteral("shippingbox.fill");
        return i.isDirectory ? QStringLiteral("folder") : QStringLiteral("doc");
    case IsFirstRole: return false;
    case IsLastRole: return item == c.items.size() - 1;
    default: return {};
    }
}

QString CacheRowsModel::iconFor(const CacheItem& i) const
{
    // A docker entry is drawn with its symbol; a pseudo entry has no file to take an icon from.
    if (i.subcategory == CacheSubcategory::docker || isPseudoPath(i.path))
        return {};
    if (auto it = m_icons.constFind(i.path); it != m_icons.constEnd())
        return *it;
    QString icon = i.isDirectory && m_installed ? developerToolIcon(i, *m_installed) : QString();
    if (icon.isEmpty()) {
        // The type by name only: reading a file's first bytes here would block the list.
        icon = i.isDirectory ? QStringLiteral("folder") : fileIconNames(i.path).value(0);
    }
    m_icons.insert(i.path, icon);
    return icon;
}

void CacheRowsModel::setCategories(const QList<CacheCategory>& categories, const QSet<QUuid>& expanded)
{
    // The old list may be gone or changed already: only the new one is read from here on.
    m_categories = &categories;
    QList<Row> rows;
    QList<QUuid> ids;
    QList<Derived> derived;
    derived.reserve(categories.size());
    for (int c = 0; c < categories.size(); ++c) {
        const CacheCategory& cat = categories[c];
        Derived d;
        d.marks = rowMarks(cat.items);
        d.header = headerMark(triStateOf(d.marks.marks));
        d.risk = categoryRisk(cat.items);
        d.summary = subcategorySummary(cat.items);
        d.timedOut = categoryHasTimedOutItem(cat.items);
        d.countSizeText = itemsCountSizeText(cat.selectedItemCount(), sizeText(cat.selectedBytes()));
        derived << d;
        rows << Row{c, -1};
        ids << cat.id;
        if (expanded.contains(cat.id))
            for (int i = 0; i < cat.items.size(); ++i) {
                rows << Row{c, i};
                ids << cat.items[i].id;
            }
    }

    // The rows that stay at the start and at the end keep their places; those between are
    // removed and the new ones inserted there.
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
        // The list is the new one already: rows it no longer has read as empty until the new
        // rows take over.
        m_rows.remove(removeFirst, removeLast - removeFirst + 1);
        m_ids.remove(removeFirst, removeLast - removeFirst + 1);
        endRemoveRows();
    }
    const bool inserts = insertLast >= removeFirst;
    if (inserts)
        beginInsertRows({}, removeFirst, insertLast);
    m_derived = std::move(derived);
    m_expanded = expanded;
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

} // namespace sz::caches
