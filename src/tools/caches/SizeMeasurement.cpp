#include "tools/caches/SizeMeasurement.h"

#include "platform/Clock.h"

#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <limits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::caches {

QDateTime ageCutoffDate(int days, const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime cut = local.addDays(-days);
    return cut.isValid() ? cut : now;
}

namespace {

bool containsHomebrewCache(const QString& lower, const char* tail)
{
    return lower.contains(QLatin1String("/caches/homebrew/") + QLatin1String(tail))
        || lower.contains(QLatin1String("/.cache/homebrew/") + QLatin1String(tail));
}

bool isUnfinishedDownload(const QString& lowerPath)
{
    if (!containsHomebrewCache(lowerPath, "downloads/"))
        return false;
    const QString ext = QFileInfo(lowerPath).suffix();
    return ext == QLatin1String("incomplete") || ext == QLatin1String("download") || ext == QLatin1String("crdownload")
        || ext == QLatin1String("aria2") || ext == QLatin1String("tmp");
}

// Whether the entry at `path` (lowercased `lower`) is skipped with everything below it.
bool isHomebrewLock(const QString& lower, const char* name)
{
    if (containsHomebrewCache(lower, "locks") && (lower.endsWith(QLatin1String("/locks")) || lower.contains(QLatin1String("/locks/"))))
        return true;
    return std::strcmp(name, "locks") == 0 && lower.contains(QLatin1String("homebrew"));
}

struct Walk {
    Walk(const MeasureOptions& o, const Clock& c, std::stop_token s) : options(o), clock(c), stop(std::move(s)) {}
    const MeasureOptions& options;
    const Clock& clock;
    std::stop_token stop;
    std::optional<QDateTime> deadline;
    std::optional<qint64> cutoffSecs;
    dev_t dev = 0;
    QSet<QByteArray> otherMounts;
    Measurement m;
    bool abort = false;
    QSet<QPair<quint64, quint64>> linked; // files with several names: their blocks count once

    bool tick()
    {
        if (stop.stop_requested()) {
            m.timedOut = true;
            abort = true;
            return false;
        }
        if (deadline && clock.now() >= *deadline) {
            m.timedOut = true;
            abort = true;
            return false;
        }
        return true;
    }

    // A minimum age purges files one by one and leaves every folder in place, so its folders are
    // no items of the measure; a folder removed whole (no age, or a unit) counts as one.
    bool countsFolders() const { return !cutoffSecs || options.wholeUnit; }

    bool tooYoung(const struct stat& st)
    {
        if (!cutoffSecs || st.st_mtime <= *cutoffSecs)
            return false;
        // A unit is judged by its content: a folder's own time moves whenever an entry is added.
        if (options.wholeUnit && !S_ISDIR(st.st_mode)) {
            m.hasRecentContent = true;
            abort = true;
        }
        return true;
    }

