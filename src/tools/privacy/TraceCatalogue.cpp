#include "tools/privacy/TraceCatalogue.h"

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

QString parentOf(const QString& path)
{
    return QFileInfo(QDir::cleanPath(path)).absolutePath();
}

struct Builder {
    QList<PrivacyScanTarget> out;
    QSet<QString> seen;

    // The target added, or nullptr when the path is not absolute or already listed.
    PrivacyScanTarget* add(const QString& source, const QString& path, C category, bool isSafe, const char* detailKey,
        ScanDepth depth, bool isSelected = true)
    {
        const QString clean = QDir::cleanPath(path);
        if (clean.isEmpty() || !clean.startsWith(QLatin1Char('/')) || seen.contains(clean))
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
    void addMapped(const Locations& loc, const QString& source, const QString& classic, C category, bool isSafe,
        const char* detailKey, ScanDepth depth)
    {
        for (const QString& p : loc.resolve(classic))
            add(source, p, category, isSafe, detailKey, depth);
    }
};

struct FirefoxForm {
    QString profilesRoot;
    QString cacheRoot; // where the profiles' caches live, by profile folder name
};

} // namespace

CatalogueSettings CatalogueSettings::read(const Defaults& d)
{
    CatalogueSettings s;
    s.safari = d.getBool(QString::fromLatin1(kIncludeSafariKey)).value_or(true);
    s.chromium = d.getBool(QString::fromLatin1(kIncludeChromiumKey)).value_or(true);
    s.firefox = d.getBool(QString::fromLatin1(kIncludeFirefoxKey)).value_or(true);
    s.messengers = d.getBool(QString::fromLatin1(kIncludeMessengersKey)).value_or(true);
    return s;
}

const QList<ChromiumBrowser>& chromiumBrowsers()
{
    static const QList<ChromiumBrowser> all = {
        {"Chrome", "google-chrome", "com.google.Chrome", nullptr},
        {"Brave", "BraveSoftware/Brave-Browser", "com.brave.Browser", "brave"},
        {"Edge", "microsoft-edge", "com.microsoft.Edge", nullptr},
        {"Arc", nullptr, nullptr, nullptr}, // no form here: looked for and not found
        // The family's own browser, as Debian, its flatpak and its snap install it.
        {"Chromium", "chromium", "org.chromium.Chromium", "chromium", "common/chromium", "common/.cache/chromium"},
    };
    return all;
}

QStringList firefoxProfiles(const QString& profilesRoot)
{
    QFile f(profilesRoot + QStringLiteral("/profiles.ini"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text) || f.size() > 1024 * 1024)
        return {};
    QStringList out;
    bool inProfile = false;
    QString path;
    bool relative = true;
    auto flush = [&] {
        if (inProfile && !path.isEmpty()) {
            QString p = relative ? QDir::cleanPath(profilesRoot + QLatin1Char('/') + path) : QDir::cleanPath(path);
            if (p.startsWith(QLatin1Char('/')) && (!relative || isWithin(p, profilesRoot)) && p != QDir::cleanPath(profilesRoot)
                && !out.contains(p))
                out << p;
        }
        path.clear();
        relative = true;
    };
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            flush();
            inProfile = line.startsWith(QLatin1String("[Profile"), Qt::CaseInsensitive);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inProfile || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Path"))
            path = value;
        else if (key == QLatin1String("IsRelative"))
            relative = value != QLatin1String("0");
    }
    flush();
    return out;
}

QStringList webkitBrowsers(const Locations& loc)
{
    const QString flatpak = loc.flatpakAppDir(QStringLiteral("org.gnome.Epiphany"));
    const QStringList places = {QStringLiteral("/usr/bin/epiphany-browser"), QStringLiteral("/usr/bin/epiphany"), flatpak,
        loc.dataHome() + QStringLiteral("/epiphany"), loc.cacheHome() + QStringLiteral("/epiphany")};
    for (const QString& place : places)
        if (QFileInfo::exists(place))
            return {QStringLiteral("GNOME Web")};
    return {};
}

