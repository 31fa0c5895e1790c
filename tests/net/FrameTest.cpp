// The request frame over a real loopback connection: statuses, headers, identity values,
// the base address setting, and every way a request can fail.
#include "ServiceFixture.h"

#include "platform/MainThread.h"

#include <QRegularExpression>
#include <QTcpServer>

namespace sz::test {
namespace {

using Frame = ServiceTest;

// Members are given by position, so a new or moved member in EasterEggPayload shifts these values.
// The two std::nullopt members stand for values the caller does not have.
const EasterEggPayload kSmallBody{QStringLiteral("ID"), std::nullopt, QStringLiteral("1 (1)"), QStringLiteral("en"), std::nullopt};

// The same route gets a new canned status on each pass, so one service and one log serve the whole
// table.
TEST_F(Frame, PostSucceedsOnlyFor2xxAndLogsEveryStatus)
{
    // 200 and 299 are the two ends of the accepted range and 300 is the first value past it. 304
    // counts as a failure just like 404 and 500.
    const QList<std::pair<int, bool>> table = {
        {200, true}, {201, true}, {204, true}, {299, true}, {300, false}, {304, false}, {404, false}, {500, false}};
    for (const auto& [status, expected] : table) {
        SCOPED_TRACE(status);
        server.on("POST", QStringLiteral("/v1/zirezuv/easter-egg"), CannedReply::withStatus(status));
        EXPECT_EQ(api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody), expected);
        // The log keeps growing over the passes and contains() searches all of it. That still ties
        // each line to its pass, because no status appears twice in the table.
        EXPECT_TRUE(entries.messages(Log::Level::Info)
                        .contains(QStringLiteral("POST /v1/zirezuv/easter-egg returned HTTP %1, api key configured: false").arg(status)));
    }
    // Exactly one request per row: neither a redirect status nor a 500 leads to a second attempt.
    EXPECT_EQ(server.requestCount(), table.size());
}

TEST_F(Frame, PostCarriesTheFrameHeadersAndTheBodyUnchanged)
{
    server.on("POST", QStringLiteral("/v1/zirezuv/easter-egg"), CannedReply::ok());
    ASSERT_TRUE(api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody));
    // The ASSERT above ends the test when the post fails, so at(0) is reached only after a
    // successful exchange.
    const RecordedRequest r = server.requests().at(0);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(r.header("User-Agent"), QByteArray("SorvanaZirezuv/2.4.1 (187)"));
    // With no key configured the header is left out altogether.
    EXPECT_FALSE(r.header("X-Velkora-API-Key"));
    // The expected bytes come from encoding the same payload again, so this checks that the
    // transport leaves the body alone, not that the JSON form is right.
    EXPECT_EQ(r.body, *kSmallBody.encode());
}

// The string has the form "short (build)", and each part falls back to 0 by itself: 3.1 without a
// build gives "3.1 (0)", an empty info gives "0 (0)".
TEST_F(Frame, MissingVersionPartsReadAsZero)
{
    ServiceAppInfo app;
    app.shortVersion = QStringLiteral("3.1");
    // Version data goes in when the service is made, so each variant needs a new service. api() is
    // called afresh after every swap instead of keeping a reference to the replaced one.
    replaceService(makeService(app));
    EXPECT_EQ(api().appVersionString(), QStringLiteral("3.1 (0)"));
    EXPECT_EQ(api().shortVersionString(), QStringLiteral("3.1"));
    replaceService(makeService(ServiceAppInfo{}));
    EXPECT_EQ(api().appVersionString(), QStringLiteral("0 (0)"));

    app.shortVersion = QStringLiteral("3.1");
    replaceService(makeService(app));
    // The same fallback has to reach the User-Agent header, not just the string shown by
    // appVersionString().
    server.on("POST", QStringLiteral("/v1/zirezuv/easter-egg"), CannedReply::ok());
    api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody);
    EXPECT_EQ(server.requests().at(0).header("User-Agent"), QByteArray("SorvanaZirezuv/3.1 (0)"));
}

