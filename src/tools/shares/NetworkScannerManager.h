#pragma once

#include "core/Achievements.h"
#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "tools/shares/NetworkTypes.h"
#include "tools/shares/ShareRemoval.h"
#include "tools/shares/ShareWalk.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace sz {
class Defaults;
class NotificationCenter;
class ProcessRunner;
} // namespace sz

namespace sz::shares {

inline constexpr int kScanItemLimit = 100000;
inline constexpr int kScanCandidateLimit = 200000;
inline constexpr int kRootTimeoutMs = 60000;

using WalkFunction = std::function<NetworkRootScanResult(const QString& root, const WalkOptions&, std::stop_token)>;

// What the cleaner takes from the machine; tests hand in their own.
struct NetworkServices {
    Defaults* defaults = nullptr;
    NotificationCenter* center = nullptr;
    std::function<void(AchievementID)> unlock;
    QString mountInfoPath; // empty: the process's own mount table
    // Tests: a walk run on the scan's own thread, with no time-out. Empty: each folder is walked
    // by `walkProgram` in a child process, ended at the time-out or when the scan stops.
    WalkFunction walk;
    QString walkProgram;                // empty: installedWalkProgram()
    ProcessRunner* runner = nullptr;    // empty: the machine's
    int rootTimeoutMs = kRootTimeoutMs; // per chosen folder
    int hashThreads = 0;
    std::function<void(int done)> afterRemovalItem; // tests swap a share between items here
};
NetworkServices machineNetworkServices();
// sorvana-share-walk beside this program (the build tree), else where it is installed.
QString installedWalkProgram();

// The network-share cleaner: the folders chosen on shares, their walks (each in a child process
// with a per-folder time-out), the duplicate stage, the findings, and their removal. Published
// state changes on the main thread only; a result of a scan that was cancelled or replaced
// changes nothing. A walk that stops answering holds only its process, which is ended at the
// time-out, on cancel and on quitting, so nothing waits for the share itself.
class NetworkScannerManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning WRITE setIsScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned WRITE setHasScanned NOTIFY stateChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY stateChanged)
    Q_PROPERTY(QVariant scannedPath READ scannedPathValue NOTIFY stateChanged)
    Q_PROPERTY(qint64 totalFreedSpace READ totalFreedSpace NOTIFY stateChanged)
    Q_PROPERTY(int scannedItemCount READ scannedItemCount NOTIFY progressChanged)
    Q_PROPERTY(bool showInvalidDirectoryAlert READ showInvalidDirectoryAlert WRITE setShowInvalidDirectoryAlert NOTIFY stateChanged)
    Q_PROPERTY(bool showTrashConfirmation READ showTrashConfirmation WRITE setShowTrashConfirmation NOTIFY stateChanged)
    Q_PROPERTY(QVariant scanErrorMessage READ scanErrorMessageValue NOTIFY stateChanged)
    Q_PROPERTY(QString currentScanPath READ currentScanPath NOTIFY progressChanged)
    Q_PROPERTY(QString scanRateString READ scanRateString NOTIFY progressChanged)
    Q_PROPERTY(QString scanWaitString READ scanWaitString NOTIFY progressChanged)
    Q_PROPERTY(QStringList completedScanRoots READ completedScanRoots NOTIFY progressChanged)
    Q_PROPERTY(QStringList timedOutScanRoots READ timedOutScanRoots NOTIFY progressChanged)
    Q_PROPERTY(QStringList ignoredProtectedFolders READ ignoredProtectedFolders NOTIFY progressChanged)
    Q_PROPERTY(QVariant lastCleanupReport READ lastCleanupReportValue NOTIFY stateChanged)
    Q_PROPERTY(qint64 selectedSize READ selectedSize NOTIFY itemsChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY itemsChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)
    Q_PROPERTY(QString panelStartFolder READ panelStartFolder CONSTANT)
    // The mount table read (empty: the process's own); a fixture's in render scenes.
    Q_PROPERTY(QString mountTablePath READ mountTablePath WRITE setMountTablePath NOTIFY stateChanged)
