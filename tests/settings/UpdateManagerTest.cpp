// The update manager over a fake updater: the reports of a check as published state, the
// schedule it applies, the notification and its action, the log, and start() once.

#include "settings/ZirezuvUpdateManager.h"
#include "core/Localized.h"
#include "platform/Defaults.h"
#include "support/FakeLocalNotifications.h"
#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

#include <QTimeZone>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace sz::settings {
namespace {

// Time stands still here until a test assigns at. The manager holds a pointer to this object, so a
// new value counts from its next reading of the clock, with no rebuild.
class FakeClock final : public Clock {
public:
    QDateTime now() const override { return at; }
    // The log test spells this moment out in its expected lines, offset +0000 included, so the
    // value and the UTC zone can't change here alone.
    QDateTime at = QDateTime(QDate(2026, 12, 17), QTime(8, 0), QTimeZone::utc());
};

// Stands in for the updater below the manager. It counts the calls it gets, keeps the last
// settings, and reports nothing back unless a test sets answer. Most tests therefore play the
// updater themselves and call the delegate methods on the manager directly.
class FakeDriver final : public UpdaterDriver {
public:
    void setDelegate(UpdaterDelegate* d) override { delegate = d; }
    std::optional<QString> startUpdater() override
    {
        ++starts;
        // An empty optional means the updater started. A text means it did not, and is the reason
        // the manager is given.
        return startFailure;
    }
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdateInformation() override
    {
        // Counted before the answer runs, so the count is already right when a report reaches the
        // manager from inside this call.
        ++probes;
        if (answer)
            answer();
    }
    void checkForUpdates() override { ++windows; }
    void setAutomaticallyChecksForUpdates(bool on) override { automatic = on; }
    void setUpdateCheckInterval(qint64 s) override { intervalSeconds = s; }
    void removeStaleDownloads() override { ++staleRemovals; }

