/*
 * Measures a volume on the calling thread by timing writes and reads of two test files: a large
 * one from start to end, then, unless skipped, a smaller one in random 4 KiB blocks. Each write
 * phase comes before its read phase, because the reads go over what the writes left in the file.
 * Two flags carry over between phases: a full disk ends the run as a failure, and a refusal of
 * direct I/O makes all later opens go through the page cache. Loops poll the stop flag, and
 * callbacks run between and inside the timed loops.
 */
#include "storage/BenchmarkRun.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <thread>

namespace sz::storage {

namespace {

using Clock = std::chrono::steady_clock;
// Speeds divide by this, so one MB here is 1,048,576 bytes.
constexpr double kMB = 1048576.0;
// Both the alignment of the buffers and the size of one random transfer.
constexpr size_t kBlock = 4096;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Direct I/O takes buffers aligned to the device's blocks.
struct AlignedBuffer {
    // The nothrow form leaves a null pointer when memory is short, which run() turns into an
    // outcome instead of an exception.
    explicit AlignedBuffer(size_t n) : data(static_cast<char*>(::operator new(n, std::align_val_t(kBlock), std::nothrow))), size(n)
    {
        if (data)
            std::memset(data.get(), 0, n);
    }
    // Memory from the aligned operator new must go back through the aligned delete with the same
    // alignment; the default deleter would not do that.
    struct Free {
        void operator()(char* p) const { ::operator delete(p, std::align_val_t(kBlock)); }
    };
    std::unique_ptr<char, Free> data;
    size_t size;
};

using benchfiles::Access;
using benchfiles::Failure;

// Good for a single run: the flags for a full disk and for direct I/O are set along the way and
// not reset.
class Runner {
public:
    Runner(const BenchmarkParameters& p, const BenchmarkRun::Callbacks& cb, const std::atomic<bool>* stop)
        : m_p(p),
          m_cb(cb),
          m_stop(stop),
          m_rng(std::random_device{}())
    {
    }

    // Deletes the test files on every way out of run(), early failures included.
    ~Runner()
    {
        benchfiles::remove(m_p.sequentialPath);
        benchfiles::remove(m_p.randomPath);
    }

    // Figures gather in a local measurement that reaches the outcome only at the very end, so a
    // failed or stopped run carries no partial numbers.
    BenchmarkOutcome run()
    {
        BenchmarkOutcome out;
        AlignedBuffer buf(size_t(m_p.chunkBytes));
        if (!buf.data) {
            out.failure = BenchmarkOutcome::Failure::outOfMemory;
            out.error = QStringLiteral("Out of memory.");
            return out;
        }
        // Random content, because a file system or drive that compresses could shrink a buffer of
        // zeros and show speeds it does not reach with real data.
        benchfiles::randomBytes(buf.data.get(), buf.size);

        BenchmarkMeasurement m;
        const std::optional<SequentialWrite> written = writeSequential(buf, out);
        // The failure and its text are already in the outcome at this point.
        if (!written)
            return out;
        m.writeMBs = written->mbs;
        m.sequentialFileBytes = written->fileBytes;
        pause(BenchmarkPhase::PauseWrite, m.writeMBs);
        phase(BenchmarkPhase::Read);
        m.readMBs = readSequential(buf, written->fileBytes);
        // Removed before the random file is written, so the two files do not take up space at the
        // same time.
        benchfiles::remove(m_p.sequentialPath);
        pause(BenchmarkPhase::PauseRead, m.readMBs);

        if (!m_p.skipRandom) {
            // The helper has closed its own descriptor, hence the -1.
            if (!writeRandomFile(buf))
                return fail(out, -1);
            phase(BenchmarkPhase::RandomWrite);
            AlignedBuffer block(kBlock);
            benchfiles::randomBytes(block.data.get(), kBlock);
            // The bounds are inclusive block numbers: 32 MiB / 4096 = 8192 blocks gives 0 to 8191.
            // A file smaller than one block still gives the valid range 0 to 0.
            std::uniform_int_distribution<qint64> pick(0, std::max<qint64>(1, m_p.randomFileBytes / qint64(kBlock)) - 1);
            const std::optional<RandomRate> randomWritten = writeRandomBlocks(block, pick);
            if (!randomWritten)
                return fail(out, -1);
            pause(BenchmarkPhase::PauseRandomWrite, randomWritten->mbs);
            phase(BenchmarkPhase::RandomRead);
            const RandomRate randomRead = readRandomBlocks(block, pick);
            pause(BenchmarkPhase::PauseRandomRead, randomRead.mbs);
            m.randomWriteMBs = randomWritten->mbs;
            m.randomWriteIOPS = randomWritten->iops;
            m.randomReadMBs = randomRead.mbs;
            m.randomReadIOPS = randomRead.iops;
        }
        // Read after the last open, so it is true only if no open along the way was refused direct
        // I/O.
        m.directIO = m_direct;
        // A stop makes the timed loops end early, so their figures are dropped here. A full disk
        // met earlier has already returned and takes precedence.
        if (stopped()) {
            out.failure = BenchmarkOutcome::Failure::stopped;
            out.error = QStringLiteral("The benchmark was stopped.");
            return out;
        }
        out.measurement = m;
        return out;
    }

private:
    struct SequentialWrite {
        double mbs = 0;
        qint64 fileBytes = 0; // how far the file grew: the sequential read goes through as much
    };
    struct RandomRate {
        double mbs = 0;
        double iops = 0;
    };

