// The fixture cloud provider: what it lists, what freeing a copy changes, and when the cloud
// folders count as unreadable.
#include "platform/CloudDrive.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace sz;

namespace {

// Lays out a temporary folder with states.json and, beside it, the folder Cloud that it describes.
// The member tmp has to stay first: members are initialised in the order they are declared, and
// the two paths are built from it.
struct Folder {
    QTemporaryDir tmp;
    QString states = tmp.path() + QStringLiteral("/states.json");
    QString root = tmp.path() + QStringLiteral("/Cloud");
    Folder(const QJsonArray& files)
    {
        QDir().mkpath(root + QStringLiteral("/sub"));
        // The last name climbs out of Cloud and creates a real file next to it, so leaving it out
        // of a listing cannot be put down to its being missing.
        for (const char* name : {"a.pdf", "sub/b.mov", "../outside.txt"}) {
            QFile f(root + QLatin1Char('/') + QLatin1String(name));
            f.open(QIODevice::WriteOnly);
            f.resize(1234);
        }
        // The target is relative and resolves inside Cloud, so the link leads to a file that is
        // there.
        symlink("a.pdf", QFile::encodeName(root + QStringLiteral("/link.pdf")).constData());
        QFile f(states);
        f.open(QIODevice::WriteOnly);
        // The root is given as "Cloud" alone and is taken relative to the folder of states.json.
        f.write(QJsonDocument(QJsonObject{{"provider", "Test Cloud"}, {"root", "Cloud"}, {"files", files}}).toJson());
    }
};

} // namespace

TEST(FixtureCloudDrive, ListsTheKnownRegularFilesWithTheirStates)
{
    // Six entries, of which two may be listed: a.pdf and sub/b.mov. The others name a folder, a
    // link, a path outside the root and a missing file.
    Folder f({QJsonObject{{"path", "a.pdf"}, {"status", "current"}, {"uploaded", true}, {"lastUsed", "2026-10-01T08:00:00Z"}},
        QJsonObject{{"path", "sub/b.mov"}}, QJsonObject{{"path", "sub"}, {"status", "current"}},
        QJsonObject{{"path", "link.pdf"}, {"status", "current"}}, QJsonObject{{"path", "../outside.txt"}, {"status", "current"}},
        QJsonObject{{"path", "missing.pdf"}, {"status", "current"}}});
    FixtureCloudDrive drive(f.states);
    ASSERT_EQ(drive.roots().size(), 1);
    EXPECT_EQ(drive.roots()[0].path, f.root);
    EXPECT_EQ(drive.roots()[0].provider, QStringLiteral("Test Cloud"));
    const QList<CloudLocalCopy> copies = drive.localCopies();
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0].path, f.root + QStringLiteral("/a.pdf"));
    EXPECT_EQ(copies[0].root, f.root);
    EXPECT_EQ(copies[0].sizeBytes, 1234);
    EXPECT_TRUE(copies[0].isUploaded);
    ASSERT_TRUE(copies[0].lastUsedDate.has_value());
    EXPECT_EQ(copies[0].lastUsedDate->date(), QDate(2026, 10, 1));
    EXPECT_TRUE(copies[0].contentChangeDate.isValid());
    // The entry of b.mov gives nothing but a path, so this shows the defaults: status "unknown",
    // not uploaded, no date of last use.
    EXPECT_EQ(copies[1].downloadStatus, QStringLiteral("unknown"));
    EXPECT_FALSE(copies[1].isUploaded);
    EXPECT_FALSE(copies[1].lastUsedDate.has_value());
}

TEST(FixtureCloudDrive, FreeingACopyKeepsTheFileAndMarksItOnlineOnly)
{
    // The "evict" value of "fail" makes the fixture refuse this one copy, while a.pdf can be
    // freed.
    Folder f({QJsonObject{{"path", "a.pdf"}, {"status", "current"}, {"uploaded", true}},
        QJsonObject{{"path", "sub/b.mov"}, {"status", "current"}, {"evict", "fail"}}});
    FixtureCloudDrive drive(f.states);
    EXPECT_TRUE(drive.evict(f.root + QStringLiteral("/a.pdf")).ok);
    EXPECT_TRUE(QFile::exists(f.root + QStringLiteral("/a.pdf")));
    const CloudEvictResult refused = drive.evict(f.root + QStringLiteral("/sub/b.mov"));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    // A path without an entry is refused as well.
    EXPECT_FALSE(drive.evict(f.root + QStringLiteral("/unknown.pdf")).ok);
    const QList<CloudLocalCopy> copies = drive.localCopies();
    ASSERT_EQ(copies.size(), 2);
    // The same drive object reports the new state after evict(), and the refused copy keeps its
    // old one.
    EXPECT_EQ(copies[0].downloadStatus, QStringLiteral("notDownloaded"));
    EXPECT_EQ(copies[1].downloadStatus, QStringLiteral("current"));
}

TEST(FixtureCloudDrive, OnlyAnExistingUnreadableFolderCountsAsUnreadableAndIsNamed)
{
    Folder f({});
    FixtureCloudDrive drive(f.states);
    EXPECT_EQ(drive.unreadableRoot(), QString());
    FixtureCloudDrive absent(f.tmp.path() + QStringLiteral("/none.json"));
    EXPECT_TRUE(absent.roots().isEmpty());
    EXPECT_EQ(absent.unreadableRoot(), QString());
    if (geteuid() != 0) { // root reads every folder
        chmod(QFile::encodeName(f.root).constData(), 0);
        EXPECT_EQ(drive.unreadableRoot(), f.root);
        // The mode is put back because the steps below, and the removal of the temporary folder,
        // need to enter it again.
        chmod(QFile::encodeName(f.root).constData(), 0755);
    }
    // A file where the cloud folder should be cannot be listed, even by root.
    QDir(f.root).removeRecursively();
    EXPECT_EQ(drive.unreadableRoot(), QString()) << "an absent folder is nothing to be refused";
    // An ordinary file now takes the folder's path. Something exists there that cannot be listed,
    // which is unlike an absent folder and must be reported.
    QFile blocker(f.root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(drive.unreadableRoot(), f.root);
}
