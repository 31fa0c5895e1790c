/*
 * Exercises the large-file finder at two levels: the large:: functions are called directly with
 * plain values, and LargeFilesManager is driven through scans and removals against FinderFixture.
 * Manager tests follow one order: settings and queries->results are filled first, the manager is
 * built from f.services(), the scan is started and awaited, and selection, filtering and cleaning
 * come after. Scanning and cleaning end asynchronously, so the lists are read only once waitFor
 * has seen the state change.
 */
#include "FinderFixture.h"
#include "tools/files/FinderEngine.h"
#include "tools/files/LargeFilesManager.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::files;
using sz::test::FinderFixture;

namespace {

TEST(LargeFilesEngine, ThresholdFromTheStoredSetting)
{
    // The stored number counts MiB, so 11 gives 11 * 1048576 = 11534336. Unset, zero and negative
    // values fall back to 50 MiB, while 1 to 9 are raised to 10 MiB. The last row expects the
    // largest qint64 to be cut down to whole MiB instead of overflowing in the multiplication.
    const std::vector<std::pair<std::optional<qint64>, qint64>> cases = {
        {std::nullopt, 52428800},
        {0, 52428800},
        {-3, 52428800},
        {1, 10485760},
        {5, 10485760},
        {10, 10485760},
        {11, 11534336},
        {200, 209715200},
        {std::numeric_limits<qint64>::max(), (std::numeric_limits<qint64>::max() / 1048576) * 1048576},
    };
    for (const auto& [stored, bytes] : cases)
        EXPECT_EQ(large::thresholdBytes(stored), bytes) << stored.value_or(-999);
}

TEST(LargeFilesEngine, PathRules)
{
    ScanScope scope{QStringLiteral("/Users/a"), {QStringLiteral("/Users/a/.cache"), QStringLiteral("/Users/a/.local/share/Trash")}, {}};
    struct Case {
        const char* path;
        bool listed;
    };
    // Folder names match as whole components: "ApplicationsBackup" and ".cachex" only share a
    // prefix with an excluded name and stay listed. "Library" is excluded at any depth but only in
    // that case, so "library" is listed, whereas the bundle suffix matches as ".APP" too.
    const Case cases[] = {
        {"/Users/a/Library/Caches/big.mov", false},
        {"/Users/a/Movies/Library/x.mov", false},
        {"/Users/a/.Trash/old.zip", false},
        {"/Applications/Tool/setup.dmg", false},
        {"/Users/a/Applications/x.iso", false},
        {"/Users/a/ApplicationsBackup/x.iso", true},
        {"/Users/a/Build/Foo.APP/Contents/data.bin", false},
        {"/Users/a/.cache/x.bin", false},
        {"/Users/a/.cachex/x.bin", true},
        {"/Users/a/.local/share/Trash/files/x.iso", false},
        {"/Users/a/library/x.mov", true},
        {"/Users/a/Videos/trip.mov", true},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromUtf8(c.path);
        // Both checks have to let a path through; a row gives their combined outcome and does not
        // tell which one turned the path away.
        const bool listed = !isExcludedPath(p, scope) && !large::isApplicationPath(p, scope.home);
        EXPECT_EQ(listed, c.listed) << c.path;
    }
}

TEST(LargeFilesEngine, KindsByExtension)
{
    // The last suffix decides, in either case. ".mp4" is a name with nothing before its dot and
    // "name." has nothing after it, so neither counts as having an extension and both are others.
    const std::vector<std::pair<const char*, LargeFileType>> cases = {
        {"Clip.MP4", LargeFileType::videos},
        {"a.webm", LargeFileType::videos},
        {"backup.tar.gz", LargeFileType::archives},
        {"x.7z", LargeFileType::archives},
        {"disk.ISO", LargeFileType::installers},
        {"tool.AppImage", LargeFileType::installers},
        {"x_1.0_amd64.deb", LargeFileType::installers},
        {"Slides.key", LargeFileType::documents},
        {"photo.jpg", LargeFileType::others},
        {"notes.txt", LargeFileType::others},
        {"README", LargeFileType::others},
        {".mp4", LargeFileType::others},
        {"name.", LargeFileType::others},
        // Fault: kinds came from short lists of extensions, so a presentation of this system's
        // office suite was "Other". They come from the shared MIME database.
        {"talk.odp", LargeFileType::documents},
        {"budget.ods", LargeFileType::documents},
        {"letter.odt", LargeFileType::documents},
        {"film.m4v", LargeFileType::videos},
        {"backup.tar.zst", LargeFileType::archives},
        {"app.flatpak", LargeFileType::installers},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(large::fileType(QString::fromUtf8(name)), type) << name;
}

// The kinds are read from the shared MIME database; each extension the large-file kinds are
// defined by lands in its kind, whatever its case. A picture is none of the five kinds: a 130 MB
// TIFF is "Other" here, as a JPEG is (the old-file finder, whose kinds include pictures, types it
// as an image).
TEST(LargeFilesEngine, EveryExtensionOfTheKindsTableLandsInItsKind)
{
    const std::vector<std::pair<LargeFileType, QStringList>> table = {
        {LargeFileType::videos, {"mp4", "mkv", "avi", "mov", "wmv", "flv", "webm"}},
        {LargeFileType::installers, {"dmg", "pkg", "iso"}},
        {LargeFileType::archives, {"zip", "rar", "tar", "gz", "7z"}},
        {LargeFileType::documents, {"pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "pages", "numbers", "key"}},
        {LargeFileType::others, {"tiff", "tif", "jpg", "png", "txt", "bin", "mp3"}},
    };
    for (const auto& [type, extensions] : table)
        for (const QString& e : extensions)
            for (const QString& name : {QStringLiteral("file.") + e, QStringLiteral("FILE.") + e.toUpper()})
                EXPECT_EQ(large::fileType(name), type) << name.toStdString() << " is " << rawValue(large::fileType(name)).toStdString();
}

// Describes a file without creating one. The name is what follows the last slash; without a slash
// lastIndexOf gives -1 and the whole path becomes the name.
MetadataItem item(const char* path, qint64 size)
{
    const QString p = QString::fromUtf8(path);
    return {p, p.mid(p.lastIndexOf('/') + 1), size, std::nullopt};
}

TEST(LargeFilesEngine, CategoriesInTypeOrderLargestFirstWithStableTies)
{
    ScanScope scope{QStringLiteral("/h"), {}, {}};
    // b.mov and d.mov tie at 10 bytes and must keep this input order behind c.mov. The Library
    // file would lead the videos if it were let in, and the total would be 149 instead of 50.
    const QList<MetadataItem> results = {
        item("/h/b.mov", 10),
        item("/h/a.zip", 5),
        item("/h/c.mov", 30),
        item("/h/d.mov", 10),
        item("/h/Library/x.mov", 99),
    };
    const auto cats = large::buildCategories(results, scope, true);
    ASSERT_EQ(cats.size(), 2);
    EXPECT_EQ(cats[0].type, LargeFileType::videos);
    QStringList names;
    for (const auto& i : cats[0].items) {
        names << i.name;
        EXPECT_TRUE(i.isSelected);
    }
    EXPECT_EQ(names, (QStringList{"c.mov", "b.mov", "d.mov"}));
    EXPECT_EQ(cats[0].totalBytes(), 50);
    EXPECT_EQ(cats[1].type, LargeFileType::archives);
    EXPECT_FALSE(large::buildCategories(results, scope, false)[0].items[0].isSelected);
}

TEST(LargeFilesEngine, FiltersByTypeNameAndSize)
{
    ScanScope scope{QStringLiteral("/h"), {}, {}};
    // 104857600 bytes is exactly 100 MiB and the second file is one byte short. That file has
    // "trip" in its folder but not in its name, so the search below shows that only names are
    // matched, and without regard to case.
    const auto all = large::buildCategories(
        {item("/h/Trip-2019.MOV", 104857600), item("/h/trip/clip.mov", 104857599), item("/h/trip.zip", 200000000)}, scope, false);
    auto shown = large::applyFilters(all, QStringLiteral("trip"), QStringLiteral("videos"), 0);
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(shown[0].items.size(), 1);
    EXPECT_EQ(shown[0].items[0].name, QStringLiteral("Trip-2019.MOV"));
    // A filtered category keeps the id of the one it came from, which is what callers hand to
    // setCategorySelected.
    EXPECT_EQ(shown[0].id, all[0].id);
    shown = large::applyFilters(all, {}, QStringLiteral("all"), 100);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].items.size(), 1);                                              // 104,857,599 bytes is under 100 MiB
    EXPECT_TRUE(large::applyFilters(all, {}, QStringLiteral("Videos"), 0).isEmpty()); // raw values only
}

TEST(LargeFilesScreenRules, MinimumSizeCorrection)
{
    // Zero and negative input is raised to 10 here, whereas thresholdBytes turns a stored 0 into
    // the 50 MiB default.
    const std::pair<int, int> cases[] = {{5, 10}, {9, 10}, {10, 10}, {0, 10}, {-4, 10}, {11, 11}, {500, 500}};
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(large::clampedThreshold(typed), stored) << typed;
}

struct LargeManagerTest : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so settings, query results, reports
    // and unlocks start afresh.
    FinderFixture f;
};

TEST_F(LargeManagerTest, ScanPublishesCategoriesOnceAndReadsTheSettings)
{
    f.defaults.setInt(QStringLiteral("largeFilesThresholdMB"), 200);
    f.defaults.setBool(QStringLiteral("autoSelectLargeFiles"), true);
    // The .cache entry is dropped by the path rules, leaving 300 + 400 = 700 bytes. These sizes
    // are far below the 200 MiB setting and are published all the same: the limit travels in the
    // query request and is not applied again to the results.
    f.queries->results = {f.ghost("v/a.mov", 300), f.ghost("a.zip", 400), f.ghost(".cache/x.iso", 999)};
    LargeFilesManager m(f.services());
    m.startScan();
    EXPECT_TRUE(m.isScanning());
    m.startScan(); // joins the running scan
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isScanning(); }));
    EXPECT_EQ(f.queries->started, 1);
    EXPECT_EQ(f.queries->requests[0].minSizeBytes, 209715200);
    EXPECT_EQ(f.queries->requests[0].scope, f.home());
    EXPECT_TRUE(f.queries->requests[0].skipFolders.contains(f.locations.trashDir()));
    EXPECT_TRUE(m.hasScanned());
    ASSERT_EQ(m.categories().size(), 2);
    EXPECT_EQ(m.totalBytes(), 700);
    EXPECT_EQ(m.selectedBytes(), 700);
    // The total follows the shown list, so it drops from 700 to the 300 bytes of the one video
    // once applyFilters has run.
    m.setSelectedType(QStringLiteral("videos"));
    m.applyFilters();
    EXPECT_EQ(m.totalBytes(), 300);
}

