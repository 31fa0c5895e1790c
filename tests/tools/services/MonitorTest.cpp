/*
 * Runs a real BackgroundMonitorService against folders in a temporary directory, with in-memory
 * notifications in place of the desktop's. Each test writes settings, calls refreshMonitors so
 * that the service takes them up, then changes files and reads what was announced. Settings have
 * no effect in these tests until refreshMonitors runs. Results of folder watching and trash
 * measuring arrive through the event loop, so the tests wait for them with waitUntil before they
 * count.
 */
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "support/FakeLocalNotifications.h"
#include "support/TestEnvironment.h"
#include "tools/services/BackgroundMonitorService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::services;
using namespace sz::test;

namespace {

struct MonitorFixture {
    QTemporaryDir tmp;
    // The paths are built from tmp, so tmp has to stay declared above them: members are
    // initialised in the order they are declared.
    QString agents = tmp.path() + QStringLiteral("/units");
    QString autostart = tmp.path() + QStringLiteral("/autostart");
    QString missing = tmp.path() + QStringLiteral("/missing");
    QString trash = tmp.path() + QStringLiteral("/Trash/files");
    Defaults defaults;
    FakeLocalNotifications notifications;
    // Declared last so that it is destroyed first: the monitor is given bare pointers to defaults
    // and notifications, which have to outlive it.
    std::unique_ptr<BackgroundMonitorService> monitor;

