/*
 * Runs the services screens' list from the main thread while the engine's slow questions go to a
 * small thread pool. A public call copies what it needs from m_services, hands the work to
 * runOffThread, and the answer comes back on the main thread, which finds the row again by id,
 * edits it and emits. Scans are numbered by m_token, so a late answer can be told from a current
 * one. A finished scan starts a loop of runtime refreshes on a single-shot timer; the next scan
 * stops that loop and restarts it when it finishes. Removals and outside changes are not patched
 * into the list but lead to a new scan, queued if one is running.
 */
#include "tools/services/BackgroundServicesManager.h"
#include "platform/PrivateFiles.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/Workspace.h"
#include "strings/AppLanguage.h"
#include "achievements/AchievementsManager.h"
#include "tools/services/ServicesScreenRules.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

#include <tuple>

namespace sz::services {

ManagerOptions ManagerOptions::machine()
{
    ManagerOptions o;
    // The workspace and the settings set below are shared instances that the options only point
    // to; the manager never deletes them.
    o.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    // Folders open in the file manager, which says so when there is none.
    o.openUrl = [](const QUrl& url) {
        if (!url.isLocalFile())
            return QDesktopServices::openUrl(url);
        Workspace::shared().openFolder(url.toLocalFile());
        // A local folder counts as opened whatever the file manager made of it; only other URLs
        // report the outcome of openUrl.
        return true;
    };
    o.workspace = &Workspace::shared();
    o.defaults = &Defaults::standard();
    return o;
}

BackgroundServicesManager::BackgroundServicesManager(QObject* parent)
    : BackgroundServicesManager(ServicesEnvironment::machine(), ManagerOptions::machine(), parent)
{
}

namespace {

// The token has to be in the environment before the engine is built, because the manager holds its
// engine as const and shares it with the pool's threads.
ServicesEnvironment stoppedBy(ServicesEnvironment environment, std::stop_token stop)
{
    environment.stop = std::move(stop);
    return environment;
}

} // namespace

BackgroundServicesManager::BackgroundServicesManager(ServicesEnvironment environment, ManagerOptions options, QObject* parent)
    : QObject(parent),
      m_engine(std::make_shared<const ServicesEngine>(stoppedBy(std::move(environment), m_stop.get_token()))),
      m_options(std::move(options)),
      m_refreshDelayMs(m_options.refreshIntervalMs)
{
    // Two threads let a switch or a removal start while a long scan holds the other; a third piece
    // of work waits in the pool's queue.
    m_pool.setMaxThreadCount(2);
    // Each round arms the timer anew when it is done, so a slow refresh cannot have a second one
    // pile up behind it.
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &BackgroundServicesManager::refreshImpactMetrics);
    if (m_options.defaults)
        connect(m_options.defaults, &Defaults::changed, this, [this](const QString& key) {
            // The listed rows hold finished texts and need a new discovery, while the notice is
            // worded at each read and only needs its signal. The signal is emitted directly
            // because setSwitchNotice stays silent for an unchanged notice.
            if (key == sz::prefs::name(sz::prefs::appLanguage)) {
                reword();
                if (m_switchNotice)
                    emit switchNoticeChanged();
            }
        });
}

BackgroundServicesManager::~BackgroundServicesManager()
{
    // The pool's questions end at once (a manager that never answers would hold this up to its
    // time-out).
    interruptWork();
    m_pool.waitForDone();
}

// This is final: a stop request cannot be taken back, so from here on runOffThread starts nothing
// and scheduleImpactUpdate no longer arms the timer.
void BackgroundServicesManager::interruptWork()
{
    m_stop.request_stop();
    m_refreshTimer.stop();
}

// Call this on the main thread. `work` runs on a pool thread and gets only the engine, so it must
// capture copies and never touch the manager's members; `done` runs on the main thread and may use
// them. After interruptWork neither of the two is called.
template <typename Work, typename Done>
void BackgroundServicesManager::runOffThread(Work work, Done done)
{
    if (m_stop.stop_requested())
        return; // nothing new once the work was stopped
    QPointer<BackgroundServicesManager> guard(this);
    // The shared pointer keeps the engine alive for the task on its own account, whatever becomes
    // of the manager.
    auto engine = m_engine;
    m_pool.start([guard, engine, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work(*engine);
        MainThread::post([guard, done = std::move(done), result = std::move(result)]() mutable {
            // The guard is tested on the main thread, right before use: a result posted before the
            // manager was destroyed is dropped here instead of reaching a dead object.
            if (guard)
                done(std::move(result));
        });
    });
}

