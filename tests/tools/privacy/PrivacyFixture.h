#pragma once

#include "core/CleanupReport.h"
#include "platform/Defaults.h"
#include "platform/FileOps.h"
#include "platform/NotificationCenter.h"
#include "platform/PlistReader.h"
#include "support/FakeFileChooser.h"
#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"
#include "tools/privacy/PrivacyManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <mutex>
#include <sqlite3.h>

namespace sz::test {

class FakeApps final : public RunningApplicationList {
public:
    QList<RunningApplication> apps;
    QList<RunningApplication> applications() const override
    {
        std::lock_guard g(m);
        return apps;
    }
    bool requestQuit(const RunningProcess&) override { return false; }
    void set(QList<RunningApplication> a)
    {
        std::lock_guard g(m);
        apps = std::move(a);
    }
    mutable std::mutex m;
};

// A removal that records the root each path was removed under, can be told to fail for some
// paths, and otherwise removes through FileOps.
struct RecordingRemover {
    mutable std::mutex m;
    QList<std::pair<QString, QString>> calls; // path, root
    QSet<QString> failing;

    FileOpResult operator()(const QString& path, const QString& root)
    {
        {
            std::lock_guard g(m);
            calls.append({path, root});
            if (failing.contains(path))
                return FileOpResult::failure(path, QStringLiteral("Operation not permitted"));
        }
        return FileOps::removeItem(path, root);
    }
    QList<std::pair<QString, QString>> recorded() const
    {
        std::lock_guard g(m);
        return calls;
    }
};

inline void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        qWarning("fixture SQL failed: %s", error ? error : "?");
        sqlite3_free(error);
    }
}

inline qint64 scalar(const QString& database, const char* sql)
{
    sqlite3* db = nullptr;
    qint64 out = -1;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return out;
}

// A Firefox history database: the bookmarks' places and the visited ones, with their visits,
// typed input, annotations, origins and a keyword.
inline void firefoxPlaces(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, "PRAGMA journal_mode=WAL;");
    exec(db,
        "CREATE TABLE moz_origins (id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT NULL, frecency INTEGER NOT NULL,"
        " UNIQUE (prefix, host));"
        "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR,"
        " visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL,"
        " frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER, guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL,"
        " url_hash INTEGER DEFAULT 0 NOT NULL, description TEXT, preview_image_url TEXT,"
        " origin_id INTEGER REFERENCES moz_origins(id), site_name TEXT);"
        "CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER, visit_date INTEGER,"
        " visit_type INTEGER, session INTEGER, source INTEGER DEFAULT 0 NOT NULL, triggeringPlaceId INTEGER);"
        "CREATE TABLE moz_inputhistory (place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, use_count INTEGER,"
        " PRIMARY KEY (place_id, input));"
        "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,"
        " position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER, lastModified INTEGER,"
        " guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0, syncChangeCounter INTEGER NOT NULL DEFAULT 1);"
        "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, place_id INTEGER, post_data TEXT);"
        "CREATE TABLE moz_anno_attributes (id INTEGER PRIMARY KEY, name VARCHAR(32) UNIQUE NOT NULL);"
        "CREATE TABLE moz_annos (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, anno_attribute_id INTEGER,"
        " content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration INTEGER DEFAULT 0, type INTEGER DEFAULT 0,"
        " dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT 0);"
        "CREATE TABLE moz_places_metadata (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, referrer_place_id INTEGER,"
        " created_at INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL DEFAULT 0, total_view_time INTEGER NOT NULL DEFAULT 0);"
        "CREATE INDEX moz_places_url_hashindex ON moz_places (url_hash);"
        "CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, visit_date);"
        "CREATE TRIGGER moz_bookmarks_foreign_count_afterinsert_trigger AFTER INSERT ON moz_bookmarks FOR EACH ROW"
        " BEGIN UPDATE moz_places SET foreign_count = foreign_count + 1 WHERE id = NEW.fk; END;"
        "CREATE TRIGGER moz_keywords_foreign_count_afterinsert_trigger AFTER INSERT ON moz_keywords FOR EACH ROW"
        " BEGIN UPDATE moz_places SET foreign_count = foreign_count + 1 WHERE id = NEW.place_id; END;");
    exec(db,
        "INSERT INTO moz_origins VALUES (1, 'https://', 'www.debian.org', 300), (2, 'https://', 'news.example.com', 90),"
        " (3, 'https://', 'shop.example.net', 40), (4, 'https://', 'wiki.example.org', 60);"
        "INSERT INTO moz_places (id, url, title, rev_host, visit_count, last_visit_date, guid, origin_id) VALUES"
        " (1, 'https://www.debian.org/', 'Debian', 'gro.naibed.www.', 3, 1714000000000000, 'pl1', 1),"
        " (2, 'https://news.example.com/today', 'News', 'moc.elpmaxe.swen.', 2, 1714000100000000, 'pl2', 2),"
        " (3, 'https://shop.example.net/cart', 'Cart', 'ten.elpmaxe.pohs.', 1, 1714000200000000, 'pl3', 3),"
        " (4, 'https://wiki.example.org/search?q=%s', 'Wiki search', 'gro.elpmaxe.ikiw.', 0, NULL, 'pl4', 4),"
        " (5, 'https://news.example.com/sports', 'Sports', 'moc.elpmaxe.swen.', 1, 1714000300000000, 'pl5', 2);"
        "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (1, 1713000000000000, 1),"
        " (1, 1713500000000000, 1), (1, 1714000000000000, 2), (2, 1714000000000000, 1), (2, 1714000100000000, 1),"
        " (3, 1714000200000000, 1), (5, 1714000300000000, 1);"
        "INSERT INTO moz_inputhistory VALUES (2, 'new', 3), (3, 'sho', 1);"
        "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES (1, 2, NULL, 0, 0, '', 'root________'),"
        " (2, 2, NULL, 1, 0, 'menu', 'menu________'), (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'),"
        " (10, 1, 1, 3, 0, 'Debian', 'bm-debian'), (11, 1, 4, 2, 0, 'Wiki search', 'bm-wiki');"
        "INSERT INTO moz_keywords (keyword, place_id) VALUES ('w', 4);"
        "INSERT INTO moz_anno_attributes VALUES (1, 'downloads/destinationFileURI'), (2, 'bookmarkProperties/description');"
        "INSERT INTO moz_annos (place_id, anno_attribute_id, content) VALUES (3, 1, 'file:///home/user/Downloads/receipt.pdf'),"
        " (1, 2, 'The universal operating system');"
        "INSERT INTO moz_places_metadata (place_id, total_view_time) VALUES (2, 52000), (3, 8000);");
    sqlite3_close(db);
}

