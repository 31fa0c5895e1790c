#pragma once

#include "core/CleanupReport.h"

#include "tools/files/FileRecords.h"
#include "tools/files/FileRowsModel.h"
#include "tools/files/FinderServices.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace sz::files {

struct TrashOutcome;

// The old-file finder: the files of the home folder at or above a size whose content last
// changed months ago, as very old and old files. Published
// state changes on the main thread only; the search runs on the query's threads and the removal
// on a worker, and a result of a run that was cancelled or replaced changes nothing.
class OldFilesManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY stateChanged)
    Q_PROPERTY(QVariant scanProgressFraction READ scanProgressFraction NOTIFY stateChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY stateChanged)
    Q_PROPERTY(QStringList selectedFolders READ selectedFolders CONSTANT)
    Q_PROPERTY(QStringList lastCleanupFailures READ lastCleanupFailures NOTIFY stateChanged)
    Q_PROPERTY(QStringList scanAccessFailures READ scanAccessFailures NOTIFY stateChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedType READ selectedType WRITE setSelectedType NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedFileType READ selectedFileType WRITE setSelectedFileType NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedSort READ selectedSort WRITE setSelectedSort NOTIFY filtersChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY categoriesChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY categoriesChanged)
    Q_PROPERTY(int categoryCount READ categoryCount NOTIFY categoriesChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY categoriesChanged)
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
public:
    static constexpr const char* kBookmarkKey = "oldFilesSecurityScopedFolderBookmarks";

    explicit OldFilesManager(QObject* parent = nullptr);
    explicit OldFilesManager(FinderServices services, QObject* parent = nullptr);
    ~OldFilesManager() override;

    const QList<OldFileCategory>& categories() const { return m_shown; }
    const QList<OldFileCategory>& allCategories() const { return m_all; }
    bool isScanning() const { return m_isScanning; }
    bool hasScanned() const { return m_hasScanned; }
    // The window's reset of the global scan: the results stay, only the markers that say a scan
    // ran (and at which depth) go, so the next run does not take them for its own.
    void clearScanMarkers() { m_hasScanned = false; emit stateChanged(); }
    QVariant scanProgressFraction() const { return {}; }
    bool isCleaning() const { return m_isCleaning; }
    QStringList selectedFolders() const { return m_selectedFolders; }
    QStringList lastCleanupFailures() const { return m_lastCleanupFailures; }
    QStringList scanAccessFailures() const { return {}; }
    QString searchQuery() const { return m_search; }
    void setSearchQuery(const QString& q);
    QString selectedType() const { return m_type; }
    void setSelectedType(const QString& t);
    // An OldFileType raw value or "Todos": the raw value, so a change of language keeps it.
    QString selectedFileType() const { return m_fileType; }
    void setSelectedFileType(const QString& t);
    QString selectedSort() const { return rawValue(m_sort); }
    void setSelectedSort(const QString& raw);
    OldFilesSortOption sortOption() const { return m_sort; }
    Q_INVOKABLE void finishScan();
    qint64 totalBytes() const;
    qint64 selectedBytes() const;
    int categoryCount() const { return int(m_shown.size()); }
    // The files listed over the shown categories.
    int itemCount() const
    {
        int n = 0;
        for (const auto& c : m_shown)
            n += int(c.items.size());
        return n;
    }
    QObject* rows() { return &m_rows; }

    Q_INVOKABLE void startScan();
    // Hands the scan to the tool scan queue (a ToolScanQueueManager); its run ends when the scan
    // does. Without a queue the scan starts at once.
    Q_INVOKABLE void startQueuedScan(QObject* queue);
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void applyFilters();
    Q_INVOKABLE void toggleSelection(const QString& itemId);
    Q_INVOKABLE void setCategorySelected(const QString& categoryId, bool selected);
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void toggleExpanded(const QString& categoryId);
    Q_INVOKABLE bool isExpanded(const QString& categoryId) const;
    // Moves the selected shown files to the Trash; cleanFinished() follows on the main thread.
    Q_INVOKABLE void clean();
    // The report of the last clean-up, posted or not.
    const std::optional<CleanupReport>& lastReport() const { return m_lastReport; }
    // The screen's removal: with "requireTouchIDForCleanup" on, only after the user proved they
    // are the owner; a refused or unavailable check ends it silently.
    Q_INVOKABLE void authorizeAndClean();

signals:
    void stateChanged();
    void filtersChanged();
    void categoriesChanged();
    void cleanFinished();

private:
    void runQuery(quint64 run);
    void processResults(quint64 run);
    void timedOut(quint64 run);
    void finishClean(const TrashOutcome& outcome, const QList<OldFileItem>& selected, const QList<OldFileItem>& shownBefore);
    void publish();

    FinderServices m_s;
    QList<OldFileCategory> m_all, m_shown;
    bool m_isScanning = false, m_hasScanned = false, m_isCleaning = false;
    QStringList m_selectedFolders, m_lastCleanupFailures;
    std::optional<CleanupReport> m_lastReport;
    QString m_search, m_type = QStringLiteral("Todos"), m_fileType = QStringLiteral("Todos");
    OldFilesSortOption m_sort = OldFilesSortOption::sizeDesc;
    quint64 m_run = 0;
    std::unique_ptr<MetadataQuery> m_query;
    QTimer m_timeout;
    QSet<QString> m_expanded;
    FileRowsModel m_rows;
    QFutureWatcher<TrashOutcome>* m_cleanWatcher = nullptr;
};

} // namespace sz::files
