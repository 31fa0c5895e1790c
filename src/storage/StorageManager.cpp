#include "storage/StorageManager.h"

#include "achievements/AchievementsManager.h"
#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/ServiceHooks.h"
#include "net/VelkoraAPIService.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/DiskTool.h"
#include "platform/FileSystemCheckers.h"
#include "platform/HostInfo.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/VolumeMonitor.h"
#include "storage/JunkMeasure.h"
#include "storage/VolumeDiscovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <utility>

#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace sz::storage {

namespace {

// A run that ended without a measurement, worded for the screen; the system's own error text
// (strerror) stays in the log.
QString benchmarkFailureText(const BenchmarkOutcome& outcome)
{
    switch (outcome.failure) {
    case BenchmarkOutcome::Failure::outOfMemory: return localized("storage_benchmark_reason_out_of_memory");
    case BenchmarkOutcome::Failure::cannotCreateFile:
        return sz::format(localized("storage_benchmark_reason_cannot_create_format"), outcome.folder);
    case BenchmarkOutcome::Failure::stopped: return localized("storage_benchmark_reason_stopped");
    case BenchmarkOutcome::Failure::diskFull: return localized("storage_benchmark_reason_disk_full");
    case BenchmarkOutcome::Failure::none: break;
    }
    return localized("error");
}

} // namespace

namespace {

// The caches of the process: the last published list, selection and status.
QList<StorageVolume> g_cachedVolumes;
std::optional<QString> g_cachedSelectedID;
QString g_cachedStatus;

QVariant opt(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }
template <typename T>
QVariant optNum(const std::optional<T>& v) { return v ? QVariant::fromValue(*v) : QVariant(); }

QString na(const std::optional<double>& v, const char* fmt)
{
    return v ? QString::asprintf(fmt, *v) : QStringLiteral("N/A");
}
template <typename T>
QString naInt(const std::optional<T>& v, const char* suffix = "")
{
    return v ? QString::number(*v) + QLatin1String(suffix) : QStringLiteral("N/A");
}
QString naTB(const std::optional<qint64>& v)
{
    return v ? QString::asprintf("%.2f TB", double(*v) / 1e12) : QStringLiteral("N/A");
}

QString readTrimmed(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString kernelName(const QString& device) { return QFileInfo(device).fileName(); }

bool isRamBacked(const QString& path)
{
    struct statfs s {};
    if (::statfs(QFile::encodeName(path).constData(), &s) != 0)
        return false;
    constexpr long kTmpfs = 0x01021994, kRamfs = static_cast<long>(0x858458f6);
    return long(s.f_type) == kTmpfs || long(s.f_type) == kRamfs;
}

dev_t deviceOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(0);
}

QString checkerName(const QString& fsType)
{
    const auto* c = fscheck::checkerFor(fsType.toStdString());
    return c ? QFileInfo(QString::fromUtf8(c->program.data(), qsizetype(c->program.size()))).fileName() : QString();
}

} // namespace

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
    m_junkNames = {QStringLiteral(".DS_Store"), QStringLiteral(".Spotlight-V100"), QStringLiteral(".Trashes"),
                   QStringLiteral(".fseventsd"), QStringLiteral(".TemporaryItems"), QStringLiteral(".apdisk")};
    m_volumes = g_cachedVolumes;
    setSelectedVolumeID(g_cachedSelectedID);
    m_status = g_cachedStatus;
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
    g_cachedVolumes.clear();
    g_cachedSelectedID.reset();
    g_cachedStatus.clear();
}

void StorageManager::watchMounts()
{
    VolumeMonitor* monitor = m_s.monitor ? m_s.monitor : &VolumeMonitor::shared();
    // The connections end with this object: a mount after it is gone starts nothing.
    connect(monitor, &VolumeMonitor::volumeMounted, this, [this] { refreshVolumes({}, true); });
    connect(monitor, &VolumeMonitor::volumeUnmounted, this, [this] { refreshVolumes({}, true); });
}

template <typename Work, typename Done>
void StorageManager::onWorker(Work work, Done done)
{
    m_worker.start([this, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(this, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); },
                                  Qt::QueuedConnection);
    });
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
    g_cachedSelectedID = id;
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

std::optional<QString> StorageManager::takePendingAnalysis()
{
    return std::exchange(m_pendingAnalysis, std::nullopt);
}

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

void StorageManager::setOutput(const QString& s)
{
    m_output = s;
    emit changed();
}

void StorageManager::setWorking(bool v)
{
    m_isWorking = v;
    emit changed();
}

// ---- Refresh -----------------------------------------------------------------------------------

void StorageManager::loadVolumesIfNeeded(bool delayed)
{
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
    m_loadingAborted = true;
    emit changed();
}

