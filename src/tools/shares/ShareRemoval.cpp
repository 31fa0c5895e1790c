/*
 * Deletes selected files from network shares and empties share trash folders, rechecking each item
 * against the scan's record just before touching it. An item goes ahead only if its scan folder's
 * share is still the same mount and device and the item itself is unchanged; otherwise it is
 * reported as skipped. For duplicates, bookkeeping across the whole run makes sure that a copy of
 * each group stays. Both entry points hold folder access for the length of the run and report one
 * result per handled item.
 */
#include "tools/shares/ShareRemoval.h"

#include "platform/FileOps.h"
#include "platform/FolderBookmark.h"
#include "platform/PathStat.h"
#include "tools/duplicates/DuplicateScan.h"
#include "tools/shares/ShareLocation.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <map>
#include <memory>

namespace sz::shares {

namespace {

// Two absent mounts count as equal; one absent and one present do not.
bool sameMount(const std::optional<MountEntry>& a, const std::optional<MountEntry>& b)
{
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

// The scan folder that holds `path` (the longest), or none.
const ScanRootRecord* rootFor(const QString& path, const QList<ScanRootRecord>& roots)
{
    const ScanRootRecord* best = nullptr;
    for (const ScanRootRecord& r : roots) {
        // A path equal to the scan folder is not inside it, so a scan folder is never matched as
        // its own item. "/" needs its own test, since appending a slash would give "//". With
        // nested scan folders the longest wins.
        const bool inside = path.startsWith(r.path + QLatin1Char('/')) || (r.path == QLatin1String("/") && path.startsWith(QLatin1Char('/')));
        if (inside && (!best || r.path.size() > best->path.size()))
            best = &r;
    }
    return best;
}

// Tracks, per run, whether each scan folder's share is still the one the scan walked.
class ShareWatch {
public:
    // Keeps a reference, so the context must outlive the watch.
    explicit ShareWatch(const RemovalContext& c) : m_c(c) {}

    // Whether the share of `root` is still there; once gone, it stays gone for the run.
    bool present(const ScanRootRecord& root)
    {
        if (m_gone.contains(root.path))
            return false;
        // The table is read anew for each item, because a share can be unmounted between two
        // deletions.
        const QList<MountEntry> table = Volumes::mountTable(m_c.mountInfoPath);
        const ScanRootRecord now = recordScanRoot(root.path, table);
        // Being accessible is not enough: after an unmount the empty mount point is still a
        // folder, but its mount and device differ.
        const bool ok = root.accessible && now.accessible && sameMount(now.mount, root.mount) && now.device == root.device;
        if (!ok)
            m_gone.insert(root.path);
        return ok;
    }

    QList<MountEntry> table() const { return Volumes::mountTable(m_c.mountInfoPath); }

    // The FileOps root of a scan folder, opened once per run. The files on a share are the
    // user's own, listed one by one (a share may well be mounted inside the Music folder).
    const FileOps::Root& opsRoot(const QString& path)
    {
        // The roots sit behind unique_ptr in a map, so a reference handed out stays valid when
        // further roots are added.
        auto it = m_ops.find(path);
        if (it == m_ops.end())
            it = m_ops.emplace(path, std::make_unique<FileOps::Root>(path, FileOps::RemovalKind::userFiles)).first;
        return *it->second;
    }

private:
    const RemovalContext& m_c;
    QSet<QString> m_gone;
    std::map<QString, std::unique_ptr<FileOps::Root>> m_ops;
};

// Holds folder access for a scope. Only paths whose start succeeded are remembered, so each stop
// matches a start.
struct Access {
    explicit Access(const QList<ScanRootRecord>& roots)
    {
        for (const ScanRootRecord& r : roots)
            if (FolderBookmark::startAccessing(r.path))
                granted.append(r.path);
    }
    ~Access()
    {
        for (const QString& p : granted)
            FolderBookmark::stopAccessing(p);
    }
    QStringList granted;
};

} // namespace

ScanRootRecord recordScanRoot(const QString& path, const QList<MountEntry>& table)
{
    ScanRootRecord r;
    r.path = QDir::cleanPath(path);
    r.mount = containingMount(r.path, table);
    // Anything but a folder, a link included, leaves the record not accessible, and ShareWatch
    // then treats the share as gone.
    if (const auto st = pathstat::entry(r.path); st && st->kind == pathstat::Kind::folder) {
        r.device = st->device;
        r.accessible = true;
    }
    return r;
}

bool isNetworkFileUnchanged(const NetworkFileItem& item)
{
    // With neither identity nor time recorded, only the size could be compared, which is too
    // little to delete by.
    if (!item.resourceIdentifier && !item.modifiedNs)
        return false;
    const auto st = pathstat::entry(item.path);
    if (!st || st->kind == pathstat::Kind::folder || st->kind == pathstat::Kind::link)
        return false;
    if (st->size != item.sizeBytes)
        return false;
    if (item.resourceIdentifier && resourceIdentifierText(st->device, st->inode) != *item.resourceIdentifier)
        return false;
    if (item.modifiedNs && st->modifiedNs != *item.modifiedNs)
        return false;
    return true;
}

bool isNetworkTrashUnchanged(const NetworkFileItem& item, const QStringList& scanRoots, const QList<MountEntry>& table)
{
    if (item.category != NetworkFileCategory::trash)
        return false;
    const QString clean = QDir::cleanPath(item.path);
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0 would mean a trash folder directly below "/", which is refused here.
    if (slash <= 0 || !hasShareTrashName(clean.mid(slash + 1)))
        return false;
    const QString parent = clean.left(slash);
    const auto mount = containingMount(clean, table);
    // The empty scan root limits this call to the mount point test; the loop below tests the real
    // scan roots.
    bool placed = mount && isShareTrashFolder(clean, QString(), mount->mountPoint);
    for (const QString& r : scanRoots)
        placed = placed || parent == QDir::cleanPath(r);
    if (!placed)
        return false;
    const auto st = pathstat::entry(clean);
    if (!st || st->kind != pathstat::Kind::folder)
        return false;
    if (item.resourceIdentifier && resourceIdentifierText(st->device, st->inode) != *item.resourceIdentifier)
        return false;
    // A folder's modification time moves when an entry is added or removed directly in it, so a
    // trash that changed that way since the scan is skipped.
    if (item.modifiedNs && st->modifiedNs != *item.modifiedNs)
        return false;
    return true;
}

RemovalOutcome deleteNetworkItems(const QList<NetworkFileItem>& selected, const QList<NetworkFileItem>& allItems, const RemovalContext& c)
{
    RemovalOutcome out;
    // Created before the watch and therefore destroyed after it: the watch's open roots close
    // while access is still granted.
    Access access(c.roots);
    ShareWatch watch(c);

    // The duplicate groups, and which of their members this run means to remove.
    QHash<QUuid, QList<NetworkFileItem>> groups;
    // Built from all items rather than the selected ones, so that unselected members can count as
    // the copy that stays.
    for (const NetworkFileItem& i : allItems)
        if (i.category == NetworkFileCategory::duplicates && i.duplicateGroupID)
            groups[*i.duplicateGroupID].append(i);
    QSet<QUuid> toRemove;
    for (const NetworkFileItem& i : selected)
        toRemove.insert(i.id);
    // A group selected whole keeps its recommended member (else its first).
    QSet<QUuid> heldBack;
    // With three members all selected, one is held back and the other two may go. With one left
    // unselected, nothing is held back.
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        bool all = true;
        for (const NetworkFileItem& m : it.value())
            all = all && toRemove.contains(m.id);
        if (!all || it.value().isEmpty())
            continue;
        const NetworkFileItem* keep = &it.value().first();
        for (const NetworkFileItem& m : it.value())
            if (m.isRecommendedKeep)
                keep = &m;
        heldBack.insert(keep->id);
    }
    // Which groups each file (by dev:ino) belongs to, and the files gone in this run.
    QHash<QString, QList<QUuid>> groupsOfFile;
    // Keyed by file rather than item id, because the same file can be listed under several items
    // with different ids.
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        for (const NetworkFileItem& m : it.value())
            if (m.resourceIdentifier)
                groupsOfFile[*m.resourceIdentifier].append(it.key());
    QSet<QString> removedFiles;
    QSet<QUuid> groupsThinned;
    QHash<QString, QString> digests; // path -> whole-file SHA-256 taken in this run

