#pragma once

#include "tools/shares/NetworkTypes.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace sz::shares {

class NetworkScannerManager;

// The screen's rules for the findings, computed once per change of the findings, the filter,
// the search or the sort (never on every read):
// - filtered: the category filter ("all" or a filter identifier, exact), the search (trimmed,
//   in the name or else the path, case-insensitive) and the stable sort ("name", "type" by the
//   category title then the name, any other value by size, largest first);
// - the rows the list shows, in order: the select-all row and the regular findings (junk, other
//   systems' junk, large files), then the trash card, the compatibility card and the duplicates
//   card (its groups, largest first, while it is expanded), so a ListView builds only what shows.
class NetworkResultsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY filtersChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedSort READ selectedSort WRITE setSelectedSort NOTIFY filtersChanged)
    Q_PROPERTY(bool duplicatesExpanded READ duplicatesExpanded WRITE setDuplicatesExpanded NOTIFY filtersChanged)
    Q_PROPERTY(bool regularAllSelected READ regularAllSelected NOTIFY rowsRebuilt)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY rowsRebuilt)
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        CardRole,
        ItemIdRole,
        NameRole,
        PathRole,
        SizeTextRole,
        CategoryRole,
        CategoryTitleRole,
        SymbolRole,
        TintRole,
        SelectedRole,
        KeepRole,
        ModifiedTextRole,
        CountRole,
        DetailRole,
        CardFirstRole,
        CardLastRole,
        GapAfterRole
    };

    explicit NetworkResultsModel(QObject* parent = nullptr);

    QObject* manager() const;
    void setManager(QObject* m);
    QString selectedCategory() const { return m_category; }
    void setSelectedCategory(const QString& v);
    QString searchQuery() const { return m_search; }
    void setSearchQuery(const QString& v);
    QString selectedSort() const { return m_sort; }
    void setSelectedSort(const QString& v);
    bool duplicatesExpanded() const { return m_expanded; }
    void setDuplicatesExpanded(bool v);
    bool regularAllSelected() const { return m_regularAllSelected; }
    int filteredCount() const { return int(m_filtered.size()); }

    const QList<NetworkFileItem>& filtered() const { return m_filtered; }
    QList<QList<NetworkFileItem>> duplicateGroups() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Selects every listed regular finding, or clears them when all are selected already.
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE QString sortLabel(const QString& sort) const;
    Q_INVOKABLE QString categoryFilterLabel(const QString& category) const;
    Q_INVOKABLE QString comparisonLabel(const QString& value) const;
    // Computes the list again from scratch, as a switch of the interface language does: its
    // titles, dates and the order by type follow the language.
    Q_INVOKABLE void refresh();

    // The list for one set of inputs (the model's own computation, reachable by tests).
    static QList<NetworkFileItem> filterAndSort(
        const QList<NetworkFileItem>& items, const QString& category, const QString& search, const QString& sort);

signals:
    void managerChanged();
    void filtersChanged();
    void rowsRebuilt();

private:
    struct Row {
        QString kind;  // "selectAll", "item", "cardHeader", "groupHeading"
        QString card;  // "", "trash", "compatibility", "duplicates"
        int item = -1; // index into m_filtered
        int count = 0;
        // Where the row sits in its card (its first and last rows carry the card's inset), and
        // the space it leaves below itself: 8 between sections and between a card's parts, 6
        // inside a duplicate group.
        bool cardFirst = false;
        bool cardLast = false;
        int gapAfter = 8;
    };
    void rebuild();

    QPointer<NetworkScannerManager> m_manager;
    QString m_category = QStringLiteral("all"), m_search, m_sort = QStringLiteral("size");
    bool m_expanded = false, m_regularAllSelected = false;
    QList<NetworkFileItem> m_filtered;
    QList<Row> m_rows;
};

} // namespace sz::shares
