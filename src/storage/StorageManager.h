#pragma once

#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/Tool.h"
#include "net/ServiceRecords.h"
#include "storage/BenchmarkResult.h"
#include "storage/BenchmarkRun.h"
#include "storage/StorageVolume.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

namespace sz {
class Clock;
class Authenticator;
class Defaults;
class DiskTool;
class HostInfo;
class Locations;
class NotificationCenter;
class VelkoraAPIService;
class VolumeMonitor;
} // namespace sz
#include "net/VelkoraAPIService.h"
namespace sz::storage {
using VelkoraAPIService_BenchmarkSubmission = VelkoraAPIService::BenchmarkSubmission;
}

namespace sz::storage {

// What the storage manager is built from; every field has the machine's default.
struct StorageServices {
    DiskTool* disk = nullptr;               // nullptr: DiskTool::shared()
    Authenticator* authenticator = nullptr; // nullptr: Authenticator::shared(); the clean-up gate
    Defaults* defaults = nullptr;           // nullptr: Defaults::standard()
    const Clock* clock = nullptr;           // nullptr: the system clock
    NotificationCenter* center = nullptr;   // nullptr: the default centre
    const Locations* locations = nullptr;   // nullptr: the current user's
    const HostInfo* host = nullptr;         // nullptr: HostInfo::shared()
    VelkoraAPIService* api = nullptr;       // nullptr: VelkoraAPIService::shared()
    // The service's benchmark calls; empty: the client's own (tests record and answer them).
    std::function<bool(const VelkoraAPIService_BenchmarkSubmission&)> submitBenchmark;
    std::function<QList<SSDBenchmarkLeaderboardEntry>(const std::optional<QString>& type)> fetchLeaderboard;
    // Whether the user takes part in the community ranking (consent and the ranking switch);
    // empty: the service's own gate.
    std::function<bool()> rankingGatesOpen;
    // The marketing name of a machine model; empty: the service's catalogue, else the model.
    std::function<QString(const QString& model)> marketingName;
    // Unlocks an achievement by its raw value ("ssd_pilot"); empty: nothing.
    std::function<void(const QString& id)> unlockAchievement;
    // Where external volumes are mounted (each ending in "/"); empty: Volumes::volumesRoots().
    QStringList volumesRoots;
    // The mount watch; nullptr: VolumeMonitor::shared(). `watchMounts` false watches nothing.
    VolumeMonitor* monitor = nullptr;
    bool watchMounts = true;
    std::chrono::milliseconds refreshDelay{1000};
    // Where ext4 publishes its per-device counters (the running root is judged by them).
    QString ext4SysRoot = QStringLiteral("/sys/fs/ext4");
    // Benchmark durations are multiplied by this; tests run scaled.
    double benchmarkTimeScale = 1.0;
    // Seams of the benchmark's file calls (tests inject failures).
    benchfiles::OpenCall benchmarkOpen;
    benchfiles::WriteCall benchmarkWrite;
};

// The storage engine's one observable object: the volumes and the selection, the First Aid
// actions and external-drive clean-ups, the benchmark and its saved results, and the two
// leaderboards. Its state belongs to the main thread and changes only there; disk-tool calls,
// D-Bus, walks and deletions run on one serial worker (so they keep their order), the benchmark
// on a worker of its own, the service on its executor. A result that lands after the manager is
// gone changes nothing.
// One class over several files, by what each part does: StorageManager.cpp (construction,
// selection), StorageManagerVolumes.cpp (the listing), StorageManagerActions.cpp (First Aid),
// StorageManagerCleanups.cpp (the external-drive clean-ups), StorageManagerBenchmark.cpp (the run
// and its saved results), StorageManagerLeaderboard.cpp (ranking) and StorageManagerQml.cpp (the
// values QML reads).
class StorageManager : public QObject, public InterruptibleWork, public RemovalListener, public Tool {
    Q_OBJECT
    Q_PROPERTY(QVariantList volumes READ volumesValue NOTIFY changed)
    Q_PROPERTY(QString selectedVolumeID READ selectedVolumeIDValue WRITE setSelectedVolumeIDValue NOTIFY changed)
    Q_PROPERTY(QVariantMap selectedVolume READ selectedVolumeValue NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY changed)
    Q_PROPERTY(QVariant scanResult READ scanResultValue NOTIFY changed)
    Q_PROPERTY(QVariant lastOperationSuccess READ lastOperationSuccessValue NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)
    Q_PROPERTY(QString commandOutput READ commandOutput NOTIFY changed)
    Q_PROPERTY(bool isBenchmarking READ isBenchmarking NOTIFY changed)
    Q_PROPERTY(QString benchmarkPhase READ benchmarkPhase NOTIFY changed)
    Q_PROPERTY(double benchmarkCurrentSpeedMBs READ benchmarkCurrentSpeedMBs NOTIFY changed)
    Q_PROPERTY(QString benchmarkVolumeName READ benchmarkVolumeName NOTIFY changed)
    Q_PROPERTY(double benchmarkProgressPercent READ benchmarkProgressPercent NOTIFY changed)
    Q_PROPERTY(QVariantMap benchmarkResult READ benchmarkResultValue NOTIFY changed)
    Q_PROPERTY(bool showBenchmarkModal READ showBenchmarkModal WRITE setShowBenchmarkModal NOTIFY changed)
    Q_PROPERTY(QVariantList leaderboard READ leaderboardValue NOTIFY changed)
    Q_PROPERTY(QVariantList externalLeaderboard READ externalLeaderboardValue NOTIFY changed)
public:
    explicit StorageManager(QObject* parent = nullptr);
    explicit StorageManager(StorageServices services, QObject* parent = nullptr);
    ~StorageManager() override;

