#pragma once

#include "core/ToolScanQueueBinding.h"
#include "tools/thinning/LipoManager.h"
#include "tools/thinning/LipoScreenRules.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace sz {
class Authenticator;
class Clock;
class Defaults;
class NotificationCenter;
class RunningApps;
struct ToolIntroInputs;
} // namespace sz

namespace sz::thinning {

// The listed applications of the screen, one row each; rebuilt when the list changes.
class LipoAppRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        IconRole,
        SelectedRole,
        OptimizedRole,
        HasErrorRole,
        PartialRole,
        LabelsRole,
        OptimizeTitleRole,
        OptimizeEnabledRole,
        SelectableRole,
        LockReasonRole,
        WarningTitleRole,
        WarningTextRole
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_apps.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_apps.size()); }
    void set(const QList<LipoAppModel>& apps, const QSet<QString>& selected);
    const QList<LipoAppModel>& apps() const { return m_apps; }

signals:
    void countChanged();

private:
    QList<LipoAppModel> m_apps;
    QSet<QString> m_selected;
};

// What the screen takes from the machine; tests hand in their own.
struct LipoScreenServices {
    Defaults* defaults = nullptr;
    Authenticator* authenticator = nullptr;
    NotificationCenter* center = nullptr;
    RunningApps* runningApps = nullptr;
    const Clock* clock = nullptr;
    std::function<bool(const QString&)> introRanThisLaunch; // the intro's session key was used
};
LipoScreenServices machineLipoScreenServices();

