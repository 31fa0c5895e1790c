// The window with the application's own services, against the loopback service: what leaves after
// a clean-up, the tool switches, the launch campaign and the consent that gates them.
#include "core/CleanupHistoryManager.h"
#include "WindowFakes.h"

#include "achievements/AchievementsManager.h"
#include "core/CleanupReport.h"
#include "net/PrivacyConsent.h"
#include "net/VelkoraAPIService.h"
#include "net/ZirezuvToolAvailability.h"
#include "platform/HostInfo.h"
#include "platform/HttpClient.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSignalSpy>

#include <atomic>

using namespace sz;
using namespace sz::window;
using namespace sz::window::test;
using sz::test::CannedReply;
using Item = ZirezuvSidebarItem;

namespace {

class Consent final : public PrivacyConsent {
public:
    std::atomic<bool> given{true};
    bool hasCurrentPrivacyConsent() const override { return given; }
    bool hasCurrentManagerPrivacyConsent() const override { return false; }
};

// The shared cleanup history binds to the store that is standard when it is first used, for the
// rest of the process; so every test here shares one standard store, emptied at the start.
class ProcessDefaults {
public:
    ProcessDefaults()
    {
        Defaults::setStandard(&store());
        for (const QString& key : store().keys())
            store().remove(key);
    }
    Defaults& operator*() { return store(); }
    Defaults* operator->() { return &store(); }

private:
    static Defaults& store()
    {
        static Defaults d;
        return d;
    }
};

struct Fixture {
    ProcessDefaults defaults;
    sz::test::LoopbackHttpServer server;
    QtHttpClient http;
    sz::test::FakeClock clock;
    Consent consent;
    FixedHostInfo host{
        QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("x86_64"), QStringLiteral("SER-7"), QStringLiteral("ThinkPad X1")};
    sz::test::CapturedDiagnostics diagnostics;
    NotificationCenter center;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::unique_ptr<VelkoraAPIService> api;
    std::unique_ptr<ZirezuvWindowState> window;

    Fixture()
    {
        sz::prefs::write(*defaults, sz::prefs::velkoraServiceBaseURL, server.baseUrl().toString());
        sz::prefs::write(*defaults, sz::prefs::metrics_participateGlobalRanking, true);
        VelkoraAPIService::Services s;
        s.http = &http;
        s.defaults = &*defaults;
        s.clock = &clock;
        s.consent = &consent;
        s.host = &host;
        ServiceAppInfo app;
        app.shortVersion = QStringLiteral("2.4.1");
        app.buildVersion = QStringLiteral("187");
        s.app = app;
        api = std::make_unique<VelkoraAPIService>(std::move(s));
        VelkoraAPIService::setShared(api.get());

        ZirezuvWindowState::Dependencies deps;
        deps.defaults = &*defaults;
        deps.center = &center;
        deps.services = makeApplicationServices();
        deps.scheduler = scheduler;
        deps.clock = &clock;
        window = std::make_unique<ZirezuvWindowState>(std::move(deps));
    }
    ~Fixture()
    {
        window.reset();
        settle();
        // The shared history keeps writing to the store it was made with; let it finish before
        // this test's store goes away.
        CleanupHistoryManager::shared().waitForPersistence();
        // The shared achievements fetch their global figures through this test's service when
        // they are first made; that fetch ends before the service and its store go away.
        AchievementsManager::shared().waitForWorkers();
        VelkoraAPIService::setShared(nullptr);
        ZirezuvToolAvailability::shared().apply(ToolAvailabilityMap{});
    }

    // Lets every send and fetch started so far end, and their answers reach the main thread.
    void settle()
    {
        VelkoraAPIService::executor().waitForDone();
        VelkoraAPIService::orderedExecutor().waitForDone();
        QCoreApplication::processEvents();
    }

    void finish(const QString& tool, qint64 items, qint64 bytes)
    {
        CleanupReportOptions quiet;
        quiet.playSound = false;
        quiet.showSheet = false;
        quiet.postSystemNotification = false;
        cleanup::postDidFinish(center, CleanupReport(tool, items, bytes, std::nullopt, clock.now(), quiet));
    }

    QStringList paths() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            out << r.path;
        return out;
    }
    // The ranking and telemetry sends among them (each clean-up's metric check also reports the
    // achievements it unlocks, and the achievements service asks for the global shares).
    QStringList usagePaths() const
    {
        QStringList out;
        for (const QString& p : paths())
            if (p == QLatin1String("/v1/zirezuv/ranking") || p == QLatin1String("/v1/zirezuv/telemetry"))
                out << p;
        return out;
    }
    // Requests other than the anonymous global shares, which carry nothing of the machine.
    int identifyingRequestCount() const
    {
        int n = 0;
        for (const QString& p : paths())
            n += p != QLatin1String("/v1/zirezuv/achievements-stats");
        return n;
    }
};

const QString kCampaignPath = QStringLiteral("/v1/campaigns/zirezuv_direct");

QByteArray campaignJson(const Fixture& f)
{
    return QStringLiteral(R"({"id":"spring","title":"Spring","htmlURL":"https://%1/spring","showOnLaunch":true,"maxDisplays":2})")
        .arg(f.server.baseUrl().host())
        .toUtf8();
}

} // namespace

