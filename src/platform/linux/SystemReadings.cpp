/*
 * Reads CPU, memory, network, uptime, disk and address figures from Linux kernel files and system
 * calls. The kernel file paths are built below m_root, so a prepared folder can stand in for the
 * real root. The readings polled from proc go through readKept, which keeps a descriptor open per
 * file, and then through a parser that works on plain text. The static readings ask the running
 * system directly and ignore m_root. One mutex guards the kept descriptors and the cached
 * interface lists; reading and parsing happen outside it.
 */
#include "platform/SystemReadings.h"

#include "platform/linux/KernelFiles.h"

#include <QDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sz {

namespace {

// The lines of `text` whose key (the text before `separator`) is one of `keys`.
QByteArray keepLines(const QByteArray& text, const QList<QByteArray>& keys, char separator)
{
    QByteArray out;
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!eol)
            eol = end;
        const char* sep = static_cast<const char*>(std::memchr(p, separator, static_cast<size_t>(eol - p)));
        if (sep) {
            const qsizetype keyLength = sep - p;
            // The length is compared too, so the key must match whole: "MemFree" does not pick up
            // a line whose key is "MemFreeExtra".
            for (const QByteArray& k : keys)
                if (k.size() == keyLength && std::memcmp(k.constData(), p, static_cast<size_t>(keyLength)) == 0) {
                    out.append(p, eol - p);
                    out.append('\n');
                    break;
                }
        }
        // After a last line without a newline this steps beyond end, which ends the loop.
        p = eol + 1;
    }
    return out;
}

} // namespace

SystemReadings::SystemReadings(QString root) : m_root(std::move(root))
{
    // "/data/root//" becomes "/data/root", while a lone "/" is kept; path() treats that case apart
    // to avoid a double slash.
    while (m_root.size() > 1 && m_root.endsWith(QLatin1Char('/')))
        m_root.chop(1);
}

SystemReadings::~SystemReadings()
{
    for (int fd : m_fds)
        if (fd >= 0)
            ::close(fd);
}

// An index must always go with the same file, since the path matters only while the slot is
// negative: 0 is stat, 1 meminfo, 2 net/dev, 3 vmstat. A failed open leaves the slot negative, so
// the next call tries again.
std::optional<QByteArray> SystemReadings::readKept(int index, const char* relative) const
{
    int fd;
    {
        std::lock_guard g(m_mutex);
        if (m_fds[index] < 0)
            m_fds[index] = ::open(QFile::encodeName(path(relative)).constData(), O_RDONLY | O_CLOEXEC);
        fd = m_fds[index];
    }
    if (fd < 0)
        return std::nullopt;
    // Outside the lock: pread takes its own offset, so threads sharing the descriptor do not move
    // each other's position.
    return readFromStart(fd);
}

std::optional<QByteArray> SystemReadings::readFromStart(int fd)
{
    // Tested before each read, so the result may pass 1 MiB by up to 16383 bytes. Text beyond that
    // is left unread.
    constexpr qsizetype kLimit = 1 << 20;
    char buf[16384];
    QByteArray out;
    while (out.size() < kLimit) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(out.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A failure part way discards what was read, so callers never parse a file cut short
            // by an error.
            return std::nullopt;
        }
        // Only an empty read is the end: a kernel file of many records (/proc/net/dev with many
        // interfaces) gives a page or less a read.
        if (n == 0)
            break;
        out.append(buf, n);
    }
    return out;
}

QString SystemReadings::path(const char* relative) const
{
    if (m_root == QLatin1String("/"))
        return QLatin1Char('/') + QLatin1String(relative);
    return m_root + QLatin1Char('/') + QLatin1String(relative);
}

