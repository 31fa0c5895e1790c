/*
 * Tests a window state object against fakes: cleanup reports, navigation, scans, batch cleanups,
 * aborts, the launch campaign, the language and the tools it watches. Most tests build a Fixture,
 * drive the window by direct calls or by notices posted to its notification center, then read back
 * its getters, the stored defaults and the calls the fakes noted down. Batch cleanups go to a
 * scripted runner that only keeps its host, so the test plays the runner and reports progress and
 * the end through that host. Scans run a scripted body on a worker thread, so tests that need its
 * results wait on the event loop instead of reading at once. The campaign delay is moved by hand
 * through a fake scheduler.
 */
#include "WindowFakes.h"
#include "support/FakeAuthenticator.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/ToolScanQueueManager.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "support/TestEnvironment.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <mutex>

using namespace sz;
using namespace sz::window;
using namespace sz::window::test;
using Item = ZirezuvSidebarItem;

namespace {

// Builds a window on fakes that the test can still reach, since the shared pointers are kept here
// as well as handed over. The window gets plain pointers to the defaults, the center and the
// clock, so those must outlive it. Keep the window as the last member.
struct Fixture {
    sz::test::ScopedDefaults defaults;
    sz::test::FakeClock clock;
    NotificationCenter center;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::shared_ptr<FakeTools> tools = std::make_shared<FakeTools>();
    std::shared_ptr<ScriptedWork> work = std::make_shared<ScriptedWork>();
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<ScriptedBulkRunner> bulk = std::make_shared<ScriptedBulkRunner>();
    std::unique_ptr<ZirezuvWindowState> window;

    Fixture()
    {
        ZirezuvWindowState::Dependencies deps;
        deps.bulk = bulk;
        deps.defaults = &*defaults;
        deps.center = &center;
        deps.services = services;
        deps.tools = tools;
        deps.work = work;
        deps.scheduler = scheduler;
        deps.clock = &clock;
        window = std::make_unique<ZirezuvWindowState>(std::move(deps));
    }
    // Destroys the window first, while the objects it points to without owning them still exist.
    ~Fixture() { window.reset(); }

    // Reports a finished cleanup the way a tool does, through the center and not by a call on the
    // window. The tests read the effects on the next line, so they depend on the window handling
    // the notice before the post returns.
    void finish(const QString& tool, qint64 items, qint64 bytes, CleanupReportOptions o = {})
    {
        cleanup::postDidFinish(center, CleanupReport(tool, items, bytes, std::nullopt, clock.now(), o));
    }
};

} // namespace

// ---- finished clean-ups ----

TEST(WindowCleanup, SingleReportPlaysCreditsNotifiesAndOpensTheSheet)
{
    Fixture f;
    // 1073741824 is 1024 * 1024 * 1024, so the total below comes to exactly 1.0 GB and can be
    // compared without a tolerance.
    f.finish("Caches", 10, 1073741824, {.postSystemNotification = true});
    // Compares the whole list, so the order of the calls counts, and so does any extra one: the
    // history entry comes first and the system notification last.
    EXPECT_EQ(f.services->calls,
        (QStringList{"history:Caches", "sound", "record:Caches:1073741824", "submit:1073741824", "achievements", "notify:post"}));
    ASSERT_TRUE(f.window->activeCleanupReport().has_value());
    EXPECT_EQ(f.window->activeCleanupReport()->toolName(), "Caches");
    EXPECT_EQ(f.defaults->getDouble("metrics_totalGBCleaned"), 1.0);
    EXPECT_EQ(f.defaults->getInt("metrics_totalFilesDeleted"), 10);
    EXPECT_EQ(f.defaults->getInt("metrics_optimizationsCount"), 1);
    // The snapshot handed to the services already counts this cleanup, so the counters must be
    // updated before the snapshot is taken.
    EXPECT_EQ(f.services->snapshots.last().optimizationsCount, 1);
}

TEST(WindowCleanup, FlagsDecideSoundUsageEventAndSheet)
{
    Fixture f;
    // A report of zero bytes leaves out the "record" call, but it is still submitted as 0 and
    // still counts as one optimization.
    f.finish("Trash", 0, 0, {.playSound = false, .showSheet = false});
    EXPECT_EQ(f.services->calls, (QStringList{"history:Trash", "submit:0", "achievements", "notify:none"}));
    EXPECT_FALSE(f.window->activeCleanupReport().has_value());
    EXPECT_EQ(f.defaults->getInt("metrics_optimizationsCount"), 1);

    // A later report with a sheet takes the place of the one shown.
    f.finish("A", 1, 1);
    f.finish("B", 1, 1);
    EXPECT_EQ(f.window->activeCleanupReport()->toolName(), "B");
}

TEST(WindowCleanup, DuringABatchReportsOnlyCollectAndCredit)
{
    Fixture f;
    // Puts the window into batch mode by its flag alone. No runner is started, so the reports
    // below are the only input.
    f.window->setBulkCleaning(true);
    f.finish("Caches", 1, 100);
    f.finish("Trash", 2, -50);
    f.finish("Old Files", 3, 200);
    EXPECT_EQ(f.window->batchCleanupReports().size(), 3);
    // A negative size adds nothing and takes nothing away: 100 + 0 + 200 = 300, where a plain sum
    // would give 250. The report itself is still kept, hence three entries.
    EXPECT_EQ(f.window->batchCleanedBytes(), 300);
    EXPECT_EQ(f.defaults->getInt("metrics_optimizationsCount"), 3);
    EXPECT_EQ(f.services->calls.filter("history:").size(), 3);
    EXPECT_TRUE(f.services->calls.filter("sound").isEmpty());
    EXPECT_TRUE(f.services->calls.filter("notify").isEmpty());
    EXPECT_TRUE(f.services->calls.filter("record").isEmpty());
    EXPECT_FALSE(f.window->activeCleanupReport().has_value());
}

