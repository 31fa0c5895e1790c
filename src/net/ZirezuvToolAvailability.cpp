/*
 * Holds the latest map of tool key to availability and answers from it whether a tool is switched
 * off. A refresh runs the blocking GET on the service's executor and hands the result back to this
 * object's thread, where apply replaces the map and emits the signals. A failed fetch keeps the
 * earlier map, so until the first success no tool counts as under maintenance. The visibility
 * toggles come from Defaults and never touch that map.
 */
#include "net/ZirezuvToolAvailability.h"

#include "net/VelkoraAPIService.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QThread>

namespace sz {

ZirezuvToolAvailability::ZirezuvToolAvailability(QObject* parent) : QObject(parent) {}

ZirezuvToolAvailability& ZirezuvToolAvailability::shared()
{
    // Created once, by whichever thread asks first, and never deleted. It is moved to the
    // application's thread because the continuation in refresh runs on the thread this object
    // lives in.
    static ZirezuvToolAvailability* instance = [] {
        auto* a = new ZirezuvToolAvailability;
        if (QCoreApplication::instance() && a->thread() != QCoreApplication::instance()->thread())
            a->moveToThread(QCoreApplication::instance()->thread());
        return a;
    }();
    return *instance;
}

ZirezuvToolAvailability* ZirezuvToolAvailability::create(QQmlEngine*, QJSEngine*)
{
    ZirezuvToolAvailability* a = &shared();
    // Without this the QML engine would own the singleton and delete it on shutdown, leaving
    // shared() with a dangling reference.
    QJSEngine::setObjectOwnership(a, QJSEngine::CppOwnership);
    return a;
}

QVariantMap ZirezuvToolAvailability::statesValue() const
{
    QVariantMap m;
    for (auto it = m_states.begin(); it != m_states.end(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

void ZirezuvToolAvailability::refresh() { refresh(VelkoraAPIService::shared()); }

void ZirezuvToolAvailability::refresh(VelkoraAPIService& service)
{
    VelkoraAPIService* s = &service;
    // `this` as context brings apply to this object's thread. The service is captured by pointer,
    // so it must outlive the fetch.
    s->run([s] { return s->fetchToolAvailability(); }).then(this, [this](std::optional<ToolAvailabilityMap> result) { apply(result); });
}

void ZirezuvToolAvailability::apply(const std::optional<ToolAvailabilityMap>& result)
{
    const QString tag = QStringLiteral("ZirezuvTools");
    if (!result) {
        Log::diagnostic(tag, QStringLiteral("API indisponível; mantendo ferramentas habilitadas"));
        emit refreshFinished(false);
        return;
    }
    m_states = *result;
    emit statesChanged();
    QStringList off;
    for (auto it = m_states.begin(); it != m_states.end(); ++it)
        if (!it.value())
            off.append(QLatin1Char('"') + it.key() + QLatin1Char('"'));
    // Sorted so that the log text does not depend on the map's iteration order.
    off.sort();
    Log::diagnostic(tag, QStringLiteral("Configuração atualizada: [") + off.join(QStringLiteral(", ")) + QStringLiteral("] em manutenção"));
    emit refreshFinished(true);
}

bool ZirezuvToolAvailability::isUnderMaintenance(const QString& key) const
{
    const auto it = m_states.constFind(key);
    // A key the service did not list counts as available; only an explicit false means
    // maintenance.
    return it != m_states.constEnd() && !it.value();
}

bool ZirezuvToolAvailability::isUnderMaintenance(ZirezuvSidebarItem item) const
{
    const auto key = toolKey(item);
    return key && isUnderMaintenance(*key);
}

std::optional<QString> ZirezuvToolAvailability::toolKey(ZirezuvSidebarItem item) { return sidebar::toolKey(item); }

QString ZirezuvToolAvailability::toolKeyOf(const QString& raw) const
{
    const auto item = sidebar::fromRawValue(raw);
    // An unknown raw value and a screen without a key both give an empty string.
    return item ? toolKey(*item).value_or(QString()) : QString();
}

bool ZirezuvToolAvailability::isToolToggleEnabled(const QString& key)
{
    const Defaults& d = Defaults::standard();
    if (!d.contains(key))
        return true;
    if (const auto b = d.getBool(key))
        return *b;
    return d.value(key).toBool();
}

// ---- The fetch ------------------------------------------------------------------------------

std::optional<ToolAvailabilityMap> VelkoraAPIService::fetchToolAvailability()
{
    const auto url = endpointURL(QStringLiteral("v1/zirezuv/tools"));
    if (!url)
        return std::nullopt;
    const HttpResponse r = send(makeRequest("GET", *url, ProductWord::Sorvana));
    if (r.failed()) {
        logAPI(Log::Level::Error, QStringLiteral("zirezuv tool availability lookup failed: ") + r.errorDescription);
        return std::nullopt;
    }
    // Another status, even a different 2xx, gives nothing and is not logged.
    if (!r.hasStatus(200))
        return std::nullopt;
    QString why;
    auto decoded = decodeToolAvailability(r.body, &why);
    if (!decoded)
        logAPI(Log::Level::Error, QStringLiteral("zirezuv tool availability lookup failed: ") + why);
    return decoded;
}

} // namespace sz
