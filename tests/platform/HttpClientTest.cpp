#include "platform/HttpClient.h"

#include "support/LoopbackConnectProxy.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackTls.h"
#include "support/PeakMemory.h"
#include "support/ScopedEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>

using namespace sz;
using sz::test::CannedReply;
using sz::test::LoopbackConnectProxy;
using sz::test::LoopbackHttpServer;

namespace {

HttpRequest get(const LoopbackHttpServer& server, const char* path)
{
    HttpRequest r;
    r.url = server.baseUrl().resolved(QUrl(QString::fromLatin1(path)));
    return r;
}

} // namespace

TEST(HttpClient, ATricklingServerIsCutOffAtTheDeadline)
{
    LoopbackHttpServer server;
    // A byte every 50 ms keeps the idle time-out from ever firing; the body would take 50 s.
    server.on("GET", QStringLiteral("/slow"), CannedReply::trickle(QByteArray(1000, 'x'), std::chrono::milliseconds(50)));
    QtHttpClient http;
    HttpRequest r = get(server, "/slow");
    r.timeout = std::chrono::milliseconds(2000);
    r.deadline = std::chrono::milliseconds(400);
    const HttpResponse got = http.perform(r);
    EXPECT_EQ(got.outcome, HttpResponse::Outcome::TimedOut);
    EXPECT_TRUE(got.failed());
    EXPECT_FALSE(got.bodyTooLarge);

    // The same server within a wide deadline: the trickle completes.
    server.on("GET", QStringLiteral("/short"), CannedReply::trickle("{\"a\":1}", std::chrono::milliseconds(20)));
    HttpRequest ok = get(server, "/short");
    ok.timeout = std::chrono::milliseconds(2000);
    ok.deadline = std::chrono::milliseconds(20'000);
    const HttpResponse whole = http.perform(ok);
    EXPECT_EQ(whole.outcome, HttpResponse::Outcome::Response);
    EXPECT_EQ(whole.body, QByteArray("{\"a\":1}"));
}

TEST(HttpClient, ABodyOverTheLimitIsCutOffAndReported)
{
    const QByteArray big(3 * 1024 * 1024, 'b');
    const qint64 limit = 64 * 1024;
    const struct {
        const char* name;
        CannedReply reply;
    } cases[] = {
        {"announced length", CannedReply::ok(big)},
        {"no length, ended by closing", CannedReply::unannounced(big)},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server;
        server.on("GET", QStringLiteral("/big"), c.reply);
        QtHttpClient http;
        HttpRequest r = get(server, "/big");
        r.maxBodyBytes = limit;
        const HttpResponse got = http.perform(r);
        EXPECT_TRUE(got.failed()) << c.name;
        EXPECT_TRUE(got.bodyTooLarge) << c.name;
        EXPECT_LE(got.body.size(), limit) << c.name;
        EXPECT_FALSE(got.errorDescription.isEmpty()) << c.name;
    }

    // At the limit is not over it.
    LoopbackHttpServer server;
    server.on("GET", QStringLiteral("/fits"), CannedReply::unannounced(QByteArray(limit, 'f')));
    QtHttpClient http;
    HttpRequest r = get(server, "/fits");
    r.maxBodyBytes = limit;
    const HttpResponse got = http.perform(r);
    EXPECT_EQ(got.outcome, HttpResponse::Outcome::Response);
    EXPECT_FALSE(got.bodyTooLarge);
    EXPECT_EQ(got.body.size(), limit);
}

namespace {

// The sanitizer's quarantine keeps what was freed, so memory is not measured under it.
constexpr bool kMemoryIsOwnAllocator = !test::kPeakMemoryMeaningful;

} // namespace

// Twenty endless responses at once, chunked and without a length: each is cut off at its limit as
// the bytes arrive, and what the client holds meanwhile stays within a small multiple of one limit
// rather than growing with the number of requests.
TEST(HttpClient, EndlessResponsesAreCutOffAtTheLimitWithinBoundedMemory)
{
    // Under the sanitizer memory is not measured, and a smaller limit keeps the run short.
    const qint64 limit = kMemoryIsOwnAllocator ? 1024 * 1024 : 8 * 1024 * 1024;
    const int requests = 20;
    for (const auto kind : {CannedReply::Kind::EndlessChunked, CannedReply::Kind::EndlessUnannounced}) {
        SCOPED_TRACE(int(kind));
        LoopbackHttpServer server;
        server.on("GET", QStringLiteral("/endless"), CannedReply::endless(kind));
        QtHttpClient http;
        test::PeakMemory peak;
        const bool measured = peak.mark() && !kMemoryIsOwnAllocator;

        std::mutex mutex;
        std::condition_variable finished;
        int done = 0;
        QList<HttpResponse::Outcome> outcomes;
        QList<qsizetype> sizes;
        int cutOff = 0;
        for (int i = 0; i < requests; ++i) {
            HttpRequest r = get(server, "/endless");
            r.maxBodyBytes = limit;
            http.start(r, [&](HttpResponse got) {
                std::lock_guard g(mutex);
                outcomes.append(got.outcome);
                sizes.append(got.body.size());
                cutOff += got.bodyTooLarge ? 1 : 0;
                ++done;
                finished.notify_all();
            });
        }
        {
            std::unique_lock g(mutex);
            ASSERT_TRUE(finished.wait_for(g, std::chrono::minutes(2), [&] { return done == requests; }));
        }
        EXPECT_EQ(cutOff, requests);
        EXPECT_EQ(outcomes, QList<HttpResponse::Outcome>(requests, HttpResponse::Outcome::TransportError));
        EXPECT_EQ(sizes, QList<qsizetype>(requests, limit));
        if (measured) {
            const qint64 grown = peak.growthBytes();
            EXPECT_LE(grown, 4 * limit) << "peak grew by " << (grown >> 20) << " MiB";
        }
    }
}

// A server that sends header lines without end: the request fails as soon as the headers pass
// what any real response needs, although bytes never stop moving.
TEST(HttpClient, EndlessHeadersFailTheRequest)
{
    LoopbackHttpServer server;
    server.on("GET", QStringLiteral("/flood"), CannedReply::endless(CannedReply::Kind::HeaderFlood));
    QtHttpClient http;
    HttpRequest r = get(server, "/flood");
    r.deadline = std::chrono::seconds(20);
    const HttpResponse got = http.perform(r);
    EXPECT_EQ(got.outcome, HttpResponse::Outcome::TransportError);
    EXPECT_FALSE(got.bodyTooLarge);
    EXPECT_FALSE(got.errorDescription.isEmpty());
    EXPECT_TRUE(server.waitUntilAllClosed());
}

// Shutting the client down ends whatever is in flight at once: every completion has run (those
// still waiting see Cancelled) and every connection is closed, however the server behaves.
TEST(HttpClient, ShutdownEndsEveryConnectionAtOnce)
{
    const struct {
        const char* name;
        CannedReply reply;
        bool stillWaiting; // a flood of headers may already have failed the request by itself
    } cases[] = {
        {"stalled", CannedReply::stall(), true},
        {"flooding headers", CannedReply::endless(CannedReply::Kind::HeaderFlood), false},
        {"endless body", CannedReply::endless(CannedReply::Kind::EndlessChunked), true},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server;
        server.on("GET", QStringLiteral("/busy"), c.reply);
        std::optional<HttpResponse> got;
        {
            QtHttpClient http;
            HttpRequest r = get(server, "/busy");
            r.maxBodyBytes = qint64(1) << 40;
            http.start(r, [&](HttpResponse answer) { got = std::move(answer); });
            ASSERT_TRUE(server.waitForRequests(1)) << c.name;
        }
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_TRUE(got->failed()) << c.name;
        if (c.stillWaiting) {
            EXPECT_EQ(got->outcome, HttpResponse::Outcome::Cancelled) << c.name;
        }
        EXPECT_TRUE(server.waitUntilAllClosed()) << c.name;
    }
}

// Responses as servers really frame them, byte for byte: each is read to the end its framing
// gives, and one whose framing is broken or cut short fails rather than passing as whole.
TEST(HttpClient, AResponseIsReadAsItsFramingSays)
{
    using Outcome = HttpResponse::Outcome;
    const struct {
        const char* name;
        QByteArray method;
        QByteArray wire;
        Outcome outcome;
        int status;
        QByteArray body;
    } cases[] = {
        {"length", "GET", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", Outcome::Response, 200, "hello"},
        {"length, more sent than announced", "GET", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhello", Outcome::Response, 200, "he"},
        {"chunked, with an extension and a trailer", "GET",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n1\r\n!\r\n0\r\nX-Sum: 1\r\n\r\n", Outcome::Response,
            200, "hello!"},
        {"chunked wins over a length", "GET",
            "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", Outcome::Response, 200, "ok"},
        {"ended by closing", "GET", "HTTP/1.1 200 OK\r\n\r\nuntil the end", Outcome::Response, 200, "until the end"},
        {"bare line feeds", "GET", "HTTP/1.1 404 Not Found\nContent-Length: 2\n\nno", Outcome::Response, 404, "no"},
        {"an interim answer first", "GET", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nc",
            Outcome::Response, 201, "c"},
        {"no content", "GET", "HTTP/1.1 204 No Content\r\n\r\n", Outcome::Response, 204, ""},
        {"HEAD has no body", "HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n", Outcome::Response, 200, ""},
        {"cut short", "GET", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", Outcome::TransportError, 0, ""},
        {"chunked, cut short", "GET", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", Outcome::TransportError, 0, ""},
        {"chunk size not hex", "GET", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n",
            Outcome::TransportError, 0, ""},
        {"chunk without its line end", "GET", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokXX0\r\n\r\n",
            Outcome::TransportError, 0, ""},
        {"two lengths", "GET", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", Outcome::TransportError, 0, ""},
        {"negative length", "GET", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nabc", Outcome::TransportError, 0, ""},
        {"headers cut short", "GET", "HTTP/1.1 200 OK\r\nContent-Le", Outcome::TransportError, 0, ""},
        {"not HTTP", "GET", "SSH-2.0-OpenSSH_9.2\r\n\r\n", Outcome::TransportError, 0, ""},
        {"nothing", "GET", "", Outcome::TransportError, 0, ""},
    };
    LoopbackHttpServer server;
    QtHttpClient http;
    for (const auto& c : cases) {
        server.on(c.method, QStringLiteral("/wire"), CannedReply::raw(c.wire));
        HttpRequest r = get(server, "/wire");
        r.method = c.method;
        const HttpResponse got = http.perform(r);
        EXPECT_EQ(got.outcome, c.outcome) << c.name;
        if (c.outcome != Outcome::Response) {
            EXPECT_FALSE(got.errorDescription.isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(got.status, c.status) << c.name;
        EXPECT_EQ(got.body, c.body) << c.name;
    }
}

// A redirect is followed within the same origin only: one to another host fails without the
// request (and its headers) ever reaching it.
TEST(HttpClient, RedirectsAreFollowedOnlyWithinTheOrigin)
{
    LoopbackHttpServer server;
    LoopbackHttpServer elsewhere;
    server.on("GET", QStringLiteral("/moved"), CannedReply::raw("HTTP/1.1 302 Found\r\nLocation: /here?x=1\r\nContent-Length: 0\r\n\r\n"));
    server.on("GET", QStringLiteral("/here"), CannedReply::ok("arrived"));
    const QByteArray away = elsewhere.baseUrl().resolved(QUrl(QStringLiteral("/there"))).toEncoded();
    server.on("GET", QStringLiteral("/away"), CannedReply::raw("HTTP/1.1 301 Moved\r\nLocation: " + away + "\r\n\r\n"));
    server.on("GET", QStringLiteral("/loop"), CannedReply::raw("HTTP/1.1 307 Again\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n"));
    elsewhere.on("GET", QStringLiteral("/there"), CannedReply::ok("leaked"));
    QtHttpClient http;

    HttpRequest same = get(server, "/moved");
    same.setHeader("Authorization", "Bearer secret");
    const HttpResponse got = http.perform(same);
    EXPECT_EQ(got.outcome, HttpResponse::Outcome::Response);
    EXPECT_EQ(got.body, QByteArray("arrived"));

    HttpRequest other = get(server, "/away");
    other.setHeader("Authorization", "Bearer secret");
    EXPECT_EQ(http.perform(other).outcome, HttpResponse::Outcome::TransportError);
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    EXPECT_EQ(http.perform(get(server, "/loop")).outcome, HttpResponse::Outcome::TransportError);
}

namespace {

// What a streamed request handed to its sink, and how it ended.
struct Streamed {
    HttpResponse response;
    qint64 bytes = 0;
    int pieces = 0;
    bool generated = true; // every piece was the generated pattern at its place
    QByteArray kept;       // the first bytes, for small bodies
};

Streamed stream(HttpClient& http, HttpRequest request, int refuseAtPiece = -1)
{
    auto out = std::make_shared<Streamed>();
    std::promise<void> ended;
    http.startStreaming(
        std::move(request),
        [out, refuseAtPiece](const char* data, qsizetype size) {
            if (out->pieces++ == refuseAtPiece)
                return false;
            out->generated = out->generated && test::isGenerated(data, size, out->bytes);
            if (out->kept.size() < 4096)
                out->kept.append(data, std::min<qsizetype>(size, 4096 - out->kept.size()));
            out->bytes += size;
            return true;
        },
        [out, &ended](HttpResponse r) {
            out->response = std::move(r);
            ended.set_value();
        });
    ended.get_future().wait();
    return *out;
}

} // namespace

// An update package is fetched in this form: 600 MiB pass through the sink in order while the
// client never holds more than a few reads of them.
TEST(HttpClient, AStreamedBodyGoesToItsSinkAsItArrivesAndIsNeverHeldWhole)
{
    const qint64 length = kMemoryIsOwnAllocator ? 64LL << 20 : 600LL << 20;
    for (const bool announced : {false, true}) {
        SCOPED_TRACE(announced ? "announced" : "ended by closing");
        LoopbackHttpServer server;
        server.on("GET", QStringLiteral("/package"), CannedReply::generated(length, announced));
        QtHttpClient http;
        test::PeakMemory peak;
        const bool measured = peak.mark() && !kMemoryIsOwnAllocator;
        HttpRequest r = get(server, "/package");
        r.maxBodyBytes = 1LL << 30;
        const Streamed got = stream(http, r);
        EXPECT_EQ(got.response.outcome, HttpResponse::Outcome::Response) << got.response.errorDescription.toStdString();
        EXPECT_EQ(got.response.status, 200);
        EXPECT_TRUE(got.response.body.isEmpty()) << "a streamed body is not held";
        EXPECT_EQ(got.bytes, length);
        EXPECT_TRUE(got.generated) << "every byte arrived once, in its place";
        if (measured) {
            EXPECT_LE(peak.growthBytes(), 64LL << 20) << "peak grew by " << (peak.growthBytes() >> 20) << " MiB";
        }
    }
}

// Streaming changes where a body goes, nothing else: the limit, the redirect rules and a status
// that is not a success hold as for a body taken whole.
TEST(HttpClient, AStreamedRequestKeepsEveryRuleOfOneTakenWhole)
{
    LoopbackHttpServer server;
    LoopbackHttpServer elsewhere;
    const qint64 limit = 64 * 1024;
    server.on("GET", QStringLiteral("/chunked"),
        CannedReply::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"));
    server.on("GET", QStringLiteral("/moved"),
        CannedReply::raw("HTTP/1.1 302 Found\r\nLocation: /here\r\nContent-Length: 13\r\n\r\nredirect page"));
    server.on("GET", QStringLiteral("/here"), CannedReply::ok("arrived"));
    server.on("GET", QStringLiteral("/missing"), CannedReply::json(404, "not here"));
    server.on("GET", QStringLiteral("/long"), CannedReply::generated(1 << 20, false));
    server.on("GET", QStringLiteral("/announced"), CannedReply::generated(1 << 20, true));
    const QByteArray away = elsewhere.baseUrl().resolved(QUrl(QStringLiteral("/there"))).toEncoded();
    server.on("GET", QStringLiteral("/away"), CannedReply::raw("HTTP/1.1 301 Moved\r\nLocation: " + away + "\r\n\r\n"));
    elsewhere.on("GET", QStringLiteral("/there"), CannedReply::ok("leaked"));
    QtHttpClient http;

    const struct {
        const char* path;
        int refuseAtPiece;
        HttpResponse::Outcome outcome;
        int status;
        bool tooLarge;
        qint64 bytes;
        QByteArray kept; // checked when not empty
    } cases[] = {
        {"/chunked", -1, HttpResponse::Outcome::Response, 200, false, 5, "hello"},
        {"/moved", -1, HttpResponse::Outcome::Response, 200, false, 7, "arrived"}, // the redirect's page is not the body
        {"/missing", -1, HttpResponse::Outcome::Response, 404, false, 0, {}},
        {"/long", -1, HttpResponse::Outcome::TransportError, 200, true, limit, {}},
        {"/announced", -1, HttpResponse::Outcome::TransportError, 200, true, 0, {}}, // refused before a byte
        {"/long", 0, HttpResponse::Outcome::TransportError, 0, false, 0, {}},        // the sink said no
        {"/away", -1, HttpResponse::Outcome::TransportError, 0, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.refuseAtPiece >= 0 ? " (refused)" : ""));
        HttpRequest r = get(server, c.path);
        r.maxBodyBytes = limit;
        const Streamed got = stream(http, r, c.refuseAtPiece);
        EXPECT_EQ(got.response.outcome, c.outcome) << got.response.errorDescription.toStdString();
        if (c.outcome == HttpResponse::Outcome::Response || c.tooLarge) {
            EXPECT_EQ(got.response.status, c.status);
        }
        EXPECT_EQ(got.response.bodyTooLarge, c.tooLarge);
        EXPECT_EQ(got.bytes, c.bytes);
        EXPECT_TRUE(got.response.body.isEmpty());
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(got.kept, c.kept);
        }
    }
    EXPECT_TRUE(elsewhere.requests().isEmpty()) << "nothing went to another origin";
}

// A hostile proxy that answered CONNECT with a head that never ends grew the program from 86 MB
// to 1.55 GB in 23 s: the proxy's answer is held to the limits of a server's head, so the request
// fails once it passes them and the client stops reading.
TEST(HttpClient, AProxyAnsweringConnectWithAnEndlessHeadIsCutOffAsAServersHeadIs)
{
    for (const auto answer : {LoopbackConnectProxy::Answer::EndlessHeaderLine, LoopbackConnectProxy::Answer::EndlessHeaderLines}) {
        SCOPED_TRACE(answer == LoopbackConnectProxy::Answer::EndlessHeaderLine ? "one endless line" : "lines without end");
        LoopbackConnectProxy proxy(answer);
        test::ScopedEnv httpsProxy("https_proxy", proxy.url());
        test::ScopedEnv noProxy("no_proxy", "");
        QtHttpClient http;
        test::PeakMemory peak;
        const bool measured = peak.mark() && !kMemoryIsOwnAllocator;
        HttpRequest r;
        r.url = QUrl(QStringLiteral("https://127.0.0.1:9/feed?id=secret"));
        const HttpResponse got = http.perform(r);
        EXPECT_EQ(got.outcome, HttpResponse::Outcome::TransportError);
        EXPECT_EQ(got.errorDescription, QStringLiteral("The proxy's answer: The response's headers are too large."));
        EXPECT_LT(proxy.endlessBytesSent(), LoopbackConnectProxy::kEndlessAnswerBytes) << "the client stopped reading";
        if (measured) {
            EXPECT_LE(peak.growthBytes(), 32LL << 20) << "peak grew by " << (peak.growthBytes() >> 20) << " MiB";
        }
    }
}

// A request takes the route the system names: through the tunnel of the proxy https_proxy gives
// (to a name only that proxy can reach, too), and straight to the server where no_proxy exempts
// its host. Either way it arrives whole over TLS, the certificate checked against the name asked.
TEST(HttpClient, ARequestGoesThroughTheSystemsProxyUnlessNoProxyExemptsItsHost)
{
    LoopbackHttpServer server(LoopbackHttpServer::Transport::Tls);
    server.on("GET", QStringLiteral("/feed"), CannedReply::ok("fed"));
    LoopbackConnectProxy proxy;
    test::TrustLoopbackCertificate trust;
    test::ScopedEnv httpsProxy("https_proxy", proxy.url());
    const QByteArray port = QByteArray::number(server.port());
    const struct {
        const char* name;
        QByteArray host;
        QByteArray noProxy;
        bool tunnelled;
    } cases[] = {
        {"a name only the proxy reaches", test::kTunnelOnlyHost, "", true},
        {"nothing exempt", "127.0.0.1", "", true},
        {"another host exempt", "127.0.0.1", "example.org,10.0.0.1", true},
        {"this address exempt", "127.0.0.1", "127.0.0.1", false},
        {"this name exempt among others", "localhost", "example.org,localhost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv noProxy("no_proxy", c.noProxy);
        proxy.clear();
        QtHttpClient http;
        HttpRequest r;
        r.url = QUrl(QString::fromLatin1("https://" + c.host + ':' + port + "/feed?id=secret"));
        const HttpResponse got = http.perform(r);
        EXPECT_EQ(got.outcome, HttpResponse::Outcome::Response) << got.errorDescription.toStdString();
        EXPECT_EQ(got.body, QByteArray("fed"));
        const QByteArray tunnel = "CONNECT " + c.host + ':' + port + " HTTP/1.1";
        EXPECT_EQ(proxy.requestLines().join('\n').toStdString(), c.tunnelled ? tunnel.toStdString() : std::string());
    }
    EXPECT_EQ(server.requestsTo(QStringLiteral("/feed")).size(), qsizetype(std::size(cases)));

    // Where the proxy named cannot be reached the request fails rather than going around it, and
    // its text names no path or query.
    test::ScopedEnv gone("https_proxy", "http://127.0.0.1:1");
    test::ScopedEnv none("no_proxy", "");
    QtHttpClient http;
    HttpRequest r;
    r.url = QUrl(QString::fromLatin1("https://127.0.0.1:" + port + "/feed?id=secret"));
    const HttpResponse got = http.perform(r);
    EXPECT_EQ(got.outcome, HttpResponse::Outcome::TransportError);
    EXPECT_FALSE(got.errorDescription.isEmpty());
    EXPECT_FALSE(got.errorDescription.contains(QStringLiteral("secret"))) << got.errorDescription.toStdString();
}

// A SOCKS5 proxy the system names carries the connection as an HTTP proxy's tunnel does: the name
// asked goes to the proxy (so a name only it reaches is reached), and the request arrives whole,
// over TLS with the certificate checked against that name, or plain.
TEST(HttpClient, ARequestGoesThroughTheSystemsSocks5Proxy)
{
    LoopbackHttpServer tls(LoopbackHttpServer::Transport::Tls);
    LoopbackHttpServer plain(LoopbackHttpServer::Transport::Plain);
    for (LoopbackHttpServer* server : {&tls, &plain})
        server->on("GET", QStringLiteral("/feed"), CannedReply::ok("fed"));
    LoopbackConnectProxy proxy(LoopbackConnectProxy::Protocol::Socks5);
    test::TrustLoopbackCertificate trust;
    test::ScopedEnv httpsProxy("https_proxy", proxy.url());
    test::ScopedEnv httpProxy("http_proxy", proxy.url());
    test::ScopedEnv noProxy("no_proxy", "");
    const struct {
        const char* name;
        QByteArray scheme;
        QByteArray host;
        LoopbackHttpServer& server;
    } cases[] = {
        {"over TLS to a name only the proxy reaches", "https", test::kTunnelOnlyHost, tls},
        {"over TLS to an address", "https", "127.0.0.1", tls},
        {"plain to a name only the proxy reaches", "http", test::kTunnelOnlyHost, plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        proxy.clear();
        QtHttpClient http;
        HttpRequest r;
        const QByteArray port = QByteArray::number(c.server.port());
        r.url = QUrl(QString::fromLatin1(c.scheme + "://" + c.host + ':' + port + "/feed?id=secret"));
        const HttpResponse got = http.perform(r);
        EXPECT_EQ(got.outcome, HttpResponse::Outcome::Response) << got.errorDescription.toStdString();
        EXPECT_EQ(got.body, QByteArray("fed"));
        EXPECT_EQ(proxy.requestLines().join('\n').toStdString(), ("SOCKS5 CONNECT " + c.host + ':' + port).toStdString());
    }
    EXPECT_EQ(tls.requestsTo(QStringLiteral("/feed")).size(), 2);
    EXPECT_EQ(plain.requestsTo(QStringLiteral("/feed")).size(), 1);
}
