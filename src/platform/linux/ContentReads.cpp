/*
 * Opens files for reading their content and makes sure that what was opened is a regular file.
 * openFolder() gives the base descriptor for openExpected(), which also compares size, inode and
 * device with what the caller expects; readFully() then reads at given offsets without moving the
 * file position.
 */
#include "platform/ContentReads.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::contentreads {

// O_PATH gives a descriptor that serves as a base for openat but cannot itself be read. A symbolic
// link as the last component is refused.
int openFolder(const char* path) { return ::open(path, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

int openExpected(int folder, const char* name, const Expected& expected, bool& noAccessTime)
{
    // O_NONBLOCK keeps the open from waiting for a writer if the name is now a FIFO; fstat below
    // then rejects it.
    const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::openat(folder, name, noAccessTime ? flags | O_NOATIME : flags);
    if (fd < 0 && errno == EPERM && noAccessTime) { // O_NOATIME only on our own files
        fd = ::openat(folder, name, flags);
        // Cleared for the caller too, so its next files skip the attempt that would fail.
        if (fd >= 0)
            noAccessTime = false;
    }
    if (fd < 0)
        return -1;
    struct stat st {};
    // Checked on the open descriptor, not the name, so a rename afterwards cannot change which
    // file was checked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || int64_t(st.st_size) != expected.size || uint64_t(st.st_ino) != expected.inode
        || uint64_t(st.st_dev) != expected.device) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openRegular(const char* path, int64_t* size)
{
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (size)
        *size = int64_t(st.st_size);
    return fd;
}

// Returns fewer bytes than asked only at the end of the file: asked for 10 with 6 left, it gets 6,
// then 0, and returns 6. An error returns -1 even after some bytes were read.
int64_t readFully(int fd, char* buffer, int64_t length, int64_t offset)
{
    int64_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, buffer + got, size_t(length - got), off_t(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

void adviseSequential(int fd) { ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL); }

void close(int fd) { ::close(fd); }

} // namespace sz::contentreads
