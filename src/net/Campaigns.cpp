// Campaigns: the fetch with its filters, the version comparison and the display counter.
#include "platform/SettingsKeys.h"
#include "net/VelkoraAPIService.h"

#include "platform/Defaults.h"

#include <QStringDecoder>

namespace sz {

QString VelkoraAPIService::campaignSegment() const
{
    const bool manager = app().bundleIdentifier.contains(QLatin1String("manager"), Qt::CaseInsensitive);
    return (manager ? QStringLiteral("manager") : QStringLiteral("zirezuv")) + QStringLiteral("_direct");
}

int VelkoraAPIService::compareVersions(const QString& a, const QString& b)
{
    auto pieces = [](const QString& v) {
        QList<qint64> out;
        for (const QString& p : v.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 n = p.toLongLong(&ok, 10);
            out.append(ok ? n : 0);
        }
        return out;
    };
    const QList<qint64> x = pieces(a);
    const QList<qint64> y = pieces(b);
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const qint64 l = i < x.size() ? x[i] : 0;
        const qint64 r = i < y.size() ? y[i] : 0;
        if (l < r)
            return -1;
        if (l > r)
            return 1;
    }
    return 0;
}

bool VelkoraAPIService::canDisplayCampaign(const VelkoraCampaign& campaign) const
{
    if (campaign.maxDisplays < 1)
        return false;
    const qint64 shown = defaults().intOr(sz::prefs::key(sz::prefs::campaignDisplayCount, campaign.id), 0);
    return shown < campaign.maxDisplays;
}

void VelkoraAPIService::recordCampaignDisplay(const VelkoraCampaign& campaign) { recordCampaignDisplay(campaign.id); }

void VelkoraAPIService::recordCampaignDisplay(const QString& campaignId)
{
    const QString key = sz::prefs::key(sz::prefs::campaignDisplayCount, campaignId);
    defaults().setInt(key, defaults().intOr(key, 0) + 1);
}

bool VelkoraAPIService::isInAppCampaignURL(const QUrl& url) const
{
    const auto base = baseURL();
    return base && url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty()
        && url.host().compare(base->host(), Qt::CaseInsensitive) == 0;
}

std::optional<VelkoraCampaign> VelkoraAPIService::fetchCampaigns(const std::optional<QString>& segment)
{
    const QString seg = segment ? *segment : campaignSegment();
    const auto url = endpointURL(QStringLiteral("v1/campaigns/") + seg, {{QStringLiteral("lang"), serviceLanguageCode()}});
    if (!url)
        return std::nullopt;
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Zirezuv));
    if (!r.hasStatus(200))
        return std::nullopt;
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(r.body);
        if (!utf8.hasError() && text.trimmed() == QLatin1String("null"))
            return std::nullopt;
    }
    const auto campaign = VelkoraCampaign::decode(r.body);
    if (!campaign)
        return std::nullopt;
    // Its page is shown in the application, which loads only the service's own https pages.
    if (!isInAppCampaignURL(campaign->htmlURL))
        return std::nullopt;
    if (!campaign->showOnLaunch)
        return std::nullopt;
    const QString running = shortVersionString();
    if (campaign->minAppVersion && compareVersions(running, *campaign->minAppVersion) == -1)
        return std::nullopt;
    if (campaign->maxAppVersion && compareVersions(running, *campaign->maxAppVersion) == 1)
        return std::nullopt;
    if (!canDisplayCampaign(*campaign))
        return std::nullopt;
    return campaign;
}

} // namespace sz
