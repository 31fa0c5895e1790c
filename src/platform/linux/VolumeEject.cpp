#include "platform/VolumeEject.h"

#include "platform/ProcessRunner.h"
#include "platform/VolumeMonitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>

#include <atomic>

namespace sz {

namespace {

std::atomic<VolumeEject*> g_shared{nullptr};
const QString kService = QStringLiteral("org.freedesktop.UDisks2");

// UDisks2 names block objects after the kernel name, escaping every byte other than
// letters, digits and "_" as "_" plus two hex digits.
QString objectName(const QString& kernelName)
{
    QString out;
    for (const char c : kernelName.toUtf8()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += QLatin1Char(c);
        else
            out += QStringLiteral("_%1").arg(uchar(c), 2, 16, QLatin1Char('0'));
    }
    return out;
}

QString kernelNameOf(const QString& mountPoint)
{
    for (const MountEntry& e : Volumes::mountTable())
        if (e.mountPoint == mountPoint) {
            if (e.major != 0) {
                const QString link = QStringLiteral("/sys/dev/block/%1:%2").arg(e.major).arg(e.minor);
                const QString real = QFileInfo(link).canonicalFilePath();
                if (!real.isEmpty())
                    return QFileInfo(real).fileName();
            }
            if (e.source.startsWith(QLatin1String("/dev/"))) {
                const QString node = QFileInfo(e.source).canonicalFilePath();
                return QFileInfo(node.isEmpty() ? e.source : node).fileName();
            }
        }
    return {};
}

QVariant property(const QString& path, const QString& iface, const QString& name)
{
    QDBusInterface props(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::systemBus());
    QDBusReply<QDBusVariant> r = props.call(QStringLiteral("Get"), iface, name);
    return r.isValid() ? r.value().variant() : QVariant();
}

VolumeEject::Result umountFallback(const QString& mountPoint)
{
    ProcessRunner::Options o;
    o.timeout = std::chrono::seconds(60);
    const ProcessResult r = ProcessRunner::shared().run(QStringLiteral("umount"), {mountPoint}, o);
    if (!r.started)
        return {false, r.errorText};
    if (r.exitedNormally && r.exitCode == 0)
        return {true, {}};
    QString why = QString::fromUtf8(r.standardError).trimmed();
    if (why.isEmpty())
        why = QStringLiteral("umount failed");
    return {false, why};
}

} // namespace

VolumeEject& VolumeEject::shared()
{
    static UDisksVolumeEject system;
    VolumeEject* e = g_shared.load(std::memory_order_acquire);
    return e ? *e : system;
}

void VolumeEject::setShared(VolumeEject* eject) { g_shared.store(eject, std::memory_order_release); }

VolumeEject::Result UDisksVolumeEject::unmountAndEject(const QString& mountPoint)
{
    const QString clean = QDir::cleanPath(mountPoint);
    QDBusConnection bus = QDBusConnection::systemBus();
    const bool udisks = bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
    const QString kernel = kernelNameOf(clean);
    if (!udisks || kernel.isEmpty())
        return umountFallback(clean);

    const QString block = QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + objectName(kernel);
    QDBusInterface fs(kService, block, QStringLiteral("org.freedesktop.UDisks2.Filesystem"), bus);
    fs.setTimeout(120000);
    QDBusMessage reply = fs.call(QStringLiteral("Unmount"), QVariantMap{});
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {false, reply.errorMessage()};

    // The medium is unmounted; now let the drive go where it can.
    const QVariant drive = property(block, QStringLiteral("org.freedesktop.UDisks2.Block"), QStringLiteral("Drive"));
    const QString drivePath = drive.value<QDBusObjectPath>().path();
    if (drivePath.isEmpty() || drivePath == QLatin1String("/"))
        return {true, {}};
    const QString driveIface = QStringLiteral("org.freedesktop.UDisks2.Drive");
    QDBusInterface d(kService, drivePath, driveIface, bus);
    d.setTimeout(120000);
    QString method;
    if (property(drivePath, driveIface, QStringLiteral("CanPowerOff")).toBool())
        method = QStringLiteral("PowerOff");
    else if (property(drivePath, driveIface, QStringLiteral("Ejectable")).toBool())
        method = QStringLiteral("Eject");
    if (method.isEmpty())
        return {true, {}};
    reply = d.call(method, QVariantMap{});
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {false, reply.errorMessage()};
    return {true, {}};
}

} // namespace sz
