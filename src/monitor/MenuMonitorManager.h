#pragma once

#include "monitor/FastSampler.h"
#include "monitor/HealthSampling.h"
#include "monitor/MonitorAlerts.h"
#include "monitor/MonitorHistory.h"
#include "monitor/MonitorRules.h"
#include "monitor/MonitorServices.h"
#include "monitor/MonitorTypes.h"

#include <QObject>
#include <QVariantList>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace sz {
class AppHealthManager;
class Clock;
class Defaults;
class Locations;
class LocalNotifications;
} // namespace sz

namespace sz::monitor {

class MonitorSources;
class ProcessLists;

// The one sampling service behind the menu-bar monitor, the monitor screen and the battery
// screen. Published state changes on the main thread only; every reading (files, tools, D-Bus)
// runs on background work and comes back through the task runner. A timer whose interval follows
// the power source runs the refresh cycle: fast samplers, slow samplers (at most every 30/90/180 s),
// history, automatic health sample, alerts, interval re-check.
class MenuMonitorManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(double cpuUsage READ cpuUsage NOTIFY readingsChanged)
    Q_PROPERTY(double ramUsage READ ramUsage NOTIFY readingsChanged)
    Q_PROPERTY(double ramHealth READ ramHealth NOTIFY readingsChanged)
    Q_PROPERTY(double activeRAM READ activeRAM NOTIFY readingsChanged)
    Q_PROPERTY(double totalRAM READ totalRAM NOTIFY readingsChanged)
    Q_PROPERTY(double freeRAM READ freeRAM NOTIFY readingsChanged)
    Q_PROPERTY(double diskUsage READ diskUsage NOTIFY readingsChanged)
    Q_PROPERTY(qint64 diskUsedSpace READ diskUsedSpace NOTIFY readingsChanged)
    Q_PROPERTY(qint64 diskFreeSpace READ diskFreeSpace NOTIFY readingsChanged)
    Q_PROPERTY(qint64 diskTotalSpace READ diskTotalSpace NOTIFY readingsChanged)
    Q_PROPERTY(QVariant cpuTemperatureCelsius READ cpuTemperatureVariant NOTIFY slowReadingsChanged)
    Q_PROPERTY(QString diskType READ diskType NOTIFY slowReadingsChanged)
    Q_PROPERTY(QString diskSMARTHealth READ diskSMARTHealth NOTIFY slowReadingsChanged)
    Q_PROPERTY(double networkUploadRate READ networkUploadRate NOTIFY readingsChanged)
    Q_PROPERTY(double networkDownloadRate READ networkDownloadRate NOTIFY readingsChanged)
    Q_PROPERTY(QString networkIPAddress READ networkIPAddress NOTIFY readingsChanged)
    Q_PROPERTY(QString wifiSSID READ wifiSSID NOTIFY slowReadingsChanged)
    Q_PROPERTY(QVariant wifiSignalQuality READ wifiSignalQualityVariant NOTIFY slowReadingsChanged)
    Q_PROPERTY(QVariant wifiRSSI READ wifiRSSIVariant NOTIFY slowReadingsChanged)
    Q_PROPERTY(QVariant batteryLevel READ batteryLevelVariant NOTIFY batteryChanged)
    Q_PROPERTY(QString batteryState READ batteryState NOTIFY batteryChanged)
    Q_PROPERTY(QString batteryHealth READ batteryHealth NOTIFY batteryChanged)
    Q_PROPERTY(QVariant batteryCycleCount READ batteryCycleCountVariant NOTIFY batteryChanged)
    Q_PROPERTY(QVariant batteryTimeRemaining READ batteryTimeRemainingVariant NOTIFY batteryChanged)
    Q_PROPERTY(QVariant batteryMaximumCapacity READ batteryMaximumCapacityVariant NOTIFY batteryChanged)
    Q_PROPERTY(QVariant batteryDesignCapacity READ batteryDesignCapacityVariant NOTIFY batteryChanged)
    Q_PROPERTY(QVariantList topCPUProcesses READ topCPUVariant NOTIFY processesChanged)
    Q_PROPERTY(QVariantList topRAMProcesses READ topRAMVariant NOTIFY processesChanged)
    Q_PROPERTY(QVariantList topDiskProcesses READ topDiskVariant NOTIFY processesChanged)
    Q_PROPERTY(QVariantList topNetworkProcesses READ topNetworkVariant NOTIFY processesChanged)
    Q_PROPERTY(bool isLoadingCPUProcesses READ isLoadingCPUProcesses NOTIFY processesChanged)
    Q_PROPERTY(bool isLoadingRAMProcesses READ isLoadingRAMProcesses NOTIFY processesChanged)
    Q_PROPERTY(bool isLoadingDiskProcesses READ isLoadingDiskProcesses NOTIFY processesChanged)
    Q_PROPERTY(bool isLoadingNetworkProcesses READ isLoadingNetworkProcesses NOTIFY processesChanged)
    Q_PROPERTY(QVariantList batteryAssertionProcesses READ assertionsVariant NOTIFY processesChanged)
    Q_PROPERTY(bool isLoadingBatteryAssertions READ isLoadingBatteryAssertions NOTIFY processesChanged)
    Q_PROPERTY(QVariantList historySamples READ historyVariant NOTIFY historyChanged)
    Q_PROPERTY(bool isMonitoring READ isMonitoring NOTIFY monitoringChanged)
    Q_PROPERTY(double currentInterval READ currentInterval NOTIFY monitoringChanged)

public:
    struct Services {
        Defaults& defaults;
        Clock& clock;
        MonotonicClock& monotonic;
        MonitorTimer& timer;
        TaskRunner& tasks;
        MonitorSources& sources;
        ProcessLists& processes;
        AppHealthManager& health;
        Locations& locations;
        LocalNotifications& notifications;
        std::function<void()> unlockAchievement; // "app_surgeon"
    };