// A cancelled scan publishes nothing and leaves hasScanned off, whenever the cancel comes.
TEST_F(LargeManagerTest, CancelledScanPublishesNothing)
{
    f.queries->results = {f.ghost("a.mov", 300)};
    {
        // The start delay of 50 leaves room to cancel within it. The spin of 150 then runs past
        // it, so a query created late would still be counted.
        LargeFilesManager m(f.services(50));
        m.startScan();
        m.cancelScan(); // during the delay: no query at all
        FinderFixture::spin(150);
        EXPECT_EQ(f.queries->created, 0);
        EXPECT_FALSE(m.hasScanned());
    }
    {
        // The query now stays open until finishNow, which lets the cancel fall between the end of
        // gathering and the publication. The first block started no query, so the counter is
        // expected to reach 1.
        f.queries->finishOnStart = false;
        LargeFilesManager m(f.services(0));
        m.startScan();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return f.queries->started == 1; }));
        f.queries->last->finishNow(); // gathered and processed; the publication waits its turn
        m.cancelScan();
        FinderFixture::spin(100);
        EXPECT_FALSE(m.hasScanned());
        EXPECT_FALSE(m.isScanning());
        EXPECT_TRUE(m.categories().isEmpty());
    }
}

TEST_F(LargeManagerTest, TimeOutUsesWhatWasGathered)
{
    f.queries->finishOnStart = false;
    f.queries->results = {f.ghost("a.mov", 300)};
    sz::test::CapturedDiagnostics diag;
    // There is no start delay and a time-out of 50. Nothing calls finishNow in this test, so only
    // the time-out can end the scan.
    LargeFilesManager m(f.services(0, 50));
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isScanning(); }));
    EXPECT_TRUE(m.hasScanned());
    EXPECT_EQ(m.totalBytes(), 300);
}

