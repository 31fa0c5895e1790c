#pragma once

#include "dashboard/DashboardRules.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace sz {
class Defaults;
}

namespace sz::dashboard {

// Where the dashboard's figures come from: a typed snapshot of every tool that exists (a tool
// never made reads as empty), and a way to hear that some tool's published state changed.
struct DashboardSources {
    std::function<ToolFigures()> read;
    // Called once; `changed` is to run on the main thread after any tool changed, for as long as
    // `context` lives.
    std::function<void(QObject* context, std::function<void()> changed)> observe;
};

// The home dashboard's state over the scene's tool managers: the window's run state comes in
// through the writable fields, the figures and texts go out. The figures are computed here once
// per change of a manager, a setting or the run state (at most once per turn of the event loop)
// and kept until the next one, so the screen only reads finished values. Main thread.
class DashboardScreenState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isGlobalScanning READ isGlobalScanning WRITE setIsGlobalScanning NOTIFY runChanged)
    Q_PROPERTY(bool isGlobalScanComplete READ isGlobalScanComplete WRITE setIsGlobalScanComplete NOTIFY runChanged)
    Q_PROPERTY(bool isBulkCleaning READ isBulkCleaning WRITE setIsBulkCleaning NOTIFY runChanged)
    Q_PROPERTY(qint64 cleanedBytesSoFar READ cleanedBytesSoFar WRITE setCleanedBytesSoFar NOTIFY runChanged)
    // Module key to "pending", "running" or "complete".
    Q_PROPERTY(QVariantMap scanModuleStatuses READ scanModuleStatuses WRITE setScanModuleStatuses NOTIFY runChanged)
    // Module key to the depth raw value its finished scan ran at.
    Q_PROPERTY(QVariantMap scanModuleConfidence READ scanModuleConfidence WRITE setScanModuleConfidence NOTIFY runChanged)
    // The server's tool availability (key to Bool).
    Q_PROPERTY(QVariantMap toolAvailability READ toolAvailability WRITE setToolAvailability NOTIFY runChanged)

    Q_PROPERTY(QString automaticScanDepth READ automaticScanDepth WRITE setAutomaticScanDepth NOTIFY figuresChanged)
    Q_PROPERTY(QColor automaticScanColor READ automaticScanColor NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList visibleModules READ visibleModules NOTIFY figuresChanged)
    Q_PROPERTY(QStringList selectedCustomScanModules READ selectedCustomScanModules NOTIFY figuresChanged)
    Q_PROPERTY(QString scanContextText READ scanContextText NOTIFY figuresChanged)
    Q_PROPERTY(QString currentStepText READ currentStepText NOTIFY figuresChanged)
    Q_PROPERTY(int fileFindingsCount READ fileFindingsCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 thinningSavingsBytes READ thinningSavingsBytes NOTIFY figuresChanged)
    Q_PROPERTY(qint64 safeCleanBytes READ safeCleanBytes NOTIFY figuresChanged)
    // The summary's "found" figure: the sum of its cards.
    Q_PROPERTY(qint64 foundBytes READ foundBytes NOTIFY figuresChanged)
    // A tool scan waits in the scene's scan queue.
    Q_PROPERTY(bool isToolScanQueued READ isToolScanQueued WRITE setIsToolScanQueued NOTIFY runChanged)
    // The machine's model name as its firmware gives it.
    Q_PROPERTY(QString marketingName READ marketingName WRITE setMarketingName NOTIFY runChanged)
    Q_PROPERTY(bool isDashboardBusy READ isDashboardBusy NOTIFY figuresChanged)
    Q_PROPERTY(bool canStartScan READ canStartScan NOTIFY figuresChanged)
    Q_PROPERTY(bool isFirstLaunch READ isFirstLaunch NOTIFY figuresChanged)
    // The progress screen: done / tracked, its truncated percentage, one row per tracked tool
    // ({key, title, status, isActive}) and whether the abort button is shown.
    Q_PROPERTY(double progressValue READ progressValue NOTIFY figuresChanged)
    Q_PROPERTY(int progressPercent READ progressPercent NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList checklist READ checklist NOTIFY figuresChanged)
    Q_PROPERTY(bool showsAbort READ showsAbort NOTIFY figuresChanged)
    // The machine's name in the progress and summary titles ("Mac" until known).
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY runChanged)
    // The summary's result cards ({key, title, icon, color, value, subtitle, confidence, target, delay}).
    Q_PROPERTY(QVariantList summaryCards READ summaryCards NOTIFY figuresChanged)
    Q_PROPERTY(QString summaryScanLine READ summaryScanLine NOTIFY figuresChanged)
    // The custom-scan panel's rows ({key, settingKey, title, description, icon, durationTag,
    // durationColor, isSelected, isUnavailable}).
    Q_PROPERTY(QVariantList customScanRows READ customScanRows NOTIFY figuresChanged)
    Q_PROPERTY(QString welcomeText READ welcomeText NOTIFY figuresChanged)
    // The screen's custom-scan panel is open (the screen writes it).
    Q_PROPERTY(bool isCustomScanOpen READ isCustomScanOpen WRITE setIsCustomScanOpen NOTIFY runChanged)
    Q_PROPERTY(bool showsUpdatePill READ showsUpdatePill NOTIFY figuresChanged)
    Q_PROPERTY(bool showsNoticesPill READ showsNoticesPill NOTIFY figuresChanged)
    Q_PROPERTY(int unreadNoticesCount READ unreadNoticesCount NOTIFY figuresChanged)
