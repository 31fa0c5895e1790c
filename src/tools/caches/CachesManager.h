#pragma once

#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "tools/caches/CachesEngine.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <atomic>
#include <stop_token>
#include <thread>

namespace sz {
class NotificationCenter;
}

namespace sz::caches {

// The caches and logs cleaner's state, for the caches screen, the sidebar, the bulk-clean warning,
// the dashboard and the global scan. Everything published lives on the main thread; walking,
// measuring and child processes run on worker threads owned here, and their results come back
// through a run token, so a cancelled or superseded run changes nothing. One scan at a time: a
// scan asked for while one runs joins it.
class CachesManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    Q_PROPERTY(QVariantList categories READ categoriesVariant NOTIFY categoriesChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(QString lastScanDepth READ lastScanDepthText NOTIFY stateChanged)
    Q_PROPERTY(QString selectedCleanupDepth READ selectedCleanupDepthText NOTIFY stateChanged)
    Q_PROPERTY(QString scanProgress READ scanProgress NOTIFY stateChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY stateChanged)
    Q_PROPERTY(bool cleanupCancelRequested READ cleanupCancelRequested WRITE setCleanupCancelRequested NOTIFY stateChanged)
    Q_PROPERTY(QStringList selectedFolders READ selectedFolders CONSTANT)
    Q_PROPERTY(QStringList lastCleanupFailures READ lastCleanupFailures NOTIFY stateChanged)
    Q_PROPERTY(QStringList scanAccessFailures READ scanAccessFailures NOTIFY stateChanged)
    Q_PROPERTY(QStringList scanTimeouts READ scanTimeouts NOTIFY stateChanged)
    Q_PROPERTY(bool hasIncompleteScan READ hasIncompleteScan NOTIFY stateChanged)
    Q_PROPERTY(QStringList scanNotices READ scanNotices NOTIFY stateChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedType READ selectedType WRITE setSelectedType NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedSort READ selectedSort WRITE setSelectedSort NOTIFY filtersChanged)
    Q_PROPERTY(int logMinimumAgeDays READ logMinimumAgeDays WRITE setLogMinimumAgeDays NOTIFY settingsChanged)
    Q_PROPERTY(int cacheMinimumAgeDays READ cacheMinimumAgeDays WRITE setCacheMinimumAgeDays NOTIFY settingsChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY categoriesChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY categoriesChanged)
    Q_PROPERTY(QVariant selectedSizeText READ selectedSizeTextVariant NOTIFY categoriesChanged)
    Q_PROPERTY(QStringList runningAppNames READ runningAppNames NOTIFY categoriesChanged)
    Q_PROPERTY(QStringList selectedRunningAppNames READ selectedRunningAppNames NOTIFY categoriesChanged)
    Q_PROPERTY(QVariant lastReport READ lastReportValue NOTIFY cleanupFinished)
    QML_ELEMENT

public:
    // The machine's services.
    explicit CachesManager(QObject* parent = nullptr);
    // Given services (tests); all outlive the manager.
    CachesManager(EngineServices services, Defaults& defaults, NotificationCenter& center, QObject* parent = nullptr);
    ~CachesManager() override;

    // ---- Published state ----
    const QList<CacheCategory>& categories() const { return m_shown; }
    const QList<CacheCategory>& allCategories() const { return m_all; }
    QVariantList categoriesVariant() const;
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
    std::optional<ScanDepth> lastScanDepth() const { return m_lastScanDepth; }
    QString lastScanDepthText() const { return m_lastScanDepth ? scanDepthRawValue(*m_lastScanDepth) : QString(); }
    ScanDepth selectedCleanupDepth() const { return m_selectedCleanupDepth; }
    // The depth whose selection a clean-up stands for (the screen's preset).
    void setSelectedCleanupDepth(ScanDepth depth);
    QString selectedCleanupDepthText() const { return scanDepthRawValue(m_selectedCleanupDepth); }
    QString scanProgress() const { return m_scanProgress; }
    bool isCleaning() const override { return m_isCleaning; }
    bool cleanupCancelRequested() const { return m_cancelCleanup->load(); }
    void setCleanupCancelRequested(bool v);
    // The folders chosen for this tool, restored at start from their stored bookmarks (those that
    // still resolve, in stored order). Nothing here writes them, and the scan does not walk them.
    QStringList selectedFolders() const { return m_selectedFolders; }
    QStringList lastCleanupFailures() const { return m_lastCleanupFailures; }
    QStringList scanAccessFailures() const { return m_scanAccessFailures; }
    QStringList scanTimeouts() const { return m_scanTimeouts; }
    bool hasIncompleteScan() const { return m_hasIncompleteScan; }
    // What the last scan could not look at, in words for the user (a container engine that did
    // not answer, a place it could not read); empty when it saw everything it went for.
    QStringList scanNotices() const { return m_scanNotices; }
    // "<place>: <reason>" for each place the last scan could not read: what it found is not all
    // there is, and an empty result is not "All Clean".
    QStringList unreadPlaces() const { return m_unreadPlaces; }
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& q);
    QString selectedType() const { return m_selectedType; }
    void setSelectedType(const QString& t);
    QString selectedSort() const { return m_selectedSort; }
    void setSelectedSort(const QString& s);
    int logMinimumAgeDays() const { return m_logMinimumAgeDays; }
    void setLogMinimumAgeDays(int days);
    int cacheMinimumAgeDays() const { return m_cacheMinimumAgeDays; }
    void setCacheMinimumAgeDays(int days);

