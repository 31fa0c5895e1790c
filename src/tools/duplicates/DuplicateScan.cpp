#include "tools/duplicates/DuplicateScan.h"

#include "platform/MetadataQuery.h"

#include "platform/ContentReads.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <string_view>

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

using treewalk::Entry;
using treewalk::Folder;
using treewalk::Listing;

// The files of the listing opened relative to their folder: the candidates come in walk order, so
// a folder is opened once for its run of files and each file is found by its name alone, instead
// of every component of a long path being looked up again for each file.
class Opener {
public:
    explicit Opener(const Listing& listing) : m_listing(listing) {}
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;
    ~Opener()
    {
        if (m_dir >= 0)
            contentreads::close(m_dir);
    }

    // The file opened read-only without following a link, and only while it is still the regular
    // file of that size and inode the walk saw; -1 otherwise.
    int open(uint32_t folder, const Entry& e)
    {
        const Folder& f = *m_listing.folders[folder];
        if (folder != m_folder) {
            if (m_dir >= 0)
                contentreads::close(m_dir);
            m_folder = folder;
            std::string dir = m_listing.roots[f.root];
            if (!f.rel.empty())
                dir.append("/").append(f.rel);
            if (dir.empty())
                dir = "/";
            m_dir = contentreads::openFolder(dir.c_str());
        }
        if (m_dir < 0)
            return -1;
        char name[256];
        std::memcpy(name, f.names.data() + e.nameOffset, e.nameLength);
        name[e.nameLength] = 0;
        return contentreads::openExpected(m_dir, name, {e.size, e.inode, m_listing.devices[e.device]}, m_noatime);
    }

private:
    const Listing& m_listing;
    uint32_t m_folder = UINT32_MAX;
    int m_dir = -1;
    bool m_noatime = true; // dropped for the rest of a run after the first file that refuses it
};

using contentreads::readFully;

// Neighbouring candidates a thread takes at a time: about the files of a few folders.
constexpr size_t kFolderChunk = 32;

// What a thread of a stage owns: a read buffer, an opener and a digest state, each reused for
// every file the thread takes.
struct StageThread {
    StageThread(const Listing& listing, size_t bufferSize) : buffer(new char[bufferSize]), opener(listing), sha(newSha256()) {}
    std::unique_ptr<char[]> buffer;
    Opener opener;
    Ctx sha;
    uint64_t bytesRead = 0; // summed when the thread ends: a counter shared by every read would bounce between the cores
};

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// How many threads a stage starts with, and how many it may grow to once one of them has
// waited for the device (the files' contents are not in memory).
struct Pace {
    unsigned first = 1;
    unsigned most = 1;
};

