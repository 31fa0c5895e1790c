/*
 * Builds the client's traces out of real files, an SQLite database and a Unix socket. `syncedFile`
 * and `onlineOnlyFile` make the file first and then record its inode through a `Journal`.
 * `journalName` and `writeConfig` share no state: their results agree only when a test gives both
 * the same user and URL. `SocketStandIn` changes files and leaves the journal alone; a test that
 * wants the rows to follow does that in the `onFreed` callback, which runs on the socket's thread.
 */
#pragma once

// What the Nextcloud desktop client (Debian's 3.7.3) leaves on a machine, made by a test: its
// configuration file, a folder's sync journal with the client's own schema, and a stand-in of
// its local socket that speaks the file-manager integrations' line protocol. Tests that use it
// link SQLite.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utime.h>

namespace sz::test::nextcloud {

// The tables and indexes exactly as the client creates them (read from a journal it made).
inline constexpr const char* kJournalSchema = R"sql(
CREATE TABLE metadata(phash INTEGER(8),pathlen INTEGER,path VARCHAR(4096),inode INTEGER,uid INTEGER,gid INTEGER,mode INTEGER,modtime INTEGER(8),type INTEGER,md5 VARCHAR(32), fileid VARCHAR(128), remotePerm VARCHAR(128), filesize BIGINT, ignoredChildrenRemote INT, contentChecksum TEXT, contentChecksumTypeId INTEGER, e2eMangledName TEXT, isE2eEncrypted INTEGER, isShared INTEGER, lastShareStateFetchedTimestmap INTEGER, sharedByMe INTEGER, lock INTEGER, lockType INTEGER, lockOwnerDisplayName TEXT, lockOwnerId TEXT, lockOwnerEditor TEXT, lockTime INTEGER, lockTimeout INTEGER,PRIMARY KEY(phash));
CREATE TABLE key_value_store(key VARCHAR(4096), value VARCHAR(4096), PRIMARY KEY(key));
CREATE TABLE downloadinfo(path VARCHAR(4096),tmpfile VARCHAR(4096),etag VARCHAR(32),errorcount INTEGER,PRIMARY KEY(path));
CREATE TABLE uploadinfo(path VARCHAR(4096),chunk INTEGER,transferid INTEGER,errorcount INTEGER,size INTEGER(8),modtime INTEGER(8),contentChecksum TEXT,PRIMARY KEY(path));
CREATE TABLE blacklist (path VARCHAR(4096),lastTryEtag VARCHAR[32],lastTryModtime INTEGER[8],retrycount INTEGER,errorstring VARCHAR[4096], lastTryTime INTEGER(8), ignoreDuration INTEGER(8), renameTarget VARCHAR(4096), errorCategory INTEGER(8), requestId VARCHAR(36),PRIMARY KEY(path));
CREATE TABLE async_poll(path VARCHAR(4096),modtime INTEGER(8),filesize BIGINT,pollpath VARCHAR(4096));
CREATE TABLE selectivesync (path VARCHAR(4096),type INTEGER);
CREATE TABLE checksumtype(id INTEGER PRIMARY KEY,name TEXT UNIQUE);
CREATE TABLE datafingerprint(fingerprint TEXT UNIQUE);
CREATE TABLE flags (path TEXT PRIMARY KEY,pinState INTEGER);
CREATE TABLE conflicts(path TEXT PRIMARY KEY,baseFileId TEXT,baseEtag TEXT,baseModtime INTEGER, basePath TEXT);
CREATE TABLE caseconflicts(path TEXT PRIMARY KEY,baseFileId TEXT,baseEtag TEXT,baseModtime INTEGER,basePath TEXT UNIQUE);
CREATE TABLE version(major INTEGER(8),minor INTEGER(8),patch INTEGER(8),custom VARCHAR(256));
CREATE TABLE e2EeLockedFolders(folderId VARCHAR(128) PRIMARY KEY,token VARCHAR(4096));
CREATE INDEX metadata_fileid ON metadata(fileid);
CREATE INDEX metadata_inode ON metadata(inode);
CREATE INDEX metadata_path ON metadata(path);
CREATE INDEX metadata_parent ON metadata(parent_hash(path));
CREATE INDEX metadata_e2e_id ON metadata(e2eMangledName);
CREATE INDEX blacklist_index ON blacklist(path collate nocase);
INSERT INTO version VALUES (3, 7, 3, 0);
INSERT INTO checksumtype (id, name) VALUES (1, 'SHA1');
)sql";

// The journal's item types and pin states.
enum Type { file = 0, link = 1, folder = 2, placeholder = 4 };
enum Pin { inherited = 0, alwaysLocal = 1, onlineOnly = 2, unspecified = 3 };

