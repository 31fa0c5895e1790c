/*
 * Compares one set of readings with the levels in the settings and turns each crossing into a
 * toast and a desktop notification. evaluate picks the metrics whose alert and display switches
 * are both on, and deliver applies the cool-down before it sends anything. The time of the last
 * alert is kept per metric in m_lastFired, so a processor alert does not silence a memory alert.
 * Processor, memory and disk fire at or above their level, the battery at or below it.
 */
#include "monitor/MonitorAlerts.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "monitor/MonitorRules.h"
#include "platform/Defaults.h"
#include "platform/LocalNotifications.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace sz::monitor {

int MonitorAlerts::threshold(const Defaults& d, const char* key, int fallback)
{
    const QString k = QLatin1String(key);
    qint64 level = 0;
    if (const auto i = d.getInt(k))
        level = *i;
    else if (const auto v = d.getDouble(k))
        level = static_cast<qint64>(*v);
    // A fraction below 1 also lands here: a stored 0.5 was cut to 0 above and gives the fallback.
    if (level == 0)
        return fallback;
    // Out-of-range levels are pulled to the nearest end: 250 acts as 100 and -5 as 1.
    return static_cast<int>(std::clamp<qint64>(level, 1, 100));
}

double MonitorAlerts::cooldownSeconds(const Defaults& d)
{
    const QString k = sz::prefs::name(sz::prefs::systemMonitorAlertCooldownMinutes);
    if (!d.contains(k))
        return 600;
    // A stored value below one minute, or one that does not read as a number, counts as one
    // minute, so the cool-down is at least 60 s.
    return std::max(d.getDouble(k).value_or(0), 1.0) * 60;
}

void MonitorAlerts::evaluate(const Readings& r, Defaults& d, const QDateTime& now, const Outlets& outlets)
{
    const double cooldown = cooldownSeconds(d);
    struct Kind {
        const char* key;
        double value;
        const char* shown;
        const char* enabled;
        const char* level;
        int fallback;
        const char* title;
        const char* body;
        const char* icon;
    };
    const Kind kinds[] = {
        {"cpu", r.cpu, sz::prefs::showMonitorCPU.name, sz::prefs::systemMonitorCPUAlertEnabled.name,
            sz::prefs::systemMonitorCPUAlertLevel.name, 90, "system_monitor_cpu_alert_title", "system_monitor_cpu_alert_body", "cpu"},
        {"ram", r.ram, sz::prefs::showMonitorRAM.name, sz::prefs::systemMonitorRAMAlertEnabled.name,
            sz::prefs::systemMonitorRAMAlertLevel.name, 85, "system_monitor_ram_alert_title", "system_monitor_ram_alert_body", "memorychip"},
        {"ssd", r.disk, sz::prefs::showMonitorSSD.name, sz::prefs::systemMonitorSSDAlertEnabled.name,
            sz::prefs::systemMonitorSSDAlertLevel.name, 90, "system_monitor_ssd_alert_title", "system_monitor_ssd_alert_body",
            "internaldrive"},
    };
    // Runs at every sample: the texts are made only for an alert that fires.
    for (const Kind& k : kinds) {
        // The two switches differ while absent: the alert counts as off, the metric's display as
        // on.
        const bool enabled = d.boolOr(QLatin1String(k.enabled), false) && isMonitorSettingEnabled(d, k.shown);
        // Readings are fractions and levels are percents: a level of 90 fires from 0.9 upwards.
        if (!enabled || k.value < threshold(d, k.level, k.fallback) / 100.0)
            continue;
        // The percentage is cut, not rounded: 0.909 is shown as 90.
        const QString body = sz::format(localized(k.body), static_cast<qint64>(k.value * 100));
        deliver(QLatin1String(k.key), localized(k.title), body, QLatin1String(k.icon), cooldown, d, now, outlets);
    }
    if (r.battery) {
        const double level = *r.battery;
        // The level is compared in whole percents, so a setting of L fires at exactly L %.
        const qint64 percent = std::llround(level * 100);
        const bool enabled = sz::prefs::read(d, sz::prefs::systemMonitorBatteryAlertEnabled)
            && isMonitorSettingEnabled(d, sz::prefs::showMonitorBattery.name);
        // Leaving the whole function is right only while the battery is the last metric checked.
        // With a level of 20, a charge of 0.204 rounds to 20 and fires, 0.206 rounds to 21 and
        // does not.
        if (!enabled || percent > threshold(d, sz::prefs::systemMonitorBatteryAlertLevel.name, 20))
            return;
        const QString icon = level <= 0.1 ? QStringLiteral("battery.0") : QStringLiteral("battery.25");
        const QString body = sz::format(localized("system_monitor_battery_alert_body"), percent);
        deliver(QStringLiteral("battery"), localized("system_monitor_battery_alert_title"), body, icon, cooldown, d, now, outlets);
    }
}

void MonitorAlerts::deliver(const QString& key, const QString& title, const QString& body, const QString& icon, double cooldown,
    Defaults& d, const QDateTime& now, const Outlets& outlets)
{
    // With a cool-down of 600 s, an alert 599 s after the last one is dropped and one at 600 s
    // goes out. A clock set back makes the elapsed time negative, which also holds the alert.
    if (const auto it = m_lastFired.constFind(key); it != m_lastFired.cend() && cooldown > static_cast<double>(it->msecsTo(now)) / 1000.0)
        return;
    // From here the alert counts as fired, even when both the toast and the notification are
    // switched off below.
    m_lastFired.insert(key, now);
    sz::prefs::write(d, sz::prefs::systemMonitor_alert_received, true);
    if (outlets.unlockAchievement)
        outlets.unlockAchievement();
    const QVariant toastSetting = d.value(sz::prefs::name(sz::prefs::systemMonitorAppToastNotificationsEnabled));
    // Only a stored Boolean can turn the toast off; an absent value or one of another type leaves
    // it on.
    const bool toast = toastSetting.typeId() == QMetaType::Bool ? toastSetting.toBool() : true;
    const bool native = sz::prefs::read(d, sz::prefs::systemMonitorNativeOSNotificationsEnabled);
    if (toast && outlets.toast) {
        AlertToast* t = outlets.toast;
        // The texts are captured by value because a deferred call runs after this function's
        // references are gone; the toast object itself must live until then.
        auto show = [t, title, body, icon] { t->show(title, body, icon); };
        if (outlets.later)
            outlets.later(show);
        else
            show();
    }
    if (native && outlets.notifications) {
        LocalNotifications* n = outlets.notifications;
        n->getAuthorizationStatus([n, title, body](LocalNotifications::AuthorizationStatus s) {
            if (s != LocalNotifications::AuthorizationStatus::Authorized && s != LocalNotifications::AuthorizationStatus::Provisional)
                return;
            // A fresh UUID gives each notification an identifier of its own.
            n->add({QStringLiteral("system-monitor-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), title, body, true});
        });
    }
}

} // namespace sz::monitor
