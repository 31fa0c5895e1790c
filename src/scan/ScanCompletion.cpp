#include "scan/ScanCompletion.h"

#include "scan/ScanTools.h"

#include <cmath>
#include <limits>

namespace sz::scan {

QString formatScanDuration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    if (seconds < 60)
        return QString::asprintf("%.0fs", seconds);
    const qint64 whole = qint64(seconds);
    return QString::asprintf("%lldm %llds", static_cast<long long>(whole / 60), static_cast<long long>(whole % 60));
}

qint64 wholeBytes(std::optional<double> bytes)
{
    if (!bytes || !std::isfinite(*bytes) || *bytes <= 0)
        return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (*bytes >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    return qint64(*bytes);
}

namespace {
qint64 bytesOf(ScanToolSet& tools, const QString& key, ScanDepth depth)
{
    ScanTool* t = tools.tool(key);
    return t ? t->resultBytes(depth) : 0;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return out;
}
} // namespace

ScanTotals scanTotals(ScanToolSet& tools, ScanDepth depth, const QHash<QString, bool>& availability)
{
    ScanTotals out;
    qint64 sum = 0;
    for (const QString& k : {key::caches, key::trash, key::largeFiles, key::duplicates, key::oldFiles, key::privacy}) {
        const qint64 bytes = isAvailable(availability, k) ? bytesOf(tools, k, depth) : 0;
        out.terms.emplace_back(k, bytes);
        sum = saturatingAdd(sum, bytes);
    }
    // A file both finders list is on the disk once.
    if (isAvailable(availability, key::largeFiles) && isAvailable(availability, key::oldFiles))
        sum -= std::max<qint64>(tools.sharedFinderBytes(), 0);
    out.total = std::max<qint64>(sum, 0);
    return out;
}

HealthInputs healthInputs(ScanToolSet& tools, ScanDepth depth)
{
    HealthInputs in;
    in.inactiveMemory = wholeBytes(tools.inactiveMemoryBytes());
    in.maintenancePending = tools.maintenanceNeedsAttention();
    in.duplicatesFound = bytesOf(tools, key::duplicates, depth) > 0;
    in.cacheBytes = bytesOf(tools, key::caches, depth);
    in.trashBytes = bytesOf(tools, key::trash, depth);
    return in;
}

} // namespace sz::scan
