// How the window, the dashboard and the screens meet the tools in the assembled program: the
// figures and badges they read, the notifications they post and answer, the abort that must
// leave nothing busy, and the scan that must start anew when asked to.
#include <sys/stat.h>
#include "Expect.h"
#include "Program.h"

#include "app/Application.h"
#include "app/ToolManagers.h"
#include "core/Localized.h"
#include "core/ToolScanQueueManager.h"
#include "dashboard/DashboardScreenState.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "platform/NotificationCenter.h"
#include "support/QuickItems.h"
#include "settings/PermissionSetupManager.h"
#include "storage/StorageManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/caches/CachesScreen.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/ram/RAMOptimizerManager.h"
#include "tools/services/BackgroundMonitorService.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/services/ServiceModel.h"
#include "tools/services/ServicesScreenState.h"
#include "tools/shares/NetworkScannerManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "tools/trash/TrashDownloadsSettings.h"
#include "ui/Theme.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QStorageInfo>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickWindow>
#include <QTest>

using namespace sz;
using namespace sz::e2e;
using Item = ZirezuvSidebarItem;

namespace {

void runAutomaticScan(Program& p)
{
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanning(); }));
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
}

// The window's incubation builds the routed screens between frames: a screen never holds a
// frame of the window up, nor does the first one wait for the start screen.
TEST(Wiring, TheEngineBuildsScreensThroughTheWindowsIncubation)
{
    Program p;
    ASSERT_NE(p.quickWindow(), nullptr);
    EXPECT_NE(p.composition().engine().incubationController(), nullptr);
    EXPECT_EQ(p.composition().engine().incubationController(), p.quickWindow()->incubationController());
}

// An English interface puts the Devanagari face off until the window's first frame is drawn;
// from then on Devanagari (a file's name, say) is drawn in it as in a Hindi interface.
TEST(Wiring, OnceTheFirstFrameIsDrawnDevanagariPrefersItsInstalledFace)
{
    Program p;
    ASSERT_TRUE(waitFor([&] { return p.window().firstFrameShown(); }));
    EXPECT_TRUE(QFont::substitutes(ui::textFontFamily()).contains(QStringLiteral("Noto Sans Devanagari"), Qt::CaseInsensitive));
}

TEST(Wiring, EveryModuleTheAutomaticScanMarksCompletedWasScannedByItsTool)
{
    Program p;
    p.routeTo(Item::home);
    runAutomaticScan(p);
    ToolManagers& t = p.tools();
    const QHash<QString, std::function<bool()>> scanned = {
        {QStringLiteral("caches"), [&] { return t.madeCaches() && t.madeCaches()->hasScanned(); }},
        {QStringLiteral("trashdownloads"), [&] { return t.madeTrashDownloads() && t.madeTrashDownloads()->hasScanned(); }},
        {QStringLiteral("largefiles"), [&] { return t.madeLargeFiles() && t.madeLargeFiles()->hasScanned(); }},
        {QStringLiteral("duplicatefiles"), [&] { return t.madeDuplicateFiles() && t.madeDuplicateFiles()->hasScanned(); }},
        {QStringLiteral("oldfiles"), [&] { return t.madeOldFiles() && t.madeOldFiles()->hasScanned(); }},
        {QStringLiteral("privacysweep"), [&] { return t.madePrivacy() && t.madePrivacy()->hasScanned(); }},
        {QStringLiteral("lipo"), [&] { return t.madeLipo() && t.madeLipo()->hasScanned(); }},
        {QStringLiteral("loginitems"), [&] { return t.madeBgServices() && t.madeBgServices()->hasScanned(); }},
        {QStringLiteral("scheduledtasks"), [&] { return t.madeBgServices() && t.madeBgServices()->hasScanned(); }},
        {QStringLiteral("cloudoptimizer"), [&] { return t.madeCloudOptimizer() && t.madeCloudOptimizer()->hasScanned(); }},
        {QStringLiteral("maintenance"), [&] { return t.madeMaintenance() && t.madeMaintenance()->hasScanned(); }},
        {QStringLiteral("storage"), [&] { return t.madeStorage() && t.madeStorage()->hasScanned(); }},
    };
    int completed = 0;
    for (const auto& [module, status] : p.window().scanModuleStatuses()) {
        if (status != ScanStatus::complete)
            continue;
        ++completed;
        ASSERT_TRUE(scanned.contains(module)) << "no check for the module " << module.toStdString();
        EXPECT_TRUE(scanned.value(module)()) << module.toStdString() << " is marked completed but its tool never scanned";
    }
    EXPECT_GE(completed, 8) << "the automatic scan completed almost nothing";
}

