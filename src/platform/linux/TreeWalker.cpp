// The parallel file-system walk behind MetadataQuery.
#include "platform/MetadataQuery.h"

#include "platform/MainThread.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <dirent.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sz::treewalk {

namespace {

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

class Walk {
public:
    Walk(const Options& o, std::stop_token stop) : m_o(o), m_stop(std::move(stop))
    {
        m_skipDirs.insert(o.skipDirs.begin(), o.skipDirs.end());
        m_skipNames.insert(o.skipDirNames.begin(), o.skipDirNames.end());
        m_root = o.root;
        while (m_root.size() > 1 && m_root.back() == '/')
            m_root.pop_back();
    }

    std::vector<File> run(Stats* out)
    {
        Stats stats;
        m_rootFd = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_rootFd < 0 || m_root.empty() || m_root.front() != '/') {
            if (m_rootFd >= 0)
                ::close(m_rootFd);
            stats.unreadable = 1;
            if (out)
                *out = stats;
            return {};
        }
        struct statx sx {};
        if (::statx(m_rootFd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_MNT_ID, &sx) == 0) {
            m_rootDev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
            if (sx.stx_mask & STATX_MNT_ID) {
                m_rootMnt = sx.stx_mnt_id;
                m_haveMnt = true;
            }
        }
        m_queue.push_back(std::string());
        // Wakes the idle workers when a stop is asked for.
        std::stop_callback wake(m_stop, [this] {
            std::lock_guard lock(m_mutex);
            m_cv.notify_all();
        });
        unsigned n = m_o.threads > 0 ? unsigned(m_o.threads) : std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
        std::vector<Worker> workers(n);
        {
            std::vector<std::jthread> threads;
            threads.reserve(n);
            for (unsigned i = 0; i < n; ++i)
                threads.emplace_back([this, w = &workers[i]] { work(*w); });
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
        }
        files.reserve(total);
        for (Worker& w : workers)
            std::move(w.files.begin(), w.files.end(), std::back_inserter(files));
        std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.path < b.path; });
        stats.stopped = m_stop.stop_requested();
        if (out)
            *out = stats;
        return files;
    }

private:
    struct Worker {
        std::vector<File> files;
        Stats stats;
        std::vector<std::string> found; // sub-folders of the folder being read
    };

    bool stopping() const { return m_stop.stop_requested(); }

    void work(Worker& w)
    {
        for (;;) {
            std::string rel;
            {
                std::unique_lock lock(m_mutex);
                m_cv.wait(lock, [&] { return !m_queue.empty() || m_active == 0 || stopping(); });
                if (stopping() || m_queue.empty()) {
                    m_cv.notify_all();
                    return;
                }
                // Depth first from the back keeps the queue short.
                rel = std::move(m_queue.back());
                m_queue.pop_back();
                ++m_active;
            }
            readDirectory(w, rel);
            {
                std::lock_guard lock(m_mutex);
                for (std::string& d : w.found)
                    m_queue.push_back(std::move(d));
                w.found.clear();
                --m_active;
            }
            m_cv.notify_all();
        }
    }

    // The folder below the root, reached without a link and without crossing a mount.
    int openDirectory(Worker& w, const std::string& rel)
    {
        if (rel.empty())
            return ::dup(m_rootFd);
        if (m_openat2) {
            open_how how {};
            how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
            how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV | RESOLVE_NO_MAGICLINKS;
            const int fd = int(::syscall(SYS_openat2, m_rootFd, rel.c_str(), &how, sizeof how));
            if (fd >= 0)
                return fd;
            if (errno == EXDEV) {
                ++w.stats.mountsSkipped;
                return -2;
            }
            if (errno != ENOSYS)
                return -1;
            m_openat2 = false;
        }
        // Without openat2: one component at a time, never following a link, same device.
        int fd = ::dup(m_rootFd);
        size_t start = 0;
        while (fd >= 0 && start < rel.size()) {
            const size_t slash = rel.find('/', start);
            const std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ::close(fd);
            fd = next;
            start = slash == std::string::npos ? rel.size() : slash + 1;
        }
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) != 0 || st.st_dev != m_rootDev) {
                ::close(fd);
                ++w.stats.mountsSkipped;
                return -2;
            }
        }
        return fd;
    }

    void readDirectory(Worker& w, const std::string& rel)
    {
        const int fd = openDirectory(w, rel);
        if (fd < 0) {
            if (fd == -1)
                ++w.stats.unreadable;
            return;
        }
        ++w.stats.directories;
        const std::string prefix = rel.empty() ? m_root + "/" : m_root + "/" + rel + "/";
        const std::string relPrefix = rel.empty() ? std::string() : rel + "/";
        alignas(8) char buf[32 * 1024];
        for (;;) {
            if (stopping())
                break;
            const long n = ::syscall(SYS_getdents64, fd, buf, sizeof buf);
            if (n <= 0) {
                if (n < 0)
                    ++w.stats.unreadable;
                break;
            }
            for (long off = 0; off < n;) {
                auto* d = reinterpret_cast<LinuxDirent64*>(buf + off);
                off += d->d_reclen;
                const char* name = d->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                unsigned char type = d->d_type;
                if (type == DT_DIR) {
                    enterLater(w, prefix, relPrefix, name);
                    continue;
                }
                if (type != DT_REG && type != DT_UNKNOWN)
                    continue; // links, devices, sockets, fifos
                struct statx sx {};
                if (::statx(fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC,
                        STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_INO | STATX_BTIME | STATX_MNT_ID, &sx) != 0)
                    continue;
                if (S_ISDIR(sx.stx_mode)) {
                    enterLater(w, prefix, relPrefix, name);
                    continue;
                }
                if (!S_ISREG(sx.stx_mode))
                    continue;
                // A file bind-mounted over this one belongs to another mount.
                if (m_haveMnt && (sx.stx_mask & STATX_MNT_ID) && sx.stx_mnt_id != m_rootMnt)
                    continue;
                ++w.stats.files;
                w.stats.bytes += sx.stx_size;
                const int64_t size = int64_t(sx.stx_size);
                const int64_t mtime = int64_t(sx.stx_mtime.tv_sec) * 1000000000 + sx.stx_mtime.tv_nsec;
                if (size < m_o.minSize || (m_o.changedBeforeNs && !(mtime < *m_o.changedBeforeNs)))
                    continue;
                ++w.stats.matched;
                if (m_o.collect) {
                    const int64_t birth = (sx.stx_mask & STATX_BTIME)
                        ? int64_t(sx.stx_btime.tv_sec) * 1000000000 + sx.stx_btime.tv_nsec : 0;
                    w.files.push_back(File{prefix + name, size, mtime,
                        uint64_t(makedev(sx.stx_dev_major, sx.stx_dev_minor)), uint64_t(sx.stx_ino), birth});
                }
            }
        }
        ::close(fd);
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
    std::string m_root;
    std::unordered_set<std::string> m_skipDirs;
    std::unordered_set<std::string> m_skipNames;
    int m_rootFd = -1;
    dev_t m_rootDev = 0;
    uint64_t m_rootMnt = 0;
    bool m_haveMnt = false;
    std::atomic<bool> m_openat2{true};

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::string> m_queue;
    int m_active = 0;
};

} // namespace

