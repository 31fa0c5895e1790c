/*
 * Parses the kernel's mount table and reports how it changes. Text becomes a list of entries, and
 * two such lists are compared by mount point to find what came and went. The monitor keeps the
 * last table it saw, and each rescan reads a new one, replaces the old and emits the differences.
 * MountPoints works apart from this, on the table it was built with, and answers whether a path
 * crosses into another mount; it does not notice later mounts.
 */
#include "platform/VolumeMonitor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <unistd.h>

namespace sz {

namespace {

const QString kMountInfo = QStringLiteral("/proc/self/mountinfo");

// Mount points escape space, tab, newline and backslash as three octal digits.
QString unescapeOctal(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        // Needs three characters after the backslash: "My\040Disk" yields octal 040, which is 32,
        // a space. A sequence that is not octal is kept as written.
        if (c == '\\' && i + 3 < field.size()) {
            const QByteArray oct = field.mid(i + 1, 3);
            bool ok = false;
            const int v = oct.toInt(&ok, 8);
            if (ok && oct.size() == 3) {
                out.append(char(v));
                i += 3;
                continue;
            }
        }
        out.append(c);
    }
    return QString::fromUtf8(out);
}

// Rewinds first because the monitor reads the same open descriptor again on each rescan; without
// that, a second read would start at the old end and find nothing.
QByteArray readAllFrom(int fd)
{
    QByteArray all;
    ::lseek(fd, 0, SEEK_SET);
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        all.append(buf, int(n));
    }
    return all;
}

} // namespace

namespace Volumes {

QList<MountEntry> parseMountInfo(const QByteArray& text)
{
    QList<MountEntry> out;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const qsizetype sep = f.indexOf(QByteArray("-"));
        // In "36 35 8:1 / /mnt/a rw shared:1 - ext4 /dev/sda1 rw" the separator is field 7, so
        // type and source are fields 8 and 9. With no optional fields it is field 6, the lowest
        // place allowed. This also rejects -1, the result when there is no separator.
        if (f.size() < 7 || sep < 6 || sep + 2 >= f.size())
            continue;
        const QList<QByteArray> dev = f.at(2).split(':');
        if (dev.size() != 2)
            continue;
        bool okMaj = false, okMin = false;
        MountEntry e;
        e.major = dev.at(0).toUInt(&okMaj);
        e.minor = dev.at(1).toUInt(&okMin);
        if (!okMaj || !okMin)
            continue;
        e.mountPoint = unescapeOctal(f.at(4));
        e.fsType = QString::fromUtf8(f.at(sep + 1));
        e.source = unescapeOctal(f.at(sep + 2));
        out << e;
    }
    return out;
}

