// The fast sample's reader against the general readings of the same files: the same values from
// the same texts, the files read again as they change, and a whole sample alike on both paths.
#include "MonitorFixture.h"

#include "monitor/FastSampler.h"
#include "platform/SampleReader.h"
#include "platform/PowerSources.h"
#include "platform/SystemReadings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

namespace {

// Two absent readings count as alike, so a text that both readers turn down passes. A failing
// ASSERT in here leaves only this helper: the calling test runs on with its next check, and what
// in the message tells which case failed.
void expectSameTicks(const std::optional<CpuTicks>& a, const std::optional<CpuTicks>& b, const char* what)
{
    // Presence is compared before the values because the lines below dereference both. If only one
    // side has a reading, the ASSERT returns here.
    ASSERT_EQ(a.has_value(), b.has_value()) << what;
    if (!a)
        return;
    EXPECT_EQ(a->user, b->user) << what;
    EXPECT_EQ(a->nice, b->nice) << what;
    EXPECT_EQ(a->system, b->system) << what;
    EXPECT_EQ(a->idle, b->idle) << what;
}

// Every value but the page-cache drop count, which the fast reader leaves out.
void expectSameMemory(const std::optional<MemoryReading>& a, const std::optional<MemoryReading>& b, const char* what)
{
    // The same order as for the ticks: presence first, then values. When both are empty the helper
    // ends without a failure.
    ASSERT_EQ(a.has_value(), b.has_value()) << what;
    if (!a)
        return;
    EXPECT_EQ(a->total, b->total) << what;
    EXPECT_EQ(a->available, b->available) << what;
    EXPECT_EQ(a->programs, b->programs) << what;
    EXPECT_EQ(a->inactiveCache, b->inactiveCache) << what;
    // A derived value, compared as well as the fields, so that the two sides also agree on what
    // the rest of the program takes as used memory.
    EXPECT_EQ(a->used(), b->used()) << what;
    EXPECT_EQ(a->wired, b->wired) << what;
    EXPECT_EQ(a->compressed, b->compressed) << what;
    EXPECT_EQ(a->freePercent, b->freePercent) << what;
    EXPECT_EQ(a->swapTotal, b->swapTotal) << what;
    EXPECT_EQ(a->swapFree, b->swapFree) << what;
    // This makes the order of the arguments matter: a has to be the fast reading. The count in b
    // is not looked at.
    EXPECT_FALSE(a->dropPagecacheCount) << what;
}

// A file that can't be opened gives an empty text, so on a system without it the case still runs
// and checks that both readers treat an empty file alike.
QByteArray machineFile(const char* path)
{
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The general readings behind the monitor's interface, as the sample read them before.
class GeneralSources final : public MonitorSources {
public:
    explicit GeneralSources(const QString& root) : m_readings(root) {}
    std::optional<CpuTicks> cpuTicks() override { return m_readings.cpuTicks(); }
    std::optional<MemoryReading> memory() override { return m_readings.memory(); }
    // A fixed volume, as a real one could change between two readings.
    // ASampleMatchesTheOneOfTheGeneralReadings compares the used space with the fixture's, so
    // these numbers have to give the same result: 1000 - 250 = 750 used.
    std::optional<DiskSpace> disk() override { return DiskSpace{1000, 250}; }
    std::optional<NetworkTotals> networkTotals() override { return m_readings.networkTotals(); }
    // The same pair as the one put into fast.addressList in the whole-sample test. Change both
    // together, or the two ipAddress values differ.
    QList<InterfaceAddress> addresses() override { return {{QStringLiteral("eth0"), QStringLiteral("192.168.1.20")}}; }
    PowerState power() override { return {}; }
    PowerSourcesReading powerSupply() override { return {}; }
    MonitorWiFiSnapshot wifi() override { return {}; }
    std::optional<double> temperature() override { return std::nullopt; }
    std::optional<DriveStatus> drive() override { return std::nullopt; }
    std::optional<qint64> uptimeSeconds() override { return std::nullopt; }
    std::optional<QList<SleepInhibitor>> sleepInhibitors() override { return std::nullopt; }

private:
    SystemReadings m_readings;
};

} // namespace

TEST(SampleReader, ReadsTheSameValuesAsTheGeneralReadings)
{
    // The case holds no expected values: the general reading of the same texts is what the fast
    // one has to equal, also where that is no reading at all.
    struct Case {
        const char* what;
        QByteArray stat, meminfo, vmstat;
    };
    const QByteArray realMeminfo = machineFile("/proc/meminfo");
    const QByteArray realVmstat = machineFile("/proc/vmstat");
    // The 200 lines come to 4177 bytes, so the pool count added after them lies beyond the first
    // 4096 bytes of the file. A reader that took one 4 KB piece and stopped would miss it.
    QByteArray longVmstat;
    for (int i = 0; i < 200; ++i)
        longVmstat += "nr_counter_" + QByteArray::number(i) + ' ' + QByteArray::number(i * 1000) + '\n';
    longVmstat += "nr_zspages 77\ndrop_pagecache 3\n";
    // 5000000000 needs more than 32 bits, and 99999999999999999999 is more than 64 bits hold.
    // Inactive stands beside Inactive(file), so a name has to match whole and not by its
    // beginning. Other rows vary what may surround a number: units, missing line ends, a leading
    // space, letters after the digits.
    const Case cases[] = {
        {"this machine's files", machineFile("/proc/stat"), realMeminfo, realVmstat},
        {"every field", "cpu  5000000000 10 20 300 40 5 6 7 0 0\ncpu0 1 1 1 1 1\n",
            "MemTotal: 1000 kB\nActive: 300 kB\nInactive: 100 kB\nInactive(file): 70 kB\nAnonPages: 200 kB\nShmem: 9 kB\n"
            "Unevictable: 1 kB\nSUnreclaim: 2 kB\nKernelStack: 3 kB\n"
            "PageTables: 4 kB\nMemAvailable: 500 kB\nSwapTotal: 64 kB\nSwapFree: 32 kB\nZswap: 8 kB\n",
            "nr_free_pages 10\nnr_zspages 9\ndrop_pagecache 2\n"},
        {"four counters, other units, no swap", "cpu 1 2 3 4\n", "MemTotal:   2 MB\nActive: 1 GB\nInactive: 12\nMemAvailable: 1 mB\n",
            "nr_zspages  4\n"},
        {"the pool count past the first lines", "cpu  1 2 3 4 5 6 7 8 9 10\n", "MemTotal: 8 kB\n", longVmstat},
        {"no pool count, no end of line", "cpu  1 2 3 4 5", "MemTotal: 8 kB\nMemAvailable: 4 kB", "nr_free_pages 10"},
        {"lines that are not numbers are left out", "cpu  1 2 3 4\n",
            "MemTotal: 100 kB\nActive: x kB\nInactive: 12x kB\n SwapTotal: 5 kB\nMemAvailable:\n", "nr_zspages 5 6\nnr_zspages -2\n"},
        {"no total", "cpu  1 2 3 4\n", "MemFree: 3 kB\n", "nr_zspages 1\n"},
        {"three counters", "cpu  1 2 3\n", "MemTotal: 0 kB\nMemAvailable: 0 kB\n", ""},
        {"a counter that is not a number", "cpu  1 x 3 4\n", "", ""},
        {"past 64 bits", "cpu  99999999999999999999 1 2 3\n", "MemTotal: 99999999999999999999 kB\n", ""},
        {"not the summed line", "intr 1 2 3\ncpu  1 2 3 4\n", "", ""},
    };
    for (const Case& c : cases) {
        // The tree and both readers are new for each case, so nothing a reader keeps from one text
        // can reach the next.
        MachineTree tree;
        tree.write(QStringLiteral("proc/stat"), c.stat);
        tree.write(QStringLiteral("proc/meminfo"), c.meminfo);
        tree.write(QStringLiteral("proc/vmstat"), c.vmstat);
        SystemReadings general(tree.root());
        SampleReader fast(tree.root());
        // The fast reading goes first here and in the memory check, which expects its first
        // argument to have no drop count.
        expectSameTicks(fast.cpuTicks(), general.cpuTicks(), c.what);
        expectSameMemory(fast.memory(), general.memory(), c.what);
    }
    // The parsers agree on the texts alone too.
    const auto cpu = SampleReader::parseCpuLine("cpu  5000000000 10 20 300 40 5 6 7 0 0\n");
    ASSERT_TRUE(cpu);
    // Busy is 5000000000 + 10 + 20 + 5 + 6. The fifth number, 40, goes to idle, which makes 300 +
    // 40 = 340, and the eighth, 7, is in neither sum.
    EXPECT_EQ(cpu->busy(), 5000000041ULL);
    EXPECT_EQ(cpu->idle, 340u);
    // The last argument is the size of a page in bytes: the pool count is in pages, so 3 pages
    // give 3 * 4096 = 12288 bytes, while the memory lines are in kB.
    const auto m = SampleReader::parseMemory("MemTotal: 40 kB\nActive: 2 kB\nMemAvailable: 30 kB\n", "nr_zspages 3\n", 4096);
    ASSERT_TRUE(m);
    // Total less available, 40 - 30 = 10 kB, in bytes. The Active line has no part in it.
    EXPECT_EQ(m->used(), 10 * 1024.0);
    EXPECT_EQ(m->compressed, 3 * 4096.0);
}

TEST(SampleReader, KeptFilesGiveTheirNewTextAndInterfacesAreLookedUpAgain)
{
    MachineTree tree;
    tree.setInterface(QStringLiteral("eth0"), 1000, 200);
    tree.setInterface(QStringLiteral("lo"), 9999, 9999, false);
    // Both readers are made once and used to the end of the interface checks. The rewrites below
    // test what the fast one carries over from reading to reading, which a new reader per step
    // would hide.
    SampleReader fast(tree.root());
    SystemReadings general(tree.root());
    // These first readings have to come before the rewrite: they put the reader in the state where
    // it has already read the files once.
    ASSERT_TRUE(fast.cpuTicks());
    ASSERT_TRUE(fast.memory());
    auto n = fast.networkTotals();
    ASSERT_TRUE(n);
    // Only eth0 is counted. lo was made with false as its last argument, and its 9999 would show
    // in the sum at once.
    EXPECT_EQ(n->received, 1000u);
    EXPECT_EQ(n->sent, 200u);

    // The same files, rewritten shorter and longer: each reading starts again from the start.
    tree.setCpu(7, 0, 3, 90, 0);
    tree.setMemory(2000, 500, 1000, 3);
    expectSameTicks(fast.cpuTicks(), general.cpuTicks(), "rewritten");
    // A literal value beside the comparison: two readers that both still gave the old text would
    // agree with each other but not with this 7.
    EXPECT_EQ(fast.cpuTicks()->user, 7u);
    expectSameMemory(fast.memory(), general.memory(), "rewritten");
    EXPECT_EQ(fast.memory()->total, 2000 * 1024.0);

    // A new physical interface is counted, a new bridge is not, and a list longer than the
    // reader's first buffer is read whole.
    tree.setInterface(QStringLiteral("wlan0"), 50, 5);
    tree.setInterface(QStringLiteral("docker0"), 7777, 7777, false);
    n = fast.networkTotals();
    ASSERT_TRUE(n);
    // 1000 + 50 received and 200 + 5 sent. The 7777 of docker0 stay out.
    EXPECT_EQ(n->received, 1050u);
    EXPECT_EQ(n->sent, 205u);
    // 400 interfaces that must not count, each with 1 byte each way, so a single one counted by
    // mistake moves the sums. zz9 does count: 1050 + 5 = 1055 received and 205 + 7 = 212 sent.
    for (int i = 0; i < 400; ++i)
        tree.setInterface(QStringLiteral("veth%1").arg(i, 4, 10, QLatin1Char('0')), 1, 1, false);
    tree.setInterface(QStringLiteral("zz9"), 5, 7);
    n = fast.networkTotals();
    const auto g = general.networkTotals();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->received, 1055u);
    EXPECT_EQ(n->sent, 212u);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->received, n->received);
    EXPECT_EQ(g->sent, n->sent);

    // A file that goes away gives no reading, and one that comes back is read again.
    SampleReader missing(tree.root() + QStringLiteral("/nowhere"), tree.root() + QStringLiteral("/nowhere"));
    EXPECT_FALSE(missing.cpuTicks());
    EXPECT_FALSE(missing.memory());
    EXPECT_FALSE(missing.networkTotals());
    EXPECT_FALSE(missing.disk());
    writeFile(tree.root() + QStringLiteral("/nowhere/proc/stat"), "cpu  1 2 3 4\n");
    // The same reader failed on this file a moment ago, so a failed opening must not be
    // remembered: the next call has to try again.
    EXPECT_TRUE(missing.cpuTicks());
}

