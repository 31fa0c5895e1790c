#pragma once

#include "core/AppNotice.h"
#include "platform/SettingsKeys.h"
#include "net/PendingSnapshotStore.h"
#include "net/ServicePayloads.h"
#include "net/ServiceRecords.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace sz {

class Clock;
class Defaults;
class HostInfo;
class PrivacyConsent;
class ServiceHooks;
class SystemLocale;

// What the application says about itself: its version texts, its identifier and the API key it
// was built with.
struct ServiceAppInfo {
    std::optional<QString> shortVersion; // e.g. "1.0.0"; "0" is sent when missing
    std::optional<QString> buildVersion; // e.g. "187"; "0" is sent when missing
    QString bundleIdentifier;            // empty: none
    QString builtInAPIKey;               // empty: none
    // This build's values (project version, SZ_BUILD_NUMBER and SZ_API_KEY when given).
    static ServiceAppInfo current();
};

// The client of the maker's HTTP JSON service.
//
// Every operation that talks to the service blocks its calling thread until the answer (or the
// time-out) and must run on a worker: `run` starts one on the service's executor and
// `runInOrder` on its one-at-a-time queue, which the telemetry and ranking sequences use so that
// they never overlap. Nothing here touches the main thread except the documented hops
// (registering accepted suggestions, adding notices). No failure is thrown: a failed request
// gives false, an empty list or nothing, and a log line where one is due.
//
// Nothing that carries an identifier of the machine or the installation leaves before the privacy
// consent allows it. No log line carries the installation identifier, which authorises reading and
// deleting the installation's data on the service.
class VelkoraAPIService {
public:
    struct Services {
        HttpClient* http = nullptr;              // nullptr: HttpClient::shared()
        Defaults* defaults = nullptr;            // nullptr: Defaults::standard(), read at each call
        const Clock* clock = nullptr;            // nullptr: the system clock
        const PrivacyConsent* consent = nullptr; // nullptr: PrivacyConsent::shared()
        const HostInfo* host = nullptr;          // nullptr: HostInfo::shared()
        const SystemLocale* locale = nullptr;    // nullptr: SystemLocale::shared()
        ServiceHooks* hooks = nullptr;           // nullptr: ServiceHooks::shared()
        std::optional<ServiceAppInfo> app;       // nothing: ServiceAppInfo::current()
        std::chrono::milliseconds requestTimeout{60000};
    };

    VelkoraAPIService();
    explicit VelkoraAPIService(Services services);
    ~VelkoraAPIService();

    static VelkoraAPIService& shared();
    static void setShared(VelkoraAPIService* service); // nullptr restores the default instance

    // Settings of the implementation.
    // Identity keys.
    static constexpr const char* appChannel = "direct";

    // ---- The frame ---------------------------------------------------------------------------

    // The service's address: the setting when it is an absolute https URL of a host (plain http
    // only for a loopback host); nothing otherwise, and then no request is made at all.
    std::optional<QUrl> baseURL() const;
    QString installationID() const;
    QDateTime installationDate() const;
    bool hasCurrentPrivacyConsent() const;
    // Why nothing may be sent, for the log: the notice still waits for its answer, or the user
    // answered "Don't Share".
    QString consentSkipReason() const;
    bool hasCurrentManagerPrivacyConsent() const;
    QString appVersionString() const;
    QString shortVersionString() const;
    std::optional<QString> apiKey() const;
    QString serviceLanguageCode() const;
    // The interface language's code ("en", "zh-Hant", ...).
    QString interfaceLanguage() const;
    // The region code of the current locale, nothing when it names none.
    std::optional<QString> country() const;
    QString systemVersion() const;
    QString architecture() const;
    QString hardwareModelIdentifier() const;
    const Clock& clock() const;
    Defaults& defaults() const;
    ServiceHooks& hooks() const;
    PendingSnapshotStore& snapshots() { return m_snapshots; }

    // What a POST's answer must hold besides a 2xx status to count as delivered: anything, or
    // (where a lost delivery is kept for a later try) the service's JSON, an object or a list,
    // or no content at all (204). A 200 whose body is something else (a captive portal's login
    // page, a proxy's error page) did not come from the service.
    enum class ReplyBody { any, json };
    // POSTs `payload` (any body with `encode`) as JSON to `path` ("/v1/..."); true for 2xx (with
    // the answer `expected` asks for).
    template <typename Payload>
    bool postJSON(const QString& path, const Payload& payload, ReplyBody expected = ReplyBody::any)
    {
        QString why;
        const std::optional<QByteArray> body = payload.encode(&why);
        return postEncoded(path, body, why, expected);
    }
    bool postEncoded(
        const QString& path, const std::optional<QByteArray>& body, const QString& encodeError, ReplyBody expected = ReplyBody::any);