// Runs body(order[k], thread) for k in [0, n). The first `singles` indices are handed out one at
// a time (large files, so that they spread over the threads), the others `kFolderChunk`
// neighbours at a time, so that the files of one folder mostly go to one thread.
template <class Body, class Prefetch>
void parallelFor(const std::vector<uint32_t>& order, Pace pace, const Listing& listing, size_t bufferSize, size_t singles,
    const std::stop_token& stop, std::atomic<uint64_t>& bytesRead, Prefetch&& prefetch, Body&& body)
{
    const size_t n = order.size();
    if (n == 0)
        return;
    const size_t chunk = kFolderChunk;
    const size_t pieces = singles + (n - std::min(n, singles) + chunk - 1) / chunk;
    pace.first = unsigned(std::max<size_t>(1, std::min<size_t>(pace.first, pieces)));
    pace.most = unsigned(std::max<size_t>(pace.first, std::min<size_t>(pace.most, pieces)));
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    unsigned waits = 0; // pieces that waited for the device
    std::atomic<uint64_t> piecesDone{0};
    unsigned ended = 0;
    const bool deepen = pace.most > pace.first;
    auto run = [&] {
        StageThread t(listing, bufferSize);
        long reads = 0; // a thread's count starts at zero
        for (;;) {
            size_t from = next.load(std::memory_order_relaxed);
            size_t step = 1;
            do {
                step = from < singles ? 1 : chunk;
            } while (from < n && !next.compare_exchange_weak(from, from + step, std::memory_order_relaxed));
            if (from >= n)
                break;
            const size_t to = std::min(n, from + step);
            const int64_t began = deepen ? nowNs() : 0;
            // The records a few files ahead are fetched while this one is read: they lie all over
            // memory, and a thread that waits for each would spend more time there than in the reads.
            for (size_t k = from; k < std::min(to, from + 4); ++k)
                prefetch(order[k]);
            for (size_t k = from; k < to; ++k) {
                if (stop.stop_requested())
                    break;
                if (k + 4 < to)
                    prefetch(order[k + 4]);
                body(order[k], t);
            }
            // A piece that took long may have waited for the device, or only for a processor on a
            // busy machine: the thread's block reads tell which.
            if (began && nowNs() - began > 1000000) {
                const long now = treewalk::threadBlockReads();
                if (now > reads) {
                    std::lock_guard lock(mutex);
                    ++waits;
                    changed.notify_all();
                }
                reads = now;
            }
            piecesDone.fetch_add(1, std::memory_order_relaxed);
        }
        bytesRead.fetch_add(t.bytesRead, std::memory_order_relaxed);
        std::lock_guard lock(mutex);
        ++ended;
        changed.notify_all();
    };
    std::vector<std::jthread> pool;
    pool.reserve(pace.most);
    for (unsigned t = 0; t < pace.first; ++t)
        pool.emplace_back(run);
    // While one piece in sixteen or more waits for the device, each wait adds a few threads: a
    // cold run soon has them all, a run that finds only a few files out of memory keeps the
    // threads it has.
    unsigned handled = 0;
    while (deepen && pool.size() < pace.most) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return waits > handled || ended > 0 || stop.stop_requested(); });
        if (ended > 0 || stop.stop_requested())
            break;
        const unsigned more = std::min<unsigned>((waits - handled) * pace.first, pace.most - unsigned(pool.size()));
        handled = waits;
        if (uint64_t(waits) * 16 < piecesDone.load(std::memory_order_relaxed))
            continue;
        lock.unlock();
        for (unsigned t = 0; t < more; ++t)
            pool.emplace_back(run);
    }
}

// A fast 64-bit mix of two words (the high and low halves of their product folded together).
inline uint64_t mix(uint64_t a, uint64_t b)
{
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return uint64_t(r) ^ uint64_t(r >> 64);
}

// A 128-bit hash of a block, to split a bucket before anything is read to the end. It is no
// digest: two blocks that differ may in theory share it, which only costs reading files that then
// turn out different; the groups themselves are always decided by SHA-256.
void blockHash(const char* p, size_t n, unsigned char out[16])
{
    constexpr uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull, k2 = 0x8ebc6af09c88c6e3ull, k3 = 0x589965cc75374cc3ull,
                       k4 = 0x1d8e4e27c47d124full;
    uint64_t h1 = k0 ^ n, h2 = k3 ^ (n << 1);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        uint64_t x, y;
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, p + i + 8, 8);
        h1 = mix(x ^ h1 ^ k1, y ^ k2);
        h2 = mix(y ^ h2 ^ k3, x ^ k4);
    }
    if (i < n) {
        unsigned char last[16] = {};
        std::memcpy(last, p + i, n - i);
        uint64_t x, y;
        std::memcpy(&x, last, 8);
        std::memcpy(&y, last + 8, 8);
        h1 = mix(x ^ h1 ^ k1, y ^ k2);
        h2 = mix(y ^ h2 ^ k3, x ^ k4);
    }
    h1 = mix(h1 ^ k4, h2 ^ k0 ^ n);
    h2 = mix(h2 ^ k1, h1 ^ k2);
    std::memcpy(out, &h1, 8);
    std::memcpy(out + 8, &h2, 8);
}

enum class Stage : uint8_t {
    dropped, // no other file of its bucket can be equal, or it could not be read
    pending, // its first blocks match another file's; the whole file is still to be read
    decided, // `key` is the SHA-256 of the whole file
};

// One file that shares its size with another inode. `key` holds the first block's hash (16 bytes)
// and the last block's (8 more) while the file is pending, then its SHA-256 (at once for a file of
// one block).
struct Candidate {
    uint32_t folder = 0; // index into the listing's folders
    uint32_t index = 0;  // index into that folder's files
    unsigned char key[32] = {};
    Stage stage = Stage::pending;
};

