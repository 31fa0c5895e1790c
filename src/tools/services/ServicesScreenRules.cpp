/*
 * Decides what a services screen shows, as free functions over service records that keep no list
 * between calls. Settings are read into a ServiceFilters value, passesFilters keeps or drops each
 * record by it, filteredServices sorts what is left with sortsBefore, and serviceGroups cuts that
 * sorted list into titled groups. listedServices runs the same filter with the search cleared, to
 * count rows and active services. The remaining functions turn a single record or group into label
 * texts, symbol names and the target of a community report.
 */
#include "tools/services/ServicesScreenRules.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace sz::services {

// The match is exact and case-sensitive: "cpu" gives the cpu mode, while "CPU" or an empty text
// falls through to active.
BackgroundServiceSortMode sortModeFromName(const QString& name)
{
    if (name == QLatin1String("alphabetical"))
        return BackgroundServiceSortMode::alphabetical;
    if (name == QLatin1String("cpu"))
        return BackgroundServiceSortMode::cpu;
    if (name == QLatin1String("ram"))
        return BackgroundServiceSortMode::ram;
    return BackgroundServiceSortMode::active;
}

QString sortModeName(BackgroundServiceSortMode mode)
{
    switch (mode) {
    case BackgroundServiceSortMode::alphabetical: return QStringLiteral("alphabetical");
    case BackgroundServiceSortMode::cpu: return QStringLiteral("cpu");
    case BackgroundServiceSortMode::ram: return QStringLiteral("ram");
    // Leaves the switch for the return below, which therefore also answers for a value outside the
    // enumerators.
    case BackgroundServiceSortMode::active: break;
    }
    return QStringLiteral("active");
}

// The stored name doubles as the end of the text key, as in "background_sort_cpu", so renaming a
// mode affects both the saved setting and its translation.
QString sortModeTitleKey(BackgroundServiceSortMode mode) { return QStringLiteral("background_sort_") + sortModeName(mode); }

ServiceFilters ServiceFilters::read(const Defaults& d)
{
    // searchText stays empty here, since it is not among the stored settings; the caller fills it
    // in.
    ServiceFilters f;
    f.showOrphans = sz::prefs::read(d, sz::prefs::backgroundShowOrphans);
    f.showKeepAlive = sz::prefs::read(d, sz::prefs::backgroundShowKeepAlive);
    f.showSystemItems = sz::prefs::read(d, sz::prefs::backgroundShowSystemItems);
    f.showAppleServices = sz::prefs::read(d, sz::prefs::backgroundShowAppleServices);
    f.showActiveOnly = sz::prefs::read(d, sz::prefs::backgroundShowActiveOnly);
    f.groupByVendor = sz::prefs::read(d, sz::prefs::backgroundGroupByVendor);
    f.safeMode = sz::prefs::read(d, sz::prefs::backgroundSafeMode);
    f.sortMode = sortModeFromName(sz::prefs::read(d, sz::prefs::backgroundSortMode));
    return f;
}

