#pragma once

// Browser profiles laid out as Firefox and Chromium lay out their own: the files a privacy clean
// must never touch (passwords, keys, certificates, bookmarks, settings, extensions) beside the
// website data and history it may remove, with databases whose tables are the browsers' own.
#include "PrivacyFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace sz::test {

// The bytes of every file below `root` (links as their targets' names), by path below it.
inline std::map<QString, QByteArray> snapshot(const QString& root)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray digest;
        if (QFileInfo(path).isSymLink())
            digest = "link:" + QFile::encodeName(QFileInfo(path).symLinkTarget());
        else if (f.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        out[path.mid(root.size() + 1)] = digest;
    }
    return out;
}

// A Firefox profile as Firefox keeps one: `profilesRoot` holds profiles.ini and the profile
// folder "q1w2e3r4.default-release"; the disk cache lives under `cacheRoot`.
struct FirefoxLayout {
    QString profilesRoot;
    QString profile;
    QString cache;
    // Below the profile: what no privacy clean may change, the website data it may remove, and the
    // session store that goes with the history.
    QStringList kept;
    QStringList websiteData;
    QStringList sessionFiles;
};

// `folder`: the profile's folder name; with `second`, profiles.ini lists it as a second profile
// (named after the part after the dot) beside one already there.
inline FirefoxLayout firefoxLayout(const PrivacyFixture& fx, const QString& profilesRoot, const QString& cacheRoot,
    const QString& folder = QStringLiteral("q1w2e3r4.default-release"), bool second = false)
{
    FirefoxLayout l;
    l.profilesRoot = profilesRoot;
    l.profile = profilesRoot + QLatin1Char('/') + folder;
    l.cache = cacheRoot + QLatin1Char('/') + folder;
    if (!second) {
        fx.text(profilesRoot + QStringLiteral("/profiles.ini"),
            "[Install4F96D1932A9F858E]\nDefault=" + folder.toUtf8()
                + "\nLocked=1\n\n"
                  "[Profile0]\nName="
                + folder.mid(folder.indexOf('.') + 1).toUtf8() + "\nIsRelative=1\nPath=" + folder.toUtf8()
                + "\nDefault=1\n\n"
                  "[General]\nStartWithLastProfile=1\nVersion=2\n");
    } else {
        QFile ini(profilesRoot + QStringLiteral("/profiles.ini"));
        ini.open(QIODevice::Append);
        ini.write("\n[Profile1]\nName=" + folder.mid(folder.indexOf('.') + 1).toUtf8() + "\nIsRelative=1\nPath=" + folder.toUtf8() + "\n");
    }
    fx.text(profilesRoot + QStringLiteral("/installs.ini"), "[4F96D1932A9F858E]\nDefault=q1w2e3r4.default-release\nLocked=1\n");
    const QString p = l.profile + QLatin1Char('/');
    l.kept = {"logins.json", "logins-backup.json", "key4.db", "cert9.db", "pkcs11.txt", "prefs.js", "user.js", "extensions.json",
        "extension-preferences.json", "extensions/uBlock0@raymondhill.net.xpi", "browser-extension-data/uBlock0@raymondhill.net/storage.js",
        "bookmarkbackups/bookmarks-2024-05-01_42_abc.jsonlz4", "favicons.sqlite", "content-prefs.sqlite", "handlers.json", "containers.json",
        "search.json.mozlz4", "xulstore.json", "logins.db", "sessionCheckpoints.json", "times.json", "compatibility.ini", "storage.sqlite",
        "storage/default/moz-extension+++5a1c2b3d-1111-2222-3333-444455556666^userContextId=4294967295/idb/3647222921wleabcEoxlt-eengsairo.sqlite",
        "storage/permanent/chrome/idb/2918063365piupsah.sqlite", "places.sqlite"};
    for (const QString& k : std::as_const(l.kept))
        if (k != QLatin1String("places.sqlite"))
            fx.file(p + k, 700 + k.size(), 'k');
    firefoxPlaces(p + QStringLiteral("places.sqlite"));
    l.websiteData = {"webappsstore.sqlite", "formhistory.sqlite", "permissions.sqlite", "storage/ls-archive.sqlite",
        "storage/default/https+++www.example.com/ls/data.sqlite", "storage/default/https+++www.example.com/.metadata-v2",
        "storage/default/https+++video.example.net/cache/morgue/12/{a1b2}.final",
        "storage/default/https+++mail.example.org^userContextId=2/idb/1451318868ntouromlalnodry--epcr.sqlite",
        "storage/temporary/https+++temp.example.org/idb/x.sqlite", "storage/permanent/https+++app.example.com/ls/data.sqlite",
        "startupCache/startupCache.8.little", "thumbnails/5e3a0c.png", "shader-cache/data_0"};
    for (const QString& w : std::as_const(l.websiteData))
        fx.file(p + w, 900 + w.size(), 'w');
    // Firefox's session store: every open tab's back-and-forward list, in mozLz4 form.
    l.sessionFiles = {"sessionstore.jsonlz4", "sessionstore-backups/recovery.jsonlz4", "sessionstore-backups/recovery.baklz4",
        "sessionstore-backups/previous.jsonlz4", "sessionstore-backups/upgrade.jsonlz4-20250101000000"};
    for (const QString& f : std::as_const(l.sessionFiles))
        fx.text(p + f, QByteArray("mozLz40\0", 8) + QByteArray(1200 + f.size(), 's'));
    fx.database(p + QStringLiteral("cookies.sqlite"), {{QStringLiteral("moz_cookies"), 14}});
    fx.file(l.cache + QStringLiteral("/cache2/entries/0A1B2C3D"), 5000);
    fx.file(l.cache + QStringLiteral("/cache2/index"), 800);
    return l;
}

