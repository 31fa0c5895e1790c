// The window's state: its construction and teardown, what it observes, the settings it reads,
// what it works out from the tools' states, and the sidebar selection. The scans, the one-click
// cleanup, the finished clean-ups, the event handlers and the QML forms live beside it in
// ZirezuvWindowState*.cpp.
#include "window/ZirezuvWindowState.h"
#include "platform/SettingsKeys.h"
#include "window/SidebarModel.h"
#include "window/ZirezuvWindowStateBulkHost.h"
#include "window/ZirezuvWindowStateShared.h"

#include "core/ToolScanQueueManager.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/MainThread.h"

#include <QGuiApplication>
#include <QPointer>

#include <thread>

namespace sz::window {

using Item = ZirezuvSidebarItem;
using windowstate::itemFrom;

// ---- BackgroundTask ----

BackgroundTask::BackgroundTask(std::function<void(std::stop_token)> body)
    : m_thread([this, body = std::move(body)](std::stop_token stop) {
          body(stop);
          // Set as the thread's last step, so a task seen as finished can be destroyed with hardly
          // any wait. The release order makes the body's writes visible to a reader that loads the
          // flag with acquire.
          m_finished.store(true, std::memory_order_release);
      })
{
}

// ---- construction ----

ZirezuvWindowState::ZirezuvWindowState(QObject* parent) : ZirezuvWindowState(Dependencies{}, parent) {}

// Each dependency left empty is replaced by the application's own or an idle one, except the bulk
// runner, which is taken as given. The defaults passed in are used in place and not copied, so
// they must outlive the window.
ZirezuvWindowState::ZirezuvWindowState(Dependencies deps, QObject* parent)
    : QObject(parent),
      m_defaults(deps.defaults ? *deps.defaults : Defaults::standard()),
      m_center(deps.center ? *deps.center : NotificationCenter::defaultCenter()),
      m_services(deps.services ? deps.services : std::shared_ptr<WindowServices>(makeApplicationServices())),
      m_tools(deps.tools ? deps.tools : std::shared_ptr<WindowTools>(makeIdleTools())),
      m_work(deps.work ? deps.work : std::shared_ptr<ScanWork>(makeIdleScanWork())),
      m_bulkRunner(deps.bulk),
      m_bulkHost(std::make_unique<BulkHost>(*this)),
      m_clock(deps.clock ? *deps.clock : Clock::system()),
      m_scheduler(deps.scheduler ? deps.scheduler : std::shared_ptr<Scheduler>(makeTimerScheduler())),
      m_sidebarModel(std::make_unique<SidebarModel>())
{
    // The unique_ptr owns the model. Without this call the QML engine could take ownership of a
    // parentless object handed to it and delete it a second time.
    QQmlEngine::setObjectOwnership(m_sidebarModel.get(), QQmlEngine::CppOwnership);
    // A queue passed in is only borrowed and must outlive the window's use of it; otherwise the
    // window makes its own and keeps it in m_ownedQueue.
    if (deps.queue) {
        m_queue = deps.queue;
    } else {
        m_ownedQueue = std::make_unique<ToolScanQueueManager>();
        m_queue = m_ownedQueue.get();
    }
    m_activeScanConfidence = ScanDepth::safe;
    // Must follow the choice of the queue, because the signature reads the activities through
    // *m_queue. It is the baseline refreshDerived compares with, so the Dock label is first set
    // when something differs from the start.
    m_lastSignature = scanActivitiesSignature();
    observe();
    // The tools are shared and may live longer than the window, so their callback checks a guarded
    // pointer and does nothing once the window is gone.
    QPointer<ZirezuvWindowState> self(this);
    m_tools->observe([self] {
        if (self)
            self->toolsChanged();
    });
}

ZirezuvWindowState::~ZirezuvWindowState()
{
    // The observers and the settings connection go first, so that no notice starts new work while
    // the rest is being taken down.
    m_observers.clear();
    QObject::disconnect(m_defaultsConnection);
    cancelBulkRun();
    if (m_launchCampaignDelayTask)
        m_scheduler->cancel(*m_launchCampaignDelayTask);
    // Moves a running monitor task into the retired list, so the loop below covers it too.
    retireMonitorTask();
    // All tasks are asked to stop before any is waited for. They wind down side by side, and the
    // wait is about as long as the slowest one instead of the sum of all.
    for (const auto& task : m_retiredTasks)
        task->cancel();
    m_retiredTasks.clear(); // waits for the threads
}

// Makes room for a new monitor task without blocking the main thread: the old one is asked to stop
// and kept until its thread has ended, since destroying it at once would wait for it.
void ZirezuvWindowState::retireMonitorTask()
{
    // Only tasks that report themselves finished are dropped here, so the list does not grow with
    // each scan and the call does not wait for a body that is still running.
    std::erase_if(m_retiredTasks, [](const auto& task) { return task->isFinished(); });
    if (!m_monitorTask)
        return;
    m_monitorTask->cancel();
    m_retiredTasks.push_back(std::move(m_monitorTask));
    m_monitorTask.reset();
}

// On the main thread fn runs before this returns; from another thread it runs later, and not at
// all if the window has been destroyed by then. Callers must not count on it having run.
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
    auto on = [this](NoticeName name, std::function<void(const NotificationCenter::Notification&)> handler) {
        // The notice is captured by value, because on another thread the handler runs after the
        // poster has returned and its own notification may be gone.
        const auto token = m_center.addObserver(name,
            [this, handler = std::move(handler)](const NotificationCenter::Notification& n) { onMain([handler, n] { handler(n); }); });
        // The stored entry pairs the centre with its token; clearing the list in the destructor
        // ends the observation.
        m_observers.emplace_back(m_center, token);
    };
    on(NoticeName::cleanupDidFinish, [this](const auto& n) { handleCleanupDidFinish(n.object); });
    on(NoticeName::abortScanRequested, [this](const auto&) { handleAbortScanRequested(); });
    on(NoticeName::touchBarAutoScan, [this](const auto&) { handleTouchBarAutoScan(); });
    on(NoticeName::touchBarCustomScan, [this](const auto&) { handleTouchBarCustomScan(); });
    on(NoticeName::openStorageView, [this](const auto& n) { handleOpenStorageView(n.object); });
    on(NoticeName::openAboutView, [this](const auto&) { setSelection(Item::about); });
    on(NoticeName::privacyConsentDidChange, [this](const auto&) { scheduleLaunchCampaign(); });

