// The caches screen's state over a real manager and engine on a fixture home: scan starts,
// presets, the running-apps prompt, the clean flow with its authentication, the settings and the
// item actions.
#include "CachesFixture.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/NotificationCenter.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeWorkspace.h"
#include "tools/caches/CachesScreen.h"

#include <QFileInfo>

#include <functional>

namespace sz::caches::test {
namespace {

class Screen : public CachesFixture {
protected:
    NotificationCenter center;
    sz::test::FakeAuthenticator authenticator;
    sz::test::FakeWorkspace workspace;
    QSet<QString> introsStarted;
    std::unique_ptr<CachesManager> manager;
    std::unique_ptr<ToolScanQueueManager> queue;
    std::unique_ptr<CachesScreenState> screen;
    int scansStarted = 0;

    RunningApplication firefox{
        40, QStringLiteral("firefox-esr"), {}, QStringLiteral("/usr/lib/firefox-esr"), QStringLiteral("/usr/lib/firefox-esr/firefox-esr")};

    void SetUp() override
    {
        manager = std::make_unique<CachesManager>(services(), defaults, center);
        QObject::connect(manager.get(), &CachesManager::stateChanged, manager.get(), [this, was = false]() mutable {
            if (manager->isScanning() && !was)
                ++scansStarted;
            was = manager->isScanning();
        });
    }
    void make(bool withQueue = true)
    {
        if (withQueue)
            queue = std::make_unique<ToolScanQueueManager>(clock);
        CachesScreenServices s;
        s.defaults = &defaults;
        s.authenticator = &authenticator;
        s.center = &center;
        s.workspace = &workspace;
        s.introRanThisLaunch = [this](const QString& key) { return introsStarted.contains(key); };
        s.installed = std::make_shared<InstalledApplications>(QStringList());
        s.presetSettleMs = 10;
        screen = std::make_unique<CachesScreenState>(s);
        screen->setQueueObject(queue.get());
        screen->setManager(manager.get());
    }
    void fillHome()
    {
        write(loc.cacheHome() + QStringLiteral("/fontconfig/a"), 20000);
        write(loc.cacheHome() + QStringLiteral("/mozilla/firefox/p.default/cache2/e"), 30000);
        write(loc.configHome() + QStringLiteral("/Code/logs/x.log"), 8000, 60);
    }
    bool scanEnded()
    {
        return sz::test::waitUntil([&] { return manager->hasScanned() && !manager->isScanning(); }, 20000);
    }
    const CacheItem* find(const QString& name) const
    {
        for (const CacheCategory& c : manager->categories())
            for (const CacheItem& i : c.items)
                if (i.name == name)
                    return &i;
        return nullptr;
    }
    QString idOf(const QString& name) const
    {
        const CacheItem* i = find(name);
        return i ? i->id.toString(QUuid::WithoutBraces) : QString();
    }
};

// Fault: "All Clean!" stayed on every visit until Rescan. An empty result is scanned again each
// time the tool shows; while that scan runs or waits, another visit adds none.
TEST_F(Screen, ASkippedIntroStartsOneScanAndAnEmptyResultIsScannedAgainOnTheNextVisit)
{
    defaults.setBool(QStringLiteral("skipIntro_caches"), true);
    make();
    EXPECT_FALSE(screen->showIntro());
    // Both appearance handlers ask; the queue runs one scan.
    screen->toolShown();
    ASSERT_TRUE(scanEnded());
    EXPECT_EQ(scansStarted, 1);
    ASSERT_TRUE(manager->categories().isEmpty());
    EXPECT_EQ(screen->contentStateValue(), QStringLiteral("empty"));
    EXPECT_EQ(screen->emptyStateValue(), QStringLiteral("allClean"));

    // Coming back to the empty result scans again, once however often it shows meanwhile.
    ASSERT_TRUE(sz::test::waitUntil([&] { return !queue->activeItem(); }));
    screen->toolShown();
    screen->toolShown();
    ASSERT_TRUE(sz::test::waitUntil([&] { return scansStarted == 2; }));
    ASSERT_TRUE(scanEnded());
    ASSERT_TRUE(sz::test::waitUntil([&] { return !queue->activeItem(); }));
    EXPECT_EQ(scansStarted, 2);
    // The empty state's Rescan does too.
    screen->startQueuedScan();
    ASSERT_TRUE(sz::test::waitUntil([&] { return scansStarted == 3; }));
    ASSERT_TRUE(scanEnded());
    ASSERT_TRUE(sz::test::waitUntil([&] { return !queue->activeItem(); }));

    // A result with something to clean is shown as it is on a visit.
    write(loc.cacheHome() + QStringLiteral("/app/blob"), 50000);
    screen->startQueuedScan();
    ASSERT_TRUE(sz::test::waitUntil([&] { return scansStarted == 4; }));
    ASSERT_TRUE(scanEnded());
    ASSERT_TRUE(sz::test::waitUntil([&] { return !queue->activeItem(); }));
    ASSERT_FALSE(manager->categories().isEmpty());
    screen->toolShown();
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->isQueued());
    EXPECT_EQ(scansStarted, 4);
}

TEST_F(Screen, TheIntroShowsUntilAScanStartsFromItAndComesBackOnlyWhenAskedFor)
{
    make();
    EXPECT_TRUE(screen->showIntro());
    EXPECT_EQ(screen->contentState(), screen::ContentState::empty);
    introsStarted.insert(QStringLiteral("caches")); // what the intro records before its action
    screen->startFromIntro();
    EXPECT_FALSE(screen->showIntro());
    ASSERT_TRUE(scanEnded());
    screen->setForceIntro(true);
    EXPECT_TRUE(screen->showIntro());
    EXPECT_TRUE(screen->introNeedsConfirmation());
}

TEST_F(Screen, AbortingStopsTheScanAndTellsEveryoneAndAnAbortFromElsewhereStopsIt)
{
    fillHome();
    make();
    int aborts = 0;
    const ObserverHandle h(center, center.addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++aborts; }));
    screen->startQueuedScan();
    ASSERT_TRUE(sz::test::waitUntil([&] { return manager->isScanning(); }));
    screen->abortScan();
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(manager->isScanning());
    EXPECT_FALSE(manager->hasScanned());
    EXPECT_FALSE(screen->isQueued());
    EXPECT_EQ(screen->contentState(), screen::ContentState::empty);

    // The window's stop (or any other) reaches the screen's manager.
    manager->scan(ScanDepth::safe);
    ASSERT_TRUE(manager->isScanning());
    center.post(NoticeName::abortScanRequested);
    EXPECT_FALSE(manager->isScanning());
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager->hasScanned());
}

