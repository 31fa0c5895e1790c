// The JSON forms: bodies member by member, strict reading of replies, and the stored records.
#include "net/PendingSnapshotStore.h"
#include "net/ServicePayloads.h"
#include "net/ServiceRecords.h"
#include "platform/Defaults.h"

#include <gtest/gtest.h>

#include <limits>

namespace sz {
namespace {

// Takes any payload type whose encode() returns an optional. The substitute text is not JSON, so a
// failed encoding shows up as a readable mismatch instead of reading an empty optional.
QByteArray enc(const auto& body)
{
    const auto bytes = body.encode();
    return bytes ? *bytes : QByteArray("<unwritable>");
}

TEST(Payloads, BodiesAreWrittenInMemberOrderWithAbsentMembersLeftOut)
{
    TelemetryPayload t;
    t.installationId = QStringLiteral("I");
    t.appChannel = QStringLiteral("direct");
    t.identifierType = QStringLiteral("hardware");
    t.appName = QStringLiteral("Sorvana Dazovur");
    t.appVersion = QStringLiteral("1.2");
    t.installedAt = QStringLiteral("2026-08-13T09:15:00Z");
    t.language = QStringLiteral("en");
    // The largest 64-bit value, 9223372036854775807, has no exact double and would round up to one
    // ending in 808. The expected text therefore proves that integers are not written by way of a
    // double.
    t.totalSpaceFreedBytes = std::numeric_limits<qint64>::max();
    // Copied once the required members are set, so the two differ only in the optional ones. A
    // member added to t below this line would not reach full.
    TelemetryPayload full = t;
    full.hardwareId = QStringLiteral("H");
    full.country = QStringLiteral("BR");
    full.region = QStringLiteral("never sent by the sender, written when set");
    full.architecture = QStringLiteral("x86_64");
    full.systemVersion = QStringLiteral("OS");

    // isExternal and isSyncOnly are not set here but appear as false in the expected text: a plain
    // member is always written, and only an optional one can be left out.
    BenchmarkSubmitPayload b;
    b.installationId = QStringLiteral("I");
    b.modelIdentifier = QStringLiteral("M");
    b.readMbs = 1234.5;
    b.writeMbs = 1000;
    // The quotes check that text is escaped on the way out.
    b.diskName = QStringLiteral("Disk \"A\"");
    // The same member name has different JSON spellings: "macosVersion" in this body,
    // "macOSVersion" in the telemetry and achievement ones. Making them uniform would change what
    // is sent.
    b.systemVersion = QStringLiteral("OS");

    // Filled by position. The two std::nullopt members must vanish from the output and not appear
    // as null.
    AchievementReportPayload a{QStringLiteral("I"), std::nullopt, QStringLiteral("1.2"), QStringLiteral("OS"), QStringLiteral("en"),
        std::nullopt, QStringLiteral("first_flight"), QStringLiteral("T"), QStringLiteral("icon"), true};

    const QList<std::pair<QByteArray, QByteArray>> table = {
        {enc(t),
            R"({"installationId":"I","appChannel":"direct","identifierType":"hardware","appName":"Sorvana Dazovur",)"
            R"("appVersion":"1.2","installedAt":"2026-08-13T09:15:00Z","language":"en","totalSpaceFreedBytes":9223372036854775807})"},
        {enc(full),
            R"({"installationId":"I","hardwareId":"H","appChannel":"direct","identifierType":"hardware","appName":"Sorvana Dazovur",)"
            R"("appVersion":"1.2","installedAt":"2026-08-13T09:15:00Z","language":"en","country":"BR",)"
            R"("region":"never sent by the sender, written when set","totalSpaceFreedBytes":9223372036854775807,)"
            R"("architecture":"x86_64","macOSVersion":"OS"})"},
        {enc(b),
            R"({"installationId":"I","modelIdentifier":"M","readMbs":1234.5,"writeMbs":1000,"diskName":"Disk \"A\"",)"
            R"("isExternal":false,"macosVersion":"OS","isSyncOnly":false})"},
        {enc(a),
            R"({"installationId":"I","appVersion":"1.2","macOSVersion":"OS","language":"en","achievementId":"first_flight",)"
            R"("achievementTitle":"T","achievementIcon":"icon","isInitialSync":true})"},
        {enc(UninstallPayload{}), "{}"},
        {enc(SuggestionAckPayload{QStringLiteral("I"), {}}), R"({"installationId":"I","ids":[]})"},
        {enc(NoticesReadPayload{QStringLiteral("I"), {QStringLiteral("a"), QStringLiteral("b")}}),
            R"({"installationId":"I","noticeIds":["a","b"]})"},
        {enc(SuggestionPayload{QStringLiteral("caches"), QString(), QStringLiteral("~/x"), QStringLiteral("safe"),
             QStringLiteral("line 1\nline 2\t\\ \x01"), std::nullopt, QStringLiteral("I"), QStringLiteral("1"), QStringLiteral("OS")}),
            R"({"targetTool":"caches","appName":"","pathOrIdentifier":"~/x","cautionLevel":"safe",)"
            R"("description":"line 1\nline 2\t\\ \u0001","installationId":"I","appVersion":"1","macosVersion":"OS"})"},
        {enc(ZirezuvBatterySubmitPayload{QStringLiteral("I"), std::nullopt, QStringLiteral("M"), std::nullopt, 812, 4382, std::nullopt,
             87.25, std::nullopt, QStringLiteral("pt-BR"), std::nullopt, std::nullopt}),
            R"({"installationId":"I","modelIdentifier":"M","cycleCount":812,"maxCapacityMah":4382,"healthPercentage":87.25,"language":"pt-BR"})"},
    };
    // Compared as std::string so that gtest prints both sides as text when they differ.
    for (const auto& [got, expected] : table)
        EXPECT_EQ(got.toStdString(), expected.toStdString());
}

TEST(Payloads, NumbersJsonCannotHoldMakeTheBodyUnwritable)
{
    // NaN and both infinities are the double values JSON has no notation for. One of them is
    // enough to refuse the whole body.
    for (double bad :
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        ZirezuvBatterySubmitPayload p;
        p.healthPercentage = bad;
        QString why;
        EXPECT_FALSE(p.encode(&why));
        // The reason names the member at fault, so a log line can point to it. The argument may be
        // omitted, as the other tests do.
        EXPECT_TRUE(why.contains(QStringLiteral("healthPercentage"))) << why.toStdString();
    }
}

TEST(Records, RepliesAreReadStrictly)
{
    struct Case {
        const char* what;
        bool accepted;
        // A plain function pointer, which works because the lambdas below capture nothing. One
        // with a capture would no longer convert.
        bool (*decode)(const QByteArray&);
        QByteArray json;
    };
    // Each wrapper reduces its decoder to accepted or refused, so that decoders with different
    // result types fit in one table.
    auto positions = [](const QByteArray& j) { return ZirezuvRankingPositions::decode(j).has_value(); };
    auto board = [](const QByteArray& j) { return SSDBenchmarkLeaderboardResponse::decode(j).has_value(); };
    auto campaign = [](const QByteArray& j) { return VelkoraCampaign::decode(j).has_value(); };
    auto accepted = [](const QByteArray& j) { return ZirezuvAcceptedSuggestion::decodeList(j).has_value(); };
    auto manager = [](const QByteArray& j) { return ManagerAcceptedSuggestion::decodeList(j).has_value(); };
    auto battery = [](const QByteArray& j) { return ZirezuvBatteryStatsResponse::decode(j).has_value(); };
    auto models = [](const QByteArray& j) { return ZirezuvMacModelsResponse::decode(j).has_value(); };
    auto tools = [](const QByteArray& j) { return decodeToolAvailability(j).has_value(); };
    auto stats = [](const QByteArray& j) { return AchievementStatsResponse::decode(j).has_value(); };
    // Left without its closing brace on purpose, so a row can close it as it is or add members
    // first. The campaign text below is built the same way and holds only the required members.
    const QByteArray entry = R"({"modelIdentifier":"M","marketingName":"N","deviceFamily":"F","avgReadSpeed":1.5,)"
                             R"("avgWriteSpeed":2,"avgOverallScore":3,"testCount":4,"tier":"S")";
    const QByteArray camp = R"({"id":"c1","title":"T","htmlURL":"https://h/p","showOnLaunch":true,"maxDisplays":2)";
    // One wrong element refuses the whole reply instead of being skipped. Unknown members are
    // ignored, and an optional member may be absent or null but not of another type. The position
    // 9223372036854775808 is one more than a signed 64-bit integer can hold, so it is refused and
    // not clamped.
    const QList<Case> table = {
        {"empty positions", true, positions, "{}"},
        {"null position", true, positions, R"({"ssdSpeedRank":null})"},
        {"position as text", false, positions, R"({"ssdSpeedRank":"3"})"},
        {"position with fraction", false, positions, R"({"ssdSpeedRank":3.5})"},
        {"position beyond 64 bits", false, positions, R"({"ssdSpeedRank":9223372036854775808})"},
        {"positions as array", false, positions, "[]"},
        {"not JSON", false, positions, "<html>"},
        {"entry without connectionType", true, board, "{\"leaderboard\":[" + entry + "}]}"},
        {"entry without tier", false, board,
            R"({"leaderboard":[{"modelIdentifier":"M","marketingName":"N","deviceFamily":"F","avgReadSpeed":1,"avgWriteSpeed":2,"avgOverallScore":3,"testCount":4}]})"},
        {"one bad entry of two", false, board, "{\"leaderboard\":[" + entry + "},{}]}"},
        {"no leaderboard", false, board, "{}"},
        {"extra members ignored", true, board, "{\"message\":\"hi\",\"leaderboard\":[" + entry + ",\"x\":{\"y\":[1]}}]}"},
        {"campaign without optionals", true, campaign, camp + "}"},
        {"campaign URL that is no URL", false, campaign,
            R"({"id":"c1","title":"T","htmlURL":"ht tp://bad url","showOnLaunch":true,"maxDisplays":2})"},
        {"campaign without maxDisplays", false, campaign, R"({"id":"c1","title":"T","htmlURL":"https://h/p","showOnLaunch":true})"},
        {"campaign as array", false, campaign, "[" + camp + "}]"},
        {"campaign optional of another type", false, campaign, camp + ",\"audience\":5}"},
        {"accepted list", true, accepted, R"([{"id":"1","type":"t","appName":"A"},{"id":"2","type":"t","appName":"B","acceptedAt":null}])"},
        {"accepted element without appName", false, accepted, R"([{"id":"1","type":"t","appName":"A"},{"id":"2","type":"t"}])"},
        {"manager without bundleId", false, manager, R"([{"id":"1","type":"t","appName":"A"}])"},
        {"battery with null avgHealth", true, battery,
            R"({"modelIdentifier":"M","totalSamples":3,"hasEnoughSamples":false,"avgHealth":null})"},
        {"battery without hasEnoughSamples", false, battery, R"({"modelIdentifier":"M","totalSamples":3})"},
        {"battery samples as text", false, battery, R"({"modelIdentifier":"M","totalSamples":"3","hasEnoughSamples":true})"},
        {"models", true, models, R"({"models":[]})"},
        {"model without family", false, models, R"({"models":[{"identifier":"A","marketingName":"B"}]})"},
        {"tools", true, tools, R"({"lipo":true,"ram":false})"},
        {"empty tools", true, tools, "{}"},
        {"tool as number", false, tools, R"({"lipo":1})"},
        {"tools as array", false, tools, "[]"},
        {"empty stats", true, stats, "{}"},
        {"stats with text value", false, stats, R"({"stats":{"first_flight":"x"}})"},
    };
    // EXPECT lets the remaining rows run after a failure, and the label tells which row it was.
    for (const Case& c : table)
        EXPECT_EQ(c.decode(c.json), c.accepted) << c.what;
}

TEST(Records, DecodedValuesKeepTheirExactForm)
{
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; it would come
    // back ending in 992. 2.0 is accepted as 2 because its value is whole, while 3.5 is refused in
    // the table above.
    const auto p = ZirezuvRankingPositions::decode(R"({"totalSpaceFreedRank":9007199254740993,"ssdSpeedRank":null,"appsRemovedRank":2.0})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->totalSpaceFreedRank, 9007199254740993LL);
    EXPECT_EQ(p->ssdSpeedRank, std::nullopt);
    EXPECT_EQ(p->appsRemovedRank, 2);
    // A null read earlier is left out when written again, so null and absent become the same after
    // decoding. 2.0 comes back as 2.
    EXPECT_EQ(*p->encode(), R"({"totalSpaceFreedRank":9007199254740993,"appsRemovedRank":2})");

    const auto c = VelkoraCampaign::decode(
        R"({"id":"c","title":"T","htmlURL":"https://h/p?q=1","showOnLaunch":false,"maxDisplays":0,"minAppVersion":"2.4"})");
    ASSERT_TRUE(c);
    // The query part of the address must survive decoding.
    EXPECT_EQ(c->htmlURL, QUrl(QStringLiteral("https://h/p?q=1")));
    EXPECT_EQ(c->minAppVersion, QStringLiteral("2.4"));
    EXPECT_EQ(c->maxAppVersion, std::nullopt);
}

TEST(Records, StoredSnapshotsRoundTrip)
{
    // The absent hardwareId is not written, and reading the text back gives no value again, not an
    // empty string.
    ZirezuvTelemetrySnapshot t{12, std::nullopt};
    EXPECT_EQ(*t.encode(), R"({"totalSpaceFreedBytes":12})");
    const auto back = ZirezuvTelemetrySnapshot::decode(*t.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hardwareId, std::nullopt);

    // Six different numbers, so that two members swapped in the initialiser or the encoder would
    // show in the expected text.
    ZirezuvRankingSnapshot r{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(*r.encode(),
        R"({"totalSpaceFreedBytes":1,"appsRemovedCount":2,"optimizationsCount":3,"filesDeletedCount":4,)"
        R"("contributionsCount":5,"filesDestroyedCount":6})");
    ManagerRankingSnapshot m{1, 2, 3, 4, 5};
    EXPECT_EQ(*m.encode(),
        R"({"appsUpdatedCount":1,"homebrewUpdatesCount":2,"appsRemovedCount":3,"leftoversRemovedBytes":4,"contributionsCount":5})");
    // All counts are required when a ranking is read: a partial record is refused, not filled up
    // with zeros.
    EXPECT_FALSE(ZirezuvRankingSnapshot::decode(R"({"totalSpaceFreedBytes":1})"));
}

class Store : public ::testing::Test {
protected:
    Defaults defaults;
    // The store asks this function for the defaults. The return type has to be spelled out: a
    // deduced one would drop the reference and hand over a copy, so writes would not reach the
    // member above. That member is declared first and so outlives the store.
    PendingSnapshotStore store{[this]() -> Defaults& { return defaults; }};
};

TEST_F(Store, DataThatDoesNotDecodeStaysPendingButLoadsAsNothing)
{
    // One value is no JSON at all, the other is valid JSON without the required
    // totalSpaceFreedBytes.
    for (const QByteArray& bad : {QByteArray("not json"), QByteArray(R"({"hardwareId":"x"})")}) {
        sz::prefs::write(defaults, sz::prefs::velkoraPendingZirezuvTelemetrySnapshot, bad);
        EXPECT_FALSE(store.loadTelemetry());
        EXPECT_TRUE(store.isPending(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name));
        // Loading only reads. The bytes stay exactly as they were, so unreadable data is neither
        // deleted nor rewritten by an attempt to load it.
        EXPECT_EQ(sz::prefs::read(defaults, sz::prefs::velkoraPendingZirezuvTelemetrySnapshot), bad);
    }
}

TEST_F(Store, AStoreReplacesWhatTheKeyHolds)
{
    store.storePendingSnapshot(ZirezuvRankingSnapshot{1, 1, 1, 1, 1, 1});
    // Built after the first snapshot, so it is the newer one and takes its place. The values are
    // replaced and not added up: the total reads 9, not 10.
    store.storePendingSnapshot(ZirezuvRankingSnapshot{9, 8, 7, 6, 5, 4});
    const auto s = store.loadRanking();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totalSpaceFreedBytes, 9);
    EXPECT_EQ(s->filesDestroyedCount, 4);
}

TEST_F(Store, AnOlderSnapshotNeverReplacesOrRemovesANewerOne)
{
    // A snapshot gets its sequence when it is built, so the order of these two lines decides which
    // one is older. Swapping them would turn the test round.
    const ZirezuvTelemetrySnapshot older{100, QStringLiteral("H")}; // taken first
    const ZirezuvTelemetrySnapshot newer{200, QStringLiteral("H")};
    store.storePendingSnapshot(newer);
    store.storePendingSnapshot(older); // a slower sequence failing later
    EXPECT_EQ(store.loadTelemetry()->totalSpaceFreedBytes, 200);
    // Delivery is reported with the sequence that got through. The stored snapshot is newer than
    // that, so it stays pending with its 200 bytes.
    store.removeDelivered(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name, older.sequence); // the older one got through
    ASSERT_TRUE(store.loadTelemetry());
    EXPECT_EQ(store.loadTelemetry()->totalSpaceFreedBytes, 200);
    // Now the sequence matches what is stored, and the key is cleared.
    store.removeDelivered(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name, newer.sequence);
    EXPECT_FALSE(store.isPending(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name));

    // A snapshot left by an earlier run is older than anything taken now.
    sz::prefs::write(defaults, sz::prefs::velkoraPendingZirezuvTelemetrySnapshot, R"({"totalSpaceFreedBytes":5})");
    // Text written straight to the defaults was not stored as a snapshot of this run, so even the
    // older object replaces it and 5 becomes 100. The newer snapshot delivered above no longer
    // stands in the way either.
    store.storePendingSnapshot(older);
    EXPECT_EQ(store.loadTelemetry()->totalSpaceFreedBytes, 100);
}

} // namespace
} // namespace sz
