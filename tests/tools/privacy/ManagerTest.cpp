// The privacy cleaner as a whole on a fixture home: scan, selection, clean-up, report, folders,
// and the faults it must not have.
#include "PrivacyFixture.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/FakeAuthenticator.h"
#include "platform/FolderBookmark.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <unistd.h>

using namespace sz;
using namespace sz::privacy;
using test::PrivacyFixture;
using C = PrivacyItemCategory;

namespace {

struct ManagerTest : ::testing::Test {
    PrivacyFixture fx;
    test::CapturedDiagnostics log;
    std::unique_ptr<PrivacyManager> m;

    void SetUp() override
    {
        fx.chromiumProfile();
        fx.firefoxProfile();
    }
    PrivacyManager& manager()
    {
        if (!m)
            m = std::make_unique<PrivacyManager>(fx.services());
        return *m;
    }
    QStringList listed(const QString& strip = {})
    {
        QStringList out;
        for (const PrivacyItem& i : manager().items())
            out << i.source + QLatin1Char(':') + QString(i.path).replace(strip.isEmpty() ? fx.home() : strip, QStringLiteral("~"));
        return out;
    }
    const PrivacyItem* find(const QString& path)
    {
        for (const PrivacyItem& i : manager().items())
            if (i.path == fx.abs(path))
                return &i;
        return nullptr;
    }
};

} // namespace

TEST_F(ManagerTest, ScanListsTheTracesTheDepthCoversInCatalogueOrder)
{
    fx.folder(".config/discord/Cache"); // empty: not listed
    const struct {
        ScanDepth depth;
        QStringList expected;
    } cases[] = {
        {ScanDepth::safe,
            {"Chrome:~/.cache/google-chrome/Default/Cache", "Chrome:~/.config/google-chrome/Default/Code Cache",
                "Firefox:~/.cache/mozilla/firefox/abcd.default-release/cache2"}},
        {ScanDepth::complete,
            {"Chrome:~/.cache/google-chrome/Default/Cache", "Chrome:~/.config/google-chrome/Default/Code Cache",
                "Chrome:~/.config/google-chrome/Default/History", "Chrome:~/.config/google-chrome/Default/Preferences",
                "Firefox:~/.cache/mozilla/firefox/abcd.default-release/cache2",
                "Firefox:~/.config/mozilla/firefox/abcd.default-release/places.sqlite",
                "Firefox:~/.config/mozilla/firefox/abcd.default-release"}},
        {ScanDepth::deep,
            {"Chrome:~/.cache/google-chrome/Default/Cache", "Chrome:~/.config/google-chrome/Default/Code Cache",
                "Chrome:~/.config/google-chrome/Default/History", "Chrome:~/.config/google-chrome/Default/Cookies",
                "Chrome:~/.config/google-chrome/Default/Preferences", "Firefox:~/.cache/mozilla/firefox/abcd.default-release/cache2",
                "Firefox:~/.config/mozilla/firefox/abcd.default-release/places.sqlite",
                "Firefox:~/.config/mozilla/firefox/abcd.default-release/cookies.sqlite",
                "Firefox:~/.config/mozilla/firefox/abcd.default-release"}},
    };
    for (const auto& c : cases) {
        PrivacyFixture::scanAndWait(manager(), c.depth);
        EXPECT_EQ(listed(), c.expected) << scanDepthRawValue(c.depth).toStdString();
        EXPECT_TRUE(manager().hasScanned());
        EXPECT_FALSE(manager().isScanning());
        EXPECT_TRUE(manager().currentScanLocation().isEmpty());
        EXPECT_EQ(manager().lastScanDepth(), c.depth);
    }
    // Every catalogue trace starts selected; the counts come from the databases.
    for (const PrivacyItem& i : manager().items()) {
        EXPECT_TRUE(i.isSelected);
        EXPECT_GE(i.sizeBytes, 1);
        for (const PrivacySubItem& s : i.children)
            EXPECT_TRUE(s.isSelected);
    }
    EXPECT_EQ(find(".config/google-chrome/Default/History")->recordCount, 7);
    EXPECT_EQ(find(".config/google-chrome/Default/Cookies")->recordCount, 5);
    EXPECT_EQ(find(".config/google-chrome/Default/History")->name, "Browsing History");
    EXPECT_EQ(find(".cache/google-chrome/Default/Cache")->name, "Cache");
    // The cache folder holds one folder of three files: they are its children, one level down.
    QStringList names;
    for (const PrivacySubItem& s : find(".cache/google-chrome/Default/Cache")->children)
        names << s.name;
    EXPECT_EQ(names, (QStringList{"Cache_Data/data_0", "Cache_Data/data_1", "Cache_Data/f_000001"}));
    EXPECT_EQ(manager().formattedTotalSize().has_value(), true);
}

TEST_F(ManagerTest, ScanSkipsLinksAndFamiliesSwitchedOff)
{
    fx.file("elsewhere/secret", 1000);
    QDir().mkpath(fx.config() + "/discord");
    ASSERT_EQ(
        ::symlink(QFile::encodeName(fx.abs("elsewhere")).constData(), QFile::encodeName(fx.config() + "/discord/Cache").constData()), 0);
    sz::prefs::write(fx.defaults, sz::prefs::privacyIncludeChromium, false);
    fx.defaults.setString(sz::prefs::name(sz::prefs::privacyIncludeFirefox), "yes"); // not a Boolean: counts as on
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    EXPECT_EQ(listed(),
        (QStringList{"Firefox:~/.cache/mozilla/firefox/abcd.default-release/cache2",
            "Firefox:~/.config/mozilla/firefox/abcd.default-release/places.sqlite",
            "Firefox:~/.config/mozilla/firefox/abcd.default-release/cookies.sqlite",
            "Firefox:~/.config/mozilla/firefox/abcd.default-release"}));
}

