/*
 * Awards achievements, keeps them in the settings store and shows them to the interface. An award
 * enters through `unlock`, reached from direct calls, the counters, the metric check or the
 * encryption probe. It stores flag and date under a lock, reports, then moves to the manager's
 * thread, where the in-memory set grows, signals go out and a timed celebration starts. Blocking
 * work, the probe and the fetch of global shares, runs on a small pool and hands its result back
 * through `onMain`. The in-memory set and the celebrations may be touched on the manager's thread
 * only, while the stored flag is what decides a race.
 */
#include "achievements/AchievementsManager.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "strings/AppLanguage.h"
#include "core/MetricsManager.h"
#include "net/VelkoraAPIService.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/MainThread.h"
#include "platform/ProcessRunner.h"
#include "platform/Sound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace sz {

using namespace achievements;

namespace {

// Runs fn on the manager's thread; queued to it from any other thread (dropped once it is gone).
void onMain(AchievementsManager* m, std::function<void()> fn)
{
    // Called directly on the manager's own thread, so an `unlock` made there has already updated
    // the unlocked set and begun the celebration when it returns. From another thread the caller
    // goes on at once, and fn waits for the manager's event loop.
    if (QThread::currentThread() == m->thread())
        fn();
    else
        QMetaObject::invokeMethod(m, std::move(fn), Qt::QueuedConnection);
}

} // namespace

AchievementsManager::AchievementsManager(Services services, QObject* parent) : QObject(parent), m_s(std::move(services))
{
    // Two threads let one stats fetch and the encryption probe run side by side, so a slow reply
    // does not hold up the probe.
    m_pool.setMaxThreadCount(2);
    if (!m_s.clock)
        m_s.clock = &Clock::system();
    // The fallback timers are owned here, while `m_s.timers` is a plain pointer either way. The
    // rest of the class uses that pointer without a null test, as it does the clock's, so both
    // must be filled in before anything else runs.
    if (!m_s.timers) {
        m_ownTimers = std::make_unique<QtCelebrationTimers>();
        m_s.timers = m_ownTimers.get();
    }
    loadUnlocked();
    // A tile's title, description and progress text are worded in the interface's language: a
    // switch rewords the tiles on screen in place.
    connect(&store(), &Defaults::changed, this, [this](const QString& key) {
        if (key == sz::prefs::name(sz::prefs::appLanguage))
            emit tilesChanged();
    });
    // With consent already given the check is scheduled now; otherwise the first one waits for a
    // consent notice. The notice goes through `onMain` so that the delay timer is started on the
    // manager's thread, whichever thread posts it.
    if (m_s.hasConsent && m_s.hasConsent())
        scheduleStartupCheck();
    if (m_s.center)
        m_consentObserver = ObserverHandle(*m_s.center,
            m_s.center->addObserver(NoticeName::privacyConsentDidChange,
                [this](const NotificationCenter::Notification&) { onMain(this, [this] { scheduleStartupCheck(); }); }));
    if (m_s.fetchStatsAtStart)
        fetchGlobalStats();
}

AchievementsManager::~AchievementsManager()
{
    // The order matters: first no new notice can arrive, then the workers, which hold a bare
    // `this`, run to their end. The dismissal callbacks hold `this` too, and timers handed in by
    // the caller can outlive the manager, so each pending one is cancelled.
    m_consentObserver.reset();
    m_pool.waitForDone();
    for (const CelebrationTimers::Id t : std::as_const(m_dismissTimers))
        m_s.timers->cancel(t);
}

AchievementsManager& AchievementsManager::shared()
{
    // The initialiser of a local static runs once even when several threads ask at the same
    // moment; the others wait for it. The object is held by a bare pointer, so no destructor runs
    // at exit.
    static AchievementsManager* instance = [] {
        Services s; // no defaults: the shared store, read at each use
        s.report = [](const QString& id, const QString& title, const QString& icon, bool initial) {
            VelkoraAPIService::shared().sendAchievementReport(id, title, icon, initial);
        };
        s.hasConsent = [] { return VelkoraAPIService::shared().hasCurrentPrivacyConsent(); };
        s.fetchStats = [] { return VelkoraAPIService::shared().fetchAchievementStats(); };
        s.acceptedCounts = [] {
            const MetricsManager& m = MetricsManager::shared();
            return std::pair<qint64, qint64>(m.acceptedContributionIds().size(), m.zirezuvAcceptedSuggestionIds().size());
        };
        s.sounds = &SoundLibrary::shared();
        // `QApplication::beep` needs a widgets application; under a plain core or GUI application
        // the cast gives null and nothing sounds.
        s.beep = [] {
            if (qobject_cast<QApplication*>(QCoreApplication::instance()))
                QApplication::beep();
        };
        s.processes = &ProcessRunner::shared();
        s.center = &NotificationCenter::defaultCenter();
        auto* m = new AchievementsManager(std::move(s));
        // Made wherever it was first asked for, it lives on the main thread.
        if (QCoreApplication* app = QCoreApplication::instance(); app && m->thread() != app->thread())
            m->moveToThread(app->thread());
        return m;
    }();
    return *instance;
}

