// The machine description and the model catalogue.
#include "MonitorFixture.h"

#include "monitor/MachineInfo.h"
#include "monitor/ModelCatalogue.h"
#include "platform/HostInfo.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QThreadPool>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

// Name, year and family are looked up independently, so an id can miss in one and still get an
// answer from another. Mac15,1 has no name and shows its id, yet its year is 2024+.
TEST(Catalogue, BuiltInTablesAndRules)
{
    ScopedDefaults d;
    ModelCatalogue c(*d);
    struct Case {
        const char* id;
        const char* name;
        const char* year;
        const char* family;
    };
    // An unknown id comes back unchanged as the name, with -- as the year and macbook as the
    // family. Mac15,4 shows that the family cannot be told from the prefix alone, as it is an iMac
    // without iMac in its id.
    const Case cases[] = {
        {"MacBookPro18,3", "MacBook Pro 14\" M1 Pro/Max", "2021", "macbook"},
        {"Mac14,13", "Mac Studio M2 Max", "2023", "macmini"},
        {"Mac16,4", "Mac16,4", "--", "macbook"},
        {"Mac15,1", "Mac15,1", "2024+", "macbook"},
        {"iMac21,1", "iMac 24\" M1", "2021+", "imac"},
        {"MacPro7,1", "Mac Pro Intel", "2019", "macmini"},
        {"Mac15,4", "iMac 24\" M3", "2023", "imac"},
        {"MacBookPro15,2", "MacBook Pro 13\" (4 portas)", "2018/2019", "macbook"},
        {"ThinkPad X1 Carbon Gen 9", "ThinkPad X1 Carbon Gen 9", "--", "macbook"},
    };
    for (const Case& x : cases) {
        const QString id = QString::fromUtf8(x.id);
        EXPECT_EQ(c.marketingName(id), QString::fromUtf8(x.name)) << x.id;
        EXPECT_EQ(c.productionYear(id), QString::fromUtf8(x.year)) << x.id;
        EXPECT_EQ(c.deviceFamily(id), QString::fromUtf8(x.family)) << x.id;
    }
}

TEST(Catalogue, ServerEntriesWinStoreAndReload)
{
    ScopedDefaults d;
    ModelCatalogue c(*d);
    // Each record is id, name and family, and the second argument is the id of this machine. An
    // empty name must not wipe the built-in one, though the family of the same record still
    // applies.
    c.store({{QStringLiteral("Mac15,3"), QString(), QStringLiteral("imac")},
                {QStringLiteral("Mac99,1"), QStringLiteral("First"), QStringLiteral("imac")},
                {QStringLiteral("Mac99,1"), QStringLiteral("Future Mac"), QStringLiteral("macmini")}},
        QStringLiteral("Mac15,3"));
    EXPECT_EQ(c.marketingName(QStringLiteral("Mac15,3")), QStringLiteral("MacBook Pro 14\" M3")); // empty server name: built-in stays
    EXPECT_EQ(c.deviceFamily(QStringLiteral("Mac15,3")), QStringLiteral("imac"));
    EXPECT_EQ(c.marketingName(QStringLiteral("Mac99,1")), QStringLiteral("Future Mac")); // the later record wins
    // store() writes through to the settings as a JSON object keyed by model id. With one entry
    // for each id, the later of two records also wins there.
    const QJsonObject stored = QJsonDocument::fromJson(*d->getData(QStringLiteral("cached_server_mac_models"))).object();
    EXPECT_EQ(stored.value(QStringLiteral("Mac99,1")).toObject().value(QStringLiteral("deviceFamily")).toString(), QStringLiteral("macmini"));
    // A new process: the first lookup already knows the stored names.
    ModelCatalogue next(*d);
    EXPECT_EQ(next.marketingName(QStringLiteral("Mac99,1")), QStringLiteral("Future Mac"));
    // An empty list clears it.
    next.store({}, QStringLiteral("Mac"));
    // No built-in table knows this id, so once the server names are cleared the lookup falls back
    // to the id itself.
    EXPECT_EQ(next.marketingName(QStringLiteral("Mac99,1")), QStringLiteral("Mac99,1"));
    EXPECT_EQ(c.divergenceLog({}, QStringLiteral("Mac")),
        QStringList{QStringLiteral("[MachineInfoManager/Models] 📡 Nenhum modelo retornado pelo servidor.")});
}

