#include "dashboard/DashboardRules.h"

#include "support/TestEnvironment.h"
#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QSysInfo>
#include <gtest/gtest.h>

using namespace sz;
using namespace sz::dashboard;

namespace {

DashboardInputs withSettings(QHash<QString, bool> off = {})
{
    DashboardInputs in;
    in.setting = [off](const QString& key) { return off.value(key, true); };
    return in;
}

QStringList keys(const QList<ShownModule>& modules)
{
    QStringList out;
    for (const auto& m : modules)
        out << m.key;
    return out;
}

TEST(DashboardVocabulary, StoredDepthMatchesExactlyAndFallsBackToSafe)
{
    const std::vector<std::pair<const char*, std::optional<ScanDepth>>> cases = {
        {"safe", ScanDepth::safe},
        {"complete", ScanDepth::complete},
        {"deep", ScanDepth::deep},
        {"Deep", std::nullopt},
        {"", std::nullopt},
        {"SAFE", std::nullopt},
        {" deep", std::nullopt},
    };
    for (const auto& [raw, depth] : cases) {
        EXPECT_EQ(scanDepthFromRawValue(raw), depth) << raw;
        EXPECT_EQ(storedScanDepth(raw), depth.value_or(ScanDepth::safe)) << raw;
    }
    EXPECT_EQ(scanDepthTitleKey(ScanDepth::complete), "scan_complete");
    EXPECT_EQ(scanDepthTooltipKey(ScanDepth::deep), "scan_deep_tooltip");
    EXPECT_EQ(scanDepthColor(ScanDepth::safe), QColor::fromRgbF(0.12f, 0.65f, 0.25f));
    EXPECT_NE(scanDepthColor(ScanDepth::complete), scanDepthColor(ScanDepth::deep));
}

TEST(DashboardVocabulary, EveryTextKeyBuiltFromAModuleExists)
{
    // A key the tables lack would show as the key itself on the progress screen.
    for (const ModuleRow& row : moduleTable()) {
        if (row.titleKey.isEmpty())
            continue;
        EXPECT_NE(localized(row.titleKey), row.titleKey) << row.key.toStdString();
        const QString scan = QStringLiteral("scan_context_") + row.key;
        EXPECT_NE(localized(scan), scan) << scan.toStdString();
        if (row.key != QLatin1String("cloudoptimizer")) {
            const QString clean = QStringLiteral("clean_context_") + row.key;
            EXPECT_NE(localized(clean), clean) << clean.toStdString();
        }
    }
}

TEST(DashboardFigures, VisibleModulesFollowTheirSettingAndFullDiskAccess)
{
    ToolFigures tools;
    tools.privacy.hasFullDiskAccess = true;
    EXPECT_EQ(keys(visibleDashboardModules(withSettings(), tools)),
        QStringList({"lipo", "caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "privacysweep", "loginitems",
            "scheduledtasks", "storage", "cloudoptimizer", "maintenance"}));

    // The privacy switch has no underscore; the underscored name is some other, unread key.
    EXPECT_TRUE(keys(visibleDashboardModules(withSettings({{"showTool_privacy", false}}), tools)).contains("privacysweep"));
    EXPECT_FALSE(keys(visibleDashboardModules(withSettings({{"showToolPrivacy", false}}), tools)).contains("privacysweep"));
    EXPECT_FALSE(keys(visibleDashboardModules(withSettings({{"showTool_caches", false}}), tools)).contains("caches"));

    tools.privacy.hasFullDiskAccess = false;
    EXPECT_FALSE(keys(visibleDashboardModules(withSettings(), tools)).contains("privacysweep"));

    // Availability does not hide a row.
    DashboardInputs in = withSettings();
    in.availability.insert("storage", false);
    EXPECT_TRUE(keys(visibleDashboardModules(in, tools)).contains("storage"));
}

TEST(DashboardFigures, CustomScanSelection)
{
    ToolFigures tools;
    tools.privacy.hasFullDiskAccess = true;
    const QSet<QString> all{"lipo", "caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "privacysweep", "bgservices",
        "storage", "cloudoptimizer", "maintenance"};
    struct Case {
        const char* name;
        QHash<QString, bool> off;
        QHash<QString, bool> availability;
        bool fullDiskAccess;
        QSet<QString> removed;
    };
    const std::vector<Case> cases = {
        {"everything on", {}, {}, true, {}},
        {"tool hidden", {{"showTool_oldFiles", false}}, {}, true, {"oldfiles"}},
        {"custom setting off", {{"customScanSelection_storage", false}}, {}, true, {"storage"}},
        {"switched off by the server", {}, {{"caches", false}}, true, {"caches"}},
        {"server says available", {}, {{"caches", true}}, true, {}},
        {"no full disk access", {}, {}, false, {"privacysweep"}},
        {"privacy custom setting", {{"customScanSelection_privacy", false}}, {}, true, {"privacysweep"}},
        {"one of login items or tasks is enough", {{"showTool_loginItems", false}}, {}, true, {}},
        {"both background lists hidden", {{"showTool_loginItems", false}, {"showTool_scheduledTasks", false}}, {}, true, {"bgservices"}},
        {"login items hidden, tasks off on the server", {{"showTool_loginItems", false}}, {{"scheduledtasks", false}}, true, {"bgservices"}},
        {"background custom setting", {{"customScanSelection_bgServices", false}}, {}, true, {"bgservices"}},
    };
    for (const Case& c : cases) {
        DashboardInputs in = withSettings(c.off);
        in.availability = c.availability;
        tools.privacy.hasFullDiskAccess = c.fullDiskAccess;
        EXPECT_EQ(selectedCustomScanModules(in, tools), all - c.removed) << c.name;
    }
}

TEST(DashboardFigures, StepTexts)
{
    ToolFigures tools;
    tools.privacy.hasFullDiskAccess = true;
    using S = ScanStatus;
    struct Case {
        const char* name;
        QHash<QString, ScanStatus> statuses;
        bool bulk;
        std::function<void(ToolFigures&)> prepare;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"nothing tracked", {}, false, {}, localized("scan_context_complete")},
        {"all pending", {{"caches", S::pending}, {"oldfiles", S::pending}}, false, {}, localized("scan_context_waiting")},
        {"some done, none running", {{"caches", S::complete}, {"oldfiles", S::pending}}, false, {}, localized("scan_context_waiting")},
        {"all complete", {{"caches", S::complete}, {"oldfiles", S::complete}}, false, {}, localized("scan_context_complete")},
        {"caches progress of spaces", {{"caches", S::running}}, false, [](ToolFigures& t) { t.caches.scanProgress = "   \n"; },
            localized("scan_context_caches")},
        {"caches progress kept as it came", {{"caches", S::running}}, false, [](ToolFigures& t) { t.caches.scanProgress = "  ~/.cache/x"; },
            "  ~/.cache/x"},
        {"tool without live progress", {{"storage", S::running}}, false, {}, localized("scan_context_storage")},
        {"first running in dashboard order", {{"oldfiles", S::running}, {"largefiles", S::running}}, false, {},
            localized("scan_context_largefiles")},
        {"old files searching", {{"oldfiles", S::running}}, false, [](ToolFigures& t) { t.oldFiles.isScanning = true; },
            localized("old_files_scanning_spotlight")},
        {"privacy literal", {{"privacysweep", S::running}}, false, [](ToolFigures& t) { t.privacy.isScanning = true; },
            "Avaliando cookies e caches..."},
        {"thinning before the count", {{"lipo", S::running}}, false, [](ToolFigures& t) { t.lipo.isScanning = true; },
            localized("lipo_scanning_apps")},
        {"thinning with the count", {{"lipo", S::running}}, false,
            [](ToolFigures& t) {
                t.lipo.isScanning = true;
                t.lipo.scannedCount = 3;
                t.lipo.totalScanCount = 9;
            },
            sz::format(localized("lipo_scanning_apps_progress"), 3, 9)},
        {"a hidden tool is not tracked", {{"privacysweep", S::running}}, false,
            [](ToolFigures& t) {
                t.privacy.hasFullDiskAccess = false;
                t.privacy.isScanning = true;
            },
            localized("scan_context_complete")},
        {"cleaning a tool", {{"trashdownloads", S::running}}, true, {}, localized("clean_context_trashdownloads")},
        {"cleaning, nothing running yet", {{"caches", S::pending}}, true, {}, localized("scan_context_waiting")},
    };
    for (const Case& c : cases) {
        ToolFigures t = tools;
        if (c.prepare)
            c.prepare(t);
        DashboardInputs in = withSettings();
        in.statuses = c.statuses;
        in.isBulkCleaning = c.bulk;
        EXPECT_EQ(currentStepText(in, t), c.expected) << c.name;
    }
}

