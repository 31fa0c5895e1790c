/*
 * Drives a CachesManager against a temporary home, from the scan through selection, filtering,
 * expansion and re-measuring to the clean-up, and checks the state it publishes. Tests either fill
 * real folders and scan them, or hand the manager ready-made categories with setAllCategories and
 * work on those rows. Scans, folder listings and clean-ups finish later, so a test starts one,
 * waits on its callback or on a state change, and reads the lists only then. Rows are addressed by
 * id, so a copied row needs an id of its own. Settings, services and the notification center
 * belong to the fixture and are shared by the managers a test makes with make().
 */
#include "CachesFixture.h"

#include "core/Localized.h"
#include "platform/Authenticator.h"
#include "platform/FolderBookmark.h"
#include "platform/SettingsKeys.h"
#include "platform/NotificationCenter.h"
#include "support/FakeAuthenticator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <mutex>
#include <thread>
#include "tools/caches/CachesManager.h"
#include "tools/caches/CachesScreenRules.h"

namespace sz::caches::test {
namespace {

// Adds to the shared fixture a notification center, a factory for managers and helpers that read
// the published list.
class Manager : public CachesFixture {
protected:
    NotificationCenter center;
    // Each call gives a new manager over the same services and settings, so a second one starts
    // with an empty list but sees the same disk and stored preferences. Tests that depend on a
    // stored setting write it before calling this, or before the action that reads it.
    std::unique_ptr<CachesManager> make() { return std::make_unique<CachesManager>(services(), defaults, center); }

    // Gives one entry of each kind the scans must tell apart: a plain cache, a browser's, a
    // developer tool's, an application's log and the desktop's thumbnails. Nothing is listed until
    // a scan runs.
    void fillHome()
    {
        write(loc.cacheHome() + QStringLiteral("/fontconfig/a"), 20000);
        write(loc.cacheHome() + QStringLiteral("/google-chrome/Default/Cache/b"), 40000);
        write(loc.cacheHome() + QStringLiteral("/Homebrew/c"), 40000); // a developer tool's: left to its row
        write(loc.configHome() + QStringLiteral("/Code/logs/x.log"), 8000, 60);
        write(loc.thumbnailCacheDir() + QStringLiteral("/large/t.png"), 8000);
    }
    // Reads categories(), the list as shown after filters and ignored entries, and not
    // allCategories(). A name that is missing here may therefore still be known to the manager.
    QStringList names(const CachesManager& m)
    {
        QStringList out;
        for (const CacheCategory& c : m.categories())
            for (const CacheItem& i : c.items)
                out << i.name;
        return out;
    }
    // Returns false when the limit passes before the callback has come, so callers wrap it in
    // ASSERT_TRUE: checks on a half-finished scan would say nothing. The flag is a plain bool,
    // which relies on the callback running on the test's own thread.
    bool scanAndWait(CachesManager& m, ScanDepth d)
    {
        bool done = false;
        m.scan(d, [&] { done = true; });
        return sz::test::waitUntil([&] { return done; }, 20000);
    }
};

TEST_F(Manager, ScansTheFixtureHomeAndPublishesOnTheMainThread)
{
    fillHome();
    auto m = make();
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::safe));
    // The scanning state must already be over when the callback has run, so that a caller may read
    // the result or start another scan from there.
    EXPECT_FALSE(m->isScanning());
    EXPECT_TRUE(m->hasScanned());
    EXPECT_EQ(m->lastScanDepth(), ScanDepth::safe);
    const QStringList n = names(*m);
    EXPECT_TRUE(n.contains(QStringLiteral("fontconfig"))) << n.join(',').toStdString();
    EXPECT_TRUE(n.contains(QStringLiteral("google-chrome")));
    EXPECT_TRUE(n.contains(QStringLiteral("Code")));
    // The Homebrew folder is on disk in the cache folder, yet the listing must not name it as an
    // ordinary cache.
    EXPECT_FALSE(n.contains(QStringLiteral("Homebrew")));
    EXPECT_TRUE(m->selectedSizeText().has_value());
    EXPECT_GT(m->selectedBytes(ScanDepth::safe), 0);
}

// Fault: Accumulations' Deep preset selected a downloaded Hugging Face model that its own row
// marks "Protected". Whatever selects by itself (the scan, a preset, a depth) leaves a protected
// row unselected; the user may still tick it.
TEST_F(Manager, AProtectedRowIsNeverSelectedByDefault)
{
    fillHome();
    write(home() + QStringLiteral("/.cache/huggingface/hub/models--bert-base/blobs/0a1b"), 60000);
    auto m = make();
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::deep));
    // Collects pointers into the manager's own list, so it is called anew after each change of the
    // selection instead of keeping an earlier result. A row counts as protected by its flag or by
    // its risk, whichever is set.
    auto protectedRows = [&] {
        QList<const CacheItem*> out;
        for (const CacheCategory& c : m->categories())
            for (const CacheItem& i : c.items)
                if (i.isProtected || i.risk == CleanupRisk::protectedRisk)
                    out << &i;
        return out;
    };
    // Without this check the loops below would pass on an empty list and prove nothing.
    ASSERT_FALSE(protectedRows().isEmpty()) << names(*m).join(',').toStdString();
    bool model = false;
    for (const CacheItem* i : protectedRows())
        model = model || i->path.contains(QStringLiteral("huggingface"));
    EXPECT_TRUE(model) << "the model is listed, and marked protected";

    // The first entry does nothing on purpose: it checks the selection the scan itself left. The
    // next two build on it in turn, and the protected rows are checked after each.
    const struct {
        const char* what;
        std::function<void()> select;
    } selections[] = {
        {"the scan", [] {}},
        {"the Deep preset's categories", [&] { m->selectCategories([](CacheCategoryType) { return true; }); }},
        {"the deep depth", [&] { m->autoSelect(ScanDepth::deep); }},
    };
    for (const auto& s : selections) {
        s.select();
        for (const CacheItem* i : protectedRows())
            EXPECT_FALSE(i->isSelected) << s.what << ": " << i->path.toStdString();
    }
    // Ticked by hand, it is the user's choice.
    const CacheItem* first = protectedRows().first();
    // The id is taken before the toggle and the row is looked up again after it, so the check
    // reads the manager's present list and not an older pointer.
    m->toggleSelection(first->id.toString());
    EXPECT_TRUE(protectedRows().first()->isSelected);
}

