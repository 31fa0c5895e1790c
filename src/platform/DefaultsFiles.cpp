// Reading a whole file and replacing one atomically, with the modes the user's files keep.
#include "platform/DefaultsFiles.h"
#include "platform/PrivateFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::defaultsfiles {

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// Makes the missing folders of `folder` owner-only, as the base directory rules ask; a folder
// that exists (the user's ~/.config) is left as the user has it.
void makeMissingFolders(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        privatefiles::makeOwnFolder(folder);
}

// The whole file, or why it could not be had. A file that is not there is not a failure.
ReadOutcome readWholeFile(const QString& path, QByteArray& out, QString& error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) // no file there (ENOTDIR: a folder on the way is not one)
            return ReadOutcome::Missing;
        error = errnoText(errno);
        return ReadOutcome::Failed;
    }
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.reserve(qsizetype(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got > 0) {
            out.append(buf, got);
            continue;
        }
        if (got == 0)
            break;
        if (errno == EINTR)
            continue;
        error = errnoText(errno);
        ::close(fd);
        return ReadOutcome::Failed;
    }
    ::close(fd);
    return ReadOutcome::Read;
}

// Replaces `path` with `bytes` or leaves it as it was: a new file beside it, written and synced,
// renamed over the old one, and the folder synced. On failure `error` says which step failed and
// why.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString& error, const QString& modeFrom, bool syncFolder)
{
    const QFileInfo fi(path);
    const QString dir = fi.absolutePath();
    const QByteArray target = QFile::encodeName(fi.absoluteFilePath());
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(dir) + "/." + QFile::encodeName(fi.fileName()) + ".tmp-"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privatefiles::kNewFileMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = QStringLiteral("cannot create a file in %1: %2").arg(dir, errnoText(errno));
        return false;
    }
    auto fail = [&](const QString& step) {
        error = step + QStringLiteral(": ") + errnoText(errno);
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return false;
    };
    // The file is the user's alone (it holds the installation ID and keys the user set). One that
    // replaces another keeps that one's mode where it is stricter (side files take the settings
    // file's).
    struct stat st{};
    if (::stat(modeFrom.isEmpty() ? target.constData() : QFile::encodeName(modeFrom).constData(), &st) == 0)
        ::fchmod(fd, privatefiles::fileMode(st.st_mode & 07777));
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(QStringLiteral("cannot write %1").arg(QFile::decodeName(temporary)));
        done += n;
    }
    if (::fsync(fd) != 0)
        return fail(QStringLiteral("cannot sync %1").arg(QFile::decodeName(temporary)));
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0)
        return fail(QStringLiteral("cannot write %1").arg(QFile::decodeName(temporary)));
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(QStringLiteral("cannot replace %1").arg(fi.absoluteFilePath()));
    // The rename itself is on disk once the folder is.
    const int dirFd = syncFolder ? ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

QString asideStamp() { return QStringLiteral(".unreadable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")); }

} // namespace sz::defaultsfiles
