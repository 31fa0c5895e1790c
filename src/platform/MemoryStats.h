#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace sz {

// One reading of the machine's memory, in bytes, from the kernel's own counters. Shared by every
// part of the program that shows memory, so all of them agree on what "used" and "wired" mean.
struct MemoryReading {
    double total = 0;      // MemTotal
    double active = 0;     // Active
    double inactive = 0;   // Inactive
    double wired = 0;      // what cannot be paged out or reclaimed: Unevictable + SUnreclaim +
                           // KernelStack + PageTables
    double compressed = 0; // the compressed-swap pool (zswap/zram): nr_zspages × page size
    // MemAvailable ÷ MemTotal × 100; nothing when either is missing or MemTotal is 0.
    std::optional<double> freePercent;
    // SwapTotal and SwapFree; nothing when the kernel gave no swap lines.
    std::optional<double> swapTotal;
    std::optional<double> swapFree;
    // How many times the page cache has been dropped since boot (drop_pagecache of /proc/vmstat);
    // nothing when the kernel does not count it.
    std::optional<qint64> dropPagecacheCount;

    double used() const { return active + wired + compressed; } // active + wired + compressed
};

namespace memory {
// "Key:   value kB" lines of /proc/meminfo, values in bytes (a value without a unit as it is).
// A line whose value is not a whole number is left out.
QHash<QString, double> parseMeminfo(const QByteArray& text);
// "key value" lines of /proc/vmstat.
QHash<QString, qint64> parseVmstat(const QByteArray& text);
// The reading from the two texts; nothing when meminfo holds no MemTotal.
std::optional<MemoryReading> readingFrom(const QByteArray& meminfo, const QByteArray& vmstat, double pageSize);
} // namespace memory

// Where readings come from: the machine's /proc, or a test's texts.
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
    explicit ProcMemoryStatsSource(QString meminfo = QStringLiteral("/proc/meminfo"),
        QString vmstat = QStringLiteral("/proc/vmstat"));
    std::optional<MemoryReading> read() override;

private:
    QString m_meminfo;
    QString m_vmstat;
};

} // namespace sz