// The candidates bucket by bucket: `cands[start[b]]` up to `cands[start[b + 1]]` share the size
// `size[b]`, each inode once, in walk order.
struct Buckets {
    std::vector<Candidate> cands;
    std::vector<uint32_t> start; // one more than there are buckets
    std::vector<int64_t> size;

    size_t count() const { return size.size(); }
    uint32_t of(uint32_t cand) const { return uint32_t(std::upper_bound(start.begin(), start.end(), cand) - start.begin() - 1); }
};

// Within each bucket whose size `applies` to, the candidates of one stage whose first `length` key
// bytes no other candidate of that stage shares are dropped.
void dropUnshared(Buckets& buckets, Stage stage, size_t length, bool (*applies)(int64_t size))
{
    std::vector<Candidate>& cands = buckets.cands;
    std::vector<uint32_t> members;
    for (uint32_t b = 0; b < buckets.count(); ++b) {
        if (!applies(buckets.size[b]))
            continue;
        members.clear();
        for (uint32_t i = buckets.start[b]; i < buckets.start[b + 1]; ++i)
            if (cands[i].stage == stage)
                members.push_back(i);
        auto same = [&](uint32_t x, uint32_t y) { return std::memcmp(cands[x].key, cands[y].key, length) == 0; };
        if (members.size() < 2) {
            for (uint32_t i : members)
                cands[i].stage = Stage::dropped;
            continue;
        }
        if (members.size() == 2) {
            if (!same(members[0], members[1]))
                cands[members[0]].stage = cands[members[1]].stage = Stage::dropped;
            continue;
        }
        std::sort(
            members.begin(), members.end(), [&](uint32_t x, uint32_t y) { return std::memcmp(cands[x].key, cands[y].key, length) < 0; });
        for (size_t k = 0; k < members.size();) {
            size_t j = k + 1;
            while (j < members.size() && same(members[k], members[j]))
                ++j;
            if (j - k == 1)
                cands[members[k]].stage = Stage::dropped;
            k = j;
        }
    }
}

// The candidates that `keep` takes, in walk order (`readOrder` is the walk order of all).
std::vector<uint32_t> inWalkOrder(
    const std::vector<uint32_t>& readOrder, const std::vector<Candidate>& cands, const std::function<bool(const Candidate&)>& keep)
{
    std::vector<uint32_t> out;
    for (uint32_t i : readOrder)
        if (keep(cands[i]))
            out.push_back(i);
    return out;
}

// What the stages that read the candidates share: the listing they point into, the threads each
// kind of stage may take, the stop request and the bytes read so far.
struct Reads {
    Reads(const Listing& l, const ScanOptions& options, const std::stop_token& s) : listing(l), stop(s)
    {
        // The stages that open a file for a block or two are bound by the kernel's locks past a few
        // threads; the one that hashes whole files by the processors. Either takes on more threads
        // while the files have to be read from the device.
        const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        const unsigned deep = std::max(processors, treewalk::deviceThreads(listing.devices.empty() ? 0 : listing.devices.front()));
        blocks = options.threads > 0 ? Pace{unsigned(options.threads), unsigned(options.threads)}
                                     : Pace{std::min(processors, treewalk::warmThreads()), deep};
        hashing = options.threads > 0 ? blocks : Pace{processors, deep};
    }

    const Entry& entry(const Candidate& c) const { return listing.folders[c.folder]->files[c.index]; }

    const Listing& listing;
    const std::stop_token& stop;
    Pace blocks;  // the stages that read a block or two of each file
    Pace hashing; // the stage that reads whole files
    std::atomic<uint64_t> bytesRead{0};
};

// Tells the caller how many buckets are decided.
struct Analysing {
    const ScanProgress& progress;
    size_t total = 0;
    void operator()(size_t done) const
    {
        if (progress.analysing)
            progress.analysing(done, total);
    }
};

