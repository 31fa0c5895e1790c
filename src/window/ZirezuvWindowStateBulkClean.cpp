// The one-click cleanup: its request and warning, the run the bulk runner makes through the
// window's BulkHost, and stopping it.
#include "window/ZirezuvWindowState.h"
#include "window/ZirezuvWindowStateBulkHost.h"

namespace sz::window {

void ZirezuvWindowState::interruptWork()
{
    if (m_bulkRunActive && m_bulkRunner)
        m_bulkRunner->stopAfterCurrentTool();
}

void ZirezuvWindowState::cancelBulkRun()
{
    m_bulkRunActive = false;
    if (m_bulkRunner)
        m_bulkRunner->cancel();
}

void ZirezuvWindowState::setBulkCleaning(bool on)
{
    if (m_isBulkCleaning == on)
        return;
    m_isBulkCleaning = on;
    emit scanStateChanged();
    refreshDerived();
}

void ZirezuvWindowState::handleBulkCleanRequest(BulkCleanMode mode)
{
    if (mode == BulkCleanMode::safe) {
        startBulkClean(mode);
        return;
    }
    m_pendingBulkCleanMode = mode;
    m_showingBulkCleanWarning = true;
    emit bulkCleanWarningChanged();
}

void ZirezuvWindowState::handleBulkCleanRequest(const QString& mode)
{
    if (const auto m = bulkCleanModeFromText(mode))
        handleBulkCleanRequest(*m);
}

void ZirezuvWindowState::startBulkClean(BulkCleanMode mode)
{
    // A scan or another run holds the window: the request is dropped.
    if (m_isGlobalScanning || m_isBulkCleaning || m_bulkRunActive)
        return;
    // The batch removes what cannot be restored: its run passes the clean-up gate once, before it
    // selects anything, so the window does not ask a second time.
    runBulkClean(mode);
}

void ZirezuvWindowState::runBulkClean(BulkCleanMode mode)
{
    if (m_isBulkCleaning || m_bulkRunActive)
        return;
    m_batchCleanupReports.clear();
    m_batchCleanedBytes = 0;
    m_isBulkCleaning = true;
    m_bulkRunActive = true;
    setGlobalScanning(true, false);
    static const QStringList kBulkModules{QStringLiteral("caches"), QStringLiteral("trashdownloads"), QStringLiteral("largefiles"),
        QStringLiteral("duplicatefiles"), QStringLiteral("oldfiles"), QStringLiteral("privacysweep"), QStringLiteral("storage")};
    const QStringList enabled = m_work->enabledScanModules();
    QStringList runSet;
    for (const QString& m : kBulkModules)
        if (enabled.contains(m))
            runSet << m;
    resetScanModuleStatuses(m_work->orderedScanModules(runSet));
    if (!m_bulkRunner) {
        // No tool can be cleaned here: the run ends at once with nothing gathered.
        m_bulkHost->finishBulkClean(QVariantMap{{QStringLiteral("toolReports"), QVariantList()}});
        return;
    }
    m_bulkRunner->start(mode, runSet, *m_bulkHost);
}

void ZirezuvWindowState::confirmBulkClean()
{
    m_showingBulkCleanWarning = false;
    const auto mode = m_pendingBulkCleanMode;
    if (mode)
        startBulkClean(*mode);
    m_pendingBulkCleanMode.reset();
    emit bulkCleanWarningChanged();
}

void ZirezuvWindowState::cancelBulkClean()
{
    m_showingBulkCleanWarning = false;
    m_pendingBulkCleanMode.reset();
    emit bulkCleanWarningChanged();
}

} // namespace sz::window
