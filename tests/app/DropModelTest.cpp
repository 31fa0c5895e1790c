/*
 * Follows a drop from its paths to its result: kindOf picks the kind of request, totals measures
 * it, the confirmation functions derive texts, size and buttons from it, and perform carries out
 * the chosen action. The rules for kinds, names and junk are checked with plain strings, so those
 * paths need not exist. Counting, junk collection and deletion run on real trees in a scratch
 * folder, with links leading out of the tree to show that they are not followed. Ejecting goes to
 * a fake that records its requests. The language is set to English where texts are compared.
 */
#include "app/DropModel.h"

#include "support/FakeVolumeEject.h"
#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace sz;
using sz::test::makeLink;
using sz::test::writeFile;

namespace {

// Only converts the paths to file URLs; nothing is looked up on disk, so invented paths will do.
QList<QUrl> urls(std::initializer_list<QString> paths)
{
    QList<QUrl> out;
    for (const QString& p : paths)
        out << QUrl::fromLocalFile(p);
    return out;
}

class DropModelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Texts such as "3 items" depend on the app language, so it is fixed before a test runs.
        languageGuard->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    }
    QString at(const QString& rel) const { return dir.filePath(rel); }
    QTemporaryDir dir;
    sz::test::ScopedDefaults languageGuard;
};

} // namespace

// The count decides first: two applications together are deleted for good, though either one alone
// would go to the Trash. A single path is then compared with the mount points, and after that its
// extension decides.
TEST(DropKind, DecidedByCountMountPointAndExtension)
{
    // One mount point ends in a slash and the others do not, so the comparison has to ignore a
    // trailing slash on either side. "/" is mounted too, yet it is no volume to eject.
    const QStringList mounted{QStringLiteral("/"), QStringLiteral("/media/ann/Stick"), QStringLiteral("/run/media/ann/Backup/")};
    struct Case {
        QList<QUrl> urls;
        ZirezuvDropKind kind;
        const char* why;
    } cases[] = {
        {urls({QStringLiteral("/home/ann/Krita.AppImage"), QStringLiteral("/home/ann/Other.app")}), ZirezuvDropKind::permanentDelete,
            "several applications"},
        {urls({QStringLiteral("/home/ann/Preview.APP")}), ZirezuvDropKind::appToTrash, "extension in capitals"},
        {urls({QStringLiteral("/opt/krita-5.2.AppImage")}), ZirezuvDropKind::appToTrash, "an AppImage"},
        {urls({QStringLiteral("/home/ann/notes.txt")}), ZirezuvDropKind::permanentDelete, "a plain file"},
        {urls({QStringLiteral("/media/ann/Stick/photo.jpg")}), ZirezuvDropKind::permanentDelete, "a file inside a volume"},
        {urls({QStringLiteral("/media/ann/Stick")}), ZirezuvDropKind::volume, "the volume's root"},
        {urls({QStringLiteral("/media/ann/Stick/")}), ZirezuvDropKind::volume, "the root with a trailing slash"},
        {urls({QStringLiteral("/run/media/ann/Backup")}), ZirezuvDropKind::volume, "a volume listed with a trailing slash"},
        {urls({QStringLiteral("/media/ann/Gone.app")}), ZirezuvDropKind::appToTrash, "a path whose volume is gone: by extension"},
        {urls({QStringLiteral("/")}), ZirezuvDropKind::permanentDelete, "a mount point outside the volumes folders"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drop::kindOf(c.urls, mounted), c.kind) << c.why;
}

// Only the part after the last dot is dropped, so "archive.tar.gz" becomes "archive.tar", and a
// volume named "My.Disk" is cut to "My" as well. A leading dot starts no extension, which keeps
// ".bashrc" whole.
TEST(DropDisplayName, OneItemWithoutItsExtensionElseACount)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    struct Case {
        QList<QUrl> urls;
        const char* name;
    } cases[] = {
        {urls({QStringLiteral("/usr/share/Safari.app")}), "Safari"},
        {urls({QStringLiteral("/media/ann/Backup")}), "Backup"},
        {urls({QStringLiteral("/media/ann/My.Disk")}), "My"},
        {urls({QStringLiteral("/home/ann/archive.tar.gz")}), "archive.tar"},
        {urls({QStringLiteral("/home/ann/.bashrc")}), ".bashrc"},
        {urls({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}), "3 items"},
    };
    for (const Case& c : cases) {
        // The kind and totals are the same in each case, so the name can differ only through the
        // paths.
        ZirezuvDropRequest r{c.urls, ZirezuvDropKind::permanentDelete, 0, 0};
        EXPECT_EQ(r.displayName(), QLatin1String(c.name));
    }
}

