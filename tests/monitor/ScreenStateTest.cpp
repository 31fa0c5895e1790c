// The monitor screen's handlers: sampling while shown, the menu-bar switch, refresh rates, the
// permission request and the 5 s reload of open lists.
#include "MonitorFixture.h"

#include "core/AppHealthManager.h"
#include "monitor/MonitorScreenState.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

namespace {

// Keeps background work until the test runs it, so loading flags can be seen.
class HeldTasks final : public TaskRunner {
public:
    QList<std::function<void()>> held;
    void run(std::function<void()> work) override { held.append(std::move(work)); }
    void toMain(QObject*, std::function<void()> fn) override { fn(); }
    void runAll()
    {
        while (!held.isEmpty())
            held.takeFirst()();
    }
};

struct ScreenRig {
    ScopedDefaults defaults;
    MachineTree tree;
    FakeProcessRunner runner;
    FakePowerProfiles profiles;
    NoSmart smart;
    FixtureSources sources{tree.root(), runner, profiles, smart};
    NoApps apps;
    ProcessLists processes{ProcessTable(tree.root() + QStringLiteral("/proc")), runner, apps, QStringLiteral("/bin/ss")};
    FakeMonotonic mono;
    FakeWallClock wall;
    FakeTimer timer;
    HeldTasks tasks;
    TestLocations locations{homeDir()};
    FakeLocalNotifications notifications{LocalNotifications::AuthorizationStatus::NotDetermined};
    AppHealthManager health{*defaults, wall};
    MenuMonitorManager manager{{*defaults, wall, mono, timer, tasks, sources, processes, health, locations, notifications, {}}};
    int unlocks = 0;
    MonitorScreenState state{manager, *defaults, notifications, [this] { ++unlocks; }};
    ScreenRig() { tree.setInterface(QStringLiteral("eth0"), 1, 1); }
    void settle()
    {
        tasks.runAll();
        notifications.deliverAll();
        QCoreApplication::processEvents();
        notifications.deliverAll();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(MonitorScreen, SamplesWhileShownAndStopsOnLeavingUnlessTheMenuBarMonitorIsOn)
{
    ScreenRig r;
    r.state.appear();
    r.settle();
    EXPECT_TRUE(r.manager.isMonitoring());
    EXPECT_DOUBLE_EQ(r.timer.interval, 2);
    r.state.disappear();
    EXPECT_FALSE(r.manager.isMonitoring());

    r.defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.unlocks, 1);
    r.state.appear();
    r.state.disappear();
    EXPECT_TRUE(r.manager.isMonitoring());
}

TEST(MonitorScreen, CardsStayLiveWhileShown)
{
    ScreenRig r;
    r.defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    QCoreApplication::processEvents();
    r.state.appear();
    r.settle();
    // Switching the menu-bar monitor off while the screen is shown keeps its cards sampling.
    r.defaults->setBool(QStringLiteral("enableMenuMonitor"), false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.manager.isMonitoring());
    EXPECT_TRUE(r.timer.active);
    // A new rate typed while it is off applies at once.
    r.defaults->setString(QStringLiteral("menuMonitorRefreshRate"), QStringLiteral("7"));
    QCoreApplication::processEvents();
    r.settle();
    EXPECT_DOUBLE_EQ(r.timer.interval, 7);
    r.state.disappear();
    EXPECT_FALSE(r.manager.isMonitoring());
    // Not shown and the menu-bar monitor off: a new rate starts nothing.
    r.defaults->setString(QStringLiteral("menuMonitorRefreshRate"), QStringLiteral("3"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(r.manager.isMonitoring());
}

// The menu bar letting the sampling go (its monitor off, its popover closed) leaves a shown
// screen's values live; once no screen shows them, it stops them.
TEST(MonitorScreen, TheMenuBarLettingGoLeavesAShownScreenLive)
{
    ScreenRig r;
    r.state.appear();
    r.settle();
    r.manager.stopMonitoringUnlessScreenShown();
    EXPECT_TRUE(r.manager.isMonitoring());
    EXPECT_TRUE(r.timer.active);
    {
        // A second screen made and dropped while shown (the pane swapping it) holds nothing.
        MonitorScreenState other{r.manager, *r.defaults, r.notifications, [] {}};
        other.appear();
    }
    r.state.disappear();
    EXPECT_FALSE(r.manager.isMonitoring());
    r.manager.startMonitoring(2);
    r.manager.stopMonitoringUnlessScreenShown();
    EXPECT_FALSE(r.manager.isMonitoring());
}

TEST(MonitorScreen, PermissionIsAskedOnlyWhenTheFirstAlertTurnsOn)
{
    ScreenRig r;
    r.state.appear();
    r.settle();
    EXPECT_EQ(r.state.notificationStatus(), QStringLiteral("notDetermined"));
    r.notifications.setUserGrants(false);
    r.defaults->setBool(QStringLiteral("systemMonitorCPUAlertEnabled"), true);
    QCoreApplication::processEvents();
    r.settle();
    EXPECT_EQ(r.notifications.authorizationRequests(), 1);
    EXPECT_EQ(r.state.notificationStatus(), QStringLiteral("denied"));
    r.defaults->setBool(QStringLiteral("systemMonitorRAMAlertEnabled"), true); // anyAlertEnabled stays on
    QCoreApplication::processEvents();
    r.settle();
    EXPECT_EQ(r.notifications.pendingAnswers(), 0);
    r.defaults->setBool(QStringLiteral("systemMonitorCPUAlertEnabled"), false);
    r.defaults->setBool(QStringLiteral("systemMonitorRAMAlertEnabled"), false);
    r.defaults->setBool(QStringLiteral("systemMonitorSSDAlertEnabled"), true);
    QCoreApplication::processEvents();
    r.settle();
    EXPECT_EQ(r.notifications.authorizationRequests(), 1); // read again, not asked again: it was refused
}

TEST(MonitorScreen, TheTickLoadsOnlyOpenListsOfShownMetricsWhileShown)
{
    ScreenRig r;
    r.state.toggleList(QStringLiteral("cpu"));
    EXPECT_TRUE(r.manager.isLoadingCPUProcesses()); // opening loads once
    r.settle();
    r.state.toggleList(QStringLiteral("assertions"));
    r.settle();
    r.defaults->setBool(QStringLiteral("showMonitorBattery"), false);
    r.state.tick(); // not shown: nothing
    EXPECT_FALSE(r.manager.isLoadingCPUProcesses());
    r.state.appear();
    r.settle();
    r.state.tick();
    EXPECT_TRUE(r.manager.isLoadingCPUProcesses());
    EXPECT_FALSE(r.manager.isLoadingRAMProcesses());
    EXPECT_FALSE(r.manager.isLoadingBatteryAssertions()); // open, but its metric is hidden
    r.settle();
    r.state.disappear();
    EXPECT_FALSE(r.state.cpuListOpen());
    EXPECT_FALSE(r.state.assertionsListOpen());
}
