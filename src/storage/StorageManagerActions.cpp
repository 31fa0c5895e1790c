// The storage manager's First Aid: verify, repair, mount, unmount and eject, and the startup
// volume's verification.

#include "storage/StorageManager.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/DiskTool.h"
#include "platform/FileSystemCheckers.h"
#include "storage/StorageManagerInternal.h"
#include "storage/VolumeDiscovery.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace sz::storage {

namespace {

// A file that cannot be opened gives an empty string, which the caller's toInt() rejects, so a
// missing counter is never taken for a count of 0.
QString readTrimmed(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Keeps only the last path component: "/dev/sda2" gives "sda2".
QString kernelName(const QString& device) { return QFileInfo(device).fileName(); }

QString checkerName(const QString& fsType)
{
    // The program path is passed with its explicit length, so nothing here relies on a terminating
    // zero.
    const auto* c = fscheck::checkerFor(fsType.toStdString());
    return c ? QFileInfo(QString::fromUtf8(c->program.data(), qsizetype(c->program.size()))).fileName() : QString();
}

} // namespace

// ---- First Aid ---------------------------------------------------------------------------------

bool StorageManager::canRepair(const StorageVolume& volume)
{
    if (volume.mountPoint == QStringLiteral("/"))
        return false;
    // A checker with empty repairArgs can verify but not repair.
    const auto* c = fscheck::checkerFor(volume.fileSystem.toStdString());
    return c && !c->repairArgs.empty();
}

void StorageManager::writeSuppression(int seconds)
{
    // Stores a deadline in seconds since the epoch: called at 1000.5 with 20, it writes 1020.5.
    // Each call overwrites the last one, so a later call can also bring the deadline forward.
    sz::prefs::write(
        *m_s.defaults, sz::prefs::suppressExternalStoragePromptUntil, double(m_s.clock->now().toMSecsSinceEpoch()) / 1000.0 + seconds);
}

// Runs on the worker, and so changes no member: everything the screen shows travels back in the
// returned outcome, which runAction() publishes.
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
    case Action::Repair: break;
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
        // For "/dev/sda2" and the default root this reads /sys/fs/ext4/sda2/errors_count. Without
        // a readable number there, the outcome stays not completed and has no verdict.
        const QString errors = readTrimmed(m_s.ext4SysRoot + QLatin1Char('/') + kernelName(device) + QStringLiteral("/errors_count"));
        bool ok = false;
        const int count = errors.toInt(&ok);
        if (ok) {
            // Reading the counter is the whole job, so the step counts as completed even when
            // errors are found: "0" gives the verdict true, "3" gives false.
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
    // Decided before the unmount below, so a volume that cannot be checked or repaired stays
    // mounted.
    if (!checker || (repair && checker->repairArgs.empty())) {
        out.output = sz::format(localized("storage_check_unsupported_format"), volume.fileSystem);
        out.verdict = false;
        return out;
    }
    // Remembered so that only a volume that was mounted at the start is mounted again after the
    // check.
    const bool wasMounted = volume.mountPoint.has_value();
    if (wasMounted) {
        const auto u = disk.unmount(device);
        // The checker must not run on a volume that is still mounted, so a refused unmount ends
        // the action here.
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
    // The remount is tried whatever the checker returned. If it fails, its message joins the
    // output, while completed and the verdict still depend on the check alone.
    if (wasMounted) {
        const auto m = disk.mount(device);
        if (!m.ran)
            parts << m.output;
    }
    out.output = parts.join(QLatin1Char('\n'));
    // e2fsck's status 1 after a repair means errors were corrected.
    const bool e2 = checker->program.find("e2fsck") != std::string_view::npos;
    // Exit code 1 thus completes an e2fsck repair, but not a verification or another checker's
    // repair. A repair leaves the verdict empty.
    out.completed = r.ran && (r.exitCode == 0 || (repair && e2 && r.exitCode == 1));
    if (!repair)
        out.verdict = r.ran && r.exitCode == 0;
    return out;
}

// Raises the busy flag, runs performAction() on the worker, then publishes the outcome. `done` is
// called last, so it can rely on m_output being set and the flag being down.
void StorageManager::runAction(
    Action action, const StorageVolume& volume, const QString& history, std::function<void(const ActionOutcome&)> done)
{
    setWorking(true);
    setStatus(history + QStringLiteral("..."));
    // A check unmounts and mounts the volume again, which must not bring up the prompt for a new
    // drive. When the action ends, a deadline 8 seconds from then replaces this one.
    writeSuppression(20);
    onWorker([this, action, volume]() { return performAction(action, volume); },
        [this, history, done = std::move(done)](ActionOutcome outcome) {
            m_output = outcome.output.trimmed();
            m_status = sz::format(localized(outcome.completed ? "storage_action_completed_format" : "storage_action_failed_format"), history);
            writeSuppression(8);
            // Set directly rather than through setWorking(), so that output, status and flag reach
            // the screen with a single changed().
            m_isWorking = false;
            emit changed();
            done(outcome);
        });
}

void StorageManager::verifyVolume()
{
    const auto volume = selectedVolume();
    if (!volume) {
        // Emitted even with nothing to verify, because verifyStartupVolume() waits for this
        // signal.
        emit actionFinished();
        return;
    }
    const QString history = sz::format(localized("storage_verify_history_format"), volume->name);
    runAction(Action::Verify, *volume, history, [this, v = *volume](const ActionOutcome& outcome) {
        // Works on the volume captured at the start, since the selection may change while the
        // worker is busy. The note, if any, follows the checker's output after a blank line.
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
            // Only the root's verification feeds the scan state. An empty verdict clears an
            // earlier m_scanResult, yet m_hasScanned still becomes true.
            if (v.mountPoint == QStringLiteral("/")) {
                m_hasScanned = true;
                m_scanResult = outcome.verdict;
                m_startupVerdict = outcome.verdict;
            }
            emit changed();
            emit actionFinished();
        };
        // Only a mounted external volume gets the second worker step; for it, actionFinished waits
        // until that search has ended. The dereference of mountPoint below depends on this test.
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
    // Connected before the refresh starts so its end cannot be missed, and for one shot only, so
    // later refreshes do not report an action again.
    connect(
        this, &StorageManager::refreshFinished, this, [this] { emit actionFinished(); }, Qt::SingleShotConnection);
    refreshVolumes({}, true);
}

void StorageManager::runOnSelectedVolume(Action action, const char* historyKey)
{
    const auto volume = selectedVolume();
    if (!volume) {
        emit actionFinished();
        return;
    }
    // The list is refreshed after a failure too, because a failed repair may already have
    // unmounted the volume.
    runAction(action, *volume, sz::format(localized(historyKey), volume->name), [this](const ActionOutcome&) { afterActionRefresh(); });
}

void StorageManager::repairVolume() { runOnSelectedVolume(Action::Repair, "storage_repair_history_format"); }
void StorageManager::mountVolume() { runOnSelectedVolume(Action::Mount, "storage_mount_history_format"); }
void StorageManager::unmountVolume() { runOnSelectedVolume(Action::Unmount, "storage_unmount_history_format"); }

// Raises the busy flag at once, waits for refreshDelay, loads the volumes if none are listed, then
// selects the root and verifies it. Each way out emits actionFinished.
void StorageManager::verifyStartupVolume()
{
    m_startupVerdict.reset();
    setWorking(true);
    QTimer::singleShot(m_s.refreshDelay, this, [this] {
        // stopWorking() during the delay lowers the flag, and that is what cancels the check here.
        if (!m_isWorking) {
            emit actionFinished();
            return;
        }
        const auto proceed = [this] {
            const auto it = std::find_if(
                m_volumes.cbegin(), m_volumes.cend(), [](const StorageVolume& v) { return v.mountPoint == QStringLiteral("/"); });
            if (it == m_volumes.cend()) {
                setWorking(false);
                emit actionFinished();
                return;
            }
            // verifyVolume() acts on the selection, so the root has to be selected first; the
            // selection stays there afterwards.
            setSelectedVolumeID(it->id);
            // Connected before the call, as verifyVolume() can emit actionFinished before it
            // returns.
            connect(
                this, &StorageManager::actionFinished, this, [this] { setWorking(false); }, Qt::SingleShotConnection);
            verifyVolume();
        };
        if (!m_volumes.isEmpty()) {
            proceed();
            return;
        }
        // With an empty list the lookup waits for one refresh; if that brings no root either,
        // `proceed` lowers the flag and finishes without a verdict.
        connect(this, &StorageManager::refreshFinished, this, proceed, Qt::SingleShotConnection);
        refreshVolumes({}, false);
    });
}

} // namespace sz::storage
