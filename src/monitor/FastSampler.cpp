#include "monitor/FastSampler.h"

#include "monitor/MonitorSources.h"

#include <algorithm>
#include <cstdio>

namespace sz::monitor {

void FastSampler::prime(MonitorSources& sources) { m_previousTicks = sources.cpuTicks(); }

FastReadings::Memory FastSampler::memoryFrom(const MemoryReading& m)
{
    FastReadings::Memory r;
    r.total = m.total;
    // The RAM screen's figures: in use and free add up to the total.
    r.active = m.used();
    r.usage = r.total > 0 ? r.active / r.total : 0;
    r.free = m.free();
    r.health = ramHealth(memoryPressure(r.usage, m.compressed, r.free, r.total));
    return r;
}

std::optional<FastReadings::Disk> FastSampler::diskFrom(const DiskSpace& d)
{
    if (d.total <= 0)
        return std::nullopt;
    FastReadings::Disk r;
    r.total = d.total;
    r.free = d.available < 1 ? 0 : d.available;
    // As df counts: the reserve for root is neither the user's data nor space the user has.
    const qint64 used = d.total - r.free - std::max<qint64>(d.reserved, 0);
    r.used = used < 1 ? 0 : used;
    const qint64 usable = r.used + r.free;
    r.usage = usable > 0 ? static_cast<double>(r.used) / static_cast<double>(usable) : 0;
    return r;
}

FastReadings FastSampler::sample(MonitorSources& sources, const FastSelection& which, double now)
{
    FastReadings out;
    out.power = sources.power();
    if (which.cpu) {
        if (const auto t = sources.cpuTicks()) {
            const CpuTicks before = m_previousTicks.value_or(CpuTicks{});
            // Counters that went back (a reset) give no reading for this period.
            if (t->busy() >= before.busy() && t->idle >= before.idle) {
                const quint64 busy = t->busy() - before.busy();
                const quint64 total = busy + (t->idle - before.idle);
                if (total > 0)
                    out.cpuUsage = static_cast<double>(busy) / static_cast<double>(total);
            }
            m_previousTicks = t;
        }
    }
    if (which.ram)
        if (const auto m = sources.memory())
            out.memory = memoryFrom(*m);
    if (which.disk) {
        if (const auto d = sources.disk())
            out.disk = diskFrom(*d);
        else
            std::printf("Error getting disk usage: statvfs failed\n");
    }
    if (which.net) {
        if (const auto totals = sources.networkTotals()) {
            out.networkRead = true;
            for (const InterfaceAddress& a : sources.addresses()) {
                if (a.interface.startsWith(QLatin1String("lo")) || a.address.startsWith(QLatin1String("127.")))
                    continue;
                out.ipAddress = a.address;
                break;
            }
            if (m_previousNetwork && now > m_previousNetwork->at) {
                const double elapsed = now - m_previousNetwork->at;
                const NetworkTotals& p = m_previousNetwork->totals;
                out.uploadRate = totals->sent >= p.sent ? static_cast<double>(totals->sent - p.sent) / elapsed : 0;
                out.downloadRate = totals->received >= p.received ? static_cast<double>(totals->received - p.received) / elapsed : 0;
            }
            m_previousNetwork = NetworkPoint{*totals, now};
        }
    }
    return out;
}

} // namespace sz::monitor
