// Copying a folder on descriptors (see FileOps.h): the source walked by the one folder walk, the
// copy made below the descriptor of the folder it goes to.

#include "platform/FileOps.h"
#include "platform/FolderSize.h"
#include "platform/linux/FileOpsInternal.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sz::FileOps {

namespace {

using fileops::EntryStat;
using fileops::errnoText;
using fileops::Fd;

constexpr int kCopyFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
constexpr unsigned kCopyStatMask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME;

// The mode and times an entry passes on to its copy.
struct Kept {
    mode_t mode = 0;
    struct timespec times[2]{}; // access, modification
};

// `name` inside `folderFd` (an empty name: `folderFd` itself), never through a link; false (errno
// set) when it cannot be examined or is no longer the entry `device` and `inode` name.
bool examineForCopy(int folderFd, const char* name, uint64_t device, uint64_t inode, Kept* kept, int64_t* size = nullptr)
{
    struct statx sx {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
    if (::statx(folderFd, name, flags, kCopyStatMask, &sx) != 0)
        return false;
    if (makedev(sx.stx_dev_major, sx.stx_dev_minor) != device || sx.stx_ino != inode) {
        errno = ESTALE; // replaced since the walk met it
        return false;
    }
    kept->mode = sx.stx_mode;
    kept->times[0] = {time_t(sx.stx_atime.tv_sec), long(sx.stx_atime.tv_nsec)};
    kept->times[1] = {time_t(sx.stx_mtime.tv_sec), long(sx.stx_mtime.tv_nsec)};
    if (size)
        *size = int64_t(sx.stx_size);
    return true;
}

// The contents of `in` written to `out`: cloned where the file system shares blocks, else copied
// in the kernel, else read and written from where the faster forms stopped.
bool cloneContents(int in, int out, int* err)
{
    if (::ioctl(out, FICLONE, in) == 0)
        return true;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n > 0)
            continue;
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
            break;
        *err = errno;
        return false;
    }
    std::vector<char> buf(1 << 20);
    for (;;) {
        const ssize_t r = ::read(in, buf.data(), buf.size());
        if (r == 0)
            return true;
        if (r < 0) {
            if (errno == EINTR)
                continue;
            *err = errno;
            return false;
        }
        for (ssize_t off = 0; off < r;) {
            const ssize_t w = ::write(out, buf.data() + off, size_t(r - off));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                *err = errno;
                return false;
            }
            off += w;
        }
    }
}

class TreeCopy {
public:
    TreeCopy(std::string base, Fd destination, const EntryStat& destinationStat)
        : m_base(std::move(base)),
          m_root(std::move(destination)),
          m_rootStat(destinationStat)
    {
    }

    foldersize::Take take(const foldersize::Entry& e)
    {
        using foldersize::Kind;
        if (e.depth == 0)
            return foldersize::Take::prune;
        std::string_view rel = e.folder.substr(std::min(m_base.size(), e.folder.size()));
        if (!rel.empty() && rel.front() == '/')
            rel.remove_prefix(1);
        std::string shown = rel.empty() ? std::string(e.name) : std::string(rel).append("/").append(e.name);
        if (e.otherMount)
            return fail(shown, EXDEV);
        const int into = folderFor(rel);
        if (into < 0)
            return fail(std::string(rel), errno);
        const std::string name(e.name);
        switch (e.kind) {
        case Kind::folder: {
            Made made;
            if (!examineForCopy(e.folderFd, name.c_str(), e.device, e.inode, &made.kept))
                return fail(shown, errno);
            if (::mkdirat(into, name.c_str(), 0700) != 0)
                return fail(shown, errno);
            made.rel = std::move(shown);
            m_made.push_back(std::move(made));
            return foldersize::Take::count;
        }
        case Kind::file: {
            int err = 0;
            if (!copyFile(e, name, into, &err))
                return fail(shown, err);
            return foldersize::Take::count;
        }
        case Kind::link: {
            Kept kept;
            int64_t size = 0;
            if (!examineForCopy(e.folderFd, name.c_str(), e.device, e.inode, &kept, &size))
                return fail(shown, errno);
            std::vector<char> target(size_t(std::max<int64_t>(size, PATH_MAX)) + 1);
            const ssize_t n = ::readlinkat(e.folderFd, name.c_str(), target.data(), target.size() - 1);
            if (n < 0)
                return fail(shown, errno);
            target[size_t(n)] = 0;
            if (::symlinkat(target.data(), into, name.c_str()) != 0)
                return fail(shown, errno);
            ::utimensat(into, name.c_str(), kept.times, AT_SYMLINK_NOFOLLOW);
            return foldersize::Take::count;
        }
        case Kind::other:
            // Sockets, pipes and devices have no place in a copy and are left out.
            return foldersize::Take::pass;
        }
        return foldersize::Take::pass;
    }

