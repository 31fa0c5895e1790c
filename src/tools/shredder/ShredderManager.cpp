#include "tools/shredder/ShredderManager.h"
#include "platform/SettingsKeys.h"

#include "achievements/AchievementsManager.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/PathStat.h"
#include "platform/NotificationCenter.h"
#include "tools/shredder/ShredderText.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace sz::shredder {

// ---------------------------------------------------------------------------------------------
// Rows

QVariant ShredItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const ShredItem& item = m_items.at(index.row());
    switch (role) {
    case IdRole: return item.id.toString(QUuid::WithoutBraces);
    case Qt::DisplayRole:
    case NameRole: return item.name;
    case PathRole: return item.path;
    case SizeBytesRole: return qlonglong(item.sizeBytes);
    case SizeTextRole: return text::byteText(item.sizeBytes);
    case IsDirectoryRole: return item.isDirectory;
    case StorageLimitsRole: return item.storageLimits;
    default: return {};
    }
}

QHash<int, QByteArray> ShredItemModel::roleNames() const
{
    return {{IdRole, "itemId"}, {NameRole, "name"}, {PathRole, "path"}, {SizeBytesRole, "sizeBytes"}, {SizeTextRole, "sizeText"},
        {IsDirectoryRole, "isDirectory"}, {StorageLimitsRole, "storageLimits"}};
}

void ShredItemModel::append(const QList<ShredItem>& items)
{
    if (items.isEmpty())
        return;
    beginInsertRows({}, int(m_items.size()), int(m_items.size() + items.size() - 1));
    m_items += items;
    endInsertRows();
    emit countChanged();
}

