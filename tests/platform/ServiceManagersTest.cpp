// The service managers asked over D-Bus, against a stand-in of systemd's interface on a bus of
// the test's own and on a socket of its own (as the user's manager listens in the runtime folder).
#include "platform/ServiceManagers.h"
#include "support/PrivateBus.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTemporaryDir>

#include <atomic>
#include <future>
#include <map>

using namespace sz;
using namespace std::chrono_literals;

namespace {

// systemd's unit objects as systemctl show reads them: Properties.Get on each unit's object, whose
// path is the unit's name escaped. Answers only the paths it was given (any other is unknown),
// or, while silent, nothing at all.
class StandInManager final : public QDBusVirtualObject {
public:
    // Object path -> interface -> property -> value.
    std::map<QString, std::map<QString, std::map<QString, QVariant>>> objects;
    std::atomic<bool> silent = false;
    std::atomic<int> received = 0;

    void addUnit(const QString& path, const QString& id, const QString& fileState, const QString& active, std::optional<quint32> mainPid)
    {
        auto& o = objects[path];
        o[QStringLiteral("org.freedesktop.systemd1.Unit")] = {
            {QStringLiteral("Id"), id}, {QStringLiteral("UnitFileState"), fileState}, {QStringLiteral("ActiveState"), active}};
        if (mainPid)
            o[QStringLiteral("org.freedesktop.systemd1.Service")] = {{QStringLiteral("MainPID"), QVariant::fromValue(*mainPid)}};
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        ++received;
        if (silent)
            return true;
        const QString iface = message.arguments().value(0).toString(), property = message.arguments().value(1).toString();
        const auto o = objects.find(message.path());
        if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties") || message.member() != QLatin1String("Get")
            || o == objects.end()) {
            connection.send(message.createErrorReply(QDBusError::UnknownObject, QStringLiteral("no such unit")));
            return true;
        }
        const auto i = o->second.find(iface);
        if (i == o->second.end() || !i->second.contains(property)) {
            connection.send(message.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("no such property")));
            return true;
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(i->second.at(property)))));
        return true;
    }
};

const QString kUnits = QStringLiteral("/org/freedesktop/systemd1/unit");

// The stand-in registered as the manager on the bus at `address`.
struct OnBus {
    explicit OnBus(const QString& address, const QString& name) : bus(QDBusConnection::connectToBus(address, name))
    {
        ok = bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.systemd1"))
            && bus.registerVirtualObject(kUnits, &manager, QDBusConnection::SubPath);
    }
    ~OnBus()
    {
        bus.unregisterObject(kUnits, QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(bus.name());
    }
    StandInManager manager;
    QDBusConnection bus;
    bool ok = false;
};

// Asks on a thread of its own while this one runs the stand-in.
ServiceManagers::Answer ask(const ServiceManagers& m, ServiceManagers::Scope scope, const QStringList& names,
    ServiceManagers::Fields fields = ServiceManagers::Fields::All, std::chrono::milliseconds timeout = 20s, std::stop_token stop = {})
{
    auto f = std::async(std::launch::async, [&] { return m.units(scope, names, fields, timeout, stop); });
    test::waitUntil([&] { return f.wait_for(0s) == std::future_status::ready; }, 30000);
    return f.get();
}

} // namespace

