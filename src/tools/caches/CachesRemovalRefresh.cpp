// Keeping a scan's categories up to date after removals: what was cleaned leaves them, what was
// removed elsewhere is dropped or measured again.

#include "tools/caches/CachesEngine.h"

#include "platform/Clock.h"
#include "tools/caches/SizeMeasurement.h"

#include <algorithm>

namespace sz::caches {

QList<CacheCategory> removeCleanedItems(
    const QList<CacheCategory>& categories, const QSet<QString>& removedPaths, const QHash<QUuid, QPair<qint64, int>>& partial)
{
    QList<CacheCategory> out;
    for (const CacheCategory& c : categories) {
        CacheCategory n = c;
        n.items.clear();
        for (const CacheItem& i : c.items) {
            if (removedPaths.contains(i.path))
                continue;
            bool inside = false;
            for (const QString& r : removedPaths)
                if (isInside(i.path, r)) {
                    inside = true;
                    break;
                }
            if (inside)
                continue;
            if (partial.contains(i.id)) {
                const auto [b, k] = partial.value(i.id);
                CacheItem m = i;
                m.sizeBytes = std::max<qint64>(0, i.sizeBytes - b);
                m.itemsCount = std::max(0, i.itemsCount - k);
                if (m.sizeBytes == 0 && m.itemsCount == 0)
                    continue;
                n.items << m;
                continue;
            }
            n.items << i;
        }
        if (!n.items.isEmpty())
            out << n;
    }
    return out;
}

RemovalRefresh goneOf(const QList<CacheCategory>& categories, const RemovalMatcher& removal)
{
    RemovalRefresh out;
    for (const CacheCategory& c : categories)
        for (const CacheItem& i : c.items)
            if (!isPseudoPath(i.path) && removal.effectOn(i.path) == RemovalEffect::gone)
                out.gone.insert(i.id);
    return out;
}

RemovalRefresh measureAfterRemoval(const QList<CacheCategory>& categories, const RemovalMatcher& removal, const Clock& clock,
    std::stop_token stop, double timeLimitSeconds, const Volumes::MountPoints* mounts)
{
    RemovalRefresh out;
    // An entry listed in two categories is measured once.
    QHash<QString, Measurement> byKey;
    for (const CacheCategory& c : categories)
        for (const CacheItem& i : c.items) {
            if (stop.stop_requested())
                return out;
            if (isPseudoPath(i.path))
                continue;
            const RemovalEffect effect = removal.effectOn(i.path);
            if (effect == RemovalEffect::gone) {
                out.gone.insert(i.id);
                continue;
            }
            if (effect == RemovalEffect::untouched)
                continue;
            MeasureOptions o;
            o.minimumAgeDays = i.minimumAgeDays;
            o.wholeUnit = i.isWholeUnit;
            o.timeLimitSeconds = timeLimitSeconds;
            if (mounts)
                o.otherMounts = mounts->inside(i.path);
            const QString key = i.path + QLatin1Char('\n') + QString::number(o.minimumAgeDays.value_or(-1))
                + (o.wholeUnit ? QStringLiteral("u") : QString());
            auto it = byKey.find(key);
            if (it == byKey.end())
                it = byKey.insert(key, measureSize(i.path, o, clock, stop));
            if (!it->timedOut)
                out.measured.insert(i.id, *it);
        }
    return out;
}

QList<CacheCategory> applyRemovalRefresh(const QList<CacheCategory>& categories, const RemovalRefresh& refresh)
{
    QList<CacheCategory> out;
    for (const CacheCategory& c : categories) {
        CacheCategory n = c;
        n.items.clear();
        for (qsizetype at = 0; at < c.items.size(); ++at) {
            const CacheItem& i = c.items[at];
            const auto m = refresh.measured.constFind(i.id);
            // A scan lists no entry that measures nothing, and a row goes once it is empty; only
            // the empty folder an opened folder showed as it was listed stays (a removal elsewhere
            // that has it measured again changes nothing of it).
            const bool leaves = refresh.gone.contains(i.id)
                || (m != refresh.measured.constEnd() && m->bytes <= 0 && (i.level == 0 || !i.isDirectory || i.sizeBytes > 0));
            if (leaves) {
                // The rows of an opened folder follow it, one level deeper: they leave with it.
                while (at + 1 < c.items.size() && c.items[at + 1].level > i.level)
                    ++at;
                continue;
            }
            CacheItem k = i;
            if (m != refresh.measured.constEnd()) {
                k.sizeBytes = m->bytes;
                k.itemsCount = m->count;
            }
            n.items << k;
        }
        if (!n.items.isEmpty())
            out << n;
    }
    return out;
}

} // namespace sz::caches