// Files moved to the Trash free nothing until the Trash is emptied, and emptying it records them:
// their bytes never enter the space freed, alone or in a batch, though the report is kept and shown.
TEST(WindowCleanup, FilesMovedToTheTrashAddNoSpaceFreed)
{
    Fixture f;
    // Starts from a total other than zero, so the later check tells an untouched total from one
    // that was reset.
    f.defaults->setDouble("metrics_totalGBCleaned", 1.0);
    f.finish("Large Files", 4, 1073741824, {.movedToTrash = true});
    // There is no "record" call here, yet the submitted size is still the full one: only the space
    // freed leaves these bytes out.
    EXPECT_EQ(f.services->calls, (QStringList{"history:Large Files", "sound", "submit:1073741824", "achievements", "notify:none"}));
    ASSERT_TRUE(f.window->activeCleanupReport().has_value());
    EXPECT_TRUE(f.window->activeCleanupReport()->movedToTrash());
    EXPECT_EQ(f.defaults->getDouble("metrics_totalGBCleaned"), 1.0);
    EXPECT_EQ(f.defaults->getInt("metrics_totalFilesDeleted"), 4);
    EXPECT_EQ(f.defaults->getInt("metrics_optimizationsCount"), 1);

    f.work->enabled = {"caches", "largefiles", "oldfiles"};
    // The advanced mode waits for its warning to be confirmed, so the runner has no host until
    // confirmBulkClean has run.
    f.window->handleBulkCleanRequest(BulkCleanMode::advanced);
    f.window->confirmBulkClean(); // the warning of the advanced mode
    ASSERT_TRUE(f.bulk->host);
    f.finish("Caches", 1, 100);
    f.finish("Old Files", 3, 200, {.movedToTrash = true}); // posted by the tool
    f.finish("Large Files", 2, 400, {.movedToTrash = true});
    EXPECT_EQ(f.window->batchCleanupReports().size(), 3);
    // Of 100 + 200 + 400 bytes only the first 100 count, because the other two reports are marked
    // as moved to the Trash.
    EXPECT_EQ(f.window->batchCleanedBytes(), 100);
    // The expected value is 100 bytes expressed in GB and added to the earlier 1.0. The Large
    // Files report from before the batch must not show up in it either.
    EXPECT_EQ(f.defaults->getDouble("metrics_totalGBCleaned"), 1.0 + 100.0 / 1073741824.0);
}

// Fault: the memory optimiser's report sat in the history as freed space (the total of freed space
// rightly left it out), so the history's reports added up to more than "Total Space Freed". Memory
// given back is no disk space, for the total, a batch and the usage log alike.
TEST(WindowCleanup, MemoryGivenBackAddsNoSpaceFreed)
{
    Fixture f;
    f.defaults->setDouble("metrics_totalGBCleaned", 1.0);
    // The tool given in the options marks this report as memory, not its name "RAM". The size
    // stays in the report while the space it counts as freed is zero.
    f.finish("RAM", 0, 30'000'000, {.tool = ZirezuvSidebarItem::ramOptimizer, .showSheet = false});
    EXPECT_EQ(f.services->calls.filter("history:").size(), 1);
    EXPECT_TRUE(f.services->calls.filter("record:").isEmpty()) << f.services->calls.join(' ').toStdString();
    EXPECT_EQ(f.defaults->getDouble("metrics_totalGBCleaned"), 1.0);
    EXPECT_EQ(f.defaults->getInt("metrics_optimizationsCount"), 1);
    EXPECT_TRUE(CleanupReport("RAM", 0, 30'000'000, std::nullopt, f.clock.now(), {.tool = ZirezuvSidebarItem::ramOptimizer}).freesMemory());
    EXPECT_EQ(
        CleanupReport("RAM", 0, 30'000'000, std::nullopt, f.clock.now(), {.tool = ZirezuvSidebarItem::ramOptimizer}).spaceFreedBytes(), 0);
    // The same size under a disk tool counts in full, so the tool alone makes the difference.
    EXPECT_EQ(CleanupReport("Caches", 0, 30'000'000, std::nullopt, f.clock.now(), {.tool = ZirezuvSidebarItem::caches}).spaceFreedBytes(),
        30'000'000);
}

TEST(WindowCleanup, NotificationWithoutAReportIsIgnored)
{
    Fixture f;
    // The notice has the right name but carries a number instead of a report. The window has to
    // check what the payload holds before using it, and here not even a history entry may be made.
    f.center.post(NoticeName::cleanupDidFinish, QVariant(42));
    EXPECT_TRUE(f.services->calls.isEmpty());
}

TEST(WindowCleanup, BackFromTheReportSheet)
{
    Fixture f;
    f.window->setSelection(Item::caches);
    // The report comes from another tool than the one selected. Going back follows the report, so
    // the window ends on App Thinning and not on Caches.
    f.finish("Lipo", 2, 10);
    f.window->returnFromCleanupReport();
    EXPECT_EQ(f.window->selection(), Item::appThinning);
    EXPECT_FALSE(f.window->activeCleanupReport().has_value());

    f.finish("Caches", 2, 10);
    // Going back from a Caches report clears the selection instead of choosing a tool.
    f.window->returnFromCleanupReport();
    EXPECT_EQ(f.window->selection(), std::nullopt);

    f.window->setSelection(Item::caches);
    f.finish("Caches", 2, 10);
    // Dismissing differs from going back: it closes the sheet and leaves the selection alone.
    f.window->dismissCleanupReport();
    EXPECT_EQ(f.window->selection(), Item::caches);
    EXPECT_FALSE(f.window->activeCleanupReport().has_value());
}

TEST(WindowCleanup, ClosingTheBatchSheetEitherWayClearsTheScanState)
{
    // Both ways out of the batch sheet must leave the same state, so the same checks run for each
    // on a fresh fixture.
    for (bool viaBack : {false, true}) {
        Fixture f;
        // A scan is started first so that there are module statuses, a scanning flag and a monitor
        // task to clear. Without it several of the checks below would hold from the outset.
        f.window->startGlobalScan();
        f.window->setSelection(Item::caches);
        // The record is a plain QVariant, and an invalid one means that no batch sheet is open.
        f.window->setActiveBatchCleanupReport(QVariantMap{{"totalBytesFreed", 1}});
        viaBack ? f.window->returnFromBatchCleanupReport() : f.window->dismissBatchCleanupReport();
        EXPECT_FALSE(f.window->activeBatchCleanupReport().isValid());
        EXPECT_EQ(f.window->selection(), std::nullopt);
        EXPECT_TRUE(f.window->scanModuleStatuses().empty());
        EXPECT_FALSE(f.window->isGlobalScanning());
        EXPECT_TRUE(f.window->isMonitorTaskCancelled());
    }
}

// ---- sidebar taps and selection ----

