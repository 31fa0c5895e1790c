#pragma once

#include "platform/DiskTool.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace sz::disktool {

// UDisks2's managed objects: object path -> interface name -> properties. Byte-string values
// ("Device", "PreferredDevice") are texts and "MountPoints" a list of texts, without the ending
// NUL byte.
using ObjectMap = QMap<QString, QMap<QString, QVariantMap>>;

// The same as a JSON object (fixtures and dumps): {"<path>": {"<interface>": {props}}}.
ObjectMap objectsFromJson(const QJsonObject& json);

// The listing: a whole disk with a partition table gives its partitions only (its content reads
// "GUID_partition_scheme"); any other whole disk (a file system on the bare disk, a loop device,
// an unlocked encrypted device) is listed itself. Blocks marked HintIgnore, and empty ones, are
// left out.
QVariantMap listing(const ObjectMap& objects);

// The info dictionary of a device (kernel name, device node or mount point), without health
// values; nothing when no block object matches.
std::optional<QVariantMap> info(const ObjectMap& objects, const QString& target);

// The drive's health from UDisks2's ATA interface, for the whole disk `kernelName`: "SMARTStatus"
// "Failing" when UDisks2 says SmartFailing, else "Verified" while S.M.A.R.T. is supported and on;
// the temperature in Kelvin under the NVMe key dictionary's "TEMPERATURE". Empty when the disk
// has no readable ATA health.
QVariantMap ataHealth(const ObjectMap& objects, const QString& kernelName);

// smartctl's JSON report ("smartctl -j -a") as health keys: "SMARTStatus" from smart_status.passed,
// the NVMe health log under the NVMe key dictionary (TEMPERATURE turned into Kelvin). Empty when
// the report holds neither.
QVariantMap smartctlHealth(const QByteArray& json);

// "USB " and the version of a sysfs "version" file (" 3.10" -> "USB 3.1", " 2.00" -> "USB 2.0");
// nothing for a text that is no version.
std::optional<QString> usbVersionText(const QString& sysfsVersion);

// The USB connection of a block device from its sysfs parents under `sysRoot` ("/sys").
DiskTool::Connection sysfsConnection(const QString& sysRoot, const QString& kernelName);

// Info dictionaries where UDisks2 is not running: the mounted block devices of the mount table,
// described by VolumeInfo and sysfs. The listing and the info of one target.
QVariantMap fallbackListing(const QString& mountInfoPath, const QString& sysRoot);
std::optional<QVariantMap> fallbackInfo(const QString& target, const QString& mountInfoPath, const QString& sysRoot);

} // namespace sz::disktool
