/*
 * Asks the disk tool about devices and turns its loosely typed answers into volume records, then
 * adds drive health, connection, capacity and leftover-file figures. A caller first gets the
 * device identifiers and then builds a volume for each, with the answers cached by target so that
 * partitions of one disk share the whole disk's answer. The helpers at the top read values by
 * their actual type, so an absent or oddly typed entry becomes a default and not an error. A
 * separate walk of a mounted volume counts and sizes backup artifacts and uses none of the cached
 * answers.
 */
#include "storage/VolumeDiscovery.h"

#include "core/Localized.h"
#include "storage/DriveHealth.h"
#include "storage/JunkMeasure.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace sz::storage {

namespace {

std::optional<QString> text(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    // An absent key yields an invalid variant, so absent and mistyped entries both end here. An
    // empty string is still a value, which matters to the value_or chains in makeVolume: only a
    // missing entry moves on to the next choice.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<bool> boolean(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    // Strict on purpose of the callers' defaults: a number or a string counts as not given here,
    // whereas boolValue below interprets them.
    if (v.typeId() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

qint64 int64Value(const QVariant& v)
{
    // Only numeric variants are converted. A size given as the string "1024" becomes 0, the same
    // as a missing one, so callers that must tell zero from unknown check for the key itself.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return v.toLongLong();
    default: return 0;
    }
}

bool boolValue(const QVariant& v)
{
    // Flags may come as a bool, a number or a word. 1, "Yes" and "TRUE" all give true; "no", an
    // absent key and the types not listed give false.
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toDouble() != 0;
    case QMetaType::QString: {
        const QString s = v.toString().toLower();
        return s == QLatin1String("yes") || s == QLatin1String("true") || s == QLatin1String("1");
    }
    default: return false;
    }
}

// Text entries are joined in the order of the keys and lowercased, so callers must search with
// lowercase words. Absent and non-string entries leave no gap.
QString joinedLower(const QVariantMap& info, std::initializer_list<const char*> keys)
{
    QStringList parts;
    for (const char* k : keys)
        if (auto t = text(info, k))
            parts << *t;
    return parts.join(QLatin1Char(' ')).toLower();
}

// Turns an empty string into no value, so that value_or can fall through to the next name.
std::optional<QString> nonEmpty(const std::optional<QString>& s) { return s && !s->isEmpty() ? s : std::nullopt; }

QString withoutMediaSuffix(QString s)
{
    // The suffix is six characters with its leading space and is matched by case: "Disk Media"
    // becomes "Disk", while a name that is just "Media" stays whole.
    if (s.endsWith(QLatin1String(" Media")))
        s.chop(6);
    return s;
}

QString describe(const QVariant& v)
{
    // Nested maps and lists are reduced to a placeholder so that each entry of the technical
    // details stays on one line.
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList: return QStringLiteral("(...)");
    default: return v.toString();
    }
}

} // namespace

VolumeDiscovery::VolumeDiscovery(DiskTool& tool, QStringList volumesRoots) : m_tool(tool), m_roots(std::move(volumesRoots)) {}

DiskTool::Answer<QVariantMap> VolumeDiscovery::infoOf(const QString& target) const
{
    // A partition's whole disk is looked up for each of its figures and for every partition on
    // it; the machine's tool reads the drive's S.M.A.R.T. with each answer for a whole disk.
    auto it = m_infos.find(target);
    // Whatever came back is stored, a failure included, so a target that failed is not asked again
    // by this object. The method is const yet fills the mutable table, which is one reason two
    // threads must not share a discovery.
    if (it == m_infos.end())
        it = m_infos.insert(target, m_tool.info(target));
    return *it;
}