    // ---- Published state ----
    const QList<StorageVolume>& volumes() const { return m_volumes; }
    const std::optional<QString>& selectedVolumeID() const { return m_selectedID; }
    std::optional<StorageVolume> selectedVolume() const;
    bool isLoading() const { return m_loadingCount > 0 && !m_loadingAborted; }
    bool isWorking() const { return m_isWorking; }
    // The main window's abort: the busy flag goes down. A startup check still waiting for its
    // delay does not run; a disk action already running ends on its own and reports as usual.
    void stopWorking()
    {
        if (m_isWorking)
            setWorking(false);
    }
    bool hasScanned() const override { return m_hasScanned; }
    std::optional<bool> scanResult() const { return m_scanResult; }
    std::optional<bool> lastOperationSuccess() const { return m_lastSuccess; }
    // The verdict of the startup volume's verification since verifyStartupVolume() last started:
    // nothing until one ran and said (not found, stopped, or no checker here).
    std::optional<bool> startupVerdict() const { return m_startupVerdict; }
    QString statusMessage() const { return m_status; }
    QString commandOutput() const { return m_output; }
    bool isBenchmarking() const { return m_isBenchmarking; }
    QString benchmarkPhase() const { return m_phase; }
    double benchmarkCurrentSpeedMBs() const { return m_speed; }
    QString benchmarkVolumeName() const { return m_benchVolumeName; }
    double benchmarkProgressPercent() const { return m_progress; }
    const std::optional<StorageBenchmarkResult>& benchmarkResult() const { return m_result; }
    bool showBenchmarkModal() const { return m_showModal; }
    void setShowBenchmarkModal(bool v);
    const QList<SSDBenchmarkLeaderboardEntry>& leaderboard() const { return m_leaderboard; }
    const QList<SSDBenchmarkLeaderboardEntry>& externalLeaderboard() const { return m_externalLeaderboard; }
    const SavedResults& savedBenchmarkResults() const { return m_saved; }
    const QSet<QString>& hiddenJunkNames() const { return m_junkNames; }
    // Whether the last run fell back to buffered I/O (its result is kept but not submitted).
    bool lastRunWasBuffered() const { return m_lastRunBuffered; }

    // ---- Selection ----
    void setSelectedVolumeID(const std::optional<QString>& id);

