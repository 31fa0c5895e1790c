#include "platform/SingleInstance.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/stat.h>

using namespace sz;

class OneRun : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    QString settings(const char* name) const { return runtime.path() + QStringLiteral("/home/") + QLatin1String(name); }
    QString folder() const { return runtime.path() + QStringLiteral("/run"); }
};

namespace {

// The second start asks from a thread of its own, as another process would, while this thread's
// event loop lets the first answer.
bool askFromAnotherThread(const SingleInstance& second, int timeoutMs = 20000)
{
    std::atomic<int> answer{-1};
    std::thread asking([&] { answer = second.askFirstToShow(timeoutMs) ? 1 : 0; });
    const bool answered = sz::test::waitUntil([&] { return answer >= 0; }, timeoutMs + 5000);
    asking.join();
    return answered && answer == 1;
}

} // namespace

TEST_F(OneRun, TheSecondRunOfTheSameSettingsAsksTheFirstToShowItsWindow)
{
    SingleInstance first(settings("a.json"), folder());
    ASSERT_EQ(first.role(), SingleInstance::Role::First) << first.problem().toStdString();
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });

    SingleInstance second(settings("a.json"), folder());
    EXPECT_EQ(second.role(), SingleInstance::Role::Second);
    EXPECT_TRUE(askFromAnotherThread(second));
    EXPECT_TRUE(sz::test::waitUntil([&] { return shown == 1; }));
    // The first neither answers as a second nor asks anyone.
    EXPECT_FALSE(first.askFirstToShow(100));

    // Other settings (another home) run on their own.
    SingleInstance other(settings("b.json"), folder());
    EXPECT_EQ(other.role(), SingleInstance::Role::First);
}

TEST_F(OneRun, TheRunFolderIsTheUsersAloneAndTheEndOfTheFirstFreesTheName)
{
    QString socket;
    {
        SingleInstance first(settings("a.json"), folder());
        ASSERT_EQ(first.role(), SingleInstance::Role::First);
        socket = first.socketPath();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder() + QStringLiteral("/sorvana-dazovur")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(QFile::encodeName(first.lockPath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(QFileInfo::exists(socket));
    }
    EXPECT_FALSE(QFileInfo::exists(socket));
    SingleInstance next(settings("a.json"), folder());
    EXPECT_EQ(next.role(), SingleInstance::Role::First);
}

TEST_F(OneRun, ASocketLeftByARunThatCrashedIsTakenOver)
{
    QString socket;
    {
        SingleInstance probe(settings("a.json"), folder());
        socket = probe.socketPath();
    }
    // What a killed run leaves: a file at the socket's name with nobody behind it (the kernel
    // dropped the lock).
    QFile leftOver(socket);
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();

    SingleInstance first(settings("a.json"), folder());
    ASSERT_EQ(first.role(), SingleInstance::Role::First);
    EXPECT_TRUE(first.problem().isEmpty()) << first.problem().toStdString();
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });
    SingleInstance second(settings("a.json"), folder());
    EXPECT_TRUE(askFromAnotherThread(second));
    EXPECT_TRUE(sz::test::waitUntil([&] { return shown == 1; }));
}

TEST_F(OneRun, ASecondStartGivesUpWhenTheLockHolderNeverAnswers)
{
    SingleInstance first(settings("a.json"), folder());
    ASSERT_EQ(first.role(), SingleInstance::Role::First);
    SingleInstance second(settings("a.json"), folder());
    ASSERT_EQ(second.role(), SingleInstance::Role::Second);
    // No event loop runs for the first while the second asks: no answer within the time.
    EXPECT_FALSE(second.askFirstToShow(300));
}

TEST_F(OneRun, WithoutAUsableRuntimeFolderTheRunGoesOnAlone)
{
    QFile blocker(runtime.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleInstance run(settings("a.json"), blocker.fileName());
    EXPECT_EQ(run.role(), SingleInstance::Role::Unavailable);
    EXPECT_FALSE(run.problem().isEmpty());
}
