// Accepted suggestions, notices, benchmark and battery exchanges, the model catalogue and the
// event reports.
#include "ServiceFixture.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QJsonDocument>

namespace sz::test {
namespace {

const QString kZAccepted = QStringLiteral("/v1/zirezuv/accepted-suggestions");
const QString kZAck = QStringLiteral("/v1/zirezuv/accepted-suggestions/ack");
const QString kMAccepted = QStringLiteral("/v1/manager/accepted-suggestions");
const QString kMAck = QStringLiteral("/v1/manager/accepted-suggestions/ack");

using Accepted = ServiceTest;

TEST_F(Accepted, NewSuggestionsAreAnnouncedOnceAndEveryIdIsAcknowledgedInOrder)
{
    hooks.zirezuvRegistered = {QStringLiteral("s1")};
    server.on("GET", kZAccepted,
        CannedReply::ok(
            R"([{"id":"s1","type":"t","appName":"Slack"},)"
            R"({"id":"s2","type":"t","appName":"","targetTool":"caches","description":"More room","acceptedAt":"2026-08-17T10:15:30.250Z"},)"
            R"({"id":"s2","type":"t","appName":"X"}])"));
    server.on("POST", kZAck, CannedReply::ok());
    api().fetchZirezuvAcceptedSuggestions();

    const RecordedRequest get = server.requestsTo(kZAccepted).at(0);
    EXPECT_EQ(get.queryValue(QStringLiteral("installationId")), api().installationID());
    EXPECT_EQ(get.header("User-Agent"), QByteArray("SorvanaZirezuv/2.4.1 (187)"));
    const RecordedRequest ack = server.requestsTo(kZAck).at(0);
    EXPECT_EQ(ack.body, QStringLiteral(R"({"installationId":"%1","ids":["s1","s2","s2"]})").arg(api().installationID()).toUtf8());

    EXPECT_EQ(hooks.zirezuvRegistered, (QStringList{"s1", "s2"}));
    EXPECT_FALSE(hooks.registeredOffMainThread);
    ASSERT_EQ(hooks.notifications.size(), 1);
    const QString body = format(localized("zirezuv_suggestion_accepted_body"), QStringLiteral("caches"));
    EXPECT_EQ(hooks.notifications[0].identifier, QStringLiteral("zirezuv-suggestion-accepted-s2"));
    EXPECT_EQ(hooks.notifications[0].title, localized("zirezuv_suggestion_accepted_title"));
    EXPECT_EQ(hooks.notifications[0].body, body);

    // The notice is added on the main thread, by a task of its own.
    ASSERT_TRUE(waitUntil([&] { return hooks.notices.size() == 1; }));
    EXPECT_EQ(hooks.notices[0].id, QStringLiteral("s2"));
    EXPECT_EQ(hooks.notices[0].description, body + QStringLiteral("\n\nMore room"));
    EXPECT_EQ(hooks.notices[0].acceptedAt, QDateTime(QDate(2026, 8, 17), QTime(10, 15, 30, 250), Qt::UTC));
}

TEST_F(Accepted, RepliesThatAreNotAListOf200EndTheFetchSilently)
{
    const QList<CannedReply> table = {
        CannedReply::ok("[]"),
        CannedReply::json(201, R"([{"id":"a","type":"t","appName":"A"}])"),
        CannedReply::ok(R"([{"id":"a","type":"t","appName":"A"},{"id":"b","type":"t"}])"),
        CannedReply::ok(R"({"id":"a"})"),
        CannedReply::drop(),
    };
    sz::prefs::write(*defaults, sz::prefs::managerMetricsParticipateGlobalRanking, true);
    consent.manager = true;
    for (const CannedReply& reply : table) {
        server.on("GET", kZAccepted, reply);
        server.on("GET", kMAccepted, reply);
        api().fetchZirezuvAcceptedSuggestions();
        api().fetchManagerAcceptedSuggestions();
    }
    EXPECT_TRUE(hooks.zirezuvRegistered.isEmpty());
    EXPECT_TRUE(hooks.managerRegistered.isEmpty());
    for (const RecordedRequest& r : server.requests())
        EXPECT_EQ(r.method, "GET") << r.path.toStdString(); // no acknowledgement, no manager ranking
    EXPECT_TRUE(entries.entries().isEmpty());
}

TEST_F(Accepted, ManagerFlowAcknowledgesThenSubmitsItsRankingThroughItsOwnGates)
{
    server.on("GET", kMAccepted, CannedReply::ok(R"([{"id":"m1","type":"GitHub-Correction","appName":"Firefox","bundleId":"org.mozilla"}])"));
    server.on("POST", kMAck, CannedReply::ok());
    server.on("POST", QStringLiteral("/v1/manager/ranking"), CannedReply::ok());
    sz::prefs::write(*defaults, sz::prefs::managerMetricsParticipateGlobalRanking, true);
    consent.manager = false;
    api().fetchManagerAcceptedSuggestions();
    EXPECT_EQ(server.requestsTo(kMAccepted).at(0).header("User-Agent"), QByteArray("SorvanaManager/2.4.1 (187)"));
    EXPECT_EQ(server.requestsTo(kMAck).size(), 1);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/v1/manager/ranking")).isEmpty());
    ASSERT_EQ(hooks.notifications.size(), 1);
    EXPECT_EQ(hooks.notifications[0].identifier, QStringLiteral("manager-suggestion-accepted-m1"));
    EXPECT_EQ(hooks.notifications[0].body, format(localized("manager_suggestion_accepted_github"), QStringLiteral("Firefox")));

    consent.manager = true;
    hooks.managerSnapshot = ManagerRankingSnapshot{5, 2, 1, 1024, 1};
    api().fetchManagerAcceptedSuggestions();
    ASSERT_EQ(server.requestsTo(QStringLiteral("/v1/manager/ranking")).size(), 1);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/v1/manager/ranking")).at(0).json()["leftoversRemovedBytes"].toInteger(), 1024);
    EXPECT_EQ(hooks.notifications.size(), 1); // m1 was announced already
}

TEST_F(Accepted, TextsAndDatesFollowTheirTables)
{
    struct Subject {
        QString appName;
        std::optional<QString> targetTool;
        QString expected;
    };
    for (const Subject& s : {Subject{QStringLiteral("Slack"), QStringLiteral("caches"), QStringLiteral("Slack")},
             Subject{QString(), QStringLiteral("caches"), QStringLiteral("caches")}, Subject{QString(), QString(), QString()},
             Subject{QString(), std::nullopt, QStringLiteral("Sorvana Dazovur")}}) {
        ZirezuvAcceptedSuggestion a;
        a.appName = s.appName;
        a.targetTool = s.targetTool;
        EXPECT_EQ(VelkoraAPIService::zirezuvSuggestionSubject(a), s.expected);
    }
    const QList<std::pair<QString, QString>> keys = {
        {QStringLiteral("builtin-updater-suggestion"), QStringLiteral("manager_suggestion_accepted_builtin_updater")},
        {QStringLiteral("GITHUB-CORRECTION"), QStringLiteral("manager_suggestion_accepted_github")},
        {QStringLiteral("github-suggestion"), QStringLiteral("manager_suggestion_accepted_github")},
        {QStringLiteral("official-site-correction"), QStringLiteral("manager_suggestion_accepted_official_site")},
        {QStringLiteral("homebrew-correction"), QStringLiteral("manager_suggestion_accepted_homebrew")},
        {QStringLiteral("macos-version-suggestion"), QStringLiteral("manager_suggestion_accepted_macos_version")},
        {QStringLiteral("macos-version-correction"), QStringLiteral("manager_suggestion_accepted_official_site")},
        {QStringLiteral("architecture-suggestion"), QStringLiteral("manager_suggestion_accepted_architecture")},
        {QString(), QStringLiteral("manager_suggestion_accepted_official_site")},
    };
    for (const auto& [type, key] : keys)
        EXPECT_EQ(VelkoraAPIService::managerSuggestionTextKey(type), key) << type.toStdString();

    const QList<std::pair<std::optional<QString>, std::optional<QDateTime>>> dates = {
        {QStringLiteral("2026-08-17T10:15:30Z"), QDateTime(QDate(2026, 8, 17), QTime(10, 15, 30), Qt::UTC)},
        {QStringLiteral("2026-08-17T10:15:30.250Z"), QDateTime(QDate(2026, 8, 17), QTime(10, 15, 30, 250), Qt::UTC)},
        {QStringLiteral("2026-08-17T12:15:30+02:00"), QDateTime(QDate(2026, 8, 17), QTime(10, 15, 30), Qt::UTC)},
        {QStringLiteral("2026-08-17"), std::nullopt},
        {QStringLiteral("2026-08-17 10:15:30"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, date] : dates)
        EXPECT_EQ(VelkoraAPIService::parseAcceptedAt(text), date) << text.value_or(QStringLiteral("<none>")).toStdString();
}

using Notices = ServiceTest;

std::optional<QList<AppNotice>> idsOnly(const QByteArray& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isArray())
        return std::nullopt;
    QList<AppNotice> out;
    for (const QJsonValue& v : doc.array()) {
        if (!v.toObject().value(QStringLiteral("id")).isString())
            return std::nullopt;
        AppNotice n;
        n.id = v.toObject().value(QStringLiteral("id")).toString();
        out.append(n);
    }
    return out;
}

TEST_F(Notices, RequestNamesTheTargetLanguageAndInstallationInOrder)
{
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("zh-Hant"));
    server.on("GET", QStringLiteral("/v1/notices"), CannedReply::ok(R"([{"id":"n1"},{"id":"n2"}])"));
    const auto list = api().fetchNotices(QStringLiteral("zirezuv beta ü&x=1"), idsOnly);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ((*list)[1].id, QStringLiteral("n2"));
    const RecordedRequest r = server.requests().at(0);
    EXPECT_EQ(r.query,
        (QList<std::pair<QString, QString>>{{"app", "zirezuv beta ü&x=1"}, {"lang", "zh-Hant"}, {"installationId", api().installationID()},
            {"installedAt", "2026-01-15T12:00:00Z"}}));
    EXPECT_FALSE(r.target.contains(' '));
    EXPECT_EQ(r.header("User-Agent"), QByteArray("Sorvana/2.4.1 (187)"));

    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("pt"));
    api().fetchNotices(QStringLiteral("zirezuv"), idsOnly);
    EXPECT_EQ(server.requests().at(1).queryValue(QStringLiteral("lang")), QStringLiteral("pt"));
}

