/*
 * Runs LipoManager against real bundles in a temporary home and checks its scans, thinning runs,
 * backups and restores by return values, file bytes and log text. ManagerTest supplies a manager
 * wired to recording callbacks, plus helpers that wait for the asynchronous work to end.
 * OptimizeTest builds on it with one application that has already been scanned at deep depth,
 * since a run needs an entry in the manager's list. The fake clock, the defaults store and the
 * captured log are shared by a fixture and its manager, so a test clears the log before the action
 * whose messages it checks.
 */
#include "LipoFixture.h"
#include "achievements/AchievementsManager.h"

#include "core/Localized.h"

#include <QSignalSpy>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace sz::thinning::test {

// Fixture for tests that need a manager but choose their own bundles. Managers come from
// makeManager() after the bundles are in place, and their callbacks write into this object, so a
// manager must not outlive it.
class ManagerTest : public LipoTest {
protected:
    void SetUp() override
    {
        // The base class creates `locations`, which the next line reads.
        LipoTest::SetUp();
        sz::test::setHomeDir(locations->home());
    }

    std::unique_ptr<LipoManager> makeManager()
    {
        LipoManagerServices s;
        s.engine = services;
        // The wrapper is dereferenced to get the address of the store itself; the achievements
        // service in the restore test uses the same store.
        s.defaults = &*defaults;
        // Adds up the reported numbers, so `recorded` is a total of applications and not a count
        // of calls.
        s.recordOptimizedApps = [this](int n) { recorded += n; };
        s.openFolder = [this](const QString& f) { opened << f; };
        // No pause before a scan; the test of a vanished entry raises the delay later to hold a
        // scan back.
        s.startDelayMs = 0;
        return std::make_unique<LipoManager>(s);
    }

    // Starts a scan and waits for its end. A timeout in the ASSERT leaves this helper but not the
    // calling test, so callers still check the list they get.
    void scan(LipoManager& m, ScanDepth depth)
    {
        m.scanApps(depth);
        ASSERT_TRUE(sz::test::waitUntil([&] { return !m.isScanning(); }));
    }

    // Waits for a future while the manager's work goes on, then hands out its value.
    template <class T>
    T await(QFuture<T> f)
    {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a timeout result() would still block until the future finishes.
        EXPECT_TRUE(sz::test::waitUntil([&] { return f.isFinished(); }));
        return f.result();
    }

    // Keeps the manager's order, so comparing the result checks sorting as well as content.
    QStringList names(const LipoManager& m)
    {
        QStringList out;
        for (const LipoAppModel& a : m.apps())
            out << a.name;
        return out;
    }

    sz::test::ScopedDefaults defaults;
    int recorded = 0;
    QStringList opened;
};

