#pragma once

#include "core/CleanupReport.h"
#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "tools/maintenance/MaintenanceEngine.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QVariantMap>

#include <deque>
#include <memory>
#include <stop_token>

namespace sz::maintenance {

// How a task's row shows its status: the badge's words, colour and symbol, its tooltip and the
// two question-mark buttons.
struct RowBadge {
    enum class Tone : int { none, orange, secondary, green, red };
    bool shown = false;
    QString text;   // the badge's main line
    QString detail; // the second line of a skipped task (its reason)
    QString symbol; // the small symbol after the text, or empty
    QString tooltip;
    Tone tone = Tone::none;
    bool timeMachineWarning = false; // the snapshot warning button
    bool reasonButton = false;       // the unavailable reason button
    QString reasonText;              // what that button's popover says
};
RowBadge rowBadge(const MaintenanceTask& task);

// The rows for the screen, changed row by row.
class MaintenanceTaskModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        TypeRole = Qt::UserRole + 1,
        TitleRole,
        DescriptionRole,
        SpeedLabelRole,
        SpeedColorRole,
        SymbolRole,
        StatusRole,
        StatusTextRole,
        SelectedRole,
        BadgeShownRole,
        BadgeTextRole,
        BadgeDetailRole,
        BadgeSymbolRole,
        BadgeTooltipRole,
        BadgeToneRole,
        TimeMachineWarningRole,
        ReasonButtonRole,
        ReasonTextRole,
    };
    explicit MaintenanceTaskModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Every task, in the order of allTaskTypes(); the rows are only those with a counterpart on
    // this system.
    const QList<MaintenanceTask>& tasks() const { return m_tasks; }
    void setTask(int taskIndex, const MaintenanceTask& task);
    // Texts looked up again (after a language change).
    void refreshTexts();

private:
    QList<MaintenanceTask> m_tasks;
    QList<int> m_shown; // indexes into m_tasks, one a row
};

// The maintenance tool: the eight tasks with their states, the diagnosis of all of them at once
// and the execution of the selected ones, with a report per execution. One operation runs at a
// time: a diagnosis asked for during a diagnosis joins it, any other request waits for the running
// operation to end. Published state changes on the main thread only; diagnoses and executions
// run on worker threads and a result that comes after the manager is gone changes nothing.
class MaintenanceManager : public QObject, public InterruptibleWork, public Tool {
    Q_OBJECT
    Q_PROPERTY(QObject* tasks READ tasksModel CONSTANT)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY stateChanged)
    Q_PROPERTY(bool isExecuting READ isExecuting NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(double executionProgress READ executionProgress NOTIFY stateChanged)
    Q_PROPERTY(QString currentlyExecutingTaskName READ currentlyExecutingTaskName NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool allUnchecked READ allUnchecked NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionSummaryText READ selectionSummaryText NOTIFY selectionChanged)
    Q_PROPERTY(QString executeButtonText READ executeButtonText NOTIFY selectionChanged)
public:
    explicit MaintenanceManager(QObject* parent = nullptr);
    explicit MaintenanceManager(MaintenanceServices services, QObject* parent = nullptr);
    ~MaintenanceManager() override;

    QObject* tasksModel() { return &m_model; }
    const QList<MaintenanceTask>& tasks() const { return m_model.tasks(); }
    const MaintenanceTask& task(MaintenanceTaskType type) const;
    bool isScanning() const override { return m_isScanning; }
    bool isExecuting() const { return m_isExecuting; }
    // The main window's abort: the busy flags go down. The diagnosis or the privileged run already
    // going on ends on its own (and still reports); operations stay one at a time.
    void stopScanning();
    void stopExecuting();
    bool hasScanned() const override { return m_hasScanned; }
    double executionProgress() const { return m_executionProgress; }
    QString currentlyExecutingTaskName() const { return m_currentName; }
    int selectedCount() const;
    bool allUnchecked() const;
    QString selectionSummaryText() const;
    QString executeButtonText() const;
    MaintenanceEngine& engine() { return *m_engine; }

    // `done` runs on the main thread when the diagnosis (or the one it joined) has been applied.
    void runDiagnosticScan(std::function<void()> done);
    Q_INVOKABLE void runDiagnosticScan() { runDiagnosticScan({}); }
    // A tool's scan here is the diagnosis; it removes nothing by selection.
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    void cancelScan() override { stopScanning(); }
    qint64 selectedBytes() const override { return 0; }
    ToolStatus status(ZirezuvSidebarItem item) const override;
    void abortWork() override;
    // `done` runs on the main thread after the report was posted (at once when nothing is selected).
    void executeSelectedTasks(std::function<void()> done);
    Q_INVOKABLE void executeSelectedTasks() { executeSelectedTasks({}); }
    // The end of the program: no task after the one in hand starts (a running helper is not
    // killed), and the report says what ran.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isExecuting; }
    // The screen's execute button: with "requireTouchIDForCleanup" on, only after the user proved
    // they are the owner; a refused or unavailable check ends it silently.
    Q_INVOKABLE void authorizeAndExecute();
    Q_INVOKABLE void toggleSelection(const QString& typeRawValue);
    void toggleSelection(MaintenanceTaskType type);
    Q_INVOKABLE void deselectAll();
    // The interface language changed: the rows' texts follow.
    Q_INVOKABLE void refreshTexts() { m_model.refreshTexts(); }

    QString summaryLine(MaintenanceTaskType type) const;
    CleanupItemResult itemResult(MaintenanceTaskType type) const;

signals:
    void stateChanged();
    void selectionChanged();
    void diagnosisFinished();
    void executionFinished();
    // The folders the tasks that ran may have removed files from, before executionFinished.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    enum class Op { Diagnosis, Execution };
    struct Pending {
        Op op;
        std::vector<std::function<void()>> waiters;
    };
    void enqueue(Op op, std::function<void()> done);
    void start(Pending p);
    void startDiagnosis();
    bool startExecution(); // false when nothing is selected
    void finishCurrent();
    void setStatus(MaintenanceTaskType type, const MaintenanceTaskStatus& status);
    void setSelected(MaintenanceTaskType type, bool selected);
    void reportCleanedFolders(const QList<MaintenanceTaskType>& selection);
    void postReport(const QList<MaintenanceTaskType>& selection);

    MaintenanceServices m_s;
    std::shared_ptr<MaintenanceEngine> m_engine;
    MaintenanceTaskModel m_model;
    bool m_isScanning = false;
    bool m_isExecuting = false;
    bool m_hasScanned = false;
    bool m_interrupted = false;
    std::stop_source m_executionStop;
    double m_executionProgress = 0;
    QString m_currentName;
    std::optional<Pending> m_running;
    std::deque<Pending> m_queue;
};

} // namespace sz::maintenance
