// The cloud-file tool over the fixture provider: the filters, the scan's candidates, the
// selection, freeing local copies with its report, and the scan token.
#include "CloudFixture.h"
#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "core/ToolScanQueueManager.h"
#include "tools/cloud/CloudFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::cloud;
using sz::test::CloudFixture;

namespace {

// Decimal megabytes, as the limits below need: a minimum of 10 MB means 10,000,000 bytes, not
// 10,485,760.
constexpr qint64 MB = 1000000;

// Builds an item without touching the disk, so sizes, dates and paths can be set freely. Without a
// last use, lastAccessed stays empty and the age test falls back to the change date.
CloudFileItem item(const QString& path, qint64 size, QDateTime modified, std::optional<QDateTime> used = std::nullopt, bool uploaded = true,
    QString root = QStringLiteral("/home/u/Cloud"))
{
    CloudFileItem i;
    i.path = path;
    i.name = QFileInfo(path).fileName();
    i.sizeBytes = size;
    i.lastModified = modified;
    i.lastAccessed = used;
    i.isUploaded = uploaded;
    i.root = root;
    return i;
}

} // namespace

// Runs passesFilters over a table in which each row stores only the settings it is about; all
// other settings take their defaults. The default minimum is 10 MB, only uploaded files pass,
// sensitive folders are left out and the mode is safe.
TEST(CloudFilters, EachSettingKeepsOrDropsTheRightFiles)
{
    // A fixed time keeps the age rows exact. With 30 days the cut-off is the same hour on 1
    // November 2026: a file changed at that moment passes, one changed ten days ago does not.
    const QDateTime now(QDate(2026, 12, 1), QTime(12, 0));
    const QString r = QStringLiteral("/home/u/Cloud");
    struct Case {
        const char* what;
        // The type of a stored value matters. The string "1" is not read as 1 MB but falls back to
        // 10 MB, so the 2 MB file is dropped; a number below 1, such as 0 or -7, becomes 1 MB
        // instead.
        QVariantMap stored;
        // Rows that are not about size use 20 MB, which clears the default minimum, so that only
        // the rule named in the row decides.
        CloudFileItem item;
        bool kept;
    };
    // Folder names are judged relative to the item's root. Projects below the root drops a file,
    // while a root that itself lies under Library does not. The rows about odd mode values use
    // setup.dmg because aggressive keeps it and safe drops it, which tells the two modes apart.
    const Case cases[] = {
        {"absent size: 10 MB, exactly at it passes", {}, item(r + "/a.pdf", 10 * MB, now), true},
        {"absent size: 10 MB, below it is dropped", {}, item(r + "/a.pdf", 10 * MB - 1, now), false},
        {"size 0 reads as 1 MB", {{"cloudOptimizerMinimumSizeMB", 0}}, item(r + "/a.pdf", MB, now), true},
        {"size 0 reads as 1 MB, below", {{"cloudOptimizerMinimumSizeMB", 0}}, item(r + "/a.pdf", MB - 1, now), false},
        {"negative size reads as 1 MB", {{"cloudOptimizerMinimumSizeMB", -7}}, item(r + "/a.pdf", MB, now), true},
        {"size of another type reads as 10 MB", {{"cloudOptimizerMinimumSizeMB", "1"}}, item(r + "/a.pdf", 2 * MB, now), false},
        {"age: last use old enough", {{"cloudOptimizerMinimumAgeDays", 30}},
            item(r + "/a.pdf", 20 * MB, now.addDays(-100), now.addDays(-31)), true},
        {"age: a recent last use wins over an old change", {{"cloudOptimizerMinimumAgeDays", 30}},
            item(r + "/a.pdf", 20 * MB, now.addDays(-100), now.addDays(-10)), false},
        {"age: without last use the change date counts", {{"cloudOptimizerMinimumAgeDays", 30}},
            item(r + "/a.pdf", 20 * MB, now.addDays(-40)), true},
        {"age: without last use, a recent change is dropped", {{"cloudOptimizerMinimumAgeDays", 30}},
            item(r + "/a.pdf", 20 * MB, now.addDays(-10)), false},
        {"age: exactly at the cut-off passes", {{"cloudOptimizerMinimumAgeDays", 30}}, item(r + "/a.pdf", 20 * MB, now.addDays(-30)), true},
        {"negative age: no age test", {{"cloudOptimizerMinimumAgeDays", -3}}, item(r + "/a.pdf", 20 * MB, now), true},
        {"not uploaded: dropped by default", {}, item(r + "/a.pdf", 20 * MB, now, std::nullopt, false), false},
        {"not uploaded: kept with the filter off", {{"cloudOptimizerOnlyUploaded", false}},
            item(r + "/a.pdf", 20 * MB, now, std::nullopt, false), true},
        {"sensitive: a projects folder below the root", {}, item(r + "/Projects/a.pdf", 20 * MB, now), false},
        {"sensitive: a .git folder below the root", {}, item(r + "/code/.git/pack", 20 * MB, now), false},
        {"sensitive: the cloud folder's trash", {},
            item("/h/Library/Mobile Documents/com~apple~CloudDocs/.Trash/a.pdf", 20 * MB, now, std::nullopt, true, "/h/Library"), false},
        {"sensitive: a root below a Library folder hides nothing by itself", {},
            item("/home/u/Library/Cloud/docs/a.pdf", 20 * MB, now, std::nullopt, true, "/home/u/Library/Cloud"), true},
        {"sensitive: off keeps a projects folder", {{"cloudOptimizerIgnoreSensitiveFolders", false}},
            item(r + "/Projects/a.pdf", 20 * MB, now), true},
        {"safe mode: SQLITE in capitals is dropped", {}, item(r + "/Data.SQLITE", 20 * MB, now), false},
        {"safe mode: a file without extension inside a package passes", {}, item(r + "/Tool.app/binary", 20 * MB, now), true},
        {"aggressive mode keeps a disk image", {{"cloudOptimizerMode", "aggressive"}}, item(r + "/setup.dmg", 20 * MB, now), true},
        {"an unknown mode reads as safe", {{"cloudOptimizerMode", "turbo"}}, item(r + "/setup.dmg", 20 * MB, now), false},
        {"a mode of another type reads as safe", {{"cloudOptimizerMode", 3}}, item(r + "/setup.dmg", 20 * MB, now), false},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so no stored setting leaks into the next one.
        Defaults d;
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
            d.setValue(it.key(), it.value());
        EXPECT_EQ(passesFilters(c.item, CloudOptimizerSettings::read(d), now), c.kept) << c.what;
    }
}

