#include "window/ZirezuvWindowState.h"

#include "core/Localized.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/MainThread.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPointer>

#include <thread>

namespace sz::window {

using Item = ZirezuvSidebarItem;

namespace {
constexpr const char* kAbortScanRequested = "AbortScanRequested";

std::optional<Item> itemFrom(const QString& raw) { return sidebar::fromRawValue(raw); }

// An absent value reaches QML as undefined, which the row tells apart from an empty text.
QVariant colorValue(const std::optional<QColor>& c) { return c ? QVariant(*c) : QVariant(); }
QVariant textValue(const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(); }
} // namespace

// ---- BackgroundTask ----

BackgroundTask::BackgroundTask(std::function<void(std::stop_token)> body)
    : m_thread([this, body = std::move(body)](std::stop_token stop) {
        body(stop);
        m_finished.store(true, std::memory_order_release);
    })
{
}

// ---- Progress: worker reports, applied on the main thread in the order they were made ----

class ZirezuvWindowState::Progress final : public ScanProgress {
public:
    Progress(ZirezuvWindowState* state, quint64 run) : m_state(state), m_run(run) {}

    void setModuleStatus(const QString& module, ScanStatus status) override
    {
        post([module, status](ZirezuvWindowState* s, quint64 run) { s->applyModuleStatus(run, module, status); });
    }
    void setModuleConfidence(const QString& module, ScanDepth depth) override
    {
        post([module, depth](ZirezuvWindowState* s, quint64 run) { s->applyModuleConfidence(run, module, depth); });
    }
    void finish()
    {
        post([](ZirezuvWindowState* s, quint64 run) { s->applyFinish(run); });
    }

private:
    // Every report goes through the main thread's queue, so reports arrive in the order made.
    void post(std::function<void(ZirezuvWindowState*, quint64)> apply)
    {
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

// ---- BulkHost: the window as a one-click cleanup run sees it ----

class ZirezuvWindowState::BulkHost final : public BulkCleanHost {
public:
    explicit BulkHost(ZirezuvWindowState& s) : m_s(s) {}

    void setBulkModuleStatus(const QString& module, ScanStatus status) override
    {
        if (!m_s.m_isBulkCleaning)
            return;
        m_s.setModuleStatus(module, status);
    }
    void addBatchReport(const CleanupReport& report, bool recordInHistory) override
    {
        if (!m_s.m_isBulkCleaning)
            return;
        for (const CleanupReport& r : m_s.m_batchCleanupReports)
            if (r.id() == report.id())
                return;
        if (recordInHistory)
            m_s.m_services->addToHistory(report);
        m_s.m_batchCleanupReports.append(report);
        m_s.m_batchCleanedBytes += report.spaceFreedBytes();
        emit m_s.scanStateChanged();
        if (recordInHistory)
            m_s.creditUsageCounters(report);
    }
    QList<CleanupReport> batchReports() const override { return m_s.m_batchCleanupReports; }
    void abandonBulkClean() override
    {
        if (!m_s.m_isBulkCleaning)
            return;
        m_s.m_isBulkCleaning = false;
        m_s.setGlobalScanning(false, true);
        emit m_s.scanStateChanged();
    }
    void finishBulkClean(const QVariant& record) override
    {
        if (!m_s.m_isBulkCleaning)
            return;
        m_s.m_isBulkCleaning = false;
        m_s.m_moduleStatuses.clear();
        m_s.m_moduleConfidence.clear();
        m_s.setGlobalScanning(false, false);
        emit m_s.scanStateChanged();
        m_s.refreshDerived();
        m_s.setActiveBatchCleanupReport(record);
        m_s.m_batchCleanupReports.clear();
        m_s.m_batchCleanedBytes = 0;
        emit m_s.scanStateChanged();
    }

private:
    ZirezuvWindowState& m_s;
};

// ---- construction ----

ZirezuvWindowState::ZirezuvWindowState(QObject* parent) : ZirezuvWindowState(Dependencies{}, parent) {}

ZirezuvWindowState::ZirezuvWindowState(Dependencies deps, QObject* parent)
    : QObject(parent)
    , m_defaults(deps.defaults ? *deps.defaults : Defaults::standard())
    , m_center(deps.center ? *deps.center : NotificationCenter::defaultCenter())
    , m_services(deps.services ? deps.services : std::shared_ptr<WindowServices>(makeApplicationServices()))
    , m_tools(deps.tools ? deps.tools : std::shared_ptr<WindowTools>(makeIdleTools()))
    , m_work(deps.work ? deps.work : std::shared_ptr<ScanWork>(makeIdleScanWork()))
    , m_bulkRunner(deps.bulk)
    , m_bulkHost(std::make_unique<BulkHost>(*this))
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_scheduler(deps.scheduler ? deps.scheduler : std::shared_ptr<Scheduler>(makeTimerScheduler()))
{
    if (deps.queue) {
        m_queue = deps.queue;
    } else {
        m_ownedQueue = std::make_unique<ToolScanQueueManager>();
        m_queue = m_ownedQueue.get();
    }
    m_activeScanConfidence = ScanDepth::safe;
    m_lastSignature = scanActivitiesSignature();
    observe();
    QPointer<ZirezuvWindowState> self(this);
    m_tools->observe([self] {
        if (self)
            self->toolsChanged();
    });
}

ZirezuvWindowState::~ZirezuvWindowState()
{
    m_observers.clear();
    QObject::disconnect(m_defaultsConnection);
    cancelBulkRun();
    if (m_launchCampaignDelayTask)
        m_scheduler->cancel(*m_launchCampaignDelayTask);
    retireMonitorTask();
    for (const auto& task : m_retiredTasks)
        task->cancel();
    m_retiredTasks.clear(); // waits for the threads
}

void ZirezuvWindowState::retireMonitorTask()
{
    std::erase_if(m_retiredTasks, [](const auto& task) { return task->isFinished(); });
    if (!m_monitorTask)
        return;
    m_monitorTask->cancel();
    m_retiredTasks.push_back(std::move(m_monitorTask));
    m_monitorTask.reset();
}

void ZirezuvWindowState::onMain(std::function<void()> fn)
{
    if (MainThread::isCurrent()) {
        fn();
        return;
    }
    QPointer<ZirezuvWindowState> self = this;
    MainThread::post([self, fn = std::move(fn)] {
        if (self)
            fn();
    });
}

void ZirezuvWindowState::observe()
{
    auto on = [this](const char* name, std::function<void(const NotificationCenter::Notification&)> handler) {
        const auto token = m_center.addObserver(QString::fromLatin1(name),
            [this, handler = std::move(handler)](const NotificationCenter::Notification& n) {
                onMain([handler, n] { handler(n); });
            });
        m_observers.emplace_back(m_center, token);
    };
    on(kCleanupDidFinish, [this](const auto& n) { handleCleanupDidFinish(n.object); });
    on(kAbortScanRequested, [this](const auto&) { handleAbortScanRequested(); });
    on("ZirezuvTouchBarAutoScan", [this](const auto&) { handleTouchBarAutoScan(); });
    on("ZirezuvTouchBarCustomScan", [this](const auto&) { handleTouchBarCustomScan(); });
    on("OpenStorageView", [this](const auto& n) { handleOpenStorageView(n.object); });
    on("OpenAboutView", [this](const auto&) { setSelection(Item::about); });
    on("ZirezuvPrivacyConsentDidChange", [this](const auto&) { scheduleLaunchCampaign(); });

    m_defaultsConnection = connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String("appVisual") || key == QLatin1String("enableTransitions")
            || key == QLatin1String("disableGlassEffect") || key == QLatin1String("enableTouchBar")) {
            emit lookChanged();
            emit bulkCleanWarningChanged();
        } else if (key == QLatin1String("appLanguage")) {
            // Every text the window made is made again in the new language.
            emit languageChanged();
            emit sidebarChanged();
            emit routeChanged();
            emit bulkCleanWarningChanged();
            refreshDerived();
        } else if (key.startsWith(QLatin1String("showTool")) || key.startsWith(QLatin1String("metrics_"))) {
            emit sidebarChanged();
            if (key == QLatin1String("showTool_loginItems"))
                refreshDerived();
        }
    });
    // A new map from the service switches the selected tool's screen off or on at once.
    QPointer<ZirezuvWindowState> self = this;
    m_services->observeToolAvailability([self] {
        if (!self)
            return;
        emit self->toolAvailabilityChanged();
        emit self->routeChanged();
    });
    connect(m_queue, &ToolScanQueueManager::queueChanged, this, &ZirezuvWindowState::toolsChanged);
    connect(m_queue, &ToolScanQueueManager::activeItemChanged, this, &ZirezuvWindowState::toolsChanged);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            if (s == Qt::ApplicationActive)
                handleAppDidBecomeActive();
        });
    }
}

