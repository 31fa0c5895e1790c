// Measuring one trace: sizes, the entries shown under it and its record count.
#include "PrivacyFixture.h"

#include "tools/privacy/TraceMeasure.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sz;
using namespace sz::privacy;
using C = PrivacyItemCategory;

namespace {

struct MeasureTest : ::testing::Test {
    test::PrivacyFixture fx;
    TraceMeasure measure{fx.plist};

    QStringList names(const QList<PrivacySubItem>& list)
    {
        QStringList out;
        for (const PrivacySubItem& s : list)
            out << s.name + QLatin1Char(':') + QString::number(s.depth);
        return out;
    }
};

} // namespace

TEST_F(MeasureTest, SizesAreLogicalBytesWithHiddenFilesAndNoLinks)
{
    fx.file("t/a", 100);
    fx.file("t/sub/.hidden", 50);
    fx.file("outside/big", 5000);
    ASSERT_EQ(::symlink(QFile::encodeName(fx.abs("outside")).constData(), QFile::encodeName(fx.abs("t/link")).constData()), 0);
    EXPECT_EQ(measure.sizeOfItem(fx.abs("t")), 150);
    EXPECT_EQ(measure.sizeOfItem(fx.abs("t/a")), 100);
    EXPECT_EQ(measure.sizeOfItem(fx.abs("t/link")), 0);
    EXPECT_EQ(measure.sizeOfItem(fx.abs("missing")), 0);
    // The files are counted as the bytes are: hidden ones too, nothing behind a link.
    EXPECT_EQ(measure.footprint(fx.abs("t")).files, 2);
    EXPECT_EQ(measure.footprint(fx.abs("t/a")).files, 1);
    EXPECT_EQ(measure.footprint(fx.abs("t/link")).files, 0);
    EXPECT_EQ(measure.footprint(fx.abs("missing")).files, 0);
}

TEST_F(MeasureTest, ChildrenByTheExpansionRule)
{
    struct Case {
        const char* name;
        std::function<void(const QString& root)> build;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"three or more entries stay top level, largest first",
            [&](const QString& r) {
                fx.file(r + "/small", 10);
                fx.file(r + "/big", 300);
                fx.file(r + "/dir/x", 200);
                fx.file(r + "/empty", 0);
                fx.folder(r + "/emptydir");
                fx.file(r + "/.hidden", 999);
            },
            {"big:0", "dir:0", "small:0"}},
        {"one or two entries open one level; a file or an all-empty folder stays itself",
            [&](const QString& r) {
                fx.file(r + "/Cache_Data/f1", 30);
                fx.file(r + "/Cache_Data/f2", 70);
                fx.file(r + "/Cache_Data/.h", 5);
                fx.file(r + "/index", 40);
            },
            {"Cache_Data/f2:1", "index:0", "Cache_Data/f1:1"}},
        {"a folder whose inner entries are all empty stays itself",
            [&](const QString& r) {
                fx.file(r + "/only/.hidden", 10);
                fx.file(r + "/only/empty", 0);
            },
            {"only:0"}},
        {"an empty folder has no children", [&](const QString& r) { fx.folder(r); }, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString root = fx.folder(QStringLiteral("case%1").arg(n++));
        c.build(root);
        EXPECT_EQ(names(measure.childItems(root, "Trace", C::tracker)), c.expected) << c.name;
    }
}

TEST_F(MeasureTest, ATraceThatIsAFileIsItsOwnOnlyChild)
{
    const QString db = fx.database("p/History", {{"urls", 4}});
    const QList<PrivacySubItem> children = measure.childItems(db, "Browsing History", C::browsingHistory);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].path, db);
    EXPECT_EQ(children[0].name, "Browsing History");
    EXPECT_EQ(children[0].depth, 0);
    EXPECT_EQ(children[0].recordCount, 4);
    EXPECT_GT(children[0].sizeBytes, 0);
}

