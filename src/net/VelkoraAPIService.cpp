/*
 * Holds what the service client's requests are built from: the service address, the installation's
 * identity, version, language and country texts, and the HTTP steps themselves. Collaborators such
 * as settings, clock, host information and HTTP client come from the Services given to the
 * constructor, with the process-wide ones as fallback. A POST runs from the checked base address
 * through makeRequest and send to a judgement of the reply, which comes back as a plain bool with
 * the reason in the log. The installation id and date are created on first read and stored, under
 * one mutex.
 */
#include "net/VelkoraAPIService.h"
#include "platform/SettingsKeys.h"

#include "strings/AppLanguage.h"
#include "net/PrivacyConsent.h"
#include "net/ServiceHooks.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "platform/SystemLocale.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

#include <atomic>
#include <mutex>

#ifndef SZ_APP_VERSION
#define SZ_APP_VERSION ""
#endif
#ifndef SZ_BUILD_NUMBER
#define SZ_BUILD_NUMBER ""
#endif
#ifndef SZ_API_KEY
#define SZ_API_KEY ""
#endif

namespace sz {

namespace {

// Null means that shared() hands out the standard instance.
std::atomic<VelkoraAPIService*> g_shared{nullptr};
// Creating the installation identity is a read followed by a store; one at a time, so that
// concurrent first reads all see the one value stored.
std::mutex g_identityMutex;

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

std::optional<QString> nonEmpty(const QString& s)
{
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

} // namespace

ServiceAppInfo ServiceAppInfo::current()
{
    ServiceAppInfo info;
    // The version set on the application object wins; the compiled-in one serves when there is no
    // object or it has no version.
    QString version = QCoreApplication::instance() ? QCoreApplication::applicationVersion() : QString();
    if (version.isEmpty())
        version = QStringLiteral(SZ_APP_VERSION);
    info.shortVersion = nonEmpty(version);
    info.buildVersion = nonEmpty(QStringLiteral(SZ_BUILD_NUMBER));
    info.builtInAPIKey = QStringLiteral(SZ_API_KEY);
    // The program's own identifier, the one its settings domain and desktop entry carry.
    info.bundleIdentifier = QString::fromLatin1(Defaults::kDomain);
    return info;
}

// m_app reads m_services and not the parameter, which has been moved from by then; this needs
// m_services to be declared before m_app. The snapshot store gets a function instead of a
// reference, so it finds the settings through defaults() when it calls it.
VelkoraAPIService::VelkoraAPIService(Services services)
    : m_services(std::move(services)),
      m_app(m_services.app ? *m_services.app : ServiceAppInfo::current()),
      m_snapshots([this]() -> Defaults& { return defaults(); })
{
}

VelkoraAPIService::VelkoraAPIService() : VelkoraAPIService(Services{}) {}

VelkoraAPIService::~VelkoraAPIService() = default;

VelkoraAPIService& VelkoraAPIService::shared()
{
    // The acquire pairs with the release in setShared, so a thread that sees the pointer also sees
    // the finished object behind it.
    if (VelkoraAPIService* s = g_shared.load(std::memory_order_acquire))
        return *s;
    // Never destroyed: work on the executors may still hold it while the process ends.
    static VelkoraAPIService* standard = new VelkoraAPIService;
    return *standard;
}

// Takes no ownership: the caller keeps the object alive while it is set and sets null to return to
// the standard instance.
void VelkoraAPIService::setShared(VelkoraAPIService* service) { g_shared.store(service, std::memory_order_release); }

// Created on first use and never deleted, because the destructor of a QThreadPool waits for its
// running tasks and could hold up the end of the process.
QThreadPool& VelkoraAPIService::executor()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setObjectName(QStringLiteral("sz-service"));
        p->setMaxThreadCount(8);
        return p;
    }();
    return *pool;
}

// For work whose order matters; tasks on executor() can overtake one another.
QThreadPool& VelkoraAPIService::orderedExecutor()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setObjectName(QStringLiteral("sz-service-ordered"));
        p->setMaxThreadCount(1); // one task at a time, in the order started
        return p;
    }();
    return *pool;
}

