#include "platform/HttpClient.h"

#include "HttpWire.h"

#include <QCoreApplication>
#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <future>
#include <list>
#include <memory>
#include <mutex>

namespace sz {

namespace {

// What a connection may hold of a response before the client takes it: past this, Qt stops
// reading the socket and the server waits.
constexpr qint64 kSocketBufferBytes = 64 * 1024;
// The most taken from a socket in one step.
constexpr qint64 kReadStepBytes = 64 * 1024;
// A body of unknown length starts with this much room and doubles as it grows (up to its limit).
constexpr qint64 kFirstRoomBytes = 256 * 1024;
// Same-origin redirects followed in a row before the request fails.
constexpr int kMaxRedirects = 10;

// Descriptions of some failures may quote the URL; its path and query may hold an identifier, so
// only the origin is kept.
QString withoutPath(QString description, const QUrl& url)
{
    const QString origin
        = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString(QUrl::StripTrailingSlash);
    for (const QString& form : {url.toString(), QString::fromUtf8(url.toEncoded()), url.toDisplayString(), url.path(),
             QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority))})
        if (!form.isEmpty() && form != QLatin1String("/"))
            description.replace(form, origin);
    return description;
}

HttpResponse failure(HttpResponse::Outcome outcome, QString description)
{
    HttpResponse r;
    r.outcome = outcome;
    r.errorDescription = std::move(description);
    return r;
}

HttpResponse cancelled() { return failure(HttpResponse::Outcome::Cancelled, QStringLiteral("cancelled")); }

bool isHttps(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }
bool isHttpScheme(const QUrl& url) { return isHttps(url) || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0; }
int portOf(const QUrl& url) { return url.port(isHttps(url) ? 443 : 80); }

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && portOf(a) == portOf(b);
}

// The route the system names for `url`: the first proxy that can carry a connection (an HTTP
// proxy by CONNECT, or SOCKS5) of libproxy's reading of https_proxy (or http_proxy) and no_proxy,
// or of the desktop's own settings (what QNetworkProxyFactory::setUseSystemConfiguration
// would give every socket of the program; only this client's are routed so). It is asked with the
// origin alone, so a proxy script never sees a path or query.
QNetworkProxy proxyFor(const QUrl& url)
{
    const QUrl origin = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    for (const QNetworkProxy& p : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(origin)))
        if (p.type() == QNetworkProxy::HttpProxy || p.type() == QNetworkProxy::Socks5Proxy || p.type() == QNetworkProxy::NoProxy)
            return p;
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

class Exchange;

HttpResponse sinkRefused() { return failure(HttpResponse::Outcome::TransportError, QStringLiteral("The response could not be stored.")); }

} // namespace

void HttpClient::startStreaming(HttpRequest request, BodySink sink, Completion done)
{
    start(std::move(request), [sink = std::move(sink), done = std::move(done)](HttpResponse r) {
        if (r.isSuccess() && !r.body.isEmpty() && !sink(r.body.constData(), r.body.size()))
            r = sinkRefused();
        else if (r.bodyTooLarge && r.status >= 200 && r.status <= 299 && !r.body.isEmpty())
            sink(r.body.constData(), r.body.size());
        r.body = QByteArray();
        done(std::move(r));
    });
}

HttpResponse HttpClient::perform(HttpRequest request)
{
    auto promise = std::make_shared<std::promise<HttpResponse>>();
    std::future<HttpResponse> answer = promise->get_future();
    start(std::move(request), [promise](HttpResponse r) { promise->set_value(std::move(r)); });
    return answer.get();
}

// Memory: every exchange holds its body as it arrives, up to its own limit. So that many at once
// cannot add up, the exchange whose body began first may fill it, and all others together may hold
// no more than the limit of the one that asks for more room; one that finds no room stops reading
// (its server waits) until another ends. What the bodies in flight hold stays within twice the
// largest limit, however many requests there are.
namespace {

// The requests of one client in flight, on its network thread.
struct Flight {
    QObject* worker = nullptr;      // the network thread's object; exchanges are its children
    std::list<Exchange*> exchanges; // every one in flight
    std::list<Exchange*> filling;   // those whose body began, in that order; the first fills freely
    qint64 pooled = 0;              // body room held by all in `filling` but the first

    // Grants `wanted` more bytes of room to `e`, or as much as there is when that is at least
    // `atLeast`; 0 when there is not that much.
    qint64 grant(Exchange* e, qint64 wanted, qint64 atLeast);
    // `e` now holds `delta` more bytes of room (less when negative).
    void held(Exchange* e, qint64 delta);
    void remove(Exchange* e);
    void wakeWaiting();
};

} // namespace

