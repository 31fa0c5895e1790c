/*
 * Appends readings no faster than the cadence allows and trims the list by age, then by count.
 */
#include "monitor/MonitorHistory.h"

#include "monitor/MonitorRules.h"

#include <algorithm>

namespace sz::monitor {

bool MonitorHistory::record(const Values& v, const QDateTime& now, double cadence)
{
    // The first reading is taken at once; later ones need the full cadence.
    if (m_last && static_cast<double>(m_last->msecsTo(now)) / 1000.0 < cadence)
        return false;
    m_last = now;
    MonitorHistorySample s;
    s.id = QUuid::createUuid();
    s.date = now;
    s.cpu = v.cpu;
    s.ram = v.ram;
    s.disk = v.disk;
    s.battery = v.battery;
    s.network = networkActivity(v.upload, v.download);
    m_samples.append(s);
    const QDateTime cutoff = now.addSecs(-kMaxAgeSeconds);
    if (m_samples.size() > kMaxSamples || m_samples.first().date < cutoff) {
        m_samples.erase(std::remove_if(m_samples.begin(), m_samples.end(), [&](const auto& x) { return x.date < cutoff; }), m_samples.end());
        // The oldest samples go first: 5001 lose one from the front.
        if (m_samples.size() > kMaxSamples)
            m_samples.remove(0, m_samples.size() - kMaxSamples);
    }
    return true;
}

// m_last stays, so the next sample still waits out the cadence.
void MonitorHistory::clear() { m_samples.clear(); }

} // namespace sz::monitor
