#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <stop_token>

namespace sz {

// One unit as its service manager reports it.
struct UnitState {
    QString id;            // the unit's own name: an alias asked for answers with the name it stands for
    qint32 mainPid = 0;    // a service's main process; 0 when none runs, and for every other kind of unit
    QString unitFileState; // "enabled", "disabled", "static", "masked", …
    QString activeState;   // "active", "inactive", "failed", …
};
using UnitStateTable = QHash<QString, UnitState>; // by id

// The state of units as the service managers keep it, asked over their D-Bus interface
// (org.freedesktop.systemd1): the system's manager on the system bus, the user's on the session's
// bus, else on its own socket in the runtime folder (as systemctl --user finds it). No child
// process: a refresh every few seconds costs a few messages. Blocking: never on the main thread;
// safe from several threads at once.
class ServiceManagers {
public:
    enum class Scope { User, System };
    enum class Fields {
        All,         // id, main process, unit file state, active state
        MainProcess, // id and main process only
    };
    struct Answer {
        enum class Status {
            Answered,
            Unreachable, // no such manager can be reached (no bus, nobody owns its name)
            TimedOut,    // it did not answer within the time-out
            Stopped,     // the stop was requested before it answered
        };
        Status status = Status::Unreachable;
        UnitStateTable units; // what it said of the units it knows (Answered only)
    };

    virtual ~ServiceManagers() = default;
    // The state of the named units ("foo.service", "foo.timer"), asked side by side; a unit the
    // manager has no file for is answered as it answers it (no unit file state, inactive). An
    // empty list asks nothing and is answered at once. A requested stop ends the wait at once.
    virtual Answer units(
        Scope scope, const QStringList& names, Fields fields, std::chrono::milliseconds timeout, std::stop_token stop = {}) const = 0;

    // Where the managers are asked: D-Bus addresses of the buses (empty: the machine's system bus;
    // the session's bus at $DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus) and the path of
    // the user manager's own socket, asked when nobody on the user's bus answers for it (empty:
    // none).
    struct Places {
        QString systemBus;
        QString userBus;
        QString userSocket;
    };
    // The machine's managers (the socket $XDG_RUNTIME_DIR/systemd/private).
    static ServiceManagers& shared();
    static std::unique_ptr<ServiceManagers> at(const Places& places);
};

} // namespace sz
