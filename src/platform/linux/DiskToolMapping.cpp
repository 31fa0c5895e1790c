/*
 * Turns UDisks2's object map, smartctl's JSON report and, where neither the service nor the bus
 * answers, the mount table with sysfs into dictionaries that share keys such as DeviceIdentifier
 * and SMARTStatus. Lookups of one target in the object map go through findBlock; info then climbs
 * from that block to its whole disk and takes the drive facts there. The fallback pair works from
 * mounted devices alone, resolving mounts to kernel names first. Nothing is cached between calls.
 */
#include "platform/linux/DiskToolMapping.h"

#include "platform/VolumeInfo.h"
#include "platform/VolumeMonitor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace sz::disktool {

namespace {

const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kPartition = QStringLiteral("org.freedesktop.UDisks2.Partition");
const QString kPartitionTable = QStringLiteral("org.freedesktop.UDisks2.PartitionTable");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kLoop = QStringLiteral("org.freedesktop.UDisks2.Loop");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString kAta = QStringLiteral("org.freedesktop.UDisks2.Drive.Ata");
const QString kNvmeKeys = QStringLiteral("SMARTDeviceSpecificKeysMayVaryNotGuaranteed");

// Works on the text alone and follows no link: "/dev/sda1" gives "sda1" and "/dev/mapper/data"
// gives "data". Text that does not start with "/dev/" comes back unchanged.
QString kernelName(const QString& deviceNode)
{
    return deviceNode.startsWith(QLatin1String("/dev/")) ? QFileInfo(deviceNode).fileName() : deviceNode;
}

QString deviceOf(const QVariantMap& block) { return block.value(QStringLiteral("Device")).toString(); }

// A D-Bus object path cannot be empty, so UDisks2 writes "/" for "no object"; the empty text
// covers a property that is absent.
bool isNone(const QString& objectPath) { return objectPath.isEmpty() || objectPath == QLatin1String("/"); }

QString readTrimmed(const QString& path)
{
    // A file that cannot be opened reads the same as an empty one, so callers test for empty text.
    // Trimming removes the newline that ends sysfs values.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(4096)).trimmed();
}

// The block object of a device, by kernel name, node or mount point.
QString findBlock(const ObjectMap& objects, const QString& target)
{
    const QString wantedName = kernelName(target);
    // An absolute path outside /dev/ is taken as a mount point; "sda1" and "/dev/sda1" both go to
    // the comparison by name.
    const bool byMount = target.startsWith(QLatin1Char('/')) && !target.startsWith(QLatin1String("/dev/"));
    // Mount points are compared as whole strings, so "/mnt/data/" must become "/mnt/data" to
    // match.
    const QString cleanMount = byMount ? QDir::cleanPath(target) : QString();
    // The map is sorted by object path, so if several blocks match, the one whose path sorts first
    // is returned.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto blockIt = it.value().constFind(kBlock);
        if (blockIt == it.value().cend())
            continue;
        if (byMount) {
            const auto fs = it.value().constFind(kFilesystem);
            if (fs != it.value().cend() && fs->value(QStringLiteral("MountPoints")).toStringList().contains(cleanMount))
                return it.key();
        } else if (kernelName(deviceOf(*blockIt)) == wantedName) {
            return it.key();
        }
    }
    return {};
}

QString busText(const ObjectMap& objects, const QString& drivePath, const QString& device, bool loop)
{
    if (loop)
        return QStringLiteral("Disk Image");
    // A drive path that is empty or not in the map gives an empty dictionary here, and the name
    // checks further down still apply.
    const QVariantMap drive = objects.value(drivePath).value(kDrive);
    const QString bus = drive.value(QStringLiteral("ConnectionBus")).toString().toLower();
    // The reported bus is asked before the ATA interface, because a disk behind a USB bridge can
    // offer both and has to read as USB.
    if (bus == QLatin1String("usb"))
        return QStringLiteral("USB");
    if (bus == QLatin1String("sdio"))
        return QStringLiteral("Secure Digital");
    if (bus == QLatin1String("ieee1394"))
        return QStringLiteral("FireWire");
    const QString name = kernelName(device);
    if (name.startsWith(QLatin1String("nvme")))
        return QStringLiteral("PCI-Express");
    if (objects.value(drivePath).contains(kAta))
        return QStringLiteral("SATA");
    if (name.startsWith(QLatin1String("vd")))
        return QStringLiteral("Virtio");
    if (name.startsWith(QLatin1String("mmcblk")))
        return QStringLiteral("Secure Digital");
    // Empty means the bus is unknown; info then leaves BusProtocol out.
    return {};
}

