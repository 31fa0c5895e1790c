#pragma once

#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "platform/CloudDrive.h"
#include "tools/cloud/CloudFiles.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <stop_token>

namespace sz {
class CloudDrive;
class Defaults;
class NotificationCenter;
} // namespace sz

namespace sz::cloud {

class CloudOptimizerManager;

// The rows the screen shows: the manager's items that match the search, in list order.
class CloudRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        PathRole,
        SizeRole,
        SizeTextRole,
        OpenedTextRole,
        UploadedRole,
        SelectedRole,
        KindRole
    };
    explicit CloudRowsModel(CloudOptimizerManager& manager);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    friend class CloudOptimizerManager;
    void rebuild();
    void selectionChanged(const QUuid& id);
    void allSelectionChanged();
    CloudOptimizerManager& m_manager;
    QList<QUuid> m_ids;
};

// What the cloud-file tool takes from the machine; tests hand in their own.
struct CloudOptimizerServices {
    CloudDrive* drive = nullptr;
    Defaults* defaults = nullptr;
    NotificationCenter* center = nullptr;
    std::function<void(const QString&)> logLine; // the engine's plain lines on standard output
    std::function<QDateTime()> now;              // empty: the current time
    int publishDelayMs = 3000;                   // between gathering and publishing a scan
    static CloudOptimizerServices machine();
};

// The cloud files with a complete local copy, filtered by the tool's settings, selectable, and
// freed through their client (they stay in the cloud). Published state changes on the main
// thread; the client is asked on the manager's worker. Each scan carries a token, so the pending
// publication of a scan that a newer one replaced changes nothing.
class CloudOptimizerManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning WRITE setIsScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned WRITE setHasScanned NOTIFY stateChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY stateChanged)
    Q_PROPERTY(QString unreadableFolder READ unreadableFolder NOTIFY stateChanged)
    Q_PROPERTY(bool isOptimizing READ isOptimizing NOTIFY stateChanged)
    Q_PROPERTY(qint64 totalFreedSpace READ totalFreedSpace NOTIFY stateChanged)
    Q_PROPERTY(QVariant lastOptimizationReport READ lastOptimizationReportValue NOTIFY stateChanged)
    Q_PROPERTY(QString currentScanPath READ currentScanPath NOTIFY stateChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)
    Q_PROPERTY(qint64 totalSize READ totalSize NOTIFY itemsChanged)
    Q_PROPERTY(qint64 selectedSize READ selectedSize NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool allVisibleSelected READ allVisibleSelected NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap kindFractions READ kindFractions NOTIFY itemsChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchChanged)
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
    Q_PROPERTY(QVariantMap settings READ settingsValue NOTIFY settingsChanged)
    // What the last scan found of the machine's cloud clients: "found", "noVirtualFiles" or
    // "notFound"; the completed view's words follow it.
    Q_PROPERTY(QString clientState READ clientState NOTIFY stateChanged)
    Q_PROPERTY(QString completedTitle READ completedTitle NOTIFY stateChanged)
    Q_PROPERTY(QString completedMessage READ completedMessage NOTIFY stateChanged)
    Q_PROPERTY(QString lookedForText READ lookedForText NOTIFY stateChanged)
    // Why the last run left copies in place (one line per reason), empty when it freed them all.
    Q_PROPERTY(QString evictProblem READ evictProblem NOTIFY stateChanged)
