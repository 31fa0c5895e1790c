// What may leave before and after the privacy consent, and what the logs may show.
#include "ServiceFixture.h"

#include "net/PrivacyConsent.h"
#include "platform/Defaults.h"

#include <functional>

namespace sz::test {
namespace {

class Consent : public ServiceTest {
protected:
    Consent()
    {
        server.acceptAllPosts();
        participate(true);
        // Every GET answers 200 with an empty list or object; what matters here is whether it is asked.
        for (const QString& p : {QStringLiteral("/v1/zirezuv/accepted-suggestions"), QStringLiteral("/v1/manager/accepted-suggestions"),
                 QStringLiteral("/v1/notices")})
            server.on("GET", p, CannedReply::ok(R"([{"id":"x","type":"t","appName":"A","bundleId":"b"}])"));
        server.on("POST", QStringLiteral("/v1/zirezuv/battery/submit"),
            CannedReply::ok(R"({"modelIdentifier":"M","totalSamples":1,"hasEnoughSamples":false})"));
    }

    struct Operation {
        const char* name;
        std::function<void(VelkoraAPIService&)> run;
    };

    // Everything that names the machine or the installation.
    static QList<Operation> identifying()
    {
        auto noticeDecoder = [](const QByteArray&) { return std::optional<QList<AppNotice>>(QList<AppNotice>{}); };
        return {
            {"telemetry", [](VelkoraAPIService& a) { a.submitZirezuvTelemetry(1); }},
            {"telemetry sync", [](VelkoraAPIService& a) { a.syncZirezuvTelemetry(1, 21600); }},
            {"ranking", [](VelkoraAPIService& a) { a.submitZirezuvRanking(rankingSnapshot(1)); }},
            {"positions", [](VelkoraAPIService& a) { a.fetchZirezuvRankingPositions(); }},
            {"accepted suggestions", [](VelkoraAPIService& a) { a.fetchZirezuvAcceptedSuggestions(); }},
            {"manager accepted suggestions", [](VelkoraAPIService& a) { a.fetchManagerAcceptedSuggestions(); }},
            {"notices", [noticeDecoder](VelkoraAPIService& a) { a.fetchNotices(QStringLiteral("zirezuv"), noticeDecoder); }},
            {"read mark", [](VelkoraAPIService& a) { a.markNoticeRead(QStringLiteral("n")); }},
            {"read marks", [](VelkoraAPIService& a) { a.markNoticesRead({QStringLiteral("n")}); }},
            {"benchmark",
                [](VelkoraAPIService& a) {
                    VelkoraAPIService::BenchmarkSubmission s;
                    s.modelIdentifier = QStringLiteral("M");
                    a.submitSSDBenchmark(s);
                }},
            {"battery",
                [](VelkoraAPIService& a) { a.submitBatteryStats(QStringLiteral("M"), std::nullopt, 1, std::nullopt, std::nullopt, 90); }},
            {"update downloaded", [](VelkoraAPIService& a) { a.sendUpdateDownloadedReport("p", "1", "2"); }},
            {"easter egg", [](VelkoraAPIService& a) { a.sendEasterEggReport(); }},
            {"achievement", [](VelkoraAPIService& a) { a.sendAchievementReport("first_flight", "t", "i", true); }},
            {"uninstall", [](VelkoraAPIService& a) { a.sendUninstallReport(std::nullopt); }},
        };
    }
    static void settle()
    {
        VelkoraAPIService::executor().waitForDone();
        QCoreApplication::processEvents();
    }
};

TEST_F(Consent, NothingThatNamesTheMachineOrInstallationLeavesBeforeConsent)
{
    consent.cleaner = false;
    for (const Operation& op : identifying()) {
        op.run(api());
        settle();
        EXPECT_EQ(server.requestCount(), 0) << op.name;
    }
}

TEST_F(Consent, WithConsentEachOfThemIsSent)
{
    for (const Operation& op : identifying()) {
        server.clearRequests();
        op.run(api());
        settle();
        EXPECT_GE(server.requestCount(), 1) << op.name;
    }
}

TEST_F(Consent, AnonymousRequestsAndDeletionsNeedNoConsent)
{
    consent.cleaner = false;
    const QList<Operation> anonymous = {
        {"tools", [](VelkoraAPIService& a) { a.fetchToolAvailability(); }},
        {"campaigns", [](VelkoraAPIService& a) { a.fetchCampaigns(); }},
        {"models", [](VelkoraAPIService& a) { a.fetchMacModels(); }},
        {"leaderboard", [](VelkoraAPIService& a) { a.fetchBenchmarkLeaderboard(std::nullopt); }},
        {"battery stats", [](VelkoraAPIService& a) { a.fetchBatteryStats(QStringLiteral("M")); }},
        {"ranking withdrawal", [](VelkoraAPIService& a) { a.deleteZirezuvRankingData(); }},
    };
    for (const Operation& op : anonymous) {
        server.clearRequests();
        op.run(api());
        EXPECT_TRUE(server.waitForRequests(1)) << op.name;
    }
}

// It carries the machine's model, system, country and language with what failed: after "Don't
// Share" (or before any answer) it once went all the same.
TEST_F(Consent, AMaintenanceErrorIsReportedOnlyWithTheConsent)
{
    consent.cleaner = false;
    api().reportMaintenanceError(QStringLiteral("declined"), QStringLiteral("Execução"), QStringLiteral("e"), QString());
    consent.cleaner = true;
    api().reportMaintenanceError(QStringLiteral("agreed"), QStringLiteral("Execução"), QStringLiteral("e"), QString());
    ASSERT_TRUE(server.waitForRequests(1));
    // Both were started in this order, each on a connection of its own: the first would be here.
    ASSERT_TRUE(server.waitUntilAllClosed());
    const QList<RecordedRequest> sent = server.requestsTo(QStringLiteral("/api/maintenance-error"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().json()["tool"].toString(), QStringLiteral("agreed"));
}

TEST_F(Consent, AUserSuggestionWithoutConsentGoesWithoutTheInstallation)
{
    consent.cleaner = false;
    EXPECT_TRUE(api().submitZirezuvSuggestion("caches", "A", "p", "safe", "d", std::nullopt));
    EXPECT_EQ(server.requests().at(0).json()["installationId"].toString(), "");
    consent.cleaner = true;
    api().submitZirezuvSuggestion("caches", "A", "p", "safe", "d", std::nullopt);
    EXPECT_EQ(server.requests().at(1).json()["installationId"].toString(), api().installationID());
}

TEST_F(Consent, NoLogLineCarriesTheInstallationIdOrTheSerial)
{
    const QString id = api().installationID();
    server.on("GET", QStringLiteral("/v1/zirezuv/ranking/me/") + id, CannedReply::ok(R"({"ssdSpeedRank":2})"));
    server.on("DELETE", QStringLiteral("/v1/zirezuv/ranking/me/") + id, CannedReply::withStatus(500));
    for (const Operation& op : identifying())
        op.run(api());
    api().deleteZirezuvRankingData();
    api().flushPendingSnapshots(0);
    // Failures whose descriptions come from the network layer.
    server.on("DELETE", QStringLiteral("/v1/zirezuv/ranking/me/") + id, CannedReply::drop());
    server.on("GET", QStringLiteral("/v1/zirezuv/ranking/me/") + id, CannedReply::truncated(R"({"ssdSpeedRank":2})"));
    api().retryPendingRankingWithdrawal();
    api().fetchZirezuvRankingPositions();
    settle();
    const QStringList lines = allLogText();
    EXPECT_GT(lines.size(), 10);
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(id)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("SER-42"))) << line.toStdString();
    }
}

} // namespace
} // namespace sz::test

namespace sz::test {
namespace {

TEST(DefaultsPrivacyConsent, OnlyAnAcceptedAnswerToTheNoticeInForceAllows)
{
    struct Case {
        const char* version;
        const char* answer;
        bool allows;
    };
    for (const Case& c :
        {Case{nullptr, nullptr, false}, Case{"2026-08-13-choices-v1", "accepted", true}, Case{"2026-08-13-choices-v1", nullptr, true},
            Case{"2026-08-13-choices-v1", "declined", false}, Case{"2025-01-01-v0", "accepted", false}}) {
        Defaults d;
        if (c.version)
            d.setString(QStringLiteral("velkoraPrivacyConsentVersion"), QString::fromLatin1(c.version));
        if (c.answer)
            d.setString(QStringLiteral("appStoreTelemetryConsent"), QString::fromLatin1(c.answer));
        EXPECT_EQ(DefaultsPrivacyConsent(&d).hasCurrentPrivacyConsent(), c.allows)
            << (c.version ? c.version : "-") << " " << (c.answer ? c.answer : "-");
    }
}

} // namespace
} // namespace sz::test
