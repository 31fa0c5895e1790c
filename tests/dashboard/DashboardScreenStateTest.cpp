#include "dashboard/DashboardScreenState.h"

#include "support/TestEnvironment.h"
#include "core/Localized.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace sz;
using namespace sz::dashboard;

namespace {

// The tools as the dashboard reads them: a typed snapshot, and the change signal the scene gives.
struct Scene {
    ToolFigures figures;
    std::function<void()> changed;
    // Changes the snapshot as a manager's change would, and says so.
    void change(const std::function<void(ToolFigures&)>& edit)
    {
        edit(figures);
        if (changed)
            changed();
    }
    std::unique_ptr<DashboardScreenState> state(Defaults& d)
    {
        DashboardSources sources;
        sources.read = [this] { return figures; };
        sources.observe = [this](QObject*, std::function<void()> f) { changed = std::move(f); };
        return std::make_unique<DashboardScreenState>(std::move(sources), d);
    }
};

void turn() { QCoreApplication::processEvents(); }

TEST(DashboardScreenState, TheFiguresComeFromTheToolsSnapshot)
{
    Defaults defaults;
    Scene scene;
    scene.figures.caches.categories = {CacheGroup{"userCaches",
        {CacheEntry{10, false, false, ScanDepth::safe}, CacheEntry{20, true, false, ScanDepth::safe},
            CacheEntry{40, false, true, ScanDepth::safe}, CacheEntry{80, false, false, ScanDepth::complete}}}};
    scene.figures.trash.trashBytes = 100;
    scene.figures.trash.downloadsBytes = 1000;
    // What the user ticked, the Downloads among it: the safe run takes of it only the Trash's entries
    // that may go; the wider runs select anew.
    scene.figures.trashSelection.selectedBytes = 999999;
    scene.figures.trashSelection.safeBytes = 100;
    scene.figures.largeFiles.itemCount = 3;
    scene.figures.largeFiles.totalBytes = 5000;
    scene.figures.duplicates.groupSizes = {3, 1};
    scene.figures.privacy.hasFullDiskAccess = true;
    scene.figures.privacy.safeSelectedSize = 7;

    auto state = scene.state(defaults);
    EXPECT_EQ(state->safeCleanBytes(), 10 + 100 + 7);
    EXPECT_EQ(state->bulkCleanBytesForMode("complete"), 10 + 80 + 1100 + 7);
    EXPECT_EQ(state->bulkCleanBytesForMode("advanced"), 10 + 80 + 1100 + 5000 + 7);
    EXPECT_EQ(state->bulkCleanBytesForMode("bogus"), 0);
    EXPECT_EQ(state->fileFindingsCount(), 3 + 2);
    EXPECT_TRUE(state->selectedCustomScanModules().contains("privacysweep"));
}

TEST(DashboardScreenState, FiguresAreKeptUntilAManagerOrSettingChanges)
{
    Defaults defaults;
    Scene scene;
    scene.figures.largeFiles.itemCount = 1;
    auto state = scene.state(defaults);
    QSignalSpy spy(state.get(), &DashboardScreenState::figuresChanged);

    EXPECT_EQ(state->fileFindingsCount(), 1);
    state->safeCleanBytes();
    state->visibleModules();
    EXPECT_EQ(state->computeCount(), 1);

    // Several changes in one turn: one notification, one new computation.
    scene.change([](ToolFigures& t) { t.largeFiles.itemCount = 2; });
    scene.change([](ToolFigures& t) { t.largeFiles.itemCount = 4; });
    EXPECT_EQ(state->fileFindingsCount(), 4);
    turn();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(state->computeCount(), 2);

    // Another tool's change.
    scene.change([](ToolFigures& t) { t.oldFiles.itemCount = 5; });
    EXPECT_EQ(state->fileFindingsCount(), 9);
    turn();

    // A setting: hiding a tool changes the lists.
    ASSERT_TRUE(state->selectedCustomScanModules().contains("oldfiles"));
    defaults.setBool("showTool_oldFiles", false);
    EXPECT_FALSE(state->selectedCustomScanModules().contains("oldfiles"));
    EXPECT_EQ(state->fileFindingsCount(), 9);
    turn();

    // The run state the window hands in.
    state->setIsBulkCleaning(true);
    state->setScanModuleStatuses({{"largefiles", "running"}});
    EXPECT_EQ(state->currentStepText(), localized("clean_context_largefiles"));
}

// The bottom pills: only on the start screen, and each only with something to announce.
TEST(DashboardScreenState, InfoPillsShowOnlyOnTheStartScreen)
{
    Defaults defaults;
    Scene scene;
    auto state = scene.state(defaults);
    EXPECT_FALSE(state->showsUpdatePill());
    EXPECT_FALSE(state->showsNoticesPill());

    scene.change([](ToolFigures& t) {
        t.unreadNotices = 3;
        t.updateAvailable = true;
    });
    EXPECT_TRUE(state->showsNoticesPill());
    EXPECT_EQ(state->unreadNoticesCount(), 3);
    EXPECT_TRUE(state->showsUpdatePill());

    struct Case {
        const char* name;
        bool panel, scanning, complete;
    };
    for (const Case& c :
        {Case{"custom-scan panel", true, false, false}, Case{"scan under way", false, true, false}, Case{"summary", false, false, true}}) {
        state->setIsCustomScanOpen(c.panel);
        state->setIsGlobalScanning(c.scanning);
        state->setIsGlobalScanComplete(c.complete);
        EXPECT_FALSE(state->showsNoticesPill()) << c.name;
        EXPECT_FALSE(state->showsUpdatePill()) << c.name;
    }
    state->setIsCustomScanOpen(false);
    state->setIsGlobalScanning(false);
    state->setIsGlobalScanComplete(false);
    EXPECT_TRUE(state->showsNoticesPill());
    EXPECT_TRUE(state->showsUpdatePill());
}

TEST(DashboardScreenState, AutomaticScanDepth)
{
    Defaults defaults;
    Scene scene;
    auto state = scene.state(defaults);
    for (const char* stored : {"Deep", "", "nonsense"}) {
        sz::prefs::write(defaults, sz::prefs::automaticScanDepth, stored);
        EXPECT_EQ(state->automaticScanDepth(), "safe") << stored;
    }
    state->setAutomaticScanDepth("deep");
    EXPECT_EQ(defaults.stringOr(sz::prefs::name(sz::prefs::automaticScanDepth), {}), "deep");
    EXPECT_EQ(state->automaticScanColor(), scanDepthColor(ScanDepth::deep));
    state->setAutomaticScanDepth("Complete"); // not a depth: left as it was
    EXPECT_EQ(state->automaticScanDepth(), "deep");
}

TEST(DashboardScreenState, FirstLaunchGreetsANewUserOnceAndBusyBlocksTheStart)
{
    Defaults defaults;
    Scene scene;
    auto first = scene.state(defaults);
    EXPECT_FALSE(first->isFirstLaunch());
    first->markFirstLaunch();
    EXPECT_TRUE(first->isFirstLaunch());
    EXPECT_EQ(first->welcomeText(), localized("welcome_new_user"));
    first->markFirstLaunch(); // coming back on screen keeps the greeting of this dashboard
    EXPECT_TRUE(first->isFirstLaunch());
    EXPECT_TRUE(defaults.boolOr("hasLaunchedBefore_v1", false));

    auto later = scene.state(defaults);
    later->markFirstLaunch();
    EXPECT_FALSE(later->isFirstLaunch());
    later->setMarketingName("MacBook Air");
    EXPECT_EQ(later->welcomeText(), returningUserWelcomeText("MacBook Air"));

    // The start is refused while anything runs, and while no tool is shown.
    EXPECT_TRUE(later->canStartScan());
    scene.change([](ToolFigures& t) { t.largeFiles.isScanning = true; });
    EXPECT_TRUE(later->isDashboardBusy());
    EXPECT_FALSE(later->canStartScan());
    scene.change([](ToolFigures& t) { t.largeFiles.isScanning = false; });
    later->setIsToolScanQueued(true);
    EXPECT_FALSE(later->canStartScan());
    later->setIsToolScanQueued(false);
    later->setIsGlobalScanning(true);
    EXPECT_FALSE(later->canStartScan());
    later->setIsGlobalScanning(false);
    for (const ModuleRow& row : moduleTable())
        if (!row.visibilityKey.isEmpty())
            defaults.setBool(row.visibilityKey, false);
    EXPECT_FALSE(later->isDashboardBusy());
    EXPECT_FALSE(later->canStartScan());
}

} // namespace

