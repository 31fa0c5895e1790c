#pragma once

#include "core/ToolStatus.h"
#include "core/AdminFailure.h"

#include "core/Achievements.h"
#include "tools/ram/RamFigures.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

namespace sz {
class AdminShell;
class Clock;
class MemoryStatsSource;
class NotificationCenter;
} // namespace sz

namespace sz::ram {

// What the optimizer takes from the machine; tests hand in their own.
struct RamServices {
    MemoryStatsSource* source = nullptr;
    AdminShell* admin = nullptr;
    NotificationCenter* center = nullptr;
    const Clock* clock = nullptr;
    std::function<void(AchievementID)> unlock;
    std::function<void()> syncDisks; // writes dirty pages back before the drop
    int tickMs = 2000;               // the monitoring interval
    int settleMs = 1300;             // from the end of the purge to the second reading
    int holdMs = 4000;               // how long hasOptimized stays on
    // The purge waits for the authentication dialog: long enough to answer it.
    std::chrono::milliseconds purgeTimeout{std::chrono::minutes(5)};
};
RamServices machineRamServices();

// The RAM optimizer: the memory figures, refreshed every tickMs once monitoring started, and the
// privileged purge with its before/after proof. All state lives on the main thread; the purge
// (sync, the helper's drop-caches and the drop counter) runs on a worker.
class RAMOptimizerManager : public QObject, public StatusSource {
    Q_OBJECT
    Q_PROPERTY(double totalRAM READ totalRAM NOTIFY figuresChanged)
    Q_PROPERTY(double usedRAM READ usedRAM NOTIFY figuresChanged)
    Q_PROPERTY(double freeRAM READ freeRAM NOTIFY figuresChanged)
    Q_PROPERTY(double inactiveRAM READ inactiveRAM NOTIFY figuresChanged)
    Q_PROPERTY(double compressedRAM READ compressedRAM NOTIFY figuresChanged)
    Q_PROPERTY(bool isOptimizing READ isOptimizing NOTIFY stateChanged)
    Q_PROPERTY(bool isPendingOptimization READ isPendingOptimization CONSTANT)
    Q_PROPERTY(bool hasOptimized READ hasOptimized NOTIFY stateChanged)
    Q_PROPERTY(bool hasAnalyzed READ hasAnalyzed NOTIFY stateChanged)
    Q_PROPERTY(QVariant memoryPressureFreePercent READ memoryPressureFreePercentValue NOTIFY figuresChanged)
    Q_PROPERTY(int memoryPressureState READ memoryPressureState NOTIFY figuresChanged)
    Q_PROPERTY(double swapTotal READ swapTotal NOTIFY figuresChanged)
    Q_PROPERTY(double swapUsed READ swapUsed NOTIFY figuresChanged)
    Q_PROPERTY(double swapFree READ swapFree NOTIFY figuresChanged)
    Q_PROPERTY(int swapPressure READ swapPressure NOTIFY figuresChanged)
    Q_PROPERTY(bool hasProof READ hasProof NOTIFY stateChanged)
    // Why the last run freed nothing (the privileged step refused or failed), for the screen;
    // empty after a run that went through and while one runs.
    Q_PROPERTY(QString failureText READ failureText NOTIFY stateChanged)
    // What the screen draws, decided here.
    Q_PROPERTY(double usedFraction READ usedFraction NOTIFY figuresChanged)
    Q_PROPERTY(double usedAndInactiveFraction READ usedAndInactiveFraction NOTIFY figuresChanged)
    Q_PROPERTY(double swapFraction READ swapFraction NOTIFY figuresChanged)
    // The shares the gauge's rings show (ringStep): they change, and the rings move, only by
    // whole steps.
    Q_PROPERTY(double usedRing READ usedRing NOTIFY ringsChanged)
    Q_PROPERTY(double usedAndInactiveRing READ usedAndInactiveRing NOTIFY ringsChanged)
    Q_PROPERTY(double swapRing READ swapRing NOTIFY ringsChanged)
    Q_PROPERTY(int pressureBadge READ pressureBadgeValue NOTIFY figuresChanged)
    Q_PROPERTY(QString pressureSymbol READ pressureSymbol NOTIFY figuresChanged)
    Q_PROPERTY(QString pressureTextKey READ pressureTextKey NOTIFY figuresChanged)
    Q_PROPERTY(QString pressurePercentText READ pressurePercentText NOTIFY figuresChanged)
public:
    ToolStatus status(ZirezuvSidebarItem item) const override;
    void abortWork() override;
    explicit RAMOptimizerManager(QObject* parent = nullptr);
    explicit RAMOptimizerManager(RamServices services, QObject* parent = nullptr);
    ~RAMOptimizerManager() override;

