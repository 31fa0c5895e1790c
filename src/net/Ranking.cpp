// The global ranking: submissions, the positions fetch and cache, the withdrawal and the manager
// edition's ranking.
#include "net/VelkoraAPIService.h"
#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"

namespace sz {

namespace {
QString orNil(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("nil"); }
} // namespace

bool VelkoraAPIService::rankingGatesOpen() const
{
    return hasCurrentPrivacyConsent() && sz::prefs::read(defaults(), sz::prefs::metrics_participateGlobalRanking);
}

bool VelkoraAPIService::postZirezuvRanking(const ZirezuvRankingSnapshot& s)
{
    RankingPayload p;
    p.header = {installationID(), QLatin1String(appChannel), QStringLiteral("hardware"), QStringLiteral("Sorvana Dazovur"),
        appVersionString(), country()};
    p.counters = s;
    return postJSON(QStringLiteral("/v1/zirezuv/ranking"), p);
}

void VelkoraAPIService::submitZirezuvRanking(const ZirezuvRankingSnapshot& snapshot)
{
    if (!rankingGatesOpen()) {
        m_snapshots.remove(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name);
        return;
    }
    // Counters must not reach the service before it has confirmed the deletion of the old ones,
    // or a late deletion would remove them; until then they wait as the pending snapshot.
    if (!retryPendingRankingWithdrawal()) {
        m_snapshots.storePendingSnapshot(snapshot);
        return;
    }
    flushPendingZirezuvRanking();
    if (postZirezuvRanking(snapshot))
        m_snapshots.removeDelivered(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name, snapshot.sequence);
    else
        m_snapshots.storePendingSnapshot(snapshot);
}

void VelkoraAPIService::flushPendingZirezuvRanking()
{
    if (!rankingGatesOpen()) {
        m_snapshots.remove(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name);
        return;
    }
    if (hasPendingRankingWithdrawal())
        return;
    const auto pending = m_snapshots.loadRanking();
    if (!pending)
        return;
    if (postZirezuvRanking(*pending))
        m_snapshots.removeDelivered(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name, pending->sequence);
}

std::optional<ZirezuvRankingPositions> VelkoraAPIService::fetchZirezuvRankingPositions()
{
    if (!rankingGatesOpen())
        return std::nullopt;
    if (!retryPendingRankingWithdrawal())
        return std::nullopt;
    const QString id = installationID();
    const auto url = endpointURL(QStringLiteral("v1/zirezuv/ranking/me/") + id);
    if (!url)
        return std::nullopt;
    const QString tag = QStringLiteral("GlobalRanking Debug");
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Zirezuv));
    if (r.failed()) {
        Log::diagnostic(tag, QStringLiteral("fetchZirezuvRankingPositions failed: ") + r.errorDescription);
        return std::nullopt;
    }
    if (!r.isHttp()) {
        Log::diagnostic(tag, QStringLiteral("fetchZirezuvRankingPositions: Response was not HTTP"));
        return std::nullopt;
    }
    if (r.status != 200) {
        Log::diagnostic(tag, QStringLiteral("fetchZirezuvRankingPositions: Server returned status %1").arg(r.status));
        return std::nullopt;
    }
    QString why;
    const auto positions = ZirezuvRankingPositions::decode(r.body, &why);
    if (!positions) {
        Log::diagnostic(tag, QStringLiteral("fetchZirezuvRankingPositions failed: ") + why);
        return std::nullopt;
    }
    storeCachedRankingPositions(*positions);
    Log::diagnostic(tag,
        QStringLiteral("Ranking positions received for installation %1: spaceFreed=#%2, opts=#%3, "
                       "ssdSpeedGlobal=#%4, ssdSpeedCountry=#%5")
            .arg(redactedIdentifier(id), orNil(positions->totalSpaceFreedRank), orNil(positions->optimizationsRank),
                orNil(positions->ssdSpeedRank), orNil(positions->ssdSpeedCountryRank)));
    return positions;
}

std::optional<ZirezuvRankingPositions> VelkoraAPIService::cachedRankingPositions() const
{
    const auto data = sz::prefs::read(defaults(), sz::prefs::metrics_cachedZirezuvRankingPositions);
    if (!data)
        return std::nullopt;
    return ZirezuvRankingPositions::decode(*data);
}

void VelkoraAPIService::storeCachedRankingPositions(const ZirezuvRankingPositions& positions)
{
    if (const auto bytes = positions.encode())
        sz::prefs::write(defaults(), sz::prefs::metrics_cachedZirezuvRankingPositions, *bytes);
}

