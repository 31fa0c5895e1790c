#pragma once

#include "storage/StorageVolume.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace sz::storage {

// The info dictionary of another device (the whole disk that holds a volume), or nothing.
using InfoLookup = std::function<std::optional<QVariantMap>(const QString& device)>;

struct SMARTTelemetry {
    std::optional<int> percentageUsed;
    std::optional<int> healthRemaining;
    std::optional<qint64> totalBytesWritten;
    std::optional<qint64> totalBytesRead;
    std::optional<int> availableSpare;
    std::optional<int> powerOnHours;
    std::optional<int> powerCycles;
    std::optional<int> unsafeShutdowns;
    bool isEncrypted = false;
};

// Drive health from the info dictionaries (the volume's own, then its whole disk's). Stateless;
// the lookups may run child processes, so call off the main thread.
namespace health {
// The status of a drive that reports none, in the words the drive's own status takes ("Verified",
// "Failing"): a fact about the drive, worded for the screen only where it is shown, so that a
// change of the interface language words it anew.
inline constexpr char kSmartNotSupported[] = "Not Supported";
QString smartStatus(const QVariantMap& info, const std::optional<QString>& parentDisk, const InfoLookup& lookup);
// Why a drive whose own status passes looks unhealthy, first finding first; nothing for a drive
// whose own status says it fails (its status says more) and for one that gives no cause.
std::optional<SmartFinding> smartSuspiciousReason(
    const QString& device, const std::optional<QString>& parentDisk, const QVariantMap& info, const InfoLookup& lookup);
std::optional<double> nvmeTemperature(const QVariantMap& info, const std::optional<QString>& parentDisk, const InfoLookup& lookup);
SMARTTelemetry nvmeTelemetry(const QVariantMap& info, const std::optional<QString>& parentDisk, const InfoLookup& lookup);
} // namespace health

} // namespace sz::storage
