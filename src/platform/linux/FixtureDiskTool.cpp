// A stand-in disk tool for check runs of the application on fixture volumes, chosen by
// SORVANA_DISK_FIXTURE=<volumes.json> (see DiskToolMapping.h for the file's shape). Actions change
// nothing on any disk: mount and unmount succeed, an ejected volume leaves the listing, and a
// file-system check answers what the file says.
#include "platform/linux/DiskToolMapping.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <memory>
#include <mutex>

namespace sz::disktool {

namespace {

// The constructor fills everything from the file once; afterwards m_ejected is the one member that
// changes. The mutex keeps an eject from running into a listing or a lookup on another thread.
class FixtureDiskTool final : public DiskTool {
public:
    explicit FixtureDiskTool(const QString& file)
    {
        QFile f(file);
        // A file that can't be opened or parsed leaves the root empty, so the loops below add
        // nothing and the tool reports no volumes.
        const QJsonObject root = f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
        for (const QJsonValue& v : root.value(QLatin1String("volumes")).toArray()) {
            const QVariantMap info = v.toObject().toVariantMap();
            const QString id = info.value(QStringLiteral("DeviceIdentifier")).toString();
            if (id.isEmpty())
                continue;
            // The hash has no order of its own, so this list keeps the file's order for listing
            // and lookup. Each identifier in it also has an entry in m_infos.
            m_order << id;
            m_infos.insert(id, info);
        }
        const QJsonObject caps = root.value(QLatin1String("capacities")).toObject();
        for (auto it = caps.begin(); it != caps.end(); ++it) {
            // Reading past the end of the array gives an undefined value that converts to 0, so
            // [100, 40] becomes 100, 40, 0, 0.
            const QJsonArray a = it.value().toArray();
            // [total, available, purgeable] and, where given, the reserve for root.
            m_capacities.insert(it.key(),
                Capacity{qint64(a.at(0).toDouble()), qint64(a.at(1).toDouble()), qint64(a.at(2).toDouble()), qint64(a.at(3).toDouble())});
        }
        const QJsonObject conns = root.value(QLatin1String("connections")).toObject();
        for (auto it = conns.begin(); it != conns.end(); ++it) {
            const QJsonObject c = it.value().toObject();
            Connection conn;
            // A missing key or a value that isn't a string stays unset, which keeps it distinct
            // from an empty string.
            const auto text = [&](const char* key) -> std::optional<QString> {
                const QJsonValue x = c.value(QLatin1String(key));
                return x.isString() ? std::optional<QString>(x.toString()) : std::nullopt;
            };
            conn.usbVersion = text("usbVersion");
            conn.hostPort = text("hostPort");
            conn.productName = text("productName");
            m_connections.insert(it.key(), conn);
        }
        const QJsonObject check = root.value(QLatin1String("check")).toObject();
        m_checkExit = check.value(QLatin1String("exitCode")).toInt(0);
        // Without a "check" object the answer is exit code 0 with this text.
        m_checkOutput = check.value(QLatin1String("output")).toString(QStringLiteral("The file system is clean."));
    }

    Answer<QVariantMap> listing() override
    {
        std::lock_guard g(m_mutex);
        QVariantList all;
        for (const QString& id : m_order)
            if (!m_ejected.contains(id))
                all << QVariantMap{{QStringLiteral("DeviceIdentifier"), id}, {QStringLiteral("Content"), QStringLiteral("Linux")}};
        return {QVariantMap{{QStringLiteral("AllDisksAndPartitions"), all}}, {}};
    }

    Answer<QVariantMap> info(const QString& target) override
    {
        std::lock_guard g(m_mutex);
        // "/dev/sda1" and "sda1" both become "sda1", the form of the identifiers. A mount point
        // such as "/mnt/a" keeps its slash, which is how the match below tells it from a device
        // name.
        const QString key = target.startsWith(QLatin1String("/dev/")) ? target.mid(5) : target;
        for (const QString& id : m_order) {
            const QVariantMap& m = m_infos[id];
            // An ejected volume answers neither to its identifier nor to its mount point.
            if (m_ejected.contains(id))
                continue;
            if (id == key || (key.startsWith(QLatin1Char('/')) && m.value(QStringLiteral("MountPoint")).toString() == key))
                return {m, {}};
        }
        return {std::nullopt, {1, QStringLiteral("No device answers to %1.").arg(target)}};
    }

    Connection connection(const QString& kernelName) override
    {
        std::lock_guard g(m_mutex);
        // An unknown name gives a default Connection with its texts unset.
        return m_connections.value(kernelName);
    }

    std::optional<Capacity> capacity(const QString& mountPoint) override
    {
        std::lock_guard g(m_mutex);
        const auto it = m_capacities.constFind(mountPoint);
        return it == m_capacities.cend() ? std::nullopt : std::optional<Capacity>(*it);
    }

    // Neither action touches the stored info, so the mount point that info() reports is the same
    // before and after.
    ActionResult mount(const QString& deviceNode) override { return {true, 0, deviceNode + QStringLiteral(" mounted"), false}; }
    ActionResult unmount(const QString& deviceNode) override { return {true, 0, deviceNode + QStringLiteral(" unmounted"), false}; }

    ActionResult eject(const QString& deviceNode, const QString&) override
    {
        std::lock_guard g(m_mutex);
        // Stored without "/dev/" so that it matches the identifiers in m_order. Nothing takes a
        // name out again: the volume stays gone for the life of this object, and ejecting twice
        // changes nothing more.
        m_ejected.insert(deviceNode.startsWith(QLatin1String("/dev/")) ? deviceNode.mid(5) : deviceNode);
        return {true, 0, deviceNode + QStringLiteral(" ejected."), false};
    }

    ActionResult checkFileSystem(const QString&, CheckMode) override
    {
        std::lock_guard g(m_mutex);
        // The leading true stays even with a nonzero exit code from the file, so a caller has to
        // look at the code for the outcome of the check.
        return {true, m_checkExit, m_checkOutput, false};
    }

private:
    std::mutex m_mutex;
    QStringList m_order;
    QHash<QString, QVariantMap> m_infos;
    QHash<QString, Capacity> m_capacities;
    QHash<QString, Connection> m_connections;
    QSet<QString> m_ejected;
    int m_checkExit = 0;
    QString m_checkOutput;
};

} // namespace

std::unique_ptr<DiskTool> makeFixtureDiskTool(const QString& file) { return std::make_unique<FixtureDiskTool>(file); }

} // namespace sz::disktool