Defaults& VelkoraAPIService::defaults() const { return m_services.defaults ? *m_services.defaults : Defaults::standard(); }
const Clock& VelkoraAPIService::clock() const { return m_services.clock ? *m_services.clock : Clock::system(); }
ServiceHooks& VelkoraAPIService::hooks() const { return m_services.hooks ? *m_services.hooks : ServiceHooks::shared(); }

// Gives the service's root address, or nothing if the setting is empty or unacceptable. Callers
// treat nothing as having no service and send no request.
std::optional<QUrl> VelkoraAPIService::baseURL() const
{
    const QString text = sz::prefs::read(defaults(), sz::prefs::velkoraServiceBaseURL).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QUrl url(text, QUrl::StrictMode);
    // Only scheme, host and port may be given. Credentials, a query or a fragment reject the whole
    // setting instead of being cut off.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // Plain http is accepted for this machine only, so data bound for another host goes over
    // https.
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return std::nullopt;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return std::nullopt;
    // A lone "/" is dropped, so that both spellings of the root give the same address.
    url.setPath(QString());
    return url;
}

QString VelkoraAPIService::installationID() const
{
    // installationDate() takes the same mutex, which is not recursive: neither method may call the
    // other while holding it.
    std::lock_guard g(g_identityMutex);
    Defaults& d = defaults();
    if (const auto stored = sz::prefs::stored(d, sz::prefs::velkoraInstallationID))
        return *stored;
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    sz::prefs::write(d, sz::prefs::velkoraInstallationID, fresh);
    return fresh;
}

QDateTime VelkoraAPIService::installationDate() const
{
    std::lock_guard g(g_identityMutex);
    Defaults& d = defaults();
    // A stored date that is not valid counts as missing and is replaced. The result is the time of
    // the first read, which can be later than the installation itself.
    if (const auto stored = sz::prefs::read(d, sz::prefs::velkoraInstallationDate); stored && stored->isValid())
        return *stored;
    const QDateTime now = clock().now();
    sz::prefs::write(d, sz::prefs::velkoraInstallationDate, now);
    return now;
}

bool VelkoraAPIService::hasCurrentPrivacyConsent() const
{
    const PrivacyConsent& c = m_services.consent ? *m_services.consent : PrivacyConsent::shared();
    return c.hasCurrentPrivacyConsent();
}

// Meant for callers that have already found the consent missing; it doesn't check that itself.
QString VelkoraAPIService::consentSkipReason() const
{
    const PrivacyConsent& c = m_services.consent ? *m_services.consent : PrivacyConsent::shared();
    return c.hasDeclinedPrivacyConsent() ? QStringLiteral("sharing declined") : QStringLiteral("privacy notice pending");
}

bool VelkoraAPIService::hasCurrentManagerPrivacyConsent() const
{
    const PrivacyConsent& c = m_services.consent ? *m_services.consent : PrivacyConsent::shared();
    return c.hasCurrentManagerPrivacyConsent();
}

QString VelkoraAPIService::shortVersionString() const { return app().shortVersion.value_or(QStringLiteral("0")); }

// Version 2.1 with build 340 gives "2.1 (340)"; with neither known it is "0 (0)".
QString VelkoraAPIService::appVersionString() const
{
    return shortVersionString() + QStringLiteral(" (") + app().buildVersion.value_or(QStringLiteral("0")) + QLatin1Char(')');
}

// A non-empty key in the settings overrides the built-in one; an empty setting falls back to it.
std::optional<QString> VelkoraAPIService::apiKey() const
{
    if (auto setting = sz::prefs::stored(defaults(), sz::prefs::VelkoraAPIKey); setting && !setting->isEmpty())
        return setting;
    return nonEmpty(app().builtInAPIKey);
}

QString VelkoraAPIService::systemVersion() const
{
    const HostInfo& h = m_services.host ? *m_services.host : HostInfo::shared();
    return h.operatingSystemVersion();
}