// Everything of the thinning screen that decides state: which face shows, the list and its
// filters, the selection, the confirmation flow with its sheets and alerts, the run and its
// reports, the settings and the backups. The screen touches no file: each engine step it waits
// for runs on the manager's workers. Main thread only.
class LipoScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* manager READ managerObject WRITE setManagerObject NOTIFY managerChanged)
    Q_PROPERTY(QObject* queue READ queueObject WRITE setQueueObject NOTIFY queueChanged)
    // Faces
    Q_PROPERTY(bool forceIntro READ forceIntro WRITE setForceIntro NOTIFY faceChanged)
    Q_PROPERTY(bool showIntro READ showIntro NOTIFY faceChanged)
    Q_PROPERTY(bool introNeedsConfirmation READ introNeedsConfirmation NOTIFY faceChanged)
    Q_PROPERTY(QString contentState READ contentState NOTIFY faceChanged)
    Q_PROPERTY(QString emptyTitleKey READ emptyTitleKey NOTIFY faceChanged)
    Q_PROPERTY(QString emptyMessageKey READ emptyMessageKey NOTIFY faceChanged)
    Q_PROPERTY(bool isQueued READ isQueued NOTIFY faceChanged)
    Q_PROPERTY(QString scanMessage READ scanMessage NOTIFY progressChanged)
    Q_PROPERTY(QString scanSubMessage READ scanSubMessage NOTIFY progressChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY progressChanged)
    // List, toolbar, footer
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY listChanged)
    Q_PROPERTY(QStringList selectedFilters READ selectedFilterValues NOTIFY listChanged)
    Q_PROPERTY(QString filterButtonTitle READ filterButtonTitle NOTIFY listChanged)
    // The filter menu's items ({f: raw value, k: text key}): the architecture filters only where
    // a scanned application holds code of that architecture (a Linux program carries one, and
    // has no slices to tell apart), the others always.
    Q_PROPERTY(QVariantList filterChoices READ filterChoices NOTIFY listChanged)
    Q_PROPERTY(QString selectedScanDepth READ selectedScanDepthValue NOTIFY depthChanged)
    // Each depth button's tool tip by its depth's raw value; it follows the last scan's depth, so
    // it changes as a scan ends on screen.
    Q_PROPERTY(QVariantMap depthTooltips READ depthTooltips NOTIFY depthChanged)
    Q_PROPERTY(bool footerVisible READ footerVisible NOTIFY listChanged)
    Q_PROPERTY(QString footerCountText READ footerCountText NOTIFY listChanged)
    Q_PROPERTY(QString footerButtonText READ footerButtonText NOTIFY listChanged)
    Q_PROPERTY(bool footerEnabled READ footerEnabled NOTIFY listChanged)
    // Optimization sheet
    Q_PROPERTY(bool optimizationSheetOpen READ optimizationSheetOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QVariantList sheetModeRows READ sheetModeRows NOTIFY sheetsChanged)
    Q_PROPERTY(QString sheetMessage READ sheetMessage NOTIFY sheetsChanged)
    Q_PROPERTY(QString sheetConfirmLabel READ sheetConfirmLabel NOTIFY sheetsChanged)
    Q_PROPERTY(bool sheetConfirmEnabled READ sheetConfirmEnabled NOTIFY sheetsChanged)
    Q_PROPERTY(bool sheetShowsSigningWarning READ sheetShowsSigningWarning NOTIFY sheetsChanged)
    Q_PROPERTY(QString sheetIcon READ sheetIcon NOTIFY sheetsChanged)
    Q_PROPERTY(int sheetAppCount READ sheetAppCount NOTIFY sheetsChanged)
    // Risk sheet, running alert
    Q_PROPERTY(bool sensitiveSheetOpen READ sensitiveSheetOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QStringList sensitiveAppNames READ sensitiveAppNames NOTIFY sheetsChanged)
    Q_PROPERTY(bool runningAlertOpen READ runningAlertOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QString runningAlertMessage READ runningAlertMessage NOTIFY sheetsChanged)
    // Validation report
    Q_PROPERTY(bool validationReportOpen READ validationReportOpen NOTIFY sheetsChanged)
    Q_PROPERTY(bool validationAllPassed READ validationAllPassed NOTIFY sheetsChanged)
    Q_PROPERTY(QString validationSubtitle READ validationSubtitle NOTIFY sheetsChanged)
    Q_PROPERTY(QString validationSavingsText READ validationSavingsText NOTIFY sheetsChanged)
    Q_PROPERTY(QVariantList validationChecks READ validationChecks NOTIFY sheetsChanged)
    // Settings and backups
    Q_PROPERTY(bool settingsOpen READ settingsOpen WRITE setSettingsOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QString settingsSubtitle READ settingsSubtitle NOTIFY listChanged)
    Q_PROPERTY(bool createBackups READ createBackups WRITE setCreateBackups NOTIFY settingsChanged)
    Q_PROPERTY(bool finalReport READ finalReport WRITE setFinalReport NOTIFY settingsChanged)
    Q_PROPERTY(bool showHighRiskApps READ showHighRiskApps WRITE setShowHighRiskApps NOTIFY settingsChanged)
    Q_PROPERTY(QString defaultScanDepth READ defaultScanDepth WRITE setDefaultScanDepth NOTIFY settingsChanged)
    Q_PROPERTY(QString backupRetention READ backupRetention WRITE setBackupRetention NOTIFY settingsChanged)
    Q_PROPERTY(bool backupManagerOpen READ backupManagerOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QVariantList backups READ backups NOTIFY backupsChanged)
    Q_PROPERTY(bool backupResultOpen READ backupResultOpen NOTIFY sheetsChanged)
    Q_PROPERTY(QString backupResultText READ backupResultText NOTIFY sheetsChanged)
    // The progress overlay
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY overlayChanged)
    Q_PROPERTY(QString overlayTitle READ overlayTitle NOTIFY overlayChanged)
    Q_PROPERTY(QString overlayName READ overlayName NOTIFY overlayChanged)