// The client indexes rows by a hash of the parent path; any deterministic function stands in.
inline void parentHash(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QByteArray path(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    // The parent is the part before the last slash: "a/b/c.txt" gives "a/b", and a name without a
    // slash gives an empty parent.
    const int slash = path.lastIndexOf('/');
    const QByteArray parent = slash < 0 ? QByteArray() : path.left(slash);
    sqlite3_result_int64(ctx, qHash(parent));
}

// One open journal of a folder, written as the client writes it (WAL mode).
class Journal {
public:
    explicit Journal(const QString& file, bool exclusive = false)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Must come before the schema: the index `metadata_parent` calls this function, and so
        // does each later insert into `metadata`. SQLite accepts a function in an index only when
        // it is marked deterministic.
        sqlite3_create_function(m_db, "parent_hash", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, parentHash, nullptr, nullptr);
        exec("PRAGMA journal_mode=WAL;");
        // The connection then keeps the locks it takes instead of dropping them after each
        // transaction, so a second connection can find the journal locked.
        if (exclusive)
            exec("PRAGMA locking_mode=EXCLUSIVE;");
        // A file that already has the `metadata` table keeps its rows; the schema runs only
        // without it, since CREATE TABLE fails on a table that exists.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master WHERE name = 'metadata'", -1, &st, nullptr);
        const bool made = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
        sqlite3_finalize(st);
        if (!made)
            exec(kJournalSchema);
    }
    ~Journal() { close(); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    // A test may call this early; the destructor's second call then finds a null handle and does
    // nothing.
    void close()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Records one item. The table's key is the hash of the path, so a second call for the same
    // path replaces the row. The checksum type 1 is the SHA1 row that the schema inserts.
    void row(const QString& path, int type, qint64 inode, qint64 modtime, qint64 size, const QByteArray& etag)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db,
            "INSERT OR REPLACE INTO metadata (phash, pathlen, path, inode, uid, gid, mode, modtime, type, md5, "
            "fileid, remotePerm, filesize, ignoredChildrenRemote, contentChecksum, contentChecksumTypeId, isE2eEncrypted, isShared, "
            "sharedByMe, lock) VALUES (?1, ?2, ?3, ?4, 0, 0, 0, ?5, ?6, ?7, ?8, 'WDNVR', ?9, 0, '', 1, 0, 0, 0, 0)",
            -1, &st, nullptr);
        // `pathlen` counts the bytes of the UTF-8 form, so "é.txt" is 6 and not 5.
        const QByteArray p = path.toUtf8();
        sqlite3_bind_int64(st, 1, qint64(qHash(p)));
        sqlite3_bind_int(st, 2, int(p.size()));
        sqlite3_bind_text(st, 3, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 4, inode);
        sqlite3_bind_int64(st, 5, modtime);
        sqlite3_bind_int(st, 6, type);
        sqlite3_bind_text(st, 7, etag.constData(), int(etag.size()), SQLITE_TRANSIENT);
        const QByteArray fileId = QByteArray::number(inode).rightJustified(8, '0') + "ocstandin";
        sqlite3_bind_text(st, 8, fileId.constData(), int(fileId.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 9, size);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    // Matches the path text exactly, so a placeholder needs its suffix here. A pin state in
    // `flags` stays, and a path without a row changes nothing.
    void deleteRow(const QString& path)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, "DELETE FROM metadata WHERE path = ?1", -1, &st, nullptr);
        const QByteArray p = path.toUtf8();
        sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    void pin(const QString& path, int state)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO flags(path, pinState) VALUES(?1, ?2);", -1, &st, nullptr);
        const QByteArray p = path.toUtf8();
        sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, state);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    void upload(const QString& path)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db,
            "INSERT OR REPLACE INTO uploadinfo (path, chunk, transferid, errorcount, size, modtime, contentChecksum) "
            "VALUES (?1, 0, 1, 0, 0, 0, '')",
            -1, &st, nullptr);
        const QByteArray p = path.toUtf8();
        sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }

private:
    sqlite3* m_db = nullptr;
};

// The journal's name for an account and server folder, as the client derives it.
inline QString journalName(const QString& user, const QString& url, const QString& target = QStringLiteral("/"))
{
    // For user alice and the default target the hashed text is "alice@", the URL and ":/". The
    // first 6 of the 16 MD5 bytes become the 12 hex digits in the name. The URL is hashed as
    // given, so a trailing slash leads to another name.
    const QByteArray key = (user + QLatin1Char('@') + url + QLatin1Char(':') + target).toUtf8();
    return QStringLiteral(".sync_%1.db").arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Md5).left(6).toHex()));
}

