#include "ui/EstimatedProgress.h"

#include "core/TextFormat.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace sz::ui {

double estimatedProgress(double elapsedSeconds, double estimatedDuration)
{
    if (std::isnan(elapsedSeconds) || std::isnan(estimatedDuration))
        return kEstimateFloor;
    const double t = elapsedSeconds / std::max(1.0, estimatedDuration);
    const double v = 1.0 - std::pow(1.0 - std::min(kEstimateCap, t), 1.7);
    if (std::isnan(v))
        return kEstimateFloor;
    return std::clamp(v, kEstimateFloor, kEstimateCap);
}

double externalProgressShown(double fraction)
{
    if (std::isnan(fraction))
        return kEstimateFloor;
    return std::clamp(fraction, kEstimateFloor, kExternalCap);
}

QString progressPercentText(double progress)
{
    const double scaled = progress * 100.0;
    const qint64 whole = std::isfinite(scaled) ? qint64(std::trunc(scaled)) : 0;
    return sz::format(QStringLiteral("%lld"), whole) + QLatin1Char('%');
}

EstimatedProgressModel::EstimatedProgressModel(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(kEstimateTickMs);
    connect(&m_timer, &QTimer::timeout, this, &EstimatedProgressModel::tick);
}

QDateTime EstimatedProgressModel::now() const { return (m_clock ? *m_clock : Clock::system()).now(); }

void EstimatedProgressModel::setEstimatedDuration(double v)
{
    if (v == m_estimatedDuration)
        return;
    m_estimatedDuration = v;
    emit estimatedDurationChanged();
}

void EstimatedProgressModel::setTransitions(bool v)
{
    if (v == m_transitions)
        return;
    m_transitions = v;
    emit transitionsChanged();
}

void EstimatedProgressModel::setActive(bool v)
{
    if (v == m_active)
        return;
    m_active = v;
    if (v)
        appear();
    else
        disappear();
    emit activeChanged();
}

void EstimatedProgressModel::setExternalProgress(const QVariant& v)
{
    const bool had = hasValue(m_external);
    const bool has = hasValue(v);
    if (had == has && (!has || v.toDouble() == m_external.toDouble()))
        return;
    m_external = has ? QVariant(v.toDouble()) : QVariant();
    emit externalProgressChanged();
    if (!m_active)
        return;
    if (has) {
        applyExternal(m_external, true);
    } else if (!m_estimating) {
        setProgress(kEstimateFloor, 0);
        startEstimate();
    }
}

void EstimatedProgressModel::appear()
{
    if (hasValue(m_external)) {
        applyExternal(m_external, false);
        return;
    }
    stopEstimate();
    startEstimate();
}

void EstimatedProgressModel::disappear() { stopEstimate(); }

void EstimatedProgressModel::startEstimate()
{
    m_started = now();
    if (!m_estimating) {
        m_estimating = true;
        emit estimatingChanged();
    }
    tick();
    if (!m_manualTicks)
        m_timer.start();
}

void EstimatedProgressModel::stopEstimate()
{
    m_timer.stop();
    if (m_estimating) {
        m_estimating = false;
        emit estimatingChanged();
    }
}

void EstimatedProgressModel::tick()
{
    if (!m_estimating)
        return;
    const double elapsed = double(m_started.msecsTo(now())) / 1000.0;
    setProgress(estimatedProgress(elapsed, m_estimatedDuration), m_transitions ? 250 : 0);
}

void EstimatedProgressModel::applyExternal(const QVariant& v, bool animated)
{
    stopEstimate();
    setProgress(externalProgressShown(v.toDouble()), animated && m_transitions ? 200 : 0);
}

void EstimatedProgressModel::setProgress(double v, int animationMs)
{
    if (v == m_progress && animationMs == m_animationMs)
        return;
    m_animationMs = animationMs;
    m_progress = v;
    emit progressChanged();
}

} // namespace sz::ui
