// The window's global and custom scans over the scan driver: the run goes on the main thread,
// its markings reach the window's records in order, and the window's abort ends it.
#include "WindowFakes.h"

#include "core/AppHealthManager.h"
#include "platform/NotificationCenter.h"
#include "scan/ScanFakes.h"
#include "support/TestEnvironment.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::window;
using namespace sz::window::test;

namespace {

// Joins a real window to a real scan driver over fake tools and a fake timer. Members are built in
// the order declared, so whatever the driver is handed must stand above it, and the window comes
// last because it uses the driver and the center.
struct DriverFixture {
    sz::test::ScopedDefaults defaults;
    sz::test::FakeClock clock;
    NotificationCenter center;
    scan::test::FakeScanTimer timer;
    QStringList log;
    std::shared_ptr<scan::test::FakeToolSet> tools = std::make_shared<scan::test::FakeToolSet>(timer, log);
    AppHealthManager health{*defaults, clock};
    scan::test::FakeFeedback feedback;
    scan::GlobalScan driver{scan::GlobalScan::Services{tools, &*defaults, &timer, &clock, &health, &feedback}};
    std::unique_ptr<ZirezuvWindowState> window;

    DriverFixture()
    {
        ZirezuvWindowState::Dependencies deps;
        deps.defaults = &*defaults;
        deps.center = &center;
        deps.services = std::make_shared<FakeServices>();
        deps.tools = std::make_shared<FakeTools>();
        // This is the window's only link to the driver; the FakeTools above are the window's own
        // and separate from the tool set the driver scans with.
        deps.work = std::shared_ptr<ScanWork>(makeDriverScanWork(driver));
        deps.scheduler = std::make_shared<FakeScheduler>();
        deps.clock = &clock;
        window = std::make_unique<ZirezuvWindowState>(std::move(deps));
    }
    ~DriverFixture() { window.reset(); }
    QString windowStatus(const QString& key) const
    {
        for (const auto& [k, s] : window->scanModuleStatuses())
            if (k == key)
                return s == ScanStatus::pending ? "pending" : s == ScanStatus::running ? "running" : "complete";
        // A key without a record gives an empty string, so a missing module can't pass for a
        // pending one.
        return {};
    }
};

TEST(ScanDriverWork, TheWindowsGlobalScanRunsTheDriverAndMirrorsItsMarkings)
{
    DriverFixture f;
    f.window->startGlobalScan();
    EXPECT_TRUE(f.window->isGlobalScanning());
    EXPECT_EQ(f.window->scanModuleStatuses().size(), 12u);
    // The driver may start only after startGlobalScan() has returned, so the timer is moved once
    // it is running.
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.driver.isRunning(); }));
    f.timer.runUntil(2000);
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.windowStatus("lipo") == "running"; }));
    f.timer.runUntil(60000);
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.window->isGlobalScanComplete(); }));
    EXPECT_FALSE(f.window->isGlobalScanning());
    for (const auto& [k, s] : f.window->scanModuleStatuses()) {
        EXPECT_EQ(s, ScanStatus::complete) << k.toStdString();
        EXPECT_EQ(f.window->scanModuleConfidence().value(k), ScanDepth::safe) << k.toStdString();
    }
    // One notice for the whole run, not one for each of the 12 modules.
    EXPECT_EQ(f.feedback.notices.size(), 1);
    EXPECT_FALSE(f.defaults->stringOr("lastScanTimeElapsed", {}).isEmpty());
}

TEST(ScanDriverWork, TheWindowsAbortEndsTheRunAndItsLeftoversReachNothing)
{
    DriverFixture f;
    (*f.tools)[scan::key::caches].duration = -1;
    // With a duration of -1 the caches scan stays open until finish() is called, so the abort
    // meets it halfway.
    f.window->startCustomScan({"caches", "storage"});
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.driver.isRunning(); }));
    f.timer.runUntil(2500);
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.windowStatus("caches") == "running"; }));

    // The driver was not given this center, so the notice can reach it only through the window.
    f.center.post(NoticeName::abortScanRequested);
    ASSERT_TRUE(sz::test::waitUntil([&] { return !f.driver.isRunning(); }));
    EXPECT_EQ(f.driver.phase(), scan::RunPhase::cancelled);
    EXPECT_EQ(f.windowStatus("caches"), "pending");
    EXPECT_EQ(f.driver.scanModuleStatuses().value("caches").toString(), "pending");

    // The caches scan ends later in its tool: neither record takes it for this run's result.
    (*f.tools)[scan::key::caches].finish();
    f.timer.runFor(60000);
    // The condition is never true, so this waits out its full limit. That gives a late marking
    // time to arrive before the checks that none did.
    sz::test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(f.windowStatus("caches"), "pending");
    EXPECT_EQ(f.windowStatus("storage"), "pending");
    EXPECT_EQ(f.driver.scanModuleStatuses().value("caches").toString(), "pending");
    EXPECT_TRUE(f.feedback.notices.isEmpty());
    // Complete here means only that the run is over: both modules are still pending.
    EXPECT_TRUE(f.window->isGlobalScanComplete()) << "as the abort sets it";
}

TEST(ScanDriverWork, ScanningAgainStartsAFreshRunThatTheOldOnesLeftoversDoNotTouch)
{
    DriverFixture f;
    (*f.tools)[scan::key::caches].duration = -1;
    f.window->startCustomScan({"caches", "storage"});
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.driver.isRunning(); }));
    f.timer.runUntil(2500);
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.windowStatus("caches") == "running"; }));

    f.window->runScanAgain();
    // The old run may still count as running, so the module count tells them apart: the custom
    // scan had 2, the new run has all 12.
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.driver.isRunning() && f.driver.scanModules().size() == 12; }));
    // The first run's caches scan ends during the second run's delay.
    (*f.tools)[scan::key::caches].finish(std::nullopt);
    sz::test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(f.windowStatus("caches"), "pending");
    EXPECT_EQ(f.driver.scanModuleStatuses().value("caches").toString(), "pending");

    // The second run scans the caches itself and finishes.
    (*f.tools)[scan::key::caches].duration = 1000;
    // The duration had to change before the timer moved: left at -1, the second caches scan would
    // stay open and the run would not complete.
    f.timer.runFor(120000);
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.window->isGlobalScanComplete(); }));
    EXPECT_EQ(f.windowStatus("caches"), "complete");
    // One start for each run, so the first run's late ending did not stand in for the second run's
    // own scan.
    EXPECT_EQ((*f.tools)[scan::key::caches].starts, 2);
}

} // namespace