TEST(SampleReader, DiskIsTheVolumeOfThePath)
{
    QTemporaryDir dir;
    // The first argument is the root for the system's files, the second the path whose volume is
    // measured. They differ here to show that disk() goes by the second.
    SampleReader fast(QStringLiteral("/"), dir.path());
    const auto d = fast.disk();
    const auto g = SystemReadings::diskSpace(dir.path());
    ASSERT_TRUE(d);
    ASSERT_TRUE(g);
    // Only the totals are compared between the two calls. The space available on a live volume can
    // change from one call to the next, so it's just held to its range below.
    EXPECT_EQ(d->total, g->total);
    EXPECT_GT(d->total, 0);
    EXPECT_LE(d->available, d->total);
}

TEST(SampleReader, ASampleMatchesTheOneOfTheGeneralReadings)
{
    MachineTree tree;
    tree.setInterface(QStringLiteral("eth0"), 1000, 200);
    tree.setInterface(QStringLiteral("docker0"), 7777, 7777, false);
    tree.setMemory(16384000, 8192000, 4096000, 12);
    FakeProcessRunner runner;
    FakePowerProfiles profiles;
    NoSmart smart;
    FixtureSources fast(tree.root(), runner, profiles, smart);
    // Has to equal what GeneralSources::addresses() gives, as the samples' addresses are compared.
    fast.addressList = {{QStringLiteral("eth0"), QStringLiteral("192.168.1.20")}};
    GeneralSources general(tree.root());
    // One sampler for each source, because a sampler keeps the last counters to work out its
    // deltas. With a shared one the second sample would see no ticks passed and give no processor
    // use.
    FastSampler a, b;
    // Priming stores the starting counters, which is why the first step can already ask for a
    // processor use.
    a.prime(fast);
    b.prime(general);
    for (int step = 1; step <= 3; ++step) {
        // From step 1 to step 2 the busy ticks grow by 50 + 10 and the idle ones by 40 + 1, so the
        // use is 60 / 101. The counters grow at each step, as a delta of zero would give no
        // reading.
        tree.setCpu(100 + 50 * step, 0, 100 + 10 * step, 800 + 40 * step, step);
        tree.setInterface(QStringLiteral("eth0"), 1000 + 4000 * step, 200 + 100 * step);
        // Both samplers get the same time, one second further at each step, so that equal byte
        // counts give equal rates. The empty selection takes in processor, memory and disk, which
        // the checks below rely on.
        const FastReadings x = a.sample(fast, {}, 1000 + step);
        const FastReadings y = b.sample(general, {}, 1000 + step);
        ASSERT_TRUE(x.cpuUsage);
        // Exact equality of floating-point values is meant: both samplers do the same arithmetic
        // on the same whole numbers.
        EXPECT_EQ(x.cpuUsage, y.cpuUsage) << step;
        ASSERT_TRUE(x.memory);
        ASSERT_TRUE(y.memory);
        EXPECT_EQ(x.memory->total, y.memory->total);
        EXPECT_EQ(x.memory->active, y.memory->active);
        EXPECT_EQ(x.memory->usage, y.memory->usage);
        EXPECT_EQ(x.memory->free, y.memory->free);
        EXPECT_EQ(x.memory->health, y.memory->health);
        ASSERT_TRUE(x.disk);
        EXPECT_EQ(x.disk->used, y.disk->used);
        EXPECT_EQ(x.networkRead, y.networkRead);
        EXPECT_EQ(x.ipAddress, y.ipAddress);
        // Between steps 1 and 2 the interface sends 100 bytes and receives 4000 in one second.
        // These compare optionals, so two missing rates would also count as equal.
        EXPECT_EQ(x.uploadRate, y.uploadRate) << step;
        EXPECT_EQ(x.downloadRate, y.downloadRate) << step;
    }
}

