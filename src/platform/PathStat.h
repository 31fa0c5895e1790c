#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

// What a path is, for the tools that check one entry at a time (is it still the file the scan
// saw, a folder, a link, whose is it): the one single-path status query of the program, so no
// tool outside the Linux layer calls the system for it. A folder walk asks FolderSize or the
// file-system walk (TreeWalk.h) instead.
namespace sz::pathstat {

enum class Kind : quint8 { file, folder, link, other };

struct Info {
    Kind kind = Kind::other;
    qint64 size = 0;    // the apparent size (a link's: the length of the path it holds)
    quint64 device = 0; // with `inode`, the entry's identity
    quint64 inode = 0;
    quint32 mode = 0;              // the permission bits (07777)
    quint32 owner = 0;             // the user id
    quint64 links = 0;             // the names the file has
    qint64 modifiedNs = 0;         // last change of the content, ns since the epoch
    qint64 changedNs = 0;          // last change of the content or the status
    std::optional<qint64> birthNs; // creation, where the file system keeps it
    // Of an entry of Kind::other: a device, a socket or a pipe, no file a tool may read or
    // remove as one.
    enum class Special : quint8 { none, device, socket, pipe };
    Special special = Special::none;
    bool sticky() const { return mode & 01000; }
    bool isFile() const { return kind == Kind::file; }
    bool isFolder() const { return kind == Kind::folder; }
    bool isLink() const { return kind == Kind::link; }
    bool isSpecial() const { return special != Special::none; }
    // The last change of the content in whole seconds since the epoch (rounded down).
    qint64 modifiedSeconds() const { return modifiedNs >= 0 ? modifiedNs / 1000000000 : -((-modifiedNs + 999999999) / 1000000000); }
};

// The entry at `path` itself: a link is a link, never what it names. Nothing when there is none
// or it cannot be examined; `error` then holds the system's reason (an errno value).
std::optional<Info> entry(const QString& path, int* error = nullptr);
std::optional<Info> entry(const QByteArray& nativePath, int* error = nullptr);
// What `path` names, links followed.
std::optional<Info> target(const QString& path, int* error = nullptr);

// Whether a listing or a read goes through a link at the path's last component.
enum class Link : quint8 { follow, refuse };

// The names in a folder, in the folder's own listing order, "." and ".." left out; nothing when
// it cannot be opened or read (`error` then holds why). Nothing is examined: what a name is,
// entry() tells. The bytes as the file system spells them, or decoded.
std::optional<QList<QByteArray>> folderEntryNames(const QByteArray& nativeFolder, Link link = Link::follow, int* error = nullptr);
std::optional<QStringList> folderNames(const QString& folder, Link link = Link::follow, int* error = nullptr);
// The decoded names in name order; empty when the folder cannot be listed.
QStringList sortedFolderNames(const QString& folder);

// What a symbolic link holds, as written (not resolved); nothing for an entry that is no link.
std::optional<QByteArray> linkText(const QString& path);
// The holder of a record lock that would keep this process from writing the file (fcntl
// F_GETLK), the link not followed: 0 when none holds one; nothing when the file cannot be opened
// or asked.
std::optional<qint64> recordLockHolder(const QString& path);

// The content of a regular file no longer than `limit` bytes, never through a link at its last
// component and never waiting on a FIFO or a device; nothing otherwise.
std::optional<QByteArray> readSmallFile(const QByteArray& nativePath, qint64 limit);
// The first `count` bytes of a regular file (fewer when it is shorter), on the same terms.
std::optional<QByteArray> readFileStart(const QString& path, qint64 count);

// Pieces of a file, each `{offset, count}` (fewer bytes where the file ends first), read through
// one opening that never follows a link at the last component; nothing when it cannot be opened
// or a read fails.
std::optional<QList<QByteArray>> readFileRanges(const QString& path, const QList<std::pair<qint64, qint64>>& ranges);

enum Access : int { readable = 4, writable = 2, executable = 1 };
// Whether this user (its real ids, as the kernel checks them) may read, write or run `path` (the
// bits of `Access` ORed), links followed. For a folder, executable means it may be entered.
bool mayAccess(const QString& path, int access);
// The major and minor numbers of a device id (Info::device), as /proc/self/mountinfo gives them.
quint32 deviceMajor(quint64 device);
quint32 deviceMinor(quint64 device);
// Gives `from` the name `to` (on one file system), replacing what is there only when asked;
// `error` holds the system's text when it fails.
enum class Replace : quint8 { no, yes };
bool renamePath(const QString& from, const QString& to, Replace replace, QString* error = nullptr);

// A piece of a file: `count` bytes from `offset`.
struct Piece {
    qint64 offset = 0;
    qint64 count = 0;
};

// How replaceWithPiece() ended: the step that failed, with the system's reason where it gave one.
struct PieceReplacement {
    enum class Step : quint8 { done, open, notAFile, declined, create, write, rename };
    Step step = Step::done;
    QString error;
    bool ok() const { return step == Step::done; }
};

// Replaces the regular file at `path` with one piece of its own content, in place. The file is
// opened once, never through a link at its last component, and all of it is read through that
// one opening: `choose` is given its first `headLength` bytes (fewer when it is shorter) and its
// size, and names the piece to keep, or nothing to leave the file alone (`declined`). The piece
// is written to `temporary`, a new name in the same folder created exclusively and never through
// a link, with the file's mode; it is synced, renamed over `path`, and the folder synced so that
// the rename is on disk too. Whatever fails leaves the file as it was and nothing at `temporary`.
PieceReplacement replaceWithPiece(const QString& path, const QString& temporary, qint64 headLength,
    const std::function<std::optional<Piece>(const QByteArray& head, qint64 size)>& choose);
// Sets the permission bits of what `path` names.
bool setMode(const QString& path, quint32 mode);
// The user this program runs as.
quint32 userId();

} // namespace sz::pathstat
