// The one measure of a folder's size, on the descriptor walk (see FolderSize.h).
#include "platform/FolderSize.h"

#include "platform/Clock.h"
#include "platform/VolumeMonitor.h"
#include "platform/linux/FileOpsInternal.h"

#include "FolderWalk.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sz::foldersize {

std::string Entry::path() const
{
    std::string p;
    p.reserve(folder.size() + name.size() + 1);
    p.append(folder).append("/").append(name);
    return p;
}

int64_t Entry::readHead(char* buffer, int64_t length) const
{
    if (kind != Kind::file || folderFd == -1 || length <= 0)
        return -1;
    const std::string n(name);
    constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::openat(folderFd, n.c_str(), flags | O_NOATIME);
    if (fd < 0 && errno == EPERM) // the access time of another user's file is theirs to keep
        fd = ::openat(folderFd, n.c_str(), flags);
    if (fd < 0)
        return -1;
    const ssize_t got = ::pread(fd, buffer, size_t(length), 0);
    ::close(fd);
    return got;
}

namespace {

using fileops::EntryStat;
using fileops::Fd;

constexpr int kFolderFlags = folderwalk::kOpenFolder;
constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
constexpr unsigned kStatMask = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MTIME | STATX_MNT_ID;
using folderwalk::kListBuffer;

Kind kindOf(unsigned mode)
{
    if (S_ISREG(mode))
        return Kind::file;
    if (S_ISDIR(mode))
        return Kind::folder;
    if (S_ISLNK(mode))
        return Kind::link;
    return Kind::other;
}

int64_t sizeIn(Unit unit, const struct statx& sx)
{
    if (unit == Unit::blocks && (sx.stx_mask & STATX_BLOCKS))
        return int64_t(sx.stx_blocks) * 512;
    return int64_t(sx.stx_size);
}

Entry entryOf(const struct statx& sx, std::string_view folder, std::string_view name, int depth, int folderFd)
{
    Entry e;
    e.folder = folder;
    e.name = name;
    e.kind = kindOf(sx.stx_mode);
    e.depth = depth;
    e.size = int64_t(sx.stx_size);
    e.allocated = (sx.stx_mask & STATX_BLOCKS) ? int64_t(sx.stx_blocks) * 512 : e.size;
    e.modifiedNs = int64_t(sx.stx_mtime.tv_sec) * 1000000000 + sx.stx_mtime.tv_nsec;
    e.linked = sx.stx_nlink > 1;
    e.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    e.inode = sx.stx_ino;
    e.folderFd = folderFd;
    return e;
}

// The descriptors one walker keeps open for folders it will come back to. A quarter of the
// process's limit goes to all the walkers of a measure, the rest stays the program's; sixteen
// each cover every common depth, and a deeper folder is simply opened again from one of them.
int descriptorBound(int walkers)
{
    rlimit rl{};
    rlim_t soft = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &rl) == 0)
        soft = rl.rlim_cur == RLIM_INFINITY ? rlim_t(1) << 20 : rl.rlim_cur;
    return int(std::clamp<rlim_t>(soft / 4 / rlim_t(std::max(1, walkers)), 2, 16));
}

// A folder still to walk, handed from one walker to another.
struct Task {
    std::string rel; // below the measured folder; "" for the folder itself
    int depth = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    bool marked = false;
    // The folder that holds it, when the walker that gave it still had it open: opened from there
    // in one step rather than along the whole path.
    Fd parent;
};

struct Identity {
    uint64_t device;
    uint64_t inode;
    bool operator==(const Identity&) const = default;
};
struct IdentityHash {
    size_t operator()(const Identity& i) const noexcept { return std::hash<uint64_t>()(i.inode * 0x9E3779B97F4A7C15ull ^ i.device); }
};

enum End : int { running = 0, endStopped, endTimedOut, endFiltered };

