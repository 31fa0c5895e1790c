/*
 * Exercises LipoEngine directly, on small bundles with made-up Mach-O files in a temporary tree,
 * and checks the results on disk as well as the returned values. The first tests cover the
 * measuring and removing of slices and language folders, the later ones the life of a backup:
 * copy, manifest, listing, pruning, restoring and deleting. Copy names and ages come from the
 * fixture's clock, so tests that need a second name move it on by hand. A manifest written after
 * its copy makes a backup count; lock files beside the copies tell a running writer from a dead
 * one. Several tests change state of the whole process, such as the umask or a resource limit, and
 * put it back before they assert on the outcome.
 */
#include "LipoFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace sz::thinning::test {

class EngineTest : public LipoTest {};

// In universal(a, b) the first size is the x86_64 slice, which stays, and the second is the arm64
// slice, which is freed. Kit thus gives 4000 bytes and Inner 1500. ReadOnly and Secret have larger
// slices to free, so counting either by mistake would change the sum at once.
TEST_F(EngineTest, InnerBinariesAreTheWritableUniversalFilesOtherThanTheMainOne)
{
    const QString bundle = makeBundle(userApps(), QStringLiteral("Suite"), universal(3000, 2000),
        {
            {QStringLiteral("Contents/Frameworks/Kit.framework/Versions/A/Kit"), universal(1000, 4000)},
            {QStringLiteral("Contents/Frameworks/ReadOnly.framework/ReadOnly"), universal(1000, 8000)},
            {QStringLiteral("Contents/Library/Legacy"),
                fatFile({{kCpuTypeX86_64, 3, thinMachO(kCpuTypeX86_64, 500, 'i')}, {kCpuI386, 3, thinMachO(kCpuI386, 500, '3')}})},
            {QStringLiteral("Contents/Helpers/Inner.app/Contents/MacOS/Inner"), universal(500, 1500)},
            {QStringLiteral("Contents/.hidden/Secret"), universal(500, 9000)},
            {QStringLiteral("Contents/Resources/image.png"), QByteArray(5000, 'p')},
        });
    ::chmod(QFile::encodeName(bundle + QStringLiteral("/Contents/Frameworks/ReadOnly.framework/ReadOnly")).constData(), 0444);
    // Links never count: not the top-level link of a framework, not one to the main executable.
    sz::test::makeLink(QStringLiteral("Versions/A/Kit"), bundle + QStringLiteral("/Contents/Frameworks/Kit.framework/Kit"));
    // The target is relative to the link's own folder, as in real bundles. Taking this link for a
    // file would make the main executable count as an inner one and be thinned with the others.
    sz::test::makeLink(QStringLiteral("../MacOS/Suite"), bundle + QStringLiteral("/Contents/Resources/SuiteLink"));
    LipoEngine e = engine();
    const QString exe = e.executablePath(bundle);
    QStringList inner = e.innerFatBinaries(bundle, exe);
    // The order in which a directory walk returns files is not fixed, so the list is sorted before
    // it is compared.
    inner.sort();
    EXPECT_EQ(inner,
        (QStringList{bundle + QStringLiteral("/Contents/Frameworks/Kit.framework/Versions/A/Kit"),
            bundle + QStringLiteral("/Contents/Helpers/Inner.app/Contents/MacOS/Inner"),
            bundle + QStringLiteral("/Contents/Library/Legacy")}));
    const auto estimate = e.estimateExtraBinarySavings(bundle, exe);
    // 4000 from Kit and 1500 from Inner make 5500 bytes in 2 files. Legacy is in the list above
    // because it is universal, but it pairs x86_64 with i386 and adds neither bytes nor a file to
    // the estimate.
    EXPECT_EQ(estimate.first, 4000 + 1500);
    EXPECT_EQ(estimate.second, 2);
    EXPECT_EQ(e.thinExtraBinaries(bundle, exe), 4000 + 1500);
    EXPECT_EQ(readAll(bundle + QStringLiteral("/Contents/Frameworks/Kit.framework/Versions/A/Kit")), thinMachO(kCpuTypeX86_64, 1000, 'i'));
    // Thinning replaces the real file below Versions/A. The framework's top-level link must still
    // be a link afterwards and not a second copy of the binary.
    EXPECT_TRUE(QFileInfo(bundle + QStringLiteral("/Contents/Frameworks/Kit.framework/Kit")).isSymLink());
    EXPECT_EQ(readAll(exe), universal(3000, 2000)); // the main executable is not an inner one
    EXPECT_EQ(e.estimateExtraBinarySavings(bundle, exe), std::make_pair(qint64(0), 0));
}

