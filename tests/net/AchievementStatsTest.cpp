// The global achievement shares: the request and which replies give nothing.
#include "ServiceFixture.h"

namespace sz::test {
namespace {

using AchievementStats = ServiceTest;

TEST_F(AchievementStats, AGetWithTheCommonHeadersAndNoKeyWhenNoneIsConfigured)
{
    server.on("GET", QStringLiteral("/v1/zirezuv/achievements-stats"),
        CannedReply::ok(R"({"ok":true,"totalUsers":1200,"stats":{"first_flight":91.3,"no_such_thing":5}})"));
    const auto got = api().fetchAchievementStats();
    ASSERT_TRUE(got && got->stats);
    EXPECT_EQ(got->stats->value(QStringLiteral("first_flight")), 91.3);
    // The reply is handed on whole; the achievements service drops what is no identifier.
    EXPECT_EQ(got->stats->size(), 2);
    const RecordedRequest r = server.requests().at(0);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(r.header("User-Agent"), QByteArray("SorvanaZirezuv/2.4.1 (187)"));
    EXPECT_FALSE(r.header("X-Velkora-API-Key"));
}

TEST_F(AchievementStats, FailedRepliesGiveNothingAndOnlyTransportAndDecodingAreLogged)
{
    struct Case {
        const char* name;
        CannedReply reply;
        bool logged;
        bool hasStats;
    };
    const Case cases[] = {
        {"status 500", CannedReply::withStatus(500), false, false},
        {"not JSON", CannedReply::ok("<html>"), true, false},
        {"no stats", CannedReply::ok(R"({"ok":false})"), false, false},
        {"dropped", CannedReply::drop(), true, false},
    };
    for (const Case& c : cases) {
        server.on("GET", QStringLiteral("/v1/zirezuv/achievements-stats"), c.reply);
        const qsizetype before = entries.messages(Log::Level::Error).size();
        const auto got = api().fetchAchievementStats();
        EXPECT_EQ(got && got->stats, c.hasStats) << c.name;
        const QStringList errors = entries.messages(Log::Level::Error).mid(before);
        EXPECT_EQ(errors.size(), c.logged ? 1 : 0) << c.name;
        if (c.logged) {
            EXPECT_TRUE(errors.at(0).startsWith(QStringLiteral("GET /v1/zirezuv/achievements-stats failed: "))) << c.name;
        }
    }
}

} // namespace
} // namespace sz::test
