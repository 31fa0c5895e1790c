// The parallel walk of the file system (TreeWalk.h).
#include "platform/TreeWalk.h"

#include "platform/linux/FileOpsInternal.h"

#include "FolderWalk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <type_traits>
#include <queue>
#include <thread>
#include <unordered_set>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <strings.h>
#include <dirent.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace sz::treewalk {

namespace {

int64_t nowNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace

long threadBlockReads()
{
    rusage ru{};
    return ::getrusage(RUSAGE_THREAD, &ru) == 0 ? ru.ru_inblock : 0;
}

// With the metadata in memory a walk is bound by the processors, and past eight threads the
// kernel's locks cost more than the threads win.
unsigned warmThreads() { return std::clamp(std::thread::hardware_concurrency(), 2u, 8u); }

// Each thread waits for one read at a time, so the number of threads is the number of reads
// outstanding. The reads are small and scattered; a disk serves many at once (a rotating one
// orders them by position), so the work keeps up to half the device's request queue busy and
// leaves the rest to other programs. A device that names no queue (a network or layered file
// system) gets as many as a typical disk.
unsigned deviceThreads(uint64_t device)
{
    long requests = 128;
    if (major(device) != 0) {
        char base[64];
        std::snprintf(base, sizeof base, "/sys/dev/block/%u:%u", major(device), minor(device));
        // A partition's queue is its disk's.
        for (const char* up : {"/queue/nr_requests", "/../queue/nr_requests"}) {
            FILE* f = std::fopen((std::string(base) + up).c_str(), "re");
            if (!f)
                continue;
            long v = -1;
            const bool read = std::fscanf(f, "%ld", &v) == 1 && v > 0;
            std::fclose(f);
            if (read) {
                requests = v;
                break;
            }
        }
    }
    return std::max(unsigned(std::clamp(requests / 2, 16L, 64L)), warmThreads());
}

namespace {

bool extensionIn(const char* name, size_t len, const std::vector<std::string>& extensions)
{
    const char* dot = static_cast<const char*>(::memrchr(name, '.', len));
    if (!dot)
        return false;
    const size_t extLen = len - size_t(dot + 1 - name);
    for (const std::string& e : extensions)
        if (e.size() == extLen && ::strncasecmp(dot + 1, e.c_str(), extLen) == 0)
            return true;
    return false;
}

class Walk {
public:
    Walk(const Options& o, std::stop_token stop, Listing* listing) : m_o(o), m_stop(std::move(stop)), m_listing(listing)
    {
        m_skipDirs.insert(o.skipDirs.begin(), o.skipDirs.end());
        m_skipNames.insert(o.skipDirNames.begin(), o.skipDirNames.end());
        m_root = o.root;
        while (m_root.size() > 1 && m_root.back() == '/')
            m_root.pop_back();
        if (m_listing) {
            m_rootIndex = uint32_t(m_listing->roots.size());
            m_listing->roots.push_back(m_root == "/" ? std::string() : m_root);
        }
    }

