#pragma once

// The permission bits of what a test made, and a umask held for the scope of a test.

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace sz::test {

// The mode bits of `path` itself (a link is not followed); -1 when there is nothing there.
inline int modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

} // namespace sz::test