AchievementsManager* AchievementsManager::create(QQmlEngine*, QJSEngine*)
{
    AchievementsManager* m = &shared();
    // Without this the QML engine would take the singleton as its own and delete it on shutdown,
    // leaving `shared()` with a dangling reference.
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
}

Defaults& AchievementsManager::store() const { return m_s.defaults ? *m_s.defaults : Defaults::standard(); }

bool AchievementsManager::isEnabled() const { return sz::prefs::read(store(), sz::prefs::enableAchievements); }

// Rebuilds the set from the stored flags of the catalogue's achievements. It runs once, in the
// constructor, and emits nothing; after that the set grows through `addUnlockedOnMainThread`.
void AchievementsManager::loadUnlocked()
{
    QSet<AchievementID> held;
    for (const AchievementID id : allIDs())
        if (store().boolOr(unlockedKey(id), false))
            held.insert(id);
    m_unlockedIDs = held;
}

std::optional<QDateTime> AchievementsManager::unlockDate(AchievementID id) const { return store().getDate(unlockedDateKey(id)); }

Progress AchievementsManager::progress(AchievementID id) const { return achievements::progress(id, store(), isUnlocked(id)); }

void storeAchievementUnlock(AchievementID id) { AchievementsManager::shared().unlock(id, false); }

// While achievements are switched off the call leaves no trace: no flag, no date, no report. The
// caller that finds the flag unset does the rest, and the report runs on that caller's thread
// after the lock is released, so a slow report does not block other unlocks or counters.
void AchievementsManager::unlock(AchievementID id, bool isInitialSync)
{
    if (!isEnabled())
        return;
    {
        // The test and the store are one step: a concurrent unlock of the same achievement finds
        // it held and goes no further.
        std::lock_guard g(m_unlockLock);
        Defaults& d = store();
        if (d.boolOr(unlockedKey(id), false))
            return;
        d.setBool(unlockedKey(id), true);
        d.setDate(unlockedDateKey(id), m_s.clock->now());
    }
    const std::optional<AchievementDefinition> def = definition(id);
    if (def && m_s.report)
        m_s.report(rawValue(id), localized(titleKey(id)), def->icon, isInitialSync);
    onMain(this, [this, id] { addUnlockedOnMainThread(id); });
}

void AchievementsManager::addUnlockedOnMainThread(AchievementID id)
{
    // The set is updated before the signals, since their receivers read it back through the
    // properties. An id without a definition still joins the set but gets no celebration.
    m_unlockedIDs.insert(id);
    emit unlockedIDsChanged();
    emit tilesChanged();
    if (const auto def = definition(id))
        presentCelebration(*def);
}

void AchievementsManager::presentCelebration(const AchievementDefinition& def)
{
    // Asked again although `unlock` has tested it: the setting may have changed while the call was
    // queued, and this method can also be called directly.
    if (!isEnabled())
        return;
    if (QThread::currentThread() != thread()) {
        onMain(this, [this, def] { presentCelebration(def); });
        return;
    }
    // An achievement already on screen is not added twice; it only sounds again and gets a fresh
    // five seconds. With four showing, a fifth removes the first in the list, the oldest, along
    // with its timer, so that the timer cannot later dismiss a new showing of the same
    // achievement.
    if (!m_celebrations.contains(def)) {
        if (m_celebrations.size() >= kMaxCelebrations) {
            const AchievementID oldest = m_celebrations.takeFirst().id;
            if (auto t = m_dismissTimers.find(oldest); t != m_dismissTimers.end()) {
                m_s.timers->cancel(*t);
                m_dismissTimers.erase(t);
            }
        }
        m_celebrations.append(def);
        emit activeCelebrationsChanged();
    }
    playUnlockSound();
    const AchievementID id = def.id;
    if (auto t = m_dismissTimers.find(id); t != m_dismissTimers.end())
        m_s.timers->cancel(*t);
    m_dismissTimers.insert(id, m_s.timers->start(kCelebrationMs, [this, id] {
        // The entry goes first because this timer has already fired; `dismissCelebration` then
        // finds nothing to cancel and just removes the celebration.
        m_dismissTimers.remove(id);
        dismissCelebration(id);
    }));
}

