// The machine's memory in use, as every screen that shows it reads it: the system monitor (its
// "In Use", its tray tile's share) and the RAM optimizer ("Used RAM", "Used"), over one /proc.
// Seen before: at one moment the monitor's In Use read 3.24 GB and the RAM screen's Used RAM
// 881.8 MB on the same machine.
#include "MonitorFixture.h"

#include "core/AppHealthManager.h"
#include "monitor/MonitorViewRules.h"
#include "platform/MemoryStats.h"
#include "support/MeminfoFixtures.h"
#include "support/TestEnvironment.h"
#include "tools/ram/RAMOptimizerManager.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

namespace {

TEST(MemoryFigures, EveryScreenShowsOneFigureOfMemoryInUse)
{
    for (const meminfo::Case& c : meminfo::kCases) {
        SCOPED_TRACE(c.what);
        // The system monitor and its tray tile.
        MonitorRig rig;
        rig.tree.write(QStringLiteral("proc/meminfo"), c.meminfo);
        rig.tree.write(QStringLiteral("proc/vmstat"), "nr_free_pages 103085\nnr_zspages 0\ndrop_pagecache 0\n");
        const double used = c.usedKiB * 1024; // MemTotal − MemAvailable, as `free` counts it
        MenuMonitorManager& monitor = rig.manager;
        monitor.startMonitoring(1);

        // The RAM optimizer, over the same files.
        ProcMemoryStatsSource source(rig.tree.root() + QStringLiteral("/proc/meminfo"), rig.tree.root() + QStringLiteral("/proc/vmstat"));
        ram::RamServices services;
        services.source = &source;
        ram::RAMOptimizerManager ram(services);
        ram.updateMemoryStats();

        EXPECT_DOUBLE_EQ(monitor.activeRAM(), used) << "the monitor's In Use";
        EXPECT_DOUBLE_EQ(ram.usedRAM(), used) << "the RAM screen's Used RAM";
        EXPECT_DOUBLE_EQ(monitor.totalRAM(), ram.totalRAM());
        EXPECT_DOUBLE_EQ(monitor.ramUsage(), ram.usedFraction()) << "the tray tile's share and the RAM ring's";
        // What the user reads on each screen.
        EXPECT_EQ(view::MonitorText::bytes(monitor.activeRAM()), ram.byteText(ram.usedRAM()));
    }
}

} // namespace