// Fault: with ~/.cache a link to the home (a cache folder that is not used), the scan still built
// its places through the link and listed the home's own ~/thumbnails, ~/google-chrome and ~/epiphany
// folders as the desktop's previews and the browsers' caches.
TEST(PrivacyClosedBaseFolder, NothingBelowAClosedCacheFolderIsListed)
{
    PrivacyFixture fx;
    fx.file("thumbnails/normal/0123.png", 800);
    fx.file("google-chrome/Default/Cache/Cache_Data/data_0", 4000);
    fx.file("epiphany/http/ab12", 600);
    fx.database(fx.config() + "/google-chrome/Default/History", {{QStringLiteral("urls"), 3}});
    ASSERT_EQ(::symlink(QFile::encodeName(fx.home()).constData(), QFile::encodeName(fx.cache()).constData()), 0);
    fx.locations.setIgnoredBaseFolders(
        {{.variable = QStringLiteral("XDG_CACHE_HOME"), .value = fx.cache(), .usedInstead = {}, .overlaps = {}, .leadsTo = fx.home()}});
    PrivacyManager manager(fx.services());
    PrivacyFixture::scanAndWait(manager, ScanDepth::deep);
    QStringList listed;
    for (const PrivacyItem& i : manager.items())
        listed << QString(i.path).replace(fx.home(), QStringLiteral("~"));
    EXPECT_EQ(listed, QStringList{"~/.config/google-chrome/Default/History"});
    EXPECT_TRUE(manager.webkitBrowserNames().isEmpty());
}

TEST_F(ManagerTest, ACancelledScanPublishesNothing)
{
    PrivacyFixture::scanAndWait(manager(), ScanDepth::safe);
    const QStringList before = listed();
    ASSERT_FALSE(before.isEmpty());

    manager().startScan(ScanDepth::deep);
    EXPECT_TRUE(manager().items().isEmpty()); // a start empties the list at once
    manager().cancelScan();
    PrivacyFixture::waitFor([] { return false; }, 400);
    EXPECT_TRUE(manager().items().isEmpty());
    EXPECT_FALSE(manager().hasScanned());
    EXPECT_FALSE(manager().isScanning());
    EXPECT_EQ(manager().lastScanDepth(), std::nullopt);
    EXPECT_TRUE(manager().currentScanLocation().isEmpty());

    // A start during a scan replaces it: only the second one's list shows.
    manager().startScan(ScanDepth::safe);
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    PrivacyFixture::waitFor([] { return false; }, 200);
    EXPECT_TRUE(listed().contains("Chrome:~/.config/google-chrome/Default/Cookies"));
    EXPECT_EQ(manager().lastScanDepth(), ScanDepth::deep);
}

TEST_F(ManagerTest, CleanRemovesTheSelectionUpdatesTheListAndReports)
{
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    manager().applySelectionMode(PrivacySelectionMode::balanced);
    const qint64 selected = manager().selectedSize();
    const QString history = fx.config() + "/google-chrome/Default/History";
    const QString cookies = fx.config() + "/google-chrome/Default/Cookies";
    const QString cacheData = fx.cache() + "/google-chrome/Default/Cache/Cache_Data";
    // Two of the selected files are edited, not removed: they free what they shrink by.
    const QStringList edited = {fx.config() + "/mozilla/firefox/abcd.default-release/places.sqlite",
        fx.config() + "/mozilla/firefox/abcd.default-release/places.sqlite-wal", fx.config() + "/google-chrome/Default/Preferences"};
    auto editedBytes = [&] {
        qint64 sum = 0;
        for (const QString& f : edited)
            sum += QFileInfo(f).size();
        return sum;
    };
    const qint64 editedBefore = editedBytes();
    ASSERT_GT(editedBefore, 0);
    PrivacyFixture::cleanAndWait(manager(), false);
    const qint64 freed = selected - editedBefore + (editedBefore - editedBytes());

    EXPECT_FALSE(PrivacyFixture::exists(history));
    EXPECT_FALSE(PrivacyFixture::exists(cacheData + "/data_0"));
    EXPECT_TRUE(PrivacyFixture::exists(cacheData)); // only the listed children go
    EXPECT_TRUE(PrivacyFixture::exists(cookies));   // balanced leaves sign-in cookies
    EXPECT_EQ(manager().totalFreedSpace(), freed);
    EXPECT_TRUE(manager().lastCleanupFailures().isEmpty());
    EXPECT_GT(manager().lastCleanupRemovedCount(), 0);
    EXPECT_EQ(fx.unlocked, (QList<AchievementID>{AchievementID::privacy_sweep}));
    ASSERT_EQ(fx.reports.size(), 1);
    EXPECT_EQ(fx.reports[0].toolName(), "Traces & Privacy");
    EXPECT_EQ(fx.reports[0].bytesFreed(), freed);
    EXPECT_EQ(fx.reports[0].itemsRemoved(), manager().lastCleanupRemovedCount());
    EXPECT_EQ(fx.reports[0].detail(), QStringLiteral("Privacy cleanup completed using the selected items."));
    EXPECT_FALSE(fx.reports[0].playSound());
    EXPECT_TRUE(fx.reports[0].showSheet());
    EXPECT_EQ(fx.reports[0].tool(), ZirezuvSidebarItem::privacySweep);
    // A trace whose listed entries all went stays while its folder does, with no entries and
    // unselected; cookies stay as they were.
    const PrivacyItem* emptied = find(".cache/google-chrome/Default/Cache");
    ASSERT_NE(emptied, nullptr);
    EXPECT_TRUE(emptied->children.isEmpty());
    EXPECT_FALSE(emptied->isSelected);
    EXPECT_TRUE(PrivacyFixture::exists(fx.cache() + "/google-chrome/Default/Cache"));
    ASSERT_NE(find(".config/google-chrome/Default/Cookies"), nullptr);
    EXPECT_EQ(manager().safeSelectedSize() + manager().advancedSelectedSize(), 0);
    EXPECT_TRUE(manager().hasScanned());

    // Cleaning with nothing selected: no removal, no report, no new achievement.
    fx.unlocked.clear();
    log.clear();
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_EQ(fx.reports.size(), 1);
    EXPECT_TRUE(fx.unlocked.isEmpty());
    EXPECT_EQ(manager().lastCleanupRemovedCount(), 0);
    EXPECT_EQ(manager().totalFreedSpace(), freed);
    EXPECT_TRUE(log.withTag("Privacy").contains("[Privacy] clean(safeOnly: false) started. candidates=0, selectedSize=0"));
    EXPECT_TRUE(log.withTag("Privacy").contains("[Privacy] Cleanup finished. removed=0, freed=0, failures=0"));
}

