#include "net/ServiceRecords.h"

#include "net/ServiceJson.h"

namespace sz {

using servicejson::ObjectReader;
using servicejson::ObjectWriter;

namespace {

// Parses `json` and hands its top-level value to `read`; nothing when either step rejects it.
template <typename T, typename Read>
std::optional<T> decodeWith(const QByteArray& json, QString* error, Read read)
{
    QString why;
    const auto value = servicejson::parse(json, &why);
    if (!value) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    std::optional<T> out = read(*value, &why);
    if (!out && error)
        *error = why;
    return out;
}

// One object of a record; `fill` reads its members through the reader.
template <typename T, typename Fill>
std::optional<T> readObject(const QJsonValue& v, QString* why, Fill fill)
{
    auto r = ObjectReader::of(v, why);
    if (!r)
        return std::nullopt;
    T out = fill(*r);
    if (!r->ok()) {
        *why = r->error();
        return std::nullopt;
    }
    return out;
}

// A JSON array whose every element is read by `one`; one rejected element rejects the list.
template <typename T, typename One>
std::optional<QList<T>> readArray(const QJsonValue& v, QString* why, One one)
{
    if (!v.isArray()) {
        *why = QStringLiteral("Expected to decode an array but found something else instead.");
        return std::nullopt;
    }
    QList<T> out;
    const QJsonArray a = v.toArray();
    out.reserve(a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        std::optional<T> e = one(a.at(i), why);
        if (!e) {
            *why = QStringLiteral("Index %1: %2").arg(i).arg(*why);
            return std::nullopt;
        }
        out.append(std::move(*e));
    }
    return out;
}

ZirezuvRankingPositions readPositions(ObjectReader& r)
{
    ZirezuvRankingPositions p;
    p.totalSpaceFreedRank = r.optionalInteger("totalSpaceFreedRank");
    p.totalSpaceFreedCountryRank = r.optionalInteger("totalSpaceFreedCountryRank");
    p.appsRemovedRank = r.optionalInteger("appsRemovedRank");
    p.appsRemovedCountryRank = r.optionalInteger("appsRemovedCountryRank");
    p.optimizationsRank = r.optionalInteger("optimizationsRank");
    p.optimizationsCountryRank = r.optionalInteger("optimizationsCountryRank");
    p.filesDeletedRank = r.optionalInteger("filesDeletedRank");
    p.filesDeletedCountryRank = r.optionalInteger("filesDeletedCountryRank");
    p.contributionsRank = r.optionalInteger("contributionsRank");
    p.contributionsCountryRank = r.optionalInteger("contributionsCountryRank");
    p.ssdSpeedRank = r.optionalInteger("ssdSpeedRank");
    p.ssdSpeedCountryRank = r.optionalInteger("ssdSpeedCountryRank");
    return p;
}

std::optional<SSDBenchmarkLeaderboardEntry> readEntry(const QJsonValue& v, QString* why)
{
    return readObject<SSDBenchmarkLeaderboardEntry>(v, why, [](ObjectReader& r) {
        SSDBenchmarkLeaderboardEntry e;
        e.modelIdentifier = r.requiredText("modelIdentifier");
        e.marketingName = r.requiredText("marketingName");
        e.deviceFamily = r.requiredText("deviceFamily");
        e.avgReadSpeed = r.requiredNumber("avgReadSpeed");
        e.avgWriteSpeed = r.requiredNumber("avgWriteSpeed");
        e.avgOverallScore = r.requiredNumber("avgOverallScore");
        e.testCount = r.requiredInteger("testCount");
        e.tier = r.requiredText("tier");
        e.connectionType = r.optionalText("connectionType");
        return e;
    });
}

std::optional<ServerMacModel> readModel(const QJsonValue& v, QString* why)
{
    return readObject<ServerMacModel>(v, why, [](ObjectReader& r) {
        ServerMacModel m;
        m.identifier = r.requiredText("identifier");
        m.marketingName = r.requiredText("marketingName");
        m.deviceFamily = r.requiredText("deviceFamily");
        return m;
    });
}

} // namespace

std::optional<VelkoraCampaign> VelkoraCampaign::decode(const QByteArray& json, QString* error)
{
    return decodeWith<VelkoraCampaign>(json, error, [](const QJsonValue& v, QString* why) {
        return readObject<VelkoraCampaign>(v, why, [](ObjectReader& r) {
            VelkoraCampaign c;
            c.id = r.requiredText("id");
            c.title = r.requiredText("title");
            c.targetApp = r.optionalText("targetApp");
            c.htmlURL = r.requiredUrl("htmlURL");
            c.language = r.optionalText("language");
            c.showOnLaunch = r.requiredFlag("showOnLaunch");
            c.maxDisplays = r.requiredInteger("maxDisplays");
            c.audience = r.optionalText("audience");
            c.minAppVersion = r.optionalText("minAppVersion");
            c.maxAppVersion = r.optionalText("maxAppVersion");
            c.updatedAt = r.optionalText("updatedAt");
            return c;
        });
    });
}

QVariantMap VelkoraCampaign::toVariantMap() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("htmlURL"), htmlURL}};
}

