// The storage manager's volume listing: loading, the burst-merging refresh and the listing itself.

#include "storage/StorageManager.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/DiskTool.h"
#include "platform/Log.h"
#include "storage/StorageManagerInternal.h"
#include "storage/VolumeDiscovery.h"

#include <QTimer>

#include <algorithm>

namespace sz::storage {

namespace {

// The format goes straight to asprintf, so it must hold exactly one conversion for a double:
// "%.1f°C" with 41.5 gives "41.5°C".
QString na(const std::optional<double>& v, const char* fmt) { return v ? QString::asprintf(fmt, *v) : QStringLiteral("N/A"); }
// The suffix is appended only to a known value: 97 with "%" gives "97%", while an absent value
// gives "N/A" alone. It is read as Latin-1, so keep it to plain ASCII.
template <typename T>
QString naInt(const std::optional<T>& v, const char* suffix = "")
{
    return v ? QString::number(*v) + QLatin1String(suffix) : QStringLiteral("N/A");
}
QString naTB(const std::optional<qint64>& v)
{
    // Decimal terabytes: 12,500,000,000,000 bytes are handed on as 12.5. The division is done in
    // double, since an integer division would drop the fraction.
    return v ? formatInByteUnit(double(*v) / 1e12, ByteUnit::terabytes, 2) : QStringLiteral("N/A");
}

} // namespace

// ---- Refresh -----------------------------------------------------------------------------------

void StorageManager::loadVolumesIfNeeded(bool delayed)
{
    // A list that is already filled still answers with refreshFinished, and does so before this
    // call returns, so a caller must connect first. An empty list counts as not loaded: after a
    // failed first listing the next call tries again.
    if (!m_volumes.isEmpty()) {
        emit refreshFinished();
        return;
    }
    refreshVolumes({}, delayed);
}

void StorageManager::abortLoading()
{
    if (!isLoading())
        return;
    // Only the flag is set. The worker is not stopped and the loading count stays as it is; a
    // listing under way still delivers its volumes and lowers the count itself. The next
    // refreshVolumes() clears the flag.
    m_loadingAborted = true;
    emit changed();
}

void StorageManager::refreshVolumes(const QString& selecting, bool delayed)
{
    // A count and not a flag, because refreshes can overlap. Each increment is paid back exactly
    // once, either by the delayed refresh that finds nothing left to do or at the end of
    // startListing(). A new way out of this path must pay it back too.
    ++m_loadingCount;
    m_loadingAborted = false;
    m_status = localized("storage_refreshing_volumes");
    m_output.clear();
    emit changed();
    if (!delayed) {
        startListing(selecting);
        return;
    }
    // A burst of mounts ends in one listing: a delayed refresh lists only when no listing began
    // while it waited (that listing already sees what this one was asked for).
    const quint64 seen = m_listingsStarted;
    // Say three mounts each start a timer while the counter is 4. The first to fire starts a
    // listing and makes it 5; the other two find 5 instead of 4 and only lower the loading count.
    // Passing this as the context drops the timer if the manager is destroyed first.
    QTimer::singleShot(m_s.refreshDelay, this, [this, selecting, seen] {
        if (m_listingsStarted != seen) {
            --m_loadingCount;
            emit changed();
            emit refreshFinished();
            return;
        }
        startListing(selecting);
    });
}

void StorageManager::refreshCapacities()
{
    struct Mounted {
        QString id;
        QString mountPoint;
        std::optional<DiskTool::Capacity> capacity;
    };
    // The worker gets copies of the identifiers and mount points, so it never reads m_volumes
    // while that list may be changing.
    QList<Mounted> mounted;
    for (const StorageVolume& v : m_volumes)
        if (v.mountPoint)
            mounted << Mounted{v.id, *v.mountPoint, std::nullopt};
    // With nothing mounted there is no figure to read, and no signal is sent.
    if (mounted.isEmpty())
        return;
    DiskTool* disk = m_s.disk;
    // The first function fills in its own copy of the list, hence mutable; the second is the one
    // that touches the members.
    onWorker(
        [disk, mounted]() mutable {
            for (Mounted& m : mounted)
                m.capacity = disk->capacity(m.mountPoint);
            return mounted;
        },
        [this](QList<Mounted> read) {
            bool moved = false;
            for (const Mounted& m : read) {
                // A mount point whose capacity could not be read keeps its earlier figures instead
                // of falling to zero.
                if (!m.capacity)
                    continue;
                // A volume listed again meanwhile, or mounted elsewhere since, keeps what the
                // listing found.
                for (StorageVolume& v : m_volumes) {
                    if (v.id != m.id || v.mountPoint != m.mountPoint)
                        continue;
                    const DiskTool::Capacity& c = *m.capacity;
                    // Equal figures are skipped so that an unchanged pass sends no signal.
                    // freeSpaceKnown is part of the test because a volume whose free space was
                    // unknown must be marked as known even if the numbers happen to match.
                    if (v.freeSpaceKnown && v.totalSize == c.total && v.freeSpace == c.available && v.purgeableSpace == c.purgeable
                        && v.reservedSpace == c.reserved)
                        continue;
                    v.totalSize = c.total;
                    v.freeSpace = c.available;
                    v.freeSpaceKnown = true;
                    v.purgeableSpace = c.purgeable;
                    v.reservedSpace = c.reserved;
                    moved = true;
                }
            }
            // One signal covers the whole pass, however many volumes moved.
            if (moved)
                emit changed();
        });
}

// The removed paths are not looked at: every mounted volume is read again, whichever of them held
// the files. The list and the selection stay as they are.
void StorageManager::forgetRemoved(const RemovedPaths&) { refreshCapacities(); }

void StorageManager::startListing(const QString& selecting)
{
    // Counted before the work begins, so that a delayed refresh still waiting sees this listing
    // even while it runs or if it fails.
    ++m_listingsStarted;
    struct Listed {
        QList<StorageVolume> volumes;
        std::optional<QString> failure;
    };
    // The disk tool's pointer, the roots and the junk names are copied out here so that the worker
    // reads no member. The tool itself must outlive the work.
    DiskTool* disk = m_s.disk;
    const QStringList roots = m_roots;
    const QSet<QString> junkNames = m_junkNames;
    onWorker(
        [disk, roots, junkNames]() {
            Listed out;
            const VolumeDiscovery discovery(*disk, roots);
            const auto ids = discovery.listVolumeIdentifiers();
            // Without the identifiers there is nothing to build, so the failure alone goes back
            // and the apply step keeps the old list.
            if (ids.failure) {
                out.failure = ids.failure->description;
                return out;
            }
            QList<StorageVolume> found;
            const auto root = discovery.makeVolume(QStringLiteral("/"), junkNames);
            // A build has three outcomes: a failure is logged, a volume is kept, and neither of
            // the two means the device is left out silently.
            if (root.failure)
                Log::diagnostic(QStringLiteral("StorageManager"), QStringLiteral("Skipped the startup volume: ") + root.failure->description);
            else if (root.volume)
                found << *root.volume;
            for (const QString& id : ids.identifiers) {
                // The startup volume, found through "/", is not built again by its name.
                if (std::any_of(found.cbegin(), found.cend(), [&](const StorageVolume& v) { return v.id == id; }))
                    continue;
                const auto built = discovery.makeVolume(id, junkNames);
                if (built.failure) {
                    // One device that cannot be described is left out, not the whole list.
                    Log::diagnostic(
                        QStringLiteral("StorageManager"), QStringLiteral("Skipped volume %1: %2").arg(id, built.failure->description));
                    continue;
                }
                if (built.volume)
                    found << *built.volume;
            }
            // The check above compares the identifier asked for, while a built volume carries its
            // own id. This pass compares the built ids, and the first volume with an id wins.
            QSet<QString> seen;
            for (const StorageVolume& v : found)
                if (!seen.contains(v.id)) {
                    seen.insert(v.id);
                    out.volumes << v;
                }
            // The sort is stable, so volumes that compare equal, such as two named "USB" and
            // "usb", keep the order in which they were found.
            std::stable_sort(out.volumes.begin(), out.volumes.end(), volumeListOrder);
            return out;
        },
        [this, selecting](Listed listed) {
            if (listed.failure) {
                // Only the status changes on failure: the volumes, the selection and the cached
                // copies stay as they were.
                m_status = sz::format(localized("storage_list_failed_format"), *listed.failure);
            } else {
                m_volumes = listed.volumes;
                const StorageVolume* chosen = nullptr;
                // An empty request must not search at all. An unmounted volume never matches,
                // since an absent mount point is unequal to any text.
                if (!selecting.isEmpty())
                    for (const StorageVolume& v : m_volumes)
                        if (v.mountPoint == selecting) {
                            chosen = &v;
                            break;
                        }
                if (chosen) {
                    const QString name = chosen->name;
                    setSelectedVolumeID(chosen->id);
                    m_status = sz::format(localized("storage_volume_selected_format"), name);
                } else {
                    const bool stillListed = m_selectedID
                        && std::any_of(m_volumes.cbegin(), m_volumes.cend(), [&](const StorageVolume& v) { return v.id == *m_selectedID; });
                    // A selection that is gone, or was never made, moves to the first volume,
                    // which is the one at "/" when it is listed; an empty list clears it. A
                    // selection that survives does not pass through the setter, so its saved
                    // result is looked up again here from the newly read volume.
                    if (!stillListed)
                        setSelectedVolumeID(m_volumes.isEmpty() ? std::nullopt : std::optional<QString>(m_volumes.first().id));
                    else
                        m_result = savedBenchmarkResult(selectedVolume());
                    m_status = localized(m_volumes.isEmpty() ? "storage_no_volumes_found" : "storage_volumes_updated");
                }
                for (const StorageVolume& v : m_volumes)
                    Log::diagnostic(QStringLiteral("StorageManager"),
                        QStringLiteral(
                            "Loaded volume '%1' (%2) | SMART: %3 | Temp: %4 | Health: %5 | TBW: %6 | Read: %7 | Hours: %8 | Cycles: %9 | Unsafe: %10 | Spare: %11")
                            .arg(v.name, v.deviceIdentifier, v.smartStatus, na(v.temperature, "%.1f°C"), naInt(v.healthRemaining, "%"),
                                naTB(v.totalBytesWritten), naTB(v.totalBytesRead), naInt(v.powerOnHours), naInt(v.powerCycles))
                            .arg(naInt(v.unsafeShutdowns), naInt(v.availableSpare, "%")));
                // Copied only after the selection and the status are settled, so that the three
                // cached values belong to the same listing.
                detail::g_cachedVolumes = m_volumes;
                detail::g_cachedSelectedID = m_selectedID;
                detail::g_cachedStatus = m_status;
            }
            // Reached after success and failure alike, so whoever waits for refreshFinished is
            // always answered. The count comes down before the signals, so their handlers already
            // see this refresh as over.
            --m_loadingCount;
            emit changed();
            emit refreshFinished();
        });
}

} // namespace sz::storage
