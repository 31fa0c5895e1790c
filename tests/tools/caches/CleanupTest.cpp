#include "CachesFixture.h"

#include "core/Localized.h"
#include "support/TestEnvironment.h"

#include "tools/caches/CachesEngine.h"
#include "tools/caches/SizeMeasurement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::caches::test {
namespace {

class Cleanup : public CachesFixture {
protected:
    CacheItem item(const QString& path, qint64 size, int level = 0)
    {
        CacheItem i;
        i.path = path;
        i.name = QFileInfo(path).fileName();
        i.sizeBytes = size;
        i.level = level;
        i.isSelected = true;
        i.isDirectory = QFileInfo(path).isDir();
        i.itemsCount = 1;
        return i;
    }
    std::function<bool(const QString&)> canRemove = &CachesEngine::userCanRemove;
    CleanupOutcome clean(const QList<CacheItem>& selected, bool forceQuit = false, QStringList running = {})
    {
        CachesEngine engine(services());
        engine.setRemovabilityCheck(canRemove);
        CachesEngine::CleanRequest r;
        r.selected = selected;
        r.forceQuit = forceQuit;
        r.selectedRunningAppNames = running;
        return engine.clean(r, [] { return false; });
    }
    static const CleanupItemResult* resultFor(const CleanupOutcome& o, const QString& path)
    {
        for (const CleanupItemResult& r : o.results)
            if (r.path() == path)
                return &r;
        return nullptr;
    }
};

TEST_F(Cleanup, AnEntryInsideAnotherCountsOnceAndIsNoFailure)
{
    const QString folder = loc.cacheHome() + QStringLiteral("/app");
    write(folder + QStringLiteral("/data/blob"), 5000);
    // The inner row first, as a re-sort may put it; then another list holds the same folder.
    const QList<CacheItem> selected = {item(folder + QStringLiteral("/data"), 4096, 1), item(folder, 8192), item(folder, 8192)};
    const CleanupOutcome o = clean(selected);
    EXPECT_EQ(o.estimatedBytes, 8192);
    EXPECT_EQ(o.bytesFreed, 8192);
    EXPECT_EQ(o.itemsRemoved, 1);
    EXPECT_TRUE(o.failures.isEmpty()) << o.failures.join('\n').toStdString();
    ASSERT_EQ(o.results.size(), 1);
    EXPECT_EQ(o.results[0].status(), CleanupItemStatus::removed);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Two entries at one level of which one name begins with the other's are both kept.
    EXPECT_EQ(outermostItems({item(QStringLiteral("/x/App"), 1), item(QStringLiteral("/x/AppHelper"), 1)}).size(), 2);
}

TEST_F(Cleanup, TheDnsEntryFreesNoBytesAndAScriptRemovalIsBookedRemoved)
{
    CacheItem dns = CachesEngine::dnsCacheItem();
    dns.isSelected = true;
    // A protected entry that the user cannot remove (its folder is not theirs to write) goes to
    // the helper; the running application recorded with it does not stop its booking.
    const QString sys = mkdir(loc.systemCacheDir() + QStringLiteral("/locked"));
    write(sys + QStringLiteral("/blob"), 10);
    CacheItem locked = item(sys + QStringLiteral("/blob"), 4096);
    locked.isProtected = true;
    locked.runningAppName = QStringLiteral("Something");
    canRemove = [](const QString&) { return false; };
    const CleanupOutcome o = clean({dns, locked});
    EXPECT_EQ(o.bytesFreed, 4096);
    EXPECT_EQ(o.estimatedBytes, 4096);
    const CleanupItemResult* r = resultFor(o, locked.path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status(), CleanupItemStatus::removed);
    const auto calls = admin.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].verb, AdminShell::Verb::Cleanup);
    EXPECT_EQ(calls[0].arguments, (QStringList{QStringLiteral("remove"), locked.path, QStringLiteral("flush-dns")}));
    // The helper did it: the file is still here only because the fake helper removes nothing.
    EXPECT_TRUE(o.removedPaths.contains(locked.path));
}

