/*
 * Serves rows of maps to QML, numbering the roles from Qt::UserRole in list order, and compares
 * incoming rows with the held ones to choose between per-row change signals and a full reset.
 */
#include "storage/RowsModel.h"

namespace sz::storage {

RowsModel::RowsModel(QStringList roles, QObject* parent) : QAbstractListModel(parent), m_roles(std::move(roles))
{
    // setRows() tells rows apart by this role, so it has to exist; prepending moves the others up:
    // {"name"} becomes key at Qt::UserRole and name at Qt::UserRole + 1.
    if (!m_roles.contains(QStringLiteral("key")))
        m_roles.prepend(QStringLiteral("key"));
}

int RowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    const int r = index.row();
    const int k = role - Qt::UserRole;
    if (!index.isValid() || r < 0 || r >= m_rows.size() || k < 0 || k >= m_roles.size())
        return {};
    return m_rows[r].value(m_roles[k]);
}

QHash<int, QByteArray> RowsModel::roleNames() const
{
    QHash<int, QByteArray> out;
    for (qsizetype i = 0; i < m_roles.size(); ++i)
        out.insert(Qt::UserRole + int(i), m_roles[i].toUtf8());
    return out;
}

void RowsModel::setRows(const QList<QVariantMap>& rows)
{
    const auto key = [](const QVariantMap& m) { return m.value(QStringLiteral("key")); };
    bool sameKeys = rows.size() == m_rows.size();
    // Keys are compared by position, so a mere reordering resets too: a, b becoming b, a resets
    // the model but emits no countChanged, as the size stays 2.
    for (qsizetype i = 0; sameKeys && i < rows.size(); ++i)
        sameKeys = key(rows[i]) == key(m_rows[i]);
    if (!sameKeys) {
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = rows;
        endResetModel();
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = rows[i];
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

} // namespace sz::storage