QVariant jsonPath(const QJsonObject& root, std::initializer_list<const char*> keys)
{
    // Goes one key deeper per step. A missing key, a null and a step through something that is no
    // object all end in an invalid QVariant, so the caller can check the type of what it gets.
    QJsonValue v = root;
    for (const char* k : keys) {
        if (!v.isObject())
            return {};
        v = v.toObject().value(QLatin1String(k));
    }
    return v.isUndefined() || v.isNull() ? QVariant() : v.toVariant();
}

} // namespace

ObjectMap objectsFromJson(const QJsonObject& json)
{
    ObjectMap out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        QMap<QString, QVariantMap> ifaces;
        const QJsonObject o = it.value().toObject();
        // toVariantMap turns JSON arrays into variant lists; the readers of "MountPoints" use
        // toStringList, which accepts those as well as real string lists. An interface whose value
        // is no object is kept with empty properties.
        for (auto jt = o.begin(); jt != o.end(); ++jt)
            ifaces.insert(jt.key(), jt.value().toObject().toVariantMap());
        out.insert(it.key(), ifaces);
    }
    return out;
}

QVariantMap listing(const ObjectMap& objects)
{
    // Partitions by the object of their table, in object order.
    QMap<QString, QStringList> partitions;
    // Partitions are gathered in a pass of their own because a disk's path sorts before those of
    // its partitions (".../sda" before ".../sda1"), so a single pass would reach the table too
    // early.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto part = it.value().constFind(kPartition);
        const auto block = it.value().constFind(kBlock);
        if (part == it.value().cend() || block == it.value().cend())
            continue;
        if (block->value(QStringLiteral("HintIgnore")).toBool())
            continue;
        // The key is the table's object path, which is the disk's key in the second loop. Order is
        // that of text, so "sda10" comes before "sda2".
        partitions[part->value(QStringLiteral("Table")).toString()] << kernelName(deviceOf(*block));
    }
    QVariantList disks;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto block = it.value().constFind(kBlock);
        // Partitions are reported under their table only and get no entry of their own.
        if (block == it.value().cend() || it.value().contains(kPartition))
            continue;
        // A missing Size also converts to 0, so a block without a known size is left out like an
        // empty card reader.
        if (block->value(QStringLiteral("HintIgnore")).toBool() || block->value(QStringLiteral("Size")).toLongLong() <= 0)
            continue;
        QVariantMap disk;
        disk.insert(QStringLiteral("DeviceIdentifier"), kernelName(deviceOf(*block)));
        if (it.value().contains(kPartitionTable)) {
            disk.insert(QStringLiteral("Content"), QStringLiteral("GUID_partition_scheme"));
            QVariantList parts;
            for (const QString& p : partitions.value(it.key()))
                parts << QVariantMap{{QStringLiteral("DeviceIdentifier"), p}};
            disk.insert(QStringLiteral("Partitions"), parts);
        } else {
            // IdType is the type found on the device, such as "ext4". The key is present even when
            // the type is empty.
            disk.insert(QStringLiteral("Content"), block->value(QStringLiteral("IdType")).toString());
        }
        disks << disk;
    }
    return {{QStringLiteral("AllDisksAndPartitions"), disks}};
}

