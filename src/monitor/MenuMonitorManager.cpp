#include "monitor/MenuMonitorManager.h"
#include "platform/SettingsKeys.h"

#include "achievements/AchievementsManager.h"
#include "core/Achievements.h"
#include "core/AppHealthManager.h"
#include "core/Localized.h"
#include "monitor/MonitorSources.h"
#include "platform/ProcessIcons.h"
#include "monitor/ProcessLists.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/DriveHealth.h"
#include "platform/LocalNotifications.h"
#include "platform/Locations.h"
#include "platform/ProcessRunner.h"
#include "platform/RunningApps.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>

namespace sz::monitor {

template <typename Work, typename Apply>
void MenuMonitorManager::background(Work work, Apply apply)
{
    TaskRunner* tasks = &m_s.tasks;
    QObject* context = this;
    m_s.tasks.run([tasks, context, work = std::move(work), apply = std::move(apply)]() mutable {
        auto result = work();
        tasks->toMain(context, [apply = std::move(apply), result = std::move(result)]() mutable { apply(std::move(result)); });
    });
}

MenuMonitorManager::MenuMonitorManager(Services services, QObject* parent) : QObject(parent), m_s(std::move(services))
{
    const QString unavailable = localized("unavailable");
    m_diskType = m_diskSmart = m_ip = m_ssid = unavailable;
    m_battery.state = m_battery.health = unavailable;
    // The readings that the tables word (the drive's kind and health, the battery's state, an
    // address not read yet) are read again after a language switch instead of at the next slow
    // sample, so the monitor does not keep the old language for minutes.
    connect(&m_s.defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key != sz::prefs::name(sz::prefs::appLanguage))
            return;
        const QString now = localized("unavailable");
        for (QString* text : {&m_diskType, &m_diskSmart, &m_ip, &m_ssid})
            if (*text == m_unavailableText)
                *text = now;
        if (m_battery.state == m_unavailableText)
            m_battery.state = now;
        if (m_battery.health == m_unavailableText)
            m_battery.health = now;
        m_unavailableText = now;
        emit readingsChanged();
        emit slowReadingsChanged();
        emit batteryChanged();
        if (m_isMonitoring) {
            m_lastSlowRefresh.reset();
            refreshNow();
        }
    });
    m_unavailableText = unavailable;
    // The processor counters once, so the first sample gives the load since now.
    std::shared_ptr<FastSampler> sampler = m_sampler;
    MonitorSources* sources = &m_s.sources;
    m_s.tasks.run([sampler, sources] { sampler->prime(*sources); });
}

MenuMonitorManager::~MenuMonitorManager() { m_s.timer.stop(); }

MenuMonitorManager& MenuMonitorManager::shared()
{
    static SteadyClock monotonic;
    static QtMonitorTimer timer;
    static PoolTaskRunner tasks;
    static DBusPowerProfiles profiles;
    static ReaderSmartStatus smart(SmartReader::shared());
    static LinuxMonitorSources sources({}, ProcessRunner::shared(), profiles, smart);
    static ProcessLists processes(ProcessTable(), ProcessRunner::shared(), RunningApps::shared(), {}, &ProcessIconIndex::shared());
    static MenuMonitorManager* instance = new MenuMonitorManager(
        {Defaults::standard(), Clock::system(), monotonic, timer, tasks, sources, processes, AppHealthManager::shared(), locations(),
            LocalNotifications::shared(), [] { AchievementsManager::shared().unlock(AchievementID::app_surgeon, false); }});
    return *instance;
}

bool MenuMonitorManager::toolShown() const { return isMonitorSettingEnabled(m_s.defaults, sz::prefs::showTool_monitor.name); }