TEST(Wiring, PrivacyShowsTheModeOfItsLastScanWhenEnteredAgain)
{
    Program p([](Defaults& d) { d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("complete")); });
    p.routeTo(Item::home);
    runAutomaticScan(p);
    ASSERT_EQ(p.tools().madePrivacy()->lastScanDepth(), ScanDepth::complete);
    QQuickItem* screen = p.routeTo(Item::privacySweep);
    ASSERT_EQ(Program::documentOf(screen), QStringLiteral("qrc:/Sorvana/Tools/Privacy/PrivacySweepView.qml"));
    // The screen opens in the mode of the last scan's depth, whatever Home selected after it.
    EXPECT_EQ(screen->property("selectedMode").toString(), QStringLiteral("balanced"));
    EXPECT_FALSE(p.tools().madePrivacy()->isScanning()) << "entering again scanned again over the results";

    // The user chooses Balanced (it becomes the default mode, scanned again at its depth): the
    // screen shows it when entered again.
    ASSERT_TRUE(QMetaObject::invokeMethod(screen, "selectMode", Q_ARG(QVariant, QStringLiteral("balanced"))));
    // The scan it queues is done: neither waiting in the queue, nor the queue's active one whose
    // start is still on its way (neither queued nor scanning yet), nor scanning.
    const ToolScanQueueManager& queue = p.window().toolScanQueue();
    ASSERT_TRUE(waitFor([&] {
        return !p.tools().madePrivacy()->isScanning() && !queue.isQueued(Item::privacySweep) && queue.activeItem() != Item::privacySweep;
    }));
    p.routeTo(Item::home);
    screen = p.routeTo(Item::privacySweep);
    EXPECT_EQ(screen->property("selectedMode").toString(), QStringLiteral("balanced"));
    EXPECT_FALSE(p.tools().madePrivacy()->isScanning()) << "entering again scanned again over the results";
}

// What a services screen shows, read from its own rows: how many are on, and whether one is a
// unit whose manager did not answer, the user's own or the system's.
struct ShownServices {
    int rows = 0, active = 0;
    bool uncheckedUser = false, uncheckedSystem = false;
    bool userNotice = false, systemNotice = false;
};

ShownServices shownServices(Program& p, Item item)
{
    ShownServices out;
    QQuickItem* screen = p.routeTo(item);
    auto* rows = screen ? screen->findChild<services::ServicesScreenState*>(QStringLiteral("servicesRows")) : nullptr;
    EXPECT_NE(rows, nullptr) << "the services screen has no rows";
    if (!rows)
        return out;
    rows->expandAllGroups();
    const auto& all = p.tools().madeBgServices()->services();
    for (int i = 0; i < rows->rowCount(); ++i) {
        const QModelIndex at = rows->index(i);
        if (rows->data(at, services::ServicesScreenState::IsGroupRole).toBool())
            continue;
        ++out.rows;
        out.active += rows->data(at, services::ServicesScreenState::LoadedRole).toBool() ? 1 : 0;
        const QString id = rows->data(at, services::ServicesScreenState::RowIdRole).toString();
        for (const auto& s : all)
            if (s.id.toString() == id && s.stateUnchecked && !s.unitName.isEmpty())
                (s.userManager ? out.uncheckedUser : out.uncheckedSystem) = true;
    }
    const auto shown = [&](const char* name) {
        QQuickItem* line = sz::test::findItem(screen, QString::fromLatin1(name));
        return line != nullptr && line->isVisible();
    };
    out.userNotice = shown("userManagerLine");
    out.systemNotice = shown("systemManagerLine");
    return out;
}