void StorageManager::refreshVolumes(const QString& selecting, bool delayed)
{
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

void StorageManager::startListing(const QString& selecting)
{
    ++m_listingsStarted;
    struct Listed {
        QList<StorageVolume> volumes;
        std::optional<QString> failure;
    };
    DiskTool* disk = m_s.disk;
    const QStringList roots = m_roots;
    const QSet<QString> junkNames = m_junkNames;
    onWorker(
        [disk, roots, junkNames]() {
            Listed out;
            const VolumeDiscovery discovery(*disk, roots);
            const auto ids = discovery.listVolumeIdentifiers();
            if (ids.failure) {
                out.failure = ids.failure->description;
                return out;
            }
            QList<StorageVolume> found;
            const auto root = discovery.makeVolume(QStringLiteral("/"), junkNames);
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
                    Log::diagnostic(QStringLiteral("StorageManager"),
                                    QStringLiteral("Skipped volume %1: %2").arg(id, built.failure->description));
                    continue;
                }
                if (built.volume)
                    found << *built.volume;
            }
            QSet<QString> seen;
            for (const StorageVolume& v : found)
                if (!seen.contains(v.id)) {
                    seen.insert(v.id);
                    out.volumes << v;
                }
            std::stable_sort(out.volumes.begin(), out.volumes.end(), volumeListOrder);
            return out;
        },
        [this, selecting](Listed listed) {
            if (listed.failure) {
                m_status = sz::format(localized("storage_list_failed_format"), *listed.failure);
            } else {
                m_volumes = listed.volumes;
                const StorageVolume* chosen = nullptr;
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
                    const bool stillListed = m_selectedID && std::any_of(m_volumes.cbegin(), m_volumes.cend(),
                                                                          [&](const StorageVolume& v) { return v.id == *m_selectedID; });
                    if (!stillListed)
                        setSelectedVolumeID(m_volumes.isEmpty() ? std::nullopt : std::optional<QString>(m_volumes.first().id));
                    else
                        m_result = savedBenchmarkResult(selectedVolume());
                    m_status = localized(m_volumes.isEmpty() ? "storage_no_volumes_found" : "storage_volumes_updated");
                }
                for (const StorageVolume& v : m_volumes)
                    Log::diagnostic(QStringLiteral("StorageManager"),
                                    QStringLiteral("Loaded volume '%1' (%2) | SMART: %3 | Temp: %4 | Health: %5 | TBW: %6 | Read: %7 | Hours: %8 | Cycles: %9 | Unsafe: %10 | Spare: %11")
                                        .arg(v.name, v.deviceIdentifier, v.smartStatus, na(v.temperature, "%.1f°C"), naInt(v.healthRemaining, "%"),
                                             naTB(v.totalBytesWritten), naTB(v.totalBytesRead), naInt(v.powerOnHours), naInt(v.powerCycles))
                                        .arg(naInt(v.unsafeShutdowns), naInt(v.availableSpare, "%")));
                g_cachedVolumes = m_volumes;
                g_cachedSelectedID = m_selectedID;
                g_cachedStatus = m_status;
            }
            --m_loadingCount;
            emit changed();
            emit refreshFinished();
        });
}

// ---- First Aid ---------------------------------------------------------------------------------

bool StorageManager::canRepair(const StorageVolume& volume)
{
    if (volume.mountPoint == QStringLiteral("/"))
        return false;
    const auto* c = fscheck::checkerFor(volume.fileSystem.toStdString());
    return c && !c->repairArgs.empty();
}

void StorageManager::writeSuppression(int seconds)
{
    m_s.defaults->setDouble(QLatin1String(kSuppressPromptKey), double(m_s.clock->now().toMSecsSinceEpoch()) / 1000.0 + seconds);
}

StorageManager::ActionOutcome StorageManager::performAction(Action action, const StorageVolume& volume) const
{
    ActionOutcome out;
    DiskTool& disk = *m_s.disk;
    const QString device = volume.devicePath();
    const bool isRoot = volume.mountPoint == QStringLiteral("/");
    switch (action) {
    case Action::Mount: {
        const auto r = disk.mount(device);
        out.completed = r.ran;
        out.output = r.output;
        return out;
    }
    case Action::Unmount: {
        if (isRoot) {
            out.output = localized("storage_root_repair_refused");
            return out;
        }
        const auto r = disk.unmount(device);
        out.completed = r.ran;
        out.output = r.busy ? sz::format(localized("storage_volume_busy_format"), r.output) : r.output;
        return out;
    }
    case Action::Eject: {
        const auto r = disk.eject(device, volume.mountPoint.value_or(QString()));
        out.completed = r.ran;
        out.output = r.output;
        return out;
    }
    case Action::Verify:
    case Action::Repair:
        break;
    }
    const bool repair = action == Action::Repair;
    if (isRoot) {
        // The running system's volume is never unmounted: a repair is refused, a verification
        // reports what the file system itself has counted, without a verdict where it counts
        // nothing.
        if (repair) {
            out.output = localized("storage_root_repair_refused");
            return out;
        }
        const QString errors = readTrimmed(m_s.ext4SysRoot + QLatin1Char('/') + kernelName(device) + QStringLiteral("/errors_count"));
        bool ok = false;
        const int count = errors.toInt(&ok);
        if (ok) {
            out.completed = true;
            out.verdict = count == 0;
            // The counter is said in words, in the user's language; its raw name would only repeat it.
            out.output = count == 0 ? localized("storage_verify_success_no_issues")
                                    : countText("storage_root_error_count_format", count, count);
        } else {
            out.output = localized("storage_root_not_checked");
        }
        return out;
    }
    const auto* checker = fscheck::checkerFor(volume.fileSystem.toStdString());
    if (!checker || (repair && checker->repairArgs.empty())) {
        out.output = sz::format(localized("storage_check_unsupported_format"), volume.fileSystem);
        out.verdict = false;
        return out;
    }
    const bool wasMounted = volume.mountPoint.has_value();
    if (wasMounted) {
        const auto u = disk.unmount(device);
        if (!u.ran) {
            out.output = u.busy ? sz::format(localized("storage_volume_busy_format"), u.output) : u.output;
            out.verdict = false;
            return out;
        }
    }
    const auto r = disk.checkFileSystem(device, repair ? DiskTool::CheckMode::Repair : DiskTool::CheckMode::Verify);
    QStringList parts;
    if (!r.output.trimmed().isEmpty())
        parts << r.output.trimmed();
    if (r.ran)
        parts << QStringLiteral("%1 exit code is %2").arg(checkerName(volume.fileSystem)).arg(r.exitCode);
    if (wasMounted) {
        const auto m = disk.mount(device);
        if (!m.ran)
            parts << m.output;
    }
    out.output = parts.join(QLatin1Char('\n'));
    // e2fsck's status 1 after a repair means errors were corrected.
    const bool e2 = checker->program.find("e2fsck") != std::string_view::npos;
    out.completed = r.ran && (r.exitCode == 0 || (repair && e2 && r.exitCode == 1));
    if (!repair)
        out.verdict = r.ran && r.exitCode == 0;
    return out;
}

