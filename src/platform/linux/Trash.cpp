// Moving an entry to the freedesktop Trash: the home Trash for entries on its device, else the
// Trash at the top of the entry's own volume. Entries are renamed into files/ after their
// .trashinfo record was made (exclusively) in info/; nothing is ever copied.

#include "platform/Locations.h"
#include "platform/linux/FileOpsInternal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::fileops {

namespace {

constexpr int kDirPath = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The files/ and info/ folders of one Trash.
struct TrashFolders {
    Fd files;
    Fd info;
    std::uint64_t dev = 0;
};

QString named(const char* what, const QByteArray& name) { return QString::fromLatin1(what).arg(QFile::decodeName(name)); }

// Opens the folder `name` inside `at`, never through a link, making it (0700) when missing.
Fd ensureFolder(int at, const QByteArray& name, bool mustBeOurs, QString* why)
{
    if (::mkdirat(at, name.constData(), 0700) != 0 && errno != EEXIST) {
        *why = named("the Trash folder %1 cannot be made: ", name) + errnoText(errno);
        return {};
    }
    struct stat st {};
    if (::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        *why = errnoText(errno);
        return {};
    }
    if (S_ISLNK(st.st_mode)) {
        *why = named("refused: the Trash folder %1 is a symbolic link", name);
        return {};
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = named("refused: the Trash folder %1 is not a folder", name);
        return {};
    }
    if (mustBeOurs && st.st_uid != ::getuid()) {
        *why = named("refused: the Trash folder %1 belongs to another user", name);
        return {};
    }
    Fd fd(::openat(at, name.constData(), kDirPath));
    if (!fd) {
        *why = errnoText(errno);
        return {};
    }
    EntryStat s;
    if (!statEntry(fd.get(), "", &s) || s.ino != st.st_ino || s.dev != st.st_dev) {
        *why = named("refused: the Trash folder %1 changed while it was opened", name);
        return {};
    }
    return fd;
}

bool openFilesAndInfo(int trashFd, TrashFolders* out, QString* why)
{
    out->info = ensureFolder(trashFd, "info", false, why);
    if (!out->info)
        return false;
    out->files = ensureFolder(trashFd, "files", false, why);
    if (!out->files)
        return false;
    EntryStat s;
    if (!statEntry(out->files.get(), "", &s)) {
        *why = errnoText(errno);
        return false;
    }
    out->dev = s.dev;
    return true;
}

// Makes each missing folder of an absolute path, the new ones 0700.
bool makePath(const QByteArray& path, QString* why)
{
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path.at(i) != '/')
            continue;
        const QByteArray prefix = path.left(i);
        if (::mkdir(prefix.constData(), 0700) != 0 && errno != EEXIST) {
            *why = QStringLiteral("%1 cannot be made: ").arg(QFile::decodeName(prefix)) + errnoText(errno);
            return false;
        }
    }
    return true;
}

// The data folder as Locations places it from the environment now (the rule the home Trash is
// listed by, so what is trashed lands where it is listed).
QByteArray dataHome() { return QFile::encodeName(XdgLocations().dataHome()); }

