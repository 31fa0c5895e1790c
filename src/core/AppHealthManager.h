#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace sz {

class Clock;
class Defaults;

// The reading of the health score for display.
enum class HealthState : int { unknown, excellent, needsAttention, needsCleaning };

// The machine health score (100 at best) and the dates of the last global scan and the last
// automatic health sample, each stored in the user defaults whenever it is set. Main thread;
// the two score operations hop there when called from another thread.
class AppHealthManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QDateTime lastScanDate READ lastScanDateValue WRITE setLastScanDateValue NOTIFY lastScanDateChanged)
    Q_PROPERTY(
        QDateTime lastHealthSampleDate READ lastHealthSampleDateValue WRITE setLastHealthSampleDateValue NOTIFY lastHealthSampleDateChanged)
    Q_PROPERTY(int currentScore READ currentScore WRITE setCurrentScore NOTIFY currentScoreChanged)
    Q_PROPERTY(qint64 measuredCleanableBytes READ measuredCleanableBytes WRITE setMeasuredCleanableBytes NOTIFY measuredCleanableBytesChanged)
    Q_PROPERTY(QDateTime lastActivityDate READ lastActivityDateValue NOTIFY lastActivityDateChanged)
    // "unknown", "excellent", "needsAttention" or "needsCleaning"; read afresh (it follows the clock).
    Q_PROPERTY(QString healthState READ healthStateValue NOTIFY healthStateChanged)
public:
    static constexpr qint64 kFreshnessSeconds = 259200; // three days

    AppHealthManager(Defaults& defaults, Clock& clock, QObject* parent = nullptr);

    static AppHealthManager& shared();
    static AppHealthManager* create(QQmlEngine*, QJSEngine*);

    std::optional<QDateTime> lastScanDate() const { return m_lastScanDate; }
    // Absent stores nothing: the stored date stays.
    void setLastScanDate(std::optional<QDateTime> date);
    std::optional<QDateTime> lastHealthSampleDate() const { return m_lastHealthSampleDate; }
    void setLastHealthSampleDate(std::optional<QDateTime> date);
    int currentScore() const { return m_currentScore; }
    void setCurrentScore(int score);
    qint64 measuredCleanableBytes() const { return m_measuredCleanableBytes; }
    void setMeasuredCleanableBytes(qint64 bytes);

    // The later of the two dates.
    std::optional<QDateTime> lastActivityDate() const;
    HealthState healthState() const;
    static QString healthStateValue(HealthState state);

    // After a global scan or batch cleanup, from the totals the tools found (40...100).
    Q_INVOKABLE void updateScoreFromScan(
        qint64 cacheBytes, qint64 inactiveRAM, qint64 trashBytes, bool maintenanceNeedsAttention, bool hasDuplicates);
    // From the monitor's automatic sample (38...100); also stores the bytes and the sample time.
    Q_INVOKABLE void recordHealthSample(qint64 cleanableBytes, double ramUsage, double diskUsage);

    static int scoreFromScan(qint64 cacheBytes, qint64 inactiveRAM, qint64 trashBytes, bool maintenanceNeedsAttention, bool hasDuplicates);
    static int scoreFromSample(qint64 cleanableBytes, double ramUsage, double diskUsage);

    QDateTime lastScanDateValue() const { return m_lastScanDate.value_or(QDateTime()); }
    void setLastScanDateValue(const QDateTime& d) { setLastScanDate(d.isValid() ? std::optional(d) : std::nullopt); }
    QDateTime lastHealthSampleDateValue() const { return m_lastHealthSampleDate.value_or(QDateTime()); }
    void setLastHealthSampleDateValue(const QDateTime& d) { setLastHealthSampleDate(d.isValid() ? std::optional(d) : std::nullopt); }
    QDateTime lastActivityDateValue() const { return lastActivityDate().value_or(QDateTime()); }
    QString healthStateValue() const { return healthStateValue(healthState()); }

signals:
    void lastScanDateChanged();
    void lastHealthSampleDateChanged();
    void currentScoreChanged();
    void measuredCleanableBytesChanged();
    void lastActivityDateChanged();
    void healthStateChanged();

private:
    Defaults& m_defaults;
    Clock& m_clock;
    std::optional<QDateTime> m_lastScanDate;
    std::optional<QDateTime> m_lastHealthSampleDate;
    int m_currentScore = 100;
    qint64 m_measuredCleanableBytes = 0;
};

} // namespace sz
