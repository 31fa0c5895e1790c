/*
 * Builds a home folder on disk with known content, from application caches and a Trash to browser
 * profiles and model stores, and later tells what has changed in it. The constructor runs the
 * builders in turn; they write through helpers such as file() and sqlite(), which also enter the
 * path in m_paths, and they note in m_expected what a tool should list, remove or keep. Ages are
 * counted back from m_now, so they do not depend on the day of the run. snapshot() reads the state
 * of the recorded paths and compare() holds a later state against it, so additions belong before
 * the first snapshot, and a path never recorded goes unseen.
 */
#include "FixtureHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace sz::e2e {

namespace {

// Splits the milliseconds of a QDateTime into whole seconds and a rest in nanoseconds: 1500 ms
// gives 1 s and 500000000 ns.
timespec toTimespec(const QDateTime& t)
{
    const qint64 ms = t.toMSecsSinceEpoch();
    return timespec{time_t(ms / 1000), long((ms % 1000) * 1000000)};
}

// Has to come after the last write to the path, since a write moves the modification time to now.
// AT_SYMLINK_NOFOLLOW makes the call act on a link itself, so the model link in makeModels() gets
// a time of its own and is not followed to its blob.
void setTimes(const QString& absolute, const QDateTime& t)
{
    // utimensat() reads the access time from the first entry and the modification time from the
    // second; both get the same value.
    const timespec times[2] = {toTimespec(t), toTimespec(t)};
    ::utimensat(AT_FDCWD, QFile::encodeName(absolute).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// Ends the building with an exception. Thrown from within the constructor it leaves no FixtureHome
// object, and no FixtureHome destructor runs for what was written up to then.
[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// The local time as a Trash info record writes it.
QString trashDate(const QDateTime& t) { return t.toLocalTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")); }

} // namespace

// An xorshift sequence: the same size and seed give the same bytes in each run, so file contents
// are reproducible without data files. Callers pass different seeds to get different contents.
QByteArray pseudoRandom(int size, quint32 seed)
{
    // The buffer can start uninitialized because the loop below writes each of its bytes.
    QByteArray out(size, Qt::Uninitialized);
    // The factor is odd, so two different seeds start from two different states. The added 1 gives
    // seed 0 the state 1; a state of 0 would stay 0 through all the shifts and yield nothing but
    // zero bytes.
    quint32 x = seed * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // One step of the generator per byte, of which only the low 8 of the 32 state bits are
        // used.
        out[i] = char(x & 0xff);
    }
    return out;
}

// m_now is read once, so that all ages in the layout refer to the same instant however long the
// building takes.
FixtureHome::FixtureHome(QString home) : m_home(std::move(home)), m_now(QDateTime::currentDateTime())
{
    // Builders may share a list of m_expected: browserCaches is appended to by the three browser
    // builders, untouchable by makeDocuments() and makeChromium(). Such lists need << there; an
    // assignment would drop what an earlier builder put in.
    makeCaches();
    makeTrash();
    makeDownloads();
    makeDocuments();
    makeFirefox();
    makeChromium();
    makeChrome();
    makeAutostart();
    makeModels();
}

// ---- building ----

void FixtureHome::record(const QString& relative)
{
    // Every folder on the way is the fixture's too.
    QString p = relative;
    QStringList chain;
    while (!p.isEmpty() && !m_paths.contains(p)) {
        chain.prepend(p);
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        // A path without a slash is directly below the home folder; the empty string then ends the
        // loop, so the home folder itself is not recorded.
        p = slash < 0 ? QString() : p.left(slash);
    }
    // The chain was built by prepending, so folders enter m_paths before what they contain. A path
    // recorded a second time gives an empty chain and adds nothing.
    m_paths << chain;
}

// For folders that must exist even when empty. A folder that is already there is no error, as
// mkpath() accepts it. A time given here lasts only until an entry is added to the folder, which
// moves it again.
void FixtureHome::dir(const QString& relative, std::optional<QDateTime> modified)
{
    if (!QDir().mkpath(path(relative)))
        fail(QStringLiteral("cannot make ") + relative);
    record(relative);
    if (modified)
        setTimes(path(relative), *modified);
}

// Creates the folders on the way and replaces a file that already exists. Without a time the file
// keeps the moment of writing as its modification time.
void FixtureHome::file(const QString& relative, const QByteArray& content, std::optional<QDateTime> modified)
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        fail(QStringLiteral("cannot write ") + relative);
    // Closing flushes what QFile still buffers. Were the time set before this, the late write
    // would move it to now again.
    f.close();
    record(relative);
    if (modified)
        setTimes(p, *modified);
}

// Makes a file of a large apparent size that takes up little disk space. The size should be at
// least 4096, since resize() would otherwise cut the written start instead of extending the file.
void FixtureHome::sparse(const QString& relative, qint64 size, const QDateTime& modified)
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // A little content at the start, so the file is not only a hole; the rest reads as zeros.
    if (!f.open(QIODevice::WriteOnly) || f.write(pseudoRandom(4096, quint32(size))) != 4096 || !f.resize(size))
        fail(QStringLiteral("cannot write ") + relative);
    f.close();
    record(relative);
    setTimes(p, modified);
}

// Creates a real SQLite database, so that a tool can open and edit it as it would a browser's. The
// statements expect a new file: a CREATE TABLE run again on the same database would fail, and the
// failure ends the building.
void FixtureHome::sqlite(const QString& relative, const QStringList& statements, std::optional<QDateTime> modified)
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(p).constData(), &db) != SQLITE_OK)
        fail(QStringLiteral("cannot open ") + relative);
    // Order matters, as each statement runs at once: a table has to be created before the INSERT
    // that fills it.
    for (const QString& s : statements) {
        char* error = nullptr;
        if (sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before sqlite3_free() releases it, and the database is closed
            // before fail() throws, since nothing after the throw would run.
            const QString e = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
            sqlite3_close(db);
            fail(relative + QStringLiteral(": ") + e);
        }
    }
    // The database is closed before the time is set, so that SQLite has finished with the file by
    // then.
    sqlite3_close(db);
    record(relative);
    if (modified)
        setTimes(p, *modified);
}