    // Sorts a changed setting by what depends on it, so that an unrelated key causes no work. The
    // window is the connection's context object, so Qt also drops it along with the window.
    m_defaultsConnection = connect(&m_defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == sz::prefs::name(sz::prefs::appVisual) || key == sz::prefs::name(sz::prefs::enableTransitions)
            || key == sz::prefs::name(sz::prefs::disableGlassEffect) || key == sz::prefs::name(sz::prefs::enableTouchBar)) {
            emit lookChanged();
            // The look also decides whether an open warning is an alert or an overlay, so a change
            // of appVisual while it shows must have both read again.
            emit bulkCleanWarningChanged();
        } else if (key == sz::prefs::name(sz::prefs::appLanguage)) {
            // Every text the window made is made again in the new language.
            emit languageChanged();
            publishSidebar();
            emit routeChanged();
            emit bulkCleanWarningChanged();
            refreshDerived();
        } else if (key.startsWith(QLatin1String("showTool")) || key.startsWith(QLatin1String("metrics_"))
            || key.startsWith(QLatin1String("background"))) {
            // The services screens' filters ("background…") decide the rows their badges count.
            publishSidebar();
            // The activity list also depends on whether this row is shown, through isRowShown in
            // globalScanState, so it is refreshed as well. The other keys of this branch touch the
            // sidebar only.
            if (key == sz::prefs::name(sz::prefs::showTool_loginItems))
                refreshDerived();
        }
    });
    // A new map from the service switches the selected tool's screen off or on at once.
    QPointer<ZirezuvWindowState> self = this;
    // The services can outlive the window too, hence the guarded pointer. Only the route is
    // announced here, because no sidebar row reads the availability map.
    m_services->observeToolAvailability([self] {
        if (!self)
            return;
        emit self->toolAvailabilityChanged();
        emit self->routeChanged();
    });
    // Starting a queued scan changes both the queue and the active item, so toolsChanged may run
    // twice in a row. publishSidebar keeps quiet the second time if the rows are equal.
    connect(m_queue, &ToolScanQueueManager::queueChanged, this, &ZirezuvWindowState::toolsChanged);
    connect(m_queue, &ToolScanQueueManager::activeItemChanged, this, &ZirezuvWindowState::toolsChanged);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            // Only the change to active counts; going inactive, hidden or suspended is ignored.
            if (s == Qt::ApplicationActive)
                handleAppDidBecomeActive();
        });
    }
}

