#pragma once

#include "core/CleanupReport.h"
#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/SidebarItem.h"
#include "core/Tool.h"
#include "tools/files/FileRecords.h"
#include "tools/files/FileRowsModel.h"
#include "tools/files/FinderServices.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace sz::files {

struct TrashCandidate;
struct TrashOutcome;

// The names that tell one finder from the other on the road they share.
struct FinderProfile {
    const char* tag;     // "[LargeFilesManager] …" diagnostics
    const char* viewTag; // "[LargeFilesView] …" diagnostics of the screen's requests
    ZirezuvSidebarItem tool;
    const char* titleKey;    // the report's and the queue entry's title
    const char* icon;        // the queue entry's symbol
    const char* reportKey;   // the final-report switch
    const char* bookmarkKey; // the folder list read at start
    const char* anyType;     // the type filter's "every type"
    struct Rules {
        bool totalsOverAll;         // the totals count what the filters hide too
        bool categorySelectsHidden; // a category's check box selects its hidden files too
    } rules;
};

// What both finders do the same way: a scan is one metadata query over the home folder after a
// short delay, ended by the query or by its time-out; the results are kept whole and shown
// filtered; the selection lives in both lists; the removal moves the selected shown files to the
// Trash on a worker, prunes, may unlock an achievement and reports. Published state changes on
// the main thread only, and a result of a run that was cancelled or replaced changes nothing.
// FinderManagerOf holds one kind of records; the two finders add their filters.
class FinderManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(QVariant scanProgressFraction READ scanProgressFraction NOTIFY stateChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY stateChanged)
    Q_PROPERTY(QStringList selectedFolders READ selectedFolders CONSTANT)
    Q_PROPERTY(QStringList lastCleanupFailures READ lastCleanupFailures NOTIFY stateChanged)
    Q_PROPERTY(QStringList scanAccessFailures READ scanAccessFailures NOTIFY stateChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filtersChanged)
    // The finder's first filter: "all" or a LargeFileType raw value (large files); "Todos",
    // "Muito Antigos" or "Antigos" (old files).
    Q_PROPERTY(QString selectedType READ selectedType WRITE setSelectedType NOTIFY filtersChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY categoriesChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY categoriesChanged)
    Q_PROPERTY(QString selectedBytesText READ selectedBytesText NOTIFY categoriesChanged)
    Q_PROPERTY(int categoryCount READ categoryCount NOTIFY categoriesChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY categoriesChanged)
    // The footer's two buttons: something shown is selected and no removal runs.
    Q_PROPERTY(bool canRemoveSelection READ canRemoveSelection NOTIFY removalStateChanged)
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
public:
    ~FinderManager() override;

    bool isScanning() const override { return m_isScanning; }
    bool hasScanned() const override { return m_hasScanned; }
    // The window's reset of the global scan: the results stay, only the markers that say a scan
    // ran (and at which depth) go, so the next run does not take them for its own.
    void clearScanMarkers() override
    {
        m_hasScanned = false;
        emit stateChanged();
    }
    QVariant scanProgressFraction() const { return {}; }
    bool isCleaning() const override { return m_isCleaning; }
    QStringList selectedFolders() const { return m_selectedFolders; }
    QStringList lastCleanupFailures() const { return m_lastCleanupFailures; }
    QStringList scanAccessFailures() const { return {}; }
    QString searchQuery() const { return m_search; }
    void setSearchQuery(const QString& q) { setFilter(m_search, q); }
    QString selectedType() const { return m_type; }
    void setSelectedType(const QString& t) { setFilter(m_type, t); }
    virtual qint64 totalBytes() const = 0;
    // The selected files that are shown; what a removal would take.
    qint64 selectedBytes() const override = 0;
    QString selectedBytesText() const;
    virtual int categoryCount() const = 0;
    // The files listed over the shown categories.
    virtual int itemCount() const = 0;
    bool canRemoveSelection() const { return selectedBytes() > 0 && !m_isCleaning; }
    QObject* rows() { return &m_rows; }

    Q_INVOKABLE void startScan();
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    // Hands the scan to the tool scan queue (a ToolScanQueueManager); its run ends when the scan
    // does. Without a queue the scan starts at once.
    Q_INVOKABLE void startQueuedScan(QObject* queue);
    Q_INVOKABLE void cancelScan() override;
    // The end of the program: the scan ends, the removal stops after the file in hand and
    // reports what went.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isCleaning; }
    // The screen's abort: the scan stops, its queue entry goes, and NoticeName::abortScanRequested is
    // posted so that the window stops every tool's scan.
    Q_INVOKABLE void abortScan(QObject* queue);
    Q_INVOKABLE void finishScan();
    Q_INVOKABLE void applyFilters();
    Q_INVOKABLE void toggleSelection(const QString& itemId);
    Q_INVOKABLE void setCategorySelected(const QString& categoryId, bool selected);
    Q_INVOKABLE void deselectAll();
    // Each shown category as its own check box clears it (what that does to the files the filters
    // hide is the finder's category rule).
    Q_INVOKABLE void deselectShownCategories();
    Q_INVOKABLE void toggleExpanded(const QString& categoryId);
    Q_INVOKABLE bool isExpanded(const QString& categoryId) const;
    // Moves the selected shown files to the Trash; cleanFinished() follows on the main thread.
    Q_INVOKABLE void clean();
    // The screen's removal: with "requireTouchIDForCleanup" on, only after the user proved they
    // are the owner; a refused or unavailable check ends it silently.
    Q_INVOKABLE void authorizeAndClean();
    // Shows the file in the desktop's file manager.
    Q_INVOKABLE void revealInFileManager(const QString& path) const;
    // The settings sheet's correction of a new minimum size, in MB.
    Q_INVOKABLE virtual int clampThreshold(int mb) const = 0;
    // What the settings say of a typed minimum size the correction above raised; nothing otherwise.
    Q_INVOKABLE QString thresholdNotice(int mb) const;
    // A "[LargeFilesView] …" diagnostic line of the screen.
    Q_INVOKABLE void logView(const QString& message) const;
    // The report of the last clean-up, posted or not.
    const std::optional<CleanupReport>& lastReport() const { return m_lastReport; }

    // A tool removed or moved something (this one's removal too): the files it took leave the
    // result at once; those where something may have gone are looked at again off the main thread.
    // A scan that runs meanwhile leaves them out when it publishes; one started later stands.
    void forgetRemoved(const RemovedPaths& removal) override;
    bool isLookingAgain() const { return m_lookingAgain > 0; }

