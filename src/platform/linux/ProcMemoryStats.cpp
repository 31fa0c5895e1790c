#include "platform/MemoryStats.h"

#include <QFile>

#include <atomic>

#include <unistd.h>

namespace sz {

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

std::optional<MemoryReading> readingFrom(const QByteArray& meminfo, const QByteArray& vmstat, double pageSize)
{
    const QHash<QString, double> m = parseMeminfo(meminfo);
    const auto total = m.constFind(QStringLiteral("MemTotal"));
    if (total == m.constEnd())
        return std::nullopt;
    const QHash<QString, qint64> v = parseVmstat(vmstat);
    const auto get = [&m](const char* key) { return m.value(QString::fromLatin1(key), 0.0); };

    MemoryReading r;
    r.total = *total;
    r.active = get("Active");
    r.inactive = get("Inactive");
    r.wired = get("Unevictable") + get("SUnreclaim") + get("KernelStack") + get("PageTables");
    r.compressed = double(v.value(QStringLiteral("nr_zspages"), 0)) * pageSize;
    if (const auto avail = m.constFind(QStringLiteral("MemAvailable")); avail != m.constEnd() && r.total > 0)
        r.freePercent = *avail / r.total * 100.0;
    if (const auto st = m.constFind(QStringLiteral("SwapTotal")); st != m.constEnd())
        r.swapTotal = *st;
    if (const auto sf = m.constFind(QStringLiteral("SwapFree")); sf != m.constEnd())
        r.swapFree = *sf;
    if (const auto d = v.constFind(QStringLiteral("drop_pagecache")); d != v.constEnd())
        r.dropPagecacheCount = *d;
    return r;
}

} // namespace memory

ProcMemoryStatsSource::ProcMemoryStatsSource(QString meminfo, QString vmstat)
    : m_meminfo(std::move(meminfo)), m_vmstat(std::move(vmstat))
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
