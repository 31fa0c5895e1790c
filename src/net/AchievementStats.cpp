// The share of users per achievement, asked once per launch by the achievements service.
#include "net/VelkoraAPIService.h"

namespace sz {

std::optional<AchievementStatsResponse> VelkoraAPIService::fetchAchievementStats()
{
    const QString path = QStringLiteral("/v1/zirezuv/achievements-stats");
    const auto url = endpointURL(path.mid(1));
    if (!url)
        return std::nullopt;
    HttpRequest request = makeRequest("GET", *url, ProductWord::Zirezuv);
    request.setHeader("Accept", "application/json");
    const HttpResponse r = send(std::move(request));
    if (r.failed()) {
        logAPI(Log::Level::Error, QStringLiteral("GET %1 failed: %2").arg(path, r.errorDescription));
        return std::nullopt;
    }
    if (!r.isHttp() || r.status < 200 || r.status > 299)
        return std::nullopt;
    QString why;
    auto decoded = AchievementStatsResponse::decode(r.body, &why);
    if (!decoded)
        logAPI(Log::Level::Error, QStringLiteral("GET %1 failed: %2").arg(path, why));
    return decoded;
}

} // namespace sz
