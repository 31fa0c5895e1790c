#include "app/Application.h"

#include "core/BaseFolderNotices.h"
#include "core/CleanupHistoryManager.h"
#include "core/InterruptibleWork.h"

#include "app/AppDelegate.h"
#include "app/BetaCrashReporter.h"
#include "app/DebugManager.h"
#include "app/MenuBarSettings.h"
#include "app/MonitorSamplingBridge.h"
#include "app/QmlShellPresenter.h"
#include "app/SecondStart.h"
#include "app/ShellServices.h"
#include "app/TestHooks.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/StatusIcon.h"
#include "app/ToolManagers.h"
#include "app/TrayStatusItem.h"
#include "app/WindowFrame.h"
#include "core/Strings.h"
#include "notices/NoticesManager.h"
#include "platform/LocalNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/Defaults.h"
#include "platform/DesktopIcons.h"
#include "platform/SingleInstance.h"
#include "platform/StartupTrace.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/ProcessRunner.h"
#include "platform/TerminationSignals.h"
#include "platform/VolumeMonitor.h"
#include "settings/UpdateServices.h"
#include "storage/StorageManager.h"
#include "ui/ApplicationIconProvider.h"
#include "ui/DesktopIconProvider.h"
#include "ui/SvgResourceProvider.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "window/ZirezuvWindowState.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QPointer>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