// ---- settings ----

QString ZirezuvWindowState::appVisual() const { return m_defaults.stringOr(QStringLiteral("appVisual"), QStringLiteral("premium")); }
bool ZirezuvWindowState::enableTransitions() const { return m_defaults.boolOr(QStringLiteral("enableTransitions"), true); }
bool ZirezuvWindowState::disableGlassEffect() const { return m_defaults.boolOr(QStringLiteral("disableGlassEffect"), false); }
bool ZirezuvWindowState::enableTouchBar() const { return m_defaults.boolOr(QStringLiteral("enableTouchBar"), true); }
QString ZirezuvWindowState::appLanguage() const { return m_defaults.stringOr(QStringLiteral("appLanguage"), QStringLiteral("en")); }
bool ZirezuvWindowState::showTool(const QString& key) const { return isToolToggleEnabled(m_defaults, key); }
QObject* ZirezuvWindowState::toolScanQueueObject() const { return m_queue; }

// ---- computed ----

GlobalScanState ZirezuvWindowState::globalScanState() const
{
    GlobalScanState g;
    g.isGlobalScanning = m_isGlobalScanning;
    g.isBulkCleaning = m_isBulkCleaning;
    g.moduleStatuses = m_moduleStatuses;
    g.showToolLoginItems = showTool(QStringLiteral("showTool_loginItems"));
    return g;
}