TEST_F(ManagerTest, PartialSelectionsAndFailuresStayListed)
{
    const QString a = fx.file("t/a", 10), b = fx.file("t/b", 20), c = fx.file("t/c", 30);
    const QString d = fx.file("u/d", 10), e = fx.file("u/e", 20);
    QList<PrivacyItem> items;
    items << test::trace(fx.abs("t"), C::tracker, true, {{a, 10}, {b, 20}, {c, 30}});
    items << test::trace(fx.abs("u"), C::tracker, true, {{d, 10}, {e, 20}});
    items << test::trace(fx.abs("zero"), C::tracker, true, {{fx.file("zero/z", 0), 0}});
    items[0].children[2].isSelected = false;
    items[0].isSelected = false;
    manager().setItems(items);
    fx.remover->failing.insert(e);
    PrivacyFixture::cleanAndWait(manager(), false);

    EXPECT_FALSE(PrivacyFixture::exists(a));
    EXPECT_FALSE(PrivacyFixture::exists(b));
    EXPECT_TRUE(PrivacyFixture::exists(c));
    EXPECT_FALSE(PrivacyFixture::exists(d));
    EXPECT_TRUE(PrivacyFixture::exists(e));
    EXPECT_TRUE(PrivacyFixture::exists(fx.abs("zero/z"))); // nothing of 0 bytes is a candidate
    const QList<PrivacyItem>& after = manager().items();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0].children.size(), 1);
    EXPECT_FALSE(after[0].isSelected);
    ASSERT_EQ(after[1].children.size(), 1);
    EXPECT_EQ(after[1].children[0].path, e);
    EXPECT_TRUE(after[1].isSelected); // the failed child stays selected
    EXPECT_EQ(manager().lastCleanupFailures(), (QStringList{e + ": Operation not permitted"}));
    ASSERT_EQ(fx.reports.size(), 1);
    EXPECT_EQ(fx.reports[0].detail(), "Privacy cleanup completed using the selected items.\n" + e + ": Operation not permitted");
    EXPECT_EQ(manager().totalFreedSpace(), 40);

    // Every removal failing: nothing removed, no report, no achievement.
    fx.unlocked.clear();
    fx.remover->failing.insert(c);
    manager().toggleItem(after[0].id.toString());
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_EQ(fx.reports.size(), 1);
    EXPECT_TRUE(fx.unlocked.isEmpty());
    EXPECT_EQ(manager().lastCleanupFailures().size(), 2);
}

// Fault: in a one-click cleanup the caches step took a browser's cache folder whole, and the
// privacy step then failed on every trace inside it and kept them listed at their old size.
TEST_F(ManagerTest, TracesGoneBeforeTheirTurnAreDroppedNeitherFreedNorFailed)
{
    const QString a = fx.file("t/a", 10), b = fx.file("t/b", 20);
    QList<PrivacyItem> items;
    items << test::trace(fx.abs("t"), C::tracker, true, {{a, 10}, {b, 20}});
    manager().setItems(items);
    QFile::remove(b);
    PrivacyFixture::cleanAndWait(manager(), true);

    EXPECT_FALSE(PrivacyFixture::exists(a));
    EXPECT_TRUE(manager().lastCleanupFailures().isEmpty());
    EXPECT_EQ(manager().lastCleanupRemovedCount(), 1);
    EXPECT_EQ(manager().totalFreedSpace(), 10);
    ASSERT_EQ(fx.reports.size(), 1);
    EXPECT_EQ(fx.reports[0].bytesFreed(), 10);
    // Both of its entries are gone; the trace stays while its folder does, with nothing counted.
    ASSERT_EQ(manager().items().size(), 1);
    EXPECT_TRUE(manager().items()[0].children.isEmpty());
    EXPECT_FALSE(manager().items()[0].isSelected);
    EXPECT_EQ(manager().totalSize(), 0);
}

