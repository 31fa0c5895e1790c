#include "TrashFixture.h"
#include "support/TestEnvironment.h"
#include "support/MeasuredTree.h"
#include "support/TreeBuilder.h"
#include "platform/Defaults.h"
#include "tools/trash/TrashDownloadsEngine.h"
#include "tools/trash/TrashRowsModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sz;
using namespace sz::trash;
using sz::test::TrashFixture;

namespace {

TEST(TrashModel, CategoryTypesByRawValue)
{
    const std::vector<std::pair<const char*, std::optional<TrashDownloadCategoryType>>> cases = {
        {"trash", TrashDownloadCategoryType::trash},
        {"downloads", TrashDownloadCategoryType::downloads},
        {"Trash", std::nullopt},
        {"DOWNLOADS", std::nullopt},
        {"", std::nullopt},
        {"trash ", std::nullopt},
    };
    for (const auto& [raw, type] : cases)
        EXPECT_EQ(categoryTypeFromRawValue(QString::fromLatin1(raw)), type) << raw;
    for (TrashDownloadCategoryType t : allCategoryTypes())
        EXPECT_EQ(categoryTypeFromRawValue(rawValue(t)), t);
}

// Fault: a folder put in the Trash counted 1, whatever it held. A category counts what its items
// hold: an item of 12 entries 12, one of 0 or 1 entry 1 each.
TEST(TrashModel, CategoryTotalsCountWhatTheItemsHold)
{
    TrashDownloadCategory c;
    for (const auto& [count, size] : std::vector<std::pair<int, qint64>>{{0, 10}, {1, 20}, {12, 300}}) {
        CacheItem i;
        i.itemsCount = count;
        i.sizeBytes = size;
        c.items.append(i);
    }
    EXPECT_EQ(c.itemCount(), 14);
    EXPECT_EQ(c.totalSize(), 330);
    EXPECT_EQ(TrashDownloadCategory{}.itemCount(), 0);
}

// A card of one item says "1 item", in the table's language, never "1 items"; a folder of twelve
// files counts twelve.
TEST(TrashModel, ACardOfOneItemSaysItInTheSingular)
{
    for (const auto& [itemsCount, expected] : std::vector<std::pair<int, const char*>>{{1, "1 item"}, {0, "1 item"}, {12, "12 items"}}) {
        TrashDownloadCategory c;
        CacheItem i;
        i.itemsCount = itemsCount;
        i.sizeBytes = 4096;
        c.items.append(i);
        EXPECT_TRUE(TrashRowsModel::subtitle(c).endsWith(QString::fromLatin1(expected))) << TrashRowsModel::subtitle(c).toStdString();
    }
}

// An empty category says that it is clean in every language, not the button's verb ("Bereinigen").
TEST(TrashModel, AnEmptyCategorySaysItIsClean)
{
    test::ScopedDefaults defaults;
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_EQ(TrashRowsModel::subtitle(TrashDownloadCategory{}), QStringLiteral("Alles sauber"));
}

TEST(TrashSettings, MinimumAgeReading)
{
    const QString key = sz::prefs::name(sz::prefs::trashDownloadsMinimumTrashAgeDays);
    const std::vector<std::pair<QVariant, int>> cases = {
        {QVariant(), 7},
        {qlonglong(0), 0},
        {qlonglong(-5), 0},
        {qlonglong(30), 30},
        {qlonglong(1), 1},
        {QStringLiteral("30"), 0},
        {true, 0},
        {12.0, 12},
        {0.5, 0},
    };
    for (const auto& [stored, days] : cases) {
        Defaults d;
        d.setValue(key, stored);
        EXPECT_EQ(minimumAgeDays(d, key), days) << stored.toString().toStdString();
    }
}

TEST(TrashDates, MinimumAgeJudgesTheDateAddedFirst)
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto ago = [&](int d) { return std::optional<QDateTime>(now.addDays(-d)); };
    struct Case {
        const char* what;
        std::optional<EntryDates> dates;
        int days;
        bool meets;
    };
    const Case cases[] = {
        {"no minimum passes without dates", std::nullopt, 0, true},
        {"unreadable entry", std::nullopt, 7, false},
        {"no dates at all", EntryDates{}, 7, false},
        {"added ten days ago", EntryDates{ago(10), ago(1), ago(1)}, 7, true},
        {"added two days ago, older content", EntryDates{ago(2), ago(30), ago(30)}, 7, false},
        {"no date added: modification date", EntryDates{std::nullopt, ago(8), ago(1)}, 7, true},
        {"only a creation date", EntryDates{std::nullopt, std::nullopt, ago(9)}, 7, true},
        {"exactly at the cutoff is not before it", EntryDates{ago(7), {}, {}}, 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meetsMinimumAge(c.dates, c.days, now), c.meets) << c.what;
}

TEST(TrashDates, TrashInfoRecords)
{
    const QDateTime expected(QDate(2024, 3, 9), QTime(22, 32, 8));
    struct Case {
        const char* text;
        bool parsed;
    };
    const Case cases[] = {
        {"[Trash Info]\nPath=/home/u/a.txt\nDeletionDate=2024-03-09T22:32:08\n", true},
        {"[Trash Info]\r\nPath=/home/u/a.txt\r\nDeletionDate=2024-03-09T22:32:08\r\n", true},
        {"# made by hand\n[Trash Info]\nDeletionDate=2024-03-09T22:32:08", true},
        {"[Trash Info]\nPath=/home/u/a.txt\n", false},
        {"Path=/home/u/a.txt\nDeletionDate=2024-03-09T22:32:08\n", false},
        {"[Other]\nDeletionDate=2024-03-09T22:32:08\n", false},
        {"[Trash Info]\nDeletionDate=2024-13-09T22:32:08\n", false},
        {"[Trash Info]\nDeletionDate=yesterday\n", false},
        {"[Trash Info]\nDeletionDate=2024-03-09 22:32:08\n", false},
        {"[Trash Info]\nDeletionDate=2020-02-30T25:61:00\n", false},
        {"[Trash Info]\nDeletionDate=2024-03-09T22:32:08\nDeletionDate=2024-03-10T22:32:08\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const auto d = trashInfoDeletionDate(QByteArray(c.text));
        EXPECT_EQ(d.has_value(), c.parsed) << c.text;
        if (d && c.parsed) {
            EXPECT_EQ(*d, expected) << c.text;
        }
    }
}

// Only the record tells when an entry was put in the Trash, and a date to come is none.
TEST(TrashDates, ATrashEntryIsDatedByItsRecordAloneAndNeverByADateToCome)
{
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(trashedDate(std::nullopt, now), std::nullopt);
    EXPECT_EQ(trashedDate(now.addDays(-3), now), now.addDays(-3));
    EXPECT_EQ(trashedDate(now, now), now);
    EXPECT_EQ(trashedDate(now.addSecs(60), now), std::nullopt);
    EXPECT_EQ(trashedDate(QDateTime(QDate(2099, 1, 1), QTime(10, 0)), now), std::nullopt);
}

TEST(TrashMeasure, FoldersCountEveryEntryAndSumTheFileSizes)
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/folder");
    test::writeFile(root + QStringLiteral("/a"), QByteArray(100, 'a'));
    test::writeFile(root + QStringLiteral("/b"), QByteArray(200, 'b'));
    test::writeFile(root + QStringLiteral("/.hidden"), QByteArray(300, 'c'));
    test::writeFile(root + QStringLiteral("/sub/d"), QByteArray(40, 'd'));
    test::writeFile(root + QStringLiteral("/sub/e"), QByteArray(5, 'e'));
    // A link is an entry that adds nothing; what it points to, inside or outside, is not followed.
    test::writeFile(tmp.path() + QStringLiteral("/outside/big"), QByteArray(100000, 'x'));
    test::makeLink(tmp.path() + QStringLiteral("/outside"), root + QStringLiteral("/sub/link"));
    // Hard links inside count once.
    ::link(QFile::encodeName(root + QStringLiteral("/a")).constData(), QFile::encodeName(root + QStringLiteral("/a2")).constData());

    const Measure m = measureItem(root);
    EXPECT_EQ(m.bytes, 100 + 200 + 300 + 40 + 5);
    EXPECT_EQ(m.count, 8); // a, b, .hidden, sub, d, e, link, a2

    struct Case {
        QString path;
        qint64 bytes;
        int count;
    };
    test::writeFile(tmp.path() + QStringLiteral("/empty"), {});
    QDir().mkpath(tmp.path() + QStringLiteral("/emptyfolder"));
    const Case cases[] = {
        {root + QStringLiteral("/b"), 200, 1},
        {tmp.path() + QStringLiteral("/empty"), 0, 1},
        {tmp.path() + QStringLiteral("/emptyfolder"), 0, 0},
        {tmp.path() + QStringLiteral("/missing"), 0, 0},
    };
    for (const Case& c : cases) {
        const Measure cm = measureItem(c.path);
        EXPECT_EQ(cm.bytes, c.bytes) << c.path.toStdString();
        EXPECT_EQ(cm.count, c.count) << c.path.toStdString();
    }
}

TEST(TrashFilters, TypeRulesByExtension)
{
    struct Case {
        const char* name;
        const char* type;
        bool passes;
    };
    const Case cases[] = {
        {"Photos.ZIP", "archives", true},
        {"Backup.tar.gz", "archives", true},
        {"x.7z", "archives", true},
        {"notes", "archives", false},
        {"zip", "archives", false},
        {"a.zipx", "archives", true}, // WinZip's form, a zip archive to the MIME database
        {"talk.odp", "documents", true},
        {"notes.md", "documents", true},
        {"Setup.DMG", "installers", true},
        {"tool.pkg", "installers", true},
        {"tool_1.2_amd64.deb", "installers", true},
        {"tool-1.2.x86_64.rpm", "installers", true},
        {"Tool-x86_64.AppImage", "installers", true},
        {"org.example.Tool.flatpakref", "installers", true},
        {"tool.debx", "installers", false},
        {"tool.deb", "archives", false},
        {"Report.pdf", "documents", true},
        {"sheet.XLSX", "documents", true},
        {"plan.numbers", "documents", true},
        {"photo.jpg", "documents", false},
        {"notes", "all", true},
        {"photo.jpg", "videos", true},
    };
    for (const Case& c : cases) {
        CacheItem i;
        i.name = QString::fromLatin1(c.name);
        i.path = QStringLiteral("/nowhere/") + i.name;
        Filters f;
        f.type = QString::fromLatin1(c.type);
        EXPECT_EQ(filteredItems({i}, f, QDateTime::currentDateTime(), {}).size(), c.passes ? 1 : 0) << c.name << " " << c.type;
    }
}

TEST(TrashFilters, SearchMatchesTheNameOnly)
{
    QList<CacheItem> items;
    for (const char* name : {"Report.pdf", "My Photos.zip", "setup.dmg"}) {
        CacheItem i;
        i.name = QString::fromLatin1(name);
        i.path = QStringLiteral("/home/u/Downloads/") + i.name;
        items.append(i);
    }
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"PDF", {QStringLiteral("Report.pdf")}},
        {" ", {QStringLiteral("My Photos.zip")}},
        {"Downloads", {}},
        {"", {QStringLiteral("Report.pdf"), QStringLiteral("My Photos.zip"), QStringLiteral("setup.dmg")}},
    };
    for (const auto& [query, names] : cases) {
        Filters f;
        f.search = QString::fromLatin1(query);
        QStringList got;
        for (const CacheItem& i : filteredItems(items, f, QDateTime::currentDateTime(), {}))
            got << i.name;
        EXPECT_EQ(got, names) << query;
    }
}

