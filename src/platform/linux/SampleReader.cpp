#include "platform/SampleReader.h"

#include "FolderWalk.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sz {

namespace {

constexpr size_t kFirstBuffer = 16 * 1024;
constexpr size_t kLargestFile = 1 << 20; // as SystemReadings reads at most

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

void skipBlanks(const char*& p, const char* end)
{
    while (p < end && isBlank(*p))
        ++p;
}

// A whole token of decimal digits at `p` (ended by a blank or the end); false for anything else
// or a value past 64 bits, as QByteArray::toULongLong refuses them.
bool unsignedToken(const char*& p, const char* end, quint64& out)
{
    const char* q = p;
    quint64 v = 0;
    while (q < end && *q >= '0' && *q <= '9') {
        const quint64 digit = static_cast<quint64>(*q - '0');
        if (v > (~quint64(0) - digit) / 10)
            return false;
        v = v * 10 + digit;
        ++q;
    }
    if (q == p || (q < end && !isBlank(*q)))
        return false;
    out = v;
    p = q;
    return true;
}

bool signedToken(const char*& p, const char* end, qint64& out)
{
    const char* q = p;
    bool negative = false;
    if (q < end && (*q == '-' || *q == '+')) {
        negative = *q == '-';
        ++q;
    }
    quint64 v = 0;
    if (!unsignedToken(q, end, v) || v > (negative ? quint64(1) << 63 : (quint64(1) << 63) - 1))
        return false;
    out = negative ? static_cast<qint64>(0 - v) : static_cast<qint64>(v);
    p = q;
    return true;
}

// A field of the number lines the kernel writes (strtoull's reading of it, kept to the line).
bool fieldOf(const char*& p, const char* end, quint64& out)
{
    skipBlanks(p, end);
    const char* q = p;
    quint64 v = 0;
    while (q < end && *q >= '0' && *q <= '9') {
        const quint64 digit = static_cast<quint64>(*q - '0');
        v = v > (~quint64(0) - digit) / 10 ? ~quint64(0) : v * 10 + digit;
        ++q;
    }
    if (q == p)
        return false;
    out = v;
    p = q;
    return true;
}

bool sameWord(const char* p, size_t length, std::string_view word)
{
    if (length != word.size())
        return false;
    for (size_t i = 0; i < length; ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// Calls `line(key, rest, end)` for every line of `text` that has `separator`, with the key before
// the first one and the rest after it.
template <typename Line>
void eachLine(std::string_view text, char separator, Line line)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!eol)
            eol = end;
        if (const char* sep = static_cast<const char*>(std::memchr(p, separator, static_cast<size_t>(eol - p))))
            line(std::string_view(p, static_cast<size_t>(sep - p)), sep + 1, eol);
        p = eol + 1;
    }
}

// Where a whole line of `text` begins with "key " (the kernel's vmstat form); null when no
// finished line does.
const char* vmstatLine(std::string_view text, std::string_view key)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!eol)
            return nullptr;
        if (static_cast<size_t>(eol - p) > key.size() && std::memcmp(p, key.data(), key.size()) == 0 && p[key.size()] == ' ')
            return p;
        p = eol + 1;
    }
    return nullptr;
}

constexpr std::string_view kZspages = memory::kZspagesKey;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A small attribute file's text with the white space around it trimmed, as PowerSources reads
// one (a read that fails gives the empty text, and sets `failed`).
std::string_view attribute(int fd, char* buffer, size_t size, bool* failed = nullptr)
{
    ssize_t n;
    do
        n = ::pread(fd, buffer, size, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0 && failed)
        *failed = true;
    if (n <= 0)
        return {};
    const char* p = buffer;
    const char* end = buffer + n;
    while (p < end && isSpace(*p))
        ++p;
    while (end > p && isSpace(end[-1]))
        --end;
    return {p, static_cast<size_t>(end - p)};
}

// A whole decimal number with an optional sign, as QString::toLongLong reads one.
std::optional<qint64> wholeNumber(std::string_view t)
{
    const char* p = t.data();
    const char* end = p + t.size();
    qint64 v = 0;
    if (!signedToken(p, end, v) || p != end)
        return std::nullopt;
    return v;
}

