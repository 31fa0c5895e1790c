/*
 * Keeps the sidebar's sections and their rows as nested list models, so that a changed row is
 * announced by its own section's model alone. New sections are split: the row maps go to the inner
 * models, and the outer list holds maps that point to them. A different number of entries resets a
 * list, while an equal number is compared entry by entry.
 */
#include "window/SidebarModel.h"

#include <QQmlEngine>

namespace sz::window {

namespace {
constexpr int kEntryRole = Qt::UserRole + 1;
}

int MapListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

QVariant MapListModel::data(const QModelIndex& index, int role) const
{
    // An unknown role or a row past the end gives an invalid QVariant.
    if (role != kEntryRole || !index.isValid() || index.row() >= m_entries.size())
        return {};
    return m_entries.at(index.row());
}

QHash<int, QByteArray> MapListModel::roleNames() const { return {{kEntryRole, QByteArrayLiteral("modelData")}}; }

bool MapListModel::setEntries(QVariantList entries)
{
    if (entries.size() != m_entries.size()) {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
        return true;
    }
    bool changed = false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (m_entries.at(i) == entries.at(i))
            continue;
        m_entries[i] = std::move(entries[i]);
        const QModelIndex at = index(int(i));
        emit dataChanged(at, at, {kEntryRole});
        changed = true;
    }
    return changed;
}

SidebarModel::~SidebarModel() = default;

bool SidebarModel::setSections(const QVariantList& sections)
{
    std::vector<MapListModel*> retired;
    if (size_t(sections.size()) != m_rows.size()) {
        // The sections' delegates go with the reset below; the row models they read go after them.
        retired = std::move(m_rows);
        m_rows.clear();
        for (qsizetype i = 0; i < sections.size(); ++i) {
            auto* rows = new MapListModel(this);
            // Keeps the QML engine from deleting a row model that this object still points to.
            QQmlEngine::setObjectOwnership(rows, QQmlEngine::CppOwnership);
            m_rows.push_back(rows);
        }
    }
    bool changed = !retired.empty();
    QVariantList shown;
    shown.reserve(sections.size());
    for (qsizetype i = 0; i < sections.size(); ++i) {
        QVariantMap section = sections.at(i).toMap();
        MapListModel* rows = m_rows[size_t(i)];
        changed |= rows->setEntries(section.value(QStringLiteral("rows")).toList());
        // The map now holds the model's pointer instead of the row values. While the model is
        // kept, a row change leaves this map equal, so the outer list announces nothing.
        section.insert(QStringLiteral("rows"), QVariant::fromValue<QObject*>(rows));
        shown << section;
    }
    changed |= setEntries(std::move(shown));
    for (MapListModel* rows : retired)
        rows->deleteLater();
    return changed;
}

} // namespace sz::window