void MenuMonitorManager::startMonitoring(double interval)
{
    if (!toolShown()) {
        stopMonitoring();
        return;
    }
    m_requestedInterval = std::max(interval, 1.0);
    const double effective = effectiveInterval(m_requestedInterval, m_power);
    if (m_isMonitoring && m_s.timer.isActive() && std::abs(m_currentInterval - effective) < 0.01)
        return;
    m_currentInterval = effective;
    m_s.timer.stop();
    m_isMonitoring = true;
    emit monitoringChanged();
    // The timer first: the cycle's end re-times it once the sample has read the power source.
    scheduleTimer(effective);
    refreshNow();
}

void MenuMonitorManager::stopMonitoring()
{
    m_s.timer.stop();
    const bool was = m_isMonitoring;
    m_isMonitoring = false;
    m_forgetNetwork->store(true);
    if (was)
        emit monitoringChanged();
}

void MenuMonitorManager::stopMonitoringUnlessScreenShown()
{
    if (!isScreenShown())
        stopMonitoring();
}

void MenuMonitorManager::scheduleTimer(double interval)
{
    QPointer<MenuMonitorManager> self(this);
    m_s.timer.start(interval, timerTolerance(interval, m_power), [self] {
        if (self)
            self->refreshNow();
    });
}

void MenuMonitorManager::reevaluateInterval()
{
    if (!m_isMonitoring || !m_s.timer.isActive())
        return;
    const double effective = effectiveInterval(m_requestedInterval, m_power);
    if (std::abs(effective - m_currentInterval) < 0.01)
        return;
    m_currentInterval = effective;
    m_s.timer.stop();
    scheduleTimer(effective);
    emit monitoringChanged();
}

void MenuMonitorManager::refreshNow()
{
    if (!toolShown()) {
        stopMonitoring();
        if (!m_history.samples().isEmpty()) {
            m_history.clear();
            emit historyChanged();
        }
        return;
    }
    // One fast sample at a time: a tick that finds one still running is skipped.
    if (m_fastInFlight)
        return;
    m_fastInFlight = true;
    FastSelection sel;
    sel.cpu = isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorCPU.name);
    sel.ram = isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorRAM.name);
    sel.disk = isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorSSD.name);
    sel.net = isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorNet.name);
    const bool battery = isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorBattery.name);
    std::shared_ptr<FastSampler> sampler = m_sampler;
    std::shared_ptr<std::atomic<bool>> forget = m_forgetNetwork;
    MonitorSources* sources = &m_s.sources;
    MonotonicClock* mono = &m_s.monotonic;
    background(
        [sampler, forget, sources, mono, sel] {
            if (forget->exchange(false))
                sampler->forgetNetwork();
            return sampler->sample(*sources, sel, mono->seconds());
        },
        [this, sel, battery](FastReadings r) {
            m_fastInFlight = false;
            applyFast(r);
            refreshSlowMetrics(sel.cpu, sel.disk, sel.net, battery);
            recordHistorySample();
            sampleHealthIfNeeded();
            evaluateAlerts();
            reevaluateInterval();
            emit cycleFinished();
        });
}

void MenuMonitorManager::applyFast(const FastReadings& r)
{
    m_power = r.power;
    if (r.cpuUsage)
        m_cpuUsage = *r.cpuUsage;
    if (r.memory) {
        m_totalRAM = r.memory->total;
        m_activeRAM = r.memory->active;
        m_ramUsage = r.memory->usage;
        m_freeRAM = r.memory->free;
        m_ramHealth = r.memory->health;
    }
    if (r.disk) {
        m_diskTotal = r.disk->total;
        m_diskFree = r.disk->free;
        m_diskUsed = r.disk->used;
        m_diskUsage = r.disk->usage;
    }
    if (r.networkRead) {
        m_ip = r.ipAddress.value_or(localized("unavailable"));
        if (r.uploadRate && r.downloadRate) {
            m_upload = *r.uploadRate;
            m_download = *r.downloadRate;
        }
    }
    emit readingsChanged();
}

