// The manager on a temporary home: a scan end to end, its stop, the selection it publishes, and
// the removal with every check that keeps a copy that must stay: changed files, fast-mode copies
// whose content differs, every copy selected, copies hidden by the filters, hard links, failures,
// the report and the achievement count.
#include "tools/duplicates/DuplicateFilesManager.h"

#include "achievements/AchievementsManager.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeLocations.h"
#include "support/FakeWorkspace.h"
#include "support/TreeBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::duplicates;
using sz::test::waitUntil;

namespace {

constexpr qint64 MiB = 1048576;

QByteArray content(qint64 size, char seed)
{
    QByteArray b(size, seed);
    for (qint64 i = 0; i < size; i += 4096)
        b[i] = char(seed + i / 4096);
    return b;
}

struct Fixture : ::testing::Test {
    QTemporaryDir tmp;
    test::FakeLocations locations{tmp.path()};
    Defaults defaults;
    NotificationCenter center;
    AchievementsManager achievements{AchievementsManager::Services{.defaults = &defaults, .fetchStatsAtStart = false}};
    test::FakeWorkspace workspace;
    QList<CleanupReport> reports;
    QStringList diagnostics;
    NotificationCenter::Token token = 0;

    void SetUp() override
    {
        token = center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
        Log::setDiagnosticSink([this](const QString& line) { diagnostics.append(line); });
    }
    void TearDown() override { Log::setDiagnosticSink({}); }

    DuplicateServices services(int delayMs = 0)
    {
        DuplicateServices s;
        s.defaults = &defaults;
        s.center = &center;
        s.locations = &locations;
        s.workspace = &workspace;
        s.achievements = &achievements;
        s.startDelayMs = delayMs;
        s.threads = 2;
        return s;
    }

    QString put(const QString& rel, const QByteArray& data)
    {
        const QString p = locations.home() + QLatin1Char('/') + rel;
        test::writeFile(p, data);
        return p;
    }

    void scan(DuplicateFilesManager& m)
    {
        m.startScan();
        ASSERT_TRUE(waitUntil([&] { return !m.isScanning(); }, 20000));
        ASSERT_TRUE(m.hasScanned());
    }

    void clean(DuplicateFilesManager& m)
    {
        bool done = false;
        auto c = QObject::connect(&m, &DuplicateFilesManager::cleanFinished, [&] { done = true; });
        m.clean();
        ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
        QObject::disconnect(c);
    }

    static const DuplicateFileItem* itemNamed(const DuplicateFilesManager& m, const QString& path)
    {
        for (const auto& g : m.allGroups())
            for (const auto& i : g.items)
                if (i.path.endsWith(path))
                    return &i;
        return nullptr;
    }
};

} // namespace

TEST_F(Fixture, ScanFindsGroupsInTheSixFoldersAndAppliesTheKeepRule)
{
    defaults.setString("duplicateComparisonMethod", "precise");
    defaults.setString("duplicateAutoKeep", "oldest");
    const QByteArray a = content(2 * MiB, 'a');
    put("Downloads/a.bin", a);
    put("Documents/a copy.bin", a);
    put("Videos/a.bin", a);
    put("Other/a.bin", a); // outside the six folders
    put("Music/b.bin", content(MiB, 'b'));
    put("Pictures/b.bin", content(MiB, 'b'));

    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 2);
    // By wasted bytes: three copies of 2 MiB first.
    EXPECT_EQ(m.allGroups()[0].items.size(), 3);
    EXPECT_EQ(m.allGroups()[0].hash.size(), 64);
    EXPECT_EQ(m.reclaimableBytes(), 4 * MiB + MiB);
    for (const auto& g : m.allGroups()) {
        EXPECT_FALSE(g.items[0].isSelected);
        for (int i = 1; i < g.items.size(); ++i)
            EXPECT_TRUE(g.items[i].isSelected);
        for (int i = 1; i < g.items.size(); ++i)
            EXPECT_LE(g.items[i - 1].creationDate, g.items[i].creationDate);
    }
    EXPECT_EQ(m.groupsModel()->property("count").toInt(), 2);

    // Fast mode: the names decide.
    defaults.setString("duplicateComparisonMethod", "fast");
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 2);
    EXPECT_EQ(m.allGroups()[0].hash, QStringLiteral("2097152_a.bin"));
    EXPECT_EQ(m.allGroups()[0].items.size(), 2);
}