TEST(SampleReader, OnBatteryAsThePowerSuppliesSayIt)
{
    struct File {
        const char* path; // below sys/class/power_supply
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        bool onBattery;
    };
    // On battery means that a system battery is there and no mains or USB supply is online. A
    // battery without a present file counts as there, one with present 0 or with the scope Device
    // does not. An online value with spaces around it still counts, yes does not, and a UPS online
    // doesn't stand for the mains.
    const Case cases[] = {
        {"no supplies", {}, false},
        {"a battery and the mains off", {{"AC/type", "Mains\n"}, {"AC/online", "0\n"}, {"BAT0/type", "Battery\n"}, {"BAT0/present", "1\n"}},
            true},
        {"a battery and the mains on", {{"AC/type", "Mains\n"}, {"AC/online", "1\n"}, {"BAT0/type", "Battery\n"}, {"BAT0/present", "1\n"}},
            false},
        {"a USB supply online",
            {{"ucsi-source-psy-USBC000:001/type", "USB\n"}, {"ucsi-source-psy-USBC000:001/online", " 1 \n"}, {"BAT0/type", "Battery\n"}},
            false},
        {"a battery without a present file", {{"BAT1/type", "Battery\n"}}, true},
        {"an empty bay", {{"BAT0/type", "Battery\n"}, {"BAT0/present", "0\n"}}, false},
        {"a mouse's battery only", {{"hidpp_battery_0/type", "Battery\n"}, {"hidpp_battery_0/scope", "Device\n"}}, false},
        {"a mains supply that is not a number", {{"AC/type", "Mains\n"}, {"AC/online", "yes\n"}, {"BAT0/type", "Battery\n"}}, true},
        {"a supply of another kind", {{"UPS0/type", "UPS\n"}, {"UPS0/online", "1\n"}, {"BAT0/type", "Battery\n"}}, true},
    };
    for (const Case& c : cases) {
        MachineTree tree;
        // The folder is made even when the case has no files, so "no supplies" means an empty
        // folder. The missing folder is checked further down.
        QDir().mkpath(tree.root() + QStringLiteral("/sys/class/power_supply"));
        for (const File& f : c.files)
            tree.write(QStringLiteral("sys/class/power_supply/") + QLatin1String(f.path), f.text);
        SampleReader fast(tree.root());
        EXPECT_EQ(fast.onBattery(), c.onBattery) << c.what;
        // The two start at different levels: the fast reader takes the root and PowerSources the
        // sys folder below it.
        EXPECT_EQ(PowerSources(tree.root() + QStringLiteral("/sys")).read().onBattery(), c.onBattery) << c.what;
    }

    // One reader as the supplies change: the kept files give their new text, and a supply that
    // comes or goes is seen at the next reading.
    MachineTree tree;
    const PowerSources general(tree.root() + QStringLiteral("/sys"));
    SampleReader fast(tree.root());
    // Asked before the folder exists, so the reader has to look for it again later and can't
    // settle on there being no supplies.
    EXPECT_FALSE(fast.onBattery()) << "no supply folder";
    tree.write(QStringLiteral("sys/class/power_supply/AC/type"), "Mains\n");
    tree.write(QStringLiteral("sys/class/power_supply/AC/online"), "1\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/type"), "Battery\n");
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/present"), "1\n");
    EXPECT_FALSE(fast.onBattery()) << "on the mains";
    // The new text is as long as the old one, so a change can't be told by the file's size.
    tree.write(QStringLiteral("sys/class/power_supply/AC/online"), "0\n");
    EXPECT_TRUE(fast.onBattery()) << "unplugged";
    EXPECT_TRUE(general.read().onBattery());
    // AC is still offline here. The answer turns false only because the battery no longer counts
    // as there.
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/present"), "0\n");
    EXPECT_FALSE(fast.onBattery()) << "the battery taken out";
    tree.write(QStringLiteral("sys/class/power_supply/BAT0/present"), "1\n");
    tree.write(QStringLiteral("sys/class/power_supply/usb-c/type"), "USB\n");
    tree.write(QStringLiteral("sys/class/power_supply/usb-c/online"), "1\n");
    // AC/online still says 0 and the battery is back, so the new USB supply alone turns the
    // answer.
    EXPECT_FALSE(fast.onBattery()) << "a USB-C charger plugged in";
    EXPECT_FALSE(general.read().onBattery());
    // Asserted, since with the folder still there the next checks would fail for a reason that has
    // nothing to do with the readers.
    ASSERT_TRUE(QDir(tree.root() + QStringLiteral("/sys/class/power_supply/usb-c")).removeRecursively());
    // A file kept open can still be read after its folder is deleted. The reader must drop the
    // charger with its folder, or the old 1 would go on counting as outside power.
    EXPECT_TRUE(fast.onBattery()) << "the charger gone";
    EXPECT_TRUE(general.read().onBattery());
    ASSERT_TRUE(QDir(tree.root() + QStringLiteral("/sys/class/power_supply/BAT0")).removeRecursively());
    EXPECT_FALSE(fast.onBattery()) << "no battery left";
}