// These rules are for lproj folders and differ from those for language packs: zh-Hans-CN keeps its
// full form and zh, with no folder for the script or the region alone. The sets are compared
// exactly, and no preference at all leaves just the fixed ones.
TEST_F(EngineTest, KeptLanguageFoldersFollowThePreferredLanguages)
{
    const QSet<QString> always{QStringLiteral("Base.lproj"), QStringLiteral("en.lproj"), QStringLiteral("pt.lproj"),
        QStringLiteral("pt-BR.lproj"), QStringLiteral("es.lproj")};
    struct Case {
        QStringList preferred;
        QSet<QString> extra;
    } cases[] = {
        {{QStringLiteral("fr-FR"), QStringLiteral("en-US")},
            {QStringLiteral("fr-FR.lproj"), QStringLiteral("fr.lproj"), QStringLiteral("en-US.lproj")}},
        {{QStringLiteral("en_GB")}, {QStringLiteral("en-GB.lproj")}},
        {{QStringLiteral("zh-Hans-CN")}, {QStringLiteral("zh-Hans-CN.lproj"), QStringLiteral("zh.lproj")}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // The preferences are changed first and a new engine is made for each row, so no row works
        // with the languages of the one before.
        languages = c.preferred;
        EXPECT_EQ(engine().keptLanguageFolders(), always + c.extra) << c.preferred.join(QLatin1Char(',')).toStdString();
    }
}

// Folder names are compared exactly, case included. With zh-Hans-CN preferred, zh stays, while
// zh-Hans, zh_CN, English and EN go, although each looks close to a kept name.
TEST_F(EngineTest, LanguageFoldersNotKeptAreCountedAndRemovedEverywhereInTheBundle)
{
    languages = {QStringLiteral("zh-Hans-CN")};
    const QString bundle = makeBundle(userApps(), QStringLiteral("Words"), QByteArray(100, 'x'),
        {
            {QStringLiteral("Contents/Resources/Base.lproj/Main.nib"), QByteArray(10, 'b')},
            {QStringLiteral("Contents/Resources/en.lproj/L.strings"), QByteArray(10, 'e')},
            {QStringLiteral("Contents/Resources/zh.lproj/L.strings"), QByteArray(10, 'z')},
            {QStringLiteral("Contents/Resources/pt-BR.lproj/L.strings"), QByteArray(10, 'p')},
            {QStringLiteral("Contents/Resources/zh-Hans.lproj/L.strings"), QByteArray(100, 'h')},
            {QStringLiteral("Contents/Resources/zh_CN.lproj/L.strings"), QByteArray(200, 'c')},
            {QStringLiteral("Contents/Resources/English.lproj/L.strings"), QByteArray(300, 'E')},
            {QStringLiteral("Contents/Resources/EN.lproj/L.strings"), QByteArray(400, 'N')},
            {QStringLiteral("Contents/Frameworks/K.framework/Resources/de.lproj/a/b.strings"), QByteArray(500, 'd')},
        });
    LipoEngine e = engine();
    // zh-Hans, zh_CN, English, EN and de have 100, 200, 300, 400 and 500 bytes, which makes 1500
    // in 5 folders. The file of de lies one level deeper and inside a framework, so both the
    // search and the measuring have to go down the tree.
    EXPECT_EQ(e.estimateLanguageSavings(bundle), std::make_pair(qint64(1500), 5));
    EXPECT_EQ(e.removeUnusedLanguageFolders(bundle), std::make_pair(qint64(1500), false));
    for (const char* gone : {"zh-Hans", "zh_CN", "English", "EN"})
        EXPECT_FALSE(lexists(bundle + QStringLiteral("/Contents/Resources/") + QLatin1String(gone) + QStringLiteral(".lproj"))) << gone;
    EXPECT_FALSE(lexists(bundle + QStringLiteral("/Contents/Frameworks/K.framework/Resources/de.lproj")));
    for (const char* kept : {"Base", "en", "zh", "pt-BR"})
        EXPECT_TRUE(lexists(bundle + QStringLiteral("/Contents/Resources/") + QLatin1String(kept) + QStringLiteral(".lproj"))) << kept;
}

namespace {

// Makes a file immutable (the superuser cannot remove it either) for the scope.
class ImmutableFile {
public:
    // Setting the flag needs a file system that has it and the privilege to change it. Failure is
    // not an error here: ok() reports it and the test skips itself.
    explicit ImmutableFile(const QString& path) : m_path(path) { m_ok = set(true); }
    // An immutable file would also resist the clean-up of the temporary directory, so the flag is
    // taken off at the end of the scope, including when an ASSERT leaves early. Nothing is done if
    // it was never set.
    ~ImmutableFile()
    {
        if (m_ok)
            set(false);
    }
    bool ok() const { return m_ok; }

private:
    bool set(bool on)
    {
        // Read-only access is enough for both ioctl calls. It is also needed for the way back,
        // because a file that is already immutable cannot be opened for writing.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // The file's other flags are read first and written back unchanged. If reading failed, the
        // short circuit keeps this call from running, which would otherwise write flags built from
        // 0 and clear the others.
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    QString m_path;
    bool m_ok = false;
};

} // namespace

TEST_F(EngineTest, AFolderThatCannotBeRemovedIsReportedAndNotCountedAsFreed)
{
    const QString bundle = makeBundle(userApps(), QStringLiteral("Stuck"), QByteArray(100, 'x'),
        {
            {QStringLiteral("Contents/Resources/de.lproj/L.strings"), QByteArray(100, 'd')},
            {QStringLiteral("Contents/Resources/fr.lproj/L.strings"), QByteArray(200, 'f')},
            {QStringLiteral("Contents/Resources/ja.lproj/L.strings"), QByteArray(400, 'j')},
        });
    // The flag is on the file inside fr.lproj and not on the folder. The folder cannot be removed
    // as long as that file stays, which is the failure wanted here.
    ImmutableFile stuck(bundle + QStringLiteral("/Contents/Resources/fr.lproj/L.strings"));
    if (!stuck.ok())
        GTEST_SKIP() << "this file system cannot mark a file immutable";
    // de and ja give 100 + 400 = 500 bytes. The 200 of fr are not counted and the second value
    // reports the incomplete removal. Both other folders must be gone, so one failure does not end
    // the run.
    EXPECT_EQ(engine().removeUnusedLanguageFolders(bundle), std::make_pair(qint64(500), true));
    EXPECT_FALSE(lexists(bundle + QStringLiteral("/Contents/Resources/de.lproj")));
    EXPECT_TRUE(lexists(bundle + QStringLiteral("/Contents/Resources/fr.lproj/L.strings")));
    EXPECT_FALSE(lexists(bundle + QStringLiteral("/Contents/Resources/ja.lproj")));
}

TEST_F(EngineTest, OwnApplicationsAreLeftOutByIdentifierOrName)
{
    // This identifier comes from the services and is set before the engine is made. The second row
    // below matches without it, by an identifier the engine knows itself.
    services.ownBundleIdentifier = QStringLiteral("org.example.self");
    LipoEngine e = engine();
    // Rows with a neutral folder name can match by the identifier alone, and rows with an empty
    // identifier by the name alone. Names match in any case and also in the middle of a longer
    // name, but the first word by itself is not enough.
    struct Case {
        const char* folder;
        const char* identifier;
        bool own;
    } cases[] = {
        {"Neutral", "org.example.self", true},
        {"Neutral2", "com.velkora.sorvanadazovur", true},
        {"Neutral3", "com.Velkora.sorvana", false},
        {"SORVANA DAZOVUR Helper", "", true},
        {"sorvana manager", "", true},
        {"My SorvanaCleaner", "", true},
        {"Sorvana Cleaner Pro", "", true},
        {"Sorvana", "", false},
    };
    for (const Case& c : cases) {
        const QString bundle = makeBundle(userApps(), QString::fromLatin1(c.folder), "x", {}, QString::fromLatin1(c.identifier));
        EXPECT_EQ(e.isOwnApplication(bundle), c.own) << c.folder;
    }
}

TEST_F(EngineTest, SignedOrSensitiveByCodeSignatureFolderOrPlace)
{
    LipoEngine e = engine();
    // The signature's content is the word "broken", so the folder's presence decides and nothing
    // in it has to be valid.
    const QString signedApp = makeBundle(
        userApps(), QStringLiteral("Signed"), "x", {{QStringLiteral("Contents/_CodeSignature/CodeResources"), "broken"}});
    EXPECT_TRUE(e.isSignedOrSensitiveBundle(signedApp));
    EXPECT_FALSE(e.isSignedOrSensitiveBundle(makeBundle(systemApps(), QStringLiteral("Plain"), "x")));
    EXPECT_TRUE(e.isSignedOrSensitiveBundle(makeBundle(systemApps(), QStringLiteral("Xcode"), "x")));
    // Neither this path nor the next is created by the test. The answer comes from the path's
    // text, which is why a name that merely continues after .app counts as well.
    EXPECT_TRUE(e.isSignedOrSensitiveBundle(systemApps() + QStringLiteral("/Xcode.app.old")));
    EXPECT_TRUE(e.isSignedOrSensitiveBundle(QStringLiteral("/System/Applications/Calc.app")));
}

// Fault: every measurement of a changed application added an entry that nothing asked for again,
// so the cache grew for as long as the program ran.
TEST(LipoScanCacheTest, AnApplicationMeasuredAnewReplacesItsEntryForThatDepth)
{
    // Four entries are stored and three remain. after has the path and the depth of before and
    // takes its place; deep differs from after in the depth alone and gets an entry of its own.
    LipoScanCache cache;
    const LipoScanFingerprint before{QStringLiteral("/opt/Maps"), 100, 10, QStringLiteral("safe")};
    const LipoScanFingerprint after{QStringLiteral("/opt/Maps"), 120, 20, QStringLiteral("safe")};
    const LipoScanFingerprint deep{QStringLiteral("/opt/Maps"), 120, 20, QStringLiteral("complete")};
    const LipoScanFingerprint other{QStringLiteral("/opt/Notes"), 100, 10, QStringLiteral("safe")};
    for (const auto& f : {before, other, after, deep})
        cache.store(LipoScanCacheEntry{}, f);
    EXPECT_EQ(cache.count(), 3);
    // A lookup needs the complete fingerprint. The old numbers for a path find nothing once newer
    // ones are stored, so outdated measurements are not handed out.
    EXPECT_FALSE(cache.entry(before));
    EXPECT_TRUE(cache.entry(after));
    EXPECT_TRUE(cache.entry(deep));
    EXPECT_TRUE(cache.entry(other));
}

TEST_F(EngineTest, BackupIsACopyWithAManifestNamedByTheTime)
{
    const QString bundle = makeBundle(
        systemApps(), QStringLiteral("Maps"), universal(2000, 3000), {{QStringLiteral("Contents/Resources/a.txt"), "abc"}});
    sz::test::makeLink(QStringLiteral("a.txt"), bundle + QStringLiteral("/Contents/Resources/link"));
    LipoEngine e = engine();
    const QString folder = dir.path() + QStringLiteral("/home/.local/share/SorvanaZirezuv/LipoBackups");
    EXPECT_EQ(e.backupsDirectory(), folder);
    // A start value that no size can have shows whether createBackup() wrote to the variable at
    // all.
    qint64 copySize = -1;
    const auto copy = e.createBackup(bundle, {}, &copySize);
    ASSERT_TRUE(copy);
    // The time in the file name has hyphens where the manifest's createdAt has colons. Both stand
    // for the same moment of the fixture's clock in UTC.
    EXPECT_EQ(*copy, folder + QStringLiteral("/Maps-2025-03-07T14-05-09Z.app"));
    EXPECT_EQ(readAll(*copy + QStringLiteral("/Contents/MacOS/Maps")), universal(2000, 3000));
    EXPECT_EQ(modeOf(*copy + QStringLiteral("/Contents/MacOS/Maps")), mode_t(0755));
    // The link is copied as a link. Following it would store its target twice and change the
    // bundle on restore.
    EXPECT_TRUE(QFileInfo(*copy + QStringLiteral("/Contents/Resources/link")).isSymLink());
    const QJsonObject manifest = QJsonDocument::fromJson(readAll(folder + QStringLiteral("/Maps-2025-03-07T14-05-09Z.json"))).object();
    EXPECT_EQ(manifest.value(QStringLiteral("appName")).toString(), QStringLiteral("Maps"));
    EXPECT_EQ(manifest.value(QStringLiteral("originalPath")).toString(), bundle);
    EXPECT_EQ(manifest.value(QStringLiteral("backupPath")).toString(), *copy);
    EXPECT_EQ(manifest.value(QStringLiteral("createdAt")).toString(), QStringLiteral("2025-03-07T14:05:09Z"));
    EXPECT_EQ(manifest.value(QStringLiteral("sizeBytes")).toInteger(), directorySize(*copy));
    EXPECT_EQ(copySize, directorySize(*copy)) << "the size handed back is not the copy's";
    // A second backup within the same second fails and leaves the first alone.
    writeFile(bundle + QStringLiteral("/Contents/Resources/a.txt"), "changed");
    // The clock has not moved, so this copy would get the same name as the first. It has to fail
    // rather than write into the existing backup, whose a.txt must still read "abc".
    EXPECT_FALSE(e.createBackup(bundle));
    EXPECT_EQ(readAll(*copy + QStringLiteral("/Contents/Resources/a.txt")), QByteArray("abc"));
    ASSERT_EQ(e.loadBackups().size(), 1);
}

// The manifest names the application and where its copy lies: under umask 000 it was once
// written 0666 inside the owner-only backups folder.
TEST_F(EngineTest, TheBackupsManifestIsTheUsersAloneUnderAnyUmask)
{
    // The umask belongs to the whole process. It is put back right after the backup and before the
    // first ASSERT, which could otherwise leave the function with 000 still in force for the tests
    // that follow.
    const mode_t old = ::umask(000);
    const QString bundle = makeBundle(systemApps(), QStringLiteral("Maps"), universal(100, 100));
    LipoEngine e = engine();
    const auto copy = e.createBackup(bundle);
    ::umask(old);
    ASSERT_TRUE(copy);
    // With a umask of 000 nothing is taken away from a requested mode, so 0700 here and 0600 for
    // the manifest must have been asked for explicitly.
    EXPECT_EQ(modeOf(e.backupsDirectory()), mode_t(0700));
    EXPECT_EQ(modeOf(e.backupsDirectory() + QStringLiteral("/Maps-2025-03-07T14-05-09Z.json")), mode_t(0600));
}

// Fault: a run killed during the backup's copy left a copy without a manifest in the backups
// folder, listed, pruned and removed by nothing, keeping its space for good.
TEST_F(EngineTest, TheNextBackupRemovesACopyLeftWithoutAManifest)
{
    LipoEngine e = engine();
    const QString folder = e.backupsDirectory();
    // The name has the form of a real backup, but no .json lies beside it and no lock is held for
    // it. That combination marks a copy whose writer did not finish.
    const QString partial = folder + QStringLiteral("/Maps-2025-03-01T10-00-00Z.app");
    writeFile(partial + QStringLiteral("/Contents/MacOS/Maps"), QByteArray(4096, 'm'));
    const QString bundle = makeBundle(systemApps(), QStringLiteral("Notes"), universal(100, 100));
    const auto copy = e.createBackup(bundle);
    ASSERT_TRUE(copy);
    // createBackup() itself did the sweep; the test never calls removePartialBackups(). The new
    // copy, which also has no manifest while it is being written, has to survive it.
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_TRUE(QFileInfo::exists(*copy));
    ASSERT_EQ(e.loadBackups().size(), 1);
}

// What is removed, and what is not: a finished backup, a copy set aside before a restore and a
// copy whose writer still holds its lock stay; a copy whose writer died, and a lock file whose
// copy and writer are gone, go.
TEST_F(EngineTest, PartialBackupsGoOnlyWhenNoWriterHoldsThem)
{
    LipoEngine e = engine();
    const QString folder = e.backupsDirectory();
    const QString bundle = makeBundle(systemApps(), QStringLiteral("Maps"), universal(100, 100));
    const auto finished = e.createBackup(bundle);
    ASSERT_TRUE(finished);
    // This copy has no manifest either, yet it is kept, because its BeforeRestore- prefix tells it
    // from a partial backup. It may be the sole copy of what a restore replaced.
    const QString aside = folder + QStringLiteral("/BeforeRestore-Maps-2025-01-10T08-00-00Z.app");
    writeFile(aside + QStringLiteral("/Contents/Info.plist"), "x");
    const QString stale = QStringLiteral("Old-2025-02-01T10-00-00Z.app");
    writeFile(folder + QLatin1Char('/') + LipoEngine::backupLockName(stale), {});
    const QString writing = QStringLiteral("Busy-2025-03-07T14-05-00Z.app");
    writeFile(folder + QLatin1Char('/') + writing + QStringLiteral("/Contents/MacOS/Busy"), "half");

    // A writer of this same process, as a second backup running beside this one would be.
    const QByteArray lockPath = QFile::encodeName(folder + QLatin1Char('/') + LipoEngine::backupLockName(writing));
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // A flock belongs to the open file and not to the process. The sweep opens the lock file anew,
    // so it meets this lock even though the same process holds it.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    // A writer killed in the middle of its copy: the kernel lets its lock go.
    const QString killed = QStringLiteral("Killed-2025-03-07T14-00-00Z.app");
    // Both paths are encoded before the fork. The child is then left with plain system calls,
    // which matters because memory allocation in a forked child can hang if another thread held
    // its lock at that moment.
    const QByteArray killedLock = QFile::encodeName(folder + QLatin1Char('/') + LipoEngine::backupLockName(killed));
    const QByteArray killedFile = QFile::encodeName(folder + QLatin1Char('/') + killed);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child takes the lock, makes the copy's folder and kills itself, so no clean-up code
    // runs. Exit code 1 means the setup failed and 2 that the signal did not end it; both make
    // WIFSIGNALED below false. Its inherited descriptor of the Busy lock closes too, but that lock
    // stays because the parent still has it open.
    if (child == 0) {
        const int l = ::open(killedLock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (l < 0 || ::flock(l, LOCK_EX | LOCK_NB) != 0 || ::mkdir(killedFile.constData(), 0700) != 0)
            ::_exit(1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    // The child must be gone before the sweep starts, because its lock is released when its
    // descriptors are closed at its end.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_TRUE(QFileInfo(QFile::decodeName(killedFile)).isDir());

    QStringList removed = e.removePartialBackups();
    // Old has a lock file and no copy, Killed has both, and neither has a living writer. Busy is
    // missing from the list since fd still holds its lock.
    QStringList expected{LipoEngine::backupLockName(stale), LipoEngine::backupLockName(killed), killed};
    removed.sort();
    expected.sort();
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(QFileInfo::exists(*finished));
    EXPECT_TRUE(QFileInfo::exists(aside));
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + writing)) << "its writer still holds it";
    EXPECT_EQ(e.loadBackups().size(), 1);

    // Its writer gone, it goes too.
    ::close(fd);
    // With the descriptor closed, the copy left half written is now treated like the killed one.
    // The lists are compared unsorted here: the copy is reported before its lock file.
    EXPECT_EQ(e.removePartialBackups(), (QStringList{writing, LipoEngine::backupLockName(writing)}));
    EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + writing));
    EXPECT_TRUE(e.removePartialBackups().isEmpty());
}

// An application folder's copy carries the folder's name and no bundle's ".app", dots and all:
// its manifest is found beside it, a partial one goes, and deleting it takes both.
TEST_F(EngineTest, AFoldersCopyIsNamedAfterTheFolderAndKeepsItsManifest)
{
    LipoEngine e = engine();
    const QString folder = e.backupsDirectory();
    // The name contains a dot that is no suffix. Cutting at a dot would look for node-v20.json
    // instead of the copy's full name with .json added, and the sweep would then take this
    // finished backup for a partial one.
    const QString copy = folder + QStringLiteral("/node-v20.1-2025-03-07T14-05-09Z");
    writeFile(copy + QStringLiteral("/bin/node"), "x");
    writeFile(folder + QStringLiteral("/node-v20.1-2025-03-07T14-05-09Z.json"),
        QJsonDocument(QJsonObject{{QStringLiteral("appName"), QStringLiteral("node-v20.1")},
                          {QStringLiteral("originalPath"), QStringLiteral("/opt/node-v20.1")}, {QStringLiteral("backupPath"), copy},
                          {QStringLiteral("createdAt"), QStringLiteral("2025-03-07T14:05:09Z")}, {QStringLiteral("sizeBytes"), 1}})
            .toJson(QJsonDocument::Compact));
    const QString partial = QStringLiteral("tool-1.2-2025-03-07T14-00-00Z");
    writeFile(folder + QLatin1Char('/') + partial + QStringLiteral("/bin/tool"), "half");

    // The partial folder goes because it has no manifest, also with a dot in its name. The
    // finished copy with its manifest written by hand must not be in this list.
    EXPECT_EQ(e.removePartialBackups(), QStringList{partial});
    const QList<LipoBackupItem> backups = e.loadBackups();
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].backupPath, copy);
    e.deleteBackup(backups[0]);
    EXPECT_FALSE(lexists(copy));
    EXPECT_FALSE(lexists(folder + QStringLiteral("/node-v20.1-2025-03-07T14-05-09Z.json")));
}