    // An unreadable file is stored as an empty string, so it is not read again in this run.
    auto digestOf = [&digests](const QString& path) {
        auto it = digests.find(path);
        if (it == digests.end()) {
            const auto hex = duplicates::sha256Hex(QFile::encodeName(path).toStdString());
            it = digests.insert(path, hex ? QString::fromStdString(*hex) : QString());
        }
        return it.value();
    };
    // Whether a copy of `item` stays: a member of its group not removed and not to be removed by
    // this run (or held back), unchanged since the scan, with the same content when asked.
    auto keptCopyExists = [&](const NetworkFileItem& item) {
        const QString mine = c.verifyDuplicateContent ? digestOf(item.path) : QString();
        if (c.verifyDuplicateContent && mine.isEmpty())
            return false;
        for (const NetworkFileItem& m : groups.value(*item.duplicateGroupID)) {
            // A member that is due for removal later in the run does not count as a copy, even
            // though it still exists now.
            if (m.id == item.id || (toRemove.contains(m.id) && !heldBack.contains(m.id)))
                continue;
            // Equal identities are one file under two paths, not a second copy. A member without
            // an identity cannot be told apart from the item, so it does not count either.
            if (!m.resourceIdentifier || removedFiles.contains(*m.resourceIdentifier) || m.resourceIdentifier == item.resourceIdentifier)
                continue;
            if (!isNetworkFileUnchanged(m))
                continue;
            // Comes last because it may read the whole file over the network; the tests above cost
            // at most one stat.
            if (c.verifyDuplicateContent && digestOf(m.path) != mine)
                continue;
            return true;
        }
        return false;
    };
    // Whether removing this file would take the last copy of a group thinned in this run.
    auto lastCopyOfThinnedGroup = [&](const NetworkFileItem& item) {
        // Guards files selected through an item that is not a duplicate. In a group of A and B,
        // once A is removed as a duplicate, B selected under another category would pass the other
        // checks; here it is kept because no other member is left.
        if (!item.resourceIdentifier)
            return false;
        for (const QUuid& g : groupsOfFile.value(*item.resourceIdentifier)) {
            // A group that lost nothing in this run does not restrict a removal.
            if (!groupsThinned.contains(g))
                continue;
            bool other = false;
            for (const NetworkFileItem& m : groups.value(g))
                other = other
                    || (m.resourceIdentifier && *m.resourceIdentifier != *item.resourceIdentifier
                        && !removedFiles.contains(*m.resourceIdentifier));
            if (!other)
                return true;
        }
        return false;
    };
    auto skip = [&out](const NetworkFileItem& i) {
        out.results.append(CleanupItemResult(QUuid::createUuid(), i.path, CleanupItemStatus::skipped, std::nullopt));
        ++out.skippedCount;
    };

