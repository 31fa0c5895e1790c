/*
 * Keeps a health score, the bytes measured as cleanable and two dates, and writes each to the user
 * defaults as it is set. A scan or a sample becomes a score in a function without side effects,
 * and a setter then stores and announces it. healthState weighs that score against the age of the
 * later date, so an old score reads as unknown. updateScoreFromScan leaves the scan date alone;
 * that is set separately through setLastScanDate.
 */
#include "core/AppHealthManager.h"
#include "platform/SettingsKeys.h"

#include "core/DefaultsReading.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QThread>

#include <limits>

namespace sz {

AppHealthManager::AppHealthManager(Defaults& defaults, Clock& clock, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_clock(clock)
{
    // A first call from a worker thread would otherwise tie the object to that thread, and queued
    // calls would depend on its event loop. Qt does not move an object that has a parent, hence
    // the test.
    if (auto* app = QCoreApplication::instance(); app && !parent && thread() != app->thread())
        moveToThread(app->thread());
    // Values of another type count as absent.
    if (const auto d = sz::prefs::read(m_defaults, sz::prefs::lastGlobalScanDate))
        setLastScanDate(*d);
    if (const auto d = sz::prefs::read(m_defaults, sz::prefs::lastHealthSampleDate))
        setLastHealthSampleDate(*d);
    // The reading is clamped before it is narrowed: 5'000'000'000 becomes 2'147'483'647 instead of
    // wrapping. Without a reading the score stays at 100 and nothing is written.
    if (const auto score = defaults::integerReading(m_defaults, sz::prefs::name(sz::prefs::currentHealthScore)))
        setCurrentScore(int(std::clamp<qint64>(*score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    setMeasuredCleanableBytes(defaults::integerReading(m_defaults, sz::prefs::name(sz::prefs::lastHealthMeasuredCleanableBytes)).value_or(0));
}

AppHealthManager& AppHealthManager::shared()
{
    // Created on first use, once even if threads race for it, and never deleted, so it outlasts
    // the static objects destroyed at exit.
    static AppHealthManager* instance = new AppHealthManager(Defaults::standard(), Clock::system());
    return *instance;
}

AppHealthManager* AppHealthManager::create(QQmlEngine*, QJSEngine*)
{
    AppHealthManager* m = &shared();
    // Without this the QML engine may take the object for its own and delete it, while C++ callers
    // still use it.
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
}

void AppHealthManager::setLastScanDate(std::optional<QDateTime> date)
{
    // The write comes before the comparison, so an equal date is stored again and only the signals
    // are spared. Absent clears the member alone; the stored date comes back at the next start.
    if (date)
        sz::prefs::write(m_defaults, sz::prefs::lastGlobalScanDate, *date);
    if (m_lastScanDate == date)
        return;
    m_lastScanDate = std::move(date);
    emit lastScanDateChanged();
    // The later date and the state are computed from this one, so their bindings must be told as
    // well.
    emit lastActivityDateChanged();
    emit healthStateChanged();
}

void AppHealthManager::setLastHealthSampleDate(std::optional<QDateTime> date)
{
    if (date)
        sz::prefs::write(m_defaults, sz::prefs::lastHealthSampleDate, *date);
    if (m_lastHealthSampleDate == date)
        return;
    m_lastHealthSampleDate = std::move(date);
    emit lastHealthSampleDateChanged();
    emit lastActivityDateChanged();
    emit healthStateChanged();
}

void AppHealthManager::setCurrentScore(int score)
{
    sz::prefs::write(m_defaults, sz::prefs::currentHealthScore, score);
    if (m_currentScore == score)
        return;
    m_currentScore = score;
    emit currentScoreChanged();
    emit healthStateChanged();
}

void AppHealthManager::setMeasuredCleanableBytes(qint64 bytes)
{
    sz::prefs::write(m_defaults, sz::prefs::lastHealthMeasuredCleanableBytes, bytes);
    if (m_measuredCleanableBytes == bytes)
        return;
    m_measuredCleanableBytes = bytes;
    emit measuredCleanableBytesChanged();
}

std::optional<QDateTime> AppHealthManager::lastActivityDate() const
{
    if (!m_lastScanDate)
        return m_lastHealthSampleDate;
    if (!m_lastHealthSampleDate)
        return m_lastScanDate;
    return std::max(*m_lastScanDate, *m_lastHealthSampleDate);
}

HealthState AppHealthManager::healthState() const
{
    const auto last = lastActivityDate();
    if (!last)
        return HealthState::unknown;
    // A date in the future gives a negative age and counts as recent.
    const qint64 ageMs = last->msecsTo(m_clock.now());
    // The limit itself is already too old: an age of 259'199'999 ms still counts, 259'200'000 ms
    // gives unknown.
    if (!(ageMs < kFreshnessSeconds * 1000))
        return HealthState::unknown;
    // 80 and above is excellent, 50 to 79 needs attention, 49 and below needs cleaning.
    if (m_currentScore > 79)
        return HealthState::excellent;
    if (m_currentScore < 50)
        return HealthState::needsCleaning;
    return HealthState::needsAttention;
}

QString AppHealthManager::healthStateValue(HealthState state)
{
    switch (state) {
    case HealthState::unknown: return QStringLiteral("unknown");
    case HealthState::excellent: return QStringLiteral("excellent");
    case HealthState::needsAttention: return QStringLiteral("needsAttention");
    case HealthState::needsCleaning: return QStringLiteral("needsCleaning");
    }
    return QStringLiteral("unknown");
}

int AppHealthManager::scoreFromScan(
    qint64 cacheBytes, qint64 inactiveRAM, qint64 trashBytes, bool maintenanceNeedsAttention, bool hasDuplicates)
{
    // A value exactly at a limit costs nothing more. Example: 1.2 GB of cache gives 95, 3 GB of
    // inactive RAM brings it to 85, exactly 1 GB of trash changes nothing, and duplicates leave
    // 75. The worst case is 85 - 10 - 10 - 15 - 10 = 40.
    int score = cacheBytes <= 500'000'000 ? 100 : cacheBytes <= 2'000'000'000 ? 95 : 85;
    if (inactiveRAM > 2'000'000'000)
        score -= 10;
    if (trashBytes > 1'000'000'000)
        score -= 10;
    if (maintenanceNeedsAttention)
        score -= 15;
    if (hasDuplicates)
        score -= 10;
    return score;
}

int AppHealthManager::scoreFromSample(qint64 cleanableBytes, double ramUsage, double diskUsage)
{
    // Example: 2 GB cleanable gives 91, RAM at 0.80 takes 8 and disk at 0.95 takes 20, which
    // leaves 63. Below, the higher limit of each pair is tested first, since a value above it
    // passes both and only one deduction may apply. The worst case is 72 - 14 - 20 = 38.
    int score = cleanableBytes <= 500'000'000 ? 100
        : cleanableBytes <= 1'500'000'000     ? 96
        : cleanableBytes <= 4'000'000'000     ? 91
        : cleanableBytes <= 8'000'000'000     ? 82
                                              : 72;
    // A fraction that is not a number is above no limit.
    if (ramUsage > 0.88)
        score -= 14;
    else if (ramUsage > 0.74)
        score -= 8;
    if (diskUsage > 0.92)
        score -= 20;
    else if (diskUsage > 0.84)
        score -= 10;
    return score;
}

void AppHealthManager::updateScoreFromScan(
    qint64 cacheBytes, qint64 inactiveRAM, qint64 trashBytes, bool maintenanceNeedsAttention, bool hasDuplicates)
{
    // Computed on the caller's thread, which is possible because the function reads no member;
    // only the result crosses over.
    const int score = scoreFromScan(cacheBytes, inactiveRAM, trashBytes, maintenanceNeedsAttention, hasDuplicates);
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, score] { setCurrentScore(score); }, Qt::QueuedConnection);
        return;
    }
    setCurrentScore(score);
}

void AppHealthManager::recordHealthSample(qint64 cleanableBytes, double ramUsage, double diskUsage)
{
    // From another thread the call queues itself with copied arguments and passes this test on its
    // second run. The sample time is therefore the moment the queued call runs.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [=, this] { recordHealthSample(cleanableBytes, ramUsage, diskUsage); }, Qt::QueuedConnection);
        return;
    }
    const int score = scoreFromSample(cleanableBytes, ramUsage, diskUsage);
    setMeasuredCleanableBytes(cleanableBytes);
    setCurrentScore(score);
    // Set last, so that whoever reacts to the new date finds the bytes and the score of the same
    // sample.
    setLastHealthSampleDate(m_clock.now());
}

} // namespace sz
