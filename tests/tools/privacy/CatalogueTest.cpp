// The catalogue of trace locations here: install forms, families, depths and Firefox profiles.
#include "PrivacyFixture.h"

#include "tools/privacy/TraceCatalogue.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::privacy;
using C = PrivacyItemCategory;

namespace {

// Returns the targets' paths in catalogue order, with the temporary home shortened to "~" so that
// expectations do not depend on where the fixture lives.
QStringList paths(const QList<PrivacyScanTarget>& targets, const QString& strip)
{
    QStringList out;
    for (const PrivacyScanTarget& t : targets)
        out << QString(t.path).replace(strip, QStringLiteral("~"));
    return out;
}

} // namespace

// Checks the exact order at the start of the catalogue, spot-checks later families by path, and
// then tests rules that hold for each target.
TEST(PrivacyCatalogue, LinuxFormsOfEachFamilyInOrder)
{
    test::PrivacyFixture fx;
    fx.firefoxProfile();
    // Empty settings leave the families at their defaults, which are on; the third argument is the
    // list of folders the user added.
    const QList<PrivacyScanTarget> all = buildCatalogue(fx.locations, {}, {fx.abs("Work")});
    const QStringList p = paths(all, fx.home());
    const QStringList expectedStart = {
        "~/.cache/thumbnails",
        "~/Work",
        // The WebKit browsers: GNOME Web's cache, as Debian and flatpak keep it; Safari has no
        // form here: its one mapped place is looked for and not found.
        "~/.cache/epiphany",
        "~/.var/app/org.gnome.Epiphany/cache/epiphany",
        "~/.cache/com.apple.Safari",
        "~/.cache/google-chrome/Default/Cache",
        "~/.cache/google-chrome/Default/Code Cache",
        "~/.config/google-chrome/Default/Code Cache",
        "~/.config/google-chrome/Default/History",
        "~/.config/google-chrome/Default/Cookies",
        "~/.config/google-chrome/Default/Network/Cookies",
        "~/.config/google-chrome/Default/Preferences",
        "~/.var/app/com.google.Chrome/cache/google-chrome/Default/Cache",
    };
    // Stops here if the catalogue is too short, so a missing family shows as a size mismatch
    // before the two lists are compared.
    ASSERT_GE(p.size(), expectedStart.size());
    EXPECT_EQ(p.mid(0, expectedStart.size()), expectedStart);
    EXPECT_TRUE(p.contains("~/snap/brave/current/.config/BraveSoftware/Brave-Browser/Default/History"));
    EXPECT_TRUE(p.contains("~/.var/app/com.microsoft.Edge/config/microsoft-edge/Default/Preferences"));
    // The fixture's profile lives under .config/mozilla/firefox, while its cache is expected under
    // .cache/mozilla/firefox with the same profile folder name.
    EXPECT_TRUE(p.contains("~/.cache/mozilla/firefox/abcd.default-release/cache2"));
    EXPECT_TRUE(p.contains("~/.config/mozilla/firefox/abcd.default-release"));
    EXPECT_TRUE(p.contains("~/.config/mozilla/firefox/abcd.default-release/places.sqlite"));
    EXPECT_TRUE(p.contains("~/.config/mozilla/firefox/abcd.default-release/cookies.sqlite"));
    EXPECT_TRUE(p.contains("~/.config/discord/Cache"));
    EXPECT_TRUE(p.contains("~/.var/app/com.slack.Slack/config/Slack/Cache"));
    for (const QString& path : p)
        EXPECT_FALSE(path.contains("Arc")) << path.toStdString(); // no form here
    // Sources and the one unselected, safe target: the user's folder.
    for (const PrivacyScanTarget& t : all) {
        // Selection mirrors this flag: a folder the user added is listed but starts unselected,
        // while each built-in location starts selected.
        EXPECT_EQ(t.isUserFolder, t.path == fx.abs("Work"));
        EXPECT_EQ(t.isSelected, !t.isUserFolder);
        EXPECT_FALSE(t.detail.isEmpty());
        // Keeps removal bounded: a target never lies outside its removalRoot.
        EXPECT_TRUE(isWithin(t.path, t.removalRoot));
        if (!t.isUserFolder) {
            // A built-in target must also lie strictly below its root, so the root itself is not
            // up for removal. Both sides are cleaned first, because "a/b/" and "a/b" would
            // otherwise count as different.
            EXPECT_NE(QDir::cleanPath(t.path), QDir::cleanPath(t.removalRoot));
        }
    }
    // A user folder's source is its own name; the thumbnails before it carry a fixed label.
    EXPECT_EQ(all[1].source, "Work");
    EXPECT_EQ(all[0].source, "Sistema");
}

