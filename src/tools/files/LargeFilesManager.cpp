#include "tools/files/LargeFilesManager.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/ToolScanQueueManager.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/FolderBookmark.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "tools/files/FinderEngine.h"

#include <QPointer>
#include <QtConcurrent>

namespace sz::files {

namespace {
constexpr qint64 kHeavyweightBytes = 5368709120; // 5 GiB
}

LargeFilesManager::LargeFilesManager(QObject* parent) : LargeFilesManager(machineFinderServices(), parent) {}

LargeFilesManager::LargeFilesManager(FinderServices services, QObject* parent)
    : QObject(parent), m_s(std::move(services)), m_rows(this)
{
    m_selectedFolders = resolveFolderBookmarks(*m_s.defaults, QString::fromLatin1(kBookmarkKey));
    m_timeout.setSingleShot(true);
}

LargeFilesManager::~LargeFilesManager()
{
    if (m_cleanWatcher)
        m_cleanWatcher->waitForFinished();
}

void LargeFilesManager::setSearchQuery(const QString& q)
{
    if (q == m_search)
        return;
    m_search = q;
    emit filtersChanged();
}

void LargeFilesManager::setSelectedType(const QString& t)
{
    if (t == m_type)
        return;
    m_type = t;
    emit filtersChanged();
}

void LargeFilesManager::setSelectedSize(int mib)
{
    if (mib == m_size)
        return;
    m_size = mib;
    emit filtersChanged();
}

qint64 LargeFilesManager::totalBytes() const
{
    qint64 sum = 0;
    for (const auto& c : m_shown)
        sum += c.totalBytes();
    return sum;
}

qint64 LargeFilesManager::selectedBytes() const
{
    qint64 sum = 0;
    for (const auto& c : m_shown)
        for (const auto& i : c.items)
            if (i.isSelected)
                sum += i.sizeBytes;
    return sum;
}

void LargeFilesManager::startScan()
{
    if (m_isScanning)
        return;
    const quint64 run = ++m_run;
    m_isScanning = true;
    m_all.clear();
    m_shown.clear();
    publish();
    emit stateChanged();
    QPointer<LargeFilesManager> self(this);
    QTimer::singleShot(m_s.startDelayMs, this, [self, run] {
        if (self)
            self->runQuery(run);
    });
}

void LargeFilesManager::runQuery(quint64 run)
{
    if (!m_isScanning || run != m_run)
        return;
    const qint64 threshold = large::thresholdBytes(m_s.defaults->getInt(QStringLiteral("largeFilesThresholdMB")));
    if (m_query)
        m_query->stop();
    m_query = m_s.makeQuery();
    const ScanScope scope = scanScope(*m_s.locations);
    MetadataQuery::Request r{scope.home, threshold, std::nullopt, scope.skipFolders, scope.skipFolderNames};
    connect(m_query.get(), &MetadataQuery::didFinishGathering, this, [this, run] { processResults(run); });
    m_timeout.disconnect();
    connect(&m_timeout, &QTimer::timeout, this, [this, run] { timedOut(run); });
    m_timeout.start(m_s.queryTimeoutMs);
    m_query->start(r);
}

void LargeFilesManager::timedOut(quint64 run)
{
    if (!m_isScanning || run != m_run)
        return;
    Log::diagnostic(QStringLiteral("LargeFilesManager"),
        QStringLiteral("Spotlight query timeout reached (15s). Processing gathered results gracefully."));
    if (m_query) {
        processResults(run);
        return;
    }
    m_isScanning = false;
    m_hasScanned = true;
    emit stateChanged();
}

void LargeFilesManager::processResults(quint64 run)
{
    m_timeout.stop();
    if (!m_query || run != m_run)
        return;
    m_query->stop();
    const QList<MetadataItem> results = m_query->results();
    const bool autoSelect = m_s.defaults->boolOr(QStringLiteral("autoSelectLargeFiles"), false);
    auto categories = large::buildCategories(results, scanScope(*m_s.locations), autoSelect);
    QPointer<LargeFilesManager> self(this);
    // Published on a later turn; a cancel or a new scan in between makes it change nothing.
    QMetaObject::invokeMethod(this, [self, run, categories = std::move(categories)]() mutable {
        if (!self || run != self->m_run || !self->m_isScanning)
            return;
        self->m_all = std::move(categories);
        self->applyFilters();
        self->m_isScanning = false;
        self->m_hasScanned = true;
        emit self->stateChanged();
    }, Qt::QueuedConnection);
}

void LargeFilesManager::startQueuedScan(QObject* queue)
{
    auto* q = qobject_cast<ToolScanQueueManager*>(queue);
    if (!q) {
        startScan();
        return;
    }
    QPointer<LargeFilesManager> self(this);
    q->enqueue(ZirezuvSidebarItem::largeFiles, localized("large_files_title"), QStringLiteral("scalemass"), [self](std::shared_ptr<ScanRun> run) {
        if (!self) {
            run->finish();
            return;
        }
        self->startScan();
        if (!self->isScanning()) {
            run->finish();
            return;
        }
        // The run waits for the scan; a cancelled run stops waiting and leaves the scan alone.
        auto conn = std::make_shared<QMetaObject::Connection>();
        *conn = connect(self.data(), &LargeFilesManager::stateChanged, self.data(), [self, run, conn] {
            if (!self->isScanning()) {
                QObject::disconnect(*conn);
                run->finish();
            }
        });
        run->onCancel([run, conn] {
            QObject::disconnect(*conn);
            run->finish();
        });
    });
}

void LargeFilesManager::cancelScan()
{
    ++m_run;
    m_timeout.stop();
    if (m_query) {
        m_query->stop();
        m_query.reset();
    }
    m_isScanning = false;
    m_hasScanned = false;
    emit stateChanged();
}

void LargeFilesManager::applyFilters()
{
    m_shown = large::applyFilters(m_all, m_search, m_type, m_size);
    publish();
}

void LargeFilesManager::publish()
{
    QList<FileRowsModel::Section> sections;
    for (const auto& c : m_shown) {
        FileRowsModel::Section s{c.id.toString(QUuid::WithoutBraces), rawValue(c.type), m_expanded.contains(c.id.toString(QUuid::WithoutBraces)), {}};
        s.files.reserve(c.items.size());
        for (const auto& i : c.items)
            s.files.append({i.id.toString(QUuid::WithoutBraces), i.name, i.path, i.sizeBytes, i.lastAccessed, QString(), i.isSelected});
        sections.append(std::move(s));
    }
    m_rows.setSections(sections);
    emit categoriesChanged();
}

void LargeFilesManager::toggleSelection(const QString& itemId)
{
    const QUuid id(itemId);
    for (auto& c : m_shown)
        for (auto& i : c.items)
            if (i.id == id) {
                i.isSelected = !i.isSelected;
                for (auto& ac : m_all)
                    for (auto& ai : ac.items)
                        if (ai.id == id) {
                            ai.isSelected = i.isSelected;
                            publish();
                            return;
                        }
                publish();
                return;
            }
}

void LargeFilesManager::setCategorySelected(const QString& categoryId, bool selected)
{
    const QUuid id(categoryId);
    for (auto& c : m_shown) {
        if (c.id != id)
            continue;
        QSet<QUuid> ids;
        for (auto& i : c.items) {
            i.isSelected = selected;
            ids.insert(i.id);
        }
        for (auto& ac : m_all)
            for (auto& ai : ac.items)
                if (ids.contains(ai.id))
                    ai.isSelected = selected;
        publish();
        return;
    }
}

void LargeFilesManager::deselectAll()
{
    for (auto* list : {&m_shown, &m_all})
        for (auto& c : *list)
            for (auto& i : c.items)
                i.isSelected = false;
    publish();
}

void LargeFilesManager::toggleExpanded(const QString& categoryId)
{
    if (!m_expanded.remove(categoryId))
        m_expanded.insert(categoryId);
    publish();
}

bool LargeFilesManager::isExpanded(const QString& categoryId) const
{
    return m_expanded.contains(categoryId);
}

void LargeFilesManager::authorizeAndClean()
{
    if (!m_s.authenticator) {
        clean();
        return;
    }
    QPointer<LargeFilesManager> self(this);
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self](bool allowed) {
        if (self && allowed)
            self->clean();
    });
}