TEST(ServiceManagers, EachUnitsStatesAreAskedOfItsObjectAsSystemctlShowReadsThem)
{
    test::PrivateBus daemon;
    ASSERT_FALSE(daemon.address().isEmpty()) << "no dbus-daemon";
    OnBus system(daemon.address(), QStringLiteral("stand-in-system"));
    ASSERT_TRUE(system.ok);
    // A name's every byte but letters and digits is "_" and its hex in the object's path.
    system.manager.addUnit(kUnits + QStringLiteral("/notes_2dsync_2eservice"), QStringLiteral("notes-sync.service"),
        QStringLiteral("enabled"), QStringLiteral("active"), 4242);
    system.manager.addUnit(kUnits + QStringLiteral("/backup_2etimer"), QStringLiteral("backup.timer"), QStringLiteral("enabled"),
        QStringLiteral("active"), std::nullopt);
    // An alias answers with the name of the unit it stands for.
    system.manager.addUnit(kUnits + QStringLiteral("/dbus_2dorg_2ealias_2eservice"), QStringLiteral("dbus.service"),
        QStringLiteral("static"), QStringLiteral("active"), 77);
    test::PrivateBus sessionBus; // with no manager on it
    const auto managers = ServiceManagers::at({daemon.address(), sessionBus.address(), {}});
    using S = ServiceManagers::Answer::Status;

    const auto a = ask(
        *managers, ServiceManagers::Scope::System, {"notes-sync.service", "backup.timer", "dbus-org.alias.service", "gone.service"});
    ASSERT_EQ(a.status, S::Answered);
    EXPECT_EQ(a.units.size(), 3) << "a unit whose object does not answer is left out";
    const UnitState n = a.units.value(QStringLiteral("notes-sync.service"));
    EXPECT_EQ(n.mainPid, 4242);
    EXPECT_EQ(n.unitFileState, QStringLiteral("enabled"));
    EXPECT_EQ(n.activeState, QStringLiteral("active"));
    EXPECT_EQ(a.units.value(QStringLiteral("backup.timer")).mainPid, 0) << "a timer has no main process";
    EXPECT_EQ(a.units.value(QStringLiteral("dbus.service")).mainPid, 77);

    // The refresh asks only for the id and the main process.
    const int before = system.manager.received;
    const auto r = ask(*managers, ServiceManagers::Scope::System, {"notes-sync.service"}, ServiceManagers::Fields::MainProcess);
    ASSERT_EQ(r.status, S::Answered);
    EXPECT_EQ(r.units.value(QStringLiteral("notes-sync.service")).mainPid, 4242);
    EXPECT_TRUE(r.units.value(QStringLiteral("notes-sync.service")).unitFileState.isEmpty());
    EXPECT_EQ(system.manager.received - before, 2);

    // Nobody answers for the user's manager on that bus, and it has no socket: unreachable.
    EXPECT_EQ(ask(*managers, ServiceManagers::Scope::User, {"notes-sync.service"}).status, S::Unreachable);
    // No bus at all: the same.
    const auto nowhere = ServiceManagers::at(
        {QStringLiteral("unix:path=/nonexistent/sz-bus"), QStringLiteral("unix:path=/nonexistent/sz-bus"), {}});
    EXPECT_EQ(ask(*nowhere, ServiceManagers::Scope::System, {"notes-sync.service"}).status, S::Unreachable);
    // An empty list asks nothing.
    EXPECT_EQ(ask(*nowhere, ServiceManagers::Scope::System, {}).status, S::Answered);
}

TEST(ServiceManagers, AManagerThatDoesNotAnswerTimesOutAndTheStopEndsTheWait)
{
    test::PrivateBus daemon;
    ASSERT_FALSE(daemon.address().isEmpty()) << "no dbus-daemon";
    OnBus user(daemon.address(), QStringLiteral("stand-in-user"));
    ASSERT_TRUE(user.ok);
    user.manager.silent = true;
    const auto managers = ServiceManagers::at({daemon.address(), daemon.address(), {}});
    using S = ServiceManagers::Answer::Status;
    EXPECT_EQ(
        ask(*managers, ServiceManagers::Scope::User, {"a.service", "b.service"}, ServiceManagers::Fields::All, 300ms).status, S::TimedOut);

    // A stop while the questions are under way ends them, however long the time-out.
    std::stop_source stop;
    const int before = user.manager.received;
    auto f = std::async(std::launch::async,
        [&] { return managers->units(ServiceManagers::Scope::User, {"a.service"}, ServiceManagers::Fields::All, 600s, stop.get_token()); });
    ASSERT_TRUE(test::waitUntil([&] { return user.manager.received - before == 4; }, 30000));
    stop.request_stop();
    ASSERT_TRUE(test::waitUntil([&] { return f.wait_for(0s) == std::future_status::ready; }, 30000)) << "the stop did not end the wait";
    EXPECT_EQ(f.get().status, S::Stopped);
}

// Where the session's bus has no user manager on it (a session bus of its own), the manager's
// own socket answers, as it answers systemctl --user.
TEST(ServiceManagers, TheUsersManagerIsAskedOnItsOwnSocketWhenTheBusHasNone)
{
    test::PrivateBus daemon;
    ASSERT_FALSE(daemon.address().isEmpty()) << "no dbus-daemon";
    QTemporaryDir runtime;
    const QString socket = runtime.path() + QStringLiteral("/private");
    QDBusServer server(QStringLiteral("unix:path=") + socket);
    ASSERT_TRUE(server.isConnected());
    StandInManager manager;
    manager.addUnit(kUnits + QStringLiteral("/agent_2eservice"), QStringLiteral("agent.service"), QStringLiteral("enabled"),
        QStringLiteral("active"), 420);
    QObject::connect(&server, &QDBusServer::newConnection,
        [&](const QDBusConnection& c) { QDBusConnection(c).registerVirtualObject(kUnits, &manager, QDBusConnection::SubPath); });
    const auto managers = ServiceManagers::at({daemon.address(), daemon.address(), socket});
    const auto a = ask(*managers, ServiceManagers::Scope::User, {"agent.service"});
    ASSERT_EQ(a.status, ServiceManagers::Answer::Status::Answered);
    EXPECT_EQ(a.units.value(QStringLiteral("agent.service")).mainPid, 420);
}
