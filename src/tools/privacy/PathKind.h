#pragma once

// What is at a path, told without following a link: the one test the trace readers share (a
// measure never opens a FIFO or a device, and never follows a link).

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace sz::privacy::pathkind {

enum class Kind { none, file, folder, other };

// What is at `path`, without following a link (a link is "other").
inline Kind kindAt(const QString& path, struct stat* out = nullptr)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::none;
    if (out)
        *out = st;
    if (S_ISREG(st.st_mode))
        return Kind::file;
    if (S_ISDIR(st.st_mode))
        return Kind::folder;
    return Kind::other;
}

} // namespace sz::privacy::pathkind