// The pointer leads into m_services and holds only until the list is next replaced or edited. That
// is why callers copy the row before starting work and look it up again by id in the answer, where
// it may be gone.
const BackgroundServiceModel* BackgroundServicesManager::find(const QUuid& id) const
{
    for (const BackgroundServiceModel& s : m_services)
        if (s.id == id)
            return &s;
    return nullptr;
}

BackgroundServiceModel* BackgroundServicesManager::findMutable(const QUuid& id)
{
    for (BackgroundServiceModel& s : m_services)
        if (s.id == id)
            return &s;
    return nullptr;
}

void BackgroundServicesManager::scanServices(bool includeModernLoginItems)
{
    if (m_scanRunning) {
        // Join the running scan; a complete one asked for during a safe one follows it once.
        if (includeModernLoginItems && !m_runningComplete) {
            // A safe scan cannot stand in for a complete one, so finishScan starts the complete
            // one afterwards. The reverse needs nothing: a safe request during a complete scan is
            // already covered by it, and several complete requests during one safe scan still lead
            // to a single follow-up.
            m_pendingScan = true;
            m_pendingComplete = true;
        }
        return;
    }
    startScan(includeModernLoginItems);
}

// Callers make sure that no scan is running. The flags are set before any signal goes out, so a
// slot that asks for a scan in answer joins this one instead of starting a second.
void BackgroundServicesManager::startScan(bool complete)
{
    m_scanRunning = true;
    m_runningComplete = complete;
    m_isLoading = true;
    m_lastScanIncluded = complete;
    // The list is about to be emptied, so there is nothing to refresh; finishScan starts the loop
    // again.
    m_refreshTimer.stop();
    setSwitchNotice(std::nullopt);
    if (!m_services.isEmpty()) {
        m_services.clear();
        emit servicesChanged();
    }
    emit stateChanged();
    // With m_token at 4 this scan becomes 5. If stopLoading then raises it to 6, both the delayed
    // start and the result still carry 5 and are ignored.
    const quint64 token = ++m_token;
    QPointer<BackgroundServicesManager> guard(this);
    QTimer::singleShot(m_options.scanDelayMs, this, [this, token, complete] {
        if (token != m_token)
            return;
        runOffThread([complete](const ServicesEngine& e) { return e.scan(complete); },
            [this, token](ServicesEngine::ScanResult result) { finishScan(token, std::move(result)); });
    });
}

void BackgroundServicesManager::finishScan(quint64 token, ServicesEngine::ScanResult result)
{
    if (token != m_token)
        return;
    m_services = std::move(result.services);
    m_unansweredTools = std::move(result.unansweredTools);
    m_userManagerUnreachable = result.userManagerUnreachable;
    m_systemManagerUnreachable = result.systemManagerUnreachable;
    m_isLoading = false;
    m_hasScanned = true;
    // The running flag goes down before the signals, so that slots already see a finished scan and
    // may ask for the next.
    m_scanRunning = false;
    emit servicesChanged();
    emit stateChanged();
    noteUnanswered(m_unansweredTools);
    scheduleImpactUpdate();
    if (m_pendingScan) {
        // A rescan after a change queues without naming a depth and takes that of the scan just
        // finished: after a complete scan, false || true gives another complete one.
        const bool complete = m_pendingComplete || m_lastScanIncluded;
        // Both marks are cleared before the new scan starts, or that scan would find them at its
        // end and run yet another.
        m_pendingScan = false;
        m_pendingComplete = false;
        startScan(complete);
    }
}

// m_token and m_scanRunning are left alone on purpose: the running scan's result still matches its
// number, so finishScan accepts it and sets m_hasScanned again.
void BackgroundServicesManager::abortScan()
{
    if (m_isLoading || m_hasScanned) {
        m_isLoading = false;
        m_hasScanned = false;
        emit stateChanged();
    }
    NotificationCenter::defaultCenter().post(NoticeName::abortScanRequested);
}