TEST_F(EngineTest, ListingSkipsManifestsThatAreMalformedOrOrphaned)
{
    LipoEngine e = engine();
    const QString folder = e.backupsDirectory();
    QDir().mkpath(folder);
    auto manifest = [&](const QString& name, const QJsonObject& o) {
        writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".json"), QJsonDocument(o).toJson(QJsonDocument::Compact));
    };
    // Makes the copy's folder as well as the manifest's fields, so that a row is refused for the
    // one thing changed afterwards and not for a missing copy.
    auto valid = [&](const QString& name, const QString& created) {
        QDir().mkpath(folder + QLatin1Char('/') + name + QStringLiteral(".app"));
        return QJsonObject{{QStringLiteral("appName"), name},
            {QStringLiteral("originalPath"), userApps() + QLatin1Char('/') + name + QStringLiteral(".app")},
            {QStringLiteral("backupPath"), folder + QLatin1Char('/') + name + QStringLiteral(".app")},
            {QStringLiteral("createdAt"), created}, {QStringLiteral("sizeBytes"), 12}};
    };
    manifest(QStringLiteral("Old"), valid(QStringLiteral("Old"), QStringLiteral("2025-01-01T10:00:00Z")));
    // 11:00 at an offset of +01:00 is 10:00 UTC, the value expected further down. The offset has
    // to be applied and not dropped.
    manifest(QStringLiteral("New"), valid(QStringLiteral("New"), QStringLiteral("2025-03-01T11:00:00+01:00")));
    QJsonObject o = valid(QStringLiteral("Number"), {});
    o.insert(QStringLiteral("createdAt"), 12345);
    manifest(QStringLiteral("Number"), o);
    // A time with a fraction of a second is not accepted, so this manifest is skipped although its
    // other fields are complete.
    manifest(QStringLiteral("Fraction"), valid(QStringLiteral("Fraction"), QStringLiteral("2025-02-01T10:00:00.5Z")));
    o = valid(QStringLiteral("NoSize"), QStringLiteral("2025-02-01T10:00:00Z"));
    o.remove(QStringLiteral("sizeBytes"));
    manifest(QStringLiteral("NoSize"), o);
    o = valid(QStringLiteral("Orphan"), QStringLiteral("2025-02-01T10:00:00Z"));
    // valid() has just created this folder. It is removed again so that the manifest is correct in
    // itself and its copy alone is missing.
    QDir(folder + QStringLiteral("/Orphan.app")).removeRecursively();
    manifest(QStringLiteral("Orphan"), o);
    writeFile(folder + QStringLiteral("/Garbage.json"), "{not json");
    const QList<LipoBackupItem> items = e.loadBackups();
    ASSERT_EQ(items.size(), 2);
    // The later backup comes first in the list, although its manifest was written second.
    EXPECT_EQ(items[0].appName, QStringLiteral("New"));
    EXPECT_EQ(items[0].createdAt, QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(items[1].appName, QStringLiteral("Old"));
    EXPECT_EQ(items[1].sizeBytes, 12);
}

