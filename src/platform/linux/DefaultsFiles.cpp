// Reading a whole file and replacing one atomically, with the modes the user's files keep; where
// the settings live when $HOME says nothing usable.
#include "platform/Defaults.h"
#include "platform/DefaultsFiles.h"
#include "platform/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::defaultsfiles {

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

// Makes the missing folders of `folder` owner-only, as the base directory rules ask; a folder
// that exists (the user's ~/.config) is left as the user has it.
void makeMissingFolders(const QString& folder) { privatefiles::makeFolder(folder); }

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
    struct stat st {};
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
// why. The file is the user's alone (it holds the installation ID and keys the user set); side
// files take the settings file's mode where it is stricter.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString& error, const QString& modeFrom, bool syncFolder)
{
    privatefiles::SaveFile f(path);
    f.setModeFrom(modeFrom);
    if (f.open() && f.write(bytes) && f.commit(syncFolder))
        return true;
    error = f.errorString();
    return false;
}

QString asideStamp()
{
    return QStringLiteral(".unreadable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

} // namespace sz::defaultsfiles

namespace sz {

QString Defaults::homeDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return QDir::cleanPath(home);
    // A relative $HOME would put the settings wherever the program was started.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir
        && QDir::isAbsolutePath(QFile::decodeName(found->pw_dir)))
        return QDir::cleanPath(QFile::decodeName(found->pw_dir));
    return QDir::rootPath();
}

} // namespace sz
