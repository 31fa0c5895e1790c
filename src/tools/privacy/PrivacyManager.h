#pragma once

#include "platform/FileChooser.h"
#include "platform/SettingsKeys.h"
#include "core/Achievements.h"
#include "core/CleanupReport.h"
#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "platform/FileOps.h"
#include "tools/privacy/PrivacyEngine.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace sz {
class Authenticator;
class Defaults;
class Locations;
class NotificationCenter;
class PlistReader;
} // namespace sz

namespace sz::privacy {

// What the privacy cleaner takes from the machine; tests hand in their own.
struct PrivacyServices {
    Locations* locations = nullptr;
    Defaults* defaults = nullptr;
    NotificationCenter* center = nullptr;
    const PlistReader* plist = nullptr;
    RunningApplicationList* runningApps = nullptr;
    Authenticator* authenticator = nullptr;
    std::function<FileOpResult(const QString& path, const QString& root)> remove; // FileOps::removeItem
    std::function<void(AchievementID)> unlock;
    // The chooser the folders to clean are picked in (FileChooser::shared()); none: no chooser.
    FileChooser* chooser = nullptr;
};
PrivacyServices machinePrivacyServices();

// Whether the browsers' profiles can be read: no system-wide access list guards the user's files
// here, so they are readable exactly when the user's config folder is (the home folder while it
// has none). The tool's Full Disk Access; the dashboard asks it before the tool is first made.
bool browserProfilesReadable(const Locations& locations);
// That folder while it cannot be read, for the user to make readable; empty while it can.
QString unreadableProfilesFolder(const Locations& locations);

// The privacy traces cleaner: the list of traces, its selection, the folders the user granted,
// the scan and the clean-up. Published state changes on the main thread only; the scan and the
// removals run on worker threads owned here, and their results come back through a run token, so
// a cancelled or replaced run changes nothing.
class PrivacyManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList items READ itemsVariant NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList groups READ groupsVariant NOTIFY itemsChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)
    Q_PROPERTY(qint64 safeSelectedSize READ safeSelectedSize NOTIFY itemsChanged)
    Q_PROPERTY(qint64 advancedSelectedSize READ advancedSelectedSize NOTIFY itemsChanged)
    Q_PROPERTY(qint64 selectedSize READ selectedSize NOTIFY itemsChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY itemsChanged)
    Q_PROPERTY(int totalItemCount READ totalItemCount NOTIFY itemsChanged)
    Q_PROPERTY(qint64 totalSize READ totalSize NOTIFY itemsChanged)
    Q_PROPERTY(QVariant formattedTotalSize READ formattedTotalSizeVariant NOTIFY itemsChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY stateChanged)
    Q_PROPERTY(qint64 totalFreedSpace READ totalFreedSpace NOTIFY stateChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY stateChanged)
    Q_PROPERTY(QString unreadableFolder READ unreadableFolder NOTIFY stateChanged)
    Q_PROPERTY(bool wasSkippedDueToFDA READ wasSkippedDueToFDA WRITE setWasSkippedDueToFDA NOTIFY stateChanged)
    Q_PROPERTY(QString currentScanLocation READ currentScanLocation NOTIFY stateChanged)
    Q_PROPERTY(QString lastScanDepth READ lastScanDepthText NOTIFY stateChanged)
    Q_PROPERTY(QStringList selectedFolders READ selectedFolders NOTIFY foldersChanged)
    // The WebKit browsers this machine has, named for the settings' switch (empty: no switch).
    Q_PROPERTY(QString webkitBrowserNames READ webkitBrowserNames CONSTANT)
    Q_PROPERTY(QStringList lastCleanupFailures READ lastCleanupFailures NOTIFY stateChanged)
    Q_PROPERTY(int lastCleanupRemovedCount READ lastCleanupRemovedCount NOTIFY stateChanged)
    // What Clean would remove now, by source (the confirmation names it).
    Q_PROPERTY(QStringList removalSummary READ removalSummary NOTIFY itemsChanged)
    // The key of the confirmation's message for what is selected now.
    Q_PROPERTY(QString confirmationMessageKey READ confirmationMessageKey NOTIFY itemsChanged)
    Q_PROPERTY(QString cleanButtonKey READ cleanButtonKey NOTIFY itemsChanged)
    // The applications that hold listed traces now, named for the confirmation; empty when none.
    Q_PROPERTY(QString runningNote READ runningNote NOTIFY itemsChanged)