TEST(Catalogue, DivergenceLog)
{
    ScopedDefaults d;
    ModelCatalogue c(*d);
    // One record equal to the built-in entry, one with another name and no family, and one id the
    // tables do not have. Each lands in a different part of the log.
    const QList<ServerMacModel> models{{QStringLiteral("Mac14,2"), QStringLiteral("MacBook Air M2"), QStringLiteral("macbook")},
        {QStringLiteral("Mac15,3"), QStringLiteral("MBP 14"), QStringLiteral("")},
        {QStringLiteral("Mac77,1"), QStringLiteral("New"), QStringLiteral("imac")}};
    c.store(models, QStringLiteral("Mac15,3"));
    // The log compares with the built-in tables, not with the names now in force. After the store
    // above, the latter would make the renamed model look identical, and the count below would not
    // be 1.
    const QStringList log = c.divergenceLog(models, QStringLiteral("Mac15,3"));
    EXPECT_TRUE(log.contains(QStringLiteral("   Modelos idênticos à base local: 1")));
    EXPECT_TRUE(log.contains(QStringLiteral("         - Server: \"MBP 14\" (PREVALECE)")));
    EXPECT_TRUE(log.contains(QStringLiteral("   [1] ID: 'Mac77,1' -> Nome: \"New\" | Categoria: imac")));
    EXPECT_TRUE(log.contains(QStringLiteral("   • Nome Comercial Ativo:  \"MBP 14\"")));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "   ⚠️ Esta máquina possui divergência personalizada aplicada do servidor (Local era: \"MacBook Pro 14\" M3\" [macbook]).")));
    EXPECT_EQ(log.last(), QString(80, QLatin1Char('=')));
}

TEST(Catalogue, ConcurrentStoreAndLookup)
{
    ScopedDefaults d;
    ModelCatalogue c(*d);
    std::atomic<bool> stop{false};
    // A lookup during a store may see the built-in name or either stored name, but never the bare
    // id or a half-written text. A failed ASSERT leaves only this lambda and so ends the reader,
    // while the main thread goes on to join it.
    std::thread reader([&] {
        while (!stop) {
            const QString n = c.marketingName(QStringLiteral("Mac15,3"));
            ASSERT_TRUE(n == QStringLiteral("MacBook Pro 14\" M3") || n == QStringLiteral("A") || n == QStringLiteral("B"));
        }
    });
    // Odd rounds store A and even ones B. The last round is 199, so A is the name that must
    // remain.
    for (int i = 0; i < 200; ++i)
        c.store({{QStringLiteral("Mac15,3"), i % 2 ? QStringLiteral("A") : QStringLiteral("B"), QStringLiteral("macbook")}},
            QStringLiteral("x"));
    stop = true;
    // The reader uses the catalogue by reference and has to be finished before the last check and
    // before the catalogue goes out of scope.
    reader.join();
    EXPECT_EQ(c.marketingName(QStringLiteral("Mac15,3")), QStringLiteral("A"));
}

