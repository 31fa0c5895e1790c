#include "scan/GlobalScan.h"
#include "platform/SettingsKeys.h"

#include "core/AppHealthManager.h"
#include "core/TextFormat.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/MainThread.h"

#include <QPointer>

namespace sz::scan {

namespace {

// The seven modules after the first group, in the order a run takes them.
const QStringList& sequentialKeys()
{
    static const QStringList keys{key::largeFiles, key::duplicates, key::oldFiles, key::privacy, key::storage, key::cloud, key::maintenance};
    return keys;
}
} // namespace

QString phaseText(RunPhase phase)
{
    switch (phase) {
    case RunPhase::idle: return QStringLiteral("idle");
    case RunPhase::initialDelay: return QStringLiteral("initialDelay");
    case RunPhase::firstGroupWait: return QStringLiteral("firstGroupWait");
    case RunPhase::pause: return QStringLiteral("pause");
    case RunPhase::sequential: return QStringLiteral("sequential");
    case RunPhase::completed: return QStringLiteral("completed");
    case RunPhase::cancelled: return QStringLiteral("cancelled");
    }
    return QStringLiteral("idle");
}

struct GlobalScan::Run {
    RunId id = 0;
    RunKind kind = RunKind::global;
    QSet<QString> modules;
    std::stop_token external;
    bool cancelled = false;
    Observer observer;
    std::function<void(bool)> ended;
    std::chrono::milliseconds startedAt{0};
    std::optional<ScanTimer::Id> timer;
    int seq = 0;     // index into the sequential modules
    int counter = 0; // waits of the poll under way
    int maxWaits = 0;
    ScanTool* polled = nullptr;
    std::function<void()> beforeComplete;
    QMetaObject::Connection awaited;
    std::optional<std::stop_callback<std::function<void()>>> onStop;
};

GlobalScan::GlobalScan(Services services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_defaults(m_s.defaults ? *m_s.defaults : Defaults::standard()),
      m_timer(m_s.timer ? *m_s.timer : ScanTimer::system()),
      m_clock(m_s.clock ? *m_s.clock : Clock::system()),
      m_health(m_s.health ? *m_s.health : AppHealthManager::shared()),
      m_feedback(m_s.feedback ? *m_s.feedback : ScanFeedback::standard())
{
}

GlobalScan::~GlobalScan()
{
    if (m_run && m_run->timer)
        m_timer.cancel(*m_run->timer);
    if (m_run)
        QObject::disconnect(m_run->awaited);
}

// ---- forming a run ----

ScanDepth GlobalScan::currentDepth() const { return requestedDepth(sz::prefs::read(m_defaults, sz::prefs::automaticScanDepth)); }

bool GlobalScan::visible(const QString& settingKey) const { return m_defaults.boolOr(settingKey, true); }

ScanTool* GlobalScan::tool(const QString& key) const { return m_s.tools ? m_s.tools->tool(key) : nullptr; }

QSet<QString> GlobalScan::enabledScanModules()
{
    ModuleInputs in;
    in.visible = [this](const QString& k) { return visible(k); };
    in.availability = m_s.tools ? m_s.tools->availability() : QHash<QString, bool>();
    ScanTool* privacy = tool(key::privacy);
    in.privacyHasFullDiskAccess = privacy && privacy->hasFullDiskAccess();
    bool skipped = false;
    QSet<QString> out = scan::enabledScanModules(in, &skipped);
    if (skipped && privacy && m_s.tools)
        m_s.tools->setPrivacySkippedForAccess();
    // A tool that has not landed here cannot be scanned.
    for (auto it = out.begin(); it != out.end();)
        it = tool(*it) ? std::next(it) : out.erase(it);
    return out;
}

QStringList GlobalScan::orderedScanModules(const QSet<QString>& modules) const
{
    return scan::orderedScanModules(modules, [this](const QString& k) { return visible(k); });
}

QStringList GlobalScan::backgroundServicesScanModules() const
{
    return scan::backgroundServicesScanModules([this](const QString& k) { return visible(k); });
}

QStringList GlobalScan::enabledScanModuleList()
{
    const QSet<QString> enabled = enabledScanModules();
    QStringList out;
    for (const QString& k : displayOrder())
        if (enabled.contains(k))
            out << k;
    return out;
}

QStringList GlobalScan::orderedScanModuleList(const QStringList& modules) const
{
    return orderedScanModules(QSet<QString>(modules.begin(), modules.end()));
}

// ---- running ----

void GlobalScan::start(Request request)
{
    if (m_run)
        cancelRun(m_run->id);
    auto run = std::make_unique<Run>();
    run->kind = request.kind;
    run->modules = std::move(request.modules);
    run->external = request.stop;
    run->observer = std::move(request.observer);
    run->ended = std::move(request.ended);
    run->startedAt = m_timer.elapsed();
    run->id = m_board.reset(orderedScanModules(run->modules), request.confidence);
    m_observedRun = run->id;
    m_lastObserver = run->observer;
    m_startTime = m_clock.now();
    m_run = std::move(run);
    // A stop asked for from anywhere ends the run on the main thread at once, also in the
    // middle of a wait.
    if (m_run->external.stop_possible()) {
        QPointer<GlobalScan> self(this);
        const RunId id = m_run->id;
        m_run->onStop.emplace(m_run->external, std::function<void()>([self, id] {
            MainThread::post([self, id] {
                if (self)
                    self->cancelRun(id);
            });
        }));
    }
    Log::diagnostic(QStringLiteral("GlobalScan"),
        QStringLiteral("%1 scan started over %2 at depth %3")
            .arg(m_run->kind == RunKind::global ? QStringLiteral("Global") : QStringLiteral("Custom"),
                m_board.keys().join(QStringLiteral(", ")), depthText(request.confidence)));
    setPhase(RunPhase::initialDelay);
    emit runStarted();
    if (m_run && !m_run->cancelled)
        after(kInitialDelay, &GlobalScan::firstGroup);
}

void GlobalScan::startGlobalScan()
{
    const ScanDepth depth = currentDepth();
    QSet<QString> modules = globalScanModules(depth) & enabledScanModules();
    start(Request{RunKind::global, std::move(modules), depth, {}, {}, {}});
}

void GlobalScan::startCustomScan(const QStringList& chosen)
{
    const QSet<QString> modules = enabledScanModules() & QSet<QString>(chosen.begin(), chosen.end());
    if (modules.isEmpty())
        return;
    start(Request{RunKind::custom, modules, currentDepth(), {}, {}, {}});
}

void GlobalScan::cancel()
{
    if (m_run)
        cancelRun(m_run->id);
}

void GlobalScan::resetStatuses()
{
    cancel();
    m_board.clear();
    setPhase(RunPhase::idle);
}

bool GlobalScan::inRun(const QString& key) const { return m_run && m_run->modules.contains(key); }

bool GlobalScan::stopIfCancelled()
{
    if (!m_run)
        return true;
    if (m_run->external.stop_requested())
        cancelRun(m_run->id);
    return !m_run;
}

void GlobalScan::cancelRun(RunId id)
{
    if (!m_run || m_run->id != id)
        return;
    m_run->cancelled = true;
    if (m_run->timer)
        m_timer.cancel(*m_run->timer);
    QObject::disconnect(m_run->awaited);
    m_board.stop(id);
    Log::diagnostic(QStringLiteral("GlobalScan"), QStringLiteral("Scan cancelled"));
    // The window is told the same: its running modules go back to pending too.
    if (m_run->observer.status)
        for (const auto& [k, s] : m_board.statuses())
            if (s == ScanStatus::pending)
                m_run->observer.status(k, s);
    endRun(false);
}

void GlobalScan::endRun(bool completed)
{
    std::unique_ptr<Run> run = std::move(m_run);
    setPhase(completed ? RunPhase::completed : RunPhase::cancelled);
    if (run->ended)
        run->ended(completed);
    emit runEnded(completed);
    // The stop callback goes with the run (outside any callback of its own).
    run.reset();
}

void GlobalScan::setPhase(RunPhase phase, const QString& module)
{
    m_phase = phase;
    m_currentModule = module;
    emit stateChanged();
}

void GlobalScan::after(std::chrono::milliseconds delay, void (GlobalScan::*next)())
{
    const RunId id = m_run->id;
    m_run->timer = m_timer.schedule(delay, [this, id, next] {
        if (!m_run || m_run->id != id)
            return;
        m_run->timer.reset();
        (this->*next)();
    });
}

void GlobalScan::mark(RunId id, ScanStatus status, const QStringList& keys)
{
    // The abort stops the tools' scans right after it asks the run to stop, before the run has
    // seen it: a scan ended that way is no result of this run.
    if (m_run && m_run->id == id && m_run->external.stop_requested()) {
        cancelRun(id);
        return;
    }
    const QStringList changed = m_board.setScanStatus(id, status, keys);
    if (changed.isEmpty())
        return;
    Log::diagnostic(QStringLiteral("GlobalScan"), QStringLiteral("%1: %2").arg(changed.join(QStringLiteral(", ")), statusText(status)));
    if (id == m_observedRun) {
        for (const QString& k : changed) {
            if (m_lastObserver.status)
                m_lastObserver.status(k, status);
            if (status == ScanStatus::complete && m_lastObserver.confidence)
                m_lastObserver.confidence(k, m_board.activeScanConfidence());
        }
    }
    emit stateChanged();
}

QStringList GlobalScan::statusKeys(const QString& runKey) const
{
    return runKey == key::bgServices ? backgroundServicesScanModules() : QStringList{runKey};
}

void GlobalScan::awaitFinish(ScanTool* t, RunId id, std::function<void()> then)
{
    QPointer<ScanTool> guard(t);
    // A tool that did not start anything has nothing to wait for; it is done on the next turn.
    if (!t->isScanning()) {
        QPointer<GlobalScan> self(this);
        MainThread::post([self, then] {
            if (self)
                then();
        });
        return;
    }
    (void)id;
    QObject::connect(t, &ScanTool::scanFinished, this, std::move(then), Qt::SingleShotConnection);
}

// ---- the first group ----

void GlobalScan::firstGroup()
{
    if (stopIfCancelled())
        return;
    // Thinning and caches scan again only for a deeper request; background services and the
    // trash only when they hold nothing.
    auto byDepth = [this](ScanTool* t) {
        const std::optional<ScanDepth> last = t->lastScanDepth();
        return !last || isDeeper(currentDepth(), *last);
    };
    for (const QString& k : {key::lipo, key::bgServices, key::caches, key::trash}) {
        if (!inRun(k))
            continue;
        ScanTool* t = tool(k);
        if (!t)
            continue;
        const bool depthTool = k == key::lipo || k == key::caches;
        firstGroupStep(k, depthTool ? byDepth(t) : !t->hasScanned());
    }
    m_run->counter = 0;
    setPhase(RunPhase::firstGroupWait);
    firstGroupWait();
}

void GlobalScan::firstGroupStep(const QString& runKey, bool scanNeeded)
{
    ScanTool* t = tool(runKey);
    const RunId id = m_run->id;
    // A scan already under way (from the tool's own screen) is joined: its end completes the module.
    const bool join = t->isScanning();
    if (!join && !scanNeeded) {
        mark(id, ScanStatus::complete, statusKeys(runKey));
        return;
    }
    mark(id, ScanStatus::running, statusKeys(runKey));
    if (!join)
        t->startScan(currentDepth());
    // The step's own task: the run does not wait for it here, the first-group wait polls.
    awaitFinish(t, id, [this, id, runKey] { mark(id, ScanStatus::complete, statusKeys(runKey)); });
}

void GlobalScan::firstGroupWait()
{
    if (stopIfCancelled())
        return;
    bool busy = false;
    for (const QString& k : {key::lipo, key::bgServices, key::caches, key::trash}) {
        ScanTool* t = inRun(k) ? tool(k) : nullptr;
        if (t && t->isScanning()) {
            busy = true;
            break;
        }
    }
    if (busy && m_run->counter < kFirstGroupWaits) {
        ++m_run->counter;
        after(kPollInterval, &GlobalScan::firstGroupWait);
        return;
    }
    setPhase(RunPhase::pause);
    after(kPause, &GlobalScan::afterFirstGroup);
}

void GlobalScan::afterFirstGroup()
{
    m_run->seq = 0;
    sequentialStep();
}

// ---- the sequential steps ----

void GlobalScan::sequentialStep()
{
    if (stopIfCancelled())
        return;
    if (m_run->seq >= sequentialKeys().size()) {
        finish();
        return;
    }
    const QString k = sequentialKeys().at(m_run->seq);
    ScanTool* t = inRun(k) ? tool(k) : nullptr;
    if (!t) {
        ++m_run->seq;
        sequentialStep();
        return;
    }
    setPhase(RunPhase::sequential, k);
    const RunId id = m_run->id;
    const bool join = t->isScanning();

    if (k == key::largeFiles || k == key::oldFiles) {
        if (!join && t->hasScanned()) {
            mark(id, ScanStatus::complete, {k});
            stepDone();
            return;
        }
        pollStep(t, kFileWaits, {});
        return;
    }
    if (k == key::privacy) {
        const RunKind kind = m_run->kind;
        auto select = [this, kind] {
            if (!m_s.tools)
                return;
            const bool balanced = kind == RunKind::custom && currentDepth() != ScanDepth::safe;
            m_s.tools->applyPrivacySelection(balanced ? PrivacySelection::balanced : PrivacySelection::safe);
        };
        const std::optional<ScanDepth> last = t->lastScanDepth();
        const bool needed = t->hasFullDiskAccess() && (!last || isDeeper(currentDepth(), *last));
        if (!needed && !join) {
            select();
            mark(id, ScanStatus::complete, {k});
            stepDone();
            return;
        }
        // A deeper request replaces the scan under way; otherwise the run joins it.
        if (needed && join) {
            mark(id, ScanStatus::running, {k});
            t->startScan(currentDepth());
            m_run->polled = t;
            m_run->maxWaits = kFileWaits;
            m_run->beforeComplete = select;
            m_run->counter = 0;
            poll();
            return;
        }
        pollStep(t, kFileWaits, select);
        return;
    }
    if (k == key::cloud) {
        if (!join && (!t->hasFullDiskAccess() || t->hasScanned())) {
            mark(id, ScanStatus::complete, {k});
            stepDone();
            return;
        }
        pollStep(t, kCloudWaits, {});
        return;
    }
    // Duplicates, storage and maintenance are awaited without a bound. Maintenance diagnoses
    // in every run; the other two only when they hold nothing yet.
    if (k != key::maintenance && !join && t->hasScanned()) {
        mark(id, ScanStatus::complete, {k});
        stepDone();
        return;
    }
    awaitedStep(t);
}

void GlobalScan::stepDone()
{
    if (stopIfCancelled())
        return;
    ++m_run->seq;
    setPhase(RunPhase::pause);
    after(kPause, &GlobalScan::sequentialStep);
}

void GlobalScan::pollStep(ScanTool* t, int maxWaits, std::function<void()> beforeComplete)
{
    const QString k = sequentialKeys().at(m_run->seq);
    mark(m_run->id, ScanStatus::running, {k});
    if (!t->isScanning())
        t->startScan(currentDepth());
    m_run->polled = t;
    m_run->maxWaits = maxWaits;
    m_run->beforeComplete = std::move(beforeComplete);
    m_run->counter = 0;
    poll();
}

void GlobalScan::poll()
{
    if (stopIfCancelled())
        return;
    ScanTool* t = m_run->polled;
    if (t && t->isScanning() && m_run->counter < m_run->maxWaits) {
        ++m_run->counter;
        after(kPollInterval, &GlobalScan::poll);
        return;
    }
    // However the poll ended (the scan ended, or the bound was reached while it goes on).
    if (m_run->beforeComplete)
        m_run->beforeComplete();
    m_run->polled = nullptr;
    m_run->beforeComplete = {};
    mark(m_run->id, ScanStatus::complete, {sequentialKeys().at(m_run->seq)});
    stepDone();
}

void GlobalScan::awaitedStep(ScanTool* t)
{
    const QString k = sequentialKeys().at(m_run->seq);
    const RunId id = m_run->id;
    mark(id, ScanStatus::running, {k});
    if (!t->isScanning())
        t->startScan(currentDepth());
    auto done = [this, id, k] {
        if (!m_run || m_run->id != id || stopIfCancelled())
            return;
        mark(id, ScanStatus::complete, {k});
        stepDone();
    };
    if (!t->isScanning()) {
        QPointer<GlobalScan> self(this);
        MainThread::post([self, done] {
            if (self)
                done();
        });
        return;
    }
    m_run->awaited = QObject::connect(t, &ScanTool::scanFinished, this, done, Qt::SingleShotConnection);
}

// ---- the end ----

void GlobalScan::finish()
{
    if (stopIfCancelled())
        return;
    complete();
    endRun(true);
}

void GlobalScan::complete()
{
    m_feedback.playCompletionSound();
    const double seconds = double((m_timer.elapsed() - m_run->startedAt).count()) / 1000.0;
    const QString durationText = formatScanDuration(seconds);
    const ScanDepth depth = currentDepth();
    // The total is what Home's cards show added up, read from the tools as they are now.
    qint64 total = 0;
    HealthInputs health;
    if (m_s.tools) {
        total = std::max<qint64>(m_s.tools->foundBytes(), 0);
        health = healthInputs(*m_s.tools, depth);
    }
    const QString sizeText = formatByteCount(total);
    sz::prefs::write(m_defaults, sz::prefs::lastScanTimeElapsed, durationText);
    sz::prefs::write(m_defaults, sz::prefs::lastScanTotalSize, sizeText);
    m_lastDuration = seconds;
    m_lastTotal = total;
    m_health.updateScoreFromScan(
        health.cacheBytes, health.inactiveMemory, health.trashBytes, health.maintenancePending, health.duplicatesFound);
    m_health.setLastScanDate(m_clock.now());
    m_feedback.notifyScanCompletion(formatShownDuration(seconds), sizeText);
    Log::diagnostic(QStringLiteral("GlobalScan"), QStringLiteral("Scan finished in %1, %2 to clean").arg(durationText, sizeText));
    emit resultsChanged();
}

QString GlobalScan::lastScanTimeElapsed() const { return sz::prefs::read(m_defaults, sz::prefs::lastScanTimeElapsed); }
QString GlobalScan::lastScanTotalSize() const { return sz::prefs::read(m_defaults, sz::prefs::lastScanTotalSize); }

} // namespace sz::scan
