#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace sz::services {

struct ProcessInfo {
    double cpuPercent = 0;
    qint64 residentKB = 0;
    std::optional<QDateTime> started;
};
using ProcessTable = QHash<qint32, ProcessInfo>;

// The output of "ps -eo pid,%cpu,rss,lstart" in the C locale; the header line is skipped, lines
// whose first three columns do not parse are dropped, a start that does not parse is absent.
ProcessTable parseProcessTable(const QByteArray& output);

// One unit as the service manager reports it.
struct UnitStatus {
    QString id;
    qint32 mainPid = 0;
    QString unitFileState; // "enabled", "disabled", "static", "masked", …
    QString activeState;   // "active", "inactive", "failed", …
};
using UnitStatusTable = QHash<QString, UnitStatus>; // by unit name ("foo.service")

// The output of "systemctl show --property=Id,MainPID,UnitFileState,ActiveState UNIT…": one
// block of "Key=Value" lines per unit, blocks separated by a blank line.
UnitStatusTable parseSystemctlShow(const QByteArray& output);

} // namespace sz::services
