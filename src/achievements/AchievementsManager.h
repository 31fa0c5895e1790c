#pragma once

#include "achievements/AchievementRules.h"
#include "platform/SettingsKeys.h"
#include "core/Achievements.h"
#include "net/ServiceRecords.h"
#include "platform/NotificationCenter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QThreadPool>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace sz {

class Clock;
class Defaults;
class ProcessRunner;
class Sound;
class SoundLibrary;

// The pending dismissal of each celebration. Main thread.
class CelebrationTimers {
public:
    using Id = quint64;
    virtual ~CelebrationTimers() = default;
    virtual Id start(int milliseconds, std::function<void()> fire) = 0;
    virtual void cancel(Id id) = 0;
};

// The one service through which achievements are awarded, stored, reported and celebrated.
//
// `unlock` may be called from any thread: the test of the stored flag and the store of the flag
// and its date happen under one lock, so of any number of concurrent unlocks of one achievement
// exactly one stores it, reports it to the maker's service and celebrates it. The published state
// (the unlocked set, the celebrations, the global shares) belongs to the main thread.
class AchievementsManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList unlockedIDs READ unlockedIDList NOTIFY unlockedIDsChanged)
    Q_PROPERTY(int unlockedCount READ unlockedCount NOTIFY unlockedIDsChanged)
    Q_PROPERTY(int totalCount READ totalCount CONSTANT)
    // One map per celebrated achievement, oldest first: id, icon, isEmoji, title, description.
    Q_PROPERTY(QVariantList activeCelebrations READ activeCelebrationsValue NOTIFY activeCelebrationsChanged)
    // One map per achievement in catalogue order, as a tile shows it.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY tilesChanged)
public:
    static constexpr int kMaxCelebrations = 4;
    static constexpr int kCelebrationMs = 5000;
    static constexpr int kStartupCheckDelayMs = 5000;
    static constexpr int kProbeTimeoutMs = 10000;

    struct Services {
        Defaults* defaults = nullptr; // nullptr: the shared store, read at each use
        const Clock* clock = nullptr;
        // Sends the unlock to the maker's service (the client checks the consent). Any thread.
        std::function<void(const QString& id, const QString& title, const QString& icon, bool isInitialSync)> report;
        std::function<bool()> hasConsent;
        // Blocking; run on the manager's workers.
        std::function<std::optional<AchievementStatsResponse>()> fetchStats;
        // How many accepted contributions and suggestions the metrics store holds. Main thread.
        std::function<std::pair<qint64, qint64>()> acceptedCounts;
        SoundLibrary* sounds = nullptr;
        std::function<void()> beep;
        ProcessRunner* processes = nullptr;
        CelebrationTimers* timers = nullptr;
        NotificationCenter* center = nullptr;
        int startupCheckDelayMs = kStartupCheckDelayMs;
        bool fetchStatsAtStart = true;
    };

    explicit AchievementsManager(Services services, QObject* parent = nullptr);
    ~AchievementsManager() override;

    // The application's instance, created on first use (from any thread; it lives on the main
    // thread) and never destroyed.
    static AchievementsManager& shared();
    static AchievementsManager* create(QQmlEngine*, QJSEngine*);

    // "enableAchievements" as a Boolean; true when absent or of another type.
    bool isEnabled() const;

    // Main thread.
    const QSet<AchievementID>& unlockedIDs() const { return m_unlockedIDs; }
    bool isUnlocked(AchievementID id) const { return m_unlockedIDs.contains(id); }
    std::optional<QDateTime> unlockDate(AchievementID id) const;
    const std::vector<AchievementDefinition>& allDefinitions() const { return achievements::allDefinitions(); }
    std::optional<AchievementDefinition> definition(AchievementID id) const { return achievements::definition(id); }
    double globalPercentage(AchievementID id) const { return achievements::globalPercentage(id, m_globalStats); }
    const QHash<AchievementID, double>& globalStats() const { return m_globalStats; }
    achievements::Progress progress(AchievementID id) const;
    const QList<AchievementDefinition>& activeCelebrations() const { return m_celebrations; }
    bool hasDismissTimer(AchievementID id) const { return m_dismissTimers.contains(id); }

    // Any thread. Awards the achievement once: stored, reported and then (on the main thread)
    // added to the unlocked set and celebrated.
    void unlock(AchievementID id, bool isInitialSync = false);
    Q_INVOKABLE void unlock(const QString& id)
    {
        if (auto a = achievements::idFromRawValue(id))
            unlock(*a, false);
    }

    void presentCelebration(const AchievementDefinition& definition);
    Q_INVOKABLE void dismissCelebration(const QString& id);
    void dismissCelebration(AchievementID id);
    void playUnlockSound();

    // The menu monitor was started from the monitor screen: its achievement.
    void menuMonitorEnabled();

    // Unlocks what the stored counters already earn, then starts the encryption probe.
    Q_INVOKABLE void checkMetricAchievements(bool isInitialSync = false);
    // Any thread. Add to the counters the achievements service keeps itself; the counters grow
    // even while achievements are switched off.
    void recordLipoOptimizedApps(qint64 count);
    void recordDuplicateFilesDeleted(qint64 count);

    // Fetches the global shares on a worker and merges them on the main thread.
    void fetchGlobalStats();
    // Merges a reply's shares (main thread).
    void mergeGlobalStats(const QMap<QString, double>& stats);

    // Waits for the manager's workers (tests).
    void waitForWorkers() { m_pool.waitForDone(); }

    QStringList unlockedIDList() const;
    int unlockedCount() const { return int(m_unlockedIDs.size()); }
    int totalCount() const { return int(achievements::allDefinitions().size()); }
    QVariantList activeCelebrationsValue() const;
    QVariantList tiles() const;

signals:
    void unlockedIDsChanged();
    void activeCelebrationsChanged();
    void tilesChanged();

private:
    Defaults& store() const;
    void loadUnlocked();
    void addUnlockedOnMainThread(AchievementID id);
    void checkEncryption(bool isInitialSync);
    void recordCounter(const char* key, qint64 count, qint64 threshold, AchievementID id);
    void scheduleStartupCheck();

    Services m_s;
    QSet<AchievementID> m_unlockedIDs;           // main thread
    QList<AchievementDefinition> m_celebrations; // main thread
    QHash<AchievementID, double> m_globalStats;  // main thread
    QHash<AchievementID, CelebrationTimers::Id> m_dismissTimers;

    // Held from the test of an unlock flag to its store, and around the counters' updates.
    std::mutex m_unlockLock;

    std::atomic<bool> m_probing{false};
    std::shared_ptr<Sound> m_sound;
    std::unique_ptr<CelebrationTimers> m_ownTimers;
    ObserverHandle m_consentObserver;
    QThreadPool m_pool;
};

// QTimer-backed dismissals.
class QtCelebrationTimers final : public CelebrationTimers {
public:
    Id start(int milliseconds, std::function<void()> fire) override;
    void cancel(Id id) override;
    ~QtCelebrationTimers() override;

private:
    QHash<Id, QObject*> m_timers;
    Id m_next = 0;
};

// The one road of a tool's unlock: the achievements service stores the flag and the date (in the
// stored form "achievement_unlocked_<id>" and "achievement_unlocked_date_<id>"), reports and
// celebrates it, once however many callers race. Any thread.
void storeAchievementUnlock(AchievementID id);

} // namespace sz
