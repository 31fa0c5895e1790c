#pragma once

#include "core/CacheItem.h"
#include "platform/VolumeMonitor.h"
#include "platform/SettingsKeys.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>
#include <stop_token>

namespace sz {
class Defaults;
class Locations;
} // namespace sz

namespace sz::trash {

using sz::CacheItem;

// The two folders the cleaner lists. The raw value is the case name.
enum class TrashDownloadCategoryType { trash, downloads };
const QList<TrashDownloadCategoryType>& allCategoryTypes();
QString rawValue(TrashDownloadCategoryType t);
// Exactly "trash" or "downloads" (case-sensitive); nothing for any other text.
std::optional<TrashDownloadCategoryType> categoryTypeFromRawValue(const QString& raw);

// One group of results: the items listed for one folder (after the filters).
struct TrashDownloadCategory {
    QUuid id = QUuid::createUuid();
    TrashDownloadCategoryType type = TrashDownloadCategoryType::trash;
    QList<CacheItem> items;

    qint64 totalSize() const;
    // The items listed, each counting what it holds: a folder its entries, a file 1 (an entry
    // whose count is below 2 counts 1).
    int itemCount() const;
};

// ---- Settings ----

// The minimum age stored under `key`: 7 while nothing is stored; a stored value below 1, or one
// that is not a number, reads as 0 (no minimum).
int minimumAgeDays(const Defaults& defaults, const QString& key);

// ---- Dates ----

// The dates of one entry as the file system gives them. `added` is when the entry was put into
// its folder, where that is recorded (the Trash's DeletionDate); `created` is the birth time.
struct EntryDates {
    std::optional<QDateTime> added;
    std::optional<QDateTime> modified;
    std::optional<QDateTime> created;
};
// Reads the modification and birth time of the entry itself (a link as the link); nothing when
// the entry cannot be read. The second form takes the path as the file system spells it.
using DateReader = std::function<std::optional<EntryDates>(const QString& path)>;
std::optional<EntryDates> readEntryDates(const QString& path);
std::optional<EntryDates> readEntryDates(const QByteArray& nativePath);

// The date an entry is listed and judged by: when it was added to its folder (the Trash records
// it), else when its content was last modified, else its birth time. The birth time alone would
// make a download copied or unpacked today (its content weeks old) look new, and one moved in
// from another folder look as old as its first copy.
std::optional<QDateTime> listedDate(const EntryDates& dates);

// When a Trash entry was put in the Trash, as far as that is known: the DeletionDate of its
// record, unless that date lies after `now`. Nothing else tells it: a move to the Trash keeps the
// file's own times, so a file changed a year ago and trashed a minute ago looks a year old by
// them. An entry without a record, with a record that holds no date, a malformed one or two, or
// a date to come, is undated: it counts as younger than any minimum age.
std::optional<QDateTime> trashedDate(const std::optional<QDateTime>& recordDate, const QDateTime& now);

// `days` calendar days before `now`, in local time; nothing when no such date exists.
std::optional<QDateTime> ageCutoff(int days, const QDateTime& now);

// Whether the entry is at least `days` old: judged by its listed date, strictly before the cutoff. No minimum (below 1)
// passes everything; an entry whose dates cannot be read, or has none, does not pass.
bool meetsMinimumAge(const std::optional<EntryDates>& dates, int days, const QDateTime& now);

// The DeletionDate of a .trashinfo text (local time, "YYYY-MM-DDThh:mm:ss"), or nothing when
// the text is not a well-formed trash info record.
std::optional<QDateTime> trashInfoDeletionDate(const QByteArray& text);

// ---- Measuring ----
struct Measure {
    qint64 bytes = 0; // the size of what lies below (or of the file itself)
    int count = 0;    // the entries below a folder, files and folders alike; 1 for anything else
    // "<place>: <reason>" for the first place below that could not be read (the folder itself
    // when it could not be opened); empty when everything was read.
    QString unreadable;
};
// The program's one folder measure (platform/FolderSize.h) with its own rule: the apparent size,
// no link followed (a link is an entry, never what it names), no other mount entered (its mount point counts,
// its content does not), a file with several names inside counted once, at any depth. An entry
// that cannot be read is neither counted nor added. Nothing at the path gives (0, 0). A stop
// request ends the walk early with what it has.
Measure measureItem(const QString& path, std::stop_token stop = {});
Measure measureItem(const QByteArray& nativePath, std::stop_token stop = {});

// ---- Folders ----

// One Trash: the folder that holds files/ and info/.
struct TrashFolder {
    QString root;
    bool isHome = false;
};
// The user's Trashes: the home Trash, then the Trash of each mounted block-device volume that
// has one ($topdir/.Trash/$uid when .Trash is a real folder with the sticky bit, and
// $topdir/.Trash-$uid), each only when it is a real folder (not a link) owned by `uid`. The home
// Trash is listed even while it does not exist yet, and not at all when it is anything else than
// such a folder (a link to another folder would count that folder's files as trash).
QList<TrashFolder> trashFolders(const Locations& locations, const QList<MountEntry>& mounts, uint uid);

// Where a listed entry lives and what it was when it was listed, so that the removal acts on
// exactly that entry and only below its folder. The names below the folder are kept as the file
// system spells them: one that is not valid UTF-8 has no exact QString form.
struct EntryOrigin {
    TrashDownloadCategoryType type = TrashDownloadCategoryType::trash;
    QString root;            // the folder the removal is confined to (a Trash, or Downloads)
    QByteArray relative;     // the entry below it ("files/<name>" in a Trash, "<name>" in Downloads)
    QByteArray infoRelative; // the entry's "info/<name>.trashinfo" when it had one
    quint64 device = 0;
    quint64 inode = 0;
    bool isDirectory = false;
    qint64 size = 0;       // of the entry itself (not of a folder's content)
    qint64 modifiedNs = 0; // of the entry itself
};

struct ScanInput {
    QList<TrashFolder> trashes;
    QString downloads;
    // The mount table: an entry that is a mount point (another file system mounted there) is not
    // listed, since no removal ever crosses into another mount.
    QList<MountEntry> mounts;
    int trashMinimumDays = 7;
    int downloadsMinimumDays = 7;
    QDateTime now;
    DateReader dates; // empty: readEntryDates
};
struct ScannedItem {
    CacheItem item;
    EntryOrigin origin;
    bool undated = false; // a Trash entry whose date in the Trash is unknown (trashedDate)
};
struct ScanOutput {
    QList<ScannedItem> trash;     // largest first, equal sizes in listing order
    QList<ScannedItem> downloads; // the same
    // "<place>: <reason>" per folder that could not be listed and per entry that could not be
    // read whole, of the Trashes and of Downloads.
    QStringList trashFailures, downloadsFailures;
    bool stopped = false;     // the walk was asked to stop before it ended
    int trashMinimumDays = 0; // the Trash minimum the selection was judged by