std::string_view readAt(int folder, const std::string& name, const char* file, char* buffer, size_t size)
{
    const std::string path = name + '/' + file;
    const int fd = ::openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const std::string_view t = attribute(fd, buffer, size);
    ::close(fd);
    return t;
}

} // namespace

SampleReader::SampleReader(const QString& root, const QString& diskPath)
{
    QString base = root;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QByteArray prefix = base == QLatin1String("/") ? QByteArray("/") : QFile::encodeName(base) + '/';
    m_paths[Stat] = prefix + "proc/stat";
    m_paths[Meminfo] = prefix + "proc/meminfo";
    m_paths[Vmstat] = prefix + "proc/vmstat";
    m_paths[NetDev] = prefix + "proc/net/dev";
    m_netClass = prefix + "sys/class/net/";
    m_supplyFolder = prefix + "sys/class/power_supply";
    m_diskPath = QFile::encodeName(diskPath);
    const long page = ::sysconf(_SC_PAGESIZE);
    m_pageSize = static_cast<double>(page);
    m_capacity = kFirstBuffer;
    m_buffer = std::make_unique<char[]>(m_capacity);
}

SampleReader::~SampleReader()
{
    for (int fd : m_fds)
        if (fd >= 0)
            ::close(fd);
    if (m_diskFd >= 0)
        ::close(m_diskFd);
    forgetSupplies();
    if (m_supplyFd >= 0)
        ::close(m_supplyFd);
}

bool SampleReader::grow()
{
    if (m_capacity >= kLargestFile)
        return false;
    const size_t capacity = m_capacity * 2;
    auto buffer = std::make_unique<char[]>(capacity);
    std::memcpy(buffer.get(), m_buffer.get(), m_capacity);
    m_buffer = std::move(buffer);
    m_capacity = capacity;
    return true;
}

