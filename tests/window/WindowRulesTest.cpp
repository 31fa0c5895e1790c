/*
 * Checks the window's rules as plain functions, from values built by hand: scan activities,
 * sidebar sections, routing, credit for clean-ups and the bulk-clean warning. The helpers supply
 * the input: scanning() and queued() fill a ToolStates, allShown() gives the SidebarInputs, and
 * findRow() picks a row out of the resulting sections. Many expected texts and colours come from
 * localized() and the colour functions, while others are written out in English and so depend on
 * the language in force. Tests that store settings do so through a ScopedDefaults of their own.
 */
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"
#include "window/WindowRules.h"

#include <gtest/gtest.h>

#include <array>

using namespace sz;
using namespace sz::window;
using Item = ZirezuvSidebarItem;

namespace {

// Names no tool, so credit() has nothing but the title to go by; this is the shape the keyword
// table needs.
CleanupReport report(const QString& tool, qint64 items, qint64 bytes)
{
    return CleanupReport(tool, items, bytes, std::nullopt, QDateTime::currentDateTimeUtc());
}

QueuedScan queued(Item item, const QString& title = "Queued", const QString& icon = "trash")
{
    QueuedScan q;
    // A queued entry is identified by the item's raw value, such as trashDownloads, while a
    // running one carries its module key, trashdownloads. Comparing the two ids directly would
    // miss a match.
    q.id = sidebar::rawValue(item);
    q.item = item;
    q.title = title;
    q.icon = icon;
    return q;
}

// The pointer reaches into the list passed in, so it lives no longer than that list; with a
// temporary it may be used within the same expression only. Null means that no section shows the
// item.
const SidebarRow* findRow(const QList<SidebarSection>& sections, Item item)
{
    for (const SidebarSection& s : sections)
        for (const SidebarRow& r : s.rows)
            if (r.item == item)
                return &r;
    return nullptr;
}

// A row's status while its tool scans, as the tool publishes it.
ToolStatus scanning(const QString& detail, std::optional<double> progress = std::nullopt)
{
    ToolStatus s;
    // isLoading makes the row spin, and isWorking is what makes isAnyScanRunning() true. A scan
    // sets both; WorkWithoutAnEntryStillCountsAsRunning shows them apart.
    s.isLoading = true;
    s.isWorking = true;
    // The fraction goes to the row and to the activity below, so the sidebar and the panel see the
    // same figure.
    s.loadingProgress = progress;
    s.activity = ToolStatus::Activity{detail, progress};
    return s;
}

SidebarInputs allShown()
{
    SidebarInputs in;
    // The question is asked with a visibility key such as showTool_caches, not with an item. Rows
    // that have no key are not governed by the answer.
    in.isShown = [](const QString&) { return true; };
    return in;
}

} // namespace

// ---- identifiers ----

TEST(SidebarItemIds, EveryCaseRoundTripsAndOthersGiveNothing)
{
    // The count is pinned, so adding an item means changing it here, and in RoutesEveryItem too if
    // the item has an availability key.
    ASSERT_EQ(sidebar::allItems().size(), 24u);
    EXPECT_EQ(sidebar::allItems().front(), Item::home);
    EXPECT_EQ(sidebar::allItems().back(), Item::notices);
    // The round trip also proves the raw values distinct: if two items shared one, at least one of
    // them would come back as the other.
    for (Item item : sidebar::allItems())
        EXPECT_EQ(sidebar::fromRawValue(sidebar::rawValue(item)), item);
    // The lookup is exact. "Caches" fails on its capital, and "trashdownloads" is a module key
    // rather than a raw value.
    for (const char* text : {"Caches", "trashdownloads", ""})
        EXPECT_FALSE(sidebar::fromRawValue(QString::fromLatin1(text)).has_value()) << text;
    EXPECT_EQ(queued(Item::caches).id, "caches");
    EXPECT_EQ(queued(Item::appThinning).id, "appThinning");
}

// ---- scan activities ----

TEST(ScanActivities, NothingBusyGivesEmptyListsAndNoTexts)
{
    GlobalScanState scan;
    ToolStates tools;
    const auto all = scanActivities(scan, tools);
    EXPECT_TRUE(all.isEmpty());
    EXPECT_TRUE(hudActivities(all, std::nullopt).isEmpty());
    EXPECT_EQ(scanActivitiesSignature({}), "");
    EXPECT_FALSE(isAnyScanRunning(scan, tools));
    // No text at all is different from "0%", which a scan that has just begun does give.
    EXPECT_FALSE(touchBarProgressText(scan, tools).has_value());
    EXPECT_EQ(dockBadgeLabel({}, false), "");
}

TEST(ScanActivities, QueuedEntriesFollowRunningOnesAndSkipBusyTools)
{
    ToolStates tools;
    tools[Item::caches] = scanning("Reading the caches");
    // Caches is both scanning and queued, and its queued copy must be dropped. Two busy tools
    // therefore give two entries, not three.
    tools.queue = {queued(Item::caches), queued(Item::trashDownloads, "Trash", "trash")};
    const auto all = scanActivities({}, tools);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].id, "caches");
    EXPECT_FALSE(all[0].isQueued);
    EXPECT_EQ(all[0].detail, "Reading the caches");
    EXPECT_EQ(all[0].title, localized("caches_title"));
    EXPECT_EQ(all[0].icon, "square.stack.3d.up.fill");
    EXPECT_EQ(all[0].color, appGreen());
    EXPECT_EQ(all[1].id, "trashDownloads");
    EXPECT_TRUE(all[1].isQueued);
    EXPECT_EQ(all[1].detail, "In queue");
    // Amber marks waiting, whichever tool it is; the running entry above has green instead.
    EXPECT_EQ(all[1].color, waitingAmber());
    EXPECT_FALSE(all[1].progress.has_value());
    EXPECT_TRUE(all[1].canAbort);
}