// Each removable part is the arm64 slice, as the fixture's architecture is x86_64. The sizes cover
// a clear winner, a tie and one bundle too small to list.
TEST_F(ManagerTest, ScanListsTheApplicationsWorthThinningLargestFirst)
{
    // The tied pair is named against the alphabet: B lies in the folder searched first, so a sort
    // by name would put A ahead and fail the test.
    makeBundle(systemApps(), QStringLiteral("B"), universal(1000, 3 << 20));
    makeBundle(userApps(), QStringLiteral("A"), universal(1000, 3 << 20));
    makeBundle(systemApps(), QStringLiteral("Big"), universal(1000, 5 << 20));
    // 900000 removable bytes are too few to be listed, yet the bundle is still measured and
    // counted.
    makeBundle(systemApps(), QStringLiteral("Small"), universal(1000, 900000));
    makeBundle(userApps(), QStringLiteral("Sorvana Dazovur"), universal(1000, 5 << 20));
    // Not found: capitals, hidden, in a subfolder.
    makeBundle(systemApps(), QStringLiteral("Caps"), universal(1000, 5 << 20));
    // Renamed afterwards because makeBundle() itself appends a lower-case ".app".
    QDir().rename(systemApps() + QStringLiteral("/Caps.app"), systemApps() + QStringLiteral("/Caps.APP"));
    makeBundle(systemApps(), QStringLiteral(".Hidden"), universal(1000, 5 << 20));
    makeBundle(systemApps() + QStringLiteral("/Utilities"), QStringLiteral("Deep"), universal(1000, 5 << 20));

    auto m = makeManager();
    EXPECT_EQ(m->scanPhaseCount(), 5);
    scan(*m, ScanDepth::safe);
    EXPECT_TRUE(m->hasScanned());
    EXPECT_EQ(m->lastScanDepth(), ScanDepth::safe);
    // The five are B, Big, Small, A and "Sorvana Dazovur". The last is found but not measured,
    // which makes the scanned count 4 and keeps it off the list in spite of its 5 MiB slice.
    EXPECT_EQ(m->totalScanCount(), 5);
    EXPECT_EQ(m->scannedCount(), 4);
    EXPECT_EQ(m->scanPhaseCount(), 1);
    // Equal totals keep the order of discovery: "/Applications" before "~/Applications".
    EXPECT_EQ(names(*m), (QStringList{QStringLiteral("Big"), QStringLiteral("B"), QStringLiteral("A")}));
    const LipoAppModel& big = m->apps().at(0);
    // The saving is the arm64 slice alone. In the file the header takes 48 bytes, the Intel slice
    // runs from 48 to 1048 and the arm64 slice starts at 1056; header, padding and Intel slice are
    // not counted.
    EXPECT_EQ(big.binarySavings, 5 << 20);
    EXPECT_TRUE(big.containsIntel && big.containsAppleSilicon);
    EXPECT_EQ(big.advancedBinarySavings + big.translationSavings, 0);
    EXPECT_EQ(big.totalBundleSize, directorySize(big.bundlePath));
}

// A copy left without a manifest by a run that was killed goes when the program starts again.
TEST_F(ManagerTest, StartingRemovesACopyLeftWithoutAManifest)
{
    const QString folder = locations->dataHome() + QStringLiteral("/SorvanaZirezuv/LipoBackups");
    const QString partial = folder + QStringLiteral("/Maps-2025-03-01T10-00-00Z.app");
    sz::test::writeFile(partial + QStringLiteral("/Contents/MacOS/Maps"), QByteArray(4096, 'm'));
    // This folder has no manifest either, but its "BeforeRestore-" name must protect it from the
    // cleanup.
    const QString aside = folder + QStringLiteral("/BeforeRestore-Maps-2025-01-10T08-00-00Z.app");
    sz::test::writeFile(aside + QStringLiteral("/Contents/Info.plist"), "x");
    auto m = makeManager();
    // The removal may still be running when the constructor returns, so the folders are checked
    // after the workers are done.
    m->waitForWorkers();
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_TRUE(QFileInfo::exists(aside));
}

TEST_F(ManagerTest, NoApplicationFoldersMeansAnEmptyFinishedScan)
{
    // SetUp() created both folders, so they have to be taken away again to get this case.
    QDir(systemApps()).removeRecursively();
    QDir(userApps()).removeRecursively();
    auto m = makeManager();
    scan(*m, ScanDepth::deep);
    // An empty result still counts as a scan, unlike a cancelled one, which leaves hasScanned()
    // false.
    EXPECT_TRUE(m->hasScanned());
    EXPECT_TRUE(m->apps().isEmpty());
}

