/*
 * Gathers facts about wireless links from separate sources: NetworkManager over D-Bus, sysfs, and
 * text the caller passes in. The D-Bus query goes from the device list to each Wi-Fi device's
 * active access point, then reads its name and strength. The two parsers do no input of their own
 * and leave a value unset when the text doesn't provide it.
 */
#include "platform/Wireless.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace sz::wireless {

namespace {

const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
constexpr uint kWifiDevice = 2; // NM_DEVICE_TYPE_WIFI

// Any failure, a timeout included, gives an invalid QVariant, which callers see as an empty path,
// string or number. The timeout covers this one call; a full query makes several for each Wi-Fi
// device, so its total wait can be many times longer.
QVariant property(QDBusConnection& bus, const QString& path, const QString& interface, const QString& name, int timeoutMs)
{
    QDBusMessage m = QDBusMessage::createMethodCall(
        kNetworkManager, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    m << interface << name;
    const QDBusMessage reply = bus.call(m, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QString objectPath(const QVariant& v)
{
    if (v.canConvert<QDBusObjectPath>())
        return v.value<QDBusObjectPath>().path();
    return {};
}

QList<QString> objectPaths(const QVariant& v)
{
    QList<QString> out;
    if (v.canConvert<QDBusArgument>()) {
        const QDBusArgument arg = v.value<QDBusArgument>();
        // The signature must be an array of object paths before anything is extracted, because the
        // loop below reads each element as exactly that type.
        if (arg.currentSignature() != QLatin1String("ao"))
            return out;
        arg.beginArray();
        while (!arg.atEnd()) {
            QDBusObjectPath p;
            arg >> p;
            out << p.path();
        }
        arg.endArray();
    }
    return out;
}

} // namespace

QList<ManagedWirelessLink> networkManagerLinks(const QString& busAddress, int timeoutMs)
{
    // A connection of this call's own, so a blocking call never waits on another thread's.
    const QString name = QStringLiteral("sz-nm-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QList<ManagedWirelessLink> out;
    {
        QDBusConnection bus = busAddress.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, name)
                                                   : QDBusConnection::connectToBus(busAddress, name);
        if (bus.isConnected()) {
            const QDBusMessage call = QDBusMessage::createMethodCall(
                kNetworkManager, QStringLiteral("/org/freedesktop/NetworkManager"), kNetworkManager, QStringLiteral("GetDevices"));
            const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
            const QList<QString> devices = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                ? objectPaths(reply.arguments().first())
                : QList<QString>();
            const QString device = kNetworkManager + QStringLiteral(".Device");
            for (const QString& path : devices) {
                bool ok = false;
                if (property(bus, path, device, QStringLiteral("DeviceType"), timeoutMs).toUInt(&ok) != kWifiDevice || !ok)
                    continue;
                const QString ap = objectPath(
                    property(bus, path, device + QStringLiteral(".Wireless"), QStringLiteral("ActiveAccessPoint"), timeoutMs));
                // D-Bus has no null object path, so "/" stands for no access point: the device is
                // not connected.
                if (ap.isEmpty() || ap == QLatin1String("/"))
                    continue;
                ManagedWirelessLink link;
                link.interface = property(bus, path, device, QStringLiteral("Interface"), timeoutMs).toString();
                const QString apInterface = kNetworkManager + QStringLiteral(".AccessPoint");
                // An SSID is raw bytes, not text, and is decoded here as UTF-8. If it is empty or
                // can't be read, the link is still reported, with its name left unset.
                const QByteArray ssid = property(bus, ap, apInterface, QStringLiteral("Ssid"), timeoutMs).toByteArray();
                if (!ssid.isEmpty())
                    link.ssid = QString::fromUtf8(ssid);
                const QVariant strength = property(bus, ap, apInterface, QStringLiteral("Strength"), timeoutMs);
                if (strength.isValid() && strength.canConvert<uint>())
                    link.strengthPercent = std::min<qint64>(strength.toUInt(), 100);
                out << link;
            }
        }
    }
    // Comes after the inner block so that `bus` is already gone: the connection closes only once
    // no QDBusConnection object refers to it. Each call uses a new name, so skipping this would
    // leave one connection behind per call.
    QDBusConnection::disconnectFromBus(name);
    return out;
}

QStringList interfaces(const QString& sysRoot)
{
    QStringList out;
    const QString base = sysRoot + QStringLiteral("/class/net");
    // The entries are links to device directories, and one that holds a "wireless" folder is a
    // wireless interface. The result is sorted by name.
    for (const QString& name : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name))
        if (QFileInfo(base + QLatin1Char('/') + name + QStringLiteral("/wireless")).isDir())
            out.append(name);
    return out;
}

WirelessLink parseIwLink(const QString& text)
{
    WirelessLink link;
    // Text that doesn't begin this way, such as "Not connected.", gives a link with nothing set.
    if (!text.startsWith(QLatin1String("Connected to")))
        return link;
    for (const QString& raw : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        // The label is matched on the trimmed line because the output is indented, but the name is
        // cut from the raw line, so spaces at its end survive.
        if (line.startsWith(QLatin1String("SSID:"))) {
            // The name as printed after the label's single space; names may hold anything.
            QString name = raw.mid(raw.indexOf(QLatin1String("SSID:")) + 5);
            if (name.startsWith(QLatin1Char(' ')))
                name.remove(0, 1);
            if (!name.isEmpty())
                link.ssid = name;
        } else if (line.startsWith(QLatin1String("signal:"))) {
            const QStringList words = line.mid(7).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool ok = false;
            // For "signal: -52 dBm" the first word is "-52". With nothing after the label,
            // value(0) is an empty string, the conversion fails and the signal stays unset.
            const qint64 v = words.value(0).toLongLong(&ok);
            link.signalDbm = ok ? std::optional(v) : std::nullopt;
        }
    }
    return link;
}

// Finds the line whose text before the colon is the interface; header lines don't match. From
// "wlan0: 0000 58. -52. -95." the fourth field is "-95.", and without its dot it gives -95. The
// first matching line decides, even when it is too short or not a number.
std::optional<qint64> parseNoise(const QString& procNetWireless, const QString& interface)
{
    for (const QString& raw : procNetWireless.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = raw.indexOf(QLatin1Char(':'));
        if (colon < 0 || raw.left(colon).trimmed() != interface)
            continue;
        const QStringList f = raw.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 4)
            return std::nullopt;
        QString noise = f[3];
        if (noise.endsWith(QLatin1Char('.')))
            noise.chop(1);
        bool ok = false;
        const qint64 v = noise.toLongLong(&ok);
        // Both -256 and 0 are taken as no reading, so a caller never gets them as a noise level.
        if (!ok || v == -256 || v == 0)
            return std::nullopt;
        return v;
    }
    return std::nullopt;
}

} // namespace sz::wireless