TEST_F(Cleanup, FilesTheUserOwnsNeverGoToRoot)
{
    const QString mine = write(loc.cacheHome() + QStringLiteral("/mine/blob"), 10);
    CacheItem i = item(mine, 4096);
    i.isProtected = true;
    const CleanupOutcome o = clean({i});
    EXPECT_TRUE(admin.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(mine));
    EXPECT_EQ(o.results.at(0).status(), CleanupItemStatus::removed);
}

TEST_F(Cleanup, PrivilegedArgumentsKeepOddNamesWhole)
{
    CachesEngine engine(services());
    const QStringList paths = {QStringLiteral("/var/cache/it's"), QStringLiteral("/var/cache/back\\slash"),
        QStringLiteral("/var/cache/new\nline"), QStringLiteral("/var/cache/with space \"q\"")};
    QStringList entries = paths;
    // A word that does not begin with "/" would be the helper's next step: it is never sent.
    entries << QStringLiteral("/var/log/app|older-than:7") << QStringLiteral("/var/log/bad|older-than:x")
            << QStringLiteral("tmutil://snapshot/2024-05-01") << QStringLiteral("flush-dns") << kDnsCachePath;
    const CachesEngine::PrivilegedOutcome o = engine.runPrivilegedCleanup(entries);
    const auto calls = admin.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].verb, AdminShell::Verb::Cleanup);
    const QStringList batch = QStringList{QStringLiteral("remove")} + paths
        + QStringList{QStringLiteral("purge-older-than"), QStringLiteral("7"), QStringLiteral("/var/log/app"), QStringLiteral("flush-dns")};
    EXPECT_EQ(calls[0].arguments, batch);
    for (const QString& p : paths)
        EXPECT_TRUE(o.done.value(p)) << p.toStdString();
    EXPECT_FALSE(o.done.value(QStringLiteral("flush-dns"), true));
    EXPECT_TRUE(o.done.value(QStringLiteral("/var/log/app|older-than:7")));
    EXPECT_TRUE(o.unavailable.contains(QStringLiteral("tmutil://snapshot/2024-05-01")));
    EXPECT_FALSE(o.done.contains(QStringLiteral("/var/log/bad|older-than:x")));

    struct Parse {
        const char* entry;
        std::optional<QPair<QString, int>> expected;
    };
    for (const Parse& p : {Parse{"/p|older-than:30", qMakePair(QStringLiteral("/p"), 30)}, Parse{"/p|older-than:", std::nullopt},
             Parse{"/p|older-than:a", std::nullopt}, Parse{"/p", std::nullopt}, Parse{"/p|older-than:3|older-than:4", std::nullopt}})
        EXPECT_EQ(CachesEngine::parseOlderThanEntry(QString::fromUtf8(p.entry)), p.expected) << p.entry;
}