void StorageManager::runAction(Action action, const StorageVolume& volume, const QString& history, std::function<void(const ActionOutcome&)> done)
{
    setWorking(true);
    setStatus(history + QStringLiteral("..."));
    writeSuppression(20);
    onWorker([this, action, volume]() { return performAction(action, volume); },
             [this, history, done = std::move(done)](ActionOutcome outcome) {
                 m_output = outcome.output.trimmed();
                 m_status = sz::format(localized(outcome.completed ? "storage_action_completed_format" : "storage_action_failed_format"), history);
                 writeSuppression(8);
                 m_isWorking = false;
                 emit changed();
                 done(outcome);
             });
}

void StorageManager::verifyVolume()
{
    const auto volume = selectedVolume();
    if (!volume) {
        emit actionFinished();
        return;
    }
    const QString history = sz::format(localized("storage_verify_history_format"), volume->name);
    runAction(Action::Verify, *volume, history, [this, v = *volume](const ActionOutcome& outcome) {
        const auto finish = [this, v, outcome](const QString& note) {
            if (!note.isEmpty()) {
                QStringList parts;
                for (const QString& p : {m_output, note})
                    if (!p.trimmed().isEmpty())
                        parts << p.trimmed();
                m_output = parts.join(QStringLiteral("\n\n"));
            }
            // A verdict only from a checker that ran and said so (or from the root's own count).
            m_lastSuccess = outcome.verdict;
            if (v.mountPoint == QStringLiteral("/")) {
                m_hasScanned = true;
                m_scanResult = outcome.verdict;
                m_startupVerdict = outcome.verdict;
            }
            emit changed();
            emit actionFinished();
        };
        if (!v.isMountedExternal()) {
            finish({});
            return;
        }
        DiskTool* disk = m_s.disk;
        const QStringList roots = m_roots;
        const QString mount = *v.mountPoint;
        onWorker([disk, roots, mount]() { return VolumeDiscovery(*disk, roots).timeMachineArtifacts(mount); },
                 [finish](VolumeDiscovery::TimeMachineResult tm) {
                     finish(tm.count < 1 ? localized("storage_backup_snapshot_none_found")
                                         : countText("storage_backup_snapshot_found_format", tm.count, tm.count,
                                                      formatByteCount(tm.bytes, false), tm.sampleNames.join(QStringLiteral(", "))));
                 });
    });
}

void StorageManager::afterActionRefresh()
{
    connect(this, &StorageManager::refreshFinished, this, [this] { emit actionFinished(); }, Qt::SingleShotConnection);
    refreshVolumes({}, true);
}

void StorageManager::runOnSelectedVolume(Action action, const char* historyKey)
{
    const auto volume = selectedVolume();
    if (!volume) {
        emit actionFinished();
        return;
    }
    runAction(action, *volume, sz::format(localized(historyKey), volume->name),
              [this](const ActionOutcome&) { afterActionRefresh(); });
}

void StorageManager::repairVolume() { runOnSelectedVolume(Action::Repair, "storage_repair_history_format"); }
void StorageManager::mountVolume() { runOnSelectedVolume(Action::Mount, "storage_mount_history_format"); }
void StorageManager::unmountVolume() { runOnSelectedVolume(Action::Unmount, "storage_unmount_history_format"); }

void StorageManager::verifyStartupVolume()
{
    m_startupVerdict.reset();
    setWorking(true);
    QTimer::singleShot(m_s.refreshDelay, this, [this] {
        if (!m_isWorking) {
            emit actionFinished();
            return;
        }
        const auto proceed = [this] {
            const auto it = std::find_if(m_volumes.cbegin(), m_volumes.cend(), [](const StorageVolume& v) { return v.mountPoint == QStringLiteral("/"); });
            if (it == m_volumes.cend()) {
                setWorking(false);
                emit actionFinished();
                return;
            }
            setSelectedVolumeID(it->id);
            connect(this, &StorageManager::actionFinished, this, [this] { setWorking(false); }, Qt::SingleShotConnection);
            verifyVolume();
        };
        if (!m_volumes.isEmpty()) {
            proceed();
            return;
        }
        connect(this, &StorageManager::refreshFinished, this, proceed, Qt::SingleShotConnection);
        refreshVolumes({}, false);
    });
}

// ---- External-drive clean-ups ------------------------------------------------------------------

void StorageManager::cleanHiddenFiles(bool ejectAfterwards)
{
    // The removal cannot be undone: it passes the clean-up gate first.
    afterCleanupGate([this, ejectAfterwards] { removeHiddenFiles(ejectAfterwards); });
}

void StorageManager::afterCleanupGate(std::function<void()> work)
{
    const auto volume = selectedVolume();
    if (!volume || !volume->mountPoint) {
        emit actionFinished();
        return;
    }
    const QString id = volume->id;
    QPointer<StorageManager> self(this);
    authorizeCleanup(*m_s.defaults, m_s.authenticator ? *m_s.authenticator : Authenticator::shared(),
        localized("touchid_auth_reason_cleanup"), [self, id, work = std::move(work)](bool allowed) {
            if (!self)
                return;
            // Only on the volume the user asked about.
            const auto now = self->selectedVolume();
            if (!allowed || !now || now->id != id) {
                emit self->actionFinished();
                return;
            }
            work();
        });
}

