#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace sz {
class Defaults;
class LocalNotifications;
} // namespace sz

namespace sz::monitor {

// The small toast under the status item. The screens give the real one; it may decline.
class AlertToast {
public:
    virtual ~AlertToast() = default;
    virtual void show(const QString& title, const QString& message, const QString& icon) = 0;
};

// Threshold alerts for processor, memory, disk and a low battery, each at most once per
// cool-down. Main thread.
class MonitorAlerts {
public:
    struct Readings {
        double cpu = 0, ram = 0, disk = 0;
        std::optional<double> battery; // 0…1
    };
    struct Outlets {
        AlertToast* toast = nullptr;
        LocalNotifications* notifications = nullptr;
        std::function<void()> unlockAchievement;
        // Runs a function on a later turn of the main loop.
        std::function<void(std::function<void()>)> later;
    };

    void evaluate(const Readings& readings, Defaults& defaults, const QDateTime& now, const Outlets& outlets);

    // The threshold in percent of a level setting: 0 or absent gives the default, else 1…100.
    static int threshold(const Defaults& defaults, const char* key, int fallback);
    static double cooldownSeconds(const Defaults& defaults);

private:
    // An alert whose level is reached: shown unless it fired within the cool-down.
    void deliver(const QString& key, const QString& title, const QString& body, const QString& icon, double cooldown, Defaults& defaults,
        const QDateTime& now, const Outlets& outlets);
    QHash<QString, QDateTime> m_lastFired;
};

} // namespace sz::monitor
