#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

#include "support/TestEnvironment.h"

#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using sz::NotificationCenter;

TEST(NotificationCenter, DeliversSynchronouslyOnThePostingThreadInOrder)
{
    NotificationCenter c;
    QStringList seen;
    std::thread::id deliveredOn;
    auto a = c.addObserver(QStringLiteral("CleanupDidFinish"), [&](const NotificationCenter::Notification& n) {
        seen << QStringLiteral("a:") + n.object.toString();
        deliveredOn = std::this_thread::get_id();
    });
    auto b = c.addObserver(QString(), [&](const NotificationCenter::Notification& n) { seen << QStringLiteral("all:") + n.name; });
    c.post(QStringLiteral("CleanupDidFinish"), QStringLiteral("r1"));
    c.post(QStringLiteral("Other"));
    EXPECT_EQ(seen, (QStringList{"a:r1", "all:CleanupDidFinish", "all:Other"}));

    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        c.post(QStringLiteral("CleanupDidFinish"), QStringLiteral("r2"));
    });
    worker.join();
    EXPECT_EQ(deliveredOn, workerId);

    c.removeObserver(a);
    c.removeObserver(b);
    seen.clear();
    c.post(QStringLiteral("CleanupDidFinish"));
    EXPECT_TRUE(seen.isEmpty());
}

TEST(NotificationCenter, ObserversMayRemoveThemselvesWhileBeingCalled)
{
    NotificationCenter c;
    int calls = 0;
    NotificationCenter::Token t = 0;
    t = c.addObserver(QStringLiteral("X"), [&](const auto&) {
        ++calls;
        c.removeObserver(t);
    });
    c.post(QStringLiteral("X"));
    c.post(QStringLiteral("X"));
    EXPECT_EQ(calls, 1);
    {
        sz::ObserverHandle h(c, c.addObserver(QStringLiteral("Y"), [&](const auto&) { ++calls; }));
        c.post(QStringLiteral("Y"));
    }
    c.post(QStringLiteral("Y"));
    EXPECT_EQ(calls, 2);
}

TEST(MainThread, PostAndRunReachTheMainThread)
{
    QThread* mainThread = QThread::currentThread();
    EXPECT_TRUE(sz::MainThread::isCurrent());
    std::atomic<QThread*> posted{nullptr};
    QThread* ran = nullptr;
    std::thread worker([&] {
        EXPECT_FALSE(sz::MainThread::isCurrent());
        sz::MainThread::post([&] { posted = QThread::currentThread(); });
    });
    worker.join();
    ASSERT_TRUE(sz::test::waitUntil([&] { return posted.load() != nullptr; }));
    EXPECT_EQ(posted.load(), mainThread);

    std::thread blocking([&] { sz::MainThread::run([&] { ran = QThread::currentThread(); }); });
    ASSERT_TRUE(sz::test::waitUntil([&] { return ran != nullptr; }));
    blocking.join();
    EXPECT_EQ(ran, mainThread);
}