TEST(TrashFilters, AgeReadsTheModificationDateFromDiskForAnEntryListedWithoutADate)
{
    TrashFixture f;
    const QString old = TrashFixture::file(f.downloads() + QStringLiteral("/old.zip"), 10, f.daysAgo(31));
    const QString fresh = TrashFixture::file(f.downloads() + QStringLiteral("/fresh.zip"), 10, f.daysAgo(0));
    const QString gone = TrashFixture::file(f.downloads() + QStringLiteral("/gone.zip"), 10, f.daysAgo(40));
    // Born today with content 60 days old (copied or unpacked keeping its dates): the filter goes
    // by the modification date, not the birth time.
    const QString recreated = TrashFixture::file(f.downloads() + QStringLiteral("/recreated.zip"), 10, f.daysAgo(60));
    f.created.insert(recreated, f.daysAgo(0));
    QFile::remove(gone);
    QList<CacheItem> items;
    for (const QString& p : {old, fresh, gone, recreated}) {
        CacheItem i;
        i.path = p;
        i.name = QFileInfo(p).fileName();
        items.append(i);
    }
    Filters filters;
    filters.ageDays = 30;
    QStringList got;
    for (const CacheItem& i : filteredItems(items, filters, f.now, f.services().dates))
        got << i.name;
    EXPECT_EQ(got, (QStringList{QStringLiteral("old.zip"), QStringLiteral("recreated.zip")}));
    filters.ageDays = 0;
    EXPECT_EQ(filteredItems(items, filters, f.now, f.services().dates).size(), 4);
}

