/*
 * Answers questions about a single path with direct system calls, turning each name to its native
 * bytes first and each stat result into an EntryStatus through one shared conversion. Nothing is
 * cached or shared between calls, so each answer describes the moment it was taken. Failure comes
 * back as an empty optional, false or an empty list.
 */
#include "platform/FileStatus.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz {

namespace {

EntryStatus fromStat(const struct stat& st)
{
    EntryStatus s;
    using K = EntryStatus::Kind;
    s.kind = S_ISREG(st.st_mode) ? K::file
        : S_ISDIR(st.st_mode)    ? K::folder
        : S_ISLNK(st.st_mode)    ? K::link
        : S_ISCHR(st.st_mode)    ? K::characterDevice
        : S_ISBLK(st.st_mode)    ? K::blockDevice
        : S_ISSOCK(st.st_mode)   ? K::socket
        : S_ISFIFO(st.st_mode)   ? K::pipe
                                 : K::other;
    s.size = qint64(st.st_size);
    s.modifiedSeconds = qint64(st.st_mtime);
    // The whole time in nanoseconds, not just the fraction: 2 s and 5 ns give 2000000005.
    s.modifiedNanoseconds = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.links = quint64(st.st_nlink);
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.owner = quint32(st.st_uid);
    return s;
}

} // namespace

std::optional<EntryStatus> entryStatus(const QString& path, int* errorNumber)
{
    return entryStatus(QFile::encodeName(path), errorNumber);
}

std::optional<EntryStatus> entryStatus(const QByteArray& nativePath, int* errorNumber)
{
    struct stat st {};
    // A link is described itself here, so a dangling one still has a status; targetStatus follows
    // it instead.
    if (::lstat(nativePath.constData(), &st) != 0) {
        if (errorNumber)
            *errorNumber = errno;
        return std::nullopt;
    }
    return fromStat(st);
}

std::optional<EntryStatus> targetStatus(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return fromStat(st);
}

bool mayAccess(const QString& path, Access what)
{
    int mode = 0;
    if (int(what) & int(Access::read))
        mode |= R_OK;
    if (int(what) & int(Access::write))
        mode |= W_OK;
    if (int(what) & int(Access::execute))
        mode |= X_OK;
    // With no bit set, mode stays 0, which is F_OK: the call then asks just whether the path
    // exists.
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

QStringList folderEntryNames(const QString& folder)
{
    QStringList names;
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return names;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        names << QFile::decodeName(n);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<QByteArray> linkText(const QString& path)
{
    char target[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    // readlink cuts a long text without an error, so a full buffer may be a truncated one and is
    // refused.
    if (n <= 0 || n == ssize_t(sizeof target))
        return std::nullopt;
    return QByteArray(target, int(n));
}

std::optional<qint64> recordLockHolder(const QString& path)
{
    // O_NONBLOCK keeps a pipe without a writer from blocking the open; a link as the last
    // component fails.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct flock l {};
    // Asking for a write lock makes both read and write locks conflict and be reported.
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    const bool read = ::fcntl(fd, F_GETLK, &l) == 0;
    ::close(fd);
    if (!read)
        return std::nullopt;
    // 0 means no conflicting lock, while an empty optional means the question failed. Locks of the
    // calling process don't conflict, so they read as 0 too.
    return l.l_type == F_UNLCK ? 0 : qint64(l.l_pid);
}

} // namespace sz