TEST_F(DropModelFixture, TotalsCountRegularFilesAtAnyDepthAndNeverFollowLinks)
{
    QDir().mkpath(at(QStringLiteral("empty-folder")));
    // The files in the tree hold 5, 3 and 100 bytes, which makes the expected 3 files and 108
    // bytes.
    writeFile(at(QStringLiteral("tree/a.txt")), "12345");
    writeFile(at(QStringLiteral("tree/deep/er/.hidden")), "123");
    writeFile(at(QStringLiteral("tree/deep/b.bin")), QByteArray(100, 'x'));
    writeFile(at(QStringLiteral("outside/big.bin")), QByteArray(5000, 'y'));
    // Following both links would add the 5000 byte file twice and give 5 files and 10108 bytes, so
    // a followed link cannot go unnoticed.
    makeLink(at(QStringLiteral("outside")), at(QStringLiteral("tree/link-to-outside")));
    makeLink(at(QStringLiteral("outside/big.bin")), at(QStringLiteral("tree/link-to-big")));
    writeFile(at(QStringLiteral("one.txt")), "1234567");
    writeFile(at(QStringLiteral("two.txt")), "12");

    // The count never falls below one for a dropped item: an empty folder and a missing path both
    // give one file of 0 bytes.
    struct Case {
        QList<QUrl> urls;
        DropTotals totals;
        const char* why;
    } cases[] = {
        {urls({at(QStringLiteral("empty-folder"))}), {1, 0}, "an empty folder still counts as one item"},
        {urls({at(QStringLiteral("tree"))}), {3, 108}, "three regular files, hidden included; links add nothing"},
        {urls({at(QStringLiteral("one.txt")), at(QStringLiteral("two.txt"))}), {2, 9}, "two files"},
        {urls({at(QStringLiteral("missing.txt"))}), {1, 0}, "an unreadable item counts as one file of size 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drop::totals(c.urls), c.totals) << c.why;

    // A dropped link counts as itself, not as what it names.
    const DropTotals link = drop::totals(urls({at(QStringLiteral("tree/link-to-outside"))}));
    // The size has only an upper bound here, since a link's own size depends on the length of the
    // path it holds, and that varies with the temporary folder.
    EXPECT_EQ(link.files, 1);
    EXPECT_LT(link.bytes, 5000);
}

TEST(DropConfirmation, TextsAndButtonsByKind)
{
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // An application shows no size line, although the request carries a size of 10 bytes.
    const ZirezuvDropRequest app{urls({QStringLiteral("/home/u/Notes.app")}), ZirezuvDropKind::appToTrash, 1, 10};
    const DropConfirmationTexts a = drop::confirmationTexts(app);
    EXPECT_EQ(a.symbol, QStringLiteral("app.badge.minus"));
    EXPECT_TRUE(a.message.startsWith(QStringLiteral("\"Notes\""))) << a.message.toStdString();
    EXPECT_TRUE(a.sizeLine.isEmpty());
    EXPECT_EQ(drop::offeredActions(app.kind), QList<ZirezuvDropAction>{ZirezuvDropAction::moveAppToTrash});

    // Two paths but three files: the message must start with 3, so it counts the files found and
    // not the items dropped.
    const ZirezuvDropRequest files{urls({QStringLiteral("/a"), QStringLiteral("/b")}), ZirezuvDropKind::permanentDelete, 3, 2500000};
    const DropConfirmationTexts f = drop::confirmationTexts(files);
    EXPECT_EQ(f.symbol, QStringLiteral("trash.slash.fill"));
    EXPECT_FALSE(f.sizeLine.isEmpty());
    // The count once, the size twice: in the message and on its own line.
    EXPECT_TRUE(f.message.startsWith(QStringLiteral("3 "))) << f.message.toStdString();
    EXPECT_TRUE(f.message.contains(f.sizeLine));
    EXPECT_EQ(drop::confirmationSize(files.kind), QSize(520, 360));

    const ZirezuvDropRequest volume{urls({QStringLiteral("/media/u/Stick")}), ZirezuvDropKind::volume, 0, 0};
    EXPECT_EQ(drop::confirmationTexts(volume).symbol, QStringLiteral("externaldrive.badge.eject"));
    // Lists compare in order, so this also fixes the sequence of the two choices: plain eject
    // first, then clean and eject.
    EXPECT_EQ(drop::offeredActions(volume.kind), (QList<ZirezuvDropAction>{ZirezuvDropAction::ejectOnly, ZirezuvDropAction::cleanAndEject}));
    EXPECT_EQ(drop::confirmationSize(volume.kind), QSize(520, 390));
}

// Case matters, so ".DS_Store" is junk and ".ds_store" is not. The "._" prefix is enough by
// itself, even with nothing after it, but counts only at the start: "photo._jpg" is kept.
TEST(VolumeJunk, NamesAreMatchedExactly)
{
    for (const char* junk : {".DS_Store", ".Spotlight-V100", ".Trashes", ".fseventsd", ".TemporaryItems", ".apdisk", "._photo.jpg", "._"})
        EXPECT_TRUE(drop::isJunkName(QLatin1String(junk))) << junk;
    for (const char* kept : {".ds_store", "DS_Store", ".Trash-1000", "_photo.jpg", "photo._jpg", ".trashes"})
        EXPECT_FALSE(drop::isJunkName(QLatin1String(kept))) << kept;
}

TEST_F(DropModelFixture, JunkIsCollectedDeepestFirstListedFoldersWholeAndLinksNotFollowed)
{
    const QString v = at(QStringLiteral("vol"));
    writeFile(v + QStringLiteral("/.DS_Store"), "x");
    writeFile(v + QStringLiteral("/a/b/.DS_Store"), "x");
    // .Trashes is a listed folder and is taken whole, so the result names the folder but not
    // old.txt inside it.
    writeFile(v + QStringLiteral("/.Trashes/501/old.txt"), "x");
    writeFile(v + QStringLiteral("/photos/._photo.jpg"), "x");
    writeFile(v + QStringLiteral("/photos/photo.jpg"), "x");
    // This folder is junk only by its "._" prefix, so the walk still enters it: both the folder
    // and its .DS_Store are collected, while keep.txt is not listed.
    writeFile(v + QStringLiteral("/._extras/.DS_Store"), "x");
    writeFile(v + QStringLiteral("/._extras/keep.txt"), "x");
    writeFile(v + QStringLiteral("/.ds_store"), "x");
    writeFile(at(QStringLiteral("elsewhere/.DS_Store")), "x");
    // The folder behind this link holds a .DS_Store, which would appear in the result if the link
    // were followed.
    makeLink(at(QStringLiteral("elsewhere")), v + QStringLiteral("/link"));

    const QStringList junk = drop::collectVolumeJunk(v);
    const QStringList expectedSet{v + QStringLiteral("/.DS_Store"), v + QStringLiteral("/a/b/.DS_Store"), v + QStringLiteral("/.Trashes"),
        v + QStringLiteral("/photos/._photo.jpg"), v + QStringLiteral("/._extras"), v + QStringLiteral("/._extras/.DS_Store")};
    // Compared as sets, because paths of equal length have no fixed order among themselves.
    EXPECT_EQ(QSet<QString>(junk.begin(), junk.end()), QSet<QString>(expectedSet.begin(), expectedSet.end()));
    // Deepest first is checked by path length. A child's path is longer than its parent's, so
    // falling lengths put each child before its folder.
    for (int i = 1; i < junk.size(); ++i)
        EXPECT_GE(junk.at(i - 1).size(), junk.at(i).size());
    // The ._extras folder's junk child comes before the folder itself.
    EXPECT_LT(junk.indexOf(v + QStringLiteral("/._extras/.DS_Store")), junk.indexOf(v + QStringLiteral("/._extras")));
}

TEST_F(DropModelFixture, PermanentDeletionStopsAtTheFirstFailureAndReportsIt)
{
    // Only one.txt and three.txt are created; two.txt between them is missing and makes the
    // deletion fail halfway.
    writeFile(at(QStringLiteral("one.txt")), "1");
    writeFile(at(QStringLiteral("three.txt")), "3");
    // The second item cannot be removed: it went away after the drop.
    const ZirezuvDropRequest r{urls({at(QStringLiteral("one.txt")), at(QStringLiteral("two.txt")), at(QStringLiteral("three.txt"))}),
        ZirezuvDropKind::permanentDelete, 3, 3};
    // The items go in the order of the request, and nothing is rolled back: one.txt stays deleted,
    // and three.txt is not reached.
    const DropActionOutcome out = drop::perform(ZirezuvDropAction::deletePermanently, r);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.error.contains(QStringLiteral("two.txt"))) << out.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("one.txt"))));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("three.txt"))));
}