TEST_F(EngineTest, PruningUsesCalendarMonthsAndKeepsTheCopiesSetAsideBeforeARestore)
{
    LipoEngine e = engine();
    const QString folder = e.backupsDirectory();
    // The clock is set before the copy because the backup takes its time from it. The ASSERT
    // returns from the lambda alone, so a failed backup shows up again in the counts below.
    auto backupAt = [&](const QString& name, const QDateTime& t) {
        clock.set(t);
        const QString bundle = makeBundle(userApps(), name, "x");
        ASSERT_TRUE(e.createBackup(bundle));
    };
    // The two backups are one second apart, on either side of the cutoff. The times are local
    // because the retention is counted on the local calendar.
    backupAt(QStringLiteral("Older"), QDateTime(QDate(2025, 2, 28), QTime(11, 59, 59), Qt::LocalTime));
    backupAt(QStringLiteral("AtCutoff"), QDateTime(QDate(2025, 2, 28), QTime(12, 0), Qt::LocalTime));
    const QString olderAside = folder + QStringLiteral("/BeforeRestore-Older-2025-01-10T08-00-00Z.app");
    QDir().mkpath(olderAside);
    QDir().mkpath(folder + QStringLiteral("/BeforeRestore-Recent-2025-08-30T08-00-00Z.app"));
    // A manifest that names a set-aside copy as its backup: the copy is still not the program's
    // to list or delete.
    writeFile(folder + QStringLiteral("/Older-2025-01-10T08-00-00Z.json"),
        QStringLiteral(
            R"({"appName":"Older","originalPath":"%1/Older.app","backupPath":"%2","createdAt":"2025-01-10T08:00:00Z","sizeBytes":1})")
            .arg(userApps(), olderAside)
            .toUtf8());
    // Six months back from 31 August would be 31 February, which becomes 28 February, 12:00.
    // AtCutoff has exactly that time and stays, Older is one second earlier and goes. Counting 180
    // days instead would put the cutoff in early March and remove both.
    clock.set(QDateTime(QDate(2025, 8, 31), QTime(12, 0), Qt::LocalTime));

    log.clear();
    e.pruneBackups(QStringLiteral("forever"));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("[Lipo] pruneBackups starting with retention: forever")});
    // Two, not three: the manifest naming a BeforeRestore- copy is not listed, though it is well
    // formed and the copy exists.
    EXPECT_EQ(e.loadBackups().size(), 2);
    log.clear();
    // This value ends the call before its first log line, whereas "forever" logs that it starts
    // and then stops. Clearing the log in between keeps the two apart.
    e.pruneBackups(QStringLiteral("never"));
    EXPECT_TRUE(log.lines().isEmpty());

    e.pruneBackups(QStringLiteral("6m"));
    const QList<LipoBackupItem> left = e.loadBackups();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].appName, QStringLiteral("AtCutoff"));
    // Backup files carry the UTC time, and the test set a local one. Converting it here keeps the
    // expected name right in whatever time zone the test runs.
    EXPECT_FALSE(lexists(folder + QStringLiteral("/Older-")
        + QDateTime(QDate(2025, 2, 28), QTime(11, 59, 59), Qt::LocalTime).toUTC().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ssZ"))
        + QStringLiteral(".json")));
    EXPECT_TRUE(lexists(olderAside)) << "a copy set aside before a restore is never pruned, however old";
    EXPECT_TRUE(lexists(folder + QStringLiteral("/BeforeRestore-Recent-2025-08-30T08-00-00Z.app")));
    // The number also shows that the set-aside copies were not even considered, since four copies
    // lie in the folder.
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[Lipo] Found 2 backups on disk to evaluate for retention")));
    // The item is built by hand because loadBackups() does not list this copy. deleteBackup() has
    // to refuse it by itself.
    e.deleteBackup(LipoBackupItem{QStringLiteral("Older"), userApps() + QStringLiteral("/Older.app"), olderAside, {}, 1});
    EXPECT_TRUE(lexists(olderAside)) << "nor deleted";
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[Lipo] pruneBackups completed")));
}

