/*
 * Checks what the special cache scanners report when an outside tool or a folder tree is their
 * source. The static parsers get single lines of text and need no fixture, while the scan methods
 * run against a temporary home and a fake process runner. A fixture test therefore first lays out
 * its files and sets the runner's answer, then calls a scan and compares the items it returns.
 * Many checks concern what must be left out or left unselected, since a listed item is something
 * the user may delete.
 */
#include "CachesFixture.h"

#include "platform/PlistReader.h"
#include "tools/caches/SpecialScanners.h"

namespace sz::caches::test {
namespace {

class Scanners : public CachesFixture {
protected:
    SpecialScanners scanners() { return SpecialScanners(loc, runner, clock, LibPlistReaderHolder::reader()); }
};

TEST(DockerReport, SizesAreReadInTheUnitsTheClientWrites)
{
    struct Case {
        const char* text;
        qint64 bytes;
    };
    // Units ending in B alone count in thousands and the iB units in 1024s, so 3.2KiB is 3276.8
    // and is cut to 3276. A comma works as the decimal point, and text after the unit, such as the
    // percentage, is ignored. A space before the unit, a missing unit, empty text and a number too
    // large for a double all give 0 instead of an error.
    const QList<Case> cases = {
        {"1.5GB (50%)", 1500000000},
        {"2,5kB", 2500},
        {"0B", 0},
        {"12 MB", 0},
        {"512MiB", 512LL * 1024 * 1024},
        {"3.2KiB", 3276},
        {"7", 0},
        {"", 0},
        {"1e400TB", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpecialScanners::parseSizeString(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

TEST(DockerReport, LinesBecomeItems)
{
    // The fields are separated by tabs. The second gives the count and the fifth the size, so the
    // item holds the 1.2GB that can be reclaimed and not the 3GB in use.
    std::optional<CacheItem> i = SpecialScanners::dockerItem(QStringLiteral("Images\t7\t2\t3GB\t1.2GB (40%)"), std::nullopt);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->path, QStringLiteral("docker://images"));
    EXPECT_EQ(i->sizeBytes, 1200000000);
    EXPECT_EQ(i->itemsCount, 7);
    EXPECT_FALSE(i->isSelected);
    // A count that is zero, not a number or empty becomes 1, so an entry that has bytes to free
    // never claims to hold no items.
    for (const char* count : {"0", "n/a", ""}) {
        i = SpecialScanners::dockerItem(QStringLiteral("Containers\t%1\t0\t1MB\t1MB").arg(QLatin1String(count)), QStringLiteral("OrbStack"));
        ASSERT_TRUE(i);
        EXPECT_EQ(i->itemsCount, 1);
        EXPECT_EQ(i->runningAppName, QStringLiteral("OrbStack"));
    }
    // Three reasons to drop a line: four fields instead of five, the volumes row even with 1GB to
    // reclaim (Docker volumes hold application data, not a cache), and nothing to reclaim.
    EXPECT_FALSE(SpecialScanners::dockerItem(QStringLiteral("Images\t1\t1\t1GB"), std::nullopt));
    EXPECT_FALSE(SpecialScanners::dockerItem(QStringLiteral("Local Volumes\t1\t1\t1GB\t1GB"), std::nullopt));
    EXPECT_FALSE(SpecialScanners::dockerItem(QStringLiteral("Build Cache\t1\t1\t0B\t0B"), std::nullopt));
}

TEST(SnapshotListing, TheHeaderLineIsNoSnapshot)
{
    EXPECT_FALSE(SpecialScanners::snapshotItem(QStringLiteral("Snapshots for disk /:")));
    EXPECT_FALSE(SpecialScanners::snapshotItem(QStringLiteral("   ")));
    // The com.apple.TimeMachine. prefix is cut and the rest, with its .local ending, becomes the
    // last part of the pseudo path.
    const std::optional<CacheItem> i = SpecialScanners::snapshotItem(QStringLiteral("com.apple.TimeMachine.2024-05-01-101010.local"));
    ASSERT_TRUE(i);
    EXPECT_EQ(i->path, QStringLiteral("tmutil://snapshot/2024-05-01-101010.local"));
    EXPECT_TRUE(i->isProtected);
    EXPECT_FALSE(i->isSelected);
    // The line holds a name and no size, so the item says 0 instead of an estimate.
    EXPECT_EQ(i->sizeBytes, 0);
}

TEST_F(Scanners, AbsentToolsAreFoundMissingAndRunNothing)
{
    // No brew, docker or tmutil on this machine's fixed places: nothing is offered. (When one of
    // them is installed here, its child is answered by the fake runner, which fails to start.)
    const SpecialScanners s = scanners();
    EXPECT_TRUE(s.scanDockerItems(std::nullopt).isEmpty());
    EXPECT_FALSE(s.scanHomebrewCache().has_value());
    EXPECT_TRUE(s.scanLocalSnapshots().isEmpty());
}

// Fault: a deep scan listed "Local DNS Cache 524 KB", a constant that nothing measured, and
// counted it. The entry is listed where the machine keeps a resolver cache to flush, with no size.
TEST_F(Scanners, TheDnsCacheIsListedWhereAResolverKeepsOneAndHasNoSize)
{
    // The file needs its execute bit to pass for an installed tool. Its content does not matter,
    // because the fake runner answers in its place.
    const auto tool = [&](const QString& name) {
        const QString p = write(tmp.path() + QStringLiteral("/bin/") + name, 10);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::ExeOwner);
        return p;
    };
    // Both lists point to absent files, so a resolver tool installed on the test machine cannot
    // change the result. The other two sets copy this one and replace a single list.
    DnsCacheTools none;
    none.resolvectl = {tmp.path() + QStringLiteral("/absent/resolvectl")};
    none.nscd = {tmp.path() + QStringLiteral("/absent/nscd")};
    DnsCacheTools resolved = none;
    resolved.resolvectl = {tool(QStringLiteral("resolvectl"))};
    DnsCacheTools nscd = none;
    nscd.nscd = {tool(QStringLiteral("nscd"))};
    bool resolverRuns = true;
    // The lambda captures resolverRuns by reference, so the loop below can switch the answer
    // without installing a new one. A call with other arguments than statistics fails the test.
    answer = [&](const QString&, const QStringList& args) {
        EXPECT_EQ(args, QStringList{QStringLiteral("statistics")});
        return resolverRuns
            ? sz::test::FakeProcessRunner::output("Cache\n  Current Cache Size: 12\n")
            : sz::test::FakeProcessRunner::output("Failed to get statistics: Unit dbus-org.freedesktop.resolve1.service not found.\n", 1);
    };
    struct Case {
        const char* name;
        const DnsCacheTools* tools;
        bool runs;
        bool listed;
    };
    // The third case has the tool but its call ends with status 1: an installed resolvectl is not
    // enough, its service must answer too.
    for (const Case& c : {Case{"no resolver cache", &none, true, false}, Case{"systemd-resolved answers", &resolved, true, true},
             Case{"resolvectl without its service", &resolved, false, false}, Case{"nscd installed", &nscd, true, true}}) {
        resolverRuns = c.runs;
        const std::optional<CacheItem> i = scanners().scanDnsCache(*c.tools);
        ASSERT_EQ(i.has_value(), c.listed) << c.name;
        if (!i)
            continue;
        EXPECT_EQ(i->path, kDnsCachePath) << c.name;
        EXPECT_EQ(i->sizeBytes, 0) << c.name;
        EXPECT_TRUE(i->isProtected) << c.name;
        EXPECT_FALSE(i->isSelected) << c.name;
    }
}

TEST_F(Scanners, NodeModulesOfOldProjectsOnly)
{
    // The folders differ in one rule each: old is past the 30 days and has a nested node_modules
    // that must not be listed again, young is one day short of the limit, sub has its project
    // marker in the parent g, .hidden is skipped, and c has no marker in any folder above it that
    // this test creates.
    const QString projects = home() + QStringLiteral("/Projects");
    write(projects + QStringLiteral("/old/package.json"), 10, 40);
    write(projects + QStringLiteral("/old/node_modules/lib/index.js"), 5000, 40);
    write(projects + QStringLiteral("/old/node_modules/nested/node_modules/x.js"), 5000, 40);
    // The age is set after the writes, because creating an entry in a folder renews that folder's
    // modification time.
    age(projects + QStringLiteral("/old"), 31);
    write(projects + QStringLiteral("/young/node_modules/a.js"), 5000, 40);
    age(projects + QStringLiteral("/young"), 29);
    write(projects + QStringLiteral("/g/.git/HEAD"), 10, 40);
    write(projects + QStringLiteral("/g/sub/node_modules/a.js"), 5000, 40);
    age(projects + QStringLiteral("/g/sub"), 40);
    write(projects + QStringLiteral("/.hidden/node_modules/a.js"), 5000, 40);
    age(projects + QStringLiteral("/.hidden"), 40);
    write(projects + QStringLiteral("/a/b/c/node_modules/a.js"), 5000, 40);
    age(projects + QStringLiteral("/a/b/c"), 40);

    QList<CacheItem> items = scanners().scanNodeModules(3);
    QStringList names;
    for (const CacheItem& i : items) {
        names << i.name;
        EXPECT_TRUE(i.isWholeUnit);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("old (Over 30 Days Old)"))) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("sub (Over 30 Days Old)")));
    // Without package.json or .git the folder counts as orphaned, and its label says so in place
    // of the age.
    EXPECT_TRUE(names.contains(QStringLiteral("c (Orphaned)")));
    EXPECT_EQ(items.size(), 3);
    // At depth 1 just old is left: sub lies two levels below Projects and c three, which is why
    // the first scan needs a depth of 3.
    EXPECT_EQ(scanners().scanNodeModules(1).size(), 1);
}

TEST_F(Scanners, FusionKeepsTheNewestVersion)
{
    const QString base = loc.configHome() + QStringLiteral("/Autodesk/webdeploy/production");
    // Writes one installed version: the property list the scanner reads the version from, and a
    // payload so that the folder has a size.
    auto version = [&](const char* folder, const char* v) {
        const QString plist = base + QLatin1Char('/') + QLatin1String(folder) + QStringLiteral("/Autodesk Fusion.app/Contents/Info.plist");
        QDir().mkpath(QFileInfo(plist).path());
        QFile f(plist);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral(
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>com.autodesk.fusion360</string>"
            "<key>CFBundleShortVersionString</key><string>%1</string></dict></plist>")
                    .arg(QLatin1String(v))
                    .toUtf8());
        f.close();
        write(base + QLatin1Char('/') + QLatin1String(folder) + QStringLiteral("/payload"), 5000);
    };
    // Compared as text, 2.0.9 would rank above 2.0.10 and the newer version would be offered for
    // deletion. The parts must be compared as numbers, which leaves aaa as the old one.
    version("aaa", "2.0.9");
    version("bbb", "2.0.10");
    QList<CacheItem> items = scanners().scanFusionOldVersions({});
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].path.endsWith(QStringLiteral("/aaa")));
    EXPECT_TRUE(items[0].isSelected);
    // A running streamer does not hide the old version. The item stays listed with the holder's
    // name, but is no longer selected in advance.
    RunningApplication streamer;
    streamer.pid = 9;
    streamer.name = QStringLiteral("streamer");
    items = scanners().scanFusionOldVersions({streamer});
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].runningAppName, QStringLiteral("streamer"));
    EXPECT_FALSE(items[0].isSelected);
}

} // namespace
} // namespace sz::caches::test
