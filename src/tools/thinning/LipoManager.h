#pragma once

#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "tools/thinning/LipoEngine.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace sz {
class Defaults;
}

namespace sz::thinning {

// What the manager takes from the machine besides the engine's services.
struct LipoManagerServices {
    LipoServices engine;
    Defaults* defaults = nullptr;
    // Advances the lifetime count of thinned applications (and its achievement).
    std::function<void(int)> recordOptimizedApps;
    // Shows a folder in the file manager.
    std::function<void(const QString&)> openFolder;
    int startDelayMs = 1000; // the pause before a scan looks for applications
};

LipoManagerServices machineLipoManagerServices();

// The thinning tool's engine object: the published state the screens show, the application
// scan, the optimization run, validation and backups. Published state changes on the main
// thread only; every file operation runs on the manager's workers and its result is taken
// back on the main thread, where a result of a scan that was cancelled or replaced changes
// nothing.
class LipoManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(bool isOptimizing READ isOptimizing NOTIFY stateChanged)
    Q_PROPERTY(QString optimizingAppName READ optimizingAppNameText NOTIFY stateChanged)
    Q_PROPERTY(bool isValidating READ isValidating NOTIFY stateChanged)
    Q_PROPERTY(QString validatingAppName READ validatingAppNameText NOTIFY stateChanged)
    Q_PROPERTY(QString lastScanDepth READ lastScanDepthText NOTIFY stateChanged)
    Q_PROPERTY(QString lastBackupOperationKey READ lastBackupOperationKeyText NOTIFY stateChanged)
    Q_PROPERTY(QString currentScannedApp READ currentScannedApp NOTIFY progressChanged)
    Q_PROPERTY(QString currentScanDetail READ currentScanDetail NOTIFY progressChanged)
    Q_PROPERTY(int scannedCount READ scannedCount NOTIFY progressChanged)
    Q_PROPERTY(int totalScanCount READ totalScanCount NOTIFY progressChanged)
    Q_PROPERTY(int scanPhaseIndex READ scanPhaseIndex NOTIFY progressChanged)
    Q_PROPERTY(int scanPhaseCount READ scanPhaseCount NOTIFY progressChanged)
    Q_PROPERTY(int appCount READ appCount NOTIFY appsChanged)
    Q_PROPERTY(int notOptimizedCount READ notOptimizedCount NOTIFY appsChanged)
public:
    explicit LipoManager(QObject* parent = nullptr);
    explicit LipoManager(LipoManagerServices services, QObject* parent = nullptr);
    ~LipoManager() override;

    LipoEngine& engine() { return *m_engine; }
    const QList<LipoAppModel>& apps() const { return m_apps; }
    int appCount() const { return int(m_apps.size()); }
    int notOptimizedCount() const
    {
        // A locked application is listed for what it is, not as work left to do.
        return int(std::count_if(m_apps.begin(), m_apps.end(), [](const LipoAppModel& a) { return !a.isOptimized && !a.isLocked(); }));
    }
    bool isScanning() const override { return m_isScanning; }
    bool hasScanned() const override { return m_hasScanned; }
    // The window's reset of the global scan: the results stay, only the markers that say a scan
    // ran (and at which depth) go, so the next run does not take them for its own.
    void clearScanMarkers() override
    {
        m_hasScanned = false;
        m_lastScanDepth.reset();
        emit stateChanged();
    }
    bool isOptimizing() const { return m_isOptimizing; }
    std::optional<QString> optimizingAppName() const { return m_optimizingAppName; }
    bool isValidating() const { return m_isValidating; }
    std::optional<QString> validatingAppName() const { return m_validatingAppName; }
    std::optional<ScanDepth> lastScanDepth() const { return m_lastScanDepth; }
    std::optional<QString> lastBackupOperationKey() const { return m_lastBackupOperationKey; }
    QString optimizingAppNameText() const { return m_optimizingAppName.value_or(QString()); }
    QString validatingAppNameText() const { return m_validatingAppName.value_or(QString()); }
    QString lastScanDepthText() const { return m_lastScanDepth ? rawValue(*m_lastScanDepth) : QString(); }
    QString lastBackupOperationKeyText() const { return m_lastBackupOperationKey.value_or(QString()); }
    QString currentScannedApp() const { return m_currentScannedApp; }
    QString currentScanDetail() const { return m_currentScanDetail; }
    int scannedCount() const { return m_scannedCount; }
    int totalScanCount() const { return m_totalScanCount; }
    int scanPhaseIndex() const { return m_scanPhaseIndex; }
    int scanPhaseCount() const { return m_scanPhaseCount; }
    const QString& currentArchitecture() const { return m_engine->currentArchitecture(); }

