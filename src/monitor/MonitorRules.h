#pragma once

#include <QString>
#include "platform/SettingsKeys.h"

#include <optional>

namespace sz {
class Defaults;
}

namespace sz::monitor {

// The power state the intervals follow.
struct PowerState {
    bool onBattery = false;
    bool lowPower = false;
    bool operator==(const PowerState&) const = default;
};

// Settings keys of the monitor.
namespace keys {
} // namespace keys

// A per-metric switch: the stored Boolean, on while absent.
bool isMonitorSettingEnabled(const Defaults& defaults, const char* key);
// A switch that counts as on while absent: the stored Boolean when the key holds one.
bool isOnUnlessOff(const Defaults& defaults, const char* key);

// The interval the timer runs at: at least 10 s in low power, else 5 s on battery power.
double effectiveInterval(double requested, PowerState power);
double timerTolerance(double interval, PowerState power);
// The least time between two slow-metrics runs, and between two temperature readings.
double slowRefreshGap(PowerState power);
double temperatureGap(PowerState power);
// The history's cadence.
double historyCadence(double currentInterval, PowerState power);

// Memory health from pressure: 1 up to 0.55, falling straight to 0 at 1.
double memoryPressure(double usage, double compressed, double free, double total);
double ramHealth(double pressure);

// "999 B/s", "1.0 KB/s", "1.00 MB/s" (decimal units).
QString formatNetworkRate(double bytesPerSecond);
// 0…1: the larger rate over 1 MB/s, limited to 1.
double networkActivity(double upload, double download);

// 0…100 from the RSSI and the noise (dBm).
qint64 wifiSignalQuality(qint64 rssi, std::optional<qint64> noise);
// A plausible processor reading: strictly between 15 and 120 °C.
bool isPlausibleTemperature(double celsius);

// The machine information's uptime: "3d 4h", "2h 15m", "7m" (59 s give "0m"), in the words of
// the interface language ("3 T. 4 Std.", "2時間15分").
QString machineUptimeText(qint64 seconds);
// The installed memory as every byte figure of the program reads (decimal units: "25.27 GB").
QString memoryText(double bytes);
// "H:MM" for a time estimate in seconds.
QString durationText(qint64 seconds);

} // namespace sz::monitor
