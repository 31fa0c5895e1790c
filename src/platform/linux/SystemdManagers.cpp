#include "platform/ServiceManagers.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QFileInfo>
#include <QList>

#include <mutex>
#include <optional>

namespace sz {

namespace {

const QString kService = QStringLiteral("org.freedesktop.systemd1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kUnit = QStringLiteral("org.freedesktop.systemd1.Unit");
const QString kServiceUnit = QStringLiteral("org.freedesktop.systemd1.Service");

// The manager's object of a unit: its name with every byte but an ASCII letter or digit written
// "_xx" in hexadecimal, below /org/freedesktop/systemd1/unit. Asking that object loads the unit
// as systemctl show does.
QString unitPath(const QString& name)
{
    QString out = QStringLiteral("/org/freedesktop/systemd1/unit/");
    const QByteArray bytes = name.toUtf8();
    if (bytes.isEmpty())
        return out + QLatin1Char('_');
    static const char hex[] = "0123456789abcdef";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) {
            out += QLatin1Char(c);
        } else {
            out += QLatin1Char('_');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

// Errors that say no manager is there to ask, rather than that one unit could not be read.
bool saysUnreachable(const QDBusError& e)
{
    switch (e.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::NoNetwork: return true;
    default: return e.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
    }
}

bool saysTimedOut(const QDBusError& e) { return e.type() == QDBusError::NoReply || e.type() == QDBusError::Timeout; }

using Answer = ServiceManagers::Answer;
using Status = Answer::Status;

// Every unit's properties asked at once on `bus` (the destination left out on a connection to the
// manager itself), the replies awaited in a loop of this thread that the stop ends.
Answer ask(const QDBusConnection& bus, bool direct, const QStringList& names, ServiceManagers::Fields fields,
    std::chrono::milliseconds timeout, const std::stop_token& stop)
{
    if (!bus.isConnected())
        return {};
    struct Asked {
        qsizetype unit;
        enum class Field { Id, MainPid, FileState, ActiveState } field;
        QDBusPendingCall call;
    };
    QEventLoop loop;
    QList<Asked> asked;
    int left = 0;
    const auto get = [&](qsizetype unit, Asked::Field field, const QString& interface, const QString& property) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            direct ? QString() : kService, unitPath(names[unit]), kProperties, QStringLiteral("Get"));
        m << interface << property;
        m.setAutoStartService(false);
        asked.append(Asked{unit, field, bus.asyncCall(m, int(timeout.count()))});
        auto* watcher = new QDBusPendingCallWatcher(asked.last().call, &loop);
        ++left;
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &loop, [&loop, &left] {
            if (--left == 0)
                loop.quit();
        });
    };
    using F = Asked::Field;
    for (qsizetype i = 0; i < names.size(); ++i) {
        get(i, F::Id, kUnit, QStringLiteral("Id"));
        if (names[i].endsWith(QLatin1String(".service")))
            get(i, F::MainPid, kServiceUnit, QStringLiteral("MainPID"));
        if (fields == ServiceManagers::Fields::All) {
            get(i, F::FileState, kUnit, QStringLiteral("UnitFileState"));
            get(i, F::ActiveState, kUnit, QStringLiteral("ActiveState"));
        }
    }
    {
        // Made after the loop and gone before it: a stop from another thread ends the wait.
        const std::stop_callback onStop(stop, [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
        if (left > 0 && !stop.stop_requested())
            loop.exec();
    }
    if (stop.stop_requested())
        return {Status::Stopped, {}};

    QList<std::optional<UnitState>> units(names.size());
    bool timedOut = false;
    for (const Asked& a : asked) {
        QDBusPendingCall call = a.call;
        if (!call.isFinished() || saysTimedOut(call.error())) {
            timedOut = true;
            continue;
        }
        if (call.isError()) {
            if (saysUnreachable(call.error()))
                return {};
            continue; // that unit's property: not known (a unit that is no service has no main process)
        }
        const QVariant value = call.reply().arguments().value(0).value<QDBusVariant>().variant();
        std::optional<UnitState>& u = units[a.unit];
        if (!u)
            u = UnitState{};
        switch (a.field) {
        case F::Id: u->id = value.toString(); break;
        case F::MainPid: u->mainPid = qint32(value.toUInt()); break;
        case F::FileState: u->unitFileState = value.toString(); break;
        case F::ActiveState: u->activeState = value.toString(); break;
        }
    }
    if (timedOut)
        return {Status::TimedOut, {}};
    Answer out{Status::Answered, {}};
    for (const std::optional<UnitState>& u : units)
        if (u && !u->id.isEmpty())
            out.units.insert(u->id, *u);
    return out;
}

class SystemdManagers final : public ServiceManagers {
public:
    explicit SystemdManagers(Places places)
        : m_places(std::move(places)),
          m_name(QStringLiteral("sz-service-managers-%1").arg(quintptr(this), 0, 16))
    {
    }
    ~SystemdManagers() override
    {
        for (const char* which : {"-system", "-user", "-socket"})
            QDBusConnection::disconnectFromBus(m_name + QLatin1String(which));
        QDBusConnection::disconnectFromPeer(m_name + QLatin1String("-socket"));
    }

    Answer units(Scope scope, const QStringList& names, Fields fields, std::chrono::milliseconds timeout, std::stop_token stop) const override
    {
        if (names.isEmpty())
            return {Status::Answered, {}};
        if (scope == Scope::System)
            return ask(bus(QStringLiteral("-system"), m_places.systemBus, QDBusConnection::SystemBus), false, names, fields, timeout, stop);
        Answer a;
        if (const QString address = userBusAddress(); !address.isEmpty())
            a = ask(bus(QStringLiteral("-user"), address, QDBusConnection::SessionBus), false, names, fields, timeout, stop);
        // Where the session's bus is not the user's (a session bus of its own, or none), systemctl
        // --user reaches the manager on its own socket: so does this.
        if (a.status == Status::Unreachable && !m_places.userSocket.isEmpty() && QFileInfo::exists(m_places.userSocket))
            a = ask(socket(), true, names, fields, timeout, stop);
        return a;
    }

private:
    // The session's bus as systemctl --user finds it: $DBUS_SESSION_BUS_ADDRESS, else the user's
    // bus in the runtime folder; none otherwise. Never the D-Bus library's own search, which ends
    // in starting a program to launch a bus where there is a display and no bus: a question every
    // few seconds would start one each time.
    QString userBusAddress() const
    {
        if (!m_places.userBus.isEmpty())
            return m_places.userBus;
        if (const QString a = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); !a.isEmpty())
            return a;
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = runtime + QStringLiteral("/bus");
        return !runtime.isEmpty() && QFileInfo::exists(socket) ? QStringLiteral("unix:path=") + socket : QString();
    }

    // A connection of this object's own, made again once it has gone (a bus that was not there
    // at the first call may be there at a later one).
    QDBusConnection bus(const QString& suffix, const QString& address, QDBusConnection::BusType type) const
    {
        std::lock_guard g(m_mutex);
        const QString name = m_name + suffix;
        QDBusConnection c(name);
        if (c.isConnected())
            return c;
        QDBusConnection::disconnectFromBus(name);
        return address.isEmpty() ? QDBusConnection::connectToBus(type, name) : QDBusConnection::connectToBus(address, name);
    }
    QDBusConnection socket() const
    {
        std::lock_guard g(m_mutex);
        const QString name = m_name + QStringLiteral("-socket");
        QDBusConnection c(name);
        if (c.isConnected())
            return c;
        QDBusConnection::disconnectFromPeer(name);
        return QDBusConnection::connectToPeer(QStringLiteral("unix:path=") + m_places.userSocket, name);
    }

    Places m_places;
    QString m_name;
    mutable std::mutex m_mutex;
};

} // namespace

ServiceManagers& ServiceManagers::shared()
{
    // Never destroyed: its connections would be closed after the program's bus connections are.
    static auto* managers = new SystemdManagers([] {
        Places p;
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty())
            p.userSocket = runtime + QStringLiteral("/systemd/private");
        return p;
    }());
    return *managers;
}

std::unique_ptr<ServiceManagers> ServiceManagers::at(const Places& places) { return std::make_unique<SystemdManagers>(places); }

} // namespace sz
