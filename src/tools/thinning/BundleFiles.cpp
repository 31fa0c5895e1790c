#include "tools/thinning/BundleFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::thinning {

namespace {

class Walker {
public:
    Walker(std::vector<TreeEntry>& out, bool readMagic, int64_t magicMinSize) : m_out(out), m_readMagic(readMagic), m_minSize(magicMinSize) {}

    // Walks the folder open at `fd` (taken over), adding its entries; returns their file bytes.
    int64_t walk(int fd, const std::string& prefix, bool hidden, dev_t device)
    {
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return 0;
        }
        int64_t total = 0;
        while (const dirent* e = ::readdir(dir)) {
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            TreeEntry entry;
            entry.relativePath = prefix.empty() ? std::string(name) : prefix + '/' + name;
            entry.hidden = hidden || name[0] == '.';
            struct stat st {};
            const unsigned char type = e->d_type;
            if (type == DT_LNK) {
                entry.kind = TreeEntry::Kind::symlink;
                m_out.push_back(std::move(entry));
                continue;
            }
            if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISREG(st.st_mode)) {
                entry.kind = TreeEntry::Kind::file;
                entry.size = st.st_size;
                total += st.st_size;
                if (m_readMagic && st.st_size >= m_minSize)
                    entry.fatMagic = hasFatMagic(::dirfd(dir), name);
                m_out.push_back(std::move(entry));
            } else if (S_ISDIR(st.st_mode)) {
                entry.kind = TreeEntry::Kind::directory;
                const size_t index = m_out.size();
                const bool entryHidden = entry.hidden;
                std::string path = entry.relativePath;
                m_out.push_back(std::move(entry));
                if (st.st_dev != device)
                    continue; // another mount: listed, never entered
                const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child < 0)
                    continue;
                const int64_t bytes = walk(child, path, entryHidden, device);
                m_out[index].size = bytes;
                total += bytes;
            } else {
                entry.kind = S_ISLNK(st.st_mode) ? TreeEntry::Kind::symlink : TreeEntry::Kind::other;
                m_out.push_back(std::move(entry));
            }
        }
        ::closedir(dir);
        return total;
    }

private:
    static bool hasFatMagic(int dirFd, const char* name)
    {
        const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOATIME);
        const int f = fd >= 0 ? fd : ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (f < 0)
            return false;
        unsigned char b[4];
        const bool fat = ::pread(f, b, 4, 0) == 4 && b[0] == 0xCA && b[1] == 0xFE && b[2] == 0xBA && b[3] == 0xBE;
        ::close(f);
        return fat;
    }

    std::vector<TreeEntry>& m_out;
    bool m_readMagic = false;
    int64_t m_minSize = 4;
};

int openRoot(const QString& root, dev_t* device)
{
    const int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    *device = st.st_dev;
    return fd;
}