TEST_F(Notices, AnythingButAGood200IsNoAnswerWhileAnEmptyArrayIsOne)
{
    // No answer: the caller keeps the notices it has.
    for (const CannedReply& reply :
        {CannedReply::withStatus(204), CannedReply::json(201, R"([{"id":"n"}])"), CannedReply::json(500, R"([{"id":"n"}])"),
            CannedReply::ok(R"({"id":"n"})"), CannedReply::ok(R"([{"id":"n"},{"id":5}])"), CannedReply::stall(), CannedReply::drop()}) {
        replaceService(makeService(ServiceAppInfo{}, std::chrono::milliseconds(300)));
        server.on("GET", QStringLiteral("/v1/notices"), reply);
        EXPECT_FALSE(api().fetchNotices(QStringLiteral("zirezuv"), idsOnly).has_value());
    }
    EXPECT_TRUE(entries.entries().isEmpty());
    // An answer with no notices in it replaces them.
    server.on("GET", QStringLiteral("/v1/notices"), CannedReply::ok("[]"));
    const auto empty = api().fetchNotices(QStringLiteral("zirezuv"), idsOnly);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
    // Offline and before the consent nothing is asked, and that is no answer either.
    const int asked = server.requestCount();
    consent.cleaner = false;
    EXPECT_FALSE(api().fetchNotices(QStringLiteral("zirezuv"), idsOnly).has_value());
    consent.cleaner = true;
    setOffline();
    EXPECT_FALSE(api().fetchNotices(QStringLiteral("zirezuv"), idsOnly).has_value());
    EXPECT_EQ(server.requestCount(), asked);
}