// Pins how far a scan has to go before each location is offered: caches from the safe depth on,
// cookies at deep, history and preferences at complete. The rows not marked safe are exactly those
// beyond the safe depth.
TEST(PrivacyCatalogue, DepthsAndCategoriesOfTheChromiumRows)
{
    test::PrivacyFixture fx;
    const QList<PrivacyScanTarget> all = buildCatalogue(fx.locations, {}, {});
    const struct {
        const char* suffix;
        C category;
        bool safe;
        ScanDepth depth;
    } rows[] = {
        {"/.cache/google-chrome/Default/Cache", C::tracker, true, ScanDepth::safe},
        {"/.cache/google-chrome/Default/Code Cache", C::tracker, true, ScanDepth::safe},
        {"/.config/google-chrome/Default/Code Cache", C::tracker, true, ScanDepth::safe},
        {"/.config/google-chrome/Default/History", C::browsingHistory, false, ScanDepth::complete},
        {"/.config/google-chrome/Default/Cookies", C::primary, false, ScanDepth::deep},
        {"/.config/google-chrome/Default/Network/Cookies", C::primary, false, ScanDepth::deep},
        {"/.config/google-chrome/Default/Preferences", C::sitePermissions, false, ScanDepth::complete},
        {"/.config/discord/Cache", C::tracker, true, ScanDepth::safe},
    };
    for (const auto& r : rows) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const PrivacyScanTarget& t) { return t.path == fx.home() + r.suffix; });
        // Ends the test on a missing row, since reading through the end iterator below would be
        // undefined.
        ASSERT_NE(it, all.end()) << r.suffix;
        EXPECT_EQ(it->category, r.category) << r.suffix;
        EXPECT_EQ(it->isSafe, r.safe) << r.suffix;
        EXPECT_EQ(it->minimumDepth, r.depth) << r.suffix;
    }
}

TEST(PrivacyCatalogue, FamiliesSwitchedOffLeaveOnlyPreviewsAndFolders)
{
    test::PrivacyFixture fx;
    fx.firefoxProfile();
    // One flag for each of the four families: Safari, Chromium, Firefox and messengers. All are
    // off, so what remains belongs to no family.
    CatalogueSettings off{false, false, false, false};
    const QList<PrivacyScanTarget> all = buildCatalogue(fx.locations, off, {fx.abs("Work")});
    EXPECT_EQ(paths(all, fx.home()), (QStringList{"~/.cache/thumbnails", "~/Work"}));

    // The settings: only a stored false turns a family off.
    sz::prefs::write(fx.defaults, sz::prefs::privacyIncludeFirefox, false);
    // The text "no" and the integer 0 are not a stored boolean false, so these two families stay
    // on. Messengers has nothing stored and is on by default.
    fx.defaults.setString(sz::prefs::name(sz::prefs::privacyIncludeSafari), "no");
    fx.defaults.setInt(sz::prefs::name(sz::prefs::privacyIncludeChromium), 0);
    const CatalogueSettings s = CatalogueSettings::read(fx.defaults);
    EXPECT_FALSE(s.firefox);
    EXPECT_TRUE(s.safari);
    EXPECT_TRUE(s.chromium);
    EXPECT_TRUE(s.messengers);
}

