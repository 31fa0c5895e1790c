#include "tools/files/OldFilesManager.h"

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

OldFilesManager::OldFilesManager(QObject* parent) : OldFilesManager(machineFinderServices(), parent) {}

OldFilesManager::OldFilesManager(FinderServices services, QObject* parent)
    : QObject(parent), m_s(std::move(services)), m_rows(this)
{
    m_selectedFolders = resolveFolderBookmarks(*m_s.defaults, QString::fromLatin1(kBookmarkKey));
    m_timeout.setSingleShot(true);
}

OldFilesManager::~OldFilesManager()
{
    if (m_cleanWatcher)
        m_cleanWatcher->waitForFinished();
}

void OldFilesManager::setSearchQuery(const QString& q)
{
    if (q == m_search)
        return;
    m_search = q;
    emit filtersChanged();
}

void OldFilesManager::setSelectedType(const QString& t)
{
    if (t == m_type)
        return;
    m_type = t;
    emit filtersChanged();
}

void OldFilesManager::setSelectedFileType(const QString& t)
{
    if (t == m_fileType)
        return;
    m_fileType = t;
    emit filtersChanged();
}

void OldFilesManager::setSelectedSort(const QString& raw)
{
    const auto s = oldFilesSortOptionFromRawValue(raw);
    if (!s || *s == m_sort)
        return;
    m_sort = *s;
    emit filtersChanged();
}

qint64 OldFilesManager::totalBytes() const
{
    qint64 sum = 0;
    for (const auto& c : m_all.isEmpty() ? m_shown : m_all)
        sum += c.totalBytes();
    return sum;
}

qint64 OldFilesManager::selectedBytes() const
{
    qint64 sum = 0;
    for (const auto& c : m_shown)
        for (const auto& i : c.items)
            if (i.isSelected)
                sum += i.sizeBytes;
    return sum;
}

void OldFilesManager::startScan()
{
    if (m_isScanning)
        return;
    const quint64 run = ++m_run;
    m_isScanning = true;
    m_all.clear();
    m_shown.clear();
    publish();
    emit stateChanged();
    QPointer<OldFilesManager> self(this);
    QTimer::singleShot(m_s.startDelayMs, this, [self, run] {
        if (self)
            self->runQuery(run);
    });
}

void OldFilesManager::runQuery(quint64 run)
{
    if (!m_isScanning || run != m_run)
        return;
    const qint64 threshold = old::thresholdBytes(m_s.defaults->getInt(QStringLiteral("oldFilesThresholdMB")));
    if (m_query)
        m_query->stop();
    m_query = m_s.makeQuery();
    const ScanScope scope = scanScope(*m_s.locations);
    // The age test is the engine's (with cut-offs computed when the results come); the query
    // only narrows by size.
    MetadataQuery::Request r{scope.home, threshold, std::nullopt, scope.skipFolders, scope.skipFolderNames};
    connect(m_query.get(), &MetadataQuery::didFinishGathering, this, [this, run] { processResults(run); });
    m_timeout.disconnect();
    connect(&m_timeout, &QTimer::timeout, this, [this, run] { timedOut(run); });
    m_timeout.start(m_s.queryTimeoutMs);
    m_query->start(r);
}

void OldFilesManager::timedOut(quint64 run)
{
    if (!m_isScanning || run != m_run)
        return;
    Log::diagnostic(QStringLiteral("OldFilesManager"),
        QStringLiteral("Spotlight query timeout reached (15s). Processing gathered results gracefully."));
    if (m_query)
        processResults(run);
    else
        finishScan();
}

void OldFilesManager::finishScan()
{
    m_timeout.stop();
    m_isScanning = false;
    m_hasScanned = true;
    emit stateChanged();
}