int64_t sizeOnly(int fd, dev_t device)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return 0;
    }
    int64_t total = 0;
    while (const dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (e->d_type == DT_LNK)
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode)) {
            total += st.st_size;
        } else if (S_ISDIR(st.st_mode) && st.st_dev == device) {
            const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                total += sizeOnly(child, device);
        }
    }
    ::closedir(dir);
    return total;
}

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool copyFileContents(int in, int out, int* err)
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
    // Plain reads and writes from where the faster forms stopped.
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
        ssize_t off = 0;
        while (off < r) {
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

// Copies the contents of the folder open at `src` into the (new, empty) folder open at `dst`,
// stopping between two entries once `stop` is requested.
bool copyContents(int src, int dst, QString* error, const std::stop_token& stop)
{
    DIR* dir = ::fdopendir(src);
    if (!dir) {
        *error = errnoText(errno);
        ::close(src);
        ::close(dst);
        return false;
    }
    bool ok = true;
    while (ok) {
        if (stop.stop_requested()) {
            *error = QStringLiteral("stopped");
            ok = false;
            break;
        }
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            if (errno != 0) {
                *error = errnoText(errno);
                ok = false;
            }
            break;
        }
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            *error = errnoText(errno);
            ok = false;
            break;
        }
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (S_ISREG(st.st_mode)) {
            const int in = ::openat(::dirfd(dir), name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (in < 0) {
                *error = QFile::decodeName(name) + QStringLiteral(": ") + errnoText(errno);
                ok = false;
                break;
            }
            const int out = ::openat(dst, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            int err = 0;
            bool fileOk = out >= 0 || (err = errno, false);
            fileOk = fileOk && copyFileContents(in, out, &err);
            fileOk = fileOk && (::fchmod(out, st.st_mode & 07777) == 0 || (err = errno, false));
            if (fileOk)
                ::futimens(out, times);
            if (out >= 0 && ::close(out) != 0 && fileOk) {
                err = errno;
                fileOk = false;
            }
            ::close(in);
            if (!fileOk) {
                *error = QFile::decodeName(name) + QStringLiteral(": ") + errnoText(err);
                ok = false;
            }
        } else if (S_ISLNK(st.st_mode)) {
            std::vector<char> target(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
            const ssize_t n = ::readlinkat(::dirfd(dir), name, target.data(), target.size() - 1);
            if (n < 0 || ::symlinkat((target[size_t(n)] = 0, target.data()), dst, name) != 0) {
                *error = QFile::decodeName(name) + QStringLiteral(": ") + errnoText(errno);
                ok = false;
                break;
            }
            ::utimensat(dst, name, times, AT_SYMLINK_NOFOLLOW);
        } else if (S_ISDIR(st.st_mode)) {
            if (::mkdirat(dst, name, 0700) != 0) {
                *error = QFile::decodeName(name) + QStringLiteral(": ") + errnoText(errno);
                ok = false;
                break;
            }
            const int childSrc = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const int childDst = ::openat(dst, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (childSrc < 0 || childDst < 0) {
                *error = QFile::decodeName(name) + QStringLiteral(": ") + errnoText(errno);
                if (childSrc >= 0)
                    ::close(childSrc);
                if (childDst >= 0)
                    ::close(childDst);
                ok = false;
                break;
            }
            const int keep = ::dup(childDst);
            ok = copyContents(childSrc, childDst, error, stop);
            if (keep >= 0) {
                if (ok) {
                    ::fchmod(keep, st.st_mode & 07777);
                    ::futimens(keep, times);
                }
                ::close(keep);
            }
        }
        // Sockets, pipes and devices have no place in a bundle copy and are left out.
    }
    ::closedir(dir);
    ::close(dst);
    return ok;
}

} // namespace

std::vector<TreeEntry> walkTree(const QString& root, bool readMagic, int64_t magicMinSize)
{
    std::vector<TreeEntry> out;
    dev_t device = 0;
    const int fd = openRoot(root, &device);
    if (fd < 0)
        return out;
    Walker(out, readMagic, magicMinSize).walk(fd, std::string(), false, device);
    return out;
}

int64_t directorySize(const QString& root)
{
    dev_t device = 0;
    const int fd = openRoot(root, &device);
    if (fd < 0)
        return 0;
    return sizeOnly(fd, device);
}

bool copyTree(const QString& source, const QString& destination, QString* error, std::stop_token stop)
{
    const QByteArray src = QFile::encodeName(source);
    const QByteArray dst = QFile::encodeName(destination);
    const int in = ::open(src.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (in < 0) {
        *error = errnoText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || ::mkdir(dst.constData(), 0700) != 0) {
        *error = errnoText(errno);
        ::close(in);
        return false;
    }
    const int out = ::open(dst.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (out < 0) {
        *error = errnoText(errno);
        ::close(in);
        return false;
    }
    const int keep = ::dup(out);
    const bool ok = copyContents(in, out, error, stop);
    if (keep >= 0) {
        if (ok) {
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            ::fchmod(keep, st.st_mode & 07777);
            ::futimens(keep, times);
        }
        ::close(keep);
    }
    return ok;
}

} // namespace sz::thinning
