/*
 * Describes the volume mounted at a path as a map of properties, read from the mount table and
 * sysfs. The mount entry leads to a block device directory, and from there the code climbs to the
 * disk underneath, whose attributes settle the bus, the media name and whether it counts as
 * internal. Device node and label stay those of the volume itself. A path that is no mount point,
 * or has no block device behind it, gives no map.
 */
#include "platform/VolumeInfo.h"

#include "platform/VolumeMonitor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sz {

namespace {

// A file that can't be opened reads as an empty string, the same as an empty attribute. Trimming
// drops the newline that ends a sysfs value, which would otherwise spoil the comparison of
// "removable" with "1".
QString readTrimmed(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(4096)).trimmed();
}

// Labels in /dev/disk/by-label escape unsafe bytes as \xNN.
QString unescapeHex(const QString& s)
{
    QByteArray in = s.toUtf8(), out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // In "My\x20Disk" the backslash is at 2: "20" gives byte 32, a space, and i moves to 5,
        // then to the D at 6 by the loop's own step. Bytes are joined first and decoded at the
        // end, since one character may take several escapes.
        if (in.at(i) == '\\' && i + 3 < in.size() && in.at(i + 1) == 'x') {
            bool ok = false;
            const int v = in.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(v));
                i += 3;
                continue;
            }
        }
        out.append(in.at(i));
    }
    return QString::fromUtf8(out);
}

// The first match wins, so the order matters: the paths of USB and SATA disks also hold "/host"
// and "/target" parts, and an earlier SCSI test would claim them.
QString busOf(const QString& devicePath)
{
    const QString p = devicePath.toLower();
    if (p.contains(QLatin1String("/usb")))
        return QStringLiteral("USB");
    if (p.contains(QLatin1String("thunderbolt")))
        return QStringLiteral("Thunderbolt");
    if (p.contains(QLatin1String("/firewire")) || p.contains(QLatin1String("/fw")))
        return QStringLiteral("FireWire");
    if (p.contains(QLatin1String("/mmc")))
        return QStringLiteral("Secure Digital");
    if (p.contains(QLatin1String("/nvme")))
        return QStringLiteral("PCI-Express");
    if (p.contains(QLatin1String("/ata")))
        return QStringLiteral("SATA");
    if (p.contains(QLatin1String("virtio")))
        return QStringLiteral("Virtio");
    if (p.contains(QLatin1String("/host")) || p.contains(QLatin1String("/target")))
        return QStringLiteral("SCSI");
    return QStringLiteral("Unknown");
}

} // namespace