void LargeFilesManager::clean()
{
    if (m_isCleaning)
        return; // one removal at a time; the running one reports
    m_isCleaning = true;
    emit stateChanged();
    QList<LargeFileItem> selected;
    QList<TrashCandidate> candidates;
    for (const auto& c : m_shown)
        for (const auto& i : c.items)
            if (i.isSelected) {
                selected.append(i);
                candidates.append({i.path, i.sizeBytes, i.lastAccessed});
            }
    const QString home = m_s.locations->home();
    m_cleanWatcher = new QFutureWatcher<TrashOutcome>(this);
    connect(m_cleanWatcher, &QFutureWatcher<TrashOutcome>::finished, this, [this, selected] {
        const TrashOutcome outcome = m_cleanWatcher->result();
        m_cleanWatcher->deleteLater();
        m_cleanWatcher = nullptr;
        finishClean(outcome, selected);
    });
    m_cleanWatcher->setFuture(QtConcurrent::run([candidates, home] { return trashFiles(candidates, home); }));
}

void LargeFilesManager::finishClean(const TrashOutcome& outcome, const QList<LargeFileItem>& selected)
{
    const QSet<QString> trashed(outcome.trashed.begin(), outcome.trashed.end());
    qint64 freed = 0;
    for (const auto& i : selected)
        if (trashed.contains(i.path))
            freed += i.sizeBytes;
    for (const QString& line : outcome.failureLines)
        Log::diagnostic(QStringLiteral("LargeFilesManager"), localized("trash_downloads_failed_remove_log") + QLatin1Char(' ') + line);
    m_lastCleanupFailures = outcome.failureLines;
    if (!trashed.isEmpty()) {
        for (auto& c : m_all)
            c.items.removeIf([&](const LargeFileItem& i) { return trashed.contains(i.path); });
        m_all.removeIf([](const LargeFileCategory& c) { return c.items.isEmpty(); });
        applyFilters();
    }
    for (const auto& i : selected)
        if (trashed.contains(i.path) && i.sizeBytes >= kHeavyweightBytes) {
            if (m_s.unlock)
                m_s.unlock(AchievementID::heavyweight);
            break;
        }
    const QVariant gate = m_s.defaults->value(QStringLiteral("showFinalReport_largeFiles"));
    const bool report = gate.typeId() != QMetaType::Bool || gate.toBool();
    {
        const std::optional<QString> detail = outcome.failureLines.isEmpty()
            ? std::nullopt : std::optional<QString>(outcome.failureLines.join(QLatin1Char('\n')));
        CleanupReport r(localized("large_files_title"), outcome.trashed.size(), freed, detail,
            QDateTime::currentDateTime(), {.tool = ZirezuvSidebarItem::largeFiles});
        // Kept whatever the report setting says: the one-click cleanup counts every clean-up.
        m_lastReport = r;
        if (report)
            cleanup::postDidFinish(*m_s.center, r);
    }
    m_isCleaning = false;
    emit stateChanged();
    emit cleanFinished();
}

} // namespace sz::files