void BackgroundServicesManager::stopLoading()
{
    if (!m_isLoading)
        return;
    // The new number is what drops the result. The engine's work itself is not interrupted and may
    // go on in the pool, yet with m_scanRunning down a new scan can start at once.
    ++m_token;
    m_scanRunning = false;
    m_pendingScan = false;
    m_pendingComplete = false;
    m_isLoading = false;
    m_hasScanned = false;
    emit stateChanged();
}

void BackgroundServicesManager::scheduleImpactUpdate()
{
    // Starting a timer that is already running restarts it, so at most one refresh is ever
    // waiting.
    if (!m_stop.stop_requested())
        m_refreshTimer.start(m_refreshDelayMs);
}

// Call this before scheduleImpactUpdate, which uses the delay set here.
void BackgroundServicesManager::noteUnanswered(const QStringList& tools)
{
    const int base = m_options.refreshIntervalMs;
    if (tools.isEmpty()) {
        m_refreshDelayMs = base;
        m_silentTools.clear();
        return;
    }
    // Each silence doubles the pause, so a tool that hangs is not started anew every few seconds.
    const int longest = std::max(base, kLongestRefreshIntervalMs);
    // With a base of 5000 ms, silences in a row give 10000, 20000, 40000, 80000, 160000 and then
    // 300000, where the cap cuts off 320000. The 1 lets an interval of 0 grow as well, and the
    // 64-bit product keeps the doubling from overflowing an int.
    m_refreshDelayMs = int(std::min<qint64>(qint64(std::max({m_refreshDelayMs, base, 1})) * 2, longest));
    for (const QString& tool : tools) {
        if (m_silentTools.contains(tool))
            continue;
        m_silentTools << tool;
        if (const auto& log = m_engine->environment().logLine)
            log(QStringLiteral("%1 does not answer: its figures are asked for again after %2 s, then ever more rarely, at most every %3 min, "
                               "until it answers")
                    .arg(tool)
                    .arg(m_refreshDelayMs / 1000.0)
                    .arg(longest / 60000));
    }
    // A tool that answered again is said anew should it fall silent later.
    m_silentTools.removeIf([&](const QString& t) { return !tools.contains(t); });
}

void BackgroundServicesManager::refreshImpactMetrics()
{
    // With an empty list or a refresh still out, the loop only waits another round. During a scan
    // it lets go entirely, because finishScan arms the timer again.
    if (m_services.isEmpty() || m_scanRunning || m_refreshRunning) {
        if (!m_scanRunning)
            scheduleImpactUpdate();
        return;
    }
    m_refreshRunning = true;
    // The worker reads this copy while the main thread goes on editing m_services; changes made to
    // the list meanwhile do not reach it.
    const QList<BackgroundServiceModel> snapshot = m_services;
    struct Refresh {
        QHash<QUuid, ServicesEngine::RuntimeValues> values;
        QStringList unanswered;
    };
    runOffThread(
        [snapshot](const ServicesEngine& e) {
            Refresh r;
            r.values = e.refreshValues(snapshot, &r.unanswered);
            return r;
        },
        [this](Refresh refresh) {
            // Cleared before the early return below, otherwise each later round would believe a
            // refresh was still under way and never ask again.
            m_refreshRunning = false;
            if (m_scanRunning)
                return; // the scan's list replaces this one and restarts the loop
            noteUnanswered(refresh.unanswered);
            const QHash<QUuid, ServicesEngine::RuntimeValues>& values = refresh.values;
            bool changed = false;
            for (BackgroundServiceModel& s : m_services) {
                const auto it = values.find(s.id);
                if (it == values.end())
                    continue;
                // The row's present state decides, not the one in the snapshot: a service switched
                // off while the figures were being gathered gets none, even if the answer holds a
                // CPU value for it.
                std::optional<double> cpu = s.isLoaded ? it->cpu : std::nullopt;
                std::optional<qint64> ram = s.isLoaded ? it->ramKB : std::nullopt;
                if (s.cpuUsage != cpu || s.ramUsageKB != ram) {
                    s.cpuUsage = cpu;
                    s.ramUsageKB = ram;
                    changed = true;
                }
            }
            if (changed)
                emit servicesChanged();
            scheduleImpactUpdate();
        });
}