namespace {
ToolStates withQueue(ToolStates t, const ToolScanQueueManager& q)
{
    t.queue = q.queue();
    t.activeQueueItem = q.activeItem();
    return t;
}
} // namespace

QList<SidebarSection> ZirezuvWindowState::sidebar() const
{
    SidebarInputs in;
    in.selection = m_selection;
    in.isGlobalScanning = m_isGlobalScanning;
    in.isShown = [this](const QString& key) { return showTool(key); };
    in.showFreedSpaceBadge = m_defaults.boolOr(QStringLiteral("metrics_showSidebarFreedSpaceBadge"), true);
    in.totalGBCleaned = m_defaults.doubleOr(QStringLiteral("metrics_totalGBCleaned"), 0);
    return sidebarSections(in, withQueue(m_tools->states(), *m_queue));
}

Route ZirezuvWindowState::currentRoute() const
{
    return route(m_selection, m_services->toolAvailability(), m_tools->states());
}

QList<ZirezuvScanActivity> ZirezuvWindowState::scanActivities() const
{
    return window::scanActivities(globalScanState(), withQueue(m_tools->states(), *m_queue));
}

QList<ZirezuvScanActivity> ZirezuvWindowState::hudActivities() const { return window::hudActivities(scanActivities(), m_selection); }
QString ZirezuvWindowState::scanActivitiesSignature() const { return window::scanActivitiesSignature(hudActivities()); }
bool ZirezuvWindowState::isAnyScanRunning() const { return window::isAnyScanRunning(globalScanState(), m_tools->states()); }
std::optional<QString> ZirezuvWindowState::touchBarProgressText() const
{
    return window::touchBarProgressText(globalScanState(), m_tools->states());
}

QString ZirezuvWindowState::bulkCleanWarningMessage() const { return window::bulkCleanWarningMessage(m_tools->bulkWarningInputs()); }
bool ZirezuvWindowState::bulkCleanOverlayPresented() const { return window::bulkCleanOverlayPresented(m_showingBulkCleanWarning, appVisual()); }
bool ZirezuvWindowState::bulkCleanAlertPresented() const { return window::bulkCleanAlertPresented(m_showingBulkCleanWarning, appVisual()); }

