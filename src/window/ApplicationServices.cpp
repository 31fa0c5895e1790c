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
    void notifyCleanupCompletion(const CleanupReport& report) override { CompletionFeedback::shared().notifyCleanupCompletion(report); }
    void recordCleanup(const QString& module, qint64 bytes) override { MetricsManager::shared().recordCleanup(module, bytes); }
    qint64 acceptedSuggestionCount() override { return MetricsManager::shared().zirezuvAcceptedSuggestionIds().size(); }

    void submitRankingThenTelemetry(const ZirezuvRankingSnapshot& snapshot, qint64 totalBytes) override
    {
        // The one-at-a-time queue: the two sends of one clean-up, and those of the next one, never
        // overlap or swap.
        VelkoraAPIService* service = &VelkoraAPIService::shared();
        (void)service->runInOrder([service, snapshot, totalBytes] {
            service->submitZirezuvRanking(snapshot);
            service->submitZirezuvTelemetry(totalBytes);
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
        m_availabilityConnection = QObject::connect(&ZirezuvToolAvailability::shared(), &ZirezuvToolAvailability::statesChanged, &m_context,
            [changed = std::move(changed)] { changed(); });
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
    void abortAll() override {}
};

// The modules of a global scan at a depth, in display order.
QStringList orderedGlobalScanModules(ScanDepth depth)
{
    const QSet<QString> all = scan::globalScanModules(depth);
    QStringList out;
    for (const QString& k : scan::displayOrder())
        if (all.contains(k))
            out << k;
    return out;
}

// Ends the run that did not happen the way an abort does, so the window never takes it for a
// finished scan.
void postAbort()
{
    MainThread::post([] { NotificationCenter::defaultCenter().post(NoticeName::abortScanRequested); });
}

// A window without tools: nothing is enabled, and a run that is asked for anyway ends unfinished.
class IdleScanWork final : public ScanWork {
public:
    QStringList globalScanModules(ScanDepth depth) override { return orderedGlobalScanModules(depth); }
    QStringList enabledScanModules() override { return {}; }
    QStringList orderedScanModules(const QStringList& modules) override { return modules; }
    void runGlobalScan(const QStringList&, ScanDepth, ScanProgress&, std::stop_token) override { postAbort(); }
    void runCustomScan(const QStringList&, ScanDepth, ScanProgress&, std::stop_token) override { postAbort(); }
};

// The window's global and custom scans run the application's scan driver on the main thread.
// The window calls a run on a worker thread and waits for its end there: the worker hands the
// run to the main thread, passes on its markings in the order they were made and returns when
// the run has ended or the window asked it to stop.
class DriverScanWork final : public ScanWork {
public:
    explicit DriverScanWork(scan::GlobalScan& driver) : m_driver(&driver) {}

    QStringList globalScanModules(ScanDepth depth) override { return orderedGlobalScanModules(depth); }
    // Read on the main thread, where the driver lives.
    QStringList enabledScanModules() override { return m_driver ? m_driver->enabledScanModuleList() : QStringList(); }
    QStringList orderedScanModules(const QStringList& modules) override
    {
        return m_driver ? m_driver->orderedScanModuleList(modules) : modules;
    }
    void runGlobalScan(const QStringList& modules, ScanDepth depth, ScanProgress& progress, std::stop_token stop) override
    {
        run(m_driver, scan::RunKind::global, modules, depth, progress, stop);
    }
    void runCustomScan(const QStringList& modules, ScanDepth depth, ScanProgress& progress, std::stop_token stop) override
    {
        run(m_driver, scan::RunKind::custom, modules, depth, progress, stop);
    }

private:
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

    static void run(QPointer<scan::GlobalScan> driver, scan::RunKind kind, const QStringList& modules, ScanDepth depth,
        ScanProgress& progress, std::stop_token stop)
    {
        auto channel = std::make_shared<Channel>();
        MainThread::post([channel, driver, kind, modules, depth, stop] {
            scan::GlobalScan* g = driver.data();
            if (!g) {
                // The driver went with the scene (the program is quitting): nothing was scanned.
                channel->end(false);
                return;
            }
            scan::GlobalScan::Request r;
            r.kind = kind;
            r.modules = QSet<QString>(modules.begin(), modules.end());
            r.confidence = depth;
            r.stop = stop;
            r.observer.status = [channel](const QString& key, ScanStatus status) {
                channel->push([key, status](ScanProgress& p) { p.setModuleStatus(key, status); });
            };
            r.observer.confidence = [channel](const QString& key, ScanDepth reached) {
                channel->push([key, reached](ScanProgress& p) { p.setModuleConfidence(key, reached); });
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
            postAbort();
    }

    QPointer<scan::GlobalScan> m_driver;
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

std::unique_ptr<ScanWork> makeDriverScanWork(scan::GlobalScan& driver) { return std::make_unique<DriverScanWork>(driver); }
std::unique_ptr<ScanWork> makeIdleScanWork() { return std::make_unique<IdleScanWork>(); }
std::unique_ptr<Scheduler> makeTimerScheduler() { return std::make_unique<TimerScheduler>(); }

} // namespace sz::window