// Fault: the clean button said 7.4 MB and the report 8.1 MB freed: a removed database takes its
// -wal, -shm and -journal files with it, which its row did not weigh. They are weighed with it,
// and never listed apart beside it (a sidecar without its database is a file like another).
TEST_F(MeasureTest, ADatabaseWeighsWithTheFilesItKeepsBesideIt)
{
    fx.file("p/History", 1000);
    fx.file("p/History-journal", 200);
    fx.file("p/places.sqlite", 3000);
    fx.file("p/places.sqlite-wal", 400);
    fx.file("p/places.sqlite-shm", 32);
    fx.file("p/orphan-wal", 7);
    fx.folder("p/folder-wal");
    fx.file("p/folder-wal/x", 5);
    EXPECT_EQ(measure.footprint(fx.abs("p/History")).bytes, 1200);
    EXPECT_EQ(measure.footprint(fx.abs("p/History")).files, 2);
    EXPECT_EQ(measure.footprint(fx.abs("p/places.sqlite")).bytes, 3432);
    EXPECT_EQ(measure.footprint(fx.abs("p/orphan-wal")).bytes, 7);
    EXPECT_EQ(names(measure.childItems(fx.abs("p"), "Profile", C::trackingDatabases)),
        (QStringList{"places.sqlite:0", "History:0", "orphan-wal:0", "folder-wal:0"}));
    EXPECT_EQ(measure.sizeOfItem(fx.abs("p")), 4644) << "the folder as a whole is weighed once";
}

