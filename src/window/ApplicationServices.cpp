#include "window/WindowServices.h"

#include "achievements/AchievementsManager.h"
#include "core/CleanupHistoryManager.h"
#include "core/CompletionFeedback.h"
#include "core/MetricsManager.h"
#include "net/VelkoraAPIService.h"
#include "net/ZirezuvToolAvailability.h"
#include "platform/DockBadge.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "scan/GlobalScan.h"
#include "settings/PermissionSetupManager.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace sz::window {

QString toolActionName(ToolAction action)
{
    switch (action) {
    case ToolAction::requestCachesCleanupCancel: return QStringLiteral("requestCachesCleanupCancel");
    case ToolAction::cancelCachesScan: return QStringLiteral("cancelCachesScan");
    case ToolAction::cancelLipoScan: return QStringLiteral("cancelLipoScan");
    case ToolAction::stopBackgroundLoading: return QStringLiteral("stopBackgroundLoading");
    case ToolAction::cancelTrashScan: return QStringLiteral("cancelTrashScan");
    case ToolAction::cancelLargeFilesScan: return QStringLiteral("cancelLargeFilesScan");
    case ToolAction::cancelDuplicatesScan: return QStringLiteral("cancelDuplicatesScan");
    case ToolAction::cancelOldFilesScan: return QStringLiteral("cancelOldFilesScan");
    case ToolAction::cancelPrivacyScan: return QStringLiteral("cancelPrivacyScan");
    case ToolAction::stopCloudScan: return QStringLiteral("stopCloudScan");
    case ToolAction::stopNetworkScan: return QStringLiteral("stopNetworkScan");
    case ToolAction::clearStorageWorking: return QStringLiteral("clearStorageWorking");
    case ToolAction::clearRamOptimizing: return QStringLiteral("clearRamOptimizing");
    case ToolAction::clearMaintenanceScanning: return QStringLiteral("clearMaintenanceScanning");
    case ToolAction::clearMaintenanceExecuting: return QStringLiteral("clearMaintenanceExecuting");
    case ToolAction::clearAiScanning: return QStringLiteral("clearAiScanning");
    case ToolAction::checkPrivacyFullDiskAccess: return QStringLiteral("checkPrivacyFullDiskAccess");
    case ToolAction::checkDuplicatesFullDiskAccess: return QStringLiteral("checkDuplicatesFullDiskAccess");
    case ToolAction::checkCloudFullDiskAccess: return QStringLiteral("checkCloudFullDiskAccess");
    }
    return {};
}

namespace {

// The services of the running application. The history, the completion feedback and the metrics
// store are the core's; the maker's service is the shared client, its consent and its tool
// switches; the permission checklist is the settings'. The achievements are reached here once
// their module exists (until then no achievement is checked).
// switches; the metric check after a clean-up is the achievements service's. The permission
// checklist is reached here once its module exists (until then every permission counts as handled).
class ApplicationServices final : public WindowServices {
public:
    void addToHistory(const CleanupReport& report) override { CleanupHistoryManager::shared().addReport(report); }
    void playCleanupCompletionSound() override { CompletionFeedback::shared().playCleanupCompletionSound(); }
    void notifyCleanupCompletion(const CleanupReport& report) override
    {
        CompletionFeedback::shared().notifyCleanupCompletion(report);
    }
    void recordCleanup(const QString& module, qint64 bytes) override { MetricsManager::shared().recordCleanup(module, bytes); }
    qint64 acceptedSuggestionCount() override { return MetricsManager::shared().zirezuvAcceptedSuggestionIds().size(); }
    std::optional<QString> hardwareSerialNumber() override { return VelkoraAPIService::shared().hardwareSerialNumber(); }

    void submitRankingThenTelemetry(const ZirezuvRankingSnapshot& snapshot, qint64 totalBytes,
        const std::optional<QString>& hardwareId) override
    {
        // The one-at-a-time queue: the two sends of one clean-up, and those of the next one, never
        // overlap or swap.
        VelkoraAPIService* service = &VelkoraAPIService::shared();
        (void)service->runInOrder([service, snapshot, totalBytes, hardwareId] {
            service->submitZirezuvRanking(snapshot);
            service->submitZirezuvTelemetry(totalBytes, hardwareId);
        });
    }
    void checkMetricAchievements() override { AchievementsManager::shared().checkMetricAchievements(false); }

