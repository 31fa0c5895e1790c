#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A tree whose size every measure of the program must agree on, with what makes walks go wrong:
// a file with two names, links to a folder and a file outside, two folders for other mounts (a
// tmpfs and a bind mount of a folder of the same device, mounted by `mountInside`), a folder
// that can be made unreadable, and a chain of folders far deeper than a path the kernel takes at
// once, each level with a side folder holding a one-byte file, so a walk must come back to every
// level with more to open.
namespace sz::test {

struct MeasuredTree {
    static constexpr int kDepth = 3000;
    static constexpr int64_t kLocked = 2000;

    explicit MeasuredTree(const QString& root) : root(root)
    {
        const QString outside = root + QStringLiteral("-outside");
        writeFile(outside + QStringLiteral("/huge.bin"), 50000);
        writeFile(root + QStringLiteral("/a/x.bin"), 10000);
        writeFile(root + QStringLiteral("/b/y.bin"), 3000);
        ::link(QFile::encodeName(root + QStringLiteral("/a/x.bin")).constData(),
            QFile::encodeName(root + QStringLiteral("/b/x-again.bin")).constData());
        QDir().mkpath(root + QStringLiteral("/links"));
        ::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(root + QStringLiteral("/links/to-folder")).constData());
        ::symlink(QFile::encodeName(outside + QStringLiteral("/huge.bin")).constData(),
            QFile::encodeName(root + QStringLiteral("/links/to-file")).constData());
        QDir().mkpath(root + QStringLiteral("/mnt"));
        QDir().mkpath(root + QStringLiteral("/bound"));
        writeFile(root + QStringLiteral("/locked/secret.bin"), kLocked);
        QDir().mkpath(root + QStringLiteral("/deep"));
        int fd = ::open(QFile::encodeName(root + QStringLiteral("/deep")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; fd >= 0 && i < kDepth; ++i) {
            ::mkdirat(fd, "leaf", 0755);
            const int leaf = ::openat(fd, "leaf", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const int f = ::openat(leaf, "f", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (f < 0 || ::write(f, "x", 1) != 1)
                built = false;
            ::close(f);
            ::close(leaf);
            ::mkdirat(fd, "d", 0755);
            const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
        }
        built = built && fd >= 0;
        ::close(fd);
    }
    ~MeasuredTree()
    {
        lock(false);
        removeChain();
        QDir(root).removeRecursively();
        QDir(root + QStringLiteral("-outside")).removeRecursively();
    }

    // What every measure of the whole tree must give: the files' apparent sizes, the file with
    // two names once, nothing through a link or inside another mount; `readable` with the locked
    // folder's file.
    int64_t bytes(bool readable) const { return 10000 + 3000 + kDepth + (readable ? kLocked : 0); }
    // The entries, every name counted: a, a/x.bin, b, b/y.bin, b/x-again.bin, links and its two
    // links, mnt, bound, locked (and its file when readable), deep, and two folders and a file for
    // each level of the chain.
    int64_t entries(bool readable) const { return 12 + (readable ? 1 : 0) + 3 * int64_t(kDepth); }
    int64_t files(bool readable) const { return 3 + (readable ? 1 : 0) + kDepth; }

    void lock(bool on) const { ::chmod(QFile::encodeName(root + QStringLiteral("/locked")).constData(), on ? 0 : 0755); }

    // In the calling process's own mount namespace (see inChild): a tmpfs on "mnt" and the folder
    // outside bound on "bound", each holding what no measure of the tree may count. False when
    // this process may not mount.
    bool mountInside() const
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        const QByteArray mnt = QFile::encodeName(root + QStringLiteral("/mnt"));
        if (::mount("tmpfs", mnt.constData(), "tmpfs", 0, nullptr) != 0)
            return false;
        writeFile(root + QStringLiteral("/mnt/inside.bin"), 40000);
        return ::mount(QFile::encodeName(root + QStringLiteral("-outside")).constData(),
                   QFile::encodeName(root + QStringLiteral("/bound")).constData(), nullptr, MS_BIND, nullptr)
            == 0;
    }

    // Gives the tree to "nobody" and becomes that user, so the locked folder is locked for real
    // (root reads every folder). Only as root; false when it fails.
    bool becomeNobody() const
    {
        if (::geteuid() != 0)
            return true;
        const uid_t nobody = 65534;
        ::chmod(QFile::encodeName(QFileInfo(root).path()).constData(), 0711); // a temporary folder is its owner's alone
        giveTo(QFile::encodeName(root).toStdString(), nobody);
        return ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
    }

    static void writeFile(const QString& path, int64_t size)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(qsizetype(size), 'z'));
    }

