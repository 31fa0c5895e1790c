#include "tools/privacy/TraceCatalogue.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "tools/privacy/BrowserData.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace sz::privacy {

namespace {

using C = PrivacyItemCategory;

QString parentOf(const QString& path) { return QFileInfo(QDir::cleanPath(path)).absolutePath(); }

struct Builder {
    const Locations& loc;
    QList<PrivacyScanTarget> out;
    QSet<QString> seen;

    // A base folder that is not used (a ~/.cache that links to the home) holds nothing of its
    // kind: what its places would name there is the user's own (~/thumbnails), never a trace.
    bool takes(const QString& clean) const
    {
        return !clean.isEmpty() && clean.startsWith(QLatin1Char('/')) && !seen.contains(clean) && !loc.insideClosedBaseFolder(clean);
    }

    // The target added, or nullptr when the path is not absolute, already listed or inside a
    // closed base folder.
    PrivacyScanTarget* add(
        const QString& source, const QString& path, C category, bool isSafe, const char* detailKey, ScanDepth depth, bool isSelected = true)
    {
        const QString clean = QDir::cleanPath(path);
        if (!takes(clean))
            return nullptr;
        seen.insert(clean);
        PrivacyScanTarget t;
        t.source = source;
        t.path = clean;
        t.category = category;
        t.isSafe = isSafe;
        t.detail = localized(detailKey);
        t.detailKey = QString::fromLatin1(detailKey);
        t.minimumDepth = depth;
        t.isSelected = isSelected;
        t.removalRoot = parentOf(clean);
        out << t;
        return &out.last();
    }
    // Every place the location map gives for a classic-form path (none where it has no form).
    void addMapped(const QString& source, const QString& classic, C category, bool isSafe, const char* detailKey, ScanDepth depth)
    {
        for (const QString& p : loc.resolve(classic))
            add(source, p, category, isSafe, detailKey, depth);
    }
};

} // namespace

CatalogueSettings CatalogueSettings::read(const Defaults& d)
{
    CatalogueSettings s;
    s.safari = sz::prefs::read(d, sz::prefs::privacyIncludeSafari);
    s.chromium = sz::prefs::read(d, sz::prefs::privacyIncludeChromium);
    s.firefox = sz::prefs::read(d, sz::prefs::privacyIncludeFirefox);
    s.messengers = sz::prefs::read(d, sz::prefs::privacyIncludeMessengers);
    return s;
}

QStringList firefoxProfiles(const QString& profilesRoot)
{
    QStringList out;
    for (const FirefoxProfileEntry& e : firefoxProfileEntries(profilesRoot))
        out << e.folder;
    return out;
}

QStringList webkitBrowsers(const Locations& loc)
{
    const QString flatpak = loc.flatpakAppDir(QStringLiteral("org.gnome.Epiphany"));
    const QStringList places = {QStringLiteral("/usr/bin/epiphany-browser"), QStringLiteral("/usr/bin/epiphany"), flatpak,
        loc.dataHome() + QStringLiteral("/epiphany"), loc.cacheHome() + QStringLiteral("/epiphany")};
    for (const QString& place : places)
        if (!loc.insideClosedBaseFolder(place) && QFileInfo::exists(place))
            return {QStringLiteral("GNOME Web")};
    return {};
}

const QStringList& firefoxHistoryCompanions()
{
    // The session store holds every open and recently closed tab with its back-and-forward list:
    // the addresses, typed searches and form entries of each page.
    static const QStringList names = {QStringLiteral("sessionstore.jsonlz4"), QStringLiteral("sessionstore-backups")};
    return names;
}

const QStringList& chromiumHistoryCompanions()
{
    // The session and tab files (the "Sessions" folders, and the single files of older versions)
    // replay the visited addresses of every tab; "Top Sites" lists the most visited ones.
    static const QStringList names = {QStringLiteral("Sessions"), QStringLiteral("Sessions_Encrypted"), QStringLiteral("Top Sites"),
        QStringLiteral("Current Session"), QStringLiteral("Current Tabs"), QStringLiteral("Last Session"), QStringLiteral("Last Tabs")};
    return names;
}