signals:
    void stateChanged();
    void filtersChanged();
    void categoriesChanged();
    void removalStateChanged();
    void cleanFinished();
    // The files a removal moved to the Trash, before cleanFinished.
    void pathsRemoved(const sz::RemovedPaths& removal);

protected:
    FinderManager(FinderServices services, const FinderProfile& profile, QObject* parent);

    template <class T>
    void setFilter(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        emit filtersChanged();
    }
    const FinderServices& services() const { return m_s; }

    // What the lists of one kind of records do (FinderManagerOf).
    virtual void clearResults() = 0;
    virtual qint64 queryThresholdBytes() const = 0;
    // The categories made of what the query gathered, as the step that stores them; none when
    // this scan can list nothing.
    virtual std::function<void()> resultsStore(const QList<MetadataItem>& results) = 0;
    virtual void refilter() = 0;
    virtual QList<FileRowsModel::Section> sections(const QSet<QString>& expanded) const = 0;
    virtual bool toggleItem(const QUuid& id) = 0;
    virtual bool selectCategory(const QUuid& id, bool selected) = 0;
    virtual void clearSelection() = 0;
    virtual QList<QUuid> shownCategoryIds() const = 0;
    // The selected shown files, in list order; the lists remember them for finishRemoval().
    virtual QList<TrashCandidate> beginRemoval() = 0;
    struct Removed {
        qint64 freedBytes = 0;
        std::optional<AchievementID> earned;
    };
    // Prunes the trashed files from the whole result; the freed bytes and the achievement earned.
    virtual Removed finishRemoval(const QSet<QString>& trashed, const QDateTime& now) = 0;
    virtual QString failureLogLine(const QString& line) const = 0;
    // Drops the files the rule finds gone from the whole result and names those it finds changed;
    // whether anything was dropped.
    virtual bool dropRemoved(const RemovalMatcher& removal, QStringList* changed) = 0;
    // The files looked at again: a gone one (nothing) leaves, the others take their size now.
    virtual bool applyLookedAgain(const QHash<QString, std::optional<qint64>>& sizes) = 0;

private:
    void runQuery(quint64 run);
    void processResults(quint64 run);
    void timedOut(quint64 run);
    void finishClean(const TrashOutcome& outcome);
    void publish();
    void setCleaning(bool on);

    FinderServices m_s;
    const FinderProfile& m_profile;
    bool m_isScanning = false, m_hasScanned = false, m_isCleaning = false;
    QStringList m_selectedFolders, m_lastCleanupFailures;
    std::optional<CleanupReport> m_lastReport;
    QString m_search, m_type;
    quint64 m_run = 0;
    std::unique_ptr<MetadataQuery> m_query;
    QTimer m_timeout;
    QSet<QString> m_expanded;
    FileRowsModel m_rows;
    QFutureWatcher<TrashOutcome>* m_cleanWatcher = nullptr;
    std::stop_source m_cleanStop;
    bool m_interrupted = false;
    RemovalsDuringScan m_removedDuringScan;
    int m_lookingAgain = 0;
};

// The finder over one kind of records: `Kind` names the category and item types and the rules
// that differ (see LargeFinder and OldFinder).
template <class Kind>
class FinderManagerOf : public FinderManager {
public:
    using Category = typename Kind::Category;
    using Item = typename Kind::Item;

    const QList<Category>& categories() const { return m_shown; }
    const QList<Category>& allCategories() const { return m_all; }
    qint64 totalBytes() const override;
    // The files `totalBytes` adds up, each with its path and size.
    QList<std::pair<QString, qint64>> countedFiles() const;
    qint64 selectedBytes() const override;
    int categoryCount() const override { return int(m_shown.size()); }
    int itemCount() const override;
    int clampThreshold(int mb) const override;

protected:
    FinderManagerOf(FinderServices services, QObject* parent);
    // The shown copy of the whole result under the finder's filters.
    virtual QList<Category> filtered(const QList<Category>& all) const = 0;

    void clearResults() override;
    qint64 queryThresholdBytes() const override;
    std::function<void()> resultsStore(const QList<MetadataItem>& results) override;
    void refilter() override { m_shown = filtered(m_all); }
    QList<FileRowsModel::Section> sections(const QSet<QString>& expanded) const override;
    bool toggleItem(const QUuid& id) override;
    bool selectCategory(const QUuid& id, bool selected) override;
    void clearSelection() override;
    QList<QUuid> shownCategoryIds() const override;
    QList<TrashCandidate> beginRemoval() override;
    Removed finishRemoval(const QSet<QString>& trashed, const QDateTime& now) override;
    QString failureLogLine(const QString& line) const override;
    bool dropRemoved(const RemovalMatcher& removal, QStringList* changed) override;
    bool applyLookedAgain(const QHash<QString, std::optional<qint64>>& sizes) override;

private:
    QList<Category> m_all, m_shown;
    QList<Item> m_removing; // the selection a running removal took
};

} // namespace sz::files
