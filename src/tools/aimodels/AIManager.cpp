#include "tools/aimodels/AIManager.h"

#include "core/Localized.h"
#include "core/CleanupReport.h"
#include "core/SidebarItem.h"
#include "core/ToolScanQueueManager.h"
#include "platform/AdminShell.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "core/TextFormat.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "achievements/AchievementsManager.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace sz::aimodels {

AIManagerServices AIManagerServices::machine()
{
    AIManagerServices s;
    s.stores = AIModelStores::standard(sz::locations());
    s.center = &NotificationCenter::defaultCenter();
    s.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    s.defaults = &Defaults::standard();
    s.authenticator = &Authenticator::shared();
    s.admin = &AdminShell::shared();
    s.logLine = [](const QString& line) {
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    };
    return s;
}

AIManager::AIManager(AIManagerServices services, QObject* parent) : QAbstractListModel(parent), m_s(std::move(services))
{
    m_pool.setMaxThreadCount(1);
}

AIManager::AIManager(QObject* parent) : AIManager(AIManagerServices::machine(), parent) {}

AIManager::~AIManager() { m_pool.waitForDone(); }

AIManager& AIManager::shared()
{
    static AIManager* instance = new AIManager(AIManagerServices::machine());
    return *instance;
}

int AIManager::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_models.size()); }

QHash<int, QByteArray> AIManager::roleNames() const
{
    return {{IdRole, "modelId"}, {NameRole, "name"}, {PathRole, "path"}, {SizeRole, "size"}, {ProviderRole, "provider"},
        {SelectedRole, "isSelected"}};
}

QVariant AIManager::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_models.size())
        return {};
    const AIModelFile& m = m_models[index.row()];
    switch (role) {
    case IdRole: return m.id.toString();
    case NameRole: return m.name;
    case PathRole: return m.path;
    case SizeRole: return m.size;
    case ProviderRole: return m.provider;
    case SelectedRole: return m.isSelected;
    default: return {};
    }
}

void AIManager::setIsScanning(bool scanning)
{
    if (m_isScanning == scanning)
        return;
    m_isScanning = scanning;
    emit stateChanged();
}

qint64 AIManager::selectedSize() const
{
    qint64 total = 0;
    for (const AIModelFile& m : m_models)
        if (m.isSelected)
            total += m.size;
    return total;
}

int AIManager::selectedCount() const
{
    return int(std::count_if(m_models.begin(), m_models.end(), [](const AIModelFile& m) { return m.isSelected; }));
}

void AIManager::toggleSelection(const QString& idText)
{
    const QUuid id(idText);
    for (int i = 0; i < m_models.size(); ++i) {
        if (m_models[i].id == id) {
            m_models[i].isSelected = !m_models[i].isSelected;
            emit dataChanged(index(i), index(i), {SelectedRole});
            emit selectionChanged();
            return;
        }
    }
}

void AIManager::scanModels() { rescan({}); }

void AIManager::rescan(QSet<QString> unticked)
{
    m_isScanning = true;
    m_hasScanned = false;
    if (!m_models.isEmpty()) {
        beginResetModel();
        m_models.clear();
        endResetModel();
        emit modelsChanged();
        emit selectionChanged();
    }
    emit stateChanged();
    startScan(std::move(unticked));
}

void AIManager::startScan(QSet<QString> unticked)
{
    const quint64 token = ++m_token;
    m_removedDuringScan.scanStarted();
    QPointer<AIManager> guard(this);
    const AIModelStores stores = m_s.stores;
    const int delay = m_s.publishDelayMs;
    m_pool.start([guard, stores, token, delay, unticked = std::move(unticked)] {
        QList<AIModelFile> found = findModels(stores);
        std::stable_sort(found.begin(), found.end(), [](const AIModelFile& a, const AIModelFile& b) { return a.size > b.size; });
        MainThread::post([guard, token, delay, unticked, found = std::move(found)]() mutable {
            if (!guard)
                return;
            QTimer::singleShot(delay, guard.data(), [guard, token, unticked, found = std::move(found)]() mutable {
                if (guard)
                    guard->publish(token, std::move(found), unticked);
            });
        });
    });
}

