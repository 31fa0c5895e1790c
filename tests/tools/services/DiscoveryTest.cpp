#include "ServicesFixture.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "tools/services/ServicesScreenRules.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace sz;
using namespace sz::services;
using namespace sz::test;

namespace {

QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

} // namespace

TEST(LaunchFolders, PropertyListCases)
{
    ServicesFixture fx;
    const QString tool = fx.program(QStringLiteral("tool"));
    const auto put = [&](const QString& name, const QByteArray& body) { fx.write(fx.userPlists + QLatin1Char('/') + name, body); };
    put(QStringLiteral("Com.Apple.Thing.plist"), plist("<key>ProgramArguments</key><array><string>" + tool.toUtf8() + "</string></array>"));
    put(QStringLiteral("org.acme.UPPER.PLIST"), plist(""));
    put(QStringLiteral("keep.plist"),
        plist("<key>Label</key><string>org.acme.keeper</string><key>KeepAlive</key><false/>"
              "<key>RunAtLoad</key><false/>"));
    put(QStringLiteral("cal.plist"),
        plist("<key>Label</key><string>org.acme.cal</string><key>StartCalendarInterval</key>"
              "<array><dict><key>Hour</key><integer>3</integer></dict></array>"));
    put(QStringLiteral("onepart.plist"), plist("<key>Label</key><string>solo</string>"));
    put(QStringLiteral("gone.plist"),
        plist("<key>Label</key><string>org.acme.gone</string><key>RunAtLoad</key><true/>"
              "<key>ProgramArguments</key><array><string>/nowhere/gone</string></array>"));
    put(QStringLiteral("broken.plist"), "not a property list");
    put(QStringLiteral("empty.plist"), plist(""));
    fx.write(fx.systemPlists + QStringLiteral("/org.acme.keeper.plist"), plist("<key>Label</key><string>org.acme.keeper</string>"));

    const QList<BackgroundServiceModel> list = fx.engine().scanLaunchFolders();
    const auto* apple = byLabel(list, QStringLiteral("Com.Apple.Thing"));
    ASSERT_TRUE(apple);
    EXPECT_TRUE(apple->isAppleService);
    EXPECT_FALSE(apple->isOrphaned);
    EXPECT_EQ(apple->type, ServiceType::onDemand);
    EXPECT_FALSE(byLabel(list, QStringLiteral("org.acme.UPPER")));

    const auto* keeper = byLabel(list, QStringLiteral("org.acme.keeper"));
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->type, ServiceType::loginItem);
    EXPECT_TRUE(keeper->keepAlive);
    EXPECT_EQ(keeper->name, QStringLiteral("Keeper"));
    EXPECT_FALSE(keeper->isSystemWide);

    EXPECT_EQ(byLabel(list, QStringLiteral("org.acme.cal"))->type, ServiceType::scheduledTask);
    EXPECT_EQ(byLabel(list, QStringLiteral("solo"))->name, QStringLiteral("Onepart"));

    const auto* gone = byLabel(list, QStringLiteral("org.acme.gone"));
    EXPECT_TRUE(gone->isOrphaned);
    EXPECT_EQ(gone->plainDescription, localized("background_service_description_orphan"));

    const auto* broken = byLabel(list, QStringLiteral("broken"));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->plainDescription, localized("background_service_description_unknown"));
    EXPECT_EQ(broken->vendorName, localized("background_service_unknown_vendor"));
    const auto* empty = byLabel(list, QStringLiteral("empty"));
    EXPECT_EQ(empty->type, ServiceType::onDemand);
    EXPECT_EQ(empty->vendorName, QStringLiteral("Empty")); // computed, not the fixed text

    // The same label in two folders: both kept, the system one sensitive.
    int keepers = 0;
    for (const auto& s : list)
        if (s.label == QLatin1String("org.acme.keeper")) {
            ++keepers;
            if (s.isSystemWide) {
                EXPECT_TRUE(s.isSensitiveService);
            }
        }
    EXPECT_EQ(ServicesEngine::deduplicatedAndSorted(list).size(), list.size());
    EXPECT_EQ(keepers, 2);
    for (const auto& s : list)
        EXPECT_EQ(s.statusText, QString::fromLatin1(kStatusStopped)); // no launch control here
}

