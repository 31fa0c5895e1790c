#pragma once

#include "tools/services/ServiceIcons.h"
#include "tools/services/ServicesScreenRules.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QVariantMap>

namespace sz::services {

class BackgroundServicesManager;

// The rows of a services screen: a header row per group, then the group's services while it is
// expanded. The filters, order and grouping follow the shared settings; an update of the same
// rows changes them in place, so the list keeps its place and open popovers.
class ServicesScreenState : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(QString screenType READ screenType WRITE setScreenType NOTIFY screenTypeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY rowsRebuilt)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY rowsRebuilt)
    // A listed row is a unit whose manager, the user's own or the system's, did not answer.
    Q_PROPERTY(bool listsUncheckedUserUnits READ listsUncheckedUserUnits NOTIFY rowsRebuilt)
    Q_PROPERTY(bool listsUncheckedSystemUnits READ listsUncheckedSystemUnits NOTIFY rowsRebuilt)
    // Why the last switch of a row of this screen did not happen (the manager's notice while it is
    // about a service this screen lists), in the interface's language.
    Q_PROPERTY(QString switchNotice READ switchNotice NOTIFY switchNoticeChanged)
public:
    enum Role {
        IsGroupRole = Qt::UserRole + 1,
        GroupTitleRole,
        GroupIconRole,
        GroupSummaryRole,
        ExpandedRole,
        LastInGroupRole,
        RowIdRole,
        NameRole,
        TypeLabelRole,
        SystemWideRole,
        OwnerRole,
        LabelRole,
        ScheduleRole,
        KeepAliveRole,
        OrphanedRole,
        ImpactLevelRole,
        ImpactTextRole,
        StartupTextRole,
        StartupAtBootRole,
        DescriptionRole,
        StatusLabelRole,
        LoadedRole,
        SwitchEnabledRole,
        ToggleHelpRole,
        CanToggleRole,
        PathRole,
        IconNameRole,
        IconKindRole,
        IconValueRole,
        IconUrlRole,
        StatusAccentedRole,
    };
    Q_ENUM(Role)

    explicit ServicesScreenState(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QObject* manager() const;
    void setManager(QObject* manager);
    QString screenType() const { return serviceTypeName(m_type); }
    void setScreenType(const QString& type);
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    int filteredCount() const { return m_filtered; }
    int groupCount() const { return int(m_groups.size()); }
    bool listsUncheckedUserUnits() const { return m_listed.uncheckedUserUnits; }
    bool listsUncheckedSystemUnits() const { return m_listed.uncheckedSystemUnits; }
    QString switchNotice() const;

    Q_INVOKABLE bool isGroupExpanded(const QString& title) const { return m_expanded.contains(title); }
    Q_INVOKABLE void setGroupExpanded(const QString& title, bool expanded);
    Q_INVOKABLE void expandAllGroups();
    // The label of a sort mode's stored name.
    Q_INVOKABLE QString sortModeTitle(const QString& name) const;
    // Applies the background monitor's settings after the startup-monitor switch changed.
    Q_INVOKABLE void refreshMonitors();
    // The report sheet's values for a listed service (id, tool, mode, appName, path, caution,
    // description); empty when the service is no longer listed.
    Q_INVOKABLE QVariantMap reportTargetFor(const QString& rowId) const;
    // The values of the header's suggestion sheet: the login-items tool on both screens.
    Q_INVOKABLE QVariantMap suggestionTarget() const;

    // For tests without a manager.
    void setServices(const QList<BackgroundServiceModel>& services);

signals:
    void managerChanged();
    void screenTypeChanged();
    void searchTextChanged();
    void rowsRebuilt();
    void switchNoticeChanged();

private:
    struct Row {
        bool isGroup = false;
        int group = 0;
        int service = -1;
        bool last = false;
        QString key;
    };
    void rebuild();
    const QList<BackgroundServiceModel>& source() const;
    const ServiceIcon& iconOf(const BackgroundServiceModel& s) const;

    QPointer<BackgroundServicesManager> m_manager;
    QList<BackgroundServiceModel> m_ownServices;
    ServiceType m_type = ServiceType::loginItem;
    QString m_search;
    ServiceFilters m_filters;
    screen::ListedServices m_listed;
    QList<ServiceGroup> m_groups;
    QList<Row> m_rows;
    QSet<QString> m_expanded;
    int m_filtered = 0;
    bool m_expansionChange = false; // the rebuild follows the user's opening or closing of a group
    int m_lastServiceCount = -1;
    bool m_lastGroupByVendor = false;
    ServiceType m_lastType = ServiceType::loginItem;
    QString m_lastLanguage; // the interface language the group titles were last worded in
    const IconLookup* m_icons = &IconLookup::machine();
    mutable QHash<QString, ServiceIcon> m_iconCache;
};

} // namespace sz::services