    void folder(int fd, const QByteArray& path, bool rules)
    {
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return;
        }
        while (!abort) {
            dirent* e = ::readdir(dir);
            if (!e)
                break;
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
                continue;
            if (!tick())
                break;
            QByteArray child;
            QString lower;
            const bool childRules = rules || ::strcasestr(n, "homebrew") != nullptr;
            if (childRules) {
                child = path + '/' + n;
                lower = QString::fromUtf8(child).toLower();
                if (isHomebrewLock(lower, n))
                    continue;
                if (isUnfinishedDownload(lower))
                    continue;
            }
            struct stat st {};
            if (::fstatat(::dirfd(dir), n, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const bool young = tooYoung(st);
            if (abort)
                break;
            if (S_ISDIR(st.st_mode)) {
                if (!young && countsFolders())
                    ++m.count;
                if (st.st_dev != dev)
                    continue; // another mount: not entered
                if (!otherMounts.isEmpty() && otherMounts.contains(path + '/' + n))
                    continue; // a mount of the same device: not entered either
                const int sub = ::openat(::dirfd(dir), n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub < 0)
                    continue;
                folder(sub, childRules ? child : path + '/' + n, childRules);
                continue;
            }
            if (young)
                continue;
            ++m.count;
            if (st.st_nlink > 1 && !linked.contains({quint64(st.st_dev), quint64(st.st_ino)}))
                linked.insert({quint64(st.st_dev), quint64(st.st_ino)});
            else if (st.st_nlink > 1)
                continue;
            m.bytes += static_cast<qint64>(st.st_blocks) * 512;
        }
        ::closedir(dir);
    }
};

QSet<QByteArray> nativeSet(const QStringList& paths)
{
    QSet<QByteArray> out;
    for (const QString& p : paths)
        out.insert(p.toLocal8Bit());
    return out;
}

} // namespace

Measurement measureSize(const QString& path, const MeasureOptions& options, const Clock& clock, std::stop_token stop)
{
    Walk w(options, clock, stop);
    const QDateTime now = clock.now();
    if (options.timeLimitSeconds)
        w.deadline = now.addMSecs(static_cast<qint64>(*options.timeLimitSeconds * 1000.0));
    if (options.minimumAgeDays)
        w.cutoffSecs = ageCutoffDate(*options.minimumAgeDays, now).toSecsSinceEpoch();

    const QByteArray native = path.toLocal8Bit();
    struct stat st {};
    if (native.isEmpty() || ::lstat(native.constData(), &st) != 0)
        return {};
    if (!S_ISDIR(st.st_mode)) {
        if (w.cutoffSecs && st.st_mtime > *w.cutoffSecs)
            return {};
        return {static_cast<qint64>(st.st_blocks) * 512, 1, false, false};
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    w.dev = st.st_dev;
    w.otherMounts = nativeSet(options.otherMounts);
    const QString lower = path.toLower();
    w.folder(fd, native, lower.contains(QLatin1String("homebrew")));
    if (w.m.timedOut)
        return {0, 0, true, false};
    if (w.m.hasRecentContent)
        return {0, 0, false, true};
    return w.m;
}

namespace {

// Shared state of a walk by several threads: a queue of folders still to list.
struct ParallelWalk {
    ParallelWalk(const MeasureOptions& o, const Clock& c, std::stop_token s) : options(o), clock(c), stop(std::move(s)) {}
    const MeasureOptions& options;
    const Clock& clock;
    std::stop_token stop;
    std::optional<QDateTime> deadline;
    std::optional<qint64> cutoffSecs;
    dev_t dev = 0;
    QSet<QByteArray> otherMounts;

    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::pair<QByteArray, bool>> queue; // folder, Homebrew rules apply
    int busy = 0;
    std::atomic<bool> abort{false};
    std::atomic<bool> timedOut{false};
    std::atomic<bool> recent{false};
    std::atomic<qint64> bytes{0};
    std::atomic<qint64> count{0};
    std::mutex linkedMutex;
    QSet<QPair<quint64, quint64>> linked;

    bool firstName(const struct stat& st)
    {
        if (st.st_nlink <= 1)
            return true;
        std::lock_guard g(linkedMutex);
        const QPair<quint64, quint64> key{quint64(st.st_dev), quint64(st.st_ino)};
        if (linked.contains(key))
            return false;
        linked.insert(key);
        return true;
    }

    void listOne(const QByteArray& path, bool rules)
    {
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return;
        }
        qint64 b = 0, c = 0;
        // As the single walk: under a minimum age only the files are items.
        const bool countsFolders = !cutoffSecs || options.wholeUnit;
        std::vector<std::pair<QByteArray, bool>> found;
        while (!abort.load(std::memory_order_relaxed)) {
            dirent* e = ::readdir(dir);
            if (!e)
                break;
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
                continue;
            if (stop.stop_requested() || (deadline && clock.now() >= *deadline)) {
                timedOut = true;
                abort = true;
                break;
            }
            const bool childRules = rules || ::strcasestr(n, "homebrew") != nullptr;
            QByteArray child = path + '/' + n;
            if (childRules) {
                const QString lower = QString::fromUtf8(child).toLower();
                if (isHomebrewLock(lower, n) || isUnfinishedDownload(lower))
                    continue;
            }
            struct stat st {};
            if (::fstatat(::dirfd(dir), n, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            bool young = false;
            if (cutoffSecs && st.st_mtime > *cutoffSecs) {
                young = true;
                if (options.wholeUnit && !S_ISDIR(st.st_mode)) {
                    recent = true;
                    abort = true;
                    break;
                }
            }
            if (S_ISDIR(st.st_mode)) {
                if (!young && countsFolders)
                    ++c;
                if (st.st_dev == dev && !otherMounts.contains(child))
                    found.emplace_back(std::move(child), childRules);
                continue;
            }
            if (young)
                continue;
            ++c;
            if (firstName(st))
                b += static_cast<qint64>(st.st_blocks) * 512;
        }
        ::closedir(dir);
        bytes += b;
        count += c;
        if (!found.empty()) {
            std::lock_guard g(mutex);
            for (auto& f : found)
                queue.push_back(std::move(f));
            cv.notify_all();
        }
    }

    void work()
    {
        while (true) {
            std::pair<QByteArray, bool> next;
            {
                std::unique_lock lock(mutex);
                cv.wait(lock, [&] { return !queue.empty() || busy == 0 || abort; });
                if (abort || (queue.empty() && busy == 0)) {
                    cv.notify_all();
                    return;
                }
                next = std::move(queue.front());
                queue.pop_front();
                ++busy;
            }
            listOne(next.first, next.second);
            {
                std::lock_guard g(mutex);
                --busy;
            }
            cv.notify_all();
        }
    }
};

} // namespace

Measurement measureSizeParallel(const QString& path, const MeasureOptions& options, const Clock& clock, int threads, std::stop_token stop)
{
    const QByteArray native = path.toLocal8Bit();
    struct stat st {};
    if (threads <= 1 || native.isEmpty() || ::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return measureSize(path, options, clock, stop);
    ParallelWalk w(options, clock, stop);
    const QDateTime now = clock.now();
    if (options.timeLimitSeconds)
        w.deadline = now.addMSecs(static_cast<qint64>(*options.timeLimitSeconds * 1000.0));
    if (options.minimumAgeDays)
        w.cutoffSecs = ageCutoffDate(*options.minimumAgeDays, now).toSecsSinceEpoch();
    w.dev = st.st_dev;
    w.otherMounts = nativeSet(options.otherMounts);
    w.queue.emplace_back(native, path.toLower().contains(QLatin1String("homebrew")));
    {
        std::vector<std::jthread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back([&w] { w.work(); });
        w.work();
    }
    if (w.timedOut)
        return {0, 0, true, false};
    if (w.recent)
        return {0, 0, false, true};
    return {w.bytes.load(), static_cast<int>(std::min<qint64>(w.count.load(), std::numeric_limits<int>::max())), false, false};
}

} // namespace sz::caches
