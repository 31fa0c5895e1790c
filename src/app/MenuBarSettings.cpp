/*
 * Reads the monitor's settings, decides whether the program goes on without a window, and holds
 * the sampling object that the status item drives. Most functions just read, but
 * writeMissingDefaults and shouldTerminateAfterLastWindowClosed also store absent values.
 */
#include "app/MenuBarSettings.h"
#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"

#include <atomic>

namespace sz {

namespace menubar {

bool isToolToggleEnabled(const Defaults& defaults, const QString& key) { return defaults.getBool(key).value_or(true); }

void writeMissingDefaults(Defaults& d)
{
    if (!d.contains(sz::prefs::name(sz::prefs::enableMenuMonitor)))
        sz::prefs::write(d, sz::prefs::enableMenuMonitor, false);
    if (!d.contains(sz::prefs::name(sz::prefs::compactList)))
        sz::prefs::write(d, sz::prefs::compactList, true);
}

bool isMonitorActive(const Defaults& d)
{
    return sz::prefs::read(d, sz::prefs::enableMenuMonitor) && isToolToggleEnabled(d, sz::prefs::name(sz::prefs::showTool_monitor));
}

bool keepInBackground(const Defaults& d) { return sz::prefs::read(d, sz::prefs::keepInBackground); }

double refreshRate(const Defaults& d)
{
    const QString text = sz::prefs::read(d, sz::prefs::menuMonitorRefreshRate);
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 2.0;
}

bool shouldTerminateAfterLastWindowClosed(Defaults& d, bool systemTrayAvailable)
{
    // Stored before it is read, so the setting exists from the first closed window on.
    if (!d.contains(sz::prefs::name(sz::prefs::keepInBackground)))
        sz::prefs::write(d, sz::prefs::keepInBackground, true);
    const bool keep = sz::prefs::read(d, sz::prefs::keepInBackground);
    const bool monitor = sz::prefs::read(d, sz::prefs::enableMenuMonitor);
    const bool shown = isToolToggleEnabled(d, sz::prefs::name(sz::prefs::showTool_monitor));
    return !(keep && monitor && shown && systemTrayAvailable);
}

} // namespace menubar

namespace {
class IdleSampling final : public MonitorSampling {
public:
    void startMonitoring(double) override {}
    void stopMonitoring() override {}
};
// Not owned: an installed object must stay alive until another one or nullptr replaces it.
std::atomic<MonitorSampling*> g_sampling{nullptr};
} // namespace

MonitorSampling& MonitorSampling::shared()
{
    // Gives callers a valid reference before installation and after a reset to nullptr.
    static IdleSampling idle;
    MonitorSampling* s = g_sampling.load();
    return s ? *s : idle;
}

void MonitorSampling::setShared(MonitorSampling* sampling) { g_sampling.store(sampling); }

} // namespace sz
