// Which chosen folders a scan accepts, read from a fixture mount table; the share trash folder
// rule; the options as stored; the trash items and the duration text.
#include "tools/shares/NetworkTypes.h"
#include "tools/shares/ShareLocation.h"

#include "platform/Defaults.h"
#include "platform/VolumeMonitor.h"
#include "ShareFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/sysmacros.h>

using namespace sz;
using namespace sz::shares;

namespace {

QList<MountEntry> table(const QStringList& lines) { return Volumes::parseMountInfo(lines.join(QString()).toUtf8()); }

} // namespace

TEST(ShareLocation, AcceptsFoldersOnNetworkMountsOnly)
{
    // GVfs mounts the user's remote places under the runtime folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    ASSERT_FALSE(runtime.isEmpty());
    const QString gvfs = runtime + QStringLiteral("/gvfs");
    const QList<MountEntry> t = table({
        test::mountLine(1, QStringLiteral("/"), QStringLiteral("ext4"), {}, QStringLiteral("/dev/vda")),
        test::mountLine(2, QStringLiteral("/home"), QStringLiteral("ext4"), {}, QStringLiteral("/dev/vdb")),
        test::mountLine(3, QStringLiteral("/srv/nas"), QStringLiteral("cifs")),
        test::mountLine(4, QStringLiteral("/srv/nfs"), QStringLiteral("nfs4"), {}, QStringLiteral("nas:/export")),
        test::mountLine(5, QStringLiteral("/home/u/remote"), QStringLiteral("fuse.sshfs"), {}, QStringLiteral("u@host:")),
        test::mountLine(6, gvfs, QStringLiteral("fuse.gvfsd-fuse"), {}, QStringLiteral("gvfsd-fuse")),
        test::mountLine(7, QStringLiteral("/media/u/USB STICK"), QStringLiteral("vfat"), {}, QStringLiteral("/dev/sdb1")),
        test::mountLine(8, QStringLiteral("/srv/nas/local"), QStringLiteral("ext4"), {}, QStringLiteral("/dev/sdc1")),
        test::mountLine(9, QStringLiteral("/srv/old"), QStringLiteral("nfs"), {}, QStringLiteral("nas:/old")),
        test::mountLine(10, QStringLiteral("/srv/smb3"), QStringLiteral("smb3"), {}, QStringLiteral("//nas/s3")),
        test::mountLine(11, QStringLiteral("/home/u/drive"), QStringLiteral("fuse.rclone"), {}, QStringLiteral("gdrive:")),
        test::mountLine(12, QStringLiteral("/mnt/dav"), QStringLiteral("davfs"), {}, QStringLiteral("https://dav.example/")),
        test::mountLine(13, QStringLiteral("/mnt/ceph"), QStringLiteral("ceph"), {}, QStringLiteral("10.0.0.1:/")),
        test::mountLine(14, QStringLiteral("/mnt/gluster"), QStringLiteral("fuse.glusterfs"), {}, QStringLiteral("gl:/vol")),
        test::mountLine(15, QStringLiteral("/mnt/gluster-kernel"), QStringLiteral("glusterfs"), {}, QStringLiteral("gl:/vol2")),
        test::mountLine(16, QStringLiteral("/run/user/1001/gvfs"), QStringLiteral("fuse.gvfsd-fuse"), {}, QStringLiteral("gvfsd-fuse")),
        test::mountLine(17, QStringLiteral("/mnt/host"), QStringLiteral("9p"), {}, QStringLiteral("hostshare")),
        test::mountLine(18, QStringLiteral("/mnt/app"), QStringLiteral("fuse"), {}, QStringLiteral("squashfuse")),
        test::mountLine(19, QStringLiteral("/mnt/ram"), QStringLiteral("tmpfs"), {}, QStringLiteral("tmpfs")),
        test::mountLine(20, QStringLiteral("/srv/covered"), QStringLiteral("nfs4"), {}, QStringLiteral("nas:/c")),
        test::mountLine(21, QStringLiteral("/srv/covered"), QStringLiteral("tmpfs"), {}, QStringLiteral("tmpfs")),
        test::mountLine(22, QStringLiteral("/srv/ontop"), QStringLiteral("ext4"), {}, QStringLiteral("/dev/sdd1")),
        test::mountLine(23, QStringLiteral("/srv/ontop"), QStringLiteral("cifs"), {}, QStringLiteral("//nas/top")),
    });
    struct Case {
        QString path;
        bool accepted;
    } cases[] = {
        {QStringLiteral("/srv/nas"), true},             // the share itself
        {QStringLiteral("/srv/nas/photos/2020"), true}, // a folder in it
        {QStringLiteral("/srv/nas2/photos"), false},    // a mount point that is only a text prefix
        {QStringLiteral("/srv/nas/local/x"), false},    // a local disk mounted inside the share
        {QStringLiteral("/srv/nfs/a"), true}, {QStringLiteral("/srv/old/a"), true}, {QStringLiteral("/srv/smb3/a"), true},
        {QStringLiteral("/home/u/remote/projects"), true}, // sshfs inside the home
        {QStringLiteral("/home/u/drive/Documents"), true}, // rclone
        {QStringLiteral("/mnt/dav/team"), true}, {QStringLiteral("/mnt/ceph/data"), true}, {QStringLiteral("/mnt/gluster/data"), true},
        {QStringLiteral("/mnt/gluster-kernel/data"), true}, {QStringLiteral("/home/u"), false}, // the home folder
        {QStringLiteral("/home/u/Documents"), false}, {QStringLiteral("/"), false},             // the root alone
        {gvfs + QStringLiteral("/smb-share:server=nas,share=media/Films"), true}, {gvfs + QStringLiteral("/sftp:host=h/home"), true},
        {gvfs + QStringLiteral("/mtp:host=phone/DCIM"), false},                             // a phone is local
        {gvfs + QStringLiteral("/archive:host=a.zip"), false}, {gvfs, false},               // GVfs's folder alone
        {QStringLiteral("/run/user/1001/gvfs/smb-share:server=nas,share=media"), false},    // not this user's GVfs
        {QStringLiteral("/media/u/USB STICK/Photos"), false},                               // a local disk under a volumes root
        {QStringLiteral("/mnt"), false}, {QStringLiteral("/mnt/backup"), false},            // a plain folder of the system disk
        {QStringLiteral("/media/u/folder"), false}, {QStringLiteral("/mnt/host/x"), false}, // a virtual machine's host folder
        {QStringLiteral("/mnt/app/x"), false},                                              // FUSE of no known network kind
        {QStringLiteral("/mnt/ram/x"), false}, {QStringLiteral("/srv/nas/../nfs/b"), true}, // cleaned before it is read
        {QStringLiteral("/srv/covered/x"), false}, // a share with a local file system mounted over it
        {QStringLiteral("/srv/ontop/x"), true},    // a share mounted over a local folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNetworkLocation(c.path, t), c.accepted) << c.path.toStdString();

    EXPECT_EQ(containingMount(QStringLiteral("/srv/nas2"), t)->mountPoint, QStringLiteral("/"));
    EXPECT_EQ(containingMount(QStringLiteral("/srv/nas/local/x"), t)->mountPoint, QStringLiteral("/srv/nas/local"));
    EXPECT_EQ(containingMount(QStringLiteral("/"), t)->mountPoint, QStringLiteral("/"));
}

TEST(ShareLocation, AFolderCountsByTheDeviceItLiesOn)
{
    // Two mounts of one device (a bind mount), and a share whose device the folder is not on.
    const QList<MountEntry> t = Volumes::parseMountInfo("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                                        "2 1 0:50 / /srv/nas rw - cifs //nas/share rw\n"
                                                        "3 1 0:50 /sub /home/u/bound rw - cifs //nas/share rw\n"
                                                        "4 1 0:51 / /srv/other rw - nfs4 nas:/other rw\n");
    const auto dev = [](unsigned major, unsigned minor) { return quint64(makedev(major, minor)); };
    struct Case {
        const char* path;
        quint64 device;
        bool accepted;
    } cases[] = {
        {"/srv/nas/photos", dev(0, 50), true},
        {"/home/u/bound/photos", dev(0, 50), true}, // the share seen at a second place
        {"/srv/nas/photos", dev(8, 1), false},      // the share is not mounted there any more
        {"/srv/other/photos", dev(0, 50), false},   // a folder of one share named by another's path
        {"/home/u/link/photos", dev(0, 50), false}, // no mount of that device holds the path
        {"/mnt/backup", dev(8, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNetworkFolder(QString::fromLatin1(c.path), c.device, t), c.accepted) << c.path;
}

TEST(ShareLocation, TrashFoldersSitAtTheMountRootOrInTheScanFolder)
{
    struct Case {
        const char* folder;
        bool trash;
    } cases[] = {
        {"/srv/nas/.Trashes", true},       // at the mount's root
        {"/srv/nas/work/.Trashes", false}, // deeper: an ordinary folder
        {"/srv/nas/scan/#recycle", true},  // directly in the scan folder
        {"/srv/nas/scan/sub/#recycle", false},
        {"/srv/nas/$RECYCLE.BIN", true},
        {"/srv/nas/Recycler", true},
        {"/srv/nas/.Trash-1000", true},
        {"/srv/nas/.TRASH-1000", true},
        {"/srv/nas/.Trash", false}, // the prefix needs its dash
        {"/srv/nas/Trash", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isShareTrashFolder(QString::fromLatin1(c.folder), QStringLiteral("/srv/nas/scan"), QStringLiteral("/srv/nas")), c.trash)
            << c.folder;

    const QStringList keys = {QStringLiteral("/s/a/.Trashes"), QStringLiteral("/s/.Trashes")};
    EXPECT_EQ(trashFolderKey(QStringLiteral("/s/.Trashes/x/y"), keys), QStringLiteral("/s/.Trashes"));
    EXPECT_EQ(trashFolderKey(QStringLiteral("/s/a/.Trashes"), keys), QStringLiteral("/s/a/.Trashes"));
    EXPECT_FALSE(trashFolderKey(QStringLiteral("/s/.Trashes2/x"), keys));
}

TEST(SharePreferences, DefaultsAndStoredValues)
{
    QTemporaryDir tmp;
    Defaults d(tmp.filePath(QStringLiteral("d.json")));
    NetworkScannerPreferences p = NetworkScannerPreferences::load(d);
    EXPECT_TRUE(p.ignoreSensitiveFolders);
    EXPECT_TRUE(p.detectCrossPlatformJunk);
    EXPECT_FALSE(p.separateByPathAndExtension);
    EXPECT_TRUE(p.skipSymlinks);
    EXPECT_TRUE(p.finalReport);
    EXPECT_EQ(p.duplicateComparison, NetworkScannerPreferences::DuplicateComparison::fast);

    d.setString(QStringLiteral("networkScannerIgnoreSensitiveFolders"), QStringLiteral("false")); // a text: the default
    d.setBool(QStringLiteral("networkScannerSkipSymlinks"), false);
    d.setBool(QStringLiteral("networkScannerSeparatePathExtension"), true);
    for (const char* text : {"Precise", "PRECISE", "precise ", "fast", ""}) {
        d.setString(QStringLiteral("networkScannerDuplicateComparison"), QString::fromLatin1(text));
        EXPECT_EQ(NetworkScannerPreferences::load(d).duplicateComparison, NetworkScannerPreferences::DuplicateComparison::fast) << text;
    }
    d.setString(QStringLiteral("networkScannerDuplicateComparison"), QStringLiteral("precise"));
    p = NetworkScannerPreferences::load(d);
    EXPECT_TRUE(p.ignoreSensitiveFolders);
    EXPECT_FALSE(p.skipSymlinks);
    EXPECT_TRUE(p.separateByPathAndExtension);
    EXPECT_EQ(p.duplicateComparison, NetworkScannerPreferences::DuplicateComparison::precise);
}

TEST(ShareTypes, ItemsTrashItemsAndDurations)
{
    NetworkFileItem a = makeItem(QStringLiteral("/s/a.bin"), 10, NetworkFileCategory::large, QStringLiteral("1:2"), 5);
    NetworkFileItem b = a;
    b.isSelected = true;
    EXPECT_NE(a, b); // the selection is part of an item's value: lists follow items by id
    EXPECT_NE(makeItem(a.path, 10, NetworkFileCategory::large, {}, {}).id, makeItem(a.path, 10, NetworkFileCategory::large, {}, {}).id);

    QMap<QString, NetworkTrashAccumulator> t;
    t.insert(QStringLiteral("/s/.Trashes"), {QStringLiteral("/s/.Trashes"), QStringLiteral(".Trashes"), QStringLiteral("1:9"), 7, 0, 12});
    const QList<NetworkFileItem> items = makeNetworkTrashItems(t);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].category, NetworkFileCategory::trash);
    EXPECT_EQ(items[0].containedItemCount, 12);
    EXPECT_EQ(items[0].sizeBytes, 0);
    EXPECT_FALSE(items[0].duplicateGroupID);
    EXPECT_FALSE(items[0].isSelected);
    EXPECT_TRUE(makeNetworkTrashItems({}).isEmpty());

    EXPECT_EQ(formatNetworkDuration(0), QStringLiteral("0 ms"));
    EXPECT_EQ(formatNetworkDuration(0.25), QStringLiteral("250 ms"));
    EXPECT_EQ(formatNetworkDuration(0.999), QStringLiteral("999 ms"));
    EXPECT_EQ(formatNetworkDuration(1.0), QStringLiteral("1.0 s"));
    EXPECT_EQ(formatNetworkDuration(12.34), QStringLiteral("12.3 s"));
}