// 1. The walk, root by root, each walked in parallel, into one compact listing; none when a stop
//    request came before a root.
std::optional<Listing> walkRoots(const ScanOptions& options, const std::stop_token& stop, ScanStats& stats)
{
    Listing listing;
    for (size_t r = 0; r < options.roots.size(); ++r) {
        if (stop.stop_requested())
            return std::nullopt;
        treewalk::Options w;
        w.root = options.roots[r];
        w.minSize = std::max<int64_t>(1, options.minSize);
        w.threads = options.threads > 0 ? std::min(options.threads, 8) : 0;
        w.skipExtensions = options.ignoredExtensions;
        treewalk::Stats ws;
        treewalk::list(w, listing, stop, &ws);
        // A missing root is no unreadable folder.
        if (ws.directories == 0 && ws.unreadable == 1 && ::access(w.root.c_str(), F_OK) != 0)
            continue;
        stats.unreadableFolders += ws.unreadable;
        if (stats.firstUnreadableFolder.empty())
            stats.firstUnreadableFolder = ws.firstUnreadable;
    }
    return listing;
}

// 2. Buckets of equal size, each inode once (the first name the walk met), walk order kept.
//    The files sorted by size, then walk order; a size met once takes no further room.
Buckets sizeBuckets(const Listing& listing, uint64_t files)
{
    const std::vector<const Folder*>& folders = listing.folders;
    Buckets out;
    struct BySize {
        int64_t size;
        uint32_t folder, index;
    };
    std::vector<BySize> sized;
    sized.reserve(files);
    for (uint32_t f = 0; f < folders.size(); ++f)
        for (uint32_t i = 0; i < folders[f]->files.size(); ++i)
            sized.push_back({folders[f]->files[i].size, f, i});
    // Walk order: the listing's folders in their order, the files of one folder by name.
    std::sort(sized.begin(), sized.end(), [&](const BySize& a, const BySize& b) {
        if (a.size != b.size)
            return a.size < b.size;
        if (a.folder != b.folder)
            return a.folder < b.folder;
        const Folder& f = *folders[a.folder];
        return listing.name(f, f.files[a.index]) < listing.name(f, f.files[b.index]);
    });
    // Which members of a run of equal size are the first name of their inode.
    std::vector<uint8_t> keep;
    std::vector<std::pair<std::pair<uint64_t, uint16_t>, uint32_t>> linked;
    auto members = [&](size_t from, size_t to) {
        keep.assign(to - from, 1);
        linked.clear();
        for (size_t k = from; k < to; ++k) {
            const Entry& e = folders[sized[k].folder]->files[sized[k].index];
            if (e.linked)
                linked.push_back({{e.inode, e.device}, uint32_t(k - from)});
        }
        if (linked.size() >= 2) {
            std::sort(linked.begin(), linked.end());
            for (size_t k = 1; k < linked.size(); ++k)
                if (linked[k].first == linked[k - 1].first)
                    keep[linked[k].second] = 0;
        }
        size_t n = 0;
        for (uint8_t k : keep)
            n += k;
        return n;
    };
    // Counted first, so that the candidates take exactly their room.
    size_t total = 0, buckets = 0;
    for (size_t i = 0; i < sized.size();) {
        size_t j = i + 1;
        while (j < sized.size() && sized[j].size == sized[i].size)
            ++j;
        if (j - i >= 2) {
            const size_t n = members(i, j);
            if (n >= 2) {
                total += n;
                ++buckets;
            }
        }
        i = j;
    }
    out.cands.reserve(total);
    out.start.reserve(buckets + 1);
    out.size.reserve(buckets);
    for (size_t i = 0; i < sized.size();) {
        size_t j = i + 1;
        while (j < sized.size() && sized[j].size == sized[i].size)
            ++j;
        if (j - i >= 2 && members(i, j) >= 2) {
            out.start.push_back(uint32_t(out.cands.size()));
            out.size.push_back(sized[i].size);
            for (size_t k = i; k < j; ++k)
                if (keep[k - i]) {
                    Candidate c;
                    c.folder = sized[k].folder;
                    c.index = sized[k].index;
                    out.cands.push_back(c);
                }
        }
        i = j;
    }
    out.start.push_back(uint32_t(out.cands.size()));
    return out;
}