TEST(WindowSelection, TapsToggleAndSettingsRechecksPermissionsOnlyWhenOpened)
{
    Fixture f;
    f.window->tapRow("settings");
    EXPECT_EQ(f.window->selection(), Item::settings);
    EXPECT_EQ(f.services->calls.filter("checkAllInBackground").size(), 1);
    // The second tap on the same row clears the selection. It opens nothing, so the count of
    // permission checks stays at 1.
    f.window->tapRow("settings");
    EXPECT_EQ(f.window->selection(), std::nullopt);
    EXPECT_EQ(f.services->calls.filter("checkAllInBackground").size(), 1);
}

TEST(WindowSelection, EveryNavigationRefreshesAvailabilityWithConsentOnly)
{
    Fixture f;
    f.window->setSelection(Item::caches);
    f.window->setSelection(std::nullopt);
    // Choosing a tool and then clearing the selection together give one refresh, not two.
    EXPECT_EQ(f.services->calls.filter("refreshAvailability").size(), 1);
    f.services->consent = false;
    f.window->setSelection(Item::storage);
    // The count stays at 1 because consent is now off; the selection itself still changes.
    EXPECT_EQ(f.services->calls.filter("refreshAvailability").size(), 1);
}

TEST(WindowSelection, ANewServiceMapSwitchesTheShownToolOffAndOnAtOnce)
{
    Fixture f;
    f.window->setSelection(Item::caches);
    // The spies are made after the selection, so its own signals are not counted and each spy must
    // see exactly one from the new map.
    QSignalSpy route(f.window.get(), &ZirezuvWindowState::routeChanged);
    QSignalSpy rows(f.window.get(), &ZirezuvWindowState::toolAvailabilityChanged);
    f.services->setAvailability({{"caches", false}, {"lipo", true}});
    EXPECT_EQ(route.count(), 1);
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(f.window->currentRoute().kind, Route::Kind::maintenance);
    EXPECT_EQ(f.window->toolAvailabilityValue(), (QVariantMap{{"caches", false}, {"lipo", true}}));
    // A tool missing from the map counts as available. With the empty map Caches goes back from
    // the maintenance page to its screen without being named.
    f.services->setAvailability({});
    EXPECT_EQ(f.window->currentRoute().kind, Route::Kind::screen);
    EXPECT_TRUE(f.window->toolAvailabilityValue().isEmpty());
}

TEST(WindowSelection, EventsThatSelect)
{
    Fixture f;
    f.window->setSelection(Item::caches);
    f.center.post(NoticeName::openAboutView);
    EXPECT_EQ(f.window->selection(), Item::about);

    f.center.post(NoticeName::openStorageView, QString("/media/usb"));
    EXPECT_EQ(f.window->selection(), Item::storage);
    EXPECT_EQ(f.window->preferredStorageMountPoint(), QString("/media/usb"));
    EXPECT_EQ(f.window->routeValue().value("preferredStorageMountPoint"), "/media/usb");
    f.center.post(NoticeName::openStorageView, QString("/media/other"));
    EXPECT_EQ(f.window->preferredStorageMountPoint(), QString("/media/other"));
    // A payload that is not a string clears the mount point kept from the notice before. QVariant
    // would turn 7 into the text "7", so the window must look at the type and not merely convert.
    f.center.post(NoticeName::openStorageView, 7);
    EXPECT_EQ(f.window->preferredStorageMountPoint(), std::nullopt);

    // An activity that belongs to no tool opens Home.
    f.window->openScanActivity(std::optional<Item>());
    EXPECT_EQ(f.window->selection(), Item::home);
}

// ---- scan entry points and permission setup ----

TEST(WindowScans, RequestsStartAtOnceOrLeaveOnePendingRequest)
{
    Fixture f;
    f.window->requestGlobalScan();
    EXPECT_TRUE(f.window->isGlobalScanning());
    // Starting with the permissions already handled also stores the setup as completed.
    EXPECT_EQ(f.defaults->getBool("permissionSetupCompleted"), true);
    // Ends the run here, so the second half begins with no scan of this window under way.
    f.window->handleAbortScanRequested();

    Fixture g;
    g.services->permissionsHandled = false;
    g.window->requestGlobalScan();
    EXPECT_FALSE(g.window->isGlobalScanning());
    EXPECT_TRUE(g.window->showingPermissionSetup());
    EXPECT_TRUE(g.window->pendingGlobalScanRequested());
    EXPECT_FALSE(g.window->pendingCustomScanModules().has_value());
    // The window keeps at most one waiting request. The custom one replaces the global one, so
    // completing the setup can start only the later choice.
    g.window->requestCustomScan({"caches"});
    EXPECT_FALSE(g.window->pendingGlobalScanRequested());
    EXPECT_EQ(g.window->pendingCustomScanModules(), QStringList{"caches"});
}