TEST(CloudFilters, AnUnknownModeIsShownAsSafeAndNotRewritten)
{
    test::ScopedDefaults look;
    CloudFixture f;
    // A stored value that names no mode must read as safe everywhere, yet stay as stored: the
    // panel, the label and the filter agree, and neither showing the settings nor scanning writes
    // the value back.
    f.defaults.setString(QStringLiteral("cloudOptimizerMode"), QStringLiteral("turbo"));
    CloudOptimizerManager m(f.services());
    const QVariantMap s = m.settingsValue();
    EXPECT_EQ(s.value("modeSelection").toString(), QStringLiteral("safe"));
    EXPECT_EQ(
        CloudOptimizerManager::modeOptionLabel(QStringLiteral("turbo")), CloudOptimizerManager::modeOptionLabel(QStringLiteral("safe")));
    EXPECT_NE(CloudOptimizerManager::modeOptionLabel(QStringLiteral("aggressive")),
        CloudOptimizerManager::modeOptionLabel(QStringLiteral("safe")));
    // Large enough for the default minimum, and kept in aggressive mode, so an empty list can only
    // come from the safe mode's file types.
    f.file(QStringLiteral("setup.dmg"), 20 * MB);
    ASSERT_TRUE(CloudFixture::scanned(m));
    EXPECT_TRUE(m.items().isEmpty()); // filtered as the panel shows it: safe
    EXPECT_EQ(f.defaults.getString(QStringLiteral("cloudOptimizerMode")), QStringLiteral("turbo"));
}

TEST(CloudFilters, OptionLabels)
{
    test::ScopedDefaults look;
    EXPECT_EQ(CloudOptimizerManager::sizeOptionLabel(20), QStringLiteral("20 MB"));
    // An age of 14 has no label of its own and shares that of 0, while 30 has one.
    EXPECT_EQ(CloudOptimizerManager::ageOptionLabel(14), CloudOptimizerManager::ageOptionLabel(0));
    EXPECT_NE(CloudOptimizerManager::ageOptionLabel(30), CloudOptimizerManager::ageOptionLabel(0));
}

