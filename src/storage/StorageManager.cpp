// The storage manager's construction, the caches a later manager starts from, the mount watch,
// the selection and the published flags. The volume listing, First Aid, the external-drive
// clean-ups, the benchmark with its saved results, the leaderboards and the values QML reads
// live in the StorageManager*.cpp files beside this one.

#include "storage/StorageManager.h"
#include "core/Localized.h"

#include "achievements/AchievementsManager.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/DiskTool.h"
#include "platform/HostInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/VolumeMonitor.h"
#include "storage/StorageManagerInternal.h"
#include "storage/VolumeDiscovery.h"

#include <utility>

namespace sz::storage {

QList<StorageVolume> detail::g_cachedVolumes;
std::optional<QString> detail::g_cachedSelectedID;
QString detail::g_cachedStatus;

StorageManager::StorageManager(QObject* parent)
    : StorageManager(StorageServices{.unlockAchievement = [](const QString& id) { AchievementsManager::shared().unlock(id); }}, parent)
{
}

StorageManager::StorageManager(StorageServices services, QObject* parent) : QObject(parent), m_s(std::move(services))
{
    if (!m_s.disk)
        m_s.disk = &DiskTool::shared();
    if (!m_s.defaults)
        m_s.defaults = &Defaults::standard();
    if (!m_s.clock)
        m_s.clock = &Clock::system();
    if (!m_s.center)
        m_s.center = &NotificationCenter::defaultCenter();
    if (!m_s.host)
        m_s.host = &HostInfo::shared();
    m_roots = m_s.volumesRoots.isEmpty() ? Volumes::volumesRoots() : m_s.volumesRoots;
    m_worker.setMaxThreadCount(1);
    m_benchWorker.setMaxThreadCount(1);
    m_junkNames = {QStringLiteral(".DS_Store"), QStringLiteral(".Spotlight-V100"), QStringLiteral(".Trashes"), QStringLiteral(".fseventsd"),
        QStringLiteral(".TemporaryItems"), QStringLiteral(".apdisk")};
    m_volumes = detail::g_cachedVolumes;
    setSelectedVolumeID(detail::g_cachedSelectedID);
    m_status = detail::g_cachedStatus;
    loadSavedBenchmarkResults();
    if (m_s.watchMounts)
        watchMounts();
}

StorageManager::~StorageManager()
{
    m_stop.store(true);
    m_benchWorker.waitForDone();
    m_worker.waitForDone();
}

void StorageManager::resetCachesForTesting()
{
    detail::g_cachedVolumes.clear();
    detail::g_cachedSelectedID.reset();
    detail::g_cachedStatus.clear();
}

void StorageManager::watchMounts()
{
    VolumeMonitor* monitor = m_s.monitor ? m_s.monitor : &VolumeMonitor::shared();
    // The connections end with this object: a mount after it is gone starts nothing. Only a disk
    // or partition coming or going changes the volumes; a tmpfs or a bind mount somewhere does
    // not put the screen back into its loading state.
    connect(monitor, &VolumeMonitor::mountedDevicesChanged, this, [this] { refreshVolumes({}, true); });
}
// ---- Selection ---------------------------------------------------------------------------------

std::optional<StorageVolume> StorageManager::selectedVolume() const
{
    if (m_selectedID)
        for (const StorageVolume& v : m_volumes)
            if (v.id == *m_selectedID)
                return v;
    if (!m_volumes.isEmpty())
        return m_volumes.first();
    return std::nullopt;
}

void StorageManager::setSelectedVolumeID(const std::optional<QString>& id)
{
    m_selectedID = id;
    detail::g_cachedSelectedID = id;
    m_result = savedBenchmarkResult(selectedVolume());
    emit changed();
}

void StorageManager::requestAnalysis(const QString& mountPoint)
{
    if (mountPoint.isEmpty())
        return;
    m_pendingAnalysis = mountPoint;
    emit analysisRequested();
}

std::optional<QString> StorageManager::takePendingAnalysis() { return std::exchange(m_pendingAnalysis, std::nullopt); }

void StorageManager::setShowBenchmarkModal(bool v)
{
    if (m_showModal == v)
        return;
    m_showModal = v;
    emit changed();
}

void StorageManager::setStatus(const QString& s)
{
    m_status = s;
    emit changed();
}

void StorageManager::setWorking(bool v)
{
    m_isWorking = v;
    emit changed();
}

void StorageManager::beginScan(ScanDepth, std::function<void()> done)
{
    verifyStartupVolume();
    callWhenScanEnds(this, &StorageManager::changed, std::move(done));
}

ToolStatus StorageManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    s.isLoading = m_isWorking;
    s.isWorking = m_isWorking;
    // The symbol shows the last verification's verdict, and a mark beside it says it again.
    if (m_scanResult) {
        s.symbol = *m_scanResult ? QStringLiteral("externaldrive.fill.badge.checkmark") : QStringLiteral("externaldrive.fill.badge.xmark");
        s.statusIcon = *m_scanResult ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.triangle.fill");
        s.statusTone = *m_scanResult ? StatusTone::success : StatusTone::waiting;
    }
    if (m_isWorking)
        s.activity = ToolStatus::Activity{localized("scan_context_storage")};
    return s;
}

} // namespace sz::storage
