#include "ServicesFixture.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "support/FileModes.h"
#include "tools/services/Autostart.h"
#include "tools/services/ServiceRules.h"
#include "tools/services/ServicesScreenRules.h"
#include "tools/services/ServicesScreenState.h"
#include "tools/services/UnitFiles.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace sz;
using namespace sz::services;
using namespace sz::test;

namespace {

struct ManagerFixture : ServicesFixture {
    std::unique_ptr<BackgroundServicesManager> manager;

    void start() { manager = std::make_unique<BackgroundServicesManager>(environment(), options()); }
    void scan(bool complete = false)
    {
        if (!manager)
            start();
        manager->scanServices(complete);
        ASSERT_TRUE(waitUntil([&] { return !manager->isScanRunning(); }));
    }
    const BackgroundServiceModel* service(const QString& label) { return byLabel(manager->services(), label); }
    QString idOf(const QString& label) { return service(label)->id.toString(); }
    // Waits for the posted result of an action.
    void settle(const std::function<bool()>& done) { ASSERT_TRUE(waitUntil(done)); }
};

} // namespace

TEST(ServiceActions, SwitchingAUserUnitRunsSystemctlWithTheUnitAsOneArgument)
{
    ManagerFixture fx;
    const QString agent = fx.program(QStringLiteral("agent"));
    const QString weird = QStringLiteral("we $ird`x' \"q.service");
    fx.write(fx.userUnits + QLatin1Char('/') + weird, "[Service]\nExecStart=" + agent.toUtf8() + "\n");
    fx.write(fx.userUnits + QStringLiteral("/agent.service"), "[Service]\nExecStart=" + agent.toUtf8() + "\n");
    fx.setUserUnit(QStringLiteral("agent.service"), 0, QStringLiteral("disabled"), QStringLiteral("inactive"));
    fx.setUserUnit(weird, 9, QStringLiteral("enabled"));
    fx.scan();

    // Off: disabled and stopped, the achievement unlocked.
    fx.manager->toggleService(fx.idOf(QStringLiteral("we $ird`x' \"q")));
    fx.settle([&] { return !fx.service(QStringLiteral("we $ird`x' \"q"))->isLoaded; });
    ASSERT_EQ(fx.systemctlCalls().size(), 1);
    EXPECT_EQ(fx.systemctlCalls()[0].arguments, (QStringList{"--user", "disable", "--now", "--", weird}));
    EXPECT_EQ(fx.service(QStringLiteral("we $ird`x' \"q"))->statusText, QString::fromLatin1(kStatusStopped));
    EXPECT_EQ(fx.unlocked, QList<AchievementID>{AchievementID::startup_optimizer});

    // On: enabled and started; no achievement.
    fx.manager->toggleService(fx.idOf(QStringLiteral("agent")));
    fx.settle([&] { return fx.service(QStringLiteral("agent"))->isLoaded; });
    EXPECT_EQ(fx.systemctlCalls()[1].arguments, (QStringList{"--user", "enable", "--now", "--", QStringLiteral("agent.service")}));
    EXPECT_EQ(fx.service(QStringLiteral("agent"))->statusText, QString::fromLatin1(kStatusActive));
    EXPECT_EQ(fx.unlocked.size(), 1);
    EXPECT_TRUE(fx.admin.calls().isEmpty());
}

// Fault: the user's service, switched off on Login Items, was gone from the list after the next
// scan, with nothing left to switch it on again. It stays, off, and switches on again from there.
TEST(ServiceActions, AUserServiceSwitchedOffStaysOnLoginItemsToBeSwitchedOnAgain)
{
    ManagerFixture fx;
    fx.write(fx.userUnits + QStringLiteral("/notes-sync.service"),
        "[Unit]\nDescription=Notebook sync\n[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n");
    fx.setUserUnit(QStringLiteral("notes-sync.service"), 40, QStringLiteral("enabled"));
    fx.scan();
    ServicesScreenState loginItems;
    loginItems.setScreenType(QStringLiteral("loginItem"));
    const auto listed = [&] {
        loginItems.setServices(fx.manager->services());
        return loginItems.filteredCount() == 1 && fx.service(QStringLiteral("notes-sync"));
    };
    ASSERT_TRUE(listed());

    fx.manager->toggleService(fx.idOf(QStringLiteral("notes-sync")));
    fx.settle([&] { return !fx.service(QStringLiteral("notes-sync"))->isLoaded; });
    EXPECT_EQ(fx.systemctlCalls().last().arguments, (QStringList{"--user", "disable", "--now", "--", "notes-sync.service"}));
    fx.setUserUnit(QStringLiteral("notes-sync.service"), 0, QStringLiteral("disabled"), QStringLiteral("inactive"));
    fx.scan(); // as the manager now says
    ASSERT_TRUE(listed()) << "the service switched off left Login Items";
    const BackgroundServiceModel* off = fx.service(QStringLiteral("notes-sync"));
    EXPECT_EQ(off->type, ServiceType::loginItem);
    EXPECT_FALSE(off->isLoaded);
    EXPECT_EQ(off->statusText, QString::fromLatin1(kStatusStopped));

    fx.manager->toggleService(fx.idOf(QStringLiteral("notes-sync")));
    fx.settle([&] { return fx.service(QStringLiteral("notes-sync"))->isLoaded; });
    EXPECT_EQ(fx.systemctlCalls().last().arguments, (QStringList{"--user", "enable", "--now", "--", "notes-sync.service"}));

    // Its file gone, it is listed no more.
    QFile::remove(fx.userUnits + QStringLiteral("/notes-sync.service"));
    fx.scan();
    EXPECT_EQ(fx.service(QStringLiteral("notes-sync")), nullptr);
}