TEST_F(Fixture, AUserFolderThatIsALinkIsScannedWhereItLies)
{
    // ~/Pictures is a link to a folder on another disk, as users keep them: its files are found,
    // reported where they lie, and can be removed; links inside the folders stay unfollowed.
    defaults.setString("duplicateComparisonMethod", "precise");
    const QByteArray a = content(MiB, 'a');
    put("Downloads/a.bin", a);
    const QString elsewhere = tmp.path() + QStringLiteral("/data/Pictures");
    test::writeFile(elsewhere + QStringLiteral("/a.bin"), a);
    test::writeFile(tmp.path() + QStringLiteral("/data/Other/a.bin"), a);
    ASSERT_TRUE(QFile::link(elsewhere, locations.home() + QStringLiteral("/Pictures")));
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/data/Other"), locations.home() + QStringLiteral("/Downloads/Other")));

    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 1);
    QStringList paths;
    for (const auto& i : m.allGroups()[0].items)
        paths << i.path;
    paths.sort();
    EXPECT_EQ(
        paths, (QStringList{tmp.path() + QStringLiteral("/data/Pictures/a.bin"), locations.home() + QStringLiteral("/Downloads/a.bin")}));
    EXPECT_TRUE(m.hasFullDiskAccess());

    for (const auto& g : m.allGroups())
        for (const auto& i : g.items)
            if (i.path.startsWith(elsewhere))
                m.toggleItemSelection(i.id.toString());
    clean(m);
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/a.bin")));
    EXPECT_TRUE(QFile::exists(locations.home() + QStringLiteral("/Downloads/a.bin")));
    EXPECT_TRUE(m.lastCleanupFailures().isEmpty());
}

TEST_F(Fixture, StopDuringThePauseAndARepeatedStart)
{
    put("Downloads/a.bin", content(MiB, 'a'));
    put("Desktop/a.bin", content(MiB, 'a'));
    DuplicateFilesManager m(services(200));
    m.startScan();
    EXPECT_TRUE(m.isScanning());
    m.startScan(); // returns at once
    m.cancelScan();
    EXPECT_FALSE(m.isScanning());
    EXPECT_FALSE(m.hasScanned());
    EXPECT_TRUE(m.scanProgress().isEmpty());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(m.hasScanned()); // nothing published after the stop
    EXPECT_TRUE(m.allGroups().isEmpty());

    DuplicateFilesManager done(services());
    scan(done);
    ASSERT_EQ(done.allGroups().size(), 1);
    done.cancelScan(); // after a completed scan: the lists stay
    EXPECT_FALSE(done.hasScanned());
    EXPECT_EQ(done.allGroups().size(), 1);
}

