/*
 * Checks the LipoScreen rules and control flow in two halves. ScreenRulesTest calls free functions
 * of the screen namespace with hand-made models, while ScreenTest drives a LipoScreenState over a
 * real LipoManager and bundles written to disk. A run in ScreenTest goes in a fixed order: make
 * bundles, scan, choose applications, confirm the mode sheet, report its dismissal, answer a risk
 * sheet or running alert if one comes, and wait for the end. Outcomes are read from the
 * controller, the executables' bytes, the log and the reports gathered from the notification
 * center.
 */
#include "LipoFixture.h"

#include "support/FakeAuthenticator.h"
#include "support/FakeRunningApps.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "platform/NotificationCenter.h"
#include "tools/thinning/LipoScreen.h"

namespace sz::thinning::test {

namespace {

// Derives the other fields from the savings. app("X", 5, 0, 7) gets an advanced count of 0, a
// folder count of 3 and both architectures; a binary amount of 0 leaves both architecture flags
// false. Tests that need another mix overwrite the field afterwards.
LipoAppModel app(const QString& name, qint64 binary, qint64 advanced = 0, qint64 languages = 0)
{
    LipoAppModel a;
    a.name = name;
    a.bundlePath = QStringLiteral("/Applications/") + name + QStringLiteral(".app");
    a.binarySavings = binary;
    a.advancedBinarySavings = advanced;
    a.advancedBinaryCount = advanced > 0 ? 2 : 0;
    a.translationSavings = languages;
    a.translationFolderCount = languages > 0 ? 3 : 0;
    a.totalBundleSize = 100 << 20;
    a.containsIntel = a.containsAppleSilicon = binary > 0;
    return a;
}

// Keeps the order of the list, since the tests that use it compare order as well as content.
QStringList namesOf(const QList<LipoAppModel>& apps)
{
    QStringList out;
    for (const LipoAppModel& a : apps)
        out << a.name;
    return out;
}

} // namespace

// ---- Rules ----

TEST(ScreenRulesTest, ListKeepsWorthwhileAppsFiltersAndPutsErrorsLast)
{
    // 1 << 20 is 1,048,576 bytes, the least total saving that gets an application listed: Below,
    // at 1,048,575, is missing from every expected list, and Exact is kept.
    const qint64 MiB = 1 << 20;
    LipoAppModel justBelow = app(QStringLiteral("Below"), MiB - 1);
    LipoAppModel exact = app(QStringLiteral("Exact"), MiB);
    LipoAppModel big = app(QStringLiteral("Big Editor"), 9 * MiB);
    // The erred application has the largest amount, so its last place under biggestSavings can
    // come only from the error. The same error takes it off the list when high-risk applications
    // are hidden.
    LipoAppModel erred = app(QStringLiteral("Erred"), 20 * MiB);
    erred.error = QStringLiteral("warning");
    // 5 MiB would be enough to be listed; isOptimized alone keeps Done out.
    LipoAppModel done = app(QStringLiteral("Done"), 5 * MiB);
    done.isOptimized = true;
    LipoAppModel tieA = app(QStringLiteral("TieA"), 3 * MiB);
    LipoAppModel tieB = app(QStringLiteral("TieB"), 3 * MiB);
    // 2 MiB of slices and 10 bytes of languages, so it sorts between the 3 MiB ties and Exact at 1
    // MiB. The languages filter accepts it, so that filter does not ask for 1 MiB of languages.
    LipoAppModel armOnly = app(QStringLiteral("Arm"), 2 * MiB, 0, 10);
    // Without Intel code it drops out of the combined case: an application must satisfy each
    // architecture filter that is set, not just one of them.
    armOnly.containsIntel = false;
    const QList<LipoAppModel> apps{justBelow, exact, erred, big, done, tieA, tieB, armOnly};
    using F = LipoFilter;
    // Each case runs over the same models, and the expected names are compared in order. The
    // search text is not trimmed: a single space finds Big Editor, the one name with a space in
    // it.
    struct Case {
        const char* name;
        QString search;
        QSet<F> filters;
        bool highRisk;
        QStringList expected;
    } cases[] = {
        {"no filter keeps the order, errors last", {}, {}, true, {"Exact", "Big Editor", "TieA", "TieB", "Arm", "Erred"}},
        {"biggest savings, stable ties", {}, {F::biggestSavings}, true, {"Big Editor", "TieA", "TieB", "Arm", "Exact", "Erred"}},
        {"high-risk apps hidden", {}, {F::biggestSavings}, false, {"Big Editor", "TieA", "TieB", "Arm", "Exact"}},
        {"a single space searches", QStringLiteral(" "), {}, true, {"Big Editor"}},
        {"search ignores case", QStringLiteral("TIE"), {}, true, {"TieA", "TieB"}},
        {"Apple silicon and Intel combine", {}, {F::appleSilicon, F::intel}, true, {"Exact", "Big Editor", "TieA", "TieB", "Erred"}},
        {"languages", {}, {F::languages}, true, {"Arm"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(screen::filteredApps(apps, c.search, c.filters, c.highRisk)), c.expected) << c.name;
}

// The sum applies the list's rules to the selected ids: A gives 2 MiB, B is one byte short of the
// threshold and C has an error, so 2 MiB remain of roughly 7 MiB selected.
TEST(ScreenRulesTest, SelectionCountsOnlyWorthwhileAppsWithoutError)
{
    const qint64 MiB = 1 << 20;
    LipoAppModel a = app(QStringLiteral("A"), 2 * MiB), b = app(QStringLiteral("B"), MiB - 1), c = app(QStringLiteral("C"), 4 * MiB);
    // An application can get an error while its id is still in the selection, so the sum has to
    // look at the model and not at the set alone.
    c.error = QStringLiteral("late failure");
    const QSet<QString> selected{a.id(), b.id(), c.id()};
    EXPECT_EQ(screen::selectedOptimizableSavings({a, b, c}, selected), 2 * MiB);
    // Deselecting always works; an optimized or erred app is never selected.
    EXPECT_TRUE(screen::toggledSelection(selected, c).isEmpty() == false);
    EXPECT_FALSE(screen::toggledSelection(selected, c).contains(c.id()));
    // The same application, now from an empty selection: the toggle above took C out because it
    // was present, and this one must not put it in because of its error.
    EXPECT_FALSE(screen::toggledSelection({}, c).contains(c.id()));
    // A copy of A, which has enough savings and no error, so the refusal comes from isOptimized
    // alone.
    LipoAppModel done = a;
    done.isOptimized = true;
    EXPECT_TRUE(screen::toggledSelection({}, done).isEmpty());
}

// Fault: a row read "800 KB Additional Binaries". A row's amounts are megabytes and gigabytes;
// a language amount that reads as none hides its label while it still counts in the percentage
// and the button.
TEST(ScreenRulesTest, ARowsAmountsAreMegabytesAndGigabytes)
{
    // Joins the symbol and text of each label, so one comparison covers icon, wording and order,
    // and a label that should be hidden would show up as an extra entry.
    const auto texts = [](const LipoAppModel& a) {
        QStringList out;
        for (const screen::RowSavingsLabel& l : screen::rowSavingsLabels(a))
            out << l.symbol + QLatin1Char(' ') + l.text;
        return out;
    };
    // 30,000,000 + 800,000 + 20,000 = 30,820,000 bytes, exactly 10% of the 308,200,000 set below,
    // and 30.8 MB on the button. These units are decimal, unlike the 1 << 20 of the listing
    // threshold. The 20,000 bytes are 0.02 MB, which is 0.0 at one decimal, so no language label
    // is expected.
    LipoAppModel a = app(QStringLiteral("A"), 30'000'000, 800'000, 20'000);
    a.totalBundleSize = 308'200'000;
    EXPECT_EQ(texts(a),
        (QStringList{QStringLiteral("cpu ") + format(localized("lipo_safe_savings"), QStringLiteral("30 MB")),
            QStringLiteral("shippingbox ") + format(localized("lipo_advanced_savings"), QStringLiteral("0.8 MB")),
            QStringLiteral("arrow.down.circle ") + format(localized("lipo_smaller_percent"), QStringLiteral("10%"))}));
    EXPECT_EQ(screen::rowOptimizeTitle(a), format(localized("lipo_optimize_amount"), QStringLiteral("30.8 MB")));
    // Gigabytes are shown here with two decimals: 1,532,000,000 bytes read 1.53 GB.
    LipoAppModel big = app(QStringLiteral("B"), 1'532'000'000);
    EXPECT_EQ(screen::rowOptimizeTitle(big), format(localized("lipo_optimize_amount"), QStringLiteral("1.53 GB")));
}

TEST(ScreenRulesTest, ProgressTooltipsFooterAndModes)
{
    EXPECT_DOUBLE_EQ(screen::scanProgress(0, 1, 0, 0), 0.0); // divisor 1 before anything was found
    EXPECT_DOUBLE_EQ(screen::scanProgress(3, 1, 1, 8), 0.5);
    EXPECT_EQ(screen::scanMessage(0, 0), localized("lipo_scanning_apps"));
    EXPECT_EQ(screen::scanSubMessage({}, {}), localized("preparing"));
    EXPECT_EQ(screen::scanSubMessage(QStringLiteral("Maps"), QStringLiteral("d")), QStringLiteral("Maps\nd"));

    // The depths are ordered safe, complete, deep, and a scan also covers the depths below its
    // own. A covered depth shows its own description; a deeper one, or one before the first scan,
    // offers to run. After a complete scan, safe therefore has its description and deep has the
    // run text.
    const QString run = localized("lipo_run_scan_depth_format");
    EXPECT_EQ(screen::depthTooltip(ScanDepth::safe, std::nullopt), format(run, localized("scan_safe").toLower()));
    EXPECT_EQ(screen::depthTooltip(ScanDepth::complete, ScanDepth::complete), localized("scan_complete_tooltip"));
    EXPECT_EQ(screen::depthTooltip(ScanDepth::safe, ScanDepth::complete), localized("scan_safe_tooltip"));
    EXPECT_EQ(screen::depthTooltip(ScanDepth::deep, ScanDepth::complete), format(run, localized("scan_deep").toLower()));
    // Depth start and skip.
    EXPECT_FALSE(screen::depthPressStartsScan(ScanDepth::safe, ScanDepth::safe, true));
    // A press starts a scan only when it asks for more than the last one covered: deep after safe
    // does, safe after safe or after deep does not. With no last depth, even safe starts one.
    EXPECT_TRUE(screen::depthPressStartsScan(ScanDepth::deep, ScanDepth::safe, true));
    EXPECT_FALSE(screen::depthPressStartsScan(ScanDepth::safe, ScanDepth::deep, true));
    EXPECT_TRUE(screen::depthPressStartsScan(ScanDepth::safe, std::nullopt, false));

    EXPECT_EQ(screen::footerCountText(1), format(localized("lipo_selected_single"), 1));
    // 1 and 3 take different keys, so singular and plural are separate texts; the number is passed
    // to both.
    EXPECT_EQ(screen::footerButtonText(1), format(localized("lipo_optimize_selected_app_format"), 1));
    EXPECT_EQ(screen::footerButtonText(3), format(localized("lipo_optimize_selected_apps_format"), 3));
    // Zero leaves the bare word, with no number after it.
    EXPECT_EQ(screen::filterButtonTitle(0), localized("filter"));
    EXPECT_EQ(screen::filterButtonTitle(2), localized("filter") + QStringLiteral(" 2"));
    // 5 bytes of languages make the mode available: the 1 MiB threshold belongs to the list and is
    // not applied here. With no amounts the set is empty.
    EXPECT_EQ(screen::availableModes(app(QStringLiteral("L"), 0, 0, 5)), LipoModeSet{LipoOptimizationMode::languages});
    EXPECT_TRUE(screen::availableModes(app(QStringLiteral("N"), 0)).isEmpty());
}

// The proposal is what the depth allows, cut down to what at least one application has to give.
// Safe allows the safe mode, complete adds advanced, and deep adds languages.
TEST(ScreenRulesTest, ProposedModesFollowTheDepth)
{
    const LipoAppModel all = app(QStringLiteral("All"), 5, 5, 5);
    using M = LipoOptimizationMode;
    EXPECT_EQ(screen::proposedModes({all}, ScanDepth::safe), (LipoModeSet{M::safe}));
    EXPECT_EQ(screen::proposedModes({all}, ScanDepth::complete), (LipoModeSet{M::safe, M::advanced}));
    EXPECT_EQ(screen::proposedModes({all}, ScanDepth::deep), (LipoModeSet{M::safe, M::advanced, M::languages}));
    // Languages are the only saving here and complete does not allow them, so nothing is proposed
    // rather than a mode without effect.
    EXPECT_TRUE(screen::proposedModes({app(QStringLiteral("L"), 0, 0, 5)}, ScanDepth::complete).isEmpty());
    // The applications are taken together: S brings safe and L brings languages, although neither
    // has both. Advanced is left out because neither has an amount for it.
    EXPECT_EQ(screen::proposedModes({app(QStringLiteral("S"), 5), app(QStringLiteral("L"), 0, 0, 5)}, ScanDepth::deep),
        (LipoModeSet{M::safe, M::languages}));
}

// The names come out in the order safe, advanced, languages, however the set is written:
// {languages, safe} still begins with the safe name. A comma parts the earlier names, and a
// literal " e " joins the last two.
TEST(ScreenRulesTest, SheetMessageJoinsModeNamesWithTheFixedConjunction)
{
    using M = LipoOptimizationMode;
    // 3 MiB of slices, no advanced amount and 1 MiB of languages: advanced is the mode this
    // application cannot offer, which the checks on a worthless mode below rely on.
    const LipoAppModel one = app(QStringLiteral("Maps"), 3 << 20, 0, 1 << 20);
    const QString basic = localized("lipo_mode_safe"), languages = localized("lipo_mode_languages"),
                  advanced = localized("lipo_mode_advanced");
    EXPECT_EQ(screen::modesSummary({M::languages, M::safe}), basic + QStringLiteral(" e ") + languages);
    EXPECT_EQ(screen::modesSummary({M::languages, M::safe, M::advanced}),
        basic + QStringLiteral(", ") + advanced + QStringLiteral(" e ") + languages);
    EXPECT_TRUE(
        screen::sheetMessage({one}, {M::safe, M::languages}).endsWith(basic + QStringLiteral(" e ") + languages + QStringLiteral(" mode.")));
    EXPECT_EQ(screen::sheetMessage({one}, {}), localized("lipo_select_at_least_one_mode"));
    EXPECT_EQ(screen::sheetConfirmLabel({one}, {}), localized("clean"));
    // Confirming needs at least one application and a chosen mode that is worth something to it;
    // if either is missing, the button is disabled.
    EXPECT_FALSE(screen::sheetConfirmEnabled({one}, {}));
    EXPECT_FALSE(screen::sheetConfirmEnabled({one}, {M::advanced})); // selected but worth nothing
    EXPECT_TRUE(screen::sheetConfirmEnabled({one}, {M::safe}));
    EXPECT_FALSE(screen::sheetConfirmEnabled({}, {M::safe}));
    EXPECT_FALSE(screen::modeRow({one}, M::advanced).available);
}

// The value is rounded, not cut, so 99.96 becomes 100.0, and a whole number such as 0 keeps its
// decimal.
TEST(ScreenRulesTest, ValidationPercentageHasOneDecimal)
{
    EXPECT_EQ(screen::validationPercentText(12.345), QStringLiteral("12.3%"));
    EXPECT_EQ(screen::validationPercentText(99.96), QStringLiteral("100.0%"));
    EXPECT_EQ(screen::validationPercentText(0), QStringLiteral("0.0%"));
}

// One run outcome is built once and then changed step by step, so the later checks depend on what
// the earlier lines left in run.
TEST(ScreenRulesTest, ReportMatchesResultsByPathAndNamesAnArchitectureOnlyWhenASliceWent)
{
    using M = LipoOptimizationMode;
    LipoAppModel first = app(QStringLiteral("Twin"), 3 << 20);
    LipoAppModel second = app(QStringLiteral("Twin"), 2 << 20);
    // Same name, different path: a match by name would give the first one's result to both and
    // report two removals.
    second.bundlePath = QStringLiteral("/home/u/Applications/Twin.app");
    screen::RunOutcome run;
    run.apps = {first, second};
    run.currentModels = run.apps;
    run.modes = {M::safe};
    // One result for two planned applications. It carries the first one's path, so the second has
    // no result, becomes skipped and is listed with its reason in the detail. The 3 MiB freed and
    // the 40 MiB of the backup's copy are separate numbers, and the backup line shows both.
    run.results = {
        LipoOptimizationResult{QStringLiteral("Twin"), 3 << 20, QStringLiteral("/b/Twin.app"), first.bundlePath, 3 << 20, 40 << 20}};
    run.elapsedSeconds = 2.25;
    // On x86_64 the slice that goes is arm64, so the detail names the other architecture, not the
    // one set here.
    run.currentArchitecture = QStringLiteral("x86_64");
    const auto report = screen::cleanupReport(run, true, QDateTime::currentDateTimeUtc());
    // Fatal, like the size check after it, because the following lines dereference the report and
    // index two items.
    ASSERT_TRUE(report);
    ASSERT_EQ(report->itemResults().size(), 2);
    EXPECT_EQ(report->itemResults()[0].status(), CleanupItemStatus::removed);
    EXPECT_EQ(report->itemResults()[1].status(), CleanupItemStatus::skipped);
    // What went is freed in the application; the backup's whole copy stays on the disk, and says its size.
    const QString backupLine = format(localized("lipo_report_backup_kept_format"), formatByteCount(3 << 20), formatByteCount(40 << 20));
    EXPECT_EQ(report->detail(),
        format(localized("lipo_report_detail_format"), QStringLiteral("arm64"), 2.25, 1) + QStringLiteral("\n") + backupLine
            + QStringLiteral("\n\nIgnorados:\nTwin: Nenhum espaço recuperável nos modos selecionados"));
    EXPECT_EQ(report->bytesFreed(), qint64(3 << 20));
    EXPECT_FALSE(report->showSheet());
    EXPECT_EQ(report->toolName(), localized("lipo_sidebar_title"));
    // The estimate counts both planned applications, 3 MiB + 2 MiB, while bytesFreed counts only
    // the 3 MiB that the single result accounts for.
    EXPECT_EQ(report->estimatedBytes(), qint64(5 << 20));

    // A run that only removed language folders names no architecture, and counts the folders.
    run.modes = {M::languages};
    // With no slice bytes freed, a dash stands where the architecture was, although the run still
    // knows its own. The item count then comes from the 18 removed folders and not from the one
    // application.
    run.results[0].sliceBytesFreed = 0;
    run.results[0].removedItems = 18;
    EXPECT_EQ(screen::cleanupReport(run, false, QDateTime::currentDateTimeUtc())->itemsRemoved(), 18);
    // Copied into a QString, since the report it is read from is a temporary that ends with this
    // statement.
    const QString languagesDetail = *screen::cleanupReport(run, false, QDateTime::currentDateTimeUtc())->detail();
    EXPECT_TRUE(languagesDetail.startsWith(format(localized("lipo_report_detail_format"), QStringLiteral("—"), 2.25, 1)));
    // It says which translations stayed, Portuguese and Spanish among them for every user.
    EXPECT_TRUE(languagesDetail.contains(localized("lipo_report_languages_kept"))) << languagesDetail.toStdString();
    // Without a backup there is no copy to speak of.
    run.results[0].backupPath.reset();
    EXPECT_FALSE(screen::cleanupReport(run, false, QDateTime::currentDateTimeUtc())
                     ->detail()
                     ->contains(format(localized("lipo_report_backup_kept_format"), formatByteCount(3 << 20), formatByteCount(40 << 20))));
    // A run without applications gives no report at all, rather than an empty one.
    run.apps.clear();
    EXPECT_FALSE(screen::cleanupReport(run, false, QDateTime::currentDateTimeUtc()));
}

// ---- Controller over a real manager and fixture bundles ----

class ScreenTest : public LipoTest {
protected:
    // The base SetUp has to come first, since locations and services are used right after it.
    // Manager and controller receive raw pointers to the defaults, fakes, center and clock, which
    // must therefore outlive them. The observer is in place before a test can cause a report.
    void SetUp() override
    {
        LipoTest::SetUp();
        sz::test::setHomeDir(locations->home());
        LipoManagerServices ms;
        ms.engine = services;
        ms.defaults = &*defaults;
        ms.recordOptimizedApps = [](int) {};
        ms.openFolder = [](const QString&) {};
        ms.startDelayMs = 0;
        manager = std::make_unique<LipoManager>(ms);
        LipoScreenServices ss;
        ss.defaults = &*defaults;
        ss.authenticator = &auth;
        ss.center = &center;
        ss.runningApps = &running;
        ss.clock = &clock;
        ss.introRanThisLaunch = [](const QString&) { return false; };
        controller = std::make_unique<LipoScreenState>(ss);
        controller->setManager(manager.get());
        // Keeps a copy of each posted report, so a test can tell one report from none or two. A
        // notice whose object is not a report is passed over. The callback holds this, which is
        // why TearDown removes it.
        token = center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports << *r;
        });
    }
    void TearDown() override { center.removeObserver(token); }

    // Starting a scan does not wait for its end, so the helper waits until there is a result and
    // no scan is running. A failed ASSERT leaves only this helper; the test that called it goes
    // on.
    void scan(const QString& depth)
    {
        controller->startQueuedScan(depth);
        ASSERT_TRUE(sz::test::waitUntil([&] { return manager->hasScanned() && !manager->isScanning(); }));
    }
    // Gives the first application of that name, or an empty string when none is listed. Two
    // applications of one name cannot be told apart this way, so a test with twins goes by id.
    QString idOf(const QString& name)
    {
        for (const LipoAppModel& a : manager->apps())
            if (a.name == name)
                return a.id();
        return {};
    }
    // The long limit leaves room for the backup copies, the thinning and the validation, which
    // come before isRunning turns false.
    void waitForRun()
    {
        ASSERT_TRUE(sz::test::waitUntil([&] { return !controller->isRunning(); }, 10000));
    }

    // Declaration order matters: members are destroyed from last to first, so the controller goes
    // before the manager it points to, and both go before the center, the fakes and the defaults
    // they were handed pointers to.
    sz::test::ScopedDefaults defaults;
    sz::test::FakeAuthenticator auth;
    NotificationCenter center;
    NotificationCenter::Token token = 0;
    sz::test::FakeRunningApps running;
    std::unique_ptr<LipoManager> manager;
    std::unique_ptr<LipoScreenState> controller;
    QList<CleanupReport> reports;
};

TEST_F(ScreenTest, TheFaceFollowsIntroScanListAndEmpty)
{
    EXPECT_TRUE(controller->showIntro());
    // The stored setting hides the intro, but the force flag at the end of the test wins over it.
    defaults->setBool(QStringLiteral("skipIntro_lipo"), true);
    EXPECT_FALSE(controller->showIntro());
    EXPECT_EQ(controller->contentState(), QStringLiteral("empty"));
    // The two numbers are slice sizes: thinning takes away the second, here 2 MiB, and leaves the
    // one of 1000. 2 MiB is over the listing threshold, so Maps gets onto the list.
    makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20));
    controller->appeared(); // starts a scan at the default depth without a click
    // Checked without a wait: appeared has to switch the state before it returns.
    EXPECT_EQ(controller->contentState(), QStringLiteral("scanning"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return manager->hasScanned(); }));
    EXPECT_EQ(controller->contentState(), QStringLiteral("list"));
    EXPECT_EQ(manager->lastScanDepth(), ScanDepth::safe);
    controller->setForceIntro(true);
    EXPECT_TRUE(controller->showIntro());
    EXPECT_TRUE(controller->introNeedsConfirmation());
}

