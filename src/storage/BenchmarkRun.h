#pragma once

#include "platform/BenchmarkFiles.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace sz::storage {

// The measuring phases, in the order a run passes them.
enum class BenchmarkPhase { None, Write, PauseWrite, Read, PauseRead, RandomWrite, PauseRandomWrite, RandomRead, PauseRandomRead };
QString phaseValue(BenchmarkPhase phase); // "write", "pause_write", ... ("" for None)

struct BenchmarkParameters {
    QString sequentialPath;
    QString randomPath;
    qint64 chunkBytes = 4 * 1024 * 1024;       // 1 MiB for external drives
    qint64 randomFileBytes = 32 * 1024 * 1024; // 16 MiB for external drives
    double randomSeconds = 2.5;                // 2.0 for external drives
    std::optional<double> ceilingMBs;          // the bus's top rate: every published speed is capped
    bool skipRandom = false;                   // a slow bus
    // The sequential file never grows past this (free space minus a margin): writes go on from
    // offset 0 when they reach it.
    qint64 maxFileBytes = qint64(1) << 40;
    // Sets maxFileBytes from the free space of the file system holding `folder` (left as it is
    // when that cannot be read).
    void limitToFreeSpace(const QString& folder);
    // Every duration (warm-ups, passes, phases, pauses) is multiplied by this (tests run scaled).
    double timeScale = 1.0;

    // Seams for tests: the calls that open and write files (the system's when empty).
    benchfiles::OpenCall openFile;
    benchfiles::WriteCall writeAt;

    static BenchmarkParameters forVolume(bool external);
};

struct BenchmarkMeasurement {
    double writeMBs = 0;
    double readMBs = 0;
    std::optional<double> randomWriteMBs, randomReadMBs, randomWriteIOPS, randomReadIOPS;
    bool directIO = true;           // false: the device refused direct I/O and the page cache was only dropped
    qint64 sequentialFileBytes = 0; // the size of the file the sequential read went through
};

struct BenchmarkOutcome {
    // Why a run ended without a measurement, as the screen words it.
    enum class Failure { none, outOfMemory, cannotCreateFile, stopped, diskFull };
    std::optional<BenchmarkMeasurement> measurement;
    Failure failure = Failure::none;
    QString folder; // where the test file could not be created
    QString error;  // why there is none, for the log (with the system's own error text)
};

// One run: sequential write and read through one file, then (unless skipped) random 4 KiB writes
// and reads through a second one. Direct I/O with 4096-aligned buffers, fsync inside the timed
// span; where direct I/O is refused, buffered I/O whose cached pages are dropped. Both files are
// removed however the run ends. A failed open of the sequential file or a full disk ends the run
// without a measurement. Blocking: run it on a worker.
class BenchmarkRun {
public:
    struct Callbacks {
        std::function<void(BenchmarkPhase phase, double speed, double progress)> phase; // a phase starts or pauses
        std::function<void(double speed, double progress)> live;                        // at most every 80 ms
    };
    static BenchmarkOutcome run(const BenchmarkParameters& params, const Callbacks& callbacks, const std::atomic<bool>* stop = nullptr);
};

} // namespace sz::storage