    // The sequential write: a warm-up, then two timed passes from the file's start, each ended by
    // an fsync inside its span. None when the file cannot be created or the disk fills, with
    // `out` saying which.
    std::optional<SequentialWrite> writeSequential(const AlignedBuffer& buf, BenchmarkOutcome& out)
    {
        QString why;
        const int fd = openFor(m_p.sequentialPath, Access::createReadWrite, &why);
        if (fd < 0) {
            out.failure = BenchmarkOutcome::Failure::cannotCreateFile;
            out.folder = folderOf(m_p.sequentialPath);
            out.error = QStringLiteral("The test file could not be created in %1: %2").arg(out.folder, why);
            return std::nullopt;
        }
        // Rounded down to whole chunks, but never below one: 10 MiB with 4 MiB chunks gives 8 MiB.
        const qint64 limit = std::max<qint64>(m_p.chunkBytes, m_p.maxFileBytes / m_p.chunkBytes * m_p.chunkBytes);
        qint64 offset = 0, fileSize = 0;
        // Starts over at the front when the next chunk would pass the limit. The file size is a
        // high-water mark that wrapping does not lower: with an 8 MiB limit and 4 MiB chunks, the
        // third chunk goes to offset 0 and the size stays 8 MiB.
        const auto writeChunk = [&]() -> qint64 {
            if (offset + m_p.chunkBytes > limit)
                offset = 0;
            const qint64 n = write(fd, buf.data.get(), m_p.chunkBytes, offset);
            if (n > 0) {
                offset += n;
                fileSize = std::max(fileSize, offset);
            }
            return n;
        };
        const Clock::time_point warm = Clock::now();
        // Warm-up bytes count towards the file size but not towards any speed.
        while (since(warm) < scaled(0.3) && !stopped()) {
            if (writeChunk() <= 0)
                break;
        }
        // Only a full disk ends the run here; after another write error the timed passes still
        // try.
        if (m_full) {
            fail(out, fd);
            return std::nullopt;
        }
        double writeSum = 0;
        for (int pass = 0; pass < 2; ++pass) {
            offset = 0;
            qint64 total = 0;
            const Clock::time_point start = Clock::now();
            Clock::time_point last = start;
            while (!stopped()) {
                const qint64 n = writeChunk();
                if (n <= 0)
                    break;
                total += n;
                liveSequential(last, start, total, pass);
                // Checked after the chunk, so a slow chunk may overrun the two seconds; the speed
                // divides by the time really taken.
                if (since(start) >= scaled(2.0))
                    break;
            }
            // A file system that allocates late may report the full disk only at the sync. Other
            // sync errors do not end the run.
            if (Failure f = Failure::none; !m_full && !benchfiles::sync(fd, &f) && f == Failure::diskFull)
                m_full = true;
            if (m_full) {
                fail(out, fd);
                return std::nullopt;
            }
            // The clock is read after the sync, so data still in a cache is not counted as written
            // for free: 4096 MB in 2.048 s, sync included, is 2000 MB/s. The 1 ms floor prevents a
            // division by zero.
            writeSum += cap(double(total) / kMB / std::max(since(start), 0.001));
        }
        benchfiles::close(fd);
        return SequentialWrite{writeSum / 2, fileSize};
    }

