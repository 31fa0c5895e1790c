// Volumes where UDisks2 or the system bus is not there: read from the mount table, sysfs and the
// /dev/disk links alone.
#include "platform/VolumeMonitor.h"
#include "platform/linux/DiskToolMapping.h"
#include "storage/VolumeDiscovery.h"

#include "support/TreeBuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using sz::test::makeLink;
using sz::test::writeFile;

namespace {

// A virtual machine's root on a virtio disk (as on the build machines), bind-mounted a second
// time; a btrfs /home on an NVMe partition with an anonymous device number; a USB stick; and
// mounts of no block device.
class MountTableVolumes : public ::testing::Test {
protected:
    // Builds a small sysfs. The device folders lie under devices/, and links lead to them by
    // device number (dev/block) and by name (class/block). Which links a device is given decides
    // how it can be found.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sys = dir.filePath(QStringLiteral("sys"));
        devDisk = dir.filePath(QStringLiteral("dev/disk"));
        mountInfo = dir.filePath(QStringLiteral("mountinfo"));

        const QString vda = sys + QStringLiteral("/devices/pci0000:00/0000:00:02.0/virtio1/block/vda");
        writeFile(vda + QStringLiteral("/removable"), "0\n");
        // sysfs counts sizes in sectors of 512 bytes, whatever the disk's own block size:
        // 536870912 * 512 = 274877906944 bytes.
        writeFile(vda + QStringLiteral("/size"), "536870912\n");
        writeFile(vda + QStringLiteral("/queue/rotational"), "0\n");
        writeFile(sys + QStringLiteral("/devices/pci0000:00/0000:00:02.0/virtio1/vendor"), "0x1af4\n");
        // Read from inside vda, "../.." climbs over block to virtio1. So vda/device/vendor is the
        // 0x1af4 written above, the number that must not be taken for a maker's name.
        makeLink(QStringLiteral("../.."), vda + QStringLiteral("/device"));
        makeLink(vda, sys + QStringLiteral("/dev/block/254:0"));
        makeLink(vda, sys + QStringLiteral("/class/block/vda"));

        const QString nvme = sys + QStringLiteral("/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1");
        writeFile(nvme + QStringLiteral("/removable"), "0\n");
        writeFile(nvme + QStringLiteral("/queue/rotational"), "0\n");
        writeFile(nvme + QStringLiteral("/nvme0n1p3/partition"), "3\n");
        writeFile(nvme + QStringLiteral("/nvme0n1p3/size"), "1000000\n");
        // The partition gets a link by name only. Its mount carries the btrfs number 0:45, which
        // no dev/block link knows, so the source column /dev/nvme0n1p3 is the one way to it.
        makeLink(nvme + QStringLiteral("/nvme0n1p3"), sys + QStringLiteral("/class/block/nvme0n1p3"));

        const QString usb = sys + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0");
        // The trailing space imitates the padding of SCSI vendor fields. The expected "SanDisk
        // Cruzer Blade" has a single space, so the parts are trimmed before they are joined.
        writeFile(usb + QStringLiteral("/vendor"), "SanDisk \n");
        writeFile(usb + QStringLiteral("/model"), "Cruzer Blade\n");
        // removable and rotational exist for the whole disk sdb but not for sdb1. Asked about the
        // partition, the code has to go up to its parent to learn that it is external and no
        // solid-state disk.
        writeFile(usb + QStringLiteral("/block/sdb/removable"), "1\n");
        writeFile(usb + QStringLiteral("/block/sdb/queue/rotational"), "1\n");
        makeLink(usb, usb + QStringLiteral("/block/sdb/device"));
        // The partition file is what marks sdb1 as a partition; the folder around it names its
        // whole disk.
        writeFile(usb + QStringLiteral("/block/sdb/sdb1/partition"), "1\n");
        writeFile(usb + QStringLiteral("/block/sdb/sdb1/size"), "60000000\n");
        makeLink(usb + QStringLiteral("/block/sdb/sdb1"), sys + QStringLiteral("/dev/block/8:17"));
        makeLink(usb + QStringLiteral("/block/sdb/sdb1"), sys + QStringLiteral("/class/block/sdb1"));

