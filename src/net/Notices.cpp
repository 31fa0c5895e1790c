// The server ends of the in-app notices: the notices request and the read marks.
#include "net/VelkoraAPIService.h"

namespace sz {

std::optional<QList<AppNotice>> VelkoraAPIService::fetchNotices(const QString& app, const NoticeListDecoder& decode)
{
    // The query names the installation and its date, so nothing is asked before the consent.
    if (!hasCurrentPrivacyConsent() || !decode)
        return std::nullopt;
    const auto url = endpointURL(QStringLiteral("v1/notices"),
        {{QStringLiteral("app"), app}, {QStringLiteral("lang"), interfaceLanguage()}, {QStringLiteral("installationId"), installationID()},
            {QStringLiteral("installedAt"), isoDateTime(installationDate())}});
    if (!url)
        return std::nullopt;
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Sorvana));
    if (!r.hasStatus(200))
        return std::nullopt;
    return decode(r.body);
}

bool VelkoraAPIService::markNoticeRead(const QString& noticeId)
{
    if (!hasCurrentPrivacyConsent())
        return false;
    return postJSON(QStringLiteral("/v1/notices/read"), NoticeReadPayload{installationID(), noticeId});
}

bool VelkoraAPIService::markNoticesRead(const QStringList& noticeIds)
{
    if (noticeIds.isEmpty() || !hasCurrentPrivacyConsent())
        return false;
    return postJSON(QStringLiteral("/v1/notices/read"), NoticesReadPayload{installationID(), noticeIds});
}

} // namespace sz