namespace sz {

namespace {

// The main window's document, made by a component of our own rather than by the application
// engine's load. That load first sets the engine up with a file selector, which then looks every
// address the documents resolve up once for each selector across all of the program's resources
// (about a twentieth of the start), and with Qt's translations for the system's language, which
// would stand above the ones the program installs for its own. The documents have no "+selector"
// variants, and the program chooses its translations itself.
const QUrl& mainWindowDocument()
{
    static const QUrl url(QStringLiteral("qrc:/Sorvana/App/Main.qml"));
    return url;
}

std::unique_ptr<QObject> makeMainWindow(QQmlEngine& engine, const QVariantMap& properties)
{
    // A load of the document begun earlier is finished here rather than begun again.
    QQmlComponent component(&engine, mainWindowDocument());
    std::unique_ptr<QObject> root(component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
    if (!root || component.isError()) {
        for (const QQmlError& error : component.errors())
            Log::diagnostic(QStringLiteral("Window"), error.toString());
        return nullptr;
    }
    return root;
}

// One for the process: the steps of the end come from the composition and from `main`.
const StartupTrace& startupTrace()
{
    static const StartupTrace trace;
    return trace;
}
void traceMark(const char* step) { startupTrace().mark(step); }

// How long the end of a run waits at most for the reports of clean-ups it stopped. A removal
// stops after the item in hand, so its report comes within moments; past this the program ends
// without it rather than hang.
constexpr int kSettleLimitMs = 3000;

// How long a second start waits at most for the first run to take its request.
constexpr int kHandOverWaitMs = 10000;

// How long the window waits at most for its first frame before it makes what that frame leaves out.
constexpr int kFirstFrameWaitMs = 2000;
// The settings a start writes (a new home's first values, the welcome notice, the menu bar's
// defaults) go out together this long after the first frame, not one write each while the
// window is being made. Quitting sooner writes them on the way out.
constexpr int kStartWritesHeldAfterFirstFrameMs = 1000;

// Stops the work under way everywhere (the one-click cleanup first, so it starts no further tool)
// and runs the main thread's events until no clean-up has a report still to come, so what each
// removed is recorded through its ordinary path. Input is left alone meanwhile.
void settleWorkInFlight(SorvanaZirezuvApp& scene)
{
    QList<InterruptibleWork*> interrupted;
    const auto interruptNew = [&] {
        QList<InterruptibleWork*> all{&scene.windowState()};
        all += scene.toolManagers().interruptible();
        for (InterruptibleWork* w : all)
            if (!interrupted.contains(w)) {
                interrupted << w;
                w->interruptWork();
            }
    };
    const auto pending = [&] {
        return std::any_of(interrupted.cbegin(), interrupted.cend(), [](const InterruptibleWork* w) { return w->hasReportToCome(); });
    };
    interruptNew();
    // Whatever child process the work still waits for ends now, not at its time-out.
    ProcessRunner::endAllRuns();
    traceMark("quit: work told to stop");
    const QDeadlineTimer deadline(kSettleLimitMs);
    QTimer wake;
    wake.start(20);
    while (pending() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        interruptNew(); // a manager made by what just ran
    }
}

} // namespace

struct ApplicationComposition::Parts {
    Parts(QApplication& a, Options o) : app(a), options(o) {}
    QApplication& app;
    Options options;
    std::unique_ptr<SorvanaZirezuvApp> scene;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // The main window's document, read on the engine's loader thread while the rest is set up.
    std::unique_ptr<QQmlComponent> windowDocument;
    std::unique_ptr<QObject> root; // the main window; it goes before the engine
    std::unique_ptr<QmlShellPresenter> presenter;
    WindowActions popoverActions;
    std::unique_ptr<AppDelegate> delegate;
    QQuickWindow* window = nullptr;
    std::optional<NoticesShellLinks> noticeLinks;
    bool settled = false; // the work in flight was stopped and its reports taken
    bool startWritesHeld = false;
    void releaseStartWrites()
    {
        if (std::exchange(startWritesHeld, false))
            Defaults::standard().resumeWrites();
    }
};

ApplicationComposition::ApplicationComposition(QApplication& app, Options options) : m_parts(std::make_unique<Parts>(app, options))
{
    Parts& p = *m_parts;
    // A composition built again in the same process after another's end runs its tools again.
    ProcessRunner::resumeRuns();
    Defaults::standard().holdWrites();
    p.startWritesHeld = true;
    // The window's documents and the modules they import are read on the engine's own thread
    // while this one sets up the rest; the window is made from them once both are done.
    p.engine = std::make_unique<QQmlApplicationEngine>();
    p.engine->addImportPath(QStringLiteral("qrc:/")); // where the linked modules keep their qmldir
    p.windowDocument = std::make_unique<QQmlComponent>(p.engine.get(), mainWindowDocument(), QQmlComponent::Asynchronous);
    // The shared pool runs the start-up's short background steps; its threads end soon after
    // their last task instead of sleeping for half a minute.
    QThreadPool::globalInstance()->setExpiryTimeout(3000);
    ui::loadFonts();
    traceMark("fonts");
    // Every window of the program shows its icon in the window manager's frame and the panel;
    // without one the toolkit hands them a generic window picture.
    QGuiApplication::setWindowIcon(status_icon::windowIcon());
    // Before any screen shows a desktop icon by its name (login items, file types).
    desktop_icons::useDesktopTheme();
    installTestHooks(); // nothing unless the build enables the end-to-end test's knobs
    DebugManager::setSharedEnvironment(makeDebugEnvironment());
    // A base folder variable that would have the clean-ups take the user's own files is said once.
    baseFolders::logIgnored(locations());
    // Our updater behind this edition's update manager, before anything holds the manager.
    settings::installZirezuvUpdateManager();

    // The scene's initialiser: debug mode, language, visual defaults, services.
    SorvanaZirezuvApp::Hooks hooks = makeSceneHooks();
    hooks.scanTimer = options.scanTimer;
    p.scene = std::make_unique<SorvanaZirezuvApp>(Defaults::standard(), std::move(hooks));
    p.scene->initialize();
    traceMark("scene");

    QQmlApplicationEngine& engine = *p.engine;
    // Qt.quit() and Qt.exit() end the run, as the application engine's load would have wired them.
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&engine, &QQmlEngine::exit, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    installLocalization(&engine);
    settings::setUpdateWindowEngine(&engine);
    engine.addImageProvider(QStringLiteral("applicationicon"), new ui::ApplicationIconProvider);
    engine.addImageProvider(QStringLiteral("svg"), new ui::SvgResourceProvider);
    engine.addImageProvider(QStringLiteral("desktopicon"), new ui::DesktopIconProvider);
    p.presenter = std::make_unique<QmlShellPresenter>(&engine);

    // What the popover's content may ask: open the main window or quit.
    Parts* parts = &p;
    p.popoverActions.on(QStringLiteral("openApp"), [parts](const QVariant&) {
        if (parts->delegate)
            parts->delegate->openMainWindow();
    });
    p.popoverActions.on(QStringLiteral("quitApp"), [](const QVariant&) { endEventLoop(); });

    traceMark("engine");
    installMonitorSampling();
    AppDelegate::Dependencies deps;
    deps.defaults = &Defaults::standard();
    deps.debug = &DebugManager::shared();
    deps.presenter = p.presenter.get();
    deps.volumes = &VolumeMonitor::shared();
    deps.systemTrayAvailable = options.systemTrayAvailable;
    ui::Look::setSystemTrayAvailable(deps.systemTrayAvailable); // before any screen reads the look
    deps.supportPage = [] { return supportPageUrl(Defaults::standard()); };
    deps.storage = [parts] { return parts->scene->toolManagers().storageManager(); };
    deps.makeStatusItem = [parts]() -> std::unique_ptr<StatusItem> {
        auto item = std::make_unique<TrayStatusItem>(
            parts->engine.get(), &parts->popoverActions, [parts](const QString& action, const QVariant& r) {
                if (parts->delegate)
                    parts->delegate->performMenuAction(action, r);
            });
        attachAlertToast(item.get());
        return item;
    };
    p.delegate = std::make_unique<AppDelegate>(std::move(deps));
    p.presenter->setDelegate(p.delegate.get());
    // What a drop moved to the Trash or removed, every tool's list learns as from a tool.
    QObject::connect(p.delegate.get(), &AppDelegate::pathsRemoved, &p.scene->toolManagers(), &ToolManagers::reportRemoval);
    // A second start of the program shows this run's window instead of a window of its own.
    if (options.instance)
        QObject::connect(options.instance, &SingleInstance::showRequested, p.delegate.get(), [parts] {
            Log::diagnostic(QStringLiteral("Instance"), QStringLiteral("a second start asked for the window"));
            if (parts->delegate)
                parts->delegate->openMainWindow();
        });

    // The main window, built hidden so it opens at its restored frame.
    traceMark("delegate");
    // The window makes what its first frame shows; the rest waits until that frame is shown.
    p.scene->windowState().awaitFirstFrame();
    p.root = makeMainWindow(engine,
        {{QStringLiteral("scene"), QVariant::fromValue<QObject*>(p.scene.get())},
            {QStringLiteral("shell"), QVariant::fromValue<QObject*>(p.delegate.get())}});
    traceMark("window document");
    p.window = qobject_cast<QQuickWindow*>(p.root.get());
    if (!p.window) {
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(1); });
        return;
    }
    // The window's incubation builds the routed screens and the layers that wait for the first
    // frame between frames, as the application engine's load would have arranged.
    if (!engine.incubationController())
        engine.setIncubationController(p.window->incubationController());
    p.presenter->setMainWindow(p.window);