TEST(ScanActivities, GlobalScanHidesEverythingElseAndReportsItsModules)
{
    // Each case gives the module states and what must follow from them: the detail text, the
    // screen the entry leads to, the fraction and the Touch Bar text.
    struct Case {
        std::vector<std::pair<QString, ScanStatus>> statuses;
        QString detailKey;
        Item target;
        std::optional<double> progress;
        std::optional<QString> touchBar;
    };
    // The fraction is completed modules over all modules: two of four give 0.5. With no modules
    // yet there is no fraction, whereas one unfinished module gives 0.0 and the text "0%". The
    // running module decides the detail and the target; an unknown one still forms its text key
    // but leads home, and with none running the text says that the scan is waiting.
    const Case cases[] = {
        {{{"caches", ScanStatus::complete}, {"lipo", ScanStatus::complete}, {"storage", ScanStatus::running},
             {"maintenance", ScanStatus::pending}},
            "scan_context_storage", Item::storage, 0.5, QString("50%")},
        {{}, "preparing", Item::home, std::nullopt, std::nullopt},
        {{{"caches", ScanStatus::complete}, {"lipo", ScanStatus::pending}}, "scan_context_waiting", Item::home, 0.5, QString("50%")},
        {{{"unknownkey", ScanStatus::running}}, "scan_context_unknownkey", Item::home, 0.0, QString("0%")},
    };
    for (const Case& c : cases) {
        GlobalScanState scan;
        scan.isGlobalScanning = true;
        scan.moduleStatuses = c.statuses;
        ToolStates tools;
        // The queued tool and the scanning one are here to be hidden: the list must still hold the
        // global entry alone.
        tools.queue = {queued(Item::trashDownloads)};
        tools[Item::caches] = scanning("Reading");
        const auto all = scanActivities(scan, tools);
        ASSERT_EQ(all.size(), 1);
        EXPECT_EQ(all[0].id, "global");
        EXPECT_EQ(all[0].title, "Analyzing...");
        EXPECT_EQ(all[0].detail, localized(c.detailKey));
        EXPECT_EQ(all[0].target, c.target);
        EXPECT_EQ(all[0].progress, c.progress);
        EXPECT_EQ(touchBarProgressText(scan, tools), c.touchBar);
    }
    std::vector<std::pair<QString, ScanStatus>> twenty;
    // Nine of twenty modules are complete, 0.45, which must be shown as "45%".
    for (int i = 0; i < 20; ++i)
        twenty.emplace_back(QString("m%1").arg(i), i < 9 ? ScanStatus::complete : ScanStatus::pending);
    // The fields are set by position, so their order in GlobalScanState matters here.
    GlobalScanState scan{true, false, twenty};
    EXPECT_EQ(touchBarProgressText(scan, {}), QString("45%"));
}

TEST(ScanActivities, PanelFilterAgainstTheSelection)
{
    GlobalScanState global;
    global.isGlobalScanning = true;
    const auto g = scanActivities(global, {});
    // Without modules the global entry leads home, so Home hides it. No selection hides it as
    // well, since that also routes to the dashboard.
    EXPECT_TRUE(hudActivities(g, Item::home).isEmpty());
    EXPECT_TRUE(hudActivities(g, std::nullopt).isEmpty());
    EXPECT_EQ(hudActivities(g, Item::caches).size(), 1);

    ToolStates one;
    one[Item::caches] = scanning("Reading");
    const auto single = scanActivities({}, one);
    // The lone entry leads to the screen already selected, so the panel has nothing to add; from
    // any other screen it is shown.
    EXPECT_TRUE(hudActivities(single, Item::caches).isEmpty());
    EXPECT_EQ(hudActivities(single, Item::home).size(), 1);

    ToolStates two = one;
    two[Item::privacySweep] = scanning("Cookies");
    // With two entries both stay, including the one for the selected screen. The filter works on
    // the list as a whole and does not just strike out the selection's entry.
    EXPECT_EQ(hudActivities(scanActivities({}, two), Item::caches).size(), 2);
}

TEST(ScanActivities, EntriesShowWhatTheToolsPublish)
{
    // The thinning's count of apps is its entry's progress, and the Touch Bar's figure.
    ToolStates t;
    t[Item::appThinning] = scanning("Scanning applications...");
    auto a = scanActivities({}, t);
    ASSERT_EQ(a.size(), 1);
    // The id is the module key: the item appThinning appears as "lipo".
    EXPECT_EQ(a[0].id, "lipo");
    EXPECT_EQ(a[0].detail, "Scanning applications...");
    EXPECT_FALSE(a[0].progress.has_value());
    EXPECT_FALSE(touchBarProgressText({}, t).has_value());
    // Three of twelve applications make 0.25, which both the entry and the Touch Bar show as the
    // same figure. Until a count is known, as above, neither has one.
    t[Item::appThinning] = scanning("3 of 12 applications scanned...", 0.25);
    a = scanActivities({}, t);
    EXPECT_EQ(a[0].progress, 0.25);
    EXPECT_EQ(touchBarProgressText({}, t), QString("25%"));
    // Another tool's fraction is its entry's, never the Touch Bar's.
    ToolStates d;
    d[Item::duplicateFiles] = scanning("Comparing", 0.4);
    EXPECT_EQ(scanActivities({}, d)[0].progress, 0.4);
    EXPECT_FALSE(touchBarProgressText({}, d).has_value());

    // An entry that cannot be stopped from the panel.
    ToolStates m;
    // Neither isLoading nor isWorking is set, yet the entry is listed: the activity alone is
    // enough. Its last field is what turns canAbort off.
    m[Item::maintenance].activity = ToolStatus::Activity{"Executing", std::nullopt, false};
    a = scanActivities({}, m);
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].id, "maintenance");
    EXPECT_FALSE(a[0].canAbort);

    // Storage's entry shows the symbol of its row, which follows its verdict.
    ToolStates st;
    st[Item::storage] = scanning("Verifying");
    // A published symbol takes the place of the icon the module would otherwise have.
    st[Item::storage].symbol = QStringLiteral("externaldrive.fill.badge.xmark");
    EXPECT_EQ(scanActivities({}, st)[0].icon, "externaldrive.fill.badge.xmark");
}

