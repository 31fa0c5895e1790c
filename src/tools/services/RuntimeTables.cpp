#include "tools/services/RuntimeTables.h"

#include <QLocale>
#include <QStringList>

namespace sz::services {

ProcessTable parseProcessTable(const QByteArray& output)
{
    ProcessTable table;
    const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 4)
            continue;
        bool okPid = false, okCpu = false, okRss = false;
        const qint32 pid = f[0].toInt(&okPid);
        const double cpu = f[1].toDouble(&okCpu);
        const qint64 rss = f[2].toLongLong(&okRss);
        if (!okPid || !okCpu || !okRss)
            continue;
        ProcessInfo info{cpu, rss, std::nullopt};
        const QString when = f.mid(3).join(QLatin1Char(' '));
        QDateTime t = QLocale::c().toDateTime(when, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
        if (t.isValid())
            info.started = t;
        table.insert(pid, info);
    }
    return table;
}

UnitStatusTable parseSystemctlShow(const QByteArray& output)
{
    UnitStatusTable table;
    UnitStatus current;
    const auto flush = [&] {
        if (!current.id.isEmpty())
            table.insert(current.id, current);
        current = UnitStatus{};
    };
    for (const QString& raw : QString::fromUtf8(output).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            flush();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (key == QLatin1String("Id"))
            current.id = value;
        else if (key == QLatin1String("MainPID"))
            current.mainPid = value.toInt();
        else if (key == QLatin1String("UnitFileState"))
            current.unitFileState = value;
        else if (key == QLatin1String("ActiveState"))
            current.activeState = value;
    }
    flush();
    return table;
}

} // namespace sz::services
