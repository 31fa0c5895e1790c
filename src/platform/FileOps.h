#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stop_token>

namespace sz {

// The outcome of one guarded file operation; on failure, the entry that failed and why.
struct FileOpResult {
    bool ok = true;
    QString failedPath;
    QString error;
    // Mount points met inside a folder being removed: left alone and never entered. The folders
    // that hold them stay too, so an operation that met one is not ok.
    QStringList skippedMountPoints;

    static FileOpResult success() { return {}; }
    static FileOpResult failure(QString path, QString why) { return {false, std::move(path), std::move(why), {}}; }
};

// The one way the application deletes or trashes anything (and copies a folder, at the end).
//
// The contract:
// - Every operation is given a root: an absolute path to a folder, opened once, without
//   following a link in its last component (a root that is itself a link is refused; the
//   folders above it are the caller's choice and are resolved normally).
// - The entry must lie strictly inside the root: the root itself, a relative path and a path
//   that leaves the root are refused. An absolute path is matched against the root as written;
//   one spelt through links above the root is matched by where its folder really lies.
// - Everything below the root is reached relative to the root's descriptor, never through a
//   path resolved a second time: no symbolic link is followed on the way (a folder swapped for
//   a link refuses the operation instead of sending it elsewhere), and no other mounted file
//   system is crossed (bind mounts included).
// - A symbolic link is always handled as the link: removed or trashed, never followed; a
//   dangling link can be removed and trashed.
// - A folder is removed depth-first through descriptors opened without following links; each
//   entry is unlinked on its parent's descriptor, so a link that appears during the walk is
//   removed as a link. A mount point inside the folder is not entered; it is left with the
//   folders above it and listed in `skippedMountPoints`. Listing and removal errors are
//   reported; the walk stops at the first one, and what was removed before stays removed.
//   The number of descriptors held stays bounded however deep the tree.
// - System folders, the home folder itself and the mount-point folders (/media/<user>, ...)
//   are protected and never removed or trashed, judged by where the entry really lies.
// - The user's own folders (Documents, Pictures, Downloads, Desktop, Music, Videos, as
//   Locations places them) and everything in them are reached only by a removal of the user's
//   files (RemovalKind); any other is refused there, judged by where the entry really lies.
// - Moving to the Trash follows the freedesktop Trash layout: the home Trash
//   ($XDG_DATA_HOME/Trash, created when missing) for entries on its device, else the Trash at
//   the top of the entry's own volume ($topdir/.Trash/$uid when .Trash is a real folder with the
//   sticky bit, else $topdir/.Trash-$uid, which must be ours and not a link). The entry is
//   renamed, never copied: what cannot be renamed into a Trash on its own file system is
//   reported as such.
//
// Blocking: call off the main thread.
namespace FileOps {

// What a removal takes away, which decides whether it may reach into the user's own folders.
// - clutter: what a tool of caches, logs, traces, the Trash, leftovers or the program's own
//   files lists by its rules. It never removes anything in a user folder, whatever its list
//   holds: a cache or data folder misread as the home would otherwise take the documents with it.
// - userFiles: files of the user's that a tool of the user's files lists one by one for the user
//   to choose among (large, old and duplicate files, Downloads, what the user drops on the
//   program, files on a share).
enum class RemovalKind { clutter, userFiles };

// Removes a file, a link or a directory with everything in it.
FileOpResult removeItem(const QString& path, const QString& root, RemovalKind kind = RemovalKind::clutter);

// Moves the entry to the Trash of its volume.
FileOpResult moveToTrash(const QString& path, const QString& root, RemovalKind kind = RemovalKind::clutter);

// Whether `path` is `root` or can be reached inside it by the rules above (no link followed on
// the way, no other mount crossed); the entry itself may be a link.
bool isInsideRoot(const QString& path, const QString& root);

// Whether `path` names a protected location (by where it really lies).
bool isProtected(const QString& path);

// The outcome of removing many entries under one root.
struct BatchResult {
    int removed = 0;
    QList<FileOpResult> failures; // one per entry not removed, in the order given
    bool ok() const { return failures.isEmpty(); }
};

// A root opened once, for removing or trashing many entries below it. The entries are given
// relative to the root ("a/b.txt"); an absolute path, an empty one or one holding "." or ".."
// components is refused. Movable, not copyable; safe to share between threads for reading.
class Root {
public:
    explicit Root(const QString& path, RemovalKind kind = RemovalKind::clutter);
    ~Root();
    Root(Root&&) noexcept;
    Root& operator=(Root&&) noexcept;
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;

    // Whether the root could be opened; if not, why.
    bool isOpen() const;
    FileOpResult openResult() const;
    // The root as given (cleaned), and where it really lies.
    QString path() const;
    QString realPath() const;
    // The device and inode of the folder opened (both 0 while not open): lets a caller check
    // that the folder it opened is the one it examined before.
    quint64 device() const;
    quint64 inode() const;
    // The names of the folder's direct entries, read through the opened descriptor (so never
    // through a link swapped in since), "." and ".." left out.
    FileOpResult entryNames(QStringList* names) const;

    // The root-relative form of an absolute path inside the root, or why it is refused.
    FileOpResult relativePath(const QString& path, QString* relative) const;
    // Whether the entry exists below the root, reached by the rules above.
    bool contains(const QString& relativePath) const;

    FileOpResult removeItem(const QString& relativePath) const;
    // The same, stopping between two entries of a folder once `stop` is requested: what was
    // removed stays removed, the rest stays where it is, and the result is not ok (its error
    // says "stopped").
    FileOpResult removeItem(const QString& relativePath, std::stop_token stop) const;
    FileOpResult moveToTrash(const QString& relativePath) const;
    // Removes every entry in turn; a failure is recorded and the rest are still removed.
    BatchResult removeItems(const QStringList& relativePaths) const;
    // Removes a trashed entry ("…/files/<name>") and then its record ("…/info/<name>.trashinfo";
    // empty when it has none). The record goes only once its entry is gone, so an entry that
    // stays keeps the record of where it came from; `stillThere` tells an entry that the removal
    // reported gone but can still be reached (the record stays then too).
    FileOpResult removeTrashEntry(const QByteArray& entry, const QByteArray& record, bool* stillThere = nullptr) const;

    // The same with paths as the file system's own bytes, as a walk reads them: a name that is
    // not valid UTF-8 has no exact QString form, and through these it is still the entry named
    // that is reached (messages show the name decoded).
    FileOpResult relativePath(const QByteArray& path, QByteArray* relative) const;
    bool contains(const QByteArray& relativePath) const;
    FileOpResult removeItem(const QByteArray& relativePath) const;

    struct State;

private:
    std::unique_ptr<State> d;
};

// Copies the folder `source` (a link there is refused) to `destination`, which must not exist yet
// and is made owner-only until the copy is whole: folders, files (cloned where the file system
// allows), links as links, each with its mode and its access and modification times. The source
// is walked as FolderSize walks a folder: on descriptors, a bounded number of them open, no link
// followed; everything is made below the descriptor of the new folder, never through a link. A
// tree that reaches into another mount, or holds an entry that cannot be read, is not copied.
// Sockets, pipes and devices are left out. On failure `error` says why and the partial copy is
// left for the caller to remove. Once `stop` is requested the copy ends between two entries, as a
// failure ("stopped").
bool copyTree(const QString& source, const QString& destination, QString* error, std::stop_token stop = {});

// Opens `root` once and removes each of `relativePaths` below it.
BatchResult removeItems(const QString& root, const QStringList& relativePaths, RemovalKind kind = RemovalKind::clutter);

} // namespace FileOps
} // namespace sz
