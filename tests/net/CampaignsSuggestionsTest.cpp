// Campaigns with their filters, the version comparison, the in-app page rule, and the
// suggestion submissions.
#include "ServiceFixture.h"

#include "net/SuggestionTypes.h"

#include <QJsonDocument>

namespace sz::test {
namespace {

TEST(CompareVersions, PiecesAreComparedAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case table[] = {
        {"1.2", "1.2.0", 0},
        {"1.10", "1.9", 1},
        {"2.4", "2.4.1", -1},
        {"2.5-beta", "2.4", -1},
        {"1..2", "1.2", 0},
        {".1.2.", "1.2", 0},
        {"1a.2", "0.2", 0},
        {"", "0", 0},
        {"3", "2.99.99", 1},
        {"2.4.0", "2.4", 0},
        {"10.0", "9.9.9", 1},
        {"beta", "0.0.1", -1},
    };
    for (const Case& c : table) {
        EXPECT_EQ(VelkoraAPIService::compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(VelkoraAPIService::compareVersions(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), -c.expected)
            << c.b << " vs " << c.a;
    }
}

class Campaigns : public ServiceTest {
protected:
    Campaigns()
    {
        ServiceAppInfo app;
        app.shortVersion = QStringLiteral("2.4");
        replaceService(makeService(app));
    }
    // A campaign whose page lies on the service's host.
    QByteArray campaign(const QString& overrides) const
    {
        QJsonObject o{
            {"id", "c1"}, {"title", "Spring"}, {"htmlURL", "https://127.0.0.1/c/spring"}, {"showOnLaunch", true}, {"maxDisplays", 2}};
        const QJsonObject extra = QJsonDocument::fromJson(("{" + overrides.mid(1) + "}").toUtf8()).object();
        for (auto it = extra.begin(); it != extra.end(); ++it)
            o.insert(it.key(), it.value());
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    const QString path = QStringLiteral("/v1/campaigns/zirezuv_direct");
};

TEST_F(Campaigns, FiltersDecideWhetherACampaignIsOffered)
{
    struct Case {
        QString extra;
        qint64 shownBefore;
        bool offered;
    };
    const QList<Case> table = {
        {QString(), 0, true}, {QString(), 1, true}, {QString(), 2, false}, // shown as often as allowed
        {QStringLiteral(R"(,"minAppVersion":"2.4.0")"), 0, true}, {QStringLiteral(R"(,"minAppVersion":"2.4.1")"), 0, false},
        {QStringLiteral(R"(,"maxAppVersion":"2.3.9")"), 0, false}, {QStringLiteral(R"(,"maxAppVersion":"2.4")"), 0, true},
        {QStringLiteral(R"(,"showOnLaunch":false)"), 0, false}, {QStringLiteral(R"(,"maxDisplays":0)"), 0, false},
        {QStringLiteral(R"(,"htmlURL":"http://127.0.0.1/c/spring")"), 0, false}, // not https
        {QStringLiteral(R"(,"htmlURL":"https://ads.example.com/x")"), 0, false}, // not the service's host
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.extra.toStdString());
        defaults->setInt(QStringLiteral("velkoraCampaignDisplayCount_c1"), c.shownBefore);
        server.on("GET", path, CannedReply::ok(campaign(c.extra)));
        EXPECT_EQ(api().fetchCampaigns().has_value(), c.offered);
    }
    EXPECT_TRUE(entries.entries().isEmpty());
}

TEST_F(Campaigns, TheCounterLimitsOffersAcrossFetches)
{
    server.on("GET", path, CannedReply::ok(campaign(QString())));
    int offered = 0;
    for (int i = 0; i < 4; ++i) {
        if (const auto c = api().fetchCampaigns()) {
            ++offered;
            api().recordCampaignDisplay(*c); // the popup appeared
        }
    }
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(defaults->getInt(QStringLiteral("velkoraCampaignDisplayCount_c1")), 2);
}

TEST_F(Campaigns, RequestAndBodyForms)
{
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("pt"));
    const QList<std::pair<CannedReply, bool>> table = {
        {CannedReply::ok("null\n"), false},
        {CannedReply::ok("  null "), false},
        {CannedReply::ok(""), false},
        {CannedReply::ok("[]"), false},
        {CannedReply::json(201, campaign(QString())), false},
        {CannedReply::ok(campaign(QString())), true},
    };
    for (const auto& [reply, offered] : table) {
        server.on("GET", path, reply);
        EXPECT_EQ(api().fetchCampaigns().has_value(), offered);
    }
    const RecordedRequest r = server.requests().at(0);
    EXPECT_EQ(r.query, (QList<std::pair<QString, QString>>{{"lang", "pt-BR"}}));
    EXPECT_EQ(r.header("User-Agent"), QByteArray("SorvanaZirezuv/2.4 (0)"));

    server.on("GET", QStringLiteral("/v1/campaigns/beta_segment"), CannedReply::ok(campaign(QString())));
    EXPECT_TRUE(api().fetchCampaigns(QStringLiteral("beta_segment")));
}

TEST_F(Campaigns, SegmentFollowsTheEdition)
{
    for (const auto& [bundle, segment] : QList<std::pair<QString, QString>>{{QString(), "zirezuv_direct"},
             {"com.velkora.SorvanaZirezuv", "zirezuv_direct"}, {"com.velkora.sorvanaMANAGER", "manager_direct"}}) {
        ServiceAppInfo app;
        app.bundleIdentifier = bundle;
        EXPECT_EQ(makeService(app)->campaignSegment(), segment);
    }
}

TEST_F(Campaigns, OnlyTheServicesHttpsPagesShowInTheApplication)
{
    sz::prefs::write(*defaults, sz::prefs::velkoraServiceBaseURL, QStringLiteral("https://api.velkora.example"));
    const QList<std::pair<QString, bool>> table = {
        {QStringLiteral("https://api.velkora.example/campaigns/a.html"), true},
        {QStringLiteral("https://API.velkora.example/x?y=1"), true},
        {QStringLiteral("http://api.velkora.example/campaigns/a.html"), false},
        {QStringLiteral("https://velkora.example/"), false},
        {QStringLiteral("https://api.velkora.example.evil.example/"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("data:text/html,hi"), false},
    };
    for (const auto& [url, inApp] : table)
        EXPECT_EQ(api().isInAppCampaignURL(QUrl(url)), inApp) << url.toStdString();
    setOffline();
    EXPECT_FALSE(api().isInAppCampaignURL(QUrl(QStringLiteral("https://api.velkora.example/a"))));
}

TEST(SuggestionTypes, ToolsReadOnlyTheirEightValues)
{
    const QStringList expected = {"accumulations", "login_items", "scheduled_tasks", "privacy_traces", "network_scanner", "large_files",
        "duplicate_files", "old_files"};
    QStringList got;
    for (ZirezuvSuggestionTool t : suggestion::allTools()) {
        got << suggestion::rawValue(t);
        EXPECT_EQ(suggestion::toolFromRawValue(suggestion::rawValue(t)), t);
    }
    EXPECT_EQ(got, expected);
    for (const char* bad : {"Accumulations", "caches", "", "old-files"})
        EXPECT_FALSE(suggestion::toolFromRawValue(QString::fromLatin1(bad))) << bad;
    // Each tool's title, in the list's order: the caches tool is the catalogue's "Residual Files"
    // here, as the suggestions name it, not its sidebar row's "Accumulations".
    const QStringList titleKeys = {"community_suggestion_tool_accumulations", "community_suggestion_tool_login_items",
        "community_suggestion_tool_scheduled_tasks", "community_suggestion_tool_privacy", "network_scanner_title", "large_files_title",
        "duplicate_files_title", "old_files_title"};
    QStringList gotKeys;
    for (ZirezuvSuggestionTool t : suggestion::allTools())
        gotKeys << suggestion::titleKey(t);
    EXPECT_EQ(gotKeys, titleKeys);

    const auto a = ZirezuvReportTarget::report(ZirezuvSuggestionTool::largeFiles, QStringLiteral("A"), QStringLiteral("/p"));
    const auto b = ZirezuvReportTarget::report(ZirezuvSuggestionTool::largeFiles, QStringLiteral("A"), QStringLiteral("/p"));
    EXPECT_NE(a.id, b.id); // the same item reported twice presents the sheet twice
    EXPECT_EQ(a.mode, ZirezuvSuggestionMode::reportIssue);
    EXPECT_EQ(a.caution, QStringLiteral("caution"));
    EXPECT_TRUE(a.description.isEmpty());
}

using Suggestions = ServiceTest;

TEST_F(Suggestions, ContactIsTestedTrimmedButSentAsGiven)
{
    server.on("POST", QStringLiteral("/v1/zirezuv/suggestions"), CannedReply::withStatus(201));
    EXPECT_TRUE(api().submitZirezuvSuggestion(QStringLiteral("caches"), QStringLiteral("Slack"), QStringLiteral("~/Library/Caches/x"),
        QStringLiteral("medium"), QString(), QStringLiteral(" \n")));
    EXPECT_TRUE(api().submitZirezuvSuggestion(QStringLiteral("caches"), QStringLiteral("Slack"), QStringLiteral("p"),
        QStringLiteral("weird"), QStringLiteral("d"), QStringLiteral(" me@example.com ")));
    const RecordedRequest first = server.requests().at(0);
    EXPECT_EQ(first.bodyMemberOrder(),
        (QStringList{
            "targetTool", "appName", "pathOrIdentifier", "cautionLevel", "description", "installationId", "appVersion", "macosVersion"}));
    EXPECT_EQ(first.json()["description"].toString(), "");
    EXPECT_EQ(first.json()["appVersion"].toString(), "2.4.1");
    EXPECT_EQ(first.json()["installationId"].toString(), api().installationID());
    EXPECT_EQ(server.requests().at(1).json()["submitterInfo"].toString(), " me@example.com ");
    EXPECT_EQ(server.requests().at(1).json()["cautionLevel"].toString(), "weird");
}

TEST_F(Suggestions, ModelCorrectionsBecomeSuggestions)
{
    server.on("POST", QStringLiteral("/v1/zirezuv/suggestions"), CannedReply::ok());
    api().submitModelCorrection(QStringLiteral("Mac14,2"), QStringLiteral("X"), QStringLiteral("   "), std::nullopt);
    api().submitModelCorrection(
        QStringLiteral("Mac14,2"), QStringLiteral("MacBook Air"), QStringLiteral("  M2, 2022 \n"), QStringLiteral("me"));
    const QJsonObject a = server.requests().at(0).json().toObject();
    EXPECT_EQ(a["targetTool"].toString(), "model_correction");
    EXPECT_EQ(a["appName"].toString(), "X");
    EXPECT_EQ(a["pathOrIdentifier"].toString(), "Mac14,2");
    EXPECT_EQ(a["cautionLevel"].toString(), "safe");
    EXPECT_EQ(a["description"].toString(), QStringLiteral("Sugestão de nome comercial para Mac14,2: X"));
    EXPECT_EQ(
        server.requests().at(1).json()["description"].toString(), QStringLiteral("Sugestão de modelo: MacBook Air\nObservações: M2, 2022"));
}

TEST_F(Suggestions, OnlyA2xxCountsAsAccepted)
{
    for (const auto& [reply, ok] : QList<std::pair<CannedReply, bool>>{{CannedReply::withStatus(201), true},
             {CannedReply::withStatus(400), false}, {CannedReply::withStatus(500), false}, {CannedReply::drop(), false}}) {
        server.on("POST", QStringLiteral("/v1/zirezuv/suggestions"), reply);
        EXPECT_EQ(api().submitZirezuvSuggestion("a", "b", "c", "safe", "", std::nullopt), ok);
    }
    replaceService(makeService(ServiceAppInfo{}));
    server.on("POST", QStringLiteral("/v1/zirezuv/suggestions"), CannedReply::ok());
    api().submitZirezuvSuggestion("a", "b", "c", "safe", "", std::nullopt);
    EXPECT_EQ(server.requests().last().json()["appVersion"].toString(), "0");
}

} // namespace
} // namespace sz::test
