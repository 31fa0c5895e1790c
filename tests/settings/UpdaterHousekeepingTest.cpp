// The updater log (its line, its growth and its cap) and the removal of stale downloads in a
// temporary tree.

#include "settings/UpdaterHousekeeping.h"
#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTimeZone>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace sz::settings {
namespace {

// A file that is missing or cannot be opened reads as empty, so comparing it with expected text
// fails instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Missing parent folders are made first, because opening a file for writing does not create them.
// The assertion leaves only this helper: it records the failure, and the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(UpdaterLog, LineFormat)
{
    // The zone is 3600 seconds, one hour, ahead of UTC, so 05:06:07 local has to appear as
    // 04:06:07 +0000. A line written in local time would fail here.
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone(3600));
    EXPECT_EQ(updaterLogLine(at, QStringLiteral("Sorvana Dazovur"), QLatin1String(kAbortContext), QStringLiteral("Feed unreachable")),
        QByteArray("[2026-03-04 04:06:07 +0000] [Sorvana Dazovur] abort: Feed unreachable\n"));
    // A description over two lines stays two lines; only the last gets the line feed.
    EXPECT_EQ(updaterLogLine(at, QStringLiteral("Sorvana Manager"), QLatin1String(kNoUpdateContext), QStringLiteral("a\nb")),
        QByteArray("[2026-03-04 04:06:07 +0000] [Sorvana Manager] noUpdate: a\nb\n"));
    EXPECT_NE(QString::fromLatin1(kAbortContext), QString::fromLatin1(kNoUpdateContext));
}

TEST(UpdaterLog, CreatesThenAppendsAndKeepsOneOlderFile)
{
    QTemporaryDir dir;
    // Neither folder below the temporary one exists yet, so the first append has to create the
    // whole path.
    const QString log = dir.path() + QStringLiteral("/state/SorvanaZirezuv/SorvanaUpdater.log");
    appendUpdaterLog(log, "first\n");
    EXPECT_EQ(readAll(log), "first\n");
    appendUpdaterLog(log, "second\n");
    EXPECT_EQ(readAll(log), "first\nsecond\n");

    // Past the limit the file moves aside once; a second time replaces the older file.
    const qint64 limit = 20;
    // The log holds 13 bytes and the new line has 11. 13 is still below 20, but 24 is not, so the
    // incoming line counts towards the limit and the file moves before the line is written. The
    // next line repeats this with 11 + 12 = 23.
    appendUpdaterLog(log, "third-line\n", limit);
    EXPECT_EQ(readAll(log + QStringLiteral(".1")), "first\nsecond\n");
    EXPECT_EQ(readAll(log), "third-line\n");
    appendUpdaterLog(log, "fourth-line\n", limit);
    EXPECT_EQ(readAll(log + QStringLiteral(".1")), "third-line\n");
    EXPECT_EQ(readAll(log), "fourth-line\n");
    EXPECT_FALSE(QFileInfo::exists(log + QStringLiteral(".2")));
}

TEST(UpdaterLog, TheLogAndItsFolderAreTheUsersAlone)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/state/SorvanaZirezuv");
    const QString log = folder + QStringLiteral("/SorvanaUpdater.log");
    // The mask drops the file type and keeps the permission and special bits. A failed stat gives
    // -1, which matches no expected mode.
    const auto mode = [](const QString& p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // With this umask a plain creation would give 0644 and 0755, so the modes below must be set on
    // purpose. The umask belongs to the whole process, which is why the old one is put back at the
    // end.
    const mode_t old = ::umask(022);
    appendUpdaterLog(log, "first\n");
    EXPECT_EQ(mode(log), 0600);
    EXPECT_EQ(mode(folder), 0700);
    // A log an earlier version made under the umask is narrowed at the next line.
    ::chmod(QFile::encodeName(log).constData(), 0644);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    appendUpdaterLog(log, "second\n");
    EXPECT_EQ(mode(log), 0600);
    EXPECT_EQ(mode(folder), 0700);
    // The 13 bytes already there exceed 10, so a new file is begun, and it must be narrowed just
    // as the first was.
    appendUpdaterLog(log, "third-line\n", 10);
    EXPECT_EQ(mode(log), 0600) << "the file begun after the older one moved aside";
    ::umask(old);
}

TEST(StaleDownloads, OnlyOurFoldersAreEmptied)
{
    QTemporaryDir dir;
    test::FakeLocations loc(dir.path());
    const UpdaterPaths p = updaterPaths(loc);
    EXPECT_EQ(p.downloadFolder, loc.cacheHome() + QStringLiteral("/com.velkora.SorvanaZirezuv/Updates"));
    EXPECT_EQ(p.logFile, loc.stateHome() + QStringLiteral("/SorvanaZirezuv/SorvanaUpdater.log"));

    writeFile(p.downloadFolder + QStringLiteral("/sorvana-dazovur_1.4.0_amd64.deb"));
    writeFile(p.downloadFolder + QStringLiteral("/.partial-download"));
    writeFile(p.downloadFolder + QStringLiteral("/nested/inside.deb"));
    const QString archive = p.archiveFolders.first();
    // The extension is matched whatever its case, and a folder named like a package goes with its
    // contents. Only readme.txt has no matching ending.
    writeFile(archive + QStringLiteral("/Old.ZIP"));
    writeFile(archive + QStringLiteral("/old.tar.gz"));
    writeFile(archive + QStringLiteral("/readme.txt"));
    QDir().mkpath(archive + QStringLiteral("/folder.pkg/Contents"));
    // Beside them: the shared temporary folder and the cache folder itself are not ours to empty.
    writeFile(loc.tempDir() + QStringLiteral("/SorvanaZirezuv-update.dmg"));
    writeFile(loc.tempDir() + QStringLiteral("/velkora-folder/file"));
    writeFile(p.cacheRoot + QStringLiteral("/keep.db"));
    // A link inside the download folder is removed as a link; its target stays.
    writeFile(dir.path() + QStringLiteral("/outside/target.deb"));
    // The link points at a folder, so following it while deleting would destroy target.deb.
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/outside"), p.downloadFolder + QStringLiteral("/link")));

    // Four entries go from the download folder: the package, the hidden partial file, the nested
    // folder counted once, and the link. Three go from the archive folder: Old.ZIP, old.tar.gz and
    // folder.pkg.
    EXPECT_EQ(removeStaleUpdateDownloads(p), 7);
    // Hidden and System are needed so that dot files and broken links would also show up as
    // leftovers.
    EXPECT_TRUE(QDir(p.downloadFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_EQ(QDir(archive).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("readme.txt")});
    EXPECT_TRUE(QFileInfo::exists(loc.tempDir() + QStringLiteral("/SorvanaZirezuv-update.dmg")));
    EXPECT_TRUE(QFileInfo::exists(loc.tempDir() + QStringLiteral("/velkora-folder/file")));
    EXPECT_TRUE(QFileInfo::exists(p.cacheRoot + QStringLiteral("/keep.db")));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/outside/target.deb")));
}

TEST(StaleDownloads, MissingFoldersAreNoError)
{
    QTemporaryDir dir;
    test::FakeLocations loc(dir.path());
    UpdaterPaths p = updaterPaths(loc);
    // Only the path to the last archive folder is created, so the removal has to pass over absent
    // folders and still reach this file.
    writeFile(p.archiveFolders.last() + QStringLiteral("/a.dmg"));
    EXPECT_EQ(removeStaleUpdateDownloads(p), 1);
}

} // namespace
} // namespace sz::settings