TEST_F(Fixture, RemovalPrunesReportsAndCounts)
{
    defaults.setString("duplicateComparisonMethod", "precise");
    const QByteArray a = content(MiB, 'a');
    put("Downloads/a1", a);
    put("Downloads/a2", a);
    put("Downloads/a3", a);
    for (int i = 0; i < 4; ++i)
        put(QStringLiteral("Documents/b%1").arg(i), content(2 * MiB, 'b'));
    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 2);
    // Four copies of b: select two; three copies of a: select two.
    QList<DuplicateGroup> gs = m.allGroups();
    for (auto& g : gs)
        for (int i = 0; i < g.items.size(); ++i)
            g.items[i].isSelected = i == 1 || i == 2;
    m.setAllGroups(gs);
    const qint64 reclaimBefore = m.reclaimableBytes();
    EXPECT_EQ(m.selectedBytes(), 2 * MiB + 4 * MiB);
    defaults.setInt("metrics_duplicateFilesDeletedCount", 7);

    clean(m);
    ASSERT_EQ(m.allGroups().size(), 1); // a is down to one copy
    EXPECT_EQ(m.allGroups()[0].items.size(), 2);
    EXPECT_EQ(m.selectedBytes(), 0);
    EXPECT_EQ(m.reclaimableBytes(), reclaimBefore - 2 * MiB - 4 * MiB); // all of a, two copies of b
    EXPECT_TRUE(m.lastCleanupFailures().isEmpty());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 4);
    EXPECT_EQ(reports[0].bytesFreed(), 6 * MiB);
    EXPECT_FALSE(reports[0].detail().has_value());
    // Counted by the achievements service, which awards the hunter at ten.
    EXPECT_EQ(defaults.intOr("metrics_duplicateFilesDeletedCount", 0), 11);
    ASSERT_TRUE(waitUntil([&] { return achievements.isUnlocked(AchievementID::duplicate_hunter); }, 20000));
    EXPECT_TRUE(QFileInfo::exists(locations.home() + "/Downloads/a1"));
    EXPECT_FALSE(QFileInfo::exists(locations.home() + "/Downloads/a2"));
}

TEST_F(Fixture, FilesWhoseNamesAreNotUtf8AreRemovedLikeAnyOther)
{
    // Three copies under names that are not valid UTF-8; two of them decode to the same text.
    defaults.setString("duplicateComparisonMethod", "precise");
    const QByteArray downloads = QFile::encodeName(locations.home() + QStringLiteral("/Downloads"));
    ASSERT_TRUE(QDir().mkpath(locations.home() + QStringLiteral("/Downloads")));
    const QByteArray names[] = {"photo-caf\xe9.jpg", "photo-caf\xe8.jpg", "photo-\xff.jpg"};
    const QByteArray data = content(MiB, 'n');
    for (const QByteArray& n : names) {
        const int fd = ::open((downloads + '/' + n).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
        ::close(fd);
    }
    auto exists = [&](const QByteArray& n) {
        struct stat st {};
        return ::lstat((downloads + '/' + n).constData(), &st) == 0;
    };
    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 1);
    ASSERT_EQ(m.allGroups()[0].items.size(), 3);
    EXPECT_EQ(m.reclaimableBytes(), 2 * MiB);
    QList<DuplicateGroup> gs = m.allGroups();
    for (int i = 0; i < 3; ++i)
        gs[0].items[i].isSelected = i > 0;
    m.setAllGroups(gs);

    clean(m);
    EXPECT_TRUE(m.lastCleanupFailures().isEmpty()) << m.lastCleanupFailures().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 2);
    EXPECT_EQ(reports[0].bytesFreed(), 2 * MiB);
    int left = 0;
    for (const QByteArray& n : names)
        left += exists(n) ? 1 : 0;
    EXPECT_EQ(left, 1) << "one copy stays, the two selected are gone";
    EXPECT_TRUE(m.allGroups().isEmpty());
}

