#pragma once

#include "net/SuggestionTypes.h"
#include "tools/services/ServiceModel.h"

#include <QList>
#include <QString>

namespace sz {
class Defaults;
}

namespace sz::services {

enum class BackgroundServiceSortMode { active, alphabetical, cpu, ram };
enum class BackgroundServiceAnalysisMode { safe, complete };

// A stored text that names no mode reads as the default one.
BackgroundServiceSortMode sortModeFromName(const QString& name);
QString sortModeName(BackgroundServiceSortMode mode);
QString sortModeTitleKey(BackgroundServiceSortMode mode);

// The settings both services screens share, read from the user defaults.
struct ServiceFilters {
    bool showOrphans = true;
    bool showKeepAlive = true;
    bool showSystemItems = false;
    bool showAppleServices = false;
    bool showActiveOnly = false;
    bool groupByVendor = false;
    bool safeMode = true;
    BackgroundServiceSortMode sortMode = BackgroundServiceSortMode::active;
    QString searchText; // as typed, not trimmed

    static ServiceFilters read(const Defaults& defaults);
};

struct ServiceGroup {
    QString title;
    QList<BackgroundServiceModel> services;
    QString categoryKey; // the text key of its services' category (BackgroundServiceModel::categoryTitleKey)
};

// The rules of a services screen: which services it lists, in which order and groups, and how
// a row words its state. `screenType` is loginItem or scheduledTask.
namespace screen {

// Whether the screen of `screenType` lists services of `type`.
bool screenListsType(ServiceType screenType, ServiceType type);
bool matchesScreenType(ServiceType screenType, const BackgroundServiceModel& s);
bool passesFilters(ServiceType screenType, const ServiceFilters& f, const BackgroundServiceModel& s);
bool sortsBefore(BackgroundServiceSortMode mode, const BackgroundServiceModel& a, const BackgroundServiceModel& b);
QList<BackgroundServiceModel> filteredServices(ServiceType screenType, const ServiceFilters& f, const QList<BackgroundServiceModel>& all);
// What the screen lists under the filters stored (the search left out): its rows, how many of
// them are on (the groups' "active" and the sidebar's badge), and whether a row is a unit whose
// manager did not answer, the user's own or the system's (the notices that say such units are
// listed "Not checked" stand only then).
struct ListedServices {
    int rows = 0;
    int active = 0;
    bool uncheckedUserUnits = false;
    bool uncheckedSystemUnits = false;
};
ListedServices listedServices(ServiceType screenType, const ServiceFilters& f, const QList<BackgroundServiceModel>& all);
QString groupTitle(const ServiceFilters& f, const BackgroundServiceModel& s);
QList<ServiceGroup> serviceGroups(ServiceType screenType, const ServiceFilters& f, const QList<BackgroundServiceModel>& all);

// The card's symbol for a group, by the category of its services (never by its title, which is
// worded in the interface language).
QString groupIconName(const ServiceGroup& group);
// The status shown for a stored status text (a key, or the English or Portuguese state).
QString statusLabel(const QString& statusText);
// The status is drawn in the accent colour: the service is on, and its manager said so.
bool statusAccented(const BackgroundServiceModel& s);
// The startup label: empty when none is shown.
QString startupLabel(const BackgroundServiceModel& s);
QString impactLabel(int level);
bool switchEnabled(bool safeMode, const BackgroundServiceModel& s);
QString toggleHelpText(bool safeMode, const BackgroundServiceModel& s);

// The community report of a listed service: the tool of the screen that lists its kind, the first
// usable of its name and owner as the application, and its file (its label when it has none).
ZirezuvSuggestionTool reportTool(const BackgroundServiceModel& s);
QString reportAppName(const BackgroundServiceModel& s);
ZirezuvReportTarget reportTarget(const BackgroundServiceModel& s);

} // namespace screen
} // namespace sz::services
