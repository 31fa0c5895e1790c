#include "platform/PathStat.h"

#include "platform/linux/FileOpsInternal.h"

#include "FolderWalk.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sz::pathstat {

namespace {

qint64 nsOf(const struct statx_timestamp& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

std::optional<Info> query(const char* path, bool follow, int* error)
{
    struct statx sx {};
    const int flags = (follow ? 0 : AT_SYMLINK_NOFOLLOW) | AT_NO_AUTOMOUNT;
    if (::statx(AT_FDCWD, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    Info i;
    const mode_t m = sx.stx_mode;
    i.kind = S_ISREG(m) ? Kind::file : S_ISDIR(m) ? Kind::folder : S_ISLNK(m) ? Kind::link : Kind::other;
    using S = Info::Special;
    i.special = S_ISCHR(m) || S_ISBLK(m) ? S::device : S_ISSOCK(m) ? S::socket : S_ISFIFO(m) ? S::pipe : S::none;
    i.size = qint64(sx.stx_size);
    i.device = quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor));
    i.inode = quint64(sx.stx_ino);
    i.mode = quint32(m & 07777);
    i.owner = quint32(sx.stx_uid);
    i.links = quint64(sx.stx_nlink);
    i.modifiedNs = nsOf(sx.stx_mtime);
    i.changedNs = nsOf(sx.stx_ctime);
    if (sx.stx_mask & STATX_BTIME)
        i.birthNs = nsOf(sx.stx_btime);
    return i;
}

std::optional<QByteArray> readRegular(const QByteArray& path, qint64 limit, bool whole)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (whole && st.st_size > limit)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray data(qsizetype(whole ? st.st_size : std::min<qint64>(limit, st.st_size)), '\0');
    qsizetype got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    data.truncate(got);
    return data;
}

bool writeAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= size_t(w);
    }
    return true;
}

// Copies `size` bytes from `offset` of `in` to the start of `out`: in the kernel where it can,
// else by reads and writes. Sets `err` on failure.
bool copyPiece(int in, int out, off_t offset, size_t size, int* err)
{
    off_t inOff = offset;
    size_t left = size;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(in, &inOff, out, nullptr, left, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (left == size && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
                break; // not offered here: plain reads and writes below
            *err = errno;
            return false;
        }
        if (n == 0) {
            *err = EIO;
            return false;
        }
        left -= size_t(n);
    }
    if (left == 0)
        return true;
    std::vector<char> buf(1 << 20);
    while (left > 0) {
        const ssize_t r = ::pread(in, buf.data(), std::min(left, buf.size()), inOff);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            *err = r < 0 ? errno : EIO;
            return false;
        }
        if (!writeAll(out, buf.data(), size_t(r))) {
            *err = errno;
            return false;
        }
        inOff += r;
        left -= size_t(r);
    }
    return true;
}

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

} // namespace

std::optional<Info> entry(const QString& path, int* error) { return query(QFile::encodeName(path).constData(), false, error); }

std::optional<Info> entry(const QByteArray& nativePath, int* error) { return query(nativePath.constData(), false, error); }

std::optional<Info> target(const QString& path, int* error) { return query(QFile::encodeName(path).constData(), true, error); }