// Fault: Home's "Safely Clean" left Chromium's second profile and a messenger's cache that the
// tool's own Safe preset had selected (and its own Clean removed): the one-click cleanup's safe
// depth took only the applications' caches. The depth's selection is the preset's, in every
// application's caches, and the depths nest.
TEST_F(Manager, TheSafeDepthSelectsWhatTheSafePresetSelectsAndTheDepthsNest)
{
    fillHome();
    write(loc.cacheHome() + QStringLiteral("/chromium/Profile 1/Cache/Cache_Data/data_1"), 30000);
    write(loc.cacheHome() + QStringLiteral("/telegram-desktop/media_cache/0a"), 2000);
    auto m = make();
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::safe));
    // Taken straight after the scan, before autoSelect changes anything; it is the reference for
    // the safe depth in the loop below.
    const QSet<QUuid> preset = m->selectedItemIds();
    QSet<QString> subcategories;
    for (const CacheCategory& c : m->categories())
        for (const CacheItem& i : c.items)
            if (i.isSelected)
                subcategories.insert(rawValue(i.subcategory));
    // Makes sure that each of the three kinds is really among the selected rows; otherwise the
    // comparison of the two selections could hold with a kind missing from both.
    for (const char* kind : {"browsers", "messengers", "system"})
        EXPECT_TRUE(subcategories.contains(QLatin1String(kind))) << "the Safe preset selects no " << kind << " cache";
    // Starts empty, so the first pass holds trivially. From then on it carries the selection of
    // the depth before, and contains() with a set asks whether the wider selection includes all of
    // it.
    QSet<QUuid> shallower;
    for (const ScanDepth depth : {ScanDepth::safe, ScanDepth::complete, ScanDepth::deep}) {
        m->autoSelect(depth);
        const QSet<QUuid> selected = m->selectedItemIds();
        if (depth == ScanDepth::safe) {
            EXPECT_EQ(selected, preset) << "the safe depth selects otherwise than the Safe preset";
        }
        EXPECT_TRUE(selected.contains(shallower)) << scanDepthRawValue(depth).toStdString() << " leaves out what a shallower depth takes";
        shallower = selected;
    }

    // The rule itself, row by row: the category decides at the safe depth, the kind of cache adds
    // at the wider ones.
    struct Case {
        CacheCategoryType type;
        CacheSubcategory subcategory;
        bool safe, complete, deep;
    };
    using T = CacheCategoryType;
    using S = CacheSubcategory;
    // The same kind of cache can fall differently by category: messengers under userCaches are
    // taken at the safe depth, under systemLogs only from the complete one. Docker under
    // systemCaches waits for the deep depth, and backups are taken at none.
    const std::vector<Case> cases = {
        {T::userCaches, S::system, true, true, true},
        {T::userCaches, S::browsers, true, true, true},
        {T::userCaches, S::messengers, true, true, true},
        {T::userCaches, S::developer, true, true, true},
        {T::userLogs, S::system, true, true, true},
        {T::quickLook, S::system, true, true, true},
        {T::systemCaches, S::system, false, false, false},
        {T::systemLogs, S::messengers, false, true, true},
        {T::installers, S::system, false, true, true},
        {T::systemCaches, S::docker, false, false, true},
        {T::backups, S::backups, false, false, false},
    };
    // The rule is asked directly with a bare item and category; just the type and the subcategory
    // are set, so the table's answers rest on these two and on the defaults of the rest.
    for (const Case& c : cases) {
        CacheCategory category;
        category.type = c.type;
        CacheItem item;
        item.subcategory = c.subcategory;
        const std::string what = (rawValue(c.type) + QLatin1Char('/') + rawValue(c.subcategory)).toStdString();
        EXPECT_EQ(CachesManager::isAutoSelectable(item, category, ScanDepth::safe), c.safe) << what;
        EXPECT_EQ(CachesManager::isAutoSelectable(item, category, ScanDepth::complete), c.complete) << what;
        EXPECT_EQ(CachesManager::isAutoSelectable(item, category, ScanDepth::deep), c.deep) << what;
    }
}

