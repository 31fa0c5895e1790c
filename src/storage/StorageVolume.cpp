/*
 * Derives the texts, benchmark keys and speed estimates of a volume from its plain fields, and
 * defines the order of the volume list. connectionLabel() reduces the bus name to a short label
 * that the description and the benchmark name build on, while the speed limit and the slow test
 * match the bus name again for themselves. Drive names fall back on genericDriveKind() when the
 * media name says nothing useful. Nothing is stored, so localized parts follow the language at
 * each call. Most choices are chains of substring tests where the first match wins, so their order
 * is part of the result.
 */
#include "storage/StorageVolume.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QCollator>
#include <QLocale>

namespace sz::storage {

namespace {

// 128 × 1024³ bytes. A stick sold as 128 GB, with about 128,000,000,000 bytes, falls below it; one
// of 256 GB does not.
constexpr qint64 k128GiB = 137438953472LL;

// A text that is present but blank counts as missing, so a bus name of spaces leads to the same
// fallback as none.
bool hasText(const std::optional<QString>& s) { return s && !s->trimmed().isEmpty(); }

// The comparison is case-sensitive: callers pass text already in lower case, and the words must be
// lower case too.
bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (text.contains(QLatin1String(w)))
            return true;
    return false;
}

// Step 2 of the generic drive kind, also the flash-drive test.
bool flashLike(const StorageVolume& v)
{
    // Any one of three signs is enough: the bus, a telling word in either name, or a small
    // capacity. A size of 0 means unknown and does not count as small. Solid-state drives are not
    // ruled out here; both callers do that first.
    const QString bus = v.busProtocol.value_or(QString()).toLower();
    const QString text = (v.name + QLatin1Char(' ') + v.mediaName.value_or(QString())).toLower();
    return bus.contains(QLatin1String("usb")) || containsAny(text, {"flash", "pendrive", "cruzer", "sandisk", "kingston"})
        || (v.totalSize > 0 && v.totalSize <= k128GiB);
}

// The media name worth naming the drive by, or the generic kind.
QString baseName(const StorageVolume& v)
{
    const QString m = v.mediaName.value_or(QString()).trimmed();
    // A media name that only repeats the volume's name, or is just "Generic", tells drives apart
    // no better than none, so the kind of drive takes its place.
    if (m.isEmpty() || m == v.name || m == QLatin1String("Genérico") || m == QLatin1String("Generic"))
        return v.genericDriveKind();
    return m;
}

} // namespace

QString SmartFinding::text() const
{
    // The wear is cut to a whole number, so 92.7 gives "92%". Media errors leave the switch for
    // the general text below. There is no default, which lets the compiler warn when a new kind is
    // not handled.
    switch (kind) {
    case Kind::wear: return QString::number(qint64(value)) + QLatin1Char('%');
    case Kind::temperature: return sz::format(localized("storage_smart_suspicious_temperature_format"), value);
    case Kind::mediaErrors: break;
    }
    return localized("storage_smart_suspicious");
}

QString StorageVolume::capacityText() const { return formatByteCount(totalSize, false); }

QStringList StorageVolume::benchmarkKeys() const
{
    QStringList keys;
    if (fileSystemUUID && !fileSystemUUID->isEmpty())
        keys << *fileSystemUUID;
    // For a UUID "ab", identifier "sdb1", name "USB", model "Disk" and 1000 bytes the keys are
    // "ab", "device:sdb1|Disk|1000" and "name:USB|Disk|1000". A missing model leaves its place
    // empty ("||1000"). Results are looked up by these exact texts, so a change of the format
    // loses sight of the saved ones.
    const QString drive = QLatin1Char('|') + mediaName.value_or(QString()) + QLatin1Char('|') + QString::number(totalSize);
    if (!deviceIdentifier.isEmpty())
        keys << QStringLiteral("device:") + deviceIdentifier + drive;
    if (!name.isEmpty())
        keys << QStringLiteral("name:") + name + drive;
    return keys;
}

std::optional<QString> StorageVolume::benchmarkKey() const
{
    const QStringList keys = benchmarkKeys();
    return keys.isEmpty() ? std::nullopt : std::optional<QString>(keys.first());
}