TEST_F(ManagerTest, ACancelledOrReplacedScanPublishesNothing)
{
    for (int i = 0; i < 6; ++i)
        makeBundle(userApps(), QStringLiteral("App%1").arg(i), universal(1000, 2 << 20));
    auto m = makeManager();
    // Connected before the first scan so that the signals from both resets are caught.
    QSignalSpy apps(m.get(), &LipoManager::appsChanged);

    m->scanApps(ScanDepth::safe);
    m->cancelScan();
    m->scanApps(ScanDepth::complete); // starts before the first one's steps have run
    ASSERT_TRUE(sz::test::waitUntil([&] { return !m->isScanning(); }));
    // The condition never holds, so this simply lets events run for 200 ms; a late result of the
    // first scan would show up in the depth or the signal count.
    sz::test::waitUntil([] { return false; }, 200); // anything the first scan could still post
    EXPECT_EQ(m->lastScanDepth(), ScanDepth::complete);
    EXPECT_EQ(m->apps().size(), 6);
    // Only the resets of the two scans and the one final list.
    EXPECT_EQ(apps.size(), 3);

    // Cancelling does not bring back the earlier result: the six applications, the depth and the
    // finished state of the completed scan are all gone.
    m->scanApps(ScanDepth::safe);
    m->cancelScan();
    sz::test::waitUntil([] { return false; }, 200);
    EXPECT_FALSE(m->isScanning());
    EXPECT_FALSE(m->hasScanned());
    EXPECT_FALSE(m->lastScanDepth());
    EXPECT_TRUE(m->apps().isEmpty());
}

// Time comes from the fake clock, so the limit is tested without real waiting.
TEST_F(ManagerTest, ProgressIsPublishedAtMostEveryTwelveHundredths)
{
    auto m = makeManager();
    m->scanApps(ScanDepth::safe);
    m->updateScanProgress(QStringLiteral("One"), QStringLiteral("d1"), 1);
    EXPECT_EQ(m->currentScannedApp(), QStringLiteral("One"));
    // 50 ms after "One" is within the 120 ms limit, so "Two" is dropped.
    clock.advanceMs(50);
    m->updateScanProgress(QStringLiteral("Two"), QStringLiteral("d2"), 1);
    EXPECT_EQ(m->currentScannedApp(), QStringLiteral("One"));
    // Now 170 ms have passed since "One", the last update that was shown, so "Three" gets through.
    clock.advanceMs(120);
    m->updateScanProgress(QStringLiteral("Three"), QStringLiteral("d3"), 1);
    EXPECT_EQ(m->currentScannedApp(), QStringLiteral("Three"));
    EXPECT_EQ(m->currentScanDetail(), QStringLiteral("d3"));
    m->cancelScan();
}

// Three bundles cover the kinds of cached answer: a listed one, one too small to list and one
// listed with a permission warning.
TEST_F(ManagerTest, TheScanCacheAnswersAnUnchangedBundleAtTheSameDepth)
{
    const QString listed = makeBundle(userApps(), QStringLiteral("Listed"), universal(1000, 2 << 20));
    const QString small = makeBundle(userApps(), QStringLiteral("Small"), universal(1000, 1000));
    const QString locked = makeBundle(userApps(), QStringLiteral("Locked"), universal(1000, 2 << 20));
    ::chmod(QFile::encodeName(locked + QStringLiteral("/Contents/MacOS/Locked")).constData(), 0555);
    auto m = makeManager();
    scan(*m, ScanDepth::safe);
    const QList<LipoAppModel> first = m->apps();
    // Small is below the listing limit. Locked stays listed although its executable lacks the
    // owner's write bit, which modeAccess() reads from the mode even for the superuser.
    ASSERT_EQ(first.size(), 2);
    const QString warning = localized("lipo_permission_warning_description");
    for (const LipoAppModel& a : first)
        if (a.name == QStringLiteral("Locked")) {
            EXPECT_EQ(a.error, warning);
            EXPECT_EQ(a.skippedReason, warning);
        }
    EXPECT_TRUE(log.withTag(QStringLiteral("LipoManager")).filter(QStringLiteral("Reusing")).isEmpty());

    // The main executable changes without the bundle folder changing: the old measurements stay.
    writeFile(listed + QStringLiteral("/Contents/MacOS/Listed"), universal(1000, 1000));
    log.clear();
    scan(*m, ScanDepth::safe);
    // A fresh measurement would find 1000 removable bytes and drop Listed, so an equal list proves
    // that the old numbers were used.
    EXPECT_EQ(m->apps(), first);
    // Three and not two: a bundle left off the list is cached too, so it need not be measured
    // again.
    EXPECT_EQ(log.withTag(QStringLiteral("LipoManager")).filter(QStringLiteral("Reusing scan cache for ")).size(), 3);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[LipoManager] Reusing scan cache for ") + small));

    // Another depth measures again.
    log.clear();
    scan(*m, ScanDepth::deep);
    EXPECT_TRUE(log.withTag(QStringLiteral("LipoManager")).filter(QStringLiteral("Reusing")).isEmpty());
    // The new depth reads the executable changed above, and Listed falls below the limit.
    EXPECT_EQ(names(*m), QStringList{QStringLiteral("Locked")});
}