    // The application ends on its normal path whatever asks for it: the quit command, the
    // session ending at logout, SIGTERM, SIGINT or SIGHUP. That path records the clean exit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    TerminationSignals::install([](int) { endEventLoop(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) { Defaults::standard().flush(); });
    AppDelegate* delegate = p.delegate.get();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, delegate, [delegate] { delegate->applicationWillTerminate(); });

    // The last window: keep running with only the status item, or quit.
    QQuickWindow* window = p.window;
    QObject::connect(
        &ZirezuvWindowDelegate::shared(), &ZirezuvWindowDelegate::windowWillClose, delegate, [delegate, window](QWindow* closing) {
            if (closing != window)
                return;
            traceMark("quit: window closing");
            QTimer::singleShot(0, delegate, [delegate] {
                if (delegate->applicationShouldTerminateAfterLastWindowClosed()) {
                    endEventLoop();
                }
            });
        });

    // The notices: the unread count drives the badges and the sidebar; accepted suggestions
    // become local notices.
    p.scene->toolManagers().noticesManager();
    // The battery optimizer made at launch: the sidebar shows its item only while a battery is there.
    p.scene->toolManagers().batteryManager();
    p.noticeLinks = linkNoticesToShell(NoticesManager::shared(), *delegate, NotificationCenter::defaultCenter());
}

ApplicationComposition::~ApplicationComposition()
{
    Parts& p = *m_parts;
    if (p.scene && !p.settled)
        finish();
    // The window and its screens go before the managers they show.
    p.root.reset();
    p.engine.reset();
    p.presenter.reset();
    p.delegate.reset();
    p.scene.reset();
}

