#include "support/LoopbackConnectProxy.h"

#include "support/LoopbackListener.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>

#include <atomic>
#include <mutex>

namespace sz::test {

struct LoopbackConnectProxy::Impl {
    explicit Impl(Answer a) : answer(a) {}
    const Answer answer;
    mutable std::mutex mutex;
    QList<QByteArray> lines;
    std::atomic<qint64> endlessSent{0};

    // Writes the head that never ends, a piece whenever the client has taken the last.
    void answerEndlessly(QTcpSocket* client)
    {
        const QByteArray piece = answer == Answer::EndlessHeaderLine ? QByteArray(64 * 1024, 'a')
                                                                      : QByteArray("X-Padding: " + QByteArray(100, 'a') + "\r\n").repeated(600);
        auto more = [this, client, piece] {
            while (client->state() == QAbstractSocket::ConnectedState && client->bytesToWrite() < 256 * 1024
                && endlessSent < kEndlessAnswerBytes) {
                client->write(piece);
                endlessSent += piece.size();
            }
        };
        QObject::connect(client, &QTcpSocket::bytesWritten, client, more);
        client->write(answer == Answer::EndlessHeaderLine ? "HTTP/1.1 200 Connection established\r\nX-Padding: "
                                                          : "HTTP/1.1 200 Connection established\r\n");
        more();
    }

    void accept()
    {
        while (QTcpSocket* client = listener.server()->nextPendingConnection()) {
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            auto head = std::make_shared<QByteArray>();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, head] {
                head->append(client->readAll());
                const qsizetype end = head->indexOf("\r\n\r\n");
                if (end < 0) {
                    if (head->size() > 64 * 1024)
                        client->abort();
                    return;
                }
                QObject::disconnect(client, &QTcpSocket::readyRead, nullptr, nullptr);
                const QByteArray line = head->left(head->indexOf("\r\n"));
                {
                    std::lock_guard g(mutex);
                    lines.append(line);
                }
                if (answer == Answer::Tunnel)
                    tunnel(client, line, head->mid(end + 4));
                else
                    answerEndlessly(client);
            });
        }
    }

    // Opens the tunnel a CONNECT line asks for and carries bytes both ways until either side ends.
    void tunnel(QTcpSocket* client, const QByteArray& line, const QByteArray& early)
    {
        const QList<QByteArray> parts = line.split(' ');
        const qsizetype colon = parts.value(1).lastIndexOf(':');
        bool numeric = false;
        const quint16 port = colon > 0 ? parts[1].mid(colon + 1).toUShort(&numeric) : 0;
        if (parts.value(0) != "CONNECT" || !numeric) {
            client->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        auto* upstream = new QTcpSocket(client);
        upstream->setProxy(QNetworkProxy::NoProxy);
        QObject::connect(upstream, &QTcpSocket::connected, client, [client, upstream, early] {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            if (!early.isEmpty())
                upstream->write(early);
            QObject::connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] { upstream->write(client->readAll()); });
            QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
            if (client->bytesAvailable() > 0)
                upstream->write(client->readAll());
        });
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        QObject::connect(upstream, &QTcpSocket::errorOccurred, client, [client, upstream](QAbstractSocket::SocketError) {
            if (upstream->state() != QAbstractSocket::ConnectedState)
                client->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            client->disconnectFromHost();
        });
        QObject::connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
        upstream->connectToHost(QHostAddress::LocalHost, port);
    }

    // Declared last: gone (its thread ended, every socket with it) before the above.
    LoopbackListener listener{QStringLiteral("loopback-proxy"), [this](QObject* parent) {
                                  auto* server = new QTcpServer(parent);
                                  QObject::connect(server, &QTcpServer::newConnection, server, [this] { accept(); });
                                  return server;
                              }};
};

LoopbackConnectProxy::LoopbackConnectProxy(Answer answer) : d(std::make_unique<Impl>(answer)) {}

LoopbackConnectProxy::~LoopbackConnectProxy() = default;

QByteArray LoopbackConnectProxy::url() const { return "http://127.0.0.1:" + QByteArray::number(d->listener.port()); }

QList<QByteArray> LoopbackConnectProxy::requestLines() const
{
    std::lock_guard g(d->mutex);
    return d->lines;
}

qint64 LoopbackConnectProxy::endlessBytesSent() const { return d->endlessSent; }

void LoopbackConnectProxy::clear()
{
    std::lock_guard g(d->mutex);
    d->lines.clear();
}

} // namespace sz::test