std::optional<QList<QByteArray>> folderEntryNames(const QByteArray& nativeFolder, Link link, int* error)
{
    const int fd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (link == Link::refuse ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    const fileops::Fd folder(fd);
    QList<QByteArray> out;
    std::vector<char> buffer(folderwalk::kListBuffer);
    const folderwalk::Listed listed = folderwalk::forEachName(folder.get(), buffer, [&out](const char* name, unsigned char) {
        out << QByteArray(name);
        return true;
    });
    if (listed == folderwalk::Listed::failed) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    return out;
}

std::optional<QStringList> folderNames(const QString& folder, Link link, int* error)
{
    const std::optional<QList<QByteArray>> names = folderEntryNames(QFile::encodeName(folder), link, error);
    if (!names)
        return std::nullopt;
    QStringList out;
    out.reserve(names->size());
    for (const QByteArray& n : *names)
        out << QFile::decodeName(n);
    return out;
}

QStringList sortedFolderNames(const QString& folder)
{
    QStringList names = folderNames(folder).value_or(QStringList());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QByteArray> linkText(const QString& path)
{
    char target[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    if (n <= 0 || n == ssize_t(sizeof target))
        return std::nullopt;
    return QByteArray(target, int(n));
}

std::optional<qint64> recordLockHolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    const bool read = ::fcntl(fd, F_GETLK, &l) == 0;
    ::close(fd);
    if (!read)
        return std::nullopt;
    return l.l_type == F_UNLCK ? 0 : qint64(l.l_pid);
}

std::optional<QByteArray> readSmallFile(const QByteArray& nativePath, qint64 limit) { return readRegular(nativePath, limit, true); }

std::optional<QByteArray> readFileStart(const QString& path, qint64 count) { return readRegular(QFile::encodeName(path), count, false); }

std::optional<QList<QByteArray>> readFileRanges(const QString& path, const QList<std::pair<qint64, qint64>>& ranges)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QList<QByteArray> out;
    for (const auto& [offset, count] : ranges) {
        QByteArray piece(qsizetype(std::max<qint64>(count, 0)), '\0');
        qint64 done = 0;
        while (done < count) {
            const ssize_t r = ::pread(fd, piece.data() + done, size_t(count - done), off_t(offset + done));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0) {
                ::close(fd);
                return std::nullopt;
            }
            if (r == 0)
                break;
            done += r;
        }
        piece.truncate(qsizetype(done));
        out << piece;
    }
    ::close(fd);
    return out;
}

bool mayAccess(const QString& path, int access)
{
    const int mode = ((access & readable) ? R_OK : 0) | ((access & writable) ? W_OK : 0) | ((access & executable) ? X_OK : 0);
    return ::access(QFile::encodeName(path).constData(), mode == 0 ? F_OK : mode) == 0;
}

quint32 deviceMajor(quint64 device) { return quint32(major(dev_t(device))); }

quint32 deviceMinor(quint64 device) { return quint32(minor(dev_t(device))); }

bool renamePath(const QString& from, const QString& to, Replace replace, QString* error)
{
    const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
    const int r = replace == Replace::yes ? ::rename(a.constData(), b.constData())
                                          : ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE);
    if (r != 0 && error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return r == 0;
}

PieceReplacement replaceWithPiece(const QString& path, const QString& temporary, qint64 headLength,
    const std::function<std::optional<Piece>(const QByteArray& head, qint64 size)>& choose)
{
    using Step = PieceReplacement::Step;
    const auto failed = [](Step step, int err) { return PieceReplacement{step, err ? errnoText(err) : QString()}; };
    // Not waiting on a FIFO put in the file's place: what is opened is checked to be a file.
    const fileops::Fd in(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in)
        return failed(Step::open, errno);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return failed(Step::notAFile, 0);
    QByteArray head(qsizetype(std::clamp<qint64>(headLength, 0, st.st_size)), '\0');
    qsizetype got = 0;
    while (got < head.size()) {
        const ssize_t n = ::pread(in.get(), head.data() + got, size_t(head.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(Step::open, errno);
        if (n == 0)
            break;
        got += n;
    }
    head.truncate(got);
    const std::optional<Piece> piece = choose(head, qint64(st.st_size));
    if (!piece)
        return failed(Step::declined, 0);
    if (piece->offset < 0 || piece->count <= 0 || piece->offset > st.st_size - piece->count)
        return failed(Step::write, EINVAL);

    const QByteArray tmp = QFile::encodeName(temporary);
    const mode_t mode = st.st_mode & 07777;
    // Created with no more than the owner's bits of the mode (and at least the owner's reading
    // and writing), so no one else can open it before it has its final mode.
    const int out = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, (mode & 0700) ? (mode & 0700) : 0600);
    if (out < 0)
        return failed(Step::create, errno);
    int err = 0;
    bool ok = ::fchmod(out, mode) == 0 || (err = errno, false);
    ok = ok && copyPiece(in.get(), out, off_t(piece->offset), size_t(piece->count), &err);
    ok = ok && (::fsync(out) == 0 || (err = errno, false));
    if (::close(out) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.constData());
        return failed(Step::write, err);
    }
    if (::rename(tmp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        ::unlink(tmp.constData());
        return failed(Step::rename, e);
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (const fileops::Fd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir)
        ::fsync(dir.get());
    return {};
}

bool setMode(const QString& path, quint32 mode) { return ::chmod(QFile::encodeName(path).constData(), mode_t(mode & 07777)) == 0; }

quint32 userId() { return quint32(::getuid()); }

} // namespace sz::pathstat