QList<MountEntry> mountTable(const QString& mountInfoPath)
{
    QFile f(mountInfoPath.isEmpty() ? kMountInfo : mountInfoPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // /proc files report a size of 0, so atEnd() holds before the first read: readAll() reads
    // until read() itself says the end.
    return parseMountInfo(f.readAll());
}

QStringList mountedVolumePaths(const QString& mountInfoPath)
{
    QStringList out;
    for (const MountEntry& e : mountTable(mountInfoPath))
        out << e.mountPoint;
    return out;
}

const QStringList& volumesRoots()
{
    static const QStringList roots{QStringLiteral("/media/"), QStringLiteral("/run/media/"), QStringLiteral("/mnt/")};
    return roots;
}

bool isUnderVolumesRoot(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    for (const QString& r : volumesRoots())
        if (clean.startsWith(r) && clean.size() > r.size())
            return true;
    return false;
}

// Swapping the arguments gives the mount points that went away. A path mounted twice is listed
// once, and a further mount on a known path is not listed.
QStringList newMountPoints(const QList<MountEntry>& before, const QList<MountEntry>& after)
{
    QSet<QString> known;
    for (const MountEntry& e : before)
        known.insert(e.mountPoint);
    QStringList out;
    for (const MountEntry& e : after)
        if (!known.contains(e.mountPoint) && !out.contains(e.mountPoint))
            out << e.mountPoint;
    return out;
}

namespace {

// Where the entry really lies: its folder's links resolved, its own name kept (an entry that is a
// link is the link, never where it points).
QString realLocation(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return clean;
    const QString folder = QFileInfo(clean.left(slash)).canonicalFilePath();
    // Cleaning is needed when the folder resolves to "/", since joining would then give "//name".
    return folder.isEmpty() ? clean : QDir::cleanPath(folder + clean.mid(slash));
}

// The character after the folder must be a slash, so "/mnt2" is not inside "/mnt". A folder is not
// inside itself.
bool strictlyInside(const QString& path, const QString& folder)
{
    return path.size() > folder.size() && path.startsWith(folder)
        && (folder.endsWith(QLatin1Char('/')) || path.at(folder.size()) == QLatin1Char('/'));
}

} // namespace

MountPoints::MountPoints(const QList<MountEntry>& table)
{
    for (const MountEntry& e : table)
        m_points.insert(QDir::cleanPath(e.mountPoint));
    m_sorted = QStringList(m_points.begin(), m_points.end());
    m_sorted.sort();
}

// Climbs from the path towards the root and stops at the first mount point. For root "/srv" and
// path "/srv/usb/a" it tests "/srv/usb/a", then "/srv/usb". The root itself is not tested, so
// being a mount point doesn't count against it. A missing root or a path outside it gives false.
bool MountPoints::onAnotherMount(const QString& path, const QString& root) const
{
    const QString realRoot = QFileInfo(QDir::cleanPath(root)).canonicalFilePath();
    QString p = realLocation(path);
    if (realRoot.isEmpty() || !strictlyInside(p, realRoot))
        return false;
    while (strictlyInside(p, realRoot)) {
        if (m_points.contains(p))
            return true;
        p = p.left(p.lastIndexOf(QLatin1Char('/')));
    }
    return false;
}

// Compares real paths but answers in the caller's spelling: if "/data" links to "/srv/data", a
// mount at "/srv/data/usb" is returned as "/data/usb".
QStringList MountPoints::inside(const QString& folder) const
{
    const QString given = QDir::cleanPath(folder);
    const QString canonical = QFileInfo(given).canonicalFilePath();
    const QString real = canonical.isEmpty() ? given : canonical;
    QStringList out;
    for (const QString& m : m_sorted)
        if (strictlyInside(m, real))
            out << given + m.mid(real.size());
    return out;
}

} // namespace Volumes

VolumeMonitor::VolumeMonitor(QString mountInfoPath, QObject* parent) : QObject(parent), m_path(std::move(mountInfoPath))
{
    if (m_path.isEmpty()) {
        // The kernel marks the mount table with an exceptional condition when it changes.
        m_fd = ::open(QFile::encodeName(kMountInfo).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd >= 0) {
            // This first table is the baseline, so volumes already mounted are not announced as
            // new.
            m_last = Volumes::parseMountInfo(readAllFrom(m_fd));
            m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Exception);
            connect(m_notifier.get(), &QSocketNotifier::activated, this, &VolumeMonitor::rescan);
        }
    } else {
        m_last = Volumes::mountTable(m_path);
    }
}

VolumeMonitor::~VolumeMonitor()
{
    // The notifier goes before the descriptor it watches is closed.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

VolumeMonitor& VolumeMonitor::shared()
{
    // Created in the thread of the first call, whose event loop must run for the notifier to fire.
    // It is never deleted.
    static VolumeMonitor* monitor = new VolumeMonitor();
    return *monitor;
}

namespace {

QSet<quint64> mountedDevices(const QList<MountEntry>& table)
{
    QSet<quint64> out;
    // Packs both numbers into one key, major in the upper half; the cast comes first because a
    // 32-bit value can't be shifted by 32.
    for (const MountEntry& e : table)
        if (e.source.startsWith(QLatin1String("/dev/")))
            out.insert((quint64(e.major) << 32) | e.minor);
    return out;
}

} // namespace

void VolumeMonitor::rescan()
{
    const QList<MountEntry> now = m_fd >= 0 ? Volumes::parseMountInfo(readAllFrom(m_fd)) : Volumes::mountTable(m_path);
    const QStringList added = Volumes::newMountPoints(m_last, now);
    const QStringList removed = Volumes::newMountPoints(now, m_last);
    const bool devicesChanged = mountedDevices(now) != mountedDevices(m_last);
    // Stored before the signals go out, so a slot that calls rescan() compares with the new table
    // and does not repeat these changes.
    m_last = now;
    for (const QString& p : removed)
        emit volumeUnmounted(p);
    for (const QString& p : added)
        emit volumeMounted(p);
    if (devicesChanged)
        emit mountedDevicesChanged();
}

} // namespace sz
