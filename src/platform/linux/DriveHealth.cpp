#include "platform/DriveHealth.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace sz {

std::optional<std::pair<unsigned, unsigned>> deviceNumbers(const QString& deviceNode)
{
    struct stat st {};
    if (::stat(QFile::encodeName(deviceNode).constData(), &st) != 0 || !S_ISBLK(st.st_mode))
        return std::nullopt;
    return std::pair{static_cast<unsigned>(major(st.st_rdev)), static_cast<unsigned>(minor(st.st_rdev))};
}

std::optional<WholeDisk> wholeDiskOf(unsigned maj, unsigned min, const QString& sysRoot)
{
    QString dir = QFileInfo(sysRoot + QStringLiteral("/dev/block/%1:%2").arg(maj).arg(min)).canonicalFilePath();
    for (int depth = 0; depth < 8 && !dir.isEmpty(); ++depth) {
        // Device mapper: the first device below.
        const QStringList slaves = QDir(dir + QStringLiteral("/slaves")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        if (!slaves.isEmpty()) {
            dir = QFileInfo(dir + QStringLiteral("/slaves/") + slaves.first()).canonicalFilePath();
            continue;
        }
        if (QFileInfo::exists(dir + QStringLiteral("/partition"))) {
            dir = QFileInfo(dir).absolutePath();
            continue;
        }
        WholeDisk d;
        d.name = QFileInfo(dir).fileName();
        QFile f(dir + QStringLiteral("/queue/rotational"));
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray v = f.read(8).trimmed();
            if (v == "1" || v == "0")
                d.rotational = v == "1";
        }
        return d;
    }
    return std::nullopt;
}

std::optional<QString> UDisksSmartStatus::status(const QString& diskName)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || diskName.isEmpty())
        return std::nullopt;
    const QString service = QStringLiteral("org.freedesktop.UDisks2");
    const int timeout = static_cast<int>(m_timeout.count());
    auto get = [&](const QString& path, const QString& iface, const QString& prop) -> QVariant {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        m << iface << prop;
        const QDBusMessage r = bus.call(m, QDBus::Block, timeout);
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
            return {};
        return r.arguments().first().value<QDBusVariant>().variant();
    };
    QString safe = diskName;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    const QVariant drive = get(QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + safe,
        QStringLiteral("org.freedesktop.UDisks2.Block"), QStringLiteral("Drive"));
    const QString drivePath = drive.value<QDBusObjectPath>().path();
    if (drivePath.isEmpty() || drivePath == QLatin1String("/"))
        return std::nullopt;
    const QString ata = QStringLiteral("org.freedesktop.UDisks2.Drive.Ata");
    if (!get(drivePath, ata, QStringLiteral("SmartSupported")).toBool() || !get(drivePath, ata, QStringLiteral("SmartEnabled")).toBool())
        return std::nullopt;
    const QVariant failing = get(drivePath, ata, QStringLiteral("SmartFailing"));
    if (!failing.isValid())
        return std::nullopt;
    return failing.toBool() ? QStringLiteral("Failing") : QStringLiteral("Verified");
}

} // namespace sz