TEST_F(Screen, APresetThatTheLastScanReachedReselectsAndADeeperOneScansAgain)
{
    fillHome();
    write(loc.home() + QStringLiteral("/.npm/_cacache/index"), 50000); // a developer cache: deep only
    make(false);
    screen->startQueuedScan();
    ASSERT_TRUE(scanEnded());
    EXPECT_EQ(manager->lastScanDepth(), ScanDepth::safe);
    const int before = scansStarted;

    // Choosing the preset in force changes nothing.
    screen->selectPreset(QStringLiteral("safe"));
    EXPECT_FALSE(screen->isPresetLoading());

    // Deeper than the last scan: a scan at that depth, the spinner until it ends.
    screen->selectPreset(QStringLiteral("deep"));
    EXPECT_TRUE(screen->isPresetLoading());
    EXPECT_EQ(scansStarted, before + 1);
    ASSERT_TRUE(sz::test::waitUntil([&] { return !manager->isScanning(); }, 20000));
    EXPECT_EQ(manager->lastScanDepth(), ScanDepth::deep);
    EXPECT_FALSE(screen->isPresetLoading());
    EXPECT_EQ(manager->selectedCleanupDepth(), ScanDepth::deep);

    // Back to safe: only a new selection, the spinner for a moment, no scan.
    screen->selectPreset(QStringLiteral("safe"));
    EXPECT_TRUE(screen->isPresetLoading());
    EXPECT_EQ(scansStarted, before + 1);
    ASSERT_TRUE(sz::test::waitUntil([&] { return !screen->isPresetLoading(); }));
    for (const CacheCategory& c : manager->categories()) {
        if (screen::covers(screen::CleanupPreset::safe, c.type))
            continue;
        for (const CacheItem& i : c.items)
            EXPECT_FALSE(i.isSelected) << i.path.toStdString();
    }
    EXPECT_EQ(screen->presetTotal(), screen::presetTotalBytes(screen->presetCategories()));
}

