/*
 * Checks the rules that decide which paths may be chosen for shredding and how a chosen entry is
 * measured. The first tests compare path texts against tables, and the next resolves links on
 * disk. The ShredAddTest cases then pass paths through examine(), one at a time, and merge(),
 * which drops duplicates and collects items and warnings. The last ones read device flags from an
 * imitated sysfs tree and take a choice through its stored form and back. No test here starts a
 * shredding run.
 */
#include "ShredFixture.h"

#include "platform/Defaults.h"
#include "tools/shredder/ShredPaths.h"

#include <QTemporaryDir>

#include <sys/stat.h>

using namespace sz::shredder;
using sz::shredder::test::ShredTest;

namespace {

// One row of a table: a path and the answer expected from the rule under test. The path is printed
// when a row fails.
struct PathCase {
    const char* path;
    bool expected;
};

// Passed to the rule as an argument, so the results do not depend on the account that runs the
// tests.
const QString kHome = QStringLiteral("/home/ana");

} // namespace

TEST(ShredPathRules, SystemLocationsAreWholeComponentsBelowTheRoots)
{
    // A root covers whole components: /usr covers /usr/local/bin/tool but not /usr2/tool. Some
    // entries are protected only as themselves: /home/ana is, with or without a final slash, but
    // /home/ana/Documents/tax.pdf is not. Below /run, files on a disk mounted under /run/media/ana
    // are free again. Dots are resolved before comparing, so /usr/../tmp/report.txt counts as
    // /tmp/report.txt and /tmp/../etc/shadow as /etc/shadow.
    const PathCase cases[] = {
        {"/", true},
        {"/usr/local/bin/tool", true},
        {"/usr", true},
        {"/usr2/tool", false},
        {"/Applications", true},
        {"/System/Library/x", true},
        {"/Volumes/Macintosh HD", true},
        {"/Volumes/Macintosh HD/file.txt", false},
        {"/etc", true},
        {"/etc/passwd", true},
        {"/etcetera/notes", false},
        {"/boot/vmlinuz", true},
        {"/lib/x86_64-linux-gnu/libc.so.6", true},
        {"/lib64/ld-linux-x86-64.so.2", true},
        {"/libx32", true},
        {"/bin/sh", true},
        {"/sbin/init", true},
        {"/var/tmp/scratch", true},
        {"/opt/app/data", true},
        {"/srv/www/index.html", true},
        {"/proc/1/status", true},
        {"/sys/block", true},
        {"/dev/null", true},
        {"/run/user/1000/bus", true},
        {"/run/media/ana", true},
        {"/run/media/ana/USB/secret.txt", false},
        {"/home", true},
        {"/home/ana", true},
        {"/home/ana/", true},
        {"/home/ana/Documents/tax.pdf", false},
        {"/home/bob/notes.txt", false},
        {"/tmp/report.txt", false},
        {"/usr/../tmp/report.txt", false},
        {"/tmp/../etc/shadow", true},
        {"/media/ana/USB/file", false},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(paths::isProtectedSystemPath(QString::fromUtf8(c.path), kHome), c.expected) << c.path;
}

TEST(ShredPathRules, SnapshotAndUserDataFragmentsMatchOnlyInsideTheirFolders)
{
    // The .snapshots folder itself does not match, only what lies below it, while MobileBackups
    // matches even as the last component. An ordinary folder called backups is no match.
    const PathCase backups[] = {
        {"/mnt/disk/Backups.backupdb/2024/file", true},
        {"/data/.snapshots/12/snapshot/etc", true},
        {"/data/.snapshots", false},
        {"/x/.snapshot/y", true},
        {"/x/.TimeMachine/y", true},
        {"/Users/a/Library/MobileBackups", true},
        {"/home/ana/backups/file", false},
    };
    for (const PathCase& c : backups)
        EXPECT_EQ(paths::isBackupOrSnapshotPath(QString::fromUtf8(c.path)), c.expected) << c.path;

    // Only entries inside the folders match, not the folders themselves, and letter case is
    // ignored, as DESKTOP shows. Pictures is not among these folders.
    const PathCase userData[] = {
        {"/home/ana/Documents/tax.pdf", true},
        {"/home/ana/Documents", false},
        {"/home/ana/DESKTOP/x", true},
        {"/home/ana/Downloads/setup.run", true},
        {"/home/ana/Library/Application Support/x", true},
        {"/home/ana/Pictures/cat.jpg", false},
    };
    for (const PathCase& c : userData)
        EXPECT_EQ(paths::isUserDataPath(QString::fromUtf8(c.path)), c.expected) << c.path;
}

TEST(ShredPathRules, ComponentContainment)
{
    EXPECT_TRUE(paths::isSameOrInside("/a/b", "/a/b"));
    EXPECT_TRUE(paths::isSameOrInside("/a/b/c", "/a/b"));
    // A shared beginning is not enough: after "/a/b" the next character must be a slash, and here
    // it is "c".
    EXPECT_FALSE(paths::isSameOrInside("/a/bc", "/a/b"));
    EXPECT_FALSE(paths::isSameOrInside("/a/b: c", "/a/b"));
    // The root needs its own case, because it already ends in a slash and the next character is
    // "x".
    EXPECT_TRUE(paths::isSameOrInside("/x", "/"));
}

// Only the folders above the last component are resolved, since a chosen link stands for itself
// and not for its target. Parts that do not exist stay as written. The comparisons hold only while
// the fixture's own root contains no link.
TEST_F(ShredTest, CanonicalFormResolvesTheFoldersAboveButNotTheEntry)
{
    folder("real");
    sz::test::makeLink(path("real"), path("via"));
    sz::test::makeLink(QStringLiteral("/etc"), path("etc-link"));
    EXPECT_EQ(paths::canonical(path("via/file")), path("real/file"));
    EXPECT_EQ(paths::canonical(path("via")), path("via"));
    EXPECT_EQ(paths::canonical(path("etc-link/passwd")), QStringLiteral("/etc/passwd"));
    EXPECT_EQ(paths::canonical(path("missing/deeper/file")), path("missing/deeper/file"));
}

// ---- Adding ----

class ShredAddTest : public ShredTest {
protected:
    // Examines each path on its own and then merges the results in the given order with the items
    // already chosen. The default settings have the system rule switched on.
    AddOutcome add(const QStringList& ps, const ShredderSettings& settings = {}, const QList<ShredItem>& existing = {})
    {
        QList<Examined> examined;
        for (const QString& p : ps)
            examined << examine(p, settings, env);
        return merge(existing, examined);
    }
    // A member, so that a test can replace the probe before it calls add().
    AddEnvironment env{QStringLiteral("/home/nobody-here"), StorageProbe::none()};
};

TEST_F(ShredAddTest, DuplicatesByStandardizedPathAreSkippedSilently)
{
    folder("box/inner");
    // Three spellings of one folder, with a "..", a final slash and a plain repeat, must give one
    // item.
    const AddOutcome first = add({path("box"), path("box/inner/../"), path("box")});
    ASSERT_EQ(first.added.size(), 1);
    EXPECT_EQ(first.added.first().path, path("box"));
    EXPECT_TRUE(first.added.first().isDirectory);

    // A call that adds nothing still replaces the warnings: it has none of its own.
    file("Documents/a.txt", "x");
    // The earlier items are passed as existing, so duplicates are found across calls and not only
    // within one.
    const AddOutcome again = add({path("box"), path("box/./")}, {}, first.added);
    EXPECT_TRUE(again.added.isEmpty());
    EXPECT_TRUE(again.warnings.isEmpty());
}

TEST_F(ShredAddTest, SafetySwitchesRefuseOrWarnInOrder)
{
    const QString documentsFile = file("Documents/tax.pdf", "secret");
    const QString documents = path("Documents");
    const QString backup = file("Backups.backupdb/2024/old.txt", "old");

    // All switches missing from the defaults: all three add-time rules apply.
    sz::Defaults empty;
    const ShredderSettings all = ShredderSettings::current(empty);
    // Four paths give three warnings in the order of the input. The system file and the backup are
    // refused, the file in Documents is added with a warning, and the Documents folder is added
    // without one.
    const AddOutcome out = add({QStringLiteral("/usr/bin/env"), backup, documentsFile, documents}, all);
    ASSERT_EQ(out.warnings.size(), 3);
    EXPECT_TRUE(out.warnings.at(0).contains(QStringLiteral("env"))) << out.warnings.at(0).toStdString();
    EXPECT_EQ(out.warnings.at(0), sz::format(sz::localized("shredder_warning_system_volume_format"), QStringLiteral("env")));
    EXPECT_EQ(out.warnings.at(1), sz::format(sz::localized("shredder_warning_snapshot_format"), QStringLiteral("old.txt")));
    EXPECT_EQ(out.warnings.at(2), sz::format(sz::localized("shredder_warning_risk_format"), QStringLiteral("tax.pdf")));
    ASSERT_EQ(out.added.size(), 2); // the risky file (warned) and the Documents folder (not warned)
    EXPECT_EQ(out.added.at(0).path, documentsFile);
    EXPECT_EQ(out.added.at(1).path, documents);

    // A stored value that is not a Boolean false reads as on; false turns the rule off.
    sz::Defaults d;
    d.setString(sz::prefs::name(sz::prefs::shredderBlockSystemVolumes), QStringLiteral("false"));
    sz::prefs::write(d, sz::prefs::shredderDetectSnapshotsBackups, false);
    sz::prefs::write(d, sz::prefs::shredderRiskPreanalysis, false);
    const ShredderSettings some = ShredderSettings::current(d);
    EXPECT_TRUE(some.blockSystemVolumes);
    EXPECT_FALSE(some.detectSnapshotsBackups);
    // The backup was refused above; with its rule off it is added, and without the risk rule the
    // file in Documents comes in silently.
    const AddOutcome relaxed = add({backup, documentsFile}, some);
    EXPECT_TRUE(relaxed.warnings.isEmpty());
    EXPECT_EQ(relaxed.added.size(), 2);

    // With the system switch off a system path is examined like any other (nothing is changed).
    // A program with one name only, so that no other rule (hard links) speaks for it.
    const QString systemFile = [] {
        for (const char* name : {"/usr/bin/env", "/usr/bin/true", "/usr/bin/cat", "/usr/bin/ls", "/usr/bin/sh"}) {
            struct stat st {};
            // lstat() does not follow links, so a name that is only a symbolic link fails S_ISREG
            // and the next candidate is tried. A link count of 1 rules out hard links.
            if (::lstat(name, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1)
                return QString::fromLatin1(name);
        }
        return QString();
    }();
    // Ends only the rest of this test; the checks above have already run.
    if (systemFile.isEmpty())
        GTEST_SKIP() << "every candidate system program has other names on this disk";
    ShredderSettings off;
    off.blockSystemVolumes = false;
    const AddOutcome system = add({systemFile}, off);
    EXPECT_TRUE(system.warnings.isEmpty());
    EXPECT_EQ(system.added.size(), 1);
}

TEST_F(ShredAddTest, SystemRootsAreComparedOnCanonicalPaths)
{
    sz::test::makeLink(QStringLiteral("/etc"), path("etc-link"));
    sz::test::makeLink(QStringLiteral("/etc/hostname"), path("hostname-link"));
    // For the first path the folder part resolves to /etc, so the file counts as /etc/hostname and
    // is refused. For the second, only the folder that holds the link is resolved, and that is the
    // test's own.
    const AddOutcome out = add({path("etc-link/hostname"), path("hostname-link")});
    // Reached through a link, the file is still in /etc; the chosen link itself is only a link
    // in our folder (removing it leaves its target alone).
    ASSERT_EQ(out.warnings.size(), 1);
    EXPECT_EQ(out.warnings.first(), sz::format(sz::localized("shredder_warning_system_volume_format"), QStringLiteral("hostname")));
    ASSERT_EQ(out.added.size(), 1);
    EXPECT_EQ(out.added.first().path, path("hostname-link"));
    EXPECT_FALSE(out.added.first().isDirectory);
}

TEST_F(ShredAddTest, MeasuresRegularFilesWithoutFollowingLinks)
{
    folder("empty");
    // The tree holds 1000 + 234 bytes in regular files. The link inside it points to 5000 more,
    // which must not be counted.
    file("tree/a.bin", QByteArray(1000, 'a'));
    file("tree/sub/b.bin", QByteArray(234, 'b'));
    const QString outside = file("outside.bin", QByteArray(5000, 'o'));
    sz::test::makeLink(outside, path("tree/link-to-outside"));
    sz::test::makeLink(path("tree"), path("link-to-tree"));

    const AddOutcome out = add({path("empty"), path("tree"), path("link-to-tree"), path("missing")});
    ASSERT_EQ(out.added.size(), 3); // a missing path is passed over silently
    EXPECT_EQ(out.added.at(0).sizeBytes, 0);
    EXPECT_TRUE(out.added.at(0).isDirectory);
    EXPECT_EQ(out.added.at(1).sizeBytes, 1234);
    // storageLimits is a set of bits, so one limit is tested with a mask whatever the others say.
    EXPECT_EQ(out.added.at(1).storageLimits & HardLinkedFile, 0u);
    EXPECT_EQ(out.added.at(2).name, QStringLiteral("link-to-tree"));
    EXPECT_FALSE(out.added.at(2).isDirectory); // a link to a folder is a link
    EXPECT_TRUE(out.warnings.isEmpty());

    // Gives a file inside the tree a second name outside it.
    ASSERT_EQ(::link(QFile::encodeName(path("tree/a.bin")).constData(), QFile::encodeName(path("second-name")).constData()), 0);
    const AddOutcome linked = add({path("tree"), path("second-name")});
    ASSERT_EQ(linked.added.size(), 2);
    // The folder carries the flag although only one file below it has another name.
    EXPECT_NE(linked.added.at(0).storageLimits & HardLinkedFile, 0u);
    EXPECT_NE(linked.added.at(1).storageLimits & HardLinkedFile, 0u);
}

TEST_F(ShredAddTest, StorageLimitsComeFromTheProbe)
{
    const QString f = file("f.txt", "x");
    // The probe's answer must reach the item unchanged; the file has one name, so no hard link bit
    // joins the two.
    env.probe.limitsAt = [](const QString&) { return unsigned(CopyOnWriteStorage | SolidStateStorage); };
    const AddOutcome out = add({f});
    ASSERT_EQ(out.added.size(), 1);
    EXPECT_EQ(out.added.first().storageLimits, unsigned(CopyOnWriteStorage | SolidStateStorage));
}

TEST_F(ShredTest, RotationalFlagOfTheDeviceOrItsParent)
{
    // A disk 8:0 that spins, its partition 8:1 (no queue of its own), an SSD 259:0.
    sz::test::writeFile(path("sys/devices/sda/queue/rotational"), "1\n");
    folder("sys/devices/sda/sda1");
    sz::test::writeFile(path("sys/devices/nvme0n1/queue/rotational"), "0\n");
    folder("sys/dev/block");
    // As in sysfs, the number pairs are links to the device folders. For 8:1 the link has to be
    // followed first: the parent of sda/sda1 is sda, which has the queue, while the folder that
    // holds the link has none.
    sz::test::makeLink(path("sys/devices/sda"), path("sys/dev/block/8:0"));
    sz::test::makeLink(path("sys/devices/sda/sda1"), path("sys/dev/block/8:1"));
    sz::test::makeLink(path("sys/devices/nvme0n1"), path("sys/dev/block/259:0"));
    const QString sys = path("sys");
    EXPECT_EQ(storage::isRotational(8, 0, sys), true);
    EXPECT_EQ(storage::isRotational(8, 1, sys), true);
    EXPECT_EQ(storage::isRotational(259, 0, sys), false);
    // An unknown device gives no value, which is not the same as a disk that does not spin.
    EXPECT_EQ(storage::isRotational(7, 3, sys), std::nullopt);

    EXPECT_TRUE(storage::isCopyOnWriteType(0x9123683E));  // Btrfs
    EXPECT_TRUE(storage::isCopyOnWriteType(0xF2F52010));  // F2FS
    EXPECT_TRUE(storage::isCopyOnWriteType(0x2FC12FC1));  // ZFS
    EXPECT_TRUE(storage::isCopyOnWriteType(0xCA451A4E));  // bcachefs
    EXPECT_FALSE(storage::isCopyOnWriteType(0xEF53));     // ext4
    EXPECT_FALSE(storage::isCopyOnWriteType(0x01021994)); // tmpfs
}

TEST_F(ShredTest, StoredChoiceIsAListOfDataValues)
{
    const QString a = file("a.txt", "a");
    const QString gone = file("gone.txt", "g");
    const ShredItem first = item(a);
    // Stored while both files exist; one is removed afterwards, so the list holds a path that
    // leads nowhere.
    const QVariantList stored = bookmarkData({first, item(gone)});
    QFile::remove(gone);

    const auto restoredPaths = bookmarkPaths(QVariant(stored));
    ASSERT_TRUE(restoredPaths.has_value());
    // Decoding does not look at the disk, so the missing file is still listed. Only restoreItem()
    // finds that it is gone and returns nothing.
    ASSERT_EQ(restoredPaths->size(), 2);
    const auto restored = restoreItem(restoredPaths->at(0), StorageProbe::none());
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->path, a);
    EXPECT_EQ(restored->sizeBytes, 1);
    EXPECT_NE(restored->id, first.id); // a new id on every restore
    EXPECT_FALSE(restoreItem(restoredPaths->at(1), StorageProbe::none()).has_value());

    QVariantList mixed = stored;
    mixed << QVariant(QStringLiteral("text"));
    // One text entry among the data values rejects the whole list instead of being skipped.
    EXPECT_FALSE(bookmarkPaths(QVariant(mixed)).has_value());
    EXPECT_FALSE(bookmarkPaths(QVariant(QStringLiteral("x"))).has_value());
    // An empty list is a valid choice of nothing and must stay distinct from a value that cannot
    // be decoded.
    EXPECT_TRUE(bookmarkPaths(QVariant(QVariantList{})).has_value());
}
