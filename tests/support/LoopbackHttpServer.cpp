#include "support/LoopbackHttpServer.h"

#include "support/LoopbackListener.h"
#include "support/LoopbackTls.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace sz::test {

std::optional<QByteArray> RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

std::optional<QString> RecordedRequest::queryValue(const QString& name) const
{
    for (const auto& [k, v] : query)
        if (k == name)
            return v;
    return std::nullopt;
}

QStringList RecordedRequest::bodyMemberOrder() const
{
    // A small scan of the top-level object: a string at depth 1 followed by ':' is a member name.
    QStringList names;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    QByteArray current;
    int stringDepth = 0;
    bool pendingKey = false;
    QByteArray lastString;
    for (char c : body) {
        if (inString) {
            if (escaped) {
                escaped = false;
                current.append(c);
            } else if (c == '\\') {
                escaped = true;
                current.append(c);
            } else if (c == '"') {
                inString = false;
                lastString = current;
                pendingKey = stringDepth == 1;
            } else {
                current.append(c);
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            current.clear();
            stringDepth = depth;
            break;
        case ':':
            if (pendingKey)
                names.append(QString::fromUtf8(lastString));
            pendingKey = false;
            break;
        case '{':
        case '[':
            ++depth;
            pendingKey = false;
            break;
        case '}':
        case ']':
            --depth;
            pendingKey = false;
            break;
        case ' ':
        case '\n':
        case '\r':
        case '\t': break;
        default: pendingKey = false;
        }
    }
    return names;
}

QJsonValue RecordedRequest::json() const
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject())
        return doc.object();
    if (doc.isArray())
        return doc.array();
    return {};
}

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Statuses whose responses never carry a body.
bool bodyless(int status) { return status == 204 || status == 304 || (status >= 100 && status < 200); }

} // namespace

const QByteArray& generatedPeriod()
{
    static const QByteArray block = [] {
        QByteArray b(qsizetype(kGeneratedPeriod), Qt::Uninitialized);
        for (qint64 i = 0; i < kGeneratedPeriod; ++i)
            b[qsizetype(i)] = generatedByte(i);
        return b;
    }();
    return block;
}

