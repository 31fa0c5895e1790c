#include "net/ServiceHooks.h"
#include "platform/SettingsKeys.h"

#include "core/MetricsManager.h"
#include "net/ServiceJson.h"
#include "platform/Defaults.h"
#include "platform/LocalNotifications.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

#include <atomic>

namespace sz {

namespace {
std::atomic<ServiceHooks*> g_shared{nullptr};
}

ServiceHooks& ServiceHooks::shared()
{
    static StandardServiceHooks standard;
    ServiceHooks* h = g_shared.load(std::memory_order_acquire);
    return h ? *h : standard;
}

void ServiceHooks::setShared(ServiceHooks* hooks) { g_shared.store(hooks, std::memory_order_release); }

bool StandardServiceHooks::registerZirezuvAcceptedSuggestion(const QString& id)
{
    bool added = false;
    MainThread::run([&] { added = MetricsManager::shared().registerZirezuvAcceptedSuggestion(id); });
    return added;
}

bool StandardServiceHooks::registerAcceptedContribution(const QString& id)
{
    bool added = false;
    MainThread::run([&] { added = MetricsManager::shared().registerAcceptedContribution(id); });
    return added;
}

qint64 StandardServiceHooks::zirezuvAcceptedSuggestionCount()
{
    qint64 count = 0;
    MainThread::run([&] { count = MetricsManager::shared().zirezuvAcceptedSuggestionIds().size(); });
    return count;
}

ManagerRankingSnapshot StandardServiceHooks::managerRankingSnapshot()
{
    ManagerRankingSnapshot s;
    // The store's lists live on the main thread; read them there.
    MainThread::run([&] {
        const MetricsManager& m = MetricsManager::shared();
        s.appsUpdatedCount = m.managerUpdateEvents().size();
        s.homebrewUpdatesCount = 0;
        for (const ManagerUpdateEvent& e : m.managerUpdateEvents())
            if (e.source == ManagerUpdateSource::homebrew)
                ++s.homebrewUpdatesCount;
        s.appsRemovedCount = m.uninstallTotals(MetricsCategory::apps, metrics::distantPast()).count;
        s.leftoversRemovedBytes = m.uninstallTotals(MetricsCategory::orphans, metrics::distantPast()).bytes;
        s.contributionsCount = m.acceptedContributionIds().size();
    });
    return s;
}

void StandardServiceHooks::addAcceptedSuggestionNotice(
    const QString& id, const QString& title, const QString& description, const std::optional<QDateTime>& acceptedAt)
{
    QVariantMap info{{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("description"), description}};
    if (acceptedAt)
        info.insert(QStringLiteral("acceptedAt"), *acceptedAt);
    NotificationCenter::defaultCenter().post(NoticeName::acceptedSuggestionNotice, {}, info);
}

void StandardServiceHooks::deliverLocalNotification(const QString& identifier, const QString& title, const QString& body)
{
    LocalNotifications::shared().requestAuthorization([identifier, title, body](bool granted) {
        if (granted)
            LocalNotifications::shared().add({identifier, title, body, true});
    });
}

void StandardServiceHooks::storeServerCatalog(const QList<ServerMacModel>& models)
{
    QByteArray json = "[";
    for (qsizetype i = 0; i < models.size(); ++i) {
        if (i)
            json += ',';
        json += *servicejson::ObjectWriter()
                     .text("identifier", models[i].identifier)
                     .text("marketingName", models[i].marketingName)
                     .text("deviceFamily", models[i].deviceFamily)
                     .finish();
    }
    json += ']';
    sz::prefs::write(Defaults::standard(), sz::prefs::cached_server_mac_models, json);
    MainThread::post([] { NotificationCenter::defaultCenter().post(NoticeName::modelCatalogueUpdated); });
}

} // namespace sz
