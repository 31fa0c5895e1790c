// The scene's tool managers are made on first use, each once, and nothing the launch does maps
// the web engine.
#include "app/ToolManagers.h"
#include "app/ToolRegistry.h"
#include "core/Tool.h"
#include "battery/BatteryOptimizerManager.h"
#include "dashboard/DashboardScreenState.h"
#include "tools/aimodels/AIManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/shares/NetworkScannerManager.h"
#include "net/CampaignSupport.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace sz;

namespace {

bool processMaps(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(library);
}

// What one tool removes, every other tool made so far hears through the composition; the one that
// removed it has applied it itself and is not told again.
TEST(ToolManagers, ARemovalReportedByOneToolReachesEveryOtherOne)
{
    sz::test::ScopedDefaults d;
    ToolManagers tools;
    const QString cache = QStringLiteral("/home/u/.cache/mozilla/firefox/p/cache2");
    auto* caches = tools.cachesManager();
    caches::CacheCategory category;
    category.type = caches::CacheCategoryType::userCaches;
    caches::CacheItem entry;
    entry.path = cache;
    entry.name = QStringLiteral("cache2");
    entry.sizeBytes = 4096;
    category.items = {entry};
    caches->setAllCategories({category});
    auto* privacy = tools.privacyManager();
    privacy::PrivacyItem trace;
    trace.path = cache;
    trace.name = QStringLiteral("cache2");
    trace.sizeBytes = 4096;
    trace.isSafe = true;
    privacy->setItems({trace});
    QList<RemovedPaths> announced;
    QObject::connect(&tools, &ToolManagers::pathsRemoved, [&](const RemovedPaths& r) { announced << r; });

    RemovedPaths removal;
    removal.add(cache);
    emit caches->pathsRemoved(removal);
    EXPECT_TRUE(privacy->items().isEmpty()) << "the privacy list kept what the caches tool removed";
    EXPECT_EQ(caches->allCategories().size(), 1) << "the tool that removed it was told again";
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0], removal);

    // From the other side, and from the composition itself (a drop on the drop target).
    privacy->setItems({trace});
    emit privacy->pathsRemoved(removal);
    EXPECT_TRUE(caches->allCategories().isEmpty());
    EXPECT_EQ(privacy->items().size(), 1);
    tools.reportRemoval(removal);
    EXPECT_TRUE(privacy->items().isEmpty());
    EXPECT_EQ(announced.size(), 3);
    // Nothing removed is no news.
    tools.reportRemoval({});
    EXPECT_EQ(announced.size(), 3);
}

TEST(ToolManagers, EachManagerIsMadeOnItsFirstReadAndOnlyThen)
{
    sz::test::ScopedDefaults d;
    ToolManagers tools;
    EXPECT_EQ(tools.createdCount(), 0);

    EXPECT_EQ(tools.madeLargeFiles(), nullptr);
    QObject* large = tools.largeFilesManager();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(tools.createdCount(), 1);
    EXPECT_EQ(tools.largeFilesManager(), large);
    EXPECT_EQ(tools.madeLargeFiles(), large);
    EXPECT_EQ(large->parent(), &tools);
    // The detail pane gives the large-files screen the same object.
    EXPECT_EQ(tools.screenManager(QStringLiteral("largeFiles")), large);
    EXPECT_EQ(tools.createdCount(), 1);

    tools.createAll();
    const int all = tools.createdCount();
    EXPECT_GE(all, 4); // caches, large and old files, shredder at least
    tools.createAll();
    EXPECT_EQ(tools.createdCount(), all);
    EXPECT_EQ(tools.largeFilesManager(), large);
}

TEST(ToolManagers, TheCloudToolsAreMadeOnFirstReadAndFollowedByTheWindow)
{
    sz::test::ScopedDefaults d;
    ToolManagers tools;
    QList<QObject*> made;
    QObject::connect(&tools, &ToolManagers::managerCreated, [&](QObject* m) { made << m; });
    QObject* cloud = tools.cloudOptimizerManager();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->parent(), &tools);
    QObject* ai = tools.screenManager(ZirezuvSidebarItem::aiModels);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(static_cast<QObject*>(tools.aiManager()), ai); // the one process-wide instance, listed once
    EXPECT_EQ(made, (QList<QObject*>{cloud, ai}));
    EXPECT_TRUE(tools.existing().contains(ai));
}

