// sz-bench sample N: the mean cost of one fast sample of the monitor (processor, memory, disk of
// "/", network counters and address, power source) read from this machine, N times.
#include "monitor/FastSampler.h"
#include "monitor/MonitorServices.h"
#include "monitor/MonitorSources.h"
#include "platform/DriveHealth.h"
#include "platform/PowerSources.h"
#include "platform/ProcessRunner.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace {

// The low-power profile is a D-Bus question the sources ask at most every 30 s; the bench
// times the file reads.
class NoProfiles final : public sz::PowerProfiles {
public:
    bool isPowerSaver() override { return false; }
};

class NoSmart final : public sz::SmartStatus {
public:
    std::optional<QString> status(const QString&) override { return std::nullopt; }
};

} // namespace

int sampleBench(const QString& count)
{
    bool ok = false;
    const int n = count.toInt(&ok);
    if (!ok || n < 1)
        return 2;
    NoProfiles profiles;
    NoSmart smart;
    sz::monitor::LinuxMonitorSources sources({}, sz::ProcessRunner::shared(), profiles, smart);
    sz::monitor::FastSampler sampler;
    sz::monitor::SteadyClock clock;
    sampler.prime(sources);
    double cpu = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        const sz::monitor::FastReadings r = sampler.sample(sources, {}, clock.seconds());
        cpu += r.cpuUsage.value_or(0);
    }
    const qint64 ns = t.nsecsElapsed();
    std::printf("{\"samples\":%d,\"meanMicroseconds\":%.2f,\"meanCpu\":%.4f}\n", n, static_cast<double>(ns) / n / 1000.0, cpu / n);
    return 0;
}