void BackgroundServicesManager::toggleService(const QString& idText)
{
    const QUuid id(idText);
    const BackgroundServiceModel* s = find(id);
    if (!s || !s->canToggleWithLaunchctl)
        return;
    // The direction is fixed now, from the state the user saw. The row may change or vanish before
    // the answer comes, so the work gets a copy and the notice its own name and type.
    const BackgroundServiceModel copy = *s;
    const bool enable = !copy.isLoaded;
    const QString name = copy.name;
    const ServiceType rowType = copy.type;
    runOffThread([copy, enable](const ServicesEngine& e) { return e.switchUnit(copy, enable); },
        [this, id, name, rowType, enable](ServicesEngine::SwitchOutcome outcome) {
            using R = ServicesEngine::SwitchOutcome::Result;
            // The user dismissed the password prompt: that is the answer, nothing to say.
            if (outcome.result == R::declined)
                return;
            BackgroundServiceModel* row = findMutable(id);
            if (!outcome.ok()) {
                using K = SwitchNotice::Kind;
                // Files left on disk come first, even if the user's manager was unreachable too,
                // because that notice can name them.
                const K kind = !outcome.leftOnDisk.isEmpty()      ? K::leftOnDisk
                    : outcome.result == R::userManagerUnreachable ? K::noUserManager
                                                                  : K::failed;
                setSwitchNotice(SwitchNotice{kind, name, rowType, outcome.leftOnDisk});
                // Where the manager gave no state the row shows what the files say.
                if (row && row->stateUnchecked && row->userManager && row->isLoaded != outcome.linkedOnDisk) {
                    // For example, a row shown as off whose unit turns out to be linked on disk is
                    // now shown as on, next to the notice that the switch failed.
                    row->isLoaded = outcome.linkedOnDisk;
                    emit servicesChanged();
                }
                return;
            }
            // An earlier failure is no longer the last word, even if this row has left the list
            // meanwhile.
            setSwitchNotice(std::nullopt);
            if (!row)
                return;
            row->isLoaded = enable;
            row->isRunning = row->isLoaded; // switched with --now: started or stopped
            row->stateUnchecked = false;    // its manager answered
            row->statusText = QString::fromLatin1(row->isLoaded ? kStatusActive : kStatusStopped);
            if (!row->isLoaded) {
                row->cpuUsage.reset();
                row->ramUsageKB.reset();
            }
            // Read before the signal: `row` points into m_services, which a slot of
            // servicesChanged may replace by starting a scan.
            const bool disabled = !row->isLoaded;
            emit servicesChanged();
            if (disabled && m_options.unlock)
                m_options.unlock(AchievementID::startup_optimizer);
        });
}

void BackgroundServicesManager::stopModernLoginItem(const QString& idText)
{
    const QUuid id(idText);
    const BackgroundServiceModel* s = find(id);
    if (!s)
        return;
    const BackgroundServiceModel copy = *s;
    struct Outcome {
        bool switchedOff = false;
        ServicesEngine::StartedProcesses started;
    };
    runOffThread(
        [copy](const ServicesEngine& e) {
            // Braced initialisers are evaluated from left to right, so the entry is switched off
            // first and its processes are looked up afterwards.
            return Outcome{e.switchOffLoginItem(copy), e.processesStartedBy(copy)};
        },
        [this, id, idText](Outcome o) {
            BackgroundServiceModel* row = findMutable(id);
            if (row && o.switchedOff && row->isLoaded) {
                row->isLoaded = false;
                row->statusText = QString::fromLatin1(kStatusStopped);
                row->cpuUsage.reset();
                row->ramUsageKB.reset();
                emit servicesChanged();
                if (m_options.unlock)
                    m_options.unlock(AchievementID::startup_optimizer);
            }
            if (row && !o.started.processes.isEmpty())
                m_stopOffer = StopOffer{id, std::move(o.started)};
            else if (m_stopOffer && m_stopOffer->id == id)
                m_stopOffer.reset();
            emit stopOfferChanged();
            emit stopFinished(idText);
        });
}