    // ---- Analysis requests ----
    // The prompt for a newly mounted drive asks for its volume to be analysed: the request is kept
    // until a storage screen takes it (the one being shown, told by analysisRequested(), or the
    // next one made); a newer request replaces an untaken one.
    void requestAnalysis(const QString& mountPoint);
    std::optional<QString> takePendingAnalysis();
    bool hasPendingAnalysis() const { return m_pendingAnalysis.has_value(); }

    // ---- Saved results and ranking ----
    std::optional<StorageBenchmarkResult> savedBenchmarkResult(const std::optional<StorageVolume>& volume) const;
    void loadSavedBenchmarkResults();
    void saveBenchmarkResult(const StorageBenchmarkResult& result);
    std::optional<int> rankingPosition(const std::optional<StorageVolume>& volume) const;
    void logBenchmarkRankingDebug() const;
    static std::optional<QDateTime> latestSavedBenchmarkDate(const Defaults& defaults);
    // Submits the best saved result of an internal volume when its score differs from the one
    // last reported, and only while the ranking gates are open. Blocking (the service): call on a
    // worker.
    static bool syncSavedInternalBenchmarkIfNeeded(Defaults& defaults,
        const std::function<bool(const VelkoraAPIService::BenchmarkSubmission&)>& submit, const QString& model,
        const QString& marketingName, bool rankingGatesOpen);
    // The key listing which saved results belong to this machine's internal volumes.

    // ---- Operations (asynchronous; each ends with its signal) ----
    Q_INVOKABLE void loadVolumesIfNeeded(bool delayed);
    // The loading ring's abort: the screen stops waiting (isLoading reads false at once); the
    // listing goes on and publishes its volumes when it ends. The next refresh loads anew.
    Q_INVOKABLE void abortLoading();
    Q_INVOKABLE void refreshVolumes(const QString& selecting = {}, bool delayed = true);
    // Reads the used, free and reserved space of the listed mounted volumes again (their file
    // system's own counts, on the worker), leaving the list, the selection and the results as they
    // are: the screen shows the disk as it is now, not as the first listing found it.
    Q_INVOKABLE void refreshCapacities();
    // A tool removed something: the volumes' free space is read again.
    void forgetRemoved(const RemovedPaths& removal) override;
    Q_INVOKABLE void verifyVolume();
    Q_INVOKABLE void repairVolume();
    Q_INVOKABLE void mountVolume();
    Q_INVOKABLE void unmountVolume();
    Q_INVOKABLE void verifyStartupVolume();
    // A tool's scan here is the startup volume's verification; stopping it is the loading ring's
    // abort. It removes nothing by selection.
    void beginScan(ScanDepth depth, std::function<void()> done) override;
    void cancelScan() override { stopWorking(); }
    bool isScanning() const override { return isWorking(); }
    qint64 selectedBytes() const override { return 0; }
    ToolStatus status(ZirezuvSidebarItem item) const override;
    Q_INVOKABLE void cleanHiddenFiles(bool ejectAfterwards);
    Q_INVOKABLE void emptyExternalTrash();
    // The end of the program: a drive's clean-up stops after the entry in hand (a trash folder
    // begun is emptied whole) and reports what went.
    void interruptWork() override;
    bool hasReportToCome() const override { return m_removing; }
    void runBenchmark(const StorageVolume& volume);
    Q_INVOKABLE void runBenchmarkOnSelected();
    Q_INVOKABLE void loadLeaderboards();
    // One community list from the service (blocking: call on a worker); "external" or none.
    QList<SSDBenchmarkLeaderboardEntry> fetchLeaderboardList(const std::optional<QString>& type) const;

    // Whether a First Aid action applies to the volume (the mounted root is never repaired, a
    // file system without a checker is neither verified nor repaired).
    static bool canRepair(const StorageVolume& volume);

    // The process-wide caches a later manager starts from.
    static void resetCachesForTesting();