    MonitorFixture()
    {
        QDir().mkpath(agents);
        QDir().mkpath(autostart);
        QDir().mkpath(trash);
        MonitorEnvironment e;
        e.defaults = &defaults;
        e.notifications = &notifications;
        // The folder named by missing is passed in but not created, which gives the service one
        // startup folder it can't watch.
        e.startupFolders = {agents, autostart, missing};
        e.trashFolder = trash;
        monitor = std::make_unique<BackgroundMonitorService>(e);
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    QStringList bodies() const
    {
        QStringList out;
        for (const auto& r : notifications.added())
            out << r.body;
        return out;
    }
    QString startupBody(const QString& name) const { return sz::format(localized("notification_new_startup_desc_format"), name); }
};

} // namespace

TEST(BackgroundMonitor, AnnouncesOnlyNewStartupItemsOnce)
{
    MonitorFixture fx;
    // Created before the monitor starts, so it belongs to the first snapshot and must not be
    // announced.
    MonitorFixture::touch(fx.agents + QStringLiteral("/present.service"));
    fx.defaults.setBool(QStringLiteral("startupMonitorEnabled"), true);
    fx.monitor->refreshMonitors();
    ASSERT_TRUE(fx.monitor->isStartupMonitorRunning());
    EXPECT_EQ(fx.monitor->watchedFolders().size(), 2); // the missing folder is not watched

    MonitorFixture::touch(fx.agents + QStringLiteral("/com.example.agent.service"));
    // A plain text file is no startup item. If it were announced, the exact comparison of the
    // bodies below would fail.
    MonitorFixture::touch(fx.agents + QStringLiteral("/notes.txt"));
    // The name holds format placeholders on purpose: it must reach the body unchanged and not be
    // taken as part of the format.
    MonitorFixture::touch(fx.autostart + QStringLiteral("/%@ %d app.desktop"));
    ASSERT_TRUE(waitUntil([&] { return fx.notifications.added().size() == 2; }));
    // Calling the check directly repeats it for both folders without waiting for the watcher;
    // items already announced must not be announced again.
    fx.monitor->checkStartupFolder(fx.agents); // a second event in the folder
    fx.monitor->checkStartupFolder(fx.autostart);
    QStringList bodies = fx.bodies();
    // The two folders may report in either order, so the bodies are sorted before they are
    // compared.
    bodies.sort();
    EXPECT_EQ(bodies,
        (QStringList{fx.startupBody(QStringLiteral("%@ %d app.desktop")), fx.startupBody(QStringLiteral("com.example.agent.service"))}));
    const auto first = fx.notifications.added().first();
    EXPECT_EQ(first.title, localized("notification_new_startup_title"));
    EXPECT_NE(first.identifier, fx.notifications.added().last().identifier);

    // Off and on again: a fresh snapshot, so what was added meanwhile is not announced.
    fx.defaults.setBool(QStringLiteral("startupMonitorEnabled"), false);
    fx.monitor->refreshMonitors();
    EXPECT_FALSE(fx.monitor->isStartupMonitorRunning());
    MonitorFixture::touch(fx.agents + QStringLiteral("/while-off.timer"));
    fx.defaults.setBool(QStringLiteral("startupMonitorEnabled"), true);
    fx.monitor->refreshMonitors();
    fx.monitor->checkStartupFolder(fx.agents);
    EXPECT_EQ(fx.notifications.added().size(), 2);
}

TEST(BackgroundMonitor, TrashLimitIsExceededOnlyPastIt)
{
    MonitorFixture fx;
    // 5 GiB, that is 5,368,709,120 bytes. The test goes from exactly this size, which is silent,
    // to one byte more, which notifies.
    const qint64 limit = 5LL * 1024 * 1024 * 1024;
    QDir().mkpath(fx.trash + QStringLiteral("/folder"));
    QFile big(fx.trash + QStringLiteral("/folder/big.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(limit)); // sparse: its size counts, not its blocks
    big.close();
    // A link is never followed and adds nothing.
    const QString outside = fx.tmp.path() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    QFile huge(outside + QStringLiteral("/huge.bin"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(limit));
    huge.close();
    ASSERT_TRUE(QFile::link(outside, fx.trash + QStringLiteral("/o")));
    // Only big.bin counts, though it lies one folder down. Had the link been followed, the sum
    // would be twice the limit.
    ASSERT_EQ(BackgroundMonitorService::directorySize(fx.trash), limit); // exactly at the limit

    int checks = 0;
    QObject::connect(fx.monitor.get(), &BackgroundMonitorService::trashChecked, [&] { ++checks; });
    fx.defaults.setBool(QStringLiteral("trashMonitorEnabled"), true);
    fx.monitor->refreshMonitors(); // measures at once
    fx.monitor->refreshMonitors(); // neither a second timer nor a second measure
    ASSERT_TRUE(waitUntil([&] { return checks == 1; }));
    // Gives a surplus measure the chance to deliver its signal; without these rounds the count of
    // 1 could be read too early.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(fx.monitor->isTrashMonitorRunning());
    EXPECT_TRUE(fx.notifications.added().isEmpty());

    // The file is closed by now; QFile resizes it by its name.
    ASSERT_TRUE(big.resize(limit + 1));
    fx.monitor->checkTrashSize();
    ASSERT_TRUE(waitUntil([&] { return checks == 2; }));
    ASSERT_EQ(fx.notifications.added().size(), 1);
    EXPECT_EQ(fx.notifications.added()[0].title, localized("notification_trash_full_title"));
    EXPECT_EQ(fx.notifications.added()[0].body, sz::format(localized("notification_trash_full_desc_format"), formatByteCount(limit + 1)));
}

TEST(BackgroundMonitor, KeepInBackgroundOffStopsBoth)
{
    MonitorFixture fx;
    fx.defaults.setBool(QStringLiteral("startupMonitorEnabled"), true);
    fx.defaults.setBool(QStringLiteral("trashMonitorEnabled"), true);
    fx.monitor->refreshMonitors();
    EXPECT_TRUE(fx.monitor->isStartupMonitorRunning());
    EXPECT_TRUE(fx.monitor->isTrashMonitorRunning());
    // Both monitors stay enabled in their own settings, so it is this setting alone that stops
    // them at the next refresh.
    fx.defaults.setBool(QStringLiteral("keepInBackground"), false);
    fx.monitor->refreshMonitors();
    EXPECT_FALSE(fx.monitor->isStartupMonitorRunning());
    EXPECT_FALSE(fx.monitor->isTrashMonitorRunning());
}
