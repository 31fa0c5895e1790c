#pragma once

#include "tools/duplicates/DuplicateRecords.h"

#include <QAbstractListModel>
#include <QSet>

namespace sz::duplicates {

// The shown groups, one row per group card. The list view builds only the cards it shows, and a
// card's copies are handed over only while it is expanded, so tens of thousands of groups cost
// little until scrolled to. A change that keeps the same groups in the same order updates only
// the rows that changed (the view keeps its place); any other change resets the model.
class DuplicateGroupsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        GroupIdRole = Qt::UserRole + 1,
        TitleRole,
        WastedTextRole,
        SymbolRole,
        ItemCountRole,
        AllSelectedRole,
        PartiallySelectedRole,
        ExpandedRole,
        ItemsRole,
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setGroups(const QList<DuplicateGroup>& groups, const QSet<QUuid>& expanded);
    int count() const { return int(m_groups.size()); }
    // The row of a group, -1 when it is not shown.
    Q_INVOKABLE int rowOf(const QString& groupId) const;

    // The texts of a card, as the screen shows them.
    static QString titleText(const DuplicateGroup& group);
    static QString wastedText(const DuplicateGroup& group);

signals:
    void countChanged();

private:
    QVariantList itemsOf(const DuplicateGroup& group) const;

    QList<DuplicateGroup> m_groups;
    QSet<QUuid> m_expanded;
};

} // namespace sz::duplicates
