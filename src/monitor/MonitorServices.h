#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace sz::monitor {

// A steady clock in seconds (never set back), for periods between samples.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual double seconds() const = 0;
};

// The repeating sampling timer. Main thread.
class MonitorTimer {
public:
    virtual ~MonitorTimer() = default;
    virtual void start(double intervalSeconds, double toleranceSeconds, std::function<void()> fire) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Where background work runs, and how its result comes back to the main thread. A result for a
// context that has gone is dropped.
class TaskRunner {
public:
    virtual ~TaskRunner() = default;
    virtual void run(std::function<void()> work) = 0;
    virtual void toMain(QObject* context, std::function<void()> fn) = 0;
};

class SteadyClock final : public MonotonicClock {
public:
    double seconds() const override;
};

// A QTimer; the tolerance picks a coarse timer (the system may move a fire by a few percent).
class QtMonitorTimer final : public MonitorTimer {
public:
    void start(double intervalSeconds, double toleranceSeconds, std::function<void()> fire) override;
    void stop() override;
    bool isActive() const override { return m_timer && m_timer->isActive(); }

private:
    std::unique_ptr<QTimer> m_timer;
};

// The global thread pool; results are queued to the context's thread.
class PoolTaskRunner final : public TaskRunner {
public:
    void run(std::function<void()> work) override;
    void toMain(QObject* context, std::function<void()> fn) override;
};

} // namespace sz::monitor
