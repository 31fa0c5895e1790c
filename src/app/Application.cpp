#include "app/Application.h"

#include "core/CleanupHistoryManager.h"

#include "app/AppDelegate.h"
#include "app/BetaCrashReporter.h"
#include "app/DebugManager.h"
#include "app/MenuBarSettings.h"
#include "app/MonitorSamplingBridge.h"
#include "app/QmlShellPresenter.h"
#include "app/ShellServices.h"
#include "app/TestHooks.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "app/TrayStatusItem.h"
#include "app/WindowFrame.h"
#include "core/Strings.h"
#include "notices/NoticesManager.h"
#include "platform/NotificationCenter.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/TerminationSignals.h"
#include "platform/VolumeMonitor.h"
#include "settings/UpdateServices.h"
#include "ui/ApplicationIconProvider.h"
#include "ui/Fonts.h"
#include "ui/Look.h"

#include <QApplication>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace sz {

namespace {

// SZ_STARTUP_TRACE=1 writes the start-up's steps to standard error: milliseconds since the
// process began and CPU milliseconds spent so far (for bench/startup and profiling by hand).
class StartupTrace {
public:
    // The lines go to standard error as it was at the start: the debug manager captures the
    // streams later.
    StartupTrace() : m_on(qEnvironmentVariableIntValue("SZ_STARTUP_TRACE") > 0), m_fd(m_on ? ::dup(2) : -1) {}
    ~StartupTrace()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StartupTrace(const StartupTrace&) = delete;
    StartupTrace& operator=(const StartupTrace&) = delete;
    bool on() const { return m_on; }
    void mark(const char* step) const
    {
        if (!m_on)
            return;
        timespec boot{};
        clock_gettime(CLOCK_BOOTTIME, &boot);
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        const double cpu = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
        const double since = (boot.tv_sec + boot.tv_nsec / 1e9) * 1e3 - processStartMs();
        char line[160];
        const int n = std::snprintf(line, sizeof line, "startup %-22s %7.1f ms  cpu %7.1f ms\n", step, since, cpu);
        if (n > 0 && m_fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(m_fd, line, size_t(std::min<int>(n, int(sizeof line) - 1)));
        }
    }

private:
    static double processStartMs()
    {
        QFile stat(QStringLiteral("/proc/self/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // Field 22 of the file (the 20th after the name and state) is the start in clock ticks.
        return fields.size() > 19 ? fields.at(19).toDouble() * 1e3 / double(sysconf(_SC_CLK_TCK)) : 0;
    }
    bool m_on;
    int m_fd;
};

} // namespace

int runApplication(QApplication& app)
{
    const StartupTrace trace;
    trace.mark("application object");
    // The shared pool runs the start-up's short background steps; its threads end soon after
    // their last task instead of sleeping for half a minute.
    QThreadPool::globalInstance()->setExpiryTimeout(3000);
    ui::loadFonts();
    installTestHooks(); // nothing unless the build enables the end-to-end test's knobs
    DebugManager::setSharedEnvironment(makeDebugEnvironment());
    // Our updater behind this edition's update manager, before anything holds the manager.
    settings::installZirezuvUpdateManager();

    // The scene's initialiser: debug mode, language, visual defaults, services.
    SorvanaZirezuvApp scene(Defaults::standard(), makeSceneHooks());
    scene.initialize();
    trace.mark("scene initialised");

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/")); // where the linked modules keep their qmldir
    installLocalization(&engine);
    settings::setUpdateWindowEngine(&engine);
    engine.addImageProvider(QStringLiteral("applicationicon"), new ui::ApplicationIconProvider);
    QmlShellPresenter presenter(&engine);

    // What the popover's content may ask: open the main window or quit.
    WindowActions popoverActions;
    AppDelegate* delegatePtr = nullptr;
    popoverActions.on(QStringLiteral("openApp"), [&delegatePtr](const QVariant&) {
        if (delegatePtr)
            delegatePtr->openMainWindow();
    });
    popoverActions.on(QStringLiteral("quitApp"), [](const QVariant&) { QCoreApplication::quit(); });

    installMonitorSampling();
    AppDelegate::Dependencies deps;
    deps.defaults = &Defaults::standard();
    deps.debug = &DebugManager::shared();
    deps.presenter = &presenter;
    deps.volumes = &VolumeMonitor::shared();
    deps.systemTrayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    ui::Look::setSystemTrayAvailable(deps.systemTrayAvailable); // before any screen reads the look
    deps.supportPage = supportPageUrl();
    deps.makeStatusItem = [&engine, &popoverActions, &delegatePtr]() -> std::unique_ptr<StatusItem> {
        auto item = std::make_unique<TrayStatusItem>(&engine, &popoverActions, [&delegatePtr](const QString& action, const QVariant& r) {
            if (delegatePtr)
                delegatePtr->performMenuAction(action, r);
        });
        attachAlertToast(item.get());
        return item;
    };
    AppDelegate delegate(std::move(deps));
    delegatePtr = &delegate;
    presenter.setDelegate(&delegate);

    // The main window, built hidden so it opens at its restored frame.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.setInitialProperties({{QStringLiteral("scene"), QVariant::fromValue<QObject*>(&scene)},
        {QStringLiteral("shell"), QVariant::fromValue<QObject*>(&delegate)}});
    engine.load(QUrl(QStringLiteral("qrc:/Sorvana/App/Main.qml")));
    trace.mark("main window built");
    QQuickWindow* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    presenter.setMainWindow(window);