// The groups of buckets: in each, its members of equal key (`keyOf`), each group in walk order,
// the groups in the walk order of their first members.
class GroupWriter {
public:
    GroupWriter(const Listing& listing, const Buckets& buckets) : m_listing(listing), m_buckets(buckets) {}

    template <class KeyOf, class KeyText>
    void add(uint32_t b, KeyOf&& keyOf, KeyText&& keyText)
    {
        const std::vector<Candidate>& cands = m_buckets.cands;
        m_members.clear();
        for (uint32_t i = m_buckets.start[b]; i < m_buckets.start[b + 1]; ++i)
            if (cands[i].stage != Stage::dropped)
                m_members.push_back(i);
        std::stable_sort(m_members.begin(), m_members.end(), [&](uint32_t x, uint32_t y) { return keyOf(x) < keyOf(y); });
        m_runs.clear();
        for (size_t k = 0; k < m_members.size();) {
            size_t j = k + 1;
            while (j < m_members.size() && keyOf(m_members[j]) == keyOf(m_members[k]))
                ++j;
            if (j - k >= 2)
                m_runs.push_back({k, j});
            k = j;
        }
        std::sort(m_runs.begin(), m_runs.end(), [&](const auto& x, const auto& y) { return m_members[x.first] < m_members[y.first]; });
        for (const auto& [k, j] : m_runs) {
            FoundGroup g;
            g.size = m_buckets.size[b];
            g.key = keyText(m_members[k]);
            g.files.reserve(j - k);
            for (size_t m = k; m < j; ++m) {
                const Candidate& c = cands[m_members[m]];
                const Folder& f = *m_listing.folders[c.folder];
                const Entry& e = f.files[c.index];
                g.files.push_back(
                    FoundFile{m_listing.path(f, e), e.size, m_listing.devices[e.device], e.inode, e.mtimeNs, e.birthNs, int(f.root)});
            }
            m_groups.push_back(std::move(g));
        }
    }

    std::vector<FoundGroup> take() { return std::move(m_groups); }

private:
    const Listing& m_listing;
    const Buckets& m_buckets;
    std::vector<uint32_t> m_members;
    std::vector<std::pair<size_t, size_t>> m_runs;
    std::vector<FoundGroup> m_groups;
};

// The fast method's groups: the files of a bucket that share their name, keyed "<size>_<name>".
std::vector<FoundGroup> groupsByName(const Listing& listing, const Buckets& buckets, const std::stop_token& stop, const Analysing& report)
{
    GroupWriter groups(listing, buckets);
    for (uint32_t b = 0; b < buckets.count(); ++b) {
        if (stop.stop_requested())
            return {};
        auto nameOf = [&](uint32_t i) {
            const Candidate& c = buckets.cands[i];
            const Folder& f = *listing.folders[c.folder];
            return listing.name(f, f.files[c.index]);
        };
        groups.add(b, nameOf, [&](uint32_t i) { return std::to_string(buckets.size[b]) + "_" + std::string(nameOf(i)); });
        report(b + 1);
    }
    return groups.take();
}

// The candidates in walk order, for the reads: folder by folder, each folder's files in order.
std::vector<uint32_t> walkOrder(const Buckets& buckets, size_t folders)
{
    const std::vector<Candidate>& cands = buckets.cands;
    std::vector<uint32_t> order(cands.size());
    std::vector<uint32_t> start(folders + 1, 0);
    for (const Candidate& c : cands)
        ++start[c.folder + 1];
    for (size_t f = 1; f < start.size(); ++f)
        start[f] += start[f - 1];
    std::vector<uint32_t> at(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < cands.size(); ++i)
        order[at[cands[i].folder]++] = i;
    for (size_t f = 0; f + 1 < start.size(); ++f)
        if (start[f + 1] - start[f] > 1)
            std::sort(order.begin() + start[f], order.begin() + start[f + 1],
                [&](uint32_t x, uint32_t y) { return cands[x].index < cands[y].index; });
    return order;
}