std::optional<ZirezuvRankingPositions> ZirezuvRankingPositions::decode(const QByteArray& json, QString* error)
{
    return decodeWith<ZirezuvRankingPositions>(
        json, error, [](const QJsonValue& v, QString* why) { return readObject<ZirezuvRankingPositions>(v, why, readPositions); });
}

std::optional<QByteArray> ZirezuvRankingPositions::encode(QString* error) const
{
    return ObjectWriter()
        .integer("totalSpaceFreedRank", totalSpaceFreedRank)
        .integer("totalSpaceFreedCountryRank", totalSpaceFreedCountryRank)
        .integer("appsRemovedRank", appsRemovedRank)
        .integer("appsRemovedCountryRank", appsRemovedCountryRank)
        .integer("optimizationsRank", optimizationsRank)
        .integer("optimizationsCountryRank", optimizationsCountryRank)
        .integer("filesDeletedRank", filesDeletedRank)
        .integer("filesDeletedCountryRank", filesDeletedCountryRank)
        .integer("contributionsRank", contributionsRank)
        .integer("contributionsCountryRank", contributionsCountryRank)
        .integer("ssdSpeedRank", ssdSpeedRank)
        .integer("ssdSpeedCountryRank", ssdSpeedCountryRank)
        .finish(error);
}

std::optional<QList<ZirezuvAcceptedSuggestion>> ZirezuvAcceptedSuggestion::decodeList(const QByteArray& json, QString* error)
{
    return decodeWith<QList<ZirezuvAcceptedSuggestion>>(json, error, [](const QJsonValue& v, QString* why) {
        return readArray<ZirezuvAcceptedSuggestion>(v, why, [](const QJsonValue& e, QString* w) {
            return readObject<ZirezuvAcceptedSuggestion>(e, w, [](ObjectReader& r) {
                ZirezuvAcceptedSuggestion s;
                s.id = r.requiredText("id");
                s.type = r.requiredText("type");
                s.appName = r.requiredText("appName");
                s.targetTool = r.optionalText("targetTool");
                s.description = r.optionalText("description");
                s.acceptedAt = r.optionalText("acceptedAt");
                return s;
            });
        });
    });
}

std::optional<QList<ManagerAcceptedSuggestion>> ManagerAcceptedSuggestion::decodeList(const QByteArray& json, QString* error)
{
    return decodeWith<QList<ManagerAcceptedSuggestion>>(json, error, [](const QJsonValue& v, QString* why) {
        return readArray<ManagerAcceptedSuggestion>(v, why, [](const QJsonValue& e, QString* w) {
            return readObject<ManagerAcceptedSuggestion>(e, w, [](ObjectReader& r) {
                ManagerAcceptedSuggestion s;
                s.id = r.requiredText("id");
                s.type = r.requiredText("type");
                s.appName = r.requiredText("appName");
                s.bundleId = r.requiredText("bundleId");
                s.suggestedValue = r.optionalText("suggestedValue");
                s.acceptedAt = r.optionalText("acceptedAt");
                return s;
            });
        });
    });
}