// A clean-up with protected entries to remove, two ages of old logs and the DNS cache once asked
// for the administrator's password four times (a helper run each), and a dismissed prompt did not
// stop the next ones. Now its privileged steps are one run: one prompt, and dismissing it stops
// all of them and says so.
TEST_F(Cleanup, PrivilegedStepsAskOnceAndADismissedPromptStopsThemAll)
{
    canRemove = [](const QString&) { return false; };
    const QString sys = mkdir(loc.systemCacheDir() + QStringLiteral("/locked"));
    CacheItem locked = item(write(sys + QStringLiteral("/blob"), 10), 4096);
    locked.isProtected = true;
    const QList<std::pair<QString, int>> ages = {{QStringLiteral("apt"), 7}, {QStringLiteral("journal"), 30}};
    QList<CacheItem> selected{locked};
    QStringList logs;
    for (const auto& [name, days] : ages) {
        const QString folder = mkdir(loc.systemCacheDir() + QStringLiteral("/") + name);
        write(folder + QStringLiteral("/old.log"), 10, 60);
        CacheItem logsItem = item(folder, 1000);
        logsItem.isProtected = true;
        logsItem.minimumAgeDays = days;
        selected << logsItem;
        logs << folder;
    }
    CacheItem dns = CachesEngine::dnsCacheItem();
    dns.isSelected = true;
    selected << dns;
    const QStringList batch = QStringList{QStringLiteral("remove"), locked.path, QStringLiteral("purge-older-than"), QStringLiteral("7"),
        logs[0], QStringLiteral("purge-older-than"), QStringLiteral("30"), logs[1], QStringLiteral("flush-dns")};

    CleanupOutcome o = clean(selected);
    ASSERT_EQ(admin.calls().size(), 1);
    EXPECT_EQ(admin.calls()[0].verb, AdminShell::Verb::Cleanup);
    EXPECT_EQ(admin.calls()[0].arguments, batch);
    EXPECT_TRUE(o.failures.isEmpty()) << o.failures.join('\n').toStdString();
    for (const CacheItem& i : selected)
        EXPECT_EQ(resultFor(o, i.path)->status(), CleanupItemStatus::removed) << i.path.toStdString();

    // The prompt dismissed: pkexec's answer for the one run.
    admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome out;
        out.status = AdminShell::Outcome::Status::NotAuthorized;
        out.message = QStringLiteral("Error executing command as another user: Request dismissed");
        return out;
    };
    o = clean(selected);
    EXPECT_EQ(admin.calls().size(), 2) << "one more run, not one a step";
    ASSERT_EQ(o.failures.size(), 1) << o.failures.join('\n').toStdString();
    EXPECT_EQ(o.failures[0], localized("trash_downloads_failed_remove_log") + QLatin1Char(' ') + localized("admin_reason_dismissed"));
    EXPECT_EQ(o.itemsRemoved, 0);
    EXPECT_EQ(o.bytesFreed, 0);
    EXPECT_TRUE(o.removedPaths.isEmpty());
    for (const CacheItem& i : selected) {
        const CleanupItemResult* r = resultFor(o, i.path);
        ASSERT_TRUE(r) << i.path.toStdString();
        EXPECT_EQ(r->status(), CleanupItemStatus::failed) << i.path.toStdString();
        EXPECT_EQ(r->detail(), o.failures[0]);
    }
}

TEST_F(Cleanup, ARefusedOrBuildTreeHelperFailsTheItemsItWasSent)
{
    admin.availabilityValue = AdminShell::Availability::NeedsInstalledProgram;
    CachesEngine engine(services());
    const CachesEngine::PrivilegedOutcome o = engine.runPrivilegedCleanup({QStringLiteral("/var/cache/x")});
    EXPECT_FALSE(o.done.value(QStringLiteral("/var/cache/x"), true));
    ASSERT_FALSE(o.failures.isEmpty());
    EXPECT_TRUE(o.failures.first().contains(QStringLiteral("installed program")));
}

TEST_F(Cleanup, AWholeUnitIsRemovedWholeOrNotAtAll)
{
    const QString nm = loc.home() + QStringLiteral("/Projects/p/node_modules");
    write(nm + QStringLiteral("/old.js"), 5000, 60);
    write(nm + QStringLiteral("/dep/new.js"), 5000, 1);
    CacheItem unit = item(nm, 8192);
    unit.minimumAgeDays = 30;
    unit.isWholeUnit = true;
    CleanupOutcome o = clean({unit});
    // It holds a file younger than its age: nothing of it is removed.
    EXPECT_TRUE(QFile::exists(nm + QStringLiteral("/old.js")));
    EXPECT_EQ(o.bytesFreed, 0);
    EXPECT_EQ(o.results.at(0).status(), CleanupItemStatus::skipped);
    age(nm + QStringLiteral("/dep/new.js"), 60);
    o = clean({unit});
    EXPECT_FALSE(QFileInfo::exists(nm));
    EXPECT_EQ(o.bytesFreed, 8192);
}