TEST_F(ScreenTest, SearchAndFilterChangesClearTheSelection)
{
    makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20));
    scan(QStringLiteral("safe"));
    controller->toggleSelection(idOf(QStringLiteral("Maps")));
    EXPECT_TRUE(controller->footerVisible());
    controller->setSearchText(QStringLiteral("Nothing"));
    EXPECT_FALSE(controller->footerVisible());
    controller->setSearchText({});
    // A toggle flips, so this one selects Maps again only because the change of search text had
    // emptied the selection. If Maps were still selected, the same call would take it out.
    controller->toggleSelection(idOf(QStringLiteral("Maps")));
    controller->setSearchText(QStringLiteral("zzz")); // hidden by the search, still counted
    controller->setSearchText({});
    controller->toggleSelection(idOf(QStringLiteral("Maps")));
    // Maps holds Intel code and passes this filter, so the selection goes because the filter
    // changed and not because Maps left the list.
    controller->toggleFilter(QStringLiteral("intel"));
    EXPECT_FALSE(controller->footerVisible());
}

// Seen: the menu offered "Apple Silicon" and "Intel" over Linux programs, which carry one
// architecture and no slices, so either filter only emptied the list. They are offered where a
// listed application holds code of that architecture.
TEST_F(ScreenTest, TheArchitectureFiltersAreOfferedOnlyForApplicationsThatHoldThatCode)
{
    // Reads the f entry of each choice, the kind of name toggleFilter takes, in menu order.
    const auto offered = [&] {
        QStringList out;
        for (const QVariant& v : controller->filterChoices())
            out << v.toMap().value(QStringLiteral("f")).toString();
        return out;
    };
    makeElectronApp(opt(), QStringLiteral("Chatter"), {QStringLiteral("en-US"), QStringLiteral("de"), QStringLiteral("fr")});
    scan(QStringLiteral("deep"));
    ASSERT_FALSE(manager->apps().isEmpty());
    // The language filter is there because the deep scan found languages in Chatter.
    // biggestSavings only sorts, so it does not depend on what an application contains.
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("languages"), QStringLiteral("biggestSavings")}));
    EXPECT_EQ(controller->filterChoices().first().toMap().value(QStringLiteral("k")).toString(), QStringLiteral("lipo_filter_languages"));

    makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20));
    // The choices follow the manager's list, so the new bundle counts only after another scan. The
    // architecture filters then stand before the other two.
    scan(QStringLiteral("deep"));
    EXPECT_EQ(offered(),
        (QStringList{QStringLiteral("appleSilicon"), QStringLiteral("intel"), QStringLiteral("languages"), QStringLiteral("biggestSavings")}));
}

