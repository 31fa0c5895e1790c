#include "app/MenuBarSettings.h"

#include "platform/Defaults.h"

#include <atomic>

namespace sz {

namespace menubar {

bool isToolToggleEnabled(const Defaults& defaults, const QString& key) { return defaults.getBool(key).value_or(true); }

void writeMissingDefaults(Defaults& d)
{
    if (!d.contains(QLatin1String(kEnableMenuMonitor)))
        d.setBool(QLatin1String(kEnableMenuMonitor), false);
    if (!d.contains(QLatin1String(kCompactList)))
        d.setBool(QLatin1String(kCompactList), true);
}

bool isMonitorActive(const Defaults& d)
{
    return d.boolOr(QLatin1String(kEnableMenuMonitor), false) && isToolToggleEnabled(d, QLatin1String(kShowToolMonitor));
}

bool keepInBackground(const Defaults& d) { return d.boolOr(QLatin1String(kKeepInBackground), true); }

double refreshRate(const Defaults& d)
{
    const QString text = d.getString(QLatin1String(kRefreshRate)).value_or(QStringLiteral("2"));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 2.0;
}

bool shouldTerminateAfterLastWindowClosed(Defaults& d, bool systemTrayAvailable)
{
    if (!d.contains(QLatin1String(kKeepInBackground)))
        d.setBool(QLatin1String(kKeepInBackground), true);
    const bool keep = d.boolOr(QLatin1String(kKeepInBackground), true);
    const bool monitor = d.boolOr(QLatin1String(kEnableMenuMonitor), false);
    const bool shown = isToolToggleEnabled(d, QLatin1String(kShowToolMonitor));
    return !(keep && monitor && shown && systemTrayAvailable);
}

} // namespace menubar

namespace {
class IdleSampling final : public MonitorSampling {
public:
    void startMonitoring(double) override {}
    void stopMonitoring() override {}
};
std::atomic<MonitorSampling*> g_sampling{nullptr};
} // namespace

MonitorSampling& MonitorSampling::shared()
{
    static IdleSampling idle;
    MonitorSampling* s = g_sampling.load();
    return s ? *s : idle;
}

void MonitorSampling::setShared(MonitorSampling* sampling) { g_sampling.store(sampling); }

} // namespace sz
