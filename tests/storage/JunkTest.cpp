// Hidden junk and the volume's own trash: what is counted, what is removed, what is refused.
#include "storage/JunkMeasure.h"

#include "StorageFixture.h"
#include "support/Unprivileged.h"

#include <unistd.h>

using namespace sz::storage;
using sz::test::writeFile;

namespace {

// Exact names that count as junk. Files starting with "._" are not listed, yet the tests expect
// them to be found, so that rule lies in the junk code and not in this set.
const QSet<QString> kNames{QStringLiteral(".DS_Store"), QStringLiteral(".Spotlight-V100"), QStringLiteral(".Trashes"),
    QStringLiteral(".fseventsd"), QStringLiteral(".TemporaryItems"), QStringLiteral(".apdisk")};

// Gives each test a fresh directory with one volume, STICK, below the only allowed root. The
// functions that take roots work on a mount below one of them and refuse others, which is why real
// paths such as "/" can be passed in the tests.
class Junk : public ::testing::Test {
protected:
    void SetUp() override
    {
        roots = {tmp.path() + QStringLiteral("/media/")};
        mount = tmp.path() + QStringLiteral("/media/STICK");
        QDir().mkpath(mount);
    }
    QTemporaryDir tmp;
    QStringList roots;
    QString mount;
};

} // namespace

TEST_F(Junk, AJunkFolderIsOneCandidateAndNotLookedInto)
{
    writeFile(mount + QStringLiteral("/.Spotlight-V100/a"), 100);
    writeFile(mount + QStringLiteral("/.Spotlight-V100/b/c"), 50);
    writeFile(mount + QStringLiteral("/.Trashes/501/._x"), 10);
    writeFile(mount + QStringLiteral("/photos/._IMG.jpg"), 4);
    writeFile(mount + QStringLiteral("/photos/IMG.jpg"), 1000);
    const junk::Summary s = junk::hiddenJunkSummary(mount, kNames, roots);
    EXPECT_EQ(s.count, 3); // .Spotlight-V100, .Trashes, photos/._IMG.jpg
    // 100 + 50 + 10 + 4 = 164 bytes, which includes the files inside the two junk folders although
    // each folder counts once. The "._x" within .Trashes is part of its folder and adds no
    // candidate.
    EXPECT_GE(s.bytes, 164);
    EXPECT_EQ(junk::hiddenJunkSummary(QStringLiteral("/"), kNames, roots).count, 0);
}

TEST_F(Junk, RemovalTakesTheCandidatesAndLeavesTheRest)
{
    writeFile(mount + QStringLiteral("/.Spotlight-V100/a"), 100);
    writeFile(mount + QStringLiteral("/photos/._IMG.jpg"), 4);
    writeFile(mount + QStringLiteral("/photos/IMG.jpg"), 1000);
    QString error;
    const auto r = junk::removeHiddenJunk(mount, kNames, roots, &error);
    ASSERT_TRUE(r);
    // Counts candidates, not files: the .Spotlight-V100 folder with its content is one and
    // ._IMG.jpg the other.
    EXPECT_EQ(r->removed, 2);
    EXPECT_EQ(r->failed, 0);
    EXPECT_TRUE(QFile::exists(mount + QStringLiteral("/photos/IMG.jpg")));
    EXPECT_FALSE(QFile::exists(mount + QStringLiteral("/.Spotlight-V100")));
    // Outside the roots removal is refused with an empty result and a message, whereas the summary
    // merely reports zero.
    EXPECT_FALSE(junk::removeHiddenJunk(QStringLiteral("/"), kNames, roots, &error));
    EXPECT_EQ(error, QStringLiteral("Automatic cleanup is available only for external volumes."));
}

TEST_F(Junk, TrashCountsEveryDepthAndEmptyingRemovesTopLevelEntries)
{
    writeFile(mount + QStringLiteral("/.Trashes/501/a"), 10);
    writeFile(mount + QStringLiteral("/.Trashes/501/b"), 20);
    // The trash directory on a volume carries the user's id in its name, so the test builds it for
    // the user it runs as. Entries lie in files/ and their records in info/; the summary does not
    // count the records.
    const QString own = mount + QStringLiteral("/.Trash-%1").arg(::getuid());
    writeFile(own + QStringLiteral("/files/doc.txt"), 5);
    writeFile(own + QStringLiteral("/info/doc.txt.trashinfo"), 1);
    const junk::Summary s = junk::externalTrashSummary(mount, roots);
    EXPECT_EQ(s.count, 4); // 501, a, b and files/doc.txt
    QString error;
    const auto r = junk::emptyTrashes(mount, roots, &error);
    ASSERT_TRUE(r) << error.toStdString();
    EXPECT_EQ(r->removed, 2); // 501 and doc.txt
    // Emptying keeps the .Trashes directory itself and takes only what is in it.
    EXPECT_TRUE(QFileInfo(mount + QStringLiteral("/.Trashes")).isDir());
    EXPECT_TRUE(QDir(mount + QStringLiteral("/.Trashes")).isEmpty());
    EXPECT_TRUE(QDir(own + QStringLiteral("/info")).isEmpty());
    EXPECT_EQ(junk::externalTrashSummary(mount + QStringLiteral("x"), roots).count, 0);
}

