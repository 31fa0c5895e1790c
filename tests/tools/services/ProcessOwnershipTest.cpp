#include "ServicesFixture.h"
#include "tools/services/Autostart.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using namespace sz;
using namespace sz::services;
using namespace sz::test;

namespace {

struct GroupCase {
    const char* group;
    const char* entry;
    bool started;
};

} // namespace

TEST(ProcessOwnership, OnlyTheEntrysUnitOrLaunchScopeUnderTheUsersManagerCounts)
{
    const QString app = QStringLiteral("/user.slice/user-1000.slice/user@1000.service/app.slice/");
    const GroupCase cases[] = {
        // The session's systemd ran the entry as its autostart unit.
        {"app-chat@autostart.service", "chat", true},
        {"app-my\\x2dagent@autostart.service", "my-agent", true},
        {"app-org.kde.kdeconnect.daemon@autostart.service", "org.kde.kdeconnect.daemon", true},
        // A launcher's scope for the entry, with or without the launcher's name.
        {"app-gnome-chat-4242.scope", "chat", true},
        {"app-chat-9f3ab2.scope", "chat", true},
        {"app-flatpak-org.example.Chat-3311.scope", "org.example.Chat", true},
        {"app-gnome-my\\x2dagent-7.scope", "my-agent", true},
        // Another entry, however alike its name.
        {"app-chatter@autostart.service", "chat", false},
        {"app-gnome-chatter-77.scope", "chat", false},
        {"app-gnome-chat2-77.scope", "chat", false},
        {"app-my@autostart.service", "my-agent", false},
        {"app-gnome-my-agent-7.scope", "my-agent", false}, // an unescaped id says nothing certain
        // The entry's name where no unit of it stands.
        {"chat.service", "chat", false},
        {"app-gnome-chat.scope", "chat", false},
        {"app-chat@other.service", "chat", false},
        {"app-gnome-org.gnome.Terminal-2210.scope", "chat", false},
        {"", "chat", false},
    };
    for (const GroupCase& c : cases) {
        const QString unit = QString::fromUtf8(c.group);
        EXPECT_EQ(controlGroupStartedByEntry(app + unit, QString::fromUtf8(c.entry)), c.started) << c.group << " / " << c.entry;
    }
    // A process the entry's program forked into a group of its own inside the unit is still the unit's.
    EXPECT_TRUE(controlGroupStartedByEntry(app + QStringLiteral("app-chat@autostart.service/worker"), QStringLiteral("chat")));
    // Not under the user's service manager: a login session, the system's units, no group at all.
    EXPECT_FALSE(controlGroupStartedByEntry(QStringLiteral("/user.slice/user-1000.slice/session-2.scope"), QStringLiteral("chat")));
    EXPECT_FALSE(controlGroupStartedByEntry(QStringLiteral("/system.slice/app-chat@autostart.service"), QStringLiteral("chat")));
    EXPECT_FALSE(controlGroupStartedByEntry(QStringLiteral("/app-gnome-chat-1.scope"), QStringLiteral("chat")));
    EXPECT_FALSE(controlGroupStartedByEntry(QStringLiteral("/"), QStringLiteral("chat")));
    EXPECT_FALSE(controlGroupStartedByEntry(app + QStringLiteral("app-chat@autostart.service"), QString()));
}

TEST(ProcessOwnership, TheControlGroupIsTheUnifiedHierarchysElseSystemdsNamedOne)
{
    const auto group = [](const char* text) { return sz::ProcessTable::parseControlGroup(QByteArray(text)); };
    EXPECT_EQ(group("0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-chat@autostart.service\n"),
        QStringLiteral("/user.slice/user-1000.slice/user@1000.service/app.slice/app-chat@autostart.service"));
    // A hybrid layout names both; the unified line wins, and a group may hold ":".
    EXPECT_EQ(group("12:pids:/user.slice\n1:name=systemd:/user.slice/a.scope\n0::/user.slice/x:y.scope\n"),
        QStringLiteral("/user.slice/x:y.scope"));
    // A legacy layout: systemd's own hierarchy.
    EXPECT_EQ(group("4:memory:/user.slice\n1:name=systemd:/user.slice/user-1000.slice/session-2.scope\n0::/\n"),
        QStringLiteral("/user.slice/user-1000.slice/session-2.scope"));
    EXPECT_EQ(group("0::/\n"), QString());
    EXPECT_EQ(group(""), QString());
    EXPECT_EQ(group("garbage"), QString());
}