std::optional<int> badgeCountOf(Program& p, Item item)
{
    for (const auto& section : p.window().sidebar())
        for (const auto& row : section.rows)
            if (row.item == item)
                return row.badgeCount;
    return std::nullopt;
}

} // namespace

// The badges of Login Items and Scheduled Tasks count the rows on of their screens, under the
// filters the user set (here: no orphaned records), and follow a change of them; a notice that
// units are listed "Not checked" stands only on a screen that lists one.
TEST(Wiring, SidebarBadgesCountTheActiveRowsTheirScreensList)
{
    Program p([](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_loginitems"), true);
        d.setBool(QStringLiteral("skipIntro_scheduledtasks"), true);
    });
    p.routeTo(Item::home);
    runAutomaticScan(p);
    auto* bg = p.tools().madeBgServices();
    ASSERT_NE(bg, nullptr);
    ASSERT_TRUE(waitFor([&] { return bg->hasScanned() && !bg->isLoading(); }));
    const auto check = [&](const char* when) {
        for (Item item : {Item::loginItems, Item::scheduledTasks}) {
            const ShownServices shown = shownServices(p, item);
            EXPECT_EQ(badgeCountOf(p, item), shown.active) << when << ": the badge of " << int(item) << " counts other rows than its screen";
            EXPECT_EQ(shown.userNotice, bg->userManagerUnreachable() && shown.uncheckedUser) << when;
            EXPECT_EQ(shown.systemNotice, bg->systemManagerUnreachable() && shown.uncheckedSystem) << when;
        }
    };
    EXPECT_GE(shownServices(p, Item::loginItems).active, 1) << "the fixture's active autostart entry was not found";
    writeShot(p, QStringLiteral("login-items-badge.png"));
    check("as set by default");
    // Every orphaned record and every service of the system on: the screens list more.
    p.defaults().setBool(QStringLiteral("backgroundShowSystemItems"), true);
    check("with the system's services shown");
    p.defaults().setBool(QStringLiteral("backgroundShowSystemItems"), false);
    p.defaults().setBool(QStringLiteral("backgroundShowOrphans"), false);
    check("without orphaned records");
}

namespace {

TEST(Wiring, AbortingTheAutomaticScanLeavesNoToolBusy)
{
    Program p;
    p.routeTo(Item::home);
    // Every tool the window aborts exists and is at work.
    p.tools().ramManager();
    p.tools().maintenanceManager();
    p.tools().storageManager();
    p.tools().cloudOptimizerManager();
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanning(); }));
    p.window().abortScanActivity(QStringLiteral("global"));
    ASSERT_TRUE(waitFor([&] { return !p.window().isGlobalScanning(); })) << "the window still scans";
    EXPECT_TRUE(waitFor([&] { return p.busyTools().isEmpty(); })) << p.busyTools().join(QLatin1Char(' ')).toStdString();
}

TEST(Wiring, TheTrashPanelsMonitorSwitchStartsAndStopsTheBackgroundMonitor)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("keepInBackground"), true); });
    auto& monitor = services::BackgroundMonitorService::shared();
    trash::TrashDownloadsSettings& settings = p.tools().trashDownloadsManager()->settings();
    settings.setTrashMonitorEnabled(true);
    EXPECT_TRUE(waitFor([&] { return monitor.isTrashMonitorRunning(); })) << "switching the monitor on did not start it";
    settings.setTrashMonitorEnabled(false);
    EXPECT_TRUE(waitFor([&] { return !monitor.isTrashMonitorRunning(); })) << "switching the monitor off did not stop it";
}

