/*
 * Checks the path from a mount table to the question whether to use a newly mounted volume. Table
 * text is parsed into entries, and the monitor compares successive tables and signals the
 * differences. VolumeInfo joins a table with sysfs and the disk labels into a property map, and
 * storage_prompt reads such a map together with the settings to choose a prompt. The tests replace
 * the system's files with a fixture and temporary trees, and pass the time in, so neither the
 * machine's mounts nor its clock affect the results.
 */
#include "app/ExternalStorage.h"
#include "platform/VolumeInfo.h"
#include "platform/VolumeMonitor.h"

#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using sz::test::makeLink;
using sz::test::writeFile;

namespace {

// EXPECT is used because GoogleTest's ASSERT macros return without a value and do not compile in a
// function that returns one. If the file cannot be opened, the result is empty and the callers'
// checks fail as well.
QByteArray mountInfoFixture()
{
    QFile f(QStringLiteral(SZ_TEST_DATA_DIR "/app/data/mountinfo.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(MountTable, ParsesMountPointsWithEscapesAndSkipsBrokenLines)
{
    const QList<MountEntry> t = Volumes::parseMountInfo(mountInfoFixture());
    ASSERT_EQ(t.size(), 6);
    // The fields are the major and minor device number, mount point, file system type and source.
    // The kernel writes a space in a mount point as an octal escape, so the plain space here shows
    // that the path was decoded.
    EXPECT_EQ(t.at(2), (MountEntry{8, 17, QStringLiteral("/media/ann/My Stick"), QStringLiteral("vfat"), QStringLiteral("/dev/sdb1")}));
    EXPECT_EQ(t.at(4).mountPoint, QStringLiteral("/run/media/ann/Pictures"));
    EXPECT_EQ(t.at(5).source, QStringLiteral("//nas/share"));
}

TEST(MountTable, NewMountPointsAreThoseTheEarlierTableLacked)
{
    const QList<MountEntry> after = Volumes::parseMountInfo(mountInfoFixture());
    // The first two of the six entries play the earlier table, so the other four must come back,
    // in table order.
    const QList<MountEntry> before = after.mid(0, 2);
    EXPECT_EQ(Volumes::newMountPoints(before, after),
        (QStringList{QStringLiteral("/media/ann/My Stick"), QStringLiteral("/media/ann/Installer"),
            QStringLiteral("/run/media/ann/Pictures"), QStringLiteral("/mnt/share")}));
    EXPECT_TRUE(Volumes::newMountPoints(after, after).isEmpty());
}

TEST(MountTable, MonitorReportsMountsAndUnmountsOnRescan)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mountinfo"));
    // The third raw line holds My Stick, so writing two lines, then three, then two again mounts
    // and unmounts just that volume.
    const QList<QByteArray> lines = mountInfoFixture().split('\n');
    writeFile(path, lines.mid(0, 2).join('\n'));
    // The first table must be on disk before the monitor is made: what it holds then is the
    // baseline, and the first rescan reports only the third line, not the two already there.
    VolumeMonitor monitor(path);
    QSignalSpy mounted(&monitor, &VolumeMonitor::volumeMounted);
    QSignalSpy unmounted(&monitor, &VolumeMonitor::volumeUnmounted);
    writeFile(path, lines.mid(0, 3).join('\n'));
    monitor.rescan();
    ASSERT_EQ(mounted.size(), 1);
    EXPECT_EQ(mounted.at(0).at(0).toString(), QStringLiteral("/media/ann/My Stick"));
    writeFile(path, lines.mid(0, 2).join('\n'));
    monitor.rescan();
    ASSERT_EQ(unmounted.size(), 1);
    EXPECT_EQ(mounted.size(), 1);
}

// The storage screen lists volumes again only when a device comes or goes: a tmpfs, a share or a
// second mount of a mounted device leave its list (and the screen) alone.
TEST(MountTable, OnlyADeviceComingOrGoingChangesTheMountedDevices)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mountinfo"));
    const QByteArray base = "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
                            "29 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n";
    writeFile(path, base);
    VolumeMonitor monitor(path);
    QSignalSpy devices(&monitor, &VolumeMonitor::mountedDevicesChanged);
    // Each table is compared with the one from the step before, so the order matters. From the
    // first step to the second the tmpfs goes as the bind mount comes, yet the devices stay the
    // same. The doubled stick counts as no change only because 8:17 was already mounted in the
    // preceding step.
    const struct {
        const char* what;
        QByteArray table;
        bool changes;
    } steps[] = {
        {"a tmpfs", base + "40 29 0:70 / /tmp/scratch rw - tmpfs none rw\n", false},
        {"a bind mount of the root's device", base + "41 29 8:2 /home/ann/x /home/ann/y rw - ext4 /dev/sda2 rw\n", false},
        {"a share", base + "42 29 0:71 / /mnt/share rw - cifs //nas/share rw\n", false},
        {"a stick", base + "43 29 8:17 / /media/ann/Stick rw - vfat /dev/sdb1 rw\n", true},
        {"the stick again, mounted twice",
            base
                + "43 29 8:17 / /media/ann/Stick rw - vfat /dev/sdb1 rw\n"
                  "44 29 8:17 / /mnt/stick rw - vfat /dev/sdb1 rw\n",
            false},
        {"the stick gone", base, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Clearing the spy makes the count belong to this step alone; a rescan that changes the
        // devices signals once.
        devices.clear();
        writeFile(path, step.table);
        monitor.rescan();
        EXPECT_EQ(devices.size(), step.changes ? 1 : 0);
    }
}

TEST(MountTable, VolumesFoldersAreTheLinuxMountRoots)
{
    for (const char* inside : {"/media/ann/Stick", "/run/media/ann/Backup", "/mnt/usb", "/media/ann/Stick/a.txt"})
        EXPECT_TRUE(Volumes::isUnderVolumesRoot(QLatin1String(inside))) << inside;
    // The roots themselves do not count, with or without a trailing slash: something must lie
    // below them. "/mediax/a" shows that a root has to match as a whole folder name, not just as
    // leading text.
    for (const char* outside : {"/", "/media", "/media/", "/home/ann", "/mediax/a", "/run/user/1000"})
        EXPECT_FALSE(Volumes::isUnderVolumesRoot(QLatin1String(outside))) << outside;
}

// A small sysfs: a USB stick (sdb1), a loop-mounted image (loop3) and an NVMe disk (nvme0n1p2)
// mounted through btrfs with an anonymous device number.
class VolumeInfoTest : public ::testing::Test {
protected:
    // Links are made as target first, then the link's own path. The tree must be complete before
    // any test calls describe.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString sys = dir.filePath(QStringLiteral("sys"));
        const QString usb = sys + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0");
        // The trailing space and the newlines must be trimmed, since the expected media name is
        // "SanDisk Cruzer Blade" with single spaces.
        writeFile(usb + QStringLiteral("/vendor"), "SanDisk \n");
        writeFile(usb + QStringLiteral("/model"), "Cruzer Blade\n");
        writeFile(usb + QStringLiteral("/block/sdb/removable"), "1\n");
        // Vendor and model lie in the device folder, not under the disk's block folder; this link
        // leads from sdb back to them.
        makeLink(usb, usb + QStringLiteral("/block/sdb/device"));
        writeFile(usb + QStringLiteral("/block/sdb/sdb1/partition"), "1\n");
        makeLink(usb + QStringLiteral("/block/sdb/sdb1"), sys + QStringLiteral("/dev/block/8:17"));
        makeLink(usb + QStringLiteral("/block/sdb/sdb1"), sys + QStringLiteral("/class/block/sdb1"));

        const QString loop = sys + QStringLiteral("/devices/virtual/block/loop3");
        writeFile(loop + QStringLiteral("/removable"), "0\n");
        writeFile(loop + QStringLiteral("/loop/backing_file"), "/home/ann/debian.iso\n");
        // The loop device can be found by its number only: it has no entry under class/block.
        makeLink(loop, sys + QStringLiteral("/dev/block/7:3"));

        const QString nvme = sys + QStringLiteral("/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1");
        writeFile(nvme + QStringLiteral("/removable"), "0\n");
        writeFile(nvme + QStringLiteral("/nvme0n1p2/partition"), "2\n");
        // Linked by name only. The btrfs mount below carries the anonymous number 0:50, which has
        // no entry under dev/block, so the disk has to be found through the source /dev/nvme0n1p2.
        makeLink(nvme + QStringLiteral("/nvme0n1p2"), sys + QStringLiteral("/class/block/nvme0n1p2"));

        writeFile(dir.filePath(QStringLiteral("mountinfo")),
            "29 1 259:2 / / rw - ext4 /dev/nvme0n1p1 rw\n"
            "120 29 8:17 / /media/ann/STICK rw - vfat /dev/sdb1 rw\n"
            "121 29 7:3 / /media/ann/Installer ro - iso9660 /dev/loop3 ro\n"
            "122 29 0:50 / /run/media/ann/Data rw - btrfs /dev/nvme0n1p2 rw\n"
            "130 29 0:60 / /mnt/share rw - cifs //nas/share rw\n");
        // Label links write a space as \x20, which must be decoded to give "My Stick". The label
        // differs from the mount folder STICK, so a test can tell which of the two a name came
        // from. Nothing creates dev/sdb1 here: the link dangles, and its label must still be
        // found.
        makeLink(QStringLiteral("../../sdb1"), dir.filePath(QStringLiteral("dev/disk/by-label/My\\x20Stick")));
        info = VolumeInfo({dir.filePath(QStringLiteral("mountinfo")), sys, dir.filePath(QStringLiteral("dev/disk"))});
    }
    // GoogleTest makes a new fixture object for each test, so every test has its own tree, which
    // is removed along with this member.
    QTemporaryDir dir;
    VolumeInfo info;
};

TEST_F(VolumeInfoTest, AUsbStickIsExternalWithItsLabel)
{
    const auto d = info.describe(QStringLiteral("/media/ann/STICK"));
    ASSERT_TRUE(d);
    // Comparing with QVariant(false) also fails when the key is absent; toBool() would turn a
    // missing value into false and hide that.
    EXPECT_EQ(d->value(QStringLiteral("Internal")), QVariant(false));
    EXPECT_EQ(d->value(QStringLiteral("BusProtocol")).toString(), QStringLiteral("USB"));
    EXPECT_EQ(d->value(QStringLiteral("MediaName")).toString(), QStringLiteral("SanDisk Cruzer Blade"));
    EXPECT_EQ(d->value(QStringLiteral("VolumeName")).toString(), QStringLiteral("My Stick"));
    EXPECT_FALSE(storage_prompt::isDiskImage(*d));
}

TEST_F(VolumeInfoTest, ALoopMountIsADiskImageAndAnNvmeDiskIsInternal)
{
    const auto image = info.describe(QStringLiteral("/media/ann/Installer"));
    ASSERT_TRUE(image);
    EXPECT_TRUE(storage_prompt::isDiskImage(*image));
    const auto data = info.describe(QStringLiteral("/run/media/ann/Data"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->value(QStringLiteral("Internal")), QVariant(true));
    EXPECT_EQ(data->value(QStringLiteral("Protocol")).toString(), QStringLiteral("PCI-Express"));
    // A network share has no block device, and a path that is no mount point has no description.
    EXPECT_FALSE(info.describe(QStringLiteral("/mnt/share")));
    EXPECT_FALSE(info.describe(QStringLiteral("/media/ann/STICK/folder")));
}

TEST(StoragePrompt, PropertyListBooleans)
{
    // Numbers are true when not zero, so 2.5 counts. Text is true only for certain words, whatever
    // their case: "2" is false although it reads as a number other than zero. An empty value and a
    // list are false, even a list that holds true.
    struct Case {
        QVariant value;
        bool result;
    } cases[] = {
        {true, true},
        {false, false},
        {1, true},
        {0, false},
        {2.5, true},
        {QStringLiteral("YES"), true},
        {QStringLiteral("True"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("no"), false},
        {QStringLiteral("2"), false},
        {QVariant(), false},
        {QVariantList{true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storage_prompt::plistBool(c.value), c.result) << c.value.toString().toStdString();
}

TEST(StoragePrompt, DiskImagesByFlagOrByAnyOfTheSixTexts)
{
    EXPECT_TRUE(storage_prompt::isDiskImage({{QStringLiteral("DiskImage"), QStringLiteral("yes")}}));
    EXPECT_TRUE(storage_prompt::isDiskImage({{QStringLiteral("Virtual"), 1}}));
    // Each key is tried alone, so any one is enough. The text is found inside a longer one and in
    // any case.
    for (const char* key : {"Protocol", "BusProtocol", "DeviceProtocol", "VirtualOrPhysical", "DeviceTreePath", "MediaName"})
        EXPECT_TRUE(storage_prompt::isDiskImage({{QLatin1String(key), QStringLiteral("Apple DISK IMAGE media")}})) << key;
    // The same words under a key outside the six, here Comment, do not count.
    EXPECT_FALSE(storage_prompt::isDiskImage(
        {{QStringLiteral("Protocol"), QStringLiteral("USB")}, {QStringLiteral("Comment"), QStringLiteral("disk image")}}));
}

namespace {

struct PromptCase {
    const char* why;
    bool menuMonitor;
    bool windowVisible;
    // Without a value the key is left unwritten, which is a different case from a stored false.
    std::optional<bool> monitorSetting;
    double suppressOffset; // seconds from now; 0 = not set
    const char* appVisual;
    storage_prompt::Prompt expected;
};

} // namespace

TEST(StoragePrompt, DecisionTable)
{
    const QVariantMap usb{{QStringLiteral("Internal"), false}, {QStringLiteral("Protocol"), QStringLiteral("USB")}};
    using P = storage_prompt::Prompt;
    // With the window hidden, a prompt needs the menu monitor and a setting that is not off; a
    // visible window asks even with the setting off. The suppression ends at a stored time: 15
    // seconds ahead still blocks, 1 second ago no longer does.
    const PromptCase cases[] = {
        {"monitor active, window hidden", true, false, std::nullopt, 0, "premium", P::Premium},
        {"no monitor, window hidden: never", false, false, true, 0, "premium", P::None},
        {"no monitor, window visible", false, true, std::nullopt, 0, "premium", P::Premium},
        {"setting off, window hidden", true, false, false, 0, "premium", P::None},
        {"setting off, window visible", true, true, false, 0, "premium", P::Premium},
        {"suppressed by the storage screen", true, true, true, 15, "premium", P::None},
        {"suppression over", true, true, true, -1, "premium", P::Premium},
        {"system look gives the alert", true, true, true, 0, "system", P::Alert},
        {"no look stored: the window's default look", true, true, true, 0, nullptr, P::Premium},
    };
    const QDateTime now(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    for (const PromptCase& c : cases) {
        sz::test::ScopedDefaults d;
        if (c.monitorSetting)
            d->setBool(QStringLiteral("monitorExternalStorage"), *c.monitorSetting);
        if (c.suppressOffset != 0)
            d->setDouble(QStringLiteral("suppressExternalStoragePromptUntil"), double(now.toSecsSinceEpoch()) + c.suppressOffset);
        if (c.appVisual)
            d->setString(QStringLiteral("appVisual"), QLatin1String(c.appVisual));
        // A new memory for each case: all cases use the same path and time, so a shared one would
        // silence every case after the first prompt.
        QHash<QString, QDateTime> recent;
        int described = 0;
        storage_prompt::Context ctx{&*d, c.menuMonitor, c.windowVisible, now,
            [&](const QString&) {
                ++described;
                return std::optional<QVariantMap>(usb);
            },
            &recent};
        const auto decision = storage_prompt::decide(QStringLiteral("/media/ann/STICK"), ctx);
        EXPECT_EQ(decision.prompt, c.expected) << c.why;
        // One decision may look the volume up once at most; a case settled earlier may do without.
        EXPECT_LE(described, 1) << c.why;
        if (c.expected != P::None) {
            // The map has no VolumeName, so the name comes from the last part of the mount path.
            EXPECT_EQ(decision.volumeName, QStringLiteral("STICK")) << c.why;
            // Some of these cases start without the key, so decide itself must have stored it by
            // the time it prompts.
            EXPECT_TRUE(d->contains(QStringLiteral("monitorExternalStorage"))) << c.why;
        }
    }
}

TEST(StoragePrompt, TheSameVolumeIsAskedAboutOncePerThirtySeconds)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appVisual"), QStringLiteral("premium"));
    QHash<QString, QDateTime> recent;
    QDateTime now(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    // The lambda holds now by reference, so each step forward below applies to the next call.
    auto decide = [&](const QVariantMap& info) {
        storage_prompt::Context ctx{&*d, true, false, now, [&](const QString&) { return std::optional<QVariantMap>(info); }, &recent};
        return storage_prompt::decide(QStringLiteral("/media/ann/STICK"), ctx).prompt;
    };
    const QVariantMap usb{{QStringLiteral("Internal"), false}};
    EXPECT_EQ(decide(usb), storage_prompt::Prompt::Premium);
    now = now.addSecs(29);
    EXPECT_EQ(decide(usb), storage_prompt::Prompt::None);
    // This is 31 seconds after the first prompt but only 2 after the refusal. Asking again shows
    // that a refused call does not restart the thirty seconds.
    now = now.addSecs(2);
    EXPECT_EQ(decide(usb), storage_prompt::Prompt::Premium);
    // Internal drives and disk images never ask, and do not touch the memory.
    now = now.addSecs(60);
    EXPECT_EQ(decide({{QStringLiteral("Internal"), true}}), storage_prompt::Prompt::None);
    EXPECT_EQ(decide({{QStringLiteral("DiskImage"), true}}), storage_prompt::Prompt::None);
    EXPECT_EQ(decide(usb), storage_prompt::Prompt::Premium);
}
