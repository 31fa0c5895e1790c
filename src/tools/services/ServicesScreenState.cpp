#include "tools/services/ServicesScreenState.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/CommunitySuggestionForm.h"
#include "platform/Defaults.h"
#include "strings/AppLanguage.h"
#include "tools/services/BackgroundMonitorService.h"
#include "tools/services/BackgroundServicesManager.h"

#include <QUrl>

namespace sz::services {

ServicesScreenState::ServicesScreenState(QObject* parent) : QAbstractListModel(parent)
{
    connect(&Defaults::standard(), &Defaults::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("background")))
            rebuild();
    });
}

QObject* ServicesScreenState::manager() const { return m_manager.data(); }

void ServicesScreenState::setManager(QObject* manager)
{
    auto* m = qobject_cast<BackgroundServicesManager*>(manager);
    if (m == m_manager)
        return;
    if (m_manager)
        m_manager->disconnect(this);
    m_manager = m;
    if (m) {
        connect(m, &BackgroundServicesManager::servicesChanged, this, &ServicesScreenState::rebuild);
        connect(m, &BackgroundServicesManager::switchNoticeChanged, this, &ServicesScreenState::switchNoticeChanged);
    }
    emit managerChanged();
    emit switchNoticeChanged();
    rebuild();
}

QString ServicesScreenState::switchNotice() const { return m_manager ? m_manager->switchNoticeFor(m_type) : QString(); }

void ServicesScreenState::setScreenType(const QString& type)
{
    const ServiceType t = serviceTypeFromName(type).value_or(ServiceType::loginItem);
    if (t == m_type)
        return;
    m_type = t;
    emit screenTypeChanged();
    emit switchNoticeChanged();
    rebuild();
}

void ServicesScreenState::setSearchText(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    emit searchTextChanged();
    rebuild();
}

void ServicesScreenState::setServices(const QList<BackgroundServiceModel>& services)
{
    m_ownServices = services;
    rebuild();
}

const QList<BackgroundServiceModel>& ServicesScreenState::source() const { return m_manager ? m_manager->services() : m_ownServices; }

void ServicesScreenState::setGroupExpanded(const QString& title, bool expanded)
{
    if (expanded == m_expanded.contains(title))
        return;
    if (expanded)
        m_expanded.insert(title);
    else
        m_expanded.remove(title);
    m_expansionChange = true;
    rebuild();
    m_expansionChange = false;
}

void ServicesScreenState::expandAllGroups()
{
    bool changed = false;
    for (const ServiceGroup& g : m_groups)
        if (!m_expanded.contains(g.title)) {
            m_expanded.insert(g.title);
            changed = true;
        }
    if (changed)
        rebuild();
}

QString ServicesScreenState::sortModeTitle(const QString& name) const { return localized(sortModeTitleKey(sortModeFromName(name))); }

void ServicesScreenState::refreshMonitors() { BackgroundMonitorService::shared().refreshMonitors(); }

QVariantMap ServicesScreenState::reportTargetFor(const QString& rowId) const
{
    const QUuid id(rowId);
    for (const BackgroundServiceModel& s : source()) {
        if (s.id != id)
            continue;
        const ZirezuvReportTarget t = screen::reportTarget(s);
        return {{QStringLiteral("id"), t.id.toString(QUuid::WithoutBraces)}, {QStringLiteral("tool"), suggestion::rawValue(t.tool)},
            {QStringLiteral("mode"), int(CommunitySuggestionForm::Mode::ReportIssue)}, {QStringLiteral("appName"), t.appName},
            {QStringLiteral("path"), t.path}, {QStringLiteral("caution"), t.caution}, {QStringLiteral("description"), t.description}};
    }
    return {};
}

QVariantMap ServicesScreenState::suggestionTarget() const
{
    return {{QStringLiteral("tool"), suggestion::rawValue(ZirezuvSuggestionTool::loginItems)},
        {QStringLiteral("mode"), int(CommunitySuggestionForm::Mode::Suggestion)}, {QStringLiteral("appName"), QString()},
        {QStringLiteral("path"), QString()}, {QStringLiteral("caution"), QVariant()}, {QStringLiteral("description"), QString()}};
}

