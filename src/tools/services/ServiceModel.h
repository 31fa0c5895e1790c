#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace sz::services {

// The kind of one startup item. The stored value is the case name.
enum class ServiceType {
    loginItem,            // starts with the session or is kept alive by the service manager
    applicationLoginItem, // an entry of a background-task database (none on this system)
    userLoginItem,        // an autostart entry of the desktop session
    scheduledTask,        // started by a timer
    onDemand,             // neither started at load, kept alive nor scheduled
};

QString serviceTypeName(ServiceType type);
// Exactly the five case names, case-sensitive.
std::optional<ServiceType> serviceTypeFromName(const QString& name);

// What the impact level is measured against: the machine's active processors and memory.
struct MachineFacts {
    int activeProcessors = 1;
    qint64 physicalMemoryBytes = 0;
    static MachineFacts current();
};

// One discovered startup item: a unit or property list of a launch folder, or an autostart entry.
struct BackgroundServiceModel {
    QUuid id = QUuid::createUuid();
    QString name;
    QString label;
    QString path;
    bool isSystemWide = false;
    ServiceType type = ServiceType::onDemand;
    QString iconName;          // the owner's icon: a theme name or an image path, when one is known
    QStringList fileIconNames; // the theme names of the program file's type, most specific first
    QString ownerAppName;
    std::optional<QString> ownerBundleIdentifier;
    std::optional<QString> executablePath;
    bool isOrphaned = false;
    std::optional<QString> scheduleDescription;
    QString plainDescription;
    QString vendorName;
    bool keepAlive = false;
    bool isAppleService = false; // a service of the operating system itself
    bool isSensitiveService = false;
    bool canToggleWithLaunchctl = false; // the service manager can switch it
    // The service manager's view of a unit: its file name ("foo.service"), the unit a switch
    // acts on (the timer of a scheduled task, else the service), whether the user's own manager
    // runs it, and its unit file state ("enabled", "static", …). Empty for other records.
    QString unitName;
    QString controlUnit;
    bool userManager = false;
    QString unitFileState;
    // Variable part.
    bool isLoaded = false;
    // A process of it runs now: a unit's main process (or the timer of a scheduled task is armed),
    // an autostart entry's processes in the entry's own unit or launch scope. An entry that is on
    // is loaded, but runs only once the session started it.
    bool isRunning = false;
    QString statusText; // a text key: "background_status_active", "…_stopped", "…_hidden" or "…_unchecked"
    // The service manager that runs the unit did not answer: isLoaded says only whether its files
    // switch it on (the links systemctl's enable writes), and nothing is known of its processes.
    bool stateUnchecked = false;
    std::optional<double> cpuUsage;
    std::optional<qint64> ramUsageKB;
    std::optional<double> startupDelaySeconds;

    bool operator==(const BackgroundServiceModel&) const = default;

    // The text keys of the group title and of the kind.
    QString categoryTitleKey() const;
    QString typeLabelKey() const;
    QString categoryTitle() const;
    QString typeLabel() const;
    // -1 none (not loaded), 0 low, 1 medium, 2 high.
    int impactLevel(const MachineFacts& facts) const;
    int impactLevel() const { return impactLevel(MachineFacts::current()); }
};

inline constexpr const char* kStatusActive = "background_status_active";
inline constexpr const char* kStatusStopped = "background_status_stopped";
inline constexpr const char* kStatusHidden = "background_status_hidden";
inline constexpr const char* kStatusUnchecked = "background_status_unchecked";

} // namespace sz::services
