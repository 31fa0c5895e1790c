#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <optional>

// The replies of the maker's service and the records the client keeps in the user defaults.
// `decode` reads the JSON bytes strictly (a missing required member, a null one or one of another
// type rejects the whole text; unknown members are ignored) and gives nothing, with `error` set,
// for a rejected text. The stored records also `encode`, members in field order, absent optional
// members left out.
namespace sz::servicejson {
class ObjectWriter;
}

namespace sz {

using OptInt = std::optional<qint64>;

struct VelkoraCampaign {
    QString id;
    QString title;
    std::optional<QString> targetApp;
    QUrl htmlURL;
    std::optional<QString> language;
    bool showOnLaunch = false;
    qint64 maxDisplays = 0;
    std::optional<QString> audience;
    std::optional<QString> minAppVersion;
    std::optional<QString> maxAppVersion;
    std::optional<QString> updatedAt;

    static std::optional<VelkoraCampaign> decode(const QByteArray& json, QString* error = nullptr);
    // {id, title, htmlURL} for the popup's QML.
    QVariantMap toVariantMap() const;
    friend bool operator==(const VelkoraCampaign&, const VelkoraCampaign&) = default;
};

struct ZirezuvRankingPositions {
    OptInt totalSpaceFreedRank;
    OptInt totalSpaceFreedCountryRank;
    OptInt appsRemovedRank;
    OptInt appsRemovedCountryRank;
    OptInt optimizationsRank;
    OptInt optimizationsCountryRank;
    OptInt filesDeletedRank;
    OptInt filesDeletedCountryRank;
    OptInt contributionsRank;
    OptInt contributionsCountryRank;
    OptInt ssdSpeedRank;
    OptInt ssdSpeedCountryRank;

    static std::optional<ZirezuvRankingPositions> decode(const QByteArray& json, QString* error = nullptr);
    std::optional<QByteArray> encode(QString* error = nullptr) const;
    friend bool operator==(const ZirezuvRankingPositions&, const ZirezuvRankingPositions&) = default;
};

struct ZirezuvAcceptedSuggestion {
    QString id;
    QString type;
    QString appName;
    std::optional<QString> targetTool;
    std::optional<QString> description;
    std::optional<QString> acceptedAt;

    // A JSON array of them; one bad element rejects the list.
    static std::optional<QList<ZirezuvAcceptedSuggestion>> decodeList(const QByteArray& json, QString* error = nullptr);
};

struct ManagerAcceptedSuggestion {
    QString id;
    QString type;
    QString appName;
    QString bundleId;
    std::optional<QString> suggestedValue;
    std::optional<QString> acceptedAt;

    static std::optional<QList<ManagerAcceptedSuggestion>> decodeList(const QByteArray& json, QString* error = nullptr);
};

struct SSDBenchmarkLeaderboardEntry {
    QString modelIdentifier;
    QString marketingName;
    QString deviceFamily;
    double avgReadSpeed = 0;
    double avgWriteSpeed = 0;
    double avgOverallScore = 0;
    qint64 testCount = 0;
    QString tier;
    std::optional<QString> connectionType;
    friend bool operator==(const SSDBenchmarkLeaderboardEntry&, const SSDBenchmarkLeaderboardEntry&) = default;
};

struct SSDBenchmarkLeaderboardResponse {
    QList<SSDBenchmarkLeaderboardEntry> leaderboard;
    static std::optional<SSDBenchmarkLeaderboardResponse> decode(const QByteArray& json, QString* error = nullptr);
};

// One Mac model of the service's catalogue (the machine information's server model record).
struct ServerMacModel {
    QString identifier;
    QString marketingName;
    QString deviceFamily;
    friend bool operator==(const ServerMacModel&, const ServerMacModel&) = default;
};

struct ZirezuvMacModelsResponse {
    QList<ServerMacModel> models;
    static std::optional<ZirezuvMacModelsResponse> decode(const QByteArray& json, QString* error = nullptr);
};

struct ZirezuvBatteryStatsResponse {
    QString modelIdentifier;
    qint64 totalSamples = 0;
    bool hasEnoughSamples = false;
    std::optional<double> avgHealth;
    OptInt avgCycles;
    static std::optional<ZirezuvBatteryStatsResponse> decode(const QByteArray& json, QString* error = nullptr);
    friend bool operator==(const ZirezuvBatteryStatsResponse&, const ZirezuvBatteryStatsResponse&) = default;
};

struct AchievementStatsResponse {
    std::optional<bool> ok;
    OptInt totalUsers;
    std::optional<QMap<QString, double>> stats;
    static std::optional<AchievementStatsResponse> decode(const QByteArray& json, QString* error = nullptr);
};

// The reply of "v1/zirezuv/tools": tool key to availability.
using ToolAvailabilityMap = QMap<QString, bool>;
std::optional<ToolAvailabilityMap> decodeToolAvailability(const QByteArray& json, QString* error = nullptr);

// Stored records. A snapshot also carries the order in which it was taken in this run (not part of
// its JSON), so that the store never lets an older snapshot replace a newer one.
quint64 nextSnapshotSequence();

struct ZirezuvTelemetrySnapshot {
    qint64 totalSpaceFreedBytes = 0;
    std::optional<QString> hardwareId;
    quint64 sequence = nextSnapshotSequence();

    static std::optional<ZirezuvTelemetrySnapshot> decode(const QByteArray& json, QString* error = nullptr);
    std::optional<QByteArray> encode(QString* error = nullptr) const;
};

struct ZirezuvRankingSnapshot {
    qint64 totalSpaceFreedBytes = 0;
    qint64 appsRemovedCount = 0;
    qint64 optimizationsCount = 0;
    qint64 filesDeletedCount = 0;
    qint64 contributionsCount = 0;
    qint64 filesDestroyedCount = 0;
    quint64 sequence = nextSnapshotSequence();

    static std::optional<ZirezuvRankingSnapshot> decode(const QByteArray& json, QString* error = nullptr);
    std::optional<QByteArray> encode(QString* error = nullptr) const;
    // The counters as members of an object being written (the stored snapshot and the ranking
    // request both carry them, in this order).
    void writeCounters(servicejson::ObjectWriter& w) const;
};

struct ManagerRankingSnapshot {
    qint64 appsUpdatedCount = 0;
    qint64 homebrewUpdatesCount = 0;
    qint64 appsRemovedCount = 0;
    qint64 leftoversRemovedBytes = 0;
    qint64 contributionsCount = 0;
    quint64 sequence = nextSnapshotSequence();

    static std::optional<ManagerRankingSnapshot> decode(const QByteArray& json, QString* error = nullptr);
    std::optional<QByteArray> encode(QString* error = nullptr) const;
    // The counters as members of an object being written (the stored snapshot and the ranking
    // request both carry them, in this order).
    void writeCounters(servicejson::ObjectWriter& w) const;
};

} // namespace sz