void ShredItemModel::removeId(const QUuid& id)
{
    bool removed = false;
    for (int row = int(m_items.size()) - 1; row >= 0; --row) {
        if (m_items.at(row).id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
        removed = true;
    }
    if (removed)
        emit countChanged();
}

void ShredItemModel::replace(const QList<ShredItem>& items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
    emit countChanged();
}

// ---------------------------------------------------------------------------------------------
// The worker: one thread, jobs in the order they were given.

class ShredderManager::Worker {
public:
    using Job = std::function<void(std::stop_token)>;

    Worker() : m_thread([this](std::stop_token stop) { loop(stop); }) {}
    ~Worker()
    {
        m_thread.request_stop();
        {
            std::lock_guard g(m_mutex);
            m_jobs.clear();
        }
        m_cv.notify_all();
    }

    // Ends the job in hand (its token says stop) and every later one.
    void stop()
    {
        m_thread.request_stop();
        m_cv.notify_all();
    }

    void push(Job job)
    {
        {
            std::lock_guard g(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_cv.notify_all();
    }

private:
    void loop(std::stop_token stop)
    {
        while (true) {
            Job job;
            {
                std::unique_lock lk(m_mutex);
                m_cv.wait(lk, stop, [this] { return !m_jobs.empty(); });
                if (stop.stop_requested())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job(stop);
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_cv;
    std::deque<Job> m_jobs;
    std::jthread m_thread; // last: joined before the queue goes
};

// Hands the run's news to the main thread; progress within a file at most every 50 ms.
class ShredderManager::Observer final : public RunObserver {
public:
    Observer(ShredderManager* manager, quint64 token) : m_manager(manager), m_token(token) {}

    void counted(int total) override
    {
        post([total](ShredderManager& m) {
            m.m_totalFilesToShred = total;
            m.m_runClock.start();
            emit m.runStateChanged();
        });
    }
    void fileStarted(const QString& display) override
    {
        post([display](ShredderManager& m) {
            m.m_currentShreddingFile = display;
            emit m.runStateChanged();
        });
    }
    void passStarted(int pass) override
    {
        post([pass](ShredderManager& m) {
            m.m_currentPass = pass;
            emit m.runStateChanged();
        });
    }
    void fileProgress(qint64 written, qint64 total) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (written < total && now - m_lastProgress < std::chrono::milliseconds(50))
            return;
        m_lastProgress = now;
        const double fraction = total > 0 ? double(written) / double(total) : 0.0;
        post([fraction](ShredderManager& m) { m.publishProgress(fraction); });
    }
    void fileFinished(int processed) override
    {
        post([processed](ShredderManager& m) {
            m.m_processedFiles = processed;
            emit m.runStateChanged();
            m.publishProgress(0);
        });
    }

private:
    void post(std::function<void(ShredderManager&)> change)
    {
        QPointer<ShredderManager> target = m_manager;
        const quint64 token = m_token;
        QMetaObject::invokeMethod(
            m_manager,
            [target, token, change = std::move(change)] {
                if (target && target->m_runToken == token && target->m_isShredding)
                    change(*target);
            },
            Qt::QueuedConnection);
    }

    ShredderManager* m_manager;
    quint64 m_token;
    std::chrono::steady_clock::time_point m_lastProgress{};
};

// ---------------------------------------------------------------------------------------------

namespace {
ShredderManager::Services machineServices()
{
    ShredderManager::Services s{Defaults::standard(), NotificationCenter::defaultCenter(), Authenticator::shared(), Clock::system(),
        AddEnvironment{Defaults::homeDirectory(), StorageProbe::machine()}};
    s.unlockAchievement = [](AchievementID id) { AchievementsManager::shared().unlock(id, false); };
    s.chooser = &FileChooser::shared();
    return s;
}
} // namespace

ShredderManager::ShredderManager(QObject* parent) : ShredderManager(machineServices(), parent) {}

ShredderManager::ShredderManager(Services services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_model(new ShredItemModel(this)),
      m_worker(std::make_unique<Worker>())
{
    connect(m_model, &ShredItemModel::countChanged, this, &ShredderManager::itemsChanged);
    restoreSelectedItems();
}

ShredderManager::~ShredderManager() = default;

void ShredderManager::selectFolder() { choose(true); }

void ShredderManager::selectFiles() { choose(false); }

void ShredderManager::choose(bool folder)
{
    if (!m_services.chooser)
        return;
    FileChooser::Request request;
    request.title = localized("shredder_select_panel_title");
    request.folders = folder;
    request.multiple = !folder; // one folder, or any number of files
    request.startFolder = m_services.environment.home;
    QPointer<ShredderManager> self(this);
    m_services.chooser->choose(request, [self](const std::optional<QStringList>& chosen) {
        if (self && chosen)
            self->addPaths(*chosen);
    });
}

qint64 ShredderManager::totalBytes() const
{
    qint64 sum = 0;
    for (const ShredItem& item : items())
        sum += item.sizeBytes;
    return sum;
}

qint64 ShredderManager::bytesToShred() const
{
    qint64 sum = 0;
    for (const ShredItem& item : items())
        sum += std::max<qint64>(0, item.sizeBytes - item.keptBytes);
    return sum;
}

bool ShredderManager::storageLimited() const
{
    // Other names are a matter of the file, not of the storage: they have a note of their own.
    for (const ShredItem& item : items())
        if (item.storageLimits & (CopyOnWriteStorage | SolidStateStorage))
            return true;
    return false;
}

QString ShredderManager::hardLinkNote() const
{
    QStringList names;
    for (const ShredItem& item : items())
        if (item.storageLimits & HardLinkedFile)
            names << item.name;
    return names.isEmpty() ? QString() : format(localized("shredder_confirm_hard_links_format"), names.join(QStringLiteral(", ")));
}

void ShredderManager::setWarnings(const QStringList& warnings)
{
    if (m_warnings == warnings)
        return;
    m_warnings = warnings;
    emit warningsChanged();
}

QVariant ShredderManager::lastReportValue() const
{
    if (!m_lastReport)
        return {};
    return QVariantMap{{QStringLiteral("itemCount"), m_lastReport->itemCount},
        {QStringLiteral("destroyedCount"), m_lastReport->destroyedCount},
        {QStringLiteral("bytesDestroyed"), qlonglong(m_lastReport->bytesDestroyed)},
        {QStringLiteral("failedVerifications"), m_lastReport->failedVerifications},
        {QStringLiteral("failedItems"), m_lastReport->failedItems},
        {QStringLiteral("keptLinkedCount"), int(m_lastReport->keptLinked.size())}, {QStringLiteral("date"), m_lastReport->date}};
}

// ---- The choice ----

void ShredderManager::addItems(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            paths << url.toLocalFile();
    addPaths(paths);
}

void ShredderManager::addPaths(const QStringList& paths)
{
    const ShredderSettings settings = ShredderSettings::current(m_services.defaults);
    const AddEnvironment env = m_services.environment;
    QPointer<ShredderManager> self(this);
    m_worker->push([this, self, paths, settings, env](std::stop_token) {
        QList<Examined> examined;
        for (const QString& p : paths)
            examined << examine(p, settings, env);
        QMetaObject::invokeMethod(
            this,
            [self, examined] {
                if (!self)
                    return;
                const AddOutcome outcome = merge(self->items(), examined);
                self->m_model->append(outcome.added);
                self->setWarnings(outcome.warnings);
                if (!outcome.added.isEmpty())
                    self->saveSelectedBookmarks();
                emit self->added();
            },
            Qt::QueuedConnection);
    });
}

void ShredderManager::removeItem(const QString& id)
{
    m_model->removeId(QUuid::fromString(id));
    saveSelectedBookmarks();
}

void ShredderManager::clearAllItems()
{
    m_model->replace({});
    setWarnings({});
    saveSelectedBookmarks();
}

void ShredderManager::saveSelectedBookmarks()
{
    sz::prefs::write(m_services.defaults, sz::prefs::shredderSelectedBookmarks, bookmarkData(items()));
}

void ShredderManager::restoreSelectedItems()
{
    const auto stored = bookmarkPaths(m_services.defaults.value(sz::prefs::name(sz::prefs::shredderSelectedBookmarks)));
    if (!stored)
        return;
    const StorageProbe probe = m_services.environment.probe;
    QPointer<ShredderManager> self(this);
    m_worker->push([this, self, paths = *stored, probe](std::stop_token) {
        QList<ShredItem> rebuilt;
        for (const QString& p : paths)
            if (auto item = restoreItem(p, probe))
                rebuilt << *item;
        QMetaObject::invokeMethod(
            this,
            [self, rebuilt] {
                if (!self)
                    return;
                self->m_model->replace(rebuilt);
                self->saveSelectedBookmarks();
                emit self->restored();
            },
            Qt::QueuedConnection);
    });
}

// ---- The run ----

void ShredderManager::shredSelected(int passes)
{
    if (m_isShredding || m_isAuthorizing || passes < 1)
        return;
    m_isAuthorizing = true;
    emit runStateChanged();
    QPointer<ShredderManager> self(this);
    authorizeCleanup(m_services.defaults, m_services.authenticator, localized("touchid_auth_reason_cleanup"), [self, passes](bool allowed) {
        if (!self)
            return;
        self->m_isAuthorizing = false;
        emit self->runStateChanged();
        if (allowed)
            self->startRun(passes);
    });
}

void ShredderManager::interruptWork()
{
    m_interrupted = true;
    m_worker->stop();
}

void ShredderManager::startRun(int passes)
{
    if (m_isShredding || m_interrupted)
        return;
    const ShredderSettings settings = ShredderSettings::current(m_services.defaults);
    const quint64 token = ++m_runToken;
    m_isShredding = true;
    m_shredProgress = 0;
    m_currentPass = 0;
    m_selectedPasses = passes;
    m_estimatedTotalSeconds = 0;
    // A new run counts its own files (the last run's count would skew the progress).
    m_processedFiles = 0;
    m_runClock.invalidate();
    emit runStateChanged();
    emit progressChanged();

    const QList<ShredItem> runItems = items();
    const ShredIo io = m_services.io;
    QPointer<ShredderManager> self(this);
    m_worker->push([self, this, token, runItems, passes, settings, io](std::stop_token stop) {
        Observer observer(this, token);
        const RunResult result = runShred(runItems, passes, settings, io, observer, stop);
        QMetaObject::invokeMethod(
            this,
            [self, token, runItems, result, settings] {
                if (self && self->m_runToken == token)
                    self->finishRun(runItems, result, settings);
            },
            Qt::QueuedConnection);
    });
}

void ShredderManager::publishProgress(double fraction)
{
    const int total = std::max(1, m_totalFilesToShred);
    m_shredProgress = std::min(1.0, (double(m_processedFiles) + fraction) / double(total));
    if (m_shredProgress > 0 && m_runClock.isValid())
        m_estimatedTotalSeconds = (double(m_runClock.elapsed()) / 1000.0) / m_shredProgress;
    emit progressChanged();
}

void ShredderManager::finishRun(const QList<ShredItem>& runItems, const RunResult& result, const ShredderSettings& settings)
{
    // The destroyed items leave the list; failed ones stay, and so does anything added meanwhile.
    QList<ShredItem> kept;
    for (const ShredItem& item : runItems)
        if (result.keptItemIds.contains(item.id))
            kept << item;
    for (const ShredItem& item : items())
        if (!runItems.contains(item))
            kept << item;
    m_model->replace(kept);
    saveSelectedBookmarks();

    m_isShredding = false;
    m_shredProgress = 0;
    m_currentShreddingFile.clear();
    m_currentPass = 0;
    m_totalFilesToShred = 0;
    m_estimatedTotalSeconds = 0;
    emit runStateChanged();
    emit progressChanged();

    const QDateTime now = m_services.clock.now();
    m_lastReport = ShredderFinalReport{result.total, result.destroyed, result.bytesDestroyed, result.failedVerifications, result.failedItems,
        now, result.keptLinked};
    emit lastReportChanged();

    // The destroyed files are counted once: a posted report is credited by the main window when it
    // records it (destroyed files included); without one, the count is kept here.
    const QString countKey = sz::prefs::name(sz::prefs::metrics_destroyedFilesCount);
    if (settings.finalReport) {
        // A file left because of its other names is told in the report as not shredded, with why.
        QList<CleanupItemResult> results;
        for (const QString& path : result.keptLinked)
            results << CleanupItemResult(path, CleanupItemStatus::skipped, localized("shredder_hard_link_kept"));
        // "Irreversible" is said of what was shredded, never of a run that shredded nothing; each
        // file left for its other names has its line, as a file another clean-up left has.
        QStringList detail;
        if (result.destroyed > 0)
            detail << localized("shredder_irreversible_message");
        for (const QString& path : result.keptLinked)
            detail << keptLinkedEntry(path);
        CleanupReport report(localized("shredder_title"), result.destroyed, result.bytesDestroyed,
            detail.isEmpty() ? std::nullopt : std::optional<QString>(detail.join(QLatin1Char('\n'))), now,
            {.tool = ZirezuvSidebarItem::shredder,
                .estimatedBytes = std::nullopt,
                .itemResults = results,
                .playSound = true,
                .showSheet = true,
                .postSystemNotification = true});
        cleanup::postDidFinish(m_services.center, report);
    } else {
        m_services.defaults.setInt(countKey, m_services.defaults.getInt(countKey).value_or(0) + result.destroyed);
    }
    if (m_services.defaults.getInt(countKey).value_or(0) >= 5 && m_services.unlockAchievement)
        m_services.unlockAchievement(AchievementID::file_incinerator);
    // An item that left the choice was destroyed whole; a folder that stays may have lost a part.
    RemovedPaths removal;
    for (const ShredItem& item : runItems)
        removal.add(item.path, result.keptItemIds.contains(item.id) ? RemovedPaths::Kind::touched : RemovedPaths::Kind::entry);
    if (!removal.isEmpty()) {
        forgetRemoved(removal);
        emit pathsRemoved(removal);
    }
    emit shredFinished();
}

void ShredderManager::forgetRemoved(const RemovedPaths& removal)
{
    if (removal.isEmpty() || m_isShredding || items().isEmpty())
        return;
    const RemovalMatcher matcher(removal);
    QList<ShredItem> kept, changed;
    for (const ShredItem& item : items()) {
        const RemovalEffect e = matcher.effectOn(item.path);
        if (e == RemovalEffect::gone)
            continue;
        if (e == RemovalEffect::changed)
            changed << item;
        kept << item;
    }
    if (kept.size() != items().size()) {
        m_model->replace(kept);
        saveSelectedBookmarks();
        emit itemsChanged();
    }
    if (changed.isEmpty())
        return;
    // Measured again in turn with the other file work; an item gone meanwhile leaves.
    QPointer<ShredderManager> self(this);
    m_worker->push([self, this, changed](std::stop_token) {
        QList<std::pair<QUuid, std::optional<Measurement>>> sizes;
        for (const ShredItem& item : changed) {
            if (!pathstat::entry(item.path))
                sizes.append({item.id, std::nullopt});
            else
                sizes.append({item.id, measure(item.path, item.isDirectory)});
        }
        QMetaObject::invokeMethod(
            this,
            [self, sizes] {
                if (!self || self->m_isShredding)
                    return;
                QList<ShredItem> now;
                for (ShredItem item : self->items()) {
                    const auto it = std::find_if(sizes.begin(), sizes.end(), [&](const auto& s) { return s.first == item.id; });
                    if (it != sizes.end() && !it->second)
                        continue;
                    if (it != sizes.end()) {
                        item.sizeBytes = it->second->bytes;
                        item.keptBytes = it->second->linkedBytes;
                    }
                    now << item;
                }
                const bool left = now.size() != self->items().size();
                self->m_model->replace(now);
                if (left)
                    self->saveSelectedBookmarks();
                emit self->itemsChanged();
            },
            Qt::QueuedConnection);
    });
}

} // namespace sz::shredder
