#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace sz::test {

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;                        // as sent: "/v1/notices?app=zirezuv&..."
    QString path;                             // percent-decoded, without the query
    QByteArray rawPath;                       // as sent, without the query
    QList<std::pair<QString, QString>> query; // percent-decoded, in order
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    std::optional<QByteArray> header(const QByteArray& name) const;
    std::optional<QString> queryValue(const QString& name) const;
    // The names of the body's top-level members, in the order they appear in the text.
    QStringList bodyMemberOrder() const;
    QJsonValue json() const;
};

// What the server does with a request.
struct CannedReply {
    enum class Kind {
        Respond,            // status line, headers, the whole body
        Stall,              // reads the request and never answers
        Drop,               // closes the connection without answering
        TruncateBody,       // announces the whole body, sends half of it and closes
        Trickle,            // announces the whole body, then sends it one byte every `interval`
        Unannounced,        // the whole body without a Content-Length, ended by closing
        EndlessChunked,     // a chunked body that never ends, sent as fast as it is read
        EndlessUnannounced, // a body without a length that never ends, sent as fast as it is read
        HeaderFlood,        // a status line, then header lines without end
        Raw,                // `body` as it is (status line and headers included), then closes
        Generated,          // `length` bytes of generatedByte(), made as they are sent (never held
                            // whole), announced or ended by closing
    };
    Kind kind = Kind::Respond;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    std::chrono::milliseconds interval{0};
    qint64 length = 0;
    bool announced = true;

    static CannedReply json(int status, QByteArray body) { return {Kind::Respond, status, std::move(body)}; }
    static CannedReply ok(QByteArray body = "{}") { return json(200, std::move(body)); }
    static CannedReply withStatus(int status) { return json(status, {}); }
    static CannedReply stall() { return {Kind::Stall, 0, {}}; }
    static CannedReply drop() { return {Kind::Drop, 0, {}}; }
    static CannedReply truncated(QByteArray fullBody) { return {Kind::TruncateBody, 200, std::move(fullBody)}; }
    static CannedReply trickle(QByteArray body, std::chrono::milliseconds every)
    {
        return {Kind::Trickle, 200, std::move(body), "application/json", every};
    }
    static CannedReply unannounced(QByteArray body) { return {Kind::Unannounced, 200, std::move(body)}; }
    static CannedReply endless(Kind kind) { return {kind, 200, {}}; }
    static CannedReply raw(QByteArray bytes) { return {Kind::Raw, 0, std::move(bytes)}; }
    static CannedReply generated(qint64 length, bool announced)
    {
        CannedReply r{Kind::Generated, 200, {}, "application/octet-stream"};
        r.length = length;
        r.announced = announced;
        return r;
    }
};

// The byte a Generated body has at `offset`: a pattern of period kGeneratedPeriod (251 × 256
// bytes) that does not repeat within 251 bytes, so a piece that arrives out of place or twice is
// seen.
inline constexpr qint64 kGeneratedPeriod = 251 * 256;
inline char generatedByte(qint64 offset) { return char((offset % 251) ^ (offset / 251 % 256)); }
// One period of the pattern, from offset 0.
const QByteArray& generatedPeriod();
// Whether `data` is the pattern's bytes from `offset` on.
bool isGenerated(const char* data, qsizetype size, qint64 offset);

// A small HTTP/1.1 server on 127.0.0.1 (a free port) on a thread of its own, so tests can drive
// the service client over a real connection. Replies are scripted per method and path; each path
// plays its replies in order and repeats the last one. Unscripted requests get 404. Over TLS it
// shows the loopback certificate (LoopbackTls.h), which a test trusts for the length of a scope.
class LoopbackHttpServer {
public:
    enum class Transport { Plain, Tls };

    explicit LoopbackHttpServer(Transport transport = Transport::Plain);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>" ("https://" over TLS)
    QUrl baseUrl() const;
    quint16 port() const;

    // `path` is the decoded path without the query, e.g. "/v1/zirezuv/telemetry".
    void on(const QByteArray& method, const QString& path, QList<CannedReply> replies);
    void on(const QByteArray& method, const QString& path, CannedReply reply) { on(method, path, QList<CannedReply>{reply}); }
    // Answers 2xx "{}" to every POST of the service's report paths.
    void acceptAllPosts(int status = 200);

    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requestsTo(const QString& path) const;
    int requestCount() const;
    // Waits (without an event loop of the caller's) until at least `n` requests arrived.
    bool waitForRequests(int n, int timeoutMs = 5000) const;
    void clearRequests();
    // Closes every open connection, stalled ones included.
    void closeAll();
    // Bytes written so far by the endless replies, all connections together.
    qint64 endlessBytesSent() const;
    // Waits (without an event loop of the caller's) until every connection a client opened has
    // been closed, by either side.
    bool waitUntilAllClosed(int timeoutMs = 5000) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace sz::test