// The start screen waits for the runs and for the scans of the ten tools it shows, each by its
// own flag, and for nothing else.
TEST(DashboardFigures, BusyIsTheRunsAndTheScansOfHomesTools)
{
    struct Case {
        const char* name;
        std::function<void(RunState&, ToolFigures&)> set;
    };
    const std::vector<Case> busy = {
        {"global scan", [](RunState& r, ToolFigures&) { r.isGlobalScanning = true; }},
        {"one-click cleanup", [](RunState& r, ToolFigures&) { r.isBulkCleaning = true; }},
        {"a tool scan queued or running", [](RunState& r, ToolFigures&) { r.isToolScanQueued = true; }},
        {"thinning", [](RunState&, ToolFigures& t) { t.lipo.isScanning = true; }},
        {"caches", [](RunState&, ToolFigures& t) { t.caches.isScanning = true; }},
        {"trash and downloads", [](RunState&, ToolFigures& t) { t.trash.isScanning = true; }},
        {"large files", [](RunState&, ToolFigures& t) { t.largeFiles.isScanning = true; }},
        {"duplicates", [](RunState&, ToolFigures& t) { t.duplicates.isScanning = true; }},
        {"old files", [](RunState&, ToolFigures& t) { t.oldFiles.isScanning = true; }},
        {"storage at work", [](RunState&, ToolFigures& t) { t.storage.isWorking = true; }},
        {"privacy", [](RunState&, ToolFigures& t) { t.privacy.isScanning = true; }},
        {"cloud files", [](RunState&, ToolFigures& t) { t.cloud.isScanning = true; }},
        {"background services loading", [](RunState&, ToolFigures& t) { t.background.isLoading = true; }},
    };
    const DashboardInputs in = withSettings();
    RunState idle;
    ToolFigures quiet;
    EXPECT_FALSE(isDashboardBusy(idle, quiet));
    EXPECT_TRUE(canStartScan(idle, in, quiet));
    for (const Case& c : busy) {
        RunState r;
        ToolFigures t;
        c.set(r, t);
        EXPECT_TRUE(isDashboardBusy(r, t)) << c.name;
        EXPECT_FALSE(canStartScan(r, in, t)) << c.name;
    }
}

