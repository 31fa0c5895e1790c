// Removing a folder with everything in it, depth-first below its parent's descriptor, never
// leaving the folder's mount.

#include "platform/linux/FileOpsInternal.h"

#include "FolderWalk.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::FileOps {

using fileops::EntryStat;
using fileops::errnoText;
using fileops::Fd;

namespace {

constexpr int kDirRead = folderwalk::kOpenFolder;

// At most this many folders of a walk keep their descriptor; the ones above are opened again
// through ".." (and checked to be the same folder) on the way back up.
constexpr std::size_t kHeldFolders = 32;

struct Child {
    std::string name;
    unsigned char type;
};

// Reads every name of the folder open on `fd` ("." and ".." left out) before any is removed: a
// folder read while its entries go may skip some. Sets errno on failure.
bool listFolder(int fd, std::vector<Child>* out, std::vector<char>* buffer)
{
    if (buffer->empty())
        buffer->resize(64 * 1024);
    return folderwalk::forEachName(fd, *buffer, [out](const char* name, unsigned char type) {
        out->push_back(Child{std::string(name), type});
        return true;
    }) == folderwalk::Listed::whole;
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
    TreeRemoval(int parentFd, const EntryStat& mount, QString shown, std::stop_token stop = {})
        : m_parentFd(parentFd),
          m_mount(mount),
          m_shown(std::move(shown)),
          m_stop(std::move(stop))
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
            if (m_stop.stop_requested()) {
                // Between two entries: the folder and what is left in it stay.
                m_result = FileOpResult::failure(shownPath(), QStringLiteral("stopped"));
                break;
            }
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
                const folderwalk::Above above = folderwalk::openAbove(done.fd.get(), up.dev, up.ino);
                if (above.moved) {
                    m_result.ok = false;
                    m_result.failedPath = shownPath();
                    m_result.error = QStringLiteral("refused: the folder was moved while it was being removed");
                    return;
                }
                if (above.fd < 0) {
                    fail(shownPath(), errno);
                    return;
                }
                up.fd.reset(above.fd);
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
    std::stop_token m_stop;
};

} // namespace

} // namespace sz::FileOps

namespace sz::fileops {

FileOpResult removeTree(int parentFd, const EntryStat& mount, const QString& shown, const QByteArray& name, std::stop_token stop)
{
    return FileOps::TreeRemoval(parentFd, mount, shown, std::move(stop)).run(name);
}

} // namespace sz::fileops
