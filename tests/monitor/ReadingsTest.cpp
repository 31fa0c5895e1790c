// The machine's readings from fixture /proc and /sys trees: counters, power supplies, sensors,
// wireless and drives.
#include "MonitorFixture.h"

#include "monitor/FastSampler.h"
#include "monitor/MonitorSources.h"
#include "platform/SampleReader.h"
#include "platform/DriveHealth.h"
#include "platform/PowerSources.h"
#include "platform/SystemReadings.h"
#include "platform/Thermal.h"
#include "platform/Wireless.h"
#include "support/MeminfoFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

// The counters only grow, and a long uptime on many cores takes them past 4294967295, the most
// that 32 bits hold. The user time of 5000000000 would come out wrong in a narrower type.
TEST(Readings, ProcStatCountsIowaitAsIdleAndKeepsSixtyFourBits)
{
    const auto t = SystemReadings::parseProcStat("cpu  5000000000 10 20 300 40 5 6 7 0 0\ncpu0 1 1 1 1 1\n");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->user, 5000000000ULL);
    // Idle 300 plus iowait 40: a core waiting for a drive does no work.
    EXPECT_EQ(t->idle, 340u);
    // System 20 with interrupts 5 and soft interrupts 6.
    EXPECT_EQ(t->system, 31u);
    // User, nice and system: 5000000000 + 10 + 31. The 7 of steal, time the host gave to others,
    // is not in it.
    EXPECT_EQ(t->busy(), 5000000041ULL);
    EXPECT_FALSE(SystemReadings::parseProcStat("intr 1 2 3\n"));
    // One field that isn't a number makes the whole line unusable; a partial sum would later look
    // like a jump in the load.
    EXPECT_FALSE(SystemReadings::parseProcStat("cpu  1 x 3 4\n"));
}

// The kernel gives these amounts in KiB, and the reading and what the monitor makes of it are in
// bytes.
TEST(Readings, MemoryFromTheSharedReading)
{
    MachineTree tree;
    tree.setMemory(1000, 600, 300, 2);
    const auto m = SystemReadings(tree.root()).memory();
    ASSERT_TRUE(m);
    const FastReadings::Memory r = FastSampler::memoryFrom(*m);
    const double page = static_cast<double>(::sysconf(_SC_PAGESIZE));
    EXPECT_DOUBLE_EQ(r.total, 1024000.0);
    // Total minus available, 1000 - 300. The 600 in the fixture has no part in it.
    EXPECT_DOUBLE_EQ(r.active, 700 * 1024.0);
    EXPECT_DOUBLE_EQ(r.free, 300 * 1024.0);
    // Counted in pages and not KiB, so the expected value depends on the page size of the machine.
    EXPECT_DOUBLE_EQ(m->compressed, 2 * page);
    // Without a total nothing can be worked out, so there is no reading at all instead of one with
    // zeros.
    tree.write(QStringLiteral("proc/meminfo"), "MemFree: 3 kB\n");
    EXPECT_FALSE(SystemReadings(tree.root()).memory());
}

