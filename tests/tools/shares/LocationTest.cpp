// Which chosen folders a scan accepts, read from a fixture mount table; the share trash folder
// rule; the options as stored; the trash items and the duration text.
#include "tools/shares/NetworkTypes.h"
#include "tools/shares/ShareLocation.h"

#include "platform/Defaults.h"
#include "platform/VolumeMonitor.h"
#include "ShareFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace sz;
using namespace sz::shares;

namespace {

QList<MountEntry> table(const QStringList& lines)
{
    return Volumes::parseMountInfo(lines.join(QString()).toUtf8());
}

} // namespace

TEST(ShareLocation, AcceptsFoldersOnNetworkMountsAndVolumesOnly)
{
    const QString gvfs = QStringLiteral("/run/user/1000/gvfs");
    const QList<MountEntry> t = table({
        test::mountLine(1, QStringLiteral("/"), QStringLiteral("ext4"), {}, QStringLiteral("/dev/vda")),
        test::mountLine(2, QStringLiteral("/home"), QStringLiteral("ext4"), {}, QStringLiteral("/dev/vdb")),
        test::mountLine(3, QStringLiteral("/srv/nas"), QStringLiteral("cifs")),
        test::mountLine(4, QStringLiteral("/srv/nfs"), QStringLiteral("nfs4"), {}, QStringLiteral("nas:/export")),
        test::mountLine(5, QStringLiteral("/home/u/remote"), QStringLiteral("fuse.sshfs"), {}, QStringLiteral("u@host:")),
        test::mountLine(6, gvfs, QStringLiteral("fuse.gvfsd-fuse"), {}, QStringLiteral("gvfsd-fuse")),
        test::mountLine(7, QStringLiteral("/media/u/USB STICK"), QStringLiteral("vfat"), {}, QStringLiteral("/dev/sdb1")),
        test::mountLine(8, QStringLiteral("/srv/nas/local"), QStringLiteral("ext4"), {}, QStringLiteral("/dev/sdc1")),
    });
    struct Case {
        const char* path;
        bool accepted;
    } cases[] = {
        {"/srv/nas", true},                          // the share itself
        {"/srv/nas/photos/2020", true},              // a folder in it
        {"/srv/nas2/photos", false},                 // a mount point that is only a text prefix
        {"/srv/nas/local/x", false},                 // a local disk mounted inside the share
        {"/srv/nfs/a", true},
        {"/home/u/remote/projects", true},           // sshfs inside the home
        {"/home/u", false},                          // the home folder
        {"/home/u/Documents", false},
        {"/", false},                                // the root alone
        {"/run/user/1000/gvfs/smb-share:server=nas,share=media/Films", true},
        {"/run/user/1000/gvfs/sftp:host=h/home", true},
        {"/run/user/1000/gvfs/mtp:host=phone/DCIM", false}, // a phone is local
        {"/run/user/1000/gvfs/archive:host=a.zip", false},
        {"/run/user/1000/gvfs", false},             // GVfs's folder alone
        {"/media/u/USB STICK/Photos", true},         // a local disk under a volumes root
        {"/mnt", false},                             // a volumes root alone
        {"/mnt/backup", true},
        {"/srv/nas/../nfs/b", true},                 // cleaned before it is read
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNetworkLocation(QString::fromLatin1(c.path), t), c.accepted) << c.path;

    EXPECT_EQ(containingMount(QStringLiteral("/srv/nas2"), t)->mountPoint, QStringLiteral("/"));
    EXPECT_EQ(containingMount(QStringLiteral("/srv/nas/local/x"), t)->mountPoint, QStringLiteral("/srv/nas/local"));
    EXPECT_EQ(containingMount(QStringLiteral("/"), t)->mountPoint, QStringLiteral("/"));
}

TEST(ShareLocation, TrashFoldersSitAtTheMountRootOrInTheScanFolder)
{
    struct Case {
        const char* folder;
        bool trash;
    } cases[] = {
        {"/srv/nas/.Trashes", true},              // at the mount's root
        {"/srv/nas/work/.Trashes", false},        // deeper: an ordinary folder
        {"/srv/nas/scan/#recycle", true},         // directly in the scan folder
        {"/srv/nas/scan/sub/#recycle", false},
        {"/srv/nas/$RECYCLE.BIN", true},
        {"/srv/nas/Recycler", true},
        {"/srv/nas/.Trash-1000", true},
        {"/srv/nas/.TRASH-1000", true},
        {"/srv/nas/.Trash", false},               // the prefix needs its dash
        {"/srv/nas/Trash", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isShareTrashFolder(QString::fromLatin1(c.folder), QStringLiteral("/srv/nas/scan"), QStringLiteral("/srv/nas")), c.trash) << c.folder;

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
