#include "platform/ShredFiles.h"

#include "FolderWalk.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sz::shredfiles {

void Fd::reset()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int close(int fd) { return ::close(fd); }

namespace {
bool statWith(int dirfd, const char* name, Stat& out, bool emptyPath)
{
    struct statx sx {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (emptyPath ? AT_EMPTY_PATH : 0);
    if (::statx(dirfd, name, flags, STATX_BASIC_STATS | STATX_MNT_ID, &sx) != 0)
        return false;
    out.folder = S_ISDIR(sx.stx_mode);
    out.regular = S_ISREG(sx.stx_mode);
    out.size = qint64(sx.stx_size);
    out.nlink = sx.stx_nlink;
    out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out.ino = sx.stx_ino;
    out.hasMnt = (sx.stx_mask & STATX_MNT_ID) != 0;
    out.mnt = sx.stx_mnt_id;
    return true;
}
} // namespace

bool statAt(int dirfd, const char* name, Stat& out) { return statWith(dirfd, name, out, false); }
bool statFd(int fd, Stat& out) { return statWith(fd, "", out, true); }

bool listNames(int dirfd, std::vector<std::string>& names)
{
    // Read from the start, whatever was read on the descriptor before.
    const int dup = ::fcntl(dirfd, F_DUPFD_CLOEXEC, 0);
    if (dup < 0)
        return false;
    std::vector<char> buffer(folderwalk::kListBuffer);
    const bool read = ::lseek(dup, 0, SEEK_SET) == 0 && folderwalk::forEachName(dup, buffer, [&names](const char* name, unsigned char) {
        names.emplace_back(name);
        return true;
    }) == folderwalk::Listed::whole;
    const int err = read ? 0 : errno;
    ::close(dup);
    errno = err;
    return read;
}

Fd openFolderAt(int dirfd, const char* name) { return Fd(::openat(dirfd, name, folderwalk::kOpenFolder)); }

Fd openFolderPath(const QByteArray& nativePath) { return Fd(::open(nativePath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)); }

Fd openForOverwrite(int dirfd, const char* name)
{
    return Fd(::openat(dirfd, name, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
}

qint64 writeAt(int fd, const void* data, std::size_t size, qint64 offset) { return ::pwrite(fd, data, size, off_t(offset)); }

int syncData(int fd) { return ::fdatasync(fd); }

void randomBytes(unsigned char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::getrandom(data + done, size - done, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The kernel's generator does not fail once seeded; never leave the buffer predictable.
            std::abort();
        }
        done += std::size_t(n);
    }
}

std::optional<int> removeUserAttributes(int fd)
{
    ssize_t length = ::flistxattr(fd, nullptr, 0);
    if (length < 0)
        return errno == ENOTSUP ? std::nullopt : std::optional<int>(errno);
    if (length == 0)
        return std::nullopt;
    std::vector<char> names(std::size_t(length) + 1, '\0');
    length = ::flistxattr(fd, names.data(), names.size() - 1);
    if (length < 0)
        return errno;
    for (const char* p = names.data(); p < names.data() + length; p += std::strlen(p) + 1) {
        if (std::strncmp(p, "user.", 5) != 0)
            continue;
        if (::fremovexattr(fd, p) != 0 && errno != ENODATA)
            return errno;
    }
    return std::nullopt;
}

int renameWithoutReplacing(int dirfd, const char* from, const char* to)
{
    if (::renameat2(dirfd, from, dirfd, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int err = errno;
    // File systems without the flag: `to` is a fresh random name, checked to be free.
    if (err != EINVAL || !gone(dirfd, to))
        return errno = err, -1;
    return ::renameat(dirfd, from, dirfd, to);
}

int removeFileAt(int dirfd, const char* name) { return ::unlinkat(dirfd, name, 0); }

int removeFolderAt(int dirfd, const char* name) { return ::unlinkat(dirfd, name, AT_REMOVEDIR); }

bool gone(int dirfd, const char* name)
{
    Stat st;
    return !statAt(dirfd, name, st) && errno == ENOENT;
}

} // namespace sz::shredfiles