TEST(DashboardFigures, FileFindingsCountCountsExtraCopiesAndIgnoresVisibility)
{
    ToolFigures tools;
    tools.largeFiles.itemCount = 2;
    tools.oldFiles.itemCount = 4;
    tools.duplicates.groupSizes = {0, 1, 3, 2};
    EXPECT_EQ(fileFindingsCount(tools), 2 + 4 + 2 + 1);
}

TEST(DashboardFigures, SharedBytesAreWhatTheSecondListHoldsAtOrBelowTheFirstsPaths)
{
    // The scan's found total takes these bytes off, so it agrees with the Files card.
    const QList<Claim> large = {{"/h/Documents/old.tar", 80}, {"/h/Archive", 500}, {"/h/Videos/a.mkv", 100}};
    const QList<Claim> old = {
        {"/h/Documents/old.tar", 80}, {"/h/Archive/2019/scan.pdf", 30}, {"/h/Documents/old.tar.bak", 7}, {"", 9}, {"/h/Videos/a.mkv", -4}};
    EXPECT_EQ(sharedBytes(large, old), 80 + 30);
    EXPECT_EQ(sharedBytes({}, old), 0);
}

TEST(DashboardFigures, TheFilesCardCountsAFileTheFindersShareOnce)
{
    // A file both large and old, and a duplicate copy that is large too: each is there once.
    ToolFigures tools;
    tools.largeFiles.itemCount = 3;
    tools.largeFiles.totalBytes = 100 + 80 + 60;
    tools.largeFiles.files = {{"/h/Videos/a.mkv", 100}, {"/h/Documents/old.tar", 80}, {"/h/Pictures/copy.raw", 60}};
    tools.oldFiles.itemCount = 2;
    tools.oldFiles.totalBytes = 80 + 5;
    tools.oldFiles.files = {{"/h/Documents/old.tar", 80}, {"/h/Documents/letter.pdf", 5}};
    tools.duplicates.reclaimableBytes = 60 + 2;
    tools.duplicates.groupSizes = {2, 2};
    tools.duplicates.groups = {{{"/h/Pictures/raw", 60}, {"/h/Pictures/copy.raw", 60}}, {{"/h/a.jpg", 2}, {"/h/b.jpg", 2}}};
    const FileFindings f = fileFindings(tools);
    EXPECT_EQ(f.bytes, 100 + 80 + 60 + 5 + 2);
    EXPECT_EQ(f.count, 5);
    EXPECT_EQ(fileFindingsCount(tools), 5);
    const auto cards = summaryCards(withSettings(), tools, {}, {}, fileFindings(tools), 0);
    const auto files = std::find_if(cards.cbegin(), cards.cend(), [](const SummaryCard& c) { return c.key == "files"; });
    ASSERT_NE(files, cards.cend());
    EXPECT_EQ(files->value, formatByteCount(100 + 80 + 60 + 5 + 2));

    // A finder that publishes no paths counts its totals as they are.
    tools.oldFiles.files.clear();
    EXPECT_EQ(fileFindings(tools).bytes, 100 + 80 + 60 + 80 + 5 + 2);
    EXPECT_EQ(fileFindings(tools).count, 6);
}

