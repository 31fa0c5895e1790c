#pragma once

#include "core/ScanDepth.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace sz {
class CleanupReport;
}

// The one-click cleanup as the window starts it and follows it: the mode, the runner Home's
// cleanup implements (BatchCleanup.h) and the host the window gives the run.
namespace sz::dashboard {

enum class BulkCleanMode { safe, complete, advanced };
// "safe", "complete", "advanced"; nothing for any other text.
QString bulkCleanModeText(BulkCleanMode mode);
std::optional<BulkCleanMode> bulkCleanModeFromText(const QString& text);

// What a one-click cleanup run reaches of the window. Main thread.
class BulkCleanHost {
public:
    virtual ~BulkCleanHost() = default;
    virtual void setBulkModuleStatus(const QString& module, ScanStatus status) = 0;
    // A report the run makes itself (the storage step's summary): it joins the batch, not the
    // history. The tools' reports join the batch as they are posted.
    virtual void addBatchReport(const CleanupReport& report) = 0;
    // The reports gathered so far, in arrival order.
    virtual QList<CleanupReport> batchReports() const = 0;
    // The authentication was refused: nothing was selected or removed.
    virtual void abandonBulkClean() = 0;
    // The run's end: `record` is the batch report as the report sheet reads it.
    virtual void finishBulkClean(const QVariant& record) = 0;
};

// Runs one-click cleanups. start() returns at once; the run (the authentication gate, the
// selection for the mode, the tools of the run set one after another, the startup volume check,
// the record) goes on in later turns of the main thread and reaches the window only through
// `host`, which outlives the runner. A new start() or cancel() ends the previous run: no later
// step of it starts and it calls `host` no more.
class BulkCleanRunner {
public:
    virtual ~BulkCleanRunner() = default;
    virtual void start(BulkCleanMode mode, const QStringList& runSet, BulkCleanHost& host) = 0;
    virtual void cancel() = 0;
    // The user stopped the run: the tool that cleans now stops after the item in hand, no later
    // tool starts, and the run ends with the record of what it gathered. A run still at its
    // authentication ends as refused: nothing was selected or removed.
    virtual void stop() { cancel(); }
    // The program ends: the same, without the completion's sound and notification.
    virtual void stopAfterCurrentTool() { cancel(); }
};

} // namespace sz::dashboard