// Fault: after a Deep scan from Home, Home's card counted the caches without the developer tools'
// (the scan's own first selection), and the tool's Deep preset counted them a moment later. A scan
// leaves the selection the tool's preset of its depth makes, so both read the same figure.
TEST_F(Manager, AScanSelectsWhatThePresetOfItsDepthSelects)
{
    fillHome();
    write(home() + QStringLiteral("/.yarn/cache/left-pad-1.3.0.zip"), 30000);
    for (const ScanDepth depth : {ScanDepth::safe, ScanDepth::complete, ScanDepth::deep}) {
        // A new manager for each depth keeps the selection of the depth before from carrying over
        // into this one.
        auto m = make();
        ASSERT_TRUE(scanAndWait(*m, depth));
        // Both figures are recorded before the preset is applied, as selectCategories below
        // replaces the selection they describe.
        const QSet<QUuid> scanned = m->selectedItemIds();
        const qint64 bytes = m->selectedBytes(depth);
        const screen::CleanupPreset preset = depth == ScanDepth::safe ? screen::CleanupPreset::safe
            : depth == ScanDepth::complete                            ? screen::CleanupPreset::complete
                                                                      : screen::CleanupPreset::deep;
        m->selectCategories([preset](CacheCategoryType t) { return screen::covers(preset, t); });
        EXPECT_EQ(m->selectedItemIds(), scanned) << scanDepthRawValue(depth).toStdString();
        EXPECT_EQ(m->selectedBytes(depth), bytes) << scanDepthRawValue(depth).toStdString();
        // The figure counts every row the list shows ticked, the desktop's thumbnails too.
        qint64 ticked = 0;
        // A plain sum matches selectedBytes only while no ticked row lies inside another ticked
        // one. With a folder of 1000 and its ticked rows of 600 and 400, the sum would give 2000
        // where the manager counts 1000.
        for (const CacheCategory& c : m->categories())
            for (const CacheItem& i : c.items)
                ticked += i.isSelected ? i.sizeBytes : 0;
        EXPECT_EQ(bytes, ticked) << scanDepthRawValue(depth).toStdString();
        if (depth == ScanDepth::deep) {
            bool yarn = false;
            for (const CacheCategory& c : m->categories())
                for (const CacheItem& i : c.items)
                    if (i.path.contains(QStringLiteral(".yarn")))
                        yarn = i.isSelected;
            EXPECT_TRUE(yarn) << "a deep scan leaves the developer tool's cache unselected";
        }
    }
}

// Joining means that the second request starts no scan of its own but shares the first one's end,
// although it asks for another depth.
TEST_F(Manager, ACancelledScanPublishesNothingAndARequestDuringAScanJoinsIt)
{
    fillHome();
    auto m = make();
    int finished = 0;
    m->scan(ScanDepth::safe, [&] { ++finished; });
    m->scan(ScanDepth::deep, [&] { ++finished; }); // joins
    m->cancelScan();
    // No event loop has run since cancelScan, so both callbacks must have been called from within
    // it. A joined caller is told of the cancellation too and is not left waiting.
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(m->isScanning());
    EXPECT_FALSE(m->hasScanned());
    // Whatever the stopped run still posts changes nothing.
    QCoreApplication::processEvents();
    // The condition never holds, so this simply lets the time pass for late results of the stopped
    // run to arrive. The return value is of no interest.
    sz::test::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(m->categories().isEmpty());
    EXPECT_FALSE(m->hasScanned());

    // A cancelled scan must leave the manager ready for the next one, and joined requests must
    // both be called back when a scan runs to its end.
    bool a = false, b = false;
    m->scan(ScanDepth::safe, [&] { a = true; });
    m->scan(ScanDepth::safe, [&] { b = true; });
    ASSERT_TRUE(sz::test::waitUntil([&] { return a && b; }, 20000));
    EXPECT_TRUE(m->hasScanned());
}

// An entry is ignored by its path. Both rows here bear the name \"logs, old\", so a list kept by
// name would hide the two together, and one split at commas would break the name apart.
TEST_F(Manager, IgnoringKeepsNamesWithCommasAndOtherEntriesOfTheSameName)
{
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    CacheItem one;
    one.path = QStringLiteral("/h/.cache/a/logs");
    one.name = QStringLiteral("logs, old");
    one.sizeBytes = 10;
    CacheItem two = one;
    // The copy took over the id of the first row; without a new one, ignoreItem could not tell the
    // two apart.
    two.id = QUuid::createUuid();
    two.path = QStringLiteral("/h/.cache/b/logs");
    c.items = {one, two};
    auto m = make();
    m->setAllCategories({c});
    m->ignoreItem(one.id.toString());
    EXPECT_EQ(m->ignoredItems(), QStringList{one.path});
    ASSERT_EQ(m->categories().size(), 1);
    EXPECT_EQ(m->categories()[0].items.size(), 1);

    // The next scan leaves out only that entry.
    write(loc.cacheHome() + QStringLiteral("/keep, me/a"), 5000);
    write(loc.cacheHome() + QStringLiteral("/drop, me/a"), 5000);
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::safe));
    QString dropId;
    for (const CacheCategory& cat : m->categories())
        for (const CacheItem& i : cat.items)
            if (i.name == QStringLiteral("drop, me"))
                dropId = i.id.toString();
    ASSERT_FALSE(dropId.isEmpty());
    // The id belongs to the row of the finished scan, but what is kept is the path, so the entry
    // stays hidden when the next scan builds its rows again.
    m->ignoreItem(dropId);
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::safe));
    EXPECT_FALSE(names(*m).contains(QStringLiteral("drop, me")));
    EXPECT_TRUE(names(*m).contains(QStringLiteral("keep, me")));
}