// The settings name the architecture that thinning removes only where a listed application holds
// code of two (a universal bundle); over this system's programs only languages go, and they say so.
TEST_F(ScreenTest, TheSettingsNameTheRemovedArchitectureOnlyForUniversalApplications)
{
    makeElectronApp(opt(), QStringLiteral("Chatter"), {QStringLiteral("en-US"), QStringLiteral("de"), QStringLiteral("fr")});
    scan(QStringLiteral("deep"));
    ASSERT_FALSE(manager->apps().isEmpty());
    EXPECT_EQ(controller->settingsSubtitle(), localized("lipo_settings_languages_subtitle"));

    makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20));
    scan(QStringLiteral("deep"));
    // One universal bundle is enough to switch the text, even with Chatter still installed beside
    // it.
    EXPECT_EQ(controller->settingsSubtitle(), formatShown(localized("lipo_architecture_to_remove_format"), QStringLiteral("arm64")));
}

// Walks the whole road: mode sheet, hand-over, risk sheet, second pass, run, validation, report.
// The CodeResources file is what brings in the risk sheet; in other tests, bundles without it go
// on to the run with no such sheet between.
TEST_F(ScreenTest, AFullRunThinsValidatesAndReports)
{
    const QString bundle = makeBundle(
        userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20), {{QStringLiteral("Contents/_CodeSignature/CodeResources"), "x"}});
    scan(QStringLiteral("safe"));
    controller->optimizeSingleApp(idOf(QStringLiteral("Maps")));
    ASSERT_TRUE(controller->optimizationSheetOpen());
    EXPECT_EQ(controller->sheetModes(), LipoModeSet{LipoOptimizationMode::safe});
    // Cleared here so that the lines searched below belong to this confirmation and not to the
    // scan.
    log.clear();
    // The sheet closes (its fade ends well within the quarter second of the hand-over), and the
    // risk sheet follows a quarter second after the confirmation.
    controller->confirmOptimizationSheet();
    // Both calls are needed: the first gives the consent, the second says the sheet has gone. The
    // second without the first counts as a cancel.
    controller->optimizationSheetDismissed();
    EXPECT_FALSE(controller->sensitiveSheetOpen());
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->sensitiveSheetOpen(); }));
    EXPECT_EQ(controller->sensitiveAppNames(), QStringList{QStringLiteral("Maps")});
    controller->confirmSensitiveSheet();
    controller->sensitiveSheetDismissed();
    EXPECT_FALSE(controller->isRunning()); // the second pass follows a quarter second later
    // A short run could be over between two looks at isRunning, so an open validation report also
    // counts as proof that it started.
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->isRunning() || controller->validationReportOpen(); }));
    waitForRun();
    // Fault: every request with a signed application said the risk sheet was delayed, since it
    // waited for the mode sheet's dismissal instead of handing over.
    EXPECT_FALSE(
        log.lines().contains(QStringLiteral("[LipoTrace] sensitive confirmation sheet delayed: optimization sheet is still presented")));
    // Gives the index of the first log line with that start, or -1. Only the first line is checked
    // against 0: the order check then forces the second index to be at least 1, so both lines must
    // be present.
    const auto at = [&](const char* start) {
        const QStringList lines = log.lines();
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QLatin1String(start)))
                return i;
        return -1;
    };
    EXPECT_GE(at("[LipoTrace] runPendingDeepOptimization scheduled"), 0);
    EXPECT_LT(at("[LipoTrace] runPendingDeepOptimization scheduled"), at("[LipoTrace] runPendingDeepOptimization: "));
    ASSERT_TRUE(controller->validationReportOpen());
    EXPECT_TRUE(controller->validationAllPassed());
    ASSERT_EQ(reports.size(), 1);
    // A run of one application puts its name after the tool's title; a run of several shows the
    // title alone.
    EXPECT_EQ(reports[0].toolName(), localized("lipo_sidebar_title") + QStringLiteral(" (Maps)"));
    EXPECT_EQ(reports[0].bytesFreed(), 2 << 20);
    EXPECT_FALSE(reports[0].showSheet());
    // The elapsed time is not known beforehand, so the expected text is built with 0.0 and only
    // its first 20 characters are compared.
    EXPECT_TRUE(reports[0].detail()->startsWith(format(localized("lipo_report_detail_format"), QStringLiteral("arm64"), 0.0, 1).left(20)));
}

