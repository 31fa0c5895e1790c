#include "settings/SettingsManager.h"
#include "settings/SelfUninstaller.h"
#include "settings/SettingsRules.h"
#include "settings/PermissionSetupManager.h"

#include "core/Localized.h"
#include "core/SidebarItem.h"
#include "platform/Defaults.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeUpdateManager.h"
#include "support/FileModes.h"
#include "support/TestEnvironment.h"
#include "platform/DesktopEntry.h"
#include "window/WindowRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::settings;
using sz::test::FakeAuthenticator;

namespace {

// Runs the background work at once, so a test sees its outcome on the next turn.
void immediately(std::function<void()> work, std::function<void()> done)
{
    work();
    done();
}

// Counts the full checks of the checklist.
class CountingProbes final : public PermissionProbes {
public:
    PermissionStatus check(const QString& id) override
    {
        checks += id == QLatin1String("downloads");
        return PermissionStatus::granted;
    }
    QString request(const QString&) override { return {}; }
    std::atomic<int> checks{0};
};

struct Fixture {
    QTemporaryDir dir;
    Defaults defaults;
    FakeAuthenticator auth;
    std::shared_ptr<CountingProbes> probes = std::make_shared<CountingProbes>();
    PermissionSetupManager permissions{[this] {
        PermissionSetupManager::Services s;
        s.probes = probes;
        s.checkAtStart = false;
        s.log = [](const QString&) {};
        s.background = [](std::function<void()> job) { job(); };
        return s;
    }()};
    QString autostart() const { return dir.path() + QStringLiteral("/autostart"); }