// The older form is one text with commas between the names. Empty pieces are dropped, so
// \",a,,b,\" reads as a and b.
TEST_F(Manager, AnOlderTextIgnoreListStillHidesItsNames)
{
    defaults.setString(QStringLiteral("cachesIgnoredItems"), QStringLiteral(",a,,b,"));
    auto m = make();
    EXPECT_EQ(m->ignoredItems(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    CacheItem i;
    i.path = QStringLiteral("/x/c");
    i.name = QStringLiteral("c");
    c.items = {i};
    m->setAllCategories({c});
    m->ignoreItem(i.id.toString());
    // A newly ignored entry is added as a path behind the names read from the old text, which keep
    // their order and are not converted.
    EXPECT_EQ(m->ignoredItems(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("/x/c")}));
}

// Setting a sort, a search text or a type is followed by applyFilters() before the shown list is
// read. The filters narrow categories() and add up, so the search is cleared before the type is
// tried.
TEST_F(Manager, FiltersSearchAndSort)
{
    CacheCategory a;
    a.type = CacheCategoryType::userCaches;
    CacheItem apple;
    apple.name = QStringLiteral("apple");
    apple.path = QStringLiteral("/x/apple");
    apple.sizeBytes = 200;
    CacheItem banana;
    banana.name = QStringLiteral("Banana");
    banana.path = QStringLiteral("/x/banana");
    banana.sizeBytes = 300;
    banana.subcategory = CacheSubcategory::browsers;
    a.items = {apple, banana};
    CacheCategory empty;
    empty.type = CacheCategoryType::backups;
    auto m = make();
    m->setAllCategories({a, empty});
    // The category without items is not shown, so one of the two remains.
    ASSERT_EQ(m->categories().size(), 1);
    // Before a sort is chosen the larger row comes first: 300 before 200.
    EXPECT_EQ(m->categories()[0].items[0].name, QStringLiteral("Banana"));
    m->setSelectedSort(QStringLiteral("Ordem Alfabética"));
    m->applyFilters();
    // Upper and lower case do not count in this order. By character codes \"Banana\" would come
    // before \"apple\", as capital letters have the lower codes.
    EXPECT_EQ(m->categories()[0].items[0].name, QStringLiteral("apple"));
    m->setSearchQuery(QStringLiteral("BAN"));
    m->applyFilters();
    ASSERT_EQ(m->categories()[0].items.size(), 1);
    m->setSearchQuery(QString());
    // The type filter is given the localized name of the subcategory, the text the user picks, and
    // not its raw value.
    m->setSelectedType(localizedName(CacheSubcategory::browsers));
    m->applyFilters();
    ASSERT_EQ(m->categories()[0].items.size(), 1);
    EXPECT_EQ(m->categories()[0].items[0].name, QStringLiteral("Banana"));
}

TEST_F(Manager, CategoryCheckboxRemembersAndRowsCarryToTheirFolders)
{
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    QList<CacheItem> rows;
    for (int k = 0; k < 3; ++k) {
        CacheItem i;
        i.name = QStringLiteral("r%1").arg(k);
        i.path = QStringLiteral("/x/r%1").arg(k);
        // Sizes of 100, 99 and 98 keep the rows in the order they were made under the size sort,
        // so index 2 below is surely the row that began unselected.
        i.sizeBytes = 100 - k;
        i.isSelected = k < 2;
        rows << i;
    }
    c.items = rows;
    auto m = make();
    m->setAllCategories({c});
    const QString cid = m->categories()[0].id.toString();
    // The first toggle clears the category and remembers which rows were ticked; the second brings
    // back those two and not all three.
    m->toggleCategorySelection(cid);
    EXPECT_EQ(m->selectedItemCount(), 0);
    m->toggleCategorySelection(cid);
    EXPECT_EQ(m->selectedItemCount(), 2);
    EXPECT_FALSE(m->categories()[0].items[2].isSelected);

    // A folder and rows under it: clearing a row clears the folder; the folder counts once.
    CacheCategory f;
    f.type = CacheCategoryType::userLogs;
    CacheItem folder;
    folder.path = QStringLiteral("/l/app");
    folder.sizeBytes = 1000;
    folder.isSelected = true;
    CacheItem child = folder;
    // Folder and child are copies of one another, so each gets its own id; toggling by a shared id
    // could hit the wrong row.
    child.id = QUuid::createUuid();
    child.path = QStringLiteral("/l/app/x");
    child.sizeBytes = 600;
    child.level = 1;
    CacheItem child2 = child;
    child2.id = QUuid::createUuid();
    child2.path = QStringLiteral("/l/app/y");
    child2.sizeBytes = 400;
    f.items = {folder, child, child2};
    m->setAllCategories({f});
    // All three rows are ticked, 1000 + 600 + 400, but the two children lie inside the folder and
    // are already part of its 1000.
    EXPECT_EQ(m->selectedBytes(), 1000);
    m->toggleSelection(child.id.toString());
    const CacheCategory& shown = m->categories()[0];
    EXPECT_FALSE(shown.items[0].isSelected);
    // With the child of 600 cleared, the folder can no longer stand for all its content. It is
    // cleared as well, and the ticked sibling alone counts, with its 400.
    EXPECT_EQ(m->selectedBytes(), 400);
    m->toggleSelection(child.id.toString());
    // Once every row below the folder is ticked again, the folder is ticked by itself.
    EXPECT_TRUE(m->categories()[0].items[0].isSelected);
}

// Folders come first, the larger before the smaller, then files. That puts \"file\" last although
// its 90000 is the largest size, and the hidden file is left out.
TEST_F(Manager, ExpansionListsTheFolderBelowItAndClosesAgain)
{
    const QString dir = loc.cacheHome() + QStringLiteral("/app");
    write(dir + QStringLiteral("/small/a"), 5000);
    write(dir + QStringLiteral("/large/a"), 50000);
    write(dir + QStringLiteral("/file"), 90000);
    write(dir + QStringLiteral("/.hidden"), 90000);
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    CacheItem folder;
    folder.path = dir;
    folder.name = QStringLiteral("app");
    folder.isDirectory = true;
    folder.isSelected = true;
    folder.sizeBytes = 200000;
    c.items = {folder};
    auto m = make();
    m->setAllCategories({c});
    m->toggleExpansion(folder.id.toString());
    // The folder is read in the background, so the new rows appear some time after the toggle.
    ASSERT_TRUE(sz::test::waitUntil([&] { return m->categories()[0].items.size() > 1; }));
    // This refers to the manager's own list and holds the open state only; it is not used again
    // once the folder is closed below.
    const QList<CacheItem>& items = m->categories()[0].items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[1].name, QStringLiteral("large"));
    EXPECT_EQ(items[2].name, QStringLiteral("small"));
    EXPECT_EQ(items[3].name, QStringLiteral("file"));
    EXPECT_EQ(items[1].level, 1);
    // New rows take over the tick of the folder they came from, so opening a selected folder does
    // not change what a clean-up would take.
    EXPECT_TRUE(items[1].isSelected);
    // The rows go into the full list as well as the shown one, and closing the folder has to take
    // them out of both.
    EXPECT_EQ(m->allCategories()[0].items.size(), 4);
    m->toggleExpansion(folder.id.toString());
    EXPECT_EQ(m->categories()[0].items.size(), 1);
    EXPECT_EQ(m->allCategories()[0].items.size(), 1);
}