struct QtHttpClient::Impl {
    QThread thread;
    std::mutex mutex;
    bool stopping = false;
    Flight flight; // on `thread` only

    void begin(HttpRequest request, BodySink sink, Completion done);
};

namespace {

// One request on the network thread, with its connection (one per request, closed after it).
class Exchange final : public QObject {
public:
    Exchange(Flight* owner, HttpRequest request, HttpClient::BodySink sink, HttpClient::Completion done)
        : QObject(owner->worker),
          m_owner(owner),
          m_request(std::move(request)),
          m_url(m_request.url),
          m_sink(std::move(sink)),
          m_done(std::move(done)),
          m_limit(std::max<qint64>(0, m_request.maxBodyBytes))
    {
        m_request.method = m_request.method.toUpper();
        m_idle.setSingleShot(true);
        m_idle.setInterval(int(std::clamp<qint64>(m_request.timeout.count(), 1, INT_MAX)));
        m_deadline.setSingleShot(true);
        m_deadline.setInterval(int(std::clamp<qint64>(m_request.deadline.count(), 1, INT_MAX)));
        connect(&m_idle, &QTimer::timeout, this, [this] { expire(); });
        connect(&m_deadline, &QTimer::timeout, this, [this] { expire(); });
    }

    void start()
    {
        m_deadline.start();
        // Redirects stay within the origin, so its route holds for all of them.
        m_proxy = proxyFor(m_url);
        connectTo(m_url);
    }

    void cancel() { finish(cancelled()); }

    qint64 held() const { return m_held; }
    qint64 limit() const { return m_limit; }
    bool isWaiting() const { return m_waiting; }