// 3. The first block of every candidate: a file of one block is decided by its SHA-256, a longer
//    one keeps the block's hash to be split by. Then every bucket keeps only what shares it.
void readFirstBlocks(Buckets& buckets, const std::vector<uint32_t>& order, Reads& reads)
{
    std::vector<Candidate>& cands = buckets.cands;
    auto prefetch = [&](uint32_t i) { __builtin_prefetch(&cands[i], 1); };
    parallelFor(order, reads.blocks, reads.listing, size_t(kFirstBlockSize), 0, reads.stop, reads.bytesRead, prefetch,
        [&](uint32_t i, StageThread& t) {
            Candidate& c = cands[i];
            const Entry& e = reads.entry(c);
            c.stage = Stage::dropped;
            const int fd = t.opener.open(c.folder, e);
            if (fd < 0)
                return;
            const int64_t want = std::min(e.size, kFirstBlockSize);
            const int64_t got = readFully(fd, t.buffer.get(), want, 0);
            contentreads::close(fd);
            if (got != want)
                return;
            t.bytesRead += uint64_t(got);
            if (e.size <= kFirstBlockSize) {
                if (t.sha && EVP_DigestInit_ex2(t.sha.get(), sha256Method(), nullptr) == 1
                    && EVP_DigestUpdate(t.sha.get(), t.buffer.get(), size_t(got)) == 1
                    && EVP_DigestFinal_ex(t.sha.get(), c.key, nullptr) == 1)
                    c.stage = Stage::decided;
                return;
            }
            blockHash(t.buffer.get(), size_t(got), c.key);
            c.stage = Stage::pending;
        });
    if (reads.stop.stop_requested())
        return;
    dropUnshared(buckets, Stage::decided, 32, [](int64_t size) { return size <= kFirstBlockSize; });
    dropUnshared(buckets, Stage::pending, 16, [](int64_t size) { return size > kFirstBlockSize; });
}

// Most candidates end at the first block: the others move up, and `order` with them, so that
// what is held from now on is theirs.
void compactBuckets(Buckets& buckets, std::vector<uint32_t>& order)
{
    std::vector<Candidate>& cands = buckets.cands;
    std::vector<uint32_t> moved(cands.size(), UINT32_MAX);
    size_t kept = 0;
    for (uint32_t b = 0; b < buckets.count(); ++b) {
        const uint32_t from = buckets.start[b];
        buckets.start[b] = uint32_t(kept);
        for (uint32_t i = from; i < buckets.start[b + 1]; ++i)
            if (cands[i].stage != Stage::dropped) {
                moved[i] = uint32_t(kept);
                cands[kept++] = cands[i];
            }
    }
    buckets.start[buckets.count()] = uint32_t(kept);
    cands.resize(kept);
    cands.shrink_to_fit();
    size_t n = 0;
    for (uint32_t i : order)
        if (moved[i] != UINT32_MAX)
            order[n++] = moved[i];
    order.resize(n);
    order.shrink_to_fit();
}

// 4. The last block of what is left, for files above kTailSplitFrom: copies that differ only at
//    their end are told apart without reading their middle. (The rest of a shorter file costs no
//    more to read than its last block would.)
void readLastBlocks(Buckets& buckets, const std::vector<uint32_t>& order, Reads& reads)
{
    std::vector<Candidate>& cands = buckets.cands;
    const std::vector<uint32_t> tailed = inWalkOrder(
        order, cands, [&](const Candidate& c) { return c.stage == Stage::pending && reads.entry(c).size > kTailSplitFrom; });
    auto prefetch = [&](uint32_t i) { __builtin_prefetch(&cands[i], 1); };
    parallelFor(tailed, reads.blocks, reads.listing, size_t(kLastBlockSize), 0, reads.stop, reads.bytesRead, prefetch,
        [&](uint32_t i, StageThread& t) {
            Candidate& c = cands[i];
            const Entry& e = reads.entry(c);
            const int64_t from = std::max(kFirstBlockSize, e.size - kLastBlockSize);
            const int fd = t.opener.open(c.folder, e);
            const int64_t want = e.size - from;
            if (fd < 0 || readFully(fd, t.buffer.get(), want, from) != want) {
                c.stage = Stage::dropped;
            } else {
                unsigned char h[16];
                blockHash(t.buffer.get(), size_t(want), h);
                std::memcpy(c.key + 16, h, 8);
                t.bytesRead += uint64_t(want);
            }
            if (fd >= 0)
                contentreads::close(fd);
        });
    if (reads.stop.stop_requested())
        return;
    if (!tailed.empty())
        dropUnshared(buckets, Stage::pending, 24, [](int64_t size) { return size > kTailSplitFrom; });
}