    // The sequential read of the `fileSize` bytes written: a warm-up, then two timed passes from
    // the start, each from the device (its cached pages dropped first). 0 when the file cannot be
    // opened or holds nothing.
    double readSequential(const AlignedBuffer& buf, qint64 fileSize)
    {
        const int fd = openFor(m_p.sequentialPath, Access::readOnly);
        double readSum = 0;
        if (fd >= 0 && fileSize > 0) {
            dropCache(fd);
            qint64 readOffset = 0;
            // Starting over drops the cache again; otherwise a second lap over a small file could
            // be served from memory. A failed read sends the next one back to the start.
            const auto readChunk = [&]() -> qint64 {
                if (readOffset >= fileSize) {
                    readOffset = 0;
                    dropCache(fd);
                }
                const qint64 n = benchfiles::readAt(fd, buf.data.get(), m_p.chunkBytes, readOffset);
                if (n <= 0)
                    readOffset = 0;
                else
                    readOffset += n;
                return n;
            };
            const Clock::time_point warmRead = Clock::now();
            while (since(warmRead) < scaled(0.3) && !stopped())
                readChunk();
            for (int pass = 0; pass < 2; ++pass) {
                readOffset = 0;
                dropCache(fd);
                qint64 total = 0;
                const Clock::time_point start = Clock::now();
                Clock::time_point last = start;
                while (!stopped()) {
                    const qint64 n = readChunk();
                    // Unlike in the write pass, a read that brings nothing does not end the pass:
                    // the time runs on and lowers the speed.
                    if (n > 0) {
                        total += n;
                        liveSequential(last, start, total, pass);
                    }
                    if (since(start) >= scaled(2.0))
                        break;
                }
                readSum += cap(double(total) / kMB / std::max(since(start), 0.001));
            }
        }
        if (fd >= 0)
            benchfiles::close(fd);
        // The ceiling was applied to each pass before this average. With no usable file the sum is
        // still 0.
        return readSum / 2;
    }

    // The file the random blocks go to and come from, written whole first; false when the disk
    // filled. (A file that cannot be opened leaves the random phases to measure nothing.)
    bool writeRandomFile(const AlignedBuffer& buf)
    {
        const int fd = openFor(m_p.randomPath, Access::createWriteOnly);
        if (fd >= 0) {
            for (qint64 issued = 0; issued < m_p.randomFileBytes && !stopped();) {
                // The last piece may be shorter: 10 MiB in 4 MiB chunks is written as 4, 4 and 2.
                const qint64 len = std::min<qint64>(m_p.randomFileBytes - issued, m_p.chunkBytes);
                if (write(fd, buf.data.get(), len, issued) < 0 && m_full)
                    break;
                // Advances by the length asked for, whatever the write returned, so errors other
                // than a full disk cannot keep the loop going forever.
                issued += len;
            }
            // Flushes the file now, so that this data is not still being written out during the
            // timed random writes.
            benchfiles::sync(fd, nullptr);
            benchfiles::close(fd);
        }
        return !m_full;
    }

    // Random 4 KiB writes, 32 at a time, for the random phase's time after a warm-up, ended by an
    // fsync inside the span. None when the disk filled; nothing measured when the file cannot be
    // opened.
    std::optional<RandomRate> writeRandomBlocks(const AlignedBuffer& block, std::uniform_int_distribution<qint64>& pick)
    {
        const int fd = openFor(m_p.randomPath, Access::readWrite);
        if (fd < 0)
            return RandomRate{};
        const Clock::time_point warm = Clock::now();
        // Block number times block size keeps every offset aligned, as direct I/O requires.
        while (since(warm) < scaled(0.2) && !stopped())
            write(fd, block.data.get(), qint64(kBlock), pick(m_rng) * qint64(kBlock));
        qint64 ops = 0;
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        while (!stopped() && !m_full) {
            // The stop flag, the full-disk flag and the time are looked at once per 32 writes,
            // which keeps that work out of most of the measured operations. Only writes that
            // succeed are counted.
            for (int i = 0; i < 32; ++i)
                if (write(fd, block.data.get(), qint64(kBlock), pick(m_rng) * qint64(kBlock)) > 0)
                    ++ops;
            liveRandom(last, start, ops);
            if (since(start) >= scaled(m_p.randomSeconds))
                break;
        }
        // Must come before the elapsed time is read, so the rate includes getting the blocks to
        // the device.
        benchfiles::sync(fd, nullptr);
        const double elapsed = std::max(since(start), 0.001);
        benchfiles::close(fd);
        if (m_full)
            return std::nullopt;
        // 51200 writes in 2.5 s are 200 MB, so 80 MB/s and 20480 IOPS. The ceiling limits the MB/s
        // figure only.
        return RandomRate{cap(double(ops) * kBlock / kMB / elapsed), double(ops) / elapsed};
    }

