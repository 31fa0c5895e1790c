// The storage manager's benchmark: the saved results and the machine's names they are filed
// under, and the run itself with its submission to the community ranking.

#include "storage/StorageManager.h"
#include "platform/SettingsKeys.h"
#include "platform/PrivateFiles.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/ServiceHooks.h"
#include "net/VelkoraAPIService.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/PathStat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>
#include <QUuid>

namespace sz::storage {

namespace {

// A run that ended without a measurement, worded for the screen; the system's own error text
// (strerror) stays in the log.
QString benchmarkFailureText(const BenchmarkOutcome& outcome)
{
    // Only the cannot-create case names the folder, so the user sees which place refused the file.
    switch (outcome.failure) {
    case BenchmarkOutcome::Failure::outOfMemory: return localized("storage_benchmark_reason_out_of_memory");
    case BenchmarkOutcome::Failure::cannotCreateFile:
        return sz::format(localized("storage_benchmark_reason_cannot_create_format"), outcome.folder);
    case BenchmarkOutcome::Failure::stopped: return localized("storage_benchmark_reason_stopped");
    case BenchmarkOutcome::Failure::diskFull: return localized("storage_benchmark_reason_disk_full");
    // An outcome that names no failure leaves the switch and gets the general error text, so the
    // screen shows some reason even then.
    case BenchmarkOutcome::Failure::none: break;
    }
    return localized("error");
}

// Files on tmpfs and ramfs live in memory, so a run there would time the RAM and not a drive. A
// path for which Qt finds no valid volume counts as not RAM-backed.
bool isRamBacked(const QString& path)
{
    const QStorageInfo volume(path);
    if (!volume.isValid())
        return false;
    const QByteArray type = volume.fileSystemType();
    return type == "tmpfs" || type == "ramfs";
}

// Zero stands for a path whose details could not be read. A caller has to rule out zero before
// comparing two answers, or two unreadable paths would pass for the same device.
quint64 deviceOf(const QString& path)
{
    const std::optional<pathstat::Info> st = pathstat::target(path);
    return st ? st->device : 0;
}

} // namespace

// ---- Saved results -----------------------------------------------------------------------------

std::optional<StorageBenchmarkResult> StorageManager::savedBenchmarkResult(const std::optional<StorageVolume>& volume) const
{
    if (!volume)
        return std::nullopt;
    // The keys are tried in the order the volume gives them, and the first one with a saved result
    // wins.
    const QStringList keys = volume->benchmarkKeys();
    for (const QString& key : keys) {
        const auto it = m_saved.constFind(key);
        if (it != m_saved.cend())
            return *it;
    }
    // A result kept under a device name the drive no longer has: the drive (its model and size)
    // and the volume's label still name it.
    const QString nameKey = keys.value(keys.size() - 1);
    // The fallback below works from the last key alone, and only when that key is built on the
    // volume's name. With no keys at all the value is an empty string, which also ends the search
    // here.
    if (!nameKey.startsWith(QLatin1String("name:")))
        return std::nullopt;
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("device:")))
            continue;
        // Everything from the first bar on describes the drive and is kept, while the device name
        // before it is dropped. A key "device:A|B" whose result carries the label "L" becomes
        // "name:L|B" and is compared with the volume's own name key.
        const QString drive = it.key().mid(it.key().indexOf(QLatin1Char('|')));
        if (QStringLiteral("name:") + it->volumeName + drive == nameKey)
            return *it;
    }
    return std::nullopt;
}

// Missing or undecodable settings leave the results in memory as they are; a successful read
// replaces them whole.
void StorageManager::loadSavedBenchmarkResults()
{
    const auto data = sz::prefs::read(*m_s.defaults, sz::prefs::sva_saved_benchmark_results);
    if (!data)
        return;
    const auto decoded = decodeSavedResults(*data);
    if (!decoded)
        return;
    m_saved = *decoded;
    // The lookup reads m_saved, so it has to follow the assignment above.
    m_result = savedBenchmarkResult(selectedVolume());
    emit changed();
}

void StorageManager::saveBenchmarkResult(const StorageBenchmarkResult& result)
{
    // There is one result for each key, so a new run replaces the earlier one. The whole map is
    // then written out again, which means m_saved must already hold the older results or they
    // would be lost from the settings.
    m_saved.insert(result.volumeID, result);
    sz::prefs::write(*m_s.defaults, sz::prefs::sva_saved_benchmark_results, encodeSavedResults(m_saved));
}

// Works from the given settings and touches no member, so the answer does not depend on whether
// loadSavedBenchmarkResults has run.
std::optional<QDateTime> StorageManager::latestSavedBenchmarkDate(const Defaults& defaults)
{
    const auto data = sz::prefs::read(defaults, sz::prefs::sva_saved_benchmark_results);
    if (!data)
        return std::nullopt;
    const auto decoded = decodeSavedResults(*data);
    if (!decoded || decoded->isEmpty())
        return std::nullopt;
    QDateTime latest;
    // The date starts out invalid, so the first result is taken whatever its date, and later ones
    // replace it only when they are newer.
    for (const StorageBenchmarkResult& r : *decoded)
        if (!latest.isValid() || r.date > latest)
            latest = r.date;
    return latest;
}