// 5. The whole of each file still pending, from its start: the large files first, one at a time
//    so that they spread over the threads, then the others in walk order. A bucket is reported
//    decided when its last pending file is; `order` is let go before the reads.
void hashWholeFiles(Buckets& buckets, std::vector<uint32_t>& order, Reads& reads, const Analysing& report)
{
    std::vector<Candidate>& cands = buckets.cands;
    std::vector<std::atomic<int>> remaining(buckets.count());
    size_t decided = 0;
    for (uint32_t b = 0; b < buckets.count(); ++b) {
        int left = 0;
        for (uint32_t i = buckets.start[b]; i < buckets.start[b + 1]; ++i)
            left += cands[i].stage == Stage::pending;
        remaining[b].store(left, std::memory_order_relaxed);
        decided += left == 0;
    }
    std::atomic<size_t> doneBuckets{decided};
    report(decided);

    std::vector<uint32_t> rest = inWalkOrder(order, cands, [](const Candidate& c) { return c.stage == Stage::pending; });
    order = {};
    const auto large = std::stable_partition(
        rest.begin(), rest.end(), [&](uint32_t i) { return reads.entry(cands[i]).size >= kHashReadSize; });
    std::stable_sort(rest.begin(), large, [&](uint32_t a, uint32_t b) { return reads.entry(cands[a]).size > reads.entry(cands[b]).size; });
    auto prefetch = [&](uint32_t i) { __builtin_prefetch(&cands[i], 1); };
    parallelFor(rest, reads.hashing, reads.listing, size_t(kHashReadSize), size_t(large - rest.begin()), reads.stop, reads.bytesRead,
        prefetch, [&](uint32_t i, StageThread& t) {
            Candidate& c = cands[i];
            const Entry& e = reads.entry(c);
            c.stage = Stage::dropped;
            const int fd = t.opener.open(c.folder, e);
            bool ok = fd >= 0 && t.sha && EVP_DigestInit_ex2(t.sha.get(), sha256Method(), nullptr) == 1;
            if (fd >= 0) {
                if (e.size > kHashReadSize) // a larger read-ahead pays only on long reads
                    contentreads::adviseSequential(fd);
                for (int64_t offset = 0; ok && offset < e.size;) {
                    if (reads.stop.stop_requested()) {
                        ok = false;
                        break;
                    }
                    const int64_t want = std::min(kHashReadSize, e.size - offset);
                    if (readFully(fd, t.buffer.get(), want, offset) != want) {
                        ok = false;
                        break;
                    }
                    EVP_DigestUpdate(t.sha.get(), t.buffer.get(), size_t(want));
                    t.bytesRead += uint64_t(want);
                    offset += want;
                }
                contentreads::close(fd);
            }
            if (ok && EVP_DigestFinal_ex(t.sha.get(), c.key, nullptr) == 1)
                c.stage = Stage::decided;
            if (remaining[buckets.of(i)].fetch_sub(1) == 1)
                report(doneBuckets.fetch_add(1) + 1);
        });
}

// 6. Groups of the whole digest, in walk order inside each bucket.
std::vector<FoundGroup> groupsByDigest(const Listing& listing, const Buckets& buckets)
{
    GroupWriter groups(listing, buckets);
    const std::vector<Candidate>& cands = buckets.cands;
    for (uint32_t b = 0; b < buckets.count(); ++b)
        groups.add(
            b, [&](uint32_t i) { return std::string_view(reinterpret_cast<const char*>(cands[i].key), 32); },
            [&](uint32_t i) { return hexString(cands[i].key); });
    return groups.take();
}

} // namespace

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
    const int fd = contentreads::openRegular(path.c_str(), nullptr);
    if (fd < 0)
        return std::nullopt;
    Ctx ctx = newSha256();
    std::unique_ptr<char[]> buf(new char[size_t(kHashReadSize)]);
    int64_t offset = 0;
    for (;;) {
        if (stop.stop_requested() || !ctx) {
            contentreads::close(fd);
            return std::nullopt;
        }
        const int64_t n = readFully(fd, buf.get(), kHashReadSize, offset);
        if (n < 0) {
            contentreads::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        EVP_DigestUpdate(ctx.get(), buf.get(), size_t(n));
        offset += n;
    }
    contentreads::close(fd);
    unsigned char digest[32];
    if (EVP_DigestFinal_ex(ctx.get(), digest, nullptr) != 1)
        return std::nullopt;
    return hexString(digest);
}