    // The application ends on its normal path whatever asks for it: the quit command, the
    // session ending at logout, SIGTERM, SIGINT or SIGHUP. That path records the clean exit.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    TerminationSignals::install([](int) { QCoreApplication::quit(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) { Defaults::standard().flush(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, [&delegate] { delegate.applicationWillTerminate(); });

    // The last window: keep running with only the status item, or quit.
    QObject::connect(&ZirezuvWindowDelegate::shared(), &ZirezuvWindowDelegate::windowWillClose, &delegate, [&delegate, window](QWindow* closing) {
        if (closing != window)
            return;
        QTimer::singleShot(0, &delegate, [&delegate] {
            if (delegate.applicationShouldTerminateAfterLastWindowClosed())
                QCoreApplication::quit();
        });
    });

    // The notices: the unread count drives the badges and the sidebar; accepted suggestions
    // become local notices.
    scene.toolManagers().noticesManager();
    // The battery optimizer made at launch: the sidebar shows its item only while a battery is there.
    scene.toolManagers().batteryManager();
    const NoticesShellLinks noticeLinks = linkNoticesToShell(NoticesManager::shared(), delegate, NotificationCenter::defaultCenter());

    delegate.applicationDidFinishLaunching();

    // Every showing of the window runs its start-up tasks.
    QObject::connect(window, &QWindow::visibleChanged, &scene, [&scene, window](bool visible) {
        if (visible)
            scene.mainWindowDidAppear(window);
    });
    scene.configureMainWindow(window);
    window->show();
    trace.mark("main window shown");
    if (trace.on()) {
        auto first = std::make_shared<QMetaObject::Connection>();
        *first = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&trace, window, first] {
            if (!*first)
                return; // a frame queued before the first one was handled
            QObject::disconnect(*first);
            *first = {};
            trace.mark("first frame");
            QTimer::singleShot(2000, window, [&trace] { trace.mark("two seconds later"); });
        }, Qt::QueuedConnection);
    }

    const int rc = app.exec();
    DebugManager::shared().waitForLogQueue();
    // A report recorded just before quitting is still on its way to the store.
    CleanupHistoryManager::shared().waitForPersistence();
    Defaults::standard().flush();
    // After a self-uninstall, what the last steps wrote goes too.
    settings::SelfUninstaller::removeOwnFilesAgainAtExit(Defaults::standard(), locations());
    return rc;
}

} // namespace sz