    // ---- Telemetry and pending snapshot flush -------------------------------------------------

    // No request carries the machine's serial number: the service keys what it keeps by the
    // random installation ID, and the privacy policy promises that no serial number is collected.
    void submitZirezuvTelemetry(qint64 totalSpaceFreedBytes);
    void syncZirezuvTelemetry(qint64 totalSpaceFreedBytes, double minimumFlushInterval);
    void flushPendingSnapshots(double minimumInterval);
    void flushPendingZirezuvTelemetry();
    bool postZirezuvTelemetry(qint64 totalSpaceFreedBytes);

    // The metrics counter "metrics_totalGBCleaned" in bytes; nothing (with an error line) when the
    // value is not finite or its bytes do not fit a signed 64-bit integer: then nothing is sent.
    std::optional<qint64> totalSpaceFreedBytesFromMetrics() const;
    // A ranking snapshot of the current counters; nothing when the total does not fit.
    std::optional<ZirezuvRankingSnapshot> zirezuvRankingSnapshotFromMetrics() const;

    // ---- Global ranking -----------------------------------------------------------------------

    void submitZirezuvRanking(const ZirezuvRankingSnapshot& snapshot);
    void flushPendingZirezuvRanking();
    std::optional<ZirezuvRankingPositions> fetchZirezuvRankingPositions();
    std::optional<ZirezuvRankingPositions> cachedRankingPositions() const;
    void storeCachedRankingPositions(const ZirezuvRankingPositions& positions);
    // Deletes the local ranking data and asks the service to delete its copy. A request the
    // service does not confirm stays pending and is sent again before any later ranking send.
    void deleteZirezuvRankingData();
    // Sends a withdrawal that is still pending; true when none is pending afterwards.
    bool retryPendingRankingWithdrawal();
    bool hasPendingRankingWithdrawal() const;
    void submitManagerRanking(const ManagerRankingSnapshot& snapshot);

    // ---- Accepted suggestions -----------------------------------------------------------------

    void fetchZirezuvAcceptedSuggestions();
    void fetchManagerAcceptedSuggestions();
    void notifyZirezuvSuggestionAccepted(const ZirezuvAcceptedSuggestion& suggestion);
    void notifyManagerSuggestionAccepted(const ManagerAcceptedSuggestion& suggestion);
    // The text key of a manager suggestion's type.
    static QString managerSuggestionTextKey(const QString& type);
    // The subject of a cleaner suggestion's texts.
    static QString zirezuvSuggestionSubject(const ZirezuvAcceptedSuggestion& suggestion);
    // acceptedAt read as a date (with fractional seconds, then without); nothing otherwise.
    static std::optional<QDateTime> parseAcceptedAt(const std::optional<QString>& text);

    // ---- Notices ------------------------------------------------------------------------------

    // The notices owner decodes the reply by its record's rules. Nothing (as opposed to an empty
    // list) when no answer came: no consent, no address, no reply, a status other than 200, or a
    // body the decoder refuses; the caller then keeps what it had.
    using NoticeListDecoder = std::function<std::optional<QList<AppNotice>>(const QByteArray&)>;
    std::optional<QList<AppNotice>> fetchNotices(const QString& app, const NoticeListDecoder& decode);
    bool markNoticeRead(const QString& noticeId);
    bool markNoticesRead(const QStringList& noticeIds);

    // ---- Benchmark, leaderboard, battery statistics and model catalogue -------------------------

    struct BenchmarkSubmission {
        QString modelIdentifier;
        std::optional<QString> marketingName;
        double readMbs = 0;
        double writeMbs = 0;
        QString diskName;
        bool isExternal = false;
        std::optional<QString> connectionType;
        std::optional<QString> hostPort;
        std::optional<QString> language;
        std::optional<QString> country;
        std::optional<QString> appVersion;
        std::optional<QString> systemVersion;
        bool isSyncOnly = false;
    };
    bool submitSSDBenchmark(const BenchmarkSubmission& submission);
    QList<SSDBenchmarkLeaderboardEntry> fetchBenchmarkLeaderboard(const std::optional<QString>& type);
    QList<ServerMacModel> fetchMacModels();
    std::optional<ZirezuvBatteryStatsResponse> fetchBatteryStats(const QString& modelIdentifier);
    std::optional<ZirezuvBatteryStatsResponse> submitBatteryStats(const QString& modelIdentifier,
        const std::optional<QString>& marketingName, qint64 cycleCount, const std::optional<qint64>& maxCapacityMah,
        const std::optional<qint64>& designCapacityMah, double healthPercentage);