bool isGenerated(const char* data, qsizetype size, qint64 offset)
{
    const QByteArray& block = generatedPeriod();
    while (size > 0) {
        const qint64 at = offset % kGeneratedPeriod;
        const qsizetype n = qsizetype(std::min<qint64>(size, kGeneratedPeriod - at));
        if (std::memcmp(data, block.constData() + at, size_t(n)) != 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

struct LoopbackHttpServer::Impl {
    explicit Impl(bool overTls) : tls(overTls), listener(QStringLiteral("loopback-http"), [this](QObject* parent) { return make(parent); })
    {
    }

    QTcpServer* make(QObject* parent)
    {
        QTcpServer* s = nullptr;
        if (tls) {
            auto* secure = new QSslServer(parent);
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            c.setLocalCertificate(loopbackCertificate());
            c.setPrivateKey(loopbackKey());
            c.setPeerVerifyMode(QSslSocket::VerifyNone);
            secure->setSslConfiguration(c);
            s = secure;
        } else {
            s = new QTcpServer(parent);
        }
        // A connection is taken once it is ready: at once, or over TLS after its handshake.
        QObject::connect(s, &QTcpServer::pendingConnectionAvailable, s, [this] { accept(); });
        return s;
    }

    const bool tls;

    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    QMap<QByteArray, QList<CannedReply>> routes; // "METHOD path" -> replies
    QList<RecordedRequest> log;
    QList<QPointer<QTcpSocket>> open; // on `thread`
    std::atomic<qint64> endlessSent{0};
    int connected = 0; // under `mutex`

    // Keeps the socket's outgoing buffer topped up with `piece` for as long as the peer reads.
    void pour(QTcpSocket* s, QByteArray piece)
    {
        auto topUp = [this, s, piece] {
            while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * piece.size()) {
                s->write(piece);
                endlessSent += piece.size();
            }
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, topUp);
        topUp();
    }

    // Sends `length` generated bytes as fast as the peer reads them, then closes.
    void pourGenerated(QTcpSocket* s, qint64 length)
    {
        // Whole periods from offset 0, so every piece is the same shared block.
        auto sent = std::make_shared<qint64>(0);
        auto topUp = [s, sent, length] {
            while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * kGeneratedPeriod && *sent < length) {
                const qint64 n = std::min(kGeneratedPeriod, length - *sent);
                s->write(n == kGeneratedPeriod ? generatedPeriod() : generatedPeriod().left(qsizetype(n)));
                *sent += n;
            }
            if (*sent >= length && s->state() == QAbstractSocket::ConnectedState)
                s->disconnectFromHost();
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, topUp);
        topUp();
    }

    CannedReply next(const QByteArray& method, const QString& path)
    {
        std::lock_guard g(mutex);
        auto it = routes.find(method + ' ' + path.toUtf8());
        if (it == routes.end() || it->isEmpty())
            return CannedReply::json(404, R"({"error":"not found"})");
        CannedReply r = it->first();
        if (it->size() > 1)
            it->removeFirst();
        return r;
    }

    void record(RecordedRequest r)
    {
        {
            std::lock_guard g(mutex);
            log.append(std::move(r));
        }
        arrived.notify_all();
    }

    void accept()
    {
        QTcpServer* server = listener.server();
        while (QTcpSocket* s = server->nextPendingConnection()) {
            open.append(s);
            {
                std::lock_guard g(mutex);
                ++connected;
            }
            QObject::connect(s, &QObject::destroyed, server, [this] {
                {
                    std::lock_guard g(mutex);
                    --connected;
                }
                arrived.notify_all();
            });
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                buffer->append(s->readAll());
                serve(s, *buffer);
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    // Answers every complete request in `buffer`.
    void serve(QTcpSocket* s, QByteArray& buffer)
    {
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            qsizetype length = 0;
            RecordedRequest r;
            if (lines.isEmpty())
                return;
            const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
            if (requestLine.size() < 2) {
                s->abort();
                return;
            }
            r.method = requestLine[0];
            r.target = requestLine[1];
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                r.headers.append({name, value});
                if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                    length = value.toLongLong();
            }
            if (buffer.size() < end + 4 + length)
                return; // the body is still on its way
            r.body = buffer.mid(end + 4, length);
            buffer.remove(0, end + 4 + length);

            const qsizetype q = r.target.indexOf('?');
            r.rawPath = q < 0 ? r.target : r.target.left(q);
            r.path = QUrl::fromPercentEncoding(r.rawPath);
            if (q >= 0) {
                for (const QByteArray& item : r.target.mid(q + 1).split('&')) {
                    if (item.isEmpty())
                        continue;
                    const qsizetype eq = item.indexOf('=');
                    const QByteArray k = eq < 0 ? item : item.left(eq);
                    const QByteArray v = eq < 0 ? QByteArray() : item.mid(eq + 1);
                    r.query.append({QUrl::fromPercentEncoding(k), QUrl::fromPercentEncoding(v)});
                }
            }
            const CannedReply reply = next(r.method, r.path);
            record(r);
            respond(s, reply);
            if (reply.kind != CannedReply::Kind::Respond)
                return;
        }
    }

    void respond(QTcpSocket* s, const CannedReply& reply)
    {
        switch (reply.kind) {
        case CannedReply::Kind::Stall: return;
        case CannedReply::Kind::Drop: s->abort(); return;
        case CannedReply::Kind::TruncateBody: {
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType
                + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
            s->write(head + reply.body.left(reply.body.size() / 2));
            s->flush();
            s->waitForBytesWritten(1000);
            s->abort();
            return;
        }
        case CannedReply::Kind::Trickle: {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType
                + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n");
            auto* timer = new QTimer(s);
            auto sent = std::make_shared<qsizetype>(0);
            QObject::connect(timer, &QTimer::timeout, s, [s, timer, sent, body = reply.body] {
                if (*sent >= body.size()) {
                    timer->stop();
                    s->disconnectFromHost();
                    return;
                }
                s->write(body.mid((*sent)++, 1));
            });
            timer->start(int(std::max<qint64>(1, reply.interval.count())));
            return;
        }
        case CannedReply::Kind::EndlessChunked: {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n\r\n");
            const QByteArray data(16 * 1024, 'e');
            pour(s, QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
            return;
        }
        case CannedReply::Kind::EndlessUnannounced:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
            pour(s, QByteArray(16 * 1024, 'u'));
            return;
        case CannedReply::Kind::HeaderFlood: {
            s->write("HTTP/1.1 200 OK\r\n");
            QByteArray lines;
            for (int i = 0; lines.size() < 16 * 1024; ++i)
                lines += "X-Flood-" + QByteArray::number(i) + ": " + QByteArray(100, 'h') + "\r\n";
            pour(s, lines);
            return;
        }
        case CannedReply::Kind::Raw:
            s->write(reply.body);
            s->disconnectFromHost();
            return;
        case CannedReply::Kind::Generated: {
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType + "\r\n";
            if (reply.announced)
                head += "Content-Length: " + QByteArray::number(reply.length) + "\r\n";
            s->write(head + "Connection: close\r\n\r\n");
            pourGenerated(s, reply.length);
            return;
        }
        case CannedReply::Kind::Unannounced:
            s->write("HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n\r\n" + reply.body);
            s->disconnectFromHost();
            return;
        case CannedReply::Kind::Respond: {
            const bool noBody = bodyless(reply.status);
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
            if (!noBody) {
                out += "Content-Type: " + reply.contentType + "\r\n";
                out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
            }
            out += "Connection: close\r\n\r\n";
            if (!noBody)
                out += reply.body;
            s->write(out);
            s->disconnectFromHost();
            return;
        }
        }
    }

    // Declared last: made once all the above is, and gone (its thread ended, its sockets with it)
    // before any of it.
    LoopbackListener listener;
};

LoopbackHttpServer::LoopbackHttpServer(Transport transport) : d(std::make_unique<Impl>(transport == Transport::Tls)) {}

LoopbackHttpServer::~LoopbackHttpServer() { closeAll(); }

qint64 LoopbackHttpServer::endlessBytesSent() const { return d->endlessSent.load(); }

bool LoopbackHttpServer::waitUntilAllClosed(int timeoutMs) const
{
    std::unique_lock g(d->mutex);
    return d->arrived.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return d->connected == 0; });
}

