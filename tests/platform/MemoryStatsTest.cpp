/*
 * Feeds memory::readingFrom texts in the form of /proc/meminfo and /proc/vmstat, plus a page size,
 * and checks the figures that come out in bytes. Each kB figure is multiplied by 1024 and the
 * zsmalloc page count by the page size passed in. The expected sums are written out from the
 * input, so a changed formula fails with the term it lost. Invariants are checked beside the exact
 * values: used and free make the total, and the parts stay within used.
 */
#include "platform/MemoryStats.h"
#include "support/MeminfoFixtures.h"

#include <gtest/gtest.h>

namespace sz::test {
namespace {

TEST(MemoryReadingTest, FiguresComeFromTheKernelCounters)
{
    const QByteArray mi = "MemTotal: 8000 kB\nMemAvailable: 2000 kB\nActive: 3000 kB\nInactive: 1000 kB\n"
                          "Inactive(file): 600 kB\nAnonPages: 4000 kB\nShmem: 500 kB\n"
                          "Unevictable: 10 kB\nSUnreclaim: 20 kB\nKernelStack: 30 kB\nPageTables: 40 kB\n"
                          "SwapTotal: 4000 kB\nSwapFree: 1000 kB\n";
    // 4096 is the page size that turns nr_zspages into bytes: 3 pages are 12288 bytes.
    const auto r = memory::readingFrom(mi, "nr_zspages 3\ndrop_pagecache 7\n", 4096);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->total, 8000 * 1024.0);
    EXPECT_DOUBLE_EQ(r->used(), 6000 * 1024.0) << "MemTotal − MemAvailable";
    EXPECT_DOUBLE_EQ(r->free(), 2000 * 1024.0);
    EXPECT_DOUBLE_EQ(r->programs, 4500 * 1024.0) << "AnonPages + Shmem";
    // Unevictable, SUnreclaim, KernelStack and PageTables: 10 + 20 + 30 + 40 = 100 kB.
    EXPECT_DOUBLE_EQ(r->wired, 100 * 1024.0);
    EXPECT_DOUBLE_EQ(r->compressed, 3 * 4096.0);
    // Taken from Inactive(file), 600 kB, and not from the 1000 kB of Inactive.
    EXPECT_DOUBLE_EQ(r->inactive(), 600 * 1024.0);
    ASSERT_TRUE(r->freePercent);
    EXPECT_DOUBLE_EQ(*r->freePercent, 25.0);
    EXPECT_EQ(r->swapTotal.value_or(-1), 4000 * 1024.0);
    EXPECT_EQ(r->dropPagecacheCount.value_or(-1), 7);

    EXPECT_FALSE(memory::readingFrom("MemAvailable: 5 kB\n", {}, 4096)) << "no MemTotal, no reading";
    const auto bare = memory::readingFrom("MemTotal: 10 kB\n", {}, 4096);
    ASSERT_TRUE(bare);
    // A line that is absent leaves its optional empty, so a missing counter stays distinct from a
    // zero one.
    EXPECT_FALSE(bare->freePercent);
    EXPECT_FALSE(bare->swapTotal);
    EXPECT_FALSE(bare->dropPagecacheCount);
}

// In use over the two fixture machines: what cannot be given back without swapping, whatever LRU
// list the memory sits on; its parts lie within it, and with free it makes the total.
TEST(MemoryReadingTest, InUseIsWhatCannotBeGivenBackWithoutSwapping)
{
    const struct {
        const char* what;
        QByteArray meminfo;
        double usedKiB, programsKiB, wiredKiB, inactiveKiB;
    } cases[] = {
        {"a large page cache", meminfo::kLargePageCache, meminfo::kLargePageCacheUsedKiB, 2220044 + 310220, 32768 + 200340 + 18432 + 45100,
            4999896},
        {"a large allocation", meminfo::kLargeAnonymous, meminfo::kLargeAnonymousUsedKiB, 9704116 + 100000, 32768 + 200340 + 18432 + 61204,
            1799884},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = memory::readingFrom(c.meminfo, "nr_zspages 0\n", 4096);
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->used(), c.usedKiB * 1024);
        EXPECT_DOUBLE_EQ(r->used() + r->free(), r->total);
        EXPECT_DOUBLE_EQ(r->programs, c.programsKiB * 1024);
        EXPECT_DOUBLE_EQ(r->wired, c.wiredKiB * 1024);
        // An inequality, because used also holds memory that none of the three parts counts.
        EXPECT_LE(r->programs + r->wired + r->compressed, r->used());
        EXPECT_DOUBLE_EQ(r->inactive(), c.inactiveKiB * 1024);
        EXPECT_LE(r->inactive(), r->free());
    }
}

TEST(MemoryReadingTest, CompressedPoolAndAKernelWithoutMemAvailable)
{
    // zram's pages counted by zsmalloc, zswap's by the kernel's own line: the larger, since with
    // zsmalloc under zswap both count the same pages.
    const QByteArray base = "MemTotal: 1000 kB\nMemAvailable: 400 kB\n";
    EXPECT_DOUBLE_EQ(memory::readingFrom(base, "nr_zspages 10\n", 4096)->compressed, 10 * 4096.0);
    // Ten pages are 40 KiB, so the 80 KiB line wins; adding the two would give 120.
    EXPECT_DOUBLE_EQ(memory::readingFrom(base + "Zswap: 80 kB\n", "nr_zspages 10\n", 4096)->compressed, 80 * 1024.0);
    EXPECT_DOUBLE_EQ(memory::readingFrom(base + "Zswap: 20 kB\n", {}, 4096)->compressed, 20 * 1024.0);

    // Before MemAvailable (kernels before 3.14): the parts, within the total.
    const auto old = memory::readingFrom("MemTotal: 1000 kB\nAnonPages: 300 kB\nShmem: 50 kB\nSUnreclaim: 50 kB\n"
                                         "Inactive(file): 900 kB\n",
        "nr_zspages 25\n", 4096);
    ASSERT_TRUE(old);
    // 300 + 50 + 50 KiB and 25 pages (100 KiB) make 500 KiB used, which leaves 500 free; the 900
    // KiB of file cache is therefore cut to 500.
    EXPECT_DOUBLE_EQ(old->used(), 400 * 1024.0 + 25 * 4096.0);
    EXPECT_DOUBLE_EQ(old->used() + old->free(), old->total);
    EXPECT_DOUBLE_EQ(old->inactive(), old->free()) << "the cache never counts past what is free";
    // Parts larger than the machine are cut to its total, 300 to 100 KiB, so free ends at zero and
    // not below it.
    const auto over = memory::readingFrom("MemTotal: 100 kB\nAnonPages: 300 kB\n", {}, 4096);
    EXPECT_DOUBLE_EQ(over->used(), over->total);
    EXPECT_DOUBLE_EQ(over->free(), 0);
}

} // namespace
} // namespace sz::test