    QString root;
    bool built = true;

private:
    // The chain from its bottom up, one descriptor at a time: no path names its depths.
    void removeChain() const
    {
        int fd = ::open(QFile::encodeName(root + QStringLiteral("/deep")).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int depth = 0;
        for (int next; fd >= 0 && (next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) >= 0; ++depth) {
            ::close(fd);
            fd = next;
        }
        for (; fd >= 0 && depth >= 0; --depth) {
            ::unlinkat(fd, "leaf/f", 0);
            ::unlinkat(fd, "leaf", AT_REMOVEDIR);
            const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = up;
            if (fd >= 0 && depth > 0)
                ::unlinkat(fd, "d", AT_REMOVEDIR);
        }
        if (fd >= 0)
            ::close(fd);
    }

    // Through descriptors, as the chain is deeper than a path can name.
    static void giveTo(const std::string& top, uid_t uid)
    {
        ::lchown(top.c_str(), uid, uid);
        const int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            giveBelow(fd, uid);
    }
    static void giveBelow(int fd, uid_t uid)
    {
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return;
        }
        std::string deeper;
        while (dirent* e = ::readdir(dir)) {
            const std::string n = e->d_name;
            if (n == "." || n == "..")
                continue;
            ::fchownat(::dirfd(dir), n.c_str(), uid, uid, AT_SYMLINK_NOFOLLOW);
            if (e->d_type != DT_DIR)
                continue;
            if (n == "d")
                deeper = n; // the chain: taken last, with this folder closed
            else if (const int sub = ::openat(::dirfd(dir), n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); sub >= 0)
                giveBelow(sub, uid);
        }
        const int next = deeper.empty() ? -1 : ::openat(::dirfd(dir), deeper.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::closedir(dir);
        if (next >= 0)
            giveBelow(next, uid);
    }
};

// The descriptors open in this process, counted up to its limit.
inline int openDescriptors()
{
    rlimit rl{};
    ::getrlimit(RLIMIT_NOFILE, &rl);
    int n = 0;
    for (int fd = 0; fd < int(std::min<rlim_t>(rl.rlim_cur, 65536)); ++fd)
        if (::fcntl(fd, F_GETFD) != -1)
            ++n;
    return n;
}

// Runs `op` in a child process and gives back its exit status (77 when it says to skip) and
// what it wrote.
struct ChildOutcome {
    int status = -1;
    std::string text;
};
inline ChildOutcome inChild(const std::function<int(std::string&)>& op)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string text;
        const int status = op(text);
        const ssize_t n = ::write(fds[1], text.data(), text.size());
        ::_exit(n == ssize_t(text.size()) ? status : 5);
    }
    ::close(fds[1]);
    ChildOutcome out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.text.append(buf, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Lowers the limit of open files of the calling process, as a small limit does to a busy program.
inline bool limitOpenFiles(rlim_t n)
{
    rlimit rl{};
    ::getrlimit(RLIMIT_NOFILE, &rl);
    rl.rlim_cur = n;
    return ::setrlimit(RLIMIT_NOFILE, &rl) == 0;
}

} // namespace sz::test
