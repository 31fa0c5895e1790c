/*
 * Maps the thinning enums to text and scan depths to the work they cover. The list of optimization
 * modes is the shared base: parsing and describing both walk it, so a mode missing there is
 * neither parsed nor described, even if rawValue() knows it.
 */
#include "tools/thinning/LipoRecords.h"

#include <QStringList>

namespace sz::thinning {

const char* lockReasonKey(LipoLock lock)
{
    switch (lock) {
    case LipoLock::none: return "";
    case LipoLock::package: return "lipo_locked_package";
    case LipoLock::flatpak: return "lipo_locked_flatpak";
    case LipoLock::snap: return "lipo_locked_snap";
    case LipoLock::appImage: return "lipo_locked_appimage";
    }
    // Reached only by a value outside the enum's cases; the caller still gets a valid C string,
    // not null.
    return "";
}

QString rawValue(LipoOptimizationMode mode)
{
    switch (mode) {
    case LipoOptimizationMode::safe: return QStringLiteral("safe");
    case LipoOptimizationMode::advanced: return QStringLiteral("advanced");
    case LipoOptimizationMode::languages: return QStringLiteral("languages");
    }
    return {};
}

const QList<LipoOptimizationMode>& allOptimizationModes()
{
    static const QList<LipoOptimizationMode> all{LipoOptimizationMode::safe, LipoOptimizationMode::advanced, LipoOptimizationMode::languages};
    return all;
}

// The match is exact and case-sensitive: "safe" parses, while "Safe" or an empty string gives
// nullopt.
std::optional<LipoOptimizationMode> optimizationModeFromRaw(const QString& raw)
{
    for (LipoOptimizationMode m : allOptimizationModes())
        if (rawValue(m) == raw)
            return m;
    return std::nullopt;
}

// Walking the fixed list keeps the text independent of the set's order: languages and safe give
// ["safe", "languages"], an empty set gives [].
QString describeModes(const LipoModeSet& modes)
{
    QStringList parts;
    for (LipoOptimizationMode m : allOptimizationModes())
        if (modes.contains(m))
            parts << QLatin1Char('"') + rawValue(m) + QLatin1Char('"');
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Depths are cumulative: a deeper one keeps the modes of those before it.
QSet<LipoScanMode> scanModes(ScanDepth depth)
{
    switch (depth) {
    case ScanDepth::safe: return {LipoScanMode::mainBinary};
    case ScanDepth::complete: return {LipoScanMode::mainBinary, LipoScanMode::extraBinaries};
    case ScanDepth::deep: return {LipoScanMode::mainBinary, LipoScanMode::extraBinaries, LipoScanMode::languages};
    }
    return {};
}

} // namespace sz::thinning
