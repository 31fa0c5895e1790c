#include "storage/screen/StorageScreenRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QLocale>

#include <algorithm>

namespace sz::storage::screen {

QList<StorageVolume> filteredVolumes(const QList<StorageVolume>& volumes, const FilterSettings& s)
{
    QList<StorageVolume> out;
    for (const StorageVolume& v : volumes) {
        if (s.removableOnly && !v.isMountedExternal())
            continue;
        if (s.minimumGB > 0 && v.totalSize < s.minimumGB * 1000000000LL)
            continue;
        if (v.isUnknownVolume) {
            if (s.showUnknown)
                out << v;
            continue;
        }
        if (v.isAuxiliaryVolume && !s.showAuxiliary)
            continue;
        out << v;
    }
    return out;
}

std::optional<StorageVolume> displayedVolume(const QList<StorageVolume>& filtered, const std::optional<QString>& selectedID)
{
    if (selectedID)
        for (const StorageVolume& v : filtered)
            if (v.id == *selectedID)
                return v;
    if (!filtered.isEmpty())
        return filtered.first();
    return std::nullopt;
}

bool shouldShowIntro(const IntroInputs& in)
{
    if (in.forceIntro)
        return true;
    return !in.hasPreferredMountPoint && !in.skipIntro && !in.sessionKeyPassed && !in.dismissedThisSession && !in.passedThisLaunch
        && !in.hasScanResult;
}

ResultSheet resultSheet(const std::optional<bool>& last, const std::optional<bool>& scan, const QString& output, bool verifiedThisRun)
{
    ResultSheet r;
    if (!verifiedThisRun) {
        r.analysed = false;
        r.success = false;
        r.message = localized("storage_not_analysed");
        return r;
    }
    r.success = last ? *last : scan ? *scan : false;
    // A volume that could not be checked at all (the running system's own, where the file system
    // keeps no error count) has not failed its check.
    r.decided = last.has_value() || scan.has_value();
    r.message = output;
    return r;
}

QString toneName(Tone t)
{
    switch (t) {
    case Tone::Green: return QStringLiteral("green");
    case Tone::Orange: return QStringLiteral("orange");
    case Tone::Red: return QStringLiteral("red");
    case Tone::Secondary: return QStringLiteral("secondary");
    }
    return {};
}

SmartBadge smartBadge(const QString& status, const std::optional<QString>& reason)
{
    SmartBadge b;
    const QString lower = status.toLower();
    const bool notSupported = status.contains(QLatin1String("not supported"), Qt::CaseInsensitive)
        || status.toLower().contains(QStringLiteral("nao suportado")) || status.toLower().contains(QStringLiteral("não suportado"))
        || status == localized("storage_smart_not_supported");
    if (reason)
        b.text = localized("storage_smart_suspicious");
    else if (notSupported)
        b.text = localized("storage_smart_status_not_supported");
    else if (status.isEmpty())
        b.text = localized("storage_unknown");
    else if (lower.contains(QLatin1String("verified")))
        b.text = localized("storage_smart_verified");
    else if (lower.contains(QLatin1String("failing")))
        b.text = localized("storage_smart_failing");
    else
        b.text = status;
    b.symbol = lower.contains(QLatin1String("verified")) && !reason ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("exclamationmark.triangle.fill");
    b.tone = reason ? Tone::Orange : lower.contains(QLatin1String("verified")) ? Tone::Green : lower.contains(QLatin1String("failing")) ? Tone::Red : Tone::Orange;
    b.tooltip = reason ? *reason : notSupported ? localized("storage_smart_not_supported_tooltip") : QString();
    return b;
}

std::optional<QString> longevityText(const StorageVolume& v)
{
    if (!v.isSolidState || !v.percentageUsed || !v.powerOnHours)
        return std::nullopt;
    const double hours = *v.powerOnHours;
    const double used = *v.percentageUsed;
    if (hours <= 24)
        return std::nullopt;
    if (used <= 0)
        return localized("storage_health_estimated_longevity_new");
    const double years = std::max(100.0 - used, 1.0) * (hours / used) / 8766.0;
    const QString text = years >= 1 ? QString::asprintf("%.1f", years) : QStringLiteral("< 1");
    return sz::format(localized("storage_health_estimated_longevity"), text);
}

bool isNearlyFull(const StorageVolume& v)
{
    // An unmounted volume's free space is unknown (reported as none), not used up.
    if (v.totalSize <= 0 || !v.mountPoint)
        return false;
    return double(std::max<qint64>(v.totalSize - v.freeSpace, 0)) / double(v.totalSize) >= 0.9;
}

QList<CapacitySegment> capacitySegments(const StorageVolume& v)
{
    const qint64 used = std::max<qint64>(v.totalSize - v.freeSpace, 0);
    const double data = double(std::max<qint64>(used - v.purgeableSpace, 0));
    const double total = double(std::max<qint64>(v.totalSize, 1));
    QList<CapacitySegment> out;
    const auto add = [&](const char* kind, double bytes, const QString& tooltip) {
        const double f = bytes / total;
        if (f > 0)
            out << CapacitySegment{QLatin1String(kind), f, tooltip};
    };
    add("data", data, localized("storage_data") + QStringLiteral(": ") + formatByteCount(qint64(data), false));
    add("purgeable", double(v.purgeableSpace),
        localized("storage_purgeable") + QStringLiteral(": ") + formatByteCount(v.purgeableSpace, false) + QLatin1Char('\n') + localized("storage_purgeable_hint"));
    add("free", double(v.freeSpace), localized("free") + QStringLiteral(": ") + formatByteCount(v.freeSpace, false));
    return out;
}

Tone healthTone(int h) { return h >= 90 ? Tone::Green : h >= 70 ? Tone::Orange : Tone::Red; }
Tone spareTone(int s) { return s < 90 ? Tone::Orange : Tone::Green; }
Tone unsafeShutdownTone(int u) { return u > 500 ? Tone::Orange : Tone::Secondary; }

bool showsTelemetry(const StorageVolume& v) { return v.healthRemaining || v.totalBytesWritten || v.powerOnHours; }

QList<TelemetryCell> telemetryCells(const StorageVolume& v)
{
    QList<TelemetryCell> out;
    if (v.healthRemaining)
        out << TelemetryCell{QStringLiteral("heart.fill"), QStringLiteral("storage_health_wear_level"), QString::number(*v.healthRemaining) + QLatin1Char('%'),
                             healthTone(*v.healthRemaining), sz::format(localized("storage_hardware_health_status_format"), *v.healthRemaining)};
    if (v.totalBytesWritten)
        out << TelemetryCell{QStringLiteral("square.and.arrow.down.fill"), QStringLiteral("storage_health_tbw"), formatByteCount(*v.totalBytesWritten, false), Tone::Green, {}};
    if (v.totalBytesRead)
        out << TelemetryCell{QStringLiteral("square.and.arrow.up.fill"), QStringLiteral("storage_health_total_read"), formatByteCount(*v.totalBytesRead, false), Tone::Green, {}};
    if (v.powerOnHours)
        out << TelemetryCell{QStringLiteral("clock.fill"), QStringLiteral("storage_hardware_power_on"),
                             sz::format(localized("storage_hardware_days_format"), *v.powerOnHours / 24), Tone::Green, {}};
    if (v.powerCycles)
        out << TelemetryCell{QStringLiteral("power.circle.fill"), QStringLiteral("storage_hardware_power_cycles"), QLocale().toString(*v.powerCycles), Tone::Orange, {}};
    if (v.availableSpare)
        out << TelemetryCell{QStringLiteral("square.stack.3d.up.fill"), QStringLiteral("storage_hardware_spare_blocks"), QString::number(*v.availableSpare) + QLatin1Char('%'),
                             spareTone(*v.availableSpare), {}};
    if (v.unsafeShutdowns && *v.unsafeShutdowns >= 1)
        out << TelemetryCell{QStringLiteral("bolt.trianglebadge.exclamationmark.fill"), QStringLiteral("storage_hardware_unsafe_shutdowns"), QString::number(*v.unsafeShutdowns),
                             unsafeShutdownTone(*v.unsafeShutdowns), {}};
    return out;
}

bool showsBottleneckWarning(const StorageBenchmarkResult& r) { return r.readSpeedMBs > 0 && r.readSpeedMBs <= 43.5 && r.writeSpeedMBs <= 35.0; }

QString randomTileText(const std::optional<double>& speed, const std::optional<double>& iops)
{
    if (!speed)
        return QStringLiteral("—");
    QString t = QString::asprintf("%.1f MB/s", *speed);
    if (iops)
        t += QString::asprintf(" (%.0f IOPS)", *iops);
    return t;
}

QString suitabilitySymbol(const StorageBenchmarkResult& r)
{
    if (r.readSpeedMBs >= 750)
        return QStringLiteral("bolt.fill");
    if (r.readSpeedMBs >= 140)
        return QStringLiteral("film.fill");
    if (r.readSpeedMBs >= 38)
        return QStringLiteral("externaldrive.fill");
    return QStringLiteral("archivebox.fill");
}

bool benchmarkEnabled(const StorageVolume& v, bool isWorking, bool isBenchmarking, bool blockAux)
{
    if (isWorking || isBenchmarking)
        return false;
    if (blockAux && v.isAuxiliaryVolume)
        return false;
    return v.mountPoint.has_value();
}

QString chipSymbol(const StorageVolume& v)
{
    if (v.isAuxiliaryVolume)
        return QStringLiteral("puzzlepiece.extension");
    if (v.isInternal)
        return QStringLiteral("internaldrive");
    if (v.isDiskImage)
        return QStringLiteral("opticaldiscdrive");
    return QStringLiteral("externaldrive");
}

} // namespace sz::storage::screen