// Fault: the monitor's "In Use" (Active + wired + compressed) plus its "Free" (MemAvailable)
// came to 136 % of the memory over a large page cache, and a 9 GB allocation did not move it.
// In use is MemTotal − MemAvailable, free the rest, on both readers of the monitor.
TEST(Readings, MemoryInUseAndFreeAddUpToTheTotal)
{
    // The cases hold whole meminfo texts with the total and used amounts they must lead to. Each
    // goes through both readers, so a change to one that the other doesn't follow is noticed.
    for (const meminfo::Case& c : meminfo::kCases) {
        SCOPED_TRACE(c.what);
        MachineTree tree;
        tree.write(QStringLiteral("proc/meminfo"), c.meminfo);
        // No compressed pages, so these can't add anything to the amount in use.
        tree.write(QStringLiteral("proc/vmstat"), "nr_free_pages 103085\nnr_zspages 0\n");
        const auto general = SystemReadings(tree.root()).memory();
        const auto fast = SampleReader(tree.root()).memory();
        ASSERT_TRUE(general);
        ASSERT_TRUE(fast);
        // The list in braces needs both readings to be of one type, and the conversion to the
        // monitor's values is shared. A difference can therefore come only from the readers.
        for (const auto& reading : {*general, *fast}) {
            const FastReadings::Memory r = FastSampler::memoryFrom(reading);
            EXPECT_DOUBLE_EQ(r.total, c.totalKiB * 1024);
            EXPECT_DOUBLE_EQ(r.active, c.usedKiB * 1024);
            EXPECT_DOUBLE_EQ(r.active + r.free, r.total);
            // A fraction from 0 to 1, not a percentage.
            EXPECT_DOUBLE_EQ(r.usage, c.usedKiB / c.totalKiB);
        }
    }
}

// An interface backed by hardware has a device entry in /sys; the last argument of setInterface
// leaves it out. Virtual interfaces are told apart by that and not by name.
TEST(Readings, NetworkCountsOnlyInterfacesWithADevice)
{
    MachineTree tree;
    tree.setInterface(QStringLiteral("eth0"), 1000, 200);
    tree.setInterface(QStringLiteral("wlan0"), 50, 5);
    tree.setInterface(QStringLiteral("lo"), 9999, 9999, false);
    tree.setInterface(QStringLiteral("docker0"), 7777, 7777, false); // a bridge counts container traffic again
    tree.setInterface(QStringLiteral("veth12"), 7777, 7777, false);
    const auto t = SystemReadings(tree.root()).networkTotals();
    ASSERT_TRUE(t);
    // 1000 from eth0 and 50 from wlan0. With loopback, the bridge and its veth added, the same
    // traffic would be counted more than once.
    EXPECT_EQ(t->received, 1050u);
    EXPECT_EQ(t->sent, 205u);
}

// One read() of such a file can return less than was asked for without being at its end, so the
// reader has to go on until a read returns nothing.
TEST(Readings, AKernelFileOfManyRecordsIsReadToItsEnd)
{
    // /proc/self/maps is served as /proc/net/dev is, a page or less a read: a file mapped many
    // times puts its lines well past the first page, and every one of them must be read.
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("sz-readings-marker"));
    // A full page of content, so that the mappings below have a page of the file behind them.
    writeFile(marker, QByteArray(4096, 'x'));
    const int file = ::open(QFile::encodeName(marker).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    constexpr int kMaps = 120;
    std::vector<void*> maps;
    for (int i = 0; i < kMaps; ++i) {
        // Each mapping starts at offset 0 of the file. The kernel joins neighbouring mappings only
        // where their offsets continue, so every one keeps its own line.
        void* m = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, file, 0);
        ASSERT_NE(m, MAP_FAILED);
        maps.push_back(m);
    }
    const int self = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(self, 0);
    const auto text = SystemReadings::readFromStart(self);
    // Read again from the start on the same descriptor, as the kept files are.
    const auto again = SystemReadings::readFromStart(self);
    ::close(self);
    // Undone before the results are checked, as a failing ASSERT leaves the function at once.
    for (void* m : maps)
        ::munmap(m, 4096);
    ::close(file);
    ASSERT_TRUE(text);
    ASSERT_TRUE(again);
    // Makes sure that the text really was longer than a few reads; in a shorter one the counts
    // would prove little.
    EXPECT_GT(text->size(), 3 * 4096);
    EXPECT_EQ(text->count("sz-readings-marker"), kMaps);
    EXPECT_EQ(again->count("sz-readings-marker"), kMaps);
    // The last line is complete, so the text wasn't cut off within a record.
    EXPECT_TRUE(text->endsWith('\n'));
}

