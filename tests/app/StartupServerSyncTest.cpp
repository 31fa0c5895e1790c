// The synchronisation that the window's start runs, against the loopback service: its steps and
// their order, the saved storage benchmark among them.
#include "app/ShellServices.h"

#include "net/PrivacyConsent.h"
#include "net/VelkoraAPIService.h"
#include "platform/HostInfo.h"
#include "platform/HttpClient.h"
#include "storage/BenchmarkResult.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace sz;

namespace {

class GivenConsent final : public PrivacyConsent {
public:
    bool hasCurrentPrivacyConsent() const override { return true; }
    bool hasCurrentManagerPrivacyConsent() const override { return false; }
};

struct StartupSync {
    sz::test::ScopedDefaults defaults;
    sz::test::LoopbackHttpServer server;
    QtHttpClient http;
    sz::test::FakeClock clock;
    GivenConsent consent;
    FixedHostInfo host{
        QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("x86_64"), std::nullopt, QStringLiteral("ThinkPad X1")};
    std::unique_ptr<VelkoraAPIService> api;

    StartupSync()
    {
        sz::prefs::write(*defaults, sz::prefs::velkoraServiceBaseURL, server.baseUrl().toString());
        VelkoraAPIService::Services s;
        s.http = &http;
        s.defaults = &*defaults;
        s.clock = &clock;
        s.consent = &consent;
        s.host = &host;
        api = std::make_unique<VelkoraAPIService>(std::move(s));
        server.acceptAllPosts();
    }

    // A benchmark of the machine's own drive, saved and never reported.
    void saveInternalBenchmark(double write, double read)
    {
        storage::SavedResults saved;
        saved.insert(QStringLiteral("root"),
            storage::StorageBenchmarkResult::make(QStringLiteral("root"), QStringLiteral("System"), write, read, {}, {}, {}, {}, clock.now()));
        sz::prefs::write(*defaults, sz::prefs::sva_saved_benchmark_results, storage::encodeSavedResults(saved));
        sz::prefs::write(*defaults, sz::prefs::sva_internal_benchmark_keys, {QStringLiteral("root")});
    }

    void run()
    {
        ZirezuvRankingSnapshot snapshot;
        snapshot.totalSpaceFreedBytes = 1610612736;
        snapshot.optimizationsCount = 2;
        api->runInOrder([this, snapshot] { runStartupServerSync(*api, *defaults, QStringLiteral("ThinkPad X1"), snapshot); });
        VelkoraAPIService::orderedExecutor().waitForDone();
    }

    QStringList paths() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            out << r.path;
        return out;
    }
};

} // namespace

// Fault: a benchmark whose submission had failed, or that was run before the ranking was
// switched on, reached the leaderboard only once the metrics screen was opened; the start left
// it out.
TEST(StartupServerSync, SendsTheSavedBenchmarkAfterTheRankingAndBeforeThePositions)
{
    StartupSync f;
    sz::prefs::write(*f.defaults, sz::prefs::metrics_participateGlobalRanking, true);
    f.saveInternalBenchmark(2800, 3100);
    f.run();

    const QStringList paths = f.paths();
    const qsizetype ranking = paths.indexOf(QStringLiteral("/v1/zirezuv/ranking"));
    const qsizetype benchmark = paths.indexOf(QStringLiteral("/v1/zirezuv/benchmark/submit"));
    qsizetype positions = -1;
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (paths[i].startsWith(QLatin1String("/v1/zirezuv/ranking/me")))
            positions = i;
    ASSERT_NE(benchmark, -1) << paths.join(QLatin1Char(' ')).toStdString();
    EXPECT_LT(paths.indexOf(QStringLiteral("/v1/zirezuv/telemetry")), ranking);
    EXPECT_LT(ranking, benchmark);
    EXPECT_LT(benchmark, positions);
    EXPECT_LT(positions, paths.indexOf(QStringLiteral("/v1/manager/accepted-suggestions")));
    EXPECT_LT(paths.indexOf(QStringLiteral("/v1/manager/accepted-suggestions")),
        paths.indexOf(QStringLiteral("/v1/zirezuv/accepted-suggestions")));

    const QJsonObject sent = f.server.requestsTo(QStringLiteral("/v1/zirezuv/benchmark/submit")).first().json().toObject();
    EXPECT_DOUBLE_EQ(sent.value(QStringLiteral("writeMbs")).toDouble(), 2800);
    EXPECT_DOUBLE_EQ(sent.value(QStringLiteral("readMbs")).toDouble(), 3100);

    // Sent once: the next start has nothing new to say.
    f.server.clearRequests();
    f.run();
    EXPECT_TRUE(f.server.requestsTo(QStringLiteral("/v1/zirezuv/benchmark/submit")).isEmpty());
}

// Without the ranking the benchmark stays at home, and goes at the first start after it is
// switched on.
TEST(StartupServerSync, TheBenchmarkWaitsForTheRanking)
{
    StartupSync f;
    sz::prefs::write(*f.defaults, sz::prefs::metrics_participateGlobalRanking, false);
    f.saveInternalBenchmark(500, 520);
    f.run();
    EXPECT_TRUE(f.server.requestsTo(QStringLiteral("/v1/zirezuv/benchmark/submit")).isEmpty());

    sz::prefs::write(*f.defaults, sz::prefs::metrics_participateGlobalRanking, true);
    f.run();
    EXPECT_EQ(f.server.requestsTo(QStringLiteral("/v1/zirezuv/benchmark/submit")).size(), 1);
}