// What the walkers of one measure share.
class Shared {
public:
    Shared(const Rule& r, std::stop_token s, std::string b, int fd, const EntryStat& st, int walkers)
        : rule(r),
          stop(std::move(s)),
          base(std::move(b)),
          rootFd(fd),
          rootStat(st),
          walkerCount(walkers),
          bound(descriptorBound(walkers)),
          clock(r.clock ? r.clock : &Clock::system())
    {
        for (const QString& m : r.otherMounts) {
            std::string p = QFile::encodeName(m).toStdString();
            while (p.size() > 1 && p.back() == '/')
                p.pop_back();
            otherMounts.insert(std::move(p));
        }
        // A kernel that names no entry's mount leaves the bind mounts of the same device to the
        // mount table.
        if (!st.hasMountId)
            for (const QString& m :
                Volumes::MountPoints(Volumes::mountTable()).inside(QFile::decodeName(QByteArray::fromStdString(base.empty() ? "/" : base))))
                otherMounts.insert(QFile::encodeName(m).toStdString());
    }

    bool ending()
    {
        if (end.load(std::memory_order_relaxed) != running)
            return true;
        if (stop.stop_requested()) {
            finish(endStopped);
            return true;
        }
        return false;
    }
    // Whether the walk is to end: a walker ended it, or a stop was asked for (which it notes).
    bool endRequested()
    {
        if (stop.stop_requested()) {
            int expected = running;
            end.compare_exchange_strong(expected, endStopped);
        }
        return end.load() != running;
    }
    bool pastDeadline() const { return rule.deadline && clock->now() >= *rule.deadline; }
    void finish(End why)
    {
        int expected = running;
        end.compare_exchange_strong(expected, why);
        if (walkerCount > 1) {
            std::lock_guard lock(m_mutex);
            m_cv.notify_all();
        }
    }
    void wake()
    {
        std::lock_guard lock(m_mutex);
        m_cv.notify_all();
    }

    // Whether this is the first name met of a file with several.
    bool firstName(uint64_t device, uint64_t inode)
    {
        if (walkerCount == 1)
            return m_seen.insert(Identity{device, inode}).second;
        std::lock_guard lock(m_seenMutex);
        return m_seen.insert(Identity{device, inode}).second;
    }

    // The next folder for a walker that has none; false when the walk is over.
    bool next(Task& task)
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        for (;;) {
            publishIdle();
            if (endRequested() || m_done) {
                m_done = true;
                m_cv.notify_all();
                return false;
            }
            if (!m_queue.empty()) {
                task = std::move(m_queue.back());
                m_queue.pop_back();
                --m_waiting;
                publishIdle();
                return true;
            }
            if (m_waiting == walkerCount) {
                m_done = true;
                m_cv.notify_all();
                return false;
            }
            m_cv.wait(lock);
        }
    }
    void give(std::vector<Task>& tasks)
    {
        if (tasks.empty())
            return;
        std::lock_guard lock(m_mutex);
        for (Task& t : tasks)
            m_queue.push_back(std::move(t));
        tasks.clear();
        publishIdle();
        m_cv.notify_all();
    }
    void seed(Task task) { m_queue.push_back(std::move(task)); }

    const Rule& rule;
    std::stop_token stop;
    const std::string base; // the measured folder, no trailing slash; "" for "/"
    const int rootFd;
    const EntryStat rootStat;
    const int walkerCount;
    const int bound;
    const Clock* const clock;
    std::unordered_set<std::string> otherMounts;
    std::atomic<int> end{running};
    std::atomic<int> idle{0}; // walkers waiting for a folder, less the folders waiting for them

private:
    void publishIdle() { idle.store(std::max(0, m_waiting - int(m_queue.size())), std::memory_order_relaxed); }

    std::mutex m_seenMutex;
    std::unordered_set<Identity, IdentityHash> m_seen;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Task> m_queue;
    int m_waiting = 0;
    bool m_done = false;
};

