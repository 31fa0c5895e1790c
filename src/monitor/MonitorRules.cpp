#include "monitor/MonitorRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "monitor/MonitorViewRules.h"
#include "platform/Defaults.h"

#include <algorithm>
#include <cmath>

namespace sz::monitor {

bool isMonitorSettingEnabled(const Defaults& defaults, const char* key)
{
    const QString k = QLatin1String(key);
    if (!defaults.contains(k))
        return true;
    // Any stored object counts: its Boolean reading (a non-Boolean is read as its truth value).
    const QVariant v = defaults.value(k);
    return v.toBool();
}

bool isOnUnlessOff(const Defaults& defaults, const char* key) { return defaults.getBool(QLatin1String(key)).value_or(true); }

double effectiveInterval(double requested, PowerState power)
{
    if (power.lowPower)
        return std::max(requested, 10.0);
    if (power.onBattery)
        return std::max(requested, 5.0);
    return requested;
}

double timerTolerance(double interval, PowerState power)
{
    if (power.lowPower)
        return std::max(interval * 0.5, 2.0);
    if (power.onBattery)
        return std::max(interval * 0.35, 1.0);
    return std::max(interval * 0.25, 0.5);
}

double slowRefreshGap(PowerState power) { return power.lowPower ? 180 : power.onBattery ? 90 : 30; }
double temperatureGap(PowerState power) { return power.lowPower ? 300 : power.onBattery ? 180 : 30; }
double historyCadence(double currentInterval, PowerState power) { return power.lowPower ? 60 : power.onBattery ? 30 : currentInterval; }

double memoryPressure(double usage, double compressed, double free, double total)
{
    const double c = total > 0 ? 0.5 * compressed / total : 0;
    const double f = total > 0 ? 0.2 * free / total : 0;
    return usage + c - f;
}

double ramHealth(double p)
{
    if (p <= 0)
        return 1;
    if (p >= 1) // (1 - 0.55) / 0.45 falls a rounding short of 1
        return 0;
    const double n = (std::min(p, 1.0) - 0.55) / 0.45;
    return n <= 0 ? 1 : 1 - std::min(n, 1.0);
}

QString formatNetworkRate(double x)
{
    if (x < 1000)
        return QString::number(static_cast<qint64>(std::max(0.0, std::floor(x)))) + QStringLiteral(" B/s");
    if (x < 1000000)
        return sz::format(QStringLiteral("%.1f KB/s"), x / 1000);
    return sz::format(QStringLiteral("%.2f MB/s"), x / 1000000);
}

double networkActivity(double upload, double download) { return std::clamp(std::max(upload, download) / 1000000.0, 0.0, 1.0); }

qint64 wifiSignalQuality(qint64 rssi, std::optional<qint64> noise)
{
    // Values far outside the dBm range would overflow the sums below: clamp them first.
    rssi = std::clamp<qint64>(rssi, -1000, 1000);
    const qint64 base = std::clamp<qint64>(2 * (rssi + 90), 0, 100);
    if (!noise)
        return base;
    const qint64 snr = std::clamp<qint64>(rssi - std::clamp<qint64>(*noise, -1000, 1000), 15, 45);
    return std::clamp<qint64>(base + snr - 30, 0, 100);
}

bool isPlausibleTemperature(double c) { return c > 15 && c < 120; }

QString machineUptimeText(qint64 t)
{
    // The monitor's uptime texts in the interface language, down to the whole minutes a start
    // less than a minute ago has: none.
    t = std::max<qint64>(t, 0);
    if (t < 60)
        return formatShown(localized("uptime_minutes_format"), 0);
    return view::uptimeText(t);
}

QString memoryText(double bytes)
{
    // The unit of every other memory figure (the monitor's, the RAM screen's): one machine's
    // memory reads the same on every screen.
    return formatByteCount(qint64(std::max(0.0, bytes)), false);
}

QString durationText(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 minutes = seconds / 60;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace sz::monitor