std::optional<QVariantMap> info(const ObjectMap& objects, const QString& target)
{
    const QString path = findBlock(objects, target);
    if (path.isEmpty())
        return std::nullopt;
    const QMap<QString, QVariantMap>& ifaces = objects[path];
    const QVariantMap block = ifaces.value(kBlock);
    const QString device = deviceOf(block);
    const QString name = kernelName(device);

    // The whole disk: a partition's table, an unlocked device's backing device (and its table).
    QString wholePath = path;
    bool encrypted = false;
    // Climbs one level per pass. For an unlocked dm-0 on sda2, the first pass moves to sda2 and
    // sets encrypted, the second follows the partition's table to sda, and the third finds neither
    // link and stops. The limit of four also ends the climb if objects refer to each other in a
    // circle.
    for (int depth = 0; depth < 4; ++depth) {
        const QMap<QString, QVariantMap> w = objects.value(wholePath);
        const QString backing = w.value(kBlock).value(QStringLiteral("CryptoBackingDevice")).toString();
        // A link is followed only to an object in the map, so wholePath stays on a known block and
        // the lookups after the loop find its properties.
        if (!isNone(backing) && objects.contains(backing)) {
            encrypted = true;
            wholePath = backing;
            continue;
        }
        const QString table = w.value(kPartition).value(QStringLiteral("Table")).toString();
        if (!isNone(table) && objects.contains(table)) {
            wholePath = table;
            continue;
        }
        break;
    }
    const QVariantMap wholeBlock = objects.value(wholePath).value(kBlock);
    // Drive facts come from the whole disk's block, so a partition or an unlocked device shows the
    // model, bus and rotation of the disk below it.
    const QString drivePath = wholeBlock.value(QStringLiteral("Drive")).toString();
    const QVariantMap drive = objects.value(drivePath).value(kDrive);
    // Both ends are checked, so a partition inside an image counts as a disk image even if its own
    // block has no Loop interface.
    const bool loop = ifaces.contains(kLoop) || objects.value(wholePath).contains(kLoop);

    QVariantMap out;
    out.insert(QStringLiteral("DeviceIdentifier"), name);
    out.insert(QStringLiteral("DeviceNode"), device);
    out.insert(QStringLiteral("ParentWholeDisk"), kernelName(deviceOf(wholeBlock)));
    const QString label = block.value(QStringLiteral("IdLabel")).toString();
    if (!label.isEmpty())
        out.insert(QStringLiteral("VolumeName"), label);
    const QString uuid = block.value(QStringLiteral("IdUUID")).toString();
    if (!uuid.isEmpty())
        out.insert(QStringLiteral("VolumeUUID"), uuid);
    const QString type = block.value(QStringLiteral("IdType")).toString();
    if (!type.isEmpty())
        out.insert(QStringLiteral("FilesystemType"), type);
    out.insert(QStringLiteral("TotalSize"), block.value(QStringLiteral("Size")).toLongLong());
    const QStringList mounts = ifaces.value(kFilesystem).value(QStringLiteral("MountPoints")).toStringList();
    // A device mounted in several places reports the first mount point of its list only.
    if (!mounts.isEmpty())
        out.insert(QStringLiteral("MountPoint"), mounts.first());

    QString media;
    if (loop) {
        // A backing file "/home/user/backup.iso" gives "Disk Image backup.iso".
        const QString backing = objects.value(wholePath).value(kLoop).value(QStringLiteral("BackingFile")).toString();
        media = backing.isEmpty() ? QStringLiteral("Disk Image") : QStringLiteral("Disk Image ") + QFileInfo(backing).fileName();
    } else {
        // The outer trim removes the joining space when vendor or model is empty. With both empty
        // nothing is left, and MediaName is omitted.
        media = QString(drive.value(QStringLiteral("Vendor")).toString().trimmed() + QLatin1Char(' ')
            + drive.value(QStringLiteral("Model")).toString().trimmed())
                    .trimmed();
    }
    if (!media.isEmpty())
        out.insert(QStringLiteral("MediaName"), media);

    const QString bus = busText(objects, drivePath, deviceOf(wholeBlock), loop);
    if (!bus.isEmpty())
        out.insert(QStringLiteral("BusProtocol"), bus);
    // The bus is tested besides the removable flags because a USB hard disk may have neither flag
    // set and still is external. An unknown bus counts as internal unless a flag says otherwise.
    const bool externalBus = bus == QLatin1String("USB") || bus == QLatin1String("Secure Digital") || bus == QLatin1String("FireWire");
    const bool removable = drive.value(QStringLiteral("Removable")).toBool() || drive.value(QStringLiteral("MediaRemovable")).toBool();
    out.insert(QStringLiteral("Internal"), !loop && !externalBus && !removable);
    out.insert(QStringLiteral("DiskImage"), loop);
    out.insert(QStringLiteral("Virtual"), loop);
    // A missing RotationRate would convert to 0, the value that counts as solid state, so
    // isValid() has to be checked before the number is used.
    const QVariant rotation = drive.value(QStringLiteral("RotationRate"));
    out.insert(
        QStringLiteral("SolidState"), !loop && (name.startsWith(QLatin1String("nvme")) || (rotation.isValid() && rotation.toInt() == 0)));
    // Covers both states: an unlocked device is recognised by the climb to its backing device, a
    // locked container by its own type.
    out.insert(QStringLiteral("Encrypted"), encrypted || type == QLatin1String("crypto_LUKS"));
    // Content is set only when the target itself is the whole disk and has a table. Table types
    // other than "gpt" and "dos" pass through as UDisks2 names them.
    if (wholePath == path && ifaces.contains(kPartitionTable)) {
        const QString t = ifaces.value(kPartitionTable).value(QStringLiteral("Type")).toString();
        out.insert(QStringLiteral("Content"),
            t == QLatin1String("gpt")       ? QStringLiteral("GUID_partition_scheme")
                : t == QLatin1String("dos") ? QStringLiteral("FDisk_partition_scheme")
                                            : t);
    }
    return out;
}

