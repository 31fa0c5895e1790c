#include "platform/FileOps.h"

#include "platform/linux/FileOpsInternal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sz::fileops {

namespace {

constexpr int kDirRead = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
constexpr int kDirPath = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::atomic<int> g_haveOpenat2{-1}; // -1 not tried yet, 0 missing, 1 present

} // namespace

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

bool statEntry(int dirFd, const char* name, EntryStat* out)
{
    struct statx sx {};
    const int flags = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
    if (::statx(dirFd, name, flags, STATX_TYPE | STATX_MODE | STATX_INO | STATX_UID | STATX_MNT_ID, &sx) != 0)
        return false;
    out->dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out->ino = sx.stx_ino;
    out->mode = sx.stx_mode;
    out->uid = sx.stx_uid;
    out->hasMountId = (sx.stx_mask & STATX_MNT_ID) != 0;
    out->mountId = out->hasMountId ? sx.stx_mnt_id : 0;
    out->mountRoot = (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    return true;
}

bool onSameMount(const EntryStat& s, const EntryStat& ref)
{
    if (s.dev != ref.dev || s.mountRoot)
        return false;
    return !(s.hasMountId && ref.hasMountId) || s.mountId == ref.mountId;
}

int openBeneath(int rootFd, const EntryStat& rootStat, const QByteArray& relPath, int flags)
{
    if (g_haveOpenat2.load(std::memory_order_relaxed) != 0) {
        open_how how {};
        how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC); // links, the last one included, are refused by the resolve flags
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV | RESOLVE_NO_MAGICLINKS;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const int fd = static_cast<int>(::syscall(SYS_openat2, rootFd, relPath.constData(), &how, sizeof how));
            if (fd >= 0) {
                g_haveOpenat2.store(1, std::memory_order_relaxed);
                return fd;
            }
            if (errno == EAGAIN || errno == EINTR)
                continue;
            if (errno == ENOSYS || (errno == EPERM && g_haveOpenat2.load() < 0)) {
                // No openat2 here (an old kernel, or a filter that forbids it): one component at a time.
                g_haveOpenat2.store(0, std::memory_order_relaxed);
                break;
            }
            return -1;
        }
        if (g_haveOpenat2.load(std::memory_order_relaxed) != 0)
            return -1;
    }
    return openBeneathStepwise(rootFd, rootStat, relPath, flags);
}

void useStepwiseResolution(bool on) { g_haveOpenat2.store(on ? 0 : -1); }

int openBeneathStepwise(int rootFd, const EntryStat& rootStat, const QByteArray& relPath, int flags)
{
    const QList<QByteArray> parts = relPath.split('/');
    Fd cur;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray& part = parts.at(i);
        if (part.isEmpty() || part == "." || part == "..") {
            errno = EXDEV;
            return -1;
        }
        const bool last = i == parts.size() - 1;
        const int at = cur ? cur.get() : rootFd;
        const int fd = ::openat(at, part.constData(), last ? (flags | O_NOFOLLOW | O_CLOEXEC) : kDirPath);
        if (fd < 0) {
            if (errno == ENOTDIR || errno == ELOOP) {
                struct stat st {};
                if (::fstatat(at, part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                    errno = ELOOP;
                else
                    errno = ENOTDIR;
            }
            return -1;
        }
        Fd next(fd);
        EntryStat s;
        if (!statEntry(fd, "", &s))
            return -1;
        if (!onSameMount(s, rootStat)) {
            errno = EXDEV;
            return -1;
        }
        cur = std::move(next);
    }
    return cur.release();
}

} // namespace sz::fileops