// Fault: the entries came in the sidebar items' order, so the background services (an early item)
// stood before Trash & Downloads and storage before Large Files. They come in the tools' own
// order, whatever order the rows are declared in.
TEST(ScanActivities, RunningToolsAreListedInTheToolsOrder)
{
    ToolStates t;
    // The exact reverse of the expected order, so a list that merely kept the order of insertion
    // would fail.
    const Item busy[] = {Item::maintenance, Item::networkScanner, Item::cloudOptimizer, Item::storage, Item::loginItems,
        Item::privacySweep, Item::oldFiles, Item::duplicateFiles, Item::largeFiles, Item::trashDownloads, Item::caches,
        Item::appThinning};
    for (Item item : busy)
        t[item] = scanning("Working");
    // The login items' activity names its key itself; for the other tools none is set, and the id
    // follows from the item.
    t[Item::loginItems].activity->key = QStringLiteral("bgservices");
    QStringList ids;
    for (const ZirezuvScanActivity& a : scanActivities({}, t))
        ids << a.id;
    EXPECT_EQ(ids, (QStringList{"lipo", "caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "privacysweep",
                       "bgservices", "storage", "cloudoptimizer", "networkscanner", "maintenance"}));
}

// One manager behind two rows: one entry, under its own name, leading to the first shown row.
TEST(ScanActivities, AnEntryTwoRowsShareIsListedOnce)
{
    ToolStates b;
    ToolStatus loading = scanning("Loading");
    // The shared key is what joins the two rows. Both get the same status, and the entry must
    // still appear once.
    loading.activity->key = QStringLiteral("bgservices");
    // A title and an icon in the activity win over the module tables, whose title for bgservices
    // is a different text.
    loading.activity->title = QStringLiteral("Background");
    loading.activity->icon = QStringLiteral("paperplane.fill");
    b[Item::loginItems] = loading;
    b[Item::scheduledTasks] = loading;
    const auto shown = scanActivities({}, b);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].id, "bgservices");
    EXPECT_EQ(shown[0].title, "Background");
    EXPECT_EQ(shown[0].icon, "paperplane.fill");
    EXPECT_EQ(shown[0].target, Item::loginItems);

    GlobalScanState hiddenLogin;
    hiddenLogin.isRowShown = [](Item item) { return item != Item::loginItems; };
    // With the first row hidden the entry leads to the next one that is shown, so a click does not
    // land on a row the user cannot see.
    EXPECT_EQ(scanActivities(hiddenLogin, b)[0].target, Item::scheduledTasks);
    GlobalScanState bothHidden;
    bothHidden.isRowShown = [](Item) { return false; };
    // With both rows hidden the entry is still listed and falls back to the last row that carries
    // it, so the target is always an item.
    EXPECT_EQ(scanActivities(bothHidden, b)[0].target, Item::scheduledTasks);
}

TEST(ScanActivities, WorkWithoutAnEntryStillCountsAsRunning)
{
    ToolStates ram;
    // No activity is set, so there is nothing to list, yet the work must still count as running.
    ram[Item::ramOptimizer].isLoading = true;
    ram[Item::ramOptimizer].isWorking = true;
    EXPECT_TRUE(scanActivities({}, ram).isEmpty());
    EXPECT_TRUE(isAnyScanRunning({}, ram));
    ToolStates ai;
    ai[Item::aiModels].isLoading = true; // the row spins, the Dock tile stays quiet
    EXPECT_FALSE(isAnyScanRunning({}, ai));
}

TEST(ScanActivities, ModuleTablesAndFallbacks)
{
    test::ScopedDefaults defaults;
    for (const char* lang : {"en", "ja", "pt"}) {
        defaults->setString("appLanguage", lang);
        // The title comes from a fixed table, not from the localized texts: it stays the same in
        // all three languages, and so does the fallback for an unknown key.
        EXPECT_EQ(moduleTitle("bgservices"), QString::fromUtf8("Serviços em segundo plano"));
        EXPECT_EQ(moduleTitle("whatever"), "Processo em andamento");
    }
    EXPECT_EQ(moduleIcon("whatever"), "gearshape.2");
    // An unknown key has a title and an icon to fall back on but no item, so the caller must
    // handle the empty result.
    EXPECT_FALSE(sidebarItemForModuleKey("whatever").has_value());
    EXPECT_EQ(sidebarItemForModuleKey("avisos"), Item::notices);
    // Two rows share this key; the table leads to the first of them.
    EXPECT_EQ(sidebarItemForModuleKey("bgservices"), Item::loginItems);
    ToolStates failed;
    failed[Item::storage].symbol = QStringLiteral("externaldrive.fill.badge.xmark");
    // Given the tool states, the icon follows the symbol that storage published; without them the
    // table decides.
    EXPECT_EQ(moduleIcon("storage", failed), "externaldrive.fill.badge.xmark");
}