void MenuMonitorManager::refreshSlowMetrics(bool cpu, bool ssd, bool network, bool battery)
{
    if ((!cpu && !ssd && !network && !battery) || m_slowInFlight)
        return;
    const double now = m_s.monotonic.seconds();
    if (m_lastSlowRefresh && now - *m_lastSlowRefresh < slowRefreshGap(m_power))
        return;
    m_slowInFlight = true;
    m_lastSlowRefresh = now;
    const bool temperatureDue = cpu && (!m_lastTemperatureRefresh || now - *m_lastTemperatureRefresh >= temperatureGap(m_power));
    if (temperatureDue)
        m_lastTemperatureRefresh = now;
    struct Slow {
        std::optional<MonitorWiFiSnapshot> wifi;
        std::optional<MonitorBatterySnapshot> battery;
        std::optional<MonitorTemperatureSnapshot> temperature;
        std::optional<DriveStatus> drive;
    };
    MonitorSources* sources = &m_s.sources;
    background(
        [sources, network, battery, temperatureDue, ssd] {
            Slow s;
            if (network)
                s.wifi = sources->wifi();
            if (battery)
                s.battery = batterySnapshot(sources->powerSupply());
            if (temperatureDue)
                s.temperature = MonitorTemperatureSnapshot{sources->temperature()};
            if (ssd)
                s.drive = sources->drive();
            return s;
        },
        [this](Slow s) {
            m_slowInFlight = false;
            if (s.wifi) {
                m_ssid = s.wifi->ssid.value_or(localized("unavailable"));
                m_wifiRssi = s.wifi->rssi;
                m_wifiQuality = s.wifi->signalQuality;
            }
            if (s.battery)
                applyBattery(*s.battery);
            if (s.temperature)
                m_temperature = s.temperature->cpu;
            if (s.drive) {
                if (s.drive->diskType)
                    m_diskType = *s.drive->diskType;
                m_diskSmart = s.drive->smartHealth;
            }
            emit slowReadingsChanged();
        });
}

void MenuMonitorManager::applyBattery(const MonitorBatterySnapshot& s)
{
    m_battery = s;
    emit batteryChanged();
}

void MenuMonitorManager::refreshBattery()
{
    if (!isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorBattery.name))
        return;
    MonitorSources* sources = &m_s.sources;
    background([sources] { return batterySnapshot(sources->powerSupply()); }, [this](MonitorBatterySnapshot s) { applyBattery(s); });
}

void MenuMonitorManager::recordHistorySample()
{
    if (!sz::prefs::read(m_s.defaults, sz::prefs::enableMenuMonitor) || !toolShown()) {
        if (!m_history.samples().isEmpty()) {
            m_history.clear();
            emit historyChanged();
        }
        return;
    }
    MonitorHistory::Values v{m_cpuUsage, m_ramUsage, m_diskUsage, m_battery.level, m_upload, m_download};
    if (m_history.record(v, m_s.clock.now(), historyCadence(m_currentInterval, m_power)))
        emit historyChanged();
}

void MenuMonitorManager::sampleHealthIfNeeded()
{
    const QDateTime now = m_s.clock.now();
    if (!m_healthSampling.shouldStart(m_s.defaults, m_cpuUsage, now, m_s.health.lastHealthSampleDate()))
        return;
    const double ram = m_ramUsage, disk = m_diskUsage;
    const QStringList folders = HealthSampling::folders(m_s.locations);
    background(
        [folders] { return HealthSampling::measureCleanableBytes(folders, std::chrono::steady_clock::now() + std::chrono::seconds(18)); },
        [this, ram, disk](qint64 bytes) {
            m_s.health.recordHealthSample(bytes, ram, disk);
            postHealthNoticeIfNeeded(bytes);
            m_healthSampling.finished();
        });
}

