#pragma once

#include "scan/ScanCompletion.h"
#include "scan/ScanModules.h"
#include "scan/ScanStatusBoard.h"
#include "scan/ScanTimer.h"
#include "scan/ScanTools.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace sz {
class AppHealthManager;
class Clock;
class Defaults;
} // namespace sz

namespace sz::scan {

enum class RunKind { global, custom };

// Where a run is.
enum class RunPhase { idle, initialDelay, firstGroupWait, pause, sequential, completed, cancelled };
QString phaseText(RunPhase phase);

// The global smart scan and the custom scan: one run at a time on the main thread's event loop.
// A run waits 2 s, starts the thinning, background-services, caches and trash scans side by side
// and polls them for at most 35 s, pauses 1 s, then takes large files (20 s at most), duplicates,
// old files (20 s), privacy (20 s), storage, cloud files (15 s) and maintenance one after another,
// each followed by a 1 s pause, and ends with the completion: the duration, the total cleanable
// size, the health score, the last-scan date, the sound and the notice. A tool that already
// holds suitable results is marked complete without a new scan; a tool that is scanning when its
// step comes is joined, not started again. The tools' own work stays on their threads.
//
// A cancelled run ends at once: its running modules go back to pending, the modules it did not
// reach stay pending, and nothing it started changes the records afterwards (a scan it started
// still runs to its end in its tool). Every marking carries the run's identity, so what is left
// of an earlier run never touches a later one.
class GlobalScan : public QObject {
    Q_OBJECT
    // Status key to "pending", "running" or "complete", for the modules of the current run.
    Q_PROPERTY(QVariantMap scanModuleStatuses READ scanModuleStatuses NOTIFY stateChanged)
    // Status key to the depth text in force when that module completed.
    Q_PROPERTY(QVariantMap scanModuleConfidence READ scanModuleConfidence NOTIFY stateChanged)
    // The depth the current run was started at.
    Q_PROPERTY(QString activeScanConfidence READ activeScanConfidenceText NOTIFY stateChanged)
    // The status keys of the current run in display order.
    Q_PROPERTY(QStringList scanModules READ scanModules NOTIFY stateChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY stateChanged)
    // "idle", "initialDelay", "firstGroupWait", "pause", "sequential", "completed", "cancelled".
    Q_PROPERTY(QString phase READ phaseValue NOTIFY stateChanged)
    // The run key of the sequential step under way; empty outside them.
    Q_PROPERTY(QString currentModule READ currentModule NOTIFY stateChanged)
    Q_PROPERTY(QDateTime currentScanStartTime READ currentScanStartTimeValue NOTIFY stateChanged)
    // The texts of the last completed run, as stored under "lastScanTimeElapsed" and "lastScanTotalSize".
    Q_PROPERTY(QString lastScanTimeElapsed READ lastScanTimeElapsed NOTIFY resultsChanged)
    Q_PROPERTY(QString lastScanTotalSize READ lastScanTotalSize NOTIFY resultsChanged)
    // The figures behind them: seconds, and the total in bytes.
    Q_PROPERTY(double lastScanDurationSeconds READ lastScanDurationSeconds NOTIFY resultsChanged)
    Q_PROPERTY(qint64 lastScanTotalBytes READ lastScanTotalBytes NOTIFY resultsChanged)
public:
    static constexpr std::chrono::milliseconds kInitialDelay{2000};
    static constexpr std::chrono::milliseconds kPollInterval{500};
    static constexpr int kFirstGroupWaits = 70; // 35 s
    static constexpr std::chrono::milliseconds kPause{1000};
    static constexpr int kFileWaits = 40;  // large files, old files, privacy: 20 s
    static constexpr int kCloudWaits = 30; // 15 s

    struct Services {
        std::shared_ptr<ScanToolSet> tools; // required
        Defaults* defaults = nullptr;       // the standard defaults when null
        ScanTimer* timer = nullptr;         // the steady timer when null
        Clock* clock = nullptr;             // the wall clock (start time, last-scan date) when null
        AppHealthManager* health = nullptr; // the shared health service when null
        ScanFeedback* feedback = nullptr;   // the standard sound and notice when null
    };

    // Told, on the main thread, every marking the records took.
    struct Observer {
        std::function<void(const QString& key, ScanStatus status)> status;
        std::function<void(const QString& key, ScanDepth depth)> confidence;
    };

