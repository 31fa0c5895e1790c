// Showing an entry in the file manager: the freedesktop interface first, the folder application
// second, and a failure the window hears of when neither can show anything.
#include "platform/Workspace.h"
#include "support/PrivateBus.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDBusConnection>

#include <atomic>
#include <mutex>

using namespace sz;

namespace {

struct Opening {
    std::optional<bool> named; // what the desktop says of a folder application
    bool starts = true;        // whether the opener starts
    QStringList opened = {};
    DesktopWorkspace::FolderOpening make()
    {
        return {[this] { return named; },
            [this](const QString& f) {
                opened << f;
                return starts;
            }};
    }
};

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Workspace::setFailureHandler([this](const QString& path) { failures << path; });
    }
    void TearDown() override { Workspace::setFailureHandler({}); }
    // Lets the worker and the main thread's posts run out.
    void settle()
    {
        sz::test::waitUntil([] { return false; }, 150);
    }

    QStringList failures;
};

TEST_F(WorkspaceTest, WithoutAFileManagerOnTheBusTheFolderApplicationOpensTheFolderOrTheFailureIsReported)
{
    struct Case {
        const char* name;
        std::optional<bool> named;
        bool starts;
        bool opens;   // the opener is tried
        bool failure; // the window hears of it
    };
    const Case cases[] = {
        {"an application for folders", true, true, true, false},
        {"an application that does not start", true, false, true, true},
        {"none named: nothing is started", false, true, false, true},
        {"cannot be told: the opener decides", std::nullopt, true, true, false},
        {"cannot be told and nothing starts", std::nullopt, false, true, true},
    };
    const QDBusConnection noBus(QStringLiteral("sz-workspace-test-no-bus")); // never connected
    for (const Case& c : cases) {
        failures.clear();
        Opening o{c.named, c.starts};
        DesktopWorkspace w(noBus, o.make());
        w.revealInFileManager(QStringLiteral("/home/u/Downloads/setup.deb"));
        w.openFolder(QStringLiteral("/home/u/.local/share/Backups"));
        ASSERT_TRUE(sz::test::waitUntil([&] { return c.failure ? failures.size() == 2 : o.opened.size() == 2; })) << c.name;
        settle();
        // The two requests run side by side: their order is not kept.
        o.opened.sort();
        failures.sort();
        EXPECT_EQ(o.opened, c.opens ? (QStringList{"/home/u/.local/share/Backups", "/home/u/Downloads"}) : QStringList()) << c.name;
        EXPECT_EQ(failures, c.failure ? (QStringList{"/home/u/.local/share/Backups", "/home/u/Downloads/setup.deb"}) : QStringList())
            << c.name;
    }
}

TEST_F(WorkspaceTest, ABusWithoutAFileManagerFallsBackToTheFolderApplication)
{
    sz::test::PrivateBus daemon;
    if (daemon.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("sz-workspace-test-bus"));
    ASSERT_TRUE(bus.isConnected());
    Opening o{false, true};
    DesktopWorkspace w(bus, o.make());
    w.revealInFileManager(QStringLiteral("/srv/share/report.pdf"));
    ASSERT_TRUE(sz::test::waitUntil([&] { return !failures.isEmpty(); })) << "no failure for a machine without a file manager";
    EXPECT_EQ(failures, QStringList{QStringLiteral("/srv/share/report.pdf")});
    EXPECT_TRUE(o.opened.isEmpty());
    QDBusConnection::disconnectFromBus(QStringLiteral("sz-workspace-test-bus"));
}

} // namespace
