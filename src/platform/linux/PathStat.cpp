#include "platform/PathStat.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::pathstat {

namespace {

Info infoOf(const struct stat& st)
{
    Info i;
    i.kind = S_ISREG(st.st_mode) ? Kind::file : S_ISDIR(st.st_mode) ? Kind::folder : S_ISLNK(st.st_mode) ? Kind::link : Kind::other;
    i.size = qint64(st.st_size);
    i.device = quint64(st.st_dev);
    i.inode = quint64(st.st_ino);
    i.mode = quint32(st.st_mode & 07777);
    i.owner = quint32(st.st_uid);
    i.links = quint64(st.st_nlink);
    i.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    i.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return i;
}

std::optional<Info> query(const QString& path, bool follow, int* error)
{
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    if ((follow ? ::stat(p.constData(), &st) : ::lstat(p.constData(), &st)) != 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    return infoOf(st);
}

} // namespace

std::optional<QStringList> folderNames(const QString& folder)
{
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d)
        return std::nullopt;
    QStringList out;
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            out << QFile::decodeName(e->d_name);
        errno = 0;
    }
    const bool failed = errno != 0;
    ::closedir(d);
    if (failed)
        return std::nullopt;
    return out;
}

std::optional<Info> entry(const QString& path, int* error) { return query(path, false, error); }

std::optional<Info> target(const QString& path, int* error) { return query(path, true, error); }

bool mayAccess(const QString& path, int access)
{
    const int mode = ((access & readable) ? R_OK : 0) | ((access & writable) ? W_OK : 0) | ((access & executable) ? X_OK : 0);
    return ::access(QFile::encodeName(path).constData(), mode == 0 ? F_OK : mode) == 0;
}

bool setMode(const QString& path, quint32 mode) { return ::chmod(QFile::encodeName(path).constData(), mode_t(mode & 07777)) == 0; }

quint32 userId() { return quint32(::getuid()); }

} // namespace sz::pathstat