TEST(TrashFolders, HomeTrashAndTheVolumesOwnTrashes)
{
    TrashFixture f;
    const uint uid = uint(::getuid());
    const QString vol = f.tmp.path() + QStringLiteral("/media/usb");
    const QString other = f.tmp.path() + QStringLiteral("/media/other");
    const QString linked = f.tmp.path() + QStringLiteral("/media/linked");
    const QString net = f.tmp.path() + QStringLiteral("/net");
    QDir().mkpath(vol + QStringLiteral("/.Trash-") + QString::number(uid) + QStringLiteral("/files"));
    // A shared .Trash without the sticky bit is not trusted.
    QDir().mkpath(other + QStringLiteral("/.Trash/") + QString::number(uid));
    // A Trash that is a link is not used.
    QDir().mkpath(f.tmp.path() + QStringLiteral("/elsewhere"));
    QDir().mkpath(linked);
    test::makeLink(f.tmp.path() + QStringLiteral("/elsewhere"), linked + QStringLiteral("/.Trash-") + QString::number(uid));
    QDir().mkpath(net + QStringLiteral("/.Trash-") + QString::number(uid));
    const QList<MountEntry> mounts = {
        {8, 1, vol, QStringLiteral("ext4"), QStringLiteral("/dev/sdb1")},
        {8, 1, vol, QStringLiteral("ext4"), QStringLiteral("/dev/sdb1")},
        {8, 2, other, QStringLiteral("ext4"), QStringLiteral("/dev/sdb2")},
        {8, 3, linked, QStringLiteral("ext4"), QStringLiteral("/dev/sdb3")},
        {0, 40, net, QStringLiteral("nfs"), QStringLiteral("server:/export")},
    };
    QStringList roots;
    for (const TrashFolder& t : trashFolders(f.locations, mounts, uid))
        roots << t.root;
    EXPECT_EQ(roots, (QStringList{f.trashRoot(), vol + QStringLiteral("/.Trash-") + QString::number(uid)}));

    ::chmod(QFile::encodeName(other + QStringLiteral("/.Trash")).constData(), 01777);
    roots.clear();
    for (const TrashFolder& t : trashFolders(f.locations, mounts, uid))
        roots << t.root;
    EXPECT_TRUE(roots.contains(other + QStringLiteral("/.Trash/") + QString::number(uid)));
}

