/*
 * Ties the monitor screen's life and the settings to the shared sampler. appear starts sampling
 * and the reload timer, disappear stops the timer and, unless the menu-bar monitor is on, the
 * sampling too. Settings arrive through Defaults::changed and are compared with remembered values,
 * so that only a switch going from off to on asks for notification permission. Permission answers
 * come back asynchronously and are passed to the main thread before they touch this object.
 */
#include "monitor/MonitorScreenState.h"
#include "platform/SettingsKeys.h"

#include "achievements/AchievementsManager.h"
#include "core/Achievements.h"
#include "monitor/MenuMonitorManager.h"
#include "monitor/MonitorRules.h"
#include "monitor/MonitorViewRules.h"
#include "platform/Defaults.h"
#include "platform/LocalNotifications.h"

#include <QCoreApplication>
#include <QDateTime>

namespace sz::monitor {

namespace {

// Both anyAlertEnabled and settingChanged walk this list, so an alert switch added here takes part
// in the permission request.
const char* const kAlertKeys[] = {sz::prefs::systemMonitorCPUAlertEnabled.name, sz::prefs::systemMonitorRAMAlertEnabled.name,
    sz::prefs::systemMonitorSSDAlertEnabled.name, sz::prefs::systemMonitorBatteryAlertEnabled.name};

QString statusName(LocalNotifications::AuthorizationStatus s)
{
    switch (s) {
    case LocalNotifications::AuthorizationStatus::NotDetermined: return QStringLiteral("notDetermined");
    case LocalNotifications::AuthorizationStatus::Denied: return QStringLiteral("denied");
    case LocalNotifications::AuthorizationStatus::Authorized: return QStringLiteral("authorized");
    case LocalNotifications::AuthorizationStatus::Provisional: return QStringLiteral("provisional");
    }
    // Reached only by a value outside the cases above, which then reads as not yet decided.
    return QStringLiteral("notDetermined");
}

} // namespace

// The achievements manager is looked up when the monitor is switched on, not while this object is
// built.
MonitorScreenState::MonitorScreenState(QObject* parent)
    : MonitorScreenState(
        MenuMonitorManager::shared(), Defaults::standard(), LocalNotifications::shared(),
        [] { AchievementsManager::shared().menuMonitorEnabled(); }, parent)
{
}

MonitorScreenState::MonitorScreenState(MenuMonitorManager& manager, Defaults& defaults, LocalNotifications& notifications,
    std::function<void()> unlockMenuSentinel, QObject* parent)
    : QObject(parent),
      m_manager(manager),
      m_defaults(defaults),
      m_notifications(notifications),
      m_unlockMenuSentinel(std::move(unlockMenuSentinel))
{
    // The starting values are read before the signal is connected: switches that are already on
    // count as known, and only a later change from off to on asks for permission.
    m_anyAlert = anyAlertEnabled();
    m_menuMonitor = sz::prefs::read(m_defaults, sz::prefs::enableMenuMonitor);
    m_healthNotifications = isOnUnlessOff(m_defaults, sz::prefs::autoHealthNotificationsEnabled.name);
    connect(&m_defaults, &Defaults::changed, this, &MonitorScreenState::settingChanged);
    m_timer.setInterval(5000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MonitorScreenState::tick);
}

MonitorScreenState::~MonitorScreenState()
{
    // Pairs the screenShown of appear when the screen is destroyed without a disappear.
    if (m_visible)
        m_manager.screenHidden();
}

QObject* MonitorScreenState::managerObject() const { return &m_manager; }

// An alert switch that was never stored counts as off.
bool MonitorScreenState::anyAlertEnabled() const
{
    for (const char* k : kAlertKeys)
        if (m_defaults.boolOr(QLatin1String(k), false))
            return true;
    return false;
}

double MonitorScreenState::interval() const
{
    return view::refreshInterval(sz::prefs::read(m_defaults, sz::prefs::menuMonitorRefreshRate));
}

void MonitorScreenState::appear()
{
    refreshNotificationStatus();
    // Live values while the screen is shown, whether or not the menu-bar monitor is on.
    m_manager.startMonitoring(interval());
    // A second appear without a disappear between them must not report the screen as shown twice;
    // the manager gets one screenHidden for each screenShown.
    if (!m_visible) {
        m_visible = true;
        m_manager.screenShown();
        emit visibleChanged();
    }
    m_timer.start();
}

void MonitorScreenState::disappear()
{
    m_timer.stop();
    if (m_visible) {
        m_visible = false;
        m_manager.screenHidden();
        emit visibleChanged();
    }
    // The setting decides here: with the menu-bar monitor on, sampling goes on without the screen.
    if (!sz::prefs::read(m_defaults, sz::prefs::enableMenuMonitor))
        m_manager.stopMonitoring();
    // The lists close with the screen, so the next visit starts with nothing to reload until one
    // is opened.
    m_cpu = m_ram = m_disk = m_network = m_assertions = false;
    emit listsChanged();
}

void MonitorScreenState::settingChanged(const QString& key)
{
    if (key == sz::prefs::name(sz::prefs::menuMonitorRefreshRate)) {
        // A new rate applies at once while the screen samples, and to the menu-bar monitor.
        if (m_visible || sz::prefs::read(m_defaults, sz::prefs::enableMenuMonitor))
            m_manager.startMonitoring(interval());
        return;
    }
    if (key == sz::prefs::name(sz::prefs::enableMenuMonitor)) {
        const bool on = m_defaults.boolOr(key, false);
        // Writing the same value again ends here, so it neither restarts sampling nor unlocks the
        // achievement again.
        if (on == m_menuMonitor)
            return;
        m_menuMonitor = on;
        if (on) {
            m_manager.startMonitoring(interval());
            if (m_unlockMenuSentinel)
                m_unlockMenuSentinel();
        } else if (!m_visible) {
            // Reached only while the screen is hidden; a shown screen keeps sampling, and
            // disappear stops it later.
            m_manager.stopMonitoring();
        }
        return;
    }
    if (key == sz::prefs::name(sz::prefs::autoHealthNotificationsEnabled)) {
        const bool on = isOnUnlessOff(m_defaults, sz::prefs::autoHealthNotificationsEnabled.name);
        // Compared with the old value before that is overwritten in the next step; the other order
        // would never see a change.
        const bool turnedOn = on && !m_healthNotifications;
        m_healthNotifications = on;
        if (turnedOn)
            requestNotificationsIfNeeded();
        return;
    }
    for (const char* k : kAlertKeys)
        if (key == QLatin1String(k)) {
            const bool any = anyAlertEnabled();
            // The four alerts count as one group: switching on the memory alert while the
            // processor alert is already on asks for nothing, the first one after all were off
            // does.
            const bool turnedOn = any && !m_anyAlert;
            m_anyAlert = any;
            if (turnedOn)
                requestNotificationsIfNeeded();
            return;
        }
}

void MonitorScreenState::setStatus(const QString& status)
{
    // The status is read again at each appear and after each request, so the signal is kept for
    // real changes.
    if (status == m_status)
        return;
    m_status = status;
    emit notificationStatusChanged();
}

void MonitorScreenState::refreshNotificationStatus()
{
    // The answer may arrive after the screen is gone; the guarded pointer then reads as null
    // instead of dangling.
    QPointer<MonitorScreenState> self(this);
    m_notifications.getAuthorizationStatus([self](LocalNotifications::AuthorizationStatus s) {
        const QString name = statusName(s);
        // qApp is the context because this object may no longer exist when the answer comes.
        QMetaObject::invokeMethod(
            qApp,
            [self, name] {
                // Tested on the main thread, where this object lives, so it cannot be deleted
                // between the test and the call.
                if (self)
                    self->setStatus(name);
            },
            Qt::QueuedConnection);
    });
}

void MonitorScreenState::requestNotificationsIfNeeded()
{
    QPointer<MonitorScreenState> self(this);
    LocalNotifications* n = &m_notifications;
    // The answers come on the notification service's thread; the status is read again on ours.
    const auto refreshLater = [self] {
        QMetaObject::invokeMethod(
            qApp,
            [self] {
                if (self)
                    self->refreshNotificationStatus();
            },
            Qt::QueuedConnection);
    };
    n->getAuthorizationStatus([n, refreshLater](LocalNotifications::AuthorizationStatus s) {
        // The system is asked only while the user has not decided; after a yes or a no the current
        // status is just read again.
        if (s != LocalNotifications::AuthorizationStatus::NotDetermined) {
            refreshLater();
            return;
        }
        // The granted flag is ignored, since the status read afterwards also tells denied from
        // provisional.
        n->requestAuthorization([refreshLater](bool) { refreshLater(); });
    });
}

void MonitorScreenState::toggleList(const QString& list)
{
    // Opening a list loads it once; the tick keeps it fresh while it stays open.
    auto flip = [this](bool& flag) {
        flag = !flag;
        emit listsChanged();
        // The new state tells the caller whether the list was opened; closing one loads nothing.
        return flag;
    };
    // An unknown name matches no branch and changes nothing.
    if (list == QLatin1String("cpu")) {
        if (flip(m_cpu))
            m_manager.loadTopCPUProcesses();
    } else if (list == QLatin1String("ram")) {
        if (flip(m_ram))
            m_manager.loadTopRAMProcesses();
    } else if (list == QLatin1String("disk")) {
        if (flip(m_disk))
            m_manager.loadTopDiskProcesses();
    } else if (list == QLatin1String("network")) {
        if (flip(m_network))
            m_manager.loadTopNetworkProcesses();
    } else if (list == QLatin1String("assertions")) {
        if (flip(m_assertions))
            m_manager.loadBatteryAssertions();
    }
}

void MonitorScreenState::tick()
{
    // Two conditions are gathered for each list: it is open, and its metric is switched on in the
    // settings.
    const view::ExpandedLists open{m_cpu, m_ram, m_disk, m_network, m_assertions};
    const view::ShownMetrics shown{isMonitorSettingEnabled(m_defaults, sz::prefs::showMonitorCPU.name),
        isMonitorSettingEnabled(m_defaults, sz::prefs::showMonitorRAM.name),
        isMonitorSettingEnabled(m_defaults, sz::prefs::showMonitorSSD.name),
        isMonitorSettingEnabled(m_defaults, sz::prefs::showMonitorNet.name),
        isMonitorSettingEnabled(m_defaults, sz::prefs::showMonitorBattery.name)};
    // Nothing is loaded for a hidden screen, even when tick is called directly rather than by the
    // timer.
    if (!m_visible || !view::hasExpandedVisibleList(open, shown))
        return;
    // A list whose metric is switched off keeps its open flag but is skipped, and its reloads
    // resume once the metric is shown again.
    if (open.cpu && shown.cpu)
        m_manager.loadTopCPUProcesses();
    if (open.ram && shown.ram)
        m_manager.loadTopRAMProcesses();
    if (open.disk && shown.disk)
        m_manager.loadTopDiskProcesses();
    if (open.network && shown.network)
        m_manager.loadTopNetworkProcesses();
    // The assertions have no display switch of their own here and follow the battery's.
    if (open.assertions && shown.battery)
        m_manager.loadBatteryAssertions();
}

// The start time goes along with the pid because the system can reuse a pid: a row may name a
// process that has ended while another now holds its number.
void MonitorScreenState::terminate(qint64 pid, quint64 startTime) { m_manager.terminateProcess(pid, startTime); }

} // namespace sz::monitor