QString StorageVolume::kindName() const
{
    // The flags can overlap, so the order decides: an unknown volume that is also marked internal
    // is "Unknown". isInternal starts as true, so a disk image is named as one only if that flag
    // was cleared.
    if (isUnknownVolume)
        return QStringLiteral("Unknown");
    if (isAuxiliaryVolume)
        return QStringLiteral("Auxiliary");
    if (isInternal)
        return QStringLiteral("Internal");
    if (isDiskImage)
        return QStringLiteral("Disk Image");
    return QStringLiteral("External");
}

QString StorageVolume::locationLabel() const
{
    // The same order of tests as in kindName(); change both together, or the log and the interface
    // will class one volume differently.
    if (isUnknownVolume)
        return localized("storage_unknown");
    if (isAuxiliaryVolume)
        return localized("storage_location_auxiliary");
    if (isInternal)
        return localized("storage_location_internal");
    if (isDiskImage)
        return localized("storage_location_disk_image");
    return localized("storage_location_external");
}

QString StorageVolume::connectionLabel() const
{
    if (hasText(busProtocol)) {
        const QString trimmed = busProtocol->trimmed();
        const QString b = trimmed.toLower();
        if (b.contains(QLatin1String("pci")) || b.contains(QLatin1String("nvme")))
            return isSolidState ? QStringLiteral("PCIe / NVMe") : QStringLiteral("PCIe");
        if (b.contains(QLatin1String("thunderbolt")))
            return QStringLiteral("Thunderbolt");
        if (b.contains(QLatin1String("usb"))) {
            if (b.contains(QLatin1String("2.0")) || b.contains(QLatin1String("usb 2")))
                return QStringLiteral("USB 2.0");
            if (b.contains(QLatin1String("3.1")))
                return QStringLiteral("USB 3.1");
            if (b.contains(QLatin1String("3.2")))
                return QStringLiteral("USB 3.2");
            // The wide "usb 3" has to come after 3.1 and 3.2: "USB 3.1 Gen 2" contains it as well
            // and would otherwise be labelled "USB 3.0".
            if (b.contains(QLatin1String("3.0")) || b.contains(QLatin1String("usb 3")))
                return QStringLiteral("USB 3.0");
            if (b.contains(QLatin1String("1.1")) || b.contains(QLatin1String("1.0")))
                return QStringLiteral("USB 1.1");
            // A USB bus without a version that is recognised keeps its own spelling, only trimmed.
            return trimmed;
        }
        if (b.contains(QLatin1String("sata")))
            return QStringLiteral("SATA");
        if (b.contains(QLatin1String("firewire")))
            return QStringLiteral("FireWire");
        return trimmed;
    }
    // Without a bus name an internal drive gets the likely bus for its type. An external one gets
    // an empty text, which callers test for.
    if (isInternal)
        return isSolidState ? QStringLiteral("PCIe / NVMe") : QStringLiteral("SATA");
    return {};
}

QString StorageVolume::connectionDescription() const
{
    const QString c = connectionLabel();
    if (c.isEmpty() || isInternal || isDiskImage || isAuxiliaryVolume || !mountPoint)
        return c;
    // The port is added only when it says something new: the label "USB 3.0" with a port named
    // "usb 3.0" stays "USB 3.0".
    if (hasText(hostPort) && hostPort->trimmed().toLower() != c.toLower())
        return sz::format(localized("storage_conn_on_port"), c, hostPort->trimmed());
    return c;
}

QString StorageVolume::genericDriveKind() const
{
    if (isSolidState)
        return QStringLiteral("SSD");
    // "HDD" or a flash drive is claimed only for a mounted external volume; any other that is not
    // solid-state gets the neutral word for a disk.
    if (!isInternal && !isDiskImage && !isAuxiliaryVolume && mountPoint)
        return flashLike(*this) ? localized("storage_drive_pendrive") : QStringLiteral("HDD");
    return localized("storage_disk");
}

bool StorageVolume::isLikelyFlashDrive() const
{
    if (isSolidState || isInternal)
        return false;
    return flashLike(*this);
}

QString StorageVolume::benchmarkModelIdentifier(const QString& machineModel) const
{
    // An internal drive is ranked under the machine's model. Any other carries its capacity in the
    // identifier, so two sizes of one model stay separate entries.
    if (isInternal)
        return machineModel;
    return baseName(*this) + QStringLiteral(" (") + capacityText() + QLatin1Char(')');
}

