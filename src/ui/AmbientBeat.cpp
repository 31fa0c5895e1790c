#include "ui/AmbientBeat.h"

namespace sz::ui {

AmbientBeat::AmbientBeat(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(kIntervalMs);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { emit beat(kIntervalMs); });
}

void AmbientBeat::hold(QObject* clock)
{
    if (!clock || m_holders.contains(clock))
        return;
    m_holders.insert(clock);
    // A clock destroyed while it holds the beat lets it go too.
    connect(clock, &QObject::destroyed, this, [this, clock] { release(clock); });
    update();
}

void AmbientBeat::release(QObject* clock)
{
    if (!m_holders.remove(clock))
        return;
    disconnect(clock, &QObject::destroyed, this, nullptr);
    update();
}

void AmbientBeat::update()
{
    const bool wanted = !m_holders.isEmpty();
    if (wanted == m_timer.isActive())
        return;
    if (wanted)
        m_timer.start();
    else
        m_timer.stop();
    emit runningChanged();
}

} // namespace sz::ui