TEST(WindowScans, CompletingThePermissionSetup)
{
    struct Case {
        bool pendingGlobal;
        std::optional<QStringList> pendingCustom;
        ScanType type;
        bool scans;
        QStringList modules;
    };
    // A waiting request outranks the type chosen in the setup. With none waiting, automatic scans
    // all three modules and custom scans nothing. With a global request waiting, even custom scans
    // all three; with a custom request for "lipo", automatic scans just that one.
    const Case cases[] = {
        {false, std::nullopt, ScanType::automatic, true, {"caches", "lipo", "storage"}},
        {false, std::nullopt, ScanType::custom, false, {}},
        {true, std::nullopt, ScanType::custom, true, {"caches", "lipo", "storage"}},
        {false, QStringList{"lipo"}, ScanType::automatic, true, {"lipo"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // While the permissions are not handled, the requests below are held back instead of
        // started, which is what leaves something pending for completePermissionSetup.
        f.services->permissionsHandled = false;
        if (c.pendingCustom)
            f.window->requestCustomScan(*c.pendingCustom);
        else if (c.pendingGlobal)
            f.window->requestGlobalScan();
        f.window->setSelection(Item::caches);
        f.window->completePermissionSetup(c.type);
        EXPECT_FALSE(f.window->showingPermissionSetup());
        EXPECT_EQ(f.window->selection(), std::nullopt);
        EXPECT_EQ(f.window->isGlobalScanning(), c.scans);
        // Collects the module keys in the order the window lists them. The comparison below
        // therefore checks the order as well as the choice of modules.
        QStringList modules;
        for (const auto& entry : f.window->scanModuleStatuses())
            modules << entry.first;
        EXPECT_EQ(modules, c.modules);
        // The waiting request is used up, whichever case it was, so a later setup cannot start it
        // a second time.
        EXPECT_FALSE(f.window->pendingGlobalScanRequested());
        EXPECT_FALSE(f.window->pendingCustomScanModules().has_value());
        f.window->handleAbortScanRequested();
    }
}

TEST(WindowScans, EntryPointsRefuseASecondScanAndEmptyCustomSets)
{
    Fixture f;
    f.defaults->setString("automaticScanDepth", "deep");
    // Modules that are not enabled are dropped from a custom set. Here that leaves it empty, and
    // an empty custom set starts nothing.
    f.window->startCustomScan({"notenabled"});
    EXPECT_FALSE(f.window->isGlobalScanning());
    f.window->startGlobalScan();
    EXPECT_TRUE(f.window->isGlobalScanning());
    // The depth comes from the "automaticScanDepth" default stored above, before the scan starts.
    EXPECT_EQ(f.window->activeScanConfidence(), ScanDepth::deep);
    EXPECT_EQ(f.window->currentScanStartTime(), f.clock.now());
    // The running scan wins: had this call been accepted, the list would hold one module and not
    // three.
    f.window->startCustomScan({"caches"});
    EXPECT_EQ(f.window->scanModuleStatuses().size(), 3u);
    f.window->handleAbortScanRequested();

    Fixture none;
    none.work->enabled = {};
    none.window->startGlobalScan(); // every tool hidden: still scanning, with nothing to run
    EXPECT_TRUE(none.window->isGlobalScanning());
    EXPECT_TRUE(none.window->scanModuleStatuses().empty());
    // A global scan with no modules still goes through the normal end, which arrives through the
    // event loop, so completion has to be waited for.
    EXPECT_TRUE(sz::test::waitUntil([&] { return none.window->isGlobalScanComplete(); }));
}

TEST(WindowScans, ResetLeavesTheCancelledHandleAndRunAgainSkipsThePermissionCheck)
{
    Fixture f;
    std::atomic<bool> release{false};
    // Keeps the worker busy until it is asked to stop or released, so the reset below meets a scan
    // that is really running. The flag is atomic because two threads use it.
    f.work->body = [&](ScanProgress&, std::stop_token stop) {
        while (!stop.stop_requested() && !release)
            std::this_thread::yield();
    };
    f.window->startGlobalScan();
    f.window->resetScanState();
    // A reset cancels the task but keeps its handle, whereas an abort drops the handle. Code that
    // wants to know whether a scan is live must not go by hasMonitorTask alone.
    EXPECT_TRUE(f.window->hasMonitorTask());
    EXPECT_TRUE(f.window->isMonitorTaskCancelled());
    EXPECT_FALSE(f.window->isGlobalScanning());
    f.window->runScanAgain();
    EXPECT_TRUE(f.window->isGlobalScanning());
    // The filter matches parts of strings, so this also rules out "checkAllInBackground".
    EXPECT_TRUE(f.services->calls.filter("checkAll").isEmpty());
    release = true;
    f.window->handleAbortScanRequested();
}

// A scan the user starts takes the results the tools hold as they are (the run marks such a tool
// complete without scanning it again): neither starter clears a tool's "scanned" marker, nor does
// a plain reset (the summary's back); running again clears every tool's.
TEST(WindowScans, OnlyRunningAgainClearsTheScannedMarkers)
{
    Fixture f;
    f.work->enabled = {"caches", "lipo", "storage", "trashdownloads"};
    f.window->startGlobalScan();
    EXPECT_TRUE(f.tools->clearedMarkers.isEmpty());
    f.window->handleAbortScanRequested();

    f.window->resetScanState();
    f.window->startCustomScan({"trashdownloads"});
    EXPECT_TRUE(f.tools->clearedMarkers.isEmpty());
    f.window->handleAbortScanRequested();

    f.window->runScanAgain();
    // All the markers go in one call. The keys checked below include tools that are not enabled
    // here, such as "largefiles", so the list does not depend on what the next scan covers.
    ASSERT_EQ(f.tools->clearedMarkers.size(), 1);
    const QStringList all = f.tools->clearedMarkers.first();
    for (const char* key : {"lipo", "bgservices", "caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "privacysweep"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(key))) << key;
    f.window->handleAbortScanRequested();
}

// The multi-tool scan runs on a worker thread; its reports reach the window in the order made,
// and nothing from a run that was aborted shows afterwards.
TEST(WindowScans, HeavyWorkRunsOffTheMainThreadInOrder)
{
    Fixture f;
    std::mutex m;
    QStringList seen;
    // Writes down the full status list at each change, so that both the order of the reports and
    // the states in between can be checked. The window is the context object, which ties the
    // connection to its life and its thread.
    QObject::connect(f.window.get(), &ZirezuvWindowState::scanStateChanged, f.window.get(), [&] {
        QStringList states;
        for (const auto& [key, status] : f.window->scanModuleStatuses())
            states << key + "=" + QString::number(int(status));
        std::lock_guard g(m);
        seen << states.join(",") + (f.window->isGlobalScanComplete() ? " done" : "");
    });
    // Two reports for each of three modules make six changes. Together with the starting state and
    // the completion, that gives the eight lines expected below.
    f.work->body = [](ScanProgress& p, std::stop_token) {
        for (const char* key : {"caches", "lipo", "storage"}) {
            p.setModuleStatus(key, ScanStatus::running);
            p.setModuleStatus(key, ScanStatus::complete);
        }
    };
    f.window->startGlobalScan();
    EXPECT_TRUE(f.window->isGlobalScanning());
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.window->isGlobalScanComplete(); }));
    EXPECT_TRUE(f.work->ranOffMain);
    EXPECT_FALSE(f.window->isGlobalScanning());
    // The digits are the status values: 0 pending, 1 running, 2 complete. No step may be skipped
    // or merged, and " done" may appear only after the last module is complete.
    const QStringList expected = {
        "caches=0,lipo=0,storage=0",
        "caches=1,lipo=0,storage=0",
        "caches=2,lipo=0,storage=0",
        "caches=2,lipo=1,storage=0",
        "caches=2,lipo=2,storage=0",
        "caches=2,lipo=2,storage=1",
        "caches=2,lipo=2,storage=2",
        "caches=2,lipo=2,storage=2 done",
    };
    // The first line is the start (scanning flags, then the pending statuses).
    ASSERT_GE(seen.size(), expected.size());
    // Only the last eight entries are compared, because the start may signal more than once before
    // all the statuses are in place.
    EXPECT_EQ(seen.mid(seen.size() - expected.size()), expected);
}

TEST(WindowScans, ReportsOfAnAbortedRunAreDropped)
{
    Fixture f;
    std::atomic<bool> aborted{false};
    std::atomic<bool> reported{false};
    // This body ignores its stop token, so it outlives the abort and reports once more afterwards.
    // That late report is the one the window has to drop.
    f.work->body = [&](ScanProgress& p, std::stop_token) {
        p.setModuleStatus("caches", ScanStatus::running);
        while (!aborted)
            std::this_thread::yield();
        p.setModuleStatus("caches", ScanStatus::complete); // late, after the abort
        reported = true;
    };
    f.window->startGlobalScan();
    // Waits until the first report has reached the window. Aborting sooner would not show that the
    // running status is taken back.
    ASSERT_TRUE(sz::test::waitUntil(
        [&] { return !f.window->scanModuleStatuses().empty() && f.window->scanModuleStatuses()[0].second == ScanStatus::running; }));
    f.center.post(NoticeName::abortScanRequested);
    aborted = true;
    // First the worker must have made its late report, then the pending events are handled, so a
    // report that was let through would be visible by the next check.
    ASSERT_TRUE(sz::test::waitUntil([&] { return bool(reported); }));
    QCoreApplication::processEvents();
    // The abort sets the module that was running back to pending. If the late report had counted,
    // this would read complete.
    EXPECT_EQ(f.window->scanModuleStatuses()[0].second, ScanStatus::pending);
    EXPECT_TRUE(f.window->isGlobalScanComplete());
    EXPECT_FALSE(f.window->isGlobalScanning());
}

TEST(WindowScans, BatchCleanupRunsThroughTheRunnerAndEndsWithOneSummary)
{
    Fixture f;
    f.work->enabled = {"storage", "lipo", "trashdownloads", "caches"};
    f.window->handleBulkCleanRequest(BulkCleanMode::safe);
    // The scripted runner notes the start and keeps the host, but does no work. Everything up to
    // the end of the batch is played by the test.
    ASSERT_EQ(f.bulk->starts, 1);
    EXPECT_TRUE(f.window->isBulkCleaning());
    EXPECT_TRUE(f.window->isGlobalScanning());
    EXPECT_FALSE(f.window->isGlobalScanComplete());
    // Only the cleanable tools that are enabled, every one pending.
    EXPECT_EQ(f.bulk->runSet, (QStringList{"caches", "trashdownloads", "storage"}));
    ASSERT_EQ(f.window->scanModuleStatuses().size(), 3u);
    for (const auto& [key, status] : f.window->scanModuleStatuses())
        EXPECT_EQ(status, ScanStatus::pending) << key.toStdString();

    // A second request while the run holds the window is dropped.
    f.window->handleBulkCleanRequest(BulkCleanMode::safe);
    EXPECT_EQ(f.bulk->starts, 1);

    // The host is the runner's way back into the window: statuses, extra report rows and the end
    // of the run all go through it.
    BulkCleanHost& host = *f.bulk->host;
    host.setBulkModuleStatus("caches", ScanStatus::running);
    f.finish("Caches", 1, 100); // posted by the tool: joins the batch and the history
    host.setBulkModuleStatus("caches", ScanStatus::complete);
    // The storage step's own row joins the batch only.
    host.addBatchReport(CleanupReport("Storage", 0, 0, std::nullopt, f.clock.now()));
    EXPECT_EQ(f.window->batchCleanupReports().size(), 2);
    EXPECT_EQ(f.window->batchCleanedBytes(), 100);
    EXPECT_EQ(f.services->calls.filter("history:"), QStringList{"history:Caches"});
    EXPECT_EQ(f.window->scanModuleStatuses()[0].second, ScanStatus::complete);

    // A finished run clears the rows, the reports and the byte count, and keeps only the record
    // passed in. The scan does not count as complete, so the window does not fall back to the
    // summary.
    host.finishBulkClean(QVariantMap{{"totalBytesFreed", 100}});
    EXPECT_FALSE(f.window->isBulkCleaning());
    EXPECT_FALSE(f.window->isGlobalScanning());
    EXPECT_FALSE(f.window->isGlobalScanComplete());
    EXPECT_TRUE(f.window->scanModuleStatuses().empty());
    EXPECT_TRUE(f.window->batchCleanupReports().isEmpty());
    EXPECT_EQ(f.window->batchCleanedBytes(), 0);
    EXPECT_EQ(f.window->activeBatchCleanupReport().toMap().value("totalBytesFreed").toLongLong(), 100);
}

// The abort stops a one-click cleanup after the tool in hand: its run still reaches its end, and
// its record (what went until then) is shown.
TEST(WindowScans, AnAbortedBatchEndsWithTheRecordOfWhatWent)
{
    Fixture f;
    f.work->enabled = {"caches", "trashdownloads", "storage"};
    f.window->handleBulkCleanRequest(BulkCleanMode::safe);
    BulkCleanHost& host = *f.bulk->host;
    host.setBulkModuleStatus("caches", ScanStatus::running);
    f.center.post(NoticeName::abortScanRequested);
    // The abort asks the runner to stop, not to cancel, so the tool in hand can finish and the run
    // still ends through its host.
    EXPECT_EQ(f.bulk->stops, 1);
    EXPECT_EQ(f.bulk->cancels, 0);
    EXPECT_EQ(f.tools->actions, QStringList{"abortAll"});
    // Until the tool in hand has stopped, the run holds the window.
    EXPECT_TRUE(f.window->isBulkCleaning());
    EXPECT_TRUE(f.window->isGlobalScanning());
    // A new scan is refused although the abort has been sent: the run gives up the window only
    // when it calls finishBulkClean.
    f.window->startGlobalScan();
    EXPECT_FALSE(f.window->hasMonitorTask()) << "a scan started while the stopped run wound down";
    f.finish("Caches", 1, 10); // what the tool removed before it stopped
    host.setBulkModuleStatus("caches", ScanStatus::complete);
    EXPECT_EQ(f.window->batchCleanupReports().size(), 1);
    EXPECT_TRUE(f.services->calls.filter("sound").isEmpty()) << "a report of the batch played its own sound";

    host.finishBulkClean(QVariantMap{{"totalBytesFreed", 10}});
    EXPECT_FALSE(f.window->isBulkCleaning());
    EXPECT_FALSE(f.window->isGlobalScanning());
    EXPECT_FALSE(f.window->isGlobalScanComplete());
    EXPECT_EQ(f.window->activeBatchCleanupReport().toMap().value("totalBytesFreed").toLongLong(), 10);

    // A run stopped at its gate ends as refused: the summary again, no record.
    Fixture g;
    g.work->enabled = {"caches"};
    g.window->handleBulkCleanRequest(BulkCleanMode::safe);
    g.bulk->host->abandonBulkClean(); // what the runner's stop does there
    g.center.post(NoticeName::abortScanRequested);
    EXPECT_FALSE(g.window->isBulkCleaning());
    EXPECT_FALSE(g.window->isGlobalScanning());
    EXPECT_TRUE(g.window->isGlobalScanComplete());
    EXPECT_FALSE(g.window->activeBatchCleanupReport().isValid());
}

// A reset while a one-click cleanup runs clears what Home shows; the run goes on to its end, keeps
// gathering its reports and shows its record; no other run starts before.
TEST(WindowScans, AResetDuringABatchLeavesItsRunToItsRecord)
{
    Fixture f;
    f.work->enabled = {"caches", "trashdownloads"};
    f.window->handleBulkCleanRequest(BulkCleanMode::safe);
    BulkCleanHost& host = *f.bulk->host;
    f.finish("Caches", 1, 100);
    f.window->resetScanState();
    EXPECT_EQ(f.bulk->cancels, 0);
    // The flag already reads false although the run goes on. It tells what is shown, not whether
    // another run may start, so the refusal below must rest on something else.
    EXPECT_FALSE(f.window->isBulkCleaning());
    EXPECT_FALSE(f.window->isGlobalScanning());
    EXPECT_TRUE(f.window->scanModuleStatuses().empty());
    f.window->runScanAgain();
    EXPECT_FALSE(f.window->isGlobalScanning()) << "a scan started while the cleanup ran";
    EXPECT_FALSE(f.window->hasMonitorTask());
    // A status that arrives after the reset must not bring back the rows that were cleared.
    host.setBulkModuleStatus("trashdownloads", ScanStatus::running);
    EXPECT_TRUE(f.window->scanModuleStatuses().empty());
    // This report still belongs to the batch even though the batch flag is off, so it must not
    // open a sheet of its own.
    f.finish("Trash", 2, 50);
    EXPECT_FALSE(f.window->activeCleanupReport().has_value()) << "a report of the run opened its own sheet";
    host.finishBulkClean(QVariantMap{{"totalBytesFreed", 150}});
    EXPECT_EQ(f.window->activeBatchCleanupReport().toMap().value("totalBytesFreed").toLongLong(), 150);
    EXPECT_FALSE(f.window->isGlobalScanning());
    EXPECT_FALSE(f.window->isGlobalScanComplete());
}

TEST(WindowScans, RefusedBatchReturnsToTheSummaryWithItsStatusesPending)
{
    Fixture f;
    f.work->enabled = {"caches"};
    f.window->handleBulkCleanRequest(BulkCleanMode::safe);
    // Abandoning differs from finishing: the rows stay, all pending, the scan counts as complete
    // so the summary returns, and no record is made.
    f.bulk->host->abandonBulkClean();
    EXPECT_FALSE(f.window->isBulkCleaning());
    EXPECT_FALSE(f.window->isGlobalScanning());
    EXPECT_TRUE(f.window->isGlobalScanComplete());
    ASSERT_EQ(f.window->scanModuleStatuses().size(), 1u);
    EXPECT_EQ(f.window->scanModuleStatuses()[0].second, ScanStatus::pending);
    EXPECT_FALSE(f.window->activeBatchCleanupReport().isValid());
}

TEST(WindowScans, TheBatchCleanupIsGatedByItsRunAloneSoTheUserIsAskedOnce)
{
    // The run asks before it selects anything (the dashboard's batch tests cover that gate);
    // the window hands the request over without a question of its own.
    Fixture f;
    f.defaults->setBool("requireTouchIDForCleanup", true);
    // Would refuse if it were asked. A question from the window would therefore show up among the
    // reasons and also keep the runner from starting.
    sz::test::FakeAuthenticator auth(sz::test::FakeAuthenticator::Answer::No);
    sz::Authenticator::setShared(&auth);
    f.window->handleBulkCleanRequest(BulkCleanMode::safe);
    // Gives a question put off to a later turn of the event loop the chance to appear before the
    // reasons are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(auth.reasons().isEmpty());
    EXPECT_EQ(f.bulk->starts, 1);
    // The authenticator is a local object, so the shared pointer must be cleared before it goes
    // out of scope, or later tests would use a destroyed one.
    sz::Authenticator::setShared(nullptr);
}

// ---- bulk-clean warning ----

TEST(WindowBulkWarning, ConfirmAndCancel)
{
    Fixture f;
    // This mode needs a confirmation, so the request only stores the mode and shows the warning.
    f.window->handleBulkCleanRequest(BulkCleanMode::complete);
    EXPECT_TRUE(f.window->showingBulkCleanWarning());
    EXPECT_EQ(f.window->pendingBulkCleanMode(), BulkCleanMode::complete);
    // The warning has two forms and the "appVisual" default picks one. Changing it to "system"
    // switches the open warning to the alert without a new request.
    EXPECT_TRUE(f.window->bulkCleanOverlayPresented());
    EXPECT_FALSE(f.window->bulkCleanAlertPresented());
    f.defaults->setString("appVisual", "system");
    EXPECT_TRUE(f.window->bulkCleanAlertPresented());
    f.window->setBulkCleanAlertPresented(true); // does nothing
    EXPECT_TRUE(f.window->showingBulkCleanWarning());
    // Closing the alert counts as cancelling: the pending mode is dropped and nothing starts.
    f.window->setBulkCleanAlertPresented(false);
    EXPECT_FALSE(f.window->showingBulkCleanWarning());
    EXPECT_FALSE(f.window->pendingBulkCleanMode().has_value());
    EXPECT_FALSE(f.window->isBulkCleaning());

    f.window->handleBulkCleanRequest(BulkCleanMode::advanced);
    // Confirming uses up the pending mode as it starts the batch, so a second confirmation has
    // nothing to act on.
    f.window->confirmBulkClean();
    EXPECT_FALSE(f.window->showingBulkCleanWarning());
    EXPECT_FALSE(f.window->pendingBulkCleanMode().has_value());
    EXPECT_TRUE(f.window->isBulkCleaning());

    // Confirm while a batch runs: nothing new starts, both fields are cleared.
    f.window->handleBulkCleanRequest(BulkCleanMode::complete);
    f.window->confirmBulkClean();
    EXPECT_FALSE(f.window->showingBulkCleanWarning());
    EXPECT_TRUE(f.window->isBulkCleaning());
    f.window->handleAbortScanRequested();

    Fixture g;
    // Without a pending mode a confirmation has nothing to run, so it must leave the window idle.
    g.window->confirmBulkClean(); // nothing pending
    EXPECT_FALSE(g.window->isBulkCleaning());
}

// ---- abort and the other handlers ----

TEST(WindowHandlers, AbortStopsEverythingInOrder)
{
    Fixture f;
    // Sets four tools to work so that the abort meets tool activity as well as the scan and the
    // batch started below.
    for (Item item : {Item::caches, Item::loginItems, Item::networkScanner, Item::maintenance}) {
        f.tools->current[item].isWorking = true;
        f.tools->current[item].activity = ToolStatus::Activity{"Working"};
    }
    f.window->startGlobalScan();
    f.window->setBulkCleaning(true);
    f.finish("Caches", 1, 10);
    f.center.post(NoticeName::abortScanRequested);
    // The tools stop once, after the queue is emptied, so no scan that ends starts a waiting one.
    EXPECT_EQ(f.tools->actions, QStringList{"abortAll"});
    EXPECT_TRUE(f.window->toolScanQueue().queue().isEmpty());
    EXPECT_FALSE(f.window->isAnyScanRunning());
    EXPECT_TRUE(f.window->scanActivities().isEmpty());
    // Unlike a reset, an abort lets go of the task handle altogether.
    EXPECT_FALSE(f.window->hasMonitorTask());
    // The batch flag was set by hand with no runner behind it, so it drops at once. With a real
    // run it stays up until the run reports its end.
    EXPECT_FALSE(f.window->isBulkCleaning());
    EXPECT_TRUE(f.window->batchCleanupReports().isEmpty());
    EXPECT_EQ(f.window->batchCleanedBytes(), 0);
    EXPECT_FALSE(f.window->isGlobalScanning());
    EXPECT_TRUE(f.window->isGlobalScanComplete());
}

// An abort with nothing running still ends in the completed state, so callers need not check for a
// scan first.
TEST(WindowHandlers, AbortWhileIdleStillMarksTheScanComplete)
{
    Fixture f;
    f.window->handleAbortScanRequested();
    EXPECT_TRUE(f.window->isGlobalScanComplete());
    EXPECT_TRUE(f.window->toolScanQueue().queue().isEmpty());
}

TEST(WindowHandlers, PanelAbortOfOneActivity)
{
    Fixture f;
    int aborts = 0;
    f.center.addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++aborts; });
    // Aborting the global activity goes out as the general notice, which every observer of it
    // hears. Aborting a single tool, as below, calls only that tool and posts nothing general.
    f.window->abortScanActivity("global");
    EXPECT_EQ(aborts, 1);

    Fixture g;
    g.tools->current[Item::storage].isWorking = true;
    g.tools->current[Item::storage].activity = ToolStatus::Activity{"Verifying"};
    // Changing the fake's map tells nobody, so the window has to be told to read the tools again
    // before it can know the activity.
    g.window->toolsChanged();
    g.window->abortScanActivity("storage");
    EXPECT_EQ(g.tools->actions, QStringList{"cancelScan:storage"});
}