// A file the client downloaded: its content (sparse), the server's time, and the journal row
// that records it as synced.
inline void syncedFile(Journal& journal, const QString& folder, const QString& rel, qint64 size, qint64 modtime = 1797665235)
{
    const QString path = folder + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The block closes the file before its time is set, as a later change of its content would
        // move the time again. The file is empty after Truncate, so `resize` gives it its size
        // without writing data.
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.resize(size);
    }
    struct utimbuf t {
        time_t(modtime), time_t(modtime)
    };
    ::utime(QFile::encodeName(path).constData(), &t);
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // `file` is the item type here, while `folder` in this function is the parameter and hides the
    // type of that name. The etag comes from the relative path alone, so it is the same on each
    // run.
    journal.row(
        rel, file, qint64(st.st_ino), modtime, size, QCryptographicHash::hash(rel.toUtf8(), QCryptographicHash::Md5).toHex().left(16));
}

// An online-only file: its placeholder (one space, as the client writes it) and its row.
inline void onlineOnlyFile(
    Journal& journal, const QString& folder, const QString& rel, qint64 size, const QString& suffix = QStringLiteral(".nextcloud"))
{
    const QString path = folder + QLatin1Char('/') + rel + suffix;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(" ");
    f.close();
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // The row has the size passed in, not that of the one byte on disk. Both tables use the name
    // with the suffix: "a.txt" is recorded as "a.txt.nextcloud".
    journal.row(rel + suffix, placeholder, qint64(st.st_ino), 1797665235, size, "6470ff4d229d107d");
    journal.pin(rel + suffix, onlineOnly);
}

// One synced folder of an account in the configuration file.
struct FolderEntry {
    QString localPath;        // as the client writes it, with a trailing "/"
    QString virtualFilesMode; // "suffix", "off", …; empty writes none
    QString group = QStringLiteral("FoldersWithPlaceholders");
    // Give each line without the account and folder prefix, which `writeConfig` adds. The lines
    // come after the fixed ones, so "paused=true" follows "paused=false" and counts for a reader
    // that lets the last value win.
    QString extra = {}; // further lines, e.g. "paused=true"
};
struct AccountEntry {
    QString user = QStringLiteral("alice");
    QString url = QStringLiteral("http://127.0.0.1:18081");
    QList<FolderEntry> folders;
};

// The configuration file in the form the client writes it.
inline void writeConfig(const QString& file, const QList<AccountEntry>& accounts)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QByteArray out = "[General]\nclientVersion=3.7.3git\nconfirmExternalStorage=false\n\n[Accounts]\n";
    for (int a = 0; a < accounts.size(); ++a) {
        const AccountEntry& acc = accounts[a];
        const QByteArray n = QByteArray::number(a);
        for (int i = 0; i < acc.folders.size(); ++i) {
            const FolderEntry& f = acc.folders[i];
            const QByteArray pre = n + "\\" + f.group.toUtf8() + "\\" + QByteArray::number(i + 1) + "\\";
            out += pre + "ignoreHiddenFiles=false\n";
            out += pre + "localPath=" + f.localPath.toUtf8() + "\n";
            out += pre + "paused=false\n";
            out += pre + "targetPath=/\n";
            out += pre + "version=2\n";
            if (!f.virtualFilesMode.isEmpty())
                out += pre + "virtualFilesMode=" + f.virtualFilesMode.toUtf8() + "\n";
            for (const QString& line : f.extra.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                out += pre + line.toUtf8() + "\n";
        }
        out += n + "\\authType=webflow\n" + n + "\\dav_user=" + acc.user.toUtf8() + "\n" + n + "\\displayName=\n";
        out += n + "\\serverVersion=25.0.3.2\n" + n + "\\url=" + acc.url.toUtf8() + "\n" + n + "\\user=@Invalid()\n";
        out += n + "\\version=1\n" + n + "\\webflow_user=" + acc.user.toUtf8() + "\n";
    }
    out += "version=2\n";
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(out);
}