public:
    explicit PrivacyManager(QObject* parent = nullptr);
    explicit PrivacyManager(PrivacyServices services, QObject* parent = nullptr);
    ~PrivacyManager() override;

    // ---- Published state ----
    const QList<PrivacyItem>& items() const { return m_items; }
    QVariantList itemsVariant() const;
    QVariantList groupsVariant() const;
    int itemCount() const { return int(m_items.size()); }
    bool isScanning() const override { return m_isScanning; }
    bool hasScanned() const override { return m_hasScanned; }
    // The window's reset of the global scan: the results stay, only the markers that say a scan
    // ran (and at which depth) go, so the next run does not take them for its own.
    void clearScanMarkers() override
    {
        m_hasScanned = false;
        m_lastScanDepth.reset();
        emit stateChanged();
    }
    bool isCleaning() const override { return m_isCleaning; }
    qint64 totalFreedSpace() const { return m_totalFreedSpace; }
    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    // The folder that keeps hasFullDiskAccess false (unreadableProfilesFolder); empty with access.
    QString unreadableFolder() const { return m_unreadableFolder; }
    bool wasSkippedDueToFDA() const { return m_wasSkippedDueToFDA; }
    void setWasSkippedDueToFDA(bool v);
    QString currentScanLocation() const { return m_currentScanLocation; }
    std::optional<ScanDepth> lastScanDepth() const { return m_lastScanDepth; }
    QString lastScanDepthText() const { return m_lastScanDepth ? scanDepthRawValue(*m_lastScanDepth) : QString(); }
    QStringList selectedFolders() const { return m_selectedFolders; }
    QString webkitBrowserNames() const;
    QStringList lastCleanupFailures() const { return m_lastCleanupFailures; }
    int lastCleanupRemovedCount() const { return m_lastCleanupRemovedCount; }
    QStringList removalSummary() const { return privacy::removalSummary(m_items); }
    QString confirmationMessageKey() const { return privacy::confirmationMessageKey(m_items); }
    QString cleanButtonKey() const { return privacy::cleanButtonKey(m_items); }
    QString runningNote() const;

    // ---- Totals ----
    qint64 safeSelectedSize() const { return privacy::safeSelectedSize(m_items); }
    qint64 advancedSelectedSize() const { return privacy::advancedSelectedSize(m_items); }
    qint64 selectedSize() const { return safeSelectedSize() + advancedSelectedSize(); }
    qint64 selectedBytes() const override { return selectedSize(); }
    ToolStatus status(ZirezuvSidebarItem item) const override;
    int selectedItemCount() const { return privacy::selectedItemCount(m_items); }
    int totalItemCount() const { return privacy::totalItemCount(m_items); }
    qint64 totalSize() const { return privacy::totalSize(m_items); }
    std::optional<QString> formattedTotalSize() const;
    QVariant formattedTotalSizeVariant() const;

    // ---- Folders ----
    // Opens the program's folder chooser and returns; a confirmed choice is added (see
    // addFolders), then folderChoiceEnded() follows.
    Q_INVOKABLE void chooseFolders();
    // Adds folders (paths or file URLs) to the granted ones without duplicates, stores their
    // bookmarks and drops the list, so the next scan includes them.
    Q_INVOKABLE void addFolders(const QStringList& folders);
    Q_INVOKABLE void clearSelectedFolders();
    void saveFolderBookmarks();

    // ---- Scan ----
    Q_INVOKABLE void checkFullDiskAccess();
    void checkAccessAgain() override { checkFullDiskAccess(); }
    // Starts a scan and returns at once; a running one is cancelled first. `done` runs on the
    // main thread when this scan has published (not when it was cancelled or replaced).
    void startScan(ScanDepth depth, std::function<void()> done = {});
    Q_INVOKABLE void startScan(const QString& depth);
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    // Hands a scan to the tool scan queue (a ToolScanQueueManager); its run ends as soon as the
    // scan has started. Without a queue the scan starts at once.
    Q_INVOKABLE void startQueuedScan(QObject* queue, const QString& depth);
    // Stops the running scan: nothing of it is published; the list stays as it was.
    Q_INVOKABLE void cancelScan() override;
    // The end of the program: the scan ends, the clean-up stops after the trace in hand and
    // reports what went.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isCleaning; }

    // ---- Selection ----
    Q_INVOKABLE void toggleItem(const QString& itemId);
    Q_INVOKABLE void toggleSubItem(const QString& childId, const QString& itemId);
    void applySelectionMode(PrivacySelectionMode mode);
    Q_INVOKABLE void applySelectionMode(const QString& mode);
    // Replaces the list (a prepared or restored state).
    void setItems(QList<PrivacyItem> items, bool hasScanned = true);

    // ---- Clean-up ----
    struct CleanOptions {
        // Only the safe catalogue traces among the selected ones go.
        bool safeOnly = false;
    };
    // Removes what is selected as `options` say, then updates the list and counters and posts the
    // report. A call while a clean-up runs does nothing. `done` runs on the main thread when the
    // clean-up it started has ended.
    void clean(CleanOptions options, std::function<void()> done);
    Q_INVOKABLE void clean(bool safeOnly) { clean(CleanOptions{.safeOnly = safeOnly}, {}); }
    // A tool removed something (this one's clean-up too): the traces and entries it took leave at
    // once, and the traces that held it are measured again off the main thread. A scan that runs
    // meanwhile leaves them out when it publishes; one started later stands as it is.
    void forgetRemoved(const RemovedPaths& removal) override;
    // Measurements after removals still under way.
    bool isRemeasuring() const { return m_remeasuring > 0; }

    // ---- The screen's rules ----
    // What Clean asks first for this mode and selection: "none", "confirm" or "advancedWarning".
    Q_INVOKABLE QString cleanupPrompt(const QString& mode) const;
    // The clean button: logs the selection, then answers what to do: "ignored" (nothing
    // selected, or a clean-up runs), or the prompt.
    Q_INVOKABLE QString cleanButtonTapped(const QString& mode);
    // The confirmed clean-up: the owner check when the settings ask for it, then clean(false).
    Q_INVOKABLE void performCleanup();
    // A mode button: {"scanDepth": depth or "", "reselect": bool} (see chooseMode).
    Q_INVOKABLE QVariantMap modeChoice(const QString& mode) const;
    // The mode to show on arrival: the one last applied to the list, else the last scan's, else
    // the stored default, else safe.
    Q_INVOKABLE QString arrivalMode(const QString& storedDefault) const;
    Q_INVOKABLE QString formatBytes(qint64 bytes) const;
    Q_INVOKABLE void logView(const QString& message) const;

    std::optional<CleanupReport> lastReport() const { return m_lastReport; }