TEST(WindowService, EachCleanUpSendsItsRankingAndThenItsTelemetry)
{
    Fixture f;
    f.server.acceptAllPosts();
    f.finish("Caches", 10, 1073741824);
    f.finish("Shredder", 3, 0);
    ASSERT_TRUE(sz::test::waitUntil([&] {
        f.settle();
        return f.usagePaths().size() >= 4;
    }));
    EXPECT_EQ(f.usagePaths(), (QStringList{"/v1/zirezuv/ranking", "/v1/zirezuv/telemetry", "/v1/zirezuv/ranking", "/v1/zirezuv/telemetry"}));

    const auto ranking = f.server.requestsTo("/v1/zirezuv/ranking");
    const QJsonObject first = ranking[0].json().toObject();
    const QJsonObject second = ranking[1].json().toObject();
    EXPECT_EQ(first.value("totalSpaceFreedBytes").toInteger(), 1073741824);
    EXPECT_EQ(first.value("filesDeletedCount").toInteger(), 10);
    EXPECT_EQ(first.value("optimizationsCount").toInteger(), 1);
    EXPECT_EQ(second.value("optimizationsCount").toInteger(), 2);
    EXPECT_EQ(second.value("filesDestroyedCount").toInteger(), 3);

    const QJsonObject telemetry = f.server.requestsTo("/v1/zirezuv/telemetry")[0].json().toObject();
    EXPECT_EQ(telemetry.value("totalSpaceFreedBytes").toInteger(), 1073741824);
    // The host's serial number is readable here, and still not sent.
    EXPECT_FALSE(telemetry.contains("hardwareId"));
}

TEST(WindowService, ARankingTheServiceRefusesWaitsAsThePendingSnapshot)
{
    Fixture f;
    f.server.on("POST", "/v1/zirezuv/ranking", CannedReply::withStatus(503));
    f.server.on("POST", "/v1/zirezuv/telemetry", CannedReply::ok());
    f.finish("Caches", 1, 1073741824);
    ASSERT_TRUE(f.server.waitForRequests(2));
    f.settle();
    const auto pending = f.api->snapshots().loadRanking();
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->totalSpaceFreedBytes, 1073741824);
    EXPECT_FALSE(f.api->snapshots().isPending(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name));
}

TEST(WindowService, WithoutConsentNothingLeavesAndNothingIsKept)
{
    Fixture f;
    f.consent.given = false;
    f.server.acceptAllPosts();
    f.server.on("GET", "/v1/zirezuv/tools", CannedReply::ok(R"({"caches":false})"));
    f.finish("Caches", 10, 1073741824);
    f.window->setSelection(Item::caches);
    f.window->windowAppeared();
    f.scheduler->advance(60000);
    f.settle();
    EXPECT_EQ(f.identifyingRequestCount(), 0);
    EXPECT_FALSE(f.api->snapshots().isPending(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name));
    EXPECT_FALSE(f.api->snapshots().isPending(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name));
    EXPECT_EQ(f.window->currentRoute().kind, Route::Kind::screen);
    // The counters are the user's own and are credited all the same.
    EXPECT_EQ(f.defaults->getInt("metrics_optimizationsCount"), 1);
}

TEST(WindowService, OpeningAToolAsksTheServiceAndASwitchedOffToolShowsTheNotice)
{
    Fixture f;
    f.server.on("GET", "/v1/zirezuv/tools", CannedReply::ok(R"({"caches":false,"lipo":true})"));
    QSignalSpy switches(f.window.get(), &ZirezuvWindowState::toolAvailabilityChanged);
    QSignalSpy routes(f.window.get(), &ZirezuvWindowState::routeChanged);
    f.window->setSelection(Item::caches);
    // The answer comes back without the main thread ever waiting for it, and the screen follows.
    EXPECT_EQ(f.window->currentRoute().kind, Route::Kind::screen);
    ASSERT_TRUE(sz::test::waitUntil([&] { return switches.count() == 1; }));
    EXPECT_EQ(routes.count(), 2); // the selection, then the new map
    EXPECT_EQ(f.window->currentRoute().kind, Route::Kind::maintenance);
    EXPECT_EQ(f.window->currentRoute().availabilityKey, "caches");
    EXPECT_EQ(f.window->toolAvailabilityValue().value("caches"), QVariant(false));
    EXPECT_EQ(f.server.requestsTo("/v1/zirezuv/tools").size(), 1);

    // The next navigation asks again; the service switched the tool back on.
    f.server.on("GET", "/v1/zirezuv/tools", CannedReply::ok("{}"));
    f.window->setSelection(Item::storage);
    f.window->setSelection(Item::caches);
    ASSERT_TRUE(sz::test::waitUntil([&] { return switches.count() == 3; }));
    EXPECT_EQ(f.server.requestsTo("/v1/zirezuv/tools").size(), 3);
    EXPECT_EQ(f.window->currentRoute().kind, Route::Kind::screen);
}

TEST(WindowService, TheLaunchCampaignComesFromTheServiceAndEachDisplayCounts)
{
    Fixture f;
    f.server.on("GET", kCampaignPath, CannedReply::ok(campaignJson(f)));
    std::atomic<bool> offMain{false};
    QObject::connect(f.window.get(), &ZirezuvWindowState::activeCampaignChanged, [&] {
        if (!MainThread::isCurrent())
            offMain = true;
    });

    for (int shown = 1; shown <= 2; ++shown) {
        f.window->windowAppeared();
        f.scheduler->advance(60000);
        ASSERT_TRUE(sz::test::waitUntil([&] { return f.window->activeCampaign().value("id") == "spring"; })) << shown;
        EXPECT_EQ(f.window->activeCampaign().value("title"), "Spring");
        f.window->campaignShown();
        EXPECT_EQ(f.defaults->getInt("velkoraCampaignDisplayCount_spring"), shown);
        f.window->dismissCampaign();
    }
    // Shown twice, the limit: the third offer brings nothing.
    f.window->windowAppeared();
    f.scheduler->advance(60000);
    ASSERT_TRUE(sz::test::waitUntil([&] { return f.server.requestsTo(kCampaignPath).size() == 3; }));
    f.settle();
    EXPECT_TRUE(f.window->activeCampaign().isEmpty());
    EXPECT_FALSE(offMain);
}