    struct Request {
        RunKind kind = RunKind::global;
        QSet<QString> modules; // the run set (run keys)
        ScanDepth confidence = ScanDepth::safe;
        std::stop_token stop; // the caller's cancellation, besides cancel()
        Observer observer;
        std::function<void(bool completed)> ended; // once, when the run ends
    };

    explicit GlobalScan(Services services, QObject* parent = nullptr);
    ~GlobalScan() override;

    // ---- forming a run (main thread) ----
    // The run keys that may be scanned now: shown, switched on and present here. Reading it marks
    // the privacy tool as skipped when it is shown without access.
    QSet<QString> enabledScanModules();
    QStringList orderedScanModules(const QSet<QString>& modules) const;
    QStringList backgroundServicesScanModules() const;
    Q_INVOKABLE QStringList enabledScanModuleList();
    Q_INVOKABLE QStringList orderedScanModuleList(const QStringList& modules) const;

    // ---- running (main thread) ----
    // Starts a run over `request.modules`. A run still going is cancelled first.
    void start(Request request);
    // The global scan over every enabled module, or the custom scan over the enabled ones of
    // `modules` (nothing starts when none is); at the depth the setting names. For a run without
    // the main window (a scene); the window starts its runs through its scan work, which keeps
    // its own scanning flags in step.
    Q_INVOKABLE void startGlobalScan();
    Q_INVOKABLE void startCustomScan(const QStringList& modules);
    Q_INVOKABLE void cancel();
    // Empties the records (the dashboard's reset); cancels a run still going.
    Q_INVOKABLE void resetStatuses();

    // ---- published ----
    const ScanStatusBoard& board() const { return m_board; }
    QVariantMap scanModuleStatuses() const { return m_board.statusesValue(); }
    QVariantMap scanModuleConfidence() const { return m_board.confidenceValue(); }
    ScanDepth activeScanConfidence() const { return m_board.activeScanConfidence(); }
    QString activeScanConfidenceText() const { return depthText(activeScanConfidence()); }
    QStringList scanModules() const { return m_board.keys(); }
    bool isRunning() const { return bool(m_run); }
    RunPhase phase() const { return m_phase; }
    QString phaseValue() const { return phaseText(m_phase); }
    QString currentModule() const { return m_currentModule; }
    std::optional<QDateTime> currentScanStartTime() const { return m_startTime; }
    QDateTime currentScanStartTimeValue() const { return m_startTime.value_or(QDateTime()); }
    QString lastScanTimeElapsed() const;
    QString lastScanTotalSize() const;
    double lastScanDurationSeconds() const { return m_lastDuration; }
    qint64 lastScanTotalBytes() const { return m_lastTotal; }

signals:
    void stateChanged();
    void resultsChanged();
    // A run began or ended; `completed` is false for a cancelled run.
    void runStarted();
    void runEnded(bool completed);

private:
    struct Run;
    using RunId = ScanStatusBoard::RunId;

    ScanDepth currentDepth() const;
    bool visible(const QString& settingKey) const;
    ScanTool* tool(const QString& key) const;
    bool inRun(const QString& key) const;
    // Reads the cancellation afresh; a cancelled run is ended here and true is returned.
    bool stopIfCancelled();
    void cancelRun(RunId id);
    void endRun(bool completed);
    void setPhase(RunPhase phase, const QString& module = {});
    void after(std::chrono::milliseconds delay, void (GlobalScan::*next)());
    void mark(RunId id, ScanStatus status, const QStringList& keys);
    QStringList statusKeys(const QString& runKey) const;
    void awaitFinish(ScanTool* t, RunId id, std::function<void()> then);

    void firstGroup();
    void firstGroupStep(const QString& runKey, bool scanNeeded);
    void firstGroupWait();
    void afterFirstGroup();
    void sequentialStep();
    void stepDone();
    void pollStep(ScanTool* t, int maxWaits, std::function<void()> beforeComplete);
    void poll();
    void awaitedStep(ScanTool* t);
    void finish();
    void complete();

    Services m_s;
    Defaults& m_defaults;
    ScanTimer& m_timer;
    Clock& m_clock;
    AppHealthManager& m_health;
    ScanFeedback& m_feedback;

    ScanStatusBoard m_board;
    std::unique_ptr<Run> m_run;
    RunPhase m_phase = RunPhase::idle;
    QString m_currentModule;
    std::optional<QDateTime> m_startTime;
    double m_lastDuration = 0;
    qint64 m_lastTotal = 0;
    // The observer of the last run, kept for its step tasks' markings after it ended.
    RunId m_observedRun = 0;
    Observer m_lastObserver;
};

} // namespace sz::scan