TEST_F(Manager, WhatAnotherToolRemovedLeavesTheListAndTheFoldersThatHeldItAreMeasuredAgain)
{
    fillHome();
    const QString chrome = loc.cacheHome() + QStringLiteral("/google-chrome");
    write(chrome + QStringLiteral("/Default/Code Cache/js/c"), 30000);
    auto m = make();
    // Before any scan there is nothing to bring up to date.
    m->remeasureAfterRemoval({chrome + QStringLiteral("/Default/Cache")});
    // The call returns without starting any work, as there is no scanned list that could be out of
    // date.
    EXPECT_FALSE(m->isRemeasuring());
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::safe));
    // Searches the full list by name. The optional keeps a row that is gone apart from one that is
    // there with size 0.
    auto sizeOf = [](const CachesManager& mgr, const QString& name) -> std::optional<qint64> {
        for (const CacheCategory& c : mgr.allCategories())
            for (const CacheItem& i : c.items)
                if (i.name == name)
                    return i.sizeBytes;
        return std::nullopt;
    };
    const auto chromeBefore = sizeOf(*m, QStringLiteral("google-chrome"));
    ASSERT_TRUE(chromeBefore.has_value());
    const auto logsBefore = sizeOf(*m, QStringLiteral("Code"));
    // The folder stays open while its content changes.
    QString chromeId;
    for (const CacheCategory& c : m->categories())
        for (const CacheItem& i : c.items)
            if (i.name == QLatin1String("google-chrome"))
                chromeId = i.id.toString();
    m->toggleExpansion(chromeId);
    // The row for \"Default\" exists only once the folder's listing has come in, and it must be
    // there before the removal so that its size can be followed.
    ASSERT_TRUE(sz::test::waitUntil([&] { return sizeOf(*m, QStringLiteral("Default")).has_value(); }));

    // The privacy tool takes Chrome's cache and the whole of fontconfig's folder.
    const QStringList removed{chrome + QStringLiteral("/Default/Cache"), loc.cacheHome() + QStringLiteral("/fontconfig")};
    // The folders are really deleted before the manager is told, because it measures the disk
    // again and would otherwise find the old sizes.
    for (const QString& r : removed)
        ASSERT_TRUE(QDir(r).removeRecursively());
    m->remeasureAfterRemoval(removed);
    EXPECT_TRUE(m->isRemeasuring());
    ASSERT_TRUE(sz::test::waitUntil([&] { return !m->isRemeasuring(); }, 20000));

    // fontconfig was removed whole, so its row goes. google-chrome lost only a part, the 40000
    // under Cache, so its row stays with a smaller size.
    EXPECT_FALSE(sizeOf(*m, QStringLiteral("fontconfig")).has_value());
    EXPECT_FALSE(names(*m).contains(QStringLiteral("fontconfig")));
    EXPECT_EQ(sizeOf(*m, QStringLiteral("Code")), logsBefore) << "an entry nothing was removed from changed";
    // What the list says now is what a fresh scan finds.
    auto fresh = make();
    ASSERT_TRUE(scanAndWait(*fresh, ScanDepth::safe));
    const auto chromeAfter = sizeOf(*m, QStringLiteral("google-chrome"));
    ASSERT_TRUE(chromeAfter.has_value());
    EXPECT_LT(*chromeAfter, *chromeBefore);
    EXPECT_EQ(chromeAfter, sizeOf(*fresh, QStringLiteral("google-chrome")));
    // Dereferencing here also needs the row for \"Default\" to be present still: measuring again
    // must not close a folder the user has opened.
    EXPECT_LT(*sizeOf(*m, QStringLiteral("Default")), *chromeBefore);
    EXPECT_EQ(m->selectedBytes(ScanDepth::safe), fresh->selectedBytes(ScanDepth::safe));
}

