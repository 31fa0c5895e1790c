// The volume record's derived texts and the list order.
#include "storage/StorageVolume.h"

#include <QList>
#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

using sz::storage::StorageVolume;

namespace {

// The mount point is derived from the name, so the volume counts as mounted; a test that needs an
// unmounted one resets mountPoint afterwards. Every volume made here has the id sdb1, so it
// doesn't suit lists that tell entries apart by id.
StorageVolume external(const QString& name, std::optional<QString> bus = std::nullopt, qint64 size = 0)
{
    StorageVolume v;
    v.id = v.deviceIdentifier = QStringLiteral("sdb1");
    v.name = name;
    v.mountPoint = QStringLiteral("/media/u/") + name;
    v.isInternal = false;
    v.busProtocol = std::move(bus);
    v.totalSize = size;
    return v;
}

} // namespace

TEST(VolumeLabels, LocationFollowsUnknownThenAuxiliaryThenPlace)
{
    StorageVolume v;
    v.isInternal = true;
    v.isAuxiliaryVolume = true;
    // isInternal is set as well, so this passes only if the auxiliary flag is looked at before the
    // place. The flags pile up on one object: two lines on, unknown has to win over both.
    EXPECT_EQ(v.locationLabel(), QStringLiteral("Auxiliary Volume"));
    v.isUnknownVolume = true;
    EXPECT_EQ(v.locationLabel(), QStringLiteral("Unknown"));
    StorageVolume image = external(QStringLiteral("img"));
    image.isDiskImage = true;
    EXPECT_EQ(image.locationLabel(), QStringLiteral("Disk Image"));
    EXPECT_EQ(external(QStringLiteral("x")).locationLabel(), QStringLiteral("External"));
}

// The log's kind follows the same classification as the location, whether or not the volume is
// mounted: an unplugged or unmounted external drive is external, not internal.
TEST(VolumeLabels, KindNameFollowsTheClassification)
{
    StorageVolume unmounted = external(QStringLiteral("Archive"));
    unmounted.mountPoint.reset();
    // Each copy adds one flag to an earlier volume, so the flags overlap. unknown ends up
    // internal, auxiliary and unknown at once; the expected kinds therefore pin down the
    // precedence as well as the single flags.
    StorageVolume image = unmounted;
    image.isDiskImage = true;
    StorageVolume internal;
    internal.isInternal = true;
    StorageVolume auxiliary = internal;
    auxiliary.isAuxiliaryVolume = true;
    StorageVolume unknown = auxiliary;
    unknown.isUnknownVolume = true;
    const std::pair<StorageVolume, const char*> cases[] = {
        {external(QStringLiteral("Stick")), "External"},
        {unmounted, "External"},
        {image, "Disk Image"},
        {internal, "Internal"},
        {auxiliary, "Auxiliary"},
        {unknown, "Unknown"},
    };
    for (const auto& [v, kind] : cases)
        EXPECT_EQ(v.kindName(), QLatin1String(kind)) << kind;
}

