#pragma once

#include "platform/MemoryStats.h"

#include <QList>
#include <QString>

#include <mutex>
#include <optional>
#include <utility>

namespace sz {

// The kernel's processor time counters summed over all processors (the "cpu" line of
// /proc/stat), in clock ticks. Waiting for I/O counts as idle; steal and guest time as neither.
struct CpuTicks {
    quint64 user = 0;
    quint64 nice = 0;
    quint64 system = 0; // system + irq + softirq
    quint64 idle = 0;   // idle + iowait
    quint64 busy() const { return user + nice + system; }
    quint64 total() const { return busy() + idle; }
};

// The capacity of the volume that holds a path, in bytes (statvfs).
struct DiskSpace {
    qint64 total = 0;
    qint64 available = 0; // to an unprivileged user (f_bavail)
    qint64 reserved = 0;  // free only to root (f_bfree − f_bavail): neither used nor available
};

// Bytes moved by the machine's network interfaces, summed.
struct NetworkTotals {
    quint64 received = 0;
    quint64 sent = 0;
};

struct InterfaceAddress {
    QString interface;
    QString address; // numeric IPv4
};

// The kernel's counters of the machine, read from the files below a root ("/" on the machine,
// a fixture tree in tests). Reads files only; each call is a few small reads.
class SystemReadings {
public:
    explicit SystemReadings(QString root = QStringLiteral("/"));
    ~SystemReadings();
    SystemReadings(const SystemReadings&) = delete;
    SystemReadings& operator=(const SystemReadings&) = delete;

    std::optional<CpuTicks> cpuTicks() const; // <root>/proc/stat
    // <root>/proc/meminfo and <root>/proc/vmstat, read as every view of memory reads them.
    std::optional<MemoryReading> memory() const;
    // <root>/proc/net/dev, interfaces with a device link only (<root>/sys/class/net/<if>/device):
    // bridges, veth pairs, tunnels and the loopback carry traffic that a physical interface also
    // counts. Which interfaces have one is looked up again when the list of interfaces changes.
    std::optional<NetworkTotals> networkTotals() const;
    // <root>/proc/uptime, whole seconds.
    std::optional<qint64> uptimeSeconds() const;

    static std::optional<DiskSpace> diskSpace(const QString& path);
    // The processors online now, at least 1.
    static int onlineProcessors();
    // The machine's physical memory; 0 when unknown.
    static qint64 physicalMemoryBytes();
    // The interfaces' IPv4 addresses in the system's order (getifaddrs).
    static QList<InterfaceAddress> ipv4Addresses();

    // Parsers of the files' text (exposed for tests).
    static std::optional<CpuTicks> parseProcStat(const QByteArray& text);
    // Per interface: bytes received and sent.
    static QList<std::pair<QByteArray, NetworkTotals>> parseNetDev(const QByteArray& text);
    // An open file's text from its start to its end (at most 1 MiB); nothing on a read error.
    static std::optional<QByteArray> readFromStart(int fd);

    QString root() const { return m_root; }

private:
    QString path(const char* relative) const;
    // The kernel files stay open and are read again from their start (one system call a read).
    std::optional<QByteArray> readKept(int index, const char* relative) const;
    QString m_root;
    mutable std::mutex m_mutex;
    mutable int m_fds[5] = {-1, -1, -1, -1, -1};
    mutable QList<QByteArray> m_knownInterfaces;
    mutable QList<QByteArray> m_deviceInterfaces;
};

} // namespace sz