    SettingsServices services()
    {
        SettingsServices s;
        s.defaults = &defaults;
        s.authenticator = &auth;
        s.launchAtLogin = LaunchAtLogin(
            autostart(), QStringLiteral("sorvana-dazovur"), QStringLiteral("/opt/Sorvana Dazovur/bin/sorvana-dazovur"));
        s.background = immediately;
        s.permissionManager = &permissions;
        return s;
    }
};

TEST(SettingsDefaults, EveryAbsentOrMistypedSettingReadsItsDefault)
{
    Defaults empty;
    const QList<std::pair<QString, QVariant>> expected = {
        {QStringLiteral("appLanguage"), QStringLiteral("en")},
        {QStringLiteral("appTheme"), QStringLiteral("auto")},
        {QStringLiteral("appVisual"), QStringLiteral("premium")},
        {QStringLiteral("compactList"), true},
        {QStringLiteral("enableTransitions"), true},
        {QStringLiteral("requireTouchIDForCleanup"), false},
        {QStringLiteral("oldFilesThresholdMB"), qint64(50)},
        {QStringLiteral("oldFilesMonths"), qint64(6)},
        {QStringLiteral("veryOldFilesMonths"), qint64(12)},
        {QStringLiteral("launchAtLogin"), true},
        {QStringLiteral("showToolPrivacy"), true},
        {QStringLiteral("showToolAI"), true},
        {QStringLiteral("showToolBattery"), true},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(settingValue(empty, key), value) << key.toStdString();
    for (const StoredSetting& s : storedSettings())
        EXPECT_EQ(settingValue(empty, s.key), s.defaultValue) << s.key.toStdString();

    Defaults mistyped;
    mistyped.setString(QStringLiteral("requireTouchIDForCleanup"), QStringLiteral("yes"));
    mistyped.setBool(QStringLiteral("appLanguage"), true);
    mistyped.setString(QStringLiteral("oldFilesMonths"), QStringLiteral("3"));
    EXPECT_EQ(settingValue(mistyped, QStringLiteral("requireTouchIDForCleanup")), QVariant(false));
    EXPECT_EQ(settingValue(mistyped, QStringLiteral("appLanguage")), QVariant(QStringLiteral("en")));
    EXPECT_EQ(settingValue(mistyped, QStringLiteral("oldFilesMonths")), QVariant(qint64(6)));
    EXPECT_FALSE(settingValue(mistyped, QStringLiteral("notASetting")).isValid());
}

TEST(SettingsToolRows, NineteenRowsEveryToolOfTheSidebarButMaintenance)
{
    QStringList items, rowKeys;
    for (const SidebarToolRow& r : sidebarToolRows()) {
        items << r.item;
        rowKeys << r.key;
        const auto item = sidebar::fromRawValue(r.item);
        ASSERT_TRUE(item.has_value()) << r.item.toStdString();
        EXPECT_EQ(window::visibilityKey(*item), std::optional<QString>(r.key)) << r.item.toStdString();
    }
    EXPECT_EQ(items,
        (QStringList{"caches", "trashDownloads", "largeFiles", "duplicateFiles", "oldFiles", "privacySweep", "appThinning", "loginItems",
            "scheduledTasks", "ramOptimizer", "storage", "monitor", "shredder", "cloudOptimizer", "networkScanner", "aiModels",
            "batteryOptimizer", "metrics", "machine"}));
    // Every other tool that the sidebar can hide has its switch here, the AI models tool's
    // included; the maintenance tool's setting stays the window's alone.
    for (ZirezuvSidebarItem item : sidebar::allItems()) {
        if (const auto key = window::visibilityKey(item)) {
            EXPECT_EQ(rowKeys.contains(*key), *key != QLatin1String("showTool_maintenance")) << key->toStdString();
        }
    }
    EXPECT_FALSE(settingValue(Defaults(), QStringLiteral("showTool_maintenance")).isValid()) << "not one of the screen's settings";
}

TEST(SettingsToolRows, OnlyTheBatteryRowDependsOnTheMachineAndAllMayBeOff)
{
    for (const bool battery : {true, false}) {
        Fixture f;
        SettingsServices s = f.services();
        s.hasBattery = [battery] { return battery; };
        SettingsManager m(s);
        for (const QVariant& v : m.toolRows())
            m.setToolShown(v.toMap().value(QStringLiteral("key")).toString(), false);
        for (const QVariant& v : m.toolRows()) {
            const QVariantMap row = v.toMap();
            const bool isBattery = row.value(QStringLiteral("key")) == QLatin1String("showToolBattery");
            EXPECT_EQ(row.value(QStringLiteral("isDisabled")).toBool(), isBattery && !battery);
            // A disabled switch keeps its stored value (shown, the default).
            EXPECT_EQ(row.value(QStringLiteral("isOn")).toBool(), isBattery && !battery)
                << row.value(QStringLiteral("key")).toString().toStdString();
            EXPECT_EQ(row.value(QStringLiteral("caption")).toString().isEmpty(), !(isBattery && !battery));
        }
    }
}

TEST(SettingsTouchId, TheRequirementChangesOnlyAfterASuccessfulAuthentication)
{
    struct Case {
        FakeAuthenticator::Answer answer;
        bool stored;
        bool wanted;
        bool after;
        bool notice;
    };
    using A = FakeAuthenticator::Answer;
    const QList<Case> cases = {
        {A::Yes, false, true, true, false},
        {A::Yes, true, false, false, false},
        // Declined: the switch stays and says so.
        {A::No, false, true, false, true},
        {A::No, true, false, true, true},
        // No one can be asked: the requirement can always be turned off, never on.
        {A::Unavailable, false, true, false, true},
        {A::Unavailable, true, false, false, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.auth.setAnswer(c.answer);
        f.defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), c.stored);
        SettingsManager m(f.services());
        m.requestTouchIDChange(c.wanted);
        // Nothing is stored from within the call.
        EXPECT_EQ(m.requireTouchIDForCleanup(), c.stored);
        EXPECT_TRUE(m.isAuthenticating());
        ASSERT_TRUE(test::waitUntil([&] { return !m.isAuthenticating(); }));
        EXPECT_EQ(m.requireTouchIDForCleanup(), c.after);
        EXPECT_EQ(!m.authenticationNotice().isEmpty(), c.notice);
        ASSERT_EQ(f.auth.reasons().size(), 1);
        EXPECT_EQ(f.auth.reasons().first(), QStringLiteral("Authenticate to change whether cleanup requires authentication."));
        // Asked as a change of the setting, whose prompt says so, not as a clean-up.
        EXPECT_EQ(f.auth.confirmations(), QList<Authenticator::Confirmation>{Authenticator::Confirmation::gateChange});
    }
}

// A switch that did not move says why, in the words of what happened: the user declined, or why
// no one could be asked; never the clean-up's "Nothing was removed", as nothing was attempted.
TEST(SettingsTouchId, ARefusalSaysWhyTheSwitchDidNotMove)
{
    using A = FakeAuthenticator::Answer;
    using U = Authenticator::Unavailability;
    struct Case {
        A answer;
        U why;
        const char* key;
    };
    const Case cases[] = {
        {A::No, U::none, "settings_auth_switch_declined"},
        {A::Unavailable, U::noPolkit, "settings_auth_switch_no_polkit"},
        {A::Unavailable, U::noAgent, "settings_auth_switch_no_agent"},
        {A::Unavailable, U::actionNotInstalled, "settings_auth_switch_not_installed"},
        {A::Unavailable, U::unknown, "settings_auth_switch_unavailable"},
    };
    QSet<QString> texts;
    for (const Case& c : cases) {
        Fixture f;
        f.auth.setAnswer(c.answer);
        f.auth.setUnavailability(c.why);
        SettingsManager m(f.services());
        m.requestTouchIDChange(true);
        ASSERT_TRUE(test::waitUntil([&] { return !m.isAuthenticating(); }));
        EXPECT_FALSE(m.requireTouchIDForCleanup());
        EXPECT_EQ(m.authenticationNotice(), localized(c.key)) << c.key;
        EXPECT_NE(m.authenticationNotice(), QString::fromLatin1(c.key)) << "no text for " << c.key;
        EXPECT_FALSE(m.authenticationNotice().contains(QStringLiteral("Nothing was removed"))) << c.key;
        texts.insert(m.authenticationNotice());
        // A later success clears it.
        f.auth.setAnswer(A::Yes);
        m.requestTouchIDChange(true);
        ASSERT_TRUE(test::waitUntil([&] { return !m.isAuthenticating(); }));
        EXPECT_TRUE(m.authenticationNotice().isEmpty());
    }
    EXPECT_EQ(texts.size(), int(std::size(cases))) << "two reasons read the same";
}

// The window's notice after a gated clean-up that could not ask anyone names the reason.
TEST(CleanupGateNotice, NamesWhyNoOneCouldBeAsked)
{
    using U = Authenticator::Unavailability;
    QSet<QString> texts;
    for (const U why : {U::noPolkit, U::noAgent, U::actionNotInstalled, U::unknown}) {
        const QString text = cleanupGateNoticeText(why);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.startsWith(QStringLiteral("cleanup_auth"))) << "a key without its text: " << text.toStdString();
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 4);
    EXPECT_EQ(cleanupGateNoticeText(U::unknown), localized("cleanup_auth_unavailable"));
}

