#pragma once

#include "tools/caches/CacheModel.h"
#include "tools/caches/CachesScreenRules.h"
#include "tools/caches/DeveloperToolIcons.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

#include <memory>

namespace sz::caches {

// The rows of the advanced list, flat: a card header per category, followed by the category's
// item rows while its card is open. The view builds only the rows it shows, and every text of a
// row is made when the view asks for it. When a change keeps the rows in their order (a
// selection, a new size), the rows are updated in place; rows that came or went (a folder
// opened, a card closed, an entry ignored) are inserted or removed where they are, so the rest
// of the list and its scroll position stay.
class CacheRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IsCategoryRole = Qt::UserRole + 1,
        RowIdRole,
        CategoryIdRole,
        CategoryTypeRole,
        TitleRole,
        PathRole,
        SummaryRole,
        MarkRole,
        MarkGreenRole,
        DimmedRole,
        RiskRole,
        RiskTitleRole,
        RiskTooltipRole,
        RiskSymbolRole,
        RiskColorRole,
        TimedOutRole,
        CountSizeTextRole,
        SizeTextRole,
        ItemsCountTextRole,
        IsDirectoryRole,
        ExpandedRole,
        LevelRole,
        SubcategoryRole,
        RunningAppRole,
        RunningAppBadgeRole,
        RunningAppTooltipRole,
        IconRole,
        IconSymbolRole,
        IsFirstRole,
        IsLastRole,
    };

    explicit CacheRowsModel(QObject* parent = nullptr);
    // `installed`: where the icons of developer tools are looked up.
    CacheRowsModel(std::shared_ptr<const InstalledApplications> installed, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    // Shows `categories`, which the model reads from while it shows them and does not copy (a
    // copy would make every later change of the owner's list copy all its entries): the owner
    // calls again after each change of the list, and when the list goes, with another.
    void setCategories(const QList<CacheCategory>& categories, const QSet<QUuid>& expanded);

    // What the rows stand for, for tests and the screen's lookups.
    struct Row {
        int category = 0;
        int item = -1; // -1 for the card's header
    };
    const QList<Row>& rows() const { return m_rows; }
    const QList<CacheCategory>& categories() const { return m_categories ? *m_categories : m_none; }
    QString rowId(int row) const;

signals:
    void countChanged();

private:
    struct Derived {
        screen::RowMarks marks;
        screen::Mark header = screen::Mark::none;
        CleanupRisk risk = CleanupRisk::safe;
        QString summary;
        QString countSizeText;
        bool timedOut = false;
    };
    QVariant categoryData(int category, int role, bool first) const;
    QVariant itemData(int category, int item, int role) const;
    // The row's category and entry, when both are there (the list may have changed already while
    // the rows that went are being removed).
    bool valid(const Row& r) const;
    QString iconFor(const CacheItem& item) const;

    std::shared_ptr<const InstalledApplications> m_installed;
    const QList<CacheCategory>* m_categories = nullptr;
    const QList<CacheCategory> m_none;
    QList<Derived> m_derived;
    QSet<QUuid> m_expanded;
    QList<Row> m_rows;
    QList<QUuid> m_ids;
    mutable QHash<QString, QString> m_icons; // by path; folders' owners do not change while shown
};

} // namespace sz::caches