TEST(Wiring, ANewlyMountedDriveOpensTheStorageScreenOnThatDrive)
{
    Program p;
    // The volume that holds the home folder stands for the drive that was just mounted.
    const QString mount = QStorageInfo(p.fixture().home()).rootPath();
    NotificationCenter::defaultCenter().post(NoticeName::openStorageView, mount);
    ASSERT_TRUE(waitFor([&] { return p.window().selection() == Item::storage; }));
    EXPECT_EQ(p.window().preferredStorageMountPoint(), mount);
    QQuickItem* screen = p.routeTo(Item::storage);
    ASSERT_EQ(Program::documentOf(screen), QStringLiteral("qrc:/Sorvana/Storage/StorageView.qml"));
    auto* storage = p.tools().madeStorage();
    ASSERT_NE(storage, nullptr);
    EXPECT_TRUE(waitFor([&] {
        const auto v = storage->selectedVolume();
        return v && v->mountPoint == mount;
    })) << "the storage screen does not show the drive it was opened for";
    // No intro stands between the user and the drive's analysis.
    EXPECT_TRUE(p.shownIntros(screen).isEmpty());
}

TEST(Wiring, TheSettingsAboutLinkOpensAbout)
{
    Program p;
    QQuickItem* screen = p.routeTo(Item::settings);
    ASSERT_EQ(Program::documentOf(screen), QStringLiteral("qrc:/Sorvana/Settings/ZirezuvSettingsView.qml"));
    QQuickItem* link = sz::test::findItem(screen, QStringLiteral("settingsAboutLink"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(waitFor([&] { return link->isVisible() && link->width() > 0; }));
    const QPoint at = link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint();
    QTest::mouseClick(p.quickWindow(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(waitFor([&] { return p.window().selection() == Item::about; })) << "the About link did nothing";
}

// Fault: opening the settings from the sidebar checked the permissions twice, once for the tap
// and once more as the settings screen came on screen. The tap's check is the one.
TEST(Wiring, OpeningTheSettingsChecksThePermissionsOnce)
{
    Program p;
    settings::PermissionSetupManager& permissions = settings::PermissionSetupManager::shared();
    // The start's own checks (the launch, the window becoming active) are over.
    waitFor([] { return false; }, 1500);
    int checks = 0;
    QObject::connect(&permissions, &settings::PermissionSetupManager::permissionsChanged, &permissions, [&] { ++checks; });
    p.window().tapRow(QStringLiteral("settings"));
    ASSERT_TRUE(waitFor([&] {
        return Program::documentOf(p.screen()) == QLatin1String("qrc:/Sorvana/Settings/ZirezuvSettingsView.qml") && checks > 0;
    }));
    waitFor([] { return false; }, 1500); // a second check would have come by now
    EXPECT_EQ(checks, 1);
}

// A screen's abort (the button under its progress ring) tells the window, as every abort does.
struct AbortCase {
    Item item;
    const char* introKey;
    const char* waitsFor = nullptr; // the mend a case waits for, while it is elsewhere
};

class ScreenAbort : public ::testing::TestWithParam<AbortCase> {};

TEST_P(ScreenAbort, PostsAbortScanRequested)
{
    const AbortCase c = GetParam();
    if (c.waitsFor)
        GTEST_SKIP() << "waits for " << c.waitsFor;
    Program p([&](Defaults& d) { d.setBool(QString::fromLatin1(c.introKey), true); });
    int posted = 0;
    ObserverHandle observer(NotificationCenter::defaultCenter(),
        NotificationCenter::defaultCenter().addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++posted; }));
    QQuickItem* screen = p.routeTo(c.item);
    ASSERT_NE(screen, nullptr);
    // The caches screen keeps its decisions in its screen state; the others in the screen.
    if (auto* controller = screen->findChild<caches::CachesScreenState*>())
        controller->abortScan();
    else
        ASSERT_TRUE(QMetaObject::invokeMethod(screen, "abortScan")) << "the screen has no abort";
    EXPECT_TRUE(waitFor([&] { return posted > 0; })) << "the screen's abort did not post AbortScanRequested";
    EXPECT_TRUE(waitFor([&] { return p.busyTools().isEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenAbort,
    ::testing::Values(AbortCase{Item::duplicateFiles, "skipIntro_duplicatefiles"}, AbortCase{Item::largeFiles, "skipIntro_largefiles"},
        AbortCase{Item::oldFiles, "skipIntro_oldfiles"}, AbortCase{Item::trashDownloads, "skipIntro_trashdownloads"},
        AbortCase{Item::caches, "skipIntro_caches"}),
    [](const auto& info) { return sidebar::rawValue(info.param.item).toStdString(); });

TEST(Wiring, ScanningAgainScansEveryToolAnew)
{
    Program p;
    p.routeTo(Item::home);
    runAutomaticScan(p);
    // Each tool's scanned marker goes when the scan is reset, so the run that follows is its own.
    QList<std::function<bool()>> markers = {[&] { return p.tools().madeCaches()->hasScanned(); },
        [&] { return p.tools().madeTrashDownloads()->hasScanned(); }, [&] { return p.tools().madeLargeFiles()->hasScanned(); },
        [&] { return p.tools().madeDuplicateFiles()->hasScanned(); }, [&] { return p.tools().madeOldFiles()->hasScanned(); },
        [&] { return p.tools().madePrivacy()->hasScanned(); }, [&] { return p.tools().madeBgServices()->hasScanned(); },
        [&] { return p.tools().madeLipo()->hasScanned(); }};
    p.window().resetGlobalScan();
    for (int i = 0; i < markers.size(); ++i)
        EXPECT_FALSE(markers[i]()) << "tool " << i << " keeps its scanned marker after the reset";
    runAutomaticScan(p);
    for (int i = 0; i < markers.size(); ++i)
        EXPECT_TRUE(markers[i]()) << "tool " << i << " was not scanned again";
}

TEST(Wiring, TheGreetingWelcomesANewUser)
{
    Program p;
    ASSERT_NE(p.routeTo(Item::home), nullptr);
    EXPECT_EQ(p.tools().dashboardState()->welcomeText(), localized("welcome_new_user")) << "a first run is greeted as a returning user";
}

TEST(Wiring, TheGreetingNamesThisMachineToAReturningUser)
{
    const QString name = HostInfo::shared().machineName();
    ASSERT_FALSE(name.isEmpty());
    Program p([](Defaults& d) { d.setBool(QStringLiteral("hasLaunchedBefore_v1"), true); });
    ASSERT_NE(p.routeTo(Item::home), nullptr);
    auto* dashboard = p.tools().dashboardState();
    // The name is read off the main thread and arrives a little later.
    EXPECT_TRUE(waitFor([&] { return dashboard->marketingName() == name; })) << dashboard->marketingName().toStdString();
    EXPECT_TRUE(dashboard->welcomeText().contains(name)) << dashboard->welcomeText().toStdString();
    EXPECT_FALSE(dashboard->welcomeText().contains(QStringLiteral("macOS"))) << dashboard->welcomeText().toStdString();
}

TEST(Wiring, TheSettingsFileOfAFreshHomeIsTheUsersAlone)
{
    // It holds the installation ID and any key the user sets; under the usual umask it was once
    // readable by every local user.
    const mode_t old = ::umask(022);
    QFile::remove(Defaults::standardFilePath());
    {
        Program p;
        ASSERT_NE(p.routeTo(Item::home), nullptr);
        ASSERT_TRUE(p.defaults().flush());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(Defaults::standardFilePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    ::umask(old);
}

} // namespace
