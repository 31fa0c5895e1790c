/*
 * Lists, counts and deletes private browsing data inside browser profiles: Firefox website data,
 * the Firefox visit history in its SQLite database, and the per-site permissions in a Chromium
 * preferences file. The Firefox listing and the classification of a listed path read the same
 * tables of names, and the Chromium count and deletion share one list of permission kinds, so each
 * pair stays in step. Both deletions check their input first and then change it as a whole,
 * through a transaction or a replaced file. They report an error text, or a count with the bytes
 * gained.
 */
#include "tools/privacy/BrowserData.h"

#include "tools/privacy/PathKind.h"
#include "tools/privacy/SqliteRecordCount.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <sqlite3.h>

namespace sz::privacy {

namespace {

// What is at `path` without following a link: 'f' a regular file, 'd' a folder, 0 anything else.
char kindAt(const QString& path)
{
    switch (pathkind::kindAt(path)) {
    case pathkind::Kind::file: return 'f';
    case pathkind::Kind::folder: return 'd';
    default: return 0;
    }
}

qint64 fileSize(const QString& path)
{
    const std::optional<pathstat::Info> i = pathstat::entry(path);
    return i && i->kind == pathstat::Kind::file ? i->size : 0;
}

qint64 databaseBytes(const QString& path)
{
    // SQLite keeps recent changes or rollback data in the "-wal" or "-journal" file beside the
    // database, so the three together are what the history occupies.
    return fileSize(path) + fileSize(path + QStringLiteral("-wal")) + fileSize(path + QStringLiteral("-journal"));
}

// The folder's entries, in name order (so the list is the same from run to run).
QStringList entriesOf(const QString& folder)
{
    QStringList out = pathstat::folderNames(folder).value_or(QStringList());
    std::sort(out.begin(), out.end());
    return out;
}

// Firefox names a site's storage folder after its origin: "https+++example.com",
// "http+++example.com:8080^userContextId=2". Extensions ("moz-extension+++…"), the browser's
// own pages ("chrome", "resource+++…", "indexeddb+++…") and local files are not web sites.
bool isWebSiteOrigin(const QString& name)
{
    return name.startsWith(QLatin1String("https+++")) || name.startsWith(QLatin1String("http+++"));
}

// Owns one SQLite connection from construction to destruction. isOpen must be checked before any
// statement is run. error() tells the last failed open or exec; scalar leaves it unchanged.
class Database {
public:
    explicit Database(const QString& path)
    {
        // Never through a link, never created, and a lock answers at once instead of waiting.
        if (sqlite3_open_v2(
                QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK) {
            // SQLite may hand back a handle even when opening fails; the message is read from it
            // before it is closed. Setting it to null makes isOpen false, and closing null again
            // in the destructor does nothing.
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("cannot be opened");
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_db, 0);
    }
    ~Database() { sqlite3_close_v2(m_db); }
    bool isOpen() const { return m_db != nullptr; }
    const QString& error() const { return m_error; }

    bool exec(const QByteArray& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        // sqlite3_exec allocates the message, so it is copied and then released with sqlite3_free.
        // A later failure overwrites m_error.
        m_error = message ? QString::fromUtf8(message) : QStringLiteral("statement failed");
        sqlite3_free(message);
        return false;
    }
    std::optional<qint64> scalar(const QByteArray& sql)
    {
        sqlite3_stmt* st = nullptr;
        std::optional<qint64> out;
        // A failed statement and a result without rows both come back as nothing. Finalizing runs
        // in either case, and accepts the null left by a failed prepare.
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return out;
    }
    bool hasTable(const char* name)
    {
        return scalar(QByteArray("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '") + name + "'").value_or(0) > 0;
    }
    bool hasColumn(const char* table, const char* column)
    {
        return scalar(QByteArray("SELECT COUNT(*) FROM pragma_table_info('") + table + "') WHERE name = '" + column + "'").value_or(0) > 0;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

std::optional<QJsonObject> readJsonObject(const QString& path, QByteArray* raw = nullptr)
{
    if (kindAt(path) != 'f')
        return std::nullopt;
    QFile f(path);
    // Files over 64 MiB (67,108,864 bytes) are refused before they are read into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024 * 1024)
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    if (raw)
        *raw = bytes;
    return doc.object();
}

QJsonObject exceptionsOf(const QJsonObject& prefs)
{
    // toObject gives an empty object for a missing or differently typed value, so a file without
    // this section ends up with no exceptions instead of an error.
    return prefs.value(QStringLiteral("profile"))
        .toObject()
        .value(QStringLiteral("content_settings"))
        .toObject()
        .value(QStringLiteral("exceptions"))
        .toObject();
}

int permissionEntries(const QJsonObject& exceptions)
{
    int n = 0;
    // Counts the entries under the kinds, not the kinds: two under geolocation and three under
    // notifications make 5.
    for (const QString& kind : chromiumPermissionKinds())
        n += int(exceptions.value(kind).toObject().size());
    return n;
}

} // namespace

namespace {

// The single entries of a profile's website data, in list order, with what each is.
struct WebsiteDataEntry {
    const char* relative;
    WebsiteDataKind kind;
};
// Kept apart from kProfileEntries because the site folders come between the two groups in the
// list.
constexpr WebsiteDataEntry kWebStorageFiles[] = {
    {"webappsstore.sqlite", WebsiteDataKind::webStorage}, {"storage/ls-archive.sqlite", WebsiteDataKind::webStorage}};
constexpr WebsiteDataEntry kProfileEntries[] = {{"formhistory.sqlite", WebsiteDataKind::formHistory},
    {"permissions.sqlite", WebsiteDataKind::sitePermissions}, {"cache2", WebsiteDataKind::caches}, {"startupCache", WebsiteDataKind::caches},
    {"shader-cache", WebsiteDataKind::caches}, {"thumbnails", WebsiteDataKind::caches}, {"OfflineCache", WebsiteDataKind::caches}};
constexpr const char* kStorageAreas[] = {"default", "temporary", "permanent"};

} // namespace

QStringList firefoxWebsiteData(const QString& profileFolder)
{
    const QString profile = QDir::cleanPath(profileFolder) + QLatin1Char('/');
    QStringList out;
    auto take = [&](const QString& relative) {
        if (kindAt(profile + relative))
            out << profile + relative;
    };
    for (const WebsiteDataEntry& e : kWebStorageFiles)
        take(QLatin1String(e.relative));
    for (const char* area : kStorageAreas) {
        const QString folder = QStringLiteral("storage/") + QLatin1String(area);
        if (kindAt(profile + folder) != 'd')
            continue;
        for (const QString& name : entriesOf(profile + folder))
            if (isWebSiteOrigin(name) && kindAt(profile + folder + QLatin1Char('/') + name) == 'd')
                out << profile + folder + QLatin1Char('/') + name;
    }
    for (const WebsiteDataEntry& e : kProfileEntries)
        take(QLatin1String(e.relative));
    return out;
}

std::optional<WebsiteDataKind> firefoxWebsiteDataKind(const QString& profileFolder, const QString& entry)
{
    const QString profile = QDir::cleanPath(profileFolder) + QLatin1Char('/');
    const QString path = QDir::cleanPath(entry);
    // The prefix ends in a slash, so for the profile "/p/abc" the path "/p/abc2/cache2" is not
    // taken as inside it. cleanPath has already resolved ".." parts, and the disk is not
    // consulted.
    if (!path.startsWith(profile))
        return std::nullopt;
    const QString relative = path.mid(profile.size());
    for (const WebsiteDataEntry& e : kWebStorageFiles)
        if (relative == QLatin1String(e.relative))
            return e.kind;
    for (const WebsiteDataEntry& e : kProfileEntries)
        if (relative == QLatin1String(e.relative))
            return e.kind;
    // A site's own folder of the storage areas.
    for (const char* area : kStorageAreas) {
        const QString prefix = QStringLiteral("storage/") + QLatin1String(area) + QLatin1Char('/');
        // Matches exactly one level below the area: "storage/default/https+++example.com" is web
        // storage, while a path further down, such as one ending in "/ls", holds another slash and
        // gets no kind.
        if (relative.startsWith(prefix) && !relative.mid(prefix.size()).contains(QLatin1Char('/'))
            && isWebSiteOrigin(relative.mid(prefix.size())))
            return WebsiteDataKind::webStorage;
    }
    return std::nullopt;
}

std::optional<int> firefoxVisitCount(const QString& places)
{
    // The bookmark count is only a test that this is a history database; its value is dropped.
    // deleteFirefoxHistory likewise insists on moz_bookmarks.
    if (!sqliteRecordCount(places, QStringLiteral("moz_bookmarks")))
        return std::nullopt;
    return sqliteRecordCount(places, QStringLiteral("moz_historyvisits"));
}

DataEdit deleteFirefoxHistory(const QString& places)
{
    DataEdit r;
    if (kindAt(places) != 'f') {
        r.error = QStringLiteral("not a regular file");
        return r;
    }
    const qint64 before = databaseBytes(places);
    {
        // The inner block closes the connection before the size is measured again. Closing the
        // last connection normally folds the write-ahead log into the database and removes it, so
        // measuring earlier could count leftovers.
        Database db(places);
        if (!db.isOpen()) {
            r.error = db.error();
            return r;
        }
        if (!db.hasTable("moz_places") || !db.hasTable("moz_historyvisits") || !db.hasTable("moz_bookmarks")) {
            r.error = QStringLiteral("not a Firefox history database");
            return r;
        }
        // Deleted rows are overwritten, not left readable in free pages.
        db.exec("PRAGMA secure_delete = ON;");
        // IMMEDIATE takes the write lock now instead of at the first DELETE, and with a busy
        // timeout of 0 a lock held elsewhere fails at once.
        if (!db.exec("BEGIN IMMEDIATE;")) {
            r.error = db.error(); // the browser holds it: nothing is changed
            return r;
        }
        // Counted under the lock, so it matches the rows deleted below. It counts visits, not
        // pages.
        const qint64 visits = db.scalar("SELECT COUNT(*) FROM moz_historyvisits;").value_or(0);
        // Bookmark folders have no place, so fk can be NULL. The filter is vital: with a NULL in
        // the set, NOT (id IN (...)) is NULL rather than true for an unlisted id, and no such
        // place would be deleted.
        QByteArray kept = "id IN (SELECT fk FROM moz_bookmarks WHERE fk IS NOT NULL)";
        if (db.hasTable("moz_keywords"))
            kept += " OR id IN (SELECT place_id FROM moz_keywords WHERE place_id IS NOT NULL)";
        // Optional columns and tables are looked up first, since naming an absent one would make
        // the step fail and undo the whole deletion.
        if (db.hasColumn("moz_places", "foreign_count"))
            kept += " OR foreign_count > 0"; // anything else that refers to the place keeps it too
        QList<QByteArray> steps = {"DELETE FROM moz_historyvisits;"};
        for (const char* table : {"moz_historyvisits_extra", "moz_inputhistory", "moz_places_metadata", "moz_places_metadata_search_queries"})
            if (db.hasTable(table))
                steps << QByteArray("DELETE FROM ") + table + ";";
        steps << "DELETE FROM moz_places WHERE NOT (" + kept + ");";
        // Only kept places are left by the time this runs, so the update needs no WHERE; it resets
        // their visit count while the places themselves stay.
        QByteArray reset = "UPDATE moz_places SET visit_count = 0";
        if (db.hasColumn("moz_places", "last_visit_date"))
            reset += ", last_visit_date = NULL";
        steps << reset + ";";
        // This and the next steps drop rows that no remaining place accounts for, so they must
        // come after the places are deleted.
        if (db.hasTable("moz_annos"))
            steps << "DELETE FROM moz_annos WHERE place_id NOT IN (SELECT id FROM moz_places);";
        if (db.hasTable("moz_places_extra"))
            steps << "DELETE FROM moz_places_extra WHERE place_id NOT IN (SELECT id FROM moz_places);";
        if (db.hasTable("moz_origins") && db.hasColumn("moz_places", "origin_id"))
            steps << "DELETE FROM moz_origins WHERE id NOT IN (SELECT origin_id FROM moz_places WHERE origin_id IS NOT NULL);";
        for (const QByteArray& step : std::as_const(steps)) {
            if (!db.exec(step)) {
                // Copied first, as a failing ROLLBACK would overwrite the message.
                const QString why = db.error();
                db.exec("ROLLBACK;");
                r.error = why;
                return r;
            }
        }
        if (!db.exec("COMMIT;")) {
            const QString why = db.error();
            db.exec("ROLLBACK;");
            r.error = why;
            return r;
        }
        r.removed = int(std::min<qint64>(visits, std::numeric_limits<int>::max()));
        db.exec("VACUUM;"); // compacting is a bonus: the history is gone either way
    }
    r.ok = true;
    // 5,000,000 bytes before and 1,200,000 after give 3,800,000; a database that grew gives 0, not
    // a negative number.
    r.freedBytes = std::max<qint64>(0, before - databaseBytes(places));
    return r;
}

const QStringList& chromiumPermissionKinds()
{
    // What a site asks the user for, or the user set for one site, as the exceptions' keys name
    // them. Engagement scores, zoom levels and the like are not permissions and stay.
    static const QStringList kinds = {QStringLiteral("geolocation"), QStringLiteral("notifications"), QStringLiteral("media_stream_camera"),
        QStringLiteral("media_stream_mic"), QStringLiteral("camera_pan_tilt_zoom"), QStringLiteral("midi_sysex"),
        QStringLiteral("clipboard"), QStringLiteral("sensors"), QStringLiteral("popups"), QStringLiteral("automatic_downloads"),
        QStringLiteral("protocol_handler"), QStringLiteral("usb_guard"), QStringLiteral("usb_chooser_data"), QStringLiteral("serial_guard"),
        QStringLiteral("serial_chooser_data"), QStringLiteral("hid_guard"), QStringLiteral("hid_chooser_data"),
        QStringLiteral("bluetooth_guard"), QStringLiteral("bluetooth_chooser_data"), QStringLiteral("bluetooth_scanning"),
        QStringLiteral("idle_detection"), QStringLiteral("window_placement"), QStringLiteral("local_fonts"),
        QStringLiteral("file_system_write_guard"), QStringLiteral("file_system_read_guard"), QStringLiteral("ar"), QStringLiteral("vr"),
        QStringLiteral("payment_handler"), QStringLiteral("background_sync"), QStringLiteral("sound"), QStringLiteral("javascript"),
        QStringLiteral("images"), QStringLiteral("cookies"), QStringLiteral("ads"), QStringLiteral("mixed_script"),
        QStringLiteral("storage_access"), QStringLiteral("durable_storage"), QStringLiteral("nfc")};
    return kinds;
}

std::optional<int> chromiumSitePermissionCount(const QString& preferences)
{
    const std::optional<QJsonObject> prefs = readJsonObject(preferences);
    if (!prefs)
        return std::nullopt;
    return permissionEntries(exceptionsOf(*prefs));
}

DataEdit deleteChromiumSitePermissions(const QString& preferences)
{
    DataEdit r;
    QByteArray raw;
    std::optional<QJsonObject> prefs = readJsonObject(preferences, &raw);
    if (!prefs) {
        r.error = QStringLiteral("not a readable preferences file");
        return r;
    }
    // Each level is a copy, not a reference into prefs, so the edited exceptions have to be put
    // back level by level further down, innermost first.
    QJsonObject profile = prefs->value(QStringLiteral("profile")).toObject();
    QJsonObject settings = profile.value(QStringLiteral("content_settings")).toObject();
    QJsonObject exceptions = settings.value(QStringLiteral("exceptions")).toObject();
    r.removed = permissionEntries(exceptions);
    // Returns before any write, so a file with nothing to remove keeps its bytes and a missing
    // profile section is not created.
    if (r.removed == 0) {
        r.ok = true;
        return r;
    }
    // Empties the kinds that are present and adds none; the contains test keeps absent keys
    // absent.
    for (const QString& kind : chromiumPermissionKinds())
        if (exceptions.contains(kind))
            exceptions.insert(kind, QJsonObject());
    settings.insert(QStringLiteral("exceptions"), exceptions);
    profile.insert(QStringLiteral("content_settings"), settings);
    prefs->insert(QStringLiteral("profile"), profile);
    const QByteArray text = QJsonDocument(*prefs).toJson(QJsonDocument::Compact);

    // Written beside it and renamed over it: the file is never half-written.
    const QFile::Permissions mode = QFile::permissions(preferences);
    QSaveFile out(preferences);
    // A short write counts as failure. The replacement is then dropped, and the original file
    // stays as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        r.error = out.errorString();
        out.cancelWriting();
        return r;
    }
    out.setPermissions(mode);
    if (!out.commit()) {
        r.error = out.errorString();
        return r;
    }
    r.ok = true;
    // An original of 10,000 bytes and a new text of 9,400 give 600. Whitespace lost by the compact
    // form is counted too, and a longer text gives 0.
    r.freedBytes = std::max<qint64>(0, qint64(raw.size()) - qint64(text.size()));
    return r;
}

} // namespace sz::privacy
