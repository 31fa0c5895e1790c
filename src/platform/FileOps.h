#pragma once

#include <QString>

namespace sz {

// The outcome of one guarded file operation; on failure, the entry that failed and why.
struct FileOpResult {
    bool ok = true;
    QString failedPath;
    QString error;

    static FileOpResult success() { return {}; }
    static FileOpResult failure(QString path, QString why) { return {false, std::move(path), std::move(why)}; }
};

// The one way the application deletes or trashes anything.
//
// Every operation is given a root and refuses a path that is neither the root nor inside it,
// judged by where the entry really lies (the folders above it resolved, the entry itself not).
// A symbolic link is always handled as the link: it is removed or trashed, never followed, and
// a directory tree is walked through descriptors opened without following links, so a link that
// appears during the walk cannot lead it outside. System folders, the home folder itself and
// the mount-point folders are protected and never removed. Blocking: call off the main thread.
namespace FileOps {

// Removes a file, a link or a directory with everything in it. Stops at the first entry that
// cannot be removed and reports it; what was removed before stays removed.
FileOpResult removeItem(const QString& path, const QString& root);

// Moves the entry to the freedesktop Trash of its volume.
FileOpResult moveToTrash(const QString& path, const QString& root);

// Whether `path` is `root` or lies inside it, by the rule above.
bool isInsideRoot(const QString& path, const QString& root);

// Whether `path` names a protected location (by where it really lies).
bool isProtected(const QString& path);

// The entry's real location: its folder resolved through links, its own name kept.
QString entryLocation(const QString& path);

} // namespace FileOps
} // namespace sz
