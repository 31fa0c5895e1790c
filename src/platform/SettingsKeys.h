#pragma once

#include <QString>
#include <QStringList>

namespace sz {

class Defaults;

namespace prefs {

// Every settings key the program reads or writes, once: its stored type and the value it has
// while absent (or while it holds another type). The key is the name as it is stored, so files
// written before stay readable. C++ reads and writes a key through the typed accessors below;
// QML through the `AppSettings` singleton, which has one typed property for each row.
//
// A row: X(Type, key, default). Bool, Int, Double and String rows are also QML properties.
// clang-format off
#define SZ_SETTINGS_TABLE(X) \
    /* The look and the window. */ \
    X(String, appAccentColor, "AppGreen") \
    X(String, appTheme, "auto") \
    X(String, appVisual, "premium") \
    X(Bool, enableTransitions, true) \
    X(Bool, compactList, true) \
    X(Bool, keepInBackground, true) \
    X(Bool, requireTouchIDForCleanup, false) \
    X(Bool, monitorExternalStorage, true) \
    /* Menu monitor and system monitor. */ \
    X(Bool, enableMenuMonitor, false) \
    X(String, menuMonitorRefreshRate, "2") \
    X(Bool, showMonitorCPU, true) \
    X(Bool, showMonitorRAM, true) \
    X(Bool, showMonitorSSD, true) \
    X(Bool, showMonitorNet, true) \
    X(Bool, showMonitorBattery, true) \
    X(Bool, isCPUCardExpanded, true) \
    X(Bool, isRAMCardExpanded, true) \
    X(Bool, isSSDCardExpanded, true) \
    X(Bool, isNetworkCardExpanded, true) \
    X(Bool, isBatteryCardExpanded, true) \
    X(Bool, autoHealthMonitoringEnabled, true) \
    X(Bool, autoHealthNotificationsEnabled, true) \
    X(Int, systemMonitorAlertCooldownMinutes, 10) \
    X(Bool, systemMonitorAppToastNotificationsEnabled, true) \
    X(Bool, systemMonitorNativeOSNotificationsEnabled, false) \
    X(Bool, systemMonitorCPUAlertEnabled, false) \
    X(Int, systemMonitorCPUAlertLevel, 90) \
    X(Bool, systemMonitorRAMAlertEnabled, false) \
    X(Int, systemMonitorRAMAlertLevel, 85) \
    X(Bool, systemMonitorSSDAlertEnabled, false) \
    X(Int, systemMonitorSSDAlertLevel, 90) \
    X(Bool, systemMonitorBatteryAlertEnabled, false) \
    X(Int, systemMonitorBatteryAlertLevel, 20) \
    /* Storage. */ \
    X(Int, storageMinimumVolumeSizeGB, 0) \
    X(Bool, storageBlockAuxiliaryActions, true) \
    X(Bool, storageShowRemovableOnly, false) \
    X(Bool, storageShowAuxiliaryVolumes, false) \
    X(Bool, storageShowUnknownVolumes, false) \
    X(Bool, storageShowDiskutilDetails, false) \
    /* Metrics and achievements. */ \
    X(Bool, enableAchievements, true) \
    X(Bool, enableCleanupHistory, true) \
    X(Bool, metrics_achievements_expanded, true) \
    X(Bool, metrics_cleanup_history_expanded, true) \
    X(Bool, metrics_ranking_expanded, true) \
    X(Bool, metrics_showSidebarFreedSpaceBadge, true) \
    X(Bool, metrics_participateGlobalRanking, false) \
    X(Int, metrics_destroyedFilesCount, 0) \
    X(Int, metrics_optimizationsCount, 0) \
    X(Int, metrics_totalAppsRemoved, 0) \
    X(Int, metrics_totalFilesDeleted, 0) \
    X(Double, metrics_totalGBCleaned, 0.0) \
    /* Files. */ \
    X(Bool, autoSelectLargeFiles, false) \
    X(Int, largeFilesThresholdMB, 50) \
    X(Bool, showFinalReport_largeFiles, true) \
    X(Bool, oldFilesFinalReport, true) \
    X(Int, oldFilesMonths, 6) \
    X(Int, oldFilesThresholdMB, 50) \
    X(Int, veryOldFilesMonths, 12) \
    X(String, duplicateAutoKeep, "off") \
    X(String, duplicateComparisonMethod, "fast") \
    X(Bool, duplicateFinalReport, true) \
    X(String, duplicateIgnoreExtensions, "") \
    /* Login items and scheduled tasks. */ \
    X(String, backgroundSortMode, "active") \
    X(Bool, backgroundStartCompleteMode, false) \
    X(Bool, backgroundShowActiveOnly, false) \
    X(Bool, backgroundShowOrphans, true) \
    X(Bool, backgroundShowKeepAlive, true) \
    X(Bool, backgroundShowSystemItems, false) \
    X(Bool, backgroundShowAppleServices, false) \
    X(Bool, backgroundGroupByVendor, false) \
    X(Bool, backgroundSafeMode, true) \
    X(Bool, startupMonitorEnabled, false) \
    /* Network scanner. */ \
    X(Bool, networkScannerDetectCrossPlatformJunk, true) \
    X(String, networkScannerDuplicateComparison, "fast") \
    X(Bool, networkScannerFinalReport, true) \
    X(Bool, networkScannerIgnoreSensitiveFolders, true) \
    X(Bool, networkScannerSeparatePathExtension, false) \
    X(Bool, networkScannerSkipSymlinks, true) \
    /* Privacy. */ \
    X(String, privacyDefaultMode, "safe") \
    X(Bool, privacyFinalReport, true) \
    X(Bool, privacyIncludeChromium, true) \
    X(Bool, privacyIncludeFirefox, true) \
    X(Bool, privacyIncludeMessengers, true) \
    X(Bool, privacyIncludeSafari, true) \
    /* Shredder. */ \
    X(Bool, shredderRiskPreanalysis, true) \
    X(Bool, shredderBlockSystemVolumes, true) \
    X(Bool, shredderFinalReport, true) \
    X(Bool, shredderRemoveMetadata, true) \
    X(Bool, shredderDetectSnapshotsBackups, true) \
    X(Bool, shredderPostSimulationVerification, true) \
    /* A tool's introduction skipped for good. */ \
    X(Bool, skipIntro_aimodels, false) \
    X(Bool, skipIntro_battery, false) \
    X(Bool, skipIntro_caches, false) \
    X(Bool, skipIntro_cloudoptimizer, false) \
    X(Bool, skipIntro_duplicatefiles, false) \
    X(Bool, skipIntro_largefiles, false) \
    X(Bool, skipIntro_lipo, false) \
    X(Bool, skipIntro_loginitems, false) \
    X(Bool, skipIntro_maintenance, false) \
    X(Bool, skipIntro_networkscanner, false) \
    X(Bool, skipIntro_oldfiles, false) \
    X(Bool, skipIntro_privacy, false) \
    X(Bool, skipIntro_ram, false) \
    X(Bool, skipIntro_scheduledtasks, false) \
    X(Bool, skipIntro_shredder, false) \
    X(Bool, skipIntro_storage, false) \
    X(Bool, skipIntro_systemmonitor, false) \
    X(Bool, skipIntro_trashdownloads, false)
// clang-format on

enum class Type { Bool, Int, Double, String };

struct BoolKey {
    const char* name;
    bool fallback;
};
struct IntKey {
    const char* name;
    qint64 fallback;
};
struct DoubleKey {
    const char* name;
    double fallback;
};
struct StringKey {
    const char* name;
    const char* fallback;
};

#define SZ_SETTINGS_KEY(T, key, def) inline constexpr T##Key key{#key, def};
SZ_SETTINGS_TABLE(SZ_SETTINGS_KEY)
#undef SZ_SETTINGS_KEY

// The key as the store names it.
inline QString name(BoolKey k) { return QString::fromLatin1(k.name); }
inline QString name(IntKey k) { return QString::fromLatin1(k.name); }
inline QString name(DoubleKey k) { return QString::fromLatin1(k.name); }
inline QString name(StringKey k) { return QString::fromLatin1(k.name); }

// The stored value while it has the key's type (a stored integer also serves a Double key),
// else the key's default.
bool read(const Defaults& d, BoolKey k);
qint64 read(const Defaults& d, IntKey k);
double read(const Defaults& d, DoubleKey k);
QString read(const Defaults& d, StringKey k);

void write(Defaults& d, BoolKey k, bool v);
void write(Defaults& d, IntKey k, qint64 v);
void write(Defaults& d, DoubleKey k, double v);
void write(Defaults& d, StringKey k, const QString& v);

// One row of the table, for the checks that every key spelled anywhere is in it.
struct Row {
    Type type;
    const char* key;
};
const QList<Row>& rows();
bool isKnown(const QString& key);

} // namespace prefs
} // namespace sz