namespace sz::FileOps {

using fileops::EntryStat;
using fileops::errnoText;
using fileops::Fd;

namespace {

constexpr int kDirRead = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

// At most this many folders of a walk keep their descriptor; the ones above are opened again
// through ".." (and checked to be the same folder) on the way back up.
constexpr std::size_t kHeldFolders = 32;

const QString kRefusedOutside = QStringLiteral("refused: outside the folder it was given");

bool isUnder(const QString& p, const QString& base)
{
    return base == QLatin1String("/") ? p.startsWith(base) && p.size() > 1 : p.startsWith(base + QLatin1Char('/'));
}

QString relativeTo(const QString& p, const QString& base)
{
    return p.mid(base == QLatin1String("/") ? 1 : base.size() + 1);
}

QString joined(const QString& base, const QString& rel)
{
    return base == QLatin1String("/") ? QString(base + rel) : QString(base + QLatin1Char('/') + rel);
}

QString realFolder(const QString& dir)
{
    return QFileInfo(dir).canonicalFilePath();
}

// Where a path lies by its folders' real location, its own name kept (lexical beyond that).
QString entryLocation(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(clean))
        return {};
    if (clean == QLatin1String("/"))
        return clean;
    const QFileInfo fi(clean);
    const QString folder = realFolder(fi.path());
    if (folder.isEmpty())
        return {};
    return joined(folder, fi.fileName());
}

// The lexical test on a location that holds no links.
bool isProtectedLocation(const QString& p, const QString& realHome)
{
    if (p.isEmpty())
        return false;
    if (p == QLatin1String("/"))
        return true;
    // Top-level folders ("/usr", "/home", "/media", ...) are never removed.
    if (p.count(QLatin1Char('/')) == 1)
        return true;
    static const char* const systemTrees[] = {"/proc", "/sys", "/dev", "/boot", "/usr", "/bin", "/sbin", "/lib",
        "/lib32", "/lib64", "/libx32", "/etc", "/var/lib", "/var/log", "/var/cache", "/snap"};
    for (const char* t : systemTrees) {
        const QString tree = QLatin1String(t);
        if (p == tree || p.startsWith(tree + QLatin1Char('/')))
            return true;
    }
    if (!realHome.isEmpty() && p == realHome)
        return true;
    // The folders under which volumes are mounted, and each user's folder inside them.
    static const char* const mountParents[] = {"/media", "/run/media", "/mnt"};
    for (const char* m : mountParents) {
        const QString parent = QLatin1String(m);
        if (p == parent)
            return true;
        if (p.startsWith(parent + QLatin1Char('/')) && !p.mid(parent.size() + 1).contains(QLatin1Char('/'))
            && parent != QLatin1String("/mnt"))
            return true;
    }
    return false;
}

QString realHomeFolder() { return realFolder(QDir::homePath()); }

struct Child {
    std::string name;
    unsigned char type;
};

// Reads every name of the folder open on `fd` ("." and ".." left out). Sets errno on failure.
bool listFolder(int fd, std::vector<Child>* out, std::vector<char>* buffer)
{
    if (buffer->empty())
        buffer->resize(64 * 1024);
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer->data(), buffer->size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        for (ssize_t pos = 0; pos < n;) {
            const auto* ent = reinterpret_cast<const struct dirent64*>(buffer->data() + pos);
            pos += ent->d_reclen;
            const char* nm = ent->d_name;
            if (nm[0] == '.' && (nm[1] == '\0' || (nm[1] == '.' && nm[2] == '\0')))
                continue;
            out->push_back(Child {std::string(nm), ent->d_type});
        }
    }
}

struct Frame {
    std::string name; // in the folder above
    Fd fd;            // closed while the frame is far above the current one
    std::uint64_t dev = 0;
    std::uint64_t ino = 0;
    std::vector<Child> children;
    std::size_t next = 0;
    bool keep = false; // something inside was left alone: the folder stays
};

// Removes the folder `name` inside `parentFd` with everything in it, depth-first.
class TreeRemoval {
public:
    TreeRemoval(int parentFd, const EntryStat& mount, QString shown)
        : m_parentFd(parentFd), m_mount(mount), m_shown(std::move(shown))
    {
    }

