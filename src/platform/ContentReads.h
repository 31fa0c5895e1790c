#pragma once

// How the duplicate finder reads files by the million: each opened once, by its name beneath a
// folder held open, and only while it is still the file the walk recorded; read at offsets.

#include <cstdint>

namespace sz::contentreads {

// What the walk recorded of a file; an opened file that no longer matches it is not read.
struct Expected {
    int64_t size = 0;
    uint64_t inode = 0;
    uint64_t device = 0;
};

// A folder held open as the place its files are opened from, its link not followed; -1 when it
// cannot be.
int openFolder(const char* path);
// The regular file `name` in the open folder: read-only, its link not followed, non-blocking (a
// FIFO put in its place cannot hold the reader), and only while it is still `expected`; -1
// otherwise. While `noAccessTime` holds, its access time is left as it is; the first file that
// refuses that (not the user's own) sets it false for the rest of the caller's run.
int openExpected(int folder, const char* name, const Expected& expected, bool& noAccessTime);
// A regular file by its path, read-only, its link not followed; its size in `size`. -1 when it
// cannot be opened or is no regular file.
int openRegular(const char* path, int64_t* size);
// Reads exactly `length` bytes at `offset` unless the file ends or fails first: the count read,
// or -1.
int64_t readFully(int fd, char* buffer, int64_t length, int64_t offset);
// The file is read through from its start: a larger read-ahead pays.
void adviseSequential(int fd);
void close(int fd);

} // namespace sz::contentreads