void MenuMonitorManager::postHealthNoticeIfNeeded(qint64 bytes)
{
    const QString bodyKey = HealthSampling::noticeKey(m_s.defaults, bytes, m_s.health.currentScore(), m_s.clock.now());
    if (bodyKey.isEmpty())
        return;
    LocalNotifications* n = &m_s.notifications;
    TaskRunner* tasks = &m_s.tasks;
    QPointer<MenuMonitorManager> self(this);
    const QString title = localized("zirezuv_about_app_name");
    const QString body = localized(bodyKey);
    n->getAuthorizationStatus([n, tasks, self, title, body](LocalNotifications::AuthorizationStatus s) {
        if (s != LocalNotifications::AuthorizationStatus::Authorized && s != LocalNotifications::AuthorizationStatus::Provisional)
            return;
        if (!self)
            return;
        tasks->toMain(self.data(), [self, n, title, body] {
            const QDateTime now = self->m_s.clock.now();
            n->add({QStringLiteral("auto-health-") + QString::number(now.toSecsSinceEpoch()), title, body, true});
            sz::prefs::write(self->m_s.defaults, sz::prefs::lastAutoHealthNotificationDate, now);
        });
    });
}

void MenuMonitorManager::evaluateAlerts()
{
    MonitorAlerts::Outlets outlets;
    outlets.toast = m_toast;
    outlets.notifications = &m_s.notifications;
    outlets.unlockAchievement = m_s.unlockAchievement;
    TaskRunner* tasks = &m_s.tasks;
    QObject* context = this;
    outlets.later = [tasks, context](std::function<void()> fn) { tasks->toMain(context, std::move(fn)); };
    m_alerts.evaluate({m_cpuUsage, m_ramUsage, m_diskUsage, m_battery.level}, m_s.defaults, m_s.clock.now(), outlets);
}

// ---- Process lists ----

void MenuMonitorManager::loadTopCPUProcesses()
{
    if (!isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorCPU.name) || m_loadingCPU)
        return;
    m_loadingCPU = true;
    emit processesChanged();
    ProcessLists* p = &m_s.processes;
    MonitorSources* sources = &m_s.sources;
    MonotonicClock* mono = &m_s.monotonic;
    background(
        [p, sources, mono] {
            const double uptime = static_cast<double>(sources->uptimeSeconds().value_or(0));
            return p->topCPU(mono->seconds(), uptime);
        },
        [this](QList<ProcessMetricUsage> rows) {
            m_topCPU = std::move(rows);
            m_loadingCPU = false;
            emit processesChanged();
        });
}

void MenuMonitorManager::loadTopRAMProcesses()
{
    if (!isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorRAM.name) || m_loadingRAM)
        return;
    std::printf("[Monitor][RAM] top process list requested by user\n");
    m_loadingRAM = true;
    emit processesChanged();
    ProcessLists* p = &m_s.processes;
    background([p] { return p->topRAM(); },
        [this](QList<ProcessMetricUsage> rows) {
            m_topRAM = std::move(rows);
            m_loadingRAM = false;
            emit processesChanged();
        });
}

void MenuMonitorManager::loadTopDiskProcesses()
{
    if (!isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorSSD.name) || m_loadingDisk)
        return;
    m_loadingDisk = true;
    emit processesChanged();
    ProcessLists* p = &m_s.processes;
    background([p] { return p->topDisk(); },
        [this](QList<ProcessMetricUsage> rows) {
            m_topDisk = std::move(rows);
            m_loadingDisk = false;
            emit processesChanged();
        });
}

void MenuMonitorManager::primeDiskBaseline()
{
    ProcessLists* p = &m_s.processes;
    background(
        [p] {
            p->recordDiskBaseline();
            return true;
        },
        [this](bool) { loadTopDiskProcesses(); });
}

void MenuMonitorManager::loadTopNetworkProcesses()
{
    if (!isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorNet.name) || m_loadingNetwork)
        return;
    m_loadingNetwork = true;
    emit processesChanged();
    ProcessLists* p = &m_s.processes;
    background([p] { return p->topNetwork(); },
        [this](QList<ProcessMetricUsage> rows) {
            m_topNetwork = std::move(rows);
            m_loadingNetwork = false;
            emit processesChanged();
        });
}

void MenuMonitorManager::primeNetworkBaseline()
{
    ProcessLists* p = &m_s.processes;
    background(
        [p] {
            p->recordNetworkBaseline();
            return true;
        },
        [this](bool) { loadTopNetworkProcesses(); });
}

