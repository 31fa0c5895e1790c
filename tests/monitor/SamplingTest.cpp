// The sampling service: intervals by power source, the refresh cycle, fast and slow samplers.
#include "MonitorFixture.h"

#include "monitor/FastSampler.h"
#include "monitor/MonitorRules.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

namespace {

} // namespace

TEST(MonitorRules, IntervalFloorsAndTolerances)
{
    struct Case {
        double requested;
        bool battery, low;
        double interval, tolerance;
    };
    // On the mains the tolerance is a quarter of the interval but at least 0.5, so 8 gives 2 and 1
    // gives 0.5. On battery the interval is at least 5 and the tolerance 35 percent of it: 7 gives
    // 2.45. In low power the floor is 10 and the tolerance half. A request above the floor stays
    // as it is.
    const Case cases[] = {
        {1, false, false, 1, 0.5},
        {2, false, false, 2, 0.5},
        {8, false, false, 8, 2},
        {1, true, false, 5, 1.75},
        {7, true, false, 7, 2.45},
        {1, false, true, 10, 5},
        {1, true, true, 10, 5}, // low power is tested first
        {30, false, true, 30, 15},
    };
    for (const Case& c : cases) {
        const PowerState p{c.battery, c.low};
        EXPECT_DOUBLE_EQ(effectiveInterval(c.requested, p), c.interval) << c.requested << c.battery << c.low;
        // Takes the interval from the table, not the one just worked out, so a wrong floor doesn't
        // also show up as a wrong tolerance.
        EXPECT_DOUBLE_EQ(timerTolerance(c.interval, p), c.tolerance);
    }
    // The two flags of a PowerState are battery and low power, in this order. With both set the
    // longer gap of low power applies.
    EXPECT_EQ(slowRefreshGap({}), 30);
    EXPECT_EQ(slowRefreshGap({true, false}), 90);
    EXPECT_EQ(slowRefreshGap({true, true}), 180);
    EXPECT_EQ(temperatureGap({true, false}), 180);
    EXPECT_EQ(temperatureGap({false, true}), 300);
}

TEST(MonitorRules, MemoryHealthAndRates)
{
    // Compared as doubles within a few units in the last place, since the result comes from a
    // calculation with fractions.
    EXPECT_DOUBLE_EQ(memoryPressure(0.5, 1, 4, 16), 0.48125);
    EXPECT_DOUBLE_EQ(ramHealth(0.48125), 1);
    EXPECT_DOUBLE_EQ(ramHealth(0.775), 0.5);
    EXPECT_DOUBLE_EQ(ramHealth(1.0), 0);
    // The health stays between 0 and 1 for pressures outside that range too: 1.4 gives 0 and -0.1
    // gives 1.
    EXPECT_DOUBLE_EQ(ramHealth(1.4), 0);
    EXPECT_DOUBLE_EQ(ramHealth(-0.1), 1);
    // With 0 as the last argument the first comes back as it is, so a machine whose total is
    // unknown causes no division by zero.
    EXPECT_DOUBLE_EQ(memoryPressure(0.3, 5, 5, 0), 0.3);

    // The values sit at the edges of the units. 999.9 loses its fraction and does not become 1000
    // B/s, 1000 is the first with KB and one decimal, and 1000000 the first with MB and two.
    const std::pair<double, const char*> rates[] = {
        {999.9, "999 B/s"}, {1000, "1.0 KB/s"}, {999949, "999.9 KB/s"}, {1000000, "1.00 MB/s"}, {0, "0 B/s"}};
    for (const auto& [x, text] : rates)
        EXPECT_EQ(formatNetworkRate(x), QLatin1String(text)) << x;
    // The activity is capped at 1, which the first pair of rates reaches, while 300000 with
    // nothing the other way gives 0.3.
    EXPECT_DOUBLE_EQ(networkActivity(250000, 2500000), 1);
    EXPECT_DOUBLE_EQ(networkActivity(300000, 0), 0.3);
}