TEST(DashboardFigures, ThinningSavingsFromOneMebibyteUp)
{
    ToolFigures tools;
    tools.lipo.apps = {
        {false, 1048576, 0, 0},         // exactly the floor: counts
        {false, 1048575, 0, 0},         // below: no
        {false, 500000, 500000, 48576}, // the three savings together reach the floor
        {true, 90000000, 0, 0},         // already thinned: never
    };
    EXPECT_EQ(thinningSavingsBytes(tools), 1048576 + 1048576);
}

// Which mode takes a cache entry is the caches tool's rule, which it states as the shallowest
// depth whose clean-up takes the entry; the modes go by the depth the run selects at.
TEST(DashboardFigures, CacheItemsByMode)
{
    struct Case {
        std::optional<ScanDepth> from;
        bool safe, complete, advanced;
    };
    const std::vector<Case> cases = {
        {ScanDepth::safe, true, true, true},
        {ScanDepth::complete, false, true, true},
        {ScanDepth::deep, false, false, true},
        {std::nullopt, false, false, false},
    };
    for (const Case& c : cases) {
        const CacheEntry item{100, false, false, c.from};
        const std::string what = c.from ? scanDepthRawValue(*c.from).toStdString() : std::string("none");
        EXPECT_EQ(cacheItemQualifies(item, BulkCleanMode::safe), c.safe) << what;
        EXPECT_EQ(cacheItemQualifies(item, BulkCleanMode::complete), c.complete) << what;
        EXPECT_EQ(cacheItemQualifies(item, BulkCleanMode::advanced), c.advanced) << what;
    }
}