std::optional<QVariantMap> VolumeInfo::describe(const QString& mountPoint) const
{
    // Cleaning drops a trailing slash, so "/media/disk/" finds "/media/disk". A folder inside a
    // volume does not match.
    const QString wanted = QDir::cleanPath(mountPoint);
    std::optional<MountEntry> entry;
    for (const MountEntry& e : Volumes::mountTable(m_roots.mountInfo))
        if (e.mountPoint == wanted)
            entry = e; // the last mount on a path is the one in view
    if (!entry)
        return std::nullopt;

    // The block device: by number, else by the device node the mount names (file systems such
    // as btrfs and FUSE report an anonymous number).
    QString blockDir;
    if (entry->major != 0) {
        const QString byNumber = m_roots.sys + QStringLiteral("/dev/block/%1:%2").arg(entry->major).arg(entry->minor);
        if (QFileInfo::exists(byNumber))
            blockDir = QFileInfo(byNumber).canonicalFilePath();
    }
    if (blockDir.isEmpty() && entry->source.startsWith(QLatin1String("/dev/"))) {
        // Follows links such as those in /dev/mapper to the kernel's node, for example /dev/dm-0,
        // because /sys/class/block lists devices by kernel name. If the node can't be resolved,
        // the name as mounted is tried.
        QString node = QFileInfo(entry->source).canonicalFilePath();
        if (node.isEmpty())
            node = entry->source;
        const QString byName = m_roots.sys + QStringLiteral("/class/block/") + QFileInfo(node).fileName();
        if (QFileInfo::exists(byName))
            blockDir = QFileInfo(byName).canonicalFilePath();
    }
    if (blockDir.isEmpty())
        return std::nullopt;

    // Taken before the climb below, because the device node and the label lookup need the volume's
    // own name, not the disk's.
    const QString volumeDevice = QFileInfo(blockDir).fileName();
    // A partition's properties are its disk's; a mapped device's are those of what it maps.
    QString diskDir = blockDir;
    // An encrypted volume dm-0 on sda2 goes from dm-0 to sda2 through its slaves folder, then to
    // the parent folder sda, which has neither a partition file nor slaves and ends the walk. With
    // several slaves, the first one stands for them all.
    for (int depth = 0; depth < 8; ++depth) {
        if (QFileInfo::exists(diskDir + QStringLiteral("/partition"))) {
            diskDir = QFileInfo(diskDir).path();
            continue;
        }
        const QStringList slaves = QDir(diskDir + QStringLiteral("/slaves")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
        if (!slaves.isEmpty()) {
            const QString next = QFileInfo(diskDir + QStringLiteral("/slaves/") + slaves.first()).canonicalFilePath();
            if (next.isEmpty())
                break;
            diskDir = next;
            continue;
        }
        break;
    }
    const QString diskName = QFileInfo(diskDir).fileName();
    // Loop devices also live under /devices/virtual/, so their name is tested first. A mapped
    // device over a real disk has already left that folder through the climb and counts as
    // physical.
    const bool loop = diskName.startsWith(QLatin1String("loop"));
    const bool virtualDevice = !loop && diskDir.contains(QLatin1String("/devices/virtual/"));

    QVariantMap info;
    const QString bus = loop ? QStringLiteral("Disk Image") : virtualDevice ? QStringLiteral("Unknown") : busOf(diskDir);
    const bool removable = readTrimmed(diskDir + QStringLiteral("/removable")) == QLatin1String("1");
    const bool externalBus = bus == QLatin1String("USB") || bus == QLatin1String("FireWire") || bus == QLatin1String("Thunderbolt")
        || bus == QLatin1String("Secure Digital");
    info.insert(QStringLiteral("Internal"), !loop && !virtualDevice && !removable && !externalBus);
    info.insert(QStringLiteral("Virtual"), virtualDevice);
    info.insert(QStringLiteral("DiskImage"), loop);
    info.insert(QStringLiteral("Protocol"), bus);
    info.insert(QStringLiteral("BusProtocol"), bus);
    info.insert(QStringLiteral("DeviceProtocol"), bus);
    info.insert(QStringLiteral("VirtualOrPhysical"), (loop || virtualDevice) ? QStringLiteral("Virtual") : QStringLiteral("Physical"));
    info.insert(QStringLiteral("DeviceTreePath"), diskDir.mid(m_roots.sys.size()));
    // A virtio disk has no vendor or model name: its vendor file holds the PCI vendor number
    // ("0x1af4"), and the device is known by the name of its PCI device. Without any name the
    // volume would pass for an unknown one and be hidden.
    QString vendor = readTrimmed(diskDir + QStringLiteral("/device/vendor"));
    if (vendor.startsWith(QLatin1String("0x")))
        vendor.clear();
    QString media = QString(vendor + QLatin1Char(' ') + readTrimmed(diskDir + QStringLiteral("/device/model"))).trimmed();
    if (media.isEmpty() && bus == QLatin1String("Virtio"))
        media = QStringLiteral("Virtio Block Device");
    if (loop) {
        const QString backing = readTrimmed(diskDir + QStringLiteral("/loop/backing_file"));
        media = backing.isEmpty() ? QStringLiteral("Disk Image") : QStringLiteral("Disk Image ") + backing;
    }
    info.insert(QStringLiteral("MediaName"), media);
    info.insert(QStringLiteral("DeviceNode"), QString(QStringLiteral("/dev/") + volumeDevice));
    info.insert(QStringLiteral("MountPoint"), wanted);
    info.insert(QStringLiteral("FilesystemType"), entry->fsType);

    const QDir labels(m_roots.devDisk + QStringLiteral("/by-label"));
    // System is needed beside Files because these links lead to device nodes, not regular files.
    // Without a matching label the map has no VolumeName.
    for (const QFileInfo& link : labels.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(link.symLinkTarget()).fileName() == volumeDevice) {
            info.insert(QStringLiteral("VolumeName"), unescapeHex(link.fileName()));
            break;
        }
    }
    return info;
}

} // namespace sz
