#pragma once

// Reading a folder through its descriptor, without Qt, so that the privileged helper and the
// supervisor of child processes share it: the one loop over getdents64, and the one way a folder
// is opened and checked on the way down and back up, under every walk and listing of a folder (the
// measure of a folder's size, the file-system walk, the removal of a tree, the shredder's walk,
// the helper's removals). Each walk keeps its own order (a parallel queue, a bounded depth-first
// stack, a removal that lists a folder whole before it changes it) and its own rule for mounts;
// the steps they take with descriptors are these.

#include <cerrno>
#include <cstdint>
#include <span>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sz::folderwalk {

// A folder is opened from the one that holds it with these: never through a symbolic link (the
// open fails with ELOOP or ENOTDIR), its descriptor never inherited by a child process.
inline constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

// The size of a buffer that reads a folder in few calls; any size that holds one entry works.
inline constexpr std::size_t kListBuffer = 32 * 1024;

enum class Listed : std::uint8_t {
    whole,  // every name was handed over
    ended,  // `each` asked to end
    failed, // the folder could not be read further: errno says why
};

// Hands `each(name, type)` every name of the folder open on `fd` from where its offset stands,
// "." and ".." left out; `type` is the entry's DT_ value (DT_UNKNOWN where the file system tells
// none) and `name` is valid during the call only. `each` returns false to end the reading.
// `buffer` must be aligned for the kernel's records (8 bytes).
template <class Each>
Listed forEachName(int fd, std::span<char> buffer, Each&& each)
{
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Listed::failed;
        }
        if (n == 0)
            return Listed::whole;
        for (ssize_t pos = 0; pos < n;) {
            const auto* e = reinterpret_cast<const struct dirent64*>(buffer.data() + pos);
            pos += e->d_reclen;
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            if (!each(name, e->d_type))
                return Listed::ended;
        }
    }
}

// Whether `fd` is open on the entry `device`/`inode` (read without following a link): what a walk
// checks of a folder it opened again, through ".." or along a path, before it trusts it to be the
// folder it listed.
inline bool isEntry(int fd, std::uint64_t device, std::uint64_t inode)
{
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, STATX_INO, &sx) != 0)
        return false;
    return makedev(sx.stx_dev_major, sx.stx_dev_minor) == device && sx.stx_ino == inode;
}

// Opens the folder above the one open on `fd` (through "..", never through a link) and checks that
// it is still the folder `device`/`inode` the walk came down through: how a walk that let go of a
// folder's descriptor climbs back to it. `moved` when another folder stands there now; otherwise
// a failure leaves errno set.
struct Above {
    int fd = -1;
    bool moved = false;
};
inline Above openAbove(int fd, std::uint64_t device, std::uint64_t inode)
{
    const int up = ::openat(fd, "..", kOpenFolder);
    if (up < 0)
        return {};
    if (!isEntry(up, device, inode)) {
        ::close(up);
        return {-1, true};
    }
    return {up, false};
}

} // namespace sz::folderwalk
