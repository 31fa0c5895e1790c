#pragma once

#include "core/CleanupReport.h"

#include "core/Achievements.h"
#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "platform/SettingsKeys.h"
#include "tools/trash/TrashDownloadsEngine.h"
#include "tools/trash/TrashDownloadsSettings.h"
#include "tools/trash/TrashRowsModel.h"

#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <stop_token>

namespace sz {
class Authenticator;
class Defaults;
class Locations;
class NotificationCenter;
class CleanupItemResult;
class Workspace;
} // namespace sz

namespace sz::trash {

// What the cleaner takes from the machine; tests hand in their own.
struct TrashDownloadsServices {
    Defaults* defaults = nullptr;
    NotificationCenter* center = nullptr;
    Locations* locations = nullptr;
    Authenticator* authenticator = nullptr;    // the owner check before a removal
    Workspace* workspace = nullptr;            // the file manager, to show an entry
    std::function<QList<MountEntry>()> mounts; // the mounted volumes, for their Trashes
    DateReader dates;                          // empty: the file system's own
    std::function<void(AchievementID)> unlock;
    std::function<void()> refreshMonitors; // the background monitor service, where it exists
    std::function<QDateTime()> now;        // empty: the current time
    int pauseMs = 1000;                    // the pause before a scan's work
};
// The machine's services; `refreshMonitors` is the background monitor service's, which this
// library does not reach itself (the Trash panel's monitor switch starts and stops it).
TrashDownloadsServices machineTrashDownloadsServices(std::function<void()> refreshMonitors);

// The Trash and Downloads cleaner: the entries of the user's Trashes and Downloads folder,
// filtered by age, type and name, removed permanently on request. Published state changes on the
// main thread only; listing, measuring and removal run on workers, and the result of a run that
// was cancelled or replaced changes nothing.
class TrashDownloadsManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning WRITE setIsScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned WRITE setHasScanned NOTIFY stateChanged)
    Q_PROPERTY(QVariant scanProgressFraction READ scanProgressFraction CONSTANT)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY stateChanged)
    Q_PROPERTY(QStringList lastCleanupFailures READ lastCleanupFailures NOTIFY stateChanged)
    Q_PROPERTY(QStringList scanAccessFailures READ scanAccessFailures NOTIFY stateChanged)
    Q_PROPERTY(QStringList locationNotices READ locationNotices NOTIFY stateChanged)
    Q_PROPERTY(int selectedAge READ selectedAge WRITE setSelectedAge NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedType READ selectedType WRITE setSelectedType NOTIFY filtersChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filtersChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY categoriesChanged)
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY categoriesChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY categoriesChanged)
    Q_PROPERTY(QVariantMap categoryBytes READ categoryBytes NOTIFY categoriesChanged)
    Q_PROPERTY(int categoryCount READ categoryCount NOTIFY categoriesChanged)
    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY categoriesChanged)
    // Why the last card tick selected nothing (its entries are all younger than the minimum age);
    // empty after any other change of the list or the selection.
    Q_PROPERTY(QString selectionNote READ selectionNote NOTIFY categoriesChanged)
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
    Q_PROPERTY(QObject* settings READ settingsObject CONSTANT)
    Q_PROPERTY(QStringList selectedFolders READ selectedFolders CONSTANT)