// Some batteries report energy in µWh instead of charge. Dividing by the design voltage in µV
// gives Ah, and times 1000 that is mAh.
TEST(Readings, PowerSuppliesLeaveOutDeviceBatteriesAndConvertEnergy)
{
    MachineTree tree;
    tree.write(QStringLiteral("sys/class/power_supply/AC/type"), "Mains\n");
    tree.write(QStringLiteral("sys/class/power_supply/AC/online"), "0\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/type"), "Battery\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/status"), "Discharging\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/capacity"), "85\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/cycle_count"), "0\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/voltage_min_design"), "11400000\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/energy_full"), "50274000\n"); // µWh
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/energy_full_design"), "57000000\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/energy_now"), "20000000\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/power_now"), "10000000\n");
    tree.write(QStringLiteral("sys/class/power_supply/hidpp_battery_0/type"), "Battery\n");
    // The scope marks the battery of a mouse or keyboard. It is of type Battery like the others,
    // but doesn't power the machine.
    tree.write(QStringLiteral("sys/class/power_supply/hidpp_battery_0/scope"), "Device\n");
    PowerSourcesReading r = PowerSources(tree.root() + QStringLiteral("/sys")).read();
    ASSERT_EQ(r.batteries.size(), 1);
    const SupplyBattery& b = r.batteries.first();
    EXPECT_EQ(b.name, QStringLiteral("BAT0"));
    // 50274000 / 11400000 = 4.41 Ah. The design value below is worked out with the same voltage,
    // so their ratio is that of the energies.
    EXPECT_EQ(b.fullChargeMah, 4410);
    EXPECT_EQ(b.designMah, 5000);
    EXPECT_FALSE(b.cycleCount); // 0: the battery does not count cycles
    // 20 Wh left at a draw of 10 W last two hours.
    EXPECT_EQ(b.secondsToEmpty, 7200);
    EXPECT_TRUE(r.onBattery());

    tree.write(QStringLiteral("sys/class/power_supply/AC/online"), "1\n");
    r = PowerSources(tree.root() + QStringLiteral("/sys")).read();
    EXPECT_TRUE(r.mainsOnline);
    // The battery still says Discharging, but a mains supply that is online decides. The two files
    // needn't change at the same moment.
    EXPECT_FALSE(r.onBattery());
}

// A known status becomes a text in the user's language. One that isn't known is shown as the
// kernel wrote it.
TEST(Readings, BatterySnapshotStatesAndTexts)
{
    ScopedDefaults defaults;
    struct Case {
        const char* status;
        const char* expected; // a key, or the shown text
        bool isKey;
    };
    const Case cases[] = {
        {"Discharging", "battery_discharging", true},
        {"Charging", "battery_charging", true},
        {"Full", "battery_charged", true},
        {"Not charging", "battery_not_charging", true},
        {"Unknown", "Unknown", false},
    };
    for (const Case& c : cases) {
        PowerSourcesReading p;
        SupplyBattery b;
        b.status = QLatin1String(c.status);
        // Some batteries report more than 100 % after a full charge. The level is held at 1.0 so
        // that a gauge isn't overfilled.
        b.capacityPercent = 105;
        p.batteries.append(b);
        const MonitorBatterySnapshot s = batterySnapshot(p);
        EXPECT_EQ(s.state, c.isKey ? localized(c.expected) : QString::fromLatin1(c.expected)) << c.status;
        EXPECT_EQ(s.level, 1.0);
    }
    const MonitorBatterySnapshot none = batterySnapshot(PowerSourcesReading{});
    EXPECT_EQ(none.state, localized("battery_no_battery"));
    EXPECT_EQ(none.health, localized("unavailable"));
    // No value rather than 0, which would read as an empty battery.
    EXPECT_FALSE(none.level);
    EXPECT_FALSE(none.cycleCount);
}