TEST_F(LargeManagerTest, RemovalTrashesShownSelectionCountsFailuresAndReports)
{
    // file() puts a real file on disk and ghost() only describes one, so gone.mov is a result that
    // cannot be removed. The size of huge.mov is exactly 5 GiB, the smallest that earns the
    // achievement in ReportGateAndAchievementThreshold.
    const MetadataItem big = f.file("v/huge.mov", 5368709120);
    const MetadataItem small = f.file("v/small.mov", 1000);
    const MetadataItem hidden = f.file("z/hidden.zip", 2000);
    const MetadataItem gone = f.ghost("v/gone.mov", 3000);
    const MetadataItem changed = f.file("v/changed.mov", 4000);
    f.queries->results = {big, small, hidden, gone, changed};
    LargeFilesManager m(f.services());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    // Selection happens while nothing is filtered, so hidden.zip is already selected when the type
    // filter hides it.
    for (const auto& c : m.categories())
        m.setCategorySelected(c.id.toString(QUuid::WithoutBraces), true);
    f.file("v/changed.mov", 4001); // changed after the scan
    m.setSelectedType(QStringLiteral("videos"));
    m.applyFilters();
    EXPECT_EQ(m.selectedBytes(), 5368709120 + 1000 + 3000 + 4000);
    m.clean();
    EXPECT_TRUE(m.isCleaning());
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
    EXPECT_FALSE(QFile::exists(big.path));
    EXPECT_FALSE(QFile::exists(small.path));
    EXPECT_TRUE(QFile::exists(hidden.path)); // hidden by the filter: left alone
    EXPECT_TRUE(QFile::exists(changed.path));
    ASSERT_EQ(m.lastCleanupFailures().size(), 2);
    EXPECT_TRUE(m.lastCleanupFailures()[0].startsWith(changed.path + ": ")); // largest first
    EXPECT_TRUE(m.lastCleanupFailures()[1].startsWith(gone.path + ": "));
    ASSERT_EQ(f.reports.size(), 1);
    // Only what really left the disk counts: huge.mov and small.mov. The 3000 and 4000 bytes of
    // the two failures stay out of the freed total.
    EXPECT_EQ(f.reports[0].itemsRemoved(), 2);
    EXPECT_EQ(f.reports[0].bytesFreed(), 5368709120 + 1000);
    EXPECT_EQ(f.reports[0].detail(), m.lastCleanupFailures().join('\n'));
    EXPECT_EQ(f.reports[0].tool(), ZirezuvSidebarItem::largeFiles);
    EXPECT_EQ(f.unlocked, QList<AchievementID>{AchievementID::heavyweight});
    EXPECT_EQ(f.reports[0].failedCount(), 2);
    // The changed file stays listed and selected, the one found gone leaves; the hidden one
    // reappears selected.
    m.setSelectedType(QStringLiteral("all"));
    m.applyFilters();
    QStringList listed;
    for (const auto& c : m.categories())
        for (const auto& i : c.items) {
            listed << i.path;
            EXPECT_TRUE(i.isSelected);
        }
    listed.sort();
    EXPECT_EQ(listed, (QStringList{changed.path, hidden.path}));
}