TEST_F(ScreenTest, CancellingTheRiskSheetRunsNothing)
{
    const QString bundle = makeBundle(
        userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20), {{QStringLiteral("Contents/_CodeSignature/CodeResources"), "x"}});
    scan(QStringLiteral("safe"));
    controller->optimizeSingleApp(idOf(QStringLiteral("Maps")));
    controller->optimizationSheetDismissed(); // Escape on the mode sheet
    EXPECT_FALSE(controller->optimizationSheetOpen());
    EXPECT_FALSE(controller->sensitiveSheetOpen());
    // The second request has to open its sheets as a first one would, so the cancel above must
    // leave nothing pending.
    controller->optimizeSingleApp(idOf(QStringLiteral("Maps")));
    controller->confirmOptimizationSheet();
    controller->optimizationSheetDismissed();
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->sensitiveSheetOpen(); }));
    controller->sensitiveSheetDismissed(); // Escape on the risk sheet
    EXPECT_FALSE(controller->sensitiveSheetOpen());
    sz::test::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(controller->isRunning());
    // universal gives the same bytes for the same sizes, so this shows that no byte of the
    // executable changed.
    EXPECT_EQ(readAll(bundle + QStringLiteral("/Contents/MacOS/Maps")), universal(1000, 2 << 20));
}