    UpdaterDelegate* delegate = nullptr;
    std::optional<QString> startFailure;
    std::function<void()> answer; // the feed's answer within the probe's call
    bool canCheck = true;
    bool automatic = false;
    // No schedule has a negative interval, so -1 can't be mistaken for a value the manager set.
    qint64 intervalSeconds = -1;
    int starts = 0, probes = 0, windows = 0, staleRemovals = 0;
};

// Fills only the two version fields, which the manager joins for display: "1.4.0" and "140" become
// "1.4.0 (140)". The other fields keep their defaults.
FoundUpdate found(const char* version, const char* build)
{
    FoundUpdate f;
    f.displayVersion = version;
    f.buildVersion = build;
    return f;
}

// Each test gets a manager that is built but not started, so it can still change the stored
// settings, the driver or the service address before it calls start().
class UpdateManagerTest : public ::testing::Test {
protected:
    void SetUp() override { make(); }
    void make()
    {
        // Ends the old manager before the new one is built. The assignment below would otherwise
        // construct the second while the first is still alive, with both on the same driver and
        // defaults.
        m.reset();
        ZirezuvUpdateManager::Services s;
        s.defaults = &*defaults;
        s.clock = &clock;
        s.notifications = &notifications;
        s.updater = &driver;
        s.paths = updaterPaths(locations);
        // Reads base at each call, so a test may reset the address without make(). The running
        // version below is handed over once, and a change to it needs make().
        s.serviceBase = [this] { return base; };
        // Joins product, previous version and new version with bars, so that one string comparison
        // checks all three and their order.
        s.reportDownloaded = [this](const QString& p, const QString& prev, const QString& next) { reports << (p + "|" + prev + "|" + next); };
        s.runningShortVersion = shortVersion;
        s.presentUpdateInstaller = [this] { ++installerShown; };
        m = std::make_unique<ZirezuvUpdateManager>(zirezuvConfiguration(), s);
    }
    // The manager puts some changes off to a later turn of the event loop, such as the start of a
    // check. They can be seen only after this.
    void settle() { QCoreApplication::processEvents(); }
    QString logText()
    {
        // The log has to be waited for before it is read, or the last lines could be missing. A
        // log that can't be opened reads as empty text, the same as a log with no lines.
        m->waitForLog();
        QFile f(updaterPaths(locations).logFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    test::FakeLocations locations{dir.path()};
    test::ScopedDefaults defaults;
    FakeClock clock;
    test::FakeLocalNotifications notifications;
    FakeDriver driver;
    std::optional<QUrl> base = QUrl(QStringLiteral("https://updates.example.com"));
    std::optional<QString> shortVersion = QStringLiteral("1.0.0");
    QStringList reports;
    int installerShown = 0;
    // Declared last and so destroyed first, while the driver, the clock, the defaults and the
    // notifications it points to still exist.
    std::unique_ptr<ZirezuvUpdateManager> m;
};

// One manager goes through the reports in sequence, and each step builds on the state the one
// before left. The reports differ in two ways: whether they keep the found version, and whether
// they count as a completed check that moves the stored date.
TEST_F(UpdateManagerTest, ReportsOfACheckAsPublishedState)
{
    defaults->setDate("zirezuvLastAutomaticUpdateCheck", clock.at); // no due check at start
    m->start();
    settle();
    m->checkForUpdateInformation();
    EXPECT_FALSE(m->isChecking()) << "the start change runs on the next turn";
    settle();
    EXPECT_TRUE(m->isChecking());
    EXPECT_EQ(m->statusMessage(), localized("updates_checking"));

    m->didFindValidUpdate(found("1.4.0", "140"));
    EXPECT_FALSE(m->isChecking());
    EXPECT_TRUE(m->updateAvailable());
    EXPECT_EQ(m->availableVersion(), "1.4.0 (140)");
    EXPECT_EQ(m->statusMessage(), localized("updates_available_status"));
    EXPECT_EQ(defaults->getDate("zirezuvLastAutomaticUpdateCheck"), clock.at);

    // An abort after a find keeps the find and shows the error.
    clock.at = clock.at.addSecs(60);
    m->didAbortWithError(QStringLiteral("Connection refused"));
    EXPECT_TRUE(m->updateAvailable());
    EXPECT_EQ(m->availableVersion(), "1.4.0 (140)");
    EXPECT_EQ(m->statusMessage(), "Connection refused");
    EXPECT_EQ(defaults->getDate("zirezuvLastAutomaticUpdateCheck"), clock.at.addSecs(-60)) << "an abort is no completed check";

    // An update that was refused withdraws the earlier find. The screen shows the plain "none
    // available" text and not the reason, and the stored date stays at the time of the find, 60
    // seconds back.
    m->didNotFindUpdateWithError(QStringLiteral("The update is not signed."));
    EXPECT_FALSE(m->updateAvailable());
    EXPECT_TRUE(m->availableVersion().isEmpty());
    EXPECT_EQ(m->statusMessage(), localized("updates_none_available"));
    EXPECT_EQ(defaults->getDate("zirezuvLastAutomaticUpdateCheck"), clock.at.addSecs(-60));

    // A plain "nothing found" is a completed check, so the stored date now moves on to the current
    // time.
    m->didNotFindUpdate();
    EXPECT_EQ(defaults->getDate("zirezuvLastAutomaticUpdateCheck"), clock.at);
    EXPECT_EQ(m->statusMessage(), localized("updates_none_available"));

    // Equal version and build show the version alone.
    m->didFindValidUpdate(found("2.0", "2.0"));
    EXPECT_EQ(m->availableVersion(), "2.0");
}

TEST_F(UpdateManagerTest, ProbeThatCannotStartChangesNothing)
{
    defaults->setDate("zirezuvLastAutomaticUpdateCheck", clock.at);
    m->start();
    settle();
    driver.canCheck = false;
    // Taken after start(), so that the comparison covers only the call that follows.
    const int probes = driver.probes;
    m->checkForUpdateInformation();
    settle();
    EXPECT_EQ(driver.probes, probes);
    EXPECT_FALSE(m->isChecking());
    // The window route obeys the same condition as the silent probe, and its own counter stays at
    // 0.
    m->checkForUpdates();
    EXPECT_EQ(driver.windows, 0);
}

// "Check Now" always shows that it checks, then the result or why no check can run: where the
// updater could not start, the failure after the check showed; an answer that comes within the
// probe's own call is what stays shown.
TEST_F(UpdateManagerTest, CheckNowShowsTheCheckThenTheResultOrWhyNoneCanRun)
{
    base.reset();
    driver.startFailure = localized("updates_not_configured");
    driver.canCheck = false;
    m->start();
    settle();
    m->checkNow();
    EXPECT_TRUE(m->isChecking()) << "the click showed nothing";
    EXPECT_EQ(m->statusMessage(), localized("updates_checking"));
    // Turns the event loop until the flag drops, so the test doesn't depend on how long the
    // checking text stays up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m->isChecking(); }));
    EXPECT_TRUE(m->checkFailed());
    EXPECT_EQ(m->statusMessage(), localized("updates_not_configured"));
    EXPECT_EQ(driver.probes, 0);

    base = QUrl(QStringLiteral("https://updates.example.com"));
    // Clears the counters, the failure and the delegate pointer in place. The object's address
    // stays the same, so the Services that make() fills in still point to it.
    driver = FakeDriver();
    // A last check at the current time is 0 seconds old, so start() runs no due probe and the
    // single probe counted below is the one from checkNow().
    defaults->setDate("zirezuvLastAutomaticUpdateCheck", clock.at);
    make();
    m->start();
    settle();
    // The report arrives while checkForUpdateInformation() is still running. If the manager
    // published the start of the check after that call, it would cover the result and isChecking()
    // would stay true.
    driver.answer = [&] { driver.delegate->didNotFindUpdate(); };
    m->checkNow();
    settle();
    EXPECT_EQ(driver.probes, 1);
    EXPECT_FALSE(m->isChecking()) << "the answer was overwritten by the check's start";
    EXPECT_EQ(m->statusMessage(), localized("updates_none_available"));
    driver.answer = [&] { driver.delegate->didAbortWithError(QStringLiteral("Connection refused")); };
    m->checkNow();
    settle();
    EXPECT_TRUE(m->checkFailed());
    EXPECT_EQ(m->statusMessage(), QStringLiteral("Connection refused"));
}

TEST_F(UpdateManagerTest, StartRunsOnceAppliesTheScheduleAndTheDueCheck)
{
    m->start();
    m->start();
    settle();
    EXPECT_EQ(driver.starts, 1);
    EXPECT_EQ(driver.staleRemovals, 1) << "stale downloads go at the first start only";
    EXPECT_EQ(driver.probes, 1) << "never checked: due";
    EXPECT_TRUE(driver.automatic);
    EXPECT_EQ(driver.intervalSeconds, 86400);
    EXPECT_TRUE(m->isChecking()) << "the due check's start change";
    EXPECT_EQ(driver.delegate, m.get());
    EXPECT_EQ(m->feedURLString(), "https://updates.example.com/zirezuv/appcast.xml");

    // A month is 30 days of 86400 seconds, 2592000. The choice goes to the defaults and to the
    // driver at once, without another start().
    m->setFrequencyText(QStringLiteral("monthly"));
    EXPECT_EQ(defaults->getString("zirezuvUpdateCheckFrequency"), "monthly");
    EXPECT_EQ(driver.intervalSeconds, 2592000);
    m->setFrequencyText(QStringLiteral("off"));
    EXPECT_FALSE(driver.automatic);
    EXPECT_EQ(driver.intervalSeconds, 2592000) << "off leaves the interval";
    // An unknown text falls back to daily. The value before it was "off", so "daily" can't be just
    // the old choice left in place.
    m->setFrequencyText(QStringLiteral("hourly"));
    EXPECT_EQ(m->frequencyText(), "daily");
}

TEST_F(UpdateManagerTest, DueCheckFollowsTheLastCompletedCheck)
{
    // One second short of the 86400 a daily check needs, so nothing is due yet.
    defaults->setDate("zirezuvLastAutomaticUpdateCheck", clock.at.addSecs(-86399));
    make();
    m->start();
    settle();
    EXPECT_EQ(driver.probes, 0);
    EXPECT_FALSE(m->isChecking());

    defaults->setString("zirezuvUpdateCheckFrequency", "off");
    // With no stored date a daily check would be due at once, so only the frequency "off" holds
    // the probe back here.
    defaults->remove("zirezuvLastAutomaticUpdateCheck");
    FakeDriver fresh;
    driver = fresh;
    make();
    m->start();
    settle();
    EXPECT_EQ(driver.probes, 0) << "off: no probe";
    EXPECT_FALSE(driver.automatic);
}

TEST_F(UpdateManagerTest, FailedStartShowsWhyAndRunsNoCheck)
{
    // No last check is stored and the driver would accept one, so a probe would be due. The failed
    // start alone keeps the count at 0.
    driver.startFailure = QStringLiteral("Updates haven't been configured yet.");
    m->start();
    settle();
    EXPECT_EQ(m->statusMessage(), "Updates haven't been configured yet.");
    EXPECT_EQ(driver.probes, 0);
    EXPECT_FALSE(m->isChecking());
}

// A check that could not start or got no answer is published as such (checkFailed, with the
// status saying why), stored before the checking flag drops; one that answered clears it.
TEST_F(UpdateManagerTest, ACheckThatCouldNotRunIsPublishedAsFailed)
{
    base.reset();
    driver.startFailure = localized("updates_not_configured");
    m->start();
    settle();
    EXPECT_TRUE(m->checkFailed()) << "no address: no check can run";
    EXPECT_EQ(m->statusMessage(), localized("updates_not_configured"));

    base = QUrl(QStringLiteral("https://updates.example.com"));
    driver.startFailure.reset();
    make();
    defaults->setDate("zirezuvLastAutomaticUpdateCheck", clock.at);
    m->start();
    settle();
    EXPECT_FALSE(m->checkFailed());
    m->checkForUpdateInformation();
    settle();
    // Holds what checkFailed() said at the moment the checking flag fell. It stays false if the
    // signal never comes, or if it comes before the failure is stored, and the test then fails in
    // either case.
    bool failedWhenCheckingDropped = false;
    QObject::connect(m.get(), &AppUpdateManager::isCheckingChanged, [&] {
        if (!m->isChecking())
            failedWhenCheckingDropped = m->checkFailed();
    });
    m->didAbortWithError(QStringLiteral("The update feed could not be read."));
    EXPECT_TRUE(m->checkFailed());
    EXPECT_TRUE(failedWhenCheckingDropped);
    EXPECT_EQ(m->statusMessage(), QStringLiteral("The update feed could not be read."));

    m->checkForUpdateInformation();
    settle();
    EXPECT_FALSE(m->checkFailed()) << "a new check is under way";
    m->didNotFindUpdate();
    EXPECT_FALSE(m->checkFailed());
}

// The status is worded in the language shown now: the one built at start ("not configured") and
// the one of the last check both follow a switch.
TEST_F(UpdateManagerTest, TheStatusFollowsALanguageSwitch)
{
    // Fixes the language before any text is looked up. The literal English sentence below would
    // otherwise depend on the language in force for the run.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    base.reset();
    driver.startFailure = localized("updates_not_configured");
    m->start();
    settle();
    EXPECT_EQ(m->statusMessage(), "Updates haven't been configured yet.");
    // The driver's failure text was looked up in English and is not renewed. The German sentence
    // therefore shows that the manager words its status anew and doesn't repeat the string it was
    // given.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_EQ(m->statusMessage(), "Updates wurden noch nicht eingerichtet.");

    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    m->didNotFindUpdate();
    const QString english = m->statusMessage();
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("fr"));
    // Shows first that the text moved at all. The comparison after it would also hold if both
    // languages had the same wording.
    EXPECT_NE(m->statusMessage(), english);
    EXPECT_EQ(m->statusMessage(), localized("updates_none_available"));
}

TEST_F(UpdateManagerTest, NotificationOnlyWithBothFlagsAndOneIdentifier)
{
    struct Case {
        std::optional<bool> menuMonitor, keep;
        bool posted;
    };
    // The menu monitor must be stored as true, and a missing value counts as off. The other flag
    // works the other way round: missing counts as on, and only a stored false stops the
    // notification.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false},
        {true, std::nullopt, true},
        {true, false, false},
        {false, true, false},
        {true, true, true},
    };
    for (const Case& c : cases) {
        // Removing the keys makes an empty optional mean "never stored" and not false, and clears
        // what the row before had set.
        defaults->remove("enableMenuMonitor");
        defaults->remove("keepInBackground");
        if (c.menuMonitor)
            defaults->setBool("enableMenuMonitor", *c.menuMonitor);
        if (c.keep)
            defaults->setBool("keepInBackground", *c.keep);
        // A new notification centre for each row, so the counts below belong to this row alone.
        test::FakeLocalNotifications n;
        ZirezuvUpdateManager::Services s;
        s.defaults = &*defaults;
        s.notifications = &n;
        s.updater = &driver;
        ZirezuvUpdateManager local(zirezuvConfiguration(), s);
        local.didFindValidUpdate(found("1.4.0", "140"));
        local.didFindValidUpdate(found("1.5.0", "150"));
        n.deliverAll();
        settle();
        // The find is published in each row. The flags decide only about the notification.
        EXPECT_TRUE(local.updateAvailable());
        if (!c.posted) {
            EXPECT_TRUE(n.added().isEmpty());
            continue;
        }
        ASSERT_EQ(n.shown().size(), 1) << "one identifier: the newer replaces the older";
        const auto r = n.shown().first();
        EXPECT_EQ(r.identifier, "app-update-Sorvana Dazovur");
        EXPECT_EQ(r.categoryIdentifier, "APP_UPDATE_AVAILABLE");
        EXPECT_EQ(r.title, "Sorvana Dazovur Update Available");
        EXPECT_EQ(r.body, "Version 1.5.0 (150) is ready to install.");
    }
}

TEST_F(UpdateManagerTest, DeniedAuthorizationPostsNothing)
{
    // With this flag on, the notification would be posted, so the refused permission is the one
    // thing left that can stop it.
    defaults->setBool("enableMenuMonitor", true);
    notifications.setUserGrants(false);
    m->didFindValidUpdate(found("1.4.0", "140"));
    notifications.deliverAll();
    settle();
    EXPECT_TRUE(notifications.added().isEmpty());
}

TEST_F(UpdateManagerTest, NotificationActionOpensTheInstaller)
{
    m->start();
    settle();
    ASSERT_EQ(notifications.categories().size(), 1);
    EXPECT_EQ(notifications.categories().first().actions.first().identifier, "INSTALL_UPDATE");
    using R = LocalNotifications::Response;
    // The install action opens the installer whatever notification it came from, as the last row
    // shows. A plain click, "default", does so only for the update category, and "dismiss" never
    // does.
    const struct {
        R response;
        bool opens;
    } cases[] = {
        {R{"app-update-Sorvana Dazovur", "APP_UPDATE_AVAILABLE", "INSTALL_UPDATE"}, true},
        {R{"app-update-Sorvana Dazovur", "APP_UPDATE_AVAILABLE", "default"}, true},
        {R{"app-update-Sorvana Dazovur", "APP_UPDATE_AVAILABLE", "dismiss"}, false},
        {R{"cleanup-finished", "CLEANUP", "default"}, false},
        {R{"cleanup-finished", "CLEANUP", "INSTALL_UPDATE"}, true},
    };
    for (const auto& c : cases) {
        // The counter runs on over all rows, so each row compares with its own starting value.
        const int before = installerShown;
        ASSERT_TRUE(notifications.respond(c.response));
        EXPECT_EQ(installerShown - before, c.opens ? 1 : 0)
            << c.response.requestIdentifier.toStdString() << " " << c.response.actionIdentifier.toStdString();
    }
}

TEST_F(UpdateManagerTest, ErrorsAreLoggedWithTheirContext)
{
    m->didAbortWithError(QStringLiteral("Feed unreachable"));
    m->didNotFindUpdateWithError(QStringLiteral("The update is not signed."));
    m->didNotFindUpdate();
    // The whole file is compared, so a line for the plain "nothing found" report would fail the
    // test. The word before the colon tells the two kinds of error apart.
    EXPECT_EQ(logText(),
        "[2026-12-17 08:00:00 +0000] [Sorvana Dazovur] abort: Feed unreachable\n"
        "[2026-12-17 08:00:00 +0000] [Sorvana Dazovur] noUpdate: The update is not signed.\n");
}

TEST_F(UpdateManagerTest, DownloadedUpdateIsReported)
{
    m->didDownloadUpdate(found("1.4.0", "140"));
    // The running version is handed over when the manager is built, so this needs the make() that
    // follows. Without a version the report says "unknown".
    shortVersion.reset();
    make();
    m->didDownloadUpdate(found("1.4.0", "1.4.0"));
    EXPECT_EQ(reports, (QStringList{"Sorvana Dazovur|1.0.0|1.4.0 (140)", "Sorvana Dazovur|unknown|1.4.0"}));
}

TEST_F(UpdateManagerTest, NoServiceAddressGivesNoFeed)
{
    // Without a service address the result is an empty text, and not the feed path standing on its
    // own.
    base.reset();
    make();
    EXPECT_TRUE(m->feedURLString().isEmpty());
}

} // namespace
} // namespace sz::settings
