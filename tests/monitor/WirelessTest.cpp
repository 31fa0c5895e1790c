// The Wi-Fi link from NetworkManager, for machines without `iw`: a stand-in of its D-Bus objects
// on a private bus.
#include "MonitorFixture.h"

#include "monitor/MonitorSources.h"
#include "platform/Wireless.h"
#include "support/PrivateBus.h"
#include "support/TestEnvironment.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QtConcurrent>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

namespace {

// Publishes a small NetworkManager on a private bus and checks which link the wireless query finds
// there and what the monitor makes of it. The manager lists device paths, a device points to its
// access point, and the access point holds the name and strength, so a reader follows three
// objects in turn. These objects live on the main thread and are answered from there, which is why
// each query runs on a worker thread. The service name is claimed only after every object is
// registered.
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");

class FakeManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
public:
    QList<QDBusObjectPath> devices;
public slots:
    QList<QDBusObjectPath> GetDevices() { return devices; }
};

// One D-Bus path must offer two interfaces here, and a QObject carries only one interface name, so
// each interface is an adaptor attached to the same device object.
class DeviceAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device")
    Q_PROPERTY(uint DeviceType MEMBER type)
    Q_PROPERTY(QString Interface MEMBER interface)
public:
    explicit DeviceAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    uint type = 0;
    QString interface;
};

class WirelessAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device.Wireless")
    Q_PROPERTY(QDBusObjectPath ActiveAccessPoint MEMBER accessPoint)
public:
    explicit WirelessAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    // D-Bus has no empty object path, so "/" stands for not being joined to an access point.
    QDBusObjectPath accessPoint{QStringLiteral("/")};
};

// The name travels as raw bytes and the strength as a single D-Bus byte, so the field types
// matter: a QString or int would change the signature a reader sees.
class FakeAccessPoint : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.AccessPoint")
    Q_PROPERTY(QByteArray Ssid MEMBER ssid)
    Q_PROPERTY(uchar Strength MEMBER strength)
public:
    QByteArray ssid;
    uchar strength = 0;
};

// A device object with its two interfaces; a wired one has no wireless interface.
struct FakeDevice {
    // Must stay the first member: the adaptors take it as parent while the struct is built, and it
    // deletes them when it goes.
    QObject object;
    DeviceAdaptor* device = new DeviceAdaptor(&object);
    WirelessAdaptor* wireless = nullptr;
    FakeDevice(uint type, const QString& interface)
    {
        device->type = type;
        device->interface = interface;
        if (type == 2)
            wireless = new WirelessAdaptor(&object);
    }
};

// Runs a blocking query on a worker thread while the main thread waits and serves the D-Bus calls.
// Called directly on the main thread, the query would block the very thread that has to answer it
// and run into its timeout.
template <typename T>
T offMain(std::function<T()> fn)
{
    QFuture<T> f = QtConcurrent::run(fn);
    EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }, 10000));
    return f.result();
}

} // namespace

TEST(NetworkManagerWireless, TheActiveAccessPointOfTheWiFiDeviceNamesTheLink)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-nm"));
    ASSERT_TRUE(service.isConnected());
    FakeManager manager;
    FakeDevice wired(1, QStringLiteral("eth0"));
    // Keeps the default path "/", so it is a wireless device that must yield no link.
    FakeDevice idle(2, QStringLiteral("wlan1")); // a second radio, joined to nothing
    FakeDevice radio(2, QStringLiteral("wlan0"));
    FakeAccessPoint ap;
    // The two escaped bytes are é in UTF-8, so the check below also covers decoding the name.
    ap.ssid = QByteArrayLiteral("Caf\xc3\xa9 Gast");
    ap.strength = 64;
    radio.wireless->accessPoint = QDBusObjectPath(QStringLiteral("/org/freedesktop/NetworkManager/AccessPoint/7"));
    const QString base = QStringLiteral("/org/freedesktop/NetworkManager");
    ASSERT_TRUE(service.registerObject(base, &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerObject(base + QStringLiteral("/Devices/1"), &wired.object, QDBusConnection::ExportAdaptors));
    ASSERT_TRUE(service.registerObject(base + QStringLiteral("/Devices/2"), &idle.object, QDBusConnection::ExportAdaptors));
    ASSERT_TRUE(service.registerObject(base + QStringLiteral("/Devices/3"), &radio.object, QDBusConnection::ExportAdaptors));
    ASSERT_TRUE(service.registerObject(base + QStringLiteral("/AccessPoint/7"), &ap, QDBusConnection::ExportAllProperties));
    for (const char* d : {"/Devices/1", "/Devices/2", "/Devices/3"})
        manager.devices << QDBusObjectPath(base + QLatin1String(d));
    // Claimed last, so whoever finds the name finds the whole object tree and the filled device
    // list.
    ASSERT_TRUE(service.registerService(kService));

    const QList<ManagedWirelessLink> links = offMain<QList<ManagedWirelessLink>>(
        [&] { return wireless::networkManagerLinks(bus.address(), 2000); });
    // Three devices give one link: the wired one has no wireless interface and the idle one no
    // access point.
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].interface, QStringLiteral("wlan0"));
    EXPECT_EQ(links[0].ssid, QStringLiteral("Café Gast"));
    EXPECT_EQ(links[0].strengthPercent, 64);

    // The monitor asks NetworkManager when there is no iw; NetworkManager gives no level in dBm.
    MachineTree tree;
    // The file is there only to create the wireless directory, by which sysfs marks an interface
    // as Wi-Fi.
    tree.write(QStringLiteral("sys/class/net/wlan0/wireless/.keep"), "");
    // Any program started fails the test, which proves that the values come from the bus. The
    // empty output lets the caller carry on.
    FakeProcessRunner runner([](const QString& program, const QStringList&) {
        ADD_FAILURE() << "ran " << program.toStdString();
        return FakeProcessRunner::output("");
    });
    FakePowerProfiles profiles;
    NoSmart smart;
    LinuxMonitorSources sources({tree.root(), tree.root(), QString(), bus.address()}, runner, profiles, smart);
    const MonitorWiFiSnapshot s = offMain<MonitorWiFiSnapshot>([&] { return sources.wifi(); });
    EXPECT_EQ(s.ssid, QStringLiteral("Café Gast"));
    EXPECT_EQ(s.signalQuality, 64);
    EXPECT_FALSE(s.rssi);

    // Without NetworkManager on the bus there is no link.
    service.unregisterService(kService);
    EXPECT_TRUE(offMain<QList<ManagedWirelessLink>>([&] { return wireless::networkManagerLinks(bus.address(), 2000); }).isEmpty());
    // The same source object has just reported a link, so this also shows that an earlier answer
    // is not kept.
    EXPECT_FALSE(offMain<MonitorWiFiSnapshot>([&] { return sources.wifi(); }).ssid);
    // Qt keeps named connections for the whole process, so this one is released by its name.
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-nm"));
}

#include "WirelessTest.moc"
