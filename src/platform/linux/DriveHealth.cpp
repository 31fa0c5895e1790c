/*
 * Finds the whole disk under a block device and reads a disk's S.M.A.R.T. health.
 * SmartReader::health asks the ATA source first, by default UDisks2 on the system bus, and turns
 * to the administrator helper only when that answer is empty. Helper answers are kept per disk
 * name; m_mutex guards them together with the set of reads in progress. ReaderSmartStatus reduces
 * the result to its status text.
 */
#include "platform/DriveHealth.h"

#include "platform/AdminShell.h"
#include "platform/Clock.h"
#include "platform/linux/DiskToolMapping.h"

#include <QDBusArgument>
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
    // st_rdev is the device the node stands for; st_dev would be the file system that holds the
    // node.
    return std::pair{static_cast<unsigned>(major(st.st_rdev)), static_cast<unsigned>(minor(st.st_rdev))};
}

std::optional<WholeDisk> wholeDiskOf(unsigned maj, unsigned min, const QString& sysRoot)
{
    QString dir = QFileInfo(sysRoot + QStringLiteral("/dev/block/%1:%2").arg(maj).arg(min)).canonicalFilePath();
    // Goes down one layer per pass. For dm-0 on sda2, the first pass moves to sda2, the second
    // sees its "partition" file and moves to the parent directory sda, and the third returns sda.
    // Nothing is returned if eight passes do not reach a disk.
    for (int depth = 0; depth < 8 && !dir.isEmpty(); ++depth) {
        // Device mapper: the first device below.
        const QStringList slaves
            = QDir(dir + QStringLiteral("/slaves")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        if (!slaves.isEmpty()) {
            // Entries in slaves are links, and resolving them gives the real directory, whose
            // parent is the disk. A device built on several others is represented by the first in
            // name order.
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
            // Other content leaves rotational at its default, so an unclear file is not taken for
            // either kind.
            if (v == "1" || v == "0")
                d.rotational = v == "1";
        }
        return d;
    }
    return std::nullopt;
}

namespace {

// UDisks2's ATA health of one disk, asked property by property (far less than all its objects).
QVariantMap udisksAtaHealth(const QString& diskName)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || diskName.isEmpty())
        return {};
    const QString service = QStringLiteral("org.freedesktop.UDisks2");
    constexpr int kTimeoutMs = 5000;
    auto getAll = [&](const QString& path, const QString& iface) -> QVariantMap {
        QDBusMessage m = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        m << iface;
        // Blocks the calling thread for up to five seconds; with the two calls below, one lookup
        // can take up to ten.
        const QDBusMessage r = bus.call(m, QDBus::Block, kTimeoutMs);
        if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
            return {};
        return qdbus_cast<QVariantMap>(r.arguments().first());
    };
    QString safe = diskName;
    for (QChar& c : safe)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    const QString blockPath = QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + safe;
    const QString blockIface = QStringLiteral("org.freedesktop.UDisks2.Block");
    const QVariantMap block = getAll(blockPath, blockIface);
    // A D-Bus reply carries Drive as an object path type, so it is unwrapped here and stored as
    // plain text below, where ataHealth reads it with toString().
    const QString drivePath = block.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
    if (drivePath.isEmpty() || drivePath == QLatin1String("/"))
        return {};
    const QString ataIface = QStringLiteral("org.freedesktop.UDisks2.Drive.Ata");
    const QVariantMap ata = getAll(drivePath, ataIface);
    if (ata.isEmpty())
        return {};
    // The same objects the disk tool maps, so both read one rule.
    disktool::ObjectMap objects;
    objects[blockPath][blockIface] = QVariantMap{
        {QStringLiteral("Device"), QString(QStringLiteral("/dev/") + diskName)}, {QStringLiteral("Drive"), drivePath}};
    objects[drivePath][ataIface] = ata;
    return disktool::ataHealth(objects, diskName);
}

} // namespace

SmartReader::SmartReader() : SmartReader(Sources{}) {}

SmartReader::SmartReader(Sources sources) : m_s(std::move(sources))
{
    // health calls m_s.ata without a check, so it has to be set here when the caller gave none.
    if (!m_s.ata)
        m_s.ata = udisksAtaHealth;
}

SmartReader& SmartReader::shared()
{
    static SmartReader reader;
    return reader;
}

QVariantMap SmartReader::health(const QString& diskName)
{
    if (diskName.isEmpty())
        return {};
    const QVariantMap ata = m_s.ata(diskName);
    // Empty is the signal to go on, as for NVMe disks, which have no ATA interface in UDisks2.
    if (!ata.isEmpty())
        return ata;
    return helperHealth(diskName);
}

QVariantMap SmartReader::helperHealth(const QString& diskName)
{
    if (diskName.isEmpty())
        return {};
    AdminShell& shell = m_s.shell ? *m_s.shell : AdminShell::shared();
    // A program run from the build tree has no installed helper: nothing to ask.
    if (shell.availability() != AdminShell::Availability::Available)
        return {};
    const Clock& clock = m_s.clock ? *m_s.clock : Clock::system();
    QDateTime now;
    {
        std::unique_lock g(m_mutex);
        // Each wake-up reads the clock and the stored answer anew, so a waiter either finds a
        // fresh answer or starts a read itself. An answer dated after the current time, as when
        // the clock was set back, counts as stale.
        for (;;) {
            now = clock.now();
            const auto it = m_helperAnswers.constFind(diskName);
            if (it != m_helperAnswers.cend() && it->first.secsTo(now) >= 0 && it->first.secsTo(now) < m_s.keepFor.count())
                return it->second;
            // The storage screen's refresh and the monitor's tick can ask at once: one of them
            // reads, the other takes its answer.
            if (!m_reading.contains(diskName))
                break;
            m_answered.wait(g);
        }
        // Marked under the same lock as the check, so two callers cannot both start a read of one
        // disk. The lock is released before the helper runs, which leaves other disks free to be
        // read meanwhile.
        m_reading.insert(diskName);
    }
    const AdminShell::Outcome o = shell.run(AdminShell::Verb::SmartRead, {QStringLiteral("/dev/") + diskName}, std::chrono::seconds(20));
    QVariantMap out;
    if (o.status == AdminShell::Outcome::Status::Completed && !o.records.isEmpty()
        && o.records.first().status == AdminShell::Record::Status::Ok)
        out = disktool::smartctlHealth(o.records.first().detail.toUtf8());
    {
        std::lock_guard g(m_mutex);
        // An empty result is kept too, so a disk without an answer is not asked again until
        // keepFor has passed. Its age counts from before the read began.
        m_helperAnswers.insert(diskName, {now, out});
        m_reading.remove(diskName);
    }
    // Waiters for different disks share this condition, so waking just one could pick a caller
    // whose disk is not the one that finished.
    m_answered.notify_all();
    return out;
}

std::optional<QString> ReaderSmartStatus::status(const QString& diskName)
{
    const QString s = m_reader.health(diskName).value(QStringLiteral("SMARTStatus")).toString();
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

} // namespace sz
