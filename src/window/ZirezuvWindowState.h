#pragma once

#include "core/CleanupReport.h"
#include "core/InterruptibleWork.h"
#include "platform/NotificationCenter.h"
#include "window/WindowRules.h"
#include "window/WindowServices.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QVariant>

#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace sz {
class Clock;
class Defaults;
class ToolScanQueueManager;
} // namespace sz

namespace sz::window {

class SidebarModel;

// A unit of heavy work on a thread it owns, which can be asked to stop. Destroying the task asks
// it to stop and waits for the thread, so the body must end soon after its token says stop and
// must never wait for the main thread (which may be the one destroying it).
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<void(std::stop_token)> body);
    void cancel() { m_thread.request_stop(); }
    bool isCancelled() const { return m_thread.get_stop_token().stop_requested(); }
    bool isFinished() const { return m_finished.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_finished{false};
    std::jthread m_thread; // last: it starts once the flag exists and is joined before it goes
};

// The state record of the main window and its decisions: selection, scan and batch state,
// sheets, the bulk-clean warning, the launch campaign, and the handlers of the window's events.
// QML type `ZirezuvWindowState`; ZirezuvWindowView.qml makes one and draws what it publishes.
// Every published change happens on the main thread.
class ZirezuvWindowState : public QObject, public InterruptibleWork {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString selection READ selectionValue WRITE setSelectionValue NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList sidebarSections READ sidebarSectionsRead NOTIFY sidebarChanged)
    // The same as a model the sidebar's rows stay made over: a change updates the rows it changed.
    Q_PROPERTY(QObject* sidebarModel READ sidebarModelObject CONSTANT)
    Q_PROPERTY(QVariantMap route READ routeValue NOTIFY routeChanged)
    // The service's tool switches (tool key to Boolean), which the sidebar rows colour by.
    Q_PROPERTY(QVariantMap toolAvailability READ toolAvailabilityValue NOTIFY toolAvailabilityChanged)
    Q_PROPERTY(QVariantList hudActivities READ hudActivitiesValue NOTIFY activitiesChanged)
    Q_PROPERTY(QString scanActivitiesSignature READ scanActivitiesSignature NOTIFY activitiesChanged)
    Q_PROPERTY(bool isAnyScanRunning READ isAnyScanRunning NOTIFY activitiesChanged)
    Q_PROPERTY(QString touchBarProgressText READ touchBarProgressTextValue NOTIFY activitiesChanged)

    Q_PROPERTY(bool isGlobalScanning READ isGlobalScanning NOTIFY scanStateChanged)
    Q_PROPERTY(bool isGlobalScanComplete READ isGlobalScanComplete NOTIFY scanStateChanged)
    Q_PROPERTY(bool isBulkCleaning READ isBulkCleaning NOTIFY scanStateChanged)
    Q_PROPERTY(QVariantMap scanModuleStatuses READ scanModuleStatusesValue NOTIFY scanStateChanged)
    // Module key to the depth raw value each finished tool was scanned at.
    Q_PROPERTY(QVariantMap scanModuleConfidence READ scanModuleConfidenceValue NOTIFY scanStateChanged)
    Q_PROPERTY(qint64 batchCleanedBytes READ batchCleanedBytes NOTIFY scanStateChanged)
    Q_PROPERTY(int touchBarCustomScanTrigger READ touchBarCustomScanTrigger NOTIFY touchBarCustomScanTriggerChanged)
    Q_PROPERTY(QString preferredStorageMountPoint READ preferredStorageMountPointValue NOTIFY preferredStorageMountPointChanged)

    Q_PROPERTY(QVariant activeCleanupReport READ activeCleanupReportValue NOTIFY activeCleanupReportChanged)
    Q_PROPERTY(
        QVariant activeBatchCleanupReport READ activeBatchCleanupReport WRITE setActiveBatchCleanupReport NOTIFY activeBatchCleanupReportChanged)
    Q_PROPERTY(QVariantMap activeCampaign READ activeCampaign NOTIFY activeCampaignChanged)
    Q_PROPERTY(bool showingPermissionSetup READ showingPermissionSetup NOTIFY permissionSetupChanged)

    Q_PROPERTY(bool showingBulkCleanWarning READ showingBulkCleanWarning NOTIFY bulkCleanWarningChanged)
    Q_PROPERTY(QString pendingBulkCleanMode READ pendingBulkCleanModeValue NOTIFY bulkCleanWarningChanged)
    Q_PROPERTY(QString bulkCleanWarningMessage READ bulkCleanWarningMessage NOTIFY bulkCleanWarningChanged)
    Q_PROPERTY(QStringList bulkCleanWarningRows READ bulkCleanWarningRowsValue NOTIFY bulkCleanWarningChanged)
    Q_PROPERTY(bool bulkCleanOverlayPresented READ bulkCleanOverlayPresented NOTIFY bulkCleanWarningChanged)
    Q_PROPERTY(bool bulkCleanAlertPresented READ bulkCleanAlertPresented WRITE setBulkCleanAlertPresented NOTIFY bulkCleanWarningChanged)

    Q_PROPERTY(QString appVisual READ appVisual NOTIFY lookChanged)
    Q_PROPERTY(bool premium READ premium NOTIFY lookChanged)
    Q_PROPERTY(bool enableTransitions READ enableTransitions NOTIFY lookChanged)
    Q_PROPERTY(bool disableGlassEffect READ disableGlassEffect NOTIFY lookChanged)
    Q_PROPERTY(bool enableTouchBar READ enableTouchBar NOTIFY lookChanged)
    Q_PROPERTY(QString appLanguage READ appLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString appLocaleIdentifier READ appLocaleIdentifierValue NOTIFY languageChanged)
    Q_PROPERTY(QObject* toolScanQueue READ toolScanQueueObject CONSTANT)
    // Whether the window's first frame is on the screen. Until then the window makes only what
    // that frame shows: the detail pane builds its screen, and the view its later layers, after
    // it. A state whose window nobody waits for (a test's, a picture tool's) reads true.
    Q_PROPERTY(bool firstFrameShown READ firstFrameShown NOTIFY firstFrameShownChanged)