// The restart prompt: raised once an update is installed in this run (also for a screen made
// after the install), closed by the user, never raised again for that version; a new language
// closes it; its action quits.
TEST(SettingsRestartPrompt, AnUpdateInstalledInThisRunOffersToQuitOnce)
{
    Fixture f;
    test::FakeUpdateManager updates;
    int quits = 0;
    SettingsServices s = f.services();
    s.updateManager = &updates;
    s.quit = [&] { ++quits; };
    SettingsManager m(s);
    EXPECT_FALSE(m.showRestartAlert());
    m.setShowRestartAlert(true); // the screen cannot raise it
    EXPECT_FALSE(m.showRestartAlert());

    updates.finishInstall(QStringLiteral("1.4.0"));
    ASSERT_TRUE(m.showRestartAlert());
    EXPECT_EQ(m.restartAlertTitle(), localized("settings_restart_update_title"));
    EXPECT_TRUE(m.restartAlertMessage().contains(QStringLiteral("1.4.0"))) << m.restartAlertMessage().toStdString();
    EXPECT_EQ(m.restartAlertButton(), localized("settings_restart_quit_now"));
    for (const QString& text : {m.restartAlertTitle(), m.restartAlertMessage(), m.restartAlertButton()})
        EXPECT_FALSE(text.startsWith(QStringLiteral("settings_restart"))) << "a key without its text";

    // Closed by the user: it stays closed for that version, also for the next screen.
    m.setShowRestartAlert(false);
    EXPECT_FALSE(m.showRestartAlert());
    SettingsManager later(s);
    EXPECT_TRUE(later.showRestartAlert()) << "a screen made after the install does not offer it";
    EXPECT_EQ(quits, 0);

    // A language change closes it; a newer install raises it again; its action quits.
    later.setLanguage(QStringLiteral("de"));
    EXPECT_FALSE(later.showRestartAlert());
    updates.finishInstall(QStringLiteral("1.4.1"));
    ASSERT_TRUE(m.showRestartAlert());
    m.quitForRestart();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(m.showRestartAlert());
}