std::optional<CpuTicks> SystemReadings::parseProcStat(const QByteArray& text)
{
    // "cpu  user nice system idle iowait irq softirq steal guest guest_nice", 64-bit counters.
    if (!text.startsWith("cpu "))
        return std::nullopt;
    const qsizetype eol = text.indexOf('\n');
    const QList<QByteArray> f = text.left(eol < 0 ? text.size() : eol).simplified().split(' ');
    // The label and four counters are required; irq and softirq, when absent, stay 0.
    if (f.size() < 5)
        return std::nullopt;
    quint64 v[7] = {};
    for (int i = 0; i < 7; ++i) {
        if (i + 1 >= f.size())
            break;
        bool ok = false;
        v[i] = f[i + 1].toULongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    CpuTicks t;
    t.user = v[0];
    t.nice = v[1];
    // Interrupt time counts as system and iowait as idle; steal and guest are left out. "cpu 10 1
    // 5 80 4 2 3 7" gives user 10, nice 1, system 5 + 2 + 3 = 10 and idle 80 + 4 = 84.
    t.system = v[2] + v[5] + v[6];
    t.idle = v[3] + v[4];
    return t;
}

std::optional<CpuTicks> SystemReadings::cpuTicks() const
{
    const auto text = readKept(0, "proc/stat");
    if (!text)
        return std::nullopt;
    return parseProcStat(*text);
}

std::optional<MemoryReading> SystemReadings::memory() const
{
    const auto meminfo = readKept(1, "proc/meminfo");
    if (!meminfo)
        return std::nullopt;
    // Optional, unlike meminfo: when it can't be read, the reading is made with empty text in its
    // place.
    const auto vmstat = readKept(3, "proc/vmstat");
    // The shared reading parses every line it is given; it is given the few it reads.
    static const QList<QByteArray> memKeys = [] {
        QList<QByteArray> keys;
        for (const std::string_view k : memory::kMeminfoKeys)
            keys << QByteArray(k.data(), qsizetype(k.size()));
        return keys;
    }();
    static const QList<QByteArray> vmKeys{QByteArray(memory::kZspagesKey.data(), qsizetype(memory::kZspagesKey.size())),
        QByteArray(memory::kDropPagecacheKey.data(), qsizetype(memory::kDropPagecacheKey.size()))};
    return memory::readingFrom(keepLines(*meminfo, memKeys, ':'), keepLines(vmstat.value_or(QByteArray()), vmKeys, ' '),
        static_cast<double>(::sysconf(_SC_PAGESIZE)));
}

QList<std::pair<QByteArray, NetworkTotals>> SystemReadings::parseNetDev(const QByteArray& text)
{
    // Two header lines, then "  eth0: rx_bytes rx_packets ... (8 receive fields) tx_bytes ...".
    QList<std::pair<QByteArray, NetworkTotals>> out;
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!eol)
            eol = end;
        // The header lines hold no colon, so they are passed over without counting lines.
        const char* colon = static_cast<const char*>(std::memchr(p, ':', static_cast<size_t>(eol - p)));
        if (colon) {
            const char* nameStart = p;
            while (nameStart < colon && *nameStart == ' ')
                ++nameStart;
            unsigned long long fields[9] = {};
            const char* q = colon + 1;
            int i = 0;
            // Nine numbers reach from the first receive field to the first transmit field. "eth0:
            // 100 2 0 0 0 0 0 0 50 1" gives 100 received and 50 sent; a line with fewer than nine
            // is dropped.
            for (; i < 9 && q < eol; ++i) {
                char* next = nullptr;
                fields[i] = std::strtoull(q, &next, 10);
                if (next == q)
                    break;
                q = next;
            }
            if (i == 9 && nameStart < colon)
                out.append({QByteArray(nameStart, colon - nameStart), NetworkTotals{fields[0], fields[8]}});
        }
        p = eol + 1;
    }
    return out;
}

// Sums the interfaces that have a "device" entry in sysfs, which leaves out loopback and other
// purely virtual ones, whose traffic would otherwise be counted on top of the hardware's. With no
// such interface the totals keep their initial values.
std::optional<NetworkTotals> SystemReadings::networkTotals() const
{
    const auto text = readKept(2, "proc/net/dev");
    if (!text)
        return std::nullopt;
    const auto interfaces = parseNetDev(*text);
    QList<QByteArray> names;
    names.reserve(interfaces.size());
    for (const auto& [name, totals] : interfaces)
        names.append(name);
    QList<QByteArray> devices;
    {
        std::lock_guard g(m_mutex);
        // Sysfs is probed again only when the names or their order change, so a steady set of
        // interfaces costs no access calls per reading.
        if (names != m_knownInterfaces) {
            m_knownInterfaces = names;
            m_deviceInterfaces.clear();
            const QByteArray base = QFile::encodeName(path("sys/class/net/"));
            for (const QByteArray& n : names)
                if (::access(QByteArray(base + n + "/device").constData(), F_OK) == 0)
                    m_deviceInterfaces.append(n);
        }
        // Copied so that the summing below needs no lock.
        devices = m_deviceInterfaces;
    }
    NetworkTotals t;
    for (const auto& [name, totals] : interfaces)
        if (devices.contains(name)) {
            t.received += totals.received;
            t.sent += totals.sent;
        }
    return t;
}

std::optional<qint64> SystemReadings::uptimeSeconds() const
{
    const std::optional<double> s = kernelfiles::uptime(path("proc"));
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    return s ? std::optional<qint64>(static_cast<qint64>(*s)) : std::nullopt;
}

int SystemReadings::onlineProcessors()
{
    const long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
    // Never below 1, so callers may divide by it.
    return cpus > 0 ? int(cpus) : 1;
}

qint64 SystemReadings::physicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // 0 stands for unknown. The page count is widened before the multiplication, so the product is
    // formed in 64 bits.
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

std::optional<DiskSpace> SystemReadings::diskSpace(const QString& p)
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(p).constData(), &s) != 0)
        return std::nullopt;
    DiskSpace d;
    d.total = static_cast<qint64>(s.f_blocks) * static_cast<qint64>(s.f_frsize);
    d.available = static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
    // f_bfree includes blocks kept for privileged users and f_bavail does not: 100 free, 60
    // available and 4096-byte fragments give 40 * 4096 = 163840 reserved. The comparison keeps the
    // unsigned subtraction from wrapping.
    d.reserved = s.f_bfree > s.f_bavail ? static_cast<qint64>(s.f_bfree - s.f_bavail) * static_cast<qint64>(s.f_frsize) : 0;
    return d;
}

QList<InterfaceAddress> SystemReadings::ipv4Addresses()
{
    QList<InterfaceAddress> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, so that is tested before the
        // family. One with several IPv4 addresses appears once for each.
        if (!a->ifa_name || !a->ifa_addr || a->ifa_addr->sa_family != AF_INET)
            continue;
        char buf[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (!::inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf))
            continue;
        out.append({QString::fromUtf8(a->ifa_name), QString::fromLatin1(buf)});
    }
    ::freeifaddrs(list);
    return out;
}

} // namespace sz
