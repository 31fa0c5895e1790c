// The window reads the scene's real managers through their own members, reading makes none, and
// its abort calls reach the manager they name and leave it idle.
#include "app/ManagerWindowTools.h"
#include "app/ToolManagers.h"
#include "battery/BatteryOptimizerManager.h"
#include "notices/NoticesManager.h"
#include "storage/StorageManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/services/BackgroundServicesManager.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace sz;
using window::ToolAction;

namespace {

TEST(ManagerWindowTools, OverTheScenesManagersReadingMakesNone)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    ManagerWindowTools tools(managers);
    int calls = 0;
    tools.observe([&] { ++calls; });
    (void)tools.states();
    (void)tools.bulkWarningInputs().largeFilesTotal();
    tools.cancelScan(ZirezuvSidebarItem::caches);
    tools.cancelScan(ZirezuvSidebarItem::storage);
    EXPECT_EQ(managers.createdCount(), 0);
    EXPECT_TRUE(managers.existing().isEmpty());
    managers.largeFilesManager();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1) << "a manager made later is followed";
    EXPECT_FALSE(tools.states().largeFiles.isScanning);
}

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
    cloudManager->setIsScanning(true);
    cloudManager->setHasScanned(true);

    window::ToolStates s = tools.states();
    ASSERT_TRUE(s.background.isLoading);
    ASSERT_TRUE(s.maintenance.isScanning);
    ASSERT_TRUE(s.storage.isWorking);
    ASSERT_TRUE(s.cloud.isScanning);

    for (ZirezuvSidebarItem item :
        {ZirezuvSidebarItem::loginItems, ZirezuvSidebarItem::maintenance, ZirezuvSidebarItem::storage, ZirezuvSidebarItem::cloudOptimizer})
        tools.cancelScan(item);
    s = tools.states();
    EXPECT_FALSE(s.background.isLoading);
    EXPECT_FALSE(s.background.hasScanned);
    EXPECT_FALSE(s.maintenance.isScanning);
    EXPECT_FALSE(s.storage.isWorking);
    EXPECT_FALSE(s.cloud.isScanning);
    EXPECT_FALSE(cloudManager->hasScanned());

    // The services scan that was loading does not come back as a finished scan.
    sz::test::waitUntil([] { return false; }, 600);
    EXPECT_FALSE(bg->isLoading());
    EXPECT_FALSE(bg->hasScanned());
}

TEST(ManagerWindowTools, TheSceneListsTheSharedServicesOnceEach)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    EXPECT_TRUE(managers.existing().isEmpty());
    NoticesManager* notices = managers.noticesManager();
    EXPECT_EQ(notices, &NoticesManager::shared());
    EXPECT_EQ(managers.noticesManager(), notices);
    QObject* battery = managers.batteryManager();
    EXPECT_EQ(managers.existing(), (QList<QObject*>{notices, battery}));
    EXPECT_EQ(managers.createdCount(), 0) << "the shared services are not among the ten";
    ManagerWindowTools tools(managers);
    EXPECT_EQ(tools.states().unreadNotices, notices->unreadCount());
}

} // namespace