// Seen: "Empty Trash" removed the record of an entry it could not remove, which then stayed in
// files/ with nothing saying where it came from. A record goes only once its entry went; records of
// entries gone before go too.
TEST_F(Junk, AnEntryThatStaysKeepsItsRecord)
{
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    // The Trash of the user the emptying runs as.
    const QString own = mount + QStringLiteral("/.Trash-%1").arg(sz::test::unprivilegedUid());
    writeFile(own + QStringLiteral("/files/gone.txt"), 5);
    writeFile(own + QStringLiteral("/info/gone.txt.trashinfo"), 1);
    writeFile(own + QStringLiteral("/files/album/locked/p.jpg"), 7);
    writeFile(own + QStringLiteral("/info/album.trashinfo"), 1);
    writeFile(own + QStringLiteral("/info/long-gone.trashinfo"), 1);
    // Without write permission on the directory its file cannot be deleted, so album cannot go
    // either. Root is not bound by this, hence the run as an unprivileged user below.
    ASSERT_EQ(::chmod(QFile::encodeName(own + QStringLiteral("/files/album/locked")).constData(), 0555), 0);
    const QByteArray out = sz::test::runUnprivileged(mount, [&] {
        QString error;
        const auto r = junk::emptyTrashes(mount, roots, &error);
        return r ? QByteArray::number(r->removed) + ' ' + QByteArray::number(r->failed) : error.toUtf8();
    });
    ::chmod(QFile::encodeName(own + QStringLiteral("/files/album/locked")).constData(), 0755);
    // One removed, gone.txt, and one failed, album as a whole. The record of long-gone is cleared
    // as well but adds nothing to the count.
    EXPECT_EQ(out, QByteArray("1 1"));
    EXPECT_FALSE(QFile::exists(own + QStringLiteral("/files/gone.txt")));
    EXPECT_FALSE(QFile::exists(own + QStringLiteral("/info/gone.txt.trashinfo")));
    EXPECT_FALSE(QFile::exists(own + QStringLiteral("/info/long-gone.trashinfo")));
    EXPECT_TRUE(QFile::exists(own + QStringLiteral("/files/album/locked/p.jpg")));
    EXPECT_TRUE(QFile::exists(own + QStringLiteral("/info/album.trashinfo")));
}

TEST_F(Junk, TrashLinkedIntoTheHomeIsRefusedAndTheHomeUntouched)
{
    const QString home = tmp.path() + QStringLiteral("/home");
    writeFile(home + QStringLiteral("/precious.txt"), 10);
    // A .Trashes that is a link would lead emptying into the home directory, so the summary counts
    // nothing behind it and emptyTrashes reports an error.
    ASSERT_TRUE(QFile::link(home, mount + QStringLiteral("/.Trashes")));
    EXPECT_EQ(junk::externalTrashSummary(mount, roots).count, 0);
    QString error;
    EXPECT_FALSE(junk::emptyTrashes(mount, roots, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/precious.txt")));
    // As hidden junk the link is removed as a link: what it points to stays.
    const auto r = junk::removeHiddenJunk(mount, kNames, roots, &error);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->removed, 1);
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/precious.txt")));
}

TEST_F(Junk, WalksDoNotFollowLinksOutOfTheVolume)
{
    const QString outside = tmp.path() + QStringLiteral("/outside");
    writeFile(outside + QStringLiteral("/._secret"), 10);
    ASSERT_TRUE(QFile::link(outside, mount + QStringLiteral("/link")));
    // The file behind the link has a junk name and would be found if the walk went there; the
    // link's own name matches nothing. The result is present but empty: the walk succeeded and
    // found no candidate.
    const auto c = junk::candidates(mount, kNames);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isEmpty());
}
