#pragma once

#include "platform/DiskTool.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <memory>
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

// Info dictionaries where UDisks2 or the system bus is not there: the mounted block devices of
// the mount table (`mountInfoPath` empty: the process's own), described by VolumeInfo and sysfs,
// labels and UUIDs from the links under `devDiskRoot`. The listing and the info of one target.
QVariantMap fallbackListing(const QString& mountInfoPath, const QString& sysRoot);
std::optional<QVariantMap> fallbackInfo(
    const QString& target, const QString& mountInfoPath, const QString& sysRoot, const QString& devDiskRoot = QStringLiteral("/dev/disk"));

// The disk tool of check runs on fixture volumes (the application uses it when
// SORVANA_DISK_FIXTURE names such a file): a JSON object
//   {"volumes": [info dictionaries under the keys above, each with its "DeviceIdentifier"],
//    "capacities": {"<mount point>": [total, available, purgeable]},
//    "connections": {"<identifier>": {"usbVersion": "USB 3.1", "hostPort": "USB-C", "productName": ...}},
//    "check": {"exitCode": 0, "output": "what the checker printed"}}.
// Every volume is listed; an info lookup answers by identifier, device node or mount point.
std::unique_ptr<DiskTool> makeFixtureDiskTool(const QString& file);

} // namespace sz::disktool
