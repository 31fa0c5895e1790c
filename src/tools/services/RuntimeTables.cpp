/*
 * Turns a list of pids into a table of CPU, memory and start time. Uptime and boot time are read
 * once, then each process on its own; a pid that cannot be read is simply absent from the result.
 */
#include "tools/services/RuntimeTables.h"

#include "platform/ProcessTable.h"

namespace sz::services {

ProcessFigures readProcessFigures(const sz::ProcessTable& table, const QList<qint32>& pids)
{
    ProcessFigures out;
    if (pids.isEmpty())
        return out;
    const std::optional<double> uptime = table.uptime();
    const std::optional<qint64> boot = table.bootTime();
    for (const qint32 pid : pids) {
        if (pid <= 0 || out.contains(pid))
            continue;
        const std::optional<ProcStat> stat = table.stat(pid);
        if (!stat || stat->pid != pid)
            continue;
        ProcessInfo info;
        // Without an uptime the CPU figure is 0, while without a boot time the start stays empty.
        info.cpuPercent = uptime ? sz::ProcessTable::lifetimeCpuPercent(*stat, *uptime) : 0;
        info.residentKB = table.residentKB(pid).value_or(0);
        if (boot)
            info.started = QDateTime::fromSecsSinceEpoch(sz::ProcessTable::startSeconds(*stat, *boot));
        out.insert(pid, info);
    }
    return out;
}

} // namespace sz::services
