#include "app/ShellServices.h"

#include "app/AppDelegate.h"
#include "app/DebugManager.h"
#include "achievements/AchievementRules.h"
#include "achievements/AchievementsManager.h"
#include "achievements/MetricsScreenState.h"
#include "battery/BatteryOptimizerManager.h"
#include "monitor/ModelCatalogue.h"
#include "net/PrivacyConsent.h"
#include "net/ServiceHooks.h"
#include "net/VelkoraAPIService.h"
#include "notices/NoticesManager.h"
#include "platform/AppUpdateManager.h"
#include "platform/HostInfo.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/Defaults.h"
#include "storage/StorageManager.h"
#include "tools/services/BackgroundMonitorService.h"

namespace sz {

SorvanaZirezuvApp::Hooks makeSceneHooks()
{
    SorvanaZirezuvApp::Hooks h;
    h.createDebugManager = [] { DebugManager::shared(); };
    // The first read of the power settings, and with it the capture of the original values.
    h.createBatteryOptimizer = [] { battery::BatteryOptimizerManager::shared(); };
    // The achievements service starts on the main thread at launch (its start-up check and the
    // global shares), and the metrics screen reaches the battery and the storage benchmark.
    AchievementsManager::shared();
    setMetricsNeighbours({[] { return battery::BatteryOptimizerManager::shared().hasBattery(); },
        [] { syncSavedBenchmark(VelkoraAPIService::shared(), Defaults::standard(), HostInfo::shared().hardwareModelIdentifier()); }});
    h.modelIdentifier = [] { return HostInfo::shared().hardwareModelIdentifier(); };
    // The year the machine information shows for the model; "--" for a machine its tables do not
    // know (every one but a Mac's), and then the one-time tuning waits.
    h.productionYear = [](const QString& model) { return monitor::ModelCatalogue::shared().productionYear(model); };
    h.fetchMacModelsCatalog = [] { VelkoraAPIService::shared().run([] { VelkoraAPIService::shared().fetchMacModels(); }); };
    h.addWelcomeNotice = [] { NoticesManager::shared().addWelcomeNoticeIfNeeded(); };
    h.startNoticesPolling = [] { NoticesManager::shared().startPolling(QLatin1String(kNoticesPollingTarget), kNoticesPollingInterval); };
    h.startUpdateManager = [] { AppUpdateManager::zirezuv().start(); };
    h.refreshBackgroundMonitors = [] { services::BackgroundMonitorService::shared().refreshMonitors(); };
    h.acceptedSuggestionCount = [] { return ServiceHooks::shared().zirezuvAcceptedSuggestionCount(); };
    h.runServerSync = [](const std::optional<ZirezuvRankingSnapshot>& snapshot, std::function<void()> done) {
        // One step after the other, never overlapping the other telemetry sequences.
        VelkoraAPIService::shared().runInOrder([snapshot, done = std::move(done)] {
            runStartupServerSync(VelkoraAPIService::shared(), Defaults::standard(), HostInfo::shared().hardwareModelIdentifier(), snapshot);
            if (done)
                MainThread::post(done);
        });
    };
    return h;
}

bool syncSavedBenchmark(VelkoraAPIService& api, Defaults& defaults, const QString& model)
{
    return storage::StorageManager::syncSavedInternalBenchmarkIfNeeded(
        defaults, [&api](const VelkoraAPIService::BenchmarkSubmission& s) { return api.submitSSDBenchmark(s); }, model, model,
        api.rankingGatesOpen());
}

void runStartupServerSync(
    VelkoraAPIService& api, Defaults& defaults, const QString& model, const std::optional<ZirezuvRankingSnapshot>& snapshot)
{
    if (snapshot) {
        api.syncZirezuvTelemetry(snapshot->totalSpaceFreedBytes, 21600);
        api.submitZirezuvRanking(*snapshot);
    }
    // A benchmark whose submission failed, or that was run before the ranking was switched on,
    // goes now rather than only when the metrics screen is next opened.
    syncSavedBenchmark(api, defaults, model);
    api.fetchZirezuvRankingPositions();
    api.fetchManagerAcceptedSuggestions();
    api.fetchZirezuvAcceptedSuggestions();
}

DebugManager::Environment makeDebugEnvironment()
{
    DebugManager::Environment env;
    env.apiHost = [] { return VelkoraAPIService::shared().baseURL().value_or(QUrl()); };
    env.hasPrivacyConsent = [] { return PrivacyConsent::shared().hasCurrentPrivacyConsent(); };
    env.machineFacts = [] {
        QVariantMap facts = DebugManager::currentMachineFacts();
        facts.insert(QStringLiteral("machineModel"), HostInfo::shared().hardwareModelIdentifier());
        facts.insert(QStringLiteral("macosVersion"), HostInfo::shared().operatingSystemVersion());
        return facts;
    };
    env.upload = [](const QUrl& url, const QByteArray& body, std::function<void(const DebugManager::UploadOutcome&)> done) {
        HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.setHeader("Content-Type", "application/json");
        request.body = body;
        request.timeout = std::chrono::seconds(60);
        HttpClient::shared().start(std::move(request), [done](HttpResponse r) {
            DebugManager::UploadOutcome o;
            o.failed = r.failed();
            o.error = r.errorDescription;
            o.status = r.isHttp() ? r.status : 0;
            o.body = r.body;
            done(o);
        });
    };
    return env;
}

NoticesShellLinks linkNoticesToShell(NoticesManager& notices, AppDelegate& delegate, NotificationCenter& center)
{
    NoticesShellLinks links;
    NoticesManager* n = &notices;
    links.badge = QObject::connect(
        n, &NoticesManager::unreadCountChanged, &delegate, [n, &delegate] { delegate.updateUnreadBadge(n->unreadCount()); });
    delegate.updateUnreadBadge(n->unreadCount());
    QPointer<NoticesManager> target(n);
    const auto token = center.addObserver(NoticeName::acceptedSuggestionNotice, [target](const NotificationCenter::Notification& note) {
        const QVariantMap& info = note.userInfo;
        const QString id = info.value(QStringLiteral("id")).toString();
        const QString title = info.value(QStringLiteral("title")).toString();
        const QString description = info.value(QStringLiteral("description")).toString();
        const QVariant at = info.value(QStringLiteral("acceptedAt"));
        const std::optional<QDateTime> acceptedAt = at.isValid() ? std::optional<QDateTime>(at.toDateTime()) : std::nullopt;
        const std::optional<QString> body = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
        auto add = [target, id, title, body, acceptedAt] {
            if (target && !id.isEmpty())
                target->addAcceptedSuggestionNotice(id, title, body, acceptedAt);
        };
        // The client posts this on the main thread; anything else hops there first.
        if (MainThread::isCurrent())
            add();
        else
            MainThread::post(add);
    });
    links.acceptedSuggestions = ObserverHandle(center, token);
    return links;
}

std::optional<QUrl> supportPageUrl(const Defaults& defaults)
{
    return achievements::supportPageAddress(sz::prefs::read(defaults, sz::prefs::velkoraWebsiteBaseURL));
}

} // namespace sz
