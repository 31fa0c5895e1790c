/*
 * Shows the machine's memory figures and runs the dropping of the kernel's file caches. A timer
 * feeds updateMemoryStats(), which fills the figures and signals the screen. optimize() takes a
 * snapshot, lets a worker thread do the privileged drop, and after a settling delay
 * finishOptimization() compares a second snapshot and publishes the outcome on the manager's own
 * thread. Two flags guard a run: m_isOptimizing is what the screen shows, while m_purgeInFlight
 * lasts until the drop has really been dealt with, even if the user stopped waiting.
 */
#include "tools/ram/RAMOptimizerManager.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/AdminShell.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/MemoryStats.h"
#include "platform/NotificationCenter.h"
#include "achievements/AchievementsManager.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace sz::ram {

// The pointers refer to shared objects that the manager does not own. Intervals, delays and the
// timeout are not set here and keep the defaults of RamServices.
RamServices machineRamServices()
{
    RamServices s;
    s.source = &MemoryStatsSource::shared();
    s.admin = &AdminShell::shared();
    s.center = &NotificationCenter::defaultCenter();
    s.clock = &Clock::system();
    s.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    s.syncDisks = [] { writeBackFileSystems(); };
    return s;
}

RAMOptimizerManager::RAMOptimizerManager(QObject* parent) : RAMOptimizerManager(machineRamServices(), parent) {}

RAMOptimizerManager::RAMOptimizerManager(RamServices services, QObject* parent) : QObject(parent), m_s(std::move(services)) {}

RAMOptimizerManager::~RAMOptimizerManager() = default;

QString RAMOptimizerManager::pressurePercentText() const
{
    // The level is read from the share of memory that can be handed out without swapping; the
    // figure beside it says that it is that share, not a pressure.
    return m_freePercent ? sz::format(localized("ram_pressure_available_format"), sz::formatShown(QStringLiteral("%.0f%%"), *m_freePercent))
                         : QString();
}

QString RAMOptimizerManager::byteText(double bytes) const { return formatMemoryBytes(qint64(bytes)); }

QString RAMOptimizerManager::percentText(double part) const
{
    // The total is 0 until the first reading arrives; the test avoids a division by it and shows
    // 0.0%. Afterwards 4 of 16 GB gives 25.0%.
    return sz::formatShown(QStringLiteral("%.1f%%"), m_total > 0 ? part / m_total * 100.0 : 0.0);
}

// May be called repeatedly: each call reads the figures at once, but the timer is created only the
// first time. stateChanged() is likewise emitted only on the first call.
void RAMOptimizerManager::startMonitoring()
{
    const bool first = !m_hasAnalyzed;
    m_hasAnalyzed = true;
    updateMemoryStats();
    if (!m_timer) {
        m_timer = new QTimer(this);
        ++m_timersCreated;
        m_timer->setInterval(m_s.tickMs);
        connect(m_timer, &QTimer::timeout, this, &RAMOptimizerManager::updateMemoryStats);
        m_timer->start();
    }
    if (first)
        emit stateChanged();
}

void RAMOptimizerManager::updateMemoryStats()
{
    const std::optional<MemoryReading> r = m_s.source->read();
    if (!r)
        return; // the figures keep their values, pressure and swap included
    // The same reading and rule as the monitor's. The screen shows used, inactive and free side by
    // side, so free is what is left beside the inactive cache and the three make the total; the
    // monitor's free (what can be handed out) is free and inactive together.
    m_total = r->total;
    m_used = r->used();
    m_free = r->unused();
    m_inactive = r->inactive();
    m_compressed = r->compressed;
    m_freePercent = r->freePercent;
    m_pressureState = pressureState(m_freePercent);
    // Swap figures change together or not at all: with only one of the two known, the used amount
    // could not be worked out and the earlier values stay.
    if (r->swapTotal && r->swapFree) {
        m_swapTotal = *r->swapTotal;
        m_swapFree = *r->swapFree;
        m_swapUsed = std::max(0.0, m_swapTotal - m_swapFree);
        m_swapPressure = ram::swapPressure(m_swapTotal, m_swapUsed);
    }
    emit figuresChanged();
    bool moved = false;
    // Runs after the figures are stored, as the three fractions are computed from them.
    // ringsChanged() is emitted only when a ring gets its first value or a different one, while
    // figuresChanged() follows each successful reading.
    for (const auto& [ring, fraction] : {std::pair{&m_usedRing, usedFraction()},
             std::pair{&m_usedAndInactiveRing, usedAndInactiveFraction()}, std::pair{&m_swapRing, swapFraction()}}) {
        const double step = ringStep(fraction, *ring);
        moved = moved || !*ring || **ring != step;
        *ring = step;
    }
    if (moved)
        emit ringsChanged();
}

// If the reading fails, the snapshot holds the figures of the last one that succeeded.
MemorySnapshot RAMOptimizerManager::refresh()
{
    updateMemoryStats();
    return MemorySnapshot{m_free, m_inactive, m_compressed, m_used, m_freePercent};
}

void RAMOptimizerManager::optimize(int method)
{
    // A number that matches no method is ignored without a signal.
    if (const auto m = methodFromRawValue(method))
        optimize(*m);
}

QString RAMOptimizerManager::failureText() const
{
    // m_failure has two levels: empty means no failure to tell, set but empty inside means the
    // drop command completed yet the kernel's counter did not rise, and a value inside is the
    // reason the admin call gave.
    if (!m_failure)
        return {};
    const QString why = *m_failure ? adminFailureText(**m_failure) : localized("ram_optimizer_reason_counter_unchanged");
    return sz::format(localized("ram_optimizer_not_freed_format"), why);
}

