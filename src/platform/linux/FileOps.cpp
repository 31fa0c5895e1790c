#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::FileOps {

namespace {

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

QString realFolder(const QString& dir)
{
    const QString c = QFileInfo(dir).canonicalFilePath();
    return c.isEmpty() ? QString() : c;
}

// Removes `name` inside the directory `dirFd`; `shown` is its path for the report.
FileOpResult removeAt(int dirFd, const QByteArray& name, const QString& shown)
{
    struct stat st {};
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return FileOpResult::failure(shown, errnoText(errno));
    if (!S_ISDIR(st.st_mode)) {
        if (::unlinkat(dirFd, name.constData(), 0) != 0)
            return FileOpResult::failure(shown, errnoText(errno));
        return FileOpResult::success();
    }
    const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FileOpResult::failure(shown, errnoText(errno));
    const int listFd = ::dup(fd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        const int e = errno;
        if (listFd >= 0)
            ::close(listFd);
        ::close(fd);
        return FileOpResult::failure(shown, errnoText(e));
    }
    QList<QByteArray> children;
    while (dirent* ent = ::readdir(dir)) {
        const char* n = ent->d_name;
        if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0)
            continue;
        children << QByteArray(n);
    }
    ::closedir(dir);
    for (const QByteArray& child : children) {
        const FileOpResult r = removeAt(fd, child, shown + QLatin1Char('/') + QFile::decodeName(child));
        if (!r.ok) {
            ::close(fd);
            return r;
        }
    }
    ::close(fd);
    if (::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) != 0)
        return FileOpResult::failure(shown, errnoText(errno));
    return FileOpResult::success();
}

FileOpResult checkGuards(const QString& path, const QString& root, QString* location)
{
    if (path.isEmpty() || root.isEmpty())
        return FileOpResult::failure(path, QStringLiteral("no path given"));
    const QString loc = entryLocation(path);
    if (loc.isEmpty())
        return FileOpResult::failure(path, errnoText(ENOENT));
    if (!isInsideRoot(path, root))
        return FileOpResult::failure(path, QStringLiteral("refused: outside the folder it was given"));
    if (isProtected(path))
        return FileOpResult::failure(path, QStringLiteral("refused: protected location"));
    *location = loc;
    return FileOpResult::success();
}

} // namespace

QString entryLocation(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    if (clean == QLatin1String("/"))
        return clean;
    const QFileInfo fi(clean);
    const QString folder = realFolder(fi.path());
    if (folder.isEmpty())
        return {};
    return folder == QLatin1String("/") ? folder + fi.fileName() : folder + QLatin1Char('/') + fi.fileName();
}

bool isInsideRoot(const QString& path, const QString& root)
{
    const QString p = entryLocation(path);
    const QString r = entryLocation(root);
    if (p.isEmpty() || r.isEmpty())
        return false;
    if (p == r)
        return true;
    auto under = [](const QString& a, const QString& base) {
        return base == QLatin1String("/") ? a.startsWith(base) : a.startsWith(base + QLatin1Char('/'));
    };
    if (under(p, r))
        return true;
    // A root that is itself a link to a folder: what lies inside the folder it names.
    const QString rootTarget = realFolder(root);
    return !rootTarget.isEmpty() && under(p, rootTarget);
}

bool isProtected(const QString& path)
{
    const QString p = entryLocation(path);
    if (p.isEmpty())
        return false;
    if (p == QLatin1String("/"))
        return true;
    // Top-level folders ("/usr", "/home", "/media", ...) are never removed.
    if (p.count(QLatin1Char('/')) == 1)
        return true;
    static const char* const systemTrees[] = {"/proc", "/sys", "/dev", "/boot", "/usr", "/bin", "/sbin", "/lib",
        "/lib32", "/lib64", "/libx32", "/etc", "/var/lib", "/var/log", "/var/cache", "/snap"};
    for (const char* t : systemTrees) {
        const QString tree = QLatin1String(t);
        if (p == tree || p.startsWith(tree + QLatin1Char('/')))
            return true;
    }
    const QString home = realFolder(QDir::homePath());
    if (!home.isEmpty() && p == home)
        return true;
    // The folders under which volumes are mounted, and each user's folder inside them.
    static const char* const mountParents[] = {"/media", "/run/media", "/mnt"};
    for (const char* m : mountParents) {
        const QString parent = QLatin1String(m);
        if (p == parent)
            return true;
        if (p.startsWith(parent + QLatin1Char('/')) && !p.mid(parent.size() + 1).contains(QLatin1Char('/'))
            && parent != QLatin1String("/mnt"))
            return true;
    }
    return false;
}

FileOpResult removeItem(const QString& path, const QString& root)
{
    QString loc;
    FileOpResult g = checkGuards(path, root, &loc);
    if (!g.ok)
        return g;
    const QFileInfo fi(loc);
    const int dirFd = ::open(QFile::encodeName(fi.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return FileOpResult::failure(path, errnoText(errno));
    FileOpResult r = removeAt(dirFd, QFile::encodeName(fi.fileName()), path);
    ::close(dirFd);
    return r;
}

FileOpResult moveToTrash(const QString& path, const QString& root)
{
    QString loc;
    FileOpResult g = checkGuards(path, root, &loc);
    if (!g.ok)
        return g;
    QFile f(loc);
    if (!f.moveToTrash())
        return FileOpResult::failure(path, f.errorString());
    return FileOpResult::success();
}

} // namespace sz::FileOps