TEST(ScanActivities, SignatureAndDockBadge)
{
    // Set by position: after the target come the progress, whether it can be stopped and whether
    // it is queued.
    ZirezuvScanActivity a{"caches", "Caches", "Reading", "x", appGreen(), Item::caches, 0.5, true, false};
    ZirezuvScanActivity b{"trashDownloads", "Trash", "In queue", "y", waitingAmber(), Item::trashDownloads, std::nullopt, true, true};
    // The signature joins id, title, detail, progress and the queued flag, with entries parted by
    // a bar. Missing progress is written -1.0, which keeps it apart from a real 0.0. The icon, the
    // colour and the target are not part of it, so a change in those alone leaves it equal.
    EXPECT_EQ(scanActivitiesSignature({a, b}), "caches:Caches:Reading:0.5:false|trashDownloads:Trash:In queue:-1.0:true");
    EXPECT_EQ(dockBadgeLabel({a, b}, true), "50%");
    // Running without a known fraction gives dots, even with no entry to show, as happens for work
    // that publishes none. When nothing runs the label is empty, whatever waits in the queue.
    EXPECT_EQ(dockBadgeLabel({b}, true), "...");
    EXPECT_EQ(dockBadgeLabel({}, true), "...");
    EXPECT_EQ(dockBadgeLabel({b}, false), "");
}

// ---- sidebar ----

TEST(Sidebar, FreshStartShowsEveryRowWithoutBadges)
{
    ToolStates noBattery;
    // Rows are listed by default, so a machine without a battery has to be stated. The remaining
    // rows add up to 1 + 8 + 3 + 6 + 5 = 23, the 24 items less this one.
    noBattery[Item::batteryOptimizer].isListed = false;
    const auto sections = sidebarSections(allShown(), noBattery);
    ASSERT_EQ(sections.size(), 5);
    EXPECT_EQ(sections[0].rows.size(), 1);
    EXPECT_EQ(sections[1].titleKey, "sidebar_section_cleaning");
    EXPECT_EQ(sections[1].rows.size(), 8);
    EXPECT_EQ(sections[2].rows.size(), 3);
    EXPECT_EQ(sections[3].rows.size(), 6); // no battery on this machine
    EXPECT_EQ(sections[4].rows.size(), 5);
    for (const SidebarSection& s : sections)
        for (const SidebarRow& r : s.rows) {
            // Having no badge text is checked, not having an empty one, which would still count as
            // a value.
            EXPECT_FALSE(r.badgeString.has_value()) << sidebar::rawValue(r.item).toStdString();
            EXPECT_EQ(r.badgeCount, 0);
            EXPECT_FALSE(r.isDisabled);
        }
    // The AI models tool has its row right after the traces, like every other cleaning tool.
    ASSERT_EQ(sections[1].rows[5].item, Item::privacySweep);
    EXPECT_EQ(sections[1].rows[6].item, Item::aiModels);
    const SidebarRow* storage = findRow(sections, Item::storage);
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->icon, "externaldrive.badge.checkmark");
    EXPECT_FALSE(storage->statusIcon.has_value());
    EXPECT_EQ(findRow(sections, Item::privacySweep)->iconScale, 1.25);
}

TEST(Sidebar, DefaultsShowToolsUntilTheirKeyIsStoredFalse)
{
    test::ScopedDefaults d;
    // Nothing is stored under this key yet. A plain read of a missing bool gives false, so the
    // rule must tell "not stored" from "stored false".
    EXPECT_TRUE(isToolToggleEnabled(*d, "showTool_caches"));
    d->setBool("showToolPrivacy", false);
    // A decoy: this key follows the pattern of the others, but the privacy row is governed by
    // showToolPrivacy, so storing true here must not bring it back.
    d->setBool("showTool_privacySweep", true);
    EXPECT_FALSE(isToolToggleEnabled(*d, "showToolPrivacy"));
    EXPECT_EQ(visibilityKey(Item::privacySweep), QString("showToolPrivacy"));
    EXPECT_EQ(visibilityKey(Item::batteryOptimizer), QString("showToolBattery"));
    EXPECT_EQ(visibilityKey(Item::aiModels), QString("showToolAI"));
    // Without a key there is no switch to hide the row, so the settings stay reachable.
    EXPECT_FALSE(visibilityKey(Item::settings).has_value());
}

TEST(Sidebar, SectionsHideWithTheirLastRow)
{
    SidebarInputs in;
    // Seven keys for the eight cleaning rows. The thinning tool goes by showTool_lipo, and the
    // privacy key is left out, so one row remains.
    const QStringList cleaning = {"showTool_caches", "showTool_trashDownloads", "showTool_largeFiles", "showTool_duplicateFiles",
        "showTool_oldFiles", "showTool_lipo", "showToolAI"};
    in.isShown = [&](const QString& key) { return !cleaning.contains(key); };
    auto sections = sidebarSections(in, {});
    ASSERT_EQ(sections[1].titleKey, "sidebar_section_cleaning");
    ASSERT_EQ(sections[1].rows.size(), 1);
    EXPECT_EQ(sections[1].rows[0].item, Item::privacySweep);
    // The settings' switch shows and hides the AI models row.
    in.isShown = [&](const QString& key) { return !cleaning.contains(key) || key == "showToolAI"; };
    // The AI models row returns behind the privacy row, which shows that hiding rows does not
    // change the order of the rest.
    sections = sidebarSections(in, {});
    ASSERT_EQ(sections[1].rows.size(), 2);
    EXPECT_EQ(sections[1].rows[1].item, Item::aiModels);
    in.isShown = [&](const QString& key) { return !cleaning.contains(key); };

    in.isShown = [&](const QString& key) { return !cleaning.contains(key) && key != "showToolPrivacy"; };
    sections = sidebarSections(in, {});
    // With its last row gone the section leaves no empty heading behind: the next section moves up
    // to index 1.
    EXPECT_EQ(sections[1].titleKey, "sidebar_section_optimization");

    in.isShown = [](const QString&) { return false; };
    sections = sidebarSections(in, {});
    ASSERT_EQ(sections.size(), 2); // home, and the system section with its fixed rows
    EXPECT_EQ(sections[1].rows.size(), 3);

    ToolStates battery;
    // Every key is shown here, so the battery row depends on isListed alone. It needs both: a key
    // that is on and a tool that lists itself.
    EXPECT_TRUE(findRow(sidebarSections(allShown(), battery), Item::batteryOptimizer));
    battery[Item::batteryOptimizer].isListed = false; // no battery on this machine
    EXPECT_FALSE(findRow(sidebarSections(allShown(), battery), Item::batteryOptimizer));
}

