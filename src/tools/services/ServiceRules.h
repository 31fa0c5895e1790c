#pragma once

#include "tools/services/ServiceModel.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace sz {
class PlistReader;
}

namespace sz::services {

// The application that owns a program.
struct OwnerApplication {
    QString name;
    std::optional<QString> bundleIdentifier;
    QString iconName;
};

// The first application bundle (a folder ending in ".app") met walking up from the program's
// path, named by its information dictionary; nothing for a program outside any bundle.
std::optional<OwnerApplication> findOwnerApplication(const QString& executablePath, const PlistReader& plists);

// Who makes the service: the owner's name when there is one, else a name taken from the label.
QString makeVendorName(const QString& label, const QString& ownerAppName);

// Whether the service looks security-, network- or system-related.
bool detectSensitiveService(const QString& label, const QString& path, bool isSystemWide, bool isAppleService);

// The schedule of a job's dictionary ("StartInterval", "StartCalendarInterval"), localized.
std::optional<QString> makeScheduleDescription(const QVariantMap& job);
QString makeCalendarDescription(const QVariantMap& entry);

QString makePlainDescription(ServiceType type, const QString& ownerAppName, bool runAtLoad, bool keepAlive,
    const std::optional<QString>& scheduleDescription, bool isOrphaned);

// First letter of each blank-separated word upper case, all other letters lower case.
QString capitalized(const QString& text);

// An integer value of a dictionary (an integer, not a Boolean, a real or a text).
std::optional<qint64> integerValue(const QVariantMap& dict, const QString& key);

} // namespace sz::services