// One walker: depth first through the folders of its tasks, with at most `bound` descriptors
// of folders it will come back to.
class Walker {
public:
    explicit Walker(Shared& s) : m_s(s), m_buffer(new uint64_t[kListBuffer / sizeof(uint64_t)]) {}
    ~Walker() { closeAll(); }
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    void walk(const Task& task)
    {
        const size_t slash = task.rel.rfind('/');
        m_path = m_s.base;
        if (!task.rel.empty())
            m_path.append("/").append(task.rel);
        const uint64_t device = task.rel.empty() ? m_s.rootStat.dev : task.device;
        const uint64_t inode = task.rel.empty() ? m_s.rootStat.ino : task.inode;
        int fd = task.parent ? openBelow(task.parent.get(), std::string_view(task.rel).substr(slash == std::string::npos ? 0 : slash + 1))
                             : openBelow(m_s.rootFd, task.rel);
        if (fd >= 0 && !task.rel.empty() && !folderwalk::isEntry(fd, device, inode)) {
            ::close(fd);
            fd = -1;
            errno = ENOENT; // no longer the folder that was listed
        }
        if (fd < 0) {
            if (errno == EXDEV)
                ++totals.mountsSkipped;
            else
                unreadable(m_path, errno);
            return;
        }
        m_frames.push_back(Frame{fd, m_path.size(), task.depth, device, inode, m_subs.size(), task.marked});
        m_open = 1;
        m_firstOpen = m_firstShare = 0;
        list(fd, task.depth + 1, task.marked);
        if (m_subs.size() == m_frames.back().begin)
            closeFrame(m_frames.back());
        while (!m_frames.empty() && !m_s.ending()) {
            const size_t top = m_frames.size() - 1;
            dropGiven(top);
            if (m_subs.size() == m_frames[top].begin) {
                leave();
                continue;
            }
            if (m_s.walkerCount > 1 && m_s.idle.load(std::memory_order_relaxed) > 0) {
                share();
                dropGiven(top);
            }
            Sub sub = std::move(m_subs.back());
            m_subs.pop_back();
            if (m_frames[top].fd < 0 && !reopen(top)) {
                m_subs.resize(m_frames[top].begin);
                continue;
            }
            int child = ::openat(m_frames[top].fd, sub.name.c_str(), kFolderFlags);
            if (child < 0 && (errno == EMFILE || errno == ENFILE)) {
                // The program holds more than it did when the measure began: let go of every
                // folder but this one and try once more.
                closeAllBut(top);
                child = ::openat(m_frames[top].fd, sub.name.c_str(), kFolderFlags);
            }
            if (child < 0) {
                unreadable(m_path + "/" + sub.name, errno);
                continue;
            }
            const int depth = m_frames[top].depth + 1;
            m_path.append("/").append(sub.name);
            m_frames.push_back(Frame{child, m_path.size(), depth, sub.device, sub.inode, m_subs.size(), sub.marked});
            m_firstShare = std::min(m_firstShare, m_frames.size() - 1);
            ++m_open;
            keepWithinBound(m_frames.size() - 1);
            list(child, depth + 1, sub.marked);
            if (m_subs.size() == m_frames.back().begin)
                closeFrame(m_frames.back());
        }
        closeAll();
    }

    Result totals;

private:
    void unreadable(const std::string& path, int error)
    {
        if (totals.unreadable++ == 0) {
            totals.firstUnreadable = path;
            totals.firstUnreadableError = error;
        }
    }

    struct Sub {
        std::string name;
        uint64_t device = 0;
        uint64_t inode = 0;
        bool given = false; // handed to another walker
        bool marked = false;
    };
    struct Frame {
        int fd = -1;        // -1 once let go of; opened again when needed
        size_t pathLen = 0; // of m_path while in this folder
        int depth = 0;
        uint64_t device = 0;
        uint64_t inode = 0;
        size_t begin = 0; // its sub-folders still to walk: m_subs[begin, next frame's begin)
        bool marked = false;
    };
    // Done with the folder being walked: back to the one above. When that one was let go of and
    // has more to open, it is opened again through "..", from the folder left, checked to be the
    // folder it was: climbing back out of a deep tree costs one step a level.
    void leave()
    {
        Frame done = m_frames.back();
        m_frames.pop_back();
        if (!m_frames.empty()) {
            Frame& up = m_frames.back();
            m_path.resize(up.pathLen);
            if (up.fd < 0 && done.fd >= 0 && m_subs.size() > up.begin) {
                if (const folderwalk::Above above = folderwalk::openAbove(done.fd, up.device, up.inode); above.fd >= 0) {
                    up.fd = above.fd;
                    ++m_open;
                    m_firstOpen = std::min(m_firstOpen, m_frames.size() - 1);
                }
            }
        }
        closeFrame(done);
    }