// Fixture for thinning runs. `app` keeps the measurements from before the run and is what a test
// passes in, while entry() shows what the run wrote back to the manager.
class OptimizeTest : public ManagerTest {
protected:
    // One listed application with 2 MiB of removable main slice, 1.5 MiB of inner slices and
    // three removable language folders.
    void SetUp() override
    {
        ManagerTest::SetUp();
        bundle = makeBundle(userApps(), QStringLiteral("Photo"), universal(4000, 2 << 20),
            {
                {QStringLiteral("Contents/Frameworks/Kit.framework/Kit"), universal(1000, 1 << 20)},
                {QStringLiteral("Contents/Frameworks/Two.framework/Two"), universal(1000, 1 << 19)},
                {QStringLiteral("Contents/Resources/de.lproj/L.strings"), QByteArray(1000, 'd')},
                {QStringLiteral("Contents/Resources/fr.lproj/L.strings"), QByteArray(2000, 'f')},
                {QStringLiteral("Contents/Resources/ja.lproj/L.strings"), QByteArray(3000, 'j')},
                {QStringLiteral("Contents/Resources/en.lproj/L.strings"), QByteArray(3000, 'e')},
            });
        exe = bundle + QStringLiteral("/Contents/MacOS/Photo");
        manager = makeManager();
        // The deep scan also measures inner binaries and language folders, which the savings
        // checked below depend on.
        scan(*manager, ScanDepth::deep);
        ASSERT_EQ(manager->apps().size(), 1);
        app = manager->apps().at(0);
        ASSERT_EQ(app.binarySavings, 2 << 20);
        ASSERT_EQ(app.advancedBinarySavings, (1 << 20) + (1 << 19));
        // 1000 + 2000 + 3000 for de, fr and ja. The 3000 bytes of en are left out because the
        // preferred language is en-US.
        ASSERT_EQ(app.translationSavings, 6000);
        // Drops the scan's messages, so the first trace line a test sees belongs to its own run.
        log.clear();
    }

    // Runs the modes on the scanned application and waits. An empty optional means that the run
    // stopped or failed; a run that had nothing to remove still gives a result.
    std::optional<LipoOptimizationResult> optimize(const LipoModeSet& modes, bool backup = false)
    {
        return await(manager->optimize(app, modes, backup));
    }
    // Looks the list up anew on each call, so it reflects the latest run; the list must not be
    // empty.
    const LipoAppModel& entry() { return manager->apps().at(0); }

    QString bundle, exe;
    // Declared in the derived class, so it is destroyed before the clock, defaults and services of
    // the base classes that it uses.
    std::unique_ptr<LipoManager> manager;
    LipoAppModel app;
};