// The window shows each row as its manager publishes it, gives each tone its colour, and adds
// what only it knows: the queue, the settings' missing pieces, the space the metrics count.
TEST(Sidebar, RowsShowThePublishedStatus)
{
    ToolStates t;
    t[Item::duplicateFiles] = scanning("Comparing", 0.4);
    t[Item::duplicateFiles].badgeText = QStringLiteral("2.5 MB");
    t[Item::appThinning].badgeCount = 7;
    t[Item::notices].badgeCount = 5;
    t[Item::notices].badgeTone = StatusTone::warning;
    t[Item::cloudOptimizer].badgeText = QStringLiteral("Unavailable");
    t[Item::cloudOptimizer].badgeTone = StatusTone::muted;
    // Sets the icon, the tone and the help text together; storage below sets its icon and tone by
    // hand to get amber instead of orange.
    markWarning(t[Item::privacySweep], QStringLiteral("Full Disk Access is required for a complete scan."));
    t[Item::storage].symbol = QStringLiteral("externaldrive.fill.badge.xmark");
    t[Item::storage].statusIcon = QStringLiteral("exclamationmark.triangle.fill");
    t[Item::storage].statusTone = StatusTone::waiting;
    t.queue = {queued(Item::caches)};
    // Old Files is the active item and also stands in the queue list, so membership of the list
    // alone must not mark a row as queued.
    t.activeQueueItem = Item::oldFiles;
    t.queue.append(queued(Item::oldFiles));

    SidebarInputs in = allShown();
    in.totalGBCleaned = 12.34;
    const auto s = sidebarSections(in, t);
    const SidebarRow* dup = findRow(s, Item::duplicateFiles);
    EXPECT_EQ(dup->badgeString, QString("2.5 MB"));
    EXPECT_EQ(dup->loadingProgress, 0.4);
    EXPECT_TRUE(dup->isLoading);
    // A tone nobody set gives no override at all, rather than a default colour.
    EXPECT_FALSE(dup->badgeColorOverride.has_value());
    EXPECT_EQ(findRow(s, Item::appThinning)->badgeCount, 7);
    EXPECT_EQ(findRow(s, Item::notices)->badgeCount, 5);
    EXPECT_EQ(findRow(s, Item::notices)->badgeColorOverride, warningOrange());
    EXPECT_EQ(findRow(s, Item::cloudOptimizer)->badgeColorOverride, toneColor(StatusTone::muted));
    // The check above has toneColor() on both sides and would pass even if muted were drawn green,
    // so this one pins the difference.
    EXPECT_NE(toneColor(StatusTone::muted), appGreen());
    // The freed space in gigabytes with one decimal.
    EXPECT_EQ(findRow(s, Item::metrics)->badgeString, QString("12.3 GB"));
    EXPECT_EQ(findRow(s, Item::metrics)->badgeColorOverride, appGreen());
    EXPECT_EQ(findRow(s, Item::privacySweep)->statusIcon, QString("exclamationmark.triangle.fill"));
    EXPECT_EQ(findRow(s, Item::privacySweep)->statusColor, warningOrange());
    EXPECT_EQ(findRow(s, Item::privacySweep)->statusHelp, QString("Full Disk Access is required for a complete scan."));
    EXPECT_EQ(findRow(s, Item::storage)->icon, "externaldrive.fill.badge.xmark");
    EXPECT_EQ(screenIcon(Item::storage, t), "externaldrive.fill.badge.xmark");
    EXPECT_EQ(findRow(s, Item::storage)->statusColor, waitingAmber());
    EXPECT_TRUE(findRow(s, Item::caches)->isQueued);
    EXPECT_FALSE(findRow(s, Item::oldFiles)->isQueued); // running now, not waiting
    EXPECT_FALSE(findRow(s, Item::settings)->statusIcon.has_value());

    in.totalGBCleaned = 0.04;
    // The badge depends on the total, not on its rounded text: 0.04 is above zero and shows "0.0
    // GB", while an exact 0 further down shows none.
    EXPECT_EQ(findRow(sidebarSections(in, {}), Item::metrics)->badgeString, QString("0.0 GB"));
    in.showFreedSpaceBadge = false;
    EXPECT_FALSE(findRow(sidebarSections(in, {}), Item::metrics)->badgeString.has_value());
    in.showFreedSpaceBadge = true;
    in.totalGBCleaned = 0;
    EXPECT_FALSE(findRow(sidebarSections(in, {}), Item::metrics)->badgeString.has_value());

    // Either cause is enough on its own, so each is tried without the other.
    for (const auto& [update, missing] : {std::pair{true, false}, std::pair{false, true}}) {
        ToolStates settings;
        settings.updateAvailable = update;
        settings.hasMissingPermissions = missing;
        EXPECT_EQ(findRow(sidebarSections(allShown(), settings), Item::settings)->statusIcon, QString("exclamationmark.circle.fill"));
    }
    // The home row spins for the global scan, whatever a tool says.
    SidebarInputs global = allShown();
    // No tool state is given, so the flag alone must make the home row spin.
    global.isGlobalScanning = true;
    EXPECT_TRUE(findRow(sidebarSections(global, {}), Item::home)->isLoading);
}

