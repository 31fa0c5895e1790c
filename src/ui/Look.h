#pragma once

#include <QColor>
#include "platform/SettingsKeys.h"
#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace sz {
class Defaults;
}

namespace sz::ui {

inline constexpr const char* kPremiumLook = "premium";

// Only the exact text "premium" selects the premium look.
bool isPremium(const QString& appVisual);

// The look settings as the screens read them: "appVisual" (default "premium"), and the two
// switches "enableTransitions" and "enableVisualEffects", on while absent.
QString appVisual(const Defaults& defaults);
bool transitionsEnabled(const Defaults& defaults);
bool visualEffectsEnabled(const Defaults& defaults);

// A stored value read as a Boolean the way a defaults store reads one: a Boolean as it is, a
// number as "not zero", a text "true"/"yes" (any case) or a non-zero number as true; anything
// else, and an absent key, as false.
bool readAsBool(const Defaults& defaults, const QString& key);

// Whether state changes made inside withTransitionPreference must not animate: only when
// "enableTransitions" is stored and reads as false. An absent key leaves the caller's animation.
bool suppressesAnimation(const Defaults& defaults);

// The glow of the premium look: a shadow centred on its content, drawn only while the caller
// enables it and the visual effects are on; otherwise clear with radius 0.
struct Glow {
    QColor color;
    double radius = 0;
};
Glow glow(const QColor& color, bool enabled, bool visualEffects, double radius, double opacity);

// The colour at a given opacity (the colour's own alpha times opacity).
QColor withOpacity(QColor color, double opacity);

// QML singleton `Look`: the look settings as properties that follow every change of their keys,
// the application's active state, and the helpers that honour the settings.
class Look : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appVisual READ appVisual NOTIFY appVisualChanged)
    Q_PROPERTY(bool premium READ premium NOTIFY appVisualChanged)
    Q_PROPERTY(bool transitions READ transitions NOTIFY transitionsChanged)
    Q_PROPERTY(bool visualEffects READ visualEffects NOTIFY visualEffectsChanged)
    // Transitions on and no withTransitionPreference call currently holding animations back:
    // what every Behavior of the components binds its `enabled` to.
    Q_PROPERTY(bool animate READ animate NOTIFY animateChanged)
    Q_PROPERTY(bool appActive READ appActive NOTIFY appActiveChanged)
    // Whether the window's content lies under a layer that covers it: a modal layer of the
    // keyboard (KeyboardFocus.modal: a sheet, a confirmation, the permission set-up) or the
    // window's own cover (`coverShown`, the first start's consent card). What is covered runs no
    // ambient motion (AmbientClock).
    Q_PROPERTY(bool windowCovered READ windowCovered NOTIFY windowCoveredChanged)
    Q_PROPERTY(bool coverShown READ coverShown WRITE setCoverShown NOTIFY windowCoveredChanged)
    // Whether this desktop shows a system tray, where the status monitor lives and from where a
    // program kept running in the background is reached again. The program tells it once at
    // start-up (setSystemTrayAvailable); a scene or test may change it.
    Q_PROPERTY(bool systemTrayAvailable READ systemTrayAvailable WRITE setTrayAvailable NOTIFY systemTrayAvailableChanged)
    // Whether a floating card's window can show what lies around its rounded card (its shadow):
    // only where a compositing manager draws it. Read as each card's window is made.
    Q_PROPERTY(bool translucentWindows READ translucentWindows CONSTANT)
public:
    // The look reads the settings it is handed, and follows their changes.
    explicit Look(Defaults& defaults, QObject* parent = nullptr);
    ~Look() override;
    // How QML makes the singleton of an engine: the look served in it (serveIn), else one of
    // the engine's own over the standard settings.
    static Look* create(QQmlEngine* qml, QJSEngine* js);
    // Makes this look the singleton `Look` of `engine` (a tool that keeps settings of its own
    // hands them to the look it serves); it must outlive the engine.
    void serveIn(QQmlEngine& engine);

    QString appVisual() const { return m_appVisual; }
    bool premium() const { return isPremium(m_appVisual); }
    bool transitions() const { return m_transitions; }
    bool visualEffects() const { return m_visualEffects; }
    bool animate() const { return m_transitions && m_suppressDepth == 0; }
    bool appActive() const { return m_appActive; }
    bool windowCovered() const;
    bool coverShown() const { return m_coverShown; }
    void setCoverShown(bool shown);
    // Called as a modal layer of the keyboard shows or goes.
    static void modalLayersChanged();
    bool systemTrayAvailable() const { return m_systemTrayAvailable; }
    bool translucentWindows() const;
    void setTrayAvailable(bool available);
    // What every Look made from now on starts with (true until the program says otherwise).
    static void setSystemTrayAvailable(bool available);

    // Runs fn once, at once; while it runs, nothing animates when "enableTransitions" is stored
    // false (read at the moment of the call).
    Q_INVOKABLE void withTransitionPreference(const QJSValue& fn);
    void withTransitionPreference(const std::function<void()>& fn);

    Q_INVOKABLE QColor glowColor(const QColor& color, bool enabled, double opacity) const;
    Q_INVOKABLE double glowRadius(bool enabled, double radius) const;
    Q_INVOKABLE QColor alpha(const QColor& color, double opacity) const { return withOpacity(color, opacity); }
    // Mixes two colours, t = 0 gives a, 1 gives b (for pulses that swing between two phases).
    Q_INVOKABLE QColor mix(const QColor& a, const QColor& b, double t) const;

    // Stands in for the application becoming active or resigning (tools and tests; the real
    // state follows the application otherwise).
    Q_INVOKABLE void setApplicationActive(bool active);

signals:
    void appVisualChanged();
    void transitionsChanged();
    void visualEffectsChanged();
    void animateChanged();
    void appActiveChanged();
    void windowCoveredChanged();
    void systemTrayAvailableChanged();

private:
    void reload(const QString& key);
    void setSuppressDepth(int depth);
    void updateWindowCovered();

    Defaults& m_defaults;
    QString m_appVisual;
    bool m_transitions = true;
    bool m_visualEffects = true;
    bool m_appActive = false;
    bool m_coverShown = false;
    bool m_windowCovered = false;
    bool m_systemTrayAvailable = true;
    int m_suppressDepth = 0;
};

} // namespace sz::ui