void ZirezuvWindowState::setBulkCleanAlertPresented(bool presented)
{
    if (!presented)
        cancelBulkClean();
}

void ZirezuvWindowState::toolsChanged()
{
    // The tools report every change of their state, most of which the sidebar does not show; the
    // sidebar's rows are made anew only when what they show changed since the window last read it.
    if (!m_readSidebar || *m_readSidebar != sidebarSectionsValue())
        emit sidebarChanged();
    emit routeChanged();
    emit bulkCleanWarningChanged();
    refreshDerived();
}

void ZirezuvWindowState::refreshDerived()
{
    emit activitiesChanged();
    const QString signature = scanActivitiesSignature();
    if (signature != m_lastSignature) {
        m_lastSignature = signature;
        updateDockTileBadge();
    }
}

void ZirezuvWindowState::updateDockTileBadge()
{
    m_services->setDockBadge(dockBadgeLabel(hudActivities(), isAnyScanRunning()));
}

// ---- selection ----

void ZirezuvWindowState::setSelection(std::optional<ZirezuvSidebarItem> item)
{
    if (m_selection == item)
        return;
    m_selection = item;
    emit selectionChanged();
    emit sidebarChanged();
    emit routeChanged();
    refreshDerived();
    handleSelectionChange(item);
}

void ZirezuvWindowState::handleSelectionChange(std::optional<ZirezuvSidebarItem> item)
{
    if (!item)
        return;
    if (!m_services->hasCurrentPrivacyConsent())
        return;
    m_services->refreshToolAvailability();
}

void ZirezuvWindowState::tapRow(const QString& raw)
{
    const auto item = itemFrom(raw);
    if (!item)
        return;
    const auto next = tapSelection(m_selection, *item);
    setSelection(next);
    if (*item == Item::settings && next == Item::settings)
        m_services->checkAllPermissionsInBackground();
}

void ZirezuvWindowState::selectItem(const QString& raw)
{
    if (const auto item = itemFrom(raw))
        setSelection(*item);
}

void ZirezuvWindowState::cancelOperation() { setSelection(std::nullopt); }

// ---- scans ----

void ZirezuvWindowState::setGlobalScanning(bool scanning, bool complete)
{
    if (m_isGlobalScanning == scanning && m_isGlobalScanComplete == complete)
        return;
    m_isGlobalScanning = scanning;
    m_isGlobalScanComplete = complete;
    emit scanStateChanged();
    emit sidebarChanged();
    refreshDerived();
}

void ZirezuvWindowState::setShowingPermissionSetup(bool on)
{
    if (m_showingPermissionSetup == on)
        return;
    m_showingPermissionSetup = on;
    emit permissionSetupChanged();
}

void ZirezuvWindowState::requestGlobalScan()
{
    QPointer<ZirezuvWindowState> self = this;
    m_services->checkAllPermissions([self](bool allHandled) {
        if (!self)
            return;
        if (allHandled) {
            self->m_defaults.setBool(QStringLiteral("permissionSetupCompleted"), true);
            self->startGlobalScan();
            return;
        }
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
            self->m_defaults.setBool(QStringLiteral("permissionSetupCompleted"), true);
            self->startCustomScan(modules);
            return;
        }
        self->m_pendingGlobalScanRequested = false;
        self->m_pendingCustomScanModules = modules;
        self->setShowingPermissionSetup(true);
    });
}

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
    const quint64 run = ++m_runGeneration;
    m_activeRun = run;
    auto progress = std::make_shared<Progress>(this, run);
    auto work = m_work; // keeps the work alive for the thread
    retireMonitorTask();
    m_monitorTask = std::make_shared<BackgroundTask>([progress, work, body = std::move(body)](std::stop_token stop) {
        body(*progress, stop);
        if (!stop.stop_requested())
            progress->finish();
    });
}

