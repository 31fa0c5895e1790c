#pragma once

// Descriptor plumbing shared by the removal, the roots and the Trash code.

#include "platform/FileOps.h"

#include <QByteArray>
#include <QString>

#include <stop_token>

#include <cstdint>
#include <utility>

#include <unistd.h>

namespace sz::fileops {

// Owns one descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)) {}
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o) {
            reset();
            m_fd = std::exchange(o.m_fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    explicit operator bool() const { return valid(); }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// What the removal needs to know of one entry, read with statx (never following a link).
struct EntryStat {
    std::uint64_t dev = 0;
    std::uint64_t ino = 0;
    std::uint32_t mode = 0;
    std::uint32_t uid = 0;
    std::uint64_t mountId = 0;
    bool hasMountId = false;
    bool mountRoot = false; // the entry is the root of a mount
};

// statx of `name` inside `dirFd` (an empty name: `dirFd` itself). Sets errno on failure.
bool statEntry(int dirFd, const char* name, EntryStat* out);

// Whether `s` lies on the same mount as `ref` and is not itself the root of a mount.
bool onSameMount(const EntryStat& s, const EntryStat& ref);

// Opens `relPath` (no leading slash, at least one component) below `rootFd` without following
// any link and without crossing a mount, however long the path (one of PATH_MAX bytes or more is
// opened a piece at a time). Returns -1 with errno set: ELOOP for a link on the way, EXDEV for a
// mount crossed.
int openBeneath(int rootFd, const EntryStat& rootStat, const QByteArray& relPath, int flags);

// The same, one component at a time with O_NOFOLLOW, each checked to be on the root's mount:
// what kernels without openat2 get.
int openBeneathStepwise(int rootFd, const EntryStat& rootStat, const QByteArray& relPath, int flags);

// Makes every resolution go one component at a time (as on a kernel without openat2), or lets
// it try openat2 again.
void useStepwiseResolution(bool on);

QString errnoText(int e);

// Removes the folder `name` inside `parentFd` with everything in it, depth-first, leaving alone
// whatever lies on another mount than `mount`; `shown` is how the folder is named in a report.
FileOpResult removeTree(int parentFd, const EntryStat& mount, const QString& shown, const QByteArray& name, std::stop_token stop = {});

// Moves `name` (inside `parentFd`, on the mount of `entry`) to the Trash of its volume.
// `realLocation` is where the entry really lies, `shown` how it is named in a report.
FileOpResult trashEntry(int parentFd, const QByteArray& name, const EntryStat& entry, const QString& realLocation, const QString& shown);

} // namespace sz::fileops