TEST_F(OptimizeTest, AllModesThinEverythingAndCountWhatWasRemoved)
{
    const auto r = optimize({LipoOptimizationMode::safe, LipoOptimizationMode::advanced, LipoOptimizationMode::languages}, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->appName, QStringLiteral("Photo"));
    // 2097152 + 1048576 + 524288 + 6000 = 3676016 bytes, the same parts that the scan had
    // promised.
    EXPECT_EQ(r->freedBytes, (2 << 20) + (1 << 20) + (1 << 19) + 6000);
    ASSERT_TRUE(r->backupPath);
    // The copy still holds both slices, which shows that it was made before the executable was
    // thinned.
    EXPECT_EQ(readAll(*r->backupPath + QStringLiteral("/Contents/MacOS/Photo")), universal(4000, 2 << 20));
    // The result is the bare x86_64 slice, not a universal file with a single entry.
    EXPECT_EQ(readAll(exe), thinMachO(kCpuTypeX86_64, 4000, 'i'));
    EXPECT_FALSE(lexists(bundle + QStringLiteral("/Contents/Resources/de.lproj")));
    EXPECT_TRUE(lexists(bundle + QStringLiteral("/Contents/Resources/en.lproj")));
    EXPECT_TRUE(entry().isOptimized);
    EXPECT_EQ(
        entry().completedModes, (LipoModeSet{LipoOptimizationMode::safe, LipoOptimizationMode::advanced, LipoOptimizationMode::languages}));
    EXPECT_EQ(entry().totalSavings(), 0);
    EXPECT_EQ(entry().advancedBinaryCount, 0);
    EXPECT_EQ(recorded, 1);
    EXPECT_FALSE(manager->isOptimizing());
    EXPECT_EQ(await(manager->validate(entry())), (LipoValidationResult{true, true, true, true, true}));
    const QStringList trace = log.withTag(QStringLiteral("LipoTrace"));
    // The total in the message is the one from before the run, so it is taken from `app`; entry()
    // is already at zero here.
    EXPECT_EQ(trace.first(),
        QStringLiteral("[LipoTrace] optimize entered: app=Photo, path=") + bundle
            + QStringLiteral(
                ", requestedModes=[\"safe\", \"advanced\", \"languages\"], effectiveModes=[\"safe\", \"advanced\", \"languages\"], signed=false, totalSavings=")
            + QString::number(app.totalSavings()));
    EXPECT_TRUE(trace.contains(QStringLiteral("[LipoTrace] main binary thinning result: app=Photo, attempted=true, success=true")));
    EXPECT_EQ(trace.last(), QStringLiteral("[LipoTrace] optimize finished/deferred cleanup: app=Photo, isOptimizing=false"));
    // The next scan measures the application again.
    log.clear();
    scan(*manager, ScanDepth::deep);
    // The depth is the same as in SetUp(), so the missing message shows that the run made the
    // cached measurements invalid.
    EXPECT_TRUE(log.withTag(QStringLiteral("LipoManager")).filter(QStringLiteral("Reusing")).isEmpty());
}

// With no modes each thinning step is skipped, but the run itself succeeds, so the backup and the
// achievement count still happen.
TEST_F(OptimizeTest, AnEmptyModeSetStillBacksUpAndCounts)
{
    const auto r = optimize({}, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->freedBytes, 0);
    EXPECT_TRUE(r->backupPath);
    EXPECT_EQ(readAll(exe), universal(4000, 2 << 20));
    EXPECT_TRUE(entry().completedModes.isEmpty());
    EXPECT_FALSE(entry().isOptimized);
    EXPECT_EQ(recorded, 1);
    // A skipped step is logged as not attempted yet successful; success=false would mean a failed
    // run.
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[LipoTrace] main binary thinning result: app=Photo, attempted=false, success=true")));
    EXPECT_FALSE(optimize({}, false)->backupPath);
}