    // The folders made get their modes and times once all they hold is in place (a file added
    // changes a folder's time, a folder without write permission takes nothing more), the
    // deepest first, so a folder that may not be entered any more is one whose copy is whole.
    void finishFolders(const Kept& root)
    {
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
            const Fd fd(fileops::openBeneath(m_root.get(), m_rootStat, QByteArray::fromStdString(it->rel), kCopyFolderFlags));
            if (!fd)
                continue;
            ::fchmod(fd.get(), it->kept.mode & 07777);
            ::futimens(fd.get(), it->kept.times);
        }
        m_current.reset();
        ::fchmod(m_root.get(), root.mode & 07777);
        ::futimens(m_root.get(), root.times);
    }

    QString error;

private:
    struct Made {
        std::string rel;
        Kept kept;
    };

    foldersize::Take fail(const std::string& shown, int err)
    {
        error = (shown.empty() ? QString() : QFile::decodeName(QByteArray::fromStdString(shown)) + QStringLiteral(": ")) + errnoText(err);
        return foldersize::Take::stop;
    }

    // The copy of the folder the walk is in: the walk hands over a folder's entries one after
    // another, so one descriptor is kept, for the folder whose entries come now.
    int folderFor(std::string_view rel)
    {
        if (rel.empty())
            return m_root.get();
        if (!m_current || rel != m_currentRel) {
            m_current = Fd(fileops::openBeneath(m_root.get(), m_rootStat, QByteArray(rel.data(), qsizetype(rel.size())), kCopyFolderFlags));
            m_currentRel = rel;
        }
        return m_current.get();
    }

    bool copyFile(const foldersize::Entry& e, const std::string& name, int into, int* err)
    {
        const Fd in(::openat(e.folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        Kept kept;
        if (!in || !examineForCopy(in.get(), "", e.device, e.inode, &kept)) {
            *err = errno;
            return false;
        }
        if (!S_ISREG(kept.mode)) {
            *err = ESTALE;
            return false;
        }
        Fd out(::openat(into, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out) {
            *err = errno;
            return false;
        }
        if (!cloneContents(in.get(), out.get(), err))
            return false;
        if (::fchmod(out.get(), kept.mode & 07777) != 0) {
            *err = errno;
            return false;
        }
        ::futimens(out.get(), kept.times);
        if (::close(out.release()) != 0) {
            *err = errno;
            return false;
        }
        return true;
    }

    const std::string m_base;
    const Fd m_root;
    const EntryStat m_rootStat;
    std::vector<Made> m_made;
    Fd m_current;
    std::string m_currentRel;
};

} // namespace

bool copyTree(const QString& source, const QString& destination, QString* error, std::stop_token stop)
{
    std::string src = QFile::encodeName(source).toStdString();
    while (src.size() > 1 && src.back() == '/')
        src.pop_back();
    const QByteArray dst = QFile::encodeName(destination);
    // The folder's own mode and times, and that it is one: the walk opens it again without
    // following a link, and a folder put in its place since is not the one copied.
    Kept root;
    struct statx sx {};
    if (::statx(AT_FDCWD, src.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kCopyStatMask, &sx) != 0) {
        *error = errnoText(errno);
        return false;
    }
    if (!S_ISDIR(sx.stx_mode)) {
        *error = errnoText(S_ISLNK(sx.stx_mode) ? ELOOP : ENOTDIR);
        return false;
    }
    if (::mkdir(dst.constData(), 0700) != 0) {
        *error = errnoText(errno);
        return false;
    }
    Fd out(::open(dst.constData(), kCopyFolderFlags));
    EntryStat outStat;
    if (!out || !fileops::statEntry(out.get(), "", &outStat)) {
        *error = errnoText(errno);
        return false;
    }
    TreeCopy copy(src == "/" ? std::string() : src, std::move(out), outStat);
    foldersize::Rule rule;
    rule.filter = [&copy](const foldersize::Entry& e) { return copy.take(e); };
    const foldersize::Result walked = foldersize::measure(std::string_view(src), rule, stop);
    if (walked.ended) {
        *error = copy.error;
        return false;
    }
    if (walked.stopped || stop.stop_requested()) {
        *error = QStringLiteral("stopped");
        return false;
    }
    if (!walked.opened) {
        *error = QStringLiteral("the folder could not be opened");
        return false;
    }
    if (walked.unreadable > 0) {
        *error = QStringLiteral("%1 entries could not be read").arg(walked.unreadable);
        return false;
    }
    root.mode = sx.stx_mode;
    root.times[0] = {time_t(sx.stx_atime.tv_sec), long(sx.stx_atime.tv_nsec)};
    root.times[1] = {time_t(sx.stx_mtime.tv_sec), long(sx.stx_mtime.tv_nsec)};
    copy.finishFolders(root);
    return true;
}

} // namespace sz::FileOps
