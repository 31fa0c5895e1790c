// The window's own scans: global and custom runs on a monitor thread, their progress applied on
// the main thread, the permission setup that may come first, and resetting what a run left.
#include "window/ZirezuvWindowState.h"
#include "platform/SettingsKeys.h"

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/MainThread.h"

#include <QPointer>

namespace sz::window {

// ---- Progress: worker reports, applied on the main thread in the order they were made ----

class ZirezuvWindowState::Progress final : public ScanProgress {
public:
    // The run number is fixed here, so each report carries the number of the run that made it,
    // however late it is applied.
    Progress(ZirezuvWindowState* state, quint64 run) : m_state(state), m_run(run) {}

    void setModuleStatus(const QString& module, ScanStatus status) override
    {
        post([module, status](ZirezuvWindowState* s, quint64 run) { s->applyModuleStatus(run, module, status); });
    }
    void setModuleConfidence(const QString& module, ScanDepth depth) override
    {
        post([module, depth](ZirezuvWindowState* s, quint64 run) { s->applyModuleConfidence(run, module, depth); });
    }
    // Goes through the same queue as the statuses, so the end is applied after every report the
    // run posted before it.
    void finish()
    {
        post([](ZirezuvWindowState* s, quint64 run) { s->applyFinish(run); });
    }

private:
    // Every report goes through the main thread's queue, so reports arrive in the order made.
    void post(std::function<void(ZirezuvWindowState*, quint64)> apply)
    {
        // The closure takes copies and not this object, so a report still in the queue may outlive
        // its Progress. Whether the window state still exists is checked on the main thread, just
        // before the report is applied.
        QPointer<ZirezuvWindowState> state = m_state;
        const quint64 run = m_run;
        MainThread::post([state, run, apply = std::move(apply)] {
            if (state)
                apply(state, run);
        });
    }

