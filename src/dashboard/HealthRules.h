#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

namespace sz {
class Clock;
}

// The health card of the start screen, decided from the score store's figures and the clock.
namespace sz::dashboard {

inline constexpr qint64 kHealthFreshSeconds = 259200; // three days
inline constexpr qint64 kHealthAgingSeconds = 86400;  // one day

// The last measurement is younger than three days (exactly three days is too old).
bool isHealthMeasured(const std::optional<QDateTime>& lastActivity, const QDateTime& now);
// From one day up to three days.
bool isHealthAging(const std::optional<QDateTime>& lastActivity, const QDateTime& now);
// "clean", "dirty" or "unknown"; `state` as the store names it ("excellent", "needsAttention",
// "needsCleaning", "unknown").
QString healthStateWord(bool measured, const QString& state);
QString healthTitleKey(const QString& state);
QColor healthStateColor(const QString& state);
// "macbook", "imac" or "macmini" for the picture; any other family the catalogue names draws as a
// laptop.
QString pictureFamily(const QString& family);
// When the last measurement was, counted in elapsed time (not calendar days).
QString relativeLastScanText(const QDateTime& date, const QDateTime& now);
// The arc's colour ramp over 0...100: red, orange at 50, the accent green at 100.
QColor scoreColor(double value);

// `HealthCard.view(score, lastActivity, state, family)` for the screen; the clock is the system's
// unless a test gives one.
class HealthCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit HealthCard(QObject* parent = nullptr);
    void setClock(Clock* clock) { m_clock = clock; }
    Q_INVOKABLE QVariantMap view(int score, const QDateTime& lastActivity, const QString& state, const QString& family) const;
    Q_INVOKABLE QColor scoreColorOf(double value) const { return scoreColor(value); }
    // The family word of a model identifier (the maker's catalogue first).
    Q_INVOKABLE QString familyOf(const QString& modelIdentifier) const;

private:
    Clock* m_clock = nullptr;
};

} // namespace sz::dashboard
