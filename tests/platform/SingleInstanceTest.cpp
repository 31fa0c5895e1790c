#include "platform/SingleInstance.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace sz;

using Handover = SingleInstance::Handover;

class OneRun : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    QString settings(const char* name) const { return runtime.path() + QStringLiteral("/home/") + QLatin1String(name); }
    QString folder(const char* name = "run") const { return runtime.path() + QLatin1Char('/') + QLatin1String(name); }
};

namespace {

// The second start asks from a thread of its own, as another process would, while this thread's
// event loop lets the first answer.
Handover askFromAnotherThread(const SingleInstance& second, int timeoutMs = 20000)
{
    std::atomic<int> answer{-1};
    std::thread asking([&] { answer = int(second.askFirstToShow(timeoutMs)); });
    const bool answered = sz::test::waitUntil([&] { return answer >= 0; }, timeoutMs + 5000);
    asking.join();
    EXPECT_TRUE(answered);
    return Handover(answer.load());
}

// Every free descriptor of the process taken, as in a program that leaks them, until released.
// The table is first narrowed to a little above what is open, so that filling it stays cheap
// whatever the limit of the machine.
class FullDescriptorTable {
public:
    FullDescriptorTable()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_limit);
        int highest = 0;
        for (const QString& e : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            highest = std::max(highest, e.toInt());
        rlimit tight = m_limit;
        tight.rlim_cur = std::min<rlim_t>(m_limit.rlim_cur, rlim_t(highest + 64));
        ::setrlimit(RLIMIT_NOFILE, &tight);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_taken.push_back(fd);
        m_full = errno == EMFILE;
    }
    ~FullDescriptorTable()
    {
        for (int fd : m_taken)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &m_limit);
    }
    bool full() const { return m_full; }

private:
    rlimit m_limit{};
    std::vector<int> m_taken;
    bool m_full = false;
};

// Runs this thread's events for about `ms` (what a run does while the table is full).
void runEventsFor(int ms)
{
    sz::test::waitUntil([] { return false; }, ms);
}

// The descriptors this process has open.
int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot).size()); }

// Connections to the socket at `path` that each send `sent` and then hold, as another program of
// the user can open them; closed with the object.
class HeldConnections {
public:
    HeldConnections(const QString& path, int count, const char* sent)
    {
        const QByteArray native = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
                || ::write(fd, sent, std::strlen(sent)) != ssize_t(std::strlen(sent))) {
                if (fd >= 0)
                    ::close(fd);
                break;
            }
            m_fds.push_back(fd);
        }
    }
    ~HeldConnections()
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    int size() const { return int(m_fds.size()); }
    // How many of them the other end has closed.
    int closedByThePeer() const
    {
        int closed = 0;
        for (int fd : m_fds) {
            char c;
            const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT | MSG_PEEK);
            closed += n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ? 1 : 0;
        }
        return closed;
    }

private:
    std::vector<int> m_fds;
};

} // namespace

TEST_F(OneRun, TheSecondRunOfTheSameSettingsAsksTheFirstToShowItsWindow)
{
    SingleInstance first(settings("a.json"), folder());
    ASSERT_EQ(first.role(), SingleInstance::Role::First) << first.problem().toStdString();
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });

    SingleInstance second(settings("a.json"), folder());
    EXPECT_EQ(second.role(), SingleInstance::Role::Second);
    EXPECT_EQ(askFromAnotherThread(second), Handover::Shown);
    EXPECT_TRUE(sz::test::waitUntil([&] { return shown == 1; }));
    EXPECT_EQ(second.firstProcessId(), QCoreApplication::applicationPid());
    // The first neither answers as a second nor asks anyone.
    EXPECT_NE(first.askFirstToShow(100), Handover::Shown);

    // Other settings (another home) run on their own.
    SingleInstance other(settings("b.json"), folder());
    EXPECT_EQ(other.role(), SingleInstance::Role::First);
}

