/*
 * Holds an exclusive flock on a file for as long as the object lives: the constructor opens and
 * locks without waiting, then checks that the path still names the locked inode, and the
 * destructor closes the descriptor, which drops the lock.
 */
#include "platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz {

HeldFileLock::HeldFileLock(const QString& path, bool create)
{
    const QByteArray native = QFile::encodeName(path);
    for (int attempt = 0; attempt < 3 && m_fd < 0 && !m_busy; ++attempt) {
        m_fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
        if (m_fd < 0)
            return;
        struct stat opened {
        }, named{};
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            // Read before the close below, which may change errno.
            m_busy = errno == EWOULDBLOCK;
        } else if (::fstat(m_fd, &opened) == 0 && ::lstat(native.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            return; // held
        } else if (!create) {
            m_gone = true;
        }
        ::close(m_fd);
        m_fd = -1;
        if (m_gone)
            return;
    }
}

HeldFileLock::~HeldFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace sz