TEST_F(OptimizeTest, ASafeRunWithNothingLeftToRemoveChangesNoSavings)
{
    // Thinned behind the manager's back after the scan, so the entry still promises 2 MiB that are
    // no longer there.
    writeFile(exe, thinMachO(kCpuTypeX86_64, 4000, 'i'));
    const auto r = optimize({LipoOptimizationMode::safe});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->freedBytes, 0);
    // Finding nothing to remove is no failure, but it does not mark the mode as done either, and
    // the scanned figure stays.
    EXPECT_EQ(entry().binarySavings, 2 << 20);
    EXPECT_FALSE(entry().completedModes.contains(LipoOptimizationMode::safe));
    EXPECT_FALSE(entry().isOptimized);
}

// Uses the immutable flag because it stops deletion even for the superuser, whom permission bits
// would not hold back.
TEST_F(OptimizeTest, ALanguageFolderLeftInPlaceIsReportedAndNotCountedAsFreed)
{
    const QString stuck = bundle + QStringLiteral("/Contents/Resources/fr.lproj/L.strings");
    const int fd = ::open(QFile::encodeName(stuck).constData(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    // Reads the flags, adds the immutable one and writes them back. The comma expression yields
    // the outcome of the second ioctl, so `immutable` is true when all steps worked; missing
    // privilege or file system support makes it false.
    const bool immutable = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
        && (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable) {
        if (fd >= 0)
            ::close(fd);
        GTEST_SKIP() << "this file system cannot mark a file immutable";
    }
    const auto r = optimize({LipoOptimizationMode::languages});
    // Cleared before the first assertion: an early return would otherwise leave a file that the
    // temporary directory cannot delete.
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->freedBytes, 1000 + 3000); // the folder still there frees nothing
    // A partial failure still returns a result, so the message on the entry is what tells the user
    // about it.
    EXPECT_EQ(entry().error, localized("storage_cleanup_partial_failure"));
    // The estimate stays at the full 6000 and is not lowered to the 2000 still on disk.
    EXPECT_EQ(entry().translationSavings, 6000);
    EXPECT_FALSE(entry().completedModes.contains(LipoOptimizationMode::languages));
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("[LipoTrace] optimize completed: app=Photo, freed=4000, translationRemovalFailed=true, isOptimized=false")));
}

// Three causes that stop a run before any file of the bundle is changed. The cases share one
// bundle, so each is undone before the next.
TEST_F(OptimizeTest, FailuresStopTheRunWithTheirTextAndLeaveTheAppAsItWas)
{
    // `arrange` breaks one thing and `key` names the text expected on the entry. The unreadable
    // case clears the mode of the bundle folder, which modeAccess() sees even as the superuser;
    // the missing executable is moved elsewhere in the bundle so that it can be put back.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* key;
        const char* logLine; // a prefix
    } cases[] = {
        {"F1 unreadable bundle", [&] { ::chmod(QFile::encodeName(bundle).constData(), 0); }, "lipo_full_disk_access_message",
            "[LipoManager] beginSecurityScopedAccess failed for Photo"},
        {"F3 executable missing", [&] { QFile::rename(exe, bundle + QStringLiteral("/Contents/Photo.moved")); }, "item_not_found",
            "[LipoManager] Executable does not exist: "},
        {"F5 backup failed",
            [&] {
                // A plain file where the backup folder belongs keeps the folder from being
                // created.
                QDir().mkpath(locations->dataHome() + QStringLiteral("/SorvanaZirezuv"));
                writeFile(locations->dataHome() + QStringLiteral("/SorvanaZirezuv/LipoBackups"), "a file in the way");
            },
            "lipo_backup_failed", "[LipoManager] Backup creation failed for Photo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        log.clear();
        // The backup is requested in each case, as the third one can fail nowhere else.
        const auto r = optimize({LipoOptimizationMode::safe, LipoOptimizationMode::languages}, true);
        EXPECT_FALSE(r);
        EXPECT_EQ(entry().error, localized(c.key));
        EXPECT_EQ(entry().skippedReason, localized(c.key));
        EXPECT_TRUE(log.lines().filter(QString::fromLatin1(c.logLine)).size() == 1) << log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(manager->isOptimizing());
        EXPECT_EQ(recorded, 0);
        // Undo the arrangement.
        ::chmod(QFile::encodeName(bundle).constData(), 0755);
        // The clean-up runs after each case, so the move back depends on whether this case moved
        // the file.
        if (lexists(bundle + QStringLiteral("/Contents/Photo.moved")))
            QFile::rename(bundle + QStringLiteral("/Contents/Photo.moved"), exe);
        QFile::remove(locations->dataHome() + QStringLiteral("/SorvanaZirezuv/LipoBackups"));
        // Checked after the undo, since the bundle could not be read while its mode was 0.
        EXPECT_EQ(readAll(exe), universal(4000, 2 << 20));
        EXPECT_TRUE(lexists(bundle + QStringLiteral("/Contents/Resources/de.lproj")));
    }
}