// Fault: a clean-up that took only caches and thumbnails did not unlock the privacy achievement.
// Any clean-up that removed something earns it.
TEST_F(ManagerTest, AnyRemovalEarnsThePrivacyAchievement)
{
    const struct {
        const char* what;
        QList<C> categories;
        bool unlocks;
    } cases[] = {
        {"a browser cache and thumbnails", {C::tracker, C::previews}, true},
        {"a cache and the download history", {C::tracker, C::downloads}, true},
        {"the browsing history", {C::browsingHistory}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        QList<PrivacyItem> items;
        for (C category : c.categories) {
            const QString f = fx.file(QStringLiteral("case%1/%2/f").arg(n).arg(rawValue(category)), 10);
            items << test::trace(QFileInfo(f).absolutePath(), category, true, {{f, 10}});
        }
        ++n;
        fx.unlocked.clear();
        manager().setItems(items);
        PrivacyFixture::cleanAndWait(manager(), false);
        EXPECT_EQ(manager().lastCleanupRemovedCount(), c.categories.size()) << c.what;
        EXPECT_EQ(fx.unlocked.contains(AchievementID::privacy_sweep), c.unlocks) << c.what;
    }
}

// Seen: after Accumulations removed the browsers' caches, this list still offered them and Home
// counted them. What another tool took leaves at once; a trace that held some of it is measured
// again, and then says what a fresh scan says.
TEST_F(ManagerTest, WhatAnotherToolRemovedLeavesAndTheTracesThatHeldItAreMeasuredAgain)
{
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    const QString chrome = fx.cache() + "/google-chrome/Default/Cache";
    const QString firefox = fx.cache() + "/mozilla/firefox/abcd.default-release/cache2";
    ASSERT_NE(find(".cache/google-chrome/Default/Cache"), nullptr);
    ASSERT_NE(find(".cache/mozilla/firefox/abcd.default-release/cache2"), nullptr);
    const qint64 totalBefore = manager().totalSize();

    // The caches tool takes Firefox's cache folder whole and one of Chrome's cache files; Chrome
    // writes a new one meanwhile.
    ASSERT_TRUE(QDir(firefox).removeRecursively());
    ASSERT_TRUE(QFile::remove(chrome + "/Cache_Data/data_0"));
    fx.file(".cache/google-chrome/Default/Cache/Cache_Data/new_1", 1000);
    RemovedPaths removal;
    removal.add(firefox);
    removal.add(chrome + "/Cache_Data/data_0");
    manager().forgetRemoved(removal);
    EXPECT_EQ(find(".cache/mozilla/firefox/abcd.default-release/cache2"), nullptr);
    ASSERT_NE(find(".cache/google-chrome/Default/Cache"), nullptr);
    EXPECT_EQ(find(".cache/google-chrome/Default/Cache")->sizeBytes, 5000) << "what went still counts";
    EXPECT_EQ(manager().totalSize(), totalBefore - 1500 - 4000);
    ASSERT_TRUE(PrivacyFixture::waitFor([&] { return !manager().isRemeasuring(); }));

    PrivacyManager fresh(fx.services());
    PrivacyFixture::scanAndWait(fresh, ScanDepth::deep);
    auto sizeIn = [](const PrivacyManager& m, const QString& path) -> qint64 {
        for (const PrivacyItem& i : m.items())
            if (i.path == path)
                return i.sizeBytes;
        return -1;
    };
    EXPECT_EQ(sizeIn(manager(), chrome), sizeIn(fresh, chrome));
    EXPECT_EQ(manager().totalSize(), fresh.totalSize());
    QStringList children;
    for (const PrivacySubItem& c : find(".cache/google-chrome/Default/Cache")->children)
        children << QFileInfo(c.path).fileName();
    children.sort();
    EXPECT_EQ(children, (QStringList{"data_1", "f_000001", "new_1"}));
}

TEST_F(ManagerTest, FinalReportOffPostsNothingButUpdatesTheRest)
{
    sz::prefs::write(fx.defaults, sz::prefs::privacyFinalReport, false);
    // The balanced selection takes the history too, which earns the achievement.
    PrivacyFixture::scanAndWait(manager(), ScanDepth::complete);
    manager().applySelectionMode(PrivacySelectionMode::balanced);
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_TRUE(fx.reports.isEmpty());
    EXPECT_GT(manager().totalFreedSpace(), 0);
    EXPECT_EQ(fx.unlocked.size(), 1);
}

TEST_F(ManagerTest, SafeOnlyCleanTouchesOnlySafeCatalogueTraces)
{
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    manager().applySelectionMode(PrivacySelectionMode::maximum);
    qint64 advancedTotal = 0;
    for (const PrivacyItem& i : manager().items())
        if (!i.isSafe)
            advancedTotal += i.sizeBytes;
    ASSERT_GT(manager().totalSize(), advancedTotal);
    PrivacyFixture::cleanAndWait(manager(), true);
    // The total the sidebar shows drops by what went: only the advanced traces are left of it.
    EXPECT_EQ(manager().totalSize(), advancedTotal);
    EXPECT_TRUE(PrivacyFixture::exists(fx.config() + "/google-chrome/Default/History"));
    EXPECT_FALSE(PrivacyFixture::exists(fx.cache() + "/google-chrome/Default/Cache/Cache_Data/data_0"));
    // The advanced selections stay selected and untouched.
    EXPECT_TRUE(find(".config/google-chrome/Default/History")->isSelected);
    EXPECT_GT(manager().advancedSelectedSize(), 0);
    EXPECT_EQ(manager().safeSelectedSize(), 0);
}

// Fault: a granted folder was selected by the safe mode and emptied by the one-click clean-up.
TEST_F(ManagerTest, GrantedFoldersAreCleanedOnlyWhenSelectedByHandAndNeverRemovedThemselves)
{
    const QString work = fx.folder("Work");
    fx.file("Work/report.odt", 500);
    fx.file("Work/notes.txt", 300);
    fx.file("Work/plan.txt", 200);
    manager().addFolders({work});
    PrivacyFixture::scanAndWait(manager(), ScanDepth::safe);
    const PrivacyItem* folder = find("Work");
    ASSERT_NE(folder, nullptr);
    EXPECT_FALSE(folder->isSelected);
    EXPECT_TRUE(folder->isSafe);
    EXPECT_EQ(folder->source, "Work");
    EXPECT_EQ(folder->children.size(), 3);

    for (PrivacySelectionMode mode : allSelectionModes()) {
        manager().applySelectionMode(mode);
        EXPECT_EQ(find("Work")->selectedSize(), 0) << rawValue(mode).toStdString();
    }
    // Selected by hand, the batch clean-up still leaves it alone.
    manager().applySelectionMode(PrivacySelectionMode::safe);
    manager().toggleItem(find("Work")->id.toString());
    PrivacyFixture::cleanAndWait(manager(), true);
    EXPECT_TRUE(PrivacyFixture::exists(work + "/report.odt"));
    EXPECT_FALSE(PrivacyFixture::exists(fx.cache() + "/google-chrome/Default/Cache/Cache_Data/data_0"));

    // The screen's clean-up removes its listed content within the folder; the folder stays.
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_FALSE(PrivacyFixture::exists(work + "/report.odt"));
    EXPECT_TRUE(QFileInfo(work).isDir());
    // Its listed content went; its row stays, empty and unselected, while the folder does, and
    // the folder stays granted for the next scan.
    ASSERT_NE(find("Work"), nullptr);
    EXPECT_TRUE(find("Work")->children.isEmpty());
    EXPECT_FALSE(find("Work")->isSelected);
    EXPECT_TRUE(manager().selectedFolders().contains(work));
    for (const auto& [path, root] : fx.remover->recorded())
        if (path.startsWith(work)) {
            EXPECT_EQ(root, work);
        }

    // A granted folder listed without children is skipped, not removed and not a failure.
    PrivacyItem bare = test::trace(work, C::tracker, true);
    bare.isUserFolder = true;
    manager().setItems({bare});
    log.clear();
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_TRUE(QFileInfo(work).isDir());
    EXPECT_TRUE(log.lines().contains("[Privacy] Skipping authorization root: " + work));
    EXPECT_TRUE(manager().lastCleanupFailures().isEmpty());
    EXPECT_EQ(manager().items().size(), 1);
}

TEST_F(ManagerTest, APathInNestedGrantedFoldersIsRemovedWithinTheInnerOne)
{
    const QString outer = fx.folder("Outer");
    const QString inner = fx.folder("Outer/Inner");
    const QString f = fx.file("Outer/Inner/deep/file", 10);
    const QString g = fx.file("Outer/other", 10);
    manager().addFolders({outer, inner});
    PrivacyItem item = test::trace(outer, C::tracker, true, {{f, 10}, {g, 10}});
    item.isUserFolder = true;
    manager().setItems({item});
    PrivacyFixture::cleanAndWait(manager(), false);
    const auto calls = fx.remover->recorded();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], std::pair(f, inner));
    EXPECT_EQ(calls[1], std::pair(g, outer));
    EXPECT_FALSE(PrivacyFixture::exists(f));
}

