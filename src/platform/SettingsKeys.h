#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <type_traits>

namespace sz {

class Defaults;

namespace prefs {

// Every settings key the program reads or writes, once: its stored type and the value it has
// while absent (or while it holds another type). The key is the name as it is stored, so files
// written before stay readable. C++ reads and writes a key through the typed accessors below;
// QML through the `AppSettings` singleton, which has one typed property for each row.
//
// A row: X(Type, key, default). The rows of SZ_SETTINGS_TABLE are also QML properties (Bool, Int,
// Double and String only); SZ_STORED_SETTINGS_TABLE holds the rows C++ alone reads, of any of the
// store's kinds. Keys built at run time (a prefix and an id) are the families of
// SZ_SETTINGS_FAMILIES, built only by key().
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
    /* Cloud files. */ \
    X(Int, cloudOptimizerMinimumSizeMB, 10) \
    X(Int, cloudOptimizerMinimumAgeDays, 0) \
    X(Bool, cloudOptimizerIgnoreSensitiveFolders, true) \
    X(String, cloudOptimizerMode, "safe") \
    X(Bool, cloudOptimizerOnlyUploaded, true) \
    X(Bool, cloudOptimizerFinalReport, true) \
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

// The rows C++ alone reads: what QML never shows, and the kinds QML has no property for. Data,
// Date, Array and Dictionary rows have no default: their readers get nothing while absent.
#define SZ_STORED_SETTINGS_TABLE(X) \
    /* The look, the window and the start. */ \
    X(Bool, enableVisualEffects, true) \
    X(Bool, enableTouchBar, true) \
    X(Bool, disableGlassEffect, false) \
    X(Bool, machineOptimized_v1, false) \
    X(String, SorvanaZirezuvWindowFrame, "") \
    X(String, appLanguage, "en") \
    X(Bool, isDebugModeActive, false) \
    X(Bool, permissionSetupCompleted, false) \
    X(Bool, hasLaunchedBefore_v1, false) \
    X(Bool, launchAtLogin, true) \
    X(Bool, cleanupCompletionSoundEnabled, true) \
    X(Bool, cleanupCompletionNotificationEnabled, true) \
    X(Bool, cleanupCompletionDockBounceEnabled, true) \
    X(Double, suppressExternalStoragePromptUntil, 0.0) \
    /* Which tools the sidebar shows. */ \
    X(Bool, showTool_caches, true) \
    X(Bool, showTool_trashDownloads, true) \
    X(Bool, showTool_largeFiles, true) \
    X(Bool, showTool_duplicateFiles, true) \
    X(Bool, showTool_oldFiles, true) \
    X(Bool, showToolPrivacy, true) \
    X(Bool, showTool_lipo, true) \
    X(Bool, showTool_loginItems, true) \
    X(Bool, showTool_scheduledTasks, true) \
    X(Bool, showTool_storage, true) \
    X(Bool, showTool_monitor, true) \
    X(Bool, showTool_ram, true) \
    X(Bool, showTool_maintenance, true) \
    X(Bool, showTool_shredder, true) \
    X(Bool, showTool_cloudOptimizer, true) \
    X(Bool, showTool_networkScanner, true) \
    X(Bool, showToolBattery, true) \
    X(Bool, showTool_metrics, true) \
    X(Bool, showTool_machine, true) \
    X(Bool, showToolAI, true) \
    /* The global scan and the health score. */ \
    X(String, automaticScanDepth, "safe") \
    X(String, lastScanTimeElapsed, "") \
    X(String, lastScanTotalSize, "") \
    X(Bool, customScanSelection_lipo, true) \
    X(Bool, customScanSelection_bgServices, true) \
    X(Bool, customScanSelection_caches, true) \
    X(Bool, customScanSelection_trashDownloads, true) \
    X(Bool, customScanSelection_largeFiles, true) \
    X(Bool, customScanSelection_duplicateFiles, true) \
    X(Bool, customScanSelection_oldFiles, true) \
    X(Bool, customScanSelection_privacy, true) \
    X(Bool, customScanSelection_storage, true) \
    X(Bool, customScanSelection_cloudOptimizer, true) \
    X(Bool, customScanSelection_maintenance, true) \
    X(Date, lastGlobalScanDate, none) \
    X(Date, lastHealthSampleDate, none) \
    X(Int, currentHealthScore, 0) \
    X(Int, lastHealthMeasuredCleanableBytes, 0) \
    /* Monitor. */ \
    X(Date, lastAutoHealthNotificationDate, none) \
    X(Bool, systemMonitor_alert_received, false) \
    /* Caches. */ \
    X(Int, cachesLogMinimumAgeDays, 0) \
    X(Array, cachesIgnoredItems, none) \
    X(String, cachesCustomCategories, "{}") \
    X(Bool, cachesStartInAdvancedMode, false) \
    X(Bool, cachesFinalReport, true) \
    X(Bool, cachesStrictSystemProtection, true) \
    X(Bool, cachesForceQuitApps, false) \
    X(Bool, cachesIgnoreDeveloper, false) \
    X(Int, nodeModulesScanDepth, 3) \
    /* Trash and Downloads. */ \
    X(Int, trashDownloadsMinimumTrashAgeDays, 7) \
    X(Int, trashDownloadsMinimumDownloadsAgeDays, 7) \
    X(Bool, showFinalReport_trash, true) \
    X(Bool, trashMonitorEnabled, false) \
    X(Double, trashMonitorLimitGB, 5.0) \
    /* App thinning. */ \
    X(Bool, lipoCreateBackups, true) \
    X(Bool, lipoFinalReport, true) \
    X(Bool, lipoShowHighRiskApps, true) \
    X(String, lipoDefaultScanDepth, "safe") \
    X(String, lipoBackupRetention, "30d") \
    /* The folders a tool was given, as bookmarks. */ \
    X(Array, shredderSelectedBookmarks, none) \
    X(Array, cachesSecurityScopedFolderBookmarks, none) \
    X(Array, privacySecurityScopedFolderBookmarks, none) \
    X(Array, trashDownloadsSecurityScopedFolderBookmarks, none) \
    X(Array, duplicateFilesSecurityScopedFolderBookmarks, none) \
    X(Array, largeFilesSecurityScopedFolderBookmarks, none) \
    X(Array, oldFilesSecurityScopedFolderBookmarks, none) \
    /* Storage. */ \
    X(Data, sva_saved_benchmark_results, none) \
    X(Array, sva_internal_benchmark_keys, none) \
    X(Double, lastSyncedSSDBenchmarkScore, 0.0) \
    X(Data, UninstallerSSDBenchmarkResults, none) \
    /* Metrics, achievements and the cleanup history. */ \
    X(Int, metrics_lipoOptimizedAppsCount, 0) \
    X(Int, metrics_duplicateFilesDeletedCount, 0) \
    X(Int, metrics_trashCleanedCount, 0) \
    X(Double, metrics_totalRAMFreed, 0.0) \
    X(Bool, batteryOptimizer_applied, false) \
    X(Bool, menu_monitor_enabled, false) \
    X(Bool, menu_monitor_active, false) \
    X(Bool, easter_egg_found, false) \
    X(Data, UninstallerMetricsEvents, none) \
    X(Data, ZirezuvMetricsEvents, none) \
    X(Data, ManagerUpdateMetricsEvents, none) \
    X(Array, ManagerAcceptedContributionIds, none) \
    X(Array, ZirezuvAcceptedSuggestionIDs, none) \
    X(Data, recentCleanupReports, none) \
    X(Int, maxCleanupRecordsCount, 50) \
    /* Notices. */ \
    X(Array, AppNotices_ReadIDs, none) \
    X(Array, AppNotices_DeletedIDs, none) \
    X(Data, AppNotices_LocalNotices, none) \
    X(Data, AppNotices_LocalNotices_Unreadable, none) \
    /* Privacy consent, the service and the ranking. */ \
    X(String, velkoraPrivacyConsentVersion, "") \
    X(Date, velkoraPrivacyConsentDate, none) \
    X(String, appStoreTelemetryConsent, "") \
    X(String, managerPrivacyConsentVersion, "") \
    X(Bool, zirezuvAnonymousTelemetryEnabled, false) \
    X(String, velkoraServiceBaseURL, "") \
    X(String, VelkoraAPIKey, "") \
    X(String, velkoraInstallationID, "") \
    X(Date, velkoraInstallationDate, none) \
    X(Bool, managerMetricsParticipateGlobalRanking, false) \
    X(Data, metrics_cachedZirezuvRankingPositions, none) \
    X(Bool, velkoraPendingZirezuvRankingWithdrawal, false) \
    X(Data, velkoraPendingZirezuvTelemetrySnapshot, none) \
    X(Data, velkoraPendingZirezuvRankingSnapshot, none) \
    X(Data, velkoraPendingManagerRankingSnapshot, none) \
    X(Date, velkoraLastPendingFlushAttempt, none) \
    X(Data, cached_server_mac_models, none) \
    X(String, velkoraWebsiteBaseURL, "") \
    X(String, aboutRepositoryURL, "") \
    X(String, aboutCaskURL, "") \
    /* Updates. */ \
    X(String, zirezuvUpdateCheckFrequency, "daily") \
    X(Date, zirezuvLastAutomaticUpdateCheck, none) \
    X(String, managerUpdateCheckFrequency, "daily") \
    X(Date, managerLastAutomaticUpdateCheck, none)

// Keys built at run time: a fixed prefix and an id, each family with its stored type.
// X(Type, family, prefix); key(family, id) builds one.
#define SZ_SETTINGS_FAMILIES(X) \
    X(Bool, achievementUnlocked, "achievement_unlocked_")                /* + an achievement's raw value */ \
    X(Date, achievementUnlockedDate, "achievement_unlocked_date_")       /* + an achievement's raw value */ \
    X(String, privacyPolicyHTML, "privacyPolicyHTML_")                   /* + a language code */ \
    X(String, privacyPolicyHash, "privacyPolicyHash_")                   /* + a language code */ \
    X(Date, privacyPolicyFetchedAt, "privacyPolicyFetchedAt_")           /* + a language code */ \
    X(Int, campaignDisplayCount, "velkoraCampaignDisplayCount_")         /* + a campaign's id from the service */ \
    X(Data, batteryOriginalValues, "batteryOptimizer.originalValues.")   /* + a power source's raw value */ \
    X(Bool, betaCrashReporterCleanExit, "betaCrashReporterCleanExit.")   /* + the build's version */ \
    X(Date, betaCrashReporterLastLaunchDate, "betaCrashReporterLastLaunchDate.") /* + the build's version */ \
    X(Data, unreadableLocalNoticesCopy, "AppNotices_LocalNotices_Unreadable_")   /* + 2, 3, ...: further copies kept aside */
// clang-format on

// The store's own kinds of value.
enum class Type { Bool, Int, Double, String, Data, Date, Array, Dictionary };

// The default of a row whose readers get nothing while it is absent.
struct None {};
inline constexpr None none{};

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
struct DataKey {
    const char* name;
    None fallback;
};
struct DateKey {
    const char* name;
    None fallback;
};
struct ArrayKey {
    const char* name;
    None fallback;
};
struct DictionaryKey {
    const char* name;
    None fallback;
};

template <class K>
concept Key = std::is_same_v<K, BoolKey> || std::is_same_v<K, IntKey> || std::is_same_v<K, DoubleKey> || std::is_same_v<K,
    StringKey> || std::is_same_v<K, DataKey> || std::is_same_v<K, DateKey> || std::is_same_v<K, ArrayKey> || std::is_same_v<K, DictionaryKey>;

#define SZ_SETTINGS_KEY(T, key, def) inline constexpr T##Key key{#key, def};
SZ_SETTINGS_TABLE(SZ_SETTINGS_KEY)
SZ_STORED_SETTINGS_TABLE(SZ_SETTINGS_KEY)
#undef SZ_SETTINGS_KEY

// The key as the store names it, for the store's own calls (contains, remove, value, changed).
template <Key K>
QString name(K k)
{
    return QString::fromLatin1(k.name);
}

// The stored value while it has the key's type (a stored integer also serves a Double key),
// else the key's default.
bool read(const Defaults& d, BoolKey k);
qint64 read(const Defaults& d, IntKey k);
double read(const Defaults& d, DoubleKey k);
QString read(const Defaults& d, StringKey k);
// Nothing while absent or of another type.
std::optional<QByteArray> read(const Defaults& d, DataKey k);
std::optional<QDateTime> read(const Defaults& d, DateKey k);
std::optional<QVariantList> read(const Defaults& d, ArrayKey k);
std::optional<QVariantMap> read(const Defaults& d, DictionaryKey k);

// The stored value while it has the key's type, nothing while absent: for the readers that tell
// "never written" apart from the default.
std::optional<bool> stored(const Defaults& d, BoolKey k);
std::optional<qint64> stored(const Defaults& d, IntKey k);
std::optional<double> stored(const Defaults& d, DoubleKey k);
std::optional<QString> stored(const Defaults& d, StringKey k);

void write(Defaults& d, BoolKey k, bool v);
void write(Defaults& d, IntKey k, qint64 v);
void write(Defaults& d, DoubleKey k, double v);
void write(Defaults& d, StringKey k, const QString& v);
void write(Defaults& d, DataKey k, const QByteArray& v);
void write(Defaults& d, DateKey k, const QDateTime& v);
void write(Defaults& d, ArrayKey k, const QVariantList& v);
void write(Defaults& d, DictionaryKey k, const QVariantMap& v);

// A family of keys built at run time: the prefix and the stored type.
struct Family {
    Type type;
    const char* prefix;
};
#define SZ_SETTINGS_FAMILY(T, family, prefix) inline constexpr Family family{Type::T, prefix};
SZ_SETTINGS_FAMILIES(SZ_SETTINGS_FAMILY)
#undef SZ_SETTINGS_FAMILY

// The one key of the family for this id.
QString key(Family f, QStringView id);

// One row of the table, for the checks that every key spelled anywhere is in it. `qml`: the row
// is also a property of AppSettings.
struct Row {
    Type type;
    const char* key;
    bool qml;
};
const QList<Row>& rows();
const QList<Family>& families();
// A row, or a key of a family.
bool isKnown(const QString& key);

} // namespace prefs
} // namespace sz