    std::vector<File> run(Stats* out)
    {
        Stats stats;
        m_rootFd = ::open(m_root.c_str(), folderwalk::kOpenFolder);
        if (m_rootFd < 0 || m_root.empty() || m_root.front() != '/') {
            if (m_rootFd >= 0)
                ::close(m_rootFd);
            stats.unreadable = 1;
            stats.firstUnreadable = m_root;
            if (out)
                *out = stats;
            return {};
        }
        if (fileops::statEntry(m_rootFd, "", &m_rootStat)) {
            m_rootDev = m_rootStat.dev;
            m_rootMnt = m_rootStat.mountId;
            m_haveMnt = m_rootStat.hasMountId;
        }
        m_queue.push_back(Pending{std::string(), kNoFolder});
        // Wakes the idle workers and the growing thread when a stop is asked for.
        std::stop_callback wake(m_stop, [this] {
            std::lock_guard lock(m_mutex);
            m_cv.notify_all();
            m_grow.notify_all();
        });
        const unsigned first = m_o.threads > 0 ? unsigned(m_o.threads) : warmThreads();
        const unsigned most = m_o.threads > 0 ? first : deviceThreads(m_rootDev);
        m_deepen = most > first;
        std::vector<Worker> workers(most);
        {
            std::vector<std::jthread> threads;
            threads.reserve(most);
            auto start = [&] {
                Worker* w = &workers[threads.size()];
                threads.emplace_back([this, w] { work(*w); });
            };
            while (threads.size() < first)
                start();
            // While one folder in sixteen or more waits for the device, each wait adds a few
            // threads: a cold walk soon has them all, a walk that meets only a few folders out of
            // memory keeps the threads it has.
            unsigned handled = 0;
            while (m_deepen && threads.size() < most) {
                std::unique_lock lock(m_mutex);
                m_grow.wait(lock, [&] { return m_finished || stopping() || m_waits > handled; });
                if (m_finished || stopping())
                    break;
                const unsigned waits = m_waits - handled;
                handled = m_waits;
                if (uint64_t(m_waits) * 16 < m_read)
                    continue;
                lock.unlock();
                for (unsigned i = 0, more = std::min(waits * first, most - unsigned(threads.size())); i < more; ++i)
                    start();
            }
            stats.threads = unsigned(threads.size());
        }
        ::close(m_rootFd);

        std::vector<File> files;
        size_t total = 0;
        for (Worker& w : workers) {
            total += w.files.size();
            stats.directories += w.stats.directories;
            stats.files += w.stats.files;
            stats.bytes += w.stats.bytes;
            stats.matched += w.stats.matched;
            stats.mountsSkipped += w.stats.mountsSkipped;
            stats.unreadable += w.stats.unreadable;
            keepFirstUnreadable(stats, w.stats.firstUnreadable);
        }
        if (m_listing) {
            placeFolders(workers);
        } else {
            files.reserve(total);
            for (Worker& w : workers)
                std::move(w.files.begin(), w.files.end(), std::back_inserter(files));
            std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.path < b.path; });
        }
        stats.stopped = m_stop.stop_requested();
        if (out)
            *out = stats;
        return files;
    }

private:
    static constexpr uint32_t kNoFolder = UINT32_MAX;

    // Where a worker keeps what it lists (folders' paths and records, files' records and names):
    // blocks mapped with their pages in place, growing from 64 KiB to 512 KiB. A walk of a million
    // files fills about eighty megabytes; page by page, the faults (each taking the process's
    // memory lock) and the allocator's small blocks cost more than the walk's own bookkeeping.
    class Pool {
    public:
        char* take(size_t bytes)
        {
            bytes = (bytes + 7) & ~size_t(7); // the records that follow stay aligned
            if (bytes > m_left) {
                const size_t page = 4096;
                const size_t size = std::max(m_next, (bytes + page - 1) / page * page);
                void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
                if (base == MAP_FAILED)
                    throw std::bad_alloc();
                blocks.emplace_back(base, size);
                m_at = static_cast<char*>(base);
                m_left = size;
                m_next = std::min<size_t>(m_next * 2, 512u << 10);
            }
            char* at = m_at;
            m_at += bytes;
            m_left -= bytes;
            return at;
        }
        std::string_view copy(std::string_view text)
        {
            if (text.empty())
                return {};
            char* at = take(text.size());
            std::memcpy(at, text.data(), text.size());
            return std::string_view(at, text.size());
        }
        std::vector<MappedBlock> blocks;

    private:
        char* m_at = nullptr;
        size_t m_left = 0;
        size_t m_next = 64u << 10;
    };
    // A folder waiting to be read, and the one it lies in.
    struct Pending {
        std::string rel;
        uint32_t parent = kNoFolder;
    };
    // A folder read: its place in the tree, and the listing's record of it if it holds files.
    struct Node {
        uint32_t id = 0;
        uint32_t parent = kNoFolder;
        const Folder* folder = nullptr;
        std::string_view name; // in the worker's pool
    };

    struct Worker {
        std::vector<File> files;
        Stats stats;
        std::vector<std::string> found; // sub-folders of the folder being read
        std::vector<Node> nodes;        // the folders this worker read, for their order
        // The files of the folder being read.
        std::vector<Entry> entries;
        std::string names;
        uint64_t lastDevice = ~0ull;
        uint16_t lastDeviceIndex = 0;
        long blockReads = 0; // a thread's count starts at zero
        Pool pool;
    };

    bool stopping() const { return m_stop.stop_requested(); }