std::optional<SSDBenchmarkLeaderboardResponse> SSDBenchmarkLeaderboardResponse::decode(const QByteArray& json, QString* error)
{
    return decodeWith<SSDBenchmarkLeaderboardResponse>(
        json, error, [](const QJsonValue& v, QString* why) -> std::optional<SSDBenchmarkLeaderboardResponse> {
            auto r = ObjectReader::of(v, why);
            if (!r)
                return std::nullopt;
            const QJsonArray a = r->requiredArray("leaderboard");
            if (!r->ok()) {
                *why = r->error();
                return std::nullopt;
            }
            auto list = readArray<SSDBenchmarkLeaderboardEntry>(a, why, readEntry);
            if (!list)
                return std::nullopt;
            return SSDBenchmarkLeaderboardResponse{std::move(*list)};
        });
}

std::optional<ZirezuvMacModelsResponse> ZirezuvMacModelsResponse::decode(const QByteArray& json, QString* error)
{
    return decodeWith<ZirezuvMacModelsResponse>(json, error, [](const QJsonValue& v, QString* why) -> std::optional<ZirezuvMacModelsResponse> {
        auto r = ObjectReader::of(v, why);
        if (!r)
            return std::nullopt;
        const QJsonArray a = r->requiredArray("models");
        if (!r->ok()) {
            *why = r->error();
            return std::nullopt;
        }
        auto list = readArray<ServerMacModel>(a, why, readModel);
        if (!list)
            return std::nullopt;
        return ZirezuvMacModelsResponse{std::move(*list)};
    });
}

std::optional<ZirezuvBatteryStatsResponse> ZirezuvBatteryStatsResponse::decode(const QByteArray& json, QString* error)
{
    return decodeWith<ZirezuvBatteryStatsResponse>(json, error, [](const QJsonValue& v, QString* why) {
        return readObject<ZirezuvBatteryStatsResponse>(v, why, [](ObjectReader& r) {
            ZirezuvBatteryStatsResponse s;
            s.modelIdentifier = r.requiredText("modelIdentifier");
            s.totalSamples = r.requiredInteger("totalSamples");
            s.hasEnoughSamples = r.requiredFlag("hasEnoughSamples");
            s.avgHealth = r.optionalNumber("avgHealth");
            s.avgCycles = r.optionalInteger("avgCycles");
            return s;
        });
    });
}

std::optional<AchievementStatsResponse> AchievementStatsResponse::decode(const QByteArray& json, QString* error)
{
    return decodeWith<AchievementStatsResponse>(json, error, [](const QJsonValue& v, QString* why) {
        return readObject<AchievementStatsResponse>(v, why, [](ObjectReader& r) {
            AchievementStatsResponse s;
            s.ok = r.optionalFlag("ok");
            s.totalUsers = r.optionalInteger("totalUsers");
            if (const auto stats = r.optionalValue("stats")) {
                if (!stats->isObject()) {
                    r.fail(QStringLiteral("Expected to decode a dictionary for key \"stats\" but found something else instead."));
                } else {
                    QMap<QString, double> m;
                    const QJsonObject o = stats->toObject();
                    for (auto it = o.begin(); it != o.end(); ++it) {
                        if (!it->isDouble()) {
                            r.fail(
                                QStringLiteral("Expected to decode Double for key \"%1\" but found something else instead.").arg(it.key()));
                            break;
                        }
                        m.insert(it.key(), it->toDouble());
                    }
                    s.stats = m;
                }
            }
            return s;
        });
    });
}

std::optional<ToolAvailabilityMap> decodeToolAvailability(const QByteArray& json, QString* error)
{
    return decodeWith<ToolAvailabilityMap>(json, error, [](const QJsonValue& v, QString* why) -> std::optional<ToolAvailabilityMap> {
        if (!v.isObject()) {
            *why = QStringLiteral("Expected to decode a dictionary but found something else instead.");
            return std::nullopt;
        }
        ToolAvailabilityMap out;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!it->isBool()) {
                *why = QStringLiteral("Expected to decode Bool for key \"%1\" but found something else instead.").arg(it.key());
                return std::nullopt;
            }
            out.insert(it.key(), it->toBool());
        }
        return out;
    });
}