TEST_F(MeasureTest, RecordCountsByCategory)
{
    fx.database("db/History", {{"history_items", 3}});
    fx.database("db/ChromeHistory", {{"urls", 11}, {"history_items", 2}});
    fx.database("db/Cookies", {{"cookies", 6}});
    fx.database("db/Downloads", {{"downloads_url_chains", 8}});
    fx.database("db/Perms", {{"permissions", 2}});
    fx.database("db/Store", {{"Records", 0}, {"object_store_data", 9}});
    fx.database("db/Other", {{"unrelated", 4}});
    fx.file("db/notadb", 100);
    fx.file("cookiefolder/a", 10);
    fx.file("cookiefolder/b", 10);
    fx.file("cookiefolder/.c", 10);
    const struct {
        const char* path;
        C category;
        std::optional<int> expected;
    } cases[] = {
        {"db/History", C::browsingHistory, 3},
        {"db/ChromeHistory", C::browsingHistory, 11}, // the first table that counts wins
        {"db/Cookies", C::primary, 6},
        {"db/Cookies", C::thirdPartyCookies, 6},
        {"db/Downloads", C::downloads, 8},
        {"db/Perms", C::sitePermissions, 2},
        {"db/Store", C::trackingDatabases, 0},
        {"db/Other", C::browsingHistory, std::nullopt},
        {"db/Other", C::trackingDatabases, 1}, // no table: its files
        {"db/notadb", C::primary, std::nullopt},
        {"cookiefolder", C::primary, std::nullopt},
        {"cookiefolder", C::tracker, 2}, // hidden files never count
        {"cookiefolder", C::previews, 2},
        {"missing", C::tracker, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(measure.recordCount(fx.abs(c.path), c.category), c.expected) << c.path << " " << rawValue(c.category).toStdString();
}

// The database is opened under its full name whatever it holds, read-only and immutable.
TEST_F(MeasureTest, DatabaseNamesWithUriCharactersOpenTheRightFile)
{
    // Each name with a decoy where a wrongly escaped URI would point instead.
    const std::pair<const char*, const char*> names[] = {{"db/with?question", "db/with"}, {"db/with#hash", "db/with"},
        {"db/50%41done", "db/50Adone"}, {"db/%3Fencoded", "db/?encoded"}, {"db/quote's \"db\"", nullptr}, {"db/space name", nullptr}};
    int rows = 1;
    for (const auto& [n, decoy] : names) {
        fx.database(n, {{"cookies", rows}});
        if (decoy)
            fx.database(decoy, {{"cookies", 99}});
        EXPECT_EQ(TraceMeasure::sqliteRecordCount(fx.abs(n), "cookies"), rows) << n;
        ++rows;
    }
    EXPECT_EQ(TraceMeasure::sqliteUri("/a%b?c#d"), QByteArray("file:/a%25b%3Fc%23d?mode=ro&immutable=1"));
    // Nothing was created beside the databases (no journal, no new file for a missing name).
    EXPECT_EQ(TraceMeasure::sqliteRecordCount(fx.abs("db/missing"), "cookies"), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(fx.abs("db/missing")));
}

TEST_F(MeasureTest, ALockedOrCorruptDatabaseCountsAsUnreadableWithoutWaiting)
{
    const QString path = fx.database("db/Locked", {{"cookies", 3}});
    sqlite3* holder = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &holder);
    sqlite3_exec(holder, "BEGIN EXCLUSIVE; INSERT INTO cookies VALUES ('x');", nullptr, nullptr, nullptr);
    // Immutable reads see the file as it is on disk, without asking for the lock.
    EXPECT_EQ(TraceMeasure::sqliteRecordCount(path, "cookies"), 3);
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // A file with the database header and garbage after it.
    QByteArray corrupt("SQLite format 3");
    corrupt.append('\0');
    corrupt.append(QByteArray(4096, '\x7f'));
    fx.text("db/Corrupt", corrupt);
    EXPECT_EQ(TraceMeasure::sqliteRecordCount(fx.abs("db/Corrupt"), "cookies"), std::nullopt);

    // A FIFO is never opened (that would wait for a writer).
    ASSERT_EQ(::mkfifo(QFile::encodeName(fx.abs("db/fifo")).constData(), 0600), 0);
    EXPECT_EQ(TraceMeasure::sqliteRecordCount(fx.abs("db/fifo"), "cookies"), std::nullopt);
    EXPECT_EQ(measure.recordCount(fx.abs("db/fifo"), C::primary), std::nullopt);
}

TEST_F(MeasureTest, PropertyListCounts)
{
    fx.plistFile("pl/array.PLIST", "<array><string>a</string><string>b</string><dict/></array>");
    fx.plistFile("pl/downloads.plist",
        "<dict><key>DownloadHistory</key><array><dict/><dict/><dict/></array><key>Other</key><integer>1</integer></dict>");
    fx.plistFile("pl/downloads2.plist", "<dict><key>downloads</key><dict><key>a</key><true/></dict><key>b</key><true/></dict>");
    fx.plistFile("pl/lower.plist", "<dict><key>downloads</key><array><dict/></array></dict>");
    fx.plistFile("pl/perms.plist",
        "<dict><key>profile</key><dict><key>x</key><array><integer>1</integer><integer>2</integer></array><key>y</key><dict/></dict>"
        "<key>other</key><string>s</string></dict>");
    fx.plistFile(
        "pl/perms2.plist", "<dict><key>a</key><array><integer>1</integer></array><key>b</key><dict><key>c</key><true/></dict></dict>");
    fx.plistFile("pl/keys.plist", "<dict><key>a</key><true/><key>b</key><true/></dict>");
    fx.text("pl/broken.plist", "not a plist");
    fx.plistFile("pl/notplist.txt", "<array><string>a</string></array>");
    const struct {
        const char* path;
        C category;
        std::optional<int> expected;
    } cases[] = {
        {"pl/array.PLIST", C::sitePermissions, 3}, // an array root counts its elements, whatever the category
        {"pl/downloads.plist", C::downloads, 3},
        {"pl/downloads2.plist", C::downloads, 2}, // "downloads" is no array: the top-level keys
        {"pl/lower.plist", C::downloads, 1},
        {"pl/perms.plist", C::sitePermissions, 2},
        {"pl/perms2.plist", C::sitePermissions, 2}, // no "profile": every leaf
        {"pl/keys.plist", C::primary, 2},           // any other category: the top-level keys
        {"pl/broken.plist", C::downloads, std::nullopt},
        {"pl/notplist.txt", C::downloads, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(measure.plistEntryCount(fx.abs(c.path), c.category), c.expected) << c.path;
    EXPECT_EQ(TraceMeasure::countPlistValues(QVariantMap{{"a", QVariantList{}}, {"b", QVariantMap{}}}), 0);
}