    void wake()
    {
        if (!m_waiting || m_finished)
            return;
        m_waiting = false;
        m_idle.start();
        pump();
    }

private:
    void connectTo(const QUrl& url)
    {
        m_reader = std::make_unique<http::ResponseReader>(m_request.method == "HEAD");
        m_peerClosed = false;
        const QString host = url.host(QUrl::FullyEncoded);
        const quint16 port = quint16(portOf(url));
        // An HTTP proxy's tunnel is opened here, not by Qt's socket: Qt holds the proxy's whole
        // answer to CONNECT until its head ends, so a proxy that never ends it grew the program
        // without bound. Here its answer is read with the limits of a server's head.
        const bool tunnel = m_proxy.type() == QNetworkProxy::HttpProxy;
        m_tunnel.reset();
        if (isHttps(url)) {
            auto* tls = new QSslSocket(this);
            m_socket = tls;
            connect(tls, &QSslSocket::encrypted, this, [this] { send(); });
            if (tunnel)
                connect(tls, &QSslSocket::connected, this, [this, host, port] { openTunnel(host, port); });
        } else {
            m_socket = new QTcpSocket(this);
            connect(m_socket, &QTcpSocket::connected, this, [this, host, port, tunnel] {
                if (tunnel)
                    openTunnel(host, port);
                else
                    send();
            });
        }
        m_socket->setProxy(tunnel ? QNetworkProxy(QNetworkProxy::NoProxy) : m_proxy);
        m_socket->setReadBufferSize(kSocketBufferBytes);
        connect(m_socket, &QTcpSocket::readyRead, this, [this] {
            m_idle.start();
            pump();
        });
        connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { m_idle.start(); });
        connect(m_socket, &QTcpSocket::disconnected, this, [this] {
            m_peerClosed = true;
            pump();
        });
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError) {
                m_peerClosed = true;
                pump();
                return;
            }
            finish(failure(HttpResponse::Outcome::TransportError, withoutPath(m_socket->errorString(), m_url)));
        });
        m_idle.start();
        if (tunnel)
            m_socket->connectToHost(m_proxy.hostName(), m_proxy.port());
        else if (auto* tls = qobject_cast<QSslSocket*>(m_socket))
            tls->connectToHostEncrypted(host, port);
        else
            m_socket->connectToHost(host, port);
    }

    // Asks the proxy for a tunnel to the origin (its credentials, where the system's setting
    // names any, as Basic); the answer is read by pumpTunnel.
    void openTunnel(const QString& host, quint16 port)
    {
        m_tunnel = std::make_unique<http::ResponseReader>(true);
        QByteArray authority = host.toLatin1();
        if (authority.contains(':'))
            authority = '[' + authority + ']';
        authority += ':' + QByteArray::number(port);
        QByteArray ask = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
        if (!m_proxy.user().isEmpty())
            ask += "Proxy-Authorization: Basic " + (m_proxy.user() + QLatin1Char(':') + m_proxy.password()).toUtf8().toBase64() + "\r\n";
        m_socket->write(ask + "\r\n");
        m_tunnelHost = host;
    }

    // Reads the proxy's answer to CONNECT, byte by byte so that nothing after its head is taken;
    // once it holds, the request goes through the tunnel (TLS first for https).
    void pumpTunnel()
    {
        using State = http::ResponseReader::State;
        char buffer[4096];
        while (!m_finished && m_tunnel && m_socket->bytesAvailable() > 0) {
            const qint64 got = m_socket->read(buffer, std::min<qint64>(m_socket->bytesAvailable(), sizeof buffer));
            if (got <= 0)
                break;
            qint64 used = 0;
            while (used < got && m_tunnel->state() == State::Head)
                m_tunnel->feed(buffer + used++, 1, [](const char*, qsizetype) {});
            if (m_tunnel->state() == State::Failed) {
                finish(failure(HttpResponse::Outcome::TransportError, QStringLiteral("The proxy's answer: ") + m_tunnel->error()));
                return;
            }
            if (m_tunnel->state() == State::Head)
                continue;
            const int status = m_tunnel->status();
            if (status < 200 || status > 299) {
                finish(failure(
                    HttpResponse::Outcome::TransportError, QStringLiteral("The proxy refused the connection (HTTP %1).").arg(status)));
                return;
            }
            if (used < got) {
                // The origin speaks only once asked: anything after the answer is the proxy's.
                finish(failure(HttpResponse::Outcome::TransportError, QStringLiteral("The proxy's answer is not HTTP.")));
                return;
            }
            m_tunnel.reset();
            if (auto* tls = qobject_cast<QSslSocket*>(m_socket)) {
                tls->setPeerVerifyName(m_tunnelHost);
                tls->startClientEncryption();
            } else {
                send();
            }
        }
        if (!m_finished && m_tunnel && m_peerClosed && m_socket->bytesAvailable() == 0)
            finish(failure(HttpResponse::Outcome::TransportError, QStringLiteral("The proxy closed the connection.")));
    }

    void send() { m_socket->write(http::requestBytes(m_request.method, m_url, m_request.headers, m_request.body)); }

    // Takes what the connection holds, as far as the body has room.
    void pump()
    {
        if (m_tunnel) {
            pumpTunnel();
            return;
        }
        while (!m_finished && !m_waiting && m_socket->bytesAvailable() > 0) {
            const qint64 step = std::min(m_socket->bytesAvailable(), kReadStepBytes);
            // A streamed body is handed on as it is read: it needs no room of its own.
            if (m_reader->state() == http::ResponseReader::State::Body && !m_sink && !makeRoom(step)) {
                m_waiting = true;
                m_idle.stop(); // waiting for room is not the server's silence
                return;
            }
            char buffer[kReadStepBytes];
            const qint64 got = m_socket->read(buffer, step);
            if (got <= 0)
                break;
            m_answered = true;
            m_reader->feed(buffer, got, [this](const char* p, qsizetype n) { take(p, n); });
            settle();
        }
        if (!m_finished && !m_waiting && m_peerClosed && m_socket->bytesAvailable() == 0) {
            // A connection the server closes before a single byte of answer (a server restarting,
            // an idle connection dropped) is tried once more, as browsers and Qt's own client do.
            if (!m_answered && !m_resent) {
                m_resent = true;
                dropConnection();
                connectTo(m_url);
                return;
            }
            m_reader->endOfStream();
            settle();
        }
    }

    // Room for `step` more bytes of body (up to the limit), from the shared allowance.
    bool makeRoom(qint64 step)
    {
        const qint64 need = std::min(m_limit, qint64(m_body.size()) + step);
        if (need <= m_held)
            return true;
        qint64 want = 0;
        const qint64 announced = m_reader->contentLength();
        if (announced >= 0)
            want = std::max(need, std::min(m_limit, announced));
        else
            want = std::max(need, std::min(m_limit, std::max(kFirstRoomBytes, 2 * m_held)));
        const qint64 granted = m_owner->grant(this, want - m_held, need - m_held);
        if (granted <= 0)
            return false;
        m_owner->held(this, granted);
        m_held += granted;
        m_body.reserve(qsizetype(m_held));
        return true;
    }

    void take(const char* p, qsizetype n)
    {
        if (m_sink) {
            stream(p, n);
            return;
        }
        if (m_tooLarge)
            return;
        const qint64 room = m_limit - m_body.size();
        if (n > room) {
            m_body.append(p, qsizetype(room));
            m_tooLarge = true;
        } else {
            m_body.append(p, n);
        }
        if (m_body.capacity() > m_held) { // bytes that came with the headers
            m_owner->held(this, m_body.capacity() - m_held);
            m_held = m_body.capacity();
        }
    }

    // A success's body goes to the sink, up to the limit; any other status's body (a redirect's,
    // an error page) is not the resource asked for and is dropped.
    void stream(const char* p, qsizetype n)
    {
        const int status = m_reader->status();
        if (m_tooLarge || m_sinkRefused || status < 200 || status > 299)
            return;
        if (m_reader->contentLength() > m_limit) {
            m_tooLarge = true; // announced past the limit: not a byte of it is taken
            return;
        }
        const qint64 room = m_limit - m_streamed;
        const qsizetype taken = qsizetype(std::min<qint64>(n, room));
        if (taken > 0 && !m_sink(p, taken)) {
            m_sinkRefused = true;
            return;
        }
        m_streamed += taken;
        if (n > room)
            m_tooLarge = true;
    }

    // Acts on where the response stands after what the reader took.
    void settle()
    {
        using State = http::ResponseReader::State;
        if (m_finished)
            return;
        if (m_reader->state() == State::Failed) {
            finish(failure(HttpResponse::Outcome::TransportError, m_reader->error()));
            return;
        }
        if (m_sinkRefused) {
            finish(sinkRefused());
            return;
        }
        if (m_reader->state() != State::Head && m_reader->contentLength() > m_limit)
            m_tooLarge = true; // announced past the limit: cut off at once
        if (m_tooLarge) {
            HttpResponse r = failure(HttpResponse::Outcome::TransportError, QStringLiteral("The response was too large."));
            r.bodyTooLarge = true;
            r.status = m_reader->status();
            r.body = std::move(m_body);
            finish(std::move(r));
            return;
        }
        if (m_reader->state() == State::Done)
            complete();
    }

    void complete()
    {
        const int status = m_reader->status();
        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
            std::optional<QByteArray> location;
            for (const auto& [name, value] : m_reader->headers())
                if (name.compare("Location", Qt::CaseInsensitive) == 0)
                    location = value;
            if (location) {
                const QUrl next = m_url.resolved(QUrl::fromEncoded(*location));
                if (!next.isValid() || !sameOrigin(next, m_url)) {
                    finish(failure(
                        HttpResponse::Outcome::TransportError, QStringLiteral("The server redirected the request to another site.")));
                    return;
                }
                if (++m_redirects > kMaxRedirects) {
                    finish(failure(HttpResponse::Outcome::TransportError, QStringLiteral("Too many redirects.")));
                    return;
                }
                if (status == 303 || ((status == 301 || status == 302) && m_request.method == "POST")) {
                    m_request.method = m_request.method == "HEAD" ? QByteArray("HEAD") : QByteArray("GET");
                    m_request.body.clear();
                }
                dropConnection();
                m_owner->held(this, -m_held);
                m_held = 0;
                m_body = QByteArray();
                m_url = next;
                m_answered = false;
                m_owner->wakeWaiting();
                connectTo(m_url);
                return;
            }
        }
        HttpResponse r;
        r.outcome = HttpResponse::Outcome::Response;
        r.status = status;
        r.headers = m_reader->headers();
        if (m_body.capacity() - m_body.size() > kReadStepBytes)
            m_body.squeeze();
        r.body = std::move(m_body);
        finish(std::move(r));
    }

    void expire()
    {
        if (!m_finished)
            finish(failure(HttpResponse::Outcome::TimedOut, QStringLiteral("The request timed out.")));
    }

    void dropConnection()
    {
        if (!m_socket)
            return;
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }

    void finish(HttpResponse r)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_idle.stop();
        m_deadline.stop();
        dropConnection();
        m_body = QByteArray();
        m_owner->remove(this);
        HttpClient::Completion done = std::move(m_done);
        deleteLater();
        done(std::move(r));
    }

    Flight* m_owner;
    HttpRequest m_request;
    QUrl m_url;                  // where the request goes now (after any redirects)
    HttpClient::BodySink m_sink; // set: the body is streamed to it, not held
    HttpClient::Completion m_done;
    const qint64 m_limit;
    QTimer m_idle;
    QTimer m_deadline;
    QNetworkProxy m_proxy; // the route to the origin
    QTcpSocket* m_socket = nullptr;
    std::unique_ptr<http::ResponseReader> m_reader;
    std::unique_ptr<http::ResponseReader> m_tunnel; // the HTTP proxy's answer to CONNECT, while it is read
    QString m_tunnelHost;                           // the origin's name, which its certificate must hold
    QByteArray m_body;
    qint64 m_streamed = 0; // bytes handed to the sink
    qint64 m_held = 0;     // body room granted
    int m_redirects = 0;
    bool m_peerClosed = false;
    bool m_answered = false; // a byte of the response has arrived on this connection
    bool m_resent = false;   // the request was sent again after a close without an answer
    bool m_waiting = false;
    bool m_tooLarge = false;
    bool m_sinkRefused = false;
    bool m_finished = false;
};

} // namespace