QString VelkoraAPIService::architecture() const
{
    const HostInfo& h = m_services.host ? *m_services.host : HostInfo::shared();
    return h.cpuArchitecture();
}

QString VelkoraAPIService::hardwareModelIdentifier() const
{
    const HostInfo& h = m_services.host ? *m_services.host : HostInfo::shared();
    return h.hardwareModelIdentifier();
}

// A stored "pt" becomes "pt-BR" and other stored codes go out unchanged. Without a stored choice
// the system's first preferred language is used, or "en" if it lists none.
QString VelkoraAPIService::serviceLanguageCode() const
{
    const QString stored = sz::prefs::stored(defaults(), sz::prefs::appLanguage).value_or(QString());
    if (stored == QLatin1String("pt"))
        return QStringLiteral("pt-BR");
    if (!stored.isEmpty())
        return stored;
    const SystemLocale& l = m_services.locale ? *m_services.locale : SystemLocale::shared();
    const QStringList preferred = l.preferredLanguages();
    return preferred.isEmpty() ? QStringLiteral("en") : preferred.first();
}

// The language resolved by language::current, which need not equal serviceLanguageCode(), where
// the raw setting or system preference is passed on.
QString VelkoraAPIService::interfaceLanguage() const
{
    const SystemLocale& l = m_services.locale ? *m_services.locale : SystemLocale::shared();
    return language::code(language::current(defaults(), l));
}

std::optional<QString> VelkoraAPIService::country() const
{
    const SystemLocale& l = m_services.locale ? *m_services.locale : SystemLocale::shared();
    // "pt_BR", "zh_Hant_TW", "es_419": the region is the first part after the language that is
    // two letters or three digits.
    const QStringList parts = l.currentLocaleIdentifier().split(QRegularExpression(QStringLiteral("[_-]")), Qt::SkipEmptyParts);
    // Starts at 1 to skip the language. For "zh_Hant_TW", "Hant" has four letters and is passed
    // over, and "TW" is returned; "en" alone gives nothing.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& p = parts[i];
        const bool letters = p.size() == 2 && p[0].isLetter() && p[1].isLetter();
        const bool digits = p.size() == 3 && p[0].isDigit() && p[1].isDigit() && p[2].isDigit();
        if (letters || digits)
            return p.toUpper();
    }
    return std::nullopt;
}

void VelkoraAPIService::logAPI(Log::Level level, const QString& message) const
{
    const QString subsystem = app().bundleIdentifier.isEmpty() ? QString::fromLatin1(Log::kSubsystem) : app().bundleIdentifier;
    Log::entry(QStringLiteral("api"), level, message, subsystem);
}

// An id of 12 characters shows its last 4 and hides 8. A shorter one is replaced entirely, since
// four characters would be too large a share of it.
QString VelkoraAPIService::redactedIdentifier(const QString& id)
{
    // The last four characters let two lines be matched up; they authorise nothing.
    if (id.size() < 12)
        return QStringLiteral("…");
    return QStringLiteral("…") + id.right(4);
}

