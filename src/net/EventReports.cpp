// Fire-and-forget reports: update downloaded, easter egg, achievement, maintenance error and the
// uninstall notice.
#include "net/VelkoraAPIService.h"

#include "platform/HttpClient.h"

namespace sz {

void VelkoraAPIService::sendUpdateDownloadedReport(const QString& product, const QString& previousVersion, const QString& newVersion)
{
    run([this, product, previousVersion, newVersion] {
        if (!hasCurrentPrivacyConsent())
            return;
        UpdateDownloadedPayload p;
        p.installationId = installationID();
        p.product = product;
        p.previousVersion = previousVersion;
        p.newVersion = newVersion;
        p.language = interfaceLanguage();
        p.country = country();
        p.architecture = architecture();
        postJSON(QStringLiteral("/v1/zirezuv/update-downloaded"), p);
    });
}

void VelkoraAPIService::sendEasterEggReport()
{
    run([this] {
        if (!hasCurrentPrivacyConsent())
            return;
        EasterEggPayload p;
        p.installationId = installationID();
        p.appVersion = appVersionString();
        p.language = interfaceLanguage();
        p.country = country();
        postJSON(QStringLiteral("/v1/zirezuv/easter-egg"), p);
    });
}

void VelkoraAPIService::sendAchievementReport(const QString& id, const QString& title, const QString& icon, bool isInitialSync)
{
    run([this, id, title, icon, isInitialSync] {
        if (!hasCurrentPrivacyConsent())
            return;
        AchievementReportPayload p;
        p.installationId = installationID();
        p.appVersion = appVersionString();
        p.systemVersion = systemVersion();
        p.language = interfaceLanguage();
        p.country = country();
        p.achievementId = id;
        p.achievementTitle = title;
        p.achievementIcon = icon;
        p.isInitialSync = isInitialSync;
        postJSON(QStringLiteral("/v1/zirezuv/achievement"), p);
    });
}

void VelkoraAPIService::reportMaintenanceError(const QString& tool, const QString& phase, const QString& error, const QString& details)
{
    // It carries no identifier of the installation, but the machine's model, system, country and
    // language and what failed there: like every other report it waits for the user's consent
    // ("Don't Share" declines it too).
    if (!hasCurrentPrivacyConsent())
        return;
    MaintenanceErrorReport r;
    r.tool = tool;
    r.phase = phase;
    r.error = error;
    r.details = details;
    const QString shortVersion = app().shortVersion.value_or(QStringLiteral("Unknown"));
    const QString build = app().buildVersion.value_or(QString());
    r.appVersion = build.isEmpty() ? shortVersion : shortVersion + QStringLiteral(" (") + build + QLatin1Char(')');
    r.systemVersion = systemVersion();
    r.machineModel = hardwareModelIdentifier();
    r.architecture = architecture();
    r.country = country().value_or(QStringLiteral("Unknown"));
    r.language = interfaceLanguage();

    const auto base = baseURL();
    if (!base)
        return;
    const QUrl url = base->resolved(QUrl(QStringLiteral("/api/maintenance-error")));
    const auto body = r.encode();
    if (!body)
        return;
    HttpRequest request = makeRequest("POST", url, ProductWord::None, false);
    request.setHeader("Content-Type", "application/json");
    request.body = *body;
    HttpClient& http = m_services.http ? *m_services.http : HttpClient::shared();
    http.start(std::move(request), [](HttpResponse) {});
}

bool VelkoraAPIService::sendUninstallReport(const std::optional<QString>& errorLog)
{
    // A failure's report can name the install's files, so it waits for the consent like the others.
    if (!hasCurrentPrivacyConsent())
        return false;
    UninstallPayload p;
    p.errorLog = errorLog;
    return postJSON(QStringLiteral("/v1/zirezuv/uninstall"), p);
}

} // namespace sz