// The "api" log is the program's own: its identifier is the log's subsystem, and only an
// application that names none writes under the shared "com.velkora.sorvanacleaner".
TEST_F(Frame, TheApiLogTakesTheProgramsIdentifierAsItsSubsystem)
{
    server.on("POST", QStringLiteral("/v1/zirezuv/easter-egg"), CannedReply::ok());
    // The first row uses the program's own info, the second an empty one that names no identifier
    // and so takes the shared subsystem.
    const struct {
        ServiceAppInfo app;
        const char* subsystem;
    } table[] = {{ServiceAppInfo::current(), "com.velkora.SorvanaZirezuv"}, {ServiceAppInfo{}, "com.velkora.sorvanacleaner"}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.subsystem);
        replaceService(makeService(c.app));
        // Taken after the service is swapped, so mid(before) holds only what the post below logs
        // and not the entries of the earlier pass.
        const qsizetype before = entries.entries().size();
        api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody);
        const QList<Log::Entry> logged = entries.entries().mid(before);
        // Must be an ASSERT: first() on an empty list is not allowed.
        ASSERT_EQ(logged.size(), 1);
        EXPECT_EQ(logged.first().category, QStringLiteral("api"));
        EXPECT_EQ(logged.first().subsystem, QLatin1String(c.subsystem));
    }
}

// A non-empty setting wins over the built-in key. An absent or empty setting falls back to the
// built-in one.
TEST_F(Frame, ApiKeyComesFromTheSettingOrTheBuildAndIsNeverLogged)
{
    server.on("POST", QStringLiteral("/v1/zirezuv/easter-egg"), CannedReply::ok());
    ServiceAppInfo app;
    app.builtInAPIKey = QStringLiteral("built-in-key");
    replaceService(makeService(app));

    struct Case {
        std::optional<QString> setting;
        std::optional<QByteArray> header;
    };
    const QList<Case> table = {
        {std::nullopt, QByteArray("built-in-key")},
        {QString(), QByteArray("built-in-key")}, // an empty setting means no key of its own
        {QStringLiteral("setting-key"), QByteArray("setting-key")},
    };
    for (const Case& c : table) {
        // Absent and empty are different states in the defaults, so the std::nullopt row removes
        // the key instead of writing an empty string. Either branch also overwrites what the
        // previous row left behind.
        if (c.setting)
            sz::prefs::write(*defaults, sz::prefs::VelkoraAPIKey, *c.setting);
        else
            defaults->remove(sz::prefs::name(sz::prefs::VelkoraAPIKey));
        // Without this, at(0) would return the first row's request on every pass.
        server.clearRequests();
        api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody);
        EXPECT_EQ(server.requests().at(0).header("X-Velkora-API-Key"), c.header);
    }
    // The log line only tells whether a key is configured. It reads true here, where the first
    // test, with no key, reads false.
    EXPECT_TRUE(entries.messages(Log::Level::Info).last().endsWith(QStringLiteral("api key configured: true")));
    for (const QString& line : allLogText())
        EXPECT_FALSE(line.contains(QStringLiteral("key-"))) << line.toStdString();
}

TEST_F(Frame, InstallationIdentityIsCreatedOnceAndKeptAsStored)
{
    // The first call creates the identity and stores it. The later calls must return that same
    // text, and the defaults must hold it too.
    const QString id = api().installationID();
    // Upper-case hex digits in groups of 8-4-4-4-12 without braces. QUuid::toString() gives lower
    // case in braces by default and would not match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")).match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(api().installationID(), id);
    EXPECT_EQ(sz::prefs::stored(*defaults, sz::prefs::velkoraInstallationID), id);

    // A stored empty string counts as present: it is returned as it is and no new identity is
    // made. Only an absent value leads to creation.
    sz::prefs::write(*defaults, sz::prefs::velkoraInstallationID, QString());
    EXPECT_EQ(api().installationID(), QString());

    // Unlike the identity, a stored date that cannot be read is replaced, here by the current
    // time.
    defaults->setString(sz::prefs::name(sz::prefs::velkoraInstallationDate), QStringLiteral("yesterday"));
    EXPECT_EQ(api().installationDate(), clock.now());
    clock.advance(3600);
    // The clock has moved on by 3600 seconds, yet the date has not. The replacement was therefore
    // stored on the first call and is not worked out again on each one.
    EXPECT_EQ(api().installationDate(), clock.now().addSecs(-3600));
    // The clock now stands at 13:00 and the stored date still at 12:00. The text form is UTC with
    // a trailing Z and whole seconds.
    EXPECT_EQ(VelkoraAPIService::isoDateTime(api().installationDate()), QStringLiteral("2026-01-15T12:00:00Z"));
}