// The preset chips show with results only, never over "All Clean!".
TEST_F(Screen, ThePresetChipsShowWithResultsOnly)
{
    write(loc.home() + QStringLiteral("/.npm/_cacache/index"), 50000);
    make(false);
    EXPECT_FALSE(screen->showsPresetRow()); // nothing scanned yet
    screen->startQueuedScan();
    ASSERT_TRUE(scanEnded());
    ASSERT_TRUE(manager->categories().isEmpty());
    EXPECT_EQ(screen->emptyStateValue(), QStringLiteral("allClean"));
    EXPECT_FALSE(screen->showsPresetRow());

    screen->selectPreset(QStringLiteral("deep"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return !manager->isScanning() && manager->lastScanDepth() == ScanDepth::deep; }, 20000));
    EXPECT_FALSE(manager->categories().isEmpty()); // the developer cache
    EXPECT_TRUE(screen->showsPresetRow());
}

TEST_F(Screen, ThePromptAsksOncePerSetOfOpenApplicationsWithItsBoxClear)
{
    fillHome();
    apps.apps = {firefox};
    make(false);
    screen->startQueuedScan();
    ASSERT_TRUE(scanEnded());
    // Nothing is quit without a click; the box starts clear.
    EXPECT_TRUE(screen->runningAppsPromptOpen());
    EXPECT_EQ(screen->promptAppNames(), QStringList{QStringLiteral("Firefox")});
    EXPECT_TRUE(apps.quitRequests.isEmpty());
    EXPECT_FALSE(manager->isScanning());
    EXPECT_FALSE(screen->forceCloseAlways());
    EXPECT_TRUE(screen->promptMessage().contains(QStringLiteral("Firefox")));

    // Ignore with the box ticked: quitting becomes automatic, the results stay, nothing is quit.
    screen->setForceCloseAlways(true);
    screen->ignoreRunningApps();
    EXPECT_FALSE(screen->runningAppsPromptOpen());
    EXPECT_TRUE(defaults.boolOr(QStringLiteral("cachesForceQuitApps"), false));
    EXPECT_TRUE(apps.quitRequests.isEmpty());

    // The same applications again: no second prompt, and no quit either (they were handled).
    screen->startQueuedScan();
    ASSERT_TRUE(sz::test::waitUntil([&] { return !manager->isScanning(); }, 20000));
    EXPECT_FALSE(screen->runningAppsPromptOpen());
    EXPECT_TRUE(apps.quitRequests.isEmpty());

    // Back to asking: after a scan without them, a new set opens the prompt, its box clear
    // though it was ticked last time; Force Quit asks only the recorded process, and scans again.
    defaults.setBool(QStringLiteral("cachesForceQuitApps"), false);
    apps.apps = {};
    screen->startQueuedScan();
    ASSERT_TRUE(sz::test::waitUntil([&] { return !manager->isScanning(); }, 20000));
    EXPECT_TRUE(screen->lastHandledRunningAppsSignature().isEmpty());
    RunningApplication other{77, QStringLiteral("gedit"), {}, {}, {}};
    apps.apps = {firefox, other};
    screen->startQueuedScan();
    ASSERT_TRUE(sz::test::waitUntil([&] { return !manager->isScanning(); }, 20000));
    ASSERT_TRUE(screen->runningAppsPromptOpen());
    EXPECT_FALSE(screen->forceCloseAlways());
    const int scans = scansStarted;
    screen->forceCloseRunningApps();
    EXPECT_FALSE(screen->runningAppsPromptOpen());
    EXPECT_FALSE(defaults.boolOr(QStringLiteral("cachesForceQuitApps"), true)) << "a clear box turned quitting on";
    EXPECT_EQ(apps.quitRequests, QList<qint32>{40});
    ASSERT_TRUE(sz::test::waitUntil([&] { return scansStarted == scans + 1; }, 5000));
}

// "Force Quit Blocking Apps" on: a scan that finds caches of open applications asks them to quit
// and scans again, with no prompt; an application that stays open is not asked a second time.
TEST_F(Screen, WithForceQuitOnTheOpenApplicationsAreAskedToQuitAndScannedAgainWithoutThePrompt)
{
    fillHome();
    apps.apps = {firefox};
    defaults.setBool(QStringLiteral("cachesForceQuitApps"), true);
    make(false);
    screen->startQueuedScan();
    ASSERT_TRUE(scanEnded());
    const int scans = scansStarted;
    EXPECT_FALSE(screen->runningAppsPromptOpen());
    EXPECT_EQ(apps.quitRequests, QList<qint32>{40}) << "the open application was not asked to quit";
    // It did not quit: the scan that follows finds it again and leaves it be.
    ASSERT_TRUE(sz::test::waitUntil([&] { return scansStarted == scans + 1; }, 5000)) << "no scan after the quit";
    ASSERT_TRUE(sz::test::waitUntil([&] { return !manager->isScanning(); }, 20000));
    EXPECT_FALSE(screen->runningAppsPromptOpen());
    EXPECT_EQ(apps.quitRequests, QList<qint32>{40});
    QCoreApplication::processEvents();
    EXPECT_EQ(scansStarted, scans + 1);
}