VolumeDiscovery::Listing VolumeDiscovery::listVolumeIdentifiers() const
{
    Listing out;
    const auto answer = m_tool.listing();
    // A failed call reports its code and text with no identifiers. An answer that merely lacks the
    // disk list gives an empty listing without a failure, so callers should check the failure and
    // not the count.
    if (!answer.ok()) {
        out.failure = Failure{answer.failure.code, answer.failure.description};
        return out;
    }
    QSet<QString> ids;
    const QVariant all = answer.value->value(QStringLiteral("AllDisksAndPartitions"));
    if (all.typeId() != QMetaType::QVariantList)
        return out;
    for (const QVariant& e : all.toList()) {
        if (e.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = e.toMap();
        const auto content = text(entry, "Content");
        // A whole disk is listed itself only when it states a content other than a GUID partition
        // table, as when a file system sits directly on it. A disk with such a table, or with no
        // stated content, contributes just its partitions below.
        if (content && *content != QLatin1String("GUID_partition_scheme"))
            if (auto id = text(entry, "DeviceIdentifier"))
                ids.insert(*id);
        const QVariant parts = entry.value(QStringLiteral("Partitions"));
        if (parts.typeId() == QMetaType::QVariantList)
            for (const QVariant& p : parts.toList())
                if (auto id = text(p.toMap(), "DeviceIdentifier"))
                    ids.insert(*id);
    }
    out.identifiers = QStringList(ids.cbegin(), ids.cend());
    // The set drops duplicates but has no stable order, so sorting gives the same list on each
    // refresh. The order is by character and not by number: "disk10" comes before "disk2".
    std::sort(out.identifiers.begin(), out.identifiers.end());
    return out;
}

bool VolumeDiscovery::isDiskImage(const QVariantMap& info)
{
    // Explicit flags decide first. The text search below catches images that are only described as
    // such, for example a protocol of "Disk Image".
    if (boolValue(info.value(QStringLiteral("Virtual"))) || boolValue(info.value(QStringLiteral("DiskImage"))))
        return true;
    return joinedLower(info, {"Protocol", "BusProtocol", "DeviceProtocol", "VirtualOrPhysical", "DeviceTreePath", "MediaName"})
        .contains(QLatin1String("disk image"));
}

bool VolumeDiscovery::isUnknownVolume(const std::optional<QString>& name, const QString& fileSystem)
{
    // A missing or blank name is enough to make a volume unknown, whatever its file system. An
    // empty file system alone is not: it must carry one of the two words, English or Portuguese.
    // Case and surrounding spaces are ignored.
    const QString n = name.value_or(QString()).trimmed().toLower();
    const QString f = fileSystem.trimmed().toLower();
    return n.isEmpty() || n == QLatin1String("unknown") || n == QLatin1String("desconhecido") || f == QLatin1String("unknown")
        || f == QLatin1String("desconhecido");
}

// Tests run from the name to the mount point to the remaining metadata, and the first match
// decides. The result does more than label the volume: makeVolume skips most of the health figures
// for an auxiliary one.
bool VolumeDiscovery::isAuxiliaryVolume(const QString& name, const std::optional<QString>& mountPoint, const QVariantMap& info)
{
    const QString n = name.trimmed().toLower();
    if (n.isEmpty())
        return true;
    // These words are short or ordinary, so the whole name must match. "VM" is auxiliary, but "vm
    // projects" is not caught here, as it would be by the substring test that follows.
    static const QStringList exact{
        QStringLiteral("efi"), QStringLiteral("preboot"), QStringLiteral("recovery"), QStringLiteral("vm"), QStringLiteral("update")};
    if (exact.contains(n))
        return true;
    for (const char* w : {"opencore", "oclp", "patcher resources", "resources (base)", "basesystem"})
        if (n.contains(QLatin1String(w)))
            return true;
    // The system's boot volumes live at /boot and below it here.
    if (mountPoint && (*mountPoint == QLatin1String("/boot") || mountPoint->startsWith(QLatin1String("/boot/"))))
        return true;
    // Looks at the metadata as well, because a volume with a harmless name may still sit on media
    // that gives its role away. The spelling "base system" with a space is tested here, the joined
    // one in the name above.
    const QString joined = joinedLower(info, {"MediaName", "VolumeName", "DeviceTreePath", "Content"});
    return joined.contains(QLatin1String("opencore")) || joined.contains(QLatin1String("base system"))
        || joined.contains(QLatin1String("patcher resources"));
}

QString VolumeDiscovery::technicalDetails(const QVariantMap& info)
{
    QStringList lines;
    // The list fixes the order of the lines, where the map would give its keys alphabetically.
    // Keys missing from the answer produce no line, and a flag reads like "Internal: 1".
    for (const char* k :
        {"DeviceIdentifier", "VolumeName", "MediaName", "MountPoint", "FilesystemName", "FilesystemType", "Content", "Internal", "Virtual",
            "DiskImage", "BusProtocol", "DeviceProtocol", "ParentWholeDisk", "SMARTStatus", "SolidState", "TotalSize", "FreeSpace"}) {
        const QString key = QLatin1String(k);
        if (info.contains(key))
            lines << key + QStringLiteral(": ") + describe(info.value(key));
    }
    return lines.join(QLatin1Char('\n'));
}

// Has three outcomes: a failure when the target itself cannot be read, a volume, or neither when
// it is not mounted and has no name. Trouble reading the parent disk is not a failure; the volume
// is then built from its own entries.
VolumeDiscovery::Built VolumeDiscovery::makeVolume(const QString& target, const QSet<QString>& hiddenJunkNames) const
{
    Built out;
    const auto answer = infoOf(target);
    if (!answer.ok()) {
        out.failure = Failure{answer.failure.code, answer.failure.description};
        return out;
    }
    // Refers into the local copy of the answer, not into the cache. The lookups of the parent
    // below may grow the table and move its entries, and this reference has to survive that.
    const QVariantMap& info = *answer.value;
    std::optional<QString> mountPoint = text(info, "MountPoint");
    const std::optional<QString> volumeName = nonEmpty(text(info, "VolumeName"));
    std::optional<QString> mediaName = text(info, "MediaName");
    const QString device = text(info, "DeviceIdentifier").value_or(target);
    const QString fileSystem = text(info, "FilesystemName").value_or(text(info, "FilesystemType").value_or(localized("storage_unknown")));
    qint64 totalSize = int64Value(info.value(QStringLiteral("TotalSize")));
    qint64 freeSpace = int64Value(info.value(QStringLiteral("FreeSpace")));
    // Only a mounted file system tells its free space (where the disk tool does not): a volume
    // that is not mounted has a capacity and no free-space figure.
    bool freeSpaceKnown = info.contains(QStringLiteral("FreeSpace"));
    // Without a statement from the tool a volume counts as internal, and two lines down as not
    // solid state.
    const bool internal = boolean(info, "Internal").value_or(true);
    const bool diskImage = isDiskImage(info);
    const bool solid = boolean(info, "SolidState").value_or(false);
    const std::optional<QString> parent = text(info, "ParentWholeDisk");

    // Classification uses the media name as the target itself reports it, so it has to come before
    // the steps below that replace that name with the parent disk's. With neither name the text is
    // empty, which makes the volume both unknown and auxiliary.
    const QString testName = volumeName.value_or(mediaName.value_or(QString()));
    const bool unknown = isUnknownVolume(testName, fileSystem);
    const bool auxiliary = isAuxiliaryVolume(testName, mountPoint, info) || unknown;

    // Gives the health functions access to other devices through the same cache, so reading the
    // parent for several figures costs one call to the tool.
    const InfoLookup lookup = [this](const QString& dev) -> std::optional<QVariantMap> { return infoOf(dev).value; };
    StorageVolume v;
    v.smartStatus = health::smartStatus(info, parent, lookup);
    // Auxiliary volumes get the S.M.A.R.T. status above but keep the defaults for the rest, which
    // also spares the lookups.
    if (!auxiliary) {
        v.smartSuspiciousReason = health::smartSuspiciousReason(device, parent, info, lookup);
        v.temperature = health::nvmeTemperature(info, parent, lookup);
        const SMARTTelemetry t = health::nvmeTelemetry(info, parent, lookup);
        v.percentageUsed = t.percentageUsed;
        v.healthRemaining = t.healthRemaining;
        v.totalBytesWritten = t.totalBytesWritten;
        v.totalBytesRead = t.totalBytesRead;
        v.availableSpare = t.availableSpare;
        v.powerOnHours = t.powerOnHours;
        v.powerCycles = t.powerCycles;
        v.unsafeShutdowns = t.unsafeShutdowns;
        v.isEncrypted = t.isEncrypted;
    }

    // The bus is settled in steps: the volume's own entries, then the parent's, and finally the
    // USB version from the connection, which replaces either because it is more specific.
    std::optional<QString> bus = text(info, "BusProtocol");
    if (!bus)
        bus = text(info, "DeviceProtocol");
    // A parent equal to the device means the target is itself the whole disk, and there is nothing
    // further to learn from it.
    if (parent && !parent->isEmpty() && *parent != device) {
        const auto p = infoOf(*parent);
        if (p.ok()) {
            if (!bus)
                bus = text(*p.value, "BusProtocol") ? text(*p.value, "BusProtocol") : text(*p.value, "DeviceProtocol");
            // The parent's name is preferred to the partition's own, since it describes the drive.
            // The next key is tried only when the previous one is absent; if the name found is
            // empty, the partition's own stays.
            std::optional<QString> parentMedia = text(*p.value, "MediaName");
            if (!parentMedia)
                parentMedia = text(*p.value, "DeviceModel");
            if (!parentMedia)
                parentMedia = text(*p.value, "IORegistryEntryName");
            if (parentMedia && !parentMedia->isEmpty())
                mediaName = withoutMediaSuffix(*parentMedia);
        }
    }
    DiskTool::Connection conn = m_tool.connection(device);
    // The connection may be known only for the whole disk. The parent is asked when the
    // partition's answer has none of the three details, so details of two answers are never mixed.
    if (!conn.usbVersion && !conn.hostPort && !conn.productName && parent && !parent->isEmpty())
        conn = m_tool.connection(*parent);
    if (conn.usbVersion)
        bus = conn.usbVersion;
    // Covers the case where no parent supplied a name and the target's own still carries the
    // suffix.
    if (mediaName)
        mediaName = withoutMediaSuffix(*mediaName);
    // A media name that is missing, generic or the same as the volume's tells the user nothing
    // about the drive. The connection's product name then takes its place; if there is none, the
    // media name stays as it was.
    const bool mediaUsable = mediaName && !mediaName->isEmpty() && (!volumeName || *mediaName != *volumeName)
        && !mediaName->contains(QLatin1String("generic"), Qt::CaseInsensitive);
    if (!mediaUsable && conn.productName && !conn.productName->isEmpty())
        mediaName = conn.productName;

    qint64 purgeable = 0;
    qint64 reserved = 0;
    QString name;
    if (mountPoint) {
        // Figures from the mounted file system replace the tool's total and free space together,
        // so the two come from one source. If they cannot be had, the tool's figures stay and
        // purgeable and reserved remain 0.
        if (const auto cap = m_tool.capacity(*mountPoint)) {
            totalSize = cap->total;
            freeSpace = cap->available;
            freeSpaceKnown = true;
            purgeable = cap->purgeable;
            reserved = cap->reserved;
        }
        const junk::Summary j = junk::hiddenJunkSummary(*mountPoint, hiddenJunkNames, m_roots);
        const junk::Summary t = junk::externalTrashSummary(*mountPoint, m_roots);
        v.hiddenJunkCount = j.count;
        v.hiddenJunkSize = j.bytes;
        v.externalTrashCount = t.count;
        v.externalTrashSize = t.bytes;
        // A mounted volume is always shown: by its own name, else the drive's, else the device
        // identifier. An unmounted one needs a name of its own, because a drive name would not
        // tell it from its siblings.
        name = volumeName.value_or(mediaName && !mediaName->isEmpty() ? *mediaName : device);
    } else if (volumeName) {
        name = *volumeName;
    } else {
        return out;
    }

    v.id = device;
    v.deviceIdentifier = device;
    v.name = name;
    v.mountPoint = mountPoint;
    v.parentWholeDisk = parent;
    v.fileSystem = fileSystem;
    v.isInternal = internal;
    v.isDiskImage = diskImage;
    v.isAuxiliaryVolume = auxiliary;
    v.isUnknownVolume = unknown;
    v.isSolidState = solid;
    v.totalSize = totalSize;
    v.freeSpace = freeSpace;
    v.freeSpaceKnown = freeSpaceKnown;
    v.purgeableSpace = purgeable;
    v.reservedSpace = reserved;
    v.technicalDetails = technicalDetails(info);
    v.busProtocol = bus;
    v.mediaName = mediaName;
    v.hostPort = conn.hostPort;
    v.fileSystemUUID = nonEmpty(text(info, "VolumeUUID"));
    out.volume = v;
    return out;
}

VolumeDiscovery::TimeMachineResult VolumeDiscovery::timeMachineArtifacts(const QString& mountPoint) const
{
    TimeMachineResult r;
    // A path outside the configured roots gives an empty result before anything on disk is read,
    // which keeps this walk away from the system's own file tree.
    if (!junk::isUnderRoots(mountPoint, m_roots))
        return r;
    static const QStringList markers{QStringLiteral("Backups.backupdb"), QStringLiteral(".MobileBackups"),
        QStringLiteral(".MobileBackups.trash"), QStringLiteral("MobileBackups"), QStringLiteral("Time Machine Backups"),
        QStringLiteral(".timemachine"), QStringLiteral(".snapshot"), QStringLiteral(".snapshots")};
    QStringList recorded;
    const QString base = mountPoint.endsWith(QLatin1Char('/')) ? mountPoint : mountPoint + QLatin1Char('/');
    // Well-known names directly under the mount point are checked first, so they lead the samples.
    // exists() follows links and is false for a dangling one, hence the second test.
    for (const QString& m : markers)
        if (QFileInfo(base + m).exists() || QFileInfo(base + m).isSymLink())
            recorded << base + m;
    QStringList lowered;
    for (const QString& m : markers)
        lowered << m.toLower();
    // Depth first below the mount point, not into what was recorded.
    std::function<void(const QString&)> visit = [&](const QString& dir) {
        // Hidden and system entries are asked for explicitly, as several of the markers begin with
        // a dot and would otherwise be missed.
        const QFileInfoList entries = QDir(dir).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& e : entries) {
            const QString full = e.filePath();
            if (recorded.contains(full))
                continue;
            const QString last = e.fileName().toLower();
            // Compared in lowercase, so "Laptop.SparseBundle" matches at any depth. A match is one
            // artifact: the walk does not enter it, and its contents count towards the size but
            // not the number.
            if (lowered.contains(last) || last.endsWith(QLatin1String(".backupbundle")) || last.endsWith(QLatin1String(".sparsebundle"))) {
                recorded << full;
                continue;
            }
            // Links to directories are not entered, so a link cannot lead the walk in circles or
            // off the volume.
            if (e.isDir() && !e.isSymLink())
                visit(full);
        }
    };
    // The path is cleaned of a trailing slash so that the entries' paths are spelled like the
    // recorded ones; the skip above compares text, and a different spelling would count an
    // artifact twice.
    visit(QDir::cleanPath(mountPoint));
    r.count = int(recorded.size());
    for (const QString& p : recorded)
        r.bytes += junk::itemSize(p);
    // At most four names, without their paths: with six artifacts the count says 6 and the samples
    // hold the first four found.
    for (qsizetype i = 0; i < recorded.size() && i < 4; ++i)
        r.sampleNames << QFileInfo(recorded[i]).fileName();
    return r;
}

} // namespace sz::storage
