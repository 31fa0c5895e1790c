#pragma once

#include "tools/trash/TrashDownloadsEngine.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

namespace sz::trash {

// What the rows show beside the entries themselves.
struct RowMarks {
    QHash<QUuid, QString> failures; // the reason of the last failed removal, by item id
    // The Trash entries younger than its minimum age (`minimumDays`), which go only when ticked
    // on their own: a card's tick leaves them out, so the card counts as all selected without
    // them. The undated ones among them are marked as such.
    QSet<QUuid> belowMinimumAge;
    QSet<QUuid> undated;
    int minimumDays = 0;
    // The places a category's scan could not read ("<place>: <reason>"): its card says so, and
    // never "All Clean".
    QStringList trashUnread, downloadsUnread;
};

// The rows of the results list, flat: a card header per category, followed by its item rows
// while the card is open. The list view builds only the rows it shows. A change that keeps the
// same rows in the same order updates them in place; any other change resets the model.
class TrashRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)
public:
    enum Role {
        IsCategoryRole = Qt::UserRole + 1,
        RowIdRole,
        CategoryIdRole,
        TypeRole,
        NameRole,
        PathRole,
        SizeBytesRole,
        SizeTextRole,
        DateTextRole,
        SelectedRole,
        AllSelectedRole,
        PartiallySelectedRole,
        IsEmptyRole,
        ExpandedRole,
        SubtitleRole,
        FailureRole,
        IsLastRole,
        BelowMinimumAgeRole,
        BelowMinimumAgeTextRole,
        UndatedRole,
        UnreadTextRole,
    };

    explicit TrashRowsModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCategories(const QList<TrashDownloadCategory>& categories, const QSet<QUuid>& expanded, const RowMarks& marks = {});
    int rowCountValue() const { return int(m_rows.size()); }

    // The subtitle of a card: "Clean" when empty, else the wasted space and the item count; a
    // card with a place its scan could not read is not clean: it says what it found, or nothing.
    static QString subtitle(const TrashDownloadCategory& category, const QStringList& unread = {});
    // The card's line about the places its scan could not read; empty when it read them all.
    static QString unreadText(const QStringList& unread);

signals:
    void countChanged();

private:
    struct Row {
        int category;
        int item; // -1 for the header
    };
    const QStringList& unreadOf(const TrashDownloadCategory& c) const
    {
        return c.type == TrashDownloadCategoryType::trash ? m_marks.trashUnread : m_marks.downloadsUnread;
    }
    QList<TrashDownloadCategory> m_categories;
    QSet<QUuid> m_expanded;
    RowMarks m_marks;
    QList<Row> m_rows;
    QList<QUuid> m_ids;
};

} // namespace sz::trash
