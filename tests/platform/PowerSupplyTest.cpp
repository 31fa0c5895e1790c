#include "platform/PowerSettings.h"
#include "platform/PowerSupply.h"
#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <gtest/gtest.h>

namespace sz::test {
namespace {

void writeSupply(const QString& root, const QString& name, const QMap<QString, QByteArray>& files)
{
    QDir().mkpath(root + "/" + name);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(root + "/" + name + "/" + it.key());
        f.open(QIODevice::WriteOnly);
        f.write(it.value() + "\n");
    }
}

TEST(PowerSupplyTest, BatteriesFromTheSupplyFolder)
{
    using S = BatteryReading::State;
    struct Case {
        const char* name;
        QMap<QString, QMap<QString, QByteArray>> supplies;
        bool hasBattery;
        std::optional<int> level;
        S state;
        std::optional<qint64> cycles, full, design;
    };
    const QMap<QString, QByteArray> ac = {{"type", "Mains"}, {"online", "1"}};
    const Case cases[] = {
        {"charging, charge figures in µAh",
            {{"AC", ac},
                {"BAT0",
                    {{"type", "Battery"}, {"present", "1"}, {"status", "Charging"}, {"capacity", "64"}, {"cycle_count", "312"},
                        {"charge_full", "4200000"}, {"charge_full_design", "5000000"}}}},
            true, 64, S::charging, 312, 4200, 5000},
        {"discharging, no cycle count",
            {{"BAT0",
                {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "20"}, {"cycle_count", "0"}, {"charge_full", "3000000"},
                    {"charge_full_design", "3100000"}}}},
            true, 20, S::discharging, std::nullopt, 3000, 3100},
        {"full, energy figures only",
            {{"BAT1",
                {{"type", "Battery"}, {"status", "Full"}, {"capacity", "100"}, {"energy_full", "46200000"},
                    {"energy_full_design", "57000000"}, {"voltage_min_design", "11400000"}}}},
            true, 100, S::full, std::nullopt, 4053, 5000}, // to the nearest mAh
        {"two batteries are read as one",
            {{"AC", ac},
                {"BAT0",
                    {{"type", "Battery"}, {"status", "Not charging"}, {"capacity", "95"}, {"cycle_count", "40"}, {"charge_full", "2000000"},
                        {"charge_full_design", "2100000"}, {"charge_now", "1900000"}}},
                {"BAT1",
                    {{"type", "Battery"}, {"status", "Charging"}, {"capacity", "50"}, {"cycle_count", "310"}, {"charge_full", "4000000"},
                        {"charge_full_design", "4200000"}, {"charge_now", "2000000"}}}},
            true, 65, S::charging, 310, 6000, 6300}, // 3900 of 6000 mAh
        {"none", {{"AC", ac}}, false, std::nullopt, S::unknown, std::nullopt, std::nullopt, std::nullopt},
        {"a mouse's battery is no battery of the machine",
            {{"hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "55"}}}}, false, std::nullopt, S::unknown,
            std::nullopt, std::nullopt, std::nullopt},
        {"not present", {{"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "55"}}}}, false, std::nullopt, S::unknown,
            std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        for (auto it = c.supplies.cbegin(); it != c.supplies.cend(); ++it)
            writeSupply(tmp.path(), it.key(), it.value());
        const auto r = SysfsPowerSupply(tmp.path()).battery();
        ASSERT_EQ(r.has_value(), c.hasBattery);
        if (!r)
            continue;
        EXPECT_EQ(r->level, c.level);
        EXPECT_EQ(r->state, c.state);
        EXPECT_EQ(r->cycleCount, c.cycles);
        EXPECT_EQ(r->fullChargeMah, c.full);
        EXPECT_EQ(r->designMah, c.design);
    }
}

// A stand-in of the power profiles daemon on a private bus.
class FakeProfiles : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.hadess.PowerProfiles")
    Q_PROPERTY(QString ActiveProfile READ activeProfile WRITE setActiveProfile)
public:
    QString profile = QStringLiteral("balanced");
    QString activeProfile() const { return profile; }
    void setActiveProfile(const QString& p) { profile = p; }
};

class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.start(
            QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            return;
        while (m_address.isEmpty() && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(3000);
    }
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

template <typename T>
T offMain(std::function<T()> fn)
{
    QFuture<T> f = QtConcurrent::run(fn);
    EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }, 10000));
    return f.result();
}

TEST(PowerSettingsTest, PowerSaverProfileIsTheBatteryLowPowerMode)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-ppd"));
    ASSERT_TRUE(service.isConnected());
    FakeProfiles daemon;
    ASSERT_TRUE(service.registerObject(QStringLiteral("/net/hadess/PowerProfiles"), &daemon, QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(service.registerService(QStringLiteral("net.hadess.PowerProfiles")));

    PowerProfilesSettings settings(bus.address(), 2000);
    EXPECT_EQ(offMain<QString>([&] { return settings.listing(); }), QStringLiteral("Battery Power:\n lowpowermode         0\nAC Power:\n"));
    EXPECT_TRUE(offMain<bool>([&] { return settings.write(PowerSettings::Source::battery, {{"lowpowermode", 1}}); }));
    EXPECT_EQ(daemon.profile, QStringLiteral("power-saver"));
    EXPECT_TRUE(offMain<QString>([&] { return settings.listing(); }).contains("lowpowermode         1"));
    EXPECT_TRUE(offMain<bool>([&] { return settings.write(PowerSettings::Source::battery, {{"lowpowermode", 0}}); }));
    EXPECT_EQ(daemon.profile, QStringLiteral("balanced"));

    daemon.profile = QStringLiteral("performance");
    EXPECT_TRUE(offMain<bool>([&] { return settings.write(PowerSettings::Source::battery, {{"lowpowermode", 0}}); }));
    EXPECT_EQ(daemon.profile, QStringLiteral("performance")) << "only power-saver is turned back";
    EXPECT_FALSE(offMain<bool>([&] { return settings.write(PowerSettings::Source::charger, {{"lowpowermode", 1}}); }));
    EXPECT_FALSE(offMain<bool>([&] { return settings.write(PowerSettings::Source::battery, {{"powernap", 0}}); }));

    service.unregisterService(QStringLiteral("net.hadess.PowerProfiles"));
    EXPECT_EQ(offMain<QString>([&] { return settings.listing(); }), QStringLiteral("Battery Power:\nAC Power:\n")) << "no daemon, no key";
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-ppd"));
}

} // namespace
} // namespace sz::test

#include "PowerSupplyTest.moc"