// An entry with a minimum age is purged file by file: the report counts the files that went, not
// the folders and files the scan counted, and the emptied folders stay.
TEST_F(Cleanup, AnAgedEntryCountsTheFilesItRemoved)
{
    const QString folder = loc.cacheHome() + QStringLiteral("/reader");
    write(folder + QStringLiteral("/thumbs/a.png"), 2000, 30);
    write(folder + QStringLiteral("/thumbs/b.png"), 3000, 30);
    write(folder + QStringLiteral("/index.bin"), 4000, 30);
    CacheItem aged = item(folder, 9000);
    aged.minimumAgeDays = 1;
    aged.itemsCount = 4; // thumbs, its two files and index.bin
    const CleanupOutcome o = clean({aged});
    EXPECT_EQ(o.itemsRemoved, 3);
    EXPECT_GT(o.bytesFreed, 0);
    EXPECT_TRUE(o.removedPaths.contains(folder));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/thumbs")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/index.bin")));
}

// Seen: beside ok.bin, a cache file named by the bytes ff fe (no UTF-8) was listed and counted,
// and the age-limited purge, walking names as text, never met it: 1 of 2 removed, no failure, the
// step green and the file still there. Now it goes; and a purge that takes nothing of what the
// scan counted (here, its files changed since) is a failure that says why.
TEST_F(Cleanup, AnAgedEntryTakesANameThatIsNotUtf8AndOneThatTakesNothingFails)
{
    const QString folder = loc.cacheHome() + QStringLiteral("/app");
    const QString ok = write(folder + QStringLiteral("/ok.bin"), 50 * 1024, 400);
    const QByteArray odd = QFile::encodeName(folder) + "/\xff\xfe.bin";
    {
        const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray content(50 * 1024, 'x');
        ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
        const timespec old{QDateTime::currentSecsSinceEpoch() - 400 * 86400, 0};
        const timespec times[2] = {old, old};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
    }
    MeasureOptions o;
    o.minimumAgeDays = 1;
    const Measurement m = measureSize(folder, o, clock);
    ASSERT_EQ(m.count, 2);
    CacheItem aged = item(folder, m.bytes);
    aged.minimumAgeDays = 1;
    aged.itemsCount = m.count;
    const CleanupOutcome out = clean({aged});
    EXPECT_TRUE(out.failures.isEmpty()) << out.failures.join('\n').toStdString();
    EXPECT_EQ(out.itemsRemoved, 2);
    EXPECT_EQ(out.bytesFreed, m.bytes);
    struct stat st {};
    EXPECT_NE(::lstat(odd.constData(), &st), 0) << "the file whose name is not UTF-8 is still there";
    EXPECT_FALSE(QFileInfo::exists(ok));

    // The files of a listed entry changed after the scan: too young to go now.
    const QString changed = write(folder + QStringLiteral("/changed.bin"), 4000, 400);
    CacheItem stale = item(folder, 4000);
    stale.minimumAgeDays = 1;
    age(changed, 0);
    const CleanupOutcome none = clean({stale});
    EXPECT_EQ(none.itemsRemoved, 0);
    EXPECT_EQ(none.failures, QStringList{folder + QStringLiteral(": ") + localized("cache_reason_nothing_removed")});
    const CleanupItemResult* r = resultFor(none, folder);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->status(), CleanupItemStatus::failed);
    EXPECT_TRUE(QFileInfo::exists(changed));
}