    FileOpResult run(const QByteArray& name)
    {
        const int fd = ::openat(m_parentFd, name.constData(), kDirRead);
        if (fd < 0)
            return FileOpResult::failure(m_shown, errnoText(errno));
        Frame base;
        base.name = name.toStdString();
        base.fd.reset(fd);
        if (!enter(std::move(base), m_shown))
            return finish();

        while (!m_stack.empty() && m_result.ok) {
            Frame& top = m_stack.back();
            if (top.next < top.children.size()) {
                const Child child = std::move(top.children[top.next]);
                ++top.next;
                handle(child);
                continue;
            }
            leave();
        }
        return finish();
    }

private:
    QString shownPath(const std::string& child = {}) const
    {
        QString p = m_shown;
        for (std::size_t i = 1; i < m_stack.size(); ++i)
            p += QLatin1Char('/') + QFile::decodeName(QByteArray::fromStdString(m_stack[i].name));
        if (!child.empty())
            p += QLatin1Char('/') + QFile::decodeName(QByteArray::fromStdString(child));
        return p;
    }

    void fail(const QString& path, int e)
    {
        m_result.ok = false;
        m_result.failedPath = path;
        m_result.error = errnoText(e);
    }

    void skipMount(const QString& path)
    {
        m_skipped << path;
        m_stack.back().keep = true;
    }

    // Checks the opened folder, lists it and makes it the current frame.
    bool enter(Frame frame, const QString& shown)
    {
        EntryStat s;
        if (!fileops::statEntry(frame.fd.get(), "", &s)) {
            fail(shown, errno);
            return false;
        }
        if (!onSameMount(s, m_mount)) {
            if (m_stack.empty()) {
                m_skipped << shown;
                return false;
            }
            skipMount(shown);
            return true;
        }
        frame.dev = s.dev;
        frame.ino = s.ino;
        if (!listFolder(frame.fd.get(), &frame.children, &m_buffer)) {
            fail(shown, errno);
            return false;
        }
        m_stack.push_back(std::move(frame));
        if (m_stack.size() > kHeldFolders)
            m_stack[m_stack.size() - kHeldFolders - 1].fd.reset();
        return true;
    }

    void unlinkNonFolder(int dirFd, const Child& c)
    {
        if (::unlinkat(dirFd, c.name.c_str(), 0) == 0)
            return;
        const int e = errno;
        if (e == ENOENT)
            return;
        if (e == EISDIR) { // it became a folder since it was listed
            handleFolder(c);
            return;
        }
        if (e == EBUSY) { // a file with something mounted on it
            EntryStat s;
            if (fileops::statEntry(dirFd, c.name.c_str(), &s) && !onSameMount(s, m_mount)) {
                skipMount(shownPath(c.name));
                return;
            }
        }
        fail(shownPath(c.name), e);
    }

    void handle(const Child& c)
    {
        if (c.type != DT_DIR && c.type != DT_UNKNOWN) {
            unlinkNonFolder(m_stack.back().fd.get(), c);
            return;
        }
        handleFolder(c);
    }

    void handleFolder(const Child& c)
    {
        const int dirFd = m_stack.back().fd.get();
        EntryStat s;
        if (!fileops::statEntry(dirFd, c.name.c_str(), &s)) {
            if (errno != ENOENT)
                fail(shownPath(c.name), errno);
            return;
        }
        if (!S_ISDIR(s.mode)) {
            if (::unlinkat(dirFd, c.name.c_str(), 0) != 0 && errno != ENOENT)
                fail(shownPath(c.name), errno);
            return;
        }
        if (!onSameMount(s, m_mount)) {
            skipMount(shownPath(c.name));
            return;
        }
        const int fd = ::openat(dirFd, c.name.c_str(), kDirRead);
        if (fd < 0) {
            const int e = errno;
            if (e == ENOENT)
                return;
            if (e == ELOOP || e == ENOTDIR) { // swapped for a link or a file since: remove that, not what it names
                if (::unlinkat(dirFd, c.name.c_str(), 0) != 0 && errno != ENOENT)
                    fail(shownPath(c.name), errno);
                return;
            }
            fail(shownPath(c.name), e);
            return;
        }
        Frame f;
        f.name = c.name;
        f.fd.reset(fd);
        const QString shown = shownPath(c.name);
        enter(std::move(f), shown);
    }

