// The window reads the tools through the managers that exist, by their published fields, and sends
// its abort calls to the matching manager only.
#include "app/ManagerWindowTools.h"
#include "app/ToolManagers.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace sz;
using window::ToolAction;

namespace fake {

// Stand-ins named like the real managers: the window finds a manager by its class.
class CachesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isScanning MEMBER isScanning NOTIFY changed)
    Q_PROPERTY(bool isCleaning MEMBER isCleaning NOTIFY changed)
    Q_PROPERTY(bool cleanupCancelRequested MEMBER cleanupCancelRequested NOTIFY changed)
    Q_PROPERTY(QString scanProgress MEMBER scanProgress NOTIFY changed)
    Q_PROPERTY(QVariant selectedSizeText MEMBER selectedSizeText NOTIFY changed)
public:
    bool isScanning = false, isCleaning = false, cleanupCancelRequested = false;
    QString scanProgress;
    QVariant selectedSizeText;
    int cancels = 0;
    Q_INVOKABLE void cancelScan() { ++cancels; }
signals:
    void changed();
};

class DuplicateFilesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isScanning MEMBER isScanning NOTIFY changed)
    Q_PROPERTY(qint64 reclaimableBytes MEMBER reclaimableBytes NOTIFY changed)
    Q_PROPERTY(int categoryCount MEMBER categoryCount NOTIFY changed)
    Q_PROPERTY(QVariant scanProgressFraction MEMBER scanProgressFraction NOTIFY changed)
public:
    bool isScanning = false;
    qint64 reclaimableBytes = 0;
    int categoryCount = 0;
    QVariant scanProgressFraction;
    int cancels = 0;
    Q_INVOKABLE void cancelScan() { ++cancels; }
signals:
    void changed();
};

class BackgroundServicesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading MEMBER isLoading NOTIFY changed)
    Q_PROPERTY(bool hasScanned MEMBER hasScanned NOTIFY changed)
    Q_PROPERTY(QVariantList services MEMBER services NOTIFY changed)
public:
    bool isLoading = false, hasScanned = false;
    QVariantList services;
signals:
    void changed();
};

class MaintenanceManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isScanning MEMBER isScanning NOTIFY changed)
    Q_PROPERTY(bool isExecuting MEMBER isExecuting NOTIFY changed)
    Q_PROPERTY(QVariantList tasks MEMBER tasks NOTIFY changed)
public:
    bool isScanning = false, isExecuting = false;
    QVariantList tasks;
signals:
    void changed();
};

class StorageManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isWorking MEMBER isWorking NOTIFY changed)
    Q_PROPERTY(QVariant scanResult MEMBER scanResult NOTIFY changed)
public:
    bool isWorking = false;
    QVariant scanResult;
signals:
    void changed();
};

// Named like the notices store: the sidebar reads its unread count.
class NoticesManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(int unreadCount MEMBER unreadCount NOTIFY unreadCountChanged)
public:
    int unreadCount = 0;
signals:
    void unreadCountChanged();
};

// Named like the battery optimizer: the sidebar shows its item only while a battery is there.
class BatteryOptimizerManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasBattery MEMBER hasBattery NOTIFY stateChanged)
    Q_PROPERTY(bool isExecuting MEMBER isExecuting NOTIFY stateChanged)
public:
    bool hasBattery = true;
    bool isExecuting = true;
signals:
    void stateChanged();
};

} // namespace fake