// A switch the user's manager turns down says so on the screen and in the log, changes nothing,
// and the next switch that works takes the notice away.
TEST(ServiceActions, AFailedSwitchSaysWhyAndTheNextOneThatWorksClearsIt)
{
    ManagerFixture fx;
    const QString agent = fx.program(QStringLiteral("agent"));
    fx.write(fx.userUnits + QStringLiteral("/agent.service"), "[Unit]\nDescription=The agent\n[Service]\nExecStart=" + agent.toUtf8() + "\n");
    fx.setUserUnit(QStringLiteral("agent.service"), 7, QStringLiteral("enabled"));
    fx.systemctlExit = 1;
    fx.scan();
    EXPECT_FALSE(fx.manager->userManagerUnreachable());
    QSignalSpy notices(fx.manager.get(), &BackgroundServicesManager::switchNoticeChanged);
    fx.manager->toggleService(fx.idOf(QStringLiteral("agent")));
    fx.settle([&] { return !fx.manager->switchNotice().isEmpty(); });
    EXPECT_EQ(fx.manager->switchNotice(), sz::format(localized("background_switch_failed_format"), QStringLiteral("Agent")));
    EXPECT_TRUE(fx.service(QStringLiteral("agent"))->isLoaded);
    EXPECT_FALSE(fx.logLines.filter(QStringLiteral("Could not disable agent.service")).isEmpty());
    EXPECT_TRUE(fx.unlocked.isEmpty());

    fx.systemctlExit = 0;
    fx.manager->toggleService(fx.idOf(QStringLiteral("agent")));
    fx.settle([&] { return !fx.service(QStringLiteral("agent"))->isLoaded; });
    EXPECT_TRUE(fx.manager->switchNotice().isEmpty());
    EXPECT_EQ(notices.count(), 2);
}

// A switch the manager takes up and then fails (the links written, the start refused) leaves the
// user's folder as it was: the links that came go again, with the folder they came in, a link
// that was there before stays, and links a failed disable took away are made again.
TEST(ServiceActions, AFailedSwitchPutsTheUsersLinksBackAsTheyWere)
{
    ManagerFixture fx;
    const QByteArray install = "[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\nWantedBy=graphical-session.target\n";
    fx.write(fx.userUnits + QStringLiteral("/agent.service"), install);
    fx.write(fx.userUnits + QStringLiteral("/sync.service"), install);
    fx.link(QStringLiteral("graphical-session.target"), QStringLiteral("agent.service"));
    fx.link(QStringLiteral("default.target"), QStringLiteral("sync.service"));
    fx.link(QStringLiteral("graphical-session.target"), QStringLiteral("sync.service"));
    fx.setUserUnit(QStringLiteral("agent.service"), 0, QStringLiteral("disabled"), QStringLiteral("inactive"));
    fx.setUserUnit(QStringLiteral("sync.service"), 8, QStringLiteral("enabled"));
    fx.switchFailsAfterLinks = true;
    fx.scan();
    const UnitLinks before = readUnitLinks(fx.userUnits);
    ASSERT_EQ(before.links.size(), 3);

    // On: systemctl wrote default.target.wants/agent.service, then failed to start it.
    fx.manager->toggleService(fx.idOf(QStringLiteral("agent")));
    fx.settle([&] { return !fx.manager->switchNotice().isEmpty(); });
    EXPECT_EQ(fx.systemctlCalls().size(), 1);
    EXPECT_EQ(readUnitLinks(fx.userUnits), before);
    EXPECT_FALSE(QFileInfo::exists(fx.userUnits + QStringLiteral("/default.target.wants/agent.service")));
    EXPECT_EQ(fx.manager->switchNotice(), sz::format(localized("background_switch_failed_format"), QStringLiteral("Agent")));
    EXPECT_FALSE(fx.service(QStringLiteral("agent"))->isLoaded);

    // Off: systemctl took both links of sync.service away, then failed to stop it.
    fx.manager->toggleService(fx.idOf(QStringLiteral("sync")));
    fx.settle([&] { return fx.systemctlCalls().size() == 2 && fx.manager->switchNotice().contains(QStringLiteral("Sync")); });
    EXPECT_EQ(readUnitLinks(fx.userUnits), before);
    EXPECT_EQ(QFileInfo(fx.userUnits + QStringLiteral("/default.target.wants/sync.service")).symLinkTarget(),
        fx.userUnits + QStringLiteral("/sync.service"));
    EXPECT_TRUE(fx.service(QStringLiteral("sync"))->isLoaded);
    EXPECT_FALSE(fx.logLines.filter(QStringLiteral("was put back")).isEmpty()) << fx.logLines.join('\n').toStdString();
}

