#pragma once

#include "platform/ServiceManagers.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <mutex>

namespace sz::test {

// Service managers that answer from the test's tables, and record what they were asked. A unit
// the table does not name is answered as a manager answers a unit it has no file for.
class FakeServiceManagers final : public ServiceManagers {
public:
    struct Manager {
        std::map<QString, UnitState> units; // by the name asked for
        bool reachable = true;
        bool timesOut = false; // answers as a manager that did not answer within the time-out
    };
    struct Call {
        Scope scope;
        QStringList names;
        Fields fields;
    };
    // Called first, outside the lock: what it returns, other than Answered, is the answer (a case
    // that waits for other calls, or for the stop, waits here).
    using Gate = std::function<Answer::Status(Scope, const std::stop_token&)>;

    Manager& manager(Scope s) { return s == Scope::User ? user : system; }
    void set(Scope s, const QString& unit, qint32 mainPid, const QString& fileState, const QString& active = QStringLiteral("active"))
    {
        std::lock_guard g(mutex);
        manager(s).units[unit] = UnitState{unit, mainPid, fileState, active};
    }
    QList<Call> calls() const
    {
        std::lock_guard g(mutex);
        return m_calls;
    }
    int callCount(Scope s) const
    {
        std::lock_guard g(mutex);
        int n = 0;
        for (const Call& c : m_calls)
            n += c.scope == s;
        return n;
    }

    Answer units(Scope scope, const QStringList& names, Fields fields, std::chrono::milliseconds, std::stop_token stop) const override
    {
        if (names.isEmpty())
            return {Answer::Status::Answered, {}};
        Gate g;
        {
            std::lock_guard lock(mutex);
            m_calls.append({scope, names, fields});
            g = gate;
        }
        if (g)
            if (const Answer::Status s = g(scope, stop); s != Answer::Status::Answered)
                return {s, {}};
        std::lock_guard lock(mutex);
        const Manager& m = scope == Scope::User ? user : system;
        if (!m.reachable)
            return {};
        if (m.timesOut)
            return {Answer::Status::TimedOut, {}};
        Answer out{Answer::Status::Answered, {}};
        for (const QString& name : names) {
            const auto it = m.units.find(name);
            UnitState u = it == m.units.end() ? UnitState{name, 0, QStringLiteral("disabled"), QStringLiteral("inactive")} : it->second;
            if (fields == Fields::MainProcess)
                u.unitFileState.clear(), u.activeState.clear();
            out.units.insert(u.id, u);
        }
        return out;
    }

    mutable std::mutex mutex;
    Manager user, system;
    Gate gate;

private:
    mutable QList<Call> m_calls;
};

} // namespace sz::test