    // ---- Totals (over the shown list; an entry inside another selected entry counts once) ----
    qint64 selectedBytes() const override;
    ToolStatus status(ZirezuvSidebarItem item) const override;
    void abortWork() override;
    int selectedItemCount() const;
    qint64 selectedBytes(ScanDepth depth) const;
    int selectedItemCount(ScanDepth depth) const;
    SelectedTotal selectedTotal(ScanDepth depth = ScanDepth::deep) const;
    // The items that total is made of: the outermost selected ones (a selected folder stands for
    // what it holds), in list order.
    QList<CacheItem> selectedItems(ScanDepth depth) const;
    Q_INVOKABLE qint64 selectedBytesForDepth(const QString& depth) const;
    Q_INVOKABLE int selectedItemCountForDepth(const QString& depth) const;
    std::optional<QString> selectedSizeText() const;
    QVariant selectedSizeTextVariant() const;
    QStringList runningAppNames() const;
    QStringList selectedRunningAppNames() const;

    // ---- The user's lasting choices ----
    // The ignore list, one name per entry; names with commas survive.
    QStringList ignoredItems() const;
    QMap<QString, QString> customCategories() const;
    Q_INVOKABLE void ignoreItem(const QString& itemId);
    Q_INVOKABLE void moveItem(const QString& itemId, const QString& typeRawValue);

    // ---- Scan ----
    // Starts a scan at the depth (or joins the running one); `done` runs on the main thread when
    // the scan that serves this call has ended, published or cancelled.
    void scan(ScanDepth depth, std::function<void()> done = {});
    void beginScan(ScanDepth depth, std::function<void()> done) override { scan(depth, std::move(done)); }
    Q_INVOKABLE void scan(const QString& depth) { scan(scanDepthFromRawValue(depth).value_or(ScanDepth::safe)); }
    Q_INVOKABLE void cancelScan() override;
    Q_INVOKABLE void applyFilters();

    // ---- Selection ----
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void toggleCategorySelection(const QString& categoryId);
    void selectCategories(const std::function<bool(CacheCategoryType)>& predicate);
    Q_INVOKABLE void selectCategoryTypes(const QStringList& typeRawValues);
    void autoSelect(ScanDepth depth);
    // The entries selected now, and the selection put back as it was, over the entries that are
    // still listed (the one-click cleanup selects by its own rule for its run only).
    QSet<QUuid> selectedItemIds() const;
    void restoreSelection(const QSet<QUuid>& selected);
    Q_INVOKABLE void autoSelect(const QString& depth) { autoSelect(scanDepthFromRawValue(depth).value_or(ScanDepth::safe)); }
    Q_INVOKABLE void toggleSelection(const QString& itemId);
    static bool isAutoSelectable(const CacheItem& item, const CacheCategory& category, ScanDepth depth);

    // ---- Expansion ----
    // Opens a folder row (its entries are listed and measured off the main thread) or closes it.
    Q_INVOKABLE void toggleExpansion(const QString& itemId);

