#include "platform/MemoryStats.h"

#include <gtest/gtest.h>

namespace sz::test {
namespace {

TEST(MemoryReadingTest, FiguresComeFromTheKernelCounters)
{
    const QByteArray mi = "MemTotal: 8000 kB\nMemAvailable: 2000 kB\nActive: 3000 kB\nInactive: 1000 kB\n"
                          "Unevictable: 10 kB\nSUnreclaim: 20 kB\nKernelStack: 30 kB\nPageTables: 40 kB\n"
                          "SwapTotal: 4000 kB\nSwapFree: 1000 kB\n";
    const auto r = memory::readingFrom(mi, "nr_zspages 3\ndrop_pagecache 7\n", 4096);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->total, 8000 * 1024.0);
    EXPECT_DOUBLE_EQ(r->wired, 100 * 1024.0);
    EXPECT_DOUBLE_EQ(r->compressed, 3 * 4096.0);
    EXPECT_DOUBLE_EQ(r->used(), 3000 * 1024.0 + 100 * 1024.0 + 3 * 4096.0);
    ASSERT_TRUE(r->freePercent);
    EXPECT_DOUBLE_EQ(*r->freePercent, 25.0);
    EXPECT_EQ(r->swapTotal.value_or(-1), 4000 * 1024.0);
    EXPECT_EQ(r->dropPagecacheCount.value_or(-1), 7);

    EXPECT_FALSE(memory::readingFrom("MemAvailable: 5 kB\n", {}, 4096)) << "no MemTotal, no reading";
    const auto bare = memory::readingFrom("MemTotal: 10 kB\n", {}, 4096);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->freePercent);
    EXPECT_FALSE(bare->swapTotal);
    EXPECT_FALSE(bare->dropPagecacheCount);
}

} // namespace
} // namespace sz::test