    int openBelow(int fd, std::string_view rel)
    {
        if (rel.empty())
            return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        return fileops::openBeneath(fd, m_s.rootStat, QByteArray(rel.data(), qsizetype(rel.size())), kFolderFlags);
    }
    // The path from a folder of the current path (its length `from`) down to another (`to`).
    std::string_view relative(size_t from, size_t to) const
    {
        return to > from ? std::string_view(m_path).substr(from + 1, to - from - 1) : std::string_view();
    }

    // Opens a folder let go of again, from the nearest folder above it still open (or the
    // measured one), and checks that it is the folder that was listed.
    bool reopen(size_t index)
    {
        int from = m_s.rootFd;
        size_t fromLen = m_s.base.size();
        for (size_t j = index; j-- > 0;)
            if (m_frames[j].fd >= 0) {
                from = m_frames[j].fd;
                fromLen = m_frames[j].pathLen;
                break;
            }
        Frame& f = m_frames[index];
        int fd = openBelow(from, relative(fromLen, f.pathLen));
        if (fd < 0 && (errno == EMFILE || errno == ENFILE)) {
            // The folder it was opened from may be let go of too: from the measured one then.
            closeAllBut(index);
            fd = openBelow(m_s.rootFd, relative(m_s.base.size(), f.pathLen));
        }
        int error = fd < 0 ? errno : 0;
        if (fd >= 0 && !folderwalk::isEntry(fd, f.device, f.inode)) {
            ::close(fd);
            fd = -1;
            error = ENOENT; // no longer the folder that was listed
        }
        if (fd < 0) {
            unreadable(m_path.substr(0, f.pathLen), error);
            return false;
        }
        f.fd = fd;
        ++m_open;
        keepWithinBound(index);
        return true;
    }

    // Lets go of the folders nearest the top of the tree, which are the last to be needed again,
    // until no more than the bound are open; `keep` and the folder being walked stay.
    void keepWithinBound(size_t keep)
    {
        size_t j = std::min(m_firstOpen, m_frames.size());
        for (; m_open > m_s.bound && j + 1 < m_frames.size(); ++j)
            if (j != keep)
                closeFrame(m_frames[j]);
        m_firstOpen = std::min(keep, j);
    }

    void closeFrame(Frame& f)
    {
        if (f.fd >= 0) {
            ::close(f.fd);
            f.fd = -1;
            --m_open;
        }
    }
    void closeAllBut(size_t keep)
    {
        for (size_t j = 0; j < m_frames.size(); ++j)
            if (j != keep)
                closeFrame(m_frames[j]);
        m_firstOpen = keep;
    }
    void closeAll()
    {
        for (Frame& f : m_frames)
            closeFrame(f);
        m_frames.clear();
        m_subs.clear();
    }

    void dropGiven(size_t top)
    {
        while (m_subs.size() > m_frames[top].begin && m_subs.back().given)
            m_subs.pop_back();
    }

    // Hands waiting walkers folders of their own: the shallowest ones not yet entered, which
    // hold the most. The next one of the folder being walked stays with this walker.
    void share()
    {
        int want = m_s.idle.load(std::memory_order_relaxed);
        std::vector<Task> tasks;
        // The folders below m_firstShare have nothing left to give: a folder's sub-folders are
        // only ever taken, and a folder put in its place starts the scan there again.
        for (size_t fi = m_firstShare; fi < m_frames.size() && want > 0; ++fi) {
            const bool top = fi + 1 == m_frames.size();
            const size_t end = top ? m_subs.size() : m_frames[fi + 1].begin;
            std::optional<std::string> rel; // made for the first one given
            bool left = false;
            for (size_t k = m_frames[fi].begin; k < end; ++k) {
                if (m_subs[k].given || (top && k + 1 == end))
                    continue;
                if (want == 0) {
                    left = true;
                    break;
                }
                if (!rel)
                    rel = std::string(relative(m_s.base.size(), m_frames[fi].pathLen));
                const int parent = m_frames[fi].fd >= 0 ? ::fcntl(m_frames[fi].fd, F_DUPFD_CLOEXEC, 0) : -1;
                tasks.push_back(Task{rel->empty() ? m_subs[k].name : *rel + "/" + m_subs[k].name, m_frames[fi].depth + 1, m_subs[k].device,
                    m_subs[k].inode, m_subs[k].marked, Fd(parent)});
                m_subs[k].given = true;
                --want;
            }
            if (!left && !top && fi == m_firstShare)
                ++m_firstShare;
        }
        m_s.give(tasks);
    }

