#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace sz::settings {

// How often the updater looks for a new version by itself.
enum class AppUpdateCheckFrequency { Off, Daily, Weekly, Monthly };

// "off", "daily", "weekly", "monthly".
QString rawValue(AppUpdateCheckFrequency frequency);
// Exactly one of the four raw values (case-sensitive); nothing for any other text.
std::optional<AppUpdateCheckFrequency> frequencyFromRaw(const QString& text);
// Seconds between automatic checks: 86400, 604800 or 2592000 (30 days); 0 for off.
qint64 interval(AppUpdateCheckFrequency frequency);

// What one edition's update manager is built with.
struct AppUpdateConfiguration {
    QString productName;          // in the notification, every updater log line and the report
    QString feedPath;             // the edition's feed on the service ("/zirezuv/appcast.xml")
    QString frequencyDefaultsKey; // the chosen frequency, as its raw value
    QString lastCheckDefaultsKey; // the date of the last completed check
    AppUpdateCheckFrequency defaultFrequency = AppUpdateCheckFrequency::Daily;
};

AppUpdateConfiguration zirezuvConfiguration();
AppUpdateConfiguration managerConfiguration();

// The running edition is the Manager edition when the application identifier contains
// "SorvanaManager" in any case.
bool isManagerEdition(const QString& applicationIdentifier);

// The stored frequency when it names a case exactly, else the configuration's default.
AppUpdateCheckFrequency initialFrequency(const QVariant& stored, const AppUpdateConfiguration& configuration);

// The due check: never while off; otherwise due when at least one interval has passed since the
// last check (inclusive). A stored value that is not a date counts as no check so far; a date in
// the future is not due until the clock has passed it by the interval.
bool isCheckDue(AppUpdateCheckFrequency frequency, const QVariant& lastCheck, const QDateTime& now);

} // namespace sz::settings