// Fault: a second press of Clean while a clean-up ran started a second one over the same paths.
TEST_F(ManagerTest, ASecondCleanWhileOneRunsDoesNothing)
{
    PrivacyFixture::scanAndWait(manager(), ScanDepth::safe);
    int finished = 0;
    manager().clean(PrivacyManager::CleanOptions{}, [&] { ++finished; });
    EXPECT_TRUE(manager().isCleaning());
    EXPECT_EQ(manager().cleanButtonTapped("safe"), "ignored");
    manager().clean(PrivacyManager::CleanOptions{}, [&] { ++finished; });
    PrivacyFixture::waitFor([&] { return !manager().isCleaning(); });
    PrivacyFixture::waitFor([] { return false; }, 200);
    EXPECT_EQ(finished, 1);
    QStringList paths;
    for (const auto& [path, root] : fx.remover->recorded())
        paths << path;
    EXPECT_FALSE(paths.isEmpty());
    EXPECT_EQ(paths.size(), QSet<QString>(paths.begin(), paths.end()).size()); // each path once
    EXPECT_EQ(fx.reports.size(), 1);
}

// Fault: a running browser's databases were removed under it; then its rows, marked as open, were
// still ticked, the confirmation said nothing of it, and its cache went under it.
TEST_F(ManagerTest, ARunningBrowserIsReportedAndItsProfileStays)
{
    RunningApplication chrome;
    chrome.pid = 4242;
    chrome.name = "chrome";
    chrome.executablePath = "/opt/google/chrome/chrome";
    fx.apps.set({chrome});
    // As Chrome holds its user-data folder while it runs.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QString lock = fx.config() + "/google-chrome/SingletonLock";
    ASSERT_EQ(::symlink(QByteArray(host) + '-' + QByteArray::number(qint64(::getpid())), QFile::encodeName(lock).constData()), 0);

    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    const QStringList chromeRows = {".config/google-chrome/Default/History", ".config/google-chrome/Default/Cookies",
        ".config/google-chrome/Default/Preferences", ".config/google-chrome/Default/Code Cache", ".cache/google-chrome/Default/Cache"};
    for (const QString& row : chromeRows) {
        const PrivacyItem* i = find(row);
        ASSERT_NE(i, nullptr) << row.toStdString();
        EXPECT_EQ(i->runningAppName, QStringLiteral("Google Chrome")) << row.toStdString();
        EXPECT_FALSE(i->isSelected) << row.toStdString();
        EXPECT_EQ(i->selectedSize(), 0) << row.toStdString();
    }
    EXPECT_EQ(find(".config/mozilla/firefox/abcd.default-release")->runningAppName, std::nullopt);

    // No mode selects what the open browser holds, and the confirmation names the browser.
    manager().applySelectionMode(PrivacySelectionMode::maximum);
    for (const QString& row : chromeRows)
        EXPECT_FALSE(find(row)->isSelected) << row.toStdString();
    EXPECT_EQ(manager().runningNote(), "Open now: Google Chrome. What an open app holds is left as it is until the app is closed.");
    EXPECT_FALSE(manager().removalSummary().join('\n').contains("Chrome"));

    // Ticked by hand, it is still left, skipped and said so; the safe mode asks nothing first,
    // the others the plain confirmation.
    manager().applySelectionMode(PrivacySelectionMode::safe);
    manager().toggleItem(find(".cache/google-chrome/Default/Cache")->id.toString());
    EXPECT_EQ(manager().cleanupPrompt("safe"), "none");
    EXPECT_EQ(manager().cleanupPrompt("balanced"), "confirm");
    manager().applySelectionMode(PrivacySelectionMode::maximum);
    for (const QString& row : chromeRows)
        manager().toggleItem(find(row)->id.toString());
    PrivacyFixture::cleanAndWait(manager(), false);
    const QString historyPath = fx.config() + "/google-chrome/Default/History";
    EXPECT_TRUE(PrivacyFixture::exists(historyPath));
    EXPECT_TRUE(PrivacyFixture::exists(fx.config() + "/google-chrome/Default/Cookies"));
    EXPECT_TRUE(PrivacyFixture::exists(fx.cache() + "/google-chrome/Default/Cache/Cache_Data/data_0"));
    // Firefox was not running: its history went, row by row, and its database stayed.
    const QString places = fx.config() + "/mozilla/firefox/abcd.default-release/places.sqlite";
    EXPECT_TRUE(PrivacyFixture::exists(places));
    EXPECT_EQ(test::scalar(places, "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_TRUE(manager().lastCleanupFailures().contains(
        historyPath + ": Google Chrome is currently open. Cleaning this item requires quitting the app first."));
    EXPECT_NE(find(".config/google-chrome/Default/History"), nullptr);
    ASSERT_EQ(fx.reports.size(), 1);
    int skipped = 0;
    for (const CleanupItemResult& r : fx.reports.last().itemResults())
        if (r.status() == CleanupItemStatus::skipped) {
            ++skipped;
            EXPECT_EQ(r.detail(), std::optional<QString>("Application running: Google Chrome"));
        }
    EXPECT_EQ(skipped, fx.reports.last().skippedCount());
    EXPECT_GE(skipped, chromeRows.size());

    // Once it has quit, the same selection goes.
    fx.apps.set({});
    QFile::remove(lock);
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_FALSE(PrivacyFixture::exists(historyPath));
    EXPECT_FALSE(PrivacyFixture::exists(fx.cache() + "/google-chrome/Default/Cache/Cache_Data/data_0"));
}

