#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace sz {

// One reading of the machine's memory, in bytes, from the kernel's own counters. Shared by every
// part of the program that shows memory, so all of them agree on what "used" and "free" mean.
//
// In use is what programs and the kernel hold and cannot give back without swapping: MemTotal −
// MemAvailable, as `free` counts it. The page cache is not in use (the kernel drops it when
// memory is asked for), whichever of its lists it sits on: the Active list is mostly page cache,
// and a program's new memory starts on the Inactive one.
struct MemoryReading {
    double total = 0;                // MemTotal
    std::optional<double> available; // MemAvailable
    double programs = 0;             // what programs hold: AnonPages + Shmem
    double wired = 0;                // what cannot be paged out or reclaimed: Unevictable + SUnreclaim +
                                     // KernelStack + PageTables
    double compressed = 0;           // the compressed-swap pool (zswap/zram)
    double inactiveCache = 0;        // Inactive(file): page cache the kernel gives back first
    // MemAvailable ÷ MemTotal × 100; nothing when either is missing or MemTotal is 0.
    std::optional<double> freePercent;
    // SwapTotal and SwapFree; nothing when the kernel gave no swap lines.
    std::optional<double> swapTotal;
    std::optional<double> swapFree;
    // How many times the page cache has been dropped since boot (drop_pagecache of /proc/vmstat);
    // nothing when the kernel does not count it.
    std::optional<qint64> dropPagecacheCount;

    // MemTotal − MemAvailable, within 0…MemTotal. A kernel without MemAvailable (before 3.14):
    // the parts, programs + wired + compressed.
    double used() const;
    // total − used(): what can be handed out without swapping (MemAvailable).
    double free() const;
    // The part of free() that is inactive page cache, never more than free().
    double inactive() const;
    // The rest of free(): memory nothing holds, not even as inactive cache. used(), inactive() and
    // unused() make the total, for a screen that shows the three side by side.
    double unused() const;
};

namespace memory {
// The /proc/meminfo lines a reading is made of, by index.
enum MeminfoKey : int {
    MemTotal,
    MemAvailable,
    AnonPages,
    Shmem,
    Unevictable,
    SUnreclaim,
    KernelStack,
    PageTables,
    InactiveFile,
    Zswap,
    SwapTotal,
    SwapFree,
    MeminfoKeyCount
};
inline constexpr std::array<std::string_view, MeminfoKeyCount> kMeminfoKeys{"MemTotal", "MemAvailable", "AnonPages", "Shmem", "Unevictable",
    "SUnreclaim", "KernelStack", "PageTables", "Inactive(file)", "Zswap", "SwapTotal", "SwapFree"};
// The /proc/vmstat lines: the compressed pool's pages (zsmalloc, under zram and zswap) and the
// page cache drops.
inline constexpr std::string_view kZspagesKey = "nr_zspages";
inline constexpr std::string_view kDropPagecacheKey = "drop_pagecache";

// The counters as read, in bytes (meminfo) and counts (vmstat); a line that was not there is none.
struct Counters {
    std::array<std::optional<double>, MeminfoKeyCount> meminfo{};
    std::optional<qint64> zspages;
    std::optional<qint64> dropPagecache;
    double pageSize = 4096;
};
// The one rule that turns the counters into a reading; nothing without MemTotal.
std::optional<MemoryReading> readingFrom(const Counters& counters);

// "Key:   value kB" lines of /proc/meminfo, values in bytes (a value without a unit as it is).
// A line whose value is not a whole number is left out.
QHash<QString, double> parseMeminfo(const QByteArray& text);
// "key value" lines of /proc/vmstat.
QHash<QString, qint64> parseVmstat(const QByteArray& text);
// The reading from the two texts; nothing when meminfo holds no MemTotal.
std::optional<MemoryReading> readingFrom(const QByteArray& meminfo, const QByteArray& vmstat, double pageSize);
} // namespace memory

// Where readings come from: the machine's /proc, or a test's texts.
// Writes every file system's changed pages back to its disk (sync(2)), so that a purge that
// follows finds them clean and can drop them.
void writeBackFileSystems();

class MemoryStatsSource {
public:
    virtual ~MemoryStatsSource() = default;
    // Reads files only (no child process): cheap enough for a timer on the main thread.
    virtual std::optional<MemoryReading> read() = 0;

    static MemoryStatsSource& shared();
    static void setShared(MemoryStatsSource* source); // nullptr restores the machine's
};

// /proc/meminfo and /proc/vmstat (the paths may be changed for tests).
class ProcMemoryStatsSource final : public MemoryStatsSource {
public:
    explicit ProcMemoryStatsSource(QString meminfo = QStringLiteral("/proc/meminfo"), QString vmstat = QStringLiteral("/proc/vmstat"));
    std::optional<MemoryReading> read() override;

private:
    QString m_meminfo;
    QString m_vmstat;
};

} // namespace sz