QList<PrivacyScanTarget> buildCatalogue(const Locations& loc, const CatalogueSettings& settings, const QStringList& selectedFolders)
{
    Builder b;
    const QString home = loc.home();

    // 1. The desktop's file previews (thumbnails).
    b.add(QStringLiteral("Sistema"), loc.thumbnailCacheDir(), C::previews, true, "privacy_preview_quicklook", ScanDepth::safe);

    // 2. The folders the user granted.
    for (const QString& folder : selectedFolders) {
        const QString clean = QDir::cleanPath(folder);
        if (b.seen.contains(clean) || !clean.startsWith(QLatin1Char('/')))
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
        b.addMapped(loc, s, QStringLiteral("~/Library/Containers/com.apple.Safari/Data/Library/Caches"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
        b.addMapped(loc, s, QStringLiteral("~/Library/Caches/com.apple.Safari"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
        b.addMapped(loc, s, QStringLiteral("~/Library/Safari/LocalStorage"), C::trackingDatabases, false, "privacy_preview_local_storage", ScanDepth::complete);
        b.addMapped(loc, s, QStringLiteral("~/Library/Safari/Databases"), C::trackingDatabases, false, "privacy_preview_tracking_sql", ScanDepth::complete);
        b.addMapped(loc, s, QStringLiteral("~/Library/Safari/History.db"), C::browsingHistory, false, "privacy_preview_history", ScanDepth::complete);
        b.addMapped(loc, s, QStringLiteral("~/Library/Safari/Downloads.plist"), C::downloads, true, "privacy_preview_download_history", ScanDepth::safe);
        b.addMapped(loc, s, QStringLiteral("~/Library/Safari/PerSitePreferences.db"), C::sitePermissions, false, "privacy_preview_permissions", ScanDepth::complete);
        b.addMapped(loc, s, QStringLiteral("~/Library/Cookies"), C::primary, false, "privacy_preview_primary_cookies", ScanDepth::deep);
        b.addMapped(loc, s, QStringLiteral("~/Library/Containers/com.apple.Safari/Data/Library/Cookies"), C::primary, false, "privacy_preview_primary_cookies", ScanDepth::deep);
    }

    // 12-17. The Default profile of each Chromium-family browser, in each install form: the
    // profile under the config folder, its cache under the cache folder.
    if (settings.chromium) {
        for (const ChromiumBrowser& br : chromiumBrowsers()) {
            if (!br.folder)
                continue;
            const QString folder = QString::fromLatin1(br.folder);
            QList<std::pair<QString, QString>> forms = {{loc.configHome() + QLatin1Char('/') + folder, loc.cacheHome() + QLatin1Char('/') + folder}};
            if (br.flatpakId) {
                const QString app = loc.flatpakAppDir(QString::fromLatin1(br.flatpakId));
                forms.append({app + QStringLiteral("/config/") + folder, app + QStringLiteral("/cache/") + folder});
            }
            if (br.snapName) {
                const QString snap = loc.snapDir(QString::fromLatin1(br.snapName)) + QLatin1Char('/');
                const QString snapConfig = br.snapConfig ? QString(snap + QLatin1String(br.snapConfig))
                                                         : QString(snap + QStringLiteral("current/.config/") + folder);
                const QString snapCache = br.snapCache ? QString(snap + QLatin1String(br.snapCache))
                                                       : QString(snap + QStringLiteral("common/.cache/") + folder);
                forms.append({snapConfig, snapCache});
            }
            const QString name = QString::fromLatin1(br.name);
            for (const auto& [config, cache] : forms) {
                const QString profile = config + QStringLiteral("/Default");
                // The lock of the whole user-data folder: one browser process holds every profile.
                const QString lock = config + QStringLiteral("/SingletonLock");
                auto locked = [&](PrivacyScanTarget* t) {
                    if (t)
                        t->profileLock = lock;
                    return t;
                };
                b.add(name, cache + QStringLiteral("/Default/Cache"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
                // The code cache lives beside the disk cache here, and in the profile in older forms.
                b.add(name, cache + QStringLiteral("/Default/Code Cache"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
                b.add(name, profile + QStringLiteral("/Code Cache"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
                locked(b.add(name, profile + QStringLiteral("/History"), C::browsingHistory, false, "privacy_preview_history", ScanDepth::complete));
                locked(b.add(name, profile + QStringLiteral("/Cookies"), C::primary, false, "privacy_preview_primary_cookies", ScanDepth::deep));
                locked(b.add(name, profile + QStringLiteral("/Network/Cookies"), C::primary, false, "privacy_preview_primary_cookies", ScanDepth::deep));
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
        const QString flatpak = loc.flatpakAppDir(QStringLiteral("org.mozilla.firefox"));
        const QString snap = loc.snapDir(QStringLiteral("firefox"));
        const QList<FirefoxForm> forms = {
            {loc.configHome() + QStringLiteral("/mozilla/firefox"), loc.cacheHome() + QStringLiteral("/mozilla/firefox")},
            {home + QStringLiteral("/.mozilla/firefox"), loc.cacheHome() + QStringLiteral("/mozilla/firefox")},
            {flatpak + QStringLiteral("/config/mozilla/firefox"), flatpak + QStringLiteral("/cache/mozilla/firefox")},
            {flatpak + QStringLiteral("/.mozilla/firefox"), flatpak + QStringLiteral("/cache/mozilla/firefox")},
            {snap + QStringLiteral("/common/.mozilla/firefox"), snap + QStringLiteral("/common/.cache/mozilla/firefox")},
        };
        const QString s = QStringLiteral("Firefox");
        for (const FirefoxForm& f : forms) {
            for (const QString& profile : firefoxProfiles(f.profilesRoot)) {
                const QString rel = isWithin(profile, f.profilesRoot) ? profile.mid(QDir::cleanPath(f.profilesRoot).size() + 1)
                                                                    : QFileInfo(profile).fileName();
                const QString lock = profile + QStringLiteral("/lock");
                b.add(s, f.cacheRoot + QLatin1Char('/') + rel + QStringLiteral("/cache2"), C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
                if (PrivacyScanTarget* t = b.add(s, profile + QStringLiteral("/places.sqlite"), C::browsingHistory, false,
                        "privacy_preview_firefox_history", ScanDepth::complete)) {
                    t->action = TraceAction::deleteHistoryRows;
                    t->profileLock = lock;
                }
                if (PrivacyScanTarget* t = b.add(s, profile + QStringLiteral("/cookies.sqlite"), C::primary, false,
                        "privacy_preview_primary_cookies", ScanDepth::deep))
                    t->profileLock = lock;
                if (PrivacyScanTarget* t = b.add(s, profile, C::trackingDatabases, false, "privacy_preview_firefox_site_data",
                        ScanDepth::complete)) {
                    t->entries = firefoxWebsiteData(profile);
                    t->keepsOwnPath = true;
                    t->profileLock = lock;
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
            b.addMapped(loc, source, QStringLiteral("~/Library/Application Support/") + folder + QStringLiteral("/Cache"), C::tracker, true,
                "privacy_preview_cache", ScanDepth::safe);
            b.add(source, loc.flatpakAppDir(QString::fromLatin1(m.flatpakId)) + QStringLiteral("/config/") + folder + QStringLiteral("/Cache"),
                C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
            b.add(source, loc.snapDir(QString::fromLatin1(m.snapName)) + QStringLiteral("/current/.config/") + folder + QStringLiteral("/Cache"),
                C::tracker, true, "privacy_preview_cache", ScanDepth::safe);
        }
    }
    return b.out;
}

} // namespace sz::privacy
