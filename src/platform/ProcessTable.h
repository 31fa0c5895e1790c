#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace sz {

// One process as /proc/<pid>/stat describes it.
struct ProcStat {
    qint64 pid = 0;
    QString comm;         // the kernel's command name (at most 15 characters)
    quint64 cpuTicks = 0; // utime + stime, in clock ticks
    quint64 startTime = 0; // field 22: clock ticks after boot; with the pid it names one process
    qint64 residentPages = 0; // field 24
};

// The processes of the machine from the files below a /proc root. Reads files only; a process
// that ends while it is read, or whose files the user may not read, is left out.
class ProcessTable {
public:
    explicit ProcessTable(QString procRoot = QStringLiteral("/proc")) : m_proc(std::move(procRoot)) {}

    QList<qint64> pids() const;
    std::optional<ProcStat> stat(qint64 pid) const;
    // read_bytes + write_bytes of /proc/<pid>/io (storage I/O the process caused).
    std::optional<qint64> ioBytes(qint64 pid) const;
    // The first word of the command line (argv[0]); empty for kernel threads.
    QString executable(qint64 pid) const;

    static std::optional<ProcStat> parseStat(const QByteArray& text);
    static std::optional<qint64> parseIo(const QByteArray& text);

    static qint64 pageSize();
    static qint64 ticksPerSecond();

private:
    QString m_proc;
};

// A holder of a logind inhibitor lock ("sleep", "idle", ...).
struct SleepInhibitor {
    QString what; // colon-separated kinds: "sleep:idle"
    QString who;  // the application's name as it gave it
    QString why;
    QString mode; // "block" or "delay"
    quint32 uid = 0;
    quint32 pid = 0;
};

// logind's ListInhibitors, a D-Bus call with a time-out: never on the main thread. Nothing when
// logind does not answer.
std::optional<QList<SleepInhibitor>> listSleepInhibitors(std::chrono::milliseconds timeout);

} // namespace sz
