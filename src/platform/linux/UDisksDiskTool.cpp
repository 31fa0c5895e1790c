// The machine's DiskTool: UDisks2 on the system bus, with the mount table and sysfs where UDisks2
// is not running; drive health from the shared S.M.A.R.T. reader (UDisks2's ATA interface, else
// smartctl through the privileged helper's read-only verb); file-system checks through the helper.
#include "platform/DiskTool.h"

#include "platform/AdminShell.h"
#include "platform/DriveHealth.h"
#include "platform/VolumeEject.h"
#include "platform/linux/DiskToolMapping.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <mutex>

#include <sys/statvfs.h>

namespace sz {

namespace {

std::atomic<DiskTool*> g_shared{nullptr};
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
constexpr int kBusTimeoutMs = 15000;

QString bytesText(const QByteArray& b)
{
    QByteArray t = b;
    while (t.endsWith('\0'))
        t.chop(1);
    return QString::fromLocal8Bit(t);
}

// One property value of GetManagedObjects as the mapping reads it.
QVariant plainValue(const QString& name, const QVariant& v)
{
    if (v.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument arg = v.value<QDBusArgument>();
        if (name == QLatin1String("MountPoints") || name == QLatin1String("Symlinks")) {
            QStringList out;
            arg.beginArray();
            while (!arg.atEnd()) {
                QByteArray b;
                arg >> b;
                out << bytesText(b);
            }
            arg.endArray();
            return out;
        }
        return {};
    }
    if (v.userType() == qMetaTypeId<QDBusObjectPath>())
        return v.value<QDBusObjectPath>().path();
    if (v.typeId() == QMetaType::QByteArray)
        return bytesText(v.toByteArray());
    return v;
}

std::optional<disktool::ObjectMap> managedObjects()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService).value())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/UDisks2"),
        QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    disktool::ObjectMap out;
    const QDBusArgument arg = reply.arguments().first().value<QDBusArgument>();
    arg.beginMap();
    while (!arg.atEnd()) {
        arg.beginMapEntry();
        QDBusObjectPath path;
        arg >> path;
        QMap<QString, QVariantMap> ifaces;
        arg.beginMap();
        while (!arg.atEnd()) {
            arg.beginMapEntry();
            QString iface;
            arg >> iface;
            QVariantMap props;
            arg.beginMap();
            while (!arg.atEnd()) {
                arg.beginMapEntry();
                QString name;
                QDBusVariant value;
                arg >> name >> value;
                props.insert(name, plainValue(name, value.variant()));
                arg.endMapEntry();
            }
            arg.endMap();
            ifaces.insert(iface, props);
            arg.endMapEntry();
        }
        arg.endMap();
        out.insert(path.path(), ifaces);
        arg.endMapEntry();
    }
    arg.endMap();
    return out;
}

QString objectForDevice(const disktool::ObjectMap& objects, const QString& deviceNode, const QString& iface)
{
    for (auto it = objects.cbegin(); it != objects.cend(); ++it)
        if (it->value(QStringLiteral("org.freedesktop.UDisks2.Block")).value(QStringLiteral("Device")).toString() == deviceNode
            && it->contains(iface))
            return it.key();
    return {};
}

// A stable name of a mounted file system where its UUID cannot be read: the file-system id the
// kernel derives from it.
QString fsidOf(const QString& mountPoint)
{
    struct statvfs s {};
    if (::statvfs(mountPoint.toLocal8Bit().constData(), &s) != 0 || s.f_fsid == 0)
        return {};
    return QStringLiteral("fsid-%1").arg(qulonglong(s.f_fsid), 16, 16, QLatin1Char('0'));
}

class UDisksDiskTool final : public DiskTool {
public:
    Answer<QVariantMap> listing() override
    {
        if (const auto objects = managedObjects())
            return {disktool::listing(*objects), {}};
        return {disktool::fallbackListing({}, QStringLiteral("/sys")), {}};
    }

    Answer<QVariantMap> info(const QString& target) override
    {
        const auto objects = managedObjects();
        std::optional<QVariantMap> m = objects ? disktool::info(*objects, target)
                                               : disktool::fallbackInfo(target, {}, QStringLiteral("/sys"));
        if (!m)
            return {std::nullopt, {1, QStringLiteral("No device answers to %1.").arg(target)}};
        const QString mount = m->value(QStringLiteral("MountPoint")).toString();
        if (!m->contains(QStringLiteral("VolumeUUID")) && !mount.isEmpty()) {
            const QString fsid = fsidOf(mount);
            if (!fsid.isEmpty())
                m->insert(QStringLiteral("VolumeUUID"), fsid);
        }
        // Health belongs to the whole disk.
        const QString name = m->value(QStringLiteral("DeviceIdentifier")).toString();
        if (m->value(QStringLiteral("ParentWholeDisk")).toString() == name) {
            const QVariantMap health = this->health(objects, name);
            for (auto it = health.cbegin(); it != health.cend(); ++it)
                m->insert(it.key(), it.value());
        }
        return {m, {}};
    }

