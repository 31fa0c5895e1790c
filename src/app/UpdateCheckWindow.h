#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <qqmlintegration.h>

#include <functional>

class QQmlEngine;

namespace sz {

class AppUpdateManager;

// The update-check card's state: what it shows and when it hands over to the updater's own
// window. The card arms itself 0.5 s after it was first shown; from then on the end of a probe
// that found an update fades it out and starts the updater's interactive check. A check that
// could not run or got no answer is said to be so, with the update service's reason, never
// taken for "up to date".
class UpdateCheckPopupModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the update-check window")
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY isVisibleChanged)
    Q_PROPERTY(bool hasStarted READ hasStarted NOTIFY hasStartedChanged)
    // Why no check could be made, while the card says so (the update service's status).
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY contentChanged)
    // Where the card lies inside its window: the window is larger by the room of the card's
    // shadow (16 points, 8 down). The window is placed from the same figures. Where no compositing
    // manager runs (a window's clear parts would show black) there is no such room and no
    // shadow: the window is the card, on the card's own colour (`translucent` false).
    Q_PROPERTY(bool translucent READ translucent CONSTANT)
    Q_PROPERTY(int shadowRoom READ shadowRoom CONSTANT)
    Q_PROPERTY(int cardLeft READ cardLeft CONSTANT)
    Q_PROPERTY(int cardTop READ cardTop CONSTANT)
public:
    enum class Content { Checking, UpdateFound, UpToDate, CouldNotCheck };
    Q_ENUM(Content)

    static constexpr int kArmDelayMs = 500;
    static constexpr int kFadeOutMs = 180;
    static constexpr int kShadowRoom = 26;
    static constexpr int kCardLeft = kShadowRoom;
    static constexpr int kCardTop = kShadowRoom - 8;
    bool translucent() const { return m_translucent; }
    int shadowRoom() const { return m_translucent ? kShadowRoom : 0; }
    int cardLeft() const { return m_translucent ? kCardLeft : 0; }
    int cardTop() const { return m_translucent ? kCardTop : 0; }

    // `translucent`: whether the card's window can show its shadow around it.
    explicit UpdateCheckPopupModel(AppUpdateManager& manager, bool translucent = true, QObject* parent = nullptr);

    Content content() const;
    QString failureReason() const;
    bool isVisible() const { return m_visible; }
    bool hasStarted() const { return m_started; }

    // The card appeared: fade in, and arm after the delay.
    Q_INVOKABLE void appeared();
    // Arms the card at once (what the delay ends in).
    void arm();
    // The OK button.
    Q_INVOKABLE void ok();
    // A delivered value of the manager's checking flag.
    void checkingDelivered(bool checking);

signals:
    void contentChanged();
    void isVisibleChanged();
    void hasStartedChanged();
    // The card has faded out; the window closes, then `handOver` says whether the updater's
    // interactive check follows.
    void dismissed(bool handOver);

private:
    void dismiss(bool handOver);

    AppUpdateManager& m_manager;
    bool m_translucent = true;
    bool m_visible = false;
    bool m_started = false;
    bool m_dismissing = false;
};

// Shows the update-check card: one floating panel of 360 × 120 centred on the screen, reused while
// it is shown, that takes the keyboard as it shows; every show also starts a silent probe.
class UpdateCheckWindowManager : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheckWindowManager(QQmlEngine* engine, AppUpdateManager& manager, QObject* parent = nullptr);
    ~UpdateCheckWindowManager() override;

    void show();
    void close(std::function<void()> completion = {});
    bool isShown() const { return m_window != nullptr; }
    QQuickWindow* window() const { return m_window; }
    UpdateCheckPopupModel* model() const { return m_model; }

private:
    QQmlEngine* m_engine;
    AppUpdateManager& m_manager;
    QPointer<QQuickWindow> m_window;
    QPointer<UpdateCheckPopupModel> m_model;
    QPointer<QWindow> m_focusBefore; // the program's window that had the keyboard as the card showed
};

} // namespace sz