template <typename Enough>
std::optional<size_t> SampleReader::read(File file, size_t at, size_t first, Enough enough)
{
    int& fd = m_fds[file];
    if (fd < 0)
        fd = ::open(m_paths[file].constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    size_t have = 0;
    size_t want = first;
    for (;;) {
        while (at + have + want > m_capacity)
            if (!grow())
                return have;
        const ssize_t n = ::pread(fd, m_buffer.get() + at + have, want, static_cast<off_t>(have));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        have += static_cast<size_t>(n);
        if (enough(text(at, have)))
            break;
        // A kernel file may give less than was asked before its end (a page at a time): read on
        // until it gives nothing.
        want = std::max<size_t>(4096, m_capacity - at - have);
    }
    return have;
}

std::optional<CpuTicks> SampleReader::parseCpuLine(std::string_view text)
{
    // "cpu  user nice system idle iowait irq softirq steal guest guest_nice", 64-bit counters.
    if (text.size() < 4 || text.substr(0, 4) != "cpu ")
        return std::nullopt;
    const char* p = text.data() + 4;
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', text.size() - 4));
    const char* end = eol ? eol : text.data() + text.size();
    quint64 v[7] = {};
    int fields = 0;
    for (;;) {
        skipBlanks(p, end);
        if (p >= end)
            break;
        quint64 value = 0;
        if (fields < 7) {
            if (!unsignedToken(p, end, value))
                return std::nullopt;
            v[fields] = value;
        } else {
            while (p < end && !isBlank(*p))
                ++p;
        }
        ++fields;
    }
    if (fields < 4)
        return std::nullopt;
    CpuTicks t;
    t.user = v[0];
    t.nice = v[1];
    t.system = v[2] + v[5] + v[6];
    t.idle = v[3] + v[4];
    return t;
}

std::optional<MemoryReading> SampleReader::parseMemory(std::string_view meminfo, std::string_view vmstat, double pageSize)
{
    using memory::kMeminfoKeys;
    memory::Counters c;
    c.pageSize = pageSize;
    eachLine(meminfo, ':', [&](std::string_view key, const char* p, const char* end) {
        size_t k = 0;
        while (k < kMeminfoKeys.size() && kMeminfoKeys[k] != key)
            ++k;
        if (k == kMeminfoKeys.size())
            return;
        skipBlanks(p, end);
        quint64 value = 0;
        if (!unsignedToken(p, end, value))
            return;
        skipBlanks(p, end);
        const char* unit = p;
        while (p < end && !isBlank(*p))
            ++p;
        const size_t length = static_cast<size_t>(p - unit);
        double factor = 1;
        if (sameWord(unit, length, "kb"))
            factor = 1024;
        else if (sameWord(unit, length, "mb"))
            factor = 1024.0 * 1024;
        else if (sameWord(unit, length, "gb"))
            factor = 1024.0 * 1024 * 1024;
        c.meminfo[k] = static_cast<double>(value) * factor;
    });
    eachLine(vmstat, ' ', [&](std::string_view key, const char* p, const char* end) {
        if (key != kZspages)
            return;
        skipBlanks(p, end);
        qint64 value = 0;
        if (!signedToken(p, end, value))
            return;
        skipBlanks(p, end);
        if (p == end)
            c.zspages = value;
    });
    // The figures themselves come from the one rule every view of memory shares.
    return memory::readingFrom(c);
}

std::optional<CpuTicks> SampleReader::cpuTicks()
{
    const std::lock_guard guard(m_mutex);
    // The first line is all a sample needs; the rest of the file is per processor and interrupt.
    const auto length = read(Stat, 0, 512, [](std::string_view t) { return t.find('\n') != std::string_view::npos; });
    if (!length)
        return std::nullopt;
    return parseCpuLine(text(0, *length));
}

std::optional<MemoryReading> SampleReader::memory()
{
    const std::lock_guard guard(m_mutex);
    const auto meminfo = read(Meminfo, 0, 4096, [](std::string_view) { return false; });
    if (!meminfo)
        return std::nullopt;
    // The compressed pool's count is among the first lines of vmstat (a zone counter, some 250
    // bytes in): the file is read only as far, after the meminfo text in the buffer. The kernel
    // writes only as many lines as a read asks for, so the first read is kept small; every read
    // after it costs a whole new summing of the counters.
    const auto vmstat = read(Vmstat, *meminfo, 512, [](std::string_view t) { return vmstatLine(t, kZspages) != nullptr; });
    return parseMemory(text(0, *meminfo), vmstat ? text(*meminfo, *vmstat) : std::string_view(), m_pageSize);
}

std::optional<DiskSpace> SampleReader::disk()
{
    const std::lock_guard guard(m_mutex);
    // The folder stays open (a path handle) so a sample does not walk the path again.
    if (m_diskFd < 0)
        m_diskFd = ::open(m_diskPath.constData(), O_PATH | O_CLOEXEC);
    struct statvfs s {};
    if (m_diskFd >= 0 ? ::fstatvfs(m_diskFd, &s) != 0 : ::statvfs(m_diskPath.constData(), &s) != 0)
        return std::nullopt;
    DiskSpace d;
    d.total = static_cast<qint64>(s.f_blocks) * static_cast<qint64>(s.f_frsize);
    d.available = static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
    d.reserved = s.f_bfree > s.f_bavail ? static_cast<qint64>(s.f_bfree - s.f_bavail) * static_cast<qint64>(s.f_frsize) : 0;
    return d;
}

std::optional<NetworkTotals> SampleReader::networkTotals()
{
    const std::lock_guard guard(m_mutex);
    const auto length = read(NetDev, 0, m_capacity, [](std::string_view) { return false; });
    if (!length)
        return std::nullopt;
    const std::string_view dev = text(0, *length);
    // Two header lines, then "  eth0: rx_bytes rx_packets ... (8 receive fields) tx_bytes ...".
    const auto each = [dev](auto visit) {
        eachLine(dev, ':', [&visit](std::string_view key, const char* p, const char* end) {
            size_t start = 0;
            while (start < key.size() && key[start] == ' ')
                ++start;
            if (start == key.size())
                return;
            quint64 fields[9] = {};
            for (quint64& f : fields)
                if (!fieldOf(p, end, f))
                    return;
            visit(key.substr(start), fields[0], fields[8]);
        });
    };
    // The interfaces are those of the last reading, in the same order, unless one came or went;
    // only then are their device links looked up again.
    NetworkTotals t;
    size_t index = 0;
    bool same = true;
    each([&](std::string_view name, quint64 received, quint64 sent) {
        if (same && index < m_interfaces.size() && m_interfaces[index].name == name) {
            if (m_interfaces[index].device) {
                t.received += received;
                t.sent += sent;
            }
        } else
            same = false;
        ++index;
    });
    if (same && index == m_interfaces.size())
        return t;
    m_interfaces.clear();
    t = {};
    each([&](std::string_view name, quint64 received, quint64 sent) {
        Interface i{std::string(name), false};
        const QByteArray link = m_netClass + QByteArray(name.data(), static_cast<qsizetype>(name.size())) + "/device";
        i.device = ::access(link.constData(), F_OK) == 0;
        if (i.device) {
            t.received += received;
            t.sent += sent;
        }
        m_interfaces.push_back(std::move(i));
    });
    return t;
}

} // namespace sz

