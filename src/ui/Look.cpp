#include "ui/Look.h"

#include "platform/Defaults.h"

#include <QGuiApplication>
#include <QHash>
#include <QJSEngine>
#include <QPointer>

#include <atomic>
#include <cmath>
#include <mutex>

namespace sz::ui {

bool isPremium(const QString& appVisual) { return appVisual == QLatin1String(kPremiumLook); }

QString appVisual(const Defaults& defaults)
{
    return defaults.stringOr(QString::fromLatin1(kAppVisualKey), QString::fromLatin1(kPremiumLook));
}

bool transitionsEnabled(const Defaults& defaults)
{
    return defaults.boolOr(QString::fromLatin1(kEnableTransitionsKey), true);
}

bool visualEffectsEnabled(const Defaults& defaults)
{
    return defaults.boolOr(QString::fromLatin1(kEnableVisualEffectsKey), true);
}

bool readAsBool(const Defaults& defaults, const QString& key)
{
    const QVariant v = defaults.value(key);
    switch (defaults.kind(key)) {
    case Defaults::Kind::Bool:
        return v.toBool();
    case Defaults::Kind::Integer:
        return v.toLongLong() != 0;
    case Defaults::Kind::Double:
        return v.toDouble() != 0.0;
    case Defaults::Kind::String: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    default:
        return false;
    }
}

bool suppressesAnimation(const Defaults& defaults)
{
    const QString key = QString::fromLatin1(kEnableTransitionsKey);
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
} // namespace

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
    if (key == QLatin1String(kAppVisualKey)) {
        const QString v = ui::appVisual(m_defaults);
        if (v != m_appVisual) {
            m_appVisual = v;
            emit appVisualChanged();
        }
    } else if (key == QLatin1String(kEnableTransitionsKey)) {
        const bool v = transitionsEnabled(m_defaults);
        if (v != m_transitions) {
            const bool before = animate();
            m_transitions = v;
            emit transitionsChanged();
            if (before != animate())
                emit animateChanged();
        }
    } else if (key == QLatin1String(kEnableVisualEffectsKey)) {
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

double Look::glowRadius(bool enabled, double radius) const
{
    return glow(Qt::black, enabled, m_visualEffects, radius, 1).radius;
}

QColor Look::mix(const QColor& a, const QColor& b, double t) const
{
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    const auto lerp = [t](float x, float y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
        lerp(a.alphaF(), b.alphaF()));
}

void Look::setApplicationActive(bool active)
{
    if (active == m_appActive)
        return;
    m_appActive = active;
    emit appActiveChanged();
}

// ---------------------------------------------------------------------------------------------

AppStorage::AppStorage(QObject* parent) : AppStorage(Defaults::standard(), {}, {}, parent) {}

AppStorage::AppStorage(Defaults& defaults, QString key, QVariant defaultValue, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_key(std::move(key)), m_default(std::move(defaultValue))
{
    connect(&m_defaults, &Defaults::changed, this, [this](const QString& k) {
        if (k == m_key)
            emit valueChanged();
    });
}

void AppStorage::setKey(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit keyChanged();
    emit valueChanged();
}

void AppStorage::setDefaultValue(const QVariant& v)
{
    if (v == m_default && v.metaType() == m_default.metaType())
        return;
    m_default = v;
    emit defaultValueChanged();
    emit valueChanged();
}

namespace {

enum class Wanted { Any, Bool, Integer, Double, String };

Wanted wantedType(const QVariant& fallback)
{
    switch (fallback.typeId()) {
    case QMetaType::Bool:
        return Wanted::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Wanted::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Wanted::Double;
    case QMetaType::QString:
        return Wanted::String;
    default:
        return Wanted::Any;
    }
}

} // namespace

QVariant AppStorage::read(const Defaults& defaults, const QString& key, const QVariant& fallback)
{
    if (key.isEmpty())
        return fallback;
    switch (wantedType(fallback)) {
    case Wanted::Bool:
        if (auto v = defaults.getBool(key))
            return *v;
        return fallback;
    case Wanted::Integer:
        if (auto v = defaults.getInt(key))
            return QVariant::fromValue(qlonglong(*v));
        return fallback;
    case Wanted::Double:
        if (auto v = defaults.getDouble(key))
            return *v;
        return fallback;
    case Wanted::String:
        if (auto v = defaults.getString(key))
            return *v;
        return fallback;
    case Wanted::Any:
        break;
    }
    const QVariant v = defaults.value(key);
    return v.isValid() ? v : fallback;
}

QVariant AppStorage::value() const { return read(m_defaults, m_key, m_default); }

bool AppStorage::stored() const { return !m_key.isEmpty() && m_defaults.contains(m_key); }

void AppStorage::setValue(const QVariant& v)
{
    if (m_key.isEmpty())
        return;
    switch (wantedType(m_default)) {
    case Wanted::Bool:
        m_defaults.setBool(m_key, v.toBool());
        break;
    case Wanted::Integer:
        m_defaults.setInt(m_key, qint64(std::llround(v.toDouble())));
        break;
    case Wanted::Double:
        m_defaults.setDouble(m_key, v.toDouble());
        break;
    case Wanted::String:
        m_defaults.setString(m_key, v.toString());
        break;
    case Wanted::Any:
        m_defaults.setValue(m_key, v);
        break;
    }
}

void AppStorage::reset()
{
    if (!m_key.isEmpty())
        m_defaults.remove(m_key);
}

} // namespace sz::ui