void AchievementsManager::dismissCelebration(const QString& id)
{
    if (const auto a = idFromRawValue(id))
        dismissCelebration(*a);
}

void AchievementsManager::dismissCelebration(AchievementID id)
{
    if (QThread::currentThread() != thread()) {
        onMain(this, [this, id] { dismissCelebration(id); });
        return;
    }
    if (auto t = m_dismissTimers.find(id); t != m_dismissTimers.end()) {
        m_s.timers->cancel(*t);
        m_dismissTimers.erase(t);
    }
    // The sizes are compared so that dismissing something no longer shown, such as one pushed out
    // by newer ones, emits no signal.
    const qsizetype before = m_celebrations.size();
    m_celebrations.removeIf([id](const AchievementDefinition& d) { return d.id == id; });
    if (m_celebrations.size() != before)
        emit activeCelebrationsChanged();
}

void AchievementsManager::playUnlockSound()
{
    if (m_s.sounds) {
        // The first name that yields a sound wins and is kept for later calls. If none does, the
        // search is repeated at the next unlock and the beep stands in.
        if (!m_sound)
            for (const char* name : {"SomConquista", "SomNotificacao", "Glass"})
                if ((m_sound = m_s.sounds->namedSound(QString::fromLatin1(name))))
                    break;
        if (m_sound) {
            // Stopping first makes a sound that is still playing start again from the beginning
            // when unlocks follow closely.
            m_sound->stop();
            m_sound->play();
            return;
        }
    }
    if (m_s.beep)
        m_s.beep();
}

void AchievementsManager::scheduleStartupCheck()
{
    // Passing `this` as context ties the delayed call to the manager: it runs on its thread and is
    // dropped if the manager is destroyed first.
    QTimer::singleShot(m_s.startupCheckDelayMs, this, [this] { checkMetricAchievements(false); });
}

void AchievementsManager::checkMetricAchievements(bool isInitialSync)
{
    if (!isEnabled())
        return;
    const auto [contributions, suggestions] = m_s.acceptedCounts ? m_s.acceptedCounts() : std::pair<qint64, qint64>(0, 0);
    const MetricInputs in = readMetricInputs(store(), contributions, suggestions);
    // The in-memory test skips what is already held; `unlock` tests the stored flag again, so an
    // award made meanwhile on another thread is not repeated.
    for (const AchievementID id : earnedAchievements(in))
        if (!isUnlocked(id))
            unlock(id, isInitialSync);
    checkEncryption(isInitialSync);
}

void AchievementsManager::menuMonitorEnabled() { unlock(AchievementID::menu_sentinel, false); }

void AchievementsManager::checkEncryption(bool isInitialSync)
{
    if (!m_s.processes)
        return;
    // One probe at a time: a check while one runs leaves it to that one.
    if (m_probing.exchange(true))
        return;
    m_pool.start([this, isInitialSync] {
        ProcessRunner::Options options;
        options.timeout = std::chrono::milliseconds(kProbeTimeoutMs);
        options.maxOutputBytes = 1024 * 1024;
        const ProcessResult r = m_s.processes->run(
            QStringLiteral("lsblk"), {QStringLiteral("-J"), QStringLiteral("-o"), QStringLiteral("NAME,TYPE,MOUNTPOINT")}, options);
        // A probe that cannot start, is cut off or exits with an error counts as not encrypted.
        // Nothing is stored for that outcome, so the next check probes again.
        const bool encrypted = r.started && r.exitedNormally && r.exitCode == 0 && lsblkShowsEncryptedRoot(r.standardOutput);
        // Cleared on every outcome, or no later check could probe. A new probe may start before
        // this result is delivered; the tests of the held achievement still allow a single award.
        m_probing.store(false);
        if (encrypted)
            onMain(this, [this, isInitialSync] {
                if (!isUnlocked(AchievementID::filevault_safe))
                    unlock(AchievementID::filevault_safe, isInitialSync);
            });
    });
}

// Adds to a stored counter and unlocks once the total reaches the threshold: with 3 stored, a
// count of 2 gives 5 and earns an achievement whose threshold is 5. Later calls go on to `unlock`
// as well, which stops at the stored flag.
void AchievementsManager::recordCounter(const char* key, qint64 count, qint64 threshold, AchievementID id)
{
    qint64 total = 0;
    {
        // Under the unlock lock so that two concurrent records never lose a count.
        std::lock_guard g(m_unlockLock);
        total = store().intOr(QString::fromLatin1(key), 0) + count;
        store().setInt(QString::fromLatin1(key), total);
    }
    // This must stay outside the block above: `unlock` takes the same mutex, which is not
    // recursive, and would deadlock.
    if (total >= threshold)
        unlock(id, false);
}