public:
    explicit LipoScreenState(QObject* parent = nullptr);
    LipoScreenState(LipoScreenServices services, QObject* parent = nullptr);
    // A run that goes with its screen reports nothing more.
    ~LipoScreenState() override;

    QObject* managerObject() const { return m_manager; }
    void setManagerObject(QObject* m);
    void setManager(LipoManager* m) { setManagerObject(m); }
    QObject* queueObject() const;
    void setQueueObject(QObject* q);

    bool forceIntro() const { return m_forceIntro; }
    void setForceIntro(bool v);
    bool showIntro() const;
    bool introNeedsConfirmation() const;
    QString contentState() const;
    // The empty list's verdict, as keys of the texts: it names the depth of the last scan.
    QString emptyTitleKey() const;
    QString emptyMessageKey() const;
    bool isQueued() const;
    QString scanMessage() const;
    QString scanSubMessage() const;
    double scanProgress() const;

    QObject* rows() { return &m_rows; }
    const QList<LipoAppModel>& listedApps() const { return m_rows.apps(); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& t);
    QStringList selectedFilterValues() const;
    QSet<LipoFilter> selectedFilters() const { return m_filters; }
    QString filterButtonTitle() const { return screen::filterButtonTitle(int(m_filters.size())); }
    QVariantList filterChoices() const;
    std::optional<ScanDepth> selectedScanDepth() const { return m_selectedDepth; }
    QString selectedScanDepthValue() const { return rawValue(m_selectedDepth); }
    const QSet<QString>& selectedAppIDs() const { return m_selected; }
    int footerCount() const;
    bool footerVisible() const { return footerCount() > 0; }
    QString footerCountText() const { return screen::footerCountText(footerCount()); }
    QString footerButtonText() const { return screen::footerButtonText(footerCount()); }
    bool footerEnabled() const;

    bool optimizationSheetOpen() const { return m_optSheet.has_value(); }
    LipoModeSet sheetModes() const { return m_optSheet ? m_optSheet->modes : LipoModeSet(); }
    QList<LipoAppModel> sheetApps() const { return m_optSheet ? m_optSheet->apps : QList<LipoAppModel>(); }
    QVariantList sheetModeRows() const;
    QString sheetMessage() const { return screen::sheetMessage(sheetApps(), sheetModes()); }
    QString sheetConfirmLabel() const { return screen::sheetConfirmLabel(sheetApps(), sheetModes()); }
    bool sheetConfirmEnabled() const { return screen::sheetConfirmEnabled(sheetApps(), sheetModes()); }
    bool sheetShowsSigningWarning() const;
    QString sheetIcon() const;
    int sheetAppCount() const { return int(sheetApps().size()); }
    bool sensitiveSheetOpen() const { return m_sensitiveSheet.has_value(); }
    QStringList sensitiveAppNames() const;
    bool runningAlertOpen() const { return m_runningAlertOpen; }
    QString runningAlertMessage() const;
    QList<LipoAppModel> pendingRunningApps() const { return m_pendingRunningApps; }
    bool validationReportOpen() const { return m_validation.has_value(); }
    bool validationAllPassed() const;
    QString validationSubtitle() const;
    QString validationSavingsText() const;
    QVariantList validationChecks() const;
    std::optional<LipoValidationResult> validationResult() const
    {
        return m_validation ? std::optional<LipoValidationResult>(m_validation->result) : std::nullopt;
    }
    double validationReductionPercentage() const { return m_validation ? m_validation->reductionPercentage : 0; }

    bool settingsOpen() const { return m_settingsOpen; }
    void setSettingsOpen(bool open);
    QString settingsSubtitle() const;
    bool createBackups() const;
    void setCreateBackups(bool v);
    bool finalReport() const;
    void setFinalReport(bool v);
    bool showHighRiskApps() const;
    void setShowHighRiskApps(bool v);
    QString defaultScanDepth() const;
    void setDefaultScanDepth(const QString& v);
    QString backupRetention() const;
    void setBackupRetention(const QString& v);
    bool backupManagerOpen() const { return m_backupManagerOpen; }
    QVariantList backups() const;
    const QList<LipoBackupItem>& backupItems() const { return m_backupItems; }
    bool backupResultOpen() const { return m_backupResultOpen; }
    QString backupResultText() const;

    bool overlayVisible() const;
    QString overlayTitle() const;
    QString overlayName() const;

    // ---- Actions ----
    // The screen has come on screen: prunes the backups and takes the depth; with the tool shown,
    // its arrival follows.
    Q_INVOKABLE void appeared();
    // The tool has come into view (on arriving with the tool shown, or as the intro gives way).
    Q_INVOKABLE void toolShown();
    Q_INVOKABLE void introStarted();
    Q_INVOKABLE void startQueuedScan(const QString& depth = {});
    // The header's Scan Again: a scan at the selected depth, left alone while a run changes
    // the applications.
    Q_INVOKABLE void rescan();
    Q_INVOKABLE void abortScan();
    Q_INVOKABLE void selectScanDepth(const QString& depth);
    QVariantMap depthTooltips() const;
    Q_INVOKABLE void toggleFilter(const QString& filter);
    Q_INVOKABLE bool isFilterSelected(const QString& filter) const;
    Q_INVOKABLE void toggleSelection(const QString& id);
    Q_INVOKABLE void optimizeSingleApp(const QString& id);
    Q_INVOKABLE void optimizeSelectedApps();
    void showOptimizationConfirmation(const QList<LipoAppModel>& apps);
    // Optimization sheet
    Q_INVOKABLE void toggleSheetMode(const QString& mode);
    Q_INVOKABLE void confirmOptimizationSheet();
    Q_INVOKABLE void cancelOptimizationSheet();
    // The sheet has finished closing (however it was closed).
    Q_INVOKABLE void optimizationSheetDismissed();
    // Risk sheet
    Q_INVOKABLE void confirmSensitiveSheet();
    Q_INVOKABLE void cancelSensitiveSheet();
    Q_INVOKABLE void sensitiveSheetDismissed();
    // Running-application alert
    Q_INVOKABLE void acceptRunningApp();
    Q_INVOKABLE void cancelRunningApp();
    // Validation report
    Q_INVOKABLE void closeValidationReport();
    // Backups
    Q_INVOKABLE void openBackupsFolder();
    Q_INVOKABLE void viewBackups();
    // The backup sheet has come on screen: it prunes by the retention and lists the backups again.
    Q_INVOKABLE void backupManagerShown();
    Q_INVOKABLE void restoreBackup(const QString& backupPath);
    Q_INVOKABLE void deleteBackup(const QString& backupPath);
    Q_INVOKABLE void closeBackupManager();
    Q_INVOKABLE void dismissBackupResult();

    // Whether a run is in progress (from its start to its reports).
    bool isRunning() const { return m_running; }

