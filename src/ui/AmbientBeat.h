#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QTimer>

namespace sz::ui {

// The one beat of the window's ambient motion: every AmbientClock that ticks steps on it, so all
// the ambient motion of a screen (the rising dots, a breathing mark) changes in the same frames
// and the window draws one frame a beat, whatever the number of motions. Its timer runs only
// while a clock holds it.
class AmbientBeat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int interval READ interval CONSTANT)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    // Twelve and a half beats a second: a dot rising at its fastest moves six pixels a beat, a
    // breath steps two hundredths of its opacity. With the software renderer a frame of this
    // window costs about two milliseconds of the processor however little changed in it (the
    // scene's walk, the painter's set-up, the copy to the X server), so the beat's rate, not
    // what moves, is what an ambient motion costs: at twenty a second it took four per cent of
    // a core, at this rate two and a half.
    static constexpr int kIntervalMs = 80;

    explicit AmbientBeat(QObject* parent = nullptr);

    int interval() const { return kIntervalMs; }
    bool running() const { return m_timer.isActive(); }
    // A clock that starts ticking holds the beat; one that stops (or goes) lets it go.
    Q_INVOKABLE void hold(QObject* clock);
    Q_INVOKABLE void release(QObject* clock);

signals:
    // One beat: `ms` milliseconds of motion passed.
    void beat(int ms);
    void runningChanged();

private:
    void update();

    QTimer m_timer;
    QSet<QObject*> m_holders;
};

} // namespace sz::ui
