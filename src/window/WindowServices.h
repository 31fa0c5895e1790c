#pragma once

#include "dashboard/BulkClean.h"
#include "window/WindowRules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace sz {
class CleanupReport;
namespace scan {
class GlobalScan;
}
} // namespace sz

namespace sz::window {

// What the window asks of the services around it: the history, the completion feedback, the
// metrics, the maker's service and the permissions. Called on the main thread.
class WindowServices {
public:
    virtual ~WindowServices() = default;

    virtual void addToHistory(const CleanupReport& report) = 0;
    virtual void playCleanupCompletionSound() = 0;
    virtual void notifyCleanupCompletion(const CleanupReport& report) = 0;
    virtual void recordCleanup(const QString& module, qint64 bytes) = 0;
    virtual qint64 acceptedSuggestionCount() = 0;
    // Sends the ranking and then the telemetry, one after the other, off the main thread; each
    // checks the consent itself and keeps what it could not send.
    virtual void submitRankingThenTelemetry(const ZirezuvRankingSnapshot& snapshot, qint64 totalBytes) = 0;
    virtual void checkMetricAchievements() = 0;

    virtual bool hasCurrentPrivacyConsent() = 0;
    // The service's switches by tool key (false: under maintenance); empty until it answered.
    virtual QHash<QString, bool> toolAvailability() = 0;
    // Starts a refresh and returns at once; a changed map is announced through the observer.
    virtual void refreshToolAvailability() = 0;
    // `changed` runs on the main thread whenever the map is replaced, for as long as the services
    // live. The window sets it once.
    virtual void observeToolAvailability(std::function<void()> changed) = 0;
    // Answers on the main thread with the campaign to show now ({id, title, htmlURL}), or an
    // empty map; the service is asked off the main thread.
    virtual void fetchCampaign(std::function<void(QVariantMap)> done) = 0;
    // Counts one more display of the campaign (its map as fetchCampaign gave it).
    virtual void recordCampaignDisplay(const QVariantMap& campaign) = 0;

    // Answers on the main thread whether every permission is handled.
    virtual void checkAllPermissions(std::function<void(bool)> done) = 0;
    virtual void checkAllPermissionsInBackground() = 0;

    virtual void setDockBadge(const QString& label) = 0;
};

class WindowTools {
public:
    virtual ~WindowTools() = default;
    // Every row's status as its manager publishes it, and the window's own facts beside them.
    virtual ToolStates states() const = 0;
    // The abort of everything: every made manager stops what it runs, as its own stop does.
    virtual void abortAll() = 0;
    // The program came back to the front: the tools that need access to closed places check it.
    virtual void checkAccessAgain() {}
    // `changed` runs on the main thread after a tool's published state changed, for as long as
    // these tools live. Tools that never change need not call it.
    virtual void observe(std::function<void()> changed) { (void)changed; }
    // What the bulk-clean warning reads of the tools; each part is read when the message is built.
    virtual BulkWarningInputs bulkWarningInputs() const { return {}; }
    // Clears "scanned" (and the depth of the last scan) of the tools behind these run keys; their
    // results stay until their next scan replaces them.
    virtual void clearScanMarkers(const QStringList& runKeys) { (void)runKeys; }
    // Stops the scan of the item's tool as its screen's stop does; nothing for a tool never made.
    virtual void cancelScan(ZirezuvSidebarItem item) { (void)item; }
};

// Reports of a running multi-tool scan or batch cleanup. When the run returns without being
// stopped, the window marks the scan complete (or ends the batch) after the last report. Callable from the worker thread; every
// report reaches the window on the main thread, in the order it was made, and reports of a run
// that was cancelled or replaced are dropped.
class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    virtual void setModuleStatus(const QString& module, ScanStatus status) = 0;
    virtual void setModuleConfidence(const QString& module, ScanDepth depth) = 0;
};

// The heavy work behind the window's scan and clean-up entry points. Every run* call runs on a
// worker thread and returns when the work is done or `stop` was requested.
class ScanWork {
public:
    virtual ~ScanWork() = default;
    virtual QStringList globalScanModules(ScanDepth depth) = 0;
    virtual QStringList enabledScanModules() = 0;
    virtual QStringList orderedScanModules(const QStringList& modules) = 0;
    virtual void runGlobalScan(const QStringList& modules, ScanDepth depth, ScanProgress& progress, std::stop_token stop) = 0;
    virtual void runCustomScan(const QStringList& modules, ScanDepth depth, ScanProgress& progress, std::stop_token stop) = 0;
};

// ---- The one-click cleanup (dashboard/BulkClean.h) ----

using dashboard::BulkCleanHost;
using dashboard::BulkCleanRunner;

// Delayed calls on the main thread (the launch campaign's wait). Tests drive a fake one.
class Scheduler {
public:
    using Id = quint64;
    virtual ~Scheduler() = default;
    virtual Id schedule(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    virtual void cancel(Id id) = 0;
};

// The services of the running application.
std::unique_ptr<WindowServices> makeApplicationServices();
std::unique_ptr<WindowTools> makeIdleTools();
// The global and custom scans over the scene's scan driver.
std::unique_ptr<ScanWork> makeDriverScanWork(scan::GlobalScan& driver);
// For a window without tools (a bare view): lists no module and ends every run as not completed.
std::unique_ptr<ScanWork> makeIdleScanWork();
std::unique_ptr<Scheduler> makeTimerScheduler();

} // namespace sz::window