TEST(LaunchAtLoginExec, QuotesEachArgumentInTheDesktopEntryForm)
{
    struct Case {
        QString argument;
        QString written;
    };
    const QList<Case> cases = {
        {QStringLiteral("/usr/bin/sorvana-dazovur"), QStringLiteral("/usr/bin/sorvana-dazovur")},
        {QStringLiteral("/opt/My Apps/sorvana"), QStringLiteral("\"/opt/My Apps/sorvana\"")},
        {QStringLiteral("/opt/it's/sorvana"), QStringLiteral("\"/opt/it's/sorvana\"")},
        // A double quote is escaped inside the quotes, and the escape's backslash once more as a
        // string value.
        {QStringLiteral("/opt/\"q\"/s"), QStringLiteral("\"/opt/\\\\\"q\\\\\"/s\"")},
        {QStringLiteral("/opt/100%/s"), QStringLiteral("/opt/100%%/s")},
        {QStringLiteral("/opt/100% sure/s"), QStringLiteral("\"/opt/100%% sure/s\"")},
        {QStringLiteral("/opt/$HOME/s"), QStringLiteral("\"/opt/\\\\$HOME/s\"")},
        {QStringLiteral("/opt/back\\slash"), QStringLiteral("\"/opt/back\\\\\\\\slash\"")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaunchAtLogin::quoteExecArgument(c.argument), c.written) << c.argument.toStdString();

    // A reader of desktop entries gets the same program back (paths without "%", which the
    // reader keeps doubled inside quotes).
    for (const QString& program : {QStringLiteral("/opt/My Apps/it's \"q\"/$x/back\\slash"), QStringLiteral("/usr/bin/a")}) {
        const QStringList back = splitDesktopExec(LaunchAtLogin::execLine(program, {}));
        EXPECT_EQ(back, QStringList{program});
    }
}

TEST(LaunchAtLogin, TheSwitchShowsTheEntryAndWritesTheSettingAfterIt)
{
    Fixture f;
    SettingsManager m(f.services());
    // Nothing is registered without the user.
    EXPECT_FALSE(m.launchAtLogin());
    EXPECT_FALSE(QFileInfo::exists(f.autostart()));
    EXPECT_FALSE(f.defaults.contains(QStringLiteral("launchAtLogin")));

    m.setLaunchAtLogin(true);
    ASSERT_TRUE(test::waitUntil([&] { return f.defaults.contains(QStringLiteral("launchAtLogin")); }));
    const QString entry = f.autostart() + QStringLiteral("/sorvana-dazovur.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/Sorvana Dazovur/bin/sorvana-dazovur\"\n")));
    // The program's own icon, so the login items show it rather than a gear.
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=sorvana-dazovur\n"))) << text.toStdString();
    EXPECT_TRUE(m.launchAtLogin());
    EXPECT_EQ(f.defaults.getBool(QStringLiteral("launchAtLogin")), std::optional<bool>(true));
    // No temporary file stays beside the entry.
    EXPECT_EQ(QDir(f.autostart()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sorvana-dazovur.desktop")});

    // The entry went away outside the program: the screen shows it when it appears again.
    QFile::remove(entry);
    m.appeared();
    ASSERT_TRUE(test::waitUntil([&] { return !m.launchAtLogin(); }));

    m.setLaunchAtLogin(true);
    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(entry); }));
    m.setLaunchAtLogin(false);
    ASSERT_TRUE(test::waitUntil([&] { return f.defaults.getBool(QStringLiteral("launchAtLogin")) == std::optional<bool>(false); }));
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(m.launchAtLogin());
}

// The removal of the program took the login entry with it, and a removal that left something
// behind keeps the window open on the switch, which showed on: it reads the entry again once
// the uninstaller has run.
TEST(LaunchAtLogin, TheSwitchReadsTheEntryAgainOnceTheProgramWasRemoved)
{
    Fixture f;
    SelfUninstallManager uninstaller({}, [] {});
    SettingsServices services = f.services();
    services.uninstaller = &uninstaller;
    SettingsManager m(std::move(services));
    m.setLaunchAtLogin(true);
    const QString entry = f.autostart() + QStringLiteral("/sorvana-dazovur.desktop");
    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(entry) && m.launchAtLogin(); }));
    QFile::remove(entry); // as the uninstaller removes it
    emit uninstaller.finished();
    ASSERT_TRUE(test::waitUntil([&] { return !m.launchAtLogin(); }));
}

