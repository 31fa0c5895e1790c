/*
 * Maps scan depths and module states to fixed texts, and depth texts back to depths.
 */
#include "core/ScanDepth.h"

namespace sz {

QString scanDepthRawValue(ScanDepth depth)
{
    switch (depth) {
    case ScanDepth::safe: return QStringLiteral("safe");
    case ScanDepth::complete: return QStringLiteral("complete");
    case ScanDepth::deep: return QStringLiteral("deep");
    }
    // Reached only by a value outside the enumeration, which is written as the shallowest depth.
    return QStringLiteral("safe");
}

std::optional<ScanDepth> scanDepthFromRawValue(const QString& raw)
{
    // Compares against the writer's own texts, so the two directions can't drift apart. A new
    // depth must be added to this list to be readable.
    for (ScanDepth d : {ScanDepth::safe, ScanDepth::complete, ScanDepth::deep})
        if (raw == scanDepthRawValue(d))
            return d;
    return std::nullopt;
}

QString scanStatusRawValue(ScanStatus status)
{
    switch (status) {
    case ScanStatus::pending: return QStringLiteral("pending");
    case ScanStatus::running: return QStringLiteral("running");
    case ScanStatus::complete: return QStringLiteral("complete");
    }
    return QStringLiteral("pending");
}

} // namespace sz