// Ends only the waiting state. The drop goes on in its worker and finishOptimization() still runs;
// m_purgeInFlight stays set, so optimize() refuses a new run until then.
void RAMOptimizerManager::stopOptimizing()
{
    if (!m_isOptimizing)
        return;
    m_isOptimizing = false;
    emit stateChanged();
}

// A call during a run is dropped, and its done callback is never called. For an accepted run, done
// is called at the end whether the drop succeeded or not.
void RAMOptimizerManager::optimize(RAMOptimizationMethod method, std::function<void()> done)
{
    if (m_isOptimizing || m_purgeInFlight)
        return;
    // Set before startMonitoring(), whose signals may lead a slot straight back into optimize().
    m_purgeInFlight = true;
    startMonitoring();
    m_isOptimizing = true;
    m_hasOptimized = false;
    m_failure.reset();
    emit stateChanged();
    const MemorySnapshot before = refresh();

    // The worker gets copies of these and not the manager itself, so it can finish after the
    // manager is gone. The source and the admin shell must outlive it.
    MemoryStatsSource* source = m_s.source;
    AdminShell* admin = m_s.admin;
    const auto sync = m_s.syncDisks;
    const auto timeout = m_s.purgeTimeout;
    auto* watcher = new QFutureWatcher<PurgeResult>(this);
    connect(watcher, &QFutureWatcher<PurgeResult>::finished, this, [this, watcher, method, before, done] {
        const PurgeResult purge = watcher->result();
        watcher->deleteLater();
        // Gives the figures time to settle before the second snapshot. With the manager as
        // context, the call is discarded if the manager is destroyed first.
        QTimer::singleShot(m_s.settleMs, this, [this, method, before, purge, done] { finishOptimization(method, before, purge, done); });
    });
    // The future is set after finished is connected, so that a drop that ends at once is not
    // missed.
    watcher->setFuture(QtConcurrent::run([source, admin, sync, timeout]() -> PurgeResult {
        // Whether the drop ran is told by the kernel's own counter, not by an answer that could
        // come from a dismissed dialog or a helper that did nothing.
        const std::optional<MemoryReading> r0 = source->read();
        // The kernel drops only clean cache pages; writing the changed ones to disk first leaves
        // more that can be dropped.
        if (sync)
            sync();
        const AdminShell::Outcome o = admin->run(AdminShell::Verb::DropCaches, {}, timeout);
        if (o.status != AdminShell::Outcome::Status::Completed)
            return {false, adminFailure(o, admin->availability()), o.message};
        const std::optional<MemoryReading> r1 = source->read();
        const std::optional<qint64> c0 = r0 ? r0->dropPagecacheCount : std::nullopt;
        const std::optional<qint64> c1 = r1 ? r1->dropPagecacheCount : std::nullopt;
        // The counter must be known on both sides and must have grown: 7 then 8 is proof, 7 then 7
        // is not, and neither is a missing reading.
        if (!c0 || !c1 || *c1 <= *c0)
            return {false, std::nullopt, QStringLiteral("The kernel's drop counter did not change.")};
        return {true, std::nullopt, {}};
    }));
}

void RAMOptimizerManager::finishOptimization(
    RAMOptimizationMethod method, const MemorySnapshot& before, const PurgeResult& purge, std::function<void()> done)
{
    const MemorySnapshot after = refresh();
    double freed = 0;
    if (purge.ran) {
        freed = estimateFreed(before, after);
        m_lastProof = MemoryProof{
            method, before, after, freed, before.memoryPressureFreePercent, after.memoryPressureFreePercent, m_s.clock->now()};
    } else {
        const QString said = purge.admin ? adminFailureText(*purge.admin) : QString();
        Log::diagnostic(QStringLiteral("RAM"), QStringLiteral("Memory was not purged: ") + (purge.detail.isEmpty() ? said : purge.detail));
        // This sets the outer level even when purge.admin is empty, which failureText() then words
        // as the unchanged counter.
        m_failure = purge.admin;
    }
    updateMemoryStats();
    // Both flags are cleared before stateChanged() goes out, so a slot or the done callback can
    // start the next run.
    m_purgeInFlight = false;
    m_isOptimizing = false;
    m_hasOptimized = true;
    emit stateChanged();

    // Without proof that the drop ran there is nothing to credit: no achievement, no report.
    if (purge.ran) {
        if (m_s.unlock)
            m_s.unlock(AchievementID::ram_refresher);
        // The report goes out only for the deep method; the achievement above is given for any
        // method.
        if (method == RAMOptimizationMethod::deep && m_s.center) {
            const qint64 bytes = qint64(freed);
            const QString detail = sz::format(localized("ram_optimizer_of_total_format"), formatMemoryBytes(bytes));
            CleanupReportOptions o;
            o.tool = ZirezuvSidebarItem::ramOptimizer;
            o.playSound = true;
            o.showSheet = false;
            o.postSystemNotification = true;
            cleanup::postDidFinish(*m_s.center, CleanupReport(QStringLiteral("RAM"), 0, bytes, detail, m_s.clock->now(), o));
        }
    }
    QTimer::singleShot(m_s.holdMs, this, [this] {
        // A run started during the hold has already cleared the flag, so there is nothing left to
        // take down.
        if (!m_hasOptimized)
            return;
        m_hasOptimized = false;
        emit stateChanged();
    });
    emit optimizationFinished();
    if (done)
        done();
}

// Follows m_isOptimizing, so after a stop the tool shows as idle even while the drop is still
// finishing.
ToolStatus RAMOptimizerManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    s.isLoading = m_isOptimizing;
    s.isWorking = m_isOptimizing;
    return s;
}

void RAMOptimizerManager::abortWork()
{
    if (m_isOptimizing)
        stopOptimizing();
}

} // namespace sz::ram