// A mode sheet still closing when the quarter second is up: the risk sheet is not shown over it,
// the delay is said, and the risk sheet comes as the mode sheet has gone.
TEST_F(ScreenTest, TheRiskSheetWaitsForAModeSheetThatIsStillClosing)
{
    makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20), {{QStringLiteral("Contents/_CodeSignature/CodeResources"), "x"}});
    scan(QStringLiteral("safe"));
    controller->optimizeSingleApp(idOf(QStringLiteral("Maps")));
    log.clear();
    controller->confirmOptimizationSheet();
    const QString delayed = QStringLiteral("[LipoTrace] sensitive confirmation sheet delayed: optimization sheet is still presented");
    // The dismissal is held back on purpose. The log line is the sign that the hand-over time is
    // up, so the test need not measure it.
    ASSERT_TRUE(sz::test::waitUntil([&] { return log.lines().contains(delayed); }));
    EXPECT_FALSE(controller->sensitiveSheetOpen());
    controller->optimizationSheetDismissed();
    // No wait here: once the delay has been met, the dismissal itself has to open the risk sheet
    // before it returns.
    ASSERT_TRUE(controller->sensitiveSheetOpen());
    EXPECT_EQ(controller->sensitiveAppNames(), QStringList{QStringLiteral("Maps")});
    EXPECT_EQ(log.lines().count(delayed), 1);
}