TEST(LaunchFolders, UnitsAreReadAsJobsWithTheManagersState)
{
    ServicesFixture fx;
    const QString agent = fx.program(QStringLiteral("agent"));
    const QString sync = fx.program(QStringLiteral("sync"));
    fx.write(fx.userUnits + QStringLiteral("/agent.service"),
        "[Service]\nExecStart=" + agent.toUtf8() + " --serve\nRestart=always\n[Install]\nWantedBy=default.target\n");
    fx.write(fx.userUnits + QStringLiteral("/sync.service"), "[Service]\nType=oneshot\nExecStart=" + sync.toUtf8() + "\n");
    fx.write(fx.userUnits + QStringLiteral("/sync.timer"), "[Timer]\nOnCalendar=*-*-* 06:00\n");
    fx.write(fx.userUnits + QStringLiteral("/ghost.service"), "[Service]\nExecStart=/nowhere/ghost\n");
    fx.write(fx.userUnits + QStringLiteral("/tpl@.service"), "[Service]\nExecStart=/bin/true\n");
    QFile::link(QStringLiteral("/dev/null"), fx.userUnits + QStringLiteral("/masked.service"));
    fx.write(fx.libSystem + QStringLiteral("/dbus.service"), "[Service]\nExecStart=/usr/bin/dbus-daemon --system\n");
    QFile::link(fx.libSystem + QStringLiteral("/dbus.service"), fx.etcSystem + QStringLiteral("/dbus-org.alias.service"));
    fx.setUserUnit(QStringLiteral("agent.service"), 420, QStringLiteral("enabled"));
    fx.setUserUnit(QStringLiteral("sync.service"), 0, QStringLiteral("static"), QStringLiteral("inactive"));
    fx.setUserUnit(QStringLiteral("sync.timer"), 0, QStringLiteral("enabled"), QStringLiteral("active"));
    fx.setSystemUnit(QStringLiteral("dbus.service"), 77, QStringLiteral("static"));
    fx.runs(1, 0.0, 12000, 10);
    fx.runs(420, 12.5, 2048, 19);
    fx.runs(77, 0.1, 512, 9);

    const QList<BackgroundServiceModel> list = fx.engine().scanLaunchFolders();
    QStringList labels;
    for (const auto& s : list)
        labels << s.label;
    EXPECT_EQ(labels, (QStringList{"agent", "ghost", "sync", "dbus"}));

    const auto* a = byLabel(list, QStringLiteral("agent"));
    EXPECT_EQ(a->type, ServiceType::loginItem);
    EXPECT_TRUE(a->keepAlive);
    EXPECT_TRUE(a->isLoaded);
    EXPECT_EQ(a->statusText, QString::fromLatin1(kStatusActive));
    EXPECT_EQ(a->cpuUsage, 12.5);
    EXPECT_EQ(a->ramUsageKB, 2048);
    EXPECT_EQ(a->startupDelaySeconds, 9.0);
    EXPECT_EQ(a->executablePath, agent);
    EXPECT_TRUE(a->userManager);
    EXPECT_EQ(a->controlUnit, QStringLiteral("agent.service"));
    EXPECT_FALSE(a->isSystemWide);

    const auto* s = byLabel(list, QStringLiteral("sync"));
    EXPECT_EQ(s->type, ServiceType::scheduledTask);
    EXPECT_TRUE(s->isLoaded); // its timer is armed
    EXPECT_EQ(s->controlUnit, QStringLiteral("sync.timer"));
    EXPECT_EQ(s->scheduleDescription, sz::format(localized("background_service_frequency_daily_format"), QStringLiteral("06:00")));

    const auto* g = byLabel(list, QStringLiteral("ghost"));
    EXPECT_TRUE(g->isOrphaned);
    EXPECT_EQ(g->type, ServiceType::onDemand);

    const auto* d = byLabel(list, QStringLiteral("dbus"));
    EXPECT_TRUE(d->isAppleService); // shipped by the system's packages
    EXPECT_TRUE(d->isSensitiveService);
    EXPECT_TRUE(d->isSystemWide);
    EXPECT_FALSE(d->startupDelaySeconds.has_value()); // started before the manager's recorded start
    EXPECT_EQ(d->path, fx.libSystem + QStringLiteral("/dbus.service"));
}

