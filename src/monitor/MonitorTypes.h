#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

namespace sz::monitor {

// One row of a top-process list. `startTime` (the kernel's start time of the process) names the
// process together with the pid, so a row never stands for a later process with the same pid.
struct ProcessMetricUsage {
    qint64 id = 0; // == pid
    qint64 pid = 0;
    quint64 startTime = 0;
    QString command;
    std::optional<QString> executablePath;
    // The icon of the desktop entry that starts the program (a theme name or a file URL);
    // empty when none does.
    QString icon;
    double value = 0;
    friend bool operator==(const ProcessMetricUsage&, const ProcessMetricUsage&) = default;
};

// A process that keeps the machine awake.
struct BatteryAssertionProcess {
    QString id; // "<pid>-<name>"
    qint64 pid = 0;
    QString name;
    QString assertion;
    friend bool operator==(const BatteryAssertionProcess&, const BatteryAssertionProcess&) = default;
};

struct MonitorHistorySample {
    QUuid id;
    QDateTime date;
    double cpu = 0;
    double ram = 0;
    double disk = 0;
    std::optional<double> battery;
    double network = 0;
};

// The battery's capacities and flags (mAh).
struct BatteryHardwareSnapshot {
    std::optional<qint64> uiCurrentCapacity;
    std::optional<qint64> uiMaximumCapacity;
    std::optional<qint64> rawMaximumCapacity;
    std::optional<qint64> designCapacity;
    std::optional<qint64> rawCurrentCapacity;
    std::optional<qint64> cycleCount;
    bool isCharging = false;
    bool isFullyCharged = false;
    bool isExternallyConnected = false;
};

struct MonitorBatterySnapshot {
    std::optional<double> level;
    QString state;
    QString health;
    std::optional<qint64> cycleCount;
    std::optional<QString> timeRemaining;
    std::optional<qint64> maximumCapacity;
    std::optional<qint64> designCapacity;
};

struct MonitorWiFiSnapshot {
    std::optional<QString> ssid;
    std::optional<qint64> rssi;
    std::optional<qint64> signalQuality;
};

struct MonitorTemperatureSnapshot {
    std::optional<double> cpu;
};

} // namespace sz::monitor