public:
    explicit NetworkScannerManager(QObject* parent = nullptr);
    explicit NetworkScannerManager(NetworkServices services, QObject* parent = nullptr);
    ~NetworkScannerManager() override;

    const QList<NetworkFileItem>& items() const { return m_items; }
    // Replaces the findings (the screen's selection writes and tests).
    void setItems(QList<NetworkFileItem> items);
    bool isScanning() const override { return m_isScanning; }
    void setIsScanning(bool v);
    bool hasScanned() const override { return m_hasScanned; }
    void setHasScanned(bool v);
    bool isCleaning() const override { return m_isCleaning; }
    const std::optional<QString>& scannedPath() const { return m_scannedPath; }
    QVariant scannedPathValue() const { return m_scannedPath ? QVariant(*m_scannedPath) : QVariant(); }
    qint64 totalFreedSpace() const { return m_totalFreed; }
    int scannedItemCount() const { return int(m_scannedItemCount); }
    bool showInvalidDirectoryAlert() const { return m_showInvalid; }
    void setShowInvalidDirectoryAlert(bool v);
    bool showTrashConfirmation() const { return m_showTrash; }
    void setShowTrashConfirmation(bool v);
    const std::optional<QString>& scanErrorMessage() const { return m_error; }
    QVariant scanErrorMessageValue() const { return m_error ? QVariant(*m_error) : QVariant(); }
    QString currentScanPath() const { return m_currentPath; }
    QString scanRateString() const { return m_rate; }
    QString scanWaitString() const { return m_wait; }
    QStringList completedScanRoots() const { return m_completed; }
    QStringList timedOutScanRoots() const { return m_timedOut; }
    QStringList ignoredProtectedFolders() const { return m_ignored; }
    const std::optional<NetworkScannerCleanupReport>& lastCleanupReport() const { return m_lastReport; }
    QVariant lastCleanupReportValue() const;
    QStringList lastScanURLs() const { return m_lastScanURLs; }
    qint64 selectedSize() const;
    qint64 selectedBytes() const override { return selectedSize(); }
    // What the listed findings hold, as the sidebar row shows it: each file once (a large file
    // that is also a duplicate counts once), less the copy each duplicate set keeps.
    qint64 listedBytes() const;
    ToolStatus status(ZirezuvSidebarItem item) const override;
    void abortWork() override;
    int selectedItemCount() const;
    int itemCount() const { return int(m_items.size()); }
    // GVfs's mount folder when there is one, else /mnt.
    QString panelStartFolder() const;

    // The chosen folders that lie on a network location, in the order given. None: the
    // invalid-folder alert is raised. Otherwise scannedPath names the one folder, or says that
    // several were chosen.
    Q_INVOKABLE QStringList acceptFolders(const QStringList& paths);
    Q_INVOKABLE bool isNetworkLocation(const QString& path) const;
    Q_INVOKABLE void startScan(const QStringList& urls);
    // Hands a scan of `urls` (or of the last folders, for a rescan) to the tool scan queue; its
    // run ends when the scan does. Without a queue the scan starts at once.
    Q_INVOKABLE void startQueuedScan(QObject* queue, const QStringList& urls);
    Q_INVOKABLE void startQueuedRescan(QObject* queue);
    // The last folders again, from a freed-space count of 0; nothing without last folders.
    Q_INVOKABLE void rescan();
    // A scan of the last folders (as rescan()).
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    // Stops the scan at once: its walk stops before its next entry and nothing more is published.
    Q_INVOKABLE void cancelScan() override;
    // The end of the program: the scan ends, the removal stops after the item in hand and
    // reports what went.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isCleaning; }
    Q_INVOKABLE void resetResults();
    Q_INVOKABLE void toggleSelection(const QString& id);
    Q_INVOKABLE void setSelected(const QStringList& ids, bool selected);
    Q_INVOKABLE void deselectAll();
    // Off the main thread, one run at a time; the report and the list change at its end.
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void emptyNetworkTrash();
    Q_INVOKABLE void dismissScanError();
    // The volumes whose trash folders are listed, by name, in list order.
    Q_INVOKABLE QString trashConfirmationMessage() const;
    Q_INVOKABLE void revealInFileManager(const QString& path) const;
    // A "[NetworkScannerView] ..." diagnostic line of the screen.
    Q_INVOKABLE void logViewLine(const QString& message) const;

    QString mountTablePath() const { return m_s.mountInfoPath; }
    void setMountTablePath(const QString& path);

    // A tool removed something (this one's removal too): a finding it took, or one that held or
    // may have held some of it, leaves at once (no share is asked again here). A scan that runs
    // meanwhile leaves them out when it publishes; one started later stands as it is.
    void forgetRemoved(const RemovedPaths& removal) override;

signals:
    void stateChanged();
    void progressChanged();
    void itemsChanged();
    void scanFinished();
    void cleanFinished();
    // What a removal took (files, and the contents of emptied trash folders), before cleanFinished.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    struct ScanConfig;
    void runScan(std::stop_token stop, quint64 run, QPointer<NetworkScannerManager> self, std::shared_ptr<const ScanConfig> config);
    void finishScan(quint64 run, QList<NetworkFileItem> items, QList<ScanRootRecord> roots, std::optional<QString> timedOut,
        std::optional<QString> inaccessible, bool fast);
    void publishDeletionReport(const RemovalOutcome& outcome);
    void publishTrashReport(const RemovalOutcome& outcome);
    void report(int itemCount, const RemovalOutcome& outcome);
    void startRemoval(bool trash);
    void retireScanThread();

    NetworkServices m_s;
    QList<NetworkFileItem> m_items;
    bool m_isScanning = false, m_hasScanned = false, m_isCleaning = false, m_showInvalid = false, m_showTrash = false;
    bool m_interrupted = false;
    std::optional<QString> m_scannedPath, m_error;
    qint64 m_totalFreed = 0, m_scannedItemCount = 0;
    QString m_currentPath, m_rate, m_wait;
    QStringList m_completed, m_timedOut, m_ignored, m_lastScanURLs;
    std::optional<NetworkScannerCleanupReport> m_lastReport;
    QList<ScanRootRecord> m_roots; // the last scan's folders as it found them
    bool m_lastScanFast = true;
    quint64 m_run = 0;
    RemovalsDuringScan m_removedDuringScan;
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    Worker m_scan;
    std::vector<Worker> m_retired; // replaced scans winding down; joined once done
    Worker m_removal;
};

} // namespace sz::shares
