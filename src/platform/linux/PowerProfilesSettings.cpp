#include "platform/PowerSettings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QUuid>

#include <atomic>
#include <optional>

namespace sz {

namespace {
const QString kService = QStringLiteral("net.hadess.PowerProfiles");
const QString kPath = QStringLiteral("/net/hadess/PowerProfiles");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// A connection of this thread's own, so a blocking call never waits on another thread's.
QDBusConnection connectionFor(const QString& address)
{
    const QString name = QStringLiteral("sz-power-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (address.isEmpty())
        return QDBusConnection::connectToBus(QDBusConnection::SystemBus, name);
    return QDBusConnection::connectToBus(address, name);
}

struct Scoped {
    QDBusConnection c;
    ~Scoped() { QDBusConnection::disconnectFromBus(c.name()); }
};

std::optional<QString> activeProfile(QDBusConnection& c, int timeoutMs)
{
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    m << kService << QStringLiteral("ActiveProfile");
    const QDBusMessage reply = c.call(m, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant v = reply.arguments().first().value<QDBusVariant>().variant();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}
} // namespace

PowerProfilesSettings::PowerProfilesSettings(QString busAddress, int timeoutMs) : m_address(std::move(busAddress)), m_timeoutMs(timeoutMs)
{
}

QString PowerProfilesSettings::listing()
{
    Scoped s{connectionFor(m_address)};
    QString out = QStringLiteral("Battery Power:\n");
    if (s.c.isConnected()) {
        if (const auto profile = activeProfile(s.c, m_timeoutMs))
            out += QStringLiteral(" lowpowermode         %1\n").arg(*profile == QLatin1String("power-saver") ? 1 : 0);
    }
    out += QStringLiteral("AC Power:\n");
    return out;
}

bool PowerProfilesSettings::write(Source source, const QMap<QString, qint64>& values)
{
    if (source != Source::battery || values.isEmpty())
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key() != QLatin1String("lowpowermode") || (it.value() != 0 && it.value() != 1))
            return false;
    Scoped s{connectionFor(m_address)};
    if (!s.c.isConnected())
        return false;
    const auto current = activeProfile(s.c, m_timeoutMs);
    if (!current)
        return false;
    const bool saver = values.value(QStringLiteral("lowpowermode")) == 1;
    QString wanted = *current;
    if (saver)
        wanted = QStringLiteral("power-saver");
    else if (*current == QLatin1String("power-saver"))
        wanted = QStringLiteral("balanced");
    if (wanted == *current)
        return true;
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Set"));
    m << kService << QStringLiteral("ActiveProfile") << QVariant::fromValue(QDBusVariant(wanted));
    const QDBusMessage reply = s.c.call(m, QDBus::Block, m_timeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

namespace {
std::atomic<PowerSettings*> g_settings{nullptr};
}

PowerSettings& PowerSettings::shared()
{
    if (PowerSettings* s = g_settings.load(std::memory_order_acquire))
        return *s;
    // A run against a stand-in daemon names the bus it listens on.
    static PowerProfilesSettings machine(qEnvironmentVariable("SORVANA_POWER_PROFILES_BUS"));
    return machine;
}

void PowerSettings::setShared(PowerSettings* settings) { g_settings.store(settings, std::memory_order_release); }

} // namespace sz
