#pragma once

#include "strings/AppLanguage.h"

#include <QHash>
#include <QString>

#include <array>
#include <span>

namespace sz::strings {

// Key -> text of one language.
using BaseTable = QHash<QString, QString>;

// Language -> (key -> text). Every language has an entry; entries need not share keys.
struct SupplementTable {
    std::array<BaseTable, kAppLanguageCount> entries;
    const BaseTable& entry(AppLanguage l) const { return entries[size_t(l)]; }
};

// The single-text table: one text per language.
using SingleTextTable = std::array<QString, kAppLanguageCount>;

// Every table is built from its literal list on first use, once, safe from any thread,
// and never changed afterwards.
const BaseTable& baseStrings(AppLanguage language);
const BaseTable& englishBaseStrings();
const BaseTable& portugueseBaseStrings();

enum class Supplement : int {
    StorageDiagnostics,
    BatteryEfficiency,
    Achievement,
    ToolQueue,
    UninstallerUnverified,
    MaintenanceNotice,
    AutomaticScanPermission,
    ManagerDrop,
    ManagerUnlock,
    ManagerMetrics,
    RankingPrivacy,
    UpdatePill,
    ManagerSuggestion,
    CommunitySuggestion,
    HomebrewAdopt,
    ManagerReport,
    PrivacyFolder,
    PrivacyCleanupConfirmation,
    TrashDownloadsConfirmation,
    AIModelsConfirmation,
    Settings,
    SelfUpdate,
    ThinningFolders,
    CachesScreen,
};
inline constexpr int kSupplementCount = 24;

// In the order the text lookup consults them.
const std::array<Supplement, kSupplementCount>& supplementsInLookupOrder();
const SupplementTable& supplement(Supplement which);
const char* supplementName(Supplement which); // e.g. "storageDiagnosticsStrings"

const SingleTextTable& managerDropFailedTitles();
inline constexpr const char* kManagerDropFailedTitleKey = "manager_drop_failed_title";

// Which tables have been built so far in this run (for tests of the lazy build).
bool isBaseBuilt(AppLanguage language);
bool isSupplementBuilt(Supplement which);
bool isManagerDropFailedTitlesBuilt();

} // namespace sz::strings