QUrl LoopbackHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(d->tls ? QStringLiteral("https") : QStringLiteral("http")).arg(d->listener.port()));
}
quint16 LoopbackHttpServer::port() const { return d->listener.port(); }

void LoopbackHttpServer::on(const QByteArray& method, const QString& path, QList<CannedReply> replies)
{
    std::lock_guard g(d->mutex);
    d->routes.insert(method + ' ' + path.toUtf8(), std::move(replies));
}

void LoopbackHttpServer::acceptAllPosts(int status)
{
    for (const char* p : {"/v1/zirezuv/telemetry", "/v1/zirezuv/ranking", "/v1/zirezuv/benchmark/submit", "/v1/zirezuv/suggestions",
             "/v1/manager/accepted-suggestions/ack", "/v1/manager/ranking", "/v1/zirezuv/accepted-suggestions/ack", "/v1/zirezuv/uninstall",
             "/v1/notices/read", "/v1/zirezuv/update-downloaded", "/v1/zirezuv/easter-egg", "/v1/zirezuv/achievement",
             "/api/maintenance-error"})
        on("POST", QString::fromLatin1(p), CannedReply::json(status, "{}"));
}

QList<RecordedRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard g(d->mutex);
    return d->log;
}

QList<RecordedRequest> LoopbackHttpServer::requestsTo(const QString& path) const
{
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : requests())
        if (r.path == path)
            out.append(r);
    return out;
}

int LoopbackHttpServer::requestCount() const
{
    std::lock_guard g(d->mutex);
    return int(d->log.size());
}

bool LoopbackHttpServer::waitForRequests(int n, int timeoutMs) const
{
    std::unique_lock g(d->mutex);
    return d->arrived.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return d->log.size() >= n; });
}

void LoopbackHttpServer::clearRequests()
{
    std::lock_guard g(d->mutex);
    d->log.clear();
}

void LoopbackHttpServer::closeAll()
{
    Impl* impl = d.get();
    impl->listener.run([impl] {
        for (const QPointer<QTcpSocket>& s : impl->open)
            if (s)
                s->abort();
        impl->open.clear();
    });
}

} // namespace sz::test