TEST_F(ScreenTest, TheFirstRunningApplicationEndsTheCheckAndIsNamed)
{
    const QString a = makeBundle(userApps(), QStringLiteral("Alpha"), universal(1000, 4 << 20));
    const QString b = makeBundle(userApps(), QStringLiteral("Beta"), universal(1000, 3 << 20));
    const QString c = makeBundle(userApps(), QStringLiteral("Gamma"), universal(1000, 2 << 20));
    scan(QStringLiteral("safe"));
    // Toggles only what is not selected yet. A selection can outlast a cancelled alert, and a
    // plain toggle would then take the application out of the next request.
    const auto request = [&] {
        for (const QString& n : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
            if (!controller->selectedAppIDs().contains(idOf(n)))
                controller->toggleSelection(idOf(n));
        controller->optimizeSelectedApps();
        controller->confirmOptimizationSheet();
        controller->optimizationSheetDismissed();
    };
    // The four bytes that open a universal Mach-O file. A thinned executable starts with others,
    // so they are enough to tell the two states apart.
    const QByteArray fat("\xCA\xFE\xBA\xBE", 4);
    const auto binary = [](const QString& bundle) {
        return readAll(bundle + QStringLiteral("/Contents/MacOS/") + LipoEngine::bundleName(bundle)).left(4);
    };

    struct Case {
        const char* name;
        QList<std::pair<qint32, QString>> running; // pid, command name; a path inside a bundle for pid 100
        QString named;
        QStringList pending;
    };
    const QList<Case> cases = {
        // Beta's program and a process named like Gamma: the check stops at Beta and names it alone.
        {"two running", {{100, QStringLiteral("helper")}, {200, QStringLiteral("GAMMA")}}, QStringLiteral("Beta"), {"Beta", "Alpha", "Gamma"}},
        // By name, in another letter case: the matched application leads, the others keep their order.
        {"by name", {{200, QStringLiteral("gamma")}}, QStringLiteral("Gamma"), {"Gamma", "Alpha", "Beta"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Only pid 100 gets a path, inside Beta's bundle, so it is found by path although its name
        // is helper. The others have an empty path and can be matched by name alone.
        for (const auto& [pid, name] : k.running)
            running.add(pid, name, pid == 100 ? b + QStringLiteral("/Contents/MacOS/Beta") : QString());
        request();
        ASSERT_TRUE(controller->runningAlertOpen());
        EXPECT_EQ(controller->runningAlertMessage(), format(localized("lipo_app_store_running_app_message"), k.named));
        EXPECT_EQ(namesOf(controller->pendingRunningApps()), k.pending);
        controller->cancelRunningApp();
        EXPECT_FALSE(controller->runningAlertOpen());
        EXPECT_TRUE(controller->pendingRunningApps().isEmpty());
        // The fake keeps its processes from case to case; if they stayed, Beta would still be
        // found in the second case and stop the check there.
        for (const auto& [pid, name] : k.running)
            running.remove(pid);
    }
    sz::test::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(controller->isRunning());
    for (const QString& bundle : {a, b, c})
        EXPECT_EQ(binary(bundle), fat) << "a refused alert changes nothing";

    // One answer lets the whole request go on: the run takes every application at once.
    running.add(100, QStringLiteral("helper"), b + QStringLiteral("/Contents/MacOS/Beta"));
    running.add(200, QStringLiteral("Gamma"));
    request();
    ASSERT_TRUE(controller->runningAlertOpen());
    // Gamma is running as well, yet no second alert opens, and the run has begun by the time this
    // call returns.
    controller->acceptRunningApp();
    EXPECT_FALSE(controller->runningAlertOpen());
    EXPECT_TRUE(controller->pendingRunningApps().isEmpty());
    EXPECT_TRUE(controller->isRunning());
    waitForRun();
    for (const QString& bundle : {a, b, c})
        EXPECT_NE(binary(bundle), fat) << bundle.toStdString();
}

TEST_F(ScreenTest, ARefusedAuthenticationPostsNothing)
{
    const QString bundle = makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20));
    // This setting makes the run ask for authentication first. The answer No has to end it before
    // an executable is changed, a report posted or a validation opened.
    defaults->setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    auth.setAnswer(sz::test::FakeAuthenticator::Answer::No);
    scan(QStringLiteral("safe"));
    controller->optimizeSingleApp(idOf(QStringLiteral("Maps")));
    log.clear();
    controller->confirmOptimizationSheet();
    controller->optimizationSheetDismissed();
    waitForRun();
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(controller->validationReportOpen());
    EXPECT_EQ(readAll(bundle + QStringLiteral("/Contents/MacOS/Maps")), universal(1000, 2 << 20));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[LipoTrace] runOptimization stopped: Touch ID cancelled or failed")));
    // A list with exactly one entry also shows that the question was put once.
    EXPECT_EQ(auth.reasons(), QStringList{localized("touchid_auth_reason_cleanup")});
}

TEST_F(ScreenTest, TwoApplicationsOfOneNameAreReportedByTheirOwnOutcome)
{
    // The twins differ in folder and in size, 2 MiB here and 3 MiB in the user's folder, so a
    // report matched by name would mix up their outcomes.
    makeBundle(systemApps(), QStringLiteral("Twin"), universal(1000, 2 << 20));
    const QString locked = makeBundle(userApps(), QStringLiteral("Twin"), universal(1000, 3 << 20));
    scan(QStringLiteral("safe"));
    ASSERT_EQ(manager->apps().size(), 2);
    // The second one's executable disappears before the run: it fails, the first succeeds.
    QFile::remove(locked + QStringLiteral("/Contents/MacOS/Twin"));
    // Selected by id, since idOf would return the same one of the two each time and the second
    // toggle would undo the first.
    for (const LipoAppModel& a : manager->apps())
        controller->toggleSelection(a.id());
    controller->optimizeSelectedApps();
    controller->confirmOptimizationSheet();
    controller->optimizationSheetDismissed();
    waitForRun();
    ASSERT_EQ(reports.size(), 1);
    // The failed application is not counted as removed, but it still has its own entry among the
    // item results.
    EXPECT_EQ(reports[0].itemsRemoved(), 1);
    QList<CleanupItemStatus> statuses;
    for (const CleanupItemResult& r : reports[0].itemResults())
        statuses << r.status();
    EXPECT_EQ(statuses, (QList<CleanupItemStatus>{CleanupItemStatus::failed, CleanupItemStatus::removed}));
    EXPECT_EQ(controller->validationSubtitle(), format(localized("lipo_validation_subtitle"), QStringLiteral("Twin")));
}

// The program ending during a run: the application in hand is finished (or, when the end came
// during its backup's copy, which stops between two files, left as it was: nothing is thinned
// without its backup), the next is not begun, and the report of what changed is posted at once,
// without the checks that would follow.
TEST_F(ScreenTest, ARunCutShortByTheEndOfTheProgramReportsWhatItThinned)
{
    const QString first = makeBundle(userApps(), QStringLiteral("Atlas"), universal(1000, 2 << 20));
    const QString second = makeBundle(userApps(), QStringLiteral("Globe"), universal(1000, 3 << 20));
    scan(QStringLiteral("safe"));
    ASSERT_EQ(manager->apps().size(), 2);
    for (const LipoAppModel& a : manager->apps())
        controller->toggleSelection(a.id());
    controller->optimizeSelectedApps();
    controller->confirmOptimizationSheet();
    controller->optimizationSheetDismissed();
    // Already true after the dismissal, while the start of the optimizing itself still has to be
    // waited for on the next line.
    ASSERT_TRUE(manager->hasReportToCome());
    ASSERT_TRUE(sz::test::waitUntil([&] { return manager->isOptimizing(); }));
    // Sent as soon as the work is seen to begin, so the backup in hand may or may not be complete.
    // The checks below accept either no thinned application or exactly one.
    manager->interruptWork();
    waitForRun();
    EXPECT_FALSE(manager->hasReportToCome());
    EXPECT_FALSE(controller->validationReportOpen()) << "the checks after the run ran while the program ends";
    const bool firstThinned = readAll(first + QStringLiteral("/Contents/MacOS/Atlas")) != universal(1000, 2 << 20);
    const bool secondThinned = readAll(second + QStringLiteral("/Contents/MacOS/Globe")) != universal(1000, 3 << 20);
    EXPECT_FALSE(firstThinned && secondThinned) << "the application after the one in hand was thinned too";
    // One report is posted even when nothing was thinned; it then has 0 items and 0 bytes.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), firstThinned || secondThinned ? 1 : 0);
    // The amount has to belong to the application that was in hand: 2 MiB for Atlas, 3 MiB for
    // Globe, 0 for neither.
    EXPECT_EQ(reports[0].bytesFreed(), firstThinned ? 2 << 20 : secondThinned ? 3 << 20 : 0);
}

TEST_F(ScreenTest, RestoreShowsItsOutcomeAndQueuesARescanAndARetentionChangePrunes)
{
    const QString bundle = makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20));
    scan(QStringLiteral("safe"));
    controller->optimizeSingleApp(idOf(QStringLiteral("Maps")));
    controller->confirmOptimizationSheet();
    controller->optimizationSheetDismissed();
    waitForRun();
    controller->closeValidationReport();
    controller->viewBackups();
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->backupManagerOpen(); }));
    ASSERT_EQ(controller->backupItems().size(), 1);
    clock.advance(10);
    controller->restoreBackup(controller->backupItems()[0].backupPath);
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->backupResultOpen(); }));
    EXPECT_EQ(controller->backupResultText(), localized("lipo_restore_success"));
    EXPECT_FALSE(controller->backupManagerOpen());
    // The executable has both slices again, byte for byte as the fixture made it.
    EXPECT_EQ(readAll(bundle + QStringLiteral("/Contents/MacOS/Maps")), universal(1000, 2 << 20));
    // Waits out the rescan that the restore queued, so it is over before the retention step
    // begins.
    ASSERT_TRUE(sz::test::waitUntil([&] { return !manager->isScanning() && manager->hasScanned(); }));
    controller->dismissBackupResult();

    // A retention change prunes at once with the new value.
    clock.advance(8 * 24 * 3600);
    log.clear();
    // The clock stands 8 * 24 * 3600 = 691,200 seconds further on, so a backup from the run above
    // is past the 7 days chosen here.
    controller->setBackupRetention(QStringLiteral("7d"));
    // The prune is left to a worker, so the backups are read only after it has ended.
    manager->waitForWorkers();
    EXPECT_TRUE(log.lines().contains(QStringLiteral("[Lipo] pruneBackups starting with retention: 7d")));
    EXPECT_TRUE(manager->engine().loadBackups().isEmpty());
}

