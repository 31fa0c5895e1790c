/*
 * Keeps an ordered list of keys with their statuses beside a hash of depths, and guards both with
 * a run number. reset starts a run and returns its number; setScanStatus and stop check that
 * number with isLive first, so a late report from an earlier or stopped run changes nothing. The
 * readers take no run number and show whatever the records hold.
 */
#include "scan/ScanStatusBoard.h"

#include <algorithm>

namespace sz::scan {

ScanStatusBoard::RunId ScanStatusBoard::reset(const QStringList& ordered, ScanDepth confidence)
{
    ++m_run;
    m_stopped = false;
    m_confidence = confidence;
    m_confidences.clear();
    m_statuses.clear();
    // The lookup searches the list being filled, so a repeated key keeps its first place: a, b, a
    // gives a, b.
    for (const QString& k : ordered)
        if (!status(k))
            m_statuses.emplace_back(k, ScanStatus::pending);
    return m_run;
}

void ScanStatusBoard::stop(RunId run)
{
    if (!isLive(run))
        return;
    // Complete keys keep their status and depth.
    for (auto& [k, s] : m_statuses)
        if (s == ScanStatus::running)
            s = ScanStatus::pending;
    m_stopped = true;
}

void ScanStatusBoard::clear()
{
    ++m_run;
    m_stopped = true;
    m_statuses.clear();
    m_confidences.clear();
}

QStringList ScanStatusBoard::setScanStatus(RunId run, ScanStatus status, const QStringList& keys)
{
    QStringList changed;
    if (!isLive(run))
        return changed;
    for (const QString& k : keys) {
        auto it = std::find_if(m_statuses.begin(), m_statuses.end(), [&](const auto& e) { return e.first == k; });
        if (it == m_statuses.end())
            continue;
        it->second = status;
        // A depth is stored only beside a complete status: taking a complete key back to running
        // removes it.
        if (status == ScanStatus::complete)
            m_confidences.insert(k, m_confidence);
        else
            m_confidences.remove(k);
        changed << k;
    }
    return changed;
}

std::optional<ScanStatus> ScanStatusBoard::status(const QString& key) const
{
    for (const auto& [k, s] : m_statuses)
        if (k == key)
            return s;
    return std::nullopt;
}

std::optional<ScanDepth> ScanStatusBoard::confidence(const QString& key) const
{
    const auto it = m_confidences.constFind(key);
    return it == m_confidences.constEnd() ? std::nullopt : std::optional<ScanDepth>(it.value());
}

QStringList ScanStatusBoard::keys() const
{
    QStringList out;
    for (const auto& e : m_statuses)
        out << e.first;
    return out;
}

QVariantMap ScanStatusBoard::statusesValue() const
{
    // The map sorts by key, so the run's order survives only in statuses() and keys().
    QVariantMap out;
    for (const auto& [k, s] : m_statuses)
        out.insert(k, statusText(s));
    return out;
}

QVariantMap ScanStatusBoard::confidenceValue() const
{
    QVariantMap out;
    for (auto it = m_confidences.begin(); it != m_confidences.end(); ++it)
        out.insert(it.key(), depthText(it.value()));
    return out;
}

} // namespace sz::scan