TEST_F(Fixture, NothingThatChangedSinceTheScanIsRemoved)
{
    defaults.setString("duplicateComparisonMethod", "precise");
    const QByteArray a = content(MiB, 'a');
    const QString keep = put("Downloads/keep", a);
    const QString grown = put("Downloads/grown", a);
    const QString touched = put("Downloads/touched", a);
    const QString replaced = put("Downloads/replaced", a);
    const QString gone = put("Downloads/gone", a);
    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 1);
    QList<DuplicateGroup> gs = m.allGroups();
    for (auto& i : gs[0].items)
        i.isSelected = !i.path.endsWith("/keep");
    m.setAllGroups(gs);

    {
        QFile f(grown);
        f.open(QIODevice::Append);
        f.write("x");
    }
    const timespec times[2] = {{1000, 0}, {1000, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(touched).constData(), times, 0);
    QFile::remove(replaced);
    test::writeFile(replaced, a); // same content, a new inode
    QFile::remove(gone);

    clean(m);
    for (const QString& p : {grown, touched, replaced})
        EXPECT_TRUE(QFileInfo::exists(p)) << qPrintable(p);
    EXPECT_TRUE(QFileInfo::exists(keep));
    ASSERT_EQ(m.lastCleanupFailures().size(), 4);
    for (const QString& line : m.lastCleanupFailures())
        EXPECT_TRUE(line.endsWith(localized("duplicate_files_changed_since_scan"))) << qPrintable(line);
    EXPECT_TRUE(diagnostics.contains("[DuplicateFilesManager] Failed to remove: " + gone));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 0);
    EXPECT_EQ(reports[0].detail()->split('\n').size(), 4);
    // Failed copies stay, selected.
    EXPECT_EQ(m.allGroups()[0].items.size(), 5);
    EXPECT_TRUE(itemNamed(m, "/grown")->isSelected);
}

TEST_F(Fixture, FastModeRemovesOnlyCopiesEqualToTheKeptOne)
{
    put("Downloads/a.bin", content(MiB, 'a'));
    const QString same = put("Desktop/a.bin", content(MiB, 'a'));
    const QString other = put("Documents/a.bin", content(MiB, 'z')); // same name and size only
    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 1);
    QList<DuplicateGroup> gs = m.allGroups();
    for (auto& i : gs[0].items)
        i.isSelected = !i.path.contains("/Downloads/");
    m.setAllGroups(gs);
    clean(m);
    EXPECT_FALSE(QFileInfo::exists(same));
    EXPECT_TRUE(QFileInfo::exists(other));
    ASSERT_EQ(m.lastCleanupFailures().size(), 1);
    EXPECT_EQ(m.lastCleanupFailures()[0], other + ": " + localized("duplicate_files_kept_content_differs"));
    // The copy found different is no copy of the kept one: with the equal copy removed, nothing is
    // left to list or to count.
    EXPECT_TRUE(m.allGroups().isEmpty());
    EXPECT_EQ(m.reclaimableBytes(), 0);
}

// The precise method hashed the content at the scan; a copy rewritten since with its times put
// back looks unchanged, yet differs: the removal compares the content in every mode, and keeps it.
TEST_F(Fixture, PreciseModeKeepsACopyWhoseContentChangedBehindItsTimes)
{
    defaults.setString(QStringLiteral("duplicateComparisonMethod"), QStringLiteral("precise"));
    put("Downloads/a.bin", content(MiB, 'a'));
    const QString copy = put("Desktop/b.bin", content(MiB, 'a'));
    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 1);
    m.selectAllButFirst();
    ASSERT_TRUE(itemNamed(m, "/b.bin")->isSelected);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
    {
        const int fd = ::open(QFile::encodeName(copy).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "z", 1, MiB / 2), 1);
        ::close(fd);
    }
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
    clean(m);
    EXPECT_TRUE(QFileInfo::exists(copy));
    ASSERT_EQ(m.lastCleanupFailures().size(), 1);
    EXPECT_EQ(m.lastCleanupFailures()[0], copy + ": " + localized("duplicate_files_kept_content_differs"));
    EXPECT_TRUE(m.allGroups().isEmpty());
}