public:
    // Both sources are needed: a dashboard without them would show nothing and never change.
    DashboardScreenState(DashboardSources sources, Defaults& defaults, QObject* parent = nullptr);

    bool isGlobalScanning() const { return m_isGlobalScanning; }
    void setIsGlobalScanning(bool v);
    bool isGlobalScanComplete() const { return m_isGlobalScanComplete; }
    void setIsGlobalScanComplete(bool v);
    bool isBulkCleaning() const { return m_isBulkCleaning; }
    void setIsBulkCleaning(bool v);
    qint64 cleanedBytesSoFar() const { return m_cleanedBytesSoFar; }
    void setCleanedBytesSoFar(qint64 v);
    QVariantMap scanModuleStatuses() const { return m_statuses; }
    void setScanModuleStatuses(const QVariantMap& v);
    QVariantMap scanModuleConfidence() const { return m_confidence; }
    void setScanModuleConfidence(const QVariantMap& v);
    QVariantMap toolAvailability() const { return m_availability; }
    void setToolAvailability(const QVariantMap& v);

    QString automaticScanDepth() const;
    void setAutomaticScanDepth(const QString& raw);
    QColor automaticScanColor() const;
    QVariantList visibleModules() const;
    QStringList selectedCustomScanModules() const;
    QString scanContextText() const;
    QString currentStepText() const;
    int fileFindingsCount() const;
    qint64 thinningSavingsBytes() const;
    qint64 safeCleanBytes() const { return bulkCleanBytes(BulkCleanMode::safe); }
    qint64 foundBytes() const { return figures().found; }
    qint64 bulkCleanBytes(BulkCleanMode mode) const;
    Q_INVOKABLE qint64 bulkCleanBytesForMode(const QString& mode) const;
    bool isToolScanQueued() const { return m_isToolScanQueued; }
    void setIsToolScanQueued(bool v);
    QString marketingName() const { return m_marketingName; }
    void setMarketingName(const QString& v);
    bool isDashboardBusy() const;
    bool canStartScan() const;
    // True for the life of this dashboard when it was the first to come on screen on this machine.
    bool isFirstLaunch() const { return m_isFirstLaunch; }
    QString welcomeText() const;
    bool isCustomScanOpen() const { return m_isCustomScanOpen; }
    void setIsCustomScanOpen(bool v);
    bool showsUpdatePill() const { return figures().pills.update; }
    bool showsNoticesPill() const { return figures().pills.notices; }
    int unreadNoticesCount() const { return figures().tools.unreadNotices; }
    // Run each time the start screen comes on screen: the first time ever, marks the machine as
    // launched before and makes this dashboard greet a new user.
    Q_INVOKABLE void markFirstLaunch();

    double progressValue() const { return figures().progress.value; }
    int progressPercent() const { return figures().progress.percent; }
    QVariantList checklist() const;
    bool showsAbort() const { return figures().progress.showsAbort; }
    QString deviceName() const { return deviceDisplayName(m_marketingName); }
    QVariantList summaryCards() const;
    QString summaryScanLine() const;
    QVariantList customScanRows() const;
    // A row's click: flips its stored choice, unless the tool is switched off.
    Q_INVOKABLE void toggleCustomScanModule(const QString& key);
    // Whether a raise of the window's custom-scan trigger to `value` opens the panel: once per
    // new value above 0, and only while some tool is shown.
    Q_INVOKABLE bool takeCustomScanTrigger(int value);
    // The abort button of the progress screen: asks every scan and the cleanup to stop.
    Q_INVOKABLE void requestAbort();

    // The inputs and the snapshot the figures were last computed from.
    DashboardInputs inputs() const;
    const ToolFigures& tools() const;
    // How many times the figures were computed (a test reads it to see the cache at work).
    int computeCount() const { return m_computeCount; }

signals:
    void runChanged();
    void figuresChanged();

private slots:
    void invalidate();

private:
    struct Figures {
        ToolFigures tools;
        QList<ShownModule> visible;
        QSet<QString> custom;
        QString scanContext;
        QString currentStep;
        dashboard::FileFindings fileFindings;
        dashboard::Findings cleanup;
        qint64 found = 0;
        qint64 thinning = 0;
        qint64 clean[3] = {0, 0, 0};
        ProgressFigures progress;
        QList<SummaryCard> cards;
        QList<CustomScanRow> customRows;
        InfoPills pills;
    };
    const Figures& figures() const;
    void runStateChanged();
    RunState runState() const;

    DashboardSources m_sources;
    QPointer<Defaults> m_defaults;
    bool m_isGlobalScanning = false;
    bool m_isGlobalScanComplete = false;
    bool m_isBulkCleaning = false;
    qint64 m_cleanedBytesSoFar = 0;
    QVariantMap m_statuses;
    QVariantMap m_confidence;
    QVariantMap m_availability;
    bool m_isToolScanQueued = false;
    bool m_isCustomScanOpen = false;
    QString m_marketingName;
    bool m_isFirstLaunch = false;
    int m_handledCustomScanTrigger = 0;

    mutable std::optional<Figures> m_figures;
    mutable int m_computeCount = 0;
    bool m_notifyPending = false;
};

} // namespace sz::dashboard
