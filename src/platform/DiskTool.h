#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace sz {

// What the system says about its disks, in the shape of the desktop's disk tool: a listing
// ({"AllDisksAndPartitions": [{"DeviceIdentifier", "Content", "Partitions": [...]}, ...]}) and one
// info dictionary per device, under the keys
//   "DeviceIdentifier" (kernel name, "sdb1"), "DeviceNode" ("/dev/sdb1"), "MountPoint",
//   "VolumeName" (the file-system label), "VolumeUUID" (the file system's UUID), "MediaName",
//   "FilesystemType", "TotalSize", "FreeSpace", "Internal", "SolidState", "ParentWholeDisk",
//   "BusProtocol", "DiskImage", "Virtual", "Content", "Encrypted",
//   and, for a whole disk whose health can be read, "SMARTStatus" ("Verified" or "Failing") and
//   "SMARTDeviceSpecificKeysMayVaryNotGuaranteed" (a dictionary of NVMe health values:
//   "PERCENTAGE_USED", "MEDIA_ERRORS_0", "TEMPERATURE" in Kelvin, "DATA_UNITS_WRITTEN_0",
//   "DATA_UNITS_READ_0", "AVAILABLE_SPARE", "POWER_ON_HOURS_0", "POWER_CYCLES_0",
//   "UNSAFE_SHUTDOWNS_0").
// Disk actions (mount, unmount, eject, checking a file system) are here too.
//
// Every call blocks (D-Bus, child processes, each with a time-out): call off the main thread.
class DiskTool {
public:
    struct Failure {
        int code = 1;
        QString description;
    };
    template <typename T>
    struct Answer {
        std::optional<T> value;
        Failure failure; // when no value
        bool ok() const { return value.has_value(); }
    };

    // A USB connection found in the device's sysfs parents.
    struct Connection {
        std::optional<QString> usbVersion; // "USB 3.1"
        std::optional<QString> hostPort;   // "USB-C", only where sysfs links the port's connector
        std::optional<QString> productName;
    };
    struct Capacity {
        qint64 total = 0;
        qint64 available = 0; // what the user may still write
        qint64 purgeable = 0;
        // Free blocks only root may write (the file system's reserve): neither the user's data
        // nor space the user has. df leaves them out of both Used and Avail.
        qint64 reserved = 0;
    };
    // The outcome of a disk action or a file-system check.
    struct ActionResult {
        bool ran = false;  // the action (or the checker) ran to its end
        int exitCode = -1; // a checker's exit status when it ran
        QString output;    // what it printed, or the reason it did not run
        bool busy = false; // an unmount was refused because the volume is in use
    };
    enum class CheckMode { Verify, Repair };

    virtual ~DiskTool() = default;
    virtual Answer<QVariantMap> listing() = 0;
    // `target`: a kernel name ("sdb1"), a device node ("/dev/sdb1") or a mount point ("/").
    virtual Answer<QVariantMap> info(const QString& target) = 0;
    virtual Connection connection(const QString& kernelName) = 0;
    virtual std::optional<Capacity> capacity(const QString& mountPoint) = 0;

    virtual ActionResult mount(const QString& deviceNode) = 0;
    virtual ActionResult unmount(const QString& deviceNode) = 0;
    virtual ActionResult eject(const QString& deviceNode, const QString& mountPoint) = 0;
    // Runs the file system's checker on an unmounted device (privileged, through AdminShell).
    virtual ActionResult checkFileSystem(const QString& deviceNode, CheckMode mode) = 0;

    static DiskTool& shared();
    static void setShared(DiskTool* tool); // nullptr restores the machine's
};

} // namespace sz
