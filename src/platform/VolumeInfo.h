#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace sz {

// A description of a mounted volume under the keys that macOS's disk tool answers, gathered
// from the mount table, sysfs and /dev/disk, so the logic above reads one shape on every system:
//
//   "Internal"          bool   the medium sits inside the machine (not removable, not on USB,
//                              FireWire, Thunderbolt or an SD slot)
//   "Virtual"           bool   no physical medium (ram disks, device-mapper without backing)
//   "DiskImage"         bool   a loop device, Linux's mounted disk image
//   "Protocol", "BusProtocol", "DeviceProtocol"
//                       text   "USB", "FireWire", "Thunderbolt", "Secure Digital", "SATA",
//                              "PCI-Express", "SCSI", "Virtio", "Disk Image" or "Unknown"
//   "VirtualOrPhysical" text   "Virtual" or "Physical"
//   "DeviceTreePath"    text   the device's sysfs path
//   "MediaName"         text   the drive's vendor and model
//   "DeviceNode", "MountPoint", "FilesystemType", "VolumeName" (the file-system label, when any)
//
// Nothing for a path that is no mount point or has no block device (network and virtual file
// systems). Reads files only; fast enough for the main thread.
class VolumeInfo {
public:
    struct Roots {
        QString mountInfo = QStringLiteral("/proc/self/mountinfo");
        QString sys = QStringLiteral("/sys");
        QString devDisk = QStringLiteral("/dev/disk");
    };

    VolumeInfo() = default;
    explicit VolumeInfo(Roots roots) : m_roots(std::move(roots)) {}

    std::optional<QVariantMap> describe(const QString& mountPoint) const;

private:
    Roots m_roots;
};

} // namespace sz
