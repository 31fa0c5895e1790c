/*
 * Turns a scan's raw figures into the duration text and the health score's inputs, so that odd or
 * absent values end as plain numbers.
 */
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
    // The fraction is cut off, not rounded: 75.9 becomes 75 and reads "1m 15s".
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
    // Only finite values between 0 and 2^63 get here, so the cast is defined; it drops the
    // fraction.
    return qint64(*bytes);
}

namespace {
qint64 bytesOf(ScanToolSet& tools, const QString& key, ScanDepth depth)
{
    ScanTool* t = tools.tool(key);
    // A key without a tool counts as 0 bytes, which healthInputs() reads as no duplicates.
    return t ? t->resultBytes(depth) : 0;
}
} // namespace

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