namespace {

// Real processes of this test, described to the engine through a /proc of the test's own: their
// stat as the kernel gives it, their control group as the test says.
struct FixtureProc {
    QTemporaryDir root;
    QString proc = root.path() + QStringLiteral("/proc");

    static QByteArray realStat(qint64 pid)
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void describe(qint64 pid, const QString& group, const QByteArray& stat)
    {
        const QString dir = proc + QLatin1Char('/') + QString::number(pid);
        ServicesFixture::write(dir + QStringLiteral("/stat"), stat);
        ServicesFixture::write(dir + QStringLiteral("/cgroup"), "0::" + group.toUtf8() + "\n");
    }
    void describe(qint64 pid, const QString& group) { describe(pid, group, realStat(pid)); }
};

// The same command twice: the copy the entry's unit holds, and one the user ran themselves.
struct TwoSleeps {
    QProcess entrys, unrelated;
    TwoSleeps()
    {
        entrys.start(QStringLiteral("sleep"), {QStringLiteral("1000")});
        unrelated.start(QStringLiteral("sleep"), {QStringLiteral("1000")});
    }
    bool started() { return entrys.waitForStarted() && unrelated.waitForStarted(); }
};

// The stat line with its start time (field 22) replaced, as a later process with the pid would
// have it.
QByteArray withStartTime(QByteArray stat, quint64 startTime)
{
    const qsizetype close = stat.lastIndexOf(')');
    QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    fields[22 - 3] = QByteArray::number(startTime);
    return stat.left(close + 2) + fields.join(' ');
}

} // namespace