    Connection connection(const QString& kernelName) override { return disktool::sysfsConnection(QStringLiteral("/sys"), kernelName); }

    std::optional<Capacity> capacity(const QString& mountPoint) override
    {
        struct statvfs s {};
        if (::statvfs(mountPoint.toLocal8Bit().constData(), &s) != 0 || s.f_blocks == 0)
            return std::nullopt;
        Capacity c;
        c.total = qint64(s.f_blocks) * qint64(s.f_frsize);
        c.available = qint64(s.f_bavail) * qint64(s.f_frsize);
        c.reserved = s.f_bfree > s.f_bavail ? qint64(s.f_bfree - s.f_bavail) * qint64(s.f_frsize) : 0;
        return c;
    }

    ActionResult mount(const QString& deviceNode) override { return filesystemCall(deviceNode, QStringLiteral("Mount")); }
    ActionResult unmount(const QString& deviceNode) override { return filesystemCall(deviceNode, QStringLiteral("Unmount")); }

    ActionResult eject(const QString& deviceNode, const QString& mountPoint) override
    {
        ActionResult r;
        if (mountPoint.isEmpty()) {
            r.output = QStringLiteral("%1 is not mounted.").arg(deviceNode);
            return r;
        }
        const VolumeEject::Result e = VolumeEject::shared().unmountAndEject(mountPoint);
        r.ran = e.ok;
        r.exitCode = e.ok ? 0 : 1;
        r.output = e.ok ? QStringLiteral("%1 ejected.").arg(deviceNode) : e.error;
        return r;
    }

    ActionResult checkFileSystem(const QString& deviceNode, CheckMode mode) override
    {
        ActionResult r;
        const AdminShell::Outcome o = AdminShell::shared().run(
            mode == CheckMode::Verify ? AdminShell::Verb::VerifyFileSystem : AdminShell::Verb::RepairFileSystem, {deviceNode},
            std::chrono::minutes(30));
        if (o.status != AdminShell::Outcome::Status::Completed || o.records.isEmpty()) {
            r.output = o.message.isEmpty() ? QStringLiteral("The check could not be run.") : o.message;
            return r;
        }
        const AdminShell::Record& rec = o.records.first();
        if (rec.status != AdminShell::Record::Status::Ok) {
            r.output = rec.detail;
            return r;
        }
        const qsizetype nl = rec.detail.indexOf(QLatin1Char('\n'));
        bool ok = false;
        const int code = rec.detail.left(nl < 0 ? rec.detail.size() : nl).toInt(&ok);
        if (!ok) {
            r.output = rec.detail;
            return r;
        }
        r.ran = true;
        r.exitCode = code;
        r.output = nl < 0 ? QString() : rec.detail.mid(nl + 1);
        return r;
    }

private:
    // The drive health, through the reader the monitor uses too; the objects just read already
    // hold UDisks2's ATA answer.
    QVariantMap health(const std::optional<disktool::ObjectMap>& objects, const QString& kernelName)
    {
        if (!objects)
            return SmartReader::shared().health(kernelName);
        const QVariantMap ata = disktool::ataHealth(*objects, kernelName);
        return ata.isEmpty() ? SmartReader::shared().helperHealth(kernelName) : ata;
    }

    ActionResult filesystemCall(const QString& deviceNode, const QString& method)
    {
        ActionResult r;
        const auto objects = managedObjects();
        if (!objects) {
            r.output = QStringLiteral("The disk service (UDisks2) is not running.");
            return r;
        }
        const QString path = objectForDevice(*objects, deviceNode, QStringLiteral("org.freedesktop.UDisks2.Filesystem"));
        if (path.isEmpty()) {
            r.output = QStringLiteral("%1 holds no file system that can be mounted.").arg(deviceNode);
            return r;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(kService, path, QStringLiteral("org.freedesktop.UDisks2.Filesystem"), method);
        call << QVariantMap{};
        const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 60000);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            r.output = reply.errorMessage();
            r.busy = reply.errorName() == QLatin1String("org.freedesktop.UDisks2.Error.DeviceBusy");
            return r;
        }
        r.ran = true;
        r.exitCode = 0;
        r.output = method == QLatin1String("Mount") && !reply.arguments().isEmpty()
            ? QStringLiteral("Mounted %1 at %2").arg(deviceNode, reply.arguments().first().toString())
            : QStringLiteral("%1 %2").arg(
                deviceNode, method == QLatin1String("Mount") ? QStringLiteral("mounted") : QStringLiteral("unmounted"));
        return r;
    }
};

} // namespace

DiskTool& DiskTool::shared()
{
    static DiskTool* machine = []() -> DiskTool* {
        // Check runs of the application on fixture volumes name their file here.
        const QString fixture = qEnvironmentVariable("SORVANA_DISK_FIXTURE");
        if (!fixture.isEmpty())
            return disktool::makeFixtureDiskTool(fixture).release();
        return new UDisksDiskTool;
    }();
    DiskTool* t = g_shared.load();
    return t ? *t : *machine;
}

void DiskTool::setShared(DiskTool* tool) { g_shared.store(tool); }

} // namespace sz