TEST(WindowHandlers, TouchBarRequests)
{
    Fixture f;
    f.window->setSelection(Item::caches);
    f.center.post(NoticeName::touchBarCustomScan);
    EXPECT_EQ(f.window->selection(), std::nullopt);
    // The trigger is a counter and not a flag, so each request can be told from the one before.
    // The selection is cleared at once, the counter goes up later through the event loop.
    EXPECT_EQ(f.window->touchBarCustomScanTrigger(), 0); // raised on a later turn
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.window->touchBarCustomScanTrigger() == 1; }));

    f.window->setSelection(Item::caches);
    f.center.post(NoticeName::touchBarAutoScan);
    EXPECT_EQ(f.window->selection(), std::nullopt);
    // Here contains() compares whole strings, so the background check does not satisfy it: the
    // automatic scan goes through the full permission check.
    EXPECT_TRUE(f.services->calls.contains("checkAll"));
    EXPECT_TRUE(f.window->isGlobalScanning());
    f.window->handleAbortScanRequested();
}

TEST(WindowHandlers, BecomingActiveRechecksPermissionsAndDiskAccess)
{
    Fixture f;
    // Access may have changed while another application was in front, so both the permissions and
    // the tools' disk access are looked at again.
    f.window->handleAppDidBecomeActive();
    EXPECT_TRUE(f.services->calls.contains("checkAllInBackground"));
    EXPECT_EQ(f.tools->actions, QStringList{"checkAccessAgain"});
}

