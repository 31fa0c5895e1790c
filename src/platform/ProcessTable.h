#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace sz {

// One process as /proc/<pid>/stat describes it.
struct ProcStat {
    qint64 pid = 0;
    QString comm;             // the kernel's command name (at most 15 characters)
    char state = 0;           // field 3: 'R', 'S', 'Z', ...
    qint64 ppid = 0;          // field 4
    qint64 terminal = 0;      // field 7 (tty_nr): the controlling terminal's device; 0 for none
    quint64 cpuTicks = 0;     // utime + stime, in clock ticks
    quint64 startTime = 0;    // field 22: clock ticks after boot; with the pid it names one process
    qint64 residentPages = 0; // field 24
};

// One process: its number and its start. A number alone may name a later process once the one
// it named has ended; the two together name one process for as long as the machine runs.
struct ProcessIdentity {
    qint32 pid = 0;
    quint64 startTime = 0; // clock ticks after boot (/proc/<pid>/stat, field 22)
    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

// The processes of the machine from the files below a /proc root. Reads files only; a process
// that ends while it is read, or whose files the user may not read, is left out. The one place
// that reads /proc/<pid> and ends a process.
class ProcessTable {
public:
    enum class EndResult { Requested, NoSuchProcess, Denied };

    explicit ProcessTable(QString procRoot = QStringLiteral("/proc")) : m_proc(std::move(procRoot)) {}

    QList<qint64> pids() const;
    std::optional<ProcStat> stat(qint64 pid) const;
    // read_bytes + write_bytes of /proc/<pid>/io (storage I/O the process caused).
    std::optional<qint64> ioBytes(qint64 pid) const;
    // The first word of the command line (argv[0]); empty for kernel threads.
    QString executable(qint64 pid) const;
    // The name a person knows the process by (see processName), from its executable's link, its
    // command line and its command name.
    QString name(qint64 pid) const;
    // The user that owns /proc/<pid> (the process's effective user).
    std::optional<quint32> owner(qint64 pid) const;
    // The environment the process started with, "NAME=value" each; nothing when it may not be read.
    std::optional<QList<QByteArray>> environment(qint64 pid) const;
    // Its control group (see parseControlGroup); nothing when the file cannot be read.
    std::optional<QString> controlGroup(qint64 pid) const;
    // The program file it runs (the link /proc/<pid>/exe, links resolved); empty when unknown.
    QString executablePath(qint64 pid) const;

    // A graphical application of the current user: what the desktop started. A process of this
    // user that has no controlling terminal and whose environment names a display. Daemons,
    // other users' processes and tools run from a terminal are none; so is a process whose stat
    // does not say it has no terminal.
    bool isGraphicalApplication(qint64 pid) const;
    static bool isGraphicalApplication(const ProcStat& stat, quint32 owner, const QList<QByteArray>& environment);

    // Asks the process to end (SIGTERM, never a forced kill), only while its number still names
    // the process that started at `process.startTime`: through a process descriptor opened before
    // the start is read, so a number handed on to another process since is never signalled.
    // NoSuchProcess when it has ended or its number names another process now. `errorNumber`,
    // when given, takes the system's error number of a refusal (EPERM: not ours to signal).
    EndResult requestEnd(const ProcessIdentity& process, int* errorNumber = nullptr) const;

    // The group of /proc/<pid>/cgroup: the unified hierarchy's ("0::"), else systemd's own named
    // one of a legacy layout ("name=systemd"); empty when it names neither.
    static QString parseControlGroup(const QByteArray& text);

    // Whether a process of that number runs on the machine, this user's or another's.
    static bool isRunning(qint64 pid);

    static quint32 currentUser();
    // Whether this process runs with the rights of root (its effective user).
    static bool runsAsRoot();
    static qint64 currentProcess();

    // The seconds since boot now (/proc/uptime, to the hundredth), the clock of the start times.
    std::optional<double> uptime() const;
    // When the machine booted, in whole seconds since the epoch (/proc/stat's btime).
    std::optional<qint64> bootTime() const;

    // The figures of ps's columns, from the same counts and with the same arithmetic, so that
    // what the program shows of a process is what ps says of it:
    // %CPU: its processor time over the ticks it has run (the seconds since boot as ticks, cut to
    // whole ones, less its start), in tenths of a percent cut down, and in whole percents from
    // 100 on; 0 at the tick it started. `uptimeSeconds` is read once for all.
    static double lifetimeCpuPercent(const ProcStat& stat, double uptimeSeconds, qint64 hz = ticksPerSecond());
    // RSS, in KiB: the resident memory its status counts (VmRSS, summed over the processors'
    // counters, where the stat line's count may lag); 0 for a process with no memory of its own
    // (a kernel thread); nothing when the file cannot be read.
    std::optional<qint64> residentKB(qint64 pid) const;
    static std::optional<qint64> parseResidentKB(const QByteArray& status);
    // lstart, in whole seconds since the epoch: the boot's time and the whole seconds of its start.
    static qint64 startSeconds(const ProcStat& stat, qint64 bootSeconds, qint64 hz = ticksPerSecond());

    // The process's name, never the kernel's command name when anything better is known (the
    // command name is cut to 15 characters and set freely: Firefox's content processes call
    // themselves "Isolated Web Co"). The script for an interpreter (python3, perl, node, a shell,
    // ...): the first argument that is not an option, "-m module" giving the module, when it is a
    // file's path: never a descriptor or kernel path ("bash /dev/fd/3", a process substitution,
    // /proc/self/fd/N), and only what `isScriptFile` accepts when it is given; else the
    // executable's file name (`exeTarget`, the link /proc/<pid>/exe, " (deleted)" dropped); else
    // the first word of the command line's first argument (a program that rewrote its command
    // line into one text: "sshd: user@pts/0" is "sshd"); else `comm`.
    static QString processName(const QString& exeTarget, const QByteArray& cmdline, const QString& comm,
        const std::function<bool(const QString& script)>& isScriptFile = {});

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
