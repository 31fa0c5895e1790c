/*
 * Runs the application's life around its windows: the launch steps, the status item and its menu,
 * dropped files and newly mounted volumes. Windows and alerts are reached through the presenter,
 * which can be absent and is tested before use. Slow work goes to the global thread pool and its
 * result is posted to the main thread, where a guarded pointer tells whether the delegate still
 * exists. A drop is totalled, inspected for applications that hold it open, and led to a failure,
 * unlock or confirmation window; closing a blocker brings it back to the inspection. Settings take
 * effect by running the menu-bar setup again at each change of the defaults.
 */
#include "app/AppDelegate.h"
#include "platform/SettingsKeys.h"

#include "app/BetaCrashReporter.h"
#include "app/DebugManager.h"
#include "app/ExternalStorage.h"
#include "app/MenuBarSettings.h"
#include "app/StatusIcon.h"
#include "strings/AppLanguage.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/DockBadge.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/RunningApps.h"
#include "platform/VolumeInfo.h"
#include "platform/VolumeMonitor.h"
#include "storage/StorageManager.h"
#include "ui/Symbols.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

namespace sz {

namespace {

const QString kTag = QStringLiteral("AppDelegate");

// A symbol of the icon font as a status icon (the fallback picture and the drag icon).
QImage symbolImage(const QString& name)
{
    // The image has two pixels for each unit, and the ratio is set before the painter is created,
    // so all coordinates below are in units: a rectangle kSize wide covers 2 × kSize pixels.
    const qreal dpr = 2.0;
    QImage img(int(status_icon::kSize * dpr), int(status_icon::kSize * dpr), QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it has to be cleared before anything is drawn
    // over it.
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(ui::iconFontFamily());
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(QColor(235, 235, 235));
    p.drawText(QRectF(0, 0, status_icon::kSize, status_icon::kSize), Qt::AlignCenter, ui::symbolGlyph(name));
    // Ends the painting before the image is returned, so it leaves with no painter still active on
    // it.
    p.end();
    return img;
}

// The global pool can run several tasks side by side, so two calls promise no order between them.
// Work that must follow other work has to be started from that work's result.
void runInBackground(std::function<void()> fn) { QThreadPool::globalInstance()->start(std::move(fn)); }

} // namespace

AppDelegate::AppDelegate(Dependencies deps, QObject* parent) : QObject(parent), m_deps(std::move(deps))
{
    // The dependencies filled in here are used later without a test. The presenter, the volume
    // monitor, the storage manager, the status item maker, the debug manager and the support page
    // stay as given, and each is tested where it is used.
    if (!m_deps.defaults)
        m_deps.defaults = &Defaults::standard();
    if (!m_deps.sampling)
        m_deps.sampling = &MonitorSampling::shared();
    if (!m_deps.marker)
        m_deps.marker = &BetaCrashReporter::shared();
    if (!m_deps.runningApps)
        m_deps.runningApps = &RunningApps::shared();
    if (!m_deps.clock)
        m_deps.clock = &Clock::system();
    if (!m_deps.mountedVolumes)
        m_deps.mountedVolumes = [] { return Volumes::mountedVolumePaths(); };
    if (!m_deps.inspectBlockers)
        m_deps.inspectBlockers = [](const QList<QUrl>& urls) { return blockers::inspectBlockers(urls); };
    if (!m_deps.describeVolume)
        m_deps.describeVolume = [](const QString& path) { return VolumeInfo().describe(path); };
    if (!m_deps.performAction)
        m_deps.performAction = &drop::perform;
}

AppDelegate::~AppDelegate()
{
    // At the end of the process the application object may already be gone, so it is asked for
    // before the filter is taken off.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Launch and life

void AppDelegate::applicationDidFinishLaunching()
{
    // A second call would connect the handlers again, and each change or mount would then be
    // handled twice.
    if (m_launched)
        return;
    m_launched = true;

    // 1. The unclean-exit marker, with what the previous run left.
    BetaCrashReporter::Configuration c;
    c.productName = QStringLiteral("Sorvana Dazovur");
    c.supportEmailSubject = QStringLiteral("Sorvana Dazovur beta crash report");
    m_deps.marker->setConfiguration(c);
    // Asked before this run records its own launch, so the answer is about the previous run.
    if (m_deps.marker->storedCleanExit() == false)
        Log::diagnostic(QStringLiteral("BetaCrashReporter"), QStringLiteral("the previous run did not end normally"));
    m_deps.marker->recordLaunch();
    m_launchSteps << QStringLiteral("marker");

    // 2. The menu-bar settings (status item, popover, drop target, sampling).
    if (!m_deps.systemTrayAvailable)
        Log::diagnostic(
            QStringLiteral("StatusItem"), QStringLiteral("no system tray on this desktop: the menu-bar monitor has no status item"));
    // Comes before the observer of the next step is connected, so the missing defaults written
    // here do not call back into the delegate.
    setupMenuBar();
    m_launchSteps << QStringLiteral("menuBar");

    // 3. Every change of the user defaults.
    connect(m_deps.defaults, &Defaults::changed, this, [this] { handleDefaultsChange(); });
    m_launchSteps << QStringLiteral("defaultsObserver");

    // 4. Volume mounts.
    if (m_deps.volumes)
        connect(m_deps.volumes, &VolumeMonitor::volumeMounted, this, &AppDelegate::handleVolumeMount);
    m_launchSteps << QStringLiteral("volumeObserver");

    // 5. The key-down monitor that feeds the debug keyword.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    m_launchSteps << QStringLiteral("keyMonitor");

    // 6. The unread count: its current value first; the notices deliver every later one.
    updateUnreadBadge(m_unread);
    m_launchSteps << QStringLiteral("unreadCount");
}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed()
{
    // Passes whether a status item really exists, not whether the settings ask for one. On a
    // desktop without a system tray the monitor can be on and there is still no item.
    return menubar::shouldTerminateAfterLastWindowClosed(*m_deps.defaults, m_statusItem != nullptr);
}

// Counterpart of the launch step: a run that ends without coming through here leaves no clean-exit
// mark for the next launch to find.
void AppDelegate::applicationWillTerminate() { m_deps.marker->markCleanExit(); }

void AppDelegate::openMainWindow()
{
    if (m_deps.presenter)
        m_deps.presenter->openMainWindow();
    if (m_statusItem)
        m_statusItem->closePopover();
}

// ---------------------------------------------------------------------------------------------
// Status item

QImage AppDelegate::statusIcon() const
{
    // If no picture could be rendered, the icon falls back to a glyph of the symbol font, without
    // the unread count.
    const QImage icon = status_icon::render(m_unread, status_icon::appIcon(64));
    return icon.isNull() ? symbolImage(QStringLiteral("cpu")) : icon;
}

void AppDelegate::handleDefaultsChange()
{
    // On another thread the call posts itself to the main thread and returns, because the status
    // item and the setup flag belong there. The guarded pointer covers a delegate destroyed before
    // the post arrives.
    if (!MainThread::isCurrent()) {
        QPointer<AppDelegate> self(this);
        MainThread::post([self] {
            if (self)
                self->handleDefaultsChange();
        });
        return;
    }
    setupMenuBar();
}

// Brings the sampling and the status item in line with the settings. It runs at launch and at each
// change of any setting, so its steps have to bear being repeated with nothing new to do.
void AppDelegate::setupMenuBar()
{
    // The writes below announce themselves; the nested run they cause has nothing to add.
    if (m_inSetup)
        return;
    // Cleared again on both ways out. A return added in between has to clear it too, or later
    // changes of the settings would be ignored.
    m_inSetup = true;
    Defaults& d = *m_deps.defaults;
    menubar::writeMissingDefaults(d);
    const bool active = menubar::isMonitorActive(d);
    const bool keep = menubar::keepInBackground(d);
    // Read before the item can be removed further down, since an open popover counts as a reason
    // to sample.
    const bool popover = m_statusItem && m_statusItem->isPopoverShown();
    // The menu bar samples while its monitor is on and kept in the background, or while its
    // popover is open. It lets the sampling go when that ends (the monitor switched off), not at
    // every write of another setting: the monitor screen samples too, with the menu-bar monitor
    // off, and a card collapsed there is such a write.
    const bool samples = active && (keep || popover);
    // Empty before the first run, which counts as having sampled. With the monitor off, the launch
    // therefore calls stopMonitoring() once; the next write finds false here and leaves alone the
    // sampling another screen may have started.
    const bool sampled = m_menuBarSamples.value_or(true);
    m_menuBarSamples = samples;
    if (!active) {
        removeStatusItem();
        if (sampled)
            m_deps.sampling->stopMonitoring();
        m_inSetup = false;
        return;
    }
    // While kept in the background, each run passes the refresh rate on, which is how a changed
    // rate gets through. With background off and the popover open neither branch runs and the
    // sampling stays as it is; once the popover is closed, the next run stops it.
    if (keep)
        m_deps.sampling->startMonitoring(menubar::refreshRate(d));
    else if (!samples && sampled)
        m_deps.sampling->stopMonitoring();

    // An existing item is kept, so a change of settings does not make the icon flicker or connect
    // its signals twice. The maker may return null, hence the second test; a later run then tries
    // again.
    if (!m_statusItem && m_deps.systemTrayAvailable && m_deps.makeStatusItem) {
        m_statusItem = m_deps.makeStatusItem();
        if (m_statusItem) {
            m_statusItem->setIcon(statusIcon(), localized("system_monitor_title"));
            connect(m_statusItem.get(), &StatusItem::clicked, this, &AppDelegate::togglePopover);
            connect(m_statusItem.get(), &StatusItem::menuRequested, this, [this] {
                if (m_statusItem)
                    m_statusItem->showMenu(contextMenu());
            });
        }
    }
    m_inSetup = false;
}

void AppDelegate::removeStatusItem()
{
    if (!m_statusItem)
        return;
    // The popover is closed while its item still exists. Clearing the drag flag matters for the
    // next item: left true, it would make updateUnreadBadge() return before drawing the count.
    m_statusItem->closePopover();
    m_statusItem.reset();
    m_dragShown = false;
}

void AppDelegate::updateUnreadBadge(int count)
{
    // Stored before the early returns, so a status item made later, or the end of a drag, draws
    // the latest count. A count of 3 gives the label "3"; 0 or less gives an empty one, which
    // clears the badge.
    m_unread = count;
    DockBadge::setLabel(count >= 1 ? QString::number(count) : QString());
    if (!m_statusItem)
        return;
    // The trash picture stays while something is dragged over the drop target.
    if (m_dragShown)
        return;
    m_statusItem->setIcon(statusIcon(), localized("system_monitor_title"));
}

void AppDelegate::updateStatusIconForDrag(bool dragging)
{
    if (!m_statusItem)
        return;
    // Tells updateUnreadBadge() to leave the trash picture alone. When the drag ends, statusIcon()
    // is drawn afresh and takes in any count that came in meanwhile.
    m_dragShown = dragging;
    if (dragging)
        m_statusItem->setIcon(symbolImage(QStringLiteral("trash.circle.fill")), localized("title"));
    else
        m_statusItem->setIcon(statusIcon(), localized("system_monitor_title"));
}

void AppDelegate::togglePopover(StatusItem::Click click)
{
    if (!m_statusItem)
        return;
    if (click != StatusItem::Click::Primary) {
        m_statusItem->showMenu(contextMenu());
        return;
    }
    if (m_statusItem->isPopoverShown())
        m_statusItem->closePopover();
    else
        m_statusItem->showPopover();
}

// Built anew for each request, so the titles, the ticked language and the support entry match the
// present settings.
QList<ContextMenuEntry> AppDelegate::contextMenu() const
{
    using K = ContextMenuEntry::Kind;
    QList<ContextMenuEntry> languages;
    // With no language stored no entry is ticked, not even the one the interface happens to use.
    const std::optional<QString> stored = sz::prefs::stored(*m_deps.defaults, sz::prefs::appLanguage);
    for (AppLanguage l : language::allCases()) {
        const QString code = language::code(l);
        languages << ContextMenuEntry{
            K::Item, language::displayName(l), QStringLiteral("changeLanguage"), code, stored && *stored == code, {}, {}};
    }
    // The action names are the ones performMenuAction() compares with. Changed on one side only,
    // an entry still shows but does nothing when chosen.
    QList<ContextMenuEntry> menu{
        {K::Item, localized("menu_open_app"), QStringLiteral("openMainWindow"), {}, false, {}, {}},
        {K::Item, localized("menu_check_updates"), QStringLiteral("checkForUpdates"), {}, false, {}, {}},
        {K::Submenu, localized("settings_language"), {}, {}, false, {}, languages},
        // Tray icons on Linux take no drops: the drop target has a window of its own.
        // Its entry reuses the drop area's own invitation, which every language has.
        {K::Item, localized("shredder_drop_title"), QStringLiteral("showDropTarget"), {}, false, {}, {}},
        {K::Separator, {}, {}, {}, false, {}, {}},
    };
    // Offered where the About screen offers its support button: only while the maker's site is set.
    if (supportPage())
        menu << ContextMenuEntry{K::Item, localized("menu_contact_velkora"), QStringLiteral("contactVelkora"), {}, false, {}, {}};
    menu << ContextMenuEntry{K::Item, localized("quit"), QStringLiteral("quit"), {}, false, QStringLiteral("Ctrl+Q"), {}};
    return menu;
}

// The function is asked at each call and the answer is not kept, so the menu and the action both
// see the present setting. Without a function there is no page.
std::optional<QUrl> AppDelegate::supportPage() const { return m_deps.supportPage ? m_deps.supportPage() : std::nullopt; }

void AppDelegate::performMenuAction(const QString& action, const QVariant& represented)
{
    ShellPresenter* p = m_deps.presenter;
    if (action == QLatin1String("openMainWindow")) {
        openMainWindow();
    } else if (action == QLatin1String("checkForUpdates")) {
        if (p)
            p->showUpdateCheck();
    } else if (action == QLatin1String("changeLanguage")) {
        // Anything but a string is refused here; toString() would turn a missing value into an
        // empty language code and store it.
        if (represented.typeId() != QMetaType::QString)
            return;
        sz::prefs::write(*m_deps.defaults, sz::prefs::appLanguage, represented.toString());
        // The choice is stored and flushed before the notice goes out, so whoever rewords its
        // texts on it reads the new language.
        m_deps.defaults->flush();
        NotificationCenter::defaultCenter().post(NoticeName::appLanguageDidChange);
    } else if (action == QLatin1String("showDropTarget")) {
        if (p)
            p->showDropTarget();
    } else if (action == QLatin1String("contactVelkora")) {
        // The site can have been cleared while the menu was open.
        const std::optional<QUrl> page = supportPage();
        if (!page)
            Log::diagnostic(QStringLiteral("Menu"), QStringLiteral("Contact Velkora: no support page is set"));
        else if (p)
            p->openUrl(*page);
    } else if (action == QLatin1String("quit")) {
        if (p)
            p->quit();
    }
}

// ---------------------------------------------------------------------------------------------
// Drops

void AppDelegate::handleStatusItemDrop(const QList<QUrl>& urls)
{
    QList<QUrl> files;
    // Links to anything but local files are left out without a message: two files and a web
    // address give a request for two files, and a web address alone gives none.
    for (const QUrl& u : urls)
        if (u.isLocalFile())
            files << u;
    if (files.isEmpty())
        return;
    // Decided before the task starts, from the volumes mounted at the time of the drop.
    const ZirezuvDropKind kind = drop::kindOf(files, m_deps.mountedVolumes());
    QPointer<AppDelegate> self(this);
    runInBackground([self, files, kind] {
        // A volume is not walked, as that could take very long; its request carries empty totals.
        // Other drops are counted on the pool thread to keep the interface responsive.
        const DropTotals t = kind == ZirezuvDropKind::volume ? DropTotals{} : drop::totals(files);
        const ZirezuvDropRequest request{files, kind, t.files, t.bytes};
        MainThread::post([self, request] {
            if (self)
                self->prepareDropRequest(request);
        });
    });
}

// First inspection of a drop: no wait, and nothing has been asked to close yet.
void AppDelegate::prepareDropRequest(const ZirezuvDropRequest& request) { inspectAndRoute(request, 0, false); }

void AppDelegate::inspectAndRoute(const ZirezuvDropRequest& request, int delayMs, bool afterClosing)
{
    // lsof runs off the main thread; its answer picks the next window there: the failure alert,
    // the unlock window (noting that the item is still open after a close), or the confirmation.
    QPointer<AppDelegate> self(this);
    // The delayed call passes 0, so it goes on to the inspection instead of waiting again. It
    // keeps afterClosing, which decides whether a remaining blocker is reported.
    if (delayMs > 0) {
        // The wait runs on the main thread's timer, not on a pool thread that would sit idle.
        QTimer::singleShot(delayMs, this, [self, request, afterClosing] {
            if (self)
                self->inspectAndRoute(request, 0, afterClosing);
        });
        return;
    }
    // Copied, so the pool thread calls the function without reaching into a delegate that may be
    // destroyed meanwhile.
    auto inspect = m_deps.inspectBlockers;
    runInBackground([self, inspect, request, afterClosing] {
        const BlockerInspection found = inspect(request.urls);
        MainThread::post([self, request, found, afterClosing] {
            if (!self || !self->m_deps.presenter)
                return;
            ShellPresenter* p = self->m_deps.presenter;
            // Tested before the list of blockers: if the inspection could not run, an empty list
            // proves nothing and must not lead to the confirmation.
            if (!found.ran) {
                p->showDropFailure(localized("manager_unlock_inspection_unavailable"));
                emit self->dropRoadStep(QStringLiteral("failure"));
            } else if (!found.blockers.isEmpty()) {
                // On a recheck the message comes first and the unlock window follows with the
                // blockers found now, so the user can go on with those that remain.
                if (afterClosing)
                    p->showDropFailure(localized("manager_unlock_still_open"));
                p->showSafeUnlock(request, found.blockers);
                emit self->dropRoadStep(QStringLiteral("unlock"));
            } else {
                p->showDropConfirmation(request);
                emit self->dropRoadStep(QStringLiteral("confirmation"));
            }
        });
    });
}

void AppDelegate::closeBlockingApp(qint32 pid, const ZirezuvDropRequest& request)
{
    ShellPresenter* p = m_deps.presenter;
    if (!p)
        return;
    // Looked up again by its number, since the process can have ended while the unlock window was
    // open.
    const std::optional<RunningApps::App> app = m_deps.runningApps->application(pid);
    if (!app) {
        p->showDropFailure(localized("manager_unlock_process_unavailable"));
        emit dropRoadStep(QStringLiteral("failure"));
        return;
    }
    // Each refusal reports its failure and returns with the unlock window left as it is; only a
    // request that went out moves on.
    switch (m_deps.runningApps->requestTermination(*app)) {
    case RunningApps::TerminationResult::NoSuchProcess:
        p->showDropFailure(localized("manager_unlock_process_unavailable"));
        emit dropRoadStep(QStringLiteral("failure"));
        return;
    case RunningApps::TerminationResult::Denied:
        p->showDropFailure(localized("manager_unlock_close_denied"));
        emit dropRoadStep(QStringLiteral("failure"));
        return;
    case RunningApps::TerminationResult::Requested: break;
    }
    dismissDropWindow();
    // The request only asks the application to end, so the item is inspected again after a delay
    // instead of being taken as free.
    inspectAndRoute(request, m_deps.unlockRecheckDelayMs, true);
}

void AppDelegate::dismissDropWindow()
{
    if (m_deps.presenter)
        m_deps.presenter->dismissDropWindow();
}

void AppDelegate::finishDropAction(ZirezuvDropAction action, const ZirezuvDropRequest& request)
{
    dismissDropWindow();
    // Looked up before the task starts, so the message keeps the language in force when the action
    // was chosen.
    const QString failureText = localized("manager_drop_failed");
    QPointer<AppDelegate> self(this);
    auto perform = m_deps.performAction;
    runInBackground([self, perform, action, request, failureText] {
        const DropActionOutcome out = perform(action, request);
        MainThread::post([self, out, failureText, action, request] {
            if (!self)
                return;
            // A failure does not end the handling: the paths below are still reported, because a
            // removal may have taken some of them before it stopped.
            if (!out.ok && self->m_deps.presenter)
                self->m_deps.presenter->showDropFailure(format(failureText, out.error));
            // A permanent removal stops at its first failure: what it took is not known then.
            if (action == ZirezuvDropAction::moveAppToTrash || action == ZirezuvDropAction::deletePermanently) {
                RemovedPaths removal;
                removal.movedToTrash = action == ZirezuvDropAction::moveAppToTrash;
                for (const QUrl& url : request.urls) {
                    // On success the paths count as removed entries, on failure as merely touched,
                    // since the outcome does not tell which are gone. A failed deletion of three
                    // items reports all three as touched; moving an application reports its first
                    // path alone.
                    const RemovedPaths::Kind kind = out.ok ? RemovedPaths::Kind::entry : RemovedPaths::Kind::touched;
                    removal.add(url.toLocalFile(), kind);
                    if (action == ZirezuvDropAction::moveAppToTrash)
                        break; // the first one only is moved
                }
                emit self->pathsRemoved(removal);
            }
            // Comes after pathsRemoved, so whoever waits for the last step has already been told
            // about the paths.
            emit self->dropRoadStep(out.ok ? QStringLiteral("done") : QStringLiteral("failure"));
        });
    });
}

// ---------------------------------------------------------------------------------------------
// External storage

void AppDelegate::handleVolumeMount(const QString& mountPoint)
{
    // Repeats itself on the main thread when called elsewhere, because the alerts and the list of
    // recent prompts are used there.
    if (!MainThread::isCurrent()) {
        QPointer<AppDelegate> self(this);
        MainThread::post([self, mountPoint] {
            if (self)
                self->handleVolumeMount(mountPoint);
        });
        return;
    }
    ShellPresenter* p = m_deps.presenter;
    Defaults& d = *m_deps.defaults;
    // The decision gets the address of the delegate's own list, so what it notes about one mount
    // is still there at the next.
    storage_prompt::Context ctx{&d, menubar::isMonitorActive(d), p && p->hasVisibleMainWindow(), m_deps.clock->now(), m_deps.describeVolume,
        &m_recentlyPromptedVolumePaths};
    const storage_prompt::Decision decision = storage_prompt::decide(mountPoint, ctx);
    if (decision.prompt == storage_prompt::Prompt::None || !p)
        return;
    if (decision.prompt == storage_prompt::Prompt::Premium) {
        p->showPremiumStoragePrompt(decision.volumeName, decision.volumePath);
        return;
    }
    // The alert opens with the stored setting in its checkbox. The box is written back whichever
    // way the user answers, so changing it counts even when the analysis is declined.
    bool checkbox = sz::prefs::read(d, sz::prefs::monitorExternalStorage);
    const bool analyze = p->runStorageAlert(decision.volumeName, checkbox);
    sz::prefs::write(d, sz::prefs::monitorExternalStorage, checkbox);
    if (analyze)
        openStorageView(decision.volumePath);
}

void AppDelegate::openStorageView(const QString& volumePath)
{
    openMainWindow();
    // The storage manager takes the analysis (the screen shown now, or the one the window is
    // about to make, starts it); the notification makes the window show the storage screen.
    if (m_deps.storage)
        if (storage::StorageManager* manager = m_deps.storage())
            manager->requestAnalysis(volumePath);
    // Posted even when there is no storage manager to take a request, so the storage screen still
    // opens. It comes last, when any analysis has already been asked for.
    NotificationCenter::defaultCenter().post(NoticeName::openStorageView, volumePath);
}

void AppDelegate::openStorageFromPrompt(const QString& volumePath)
{
    openStorageView(volumePath);
    QPointer<AppDelegate> self(this);
    // The storage view is asked for first and the prompt closes 350 ms later. With the delegate as
    // its context, the timer does not fire once the delegate is destroyed.
    QTimer::singleShot(350, this, [self] {
        if (self && self->m_deps.presenter)
            self->m_deps.presenter->closePremiumStoragePrompt();
    });
}

// ---------------------------------------------------------------------------------------------

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Each key press reaches its window first and is then passed on to the item with the focus;
    // counting it at the window counts it once.
    if (event->type() == QEvent::KeyPress && m_deps.debug && qobject_cast<QWindow*>(watched)) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Shift alone and other keys that type nothing give an empty text and are not passed on.
        if (!text.isEmpty())
            m_deps.debug->handleTypedCharacters(text);
    }
    // False lets the event go on to its receiver, so listening for the keyword takes no key press
    // away from the window.
    return false;
}

} // namespace sz
