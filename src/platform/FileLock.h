#pragma once

#include <QString>

namespace sz {

// An exclusive lock on a file, held while this object lives; the kernel lets it go when the
// holder ends, however it ends (flock on an open descriptor). Another process, or another
// holder in this one, that asks for it meanwhile is told it is busy.
class HeldFileLock {
public:
    // Takes the lock without waiting; not held when another holds it or the file cannot be made
    // (`create`) or opened. A lock file removed between its opening and its lock would lock
    // nothing that others can see: the lock counts only on the file still at that name.
    HeldFileLock(const QString& path, bool create);
    ~HeldFileLock();
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

    bool held() const { return m_fd >= 0; }
    bool busy() const { return m_busy; } // another holds it

private:
    int m_fd = -1;
    bool m_busy = false;
    bool m_gone = false;
};

} // namespace sz