TEST(DashboardScreenState, PanelChoicesTriggerAndConfidenceReachTheScreens)
{
    Defaults defaults;
    Scene scene;
    auto state = scene.state(defaults);
    state->setToolAvailability({{"caches", false}});

    // A row's click flips its stored choice; a switched-off tool keeps its choice.
    state->toggleCustomScanModule("largefiles");
    EXPECT_EQ(defaults.getBool("customScanSelection_largeFiles"), false);
    state->toggleCustomScanModule("largefiles");
    EXPECT_EQ(defaults.getBool("customScanSelection_largeFiles"), true);
    state->toggleCustomScanModule("caches");
    EXPECT_FALSE(defaults.getBool("customScanSelection_caches").has_value());

    // Each raise of the trigger opens the panel once; the value it started with does nothing.
    EXPECT_FALSE(state->takeCustomScanTrigger(0));
    EXPECT_TRUE(state->takeCustomScanTrigger(3));
    EXPECT_FALSE(state->takeCustomScanTrigger(3));
    EXPECT_TRUE(state->takeCustomScanTrigger(4));

    // The depth a finished tool ran at reaches its card once the figures are read again.
    state->setScanModuleConfidence({{"storage", "deep"}});
    QString depth;
    for (const QVariant& c : state->summaryCards())
        if (c.toMap().value("key") == "storage")
            depth = c.toMap().value("confidence").toString();
    EXPECT_EQ(depth, "deep");

    // With every tool hidden the trigger no longer opens the panel.
    for (const char* key : {"showTool_lipo", "showTool_caches", "showTool_trashDownloads", "showTool_largeFiles", "showTool_duplicateFiles",
             "showTool_oldFiles", "showToolPrivacy", "showTool_loginItems", "showTool_scheduledTasks", "showTool_storage",
             "showTool_cloudOptimizer", "showTool_maintenance"})
        defaults.setBool(key, false);
    turn();
    EXPECT_FALSE(state->takeCustomScanTrigger(5));
}