// The Z is quoted literal text that would be printed for any time zone, so the conversion to UTC
// has to come first. Milliseconds are dropped.
QString VelkoraAPIService::isoDateTime(const QDateTime& date) { return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")); }

// Expects the path without a leading slash, as in "v1/zirezuv/tools", because the separator is
// added here. Path and query are passed unencoded.
std::optional<QUrl> VelkoraAPIService::endpointURL(const QString& path, const QList<std::pair<QString, QString>>& query) const
{
    const auto base = baseURL();
    if (!base)
        return std::nullopt;
    QByteArray text = base->toEncoded(QUrl::StripTrailingSlash);
    while (text.endsWith('/'))
        text.chop(1);
    text += '/';
    text += QUrl::toPercentEncoding(path, "!$&'()*+,;=:@/");
    if (!query.isEmpty()) {
        text += '?';
        for (qsizetype i = 0; i < query.size(); ++i) {
            if (i)
                text += '&';
            // Unlike in the path, "&", "=" and "+" are not exempt from encoding here: a value
            // "a&b" becomes "a%26b" and can't start a new parameter.
            text += QUrl::toPercentEncoding(query[i].first, "!$'()*,;:@/?");
            text += '=';
            text += QUrl::toPercentEncoding(query[i].second, "!$'()*,;:@/?");
        }
    }
    // The text is already encoded, so it is parsed as such; the escapes made above stay as they
    // are.
    const QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// ProductWord::None leaves the User-Agent unset. The API key header is added only if the caller
// asks for it and a key is configured.
HttpRequest VelkoraAPIService::makeRequest(const QByteArray& method, const QUrl& url, ProductWord word, bool withAPIKey) const
{
    HttpRequest r;
    r.method = method;
    r.url = url;
    r.timeout = m_services.requestTimeout;
    const char* product = nullptr;
    switch (word) {
    case ProductWord::Zirezuv: product = "SorvanaZirezuv/"; break;
    case ProductWord::Sorvana: product = "Sorvana/"; break;
    case ProductWord::Manager: product = "SorvanaManager/"; break;
    case ProductWord::None: break;
    }
    if (product)
        r.setHeader("User-Agent", QByteArray(product) + appVersionString().toUtf8());
    if (withAPIKey)
        if (const auto key = apiKey())
            r.setHeader("X-Velkora-API-Key", key->toUtf8());
    return r;
}

HttpResponse VelkoraAPIService::send(HttpRequest request)
{
    // Set again here so that a request not built by makeRequest gets the same limit.
    request.timeout = m_services.requestTimeout;
    HttpClient& http = m_services.http ? *m_services.http : HttpClient::shared();
    return http.perform(std::move(request));
}

// An absent body means that encoding failed, and encodeError then says why. The address is checked
// first, so without a configured service the method returns false and logs nothing.
bool VelkoraAPIService::postEncoded(const QString& path, const std::optional<QByteArray>& body, const QString& encodeError, ReplyBody expected)
{
    const auto base = baseURL();
    if (!base)
        return false;
    // The path starts with "/" and so resolves from the root of the host.
    const QUrl url = base->resolved(QUrl(path));
    if (!url.isValid() || url.isRelative())
        return false;
    if (!body) {
        logAPI(Log::Level::Error, QStringLiteral("POST %1 failed: %2").arg(path, encodeError));
        return false;
    }
    HttpRequest request = makeRequest("POST", url, ProductWord::Zirezuv);
    request.headers.prepend({"Content-Type", "application/json"});
    request.body = *body;
    const HttpResponse response = send(std::move(request));
    if (response.failed()) {
        logAPI(Log::Level::Error, QStringLiteral("POST %1 failed: %2").arg(path, response.errorDescription));
        return false;
    }
    // No transport error, yet no HTTP reply either, so there is no status to judge.
    if (!response.isHttp()) {
        logAPI(Log::Level::Error, QStringLiteral("POST %1 failed: response was not HTTP").arg(path));
        return false;
    }
    // Logs whether a key is configured, not the key. This line is written for error statuses too,
    // which is why the success check comes after it.
    logAPI(Log::Level::Info,
        QStringLiteral("POST %1 returned HTTP %2, api key configured: %3")
            .arg(path)
            .arg(response.status)
            .arg(apiKey() ? QStringLiteral("true") : QStringLiteral("false")));
    if (!response.isSuccess())
        return false;
    // A network's sign-in page can answer 200 with HTML, which must not pass for a delivery. A 204
    // has no body to parse and is accepted as it is.
    if (expected == ReplyBody::json && response.status != 204) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
        // An empty body is a parse error and fails too, and a bare number or string is not enough.
        // The members inside the object or array are not examined.
        if (error.error != QJsonParseError::NoError || !(doc.isObject() || doc.isArray())) {
            logAPI(Log::Level::Error, QStringLiteral("POST %1 failed: the answer is not the service's JSON").arg(path));
            return false;
        }
    }
    return true;
}

} // namespace sz