quint64 nextSnapshotSequence()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

std::optional<ZirezuvTelemetrySnapshot> ZirezuvTelemetrySnapshot::decode(const QByteArray& json, QString* error)
{
    return decodeWith<ZirezuvTelemetrySnapshot>(json, error, [](const QJsonValue& v, QString* why) {
        return readObject<ZirezuvTelemetrySnapshot>(v, why, [](ObjectReader& r) {
            ZirezuvTelemetrySnapshot s;
            s.sequence = 0;
            s.totalSpaceFreedBytes = r.requiredInteger("totalSpaceFreedBytes");
            s.hardwareId = r.optionalText("hardwareId");
            return s;
        });
    });
}

std::optional<QByteArray> ZirezuvTelemetrySnapshot::encode(QString* error) const
{
    return ObjectWriter().integer("totalSpaceFreedBytes", totalSpaceFreedBytes).text("hardwareId", hardwareId).finish(error);
}

std::optional<ZirezuvRankingSnapshot> ZirezuvRankingSnapshot::decode(const QByteArray& json, QString* error)
{
    return decodeWith<ZirezuvRankingSnapshot>(json, error, [](const QJsonValue& v, QString* why) {
        return readObject<ZirezuvRankingSnapshot>(v, why, [](ObjectReader& r) {
            ZirezuvRankingSnapshot s;
            s.sequence = 0;
            s.totalSpaceFreedBytes = r.requiredInteger("totalSpaceFreedBytes");
            s.appsRemovedCount = r.requiredInteger("appsRemovedCount");
            s.optimizationsCount = r.requiredInteger("optimizationsCount");
            s.filesDeletedCount = r.requiredInteger("filesDeletedCount");
            s.contributionsCount = r.requiredInteger("contributionsCount");
            s.filesDestroyedCount = r.requiredInteger("filesDestroyedCount");
            return s;
        });
    });
}

void ZirezuvRankingSnapshot::writeCounters(ObjectWriter& w) const
{
    w.integer("totalSpaceFreedBytes", totalSpaceFreedBytes)
        .integer("appsRemovedCount", appsRemovedCount)
        .integer("optimizationsCount", optimizationsCount)
        .integer("filesDeletedCount", filesDeletedCount)
        .integer("contributionsCount", contributionsCount)
        .integer("filesDestroyedCount", filesDestroyedCount);
}

std::optional<QByteArray> ZirezuvRankingSnapshot::encode(QString* error) const
{
    ObjectWriter w;
    writeCounters(w);
    return w.finish(error);
}

std::optional<ManagerRankingSnapshot> ManagerRankingSnapshot::decode(const QByteArray& json, QString* error)
{
    return decodeWith<ManagerRankingSnapshot>(json, error, [](const QJsonValue& v, QString* why) {
        return readObject<ManagerRankingSnapshot>(v, why, [](ObjectReader& r) {
            ManagerRankingSnapshot s;
            s.sequence = 0;
            s.appsUpdatedCount = r.requiredInteger("appsUpdatedCount");
            s.homebrewUpdatesCount = r.requiredInteger("homebrewUpdatesCount");
            s.appsRemovedCount = r.requiredInteger("appsRemovedCount");
            s.leftoversRemovedBytes = r.requiredInteger("leftoversRemovedBytes");
            s.contributionsCount = r.requiredInteger("contributionsCount");
            return s;
        });
    });
}

void ManagerRankingSnapshot::writeCounters(ObjectWriter& w) const
{
    w.integer("appsUpdatedCount", appsUpdatedCount)
        .integer("homebrewUpdatesCount", homebrewUpdatesCount)
        .integer("appsRemovedCount", appsRemovedCount)
        .integer("leftoversRemovedBytes", leftoversRemovedBytes)
        .integer("contributionsCount", contributionsCount);
}

std::optional<QByteArray> ManagerRankingSnapshot::encode(QString* error) const
{
    ObjectWriter w;
    writeCounters(w);
    return w.finish(error);
}

} // namespace sz