// A removal told while a scan walks may already be in the walk's result: it leaves that result.
// A scan started after it sees the disk as it is and stands, even where the removed path is back.
TEST_F(Manager, AScanUnderWayLeavesOutWhatWentAndALaterScanStands)
{
    fillHome();
    auto m = make();
    bool done = false;
    m->scan(ScanDepth::safe, [&] { done = true; });
    // fontconfig's folder is still on disk: the walk may list it, as one that ran before the
    // removal did.
    m->remeasureAfterRemoval({loc.cacheHome() + QStringLiteral("/fontconfig")});
    // The test has not waited since it asked for the scan, so the removal is told before the
    // scan's result can be published on this thread. The removed path is then cut from that
    // result.
    ASSERT_TRUE(sz::test::waitUntil([&] { return done; }, 20000));
    EXPECT_FALSE(names(*m).contains(QStringLiteral("fontconfig"))) << "the scan under way brought back what went";
    EXPECT_TRUE(names(*m).contains(QStringLiteral("google-chrome")));
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::safe));
    EXPECT_TRUE(names(*m).contains(QStringLiteral("fontconfig"))) << "a scan started later was cut by an older removal";
}

// A clean-up names what it took, as the file system spells it, for the other tools' lists.
TEST_F(Manager, ACleanUpReportsWhatItRemoved)
{
    write(loc.cacheHome() + QStringLiteral("/whole/a"), 5000);
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    CacheItem i;
    i.path = loc.cacheHome() + QStringLiteral("/whole");
    i.name = QStringLiteral("whole");
    i.isSelected = true;
    i.sizeBytes = 5000;
    i.isDirectory = true;
    c.items = {i};
    auto m = make();
    m->setAllCategories({c});
    // Kept as a list so that the count can be checked: one clean-up must tell of its removals
    // once, not once for each row or file.
    QList<RemovedPaths> told;
    QObject::connect(m.get(), &CachesManager::pathsRemoved, [&](const RemovedPaths& r) { told << r; });
    bool done = false;
    m->clean(CachesManager::CleanOptions{.report = false, .showSheet = false}, [&] { done = true; });
    ASSERT_TRUE(sz::test::waitUntil([&] { return done; }, 10000));
    ASSERT_EQ(told.size(), 1);
    ASSERT_EQ(told[0].paths.size(), 1);
    // The path is compared as the bytes the file system uses. The folder stands as one entry, and
    // the file inside it is not named separately.
    EXPECT_EQ(told[0].paths[0].path, QFile::encodeName(i.path));
    EXPECT_EQ(told[0].paths[0].kind, RemovedPaths::Kind::entry);
    EXPECT_FALSE(told[0].movedToTrash);
}

// The row leaves the list once it is cleaned, and an emptied category goes with it.
TEST_F(Manager, CleanPostsTheReportAndDropsTheCleanedEntries)
{
    write(loc.cacheHome() + QStringLiteral("/gone/a"), 5000);
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    CacheItem i;
    i.path = loc.cacheHome() + QStringLiteral("/gone");
    i.name = QStringLiteral("gone");
    i.isSelected = true;
    i.sizeBytes = 8192;
    i.isDirectory = true;
    c.items = {i};
    auto m = make();
    m->setAllCategories({c});
    std::optional<CleanupReport> posted;
    center.addObserver(NoticeName::cleanupDidFinish, [&](const NotificationCenter::Notification& n) {
        // A notification carries its object as a variant, and the cast reads its raw data. The
        // type is therefore checked first, since reading another type as a report would be
        // undefined behaviour.
        if (n.object.metaType() == QMetaType::fromType<CleanupReport>())
            posted = *static_cast<const CleanupReport*>(n.object.constData());
    });
    bool done = false;
    m->clean(CachesManager::CleanOptions{}, [&] { done = true; });
    // The state is set before clean() returns, ahead of any waiting, so a screen can lock its
    // controls at once.
    EXPECT_TRUE(m->isCleaning());
    ASSERT_TRUE(sz::test::waitUntil([&] { return done; }, 10000));
    EXPECT_FALSE(m->isCleaning());
    ASSERT_TRUE(posted.has_value());
    // This is the size given to the row above, not the 5000 written to the file.
    EXPECT_EQ(posted->bytesFreed(), 8192);
    EXPECT_TRUE(m->categories().isEmpty());

    // "cachesFinalReport" off: no report.
    posted.reset();
    defaults.setBool(QStringLiteral("cachesFinalReport"), false);
    done = false;
    // The list is empty by now, yet the callback still has to come, so that a caller is never left
    // waiting.
    m->clean(CachesManager::CleanOptions{}, [&] { done = true; });
    ASSERT_TRUE(sz::test::waitUntil([&] { return done; }, 10000));
    EXPECT_FALSE(posted.has_value());
}