QQuickWindow* ApplicationComposition::window() const { return m_parts->window; }
SorvanaZirezuvApp& ApplicationComposition::scene() { return *m_parts->scene; }
AppDelegate& ApplicationComposition::delegate() { return *m_parts->delegate; }
QQmlApplicationEngine& ApplicationComposition::engine() { return *m_parts->engine; }

void ApplicationComposition::launch()
{
    Parts& p = *m_parts;
    p.delegate->applicationDidFinishLaunching();
    // Every showing of the window runs its start-up tasks.
    SorvanaZirezuvApp* scene = p.scene.get();
    QQuickWindow* window = p.window;
    QObject::connect(window, &QWindow::visibleChanged, scene, [scene, window](bool visible) {
        if (visible)
            scene->mainWindowDidAppear(window);
    });
    scene->configureMainWindow(window);
    // Once the first frame is on the screen the window makes the rest (the detail pane's screen
    // first). A window that draws no frame for a while (one on a desktop not shown) makes it all
    // the same.
    QPointer<window::ZirezuvWindowState> state(&scene->windowState());
    const auto shown = [state, &p] {
        ui::preferInstalledScriptFaces();
        if (state)
            state->firstFrameDidShow();
        if (p.startWritesHeld)
            QTimer::singleShot(kStartWritesHeldAfterFirstFrameMs, p.delegate.get(), [&p] { p.releaseStartWrites(); });
    };
    QObject::connect(window, &QQuickWindow::frameSwapped, state, shown, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(kFirstFrameWaitMs, state, shown);
    window->show();
}

void ApplicationComposition::finish()
{
    Parts& p = *m_parts;
    if (!p.settled) {
        p.settled = true;
        settleWorkInFlight(*p.scene);
        traceMark("quit: reports taken");
    }
    p.releaseStartWrites();
    DebugManager::shared().waitForLogQueue();
    // A report recorded just before quitting is still on its way to the store.
    CleanupHistoryManager::shared().waitForPersistence();
    Defaults::standard().flush();
    traceMark("quit: records written");
}

int runApplication(QApplication& app)
{
    const StartupTrace& trace = startupTrace();
    trace.mark("application object");
    // Before anything reads the settings: one run per settings file.
    SingleInstance instance(Defaults::standardFilePath());
    switch (instance.role()) {
    case SingleInstance::Role::Second: return handOverToFirstRun(instance, LocalNotifications::shared(), kHandOverWaitMs);
    case SingleInstance::Role::Unavailable:
        Log::diagnostic(QStringLiteral("Instance"),
            QStringLiteral("no single-run lock (") + instance.problem() + QStringLiteral("): a second start would run beside this one"));
        break;
    case SingleInstance::Role::First:
        if (!instance.problem().isEmpty())
            Log::diagnostic(
                QStringLiteral("Instance"), instance.problem() + QStringLiteral(": a second start cannot show this run's window"));
        break;
    }
    trace.mark("single run");
    int rc = 0;
    {
        // The composition ends here, before the application object does.
        ApplicationComposition composition(
            app, ApplicationComposition::Options{.systemTrayAvailable = QSystemTrayIcon::isSystemTrayAvailable(), .instance = &instance});
        trace.mark("main window built");
        QQuickWindow* window = composition.window();
        if (!window)
            return 1;
        composition.launch();
        trace.mark("main window shown");
        if (trace.on()) {
            constexpr auto once = Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection);
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [&trace, window] {
                    trace.mark("first frame");
                    QTimer::singleShot(2000, window, [&trace] { trace.mark("two seconds later"); });
                },
                once);
        }

        rc = app.exec();
        trace.mark("quit: event loop left");
        composition.finish();
        // After a self-uninstall, what the last steps wrote goes too, and so does the run's lock.
        settings::SelfUninstaller::removeOwnFilesAgainAtExit(Defaults::standard(), locations(), instance.lockPath());
    }
    trace.mark("quit: window and tools gone");
    return rc;
}

void traceStep(const char* step) { traceMark(step); }

void endEventLoop()
{
    traceMark("quit: asked");
    // Exit, not quit: Qt's quit first asks every window to close, each with its own round trip to
    // the display server, and under load that alone took up to a second. The composition's end
    // closes the windows itself, after the work in flight is settled.
    QCoreApplication::exit(0);
}

} // namespace sz
