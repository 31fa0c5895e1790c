#include "tools/thinning/BundleFiles.h"

#include "platform/FolderSize.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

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

// The bundle as the user named it: a bundle reached through a link is the bundle it names.
QString bundleRoot(const QString& root)
{
    return QFileInfo(root).canonicalFilePath();
}

// Whether a folder below the bundle (its path from the bundle) lies in a hidden folder.
bool inHiddenFolder(std::string_view rel)
{
    return !rel.empty() && (rel.front() == '.' || rel.find("/.") != std::string_view::npos);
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
    const QString canonical = bundleRoot(root);
    if (canonical.isEmpty())
        return out;
    const std::string base = QFile::encodeName(canonical).toStdString();
    const size_t prefix = base == "/" ? 1 : base.size() + 1;
    // The folders are listed before what they hold: each file's size goes to the folders above
    // it, through each folder's link to the one above.
    std::unordered_map<std::string, size_t> folders; // a folder's path below the bundle: its entry
    std::vector<size_t> parentOf;                     // for each entry, the folder that holds it
    std::optional<std::string> lastFolder;
    size_t current = SIZE_MAX; // the entry of the folder being read; none for the bundle itself
    std::set<std::pair<uint64_t, uint64_t>> seen; // files with several names: added once
    foldersize::Rule rule;
    rule.filter = [&](const foldersize::Entry& e) {
        if (e.depth == 0)
            return foldersize::Take::prune;
        const std::string_view rel = e.folder.size() >= prefix ? e.folder.substr(prefix) : std::string_view();
        if (!lastFolder || rel != *lastFolder) {
            lastFolder = std::string(rel);
            const auto it = folders.find(*lastFolder);
            current = it == folders.end() ? SIZE_MAX : it->second;
        }
        TreeEntry t;
        t.relativePath = rel.empty() ? std::string(e.name) : std::string(rel).append("/").append(e.name);
        t.hidden = e.name.front() == '.' || inHiddenFolder(rel);
        switch (e.kind) {
        case foldersize::Kind::folder:
            t.kind = TreeEntry::Kind::directory;
            folders.emplace(t.relativePath, out.size());
            break;
        case foldersize::Kind::file: {
            t.kind = TreeEntry::Kind::file;
            t.size = e.size;
            unsigned char b[4] {};
            t.fatMagic = readMagic && e.size >= magicMinSize && e.readHead(reinterpret_cast<char*>(b), 4) == 4 && b[0] == 0xCA
                && b[1] == 0xFE && b[2] == 0xBA && b[3] == 0xBE;
            break;
        }
        case foldersize::Kind::link: t.kind = TreeEntry::Kind::symlink; break;
        case foldersize::Kind::other: t.kind = TreeEntry::Kind::other; break;
        }
        // The folders' sizes are the one folder measure's: the files below, each once.
        if (t.kind == TreeEntry::Kind::file && !e.otherMount && (!e.linked || seen.insert({e.device, e.inode}).second))
            for (size_t i = current; i != SIZE_MAX; i = parentOf[i])
                out[i].size += t.size;
        parentOf.push_back(current);
        out.push_back(std::move(t));
        return foldersize::Take::count;
    };
    foldersize::measure(base, rule);
    return out;
}

int64_t directorySize(const QString& root)
{
    const QString canonical = bundleRoot(root);
    return canonical.isEmpty() ? 0 : foldersize::measure(canonical).bytes;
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