TEST_F(Manager, TheScreensCleanPassesTheCleanupGate)
{
    write(loc.cacheHome() + QStringLiteral("/kept/a"), 5000);
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    CacheItem i;
    i.path = loc.cacheHome() + QStringLiteral("/kept");
    i.name = QStringLiteral("kept");
    i.isSelected = true;
    i.sizeBytes = 8192;
    i.isDirectory = true;
    c.items = {i};
    defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    // A refusal and an authenticator that cannot be used at all must both keep the clean-up from
    // starting.
    for (const auto answer : {sz::test::FakeAuthenticator::Answer::No, sz::test::FakeAuthenticator::Answer::Unavailable}) {
        sz::test::FakeAuthenticator auth(answer);
        sz::Authenticator::setShared(&auth);
        auto m = make();
        m->setAllCategories({c});
        m->clean(false);
        // Waiting until a reason was given shows that the question was really asked. Otherwise the
        // file might still be there merely because nothing had happened yet.
        ASSERT_TRUE(sz::test::waitUntil([&] { return !auth.reasons().isEmpty(); }));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(m->isCleaning());
        EXPECT_TRUE(QFileInfo::exists(loc.cacheHome() + QStringLiteral("/kept/a")));
        // The fake lives only as long as this pass of the loop, so the shared pointer is withdrawn
        // before it goes.
        sz::Authenticator::setShared(nullptr);
    }
}

TEST_F(Manager, LogAgeSettingReadsItsDefaults)
{
    struct Case {
        std::optional<qint64> stored;
        int expected;
    };
    // Nothing stored, 0 and -5 all give 30 days; 7 is taken as it is. The minimum age for caches
    // stays at 1 in each case.
    for (const Case& c : {Case{std::nullopt, 30}, Case{0, 30}, Case{-5, 30}, Case{7, 7}}) {
        // Settings of its own for each case, so a stored value does not reach the next one.
        Defaults d;
        if (c.stored)
            d.setInt(QStringLiteral("cachesLogMinimumAgeDays"), *c.stored);
        CachesManager m(services(), d, center);
        EXPECT_EQ(m.logMinimumAgeDays(), c.expected);
        EXPECT_EQ(m.cacheMinimumAgeDays(), 1);
    }
}

// Fault: the folders chosen for this tool were never read back; the manager started with none
// whatever its stored bookmarks held.
TEST_F(Manager, TheChosenFoldersAreRestoredFromTheirBookmarks)
{
    const QString a = mkdir(home() + QStringLiteral("/work/a"));
    const QString b = mkdir(home() + QStringLiteral("/work/b"));
    const QString gone = mkdir(home() + QStringLiteral("/work/gone"));
    QVariantList stored;
    // All three bookmarks are made while their folders exist; one folder is deleted afterwards.
    // The order b, gone, a shows that the result keeps the stored order and is not sorted: it
    // reads b, a.
    for (const QString& f : {b, gone, a})
        stored << *FolderBookmark::create(f);
    QDir(gone).removeRecursively();
    sz::prefs::write(defaults, sz::prefs::cachesSecurityScopedFolderBookmarks, stored);
    EXPECT_EQ(make()->selectedFolders(), (QStringList{b, a}));

    // A list that holds anything but bookmark data gives none.
    stored << QStringLiteral("not a bookmark");
    sz::prefs::write(defaults, sz::prefs::cachesSecurityScopedFolderBookmarks, stored);
    // One entry of the wrong kind voids the whole list, even though the bookmarks for a and b in
    // it are still good.
    EXPECT_TRUE(make()->selectedFolders().isEmpty());
}

TEST_F(Manager, AContainerEngineThatDoesNotAnswerIsToldToTheUser)
{
    // A docker client wherever this machine has one (or on PATH, where the test puts one); the
    // runner answers for it.
    const QString bin = mkdir(tmp.path() + QStringLiteral("/bin"));
    write(bin + QStringLiteral("/docker"), 1, 0);
    QFile::setPermissions(bin + QStringLiteral("/docker"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    bool hung = true;
    answer = [&](const QString& program, const QStringList&) {
        // Only the file name is compared, so the answer is the same whichever docker client the
        // scan finds. Other programs get an empty result.
        if (QFileInfo(program).fileName() != QLatin1String("docker"))
            return ProcessResult{};
        if (!hung)
            return sz::test::FakeProcessRunner::output("Images\t2\t0\t1GB\t1GB (100%)\n");
        ProcessResult r;
        // Started and then timed out describes an engine that hangs, which is different from a
        // client that could not be started.
        r.started = true;
        r.timedOut = true;
        return r;
    };
    auto m = make();
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::deep));
    EXPECT_EQ(m->scanNotices(), QStringList{localized("cache_container_engine_no_answer")});
    // The key must have a text behind it, or the user would be shown the bare key.
    EXPECT_NE(localized("cache_container_engine_no_answer"), QStringLiteral("cache_container_engine_no_answer"));
    hung = false;
    ASSERT_TRUE(scanAndWait(*m, ScanDepth::deep));
    // A notice belongs to the scan that raised it, and the next scan that gets an answer clears
    // it.
    EXPECT_TRUE(m->scanNotices().isEmpty());
    // The environment belongs to the whole process, so the old value is put back for the tests
    // that follow.
    qputenv("PATH", path);
}