qint64 Flight::grant(Exchange* e, qint64 wanted, qint64 atLeast)
{
    if (std::find(filling.begin(), filling.end(), e) == filling.end())
        filling.push_back(e);
    if (filling.front() == e)
        return wanted;
    const qint64 room = e->limit() - pooled;
    if (room >= wanted)
        return wanted;
    return room >= atLeast ? room : 0;
}

void Flight::held(Exchange* e, qint64 delta)
{
    if (std::find(filling.begin(), filling.end(), e) == filling.end())
        filling.push_back(e);
    if (filling.front() != e)
        pooled += delta;
}

void Flight::remove(Exchange* e)
{
    exchanges.remove(e);
    const auto at = std::find(filling.begin(), filling.end(), e);
    if (at == filling.end())
        return;
    const bool wasFirst = at == filling.begin();
    filling.erase(at);
    if (!wasFirst)
        pooled -= e->held();
    else if (!filling.empty())
        pooled -= filling.front()->held(); // the next one leaves the pool
    wakeWaiting();
}

void Flight::wakeWaiting()
{
    // Later, from the event loop: the one that made room may be in the middle of its own work.
    for (Exchange* e : exchanges)
        if (e->isWaiting())
            QMetaObject::invokeMethod(
                e, [e] { e->wake(); }, Qt::QueuedConnection);
}

