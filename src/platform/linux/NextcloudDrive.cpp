/*
 * Finds the folders that a desktop sync client keeps with suffix placeholders, lists the files in
 * them that are held locally in full, and asks the running client to free chosen ones. folders()
 * joins the client's configuration with each folder's sync journal; localCopies() compares the
 * journal's rows with the files on disk; evictAll() sends paths over the client's local socket and
 * then watches the disk for the result. No user file is removed here, that is left to the client.
 * The configuration is read afresh on each call, so nothing has to be called first.
 */
#include "platform/linux/NextcloudDrive.h"

#include "platform/Locations.h"
#include "platform/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace sz {

namespace {

const QString kLogCategory = QStringLiteral("cloud");

void note(const QString& message) { Log::entry(kLogCategory, Log::Level::Info, message); }

// A lone "/" stays, while "/a//" becomes "/a". Folder paths are compared as text, so both sides
// need this one form.
QString withoutTrailingSlash(QString p)
{
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

QByteArray encoded(const QString& p) { return QFile::encodeName(p); }

// Looks at the item itself and not at a link's target, so the callers' tests for a regular file or
// folder turn links away. Nothing is returned on any error, not only when the item is missing.
std::optional<struct stat> lstatOf(const QString& p)
{
    struct stat st {};
    if (::lstat(encoded(p).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

QDateTime timeOf(const struct timespec& t) { return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000); }

// The journal's item types and pin states, as the client numbers them.
constexpr int kTypeFile = 0;
constexpr int kPinAlwaysLocal = 1;

// ---- The configuration ----

QString accountName(const QString& user, const QString& url)
{
    const QUrl u(url);
    QString host = u.host();
    // QUrl gives -1 when the address names no port, so only an explicit one is shown: user "u",
    // host "h" and port 8443 give "u@h:8443".
    if (u.port() > 0)
        host += QLatin1Char(':') + QString::number(u.port());
    if (host.isEmpty())
        return user;
    return user.isEmpty() ? host : user + QLatin1Char('@') + host;
}

QString settingText(const QSettings& s, const QString& key)
{
    const QString v = s.value(key).toString();
    // QSettings stores an invalid value under this text; if it comes through as a string, it
    // counts as not set.
    return v == QLatin1String("@Invalid()") ? QString() : v;
}

// ---- The journal ----

struct JournalRecord {
    QString path; // below the folder
    qint64 inode = 0;
    qint64 modtime = 0;
    qint64 size = 0;
    QByteArray etag;
};

// All three use the path below the sync folder, as the journal spells it, so a file's path can be
// looked up directly in `pins` and `uploading`.
struct JournalContents {
    QList<JournalRecord> files; // rows of type "file"
    QHash<QString, int> pins;   // path → pin state, inherited ones left out
    QSet<QString> uploading;    // paths with an upload in progress
};

// Owns the connection. SQLite usually hands out a handle even when opening fails, so it has to be
// closed then too; closing null does nothing.
struct Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close_v2(db); }
};

// Builds an SQLite file URI. The three characters with a meaning of their own in a URI are
// escaped, so "/d/a#1.db" becomes "file:/d/a%231.db"; `query` is appended as it is and must
// already be valid.
QByteArray uriOf(const QString& path, const char* query)
{
    QByteArray out = "file:";
    for (const char c : encoded(path)) {
        if (c == '%' || c == '?' || c == '#') {
            out += '%';
            out += QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
        } else {
            out += c;
        }
    }
    out += query;
    return out;
}

QString columnText(sqlite3_stmt* st, int i)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    // The text is fetched before its length, since the byte count then refers to the UTF-8 form. A
    // NULL column becomes an empty string.
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, i)) : QString();
}

