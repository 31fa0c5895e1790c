#include "net/ServicePayloads.h"

#include "net/ServiceJson.h"

namespace sz {

using servicejson::ObjectWriter;

std::optional<QByteArray> TelemetryPayload::encode(QString* why) const
{
    return ObjectWriter()
        .text("installationId", installationId)
        .text("hardwareId", hardwareId)
        .text("appChannel", appChannel)
        .text("identifierType", identifierType)
        .text("appName", appName)
        .text("appVersion", appVersion)
        .text("installedAt", installedAt)
        .text("language", language)
        .text("country", country)
        .text("region", region)
        .integer("totalSpaceFreedBytes", totalSpaceFreedBytes)
        .text("architecture", architecture)
        .text("macOSVersion", systemVersion)
        .finish(why);
}

namespace {

ObjectWriter& writeHeader(ObjectWriter& w, const RankingHeader& h)
{
    return w.text("installationId", h.installationId)
        .text("appChannel", h.appChannel)
        .text("identifierType", h.identifierType)
        .text("app", h.app)
        .text("appVersion", h.appVersion)
        .text("country", h.country);
}

} // namespace

std::optional<QByteArray> RankingPayload::encode(QString* why) const
{
    ObjectWriter w;
    counters.writeCounters(writeHeader(w, header));
    return w.finish(why);
}

std::optional<QByteArray> ManagerRankingPayload::encode(QString* why) const
{
    ObjectWriter w;
    counters.writeCounters(writeHeader(w, header));
    return w.finish(why);
}

std::optional<QByteArray> SuggestionAckPayload::encode(QString* why) const
{
    return ObjectWriter().text("installationId", installationId).texts("ids", ids).finish(why);
}

std::optional<QByteArray> NoticeReadPayload::encode(QString* why) const
{
    return ObjectWriter().text("installationId", installationId).text("noticeId", noticeId).finish(why);
}

std::optional<QByteArray> NoticesReadPayload::encode(QString* why) const
{
    return ObjectWriter().text("installationId", installationId).texts("noticeIds", noticeIds).finish(why);
}

std::optional<QByteArray> BenchmarkSubmitPayload::encode(QString* why) const
{
    return ObjectWriter()
        .text("installationId", installationId)
        .text("modelIdentifier", modelIdentifier)
        .text("marketingName", marketingName)
        .number("readMbs", readMbs)
        .number("writeMbs", writeMbs)
        .text("diskName", diskName)
        .flag("isExternal", isExternal)
        .text("connectionType", connectionType)
        .text("hostPort", hostPort)
        .text("language", language)
        .text("country", country)
        .text("appVersion", appVersion)
        .text("macosVersion", systemVersion)
        .flag("isSyncOnly", isSyncOnly)
        .finish(why);
}

std::optional<QByteArray> ZirezuvBatterySubmitPayload::encode(QString* why) const
{
    return ObjectWriter()
        .text("installationId", installationId)
        .text("hardwareId", hardwareId)
        .text("modelIdentifier", modelIdentifier)
        .text("marketingName", marketingName)
        .integer("cycleCount", cycleCount)
        .integer("maxCapacityMah", maxCapacityMah)
        .integer("designCapacityMah", designCapacityMah)
        .number("healthPercentage", healthPercentage)
        .text("country", country)
        .text("language", language)
        .text("appVersion", appVersion)
        .text("macosVersion", systemVersion)
        .finish(why);
}

std::optional<QByteArray> SuggestionPayload::encode(QString* why) const
{
    return ObjectWriter()
        .text("targetTool", targetTool)
        .text("appName", appName)
        .text("pathOrIdentifier", pathOrIdentifier)
        .text("cautionLevel", cautionLevel)
        .text("description", description)
        .text("submitterInfo", submitterInfo)
        .text("installationId", installationId)
        .text("appVersion", appVersion)
        .text("macosVersion", systemVersion)
        .finish(why);
}

std::optional<QByteArray> UpdateDownloadedPayload::encode(QString* why) const
{
    return ObjectWriter()
        .text("installationId", installationId)
        .text("product", product)
        .text("previousVersion", previousVersion)
        .text("newVersion", newVersion)
        .text("language", language)
        .text("country", country)
        .text("architecture", architecture)
        .finish(why);
}

std::optional<QByteArray> EasterEggPayload::encode(QString* why) const
{
    return ObjectWriter()
        .text("installationId", installationId)
        .text("hardwareId", hardwareId)
        .text("appVersion", appVersion)
        .text("language", language)
        .text("country", country)
        .finish(why);
}

std::optional<QByteArray> AchievementReportPayload::encode(QString* why) const
{
    return ObjectWriter()
        .text("installationId", installationId)
        .text("hardwareId", hardwareId)
        .text("appVersion", appVersion)
        .text("macOSVersion", systemVersion)
        .text("language", language)
        .text("country", country)
        .text("achievementId", achievementId)
        .text("achievementTitle", achievementTitle)
        .text("achievementIcon", achievementIcon)
        .flag("isInitialSync", isInitialSync)
        .finish(why);
}

std::optional<QByteArray> UninstallPayload::encode(QString* why) const
{
    return ObjectWriter().text("hardwareId", hardwareId).text("errorLog", errorLog).finish(why);
}

std::optional<QByteArray> MaintenanceErrorReport::encode(QString* why) const
{
    return ObjectWriter()
        .text("tool", tool)
        .text("phase", phase)
        .text("error", error)
        .text("details", details)
        .text("appVersion", appVersion)
        .text("macosVersion", systemVersion)
        .text("machineModel", machineModel)
        .text("architecture", architecture)
        .text("country", country)
        .text("language", language)
        .finish(why);
}

} // namespace sz
