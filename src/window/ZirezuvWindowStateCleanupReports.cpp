// Finished clean-ups: the report a tool posts, the history and usage counters it feeds, and the
// report sheets (one tool's and the one-click cleanup's) the window shows and leaves.
#include "window/ZirezuvWindowState.h"

#include "core/Localized.h"
#include "platform/Defaults.h"

namespace sz::window {

// ---- finished clean-ups ----

void ZirezuvWindowState::handleCleanupDidFinish(const QVariant& object)
{
    const auto report = cleanup::reportOf(object);
    if (!report)
        return;
    m_services->addToHistory(*report);
    // A one-click cleanup gathers every report until its run ends, also after a reset.
    if (m_isBulkCleaning || m_bulkRunActive) {
        m_batchCleanupReports.append(*report);
        m_batchCleanedBytes += report->spaceFreedBytes();
        emit scanStateChanged();
        creditUsageCounters(*report);
        return;
    }
    if (report->playSound())
        m_services->playCleanupCompletionSound();
    // Files moved to the Trash are counted when the Trash is emptied, not twice.
    if (report->spaceFreedBytes() > 0)
        m_services->recordCleanup(report->toolName(), report->spaceFreedBytes());
    creditUsageCounters(*report);
    m_services->notifyCleanupCompletion(*report);
    if (report->showSheet()) {
        m_activeCleanupReport = *report;
        emit activeCleanupReportChanged();
    }
}

void ZirezuvWindowState::creditUsageCounters(const CleanupReport& report)
{
    const UsageCounters after = credit(UsageCounters::load(m_defaults), report, localized("shredder_title"));
    after.store(m_defaults);
    if (const auto snapshot = rankingSnapshot(after, m_services->acceptedSuggestionCount()))
        m_services->submitRankingThenTelemetry(*snapshot, snapshot->totalSpaceFreedBytes);
    m_services->checkMetricAchievements();
}

void ZirezuvWindowState::dismissCleanupReport()
{
    m_activeCleanupReport.reset();
    emit activeCleanupReportChanged();
}

void ZirezuvWindowState::returnFromCleanupReport()
{
    if (!m_activeCleanupReport)
        return;
    setSelection(selectionAfterReport(*m_activeCleanupReport, localized("lipo_sidebar_title")));
    m_activeCleanupReport.reset();
    emit activeCleanupReportChanged();
}

void ZirezuvWindowState::setActiveBatchCleanupReport(const QVariant& report)
{
    m_activeBatchCleanupReport = report;
    emit activeBatchCleanupReportChanged();
}

void ZirezuvWindowState::dismissBatchCleanupReport()
{
    setActiveBatchCleanupReport(QVariant());
    setSelection(std::nullopt);
    resetScanState();
}

void ZirezuvWindowState::returnFromBatchCleanupReport()
{
    setSelection(std::nullopt);
    setActiveBatchCleanupReport(QVariant());
    resetScanState();
}

} // namespace sz::window
