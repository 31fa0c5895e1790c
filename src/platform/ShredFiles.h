#pragma once

// The descriptor-level steps of destroying files in place, each beneath a folder its caller holds
// open: an entry is examined without following a link, a folder is entered only by a descriptor
// checked to be the entry examined, and a write goes to the file's own blocks. As with the
// system calls they stand for, a failure leaves its reason in errno.

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sz::shredfiles {

// Owns one descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& o) noexcept : m_fd(o.release()) {}
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o) {
            reset();
            m_fd = o.release();
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset();

private:
    int m_fd = -1;
};

// Closes a descriptor taken from an Fd: 0, or -1 with errno set (a write the file system could
// not finish shows here).
int close(int fd);

// What the checks need of an entry, read without following a link.
struct Stat {
    bool folder = false;
    bool regular = false;
    qint64 size = 0;
    quint64 nlink = 0;
    quint64 dev = 0;
    quint64 ino = 0;
    quint64 mnt = 0;
    bool hasMnt = false;

    bool isDir() const { return folder; }
    bool isRegular() const { return regular; }
    bool sameEntry(const Stat& o) const { return dev == o.dev && ino == o.ino; }
    // Bind mounts share the device number; the mount id tells them apart where the kernel has it.
    bool sameMount(const Stat& o) const { return dev == o.dev && (!hasMnt || !o.hasMnt || mnt == o.mnt); }
};

// The entry `name` in the open folder, its link not followed, no automount triggered.
bool statAt(int dirfd, const char* name, Stat& out);
// The open entry itself.
bool statFd(int fd, Stat& out);
// The names in an open folder, "." and ".." left out.
bool listNames(int dirfd, std::vector<std::string>& names);

// The folder `name` in the open folder, a link refused.
Fd openFolderAt(int dirfd, const char* name);
// A folder by its path, to hold as the place its entries are examined and removed from.
Fd openFolderPath(const QByteArray& nativePath);
// The regular file `name` for writing over: no truncation, no link followed, no terminal taken,
// and non-blocking, so that a FIFO put in the file's place cannot hold the caller.
Fd openForOverwrite(int dirfd, const char* name);

// pwrite(2) and fdatasync(2).
qint64 writeAt(int fd, const void* data, std::size_t size, qint64 offset);
int syncData(int fd);
// Fills the buffer from the kernel's generator; it never returns a predictable buffer.
void randomBytes(unsigned char* data, std::size_t size);
// Removes the user's extended attributes of the open file (other namespaces belong to the
// system). The errno of the first failure.
std::optional<int> removeUserAttributes(int fd);

// Renames `from` to the free name `to` in the open folder, never replacing an entry there.
int renameWithoutReplacing(int dirfd, const char* from, const char* to);
int removeFileAt(int dirfd, const char* name);
int removeFolderAt(int dirfd, const char* name);
// True when the folder holds no entry `name` (and that is why it could not be examined).
bool gone(int dirfd, const char* name);

} // namespace sz::shredfiles
