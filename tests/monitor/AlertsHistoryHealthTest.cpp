// Alerts, the history and the automatic health sample.
#include "MonitorFixture.h"

#include "monitor/HealthSampling.h"
#include "monitor/MonitorAlerts.h"
#include "monitor/MonitorHistory.h"
#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::test;
using namespace sz::monitor;

namespace {

// Keeps each toast in the order it was shown, so a test can count alerts and look at title,
// message and icon afterwards.
class RecordingToast final : public AlertToast {
public:
    struct Shown {
        QString title, message, icon;
    };
    QList<Shown> shown;
    void show(const QString& t, const QString& m, const QString& i) override { shown.append({t, m, i}); }
};

// One MonitorAlerts with private settings and recorders. The clock in now stands still between
// runs unless a run moves it, so cool-downs are tested without waiting.
struct AlertRig {
    ScopedDefaults defaults;
    RecordingToast toast;
    FakeLocalNotifications notifications;
    int unlocks = 0;
    MonitorAlerts alerts;
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    // Built anew for each run. It holds pointers to members and a lambda over this, so the outlets
    // are valid only while this rig lives at the same address.
    MonitorAlerts::Outlets outlets()
    {
        MonitorAlerts::Outlets o;
        o.toast = &toast;
        o.notifications = &notifications;
        o.unlockAchievement = [this] { ++unlocks; };
        return o;
    }
    // The readings are CPU, memory, disk and battery as shares of 1, the battery being optional.
    // afterSeconds is added to the time of the previous run, not to the start, so waits add up
    // over several calls.
    void run(MonitorAlerts::Readings r, qint64 afterSeconds = 0)
    {
        now = now.addSecs(afterSeconds);
        alerts.evaluate(r, *defaults, now, outlets());
    }
};

} // namespace

TEST(Alerts, NothingFiresWithTheSettingsAbsent)
{
    AlertRig a;
    // Full CPU, memory and disk and a battery at 1 % would each pass a usual limit, so silence
    // here shows that an alert has to be switched on first.
    a.run({1, 1, 1, 0.01});
    EXPECT_TRUE(a.toast.shown.isEmpty());
    EXPECT_FALSE(a.defaults->contains(QStringLiteral("systemMonitor_alert_received")));
}

TEST(Alerts, ThresholdAndCooldown)
{
    AlertRig a;
    a.defaults->setBool(QStringLiteral("systemMonitorCPUAlertEnabled"), true);
    // 89.9 % must stay silent. A comparison on rounded percents would turn it into 90 and fire too
    // early.
    a.run({0.899, 0, 0, {}});
    EXPECT_TRUE(a.toast.shown.isEmpty());
    a.run({0.90, 0, 0, {}});
    ASSERT_EQ(a.toast.shown.size(), 1);
    EXPECT_EQ(a.toast.shown[0].icon, QStringLiteral("cpu"));
    EXPECT_EQ(a.toast.shown[0].message, sz::format(localized("system_monitor_cpu_alert_body"), 90));
    EXPECT_TRUE(a.defaults->boolOr(QStringLiteral("systemMonitor_alert_received"), false));
    EXPECT_EQ(a.unlocks, 1);
    // These two runs come 4 s and 544 s after the first alert and are swallowed. The next one, at
    // 604 s, fires, which also shows that a swallowed alert does not restart the cool-down:
    // counted from 544 s only 60 s would have passed.
    a.run({0.95, 0, 0, {}}, 4);
    a.run({0.95, 0, 0, {}}, 9 * 60);
    EXPECT_EQ(a.toast.shown.size(), 1);
    a.run({0.95, 0, 0, {}}, 60);
    EXPECT_EQ(a.toast.shown.size(), 2);
    // A cool-down below a minute counts as one minute.
    a.defaults->setDouble(QStringLiteral("systemMonitorAlertCooldownMinutes"), 0.25);
    // 0.25 minutes would be 15 s, yet 59 s after the last alert nothing may fire. The one further
    // second makes 60, and that bound is inclusive.
    a.run({0.95, 0, 0, {}}, 59);
    EXPECT_EQ(a.toast.shown.size(), 2);
    a.run({0.95, 0, 0, {}}, 1);
    EXPECT_EQ(a.toast.shown.size(), 3);
}

