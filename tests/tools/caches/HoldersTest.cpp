// Which running application holds a found cache: browsers keep their caches in folders named
// after their maker or their family (~/.cache/mozilla, ~/.cache/BraveSoftware, ~/.cache/chromium),
// and the generic listing of the cache folder names such an entry by its folder.
#include "CachesFixture.h"

#include "tools/caches/CachesEngine.h"

namespace sz::caches::test {
namespace {

class Holders : public CachesFixture {
protected:
    RunningApplication firefox{
        40, QStringLiteral("firefox-esr"), {}, QStringLiteral("/usr/lib/firefox-esr"), QStringLiteral("/usr/lib/firefox-esr/firefox-esr")};
    RunningApplication chromium{
        41, QStringLiteral("chromium"), {}, QStringLiteral("/usr/lib/chromium"), QStringLiteral("/usr/lib/chromium/chromium")};
    RunningApplication brave{
        42, QStringLiteral("brave"), {}, QStringLiteral("/opt/brave.com/brave"), QStringLiteral("/opt/brave.com/brave/brave")};

    void fillCaches()
    {
        write(loc.cacheHome() + QStringLiteral("/mozilla/firefox/ab12.default-esr/cache2/entries/E1"), 30000);
        write(loc.cacheHome() + QStringLiteral("/chromium/Default/Cache/Cache_Data/data_1"), 30000);
        write(loc.cacheHome() + QStringLiteral("/BraveSoftware/Brave-Browser/Default/Cache/Cache_Data/f_1"), 30000);
        write(loc.cacheHome() + QStringLiteral("/fontconfig/cache-1"), 30000);
    }
    ScanOutcome scan(ScanDepth depth = ScanDepth::safe)
    {
        CachesEngine engine(services());
        ScanSettings s;
        s.depth = depth;
        return engine.scan(s, std::stop_token());
    }
    static const CacheItem* find(const ScanOutcome& o, const QString& path)
    {
        for (const CacheCategory& c : o.categories)
            for (const CacheItem& i : c.items)
                if (i.path == path)
                    return &i;
        return nullptr;
    }
    // The listed entries at or below a folder: the folder itself, or the rows that name places
    // inside it where the scan has such rows.
    static QList<const CacheItem*> within(const ScanOutcome& o, const QString& folder)
    {
        QList<const CacheItem*> out;
        for (const CacheCategory& c : o.categories)
            for (const CacheItem& i : c.items)
                if (i.path == folder || i.path.startsWith(folder + QLatin1Char('/')))
                    out << &i;
        return out;
    }
};

TEST_F(Holders, ARunningBrowserHoldsItsCacheFolderWhateverTheFolderIsCalled)
{
    fillCaches();
    struct Case {
        const char* folder;
        const char* holder;
    };
    // Each held under the application's one name, whichever way the folder was matched.
    const QList<Case> cases = {{"mozilla", "Firefox"}, {"chromium", "Chromium"}, {"BraveSoftware", "Brave"}};

    // Nothing runs: each folder is an ordinary cache, selected.
    ScanOutcome o = scan();
    for (const Case& c : cases) {
        const CacheItem* i = find(o, loc.cacheHome() + QLatin1Char('/') + QLatin1String(c.folder));
        ASSERT_TRUE(i) << c.folder;
        EXPECT_FALSE(i->runningAppName) << c.folder;
        EXPECT_TRUE(i->isSelected) << c.folder;
    }

    // The browsers run: each holds its folder, or the rows that name the places inside it at a
    // deeper scan, which are then not selected, at every depth.
    apps.apps = {firefox, chromium, brave};
    for (ScanDepth depth : {ScanDepth::safe, ScanDepth::deep}) {
        o = scan(depth);
        for (const Case& c : cases) {
            const QList<const CacheItem*> rows = within(o, loc.cacheHome() + QLatin1Char('/') + QLatin1String(c.folder));
            ASSERT_FALSE(rows.isEmpty()) << c.folder;
            for (const CacheItem* i : rows) {
                EXPECT_EQ(i->runningAppName, std::optional<QString>(QString::fromLatin1(c.holder))) << i->path.toStdString();
                EXPECT_FALSE(i->isSelected) << i->path.toStdString();
            }
        }
        // A cache no running program has anything to do with stays free.
        const CacheItem* fonts = find(o, loc.cacheHome() + QStringLiteral("/fontconfig"));
        ASSERT_TRUE(fonts);
        EXPECT_FALSE(fonts->runningAppName);
    }
}

TEST_F(Holders, TheCleanUpLeavesTheCacheOfABrowserThatRunsNow)
{
    fillCaches();
    // Selected while Firefox was closed; Firefox started before the clean-up.
    const ScanOutcome o = scan();
    const CacheItem* mozilla = find(o, loc.cacheHome() + QStringLiteral("/mozilla"));
    ASSERT_TRUE(mozilla);
    ASSERT_TRUE(mozilla->isSelected);
    apps.apps = {firefox};
    CachesEngine engine(services());
    CachesEngine::CleanRequest r;
    r.selected = {*mozilla};
    const CleanupOutcome out = engine.clean(r, [] { return false; });
    EXPECT_TRUE(QFileInfo::exists(loc.cacheHome() + QStringLiteral("/mozilla/firefox/ab12.default-esr/cache2/entries/E1")));
    ASSERT_EQ(out.results.size(), 1);
    EXPECT_EQ(out.results[0].status(), CleanupItemStatus::skipped);
    EXPECT_EQ(out.bytesFreed, 0);
}

} // namespace
} // namespace sz::caches::test