TEST_F(OneRun, TheLockLiesBesideTheSettingsTheSocketInTheUsersOwnFolderAndTheEndOfTheFirstFreesBoth)
{
    QString socket;
    {
        SingleInstance first(settings("a.json"), folder());
        ASSERT_EQ(first.role(), SingleInstance::Role::First);
        EXPECT_EQ(first.lockPath(), settings("a.json") + QStringLiteral(".lock"));
        socket = first.socketPath();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder() + QStringLiteral("/sorvana-dazovur")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(QFile::encodeName(first.lockPath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // The settings' folder, made for the lock, is the user's alone too.
        ASSERT_EQ(::stat(QFile::encodeName(runtime.path() + QStringLiteral("/home")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 0077, 0u);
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
    EXPECT_EQ(askFromAnotherThread(second), Handover::Shown);
    EXPECT_TRUE(sz::test::waitUntil([&] { return shown == 1; }));
}

TEST_F(OneRun, ASecondStartGivesUpWhenTheLockHolderNeverAnswers)
{
    SingleInstance first(settings("a.json"), folder());
    ASSERT_EQ(first.role(), SingleInstance::Role::First);
    SingleInstance second(settings("a.json"), folder());
    ASSERT_EQ(second.role(), SingleInstance::Role::Second);
    // No event loop runs for the first while the second asks (as when it is stopped): its
    // socket takes the connection, and no answer comes within the time.
    EXPECT_EQ(second.askFirstToShow(300), Handover::NoAnswer);
}

// Fault: with the descriptor table full, the first accept failed, and the socket was closed and
// its file removed for the rest of the run: every later start waited and ended without a window.
TEST_F(OneRun, AFullDescriptorTableDelaysTheRequestAndTheSocketStays)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens a pipe of its own to tell whether memory can be read before
    // it checks an object's type, so with no descriptor left it reports every such check as a
    // fault of the program's: the case means nothing in that build.
    GTEST_SKIP() << "the sanitizers' runtime needs free descriptors itself";
#endif
    SingleInstance first(settings("a.json"), folder());
    ASSERT_EQ(first.role(), SingleInstance::Role::First) << first.problem().toStdString();
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });
    const QString socket = first.socketPath();

    // A second start's request, sent before the table fills (its own end needs a descriptor).
    QLocalSocket asking;
    asking.connectToServer(socket);
    ASSERT_TRUE(asking.waitForConnected(5000));
    asking.write("show\n");
    ASSERT_TRUE(asking.waitForBytesWritten(5000));
    {
        FullDescriptorTable table;
        ASSERT_TRUE(table.full());
        runEventsFor(1500);
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(QFileInfo::exists(socket)) << "the socket's file went while the run lives";
    }
    // A descriptor free again: the request that waited is taken and answered.
    EXPECT_TRUE(sz::test::waitUntil([&] { return shown == 1; })) << "the waiting request was never taken";
    EXPECT_TRUE(sz::test::waitUntil([&] { return asking.canReadLine(); }));
    EXPECT_EQ(asking.readLine(), QByteArray("shown\n"));
    // And a later start is answered as before.
    SingleInstance later(settings("a.json"), folder());
    EXPECT_EQ(askFromAnotherThread(later), Handover::Shown);
    EXPECT_TRUE(sz::test::waitUntil([&] { return shown == 2; }));
}

// Fault: a process of the user opened connections by the thousand, sent "sho" on each and held
// them; the first kept every one until its descriptors ran out, and the program's next pipe
// aborted it. It holds a few at a time, each only so long, and a second start is still answered.
TEST_F(OneRun, ConnectionsHeldWithoutTheirLineTakeOnlyAFewDescriptors)
{
    SingleInstance first(settings("a.json"), folder());
    ASSERT_EQ(first.role(), SingleInstance::Role::First) << first.problem().toStdString();
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });

    const int before = openDescriptors();
    constexpr int kHeld = 300;
    HeldConnections held(first.socketPath(), kHeld, "sho");
    ASSERT_EQ(held.size(), kHeld);
    // The first takes what waits in its socket.
    runEventsFor(1500);
    const int kept = openDescriptors() - before - kHeld;
    EXPECT_LE(kept, 16) << "the first holds a descriptor for every connection";

    // A second start behind them is answered.
    SingleInstance second(settings("a.json"), folder());
    EXPECT_EQ(askFromAnotherThread(second), Handover::Shown);
    EXPECT_TRUE(sz::test::waitUntil([&] { return shown == 1; }));
    // And a line that never ends is not waited for: every held connection is closed in the end.
    EXPECT_TRUE(sz::test::waitUntil([&] { return held.closedByThePeer() == kHeld; }, 60000))
        << held.closedByThePeer() << " of " << kHeld << " closed";
    EXPECT_EQ(shown, 1);
}