// Gives one time to a path and the recorded paths below it. Writing files leaves their folders
// with the current time, so builders call this after the last file of a tree; otherwise old files
// would sit in folders that look new.
void FixtureHome::touchTree(const QString& relative, const QDateTime& modified)
{
    // Deepest first, so a folder's own time is set after its entries were.
    QStringList below;
    // The slash in the prefix keeps siblings out: for ".cache/inkpad" the path
    // ".cache/inkpad/index.bin" matches, but ".cache/inkpad-old" would not.
    for (const QString& r : m_paths)
        if (r == relative || r.startsWith(relative + QLatin1Char('/')))
            below << r;
    // Depth is the number of slashes: ".cache/inkpad/thumbs/page-001.png" has three and is dealt
    // with before ".cache/inkpad/thumbs", which has two.
    std::sort(below.begin(), below.end(),
        [](const QString& a, const QString& b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    for (const QString& r : below)
        setTimes(path(r), modified);
}

// Lets a test add a file of its own after the building. It is recorded like the rest, but shows up
// in comparisons only if the snapshot is taken afterwards.
void FixtureHome::addFile(const QString& relative, const QByteArray& content, std::optional<QDateTime> modified)
{
    file(relative, content, modified);
}

// A Trash entry is a pair: the content under files/ and a record of the same name plus
// ".trashinfo" under info/. Both carry the deletion time as their modification time, and the entry
// claims to come from the Documents folder.
void FixtureHome::addTrashEntry(const QString& name, const QByteArray& content, const QDateTime& deleted)
{
    const QString trash = QStringLiteral(".local/share/Trash");
    file(trash + QStringLiteral("/files/") + name, content, deleted);
    // The info record holds the original path percent-encoded, with the slashes left as they are:
    // a name such as "a b.txt" is written as "a%20b.txt".
    const QByteArray original = QUrl::toPercentEncoding(path(QStringLiteral("Documents/") + name), "/");
    file(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"),
        "[Trash Info]\nPath=" + original + "\nDeletionDate=" + trashDate(deleted).toUtf8() + "\n", deleted);
}

// ---- the layout ----

void FixtureHome::makeCaches()
{
    // Forty days, so that these caches do not look as if they were in use.
    const QDateTime old = m_now.addDays(-40);
    // Two applications' caches: what a safe clean-up takes.
    file(QStringLiteral(".cache/inkpad/index.bin"), pseudoRandom(40 * 1024, 1), old);
    file(QStringLiteral(".cache/inkpad/thumbs/page-001.png"), pseudoRandom(20 * 1024, 2), old);
    // Also takes in the thumbs folder and the inkpad folder, which the writes above left with the
    // current time.
    touchTree(QStringLiteral(".cache/inkpad"), old);
    file(QStringLiteral(".cache/galleon/blob-7f3a.dat"), pseudoRandom(30 * 1024, 3), old);
    touchTree(QStringLiteral(".cache/galleon"), old);
    m_expected.safeCaches = {QStringLiteral(".cache/inkpad"), QStringLiteral(".cache/galleon")};
}

void FixtureHome::makeTrash()
{
    const QString trash = QStringLiteral(".local/share/Trash");
    // Both folders are made explicitly, so that the Trash has its full structure whatever entries
    // follow.
    dir(trash + QStringLiteral("/files"));
    dir(trash + QStringLiteral("/info"));
    // Deleted a month and two months ago: past the seven days a Trash entry is kept.
    addTrashEntry(QStringLiteral("old-report.pdf"), pseudoRandom(64 * 1024, 10), m_now.addDays(-30));
    // A folder thrown away as a whole: two files under files/ but a single record under info/.
    // addTrashEntry() handles one file only, so the parts are written one by one here.
    const QDateTime twoMonths = m_now.addDays(-60);
    file(trash + QStringLiteral("/files/holiday-photos/img-001.jpg"), pseudoRandom(48 * 1024, 11), twoMonths);
    file(trash + QStringLiteral("/files/holiday-photos/img-002.jpg"), pseudoRandom(52 * 1024, 12), twoMonths);
    touchTree(trash + QStringLiteral("/files/holiday-photos"), twoMonths);
    // The record names the folder, not the pictures in it, and its path is encoded in the same way
    // as in addTrashEntry().
    file(trash + QStringLiteral("/info/holiday-photos.trashinfo"),
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(path(QStringLiteral("Pictures/holiday-photos")), "/")
            + "\nDeletionDate=" + trashDate(twoMonths).toUtf8() + "\n",
        twoMonths);
    // Moved there minutes ago (by a tool or by the user), though the file itself is old.
    addTrashEntry(QStringLiteral("fresh-note.txt"), pseudoRandom(12 * 1024, 13), m_now.addSecs(-5 * 60));
    // Only the file is made old; its info record keeps the DeletionDate of five minutes ago. The
    // entry is still expected among the fresh ones, so a tool that judged by the file's
    // modification time would take it wrongly.
    setTimes(path(trash + QStringLiteral("/files/fresh-note.txt")), m_now.addDays(-400));
    // These names are relative to the Trash folder, unlike the other lists of m_expected, whose
    // paths start at the home folder. The holiday pictures count as one entry, the folder.
    m_expected.oldTrash = {QStringLiteral("files/old-report.pdf"), QStringLiteral("files/holiday-photos")};
    m_expected.freshTrash = {QStringLiteral("files/fresh-note.txt")};
}

void FixtureHome::makeDownloads()
{
    // Two downloads of 90 and 200 days against one of an hour ago: the first two are expected as
    // old, the last as fresh. The ages are far apart, so no file sits near a limit.
    file(QStringLiteral("Downloads/inkpad_2.4.1_amd64.deb"), pseudoRandom(96 * 1024, 20), m_now.addDays(-90));
    file(QStringLiteral("Downloads/statements-2023.zip"), pseudoRandom(80 * 1024, 21), m_now.addDays(-200));
    file(QStringLiteral("Downloads/boarding-pass.pdf"), pseudoRandom(24 * 1024, 22), m_now.addSecs(-3600));
    m_expected.oldDownloads = {QStringLiteral("Downloads/inkpad_2.4.1_amd64.deb"), QStringLiteral("Downloads/statements-2023.zip")};
    m_expected.freshDownloads = {QStringLiteral("Downloads/boarding-pass.pdf")};
}

void FixtureHome::makeDocuments()
{
    // Large files (sparse: their apparent size is what the finders count).
    sparse(QStringLiteral("Videos/holiday-2025.mkv"), 120LL << 20, m_now.addDays(-10));
    // The shift by 20 turns MiB into bytes: 80LL << 20 is 83886080. The age is 3 * 365 = 1095
    // days.
    sparse(QStringLiteral("Documents/archive/site-backup-2021.tar"), 80LL << 20, m_now.addDays(-3 * 365));
    sparse(QStringLiteral("Documents/reports/q3-scans.pdf"), 56LL << 20, m_now.addDays(-8 * 30));
    m_expected.largeFiles = {QStringLiteral("Videos/holiday-2025.mkv"), QStringLiteral("Documents/archive/site-backup-2021.tar"),
        QStringLiteral("Documents/reports/q3-scans.pdf")};
    // Of the three large files only those of 1095 and 240 days count as old; the video of 10 days
    // does not. Age alone is not enough either: the small notes and the music track below are
    // older than 240 days and are not in this list.
    m_expected.oldFiles = {QStringLiteral("Documents/archive/site-backup-2021.tar"), QStringLiteral("Documents/reports/q3-scans.pdf")};

    // One picture kept twice: in its year's folder and in a backup folder of the documents.
    const QByteArray beach = pseudoRandom(1536 * 1024, 30);
    // Both copies are written from the same buffer, so they match byte for byte, while folder and
    // date differ. At 1.5 MiB the picture fits within the 2 MiB that snapshot() reads, so its
    // digest covers the whole content.
    file(QStringLiteral("Pictures/2019/beach.jpg"), beach, m_now.addDays(-700));
    file(QStringLiteral("Documents/backup/beach.jpg"), beach, m_now.addDays(-20));
    // Both copies are listed, as neither is marked here as the original.
    m_expected.duplicates = {QStringLiteral("Pictures/2019/beach.jpg"), QStringLiteral("Documents/backup/beach.jpg")};

    // Small documents no tool lists.
    file(QStringLiteral("Documents/letter.odt"), pseudoRandom(18 * 1024, 31), m_now.addDays(-5));
    file(QStringLiteral("Documents/notes/todo.md"), "- renew passport\n- call the garage\n", m_now.addDays(-900));
    // No time is given, so this file is as new as the fixture itself.
    file(QStringLiteral("Desktop/readme.txt"), "desktop note\n");
    file(QStringLiteral("Music/track01.ogg"), pseudoRandom(200 * 1024, 32), m_now.addDays(-1000));
    // One the user hands to the shredder.
    file(QStringLiteral("Documents/tax-return-2019.pdf"), pseudoRandom(40 * 1024, 33), m_now.addDays(-1500));
    // Kept out of the untouchable list below, because its removal is what the shredding is meant
    // to achieve.
    m_expected.toShred = QStringLiteral("Documents/tax-return-2019.pdf");
    m_expected.untouchable << QStringLiteral("Documents/letter.odt") << QStringLiteral("Documents/notes/todo.md")
                           << QStringLiteral("Desktop/readme.txt") << QStringLiteral("Music/track01.ogg");
}

void FixtureHome::makeFirefox()
{
    // The profile folder names recur in profiles.ini, in installs.ini for the default profile, and
    // in the cache paths further down. A name changed in one place has to be changed in the
    // others, or the profile and its cache no longer belong together.
    const QString root = QStringLiteral(".mozilla/firefox");
    const QString profile = root + QStringLiteral("/x7k2m9qa.default-release");
    // Two profiles, as "firefox -P" makes them: the default one and one for work.
    file(root + QStringLiteral("/profiles.ini"),
        "[Install4F96D1932A9F858E]\nDefault=x7k2m9qa.default-release\nLocked=1\n\n"
        "[Profile1]\nName=work\nIsRelative=1\nPath=b4n6v8c2.work\n\n"
        "[Profile0]\nName=default-release\nIsRelative=1\nPath=x7k2m9qa.default-release\nDefault=1\n\n"
        "[General]\nStartWithLastProfile=1\nVersion=2\n");
    file(root + QStringLiteral("/installs.ini"), "[4F96D1932A9F858E]\nDefault=x7k2m9qa.default-release\nLocked=1\n");

    // Website data.
    sqlite(profile + QStringLiteral("/cookies.sqlite"),
        {QStringLiteral("CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT '', name TEXT, "
                        "value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, creationTime INTEGER, "
                        "isSecure INTEGER, isHttpOnly INTEGER)"),
            QStringLiteral("INSERT INTO moz_cookies (name, value, host, path, expiry) VALUES "
                           "('sid', 'a1b2', '.example.org', '/', 1900000000), ('_ga', 'GA1.2.3', '.news.example', '/', 1900000000), "
                           "('pref', 'dark', 'shop.example', '/', 1900000000)")});
    sqlite(profile + QStringLiteral("/formhistory.sqlite"),
        {QStringLiteral("CREATE TABLE moz_formhistory (id INTEGER PRIMARY KEY, fieldname TEXT NOT NULL, value TEXT NOT NULL, "
                        "timesUsed INTEGER, firstUsed INTEGER, lastUsed INTEGER, guid TEXT)"),
            QStringLiteral("INSERT INTO moz_formhistory (fieldname, value, timesUsed) VALUES ('q', 'weather tomorrow', 3), "
                           "('email', 'me@example.org', 5)")});
    sqlite(profile + QStringLiteral("/permissions.sqlite"),
        {QStringLiteral("CREATE TABLE moz_perms (id INTEGER PRIMARY KEY, origin TEXT, type TEXT, permission INTEGER, "
                        "expireType INTEGER, expireTime INTEGER, modificationTime INTEGER)"),
            QStringLiteral("INSERT INTO moz_perms (origin, type, permission) VALUES ('https://maps.example', 'geo', 1), "
                           "('https://news.example', 'desktop-notification', 2)")});
    sqlite(profile + QStringLiteral("/webappsstore.sqlite"),
        {QStringLiteral("CREATE TABLE webappsstore2 (originAttributes TEXT, originKey TEXT, scope TEXT, key TEXT, value TEXT)"),
            QStringLiteral("INSERT INTO webappsstore2 VALUES ('', 'elpmaxe.swen.:https:443', '', 'visits', '12')")});
    // Lies several folders deep; the folders up to "storage" are recorded with it, so the expected
    // list can name "storage" alone and filesBelow() finds the files under it.
    sqlite(profile + QStringLiteral("/storage/default/https+++news.example/ls/data.sqlite"),
        {QStringLiteral("CREATE TABLE data (key TEXT PRIMARY KEY, utf16_length INTEGER, conversion_type INTEGER, "
                        "compression_type INTEGER, last_access_time INTEGER, value BLOB)"),
            QStringLiteral("INSERT INTO data (key, utf16_length, value) VALUES ('seen-banner', 4, 'true')")});
    file(profile + QStringLiteral("/storage/default/https+++news.example/.metadata-v2"), pseudoRandom(64, 40));
    // The session store: every tab's addresses, as Firefox writes it at quit and while it runs.
    file(profile + QStringLiteral("/sessionstore.jsonlz4"), QByteArray("mozLz40\0", 8) + pseudoRandom(3072, 49));
    file(profile + QStringLiteral("/sessionstore-backups/recovery.jsonlz4"), "mozLz40\0" + pseudoRandom(2048, 41));
    file(profile + QStringLiteral("/sessionstore-backups/previous.jsonlz4"), "mozLz40\0" + pseudoRandom(1024, 42));
    // History and bookmarks share places.sqlite: the bookmarks stay whatever is cleaned.
    sqlite(profile + QStringLiteral("/places.sqlite"),
        {QStringLiteral(
             "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR, "
             "visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL, "
             "frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER, guid TEXT UNIQUE, foreign_count INTEGER DEFAULT 0 NOT NULL, "
             "url_hash INTEGER DEFAULT 0 NOT NULL)"),
            QStringLiteral("CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER, "
                           "visit_date INTEGER, visit_type INTEGER, session INTEGER)"),
            QStringLiteral("CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER, "
                           "position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER, "
                           "lastModified INTEGER, guid TEXT UNIQUE, syncStatus INTEGER NOT NULL DEFAULT 0, "
                           "syncChangeCounter INTEGER NOT NULL DEFAULT 1)"),
            QStringLiteral("INSERT INTO moz_places (id, url, title, visit_count, guid, foreign_count) VALUES "
                           "(1, 'https://www.debian.org/', 'Debian', 4, 'pl-debian', 1), "
                           "(2, 'https://news.example/today', 'Today', 2, 'pl-news', 0), "
                           "(3, 'https://shop.example/cart', 'Cart', 1, 'pl-shop', 0)"),
            QStringLiteral("INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (1, 1700000000000000, 1), "
                           "(2, 1700000100000000, 1), (2, 1700000200000000, 1), (3, 1700000300000000, 1)"),
            QStringLiteral("INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES "
                           "(1, 2, NULL, 0, 0, '', 'root________'), (2, 2, NULL, 1, 0, 'menu', 'menu________'), "
                           "(3, 1, 1, 2, 0, 'Debian', 'bm-debian')")});
    // Credentials, certificates, settings, bookmarks' backups and extensions.
    file(profile + QStringLiteral("/logins.json"),
        R"({"nextId":2,"logins":[{"id":1,"hostname":"https://mail.example","encryptedUsername":"MDoEEPgAAAA","encryptedPassword":"MDoEEPgAAAB","formSubmitURL":"https://mail.example"}],"version":3})");
    // The tables hold only a token row: the database has to exist and open, and it has to be left
    // alone.
    sqlite(profile + QStringLiteral("/key4.db"),
        {QStringLiteral("CREATE TABLE metaData (id PRIMARY KEY UNIQUE ON CONFLICT REPLACE, item1, item2)"),
            QStringLiteral("CREATE TABLE nssPrivate (id PRIMARY KEY UNIQUE ON CONFLICT ABORT, a0, a1, a2, a3)"),
            QStringLiteral("INSERT INTO metaData (id, item1, item2) VALUES ('password', x'00', x'01')")});
    sqlite(profile + QStringLiteral("/cert9.db"), {QStringLiteral("CREATE TABLE nssPublic (id PRIMARY KEY UNIQUE ON CONFLICT ABORT, a0)")});
    file(profile + QStringLiteral("/prefs.js"),
        "// Mozilla User Preferences\nuser_pref(\"browser.startup.homepage\", \"https://www.debian.org/\");\n"
        "user_pref(\"browser.download.dir\", \"/home/user/Downloads\");\n");
    file(profile + QStringLiteral("/bookmarkbackups/bookmarks-2025-11-02_3_Xy1.jsonlz4"), "mozLz40\0" + pseudoRandom(900, 43));
    file(profile + QStringLiteral("/extensions.json"), R"({"schemaVersion":35,"addons":[{"id":"uBlock0@raymondhill.net","active":true}]})");
    file(profile + QStringLiteral("/extensions/uBlock0@raymondhill.net.xpi"), "PK\x03\x04" + pseudoRandom(4096, 44));
    file(profile + QStringLiteral("/times.json"), R"({"created":1600000000000,"firstUse":null})");
    // Its cache, under the cache folder.
    const QString cache = QStringLiteral(".cache/mozilla/firefox/x7k2m9qa.default-release");
    // One date for the caches of both profiles; the call of touchTree() after the work profile
    // extends it to their folders.
    const QDateTime old = m_now.addDays(-12);
    file(cache + QStringLiteral("/cache2/entries/0A1B2C3D4E5F"), pseudoRandom(24 * 1024, 45), old);
    file(cache + QStringLiteral("/cache2/entries/6F7E8D9C0B1A"), pseudoRandom(16 * 1024, 46), old);
    file(cache + QStringLiteral("/cache2/index"), pseudoRandom(512, 47), old);
    file(cache + QStringLiteral("/startupCache/startupCache.8.little"), pseudoRandom(8 * 1024, 48), old);

    // The work profile: its own history, cookies, session store, saved login and cache.
    const QString work = root + QStringLiteral("/b4n6v8c2.work");
    const QString workCache = QStringLiteral(".cache/mozilla/firefox/b4n6v8c2.work");
    // A smaller places.sqlite of the same kind as the default profile's: page 1 is bookmarked and
    // has one visit, page 2 has two visits and no bookmark. Clearing the history can therefore be
    // told from losing the bookmark, whose fk points to page 1.
    sqlite(work + QStringLiteral("/places.sqlite"),
        {QStringLiteral("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, visit_count INTEGER DEFAULT 0, "
                        "last_visit_date INTEGER, guid TEXT UNIQUE, foreign_count INTEGER DEFAULT 0 NOT NULL)"),
            QStringLiteral("CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER, "
                           "visit_date INTEGER, visit_type INTEGER, session INTEGER)"),
            QStringLiteral("CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER, "
                           "position INTEGER, title LONGVARCHAR, guid TEXT UNIQUE)"),
            QStringLiteral(
                "INSERT INTO moz_places (id, url, title, visit_count, guid, foreign_count) VALUES "
                "(1, 'https://intranet.example/', 'Intranet', 1, 'pw-intra', 1), (2, 'https://tickets.example/42', 'Ticket', 2, 'pw-tick', 0)"),
            QStringLiteral("INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (1, 1700000400000000, 1), "
                           "(2, 1700000500000000, 1), (2, 1700000600000000, 1)"),
            QStringLiteral("INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES "
                           "(1, 2, NULL, 0, 0, '', 'root________'), (2, 1, 1, 1, 0, 'Intranet', 'bm-intra')")});
    sqlite(work + QStringLiteral("/cookies.sqlite"),
        {QStringLiteral("CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER)"),
            QStringLiteral(
                "INSERT INTO moz_cookies (name, value, host, path, expiry) VALUES ('sso', 'x9', '.intranet.example', '/', 1900000000)")});
    // The length 8 is passed explicitly so that the zero byte at the end of the marker becomes
    // part of the content.
    file(work + QStringLiteral("/sessionstore.jsonlz4"), QByteArray("mozLz40\0", 8) + pseudoRandom(1536, 52));
    file(work + QStringLiteral("/logins.json"),
        R"({"nextId":2,"logins":[{"id":1,"hostname":"https://intranet.example","encryptedUsername":"MDoEEPgAAAC","encryptedPassword":"MDoEEPgAAAD"}],"version":3})");
    file(work + QStringLiteral("/prefs.js"), "// Mozilla User Preferences\nuser_pref(\"browser.startup.page\", 3);\n");
    file(workCache + QStringLiteral("/cache2/entries/7C8D9E0F1A2B"), pseudoRandom(12 * 1024, 53), old);
    file(workCache + QStringLiteral("/cache2/index"), pseudoRandom(256, 54), old);
    // Runs once, after the caches of both profiles are written; any file added below
    // .cache/mozilla after this would give its folder the current time again.
    touchTree(QStringLiteral(".cache/mozilla"), old);

    // Mixes files and folders; a folder stands for all that lies below it. places.sqlite is
    // neither here nor in firefoxKeep, because clearing the history changes rows in it while the
    // file with the bookmarks remains.
    m_expected.firefoxTraces = {profile + QStringLiteral("/cookies.sqlite"), profile + QStringLiteral("/formhistory.sqlite"),
        profile + QStringLiteral("/permissions.sqlite"), profile + QStringLiteral("/webappsstore.sqlite"),
        profile + QStringLiteral("/storage"), profile + QStringLiteral("/sessionstore-backups"),
        profile + QStringLiteral("/sessionstore.jsonlz4"), cache + QStringLiteral("/cache2")};
    // Kept apart from the default profile's traces, so that a test can check that cleaning one
    // profile leaves the other as it was.
    m_expected.firefoxWorkTraces = {
        work + QStringLiteral("/cookies.sqlite"), work + QStringLiteral("/sessionstore.jsonlz4"), workCache + QStringLiteral("/cache2")};
    // Covers both profiles: logins, keys, certificates, settings, bookmark backups and extensions
    // are to survive any cleaning of traces.
    m_expected.firefoxKeep = {root + QStringLiteral("/profiles.ini"), root + QStringLiteral("/installs.ini"),
        profile + QStringLiteral("/logins.json"), profile + QStringLiteral("/key4.db"), profile + QStringLiteral("/cert9.db"),
        profile + QStringLiteral("/prefs.js"), profile + QStringLiteral("/bookmarkbackups/bookmarks-2025-11-02_3_Xy1.jsonlz4"),
        profile + QStringLiteral("/extensions.json"), profile + QStringLiteral("/extensions/uBlock0@raymondhill.net.xpi"),
        profile + QStringLiteral("/times.json"), work + QStringLiteral("/logins.json"), work + QStringLiteral("/prefs.js")};
    // The whole cache tree of both profiles, which is wider than the trace lists: those name only
    // cache2, while startupCache is covered here alone.
    m_expected.browserCaches << QStringLiteral(".cache/mozilla");
}

namespace {

// Shared by the Chromium and the Chrome profile. The visits refer to their page by number, so they
// rely on the two urls rows getting the ids 1 and 2 in the order they are inserted: two visits
// belong to the Debian page, one to the news page.
QStringList chromiumHistory()
{
    return {QStringLiteral("CREATE TABLE urls (id INTEGER PRIMARY KEY AUTOINCREMENT, url LONGVARCHAR, title LONGVARCHAR, "
                           "visit_count INTEGER DEFAULT 0 NOT NULL, typed_count INTEGER DEFAULT 0 NOT NULL, "
                           "last_visit_time INTEGER NOT NULL, hidden INTEGER DEFAULT 0 NOT NULL)"),
        QStringLiteral("CREATE TABLE visits (id INTEGER PRIMARY KEY, url INTEGER NOT NULL, visit_time INTEGER NOT NULL, "
                       "from_visit INTEGER, transition INTEGER DEFAULT 0 NOT NULL)"),
        QStringLiteral("INSERT INTO urls (url, title, visit_count, last_visit_time) VALUES "
                       "('https://www.debian.org/', 'Debian', 3, 13350000000000000), ('https://news.example/', 'News', 1, 13350000100000000)"),
        QStringLiteral("INSERT INTO visits (url, visit_time) VALUES (1, 13350000000000000), (1, 13350000050000000), (2, 13350000100000000)")};
}

// The INSERT names no columns, so each row must give all ten values in the order of the table; a
// column added above needs a value in both rows, or sqlite() ends the building with an error.
QStringList chromiumCookies()
{
    return {QStringLiteral("CREATE TABLE cookies (creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL, top_frame_site_key TEXT NOT NULL, "
                           "name TEXT NOT NULL, value TEXT NOT NULL, encrypted_value BLOB NOT NULL, path TEXT NOT NULL, "
                           "expires_utc INTEGER NOT NULL, is_secure INTEGER NOT NULL, is_httponly INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO cookies VALUES (13350000000000000, '.example.org', '', 'sid', '', x'763130', '/', 13450000000000000, 1, 1), "
                       "(13350000000000001, '.news.example', '', '_ga', '', x'763131', '/', 13450000000000000, 1, 0)")};
}

// One saved login, its seven values in the order of the columns. Both browser builders expect this
// database to be kept.
QStringList chromiumLogins()
{
    return {QStringLiteral("CREATE TABLE logins (origin_url VARCHAR NOT NULL, action_url VARCHAR, username_element VARCHAR, "
                           "username_value VARCHAR, password_element VARCHAR, password_value BLOB, signon_realm VARCHAR NOT NULL)"),
        QStringLiteral("INSERT INTO logins VALUES ('https://mail.example/', 'https://mail.example/login', 'user', 'me', 'pass', "
                       "x'7631305f', 'https://mail.example/')")};
}

// Site permissions and ordinary settings such as the homepage share this one JSON file. For that
// reason it stands in none of the expected lists: a tool that clears permissions has to edit it
// rather than remove it. The pieces are joined into one string, so a bracket closed in a later
// piece belongs to one opened earlier.
QByteArray chromiumPreferences()
{
    return R"({"browser":{"window_placement":{"maximized":true}},"homepage":"https://www.debian.org/",)"
           R"("profile":{"content_settings":{"exceptions":{"geolocation":{"https://maps.example:443,*":{"setting":1}},)"
           R"("notifications":{"https://news.example:443,*":{"setting":2}}}},"name":"Person 1"},)"
           R"("extensions":{"settings":{"cjpalhdlnbpafiamejdnhcphjbkeiagm":{"state":1}}}})";
}

} // namespace

void FixtureHome::makeChromium()
{
    // Debian's Chromium: its profile under the config folder, its cache under the cache folder.
    const QString profile = QStringLiteral(".config/chromium/Default");
    // These names have no extension, and some contain a space, as in "Login Data"; tools have to
    // find them by their exact name.
    sqlite(profile + QStringLiteral("/History"), chromiumHistory());
    sqlite(profile + QStringLiteral("/Cookies"), chromiumCookies());
    sqlite(profile + QStringLiteral("/Login Data"), chromiumLogins());
    file(profile + QStringLiteral("/Preferences"), chromiumPreferences());
    file(profile + QStringLiteral("/Bookmarks"),
        R"({"checksum":"0","roots":{"bookmark_bar":{"children":[{"name":"Debian","type":"url","url":"https://www.debian.org/"}],"name":"Bookmarks bar","type":"folder"}},"version":1})");
    file(QStringLiteral(".config/chromium/Local State"), R"({"profile":{"last_used":"Default"}})");
    // What Chromium keeps of the visited addresses beside its history: the session and tab files
    // it writes as tabs move, and its most visited sites.
    file(profile + QStringLiteral("/Sessions/Session_13442138759774989"), "SNSS" + pseudoRandom(2560, 55));
    file(profile + QStringLiteral("/Sessions/Tabs_13442138759775123"), "SNSS" + pseudoRandom(1024, 56));
    sqlite(profile + QStringLiteral("/Top Sites"),
        {QStringLiteral("CREATE TABLE meta (key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR)"),
            QStringLiteral("CREATE TABLE top_sites (url TEXT NOT NULL PRIMARY KEY, url_rank INTEGER NOT NULL, title TEXT NOT NULL)"),
            QStringLiteral("INSERT INTO top_sites VALUES ('https://www.debian.org/', 0, 'Debian'), ('https://news.example/', 1, 'News')")});
    // History is spread over a database, a folder of session files and a database of top sites.
    // Clearing only the first would leave the visited addresses in the other two. Cookies are not
    // part of this list.
    m_expected.chromiumHistory = {
        profile + QStringLiteral("/History"), profile + QStringLiteral("/Sessions"), profile + QStringLiteral("/Top Sites")};
    const QDateTime old = m_now.addDays(-15);
    file(QStringLiteral(".cache/chromium/Default/Cache/Cache_Data/index"), pseudoRandom(4096, 50), old);
    file(QStringLiteral(".cache/chromium/Default/Cache/Cache_Data/data_1"), pseudoRandom(28 * 1024, 51), old);
    // Brings the folders of the cache to the same 15 days as the two files in them.
    touchTree(QStringLiteral(".cache/chromium"), old);
    m_expected.browserCaches << QStringLiteral(".cache/chromium");
    // Appended, since makeDocuments() has already put its own files into this list.
    m_expected.untouchable << profile + QStringLiteral("/Login Data") << profile + QStringLiteral("/Bookmarks");
}

void FixtureHome::makeChrome()
{
    // Google Chrome, the family's first browser: the same layout under its own folder.
    const QString profile = QStringLiteral(".config/google-chrome/Default");
    // The statements are the same as for Chromium, so a difference in how the two browsers are
    // treated comes from the folder and not from the data.
    sqlite(profile + QStringLiteral("/History"), chromiumHistory());
    sqlite(profile + QStringLiteral("/Cookies"), chromiumCookies());
    sqlite(profile + QStringLiteral("/Login Data"), chromiumLogins());
    file(profile + QStringLiteral("/Preferences"), chromiumPreferences());
    file(profile + QStringLiteral("/Secure Preferences"), R"({"extensions":{"settings":{}}})");
    file(profile + QStringLiteral("/Bookmarks"),
        R"({"checksum":"0","roots":{"bookmark_bar":{"children":[{"name":"Debian","type":"url","url":"https://www.debian.org/"}],"name":"Bookmarks bar","type":"folder"}},"version":1})");
    file(profile + QStringLiteral("/Extensions/cjpalhdlnbpafiamejdnhcphjbkeiagm/1.62.0_0/manifest.json"),
        R"({"manifest_version":3,"name":"uBlock Origin","version":"1.62.0"})");
    // This cache lies inside the profile under .config, not under .cache, so emptying the cache
    // folder does not reach it. It is given no age and is as new as the fixture.
    file(profile + QStringLiteral("/Code Cache/js/index"), pseudoRandom(2048, 60));
    file(profile + QStringLiteral("/Code Cache/js/a1b2c3d4_0"), pseudoRandom(12 * 1024, 61));
    const QDateTime old = m_now.addDays(-15);
    file(QStringLiteral(".cache/google-chrome/Default/Cache/Cache_Data/data_0"), pseudoRandom(20 * 1024, 62), old);
    touchTree(QStringLiteral(".cache/google-chrome"), old);
    // Joins paths from two trees: the page cache under .cache and the rest from the profile. Code
    // Cache and Cache are folders, the other two single databases.
    m_expected.chromeTraces = {QStringLiteral(".cache/google-chrome/Default/Cache"), profile + QStringLiteral("/Code Cache"),
        profile + QStringLiteral("/History"), profile + QStringLiteral("/Cookies")};
    // These sit in the same profile folder as the traces, so removing the profile as a whole would
    // be caught by this list.
    m_expected.chromeKeep = {profile + QStringLiteral("/Login Data"), profile + QStringLiteral("/Bookmarks"),
        profile + QStringLiteral("/Secure Preferences"),
        profile + QStringLiteral("/Extensions/cjpalhdlnbpafiamejdnhcphjbkeiagm/1.62.0_0/manifest.json")};
    m_expected.browserCaches << QStringLiteral(".cache/google-chrome");
}

void FixtureHome::makeAutostart()
{
    // A program of the fixture's own (a copy of sleep under the home), so that stopping "every
    // process of this program" can only ever reach processes this test started.
    const QString program = QStringLiteral(".local/bin/inkpad-sync");
    // Takes the first of the two usual places; if the program is in neither, the copy below fails
    // and the building ends with an error.
    const QString sleep = QFileInfo::exists(QStringLiteral("/usr/bin/sleep")) ? QStringLiteral("/usr/bin/sleep")
                                                                              : QStringLiteral("/bin/sleep");
    QDir().mkpath(path(QStringLiteral(".local/bin")));
    // QFile::copy() does not overwrite, so this needs a home folder in which the program does not
    // exist yet.
    if (!QFile::copy(sleep, path(program)))
        fail(QStringLiteral("cannot copy sleep"));
    // Sets the rights explicitly, so that the copy can be run by its owner whatever rights the
    // source had.
    QFile::setPermissions(path(program), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The copy was not made through file(), so it has to be recorded by hand to be part of
    // snapshots.
    record(program);
    // An absolute path, unlike the lists of m_expected, because it is compared with running
    // programs and stands in the Exec line below.
    m_expected.fixtureProgram = path(program);
    // The argument is a number of seconds for sleep: 86400 is one day, so the program, once
    // started, outlasts a test run and has to be stopped.
    file(QStringLiteral(".config/autostart/inkpad-sync.desktop"),
        "[Desktop Entry]\nType=Application\nName=Inkpad Sync\nComment=Keeps the notebooks in step\nExec=" + path(program).toUtf8()
            + " 86400\nX-GNOME-Autostart-enabled=true\n");
    // Has NoDisplay=true and a TryExec for a program the fixture does not install, and is still
    // expected in autostartIds: an entry hidden from menus is one the list must show.
    file(QStringLiteral(".config/autostart/galleon-tray.desktop"),
        "[Desktop Entry]\nType=Application\nName=Galleon Tray\nExec=galleon --tray\nTryExec=galleon\nNoDisplay=true\n");
    // The id is the name of the desktop file without ".desktop".
    m_expected.fixtureEntryId = QStringLiteral("inkpad-sync");
    // A nightly job of the user's own service manager.
    file(QStringLiteral(".config/systemd/user/notes-backup.service"),
        "[Unit]\nDescription=Back up the notebooks\n\n[Service]\nType=oneshot\nExecStart=/usr/bin/true\n");
    file(QStringLiteral(".config/systemd/user/notes-backup.timer"),
        "[Unit]\nDescription=Nightly notebook backup\n\n[Timer]\nOnCalendar=daily\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n");
    // The timer is listed as the job it starts.
    m_expected.scheduledUnits = {QStringLiteral("notes-backup.service")};
    m_expected.autostartIds = {QStringLiteral("galleon-tray"), QStringLiteral("inkpad-sync")};
}

void FixtureHome::makeModels()
{
    const QDateTime old = m_now.addDays(-50);
    // The store is arranged in three parts: the content under blobs, a revision name in refs/main,
    // and a folder of that revision under snapshots with links to the blobs.
    const QString hub = QStringLiteral(".cache/huggingface/hub/models--acme--tiny-llm");
    file(hub + QStringLiteral("/blobs/8c1f0e"), pseudoRandom(64 * 1024, 70), old);
    file(hub + QStringLiteral("/refs/main"), "3f9a2b1c\n", old);
    // The folder name equals the revision written to refs/main above; the two have to stay the
    // same.
    QDir().mkpath(path(hub + QStringLiteral("/snapshots/3f9a2b1c")));
    // The target is relative to the folder of the link: from snapshots/3f9a2b1c two steps up lead
    // to the model's folder, and from there to blobs/8c1f0e.
    QFile::link(QStringLiteral("../../blobs/8c1f0e"), path(hub + QStringLiteral("/snapshots/3f9a2b1c/model.safetensors")));
    // Recording the link also records the two snapshot folders above it, which mkpath() made
    // without an entry in m_paths.
    record(hub + QStringLiteral("/snapshots/3f9a2b1c/model.safetensors"));
    // Has to follow the record() call, since touchTree() only reaches recorded paths.
    touchTree(QStringLiteral(".cache/huggingface"), old);
    const QString ollama = QStringLiteral(".ollama/models");
    file(ollama + QStringLiteral("/manifests/registry.ollama.ai/library/tinyllama/latest"), R"({"schemaVersion":2})", old);
    file(ollama + QStringLiteral("/blobs/sha256-2af3b81862c6"), pseudoRandom(96 * 1024, 71), old);
    touchTree(QStringLiteral(".ollama"), old);
    // Each model store is named by its top folder, so the size of an entry is what apparentSize()
    // gives for that folder.
    m_expected.aiModels = {hub, ollama};
}

// ---- looking ----

qint64 FixtureHome::apparentSize(const QString& relative) const
{
    // Links count as 0 whether they point to a file or a folder, so shared content is not counted
    // twice. For the Hugging Face model this gives 65536 bytes of blob plus 9 bytes of refs/main,
    // 65545 in all, and nothing for the link. A missing path also gives 0.
    const QFileInfo info(path(relative));
    if (!info.isDir() || info.isSymLink())
        return info.isSymLink() ? 0 : info.size();
    qint64 total = 0;
    // Hidden entries have to be asked for, as much of the fixture lies under names starting with a
    // dot. The iterator is not told to follow links, so it stays within the tree.
    QDirIterator it(path(relative), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        // isFile() looks through a link to its target, so links have to be excluded separately.
        // Folders add nothing themselves.
        if (f.isFile() && !f.isSymLink())
            total += f.size();
    }
    return total;
}

Snapshot FixtureHome::snapshot() const
{
    // Holds one entry for each recorded path, also for those that are gone.
    Snapshot s;
    for (const QString& r : m_paths) {
        PathState st;
        struct stat sb {};
        const QByteArray native = QFile::encodeName(path(r));
        // lstat() describes a link itself, so a link whose target was removed still exists here.
        // When the call fails, the state stays as it was created.
        if (::lstat(native.constData(), &sb) == 0) {
            st.exists = true;
            st.isDir = S_ISDIR(sb.st_mode);
            // The size of a folder depends on the file system and says nothing about its content,
            // so it is left at 0.
            st.size = st.isDir ? 0 : sb.st_size;
            // The seconds are widened before they are multiplied, so the product is computed in 64
            // bits: 2 s and 5 ns give 2000000005.
            st.mtimeNs = qint64(sb.st_mtim.tv_sec) * 1000000000 + sb.st_mtim.tv_nsec;
            if (S_ISREG(sb.st_mode)) {
                QFile f(path(r));
                if (f.open(QIODevice::ReadOnly)) {
                    // The start of the file and its length: enough to tell a rewrite, without
                    // reading the holes of the large sparse files.
                    QCryptographicHash h(QCryptographicHash::Sha256);
                    // Reads at most 2 MiB: the whole of the small files, but only the start of the
                    // 120 MiB video. A change beyond that point does not show in the digest.
                    h.addData(f.read(2 * 1024 * 1024));
                    st.digest = h.result();
                }
            } else if (S_ISLNK(sb.st_mode)) {
                // For a link the target path takes the place of the digest, so a link turned to
                // another target is noticed.
                st.digest = QFile::symLinkTarget(path(r)).toUtf8();
            }
        }
        s.insert(r, st);
    }
    return s;
}

// Reports removals and changes among the paths of the earlier snapshot. Paths that have been added
// since are not looked at, so new files appear in neither list.
TreeChange FixtureHome::compare(const Snapshot& before) const
{
    TreeChange c;
    const Snapshot after = snapshot();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // What was already gone at the first snapshot cannot be removed again; reporting it would
        // blame the tool for an earlier loss.
        if (!it->exists)
            continue;
        // Folders are reported only when they are gone: their modification time moves whenever an
        // entry is removed, so comparing them would mark each parent of a deleted file as changed.
        const PathState now = after.value(it.key());
        if (!now.exists)
            c.removed << it.key();
        else if (!it->isDir && !(now == *it))
            c.changed << it.key();
    }
    // A removed folder appears together with each recorded path below it, not as one entry;
    // expectDiskMatches() drops the folders and compares the files alone.
    return c;
}

QStringList FixtureHome::topmost(QStringList removed)
{
    std::sort(removed.begin(), removed.end());
    QStringList out;
    for (const QString& r : removed)
        if (out.isEmpty() || !(r.startsWith(out.last() + QLatin1Char('/'))))
            out << r;
    return out;
}

} // namespace sz::e2e
