// The scan steps' view of a manager: a scan's end is seen whoever started it, the scene's tools
// are found by run key, and a tool the scene has no manager for is absent.
#include "app/ScanToolAdapters.h"
#include "app/ToolManagers.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "scan/GlobalScan.h"

#include "support/TestEnvironment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sz;

namespace {

class BusyManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading MEMBER isLoading NOTIFY changed)
public:
    bool isLoading = false;
    int starts = 0;
    void set(bool on)
    {
        isLoading = on;
        emit changed();
    }
signals:
    void changed();
};

TEST(ScanToolAdapters, AScanEndsWhenTheBusyFlagFallsWhoeverStartedIt)
{
    BusyManager m;
    ManagerScanTool tool(&m, &BusyManager::changed,
        ManagerScanTool::Calls{[&] { return m.isLoading; }, [] { return false; }, {}, {},
            [&](scan::ScanDepth) {
                ++m.starts;
                m.set(true);
            },
            {}});
    QSignalSpy ended(&tool, &scan::ScanTool::scanFinished);

    // Started elsewhere, then ended: the end is seen once.
    m.set(true);
    m.set(true);
    EXPECT_TRUE(tool.isScanning());
    m.set(false);
    m.set(false);
    EXPECT_EQ(ended.count(), 1);

    tool.startScan(scan::ScanDepth::safe);
    EXPECT_EQ(m.starts, 1);
    EXPECT_TRUE(tool.isScanning());
    m.set(false);
    EXPECT_EQ(ended.count(), 2);
    EXPECT_TRUE(tool.hasFullDiskAccess()) << "a tool that needs no access has it";
    EXPECT_EQ(tool.resultBytes(scan::ScanDepth::deep), 0);
}

TEST(ScanToolAdapters, TheCloudToolScansThroughItsManager)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    auto tools = makeManagerScanTools(managers);
    scan::ScanTool* tool = tools->tool("cloudoptimizer");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(managers.cloudOptimizerManager()->hasFullDiskAccess(), tool->hasFullDiskAccess());
    QSignalSpy ended(tool, &scan::ScanTool::scanFinished);
    tool->startScan(scan::ScanDepth::safe);
    EXPECT_TRUE(tool->isScanning());
    // No cloud client here: the scan publishes an empty list after its wait.
    EXPECT_TRUE(ended.wait(10000));
    EXPECT_FALSE(tool->isScanning());
    EXPECT_TRUE(tool->hasScanned());
    EXPECT_EQ(tools->tool("cloudoptimizer"), tool);
}

TEST(ScanToolAdapters, TheScenesToolsByRunKeyTheCloudToolAmongThem)
{
    sz::test::ScopedDefaults d;
    ToolManagers managers;
    auto tools = makeManagerScanTools(managers);
    for (const char* key : {"lipo", "bgservices", "caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "privacysweep",
             "storage", "maintenance", "cloudoptimizer"})
        EXPECT_NE(tools->tool(QString::fromLatin1(key)), nullptr) << key;
    EXPECT_EQ(tools->tool("loginitems"), nullptr) << "a status key is not a run key";
    // The same adapter on every read.
    EXPECT_EQ(tools->tool("caches"), tools->tool("caches"));
    // The privacy manager made for the scan has been probed for access (the home is readable).
    EXPECT_TRUE(tools->tool("privacysweep")->hasFullDiskAccess());
    // No memory reading is started for the score.
    EXPECT_EQ(tools->inactiveMemoryBytes(), std::nullopt);

    scan::GlobalScan* driver = managers.globalScan();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(managers.globalScan(), driver);
    const QSet<QString> enabled = driver->enabledScanModules();
    EXPECT_TRUE(enabled.contains("cloudoptimizer"));
    EXPECT_TRUE(enabled.contains("caches"));
    EXPECT_TRUE(enabled.contains("privacysweep"));
}

} // namespace

#include "ScanToolAdaptersTest.moc"