    // ---- Achievement statistics ---------------------------------------------------------------

    // The share of users holding each achievement ("/v1/zirezuv/achievements-stats"); nothing on
    // any failure (a transport or decoding failure is logged, a non-2xx status is not).
    std::optional<AchievementStatsResponse> fetchAchievementStats();

    // ---- Event reports ------------------------------------------------------------------------

    // Fire and forget: each returns at once and posts from the executor.
    void sendUpdateDownloadedReport(const QString& product, const QString& previousVersion, const QString& newVersion);
    void sendEasterEggReport();
    void sendAchievementReport(const QString& id, const QString& title, const QString& icon, bool isInitialSync);
    void reportMaintenanceError(const QString& tool, const QString& phase, const QString& error, const QString& details);
    // The self-uninstaller awaits this one (on a worker).
    bool sendUninstallReport(const std::optional<QString>& errorLog);

    // ---- Tool availability --------------------------------------------------------------------

    std::optional<ToolAvailabilityMap> fetchToolAvailability();

    // ---- Campaigns ----------------------------------------------------------------------------

    std::optional<VelkoraCampaign> fetchCampaigns(const std::optional<QString>& segment = std::nullopt);
    QString campaignSegment() const;
    static int compareVersions(const QString& a, const QString& b);
    bool canDisplayCampaign(const VelkoraCampaign& campaign) const;
    void recordCampaignDisplay(const VelkoraCampaign& campaign);
    // The same by the campaign's id (hosts that keep the campaign as its QML map).
    void recordCampaignDisplay(const QString& campaignId);
    // Whether a page may be shown inside the application: https on the service's own host.
    bool isInAppCampaignURL(const QUrl& url) const;

    // ---- Suggestions --------------------------------------------------------------------------

    bool submitZirezuvSuggestion(const QString& targetTool, const QString& appName, const QString& pathOrIdentifier,
        const QString& cautionLevel, const QString& description, const std::optional<QString>& submitterInfo);
    bool submitModelCorrection(
        const QString& technicalModel, const QString& commercialName, const QString& notes, const std::optional<QString>& submitterInfo);

    // ---- Running work -------------------------------------------------------------------------

    template <typename F>
    auto run(F&& fn)
    {
        return QtConcurrent::run(&executor(), std::forward<F>(fn));
    }
    template <typename F>
    auto runInOrder(F&& fn)
    {
        return QtConcurrent::run(&orderedExecutor(), std::forward<F>(fn));
    }
    static QThreadPool& executor();
    static QThreadPool& orderedExecutor();

    // The "api" log, with the application's identifier as its subsystem.
    void logAPI(Log::Level level, const QString& message) const;
    // A form of an identifier that can go into a log line: it authorises nothing.
    static QString redactedIdentifier(const QString& id);
    // ISO 8601 internet date-time in UTC to the second, e.g. 2026-08-13T09:15:00Z.
    static QString isoDateTime(const QDateTime& date);

    // The request frame for the endpoints that build their own requests.
    enum class ProductWord { Zirezuv, Sorvana, Manager, None };
    // `path` is appended to the base address; query items are percent-encoded in the given order.
    std::optional<QUrl> endpointURL(const QString& path, const QList<std::pair<QString, QString>>& query = {}) const;
    HttpRequest makeRequest(const QByteArray& method, const QUrl& url, ProductWord word, bool withAPIKey = true) const;
    HttpResponse send(HttpRequest request);

    // The privacy consent is current and the user takes part in the global ranking.
    bool rankingGatesOpen() const;

private:
    const ServiceAppInfo& app() const { return m_app; }
    bool sendRankingWithdrawal();
    bool postZirezuvRanking(const ZirezuvRankingSnapshot& snapshot);
    bool postManagerRanking(const ManagerRankingSnapshot& snapshot);
    void logRanking(const QString& message, Log::Level level);

    Services m_services;
    ServiceAppInfo m_app;
    PendingSnapshotStore m_snapshots;
};

} // namespace sz
