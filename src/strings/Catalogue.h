#pragma once

#include "strings/AppLanguage.h"

#include <QHash>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <span>

namespace sz::strings {

// Key -> text of one language.
using BaseTable = QHash<QString, QString>;

// Language -> (key -> text). Every language has an entry; entries need not share keys. Each
// language's entry is built on its first use, once, safe from any thread: a lookup in one
// language builds none of the others.
class SupplementTable {
public:
    explicit SupplementTable(std::function<BaseTable(AppLanguage)> build) : m_build(std::move(build)) {}
    SupplementTable(const SupplementTable&) = delete;
    SupplementTable& operator=(const SupplementTable&) = delete;
    const BaseTable& entry(AppLanguage l) const
    {
        const auto i = size_t(l);
        std::call_once(m_once[i], [this, l, i] {
            m_entries[i] = m_build(l);
            m_built.fetch_or(1u << i);
        });
        return m_entries[i];
    }
    bool isBuilt(AppLanguage l) const { return m_built.load() & (1u << size_t(l)); }

private:
    std::function<BaseTable(AppLanguage)> m_build;
    mutable std::atomic<quint32> m_built{0};
    mutable std::array<std::once_flag, kAppLanguageCount> m_once;
    mutable std::array<BaseTable, kAppLanguageCount> m_entries;
};

// The single-text table: one text per language.
using SingleTextTable = std::array<QString, kAppLanguageCount>;

// Every table is built from its literal list on first use, once, safe from any thread,
// and never changed afterwards.
const BaseTable& baseStrings(AppLanguage language);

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
    AIModelsConfirmation,
    Settings,
    SelfUpdate,
    ThinningFolders,
    CachesScreen,
    CleanupReport,
    CountUnits,
    ServicesProbes,
    CloudClients,
    PrivacyRunningBrowsers,
    ShredderHardLinks,
    Reasons,
    CountSingulars,
    FailureReasons,
    LinuxTerms,
    ServicesSwitch,
    FigureStates,
    RemovalReasons,
    UncheckedStates,
    FiguresTools,
    UserFiles,
    DesktopEntry,
    HomeFigures,
    PrivacySending,
    Package,
    ScreenDetails,
    WalkMessages,
    WalkScreens,
    PrivilegedSteps,
    UnreadableFolder,
    Outcomes,
};
inline constexpr int kSupplementCount = 49;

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