public:
    explicit TrashDownloadsManager(TrashDownloadsServices services, QObject* parent = nullptr);
    ~TrashDownloadsManager() override;

    // The folders the user chose for this tool, read once from their bookmarks as the manager is
    // made: those still there as folders of their own (not links), in the order they were kept.
    static constexpr const prefs::ArrayKey& selectedFoldersBookmarkKey = prefs::trashDownloadsSecurityScopedFolderBookmarks;
    QStringList selectedFolders() const { return m_selectedFolders; }

    const QList<TrashDownloadCategory>& categories() const { return m_categories; }
    const QList<CacheItem>& allTrashItems() const { return m_allTrash; }
    const QList<CacheItem>& allDownloadsItems() const { return m_allDownloads; }
    // The scan lets the entry go by its rules (a fresh Trash entry or download it does not).
    bool isCleanable(const CacheItem& item) const { return m_cleanable.contains(item.id); }
    // The listed Trash entries younger than the Trash's minimum age, the undated ones among them:
    // no card tick, select-all or one-click clean-up selects them; each goes only when the user
    // ticks it on its own.
    const QSet<QUuid>& belowMinimumAge() const { return m_young; }
    // The listed Trash entries whose date in the Trash is unknown (no record, or one without a
    // sound date): younger than any minimum.
    const QSet<QUuid>& undated() const { return m_undated; }
    bool isScanning() const override { return m_isScanning; }
    void setIsScanning(bool v);
    bool hasScanned() const override { return m_hasScanned; }
    // The window's reset of the global scan: the results stay, only the markers that say a scan
    // ran (and at which depth) go, so the next run does not take them for its own.
    void clearScanMarkers() override
    {
        m_hasScanned = false;
        emit stateChanged();
    }
    void setHasScanned(bool v);
    QVariant scanProgressFraction() const { return {}; }
    bool isCleaning() const override { return m_isCleaning; }
    QStringList lastCleanupFailures() const { return m_lastCleanupFailures; }
    // "<place>: <reason>" for each place the last scan could not read, the Trashes' first; a
    // category with one shows it instead of a verdict.
    QStringList scanAccessFailures() const { return m_trashFailures + m_downloadsFailures; }
    const QStringList& accessFailures(TrashDownloadCategoryType type) const
    {
        return type == TrashDownloadCategoryType::trash ? m_trashFailures : m_downloadsFailures;
    }
    // The home Trash lies below the data folder: a data folder variable that was not used (it held
    // the user's own files) is said above the list.
    QStringList locationNotices() const;
    int selectedAge() const { return m_filters.ageDays; }
    QString selectedType() const { return m_filters.type; }
    QString searchQuery() const { return m_filters.search; }
    // Each filter change filters the list again at once.
    void setSelectedAge(int days);
    void setSelectedType(const QString& type);
    void setSearchQuery(const QString& query);

    // Over the listed (filtered) items only.
    qint64 selectedBytes() const override;
    ToolStatus status(ZirezuvSidebarItem item) const override;
    int selectedItemCount() const;
    // Over both full lists, whatever the filters.
    qint64 totalBytes() const;
    // The size of every listed entry per category type raw value ("trash", "downloads"), selected
    // or not: what selecting a whole category would clean.
    QVariantMap categoryBytes() const;
    // The one-click cleanup's choice, whatever the filters: every entry of this kind that the
    // scan's own rules let go (in the Trash, only what has been there for its minimum age), or none.
    void selectCleanable(TrashDownloadCategoryType type, bool selected);
    // The safe one-click cleanup's choice, which asks nothing first: of this kind, only what is
    // selected now and the scan's own rules let go (with `keep` false, nothing).
    void keepCleanableSelection(TrashDownloadCategoryType type, bool keep);
    qint64 cleanableBytes(TrashDownloadCategoryType type) const;
    int categoryCount() const { return int(m_categories.size()); }
    QString selectionSummary() const;
    QString selectionNote() const { return m_selectionNote; }
    QObject* rows() { return &m_rows; }
    TrashDownloadsSettings& settings() { return *m_settings; }
    QObject* settingsObject() { return m_settings; }
    // The reason the item's last removal failed; empty when it did not.
    QString failureReason(const QUuid& itemId) const { return m_failureReasons.value(itemId); }

    // Starts a scan; `finished` runs on the main thread when it has ended, however it ended.
    void scan(std::function<void()> finished = {});
    void beginScan(ScanDepth, std::function<void()> done) override { scan(std::move(done)); }
    Q_INVOKABLE void startScan() { scan(); }
    // The task that awaits the scan was cancelled: the pause ends at once and the scan ends
    // without results.
    void cancelScanTask();
    // Hands the scan to the tool scan queue (a ToolScanQueueManager); its run ends when the scan
    // does, and cancelling the run cancels the scan. Without a queue the scan starts at once.
    Q_INVOKABLE void startQueuedScan(QObject* queue);
    // isScanning and hasScanned false, the access failures forgotten; the listed results stay.
    Q_INVOKABLE void cancelScan() override;
    // The end of the program: the scan ends, the clean-up stops after the item in hand and
    // reports what went.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isCleaning; }
    // The screen's abort: isScanning and hasScanned false, the queue's entry cancelled, the
    // running scan stopped and NoticeName::abortScanRequested posted.
    Q_INVOKABLE void abortScan(QObject* queue);

    Q_INVOKABLE void applyFilters();
    Q_INVOKABLE void toggleSelection(const QString& itemId);
    Q_INVOKABLE void setCategorySelected(const QString& categoryId, bool selected);
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void toggleExpanded(const QString& categoryId);
    Q_INVOKABLE bool isExpanded(const QString& categoryId) const;

    struct CleanOptions {
        bool report = true;
        bool showSheet = true;
    };
    // Removes the selected listed items; `finished` runs on the main thread when it has ended.
    void clean(CleanOptions options, std::function<void()> finished = {});
    // The report of the last clean-up, posted or not.
    const std::optional<CleanupReport>& lastReport() const { return m_lastReport; }
    // The screen's removal: with "requireTouchIDForCleanup" on, only after the user proved they
    // are the owner; a refused or unavailable check ends it silently.
    Q_INVOKABLE void removeSelected();
    // Shows a listed item in the file manager; an id that is not listed does nothing.
    Q_INVOKABLE void revealItem(const QString& itemId);

    // A tool removed or moved something (this one's clean-up too): the entries it took leave at
    // once. What went to the Trash, and an entry that held what went, have the folder listed again
    // quietly (the selection of what stays listed is kept). A scan that runs meanwhile leaves what
    // went out when it publishes; one started later stands as it is.
    void forgetRemoved(const RemovedPaths& removal) override;
    // A quiet listing after removals is under way.
    bool isRefreshing() const { return m_refreshWatcher != nullptr; }

    // The screen's rules, over the values the screen passes in.
    // The content area: "waiting", "scanning", "results" or "allClean".
    Q_INVOKABLE static QString contentState(bool queued, bool isScanning, int categoryCount);
    // A diagnostic line of the screen ("[TrashDownloadsView] ...").
    Q_INVOKABLE void viewDiagnostic(const QString& message);