namespace {

QVariantMap service(const char* type, bool loaded)
{
    return {{QStringLiteral("type"), QString::fromLatin1(type)}, {QStringLiteral("isLoaded"), loaded}};
}

struct Tools {
    QList<QObject*> made;
    std::function<void(QObject*)> onMade;
    ManagerWindowTools tools{[this] { return made; },
        [this](QObject*, std::function<void(QObject*)> f) { onMade = std::move(f); }};
};

TEST(ManagerWindowTools, ReadsEachExistingManagerByItsPublishedFields)
{
    fake::CachesManager caches;
    caches.isScanning = true;
    caches.scanProgress = QStringLiteral("42%");
    fake::DuplicateFilesManager dups;
    dups.reclaimableBytes = 5000;
    dups.categoryCount = 2;
    dups.scanProgressFraction = 0.25;
    fake::BackgroundServicesManager bg;
    bg.hasScanned = true;
    bg.services = {service("loginItem", true), service("userLoginItem", true), service("applicationLoginItem", false),
        service("scheduledTask", true), service("onDemand", true)};
    fake::MaintenanceManager maint;
    maint.tasks = {QVariantMap{{"status", "needsAttention"}}, QVariantMap{{"status", "ok"}}, QVariantMap{{"status", "needsAttention"}}};
    fake::StorageManager storage;

    Tools t;
    t.made = {&caches, &dups, &bg, &maint, &storage};
    const window::ToolStates s = t.tools.states();
    EXPECT_TRUE(s.caches.isScanning);
    EXPECT_EQ(s.caches.scanProgress, "42%");
    EXPECT_FALSE(s.caches.selectedSizeText.has_value()); // a null text is no text
    EXPECT_EQ(s.duplicates.bytes, 5000);
    EXPECT_TRUE(s.duplicates.hasCategories);
    ASSERT_TRUE(s.duplicates.scanProgressFraction.has_value());
    EXPECT_DOUBLE_EQ(*s.duplicates.scanProgressFraction, 0.25);
    EXPECT_EQ(s.background.loadedLoginItems, 2);
    EXPECT_EQ(s.background.loadedScheduledTasks, 1);
    EXPECT_EQ(s.maintenance.needsAttentionCount, 2);
    EXPECT_FALSE(s.storage.scanResult.has_value());
    // Managers that were never made are idle.
    EXPECT_FALSE(s.largeFiles.isScanning);
    EXPECT_FALSE(s.lipo.isScanning);
    EXPECT_TRUE(s.privacy.hasFullDiskAccess);
}

TEST(ManagerWindowTools, AbortCallsReachTheMatchingManagerOnly)
{
    fake::CachesManager caches;
    caches.isCleaning = true;
    fake::DuplicateFilesManager dups;
    fake::BackgroundServicesManager bg;
    bg.isLoading = true;
    bg.hasScanned = true;
    fake::StorageManager storage;
    storage.isWorking = true;
    Tools t;
    t.made = {&caches, &dups, &bg, &storage};

    t.tools.perform(ToolAction::cancelDuplicatesScan);
    EXPECT_EQ(dups.cancels, 1);
    EXPECT_EQ(caches.cancels, 0);
    t.tools.perform(ToolAction::requestCachesCleanupCancel);
    EXPECT_TRUE(caches.cleanupCancelRequested);
    t.tools.perform(ToolAction::stopBackgroundLoading);
    EXPECT_FALSE(bg.isLoading);
    EXPECT_FALSE(bg.hasScanned);
    t.tools.perform(ToolAction::clearStorageWorking);
    EXPECT_FALSE(storage.isWorking);
    // A call for a tool that does not exist changes nothing.
    t.tools.perform(ToolAction::cancelLargeFilesScan);
    t.tools.perform(ToolAction::clearRamOptimizing);
    EXPECT_EQ(caches.cancels, 0);
}

TEST(ManagerWindowTools, ChangesAreReportedOncePerTurnAndLaterManagersAreFollowed)
{
    sz::test::ScopedDefaults d;
    fake::CachesManager caches;
    Tools t;
    t.made = {&caches};
    int calls = 0;
    t.tools.observe([&] { ++calls; });
    emit caches.changed();
    emit caches.changed();
    EXPECT_EQ(calls, 0); // not inside the manager's own change
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);

    fake::DuplicateFilesManager dups;
    t.made << &dups;
    ASSERT_TRUE(t.onMade);
    t.onMade(&dups);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2);
    emit dups.changed();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 3);
}

TEST(ManagerWindowTools, TheSidebarFollowsTheNoticesUnreadCount)
{
    sz::test::ScopedDefaults d;
    fake::NoticesManager notices;
    ManagerWindowTools tools([&] { return QList<QObject*>{&notices}; }, {});
    int calls = 0;
    tools.observe([&] { ++calls; });
    EXPECT_EQ(tools.states().unreadNotices, 0);
    notices.unreadCount = 7;
    emit notices.unreadCountChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tools.states().unreadNotices, 7);
    // The scene's getter lists the shared store among the existing managers.
    ToolManagers managers;
    EXPECT_TRUE(managers.existing().isEmpty());
    QObject* shared = managers.noticesManager();
    EXPECT_EQ(managers.existing(), QList<QObject*>{shared});
    EXPECT_EQ(managers.noticesManager(), shared);
    EXPECT_EQ(managers.createdCount(), 0);
}

TEST(ManagerWindowTools, TheSidebarFindsTheBatteryOptimizerAndTheSceneListsIt)
{
    sz::test::ScopedDefaults d;
    fake::BatteryOptimizerManager battery;
    ManagerWindowTools tools([&] { return QList<QObject*>{&battery}; }, {});
    EXPECT_TRUE(tools.states().battery.hasBattery);
    EXPECT_TRUE(tools.states().battery.isExecuting);
    battery.hasBattery = false;
    EXPECT_FALSE(tools.states().battery.hasBattery);
    // The scene's getter lists the process-wide optimizer among the existing managers.
    ToolManagers managers;
    QObject* shared = managers.batteryManager();
    EXPECT_EQ(managers.existing(), QList<QObject*>{shared});
    EXPECT_EQ(managers.batteryManager(), shared);
    EXPECT_EQ(managers.createdCount(), 0);
}

TEST(ManagerWindowTools, OverTheScenesManagersReadingMakesNone)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    ManagerWindowTools tools(managers);
    int calls = 0;
    tools.observe([&] { ++calls; });
    (void)tools.states();
    tools.perform(ToolAction::cancelCachesScan);
    EXPECT_EQ(managers.createdCount(), 0);
    managers.largeFilesManager();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tools.states().largeFiles.isScanning);
}

} // namespace

#include "ManagerWindowToolsTest.moc"