TEST(TrashFolders, AHomeTrashThatIsALinkIsNotListed)
{
    const uint uid = uint(::getuid());
    struct Case {
        const char* name;
        std::function<void(TrashFixture&)> arrange;
        bool listed;
    } cases[] = {
        {"a real folder", [](TrashFixture&) {}, true},
        {"not made yet", [](TrashFixture& f) { QDir(f.trashRoot()).removeRecursively(); }, true},
        {"a link to another folder",
            [](TrashFixture& f) {
                const QString elsewhere = f.tmp.path() + QStringLiteral("/Pictures");
                test::writeFile(elsewhere + QStringLiteral("/files/holiday.jpg"), QByteArray(100, 'p'));
                QDir(f.trashRoot()).removeRecursively();
                test::makeLink(elsewhere, f.trashRoot());
            },
            false},
        {"a file",
            [](TrashFixture& f) {
                QDir(f.trashRoot()).removeRecursively();
                test::writeFile(f.trashRoot(), "x");
            },
            false},
    };
    for (const Case& c : cases) {
        TrashFixture f;
        c.arrange(f);
        const QList<TrashFolder> found = trashFolders(f.locations, {}, uid);
        EXPECT_EQ(!found.isEmpty() && found.first().root == f.trashRoot() && found.first().isHome, c.listed) << c.name;
    }
}