TEST(VolumeLabels, ConnectionLabelTable)
{
    struct Case {
        std::optional<QString> bus;
        bool solid;
        bool internal;
        QString expected;
    };
    // The bus text is trimmed, and a bare major version gains its minor one: "usb 2" becomes "USB
    // 2.0". A blank bus counts as none, and then the flags decide: internal and solid state gives
    // "PCIe / NVMe", internal alone "SATA", external an empty label.
    const Case cases[] = {
        {QStringLiteral("USB"), false, false, QStringLiteral("USB")},
        {QStringLiteral(" USB 3.1 "), false, false, QStringLiteral("USB 3.1")},
        {QStringLiteral("usb 2"), false, false, QStringLiteral("USB 2.0")},
        {QStringLiteral("USB 3.2"), false, false, QStringLiteral("USB 3.2")},
        {QStringLiteral("USB 3"), false, false, QStringLiteral("USB 3.0")},
        {QStringLiteral("PCI-Express"), true, true, QStringLiteral("PCIe / NVMe")},
        {QStringLiteral("PCI-Express"), false, true, QStringLiteral("PCIe")},
        {QStringLiteral("Virtio"), false, true, QStringLiteral("Virtio")},
        {QStringLiteral("   "), true, true, QStringLiteral("PCIe / NVMe")},
        {std::nullopt, false, true, QStringLiteral("SATA")},
        {std::nullopt, false, false, QString()},
    };
    for (const Case& c : cases) {
        StorageVolume v;
        v.busProtocol = c.bus;
        v.isSolidState = c.solid;
        v.isInternal = c.internal;
        EXPECT_EQ(v.connectionLabel(), c.expected) << c.bus.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(VolumeLabels, PortShownOnlyForMountedExternalWithAnotherPortText)
{
    // The steps differ in one thing each: a port text equal to the connection label is not
    // repeated, a different one is appended in brackets, and without a mount point it is dropped
    // although hostPort still holds "USB-C".
    StorageVolume v = external(QStringLiteral("Stick"), QStringLiteral("USB 3.0"));
    v.hostPort = QStringLiteral("USB 3.0");
    EXPECT_EQ(v.connectionDescription(), QStringLiteral("USB 3.0"));
    v.hostPort = QStringLiteral("USB-C");
    EXPECT_EQ(v.connectionDescription(), QStringLiteral("USB 3.0 (Port USB-C)"));
    v.mountPoint.reset();
    EXPECT_EQ(v.connectionDescription(), QStringLiteral("USB 3.0"));
}

TEST(VolumeLabels, GenericKindAndFlashSizeBoundary)
{
    // A 2 TB disk on USB counts as a flash drive: the bus alone decides.
    EXPECT_EQ(external(QStringLiteral("Big"), QStringLiteral("USB"), 2000000000000).genericDriveKind(), QStringLiteral("USB Flash Drive"));
    EXPECT_EQ(external(QStringLiteral("Big"), QStringLiteral("SATA"), 2000000000000).genericDriveKind(), QStringLiteral("HDD"));
    // The bound is 128 × 1024³ = 137438953472 bytes and belongs to the flash side; one byte more
    // on the same bus reads as an HDD.
    EXPECT_EQ(external(QStringLiteral("Big"), QStringLiteral("SATA"), 137438953472).genericDriveKind(), QStringLiteral("USB Flash Drive"));
    EXPECT_EQ(external(QStringLiteral("Big"), QStringLiteral("SATA"), 137438953473).genericDriveKind(), QStringLiteral("HDD"));
    // A size of 0 is not taken for a small drive, although it lies below the bound. The next case
    // has size 0 too, so there the name alone makes it a flash drive.
    EXPECT_EQ(external(QStringLiteral("Big"), QStringLiteral("SATA"), 0).genericDriveKind(), QStringLiteral("HDD"));
    EXPECT_EQ(external(QStringLiteral("SanDisk Ultra"), QStringLiteral("SATA"), 0).genericDriveKind(), QStringLiteral("USB Flash Drive"));
}

TEST(VolumeLabels, ModelIdentifierAndTitleTreatGenericMediaNames)
{
    StorageVolume v = external(QStringLiteral("STICK"), QStringLiteral("USB 2.0"), 32000000000);
    // "Generic" by itself gives way to the drive kind, while "generic usb" stays in the model
    // identifier yet is replaced in the title. Sizes are told in decimal units: 32000000000 bytes
    // read as 32 GB. The "m" passed in shows up in neither identifier.
    v.mediaName = QStringLiteral("Generic");
    EXPECT_EQ(v.benchmarkModelIdentifier(QStringLiteral("m")), QStringLiteral("USB Flash Drive (32 GB)"));
    v.mediaName = QStringLiteral("generic usb");
    EXPECT_EQ(v.benchmarkModelIdentifier(QStringLiteral("m")), QStringLiteral("generic usb (32 GB)"));
    EXPECT_EQ(v.displayTitle(), QStringLiteral("\"STICK\" - USB Flash Drive 32 GB"));
    v.mediaName = QStringLiteral("Kingston DT 32GB");
    EXPECT_EQ(v.displayTitle(), QStringLiteral("\"STICK\" - Kingston DT 32GB"));
    EXPECT_EQ(v.benchmarkDisplayName(QStringLiteral("x")), QStringLiteral("Kingston DT 32GB · USB 2.0"));
    // With no media name and a size of 0, the title falls back to the drive kind and leaves the
    // size off rather than ending in "0 GB".
    StorageVolume empty = external(QStringLiteral("E"), QStringLiteral("SATA"), 0);
    EXPECT_EQ(empty.displayTitle(), QStringLiteral("\"E\" - HDD"));
}

TEST(VolumeLabels, BusCeilingAndSlowConnection)
{
    struct Case {
        QString bus;
        std::optional<double> limit;
        bool slow;
    };
    // A ceiling of 48 counts as slow and one of 90 does not, so a change to the ceilings or to the
    // slow test has to keep these two on their own sides.
    const Case cases[] = {
        {QStringLiteral("USB 2.0"), 48.0, true},
        {QStringLiteral("USB 3.0"), 460.0, false},
        {QStringLiteral("USB 3.1"), 1050.0, false},
        {QStringLiteral("USB 3.2"), 2100.0, false},
        {QStringLiteral("USB 1.1"), 1.5, true},
        {QStringLiteral("FireWire"), 90.0, false},
        {QStringLiteral("SATA"), 560.0, false},
    };
    for (const Case& c : cases) {
        const StorageVolume v = external(QStringLiteral("Disk"), c.bus, 2000000000000);
        EXPECT_EQ(v.busSpeedLimitMBs(), c.limit) << c.bus.toStdString();
        EXPECT_EQ(v.isSlowConnection(), c.slow) << c.bus.toStdString();
    }
    StorageVolume internal;
    internal.busProtocol = QStringLiteral("USB 2.0");
    EXPECT_FALSE(internal.isSlowConnection());
}

TEST(VolumeLabels, ListOrderPutsStartupFirstAuxiliaryLastAndIgnoresCase)
{
    const auto make = [](const QString& name, bool internal, bool aux, std::optional<QString> mount) {
        StorageVolume v;
        v.id = name;
        v.name = name;
        v.isInternal = internal;
        v.isAuxiliaryVolume = aux;
        v.mountPoint = std::move(mount);
        return v;
    };
    // Four rules make the expected order: the volume at "/" first, auxiliary ones last although
    // Preboot is internal, internal before external, then the name without regard to case. By
    // character code "Backup" would come before "archive", as B is 66 and a is 97.
    QList<StorageVolume> list{make(QStringLiteral("Preboot"), true, true, std::nullopt),
        make(QStringLiteral("Backup"), false, false, QStringLiteral("/media/b")),
        make(QStringLiteral("archive"), false, false, QStringLiteral("/media/a")),
        make(QStringLiteral("data"), true, false, QStringLiteral("/data")), make(QStringLiteral("root"), true, false, QStringLiteral("/"))};
    std::stable_sort(list.begin(), list.end(), sz::storage::volumeListOrder);
    QStringList names;
    for (const auto& v : list)
        names << v.name;
    EXPECT_EQ(names,
        (QStringList{QStringLiteral("root"), QStringLiteral("data"), QStringLiteral("archive"), QStringLiteral("Backup"),
            QStringLiteral("Preboot")}));
    // Names equal but for case keep their order.
    QList<StorageVolume> same{
        make(QStringLiteral("disk"), false, false, std::nullopt), make(QStringLiteral("DISK"), false, false, std::nullopt)};
    // The comparator has to answer false both ways round for this pair; the stable sort then
    // leaves them as they came. A tie-break by character code would move "DISK" to the front.
    std::stable_sort(same.begin(), same.end(), sz::storage::volumeListOrder);
    EXPECT_EQ(same[0].name, QStringLiteral("disk"));
}

TEST(VolumeLabels, DevicePathAddsThePrefixOnce)
{
    StorageVolume v;
    v.deviceIdentifier = QStringLiteral("sdb1");
    EXPECT_EQ(v.devicePath(), QStringLiteral("/dev/sdb1"));
    v.deviceIdentifier = QStringLiteral("/dev/sdb1");
    EXPECT_EQ(v.devicePath(), QStringLiteral("/dev/sdb1"));
}
