#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace sz {

class Clock;

// How much a file or a folder holds: the one measure of a folder's size in the program. Every
// tool that shows, adds up or compares a folder's size asks it here and states its rule in a
// `Rule`; nothing else walks a folder to add sizes, so one folder has one size in every tool.
//
// The walk is one of its own (depth first, its folders shared out among its threads); it reads
// and opens folders as every walk of the program does (linux/folderwalk/FolderWalk.h, shared with
// the file-system walk of TreeWalk.h and the removal of a tree): folders are read with getdents64,
// entries examined with statx, no symbolic link is followed (a link is an entry of its own, never
// what it names), and a folder is opened from its parent's descriptor without following a link.
// However deep or wide the tree, a walk keeps a small, fixed number of descriptors open: a folder
// deeper than that is opened again from the nearest folder still open (never leaving the measured
// folder, never through a link, never onto another mount, its identity checked), so a tree of any
// depth is measured whole under any limit of open files.
namespace foldersize {

enum class Unit : uint8_t {
    bytes,  // the apparent size (the length of the content)
    blocks, // the space allocated on the device (what `du` shows); the length where the file system tells none
};

enum class Kind : uint8_t { file, folder, link, other };

// One entry as the walk meets it, handed to the rule's filter. Its views are valid during the
// call only.
struct Entry {
    std::string_view folder; // the absolute path of the folder that holds it, no trailing slash ("" for "/")
    std::string_view name;
    Kind kind = Kind::other;
    int depth = 1;           // 1 directly inside the measured folder; 0 for a measured file itself
    int64_t size = 0;        // apparent size
    int64_t allocated = 0;   // allocated bytes (the apparent size where the file system tells none)
    int64_t modifiedNs = 0;  // content change, ns since 1970
    bool linked = false;     // a file with more than one name (hard links)
    bool otherMount = false; // on another mount: counts as an entry, adds nothing, is not entered
    bool marked = false;     // it lies below a folder the filter marked
    // Set by the filter on a folder: everything below it is `marked`. A rule that holds for a
    // whole tree is then judged once for it, not again from the path of every entry in it.
    mutable bool markBelow = false;
    uint64_t device = 0; // with `inode`, the identity that hard links share
    uint64_t inode = 0;

    std::string path() const;
    // Reads the first bytes of a regular file through the descriptor of its folder (no path is
    // resolved again, no link followed, its access time left alone where allowed): the count
    // read, or -1.
    int64_t readHead(char* buffer, int64_t length) const;

    int folderFd = -1; // the walk's own
};

// What the filter makes of one entry.
enum class Take : uint8_t {
    count, // counted; a folder is entered
    pass,  // not counted; a folder is still entered, and what it holds may count
    prune, // not counted, and a folder is not entered
    stop,  // the walk ends here (`Result::ended`); what was counted so far stays
};

struct Rule {
    Unit unit = Unit::bytes;
    // A file with several names inside the measure adds its size once (each name still counts
    // as an entry).
    bool linksOnce = true;
    // Another mount is never entered, whatever the rule: an entry on another device or another
    // mount (a bind mount of the same device included) counts as an entry and adds nothing, as
    // every removal leaves it alone (FileOps never crosses a mount), so no size promises what no
    // removal frees. Folders below the measured one that are other mounts, from the mount table
    // (Volumes::MountPoints::inside): not entered either. Where the kernel tells an entry's mount
    // the walk sees them itself; this list is for the kernels that do not, and for tests.
    QStringList otherMounts;
    // Folders at this depth count but are not entered (1: the measured folder's own entries only).
    std::optional<int> maxDepth;
    // The walk ends, marked `timedOut`, once `clock` (the system clock when none) reaches it; the
    // clock is read once for each entry.
    std::optional<QDateTime> deadline;
    const Clock* clock = nullptr;
    // Called for every entry (and for a measured file itself); none counts everything. With more
    // than one thread it is called from all of them at once.
    std::function<Take(const Entry&)> filter;
    // Threads that walk one folder together (sub-folders shared out as they are found); 1 walks on
    // the calling thread alone.
    int threads = 1;
};

struct Result {
    // The sizes in the rule's unit of the counted regular files, a file with several names once
    // under `linksOnce`: the content a folder holds. Folders, links, devices, pipes and sockets
    // are entries that add nothing: a folder's own size is a property of the file system (4096
    // on one, the length of its names on another), a link's the length of the name it holds.
    int64_t bytes = 0;
    // The counted entries below the measured folder, by kind; a measured file (or link) is one.
    int64_t files = 0;
    int64_t folders = 0;
    int64_t links = 0;
    int64_t others = 0;
    int64_t linkedFiles = 0; // counted files with more than one name, each once
    int64_t linkedBytes = 0; // their sizes, counted in `bytes` too
    int64_t unreadable = 0;  // folders that could not be opened or read, entries that could not be examined
    // The first of them the walk met, and why (an errno value): what a tool names when it says it
    // could not read all of a place, so that a place it could not read is never taken for empty.
    std::string firstUnreadable;
    int firstUnreadableError = 0;
    int64_t mountsSkipped = 0; // entries of other mounts met and not entered
    bool exists = false;       // something is at the path
    bool isFolder = false;     // and it is a folder (not a link to one)
    bool opened = false;       // the folder could be opened (what it holds may still be unreadable)
    bool timedOut = false;     // the deadline passed: what was counted by then
    bool stopped = false;      // a stop was requested: what was counted by then
    bool ended = false;        // the filter ended the walk: what was counted by then

    int64_t entries() const { return files + folders + links + others; }
    // The walk saw everything: nothing ended it early, nothing was unreadable.
    bool complete() const { return !timedOut && !stopped && !ended && unreadable == 0; }
};

// Blocking: call it off the main thread. `path` is absolute; the folders above it are resolved as
// usual, the last component is never followed.
Result measure(const QString& path, const Rule& rule = {}, std::stop_token stop = {});
Result measure(std::string_view nativePath, const Rule& rule = {}, std::stop_token stop = {});

} // namespace foldersize

} // namespace sz