    // ---- Clean-up ----
    struct CleanOptions {
        // The applications holding selected entries are asked to quit first.
        bool forceQuit = false;
        // The report is posted (when "cachesFinalReport" allows too).
        bool report = true;
        // The report is meant for the report sheet.
        bool showSheet = true;
    };
    // Removes the selected entries as `options` say. `done` runs on the main thread at the end. A
    // call while a clean-up runs does nothing.
    void clean(CleanOptions options, std::function<void()> done = {});
    // The screen's removal: while "requireTouchIDForCleanup" is on, only after the user proved who
    // they are (the clean-up gate); a batch run passes the gate once and calls the form above.
    Q_INVOKABLE void clean(bool forceQuit);
    Q_INVOKABLE void requestCleanupCancel() { setCleanupCancelRequested(true); }
    // The end of the program: the scan ends, the clean-up stops after the item in hand and
    // reports what went.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isCleaning; }
    Q_INVOKABLE void closeRunningAppsAndRescan();
    // A tool removed something (the privacy tool, browser caches inside folders listed here; this
    // tool's own clean-up): the entries it was, or lay in, leave at once and those that held it are
    // measured again off the main thread. A scan that runs meanwhile leaves them out of its result
    // when it publishes; one started later lists the disk as it is, and its result stands.
    void forgetRemoved(const RemovedPaths& removal) override;
    // The same for entries removed whole.
    void remeasureAfterRemoval(const QStringList& paths);
    bool isRemeasuring() const { return m_remeasuring > 0; }

    // Replaces the full result (a restored or prepared state) and rebuilds the shown list.
    void setAllCategories(QList<CacheCategory> categories);
    std::optional<CleanupReport> lastReport() const { return m_lastReport; }
    QVariant lastReportValue() const;
    // Worker threads not yet joined: the running ones and those that ended since the last prune.
    int workerCount() const { return int(m_workers.size()); }

signals:
    void categoriesChanged();
    void stateChanged();
    void filtersChanged();
    void settingsChanged();
    void scanFinished();
    void cleanupFinished();
    // What a clean-up removed (its entries, and the folders it took only a part of), before
    // cleanupFinished.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    void init();
    void changed();
    void setAllAndShown(QList<CacheCategory> all);
    CacheItem* findShown(const QUuid& id, int* category = nullptr, int* row = nullptr);
    CacheItem* findAll(const QUuid& id);
    void writeAll(const QUuid& id, bool selected);
    QList<CacheItem> selectedShownItems() const;
    void finishScan(quint64 token, ScanOutcome outcome, ScanDepth depth);
    // Starts a worker; `work` gets the worker's stop token.
    std::stop_source startWorker(std::function<void(std::stop_token)> work);
    // Joins and drops the workers that have returned.
    void pruneWorkers();

    std::unique_ptr<RunningApplicationList> m_ownApps;
    std::unique_ptr<CachesEngine> m_engine;
    Defaults& m_defaults;
    NotificationCenter& m_center;
    EngineServices* m_services = nullptr;
    std::unique_ptr<EngineServices> m_ownServices;

    QList<CacheCategory> m_shown;
    QList<CacheCategory> m_all;
    QHash<QUuid, QSet<QUuid>> m_categorySelectionSnapshots;
    bool m_isScanning = false;
    bool m_hasScanned = false;
    std::optional<ScanDepth> m_lastScanDepth;
    ScanDepth m_selectedCleanupDepth = ScanDepth::safe;
    QString m_scanProgress;
    bool m_isCleaning = false;
    bool m_interrupted = false;
    std::shared_ptr<std::atomic<bool>> m_cancelCleanup = std::make_shared<std::atomic<bool>>(false);
    QStringList m_selectedFolders;
    QStringList m_lastCleanupFailures;
    QStringList m_scanAccessFailures;
    QStringList m_scanTimeouts;
    QStringList m_scanNotices;
    QStringList m_unreadPlaces;
    bool m_hasIncompleteScan = false;
    QString m_searchQuery;
    QString m_selectedType = QStringLiteral("Todos");
    QString m_selectedSort = QStringLiteral("Tamanho");
    int m_logMinimumAgeDays = 30;
    int m_cacheMinimumAgeDays = 1;
    std::optional<CleanupReport> m_lastReport;

    quint64 m_scanToken = 0;
    int m_remeasuring = 0;
    RemovalsDuringScan m_removedDuringScan;
    std::optional<ScanDepth> m_runningDepth;
    std::vector<std::function<void()>> m_scanWaiters;
    std::stop_source m_scanStop;
    // Every worker (scans, expansions, clean-ups) is owned here until it has returned; none is
    // ever joined while it still runs, except when the manager goes.
    struct Worker {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };
    std::vector<Worker> m_workers;
};

} // namespace sz::caches