TEST(MachineInfo, ProcessorReleaseAndGraphics)
{
    // Four processor entries share two pairs of physical id and core id, (0, 0) and (0, 1), which
    // gives 4 threads on 2 cores. The last two entries carry no model name, so one from an earlier
    // entry has to do.
    const CpuInfo intel = parseCpuInfo(
        QStringLiteral("processor\t: 0\nmodel name\t: Intel(R) Core(TM) i7-8650U\nphysical id\t: 0\ncore id\t\t: 0\n\n"
                       "processor\t: 1\nmodel name\t: Intel(R) Core(TM) i7-8650U\nphysical id\t: 0\ncore id\t\t: 1\n\n"
                       "processor\t: 2\nphysical id\t: 0\ncore id\t\t: 0\n\nprocessor\t: 3\nphysical id\t: 0\ncore id\t\t: 1\n"));
    EXPECT_EQ(intel.brand, QStringLiteral("Intel(R) Core(TM) i7-8650U"));
    EXPECT_EQ(intel.cores, 2);
    EXPECT_EQ(intel.threads, 4);
    // Without a model name the board's Model line serves as the brand, and without core ids each
    // processor counts as a core.
    const CpuInfo arm = parseCpuInfo(QStringLiteral("processor\t: 0\nprocessor\t: 1\nModel\t\t: Raspberry Pi 4 Model B\n"));
    EXPECT_EQ(arm.brand, QStringLiteral("Raspberry Pi 4 Model B"));
    EXPECT_EQ(arm.cores, 2);

    EXPECT_EQ(parseOsRelease(
                  QStringLiteral("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n")),
        QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    // PRETTY_NAME is preferred wherever it stands, so taking the first name in the file would not
    // do. Here it comes second, and the value before it has no quotes.
    EXPECT_EQ(parseOsRelease(QStringLiteral("NAME=Arch Linux\nPRETTY_NAME=\"Arch Linux\"\n")), QStringLiteral("Arch Linux"));

    // Vendors start at the margin and their devices follow indented by a tab, so a device id only
    // has meaning below its vendor.
    const QString ids = QStringLiteral(
        "# comment\n8086  Intel Corporation\n\t3e9b  CoffeeLake-H GT2 [UHD Graphics 630]\n"
        "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n\t67df  Ellesmere [Radeon RX 470/480/570/570X/580/580X/590]\n"
        "10de  NVIDIA Corporation\n\t1c82  GP107 [GeForce GTX 1050 Ti]\n");
    MachineTree t;
    // Writes the three sysfs attributes of one PCI device. The values keep their 0x prefix and
    // newline, as the kernel prints them, so the reader has to strip both.
    auto pci = [&](const char* slot, const char* cls, const char* vendor, const char* device) {
        t.write(QStringLiteral("sys/bus/pci/devices/%1/class").arg(QLatin1String(slot)), cls);
        t.write(QStringLiteral("sys/bus/pci/devices/%1/vendor").arg(QLatin1String(slot)), vendor);
        t.write(QStringLiteral("sys/bus/pci/devices/%1/device").arg(QLatin1String(slot)), device);
    };
    pci("0000:00:02.0", "0x030000\n", "0x8086\n", "0x3e9b\n");
    pci("0000:00:1f.3", "0x040300\n", "0x8086\n", "0xa348\n"); // audio: not a display controller
    pci("0000:01:00.0", "0x030000\n", "0x1002\n", "0x67df\n");
    const GpuNames g = detectGpus(t.root() + QStringLiteral("/sys"), ids);
    // The text in brackets is preferred to the chip name, and Graphics is shortened to Gfx. The
    // NVIDIA card is listed in the ids but absent from the tree, so it must not appear.
    EXPECT_EQ(g.description(), QStringLiteral("Intel UHD Gfx 630\nAMD Radeon RX 470/480/570/570X/580/580X/590"));
    EXPECT_EQ(detectGpus(t.root() + QStringLiteral("/nothing"), ids).description(), QStringLiteral("--"));
}

TEST(MachineInfo, BatteryTextsSerialMaskAndDisplays)
{
    ScopedDefaults d;
    MachineInfo i;
    BatteryHardwareSnapshot s;
    // 4410 / 5103 is 0.864, shown as 86 %, and the wear is the remaining 14 %.
    s.rawMaximumCapacity = 4410;
    s.designCapacity = 5103;
    s.cycleCount = 312;
    fillBatteryTexts(i, s);
    EXPECT_EQ(i.batteryMaximumCapacity, QStringLiteral("86% (4410 mAh)"));
    EXPECT_EQ(i.batteryWear, QStringLiteral("14%"));
    EXPECT_EQ(i.batteryCycleCount, QStringLiteral("312"));
    EXPECT_EQ(i.batteryHealth, localized("battery_health_good"));
    // A new battery can hold more than its design capacity. 5200 of 5000 would be a wear of -4 %,
    // which is held at 0.
    s.rawMaximumCapacity = 5200;
    s.designCapacity = 5000;
    fillBatteryTexts(i, s);
    EXPECT_EQ(i.batteryWear, QStringLiteral("0%"));
    BatteryHardwareSnapshot noDesign;
    noDesign.cycleCount = 7;
    // Health and wear need the design capacity, the cycle count does not. The same object is
    // filled again, so a text that cannot be worked out has to replace the old 0% instead of
    // leaving it.
    fillBatteryTexts(i, noDesign);
    EXPECT_EQ(i.batteryCycleCount, QStringLiteral("7"));
    EXPECT_EQ(i.batteryHealth, localized("unavailable"));
    EXPECT_EQ(i.batteryWear, localized("unavailable"));
    // No battery at all gives --, which differs from a battery with a figure that is unavailable.
    fillBatteryTexts(i, std::nullopt);
    EXPECT_EQ(i.batteryCycleCount, QStringLiteral("--"));

    const QString eight = QString(QChar(0x2022)).repeated(8);
    // The first four and last three characters stay. Five are hidden behind four dots, so the mask
    // does not tell the length.
    EXPECT_EQ(maskedSerial(QStringLiteral("C02ABCDEF123"), true),
        QStringLiteral("C02A") + QString(QChar(0x2022)).repeated(4) + QStringLiteral("123"));
    EXPECT_EQ(maskedSerial(QStringLiteral("C02ABCDEF123"), false), QStringLiteral("C02ABCDEF123"));
    // Eight characters are masked completely, and so is the placeholder below, which would
    // otherwise show that no serial is known.
    EXPECT_EQ(maskedSerial(QStringLiteral("12345678"), true), eight);
    EXPECT_EQ(maskedSerial(QStringLiteral("--"), true), eight);

    // 1512 x 982 at scale 2 is 3024 x 1964 real pixels. At scale 1 that line is left out.
    EXPECT_EQ(displayDescription(QStringLiteral("eDP-1"), 1512, 982, 2), QStringLiteral("eDP-1\n1512x982\nRetina 3024x1964"));
    // A fractional width is cut off, not rounded: 1920.7 gives 1920.
    EXPECT_EQ(displayDescription(QStringLiteral("HDMI-1"), 1920.7, 1080, 1), QStringLiteral("HDMI-1\n1920x1080"));
    EXPECT_EQ(displayDescription(QString(), 800, 600, 1), QStringLiteral("800x600"));
    MachineInfo fresh;
    // Each field starts as the placeholder, so one that no reader fills still shows something.
    for (const QVariant& v : fresh.toMap())
        EXPECT_EQ(v.toString(), QStringLiteral("--"));
}

TEST(MachineInfo, ReadFromAFixtureMachine)
{
    ScopedDefaults d;
    MachineTree t;
    t.write(QStringLiteral("proc/cpuinfo"), "processor\t: 0\nmodel name\t: AMD Ryzen 7 5800U\nphysical id\t: 0\ncore id\t: 0\n");
    // 16 GiB in KiB, which is 17179869184 bytes and reads as 17.18 GB in decimal units.
    t.setMemory(16 * 1024 * 1024, 1000, 1000, 0);
    // 8100.5 s are 7200 + 900 and a half, thus 2 h 15 min with the rest dropped.
    t.setUptime(8100.5);
    // There is no PRETTY_NAME here, so the system's name has to be put together from NAME and
    // VERSION.
    t.write(QStringLiteral("etc/os-release"), "NAME=\"Fedora Linux\"\nVERSION=\"39 (Workstation Edition)\"\n");
    FixedHostInfo host(QStringLiteral("x"), QStringLiteral("x86_64"), std::nullopt, QStringLiteral("Mac15,3"));
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("pt"));
    MachineInfo info = readMachine({t.root(), QStringLiteral("/nonexistent")}, host);
    EXPECT_EQ(info.processor, QStringLiteral("AMD Ryzen 7 5800U\n1 núcleos, 1 threads"));
    // Fault: the cores and threads and the uptime stayed English in every other language, and
    // the memory figure is written as every byte count of that language is.
    const struct {
        const char* language;
        const char* processor;
        const char* uptime;
        const char* memory;
    } translated[] = {{"de", "1 Kerne, 1 Threads", "2 Std. 15 Min.", "17,18 GB"}, {"ja", "1コア、1スレッド", "2時間15分", "17.18 GB"},
        {"ru", "Ядер: 1, потоков: 1", "2 ч. 15 мин", "17,18 ГБ"}};
    for (const auto& c : translated) {
        d->setString(QStringLiteral("appLanguage"), QString::fromLatin1(c.language));
        // The texts are composed in the language set at the time of reading, so each change of
        // language needs a new reading.
        const MachineInfo shown = readMachine({t.root(), QStringLiteral("/nonexistent")}, host);
        EXPECT_EQ(shown.processor, QStringLiteral("AMD Ryzen 7 5800U\n") + QString::fromUtf8(c.processor)) << c.language;
        EXPECT_EQ(shown.uptime, QString::fromUtf8(c.uptime)) << c.language;
        EXPECT_EQ(shown.memory, QString::fromUtf8(c.memory)) << c.language;
    }
    d->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    info = readMachine({t.root(), QStringLiteral("/nonexistent")}, host);
    EXPECT_EQ(info.memory, QStringLiteral("17.18 GB"));
    EXPECT_EQ(info.osVersion, QStringLiteral("Fedora Linux 39 (Workstation Edition)"));
    EXPECT_EQ(info.uptime, QStringLiteral("2h 15m"));
    EXPECT_EQ(info.serialNumber, QStringLiteral("--"));
    EXPECT_EQ(info.batteryWear, QStringLiteral("--"));
    ModelCatalogue c(*d);
    // Adds what the reading left open: name and year from the catalogue by the host's model id,
    // and the display texts joined by an empty line.
    completeOnMainThread(info, c, {QStringLiteral("a\n1x1"), QStringLiteral("b\n2x2")});
    EXPECT_EQ(info.marketingName, QStringLiteral("MacBook Pro 14\" M3"));
    EXPECT_EQ(info.productionYear, QStringLiteral("2023"));
    EXPECT_EQ(info.display, QStringLiteral("a\n1x1\n\nb\n2x2"));
}