QString StorageManager::machineModel() const { return m_s.host->hardwareModelIdentifier(); }

QString StorageManager::machineMarketingName() const { return marketingName(machineModel()); }

QString StorageManager::marketingName(const QString& model) const
{
    // A supplied lookup takes the place of the stored catalogue entirely, even when it returns an
    // empty name.
    if (m_s.marketingName)
        return m_s.marketingName(model);
    // The service's catalogue, as the client keeps it.
    const auto stored = sz::prefs::read(*m_s.defaults, sz::prefs::cached_server_mac_models);
    if (stored) {
        const QJsonDocument doc = QJsonDocument::fromJson(*stored);
        // Data that does not parse as a JSON array gives an empty array here, so the loop is
        // skipped and the model identifier itself is returned.
        for (const QJsonValue& e : doc.array()) {
            const QJsonObject o = e.toObject();
            if (o.value(QLatin1String("identifier")).toString() == model) {
                const QString name = o.value(QLatin1String("marketingName")).toString();
                // An entry with a blank name does not end the search; a later entry for the same
                // model may still supply one.
                if (!name.isEmpty())
                    return name;
            }
        }
    }
    return model;
}

// ---- Benchmark ---------------------------------------------------------------------------------

void StorageManager::runBenchmarkOnSelected()
{
    if (const auto v = selectedVolume())
        runBenchmark(*v);
}

// Picks the folder the test files go into. The volume must have a mount point, which runBenchmark
// checks before calling. An empty return means refusal, and only then is the reason written to
// why.
QString StorageManager::benchmarkFolder(const StorageVolume& volume, QString* why) const
{
    const QString mount = *volume.mountPoint;
    QString folder = mount;
    // The startup volume is measured in the user's cache folder when that lies on it.
    const QString cache = m_s.locations ? m_s.locations->cacheHome() : XdgLocations().cacheHome();
    // The folder is made before its device is read, because a cache folder that does not exist yet
    // would yield zero and never be chosen.
    privatefiles::makeFolder(cache);
    // The zero check keeps two unreadable paths from matching. If the cache lies on another
    // device, a root mount the user cannot write to falls back to the home folder; any other mount
    // is used as it is.
    if (deviceOf(cache) != 0 && deviceOf(cache) == deviceOf(mount))
        folder = cache;
    else if (!pathstat::mayAccess(mount, pathstat::writable) && mount == QStringLiteral("/"))
        folder = m_s.locations ? m_s.locations->home() : XdgLocations().home();
    // The test is made on the folder finally chosen, since the cache or home folder may sit on a
    // different file system from the mount.
    if (isRamBacked(folder)) {
        *why = localized("storage_benchmark_ram_backed");
        return {};
    }
    return folder;
}

