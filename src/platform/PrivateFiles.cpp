#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::privatefiles {

bool narrowFile(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    const mode_t want = fileMode(st.st_mode & 07777);
    return (st.st_mode & 07777) == want || ::fchmod(fd, want) == 0;
}

bool narrowFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A file the owner took read access from cannot be opened; its mode is strict already.
        return errno == EACCES;
    }
    const bool ok = narrowFile(fd);
    ::close(fd);
    return ok;
}

bool makeOwnFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (clean.isEmpty())
        return false;
    // The missing folders, from the deepest one that exists down to `folder`.
    QStringList missing;
    for (QString p = clean; !p.isEmpty() && p != QStringLiteral("/"); p = QFileInfo(p).path()) {
        struct stat st {};
        if (::lstat(QFile::encodeName(p).constData(), &st) == 0)
            break;
        missing.prepend(p);
    }
    for (const QString& p : std::as_const(missing)) {
        const QByteArray native = QFile::encodeName(p);
        if (::mkdir(native.constData(), kFolderMode) != 0 && errno != EEXIST)
            return false;
    }
    const QByteArray native = QFile::encodeName(clean);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if ((st.st_mode & 07777 & ~kFolderMode) != 0)
        return ::chmod(native.constData(), st.st_mode & kFolderMode) == 0;
    return true;
}

} // namespace sz::privatefiles