// A Chromium profile's Preferences: settings of every kind, with site permissions among them.
inline QByteArray chromiumPreferences()
{
    return R"({"browser":{"show_home_button":true,"window_placement":{"bottom":1050,"left":10,"maximized":false}},)"
           R"("download":{"default_directory":"/home/user/Downloads","prompt_for_download":true},)"
           R"("extensions":{"settings":{"cjpalhdlnbpafiamejdnhcphjbkeiagm":{"state":1,"was_installed_by_default":false}}},)"
           R"("homepage":"https://www.debian.org/","homepage_is_newtabpage":false,"intl":{"accept_languages":"de-DE,de,en-US,en"},)"
           R"("profile":{"avatar_index":26,"content_settings":{"exceptions":{)"
           R"("geolocation":{"https://maps.example.com:443,*":{"last_modified":"13350000000000000","setting":1}},)"
           R"("notifications":{"https://news.example.com:443,*":{"last_modified":"13350000000000001","setting":2},)"
           R"("https://chat.example.org:443,*":{"last_modified":"13350000000000002","setting":1}},)"
           R"("media_stream_camera":{"https://meet.example.com:443,*":{"last_modified":"13350000000000003","setting":1}},)"
           R"("media_stream_mic":{},)"
           R"("site_engagement":{"https://www.debian.org:443,*":{"last_modified":"13350000000000004","setting":{"rawScore":12.5}}},)"
           R"("zoom_levels":{}},"pref_version":1},"exit_type":"Normal","name":"Person 1"},)"
           R"("session":{"restore_on_startup":1,"startup_urls":["https://www.debian.org/"]}})";
}

// A temporary home with real files, SQLite databases and property lists that the tests write, and
// recorders of reports and achievements.
struct PrivacyFixture {
    ScopedDefaults standard; // the texts are looked up in English
    QTemporaryDir tmp;
    FakeLocations locations{tmp.path()};
    Defaults defaults;
    NotificationCenter center;
    LibPlistReader plist;
    FakeApps apps;
    std::shared_ptr<RecordingRemover> remover = std::make_shared<RecordingRemover>();
    QList<CleanupReport> reports;
    QList<AchievementID> unlocked;
    test::FakeFileChooser chooser; // its answer: the folders the user picks, nothing for a cancel
    NotificationCenter::Token token;

    PrivacyFixture()
    {
        standard->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        QDir().mkpath(locations.home());
        QDir().mkpath(locations.configHome());
        token = center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
    }

    privacy::PrivacyServices services()
    {
        privacy::PrivacyServices s;
        s.locations = &locations;
        s.defaults = &defaults;
        s.center = &center;
        s.plist = &plist;
        s.runningApps = &apps;
        auto r = remover;
        s.remove = [r](const QString& p, const QString& root) { return (*r)(p, root); };
        s.unlock = [this](AchievementID id) { unlocked.append(id); };
        s.chooser = &chooser;
        return s;
    }

    QString home() const { return locations.home(); }
    QString config() const { return locations.configHome(); }
    QString cache() const { return locations.cacheHome(); }

