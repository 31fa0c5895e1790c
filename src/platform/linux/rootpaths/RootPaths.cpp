#include "RootPaths.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::rootpaths {

bool resetInheritedLimits()
{
    // Ignored, not handled: the disposition passes to nothing the helper runs (programs it starts
    // get every signal's default back).
    ::signal(SIGXFSZ, SIG_IGN);
    bool all = true;
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    for (const int resource : {RLIMIT_FSIZE, RLIMIT_CPU, RLIMIT_AS, RLIMIT_DATA})
        all = ::setrlimit(resource, &unlimited) == 0 && all;
    // Enough descriptors for a walk and a child's pipes, where the caller left fewer.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 1024) {
        files.rlim_cur = 1024;
        files.rlim_max = files.rlim_max < 1024 ? 1024 : files.rlim_max;
        all = ::setrlimit(RLIMIT_NOFILE, &files) == 0 && all;
    }
    return all;
}

Fd& Fd::operator=(Fd&& o) noexcept
{
    if (this != &o) {
        reset(o.m_fd);
        o.m_fd = -1;
    }
    return *this;
}

int Fd::release()
{
    const int f = m_fd;
    m_fd = -1;
    return f;
}

void Fd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

std::vector<std::string> components(const std::string& path)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : path.substr(path.empty() ? 0 : 1)) {
        if (c == '/') {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

namespace {

std::string errorText(int e) { return std::strerror(e); }

std::string openError(int e) { return e == ELOOP || e == ENOTDIR ? kLinkOnTheWay : errorText(e); }

// Opens "/" and then each of `parts` but the last `keep` as folders, never following a link.
bool walk(const std::vector<std::string>& parts, size_t keep, Fd& out, std::string& why)
{
    Fd cur(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!cur.valid()) {
        why = errorText(errno);
        return false;
    }
    for (size_t i = 0; i + keep < parts.size(); ++i) {
        Fd next(::openat(cur.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            why = openError(errno);
            return false;
        }
        cur = std::move(next);
    }
    out = std::move(cur);
    return true;
}

} // namespace

bool openParent(const std::string& path, Fd& parent, std::string& name, std::string& why)
{
    const std::vector<std::string> parts = components(path);
    if (parts.empty()) {
        why = "refused: the root folder";
        return false;
    }
    if (!walk(parts, 1, parent, why))
        return false;
    name = parts.back();
    return true;
}

Fd openOwnFolderChain(const std::string& path, uid_t owner, std::string& why)
{
    const std::vector<std::string> parts = components(path);
    Fd cur(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parts.empty() || path[0] != '/' || !cur.valid()) {
        why = "refused: not a folder of its own";
        return Fd();
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        if (parts[i] == "." || parts[i] == "..") {
            why = "refused: a relative component";
            return Fd();
        }
        bool created = false;
        if (::mkdirat(cur.get(), parts[i].c_str(), last ? 0700 : 0755) == 0)
            created = true;
        else if (errno != EEXIST) {
            why = "the folder " + parts[i] + " could not be created: " + errorText(errno);
            return Fd();
        }
        Fd next(::openat(cur.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            why = openError(errno);
            return Fd();
        }
        struct stat st {};
        if (::fstat(next.get(), &st) != 0) {
            why = errorText(errno);
            return Fd();
        }
        if (st.st_uid != 0 && st.st_uid != owner) {
            why = "refused: " + parts[i] + " belongs to another user";
            return Fd();
        }
        // The umask may have taken bits from a folder made here: it gets exactly its mode.
        if (created && ::fchmod(next.get(), last ? 0700 : 0755) != 0) {
            why = errorText(errno);
            return Fd();
        }
        if (last && (st.st_uid != owner || (!created && (st.st_mode & 022) != 0))) {
            why = "refused: the folder is not a private folder of its owner";
            return Fd();
        }
        cur = std::move(next);
    }
    return cur;
}

namespace {

// The effective user and groups of this process, switched to another user's and back.
class Rights {
public:
    bool become(uid_t uid, std::string& why)
    {
        m_euid = ::geteuid();
        if (uid == m_euid)
            return true; // already the user (or a test that is not root)
        const passwd* pw = ::getpwuid(uid);
        if (!pw) {
            why = "refused: no such user";
            return false;
        }
        const int saved = ::getgroups(0, nullptr);
        m_groups.resize(saved > 0 ? size_t(saved) : 0);
        if (saved < 0 || ::getgroups(saved, m_groups.data()) < 0) {
            why = errorText(errno);
            return false;
        }
        m_egid = ::getegid();
        int count = 64;
        std::vector<gid_t> theirs(static_cast<size_t>(count));
        if (::getgrouplist(pw->pw_name, pw->pw_gid, theirs.data(), &count) < 0) {
            theirs.resize(size_t(count));
            ::getgrouplist(pw->pw_name, pw->pw_gid, theirs.data(), &count);
        }
        theirs.resize(size_t(count));
        if (::setgroups(theirs.size(), theirs.data()) != 0 || ::setegid(pw->pw_gid) != 0) {
            why = errorText(errno);
            restore();
            return false;
        }
        m_switched = true;
        if (::seteuid(uid) != 0) {
            why = errorText(errno);
            restore();
            return false;
        }
        return true;
    }
    ~Rights() { restore(); }

private:
    void restore()
    {
        if (!m_switched)
            return;
        m_switched = false;
        // Back to root first: only root may set the groups again. Should that fail the helper
        // must not go on with root's work under the wrong rights.
        if (::seteuid(m_euid) != 0 || ::setegid(m_egid) != 0 || ::setgroups(m_groups.size(), m_groups.data()) != 0)
            ::_exit(125);
    }
    uid_t m_euid = 0;
    gid_t m_egid = 0;
    std::vector<gid_t> m_groups;
    bool m_switched = false;
};

} // namespace

Fd openForReadingAs(const std::string& path, uid_t uid, std::string& why)
{
    const std::vector<std::string> parts = components(path);
    if (parts.empty() || path[0] != '/') {
        why = "refused: not an absolute path";
        return Fd();
    }
    Rights rights;
    if (!rights.become(uid, why))
        return Fd();
    Fd parent;
    if (!walk(parts, 1, parent, why))
        return Fd();
    Fd file(::openat(parent.get(), parts.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        why = openError(errno);
        return Fd();
    }
    return file;
}

} // namespace sz::rootpaths