signals:
    void managerChanged();
    void queueChanged();
    void faceChanged();
    void progressChanged();
    void listChanged();
    void depthChanged();
    void sheetsChanged();
    void settingsChanged();
    void backupsChanged();
    void overlayChanged();
    // A run ended (after its reports, or at a refused authentication).
    void runFinished();

private:
    struct Request {
        QList<LipoAppModel> apps;
        LipoModeSet modes;
    };
    struct ValidationReport {
        QStringList appNames;
        LipoValidationResult result;
        bool applicationFolders = false; // every validated application is a folder of this system
        QString freedAmount;
        double reductionPercentage = 0;
    };
    struct Run;

    LipoManager* manager() const { return m_manager.data(); }
    ToolIntroInputs introInputs() const;
    void rebuildRows();
    void requestOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes);
    void beginOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes, bool skipSensitiveCheck);
    void handOverToSensitiveSheet(const Request& request);
    void runPendingDeepOptimization(const Request& request);
    void askNextRunningApp();
    void runOptimization(const QList<LipoAppModel>& apps, const LipoModeSet& modes);
    void runNext(const std::shared_ptr<Run>& run);
    void validateNext(const std::shared_ptr<Run>& run);
    void finishOptimization(const std::shared_ptr<Run>& run);
    LipoAppModel currentModel(const LipoAppModel& app) const;
    void pruneThenLoad(std::function<void()> then);
    void setSensitiveSheet(std::optional<Request> r);
    void setOptimizationSheet(std::optional<Request> r);
    void setRunningAlert(bool open);
    QString storedRetention() const;

    LipoScreenServices m_s;
    QPointer<LipoManager> m_manager;
    ToolScanQueueBinding m_queue{ZirezuvSidebarItem::appThinning};
    LipoAppRowsModel m_rows;
    bool m_forceIntro = false;
    QString m_searchText;
    QSet<LipoFilter> m_filters{LipoFilter::biggestSavings};
    QSet<QString> m_selected;
    ScanDepth m_selectedDepth = ScanDepth::safe;
    std::optional<Request> m_optSheet;
    bool m_optSheetShown = false;              // presented and not yet dismissed
    std::optional<Request> m_pendingSensitive; // handed over while the mode sheet was still closing
    std::optional<Request> m_sensitiveSheet;
    QList<LipoAppModel> m_pendingRunningApps;
    LipoModeSet m_pendingRunningModes;
    bool m_runningAlertOpen = false;
    std::optional<ValidationReport> m_validation;
    bool m_settingsOpen = false;
    bool m_backupManagerOpen = false;
    QList<LipoBackupItem> m_backupItems;
    quint64 m_backupListing = 0; // the latest pruning and listing asked for
    std::optional<QString> m_backupResultKey;
    bool m_backupResultOpen = false;
    bool m_running = false;
};

} // namespace sz::thinning