// Two different files of one name and size (fast mode's grouping): the removal refuses the
// selected one, and the pair leaves the list, the figures and the selection; the report counts it
// as skipped, not removed.
TEST_F(Fixture, APairThatTheRemovalFoundDifferentLeavesTheListAndTheFigures)
{
    const QString kept = put("Documents/notes/report-final.pdf", content(MiB + 512, 'r'));
    const QString other = put("Desktop/report-final.pdf", content(MiB + 512, 's'));
    const QString song = put("Music/song.mp3", content(2 * MiB, 'm'));
    const QString copy = put("Downloads/song.mp3", content(2 * MiB, 'm'));
    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 2);
    m.selectAllButFirst();
    ASSERT_EQ(m.selectedBytes(), 2 * MiB + MiB + 512);
    clean(m);
    EXPECT_NE(QFileInfo::exists(song), QFileInfo::exists(copy)); // one copy of the song went
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(m.allGroups().isEmpty());
    EXPECT_TRUE(m.groups().isEmpty());
    EXPECT_EQ(m.reclaimableBytes(), 0);
    EXPECT_EQ(m.selectedBytes(), 0);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 1);
    EXPECT_EQ(reports[0].skippedCount(), 1);
    EXPECT_EQ(reports[0].countOf(CleanupItemStatus::removed), 1);
}

TEST_F(Fixture, EverySelectedCopyKeepsTheRulesCopyAndAKeptCopyThatChangedStopsTheGroup)
{
    defaults.setString("duplicateComparisonMethod", "precise");
    defaults.setString("duplicateAutoKeep", "newest");
    put("Downloads/a1", content(MiB, 'a'));
    put("Downloads/a2", content(MiB, 'a'));
    put("Downloads/b1", content(2 * MiB, 'b'));
    put("Downloads/b2", content(2 * MiB, 'b'));
    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 2);
    QList<DuplicateGroup> gs = m.allGroups();
    for (auto& i : gs[0].items) // b: everything selected
        i.isSelected = true;
    const QString keptB = gs[0].items.last().path; // newest (the last of equal dates)
    const QString keptA = gs[1].items.last().path;
    for (auto& i : gs[1].items)
        i.isSelected = i.path != keptA;
    m.setAllGroups(gs);
    QFile::remove(keptA); // the copy that stays is gone: its duplicate must stay too
    clean(m);
    EXPECT_TRUE(QFileInfo::exists(keptB));
    int left = 0;
    for (const char* n : {"a1", "a2", "b1", "b2"})
        left += QFileInfo::exists(locations.home() + "/Downloads/" + n) ? 1 : 0;
    EXPECT_EQ(left, 2); // b's kept copy and a's other copy
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 1);
    EXPECT_TRUE(reports[0].detail()->contains(keptB + ": " + localized("duplicate_files_kept_last_copy")));
    EXPECT_EQ(m.lastCleanupFailures().size(), 1);
    EXPECT_TRUE(m.lastCleanupFailures()[0].endsWith(localized("duplicate_files_kept_copy_changed")));
}