public:
    struct Dependencies {
        Defaults* defaults = nullptr;             // the standard defaults when null
        NotificationCenter* center = nullptr;     // the default centre when null
        std::shared_ptr<WindowServices> services; // the application's when null
        std::shared_ptr<WindowTools> tools;       // idle tools when null
        std::shared_ptr<ScanWork> work;           // idle scan work when null
        std::shared_ptr<Scheduler> scheduler;     // timers when null
        ToolScanQueueManager* queue = nullptr;    // owned by the window when null
        Clock* clock = nullptr;                   // the system clock when null
        std::shared_ptr<BulkCleanRunner> bulk;    // none: a one-click cleanup ends at once, empty
    };

    // A bare window (QML's own, in tests of the view): idle tools, no scans, no clean-ups.
    explicit ZirezuvWindowState(QObject* parent = nullptr);
    ZirezuvWindowState(Dependencies deps, QObject* parent = nullptr);
    ~ZirezuvWindowState() override;

    static constexpr std::chrono::milliseconds kLaunchCampaignDelay{60000};

    // ---- the record ----
    std::optional<ZirezuvSidebarItem> selection() const { return m_selection; }
    void setSelection(std::optional<ZirezuvSidebarItem> item);
    bool isGlobalScanning() const { return m_isGlobalScanning; }
    bool isGlobalScanComplete() const { return m_isGlobalScanComplete; }
    bool isBulkCleaning() const { return m_isBulkCleaning; }
    // The program ends: a one-click cleanup stops after the tool in hand and keeps its record.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_bulkRunActive; }
    const std::vector<std::pair<QString, ScanStatus>>& scanModuleStatuses() const { return m_moduleStatuses; }
    const QHash<QString, ScanDepth>& scanModuleConfidence() const { return m_moduleConfidence; }
    ScanDepth activeScanConfidence() const { return m_activeScanConfidence; }
    std::optional<QDateTime> currentScanStartTime() const { return m_currentScanStartTime; }
    bool hasMonitorTask() const { return bool(m_monitorTask); }
    bool isMonitorTaskCancelled() const { return m_monitorTask && m_monitorTask->isCancelled(); }
    qint64 batchCleanedBytes() const { return m_batchCleanedBytes; }
    const QList<CleanupReport>& batchCleanupReports() const { return m_batchCleanupReports; }
    const std::optional<CleanupReport>& activeCleanupReport() const { return m_activeCleanupReport; }
    QVariant activeBatchCleanupReport() const { return m_activeBatchCleanupReport; }
    void setActiveBatchCleanupReport(const QVariant& report);
    QVariantMap activeCampaign() const { return m_activeCampaign; }
    bool showingPermissionSetup() const { return m_showingPermissionSetup; }
    bool pendingGlobalScanRequested() const { return m_pendingGlobalScanRequested; }
    const std::optional<QStringList>& pendingCustomScanModules() const { return m_pendingCustomScanModules; }
    bool showingBulkCleanWarning() const { return m_showingBulkCleanWarning; }
    std::optional<BulkCleanMode> pendingBulkCleanMode() const { return m_pendingBulkCleanMode; }
    int touchBarCustomScanTrigger() const { return m_touchBarCustomScanTrigger; }
    std::optional<QString> preferredStorageMountPoint() const { return m_preferredStorageMountPoint; }
    ToolScanQueueManager& toolScanQueue() const { return *m_queue; }

    // For the batch cleanup and tests: the batch state it drives.
    void setBulkCleaning(bool on);

    // ---- computed ----
    QList<SidebarSection> sidebar() const;
    Route currentRoute() const;
    QList<ZirezuvScanActivity> scanActivities() const;
    QList<ZirezuvScanActivity> hudActivities() const;
    QString scanActivitiesSignature() const;
    bool isAnyScanRunning() const;
    std::optional<QString> touchBarProgressText() const;
    QString bulkCleanWarningMessage() const;
    bool bulkCleanOverlayPresented() const;
    bool bulkCleanAlertPresented() const;
    void setBulkCleanAlertPresented(bool presented);

    // The tools published a change: everything derived from them is read again.
    Q_INVOKABLE void toolsChanged();

    // ---- operations ----
    Q_INVOKABLE void tapRow(const QString& item);
    Q_INVOKABLE void selectItem(const QString& item);

    void requestGlobalScan();
    void requestCustomScan(const QStringList& modules);
    Q_INVOKABLE void requestGlobalScanFromQml() { requestGlobalScan(); }
    Q_INVOKABLE void requestCustomScanFromQml(const QStringList& modules) { requestCustomScan(modules); }
    Q_INVOKABLE void startGlobalScan();
    Q_INVOKABLE void startCustomScan(const QStringList& modules);
    Q_INVOKABLE void resetScanState();
    Q_INVOKABLE void resetGlobalScan();
    Q_INVOKABLE void runScanAgain();
    void handleBulkCleanRequest(BulkCleanMode mode);
    Q_INVOKABLE void handleBulkCleanRequest(const QString& mode);
    void startBulkClean(BulkCleanMode mode);
    Q_INVOKABLE void confirmBulkClean();
    Q_INVOKABLE void cancelBulkClean();
    void completePermissionSetup(ScanType type);
    Q_INVOKABLE void completePermissionSetup(const QString& type);

    void openScanActivity(std::optional<ZirezuvSidebarItem> item);
    Q_INVOKABLE void openScanActivity(const QString& item);
    Q_INVOKABLE void abortScanActivity(const QString& id);

    void handleCleanupDidFinish(const QVariant& object);
    Q_INVOKABLE void dismissCleanupReport();
    Q_INVOKABLE void returnFromCleanupReport();
    Q_INVOKABLE void dismissBatchCleanupReport();
    Q_INVOKABLE void returnFromBatchCleanupReport();

    void handleAbortScanRequested();
    void handleTouchBarAutoScan();
    void handleTouchBarCustomScan();
    void handleOpenStorageView(const QVariant& object);
    void handleAppDidBecomeActive();
    void scheduleLaunchCampaign();
    Q_INVOKABLE void windowAppeared();
    // The program calls the first before it makes the window and the second once the window's
    // first frame is on the screen (or it stopped waiting for one).
    void awaitFirstFrame();
    void firstFrameDidShow();
    bool firstFrameShown() const { return m_firstFrameShown; }
    Q_INVOKABLE void detailPaneDisappeared();
    Q_INVOKABLE void campaignShown();
    Q_INVOKABLE void dismissCampaign();

    // ---- QML forms ----
    QString selectionValue() const;
    void setSelectionValue(const QString& raw);
    QVariantList sidebarSectionsValue() const;
    // The same, as the window last read or was told it (so a change that leaves the sidebar as it
    // was tells no one).
    QVariantList sidebarSectionsRead() const;
    QObject* sidebarModelObject() const;
    QVariantMap routeValue() const;
    QVariantMap toolAvailabilityValue() const;
    QVariantList hudActivitiesValue() const;
    QString touchBarProgressTextValue() const { return touchBarProgressText().value_or(QString()); }
    QVariantMap scanModuleStatusesValue() const;
    QVariantMap scanModuleConfidenceValue() const;
    QString preferredStorageMountPointValue() const { return m_preferredStorageMountPoint.value_or(QString()); }
    QVariant activeCleanupReportValue() const;
    QString pendingBulkCleanModeValue() const;
    QStringList bulkCleanWarningRowsValue() const { return bulkCleanWarningRows(bulkCleanWarningMessage()); }
    QString appVisual() const;
    bool premium() const { return appVisual() == QLatin1String("premium"); }
    bool enableTransitions() const;
    bool disableGlassEffect() const;
    bool enableTouchBar() const;
    QString appLanguage() const;
    QString appLocaleIdentifierValue() const { return appLocaleIdentifier(appLanguage()); }
    QObject* toolScanQueueObject() const;

