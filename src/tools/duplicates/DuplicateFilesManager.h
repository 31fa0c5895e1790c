#pragma once

#include "core/CleanupReport.h"
#include "platform/SettingsKeys.h"

#include "core/Achievements.h"
#include "core/InterruptibleWork.h"
#include "core/Tool.h"
#include "tools/duplicates/DuplicateGroupsModel.h"
#include "tools/duplicates/DuplicateRecords.h"
#include "tools/duplicates/DuplicateRemoval.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <thread>

namespace sz {
class AchievementsManager;
class Authenticator;
class Defaults;
class Locations;
class NotificationCenter;
class Workspace;
} // namespace sz

namespace sz::duplicates {

// What the finder takes from the machine; tests hand in their own.
struct DuplicateServices {
    Defaults* defaults = nullptr;
    NotificationCenter* center = nullptr;
    Locations* locations = nullptr;
    Authenticator* authenticator = nullptr;      // the owner check before a removal
    Workspace* workspace = nullptr;              // the file manager, to show a copy
    AchievementsManager* achievements = nullptr; // counts the removed copies
    int startDelayMs = 1000;                     // from startScan() to the walk
    int threads = 0;                             // hashing threads; 0: one per processor
};
DuplicateServices machineDuplicateServices();

// The six folders a scan walks, in order: Downloads, Documents, Desktop, Pictures, Videos (the
// classic Movies) and Music, as the user's folders of those kinds.
QStringList defaultScanFolders(const Locations& locations);

// The duplicate files finder: groups of identical files in the user's common folders, the
// selection of copies to remove and their removal. Published state changes on the main thread
// only; the walk and the digests run on a thread of their own, the removal on a worker, and a
// result of a run that was cancelled or replaced changes nothing.
class DuplicateFilesManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY stateChanged)
    Q_PROPERTY(QString scanProgress READ scanProgress NOTIFY progressChanged)
    Q_PROPERTY(QVariant scanProgressFraction READ scanProgressFraction NOTIFY progressChanged)
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY stateChanged)
    Q_PROPERTY(QString unreadableFolder READ unreadableFolder NOTIFY stateChanged)
    Q_PROPERTY(QStringList lastCleanupFailures READ lastCleanupFailures NOTIFY stateChanged)
    Q_PROPERTY(QStringList selectedFolders READ selectedFolders CONSTANT)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedSort READ selectedSort WRITE setSelectedSort NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedType READ selectedType WRITE setSelectedType NOTIFY filtersChanged)
    Q_PROPERTY(qint64 reclaimableBytes READ reclaimableBytes NOTIFY groupsChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY groupsChanged)
    Q_PROPERTY(QString selectedBytesText READ selectedBytesText NOTIFY groupsChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY groupsChanged)
    Q_PROPERTY(QObject* groupsModel READ groupsModel CONSTANT)