TEST_F(Frame, ServiceLanguageCodeMapsPortugueseAndFallsBackToTheSystem)
{
    // Only "pt" is rewritten, to the regional form; "zh-Hant" and "de" pass through unchanged. An
    // empty setting behaves like an absent one and defers to the system.
    const QList<std::pair<std::optional<QString>, QString>> table = {
        {QStringLiteral("pt"), QStringLiteral("pt-BR")},
        {QStringLiteral("zh-Hant"), QStringLiteral("zh-Hant")},
        {QStringLiteral("de"), QStringLiteral("de")},
        {QString(), QStringLiteral("pt-BR")}, // the system's first preferred language
        {std::nullopt, QStringLiteral("pt-BR")},
    };
    for (const auto& [stored, expected] : table) {
        if (stored)
            defaults->setString(QStringLiteral("appLanguage"), *stored);
        else
            defaults->remove(QStringLiteral("appLanguage"));
        EXPECT_EQ(api().serviceLanguageCode(), expected);
    }
    // A locale with no preferred languages and no country, to reach the last fallback. It is
    // declared before the service that keeps a pointer to it, so it outlives that service.
    FixedLocale none({}, QString());
    VelkoraAPIService::Services s;
    s.defaults = &*defaults;
    s.locale = &none;
    VelkoraAPIService bare(s);
    // This relies on the last row of the table having removed the language setting. The bare
    // service shares the same defaults and would otherwise return the stored language instead of
    // "en".
    EXPECT_EQ(bare.serviceLanguageCode(), QStringLiteral("en"));
    // An empty country is reported as no value, not as an empty string.
    EXPECT_EQ(bare.country(), std::nullopt);
    EXPECT_EQ(api().country(), QStringLiteral("BR"));
}

TEST_F(Frame, ConsentVersionsAreComparedExactly)
{
    DefaultsPrivacyConsent c(&*defaults);
    // The row with the manager's version is later than the accepted one and is still refused, so
    // the check is for equality, not for "at least this version" or mere presence.
    const QList<std::pair<std::optional<QString>, bool>> table = {
        {std::nullopt, false},
        {QStringLiteral("2026-08-13-choices-v1"), true},
        {QStringLiteral("2026-01-01-choices-v0"), false},
        {QStringLiteral("2026-08-17-manager-inventory-v1"), false},
        {QString(), false},
    };
    for (const auto& [version, expected] : table) {
        if (version)
            defaults->setString(QStringLiteral("velkoraPrivacyConsentVersion"), *version);
        else
            defaults->remove(QStringLiteral("velkoraPrivacyConsentVersion"));
        EXPECT_EQ(c.hasCurrentPrivacyConsent(), expected);
    }
    // The manager consent has its own key and its own version. The text that satisfies the general
    // consent is refused here, and the general consent refuses the manager's text in the table
    // above.
    defaults->setString(QStringLiteral("managerPrivacyConsentVersion"), QStringLiteral("2026-08-13-choices-v1"));
    EXPECT_FALSE(c.hasCurrentManagerPrivacyConsent());
    defaults->setString(QStringLiteral("managerPrivacyConsentVersion"), QStringLiteral("2026-08-17-manager-inventory-v1"));
    EXPECT_TRUE(c.hasCurrentManagerPrivacyConsent());
}