namespace sz {

void SampleReader::forgetSupplies()
{
    for (const Supply& s : m_supplies)
        if (s.fd >= 0)
            ::close(s.fd);
    m_supplies.clear();
}

bool SampleReader::suppliesChanged()
{
    // The folder's entries, listed again from its start on the kept descriptor (getdents), and
    // compared in order with the last listing.
    if (m_supplyFd < 0)
        m_supplyFd = ::open(m_supplyFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_supplyFd < 0) {
        const bool changed = !m_suppliesListed || !m_supplyNames.empty();
        m_supplyNames.clear();
        return changed;
    }
    if (::lseek(m_supplyFd, 0, SEEK_SET) != 0)
        return true;
    bool changed = !m_suppliesListed;
    size_t index = 0;
    alignas(8) char entries[4096];
    // A folder that cannot be read to the end counts as holding what was read.
    (void)folderwalk::forEachName(m_supplyFd, entries, [&](const char* name, unsigned char type) {
        // The folder holds links to the supplies' folders; a plain file is none.
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(m_supplyFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                type = DT_REG;
        }
        if (type == DT_REG)
            return true;
        if (index < m_supplyNames.size() && m_supplyNames[index] == name) {
            ++index;
            return true;
        }
        changed = true;
        m_supplyNames.resize(index);
        m_supplyNames.emplace_back(name);
        ++index;
        return true;
    });
    if (index != m_supplyNames.size()) {
        changed = true;
        m_supplyNames.resize(index);
    }
    return changed;
}

void SampleReader::describeSupplies()
{
    forgetSupplies();
    m_suppliesListed = true;
    char buffer[256];
    for (const std::string& name : m_supplyNames) {
        const std::string_view type = readAt(m_supplyFd, name, "type", buffer, sizeof buffer);
        Supply s;
        const char* file = nullptr;
        if (type == "Mains" || type == "USB" || type == "Wireless") {
            s.external = true;
            file = "online";
        } else if (type == "Battery") {
            // A device's battery (a mouse, a headset) does not power the machine.
            if (readAt(m_supplyFd, name, "scope", buffer, sizeof buffer) == "Device")
                continue;
            file = "present";
        } else
            continue;
        const std::string path = name + '/' + file;
        s.fd = ::openat(m_supplyFd, path.c_str(), O_RDONLY | O_CLOEXEC);
        m_supplies.push_back(s);
    }
}

bool SampleReader::onBattery()
{
    const std::lock_guard guard(m_mutex);
    if (suppliesChanged())
        describeSupplies();
    char buffer[64];
    bool failed = false;
    const auto reading = [&] {
        for (const Supply& s : m_supplies)
            if (s.external && s.fd >= 0 && wholeNumber(attribute(s.fd, buffer, sizeof buffer, &failed)) == 1)
                return false;
        for (const Supply& s : m_supplies)
            // An empty bay says "present 0"; a battery without the file is there.
            if (!s.external && (s.fd < 0 || attribute(s.fd, buffer, sizeof buffer, &failed) == "1"))
                return true;
        return false;
    };
    const bool on = reading();
    if (!failed)
        return on;
    // A kept file that cannot be read is of a supply that went away and came back under the
    // same name between two listings: its files are opened again.
    describeSupplies();
    return reading();
}

} // namespace sz
