#include "net/PendingSnapshotStore.h"

#include "platform/Defaults.h"

namespace sz {

template <typename S>
std::optional<S> PendingSnapshotStore::load(const char* key)
{
    std::lock_guard g(m_mutex);
    const auto data = m_defaults().getData(QLatin1String(key));
    if (!data)
        return std::nullopt;
    std::optional<S> s = S::decode(*data);
    if (s)
        s->sequence = m_sequence.value(QLatin1String(key), 0);
    return s;
}

template <typename S>
void PendingSnapshotStore::store(const S& s, const char* key)
{
    std::lock_guard g(m_mutex);
    const QString k = QLatin1String(key);
    const auto it = m_sequence.constFind(k);
    if (it != m_sequence.constEnd() && *it > s.sequence && m_defaults().getData(k))
        return; // a newer snapshot is already pending
    const std::optional<QByteArray> bytes = s.encode();
    if (!bytes)
        return;
    m_defaults().setData(k, *bytes);
    m_sequence.insert(k, s.sequence);
}

std::optional<ZirezuvTelemetrySnapshot> PendingSnapshotStore::loadTelemetry(const char* key) { return load<ZirezuvTelemetrySnapshot>(key); }
std::optional<ZirezuvRankingSnapshot> PendingSnapshotStore::loadRanking(const char* key) { return load<ZirezuvRankingSnapshot>(key); }
std::optional<ManagerRankingSnapshot> PendingSnapshotStore::loadManagerRanking(const char* key)
{
    return load<ManagerRankingSnapshot>(key);
}

void PendingSnapshotStore::storePendingSnapshot(const ZirezuvTelemetrySnapshot& s, const char* key) { store(s, key); }
void PendingSnapshotStore::storePendingSnapshot(const ZirezuvRankingSnapshot& s, const char* key) { store(s, key); }
void PendingSnapshotStore::storePendingSnapshot(const ManagerRankingSnapshot& s, const char* key) { store(s, key); }

void PendingSnapshotStore::removeDelivered(const char* key, quint64 sequence)
{
    std::lock_guard g(m_mutex);
    const QString k = QLatin1String(key);
    const auto it = m_sequence.constFind(k);
    if (it != m_sequence.constEnd() && *it > sequence && m_defaults().getData(k))
        return; // a newer snapshot was stored while this one travelled
    m_defaults().remove(k);
    m_sequence.remove(k);
}

void PendingSnapshotStore::remove(const char* key)
{
    std::lock_guard g(m_mutex);
    m_defaults().remove(QLatin1String(key));
    m_sequence.remove(QLatin1String(key));
}

bool PendingSnapshotStore::isPending(const char* key) const { return m_defaults().getData(QLatin1String(key)).has_value(); }

} // namespace sz
