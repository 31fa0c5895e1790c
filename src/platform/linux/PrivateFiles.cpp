#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

bool makeFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    struct stat st {};
    if (::stat(QFile::encodeName(clean).constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    return makeOwnFolder(clean);
}

namespace {
QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }
} // namespace

SaveFile::SaveFile(QString path) : m_path(QFileInfo(path).absoluteFilePath()) {}

SaveFile::~SaveFile() { discard(); }

bool SaveFile::fail(const QString& step)
{
    const int e = errno;
    m_error = step + QStringLiteral(": ") + errnoText(e);
    discard();
    errno = e;
    return false;
}

bool SaveFile::open()
{
    discard();
    m_error.clear();
    const QFileInfo fi(m_path);
    const QByteArray dir = QFile::encodeName(fi.absolutePath());
    const auto nextName = [&]() -> QByteArray {
        return dir + "/." + QFile::encodeName(fi.fileName()) + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    };
    // The temporary is locked until the rename, and another start removes one only when nobody
    // holds it (what a killed write left). Made unnamed, locked, then given its name, it is never
    // seen unlocked; a file made under its name first was, for a moment, and another start
    // reading the same settings then removed it under the writer.
    const int unnamed = ::open(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (unnamed >= 0) {
        (void)::flock(unnamed, LOCK_EX | LOCK_NB);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamed);
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_temporary = nextName();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_temporary.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_fd = unnamed;
            else if (errno != EEXIST)
                break;
        }
        if (m_fd < 0)
            ::close(unnamed); // no /proc, say: made under its name below
    }
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temporary = nextName();
        // Created owner-only: under any umask nobody else can open it, even for a moment.
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (m_fd < 0 && errno != EEXIST)
            break;
        if (m_fd >= 0) // a file system without locks still saves the file
            (void)::flock(m_fd, LOCK_EX | LOCK_NB);
    }
    if (m_fd < 0) {
        m_error = QStringLiteral("cannot create a file in %1: %2").arg(fi.absolutePath(), errnoText(errno));
        m_temporary.clear();
        return false;
    }
    // A file that replaces another keeps that one's mode where it is stricter.
    struct stat st {};
    const QByteArray from = QFile::encodeName(m_modeFrom.isEmpty() ? m_path : m_modeFrom);
    if (::stat(from.constData(), &st) == 0)
        ::fchmod(m_fd, fileMode(st.st_mode & 07777));
    return true;
}

bool SaveFile::write(const char* data, qsizetype size)
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("cannot write %1: the file is not open").arg(m_path);
        return false;
    }
    for (qsizetype done = 0; done < size;) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(QStringLiteral("cannot write %1").arg(QFile::decodeName(m_temporary)));
        done += n;
    }
    return true;
}

bool SaveFile::commit(bool syncFolder)
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("cannot replace %1: the file is not open").arg(m_path);
        return false;
    }
    if (::fsync(m_fd) != 0)
        return fail(QStringLiteral("cannot sync %1").arg(QFile::decodeName(m_temporary)));
    // Renamed while still open, so its lock holds until it has its place. What it holds is on disk
    // since the sync; closing it afterwards cannot lose any of it.
    if (::rename(m_temporary.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(QStringLiteral("cannot replace %1").arg(m_path));
    ::close(m_fd);
    m_fd = -1;
    m_temporary.clear();
    // The rename itself is on disk once the folder is.
    if (syncFolder) {
        const int dirFd = ::open(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

void SaveFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

namespace {
// What SaveFile::open() appends to a file's name: ".tmp-" and a 64-bit number in base 36.
constexpr char kTemporaryInfix[] = ".tmp-";
constexpr qsizetype kLongestRandomPart = 13;

// The name of the file `name` is SaveFile's temporary of; empty when it is none.
QString targetOfTemporary(const QString& name)
{
    if (!name.startsWith(QLatin1Char('.')))
        return {};
    const qsizetype infix = name.lastIndexOf(QLatin1String(kTemporaryInfix));
    if (infix <= 1)
        return {};
    const QStringView random = QStringView(name).mid(infix + qsizetype(sizeof kTemporaryInfix) - 1);
    if (random.isEmpty() || random.size() > kLongestRandomPart)
        return {};
    for (const QChar c : random)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return {};
    return name.mid(1, infix - 1);
}
} // namespace

int removeAbandonedTemporaries(const QString& folder, const std::function<bool(const QString& target)>& isTarget)
{
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    int removed = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString target = targetOfTemporary(name);
        if (target.isEmpty() || !isTarget(target))
            continue;
        const QByteArray native = QFile::encodeName(name);
        // Opened without following a link and without waiting on a pipe; examined through that
        // opening, so what is judged is what is removed.
        const int fd = ::openat(dirFd, native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {
        }, named{};
        const bool abandoned = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (abandoned && ::fstatat(dirFd, native.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino && ::unlinkat(dirFd, native.constData(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::close(dirFd);
    return removed;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    SaveFile f(path);
    const bool ok = f.open() && f.write(bytes) && f.commit();
    if (!ok && error)
        *error = f.errorString();
    return ok;
}

} // namespace sz::privatefiles
