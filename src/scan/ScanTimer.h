#pragma once

#include <QHash>
#include <QObject>

#include <chrono>
#include <functional>

namespace sz::scan {

// The run's clock and its delayed calls on the main thread. `elapsed` is monotonic: it never
// goes back when the wall clock is set, so durations measured with it are true. Tests replace
// it with a clock they advance by hand.
class ScanTimer {
public:
    using Id = quint64;
    virtual ~ScanTimer() = default;
    virtual std::chrono::milliseconds elapsed() const = 0;
    // Calls `fn` on the main thread once `delay` has passed; a cancelled call never runs.
    virtual Id schedule(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    virtual void cancel(Id id) = 0;

    static ScanTimer& system();
};

// Steady time since the process started, and single-shot timers on the main thread.
class SteadyScanTimer final : public ScanTimer {
public:
    SteadyScanTimer();
    ~SteadyScanTimer() override;
    std::chrono::milliseconds elapsed() const override;
    Id schedule(std::chrono::milliseconds delay, std::function<void()> fn) override;
    void cancel(Id id) override;

private:
    std::chrono::steady_clock::time_point m_origin;
    QObject m_owner;
    QHash<Id, QObject*> m_timers;
    Id m_next = 0;
};

} // namespace sz::scan