TEST_F(DropModelFixture, AFailureInsideAFolderStopsTheWholeDeletion)
{
    // Removing a file needs write permission on its folder, not on the file. With sub set to 0555,
    // b.txt cannot be removed although it is writable itself.
    writeFile(at(QStringLiteral("tree/a.txt")), "1");
    writeFile(at(QStringLiteral("tree/sub/b.txt")), "2");
    writeFile(at(QStringLiteral("after.txt")), "3");
    // A folder that may not be changed (root may change anything: then nothing fails).
    ASSERT_EQ(::chmod(QFile::encodeName(at(QStringLiteral("tree/sub"))).constData(), 0555), 0);
    const ZirezuvDropRequest r{urls({at(QStringLiteral("tree")), at(QStringLiteral("after.txt"))}), ZirezuvDropKind::permanentDelete, 3, 3};
    // The outcome is kept and the folder's mode restored before anything is checked, because a
    // skipped test returns at once and the temporary folder must still be removable.
    const DropActionOutcome out = drop::perform(ZirezuvDropAction::deletePermanently, r);
    ::chmod(QFile::encodeName(at(QStringLiteral("tree/sub"))).constData(), 0755);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    EXPECT_FALSE(out.ok);
    // The error names the file inside the folder that failed, not the dropped folder.
    EXPECT_TRUE(out.error.contains(QStringLiteral("b.txt"))) << out.error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("after.txt"))));
}