void StorageManager::interruptWork()
{
    m_interrupted = true;
    m_removalStop.request_stop();
}

void StorageManager::removeHiddenFiles(bool ejectAfterwards)
{
    const auto volume = selectedVolume();
    if (!volume || !volume->mountPoint || m_interrupted) {
        emit actionFinished();
        return;
    }
    const StorageVolume v = *volume;
    setWorking(true);
    setStatus(ejectAfterwards ? sz::format(localized("storage_preparing_windows_format"), v.name) : localized("storage_cleaning_hidden_files"));
    struct Removed {
        std::optional<junk::Removal> removal;
        QString error;
    };
    const QString mount = *v.mountPoint;
    const QSet<QString> names = m_junkNames;
    const QStringList roots = m_roots;
    m_removing = true;
    m_removalStop = std::stop_source();
    onWorker(
        [mount, names, roots, stop = m_removalStop.get_token()]() {
            Removed r;
            r.removal = junk::removeHiddenJunk(mount, names, roots, &r.error, stop);
            return r;
        },
        [this, v, ejectAfterwards](Removed r) {
            m_removing = false;
            if (!r.removal) {
                m_status = sz::format(localized("storage_clean_failed_format"), v.name, r.error);
                m_isWorking = false;
                emit changed();
                emit actionFinished();
                return;
            }
            const junk::Removal removal = *r.removal;
            const QString result = countText("storage_hidden_removed_format", removal.removed, removal.removed, formatByteCount(removal.bytes, false));
            m_output = result;
            emit changed();
            cleanup::postDidFinish(*m_s.center, CleanupReport(localized("storage_title"), removal.removed, removal.bytes, v.name,
                                                              m_s.clock->now(), {.tool = ZirezuvSidebarItem::storage}));
            const auto tail = [this, v, removal] {
                if (removal.failed > 0) {
                    const QString partial = sz::format(localized("storage_clean_failed_format"), v.name, localized("storage_cleanup_partial_failure"));
                    m_output = m_output + QLatin1Char('\n') + partial;
                    m_status = partial;
                    emit changed();
                }
                connect(this, &StorageManager::refreshFinished, this, [this] {
                    setWorking(false);
                    emit actionFinished();
                }, Qt::SingleShotConnection);
                refreshVolumes({}, true);
            };
            if (ejectAfterwards) {
                runAction(Action::Eject, v, sz::format(localized("storage_prepare_windows_history_format"), v.name),
                          [tail](const ActionOutcome&) { tail(); });
            } else {
                m_status = result;
                emit changed();
                tail();
            }
        });
}

void StorageManager::emptyExternalTrash()
{
    afterCleanupGate([this] { removeExternalTrash(); });
}

void StorageManager::removeExternalTrash()
{
    const auto volume = selectedVolume();
    if (!volume || !volume->mountPoint || m_interrupted) {
        emit actionFinished();
        return;
    }
    const StorageVolume v = *volume;
    setWorking(true);
    setStatus(sz::format(localized("storage_external_trash_emptying_format"), v.name));
    struct Removed {
        std::optional<junk::Removal> removal;
        QString error;
    };
    const QString mount = *v.mountPoint;
    const QStringList roots = m_roots;
    m_removing = true;
    m_removalStop = std::stop_source();
    onWorker(
        [mount, roots, stop = m_removalStop.get_token()]() {
            Removed r;
            r.removal = junk::emptyTrashes(mount, roots, &r.error, stop);
            return r;
        },
        [this, v](Removed r) {
            m_removing = false;
            if (!r.removal) {
                m_status = sz::format(localized("storage_external_trash_failed_format"), r.error);
                m_isWorking = false;
                emit changed();
                emit actionFinished();
                return;
            }
            const junk::Removal removal = *r.removal;
            const QString result = countText("storage_external_trash_removed_format", removal.removed, removal.removed, v.name,
                                              formatByteCount(removal.bytes, false));
            m_output = result;
            m_status = result;
            if (removal.failed > 0) {
                const QString partial = sz::format(localized("storage_external_trash_failed_format"), localized("storage_cleanup_partial_failure"));
                m_output += QLatin1Char('\n') + partial;
                m_status = partial;
            }
            emit changed();
            cleanup::postDidFinish(*m_s.center, CleanupReport(localized("storage_title"), removal.removed, removal.bytes, v.name,
                                                              m_s.clock->now(), {.tool = ZirezuvSidebarItem::storage}));
            connect(this, &StorageManager::refreshFinished, this, [this] {
                setWorking(false);
                emit actionFinished();
            }, Qt::SingleShotConnection);
            refreshVolumes({}, true);
        });
}

// ---- Saved results -----------------------------------------------------------------------------

std::optional<StorageBenchmarkResult> StorageManager::savedBenchmarkResult(const std::optional<StorageVolume>& volume) const
{
    if (!volume)
        return std::nullopt;
    const QStringList keys = volume->benchmarkKeys();
    for (const QString& key : keys) {
        const auto it = m_saved.constFind(key);
        if (it != m_saved.cend())
            return *it;
    }
    // A result kept under a device name the drive no longer has: the drive (its model and size)
    // and the volume's label still name it.
    const QString nameKey = keys.value(keys.size() - 1);
    if (!nameKey.startsWith(QLatin1String("name:")))
        return std::nullopt;
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("device:")))
            continue;
        const QString drive = it.key().mid(it.key().indexOf(QLatin1Char('|')));
        if (QStringLiteral("name:") + it->volumeName + drive == nameKey)
            return *it;
    }
    return std::nullopt;
}