ContentComparison compareContent(const std::string& a, const std::string& b, std::stop_token stop)
{
    struct File {
        int fd = -1;
        ~File()
        {
            if (fd >= 0)
                contentreads::close(fd);
        }
    } fa, fb;
    int64_t size = 0, sizeB = 0;
    fa.fd = contentreads::openRegular(a.c_str(), &size);
    fb.fd = contentreads::openRegular(b.c_str(), &sizeB);
    if (fa.fd < 0 || fb.fd < 0)
        return ContentComparison::unreadable;
    if (size != sizeB)
        return ContentComparison::differs;
    // The pieces in reading order: the first block, the last, then what lies between them.
    std::vector<std::pair<int64_t, int64_t>> pieces; // offset, length
    const int64_t first = std::min(size, kFirstBlockSize);
    pieces.emplace_back(0, first);
    const int64_t lastStart = std::max(first, size - kFirstBlockSize);
    if (lastStart < size)
        pieces.emplace_back(lastStart, size - lastStart);
    for (int64_t offset = first; offset < lastStart; offset += kHashReadSize)
        pieces.emplace_back(offset, std::min(kHashReadSize, lastStart - offset));
    std::unique_ptr<char[]> ba(new char[size_t(kHashReadSize)]), bb(new char[size_t(kHashReadSize)]);
    for (const auto& [offset, length] : pieces) {
        if (stop.stop_requested())
            return ContentComparison::unreadable;
        if (length == 0)
            continue;
        if (readFully(fa.fd, ba.get(), length, offset) != length || readFully(fb.fd, bb.get(), length, offset) != length)
            return ContentComparison::unreadable;
        if (std::memcmp(ba.get(), bb.get(), size_t(length)) != 0)
            return ContentComparison::differs;
    }
    return ContentComparison::same;
}

std::vector<FoundGroup> findDuplicates(const ScanOptions& options, std::stop_token stop, const ScanProgress& progress, ScanStats* statsOut)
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
    auto clock = std::chrono::steady_clock::now();
    auto lap = [&clock]() {
        const auto now = std::chrono::steady_clock::now();
        const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - clock).count();
        clock = now;
        return ms;
    };
    if (progress.walking)
        progress.walking();

    std::optional<Listing> walked = walkRoots(options, stop, stats);
    if (!walked)
        return finish({});
    const Listing& listing = *walked;
    stats.walkedFiles = listing.fileCount();
    stats.walkMs = lap();
    if (stop.stop_requested())
        return finish({});

    Buckets buckets = sizeBuckets(listing, stats.walkedFiles);
    const Analysing report{progress, buckets.count()};
    if (buckets.count() > 0)
        report(0);
    stats.candidateFiles = buckets.cands.size();
    if (options.method == Method::fast)
        return finish(groupsByName(listing, buckets, stop, report));

    Reads reads(listing, options, stop);
    std::vector<uint32_t> order = walkOrder(buckets, listing.folders.size());
    readFirstBlocks(buckets, order, reads);
    if (stop.stop_requested())
        return finish({});
    compactBuckets(buckets, order);
    stats.firstBlockMs = lap();

    readLastBlocks(buckets, order, reads);
    if (stop.stop_requested())
        return finish({});
    stats.lastBlockMs = lap();

    hashWholeFiles(buckets, order, reads, report);
    stats.bytesRead = reads.bytesRead.load();
    stats.restMs = lap();
    if (stop.stop_requested())
        return finish({});
    return finish(groupsByDigest(listing, buckets));
}

} // namespace sz::duplicates