const ServiceIcon& ServicesScreenState::iconOf(const BackgroundServiceModel& s) const
{
    // Rows are redrawn often; the theme and the files are asked once per icon.
    const QString key = s.iconName + QLatin1Char('\n') + s.fileIconNames.join(QLatin1Char('\n'));
    auto it = m_iconCache.find(key);
    if (it == m_iconCache.end())
        it = m_iconCache.insert(key, chooseServiceIcon(s, *m_icons));
    return *it;
}

void ServicesScreenState::rebuild()
{
    m_filters = ServiceFilters::read(Defaults::standard());
    m_filters.searchText = m_search;
    const QList<BackgroundServiceModel>& all = source();
    QStringList titlesBefore;
    for (const ServiceGroup& g : m_groups)
        titlesBefore << g.title;
    m_groups = screen::serviceGroups(m_type, m_filters, all);
    m_listed = screen::listedServices(m_type, m_filters, all);
    // The titles are worded in the interface language, and a switch renames every group: an open
    // group stays open under its new name.
    const QString language = language::code(language::current());
    if (language != m_lastLanguage) {
        if (!m_lastLanguage.isEmpty() && titlesBefore.size() == m_groups.size()) {
            QSet<QString> renamed;
            for (qsizetype i = 0; i < m_groups.size(); ++i)
                if (m_expanded.contains(titlesBefore[i]))
                    renamed.insert(m_groups[i].title);
            m_expanded = renamed;
        }
        m_lastLanguage = language;
    }
    // Every group opens again when the number of services or the grouping changes, and when the
    // list becomes another screen's (whichever of manager and type is set first).
    const int count = int(all.size());
    if (count != m_lastServiceCount || m_filters.groupByVendor != m_lastGroupByVendor || m_type != m_lastType) {
        m_lastServiceCount = count;
        m_lastGroupByVendor = m_filters.groupByVendor;
        m_lastType = m_type;
        for (const ServiceGroup& g : m_groups)
            m_expanded.insert(g.title);
    }
    QList<Row> rows;
    m_filtered = 0;
    for (int g = 0; g < m_groups.size(); ++g) {
        rows << Row{true, g, -1, false, QStringLiteral("g:") + m_groups[g].title};
        m_filtered += int(m_groups[g].services.size());
        if (!m_expanded.contains(m_groups[g].title))
            continue;
        for (int i = 0; i < m_groups[g].services.size(); ++i)
            rows << Row{false, g, i, i + 1 == m_groups[g].services.size(), m_groups[g].services[i].id.toString()};
    }
    // A group the user opened or closed: the view is told only which run of rows comes or goes,
    // so it moves them in or out and keeps the others. Any other change (a scan, a filter, a
    // search) rebuilds it, and nothing moves.
    qsizetype head = 0;
    while (head < rows.size() && head < m_rows.size() && rows[head].key == m_rows[head].key)
        ++head;
    qsizetype tail = 0;
    while (tail < rows.size() - head && tail < m_rows.size() - head
        && rows[rows.size() - 1 - tail].key == m_rows[m_rows.size() - 1 - tail].key)
        ++tail;
    const qsizetype added = rows.size() - head - tail, removed = m_rows.size() - head - tail;
    if ((added > 0 || removed > 0) && (!m_expansionChange || (added > 0 && removed > 0))) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else {
        if (added > 0) {
            beginInsertRows({}, int(head), int(head + added - 1));
            m_rows = rows;
            endInsertRows();
        } else if (removed > 0) {
            beginRemoveRows({}, int(head), int(head + removed - 1));
            m_rows = rows;
            endRemoveRows();
        } else {
            m_rows = rows;
        }
        // The rows that stay may read differently (a group's summary, its chevron, which row ends it).
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    }
    emit rowsRebuilt();
}

