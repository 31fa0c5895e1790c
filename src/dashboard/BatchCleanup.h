#pragma once

#include "core/CleanupReport.h"
#include "dashboard/BulkClean.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace sz {
class Authenticator;
class Clock;
class Defaults;
} // namespace sz

// The one-click cleanup: the selection each mode makes in every tool, the run that cleans the
// tools one after another behind the authentication gate, and the record it ends with.
namespace sz::dashboard {

using sz::ScanStatus;

// What a mode selects in each tool before anything is removed. Large, duplicate and old files,
// the user's own, are selected only in the advanced mode; the privacy selection is left as the
// scan made it (the run removes only the traces marked safe).
struct SelectionPlan {
    ScanDepth cacheDepth = ScanDepth::safe; // the caches' own selection rule at this depth
    bool selectTrash = true;
    bool selectDownloads = false;
    bool selectUserFiles = false; // every large and old file, all copies but the first of each duplicate group
    // Of what the rule above selects, only what the user has selected now: the safe mode asks
    // nothing first, so it takes nothing its Cleanup card on Home does not show.
    bool keepsUserSelection = false;
};
SelectionPlan selectionPlan(BulkCleanMode mode);

// One file tool as the one-click cleanup cleans it. Main thread.
class CleanTool {
public:
    virtual ~CleanTool() = default;
    // "caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles" or "privacysweep".
    virtual QString moduleKey() const = 0;
    // Sets what the mode cleans of this tool.
    virtual void selectForMode(BulkCleanMode mode) = 0;
    // After the run (or when it stops): the tool's own selection of before selectForMode, over
    // what is left, so the tool shows what is still there and still selected rather than the
    // run's choice. A tool that keeps no selection of its own does nothing.
    virtual void restoreSelection() {}
    // What a clean now would remove; the run cleans the tool only when it is above 0.
    virtual qint64 selectedBytes() const = 0;
    // Removes what is selected. `done` runs once on the main thread, on a later turn, when the
    // clean-up has ended. The tool posts its report as its report setting lets it, and a report
    // it posts reaches the window (and the batch) before `done` runs; one its setting holds back
    // is in no batch.
    virtual void clean(BulkCleanMode mode, std::function<void()> done) = 0;
    // Asks a clean-up under way to stop at its next check (not every tool can).
    virtual void requestStop() {}
};

// The verification of the startup volume at the end of a run. Main thread.
class StartupVolumeCheck {
public:
    virtual ~StartupVolumeCheck() = default;
    // `done` runs once on a later turn with the verdict of this verification: true when the
    // volume was found sound, false when it needs attention, nothing when no verification ran
    // (no startup volume, no checker on this system, stopped).
    virtual void verify(std::function<void(std::optional<bool> verdict)> done) = 0;
    virtual int volumeCount() const = 0;
};

// The figures the end of a run reads for the health score.
struct HealthInputs {
    qint64 cacheBytes = 0;
    qint64 inactiveRAM = 0;
    qint64 trashBytes = 0;
    bool maintenancePending = false;
    bool duplicatesFound = false;
};

// What the memory line of the record reads.
struct MemoryFacts {
    bool shown = true; // "showTool_ram"
    bool hasAnalyzed = false;
    QString inactiveText; // the inactive memory in the memory style, when analysed
};

// The services the end of a run reaches. Main thread.
class BatchServices {
public:
    virtual ~BatchServices() = default;
    virtual HealthInputs healthInputs() = 0;
    virtual MemoryFacts memoryFacts() = 0;
    virtual void recordCleanup(const QString& module, qint64 bytes) = 0;
    virtual void unlockFirstFlight() = 0;
    // The score from the inputs and the last scan date set to `now`.
    virtual void updateHealth(const HealthInputs& inputs, const QDateTime& now) = 0;
    virtual void playCompletionSound() = 0;
    // The completion notification for the whole run, from its totals.
    virtual void notifyCompletion(const CleanupReport& totals) = 0;
};

// ---- The record ----

// How the startup volume came out of the run.
enum class VolumeOutcome { ok, attention, notChecked };
VolumeOutcome volumeOutcome(std::optional<bool> verdict);
QString volumeOutcomeText(VolumeOutcome outcome);

struct BatchCleanupReport {
    QUuid id;
    QString modeTitle;
    qint64 totalItemsRemoved = 0;
    qint64 totalBytesFreed = 0; // leaves out the bytes of steps whose files went to the Trash
    QString ramSummary;
    QString storageSummary;
    QList<CleanupReport> toolReports;
    QDateTime date;
};

// A report of a tool that removes files: neither the memory tool's nor the storage summary.
bool isBatchFileToolReport(const CleanupReport& report);

struct RecordInputs {
    bool storageShown = true; // "showTool_storage"
    int volumeCount = 0;
    // This run's verification: nothing when the run had none or it did not run.
    std::optional<bool> volumeVerdict;
    MemoryFacts memory;
};
QString batchModeTitle(BulkCleanMode mode);
QString storageSummaryText(const RecordInputs& in);
QString ramSummaryText(const QList<CleanupReport>& reports, const MemoryFacts& memory);
BatchCleanupReport makeBatchCleanupReport(
    BulkCleanMode mode, const QList<CleanupReport>& reports, const RecordInputs& in, const QDateTime& now);
// The storage step's own row: no items, no bytes, the volume's outcome as its detail.
CleanupReport storageSummaryReport(std::optional<bool> verdict, const QDateTime& now);

// One row of the record's list of steps, decided here so the sheet only draws it.
struct StepRow {
    QString id;
    QString toolName;
    QString icon;        // "checkmark.circle.fill", or "exclamationmark.circle.fill" for a failure
    bool failed = false; // some item failed, or the storage needs attention / was not checked
    bool showsCounts = false;
    qint64 itemsRemoved = 0;
    qint64 bytesFreed = 0;
    QString trailingText; // shown when not showsCounts
};
StepRow stepRow(const CleanupReport& report);
// The record as the report sheet reads it.
QVariantMap batchReportValue(const BatchCleanupReport& record);

// ---- The run ----

// The module keys of a one-click cleanup in their order.
const QStringList& bulkCleanModules();

// Runs one-click cleanups over the tools it is given (tools not landed are simply absent).
// Everything happens on the main thread; the tools' own work runs on their threads.
class BulkCleanRun final : public BulkCleanRunner {
public:
    struct Parts {
        QList<std::shared_ptr<CleanTool>> tools;
        std::shared_ptr<StartupVolumeCheck> volume; // absent: no storage step
        std::shared_ptr<BatchServices> services;
        Defaults* defaults = nullptr;
        Authenticator* authenticator = nullptr;
        Clock* clock = nullptr;
    };
    explicit BulkCleanRun(Parts parts);
    ~BulkCleanRun() override;

    void start(BulkCleanMode mode, const QStringList& runSet, BulkCleanHost& host) override;
    void cancel() override;
    void stop() override;
    void stopAfterCurrentTool() override;

    // The tool of a module key, if it is there.
    CleanTool* tool(const QString& key) const;

private:
    void afterGate(quint64 run, bool allowed);
    void stopRun(bool quietly);
    void step(quint64 run, int index);
    void finish(quint64 run);
    bool current(quint64 run) const { return run == m_run && m_host; }

    Parts m_p;
    QObject m_context; // ends the pending turns with the run
    quint64 m_run = 0;
    BulkCleanHost* m_host = nullptr;
    BulkCleanMode m_mode = BulkCleanMode::safe;
    QStringList m_runSet;
    CleanTool* m_cleaning = nullptr;
    QList<CleanTool*> m_selected; // the tools whose selection this run set
    void restoreSelections();
    std::optional<bool> m_verdict;
    bool m_pastGate = false;
    bool m_stopping = false; // the run ends after the tool in hand
    bool m_quiet = false;    // and without the completion's sound and notification
};

} // namespace sz::dashboard