    int done = 0;
    for (const NetworkFileItem& item : selected) {
        if (c.stop.stop_requested())
            break; // the items after this one stay untouched and unreported
        const ScanRootRecord* root = rootFor(QDir::cleanPath(item.path), c.roots);
        // The order matters: root must be known before the watch uses it, and the cheap checks
        // come before keptCopyExists, which may hash whole files.
        if (!root || !watch.present(*root) || !isNetworkFileUnchanged(item) || heldBack.contains(item.id)
            || (item.category == NetworkFileCategory::duplicates && item.duplicateGroupID && !keptCopyExists(item))
            || lastCopyOfThinnedGroup(item)) {
            skip(item);
        } else {
            const FileOps::Root& ops = watch.opsRoot(root->path);
            QString rel;
            // A failure to place the path below the root and a failure to delete end in the same
            // branch, with r.error telling which.
            FileOpResult r = ops.relativePath(QDir::cleanPath(item.path), &rel);
            if (r.ok)
                r = ops.removeItem(rel);
            if (r.ok) {
                out.freedBytes += item.sizeBytes;
                out.removedIds.insert(item.id);
                out.results.append(CleanupItemResult(QUuid::createUuid(), item.path, CleanupItemStatus::removed, std::nullopt));
                // Recorded only after a successful deletion, since the copy checks of later items
                // rely on it; a file that failed to go still counts as present.
                if (item.resourceIdentifier) {
                    removedFiles.insert(*item.resourceIdentifier);
                    for (const QUuid& g : groupsOfFile.value(*item.resourceIdentifier))
                        groupsThinned.insert(g);
                }
            } else {
                ++out.failedCount;
                out.results.append(CleanupItemResult(QUuid::createUuid(), item.path, CleanupItemStatus::failed, r.error));
                out.logLines.append(QStringLiteral("Failed to delete item: %1, error: %2").arg(item.name, r.error));
            }
        }
        if (c.afterItem)
            c.afterItem(++done);
    }
    return out;
}

RemovalOutcome emptyNetworkTrashFolders(const QList<NetworkFileItem>& trashItems, const RemovalContext& c)
{
    RemovalOutcome out;
    Access access(c.roots);
    ShareWatch watch(c);
    QStringList scanRoots;
    for (const ScanRootRecord& r : c.roots)
        scanRoots.append(r.path);
    int done = 0;
    for (const NetworkFileItem& item : trashItems) {
        if (c.stop.stop_requested())
            break;
        const QString path = QDir::cleanPath(item.path);
        const ScanRootRecord* root = rootFor(path, c.roots);
        // With both flags false the item is reported as failed, which covers a folder that could
        // not be listed as well as one that was not fully emptied.
        bool removed = false, skipped = false;
        if (!root || !watch.present(*root) || !isNetworkTrashUnchanged(item, scanRoots, watch.table())) {
            skipped = true;
        } else {
            // The folder is opened once without following a link, checked to be the one the
            // scan saw on the share's device, then listed and emptied through that descriptor.
            const FileOps::Root trash(path);
            // The path was checked before the folder was opened and could have been replaced in
            // between, so the identity is compared again on the open folder.
            const bool same = trash.isOpen() && trash.device() == root->device
                && (!item.resourceIdentifier || resourceIdentifierText(trash.device(), trash.inode()) == *item.resourceIdentifier);
            QStringList names;
            if (!same) {
                skipped = true;
            } else if (trash.entryNames(&names).ok) {
                // The removal stands left of && so that it runs for each name even after one has
                // failed. An already empty folder leaves this true and counts as removed.
                bool allGone = true;
                for (const QString& n : names)
                    allGone = trash.removeItem(n).ok && allGone;
                removed = allGone;
            }
        }
        if (skipped) {
            out.results.append(CleanupItemResult(QUuid::createUuid(), item.path, CleanupItemStatus::skipped, std::nullopt));
            ++out.skippedCount;
        } else if (removed) {
            // The trash folder itself stays; only its entries were deleted. The count and size are
            // the scan's figures, credited only when every entry went.
            out.removedIds.insert(item.id);
            out.emptiedItemCount += item.containedItemCount;
            out.freedBytes += item.sizeBytes;
            out.results.append(CleanupItemResult(QUuid::createUuid(), item.path, CleanupItemStatus::removed, std::nullopt));
        } else {
            out.results.append(CleanupItemResult(QUuid::createUuid(), item.path, CleanupItemStatus::failed, std::nullopt));
            ++out.failedCount;
        }
        if (c.afterItem)
            c.afterItem(++done);
    }
    return out;
}

} // namespace sz::shares
