#pragma once

#include "platform/RunningApps.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace sz::test {

// A fixed set of running applications; termination requests are recorded and answered as set.
class FakeRunningApps final : public RunningApps {
public:
    void add(qint32 pid, const QString& name, const QString& executablePath = {})
    {
        m_apps.insert(pid, App{pid, name, QStringLiteral("application-x-executable"), executablePath});
    }
    void remove(qint32 pid) { m_apps.remove(pid); }
    void setTerminationAnswer(TerminationResult r) { m_answer = r; }

    std::optional<App> application(qint32 pid) const override
    {
        const auto it = m_apps.constFind(pid);
        return it == m_apps.constEnd() ? std::nullopt : std::optional<App>(*it);
    }
    QList<App> applications() const override
    {
        QList<qint32> pids = m_apps.keys();
        std::sort(pids.begin(), pids.end());
        QList<App> out;
        for (qint32 pid : pids)
            out << m_apps.value(pid);
        return out;
    }
    TerminationResult requestTermination(const App& app) override
    {
        const qint32 pid = app.processIdentifier;
        terminationRequests.append(pid);
        if (!m_apps.contains(pid) || m_apps.value(pid).startTime != app.startTime)
            return TerminationResult::NoSuchProcess;
        return m_answer;
    }

    QList<qint32> terminationRequests;

private:
    QHash<qint32, App> m_apps;
    TerminationResult m_answer = TerminationResult::Requested;
};

class ScopedRunningApps {
public:
    explicit ScopedRunningApps(RunningApps& a) { RunningApps::setShared(&a); }
    ~ScopedRunningApps() { RunningApps::setShared(nullptr); }
};

} // namespace sz::test