    // All services outlive the manager.
    explicit MenuMonitorManager(Services services, QObject* parent = nullptr);
    ~MenuMonitorManager() override;

    // The process-wide instance over the machine's services, created on first use (main thread).
    static MenuMonitorManager& shared();

    // The toast of the menu-bar alerts; nothing until the screens install one.
    void setAlertToast(AlertToast* toast) { m_toast = toast; }

    Q_INVOKABLE void startMonitoring(double interval);
    // Stops the timer; the next start samples afresh (no rate spans the pause).
    Q_INVOKABLE void stopMonitoring();
    // The monitor screens shown now: while one is, its live values go on.
    void screenShown() { ++m_screensShown; }
    void screenHidden() { m_screensShown = std::max(0, m_screensShown - 1); }
    bool isScreenShown() const { return m_screensShown > 0; }
    // The menu bar letting the sampling go (its monitor switched off, its popover closed): it
    // stops unless a monitor screen shows the values.
    Q_INVOKABLE void stopMonitoringUnlessScreenShown();
    Q_INVOKABLE void refreshBattery();
    void refreshNow();
    Q_INVOKABLE void loadTopCPUProcesses();
    Q_INVOKABLE void loadTopRAMProcesses();
    Q_INVOKABLE void loadTopDiskProcesses();
    Q_INVOKABLE void primeDiskBaseline();
    Q_INVOKABLE void loadTopNetworkProcesses();
    Q_INVOKABLE void primeNetworkBaseline();
    Q_INVOKABLE void loadBatteryAssertions();
    // Sends SIGTERM to the process of a row: only while the pid still names the process that
    // started at `startTime`, never to pids below 2 or to this program. True when sent.
    Q_INVOKABLE bool terminateProcess(qint64 pid, quint64 startTime);
    Q_INVOKABLE static QString formatNetworkRate(double bytesPerSecond) { return monitor::formatNetworkRate(bytesPerSecond); }

    // ---- Published state ----
    double cpuUsage() const { return m_cpuUsage; }
    double ramUsage() const { return m_ramUsage; }
    double ramHealth() const { return m_ramHealth; }
    double activeRAM() const { return m_activeRAM; }
    double totalRAM() const { return m_totalRAM; }
    double freeRAM() const { return m_freeRAM; }
    double diskUsage() const { return m_diskUsage; }
    qint64 diskUsedSpace() const { return m_diskUsed; }
    qint64 diskFreeSpace() const { return m_diskFree; }
    qint64 diskTotalSpace() const { return m_diskTotal; }
    std::optional<double> cpuTemperatureCelsius() const { return m_temperature; }
    QString diskType() const { return m_diskType; }
    QString diskSMARTHealth() const { return m_diskSmart; }
    double networkUploadRate() const { return m_upload; }
    double networkDownloadRate() const { return m_download; }
    QString networkIPAddress() const { return m_ip; }
    QString wifiSSID() const { return m_ssid; }
    std::optional<qint64> wifiSignalQuality() const { return m_wifiQuality; }
    std::optional<qint64> wifiRSSI() const { return m_wifiRssi; }
    const MonitorBatterySnapshot& battery() const { return m_battery; }
    std::optional<double> batteryLevel() const { return m_battery.level; }
    QString batteryState() const { return m_battery.state; }
    QString batteryHealth() const { return m_battery.health; }
    const QList<ProcessMetricUsage>& topCPUProcesses() const { return m_topCPU; }
    const QList<ProcessMetricUsage>& topRAMProcesses() const { return m_topRAM; }
    const QList<ProcessMetricUsage>& topDiskProcesses() const { return m_topDisk; }
    const QList<ProcessMetricUsage>& topNetworkProcesses() const { return m_topNetwork; }
    const QList<BatteryAssertionProcess>& batteryAssertionProcesses() const { return m_assertions; }
    bool isLoadingCPUProcesses() const { return m_loadingCPU; }
    bool isLoadingRAMProcesses() const { return m_loadingRAM; }
    bool isLoadingDiskProcesses() const { return m_loadingDisk; }
    bool isLoadingNetworkProcesses() const { return m_loadingNetwork; }
    bool isLoadingBatteryAssertions() const { return m_loadingAssertions; }
    const QList<MonitorHistorySample>& historySamples() const { return m_history.samples(); }
    bool isMonitoring() const { return m_isMonitoring; }
    double currentInterval() const { return m_currentInterval; }
    double requestedInterval() const { return m_requestedInterval; }
    PowerState power() const { return m_power; }