// A full charge of 100 beside a design capacity in the thousands is a percentage in the wrong
// place and not mAh, so it isn't passed on as a capacity.
TEST(Readings, HardwareSnapshotDropsAPercentNextToARealDesignCapacity)
{
    auto snap = [](std::optional<qint64> full, std::optional<qint64> design) {
        PowerSourcesReading p;
        SupplyBattery b;
        b.fullChargeMah = full;
        b.designMah = design;
        p.batteries.append(b);
        return hardwareSnapshot(p);
    };
    EXPECT_EQ(snap(4410, 5103)->rawMaximumCapacity, 4410);
    EXPECT_FALSE(snap(100, 4382)->rawMaximumCapacity);
    // Being small isn't enough: 90 of 1000 is kept as the charge of a badly worn battery, although
    // it is the lower number.
    EXPECT_EQ(snap(90, 1000)->rawMaximumCapacity, 90);
    // The snapshot is there because there is a battery; only the capacity of 0 is dropped. Without
    // any battery, as in the next check, there is no snapshot either.
    EXPECT_FALSE(snap(0, std::nullopt)->rawMaximumCapacity);
    EXPECT_FALSE(hardwareSnapshot(PowerSourcesReading{}));
}

// Sensors come from two places, the hwmon chips and the thermal zones, and each is chosen by the
// name of its chip or zone.
TEST(Readings, TemperatureIsTheHighestPlausibleProcessorSensor)
{
    MachineTree tree;
    tree.write(QStringLiteral("sys/class/hwmon/hwmon0/name"), "coretemp\n");
    tree.write(QStringLiteral("sys/class/hwmon/hwmon0/temp1_input"), "55000\n");
    tree.write(QStringLiteral("sys/class/hwmon/hwmon0/temp2_input"), "61500\n");
    tree.write(QStringLiteral("sys/class/hwmon/hwmon0/temp3_input"), "127000\n"); // a sensor out of range
    tree.write(QStringLiteral("sys/class/hwmon/hwmon1/name"), "nvme\n");
    tree.write(QStringLiteral("sys/class/hwmon/hwmon1/temp1_input"), "70000\n");
    tree.write(QStringLiteral("sys/class/thermal/thermal_zone0/type"), "x86_pkg_temp\n");
    tree.write(QStringLiteral("sys/class/thermal/thermal_zone0/temp"), "58000\n");
    tree.write(QStringLiteral("sys/class/thermal/thermal_zone1/type"), "acpitz\n");
    // Hotter than any valid processor sensor here, so it would be the result if board zones were
    // taken in.
    tree.write(QStringLiteral("sys/class/thermal/thermal_zone1/temp"), "99000\n");
    const QList<double> r = Thermal(tree.root() + QStringLiteral("/sys")).processorReadings();
    // 55, 61.5, 127 and 58. Readings out of range are still in the list and are dropped only when
    // the highest is chosen.
    EXPECT_EQ(r.size(), 4);
    EXPECT_EQ(highestPlausible(r), 61.5);
    // Both limits are exclusive: exactly 15 and exactly 120 are refused, and the next check has
    // values just inside them.
    EXPECT_EQ(highestPlausible({15.0, 120.0}), std::nullopt);
    EXPECT_EQ(highestPlausible({15.5, 119.9}), 119.9);
}

