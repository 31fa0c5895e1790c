/*
 * Backs the monitor's clock, timer and background work with std::chrono, QTimer and Qt's global
 * thread pool.
 */
#include "monitor/MonitorServices.h"

#include <QThreadPool>

#include <chrono>

namespace sz::monitor {

double SteadyClock::seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void QtMonitorTimer::start(double interval, double tolerance, std::function<void()> fire)
{
    // Replacing the old timer ends its schedule, so a second start never leaves two running.
    m_timer = std::make_unique<QTimer>();
    m_timer->setTimerType(tolerance >= interval * 0.05 ? Qt::CoarseTimer : Qt::PreciseTimer);
    // Cut to whole milliseconds: 1.5 s gives 1500.
    m_timer->setInterval(static_cast<int>(interval * 1000));
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), std::move(fire));
    m_timer->start();
}

// Destroying the timer also frees the callback connected to it.
void QtMonitorTimer::stop() { m_timer.reset(); }

void PoolTaskRunner::run(std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); }

void PoolTaskRunner::toMain(QObject* context, std::function<void()> fn)
{
    // Queued to the context's thread; dropped by Qt when the context is destroyed first.
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

} // namespace sz::monitor
