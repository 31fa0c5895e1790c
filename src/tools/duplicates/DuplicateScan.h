#pragma once

// The search for files of equal content below a set of folders, as a staged pipeline: a parallel
// walk into a compact listing (each folder's path once, each file a small record), buckets of
// equal size (a size met once is never read), a cheap hash of the first block that splits each
// bucket (a file of one block is decided by its SHA-256 at once), the last block of what is left,
// then SHA-256 of the whole of each file that still shares a bucket, on every core. Only the
// files that share a size carry a key, and only those that share the first blocks are read to
// the end. Hard links (same device and inode) are one file; symbolic links are never followed
// nor listed; hidden folders and packages (an application bundle, a photo library) are walked
// like any other folder. Plain C++: no Qt, no assumption about the calling thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace sz::duplicates {

inline constexpr int64_t kMinimumFileSize = 1048576; // 1 MiB
inline constexpr int64_t kHashReadSize = 262144;     // each read of the whole-file digest (fits the core's cache)
inline constexpr int64_t kFirstBlockSize = 4096;     // the block that splits a bucket first (one page)
inline constexpr int64_t kLastBlockSize = 512;       // then the last block of what is left,
inline constexpr int64_t kTailSplitFrom = 65536;     //   for files above this size only

enum class Method { fast, precise };

struct ScanOptions {
    std::vector<std::string> roots;             // absolute folders, walked in this order
    int64_t minSize = kMinimumFileSize;         // smaller files are not considered (at least 1)
    std::vector<std::string> ignoredExtensions; // lower-case, without the dot
    Method method = Method::precise;
    int threads = 0; // 0: one per processor
};

// One file as the walk saw it.
struct FoundFile {
    std::string path;
    int64_t size = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t mtimeNs = 0;
    int64_t birthNs = 0; // 0: the file system keeps no creation time
    int root = 0;        // index into ScanOptions::roots
};

// Files of one key: "<size>_<name>" (fast) or the content's SHA-256 in 64 lower-case hex digits
// (precise). At least two files, each inode once, in walk order (per root in path order).
struct FoundGroup {
    std::string key;
    int64_t size = 0;
    std::vector<FoundFile> files;
};

struct ScanProgress {
    // The walk of the folders begins.
    std::function<void()> walking;
    // `done` of `total` buckets of equal size are decided; called from any thread, often.
    std::function<void(size_t done, size_t total)> analysing;
};

struct ScanStats {
    uint64_t walkedFiles = 0; // regular files at or above the size floor
    uint64_t unreadableFolders = 0;
    std::string firstUnreadableFolder; // of those, the first walked root's first ("" for none)
    uint64_t candidateFiles = 0;       // files that share their size with another inode
    uint64_t bytesRead = 0;
    int64_t walkMs = 0, firstBlockMs = 0, lastBlockMs = 0, restMs = 0; // wall time of the stages
    bool stopped = false;
};

// Blocking. A stop request ends the search soon and gives an empty list.
std::vector<FoundGroup> findDuplicates(
    const ScanOptions& options, std::stop_token stop = {}, const ScanProgress& progress = {}, ScanStats* stats = nullptr);

// The lower-cased text after the last dot of the last path component; empty without a dot.
std::string lowerExtension(const std::string& path);

// 32 digest bytes as 64 lower-case hexadecimal digits.
std::string hexString(const unsigned char* digest);

// The SHA-256 of the whole file, read in kHashReadSize pieces without following a link; none when
// it cannot be opened or read, or when `stop` is requested.
std::optional<std::string> sha256Hex(const std::string& path, std::stop_token stop = {});

// Whether two regular files hold the same bytes. They are read side by side without following a
// link, the first and the last block first (where files that differ most often do), then the
// rest in kHashReadSize pieces, and the reading ends at the first piece that differs; files of
// different sizes differ without a read. `unreadable` when either cannot be opened or read to
// the end, or when `stop` is requested: that proves nothing either way.
enum class ContentComparison { same, differs, unreadable };
ContentComparison compareContent(const std::string& a, const std::string& b, std::stop_token stop = {});

} // namespace sz::duplicates
