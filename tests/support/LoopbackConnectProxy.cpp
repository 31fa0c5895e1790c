#include "support/LoopbackConnectProxy.h"

#include "support/LoopbackListener.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QtEndian>

#include <atomic>
#include <mutex>

namespace sz::test {

struct LoopbackConnectProxy::Impl {
    Impl(Answer a, Protocol p) : answer(a), protocol(p) {}
    const Answer answer;
    const Protocol protocol;
    mutable std::mutex mutex;
    QList<QByteArray> lines;
    std::atomic<qint64> endlessSent{0};

    // Writes the head that never ends, a piece whenever the client has taken the last.
    void answerEndlessly(QTcpSocket* client)
    {
        const QByteArray piece = answer == Answer::EndlessHeaderLine
            ? QByteArray(64 * 1024, 'a')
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
            if (protocol == Protocol::Socks5) {
                socks5(client);
                continue;
            }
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
        pipe(client, port, early, "HTTP/1.1 200 Connection established\r\n\r\n",
            "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

    // A SOCKS5 client's greeting (no authentication) and CONNECT request, each read whole before
    // it is answered; anything else ends the connection.
    void socks5(QTcpSocket* client)
    {
        auto asked = std::make_shared<QByteArray>();
        auto greeted = std::make_shared<bool>(false);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, asked, greeted] {
            asked->append(client->readAll());
            const auto byte = [&](qsizetype i) { return quint8(asked->at(i)); };
            if (!*greeted) {
                if (asked->size() < 2 || asked->size() < 2 + byte(1))
                    return;
                if (byte(0) != 5 || !asked->mid(2, byte(1)).contains('\0')) {
                    client->write(QByteArray::fromHex("05ff"));
                    client->disconnectFromHost();
                    return;
                }
                asked->remove(0, 2 + byte(1));
                *greeted = true;
                client->write(QByteArray::fromHex("0500"));
            }
            if (asked->size() < 5)
                return;
            const quint8 type = byte(3);
            const qsizetype addressLength = type == 1 ? 4 : type == 4 ? 16 : type == 3 ? 1 + byte(4) : -1;
            if (byte(0) != 5 || byte(1) != 1 || addressLength < 0) {
                client->write(QByteArray::fromHex("05070001000000000000"));
                client->disconnectFromHost();
                return;
            }
            const qsizetype end = 4 + addressLength + 2;
            if (asked->size() < end)
                return;
            QObject::disconnect(client, &QTcpSocket::readyRead, nullptr, nullptr);
            const QByteArray address = asked->mid(4, addressLength);
            const QByteArray host = type == 3 ? address.mid(1)
                                              : QHostAddress(type == 1 ? QHostAddress(quint32(qFromBigEndian<quint32>(address.constData())))
                                                                       : QHostAddress(reinterpret_cast<const quint8*>(address.constData())))
                                                    .toString()
                                                    .toLatin1();
            const quint16 port = qFromBigEndian<quint16>(asked->constData() + 4 + addressLength);
            {
                std::lock_guard g(mutex);
                lines.append("SOCKS5 CONNECT " + host + ':' + QByteArray::number(port));
            }
            pipe(client, port, asked->mid(end), QByteArray::fromHex("05000001000000000000"), QByteArray::fromHex("05050001000000000000"));
        });
    }

    // Connects to `port` on 127.0.0.1 and, once there, answers the client `ready`, sends on what
    // it sent early and carries bytes both ways until either side ends; `refused` where the port
    // cannot be reached.
    void pipe(QTcpSocket* client, quint16 port, const QByteArray& early, const QByteArray& ready, const QByteArray& refused)
    {
        auto* upstream = new QTcpSocket(client);
        upstream->setProxy(QNetworkProxy::NoProxy);
        QObject::connect(upstream, &QTcpSocket::connected, client, [client, upstream, early, ready] {
            client->write(ready);
            if (!early.isEmpty())
                upstream->write(early);
            QObject::connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] { upstream->write(client->readAll()); });
            QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
            if (client->bytesAvailable() > 0)
                upstream->write(client->readAll());
        });
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        QObject::connect(upstream, &QTcpSocket::errorOccurred, client, [client, upstream, refused](QAbstractSocket::SocketError) {
            if (upstream->state() != QAbstractSocket::ConnectedState)
                client->write(refused);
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

LoopbackConnectProxy::LoopbackConnectProxy(Answer answer) : d(std::make_unique<Impl>(answer, Protocol::Http)) {}

LoopbackConnectProxy::LoopbackConnectProxy(Protocol protocol) : d(std::make_unique<Impl>(Answer::Tunnel, protocol)) {}

LoopbackConnectProxy::~LoopbackConnectProxy() = default;

QByteArray LoopbackConnectProxy::url() const
{
    return (d->protocol == Protocol::Socks5 ? "socks5://127.0.0.1:" : "http://127.0.0.1:") + QByteArray::number(d->listener.port());
}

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
