#pragma once

#include "monitor/MonitorTypes.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace sz::monitor {

// The in-memory history of readings: one sample per cadence, the last 24 hours, at most 5000.
class MonitorHistory {
public:
    static constexpr qint64 kMaxAgeSeconds = 86400;
    static constexpr qsizetype kMaxSamples = 5000;

    struct Values {
        double cpu = 0, ram = 0, disk = 0;
        std::optional<double> battery;
        double upload = 0, download = 0;
    };

    // Appends a sample when `cadence` seconds have passed since the last one; true when it did.
    bool record(const Values& values, const QDateTime& now, double cadence);
    void clear();

    const QList<MonitorHistorySample>& samples() const { return m_samples; }

private:
    QList<MonitorHistorySample> m_samples;
    std::optional<QDateTime> m_last;
};

} // namespace sz::monitor