QtHttpClient::QtHttpClient() : d(new Impl)
{
    d->thread.setObjectName(QStringLiteral("sz-http"));
    d->flight.worker = new QObject;
    d->flight.worker->moveToThread(&d->thread);
    QObject::connect(&d->thread, &QThread::finished, d->flight.worker, &QObject::deleteLater);
    d->thread.start();
}

QtHttpClient::~QtHttpClient()
{
    {
        std::lock_guard g(d->mutex);
        d->stopping = true;
    }
    Impl* impl = d;
    QMetaObject::invokeMethod(
        d->flight.worker,
        [impl] {
            // Every connection is closed at once, whatever its server is doing.
            const std::list<Exchange*> all = impl->flight.exchanges;
            for (Exchange* e : all)
                e->cancel();
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
    delete d;
}

void QtHttpClient::start(HttpRequest request, Completion done) { startStreaming(std::move(request), {}, std::move(done)); }

void QtHttpClient::startStreaming(HttpRequest request, BodySink sink, Completion done)
{
    {
        std::lock_guard g(d->mutex);
        if (!d->stopping) {
            Impl* impl = d;
            QMetaObject::invokeMethod(
                d->flight.worker,
                [impl, request = std::move(request), sink = std::move(sink), done = std::move(done)]() mutable {
                    impl->begin(std::move(request), std::move(sink), std::move(done));
                },
                Qt::QueuedConnection);
            return;
        }
    }
    done(cancelled());
}

void QtHttpClient::Impl::begin(HttpRequest request, BodySink sink, Completion done)
{
    if (!request.url.isValid() || request.url.isRelative() || request.url.host().isEmpty()) {
        done(failure(HttpResponse::Outcome::TransportError, QStringLiteral("unsupported URL")));
        return;
    }
    if (!isHttpScheme(request.url)) {
        done(failure(HttpResponse::Outcome::TransportError, QStringLiteral("The URL's scheme is not supported.")));
        return;
    }
    auto* e = new Exchange(&flight, std::move(request), std::move(sink), std::move(done));
    flight.exchanges.push_back(e);
    e->start();
}

namespace {
std::atomic<HttpClient*> g_override{nullptr};
std::mutex g_sharedMutex;
QtHttpClient* g_default = nullptr;

void destroyDefault()
{
    std::lock_guard g(g_sharedMutex);
    delete g_default;
    g_default = nullptr;
}
} // namespace

HttpClient& HttpClient::shared()
{
    if (HttpClient* o = g_override.load())
        return *o;
    std::lock_guard g(g_sharedMutex);
    if (!g_default) {
        g_default = new QtHttpClient;
        if (QCoreApplication::instance())
            qAddPostRoutine(destroyDefault);
    }
    return *g_default;
}

void HttpClient::setShared(HttpClient* client) { g_override.store(client); }

} // namespace sz