// Without a service manager of the session systemctl would write the links of an enable itself
// and only then fail: the switch is not run, nothing on disk changes, the notice says so, and the
// row goes on showing what the files say.
TEST(ServiceActions, WithoutAManagerASwitchChangesNothingOnDisk)
{
    ManagerFixture fx;
    fx.write(fx.userUnits + QStringLiteral("/backup.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.userUnits + QStringLiteral("/backup.timer"), "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n");
    fx.write(fx.userUnits + QStringLiteral("/report.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.userUnits + QStringLiteral("/report.timer"), "[Timer]\nOnCalendar=weekly\n[Install]\nWantedBy=timers.target\n");
    fx.link(QStringLiteral("timers.target"), QStringLiteral("report.timer"));
    fx.userManagerAbsent = true;
    fx.scan();
    ASSERT_TRUE(fx.manager->userManagerUnreachable());
    const UnitLinks before = readUnitLinks(fx.userUnits);
    struct Case {
        const char* label;
        bool on;
    };
    for (const Case c : {Case{"backup", false}, Case{"report", true}}) {
        const QString label = QString::fromLatin1(c.label);
        ASSERT_EQ(fx.service(label)->isLoaded, c.on) << c.label << ": the row shows what the files say";
        fx.manager->toggleService(fx.idOf(label));
        fx.settle([&] { return fx.manager->switchNotice().contains(capitalized(label)); });
        EXPECT_EQ(fx.manager->switchNotice(), sz::format(localized("background_switch_failed_no_user_manager_format"), capitalized(label)));
        EXPECT_EQ(readUnitLinks(fx.userUnits), before) << c.label;
        EXPECT_EQ(fx.service(label)->isLoaded, c.on) << c.label;
        EXPECT_TRUE(fx.service(label)->stateUnchecked) << c.label;
    }
    EXPECT_TRUE(fx.systemctlCalls().isEmpty()) << "no enable or disable ran";
    EXPECT_FALSE(fx.logLines.filter(QStringLiteral("Could not enable backup.timer")).isEmpty());
}

// The notice of a failed switch shows on the screen of the row it is about, not on the other
// one, and a language switch words it again.
TEST(ServiceActions, TheSwitchNoticeStaysOnItsScreenAndFollowsTheLanguage)
{
    ScopedDefaults sd;
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    ManagerFixture fx;
    fx.write(fx.userUnits + QStringLiteral("/backup.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.userUnits + QStringLiteral("/backup.timer"), "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n");
    fx.userManagerAbsent = true;
    auto opts = fx.options();
    opts.defaults = &Defaults::standard();
    fx.manager = std::make_unique<BackgroundServicesManager>(fx.environment(), opts);
    fx.scan();
    ServicesScreenState tasks, logins;
    tasks.setScreenType(QStringLiteral("scheduledTask"));
    tasks.setManager(fx.manager.get());
    logins.setManager(fx.manager.get());
    QSignalSpy taskNotices(&tasks, &ServicesScreenState::switchNoticeChanged);
    fx.manager->toggleService(fx.idOf(QStringLiteral("backup")));
    fx.settle([&] { return !tasks.switchNotice().isEmpty(); });
    const QString name = QStringLiteral("Backup");
    EXPECT_EQ(tasks.switchNotice(), sz::format(localized("background_switch_failed_no_user_manager_format", AppLanguage::English), name));
    EXPECT_TRUE(logins.switchNotice().isEmpty());

    const int before = taskNotices.count();
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_GT(taskNotices.count(), before);
    EXPECT_EQ(tasks.switchNotice(), sz::format(localized("background_switch_failed_no_user_manager_format", AppLanguage::German), name));
    EXPECT_TRUE(tasks.switchNotice().startsWith(name + QStringLiteral(" konnte nicht"))) << tasks.switchNotice().toStdString();
    EXPECT_TRUE(logins.switchNotice().isEmpty());
}

TEST(ServiceActions, SystemUnitsSwitchThroughTheAdministratorAndARefusalChangesNothing)
{
    ManagerFixture fx;
    fx.write(fx.etcSystem + QStringLiteral("/backupd.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.etcSystem + QStringLiteral("/fixed.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.setSystemUnit(QStringLiteral("backupd.service"), 55, QStringLiteral("enabled"));
    fx.setSystemUnit(QStringLiteral("fixed.service"), 56, QStringLiteral("static"));
    fx.admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::NotAuthorized;
        return o;
    };
    fx.scan();
    fx.manager->toggleService(fx.idOf(QStringLiteral("backupd")));
    fx.settle([&] { return fx.admin.calls().size() == 1; });
    QCoreApplication::processEvents();
    EXPECT_EQ(fx.admin.calls()[0].verb, AdminShell::Verb::UnitDisable);
    EXPECT_EQ(fx.admin.calls()[0].arguments, QStringList{QStringLiteral("backupd.service")});
    EXPECT_TRUE(fx.manager->switchNotice().isEmpty()) << "a dismissed password prompt is its own answer";
    EXPECT_FALSE(fx.logLines.filter(QStringLiteral("Could not disable backupd.service")).isEmpty());

    // A static unit is not the manager's to switch: nothing runs.
    fx.manager->toggleService(fx.idOf(QStringLiteral("fixed")));
    fx.admin.handler = {};
    fx.manager->toggleService(fx.idOf(QStringLiteral("backupd")));
    fx.settle([&] { return !fx.service(QStringLiteral("backupd"))->isLoaded; });
    EXPECT_TRUE(fx.service(QStringLiteral("fixed"))->isLoaded);
    EXPECT_EQ(fx.admin.calls().size(), 2);
    EXPECT_TRUE(fx.systemctlCalls().isEmpty());
}

TEST(ServiceActions, ASwitchNobodyCouldBeAskedForSaysItFailed)
{
    // pkexec's refusal without an agent or polkit is no answer of the user's: the switch says it failed.
    for (const char* said : {"Error executing command as another user: No authentication agent found.",
             "Error getting authority: Error initializing authority: Could not connect: No such file or directory"}) {
        ManagerFixture fx;
        fx.write(fx.etcSystem + QStringLiteral("/backupd.service"), "[Service]\nExecStart=/bin/sh\n");
        fx.setSystemUnit(QStringLiteral("backupd.service"), 55, QStringLiteral("enabled"));
        fx.admin.handler = [said](AdminShell::Verb, const QStringList&) {
            AdminShell::Outcome o;
            o.status = AdminShell::Outcome::Status::NotAuthorized;
            o.message = QString::fromUtf8(said);
            return o;
        };
        fx.scan();
        fx.manager->toggleService(fx.idOf(QStringLiteral("backupd")));
        fx.settle([&] { return !fx.manager->switchNotice().isEmpty(); });
        EXPECT_FALSE(fx.manager->switchNotice().isEmpty()) << said;
        EXPECT_TRUE(fx.service(QStringLiteral("backupd"))->isLoaded) << said;
    }
}

TEST(ServiceActions, TheOfferEndsOnlyWhatTheEntryStartedAndNeverForces)
{
    ManagerFixture fx;
    const QString chat = fx.program(QStringLiteral("chat"));
    fx.program(QStringLiteral("chatter"));
    fx.write(fx.userAutostart + QStringLiteral("/chat.desktop"), "[Desktop Entry]\nName=Chat\nExec=chat\n");
    fx.write(fx.userAutostart + QStringLiteral("/idle.desktop"), "[Desktop Entry]\nName=Idle\nExec=chat\nHidden=true\n");
    // What the session's service manager started from the entry: its autostart unit and a
    // launcher's scope for it. Not the entry's: the same program run from a terminal, in the login
    // session, or through another entry whose id starts alike.
    fx.processes.run(300, userAppGroup(QStringLiteral("app-chat@autostart.service")));
    fx.processes.run(301, userAppGroup(QStringLiteral("app-gnome-chat-4242.scope")));
    fx.processes.run(302, terminalGroup());
    fx.processes.run(303, loginSessionGroup());
    fx.processes.run(400, userAppGroup(QStringLiteral("app-gnome-chatter-77.scope")));
    fx.scan();

    QStringList finished;
    QObject::connect(fx.manager.get(), &BackgroundServicesManager::stopFinished, [&](const QString& id) { finished << id; });
    fx.manager->stopModernLoginItem(fx.idOf(QStringLiteral("chat")));
    fx.settle([&] { return finished.size() == 1; });
    EXPECT_FALSE(fx.service(QStringLiteral("chat"))->isLoaded);
    EXPECT_EQ(fx.unlocked.size(), 1);
    EXPECT_TRUE(fx.processes.terminated.isEmpty());
    EXPECT_EQ(fx.manager->stopOfferId(), fx.idOf(QStringLiteral("chat")));
    EXPECT_EQ(fx.manager->stopOfferCount(), 2);
    fx.manager->acceptStopOffer();
    fx.settle([&] { return fx.processes.terminated.size() == 2; });
    EXPECT_EQ(fx.processes.terminated, (QList<qint32>{300, 301}));
    EXPECT_TRUE(fx.manager->stopOfferId().isEmpty());

    // Already off and nothing of it running: no change, no achievement, no offer; the stop
    // finishes all the same.
    fx.processes.clear();
    fx.manager->stopModernLoginItem(fx.idOf(QStringLiteral("idle")));
    fx.settle([&] { return finished.size() == 2; });
    EXPECT_EQ(fx.unlocked.size(), 1);
    EXPECT_EQ(fx.manager->stopOfferCount(), 0);

    // Switching on starts Exec as an argument list, once the entry is on again.
    fx.write(fx.userAutostart + QStringLiteral("/chat.desktop"), "[Desktop Entry]\nName=Chat\nExec=chat \"--profile=a b\" %U\nHidden=true\n");
    fx.manager->startModernLoginItem(fx.idOf(QStringLiteral("chat")));
    fx.settle([&] { return fx.service(QStringLiteral("chat"))->isLoaded; });
    EXPECT_EQ(fx.processes.launched, (QList<QStringList>{{chat, QStringLiteral("--profile=a b")}}));
    const auto entry = readDesktopEntry(fx.userAutostart + QStringLiteral("/chat.desktop"));
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->keys.contains(QStringLiteral("Hidden")));
    fx.scan();
    EXPECT_TRUE(fx.service(QStringLiteral("chat"))->isLoaded);

    // What it started before is still running: switched on without a second copy.
    fx.manager->stopModernLoginItem(fx.idOf(QStringLiteral("chat")));
    fx.settle([&] { return finished.size() == 3; });
    fx.processes.run(310, userAppGroup(QStringLiteral("app-chat@autostart.service")));
    fx.manager->declineStopOffer();
    fx.manager->startModernLoginItem(fx.idOf(QStringLiteral("chat")));
    fx.settle([&] { return fx.service(QStringLiteral("chat"))->isLoaded; });
    EXPECT_EQ(fx.processes.launched.size(), 1);
    EXPECT_TRUE(fx.processes.terminated.size() == 2);
}

// Without a control group of the entry, nothing says the entry started a process, however alike
// it runs: nothing is offered and nothing ended.
TEST(ServiceActions, WithoutTheEntrysControlGroupNothingIsOfferedOrEnded)
{
    ManagerFixture fx;
    fx.program(QStringLiteral("python3"));
    fx.write(fx.userAutostart + QStringLiteral("/my-agent.desktop"), "[Desktop Entry]\nName=Agent\nExec=python3 /home/u/agent.py\n");
    fx.processes.run(600, terminalGroup());
    fx.processes.run(601, loginSessionGroup());
    fx.processes.run(602, QString()); // no group known
    fx.scan();
    QStringList finished;
    QObject::connect(fx.manager.get(), &BackgroundServicesManager::stopFinished, [&](const QString& id) { finished << id; });
    fx.manager->stopModernLoginItem(fx.idOf(QStringLiteral("my-agent")));
    fx.settle([&] { return finished.size() == 1; });
    EXPECT_FALSE(fx.service(QStringLiteral("my-agent"))->isLoaded);
    EXPECT_EQ(fx.manager->stopOfferCount(), 0);
    EXPECT_TRUE(fx.manager->stopOfferId().isEmpty());
    fx.manager->acceptStopOffer();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(fx.processes.terminated.isEmpty());
    EXPECT_TRUE(fx.systemctlCalls().isEmpty());
}

// The offer names processes; by the time it is accepted one may have ended and its pid gone to
// another process, or left the entry's group: only those still the same and still the entry's end.
TEST(ServiceActions, AcceptingTheOfferEndsOnlyProcessesThatAreStillTheOnesCounted)
{
    ManagerFixture fx;
    fx.write(fx.userAutostart + QStringLiteral("/my-agent.desktop"), "[Desktop Entry]\nName=Agent\nExec=/nowhere/agent\n");
    const QString unit = userAppGroup(QStringLiteral("app-my\\x2dagent@autostart.service"));
    fx.processes.run(500, unit);
    fx.processes.run(501, unit);
    fx.processes.run(502, unit);
    fx.scan();
    QStringList finished;
    QObject::connect(fx.manager.get(), &BackgroundServicesManager::stopFinished, [&](const QString& id) { finished << id; });
    fx.manager->stopModernLoginItem(fx.idOf(QStringLiteral("my-agent")));
    fx.settle([&] { return finished.size() == 1; });
    ASSERT_EQ(fx.manager->stopOfferCount(), 3);

    fx.processes.run(501, unit, 99999);           // ended; its pid now names a later process
    fx.processes.run(502, terminalGroup(), 5020); // the same process, no longer in the entry's unit
    fx.manager->acceptStopOffer();
    fx.settle([&] { return !fx.processes.terminated.isEmpty(); });
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(fx.processes.terminated, QList<qint32>{500});
    EXPECT_TRUE(fx.systemctlCalls().isEmpty()) << "nothing is stopped wholesale";
}

// A system entry is switched off by the user's copy of it with Hidden=true (the system's file
// is not the user's to change), stays off after a rescan, and is on again once switched on.
TEST(ServiceActions, ASystemLoginItemIsSwitchedOffByTheUsersCopyAndStaysOff)
{
    ManagerFixture fx;
    const QByteArray system = "[Desktop Entry]\nType=Application\nName=Applet\nExec=/nowhere/applet --tray\n"
                              "X-GNOME-Autostart-Phase=Applications\n[Desktop Action New]\nName=New\nExec=/nowhere/applet --new\n";
    fx.write(fx.systemAutostart + QStringLiteral("/applet.desktop"), system);
    fx.scan();
    ASSERT_TRUE(fx.service(QStringLiteral("applet")));
    ASSERT_TRUE(fx.service(QStringLiteral("applet"))->isLoaded);
    QStringList finished;
    QObject::connect(fx.manager.get(), &BackgroundServicesManager::stopFinished, [&](const QString& id) { finished << id; });
    fx.manager->stopModernLoginItem(fx.idOf(QStringLiteral("applet")));
    fx.settle([&] { return finished.size() == 1; });

    QFile sys(fx.systemAutostart + QStringLiteral("/applet.desktop"));
    ASSERT_TRUE(sys.open(QIODevice::ReadOnly));
    EXPECT_EQ(sys.readAll(), system);
    const auto copy = readDesktopEntry(fx.userAutostart + QStringLiteral("/applet.desktop"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->value(QStringLiteral("Hidden")), QStringLiteral("true"));
    EXPECT_EQ(copy->value(QStringLiteral("Exec")), QStringLiteral("/nowhere/applet --tray"));
    EXPECT_EQ(copy->value(QStringLiteral("X-GNOME-Autostart-Phase")), QStringLiteral("Applications"));
    fx.scan();
    EXPECT_FALSE(fx.service(QStringLiteral("applet"))->isLoaded);

    fx.manager->startModernLoginItem(fx.idOf(QStringLiteral("applet")));
    fx.settle([&] { return fx.service(QStringLiteral("applet"))->isLoaded; });
    // The copy only hid the system's entry: switched on, it goes, and the system's entry is the
    // one in effect again (a copy left behind would shadow every later change of it).
    EXPECT_FALSE(QFileInfo::exists(fx.userAutostart + QStringLiteral("/applet.desktop")));
    fx.scan();
    EXPECT_TRUE(fx.service(QStringLiteral("applet"))->isLoaded);
    EXPECT_EQ(fx.service(QStringLiteral("applet"))->path, fx.systemAutostart + QStringLiteral("/applet.desktop"));

    // Off again, then on from the row the rescan made of the user's copy, then off and on once
    // more from that same row: each time from the system's entry, and no copy stays.
    fx.manager->stopModernLoginItem(fx.idOf(QStringLiteral("applet")));
    fx.settle([&] { return finished.size() == 2; });
    fx.scan();
    ASSERT_EQ(fx.service(QStringLiteral("applet"))->path, fx.userAutostart + QStringLiteral("/applet.desktop"));
    const QString id = fx.idOf(QStringLiteral("applet"));
    fx.manager->startModernLoginItem(id);
    fx.settle([&] { return fx.service(QStringLiteral("applet"))->isLoaded; });
    EXPECT_FALSE(QFileInfo::exists(fx.userAutostart + QStringLiteral("/applet.desktop")));
    fx.manager->stopModernLoginItem(id);
    fx.settle([&] { return finished.size() == 3; });
    const auto again = readDesktopEntry(fx.userAutostart + QStringLiteral("/applet.desktop"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->value(QStringLiteral("Hidden")), QStringLiteral("true"));
    EXPECT_EQ(again->value(QStringLiteral("Exec")), QStringLiteral("/nowhere/applet --tray"));
    fx.manager->startModernLoginItem(id);
    fx.settle([&] { return fx.service(QStringLiteral("applet"))->isLoaded; });
    EXPECT_FALSE(QFileInfo::exists(fx.userAutostart + QStringLiteral("/applet.desktop")));
    ASSERT_TRUE(sys.seek(0));
    EXPECT_EQ(sys.readAll(), system);
}

// A user's own entry over a system one, changed by the user: switching it on only takes Hidden
// out of it; it stays the user's.
TEST(ServiceActions, SwitchingOnKeepsTheUsersOwnVersionOfASystemEntry)
{
    ManagerFixture fx;
    fx.write(
        fx.systemAutostart + QStringLiteral("/applet.desktop"), "[Desktop Entry]\nType=Application\nName=Applet\nExec=/nowhere/applet\n");
    const QString mine = fx.userAutostart + QStringLiteral("/applet.desktop");
    fx.write(mine, "[Desktop Entry]\nType=Application\nName=Applet\nExec=/nowhere/applet --quiet\nHidden=true\n");
    fx.scan();
    ASSERT_FALSE(fx.service(QStringLiteral("applet"))->isLoaded);
    fx.manager->startModernLoginItem(fx.idOf(QStringLiteral("applet")));
    fx.settle([&] { return fx.service(QStringLiteral("applet"))->isLoaded; });
    const auto entry = readDesktopEntry(mine);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value(QStringLiteral("Exec")), QStringLiteral("/nowhere/applet --quiet"));
    EXPECT_FALSE(entry->keys.contains(QStringLiteral("Hidden")));
}

// The session runs what the user's autostart entries say: the copies that switch off or hide a
// system entry, and the folders made for them, are the user's alone under any umask.
TEST(ServiceActions, TheCopiesThatSwitchOffOrHideAnEntryAreTheUsersAloneUnderAnyUmask)
{
    ManagerFixture fx;
    const test::ScopedUmask open(000);
    QDir(fx.userAutostart).removeRecursively();
    fx.write(
        fx.systemAutostart + QStringLiteral("/applet.desktop"), "[Desktop Entry]\nType=Application\nName=Applet\nExec=/nowhere/applet\n");
    fx.write(fx.systemAutostart + QStringLiteral("/sys.desktop"), "[Desktop Entry]\nName=Sys\nExec=/nowhere/c\n");
    fx.scan();
    QStringList finished;
    QObject::connect(fx.manager.get(), &BackgroundServicesManager::stopFinished, [&](const QString& id) { finished << id; });
    fx.manager->stopModernLoginItem(fx.idOf(QStringLiteral("applet")));
    fx.settle([&] { return finished.size() == 1; });
    EXPECT_EQ(test::modeOf(fx.userAutostart), 0700);
    EXPECT_EQ(test::modeOf(fx.userAutostart + QStringLiteral("/applet.desktop")), 0600);

    // The hiding copy of a removed system entry, in a folder of the user's that keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(fx.userAutostart).constData(), 0755), 0);
    fx.manager->removeService(fx.idOf(QStringLiteral("sys")));
    fx.settle([&] { return !fx.manager->isLoading() && QFileInfo::exists(fx.userAutostart + QStringLiteral("/sys.desktop")); });
    EXPECT_EQ(test::modeOf(fx.userAutostart + QStringLiteral("/sys.desktop")), 0600);
    EXPECT_EQ(test::modeOf(fx.userAutostart), 0755);
}

TEST(ServiceActions, RemovingALoginItemRemovesThatEntryAlone)
{
    ManagerFixture fx;
    fx.write(fx.userAutostart + QStringLiteral("/gone.desktop"), "[Desktop Entry]\nName=Same\nExec=/nowhere/a\n");
    fx.write(fx.userAutostart + QStringLiteral("/other.desktop"), "[Desktop Entry]\nName=Same\nExec=/nowhere/b\n");
    fx.write(fx.systemAutostart + QStringLiteral("/sys.desktop"), "[Desktop Entry]\nName=Sys\nExec=/nowhere/c\n");
    fx.scan();
    fx.manager->removeService(fx.idOf(QStringLiteral("gone")));
    EXPECT_TRUE(fx.manager->isLoading());
    fx.settle([&] { return !fx.manager->isLoading() && fx.unlocked.size() == 1; });
    EXPECT_FALSE(QFile::exists(fx.userAutostart + QStringLiteral("/gone.desktop")));
    EXPECT_TRUE(QFile::exists(fx.userAutostart + QStringLiteral("/other.desktop")));
    EXPECT_TRUE(fx.service(QStringLiteral("other")));
    EXPECT_FALSE(fx.service(QStringLiteral("gone")));

    // A system entry stays; a hiding copy in the user's folder keeps it from starting.
    fx.manager->removeService(fx.idOf(QStringLiteral("sys")));
    fx.settle([&] { return !fx.manager->isLoading() && fx.unlocked.size() == 2; });
    EXPECT_TRUE(QFile::exists(fx.systemAutostart + QStringLiteral("/sys.desktop")));
    const auto* sys = fx.service(QStringLiteral("sys"));
    ASSERT_TRUE(sys);
    EXPECT_EQ(sys->path, fx.userAutostart + QStringLiteral("/sys.desktop"));
    EXPECT_FALSE(sys->isLoaded);
}

// Fault: the row's folder button opened the entry's folder with nothing selected. It asks the
// file manager to show the entry itself in its folder; an entry gone since the scan shows nothing.
TEST(ServiceActions, TheFolderButtonShowsTheEntryInTheFileManager)
{
    ManagerFixture fx;
    const QString entry = fx.userAutostart + QStringLiteral("/notes.desktop");
    fx.write(entry, "[Desktop Entry]\nName=Notes\nExec=/nowhere/notes\n");
    fx.scan();
    ASSERT_TRUE(fx.service(QStringLiteral("notes")));
    fx.manager->revealInFinder(fx.service(QStringLiteral("notes"))->path);
    EXPECT_EQ(fx.workspace.revealed, QStringList{entry});
    EXPECT_TRUE(fx.workspace.opened.isEmpty());
    EXPECT_TRUE(fx.opened.isEmpty());
    QFile::remove(entry);
    fx.manager->revealInFinder(entry);
    EXPECT_EQ(fx.workspace.revealed, QStringList{entry});
}

TEST(ServiceActions, RemovingAnOrphanedUnitDisablesDeletesAndReloads)
{
    ManagerFixture fx;
    fx.write(fx.userUnits + QStringLiteral("/ghost.service"), "[Service]\nExecStart=/nowhere/ghost\n[Install]\nWantedBy=default.target\n");
    fx.write(fx.etcSystem + QStringLiteral("/old.service"), "[Service]\nExecStart=/nowhere/old\n");
    fx.write(fx.libSystem + QStringLiteral("/pkg.service"), "[Service]\nExecStart=/nowhere/pkg\n");
    fx.setUserUnit(QStringLiteral("ghost.service"), 0, QStringLiteral("enabled"), QStringLiteral("failed"));
    fx.scan();
    fx.manager->removeService(fx.idOf(QStringLiteral("ghost")));
    fx.settle([&] { return !fx.manager->isLoading() && fx.unlocked.size() == 1; });
    EXPECT_FALSE(QFile::exists(fx.userUnits + QStringLiteral("/ghost.service")));
    ASSERT_EQ(fx.systemctlCalls().size(), 2);
    EXPECT_EQ(fx.systemctlCalls()[0].arguments, (QStringList{"--user", "disable", "--now", "--", "ghost.service"}));
    EXPECT_EQ(fx.systemctlCalls()[1].arguments, (QStringList{"--user", "daemon-reload"}));

    fx.admin.handler = [](AdminShell::Verb, const QStringList& args) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        o.records << AdminShell::Record{AdminShell::Record::Status::Failed, args.value(1), QStringLiteral("refused")};
        return o;
    };
    fx.manager->removeService(fx.idOf(QStringLiteral("old")));
    fx.settle([&] { return !fx.manager->isLoading() && fx.unlocked.size() == 2; });
    ASSERT_EQ(fx.admin.calls().size(), 1);
    EXPECT_EQ(fx.admin.calls()[0].verb, AdminShell::Verb::UnitRemove);
    EXPECT_EQ(fx.admin.calls()[0].arguments, (QStringList{"old.service", fx.etcSystem + QStringLiteral("/old.service")}));
    EXPECT_TRUE(fx.logLines.contains(QStringLiteral("Remoção de serviço do sistema cancelada ou falhou: refused")));
    EXPECT_TRUE(fx.service(QStringLiteral("old"))); // the failed removal shows again

    // A unit of the system's packages is never handed to root for deletion.
    fx.manager->removeService(fx.idOf(QStringLiteral("pkg")));
    fx.settle([&] { return !fx.manager->isLoading() && fx.unlocked.size() == 3; });
    EXPECT_EQ(fx.admin.calls().size(), 1);
    EXPECT_TRUE(QFile::exists(fx.libSystem + QStringLiteral("/pkg.service")));
}

TEST(ServiceScan, ARequestDuringAScanJoinsItAndACompleteOneFollowsASafeOnce)
{
    ManagerFixture fx;
    fx.write(fx.userAutostart + QStringLiteral("/a.desktop"), "[Desktop Entry]\nName=A\nExec=/nowhere/a\n");
    fx.start();
    int published = 0;
    QObject::connect(fx.manager.get(), &BackgroundServicesManager::servicesChanged, [&] {
        if (!fx.manager->services().isEmpty())
            ++published;
    });
    fx.manager->scanServices(false);
    fx.manager->scanServices(false); // joins
    fx.manager->scanServices(true);  // runs once after
    fx.manager->scanServices(true);
    EXPECT_FALSE(fx.manager->lastScanIncludedModernLoginItems());
    ASSERT_TRUE(waitUntil([&] { return published == 2 && !fx.manager->isScanRunning(); }));
    EXPECT_TRUE(fx.manager->lastScanIncludedModernLoginItems());
    EXPECT_TRUE(fx.manager->hasScanned());
    EXPECT_EQ(fx.manager->serviceCount(), 1);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(published, 2);
    // A complete scan asks for no password: there is no background-task database here.
    EXPECT_TRUE(fx.admin.calls().isEmpty());

    // The abort lowers the flags and the scan still publishes.
    fx.manager->scanServices(false);
    fx.manager->abortScan();
    EXPECT_FALSE(fx.manager->isLoading());
    ASSERT_TRUE(waitUntil([&] { return fx.manager->hasScanned(); }));
    EXPECT_EQ(fx.manager->serviceCount(), 1);
}

TEST(ServiceScan, RefreshUpdatesOnlyLoadedServicesInOnePublishedChange)
{
    ServicesFixture fx;
    auto opts = fx.options();
    opts.refreshIntervalMs = 0;
    fx.write(fx.userUnits + QStringLiteral("/a.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.userUnits + QStringLiteral("/b.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.setUserUnit(QStringLiteral("a.service"), 10, QStringLiteral("enabled"));
    fx.runs(10, 1.0, 100, 9);
    BackgroundServicesManager m(fx.environment(), opts);
    m.scanServices(false);
    ASSERT_TRUE(waitUntil([&] { return m.hasScanned(); }));
    fx.runs(10, 55.0, 900, 9);
    fx.runs(11, 9.0, 12, 9);
    fx.setUserUnit(QStringLiteral("b.service"), 11, QStringLiteral("enabled"));
    int changes = 0;
    QObject::connect(&m, &BackgroundServicesManager::servicesChanged, [&] { ++changes; });
    ASSERT_TRUE(waitUntil([&] { return byLabel(m.services(), QStringLiteral("a"))->cpuUsage == 55.0; }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(byLabel(m.services(), QStringLiteral("a"))->ramUsageKB, 900);
    EXPECT_FALSE(byLabel(m.services(), QStringLiteral("b"))->cpuUsage.has_value()); // not loaded at the scan
}

// Fault: once anything was scanned, the refresh of the figures started systemctl show for each
// manager and ps every five seconds for the rest of the run. It starts no process now: the managers
// are asked for the loaded units' main processes, and those processes' figures are read from the
// process table, the same figures ps gave, for a login item and a scheduled task alike.
TEST(ServiceScan, TheFiguresRefreshReadsPsFiguresAndStartsNoProcess)
{
    ServicesFixture fx;
    auto opts = fx.options();
    opts.refreshIntervalMs = 0;
    fx.write(fx.userUnits + QStringLiteral("/syncd.service"), "[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n");
    fx.write(fx.userUnits + QStringLiteral("/mail-fetch.service"), "[Service]\nType=oneshot\nExecStart=/bin/sh\n");
    fx.write(fx.userUnits + QStringLiteral("/mail-fetch.timer"), "[Timer]\nOnCalendar=*-*-* 07:30\n");
    fx.write(fx.userUnits + QStringLiteral("/idle.service"), "[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n");
    fx.setUserUnit(QStringLiteral("syncd.service"), 41, QStringLiteral("enabled"));
    fx.setUserUnit(QStringLiteral("mail-fetch.service"), 52, QStringLiteral("static"));
    fx.setUserUnit(QStringLiteral("mail-fetch.timer"), 0, QStringLiteral("enabled"));
    fx.setUserUnit(QStringLiteral("idle.service"), 0, QStringLiteral("disabled"), QStringLiteral("inactive"));
    fx.runs(1, 0.0, 12000, 0);
    fx.runs(41, 0.4, 2048, 30);
    fx.runs(52, 3.5, 4096, 50);
    BackgroundServicesManager m(fx.environment(), opts);
    m.scanServices(false);
    ASSERT_TRUE(waitUntil([&] { return m.hasScanned(); }));
    const auto row = [&](const char* label) { return byLabel(m.services(), QString::fromLatin1(label)); };
    ASSERT_TRUE(row("syncd") && row("mail-fetch") && row("idle"));
    EXPECT_EQ(row("mail-fetch")->type, ServiceType::scheduledTask);
    EXPECT_EQ(row("syncd")->cpuUsage, 0.4);
    EXPECT_EQ(row("syncd")->ramUsageKB, 2048);
    EXPECT_EQ(row("syncd")->startupDelaySeconds, 30.0);
    EXPECT_EQ(row("mail-fetch")->cpuUsage, 3.5);
    const MachineFacts facts{4, 16LL << 30};
    EXPECT_EQ(row("syncd")->impactLevel(facts), 0);

    // Its figures grow: the refresh shows them, the impact the screens show with them.
    fx.runs(41, 45.0, 5LL << 20, 30);
    ASSERT_TRUE(waitUntil([&] { return row("syncd")->cpuUsage == 45.0; }));
    EXPECT_EQ(row("syncd")->ramUsageKB, 5LL << 20);
    EXPECT_EQ(row("syncd")->impactLevel(facts), 2);
    EXPECT_EQ(screen::impactLabel(row("syncd")->impactLevel(facts)),
        sz::format(localized("background_impact_format"), localized("background_impact_high")));
    EXPECT_EQ(row("mail-fetch")->cpuUsage, 3.5);
    EXPECT_FALSE(row("idle")->cpuUsage.has_value());

    EXPECT_TRUE(fx.runner.calls().isEmpty()) << "a process was started: " << fx.runner.calls().value(0).program.toStdString();
    // The scan asks for every unit's states; each refresh only for the loaded units' main processes.
    const auto calls = fx.managers.calls();
    ASSERT_GE(calls.size(), 2);
    EXPECT_EQ(calls.first().fields, ServiceManagers::Fields::All);
    for (qsizetype i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].fields, ServiceManagers::Fields::MainProcess);
        EXPECT_EQ(calls[i].names, (QStringList{"mail-fetch.service", "syncd.service"}));
    }
}

// Fault: a language switch left every listed login item described in the language of its scan.
TEST(ServiceActions, ALanguageSwitchRewordsTheListedEntriesInPlace)
{
    ScopedDefaults sd;
    ManagerFixture fx;
    const QString chat = fx.program(QStringLiteral("chat-client"));
    fx.write(fx.userAutostart + QStringLiteral("/chat.desktop"), "[Desktop Entry]\nName=Chat\nExec=" + chat.toUtf8() + "\n");
    auto opts = fx.options();
    opts.defaults = &Defaults::standard();
    fx.manager = std::make_unique<BackgroundServicesManager>(fx.environment(), opts);
    fx.scan();
    ASSERT_NE(fx.service(QStringLiteral("chat")), nullptr);
    const QUuid id = fx.service(QStringLiteral("chat"))->id;
    const QString english = sz::format(
        localized("background_service_description_user_login_format", AppLanguage::English), QStringLiteral("chat-client"));
    const QString german = sz::format(
        localized("background_service_description_user_login_format", AppLanguage::German), QStringLiteral("chat-client"));
    ASSERT_NE(english, german);
    EXPECT_EQ(fx.service(QStringLiteral("chat"))->plainDescription, english);

    int changes = 0;
    QObject::connect(fx.manager.get(), &BackgroundServicesManager::servicesChanged, [&] { ++changes; });
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    // The list stays on screen while the new words are found.
    EXPECT_FALSE(fx.manager->isLoading());
    EXPECT_EQ(fx.manager->serviceCount(), 1);
    fx.settle([&] { return fx.service(QStringLiteral("chat"))->plainDescription == german; });
    EXPECT_EQ(fx.service(QStringLiteral("chat"))->id, id) << "the entry was replaced, not reworded";
    EXPECT_EQ(changes, 1);
}