void StorageManager::loadSavedBenchmarkResults()
{
    const auto data = m_s.defaults->getData(QLatin1String(kSavedResultsKey));
    if (!data)
        return;
    const auto decoded = decodeSavedResults(*data);
    if (!decoded)
        return;
    m_saved = *decoded;
    m_result = savedBenchmarkResult(selectedVolume());
    emit changed();
}

void StorageManager::saveBenchmarkResult(const StorageBenchmarkResult& result)
{
    m_saved.insert(result.volumeID, result);
    m_s.defaults->setData(QLatin1String(kSavedResultsKey), encodeSavedResults(m_saved));
}

std::optional<QDateTime> StorageManager::latestSavedBenchmarkDate(const Defaults& defaults)
{
    const auto data = defaults.getData(QLatin1String(kSavedResultsKey));
    if (!data)
        return std::nullopt;
    const auto decoded = decodeSavedResults(*data);
    if (!decoded || decoded->isEmpty())
        return std::nullopt;
    QDateTime latest;
    for (const StorageBenchmarkResult& r : *decoded)
        if (!latest.isValid() || r.date > latest)
            latest = r.date;
    return latest;
}

QString StorageManager::machineModel() const { return m_s.host->hardwareModelIdentifier(); }

QString StorageManager::machineMarketingName() const { return marketingName(machineModel()); }

QString StorageManager::marketingName(const QString& model) const
{
    if (m_s.marketingName)
        return m_s.marketingName(model);
    // The service's catalogue, as the client keeps it.
    const auto stored = m_s.defaults->getData(QLatin1String(StandardServiceHooks::kCatalogKey));
    if (stored) {
        const QJsonDocument doc = QJsonDocument::fromJson(*stored);
        for (const QJsonValue& e : doc.array()) {
            const QJsonObject o = e.toObject();
            if (o.value(QLatin1String("identifier")).toString() == model) {
                const QString name = o.value(QLatin1String("marketingName")).toString();
                if (!name.isEmpty())
                    return name;
            }
        }
    }
    return model;
}

// ---- Ranking -----------------------------------------------------------------------------------

std::optional<int> StorageManager::rankingPosition(const std::optional<StorageVolume>& volume) const
{
    if (!volume)
        return std::nullopt;
    const auto saved = savedBenchmarkResult(volume);
    if (!saved)
        return std::nullopt;
    QString model, name;
    const QList<SSDBenchmarkLeaderboardEntry>* list = &m_leaderboard;
    if (volume->isInternal) {
        model = machineModel();
        name = machineMarketingName();
    } else {
        model = volume->benchmarkModelIdentifier(machineModel());
        name = volume->name;
        if (volume->isMountedExternal())
            list = &m_externalLeaderboard;
    }
    for (qsizetype i = 0; i < list->size(); ++i) {
        const auto& e = list->at(i);
        if (e.modelIdentifier.compare(model, Qt::CaseInsensitive) == 0 || e.marketingName.compare(name, Qt::CaseInsensitive) == 0
            || e.modelIdentifier.compare(volume->id, Qt::CaseInsensitive) == 0)
            return int(i + 1);
    }
    if (list->isEmpty())
        return 1;
    return 1 + int(std::count_if(list->cbegin(), list->cend(), [&](const auto& e) { return e.avgOverallScore > saved->overallScore; }));
}

void StorageManager::logBenchmarkRankingDebug() const
{
    const auto line = [](const QString& s) { Log::diagnosticLine(s); };
    line(QStringLiteral("🔍 [StorageManager] ===== BENCHMARK & RANKING DEBUG LOGS ====="));
    line(QStringLiteral("🔍 [StorageManager] Saved Local Benchmarks Count: %1").arg(m_saved.size()));
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        line(QStringLiteral("  - [Local Result] Key: '%1', Volume: '%2' (ID: %3), Write: %4 MB/s, Read: %5 MB/s, Score: %6, Date: %7")
                 .arg(it.key(), it->volumeName, it->volumeID, QString::asprintf("%.1f", it->writeSpeedMBs), QString::asprintf("%.1f", it->readSpeedMBs),
                      QString::asprintf("%.0f", it->overallScore), it->date.toString(Qt::ISODate)));
    line(QStringLiteral("🔍 [StorageManager] Internal Leaderboard Entries Count: %1").arg(m_leaderboard.size()));
    for (qsizetype i = 0; i < m_leaderboard.size(); ++i) {
        const auto& e = m_leaderboard[i];
        line(QStringLiteral("  - [Leaderboard #%1] Model: '%2', Name: '%3', Avg Score: %4, Tests: %5")
                 .arg(i + 1).arg(e.modelIdentifier, e.marketingName, QString::asprintf("%.0f", e.avgOverallScore)).arg(e.testCount));
    }
    line(QStringLiteral("🔍 [StorageManager] External Leaderboard Entries Count: %1").arg(m_externalLeaderboard.size()));
    for (qsizetype i = 0; i < m_externalLeaderboard.size(); ++i) {
        const auto& e = m_externalLeaderboard[i];
        line(QStringLiteral("  - [Ext Leaderboard #%1] Model: '%2', Name: '%3', Conn: '%4', Avg Score: %5, Tests: %6")
                 .arg(i + 1).arg(e.modelIdentifier, e.marketingName, e.connectionType.value_or(QString()),
                                 QString::asprintf("%.0f", e.avgOverallScore)).arg(e.testCount));
    }
    line(QStringLiteral("🔍 [StorageManager] Active Volumes Ranking Status:"));
    for (const StorageVolume& v : m_volumes) {
        const auto saved = savedBenchmarkResult(v);
        QString status = QStringLiteral("No Benchmark");
        if (saved) {
            const auto pos = rankingPosition(v);
            status = QStringLiteral("Has Benchmark (Score: %1, Rank: %2)")
                         .arg(QString::asprintf("%.0f", saved->overallScore), pos ? QStringLiteral("#%1").arg(*pos) : QStringLiteral("None"));
        }
        line(QStringLiteral("  - Volume '%1' (ID: %2, Type: %3, Bus: %4): %5")
                 .arg(v.name, v.id, v.isMountedExternal() ? QStringLiteral("External") : QStringLiteral("Internal"), v.connectionDescription(), status));
    }
    line(QStringLiteral("🔍 [StorageManager] ===========================================")); // 43
}

