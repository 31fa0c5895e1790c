#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sz {

// One background thread that runs the stores' encoding and saving work in the order it was
// handed over, so the main thread never waits for it. A job scheduled under a key replaces a
// job of the same key that has not started yet: only the newest state of a value is written.
class PersistQueue {
public:
    PersistQueue();
    // Runs what is still pending, then stops.
    ~PersistQueue();

    PersistQueue(const PersistQueue&) = delete;
    PersistQueue& operator=(const PersistQueue&) = delete;

    void post(std::function<void()> job);
    void schedule(const QString& key, std::function<void()> job);
    // Blocks until every job handed over so far has run.
    void waitUntilIdle();

private:
    struct Job {
        QString key;
        std::function<void()> run;
    };
    void loop(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    std::jthread m_thread;
};

} // namespace sz
