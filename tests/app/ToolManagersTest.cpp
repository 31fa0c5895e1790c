// The scene's tool managers are made on first use, each once, and nothing the launch does maps
// the web engine.
#include "app/ToolManagers.h"
#include "net/CampaignSupport.h"

#include "support/TestEnvironment.h"

#include <QFile>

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

TEST(ToolManagers, EachManagerIsMadeOnItsFirstReadAndOnlyThen)
{
    sz::test::ScopedDefaults d;
    ToolManagers tools;
    EXPECT_EQ(tools.createdCount(), 0);

    QObject* large = tools.largeFilesManager();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(tools.createdCount(), 1);
    EXPECT_EQ(tools.largeFilesManager(), large);
    EXPECT_EQ(large->parent(), &tools);
    // QML reads the same object through the property.
    EXPECT_EQ(tools.property("largeFilesManager").value<QObject*>(), large);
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
    QObject* cloud = tools.property("cloudOptimizerManager").value<QObject*>();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->parent(), &tools);
    EXPECT_EQ(QByteArray(cloud->metaObject()->className()), QByteArray("sz::cloud::CloudOptimizerManager"));
    QObject* ai = tools.property("aiManager").value<QObject*>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(tools.aiManager(), ai); // the one process-wide instance, listed once
    EXPECT_EQ(made, (QList<QObject*>{cloud, ai}));
    EXPECT_TRUE(tools.existing().contains(ai));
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

} // namespace