TEST(WindowHandlers, DockBadgeFollowsThePanel)
{
    Fixture f;
    f.window->setSelection(Item::home);
    f.window->startGlobalScan(); // the dashboard shows it: panel empty, but a scan runs
    // The badge has not been written at all, which is different from the empty text that a cleared
    // badge leaves at the end of this test.
    EXPECT_EQ(f.services->dockBadge, "<unset>");
    f.window->handleAbortScanRequested();

    Fixture g;
    g.tools->current[Item::duplicateFiles].isWorking = true;
    // A progress of 0.5 becomes "50%". Work without a known progress shows "..." and no work at
    // all clears the text.
    g.tools->current[Item::duplicateFiles].activity = ToolStatus::Activity{"Comparing", 0.5};
    g.window->toolsChanged();
    EXPECT_EQ(g.services->dockBadge, "50%");
    g.tools->current[Item::duplicateFiles].activity->progress.reset();
    g.window->toolsChanged();
    EXPECT_EQ(g.services->dockBadge, "...");
    g.tools->current = {};
    g.window->toolsChanged();
    EXPECT_EQ(g.services->dockBadge, "");
}

TEST(WindowHandlers, DetailPaneLeavingPostsOneAbort)
{
    Fixture f;
    int aborts = 0;
    f.center.addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++aborts; });
    // The pane does not stop anything itself. It posts the general abort notice, and exactly once,
    // since each notice would run the whole abort again.
    f.window->detailPaneDisappeared();
    EXPECT_EQ(aborts, 1);
}