namespace screen {

bool screenListsType(ServiceType screenType, ServiceType type)
{
    if (screenType == ServiceType::scheduledTask)
        return type == ServiceType::scheduledTask;
    // Any screen type other than scheduledTask is treated as the login item screen. An onDemand
    // service matches neither branch, so no screen lists it.
    return type == ServiceType::loginItem || type == ServiceType::applicationLoginItem || type == ServiceType::userLoginItem;
}

bool matchesScreenType(ServiceType screenType, const BackgroundServiceModel& s) { return screenListsType(screenType, s.type); }

bool passesFilters(ServiceType screenType, const ServiceFilters& f, const BackgroundServiceModel& s)
{
    if (!matchesScreenType(screenType, s))
        return false;
    if (!f.showOrphans && s.isOrphaned)
        return false;
    if (!f.showKeepAlive && s.keepAlive)
        return false;
    if (!f.showSystemItems && s.isSystemWide)
        return false;
    if (!f.showAppleServices && s.isAppleService)
        return false;
    if (f.showActiveOnly && !s.isLoaded)
        return false;
    // The search comes after the switches, so it can only narrow what they let through. The whole
    // text, spaces included, must occur in a single field: "sync " does not find a service named
    // "sync".
    if (!f.searchText.isEmpty()) {
        const auto has = [&](const QString& t) { return t.contains(f.searchText, Qt::CaseInsensitive); };
        return has(s.name) || has(s.label) || has(s.ownerAppName) || has(s.vendorName);
    }
    return true;
}

namespace {
int compareNames(const QString& a, const QString& b)
{
    // Each thread builds its own collator on first use and keeps it, so no collator is shared
    // between threads and sorting does not construct one per comparison. Names differing only in
    // letter case compare as equal.
    thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}
} // namespace

bool sortsBefore(BackgroundServiceSortMode mode, const BackgroundServiceModel& a, const BackgroundServiceModel& b)
{
    switch (mode) {
    case BackgroundServiceSortMode::active:
        if (a.isLoaded != b.isLoaded)
            return a.isLoaded;
        break;
    case BackgroundServiceSortMode::alphabetical: break;
    case BackgroundServiceSortMode::cpu: {
        // A missing figure counts as -1, below any real reading, so services at 3.5, 0 and unknown
        // are listed in that order. Equal figures, two unknown ones included, fall through to the
        // name comparison.
        const double x = a.cpuUsage.value_or(-1), y = b.cpuUsage.value_or(-1);
        if (x != y)
            return x > y;
        break;
    }
    case BackgroundServiceSortMode::ram: {
        const qint64 x = a.ramUsageKB.value_or(-1), y = b.ramUsageKB.value_or(-1);
        if (x != y)
            return x > y;
        break;
    }
    }
    return compareNames(a.name, b.name) < 0;
}

QList<BackgroundServiceModel> filteredServices(ServiceType screenType, const ServiceFilters& f, const QList<BackgroundServiceModel>& all)
{
    QList<BackgroundServiceModel> out;
    for (const BackgroundServiceModel& s : all)
        if (passesFilters(screenType, f, s))
            out << s;
    // Stability matters because two services can tie on figure and name; they then keep the order
    // they had in the input instead of changing places between refreshes.
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return sortsBefore(f.sortMode, a, b); });
    return out;
}

ListedServices listedServices(ServiceType screenType, const ServiceFilters& f, const QList<BackgroundServiceModel>& all)
{
    // Works on a copy without the search text, so the counts and notices stay the same while the
    // user types.
    ServiceFilters listed = f;
    listed.searchText.clear();
    ListedServices out;
    for (const BackgroundServiceModel& s : all) {
        if (!passesFilters(screenType, listed, s))
            continue;
        ++out.rows;
        out.active += s.isLoaded ? 1 : 0;
        // A record without a unit name raises no notice even when its state is unchecked.
        // userManager picks which of the two flags is set.
        if (s.stateUnchecked && !s.unitName.isEmpty())
            (s.userManager ? out.uncheckedUserUnits : out.uncheckedSystemUnits) = true;
    }
    return out;
}

QString groupTitle(const ServiceFilters& f, const BackgroundServiceModel& s)
{
    const QString category = s.categoryTitle();
    return f.groupByVendor ? category + QStringLiteral(" - ") + s.vendorName : category;
}

QList<ServiceGroup> serviceGroups(ServiceType screenType, const ServiceFilters& f, const QList<BackgroundServiceModel>& all)
{
    QList<ServiceGroup> groups;
    // Groups come out in the order of their first service, so the sort mode also orders the
    // groups. With sorted services A (category X), B (Y) and C (X), the result is X with A and C,
    // then Y with B.
    for (const BackgroundServiceModel& s : filteredServices(screenType, f, all)) {
        const QString title = groupTitle(f, s);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const ServiceGroup& g) { return g.title == title; });
        if (it == groups.end()) {
            groups << ServiceGroup{title, {}, s.categoryTitleKey()};
            // Appending can move the list's storage, so the iterator is taken again before it is
            // used.
            it = groups.end() - 1;
        }
        it->services << s;
    }
    return groups;
}

QString groupIconName(const ServiceGroup& group)
{
    static const QHash<QString, QString> kSymbols{
        {QStringLiteral("background_category_launch_agents"), QStringLiteral("gearshape.fill")},
        {QStringLiteral("background_category_application_login_items"), QStringLiteral("person.crop.circle.fill.badge.checkmark")},
        {QStringLiteral("background_category_user_login_items"), QStringLiteral("person.crop.circle.fill.badge.checkmark")},
        {QStringLiteral("background_category_scheduled_tasks"), QStringLiteral("clock.arrow.circlepath")},
        {QStringLiteral("background_category_system_daemons"), QStringLiteral("cpu.fill")},
    };
    // A category key missing from the table gets the general symbol.
    return kSymbols.value(group.categoryKey, QStringLiteral("gearshape.2.fill"));
}

