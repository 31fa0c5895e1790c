#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sz {

// The parallel walk of the file system that finds the regular files below a folder by size and
// age: behind the machine's metadata query (MetadataQuery.h), usable on its own (benchmarks,
// tools). Directories are read through their descriptors (as every walk of the program reads
// them) and files measured with statx on several threads; every directory is opened relative to
// the root without following a link and without crossing a mount. When the
// device has to be read (its metadata is not in memory), the walk takes on more threads, so that
// more reads are outstanding at once; a walk of cached metadata keeps the few it started with.
namespace treewalk {

struct Options {
    std::string root;                         // absolute folder
    int64_t minSize = 0;                      // regular files at or above this size
    std::optional<int64_t> changedBeforeNs;   // content changed strictly before (ns since epoch)
    std::vector<std::string> skipDirs;        // absolute folders not entered
    std::vector<std::string> skipDirNames;    // folder names not entered
    std::vector<std::string> skipDirSuffixes; // folders whose names end so (ASCII case ignored) are not entered
    std::vector<std::string> skipExtensions; // files whose lower-cased extension (after the last dot, lower-case here) is one of these do not match
    int threads = 0;                         // 0: picks from the processors, more while the device is read; N: exactly N
    bool collect = true;                     // false: count only (stats), keep no list
};

struct File {
    std::string path;
    int64_t size = 0;
    int64_t mtimeNs = 0;
    uint64_t device = 0; // with `inode`, the file's identity: hard links share both
    uint64_t inode = 0;
    int64_t birthNs = 0; // creation time; 0 when the file system keeps none
};

struct Stats {
    uint64_t directories = 0;    // read
    uint64_t files = 0;          // regular files seen
    uint64_t bytes = 0;          // their apparent sizes
    uint64_t matched = 0;        // files that matched the predicate
    uint64_t mountsSkipped = 0;  // mount points met and not entered
    uint64_t unreadable = 0;     // directories that could not be opened or read
    std::string firstUnreadable; // of those, the one whose path comes first in byte order ("" for none)
    unsigned threads = 0;        // threads the walk ended with
    bool stopped = false;        // the walk ended early; the list holds what was found by then
};

// Blocking. The found files in path order. A stop request ends the walk soon; what was found
// until then is returned.
std::vector<File> run(const Options& options, std::stop_token stop = {}, Stats* stats = nullptr);

// Threads for work that reads many small pieces from one device (a walk, the first blocks of many
// files): `warmThreads()` while what is read is in memory, where the processors and the kernel's
// locks set the pace; `deviceThreads(device)` while the device has to be read, about as many as
// the reads it serves at once.
unsigned warmThreads();
unsigned deviceThreads(uint64_t device);
// Block reads the calling thread has waited for since it started, in 512-byte units: more than
// before tells that the data was not in memory.
long threadBlockReads();

// The matched files of one or more walks kept compactly, for walks of a great many files: each
// folder's path and its files' names are stored once, each file as a fixed-size record.
struct Entry {
    int64_t size = 0;
    int64_t mtimeNs = 0;
    int64_t birthNs = 0; // 0 when the file system keeps none
    uint64_t inode = 0;
    uint32_t nameOffset = 0; // into its folder's `names`
    uint16_t device = 0;     // index into Listing::devices
    uint8_t nameLength = 0;  // a name has at most 255 bytes
    bool linked = false;     // the file has more than one name (hard links)
};

struct Folder {
    std::string_view rel;         // below its root, without a leading slash; "" for the root itself
    std::string_view names;       // the names of its files, one after another
    std::span<const Entry> files; // in the order the folder lists them (not sorted: few callers need it)
    uint32_t root = 0;            // index into Listing::roots
};

// Memory mapped in one piece, unmapped with its owner.
class MappedBlock {
public:
    MappedBlock(void* base, size_t size) : m_base(base), m_size(size) {}
    MappedBlock(MappedBlock&& o) noexcept : m_base(std::exchange(o.m_base, nullptr)), m_size(o.m_size) {}
    MappedBlock& operator=(MappedBlock&& o) noexcept
    {
        std::swap(m_base, o.m_base);
        std::swap(m_size, o.m_size);
        return *this;
    }
    MappedBlock(const MappedBlock&) = delete;
    MappedBlock& operator=(const MappedBlock&) = delete;
    ~MappedBlock();

private:
    void* m_base = nullptr;
    size_t m_size = 0;
};

struct Listing {
    Listing() = default;
    Listing(const Listing&) = delete; // `folders` points into `memory`
    Listing& operator=(const Listing&) = delete;
    Listing(Listing&&) = default;
    Listing& operator=(Listing&&) = default;

    std::vector<std::string> roots; // as walked, without a trailing slash
    std::vector<uint64_t> devices;  // the devices the files lie on
    // The folders that hold matched files: root by root, each root's in tree order (a folder
    // before the folders below it, sibling folders in byte order of their names).
    std::vector<const Folder*> folders;
    std::vector<MappedBlock> memory; // holds the folders, their paths and their files' records and names

    std::string_view name(const Folder& folder, const Entry& entry) const
    {
        return folder.names.substr(entry.nameOffset, entry.nameLength);
    }
    std::string path(const Folder& folder, const Entry& entry) const;
    size_t fileCount() const;
};

// Blocking. Walks one more root and adds its matched files to `listing` (`collect` is ignored);
// `stats` counts this root alone. A stop request ends the walk soon; what was found stays.
void list(const Options& options, Listing& listing, std::stop_token stop = {}, Stats* stats = nullptr);

} // namespace treewalk

} // namespace sz