signals:
    void itemsChanged();
    void stateChanged();
    void foldersChanged();
    // The folder chooser closed (folders chosen or not): the screen scans what is selected.
    void folderChoiceEnded();
    void scanFinished();
    void cleanupFinished();
    // What a clean-up removed, before cleanupFinished; other tools that list those places hear it.
    // A database whose records were taken out stays: it counts as touched, not removed.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void init();
    void reapWorkers();
    void finishClean(quint64 run, const QList<PrivacyItem>& candidates, const PrivacyCleanupResult& result);

    PrivacyServices m_s;
    QList<PrivacyItem> m_items;
    bool m_isScanning = false;
    bool m_hasScanned = false;
    bool m_isCleaning = false;
    bool m_interrupted = false;
    qint64 m_totalFreedSpace = 0;
    bool m_hasFullDiskAccess = false;
    QString m_unreadableFolder;
    bool m_wasSkippedDueToFDA = false;
    QString m_currentScanLocation;
    std::optional<ScanDepth> m_lastScanDepth;
    // The mode whose selection the list holds, since a mode was last applied to it (Home's scan
    // selects in safe mode after a deep scan); none while the list holds the scan's own selection.
    QStringList m_selectedFolders;
    QStringList m_lastCleanupFailures;
    int m_lastCleanupRemovedCount = 0;
    std::optional<CleanupReport> m_lastReport;

    quint64 m_scanToken = 0;
    quint64 m_cleanToken = 0;
    RemovalsDuringScan m_removedDuringScan;
    int m_remeasuring = 0;
    Worker m_scan;
    Worker m_clean;
    std::vector<Worker> m_retired;
};

} // namespace sz::privacy
