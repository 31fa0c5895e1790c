#pragma once

// The program's HTTP client is written here on Qt's sockets, not taken from Qt's network access
// manager, which had carried every request before:
// - What a server sends is bounded as it arrives. Qt's manager holds a response's head whole,
//   however long, before anyone sees it, and buffers its body ahead of the reader, so a server
//   that floods headers or sends an endless or unannounced body filled memory first. Here a head is cut off
//   at 64 KiB or 256 lines and a body at the request's limit, and a proxy's answer to CONNECT is
//   held to the same limits (Qt's socket also kept that answer whole until its head ended).
// - Shutting down is prompt: the destructor closes every connection at once, where Qt's own
//   network thread kept the application waiting seconds for a stalled server.
// - Every limit has one place: the time-out, the deadline, the body limit, the memory all requests
//   in flight may hold together, the head caps, the same-origin redirects and the proxy's route
//   are the rules of this client, not settings spread between Qt's objects and its callers.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace sz {

// One HTTP request. Headers are sent in the order given; nothing else is added apart from what the
// protocol needs (Host, Content-Length, Connection).
struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Idle time-out: the request fails when no byte moves in either direction for this long.
    std::chrono::milliseconds timeout{60000};
    // Total deadline: the request fails when it has not completed this long after it started,
    // however steadily a server trickles bytes.
    std::chrono::milliseconds deadline{120000};
    // The largest response body taken in. A longer one is cut off as soon as it passes the limit
    // (or at once when its announced length does): the request fails with bodyTooLarge set.
    qint64 maxBodyBytes = 32 * 1024 * 1024;

    void setHeader(const QByteArray& name, const QByteArray& value) { headers.append({name, value}); }
};

// What came back: either an HTTP response (any status, with its body) or a failure without one.
struct HttpResponse {
    enum class Outcome {
        Response,       // an HTTP response arrived; status and body are set
        TransportError, // no (complete) response: refused, reset, closed mid-body, TLS, bad URL
        TimedOut,       // nothing moved for the request's time-out, or its deadline passed
        Cancelled,      // the client shut down before an answer
        NotHttp,        // an answer that is not HTTP (another URL scheme; QtHttpClient speaks only
                        // http and https and refuses any other as a TransportError)
    };

    Outcome outcome = Outcome::TransportError;
    int status = 0;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // A readable description of a failure ("The request timed out.", "Connection refused", ...).
    QString errorDescription;
    // The body passed the request's maxBodyBytes: the transfer was cut off (outcome
    // TransportError); `body` holds the first maxBodyBytes bytes, `status` the status if one came.
    bool bodyTooLarge = false;

    bool isHttp() const { return outcome == Outcome::Response; }
    bool failed() const { return outcome != Outcome::Response && outcome != Outcome::NotHttp; }
    bool hasStatus(int s) const { return isHttp() && status == s; }
    bool isSuccess() const { return isHttp() && status >= 200 && status <= 299; }
    std::optional<QByteArray> header(const QByteArray& name) const
    {
        for (const auto& [k, v] : headers)
            if (k.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return std::nullopt;
    }
};

// Asynchronous HTTP(S). The Linux implementation runs every request on one network thread of its
// own, so neither the caller's thread nor the main thread is ever blocked by the network.
// Redirects are followed only within the same origin, so headers never travel to another host.
// What a response may make endless is bounded: its head (64 KiB, 256 lines), its body (the
// request's limit, taken as it arrives) and, over all requests in flight together, the memory
// their bodies hold (twice the largest limit: past that, a request waits for room).
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;
    // Takes the next bytes of a body; false stops the transfer, which then fails.
    using BodySink = std::function<bool(const char* data, qsizetype size)>;

    virtual ~HttpClient() = default;

    // Starts the request and returns at once. `done` runs exactly once, on the network thread.
    virtual void start(HttpRequest request, Completion done) = 0;

    // The same, with a success's body (2xx) handed to `sink` as it arrives instead of held, so a
    // body of any length costs no more memory than a read: `sink` runs on the network thread, in
    // order, and `done` after its last call, with an empty body. The request's maxBodyBytes,
    // time-out, deadline and redirect rules hold as for start(); past maxBodyBytes the transfer is
    // cut off (bodyTooLarge) and `sink` has had the first maxBodyBytes bytes. A body of another
    // status is dropped. A sink that says false ends the request as a TransportError.
    // The default hands the whole body over at the end (for clients that cannot do better, such
    // as test doubles); QtHttpClient streams.
    virtual void startStreaming(HttpRequest request, BodySink sink, Completion done);

    // Starts the request and waits for its answer. Only for worker threads: never call it on the
    // main thread, which must stay responsive while a server stalls.
    HttpResponse perform(HttpRequest request);

    // The process-wide client (created on first use, shut down when the application ends).
    static HttpClient& shared();
    // Replaces the shared client (tests); nullptr restores the default one.
    static void setShared(HttpClient* client);
};

// HTTP/1.1 on Qt's sockets (one connection per request), usable on its own (tests make their own
// instances). A connection takes the route the system's proxy settings name for its origin
// (https_proxy, http_proxy and no_proxy, or the desktop's own): a tunnel through an HTTP proxy
// (CONNECT) or a SOCKS5 one, else straight to the server.
class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override; // closes every connection at once (completions see Cancelled), then stops
    void start(HttpRequest request, Completion done) override;
    void startStreaming(HttpRequest request, BodySink sink, Completion done) override;

private:
    struct Impl;
    Impl* d;
};

} // namespace sz