        // The links point to device nodes that are not created in this tree, so they dangle. The
        // device has to be told from the link's target path, not by opening it. The NVMe partition
        // gets neither UUID nor label, to cover their absence.
        makeLink(QStringLiteral("../../vda"), devDisk + QStringLiteral("/by-uuid/0f3c1d2e-8a5b-4c7d-9e10-2b3c4d5e6f70"));
        makeLink(QStringLiteral("../../sdb1"), devDisk + QStringLiteral("/by-uuid/3A1F-09C2"));
        // udev writes a space in a label as the four characters \x20. The doubled backslash puts
        // them into the name literally, and the reader must turn them back into "My Stick".
        makeLink(QStringLiteral("../../sdb1"), devDisk + QStringLiteral("/by-label/My\\x20Stick"));

        writeFile(mountInfo,
            "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
            "23 27 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw\n"
            "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard\n"
            "28 27 0:25 / /run rw,nosuid - tmpfs tmpfs rw\n"
            "40 27 0:45 / /home rw,relatime - btrfs /dev/nvme0n1p3 rw,subvol=/home\n"
            "41 27 254:0 /srv /var/lib/containers rw,relatime - ext4 /dev/vda rw,discard\n"
            "120 27 8:17 / /media/ann/STICK rw,nosuid - vfat /dev/sdb1 rw\n"
            "130 27 0:60 / /mnt/share rw - cifs //nas/share rw\n");
    }

    // Keeps the order of the listing, so the test that compares it also pins that order to the one
    // of the mount table.
    QStringList listedIdentifiers() const
    {
        QStringList out;
        for (const QVariant& e : disktool::fallbackListing(mountInfo, sys).value(QStringLiteral("AllDisksAndPartitions")).toList())
            out << e.toMap().value(QStringLiteral("DeviceIdentifier")).toString();
        return out;
    }

    QTemporaryDir dir;
    QString sys, devDisk, mountInfo;
};

} // namespace

TEST_F(MountTableVolumes, EachMountedBlockDeviceIsListedOnce)
{
    // The bind mount of the root names no second volume, btrfs's anonymous number still finds
    // its partition, and proc, tmpfs and the share have no block device.
    EXPECT_EQ(listedIdentifiers(), (QStringList{QStringLiteral("vda"), QStringLiteral("nvme0n1p3"), QStringLiteral("sdb1")}));
}

