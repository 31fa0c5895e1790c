#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace sz {

// A repeating timer on the calling (main) thread. It ticks every interval, the first tick one
// interval after it was made, until it is destroyed.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
};

// Makes repeating timers; injectable beside `Clock` so tests tick them by hand.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual std::unique_ptr<RepeatingTimer> repeating(std::chrono::milliseconds interval, std::function<void()> tick) = 0;

    static TimerSource& system();
};

class QtRepeatingTimer final : public RepeatingTimer {
public:
    QtRepeatingTimer(std::chrono::milliseconds interval, std::function<void()> tick)
    {
        m_timer.setTimerType(Qt::CoarseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [fn = std::move(tick)] { fn(); });
        m_timer.start(interval);
    }

private:
    QTimer m_timer;
};

class SystemTimerSource final : public TimerSource {
public:
    std::unique_ptr<RepeatingTimer> repeating(std::chrono::milliseconds interval, std::function<void()> tick) override
    {
        return std::make_unique<QtRepeatingTimer>(interval, std::move(tick));
    }
};

inline TimerSource& TimerSource::system()
{
    static SystemTimerSource source;
    return source;
}

} // namespace sz