TEST_F(OptimizeTest, AReadOnlyExecutableGetsOnlyTheOwnerWriteBitAndItsModeBack)
{
    ::chmod(QFile::encodeName(exe).constData(), 0555);
    // The missing write bit does not stop the run: the file is thinned and ends with its old mode,
    // without the write bit.
    const auto r = optimize({LipoOptimizationMode::safe});
    ASSERT_TRUE(r);
    EXPECT_EQ(readAll(exe), thinMachO(kCpuTypeX86_64, 4000, 'i'));
    EXPECT_EQ(modeOf(exe), mode_t(0555));
}

TEST_F(OptimizeTest, AFailedMainThinningStopsBeforeInnerBinariesAndLanguages)
{
    // The x86_64 entry becomes i386: the arm64 slice is still removable, but no slice of this
    // build's architecture is there to keep.
    QByteArray patched = universal(4000, 2 << 20);
    // The first slice entry follows the 8-byte header, so its big-endian CPU type is in bytes 8 to
    // 11. Clearing byte 8 turns 0x01000007 into 7, which is i386; byte 11 holds the 7.
    patched[8] = 0;
    patched[11] = char(kCpuI386);
    writeFile(exe, patched);
    const auto r = optimize({LipoOptimizationMode::safe, LipoOptimizationMode::advanced, LipoOptimizationMode::languages});
    EXPECT_FALSE(r);
    EXPECT_EQ(readAll(exe), patched);
    // Inner binaries and languages come after the main executable, so its failure must leave both
    // as they were.
    EXPECT_EQ(readAll(bundle + QStringLiteral("/Contents/Frameworks/Kit.framework/Kit")), universal(1000, 1 << 20));
    EXPECT_TRUE(lexists(bundle + QStringLiteral("/Contents/Resources/de.lproj")));
    EXPECT_EQ(entry().error, localized("lipo_binary_write_failed"));
    EXPECT_EQ(entry().skippedReason, localized("lipo_binary_write_failed"));
    EXPECT_EQ(entry().translationSavings, 6000);
    EXPECT_EQ(recorded, 0);
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("[LipoTrace] optimize failed after thinning: app=Photo, error=") + localized("lipo_binary_write_failed")));
}

TEST_F(OptimizeTest, AnApplicationNoLongerListedIsLeftAlone)
{
    LipoAppModel gone = app;
    // Both path and name differ from the listed entry, so the manager cannot match this copy to
    // Photo.
    gone.bundlePath = userApps() + QStringLiteral("/Other.app");
    gone.name = QStringLiteral("Other");
    EXPECT_FALSE(await(manager->optimize(gone, {LipoOptimizationMode::safe}, true)));
    // Compares the whole log, so a message from a backup or a thinning step would fail the test
    // too.
    EXPECT_EQ(log.lines(),
        (QStringList{QStringLiteral("[LipoTrace] optimize entered: app=Other, path=") + gone.bundlePath
                + QStringLiteral(", requestedModes=[\"safe\"], effectiveModes=[\"safe\"], signed=false, totalSavings=")
                + QString::number(gone.totalSavings()),
            QStringLiteral("[LipoTrace] optimize stopped: app not found in manager.apps: app=Other, managerApps=[\"Photo\"]"),
            QStringLiteral("[LipoTrace] optimize finished/deferred cleanup: app=Other, isOptimizing=false")}));
    EXPECT_EQ(readAll(exe), universal(4000, 2 << 20));
}