// Fault: the removal took only the groups the filters showed, while the footer's figure counted
// every selected copy. Every selected copy goes, and the figure said so before the press.
TEST_F(Fixture, CopiesInGroupsTheFiltersHideAreRemovedTooAndHardLinksFreeNothing)
{
    defaults.setString("duplicateComparisonMethod", "precise");
    put("Downloads/photo.jpg", content(MiB, 'p'));
    const QString photoCopy = put("Desktop/photo.jpg", content(MiB, 'p'));
    put("Downloads/movie.mkv", content(2 * MiB, 'm'));
    const QString movieCopy = put("Desktop/movie.mkv", content(2 * MiB, 'm'));
    // A name of the movie copy's inode outside the scan folders keeps its data.
    ASSERT_EQ(::link(QFile::encodeName(movieCopy).constData(), QFile::encodeName(locations.home() + "/elsewhere.mkv").constData()), 0);
    DuplicateFilesManager m(services());
    scan(m);
    ASSERT_EQ(m.allGroups().size(), 2);
    m.selectAllButFirst();
    m.setSelectedType("videos");
    EXPECT_EQ(m.groups().size(), 1);
    EXPECT_EQ(m.selectedBytes(), 3 * MiB); // both groups' selected copies
    clean(m);
    EXPECT_FALSE(QFileInfo::exists(photoCopy));
    EXPECT_FALSE(QFileInfo::exists(movieCopy));
    EXPECT_TRUE(QFileInfo::exists(locations.home() + "/Downloads/photo.jpg"));
    EXPECT_TRUE(QFileInfo::exists(locations.home() + "/Downloads/movie.mkv"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 2);
    EXPECT_EQ(reports[0].bytesFreed(), MiB); // the movie's data stays under its other name
    EXPECT_TRUE(m.allGroups().isEmpty());
    EXPECT_EQ(m.selectedBytes(), 0);
}

// The row's reveal goes to the desktop's file manager service.
TEST_F(Fixture, RevealGoesToTheFileManager)
{
    DuplicateFilesManager m(services());
    m.revealInFileManager(locations.home() + "/Downloads/a");
    EXPECT_EQ(workspace.revealed, QStringList{locations.home() + "/Downloads/a"});
}

TEST_F(Fixture, ReportSettingAndEmptyCleanups)
{
    defaults.setBool("duplicateFinalReport", false);
    DuplicateFilesManager m(services());
    clean(m);
    EXPECT_TRUE(reports.isEmpty());
    defaults.setString("duplicateFinalReport", "yes"); // not a Boolean: posted
    clean(m);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 0);
    EXPECT_EQ(reports[0].toolName(), localized("duplicate_files_title"));
    EXPECT_EQ(defaults.intOr("metrics_duplicateFilesDeletedCount", 0), 0);
}

TEST_F(Fixture, AuthorisationGatesTheRemoval)
{
    defaults.setString("duplicateComparisonMethod", "precise");
    defaults.setString("duplicateAutoKeep", "oldest");
    defaults.setBool("requireTouchIDForCleanup", true);
    put("Downloads/a", content(MiB, 'a'));
    const QString copy = put("Desktop/a", content(MiB, 'a'));
    test::FakeAuthenticator auth;
    auth.setAnswer(test::FakeAuthenticator::Answer::No);
    DuplicateServices s = services();
    s.authenticator = &auth;
    DuplicateFilesManager m(s);
    scan(m);
    ASSERT_EQ(m.selectedBytes(), MiB);
    m.authorizeAndClean();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(QDir(locations.home() + "/Desktop").entryList(QDir::Files).size()
            + QDir(locations.home() + "/Downloads").entryList(QDir::Files).size(),
        2);
    auth.setAnswer(test::FakeAuthenticator::Answer::Yes);
    m.authorizeAndClean();
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 1; }, 20000));
    EXPECT_EQ(reports[0].itemsRemoved(), 1);
}

// The folder the restricted-access banner names: a scan folder that cannot be read (a file in its
// place reads so even for root) before the scan, the folder the walk could not read after it, and
// that one until a scan reads everything again.
TEST_F(Fixture, TheFolderThatCannotBeReadIsNamedUntilAScanReadsEverything)
{
    put("Downloads/a.bin", content(MiB, 'a'));
    const QString desktop = locations.desktopDir();
    QDir(desktop).removeRecursively();
    test::writeFile(desktop, QByteArray("not a folder"));
    DuplicateFilesManager m(services());
    m.checkFullDiskAccess();
    EXPECT_FALSE(m.hasFullDiskAccess());
    EXPECT_EQ(m.unreadableFolder(), desktop);

    scan(m);
    EXPECT_FALSE(m.hasFullDiskAccess());
    EXPECT_EQ(m.unreadableFolder(), desktop);

    QFile::remove(desktop);
    m.checkFullDiskAccess();
    EXPECT_EQ(m.unreadableFolder(), desktop) << "the last walk could not read it";
    EXPECT_FALSE(m.hasFullDiskAccess());
    scan(m);
    EXPECT_TRUE(m.hasFullDiskAccess());
    EXPECT_EQ(m.unreadableFolder(), QString());
}