signals:
    void selectionChanged();
    void sidebarChanged();
    void routeChanged();
    void toolAvailabilityChanged();
    void activitiesChanged();
    void scanStateChanged();
    void touchBarCustomScanTriggerChanged();
    void preferredStorageMountPointChanged();
    void activeCleanupReportChanged();
    void activeBatchCleanupReportChanged();
    void activeCampaignChanged();
    void permissionSetupChanged();
    void bulkCleanWarningChanged();
    void lookChanged();
    void languageChanged();
    void firstFrameShownChanged();

private:
    // The batch itself, once the clean-up gate let it go on.
    void runBulkClean(BulkCleanMode mode);
    class Progress;
    friend class Progress;
    class BulkHost;
    friend class BulkHost;

    void observe();
    void onMain(std::function<void()> fn);
    void handleSelectionChange(std::optional<ZirezuvSidebarItem> item);
    void creditUsageCounters(const CleanupReport& report);
    void resetScanModuleStatuses(const QStringList& ordered);
    void resetRunningModuleStatuses();
    void startMonitor(std::function<void(ScanProgress&, std::stop_token)> body);
    void applyModuleStatus(quint64 run, const QString& module, ScanStatus status);
    void applyModuleConfidence(quint64 run, const QString& module, ScanDepth depth);
    void applyFinish(quint64 run);
    void setModuleStatus(const QString& module, ScanStatus status);
    void cancelBulkRun();
    void presentLaunchCampaignIfNeeded();
    void setShowingPermissionSetup(bool on);
    void setGlobalScanning(bool scanning, bool complete);
    void refreshDerived();
    // Tells the window the sidebar anew where what it shows changed.
    void publishSidebar();
    void updateDockTileBadge();
    GlobalScanState globalScanState() const;
    bool showTool(const QString& key) const;

    Defaults& m_defaults;
    NotificationCenter& m_center;
    std::shared_ptr<WindowServices> m_services;
    std::shared_ptr<WindowTools> m_tools;
    std::shared_ptr<ScanWork> m_work;
    std::shared_ptr<BulkCleanRunner> m_bulkRunner;
    std::unique_ptr<BulkHost> m_bulkHost;
    Clock& m_clock;
    std::shared_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ToolScanQueueManager> m_ownedQueue;
    ToolScanQueueManager* m_queue = nullptr;
    std::vector<ObserverHandle> m_observers;
    QMetaObject::Connection m_defaultsConnection;

    std::optional<ZirezuvSidebarItem> m_selection;
    bool m_isGlobalScanning = false;
    bool m_isGlobalScanComplete = false;
    std::optional<QDateTime> m_currentScanStartTime;
    std::shared_ptr<BackgroundTask> m_monitorTask;
    // Cancelled tasks still winding down; kept until their thread has ended.
    std::vector<std::shared_ptr<BackgroundTask>> m_retiredTasks;
    void retireMonitorTask();
    std::atomic<quint64> m_runGeneration{0};
    quint64 m_activeRun = 0;
    std::optional<CleanupReport> m_activeCleanupReport;
    QVariant m_activeBatchCleanupReport;
    QVariantMap m_activeCampaign;
    std::optional<Scheduler::Id> m_launchCampaignDelayTask;
    std::optional<BulkCleanMode> m_pendingBulkCleanMode;
    bool m_showingBulkCleanWarning = false;
    bool m_isBulkCleaning = false;
    // A one-click cleanup's run is under way: from its start until it ends with its record or as
    // refused, also after a reset cleared the flags the dashboard shows. Its reports are gathered
    // for its record meanwhile, and no other run starts.
    bool m_bulkRunActive = false;
    QList<CleanupReport> m_batchCleanupReports;
    qint64 m_batchCleanedBytes = 0;
    bool m_showingPermissionSetup = false;
    bool m_pendingGlobalScanRequested = false;
    std::optional<QStringList> m_pendingCustomScanModules;
    std::vector<std::pair<QString, ScanStatus>> m_moduleStatuses;
    QHash<QString, ScanDepth> m_moduleConfidence;
    ScanDepth m_activeScanConfidence = ScanDepth::safe;
    std::optional<QString> m_preferredStorageMountPoint;
    int m_touchBarCustomScanTrigger = 0;
    QString m_lastSignature;
    bool m_firstFrameShown = true;
    // The sidebar as the window last read it or was told it; none before the first reading.
    mutable std::optional<QVariantList> m_shownSidebar;
    // Filled when the window first reads it.
    std::unique_ptr<SidebarModel> m_sidebarModel;
    mutable bool m_sidebarModelFilled = false;
};

} // namespace sz::window