TEST(ToolManagers, EveryRoutedToolScreenGetsItsOwnManager)
{
    sz::test::ScopedDefaults d;
    ToolManagers tools;
    struct Case {
        ZirezuvSidebarItem item;
        QObject* expected;
    };
    for (const Case& c :
        {Case{ZirezuvSidebarItem::caches, tools.cachesManager()}, Case{ZirezuvSidebarItem::loginItems, tools.bgServicesManager()},
            Case{ZirezuvSidebarItem::scheduledTasks, tools.bgServicesManager()},
            Case{ZirezuvSidebarItem::privacySweep, tools.privacyManager()}, Case{ZirezuvSidebarItem::home, tools.dashboardState()},
            Case{ZirezuvSidebarItem::cloudOptimizer, tools.cloudOptimizerManager()},
            Case{ZirezuvSidebarItem::networkScanner, tools.networkScannerManager()}, Case{ZirezuvSidebarItem::about, nullptr},
            Case{ZirezuvSidebarItem::machine, nullptr}})
        EXPECT_EQ(tools.screenManager(c.item), c.expected) << sidebar::rawValue(c.item).toStdString();
}

TEST(ToolManagers, PreparingForACampaignDoesNotLoadTheWebEngine)
{
    sz::test::ScopedDefaults d;
    ToolManagers tools;
    tools.createAll();
    CampaignSupport support;
    (void)support.webViewAvailable();
    EXPECT_FALSE(processMaps("libQt6WebEngine"));
}

// The detail pane asks for a screen's manager from the screen's script. A process-wide manager
// has no parent, and an object without one that a script receives would become the script's, to
// be collected once no screen holds it: the next visit to its screen then got a freed manager (a
// crash or a hang when going from Lipo back to AI Models). The managers stay the program's.
TEST(ToolManagers, AManagerHandedToAScreenOutlivesTheScreensScript)
{
    sz::test::ScopedDefaults d;
    ToolManagers tools;
    for (const char* item : {"aiModels", "batteryOptimizer", "notices"}) {
        SCOPED_TRACE(item);
        QPointer<QObject> manager = tools.screenManager(QString::fromLatin1(item));
        ASSERT_NE(manager, nullptr);
        {
            QQmlEngine engine;
            engine.globalObject().setProperty(QStringLiteral("tools"), engine.newQObject(&tools));
            QQmlEngine::setObjectOwnership(&tools, QQmlEngine::CppOwnership);
            const QJSValue got = engine.evaluate(QStringLiteral("tools.screenManager('%1') !== null").arg(QString::fromLatin1(item)));
            ASSERT_TRUE(got.toBool()) << got.toString().toStdString();
            engine.collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(QQmlEngine::objectOwnership(manager.data()), QQmlEngine::CppOwnership);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(manager.isNull()) << "the script's engine took the manager with it";
    }
}

} // namespace

// Every sidebar item has its row, in place, and a tool's row hands the window, Home and the queue
// the same object its screen is given: the tool is its screen's manager.
TEST(ToolRegistry, EveryItemHasItsRowAndAToolIsItsScreensManager)
{
    sz::test::ScopedDefaults d;
    ToolManagers tools;
    for (ZirezuvSidebarItem item : sidebar::allItems())
        EXPECT_EQ(tools.madeTool(item), nullptr) << sidebar::rawValue(item).toStdString();
    EXPECT_TRUE(tools.existing().isEmpty()) << "reading a tool makes none";
    for (ZirezuvSidebarItem item : sidebar::allItems()) {
        const ToolRow& row = toolRow(item);
        const std::string name = sidebar::rawValue(item).toStdString();
        EXPECT_EQ(row.item, item) << name;
        const QString screen = tools.screenUrl(sidebar::rawValue(item));
        ASSERT_TRUE(screen.startsWith(QStringLiteral("qrc:/Sorvana/"))) << name;
        if (!row.tool)
            continue;
        QObject* manager = tools.screenManager(item);
        ASSERT_NE(manager, nullptr) << name;
        Tool* tool = tools.madeTool(item);
        ASSERT_NE(tool, nullptr) << name;
        EXPECT_EQ(dynamic_cast<QObject*>(tool), manager) << name;
    }
    EXPECT_EQ(tools.screenUrl(QStringLiteral("noSuchItem")), QString());
}
