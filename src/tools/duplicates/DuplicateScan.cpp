#include "tools/duplicates/DuplicateScan.h"

#include "platform/MetadataQuery.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <unordered_map>
#include <string_view>
#include <unordered_set>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::duplicates {

namespace {

struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxFree>;

// The implementation fetched once: an implicit fetch on every digest takes a lock that the
// threads would queue on.
const EVP_MD* sha256Method()
{
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return md ? md : EVP_sha256();
}

Ctx newSha256()
{
    Ctx c(EVP_MD_CTX_new());
    if (c && EVP_DigestInit_ex2(c.get(), sha256Method(), nullptr) != 1)
        c.reset();
    return c;
}

// The files of the walk opened relative to their folder: the candidates come in path order, so a
// folder is opened once for its run of files and each file is found by its name alone, instead of
// every component of a long path being looked up again for each file.
class Opener {
public:
    Opener() = default;
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;
    ~Opener()
    {
        if (m_dir >= 0)
            ::close(m_dir);
    }

    // The file opened read-only without following a link, and only while it is still the regular
    // file of that size and inode the walk saw; -1 otherwise.
    int open(const FoundFile& f)
    {
        const size_t slash = f.path.rfind('/');
        if (slash == std::string::npos || slash + 1 >= f.path.size())
            return -1;
        const std::string_view dir(f.path.data(), slash == 0 ? 1 : slash);
        if (m_dir < 0 || dir != m_dirPath) {
            if (m_dir >= 0)
                ::close(m_dir);
            m_dirPath.assign(dir);
            m_dir = ::open(m_dirPath.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (m_dir < 0)
            return -1;
        const char* name = f.path.c_str() + slash + 1;
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC;
        int fd = ::openat(m_dir, name, m_noatime ? flags | O_NOATIME : flags);
        if (fd < 0 && errno == EPERM && m_noatime) { // O_NOATIME only on our own files
            fd = ::openat(m_dir, name, flags);
            if (fd >= 0)
                m_noatime = false;
        }
        if (fd < 0)
            return -1;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || int64_t(st.st_size) != f.size
            || uint64_t(st.st_ino) != f.inode || uint64_t(st.st_dev) != f.device) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private:
    std::string m_dirPath;
    int m_dir = -1;
    bool m_noatime = true; // dropped for the rest of a run after the first file that refuses it
};

// Reads exactly `length` bytes at `offset` unless the file ends or fails first; the count read.
int64_t readFully(int fd, char* buf, int64_t length, int64_t offset)
{
    int64_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, buf + got, size_t(length - got), off_t(offset + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// Neighbouring candidates a thread takes at a time: about the files of one folder.
constexpr size_t kFolderChunk = 32;

unsigned threadCount(int asked)
{
    if (asked > 0)
        return unsigned(asked);
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs body(i, buffer, opener) for i in [0, n) on `threads` threads, each with a buffer and an
// opener of its own. The first `singles` indices are handed out one at a time (large files, so
// that they spread over the threads), the others `chunk` neighbours at a time, so that the files
// of one folder mostly go to one thread.
template <class Body>
void parallelFor(size_t n, unsigned threads, size_t bufferSize, size_t chunk, size_t singles,
    const std::stop_token& stop, Body&& body)
{
    if (n == 0)
        return;
    chunk = std::max<size_t>(1, chunk);
    std::atomic<size_t> next{0};
    auto run = [&] {
        std::unique_ptr<char[]> buffer(new char[bufferSize]);
        Opener opener;
        for (;;) {
            size_t from = next.load(std::memory_order_relaxed);
            size_t step = 1;
            do {
                step = from < singles ? 1 : chunk;
            } while (from < n && !next.compare_exchange_weak(from, from + step, std::memory_order_relaxed));
            if (from >= n)
                return;
            for (size_t i = from; i < std::min(n, from + step); ++i) {
                if (stop.stop_requested())
                    return;
                body(i, buffer.get(), opener);
            }
        }
    };
    threads = unsigned(std::min<size_t>(threads, singles + (n - std::min(n, singles) + chunk - 1) / chunk));
    std::vector<std::jthread> pool;
    pool.reserve(threads > 0 ? threads - 1 : 0);
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
}

struct DigestKey {
    unsigned char bytes[32];
    bool operator==(const DigestKey& o) const { return std::memcmp(bytes, o.bytes, 32) == 0; }
};
struct DigestHash {
    size_t operator()(const DigestKey& k) const
    {
        size_t h;
        std::memcpy(&h, k.bytes, sizeof h);
        return h;
    }
};

// One file that shares its size with another inode.
struct Candidate {
    uint32_t file = 0;   // index into the walked files
    uint32_t bucket = 0; // index of its size bucket
    Ctx ctx;             // the digest so far, while the file still shares a sub-bucket
    DigestKey first{};   // digest of the first block (the whole digest for a short file)
    DigestKey full{};
    uint32_t tail = 0;       // slot of its last block, kept while the digest goes on
    uint32_t tailLength = 0; // UINT32_MAX: the last block could not be read
    bool ok = false;
};

std::string nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

const std::vector<std::string>& packageFolderSuffixes()
{
    static const std::vector<std::string> suffixes = {
        ".app", ".bundle", ".framework", ".plugin", ".kext", ".pkg", ".mpkg", ".xpc", ".appex",
        ".photoslibrary", ".photolibrary", ".aplibrary", ".migratedphotolibrary", ".musiclibrary",
        ".tvlibrary", ".imovielibrary", ".theater", ".fcpbundle", ".logicx", ".band", ".rtfd",
        ".xcodeproj", ".xcworkspace", ".playground", ".lrlibrary", ".lrdata", ".sparsebundle",
    };
    return suffixes;
}

std::string lowerExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start)
        return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return ext;
}

std::string hexString(const unsigned char* digest)
{
    static const char digits[] = "0123456789abcdef";
    std::string out(64, '0');
    for (int i = 0; i < 32; ++i) {
        out[size_t(2 * i)] = digits[digest[i] >> 4];
        out[size_t(2 * i + 1)] = digits[digest[i] & 15];
    }
    return out;
}

std::optional<std::string> sha256Hex(const std::string& path, std::stop_token stop)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Ctx ctx = newSha256();
    std::unique_ptr<char[]> buf(new char[size_t(kHashReadSize)]);
    int64_t offset = 0;
    for (;;) {
        if (stop.stop_requested() || !ctx) {
            ::close(fd);
            return std::nullopt;
        }
        const int64_t n = readFully(fd, buf.get(), kHashReadSize, offset);
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        EVP_DigestUpdate(ctx.get(), buf.get(), size_t(n));
        offset += n;
    }
    ::close(fd);
    unsigned char digest[32];
    if (EVP_DigestFinal_ex(ctx.get(), digest, nullptr) != 1)
        return std::nullopt;
    return hexString(digest);
}

std::vector<FoundGroup> findDuplicates(const ScanOptions& options, std::stop_token stop,
    const ScanProgress& progress, ScanStats* statsOut)
{
    ScanStats stats;
    auto finish = [&](std::vector<FoundGroup> groups) {
        stats.stopped = stop.stop_requested();
        if (statsOut)
            *statsOut = stats;
        if (stats.stopped)
            groups.clear();
        return groups;
    };
    const unsigned threads = threadCount(options.threads);
    auto clock = std::chrono::steady_clock::now();
    auto lap = [&clock]() {
        const auto now = std::chrono::steady_clock::now();
        const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - clock).count();
        clock = now;
        return ms;
    };
    if (progress.walking)
        progress.walking();

    // 1. The walk, root by root, each walked in parallel.
    std::vector<FoundFile> files;
    const std::unordered_set<std::string> ignored(options.ignoredExtensions.begin(), options.ignoredExtensions.end());
    for (size_t r = 0; r < options.roots.size(); ++r) {
        if (stop.stop_requested())
            return finish({});
        treewalk::Options w;
        w.root = options.roots[r];
        w.minSize = std::max<int64_t>(1, options.minSize);
        w.threads = int(std::min(threads, 8u));
        if (options.skipPackages)
            w.skipDirSuffixes = packageFolderSuffixes();
        treewalk::Stats ws;
        std::vector<treewalk::File> walked = treewalk::run(w, stop, &ws);
        stats.unreadableFolders += ws.unreadable;
        // A missing root is no unreadable folder.
        if (ws.directories == 0 && ws.unreadable == 1 && ::access(w.root.c_str(), F_OK) != 0)
            stats.unreadableFolders -= 1;
        files.reserve(files.size() + walked.size());
        for (treewalk::File& f : walked) {
            if (!ignored.empty() && ignored.count(lowerExtension(f.path)))
                continue;
            files.push_back(FoundFile{std::move(f.path), f.size, f.device, f.inode, f.mtimeNs, f.birthNs, int(r)});
        }
    }
    stats.walkedFiles = files.size();
    stats.walkMs = lap();
    if (stop.stop_requested())
        return finish({});

    // 2. Buckets of equal size, each inode once (the first name the walk met), walk order kept.
    std::vector<uint32_t> order(files.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return files[a].size < files[b].size; });
    std::vector<std::vector<uint32_t>> buckets;
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j < order.size() && files[order[j]].size == files[order[i]].size)
            ++j;
        if (j - i >= 2) {
            std::vector<uint32_t> members;
            members.reserve(j - i);
            std::unordered_set<uint64_t> seen;
            for (size_t k = i; k < j; ++k) {
                const FoundFile& f = files[order[k]];
                // Inode and device folded into one key; a clash only costs a second look below.
                const uint64_t key = f.inode * 0x9E3779B97F4A7C15ull ^ f.device;
                if (!seen.insert(key).second) {
                    bool same = false;
                    for (uint32_t m : members)
                        if (files[m].inode == f.inode && files[m].device == f.device) {
                            same = true;
                            break;
                        }
                    if (same)
                        continue;
                }
                members.push_back(order[k]);
            }
            if (members.size() >= 2)
                buckets.push_back(std::move(members));
        }
        i = j;
    }
    const size_t totalBuckets = buckets.size();
    auto report = [&](size_t done) {
        if (progress.analysing)
            progress.analysing(done, totalBuckets);
    };
    if (totalBuckets > 0)
        report(0);

    std::vector<FoundGroup> result;
    if (options.method == Method::fast) {
        size_t done = 0;
        for (const auto& bucket : buckets) {
            if (stop.stop_requested())
                return finish({});
            std::vector<std::pair<std::string, std::vector<uint32_t>>> byName;
            std::unordered_map<std::string, size_t> index;
            for (uint32_t m : bucket) {
                std::string name = nameOf(files[m].path);
                auto [it, added] = index.emplace(name, byName.size());
                if (added)
                    byName.push_back({std::move(name), {}});
                byName[it->second].second.push_back(m);
            }
            for (auto& [name, members] : byName) {
                if (members.size() < 2)
                    continue;
                FoundGroup g;
                g.size = files[members.front()].size;
                g.key = std::to_string(g.size) + "_" + name;
                for (uint32_t m : members)
                    g.files.push_back(files[m]);
                result.push_back(std::move(g));
            }
            report(++done);
        }
        return finish(std::move(result));
    }

    // 3. The first block of every candidate, fed to its digest, read in walk (path) order.
    std::vector<Candidate> cands;
    {
        size_t count = 0;
        for (const auto& bucket : buckets)
            count += bucket.size();
        cands.reserve(count);
        std::vector<uint32_t> bucketOf(files.size(), UINT32_MAX);
        for (uint32_t b = 0; b < buckets.size(); ++b)
            for (uint32_t m : buckets[b])
                bucketOf[m] = b;
        for (uint32_t m = 0; m < files.size(); ++m)
            if (bucketOf[m] != UINT32_MAX) {
                Candidate c;
                c.file = m;
                c.bucket = bucketOf[m];
                cands.push_back(std::move(c));
            }
    }
    stats.candidateFiles = cands.size();
    std::atomic<uint64_t> bytesRead{0};
    parallelFor(cands.size(), threads, size_t(kFirstBlockSize), kFolderChunk, 0, stop, [&](size_t i, char* buf, Opener& opener) {
        Candidate& c = cands[i];
        const FoundFile& f = files[c.file];
        const int fd = opener.open(f);
        if (fd < 0)
            return;
        const int64_t want = std::min(f.size, kFirstBlockSize);
        const int64_t got = readFully(fd, buf, want, 0);
        ::close(fd);
        if (got != want)
            return;
        bytesRead.fetch_add(uint64_t(got), std::memory_order_relaxed);
        c.ctx = newSha256();
        if (!c.ctx || EVP_DigestUpdate(c.ctx.get(), buf, size_t(got)) != 1)
            return;
        if (f.size <= kFirstBlockSize) {
            EVP_DigestFinal_ex(c.ctx.get(), c.full.bytes, nullptr);
            std::memcpy(c.first.bytes, c.full.bytes, 32);
            c.ctx.reset();
        } else {
            Ctx copy(EVP_MD_CTX_new());
            if (!copy || EVP_MD_CTX_copy_ex(copy.get(), c.ctx.get()) != 1) {
                c.ctx.reset();
                return;
            }
            EVP_DigestFinal_ex(copy.get(), c.first.bytes, nullptr);
        }
        c.ok = true;
    });
    if (stop.stop_requested())
        return finish({});
    stats.firstBlockMs = lap();

    // 4. Sub-buckets by the first block, then by the last block of what is left: copies that
    //    differ only at their end are told apart without reading their middle. The last block is
    //    kept (fed to the digest last), so it is not read again.
    std::vector<std::vector<uint32_t>> candsOfBucket(buckets.size());
    for (uint32_t i = 0; i < cands.size(); ++i)
        if (cands[i].ok)
            candsOfBucket[cands[i].bucket].push_back(i);
    auto keepShared = [&](uint32_t b, auto keyOf) {
        std::unordered_map<std::string_view, int> count;
        for (uint32_t i : candsOfBucket[b])
            ++count[keyOf(cands[i])];
        auto& list = candsOfBucket[b];
        list.erase(std::remove_if(list.begin(), list.end(), [&](uint32_t i) {
            if (count[keyOf(cands[i])] >= 2)
                return false;
            cands[i].ok = false;
            cands[i].ctx.reset();
            return true;
        }), list.end());
    };
    auto firstKey = [](const Candidate& c) { return std::string_view(reinterpret_cast<const char*>(c.first.bytes), 32); };
    std::vector<uint32_t> rest; // candidates whose digest goes on, in walk order
    for (uint32_t b = 0; b < buckets.size(); ++b) {
        keepShared(b, firstKey);
        for (uint32_t i : candsOfBucket[b])
            if (cands[i].ctx)
                rest.push_back(i);
    }
    std::sort(rest.begin(), rest.end());
    // Only files above kTailSplitFrom: the rest of a shorter file costs no more to read than its
    // last block would, so it goes straight to the whole digest (one open instead of two).
    std::vector<uint32_t> tailed;
    for (uint32_t i : rest)
        if (files[cands[i].file].size > kTailSplitFrom)
            tailed.push_back(i);
    std::vector<char> tails(tailed.size() * size_t(kLastBlockSize));
    parallelFor(tailed.size(), threads, 1, kFolderChunk, 0, stop, [&](size_t k, char*, Opener& opener) {
        Candidate& c = cands[tailed[k]];
        const FoundFile& f = files[c.file];
        const int64_t from = std::max(kFirstBlockSize, f.size - kLastBlockSize);
        c.tail = uint32_t(k);
        c.tailLength = uint32_t(f.size - from);
        const int fd = opener.open(f);
        if (fd < 0 || readFully(fd, tails.data() + size_t(k) * size_t(kLastBlockSize), int64_t(c.tailLength), from) != int64_t(c.tailLength))
            c.tailLength = UINT32_MAX;
        else
            bytesRead.fetch_add(c.tailLength, std::memory_order_relaxed);
        if (fd >= 0)
            ::close(fd);
    });
    if (stop.stop_requested())
        return finish({});
    std::vector<std::atomic<int>> remaining(buckets.size());
    size_t decided = 0;
    for (uint32_t b = 0; b < buckets.size(); ++b) {
        // The key of the second split: the first block's digest followed by the last block.
        std::vector<std::string> keys;
        auto& list = candsOfBucket[b];
        list.erase(std::remove_if(list.begin(), list.end(), [&](uint32_t i) {
            Candidate& c = cands[i];
            if (c.ctx && c.tailLength == UINT32_MAX) {
                c.ok = false;
                c.ctx.reset();
                return true;
            }
            return false;
        }), list.end());
        keys.reserve(list.size());
        for (uint32_t i : list) {
            const Candidate& c = cands[i];
            std::string key(reinterpret_cast<const char*>(c.first.bytes), 32);
            if (c.ctx && c.tailLength > 0)
                key.append(tails.data() + size_t(c.tail) * size_t(kLastBlockSize), c.tailLength);
            keys.push_back(std::move(key));
        }
        std::unordered_map<std::string_view, int> count;
        for (const std::string& key : keys)
            ++count[key];
        std::vector<uint32_t> kept;
        int left = 0;
        for (size_t n = 0; n < list.size(); ++n) {
            Candidate& c = cands[list[n]];
            if (count[keys[n]] < 2) {
                c.ok = false;
                c.ctx.reset();
                continue;
            }
            kept.push_back(list[n]);
            if (c.ctx)
                ++left;
        }
        list = std::move(kept);
        remaining[b].store(left, std::memory_order_relaxed);
        if (left == 0)
            ++decided;
    }
    std::atomic<size_t> doneBuckets{decided};
    report(decided);
    stats.lastBlockMs = lap();

    // 5. The middle of each remaining file, then its kept last block: the large files first, one
    //    at a time so that they spread over the threads, then the others in walk order.
    rest.erase(std::remove_if(rest.begin(), rest.end(), [&](uint32_t i) { return !cands[i].ctx; }), rest.end());
    const auto large = std::stable_partition(rest.begin(), rest.end(), [&](uint32_t i) { return files[cands[i].file].size >= kHashReadSize; });
    std::stable_sort(rest.begin(), large, [&](uint32_t a, uint32_t b) { return files[cands[a].file].size > files[cands[b].file].size; });
    parallelFor(rest.size(), threads, size_t(kHashReadSize), kFolderChunk, size_t(large - rest.begin()), stop, [&](size_t k, char* buf, Opener& opener) {
        Candidate& c = cands[rest[k]];
        const FoundFile& f = files[c.file];
        const int64_t end = f.size - int64_t(c.tailLength);
        bool ok = true;
        if (end > kFirstBlockSize) {
            const int fd = opener.open(f);
            ok = fd >= 0;
            if (ok) {
#ifdef POSIX_FADV_SEQUENTIAL
                if (end - kFirstBlockSize > kHashReadSize) // a larger read-ahead pays only on long reads
                    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
                for (int64_t offset = kFirstBlockSize; offset < end;) {
                    if (stop.stop_requested()) {
                        ok = false;
                        break;
                    }
                    const int64_t want = std::min(kHashReadSize, end - offset);
                    if (readFully(fd, buf, want, offset) != want) {
                        ok = false;
                        break;
                    }
                    EVP_DigestUpdate(c.ctx.get(), buf, size_t(want));
                    bytesRead.fetch_add(uint64_t(want), std::memory_order_relaxed);
                    offset += want;
                }
                ::close(fd);
            }
        }
        if (ok && c.tailLength > 0)
            ok = EVP_DigestUpdate(c.ctx.get(), tails.data() + size_t(c.tail) * size_t(kLastBlockSize), c.tailLength) == 1;
        if (ok)
            ok = EVP_DigestFinal_ex(c.ctx.get(), c.full.bytes, nullptr) == 1;
        c.ok = ok;
        c.ctx.reset();
        if (remaining[c.bucket].fetch_sub(1) == 1)
            report(doneBuckets.fetch_add(1) + 1);
    });
    stats.bytesRead = bytesRead.load();
    stats.restMs = lap();
    if (stop.stop_requested())
        return finish({});

    // 6. Groups of the whole digest, in walk order inside each bucket.
    for (uint32_t b = 0; b < buckets.size(); ++b) {
        std::vector<std::pair<DigestKey, std::vector<uint32_t>>> byDigest;
        std::unordered_map<DigestKey, size_t, DigestHash> index;
        for (uint32_t i : candsOfBucket[b]) {
            const Candidate& c = cands[i];
            if (!c.ok)
                continue;
            auto [it, added] = index.emplace(c.full, byDigest.size());
            if (added)
                byDigest.push_back({c.full, {}});
            byDigest[it->second].second.push_back(c.file);
        }
        for (auto& [digest, members] : byDigest) {
            if (members.size() < 2)
                continue;
            FoundGroup g;
            g.size = files[members.front()].size;
            g.key = hexString(digest.bytes);
            for (uint32_t m : members)
                g.files.push_back(files[m]);
            result.push_back(std::move(g));
        }
    }
    return finish(std::move(result));
}

} // namespace sz::duplicates