    bool hasCurrentPrivacyConsent() override { return VelkoraAPIService::shared().hasCurrentPrivacyConsent(); }

    QHash<QString, bool> toolAvailability() override
    {
        QHash<QString, bool> out;
        const ToolAvailabilityMap& states = ZirezuvToolAvailability::shared().states();
        for (auto it = states.begin(); it != states.end(); ++it)
            out.insert(it.key(), it.value());
        return out;
    }
    void refreshToolAvailability() override { ZirezuvToolAvailability::shared().refresh(VelkoraAPIService::shared()); }
    void observeToolAvailability(std::function<void()> changed) override
    {
        QObject::disconnect(m_availabilityConnection);
        m_availabilityConnection = QObject::connect(&ZirezuvToolAvailability::shared(), &ZirezuvToolAvailability::statesChanged,
            &m_context, [changed = std::move(changed)] { changed(); });
    }

    void fetchCampaign(std::function<void(QVariantMap)> done) override
    {
        VelkoraAPIService* service = &VelkoraAPIService::shared();
        (void)service->run([service, done = std::move(done)] {
            const std::optional<VelkoraCampaign> campaign = service->fetchCampaigns();
            const QVariantMap value = campaign ? campaign->toVariantMap() : QVariantMap();
            MainThread::post([done, value] { done(value); });
        });
    }
    void recordCampaignDisplay(const QVariantMap& campaign) override
    {
        const QString id = campaign.value(QStringLiteral("id")).toString();
        if (!id.isEmpty())
            VelkoraAPIService::shared().recordCampaignDisplay(id);
    }

    void checkAllPermissions(std::function<void(bool)> done) override
    {
        settings::PermissionSetupManager::shared().checkAll(std::move(done));
    }
    void checkAllPermissionsInBackground() override { settings::PermissionSetupManager::shared().checkAllInBackground(); }
    void setDockBadge(const QString& label) override { DockBadge::setLabel(label); }

private:
    // Lives on the main thread; the availability observer ends with it.
    QObject m_context;
    QMetaObject::Connection m_availabilityConnection;
};

class IdleTools final : public WindowTools {
public:
    ToolStates states() const override { return {}; }
    void perform(ToolAction) override {}
};

// The window's global and custom scans run the application's scan driver on the main thread.
// The window calls a run on a worker thread and waits for its end there: the worker hands the
// run to the main thread, passes on its markings in the order they were made and returns when
// the run has ended or the window asked it to stop. Without a driver (a bare window) a scan
// finds no module and ends.
class DriverScanWork final : public ScanWork {
public:
    QStringList globalScanModules(ScanDepth depth) override
    {
        const QSet<QString> all = scan::globalScanModules(toScan(depth));
        QStringList out;
        for (const QString& k : scan::displayOrder())
            if (all.contains(k))
                out << k;
        return out;
    }
    QStringList enabledScanModules() override
    {
        scan::GlobalScan* g = scan::GlobalScan::provided();
        return g ? g->enabledScanModuleList() : QStringList();
    }
    QStringList orderedScanModules(const QStringList& modules) override
    {
        scan::GlobalScan* g = scan::GlobalScan::provided();
        return g ? g->orderedScanModuleList(modules) : modules;
    }
    void runGlobalScan(const QStringList& modules, ScanDepth depth, ScanProgress& progress, std::stop_token stop) override
    {
        run(scan::RunKind::global, modules, depth, progress, stop);
    }
    void runCustomScan(const QStringList& modules, ScanDepth depth, ScanProgress& progress, std::stop_token stop) override
    {
        run(scan::RunKind::custom, modules, depth, progress, stop);
    }

private:
    static scan::ScanDepth toScan(ScanDepth d) { return scan::requestedDepth(scanDepthText(d)); }
    static ScanDepth toWindow(scan::ScanDepth d) { return scanDepthFromText(scan::depthText(d)); }
    static ScanStatus toWindow(scan::ScanStatus s)
    {
        switch (s) {
        case scan::ScanStatus::pending: return ScanStatus::pending;
        case scan::ScanStatus::running: return ScanStatus::running;
        case scan::ScanStatus::complete: return ScanStatus::complete;
        }
        return ScanStatus::pending;
    }

