#include "tools/files/FileRowsModel.h"

#include "core/FileKinds.h"
#include "core/TextFormat.h"

#include <QFileInfo>
#include <QLocale>

namespace sz::files {

namespace {

// Where `longer` is `shorter` with one run of rows put in (a category opened, or, read the other
// way, closed): the run's first row and its length.
std::optional<std::pair<int, int>> insertedRun(const QStringList& shorter, const QStringList& longer)
{
    const qsizetype n = longer.size() - shorter.size();
    if (n <= 0)
        return std::nullopt;
    qsizetype head = 0;
    while (head < shorter.size() && shorter[head] == longer[head])
        ++head;
    for (qsizetype i = head; i < shorter.size(); ++i)
        if (shorter[i] != longer[i + n])
            return std::nullopt;
    return std::pair{int(head), int(n)};
}

// The same categories in the same order, one of them opened or closed.
bool togglesOneCategory(const QList<FileRowsModel::Section>& before, const QList<FileRowsModel::Section>& after)
{
    if (before.size() != after.size())
        return false;
    int toggled = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i].id != after[i].id)
            return false;
        toggled += before[i].expanded != after[i].expanded ? 1 : 0;
    }
    return toggled == 1;
}

} // namespace

int FileRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant FileRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    const Section& s = m_sections.at(r.section);
    if (r.file < 0) {
        qint64 total = 0;
        int selected = 0;
        for (const File& f : s.files) {
            total += f.sizeBytes;
            selected += f.selected ? 1 : 0;
        }
        switch (role) {
        case IsCategoryRole: return true;
        case RowKindRole: return QStringLiteral("category");
        case RowIdRole:
        case CategoryIdRole: return s.id;
        case TypeRole: return s.typeRaw;
        case SizeBytesRole: return total;
        case SizeTextRole: return formatByteCount(total);
        case AllSelectedRole: return !s.files.isEmpty() && selected == s.files.size();
        case SomeSelectedRole: return selected > 0 && selected < s.files.size();
        case SelectedRole: return !s.files.isEmpty() && selected == s.files.size();
        case ExpandedRole: return s.expanded;
        case ItemCountRole: return int(s.files.size());
        default: return {};
        }
    }
    if (r.group) {
        qint64 total = 0;
        for (int i = r.file; i < r.groupEnd; ++i)
            total += s.files.at(i).sizeBytes;
        switch (role) {
        case IsCategoryRole: return false;
        case RowKindRole: return QStringLiteral("group");
        case RowIdRole: return QString(s.id + QLatin1Char(':') + s.files.at(r.file).typeRaw);
        case CategoryIdRole: return s.id;
        case TypeRole: return s.typeRaw;
        case FileTypeRole: return s.files.at(r.file).typeRaw;
        case SizeBytesRole: return total;
        case SizeTextRole: return formatByteCount(total);
        case ItemCountRole: return r.groupEnd - r.file;
        case ExpandedRole: return s.expanded;
        default: return {};
        }
    }
    const File& f = s.files.at(r.file);
    switch (role) {
    case IsCategoryRole: return false;
    case RowKindRole: return QStringLiteral("file");
    case LastInGroupRole: return r.lastInGroup;
    case RowIdRole: return f.id;
    case CategoryIdRole: return s.id;
    case TypeRole: return s.typeRaw;
    case FileTypeRole: return f.typeRaw;
    case NameRole: return f.name;
    case SymbolRole: return fileKindSymbol(f.name);
    case PathRole: return f.path;
    case FolderRole: return QFileInfo(f.path).path();
    case SizeBytesRole: return f.sizeBytes;
    case SizeTextRole: return formatByteCount(f.sizeBytes);
    case DateTextRole: return f.date ? formatDate(*f.date, DateStyle::Short) : QString();
    case SelectedRole: return f.selected;
    case ExpandedRole: return s.expanded;
    default: return {};
    }
}

QHash<int, QByteArray> FileRowsModel::roleNames() const
{
    return {{IsCategoryRole, "isCategory"}, {RowIdRole, "rowId"}, {CategoryIdRole, "categoryId"}, {TypeRole, "type"}, {NameRole, "name"},
        {PathRole, "path"}, {FolderRole, "folder"}, {SizeBytesRole, "sizeBytes"}, {SizeTextRole, "sizeText"}, {DateTextRole, "dateText"},
        {SelectedRole, "selected"}, {AllSelectedRole, "allSelected"}, {SomeSelectedRole, "someSelected"}, {ExpandedRole, "expanded"},
        {ItemCountRole, "itemCount"}, {FileTypeRole, "fileType"}, {RowKindRole, "rowKind"}, {LastInGroupRole, "lastInGroup"},
        {SymbolRole, "symbol"}};
}

void FileRowsModel::setSections(const QList<Section>& sections)
{
    QList<Row> rows;
    QStringList ids;
    for (int s = 0; s < sections.size(); ++s) {
        rows.append({s, -1});
        ids.append(sections[s].id);
        if (!sections[s].expanded)
            continue;
        const QList<File>& files = sections[s].files;
        for (int f = 0; f < files.size(); ++f) {
            const bool grouped = sections[s].groupedByFileType;
            if (grouped && (f == 0 || files[f].typeRaw != files[f - 1].typeRaw)) {
                int end = f + 1;
                while (end < files.size() && files[end].typeRaw == files[f].typeRaw)
                    ++end;
                rows.append({s, f, true, end});
                ids.append(sections[s].id + QLatin1Char(':') + files[f].typeRaw);
            }
            const bool last = f == files.size() - 1 || (grouped && files[f + 1].typeRaw != files[f].typeRaw);
            rows.append({s, f, false, 0, last});
            ids.append(files[f].id);
        }
    }
    if (ids == m_ids) {
        m_sections = sections;
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1));
        return;
    }
    // A category opened or closed: its rows come or go as such, so the list can move the rows
    // below instead of building itself again.
    const bool oneToggled = togglesOneCategory(m_sections, sections);
    const auto opened = oneToggled ? insertedRun(m_ids, ids) : std::nullopt;
    const auto closed = oneToggled && !opened ? insertedRun(ids, m_ids) : std::nullopt;
    if (opened)
        beginInsertRows({}, opened->first, opened->first + opened->second - 1);
    else if (closed)
        beginRemoveRows({}, closed->first, closed->first + closed->second - 1);
    else
        beginResetModel();
    m_sections = sections;
    m_rows = std::move(rows);
    m_ids = std::move(ids);
    if (opened)
        endInsertRows();
    else if (closed)
        endRemoveRows();
    else
        endResetModel();
    // The rows that stayed may show other values (the category's chevron).
    if ((opened || closed) && !m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    emit countChanged();
}

} // namespace sz::files