public:
    explicit CloudOptimizerManager(QObject* parent = nullptr);
    explicit CloudOptimizerManager(CloudOptimizerServices services, QObject* parent = nullptr);
    ~CloudOptimizerManager() override;

    const QList<CloudFileItem>& items() const { return m_items; }
    const QList<CloudFileItem>& cachedScanItems() const { return m_cached; }
    QList<CloudFileItem> filteredItems() const; // the items that match the search
    bool isScanning() const override { return m_isScanning; }
    void setIsScanning(bool v); // the main window's abort; a running scan still publishes
    bool hasScanned() const override { return m_hasScanned; }
    void setHasScanned(bool v);
    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    // The cloud folder that keeps hasFullDiskAccess false, for the user to make readable.
    QString unreadableFolder() const { return m_unreadableFolder; }
    bool isOptimizing() const { return m_isOptimizing; }
    qint64 totalFreedSpace() const { return m_totalFreed; }
    const std::optional<CloudOptimizationReport>& lastOptimizationReport() const { return m_lastReport; }
    QVariant lastOptimizationReportValue() const;
    QString currentScanPath() const { return m_currentScanPath; }
    int itemCount() const { return int(m_items.size()); }
    qint64 totalSize() const;
    qint64 selectedSize() const;
    qint64 selectedBytes() const override { return selectedSize(); }
    ToolStatus status(ZirezuvSidebarItem item) const override;
    int selectedCount() const; // over every item, hidden by the search or not
    bool allVisibleSelected() const;
    QVariantMap kindFractions() const;
    QString searchQuery() const { return m_search; }
    void setSearchQuery(const QString& q);
    QObject* rows() { return &m_rows; }
    QVariantMap settingsValue() const;
    const CloudClientSearch& clientSearch() const { return m_clients; }
    QString clientState() const;
    QString completedTitle() const;
    QString completedMessage() const;
    QString lookedForText() const;
    QString evictProblem() const { return m_evictProblem; }
    // The words for a copy the client did not free.
    static QString evictReasonText(const CloudEvictResult& result);

    // Sets hasFullDiskAccess: false only when a cloud folder exists and cannot be read (that
    // folder is unreadableFolder).
    Q_INVOKABLE void checkFullDiskAccess();
    void checkAccessAgain() override { checkFullDiskAccess(); }
    Q_INVOKABLE void startScan();
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    // The window's abort: the screen stops showing a scan (a running one still publishes).
    void cancelScan() override;
    // Rebuilds the list from the last scan's candidates with the current settings (every shown
    // item selected again); with no candidates, starts a scan.
    Q_INVOKABLE void reapplyFilters();
    Q_INVOKABLE void toggleSelection(const QString& id);
    Q_INVOKABLE void setAllSelected(bool selected);
    // Select all over the rows that match the search, in one change: selects them unless all
    // are selected, then clears them; hidden items keep their selection.
    Q_INVOKABLE void toggleSelectAllVisible();
    // Frees the local copies of the selected items; `finished` runs on the main thread after.
    void optimizeSelected(std::function<void()> finished);
    Q_INVOKABLE void optimizeSelected() { optimizeSelected({}); }
    // The end of the program: freeing stops before the next file and reports what was freed.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isOptimizing; }
    // Hands the scan to the tool scan queue (a ToolScanQueueManager) under cloudOptimizer; the
    // run ends once the scan has started. Without a queue the scan starts at once.
    Q_INVOKABLE void startQueuedScan(QObject* queue);
    // Writes one of the six settings and filters again where it is a filter.
    Q_INVOKABLE void setSetting(const QString& key, const QVariant& value);
    // A tool removed something (this one's freeing too): a file it took leaves the lists at once;
    // one where something may have gone leaves once it is found gone. A scan that runs meanwhile
    // leaves them out when it publishes; one started later stands as it is.
    void forgetRemoved(const RemovedPaths& removal) override;

    // ---- The screen's rules, over the values the screen passes in ----
    // "waiting", "noAccess", "scanning", "results" or "completed".
    Q_INVOKABLE QString contentState(bool queued, bool scanAttempted) const;
    // Whether a tool appearance asks for a scan: none ran, none runs, none waits.
    Q_INVOKABLE bool needsAutomaticScan(bool queued) const { return !m_hasScanned && !m_isScanning && !queued; }
    Q_INVOKABLE static QString sizeOptionLabel(int megabytes);
    Q_INVOKABLE static QString ageOptionLabel(int days);
    Q_INVOKABLE static QString modeOptionLabel(const QString& mode);
    // The option a stored mode shows as chosen: "aggressive" only for exactly that text.
    Q_INVOKABLE static QString modeSelection(const QString& mode);
    Q_INVOKABLE QString selectedCountText() const;
    Q_INVOKABLE QString freeLocalSpaceText() const;
    Q_INVOKABLE QString reportText() const;
    Q_INVOKABLE QString reportDateText() const;
    Q_INVOKABLE void viewDiagnostic(const QString& message);

signals:
    void stateChanged();
    void itemsChanged();
    void selectionChanged();
    void searchChanged();
    void settingsChanged();
    void scanPublished();
    void optimizeFinished();
    // The local copies freed, before optimizeFinished: they no longer take space here.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    friend class CloudRowsModel;
    void gathered(quint64 token, QList<CloudFileItem> candidates, CloudClientSearch clients);
    void publish(quint64 token, QList<CloudFileItem> candidates, CloudClientSearch clients);
    void setItems(QList<CloudFileItem> items);
    QList<CloudFileItem> filtered(const QList<CloudFileItem>& candidates) const;
    QDateTime now() const;
    void log(const QString& line) const;
    bool matchesSearch(const CloudFileItem& item) const;

    CloudOptimizerServices m_s;
    QList<CloudFileItem> m_items, m_cached;
    bool m_isScanning = false, m_hasScanned = false, m_hasFullDiskAccess = true, m_isOptimizing = false;
    bool m_interrupted = false;
    qint64 m_totalFreed = 0;
    std::optional<CloudOptimizationReport> m_lastReport;
    QString m_currentScanPath, m_search;
    CloudClientSearch m_clients;
    QString m_evictProblem;
    QString m_unreadableFolder;
    quint64 m_token = 0;
    RemovalsDuringScan m_removedDuringScan;
    CloudRowsModel m_rows;
    std::stop_source m_stop; // asked at destruction: a run waiting for the client ends
    QThreadPool m_pool;
};

} // namespace sz::cloud