TEST_F(DropModelFixture, PermanentDeletionRemovesLinksButNeverWhatTheyName)
{
    writeFile(at(QStringLiteral("precious/keep.txt")), "keep");
    writeFile(at(QStringLiteral("dropped/own.txt")), "mine");
    // Two ways to reach a link: this one lies inside a dropped folder and names a folder, the next
    // is dropped itself and names a file.
    makeLink(at(QStringLiteral("precious")), at(QStringLiteral("dropped/link-to-precious")));
    makeLink(at(QStringLiteral("precious/keep.txt")), at(QStringLiteral("file-link")));
    const ZirezuvDropRequest r{
        urls({at(QStringLiteral("dropped")), at(QStringLiteral("file-link"))}), ZirezuvDropKind::permanentDelete, 2, 4};
    const DropActionOutcome out = drop::perform(ZirezuvDropAction::deletePermanently, r);
    EXPECT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("dropped"))));
    // isSymLink looks at the link itself, whereas exists() would answer for the file it names.
    EXPECT_FALSE(QFileInfo(at(QStringLiteral("file-link"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("precious/keep.txt"))));
}

TEST(DropActions, EjectOnlyReportsTheEjectError)
{
    sz::test::FakeVolumeEject eject;
    // The fake is declared before the scope that installs it, so it is destroyed after the scope
    // has ended.
    sz::test::ScopedVolumeEject scope(eject);
    eject.answer = {false, QStringLiteral("target is busy")};
    const ZirezuvDropRequest r{urls({QStringLiteral("/media/u/Stick")}), ZirezuvDropKind::volume, 0, 0};
    const DropActionOutcome out = drop::perform(ZirezuvDropAction::ejectOnly, r);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, QStringLiteral("target is busy"));
    // One request with the mount path unchanged: a busy volume is not tried again.
    EXPECT_EQ(eject.requests, QStringList{QStringLiteral("/media/u/Stick")});
}
