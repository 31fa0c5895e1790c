#pragma once

#include "platform/RepeatingTimer.h"

#include <QList>

#include <chrono>
#include <functional>
#include <memory>

namespace sz::test {

// Timers that tick only when the test says so. A timer that was destroyed is gone from `alive`.
class FakeTimerSource final : public TimerSource {
public:
    struct Entry {
        std::chrono::milliseconds interval;
        std::function<void()> tick;
    };

    std::unique_ptr<RepeatingTimer> repeating(std::chrono::milliseconds interval, std::function<void()> tick) override
    {
        auto entry = std::make_shared<Entry>(Entry{interval, std::move(tick)});
        m_alive.append(entry);
        ++m_made;
        return std::make_unique<Handle>(this, entry);
    }

    int aliveCount() const { return int(m_alive.size()); }
    int madeCount() const { return m_made; }
    std::chrono::milliseconds interval(int i = 0) const { return m_alive.at(i)->interval; }
    // One tick of every live timer.
    void fire()
    {
        const auto alive = m_alive;
        for (const auto& e : alive)
            e->tick();
    }

private:
    class Handle final : public RepeatingTimer {
    public:
        Handle(FakeTimerSource* owner, std::shared_ptr<Entry> entry) : m_owner(owner), m_entry(std::move(entry)) {}
        ~Handle() override { m_owner->m_alive.removeAll(m_entry); }

    private:
        FakeTimerSource* m_owner;
        std::shared_ptr<Entry> m_entry;
    };

    QList<std::shared_ptr<Entry>> m_alive;
    int m_made = 0;
};

} // namespace sz::test
