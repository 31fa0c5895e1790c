#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <QVariant>

namespace sz {
class Clock;
}

namespace sz::ui {

inline constexpr double kEstimateFloor = 0.04;
inline constexpr double kEstimateCap = 0.96;
inline constexpr double kExternalCap = 0.98;
inline constexpr int kEstimateTickMs = 250;

// The ring's value `elapsed` seconds into an estimate of `estimatedDuration` seconds:
// 1 − (1 − min(0.96, t))^1.7 with t = elapsed ÷ max(1, duration), kept within 0.04…0.96.
// Anything not a number gives 0.04.
double estimatedProgress(double elapsedSeconds, double estimatedDuration);
// A measured fraction as the ring shows it: within 0.04…0.98; not a number gives 0.04.
double externalProgressShown(double fraction);
// "42%": the fraction times 100, cut to an integer.
QString progressPercentText(double progress);

// The state of one estimated progress ring. While shown (`active`) and without external progress
// it runs an estimate that updates `progress` at once and then every 0.25 s; a measured
// `externalProgress` (null for none) replaces the estimate. `animationDuration` tells the view how
// long the last change of `progress` is to animate (0: jump).
class EstimatedProgressModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double estimatedDuration READ estimatedDuration WRITE setEstimatedDuration NOTIFY estimatedDurationChanged)
    Q_PROPERTY(QVariant externalProgress READ externalProgress WRITE setExternalProgress NOTIFY externalProgressChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool transitions READ transitions WRITE setTransitions NOTIFY transitionsChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int animationDuration READ animationDuration NOTIFY progressChanged)
    Q_PROPERTY(bool estimating READ estimating NOTIFY estimatingChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY progressChanged)
public:
    explicit EstimatedProgressModel(QObject* parent = nullptr);

    // Tests: a clock of their own, and ticks driven by hand (the timer then never starts).
    void setClock(const Clock* clock) { m_clock = clock; }
    void setManualTicks(bool manual) { m_manualTicks = manual; }
    void tick();

    double estimatedDuration() const { return m_estimatedDuration; }
    void setEstimatedDuration(double v);
    QVariant externalProgress() const { return m_external; }
    void setExternalProgress(const QVariant& v);
    bool active() const { return m_active; }
    void setActive(bool v);
    bool transitions() const { return m_transitions; }
    void setTransitions(bool v);
    double progress() const { return m_progress; }
    int animationDuration() const { return m_animationMs; }
    bool estimating() const { return m_estimating; }
    QString percentText() const { return progressPercentText(m_progress); }

signals:
    void estimatedDurationChanged();
    void externalProgressChanged();
    void activeChanged();
    void transitionsChanged();
    void progressChanged();
    void estimatingChanged();

private:
    static bool hasValue(const QVariant& v) { return v.isValid() && !v.isNull(); }
    void appear();
    void disappear();
    void startEstimate();
    void stopEstimate();
    void applyExternal(const QVariant& v, bool animated);
    void setProgress(double v, int animationMs);
    QDateTime now() const;

    const Clock* m_clock = nullptr;
    bool m_manualTicks = false;
    QTimer m_timer;
    QDateTime m_started;
    double m_estimatedDuration = 0;
    QVariant m_external;
    bool m_active = false;
    bool m_transitions = true;
    bool m_estimating = false;
    double m_progress = kEstimateFloor;
    int m_animationMs = 0;
};

} // namespace sz::ui
