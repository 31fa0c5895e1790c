#pragma once

#include <stop_token>

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz::storage::junk {

// What the operating systems of other machines leave on the drives they write, and the
// volume's own trash. Every walk follows no symbolic link and stays on the mount's own device;
// removals go through FileOps rooted at the mount point. Blocking: call off the main thread.

struct Summary {
    int count = 0;
    qint64 bytes = 0;
};
struct Removal {
    int removed = 0;
    qint64 bytes = 0;
    int failed = 0;
};

// Whether `path` is strictly inside one of `roots` (each ending in "/"): where external volumes
// are mounted.
bool isUnderRoots(const QString& path, const QStringList& roots);

// The hidden-junk candidates below the mount point, in walk order: entries named as one of
// `junkNames` (not looked into) or starting with "._". Nothing when it cannot be listed.
std::optional<QStringList> candidates(const QString& mountPoint, const QSet<QString>& junkNames);

// The size of an entry and everything below it, by the program's one folder measure
// (platform/FolderSize.h): a volume's trash shows the size here that Trash & Downloads shows.
qint64 itemSize(const QString& path);
// The entries below a folder at every depth; 1 for an entry that is no folder, 0 when missing.
qint64 itemCount(const QString& path);

// The volume's trash folders: ".Trashes" and this user's ".Trash-<uid>", each only when it is a
// real folder. A folder of that name that is a symbolic link (into the home, say) is left out.
QStringList trashFolders(const QString& mountPoint);
// Whether the mount point holds a trash folder name that is a symbolic link.
bool hasLinkedTrash(const QString& mountPoint);

Summary hiddenJunkSummary(const QString& mountPoint, const QSet<QString>& junkNames, const QStringList& roots);
Summary externalTrashSummary(const QString& mountPoint, const QStringList& roots);

// Removes the candidates, deepest first. Nothing (and `error` set) when the mount point is not
// under `roots`.
std::optional<Removal> removeHiddenJunk(
    const QString& mountPoint, const QSet<QString>& junkNames, const QStringList& roots, QString* error, std::stop_token stop = {});
// Removes the top-level entries of the trash folders (the freedesktop folder's "files" and
// "info" contents); the folders themselves stay. An entry's .trashinfo record goes only once the
// entry went, so an entry that could not be removed keeps the record of where it came from;
// records that describe nothing left go too. Nothing (and `error` set) outside `roots`, for a
// trash folder that is a link, or when a trash folder cannot be listed.
// `stop` ends the emptying between two entries.
std::optional<Removal> emptyTrashes(const QString& mountPoint, const QStringList& roots, QString* error, std::stop_token stop = {});

} // namespace sz::storage::junk
