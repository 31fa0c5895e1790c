// A tool that never answers: the manager's end does not wait for it, and the figures' refresh
// asks it again only after ever longer pauses, saying once that it does not answer.
#include "ServicesFixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>

using namespace sz;
using namespace sz::services;
using namespace sz::test;

namespace {

// Service managers that never answer: each question waits until the run's stop is requested. The
// cap keeps a run that is never stopped from hanging the test for ever; such a run reports the
// time-out, which the case counts (nothing is measured).
class StopOnlyManagers {
public:
    using Status = ServiceManagers::Answer::Status;
    FakeServiceManagers::Gate gate()
    {
        return [this](ServiceManagers::Scope, const std::stop_token& stop) {
            // The stop's callback is made before the lock is taken and goes after it is given
            // back: a callback that runs on the stopping thread while this question holds the
            // lock would wait for it, and this question's end would wait for the callback.
            const std::stop_callback wake(stop, [this] {
                std::lock_guard g(m_mutex);
                m_wake.notify_all();
            });
            std::unique_lock lock(m_mutex);
            ++m_underWay;
            m_wake.notify_all();
            Status s = Status::Stopped;
            if (!m_wake.wait_for(lock, std::chrono::seconds(60), [&] { return stop.stop_requested(); }))
                s = Status::TimedOut, ++m_reachedTimeOut;
            --m_underWay;
            m_wake.notify_all();
            return s;
        };
    }
    int underWay() const
    {
        std::lock_guard g(m_mutex);
        return m_underWay;
    }
    int reachedTimeOut() const
    {
        std::lock_guard g(m_mutex);
        return m_reachedTimeOut;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_underWay = 0;
    int m_reachedTimeOut = 0;
};

} // namespace

// Fault: the manager's end waited for its pool, and the pool for a tool that never answered, until
// the run's time-out; its questions had no stop.
TEST(HungTools, TheManagersEndEndsAToolThatNeverAnswersInsteadOfWaitingForIt)
{
    ServicesFixture fx;
    fx.write(fx.userUnits + QStringLiteral("/notes-sync.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.etcSystem + QStringLiteral("/backupd.service"), "[Service]\nExecStart=/bin/sh\n");
    StopOnlyManagers hung;
    fx.managers.gate = hung.gate();
    auto manager = std::make_unique<BackgroundServicesManager>(fx.environment(), fx.options());
    manager->scanServices(false);
    // Both service managers are asked side by side, and neither answers.
    ASSERT_TRUE(waitUntil([&] { return hung.underWay() == 2; }));
    manager.reset();
    EXPECT_EQ(hung.reachedTimeOut(), 0) << "a tool ran to its time-out: the manager's end did not stop it";
    EXPECT_FALSE(fx.logLines.join(QLatin1Char('\n')).contains(QStringLiteral("did not answer")))
        << "a stopped tool was taken for a manager that failed";
}

// The same at the program's end, which asks every part whose work may be under way to stop.
TEST(HungTools, InterruptingTheWorkEndsTheToolsUnderWay)
{
    ServicesFixture fx;
    fx.write(fx.userUnits + QStringLiteral("/notes-sync.service"), "[Service]\nExecStart=/bin/sh\n");
    StopOnlyManagers hung;
    fx.managers.gate = hung.gate();
    BackgroundServicesManager manager(fx.environment(), fx.options());
    manager.scanServices(false);
    ASSERT_TRUE(waitUntil([&] { return hung.underWay() == 1; }));
    InterruptibleWork& work = manager;
    work.interruptWork();
    EXPECT_FALSE(work.hasReportToCome());
    ASSERT_TRUE(waitUntil([&] { return hung.underWay() == 0; }));
    EXPECT_EQ(hung.reachedTimeOut(), 0);
    // Nothing new starts after it.
    manager.scanServices(true);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(hung.reachedTimeOut(), 0);
}

// Fault: while a tool never answered, the refresh started a new one every interval (and said so
// each time), for as long as the program ran.
TEST(HungTools, ATimedOutToolIsAskedAgainOnlyAfterADoubledPauseAndSaidOnce)
{
    ServicesFixture fx;
    // Switched on as its links say, so the refresh asks its manager for it.
    fx.write(fx.userUnits + QStringLiteral("/notes-sync.service"), "[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n");
    fx.link(QStringLiteral("default.target"), QStringLiteral("notes-sync.service"));
    fx.setUserUnit(QStringLiteral("notes-sync.service"), 10, QStringLiteral("enabled"));
    fx.userManagerHangs = true;
    auto opts = fx.options();
    const int base = 40;
    opts.refreshIntervalMs = base;
    BackgroundServicesManager m(fx.environment(), opts);
    EXPECT_EQ(m.refreshDelayMs(), base);
    m.scanServices(false);
    ASSERT_TRUE(waitUntil([&] { return m.hasScanned(); }));
    ASSERT_EQ(m.unansweredTools(), QStringList{QStringLiteral("systemctl --user")});
    // The scan's silence already doubles the pause before the first refresh.
    EXPECT_EQ(m.refreshDelayMs(), 2 * base);
    EXPECT_EQ(fx.managers.callCount(ServiceManagers::Scope::User), 1);

    // Each refresh without an answer doubles it again.
    ASSERT_TRUE(waitUntil([&] { return fx.managers.callCount(ServiceManagers::Scope::User) >= 3 && m.refreshDelayMs() == 8 * base; }));
    const auto saidOnce = [&](const QString& text) {
        std::lock_guard g(fx.mutex);
        return fx.logLines.filter(text).size();
    };
    EXPECT_EQ(saidOnce(QStringLiteral("systemctl --user does not answer")), 1) << fx.logLines.join(QLatin1Char('\n')).toStdString();
    // The scan says what it missed; the refreshes leave saying it to the manager.
    EXPECT_EQ(saidOnce(QStringLiteral("No answer from systemctl --user")), 1);

    // It answers again: the pause is the interval again, and a later silence is said anew.
    {
        std::lock_guard g(fx.mutex);
        fx.userManagerHangs = false;
    }
    ASSERT_TRUE(waitUntil([&] { return m.refreshDelayMs() == base; }));
    {
        std::lock_guard g(fx.mutex);
        fx.userManagerHangs = true;
    }
    ASSERT_TRUE(waitUntil([&] { return m.refreshDelayMs() == 2 * base; }));
    EXPECT_EQ(saidOnce(QStringLiteral("systemctl --user does not answer")), 2);
}

// The pause grows no further than a few minutes.
TEST(HungTools, ThePauseBetweenRefreshesStopsGrowingAtItsLongest)
{
    ServicesFixture fx;
    fx.write(fx.userUnits + QStringLiteral("/notes-sync.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.setUserUnit(QStringLiteral("notes-sync.service"), 10, QStringLiteral("enabled"));
    fx.userManagerHangs = true;
    auto opts = fx.options();
    opts.refreshIntervalMs = BackgroundServicesManager::kLongestRefreshIntervalMs * 3 / 4;
    BackgroundServicesManager m(fx.environment(), opts);
    m.scanServices(false);
    ASSERT_TRUE(waitUntil([&] { return m.hasScanned(); }));
    EXPECT_EQ(m.refreshDelayMs(), BackgroundServicesManager::kLongestRefreshIntervalMs);
}