// Fault: with no selection (the dashboard after a report's Finish) the home row was drawn
// selected. A row is drawn selected only while its item is the selection, Home's as any other.
TEST(Sidebar, OnlyTheSelectionsRowIsMarked)
{
    // Collects every marked row instead of looking at the expected one, so a second marked row
    // would fail the comparison too.
    const auto marked = [](std::optional<Item> selection) {
        SidebarInputs in = allShown();
        in.selection = selection;
        QList<Item> out;
        for (const SidebarSection& s : sidebarSections(in, {}))
            for (const SidebarRow& r : s.rows)
                if (r.isSelected)
                    out << r.item;
        return out;
    };
    EXPECT_EQ(marked(std::nullopt), QList<Item>{});
    EXPECT_EQ(marked(Item::home), QList<Item>{Item::home});
    EXPECT_EQ(marked(Item::caches), QList<Item>{Item::caches});
}

TEST(Sidebar, TapRule)
{
    EXPECT_EQ(tapSelection(std::nullopt, Item::caches), Item::caches);
    // A tap on the selected row clears the selection, which routes to the dashboard; a tap on any
    // other row selects it.
    EXPECT_EQ(tapSelection(Item::caches, Item::caches), std::nullopt);
    EXPECT_EQ(tapSelection(Item::home, Item::caches), Item::caches);
}

// ---- router ----

TEST(Router, RoutesEveryItem)
{
    EXPECT_EQ(route(std::nullopt, {}).kind, Route::Kind::dashboard);
    EXPECT_EQ(route(Item::home, {{"caches", false}}).kind, Route::Kind::dashboard);
    QHash<QString, bool> allOff;
    // The map is built from the keys themselves, so it covers each item that has one without a
    // second list to maintain.
    for (Item item : sidebar::allItems())
        if (auto key = toolAvailabilityKey(item))
            allOff.insert(*key, false);
    int keyed = 0;
    for (Item item : sidebar::allItems()) {
        if (item == Item::home)
            continue;
        // An empty map counts as everything available: a tool is closed only by an entry that says
        // false, so an answer still to come blocks nothing.
        const Route on = route(item, {});
        EXPECT_EQ(on.kind, Route::Kind::screen);
        EXPECT_EQ(on.item, item);
        const Route off = route(item, allOff);
        // These three have no availability key, so their screens open even when everything is
        // switched off.
        const bool keyless = item == Item::settings || item == Item::about || item == Item::notices;
        EXPECT_EQ(off.kind, keyless ? Route::Kind::screen : Route::Kind::maintenance) << sidebar::rawValue(item).toStdString();
        keyed += toolAvailabilityKey(item).has_value();
    }
    // 24 items less Home and the three without a key leave 20.
    EXPECT_EQ(keyed, 20);
}

TEST(Router, ServerSwitchShowsTheMaintenanceNotice)
{
    const Route caches = route(Item::caches, {{"caches", false}});
    EXPECT_EQ(caches.kind, Route::Kind::maintenance);
    EXPECT_EQ(caches.title, localized("caches_title"));
    EXPECT_EQ(caches.icon, "square.stack.3d.up.fill");
    EXPECT_EQ(route(Item::caches, {{"caches", true}}).kind, Route::Kind::screen);
    // Another tool's entry must not close this one, even in a map that does not mention caches.
    EXPECT_EQ(route(Item::caches, {{"lipo", false}}).kind, Route::Kind::screen);
    const Route monitor = route(Item::monitor, {{"monitor", false}});
    // The monitor has no title or icon in the module tables, so its notice shows the same
    // fallbacks as an unknown key.
    EXPECT_EQ(monitor.title, "Processo em andamento");
    EXPECT_EQ(monitor.icon, "gearshape.2");
    // The key is "ram", not the raw value, so a map keyed by raw values would have no effect on
    // this tool.
    EXPECT_EQ(toolAvailabilityKey(Item::ramOptimizer), QString("ram"));
}

// ---- finished clean-ups ----

