#pragma once

#include "core/ScanDepth.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <optional>

namespace sz::thinning {

// How far a scan looks: each depth adds measurements to the one before it.
using sz::ScanDepth;
inline QString rawValue(ScanDepth depth) { return scanDepthRawValue(depth); }
inline std::optional<ScanDepth> scanDepthFromRaw(const QString& raw) { return scanDepthFromRawValue(raw); }

// What an optimization removes. The raw values are the case names.
enum class LipoOptimizationMode { safe, advanced, languages };
QString rawValue(LipoOptimizationMode mode);
std::optional<LipoOptimizationMode> optimizationModeFromRaw(const QString& raw);
const QList<LipoOptimizationMode>& allOptimizationModes();
inline size_t qHash(LipoOptimizationMode m, size_t seed = 0) noexcept { return ::qHash(rawValue(m), seed); }
using LipoModeSet = QSet<LipoOptimizationMode>;
// The set in the fixed mode order, as a bracketed list of quoted raw values: ["safe", "languages"].
QString describeModes(const LipoModeSet& modes);

// Which measurements an analysis makes.
enum class LipoScanMode { mainBinary, extraBinaries, languages };
inline size_t qHash(LipoScanMode m, size_t seed = 0) noexcept { return ::qHash(int(m), seed); }
QSet<LipoScanMode> scanModes(ScanDepth depth);

// What a listed application is: a bundle of the classic form, or an application folder of this
// system (a program with its resources in one folder, or an image file).
enum class LipoAppKind { bundle, folder };
// Why an application is listed and never changed: its files belong to the package manager,
// Flatpak or Snap, or lie in a read-only AppImage.
enum class LipoLock { none, package, flatpak, snap, appImage };
// The text key of the reason ("lipo_locked_package", …); empty for none.
const char* lockReasonKey(LipoLock lock);

// Applications whose total savings stay below this are not listed.
inline constexpr qint64 kMinimumListedSavings = 1048576;

// One application found by a scan. `id` is the bundle path; equality covers every field.
struct LipoAppModel {
    QString name;
    QString bundlePath;
    // Where the row's icon comes from: the bundle's own icon file, or empty for the theme's
    // generic application icon.
    QString iconSource;
    qint64 totalBundleSize = 0;
    qint64 binarySavings = 0;
    qint64 advancedBinarySavings = 0;
    int advancedBinaryCount = 0;
    qint64 translationSavings = 0;
    int translationFolderCount = 0;
    bool containsAppleSilicon = false;
    bool containsIntel = false;
    bool isSignedOrSensitive = false;
    bool isOptimized = false;
    std::optional<QString> error;
    std::optional<QString> skippedReason;
    LipoModeSet completedModes;
    LipoAppKind kind = LipoAppKind::bundle;
    LipoLock lock = LipoLock::none; // a locked application carries the reason's text in `error`

    QString id() const { return bundlePath; }
    bool isLocked() const { return lock != LipoLock::none; }
    qint64 totalSavings() const { return binarySavings + advancedBinarySavings + translationSavings; }
    bool isPartiallyOptimized() const { return !completedModes.isEmpty() && !isOptimized && totalSavings() > 0; }
    friend bool operator==(const LipoAppModel&, const LipoAppModel&) = default;
};

struct LipoOptimizationResult {
    QString appName;
    qint64 freedBytes = 0;
    std::optional<QString> backupPath;
    QString bundlePath;         // which application the result belongs to
    qint64 sliceBytesFreed = 0; // the part of freedBytes that removed architecture slices
    qint64 backupBytes = 0;     // the backup's copy of the application, still on the disk
    int removedItems = 0;       // the items the run's sheet counted that went: programs thinned, language folders and packs removed
};

struct LipoValidationResult {
    bool executableIsMachO = false;
    bool currentArchitecturePresent = false;
    bool executableIsRunnable = false;
    bool internalBinariesAreConsistent = false;
    bool bundleIsReadable = false;
    friend bool operator==(const LipoValidationResult&, const LipoValidationResult&) = default;
};

// One backup as listed from its manifest; `id` is the backup path.
struct LipoBackupItem {
    QString appName;
    QString originalPath;
    QString backupPath;
    QDateTime createdAt;
    qint64 sizeBytes = 0;
    QString id() const { return backupPath; }
};

// The record stored beside each backup copy.
struct LipoBackupManifest {
    QString appName;
    QString originalPath;
    QString backupPath;
    QDateTime createdAt;
    qint64 sizeBytes = 0;
};

} // namespace sz::thinning

Q_DECLARE_METATYPE(sz::thinning::LipoAppModel)