void AchievementsManager::recordLipoOptimizedApps(qint64 count)
{
    recordCounter(sz::prefs::metrics_lipoOptimizedAppsCount.name, count, 5, AchievementID::lipo_master);
}

void AchievementsManager::recordDuplicateFilesDeleted(qint64 count)
{
    recordCounter(sz::prefs::metrics_duplicateFilesDeletedCount.name, count, 10, AchievementID::duplicate_hunter);
}

void AchievementsManager::fetchGlobalStats()
{
    if (!m_s.fetchStats)
        return;
    m_pool.start([this] {
        const std::optional<AchievementStatsResponse> r = m_s.fetchStats();
        // A failed fetch, or a reply without shares, leaves the shares already held as they are.
        if (!r || !r->stats)
            return;
        const QMap<QString, double> stats = *r->stats;
        onMain(this, [this, stats] { mergeGlobalStats(stats); });
    });
}

void AchievementsManager::mergeGlobalStats(const QMap<QString, double>& stats)
{
    // The qualified name is needed, as the member of the same name hides the free function here.
    if (achievements::mergeGlobalStats(m_globalStats, stats))
        emit tilesChanged();
}

QStringList AchievementsManager::unlockedIDList() const
{
    QStringList out;
    // Walks the catalogue rather than the set, whose hash order is not stable, so the list keeps
    // the same order between reads.
    for (const AchievementID id : allIDs())
        if (m_unlockedIDs.contains(id))
            out << rawValue(id);
    return out;
}

QVariantList AchievementsManager::activeCelebrationsValue() const
{
    QVariantList out;
    for (const AchievementDefinition& d : m_celebrations)
        out << QVariantMap{{QStringLiteral("id"), rawValue(d.id)}, {QStringLiteral("icon"), d.icon}, {QStringLiteral("isEmoji"), d.isEmoji},
            {QStringLiteral("title"), localized(titleKey(d.id))}, {QStringLiteral("description"), localized(descriptionKey(d.id))}};
    return out;
}

QVariantList AchievementsManager::tiles() const
{
    QVariantList out;
    for (const AchievementDefinition& d : allDefinitions()) {
        const bool unlocked = isUnlocked(d.id);
        // A secret achievement hides its title and description until it is unlocked; its icon and
        // id are still in the map, with `masked` telling the tile how to show them.
        const bool masked = d.isSecret && !unlocked;
        const Progress p = progress(d.id);
        const std::optional<QDateTime> date = unlockDate(d.id);
        const double share = globalPercentage(d.id);
        const QString shareText = percentageText(share);
        QString dateText;
        if (date)
            dateText = formatDate(*date, DateStyle::Short);
        out << QVariantMap{
            {QStringLiteral("id"), rawValue(d.id)},
            {QStringLiteral("icon"), d.icon},
            {QStringLiteral("isEmoji"), d.isEmoji},
            {QStringLiteral("isUnlocked"), unlocked},
            {QStringLiteral("masked"), masked},
            {QStringLiteral("title"), localized(masked ? QStringLiteral("achievements_secret_title") : titleKey(d.id))},
            {QStringLiteral("description"), localized(masked ? QStringLiteral("achievements_secret_desc") : descriptionKey(d.id))},
            {QStringLiteral("dateText"), dateText},
            {QStringLiteral("showsBar"), !unlocked && d.isProgressive && p.target > 1},
            {QStringLiteral("fraction"), p.target > 0 ? std::clamp(p.current / p.target, 0.0, 1.0) : 0.0},
            {QStringLiteral("remainingText"), p.formattedRemaining},
            {QStringLiteral("shareText"), shareText},
            {QStringLiteral("shareTooltip"), format(localized("achievements_global_percentage"), shareText)},
        };
    }
    return out;
}

QtCelebrationTimers::~QtCelebrationTimers() { qDeleteAll(m_timers); }

CelebrationTimers::Id QtCelebrationTimers::start(int milliseconds, std::function<void()> fire)
{
    // Counting up before use makes the first id 1, so 0 is not handed out as a timer's id at the
    // start.
    const Id id = ++m_next;
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fire = std::move(fire)] {
        // The entry is removed before `fire` runs, so a `cancel` of this id from inside the
        // callback does nothing. Deletion is deferred because the timer is still emitting its
        // signal and owns the running lambda, `fire` included.
        m_timers.remove(id);
        timer->deleteLater();
        fire();
    });
    m_timers.insert(id, timer);
    timer->start(milliseconds);
    return id;
}

void QtCelebrationTimers::cancel(Id id)
{
    // `take` gives null for an id that is unknown, already cancelled or already fired, so
    // cancelling twice has no effect.
    if (QObject* t = m_timers.take(id))
        t->deleteLater();
}

} // namespace sz