// Fault: the lock was taken in the runtime folder, so a start that saw another runtime folder
// (or none) took another lock and ran beside the first, both writing one settings file.
TEST_F(OneRun, StartsThatSeeDifferentRuntimeFoldersShareTheOneRunOfTheirSettings)
{
    SingleInstance first(settings("a.json"), folder("session-a"));
    ASSERT_EQ(first.role(), SingleInstance::Role::First) << first.problem().toStdString();
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&] { ++shown; });
    for (const QString& other : {folder("session-b"), folder("missing/deeper")}) {
        SCOPED_TRACE(other.toStdString());
        SingleInstance second(settings("a.json"), other);
        ASSERT_EQ(second.role(), SingleInstance::Role::Second);
        // It finds the first where the first said it listens.
        EXPECT_EQ(askFromAnotherThread(second), Handover::Shown);
    }
    EXPECT_TRUE(sz::test::waitUntil([&] { return shown == 2; }));
}

// Fault: where the runtime folder's own folder could not be made (a link to another folder, or
// not writable), the run took no lock at all and a second start ran beside it. Now the lock
// holds; the second start learns at once that the first cannot be reached, and why.
TEST_F(OneRun, WhereTheSocketCannotBeMadeTheLockStillHoldsAndASecondStartIsToldWhy)
{
    struct Case {
        const char* name;
        std::function<void(const QString& runFolder, const QString& socketPath)> spoil;
        const char* said;
    };
    const std::vector<Case> cases{
        {"a link in place of the program's folder",
            [](const QString& run, const QString&) {
                QDir().mkpath(run + QStringLiteral("-elsewhere"));
                QDir().mkpath(run);
                ASSERT_TRUE(QFile::link(run + QStringLiteral("-elsewhere"), run + QStringLiteral("/sorvana-dazovur")));
            },
            "cannot make"},
        {"a folder at the socket's name", [](const QString&, const QString& socket) { ASSERT_TRUE(QDir().mkpath(socket)); },
            "a folder is in the socket's place"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray home = "settings-" + QByteArray::number(++i) + ".json";
        const QString run = folder() + QString::number(i);
        QString socket;
        {
            SingleInstance probe(settings(home.constData()), run);
            socket = probe.socketPath();
        }
        QDir(run + QStringLiteral("/sorvana-dazovur")).removeRecursively();
        c.spoil(run, socket);

        SingleInstance first(settings(home.constData()), run);
        ASSERT_EQ(first.role(), SingleInstance::Role::First);
        EXPECT_TRUE(first.problem().contains(QLatin1String(c.said))) << first.problem().toStdString();
        SingleInstance second(settings(home.constData()), run);
        ASSERT_EQ(second.role(), SingleInstance::Role::Second);
        EXPECT_EQ(second.askFirstToShow(20000), Handover::Unreachable);
        EXPECT_EQ(second.firstProblem(), first.problem());
    }
}

TEST_F(OneRun, WhereNoLockCanBeMadeBesideTheSettingsTheRunGoesOnAlone)
{
    // The settings' folder is a file: neither a lock nor the settings can be written there.
    QFile blocker(runtime.path() + QStringLiteral("/home"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleInstance run(settings("a.json"), folder());
    EXPECT_EQ(run.role(), SingleInstance::Role::Unavailable);
    EXPECT_FALSE(run.problem().isEmpty());
}
