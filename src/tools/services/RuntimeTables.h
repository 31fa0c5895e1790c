#pragma once

#include "platform/ServiceManagers.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

namespace sz {
class ProcessTable;
}

namespace sz::services {

// What the screens show of a unit's process: the figures ps gives in its %CPU, RSS and lstart.
struct ProcessInfo {
    double cpuPercent = 0;
    qint64 residentKB = 0;
    std::optional<QDateTime> started;
};
using ProcessFigures = QHash<qint32, ProcessInfo>; // by pid

// The figures of those of `pids` that run, read from the process table as ps reads them: the
// seconds since boot once for all, then each process's own counts.
ProcessFigures readProcessFigures(const sz::ProcessTable& table, const QList<qint32>& pids);

using UnitStatus = sz::UnitState;
using UnitStatusTable = sz::UnitStateTable;

} // namespace sz::services