void BackgroundServicesManager::acceptStopOffer()
{
    if (!m_stopOffer)
        return;
    // Copied out before the reset, which destroys the offer. Clearing it right away also makes a
    // second accept do nothing.
    const ServicesEngine::StartedProcesses started = m_stopOffer->started;
    const QUuid id = m_stopOffer->id;
    m_stopOffer.reset();
    emit stopOfferChanged();
    runOffThread([started](const ServicesEngine& e) { return e.stopStartedProcesses(started); },
        [this, id](bool asked) {
            BackgroundServiceModel* row = findMutable(id);
            if (!asked || !row || !row->isRunning)
                return;
            row->isRunning = false;
            emit servicesChanged();
        });
}

void BackgroundServicesManager::declineStopOffer()
{
    if (!m_stopOffer)
        return;
    m_stopOffer.reset();
    emit stopOfferChanged();
}

void BackgroundServicesManager::startModernLoginItem(const QString& idText)
{
    const QUuid id(idText);
    const BackgroundServiceModel* s = find(id);
    if (!s)
        return;
    const BackgroundServiceModel copy = *s;
    runOffThread(
        [copy](const ServicesEngine& e) {
            // An entry that could not be switched on gets no program started, and its row stays as
            // it was.
            if (!e.switchOnLoginItem(copy))
                return false;
            // What the entry started before it was switched off may still run: not a second one.
            if (e.processesStartedBy(copy).processes.isEmpty())
                e.startProgram(copy);
            return true;
        },
        [this, id](bool switchedOn) {
            BackgroundServiceModel* row = findMutable(id);
            if (!switchedOn || !row)
                return;
            row->isLoaded = true;
            row->statusText = QString::fromLatin1(kStatusActive);
            emit servicesChanged();
            // The entry is on again, so the question whether to end its processes no longer
            // applies; an offer about another row stays.
            if (m_stopOffer && m_stopOffer->id == id) {
                m_stopOffer.reset();
                emit stopOfferChanged();
            }
        });
}

void BackgroundServicesManager::removeService(const QString& idText)
{
    const BackgroundServiceModel* s = find(QUuid(idText));
    if (!s)
        return;
    const BackgroundServiceModel copy = *s;
    // The loading state shows from the removal on, before any scan runs; the rescan that follows
    // lowers it in finishScan.
    if (!m_isLoading) {
        m_isLoading = true;
        emit stateChanged();
    }
    runOffThread(
        [copy](const ServicesEngine& e) {
            e.remove(copy);
            return true;
        },
        [this](bool) {
            if (m_options.unlock)
                m_options.unlock(AchievementID::startup_optimizer);
            // The row is not taken out by hand: the new scan lists whatever is really there after
            // the removal.
            rescanAfterChange();
        });
}

void BackgroundServicesManager::setSwitchNotice(std::optional<SwitchNotice> notice)
{
    // Callers may clear the notice freely, as each new scan does; without a change no signal goes
    // out.
    if (notice == m_switchNotice)
        return;
    m_switchNotice = std::move(notice);
    emit switchNoticeChanged();
}

QString BackgroundServicesManager::switchNotice() const
{
    if (!m_switchNotice)
        return {};
    const SwitchNotice& n = *m_switchNotice;
    switch (n.kind) {
    case SwitchNotice::Kind::noUserManager: return sz::format(localized("background_switch_failed_no_user_manager_format"), n.name);
    case SwitchNotice::Kind::failed: return sz::format(localized("background_switch_failed_format"), n.name);
    case SwitchNotice::Kind::leftOnDisk:
        return sz::format(localized("background_switch_failed_left_on_disk_format"), n.name, n.leftOnDisk.join(QStringLiteral(", ")));
    }
    return {};
}

QString BackgroundServicesManager::switchNoticeFor(ServiceType screenType) const
{
    if (!m_switchNotice || !screen::screenListsType(screenType, m_switchNotice->rowType))
        return {};
    return switchNotice();
}

// The list is tested as well as the marker because clearScanMarkers lowers m_hasScanned and keeps
// the rows, which would then go stale unnoticed.
void BackgroundServicesManager::autostartChangedElsewhere()
{
    // Never read yet: the next visit scans the folders as they are by then.
    if (!m_hasScanned && m_services.isEmpty() && !m_scanRunning)
        return;
    rescanAfterChange();
}

void BackgroundServicesManager::rescanAfterChange()
{
    if (m_scanRunning) {
        // The running scan may have read the folders before the change: one more after it.
        m_pendingScan = true;
        return;
    }
    startScan(m_lastScanIncluded);
}

