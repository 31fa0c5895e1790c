#pragma once

#include "platform/MemoryStats.h"
#include "platform/SystemReadings.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sz {

// The kernel counters of one fast sample: the processor ticks, memory, the capacity of the disk,
// the network byte counts and whether the machine runs on its battery, read as cheaply as the kernel allows. Each file stays open and is
// read again from offset 0 into one buffer the reader keeps, only as far as the sample needs
// (the first line of /proc/stat, the first lines of /proc/vmstat), and parsed where it lies: a
// sample allocates nothing and starts no process. The values are those SystemReadings gives,
// except that the memory reading leaves out the page-cache drop count, which no tile shows and
// which sits at the end of the longest file. Calls from several threads take turns.
class SampleReader {
public:
    // /proc and /sys below `root` ("/" on the machine, a fixture tree in tests); the disk is the
    // volume that holds `diskPath`.
    explicit SampleReader(const QString& root = QStringLiteral("/"), const QString& diskPath = QStringLiteral("/"));
    ~SampleReader();
    SampleReader(const SampleReader&) = delete;
    SampleReader& operator=(const SampleReader&) = delete;

    std::optional<CpuTicks> cpuTicks();
    std::optional<MemoryReading> memory();
    std::optional<DiskSpace> disk();
    // Interfaces with a device link only, as SystemReadings counts them.
    std::optional<NetworkTotals> networkTotals();
    // On battery power as PowerSources reads it (a battery of the machine's own and no online
    // external supply), from the only files that say so: the external supplies' "online" and the
    // batteries' "present", kept open. The supplies' types and scopes are read again only when
    // the list of supplies changes; the batteries are not read while an external supply is online.
    bool onBattery();

    // The parsers over a file's text (exposed for tests).
    static std::optional<CpuTicks> parseCpuLine(std::string_view text);
    // Nothing when meminfo holds no MemTotal.
    static std::optional<MemoryReading> parseMemory(std::string_view meminfo, std::string_view vmstat, double pageSize);

private:
    enum File { Stat, Meminfo, Vmstat, NetDev, FileCount };
    // Reads the file from its start into the buffer at `at`, `first` bytes first, on until
    // `enough` says the text holds what is needed or the file ends. The length read; nothing when
    // the file cannot be opened or read. The buffer may move: views into it are made afterwards.
    template <typename Enough>
    std::optional<size_t> read(File file, size_t at, size_t first, Enough enough);
    std::string_view text(size_t at, size_t length) const { return {m_buffer.get() + at, length}; }
    bool grow();

    std::mutex m_mutex;
    QByteArray m_paths[FileCount];
    int m_fds[FileCount] = {-1, -1, -1, -1};
    QByteArray m_diskPath;
    int m_diskFd = -1;
    QByteArray m_netClass; // "<root>/sys/class/net/"
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity = 0;
    double m_pageSize = 4096;
    // The interfaces of the last /proc/net/dev in their order, and which have a device link;
    // looked up again only when the list changes.
    struct Interface {
        std::string name;
        bool device = false;
    };
    std::vector<Interface> m_interfaces;
    // The power supplies as last listed, and what a reading needs of each.
    struct Supply {
        bool external = false; // Mains, USB or Wireless: `fd` is its "online"; else a battery's "present"
        int fd = -1;           // -1: the supply has no such file
    };
    bool suppliesChanged();
    void describeSupplies();
    void forgetSupplies();
    QByteArray m_supplyFolder; // "<root>/sys/class/power_supply"
    int m_supplyFd = -1;
    std::vector<std::string> m_supplyNames;
    std::vector<Supply> m_supplies;
    bool m_suppliesListed = false;
};

} // namespace sz
