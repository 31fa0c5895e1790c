// Suggestions the maker accepted: fetched per edition, announced once, counted and acknowledged.
#include "net/VelkoraAPIService.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/ServiceHooks.h"
#include "platform/Defaults.h"
#include "platform/MainThread.h"

#include <QRegularExpression>

namespace sz {

QString VelkoraAPIService::zirezuvSuggestionSubject(const ZirezuvAcceptedSuggestion& s)
{
    if (!s.appName.isEmpty())
        return s.appName;
    if (s.targetTool)
        return *s.targetTool;
    return QStringLiteral("Sorvana Dazovur");
}

QString VelkoraAPIService::managerSuggestionTextKey(const QString& type)
{
    const QString t = type.toLower();
    if (t == QLatin1String("builtin-updater-suggestion"))
        return QStringLiteral("manager_suggestion_accepted_builtin_updater");
    if (t == QLatin1String("github-suggestion") || t == QLatin1String("github-correction"))
        return QStringLiteral("manager_suggestion_accepted_github");
    if (t == QLatin1String("official-site-suggestion") || t == QLatin1String("official-site-correction"))
        return QStringLiteral("manager_suggestion_accepted_official_site");
    if (t == QLatin1String("homebrew-suggestion") || t == QLatin1String("homebrew-correction"))
        return QStringLiteral("manager_suggestion_accepted_homebrew");
    if (t == QLatin1String("macos-version-suggestion"))
        return QStringLiteral("manager_suggestion_accepted_macos_version");
    if (t == QLatin1String("architecture-suggestion"))
        return QStringLiteral("manager_suggestion_accepted_architecture");
    return QStringLiteral("manager_suggestion_accepted_official_site");
}

std::optional<QDateTime> VelkoraAPIService::parseAcceptedAt(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // The internet date-time, with or without fractional seconds; a date alone is not one.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})$"));
    if (!form.match(*text).hasMatch())
        return std::nullopt;
    const QDateTime d = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!d.isValid())
        return std::nullopt;
    return d.toUTC();
}

void VelkoraAPIService::notifyZirezuvSuggestionAccepted(const ZirezuvAcceptedSuggestion& s)
{
    const QString title = localized("zirezuv_suggestion_accepted_title");
    const QString body = format(localized("zirezuv_suggestion_accepted_body"), zirezuvSuggestionSubject(s));
    QString description = body;
    if (s.description && !s.description->isEmpty())
        description += QStringLiteral("\n\n") + *s.description;
    ServiceHooks* h = &hooks();
    MainThread::post([h, id = s.id, title, description, acceptedAt = s.acceptedAt] {
        h->addAcceptedSuggestionNotice(id, title, description, parseAcceptedAt(acceptedAt));
    });
    h->deliverLocalNotification(QStringLiteral("zirezuv-suggestion-accepted-") + s.id, title, body);
}

void VelkoraAPIService::notifyManagerSuggestionAccepted(const ManagerAcceptedSuggestion& s)
{
    const QString title = localized("manager_suggestion_accepted_title");
    const QString body = format(localized(managerSuggestionTextKey(s.type)), s.appName);
    ServiceHooks* h = &hooks();
    MainThread::post([h, id = s.id, title, body, acceptedAt = s.acceptedAt] {
        h->addAcceptedSuggestionNotice(id, title, body, parseAcceptedAt(acceptedAt));
    });
    h->deliverLocalNotification(QStringLiteral("manager-suggestion-accepted-") + s.id, title, body);
}

void VelkoraAPIService::fetchZirezuvAcceptedSuggestions()
{
    // The request names the installation, so it waits for the consent.
    if (!hasCurrentPrivacyConsent())
        return;
    const auto url = endpointURL(QStringLiteral("v1/zirezuv/accepted-suggestions"), {{QStringLiteral("installationId"), installationID()}});
    if (!url)
        return;
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Zirezuv));
    if (!r.hasStatus(200))
        return;
    const auto list = ZirezuvAcceptedSuggestion::decodeList(r.body);
    if (!list || list->isEmpty())
        return;
    QStringList ids;
    for (const ZirezuvAcceptedSuggestion& s : *list) {
        bool isNew = false;
        MainThread::run([&] { isNew = hooks().registerZirezuvAcceptedSuggestion(s.id); });
        if (isNew)
            notifyZirezuvSuggestionAccepted(s);
        ids.append(s.id);
    }
    postJSON(QStringLiteral("/v1/zirezuv/accepted-suggestions/ack"), SuggestionAckPayload{installationID(), ids});
}

void VelkoraAPIService::fetchManagerAcceptedSuggestions()
{
    if (!hasCurrentPrivacyConsent())
        return;
    const auto url = endpointURL(QStringLiteral("v1/manager/accepted-suggestions"), {{QStringLiteral("installationId"), installationID()}});
    if (!url)
        return;
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Manager));
    if (!r.hasStatus(200))
        return;
    const auto list = ManagerAcceptedSuggestion::decodeList(r.body);
    if (!list || list->isEmpty())
        return;
    QStringList ids;
    for (const ManagerAcceptedSuggestion& s : *list) {
        bool isNew = false;
        MainThread::run([&] { isNew = hooks().registerAcceptedContribution(s.id); });
        if (isNew)
            notifyManagerSuggestionAccepted(s);
        ids.append(s.id);
    }
    postJSON(QStringLiteral("/v1/manager/accepted-suggestions/ack"), SuggestionAckPayload{installationID(), ids});
    if (sz::prefs::read(defaults(), sz::prefs::managerMetricsParticipateGlobalRanking))
        submitManagerRanking(hooks().managerRankingSnapshot());
}

} // namespace sz