QVariantMap ataHealth(const ObjectMap& objects, const QString& kernel)
{
    const QString path = findBlock(objects, kernel);
    if (path.isEmpty())
        return {};
    // Drive is read from the matched block itself, with no climb to a parent as in info.
    const QString drivePath = objects.value(path).value(kBlock).value(QStringLiteral("Drive")).toString();
    const auto driveIt = objects.constFind(drivePath);
    if (driveIt == objects.cend() || !driveIt->contains(kAta))
        return {};
    const QVariantMap ata = driveIt->value(kAta);
    // S.M.A.R.T. that is unsupported or switched off gives an empty result and not "Verified".
    // SmartReader::health relies on this to go on to its next source.
    if (!ata.value(QStringLiteral("SmartSupported")).toBool() || !ata.value(QStringLiteral("SmartEnabled")).toBool())
        return {};
    QVariantMap out;
    out.insert(QStringLiteral("SMARTStatus"),
        ata.value(QStringLiteral("SmartFailing")).toBool() ? QStringLiteral("Failing") : QStringLiteral("Verified"));
    // UDisks2 already reports Kelvin, so nothing is converted. A value of 0 stands for no reading,
    // as does a missing property.
    const double kelvin = ata.value(QStringLiteral("SmartTemperature")).toDouble();
    if (kelvin > 0)
        out.insert(kNvmeKeys, QVariantMap{{QStringLiteral("TEMPERATURE"), kelvin}});
    return out;
}

QVariantMap smartctlHealth(const QByteArray& json)
{
    // Text that does not parse, or whose top level is no object, gives an empty map like a report
    // without health data.
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return {};
    const QJsonObject root = doc.object();
    QVariantMap out;
    const QVariant passed = jsonPath(root, {"smart_status", "passed"});
    // The type check keeps a report without "passed" from converting to false and so reading as
    // "Failing".
    if (passed.typeId() == QMetaType::Bool)
        out.insert(QStringLiteral("SMARTStatus"), passed.toBool() ? QStringLiteral("Verified") : QStringLiteral("Failing"));
    const QJsonObject log = root.value(QLatin1String("nvme_smart_health_information_log")).toObject();
    if (!log.isEmpty()) {
        QVariantMap keys;
        // Copies a field only if it is a JSON number. An absent or textual field adds no key, so
        // readers can tell "not reported" from 0.
        const auto integer = [&](const char* from, const char* to) {
            const QJsonValue v = log.value(QLatin1String(from));
            if (v.isDouble())
                keys.insert(QLatin1String(to), qint64(v.toDouble()));
        };
        integer("percentage_used", "PERCENTAGE_USED");
        integer("media_errors", "MEDIA_ERRORS_0");
        integer("data_units_written", "DATA_UNITS_WRITTEN_0");
        integer("data_units_read", "DATA_UNITS_READ_0");
        integer("available_spare", "AVAILABLE_SPARE");
        integer("power_on_hours", "POWER_ON_HOURS_0");
        integer("power_cycles", "POWER_CYCLES_0");
        integer("unsafe_shutdowns", "UNSAFE_SHUTDOWNS_0");
        // smartctl reports degrees Celsius; the health rules read Kelvin.
        const QJsonValue t = log.value(QLatin1String("temperature"));
        // For example, 35 degrees is stored as 308.15.
        if (t.isDouble())
            keys.insert(QStringLiteral("TEMPERATURE"), t.toDouble() + 273.15);
        // A log without one usable field adds no dictionary, so the presence of the key means
        // there is a value in it.
        if (!keys.isEmpty())
            out.insert(kNvmeKeys, keys);
    }
    return out;
}