// A browser that runs on another user-data folder (its own lock there) holds nothing of this one.
TEST_F(ManagerTest, ABrowserRunningOnAnotherProfileHoldsNothingHere)
{
    RunningApplication chrome;
    chrome.pid = 4242;
    chrome.name = "chrome";
    chrome.executablePath = "/opt/google/chrome/chrome";
    fx.apps.set({chrome});
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    for (const PrivacyItem& i : manager().items())
        EXPECT_EQ(i.runningAppName, std::nullopt) << i.path.toStdString();
    EXPECT_TRUE(manager().runningNote().isEmpty());
}

TEST_F(ManagerTest, FoldersAreKeptAsBookmarksWithoutDuplicates)
{
    const QString a = fx.folder("A"), b = fx.folder("B");
    PrivacyFixture::scanAndWait(manager(), ScanDepth::safe);
    fx.chooser.answer = QStringList{a, "file://" + b, a + "/"};
    QSignalSpy ended(&manager(), &PrivacyManager::folderChoiceEnded);
    manager().chooseFolders();
    EXPECT_EQ(ended.count(), 1) << "the screen starts its scan when the chooser has answered";
    ASSERT_EQ(fx.chooser.requests.size(), 1);
    EXPECT_TRUE(fx.chooser.requests[0].folders);
    EXPECT_TRUE(fx.chooser.requests[0].multiple);
    EXPECT_TRUE(fx.chooser.requests[0].startFolder.isEmpty()) << "it starts where the chooser starts: the home folder";
    EXPECT_EQ(manager().selectedFolders(), (QStringList{a, b}));
    EXPECT_FALSE(manager().hasScanned());
    EXPECT_TRUE(manager().items().isEmpty());
    EXPECT_EQ(sz::prefs::read(fx.defaults, sz::prefs::privacySecurityScopedFolderBookmarks)->size(), 2);

    // A cancelled panel changes nothing; a new manager resolves the stored folders.
    fx.chooser.answer.reset();
    manager().chooseFolders();
    EXPECT_EQ(manager().selectedFolders().size(), 2);
    QDir(b).removeRecursively();
    PrivacyManager second(fx.services());
    EXPECT_EQ(second.selectedFolders(), (QStringList{a}));

    manager().clearSelectedFolders();
    EXPECT_TRUE(manager().selectedFolders().isEmpty());
    EXPECT_FALSE(fx.defaults.contains(sz::prefs::privacySecurityScopedFolderBookmarks.name));
}