namespace {

// A machine whose model takes until the test lets it answer.
class HeldHostInfo final : public HostInfo {
public:
    QString operatingSystemVersion() const override { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); }
    QString cpuArchitecture() const override { return QStringLiteral("x86_64"); }
    std::optional<QString> hardwareSerialNumber() const override { return std::nullopt; }
    // Reports that the reader has arrived, then blocks it until release(). Waiting gives up the
    // mutex, without which neither waitUntilEntered() nor release() could get in.
    QString hardwareModelIdentifier() const override
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_wake.notify_all();
        m_wake.wait(lock, [&] { return m_released; });
        return QStringLiteral("--");
    }
    // Returns at once if the reader is already inside, because the flag is tested before waiting.
    // A notification sent earlier is therefore not lost.
    void waitUntilEntered() const
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_entered; });
    }
    // The flag stays set, so any later question for the model is answered without blocking.
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }

private:
    // Mutable because the const overrides lock, wait and set m_entered. Both flags are touched
    // only under this mutex.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;
    mutable bool m_entered = false;
    bool m_released = false;
};

} // namespace

// The machine is read on a thread the manager owns, not on the process-wide pool.
TEST(MachineInfoManager, ReadsTheMachineOnAThreadOfItsOwn)
{
    HeldHostInfo host;
    // Has to come before the manager is made, since its construction alone starts the reading that
    // asks this host.
    HostInfo::setShared(&host);
    // Work left in the pool by earlier tests would be counted below and spoil the check for 0.
    QThreadPool::globalInstance()->waitForDone();
    auto manager = std::make_unique<MachineInfoManager>();
    // From here until release() the reading is certainly under way, so an idle pool proves that it
    // runs elsewhere and not that it is already over.
    host.waitUntilEntered();
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0) << "the reading runs on the process-wide pool";
    // The order matters. The reader must be let go before the manager is destroyed, and the shared
    // host, a local of this test, is withdrawn only when the manager is gone.
    host.release();
    manager.reset();
    HostInfo::setShared(nullptr);
}