    QVariant cpuTemperatureVariant() const { return m_temperature ? QVariant(*m_temperature) : QVariant(); }
    QVariant wifiSignalQualityVariant() const { return m_wifiQuality ? QVariant(*m_wifiQuality) : QVariant(); }
    QVariant wifiRSSIVariant() const { return m_wifiRssi ? QVariant(*m_wifiRssi) : QVariant(); }
    QVariant batteryLevelVariant() const { return m_battery.level ? QVariant(*m_battery.level) : QVariant(); }
    QVariant batteryCycleCountVariant() const { return m_battery.cycleCount ? QVariant(*m_battery.cycleCount) : QVariant(); }
    QVariant batteryTimeRemainingVariant() const { return m_battery.timeRemaining ? QVariant(*m_battery.timeRemaining) : QVariant(); }
    QVariant batteryMaximumCapacityVariant() const { return m_battery.maximumCapacity ? QVariant(*m_battery.maximumCapacity) : QVariant(); }
    QVariant batteryDesignCapacityVariant() const { return m_battery.designCapacity ? QVariant(*m_battery.designCapacity) : QVariant(); }
    QVariantList topCPUVariant() const { return rowsVariant(m_topCPU); }
    QVariantList topRAMVariant() const { return rowsVariant(m_topRAM); }
    QVariantList topDiskVariant() const { return rowsVariant(m_topDisk); }
    QVariantList topNetworkVariant() const { return rowsVariant(m_topNetwork); }
    QVariantList assertionsVariant() const;
    QVariantList historyVariant() const;

    static QVariantList rowsVariant(const QList<ProcessMetricUsage>& rows);

signals:
    void readingsChanged();
    void slowReadingsChanged();
    void batteryChanged();
    void processesChanged();
    void historyChanged();
    void monitoringChanged();
    // One refresh cycle ended (its fast readings are published).
    void cycleFinished();

private:
    void scheduleTimer(double interval);
    void reevaluateInterval();
    void applyFast(const FastReadings& r);
    void refreshSlowMetrics(bool cpu, bool ssd, bool network, bool battery);
    void applyBattery(const MonitorBatterySnapshot& s);
    void recordHistorySample();
    void sampleHealthIfNeeded();
    void postHealthNoticeIfNeeded(qint64 bytes);
    void evaluateAlerts();
    bool toolShown() const;
    template <typename Work, typename Apply>
    void background(Work work, Apply apply);

    Services m_s;
    AlertToast* m_toast = nullptr;
    std::shared_ptr<FastSampler> m_sampler = std::make_shared<FastSampler>();
    std::shared_ptr<std::atomic<bool>> m_forgetNetwork = std::make_shared<std::atomic<bool>>(false);
    MonitorHistory m_history;
    MonitorAlerts m_alerts;
    HealthSampling m_healthSampling;

    double m_requestedInterval = 2.0;
    double m_currentInterval = 2.0;
    bool m_isMonitoring = false;
    int m_screensShown = 0;
    QString m_unavailableText; // the "unavailable" text of the language the readings were worded in
    bool m_fastInFlight = false;
    bool m_slowInFlight = false;
    std::optional<double> m_lastSlowRefresh;
    std::optional<double> m_lastTemperatureRefresh;
    PowerState m_power;

    double m_cpuUsage = 0, m_ramUsage = 0, m_ramHealth = 1, m_activeRAM = 0, m_totalRAM = 0, m_freeRAM = 0, m_diskUsage = 0;
    qint64 m_diskUsed = 0, m_diskFree = 0, m_diskTotal = 0;
    std::optional<double> m_temperature;
    QString m_diskType, m_diskSmart;
    double m_upload = 0, m_download = 0;
    QString m_ip, m_ssid;
    std::optional<qint64> m_wifiQuality, m_wifiRssi;
    MonitorBatterySnapshot m_battery;
    QList<ProcessMetricUsage> m_topCPU, m_topRAM, m_topDisk, m_topNetwork;
    QList<BatteryAssertionProcess> m_assertions;
    bool m_loadingCPU = false, m_loadingRAM = false, m_loadingDisk = false, m_loadingNetwork = false, m_loadingAssertions = false;
};

} // namespace sz::monitor
