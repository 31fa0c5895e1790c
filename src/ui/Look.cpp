#include "ui/Look.h"

#include "platform/PanelPresence.h"
#include "platform/SettingsKeys.h"

#include "platform/Defaults.h"
#include "ui/KeyboardFocus.h"

#include <QGuiApplication>
#include <QHash>
#include <QJSEngine>
#include <QPointer>

#include <atomic>
#include <cmath>
#include <mutex>

namespace sz::ui {

bool isPremium(const QString& appVisual) { return appVisual == QLatin1String(kPremiumLook); }

QString appVisual(const Defaults& defaults) { return sz::prefs::read(defaults, sz::prefs::appVisual); }

bool transitionsEnabled(const Defaults& defaults) { return sz::prefs::read(defaults, sz::prefs::enableTransitions); }

bool visualEffectsEnabled(const Defaults& defaults) { return sz::prefs::read(defaults, sz::prefs::enableVisualEffects); }

bool readAsBool(const Defaults& defaults, const QString& key)
{
    const QVariant v = defaults.value(key);
    switch (defaults.kind(key)) {
    case Defaults::Kind::Bool: return v.toBool();
    case Defaults::Kind::Integer: return v.toLongLong() != 0;
    case Defaults::Kind::Double: return v.toDouble() != 0.0;
    case Defaults::Kind::String: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    default: return false;
    }
}

bool suppressesAnimation(const Defaults& defaults)
{
    const QString key = sz::prefs::name(sz::prefs::enableTransitions);
    if (!defaults.contains(key))
        return false;
    return !readAsBool(defaults, key);
}

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

Glow glow(const QColor& color, bool enabled, bool visualEffects, double radius, double opacity)
{
    if (!enabled || !visualEffects)
        return {QColor(Qt::transparent), 0};
    return {withOpacity(color, opacity), radius};
}

// ---------------------------------------------------------------------------------------------

namespace {
std::atomic<bool> g_systemTrayAvailable{true};

// The looks served in an engine, until the engine goes.
std::mutex g_servedLock;
QHash<const QQmlEngine*, QPointer<Look>> g_served;

// Every look alive (on the main thread), told when a modal layer shows or goes.
QList<Look*>& looks()
{
    static QList<Look*> all;
    return all;
}
} // namespace

Look::~Look() { looks().removeAll(this); }

Look* Look::create(QQmlEngine* qml, QJSEngine*)
{
    {
        std::lock_guard g(g_servedLock);
        if (Look* served = g_served.value(qml))
            return served;
    }
    return new Look(Defaults::standard());
}

void Look::serveIn(QQmlEngine& engine)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership); // the engine never deletes it
    {
        std::lock_guard g(g_servedLock);
        g_served.insert(&engine, this);
    }
    connect(&engine, &QObject::destroyed, this, [key = &engine] {
        std::lock_guard g(g_servedLock);
        g_served.remove(key);
    });
}

void Look::setSystemTrayAvailable(bool available) { g_systemTrayAvailable = available; }

void Look::setTrayAvailable(bool available)
{
    if (available == m_systemTrayAvailable)
        return;
    m_systemTrayAvailable = available;
    emit systemTrayAvailableChanged();
}

Look::Look(Defaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    looks().append(this);
    m_windowCovered = !KeyboardFocusLayer::activeLayers().isEmpty();
    m_systemTrayAvailable = g_systemTrayAvailable;
    m_appVisual = ui::appVisual(m_defaults);
    m_transitions = transitionsEnabled(m_defaults);
    m_visualEffects = visualEffectsEnabled(m_defaults);
    connect(&m_defaults, &Defaults::changed, this, &Look::reload);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_appActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { setApplicationActive(s == Qt::ApplicationActive); });
    }
}

void Look::reload(const QString& key)
{
    if (key == sz::prefs::name(sz::prefs::appVisual)) {
        const QString v = ui::appVisual(m_defaults);
        if (v != m_appVisual) {
            m_appVisual = v;
            emit appVisualChanged();
        }
    } else if (key == sz::prefs::name(sz::prefs::enableTransitions)) {
        const bool v = transitionsEnabled(m_defaults);
        if (v != m_transitions) {
            const bool before = animate();
            m_transitions = v;
            emit transitionsChanged();
            if (before != animate())
                emit animateChanged();
        }
    } else if (key == sz::prefs::name(sz::prefs::enableVisualEffects)) {
        const bool v = visualEffectsEnabled(m_defaults);
        if (v != m_visualEffects) {
            m_visualEffects = v;
            emit visualEffectsChanged();
        }
    }
}

void Look::setSuppressDepth(int depth)
{
    const bool before = animate();
    m_suppressDepth = depth;
    if (before != animate())
        emit animateChanged();
}

void Look::withTransitionPreference(const std::function<void()>& fn)
{
    if (!suppressesAnimation(m_defaults)) {
        fn();
        return;
    }
    setSuppressDepth(m_suppressDepth + 1);
    fn();
    setSuppressDepth(m_suppressDepth - 1);
}

void Look::withTransitionPreference(const QJSValue& fn)
{
    if (!fn.isCallable())
        return;
    withTransitionPreference(std::function<void()>([&fn] {
        QJSValue f = fn;
        const QJSValue r = f.call();
        if (r.isError())
            qWarning("withTransitionPreference: %s", qPrintable(r.toString()));
    }));
}

QColor Look::glowColor(const QColor& color, bool enabled, double opacity) const
{
    return glow(color, enabled, m_visualEffects, 1, opacity).color;
}

double Look::glowRadius(bool enabled, double radius) const { return glow(Qt::black, enabled, m_visualEffects, radius, 1).radius; }

QColor Look::mix(const QColor& a, const QColor& b, double t) const
{
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    const auto lerp = [t](float x, float y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

void Look::setCoverShown(bool shown)
{
    if (shown == m_coverShown)
        return;
    m_coverShown = shown;
    updateWindowCovered();
}

bool Look::windowCovered() const { return m_windowCovered; }

void Look::updateWindowCovered()
{
    const bool covered = m_coverShown || !KeyboardFocusLayer::activeLayers().isEmpty();
    if (covered == m_windowCovered)
        return;
    m_windowCovered = covered;
    emit windowCoveredChanged();
}

void Look::modalLayersChanged()
{
    for (Look* look : looks())
        look->updateWindowCovered();
}

void Look::setApplicationActive(bool active)
{
    if (active == m_appActive)
        return;
    m_appActive = active;
    emit appActiveChanged();
}

bool Look::translucentWindows() const { return panel::windowsCanBeTranslucent(); }

} // namespace sz::ui