    // Which folder the user is told to make readable: one, and the same one at each walk of the
    // same tree whichever thread met it first.
    static void keepFirstUnreadable(Stats& stats, const std::string& path)
    {
        if (!path.empty() && (stats.firstUnreadable.empty() || path < stats.firstUnreadable))
            stats.firstUnreadable = path;
    }
    void countUnreadable(Worker& w, const std::string& rel)
    {
        ++w.stats.unreadable;
        keepFirstUnreadable(w.stats, rel.empty() ? m_root : m_root + "/" + rel);
    }

    void work(Worker& w)
    {
        for (;;) {
            Pending next;
            uint32_t id = 0;
            {
                std::unique_lock lock(m_mutex);
                m_cv.wait(lock, [&] { return !m_queue.empty() || m_active == 0 || stopping(); });
                if (stopping() || m_queue.empty()) {
                    m_finished = true;
                    m_cv.notify_all();
                    m_grow.notify_all();
                    break;
                }
                // Depth first from the back keeps the queue short.
                next = std::move(m_queue.back());
                m_queue.pop_back();
                ++m_active;
                id = m_folderIds++;
            }
            readDirectory(w, std::move(next.rel), id, next.parent);
            bool last = false;
            size_t pushed = 0;
            {
                std::lock_guard lock(m_mutex);
                pushed = w.found.size();
                for (std::string& d : w.found)
                    m_queue.push_back(Pending{std::move(d), id});
                w.found.clear();
                --m_active;
                ++m_read;
                last = m_active == 0 && m_queue.empty();
            }
            // One waiting worker for each folder beyond the one this worker takes next; all of
            // them when the walk is over. Waking every idle worker for each folder would cost a
            // deep walk more than its reads.
            if (last)
                m_cv.notify_all();
            else
                for (size_t i = 1; i < pushed; ++i)
                    m_cv.notify_one();
        }
    }

    // The folder below the root, reached without a link and without crossing a mount, however
    // deep it lies.
    int openDirectory(Worker& w, const std::string& rel)
    {
        if (rel.empty())
            return ::dup(m_rootFd);
        const int fd = fileops::openBeneath(
            m_rootFd, m_rootStat, QByteArray::fromRawData(rel.c_str(), qsizetype(rel.size())), folderwalk::kOpenFolder);
        if (fd < 0 && errno == EXDEV) {
            ++w.stats.mountsSkipped;
            return -2;
        }
        return fd;
    }

    uint16_t deviceIndex(Worker& w, uint64_t device)
    {
        if (device == w.lastDevice)
            return w.lastDeviceIndex;
        std::lock_guard lock(m_deviceMutex);
        auto& devices = m_listing->devices;
        size_t i = std::find(devices.begin(), devices.end(), device) - devices.begin();
        if (i == devices.size())
            devices.push_back(device);
        w.lastDevice = device;
        w.lastDeviceIndex = uint16_t(std::min<size_t>(i, UINT16_MAX));
        return w.lastDeviceIndex;
    }

