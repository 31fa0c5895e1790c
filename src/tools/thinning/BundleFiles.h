#pragma once

#include <QString>

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace sz::thinning {

// One entry of a bundle tree, reached without following any link and without entering another
// mounted file system.
struct TreeEntry {
    enum class Kind : uint8_t { file, directory, symlink, other };
    std::string relativePath; // below the root, "/"-separated
    Kind kind = Kind::other;
    bool hidden = false;   // its own name, or the name of a folder above it, begins with "."
    int64_t size = 0;      // a file's size; for a folder, its size by the one folder measure
    bool fatMagic = false; // a file that begins with the universal magic (when asked for)
};

// Every entry below `root` (a bundle reached through a link is the bundle it names), each folder
// before its contents, walked by the program's one folder measure (platform/FolderSize.h), so a
// folder's size here is its size everywhere. An empty list when the root cannot be opened as a
// folder; a folder that cannot be read adds nothing. With `readMagic`, the files of at least
// `magicMinSize` bytes have their first four bytes read (through the folder's descriptor, so no
// path is resolved again) to set `fatMagic`.
std::vector<TreeEntry> walkTree(const QString& root, bool readMagic = false, int64_t magicMinSize = 4);

// The size of the tree by the one folder measure (hidden entries and the inside of nested bundles
// included); 0 when it cannot be walked.
int64_t directorySize(const QString& root);

// Copies the tree at `source` (a bundle reached through a link is the bundle it names) to
// `destination`, which must not exist yet: FileOps::copyTree, folders, files (cloned where the
// file system allows), links as links, each with its mode and times. On failure `error` says why
// and the partial copy is left for the caller to remove. Once `stop` is requested the copy ends
// between two entries, as a failure ("stopped").
bool copyTree(const QString& source, const QString& destination, QString* error, std::stop_token stop = {});

} // namespace sz::thinning
