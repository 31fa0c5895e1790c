#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "net/ServiceRecords.h"

#include <optional>

// The request bodies of the maker's service. Each is a plain record whose fields, in declaration
// order, are the members of its JSON object; an absent optional field is left out. `encode` gives
// the compact JSON bytes, or nothing (with `why` set) when a number cannot be written. Each member
// is named as its field but one: `systemVersion`, the version of the system the program runs on
// ("Debian GNU/Linux 12 (bookworm)"), goes as "macOSVersion" or "macosVersion", as the service
// spells it in that body.
namespace sz {

using OptText = std::optional<QString>;

struct TelemetryPayload {
    QString installationId;
    OptText hardwareId;
    QString appChannel;
    QString identifierType;
    QString appName;
    QString appVersion;
    QString installedAt;
    QString language;
    OptText country;
    OptText region;
    qint64 totalSpaceFreedBytes = 0;
    OptText architecture;
    OptText systemVersion;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

// The members every ranking request starts with.
struct RankingHeader {
    QString installationId;
    QString appChannel;
    QString identifierType;
    QString app;
    QString appVersion;
    OptText country;
};

// The header followed by the snapshot's counters.
struct RankingPayload {
    RankingHeader header;
    ZirezuvRankingSnapshot counters;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct ManagerRankingPayload {
    RankingHeader header;
    ManagerRankingSnapshot counters;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct SuggestionAckPayload {
    QString installationId;
    QStringList ids;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct NoticeReadPayload {
    QString installationId;
    QString noticeId;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct NoticesReadPayload {
    QString installationId;
    QStringList noticeIds;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct BenchmarkSubmitPayload {
    QString installationId;
    QString modelIdentifier;
    OptText marketingName;
    double readMbs = 0;
    double writeMbs = 0;
    QString diskName;
    bool isExternal = false;
    OptText connectionType;
    OptText hostPort;
    OptText language;
    OptText country;
    OptText appVersion;
    OptText systemVersion;
    bool isSyncOnly = false;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct ZirezuvBatterySubmitPayload {
    QString installationId;
    OptText hardwareId;
    QString modelIdentifier;
    OptText marketingName;
    qint64 cycleCount = 0;
    std::optional<qint64> maxCapacityMah;
    std::optional<qint64> designCapacityMah;
    double healthPercentage = 0;
    OptText country;
    OptText language;
    OptText appVersion;
    OptText systemVersion;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct SuggestionPayload {
    QString targetTool;
    QString appName;
    QString pathOrIdentifier;
    QString cautionLevel;
    QString description;
    OptText submitterInfo;
    QString installationId;
    QString appVersion;
    QString systemVersion;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct UpdateDownloadedPayload {
    QString installationId;
    QString product;
    QString previousVersion;
    QString newVersion;
    QString language;
    OptText country;
    QString architecture;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct EasterEggPayload {
    QString installationId;
    OptText hardwareId;
    QString appVersion;
    QString language;
    OptText country;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct AchievementReportPayload {
    QString installationId;
    OptText hardwareId;
    QString appVersion;
    OptText systemVersion;
    QString language;
    OptText country;
    QString achievementId;
    QString achievementTitle;
    QString achievementIcon;
    bool isInitialSync = false;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

struct UninstallPayload {
    OptText hardwareId;
    OptText errorLog;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

// The maintenance error report: ten text members, all always present.
struct MaintenanceErrorReport {
    QString tool;
    QString phase;
    QString error;
    QString details;
    QString appVersion;
    QString systemVersion;
    QString machineModel;
    QString architecture;
    QString country;
    QString language;
    std::optional<QByteArray> encode(QString* why = nullptr) const;
};

} // namespace sz