TEST(ProcessOwnership, OfTwoSameCommandProcessesOnlyTheOneInTheEntrysGroupIsCountedAndEnded)
{
    ServicesFixture fx;
    fx.write(fx.userAutostart + QStringLiteral("/sleeper.desktop"), "[Desktop Entry]\nName=Sleeper\nExec=sleep 1000\n");
    TwoSleeps sleeps;
    ASSERT_TRUE(sleeps.started());
    FixtureProc proc;
    proc.describe(sleeps.entrys.processId(), userAppGroup(QStringLiteral("app-sleeper@autostart.service")));
    proc.describe(sleeps.unrelated.processId(), terminalGroup());
    ProcProcessControl control(proc.proc);
    auto env = fx.environment();
    env.processes = &control;
    const ServicesEngine engine(env);
    const QList<BackgroundServiceModel> items = engine.loadLoginItems();
    ASSERT_EQ(items.size(), 1);

    const auto started = engine.processesStartedBy(items[0]);
    ASSERT_EQ(started.processes.size(), 1);
    EXPECT_EQ(started.processes[0].pid, qint32(sleeps.entrys.processId()));
    EXPECT_TRUE(engine.stopStartedProcesses(started));
    ASSERT_TRUE(sleeps.entrys.waitForFinished(60000));
    EXPECT_EQ(sleeps.entrys.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(sleeps.entrys.exitCode(), SIGTERM);
    EXPECT_EQ(sleeps.unrelated.state(), QProcess::Running) << "the same command run by the user was ended";
}

TEST(ProcessOwnership, APidThatNoLongerNamesTheCountedProcessIsLeftAlone)
{
    ServicesFixture fx;
    fx.write(fx.userAutostart + QStringLiteral("/sleeper.desktop"), "[Desktop Entry]\nName=Sleeper\nExec=sleep 1000\n");
    TwoSleeps sleeps;
    ASSERT_TRUE(sleeps.started());
    FixtureProc proc;
    const QString group = userAppGroup(QStringLiteral("app-gnome-sleeper-31.scope"));
    proc.describe(sleeps.entrys.processId(), group);
    ProcProcessControl control(proc.proc);
    auto env = fx.environment();
    env.processes = &control;
    const ServicesEngine engine(env);
    const QList<BackgroundServiceModel> items = engine.loadLoginItems();
    ASSERT_EQ(items.size(), 1);
    const auto started = engine.processesStartedBy(items[0]);
    ASSERT_EQ(started.processes.size(), 1);

    // Between the count and the answer the counted process ended and its pid went to another
    // process of the entry's group, one that started later.
    const quint64 counted = started.processes[0].startTime;
    proc.describe(sleeps.entrys.processId(), group, withStartTime(FixtureProc::realStat(sleeps.entrys.processId()), counted + 500));
    EXPECT_FALSE(engine.stopStartedProcesses(started));
    EXPECT_FALSE(control.terminate(started.processes[0]));
    EXPECT_EQ(sleeps.entrys.state(), QProcess::Running);
}

// Fault: Home read "Background Services 4 — Services running in the background" for four
// autostart entries that were on, none of them started (a session without an autostart
// launcher). An entry runs only while its own unit or launch scope holds a process; a unit runs
// while its main process does.
TEST(ProcessOwnership, AnEntryThatIsOnRunsOnlyWhileItsOwnGroupHoldsAProcess)
{
    ServicesFixture fx;
    fx.write(fx.userAutostart + QStringLiteral("/sleeper.desktop"), "[Desktop Entry]\nName=Sleeper\nExec=sleep 1000\n");
    fx.write(fx.userAutostart + QStringLiteral("/idle.desktop"), "[Desktop Entry]\nName=Idle\nExec=sleep 1000\n");
    fx.write(fx.userAutostart + QStringLiteral("/off.desktop"), "[Desktop Entry]\nName=Off\nExec=sleep 1000\nHidden=true\n");
    const QString agent = fx.program(QStringLiteral("agent"));
    fx.write(fx.userUnits + QStringLiteral("/agent.service"),
        "[Service]\nExecStart=" + agent.toUtf8() + "\n[Install]\nWantedBy=default.target\n");
    fx.write(fx.userUnits + QStringLiteral("/quiet.service"),
        "[Service]\nExecStart=" + agent.toUtf8() + " --quiet\n[Install]\nWantedBy=default.target\n");
    fx.setUserUnit(QStringLiteral("agent.service"), 420, QStringLiteral("enabled"));
    fx.setUserUnit(QStringLiteral("quiet.service"), 0, QStringLiteral("enabled"), QStringLiteral("inactive"));
    fx.runs(420, 0.0, 2048, 9);
    fx.processes.run(501, userAppGroup(QStringLiteral("app-sleeper@autostart.service")));
    fx.processes.run(502, terminalGroup()); // "Idle"'s command, started by the user in a terminal

    BackgroundServicesManager m(fx.environment(), fx.options());
    m.scanServices(false);
    ASSERT_TRUE(waitUntil([&] { return !m.isScanRunning() && m.hasScanned(); }));
    struct Row {
        const char* label;
        bool loaded;
        bool running;
    };
    for (const Row& r : {Row{"sleeper", true, true}, Row{"idle", true, false}, Row{"off", false, false}, Row{"agent", true, true},
             Row{"quiet", false, false}}) {
        const BackgroundServiceModel* s = byLabel(m.services(), QString::fromLatin1(r.label));
        ASSERT_NE(s, nullptr) << r.label;
        EXPECT_EQ(s->isLoaded, r.loaded) << r.label;
        EXPECT_EQ(s->isRunning, r.running) << r.label;
    }
    EXPECT_EQ(m.runningServiceCount(), 2);
}