void BackgroundServicesManager::reword()
{
    // A scan under way words its result in the new language already.
    if (!m_hasScanned || m_scanRunning || m_services.isEmpty())
        return;
    // The number is taken without raising it: rewording is no scan of its own, but a scan started
    // or stopped meanwhile makes its answer worthless.
    const quint64 token = m_token;
    const bool complete = m_lastScanIncluded;
    runOffThread([complete](const ServicesEngine& e) { return e.scanServices(complete); },
        [this, token](QList<BackgroundServiceModel> fresh) {
            if (token != m_token || m_scanRunning)
                return;
            // The pointers lead into `fresh`, which therefore must not be changed as long as the
            // map is in use.
            QHash<QString, const BackgroundServiceModel*> byPlace;
            // A service its timer starts and a target can start too is listed twice, once per screen.
            const auto place = [](const BackgroundServiceModel& m) -> QString {
                // The line breaks keep the parts apart: without them, path "a" with label "bc" and
                // path "ab" with label "c" would give the same key.
                return serviceTypeName(m.type) + QLatin1Char('\n') + m.path + QLatin1Char('\n') + m.label;
            };
            for (const BackgroundServiceModel& f : fresh)
                byPlace.insert(place(f), &f);
            bool changed = false;
            for (BackgroundServiceModel& s : m_services) {
                const BackgroundServiceModel* f = byPlace.value(place(s));
                // A row the new discovery does not know keeps its old words. Rows are neither
                // added nor removed here, and their ids and states stay.
                if (!f)
                    continue;
                // std::tie holds references, not copies, so the comparison has to come before the
                // assignments below; after them both sides would be equal.
                const auto before = std::tie(s.ownerAppName, s.scheduleDescription, s.plainDescription, s.vendorName);
                if (before == std::tie(f->ownerAppName, f->scheduleDescription, f->plainDescription, f->vendorName))
                    continue;
                s.ownerAppName = f->ownerAppName;
                s.scheduleDescription = f->scheduleDescription;
                s.plainDescription = f->plainDescription;
                s.vendorName = f->vendorName;
                changed = true;
            }
            if (changed)
                emit servicesChanged();
        });
}

void BackgroundServicesManager::revealInFinder(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // exists() follows a link to its target, so a link whose target is gone is recognised only by
    // isSymLink() and can still be shown.
    if (!info.exists() && !info.isSymLink())
        return;
    // The entry itself is shown, selected in its folder (a link as the link).
    if (m_options.workspace)
        m_options.workspace->revealInFileManager(info.absoluteFilePath());
}

void BackgroundServicesManager::openLoginItemsSettings()
{
    const QString folder = m_engine->environment().folders.userAutostart;
    // Created first, so that there is a folder to open even for a user who has no autostart entry
    // yet.
    privatefiles::makeFolder(folder);
    if (m_options.openUrl)
        m_options.openUrl(QUrl::fromLocalFile(folder));
}

void BackgroundServicesManager::beginScan(ScanDepth, std::function<void()> done)
{
    // startScan raises the loading flag before it returns, so a scan started here already counts
    // as scanning when the wait for its end is set up. The requested depth plays no part.
    scanServices(false);
    callWhenScanEnds(this, &BackgroundServicesManager::stateChanged, std::move(done));
}

ToolStatus BackgroundServicesManager::status(ZirezuvSidebarItem item) const
{
    ToolStatus s;
    // The badges count the active rows each screen lists, under the same stored filters.
    if (m_hasScanned) {
        // Any item other than the login items is counted as the scheduled tasks' screen.
        const ServiceType type = item == ZirezuvSidebarItem::loginItems ? ServiceType::loginItem : ServiceType::scheduledTask;
        s.badgeCount = screen::listedServices(type, ServiceFilters::read(Defaults::standard()), m_services).active;
    }
    // This covers removals too, since removeService raises the same flag before its rescan.
    s.isLoading = m_isLoading;
    s.isWorking = m_isLoading;
    // One load fills both screens: the panel lists it once, under the section's name.
    if (m_isLoading)
        s.activity = ToolStatus::Activity{localized("background_scanning"), std::nullopt, true, QStringLiteral("bgservices"),
            localized("sidebar_section_optimization"), QStringLiteral("paperplane.fill")};
    return s;
}

} // namespace sz::services