TEST(TrashScan, EntriesWhoseNamesAreNotUtf8AreListedAndRemoved)
{
    TrashFixture f;
    const QByteArray files = QFile::encodeName(f.trashFiles());
    const QByteArray info = QFile::encodeName(f.trashRoot() + QStringLiteral("/info"));
    const QByteArray downloads = QFile::encodeName(f.downloads());
    auto make = [](const QByteArray& path, const QByteArray& data) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0) << path.toStdString();
        ASSERT_EQ(::write(fd, data.constData(), size_t(data.size())), ssize_t(data.size()));
        ::close(fd);
    };
    auto exists = [](const QByteArray& path) {
        struct stat st {};
        return ::lstat(path.constData(), &st) == 0;
    };
    // Two names that decode to the same text, and one in Downloads.
    make(files + "/caf\xe9.txt", QByteArray(10, 'a'));
    make(files + "/caf\xe8.txt", QByteArray(20, 'b'));
    make(info + "/caf\xe9.txt.trashinfo", "[Trash Info]\nPath=/home/u/caf%E9.txt\nDeletionDate=2020-01-01T10:00:00\n");
    make(downloads + "/setup-\xff.bin", QByteArray(30, 'c'));

    ScanInput input;
    input.trashes = {{f.trashRoot(), true}};
    input.downloads = f.downloads();
    input.trashMinimumDays = 7;
    input.downloadsMinimumDays = 0;
    input.now = f.now;
    const ScanOutput out = scanFolders(input);
    ASSERT_EQ(out.trash.size(), 2);
    ASSERT_EQ(out.downloads.size(), 1);
    EXPECT_EQ(out.trash[0].item.sizeBytes, 20);
    EXPECT_EQ(out.trash[1].item.sizeBytes, 10);
    EXPECT_TRUE(out.trash[1].item.isSelected) << "its record's date is read";
    EXPECT_EQ(out.downloads[0].item.sizeBytes, 30);

    EXPECT_EQ(removeItemVerified(out.trash[1].origin).status, RemovalStatus::removed);
    EXPECT_FALSE(exists(files + "/caf\xe9.txt"));
    EXPECT_FALSE(exists(info + "/caf\xe9.txt.trashinfo"));
    EXPECT_TRUE(exists(files + "/caf\xe8.txt")) << "its look-alike stays";
    EXPECT_EQ(removeItemVerified(out.downloads[0].origin).status, RemovalStatus::removed);
    EXPECT_FALSE(exists(downloads + "/setup-\xff.bin"));
}

