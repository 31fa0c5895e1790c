/*
 * Checks how notices travel from a poster to its observers, and how work reaches the main thread.
 * A notice is delivered inside post, on whichever thread called it, so a poster can rely on its
 * observers having run; MainThread, by contrast, hands work over to the thread that runs the event
 * loop. Compile-time checks come first and hold the set of names closed.
 */
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

#include "support/TestEnvironment.h"

#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>

using sz::NoticeName;
using sz::NotificationCenter;

// A notice name is one of NoticeName's constants: no text becomes one, so posting or observing
// a spelled name does not build.
template <class Name>
constexpr bool postable = requires(NotificationCenter& c, Name n)
{
    // Only asks whether the call would compile; for a type that does not fit, the constant is
    // false and the build goes on.
    c.post(n);
};
template <class Name>
constexpr bool observable = requires(NotificationCenter& c, Name n)
{
    c.addObserver(n, [](const auto&) {});
};
// Gives the negated checks below their meaning: if post itself could not be called this way, they
// would hold for any type.
static_assert(postable<NoticeName> && observable<NoticeName>);
static_assert(!postable<const char*> && !postable<QString> && !postable<QLatin1String>);
static_assert(!observable<const char*> && !observable<QString> && !observable<QLatin1String>);
static_assert(!std::is_constructible_v<NoticeName, const char*> && !std::is_constructible_v<NoticeName, std::string_view>);

TEST(NotificationCenter, DeliversSynchronouslyOnThePostingThreadInOrder)
{
    NotificationCenter c;
    QStringList seen;
    std::thread::id deliveredOn;
    auto a = c.addObserver(NoticeName::cleanupDidFinish, [&](const NotificationCenter::Notification& n) {
        seen << QStringLiteral("a:") + n.object.toString();
        deliveredOn = std::this_thread::get_id();
    });
    auto b = c.addObserverOfAll([&](const NotificationCenter::Notification& n) { seen << QStringLiteral("all:") + n.name.toString(); });
    c.post(NoticeName::cleanupDidFinish, QStringLiteral("r1"));
    c.post(NoticeName::openAboutView);
    // The first post reaches both observers, the second only the one for all names.
    EXPECT_EQ(seen, (QStringList{"a:r1", "all:CleanupDidFinish", "all:OpenAboutView"}));

    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        c.post(NoticeName::cleanupDidFinish, QStringLiteral("r2"));
    });
    // Once joined, the worker has finished its post and so the delivery too, which makes
    // deliveredOn ready to read here without a lock.
    worker.join();
    EXPECT_EQ(deliveredOn, workerId);

    c.removeObserver(a);
    c.removeObserver(b);
    seen.clear();
    c.post(NoticeName::cleanupDidFinish);
    EXPECT_TRUE(seen.isEmpty());
}

TEST(NotificationCenter, ObserversMayRemoveThemselvesWhileBeingCalled)
{
    NotificationCenter c;
    int calls = 0;
    NotificationCenter::Token t = 0;
    // t is declared beforehand and captured by reference, so that the observer sees the token
    // assigned here and can remove itself on its first call.
    t = c.addObserver(NoticeName::openAboutView, [&](const auto&) {
        ++calls;
        c.removeObserver(t);
    });
    c.post(NoticeName::openAboutView);
    c.post(NoticeName::openAboutView);
    EXPECT_EQ(calls, 1);
    {
        // The handle removes its observer when the block ends: the post inside raises calls from 1
        // to 2, and the one after it changes nothing.
        sz::ObserverHandle h(c, c.addObserver(NoticeName::openStorageView, [&](const auto&) { ++calls; }));
        c.post(NoticeName::openStorageView);
    }
    c.post(NoticeName::openStorageView);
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
    // Joining first is fine here, because post does not wait for the work to be done.
    worker.join();
    ASSERT_TRUE(sz::test::waitUntil([&] { return posted.load() != nullptr; }));
    EXPECT_EQ(posted.load(), mainThread);

    std::thread blocking([&] { sz::MainThread::run([&] { ran = QThread::currentThread(); }); });
    // run holds the worker until the main thread has done the work, so the wait has to come before
    // the join; the other way round, each thread would wait for the other.
    ASSERT_TRUE(sz::test::waitUntil([&] { return ran != nullptr; }));
    blocking.join();
    EXPECT_EQ(ran, mainThread);
}