    // The current folder is done: removes it from the folder above (reopened if need be).
    void leave()
    {
        Frame done = std::move(m_stack.back());
        m_stack.pop_back();
        int upFd = m_parentFd;
        if (!m_stack.empty()) {
            Frame& up = m_stack.back();
            if (!up.fd) {
                const int fd = ::openat(done.fd.get(), "..", kDirRead);
                if (fd < 0) {
                    fail(shownPath(), errno);
                    return;
                }
                up.fd.reset(fd);
                EntryStat s;
                if (!fileops::statEntry(fd, "", &s) || s.dev != up.dev || s.ino != up.ino) {
                    m_result.ok = false;
                    m_result.failedPath = shownPath();
                    m_result.error = QStringLiteral("refused: the folder was moved while it was being removed");
                    return;
                }
            }
            upFd = up.fd.get();
        }
        done.fd.reset();
        if (done.keep) {
            if (!m_stack.empty())
                m_stack.back().keep = true;
            return;
        }
        if (::unlinkat(upFd, done.name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
            const int e = errno;
            m_stack.push_back(std::move(done)); // for the name in the report
            const QString p = shownPath();
            m_stack.pop_back();
            fail(p, e);
        }
    }

    FileOpResult finish()
    {
        FileOpResult r = m_result;
        r.skippedMountPoints = m_skipped;
        if (r.ok && !m_skipped.isEmpty()) {
            r.ok = false;
            r.failedPath = m_skipped.first();
            r.error = QStringLiteral("left alone: another file system is mounted here");
        }
        return r;
    }

    int m_parentFd;
    EntryStat m_mount;
    QString m_shown;
    std::vector<Frame> m_stack;
    std::vector<char> m_buffer;
    FileOpResult m_result;
    QStringList m_skipped;
};

// One entry below an opened root: its folder's descriptor and its own name.
struct Target {
    Fd parent;
    QByteArray name;
    EntryStat stat;
    QString shown;
    QString realLocation;
};

FileOpResult refusal(const QString& shown, int e)
{
    switch (e) {
    case ELOOP:
        return FileOpResult::failure(shown, QStringLiteral("refused: a folder on the way is a symbolic link"));
    case EXDEV:
        return FileOpResult::failure(shown, QStringLiteral("refused: a folder on the way is on another file system"));
    default:
        return FileOpResult::failure(shown, errnoText(e));
    }
}

} // namespace

struct Root::State {
    QString path;
    QString realPath;
    QString realHome;
    Fd fd;
    EntryStat stat;
    FileOpResult openResult;