signals:
    void stateChanged();
    void filtersChanged();
    void categoriesChanged();
    void scanFinished();
    void cleanFinished();
    // What a clean-up removed, before cleanFinished.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    struct ScanTask;
    // A scan's result made ready on its worker: the lists, their records and the rows as the
    // filters of the scan's start show them, which the main thread takes over as they are (a
    // Trash of 100,000 entries copied and filtered there held the window for seconds).
    struct Listing {
        ScanOutput output; // its failures, minimum and whether it was stopped; its items moved out
        QList<CacheItem> trash, downloads;
        QHash<QUuid, EntryOrigin> origins;
        QSet<QUuid> cleanable, young, undated;
        Filters filters;
        QList<CacheItem> trashShown, downloadsShown;
    };
    static Listing prepareListing(ScanOutput output, const Filters& filters, const QDateTime& now, const DateReader& dates);
    void continueScan(quint64 run);
    void endScan(quint64 run, bool completed);
    void publishScan(quint64 run, Listing listing);
    // What a clean-up's worker hands back, all made there so the main thread only takes it over:
    // the counts and lines of the report, each item's result, what went (its matcher made there,
    // so the main thread and every tool told of it match without making one), and the full lists
    // of the clean-up's start less what went. A Trash of 100,000 entries done item by item on the
    // main thread held the window for seconds.
    // The full lists and their records as a clean-up found them at its start (shared, not
    // copied), and as its worker leaves them.
    struct CleanStart {
        QList<CacheItem> trash, downloads;
        QHash<QUuid, EntryOrigin> origins;
        QSet<QUuid> cleanable, young, undated;
        quint64 generation = 0; // of the records
    };
    struct CleanOutcome {
        int removedCount = 0;
        qint64 freed = 0;
        QStringList failures;
        QList<CleanupItemResult> results;
        QHash<QUuid, QString> failureReasons;
        QList<QUuid> removedIds;
        QSet<QString> removedPaths;
        CleanStart left;
        RemovedPaths removal;
    };
    void finishClean(const CleanOptions& options, CleanOutcome outcome, CleanStart before);
    void mirrorSelection(TrashDownloadCategoryType type, const QUuid& id, bool selected);
    void publish(const QString& selectionNote = {});
    QDateTime now() const;
    ScanInput scanInput() const;
    // The entry as the file system spells it (the shown path may not be the name's exact form).
    QByteArray nativePathOf(const CacheItem& item) const;
    // Lists the Trashes and/or Downloads again once no scan, clean-up or listing runs; merges the
    // result into the lists.
    void refreshListing(bool trash, bool downloads);
    void mergeRefresh(const ScanOutput& output, bool trash, bool downloads);

    TrashDownloadsServices m_s;
    QList<TrashDownloadCategory> m_categories;
    std::optional<CleanupReport> m_lastReport;
    QList<CacheItem> m_allTrash, m_allDownloads;
    QHash<QUuid, EntryOrigin> m_origins;
    QSet<QUuid> m_cleanable; // what the scan selected by its rules, or listed as fit to go
    QSet<QUuid> m_young;     // the listed Trash entries that are not (undated ones included)
    QSet<QUuid> m_undated;
    // Changes whenever the records above (and m_origins) change other than by a selection, so
    // that a clean-up can tell whether the records its worker made from them still hold.
    quint64 m_recordsGeneration = 0;
    QString m_selectionNote;
    int m_trashMinimumDays = 0; // the minimum the listed Trash entries were judged by
    QHash<QUuid, QString> m_failureReasons;
    bool m_isScanning = false, m_hasScanned = false, m_isCleaning = false;
    QStringList m_lastCleanupFailures, m_trashFailures, m_downloadsFailures;
    Filters m_filters;
    QSet<QUuid> m_expanded;
    TrashRowsModel m_rows;
    TrashDownloadsSettings* m_settings = nullptr;
    QStringList m_selectedFolders;

    quint64 m_scanRun = 0;
    std::shared_ptr<ScanTask> m_scan;
    QTimer m_pause;
    QFutureWatcher<Listing>* m_scanWatcher = nullptr;
    QFutureWatcher<CleanOutcome>* m_cleanWatcher = nullptr;
    std::stop_source m_cleanStop;
    bool m_interrupted = false;

    // Removals: the lists hold a scan's result (cleared when a scan starts), what a running scan or
    // listing must still leave out, and the quiet listings asked for.
    bool m_hasListed = false;
    RemovalsDuringScan m_removedDuringScan, m_removedDuringRefresh;
    bool m_refreshTrash = false, m_refreshDownloads = false;
    std::stop_source m_refreshStop;
    QFutureWatcher<ScanOutput>* m_refreshWatcher = nullptr;
};

} // namespace sz::trash