QString statusLabel(const QString& statusText)
{
    // Stored texts may be keys or words of one language. Mapping them to a key first lets the
    // label follow the interface language; a text in none of the lists is itself looked up as a
    // key.
    static const QStringList active{
        QStringLiteral("background_status_active"), QStringLiteral("Rodando"), QStringLiteral("Active"), QStringLiteral("Ativo")};
    static const QStringList stopped{QStringLiteral("background_status_stopped"), QStringLiteral("Parado"), QStringLiteral("Stopped")};
    static const QStringList hidden{
        QStringLiteral("background_status_hidden"), QStringLiteral("Hidden but Active"), QStringLiteral("Ativo oculto")};
    if (active.contains(statusText))
        return localized("background_status_active");
    if (stopped.contains(statusText))
        return localized("background_status_stopped");
    if (hidden.contains(statusText))
        return localized("background_status_hidden");
    return localized(statusText);
}

bool statusAccented(const BackgroundServiceModel& s) { return s.isLoaded && !s.stateUnchecked; }

QString startupLabel(const BackgroundServiceModel& s)
{
    if (!s.isLoaded || !s.startupDelaySeconds)
        return {};
    // Anything below one second reads as starting at boot: 0.9 gives that text, 1.4 is shown as 1
    // and 1.5 as 2.
    if (*s.startupDelaySeconds < 1.0)
        return localized("background_startup_at_boot");
    return sz::format(localized("background_startup_delay_format"), qint64(std::round(*s.startupDelaySeconds)));
}

QString impactLabel(int level)
{
    static const char* keys[] = {"background_impact_low", "background_impact_medium", "background_impact_high"};
    // Guards the array index; the upper bound must change together with the number of keys.
    if (level < 0 || level > 2)
        return {};
    return sz::format(localized("background_impact_format"), localized(keys[level]));
}

bool switchEnabled(bool safeMode, const BackgroundServiceModel& s) { return !(safeMode && s.isSensitiveService); }

QString toggleHelpText(bool safeMode, const BackgroundServiceModel& s)
{
    // The first reason that applies wins: a sensitive service under safe mode gets the safe mode
    // text even if its state is also unchecked. An empty result means there is nothing to explain.
    if (!switchEnabled(safeMode, s))
        return localized("background_safe_mode_blocked_help");
    if (!s.canToggleWithLaunchctl)
        return localized("background_modern_login_toggle_help");
    if (s.stateUnchecked)
        return localized("background_unchecked_toggle_help");
    return {};
}

ZirezuvSuggestionTool reportTool(const BackgroundServiceModel& s)
{
    switch (s.type) {
    case ServiceType::loginItem:
    case ServiceType::applicationLoginItem:
    case ServiceType::userLoginItem: return ZirezuvSuggestionTool::loginItems;
    case ServiceType::scheduledTask:
    case ServiceType::onDemand: break;
    }
    return ZirezuvSuggestionTool::scheduledTasks;
}

QString reportAppName(const BackgroundServiceModel& s)
{
    // A placeholder owner says nothing about the item, in any language.
    const QString unknown = localized("unknown_app");
    // Rejects the English placeholder in any letter case, and the translated one only when it
    // matches exactly.
    const auto usable = [&](const QString& t) { return !t.isEmpty() && t.toLower() != QLatin1String("unknown app") && t != unknown; };
    if (usable(s.name))
        return s.name;
    if (usable(s.ownerAppName))
        return s.ownerAppName;
    // With no usable name or owner, a placeholder name is still returned as it stands; the label
    // serves only when the name is empty.
    return s.name.isEmpty() ? s.label : s.name;
}

ZirezuvReportTarget reportTarget(const BackgroundServiceModel& s)
{
    return ZirezuvReportTarget::report(reportTool(s), reportAppName(s), s.path.isEmpty() ? s.label : s.path);
}

} // namespace screen
} // namespace sz::services