void MenuMonitorManager::loadBatteryAssertions()
{
    if (!isMonitorSettingEnabled(m_s.defaults, sz::prefs::showMonitorBattery.name) || m_loadingAssertions)
        return;
    m_loadingAssertions = true;
    emit processesChanged();
    ProcessLists* p = &m_s.processes;
    MonitorSources* sources = &m_s.sources;
    const QString text = localized("system_monitor_sleep_assertion");
    background([p, sources, text] { return p->assertions(sources->sleepInhibitors().value_or(QList<SleepInhibitor>{}), text); },
        [this](QList<BatteryAssertionProcess> rows) {
            m_assertions = std::move(rows);
            m_loadingAssertions = false;
            emit processesChanged();
        });
}

bool MenuMonitorManager::terminateProcess(qint64 pid, quint64 startTime)
{
    if (pid < 2 || pid == ProcessTable::currentProcess() || pid > std::numeric_limits<qint32>::max()) {
        std::printf("[Monitor][Process] refusing to terminate protected PID %lld\n", static_cast<long long>(pid));
        return false;
    }
    // The pid may have been handed to another process since the row was read: the table signals
    // only the process that started at `startTime`.
    int error = 0;
    switch (m_s.processes.table().requestEnd(ProcessIdentity{qint32(pid), startTime}, &error)) {
    case ProcessTable::EndResult::Requested: break;
    case ProcessTable::EndResult::NoSuchProcess:
        std::printf(
            "[Monitor][Process] refusing to terminate PID %lld: it no longer names the listed process\n", static_cast<long long>(pid));
        return false;
    case ProcessTable::EndResult::Denied:
        std::printf("[Monitor][Process] failed to terminate PID %lld: errno=%d\n", static_cast<long long>(pid), error);
        return false;
    }
    std::printf("[Monitor][Process] sent SIGTERM to PID %lld\n", static_cast<long long>(pid));
    auto drop = [pid](QList<ProcessMetricUsage>& rows) {
        rows.erase(std::remove_if(rows.begin(), rows.end(), [pid](const auto& r) { return r.pid == pid; }), rows.end());
    };
    drop(m_topCPU);
    drop(m_topRAM);
    drop(m_topDisk);
    drop(m_topNetwork);
    emit processesChanged();
    return true;
}

// ---- QML forms ----

QVariantList MenuMonitorManager::rowsVariant(const QList<ProcessMetricUsage>& rows)
{
    QVariantList out;
    for (const ProcessMetricUsage& r : rows)
        out.append(QVariantMap{{QStringLiteral("id"), r.id}, {QStringLiteral("pid"), r.pid},
            {QStringLiteral("startTime"), QVariant::fromValue(r.startTime)}, {QStringLiteral("command"), r.command},
            {QStringLiteral("executablePath"), r.executablePath ? QVariant(*r.executablePath) : QVariant()},
            {QStringLiteral("icon"), r.icon}, {QStringLiteral("value"), r.value}});
    return out;
}

QVariantList MenuMonitorManager::assertionsVariant() const
{
    QVariantList out;
    for (const BatteryAssertionProcess& a : m_assertions)
        out.append(QVariantMap{{QStringLiteral("id"), a.id}, {QStringLiteral("pid"), a.pid}, {QStringLiteral("name"), a.name},
            {QStringLiteral("assertion"), a.assertion}});
    return out;
}

QVariantList MenuMonitorManager::historyVariant() const
{
    QVariantList out;
    for (const MonitorHistorySample& s : m_history.samples())
        out.append(QVariantMap{{QStringLiteral("date"), s.date}, {QStringLiteral("cpu"), s.cpu}, {QStringLiteral("ram"), s.ram},
            {QStringLiteral("disk"), s.disk}, {QStringLiteral("battery"), s.battery ? QVariant(*s.battery) : QVariant()},
            {QStringLiteral("network"), s.network}});
    return out;
}

} // namespace sz::monitor