std::optional<QString> usbVersionText(const QString& sysfsVersion)
{
    // The second digit after the dot is matched but not used: " 3.20" gives "USB 3.2" and " 2.01"
    // gives "USB 2.0". Text with more parts, such as "3.2.1", does not match.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)\\.(\\d)(\\d?)\\s*$"));
    const auto m = re.match(sysfsVersion);
    if (!m.hasMatch())
        return std::nullopt;
    return QStringLiteral("USB %1.%2").arg(m.captured(1).toInt()).arg(m.captured(2));
}

DiskTool::Connection sysfsConnection(const QString& sysRoot, const QString& kernel)
{
    DiskTool::Connection c;
    // The class/block entry is a link into the device tree; only its resolved path has the USB
    // device among its parent directories. An unknown device resolves to empty text, and the
    // default Connection is returned.
    QString dir = QFileInfo(sysRoot + QStringLiteral("/class/block/") + kernel).canonicalFilePath();
    // The root is resolved as well, since the loop compares it with resolved paths; a root reached
    // through a link would not match as a prefix.
    const QString root = QFileInfo(sysRoot).canonicalFilePath();
    // Moves up one directory per pass and ends at the root, outside it, or after 32 levels.
    for (int depth = 0; !dir.isEmpty() && dir.startsWith(root) && dir != root && depth < 32; ++depth) {
        // A USB device (not an interface) has idVendor and version.
        if (QFileInfo::exists(dir + QStringLiteral("/idVendor")) && QFileInfo::exists(dir + QStringLiteral("/version"))) {
            c.usbVersion = usbVersionText(readTrimmed(dir + QStringLiteral("/version")));
            const QString product = readTrimmed(dir + QStringLiteral("/product"));
            const QString vendor = readTrimmed(dir + QStringLiteral("/manufacturer"));
            // The vendor is put in front unless the product text already has it in any case:
            // "Acme" and "Disk X" give "Acme Disk X", while "ACME Disk X" stays as it is.
            if (!product.isEmpty())
                c.productName = (!vendor.isEmpty() && !product.contains(vendor, Qt::CaseInsensitive)) ? vendor + QLatin1Char(' ') + product
                                                                                                      : product;
            // The port the device hangs on names its connector only where the firmware links it
            // to a USB Type-C port.
            if (QFileInfo(dir + QStringLiteral("/port/connector")).exists())
                c.hostPort = QStringLiteral("USB-C");
            // The nearest USB device is the wanted one. Going on would reach the hubs above it and
            // replace its values with theirs.
            break;
        }
        dir = QFileInfo(dir).path();
    }
    return c;
}

namespace {

// The kernel name of a mount's block device: by its number, else (btrfs, and other file systems
// that report an anonymous number) by the device node the mount names. Empty for mounts of no
// block device (proc, tmpfs, network shares).
QString mountedBlockName(const MountEntry& e, const QString& sysRoot)
{
    // Major 0 marks a file system with an anonymous number, which has no entry under dev/block.
    // For 8:1 the link of that name resolves to a directory ending in the kernel name, such as
    // "sda1".
    if (e.major != 0) {
        const QString block = QFileInfo(sysRoot + QStringLiteral("/dev/block/%1:%2").arg(e.major).arg(e.minor)).canonicalFilePath();
        if (!block.isEmpty())
            return QFileInfo(block).fileName();
    }
    if (!e.source.startsWith(QLatin1String("/dev/")))
        return {};
    const QString name = kernelName(e.source);
    // The name is checked against sysfs because a node need not carry the kernel's name:
    // "/dev/mapper/data" gives "data", and without a class/block entry the result is empty.
    return QFileInfo::exists(sysRoot + QStringLiteral("/class/block/") + name) ? name : QString();
}

} // namespace