    QStringList accessFailures() const { return trashFailures + downloadsFailures; }
};
// Lists the direct entries of every Trash and of Downloads and measures them. Hidden entries
// (a leading dot) are passed over, as are entries measuring 0 bytes and mount points. A Trash
// entry is listed whatever its age and starts selected when its date in the Trash (trashedDate)
// meets the Trash minimum, an undated one never; a Downloads entry is listed only when it meets
// the Downloads minimum, unselected. A folder that does not exist is empty, not a failure; one
// that cannot be read, or an entry that cannot be read whole, is a failure: an entry that cannot
// be opened at all is not listed, since nothing about it is known. Blocking: call off the main
// thread.
ScanOutput scanFolders(const ScanInput& input, std::stop_token stop = {});

// ---- Filters ----
inline constexpr const char* kAllTypes = "all";
struct Filters {
    QString search;                                // kept as typed; empty: no search
    QString type = QString::fromLatin1(kAllTypes); // "all", "installers", "archives", "documents"
    int ageDays = 0;                               // 0: any age
    bool operator==(const Filters&) const = default;
};
// Whether a name passes a type filter, by its kind in the shared MIME database (core/FileKinds):
// "installers" the packages and images that install software, "archives", "documents" the office
// kinds and plain texts; "all" and any unknown text pass everything.
bool matchesTypeFilter(const QString& name, const QString& type);
// The items that pass the search (name only, case-insensitive), the type (matchesTypeFilter)
// and the age (the item's reference date, the one the list shows, strictly before the cutoff;
// without one its creation date, else modification date; an entry that cannot be read is
// dropped), in their order. With `undatedAreYoung` (the Trash, whose entries are dated by their
// records alone) an item without a reference date is younger than any age and dropped by the age
// filter. No filter set: the list itself, shared, whatever its length.
QList<CacheItem> filteredItems(
    const QList<CacheItem>& items, const Filters& filters, const QDateTime& now, const DateReader& dates, bool undatedAreYoung = false);

// ---- Removal ----
inline constexpr const char* kErrorDomain = "TrashDownloadsCleanup";
inline constexpr const char* kNoLongerExists = "Item no longer exists";        // code 2
inline constexpr const char* kStillExists = "Item still exists after removal"; // code 3
inline constexpr const char* kChangedSinceScan = "Item changed since the scan";

enum class RemovalStatus { removed, failed };
struct RemovalOutcome {
    RemovalStatus status = RemovalStatus::removed;
    QString error; // the description of a failure
};
// Removes the entry permanently, through FileOps below its folder only, after checking that it
// is still the entry that was listed, and checks that it is gone; a Trash entry's .trashinfo
// goes with it. Blocking: call off the main thread.
RemovalOutcome removeItemVerified(const EntryOrigin& origin);

// The removals of one clean-up, several at once. A file system that discards the blocks it frees
// makes each removal of a file whose content is on disk wait for the device (a Trash of 100,000
// small entries takes minutes one removal after another); removals on threads of their own wait
// together. `removeOne(k)` is called once for each k from 0 to `count` - 1, on kRemovalThreads
// threads (the calling one among them), begun in the order of k; once `stop` is requested no
// further one begins. The outcomes, in the order of k, of those begun: the first of the list.
inline constexpr int kRemovalThreads = 8;
QList<RemovalOutcome> removeEach(qsizetype count, const std::function<RemovalOutcome(qsizetype)>& removeOne, std::stop_token stop = {});

} // namespace sz::trash