// What a unit's name says ("backup", "vpn", "network") holds a unit back in Safe Mode, except in
// the user's own folder: those the user switches with the user's own rights. A timer is judged by
// where the timer lies, since the timer is what its switch turns on and off.
TEST(LaunchFolders, TheUsersOwnUnitsAndTimersAreTheUsersToSwitchWhateverTheirNames)
{
    ServicesFixture fx;
    const QByteArray oneshot = "[Service]\nType=oneshot\nExecStart=/bin/true\n";
    const QByteArray daily = "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n";
    fx.write(fx.userUnits + QStringLiteral("/notes-backup.service"), oneshot);
    fx.write(fx.userUnits + QStringLiteral("/notes-backup.timer"), daily);
    fx.write(fx.userUnits + QStringLiteral("/vpn-watch.service"), "[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n");
    // The user's timer for a unit a package installed for every user.
    fx.write(fx.libUser + QStringLiteral("/photo-backup.service"), oneshot);
    fx.write(fx.userUnits + QStringLiteral("/photo-backup.timer"), daily);
    // The same names where the administrator or a package put them.
    fx.write(fx.etcUser + QStringLiteral("/site-backup.service"), oneshot);
    fx.write(fx.etcUser + QStringLiteral("/site-backup.timer"), daily);
    fx.write(fx.libUser + QStringLiteral("/mail-backup.service"), oneshot);
    fx.write(fx.libUser + QStringLiteral("/mail-backup.timer"), daily);
    for (const char* timer : {"notes-backup.timer", "photo-backup.timer", "site-backup.timer", "mail-backup.timer"})
        fx.setUserUnit(QString::fromLatin1(timer), 0, QStringLiteral("enabled"));

    const QList<BackgroundServiceModel> list = fx.engine().scanLaunchFolders();
    struct Case {
        const char* label;
        const char* controlUnit;
        bool sensitive;
    };
    const Case cases[] = {
        {"notes-backup", "notes-backup.timer", false},
        {"vpn-watch", "vpn-watch.service", false},
        {"photo-backup", "photo-backup.timer", false},
        {"site-backup", "site-backup.timer", true},
        {"mail-backup", "mail-backup.timer", true},
    };
    for (const Case& c : cases) {
        const auto* s = byLabel(list, QString::fromLatin1(c.label));
        ASSERT_NE(s, nullptr) << c.label;
        EXPECT_EQ(s->controlUnit, QString::fromLatin1(c.controlUnit)) << c.label;
        EXPECT_EQ(s->isSensitiveService, c.sensitive) << c.label;
        EXPECT_EQ(screen::switchEnabled(true, *s), !c.sensitive) << c.label;
        EXPECT_TRUE(s->userManager) << c.label;
    }
    // The same name in the user's classic launch folder stays sensitive there.
    fx.write(fx.userPlists + QStringLiteral("/org.acme.backup.plist"),
        plist("<key>Label</key><string>org.acme.backup</string><key>RunAtLoad</key><true/>"));
    const QList<BackgroundServiceModel> again = fx.engine().scanLaunchFolders();
    const auto* plistJob = byLabel(again, QStringLiteral("org.acme.backup"));
    ASSERT_NE(plistJob, nullptr);
    EXPECT_TRUE(plistJob->isSensitiveService);
}

TEST(LaunchFolders, WithoutTheServiceManagerEveryJobIsStopped)
{
    ServicesFixture fx;
    fx.systemdPresent = false;
    fx.write(fx.userUnits + QStringLiteral("/agent.service"), "[Service]\nExecStart=/bin/sh\n");
    const QList<BackgroundServiceModel> list = fx.engine().scanLaunchFolders();
    ASSERT_EQ(list.size(), 1);
    EXPECT_FALSE(list[0].isLoaded);
    EXPECT_FALSE(list[0].isRunning);
    EXPECT_TRUE(list[0].stateUnchecked);
    EXPECT_EQ(list[0].statusText, QString::fromLatin1(kStatusUnchecked)) << "nobody was asked";
    EXPECT_EQ(list[0].type, ServiceType::onDemand);
}