    // Random 4 KiB reads from the device, 32 at a time, for the random phase's time after a
    // warm-up; nothing measured when the file cannot be opened.
    RandomRate readRandomBlocks(const AlignedBuffer& block, std::uniform_int_distribution<qint64>& pick)
    {
        const int fd = openFor(m_p.randomPath, Access::readOnly);
        if (fd < 0)
            return {};
        dropCache(fd);
        const Clock::time_point warm = Clock::now();
        while (since(warm) < scaled(0.2) && !stopped())
            benchfiles::readAt(fd, block.data.get(), qint64(kBlock), pick(m_rng) * qint64(kBlock));
        qint64 ops = 0;
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        while (!stopped()) {
            // Failed reads add no operation but still use up time, so they lower both rates.
            for (int i = 0; i < 32; ++i)
                if (benchfiles::readAt(fd, block.data.get(), qint64(kBlock), pick(m_rng) * qint64(kBlock)) > 0)
                    ++ops;
            liveRandom(last, start, ops);
            if (since(start) >= scaled(m_p.randomSeconds))
                break;
        }
        benchfiles::close(fd);
        const double elapsed = std::max(since(start), 0.001);
        return RandomRate{cap(double(ops) * kBlock / kMB / elapsed), double(ops) / elapsed};
    }

    // Every phase length and pause passes through here: a scale of 0.5 turns a two-second pass
    // into one second.
    double scaled(double seconds) const { return seconds * m_p.timeScale; }
    // A null flag means that the run cannot be stopped.
    bool stopped() const { return m_stop && m_stop->load(); }
    double cap(double v) const { return m_p.ceilingMBs ? std::min(v, *m_p.ceilingMBs) : v; }
    // "/mnt/disk/test.bin" gives "/mnt/disk"; for "/test.bin" the slash is at 0, and the minimum
    // of 1 keeps the root "/".
    static QString folderOf(const QString& p) { return p.left(std::max<qsizetype>(1, p.lastIndexOf(QLatin1Char('/')))); }

    // Opens with direct I/O; where the file system refuses it, without, and the rest of the run
    // goes without it too.
    int openFor(const QString& path, Access access, QString* why = nullptr)
    {
        // The caller may supply its own open function. The conditional yields a temporary, which
        // the reference keeps alive until the end of the method.
        const benchfiles::OpenCall& open = m_p.openFile ? m_p.openFile : benchfiles::OpenCall(benchfiles::open);
        Failure failure = Failure::none;
        if (m_direct) {
            const int fd = open(path, access, true, &failure, why);
            // Only a refusal of direct I/O leads to a second try; any other failure goes back to
            // the caller as it is.
            if (fd >= 0 || failure != Failure::directRefused)
                return fd;
            m_direct = false;
        }
        return open(path, access, false, &failure, why);
    }

    // Without direct I/O the reads that follow a write would come from the cache.
    void dropCache(int fd) const
    {
        // Direct reads bypass the page cache, so there is nothing to drop for them.
        if (!m_direct)
            benchfiles::dropCache(fd);
    }

    // Every write in the run must go through here, because this is where a full disk is noticed; a
    // direct call to the file layer would leave the flag unset.
    qint64 write(int fd, const void* p, qint64 n, qint64 offset)
    {
        Failure failure = Failure::none;
        const qint64 r = m_p.writeAt ? m_p.writeAt(fd, p, n, offset, &failure) : benchfiles::writeAt(fd, p, n, offset, &failure);
        if (r < 0 && failure == Failure::diskFull)
            m_full = true;
        return r;
    }

    // For a full disk only. Closes the descriptor if one is given; pass -1 when none is open.
    BenchmarkOutcome& fail(BenchmarkOutcome& out, int fd)
    {
        if (fd >= 0)
            benchfiles::close(fd);
        out.failure = BenchmarkOutcome::Failure::diskFull;
        out.error = QStringLiteral("The disk is full: the benchmark needs free space for its test file.");
        return out;
    }