TEST_F(EngineTest, RestorePutsTheCopyBackAndSetsTheCurrentOneAside)
{
    LipoEngine e = engine();
    const QString bundle = makeBundle(userApps(), QStringLiteral("Maps"), universal(2000, 3000));
    ASSERT_TRUE(e.createBackup(bundle));
    const LipoBackupItem item = e.loadBackups().value(0);
    writeFile(bundle + QStringLiteral("/Contents/MacOS/Maps"), "thinned");
    // Moves the clock so that the set-aside copy gets 14-06-09 in its name and can be told from
    // the backup made at 14-05-09.
    clock.advance(60);
    EXPECT_EQ(e.restoreBackup(item), QStringLiteral("lipo_restore_success"));
    EXPECT_EQ(readAll(bundle + QStringLiteral("/Contents/MacOS/Maps")), universal(2000, 3000));
    EXPECT_EQ(readAll(e.backupsDirectory() + QStringLiteral("/BeforeRestore-Maps-2025-03-07T14-06-09Z.app/Contents/MacOS/Maps")),
        QByteArray("thinned"));
    EXPECT_TRUE(lexists(item.backupPath)); // the backup itself stays
    // Nothing with a leading dot may be left beside the application after the restore.
    // QDir::Hidden is needed, since such names are not listed without it and the loop would find
    // nothing to complain about.
    for (const QString& n : QDir(userApps()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot))
        EXPECT_FALSE(n.startsWith(QLatin1Char('.'))) << n.toStdString();

    // The application was deleted meanwhile: the copy goes back with nothing set aside.
    QDir(bundle).removeRecursively();
    clock.advance(60);
    EXPECT_EQ(e.restoreBackup(item), QStringLiteral("lipo_restore_success"));
    EXPECT_FALSE(lexists(e.backupsDirectory() + QStringLiteral("/BeforeRestore-Maps-2025-03-07T14-07-09Z.app")));

    // A backup whose copy is gone changes nothing.
    LipoBackupItem missing = item;
    missing.backupPath = e.backupsDirectory() + QStringLiteral("/Gone.app");
    // The missing copy has to be noticed before the application is touched. The permission case
    // below has a key of its own, so the user can be told which of the two happened.
    EXPECT_EQ(e.restoreBackup(missing), QStringLiteral("lipo_restore_failed"));

    // A folder the user may not change.
    ::chmod(QFile::encodeName(userApps()).constData(), 0555);
    EXPECT_EQ(e.restoreBackup(item), QStringLiteral("lipo_restore_write_failed"));
    ::chmod(QFile::encodeName(userApps()).constData(), 0755);
}