TEST_F(ManagerTest, TheCleanButtonLogsAndAnswersFromTheSelection)
{
    PrivacyFixture::scanAndWait(manager(), ScanDepth::complete);
    manager().applySelectionMode(PrivacySelectionMode::safe);
    log.clear();
    EXPECT_EQ(manager().cleanButtonTapped("safe"), "none");
    EXPECT_TRUE(log.lines().contains("[Privacy] Safe mode: skipping cleanup confirmation"));
    EXPECT_EQ(manager().cleanButtonTapped("balanced"), "confirm");
    // A history selected by hand: the safe mode still asks nothing, the balanced one warns.
    manager().toggleItem(find(".config/google-chrome/Default/History")->id.toString());
    log.clear();
    EXPECT_EQ(manager().cleanButtonTapped("safe"), "none");
    EXPECT_TRUE(log.lines().contains("[Privacy] Safe mode: skipping cleanup confirmation"));
    EXPECT_EQ(manager().cleanButtonTapped("balanced"), "advancedWarning");

    manager().setItems({});
    log.clear();
    EXPECT_EQ(manager().cleanButtonTapped("maximum"), "ignored");
    EXPECT_EQ(log.lines(),
        (QStringList{"[Privacy] Clean button tapped. selectedSize=0, safeSelectedSize=0, advancedSelectedSize=0, itemCount=0",
            "[Privacy] Selected top-level items: []", "[Privacy] Cleanup ignored: no selected items"}));
}

TEST_F(ManagerTest, ARefusedOwnerCheckRemovesNothing)
{
    test::FakeAuthenticator auth(test::FakeAuthenticator::Answer::No);
    privacy::PrivacyServices s = fx.services();
    s.authenticator = &auth;
    m = std::make_unique<PrivacyManager>(s);
    fx.defaults.setBool("requireTouchIDForCleanup", true);
    PrivacyFixture::scanAndWait(manager(), ScanDepth::safe);
    manager().performCleanup();
    PrivacyFixture::waitFor([] { return false; }, 300);
    EXPECT_TRUE(fx.remover->recorded().isEmpty());
    EXPECT_TRUE(log.lines().contains("[Privacy] Authentication cancelled or failed"));
    EXPECT_EQ(auth.reasons(), (QStringList{"Authenticate to authorize the cleanup action."}));

    auth.setAnswer(test::FakeAuthenticator::Answer::Yes);
    manager().performCleanup();
    PrivacyFixture::waitFor([&] { return log.lines().contains("[Privacy] Manager clean() returned"); });
    EXPECT_FALSE(fx.remover->recorded().isEmpty());
}

TEST_F(ManagerTest, ModeChoiceAndArrivalFollowTheLastScan)
{
    EXPECT_EQ(manager().arrivalMode("maximum"), "maximum");
    EXPECT_EQ(manager().arrivalMode("bogus"), "safe");
    EXPECT_EQ(manager().modeChoice("balanced").value("scanDepth"), "complete");
    PrivacyFixture::scanAndWait(manager(), ScanDepth::complete);
    EXPECT_EQ(manager().arrivalMode("maximum"), "balanced");
    EXPECT_EQ(manager().modeChoice("maximum").value("scanDepth"), "deep");
    EXPECT_EQ(manager().modeChoice("safe").value("reselect"), true);
}

// Fault: after Home's scan (deep, then its safe selection applied) the screen opened in the safe
// mode, the mode last applied to the list. The screen opens in the mode of the last scan's depth,
// whatever was applied since; without a scan, in the stored default.
TEST_F(ManagerTest, ArrivalShowsTheModeOfTheLastScansDepth)
{
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    EXPECT_EQ(manager().arrivalMode("balanced"), "maximum");
    manager().applySelectionMode(PrivacySelectionMode::safe);
    EXPECT_EQ(manager().arrivalMode("balanced"), "maximum");
    manager().applySelectionMode(QStringLiteral("balanced"));
    EXPECT_EQ(manager().arrivalMode("safe"), "maximum");
    PrivacyFixture::scanAndWait(manager(), ScanDepth::complete);
    EXPECT_EQ(manager().arrivalMode("maximum"), "balanced");
    manager().cancelScan();
    EXPECT_EQ(manager().arrivalMode("maximum"), "maximum");
}

