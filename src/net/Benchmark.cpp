// Storage benchmark submission and leaderboard, the Mac model catalogue and battery statistics.
#include "net/VelkoraAPIService.h"

#include "net/ServiceHooks.h"
#include "net/ServiceJson.h"

#include <cmath>

namespace sz {

namespace {

// A double as the diagnostic lines write it: the shortest form that reads back, with ".0" on
// whole numbers.
QString speedText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    QString t = QString::fromLatin1(servicejson::numberText(v));
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
        t += QStringLiteral(".0");
    return t;
}

QString trimmedModel(const QString& model) { return model.trimmed(); }

} // namespace

bool VelkoraAPIService::submitSSDBenchmark(const BenchmarkSubmission& in)
{
    const QString tag = QStringLiteral("Storage Benchmark Debug");
    // The body names the installation: it waits for the consent like every such report.
    if (!hasCurrentPrivacyConsent()) {
        Log::diagnostic(tag, QStringLiteral("SSD benchmark submission skipped: ") + consentSkipReason());
        return false;
    }
    BenchmarkSubmitPayload p;
    p.installationId = installationID();
    p.modelIdentifier = in.modelIdentifier;
    p.marketingName = in.marketingName;
    p.readMbs = in.readMbs;
    p.writeMbs = in.writeMbs;
    p.diskName = in.diskName;
    p.isExternal = in.isExternal;
    p.connectionType = in.connectionType;
    p.hostPort = in.hostPort;
    p.language = in.language ? in.language : std::optional<QString>(serviceLanguageCode());
    p.country = in.country ? in.country : country();
    p.appVersion = in.appVersion ? in.appVersion : std::optional<QString>(shortVersionString());
    p.systemVersion = in.systemVersion ? in.systemVersion : std::optional<QString>(systemVersion());
    p.isSyncOnly = in.isSyncOnly;
    Log::diagnostic(tag,
        QStringLiteral("Submitting SSD benchmark to API: installationId=%1, model=%2, read=%3 MB/s, write=%4 MB/s, "
                       "disk=%5, isExternal=%6, isSyncOnly=%7")
            .arg(redactedIdentifier(p.installationId), p.modelIdentifier, speedText(p.readMbs), speedText(p.writeMbs), p.diskName,
                p.isExternal ? QStringLiteral("true") : QStringLiteral("false"),
                p.isSyncOnly ? QStringLiteral("true") : QStringLiteral("false")));
    const bool ok = postJSON(QStringLiteral("/v1/zirezuv/benchmark/submit"), p);
    Log::diagnostic(
        tag, QStringLiteral("SSD benchmark submission completed with success=") + (ok ? QStringLiteral("true") : QStringLiteral("false")));
    return ok;
}

QList<SSDBenchmarkLeaderboardEntry> VelkoraAPIService::fetchBenchmarkLeaderboard(const std::optional<QString>& type)
{
    QList<std::pair<QString, QString>> query;
    if (type && !type->isEmpty())
        query.append({QStringLiteral("type"), *type});
    const auto url = endpointURL(QStringLiteral("v1/zirezuv/benchmark/leaderboard"), query);
    if (!url)
        return {};
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Sorvana));
    if (r.failed()) {
        logAPI(Log::Level::Error, QStringLiteral("benchmark leaderboard lookup failed: ") + r.errorDescription);
        return {};
    }
    if (!r.hasStatus(200))
        return {};
    QString why;
    const auto decoded = SSDBenchmarkLeaderboardResponse::decode(r.body, &why);
    if (!decoded) {
        logAPI(Log::Level::Error, QStringLiteral("benchmark leaderboard lookup failed: ") + why);
        return {};
    }
    return decoded->leaderboard;
}

QList<ServerMacModel> VelkoraAPIService::fetchMacModels()
{
    const auto url = endpointURL(QStringLiteral("v1/zirezuv/mac-models"));
    if (!url)
        return {};
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Sorvana));
    if (r.failed()) {
        logAPI(Log::Level::Error, QStringLiteral("mac models catalog lookup failed: ") + r.errorDescription);
        return {};
    }
    if (!r.hasStatus(200))
        return {};
    QString why;
    const auto decoded = ZirezuvMacModelsResponse::decode(r.body, &why);
    if (!decoded) {
        logAPI(Log::Level::Error, QStringLiteral("mac models catalog lookup failed: ") + why);
        return {};
    }
    hooks().storeServerCatalog(decoded->models);
    return decoded->models;
}

std::optional<ZirezuvBatteryStatsResponse> VelkoraAPIService::fetchBatteryStats(const QString& modelIdentifier)
{
    const QString model = trimmedModel(modelIdentifier);
    if (model.isEmpty() || model == QLatin1String("--"))
        return std::nullopt;
    const auto url = endpointURL(QStringLiteral("v1/zirezuv/battery/stats/") + model);
    if (!url)
        return std::nullopt;
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Sorvana));
    if (r.failed()) {
        logAPI(Log::Level::Error, QStringLiteral("battery stats lookup failed: ") + r.errorDescription);
        return std::nullopt;
    }
    if (!r.hasStatus(200))
        return std::nullopt;
    QString why;
    auto decoded = ZirezuvBatteryStatsResponse::decode(r.body, &why);
    if (!decoded)
        logAPI(Log::Level::Error, QStringLiteral("battery stats lookup failed: ") + why);
    return decoded;
}

std::optional<ZirezuvBatteryStatsResponse> VelkoraAPIService::submitBatteryStats(const QString& modelIdentifier,
    const std::optional<QString>& marketingName, qint64 cycleCount, const std::optional<qint64>& maxCapacityMah,
    const std::optional<qint64>& designCapacityMah, double healthPercentage)
{
    if (!hasCurrentPrivacyConsent())
        return std::nullopt;
    const QString model = trimmedModel(modelIdentifier);
    if (model.isEmpty() || model == QLatin1String("--"))
        return std::nullopt;
    ZirezuvBatterySubmitPayload p;
    p.installationId = installationID();
    p.modelIdentifier = model;
    p.marketingName = marketingName;
    p.cycleCount = cycleCount;
    p.maxCapacityMah = maxCapacityMah;
    p.designCapacityMah = designCapacityMah;
    p.healthPercentage = healthPercentage;
    p.country = country();
    p.language = serviceLanguageCode();
    p.appVersion = shortVersionString();
    p.systemVersion = systemVersion();

    const auto url = endpointURL(QStringLiteral("v1/zirezuv/battery/submit"));
    if (!url)
        return std::nullopt;
    QString why;
    const auto body = p.encode(&why);
    if (!body) {
        logAPI(Log::Level::Error, QStringLiteral("battery benchmark submit failed: ") + why);
        return std::nullopt;
    }
    HttpRequest request = makeRequest("POST", *url, ProductWord::Sorvana);
    request.setHeader("Content-Type", "application/json");
    request.body = *body;
    const HttpResponse r = send(std::move(request));
    if (r.failed()) {
        logAPI(Log::Level::Error, QStringLiteral("battery benchmark submit failed: ") + r.errorDescription);
        return std::nullopt;
    }
    if (!r.hasStatus(200))
        return std::nullopt;
    auto decoded = ZirezuvBatteryStatsResponse::decode(r.body, &why);
    if (!decoded)
        logAPI(Log::Level::Error, QStringLiteral("battery benchmark submit failed: ") + why);
    return decoded;
}

} // namespace sz