void ZirezuvWindowState::startGlobalScan()
{
    if (m_isGlobalScanning)
        return;
    setGlobalScanning(true, false);
    m_activeScanConfidence = scanDepthFromText(m_defaults.stringOr(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")));
    m_currentScanStartTime = m_clock.now();
    const QStringList enabled = m_work->enabledScanModules();
    QStringList modules;
    for (const QString& m : m_work->globalScanModules(m_activeScanConfidence))
        if (enabled.contains(m))
            modules << m;
    resetScanModuleStatuses(m_work->orderedScanModules(modules));
    // A scan the user starts reports what is on disk now: results from before it (or from before a
    // clean-up) are never what the one-click cleanup acts on.
    m_tools->clearScanMarkers(modules);
    const ScanDepth depth = m_activeScanConfidence;
    auto work = m_work;
    startMonitor([work, modules, depth](ScanProgress& p, std::stop_token stop) { work->runGlobalScan(modules, depth, p, stop); });
}

void ZirezuvWindowState::startCustomScan(const QStringList& requested)
{
    if (m_isGlobalScanning)
        return;
    QStringList modules;
    for (const QString& m : m_work->enabledScanModules())
        if (requested.contains(m))
            modules << m;
    if (modules.isEmpty())
        return;
    setGlobalScanning(true, false);
    m_activeScanConfidence = scanDepthFromText(m_defaults.stringOr(QStringLiteral("automaticScanDepth"), QStringLiteral("safe")));
    m_currentScanStartTime = m_clock.now();
    resetScanModuleStatuses(m_work->orderedScanModules(modules));
    m_tools->clearScanMarkers(modules);
    const ScanDepth depth = m_activeScanConfidence;
    auto work = m_work;
    startMonitor([work, modules, depth](ScanProgress& p, std::stop_token stop) { work->runCustomScan(modules, depth, p, stop); });
}

void ZirezuvWindowState::applyModuleStatus(quint64 run, const QString& module, ScanStatus status)
{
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
    setGlobalScanning(false, true);
}

void ZirezuvWindowState::interruptWork()
{
    if (m_isBulkCleaning && m_bulkRunner)
        m_bulkRunner->stopAfterCurrentTool();
}

void ZirezuvWindowState::cancelBulkRun()
{
    if (m_bulkRunner)
        m_bulkRunner->cancel();
}

void ZirezuvWindowState::resetScanState()
{
    if (m_monitorTask)
        m_monitorTask->cancel(); // the handle stays
    cancelBulkRun();
    m_isGlobalScanComplete = false;
    m_isGlobalScanning = false;
    m_isBulkCleaning = false;
    m_moduleStatuses.clear();
    m_moduleConfidence.clear();
    emit scanStateChanged();
    emit sidebarChanged();
    refreshDerived();
}

void ZirezuvWindowState::resetGlobalScan()
{
    // The tools keep what they found; only their "scanned" markers go, so the run that follows
    // scans each of them again instead of taking the old results for its own.
    m_tools->clearScanMarkers({QStringLiteral("lipo"), QStringLiteral("bgservices"), QStringLiteral("caches"),
                               QStringLiteral("trashdownloads"), QStringLiteral("largefiles"), QStringLiteral("duplicatefiles"),
                               QStringLiteral("oldfiles"), QStringLiteral("privacysweep")});
    resetScanState();
}

void ZirezuvWindowState::runScanAgain()
{
    resetGlobalScan();
    startGlobalScan();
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
    if (m_isGlobalScanning || m_isBulkCleaning)
        return;
    // The batch removes what cannot be restored: its run passes the clean-up gate once, before it
    // selects anything, so the window does not ask a second time.
    runBulkClean(mode);
}

void ZirezuvWindowState::runBulkClean(BulkCleanMode mode)
{
    if (m_isBulkCleaning)
        return;
    m_batchCleanupReports.clear();
    m_batchCleanedBytes = 0;
    m_isBulkCleaning = true;
    setGlobalScanning(true, false);
    static const QStringList kBulkModules{QStringLiteral("caches"), QStringLiteral("trashdownloads"),
        QStringLiteral("largefiles"), QStringLiteral("duplicatefiles"), QStringLiteral("oldfiles"),
        QStringLiteral("privacysweep"), QStringLiteral("storage")};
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

void ZirezuvWindowState::completePermissionSetup(ScanType type)
{
    m_defaults.setBool(QStringLiteral("permissionSetupCompleted"), true);
    setShowingPermissionSetup(false);
    setSelection(std::nullopt);
    if (m_pendingCustomScanModules) {
        const QStringList modules = *m_pendingCustomScanModules;
        m_pendingCustomScanModules.reset();
        m_pendingGlobalScanRequested = false;
        startCustomScan(modules);
        return;
    }
    if (type == ScanType::custom && !m_pendingGlobalScanRequested)
        return;
    m_pendingGlobalScanRequested = false;
    startGlobalScan();
}

void ZirezuvWindowState::completePermissionSetup(const QString& type)
{
    completePermissionSetup(type == QLatin1String("custom") ? ScanType::custom : ScanType::automatic);
}

// ---- scan panel ----

void ZirezuvWindowState::openScanActivity(std::optional<ZirezuvSidebarItem> item) { setSelection(item.value_or(Item::home)); }
void ZirezuvWindowState::openScanActivity(const QString& raw) { openScanActivity(itemFrom(raw)); }

void ZirezuvWindowState::abortScanActivity(const QString& id)
{
    if (id == QLatin1String("global")) {
        m_center.post(QString::fromLatin1(kAbortScanRequested));
        return;
    }
    std::optional<Item> target;
    for (const ZirezuvScanActivity& a : scanActivities())
        if (a.id == id)
            target = a.target;
    if (!target)
        return;
    m_queue->cancel(*target);
    switch (*target) {
    case Item::appThinning: m_tools->perform(ToolAction::cancelLipoScan); break;
    case Item::caches: m_tools->perform(ToolAction::cancelCachesScan); break;
    case Item::trashDownloads: m_tools->perform(ToolAction::cancelTrashScan); break;
    case Item::storage: m_tools->perform(ToolAction::clearStorageWorking); break;
    case Item::largeFiles: m_tools->perform(ToolAction::cancelLargeFilesScan); break;
    case Item::duplicateFiles: m_tools->perform(ToolAction::cancelDuplicatesScan); break;
    case Item::oldFiles: m_tools->perform(ToolAction::cancelOldFilesScan); break;
    case Item::privacySweep: m_tools->perform(ToolAction::cancelPrivacyScan); break;
    case Item::cloudOptimizer: m_tools->perform(ToolAction::stopCloudScan); break;
    case Item::networkScanner: m_tools->perform(ToolAction::stopNetworkScan); break;
    case Item::maintenance: m_tools->perform(ToolAction::clearMaintenanceScanning); break;
    case Item::aiModels: m_tools->perform(ToolAction::clearAiScanning); break;
    default: break;
    }
    toolsChanged();
}

// ---- finished clean-ups ----

void ZirezuvWindowState::handleCleanupDidFinish(const QVariant& object)
{
    const auto report = cleanup::reportOf(object);
    if (!report)
        return;
    m_services->addToHistory(*report);
    if (m_isBulkCleaning) {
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
        m_services->submitRankingThenTelemetry(*snapshot, snapshot->totalSpaceFreedBytes, m_services->hardwareSerialNumber());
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

// ---- event handlers ----

void ZirezuvWindowState::resetRunningModuleStatuses()
{
    for (auto& entry : m_moduleStatuses)
        if (entry.second == ScanStatus::running)
            entry.second = ScanStatus::pending;
}

void ZirezuvWindowState::handleAbortScanRequested()
{
    const ToolStates t = m_tools->states();
    if (t.caches.isCleaning)
        m_tools->perform(ToolAction::requestCachesCleanupCancel);
    m_tools->perform(ToolAction::cancelCachesScan);
    retireMonitorTask();
    // No later step of a running one-click cleanup starts, and its end changes nothing.
    cancelBulkRun();
    m_queue->cancelAll();
    resetRunningModuleStatuses();
    m_tools->perform(ToolAction::cancelLipoScan);
    if (t.background.isLoading)
        m_tools->perform(ToolAction::stopBackgroundLoading);
    m_tools->perform(ToolAction::cancelTrashScan);
    m_tools->perform(ToolAction::cancelLargeFilesScan);
    m_tools->perform(ToolAction::cancelDuplicatesScan);
    m_tools->perform(ToolAction::cancelOldFilesScan);
    m_tools->perform(ToolAction::cancelPrivacyScan);
    if (t.cloud.isScanning)
        m_tools->perform(ToolAction::stopCloudScan);
    if (t.network.isScanning)
        m_tools->perform(ToolAction::stopNetworkScan);
    if (t.storage.isWorking)
        m_tools->perform(ToolAction::clearStorageWorking);
    if (t.ram.isOptimizing)
        m_tools->perform(ToolAction::clearRamOptimizing);
    if (t.maintenance.isScanning)
        m_tools->perform(ToolAction::clearMaintenanceScanning);
    if (m_tools->states().maintenance.isExecuting)
        m_tools->perform(ToolAction::clearMaintenanceExecuting);
    m_isBulkCleaning = false;
    m_batchCleanupReports.clear();
    m_batchCleanedBytes = 0;
    m_isGlobalScanning = false;
    m_isGlobalScanComplete = true;
    emit scanStateChanged();
    toolsChanged();
}

void ZirezuvWindowState::handleTouchBarAutoScan()
{
    setSelection(std::nullopt);
    requestGlobalScan();
}

void ZirezuvWindowState::handleTouchBarCustomScan()
{
    setSelection(std::nullopt);
    if (m_isGlobalScanComplete) {
        m_isGlobalScanComplete = false;
        emit scanStateChanged();
    }
    // On a later turn, after the dashboard has taken the place of the tool screen.
    QMetaObject::invokeMethod(this, [this] {
        ++m_touchBarCustomScanTrigger;
        emit touchBarCustomScanTriggerChanged();
    }, Qt::QueuedConnection);
}

void ZirezuvWindowState::handleOpenStorageView(const QVariant& object)
{
    if (object.typeId() == QMetaType::QString)
        m_preferredStorageMountPoint = object.toString();
    else
        m_preferredStorageMountPoint.reset();
    emit preferredStorageMountPointChanged();
    setSelection(Item::storage);
    emit routeChanged();
}

void ZirezuvWindowState::handleAppDidBecomeActive()
{
    m_services->checkAllPermissionsInBackground();
    m_tools->perform(ToolAction::checkPrivacyFullDiskAccess);
    m_tools->perform(ToolAction::checkDuplicatesFullDiskAccess);
    m_tools->perform(ToolAction::checkCloudFullDiskAccess);
}

void ZirezuvWindowState::scheduleLaunchCampaign()
{
    if (m_launchCampaignDelayTask)
        m_scheduler->cancel(*m_launchCampaignDelayTask);
    if (!m_services->hasCurrentPrivacyConsent())
        return;
    QPointer<ZirezuvWindowState> self = this;
    m_launchCampaignDelayTask = m_scheduler->schedule(kLaunchCampaignDelay, [self] {
        if (self)
            self->presentLaunchCampaignIfNeeded();
    });
}

void ZirezuvWindowState::presentLaunchCampaignIfNeeded()
{
    if (!m_services->hasCurrentPrivacyConsent())
        return;
    if (!m_activeCampaign.isEmpty())
        return;
    QPointer<ZirezuvWindowState> self = this;
    m_services->fetchCampaign([self](QVariantMap campaign) {
        if (!self)
            return;
        self->m_activeCampaign = std::move(campaign);
        emit self->activeCampaignChanged();
    });
}

void ZirezuvWindowState::windowAppeared()
{
    if (m_services->hasCurrentPrivacyConsent())
        scheduleLaunchCampaign();
}

void ZirezuvWindowState::awaitFirstFrame()
{
    if (!m_firstFrameShown)
        return;
    m_firstFrameShown = false;
    emit firstFrameShownChanged();
}

void ZirezuvWindowState::firstFrameDidShow()
{
    if (m_firstFrameShown)
        return;
    m_firstFrameShown = true;
    emit firstFrameShownChanged();
}

void ZirezuvWindowState::detailPaneDisappeared() { m_center.post(QString::fromLatin1(kAbortScanRequested)); }

void ZirezuvWindowState::campaignShown()
{
    if (!m_activeCampaign.isEmpty())
        m_services->recordCampaignDisplay(m_activeCampaign);
}

void ZirezuvWindowState::dismissCampaign()
{
    m_activeCampaign.clear();
    emit activeCampaignChanged();
}

// ---- QML forms ----

QString ZirezuvWindowState::selectionValue() const { return m_selection ? sidebar::rawValue(*m_selection) : QString(); }

void ZirezuvWindowState::setSelectionValue(const QString& raw) { setSelection(itemFrom(raw)); }

QVariantList ZirezuvWindowState::sidebarSectionsValue() const
{
    const QLocale locale(appLocaleIdentifier(appLanguage()));
    QVariantList out;
    for (const SidebarSection& s : sidebar()) {
        QVariantList rows;
        for (const SidebarRow& r : s.rows) {
            rows << QVariantMap{
                {"item", sidebar::rawValue(r.item)},
                {"toolKey", sidebar::toolKey(r.item).value_or(QString())},
                {"title", r.title},
                {"icon", r.icon},
                {"iconScale", r.iconScale},
                {"isSelected", r.isSelected},
                {"badgeCount", r.badgeCount},
                {"badgeString", textValue(r.badgeString)},
                {"statusIcon", textValue(r.statusIcon)},
                {"statusColor", colorValue(r.statusIcon ? r.statusColor : std::nullopt)},
                {"statusHelp", textValue(r.statusHelp)},
                {"isLoading", r.isLoading},
                {"loadingProgress", r.loadingProgress ? QVariant(*r.loadingProgress) : QVariant()},
                {"isQueued", r.isQueued},
                {"badgeColor", colorValue(r.badgeColorOverride)},
                {"isDisabled", r.isDisabled},
            };
        }
        out << QVariantMap{{"titleKey", s.titleKey},
            {"title", s.titleKey.isEmpty() ? QString() : locale.toUpper(localized(s.titleKey))}, {"rows", rows}};
    }
    return out;
}

QVariantList ZirezuvWindowState::sidebarSectionsRead() const
{
    m_readSidebar = sidebarSectionsValue();
    return *m_readSidebar;
}

QVariantMap ZirezuvWindowState::routeValue() const
{
    const Route r = currentRoute();
    const char* kind = r.kind == Route::Kind::dashboard ? "dashboard" : r.kind == Route::Kind::maintenance ? "maintenance" : "screen";
    return {{"kind", QString::fromLatin1(kind)}, {"item", sidebar::rawValue(r.item)}, {"availabilityKey", r.availabilityKey},
        {"title", r.title}, {"icon", r.icon}, {"screenTitleKey", screenTitleKey(r.item)},
        {"screenIcon", screenIcon(r.item, m_tools->states())}, {"preferredStorageMountPoint", preferredStorageMountPointValue()}};
}

QVariantMap ZirezuvWindowState::toolAvailabilityValue() const
{
    QVariantMap out;
    const QHash<QString, bool> states = m_services->toolAvailability();
    for (auto it = states.begin(); it != states.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

QVariantList ZirezuvWindowState::hudActivitiesValue() const
{
    QVariantList out;
    for (const ZirezuvScanActivity& a : hudActivities())
        out << a.toVariant();
    return out;
}

QVariantMap ZirezuvWindowState::scanModuleStatusesValue() const
{
    QVariantMap out;
    for (const auto& [key, status] : m_moduleStatuses)
        out.insert(key, status == ScanStatus::pending ? "pending" : status == ScanStatus::running ? "running" : "complete");
    return out;
}

QVariantMap ZirezuvWindowState::scanModuleConfidenceValue() const
{
    QVariantMap out;
    for (auto it = m_moduleConfidence.begin(); it != m_moduleConfidence.end(); ++it)
        out.insert(it.key(), scanDepthText(it.value()));
    return out;
}

QVariant ZirezuvWindowState::activeCleanupReportValue() const
{
    return m_activeCleanupReport ? QVariant::fromValue(*m_activeCleanupReport) : QVariant();
}

QString ZirezuvWindowState::pendingBulkCleanModeValue() const
{
    return m_pendingBulkCleanMode ? bulkCleanModeText(*m_pendingBulkCleanMode) : QString();
}

} // namespace sz::window
