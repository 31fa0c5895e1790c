#pragma once

// Paths as the privileged helper (root) walks them, without Qt: every folder on the way is opened
// from "/" one component at a time with O_NOFOLLOW, so a symbolic link anywhere on a path is
// refused instead of followed, and later changes to the path cannot redirect what was opened.

#include <string>
#include <sys/types.h>
#include <vector>

namespace sz::rootpaths {

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    Fd& operator=(Fd&& o) noexcept;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release();
    void reset(int fd = -1);

private:
    int m_fd;
};

// The names between the slashes of an absolute path (empty names dropped).
std::vector<std::string> components(const std::string& path);

inline constexpr const char* kLinkOnTheWay = "refused: a symbolic link or a file on the way";

// Opens the folder that holds `path`'s last entry; `name` receives that entry's own name.
bool openParent(const std::string& path, Fd& parent, std::string& name, std::string& why);

// Opens the folder `path`, creating each missing folder on the way: created folders get mode
// 0755 and the last one 0700. Every folder on the way, created or found, must be a real folder
// (not a link) owned by root or by `owner`; the last must also belong to `owner` and be writable
// by nobody else. Anything else is refused with `why` saying what.
Fd openOwnFolderChain(const std::string& path, uid_t owner, std::string& why);

// Takes back the resource limits the user who asked may have lowered before the helper started
// (they pass through pkexec): a file-size limit would cut a copy or dpkg's writes short, a CPU or
// memory limit end a repair or an install midway. Root may raise them all. Where one still
// stands, a write past it fails (EFBIG) instead of ending the process with SIGXFSZ, so the step
// reports it and removes what it wrote. True when every limit could be raised.
bool resetInheritedLimits();

// Opens the regular file `path` for reading with the rights of user `uid` (its primary and
// supplementary groups too), walking each component without following a link. Root's own
// rights are back in place when this returns. A link on the way, or a file the user may not
// read, is refused the same way whether or not root could have read it.
Fd openForReadingAs(const std::string& path, uid_t uid, std::string& why);

} // namespace sz::rootpaths
