#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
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
        case '[': ++depth; pendingKey = false; break;
        case '}':
        case ']': --depth; pendingKey = false; break;
        case ' ': case '\n': case '\r': case '\t': break;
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

struct LoopbackHttpServer::Impl {
    QThread thread;
    QTcpServer* server = nullptr; // lives on `thread`
    quint16 port = 0;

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
        case CannedReply::Kind::Stall:
            return;
        case CannedReply::Kind::Drop:
            s->abort();
            return;
        case CannedReply::Kind::TruncateBody: {
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: "
                + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
            s->write(head + reply.body.left(reply.body.size() / 2));
            s->flush();
            s->waitForBytesWritten(1000);
            s->abort();
            return;
        }
        case CannedReply::Kind::Trickle: {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: "
                + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n");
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
};

LoopbackHttpServer::LoopbackHttpServer() : d(std::make_unique<Impl>())
{
    d->thread.setObjectName(QStringLiteral("loopback-http"));
    d->thread.start();
    Impl* impl = d.get();
    // The server object is made on the server's thread, so its sockets live there too.
    auto* anchor = new QObject;
    anchor->moveToThread(&d->thread);
    QMetaObject::invokeMethod(
        anchor,
        [impl, anchor] {
            impl->server = new QTcpServer(anchor);
            QObject::connect(impl->server, &QTcpServer::newConnection, impl->server, [impl] { impl->accept(); });
            impl->server->listen(QHostAddress::LocalHost, 0);
            impl->port = impl->server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    QObject::connect(&d->thread, &QThread::finished, anchor, &QObject::deleteLater);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    closeAll();
    Impl* impl = d.get();
    QMetaObject::invokeMethod(
        impl->server,
        [impl] {
            impl->server->close();
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

qint64 LoopbackHttpServer::endlessBytesSent() const { return d->endlessSent.load(); }

bool LoopbackHttpServer::waitUntilAllClosed(int timeoutMs) const
{
    std::unique_lock g(d->mutex);
    return d->arrived.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return d->connected == 0; });
}

QUrl LoopbackHttpServer::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(d->port)); }
quint16 LoopbackHttpServer::port() const { return d->port; }

void LoopbackHttpServer::on(const QByteArray& method, const QString& path, QList<CannedReply> replies)
{
    std::lock_guard g(d->mutex);
    d->routes.insert(method + ' ' + path.toUtf8(), std::move(replies));
}

void LoopbackHttpServer::acceptAllPosts(int status)
{
    for (const char* p : {"/v1/zirezuv/telemetry", "/v1/zirezuv/ranking", "/v1/zirezuv/benchmark/submit", "/v1/zirezuv/suggestions",
                          "/v1/manager/accepted-suggestions/ack", "/v1/manager/ranking", "/v1/zirezuv/accepted-suggestions/ack",
                          "/v1/zirezuv/uninstall", "/v1/notices/read", "/v1/zirezuv/update-downloaded", "/v1/zirezuv/easter-egg",
                          "/v1/zirezuv/achievement", "/api/maintenance-error"})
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
    QMetaObject::invokeMethod(
        impl->server,
        [impl] {
            for (const QPointer<QTcpSocket>& s : impl->open)
                if (s)
                    s->abort();
            impl->open.clear();
        },
        Qt::BlockingQueuedConnection);
}

} // namespace sz::test