TEST_F(Frame, BaseAddressSettingAcceptsOnlyHttpsHostsOrLoopbackHttp)
{
    // Accepted values are normalised: outer spaces and a lone trailing slash go, a port stays. A
    // path, user details, a foreign scheme or no scheme at all rejects the whole setting instead
    // of being trimmed off.
    const QList<std::pair<QString, std::optional<QString>>> table = {
        {QStringLiteral("https://api.example.com"), QStringLiteral("https://api.example.com")},
        {QStringLiteral("https://api.example.com/"), QStringLiteral("https://api.example.com")},
        {QStringLiteral("  https://api.example.com:8443 "), QStringLiteral("https://api.example.com:8443")},
        {QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080")},
        {QStringLiteral("http://api.example.com"), std::nullopt}, // the key would travel in clear
        {QStringLiteral("https://api.example.com/v2"), std::nullopt},
        {QStringLiteral("https://user:pw@api.example.com"), std::nullopt},
        {QStringLiteral("ftp://api.example.com"), std::nullopt},
        {QStringLiteral("api.example.com"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [setting, expected] : table) {
        SCOPED_TRACE(setting.toStdString());
        // The service is not replaced between rows, so baseURL() has to follow the setting as it
        // stands at each call.
        sz::prefs::write(*defaults, sz::prefs::velkoraServiceBaseURL, setting);
        const auto url = api().baseURL();
        EXPECT_EQ(url ? std::optional<QString>(url->toString()) : std::nullopt, expected);
    }
}

TEST_F(Frame, WithoutABaseAddressNothingIsSentOrLogged)
{
    // Each kind of call reports the lack of an address in its own empty form: false, an empty
    // list, or no value. The empty log sets this case apart from a failed connection, which logs
    // an error.
    setOffline();
    EXPECT_FALSE(api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody));
    EXPECT_TRUE(api().fetchMacModels().isEmpty());
    EXPECT_EQ(api().fetchToolAvailability(), std::nullopt);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(entries.entries().isEmpty());
}

// Encoding comes before sending. JSON has no form for NaN, so the post ends there with one logged
// error, and no reply needs to be registered for the route.
TEST_F(Frame, UnencodableBodyLogsOneErrorAndSendsNothing)
{
    BenchmarkSubmitPayload p;
    p.readMbs = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(api().postJSON(QStringLiteral("/v1/zirezuv/benchmark/submit"), p));
    EXPECT_EQ(server.requestCount(), 0);
    const QStringList errors = entries.messages(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("POST /v1/zirezuv/benchmark/submit failed: "))) << errors[0].toStdString();
}

TEST_F(Frame, StalledServerTimesOutAndTheFailureIsLogged)
{
    // The limit of 300 ms keeps the test short, since the stalled reply never ends the request by
    // itself.
    replaceService(makeService(ServiceAppInfo{}, std::chrono::milliseconds(300)));
    server.on("POST", QStringLiteral("/v1/zirezuv/easter-egg"), CannedReply::stall());
    EXPECT_FALSE(api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody));
    // Comparing the whole list also proves that the timeout is logged once and not repeated by
    // another layer.
    EXPECT_EQ(entries.messages(Log::Level::Error), QStringList{QStringLiteral("POST /v1/zirezuv/easter-egg failed: The request timed out.")});
}

TEST_F(Frame, ServerGoingAwayFailsTheRequest)
{
    server.on("POST", QStringLiteral("/v1/zirezuv/easter-egg"), CannedReply::drop());
    EXPECT_FALSE(api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody));
    const QStringList errors = entries.messages(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1);
    // Only the start is compared, as the reason that follows is not fixed here, unlike the text of
    // a timeout.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("POST /v1/zirezuv/easter-egg failed: ")));

    // Mid-body: the headers promise more than arrives.
    server.on("GET", QStringLiteral("/v1/zirezuv/mac-models"),
        CannedReply::truncated(R"({"models":[{"identifier":"A","marketingName":"B","deviceFamily":"C"}]})"));
    // A reply cut short yields an empty list, and the catalog hook stays unset, so no partial
    // result is passed on.
    EXPECT_TRUE(api().fetchMacModels().isEmpty());
    EXPECT_FALSE(hooks.catalog);
    // last() is needed because the error of the dropped post is already in the log.
    EXPECT_TRUE(entries.messages(Log::Level::Error).last().startsWith(QStringLiteral("mac models catalog lookup failed: ")));
}

TEST_F(Frame, RefusedConnectionIsATransportFailure)
{
    quint16 closedPort = 0;
    {
        // Port 0 lets the system choose a free port. The probe stops listening at the closing
        // brace, which leaves a port number that nothing answers on.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    // Plain http to loopback is an accepted base address, so the failure comes from connecting and
    // not from the setting being refused.
    sz::prefs::write(*defaults, sz::prefs::velkoraServiceBaseURL, QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    EXPECT_FALSE(api().postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), kSmallBody));
    // One error proves that the connection was tried: a refused setting would log nothing.
    ASSERT_EQ(entries.messages(Log::Level::Error).size(), 1);
}

// Stricter than a post, for which 201 and 204 are successes. The same readable body goes out with
// 200, 201, 404 and 500, so the status alone decides.
TEST_F(Frame, FetchesAcceptOnlyStatus200)
{
    const QByteArray body = R"({"lipo":true})";
    const QList<std::pair<CannedReply, bool>> table = {
        {CannedReply::json(200, body), true},
        {CannedReply::json(201, body), false},
        {CannedReply::withStatus(204), false},
        {CannedReply::json(404, body), false},
        {CannedReply::json(500, body), false},
    };
    for (const auto& [reply, expected] : table) {
        server.on("GET", QStringLiteral("/v1/zirezuv/tools"), reply);
        EXPECT_EQ(api().fetchToolAvailability().has_value(), expected) << reply.status;
    }
    // A status other than 200 is not an error of the lookup: nothing logged.
    EXPECT_TRUE(entries.messages(Log::Level::Error).isEmpty());
    // Fetches name themselves differently from posts in the User-Agent, with the same version
    // part, and carry neither a body nor a Content-Type.
    EXPECT_EQ(server.requests().at(0).header("User-Agent"), QByteArray("Sorvana/2.4.1 (187)"));
    EXPECT_TRUE(server.requests().at(0).body.isEmpty());
    EXPECT_FALSE(server.requests().at(0).header("Content-Type"));
}

