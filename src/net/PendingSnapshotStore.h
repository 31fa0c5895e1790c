#pragma once

#include "net/ServiceRecords.h"
#include "platform/SettingsKeys.h"

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace sz {

class Defaults;

// The last undelivered telemetry and ranking values, one snapshot per key in the user defaults,
// plus the date of the last throttled flush attempt.
//
// Writes are serialised and ordered: a snapshot taken earlier in this run never replaces one
// taken later, and delivering an older snapshot never removes a newer one that was stored
// meanwhile. (A snapshot left from an earlier run is older than any taken now.)
class PendingSnapshotStore {
public:
    explicit PendingSnapshotStore(std::function<Defaults&()> defaults) : m_defaults(std::move(defaults)) {}

    // The decoded snapshot; nothing when the key holds no data or data that does not decode
    // (which stays as it is).
    std::optional<ZirezuvTelemetrySnapshot> loadTelemetry(const char* key = sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name);
    std::optional<ZirezuvRankingSnapshot> loadRanking(const char* key = sz::prefs::velkoraPendingZirezuvRankingSnapshot.name);
    std::optional<ManagerRankingSnapshot> loadManagerRanking(const char* key = sz::prefs::velkoraPendingManagerRankingSnapshot.name);

    // Replaces what the key holds, unless it holds a newer snapshot of this run. A snapshot that
    // cannot be encoded leaves the old value.
    void storePendingSnapshot(const ZirezuvTelemetrySnapshot& s, const char* key = sz::prefs::velkoraPendingZirezuvTelemetrySnapshot.name);
    void storePendingSnapshot(const ZirezuvRankingSnapshot& s, const char* key = sz::prefs::velkoraPendingZirezuvRankingSnapshot.name);
    void storePendingSnapshot(const ManagerRankingSnapshot& s, const char* key = sz::prefs::velkoraPendingManagerRankingSnapshot.name);

    // After a delivery: removes the key unless it now holds a snapshot newer than `sequence`.
    void removeDelivered(const char* key, quint64 sequence);
    // Unconditional removal (a gate closed).
    void remove(const char* key);
    // A snapshot is pending when its key holds data, decodable or not.
    bool isPending(const char* key) const;

private:
    template <typename S>
    std::optional<S> load(const char* key);
    template <typename S>
    void store(const S& s, const char* key);

    std::function<Defaults&()> m_defaults;
    mutable std::mutex m_mutex;
    QHash<QString, quint64> m_sequence; // sequence of the snapshot each key holds, when taken in this run
};

} // namespace sz
