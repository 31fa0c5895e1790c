#pragma once

#include "platform/FileOps.h"
#include "platform/PathStat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {
class Locations;
}

namespace sz::caches {

// The last line of defence before the user's own rights remove anything: system and base
// folders, the system log root, Homebrew's working state and the documents and settings that some
// applications keep next to their caches are refused, and so are links, devices and sockets.
// Nothing else is: the user's own logs (under the home folder) pass, so the log entries that the
// catalogue offers can be cleaned.
class DeletionSafety {
public:
    explicit DeletionSafety(const Locations& locations) : m_loc(locations) {}

    // nullopt when the path may be removed; otherwise the reason, localized: the protected text for
    // a protected place, else what the entry is (gone, a link that is not followed, a device or a
    // socket, out of reach). A path that does not begin with "/" is not examined.
    std::optional<QString> protectionReason(const QString& path) const;

    // Removes the path after the refusal check, with the SQLite companions of a database file,
    // through the guarded file operations; a folder that fails is swept of orphaned companions and
    // tried once more. nullopt on success (or when nothing is there; a mount inside a folder, left
    // with the folders above it, is no failure: the scan never counted it), else why. What this
    // tool lists is clutter (FileOps): nothing of it goes from inside a user folder.
    std::optional<QString> safelyRemoveItem(const QString& path) const;

    // Removes orphaned "-wal" and "-shm" files below the folder; failures are ignored.
    void removeOrphanSQLiteCompanions(const QString& folder) const;

    struct AgedRemoval {
        int removedCount = 0;
        qint64 freedBytes = 0;
        QStringList failures; // "path: reason"
        // "<place>: <reason>" for the first folder below that could not be read (what it holds
        // was neither counted by the scan nor removed); empty when every folder was read.
        QString unreadable;
    };
    // Removes the files (never the folders) below `path`, or the file itself, whose modification
    // time is not after the cutoff of `days` calendar days before `now`. The folders of
    // `otherMounts` (mounts inside `path`) are not entered. The names below are read and the files
    // reached as the file system spells them, so a name that is not valid UTF-8 goes too.
    AgedRemoval removeFiles(int days, const QString& path, const QDateTime& now, const QStringList& otherMounts = {}) const;

    // The folder that the guarded removal of `path` is confined to: the nearest of the home,
    // temporary and system folders that holds it; empty when none does.
    QString removalRoot(const QString& path) const;

private:
    // The refusals read from the path's text alone (the roots, the fragments, the applications'
    // documents), and those of what the entry is (gone, a link, a device or a socket).
    std::optional<QString> ruleReason(const QString& path) const;
    static std::optional<QString> entryReason(const std::optional<pathstat::Info>& entry, int error);

    const Locations& m_loc;
};

} // namespace sz::caches