    // Reads the open folder `fd` (the current path), counting its entries of `depth` and noting
    // the sub-folders to walk; `marked`: the filter marked it or a folder above it.
    void list(int fd, int depth, bool marked)
    {
        const std::span<char> buffer(reinterpret_cast<char*>(m_buffer.get()), kListBuffer);
        const folderwalk::Listed listed = folderwalk::forEachName(fd, buffer, [&](const char* name, unsigned char) {
            if (m_s.ending())
                return false;
            if (m_s.pastDeadline()) {
                m_s.finish(endTimedOut);
                return false;
            }
            struct statx sx; // filled by the call
            if (::statx(fd, name, kStatFlags, kStatMask, &sx) != 0) {
                unreadable(m_path + "/" + name, errno);
                return true;
            }
            examine(fd, name, sx, depth, marked);
            return true;
        });
        if (listed == folderwalk::Listed::failed)
            unreadable(m_path, errno);
    }

    bool onAnotherMount(const struct statx& sx, Kind kind, const char* name) const
    {
        const EntryStat& root = m_s.rootStat;
        if (makedev(sx.stx_dev_major, sx.stx_dev_minor) != root.dev)
            return true;
        if (root.hasMountId && (sx.stx_mask & STATX_MNT_ID) && sx.stx_mnt_id != root.mountId)
            return true;
        if ((sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT))
            return true;
        return kind == Kind::folder && !m_s.otherMounts.empty() && m_s.otherMounts.count(m_path + "/" + name);
    }

    void examine(int fd, const char* name, const struct statx& sx, int depth, bool marked)
    {
        const Kind kind = kindOf(sx.stx_mode);
        const bool foreign = onAnotherMount(sx, kind, name);
        Take take = Take::count;
        bool markBelow = false;
        if (m_s.rule.filter) {
            Entry e = entryOf(sx, m_path, name, depth, fd);
            e.otherMount = foreign;
            e.marked = marked;
            take = m_s.rule.filter(e);
            markBelow = e.markBelow;
            if (take == Take::stop) {
                m_s.finish(endFiltered);
                return;
            }
            if (take == Take::prune)
                return;
        }
        const bool counted = take == Take::count;
        if (foreign) {
            // Its mount point is an entry here; what it holds is another file system's.
            ++totals.mountsSkipped;
            if (counted)
                countKind(kind);
            return;
        }
        if (kind == Kind::folder) {
            if (counted)
                ++totals.folders;
            if (!m_s.rule.maxDepth || depth < *m_s.rule.maxDepth)
                m_subs.push_back(Sub{name, makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino, false, marked || markBelow});
            return;
        }
        if (!counted)
            return;
        countKind(kind);
        if (kind == Kind::file)
            addSize(sx, totals);
    }

    void countKind(Kind kind)
    {
        switch (kind) {
        case Kind::file: ++totals.files; break;
        case Kind::folder: ++totals.folders; break;
        case Kind::link: ++totals.links; break;
        case Kind::other: ++totals.others; break;
        }
    }

    void addSize(const struct statx& sx, Result& r)
    {
        const int64_t size = sizeIn(m_s.rule.unit, sx);
        if (sx.stx_nlink > 1) {
            if (m_s.rule.linksOnce && !m_s.firstName(makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino))
                return;
            ++r.linkedFiles;
            r.linkedBytes += size;
        }
        r.bytes += size;
    }