// The count a selection shows is the count its clean-up reports: a folder removed whole counts
// its folders and files, one purged by age only the files that go (its folders stay). Both walks
// of the measurement count alike.
TEST_F(Cleanup, ASelectionCountsWhatItsCleanUpRemoves)
{
    const struct {
        const char* name;
        std::optional<int> minimumAgeDays;
        int removed;
    } cases[] = {
        {"whole", std::nullopt, 6}, // sub, sub/deeper, and four files
        {"aged", 7, 3},             // the three old files
    };
    for (const auto& c : cases) {
        const QString folder = loc.cacheHome() + QStringLiteral("/nested-") + QString::fromLatin1(c.name);
        write(folder + QStringLiteral("/top.bin"), 2000, 30);
        write(folder + QStringLiteral("/sub/a.bin"), 2000, 30);
        write(folder + QStringLiteral("/sub/deeper/b.bin"), 2000, 30);
        write(folder + QStringLiteral("/sub/deeper/new.bin"), 2000, 1);
        for (const QString& d : {folder + QStringLiteral("/sub"), folder + QStringLiteral("/sub/deeper")})
            age(d, 30);
        MeasureOptions o;
        o.minimumAgeDays = c.minimumAgeDays;
        const Measurement m = measureSize(folder, o, clock);
        EXPECT_EQ(measureSizeParallel(folder, o, clock, 3).count, m.count) << c.name;
        CacheItem i = item(folder, m.bytes);
        i.minimumAgeDays = c.minimumAgeDays;
        i.itemsCount = m.count;
        const CleanupOutcome out = clean({i});
        EXPECT_TRUE(out.failures.isEmpty()) << c.name << out.failures.join('\n').toStdString();
        EXPECT_EQ(out.itemsRemoved, c.removed) << c.name;
        EXPECT_EQ(m.count, out.itemsRemoved) << c.name;
    }
}