int ServicesScreenState::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QHash<int, QByteArray> ServicesScreenState::roleNames() const
{
    return {{IsGroupRole, "isGroup"}, {GroupTitleRole, "groupTitle"}, {GroupIconRole, "groupIcon"}, {GroupSummaryRole, "groupSummary"},
        {ExpandedRole, "expanded"}, {LastInGroupRole, "lastInGroup"}, {RowIdRole, "rowId"}, {NameRole, "name"},
        {TypeLabelRole, "typeLabel"}, {SystemWideRole, "systemWide"}, {OwnerRole, "owner"}, {LabelRole, "label"}, {ScheduleRole, "schedule"},
        {KeepAliveRole, "keepAlive"}, {OrphanedRole, "orphaned"}, {ImpactLevelRole, "impactLevel"}, {ImpactTextRole, "impactText"},
        {StartupTextRole, "startupText"}, {StartupAtBootRole, "startupAtBoot"}, {DescriptionRole, "serviceDescription"},
        {StatusLabelRole, "statusLabel"}, {LoadedRole, "loaded"}, {SwitchEnabledRole, "switchEnabled"}, {ToggleHelpRole, "toggleHelp"},
        {CanToggleRole, "canToggle"}, {PathRole, "path"}, {IconNameRole, "iconName"}, {IconKindRole, "iconKind"},
        {IconValueRole, "iconValue"}, {IconUrlRole, "iconUrl"}, {StatusAccentedRole, "statusAccented"}};
}

QVariant ServicesScreenState::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows[index.row()];
    if (r.group >= m_groups.size() || r.service >= m_groups[r.group].services.size())
        return {};
    const ServiceGroup& g = m_groups[r.group];
    switch (role) {
    case IsGroupRole: return r.isGroup;
    case GroupTitleRole: return g.title;
    case GroupIconRole: return screen::groupIconName(g);
    case GroupSummaryRole: {
        int loaded = 0;
        for (const auto& s : g.services)
            loaded += s.isLoaded ? 1 : 0;
        return countText("background_group_summary_format", g.services.size(), loaded, g.services.size());
    }
    case ExpandedRole: return m_expanded.contains(g.title);
    case LastInGroupRole: return r.last;
    default: break;
    }
    if (r.isGroup || r.service < 0)
        return role == RowIdRole ? QVariant(r.key) : QVariant(QString());
    const BackgroundServiceModel& s = g.services[r.service];
    switch (role) {
    case RowIdRole: return s.id.toString();
    case NameRole: return s.name;
    case TypeLabelRole: return s.typeLabel();
    case SystemWideRole: return s.isSystemWide;
    case OwnerRole: return s.ownerAppName;
    case LabelRole: return s.label;
    case ScheduleRole: return s.scheduleDescription.value_or(QString());
    case KeepAliveRole: return s.keepAlive;
    case OrphanedRole: return s.isOrphaned;
    case ImpactLevelRole: return s.impactLevel();
    case ImpactTextRole: return screen::impactLabel(s.impactLevel());
    case StartupTextRole: return screen::startupLabel(s);
    case StartupAtBootRole: return s.startupDelaySeconds && *s.startupDelaySeconds < 1.0;
    case DescriptionRole: return s.plainDescription;
    case StatusLabelRole: return screen::statusLabel(s.statusText);
    case LoadedRole: return s.isLoaded;
    case StatusAccentedRole: return screen::statusAccented(s);
    case SwitchEnabledRole: return screen::switchEnabled(m_filters.safeMode, s);
    case ToggleHelpRole: return screen::toggleHelpText(m_filters.safeMode, s);
    case CanToggleRole: return s.canToggleWithLaunchctl;
    case PathRole: return s.path;
    case IconNameRole: return s.iconName;
    case IconKindRole: return iconOf(s).kindName();
    case IconValueRole: return iconOf(s).value;
    case IconUrlRole: {
        const ServiceIcon& icon = iconOf(s);
        return icon.kind == ServiceIcon::Kind::File ? QUrl::fromLocalFile(icon.value).toString() : QString();
    }
    default: return {};
    }
}

} // namespace sz::services