TEST_F(LargeManagerTest, ReportGateAndAchievementThreshold)
{
    struct Case {
        QVariant gate;
        qint64 size;
        bool reported;
        bool unlocked;
    };
    // Only a stored false stops the report; an unset value or a text such as "no" leaves it on.
    // The achievement does not depend on that gate, as the first row shows, and 5368709119 bytes
    // is one short of earning it.
    const Case cases[] = {
        {false, 5368709120, false, true},
        {true, 5368709119, true, false},
        {QVariant(), 10, true, false},
        {QStringLiteral("no"), 10, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row gets its own fixture, so reports and unlocks are counted from zero. Because n
        // is advanced while the file is named, the failure messages number the rows from 1.
        FinderFixture g;
        g.defaults.setValue(QStringLiteral("showFinalReport_largeFiles"), c.gate);
        g.queries->results = {g.file(QStringLiteral("f%1.mov").arg(n++), c.size)};
        LargeFilesManager m(g.services());
        m.startScan();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
        m.setCategorySelected(m.categories()[0].id.toString(QUuid::WithoutBraces), true);
        m.clean();
        ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
        EXPECT_EQ(g.reports.size(), c.reported ? 1 : 0) << n;
        EXPECT_EQ(g.unlocked.size(), c.unlocked ? 1 : 0) << n;
        EXPECT_TRUE(m.categories().isEmpty()) << n;
    }
}

TEST_F(LargeManagerTest, SelectionKeepsBothListsEqual)
{
    f.queries->results = {f.ghost("a.mov", 300), f.ghost("b.mov", 200), f.ghost("c.zip", 100)};
    LargeFilesManager m(f.services());
    m.startScan();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return m.hasScanned(); }));
    const QString first = m.categories()[0].items[0].id.toString(QUuid::WithoutBraces);
    // The toggle is made through the shown list, and allCategories must show the same state;
    // otherwise a later applyFilters could bring back a stale selection.
    m.toggleSelection(first);
    EXPECT_TRUE(m.allCategories()[0].items[0].isSelected);
    m.toggleSelection(first);
    EXPECT_FALSE(m.allCategories()[0].items[0].isSelected);
    // An unknown id changes nothing, so the 500 bytes checked next are just the two videos, 300 +
    // 200, without the 100-byte archive.
    m.toggleSelection(QUuid::createUuid().toString(QUuid::WithoutBraces)); // not shown: nothing
    m.setCategorySelected(m.categories()[0].id.toString(QUuid::WithoutBraces), true);
    EXPECT_EQ(m.selectedBytes(), 500);
    m.deselectAll();
    EXPECT_EQ(m.selectedBytes(), 0);
    for (const auto& c : m.allCategories())
        for (const auto& i : c.items)
            EXPECT_FALSE(i.isSelected);
    // Empty selection: a report of nothing, failures cleared.
    m.clean();
    ASSERT_TRUE(FinderFixture::waitFor([&] { return !m.isCleaning(); }));
    ASSERT_EQ(f.reports.size(), 1);
    EXPECT_EQ(f.reports[0].itemsRemoved(), 0);
    EXPECT_EQ(m.categories().size(), 2);
}

} // namespace