TEST(Alerts, LevelsAreClampedAndHiddenMetricsNeverFire)
{
    ScopedDefaults d;
    d->setInt(QStringLiteral("l"), 150);
    EXPECT_EQ(MonitorAlerts::threshold(*d, "l", 90), 100);
    d->setInt(QStringLiteral("l"), -5);
    EXPECT_EQ(MonitorAlerts::threshold(*d, "l", 90), 1);
    // Zero is taken as no setting and gives the fallback, here 85, while -5 counts as a setting
    // and is raised to 1. The test for zero therefore has to come before the clamping.
    d->setInt(QStringLiteral("l"), 0);
    EXPECT_EQ(MonitorAlerts::threshold(*d, "l", 85), 85);
    EXPECT_EQ(MonitorAlerts::threshold(*d, "absent", 20), 20);

    AlertRig a;
    a.defaults->setBool(QStringLiteral("systemMonitorRAMAlertEnabled"), true);
    // Memory is full and its alert is on, but a metric hidden from the monitor stays silent all
    // the same.
    a.defaults->setBool(QStringLiteral("showMonitorRAM"), false);
    a.run({0, 1, 0, {}});
    EXPECT_TRUE(a.toast.shown.isEmpty());
}

TEST(Alerts, BatteryFiresAtExactlyTheLevelForEveryLevel)
{
    // Levels come in whole percents: L % must fire for a setting of L, L + 1 % must not.
    for (int level = 1; level <= 99; ++level) {
        // A new rig for each level, so that no cool-down or setting from the previous level can
        // hide an alert.
        AlertRig a;
        a.defaults->setBool(QStringLiteral("systemMonitorBatteryAlertEnabled"), true);
        a.defaults->setInt(QStringLiteral("systemMonitorBatteryAlertLevel"), level);
        // A share does not always turn back into its whole percent: 7 / 100.0 * 100 comes out
        // slightly above 7, so a bare comparison with the level could miss it. This silent run
        // must not start a cool-down either, because the next one follows at the same instant.
        a.run({0, 0, 0, (level + 1) / 100.0});
        EXPECT_TRUE(a.toast.shown.isEmpty()) << level;
        a.run({0, 0, 0, level / 100.0});
        ASSERT_EQ(a.toast.shown.size(), 1) << level;
        EXPECT_EQ(a.toast.shown[0].message, sz::format(localized("system_monitor_battery_alert_body"), level));
    }
}

TEST(Alerts, BatteryDefaultsIconsAndUnknownLevel)
{
    AlertRig a;
    a.defaults->setBool(QStringLiteral("systemMonitorBatteryAlertEnabled"), true);
    // An unknown battery level is not an empty battery. Read as 0 it would fire at once.
    a.run({0, 0, 0, std::nullopt});
    a.run({0, 0, 0, 0.21});
    EXPECT_TRUE(a.toast.shown.isEmpty());
    a.run({0, 0, 0, 0.20});
    ASSERT_EQ(a.toast.shown.size(), 1);
    EXPECT_EQ(a.toast.shown[0].icon, QStringLiteral("battery.25"));
    AlertRig low;
    low.defaults->setBool(QStringLiteral("systemMonitorBatteryAlertEnabled"), true);
    // With the level at 100 both a full and a nearly empty battery fire, so the icon can be
    // checked at 5 %. The 3600 s between the runs get past the cool-down.
    low.defaults->setInt(QStringLiteral("systemMonitorBatteryAlertLevel"), 100);
    low.run({0, 0, 0, 1.0});
    low.run({0, 0, 0, 0.05}, 3600);
    ASSERT_EQ(low.toast.shown.size(), 2);
    EXPECT_EQ(low.toast.shown[1].icon, QStringLiteral("battery.0"));
}

TEST(Alerts, ChannelsFollowTheirSwitches)
{
    AlertRig a;
    a.defaults->setBool(QStringLiteral("systemMonitorSSDAlertEnabled"), true);
    a.defaults->setBool(QStringLiteral("systemMonitorAppToastNotificationsEnabled"), false);
    a.defaults->setBool(QStringLiteral("systemMonitorNativeOSNotificationsEnabled"), true);
    a.run({0, 0, 0.95, {}});
    EXPECT_TRUE(a.toast.shown.isEmpty());
    a.notifications.deliverAll();
    ASSERT_EQ(a.notifications.shown().size(), 1);
    EXPECT_TRUE(a.notifications.shown()[0].identifier.startsWith(QStringLiteral("system-monitor-")));
    // Both off: still counted as received, and the cool-down runs.
    AlertRig quiet;
    quiet.defaults->setBool(QStringLiteral("systemMonitorSSDAlertEnabled"), true);
    quiet.defaults->setBool(QStringLiteral("systemMonitorAppToastNotificationsEnabled"), false);
    quiet.run({0, 0, 0.95, {}});
    EXPECT_TRUE(quiet.defaults->boolOr(QStringLiteral("systemMonitor_alert_received"), false));
    // The received flag and the achievement are set with no channel open, so neither may depend on
    // a toast or notification having gone out.
    EXPECT_EQ(quiet.unlocks, 1);
}