    double totalRAM() const { return m_total; }
    double usedRAM() const { return m_used; }
    double freeRAM() const { return m_free; }
    double inactiveRAM() const { return m_inactive; }
    double compressedRAM() const { return m_compressed; }
    bool isOptimizing() const { return m_isOptimizing; }
    // The main window's abort: the busy flag goes down. The privileged step already running cannot
    // be stopped; it ends on its own, and no second one starts before it has.
    void stopOptimizing();
    bool isPendingOptimization() const { return false; }
    bool hasOptimized() const { return m_hasOptimized; }
    bool hasAnalyzed() const { return m_hasAnalyzed; }
    std::optional<double> memoryPressureFreePercent() const { return m_freePercent; }
    QVariant memoryPressureFreePercentValue() const { return m_freePercent ? QVariant(*m_freePercent) : QVariant(); }
    int memoryPressureState() const { return m_pressureState; }
    double swapTotal() const { return m_swapTotal; }
    double swapUsed() const { return m_swapUsed; }
    double swapFree() const { return m_swapFree; }
    int swapPressure() const { return m_swapPressure; }
    const std::optional<MemoryProof>& lastProof() const { return m_lastProof; }
    bool hasProof() const { return m_lastProof.has_value(); }
    // Why the last run freed nothing, worded as it is read (a language switch rewords it).
    QString failureText() const;

    double usedFraction() const { return fractionOf(m_used, m_total, false); }
    double usedAndInactiveFraction() const { return fractionOf(m_used, m_total, false) + fractionOf(m_inactive, m_total, false); }
    double swapFraction() const { return m_total > 0 ? fractionOf(m_swapUsed, m_total, true) : 0; }
    double usedRing() const { return m_usedRing.value_or(0); }
    double usedAndInactiveRing() const { return m_usedAndInactiveRing.value_or(0); }
    double swapRing() const { return m_swapRing.value_or(0); }
    int pressureBadgeValue() const { return int(pressureBadge(m_pressureState)); }
    QString pressureSymbol() const { return pressureBadgeSymbol(m_pressureState); }
    QString pressureTextKey() const { return pressureBadgeTextKey(m_pressureState); }
    QString pressurePercentText() const;

    // The byte text of the screen ("7.52 GB").
    Q_INVOKABLE QString byteText(double bytes) const;
    // part ÷ total × 100 with one decimal and a percent sign; 0.0% when total is not above 0.
    Q_INVOKABLE QString percentText(double part) const;

    // Starts the tick (once) and reads the figures now.
    Q_INVOKABLE void startMonitoring();
    Q_INVOKABLE void updateMemoryStats();
    MemorySnapshot refresh();
    // Frees memory; does nothing while a run is going on. `done` (optional) runs on the main
    // thread when the run is recorded.
    void optimize(RAMOptimizationMethod method, std::function<void()> done = {});
    Q_INVOKABLE void optimize(int method);

    // Tests: how many monitoring timers were ever made (one, however often monitoring starts).
    int timersCreated() const { return m_timersCreated; }

signals:
    void figuresChanged();
    void ringsChanged();
    void stateChanged();
    void optimizationFinished();

private:
    struct PurgeResult {
        bool ran = false;
        std::optional<AdminFailure> admin; // the privileged step did not run
        QString detail;                    // what the log is told: the shell's own words
    };
    void finishOptimization(RAMOptimizationMethod method, const MemorySnapshot& before, const PurgeResult& purge, std::function<void()> done);

    RamServices m_s;
    double m_total = 0;
    double m_used = 0;
    double m_free = 0;
    double m_inactive = 0;
    double m_compressed = 0;
    bool m_isOptimizing = false;
    bool m_purgeInFlight = false; // the privileged step runs, whatever the published flag says
    bool m_hasOptimized = false;
    bool m_hasAnalyzed = false;
    // Why the last run freed nothing: the helper's failure, or none when the helper ran and the
    // kernel's counter still did not move.
    std::optional<std::optional<AdminFailure>> m_failure;
    std::optional<double> m_freePercent;
    int m_pressureState = -1;
    double m_swapTotal = 0;
    double m_swapUsed = 0;
    double m_swapFree = 0;
    int m_swapPressure = 0;
    std::optional<double> m_usedRing, m_usedAndInactiveRing, m_swapRing;
    std::optional<MemoryProof> m_lastProof;
    QTimer* m_timer = nullptr;
    int m_timersCreated = 0;
};

} // namespace sz::ram