std::vector<File> run(const Options& options, std::stop_token stop, Stats* stats)
{
    Walk walk(options, std::move(stop));
    return walk.run(stats);
}

} // namespace sz::treewalk

namespace sz {

namespace {

// The metadata query answered by a walk on a thread of its own.
class WalkerMetadataQuery final : public MetadataQuery {
public:
    using MetadataQuery::MetadataQuery;
    ~WalkerMetadataQuery() override { stop(); }

    bool start(const Request& request) override
    {
        if (m_thread.joinable())
            return false;
        treewalk::Options o;
        o.root = QFile::encodeName(request.scope).toStdString();
        o.minSize = std::max<qint64>(0, request.minSizeBytes);
        if (request.changedBefore)
            o.changedBeforeNs = request.changedBefore->toMSecsSinceEpoch() * 1000000;
        for (const QString& s : request.skipFolders)
            o.skipDirs.push_back(QFile::encodeName(s).toStdString());
        for (const QString& s : request.skipFolderNames)
            o.skipDirNames.push_back(QFile::encodeName(s).toStdString());
        m_results.clear();
        const quint64 run = ++m_run;
        QPointer<WalkerMetadataQuery> self(this);
        m_gathering = true;
        m_thread = std::jthread([this, o = std::move(o), run, self](std::stop_token stop) {
            auto files = treewalk::run(o, stop);
            {
                std::lock_guard g(m_mutex);
                m_found = std::move(files);
            }
            if (stop.stop_requested())
                return;
            // Queued even when the walk ends at once, so the signal always comes after start().
            MainThread::post([self, run] {
                if (self && self->m_run == run && self->m_gathering)
                    self->finish();
            });
        });
        return true;
    }

    void stop() override
    {
        if (!m_thread.joinable())
            return;
        m_thread.request_stop();
        m_thread.join();
        ++m_run; // a finish already queued changes nothing
        m_gathering = false;
        takeFound();
    }

    bool isGathering() const override { return m_gathering; }
    QList<MetadataItem> results() const override { return m_results; }

private:
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        m_gathering = false;
        takeFound();
        emit didFinishGathering();
    }

    void takeFound()
    {
        std::vector<treewalk::File> files;
        {
            std::lock_guard g(m_mutex);
            files.swap(m_found);
        }
        m_results.reserve(qsizetype(files.size()));
        for (const treewalk::File& f : files) {
            MetadataItem item;
            item.path = QFile::decodeName(QByteArray::fromRawData(f.path.data(), qsizetype(f.path.size())));
            item.name = item.path.mid(item.path.lastIndexOf(QLatin1Char('/')) + 1);
            item.sizeBytes = f.size;
            item.contentChangeDate = QDateTime::fromMSecsSinceEpoch(f.mtimeNs / 1000000, Qt::UTC);
            m_results.append(std::move(item));
        }
    }

    std::jthread m_thread;
    std::mutex m_mutex;
    std::vector<treewalk::File> m_found;
    QList<MetadataItem> m_results;
    quint64 m_run = 0;
    bool m_gathering = false;
};

} // namespace

std::unique_ptr<MetadataQuery> makeMetadataQuery(QObject* parent)
{
    return std::make_unique<WalkerMetadataQuery>(parent);
}

} // namespace sz
