#pragma once

#include "monitor/MonitorRules.h"
#include "platform/SystemReadings.h"

#include <QString>

#include <optional>

namespace sz::monitor {

class MonitorSources;

// What one fast sample publishes; a part that could not be read (or was not asked for) is none
// and leaves its published values as they were.
struct FastReadings {
    std::optional<double> cpuUsage;
    struct Memory {
        double total = 0, active = 0, usage = 0, free = 0, health = 1;
    };
    std::optional<Memory> memory;
    struct Disk {
        qint64 total = 0, free = 0, used = 0;
        double usage = 0;
    };
    std::optional<Disk> disk;
    bool networkRead = false;
    std::optional<QString> ipAddress; // none: no usable address
    std::optional<double> uploadRate, downloadRate;
    PowerState power;
};

struct FastSelection {
    bool cpu = true, ram = true, disk = true, net = true;
};

// The processor, memory, disk and network samplers with the counters they keep between
// samples. Not thread-safe: one sample at a time (the manager keeps at most one in flight).
class FastSampler {
public:
    // Reads the processor counters once, so the first sample gives the load since then.
    void prime(MonitorSources& sources);
    FastReadings sample(MonitorSources& sources, const FastSelection& which, double monotonicSeconds);
    // After a pause the next sample measures no rate (its period would span the pause).
    void forgetNetwork() { m_previousNetwork.reset(); }

    static FastReadings::Memory memoryFrom(const MemoryReading& m);
    static std::optional<FastReadings::Disk> diskFrom(const DiskSpace& d);

private:
    std::optional<CpuTicks> m_previousTicks;
    struct NetworkPoint {
        NetworkTotals totals;
        double at = 0;
    };
    std::optional<NetworkPoint> m_previousNetwork;
};

} // namespace sz::monitor