TEST(CloudKinds, KindsByExtensionAndTheirShares)
{
    // Capitals in the extension make no difference, only the last extension counts for
    // backup.tar.gz, and a name without an extension is "other".
    const struct {
        const char* name;
        const char* kind;
    } kinds[] = {
        {"IMG_1.JPG", "media"},
        {"talk.KEY", "document"},
        {"notes.txt", "document"},
        {"song.mp3", "media"},
        {"backup.tar.gz", "other"},
        {"README.md", "document"},
        {"Makefile", "other"},
        // Fault: kinds came from short lists of extensions, so a TIFF scan, a presentation of this
        // system's office suite and an Ogg sound were "other". They follow the shared MIME database.
        {"scan.tiff", "media"},
        {"talk.odp", "document"},
        {"voice.ogg", "media"},
        {"clip.webm", "media"},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(fileKind(QString::fromLatin1(k.name)), QString::fromLatin1(k.kind)) << k.name;

    const QDateTime t = QDateTime::currentDateTime();
    // An empty list has no total to divide by, so each share must come out as 0.
    EXPECT_EQ(kindFraction({}, QStringLiteral("document")), 0.0);
    EXPECT_EQ(kindFraction({}, QStringLiteral("other")), 0.0);
    EXPECT_EQ(kindFraction({item("/c/one.pdf", 1, t)}, QStringLiteral("document")), 1.0);
    EXPECT_EQ(kindFraction({item("/c/one.pdf", 1, t)}, QStringLiteral("media")), 0.0);
    // Shares go by bytes, not by number of files: 300 / (300 + 100) = 0.75 for the document, where
    // counting files would give 0.5.
    const QList<CloudFileItem> mixed = {item("/c/a.pdf", 300, t), item("/c/b.png", 100, t)};
    EXPECT_DOUBLE_EQ(kindFraction(mixed, QStringLiteral("document")), 0.75);
    EXPECT_DOUBLE_EQ(kindFraction(mixed, QStringLiteral("media")), 0.25);
}

TEST(CloudScan, CandidatesAreCompleteLocalCopiesOncePerPathLargestFirst)
{
    test::ScopedDefaults look;
    CloudFixture f;
    // Lowered from the default 10 MB, otherwise the 2 MB file would be filtered out and the
    // duplicate rule could not be seen.
    f.defaults.setInt(QStringLiteral("cloudOptimizerMinimumSizeMB"), 1);
    f.file(QStringLiteral("docs/small.pdf"), 2 * MB, {{"lastUsed", "2026-11-01T10:00:00Z"}});
    f.file(QStringLiteral("docs/big.mov"), 50 * MB, {{"status", "downloaded"}});
    // If this entry won, the file would count as not uploaded and be dropped by the default
    // filter, so small.pdf in the result shows which entry was taken.
    f.file(QStringLiteral("docs/small.pdf"), 2 * MB, {{"uploaded", false}}); // the same path again: the first counts
    f.file(QStringLiteral("docs/online.pdf"), 30 * MB, {{"status", "notDownloaded"}});
    // The null status is kept by file(), which fills in only missing keys. A copy without a known
    // status is not taken as complete.
    f.file(QStringLiteral("docs/nostate.pdf"), 30 * MB, {{"status", QJsonValue()}});
    QDir().mkpath(f.root + QStringLiteral("/folder"));
    // Added by hand because file() would create a regular file. The folder has a complete state
    // and still must not become a candidate.
    f.files.append(QJsonObject{{"path", "folder"}, {"status", "current"}, {"uploaded", true}});
    f.write();
    // The relative target resolves inside the cloud folder. Following the link would offer the 50
    // MB of big.mov a second time under another name.
    ASSERT_EQ(symlink("docs/big.mov", QFile::encodeName(f.root + QStringLiteral("/link.mov")).constData()), 0);
    f.files.append(QJsonObject{{"path", "link.mov"}, {"status", "current"}, {"uploaded", true}});
    f.write();

    CloudOptimizerManager m(f.services());
    ASSERT_TRUE(CloudFixture::scanned(m));
    EXPECT_EQ(test::namesOf(m.items()), (QStringList{"big.mov", "small.pdf"}));
    EXPECT_EQ(m.cachedScanItems().size(), 2);
    EXPECT_TRUE(m.items()[1].isUploaded); // the first entry of the path
    EXPECT_TRUE(m.items()[1].lastAccessed.has_value());
    EXPECT_EQ(m.items()[0].downloadStatus, QStringLiteral("downloaded"));
    EXPECT_EQ(m.selectedCount(), 2);
    // 50 MB and 2 MB; everything that passes starts selected.
    EXPECT_EQ(m.selectedSize(), 52 * MB);
    EXPECT_TRUE(m.hasScanned());
    EXPECT_FALSE(m.isScanning());
    EXPECT_EQ(m.rows()->property("count").toInt(), 2);
}

TEST(CloudScan, WithNoProviderTheScanPublishesAnEmptyList)
{
    test::ScopedDefaults look;
    // A provider without roots, as when there is no cloud client. The manager must still finish
    // its scan, so that the screen does not wait for a result.
    struct NoDrive final : CloudDrive {
        QList<CloudRoot> roots() const override { return {}; }
        QList<CloudLocalCopy> localCopies(std::stop_token) const override { return {}; }
        CloudEvictResult evict(const QString&) override { return {false, "none"}; }
    } none;
    CloudFixture f;
    auto s = f.services();
    s.drive = &none;
    CloudOptimizerManager m(s);
    // With no folder to read there is nothing that could be refused, so no access notice may
    // appear.
    EXPECT_TRUE(m.hasFullDiskAccess());
    ASSERT_TRUE(CloudFixture::scanned(m));
    EXPECT_TRUE(m.items().isEmpty());
    EXPECT_EQ(m.contentState(false, true), QStringLiteral("completed"));
}

TEST(CloudScan, AnUnreadableCloudFolderStopsTheScanAndShowsTheNotice)
{
    test::ScopedDefaults look;
    CloudFixture f;
    // A cloud folder that exists and cannot be listed (a file in its place reads so even for root).
    QDir(f.root).removeRecursively();
    // Listing a regular file as a folder fails for every user, whereas removed permission bits
    // would not stop root.
    QFile blocker(f.root);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CloudOptimizerManager m(f.services());
    EXPECT_FALSE(m.hasFullDiskAccess());
    EXPECT_EQ(m.unreadableFolder(), f.root) << "the notice names the folder to make readable";
    // The scan must give up before it reaches the provider: the flag is already down on return and
    // the listing count stays at 0.
    m.startScan();
    EXPECT_FALSE(m.isScanning());
    EXPECT_EQ(f.drive.listings.load(), 0);
    // The second argument tells whether the screen has already asked for access; the same
    // unreadable folder gives "completed" before that and "noAccess" after it.
    EXPECT_EQ(m.contentState(false, false), QStringLiteral("completed")); // not before the screen asked
    EXPECT_EQ(m.contentState(false, true), QStringLiteral("noAccess"));
    QFile::remove(f.root);
    // Access is kept as a state, so it has to be checked again after the folder changed on disk.
    m.checkFullDiskAccess(); // an absent cloud folder is nothing to be refused
    EXPECT_TRUE(m.hasFullDiskAccess());
    EXPECT_EQ(m.unreadableFolder(), QString());
}

TEST(CloudScan, ANewScanMakesThePendingPublicationStale)
{
    test::ScopedDefaults look;
    CloudFixture f;
    f.file(QStringLiteral("old.pdf"), 20 * MB);
    // The 50 ms wait before publication is the window in which the second scan has to start.
    CloudOptimizerManager m(f.services(50));
    int published = 0;
    QObject::connect(&m, &CloudOptimizerManager::scanPublished, [&] { ++published; });
    // The first scan gathers; during its wait a second scan starts whose listing is held.
    bool restarted = false;
    QObject::connect(&m, &CloudOptimizerManager::stateChanged, [&] {
        if (!restarted && !m.currentScanPath().isEmpty()) {
            // Set before startScan(), since a state change sent from within that call would
            // otherwise enter this branch again.
            restarted = true;
            f.file(QStringLiteral("new.pdf"), 30 * MB);
            // Must come before startScan(), or the second listing could finish before it is held.
            f.drive.hold();
            m.startScan();
        }
    });
    m.startScan();
    ASSERT_TRUE(CloudFixture::waitFor([&] { return restarted; }));
    CloudFixture::spin(300); // long past the first scan's wait
    // The first scan's wait has passed and yet nothing was published: its result was dropped when
    // the second scan began, and the list is still empty.
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(m.isScanning());
    EXPECT_TRUE(m.items().isEmpty());
    f.drive.release();
    ASSERT_TRUE(CloudFixture::waitFor([&] { return published == 1; }));
    // The one publication comes from the second scan and so has both files, the 30 MB one first.
    EXPECT_EQ(test::namesOf(m.items()), (QStringList{"new.pdf", "old.pdf"}));
    EXPECT_FALSE(m.isScanning());
}

TEST(CloudScan, TheWindowsAbortLowersTheFlagAndTheScanStillPublishes)
{
    test::ScopedDefaults look;
    CloudFixture f;
    f.file(QStringLiteral("a.pdf"), 20 * MB);
    CloudOptimizerManager m(f.services(20));
    bool published = false;
    QObject::connect(&m, &CloudOptimizerManager::scanPublished, [&] { published = true; });
    m.startScan();
    // Lowers the flag without starting a new scan. Only a newer scan makes a result stale, so this
    // one is still published.
    m.setIsScanning(false);
    m.setHasScanned(false);
    ASSERT_TRUE(CloudFixture::waitFor([&] { return published; }));
    EXPECT_EQ(m.items().size(), 1);
}

TEST(CloudSelection, SelectAllOverTwoOfTenAndDeselectAll)
{
    test::ScopedDefaults look;
    CloudFixture f;
    // The first two files are named report-0 and report-1, the others file-2 to file-9. Sizes run
    // from 20 to 29 MB, so all of them pass the default minimum and no two are equal.
    for (int i = 0; i < 10; ++i)
        f.file(QStringLiteral("docs/%1%2.pdf").arg(i < 2 ? "report-" : "file-").arg(i), (20 + i) * MB);
    CloudOptimizerManager m(f.services());
    ASSERT_TRUE(CloudFixture::scanned(m));
    ASSERT_EQ(m.selectedCount(), 10);
    int changes = 0;
    QObject::connect(&m, &CloudOptimizerManager::selectionChanged, [&] { ++changes; });
    // The query is trimmed and compared without regard to case, so it finds the two report files.
    m.setSearchQuery(QStringLiteral("  REPORT "));
    EXPECT_EQ(m.rows()->property("count").toInt(), 2);
    EXPECT_TRUE(m.allVisibleSelected());
    // Setting the query may send the signal as well, so the count starts again just before the
    // step it measures.
    changes = 0;
    // Both visible files are selected, so the toggle clears them and leaves the eight hidden ones
    // alone: 10 - 2 = 8.
    m.toggleSelectAllVisible();
    EXPECT_EQ(changes, 1); // one batch change
    EXPECT_EQ(m.selectedCount(), 8);
    EXPECT_FALSE(m.allVisibleSelected());
    // With no visible file selected the toggle selects the visible ones again, which brings the
    // count back to 10.
    m.toggleSelectAllVisible();
    EXPECT_EQ(m.selectedCount(), 10);
    m.toggleSelectAllVisible();
    m.setSearchQuery(QStringLiteral("   ")); // spaces show everything
    EXPECT_EQ(m.rows()->property("count").toInt(), 10);
    m.setAllSelected(false);
    EXPECT_EQ(m.selectedCount(), 0);
    EXPECT_EQ(m.selectedSize(), 0);
    // A search matching a path, not the name.
    m.setSearchQuery(QStringLiteral("/docs/"));
    EXPECT_EQ(m.rows()->property("count").toInt(), 10);
    m.setSearchQuery(QStringLiteral("nothing-matches"));
    EXPECT_EQ(m.rows()->property("count").toInt(), 0);
    // A search that finds nothing hides the rows but does not empty the list, so the screen stays
    // on the results and the search can be changed.
    EXPECT_EQ(m.contentState(false, true), QStringLiteral("results"));
    m.toggleSelection(QUuid::createUuid().toString()); // not listed: nothing changes
    EXPECT_EQ(m.selectedCount(), 0);
}

TEST(CloudSelection, RefilteringUsesTheCacheAndSelectsEveryShownItemAgain)
{
    test::ScopedDefaults look;
    CloudFixture f;
    f.file(QStringLiteral("a.pdf"), 20 * MB);
    f.file(QStringLiteral("b.pdf"), 60 * MB);
    CloudOptimizerManager m(f.services());
    // Before any candidates, a setting change starts a scan.
    m.setSetting(QStringLiteral("cloudOptimizerMinimumSizeMB"), 10);
    ASSERT_TRUE(CloudFixture::waitFor([&] { return m.hasScanned(); }));
    EXPECT_EQ(f.drive.listings.load(), 1);
    ASSERT_EQ(m.items().size(), 2);
    // Items are sorted largest first, so this deselects b.pdf, the one that remains after the next
    // setting change.
    m.toggleSelection(m.items()[0].id.toString());
    m.setSetting(QStringLiteral("cloudOptimizerMinimumSizeMB"), 50);
    EXPECT_EQ(f.drive.listings.load(), 1); // no new listing
    EXPECT_EQ(test::namesOf(m.items()), QStringList{"b.pdf"});
    // b.pdf was deselected a moment ago; it counts again because filtering anew builds the
    // selection from the shown items.
    EXPECT_EQ(m.selectedCount(), 1);
    // a.pdf comes back from the cached candidates. Had the cache been narrowed to the last filter,
    // only a new listing could have returned it.
    m.setSetting(QStringLiteral("cloudOptimizerMinimumSizeMB"), 10);
    EXPECT_EQ(m.selectedCount(), 2);
    // The final report filters nothing.
    m.toggleSelection(m.items()[0].id.toString());
    // One item is deselected at this point. If this setting also filtered anew, the count would go
    // back to 2 instead of staying at 1.
    m.setSetting(QStringLiteral("cloudOptimizerFinalReport"), false);
    EXPECT_EQ(m.selectedCount(), 1);
    EXPECT_EQ(f.defaults.getBool(QStringLiteral("cloudOptimizerFinalReport")), false);
}

TEST(CloudEviction, OnlyFreedCopiesCountAndAFailedOneStaysSelected)
{
    test::ScopedDefaults look;
    // Freeing copies must work the same with the final report on and off; only the report and its
    // notification may differ.
    for (bool report : {true, false}) {
        CloudFixture f;
        f.defaults.setBool(QStringLiteral("cloudOptimizerFinalReport"), report);
        f.file(QStringLiteral("a.pdf"), 30 * MB);
        // The evict key makes the provider refuse this file. It is the middle one by size, so the
        // run has to go on after a failure.
        f.file(QStringLiteral("b.pdf"), 20 * MB, {{"evict", "fail"}});
        f.file(QStringLiteral("c.pdf"), 10 * MB);
        CloudOptimizerManager m(f.services());
        ASSERT_TRUE(CloudFixture::scanned(m));
        ASSERT_EQ(m.selectedCount(), 3);
        ASSERT_TRUE(CloudFixture::optimized(m));

        // 30 MB and 10 MB; the 20 MB of the failed copy are not counted.
        EXPECT_EQ(m.totalFreedSpace(), 40 * MB) << report;
        EXPECT_EQ(test::namesOf(m.items()), QStringList{"b.pdf"}) << report;
        EXPECT_TRUE(m.items()[0].isSelected) << report;
        // Freed files have to leave the cache too, or the next setting change would list them
        // again.
        EXPECT_EQ(test::namesOf(m.cachedScanItems()), QStringList{"b.pdf"}) << report;
        EXPECT_EQ(f.lines.size(), 1);
        EXPECT_TRUE(f.lines.value(0).startsWith(QStringLiteral("Failed to evict item: b.pdf, error: "))) << report;
        if (report) {
            ASSERT_TRUE(m.lastOptimizationReport().has_value());
            EXPECT_EQ(m.lastOptimizationReport()->itemCount, 2);
            EXPECT_EQ(m.lastOptimizationReport()->freedBytes, 40 * MB);
            ASSERT_EQ(f.reports.size(), 1);
            const CleanupReport& r = f.reports[0];
            EXPECT_EQ(r.itemsRemoved(), 2);
            EXPECT_EQ(r.bytesFreed(), 40 * MB);
            EXPECT_TRUE(r.showSheet());
            EXPECT_TRUE(r.postSystemNotification());
            // The report has a result for every requested file, the failed one included, while
            // itemsRemoved counts just the two that were freed.
            ASSERT_EQ(r.itemResults().size(), 3);
            EXPECT_EQ(r.failedCount(), 1);
            // Results follow the order of the list, largest first: a.pdf, b.pdf, c.pdf.
            EXPECT_EQ(r.itemResults()[1].status(), CleanupItemStatus::failed);
            EXPECT_EQ(r.itemResults()[1].path(), f.root + QStringLiteral("/b.pdf"));
            EXPECT_FALSE(m.reportText().isEmpty());
        } else {
            // The space was freed all the same; with the setting off, neither a stored report nor
            // a posted one may result from it.
            EXPECT_FALSE(m.lastOptimizationReport().has_value());
            EXPECT_TRUE(f.reports.isEmpty());
        }
        // The client was asked: the freed copies are no longer complete local copies.
        f.lines.clear();
        ASSERT_TRUE(CloudFixture::scanned(m));
        EXPECT_EQ(test::namesOf(m.items()), QStringList{"b.pdf"}) << report;
        EXPECT_FALSE(m.lastOptimizationReport().has_value()); // cleared by every scan
    }
}

TEST(CloudEviction, NothingSelectedChangesNothing)
{
    test::ScopedDefaults look;
    CloudFixture f;
    f.file(QStringLiteral("a.pdf"), 30 * MB);
    CloudOptimizerManager m(f.services());
    ASSERT_TRUE(CloudFixture::scanned(m));
    m.setAllSelected(false);
    // The completion callback has to come even when there is nothing to do; a caller waiting for
    // it would otherwise hang, and here the helper would time out.
    ASSERT_TRUE(CloudFixture::optimized(m));
    EXPECT_EQ(m.totalFreedSpace(), 0);
    EXPECT_EQ(m.items().size(), 1);
    // An empty run posts no report although the final report setting was not turned off.
    EXPECT_TRUE(f.reports.isEmpty());
    EXPECT_FALSE(m.lastOptimizationReport().has_value());
}

TEST(CloudScreenRules, ContentStates)
{
    test::ScopedDefaults look;
    CloudFixture f;
    // The 20 ms wait keeps the scan unpublished, so the states of a running scan can be read right
    // after startScan().
    CloudOptimizerManager m(f.services(20));
    // The first argument tells that the tool's scan is queued. This shows as waiting only while no
    // scan runs; once one does, "scanning" wins.
    EXPECT_EQ(m.contentState(true, false), QStringLiteral("waiting"));
    EXPECT_EQ(m.contentState(false, false), QStringLiteral("completed"));
    m.startScan();
    EXPECT_EQ(m.contentState(false, true), QStringLiteral("scanning"));
    EXPECT_EQ(m.contentState(true, true), QStringLiteral("scanning")); // running, not waiting
    // A running scan is enough to prevent an automatic one, even when nothing is queued.
    EXPECT_FALSE(m.needsAutomaticScan(false));
}

TEST(CloudScreenRules, ADoubleRequestThroughTheQueueGivesOneScan)
{
    test::ScopedDefaults look;
    test::CapturedDiagnostics diag;
    CloudFixture f;
    f.file(QStringLiteral("a.pdf"), 30 * MB);
    CloudOptimizerManager m(f.services());
    ToolScanQueueManager queue;
    // The intro's start and the tool's appearance both ask while nothing has run.
    m.startQueuedScan(&queue);
    // After the first request the scan is either still queued or already running. The argument
    // covers the first case and the manager's own state the second, so no second request is made.
    if (m.needsAutomaticScan(queue.isQueued(ZirezuvSidebarItem::cloudOptimizer)))
        m.startQueuedScan(&queue);
    ASSERT_TRUE(CloudFixture::waitFor([&] { return m.hasScanned(); }));
    // Gives a wrongly queued second scan time to reach the provider before the listings are
    // counted.
    CloudFixture::spin(100);
    EXPECT_EQ(f.drive.listings.load(), 1);
    EXPECT_GE(diag.withTag(QStringLiteral("CloudOptimizerView")).size(), 1);
    // The line must show the state from before the scan, so it has to be written before
    // startScan() raises the flag.
    EXPECT_TRUE(diag.withTag(QStringLiteral("CloudOptimizerView"))[0].startsWith(
        QStringLiteral("[CloudOptimizerView] startQueuedScan executing. isScanning=false, hasScanned=false")));
}

namespace {

// The fixture provider with a search outcome and eviction answers of the test's choosing.
struct ClientDrive final : CloudDrive {
    explicit ClientDrive(QString states) : inner(std::move(states)) {}
    // Only a found client yields cloud folders; with the other outcomes the scan has nothing to
    // list, whatever the states file says.
    QList<CloudRoot> roots() const override
    {
        return search.outcome == CloudClientSearch::Outcome::found ? inner.roots() : QList<CloudRoot>();
    }
    QList<CloudLocalCopy> localCopies(std::stop_token stop) const override { return inner.localCopies(stop); }
    CloudEvictResult evict(const QString& path) override { return inner.evict(path); }
    // Answers in the order of the paths, one result for each. A name without a prepared answer
    // gets a default result, which the manager takes as freed. The request does not reach the
    // inner provider, so the states file stays as it was and a later scan finds the freed files
    // again.
    QList<CloudEvictResult> evictAll(const QStringList& paths, std::stop_token) override
    {
        batches << paths;
        QList<CloudEvictResult> out;
        for (const QString& p : paths)
            out << answers.value(QFileInfo(p).fileName(), CloudEvictResult{});
        return out;
    }
    CloudClientSearch clientSearch() const override { return search; }
    FixtureCloudDrive inner;
    CloudClientSearch search;
    QHash<QString, CloudEvictResult> answers;
    // One entry per request, which shows whether the manager asks once for the whole selection or
    // file by file.
    QList<QStringList> batches;
};

} // namespace

TEST(CloudClients, WithNoClientThatFreesCopiesTheCompletedViewSaysSoAndWhereItLooked)
{
    test::ScopedDefaults look;
    const QString home = QDir::homePath();
    struct Case {
        CloudClientSearch search;
        const char* state;
        QString title;
        QString message;
        QString lookedFor;
    };
    // The search reports full paths, but the screen text shortens the home folder to ~, so the
    // expected text is written out separately.
    const QStringList configs{
        home + QStringLiteral("/.config/Nextcloud/nextcloud.cfg"), home + QStringLiteral("/.config/ownCloud/owncloud.cfg")};
    const QString looked = sz::format(localized("cloud_optimizer_looked_for_format"),
        QStringLiteral("~/.config/Nextcloud/nextcloud.cfg, ~/.config/ownCloud/owncloud.cfg"));
    const QString note = localized("cloud_optimizer_plain_folders_note");
    // Where no client can free copies, the message ends with the note on plain folders after a
    // blank line, and the places searched are shown. A found client with nothing to free gets the
    // ordinary texts and no such line.
    const Case cases[] = {
        {{CloudClientSearch::Outcome::notFound, {}, configs}, "notFound", localized("cloud_optimizer_no_client_title"),
            localized("cloud_optimizer_no_client_message") + QStringLiteral("\n\n") + note, looked},
        {{CloudClientSearch::Outcome::noVirtualFiles, QStringLiteral("Nextcloud"), configs}, "noVirtualFiles",
            localized("cloud_optimizer_no_virtual_files_title"),
            sz::format(localized("cloud_optimizer_no_virtual_files_format"), QStringLiteral("Nextcloud")) + QStringLiteral("\n\n") + note,
            looked},
        {{CloudClientSearch::Outcome::found, {}, configs}, "found", localized("cloud_optimizer_all_optimized"),
            localized("cloud_optimizer_no_files"), QString()},
    };
    for (const Case& c : cases) {
        // No files are added, so all three outcomes end in the same "completed" state and differ
        // only in the client state and the texts.
        CloudFixture f;
        ClientDrive drive(f.states);
        drive.search = c.search;
        auto s = f.services();
        s.drive = &drive;
        CloudOptimizerManager m(s);
        ASSERT_TRUE(CloudFixture::scanned(m));
        EXPECT_EQ(m.contentState(false, true), QStringLiteral("completed")) << c.state;
        EXPECT_EQ(m.clientState(), QLatin1String(c.state));
        EXPECT_EQ(m.completedTitle(), c.title) << c.state;
        EXPECT_EQ(m.completedMessage(), c.message) << c.state;
        EXPECT_EQ(m.lookedForText(), c.lookedFor) << c.state;
    }
    // The English words the screen shows where nothing was found.
    EXPECT_EQ(localized("cloud_optimizer_no_client_title"), QStringLiteral("No Online-Only Cloud Client Found"));
}

TEST(CloudClients, ACopyTheClientDidNotFreeStaysListedAndTheRunSaysWhy)
{
    test::ScopedDefaults look;
    using Reason = CloudEvictResult::Reason;
    CloudFixture f;
    f.file(QStringLiteral("a.pdf"), 30 * MB);
    f.file(QStringLiteral("b.pdf"), 20 * MB);
    f.file(QStringLiteral("c.pdf"), 10 * MB);
    f.file(QStringLiteral("d.pdf"), 15 * MB);
    ClientDrive drive(f.states);
    // b.pdf and d.pdf fail for the same reason and c.pdf for another, which lets the test see
    // whether equal messages are merged.
    drive.answers.insert(
        QStringLiteral("b.pdf"), {false, QStringLiteral("no client answers"), Reason::clientNotRunning, QStringLiteral("Nextcloud")});
    drive.answers.insert(QStringLiteral("c.pdf"), {false, QStringLiteral("not freed yet"), Reason::pending, QStringLiteral("Nextcloud")});
    drive.answers.insert(
        QStringLiteral("d.pdf"), {false, QStringLiteral("no client answers"), Reason::clientNotRunning, QStringLiteral("Nextcloud")});
    auto s = f.services();
    s.drive = &drive;
    CloudOptimizerManager m(s);
    ASSERT_TRUE(CloudFixture::scanned(m));
    ASSERT_TRUE(CloudFixture::optimized(m));

    // One request for the whole selection, largest first.
    ASSERT_EQ(drive.batches.size(), 1);
    EXPECT_EQ(drive.batches[0].size(), 4);
    // Only a.pdf was freed. The pending c.pdf does not count yet, although the client may still
    // free it.
    EXPECT_EQ(m.totalFreedSpace(), 30 * MB);
    // Still largest first: 20, 15 and 10 MB.
    EXPECT_EQ(test::namesOf(m.items()), (QStringList{"b.pdf", "d.pdf", "c.pdf"}));
    const QString start = QStringLiteral("Start the Nextcloud client to free local copies.");
    const QString pending = sz::format(localized("cloud_optimizer_free_pending_format"), QStringLiteral("Nextcloud"));
    // Three copies failed but only two lines appear: the message shared by b.pdf and d.pdf is
    // given once, and the lines follow the order in which the reasons first occur.
    EXPECT_EQ(m.evictProblem(), start + QLatin1Char('\n') + pending);
    ASSERT_EQ(f.reports.size(), 1);
    // The report keeps its usual detail text and adds the same lines below it.
    EXPECT_EQ(f.reports[0].detail().value_or(QString()),
        localized("cloud_optimizer_report_detail") + QLatin1Char('\n') + start + QLatin1Char('\n') + pending);
    ASSERT_EQ(f.reports[0].itemResults().size(), 4);
    // Index 1 is b.pdf, second by size. A single result has just its own reason, not the joined
    // text of the run.
    EXPECT_EQ(f.reports[0].itemResults()[1].detail().value_or(QString()), start);
    // A new scan starts with no problem shown.
    ASSERT_TRUE(CloudFixture::scanned(m));
    EXPECT_TRUE(m.evictProblem().isEmpty());
}
