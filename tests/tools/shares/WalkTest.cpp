// The walk of one folder on a fixture tree: what it lists under which category, what it totals
// as share trash, what it leaves out, and that it follows no link.
#include "tools/shares/ShareWalk.h"

#include "ShareFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace sz;
using namespace sz::shares;

namespace {

// Each test gets a new instance, and with it an empty share and default options; the temporary
// folder is deleted with it.
struct Walk : ::testing::Test {
    QTemporaryDir tmp;
    QString root;
    WalkOptions o;

    void SetUp() override
    {
        // One level below the temporary folder, so tests can put things beside the share, such as
        // the target of a link.
        root = tmp.path() + QStringLiteral("/share");
        QDir().mkpath(root);
        o.mountPoint = root; // the fixture folder stands for the share's mount
    }
    // Creates a file in the share, with any missing parent folders, and returns its full path. The
    // default age of 30 days is well past the week during which some files are left alone.
    QString put(const QString& rel, qint64 size = 10, double ageDays = 30)
    {
        const QString p = root + QLatin1Char('/') + rel;
        // Writes a single byte at the end, so where the file system supports sparse files even the
        // 150 MB one takes hardly any space.
        test::writeSized(p, size);
        // Must come after the write, which would set the modification time back to now.
        test::setAgeDays(p, ageDays);
        return p;
    }
    // Matches the category as well as the name, because one file can be listed under two
    // categories. The pointer leads into the given list and is valid only while that list lives
    // unchanged; it is null when nothing matches.
    static const NetworkFileItem* named(const QList<NetworkFileItem>& list, const QString& name, NetworkFileCategory c)
    {
        for (const NetworkFileItem& i : list)
            if (i.name == name && i.category == c)
                return &i;
        return nullptr;
    }
    // Counts a name under any category, so 0 proves that the file is not listed at all.
    static int countNamed(const QList<NetworkFileItem>& list, const QString& name)
    {
        int n = 0;
        for (const NetworkFileItem& i : list)
            n += i.name == name;
        return n;
    }
};

} // namespace

TEST_F(Walk, ClassifiesJunkMetadataLargeFilesAndCandidates)
{
    put(QStringLiteral("a/.DS_Store"));
    put(QStringLiteral("a/.ds_store")); // junk names are case-sensitive
    // Found despite its capitals, so this name, unlike the junk names, is matched without regard
    // to case. Its 8 days and the 6 of desktop.ini lie on either side of the week.
    put(QStringLiteral("b/Thumbs.DB"), 10, 8);
    put(QStringLiteral("b/c/desktop.ini"), 10, 6); // changed this week: stays
    put(QStringLiteral("b/._photo.jpg"), 10, 8);   // AppleDouble: only on a remote volume
    put(QStringLiteral("big.iso"), 150000000);
    // The limit for duplicate candidates is exclusive: 1,000,000 bytes is left out, and one byte
    // more is in.
    put(QStringLiteral("exact.bin"), 1000000);
    put(QStringLiteral("over.bin"), 1000001);

    NetworkRootScanResult r = scanRoot(root, o);
    EXPECT_TRUE(r.isAccessible);
    // Every file met is counted, including the ones listed nowhere; the folders a, b and b/c are
    // not.
    EXPECT_EQ(r.fileCount, 8);
    EXPECT_GE(r.metadataWaitTime, 0.0);
    const NetworkFileItem* junk = named(r.items, QStringLiteral(".DS_Store"), NetworkFileCategory::junk);
    ASSERT_TRUE(junk);
    // Junk starts out selected, while a large file, checked below, does not.
    EXPECT_TRUE(junk->isSelected);
    EXPECT_TRUE(junk->resourceIdentifier && junk->modifiedNs);
    EXPECT_EQ(countNamed(r.items, QStringLiteral(".ds_store")), 0);
    EXPECT_TRUE(named(r.items, QStringLiteral("Thumbs.DB"), NetworkFileCategory::compatibilityMetadata));
    EXPECT_EQ(countNamed(r.items, QStringLiteral("desktop.ini")), 0);
    EXPECT_EQ(countNamed(r.items, QStringLiteral("._photo.jpg")), 0);
    const NetworkFileItem* large = named(r.items, QStringLiteral("big.iso"), NetworkFileCategory::large);
    ASSERT_TRUE(large);
    EXPECT_FALSE(large->isSelected);
    EXPECT_TRUE(named(r.duplicateCandidates, QStringLiteral("big.iso"), NetworkFileCategory::duplicates)); // listed twice
    EXPECT_TRUE(named(r.duplicateCandidates, QStringLiteral("over.bin"), NetworkFileCategory::duplicates));
    EXPECT_EQ(countNamed(r.duplicateCandidates + r.items, QStringLiteral("exact.bin")), 0);

    o.remoteVolume = true;
    // This replaces the lists that junk and large point into, so neither pointer may be used from
    // here on.
    r = scanRoot(root, o);
    EXPECT_TRUE(named(r.items, QStringLiteral("._photo.jpg"), NetworkFileCategory::compatibilityMetadata));
    // The volume is still marked remote, so the option alone now removes both the Thumbs file and
    // the AppleDouble file.
    o.detectCrossPlatformJunk = false;
    r = scanRoot(root, o);
    EXPECT_EQ(countNamed(r.items, QStringLiteral("Thumbs.DB")) + countNamed(r.items, QStringLiteral("._photo.jpg")), 0);
}