// Fault: a row's "(N files)" was the number of entries listed under it, so the desktop's
// thumbnails read "3 files" (its normal, large and fail folders) for 41 thumbnails, and a row left
// without entries read "1 files". It counts the files the row stands for, and follows what goes.
TEST_F(ManagerTest, ARowCountsTheFilesItHoldsNotTheEntriesItLists)
{
    const QString thumbnails = fx.cache() + "/thumbnails";
    for (int i = 0; i < 20; ++i) {
        fx.file(thumbnails + QStringLiteral("/normal/%1.png").arg(i), 900);
        fx.file(thumbnails + QStringLiteral("/large/%1.png").arg(i), 2000);
    }
    fx.file(thumbnails + "/fail/gnome-thumbnail-factory/x.png", 40);
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);

    auto wasted = [&](const QString& path) -> QString {
        for (const QVariant& v : manager().itemsVariant())
            if (v.toMap().value("path").toString() == path)
                return v.toMap().value("wastedText").toString();
        return {};
    };
    const QString history = fx.config() + "/google-chrome/Default/History";
    const struct {
        QString path;
        int children;
        int files;
    } cases[] = {
        {thumbnails, 3, 41},                                       // three folders of thumbnails
        {fx.cache() + "/google-chrome/Default/Cache", 3, 3},       // one folder opened to its files
        {fx.config() + "/google-chrome/Default/Code Cache", 1, 1}, // one folder, one file in it
        {history, 1, 1},                                           // a trace that is a file
    };
    for (const auto& c : cases) {
        const PrivacyItem* item = find(QDir(fx.home()).relativeFilePath(c.path));
        ASSERT_NE(item, nullptr) << c.path.toStdString();
        EXPECT_EQ(item->children.size(), c.children) << c.path.toStdString();
        EXPECT_EQ(item->fileCount(), c.files) << c.path.toStdString();
        EXPECT_EQ(wasted(c.path), countText("privacy_wasted_format", c.files, formatByteCount(item->sizeBytes), c.files))
            << c.path.toStdString();
    }

    // Another tool takes the large thumbnails: the row counts what is left.
    ASSERT_TRUE(QDir(thumbnails + "/large").removeRecursively());
    RemovedPaths removal;
    removal.add(thumbnails + "/large");
    manager().forgetRemoved(removal);
    ASSERT_TRUE(PrivacyFixture::waitFor([&] { return !manager().isRemeasuring(); }));
    ASSERT_NE(find(".cache/thumbnails"), nullptr);
    EXPECT_EQ(find(".cache/thumbnails")->fileCount(), 21);
}

// The detail that says a trace is not selected by default is Safe mode's word: a ticked row shows
// the text without that claim, and an unticked one the text as written.
TEST_F(ManagerTest, ATickedRowNeverSaysItIsNotSelected)
{
    fx.file(fx.config() + "/google-chrome/Default/History", 3000);
    fx.file(fx.config() + "/google-chrome/Default/Cookies", 2000);
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    auto row = [&](const QString& relative) {
        const QString path = fx.home() + QLatin1Char('/') + relative;
        for (const QVariant& v : manager().itemsVariant())
            if (v.toMap().value("path").toString() == path)
                return v.toMap();
        return QVariantMap();
    };
    const struct {
        const char* relative;
        const char* key;
    } cases[] = {{".config/google-chrome/Default/History", "privacy_preview_history"},
        {".config/google-chrome/Default/Cookies", "privacy_preview_primary_cookies"}};
    for (const auto& c : cases) {
        QVariantMap r = row(QString::fromLatin1(c.relative));
        ASSERT_FALSE(r.isEmpty()) << c.relative;
        if (r.value("isSelected").toBool()) {
            manager().toggleItem(r.value("id").toString());
            r = row(QString::fromLatin1(c.relative));
        }
        ASSERT_FALSE(r.value("isSelected").toBool()) << c.relative;
        EXPECT_EQ(r.value("detail").toString(), localized(c.key)) << c.relative;
        manager().toggleItem(r.value("id").toString());
        r = row(QString::fromLatin1(c.relative));
        ASSERT_TRUE(r.value("isSelected").toBool()) << c.relative;
        EXPECT_EQ(r.value("detail").toString(), localized(QString::fromLatin1(c.key) + QStringLiteral("_selected"))) << c.relative;
        EXPECT_FALSE(r.value("detail").toString().contains(QStringLiteral("Not selected"))) << c.relative;
    }
}

// The folder the restricted-access banner names: the configuration folder that holds the
// browsers' profiles while it cannot be read (a file in its place reads so even for root), none
// once it can.
TEST(PrivacyAccess, TheUnreadableProfilesFolderIsNamedUntilItCanBeRead)
{
    PrivacyFixture fx;
    QDir(fx.config()).removeRecursively();
    fx.file(fx.config(), 10);
    PrivacyManager m(fx.services());
    EXPECT_FALSE(m.hasFullDiskAccess());
    EXPECT_EQ(m.unreadableFolder(), fx.config());
    EXPECT_FALSE(browserProfilesReadable(fx.locations));

    QFile::remove(fx.config());
    QDir().mkpath(fx.config());
    QSignalSpy changed(&m, &PrivacyManager::stateChanged);
    m.checkFullDiskAccess();
    EXPECT_TRUE(m.hasFullDiskAccess());
    EXPECT_EQ(m.unreadableFolder(), QString());
    EXPECT_EQ(changed.count(), 1);
}