// Reports as the tools post them: the tool's identity beside its title in the current language.
TEST(Credit, ByToolIdentityTheSameInEveryLanguage)
{
    struct Case {
        Item tool;
        const char* titleKey;
        // The counters are set by position: gigabytes freed, applications removed, optimizations,
        // files deleted, files destroyed.
        UsageCounters after;
    };
    // The space counter is in units of 1024 * 1024 * 1024 bytes, so this many bytes add exactly
    // 1.0.
    const qint64 GiB = 1073741824;
    // Every run adds one optimization. Freeing memory adds nothing else, although the report has
    // ten items and a gigabyte, and the shredder's ten files count both as deleted and as
    // destroyed.
    const Case cases[] = {
        {Item::ramOptimizer, "ram_optimizer_title", {0, 0, 1, 0, 0}},
        {Item::caches, "caches_title", {1.0, 0, 1, 10, 0}},
        // A thinning run's ten items are files; its applications are its item results (none here).
        {Item::appThinning, "lipo_sidebar_title", {1.0, 0, 1, 0, 0}},
        {Item::shredder, "shredder_title", {1.0, 0, 1, 10, 10}},
        {Item::largeFiles, "large_files_title", {1.0, 0, 1, 10, 0}},
        // Titles whose words the keyword rule would misread: "Program" holds "ram", "Apps" holds "app".
        {Item::privacySweep, "privacy_title", {1.0, 0, 1, 10, 0}},
    };
    test::ScopedDefaults d;
    for (const char* language : {"en", "pt"}) {
        d->setString("appLanguage", language);
        for (const Case& c : cases) {
            // The title is localized anew for each language while the identity stays, so equal
            // counters show that the identity decided.
            const CleanupReport r(localized(c.titleKey), 10, GiB, std::nullopt, QDateTime::currentDateTimeUtc(), {.tool = c.tool});
            EXPECT_EQ(credit({}, r, localized("shredder_title")), c.after) << c.titleKey << " in " << language;
        }
        const CleanupReport misleading(
            "Program App RAM Shredder", 10, GiB, std::nullopt, QDateTime::currentDateTimeUtc(), {.tool = Item::duplicateFiles});
        // The title holds the words for memory, applications and shredding, yet the run is
        // credited as plain deleted files: with an identity present the title is not consulted.
        EXPECT_EQ(credit({}, misleading, "Shredder"), (UsageCounters{1.0, 0, 1, 10, 0})) << language;
    }
    // Fault: the thinning's notification said "1 item" for 18 language packs removed. Its report
    // counts the packs; the applications credited are the ones it thinned, not the packs.
    const CleanupReport thinned(localized("lipo_sidebar_title"), 18, GiB, std::nullopt, QDateTime::currentDateTimeUtc(),
        {.tool = Item::appThinning,
            .itemResults = {CleanupItemResult(QStringLiteral("/opt/Notes"), CleanupItemStatus::removed, std::nullopt),
                CleanupItemResult(QStringLiteral("/opt/Draw"), CleanupItemStatus::removed, std::nullopt),
                CleanupItemResult(QStringLiteral("/opt/Mail"), CleanupItemStatus::skipped, QStringLiteral("signed"))}});
    // Two of the three applications were thinned and one was skipped, so 2 are credited. The 18
    // packs count neither as applications nor as files.
    EXPECT_EQ(credit({}, thinned, localized("shredder_title")), (UsageCounters{1.0, 2, 1, 0, 0}));
}

// Reports stored before reports named their tool are credited by keywords in their title.
TEST(Credit, KeywordTable)
{
    struct Case {
        const char* tool;
        qint64 items;
        qint64 bytes;
        UsageCounters after;
    };
    const qint64 GiB = 1073741824;
    // Memory titles add just the optimization. Uninstalling and thinning count items as
    // applications: 2 items and half a gigabyte give 0.5 and 2, with no files deleted. The
    // shredder is also known by the title "Trincador", which is not the one passed in. Negative
    // items and bytes add nothing, but the run itself still counts.
    const Case cases[] = {
        {"Free RAM", 10, GiB, {0, 0, 1, 0, 0}}, {"Program Cleaner", 10, GiB, {0, 0, 1, 0, 0}}, // "ram" inside a word
        {"内存优化", 3, GiB, {0, 0, 1, 0, 0}}, {"Caches", 10, GiB, {1.0, 0, 1, 10, 0}}, {"Uninstall", 2, GiB / 2, {0.5, 2, 1, 0, 0}},
        {"Desinstalador", 2, 0, {0, 2, 1, 0, 0}}, {"Lipo", 4, 0, {0, 4, 1, 0, 0}},
        {"Shredder", 6, GiB, {1.0, 0, 1, 6, 6}},                                     // the English shredder title
        {"Trincador", 6, 0, {0, 0, 1, 6, 6}}, {"Caches", -5, -100, {0, 0, 1, 0, 0}}, // negatives count as 0
    };
    for (const Case& c : cases) {
        // The titles are UTF-8, one of them Chinese, and must be decoded as such for the keywords
        // to match.
        const UsageCounters after = credit({}, report(QString::fromUtf8(c.tool), c.items, c.bytes), "Shredder");
        EXPECT_EQ(after, c.after) << c.tool;
    }
    EXPECT_TRUE(report("Optimize RAM", 0, 1).freesMemory());
    // The word "Memory" is not among the keywords, so a title has to contain one the rule knows,
    // such as RAM.
    EXPECT_FALSE(report("Memory", 0, 1).freesMemory());
}

TEST(Credit, RankingSnapshotFromTheCounters)
{
    // 2.5 gigabytes make 2.5 * 1073741824 = 2684354560 bytes. The 7 is the number of
    // contributions, which is not one of the counters and is passed beside them.
    const UsageCounters c{2.5, 3, 4, 5, 6};
    const ZirezuvRankingSnapshot s = rankingSnapshot(c, 7).value();
    const std::array<qint64, 6> fields{
        s.totalSpaceFreedBytes, s.appsRemovedCount, s.optimizationsCount, s.filesDeletedCount, s.contributionsCount, s.filesDestroyedCount};
    // Contributions stand before destroyed files in the array, hence 7 before 6.
    EXPECT_EQ(fields, (std::array<qint64, 6>{2684354560, 3, 4, 5, 7, 6}));
    // Totals beyond any 64-bit byte count, or not a number, are never sent.
    EXPECT_FALSE(rankingSnapshot({1e30, 0, 0, 0, 0}, 0).has_value());
    // Converting a double outside the range of qint64 is undefined in C++, so the total has to be
    // tested before the conversion.
    EXPECT_FALSE(rankingSnapshot({std::numeric_limits<double>::infinity(), 0, 0, 0, 0}, 0).has_value());
    // NaN compares false with everything, so a test of the form "greater than the limit" alone
    // would let it through.
    EXPECT_FALSE(rankingSnapshot({std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0}, 0).has_value());
}

