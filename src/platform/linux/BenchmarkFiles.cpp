/*
 * Thin wrappers over the POSIX file calls a disk benchmark needs: open, positioned reads and
 * writes, sync, cache dropping, free space and random data. The descriptor from open() is passed
 * to the other calls and ended with close(). Errors are sorted into a few Failure values, written
 * only when a call fails and the caller gave a place for them.
 */
#include "platform/BenchmarkFiles.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sz::benchfiles {

namespace {

// A used-up quota counts as a full disk, since neither leaves room for the write.
Failure failureOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return Failure::diskFull;
    default: return Failure::other;
    }
}

int flagsOf(Access access)
{
    switch (access) {
    // Both create modes empty a file that already exists; the other two need it to exist and keep
    // its content.
    case Access::createReadWrite: return O_RDWR | O_CREAT | O_TRUNC;
    case Access::createWriteOnly: return O_WRONLY | O_CREAT | O_TRUNC;
    case Access::readWrite: return O_RDWR;
    case Access::readOnly: return O_RDONLY;
    }
    return O_RDONLY;
}

} // namespace

int open(const QString& path, Access access, bool direct, Failure* failure, QString* why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flagsOf(access) | O_CLOEXEC | (direct ? O_DIRECT : 0), 0600);
    if (fd < 0) {
        // Saved at once, because later calls may change errno.
        const int error = errno;
        // EINVAL on a direct open is taken as the file system refusing O_DIRECT, so a caller can
        // tell that from other failures.
        if (failure)
            *failure = direct && error == EINVAL ? Failure::directRefused : failureOf(error);
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(error));
    }
    return fd;
}

// Returns the bytes written, which may be fewer than size, or -1.
qint64 writeAt(int fd, const void* data, qint64 size, qint64 offset, Failure* failure)
{
    const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
    if (n < 0 && failure)
        *failure = failureOf(errno);
    return n;
}

qint64 readAt(int fd, void* data, qint64 size, qint64 offset) { return ::pread(fd, data, size_t(size), off_t(offset)); }

bool sync(int fd, Failure* failure)
{
    if (::fsync(fd) == 0)
        return true;
    if (failure)
        *failure = failureOf(errno);
    return false;
}

void dropCache(int fd)
{
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
}

void close(int fd) { ::close(fd); }

void remove(const QString& path) { ::unlink(QFile::encodeName(path).constData()); }

std::optional<qint64> freeBytes(const QString& folder)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0)
        return std::nullopt;
    // Blocks open to unprivileged users times the fragment size: 1000 blocks of 4096 bytes give
    // 4,096,000.
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

void randomBytes(char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::getrandom(data + done, size - done, 0);
        // On failure the generator fills only the rest: with 256 of 1000 bytes done, it writes
        // bytes 256 to 999.
        if (got <= 0) {
            std::mt19937_64 gen(std::random_device{}());
            for (; done < size; ++done)
                data[done] = char(gen());
            return;
        }
        done += std::size_t(got);
    }
}

} // namespace sz::benchfiles