    // The root-relative form of `rel`, or a refusal.
    FileOpResult checkRelative(const QString& rel, QByteArray* out, QString* shown) const
    {
        if (rel.isEmpty())
            return FileOpResult::failure(rel, QStringLiteral("refused: no path given"));
        if (rel.startsWith(QLatin1Char('/')))
            return FileOpResult::failure(rel, QStringLiteral("refused: not a path inside the folder it was given"));
        const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& p : parts)
            if (p == QLatin1String(".") || p == QLatin1String(".."))
                return FileOpResult::failure(joined(path, rel), kRefusedOutside);
        if (parts.isEmpty())
            return FileOpResult::failure(path, QStringLiteral("refused: the folder it was given itself"));
        const QString clean = parts.join(QLatin1Char('/'));
        *shown = joined(path, clean);
        *out = QFile::encodeName(clean);
        if (out->contains('\0'))
            return FileOpResult::failure(*shown, QStringLiteral("refused: the name holds a NUL byte"));
        return FileOpResult::success();
    }

    // The same for a relative path given as the file system's bytes.
    FileOpResult checkRelative(const QByteArray& rel, QByteArray* out, QString* shown) const
    {
        if (rel.isEmpty())
            return FileOpResult::failure({}, QStringLiteral("refused: no path given"));
        if (rel.startsWith('/'))
            return FileOpResult::failure(QFile::decodeName(rel), QStringLiteral("refused: not a path inside the folder it was given"));
        QList<QByteArray> parts = rel.split('/');
        parts.removeAll(QByteArray());
        for (const QByteArray& p : parts)
            if (p == "." || p == "..")
                return FileOpResult::failure(joined(path, QFile::decodeName(rel)), kRefusedOutside);
        if (parts.isEmpty())
            return FileOpResult::failure(path, QStringLiteral("refused: the folder it was given itself"));
        *out = parts.join('/');
        *shown = joined(path, QFile::decodeName(*out));
        if (out->contains('\0'))
            return FileOpResult::failure(*shown, QStringLiteral("refused: the name holds a NUL byte"));
        return FileOpResult::success();
    }

    // The root-relative form of an absolute path given as the file system's bytes: matched
    // byte for byte against the root as given and where it really lies; a path that is valid
    // text is matched as text too (so a spelling through links above the root is found).
    FileOpResult relativeOf(const QByteArray& p, QByteArray* rel) const
    {
        if (p.isEmpty())
            return FileOpResult::failure({}, QStringLiteral("refused: no path given"));
        const QString text = QFile::decodeName(p);
        if (!p.startsWith('/'))
            return FileOpResult::failure(text, QStringLiteral("refused: not an absolute path"));
        QList<QByteArray> parts = p.split('/');
        parts.removeAll(QByteArray());
        parts.removeAll(QByteArray("."));
        if (parts.contains(QByteArray("..")))
            return FileOpResult::failure(text, kRefusedOutside);
        const QByteArray clean = '/' + parts.join('/');
        for (const QString& base : {path, realPath}) {
            if (base.isEmpty())
                continue;
            const QByteArray b = QFile::encodeName(base);
            if (clean == b)
                return FileOpResult::failure(text, QStringLiteral("refused: the folder it was given itself"));
            const QByteArray prefix = b.endsWith('/') ? b : b + '/';
            if (clean.startsWith(prefix)) {
                *rel = clean.mid(prefix.size());
                return FileOpResult::success();
            }
        }
        if (QFile::encodeName(text) != p)
            return FileOpResult::failure(text, kRefusedOutside);
        QString relText;
        const FileOpResult r = relativeOf(text, &relText);
        if (r.ok)
            *rel = QFile::encodeName(relText);
        return r;
    }

    // The root-relative form of an absolute `p`, or a refusal.
    FileOpResult relativeOf(const QString& p, QString* rel) const
    {
        if (p.isEmpty())
            return FileOpResult::failure(p, QStringLiteral("refused: no path given"));
        if (!QDir::isAbsolutePath(p))
            return FileOpResult::failure(p, QStringLiteral("refused: not an absolute path"));
        const QString clean = QDir::cleanPath(p);
        if (clean == path)
            return FileOpResult::failure(p, QStringLiteral("refused: the folder it was given itself"));
        if (isUnder(clean, path)) {
            *rel = relativeTo(clean, path);
            return FileOpResult::success();
        }
        // Spelt through links above the root: matched by where its folder really lies, then
        // reached below the root's descriptor like any other entry.
        const QString loc = entryLocation(clean);
        if (!loc.isEmpty() && !realPath.isEmpty()) {
            if (loc == realPath)
                return FileOpResult::failure(p, QStringLiteral("refused: the folder it was given itself"));
            if (isUnder(loc, realPath)) {
                *rel = relativeTo(loc, realPath);
                return FileOpResult::success();
            }
        }
        return FileOpResult::failure(p, kRefusedOutside);
    }

    // Opens the folder of `rel` below the root and reads the entry itself.
    FileOpResult resolve(const QByteArray& rel, const QString& shown, Target* t) const
    {
        if (!fd)
            return FileOpResult::failure(shown, openResult.error);
        const qsizetype slash = rel.lastIndexOf('/');
        t->shown = shown;
        t->name = slash < 0 ? rel : rel.mid(slash + 1);
        t->realLocation = joined(realPath, QFile::decodeName(rel));
        if (slash < 0) {
            t->parent.reset(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
            if (!t->parent)
                return FileOpResult::failure(shown, errnoText(errno));
        } else {
            const int pfd = fileops::openBeneath(fd.get(), stat, rel.left(slash), O_PATH | O_DIRECTORY);
            if (pfd < 0)
                return refusal(shown, errno);
            t->parent.reset(pfd);
        }
        if (!fileops::statEntry(t->parent.get(), t->name.constData(), &t->stat))
            return FileOpResult::failure(shown, errnoText(errno));
        if (!onSameMount(t->stat, stat))
            return FileOpResult::failure(shown, QStringLiteral("refused: another file system is mounted here"));
        if (isProtectedLocation(t->realLocation, realHome))
            return FileOpResult::failure(shown, QStringLiteral("refused: protected location"));
        return FileOpResult::success();
    }

    // Whether the relative path names an entry reachable below the root.
    template <typename Path>
    bool reaches(const Path& rel) const
    {
        QByteArray encoded;
        QString shown;
        if (!checkRelative(rel, &encoded, &shown).ok)
            return false;
        const qsizetype slash = encoded.lastIndexOf('/');
        Fd parent;
        if (slash >= 0) {
            parent.reset(fileops::openBeneath(fd.get(), stat, encoded.left(slash), O_PATH | O_DIRECTORY));
            if (!parent)
                return false;
        }
        EntryStat s;
        const QByteArray name = slash < 0 ? encoded : encoded.mid(slash + 1);
        return fileops::statEntry(parent ? parent.get() : fd.get(), name.constData(), &s);
    }

    FileOpResult remove(const QByteArray& rel, const QString& shown) const
    {
        Target t;
        FileOpResult r = resolve(rel, shown, &t);
        if (!r.ok)
            return r;
        if (!S_ISDIR(t.stat.mode)) {
            if (::unlinkat(t.parent.get(), t.name.constData(), 0) == 0)
                return FileOpResult::success();
            if (errno != EISDIR)
                return FileOpResult::failure(shown, errnoText(errno));
            // It became a folder since it was read: remove it as one.
        }
        return TreeRemoval(t.parent.get(), stat, shown).run(t.name);
    }

    FileOpResult trash(const QByteArray& rel, const QString& shown) const
    {
        Target t;
        FileOpResult r = resolve(rel, shown, &t);
        if (!r.ok)
            return r;
        return fileops::trashEntry(t.parent.get(), t.name, t.stat, t.realLocation, shown);
    }
};