void StorageManager::loadLeaderboards()
{
    VelkoraAPIService* api = m_s.api ? m_s.api : &VelkoraAPIService::shared();
    const quint64 load = ++m_leaderboardLoad;
    QPointer<StorageManager> self(this);
    std::function<QList<SSDBenchmarkLeaderboardEntry>(const std::optional<QString>&)> fetch = m_s.fetchLeaderboard;
    if (!fetch)
        fetch = [api](const std::optional<QString>& type) { return api->fetchBenchmarkLeaderboard(type); };
    api->run([self, load, fetch]() {
        // The external list comes in beside the internal one; both are published together.
        auto external = QtConcurrent::run(QThreadPool::globalInstance(), [fetch] { return fetch(QStringLiteral("external")); });
        const auto a = fetch(std::nullopt);
        const auto b = external.result();
        QMetaObject::invokeMethod(qApp, [self, load, a, b] {
            // A load overtaken by a newer one changes nothing.
            if (!self || load != self->m_leaderboardLoad)
                return;
            self->m_leaderboard = a;
            self->m_externalLeaderboard = b;
            emit self->changed();
            self->logBenchmarkRankingDebug();
            emit self->leaderboardsLoaded();
        }, Qt::QueuedConnection);
    });
}

QList<SSDBenchmarkLeaderboardEntry> StorageManager::fetchLeaderboardList(const std::optional<QString>& type) const
{
    if (m_s.fetchLeaderboard)
        return m_s.fetchLeaderboard(type);
    return (m_s.api ? m_s.api : &VelkoraAPIService::shared())->fetchBenchmarkLeaderboard(type);
}

bool StorageManager::syncSavedInternalBenchmarkIfNeeded(Defaults& defaults,
                                                        const std::function<bool(const VelkoraAPIService::BenchmarkSubmission&)>& submit,
                                                        const QString& model, const QString& marketingName, bool gatesOpen)
{
    if (!gatesOpen)
        return false;
    const auto data = defaults.getData(QLatin1String(kSavedResultsKey));
    if (!data)
        return false;
    const auto decoded = decodeSavedResults(*data);
    if (!decoded || decoded->isEmpty())
        return false;
    // Only results of this machine's own drives speak for its model (the run lists their keys).
    const auto internalKeys = defaults.getArray(QLatin1String(kInternalKeysKey)).value_or(QVariantList{});
    std::optional<StorageBenchmarkResult> best;
    for (auto it = decoded->cbegin(); it != decoded->cend(); ++it) {
        if (!internalKeys.contains(it.key()))
            continue;
        if (!best || it->overallScore > best->overallScore)
            best = *it;
    }
    if (!best)
        return false;
    const double last = defaults.doubleOr(QLatin1String(kLastSyncedScoreKey), 0);
    if (std::abs(last - best->overallScore) < 0.001)
        return false;
    Log::diagnostic(QStringLiteral("Storage Benchmark Debug"),
                    QStringLiteral("syncSavedInternalBenchmarkIfNeeded: Syncing best benchmark to server (score=%1)...").arg(best->overallScore));
    VelkoraAPIService::BenchmarkSubmission s;
    s.modelIdentifier = model;
    s.marketingName = marketingName;
    s.readMbs = best->readSpeedMBs;
    s.writeMbs = best->writeSpeedMBs;
    s.diskName = best->volumeName;
    s.isExternal = false;
    s.isSyncOnly = true;
    if (!submit || !submit(s))
        return false;
    defaults.setDouble(QLatin1String(kLastSyncedScoreKey), best->overallScore);
    return true;
}

// ---- Benchmark ---------------------------------------------------------------------------------

void StorageManager::runBenchmarkOnSelected()
{
    if (const auto v = selectedVolume())
        runBenchmark(*v);
}

QString StorageManager::benchmarkFolder(const StorageVolume& volume, QString* why) const
{
    const QString mount = *volume.mountPoint;
    QString folder = mount;
    // The startup volume is measured in the user's cache folder when that lies on it.
    const QString cache = m_s.locations ? m_s.locations->cacheHome() : XdgLocations().cacheHome();
    QDir().mkpath(cache);
    if (deviceOf(cache) != 0 && deviceOf(cache) == deviceOf(mount))
        folder = cache;
    else if (::access(QFile::encodeName(mount).constData(), W_OK) != 0 && mount == QStringLiteral("/"))
        folder = m_s.locations ? m_s.locations->home() : XdgLocations().home();
    if (isRamBacked(folder)) {
        *why = localized("storage_benchmark_ram_backed");
        return {};
    }
    return folder;
}