// Seen: with the program's descriptors all taken, the Trash of 50 old entries read as "All
// Clean". The scan says each place it could not read, and why: the Trash's folder when it cannot
// be listed, and an entry that cannot be opened, which is not listed (nothing being known of it),
// while what could be read is.
TEST(TrashScan, WhatCannotBeOpenedForWantOfDescriptorsIsSaidNotTakenForEmpty)
{
    TrashFixture f;
    for (int i = 0; i < 50; ++i)
        f.trashed(QStringLiteral("old-%1.txt").arg(i), 1000, f.daysAgo(60), f.daysAgo(60));
    test::writeFile(f.trashFiles() + QStringLiteral("/album/a.jpg"), QByteArray(300, 'a'));
    test::writeFile(f.trashRoot() + QStringLiteral("/info/album.trashinfo"),
        "[Trash Info]\nPath=/home/u/album\nDeletionDate=" + f.daysAgo(60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + "\n");
    ScanInput input;
    input.trashes = {{f.trashRoot(), true}};
    input.now = f.now;
    // Every descriptor taken, then one left: enough to list the folder and read a record, not to
    // walk a folder.
    const test::ChildOutcome out = test::inChild([&](std::string& text) {
        if (!test::limitOpenFiles(256))
            return 3;
        std::vector<int> taken;
        for (int fd; (fd = ::dup(0)) >= 0;)
            taken.push_back(fd);
        for (int free : {0, 1}) {
            for (int k = 0; k < free; ++k) {
                ::close(taken.back());
                taken.pop_back();
            }
            const ScanOutput o = scanFolders(input);
            text += std::to_string(o.trash.size()) + "\n" + o.trashFailures.join(QLatin1Char('\n')).toStdString() + "\n";
        }
        return 0;
    });
    ASSERT_EQ(out.status, 0) << out.text;
    const QString reason = qt_error_string(EMFILE);
    EXPECT_EQ(QString::fromStdString(out.text),
        QStringLiteral("0\n%1: %2\n50\n%3: %2\n").arg(f.trashFiles(), reason, f.trashFiles() + QStringLiteral("/album")));
}

// A file system mounted on an entry of the Trash or of Downloads: its removal is always refused
// (no removal crosses into another mount), so it is neither listed nor counted; the mount table
// tells it, as it does for the caches.
TEST(TrashScan, AnEntryThatIsAMountPointIsNotListed)
{
    TrashFixture f;
    test::writeFile(f.trashFiles() + QStringLiteral("/inner/held.bin"), QByteArray(500 * 1024, 'm'));
    test::writeFile(f.trashRoot() + QStringLiteral("/info/inner.trashinfo"),
        "[Trash Info]\nPath=/home/u/inner\nDeletionDate=" + f.daysAgo(30).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + "\n");
    f.trashed(QStringLiteral("plain.txt"), 10, f.daysAgo(30), f.daysAgo(30));
    test::writeFile(f.downloads() + QStringLiteral("/usb/photo.jpg"), QByteArray(700, 'p'));
    TrashFixture::setTimes(f.downloads() + QStringLiteral("/usb"), f.daysAgo(30));
    f.downloaded(QStringLiteral("setup.zip"), 20, f.daysAgo(30));
    ScanInput input;
    input.trashes = {{f.trashRoot(), true}};
    input.downloads = f.downloads();
    input.now = f.now;
    input.mounts = {{0, 40, QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/vda")},
        {0, 51, f.trashFiles() + QStringLiteral("/inner"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs")},
        {8, 17, f.downloads() + QStringLiteral("/usb"), QStringLiteral("vfat"), QStringLiteral("/dev/sdb1")}};
    const ScanOutput out = scanFolders(input);
    ASSERT_EQ(out.trash.size(), 1);
    EXPECT_EQ(out.trash[0].item.name, QStringLiteral("plain.txt"));
    ASSERT_EQ(out.downloads.size(), 1);
    EXPECT_EQ(out.downloads[0].item.name, QStringLiteral("setup.zip"));
    EXPECT_TRUE(out.accessFailures().isEmpty());
}

// Seen: emptying a Trash of 100,000 entries took minutes on a file system that discards what it
// frees, each removal waiting for the device in turn. The removals of a clean-up run on several
// threads at once; each is asked for once, the outcomes come back in the order asked, and a stop
// leaves the ones not begun unbegun and unreported.
TEST(TrashRemoval, RemovalsRunTogetherKeepTheirOrderAndAStopLeavesTheRestUnbegun)
{
    constexpr qsizetype kCount = 400;
    std::mutex lock;
    std::condition_variable arrived;
    std::set<std::thread::id> threads;
    QList<qsizetype> asked;
    const auto outcomeOf = [](qsizetype k) {
        return RemovalOutcome{k % 3 == 0 ? RemovalStatus::failed : RemovalStatus::removed, QString::number(k)};
    };
    const auto one = [&](qsizetype k) {
        std::unique_lock g(lock);
        asked << k;
        threads.insert(std::this_thread::get_id());
        arrived.notify_all();
        // The first waits until a second thread has begun one too (a waiting removal does not
        // hold the others up).
        if (k == 0)
            arrived.wait_for(g, std::chrono::seconds(60), [&] { return threads.size() >= 2; });
        return outcomeOf(k);
    };
    const QList<RemovalOutcome> all = removeEach(kCount, one);
    EXPECT_GE(threads.size(), 2u) << "the removals ran one after another";
    ASSERT_EQ(all.size(), kCount);
    for (qsizetype k = 0; k < kCount; ++k) {
        EXPECT_EQ(all[k].error, QString::number(k));
        EXPECT_EQ(all[k].status, outcomeOf(k).status);
    }
    std::sort(asked.begin(), asked.end());
    QList<qsizetype> each(kCount);
    std::iota(each.begin(), each.end(), 0);
    EXPECT_EQ(asked, each) << "a removal was asked for twice or never";

    // A stop asked for during the hundredth: those begun by then finish, no other begins.
    std::stop_source stop;
    asked.clear();
    const QList<RemovalOutcome> part = removeEach(
        kCount,
        [&](qsizetype k) {
            if (k == 100)
                stop.request_stop();
            std::lock_guard g(lock);
            asked << k;
            return outcomeOf(k);
        },
        stop.get_token());
    EXPECT_GT(part.size(), 100);
    EXPECT_LT(part.size(), kCount);
    std::sort(asked.begin(), asked.end());
    QList<qsizetype> begun(part.size());
    std::iota(begun.begin(), begun.end(), 0);
    EXPECT_EQ(asked, begun) << "the outcomes are not those of the removals begun";
    for (qsizetype k = 0; k < part.size(); ++k)
        EXPECT_EQ(part[k].error, QString::number(k));
    EXPECT_TRUE(removeEach(0, one).isEmpty());
}

} // namespace