// ---- settings ----

QString ZirezuvWindowState::appVisual() const { return sz::prefs::read(m_defaults, sz::prefs::appVisual); }
bool ZirezuvWindowState::enableTransitions() const { return sz::prefs::read(m_defaults, sz::prefs::enableTransitions); }
bool ZirezuvWindowState::disableGlassEffect() const { return sz::prefs::read(m_defaults, sz::prefs::disableGlassEffect); }
bool ZirezuvWindowState::enableTouchBar() const { return sz::prefs::read(m_defaults, sz::prefs::enableTouchBar); }
QString ZirezuvWindowState::appLanguage() const { return sz::prefs::read(m_defaults, sz::prefs::appLanguage); }
// Goes through isToolToggleEnabled rather than prefs::read, so a key that was never written counts
// as shown.
bool ZirezuvWindowState::showTool(const QString& key) const { return isToolToggleEnabled(m_defaults, key); }
QObject* ZirezuvWindowState::toolScanQueueObject() const { return m_queue; }

// ---- computed ----

GlobalScanState ZirezuvWindowState::globalScanState() const
{
    GlobalScanState g;
    g.isGlobalScanning = m_isGlobalScanning;
    g.isBulkCleaning = m_isBulkCleaning;
    g.moduleStatuses = m_moduleStatuses;
    // Reads the settings at each call and not when the state is made. It holds a bare this, so the
    // returned state must not be kept beyond the window's life.
    g.isRowShown = [this](ZirezuvSidebarItem item) {
        const std::optional<QString> key = visibilityKey(item);
        return !key || showTool(*key);
    };
    return g;
}

namespace {
// Works on its own copy of the states and fills in the queue and the active item from the queue
// manager. Without it no row would be marked as waiting.
ToolStates withQueue(ToolStates t, const ToolScanQueueManager& q)
{
    t.queue = q.queue();
    t.activeQueueItem = q.activeItem();
    return t;
}
} // namespace

// Built anew from the current settings and states at each call; publishSidebar is what decides
// whether the result is news.
QList<SidebarSection> ZirezuvWindowState::sidebar() const
{
    SidebarInputs in;
    in.selection = m_selection;
    in.isGlobalScanning = m_isGlobalScanning;
    in.isShown = [this](const QString& key) { return showTool(key); };
    in.showFreedSpaceBadge = sz::prefs::read(m_defaults, sz::prefs::metrics_showSidebarFreedSpaceBadge);
    in.totalGBCleaned = sz::prefs::read(m_defaults, sz::prefs::metrics_totalGBCleaned);
    return sidebarSections(in, withQueue(m_tools->states(), *m_queue));
}

// The states go in without the queue, since the route takes only the symbol of a maintenance pane
// from them.
Route ZirezuvWindowState::currentRoute() const { return route(m_selection, m_services->toolAvailability(), m_tools->states()); }

QList<ZirezuvScanActivity> ZirezuvWindowState::scanActivities() const
{
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // takes no arguments.
    return window::scanActivities(globalScanState(), withQueue(m_tools->states(), *m_queue));
}

QList<ZirezuvScanActivity> ZirezuvWindowState::hudActivities() const { return window::hudActivities(scanActivities(), m_selection); }
QString ZirezuvWindowState::scanActivitiesSignature() const { return window::scanActivitiesSignature(hudActivities()); }
bool ZirezuvWindowState::isAnyScanRunning() const { return window::isAnyScanRunning(globalScanState(), m_tools->states()); }
std::optional<QString> ZirezuvWindowState::touchBarProgressText() const
{
    return window::touchBarProgressText(globalScanState(), m_tools->states());
}