TEST(MonitorRules, WiFiQuality)
{
    struct Case {
        qint64 rssi;
        std::optional<qint64> noise;
        qint64 quality;
    };
    // With a noise value the distance to it decides: 35 above gives 75, 65 above is capped at 100,
    // and 5 above gives 0 for -85 and -95 alike. Without one the signal alone decides, and -90
    // gives 0. In the last row the plain difference of the two numbers doesn't fit in 64 bits, and
    // the quality still has to be 0.
    const Case cases[] = {{-55, -90, 75}, {-55, std::nullopt, 70}, {-30, -95, 100}, {-85, -90, 0}, {-95, -100, 0}, {-90, std::nullopt, 0},
        {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(wifiSignalQuality(c.rssi, c.noise), c.quality) << c.rssi;
}

TEST(MonitorRules, MachineTexts)
{
    // The texts depend on the language setting, so the test sets it itself and doesn't rely on
    // that of the machine.
    sz::test::ScopedDefaults d;
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // Time is cut off, not rounded: 59 s is 0m and 86399 s is still 23h 59m. From a full day on
    // the minutes are left out: 273600 is 3 * 86400 + 4 * 3600, so 3d 4h.
    const std::pair<qint64, const char*> uptimes[] = {{59, "0m"}, {3600, "1h 0m"}, {86399, "23h 59m"}, {86400, "1d 0h"}, {273600, "3d 4h"}};
    for (const auto& [s, text] : uptimes)
        EXPECT_EQ(machineUptimeText(s), QLatin1String(text)) << s;
    // Fault: the System screen's uptime stayed English in every language.
    const struct {
        const char* language;
        qint64 seconds;
        const char* text;
    } translated[] = {{"de", 273600, "3 T. 4 Std."}, {"de", 59, "0 Min."}, {"ja", 8100, "2時間15分"}, {"ru", 8100, "2 ч. 15 мин"}};
    for (const auto& c : translated) {
        // The language changes between calls in one run, so the text has to follow the setting at
        // each call. 8100 s is 2 hours and 15 minutes.
        d->setString(QStringLiteral("appLanguage"), QString::fromLatin1(c.language));
        // Read as UTF-8, unlike the English texts above: the Japanese and Russian ones don't fit
        // in Latin-1.
        EXPECT_EQ(machineUptimeText(c.seconds), QString::fromUtf8(c.text)) << c.language;
    }
    // The loop ends in Russian, and the texts below are expected in their English form.
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // Fault: the System screen said "24 GB" (gibibytes) beside the monitor's "25.27 GB" for the
    // same memory. It reads as the monitor and the RAM screen give it.
    EXPECT_EQ(memoryText(25'270'000'000.0), QStringLiteral("25.27 GB"));
    EXPECT_EQ(memoryText(25'270'000'000.0), formatByteCount(25'270'000'000, false));
    // Memory given in powers of 1024 is shown in powers of 1000: 8 * 1073741824 is 8589934592
    // bytes, so 8.59 GB. GB has two decimals, MB one.
    EXPECT_EQ(memoryText(8.0 * 1073741824), QStringLiteral("8.59 GB"));
    EXPECT_EQ(memoryText(512.0 * 1048576), QStringLiteral("536.9 MB"));
    // The 30 seconds are dropped, not rounded up to 5:13.
    EXPECT_EQ(durationText(5 * 3600 + 12 * 60 + 30), QStringLiteral("5:12"));
}

TEST(FastSampling, ProcessorUseFromTickDeltas)
{
    MonitorRig r;
    MachineTree& t = r.tree;
    FastSampler s;
    t.setCpu(100, 10, 100, 1000, 0);
    // Stores the first counters. The next sample measures from here, so the change of the tree has
    // to come after it.
    s.prime(r.sources);
    t.setCpu(130, 20, 110, 1100, 50); // user +30, nice +10, system +10, idle +100 and iowait +50
    // Busy ticks are 30 + 10 + 10 = 50 and idle ones 100 + 50 = 150, so 50 / 200. Waiting for the
    // disk counts as idle.
    EXPECT_DOUBLE_EQ(*s.sample(r.sources, {}, 1).cpuUsage, 0.25);
    // Two reads within one tick: no reading, the counters still move on.
    EXPECT_FALSE(s.sample(r.sources, {}, 2).cpuUsage);
    // Each counter is now below the last one, so a plain difference would be negative or wrap
    // around. The sample gives no use but keeps these values as its new base, and the next one
    // measures 10 busy of 20 ticks from them.
    t.setCpu(10, 0, 10, 20, 0); // counters reset
    EXPECT_FALSE(s.sample(r.sources, {}, 3).cpuUsage);
    t.setCpu(20, 0, 10, 30, 0);
    EXPECT_DOUBLE_EQ(*s.sample(r.sources, {}, 4).cpuUsage, 0.5);
}

TEST(FastSampling, NetworkRatesUseTheMeasuredPeriodAndNoneAfterAPause)
{
    MonitorRig r;
    FastSampler s;
    // The fourth flag alone is set, which selects the network, so the other readings are left out
    // of these samples.
    const FastSelection net{false, false, false, true};
    r.tree.setInterface(QStringLiteral("eth0"), 1000, 500);
    // The first sample has nothing to compare with: it gives the address but no rate, and leaves
    // its counters and its time for the next one.
    FastReadings first = s.sample(r.sources, net, 10);
    EXPECT_EQ(first.ipAddress, QStringLiteral("192.168.1.20"));
    EXPECT_FALSE(first.uploadRate);
    r.tree.setInterface(QStringLiteral("eth0"), 4000, 1500);
    // The timer said 1 s but 1.5 s passed: the rate is over what passed.
    FastReadings second = s.sample(r.sources, net, 11.5);
    // 3000 bytes received over 1.5 s. With the timer's 1 s the result would be 3000.
    EXPECT_DOUBLE_EQ(*second.downloadRate, 2000);
    EXPECT_DOUBLE_EQ(*second.uploadRate, 1000.0 / 1.5);
    r.tree.setInterface(QStringLiteral("eth0"), 100, 2000); // received went back: that direction gives 0
    FastReadings third = s.sample(r.sources, net, 12.5);
    // Only the direction that went back is 0. The other is still measured: from 1500 to 2000 in
    // one second.
    EXPECT_DOUBLE_EQ(*third.downloadRate, 0);
    EXPECT_DOUBLE_EQ(*third.uploadRate, 500);
    // Drops the stored counters, as after a pause. The next sample gives no rate, and the one
    // after it does: the counters haven't moved, so that rate is 0, and the check is for its
    // presence, not its size.
    s.forgetNetwork();
    r.tree.setInterface(QStringLiteral("eth0"), 90000, 90000);
    EXPECT_FALSE(s.sample(r.sources, net, 500).downloadRate);
    EXPECT_TRUE(s.sample(r.sources, net, 501).downloadRate);
}

TEST(FastSampling, AddressSkipsLoopbackNamesAndLocalAddresses)
{
    MonitorRig r;
    FastSampler s;
    // lo0 is left out by its name though its address would do, tun0 by its address though its name
    // would do. Of the two left the first in the list is taken, so the order matters.
    r.sources.addressList = {{QStringLiteral("lo0"), QStringLiteral("10.0.0.9")}, {QStringLiteral("tun0"), QStringLiteral("127.0.1.1")},
        {QStringLiteral("wlan0"), QStringLiteral("10.1.2.3")}, {QStringLiteral("eth1"), QStringLiteral("10.9.9.9")}};
    EXPECT_EQ(s.sample(r.sources, {false, false, false, true}, 1).ipAddress, QStringLiteral("10.1.2.3"));
    r.sources.addressList = {{QStringLiteral("lo"), QStringLiteral("127.0.0.1")}};
    FastReadings none = s.sample(r.sources, {false, false, false, true}, 2);
    // Tells a network that was read and has no usable address from one that was not read at all.
    EXPECT_TRUE(none.networkRead);
    EXPECT_FALSE(none.ipAddress);
}

TEST(FastSampling, MemoryAndDisk)
{
    // Active is total less available, 16e9 - 6e9 = 10e9, and not programs plus compressed, which
    // would be 8e9. The usage is 10 / 16.
    MemoryReading reading;
    reading.total = 16e9;
    reading.available = 6e9;
    reading.programs = 7e9;
    reading.compressed = 1e9;
    reading.freePercent = 37.5;
    const FastReadings::Memory m = FastSampler::memoryFrom(reading);
    EXPECT_DOUBLE_EQ(m.usage, 0.625);
    EXPECT_DOUBLE_EQ(m.active, 10e9);
    EXPECT_DOUBLE_EQ(m.free, 6e9);
    const auto d = FastSampler::diskFrom({1000, 250});
    EXPECT_EQ(d->used, 750);
    EXPECT_DOUBLE_EQ(d->usage, 0.75);
    // No space left is a valid reading with free at 0. A total of 0 gives none, as there is
    // nothing to take a share of.
    EXPECT_EQ(FastSampler::diskFrom({1000, 0})->free, 0);
    EXPECT_FALSE(FastSampler::diskFrom({0, 0}));
    // The reserve for root is neither used nor free, as df counts: 150 used of 400.
    const auto reserved = FastSampler::diskFrom({1000, 250, 600});
    // The third number is the reserve: 1000 - 250 - 600 = 150 used. The usage is a share of used
    // plus free, 150 + 250, and not of the whole 1000.
    EXPECT_EQ(reserved->used, 150);
    EXPECT_EQ(reserved->free, 250);
    EXPECT_DOUBLE_EQ(reserved->usage, 150.0 / 400.0);
}

TEST(MonitorService, StartPicksTheFloorOfThePowerSource)
{
    struct Case {
        PowerState power;
        double interval;
    };
    for (const Case& c : {Case{{false, false}, 1}, Case{{true, false}, 5}, Case{{false, true}, 10}, Case{{true, true}, 10}}) {
        // A new rig for each case, so each start is a first start and the cycle count begins at 0.
        MonitorRig r;
        r.sources.powerState = c.power;
        // Below each floor, so the interval that comes out is the floor itself, 1 s on the mains.
        r.manager.startMonitoring(0.2);
        // The first cycle learns the power source and re-times the timer at its end.
        EXPECT_DOUBLE_EQ(r.manager.currentInterval(), c.interval);
        EXPECT_DOUBLE_EQ(r.timer.interval, c.interval);
        // Setting the timer anew for the power source must not run a second refresh.
        EXPECT_EQ(r.cycles, 1);
        EXPECT_TRUE(r.manager.isMonitoring());
    }
}

TEST(MonitorService, SameIntervalAgainChangesNothing)
{
    MonitorRig r;
    r.manager.startMonitoring(2);
    EXPECT_EQ(r.cycles, 1);
    const int starts = r.timer.starts;
    // A difference this small counts as the same interval: the timer is not started again and no
    // refresh runs. Repeated calls with the same setting thus cost nothing.
    r.manager.startMonitoring(2.005);
    EXPECT_EQ(r.cycles, 1);
    EXPECT_EQ(r.timer.starts, starts);
    r.manager.startMonitoring(3);
    // A real change refreshes at once and doesn't wait for the new interval to pass.
    EXPECT_EQ(r.cycles, 2);
    EXPECT_DOUBLE_EQ(r.timer.interval, 3);
}

TEST(MonitorService, UnpluggingRetimesWithoutAnExtraRefresh)
{
    MonitorRig r;
    r.manager.startMonitoring(2);
    // Changing the state does nothing by itself. The service learns of it in the cycle that the
    // next tick runs.
    r.sources.powerState = {true, false};
    r.tick(2);
    EXPECT_EQ(r.cycles, 2); // the timer's own cycle, nothing more
    EXPECT_DOUBLE_EQ(r.timer.interval, 5);
    EXPECT_DOUBLE_EQ(r.timer.tolerance, 1.75);
    r.sources.powerState = {};
    // The timer now stands at 5 s, so the tick is as long. Back on the mains the interval is again
    // the 2 s asked for, so the request has to be kept apart from the interval in use.
    r.tick(5);
    EXPECT_EQ(r.cycles, 3);
    EXPECT_DOUBLE_EQ(r.timer.interval, 2);
}

TEST(MonitorService, HidingTheToolStopsAndEmptiesTheHistory)
{
    MonitorRig r;
    r.defaults->setBool(QStringLiteral("enableMenuMonitor"), true);
    r.manager.startMonitoring(1);
    r.tick(1);
    // One sample from the refresh at the start and one from the tick.
    EXPECT_EQ(r.manager.historySamples().size(), 2);
    // The change is noticed in the next cycle, so the tick has to come before the checks.
    r.defaults->setBool(QStringLiteral("showTool_monitor"), false);
    r.tick(1);
    EXPECT_FALSE(r.manager.isMonitoring());
    EXPECT_FALSE(r.timer.active);
    EXPECT_TRUE(r.manager.historySamples().isEmpty());
    // While hidden, starting does nothing.
    r.manager.startMonitoring(1);
    EXPECT_FALSE(r.manager.isMonitoring());
}

TEST(MonitorService, PublishesFastReadingsAndKeepsHiddenMetrics)
{
    MonitorRig r;
    // 250 of 1000 are available, which gives the usage of 0.75 below.
    r.tree.setMemory(1000, 750, 250, 0);
    r.manager.startMonitoring(1);
    EXPECT_DOUBLE_EQ(r.manager.ramUsage(), 0.75);
    EXPECT_DOUBLE_EQ(r.manager.diskUsage(), 0.75);
    EXPECT_EQ(r.manager.networkIPAddress(), QStringLiteral("192.168.1.20"));
    EXPECT_DOUBLE_EQ(r.manager.networkDownloadRate(), 0); // the first sample measures no rate
    r.tree.setInterface(QStringLiteral("eth0"), 3000, 1000);
    r.tick(1);
    EXPECT_DOUBLE_EQ(r.manager.networkDownloadRate(), 2000);

    // With the network hidden, the empty address list and the 6000 new bytes must not reach the
    // manager: it goes on giving the values of the last sample that took in the network.
    r.defaults->setBool(QStringLiteral("showMonitorNet"), false);
    r.sources.addressList = {};
    r.tree.setInterface(QStringLiteral("eth0"), 9000, 1000);
    r.tick(1);
    EXPECT_EQ(r.manager.networkIPAddress(), QStringLiteral("192.168.1.20"));
    EXPECT_DOUBLE_EQ(r.manager.networkDownloadRate(), 2000);
}

TEST(MonitorService, StoppingMeansTheNextStartMeasuresNoRateAcrossThePause)
{
    MonitorRig r;
    r.manager.startMonitoring(1);
    r.tree.setInterface(QStringLiteral("eth0"), 2000, 1000);
    r.tick(1);
    EXPECT_DOUBLE_EQ(r.manager.networkDownloadRate(), 1000);
    r.manager.stopMonitoring();
    // Moves the clock without running the timer, so no sample is taken during the pause.
    r.mono.now += 600;
    r.tree.setInterface(QStringLiteral("eth0"), 900000, 1000);
    // The start takes a sample at once. It has no earlier counters to go by and so leaves the
    // shown rate as it was, and its own counters are the base for the next one.
    r.manager.startMonitoring(1);
    EXPECT_DOUBLE_EQ(r.manager.networkDownloadRate(), 1000); // kept, not 898000 over one second
}

TEST(MonitorService, OneSlowRunPerThirtySeconds)
{
    MonitorRig r;
    r.sources.wifiSnapshot.rssi = -60;
    r.manager.startMonitoring(2);
    EXPECT_EQ(r.sources.wifiReads, 1);
    EXPECT_EQ(r.manager.wifiSSID(), localized("unavailable")); // a reading without a network name
    EXPECT_EQ(r.manager.wifiRSSI(), -60);
    // 14 ticks of 2 s make 28 s, just short of the gap of 30 s. The next tick reaches 30 exactly,
    // and that is enough for a new run.
    for (int i = 0; i < 14; ++i)
        r.tick(2);
    EXPECT_EQ(r.sources.wifiReads, 1);
    r.tick(2); // 30 s after the first
    EXPECT_EQ(r.sources.wifiReads, 2);
    r.defaults->setBool(QStringLiteral("showMonitorNet"), false);
    // 40 s, longer than the gap, so a run would be due. That the count stays at 2 comes from the
    // hidden network metric alone.
    for (int i = 0; i < 20; ++i)
        r.tick(2);
    EXPECT_EQ(r.sources.wifiReads, 2);
}

TEST(MonitorService, SlowReadingsBatteryTemperatureAndDrive)
{
    MonitorRig r;
    // The files are written before the start, as the first cycle takes the slow readings too.
    r.tree.write(QStringLiteral("sys/class/power_supply/BAT0/type"), "Battery\n");
    r.tree.write(QStringLiteral("sys/class/power_supply/BAT0/status"), "Charging\n");
    r.tree.write(QStringLiteral("sys/class/power_supply/BAT0/capacity"), "54\n");
    r.tree.write(QStringLiteral("sys/class/hwmon/hwmon3/name"), "k10temp\n");
    r.tree.write(QStringLiteral("sys/class/hwmon/hwmon3/temp1_input"), "47250\n");
    r.sources.driveStatus = DriveStatus{QStringLiteral("SSD"), QStringLiteral("Verified")};
    r.manager.startMonitoring(1);
    // The capacity file is in percent and the level a share: 54 gives 0.54. The temperature file
    // is in thousandths of a degree, so 47250 gives 47.25.
    EXPECT_EQ(r.manager.batteryLevel(), 0.54);
    EXPECT_EQ(r.manager.batteryState(), localized("battery_charging"));
    EXPECT_EQ(r.manager.cpuTemperatureCelsius(), 47.25);
    EXPECT_EQ(r.manager.diskType(), QStringLiteral("SSD"));
    EXPECT_EQ(r.manager.diskSMARTHealth(), QStringLiteral("Verified"));
    // A drive that cannot be read keeps what was shown.
    r.sources.driveStatus.reset();
    // Longer than the 30 s gap on the mains, so that a slow run is due. After a shorter tick the
    // old value would prove nothing.
    r.tick(31);
    EXPECT_EQ(r.manager.diskType(), QStringLiteral("SSD"));
}