    // ---- Scan ----
    // Resets the state and scans; scanFinished() follows when the scan ends, however it ends.
    void scanApps(ScanDepth depth);
    Q_INVOKABLE void scanApps(const QString& depth);
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    // It thins applications in place and selects nothing to remove.
    qint64 selectedBytes() const override { return 0; }
    ToolStatus status(ZirezuvSidebarItem item) const override;
    // Ends the running scan; it publishes nothing afterwards.
    Q_INVOKABLE void cancelScan() override;
    void updateScanProgress(const QString& appName, const QString& detail, int phaseIndex);
    void setScanStartDelayMs(int ms) { m_s.startDelayMs = ms; }

    // ---- File access ----
    bool requestFileAccess(const LipoAppModel& app);
    bool beginSecurityScopedAccess(const LipoAppModel& app);
    void endSecurityScopedAccess(const LipoAppModel& app);

    // ---- Optimization, validation ----
    QFuture<std::optional<LipoOptimizationResult>> optimize(const LipoAppModel& app, const LipoModeSet& modes, bool createBackup);
    QFuture<LipoValidationResult> validate(const LipoAppModel& app);
    void setValidating(bool validating, const std::optional<QString>& appName);
    Q_INVOKABLE void setValidatingApp(bool validating, const QString& appName)
    {
        setValidating(validating, appName.isEmpty() ? std::nullopt : std::optional<QString>(appName));
    }

    // ---- Backups ----
    QFuture<QList<LipoBackupItem>> loadBackups();
    QFuture<void> pruneBackups(const QString& retention);
    QFuture<void> deleteBackup(const LipoBackupItem& item);
    // Sets `lastBackupOperationKey` on the main thread before the future completes.
    QFuture<bool> restoreBackup(const LipoBackupItem& item);
    Q_INVOKABLE void openBackupsFolder();

    // Waits for every worker (tests, shutdown).
    void waitForWorkers();

    // The screen's run over its applications, from its first step to its report: open while a
    // report is still to come.
    void setRunOpen(bool open) { m_runOpen = open; }
    // The end of the program: the scan ends; the run finishes the application in hand, starts
    // no other and reports what it changed.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_runOpen; }
    bool isInterrupted() const { return m_interrupted; }
    // A tool removed something (this one's runs too): an application that went leaves the list;
    // one that held what went keeps its row (this tool's own runs update it) and its measurements
    // are forgotten, so the next scan measures it again. A scan that runs meanwhile leaves what
    // went out when it publishes.
    void forgetRemoved(const RemovedPaths& removal) override;

signals:
    void stateChanged();
    void progressChanged();
    void appsChanged();
    void scanFinished();
    // What a run changed: the applications thinned or restored (touched), the backups deleted.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    struct OptimizeRun;
    bool scanLive(quint64 token) const { return token == m_scanToken && m_isScanning; }
    void discover(quint64 token, ScanDepth depth);
    void runBatch(quint64 token, ScanDepth depth, QStringList bundles, int next, std::shared_ptr<QList<LipoAppModel>> results);
    void finishScan(quint64 token, ScanDepth depth, const QList<LipoAppModel>& results);
    int entryIndex(const QString& bundlePath) const;
    template <class F>
    void updateEntry(const QString& bundlePath, F change);

    void optimizeStart(const std::shared_ptr<OptimizeRun>& run);
    void optimizeMeasured(const std::shared_ptr<OptimizeRun>& run);
    void optimizeBackedUp(const std::shared_ptr<OptimizeRun>& run);
    void optimizeChanged(const std::shared_ptr<OptimizeRun>& run);
    void optimizeFail(
        const std::shared_ptr<OptimizeRun>& run, const QString& logTag, const QString& logLine, const char* key, bool endAccess);
    void optimizeFinish(const std::shared_ptr<OptimizeRun>& run, std::optional<LipoOptimizationResult> result);

    LipoManagerServices m_s;
    std::shared_ptr<LipoEngine> m_engine;
    QThreadPool m_pool;
    // The program's end: a backup's copy or removal under way stops between two files.
    std::stop_source m_stop;
    // The token of the scan the analyses may go on with; any other value stops them.
    std::shared_ptr<std::atomic<quint64>> m_liveScan = std::make_shared<std::atomic<quint64>>(0);

    QList<LipoAppModel> m_apps;
    bool m_isScanning = false;
    bool m_hasScanned = false;
    bool m_isOptimizing = false;
    std::optional<QString> m_optimizingAppName;
    bool m_isValidating = false;
    std::optional<QString> m_validatingAppName;
    std::optional<ScanDepth> m_lastScanDepth;
    std::optional<QString> m_lastBackupOperationKey;
    QString m_currentScannedApp;
    QString m_currentScanDetail;
    int m_scannedCount = 0;
    int m_totalScanCount = 0;
    int m_scanPhaseIndex = 0;
    int m_scanPhaseCount = 5;
    QDateTime m_lastScanUIUpdate; // invalid: the distant past
    static constexpr qint64 kScanUIUpdateIntervalMs = 120;
    QHash<QString, QString> m_activeSecurityScopedURLs;
    quint64 m_scanToken = 0;
    bool m_runOpen = false, m_interrupted = false;
    RemovalsDuringScan m_removedDuringScan;
};

} // namespace sz::thinning
