#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace sz {
class Defaults;
class Locations;
} // namespace sz

namespace sz::monitor {

// The automatic health sample taken while the menu-bar monitor runs in the background: after
// 180 s of an idle processor, when the last sample is two hours old, at most every 10 minutes,
// one at a time. Main thread, except the measurement.
class HealthSampling {
public:
    static constexpr double kIdleCPU = 0.1;
    static constexpr qint64 kIdleSeconds = 180;
    static constexpr qint64 kMinSampleAge = 7200;
    static constexpr qint64 kMinAttemptGap = 600;
    static constexpr qint64 kNoticeGap = 86400;
    static constexpr qint64 kMuchClutter = 5000000000LL;
    static constexpr int kLowScore = 59;
    static constexpr int kItemBudget = 12000;

    static bool allowed(const Defaults& defaults);
    // True when a measurement should start now; it is then counted as running until finished().
    bool shouldStart(const Defaults& defaults, double cpuUsage, const QDateTime& now, std::optional<QDateTime> lastSample);
    void finished() { m_running = false; }
    bool running() const { return m_running; }

    // The ten folders, as they lie here; missing ones are simply measured as 0, and those inside a
    // base folder that is not used (Locations::insideClosedBaseFolder) are left out.
    static QStringList folders(const Locations& locations);
    // The size of the folders by the program's one folder measure (hidden entries skipped),
    // within the deadline and the item budget; a folder inside one already measured is not
    // counted again.
    static qint64 measureCleanableBytes(
        const QStringList& folders, std::chrono::steady_clock::time_point deadline, int maxItems = kItemBudget);

    // Which notice, if any: "menu_health_notification_space" for much clutter,
    // "menu_health_notification_attention" for a low score, empty for none. Also checks the
    // switch and the day since the last notice.
    static QString noticeKey(const Defaults& defaults, qint64 bytes, int score, const QDateTime& now);

private:
    std::optional<QDateTime> m_idleSince;
    std::optional<QDateTime> m_lastAttempt;
    bool m_running = false;
};

} // namespace sz::monitor