// The line a failed removal writes is the failure itself after "Failed to remove:", with no
// tag of its own.
TEST_F(Cleanup, AFailedRemovalWritesItsFailureLine)
{
    // Outside every folder the guarded removal is confined to: it refuses the entry.
    const QString outside = write(tmp.path() + QStringLiteral("/elsewhere/leftover.bin"), 100);
    sz::test::CapturedDiagnostics log;
    const CleanupOutcome o = clean({item(outside, 100)});
    ASSERT_EQ(o.failures.size(), 1);
    EXPECT_TRUE(o.failures.first().startsWith(outside + QStringLiteral(": ")));
    EXPECT_EQ(log.lines(), QStringList{localized("trash_downloads_failed_remove_log") + QLatin1Char(' ') + o.failures.first()});
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(Cleanup, HomebrewThatIsBusyOrHangsFreesNothing)
{
    // A "brew" among the running applications makes it busy.
    RunningApplication brew;
    brew.pid = 5;
    brew.name = QStringLiteral("brew");
    brew.executablePath = QStringLiteral("/home/linuxbrew/.linuxbrew/bin/brew");
    apps.apps = {brew};
    CacheItem hb;
    hb.path = kHomebrewPath;
    hb.sizeBytes = 1000;
    hb.isSelected = true;
    const CleanupOutcome o = clean({hb});
    EXPECT_EQ(o.bytesFreed, 0);
    EXPECT_EQ(o.itemsRemoved, 0);
    EXPECT_EQ(o.results.at(0).status(), CleanupItemStatus::skipped);
    EXPECT_FALSE(o.removedPaths.contains(kHomebrewPath));
}

TEST_F(Cleanup, OnlyTheRecordedProcessesAreAskedToQuitAndOnlyWhenConfirmed)
{
    RunningApplication slack{10, QStringLiteral("slack"), {}, {}, {}};
    RunningApplication other{11, QStringLiteral("slack-helper"), {}, {}, {}};
    apps.apps = {slack, other};
    const QString path = write(loc.cacheHome() + QStringLiteral("/somecache/x"), 10);
    CacheItem i = item(loc.cacheHome() + QStringLiteral("/somecache"), 4096);
    i.runningAppName = QStringLiteral("Slack");
    i.runningAppProcesses = {RunningProcess{10, 0}};
    clean({i}, false, {QStringLiteral("Slack")});
    EXPECT_TRUE(apps.quitRequests.isEmpty());
    clean({i}, true, {QStringLiteral("Slack")});
    EXPECT_EQ(apps.quitRequests, QList<qint32>{10});
}

TEST_F(Cleanup, ReportNamesItsToolAndCancellationMarksTheRest)
{
    CachesEngine engine(services());
    const QString a = write(loc.cacheHome() + QStringLiteral("/a/x"), 10);
    CachesEngine::CleanRequest r;
    r.selected = {item(loc.cacheHome() + QStringLiteral("/a"), 4096)};
    r.scanTimeouts = {QStringLiteral("/slow")};
    const CleanupOutcome o = engine.clean(r, [] { return true; });
    EXPECT_TRUE(o.cancelled);
    EXPECT_TRUE(QFile::exists(a));
    ASSERT_EQ(o.results.size(), 2);
    EXPECT_EQ(o.results[0].status(), CleanupItemStatus::timedOut);
    EXPECT_EQ(o.results[1].status(), CleanupItemStatus::notAnalyzed);
    const CleanupReport rep = engine.report(o, true);
    EXPECT_FALSE(rep.toolName().isEmpty());
    EXPECT_EQ(rep.estimatedBytes(), std::optional<qint64>(4096));
}

TEST(RemoveCleaned, RemovedPathsTakeTheirRowsAndPartialsShrink)
{
    CacheCategory c;
    CacheItem folder;
    folder.path = QStringLiteral("/x/a");
    CacheItem inside;
    inside.path = QStringLiteral("/x/a/b");
    inside.level = 1;
    CacheItem sibling;
    sibling.path = QStringLiteral("/x/ab");
    CacheItem partial;
    partial.path = QStringLiteral("/x/p");
    partial.sizeBytes = 100;
    partial.itemsCount = 10;
    c.items = {folder, inside, sibling, partial};
    const QList<CacheCategory> out = removeCleanedItems({c}, {QStringLiteral("/x/a")}, {{partial.id, qMakePair(qint64(40), 4)}});
    ASSERT_EQ(out.size(), 1);
    ASSERT_EQ(out[0].items.size(), 2);
    EXPECT_EQ(out[0].items[0].path, QStringLiteral("/x/ab"));
    EXPECT_EQ(out[0].items[1].sizeBytes, 60);
    EXPECT_EQ(out[0].items[1].itemsCount, 6);
}

TEST(RemovalRefresh, GoneAndEmptiedEntriesLeaveWithTheirOpenedRowsAndMeasuredOnesTakeTheirNewSize)
{
    auto item = [](const char* path, int level, bool dir, qint64 size) {
        CacheItem i;
        i.path = QString::fromLatin1(path);
        i.level = level;
        i.isDirectory = dir;
        i.sizeBytes = size;
        i.itemsCount = 5;
        return i;
    };
    CacheCategory c;
    c.items = {
        item("/c/browser", 0, true, 900),                                    // held what went: measured again
        item("/c/browser/profile", 1, true, 800),                            // opened row, measured again to nothing: it goes once empty
        item("/c/browser/cache", 1, true, 100),                              // gone
        item("/c/browser/empty", 1, true, 0),                                // an empty folder as the opening listed it stays
        item("/c/emptied", 0, true, 500),                                    // measured again to nothing: leaves, with its row
        item("/c/emptied/x", 1, false, 500), item("/c/other", 0, true, 300), // untouched
    };
    RemovalRefresh r;
    r.gone.insert(c.items[2].id);
    r.measured.insert(c.items[0].id, Measurement{200, 2});
    r.measured.insert(c.items[1].id, Measurement{0, 0});
    r.measured.insert(c.items[3].id, Measurement{0, 0});
    r.measured.insert(c.items[4].id, Measurement{0, 0});
    const QList<CacheCategory> out = applyRemovalRefresh({c}, r);
    ASSERT_EQ(out.size(), 1);
    QStringList paths;
    for (const CacheItem& i : out[0].items)
        paths << i.path;
    EXPECT_EQ(paths, (QStringList{"/c/browser", "/c/browser/empty", "/c/other"}));
    EXPECT_EQ(out[0].items[0].sizeBytes, 200);
    EXPECT_EQ(out[0].items[0].itemsCount, 2);
    EXPECT_EQ(out[0].items[2].sizeBytes, 300);
    EXPECT_EQ(out[0].items[2].itemsCount, 5);

    // A category left with nothing leaves.
    CacheCategory only;
    only.items = {item("/d/a", 0, true, 10)};
    RemovalRefresh all;
    all.gone.insert(only.items[0].id);
    EXPECT_TRUE(applyRemovalRefresh({only}, all).isEmpty());
}

} // namespace
} // namespace sz::caches::test
