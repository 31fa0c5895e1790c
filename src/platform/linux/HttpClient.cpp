#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace sz {

namespace {

// A reply larger than this is a misbehaving server; the request fails instead of filling memory.
constexpr qint64 kMaxBodyBytes = 32 * 1024 * 1024;

// Qt's descriptions of some failures quote the whole URL; its path and query may hold an
// identifier, so only the origin is kept.
QString withoutPath(QString description, const QUrl& url)
{
    const QString origin = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                               .toString(QUrl::StripTrailingSlash);
    for (const QString& form : {url.toString(), QString::fromUtf8(url.toEncoded()), url.toDisplayString(), url.path(),
                                QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority))})
        if (!form.isEmpty() && form != QLatin1String("/"))
            description.replace(form, origin);
    return description;
}

bool carriesHttpStatus(QNetworkReply::NetworkError e)
{
    // No error, or one that only restates the status of a complete response (4xx and 5xx).
    if (e == QNetworkReply::NoError || e == QNetworkReply::ProtocolInvalidOperationError)
        return true;
    const int code = int(e);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

} // namespace

HttpResponse HttpClient::perform(HttpRequest request)
{
    auto promise = std::make_shared<std::promise<HttpResponse>>();
    std::future<HttpResponse> answer = promise->get_future();
    start(std::move(request), [promise](HttpResponse r) { promise->set_value(std::move(r)); });
    return answer.get();
}

struct QtHttpClient::Impl {
    QThread thread;
    QObject* worker = nullptr;            // lives on `thread`
    QNetworkAccessManager* nam = nullptr; // created and used on `thread` only
    std::unordered_set<QNetworkReply*> active;
    std::mutex mutex;
    bool stopping = false;

    void begin(HttpRequest request, Completion done);
};

QtHttpClient::QtHttpClient() : d(new Impl)
{
    d->thread.setObjectName(QStringLiteral("sz-http"));
    d->worker = new QObject;
    d->worker->moveToThread(&d->thread);
    QObject::connect(&d->thread, &QThread::finished, d->worker, &QObject::deleteLater);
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
        d->worker,
        [impl] {
            // Aborting runs each reply's finished handler, which reports Cancelled.
            const auto replies = impl->active;
            for (QNetworkReply* r : replies)
                r->abort();
            delete impl->nam;
            impl->nam = nullptr;
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
    delete d;
}

void QtHttpClient::start(HttpRequest request, Completion done)
{
    {
        std::lock_guard g(d->mutex);
        if (!d->stopping) {
            Impl* impl = d;
            QMetaObject::invokeMethod(
                d->worker,
                [impl, request = std::move(request), done = std::move(done)]() mutable {
                    impl->begin(std::move(request), std::move(done));
                },
                Qt::QueuedConnection);
            return;
        }
    }
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::Cancelled;
    r.errorDescription = QStringLiteral("cancelled");
    done(std::move(r));
}

void QtHttpClient::Impl::begin(HttpRequest request, Completion done)
{
    if (!nam) {
        if (stopping) {
            HttpResponse r;
            r.outcome = HttpResponse::Outcome::Cancelled;
            r.errorDescription = QStringLiteral("cancelled");
            done(std::move(r));
            return;
        }
        nam = new QNetworkAccessManager;
        nam->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    if (!request.url.isValid() || request.url.isRelative()) {
        HttpResponse r;
        r.errorDescription = QStringLiteral("unsupported URL");
        done(std::move(r));
        return;
    }

    QNetworkRequest req(request.url);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);

    QNetworkReply* reply = nullptr;
    const QByteArray method = request.method.toUpper();
    if (method == "GET")
        reply = nam->get(req);
    else if (method == "POST")
        reply = nam->post(req, request.body);
    else if (method == "PUT")
        reply = nam->put(req, request.body);
    else if (method == "DELETE" && request.body.isEmpty())
        reply = nam->deleteResource(req);
    else
        reply = nam->sendCustomRequest(req, method, request.body);
    active.insert(reply);

    struct State {
        bool timedOut = false;
        bool tooLarge = false;
    };
    auto state = std::make_shared<State>();
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(int(std::max<qint64>(1, request.timeout.count())));
    QObject::connect(idle, &QTimer::timeout, reply, [reply, state] {
        state->timedOut = true;
        reply->abort();
    });
    auto activity = [idle] { idle->start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, idle, activity);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, idle, state](qint64 received, qint64) {
        idle->start();
        if (received > kMaxBodyBytes && !state->tooLarge) {
            state->tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, idle, activity);
    idle->start();

    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, state, url = request.url, done = std::move(done)] {
        active.erase(reply);
        HttpResponse r;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply->error();
        if (state->timedOut) {
            r.outcome = HttpResponse::Outcome::TimedOut;
            r.errorDescription = QStringLiteral("The request timed out.");
        } else if (state->tooLarge) {
            r.outcome = HttpResponse::Outcome::TransportError;
            r.errorDescription = QStringLiteral("The response was too large.");
        } else if (error == QNetworkReply::OperationCanceledError) {
            r.outcome = HttpResponse::Outcome::Cancelled;
            r.errorDescription = QStringLiteral("cancelled");
        } else if (status.isValid() && carriesHttpStatus(error)) {
            r.outcome = HttpResponse::Outcome::Response;
            r.status = status.toInt();
            r.body = reply->readAll();
            for (const auto& pair : reply->rawHeaderPairs())
                r.headers.append({pair.first, pair.second});
        } else if (!status.isValid() && error == QNetworkReply::NoError) {
            r.outcome = HttpResponse::Outcome::NotHttp;
            r.body = reply->readAll();
        } else {
            r.outcome = HttpResponse::Outcome::TransportError;
            r.errorDescription = withoutPath(reply->errorString(), url);
        }
        reply->deleteLater();
        done(std::move(r));
    });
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