    QPointer<ZirezuvWindowState> m_state;
    quint64 m_run;
};

// ---- scans ----

void ZirezuvWindowState::setGlobalScanning(bool scanning, bool complete)
{
    // Both flags must match for the call to do nothing. A start after a finished run goes from
    // (false, true) to (true, false) and so tells its listeners once.
    if (m_isGlobalScanning == scanning && m_isGlobalScanComplete == complete)
        return;
    m_isGlobalScanning = scanning;
    m_isGlobalScanComplete = complete;
    emit scanStateChanged();
    publishSidebar();
    refreshDerived();
}

void ZirezuvWindowState::setShowingPermissionSetup(bool on)
{
    if (m_showingPermissionSetup == on)
        return;
    m_showingPermissionSetup = on;
    emit permissionSetupChanged();
}

// The answer on permissions comes through a callback, so the window state may be gone by then. If
// something is still open, the request is remembered and completePermissionSetup carries it out.
void ZirezuvWindowState::requestGlobalScan()
{
    QPointer<ZirezuvWindowState> self = this;
    m_services->checkAllPermissions([self](bool allHandled) {
        if (!self)
            return;
        if (allHandled) {
            sz::prefs::write(self->m_defaults, sz::prefs::permissionSetupCompleted, true);
            self->startGlobalScan();
            return;
        }
        // The two pending requests exclude each other: the later one replaces the earlier, here
        // and in requestCustomScan.
        self->m_pendingGlobalScanRequested = true;
        self->m_pendingCustomScanModules.reset();
        self->setShowingPermissionSetup(true);
    });
}

void ZirezuvWindowState::requestCustomScan(const QStringList& modules)
{
    QPointer<ZirezuvWindowState> self = this;
    m_services->checkAllPermissions([self, modules](bool allHandled) {
        if (!self)
            return;
        if (allHandled) {
            sz::prefs::write(self->m_defaults, sz::prefs::permissionSetupCompleted, true);
            self->startCustomScan(modules);
            return;
        }
        self->m_pendingGlobalScanRequested = false;
        self->m_pendingCustomScanModules = modules;
        self->setShowingPermissionSetup(true);
    });
}

// Statuses are kept as a list and not a map, so they stay in the order given.
void ZirezuvWindowState::resetScanModuleStatuses(const QStringList& ordered)
{
    m_moduleStatuses.clear();
    for (const QString& m : ordered)
        m_moduleStatuses.emplace_back(m, ScanStatus::pending);
    m_moduleConfidence.clear();
    emit scanStateChanged();
    refreshDerived();
}

void ZirezuvWindowState::startMonitor(std::function<void(ScanProgress&, std::stop_token)> body)
{
    // A new number makes reports still queued from an earlier run stale. If run 4 was stopped and
    // run 5 begins, a late status carrying 4 no longer equals m_activeRun and is dropped.
    const quint64 run = ++m_runGeneration;
    m_activeRun = run;
    auto progress = std::make_shared<Progress>(this, run);
    auto work = m_work; // keeps the work alive for the thread
    // The old task has to be retired while m_monitorTask still refers to it; the next statement
    // overwrites the handle.
    retireMonitorTask();
    m_monitorTask = std::make_shared<BackgroundTask>([progress, work, body = std::move(body)](std::stop_token stop) {
        body(*progress, stop);
        // A stopped run posts no end, so whoever stops it must set the scanning flags, as
        // resetScanState does. A stop that comes after this check is caught by isCancelled in
        // applyFinish.
        if (!stop.stop_requested())
            progress->finish();
    });
}

void ZirezuvWindowState::startGlobalScan()
{
    // A start during a scan or a one-click cleanup does nothing and is not remembered for later.
    if (m_isGlobalScanning || m_bulkRunActive)
        return;
    setGlobalScanning(true, false);
    m_activeScanConfidence = scanDepthFromText(sz::prefs::read(m_defaults, sz::prefs::automaticScanDepth));
    m_currentScanStartTime = m_clock.now();
    const QStringList enabled = m_work->enabledScanModules();
    QStringList modules;
    // Keeps the order of globalScanModules and drops what is not enabled. Unlike in
    // startCustomScan, an empty result still starts a run.
    for (const QString& m : m_work->globalScanModules(m_activeScanConfidence))
        if (enabled.contains(m))
            modules << m;
    resetScanModuleStatuses(m_work->orderedScanModules(modules));
    // A tool that holds results of this depth (or of a deeper one) is not scanned again: the run
    // marks it complete. Running again from the summary clears the markers first.
    const ScanDepth depth = m_activeScanConfidence;
    // The thread's closure holds the work object and plain copies, not the window state, which is
    // touched only through the posted reports.
    auto work = m_work;
    startMonitor([work, modules, depth](ScanProgress& p, std::stop_token stop) { work->runGlobalScan(modules, depth, p, stop); });
}

void ZirezuvWindowState::startCustomScan(const QStringList& requested)
{
    if (m_isGlobalScanning || m_bulkRunActive)
        return;
    // Walks the enabled modules and not the request, so their order decides and unknown or
    // repeated names fall away: with a, b, c enabled, a request for c, x, a, a gives a, c.
    QStringList modules;
    for (const QString& m : m_work->enabledScanModules())
        if (requested.contains(m))
            modules << m;
    // Leaves before the first change of state, so the results of an earlier run stay on show.
    if (modules.isEmpty())
        return;
    setGlobalScanning(true, false);
    m_activeScanConfidence = scanDepthFromText(sz::prefs::read(m_defaults, sz::prefs::automaticScanDepth));
    m_currentScanStartTime = m_clock.now();
    resetScanModuleStatuses(m_work->orderedScanModules(modules));
    const ScanDepth depth = m_activeScanConfidence;
    auto work = m_work;
    startMonitor([work, modules, depth](ScanProgress& p, std::stop_token stop) { work->runCustomScan(modules, depth, p, stop); });
}

void ZirezuvWindowState::applyModuleStatus(quint64 run, const QString& module, ScanStatus status)
{
    // The number alone is not enough: resetScanState cancels the task but leaves the run number as
    // it is, so a report already queued still matches and only the cancelled handle turns it away.
    if (run != m_activeRun || !m_monitorTask || m_monitorTask->isCancelled())
        return;
    setModuleStatus(module, status);
}

void ZirezuvWindowState::setModuleStatus(const QString& module, ScanStatus status)
{
    bool found = false;
    for (auto& entry : m_moduleStatuses)
        if (entry.first == module) {
            entry.second = status;
            found = true;
        }
    // A module that was not in the list at the start is added at its end, so its status is not
    // lost.
    if (!found)
        m_moduleStatuses.emplace_back(module, status);
    emit scanStateChanged();
    refreshDerived();
}

void ZirezuvWindowState::applyModuleConfidence(quint64 run, const QString& module, ScanDepth depth)
{
    if (run != m_activeRun || !m_monitorTask || m_monitorTask->isCancelled())
        return;
    m_moduleConfidence.insert(module, depth);
    emit scanStateChanged();
}

void ZirezuvWindowState::applyFinish(quint64 run)
{
    if (run != m_activeRun || !m_monitorTask || m_monitorTask->isCancelled())
        return;
    // The run counts as complete whatever the single module statuses say at this point.
    setGlobalScanning(false, true);
}

void ZirezuvWindowState::resetScanState()
{
    // Keeping the cancelled handle lets the apply methods recognise and drop reports that are
    // still queued.
    if (m_monitorTask)
        m_monitorTask->cancel(); // the handle stays
    // A one-click cleanup under way goes on to its end and shows its record.
    m_isGlobalScanComplete = false;
    // The flags are written directly and not through setGlobalScanning, which would stay silent if
    // they were already false, although the module lists are emptied here as well.
    m_isGlobalScanning = false;
    m_isBulkCleaning = false;
    m_moduleStatuses.clear();
    m_moduleConfidence.clear();
    emit scanStateChanged();
    publishSidebar();
    refreshDerived();
}

void ZirezuvWindowState::resetGlobalScan()
{
    // The tools keep what they found; only their "scanned" markers go, so the run that follows
    // scans each of them again instead of taking the old results for its own.
    m_tools->clearScanMarkers(
        {QStringLiteral("lipo"), QStringLiteral("bgservices"), QStringLiteral("caches"), QStringLiteral("trashdownloads"),
            QStringLiteral("largefiles"), QStringLiteral("duplicatefiles"), QStringLiteral("oldfiles"), QStringLiteral("privacysweep")});
    resetScanState();
}

void ZirezuvWindowState::runScanAgain()
{
    // Has to come first: while m_isGlobalScanning is set, startGlobalScan returns at once.
    resetGlobalScan();
    startGlobalScan();
}

void ZirezuvWindowState::completePermissionSetup(ScanType type)
{
    sz::prefs::write(m_defaults, sz::prefs::permissionSetupCompleted, true);
    setShowingPermissionSetup(false);
    setSelection(std::nullopt);
    // A remembered custom request wins over the type passed in: with caches pending, even the
    // automatic type scans just caches.
    if (m_pendingCustomScanModules) {
        // Copied before the reset, which destroys the list it is read from.
        const QStringList modules = *m_pendingCustomScanModules;
        m_pendingCustomScanModules.reset();
        m_pendingGlobalScanRequested = false;
        startCustomScan(modules);
        return;
    }
    // The custom type with nothing pending only leads to the dashboard, where no scan starts by
    // itself. With a global scan pending, that scan runs in spite of the type.
    if (type == ScanType::custom && !m_pendingGlobalScanRequested)
        return;
    m_pendingGlobalScanRequested = false;
    startGlobalScan();
}

void ZirezuvWindowState::completePermissionSetup(const QString& type)
{
    // Any text other than "custom" counts as automatic.
    completePermissionSetup(type == QLatin1String("custom") ? ScanType::custom : ScanType::automatic);
}

} // namespace sz::window