QString StorageVolume::benchmarkDisplayName(const QString& machineMarketingName) const
{
    if (isInternal)
        return machineMarketingName;
    const QString c = connectionLabel();
    // An empty connection label gives way to the location, so the part after the dot is not left
    // blank.
    return baseName(*this) + QStringLiteral(" · ") + (c.isEmpty() ? locationLabel() : c);
}

QString StorageVolume::displayTitle() const
{
    if (isInternal)
        return name;
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    const QString m = mediaName.value_or(QString()).trimmed();
    // The media name is left out when it repeats the volume's name in any case, or has "generic"
    // anywhere in it; baseName() rejects only the whole word.
    if (!m.isEmpty() && m.toLower() != name.toLower() && !m.contains(QLatin1String("generic"), Qt::CaseInsensitive)
        && !m.contains(QStringLiteral("genérico"), Qt::CaseInsensitive)) {
        QString t = quoted + QStringLiteral(" - ") + m;
        const QString lower = m.toLower();
        // A model that already mentions a unit is taken to state its size: "Ultra 64GB" stays as
        // it is, while "Ultra" gets the capacity added. An unknown size of 0 adds nothing.
        if (!containsAny(lower, {"gb", "tb", "mb"}) && totalSize > 0)
            t += QLatin1Char(' ') + capacityText();
        return t;
    }
    QString t = quoted + QStringLiteral(" - ") + genericDriveKind();
    if (totalSize >= 1)
        t += QLatin1Char(' ') + capacityText();
    return t;
}

std::optional<double> StorageVolume::busSpeedLimitMBs() const
{
    const QString b = busProtocol.value_or(QString()).toLower();
    const auto has = [&](const char* s) { return b.contains(QLatin1String(s)); };
    // Approximate limits in MB/s, narrower names first. "USB 3.1 Gen 1" stops at 460 before the
    // plain "usb 3.1" test can give it 1050, and a bare "USB 3" gets 460 because the names with
    // 3.1 and 3.2 are excluded there.
    if (has("usb 1.1") || has("usb 1.0"))
        return 1.5;
    if (has("usb 2.0") || has("usb 2"))
        return 48.0;
    if (has("usb 3.0") || has("usb 3.1 gen 1"))
        return 460.0;
    if (has("usb 3") && !has("3.1") && !has("3.2"))
        return 460.0;
    if (has("usb 3.1") || has("usb 3.2 gen 2"))
        return 1050.0;
    if (has("usb 3.2"))
        return 2100.0;
    // Must precede the plain "firewire" test, which would match this name too and give 90.
    if (has("firewire 400"))
        return 45.0;
    if (has("firewire"))
        return 90.0;
    if (has("sata") && !isInternal)
        return 560.0;
    // A likely flash drive whose bus gave no match above is given the USB 2.0 figure.
    if (isLikelyFlashDrive())
        return 48.0;
    // No value means that no limit is known, not that the drive has no speed.
    return std::nullopt;
}

bool StorageVolume::isSlowConnection() const
{
    if (isInternal)
        return false;
    const QString b = busProtocol.value_or(QString()).toLower();
    // An old USB version in the bus name settles it for any volume that is not internal. Past this
    // point only likely flash drives can count as slow.
    if (containsAny(b, {"usb 2", "usb 1", "2.0", "1.1", "1.0"}))
        return true;
    if (!isLikelyFlashDrive())
        return false;
    const auto limit = busSpeedLimitMBs();
    // A flash drive on "USB 3.0" has a limit of 460 and is not slow; one on a plain "USB" gets 48
    // and is.
    return !limit || *limit <= 48;
}

QString StorageVolume::devicePath() const
{
    return deviceIdentifier.startsWith(QLatin1String("/dev/")) ? deviceIdentifier : QStringLiteral("/dev/") + deviceIdentifier;
}

bool volumeListOrder(const StorageVolume& a, const StorageVolume& b)
{
    // An unmounted volume has no mount point to compare, so it is never taken for the one at "/".
    const bool aRoot = a.mountPoint == QStringLiteral("/"), bRoot = b.mountPoint == QStringLiteral("/");
    if (aRoot != bRoot)
        return aRoot;
    if (a.isAuxiliaryVolume != b.isAuxiliaryVolume)
        return !a.isAuxiliaryVolume;
    if (a.isInternal != b.isInternal)
        return a.isInternal;
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case compare as equal, giving false both ways round. The sort
    // needs that strict order, so this must not become "<=".
    return collator.compare(a.name, b.name) < 0;
}

} // namespace sz::storage