// Fault: the screen's own continuation on the future of a prune or a delete took the place of the
// manager's, so the other tools were never told what went from the backups folder. Both are told
// now, on the screen's road: the backups sheet opening (a prune) and a backup's delete button.
TEST_F(ScreenTest, PruningAndDeletingBackupsFromTheSheetTellWhatWent)
{
    makeBundle(userApps(), QStringLiteral("Maps"), universal(1000, 2 << 20));
    scan(QStringLiteral("safe"));
    controller->optimizeSingleApp(idOf(QStringLiteral("Maps")));
    controller->confirmOptimizationSheet();
    controller->optimizationSheetDismissed();
    waitForRun();
    controller->closeValidationReport();

    // Listening starts only after the run, so what the run itself tells is not in the list.
    QList<RemovedPaths> told;
    QObject::connect(manager.get(), &LipoManager::pathsRemoved, manager.get(), [&](const RemovedPaths& r) { told << r; });
    controller->viewBackups();
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->backupManagerOpen(); }));
    ASSERT_EQ(controller->backupItems().size(), 1);
    RemovedPaths pruned;
    // The prune names the backups folder as touched, not a single backup, and is told even though
    // the one fresh backup is still there.
    pruned.add(manager->engine().backupsDirectory(), RemovedPaths::Kind::touched);
    EXPECT_TRUE(told.contains(pruned)) << "the prune as the sheet opened was not told";

    // Emptied so that a match below can come only from the delete.
    told.clear();
    // Kept as a copy, since the entry it is read from leaves the list with the delete and the path
    // is needed afterwards.
    const QString backup = controller->backupItems()[0].backupPath;
    controller->deleteBackup(backup);
    ASSERT_TRUE(sz::test::waitUntil([&] { return controller->backupItems().isEmpty(); }));
    RemovedPaths deleted;
    // Unlike the prune, the delete names the path of the backup itself.
    deleted.add(backup, RemovedPaths::Kind::touched);
    EXPECT_TRUE(told.contains(deleted)) << "the deleted backup was not told";
}

} // namespace sz::thinning::test