TEST_F(Manager, AFolderThatCannotBeListedIsToldInTheUsersLanguage)
{
    sz::test::ScopedDefaults shared;
    shared->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    CacheItem folder;
    // This folder is never created, so opening its row fails just as it would if the folder had
    // vanished after the scan.
    folder.path = loc.cacheHome() + QStringLiteral("/gone-since");
    folder.name = QStringLiteral("gone-since");
    folder.isDirectory = true;
    folder.sizeBytes = 100;
    c.items = {folder};
    auto m = make();
    m->setAllCategories({c});
    m->toggleExpansion(folder.id.toString());
    ASSERT_TRUE(sz::test::waitUntil([&] { return !m->scanAccessFailures().isEmpty(); }));
    const QString line = m->scanAccessFailures().constFirst();
    EXPECT_TRUE(line.startsWith(folder.path + QStringLiteral(": "))) << line.toStdString();
    // The 2 skips the colon and the space behind the path; what is left is the reason alone.
    const QString reason = line.mid(folder.path.size() + 2);
    EXPECT_EQ(reason, localized("cache_folder_unreadable", AppLanguage::German));
    // Shows that the German text is a translation of its own, so the check above cannot be met by
    // English text.
    EXPECT_NE(reason, localized("cache_folder_unreadable", AppLanguage::English));
}

TEST_F(Manager, WorkersAreOwnedAndLeaveWhenTheyHaveEnded)
{
    const QString dir = loc.cacheHome() + QStringLiteral("/app");
    write(dir + QStringLiteral("/a/x"), 5000);
    CacheCategory c;
    c.type = CacheCategoryType::userCaches;
    CacheItem folder;
    folder.path = dir;
    folder.name = QStringLiteral("app");
    folder.isDirectory = true;
    folder.sizeBytes = 5000;
    c.items = {folder};
    auto m = make();
    m->setAllCategories({c});
    // Open and close the folder many times: the ended workers do not pile up. A new worker takes
    // away those that have ended, and on a loaded machine the last ones may still be finishing,
    // so the folder is opened again until they are gone; workers kept for good never would be.
    const auto openAndClose = [&] {
        m->toggleExpansion(folder.id.toString());
        // The listing has to arrive before the second toggle, so that each round runs a worker to
        // its result and closes a folder that is really open.
        const bool listed = sz::test::waitUntil([&] { return m->categories()[0].items.size() > 1; });
        m->toggleExpansion(folder.id.toString());
        return listed;
    };
    for (int k = 0; k < 20; ++k)
        ASSERT_TRUE(openAndClose());
    EXPECT_TRUE(sz::test::waitUntil([&] { return openAndClose() && m->workerCount() <= 2; })) << m->workerCount();
}

TEST_F(Manager, ANewScanDoesNotWaitForTheOldOneToWindDown)
{
    // The first scan's docker does not come back until the test lets it; the second scan is
    // asked for while it hangs.
    const QString bin = mkdir(tmp.path() + QStringLiteral("/bin"));
    write(bin + QStringLiteral("/docker"), 1, 0);
    QFile::setPermissions(bin + QStringLiteral("/docker"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    // Guards entered, release and asked, which the test, the scan's thread and the releaser share.
    // The two values used outside the lock are atomic.
    std::mutex mutex;
    std::condition_variable cv;
    bool entered = false, release = false;
    std::atomic<int> dockerCalls{0};
    answer = [&](const QString& program, const QStringList&) {
        if (QFileInfo(program).fileName() != QLatin1String("docker"))
            return ProcessResult{};
        // Only the first docker call hangs. Later ones return at once, so the second scan cannot
        // be held up here.
        if (dockerCalls.fetch_add(1) == 0) {
            std::unique_lock l(mutex);
            entered = true;
            cv.notify_all();
            cv.wait(l, [&] { return release; });
        }
        return ProcessResult{};
    };
    auto m = make();
    m->scan(ScanDepth::deep);
    {
        std::unique_lock l(mutex);
        // Cancelling before the first scan has reached docker would test nothing, so the test goes
        // on only once the call is known to hang.
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(30), [&] { return entered; }));
    }
    // The hung client is let go as soon as the new scan has been asked for, or, should that call
    // wait for it, after a long while from elsewhere, so that the waiting call still ends.
    std::atomic<bool> waitedOut{false};
    bool asked = false;
    std::jthread releaser([&] {
        std::unique_lock l(mutex);
        // False means that the time ran out before the new scan had been asked for. The flag is
        // set before the release, so if scan() did wait for the old run, it is already set when
        // that call returns.
        if (!cv.wait_for(l, std::chrono::seconds(10), [&] { return asked; }))
            waitedOut = true;
        release = true;
        cv.notify_all();
    });
    m->cancelScan();
    bool done = false;
    m->scan(ScanDepth::safe, [&] { done = true; });
    {
        std::lock_guard l(mutex);
        asked = true;
        cv.notify_all();
    }
    EXPECT_FALSE(waitedOut) << "the new scan waited for the old one";
    ASSERT_TRUE(sz::test::waitUntil([&] { return done; }, 20000));
    EXPECT_EQ(m->lastScanDepth(), ScanDepth::safe);
    releaser.join();
    qputenv("PATH", path);
}

} // namespace
} // namespace sz::caches::test