// The client's local socket: greets a connection with "REGISTER_PATH:<folder>" for each folder
// it syncs, answers "VERSION:", and on "MAKE_ONLINE_ONLY:" does what the client's sync does
// (placeholder written, file removed) unless told to stay silent. Runs on its own thread.
class SocketStandIn {
public:
    // How "MAKE_ONLINE_ONLY:" is met: the files are freed, nothing happens, or the connection is
    // closed with the files untouched. The request is recorded in each case.
    enum class Behaviour { frees, staysSilent, hangsUp };
    SocketStandIn(
        QString socketPath, QStringList registered, Behaviour behaviour = Behaviour::frees, QString suffix = QStringLiteral(".nextcloud"))
        : m_path(std::move(socketPath)),
          m_registered(std::move(registered)),
          m_behaviour(behaviour),
          m_suffix(std::move(suffix))
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // A socket file left from an earlier run would make `bind` fail.
        QFile::remove(m_path);
        m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(m_path);
        // The last byte of `sun_path` is never written, so the zeroed struct keeps its final null.
        // The path has to fit in the bytes before it.
        std::memcpy(addr.sun_path, p.constData(), std::min(size_t(p.size()), sizeof(addr.sun_path) - 1));
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_listen, 4);
        // Started last, when the socket already listens: a client may connect as soon as the
        // constructor returns, even if the thread has yet to run.
        m_thread = std::jthread([this](std::stop_token stop) { serve(stop); });
    }
    ~SocketStandIn()
    {
        // The thread must have ended before the descriptor is closed, because `serve` polls it.
        m_thread.request_stop();
        m_thread.join();
        ::close(m_listen);
        QFile::remove(m_path);
    }
    // Runs on the stand-in's thread for each file it frees (a test updates the journal here).
    void onFreed(std::function<void(const QString&)> f)
    {
        std::lock_guard g(m_mutex);
        m_onFreed = std::move(f);
    }
    // Gives a copy of the complete lines handled so far, in order, "VERSION:" included. A line is
    // added before it is acted on, so finding a request here does not mean that its files are
    // freed yet.
    QStringList requests() const
    {
        std::lock_guard g(m_mutex);
        return m_requests;
    }

private:
    // Serves one connection at a time; another client waits in the listen queue until the first is
    // closed. Both polls end after 50 ms so that a stop request is noticed while no data comes.
    void serve(std::stop_token stop)
    {
        while (!stop.stop_requested()) {
            pollfd pfd{m_listen, POLLIN, 0};
            if (::poll(&pfd, 1, 50) <= 0)
                continue;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            for (const QString& r : m_registered)
                sendLine(fd, "REGISTER_PATH:" + r.toUtf8());
            QByteArray pending;
            bool open = true;
            while (open && !stop.stop_requested()) {
                pollfd in{fd, POLLIN, 0};
                if (::poll(&in, 1, 50) <= 0)
                    continue;
                char buf[4096];
                const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
                if (n <= 0)
                    break;
                pending.append(buf, n);
                qsizetype nl;
                // A read may end inside a line or hold several: "VERSION:", a newline and
                // "MAKE_ONL" give one line now, and "MAKE_ONL" waits in `pending` for the next
                // read.
                while ((nl = pending.indexOf('\n')) >= 0) {
                    const QString line = QString::fromUtf8(pending.left(nl));
                    pending.remove(0, nl + 1);
                    open = handle(fd, line);
                }
            }
            ::close(fd);
        }
    }
    bool handle(int fd, const QString& line)
    {
        // Copied under the lock and called without it, so the callback may itself call `requests`
        // or `onFreed` without a deadlock.
        std::function<void(const QString&)> freed;
        {
            std::lock_guard g(m_mutex);
            m_requests << line;
            freed = m_onFreed;
        }
        if (line == QLatin1String("VERSION:"))
            sendLine(fd, "VERSION:3.7.3git:1.1");
        if (!line.startsWith(QLatin1String("MAKE_ONLINE_ONLY:")))
            return true;
        if (m_behaviour == Behaviour::hangsUp)
            return false;
        if (m_behaviour == Behaviour::staysSilent)
            return true;
        // 17 is the length of "MAKE_ONLINE_ONLY:". The paths after it are separated by the
        // character 0x1e, so one request can free several files.
        for (const QString& path : line.mid(17).split(QChar(0x1e))) {
            // The placeholder is written before the file is removed, so a crash between the two
            // steps would leave both names and not neither. The callback comes after both.
            QFile p(path + m_suffix);
            p.open(QIODevice::WriteOnly | QIODevice::Truncate);
            p.write(" ");
            p.close();
            QFile::remove(path);
            if (freed)
                freed(path);
        }
        return true;
    }
    static void sendLine(int fd, const QByteArray& line)
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which by default ends the process.
        const QByteArray l = line + '\n';
        ::send(fd, l.constData(), size_t(l.size()), MSG_NOSIGNAL);
    }

    QString m_path;
    QStringList m_registered;
    Behaviour m_behaviour;
    QString m_suffix;
    int m_listen = -1;
    // Guards `m_requests` and `m_onFreed`, which both threads use; the members above are set
    // before the thread starts and not changed afterwards. It is mutable so that the const
    // `requests` can lock it.
    mutable std::mutex m_mutex;
    QStringList m_requests;
    std::function<void(const QString&)> m_onFreed;
    std::jthread m_thread;
};

} // namespace sz::test::nextcloud