void AIManager::publish(quint64 token, QList<AIModelFile> models, const QSet<QString>& unticked)
{
    if (token != m_token)
        return; // a newer scan replaced this one
    for (AIModelFile& m : models)
        if (unticked.contains(m.path))
            m.isSelected = false;
    beginResetModel();
    m_models = std::move(models);
    endResetModel();
    m_isScanning = false;
    m_hasScanned = true;
    // What went while the stores were read may be in the result.
    forgetRemoved(m_removedDuringScan.scanEnded());
    emit modelsChanged();
    emit selectionChanged();
    emit stateChanged();
}

void AIManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    m_removedDuringScan.note(removal);
    if (m_models.isEmpty())
        return;
    const RemovalMatcher matcher(removal);
    QList<AIModelFile> changed;
    QList<AIModelFile> kept;
    for (const AIModelFile& m : std::as_const(m_models)) {
        const RemovalEffect e = matcher.effectOn(m.path);
        if (e == RemovalEffect::gone)
            continue;
        if (e == RemovalEffect::changed)
            changed << m;
        kept << m;
    }
    if (kept.size() != m_models.size()) {
        beginResetModel();
        m_models = std::move(kept);
        endResetModel();
        emit modelsChanged();
        emit selectionChanged();
    }
    if (changed.isEmpty() || m_isScanning)
        return;
    const quint64 token = m_token;
    QPointer<AIManager> guard(this);
    m_pool.start([guard, token, changed] {
        QList<std::pair<QUuid, qint64>> sizes; // 0: gone
        for (const AIModelFile& m : changed) {
            const QFileInfo info(m.path);
            if (info.isSymLink() || !info.exists())
                sizes.append({m.id, 0});
            else if (info.isDir())
                sizes.append({m.id, folderSize(m.path).value_or(m.size)});
            else
                sizes.append({m.id, info.size()});
        }
        MainThread::post([guard, token, sizes] {
            // A scan started since lists the stores as they are now; its result stands.
            if (!guard || token != guard->m_token || guard->m_isScanning)
                return;
            AIManager& self = *guard;
            self.beginResetModel();
            for (const auto& [id, size] : sizes)
                for (qsizetype i = 0; i < self.m_models.size(); ++i)
                    if (self.m_models[i].id == id) {
                        if (size <= 0)
                            self.m_models.removeAt(i);
                        else
                            self.m_models[i].size = size;
                        break;
                    }
            self.endResetModel();
            emit self.modelsChanged();
            emit self.selectionChanged();
        });
    });
}

void AIManager::authorizeAndDeleteSelected()
{
    if (!m_s.authenticator || !m_s.defaults) {
        deleteSelected();
        return;
    }
    QPointer<AIManager> self(this);
    authorizeCleanup(*m_s.defaults, *m_s.authenticator, localized("touchid_auth_reason_cleanup"), [self](bool allowed) {
        if (self && allowed)
            self->deleteSelected();
    });
}

void AIManager::startQueuedScan(QObject* queue)
{
    Log::diagnostic(QStringLiteral("AIModelsView"),
        QStringLiteral("startQueuedScan executing. isScanning=%1, hasScanned=%2")
            .arg(m_isScanning ? QStringLiteral("true") : QStringLiteral("false"),
                m_hasScanned ? QStringLiteral("true") : QStringLiteral("false")));
    enqueueToolScan(qobject_cast<ToolScanQueueManager*>(queue), ZirezuvSidebarItem::aiModels, localized("ai_models_title"),
        QStringLiteral("sparkles"), this, this, ScanDepth::safe);
}

void AIManager::beginScan(ScanDepth, std::function<void()> done)
{
    scanModels();
    callWhenScanEnds(this, &AIManager::stateChanged, std::move(done));
}

void AIManager::interruptWork() { m_removalStop.request_stop(); }