// The kinds of sensor form an order: processor, then the maker's or board's, then graphics, then
// drive. The first kind with a plausible value wins, even if a later one is hotter.
TEST(Readings, WithoutProcessorSensorsTheBoardsTheGraphicsAndThenTheDrivesTemperatureIsShown)
{
    struct Chip {
        const char* name;
        QList<int> milliCelsius;
    };
    struct Case {
        const char* what;
        QList<Chip> chips;
        std::optional<double> expected;
    } cases[] = {
        {"zenpower instead of k10temp", {{"nvme", {45000}}, {"zenpower", {61250, 58000}}}, 61.25},
        {"a ThinkPad: its own sensors, one of them absent", {{"nvme", {45000}}, {"thinkpad", {52000, -128000}}, {"acpitz", {48000}}}, 52},
        {"the board's ACPI zone", {{"amdgpu", {70000}}, {"acpitz", {47000}}}, 47},
        {"an implausible board reading falls through", {{"acpitz", {0}}, {"amdgpu", {66000}}, {"nvme", {40000}}}, 66},
        {"the drive alone", {{"nvme", {39850, 41850}}}, 41.85},
        {"no sensor of these", {{"iwlwifi_1", {40000}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MachineTree tree;
        int n = 0;
        // The folders are numbered in the order of the case and the inputs from 1, as the kernel
        // does.
        for (const Chip& chip : c.chips) {
            const QString d = QStringLiteral("sys/class/hwmon/hwmon%1/").arg(n++);
            tree.write(d + QStringLiteral("name"), QByteArray(chip.name) + "\n");
            int i = 1;
            for (int v : chip.milliCelsius)
                tree.write(d + QStringLiteral("temp%1_input").arg(i++), QByteArray::number(v) + "\n");
        }
        EXPECT_EQ(preferredTemperature(Thermal(tree.root() + QStringLiteral("/sys")).readingsByPreference()), c.expected);
    }
}

// The batteries are added up as charges and not as percentages, because a half-full large battery
// holds more than a half-full small one.
TEST(Readings, TwoBatteriesAreOneAsTheKernelReportsThem)
{
    // A ThinkPad runs on its second battery first; the first waits, full.
    MachineTree tree;
    auto battery = [&](const char* name, const QMap<QString, QByteArray>& files) {
        tree.write(QStringLiteral("sys/class/power_supply/%1/type").arg(QLatin1String(name)), "Battery\n");
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            tree.write(QStringLiteral("sys/class/power_supply/%1/").arg(QLatin1String(name)) + it.key(), it.value() + "\n");
    };
    // At 11.1 V this is 2000 mAh when full, 2100 by design and 2000 now, with no draw.
    battery("BAT0",
        {{"status", "Unknown"}, {"capacity", "100"}, {"voltage_min_design", "11100000"}, {"energy_full", "22200000"},
            {"energy_full_design", "23310000"}, {"energy_now", "22200000"}, {"power_now", "0"}, {"cycle_count", "120"}});
    // 4000 mAh when full, 4200 by design, 1000 now and a draw of 1000 mA. Alone it would last one
    // hour.
    battery("BAT1",
        {{"status", "Discharging"}, {"capacity", "25"}, {"voltage_min_design", "11100000"}, {"energy_full", "44400000"},
            {"energy_full_design", "46620000"}, {"energy_now", "11100000"}, {"power_now", "11100000"}, {"cycle_count", "300"},
            {"health", "Good"}});
    const PowerSourcesReading r = PowerSources(tree.root() + QStringLiteral("/sys")).read();
    ASSERT_EQ(r.batteries.size(), 2);
    const auto all = r.combined();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->name, QStringLiteral("BAT0+BAT1"));
    EXPECT_EQ(all->fullChargeMah, 2000 + 4000);
    EXPECT_EQ(all->designMah, 2100 + 4200);
    EXPECT_EQ(all->capacityPercent, 50); // 3000 of 6000 mAh, not the first battery's 100 %
    // The battery in use gives the status; the waiting one only says Unknown.
    EXPECT_EQ(all->status, QStringLiteral("Discharging"));
    // The higher of 120 and 300. The sum would describe more wear than either battery has.
    EXPECT_EQ(all->cycleCount, 300);
    EXPECT_EQ(all->secondsToEmpty, 3 * 3600); // both charges at the one battery's draw of 1000 mA

    ScopedDefaults defaults;
    const MonitorBatterySnapshot s = batterySnapshot(r);
    EXPECT_EQ(s.level, 0.5);
    EXPECT_EQ(s.state, localized("battery_discharging"));
    EXPECT_EQ(s.designCapacity, 6300);
    EXPECT_EQ(s.maximumCapacity, 6000);
    EXPECT_EQ(hardwareSnapshot(r)->uiCurrentCapacity, 50);

    // Charging while either charges; levels weighted by full charge where no charge is given;
    // one battery is itself.
    PowerSourcesReading p;
    SupplyBattery a, b;
    a.status = QStringLiteral("Full");
    a.capacityPercent = 100;
    a.fullChargeMah = 1000;
    b.status = QStringLiteral("Charging");
    b.capacityPercent = 40;
    b.fullChargeMah = 3000;
    b.secondsToFull = 5400;
    p.batteries = {a, b};
    EXPECT_EQ(p.combined()->status, QStringLiteral("Charging"));
    // 100 % of 1000 mAh and 40 % of 3000 are 1000 + 1200 = 2200 of 4000. The plain mean of the two
    // levels would be 70.
    EXPECT_EQ(p.combined()->capacityPercent, 55);
    EXPECT_EQ(p.combined()->secondsToFull, 5400);
    p.batteries = {b};
    EXPECT_EQ(p.combined()->name, b.name);
    EXPECT_EQ(p.combined()->capacityPercent, 40);
    // No batteries give no combined one, so callers have to test the result before using it.
    EXPECT_FALSE(PowerSourcesReading{}.combined());
}

// Both parsers work on text meant for people: the answer of iw, and the table in
// /proc/net/wireless with its two heading lines.
TEST(Readings, WirelessLinkAndNoise)
{
    const WirelessLink l = wireless::parseIwLink(QStringLiteral(
        "Connected to 11:22:33:44:55:66 (on wlan0)\n\tSSID: Home: 5G\n\tfreq: 5180\n\tsignal: -55 dBm\n\ttx bitrate: 400.0 MBit/s\n"));
    // Only the first colon separates the label from the value, so a network name with a colon and
    // a space in it stays whole.
    EXPECT_EQ(l.ssid, QStringLiteral("Home: 5G"));
    EXPECT_EQ(l.signalDbm, -55);
    EXPECT_FALSE(wireless::parseIwLink(QStringLiteral("Not connected.\n")).ssid);
    const QString proc = QStringLiteral("Inter-| sta-|   Quality        |   Discarded packets\n face | tus | link level noise |  nwid\n"
                                        " wlan0: 0000   54.  -55.  -90.        0      0\n  wlp2: 0000   54.  -55.  -256        0      0\n");
    EXPECT_EQ(wireless::parseNoise(proc, QStringLiteral("wlan0")), -90);
    // The interface is listed, but a noise of -256 gives no value. It is kept apart from eth0,
    // which has no line at all, only by the cause; the result is the same.
    EXPECT_FALSE(wireless::parseNoise(proc, QStringLiteral("wlp2")));
    EXPECT_FALSE(wireless::parseNoise(proc, QStringLiteral("eth0")));
}

// Covers the way from the folders in /sys to the finished snapshot: the interface is found first,
// then iw is asked about it by name.
TEST(Readings, WiFiSamplerRunsIwOnTheWirelessInterface)
{
    MachineTree tree;
    tree.write(QStringLiteral("sys/class/net/wlan0/wireless/.keep"), "");
    // A wired interface with a device but no wireless folder. Picking it would show in the
    // arguments checked below.
    tree.write(QStringLiteral("sys/class/net/eth0/device/.keep"), "");
    tree.write(QStringLiteral("proc/net/wireless"), " wlan0: 0000   54.  -55.  -90.        0      0\n");
    FakeProcessRunner runner([](const QString&, const QStringList& args) {
        // Checked inside the fake, each time it runs. If it were never run, the name and signal
        // below would be missing.
        EXPECT_EQ(args, (QStringList{"dev", "wlan0", "link"}));
        return FakeProcessRunner::output("Connected to aa (on wlan0)\n\tSSID: Cafe\n\tsignal: -55 dBm\n");
    });
    FakePowerProfiles profiles;
    NoSmart smart;
    LinuxMonitorSources sources({tree.root(), tree.root(), QStringLiteral("/usr/sbin/iw")}, runner, profiles, smart);
    const MonitorWiFiSnapshot s = sources.wifi();
    EXPECT_EQ(s.ssid, QStringLiteral("Cafe"));
    EXPECT_EQ(s.rssi, -55);
    EXPECT_EQ(s.signalQuality, 75);
}

// A mount knows only a device number. From there the way leads through mappings and partitions
// down to the drive itself, where the rotational flag is.
TEST(Readings, WholeDiskThroughPartitionsAndDeviceMapper)
{
    MachineTree tree;
    const QString sys = tree.root() + QStringLiteral("/sys");
    // sda with partition sda2, and a LUKS mapping dm-0 on it.
    tree.write(QStringLiteral("sys/devices/pci0/ata1/block/sda/queue/rotational"), "1\n");
    tree.write(QStringLiteral("sys/devices/pci0/ata1/block/sda/sda2/partition"), "2\n");
    tree.write(QStringLiteral("sys/devices/virtual/block/dm-0/dm/name"), "root\n");
    // A mapping names the devices it lies on under slaves. Here that is a partition, so one more
    // step up to its parent folder is needed to reach sda.
    makeLink(sys + QStringLiteral("/devices/pci0/ata1/block/sda/sda2"), sys + QStringLiteral("/devices/virtual/block/dm-0/slaves/sda2"));
    makeLink(sys + QStringLiteral("/devices/pci0/ata1/block/sda/sda2"), sys + QStringLiteral("/dev/block/8:2"));
    makeLink(sys + QStringLiteral("/devices/virtual/block/dm-0"), sys + QStringLiteral("/dev/block/254:0"));
    tree.write(QStringLiteral("sys/devices/pci0/nvme/block/nvme0n1/queue/rotational"), "0\n");
    makeLink(sys + QStringLiteral("/devices/pci0/nvme/block/nvme0n1"), sys + QStringLiteral("/dev/block/259:0"));

    // 254:0 leads to dm-0, its slave sda2, and then sda, which lies around sda2 in the tree.
    const auto viaDm = wholeDiskOf(254, 0, sys);
    ASSERT_TRUE(viaDm);
    EXPECT_EQ(viaDm->name, QStringLiteral("sda"));
    EXPECT_EQ(viaDm->rotational, true);
    EXPECT_EQ(wholeDiskOf(8, 2, sys)->name, QStringLiteral("sda"));
    EXPECT_EQ(wholeDiskOf(259, 0, sys)->rotational, false);
    // No link for this number, so no drive is found and none is guessed.
    EXPECT_FALSE(wholeDiskOf(1, 1, sys));

    // A drive known not to rotate is an SSD whatever its bus. The bus name is used only where the
    // rotation isn't known, as with the USB drive below.
    EXPECT_EQ(driveStatus(false, QStringLiteral("PCI-Express"), QStringLiteral("Verified")).diskType, QStringLiteral("SSD"));
    EXPECT_EQ(driveStatus(true, {}, std::nullopt).diskType, localized("storage_disk"));
    const DriveStatus usb = driveStatus(std::nullopt, QStringLiteral("USB"), std::nullopt);
    EXPECT_EQ(usb.diskType, QStringLiteral("USB"));
    // Without a SMART result there is still a text to show.
    EXPECT_EQ(usb.smartHealth, localized("storage_smart_not_supported"));
    // Neither the rotation nor the bus tells anything, so the type stays unset instead of showing
    // "Unknown".
    EXPECT_FALSE(driveStatus(std::nullopt, QStringLiteral("Unknown"), std::nullopt).diskType);
}