// Reads what the listing needs; the result code of the first statement that failed otherwise.
int readJournal(sqlite3* db, JournalContents& out)
{
    sqlite3_stmt* st = nullptr;
    // Preparing also checks the form: a missing table or column fails here, before any row is
    // read.
    int rc = sqlite3_prepare_v2(db, "SELECT path, inode, modtime, md5, filesize FROM metadata WHERE type = ?1", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_bind_int(st, 1, kTypeFile);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        JournalRecord r;
        r.path = columnText(st, 0);
        r.inode = sqlite3_column_int64(st, 1);
        r.modtime = sqlite3_column_int64(st, 2);
        // SQLite's pointer holds only until the next step, so the bytes are copied.
        r.etag = QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(st, 3)), sqlite3_column_bytes(st, 3));
        r.size = sqlite3_column_int64(st, 4);
        out.files << r;
    }
    // Finalized before the result is judged, so the statement is released on failure as well.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return rc;

    // State 0 means inherited. Leaving those rows out lets effectivePin() go on to the folder
    // above.
    rc = sqlite3_prepare_v2(db, "SELECT path, pinState FROM flags WHERE pinState IS NOT NULL AND pinState != 0", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.pins.insert(columnText(st, 0), sqlite3_column_int(st, 1));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return rc;

    rc = sqlite3_prepare_v2(db, "SELECT path FROM uploadinfo", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.uploading.insert(columnText(st, 0));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool lockedOut(int rc)
{
    // Extended result codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    // SQLITE_CANTOPEN belongs here because a journal with a write-ahead log can fail to open
    // read-only when its shared-memory file is not usable.
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CANTOPEN;
}

// The running client holds its journal with an exclusive lock, its newest rows still in the
// write-ahead log beside it: such a journal is read from a private copy of both files, which
// SQLite then reads as one.
std::optional<JournalContents> readSnapshot(const QString& journal, const QString& tempDir, QString& why)
{
    QTemporaryDir dir(tempDir + QStringLiteral("/sorvana-journal-XXXXXX"));
    if (!dir.isValid()) {
        why = QStringLiteral("no private folder for a copy");
        return std::nullopt;
    }
    const QString copy = dir.path() + QStringLiteral("/journal.db");
    for (const char* part : {"", "-wal"}) {
        const QString from = journal + QLatin1String(part);
        const auto st = lstatOf(from);
        // Only the log may be absent: `*part` is zero for the main file, which then falls through
        // to the failure below.
        if (!st && *part)
            continue; // no write-ahead log: everything is in the main file
        if (!st || !S_ISREG(st->st_mode) || !QFile::copy(from, copy + QLatin1String(part))) {
            why = QStringLiteral("it cannot be copied");
            return std::nullopt;
        }
    }
    // Declared after `dir`, so it is destroyed first: the connection is closed before the
    // temporary folder and the copies in it are removed.
    Db db;
    // Opened for writing, since SQLite may have to recover the copied log and create its index
    // file beside the copy.
    if (sqlite3_open_v2(uriOf(copy, "").constData(), &db.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        why = QStringLiteral("its copy cannot be opened");
        return std::nullopt;
    }
    sqlite3_busy_timeout(db.db, 0);
    // A copy taken while the client wrote may be torn; SQLite's own check tells.
    sqlite3_stmt* check = nullptr;
    // A sound database answers with the single row "ok". The text is compared before the statement
    // is finalized, as the row is gone afterwards.
    bool sound = sqlite3_prepare_v2(db.db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW
        && columnText(check, 0) == QLatin1String("ok");
    sqlite3_finalize(check);
    if (!sound) {
        why = QStringLiteral("its copy is not consistent (the client was writing)");
        return std::nullopt;
    }
    JournalContents out;
    if (const int rc = readJournal(db.db, out); rc != SQLITE_OK) {
        why = QStringLiteral("it is not a journal of a known form (%1)").arg(QString::fromUtf8(sqlite3_errstr(rc)));
        return std::nullopt;
    }
    return out;
}

// Tries the journal in place, read-only, and turns to a private copy only when a lock or a failed
// open stood in the way. Any other error is final, because a copy would have the same form. `why`
// is set whenever nothing is returned.
std::optional<JournalContents> readJournalFile(const QString& journal, const QString& tempDir, QString& why)
{
    const auto st = lstatOf(journal);
    if (!st || !S_ISREG(st->st_mode)) {
        why = QStringLiteral("it is missing or not a regular file");
        return std::nullopt;
    }
    {
        // The block ends the connection to the client's own file before the snapshot is taken.
        Db db;
        int rc = sqlite3_open_v2(uriOf(journal, "?mode=ro").constData(), &db.db,
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db.db, 0); // a lock answers at once; the copy is read instead
            // Belongs to this attempt alone: if a later statement meets a lock, the rows read so
            // far are dropped with it.
            JournalContents out;
            rc = readJournal(db.db, out);
            if (rc == SQLITE_OK)
                return out;
        }
        if (!lockedOut(rc)) {
            why = QStringLiteral("it is not a journal of a known form (%1)").arg(QString::fromUtf8(sqlite3_errstr(rc)));
            return std::nullopt;
        }
    }
    return readSnapshot(journal, tempDir, why);
}

// The pin state that holds for a path: its own, else the nearest folder's above it, else the
// folder root's (""), as the client resolves it; 0 when no row says any. (With no row at all the
// client itself assumes "always local"; that is no choice of the user's, so it keeps nothing.)
int effectivePin(const QHash<QString, int>& pins, const QString& path)
{
    // For "a/b/c.txt" the lookups are "a/b/c.txt", "a/b", "a" and last "", and the first hit wins.
    // The empty path is looked up before the loop gives up, so the root's own row counts.
    QString p = path;
    for (;;) {
        if (auto it = pins.constFind(p); it != pins.constEnd())
            return it.value();
        if (p.isEmpty())
            return 0;
        const int slash = p.lastIndexOf(QLatin1Char('/'));
        p = slash < 0 ? QString() : p.left(slash);
    }
}

// Accepts only paths that stay below the folder they are appended to: "a/b.txt" passes, while "",
// "/a", "a//b", "./a" and "a/../b" do not.
bool plainRelative(const QString& rel)
{
    if (rel.isEmpty() || rel.startsWith(QLatin1Char('/')))
        return false;
    for (const QStringView part : QStringView(rel).split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// Whether every folder between the root and the item is a real folder on the root's file
// system (no link followed, no other mount entered); remembered per folder.
class BeneathRoot {
public:
    BeneathRoot(QString root, dev_t device) : m_root(std::move(root)), m_device(device) {}
    bool folderOk(const QString& rel)
    {
        if (rel.isEmpty())
            return true;
        if (auto it = m_known.constFind(rel); it != m_known.constEnd())
            return it.value();
        const int slash = rel.lastIndexOf(QLatin1Char('/'));
        // The parent is settled first: for "a/b", "a" is checked, and if it fails "a/b" is refused
        // without looking at it. The recursion ends at the empty path, the root, which the caller
        // has already examined.
        bool ok = folderOk(slash < 0 ? QString() : rel.left(slash));
        if (ok) {
            const auto st = lstatOf(m_root + QLatin1Char('/') + rel);
            ok = st && S_ISDIR(st->st_mode) && st->st_dev == m_device;
        }
        // Refusals are remembered too, so a folder with many files costs one lstat. The answers
        // are as old as this object, which localCopies() makes anew for each root.
        m_known.insert(rel, ok);
        return ok;
    }

private:
    QString m_root;
    dev_t m_device;
    QHash<QString, bool> m_known;
};

// ---- The client's socket ----

class ClientSocket {
public:
    ~ClientSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Only the user's own client is told which files to free: without XDG_RUNTIME_DIR the socket
    // lies under the shared temporary folder, where another user who binds it first would learn
    // the path of every file freed and could answer as the client. So the folder that holds it
    // must be the user's and writable by nobody else, the socket the user's, and the process at
    // its other end the user's own.
    bool connectTo(const QString& path, QString& why)
    {
        const QByteArray p = encoded(path);
        const QString folder = QFileInfo(path).absolutePath();
        const uid_t me = ::geteuid();
        struct stat st {};
        // 022 are the write bits of group and others: mode 0755 passes, 0775 leaves 020 and is
        // refused.
        if (::lstat(encoded(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != me || (st.st_mode & 022) != 0) {
            why = QStringLiteral("no client of this user answers at %1 (its folder is not the user's own)").arg(path);
            return false;
        }
        if (::lstat(p.constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != me) {
            why = QStringLiteral("no client of this user answers at %1").arg(path);
            return false;
        }
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The zero byte at the end needs room as well; with Linux's 108 bytes the longest path
        // that fits has 107.
        if (size_t(p.size()) >= sizeof(addr.sun_path)) {
            why = QStringLiteral("the socket path is too long");
            return false;
        }
        std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        // Non-blocking, so that readFor() can empty the socket until EAGAIN, and waiting happens
        // only in poll() with its limits.
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
            why = QStringLiteral("no client answers at %1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        ucred peer{};
        socklen_t size = sizeof(peer);
        // The checks above concern names in the file system; this asks the kernel which user is
        // behind the connection actually made.
        if (::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer) || peer.uid != me) {
            why = QStringLiteral("no client of this user answers at %1 (another user's process listens there)").arg(path);
            ::close(m_fd);
            // Keeps the destructor from closing the same number again, which might belong to
            // another file by then.
            m_fd = -1;
            return false;
        }
        return true;
    }
    bool sendLine(const QByteArray& line)
    {
        // The socket may take only part of the line; what was sent is cut from the front and the
        // rest goes out in the next round.
        QByteArray rest = line + '\n';
        while (!rest.isEmpty()) {
            pollfd pfd{m_fd, POLLOUT, 0};
            // The two seconds apply to each wait, not to the whole line.
            if (::poll(&pfd, 1, 2000) <= 0)
                return false;
            // MSG_NOSIGNAL turns a closed connection into an error here; without it SIGPIPE would
            // by default end the process.
            const ssize_t n = ::send(m_fd, rest.constData(), size_t(rest.size()), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            if (n > 0)
                rest.remove(0, qsizetype(n));
        }
        return true;
    }
    // Reads what arrives within the time given; false once the client has closed the socket.
    bool readFor(std::chrono::milliseconds wait)
    {
        pollfd pfd{m_fd, POLLIN, 0};
        const int r = ::poll(&pfd, 1, int(wait.count()));
        if (r <= 0)
            return r == 0 || errno == EINTR;
        char buf[8192];
        // Takes everything that is there, until the socket reports EAGAIN. Bytes received before
        // the client closed stay in m_pending, so takeLines() still yields them after a false
        // return.
        for (;;) {
            const ssize_t n = ::recv(m_fd, buf, sizeof(buf), 0);
            if (n > 0) {
                m_pending.append(buf, qsizetype(n));
                continue;
            }
            if (n == 0)
                return false;
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
    }
    QStringList takeLines()
    {
        // Splits at the byte "\n" and decodes whole lines only, so a character cut in two by a
        // read is put together first. With "A\nBC" pending, "A" is returned and "BC" waits for its
        // end.
        QStringList out;
        qsizetype nl;
        while ((nl = m_pending.indexOf('\n')) >= 0) {
            out << QString::fromUtf8(m_pending.left(nl));
            m_pending.remove(0, nl + 1);
        }
        return out;
    }

private:
    int m_fd = -1;
    QByteArray m_pending;
};

} // namespace

// ---- Kinds and options ----

SyncClientKind SyncClientKind::nextcloud()
{
    // The name also serves as the folder name in configFileOf() and socketOf(); the last text is
    // the ending a placeholder adds to the file's name.
    return {QStringLiteral("Nextcloud"), QStringLiteral("nextcloud.cfg"), QStringLiteral(".nextcloud")};
}
SyncClientKind SyncClientKind::ownCloud()
{
    return {QStringLiteral("ownCloud"), QStringLiteral("owncloud.cfg"), QStringLiteral(".owncloud")};
}

NextcloudDriveOptions NextcloudDriveOptions::of(const Locations& locations)
{
    NextcloudDriveOptions o;
    o.configHome = locations.configHome();
    o.tempDir = locations.tempDir();
    const std::optional<QString> runtime = locations.environment(QStringLiteral("XDG_RUNTIME_DIR"));
    // A relative value is treated like a missing one.
    if (runtime && runtime->startsWith(QLatin1Char('/'))) {
        o.runtimeDir = withoutTrailingSlash(*runtime);
    } else {
        // The clients are Qt programs: without the variable they use Qt's own fallback.
        const QString user = locations.environment(QStringLiteral("USER")).value_or(QString::number(::getuid()));
        o.runtimeDir = o.tempDir + QStringLiteral("/runtime-") + user;
    }
    return o;
}

// Walks Accounts/<account>/<folder group>/<alias> in the client's INI file. QSettings keeps the
// current group as state, so each beginGroup needs its endGroup on every way through the loops. A
// missing, linked or unreadable file gives an empty list.
QList<SyncFolderConfig> readSyncFolders(const QString& configFile)
{
    QList<SyncFolderConfig> out;
    const auto st = lstatOf(configFile);
    if (!st || !S_ISREG(st->st_mode))
        return out;
    QSettings s(configFile, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return out;
    QSet<QString> seen;
    s.beginGroup(QStringLiteral("Accounts"));
    for (const QString& account : s.childGroups()) {
        s.beginGroup(account);
        const QString url = settingText(s, QStringLiteral("url"));
        QStringList users;
        // The first name found goes into the account's display name; all of them are kept, because
        // folders() tries each when it works out the journal's file name.
        for (const char* key : {"dav_user", "webflow_user", "http_user", "user"}) {
            const QString u = settingText(s, QLatin1String(key));
            if (!u.isEmpty() && !users.contains(u))
                users << u;
        }
        const QString name = accountName(users.value(0), url);
        for (const char* group : {"FoldersWithPlaceholders", "Multifolders", "Folders"}) {
            s.beginGroup(QLatin1String(group));
            for (const QString& alias : s.childGroups()) {
                s.beginGroup(alias);
                SyncFolderConfig f;
                f.localPath = withoutTrailingSlash(QDir::cleanPath(settingText(s, QStringLiteral("localPath"))));
                f.journalPath = settingText(s, QStringLiteral("journalPath"));
                f.targetPath = settingText(s, QStringLiteral("targetPath"));
                // The server path is part of the text hashed for the journal's default name, so
                // "Photos" has to become "/Photos" to give the same hash.
                if (!f.targetPath.startsWith(QLatin1Char('/')))
                    f.targetPath.prepend(QLatin1Char('/'));
                f.virtualFilesMode = settingText(s, QStringLiteral("virtualFilesMode"));
                if (f.virtualFilesMode.isEmpty())
                    f.virtualFilesMode = s.value(QStringLiteral("usePlaceholders")).toBool() ? QStringLiteral("suffix")
                                                                                             : QStringLiteral("off");
                f.paused = s.value(QStringLiteral("paused")).toBool();
                f.accountUrl = url;
                f.accountUsers = users;
                f.accountName = name;
                // Left before the `continue` below, so that a skipped folder does not leave the
                // group open.
                s.endGroup();
                if (!f.localPath.startsWith(QLatin1Char('/')) || seen.contains(f.localPath))
                    continue;
                // The first entry for a local path wins, so one under "FoldersWithPlaceholders"
                // takes precedence over the same path in the later groups.
                seen.insert(f.localPath);
                out << f;
            }
            s.endGroup();
        }
        s.endGroup();
    }
    return out;
}

// ---- The drive ----

NextcloudDrive::NextcloudDrive(NextcloudDriveOptions options) : m_o(std::move(options)) {}

QString NextcloudDrive::configFileOf(const SyncClientKind& client) const
{
    return m_o.configHome + QLatin1Char('/') + client.name + QLatin1Char('/') + client.configFile;
}

QString NextcloudDrive::socketOf(const SyncClientKind& client) const
{
    return m_o.runtimeDir + QLatin1Char('/') + client.name + QStringLiteral("/socket");
}

QStringList NextcloudDrive::configFiles() const
{
    QStringList out;
    for (const SyncClientKind& c : m_o.clients)
        out << configFileOf(c);
    return out;
}

// Asks only whether a configuration file exists. folders() can still be empty then, a case
// clientSearch() reports on its own.
bool NextcloudDrive::configured() const
{
    for (const QString& f : configFiles())
        if (const auto st = lstatOf(f); st && S_ISREG(st->st_mode))
            return true;
    return false;
}

// Each Folder points at its entry in m_o.clients, so the list may be used only while this drive
// and its options stay in place.
QList<NextcloudDrive::Folder> NextcloudDrive::folders() const
{
    QList<Folder> out;
    QSet<QString> seen;
    for (const SyncClientKind& client : m_o.clients) {
        for (const SyncFolderConfig& f : readSyncFolders(configFileOf(client))) {
            // Only the suffix form leaves a placeholder this side can see; the others, and a
            // folder without virtual files (where deleting deletes in the cloud), are no roots.
            if (f.virtualFilesMode != QLatin1String("suffix") || seen.contains(f.localPath))
                continue;
            // A folder that does not exist at the moment stays in the list; only something else in
            // its place, such as a link, is refused.
            const auto st = lstatOf(f.localPath);
            if (st && !S_ISDIR(st->st_mode)) {
                note(QStringLiteral("%1 folder %2 is left out: it is not a folder (a link is not followed)").arg(client.name, f.localPath));
                continue;
            }
            Folder folder{f, &client, {}};
            if (!f.journalPath.isEmpty()) {
                // A relative journal path counts from the sync folder, an absolute one is taken as
                // it is.
                folder.journal = QDir::cleanPath(QDir(f.localPath).filePath(f.journalPath));
            } else {
                // The client's default name: ".sync_" and the first six bytes of the MD5 of
                // "<user>@<url>:<server folder>", in hex.
                QStringList names;
                // The configuration may hold several names for the user, and any may be the one in
                // the hash, so each contributes its two candidates; the first that exists as a
                // regular file is taken.
                for (const QString& user : f.accountUsers) {
                    const QByteArray key = (user + QLatin1Char('@') + f.accountUrl + QLatin1Char(':') + f.targetPath).toUtf8();
                    const QString hex = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Md5).left(6).toHex());
                    names << QStringLiteral(".sync_%1.db").arg(hex) << QStringLiteral("._sync_%1.db").arg(hex);
                }
                for (const QString& n : names)
                    if (const auto j = lstatOf(f.localPath + QLatin1Char('/') + n); j && S_ISREG(j->st_mode)) {
                        folder.journal = f.localPath + QLatin1Char('/') + n;
                        break;
                    }
                if (folder.journal.isEmpty()) {
                    const QStringList found = QDir(f.localPath)
                                                  .entryList({QStringLiteral(".sync_*.db"), QStringLiteral("._sync_*.db")},
                                                      QDir::Files | QDir::Hidden | QDir::System);
                    // Only a single match is accepted: with two journals in the folder nothing
                    // tells which one belongs to this configuration.
                    if (found.size() == 1)
                        folder.journal = f.localPath + QLatin1Char('/') + found.first();
                }
            }
            // Without a journal an existing folder is dropped. One that is absent itself is kept
            // with an empty journal path: roots() still names it and localCopies() passes over it.
            if (folder.journal.isEmpty() && st) {
                note(QStringLiteral("%1 folder %2 is left out: its sync journal is not there").arg(client.name, f.localPath));
                continue;
            }
            seen.insert(f.localPath);
            out << folder;
        }
    }
    return out;
}

QList<CloudRoot> NextcloudDrive::roots() const
{
    QList<CloudRoot> out;
    for (const Folder& f : folders())
        out << CloudRoot{f.config.localPath, f.config.accountName.isEmpty() ? f.client->name : f.config.accountName};
    return out;
}

// Lists the files the journal knows and the disk confirms. Each row has to pass the path check,
// the pin, the folders above it and the file's own lstat; a row that fails one is left out
// silently. On a stop request the copies found so far are returned.
QList<CloudLocalCopy> NextcloudDrive::localCopies(std::stop_token stop) const
{
    QList<CloudLocalCopy> out;
    for (const Folder& f : folders()) {
        if (stop.stop_requested())
            break;
        const auto rootStat = lstatOf(f.config.localPath);
        if (!rootStat || !S_ISDIR(rootStat->st_mode))
            continue; // the folder is not there (yet)
        QString why;
        const std::optional<JournalContents> journal = readJournalFile(f.journal, m_o.tempDir, why);
        // A journal that cannot be read costs only its own folder; the others are still listed.
        if (!journal) {
            note(QStringLiteral("The files of %1 are not listed: its sync journal %2 cannot be read: %3")
                     .arg(f.config.localPath, f.journal, why));
            continue;
        }
        BeneathRoot beneath(f.config.localPath, rootStat->st_dev);
        for (const JournalRecord& r : journal->files) {
            if (stop.stop_requested())
                break;
            // A row whose path ends in the placeholder suffix stands for a file that is online
            // only, so there is no local copy to list.
            if (!plainRelative(r.path) || r.path.endsWith(f.client->placeholderSuffix))
                continue;
            // The user's "always available locally" stays as the user chose it.
            if (effectivePin(journal->pins, r.path) == kPinAlwaysLocal)
                continue;
            const int slash = r.path.lastIndexOf(QLatin1Char('/'));
            if (!beneath.folderOk(slash < 0 ? QString() : r.path.left(slash)))
                continue;
            // The path is put together only after plainRelative() and folderOk() have passed, so
            // it leads neither out of the root nor through a link.
            const QString path = f.config.localPath + QLatin1Char('/') + r.path;
            const auto st = lstatOf(path);
            // The device is compared again for the file itself, since a single file can be a mount
            // point too.
            if (!st || !S_ISREG(st->st_mode) || st->st_dev != rootStat->st_dev)
                continue;
            CloudLocalCopy c;
            c.path = path;
            c.root = f.config.localPath;
            c.sizeBytes = qint64(st->st_size);
            c.contentChangeDate = timeOf(st->st_mtim);
            // Read after its last change: the file system's last use. A file only written (as
            // the client leaves a download) has none.
            if (st->st_atim.tv_sec > st->st_mtim.tv_sec)
                c.lastUsedDate = timeOf(st->st_atim);
            // The server has this content when the file is the one the journal recorded at its
            // last sync and no upload of it is under way.
            c.isUploaded = !r.etag.isEmpty() && qint64(st->st_size) == r.size && qint64(st->st_mtim.tv_sec) == r.modtime
                && qint64(st->st_ino) == r.inode && !journal->uploading.contains(r.path);
            // A single difference in size, modification second or inode, a missing etag or an open
            // upload gives "downloaded", meaning the server may not have this content.
            c.downloadStatus = c.isUploaded ? QStringLiteral("current") : QStringLiteral("downloaded");
            out << c;
        }
    }
    return out;
}

CloudEvictResult NextcloudDrive::evict(const QString& path) { return evictAll({path}).value(0); }

// Returns one result for each path, at the same index. Paths are first matched to folders and
// unfit ones refused; then each client gets one request for its share, and the disk is watched
// until the files are replaced, the time is up, a stop is asked for or the client goes away. The
// call blocks for up to the greeting and the freeing wait per client.
QList<CloudEvictResult> NextcloudDrive::evictAll(const QStringList& paths, std::stop_token stop)
{
    using Reason = CloudEvictResult::Reason;
    QList<CloudEvictResult> results(paths.size());
    // Has to live to the end of the method: folderOf holds pointers into this list.
    const QList<Folder> all = folders();

    // Which folder each path lies in; a path in none is not the client's to free.
    QList<const Folder*> folderOf(paths.size(), nullptr);
    // The added slash keeps neighbours apart: "/d/Cloud2/x" does not lie in "/d/Cloud", though the
    // text begins the same.
    for (int i = 0; i < paths.size(); ++i) {
        const QString p = QDir::cleanPath(paths[i]);
        for (const Folder& f : all)
            if (p.startsWith(f.config.localPath + QLatin1Char('/'))) {
                folderOf[i] = &f;
                break;
            }
        if (!folderOf[i])
            results[i] = {false, QStringLiteral("the file is not in a folder with online-only files"), Reason::refused, {}};
        else if (p.contains(QLatin1Char('\n')) || p.contains(QChar(0x1e)))
            // The request is one line with the paths apart by a record separator.
            results[i] = {false, QStringLiteral("its name cannot be passed to the client"), Reason::refused, folderOf[i]->client->name};
        else if (const auto st = lstatOf(p); !st || !S_ISREG(st->st_mode))
            results[i] = {false, QStringLiteral("the file is no longer there as a regular file"), Reason::refused, folderOf[i]->client->name};
    }

    for (const SyncClientKind& client : m_o.clients) {
        // Holds indices into `paths`. Those refused above already carry a reason and are passed
        // over, so their results stay as they are.
        QList<int> mine;
        for (int i = 0; i < paths.size(); ++i)
            if (folderOf[i] && folderOf[i]->client->name == client.name && results[i].reason == Reason::none)
                mine << i;
        if (mine.isEmpty())
            continue;
        auto failAll = [&](const QList<int>& which, Reason reason, const QString& error) {
            for (int i : which)
                results[i] = {false, error, reason, client.name};
        };

        ClientSocket socket;
        QString why;
        if (!socket.connectTo(socketOf(client), why)) {
            failAll(mine, Reason::clientNotRunning, why);
            continue;
        }
        // The client names every folder it syncs as soon as it accepts the connection.
        QSet<QString> registered;
        QSet<QString> wanted;
        for (int i : mine)
            wanted.insert(folderOf[i]->config.localPath);
        bool open = true;
        const auto greetingEnd = std::chrono::steady_clock::now() + m_o.greetingWait;
        // subtract() takes the folders named so far out of `wanted` itself, so the loop ends as
        // soon as the last one is registered and does not sit out the whole greeting time.
        while (open && !stop.stop_requested() && std::chrono::steady_clock::now() < greetingEnd && !wanted.subtract(registered).isEmpty()) {
            open = socket.readFor(m_o.pollInterval);
            for (const QString& line : socket.takeLines())
                if (line.startsWith(QLatin1String("REGISTER_PATH:")))
                    registered.insert(withoutTrailingSlash(line.mid(14)));
        }
        if (!open) {
            failAll(mine, Reason::clientNotRunning, QStringLiteral("the client closed the connection"));
            continue;
        }
        QList<int> asked;
        QStringList request;
        for (int i : mine) {
            // Only files of unregistered folders fail here; the request still goes out for the
            // others.
            if (!registered.contains(folderOf[i]->config.localPath)) {
                results[i] = {false, QStringLiteral("the client does not sync %1 now").arg(folderOf[i]->config.localPath),
                    Reason::notSyncing, client.name};
                continue;
            }
            asked << i;
            // The same cleaned form that was checked above and is looked for on disk below, so all
            // three mean the same file.
            request << QDir::cleanPath(paths[i]);
        }
        if (asked.isEmpty())
            continue;
        if (!socket.sendLine("MAKE_ONLINE_ONLY:" + request.join(QChar(0x1e)).toUtf8())) {
            failAll(asked, Reason::clientNotRunning, QStringLiteral("the request could not be sent"));
            continue;
        }
        // Freed once the file has made way for its placeholder: the client answers nothing.
        QList<int> waiting = asked;
        const auto freeEnd = std::chrono::steady_clock::now() + m_o.freeWait;
        for (;;) {
            // removeIf also records the successes: an index leaves `waiting` exactly when its
            // result is set. For "/d/a.txt" and the suffix ".nextcloud", "/d/a.txt" must be gone
            // and "/d/a.txt.nextcloud" be a regular file; a file that merely vanished does not
            // count as freed.
            waiting.removeIf([&](int i) {
                const QString p = QDir::cleanPath(paths[i]);
                const auto placeholder = lstatOf(p + client.placeholderSuffix);
                if (lstatOf(p) || !placeholder || !S_ISREG(placeholder->st_mode))
                    return false;
                results[i] = {true, {}, Reason::none, client.name};
                return true;
            });
            // Comes after the look at the disk, so files already replaced are counted even when
            // the time is up or a stop was requested.
            if (waiting.isEmpty() || stop.stop_requested() || std::chrono::steady_clock::now() >= freeEnd)
                break;
            if (!socket.readFor(m_o.pollInterval)) {
                // The client went away; what it freed before shows at the last look.
                std::this_thread::sleep_for(m_o.pollInterval);
                waiting.removeIf([&](int i) {
                    const QString p = QDir::cleanPath(paths[i]);
                    if (lstatOf(p) || !lstatOf(p + client.placeholderSuffix))
                        return false;
                    results[i] = {true, {}, Reason::none, client.name};
                    return true;
                });
                failAll(waiting, Reason::clientNotRunning, QStringLiteral("the client quit before it freed the file"));
                // Emptied so that the call after the loop does not overwrite these results with
                // `pending`.
                waiting.clear();
                break;
            }
            // Whatever the client sends meanwhile is thrown away, so it does not pile up during
            // the wait.
            socket.takeLines();
        }
        // Reached with files left after a timeout or a stop. The request is not withdrawn, so the
        // client may still free them later.
        failAll(waiting, Reason::pending, QStringLiteral("the client has not freed it yet (it is marked online-only)"));
    }
    return results;
}

CloudClientSearch NextcloudDrive::clientSearch() const
{
    CloudClientSearch s;
    s.lookedFor = configFiles();
    // A usable folder settles the search. Otherwise a configuration file without one means a
    // client that is set up but offers nothing to free, and the first such client is named; with
    // no file at all the outcome stays notFound.
    if (!folders().isEmpty()) {
        s.outcome = CloudClientSearch::Outcome::found;
        return s;
    }
    s.outcome = CloudClientSearch::Outcome::notFound;
    for (const SyncClientKind& c : m_o.clients)
        if (const auto st = lstatOf(configFileOf(c)); st && S_ISREG(st->st_mode)) {
            s.outcome = CloudClientSearch::Outcome::noVirtualFiles;
            s.client = c.name;
            break;
        }
    return s;
}

} // namespace sz