TEST_F(Screen, CleaningAnOpenApplicationsItemAsksFirstAndTheGateMustPass)
{
    fillHome();
    apps.apps = {firefox};
    make(false);
    screen->startQueuedScan();
    ASSERT_TRUE(scanEnded());
    screen->ignoreRunningApps();
    const QString mozilla = loc.cacheHome() + QStringLiteral("/mozilla");
    ASSERT_TRUE(find(QStringLiteral("mozilla")));
    EXPECT_FALSE(find(QStringLiteral("mozilla"))->isSelected);

    // Selected by hand: the clean asks first; cancelling cleans nothing.
    screen->toggleItemSelection(idOf(QStringLiteral("mozilla")));
    ASSERT_TRUE(find(QStringLiteral("mozilla"))->isSelected);
    screen->requestClean();
    EXPECT_TRUE(screen->forceCloseAlertOpen());
    EXPECT_TRUE(screen->forceCloseMessage().contains(QStringLiteral("Firefox")));
    screen->dismissForceCloseAlert();
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager->isCleaning());
    EXPECT_TRUE(QFileInfo::exists(mozilla));

    // Confirmed, but the user does not pass the gate: nothing is cleaned or quit.
    defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    authenticator.setAnswer(sz::test::FakeAuthenticator::Answer::No);
    screen->requestClean();
    screen->confirmForceCloseClean();
    EXPECT_FALSE(screen->forceCloseAlertOpen());
    ASSERT_TRUE(sz::test::waitUntil([&] { return authenticator.reasons().size() == 1; }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(manager->isCleaning());
    EXPECT_TRUE(apps.quitRequests.isEmpty());
    EXPECT_EQ(authenticator.reasons().constFirst(), localized("touchid_auth_reason_cleanup"));

    // The simple mode's clean takes the preset's selection: the open application's entry is out,
    // so no question; the gate passes and the rest goes.
    authenticator.setAnswer(sz::test::FakeAuthenticator::Answer::Yes);
    bool cleaned = false;
    QObject::connect(manager.get(), &CachesManager::cleanupFinished, [&] { cleaned = true; });
    screen->cleanWithPreset();
    EXPECT_FALSE(screen->forceCloseAlertOpen());
    ASSERT_TRUE(sz::test::waitUntil([&] { return cleaned; }, 20000));
    EXPECT_TRUE(apps.quitRequests.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(mozilla + QStringLiteral("/firefox/p.default/cache2/e")));
    EXPECT_FALSE(QFileInfo::exists(loc.cacheHome() + QStringLiteral("/fontconfig/a")));
}

TEST_F(Screen, OnlyTheTwoDropdownsScanAgain)
{
    make();
    screen->chooseLogAge(QStringLiteral("60"));
    EXPECT_EQ(manager->logMinimumAgeDays(), 60);
    EXPECT_EQ(screen->logAgeSelection(), QStringLiteral("60"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return scansStarted == 1; }));
    ASSERT_TRUE(scanEnded());
    screen->chooseLogAge(QStringLiteral("six"));
    screen->chooseNodeDepth(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->logMinimumAgeDays(), 60);
    EXPECT_EQ(scansStarted, 1);
    screen->chooseNodeDepth(QStringLiteral("5"));
    EXPECT_EQ(defaults.intOr(QStringLiteral("nodeModulesScanDepth"), 0), 5);
    EXPECT_EQ(screen->nodeDepthSelection(), QStringLiteral("5"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return scansStarted == 2; }));
    ASSERT_TRUE(sz::test::waitUntil([&] { return !manager->isScanning() && queue->activeTitle().isEmpty(); }, 20000));
    // Fault: the system-protection and developer-data switches queued a scan. Every switch only
    // stores its value: the two that change where a scan looks act from the next scan.
    struct Case {
        const char* key;
        std::function<void(bool)> set;
        bool value;
    };
    const Case cases[] = {
        {"cachesIgnoreDeveloper", [&](bool v) { screen->setIgnoreDeveloper(v); }, true},
        {"cachesStrictSystemProtection", [&](bool v) { screen->setStrictSystemProtection(v); }, false},
        {"cachesFinalReport", [&](bool v) { screen->setFinalReport(v); }, false},
        {"cachesStartInAdvancedMode", [&](bool v) { screen->setStartInAdvancedMode(v); }, true},
        {"cachesForceQuitApps", [&](bool v) { screen->setForceQuitApps(v); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int before = scansStarted;
        c.set(c.value);
        EXPECT_EQ(defaults.boolOr(QString::fromLatin1(c.key), !c.value), c.value);
        QCoreApplication::processEvents();
        EXPECT_EQ(scansStarted, before);
        EXPECT_FALSE(queue->isQueued(ZirezuvSidebarItem::caches));
    }
    EXPECT_EQ(screen->logAgeLabel(QStringLiteral("7")), format(localized("cache_logs_days_format"), QStringLiteral("7")));
}

TEST_F(Screen, TheAdvancedModeOpensCardsAndItsItemActionsReachTheManager)
{
    fillHome();
    make(false);
    screen->startQueuedScan();
    ASSERT_TRUE(scanEnded());
    manager->setSearchQuery(QStringLiteral("font"));
    manager->applyFilters();
    // Entering the advanced mode clears the search and the subcategory filter.
    screen->enterAdvancedMode();
    EXPECT_EQ(screen->contentState(), screen::ContentState::advanced);
    EXPECT_TRUE(manager->searchQuery().isEmpty());
    EXPECT_TRUE(screen->showsFilterRow());

    const int headers = screen->rowsModel().rowCount();
    const CacheCategory first = manager->categories().constFirst();
    screen->toggleCategoryExpansion(first.id.toString());
    EXPECT_EQ(screen->rowsModel().rowCount(), headers + first.items.size());

    const QString fonts = idOf(QStringLiteral("fontconfig"));
    CacheCategoryType own = CacheCategoryType::userCaches;
    for (const CacheCategory& c : manager->categories())
        for (const CacheItem& i : c.items)
            if (i.name == QLatin1String("fontconfig"))
                own = c.type;
    screen->revealItem(fonts);
    EXPECT_EQ(workspace.revealed, QStringList{loc.cacheHome() + QStringLiteral("/fontconfig")});
    screen->reportItem(fonts);
    EXPECT_TRUE(screen->reportOpen());
    EXPECT_EQ(screen->reportAppName(), QStringLiteral("fontconfig"));
    EXPECT_EQ(screen->reportCaution(), QStringLiteral("caution"));
    screen->closeReport();
    EXPECT_FALSE(screen->reportOpen());

    QString ownId;
    for (const CacheCategory& c : manager->categories())
        if (c.type == own)
            ownId = c.id.toString();
    const QVariantList targets = screen->moveTargets(ownId);
    EXPECT_EQ(targets.size(), sz::caches::screen::moveTargets(own).size());
    for (const QVariant& t : targets)
        EXPECT_NE(t.toMap().value(QStringLiteral("type")).toString(), rawValue(own));

    screen->moveItem(fonts, QStringLiteral("installers"));
    bool inInstallers = false;
    for (const CacheCategory& c : manager->categories())
        for (const CacheItem& i : c.items)
            if (i.name == QLatin1String("fontconfig"))
                inInstallers = c.type == CacheCategoryType::installers && i.isSelected;
    EXPECT_TRUE(inInstallers);
    screen->moveItem(idOf(QStringLiteral("fontconfig")), QStringLiteral("nowhere")); // no such type: nothing
    screen->ignoreItem(idOf(QStringLiteral("fontconfig")));
    EXPECT_FALSE(find(QStringLiteral("fontconfig")));

    // The selection bar follows the manager.
    manager->deselectAll();
    EXPECT_TRUE(screen->selectionDisabled());
    EXPECT_EQ(screen->cleanFill(), QStringLiteral("inactive"));
    screen->leaveAdvancedMode();
    EXPECT_EQ(screen->contentState(), screen::ContentState::simple);

    // The rows read the manager's list; a manager that goes takes its rows along.
    ASSERT_GT(screen->rowsModel().rowCount(), 0);
    manager.reset();
    EXPECT_EQ(screen->rowsModel().rowCount(), 0);
    EXPECT_EQ(screen->rowsModel().data(screen->rowsModel().index(0), CacheRowsModel::TitleRole), QVariant());
}

} // namespace
} // namespace sz::caches::test