    // A file of `size` bytes (a path below the fixture's home when relative).
    QString file(const QString& path, qint64 size, char fill = 'x') const
    {
        const QString full = abs(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(size, fill));
        return full;
    }
    QString folder(const QString& path) const
    {
        const QString full = abs(path);
        QDir().mkpath(full);
        return full;
    }
    QString text(const QString& path, const QByteArray& content) const
    {
        const QString full = abs(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return full;
    }
    // An SQLite database with each table holding the given number of rows.
    QString database(const QString& path, const QList<std::pair<QString, int>>& tables) const
    {
        const QString full = abs(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(full).constData(), &db);
        for (const auto& [table, rows] : tables) {
            const QByteArray create = "CREATE TABLE \"" + table.toUtf8() + "\" (v TEXT);";
            sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
            for (int i = 0; i < rows; ++i) {
                const QByteArray insert = "INSERT INTO \"" + table.toUtf8() + "\" VALUES ('row');";
                sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr);
            }
        }
        sqlite3_close(db);
        return full;
    }
    // An XML property list of the body (what goes inside <plist>).
    QString plistFile(const QString& path, const QByteArray& body) const
    {
        return text(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n");
    }
    QString abs(const QString& path) const { return path.startsWith(QLatin1Char('/')) ? path : home() + QLatin1Char('/') + path; }
    static bool exists(const QString& p) { return QFileInfo::exists(p) || QFileInfo(p).isSymLink(); }

    // A Chromium-style Default profile of Chrome with its cache, and a Firefox-style profile.
    void chromiumProfile()
    {
        file(cache() + QStringLiteral("/google-chrome/Default/Cache/Cache_Data/data_0"), 4000);
        file(cache() + QStringLiteral("/google-chrome/Default/Cache/Cache_Data/data_1"), 3000);
        file(cache() + QStringLiteral("/google-chrome/Default/Cache/Cache_Data/f_000001"), 2000);
        file(config() + QStringLiteral("/google-chrome/Default/Code Cache/js/index"), 500);
        database(config() + QStringLiteral("/google-chrome/Default/History"), {{QStringLiteral("urls"), 7}, {QStringLiteral("visits"), 9}});
        database(config() + QStringLiteral("/google-chrome/Default/Cookies"), {{QStringLiteral("cookies"), 5}});
        text(config() + QStringLiteral("/google-chrome/Default/Preferences"), chromiumPreferences());
    }
    void firefoxProfile()
    {
        const QString root = config() + QStringLiteral("/mozilla/firefox");
        text(root + QStringLiteral("/profiles.ini"),
            "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default-release\nIsRelative=1\nPath=abcd.default-release\nDefault=1\n");
        firefoxPlaces(root + QStringLiteral("/abcd.default-release/places.sqlite"));
        database(root + QStringLiteral("/abcd.default-release/cookies.sqlite"), {{QStringLiteral("moz_cookies"), 2}});
        file(root + QStringLiteral("/abcd.default-release/prefs.js"), 300);
        file(root + QStringLiteral("/abcd.default-release/logins.json"), 200);
        file(root + QStringLiteral("/abcd.default-release/webappsstore.sqlite"), 2048);
        file(root + QStringLiteral("/abcd.default-release/storage/default/https+++www.example.com/ls/data.sqlite"), 1024);
        file(cache() + QStringLiteral("/mozilla/firefox/abcd.default-release/cache2/entries/A1"), 1500);
    }

    template <typename Pred>
    static bool waitFor(Pred pred, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!pred() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return pred();
    }
    static void scanAndWait(privacy::PrivacyManager& m, privacy::ScanDepth depth)
    {
        bool done = false;
        m.startScan(depth, [&] { done = true; });
        waitFor([&] { return done; });
    }
    static void cleanAndWait(privacy::PrivacyManager& m, bool safeOnly)
    {
        bool done = false;
        m.clean(privacy::PrivacyManager::CleanOptions{.safeOnly = safeOnly}, [&] { done = true; });
        waitFor([&] { return done; });
    }
};

// A trace with children, for the list rules.
inline privacy::PrivacyItem trace(const QString& path, privacy::PrivacyItemCategory category, bool isSafe,
    QList<std::pair<QString, qint64>> children = {}, bool selected = true)
{
    privacy::PrivacyItem i;
    i.path = path;
    i.name = QFileInfo(path).fileName();
    i.category = category;
    i.isSafe = isSafe;
    i.isSelected = selected;
    i.source = QStringLiteral("Test");
    i.removalRoot = QFileInfo(path).absolutePath();
    qint64 total = 0;
    for (const auto& [p, size] : children) {
        privacy::PrivacySubItem c;
        c.path = p;
        c.name = QFileInfo(p).fileName();
        c.sizeBytes = size;
        c.isSelected = selected;
        i.children << c;
        total += size;
    }
    i.sizeBytes = children.isEmpty() ? 100 : total;
    return i;
}

} // namespace sz::test