    Shared& m_s;
    std::unique_ptr<uint64_t[]> m_buffer; // aligned for the records it receives
    std::string m_path;                   // the folder being walked
    std::vector<Frame> m_frames;
    std::vector<Sub> m_subs;
    int m_open = 0;
    size_t m_firstOpen = 0;  // the folders below it are let go of
    size_t m_firstShare = 0; // the folders below it have nothing left to give
};

void add(Result& into, const Result& r)
{
    into.bytes += r.bytes;
    into.files += r.files;
    into.folders += r.folders;
    into.links += r.links;
    into.others += r.others;
    into.linkedFiles += r.linkedFiles;
    into.linkedBytes += r.linkedBytes;
    if (into.unreadable == 0 && r.unreadable > 0) {
        into.firstUnreadable = r.firstUnreadable;
        into.firstUnreadableError = r.firstUnreadableError;
    }
    into.unreadable += r.unreadable;
    into.mountsSkipped += r.mountsSkipped;
}

// What is at a path that is no folder: the entry itself.
Result measureEntry(const std::string& path, const Rule& rule, const struct statx& sx)
{
    Result r;
    r.exists = true;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const Kind kind = kindOf(sx.stx_mode);
    if (rule.filter) {
        Fd folderFd(::open(folder.empty() ? "/" : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        const Take take = rule.filter(entryOf(sx, folder, std::string_view(path).substr(slash + 1), 0, folderFd.get()));
        if (take == Take::stop)
            r.ended = true;
        if (take != Take::count)
            return r;
    }
    switch (kind) {
    case Kind::file: r.files = 1; break;
    case Kind::link: r.links = 1; break;
    default: r.others = 1; break;
    }
    if (kind != Kind::file)
        return r;
    r.bytes = sizeIn(rule.unit, sx);
    if (sx.stx_nlink > 1) {
        r.linkedFiles = 1;
        r.linkedBytes = r.bytes;
    }
    return r;
}

} // namespace

Result measure(const QString& path, const Rule& rule, std::stop_token stop)
{
    const QByteArray native = QFile::encodeName(path);
    return measure(std::string_view(native.constData(), size_t(native.size())), rule, std::move(stop));
}

Result measure(std::string_view nativePath, const Rule& rule, std::stop_token stop)
{
    std::string path(nativePath);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    Result r;
    if (path.empty() || path.front() != '/')
        return r;
    Fd root(::open(path.c_str(), kFolderFlags));
    if (!root) {
        const int openError = errno;
        struct statx sx {};
        if (::statx(AT_FDCWD, path.c_str(), kStatFlags, kStatMask, &sx) != 0)
            return r;
        if (!S_ISDIR(sx.stx_mode))
            return measureEntry(path, rule, sx);
        r.exists = r.isFolder = true;
        r.unreadable = 1; // a folder that cannot be opened
        r.firstUnreadable = path;
        r.firstUnreadableError = openError;
        return r;
    }
    EntryStat rootStat;
    if (!fileops::statEntry(root.get(), "", &rootStat))
        return r;
    r.exists = r.isFolder = r.opened = true;
    const int walkers = std::max(1, rule.threads);
    Shared shared(rule, stop, path == "/" ? std::string() : path, root.get(), rootStat, walkers);
    if (walkers == 1) {
        Walker w(shared);
        w.walk(Task{});
        add(r, w.totals);
    } else {
        std::stop_callback wake(stop, [&shared] { shared.wake(); });
        shared.seed(Task{});
        std::vector<std::unique_ptr<Walker>> team;
        for (int i = 0; i < walkers; ++i)
            team.push_back(std::make_unique<Walker>(shared));
        auto work = [&shared](Walker& w) {
            for (Task t; shared.next(t);) {
                w.walk(t);
                t.parent.reset();
            }
        };
        {
            std::vector<std::jthread> threads;
            threads.reserve(size_t(walkers - 1));
            for (int i = 1; i < walkers; ++i)
                threads.emplace_back([&work, w = team[size_t(i)].get()] { work(*w); });
            work(*team[0]);
        }
        for (const auto& w : team)
            add(r, w->totals);
    }
    const int end = shared.end.load();
    r.stopped = end == endStopped;
    r.timedOut = end == endTimedOut;
    r.ended = end == endFiltered;
    return r;
}

} // namespace sz::foldersize