Root::Root(const QString& path) : d(std::make_unique<State>())
{
    d->path = QDir::cleanPath(path);
    if (path.isEmpty()) {
        d->openResult = FileOpResult::failure(path, QStringLiteral("refused: no folder given"));
        return;
    }
    if (!QDir::isAbsolutePath(d->path)) {
        d->openResult = FileOpResult::failure(path, QStringLiteral("refused: not an absolute path"));
        return;
    }
    const QByteArray encoded = QFile::encodeName(d->path);
    const int fd = ::open(encoded.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        struct stat st {};
        if ((e == ENOTDIR || e == ELOOP) && ::lstat(encoded.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            d->openResult = FileOpResult::failure(path, QStringLiteral("refused: the folder it was given is a symbolic link"));
        else
            d->openResult = FileOpResult::failure(path, errnoText(e));
        return;
    }
    d->fd.reset(fd);
    if (!fileops::statEntry(fd, "", &d->stat)) {
        d->openResult = FileOpResult::failure(path, errnoText(errno));
        d->fd.reset();
        return;
    }
    // Where the opened folder really lies, read from the descriptor itself.
    char buf[PATH_MAX + 1];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), buf, PATH_MAX);
    if (n > 0 && buf[0] == '/') {
        d->realPath = QFile::decodeName(QByteArray(buf, n));
        if (d->realPath.endsWith(QLatin1String(" (deleted)")))
            d->realPath.clear();
    } else {
        d->realPath = realFolder(d->path);
    }
    if (d->realPath.isEmpty()) {
        d->openResult = FileOpResult::failure(path, QStringLiteral("refused: where the folder lies is unknown"));
        d->fd.reset();
        return;
    }
    d->realHome = realHomeFolder();
}

Root::~Root() = default;
Root::Root(Root&&) noexcept = default;
Root& Root::operator=(Root&&) noexcept = default;