ToolFigures cleanFixture()
{
    ToolFigures t;
    t.caches.categories = {
        {"userCaches",
            {{1, false, false, ScanDepth::safe}, {2, true, false, ScanDepth::safe}, {4, false, true, ScanDepth::safe},
                {8, false, false, ScanDepth::complete}, {16, false, false, ScanDepth::deep}}},
        {"systemCaches", {{32, false, false, std::nullopt}}},
    };
    t.trash.trashBytes = 1000;
    t.trash.downloadsBytes = 20000;
    t.trashSelection.safeBytes = 1000;
    t.largeFiles.totalBytes = 300000;
    t.duplicates.reclaimableBytes = 4000000;
    t.oldFiles.totalBytes = 50000000;
    t.privacy.hasFullDiskAccess = true;
    t.privacy.safeSelectedSize = 600000000;
    t.privacy.advancedSelectedSize = 7000000000;
    return t;
}

TEST(DashboardFigures, CleanEstimateCountsWhatTheRunRemoves)
{
    const ToolFigures tools = cleanFixture();
    struct Case {
        const char* name;
        QHash<QString, bool> off;
        BulkCleanMode mode;
        qint64 expected;
    };
    // The safe run empties the Trash only; the wider ones also the Downloads; privacy always
    // removes just the selected safe traces; a protected or in-use cache never counts.
    const std::vector<Case> cases = {
        {"safe", {}, BulkCleanMode::safe, 1 + 1000 + 600000000},
        {"complete", {}, BulkCleanMode::complete, 1 + 8 + 21000 + 600000000},
        {"advanced", {}, BulkCleanMode::advanced, 1 + 8 + 16 + 21000 + 300000 + 4000000 + 50000000 + 600000000},
        {"caches hidden", {{"showTool_caches", false}}, BulkCleanMode::safe, 1000 + 600000000},
        {"trash hidden", {{"showTool_trashDownloads", false}}, BulkCleanMode::complete, 1 + 8 + 600000000},
        {"privacy hidden", {{"showToolPrivacy", false}}, BulkCleanMode::safe, 1 + 1000},
        {"user files hidden", {{"showTool_largeFiles", false}, {"showTool_duplicateFiles", false}, {"showTool_oldFiles", false}},
            BulkCleanMode::advanced, 1 + 8 + 16 + 21000 + 600000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bulkCleanBytes(c.mode, withSettings(c.off), tools), c.expected) << c.name;

    // Whatever is ticked in a tool before the run does not enter: only what the run selects.
    ToolFigures noAccess = tools;
    noAccess.privacy.hasFullDiskAccess = false;
    EXPECT_EQ(bulkCleanBytes(BulkCleanMode::safe, withSettings(), noAccess), 1 + 1000);

    // A tool the maker's service switched off is left out of the run, so out of the estimate.
    struct Off {
        const char* module;
        BulkCleanMode mode;
        qint64 expected;
    };
    for (const Off& c : std::vector<Off>{{"caches", BulkCleanMode::safe, 1000 + 600000000},
             {"trashdownloads", BulkCleanMode::complete, 1 + 8 + 600000000}, {"privacysweep", BulkCleanMode::safe, 1 + 1000},
             {"largefiles", BulkCleanMode::advanced, 1 + 8 + 16 + 21000 + 4000000 + 50000000 + 600000000}}) {
        DashboardInputs in = withSettings();
        in.availability.insert(c.module, false);
        EXPECT_EQ(bulkCleanBytes(c.mode, in, tools), c.expected) << c.module;
    }
}

// Fault: the wider modes counted a browser's cache folder for the caches tool, again for each
// folder listed under it, and again for the privacy tool's traces inside it; an old file that is
// also a large file counted twice. Each path counts once, for the first step of the run.
TEST(DashboardFigures, CleanEstimateCountsEachPathOnce)
{
    ToolFigures t;
    t.caches.categories = {{"userCaches",
                               {CacheEntry{61440, false, false, ScanDepth::safe, "/h/.cache/inkpad"},
                                   CacheEntry{53248, false, false, ScanDepth::safe, "/h/.cache/mozilla"},
                                   CacheEntry{45056, false, false, ScanDepth::safe, "/h/.cache/mozilla/firefox/p/cache2"},
                                   CacheEntry{53248, false, false, ScanDepth::safe, "/h/.cache/mozilla/firefox"},
                                   CacheEntry{20480, false, false, ScanDepth::safe, "/h/.cache/google-chrome/Default/Cache"},
                                   CacheEntry{20480, false, false, ScanDepth::safe, "/h/.cache/google-chrome"}}},
        {"installers", {CacheEntry{98304, false, false, ScanDepth::complete, "/h/Downloads/tool.deb"}}}};
    t.trash.trashBytes = 1000;
    t.trashSelection.safeBytes = 1000;
    t.trash.downloadsBytes = 98304 + 81920;
    t.trash.downloads = {{"/h/Downloads/tool.deb", 98304}, {"/h/Downloads/old.zip", 81920}};
    t.privacy.hasFullDiskAccess = true;
    t.privacy.safeSelectedSize = 41472 + 20480 + 14336;
    t.privacy.safeTargets = {{"/h/.cache/mozilla/firefox/p/cache2/index", 41472}, {"/h/.cache/google-chrome/Default/Cache/data_0", 20480},
        {"/h/.config/google-chrome/Default/Code Cache/js", 14336}};
    t.largeFiles.totalBytes = 300 + 200;
    t.largeFiles.files = {{"/h/Videos/a.mkv", 300}, {"/h/Documents/b.tar", 200}};
    t.oldFiles.totalBytes = 200 + 7;
    t.oldFiles.files = {{"/h/Documents/b.tar", 200}, {"/h/Documents/c.txt", 7}};

    struct Case {
        BulkCleanMode mode;
        qint64 expected;
    };
    // Every mode takes the cache folders whole, once each, and of the traces only those outside
    // them; the wider modes add the download the caches tool lists as an installer.
    for (const Case& c : std::vector<Case>{{BulkCleanMode::safe, 61440 + 53248 + 20480 + 1000 + 14336},
             {BulkCleanMode::complete, 61440 + 53248 + 20480 + 98304 + 1000 + 81920 + 14336},
             {BulkCleanMode::advanced, 61440 + 53248 + 20480 + 98304 + 1000 + 81920 + 300 + 200 + 7 + 14336}})
        EXPECT_EQ(bulkCleanBytes(c.mode, withSettings(), t), c.expected) << int(c.mode);

    // A duplicate copy that is also a large file goes with the large files; a group whose copy
    // that stays is a large file keeps the rest, so it frees nothing more.
    ToolFigures d = t;
    d.duplicates.reclaimableBytes = 300 + 50 + 50;
    d.duplicates.groups = {{{"/h/Backup/a.mkv", 300}, {"/h/Videos/a.mkv", 300}}, {{"/h/Documents/b.tar", 50}, {"/h/Backup/b.tar", 50}},
        {{"/h/Music/s.ogg", 50}, {"/h/Music/copy/s.ogg", 50}}};
    d.largeFiles.files = {{"/h/Videos/a.mkv", 300}, {"/h/Documents/b.tar", 200}};
    const qint64 withoutDuplicates = bulkCleanBytes(BulkCleanMode::advanced, withSettings({{"showTool_duplicateFiles", false}}), d);
    EXPECT_EQ(bulkCleanBytes(BulkCleanMode::advanced, withSettings(), d), withoutDuplicates + 50);
    // Without the paths, the tool's own total.
    d.duplicates.groups.clear();
    EXPECT_EQ(bulkCleanBytes(BulkCleanMode::advanced, withSettings(), d), withoutDuplicates + 400);

    // With the caches tool out of the run, the traces inside its folders are the privacy tool's again.
    EXPECT_EQ(bulkCleanBytes(BulkCleanMode::complete, withSettings({{"showTool_caches", false}}), t),
        1000 + 98304 + 81920 + 41472 + 20480 + 14336);
}

// Fault: the safe run selected by its own rule whatever the tools had selected, so "Safely Clean"
// counted (and removed) a cache or a Trash entry the user had unticked, which no card showed. The
// safe figure is made of the selection the Cleanup card shows; the wider modes keep their rule.
TEST(DashboardFigures, TheSafeFigureTakesOnlyWhatIsSelected)
{
    ToolFigures t;
    CacheEntry unticked{4, false, false, ScanDepth::safe, "/h/.cache/thumbs"};
    unticked.isSelected = false;
    t.caches.categories = {{"userCaches", {CacheEntry{1, false, false, ScanDepth::safe, "/h/.cache/app"}, unticked}}};
    // Two old Trash entries, one unticked; the young one and a download are ticked.
    t.trash.trashBytes = 100 + 200;
    t.trash.downloadsBytes = 5000;
    t.trash.downloads = {{"/h/Downloads/a.iso", 5000}};
    t.trashSelection.items = {
        {"/h/.local/share/Trash/files/old", 100}, {"/h/.local/share/Trash/files/young", 30}, {"/h/Downloads/a.iso", 5000}};
    t.trashSelection.safeItems = {{"/h/.local/share/Trash/files/old", 100}};
    t.trashSelection.safeBytes = 100;
    EXPECT_EQ(bulkCleanBytes(BulkCleanMode::safe, withSettings(), t), 1 + 100);
    EXPECT_EQ(cacheBulkCleanBytes(t, BulkCleanMode::safe), 1);
    EXPECT_EQ(bulkCleanBytes(BulkCleanMode::complete, withSettings(), t), 1 + 4 + 300 + 5000);
    // Nothing selected, nothing safely cleaned: the button goes.
    t.caches.categories[0].items[0].isSelected = false;
    t.trashSelection = {};
    EXPECT_EQ(bulkCleanBytes(BulkCleanMode::safe, withSettings(), t), 0);
}

// The Cleanup card holds what the caches (at the depth of their selection) and the Trash &
// Downloads have selected, each entry as its tool counts it; the selected privacy traces are not
// on it. The summary's "found" figure is the sum of the cards shown.
TEST(DashboardFigures, TheCleanupCardHoldsTheCachesAndTrashSelectionsAndTheFoundFigureIsTheSumOfTheCards)
{
    ToolFigures t;
    t.cachesSelection.selectedBytesAtDepth = 4000 + 600;
    t.cachesSelection.selectedCountAtDepth = 15 + 1;
    t.cachesSelection.items = {{"/h/.cache/chromium/Default/Cache", 4000, 15}, {"/h/.cache/app", 600, 1}};
    t.trashSelection.selectedBytes = 300 + 50;
    t.trashSelection.selectedCount = 2;
    t.trashSelection.items = {{"/h/.local/share/Trash/files/dir", 300}, {"/h/.local/share/Trash/files/a.txt", 50}};
    // Traces the privacy tool has selected (and would remove safely): none of them on the card.
    t.privacy.hasFullDiskAccess = true;
    t.privacy.safeSelectedSize = 70 + 8;
    t.privacy.safeTargets = {{"/h/.cache/thumbnails/normal", 70}, {"/h/.mozilla/firefox/p/cookies.sqlite", 8}};
    const Findings cleanup = cleanupFindings(t);
    EXPECT_EQ(cleanup.bytes, 4000 + 600 + 300 + 50);
    EXPECT_EQ(cleanup.count, 15 + 1 + 2);
    // Without the paths, the tools' own totals.
    ToolFigures totals = t;
    totals.cachesSelection.items.clear();
    totals.trashSelection.items.clear();
    EXPECT_EQ(cleanupFindings(totals).bytes, cleanup.bytes);
    EXPECT_EQ(cleanupFindings(totals).count, cleanup.count);

    t.largeFiles.totalBytes = 9000;
    t.largeFiles.itemCount = 1;
    t.largeFiles.files = {{"/h/Videos/a.mkv", 9000}};
    t.cloud.itemCount = 2;
    t.cloud.selectedSize = 123;
    const Findings files = fileFindings(t);
    const auto cards = summaryCards(withSettings(), t, {}, cleanup, files, 0);
    const auto valueOf = [&](const char* key) {
        for (const SummaryCard& c : cards)
            if (c.key == QLatin1String(key))
                return c.value;
        return QString();
    };
    EXPECT_EQ(valueOf("cleanup"), formatByteCount(cleanup.bytes));
    EXPECT_EQ(valueOf("files"), formatByteCount(9000));
    EXPECT_EQ(valueOf("cloud"), formatByteCount(123));
    for (const SummaryCard& c : cards)
        if (c.key == QLatin1String("cleanup")) {
            EXPECT_EQ(c.subtitle, countText("dashboard_cleanup_card_subtitle_format", 18, 18));
        }

    struct Case {
        const char* name;
        QHash<QString, bool> off;
        qint64 expected;
    };
    for (const Case& c : std::vector<Case>{{"every card", {}, cleanup.bytes + 9000 + 123},
             {"no cleanup card", {{"showTool_caches", false}, {"showTool_trashDownloads", false}}, 9000 + 123},
             {"cleanup card by the Trash alone", {{"showTool_caches", false}}, cleanup.bytes + 9000 + 123},
             {"no files card", {{"showTool_largeFiles", false}, {"showTool_duplicateFiles", false}, {"showTool_oldFiles", false}},
                 cleanup.bytes + 123},
             {"no cloud card", {{"showTool_cloudOptimizer", false}}, cleanup.bytes + 9000}})
        EXPECT_EQ(foundBytes(withSettings(c.off), t, cleanup, files), c.expected) << c.name;
    // A cloud card with nothing listed shows a word, not bytes.
    t.cloud.itemCount = 0;
    EXPECT_EQ(foundBytes(withSettings(), t, cleanup, files), cleanup.bytes + 9000);

    // A place its tools could not read: the card says which, not a count that takes it for empty.
    ToolFigures plain;
    plain.trashSelection.selectedBytes = 6;
    plain.trashSelection.selectedCount = 3;
    plain.cleanupUnreadPlaces = {
        QStringLiteral("/home/u/.local/share/Trash/files: Too many open files"), QStringLiteral("/home/u/Downloads: Too many open files")};
    for (const SummaryCard& c : summaryCards(withSettings(), plain, {}, cleanupFindings(plain), {}, 0))
        if (c.key == QLatin1String("cleanup")) {
            EXPECT_EQ(c.subtitle, unreadPlacesText(plain.cleanupUnreadPlaces));
            EXPECT_TRUE(c.subtitle.contains(plain.cleanupUnreadPlaces[0])) << c.subtitle.toStdString();
        }
}

TEST(DashboardFigures, WelcomeMachineName)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"MacBook Air", "Macbook"},
        {"MacBook Pro", "Macbook"},
        {"MacBookAir7,2", "Macbook"},
        {"iMac", "iMac"},
        {"Mac mini", "Mac Mini"},
        {"Mac Studio", "Mac Studio"},
        {"Mac Pro", "Mac Pro"},
        // Any other machine by its own name, never "macOS".
        {"ThinkPad X1", "ThinkPad X1"},
        {"Yoga Slim 7 Air", "Yoga Slim 7 Air"},
    };
    for (const auto& [marketing, name] : cases)
        EXPECT_EQ(welcomeMachineName(marketing), name) << marketing;
    EXPECT_TRUE(returningUserWelcomeText("iMac").contains("iMac"));
    // Before the name is known: the system's own name, not a Mac's.
    EXPECT_EQ(welcomeMachineName(""), QSysInfo::prettyProductName());
}

} // namespace