    void readDirectory(Worker& w, std::string rel, uint32_t id, uint32_t parent)
    {
        std::string_view kept;
        if (m_listing) {
            kept = w.pool.copy(rel);
            const size_t slash = kept.rfind('/');
            w.nodes.push_back(Node{id, parent, nullptr, kept.substr(slash == std::string_view::npos ? 0 : slash + 1)});
        }
        const int64_t began = m_deepen ? nowNs() : 0;
        const int fd = openDirectory(w, rel);
        if (fd < 0) {
            if (fd == -1)
                countUnreadable(w, rel);
            return;
        }
        ++w.stats.directories;
        const std::string prefix = rel.empty() ? m_root + "/" : m_root + "/" + rel + "/";
        const std::string relPrefix = rel.empty() ? std::string() : rel + "/";
        alignas(8) char buf[folderwalk::kListBuffer];
        const folderwalk::Listed listed = folderwalk::forEachName(fd, buf, [&](const char* name, unsigned char type) {
            if (stopping())
                return false;
            if (type == DT_DIR) {
                enterLater(w, prefix, relPrefix, name);
                return true;
            }
            if (type != DT_REG && type != DT_UNKNOWN)
                return true; // links, devices, sockets, fifos
            struct statx sx; // filled by the call; zeroing its 256 bytes for each file costs more than the check
            if (::statx(fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC,
                    STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_INO | STATX_BTIME | STATX_MNT_ID | STATX_NLINK, &sx)
                != 0)
                return true;
            if (S_ISDIR(sx.stx_mode)) {
                enterLater(w, prefix, relPrefix, name);
                return true;
            }
            if (!S_ISREG(sx.stx_mode))
                return true;
            // A file bind-mounted over this one belongs to another mount.
            if (m_haveMnt && (sx.stx_mask & STATX_MNT_ID) && sx.stx_mnt_id != m_rootMnt)
                return true;
            ++w.stats.files;
            w.stats.bytes += sx.stx_size;
            const int64_t size = int64_t(sx.stx_size);
            const int64_t mtime = int64_t(sx.stx_mtime.tv_sec) * 1000000000 + sx.stx_mtime.tv_nsec;
            if (size < m_o.minSize || (m_o.changedBeforeNs && !(mtime < *m_o.changedBeforeNs)))
                return true;
            if (!m_o.skipExtensions.empty() && extensionIn(name, std::strlen(name), m_o.skipExtensions))
                return true;
            ++w.stats.matched;
            const int64_t birth = (sx.stx_mask & STATX_BTIME) ? int64_t(sx.stx_btime.tv_sec) * 1000000000 + sx.stx_btime.tv_nsec : 0;
            const uint64_t device = uint64_t(makedev(sx.stx_dev_major, sx.stx_dev_minor));
            if (m_listing) {
                const size_t len = std::strlen(name);
                Entry e;
                e.size = size;
                e.mtimeNs = mtime;
                e.birthNs = birth;
                e.inode = uint64_t(sx.stx_ino);
                e.nameOffset = uint32_t(w.names.size());
                e.nameLength = uint8_t(std::min<size_t>(len, 255));
                e.device = deviceIndex(w, device);
                e.linked = !(sx.stx_mask & STATX_NLINK) || sx.stx_nlink > 1;
                w.names.append(name, e.nameLength);
                w.entries.push_back(e);
            } else if (m_o.collect) {
                w.files.push_back(File{prefix + name, size, mtime, device, uint64_t(sx.stx_ino), birth});
            }
            return true;
        });
        if (listed == folderwalk::Listed::failed)
            countUnreadable(w, rel);
        ::close(fd);
        if (m_listing && !w.entries.empty())
            w.nodes.back().folder = keepFolder(w, kept);
        // A folder that took long may have waited for the device, or only for a processor on a
        // busy machine: the thread's block reads tell which.
        if (began && nowNs() - began > 200000) {
            const long reads = threadBlockReads();
            if (reads > w.blockReads) {
                std::lock_guard lock(m_mutex);
                ++m_waits;
                m_grow.notify_all();
            }
            w.blockReads = reads;
        }
    }

    // The folders into the listing, after the ones of earlier roots, in the order of the tree: a
    // folder before the folders below it, sibling folders in byte order of their names. Each
    // folder is placed from its parent and its name alone: sorting whole paths, which share long
    // beginnings, would cost a large walk more than all its bookkeeping.
    void placeFolders(std::vector<Worker>& workers)
    {
        const uint32_t count = m_folderIds;
        std::vector<const Node*> node(count, nullptr);
        std::vector<const Folder*> folder(count, nullptr);
        std::vector<uint32_t> childStart(size_t(count) + 2, 0);
        size_t kept = 0;
        for (Worker& w : workers)
            for (const Node& n : w.nodes) {
                node[n.id] = &n;
                if (n.folder) {
                    folder[n.id] = n.folder;
                    ++kept;
                }
                if (n.parent != kNoFolder)
                    ++childStart[n.parent + 2];
            }
        for (size_t i = 2; i < childStart.size(); ++i)
            childStart[i] += childStart[i - 1];
        std::vector<uint32_t> children(childStart.back());
        for (uint32_t id = 0; id < count; ++id)
            if (node[id] && node[id]->parent != kNoFolder)
                children[childStart[node[id]->parent + 1]++] = id;
        for (uint32_t id = 0; id < count; ++id)
            if (childStart[id + 1] - childStart[id] > 1)
                std::sort(children.begin() + childStart[id], children.begin() + childStart[id + 1],
                    [&](uint32_t a, uint32_t b) { return node[a]->name < node[b]->name; });
        auto& out = m_listing->folders;
        if (out.capacity() < out.size() + kept)
            out.reserve(std::max(out.size() + kept, 2 * out.capacity()));
        std::vector<uint32_t> stack;
        if (count > 0 && node[0])
            stack.push_back(0); // the root, read first
        while (!stack.empty()) {
            const uint32_t id = stack.back();
            stack.pop_back();
            if (folder[id])
                out.push_back(folder[id]);
            for (uint32_t c = childStart[id + 1]; c > childStart[id]; --c)
                stack.push_back(children[c - 1]);
        }
        for (Worker& w : workers) {
            for (MappedBlock& b : w.pool.blocks)
                m_listing->memory.push_back(std::move(b));
            w.nodes = {};
        }
    }