// No manager answers (systemctl fails at once, as without a session bus or a booted systemd): the
// units are listed as their files say, not checked. One its [Install] hooks into a target is a
// login item, switched on where the links of an enable are there; a timer is on where its own
// link is; the manager that did not answer is named.
// Fault: a backup service that its own [Install] section starts with the session, and that its
// timer starts each night, was only the timer's task: Login Items listed no unit of the user's.
// Fault: the same service switched on (enabled) was only a login item, and its timer was listed on
// no screen. It is both, each row with its own unit's switch, on or off, whether or not the
// manager answers.
TEST(LaunchFolders, ATimedServiceATargetCanStartIsALoginItemAndItsTimersTask)
{
    struct Case {
        bool answers;
        bool enabled;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        const std::string when = std::string(c.answers ? "manager answers" : "no manager") + (c.enabled ? ", enabled" : ", not linked");
        ServicesFixture fx;
        fx.userManagerAbsent = !c.answers;
        fx.write(fx.userUnits + QStringLiteral("/my-backup.service"),
            "[Unit]\nDescription=My backup\n[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n");
        fx.write(fx.userUnits + QStringLiteral("/my-backup.timer"), "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n");
        fx.link(QStringLiteral("timers.target"), QStringLiteral("my-backup.timer"));
        if (c.enabled)
            fx.link(QStringLiteral("default.target"), QStringLiteral("my-backup.service"));
        // The service ran at login and ended; its timer waits for the night.
        fx.setUserUnit(QStringLiteral("my-backup.service"), 0, c.enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"), QStringLiteral("inactive"));
        fx.setUserUnit(QStringLiteral("my-backup.timer"), 0, QStringLiteral("enabled"), QStringLiteral("active"));

        const QList<BackgroundServiceModel> list = fx.engine().scan(false).services;
        const BackgroundServiceModel* login = nullptr;
        const BackgroundServiceModel* task = nullptr;
        int records = 0;
        for (const auto& s : list)
            if (s.unitName == QLatin1String("my-backup.service")) {
                ++records;
                (s.type == ServiceType::scheduledTask ? task : login) = &s;
            }
        EXPECT_EQ(records, 2) << when;
        ASSERT_NE(login, nullptr) << when;
        ASSERT_NE(task, nullptr) << when << ": the timer is listed on no screen";
        EXPECT_EQ(login->type, ServiceType::loginItem) << when;
        EXPECT_EQ(login->controlUnit, QStringLiteral("my-backup.service")) << when;
        // Off, nothing starts it with the session; on, it is switched on, not running now.
        EXPECT_EQ(login->isLoaded, c.enabled && !c.answers) << when;
        EXPECT_EQ(login->plainDescription, QStringLiteral("My backup")) << when;
        EXPECT_EQ(task->controlUnit, QStringLiteral("my-backup.timer")) << when;
        EXPECT_TRUE(task->isLoaded) << when << ": its timer is armed";
        EXPECT_EQ(login->stateUnchecked, !c.answers) << when;
        EXPECT_EQ(task->stateUnchecked, !c.answers) << when;
        EXPECT_NE(login->id, task->id) << when;
    }
}

TEST(LaunchFolders, WithoutAnAnswerTheUnitsAreListedAsTheirFilesSay)
{
    ServicesFixture fx;
    fx.userManagerAbsent = true;
    const QByteArray install = "[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n";
    fx.write(fx.userUnits + QStringLiteral("/sync-on.service"), install);
    fx.write(fx.userUnits + QStringLiteral("/sync-off.service"), install);
    fx.write(fx.userUnits + QStringLiteral("/helper.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.userUnits + QStringLiteral("/backup.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.userUnits + QStringLiteral("/backup.timer"), "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n");
    fx.write(fx.userUnits + QStringLiteral("/report.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.userUnits + QStringLiteral("/report.timer"), "[Timer]\nOnCalendar=weekly\n[Install]\nWantedBy=timers.target\n");
    fx.link(QStringLiteral("default.target"), QStringLiteral("sync-on.service"));
    fx.link(QStringLiteral("timers.target"), QStringLiteral("backup.timer"));
    // A unit of the system's user folder enabled for every user there.
    fx.write(fx.etcUser + QStringLiteral("/global.service"), install);
    QDir().mkpath(fx.etcUser + QStringLiteral("/default.target.wants"));
    QFile::link(fx.etcUser + QStringLiteral("/global.service"), fx.etcUser + QStringLiteral("/default.target.wants/global.service"));

    const ServicesEngine::ScanResult result = fx.engine().scan(false);
    EXPECT_TRUE(result.userManagerUnreachable);
    EXPECT_FALSE(result.systemManagerUnreachable) << "no system unit was found to ask about";
    struct Case {
        const char* label;
        ServiceType type;
        bool on;
    };
    const Case cases[] = {
        {"sync-on", ServiceType::loginItem, true},
        {"sync-off", ServiceType::loginItem, false},
        {"helper", ServiceType::onDemand, false},
        {"backup", ServiceType::scheduledTask, true},
        {"report", ServiceType::scheduledTask, false},
        {"global", ServiceType::loginItem, true},
    };
    for (const Case& c : cases) {
        const auto* s = byLabel(result.services, QString::fromLatin1(c.label));
        ASSERT_NE(s, nullptr) << c.label;
        EXPECT_EQ(s->type, c.type) << c.label;
        EXPECT_EQ(s->isLoaded, c.on) << c.label;
        EXPECT_FALSE(s->isRunning) << c.label;
        EXPECT_TRUE(s->stateUnchecked) << c.label;
        EXPECT_EQ(s->statusText, QString::fromLatin1(kStatusUnchecked)) << c.label;
        EXPECT_EQ(s->impactLevel(), -1) << c.label << ": nothing is known of what it uses";
        EXPECT_TRUE(s->canToggleWithLaunchctl) << c.label;
    }

    // The same with the system's manager: its units are named as not checked by it.
    fx.systemdPresent = false;
    fx.write(fx.etcSystem + QStringLiteral("/backupd.service"), install);
    const ServicesEngine::ScanResult both = fx.engine().scan(false);
    EXPECT_TRUE(both.userManagerUnreachable);
    EXPECT_TRUE(both.systemManagerUnreachable);
    const auto* backupd = byLabel(both.services, QStringLiteral("backupd"));
    ASSERT_NE(backupd, nullptr);
    EXPECT_TRUE(backupd->stateUnchecked);
    EXPECT_EQ(backupd->type, ServiceType::loginItem);

    // With an answer the manager's state counts, not the files.
    ServicesFixture answered;
    answered.write(answered.userUnits + QStringLiteral("/sync-on.service"), install);
    answered.link(QStringLiteral("default.target"), QStringLiteral("sync-on.service"));
    answered.setUserUnit(QStringLiteral("sync-on.service"), 0, QStringLiteral("disabled"), QStringLiteral("inactive"));
    const auto* checked = byLabel(answered.engine().scan(false).services, QStringLiteral("sync-on"));
    ASSERT_NE(checked, nullptr);
    EXPECT_FALSE(checked->stateUnchecked);
    EXPECT_EQ(checked->statusText, QString::fromLatin1(kStatusStopped));
}

// Fault: a user service switched off on Login Items, its manager answering "disabled", was read
// as started on demand at the next scan and left the list, so it could not be switched on again
// there. A unit its [Install] hooks into a target is a login item on or off, while its file is
// there; what the manager holds fixed and a unit of no target are not.
TEST(LaunchFolders, AUnitThatCanStartWithATargetIsALoginItemOnOrOff)
{
    ServicesFixture fx;
    const QByteArray install = "[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n";
    struct Case {
        const char* unit;
        QString folder;
        QByteArray text;
        const char* state;
        ServiceType type;
        bool on;
    };
    const Case cases[] = {
        {"notes-sync.service", fx.userUnits, install, "disabled", ServiceType::loginItem, false},
        {"chat-bridge.service", fx.userUnits, install, "enabled", ServiceType::loginItem, true},
        {"linked-sync.service", fx.userUnits, install, "linked", ServiceType::loginItem, false},
        {"fixed.service", fx.userUnits, install, "masked", ServiceType::onDemand, false},
        {"helper.service", fx.userUnits, "[Service]\nExecStart=/bin/sh\n", "static", ServiceType::onDemand, false},
        {"site-agent.service", fx.etcUser, install, "disabled", ServiceType::loginItem, false},
    };
    for (const Case& c : cases) {
        fx.write(c.folder + QLatin1Char('/') + QLatin1String(c.unit), c.text);
        fx.setUserUnit(QLatin1String(c.unit), c.on ? 40 : 0, QLatin1String(c.state), QLatin1String(c.on ? "active" : "inactive"));
    }
    const ServicesEngine::ScanResult result = fx.engine().scan(false);
    ASSERT_FALSE(result.userManagerUnreachable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const BackgroundServiceModel* s = nullptr;
        for (const auto& m : result.services)
            if (m.unitName == QLatin1String(c.unit))
                s = &m;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->type, c.type);
        EXPECT_EQ(s->isLoaded, c.on);
        EXPECT_FALSE(s->stateUnchecked);
        EXPECT_EQ(s->statusText, QString::fromLatin1(c.on ? kStatusActive : kStatusStopped));
        EXPECT_TRUE(s->canToggleWithLaunchctl);
    }
    // The user's own, switched off, is on the Login Items screen with its switch.
    const QList<BackgroundServiceModel> shown = screen::filteredServices(ServiceType::loginItem, ServiceFilters{}, result.services);
    EXPECT_TRUE(names(shown).contains(QStringLiteral("Notes-sync"))) << names(shown).join(u',').toStdString();
}

TEST(LoginItems, AutostartEntriesBecomeUserLoginItems)
{
    ServicesFixture fx;
    const QString app = fx.program(QStringLiteral("chat-client"));
    fx.write(fx.systemAutostart + QStringLiteral("/chat.desktop"), "[Desktop Entry]\nName=Chat\nExec=chat-client --hidden %U\n");
    fx.write(fx.systemAutostart + QStringLiteral("/old.desktop"), "[Desktop Entry]\nName=Old Tool\nExec=/opt/old/bin/old.bin\n");
    fx.write(fx.systemAutostart + QStringLiteral("/off.desktop"), "[Desktop Entry]\nName=Off\nExec=chat-client\n");
    fx.write(fx.userAutostart + QStringLiteral("/off.desktop"), "[Desktop Entry]\nName=Off\nExec=chat-client\nHidden=true\n");
    fx.write(fx.userAutostart + QStringLiteral("/noexec.desktop"), "[Desktop Entry]\nName=  Note  \n");

    const QList<BackgroundServiceModel> list = fx.engine().loadLoginItems();
    ASSERT_EQ(list.size(), 4);
    const auto* chat = byLabel(list, QStringLiteral("chat"));
    EXPECT_EQ(chat->type, ServiceType::userLoginItem);
    EXPECT_EQ(chat->name, QStringLiteral("Chat"));
    EXPECT_EQ(chat->executablePath, app);
    EXPECT_EQ(chat->ownerAppName, QStringLiteral("chat-client"));
    EXPECT_TRUE(chat->isLoaded);
    EXPECT_FALSE(chat->canToggleWithLaunchctl);
    EXPECT_FALSE(chat->isSystemWide);

    const auto* old = byLabel(list, QStringLiteral("old"));
    EXPECT_TRUE(old->isOrphaned);
    EXPECT_EQ(old->ownerAppName, QStringLiteral("old"));

    const auto* off = byLabel(list, QStringLiteral("off"));
    EXPECT_FALSE(off->isLoaded);
    EXPECT_EQ(off->path, fx.userAutostart + QStringLiteral("/off.desktop"));

    const auto* note = byLabel(list, QStringLiteral("noexec"));
    EXPECT_EQ(note->name, QStringLiteral("Note"));
    EXPECT_EQ(note->ownerAppName, QStringLiteral("Note"));
    EXPECT_FALSE(note->executablePath.has_value());
    EXPECT_FALSE(note->isOrphaned);
}

TEST(ScanMerge, DuplicatesByTypeLabelAndPathIgnoringCaseAndLoadedFirstByCodePoint)
{
    const auto make = [](ServiceType t, const char* name, const char* label, const char* path, bool loaded) {
        BackgroundServiceModel m;
        m.type = t;
        m.name = QString::fromUtf8(name);
        m.label = QString::fromUtf8(label);
        m.path = QString::fromUtf8(path);
        m.isLoaded = loaded;
        return m;
    };
    const QList<BackgroundServiceModel> in{
        make(ServiceType::loginItem, "alpha", "a", "/x/a", true),
        make(ServiceType::loginItem, "first", "Org.Dup", "/X/Dup", false),
        make(ServiceType::loginItem, "second", "org.dup", "/x/dup", false),
        make(ServiceType::loginItem, "other folder", "org.dup", "/y/dup", false),
        make(ServiceType::userLoginItem, "same label other type", "org.dup", "/x/dup", false),
        make(ServiceType::loginItem, "Zulu", "z", "/x/z", true),
        make(ServiceType::loginItem, "Beta", "b", "/x/b", true),
    };
    const QList<BackgroundServiceModel> out = ServicesEngine::deduplicatedAndSorted(in);
    EXPECT_EQ(names(out), (QStringList{"Beta", "Zulu", "alpha", "first", "other folder", "same label other type"}));
}

namespace {

// Managers that never answer: each question waits until `expected` questions are under way at
// once, then reports the time-out. Asked one after another, the first would wait for questions
// that never come; `alone` counts those that gave up waiting (the cap only keeps a broken run
// from hanging; nothing is measured).
struct HungTools {
    explicit HungTools(int expected) : expected(expected) {}
    const int expected;
    std::mutex mutex;
    std::condition_variable wake;
    int underWay = 0;
    int alone = 0;
    FakeServiceManagers::Gate gate()
    {
        return [this](ServiceManagers::Scope, const std::stop_token&) {
            std::unique_lock lock(mutex);
            ++underWay;
            wake.notify_all();
            if (!wake.wait_for(lock, std::chrono::seconds(20), [&] { return underWay >= expected; }))
                ++alone;
            return ServiceManagers::Answer::Status::TimedOut;
        };
    }
};

} // namespace

TEST(ServiceScan, HungToolsAreAskedSideBySideAndNamedInTheResult)
{
    ServicesFixture fx;
    fx.write(fx.userUnits + QStringLiteral("/notes-sync.service"), "[Service]\nExecStart=/bin/sh\n[Install]\nWantedBy=default.target\n");
    fx.write(fx.etcSystem + QStringLiteral("/backupd.service"), "[Service]\nExecStart=/bin/sh\n");
    fx.write(fx.userAutostart + QStringLiteral("/chat.desktop"), "[Desktop Entry]\nName=Chat\nExec=/nowhere/chat\n");

    // The scan: both service managers.
    HungTools scanTools(2);
    fx.managers.gate = scanTools.gate();
    const auto result = fx.engine().scan(false);
    EXPECT_EQ(fx.managers.calls().size(), 2);
    EXPECT_EQ(scanTools.alone, 0) << "a manager was asked only after the other had given up";
    EXPECT_EQ(result.unansweredTools, (QStringList{"systemctl --user", "systemctl"}));
    // What the folders say is listed all the same.
    EXPECT_TRUE(byLabel(result.services, QStringLiteral("notes-sync")));
    EXPECT_TRUE(byLabel(result.services, QStringLiteral("backupd")));
    EXPECT_TRUE(byLabel(result.services, QStringLiteral("chat")));
    EXPECT_TRUE(fx.logLines.contains(QStringLiteral("No answer from systemctl --user within 15 s")));

    // The refresh of loaded units asks the same two.
    HungTools refreshTools(2);
    fx.managers.gate = refreshTools.gate();
    QList<BackgroundServiceModel> loaded = result.services;
    for (BackgroundServiceModel& s : loaded)
        s.isLoaded = !s.unitName.isEmpty();
    QStringList unanswered;
    fx.engine().refreshValues(loaded, &unanswered);
    EXPECT_EQ(refreshTools.alone, 0);
    EXPECT_EQ(unanswered, (QStringList{"systemctl --user", "systemctl"}));

    // Managers that answer, or cannot be reached at all, are not named.
    fx.managers.gate = nullptr;
    fx.systemdPresent = false;
    fx.managers.user.reachable = fx.managers.system.reachable = false;
    const auto answered = fx.engine().scan(false);
    EXPECT_TRUE(answered.unansweredTools.isEmpty());
}