TEST_F(Notices, ReadMarksPostTheirBodies)
{
    server.on("POST", QStringLiteral("/v1/notices/read"), CannedReply::ok());
    EXPECT_TRUE(api().markNoticeRead(QStringLiteral("n1")));
    EXPECT_TRUE(api().markNoticesRead({QStringLiteral("n1"), QStringLiteral("n2")}));
    EXPECT_FALSE(api().markNoticesRead({}));
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().at(0).bodyMemberOrder(), (QStringList{"installationId", "noticeId"}));
    EXPECT_EQ(server.requests().at(1).json()["noticeIds"].toArray().size(), 2);
    EXPECT_EQ(server.requests().at(1).header("User-Agent"), QByteArray("SorvanaZirezuv/2.4.1 (187)"));
}

using Benchmarks = ServiceTest;

TEST_F(Benchmarks, SubmissionFillsItsDefaultsAndLogsWithoutTheInstallationId)
{
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("pt"));
    server.on("POST", QStringLiteral("/v1/zirezuv/benchmark/submit"), CannedReply::withStatus(201));
    VelkoraAPIService::BenchmarkSubmission s;
    s.modelIdentifier = QStringLiteral("ThinkPad X1");
    s.readMbs = 3500;
    s.writeMbs = 2712.25;
    s.diskName = QStringLiteral("nvme0n1");
    EXPECT_TRUE(api().submitSSDBenchmark(s));
    const QJsonObject o = server.requests().at(0).json().toObject();
    EXPECT_EQ(o["language"].toString(), "pt-BR");
    EXPECT_EQ(o["country"].toString(), "BR");
    EXPECT_EQ(o["appVersion"].toString(), "2.4.1");
    EXPECT_EQ(o["macosVersion"].toString(), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_FALSE(o.contains("connectionType"));
    EXPECT_FALSE(o.contains("marketingName"));
    const QStringList lines = diagnostics.withTag(QStringLiteral("Storage Benchmark Debug"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(", model=ThinkPad X1, read=3500.0 MB/s, write=2712.25 MB/s, disk=nvme0n1, "
                                                 "isExternal=false, isSyncOnly=false")))
        << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains(api().installationID()));
    EXPECT_EQ(lines[1], QStringLiteral("[Storage Benchmark Debug] SSD benchmark submission completed with success=true"));
}