// Collects the tools' figures at each call, so the text follows them while the warning is open;
// toolsChanged announces it again for that reason.
QString ZirezuvWindowState::bulkCleanWarningMessage() const { return window::bulkCleanWarningMessage(m_tools->bulkWarningInputs()); }
bool ZirezuvWindowState::bulkCleanOverlayPresented() const
{
    return window::bulkCleanOverlayPresented(m_showingBulkCleanWarning, appVisual());
}
bool ZirezuvWindowState::bulkCleanAlertPresented() const { return window::bulkCleanAlertPresented(m_showingBulkCleanWarning, appVisual()); }

void ZirezuvWindowState::setBulkCleanAlertPresented(bool presented)
{
    // Only closing the alert has an effect, and it counts as cancelling the clean-up. Passing true
    // does nothing, so this cannot be used to open the warning.
    if (!presented)
        cancelBulkClean();
}

void ZirezuvWindowState::toolsChanged()
{
    // The tools report every change of their state, most of which the sidebar does not show.
    publishSidebar();
    emit routeChanged();
    emit bulkCleanWarningChanged();
    refreshDerived();
}

// Announces the sidebar only when its value differs from the last one read, so frequent reports
// from the tools do not make the view rebuild equal rows.
void ZirezuvWindowState::publishSidebar()
{
    if (!m_shownSidebar) {
        emit sidebarChanged(); // nothing read yet to compare with
        return;
    }
    QVariantList fresh = sidebarSectionsValue();
    if (fresh == *m_shownSidebar)
        return;
    // The model is brought up to date before the signal goes out, so a listener that reads it
    // finds the new rows. A model not filled yet is left alone.
    if (m_sidebarModelFilled)
        m_sidebarModel->setSections(fresh);
    m_shownSidebar = std::move(fresh);
    emit sidebarChanged();
}

// The activities are announced every time, but the Dock label is sent only when the signature
// changes, which spares the system a call for each small report.
void ZirezuvWindowState::refreshDerived()
{
    emit activitiesChanged();
    const QString signature = scanActivitiesSignature();
    if (signature != m_lastSignature) {
        // Stored before the label is updated, so the next call compares with the state already
        // handled.
        m_lastSignature = signature;
        updateDockTileBadge();
    }
}

void ZirezuvWindowState::updateDockTileBadge() { m_services->setDockBadge(dockBadgeLabel(hudActivities(), isAnyScanRunning())); }

// ---- selection ----

void ZirezuvWindowState::setSelection(std::optional<ZirezuvSidebarItem> item)
{
    // Choosing the current item again stops here: no signals, and no further refresh of the tool
    // switches.
    if (m_selection == item)
        return;
    // Assigned before the signals, because the sidebar, the route and the HUD list all read
    // m_selection when they are rebuilt.
    m_selection = item;
    emit selectionChanged();
    publishSidebar();
    emit routeChanged();
    refreshDerived();
    handleSelectionChange(item);
}

void ZirezuvWindowState::handleSelectionChange(std::optional<ZirezuvSidebarItem> item)
{
    if (!item)
        return;
    // The service is not asked for its switches without a current privacy consent. The route then
    // keeps using whatever map is already there.
    if (!m_services->hasCurrentPrivacyConsent())
        return;
    m_services->refreshToolAvailability();
}

void ZirezuvWindowState::tapRow(const QString& raw)
{
    const auto item = itemFrom(raw);
    // Text that names no item is ignored and leaves the selection as it is.
    if (!item)
        return;
    const auto next = tapSelection(m_selection, *item);
    setSelection(next);
    // Only a click that opens settings starts the check. A click on settings while it is selected
    // makes next empty, which shows the dashboard and checks nothing.
    if (*item == Item::settings && next == Item::settings)
        m_services->checkAllPermissionsInBackground();
}

// Unlike tapRow it does not toggle: selecting the current item keeps it selected, and unknown text
// changes nothing.
void ZirezuvWindowState::selectItem(const QString& raw)
{
    if (const auto item = itemFrom(raw))
        setSelection(*item);
}

} // namespace sz::window