// Checks and setup happen here, the measuring on m_benchWorker, and the outcome is posted back to
// this object. A call made while other work or another run is in progress is ignored without a
// signal.
void StorageManager::runBenchmark(const StorageVolume& volume)
{
    if (m_isWorking || m_isBenchmarking)
        return;
    // Serves refusals made before m_isBenchmarking is set, so there is no running state to undo.
    // It still emits benchmarkFinished, so a listener waiting for the end is released.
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
    // Set before the worker starts, so a second call is turned away by the check at the top. The
    // old speed, progress and result are cleared with it, so the screen does not show them as part
    // of this run.
    m_isBenchmarking = true;
    m_phase = phaseValue(BenchmarkPhase::Write);
    m_benchVolumeName = volume.name;
    m_speed = 0;
    m_progress = 0;
    m_result.reset();
    emit changed();

    const bool external = volume.isMountedExternal();
    BenchmarkParameters p = BenchmarkParameters::forVolume(external);
    // Exactly one slash has to separate folder and file name: "/" stays "/", while "/a/b" becomes
    // "/a/b/".
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // A fresh UUID in each name keeps the two test files apart from those of any other run in the
    // same folder.
    p.sequentialPath = base + QStringLiteral(".sva_speed_test_%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    p.randomPath = base + QStringLiteral(".sva_speed_test_4k_%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    p.ceilingMBs = volume.busSpeedLimitMBs();
    p.skipRandom = volume.isSlowConnection();
    p.timeScale = m_s.benchmarkTimeScale;
    p.openFile = m_s.benchmarkOpen;
    p.writeAt = m_s.benchmarkWrite;
    p.limitToFreeSpace(folder);

    // The progress callbacks are delivered through qApp, which can outlive the manager, so each
    // one checks this guarded pointer before touching a member.
    QPointer<StorageManager> self(this);
    BenchmarkRun::Callbacks cb;
    cb.phase = [self](BenchmarkPhase ph, double speed, double progress) {
        QMetaObject::invokeMethod(
            qApp,
            [self, ph, speed, progress] {
                if (!self)
                    return;
                self->m_phase = phaseValue(ph);
                self->m_speed = speed;
                self->m_progress = progress;
                emit self->changed();
            },
            Qt::QueuedConnection);
    };
    // Updates speed and progress within a phase and leaves m_phase as the phase callback last set
    // it.
    cb.live = [self](double speed, double progress) {
        QMetaObject::invokeMethod(
            qApp,
            [self, speed, progress] {
                if (!self)
                    return;
                self->m_speed = speed;
                self->m_progress = progress;
                emit self->changed();
            },
            Qt::QueuedConnection);
    };
    // The worker reads the flag through this plain pointer, so the manager must stay alive until
    // the run has ended.
    const std::atomic<bool>* stop = &m_stop;
    m_benchWorker.start([this, p, cb, stop, volume, external]() {
        const BenchmarkOutcome outcome = BenchmarkRun::run(p, cb, stop);
        // With this as the context object, the outcome is handled on the manager's own thread, and
        // Qt drops the queued call if the manager is destroyed before delivery.
        QMetaObject::invokeMethod(
            this,
            [this, outcome, volume, external] {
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
                // A volume without a benchmark key falls back to its plain id here. Such a result
                // can be shown but is not saved, as the check further down asks for a real key.
                const StorageBenchmarkResult result = StorageBenchmarkResult::make(volume.benchmarkKey().value_or(volume.id), volume.name,
                    m.writeMBs, m.readMBs, m.randomWriteMBs, m.randomReadMBs, m.randomWriteIOPS, m.randomReadIOPS, m_s.clock->now());
                m_result = result;
                m_lastRunBuffered = !m.directIO;
                // Saved under the volume's own key (its UUID, else its device or name with the drive's
                // model and size): a bare device name is not the same drive tomorrow.
                if (volume.benchmarkKey()) {
                    saveBenchmarkResult(result);
                    if (volume.isInternal) {
                        // This list records which saved keys belong to internal drives.
                        // syncSavedInternalBenchmarkIfNeeded reads it to choose its candidates,
                        // and the check for an existing key keeps repeated runs from adding
                        // duplicates.
                        QVariantList keys = sz::prefs::read(*m_s.defaults, sz::prefs::sva_internal_benchmark_keys).value_or(QVariantList{});
                        if (!keys.contains(result.volumeID)) {
                            keys << result.volumeID;
                            sz::prefs::write(*m_s.defaults, sz::prefs::sva_internal_benchmark_keys, keys);
                        }
                    }
                }
                m_showModal = true;
                sz::prefs::write(*m_s.defaults, sz::prefs::lastSyncedSSDBenchmarkScore, result.overallScore);
                if (volume.isInternal && m_s.unlockAchievement)
                    m_s.unlockAchievement(QStringLiteral("ssd_pilot"));
                // The run is announced as finished before the ranking work starts, so listeners do
                // not wait for the network.
                emit changed();
                emit benchmarkFinished();

                VelkoraAPIService* api = m_s.api ? m_s.api : &VelkoraAPIService::shared();
                const bool gates = m_s.rankingGatesOpen ? m_s.rankingGatesOpen() : api->rankingGatesOpen();
                // A buffered measurement is not comparable with direct ones: kept here, never sent.
                if (!gates || m_lastRunBuffered) {
                    // Nothing is submitted on this path, but the lists are still refreshed.
                    loadLeaderboards();
                    return;
                }
                VelkoraAPIService::BenchmarkSubmission s;
                // An internal drive is filed under the machine's own model and name; another drive
                // gets identifiers the volume derives from them.
                s.modelIdentifier = volume.isInternal ? machineModel() : volume.benchmarkModelIdentifier(machineModel());
                s.marketingName = volume.isInternal ? machineMarketingName() : volume.benchmarkDisplayName(machineMarketingName());
                s.readMbs = result.readSpeedMBs;
                s.writeMbs = result.writeSpeedMBs;
                s.diskName = volume.name;
                s.isExternal = external;
                s.connectionType = volume.connectionLabel();
                s.hostPort = volume.hostPort;
                QPointer<StorageManager> owner(this);
                std::function<bool(const VelkoraAPIService::BenchmarkSubmission&)> submit = m_s.submitBenchmark;
                if (!submit)
                    submit = [api](const VelkoraAPIService::BenchmarkSubmission& b) { return api->submitSSDBenchmark(b); };
                // Submission comes before the reload so that the fetched lists can already reflect
                // it. The job holds only copies and a guarded pointer, because the manager may be
                // gone by the time it ends. The result of submit is not examined, so the lists
                // reload either way.
                api->run([submit, s, owner] {
                    submit(s);
                    QMetaObject::invokeMethod(
                        qApp,
                        [owner] {
                            if (owner)
                                owner->loadLeaderboards();
                        },
                        Qt::QueuedConnection);
                });
            },
            Qt::QueuedConnection);
    });
}

} // namespace sz::storage