    // Markings from the main thread to the waiting worker.
    struct Channel {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::deque<std::function<void(ScanProgress&)>> reports;
        bool ended = false;
        bool completed = false;
        void push(std::function<void(ScanProgress&)> report)
        {
            {
                std::lock_guard lock(mutex);
                if (ended)
                    return;
                reports.push_back(std::move(report));
            }
            wake.notify_all();
        }
        void end(bool done)
        {
            {
                std::lock_guard lock(mutex);
                ended = true;
                completed = done;
            }
            wake.notify_all();
        }
    };

    static void run(scan::RunKind kind, const QStringList& modules, ScanDepth depth, ScanProgress& progress, std::stop_token stop)
    {
        auto channel = std::make_shared<Channel>();
        MainThread::post([channel, kind, modules, depth, stop] {
            scan::GlobalScan* g = scan::GlobalScan::provided();
            if (!g) {
                channel->end(true);
                return;
            }
            scan::GlobalScan::Request r;
            r.kind = kind;
            r.modules = QSet<QString>(modules.begin(), modules.end());
            r.confidence = toScan(depth);
            r.stop = stop;
            r.observer.status = [channel](const QString& key, scan::ScanStatus s) {
                const ScanStatus status = toWindow(s);
                channel->push([key, status](ScanProgress& p) { p.setModuleStatus(key, status); });
            };
            r.observer.confidence = [channel](const QString& key, scan::ScanDepth d) {
                const ScanDepth depth = toWindow(d);
                channel->push([key, depth](ScanProgress& p) { p.setModuleConfidence(key, depth); });
            };
            r.ended = [channel](bool completed) { channel->end(completed); };
            g->start(std::move(r));
        });
        std::unique_lock lock(channel->mutex);
        for (;;) {
            channel->wake.wait(lock, stop, [&] { return channel->ended || !channel->reports.empty(); });
            if (stop.stop_requested())
                return;
            while (!channel->reports.empty()) {
                auto report = std::move(channel->reports.front());
                channel->reports.pop_front();
                lock.unlock();
                report(progress);
                lock.lock();
            }
            if (channel->ended)
                break;
        }
        // The driver's own cancellation ends the run the way the window's abort does, so the
        // window does not take it for a finished scan.
        if (!channel->completed)
            MainThread::post([] { NotificationCenter::defaultCenter().post(QStringLiteral("AbortScanRequested")); });
    }
};

class TimerScheduler final : public Scheduler {
public:
    Id schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        const Id id = ++m_next;
        auto* timer = new QTimer(&m_owner);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)] {
            m_timers.remove(id);
            timer->deleteLater();
            fn();
        });
        m_timers.insert(id, timer);
        timer->start(delay);
        return id;
    }
    void cancel(Id id) override
    {
        if (QTimer* t = m_timers.take(id)) {
            t->stop();
            t->deleteLater();
        }
    }

private:
    QObject m_owner;
    QHash<Id, QTimer*> m_timers;
    Id m_next = 0;
};

} // namespace

std::unique_ptr<WindowServices> makeApplicationServices() { return std::make_unique<ApplicationServices>(); }
std::unique_ptr<WindowTools> makeIdleTools() { return std::make_unique<IdleTools>(); }

namespace {
WindowToolsFactory& toolsFactorySlot()
{
    static WindowToolsFactory factory;
    return factory;
}
BulkCleanRunnerFactory& bulkRunnerFactorySlot()
{
    static BulkCleanRunnerFactory factory;
    return factory;
}
} // namespace

void setWindowToolsFactory(WindowToolsFactory factory) { toolsFactorySlot() = std::move(factory); }
void setBulkCleanRunnerFactory(BulkCleanRunnerFactory factory) { bulkRunnerFactorySlot() = std::move(factory); }
BulkCleanRunnerFactory bulkCleanRunnerFactory() { return bulkRunnerFactorySlot(); }
WindowToolsFactory windowToolsFactory() { return toolsFactorySlot(); }
std::unique_ptr<ScanWork> makeDefaultScanWork() { return std::make_unique<DriverScanWork>(); }
std::unique_ptr<Scheduler> makeTimerScheduler() { return std::make_unique<TimerScheduler>(); }

} // namespace sz::window
