/*
 * Measures time from a steady clock and runs delayed calls on single-shot timers, held by id until
 * they fire or are cancelled.
 */
#include "scan/ScanTimer.h"

#include <QTimer>

namespace sz::scan {

ScanTimer& ScanTimer::system()
{
    // Built on the first call, which is also where elapsed starts counting.
    static SteadyScanTimer timer;
    return timer;
}

SteadyScanTimer::SteadyScanTimer() : m_origin(std::chrono::steady_clock::now()) {}

SteadyScanTimer::~SteadyScanTimer() = default;

std::chrono::milliseconds SteadyScanTimer::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_origin);
}

ScanTimer::Id SteadyScanTimer::schedule(std::chrono::milliseconds delay, std::function<void()> fn)
{
    const Id id = ++m_next;
    auto* timer = new QTimer(&m_owner);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)] {
        // The id goes first, so a cancel of it from inside fn finds nothing; deleteLater keeps the
        // timer and this lambda alive while fn runs.
        m_timers.remove(id);
        timer->deleteLater();
        fn();
    });
    m_timers.insert(id, timer);
    timer->start(delay);
    return id;
}

void SteadyScanTimer::cancel(Id id)
{
    if (QObject* t = m_timers.take(id)) {
        static_cast<QTimer*>(t)->stop();
        t->deleteLater();
    }
}

} // namespace sz::scan