TEST_F(Benchmarks, LeaderboardAsksByTypeAndLogsOnlyRealFailures)
{
    const QString path = QStringLiteral("/v1/zirezuv/benchmark/leaderboard");
    server.on("GET", path,
        CannedReply::ok(R"({"leaderboard":[{"modelIdentifier":"M","marketingName":"N","deviceFamily":"F",)"
                        R"("avgReadSpeed":1.5,"avgWriteSpeed":2,"avgOverallScore":3,"testCount":4,"tier":"S"}]})"));
    EXPECT_EQ(api().fetchBenchmarkLeaderboard(std::nullopt).size(), 1);
    EXPECT_EQ(api().fetchBenchmarkLeaderboard(QString()).size(), 1);
    EXPECT_EQ(api().fetchBenchmarkLeaderboard(QStringLiteral("external")).at(0).avgReadSpeed, 1.5);
    EXPECT_TRUE(server.requests().at(0).query.isEmpty());
    EXPECT_TRUE(server.requests().at(1).query.isEmpty());
    EXPECT_EQ(server.requests().at(2).queryValue(QStringLiteral("type")), QStringLiteral("external"));

    server.on("GET", path, CannedReply::json(201, R"({"leaderboard":[]})"));
    EXPECT_TRUE(api().fetchBenchmarkLeaderboard(std::nullopt).isEmpty());
    EXPECT_TRUE(entries.messages(Log::Level::Error).isEmpty());
    server.on("GET", path, CannedReply::ok("{}"));
    EXPECT_TRUE(api().fetchBenchmarkLeaderboard(std::nullopt).isEmpty());
    ASSERT_EQ(entries.messages(Log::Level::Error).size(), 1);
    EXPECT_TRUE(entries.messages(Log::Level::Error)[0].startsWith(QStringLiteral("benchmark leaderboard lookup failed: ")));
}