TEST_F(EngineTest, AFailedRestoreCopyLeavesTheApplicationAsItWas)
{
    LipoEngine e = engine();
    // The file has to be larger than the limit set below: 1 MiB against 64 KiB. The backup is made
    // before the limit applies and is therefore complete.
    const QString bundle = makeBundle(userApps(), QStringLiteral("Maps"), QByteArray(1 << 20, 'u'));
    ASSERT_TRUE(e.createBackup(bundle));
    const LipoBackupItem item = e.loadBackups().value(0);
    writeFile(bundle + QStringLiteral("/Contents/MacOS/Maps"), "thinned");
    clock.advance(60);
    // Files may not grow past 64 KiB for the copy: it fails part-way.
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, and the engine can react to it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Just the soft limit is lowered. An unprivileged process can raise that again up to the hard
    // limit, while a lowered hard limit would stay.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, so that the test's own output
    // cannot run into it.
    const QString key = e.restoreBackup(item);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(key, QStringLiteral("lipo_restore_failed"));
    EXPECT_EQ(readAll(bundle + QStringLiteral("/Contents/MacOS/Maps")), QByteArray("thinned"));
    // The exact list shows that the part already copied was removed again. The current application
    // was not set aside either, so the copy is made in full before anything is moved.
    EXPECT_EQ(QDir(userApps()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Maps.app")});
    EXPECT_FALSE(lexists(e.backupsDirectory() + QStringLiteral("/BeforeRestore-Maps-2025-03-07T14-06-09Z.app")));
}

TEST_F(EngineTest, RestoreOnlyReplacesABundleDirectlyInAnApplicationFolder)
{
    LipoEngine e = engine();
    const QString bundle = makeBundle(userApps(), QStringLiteral("Maps"), "x");
    ASSERT_TRUE(e.createBackup(bundle));
    const LipoBackupItem item = e.loadBackups().value(0);
    const QString victim = locations->home() + QStringLiteral("/Documents");
    writeFile(victim + QStringLiteral("/notes.txt"), "mine");
    // The targets are a plain folder outside the application folders, a bundle one level too deep,
    // a bundle in the wrong folder and a path that begins in the right folder but leaves it
    // through "..". Checking how the path begins would let the last one pass.
    for (const QString& target : {victim, userApps() + QStringLiteral("/Sub/Maps.app"), locations->home() + QStringLiteral("/Maps.app"),
             userApps() + QStringLiteral("/../Documents")}) {
        LipoBackupItem forged = item;
        forged.originalPath = target;
        EXPECT_EQ(e.restoreBackup(forged), QStringLiteral("lipo_restore_failed")) << target.toStdString();
    }
    EXPECT_EQ(readAll(victim + QStringLiteral("/notes.txt")), QByteArray("mine"));
    EXPECT_FALSE(lexists(locations->home() + QStringLiteral("/Maps.app")));
}

TEST_F(EngineTest, DeletingABackupRemovesTheCopyAndItsManifest)
{
    LipoEngine e = engine();
    ASSERT_TRUE(e.createBackup(makeBundle(userApps(), QStringLiteral("Maps"), "x")));
    const LipoBackupItem item = e.loadBackups().value(0);
    e.deleteBackup(item);
    EXPECT_FALSE(lexists(item.backupPath));
    // Hidden entries are included, so a lock file left over from making the backup would be
    // noticed too.
    EXPECT_TRUE(QDir(e.backupsDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // A manifest that names a copy outside the backups folder never removes it.
    LipoBackupItem forged = item;
    // The application folder holds a real bundle at this path, so a delete that trusted the
    // manifest would succeed and the check below would fail.
    forged.backupPath = userApps() + QStringLiteral("/Maps.app");
    e.deleteBackup(forged);
    EXPECT_TRUE(lexists(userApps() + QStringLiteral("/Maps.app/Contents/MacOS/Maps")));
}

// Fault: the program's end waited for a backup's copy, and for a backup's removal, to finish.
// Cut short between two files, neither leaves a backup that is listed (the copy has no manifest,
// the removal took the manifest first), and the next sweep takes what they left.
TEST_F(EngineTest, ABackupsCopyOrRemovalCutShortLeavesNoListedBackupAndTheSweepTakesTheRest)
{
    LipoEngine e = engine();
    const QString bundle = makeBundle(
        userApps(), QStringLiteral("Maps"), universal(2000, 3000), {{QStringLiteral("Contents/Resources/a.txt"), "abc"}});
    const auto leftInFolder = [&] { return QDir(e.backupsDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); };
    std::stop_source ended;
    // The stop is requested before either call, so both meet it at their first check. No timing is
    // involved and the test gives the same result on any machine.
    ended.request_stop();

    EXPECT_FALSE(e.createBackup(bundle, ended.get_token()));
    EXPECT_TRUE(e.loadBackups().isEmpty());
    e.removePartialBackups();
    EXPECT_TRUE(leftInFolder().isEmpty()) << leftInFolder().join(QLatin1Char(' ')).toStdString();

    // The clock still shows the same second as for the copy cut short. The name can be used again
    // because the sweep has cleared what that copy left.
    ASSERT_TRUE(e.createBackup(bundle));
    const LipoBackupItem item = e.loadBackups().value(0);
    e.deleteBackup(item, ended.get_token());
    EXPECT_TRUE(e.loadBackups().isEmpty());
    // The file still being there proves that the removal ended early, while the empty list before
    // it proves that the manifest had gone first. In the opposite order a stop would leave a
    // listed backup with files missing.
    EXPECT_TRUE(lexists(item.backupPath + QStringLiteral("/Contents/Resources/a.txt"))) << "the removal did not stop";
    e.removePartialBackups();
    EXPECT_TRUE(leftInFolder().isEmpty()) << leftInFolder().join(QLatin1Char(' ')).toStdString();
    // The application itself is never touched by either.
    EXPECT_EQ(readAll(bundle + QStringLiteral("/Contents/Resources/a.txt")), QByteArray("abc"));
}

TEST_F(EngineTest, ValidationMakesItsFiveChecks)
{
    const QByteArray intelOnly = thinMachO(kCpuTypeX86_64, 200, 'i');
    const QByteArray armOnlyFat = fatFile({{kCpuTypeArm64, 0, thinMachO(kCpuTypeArm64, 200, 'a')}});
    // The expected flags stand in a fixed order. The second and third are independent: a bundle
    // with arm64 alone lacks the current architecture yet has its execute permission, and a script
    // with mode 0755 fails the first two and passes the third. The fourth turns on inner
    // libraries, and hidden folders are left out of it.
    struct Case {
        const char* name;
        QByteArray executable;
        QList<BundleFile> files;
        mode_t mode;
        LipoValidationResult expected;
    } cases[] = {
        {"thinned to x86_64", intelOnly, {{QStringLiteral("Contents/Resources/icon.png"), QByteArray(100, 'p')}}, 0755,
            {true, true, true, true, true}},
        {"still universal (only languages removed)", universal(200, 200), {}, 0755, {true, true, true, true, true}},
        {"universal with only arm64", armOnlyFat, {}, 0755, {true, false, true, true, true}},
        {"an arm64-only inner library", intelOnly, {{QStringLiteral("Contents/Frameworks/libA.dylib"), thinMachO(kCpuTypeArm64, 100, 'a')}},
            0755, {true, true, true, false, true}},
        {"arm64-only library in a hidden folder", intelOnly,
            {{QStringLiteral("Contents/.cache/libA.dylib"), thinMachO(kCpuTypeArm64, 100, 'a')}}, 0755, {true, true, true, true, true}},
        {"execute permission lost", intelOnly, {}, 0644, {true, true, false, true, true}},
        {"not Mach-O", "#!/bin/sh\n", {}, 0755, {false, false, true, true, true}},
    };
    LipoEngine e = engine();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("V%1").arg(n++);
        const QString bundle = makeBundle(userApps(), name, c.executable, c.files);
        ::chmod(QFile::encodeName(bundle + QStringLiteral("/Contents/MacOS/") + name).constData(), c.mode);
        // A link back to the main executable is put into each bundle. It must not count as an
        // inner library, or the case with arm64 alone would fail the fourth flag as well.
        sz::test::makeLink(QStringLiteral("../MacOS/") + name, bundle + QStringLiteral("/Contents/Resources/exe-link"));
        EXPECT_EQ(e.validate(bundle), c.expected);
    }
    const LipoValidationResult missing = e.validate(userApps() + QStringLiteral("/Nothing.app"));
    // A bundle that does not exist fails these four checks and the call still returns normally.
    // The remaining one of the five flags is not looked at here.
    EXPECT_FALSE(missing.executableIsMachO || missing.currentArchitecturePresent || missing.executableIsRunnable || missing.bundleIsReadable);
}

} // namespace sz::thinning::test
