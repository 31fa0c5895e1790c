#pragma once

#include <stop_token>

// Removal of selected findings and emptying of share trash folders. Everything goes through
// FileOps, rooted at the scan folder that holds the item or at the trash folder itself, and only
// while the share is still the one the scan walked: before each item its mount entry and device
// must be the scan's, and the entry must be the file the scan saw (dev:ino, size, time). Once a
// share is gone, its remaining items end skipped. Blocking: call off the main thread.

#include "core/CleanupReport.h"
#include "platform/VolumeMonitor.h"
#include "tools/shares/NetworkTypes.h"

#include <QSet>

#include <functional>
#include <optional>

namespace sz::shares {

// A chosen folder as the scan found it: its mount and the device of the folder itself.
struct ScanRootRecord {
    QString path;
    std::optional<MountEntry> mount;
    quint64 device = 0;
    bool accessible = false;
};

// The record for a folder now (reads the mount table and the folder).
ScanRootRecord recordScanRoot(const QString& path, const QList<MountEntry>& table);

struct RemovalContext {
    QList<ScanRootRecord> roots;
    QString mountInfoPath;                   // empty: the process's mount table
    bool verifyDuplicateContent = true;      // fast comparison: contents were never read whole
    std::function<void(int done)> afterItem; // called after each item (tests swap shares here)
    std::stop_token stop;                    // ends the run before the next item
};

struct RemovalOutcome {
    qint64 freedBytes = 0;
    QSet<QUuid> removedIds;
    QList<CleanupItemResult> results; // one per item, in processing order
    int failedCount = 0;
    int skippedCount = 0;
    int emptiedItemCount = 0; // emptying: contained items of the emptied folders
    QStringList logLines;     // "Failed to delete item: <name>, error: <why>"
};

// The deletion guard: a file (not a folder, not a link) whose size, dev:ino and modification
// time are the scan's; an item that recorded neither identifier nor time never passes.
bool isNetworkFileUnchanged(const NetworkFileItem& item);

// The emptying guard: a trash item whose folder still has a share trash name and place (at the
// root of its mount or directly in a scan folder), is a folder reached without a link, and has
// the recorded identifier and time.
bool isNetworkTrashUnchanged(const NetworkFileItem& item, const QStringList& scanRoots, const QList<MountEntry>& table);

// Removes the selected items, in order. A duplicate goes only while another member of its group
// stays and is unchanged, and, with verifyDuplicateContent, only after its whole SHA-256 equals
// that member's; when a whole group is selected its recommended keep stays. A file that is the
// last remaining copy of a group another copy of which went in this run stays too. Whatever is
// held back ends skipped. `allItems` gives the groups.
RemovalOutcome deleteNetworkItems(
    const QList<NetworkFileItem>& selected, const QList<NetworkFileItem>& allItems, const RemovalContext& context);

// Empties the trash folders through a descriptor opened on each (the folder itself stays).
RemovalOutcome emptyNetworkTrashFolders(const QList<NetworkFileItem>& trashItems, const RemovalContext& context);

} // namespace sz::shares