TEST_F(Walk, TotalsShareTrashFoldersAtTheTopOnly)
{
    put(QStringLiteral(".Trashes/501/a.txt"), 100);
    put(QStringLiteral(".Trashes/501/deep/b.txt"), 50);
    put(QStringLiteral(".Trashes/.DS_Store"), 4);      // inside a trash folder: never classified
    put(QStringLiteral("work/.Trashes/c.txt"), 7);     // not at the top: an ordinary folder
    // The trash rule comes before the sensitive one: at the top this folder is listed as trash,
    // with a count of 0, and does not appear among the ignored folders.
    QDir().mkpath(root + QStringLiteral("/#recycle")); // empty, and a sensitive name as well
    const NetworkRootScanResult r = scanRoot(root, o);
    QList<NetworkFileItem> trash;
    for (const NetworkFileItem& i : r.items)
        if (i.category == NetworkFileCategory::trash)
            trash.append(i);
    ASSERT_EQ(trash.size(), 2);
    const NetworkFileItem* t = named(trash, QStringLiteral(".Trashes"), NetworkFileCategory::trash);
    ASSERT_TRUE(t);
    // 100 + 50 + 4 bytes over three files. Subfolders are summed in, but "501" and "deep" do not
    // count as items.
    EXPECT_EQ(t->sizeBytes, 154);
    EXPECT_EQ(t->containedItemCount, 3);
    EXPECT_TRUE(t->resourceIdentifier);
    const NetworkFileItem* recycle = named(trash, QStringLiteral("#recycle"), NetworkFileCategory::trash);
    ASSERT_TRUE(recycle);
    EXPECT_EQ(recycle->containedItemCount, 0);
    // The three files inside the trash and work/.Trashes/c.txt, which is walked as usual.
    EXPECT_EQ(r.fileCount, 4);
    EXPECT_TRUE(r.ignoredProtectedFolders.isEmpty());
    EXPECT_EQ(countNamed(r.items, QStringLiteral(".DS_Store")), 0);
}

