/*
 * Checks the cache catalogue from its tables down to the folders they lead to on disk. The table
 * tests pin how many rows and targets each category, scan depth and setting yields, so a change to
 * the tables has to change the numbers here as well. The later tests create folders under the
 * fixture's locations and follow targets through expandTarget or expandPathPattern to concrete
 * paths and display names; the last one goes the other way, from a path to the names it belongs
 * to. The fixture's loc is shared within a test, so a variable set on it is cleared before the
 * next check.
 */
#include "CachesFixture.h"

#include "tools/caches/CacheCatalogue.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace sz::caches::test {
namespace {

using T = CacheCategoryType;

class Catalogue : public CachesFixture {};

int countType(const std::vector<ScanTarget>& v, T t)
{
    // count_if returns a signed difference type; the cast gives the int that the expected counts
    // are held in.
    return static_cast<int>(std::count_if(v.begin(), v.end(), [t](const ScanTarget& s) { return s.type == t; }));
}

// The categories the screens leave out as having no place here: Mail's downloads and Messages'
// attachments resolve to nothing on this system, and the backups are only Apple's phone sync and
// snapshots, which no program here writes. Every other category has places.
TEST_F(Catalogue, TheCategoriesWithoutAPlaceHereAreTheMacsOwn)
{
    // Both lists are needed: a category without a place among the core targets could still get one
    // from an application's target.
    std::vector<ScanTarget> all = coreScanTargets(loc);
    for (const ScanTarget& t : appScanTargets(loc))
        all.push_back(t);
    QSet<T> placed;
    for (const ScanTarget& t : all) {
        // A target without a place stays in the list with empty paths, so being listed is not
        // enough to count as placed.
        if (!t.paths.isEmpty())
            placed.insert(t.type);
        // A target counts as a backup by its category or by its subcategory; either way its
        // classic path has to lie under one of the two folders.
        if (t.type == T::backups || t.subcategory == CacheSubcategory::backups) {
            EXPECT_TRUE(t.classicPath.contains(QLatin1String("/iTunes/")) || t.classicPath.contains(QLatin1String("/MobileSync/")))
                << t.classicPath.toStdString();
        }
    }
    // hasPlaceHere is held against the set built from the targets themselves, so a target that
    // gains a path while hasPlaceHere still says no fails here.
    for (T t : {T::mailAttachments, T::messageAttachments}) {
        EXPECT_FALSE(hasPlaceHere(t)) << rawValue(t).toStdString();
        EXPECT_FALSE(placed.contains(t)) << rawValue(t).toStdString() << " has a place here after all";
    }
    // For backups only the answer of hasPlaceHere is checked, in its category form and its
    // subcategory form.
    EXPECT_FALSE(hasPlaceHere(T::backups));
    EXPECT_FALSE(hasPlaceHere(CacheSubcategory::backups));
    // Here both sources must say yes: at least one target with a path, and hasPlaceHere.
    for (T t : {T::userCaches, T::userLogs, T::systemCaches, T::systemLogs, T::developer, T::quickLook})
        EXPECT_TRUE(placed.contains(t) && hasPlaceHere(t)) << rawValue(t).toStdString();
}

TEST_F(Catalogue, TablesHoldTheirRowsByTypeSubcategoryAndShape)
{
    const std::vector<ScanTarget> core = coreScanTargets(loc);
    ASSERT_EQ(core.size(), 148u);
    struct Count {
        T type;
        int n;
    };
    // The counts add up to the 148 above (15 for the first eight categories and 133 for
    // developer), so no core target can have a category that is missing from this list.
    for (const Count& c :
        {Count{T::quickLook, 1}, Count{T::userCaches, 4}, Count{T::userLogs, 1}, Count{T::systemCaches, 1}, Count{T::systemLogs, 2},
            Count{T::mailAttachments, 1}, Count{T::messageAttachments, 1}, Count{T::backups, 4}, Count{T::developer, 133}})
        EXPECT_EQ(countType(core, c.type), c.n) << rawValue(c.type).toStdString();
    EXPECT_EQ(std::count_if(core.begin(), core.end(), [](const ScanTarget& t) { return t.overrideRisk == CleanupRisk::safe; }), 3);
    EXPECT_EQ(std::count_if(core.begin(), core.end(), [](const ScanTarget& t) { return t.isProtected; }), 5);

    const std::vector<CatalogueRow>& app = appCatalogueRows();
    ASSERT_EQ(app.size(), 256u);
    // Counts only rows of the user caches. The four results, 77 + 78 + 1 + 82 = 238, and the 18
    // developer rows make up the 256, so a row of any other category or subcategory would upset
    // one of the numbers.
    auto subs = [&](CacheSubcategory s) {
        return std::count_if(app.begin(), app.end(), [s](const CatalogueRow& r) { return r.type == T::userCaches && r.subcategory == s; });
    };
    EXPECT_EQ(subs(CacheSubcategory::browsers), 77);
    EXPECT_EQ(subs(CacheSubcategory::messengers), 78);
    EXPECT_EQ(subs(CacheSubcategory::mail), 1);
    EXPECT_EQ(subs(CacheSubcategory::system), 82);
    EXPECT_EQ(std::count_if(app.begin(), app.end(), [](const CatalogueRow& r) { return r.type == T::developer; }), 18);
    // This count and the next cut across the categories and add nothing to the sum: they pin how
    // many rows need wildcard expansion and how many are scanned by their children.
    EXPECT_EQ(std::count_if(app.begin(), app.end(), [](const CatalogueRow& r) { return QByteArray(r.classicPath).contains('*'); }), 37);
    EXPECT_EQ(std::count_if(app.begin(), app.end(), [](const CatalogueRow& r) { return r.scanChildren; }), 14);
}

TEST_F(Catalogue, TargetsPerDepthAndSetting)
{
    struct Case {
        ScanDepth depth;
        // An empty optional leaves the setting unwritten, so the case runs with its default.
        std::optional<bool> strict;
        std::optional<bool> ignoreDev;
        size_t expected;
    };
    // 432 equals 148 core targets, 256 application rows and 28 developer tool targets. Strict
    // protection, which is on by default, takes away 3 and gives 429. Ignoring developer tools
    // takes away 133 + 18 + 28 = 179, which gives 253 without strict protection and 250 with it.
    // The safe depth stays at 6 either way.
    const QList<Case> cases = {
        {ScanDepth::safe, std::nullopt, std::nullopt, 6},
        {ScanDepth::complete, std::nullopt, std::nullopt, 245},
        {ScanDepth::deep, std::nullopt, std::nullopt, 429},
        {ScanDepth::deep, false, std::nullopt, 432},
        {ScanDepth::deep, false, true, 253},
        {ScanDepth::deep, std::nullopt, true, 250},
        {ScanDepth::safe, std::nullopt, true, 6},
    };
    for (const Case& c : cases) {
        // Each case needs settings of its own: the sixth counts on strict protection being back at
        // its default after the fifth has turned it off.
        Defaults d;
        if (c.strict)
            d.setBool(QStringLiteral("cachesStrictSystemProtection"), *c.strict);
        if (c.ignoreDev)
            d.setBool(QStringLiteral("cachesIgnoreDeveloper"), *c.ignoreDev);
        EXPECT_EQ(scanTargets(c.depth, loc, d).size(), c.expected) << scanDepthRawValue(c.depth).toStdString();
    }
    // A setting of another type counts as its default.
    Defaults wrong;
    // Were the text taken as false, the count would be 432 and not 429.
    wrong.setString(QStringLiteral("cachesStrictSystemProtection"), QStringLiteral("no"));
    EXPECT_EQ(scanTargets(ScanDepth::deep, loc, wrong).size(), 429u);
}

TEST_F(Catalogue, EveryTargetIsPlacedHereOrFoundMissing)
{
    // The targets are addressed by their position, so a row put in among the first eight shifts
    // the ones checked here. LogFoldersAreNamedByTheirApplication relies on position 2 too.
    const std::vector<ScanTarget> core = coreScanTargets(loc);
    // The user's caches are the XDG cache folder; the system caches /var/cache; the logs the
    // per-application log folders and /var/log; Messages has no counterpart.
    EXPECT_EQ(core[1].paths, QStringList{loc.cacheHome()});
    EXPECT_TRUE(core[2].paths.contains(loc.configHome() + QStringLiteral("/*/logs")));
    // The wildcard already yields one logs folder for each application, and that folder is the
    // entry, not the files in it.
    EXPECT_FALSE(core[2].scanChildren);
    EXPECT_EQ(core[3].paths, QStringList{loc.systemCacheDir()});
    // Two targets may share one folder: this one and the next both lead to the system's log
    // folder.
    EXPECT_EQ(core[4].paths, QStringList{loc.systemLogDir()});
    EXPECT_EQ(core[5].paths, QStringList{loc.systemLogDir()});
    EXPECT_TRUE(core[7].paths.isEmpty());
    EXPECT_EQ(core[0].paths, QStringList{loc.thumbnailCacheDir()});
    // A browser row carries its own places here (its disk cache sits in the cache folder or, in
    // some releases, beside the profile).
    const std::vector<ScanTarget> app = appScanTargets(loc);
    // Found by name, as its position does not matter here. The optional itself is compared, so a
    // target without a display name simply does not match.
    const auto chrome = std::find_if(
        app.begin(), app.end(), [](const ScanTarget& t) { return t.displayName == QStringLiteral("Google Chrome Cache"); });
    ASSERT_NE(chrome, app.end());
    // The lists are compared in order: the cache folder comes before the configuration folder.
    EXPECT_EQ(chrome->paths,
        (QStringList{
            loc.cacheHome() + QStringLiteral("/google-chrome/*/Cache"), loc.configHome() + QStringLiteral("/google-chrome/*/Cache")}));
}

TEST_F(Catalogue, DeveloperToolTargetsFollowTheEnvironmentAndObsoleteFiles)
{
    // The base count with neither variable set; the later counts are one more than this or equal
    // to it.
    EXPECT_EQ(developerToolScanTargets(loc).size(), 28u);
    // A store at this place in the home folder adds no target, while one elsewhere, such as
    // /opt/pnpm below, adds one and stands first.
    loc.setEnvironment(QStringLiteral("PNPM_HOME"), home() + QStringLiteral("/.pnpm-store"));
    EXPECT_EQ(developerToolScanTargets(loc).size(), 28u);
    loc.setEnvironment(QStringLiteral("PNPM_HOME"), QStringLiteral("/opt/pnpm"));
    std::vector<ScanTarget> dev = developerToolScanTargets(loc);
    EXPECT_EQ(dev.size(), 29u);
    EXPECT_EQ(dev[0].classicPath, QStringLiteral("/opt/pnpm"));
    loc.unsetEnvironment(QStringLiteral("PNPM_HOME"));

    loc.setEnvironment(QStringLiteral("CARGO_HOME"), QStringLiteral("/opt/cargo"));
    dev = developerToolScanTargets(loc);
    // CARGO_HOME replaces the base of targets that are in the list anyway. Positions 4 and 6 are
    // those of the list without the extra pnpm target, which is why PNPM_HOME is cleared first.
    EXPECT_EQ(dev[4].classicPath, QStringLiteral("/opt/cargo/registry/cache"));
    EXPECT_EQ(dev[6].classicPath, QStringLiteral("/opt/cargo/git/db"));
    loc.unsetEnvironment(QStringLiteral("CARGO_HOME"));

    const QString ext = mkdir(home() + QStringLiteral("/.cursor/extensions"));
    mkdir(ext + QStringLiteral("/ext-a-1.0"));
    QFile f(ext + QStringLiteral("/.obsolete"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the first name yields a target, 28 + 1 = 29. Its value is false, so it is the key that
    // counts. ext-b-2.0 has no folder here, and the other two names contain a slash, so they are
    // not plain names of folders in extensions.
    f.write(R"({"ext-a-1.0": false, "ext-b-2.0": true, "../Documents": true, "a/b": true})");
    f.close();
    // This is where "../Documents" leads from the extensions folder. It has to exist, or the name
    // could be passed over merely because nothing is there.
    mkdir(home() + QStringLiteral("/.cursor/Documents"));
    dev = developerToolScanTargets(loc);
    ASSERT_EQ(dev.size(), 29u);
    const auto found = std::find_if(
        dev.begin(), dev.end(), [](const ScanTarget& t) { return t.displayName->contains(QStringLiteral("Obsolete")); });
    ASSERT_NE(found, dev.end());
    EXPECT_EQ(*found->displayName, QStringLiteral("Cursor Obsolete Extension (ext-a-1.0)"));
    EXPECT_EQ(found->classicPath, ext + QStringLiteral("/ext-a-1.0"));

    // An array is no list of extensions.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The folder ext-a-1.0 is still there, so it is only the form of the JSON that brings the
    // count back to 28.
    f.write(R"(["ext-a-1.0"])");
    f.close();
    EXPECT_EQ(developerToolScanTargets(loc).size(), 28u);
}

TEST_F(Catalogue, WildcardsMatchOneComponentWithoutRegardToCase)
{
    const QString base = mkdir(home() + QStringLiteral("/.cache/Google"));
    for (const char* n : {"AndroidStudio", "AndroidStudio2024.1", "androidstudio-beta", "Android Studio"})
        mkdir(base + QLatin1Char('/') + QLatin1String(n));
    // The star also matches nothing, so AndroidStudio itself is found, and androidstudio-beta is
    // found despite its case. "Android Studio" has a space where the pattern goes straight on.
    QStringList got = expandPathPattern(base + QStringLiteral("/AndroidStudio*"));
    EXPECT_EQ(got.size(), 3);
    EXPECT_FALSE(got.contains(base + QStringLiteral("/Android Studio")));

    const QString arc = mkdir(home() + QStringLiteral("/arc"));
    for (const char* n : {"Profile 1", "Profile 12", "Profile", "Default"})
        mkdir(arc + QLatin1Char('/') + QLatin1String(n));
    // The space before the star is part of the pattern: "Profile 1" and "Profile 12" match, plain
    // "Profile" does not.
    EXPECT_EQ(expandPathPattern(arc + QStringLiteral("/Profile *")).size(), 2);

    const QString tg = mkdir(home() + QStringLiteral("/tg"));
    mkdir(tg + QStringLiteral("/6N7.ru.keepcoder.Telegram/stable/account-1/postbox/media"));
    mkdir(tg + QStringLiteral("/6N7.ru.keepcoder.Telegram/stable/account-2/postbox/media"));
    // Differs from the others only by an x in place of each dot. It would be found if a dot in the
    // pattern stood for any character.
    mkdir(tg + QStringLiteral("/6N7xruxkeepcoderxTelegram/stable/account-3/postbox/media"));
    got = expandPathPattern(tg + QStringLiteral("/*.ru.keepcoder.Telegram/stable/account-*/postbox/media"));
    EXPECT_EQ(got,
        (QStringList{tg + QStringLiteral("/6N7.ru.keepcoder.Telegram/stable/account-1/postbox/media"),
            tg + QStringLiteral("/6N7.ru.keepcoder.Telegram/stable/account-2/postbox/media")}));
    // A wildcard under a folder that is not there yields nothing.
    EXPECT_TRUE(expandPathPattern(home() + QStringLiteral("/missing/*/x")).isEmpty());
}

TEST_F(Catalogue, LogFoldersAreNamedByTheirApplication)
{
    mkdir(loc.configHome() + QStringLiteral("/Code/logs"));
    ScanTarget t = coreScanTargets(loc)[2];
    // The entry takes its name from the component the star matched, Code; the last component,
    // logs, would be the same for every application.
    const std::vector<ConcreteTarget> c = expandTarget(t);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].path, loc.configHome() + QStringLiteral("/Code/logs"));
    EXPECT_EQ(c[0].displayName, QStringLiteral("Code"));
}

TEST_F(Catalogue, BrowserProfileCachesAreFoundInEveryFormTheyTakeHere)
{
    // Chromium-family browsers keep a profile's disk and code cache under the cache folder as
    // well as under the configuration folder; the flatpak and snap forms of Firefox and Chromium
    // keep theirs inside their own folders.
    struct Case {
        QString folder;
        const char* name;
    };
    // Hides the fixture's home() within this test.
    const QString home = loc.home();
    const QList<Case> cases = {
        {loc.cacheHome() + QStringLiteral("/google-chrome/Default/Cache"), "Google Chrome Cache"},
        {loc.configHome() + QStringLiteral("/google-chrome/Default/Cache"), "Google Chrome Cache"},
        {loc.cacheHome() + QStringLiteral("/google-chrome/Profile 1/Code Cache"), "Google Chrome Code Cache"},
        {loc.configHome() + QStringLiteral("/google-chrome/Profile 1/Code Cache"), "Google Chrome Code Cache"},
        {loc.configHome() + QStringLiteral("/BraveSoftware/Brave-Browser/Default/Cache"), "Brave Cache"},
        {loc.cacheHome() + QStringLiteral("/BraveSoftware/Brave-Browser/Default/Code Cache"), "Brave Code Cache"},
        {loc.configHome() + QStringLiteral("/microsoft-edge/Default/Cache"), "Microsoft Edge Cache"},
        {loc.cacheHome() + QStringLiteral("/vivaldi/Default/Code Cache"), "Vivaldi Code Cache"},
        {loc.configHome() + QStringLiteral("/chromium/Default/Cache"), "Chromium Cache"},
        {loc.cacheHome() + QStringLiteral("/chromium/Default/Code Cache"), "Chromium Code Cache"},
        {home + QStringLiteral("/.var/app/org.chromium.Chromium/config/chromium/Default/Cache"), "Chromium Cache"},
        {home + QStringLiteral("/.var/app/org.chromium.Chromium/cache/chromium/Default/Code Cache"), "Chromium Code Cache"},
        {home + QStringLiteral("/snap/chromium/common/chromium/Default/Code Cache"), "Chromium Code Cache"},
        {home + QStringLiteral("/snap/chromium/common/.cache/chromium/Default/Cache"), "Chromium Cache"},
        {home + QStringLiteral("/.var/app/org.mozilla.firefox/cache/mozilla/firefox/x1.default/cache2"), "Firefox Cache"},
        {home + QStringLiteral("/snap/firefox/common/.cache/mozilla/firefox/x2.default/cache2"), "Firefox Cache"},
        {home + QStringLiteral("/snap/firefox/common/.cache/mozilla/firefox/x2.default/startupCache"), "Firefox Startup Cache"},
    };
    // All folders are made before anything is expanded, since wildcards are matched against what
    // is on disk.
    for (const Case& c : cases)
        mkdir(c.folder);
    // Inserting a path again replaces its name, so if two targets reach one folder, the name of
    // the later one is compared.
    QHash<QString, QString> found; // place -> name
    for (const ScanTarget& t : appScanTargets(loc))
        for (const ConcreteTarget& ct : expandTarget(t))
            if (QFileInfo(ct.path).isDir())
                found.insert(ct.path, ct.displayName);
    for (const Case& c : cases) {
        // Stops at a missing folder, as value() would otherwise return an empty name and report a
        // wrong name instead of a missing place.
        ASSERT_TRUE(found.contains(c.folder)) << c.folder.toStdString();
        EXPECT_EQ(found.value(c.folder), QString::fromLatin1(c.name)) << c.folder.toStdString();
    }
}

TEST_F(Catalogue, APlaceBelongsToTheApplicationsWhosePlacesItIsHoldsOrLiesIn)
{
    // The test creates none of the folders it asks about, not even Profile 3, so the answers rest
    // on the catalogue's places and patterns.
    const NamedPlaces places = namedPlaces(loc);
    struct Case {
        QString path;
        QStringList expected; // names that must be among the answer
        QStringList absent;
    };
    const QList<Case> cases = {
        // Holds Firefox's profile caches.
        {loc.cacheHome() + QStringLiteral("/mozilla"), {QStringLiteral("Firefox"), QStringLiteral("Firefox Cache")},
            {QStringLiteral("Google Chrome")}},
        // Is a place, and lies in one through a wildcard component.
        {loc.cacheHome() + QStringLiteral("/BraveSoftware"), {QStringLiteral("Brave")}, {QStringLiteral("Firefox")}},
        {loc.configHome() + QStringLiteral("/chromium/Profile 3/Code Cache/js"), {QStringLiteral("Chromium Code Cache")},
            {QStringLiteral("Google Chrome")}},
        // A folder whose name only begins like a place's is not it.
        {loc.cacheHome() + QStringLiteral("/chromium-old"), {}, {QStringLiteral("Chromium")}},
        // The base folders belong to no one.
        {loc.cacheHome(), {}, {QStringLiteral("Firefox")}},
        {loc.home(), {}, {QStringLiteral("Firefox")}},
        {loc.home() + QStringLiteral("/.var/app"), {}, {QStringLiteral("Chromium")}},
    };
    for (const Case& c : cases) {
        // Further names in the answer are allowed: only the expected ones must be there and the
        // absent ones must not. A case that expects nothing therefore checks just the absent
        // names.
        const QStringList names = places.namesFor(c.path);
        for (const QString& n : c.expected)
            EXPECT_TRUE(names.contains(n)) << c.path.toStdString() << " lacks " << n.toStdString();
        for (const QString& n : c.absent)
            EXPECT_FALSE(names.contains(n)) << c.path.toStdString() << " has " << n.toStdString();
    }
}

} // namespace
} // namespace sz::caches::test