void OldFilesManager::processResults(quint64 run)
{
    m_timeout.stop();
    if (!m_query || run != m_run)
        return;
    m_query->stop();
    const auto limits = old::ageLimits(m_s.defaults->getInt(QStringLiteral("oldFilesMonths")),
        m_s.defaults->getInt(QStringLiteral("veryOldFilesMonths")));
    const auto cut = old::cutOffs(QDateTime::currentDateTime(), limits);
    if (!cut) {
        finishScan();
        return;
    }
    auto categories = old::buildCategories(m_query->results(), scanScope(*m_s.locations), *cut);
    QPointer<OldFilesManager> self(this);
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

void OldFilesManager::startQueuedScan(QObject* queue)
{
    auto* q = qobject_cast<ToolScanQueueManager*>(queue);
    if (!q) {
        startScan();
        return;
    }
    QPointer<OldFilesManager> self(this);
    q->enqueue(ZirezuvSidebarItem::oldFiles, localized("old_files_title"), QStringLiteral("clock.arrow.circlepath"), [self](std::shared_ptr<ScanRun> run) {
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
        *conn = connect(self.data(), &OldFilesManager::stateChanged, self.data(), [self, run, conn] {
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

void OldFilesManager::cancelScan()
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

void OldFilesManager::applyFilters()
{
    m_shown = old::applyFilters(m_all, {m_type, m_fileType, m_search, m_sort});
    publish();
}

void OldFilesManager::publish()
{
    QList<FileRowsModel::Section> sections;
    for (const auto& c : m_shown) {
        const QString cid = c.id.toString(QUuid::WithoutBraces);
        FileRowsModel::Section s{cid, rawValue(c.type), m_expanded.contains(cid), {}};
        s.files.reserve(c.items.size());
        for (const auto& i : c.items)
            s.files.append({i.id.toString(QUuid::WithoutBraces), i.name, i.path, i.sizeBytes, i.lastAccessed,
                rawValue(i.fileType), i.isSelected});
        sections.append(std::move(s));
    }
    m_rows.setSections(sections);
    emit categoriesChanged();
}

void OldFilesManager::toggleSelection(const QString& itemId)
{
    const QUuid id(itemId);
    for (auto& c : m_shown)
        for (auto& i : c.items) {
            if (i.id != id)
                continue;
            i.isSelected = !i.isSelected;
            for (auto& ac : m_all)
                if (ac.id == c.id)
                    for (auto& ai : ac.items)
                        if (ai.id == id)
                            ai.isSelected = !ai.isSelected;
            publish();
            return;
        }
}

void OldFilesManager::setCategorySelected(const QString& categoryId, bool selected)
{
    const QUuid id(categoryId);
    for (auto& c : m_shown) {
        if (c.id != id)
            continue;
        for (auto& i : c.items)
            i.isSelected = selected;
        // The whole category, the items that the filters hide included.
        for (auto& ac : m_all)
            if (ac.id == id)
                for (auto& ai : ac.items)
                    ai.isSelected = selected;
        publish();
        return;
    }
}

void OldFilesManager::deselectAll()
{
    for (auto* list : {&m_shown, &m_all})
        for (auto& c : *list)
            for (auto& i : c.items)
                i.isSelected = false;
    publish();
}

void OldFilesManager::toggleExpanded(const QString& categoryId)
{
    if (!m_expanded.remove(categoryId))
        m_expanded.insert(categoryId);
    publish();
}

bool OldFilesManager::isExpanded(const QString& categoryId) const
{
    return m_expanded.contains(categoryId);
}

void OldFilesManager::authorizeAndClean()
{
    if (!m_s.authenticator) {
        clean();
        return;
    }
    QPointer<OldFilesManager> self(this);
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self](bool allowed) {
        if (self && allowed)
            self->clean();
    });
}

void OldFilesManager::clean()
{
    if (m_isCleaning)
        return; // one removal at a time; the running one reports
    m_isCleaning = true;
    emit stateChanged();
    QList<OldFileItem> selected, shown;
    QList<TrashCandidate> candidates;
    for (const auto& c : m_shown)
        for (const auto& i : c.items) {
            shown.append(i);
            if (i.isSelected) {
                selected.append(i);
                candidates.append({i.path, i.sizeBytes, i.lastAccessed});
            }
        }
    const QString home = m_s.locations->home();
    m_cleanWatcher = new QFutureWatcher<TrashOutcome>(this);
    connect(m_cleanWatcher, &QFutureWatcher<TrashOutcome>::finished, this, [this, selected, shown] {
        const TrashOutcome outcome = m_cleanWatcher->result();
        m_cleanWatcher->deleteLater();
        m_cleanWatcher = nullptr;
        finishClean(outcome, selected, shown);
    });
    m_cleanWatcher->setFuture(QtConcurrent::run([candidates, home] { return trashFiles(candidates, home); }));
}

void OldFilesManager::finishClean(const TrashOutcome& outcome, const QList<OldFileItem>& selected,
    const QList<OldFileItem>& shownBefore)
{
    const QSet<QString> trashed(outcome.trashed.begin(), outcome.trashed.end());
    qint64 freed = 0;
    for (const auto& i : selected)
        if (trashed.contains(i.path))
            freed += i.sizeBytes;
    for (const QString& line : outcome.failureLines)
        Log::diagnostic(QStringLiteral("OldFilesManager"), QStringLiteral("Failed to trash item at ") + line);
    m_lastCleanupFailures = outcome.failureLines;
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& i : shownBefore)
        if (trashed.contains(i.path) && old::earnsTimeCapsule(i, now)) {
            if (m_s.unlock)
                m_s.unlock(AchievementID::time_capsule);
            break;
        }
    if (!trashed.isEmpty()) {
        for (auto& c : m_all)
            c.items.removeIf([&](const OldFileItem& i) { return trashed.contains(i.path); });
        m_all.removeIf([](const OldFileCategory& c) { return c.items.isEmpty(); });
        applyFilters();
    }
    const QVariant gate = m_s.defaults->value(QStringLiteral("oldFilesFinalReport"));
    {
        const std::optional<QString> detail = outcome.failureLines.isEmpty()
            ? std::nullopt : std::optional<QString>(outcome.failureLines.join(QLatin1Char('\n')));
        CleanupReport r(localized("old_files_title"), selected.size() - outcome.failureLines.size(), freed, detail, now,
            {.tool = ZirezuvSidebarItem::oldFiles});
        // Kept whatever the report setting says: the one-click cleanup counts every clean-up.
        m_lastReport = r;
        if (gate.typeId() != QMetaType::Bool || gate.toBool())
            cleanup::postDidFinish(*m_s.center, r);
    }
    m_isCleaning = false;
    emit stateChanged();
    emit cleanFinished();
}

} // namespace sz::files
