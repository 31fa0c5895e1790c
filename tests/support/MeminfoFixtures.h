/*
 * Holds two texts of the same machine in which the Active list misleads in opposite directions,
 * with the total and the use a reader should arrive at. Use is MemTotal less MemAvailable in both.
 * A reader that took Active for use would report 9012344 kB instead of 3428388 for the first text
 * and 2801224 instead of 12201376 for the second. `kCases` pairs each text with its figures, so a
 * test can loop over it without knowing the texts' names.
 */
#pragma once

#include <QByteArray>

namespace sz::test::meminfo {

// Two /proc/meminfo files of one 16 GB machine, written from the kernel's format (all figures
// in kB), that tell a figure built from the LRU lists from the memory really in use.

// After reading large files: the page cache fills the Active list, and nearly all of it can be
// given back. In use: 16303708 − 12875320 = 3428388 kB.
inline const QByteArray kLargePageCache = "MemTotal:       16303708 kB\n"
                                          "MemFree:          412340 kB\n"
                                          "MemAvailable:   12875320 kB\n"
                                          "Buffers:          201004 kB\n"
                                          "Cached:         12650220 kB\n"
                                          "SwapCached:            0 kB\n"
                                          "Active:          9012344 kB\n"
                                          "Inactive:        5402112 kB\n"
                                          "Active(anon):    1850312 kB\n"
                                          "Inactive(anon):   402216 kB\n"
                                          "Active(file):    7162032 kB\n"
                                          "Inactive(file):  4999896 kB\n"
                                          "Unevictable:       32768 kB\n"
                                          "Mlocked:           32768 kB\n"
                                          "SwapTotal:       2097148 kB\n"
                                          "SwapFree:        2097148 kB\n"
                                          "Dirty:               412 kB\n"
                                          "Writeback:             0 kB\n"
                                          "AnonPages:       2220044 kB\n"
                                          "Mapped:           712004 kB\n"
                                          "Shmem:            310220 kB\n"
                                          "KReclaimable:     412004 kB\n"
                                          "Slab:             612344 kB\n"
                                          "SReclaimable:     412004 kB\n"
                                          "SUnreclaim:       200340 kB\n"
                                          "KernelStack:       18432 kB\n"
                                          "PageTables:        45100 kB\n"
                                          "CommitLimit:    10249000 kB\n"
                                          "Committed_AS:    6012004 kB\n"
                                          "HugePages_Total:       0\n"
                                          "Hugepagesize:       2048 kB\n";
// Copied from the MemTotal line and not parsed from it, so a change to the text needs the same
// change here. The figure stays in the file's own unit, with no conversion to bytes.
inline constexpr double kLargePageCacheTotalKiB = 16303708;
// About 21 % of the total. The subtraction is done in int, where both numbers fit, and a double
// holds the result exactly, so no rounding enters the expected value.
inline constexpr double kLargePageCacheUsedKiB = 16303708 - 12875320;

// A program holding 9 GB it has just allocated: new anonymous memory starts on the Inactive
// list, so the Active list stays small. In use: 16303708 − 4102332 = 12201376 kB.
inline const QByteArray kLargeAnonymous = "MemTotal:       16303708 kB\n"
                                          "MemFree:         2101220 kB\n"
                                          "MemAvailable:    4102332 kB\n"
                                          "Buffers:           40112 kB\n"
                                          "Cached:          3500104 kB\n"
                                          "SwapCached:            0 kB\n"
                                          "Active:          2801224 kB\n"
                                          "Inactive:       10402996 kB\n"
                                          "Active(anon):    1201004 kB\n"
                                          "Inactive(anon):  8603112 kB\n"
                                          "Active(file):    1600220 kB\n"
                                          "Inactive(file):  1799884 kB\n"
                                          "Unevictable:       32768 kB\n"
                                          "Mlocked:           32768 kB\n"
                                          "SwapTotal:       2097148 kB\n"
                                          "SwapFree:        2097148 kB\n"
                                          "AnonPages:       9704116 kB\n"
                                          "Mapped:           402004 kB\n"
                                          "Shmem:            100000 kB\n"
                                          "Slab:             402004 kB\n"
                                          "SReclaimable:     201664 kB\n"
                                          "SUnreclaim:       200340 kB\n"
                                          "KernelStack:       18432 kB\n"
                                          "PageTables:        61204 kB\n"
                                          "Zswap:                 0 kB\n"
                                          "Zswapped:              0 kB\n";
// The same total as in the first text, so the cases differ in use and not in size. This text lacks
// some lines of the first, such as Dirty and KReclaimable, and has Zswap and Zswapped besides, so
// a reader has to find lines by name and not by position.
inline constexpr double kLargeAnonymousTotalKiB = 16303708;
// About 75 % of the total, although MemFree is higher here than in the first text (2101220 against
// 412340 kB): free memory alone would rank the two cases the wrong way round.
inline constexpr double kLargeAnonymousUsedKiB = 16303708 - 4102332;

// Both machines, as the tests of every reader of memory in use take them.
struct Case {
    const char* what;
    // A reference, not a copy: the text must outlive the Case, as the static arrays above do.
    const QByteArray& meminfo;
    double totalKiB;
    double usedKiB;
};
// One array for the whole program, however many sources include the header. A row added here
// reaches each test that loops over it.
inline const Case kCases[] = {
    {"a large page cache", kLargePageCache, kLargePageCacheTotalKiB, kLargePageCacheUsedKiB},
    {"a large allocation", kLargeAnonymous, kLargeAnonymousTotalKiB, kLargeAnonymousUsedKiB},
};

} // namespace sz::test::meminfo