bool Root::isOpen() const { return d && d->fd.valid(); }
FileOpResult Root::openResult() const { return d ? d->openResult : FileOpResult::failure({}, QStringLiteral("no folder")); }
QString Root::path() const { return d ? d->path : QString(); }
QString Root::realPath() const { return d ? d->realPath : QString(); }
quint64 Root::device() const { return isOpen() ? d->stat.dev : 0; }
quint64 Root::inode() const { return isOpen() ? d->stat.ino : 0; }

FileOpResult Root::entryNames(QStringList* names) const
{
    names->clear();
    if (!isOpen())
        return openResult();
    const int fd = ::openat(d->fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FileOpResult::failure(d->path, errnoText(errno));
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int e = errno;
        ::close(fd);
        return FileOpResult::failure(d->path, errnoText(e));
    }
    errno = 0;
    while (dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names->append(QFile::decodeName(e->d_name));
        errno = 0;
    }
    const int e = errno;
    ::closedir(dir);
    if (e != 0)
        return FileOpResult::failure(d->path, errnoText(e));
    return FileOpResult::success();
}

FileOpResult Root::relativePath(const QString& path, QString* relative) const
{
    if (!isOpen())
        return openResult();
    return d->relativeOf(path, relative);
}

FileOpResult Root::relativePath(const QByteArray& path, QByteArray* relative) const
{
    if (!isOpen())
        return openResult();
    return d->relativeOf(path, relative);
}

FileOpResult Root::removeItem(const QByteArray& relativePath) const
{
    if (!isOpen())
        return openResult();
    QByteArray rel;
    QString shown;
    const FileOpResult c = d->checkRelative(relativePath, &rel, &shown);
    if (!c.ok)
        return c;
    return d->remove(rel, shown);
}

bool Root::contains(const QByteArray& relativePath) const { return isOpen() && d->reaches(relativePath); }

FileOpResult Root::removeItem(const QString& relativePath) const
{
    if (!isOpen())
        return openResult();
    QByteArray rel;
    QString shown;
    const FileOpResult c = d->checkRelative(relativePath, &rel, &shown);
    if (!c.ok)
        return c;
    return d->remove(rel, shown);
}

FileOpResult Root::moveToTrash(const QString& relativePath) const
{
    if (!isOpen())
        return openResult();
    QByteArray rel;
    QString shown;
    const FileOpResult c = d->checkRelative(relativePath, &rel, &shown);
    if (!c.ok)
        return c;
    return d->trash(rel, shown);
}

bool Root::contains(const QString& relativePath) const { return isOpen() && d->reaches(relativePath); }

BatchResult Root::removeItems(const QStringList& relativePaths) const
{
    BatchResult out;
    for (const QString& rel : relativePaths) {
        const FileOpResult r = removeItem(rel);
        if (r.ok)
            ++out.removed;
        else
            out.failures << r;
    }
    return out;
}

FileOpResult removeItem(const QString& path, const QString& root)
{
    const Root r(root);
    QString rel;
    const FileOpResult c = r.relativePath(path, &rel);
    return c.ok ? r.removeItem(rel) : c;
}

FileOpResult moveToTrash(const QString& path, const QString& root)
{
    const Root r(root);
    QString rel;
    const FileOpResult c = r.relativePath(path, &rel);
    return c.ok ? r.moveToTrash(rel) : c;
}

BatchResult removeItems(const QString& root, const QStringList& relativePaths)
{
    const Root r(root);
    if (!r.isOpen()) {
        BatchResult out;
        for (qsizetype i = 0; i < relativePaths.size(); ++i)
            out.failures << r.openResult();
        return out;
    }
    return r.removeItems(relativePaths);
}

bool isInsideRoot(const QString& path, const QString& root)
{
    const Root r(root);
    if (!r.isOpen())
        return false;
    if (QDir::isAbsolutePath(path) && QDir::cleanPath(path) == r.path())
        return true;
    QString rel;
    if (!r.relativePath(path, &rel).ok)
        return false;
    return r.contains(rel);
}

bool isProtected(const QString& path)
{
    return isProtectedLocation(entryLocation(path), realHomeFolder());
}

} // namespace sz::FileOps
