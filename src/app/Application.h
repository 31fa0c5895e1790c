#pragma once

#include <memory>

class QApplication;
class QQmlApplicationEngine;
class QQuickWindow;

namespace sz {

namespace scan {
class ScanTimer;
}

// The package's desktop entry (com.velkora.SorvanaZirezuv.desktop) without its suffix, the id its
// AppStream component shares: how the desktop ties the program's windows and notifications to its
// entry. The build names the installed files after the same id (SZ_APP_ID), to which an install
// outside /usr adds its prefix; the program names that entry as its own.
inline constexpr const char* kDesktopEntryName = "com.velkora.SorvanaZirezuv";
class AppDelegate;
class SingleInstance;
class SorvanaZirezuvApp;

// The program's one composition: the scene with its tool managers and window state, the QML
// engine, the delegate and the main window, wired as the program runs them. `main` runs it; the
// end-to-end tests build the same one over a fixture home.
class ApplicationComposition {
public:
    struct Options {
        // Whether the desktop has a system tray (the status item and keeping running need one).
        bool systemTrayAvailable = false;
        // The global scan's clock and delayed calls; the steady timer when null. The end-to-end
        // tests hand one that runs the scan's fixed pauses faster.
        scan::ScanTimer* scanTimer = nullptr;
        // The run's claim on its settings: a second start's request shows the main window.
        SingleInstance* instance = nullptr;
    };
    // Builds everything up to the main window, hidden. `window()` is null when the window could
    // not be made (its QML failed), which the caller reports.
    ApplicationComposition(QApplication& app, Options options);
    ~ApplicationComposition();
    ApplicationComposition(const ApplicationComposition&) = delete;
    ApplicationComposition& operator=(const ApplicationComposition&) = delete;

    QQuickWindow* window() const;
    SorvanaZirezuvApp& scene();
    AppDelegate& delegate();
    QQmlApplicationEngine& engine();

    // The launch: the delegate's finished-launching steps, the window's set-up and its showing.
    void launch();
    // What the end of a run does after the event loop returned: the log and the cleanup history
    // written out, the settings flushed.
    void finish();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Runs the application: the composition, its launch and the event loop. Returns the loop's exit
// code. A start while another run of the same settings goes on asks that run to show its window
// and returns 0 without reading or writing the settings.
int runApplication(QApplication& app);

// With SZ_STARTUP_TRACE=1: writes a step of the run with its time and CPU time to standard error.
void traceStep(const char* step);

// Ends the event loop of the run: the program's quit command, the last window closed, the
// session's end or a termination signal.
void endEventLoop();

} // namespace sz
