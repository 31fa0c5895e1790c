// The window reads the status the scene's real managers publish, reading makes none, and its
// abort calls reach the managers and leave them idle.
#include "app/ManagerWindowTools.h"
#include "app/ToolManagers.h"
#include "battery/BatteryOptimizerManager.h"
#include "notices/NoticesManager.h"
#include "storage/StorageManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/shares/NetworkScannerManager.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace sz;
using Item = ZirezuvSidebarItem;

namespace {

// Reading and cancelling run first, while no manager exists, and must leave it so. The manager
// made afterwards shows that the observer, registered before it existed, still hears of it.
TEST(ManagerWindowTools, OverTheScenesManagersReadingMakesNone)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    ManagerWindowTools tools(managers);
    int calls = 0;
    tools.observe([&] { ++calls; });
    (void)tools.states();
    (void)tools.bulkWarningInputs().largeFilesTotal();
    // Cancelling a tool whose manager was never made does nothing; in particular it does not make
    // the manager just to stop it.
    tools.cancelScan(ZirezuvSidebarItem::caches);
    tools.cancelScan(ZirezuvSidebarItem::storage);
    EXPECT_EQ(managers.createdCount(), 0);
    EXPECT_TRUE(managers.existing().isEmpty());
    managers.largeFilesManager();
    // Events are processed before the count is read, so a notification queued by the making of the
    // manager is counted too.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1) << "a manager made later is followed";
    EXPECT_FALSE(tools.states()[Item::largeFiles].isLoading);
}

// Puts four managers to work, cancels through the sidebar items and expects five tools idle. The
// states are checked before and after, since an idle result proves nothing about a tool that was
// never busy.
TEST(ManagerWindowTools, TheAbortLeavesEveryBusyToolIdle)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    ManagerWindowTools tools(managers);

    services::BackgroundServicesManager* bg = managers.bgServicesManager();
    bg->scanServices(false);
    maintenance::MaintenanceManager* maint = managers.maintenanceManager();
    maint->runDiagnosticScan();
    storage::StorageManager* storage = managers.storageManager();
    storage->verifyStartupVolume();
    cloud::CloudOptimizerManager* cloudManager = managers.cloudOptimizerManager();
    // The cloud manager is made busy through its setters, not by a real scan, so no scan can end
    // on its own before the cancel. hasScanned is set as well, so that finding it false later
    // shows the cancel cleared it.
    cloudManager->setIsScanning(true);
    cloudManager->setHasScanned(true);

    window::ToolStates s = tools.states();
    // No event loop has been run by this test since the starts above, so each tool must report
    // itself busy as soon as its start call returns.
    for (Item item : {Item::loginItems, Item::scheduledTasks, Item::maintenance, Item::storage, Item::cloudOptimizer}) {
        ASSERT_TRUE(s[item].isLoading) << int(item);
        ASSERT_TRUE(s[item].activity) << int(item);
    }

    // Four items are cancelled but five are checked: scheduledTasks gets no cancel of its own and
    // must become idle through one of these calls.
    for (ZirezuvSidebarItem item :
        {ZirezuvSidebarItem::loginItems, ZirezuvSidebarItem::maintenance, ZirezuvSidebarItem::storage, ZirezuvSidebarItem::cloudOptimizer})
        tools.cancelScan(item);
    // The first reading was taken before the cancels, so the states are fetched again.
    s = tools.states();
    for (Item item : {Item::loginItems, Item::scheduledTasks, Item::maintenance, Item::storage, Item::cloudOptimizer}) {
        EXPECT_FALSE(s[item].isLoading) << int(item);
        EXPECT_FALSE(s[item].activity) << int(item);
    }
    EXPECT_FALSE(bg->hasScanned());
    EXPECT_FALSE(cloudManager->hasScanned());

    // The services scan that was loading does not come back as a finished scan.
    sz::test::waitUntil([] { return false; }, 600);
    // The condition waited on above is always false, so the full 600 ms pass. That gives a late
    // result of the aborted scan time to arrive before the flags are read.
    EXPECT_FALSE(bg->isLoading());
    EXPECT_FALSE(bg->hasScanned());
}

// The abort of everything reaches every made manager once, and each stops what it runs as its own
// stop does: a scan of the shares leaves no finished scan behind, a running check of the tasks ends.
TEST(ManagerWindowTools, TheAbortOfEverythingStopsEveryMadeManager)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    ManagerWindowTools tools(managers);
    tools.abortAll(); // nothing made: nothing to stop, and nothing is made
    EXPECT_EQ(managers.createdCount(), 0);

    services::BackgroundServicesManager* bg = managers.bgServicesManager();
    bg->scanServices(false);
    maintenance::MaintenanceManager* maint = managers.maintenanceManager();
    maint->runDiagnosticScan();
    shares::NetworkScannerManager* network = managers.networkScannerManager();
    // Both flags are set by hand. With hasScanned true before the abort, the false expected
    // afterwards can come only from the abort.
    network->setHasScanned(true);
    network->setIsScanning(true);
    // The first argument is left empty, so the answer rests on the tools' states alone. Asserting
    // a running scan here gives the opposite answer after the abort its meaning.
    ASSERT_TRUE(window::isAnyScanRunning({}, tools.states()));

    tools.abortAll();
    const window::ToolStates s = tools.states();
    EXPECT_FALSE(window::isAnyScanRunning({}, s));
    EXPECT_TRUE(window::scanActivities({}, s).isEmpty());
    EXPECT_FALSE(network->isScanning());
    EXPECT_FALSE(network->hasScanned()) << "an aborted scan of the shares is no finished scan";
    EXPECT_FALSE(maint->isScanning());
    EXPECT_FALSE(bg->isLoading());
}

TEST(ManagerWindowTools, TheSceneListsTheSharedServicesOnceEach)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    EXPECT_TRUE(managers.existing().isEmpty());
    NoticesManager* notices = managers.noticesManager();
    EXPECT_EQ(notices, &NoticesManager::shared());
    // A second request returns the same object and must not add a second entry to existing(),
    // which is compared below as an exact list in the order of the requests.
    EXPECT_EQ(managers.noticesManager(), notices);
    QObject* battery = managers.batteryManager();
    EXPECT_EQ(managers.existing(), (QList<QObject*>{notices, battery}));
    EXPECT_EQ(managers.createdCount(), 0) << "the shared services are not among the ten";
    ManagerWindowTools tools(managers);
    // Compared with the live count instead of a fixed number, because the notices object is shared
    // and the test does not control how many unread notices it holds.
    EXPECT_EQ(tools.states()[Item::notices].badgeCount, notices->unreadCount());
}

} // namespace