TEST_F(MountTableVolumes, InfoOfEachTargetCarriesTheKeysTheRulesRead)
{
    // A target may be a mount point, a bare device name or a /dev path; the cases use all three
    // forms.
    struct Case {
        const char* target;
        const char* device;
        const char* mountPoint;
        const char* parent;
        const char* bus;
        bool internal;
        bool solidState;
        qint64 totalSize;
        const char* uuid;  // "" none
        const char* label; // "" none
        const char* media;
    };
    // The casts to qint64 are needed: 536870912 * 512 is 2^38 and would overflow a 32-bit int
    // before it reached the field.
    const Case cases[] = {
        {"/", "vda", "/", "vda", "Virtio", true, true, qint64(536870912) * 512, "0f3c1d2e-8a5b-4c7d-9e10-2b3c4d5e6f70", "",
            "Virtio Block Device"},
        // By name the device's own mount is chosen, not the later bind mount of a folder in it.
        {"vda", "vda", "/", "vda", "Virtio", true, true, qint64(536870912) * 512, "0f3c1d2e-8a5b-4c7d-9e10-2b3c4d5e6f70", "",
            "Virtio Block Device"},
        {"nvme0n1p3", "nvme0n1p3", "/home", "nvme0n1", "PCI-Express", true, true, qint64(1000000) * 512, "", "", ""},
        {"/dev/sdb1", "sdb1", "/media/ann/STICK", "sdb", "USB", false, false, qint64(60000000) * 512, "3A1F-09C2", "My Stick",
            "SanDisk Cruzer Blade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const auto info = disktool::fallbackInfo(QLatin1String(c.target), mountInfo, sys, devDisk);
        // Fatal, since info is dereferenced from here on; the remaining cases are then not run.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->value(QStringLiteral("DeviceIdentifier")).toString(), QLatin1String(c.device));
        EXPECT_EQ(info->value(QStringLiteral("DeviceNode")).toString(), QStringLiteral("/dev/") + QLatin1String(c.device));
        EXPECT_EQ(info->value(QStringLiteral("MountPoint")).toString(), QLatin1String(c.mountPoint));
        EXPECT_EQ(info->value(QStringLiteral("ParentWholeDisk")).toString(), QLatin1String(c.parent));
        EXPECT_EQ(info->value(QStringLiteral("BusProtocol")).toString(), QLatin1String(c.bus));
        // Compared as QVariant and not through toBool(), which would read an absent key as false
        // and let the USB case pass without any answer.
        EXPECT_EQ(info->value(QStringLiteral("Internal")), QVariant(c.internal));
        EXPECT_EQ(info->value(QStringLiteral("SolidState")), QVariant(c.solidState));
        EXPECT_EQ(info->value(QStringLiteral("TotalSize")).toLongLong(), c.totalSize);
        EXPECT_EQ(info->value(QStringLiteral("VolumeUUID")).toString(), QLatin1String(c.uuid));
        EXPECT_EQ(info->value(QStringLiteral("VolumeName")).toString(), QLatin1String(c.label));
        // A virtio disk's vendor file holds the PCI vendor number, which is no name; without a
        // name the root would pass for an unknown volume.
        EXPECT_EQ(info->value(QStringLiteral("MediaName")).toString(), QLatin1String(c.media));
    }
    // Three mounts without a block device, then a folder inside a mounted volume that is no mount
    // point itself, then a name that neither the table nor sysfs knows. None may be answered with
    // the nearest match.
    for (const char* none : {"/proc", "/run", "/mnt/share", "/media/ann/STICK/photos", "sdc1"})
        EXPECT_FALSE(disktool::fallbackInfo(QLatin1String(none), mountInfo, sys, devDisk)) << none;
}

namespace {

// The machine's disk tool where UDisks2 is absent, over the fixture's files.
class MountTableTool final : public DiskTool {
public:
    MountTableTool(QString mountInfo, QString sys, QString devDisk)
        : m_mountInfo(std::move(mountInfo)),
          m_sys(std::move(sys)),
          m_devDisk(std::move(devDisk))
    {
    }
    Answer<QVariantMap> listing() override { return {disktool::fallbackListing(m_mountInfo, m_sys), {}}; }
    // The failure is filled in whether or not the target was found; an empty optional is what
    // marks the answer as none.
    Answer<QVariantMap> info(const QString& target) override
    {
        auto m = disktool::fallbackInfo(target, m_mountInfo, m_sys, m_devDisk);
        return {m, {1, QStringLiteral("none")}};
    }
    Connection connection(const QString& name) override { return disktool::sysfsConnection(m_sys, name); }
    // With no capacity from the tool, the volumes below have to be made from their dictionaries
    // and connections.
    std::optional<Capacity> capacity(const QString&) override { return std::nullopt; }
    // The test below only lists and describes volumes, so the actions just return a default
    // result.
    ActionResult mount(const QString&) override { return {}; }
    ActionResult unmount(const QString&) override { return {}; }
    ActionResult eject(const QString&, const QString&) override { return {}; }
    ActionResult checkFileSystem(const QString&, CheckMode) override { return {}; }

private:
    QString m_mountInfo, m_sys, m_devDisk;
};

} // namespace

TEST_F(MountTableVolumes, TheRootOfAVirtualMachineIsAShownVolume)
{
    MountTableTool tool(mountInfo, sys, devDisk);
    // Only the stick is mounted under this root; "/" and /home lie outside it.
    const storage::VolumeDiscovery discovery(tool, {QStringLiteral("/media/")});
    // The fallback listing gives vda first, as the mount table does. The order expected here is by
    // name, so discovery sorts what it is given.
    EXPECT_EQ(discovery.listVolumeIdentifiers().identifiers,
        (QStringList{QStringLiteral("nvme0n1p3"), QStringLiteral("sdb1"), QStringLiteral("vda")}));
    const auto root = discovery.makeVolume(QStringLiteral("/"), {});
    ASSERT_TRUE(root.volume);
    // The root has no by-label link, so its name falls back to the media name.
    EXPECT_EQ(root.volume->name, QStringLiteral("Virtio Block Device"));
    EXPECT_EQ(root.volume->mountPoint, QStringLiteral("/"));
    EXPECT_FALSE(root.volume->isAuxiliaryVolume);
    EXPECT_FALSE(root.volume->isUnknownVolume);
    EXPECT_TRUE(root.volume->isInternal);
    EXPECT_EQ(root.volume->fileSystemUUID, QStringLiteral("0f3c1d2e-8a5b-4c7d-9e10-2b3c4d5e6f70"));
    const auto stick = discovery.makeVolume(QStringLiteral("sdb1"), {});
    ASSERT_TRUE(stick.volume);
    // The label wins over the media name, which for this disk would be "SanDisk Cruzer Blade".
    EXPECT_EQ(stick.volume->name, QStringLiteral("My Stick"));
    EXPECT_FALSE(stick.volume->isInternal);
    EXPECT_FALSE(stick.volume->isAuxiliaryVolume);
}

// Reads the table of the running process instead of the fixture's, so it claims only what holds on
// any ordinary Linux system: something is mounted at "/".
TEST(MachineMountTable, TheProcessTableIsReadAndHoldsTheRoot)
{
    // /proc files report a size of 0; the table is read to its end all the same.
    bool root = false;
    for (const MountEntry& e : Volumes::mountTable())
        root = root || e.mountPoint == QLatin1String("/");
    EXPECT_TRUE(root);
}

TEST(FixtureDiskTool, AnswersFromItsFileAndAnEjectedVolumeLeavesTheListing)
{
    QTemporaryDir dir;
    // sdc1 has no mount point and is listed all the same. Capacities are keyed by mount point,
    // connections by device name, and the single check result carries no device at all.
    writeFile(dir.filePath(QStringLiteral("volumes.json")),
        R"({"volumes": [{"DeviceIdentifier": "nvme0n1p2", "MountPoint": "/", "Internal": true, "TotalSize": 512110190592},
                        {"DeviceIdentifier": "sdb1", "MountPoint": "/media/ann/KINGSTON", "Internal": false},
                        {"DeviceIdentifier": "sdc1", "Internal": false}],
            "capacities": {"/media/ann/KINGSTON": [61530000000, 23800000000, 0]},
            "connections": {"sdb1": {"usbVersion": "USB 3.1"}},
            "check": {"exitCode": 4, "output": "errors left"}})");
    const auto tool = disktool::makeFixtureDiskTool(dir.filePath(QStringLiteral("volumes.json")));
    // Asks the tool again at each call, so that the later call can show the effect of the eject.
    const auto ids = [&] {
        QStringList out;
        for (const QVariant& e : tool->listing().value->value(QStringLiteral("AllDisksAndPartitions")).toList())
            out << e.toMap().value(QStringLiteral("DeviceIdentifier")).toString();
        return out;
    };
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("nvme0n1p2"), QStringLiteral("sdb1"), QStringLiteral("sdc1")}));
    for (const char* target : {"sdb1", "/dev/sdb1", "/media/ann/KINGSTON"})
        EXPECT_EQ(tool->info(QLatin1String(target)).value.value_or(QVariantMap()).value(QStringLiteral("DeviceIdentifier")).toString(),
            QStringLiteral("sdb1"))
            << target;
    // The size needs more than 32 bits, hence toLongLong(). It is far below 2^53, so it stays
    // exact even where a JSON number is held as a double.
    EXPECT_EQ(tool->info(QStringLiteral("/")).value->value(QStringLiteral("TotalSize")).toLongLong(), 512110190592);
    // A parent folder of a mount point is not a target: the whole path has to match.
    EXPECT_FALSE(tool->info(QStringLiteral("/media/ann")).ok());
    EXPECT_EQ(tool->capacity(QStringLiteral("/media/ann/KINGSTON"))->available, 23800000000);
    EXPECT_FALSE(tool->capacity(QStringLiteral("/")));
    EXPECT_EQ(tool->connection(QStringLiteral("sdb1")).usbVersion, QStringLiteral("USB 3.1"));
    // The exit code of 4 comes with ran set to true. A checker that found errors did run, and the
    // two facts are reported apart.
    const DiskTool::ActionResult check = tool->checkFileSystem(QStringLiteral("/dev/sdb1"), DiskTool::CheckMode::Verify);
    EXPECT_TRUE(check.ran);
    EXPECT_EQ(check.exitCode, 4);
    EXPECT_EQ(check.output, QStringLiteral("errors left"));

    // Changes the tool's state for good, so the checks that need sdb1 stand before it. Afterwards
    // the volume is gone from the listing and from lookups by mount point, while the unmounted
    // sdc1 remains.
    EXPECT_TRUE(tool->eject(QStringLiteral("/dev/sdb1"), QStringLiteral("/media/ann/KINGSTON")).ran);
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("nvme0n1p2"), QStringLiteral("sdc1")}));
    EXPECT_FALSE(tool->info(QStringLiteral("/media/ann/KINGSTON")).ok());
}