void AIManager::deleteSelected()
{
    if (m_isRemoving)
        return;
    QList<AIModelFile> selected;
    // What the user left unticked stays so in the list that follows the removal.
    QSet<QString> unticked;
    for (const AIModelFile& m : m_models) {
        if (m.isSelected)
            selected << m;
        else
            unticked.insert(m.path);
    }
    if (selected.isEmpty())
        return;
    setIsScanning(true);
    QPointer<AIManager> guard(this);
    auto log = m_s.logLine;
    AdminShell* admin = m_s.admin;
    m_isRemoving = true;
    m_removalStop = std::stop_source();
    m_pool.start([guard, selected, unticked, log, admin, stop = m_removalStop.get_token()] {
        const QList<AIModelFile> removed = removeModels(selected, log, admin, stop);
        // A selected model that did not go and is still there failed; one gone meanwhile is skipped.
        QSet<QString> left;
        for (const AIModelFile& m : selected)
            if (QFileInfo(m.path).exists() || QFileInfo(m.path).isSymLink())
                left.insert(m.path);
        for (const AIModelFile& m : removed)
            left.remove(m.path);
        MainThread::post([guard, selected, removed, left, unticked] {
            if (!guard)
                return;
            guard->m_isRemoving = false;
            guard->reportRemoval(selected, removed, left);
            // The service's store stays, for the service: only what was in it went.
            RemovedPaths removal;
            for (const AIModelFile& m : removed)
                removal.add(m.path, m.needsHelper ? RemovedPaths::Kind::contents : RemovedPaths::Kind::entry);
            if (!removal.isEmpty()) {
                guard->forgetRemoved(removal);
                emit guard->pathsRemoved(removal);
            }
            for (qsizetype k = 0; k < removed.size(); ++k)
                if (guard->m_s.unlock)
                    guard->m_s.unlock(AchievementID::ai_tamer);
            guard->rescan(unticked);
        });
    });
}

void AIManager::reportRemoval(const QList<AIModelFile>& selected, const QList<AIModelFile>& removed, const QSet<QString>& left)
{
    if (!m_s.center)
        return;
    // Each selected model's outcome: removed, failed where it still is (its reason is in the log),
    // or skipped when it was gone before its turn.
    QSet<QString> gone;
    qint64 freed = 0;
    for (const AIModelFile& m : removed) {
        gone.insert(m.path);
        freed += m.size;
    }
    QList<CleanupItemResult> results;
    for (const AIModelFile& m : selected)
        results << (gone.contains(m.path)
                ? CleanupItemResult(m.path, CleanupItemStatus::removed, std::nullopt)
                : CleanupItemResult(m.path, left.contains(m.path) ? CleanupItemStatus::failed : CleanupItemStatus::skipped, std::nullopt));
    const CleanupReport report(localized("ai_models_title"), removed.size(), freed, std::nullopt, QDateTime::currentDateTime(),
        {.tool = ZirezuvSidebarItem::aiModels, .itemResults = results, .playSound = true, .showSheet = true, .postSystemNotification = true});
    cleanup::postDidFinish(*m_s.center, report);
}

QString AIManager::contentState(bool queued) const
{
    if (queued && !m_isScanning)
        return QStringLiteral("waiting");
    if (m_isScanning)
        return QStringLiteral("scanning");
    return m_models.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString AIManager::sizeText(qint64 bytes)
{
    // Nothing reads as on every other screen, in the interface language ("Zero KB", "Null KB").
    if (bytes == 0)
        return formatByteCount(0);
    const bool giga = std::abs(double(bytes)) >= 1e9 - 5e5; // what would round to 1000 MB reads in GB
    const double value = double(bytes) / (giga ? 1e9 : 1e6);
    QString digits = QString::number(value, 'f', giga ? 2 : 1);
    while (digits.contains(u'.') && digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.endsWith(u'.'))
        digits.chop(1);
    if (digits == QLatin1String("0") || digits == QLatin1String("-0"))
        digits = bytes < 0 ? QStringLiteral("-0.1") : QStringLiteral("0.1"); // a few bytes read as the smallest step
    return digits.replace(u'.', decimalMark(language::current())) + QLatin1Char(' ') + localized(giga ? "byte_unit_gb" : "byte_unit_mb");
}

QString AIManager::cleanConfirmationMessage() const
{
    const int count = selectedCount();
    return countText("ai_models_confirm_clean_message", count, count, sizeText(selectedSize()));
}

void AIManager::viewDiagnostic(const QString& message) { Log::diagnostic(QStringLiteral("AIModelsView"), message); }

ToolStatus AIManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    s.isLoading = m_isScanning;
    return s;
}

} // namespace sz::aimodels
