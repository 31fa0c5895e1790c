// Telemetry, the throttled flush of pending snapshots, and the counters they are built from.
#include "net/VelkoraAPIService.h"
#include "platform/SettingsKeys.h"

#include "core/MetricsManager.h"

#include "net/ServiceHooks.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <cmath>
#include <limits>

namespace sz {

// Gives nothing when the stored gigabytes don't convert to a 64-bit byte count, so callers can
// give up instead of sending a wrong total.
std::optional<qint64> VelkoraAPIService::totalSpaceFreedBytesFromMetrics() const
{
    const double gb = sz::prefs::read(defaults(), sz::prefs::metrics_totalGBCleaned);
    const std::optional<qint64> bytes = freedBytesFromGigabytes(gb);
    if (!bytes)
        logAPI(
            Log::Level::Error, QStringLiteral("usage counters not sent: the space freed (%1 GB) does not fit a 64-bit byte count").arg(gb));
    return bytes;
}

// All or nothing: without a valid byte total no snapshot is made, even if the other counters are
// readable.
std::optional<ZirezuvRankingSnapshot> VelkoraAPIService::zirezuvRankingSnapshotFromMetrics() const
{
    const auto total = totalSpaceFreedBytesFromMetrics();
    if (!total)
        return std::nullopt;
    const Defaults& d = defaults();
    ZirezuvRankingSnapshot s;
    s.totalSpaceFreedBytes = *total;
    s.appsRemovedCount = sz::prefs::read(d, sz::prefs::metrics_totalAppsRemoved);
    s.optimizationsCount = sz::prefs::read(d, sz::prefs::metrics_optimizationsCount);
    s.filesDeletedCount = sz::prefs::read(d, sz::prefs::metrics_totalFilesDeleted);
    // The one counter here that comes from the hooks and not from the stored metrics.
    s.contributionsCount = hooks().zirezuvAcceptedSuggestionCount();
    s.filesDestroyedCount = sz::prefs::read(d, sz::prefs::metrics_destroyedFilesCount);
    return s;
}

// Builds the payload afresh from the current state, so a kept snapshot contributes only its byte
// total. True means a success status with a JSON object or array, or a 204 without a body.
bool VelkoraAPIService::postZirezuvTelemetry(qint64 totalSpaceFreedBytes)
{
    // Nothing that identifies the machine or the installation leaves without the consent.
    if (!hasCurrentPrivacyConsent())
        return false;
    TelemetryPayload p;
    p.installationId = installationID();
    p.appChannel = QLatin1String(appChannel);
    p.identifierType = QStringLiteral("hardware");
    p.appName = QStringLiteral("Sorvana Dazovur");
    p.appVersion = appVersionString();
    p.installedAt = isoDateTime(installationDate());
    p.language = interfaceLanguage();
    p.country = country();
    p.totalSpaceFreedBytes = totalSpaceFreedBytes;
    p.architecture = architecture();
    p.systemVersion = systemVersion();
    // A lost delivery is kept for the next try, so only the service's own answer counts.
    return postJSON(QStringLiteral("/v1/zirezuv/telemetry"), p, ReplyBody::json);
}

void VelkoraAPIService::submitZirezuvTelemetry(qint64 totalSpaceFreedBytes)
{
    // The sequence number is left to its default initialiser, which draws it here, before anything
    // is sent. A snapshot taken while the sending runs therefore has a later number.
    ZirezuvTelemetrySnapshot snapshot{totalSpaceFreedBytes, std::nullopt};
    if (!hasCurrentPrivacyConsent()) {
        logAPI(Log::Level::Info, QStringLiteral("telemetry skipped: ") + consentSkipReason());
        // Without consent the waiting snapshot is dropped, not saved until consent is given.
        m_snapshots.remove(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name);
        return;
    }
    // The older snapshot goes first. Its outcome is not looked at, because the newer total is sent
    // either way.
    flushPendingZirezuvTelemetry();
    if (postZirezuvTelemetry(totalSpaceFreedBytes)) {
        logAPI(Log::Level::Info, QStringLiteral("telemetry submitted successfully"));
        m_snapshots.removeDelivered(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name, snapshot.sequence);
    } else {
        logAPI(Log::Level::Error, QStringLiteral("telemetry submission failed; keeping pending snapshot"));
        m_snapshots.storePendingSnapshot(snapshot);
    }
}

// A failed delivery leaves the snapshot in the store for the next flush.
void VelkoraAPIService::flushPendingZirezuvTelemetry()
{
    if (!hasCurrentPrivacyConsent()) {
        m_snapshots.remove(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name);
        return;
    }
    const auto pending = m_snapshots.loadTelemetry();
    if (!pending)
        return;
    // A snapshot kept by an earlier version may still hold a serial number: it is not sent.
    if (postZirezuvTelemetry(pending->totalSpaceFreedBytes))
        m_snapshots.removeDelivered(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name, pending->sequence);
}

void VelkoraAPIService::flushPendingSnapshots(double minimumInterval)
{
    // A withdrawal the service has not confirmed goes first, whatever the consent: it only ever
    // deletes data.
    retryPendingRankingWithdrawal();

    if (!hasCurrentPrivacyConsent()) {
        m_snapshots.remove(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name);
        m_snapshots.remove(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name);
        return;
    }
    // Leaving the global ranking drops only the ranking snapshot; waiting telemetry is still sent
    // below.
    if (!sz::prefs::read(defaults(), sz::prefs::metrics_participateGlobalRanking))
        m_snapshots.remove(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name);
    if (!m_snapshots.isPending(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name)
        && !m_snapshots.isPending(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name))
        return;

    // Reached only when something is waiting, so a call with nothing to send doesn't start the
    // throttle.
    const QString attemptKey = sz::prefs::name(sz::prefs::velkoraLastPendingFlushAttempt);
    const QDateTime now = clock().now();
    if (const auto last = defaults().getDate(attemptKey); last && last->isValid()) {
        // With a minimum of 60 and a last attempt 45000 ms ago, elapsed is 45.0 and nothing is
        // sent; after 60000 ms the flush goes ahead.
        const double elapsed = double(last->msecsTo(now)) / 1000.0;
        if (elapsed < minimumInterval)
            return;
    }
    // Stored before the sending, so that a failed attempt also holds back the next one.
    defaults().setDate(attemptKey, now);

    flushPendingZirezuvRanking();
    flushPendingZirezuvTelemetry();

    // Once both are gone the attempt time is cleared, and a snapshot that fails later gets its
    // first retry without waiting for the interval.
    if (!m_snapshots.isPending(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name)
        && !m_snapshots.isPending(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name))
        defaults().remove(attemptKey);
}

// Sends what is waiting before the new total. Without consent the flush empties the store, and
// submitZirezuvTelemetry then logs the skip and sends nothing.
void VelkoraAPIService::syncZirezuvTelemetry(qint64 totalSpaceFreedBytes, double minimumFlushInterval)
{
    auto anyPending = [this] {
        return m_snapshots.isPending(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name)
            || m_snapshots.isPending(sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name);
    };
    const bool pendingBefore = anyPending();
    flushPendingSnapshots(minimumFlushInterval);
    // Something was waiting and still is, because the flush was throttled or failed. The call ends
    // without sending or storing the new total, which avoids a request on every call while the
    // service can't be reached.
    if (pendingBefore && anyPending())
        return;
    submitZirezuvTelemetry(totalSpaceFreedBytes);
}

} // namespace sz
