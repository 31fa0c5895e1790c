#pragma once

#include "app/DropModel.h"
#include "app/ProcessBlockers.h"
#include "app/StatusItem.h"
#include "core/RemovedPaths.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace sz {

class BetaCrashReporter;
class Clock;
class Defaults;
class DebugManager;
class MonitorSampling;
class RunningApps;
class VolumeMonitor;
namespace storage {
class StorageManager;
}

// The windows and alerts the delegate shows. The application's presenter builds them from QML
// and message boxes; tests record what was asked.
class ShellPresenter {
public:
    virtual ~ShellPresenter() = default;

    virtual bool hasVisibleMainWindow() const = 0;
    // Shows, restores and raises the main window (recreating it when it is gone).
    virtual void openMainWindow() = 0;

    virtual void showDropConfirmation(const ZirezuvDropRequest& request) = 0;
    virtual void showSafeUnlock(const ZirezuvDropRequest& request, const QList<ZirezuvProcessBlocker>& blockers) = 0;
    virtual void dismissDropWindow() = 0;
    // The drop road's one failure alert: modal, returns when the user closes it.
    virtual void showDropFailure(const QString& message) = 0;
    // The drop target's own window (the tray accepts no drops on Linux).
    virtual void showDropTarget() = 0;

    virtual void showPremiumStoragePrompt(const QString& volumeName, const QString& volumePath) = 0;
    virtual void closePremiumStoragePrompt() = 0;
    // The standard alert: returns whether "Analyze" was pressed; `checkboxOn` in and out.
    virtual bool runStorageAlert(const QString& volumeName, bool& checkboxOn) = 0;

    virtual void showUpdateCheck() = 0;
    virtual void openUrl(const QUrl& url) = 0;
    virtual void quit() = 0;
};

// The application delegate: the launch sequence, the status item with its popover and menu,
// the unread badge, the drop road, the external-storage prompt, the last-window decision and
// the clean-exit mark. Everything runs on the main thread; work that blocks (totals, lsof, the
// confirmed action) runs on worker threads and comes back only while the delegate exists.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    using StatusItemFactory = std::function<std::unique_ptr<StatusItem>()>;

    struct Dependencies {
        Defaults* defaults = nullptr;
        MonitorSampling* sampling = nullptr;
        BetaCrashReporter* marker = nullptr;
        DebugManager* debug = nullptr; // the key monitor feeds it; may be null
        ShellPresenter* presenter = nullptr;
        VolumeMonitor* volumes = nullptr; // may be null
        RunningApps* runningApps = nullptr;
        const Clock* clock = nullptr;
        StatusItemFactory makeStatusItem; // nothing: no system tray
        bool systemTrayAvailable = false;
        // Reads the mounted volumes, inspects lsof and describes a volume (the machine's by default).
        std::function<QStringList()> mountedVolumes;
        std::function<BlockerInspection(const QList<QUrl>&)> inspectBlockers;
        std::function<std::optional<QVariantMap>(const QString&)> describeVolume;
        std::function<DropActionOutcome(ZirezuvDropAction, const ZirezuvDropRequest&)> performAction;
        // The scene's storage manager, which takes the analysis of a newly mounted volume; it is
        // made on first use. Unset: the prompt only opens the storage screen.
        std::function<storage::StorageManager*()> storage;
        // The wait after a termination request before the items are inspected again.
        int unlockRecheckDelayMs = 800;
        // The maker's support page, read when the menu is built and when its item is chosen;
        // none while no site is set, and then the menu offers no "Contact Velkora".
        std::function<std::optional<QUrl>()> supportPage;
    };

    explicit AppDelegate(Dependencies deps, QObject* parent = nullptr);
    ~AppDelegate() override;

    // ---- launch and life ----
    void applicationDidFinishLaunching();
    QStringList launchSteps() const { return m_launchSteps; }
    // The last-window decision: true means quit.
    bool applicationShouldTerminateAfterLastWindowClosed();
    void applicationWillTerminate();
    void openMainWindow();

    // ---- status item ----
    void setupMenuBar();
    void handleDefaultsChange();
    void updateUnreadBadge(int count);
    int unreadCount() const { return m_unread; }
    void updateStatusIconForDrag(bool dragging);
    void togglePopover(StatusItem::Click click);
    QList<ContextMenuEntry> contextMenu() const;
    std::optional<QUrl> supportPage() const;
    Q_INVOKABLE void performMenuAction(const QString& action, const QVariant& represented = {});
    StatusItem* statusItem() const { return m_statusItem.get(); }

    // ---- drops ----
    Q_INVOKABLE void handleStatusItemDrop(const QList<QUrl>& urls);
    void prepareDropRequest(const ZirezuvDropRequest& request);
    void closeBlockingApp(qint32 pid, const ZirezuvDropRequest& request);
    void finishDropAction(ZirezuvDropAction action, const ZirezuvDropRequest& request);
    void dismissDropWindow();

    // ---- external storage ----
    void handleVolumeMount(const QString& mountPoint);
    void openStorageFromPrompt(const QString& volumePath);

    // The key-down monitor (an application-wide event filter that never swallows a key).
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A drop finished its road (confirmation shown, failure shown, or action done): for tests.
    void dropRoadStep(const QString& step);
    // What a drop's action moved to the Trash or removed.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    void inspectAndRoute(const ZirezuvDropRequest& request, int delayMs, bool afterClosing);
    void removeStatusItem();
    // The storage screen, opened to analyse the volume at `volumePath`.
    void openStorageView(const QString& volumePath);
    QImage statusIcon() const;

    Dependencies m_deps;
    std::unique_ptr<StatusItem> m_statusItem;
    QHash<QString, QDateTime> m_recentlyPromptedVolumePaths;
    QStringList m_launchSteps;
    int m_unread = 0;
    bool m_dragShown = false; // the drop target shows the trash picture in the status item
    bool m_launched = false;
    bool m_inSetup = false;
    // Whether the menu bar kept the sampling going at the last look at its settings (none
    // before the first): it lets the sampling go only when that ends.
    std::optional<bool> m_menuBarSamples;
};

} // namespace sz