// A Chromium user-data folder with its Default profile and the profile's cache under `cacheDir`.
struct ChromiumLayout {
    QString userData;
    QString profile;
    QString cache;
    QStringList kept;         // below the profile
    QStringList sessionFiles; // below the profile: the session and tab files and the top sites
};

inline ChromiumLayout chromiumLayout(const PrivacyFixture& fx, const QString& userData, const QString& cacheDir)
{
    ChromiumLayout l;
    l.userData = userData;
    l.profile = userData + QStringLiteral("/Default");
    l.cache = cacheDir + QStringLiteral("/Default");
    fx.text(userData + QStringLiteral("/Local State"), R"({"profile":{"info_cache":{"Default":{"name":"Person 1"}}}})");
    const QString p = l.profile + QLatin1Char('/');
    l.kept = {"Login Data", "Login Data For Account", "Bookmarks", "Bookmarks.bak", "Web Data", "Secure Preferences", "Favicons",
        "Extensions/cjpalhdlnbpafiamejdnhcphjbkeiagm/1.58.0_0/manifest.json",
        "Local Extension Settings/cjpalhdlnbpafiamejdnhcphjbkeiagm/000003.log", "Shortcuts", "Local Storage/leveldb/000003.log",
        "IndexedDB/https_www.example.com_0.indexeddb.leveldb/000003.log", "Service Worker/Database/000003.log", "Account Web Data",
        "Login Data-journal"};
    for (const QString& k : std::as_const(l.kept))
        fx.file(p + k, 600 + k.size(), 'k');
    fx.text(p + QStringLiteral("Preferences"), chromiumPreferences());
    fx.database(p + QStringLiteral("History"), {{QStringLiteral("urls"), 9}, {QStringLiteral("visits"), 21}});
    fx.file(p + QStringLiteral("History-journal"), 0);
    fx.database(p + QStringLiteral("Cookies"), {{QStringLiteral("cookies"), 33}});
    fx.file(p + QStringLiteral("Code Cache/js/index-dir/the-real-index"), 700);
    // The session and tab files Chromium writes as tabs move, and its most visited sites.
    l.sessionFiles = {"Sessions/Session_13442138759774989", "Sessions/Tabs_13442138759775123",
        "Sessions_Encrypted/Session_13442138759775688", "Top Sites", "Top Sites-journal"};
    for (const QString& f : std::as_const(l.sessionFiles))
        if (f != QLatin1String("Top Sites"))
            fx.file(p + f, f.endsWith(QLatin1String("journal")) ? 0 : 2400 + f.size(), 'n');
    fx.database(p + QStringLiteral("Top Sites"), {{QStringLiteral("top_sites"), 6}, {QStringLiteral("meta"), 2}});
    fx.file(l.cache + QStringLiteral("/Cache/Cache_Data/data_0"), 8192);
    fx.file(l.cache + QStringLiteral("/Cache/Cache_Data/data_1"), 4096);
    fx.file(l.cache + QStringLiteral("/Cache/Cache_Data/f_00000a"), 3000);
    fx.file(l.cache + QStringLiteral("/Code Cache/js/5f3e2a_0"), 2500);
    fx.file(l.cache + QStringLiteral("/Code Cache/wasm/index"), 400);
    return l;
}

inline QJsonObject jsonFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace sz::test