QList<PrivacyScanTarget> buildCatalogue(const Locations& loc, const CatalogueSettings& settings, const QStringList& selectedFolders)
{
    Builder b{loc};

    // 1. The desktop's file previews (thumbnails).
    b.add(systemSource(), loc.thumbnailCacheDir(), C::previews, true, "privacy_preview_quicklook", ScanDepth::safe);

    // 2. The folders the user granted.
    for (const QString& folder : selectedFolders) {
        const QString clean = QDir::cleanPath(folder);
        if (!b.takes(clean))
            continue;
        b.seen.insert(clean);
        PrivacyScanTarget t;
        t.source = QFileInfo(clean).fileName();
        t.path = clean;
        t.category = C::tracker;
        t.isSafe = true;
        t.detail = localized("privacy_user_selected_folder");
        t.detailKey = QStringLiteral("privacy_user_selected_folder");
        t.minimumDepth = ScanDepth::safe;
        t.isSelected = false;
        t.isUserFolder = true;
        t.removalRoot = clean;
        b.out << t;
    }

    // 3-11. The WebKit browsers: GNOME Web keeps its web cache under the cache folder; Safari
    // keeps nothing here, its places are looked for through the map.
    if (settings.safari) {
        const QString web = QStringLiteral("GNOME Web");
        b.add(web, loc.cacheHome() + QStringLiteral("/epiphany"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
        b.add(web, loc.flatpakAppDir(QStringLiteral("org.gnome.Epiphany")) + QStringLiteral("/cache/epiphany"), C::tracker, true,
            "privacy_preview_cache", ScanDepth::safe);
        const QString s = QStringLiteral("Safari");
        b.addMapped(s, QStringLiteral("~/Library/Containers/com.apple.Safari/Data/Library/Caches"), C::tracker, true,
            "privacy_preview_cache", ScanDepth::safe);
        b.addMapped(s, QStringLiteral("~/Library/Caches/com.apple.Safari"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
        b.addMapped(s, QStringLiteral("~/Library/Safari/LocalStorage"), C::trackingDatabases, false, "privacy_preview_local_storage",
            ScanDepth::complete);
        b.addMapped(s, QStringLiteral("~/Library/Safari/Databases"), C::trackingDatabases, false, "privacy_preview_tracking_sql",
            ScanDepth::complete);
        b.addMapped(
            s, QStringLiteral("~/Library/Safari/History.db"), C::browsingHistory, false, "privacy_preview_history", ScanDepth::complete);
        b.addMapped(
            s, QStringLiteral("~/Library/Safari/Downloads.plist"), C::downloads, true, "privacy_preview_download_history", ScanDepth::safe);
        b.addMapped(s, QStringLiteral("~/Library/Safari/PerSitePreferences.db"), C::sitePermissions, false, "privacy_preview_permissions",
            ScanDepth::complete);
        b.addMapped(s, QStringLiteral("~/Library/Cookies"), C::primary, false, "privacy_preview_primary_cookies", ScanDepth::deep);
        b.addMapped(s, QStringLiteral("~/Library/Containers/com.apple.Safari/Data/Library/Cookies"), C::primary, false,
            "privacy_preview_primary_cookies", ScanDepth::deep);
    }

    // 12-17. The Default profile of each Chromium-family browser, in each install form: the
    // profile under the config folder, its cache under the cache folder. One browser process
    // holds every profile of a user-data folder, so that folder's lock stands for all of them.
    if (settings.chromium) {
        for (const ChromiumBrowser& br : chromiumBrowsers()) {
            const QString name = QString::fromLatin1(br.name);
            for (const ChromiumForm& form : chromiumForms(loc, br)) {
                const QString profile = form.userData + QStringLiteral("/Default");
                const QString lock = form.userData + QStringLiteral("/SingletonLock");
                auto locked = [&](PrivacyScanTarget* t) {
                    if (t)
                        t->profileLock = lock;
                    return t;
                };
                locked(
                    b.add(name, form.cache + QStringLiteral("/Default/Cache"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe));
                // The code cache lives beside the disk cache here, and in the profile in older forms.
                locked(b.add(
                    name, form.cache + QStringLiteral("/Default/Code Cache"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe));
                locked(b.add(name, profile + QStringLiteral("/Code Cache"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe));
                if (PrivacyScanTarget* t = locked(b.add(name, profile + QStringLiteral("/History"), C::browsingHistory, false,
                        "privacy_preview_history", ScanDepth::complete)))
                    for (const QString& c : chromiumHistoryCompanions())
                        t->companions << profile + QLatin1Char('/') + c;
                locked(b.add(
                    name, profile + QStringLiteral("/Cookies"), C::primary, false, "privacy_preview_primary_cookies", ScanDepth::deep));
                locked(b.add(name, profile + QStringLiteral("/Network/Cookies"), C::primary, false, "privacy_preview_primary_cookies",
                    ScanDepth::deep));
                // Preferences holds every setting of the browser: only its site permissions go.
                if (PrivacyScanTarget* t = locked(b.add(name, profile + QStringLiteral("/Preferences"), C::sitePermissions, false,
                        "privacy_preview_permissions", ScanDepth::complete)))
                    t->action = TraceAction::deleteSitePermissions;
            }
        }
    }

    // 18. Firefox: the profiles that profiles.ini lists, each with its cache. A profile also keeps
    // the user's passwords, keys, certificates, bookmarks, settings and extensions, so it is never
    // a trace itself: its history is taken out of places.sqlite row by row, its cookies are a
    // trace of their own (like Chromium's, selected only with the sign-in sessions), and the
    // rest of what sites left is one trace of chosen entries.
    if (settings.firefox) {
        const QString s = QStringLiteral("Firefox");
        for (const FirefoxForm& f : firefoxForms(loc)) {
            for (const FirefoxProfileEntry& entry : firefoxProfileEntries(f.profilesRoot)) {
                const QString& profile = entry.folder;
                const QString rel = isWithin(profile, f.profilesRoot) ? profile.mid(QDir::cleanPath(f.profilesRoot).size() + 1)
                                                                      : QFileInfo(profile).fileName();
                const QString lock = profile + QStringLiteral("/lock");
                auto ofProfile = [&](PrivacyScanTarget* t) {
                    if (t) {
                        t->profileLock = lock;
                        t->profileName = entry.name;
                    }
                    return t;
                };
                ofProfile(b.add(s, f.cacheRoot + QLatin1Char('/') + rel + QStringLiteral("/cache2"), C::tracker, true,
                    "privacy_preview_cache", ScanDepth::safe));
                if (PrivacyScanTarget* t = ofProfile(b.add(s, profile + QStringLiteral("/places.sqlite"), C::browsingHistory, false,
                        "privacy_preview_firefox_history", ScanDepth::complete))) {
                    t->action = TraceAction::deleteHistoryRows;
                    for (const QString& c : firefoxHistoryCompanions())
                        t->companions << profile + QLatin1Char('/') + c;
                }
                ofProfile(b.add(
                    s, profile + QStringLiteral("/cookies.sqlite"), C::primary, false, "privacy_preview_primary_cookies", ScanDepth::deep));
                if (PrivacyScanTarget* t = ofProfile(
                        b.add(s, profile, C::trackingDatabases, false, "privacy_preview_firefox_website_data", ScanDepth::complete))) {
                    t->entries = firefoxWebsiteData(profile);
                    t->keepsOwnPath = true;
                }
            }
        }
    }

    // 19-20. The messengers' caches.
    if (settings.messengers) {
        const struct {
            const char* source;
            const char* folder;
            const char* flatpakId;
            const char* snapName;
        } messengers[] = {{"Discord", "discord", "com.discordapp.Discord", "discord"}, {"Slack", "Slack", "com.slack.Slack", "slack"}};
        for (const auto& m : messengers) {
            const QString source = QString::fromLatin1(m.source);
            const QString folder = QString::fromLatin1(m.folder);
            b.addMapped(source, QStringLiteral("~/Library/Application Support/") + folder + QStringLiteral("/Cache"), C::tracker, true,
                "privacy_preview_cache", ScanDepth::safe);
            b.add(source,
                loc.flatpakAppDir(QString::fromLatin1(m.flatpakId)) + QStringLiteral("/config/") + folder + QStringLiteral("/Cache"),
                C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
            b.add(source,
                loc.snapDir(QString::fromLatin1(m.snapName)) + QStringLiteral("/current/.config/") + folder + QStringLiteral("/Cache"),
                C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
        }
    }
    return b.out;
}

} // namespace sz::privacy