    // The folder and its files' records and names, sized to fit, into the worker's pool.
    const Folder* keepFolder(Worker& w, std::string_view rel)
    {
        static_assert(std::is_trivially_destructible_v<Folder> && std::is_trivially_destructible_v<Entry>);
        const size_t entryBytes = w.entries.size() * sizeof(Entry);
        char* at = w.pool.take(sizeof(Folder) + entryBytes + w.names.size());
        auto* f = new (at) Folder;
        at += sizeof(Folder);
        std::memcpy(at, w.entries.data(), entryBytes);
        std::memcpy(at + entryBytes, w.names.data(), w.names.size());
        f->rel = rel;
        f->root = m_rootIndex;
        f->files = std::span<const Entry>(reinterpret_cast<const Entry*>(at), w.entries.size());
        f->names = std::string_view(at + entryBytes, w.names.size());
        w.entries.clear();
        w.names.clear();
        return f;
    }

    void enterLater(Worker& w, const std::string& prefix, const std::string& relPrefix, const char* name)
    {
        if (!m_skipNames.empty() && m_skipNames.count(name))
            return;
        if (!m_skipDirs.empty() && m_skipDirs.count(prefix + name))
            return;
        if (!m_o.skipDirSuffixes.empty()) {
            const size_t len = std::strlen(name);
            for (const std::string& suffix : m_o.skipDirSuffixes)
                if (len > suffix.size() && ::strncasecmp(name + len - suffix.size(), suffix.c_str(), suffix.size()) == 0)
                    return;
        }
        w.found.push_back(relPrefix + name);
    }

    const Options& m_o;
    std::stop_token m_stop;
    Listing* m_listing = nullptr;
    uint32_t m_rootIndex = 0;
    std::string m_root;
    std::unordered_set<std::string> m_skipDirs;
    std::unordered_set<std::string> m_skipNames;
    int m_rootFd = -1;
    dev_t m_rootDev = 0;
    uint64_t m_rootMnt = 0;
    bool m_haveMnt = false;
    fileops::EntryStat m_rootStat;
    bool m_deepen = false; // the walk may take on more threads
    unsigned m_waits = 0;  // folders whose reading waited for the device
    uint64_t m_read = 0;   // folders read

    std::mutex m_mutex;
    std::condition_variable m_cv;   // workers: folders to read, or the end
    std::condition_variable m_grow; // the starting thread: more threads, or the end
    std::vector<Pending> m_queue;
    uint32_t m_folderIds = 0; // given out as the folders are taken from the queue
    int m_active = 0;
    bool m_finished = false;
    std::mutex m_deviceMutex;
};

} // namespace

std::vector<File> run(const Options& options, std::stop_token stop, Stats* stats)
{
    Walk walk(options, std::move(stop), nullptr);
    return walk.run(stats);
}

void list(const Options& options, Listing& listing, std::stop_token stop, Stats* stats)
{
    Walk walk(options, std::move(stop), &listing);
    walk.run(stats);
}

MappedBlock::~MappedBlock()
{
    if (m_base)
        ::munmap(m_base, m_size);
}

std::string Listing::path(const Folder& folder, const Entry& entry) const
{
    const std::string& root = roots[folder.root];
    std::string p;
    p.reserve(root.size() + folder.rel.size() + entry.nameLength + 2);
    p.append(root).append("/");
    if (!folder.rel.empty())
        p.append(folder.rel).append("/");
    p.append(name(folder, entry));
    return p;
}

size_t Listing::fileCount() const
{
    size_t n = 0;
    for (const Folder* f : folders)
        n += f->files.size();
    return n;
}

} // namespace sz::treewalk