// ---- launch campaign (driven by a fake scheduler) ----

TEST(WindowCampaign, TwoConsentChangesThirtySecondsApartGiveOneFetch)
{
    Fixture f;
    f.services->campaignToOffer = {{"id", "c1"}};
    // Each change of consent starts the 60 second wait afresh. The first would be due at 60000 ms,
    // but the second, at 30000, moves it to 90000. After 59999 more the clock stands at 89999 and
    // nothing is fetched; one more millisecond sets it off.
    f.center.post(NoticeName::privacyConsentDidChange);
    f.scheduler->advance(30000);
    f.center.post(NoticeName::privacyConsentDidChange);
    f.scheduler->advance(59999);
    EXPECT_EQ(f.services->campaignFetches, 0);
    f.scheduler->advance(1);
    EXPECT_EQ(f.services->campaignFetches, 1);
    EXPECT_EQ(f.window->activeCampaign().value("id"), "c1");
    // The display is reported when the campaign is shown, separately from fetching it, and under
    // the campaign's id.
    f.window->campaignShown();
    EXPECT_TRUE(f.services->calls.contains("display:c1"));
    f.window->dismissCampaign();
    EXPECT_TRUE(f.window->activeCampaign().isEmpty());
}

TEST(WindowCampaign, NoFetchWithoutConsentOrWithACampaignShown)
{
    Fixture f;
    f.services->consent = false;
    f.window->windowAppeared();
    // Without consent not even the wait is started, so there is no timer left to fire later.
    EXPECT_EQ(f.scheduler->pendingCount(), 0u);

    Fixture g;
    g.services->campaignToOffer = {{"id", "c1"}};
    g.window->windowAppeared();
    g.scheduler->advance(60000);
    g.window->windowAppeared();
    g.scheduler->advance(60000);
    EXPECT_EQ(g.services->campaignFetches, 1); // the shown campaign stays

    Fixture h;
    h.window->windowAppeared();
    h.services->consent = false; // withdrawn during the wait
    // Consent is checked again when the wait ends, because it may have been given at the start and
    // withdrawn since.
    h.scheduler->advance(60000);
    EXPECT_EQ(h.services->campaignFetches, 0);
}

