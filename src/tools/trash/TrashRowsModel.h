#pragma once

#include "tools/trash/TrashDownloadsEngine.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

namespace sz::trash {

// The rows of the results list, flat: a card header per category, followed by its item rows
// while the card is open. The list view builds only the rows it shows. A change that keeps the
// same rows in the same order updates them in place; any other change resets the model.
class TrashRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)
public:
    enum Role {
        IsCategoryRole = Qt::UserRole + 1, RowIdRole, CategoryIdRole, TypeRole, NameRole, PathRole, SizeBytesRole,
        SizeTextRole, DateTextRole, SelectedRole, AllSelectedRole, PartiallySelectedRole, IsEmptyRole, ExpandedRole,
        SubtitleRole, FailureRole, IsLastRole, BelowMinimumAgeRole, BelowMinimumAgeTextRole,
    };

    explicit TrashRowsModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // `failures`: the reason of the last failed removal, by item id. `belowMinimumAge`: the Trash
    // entries younger than its minimum age (`minimumDays`), which go only when ticked on their
    // own: a card's tick leaves them out, so the card counts as all selected without them.
    void setCategories(const QList<TrashDownloadCategory>& categories, const QSet<QUuid>& expanded,
        const QHash<QUuid, QString>& failures, const QSet<QUuid>& belowMinimumAge = {}, int minimumDays = 0);
    int rowCountValue() const { return int(m_rows.size()); }

    // The subtitle of a card: "Clean" when empty, else the wasted space and the item count.
    static QString subtitle(const TrashDownloadCategory& category);

signals:
    void countChanged();

private:
    struct Row {
        int category;
        int item; // -1 for the header
    };
    QList<TrashDownloadCategory> m_categories;
    QSet<QUuid> m_expanded;
    QHash<QUuid, QString> m_failures;
    QSet<QUuid> m_belowMinimumAge;
    int m_minimumDays = 0;
    QList<Row> m_rows;
    QList<QUuid> m_ids;
};

} // namespace sz::trash