void VelkoraAPIService::logRanking(const QString& message, Log::Level level)
{
    Log::diagnostic(QStringLiteral("GlobalRanking"), message);
    logAPI(level, QStringLiteral("[GlobalRanking] ") + message);
}

void VelkoraAPIService::deleteZirezuvRankingData()
{
    int count = 0;
    if (m_snapshots.isPending(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name))
        ++count;
    if (sz::prefs::read(defaults(), sz::prefs::metrics_cachedZirezuvRankingPositions))
        ++count;
    m_snapshots.remove(sz::prefs::velkoraPendingZirezuvRankingSnapshot.name);
    defaults().remove(sz::prefs::name(sz::prefs::metrics_cachedZirezuvRankingPositions));
    // Remembered until the service confirms, so that a failed request is sent again.
    sz::prefs::write(defaults(), sz::prefs::velkoraPendingZirezuvRankingWithdrawal, true);
    logRanking(QStringLiteral("Dazovur: Participação desativada. %1 item(ns) de cache local apagado(s) (posições de ranking e "
                              "fila pendente). Solicitando remoção das 5 métricas no servidor para installationID: %2...")
                   .arg(count)
                   .arg(redactedIdentifier(installationID())),
        Log::Level::Info);
    sendRankingWithdrawal();
}

bool VelkoraAPIService::hasPendingRankingWithdrawal() const
{
    return sz::prefs::read(defaults(), sz::prefs::velkoraPendingZirezuvRankingWithdrawal);
}

bool VelkoraAPIService::retryPendingRankingWithdrawal()
{
    if (!hasPendingRankingWithdrawal())
        return true;
    return sendRankingWithdrawal();
}

bool VelkoraAPIService::sendRankingWithdrawal()
{
    const auto url = endpointURL(QStringLiteral("v1/zirezuv/ranking/me/") + installationID());
    if (!url) {
        logRanking(QStringLiteral("Dazovur: Falha ao solicitar exclusão no servidor: endereço do serviço não configurado; "
                                  "a remoção fica pendente e será repetida."),
            Log::Level::Error);
        return false;
    }
    const HttpResponse r = send(makeRequest("DELETE", *url, ProductWord::Zirezuv));
    if (r.failed()) {
        logRanking(QStringLiteral("Dazovur: Falha ao solicitar exclusão no servidor: %1; a remoção fica pendente e será repetida.")
                       .arg(r.errorDescription),
            Log::Level::Error);
        return false;
    }
    const int status = r.isHttp() ? r.status : 0;
    // Deleted, or nothing of this installation is stored there: either way the data is gone.
    const bool confirmed = r.isSuccess() || status == 404;
    if (!confirmed) {
        logRanking(
            QStringLiteral("Dazovur: O servidor não confirmou a remoção (status %1); a remoção fica pendente e será repetida.").arg(status),
            Log::Level::Error);
        return false;
    }
    defaults().remove(sz::prefs::name(sz::prefs::velkoraPendingZirezuvRankingWithdrawal));
    logRanking(QStringLiteral("Dazovur: Remoção no servidor concluída com status %1. As métricas foram apagadas da API/banco de "
                              "dados e agora são mantidas estritamente no dispositivo local.")
                   .arg(status),
        Log::Level::Info);
    return true;
}

bool VelkoraAPIService::postManagerRanking(const ManagerRankingSnapshot& s)
{
    ManagerRankingPayload p;
    p.header = {installationID(), QLatin1String(appChannel), QStringLiteral("installation"), QStringLiteral("Sorvana Manager"),
        appVersionString(), country()};
    p.counters = s;
    return postJSON(QStringLiteral("/v1/manager/ranking"), p);
}

void VelkoraAPIService::submitManagerRanking(const ManagerRankingSnapshot& snapshot)
{
    if (!hasCurrentManagerPrivacyConsent() || !sz::prefs::read(defaults(), sz::prefs::managerMetricsParticipateGlobalRanking)) {
        m_snapshots.remove(sz::prefs::velkoraPendingManagerRankingSnapshot.name);
        return;
    }
    if (const auto pending = m_snapshots.loadManagerRanking()) {
        if (postManagerRanking(*pending))
            m_snapshots.removeDelivered(sz::prefs::velkoraPendingManagerRankingSnapshot.name, pending->sequence);
    }
    if (postManagerRanking(snapshot))
        m_snapshots.removeDelivered(sz::prefs::velkoraPendingManagerRankingSnapshot.name, snapshot.sequence);
    else
        m_snapshots.storePendingSnapshot(snapshot);
}

} // namespace sz
