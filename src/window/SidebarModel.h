#pragma once

#include <QAbstractListModel>
#include <QVariantList>

#include <vector>

namespace sz::window {

// Plain-value maps as a model of one role, "modelData", which a Repeater's delegate reads as it
// reads an array's entry. A new list of the same length changes only the entries whose map
// differs: the delegates stay, and only the bindings that read a changed value run again. A list
// of another length makes them anew.
class MapListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Whether anything changed.
    bool setEntries(QVariantList entries);
    const QVariantList& entries() const { return m_entries; }

private:
    QVariantList m_entries;
};

// The sidebar as the window shows it: its sections, each a map whose "rows" is a MapListModel of
// its own, kept while the number of sections stays, so a change of one row reaches one delegate.
class SidebarModel : public MapListModel {
    Q_OBJECT
public:
    using MapListModel::MapListModel;
    ~SidebarModel() override;

    // `sections` as plain values: maps whose "rows" is a list of row maps. Whether anything changed.
    bool setSections(const QVariantList& sections);
    MapListModel* rows(int section) const { return section >= 0 && size_t(section) < m_rows.size() ? m_rows[size_t(section)] : nullptr; }

private:
    std::vector<MapListModel*> m_rows; // children of this model
};

} // namespace sz::window
