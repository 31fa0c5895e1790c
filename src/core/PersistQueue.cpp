/*
 * A single worker takes jobs from the front of a mutex-guarded deque and runs each with the lock
 * released, so callers can queue more meanwhile. Waiters are woken once the deque is empty and no
 * job is running.
 */
#include "core/PersistQueue.h"

namespace sz {

PersistQueue::PersistQueue() : m_thread([this](std::stop_token st) { loop(st); }) {}

PersistQueue::~PersistQueue()
{
    waitUntilIdle();
    m_thread.request_stop();
    m_wake.notify_all();
}

void PersistQueue::post(std::function<void()> job)
{
    {
        std::lock_guard g(m_mutex);
        m_jobs.push_back({QString(), std::move(job)});
    }
    m_wake.notify_all();
}

void PersistQueue::schedule(const QString& key, std::function<void()> job)
{
    {
        std::lock_guard g(m_mutex);
        for (Job& j : m_jobs) {
            // The replacement keeps the old job's place in the queue. A running job has already
            // left the deque, so its key is queued anew.
            if (!j.key.isEmpty() && j.key == key) {
                j.run = std::move(job);
                return;
            }
        }
        m_jobs.push_back({key, std::move(job)});
    }
    m_wake.notify_all();
}

void PersistQueue::waitUntilIdle()
{
    std::unique_lock lk(m_mutex);
    m_idle.wait(lk, [this] { return m_jobs.empty() && !m_busy; });
}

void PersistQueue::loop(std::stop_token stop)
{
    std::unique_lock lk(m_mutex);
    for (;;) {
        m_wake.wait(lk, stop, [this] { return !m_jobs.empty(); });
        if (m_jobs.empty()) {
            if (stop.stop_requested())
                return;
            continue;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // The deque may be empty while its last job still runs; this flag keeps waitUntilIdle
        // blocked until then.
        m_busy = true;
        lk.unlock();
        job.run();
        job.run = nullptr; // release what the job held before reporting idle
        lk.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace sz