// ---- language ----

TEST(WindowLanguage, SwitchingTheLanguageRemakesEveryText)
{
    Fixture f;
    QSignalSpy sidebar(f.window.get(), &ZirezuvWindowState::sidebarChanged);
    // Takes the title before the switch. The row is remade rather than changed in place, so this
    // copy still holds the English text at the end.
    const QString english = f.window->sidebar()[1].rows[0].title;
    f.defaults->setString("appLanguage", "ja");
    // The sidebar is not remade within setString, so the new texts can be read only after its
    // signal.
    ASSERT_TRUE(sz::test::waitUntil([&] { return sidebar.count() > 0; }));
    EXPECT_EQ(f.window->sidebar()[1].rows[0].title, localized("caches_title"));
    EXPECT_EQ(f.window->appLocaleIdentifierValue(), "ja");
    EXPECT_EQ(english, "Accumulations");
}

// ---- tools from the scene's managers ----

namespace {

// A set of tools whose changes the test announces itself: it keeps the callback the window
// registers and calls it by hand. The callback is empty until observe has run, so it must be
// checked before use.
class ObservedTools final : public WindowTools {
public:
    ToolStates current;
    std::function<void()> changed;
    ToolStates states() const override { return current; }
    void abortAll() override {}
    void observe(std::function<void()> c) override { changed = std::move(c); }
};

} // namespace

TEST(WindowTools, TheWindowFollowsItsToolsFromTheStart)
{
    sz::test::ScopedDefaults defaults;
    NotificationCenter center;
    auto observed = std::make_shared<ObservedTools>();
    // No bulk runner and no clock are given here, so the window must be able to start without
    // them.
    ZirezuvWindowState::Dependencies deps;
    deps.defaults = &*defaults;
    deps.center = &center;
    deps.services = std::make_shared<FakeServices>();
    deps.tools = observed;
    deps.work = std::make_shared<ScriptedWork>();
    deps.scheduler = std::make_shared<FakeScheduler>();
    ZirezuvWindowState window(std::move(deps));
    // The window has to register while it is being constructed. The check is fatal because calling
    // an empty std::function below would throw.
    ASSERT_TRUE(observed->changed) << "the window observes the tools it was made with";
    EXPECT_FALSE(window.isAnyScanRunning());

    QSignalSpy sidebar(&window, &ZirezuvWindowState::sidebarChanged);
    observed->current[Item::largeFiles] = ToolStatus{.isLoading = true, .isWorking = true};
    // The changed state reaches the window only with this call, which makes it read the tools
    // again.
    observed->changed();
    EXPECT_GT(sidebar.count(), 0);
    EXPECT_TRUE(window.isAnyScanRunning());
}

TEST(WindowTools, AToolChangeTheSidebarDoesNotShowLeavesItsRowsAlone)
{
    sz::test::ScopedDefaults defaults;
    NotificationCenter center;
    auto observed = std::make_shared<ObservedTools>();
    ZirezuvWindowState::Dependencies deps;
    deps.defaults = &*defaults;
    deps.center = &center;
    deps.services = std::make_shared<FakeServices>();
    deps.tools = observed;
    deps.work = std::make_shared<ScriptedWork>();
    deps.scheduler = std::make_shared<FakeScheduler>();
    ZirezuvWindowState window(std::move(deps));
    // Keeps the sections as first shown, to prove further down that the rows really changed and
    // not only that a signal was sent.
    const QVariant shown = window.property("sidebarSections");

    QSignalSpy sidebar(&window, &ZirezuvWindowState::sidebarChanged);
    QSignalSpy route(&window, &ZirezuvWindowState::routeChanged);
    // Announces a change while the states are the same as before. The window compares the rows it
    // would show with those it shows and leaves the sidebar quiet if they match, so views are not
    // rebuilt for nothing.
    observed->changed();
    EXPECT_EQ(sidebar.count(), 0) << "nothing the sidebar shows changed";
    EXPECT_GT(route.count(), 0) << "the rest of the window still hears of it";

    observed->current[Item::largeFiles] = ToolStatus{.isLoading = true, .isWorking = true};
    observed->changed();
    ASSERT_EQ(sidebar.count(), 1);
    EXPECT_NE(window.property("sidebarSections"), shown);
    // The same state announced again adds no signal. The comparison must be with the rows shown
    // last and not with the first ones, or the count would reach 2.
    observed->changed();
    EXPECT_EQ(sidebar.count(), 1);
}
