#pragma once

#include "monitor/MonitorTypes.h"
#include "platform/ProcessTable.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>

namespace sz {
class ProcessRunner;
class ProcessIconIndex;
class RunningApps;
} // namespace sz

namespace sz::monitor {

// A process: its pid and its start time, which no later process with the same pid shares.
struct ProcessKey {
    qint64 pid = 0;
    quint64 startTime = 0;
    bool operator==(const ProcessKey&) const = default;
};
inline size_t qHash(const ProcessKey& k, size_t seed = 0) noexcept { return qHashMulti(seed, k.pid, k.startTime); }

// TCP bytes (sent + received) per process, from `ss -tinpH`: a socket line names its owners
// in "users:((\"name\",pid=N,fd=M),…)", the indented line below it carries "bytes_sent:",
// "bytes_acked:" and "bytes_received:". A socket counts for its first owner.
struct SocketTotals {
    QString name;
    double bytes = 0;
};
// `malformed`, when given, counts the socket lines that name no process.
QHash<qint64, SocketTotals> parseSsOutput(const QString& text, int* malformed = nullptr);

// What one load of a list met, for its diagnostic line.
struct ListCounts {
    int processes = 0; // listed in /proc
    int valid = 0;     // with a reading above 0, before the limit of 10
    int returned = 0;
    int malformed = 0; // listed, but their records could not be read
    int zero = 0;
};
struct NetworkCounts {
    qint64 outputBytes = 0;
    int lines = 0;
    int groups = 0; // processes in the table
    int returned = 0;
    int malformed = 0;
    int ignored = 0; // gone since ss looked, or nothing moved since the baseline
};
// "[Monitor][CPU] processes=…, valid=…, returned=…, malformed=…, zero=…, elapsed=0.02s" (tag "CPU" or "RAM").
QString listSummary(const char* tag, const ListCounts& counts, double elapsedSeconds);
// "[Monitor][Network] output=… bytes, lines=…, groups=…, returned=…, malformed=…, ignored=…, elapsed=0.02s".
QString networkSummary(const NetworkCounts& counts, double elapsedSeconds);

// The display names of processes, cached by pid and start time: a reused pid never shows
// another process's name. Any thread.
class ProcessNames {
public:
    explicit ProcessNames(RunningApps& apps) : m_apps(apps) {}
    // The running application's name, else the last path component of the raw name, else
    // "PID <pid>" (not cached). With `log` each resolution prints one "[Monitor][RAM][Process]" line.
    QString resolve(const ProcessKey& key, const std::optional<QString>& rawName, bool log);

private:
    RunningApps& m_apps;
    std::mutex m_mutex;
    QHash<ProcessKey, QString> m_cache;
};

// The top-process lists, read from /proc (CPU, memory, disk) and from `ss` (network). Each
// operation blocks its thread while it reads; they are called from background work, several at
// a time. The processor, memory and network loads each print their summary line on standard
// output (listSummary, networkSummary).
class ProcessLists {
public:
    static constexpr int kLimit = 10;

    // `icons`, when given, names each row's icon.
    ProcessLists(ProcessTable table, ProcessRunner& runner, RunningApps& apps, QString ssPath = {}, ProcessIconIndex* icons = nullptr);

    // Processor use in percent of one core: the tick delta since the previous load over the
    // time between the two loads, a process started since then over its own age; the first load,
    // having no previous one, gives each process's average since it started. The times are
    // /proc/uptime read after each walk of the processes, so they bracket the ticks read; where
    // it cannot be read, the caller's `monotonicSeconds` and `uptimeSeconds`.
    QList<ProcessMetricUsage> topCPU(double monotonicSeconds, double uptimeSeconds);
    // Resident memory in bytes.
    QList<ProcessMetricUsage> topRAM();
    // Storage bytes read and written since the disk baseline; processes whose counters cannot be
    // read are left out.
    QList<ProcessMetricUsage> topDisk();
    void recordDiskBaseline();
    // TCP bytes since the network baseline.
    QList<ProcessMetricUsage> topNetwork();
    void recordNetworkBaseline();
    // Holders of logind's blocking sleep and idle inhibitors, one row per process and name, at most 10.
    QList<BatteryAssertionProcess> assertions(const QList<SleepInhibitor>& inhibitors, const QString& assertionText);

    // The process's start time now; nothing when it has gone.
    std::optional<quint64> startTimeOf(qint64 pid) const;

    ProcessNames& names() { return m_names; }
    const ProcessTable& table() const { return m_table; }

private:
    struct Entry {
        ProcStat stat;
        QString executable;
    };
    QList<Entry> snapshot(int* unreadable = nullptr) const;
    std::optional<QString> rawName(const Entry& e) const;
    ProcessMetricUsage row(const Entry& e, double value, bool withPath, bool log);
    std::optional<QHash<ProcessKey, std::pair<QString, double>>> networkTable(NetworkCounts* counts = nullptr);

    ProcessTable m_table;
    ProcessRunner& m_runner;
    QString m_ss;
    ProcessNames m_names;
    ProcessIconIndex* m_icons = nullptr;

    std::mutex m_cpuMutex;
    QHash<ProcessKey, quint64> m_previousTicks;
    std::optional<double> m_previousCpuLoad;   // the caller's clock at the previous load
    std::optional<double> m_previousCpuUptime; // /proc/uptime after its walk, where read

    std::mutex m_baselineMutex;
    QHash<ProcessKey, double> m_diskBaseline;
    QHash<ProcessKey, double> m_networkBaseline;
};

} // namespace sz::monitor