// The entry is a command the session runs at login: under umask 000 another user could once
// rewrite its Exec= or add an entry of their own in a folder made 0777.
TEST(LaunchAtLogin, TheEntryAndTheFoldersMadeForItAreTheUsersAloneUnderAnyUmask)
{
    QTemporaryDir dir;
    const test::ScopedUmask open(000);
    const QString config = dir.path() + QStringLiteral("/config");
    const LaunchAtLogin fresh(
        config + QStringLiteral("/autostart"), QStringLiteral("sorvana-dazovur"), QStringLiteral("/opt/sz/bin/sorvana-dazovur"));
    ASSERT_TRUE(fresh.setEnabled(true));
    EXPECT_EQ(test::modeOf(config), 0700);
    EXPECT_EQ(test::modeOf(config + QStringLiteral("/autostart")), 0700);
    EXPECT_EQ(test::modeOf(fresh.entryPath()), 0600);
    ASSERT_TRUE(fresh.setEnabled(true));
    EXPECT_EQ(test::modeOf(fresh.entryPath()), 0600) << "written again, still the user's alone";

    // The user's own folders keep the mode the user gave them; the entry is the user's alone.
    const QString own = dir.path() + QStringLiteral("/own/autostart");
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0755), 0);
    const LaunchAtLogin existing(own, QStringLiteral("sorvana-dazovur"), QStringLiteral("/opt/sz/bin/sorvana-dazovur"));
    ASSERT_TRUE(existing.setEnabled(true));
    EXPECT_EQ(test::modeOf(own), 0755);
    EXPECT_EQ(test::modeOf(existing.entryPath()), 0600);
}

// Login Items switches the same entry off in place; the switch reads the entry as the session does,
// so both screens say the same; switching on here writes it whole again.
TEST(LaunchAtLogin, AnEntrySwitchedOffInLoginItemsShowsOff)
{
    Fixture f;
    SettingsManager m(f.services());
    m.setLaunchAtLogin(true);
    ASSERT_TRUE(test::waitUntil([&] { return f.defaults.contains(QStringLiteral("launchAtLogin")); }));
    const QString entry = f.autostart() + QStringLiteral("/sorvana-dazovur.desktop");
    const auto rewrite = [&](const QString& key, const QString& value) {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> text = withDesktopKey(file.readAll(), key, value);
        file.close();
        ASSERT_TRUE(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(*text);
    };
    for (const auto& [key, off] : {std::pair{"Hidden", "true"}, std::pair{"X-GNOME-Autostart-enabled", "false"}}) {
        rewrite(QString::fromLatin1(key), QString::fromLatin1(off));
        m.appeared();
        ASSERT_TRUE(test::waitUntil([&] { return !m.launchAtLogin(); })) << key;
        m.setLaunchAtLogin(true);
        ASSERT_TRUE(test::waitUntil([&] { return m.launchAtLogin(); })) << key;
        const auto e = readDesktopEntry(entry);
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->boolean(QStringLiteral("Hidden"), false));
        EXPECT_TRUE(e->boolean(QStringLiteral("X-GNOME-Autostart-enabled"), true));
    }
}

TEST(LaunchAtLogin, AnEntryThatCannotBeWrittenLeavesTheSwitchOff)
{
    Fixture f;
    // A file where the autostart folder should be.
    QFile blocker(f.autostart());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsManager m(f.services());
    m.setLaunchAtLogin(true);
    ASSERT_TRUE(test::waitUntil([&] { return f.defaults.contains(QStringLiteral("launchAtLogin")); }));
    EXPECT_FALSE(m.launchAtLogin());
}

TEST(SettingsLanguage, ChoosingALanguageStoresItsCode)
{
    Fixture f;
    SettingsManager m(f.services());
    EXPECT_EQ(m.language(), QStringLiteral("en"));
    EXPECT_EQ(m.languageOptions().size(), 14);
    EXPECT_EQ(m.languageOptions().value(7), QStringLiteral("zh-Hant"));
    m.setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(f.defaults.getString(QStringLiteral("appLanguage")), std::optional<QString>(QStringLiteral("ja")));
    EXPECT_EQ(m.languageLabel(QStringLiteral("ja")), QStringLiteral("日本語"));
    EXPECT_EQ(m.languageLabel(QStringLiteral("xx")), QStringLiteral("xx"));
}

// The screen checks the permissions as the application becomes active or a window becomes key
// (the two together run one check), not as it comes on screen: the window checks them as the
// user opens the settings.
TEST(SettingsScreen, TheActivationsRunOneCheckAndAppearingNone)
{
    Fixture f;
    SettingsManager m(f.services());
    m.appeared(); // the screen is shown
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(f.probes->checks.load(), 0);
    EXPECT_TRUE(m.isShown());
    m.refreshPermissions(); // the application became active
    m.refreshPermissions(); // its window became key
    ASSERT_TRUE(test::waitUntil([&] { return f.probes->checks.load() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.probes->checks.load(), 1);
    EXPECT_EQ(m.permissionManager(), &f.permissions);
}

} // namespace
