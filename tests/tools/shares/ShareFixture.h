#pragma once

// A fixture mount table that declares temporary folders as network mounts, and small helpers
// to lay out files with a given size and age.

#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utime.h>

#include <ctime>

namespace sz::test {

// One mountinfo line; the device numbers default to those of `devOf` when it exists.
inline QString mountLine(int id, const QString& mountPoint, const QString& fsType, const QString& devOf = {},
    const QString& source = QStringLiteral("//nas/share"))
{
    unsigned major = 0, minor = 99;
    struct stat st {};
    if (!devOf.isEmpty() && ::stat(QFile::encodeName(devOf).constData(), &st) == 0) {
        major = ::major(st.st_dev);
        minor = ::minor(st.st_dev);
    }
    QString mp = mountPoint;
    mp.replace(QLatin1String(" "), QLatin1String("\\040"));
    return QStringLiteral("%1 1 %2:%3 / %4 rw,relatime shared:1 - %5 %6 rw\n").arg(id).arg(major).arg(minor).arg(mp, fsType, source);
}

inline void writeMountTable(const QString& file, const QStringList& lines)
{
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(lines.join(QString()).toUtf8());
}

inline void writeSized(const QString& path, qint64 size, char fill = 'x')
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (size > 0) {
        f.seek(size - 1);
        f.write(QByteArray(1, fill));
    }
}

inline void setAgeDays(const QString& path, double days)
{
    struct utimbuf t;
    t.actime = t.modtime = std::time(nullptr) - time_t(days * 86400);
    ::utime(QFile::encodeName(path).constData(), &t);
}

} // namespace sz::test