    void liveSequential(Clock::time_point& last, Clock::time_point start, qint64 total, int pass)
    {
        // At most one report per 0.08 s. The callback runs inside the timed span, so a slow one
        // lowers the measured speed.
        if (!m_cb.live || since(last) < 0.08)
            return;
        const double t = since(start);
        // Each pass fills half of the progress: 0.5 s into the second two-second pass is (0.25 +
        // 1) * 0.5 = 0.625. The clamp holds a pass that overruns to its own half.
        m_cb.live(cap(double(total) / kMB / std::max(t, 0.01)), (std::min(1.0, t / scaled(2.0)) + pass) * 0.5);
        last = Clock::now();
    }

    void liveRandom(Clock::time_point& last, Clock::time_point start, qint64 ops)
    {
        if (!m_cb.live || since(last) < 0.08)
            return;
        const double t = since(start);
        // One span only, so progress runs straight from 0 to 1: one second of 2.5 is 0.4.
        m_cb.live(cap(double(ops) * kBlock / kMB / std::max(t, 0.01)), std::min(1.0, t / scaled(m_p.randomSeconds)));
        last = Clock::now();
    }

    void phase(BenchmarkPhase p)
    {
        if (m_cb.phase)
            m_cb.phase(p, 0, 0);
    }

    void pause(BenchmarkPhase p, double speed)
    {
        // Hands over the finished phase's final speed with full progress, then blocks the thread
        // for the scaled pause.
        if (m_cb.phase)
            m_cb.phase(p, speed, 1.0);
        std::this_thread::sleep_for(std::chrono::duration<double>(scaled(0.7)));
    }

    // The parameters, callbacks and stop flag are referred to, not copied, and must outlive the
    // runner.
    const BenchmarkParameters& m_p;
    const BenchmarkRun::Callbacks& m_cb;
    const std::atomic<bool>* m_stop;
    std::mt19937_64 m_rng;
    // Once set it stays set, and the phase under way reports it as the run's failure.
    bool m_full = false;
    bool m_direct = true; // false once the file system refused direct I/O
};

} // namespace

QString phaseValue(BenchmarkPhase phase)
{
    // Without a default label, compilers can warn when a new phase has no text here.
    switch (phase) {
    case BenchmarkPhase::None: return {};
    case BenchmarkPhase::Write: return QStringLiteral("write");
    case BenchmarkPhase::PauseWrite: return QStringLiteral("pause_write");
    case BenchmarkPhase::Read: return QStringLiteral("read");
    case BenchmarkPhase::PauseRead: return QStringLiteral("pause_read");
    case BenchmarkPhase::RandomWrite: return QStringLiteral("random_write");
    case BenchmarkPhase::PauseRandomWrite: return QStringLiteral("pause_random_write");
    case BenchmarkPhase::RandomRead: return QStringLiteral("random_read");
    case BenchmarkPhase::PauseRandomRead: return QStringLiteral("pause_random_read");
    }
    return {};
}

BenchmarkParameters BenchmarkParameters::forVolume(bool external)
{
    BenchmarkParameters p;
    // The random file is a whole number of chunks in both cases: 16 of 1 MiB, or 8 of 4 MiB.
    p.chunkBytes = external ? 1024 * 1024 : 4 * 1024 * 1024;
    p.randomFileBytes = external ? 16 * 1024 * 1024 : 32 * 1024 * 1024;
    p.randomSeconds = external ? 2.0 : 2.5;
    return p;
}

// Call it after the chunk size is set, since that is the lower bound. With 600 MiB free the limit
// becomes 88 MiB; with 300 MiB free the difference is negative and one chunk remains. If the free
// space is unknown, the limit stays as it was.
void BenchmarkParameters::limitToFreeSpace(const QString& folder)
{
    // What the rest of the system needs to go on working while the test file exists.
    constexpr qint64 kFreeSpaceMargin = 512LL * 1024 * 1024;
    if (const std::optional<qint64> free = benchfiles::freeBytes(folder))
        maxFileBytes = std::max<qint64>(chunkBytes, *free - kFreeSpaceMargin);
}

BenchmarkOutcome BenchmarkRun::run(const BenchmarkParameters& params, const Callbacks& callbacks, const std::atomic<bool>* stop)
{
    // A local runner, so its destructor has deleted the test files before the caller gets the
    // outcome.
    Runner r(params, callbacks, stop);
    return r.run();
}

} // namespace sz::storage