void StorageManager::runBenchmark(const StorageVolume& volume)
{
    if (m_isWorking || m_isBenchmarking)
        return;
    const auto fail = [this](const QString& why) {
        const QString text = sz::format(localized("storage_benchmark_failed_format"), why);
        m_status = text;
        m_output = text;
        emit changed();
        emit benchmarkFinished();
    };
    if (!volume.mountPoint) {
        fail(localized("storage_benchmark_not_mounted"));
        return;
    }
    QString why;
    const QString folder = benchmarkFolder(volume, &why);
    if (folder.isEmpty()) {
        fail(why);
        return;
    }
    m_isBenchmarking = true;
    m_phase = phaseValue(BenchmarkPhase::Write);
    m_benchVolumeName = volume.name;
    m_speed = 0;
    m_progress = 0;
    m_result.reset();
    emit changed();

    const bool external = volume.isMountedExternal();
    BenchmarkParameters p = BenchmarkParameters::forVolume(external);
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    p.sequentialPath = base + QStringLiteral(".sva_speed_test_%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    p.randomPath = base + QStringLiteral(".sva_speed_test_4k_%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    p.ceilingMBs = volume.busSpeedLimitMBs();
    p.skipRandom = volume.isSlowConnection();
    p.timeScale = m_s.benchmarkTimeScale;
    p.openFile = m_s.benchmarkOpen;
    p.writeAt = m_s.benchmarkWrite;
    p.limitToFreeSpace(folder);

    QPointer<StorageManager> self(this);
    BenchmarkRun::Callbacks cb;
    cb.phase = [self](BenchmarkPhase ph, double speed, double progress) {
        QMetaObject::invokeMethod(qApp, [self, ph, speed, progress] {
            if (!self)
                return;
            self->m_phase = phaseValue(ph);
            self->m_speed = speed;
            self->m_progress = progress;
            emit self->changed();
        }, Qt::QueuedConnection);
    };
    cb.live = [self](double speed, double progress) {
        QMetaObject::invokeMethod(qApp, [self, speed, progress] {
            if (!self)
                return;
            self->m_speed = speed;
            self->m_progress = progress;
            emit self->changed();
        }, Qt::QueuedConnection);
    };
    const std::atomic<bool>* stop = &m_stop;
    m_benchWorker.start([this, p, cb, stop, volume, external]() {
        const BenchmarkOutcome outcome = BenchmarkRun::run(p, cb, stop);
        QMetaObject::invokeMethod(this, [this, outcome, volume, external] {
            m_isBenchmarking = false;
            m_phase.clear();
            if (!outcome.measurement) {
                m_result.reset();
                Log::diagnostic(QStringLiteral("Storage"), QStringLiteral("Benchmark ended without a result: ") + outcome.error);
                const QString text = sz::format(localized("storage_benchmark_failed_format"), benchmarkFailureText(outcome));
                m_status = text;
                m_output = text;
                emit changed();
                emit benchmarkFinished();
                return;
            }
            const BenchmarkMeasurement& m = *outcome.measurement;
            const StorageBenchmarkResult result = StorageBenchmarkResult::make(
                volume.benchmarkKey().value_or(volume.id), volume.name, m.writeMBs, m.readMBs, m.randomWriteMBs, m.randomReadMBs,
                m.randomWriteIOPS, m.randomReadIOPS, m_s.clock->now());
            m_result = result;
            m_lastRunBuffered = !m.directIO;
            // Saved under the volume's own key (its UUID, else its device or name with the drive's
            // model and size): a bare device name is not the same drive tomorrow.
            if (volume.benchmarkKey()) {
                saveBenchmarkResult(result);
                if (volume.isInternal) {
                    QVariantList keys = m_s.defaults->getArray(QLatin1String(kInternalKeysKey)).value_or(QVariantList{});
                    if (!keys.contains(result.volumeID)) {
                        keys << result.volumeID;
                        m_s.defaults->setArray(QLatin1String(kInternalKeysKey), keys);
                    }
                }
            }
            m_showModal = true;
            m_s.defaults->setDouble(QLatin1String(kLastSyncedScoreKey), result.overallScore);
            if (volume.isInternal && m_s.unlockAchievement)
                m_s.unlockAchievement(QStringLiteral("ssd_pilot"));
            emit changed();
            emit benchmarkFinished();

            VelkoraAPIService* api = m_s.api ? m_s.api : &VelkoraAPIService::shared();
            const bool gates = m_s.rankingGatesOpen ? m_s.rankingGatesOpen() : api->rankingGatesOpen();
            // A buffered measurement is not comparable with direct ones: kept here, never sent.
            if (!gates || m_lastRunBuffered) {
                loadLeaderboards();
                return;
            }
            VelkoraAPIService::BenchmarkSubmission s;
            s.modelIdentifier = volume.isInternal ? machineModel() : volume.benchmarkModelIdentifier(machineModel());
            s.marketingName = volume.isInternal ? machineMarketingName() : volume.benchmarkDisplayName(machineMarketingName());
            s.readMbs = result.readSpeedMBs;
            s.writeMbs = result.writeSpeedMBs;
            s.diskName = volume.name;
            s.isExternal = external;
            s.connectionType = volume.connectionLabel();
            s.hostPort = volume.hostPort;
            QPointer<StorageManager> self(this);
            std::function<bool(const VelkoraAPIService::BenchmarkSubmission&)> submit = m_s.submitBenchmark;
            if (!submit)
                submit = [api](const VelkoraAPIService::BenchmarkSubmission& b) { return api->submitSSDBenchmark(b); };
            api->run([submit, s, self] {
                submit(s);
                QMetaObject::invokeMethod(qApp, [self] {
                    if (self)
                        self->loadLeaderboards();
                }, Qt::QueuedConnection);
            });
        }, Qt::QueuedConnection);
    });
}

// ---- QML values --------------------------------------------------------------------------------

QVariantMap StorageManager::volumeMap(const StorageVolume& v)
{
    return {
        {QStringLiteral("id"), v.id},
        {QStringLiteral("name"), v.name},
        {QStringLiteral("mountPoint"), opt(v.mountPoint)},
        {QStringLiteral("deviceIdentifier"), v.deviceIdentifier},
        {QStringLiteral("fileSystem"), v.fileSystem},
        {QStringLiteral("isInternal"), v.isInternal},
        {QStringLiteral("isDiskImage"), v.isDiskImage},
        {QStringLiteral("isAuxiliaryVolume"), v.isAuxiliaryVolume},
        {QStringLiteral("isUnknownVolume"), v.isUnknownVolume},
        {QStringLiteral("isSolidState"), v.isSolidState},
        {QStringLiteral("smartStatus"), v.smartStatus},
        {QStringLiteral("smartSuspiciousReason"), opt(v.smartSuspiciousReason)},
        {QStringLiteral("temperature"), optNum(v.temperature)},
        {QStringLiteral("percentageUsed"), optNum(v.percentageUsed)},
        {QStringLiteral("healthRemaining"), optNum(v.healthRemaining)},
        {QStringLiteral("totalBytesWritten"), optNum(v.totalBytesWritten)},
        {QStringLiteral("totalBytesRead"), optNum(v.totalBytesRead)},
        {QStringLiteral("availableSpare"), optNum(v.availableSpare)},
        {QStringLiteral("powerOnHours"), optNum(v.powerOnHours)},
        {QStringLiteral("powerCycles"), optNum(v.powerCycles)},
        {QStringLiteral("unsafeShutdowns"), optNum(v.unsafeShutdowns)},
        {QStringLiteral("isEncrypted"), v.isEncrypted},
        {QStringLiteral("fileVaultEnabled"), v.fileVaultEnabled},
        {QStringLiteral("totalSize"), v.totalSize},
        {QStringLiteral("freeSpace"), v.freeSpace},
        {QStringLiteral("purgeableSpace"), v.purgeableSpace},
        {QStringLiteral("hiddenJunkCount"), v.hiddenJunkCount},
        {QStringLiteral("hiddenJunkSize"), v.hiddenJunkSize},
        {QStringLiteral("externalTrashCount"), v.externalTrashCount},
        {QStringLiteral("externalTrashSize"), v.externalTrashSize},
        {QStringLiteral("technicalDetails"), v.technicalDetails},
        {QStringLiteral("busProtocol"), opt(v.busProtocol)},
        {QStringLiteral("mediaName"), opt(v.mediaName)},
        {QStringLiteral("hostPort"), opt(v.hostPort)},
        {QStringLiteral("locationLabel"), v.locationLabel()},
        {QStringLiteral("connectionLabel"), v.connectionLabel()},
        {QStringLiteral("connectionDescription"), v.connectionDescription()},
        {QStringLiteral("displayTitle"), v.displayTitle()},
        {QStringLiteral("canRepair"), canRepair(v)},
        {QStringLiteral("isMountedExternal"), v.isMountedExternal()},
    };
}

QVariantMap StorageManager::resultMap(const StorageBenchmarkResult& r)
{
    return {
        {QStringLiteral("volumeID"), r.volumeID},
        {QStringLiteral("volumeName"), r.volumeName},
        {QStringLiteral("writeSpeedMBs"), r.writeSpeedMBs},
        {QStringLiteral("readSpeedMBs"), r.readSpeedMBs},
        {QStringLiteral("random4KWriteMBs"), optNum(r.random4KWriteMBs)},
        {QStringLiteral("random4KReadMBs"), optNum(r.random4KReadMBs)},
        {QStringLiteral("random4KWriteIOPS"), optNum(r.random4KWriteIOPS)},
        {QStringLiteral("random4KReadIOPS"), optNum(r.random4KReadIOPS)},
        {QStringLiteral("overallScore"), r.overallScore},
        {QStringLiteral("tier"), r.tier},
        {QStringLiteral("date"), r.date},
        {QStringLiteral("suitabilityTitle"), r.suitabilityTitle()},
        {QStringLiteral("suitabilityDescription"), r.suitabilityDescription()},
    };
}

QVariantList StorageManager::volumesValue() const
{
    QVariantList out;
    for (const StorageVolume& v : m_volumes)
        out << volumeMap(v);
    return out;
}

QVariantMap StorageManager::selectedVolumeValue() const
{
    const auto v = selectedVolume();
    return v ? volumeMap(*v) : QVariantMap{};
}

QVariantMap StorageManager::benchmarkResultValue() const { return m_result ? resultMap(*m_result) : QVariantMap{}; }

namespace {
QVariantList entries(const QList<SSDBenchmarkLeaderboardEntry>& list)
{
    QVariantList out;
    for (const auto& e : list)
        out << QVariantMap{{QStringLiteral("modelIdentifier"), e.modelIdentifier},
                           {QStringLiteral("marketingName"), e.marketingName},
                           {QStringLiteral("deviceFamily"), e.deviceFamily},
                           {QStringLiteral("avgReadSpeed"), e.avgReadSpeed},
                           {QStringLiteral("avgWriteSpeed"), e.avgWriteSpeed},
                           {QStringLiteral("avgOverallScore"), e.avgOverallScore},
                           {QStringLiteral("testCount"), e.testCount},
                           {QStringLiteral("tier"), e.tier},
                           {QStringLiteral("connectionType"), e.connectionType ? QVariant(*e.connectionType) : QVariant()}};
    return out;
}
} // namespace

QVariantList StorageManager::leaderboardValue() const { return entries(m_leaderboard); }
QVariantList StorageManager::externalLeaderboardValue() const { return entries(m_externalLeaderboard); }

} // namespace sz::storage