public:
    explicit DuplicateFilesManager(QObject* parent = nullptr);
    explicit DuplicateFilesManager(DuplicateServices services, QObject* parent = nullptr);
    ~DuplicateFilesManager() override;

    // The shown groups (the last published filteredGroups()) and the whole result.
    const QList<DuplicateGroup>& groups() const { return m_shown; }
    const QList<DuplicateGroup>& allGroups() const { return m_all; }
    // Replaces the whole result and republishes (the batch cleanup writes the selection so).
    void setAllGroups(QList<DuplicateGroup> groups);
    QList<DuplicateGroup> filteredGroups() const;

    bool isScanning() const override { return m_isScanning; }
    bool hasScanned() const override { return m_hasScanned; }
    // The window's reset of the global scan: the results stay, only the markers that say a scan
    // ran (and at which depth) go, so the next run does not take them for its own.
    void clearScanMarkers() override
    {
        m_hasScanned = false;
        emit stateChanged();
    }
    bool isCleaning() const override { return m_isCleaning; }
    QString scanProgress() const { return m_progress; }
    QVariant scanProgressFraction() const { return m_fraction ? QVariant(*m_fraction) : QVariant(); }
    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    // The folder that keeps hasFullDiskAccess false, for the user to make readable: a scan folder
    // that cannot be read, else the first folder the last walk could not read; empty with access.
    QString unreadableFolder() const { return m_unreadableFolder; }
    QStringList lastCleanupFailures() const { return m_lastCleanupFailures; }
    QStringList selectedFolders() const { return m_selectedFolders; }
    QString searchQuery() const { return m_search; }
    void setSearchQuery(const QString& q);
    QString selectedSort() const { return m_sort; }
    void setSelectedSort(const QString& s);
    QString selectedType() const { return m_type; }
    void setSelectedType(const QString& t);
    qint64 reclaimableBytes() const;
    qint64 selectedBytes() const override;
    ToolStatus status(ZirezuvSidebarItem item) const override;
    QString selectedBytesText() const;
    int groupCount() const { return int(m_shown.size()); }
    QObject* groupsModel() { return &m_model; }

    Q_INVOKABLE void startScan();
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    // Hands the scan to the tool scan queue (a ToolScanQueueManager); its run ends when the scan
    // does. Without a queue the scan starts at once.
    Q_INVOKABLE void startQueuedScan(QObject* queue);
    // A diagnostic line of the screen, under its tag.
    Q_INVOKABLE void logView(const QString& message) const;
    Q_INVOKABLE void cancelScan() override;
    // The screen's abort: the scan stops, its queue entry goes, and NoticeName::abortScanRequested is
    // posted so that the window stops every tool's scan.
    Q_INVOKABLE void abortScan(QObject* queue);
    // Readable scan folders, and no folder the last walk could not read.
    Q_INVOKABLE void checkFullDiskAccess();
    void checkAccessAgain() override { checkFullDiskAccess(); }
    // Republishes filteredGroups() as the shown groups.
    Q_INVOKABLE void refreshGroups();
    Q_INVOKABLE void applyAutoKeep();
    Q_INVOKABLE void toggleItemSelection(const QString& itemId);
    Q_INVOKABLE void toggleGroupSelection(const QString& groupId);
    Q_INVOKABLE void selectAllButFirst();
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void toggleExpanded(const QString& groupId);
    Q_INVOKABLE bool isExpanded(const QString& groupId) const;
    // Removes every selected copy permanently, in the groups the filters hide too (selectedBytes()
    // says how much); cleanFinished() follows.
    Q_INVOKABLE void clean();
    // The end of the program: the scan ends, the removal stops after the copy in hand and
    // reports what went.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_isCleaning; }
    // The report of the last clean-up, posted or not.
    const std::optional<CleanupReport>& lastReport() const { return m_lastReport; }
    // The screen's removal: with "requireTouchIDForCleanup" on, only after the user proved they
    // are the owner; a refused or unavailable check ends it silently.
    Q_INVOKABLE void authorizeAndClean();

    // Shows the file in the desktop's file manager.
    Q_INVOKABLE void revealInFileManager(const QString& path) const;

    // A tool removed or moved something (this one's removal too): the copies it took leave at
    // once, with the groups left with one copy; a copy where something may have gone is checked
    // again off the main thread and leaves unless it is still the file the scan saw. A scan that
    // runs meanwhile leaves them out when it publishes; one started later stands as it is.
    void forgetRemoved(const RemovedPaths& removal) override;
    bool isCheckingAgain() const { return m_checkingAgain > 0; }

    // Screen helpers that decide what is shown.
    Q_INVOKABLE QString sortLabel(const QString& sort) const;
    Q_INVOKABLE QString typeLabel(const QString& type) const;
    // The keys of the texts that depend on the comparison method stored ("fast" or another
    // value): the subtitle, the introduction and what the method compares (methodTextKeys).
    Q_INVOKABLE static QString methodSubtitleKey(const QString& method) { return methodTextKeys(method).subtitle; }
    Q_INVOKABLE static QString methodIntroKey(const QString& method) { return methodTextKeys(method).intro; }
    Q_INVOKABLE static QString methodDescriptionKey(const QString& method) { return methodTextKeys(method).description; }

signals:
    void stateChanged();
    void progressChanged();
    void filtersChanged();
    void groupsChanged();
    void cleanFinished();
    // The copies a removal took, before cleanFinished.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    struct ProgressRelay;
    void beginWork(quint64 run);
    void reportAnalysisProgress(size_t processed, size_t total);
    void finishScan(quint64 run, QList<DuplicateGroup> groups, quint64 unreadable, QString firstUnreadable);
    void finishClean(const RemovalPlan& plan, const RemovalOutcome& outcome);
    void publish();
    RemovalTexts removalTexts() const;

    DuplicateServices m_s;
    QList<DuplicateGroup> m_all, m_shown;
    bool m_isScanning = false, m_hasScanned = false, m_isCleaning = false, m_hasFullDiskAccess = false;
    QString m_progress;
    std::optional<double> m_fraction;
    QStringList m_selectedFolders, m_lastCleanupFailures;
    std::optional<CleanupReport> m_lastReport;
    QString m_search, m_sort = QStringLiteral("size"), m_type = QStringLiteral("all");
    quint64 m_lastUnreadable = 0;
    QString m_lastUnreadableFolder, m_unreadableFolder;
    quint64 m_run = 0;
    std::jthread m_worker;
    QSet<QUuid> m_expanded;
    DuplicateGroupsModel m_model;
    QFutureWatcher<RemovalOutcome>* m_cleanWatcher = nullptr;
    std::stop_source m_cleanStop;
    bool m_interrupted = false;
    RemovalsDuringScan m_removedDuringScan;
    DifferentContents m_different; // pairs a removal found different, left apart by every scan
    int m_checkingAgain = 0;
};

} // namespace sz::duplicates