// profiles.ini decides which profile folders count, and the profiles found there are then followed
// into the catalogue with their caches.
TEST(PrivacyCatalogue, FirefoxProfilesComeFromProfilesIni)
{
    test::PrivacyFixture fx;
    const QString root = fx.folder(".mozilla/firefox");
    fx.text(".mozilla/firefox/profiles.ini",
        "[Install4F96D1932A9F858E]\nDefault=ignored.install\n\n"
        "[Profile1]\nName=work\nIsRelative=1\nPath=Profiles/w0rk.work\n\n"
        "[Profile0]\nName=default\nIsRelative=1\nPath=x1y2.default\n\n"
        "[Profile2]\nName=abs\nIsRelative=0\nPath=/srv/profiles/abs.profile\n\n"
        "[Profile3]\nName=escape\nIsRelative=1\nPath=../../outside\n\n"
        "[Profile4]\nName=dup\nIsRelative=1\nPath=./x1y2.default\n");
    // Five profile sections give three paths in file order, not by section number. The Install
    // section is no profile, "../../outside" leaves the root and is dropped, and "./x1y2.default"
    // is the same folder as Profile0 once cleaned. A path with IsRelative=0 is taken as it stands.
    EXPECT_EQ(firefoxProfiles(root), (QStringList{root + "/Profiles/w0rk.work", root + "/x1y2.default", "/srv/profiles/abs.profile"}));
    // A folder without a profiles.ini gives an empty list and not an error.
    EXPECT_TRUE(firefoxProfiles(fx.abs("nothing-here")).isEmpty());

    // Each profile's cache sits under the cache folder by the profile's own path.
    const QList<PrivacyScanTarget> all = buildCatalogue(fx.locations, {}, {});
    const QStringList p = paths(all, fx.home());
    const qsizetype cache = p.indexOf("~/.cache/mozilla/firefox/Profiles/w0rk.work/cache2");
    // indexOf gives -1 when the path is missing, and cache + 1 would then compare from the start
    // of the list, so the test has to stop here.
    ASSERT_GE(cache, 0);
    // Then its history, its cookies and its website data; never the profile as a whole.
    EXPECT_EQ(p.mid(cache + 1, 3),
        (QStringList{"~/.mozilla/firefox/Profiles/w0rk.work/places.sqlite", "~/.mozilla/firefox/Profiles/w0rk.work/cookies.sqlite",
            "~/.mozilla/firefox/Profiles/w0rk.work"}));
    for (const PrivacyScanTarget& t : all)
        if (t.path == fx.home() + "/.mozilla/firefox/Profiles/w0rk.work") {
            // The profile folder itself is listed for its website data, so the target must carry
            // this flag. That such a target exists was settled by the comparison above; without it
            // this loop would pass without checking anything.
            EXPECT_TRUE(t.keepsOwnPath);
        }
    EXPECT_TRUE(p.contains("/srv/profiles/abs.profile"));
    // A profile outside the Firefox folder has no relative path to reuse, so its cache is looked
    // for under its last path component: /srv/profiles/abs.profile gives abs.profile/cache2.
    EXPECT_TRUE(p.contains("~/.cache/mozilla/firefox/abs.profile/cache2"));
}

// The WebKit switch names the WebKit browsers this machine has, and none where it has none.
TEST(PrivacyCatalogue, TheWebKitSwitchNamesTheBrowsersThisMachineHas)
{
    test::PrivacyFixture fx;
    // The lookup also considers programs installed on the real machine, so the first expectation
    // is worked out from the same two paths and the test passes with or without the browser
    // installed.
    const bool system = QFileInfo::exists(QStringLiteral("/usr/bin/epiphany-browser"))
        || QFileInfo::exists(QStringLiteral("/usr/bin/epiphany"));
    EXPECT_EQ(webkitBrowsers(fx.locations).isEmpty(), !system);
    // A data folder in the user's home is enough for the browser to count as present. If it is
    // installed system-wide as well, its name must still appear just once.
    QDir().mkpath(fx.abs(".local/share/epiphany"));
    EXPECT_EQ(webkitBrowsers(fx.locations), QStringList{QStringLiteral("GNOME Web")});
}