TEST_F(OptimizeTest, ARunWhoseEntryWentAwayMeanwhileWritesNowhere)
{
    auto future = manager->optimize(app, {LipoOptimizationMode::safe, LipoOptimizationMode::languages}, true);
    // The run starts on the next turn; a new scan empties the list once it has begun and lists
    // nothing before the run ends.
    ASSERT_TRUE(sz::test::waitUntil([&] { return manager->isOptimizing(); }));
    // With a minute's delay the scan empties the list at once but cannot fill it again before the
    // run ends.
    manager->setScanStartDelayMs(60000);
    manager->scanApps(ScanDepth::safe);
    const auto r = await(future);
    // The files are thinned and the result is returned although there is no entry left to update.
    ASSERT_TRUE(r);
    EXPECT_TRUE(manager->apps().isEmpty());
    EXPECT_EQ(readAll(exe), thinMachO(kCpuTypeX86_64, 4000, 'i'));
    // Ends the scan that is still waiting for its delay.
    manager->cancelScan();
}

TEST_F(OptimizeTest, RestoreSetsTheOutcomeKeyAndAchievementCounterAdvances)
{
    const auto r = optimize({LipoOptimizationMode::safe}, true);
    ASSERT_TRUE(r);
    const QList<LipoBackupItem> items = await(manager->loadBackups());
    ASSERT_EQ(items.size(), 1);
    // Gives the restore a later time than the backup.
    clock.advance(5);
    EXPECT_TRUE(await(manager->restoreBackup(items[0])));
    EXPECT_EQ(manager->lastBackupOperationKey(), QStringLiteral("lipo_restore_success"));
    EXPECT_EQ(readAll(exe), universal(4000, 2 << 20));

    // Each thinned application counts with the achievements service, which unlocks at five.
    AchievementsManager::Services as;
    as.defaults = &*defaults;
    // Keeps the service from fetching statistics when it is created.
    as.fetchStatsAtStart = false;
    AchievementsManager achievementsService(std::move(as));
    // The thinning run above went to the fixture's `recorded` and not to the store, so the stored
    // counter starts at zero and these five calls make exactly 5.
    for (int i = 0; i < 5; ++i)
        achievementsService.recordLipoOptimizedApps(1);
    EXPECT_EQ(defaults->getInt(QStringLiteral("metrics_lipoOptimizedAppsCount")), 5);
    EXPECT_TRUE(defaults->boolOr(achievements::unlockedKey(AchievementID::lipo_master), false));
    manager->openBackupsFolder();
    // The callback records the path in place of opening a folder.
    EXPECT_EQ(opened, QStringList{manager->engine().backupsDirectory()});
}

// Access depends on whether the bundle can be read: the same call succeeds, then fails once the
// folder's mode is 0.
TEST_F(OptimizeTest, FileAccessIsDirectAndReadabilityDecides)
{
    EXPECT_TRUE(manager->requestFileAccess(app));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[LipoTrace] requestFileAccess: direct build, no security bookmark flow for Photo")));
    EXPECT_TRUE(manager->beginSecurityScopedAccess(app));
    ::chmod(QFile::encodeName(bundle).constData(), 0);
    EXPECT_FALSE(manager->beginSecurityScopedAccess(app));
    ::chmod(QFile::encodeName(bundle).constData(), 0755);
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("[LipoTrace] beginSecurityScopedAccess: app=Photo, started=false, readable=false, appStore=false")));
    manager->endSecurityScopedAccess(app); // nothing held: nothing happens
}

} // namespace sz::thinning::test