TEST_F(Frame, HttpClientReportsStatusBodyAndFailuresAsynchronously)
{
    server.on("GET", QStringLiteral("/a"), CannedReply::json(503, "busy"));
    server.on("GET", QStringLiteral("/stall"), CannedReply::stall());
    std::optional<HttpResponse> got;
    HttpRequest r;
    r.url = server.baseUrl().resolved(QUrl(QStringLiteral("/a")));
    // Posting to the main thread puts the write to got on the thread that reads it in waitUntil.
    // resp is copied because it ends with the callback, while got is a reference to this stack
    // frame, so the test has to wait for the result before it returns.
    http.start(r, [&](HttpResponse resp) { MainThread::post([&, resp] { got = resp; }); });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    // A 503 is still a Response: the outcome tells whether the exchange worked, and judging the
    // status is left to the caller.
    EXPECT_EQ(got->outcome, HttpResponse::Outcome::Response);
    EXPECT_EQ(got->status, 503);
    EXPECT_EQ(got->body, "busy");

    // A stalled request does not hold the caller: start returns at once, the event loop runs on.
    got.reset();
    r.url = server.baseUrl().resolved(QUrl(QStringLiteral("/stall")));
    r.timeout = std::chrono::milliseconds(200);
    http.start(r, [&](HttpResponse resp) { MainThread::post([&, resp] { got = resp; }); });
    EXPECT_FALSE(got.has_value());
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->outcome, HttpResponse::Outcome::TimedOut);
}

TEST_F(Frame, FailureDescriptionsNeverQuoteThePath)
{
    // A path can hold an installation identity, which must not turn up in an error text. The
    // marker word makes any leak easy to find.
    const QString secret = QStringLiteral("/v1/zirezuv/ranking/me/SECRET-INSTALLATION");
    for (const CannedReply& reply : {CannedReply::drop(), CannedReply::truncated("{\"a\":1}")}) {
        server.on("GET", secret, reply);
        HttpRequest r;
        r.url = server.baseUrl().resolved(QUrl(secret));
        // perform() hands back the response directly, where start() reports through a callback.
        const HttpResponse got = http.perform(r);
        EXPECT_EQ(got.outcome, HttpResponse::Outcome::TransportError);
        EXPECT_FALSE(got.errorDescription.isEmpty());
        EXPECT_FALSE(got.errorDescription.contains(QStringLiteral("SECRET"))) << got.errorDescription.toStdString();
    }
    // Qt names the URL when it refuses one; only the origin may remain.
    HttpRequest bad;
    // Nothing is listening behind this address; the unsupported scheme alone makes the request
    // fail. The check below asks only for failed(), without fixing which outcome it is.
    bad.url = QUrl(QStringLiteral("unknown-scheme://host/v1/SECRET-INSTALLATION"));
    const HttpResponse got = http.perform(bad);
    EXPECT_TRUE(got.failed());
    EXPECT_FALSE(got.errorDescription.contains(QStringLiteral("SECRET"))) << got.errorDescription.toStdString();
}

TEST_F(Frame, ClientShutdownCancelsWhatIsInFlight)
{
    server.on("GET", QStringLiteral("/stall"), CannedReply::stall());
    std::optional<HttpResponse> got;
    {
        // A client of its own, so that its end at the closing brace can be tested while the
        // fixture's client lives on.
        QtHttpClient own;
        HttpRequest r;
        r.url = server.baseUrl().resolved(QUrl(QStringLiteral("/stall")));
        // got is written directly, with no post to the main thread: no event loop runs after the
        // block, so the result must have arrived by the time the client is gone. got is declared
        // outside the block to outlive it.
        own.start(r, [&](HttpResponse resp) { got = resp; });
        // Makes sure the request has reached the server. Otherwise the client might be destroyed
        // before anything was in flight.
        ASSERT_TRUE(server.waitForRequests(1));
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->outcome, HttpResponse::Outcome::Cancelled);
}

} // namespace
} // namespace sz::test
