#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

namespace sz::test {

// A small HTTP proxy on 127.0.0.1 (a free port) that only tunnels, as the proxy an https_proxy
// names does, on a thread of its own. Each CONNECT opens a tunnel to the port it names on
// 127.0.0.1, whatever host it names, so a request to a name no resolver knows (kTunnelOnlyHost)
// arrives only by the proxy. Every request line it is sent is kept; one other than CONNECT is
// answered 405. A hostile one answers CONNECT with a head that never ends instead (at most
// kEndlessAnswerBytes, as fast as the client reads), as one endless header line or as header
// lines without end. The SOCKS5 one tunnels the same way: it takes a client that offers no
// authentication, and its CONNECT to a name, an IPv4 or an IPv6 address.
class LoopbackConnectProxy {
public:
    enum class Answer { Tunnel, EndlessHeaderLine, EndlessHeaderLines };
    enum class Protocol { Http, Socks5 };
    static constexpr qint64 kEndlessAnswerBytes = 256LL << 20;

    explicit LoopbackConnectProxy(Answer answer = Answer::Tunnel);
    explicit LoopbackConnectProxy(Protocol protocol);
    ~LoopbackConnectProxy();
    LoopbackConnectProxy(const LoopbackConnectProxy&) = delete;
    LoopbackConnectProxy& operator=(const LoopbackConnectProxy&) = delete;

    // "http://127.0.0.1:<port>" (or "socks5://127.0.0.1:<port>"), as https_proxy takes it.
    QByteArray url() const;
    // "CONNECT tunnel-only.test:4443 HTTP/1.1" (the SOCKS5 one: "SOCKS5 CONNECT
    // tunnel-only.test:4443"), in the order they came.
    QList<QByteArray> requestLines() const;
    void clear();
    // What the hostile proxy wrote of its endless answers so far.
    qint64 endlessBytesSent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace sz::test