QVariantMap fallbackListing(const QString& mountInfoPath, const QString& sysRoot)
{
    QVariantList disks;
    QStringList seen;
    for (const MountEntry& e : Volumes::mountTable(mountInfoPath)) {
        const QString name = mountedBlockName(e, sysRoot);
        // A device mounted more than once is listed once, with the file system type of its first
        // entry in the mount table.
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen << name;
        disks << QVariantMap{{QStringLiteral("DeviceIdentifier"), name}, {QStringLiteral("Content"), e.fsType}};
    }
    return {{QStringLiteral("AllDisksAndPartitions"), disks}};
}

std::optional<QVariantMap> fallbackInfo(
    const QString& target, const QString& mountInfoPath, const QString& sysRoot, const QString& devDiskRoot)
{
    // Either kind of target is first turned into a mount point, because VolumeInfo describes
    // mounts. A device that is not mounted therefore gives nothing.
    const bool byMount = target.startsWith(QLatin1Char('/')) && !target.startsWith(QLatin1String("/dev/"));
    const QString wanted = byMount ? QDir::cleanPath(target) : kernelName(target);
    QString mountPoint;
    for (const MountEntry& e : Volumes::mountTable(mountInfoPath)) {
        if (byMount) {
            if (e.mountPoint == wanted)
                mountPoint = e.mountPoint;
            continue;
        }
        if (mountedBlockName(e, sysRoot) == wanted) {
            mountPoint = e.mountPoint;
            break; // the first mount of a device is its own; later ones are bind mounts
        }
    }
    if (mountPoint.isEmpty())
        return std::nullopt;
    VolumeInfo::Roots roots;
    // Set only when a path was given, so that an empty one keeps the default of Roots.
    if (!mountInfoPath.isEmpty())
        roots.mountInfo = mountInfoPath;
    roots.sys = sysRoot;
    roots.devDisk = devDiskRoot;
    auto described = VolumeInfo(roots).describe(mountPoint);
    if (!described)
        return std::nullopt;
    QVariantMap out = *described;
    const QString node = out.value(QStringLiteral("DeviceNode")).toString();
    const QString name = kernelName(node);
    out.insert(QStringLiteral("DeviceIdentifier"), name);
    // The tree path is relative to sysRoot and its last part is taken as the disk's name. Without
    // one, the device counts as its own whole disk.
    const QString treePath = out.value(QStringLiteral("DeviceTreePath")).toString();
    const QString disk = QFileInfo(treePath).fileName();
    out.insert(QStringLiteral("ParentWholeDisk"), disk.isEmpty() ? name : disk);
    // An unreadable file gives empty text, so SolidState is true only on an explicit "0".
    const QString rotational = readTrimmed(sysRoot + treePath + QStringLiteral("/queue/rotational"));
    out.insert(QStringLiteral("SolidState"), rotational == QLatin1String("0"));
    // The sysfs size counts units of 512 bytes whatever the device's own block size: 2048 gives
    // 1048576 bytes. An unreadable file gives 0.
    const qint64 sectors = readTrimmed(sysRoot + QStringLiteral("/class/block/") + name + QStringLiteral("/size")).toLongLong();
    out.insert(QStringLiteral("TotalSize"), sectors * 512);
    // The by-uuid links name the file system's UUID.
    const QDir uuids(devDiskRoot + QStringLiteral("/by-uuid"));
    // QDir::System is needed because these links lead to device nodes, which QDir::Files alone
    // does not list.
    for (const QFileInfo& link : uuids.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(link.symLinkTarget()).fileName() == name) {
            out.insert(QStringLiteral("VolumeUUID"), link.fileName());
            break;
        }
    return out;
}

} // namespace sz::disktool