TEST(Credit, BackFromAReportFollowsItsTool)
{
    test::ScopedDefaults d;
    for (const char* language : {"en", "pt"}) {
        d->setString("appLanguage", language);
        // Passes the thinning tool's current title with every report, the way the rule expects it,
        // whichever tool the report names.
        const auto back = [](Item tool, const char* titleKey) {
            const CleanupReport r(localized(titleKey), 1, 1, std::nullopt, QDateTime::currentDateTimeUtc(), {.tool = tool});
            return selectionAfterReport(r, localized("lipo_sidebar_title"));
        };
        EXPECT_EQ(back(Item::appThinning, "lipo_sidebar_title"), Item::appThinning) << language;
        // No selection is the answer for other tools, and it routes to the dashboard instead of
        // back to the tool.
        EXPECT_EQ(back(Item::caches, "caches_title"), std::nullopt) << language;
        // A title that reads like the thinning tool's does not send another tool's report there.
        const CleanupReport lookalike("Lipo", 1, 1, std::nullopt, QDateTime::currentDateTimeUtc(), {.tool = Item::caches});
        // Here the title even equals the thinning title that is passed in, and the identity still
        // wins.
        EXPECT_EQ(selectionAfterReport(lookalike, QStringLiteral("Lipo")), std::nullopt) << language;
    }
}

TEST(Credit, BackFromAReport)
{
    // With titles alone there are two ways to match: the title equals the one passed in, as
    // "Thinning" does, or it contains "lipo" in any case, as "My LIPO run" does against "x".
    EXPECT_EQ(selectionAfterReport("Lipo", "Lipo"), Item::appThinning);
    EXPECT_EQ(selectionAfterReport("Thinning", "Thinning"), Item::appThinning);
    EXPECT_EQ(selectionAfterReport("My LIPO run", "x"), Item::appThinning);
    EXPECT_EQ(selectionAfterReport("Caches", "Lipo"), std::nullopt);
}

// ---- bulk-clean warning ----

TEST(BulkWarning, Messages)
{
    using R = ItemRisk;
    // The risks come as one list per cache category; the keys are the lines expected, in order.
    struct Case {
        QList<QList<R>> risks;
        qint64 large, dup, old;
        QStringList keys;
    };
    // Attention comes before protected although the input has them the other way round, and the
    // line on user files comes last. A safe risk adds no line, and neither does a total of -3,
    // since only totals above zero count. With no line at all the generic text is used.
    const Case cases[] = {
        {{}, 0, 0, 0, {}},
        {{{R::safe}, {R::protectedItem}}, 0, 0, 0, {"bulk_clean_warning_protected"}},
        {{{R::protectedItem, R::attention}}, 0, 5, 0,
            {"bulk_clean_warning_attention", "bulk_clean_warning_protected", "bulk_clean_warning_user_files"}},
        {{{R::safe}}, -3, 0, 0, {}},
        {{{R::safe}}, 0, 0, 1, {"bulk_clean_warning_user_files"}},
    };
    for (const Case& c : cases) {
        // The inputs are functions, so a total is worked out only when the message needs it. They
        // capture the case by reference and are called within the same pass of the loop.
        BulkWarningInputs in;
        in.cacheCategoryRisks = [&] { return c.risks; };
        in.largeFilesTotal = [&] { return c.large; };
        in.duplicateReclaimable = [&] { return c.dup; };
        in.oldFilesTotal = [&] { return c.old; };
        QString expected;
        if (c.keys.isEmpty()) {
            expected = localized("bulk_clean_warning_generic");
        } else {
            QStringList lines;
            for (const QString& k : c.keys)
                lines << QStringLiteral("\u2022 ") + localized(k);
            expected = lines.join('\n');
        }
        EXPECT_EQ(bulkCleanWarningMessage(in), expected);
    }
    // None of the readers is set. Calling an empty std::function throws, so the rule has to skip
    // those and end at the generic text.
    EXPECT_EQ(bulkCleanWarningMessage({}), "Only the selected items will be cleaned. Review the list before continuing.");
}

TEST(BulkWarning, FirstPositiveTotalDecidesAndLaterOnesAreNotRead)
{
    // All three totals are positive, and one count is shared between them, so reads tells how many
    // were asked in all.
    int reads = 0;
    BulkWarningInputs in;
    in.largeFilesTotal = [&] {
        ++reads;
        return qint64(10);
    };
    in.duplicateReclaimable = [&] {
        ++reads;
        return qint64(10);
    };
    in.oldFilesTotal = [&] {
        ++reads;
        return qint64(10);
    };
    EXPECT_EQ(bulkCleanWarningRows(bulkCleanWarningMessage(in)), QStringList{localized("bulk_clean_warning_user_files")});
    // The large files' total settles the line, so the other two, which may be costly to work out,
    // are left unread.
    EXPECT_EQ(reads, 1);
    // Splitting the message removes the bullets and drops the blank line between them.
    EXPECT_EQ(bulkCleanWarningRows("\u2022 a\n\n\u2022 b"), (QStringList{"a", "b"}));
}

TEST(BulkWarning, AlertOrOverlayByLook)
{
    // The look picks one of the two forms for the same request, so a warning is not shown twice,
    // and without a request the alert stays away.
    EXPECT_TRUE(bulkCleanOverlayPresented(true, "premium"));
    EXPECT_FALSE(bulkCleanAlertPresented(true, "premium"));
    EXPECT_TRUE(bulkCleanAlertPresented(true, "system"));
    EXPECT_FALSE(bulkCleanOverlayPresented(true, "system"));
    EXPECT_FALSE(bulkCleanAlertPresented(false, "system"));
}

TEST(Look, LocaleIdentifiers)
{
    // Short codes are widened to a full identifier, one that is already specific passes unchanged,
    // and an unknown code falls back to English.
    EXPECT_EQ(appLocaleIdentifier("pt"), "pt-BR");
    EXPECT_EQ(appLocaleIdentifier("zh"), "zh-Hans");
    EXPECT_EQ(appLocaleIdentifier("zh-Hant"), "zh-Hant");
    EXPECT_EQ(appLocaleIdentifier("xx"), "en");
}