TEST(History, CadenceCapsAndNetworkValue)
{
    MonitorHistory h;
    QDateTime t(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    // The last two numbers are the network rates in bytes. 2500000 is capped at 1 and 300000
    // becomes 0.3, so 1000000 fills the scale.
    EXPECT_TRUE(h.record({0.1, 0.2, 0.3, std::nullopt, 250000, 2500000}, t, 2));
    // A refused sample must not move the time of the last one, otherwise the record at 2 s would
    // be only 1 s late and be refused too.
    EXPECT_FALSE(h.record({}, t.addSecs(1), 2));
    EXPECT_TRUE(h.record({0, 0, 0, 0.5, 300000, 0}, t.addSecs(2), 2));
    EXPECT_DOUBLE_EQ(h.samples()[0].network, 1);
    EXPECT_FALSE(h.samples()[0].battery);
    EXPECT_DOUBLE_EQ(h.samples()[1].network, 0.3);
    EXPECT_FALSE(h.record({}, t.addSecs(20), 30)); // on battery power: every 30 s
    // The last kept sample is the one at 2 s, so 20 s is 18 s after it and 32 s is exactly 30 s
    // after it, which is enough.
    EXPECT_TRUE(h.record({}, t.addSecs(32), 30));

    MonitorHistory capped;
    // 5001 samples one second apart span far less than a day, so only the cap on their number
    // acts. It drops the oldest, and the list then begins at 1 s.
    for (int i = 0; i < 5001; ++i)
        capped.record({}, t.addSecs(i), 1);
    EXPECT_EQ(capped.samples().size(), 5000);
    EXPECT_EQ(capped.samples().first().date, t.addSecs(1));

    MonitorHistory old;
    old.record({}, t, 1);
    old.record({}, t.addSecs(10), 1);
    // At this time the first sample is 86401 s old and goes, while the one at 10 s is 86391 s old
    // and stays. Old samples are removed when a new one is recorded.
    old.record({}, t.addSecs(86401), 1);
    ASSERT_EQ(old.samples().size(), 2);
    EXPECT_EQ(old.samples().first().date, t.addSecs(10));
}

TEST(Health, IdleTimeSampleAgeAndAttempts)
{
    ScopedDefaults d;
    d->setBool(QStringLiteral("enableMenuMonitor"), true);
    HealthSampling h;
    const QDateTime t(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    // The first quiet call only starts the idle time, so it cannot start a sample itself.
    EXPECT_FALSE(h.shouldStart(*d, 0.05, t, std::nullopt));
    EXPECT_FALSE(h.shouldStart(*d, 0.05, t.addSecs(170), std::nullopt));
    EXPECT_FALSE(h.shouldStart(*d, 0.5, t.addSecs(175), std::nullopt)); // busy: the idle time starts again
    EXPECT_FALSE(h.shouldStart(*d, 0.05, t.addSecs(180), std::nullopt));
    // Quiet since 180 s, this is 174 s of idle time, and the next call at 360 s makes it 180 s.
    // Counted from the first call it would be 354 s and start too early.
    EXPECT_FALSE(h.shouldStart(*d, 0.05, t.addSecs(354), std::nullopt));
    EXPECT_TRUE(h.shouldStart(*d, 0.05, t.addSecs(360), std::nullopt));
    EXPECT_FALSE(h.shouldStart(*d, 0.05, t.addSecs(2000), std::nullopt)); // one at a time
    h.finished();
    // The previous sample is 7199 s old here and 7200 s old in the next call, where it may be
    // replaced. Time steps back from 2000 s, so the call refused there must not have been noted as
    // an attempt.
    EXPECT_FALSE(h.shouldStart(*d, 0.05, t.addSecs(900), t.addSecs(900 - 7199)));
    EXPECT_TRUE(h.shouldStart(*d, 0.05, t.addSecs(960), t.addSecs(960 - 7200)));

    ScopedDefaults off;
    // Without enableMenuMonitor even a load of 0 over 9000 s with no earlier sample starts
    // nothing.
    HealthSampling never;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(never.shouldStart(*off, 0, t.addSecs(i * 1000), std::nullopt));
}

TEST(Health, AFolderInsideOneMeasuredIsCountedOnce)
{
    QTemporaryDir dir;
    const QString cache = dir.path() + QStringLiteral("/cache");
    writeFile(cache + QStringLiteral("/google-chrome/a"), QByteArray(1000, 'x'));
    writeFile(cache + QStringLiteral("/other/b"), QByteArray(500, 'x'));
    writeFile(cache + QStringLiteral("/.hidden"), QByteArray(7000, 'x'));
    writeFile(dir.path() + QStringLiteral("/config/Slack/Cache/c"), QByteArray(200, 'x'));
    // An hour ahead, so the clock cannot cut the first two measurements short.
    const auto far = std::chrono::steady_clock::now() + std::chrono::hours(1);
    const QStringList folders{cache, dir.path() + QStringLiteral("/missing"), cache + QStringLiteral("/google-chrome"),
        dir.path() + QStringLiteral("/config/Slack/Cache")};
    // 1000 + 500 + 200 = 1700. The hidden file directly in the cache folder is left out, the
    // missing folder adds nothing, and google-chrome, listed again although it lies inside cache,
    // does not add its 1000 a second time.
    EXPECT_EQ(HealthSampling::measureCleanableBytes(folders, far), 1700);
    // The budget ends the measurement: the later folders are not reached.
    EXPECT_LE(HealthSampling::measureCleanableBytes(folders, far, 2), 1000);
    // The deadline has been reached by the time the call begins, so the result is 0 and not a
    // partial sum.
    EXPECT_EQ(HealthSampling::measureCleanableBytes(folders, std::chrono::steady_clock::now()), 0);

    TestLocations l(dir.path());
    const QStringList ten = HealthSampling::folders(l);
    EXPECT_EQ(ten.first(), l.cacheHome());
    EXPECT_TRUE(ten.contains(l.trashDir()));
    EXPECT_TRUE(ten.contains(l.downloadsDir()));
    EXPECT_TRUE(ten.contains(l.configHome() + QStringLiteral("/discord/Cache")));
}

// Fault: with ~/.cache a link to the home (a cache folder that is not used), the sample measured
// the cache folder through the link, so the whole home counted as cleanable.
TEST(Health, NothingBelowAClosedCacheFolderIsMeasured)
{
    QTemporaryDir dir;
    test::FakeLocations l(dir.path());
    l.setIgnoredBaseFolders(
        {{.variable = QStringLiteral("XDG_CACHE_HOME"), .value = l.cacheHome(), .usedInstead = {}, .overlaps = {}, .leadsTo = l.home()}});
    const QStringList folders = HealthSampling::folders(l);
    for (const QString& f : folders)
        EXPECT_FALSE(l.insideClosedBaseFolder(f)) << f.toStdString();
    // Closing the cache folder must not empty the list. The link leads to the home, so shutting
    // out its target instead of the cache path could take these folders away as well.
    EXPECT_TRUE(folders.contains(l.trashDir()));
    EXPECT_TRUE(folders.contains(l.configHome() + QStringLiteral("/discord/Cache")));
}

TEST(Health, NoticeKinds)
{
    ScopedDefaults d;
    const QDateTime now(QDate(2026, 1, 2), QTime(0, 0), Qt::UTC);
    // No notice date and no switch are stored yet, so notices are on by default. Much cleanable
    // space brings a notice even with a good score of 90.
    EXPECT_EQ(HealthSampling::noticeKey(*d, 6000000000LL, 90, now), QStringLiteral("menu_health_notification_space"));
    EXPECT_EQ(HealthSampling::noticeKey(*d, 1000000000LL, 59, now), QStringLiteral("menu_health_notification_attention"));
    // The score limit is exclusive: 59 asks for attention and 60 does not. An empty key means that
    // no notice is shown.
    EXPECT_EQ(HealthSampling::noticeKey(*d, 1000000000LL, 60, now), QString());
    // One second short of a day since the last notice keeps the next one back, and at exactly
    // 86400 s it is allowed again.
    d->setDate(QStringLiteral("lastAutoHealthNotificationDate"), now.addSecs(-86399));
    EXPECT_EQ(HealthSampling::noticeKey(*d, 6000000000LL, 90, now), QString());
    d->setDate(QStringLiteral("lastAutoHealthNotificationDate"), now.addSecs(-86400));
    EXPECT_FALSE(HealthSampling::noticeKey(*d, 6000000000LL, 90, now).isEmpty());
    d->setBool(QStringLiteral("autoHealthNotificationsEnabled"), false);
    EXPECT_EQ(HealthSampling::noticeKey(*d, 6000000000LL, 90, now), QString());
}