    QVariantList volumesValue() const;
    QString selectedVolumeIDValue() const { return m_selectedID.value_or(QString()); }
    void setSelectedVolumeIDValue(const QString& id) { setSelectedVolumeID(id.isEmpty() ? std::nullopt : std::optional<QString>(id)); }
    QVariantMap selectedVolumeValue() const;
    QVariant scanResultValue() const { return m_scanResult ? QVariant(*m_scanResult) : QVariant(); }
    QVariant lastOperationSuccessValue() const { return m_lastSuccess ? QVariant(*m_lastSuccess) : QVariant(); }
    QVariantMap benchmarkResultValue() const;
    QVariantList leaderboardValue() const;
    QVariantList externalLeaderboardValue() const;
    static QVariantMap volumeMap(const StorageVolume& v);
    static QVariantMap resultMap(const StorageBenchmarkResult& r);

    QString machineModel() const;
    QString machineMarketingName() const;
    // The marketing name of a machine model from the service's catalogue; the model itself when
    // the catalogue knows no name for it.
    QString marketingName(const QString& model) const;
    // The latest date among the saved results (the stored document, as another run left it).
    std::optional<QDateTime> latestSavedResultDate() const { return latestSavedBenchmarkDate(*m_s.defaults); }

signals:
    void changed();
    void refreshFinished();
    void actionFinished();
    void benchmarkFinished();
    void leaderboardsLoaded();
    void analysisRequested();

private:
    // The two removals behind the gate.
    void removeHiddenFiles(bool ejectAfterwards);
    void removeExternalTrash();
    // What both share: `work(mount, &error, stop)` removes on the selected volume off the main
    // thread; a failure shows `failedFormat(volume, error)`, and a removal that ran is reported
    // and handed to `ran(volume, removal)`.
    template <typename Work, typename Ran>
    void runRemoval(const QString& status, Work work, QString (*failedFormat)(const StorageVolume&, const QString&), Ran ran);
    // Reads the volumes again, then ends the work and the action.
    void refreshThenFinish();
    // Runs `work` once the clean-up gate lets the removal on the volume selected now go on.
    void afterCleanupGate(std::function<void()> work);
    struct ActionOutcome {
        bool completed = false;      // the step did what it was asked
        QString output;              // shown in the command output
        std::optional<bool> verdict; // a verification's verdict; nothing: none could be given
    };
    enum class Action { Verify, Repair, Mount, Unmount, Eject };

    void setStatus(const QString& s);
    void setWorking(bool v);
    void runAction(Action action, const StorageVolume& volume, const QString& history, std::function<void(const ActionOutcome&)> done);
    ActionOutcome performAction(Action action, const StorageVolume& volume) const;
    void afterActionRefresh();
    // Runs the action on the selected volume, with its history line, then refreshes the list.
    void runOnSelectedVolume(Action action, const char* historyKey);
    void startListing(const QString& selecting);
    template <typename Work, typename Done>
    void onWorker(Work work, Done done);
    void writeSuppression(int seconds);
    void watchMounts();
    QString benchmarkFolder(const StorageVolume& volume, QString* why) const;

    StorageServices m_s;
    QStringList m_roots;
    QSet<QString> m_junkNames;
    QList<StorageVolume> m_volumes;
    std::optional<QString> m_selectedID;
    std::optional<QString> m_pendingAnalysis;
    int m_loadingCount = 0;
    bool m_loadingAborted = false;
    quint64 m_listingsStarted = 0;
    bool m_isWorking = false;
    bool m_hasScanned = false;
    std::optional<bool> m_scanResult, m_lastSuccess, m_startupVerdict;
    QString m_status, m_output;
    bool m_isBenchmarking = false;
    QString m_phase;
    double m_speed = 0, m_progress = 0;
    QString m_benchVolumeName;
    std::optional<StorageBenchmarkResult> m_result;
    bool m_showModal = false;
    bool m_lastRunBuffered = false;
    QList<SSDBenchmarkLeaderboardEntry> m_leaderboard, m_externalLeaderboard;
    quint64 m_leaderboardLoad = 0;
    SavedResults m_saved;
    QThreadPool m_worker, m_benchWorker;
    std::atomic<bool> m_stop{false};
    std::stop_source m_removalStop;
    bool m_removing = false, m_interrupted = false;
};

} // namespace sz::storage