TEST_F(Benchmarks, CatalogueIsHandedOnOnlyWhenDecoded)
{
    const QString path = QStringLiteral("/v1/zirezuv/mac-models");
    server.on("GET", path, CannedReply::withStatus(500));
    EXPECT_TRUE(api().fetchMacModels().isEmpty());
    EXPECT_FALSE(hooks.catalog);
    server.on("GET", path, CannedReply::ok(R"({"models":[]})"));
    EXPECT_TRUE(api().fetchMacModels().isEmpty());
    ASSERT_TRUE(hooks.catalog); // an empty catalogue replaces the cached one
    EXPECT_TRUE(hooks.catalog->isEmpty());
    server.on(
        "GET", path, CannedReply::ok(R"({"models":[{"identifier":"Mac14,2","marketingName":"MacBook Air","deviceFamily":"MacBook"}]})"));
    EXPECT_EQ(api().fetchMacModels(), (QList<ServerMacModel>{{"Mac14,2", "MacBook Air", "MacBook"}}));
    EXPECT_EQ(hooks.catalog->size(), 1);
}

TEST_F(Benchmarks, BatteryRequestsTrimTheModelAndSkipThePlaceholder)
{
    const QByteArray stats = R"({"modelIdentifier":"Mac 14,2","totalSamples":12,"hasEnoughSamples":true,"avgHealth":91.5})";
    server.on("GET", QStringLiteral("/v1/zirezuv/battery/stats/Mac 14,2"), CannedReply::ok(stats));
    server.on("POST", QStringLiteral("/v1/zirezuv/battery/submit"), CannedReply::ok(stats));
    for (const QString& none : {QStringLiteral("--"), QStringLiteral(" --\n"), QStringLiteral("   ")}) {
        EXPECT_FALSE(api().fetchBatteryStats(none));
        EXPECT_FALSE(api().submitBatteryStats(none, std::nullopt, 1, std::nullopt, std::nullopt, 90));
    }
    EXPECT_EQ(server.requestCount(), 0);

    const auto got = api().fetchBatteryStats(QStringLiteral("  Mac 14,2\n"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->avgHealth, 91.5);
    EXPECT_EQ(got->avgCycles, std::nullopt);
    EXPECT_EQ(server.requests().at(0).rawPath, "/v1/zirezuv/battery/stats/Mac%2014,2");

    EXPECT_TRUE(api().submitBatteryStats(QStringLiteral("Mac 14,2 "), QStringLiteral("MacBook Air"), 812, 4382, std::nullopt, 87.5));
    const RecordedRequest post = server.requests().at(1);
    EXPECT_EQ(post.header("User-Agent"), QByteArray("Sorvana/2.4.1 (187)"));
    EXPECT_EQ(post.header("Content-Type"), QByteArray("application/json"));
    // No serial number, though the host's is readable.
    EXPECT_EQ(post.bodyMemberOrder(),
        (QStringList{"installationId", "modelIdentifier", "marketingName", "cycleCount", "maxCapacityMah", "healthPercentage", "country",
            "language", "appVersion", "macosVersion"}));
    EXPECT_EQ(post.json()["modelIdentifier"].toString(), "Mac 14,2");

    // Only status 200 counts for the submission, and a health that JSON cannot hold is not sent.
    server.on("POST", QStringLiteral("/v1/zirezuv/battery/submit"), CannedReply::json(201, stats));
    EXPECT_FALSE(api().submitBatteryStats(QStringLiteral("Mac 14,2"), std::nullopt, 1, std::nullopt, std::nullopt, 90));
    const int before = server.requestCount();
    EXPECT_FALSE(api().submitBatteryStats(
        QStringLiteral("Mac 14,2"), std::nullopt, 1, std::nullopt, std::nullopt, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_TRUE(entries.messages(Log::Level::Error).last().startsWith(QStringLiteral("battery benchmark submit failed: ")));
}

using Reports = ServiceTest;

TEST_F(Reports, DetachedReportsCarryTheirBodies)
{
    server.acceptAllPosts();
    api().sendUpdateDownloadedReport(QStringLiteral("Sorvana Dazovur"), QStringLiteral("unknown"), QStringLiteral("2.5 (190)"));
    api().sendEasterEggReport();
    api().sendAchievementReport(QStringLiteral("easter_egg"), QStringLiteral("Found it"), QStringLiteral("flag"), false);
    ASSERT_TRUE(server.waitForRequests(3));
    const RecordedRequest update = server.requestsTo(QStringLiteral("/v1/zirezuv/update-downloaded")).at(0);
    EXPECT_EQ(update.bodyMemberOrder(),
        (QStringList{"installationId", "product", "previousVersion", "newVersion", "language", "country", "architecture"}));
    EXPECT_EQ(update.json()["architecture"].toString(), "aarch64");
    EXPECT_EQ(update.json()["previousVersion"].toString(), "unknown");
    const RecordedRequest egg = server.requestsTo(QStringLiteral("/v1/zirezuv/easter-egg")).at(0);
    // Neither the easter egg nor an achievement carries the serial number.
    EXPECT_EQ(egg.bodyMemberOrder(), (QStringList{"installationId", "appVersion", "language", "country"}));
    const RecordedRequest ach = server.requestsTo(QStringLiteral("/v1/zirezuv/achievement")).at(0);
    EXPECT_FALSE(ach.json().toObject().contains("hardwareId"));
    EXPECT_EQ(ach.json()["macOSVersion"].toString(), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(ach.json()["isInitialSync"], QJsonValue(false));
}

TEST_F(Reports, MaintenanceErrorCarriesTenTextsAndNoKeyOrAgent)
{
    ServiceAppInfo app;
    app.shortVersion = QStringLiteral("2.4");
    app.builtInAPIKey = QStringLiteral("k");
    server.on("POST", QStringLiteral("/api/maintenance-error"), CannedReply::ok());
    FixedLocale noRegion({QStringLiteral("en")}, QStringLiteral("en"));
    VelkoraAPIService::Services s;
    s.http = &http;
    s.defaults = &*defaults;
    s.host = &host;
    s.locale = &noRegion;
    s.consent = &consent;
    s.app = app;
    VelkoraAPIService plain(s);
    plain.reportMaintenanceError(QStringLiteral("Rebuild"), QStringLiteral("Execução"), QStringLiteral("exit status 1"), QString());
    ASSERT_TRUE(server.waitForRequests(1));
    const RecordedRequest r = server.requests().at(0);
    EXPECT_FALSE(r.header("X-Velkora-API-Key"));
    EXPECT_NE(r.header("User-Agent").value_or(QByteArray()).left(8), QByteArray("Sorvana"));
    const QJsonObject o = r.json().toObject();
    EXPECT_EQ(o.size(), 10);
    EXPECT_EQ(o["country"].toString(), "Unknown");
    EXPECT_EQ(o["details"].toString(), "");
    EXPECT_EQ(o["appVersion"].toString(), "2.4");
    EXPECT_EQ(o["machineModel"].toString(), "ThinkPad X1");
    EXPECT_EQ(o["architecture"].toString(), "aarch64");
    EXPECT_EQ(o["language"].toString(), "en");
}

TEST_F(Reports, UninstallNoticeCarriesOnlyTheLogAndNoSerial)
{
    server.on("POST", QStringLiteral("/v1/zirezuv/uninstall"), CannedReply::ok());
    EXPECT_TRUE(api().sendUninstallReport(std::nullopt));
    EXPECT_TRUE(api().sendUninstallReport(QStringLiteral("rm: a\nrm: b")));
    EXPECT_EQ(server.requests().at(0).body, "{}");
    EXPECT_EQ(server.requests().at(1).json()["errorLog"].toString(), "rm: a\nrm: b");
}

} // namespace
} // namespace sz::test
