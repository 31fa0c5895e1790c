/*
 * Lists the user's graphical applications from the process table and asks them to end.
 * applications() passes each pid through application(), which returns nothing for a process that
 * is no such application or has gone meanwhile. An App carries the start time next to the pid, and
 * requestTermination() hands both back so that a reused number is not signalled.
 */
#include "platform/RunningApps.h"

#include "platform/ProcessIcons.h"
#include "platform/ProcessTable.h"

#include <algorithm>
#include <atomic>

namespace sz {

namespace {
std::atomic<RunningApps*> g_shared{nullptr};
} // namespace

RunningApps& RunningApps::shared()
{
    static ProcRunningApps system;
    RunningApps* r = g_shared.load(std::memory_order_acquire);
    return r ? *r : system;
}

void RunningApps::setShared(RunningApps* apps) { g_shared.store(apps, std::memory_order_release); }

std::optional<RunningApps::App> ProcRunningApps::application(qint32 pid) const
{
    if (pid <= 0)
        return std::nullopt;
    const ProcessTable table(m_proc);
    const auto owner = table.owner(pid);
    // Each read happens only if the one before it succeeded, so a value in env means that stat and
    // owner hold one too.
    const auto stat = owner ? table.stat(pid) : std::nullopt;
    const auto env = stat ? table.environment(pid) : std::nullopt;
    if (!env || !ProcessTable::isGraphicalApplication(*stat, *owner, *env))
        return std::nullopt;
    App app;
    app.processIdentifier = pid;
    app.name = table.name(pid);
    app.executablePath = table.executablePath(pid);
    // The icon of the desktop entry that starts its program, else the theme's for any program.
    app.iconName = ProcessIconIndex::shared().iconFor(app.executablePath, app.name);
    if (app.iconName.isEmpty())
        app.iconName = QStringLiteral("application-x-executable");
    app.startTime = stat->startTime;
    return app;
}

QList<RunningApps::App> ProcRunningApps::applications() const
{
    QList<qint64> pids = ProcessTable(m_proc).pids();
    // The table lists pids in the order of their names as text, so they are sorted by number here.
    std::sort(pids.begin(), pids.end());
    QList<App> apps;
    for (qint64 pid : pids)
        if (auto app = application(qint32(pid)))
            apps << *app;
    return apps;
}

RunningApps::TerminationResult ProcRunningApps::requestTermination(const App& app)
{
    switch (ProcessTable(m_proc).requestEnd(ProcessIdentity{app.processIdentifier, app.startTime})) {
    case ProcessTable::EndResult::Requested: return TerminationResult::Requested;
    case ProcessTable::EndResult::NoSuchProcess: return TerminationResult::NoSuchProcess;
    // Leaves the switch for the return below, which also covers a value outside the cases.
    case ProcessTable::EndResult::Denied: break;
    }
    return TerminationResult::Denied;
}

} // namespace sz
