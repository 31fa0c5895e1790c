// Opening and reading entries below a folder's descriptor: never through a link, never onto
// another mount. What the removal, the roots and the Trash code all build on.

#include "platform/linux/FileOpsInternal.h"

#include <QList>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sz::fileops {

namespace {

constexpr int kDirRead = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
constexpr int kDirPath = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::atomic<int> g_haveOpenat2{-1}; // -1 not tried yet, 0 missing, 1 present

} // namespace

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

bool statEntry(int dirFd, const char* name, EntryStat* out)
{
    struct statx sx {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
    if (::statx(dirFd, name, flags, STATX_TYPE | STATX_MODE | STATX_INO | STATX_UID | STATX_MNT_ID, &sx) != 0)
        return false;
    out->dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out->ino = sx.stx_ino;
    out->mode = sx.stx_mode;
    out->uid = sx.stx_uid;
    out->hasMountId = (sx.stx_mask & STATX_MNT_ID) != 0;
    out->mountId = out->hasMountId ? sx.stx_mnt_id : 0;
    out->mountRoot = (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    return true;
}

bool onSameMount(const EntryStat& s, const EntryStat& ref)
{
    if (s.dev != ref.dev || s.mountRoot)
        return false;
    return !(s.hasMountId && ref.hasMountId) || s.mountId == ref.mountId;
}

int openBeneath(int rootFd, const EntryStat& rootStat, const QByteArray& relPath, int flags)
{
    // The kernel resolves a path of less than PATH_MAX bytes at once: a deeper entry is reached a
    // piece at a time, each piece beneath the folder the one before it opened.
    if (relPath.size() >= PATH_MAX) {
        const qsizetype cut = relPath.lastIndexOf('/', PATH_MAX - 2);
        if (cut <= 0) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const Fd mid(openBeneath(rootFd, rootStat, relPath.left(cut), O_PATH | O_DIRECTORY));
        if (!mid)
            return -1;
        return openBeneath(mid.get(), rootStat, relPath.mid(cut + 1), flags);
    }
    if (g_haveOpenat2.load(std::memory_order_relaxed) != 0) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC); // links, the last one included, are refused by the resolve flags
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV | RESOLVE_NO_MAGICLINKS;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const int fd = static_cast<int>(::syscall(SYS_openat2, rootFd, relPath.constData(), &how, sizeof how));
            if (fd >= 0) {
                g_haveOpenat2.store(1, std::memory_order_relaxed);
                return fd;
            }
            if (errno == EAGAIN || errno == EINTR)
                continue;
            if (errno == ENOSYS || (errno == EPERM && g_haveOpenat2.load() < 0)) {
                // No openat2 here (an old kernel, or a filter that forbids it): one component at a time.
                g_haveOpenat2.store(0, std::memory_order_relaxed);
                break;
            }
            return -1;
        }
        if (g_haveOpenat2.load(std::memory_order_relaxed) != 0)
            return -1;
    }
    return openBeneathStepwise(rootFd, rootStat, relPath, flags);
}

void useStepwiseResolution(bool on) { g_haveOpenat2.store(on ? 0 : -1); }

int openBeneathStepwise(int rootFd, const EntryStat& rootStat, const QByteArray& relPath, int flags)
{
    const QList<QByteArray> parts = relPath.split('/');
    Fd cur;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray& part = parts.at(i);
        if (part.isEmpty() || part == "." || part == "..") {
            errno = EXDEV;
            return -1;
        }
        const bool last = i == parts.size() - 1;
        const int at = cur ? cur.get() : rootFd;
        const int fd = ::openat(at, part.constData(), last ? (flags | O_NOFOLLOW | O_CLOEXEC) : kDirPath);
        if (fd < 0) {
            if (errno == ENOTDIR || errno == ELOOP) {
                struct stat st {};
                if (::fstatat(at, part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                    errno = ELOOP;
                else
                    errno = ENOTDIR;
            }
            return -1;
        }
        Fd next(fd);
        EntryStat s;
        if (!statEntry(fd, "", &s))
            return -1;
        if (!onSameMount(s, rootStat)) {
            errno = EXDEV;
            return -1;
        }
        cur = std::move(next);
    }
    return cur.release();
}

} // namespace sz::fileops