bool openHomeTrash(TrashFolders* out, QString* why)
{
    const QByteArray base = QFile::encodeName(QDir::cleanPath(QFile::decodeName(dataHome())));
    if (!base.startsWith('/')) {
        *why = QStringLiteral("the home Trash has no location");
        return false;
    }
    if (!makePath(base, why))
        return false;
    Fd baseFd(::open(base.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!baseFd) {
        *why = errnoText(errno);
        return false;
    }
    const Fd trash = ensureFolder(baseFd.get(), "Trash", false, why);
    return trash && openFilesAndInfo(trash.get(), out, why);
}

// The top folder of the mount `fd` lies on, reached through ".."; `levels` counts the steps.
Fd topFolderOf(int fd, int* levels)
{
    Fd cur(::openat(fd, ".", kDirPath));
    EntryStat cs;
    if (!cur || !statEntry(cur.get(), "", &cs))
        return {};
    *levels = 0;
    for (int i = 0; i < 4096; ++i) {
        if (cs.mountRoot)
            return cur;
        Fd up(::openat(cur.get(), "..", kDirPath));
        EntryStat us;
        if (!up || !statEntry(up.get(), "", &us))
            return {};
        const bool sameFolder = us.dev == cs.dev && us.ino == cs.ino;
        const bool otherMount = us.dev != cs.dev || (us.hasMountId && cs.hasMountId && us.mountId != cs.mountId);
        if (sameFolder || otherMount)
            return cur;
        cur = std::move(up);
        cs = us;
        ++*levels;
    }
    errno = ELOOP;
    return {};
}

// The user's Trash at the top of a volume: $topdir/.Trash/$uid when the administrator made a
// shared .Trash that passes the checks (a real folder, not a link, with the sticky bit), else
// $topdir/.Trash-$uid.
bool openVolumeTrash(int topFd, TrashFolders* out, QString* why)
{
    const QByteArray uid = QByteArray::number(::getuid());
    struct stat st {};
    if (::fstatat(topFd, ".Trash", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        Fd shared(::openat(topFd, ".Trash", kDirPath));
        EntryStat s;
        if (shared && statEntry(shared.get(), "", &s) && s.ino == st.st_ino) {
            QString ignored;
            const Fd mine = ensureFolder(shared.get(), uid, true, &ignored);
            if (mine && openFilesAndInfo(mine.get(), out, &ignored))
                return true;
        }
    }
    const Fd own = ensureFolder(topFd, ".Trash-" + uid, true, why);
    return own && openFilesAndInfo(own.get(), out, why);
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

QByteArray infoRecord(const QByteArray& pathValue)
{
    const QByteArray date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1();
    return "[Trash Info]\nPath=" + pathValue + "\nDeletionDate=" + date + "\n";
}

enum class Move { done, failed, otherFileSystem };

// Records the entry in info/ (exclusively, under a name not yet taken) and renames it into files/.
Move moveInto(const TrashFolders& t, int parentFd, const QByteArray& name, const QByteArray& pathValue, QString* why)
{
    // Leave room for a counter and ".trashinfo" within the longest name a folder holds.
    const QByteArray base = name.size() > 200 ? name.left(200) : name;
    const QByteArray record = infoRecord(pathValue);
    for (int n = 1; n < 100000; ++n) {
        const QByteArray trashName = n == 1 ? base : base + '.' + QByteArray::number(n);
        const QByteArray infoName = trashName + ".trashinfo";
        Fd info(::openat(t.info.get(), infoName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!info) {
            if (errno == EEXIST)
                continue;
            *why = QStringLiteral("the Trash cannot be written: ") + errnoText(errno);
            return Move::failed;
        }
        const bool written = writeAll(info.get(), record);
        const int writeErr = errno;
        const bool closed = ::close(info.release()) == 0;
        const int closeErr = errno;
        if (!written || !closed) {
            ::unlinkat(t.info.get(), infoName.constData(), 0);
            *why = QStringLiteral("the Trash cannot be written: ") + errnoText(!written ? writeErr : closeErr);
            return Move::failed;
        }
        int e = 0;
        if (::renameat2(parentFd, name.constData(), t.files.get(), trashName.constData(), RENAME_NOREPLACE) != 0) {
            e = errno;
            if (e == EINVAL) { // a file system without no-replace renames
                struct stat st {};
                if (::fstatat(t.files.get(), trashName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                    e = EEXIST;
                else if (::renameat(parentFd, name.constData(), t.files.get(), trashName.constData()) == 0)
                    e = 0;
                else
                    e = errno;
            }
        }
        if (e == 0)
            return Move::done;
        ::unlinkat(t.info.get(), infoName.constData(), 0);
        if (e == EEXIST || e == ENOTEMPTY)
            continue;
        if (e == EXDEV)
            return Move::otherFileSystem;
        *why = errnoText(e);
        return Move::failed;
    }
    *why = QStringLiteral("the Trash has no free name for it");
    return Move::failed;
}

} // namespace

FileOpResult trashEntry(int parentFd, const QByteArray& name, const EntryStat& entry, const QString& realLocation, const QString& shown)
{
    QString why;
    TrashFolders home;
    if (openHomeTrash(&home, &why)) {
        if (home.dev == entry.dev) {
            const QByteArray path = QFile::encodeName(realLocation).toPercentEncoding("/");
            switch (moveInto(home, parentFd, name, path, &why)) {
            case Move::done: return FileOpResult::success();
            case Move::failed: return FileOpResult::failure(shown, why);
            case Move::otherFileSystem: break; // the same device through another mount: the volume's own Trash
            }
        }
    } else {
        struct stat st {};
        const QByteArray homePath = QFile::encodeName(QDir::homePath());
        if (::stat(homePath.constData(), &st) == 0 && st.st_dev == entry.dev)
            return FileOpResult::failure(shown, why);
    }

    int levels = 0;
    const Fd top = topFolderOf(parentFd, &levels);
    if (!top)
        return FileOpResult::failure(shown, errnoText(errno));
    TrashFolders volume;
    why.clear();
    if (!openVolumeTrash(top.get(), &volume, &why))
        return FileOpResult::failure(shown, why);
    // Below the top folder, the original location is kept relative to it.
    const QStringList parts = realLocation.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString relative = levels + 1 <= parts.size() ? parts.mid(parts.size() - levels - 1).join(QLatin1Char('/')) : realLocation;
    const QByteArray path = QFile::encodeName(relative).toPercentEncoding("/");
    switch (moveInto(volume, parentFd, name, path, &why)) {
    case Move::done: return FileOpResult::success();
    case Move::failed: return FileOpResult::failure(shown, why);
    case Move::otherFileSystem: break;
    }
    return FileOpResult::failure(shown, QStringLiteral("cannot be moved to the Trash: no Trash on its own file system; left in place"));
}

} // namespace sz::fileops