TEST_F(Walk, LeavesOutSensitiveFolders)
{
    // Each file is 2,000,000 bytes, above the limit for candidates, so any file the walk reaches
    // shows up there. The candidates thus tell which folders were entered.
    put(QStringLiteral("srv/docker/config/x.bin"), 2000000);
    put(QStringLiteral("project/config/y.bin"), 2000000);
    put(QStringLiteral("Library/apps/z.bin"), 2000000);
    put(QStringLiteral("code/apps/w.bin"), 2000000);
    put(QStringLiteral("deep/.git/objects/p.bin"), 2000000);
    put(QStringLiteral("deep/#recycle/q.bin"), 2000000); // below the top: sensitive, not trash
    const NetworkRootScanResult r = scanRoot(root, o);
    QStringList names;
    for (const NetworkFileItem& i : r.duplicateCandidates)
        names << i.name;
    // A directory is read in whatever order the file system gives, so both lists are sorted before
    // comparing.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("w.bin"), QStringLiteral("y.bin")}));
    QStringList ignored = r.ignoredProtectedFolders;
    ignored.sort();
    // Only the topmost sensitive folder of a branch is reported: srv/docker is, and the config
    // folder within it is never reached.
    EXPECT_EQ(ignored,
        (QStringList{root + QStringLiteral("/Library"), root + QStringLiteral("/deep/#recycle"), root + QStringLiteral("/deep/.git"),
            root + QStringLiteral("/srv/docker")}));

    // Names such as config, apps and system depend on where they stand: config is sensitive under
    // docker but not under x, and apps is sensitive under Library or directly under "/" but not
    // under code.
    struct Case {
        const char* path;
        bool sensitive;
    } cases[] = {{"/s/docker/config", true}, {"/s/x/config", false}, {"/s/Library/apps", true}, {"/s/code/apps", false}, {"/apps", true},
        {"/s/private/system", true}, {"/s/x/system", false}, {"/s/Time Machine", true}, {"/s/VMs", true}};
    for (const Case& c : cases)
        EXPECT_EQ(isSensitiveFolder(QString::fromLatin1(c.path)), c.sensitive) << c.path;
}

// A sensitive root counts as accessible and names itself as ignored, so it can be told apart from
// a folder that could not be read.
TEST_F(Walk, ASensitiveRootIsReportedNotWalked)
{
    const QString backups = tmp.path() + QStringLiteral("/Backups");
    test::writeSized(backups + QStringLiteral("/.DS_Store"), 4);
    NetworkRootScanResult r = scanRoot(backups, o);
    EXPECT_TRUE(r.isAccessible);
    EXPECT_TRUE(r.items.isEmpty());
    EXPECT_EQ(r.fileCount, 0);
    EXPECT_EQ(r.ignoredProtectedFolders, QStringList{backups});
    o.ignoreSensitiveFolders = false;
    r = scanRoot(backups, o);
    // The file was written just now and is listed all the same, so the one-week wait does not
    // apply to .DS_Store.
    EXPECT_EQ(r.items.size(), 1);
}

TEST_F(Walk, FollowsNoLinkAndReportsAnUnreadableRoot)
{
    const QString outside = tmp.path() + QStringLiteral("/outside");
    test::writeSized(outside + QStringLiteral("/.DS_Store"), 4);
    // Large enough to become a candidate, so following either link would leave a trace in the
    // lists.
    test::writeSized(outside + QStringLiteral("/big.bin"), 2000000);
    test::makeLink(outside, root + QStringLiteral("/link"));
    test::makeLink(outside + QStringLiteral("/big.bin"), root + QStringLiteral("/big-link.bin"));
    NetworkRootScanResult r = scanRoot(root, o);
    EXPECT_TRUE(r.isAccessible);
    EXPECT_EQ(r.fileCount, 0);
    EXPECT_TRUE(r.items.isEmpty() && r.duplicateCandidates.isEmpty());
    o.skipSymlinks = false; // links are then entries of their own, still never followed
    r = scanRoot(root, o);
    // The two links themselves. The empty lists show that neither the folder's contents nor the
    // target's size was taken into account.
    EXPECT_EQ(r.fileCount, 2);
    EXPECT_TRUE(r.items.isEmpty() && r.duplicateCandidates.isEmpty());

    EXPECT_FALSE(scanRoot(tmp.path() + QStringLiteral("/missing"), o).isAccessible);
    // skipSymlinks is still false here, so a link is refused as the root whatever that option
    // says.
    EXPECT_FALSE(scanRoot(root + QStringLiteral("/link"), o).isAccessible); // a chosen link is no folder
}

TEST_F(Walk, AStoppedWalkEndsBeforeItsNextEntry)
{
    put(QStringLiteral(".DS_Store"));
    put(QStringLiteral("x/.DS_Store"));
    std::stop_source stop;
    // Requested before the walk begins, so the outcome does not depend on timing and needs no
    // second thread.
    stop.request_stop();
    const NetworkRootScanResult r = scanRoot(root, o, stop.get_token());
    // Stopping is not a failure: the root was opened, and the result simply holds what was found
    // up to then, here nothing.
    EXPECT_TRUE(r.isAccessible);
    EXPECT_EQ(r.fileCount, 0);
    EXPECT_TRUE(r.items.isEmpty());
}
