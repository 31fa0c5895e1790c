#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

// One entry of the file system as the kernel describes it, for the checks a tool makes before it
// acts on a path: what kind it is, its size, when it changed, which file it is. Reading, never
// changing; through paths, so a tool that acts on what it checked goes through FileOps.
struct EntryStatus {
    enum class Kind { file, folder, link, characterDevice, blockDevice, socket, pipe, other };
    Kind kind = Kind::other;
    qint64 size = 0;            // bytes as written (the apparent size)
    qint64 modifiedSeconds = 0; // last change of the contents, seconds since the epoch
    qint64 modifiedNanoseconds = 0; // the same to the nanosecond
    quint64 links = 0;          // the names the file has (hard links)
    quint64 device = 0;
    quint64 inode = 0;
    quint32 owner = 0;
    bool isFile() const { return kind == Kind::file; }
    bool isFolder() const { return kind == Kind::folder; }
    bool isLink() const { return kind == Kind::link; }
    // A device, a socket or a pipe: no file a tool may read or remove as one.
    bool isSpecial() const { return kind != Kind::file && kind != Kind::folder && kind != Kind::link && kind != Kind::other; }
};

// The entry itself: a symbolic link as the link. Nothing when it cannot be looked at; then
// `errorNumber`, when given, takes the system's reason (ENOENT, EACCES, ...).
std::optional<EntryStatus> entryStatus(const QString& path, int* errorNumber = nullptr);
// The same for a path as the file system's own bytes (a name need not be valid UTF-8).
std::optional<EntryStatus> entryStatus(const QByteArray& nativePath, int* errorNumber = nullptr);
// What the path names, links followed.
std::optional<EntryStatus> targetStatus(const QString& path);

// Whether this process, as the user it runs as, may do that to the entry (access(2)).
enum class Access { read = 1, write = 2, execute = 4 };
constexpr Access operator|(Access a, Access b) { return Access(int(a) | int(b)); }
bool mayAccess(const QString& path, Access what);

// The names directly inside a folder, hidden ones included ("." and ".." not), in name order;
// empty when it cannot be listed.
QStringList folderEntryNames(const QString& folder);

// What a symbolic link holds, as written (not resolved); nothing for an entry that is no link.
std::optional<QByteArray> linkText(const QString& path);

// The holder of a record lock that would keep this process from writing the file (fcntl
// F_GETLK), the link not followed: 0 when none holds one; nothing when the file cannot be opened
// or asked.
std::optional<qint64> recordLockHolder(const QString& path);

} // namespace sz
