#include "platform/MemoryStats.h"

#include <QFile>

#include <algorithm>
#include <atomic>

#include <unistd.h>

namespace sz {

void writeBackFileSystems() { ::sync(); }

double MemoryReading::used() const
{
    const double held = available ? total - *available : programs + wired + compressed;
    return std::clamp(held, 0.0, std::max(0.0, total));
}

double MemoryReading::free() const { return std::max(0.0, total - used()); }

double MemoryReading::inactive() const { return std::clamp(inactiveCache, 0.0, free()); }

double MemoryReading::unused() const { return std::max(0.0, free() - inactive()); }

namespace memory {

QHash<QString, double> parseMeminfo(const QByteArray& text)
{
    QHash<QString, double> out;
    for (const QByteArray& raw : text.split('\n')) {
        const qsizetype colon = raw.indexOf(':');
        if (colon <= 0)
            continue;
        const QList<QByteArray> parts = raw.mid(colon + 1).simplified().split(' ');
        if (parts.isEmpty())
            continue;
        bool ok = false;
        const qulonglong value = parts[0].toULongLong(&ok);
        if (!ok)
            continue;
        double factor = 1;
        if (parts.size() > 1) {
            const QByteArray unit = parts[1].toLower();
            if (unit == "kb")
                factor = 1024;
            else if (unit == "mb")
                factor = 1024.0 * 1024;
            else if (unit == "gb")
                factor = 1024.0 * 1024 * 1024;
        }
        out.insert(QString::fromLatin1(raw.left(colon).trimmed()), double(value) * factor);
    }
    return out;
}

QHash<QString, qint64> parseVmstat(const QByteArray& text)
{
    QHash<QString, qint64> out;
    for (const QByteArray& raw : text.split('\n')) {
        const QList<QByteArray> parts = raw.simplified().split(' ');
        if (parts.size() != 2)
            continue;
        bool ok = false;
        const qint64 value = parts[1].toLongLong(&ok);
        if (ok)
            out.insert(QString::fromLatin1(parts[0]), value);
    }
    return out;
}

std::optional<MemoryReading> readingFrom(const Counters& c)
{
    const auto& m = c.meminfo;
    if (!m[MemTotal])
        return std::nullopt;
    const auto get = [&m](MeminfoKey k) { return m[k].value_or(0.0); };
    MemoryReading r;
    r.total = *m[MemTotal];
    r.available = m[MemAvailable];
    r.programs = get(AnonPages) + get(Shmem);
    r.wired = get(Unevictable) + get(SUnreclaim) + get(KernelStack) + get(PageTables);
    // zsmalloc's pages hold zram and (with that allocator) zswap; the kernel's own Zswap line
    // holds zswap whatever its allocator. Either may be missing; the two overlap, so the larger.
    r.compressed = std::max(double(c.zspages.value_or(0)) * c.pageSize, get(Zswap));
    r.inactiveCache = get(InactiveFile);
    if (r.available && r.total > 0)
        r.freePercent = *r.available / r.total * 100.0;
    r.swapTotal = m[SwapTotal];
    r.swapFree = m[SwapFree];
    r.dropPagecacheCount = c.dropPagecache;
    return r;
}

std::optional<MemoryReading> readingFrom(const QByteArray& meminfo, const QByteArray& vmstat, double pageSize)
{
    const QHash<QString, double> m = parseMeminfo(meminfo);
    const QHash<QString, qint64> v = parseVmstat(vmstat);
    Counters c;
    c.pageSize = pageSize;
    for (int k = 0; k < MeminfoKeyCount; ++k)
        if (const auto it = m.constFind(QString::fromLatin1(kMeminfoKeys[size_t(k)].data(), qsizetype(kMeminfoKeys[size_t(k)].size())));
            it != m.constEnd())
            c.meminfo[size_t(k)] = *it;
    if (const auto z = v.constFind(QString::fromLatin1(kZspagesKey.data(), qsizetype(kZspagesKey.size()))); z != v.constEnd())
        c.zspages = *z;
    if (const auto d = v.constFind(QString::fromLatin1(kDropPagecacheKey.data(), qsizetype(kDropPagecacheKey.size()))); d != v.constEnd())
        c.dropPagecache = *d;
    return readingFrom(c);
}

} // namespace memory

ProcMemoryStatsSource::ProcMemoryStatsSource(QString meminfo, QString vmstat) : m_meminfo(std::move(meminfo)), m_vmstat(std::move(vmstat))
{
}

std::optional<MemoryReading> ProcMemoryStatsSource::read()
{
    QFile mi(m_meminfo);
    if (!mi.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray meminfo = mi.readAll();
    QByteArray vmstat;
    QFile vs(m_vmstat);
    if (vs.open(QIODevice::ReadOnly))
        vmstat = vs.readAll();
    const long page = ::sysconf(_SC_PAGESIZE);
    return memory::readingFrom(meminfo, vmstat, page > 0 ? double(page) : 4096.0);
}

namespace {
std::atomic<MemoryStatsSource*> g_source{nullptr};
}

MemoryStatsSource& MemoryStatsSource::shared()
{
    if (MemoryStatsSource* s = g_source.load(std::memory_order_acquire))
        return *s;
    static ProcMemoryStatsSource machine;
    return machine;
}

void MemoryStatsSource::setShared(MemoryStatsSource* source) { g_source.store(source, std::memory_order_release); }

} // namespace sz
