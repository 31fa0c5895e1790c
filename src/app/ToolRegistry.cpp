/*
 * Holds the compile-time table that ties each sidebar item to its key, its QML document and the
 * functions that reach its manager. The rows store plain function pointers, stamped out from
 * ToolManagers' member getters by three small templates, so the table holds no manager and needs
 * no set-up at run time. A caller picks a row by item and passes its own ToolManagers to the row's
 * functions, after checking the pointer for null, since several rows leave some of them out.
 */
#include "app/ToolRegistry.h"

#include "app/ToolManagers.h"
#include "battery/BatteryOptimizerManager.h"
#include "dashboard/DashboardScreenState.h"
#include "notices/NoticesManager.h"
#include "settings/SettingsManager.h"
#include "storage/StorageManager.h"
#include "tools/aimodels/AIManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/ram/RAMOptimizerManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/shares/NetworkScannerManager.h"
#include "tools/shredder/ShredderManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"

namespace sz {

namespace {

using Item = ZirezuvSidebarItem;
using M = ToolManagers;

// Each screen's manager is made by its typed getter, each tool read by its `made…` one.
template <auto Getter>
QObject* make(M& m)
{
    // The getter is a template argument, so each instantiation is an ordinary function whose
    // address fits ToolRow::manager. The return converts the concrete manager to QObject*, which
    // needs its full class and so its header above.
    return (m.*Getter)();
}
template <auto Made>
Tool* made(const M& m)
{
    // Works on const managers, so a getter that is not const does not compile here.
    return (m.*Made)();
}
template <auto Made>
StatusSource* shown(const M& m)
{
    // Differs from made() in converting to StatusSource*, for managers that show a status without
    // being a Tool.
    return (m.*Made)();
}

// A row may have a tool and still no key, as networkScanner and aiModels do, so the key does not
// tell whether an item is a tool.
constexpr const char* none = "";

// Keys are not unique: loginItems and scheduledTasks are two screens over one manager and share
// "bgservices", so code that walks the rows by key meets that tool twice. Rows that stop before
// the last column leave `shown` null; ramOptimizer, batteryOptimizer and notices fill it and have
// a null tool instead.
constexpr std::array<ToolRow, kSidebarItemCount> kRows{{
    {Item::home, none, "qrc:/Sorvana/Dashboard/DashboardView.qml", make<&M::dashboardState>, nullptr},
    {Item::appThinning, "lipo", "qrc:/Sorvana/Tools/Thinning/LipoView.qml", make<&M::lipoManager>, made<&M::madeLipo>},
    {Item::caches, "caches", "qrc:/Sorvana/Tools/Caches/CachesLogsView.qml", make<&M::cachesManager>, made<&M::madeCaches>},
    {Item::loginItems, "bgservices", "qrc:/Sorvana/Tools/Services/LoginItemsView.qml", make<&M::bgServicesManager>, made<&M::madeBgServices>},
    {Item::scheduledTasks, "bgservices", "qrc:/Sorvana/Tools/Services/ScheduledTasksView.qml", make<&M::bgServicesManager>,
        made<&M::madeBgServices>},
    {Item::trashDownloads, "trashdownloads", "qrc:/Sorvana/Tools/Trash/TrashDownloadsView.qml", make<&M::trashDownloadsManager>,
        made<&M::madeTrashDownloads>},
    {Item::ramOptimizer, none, "qrc:/Sorvana/Tools/Ram/RAMOptimizerView.qml", make<&M::ramManager>, nullptr, shown<&M::madeRam>},
    {Item::storage, "storage", "qrc:/Sorvana/Storage/StorageView.qml", make<&M::storageManager>, made<&M::madeStorage>},
    {Item::largeFiles, "largefiles", "qrc:/Sorvana/Tools/Files/LargeFilesView.qml", make<&M::largeFilesManager>, made<&M::madeLargeFiles>},
    {Item::monitor, none, "qrc:/Sorvana/Monitor/MonitorSettingsView.qml", nullptr, nullptr},
    {Item::shredder, none, "qrc:/Sorvana/Tools/Shredder/ShredderView.qml", make<&M::shredderManager>, nullptr},
    {Item::settings, none, "qrc:/Sorvana/Settings/ZirezuvSettingsView.qml", make<&M::settingsManager>, nullptr},
    {Item::machine, none, "qrc:/Sorvana/Monitor/MachineInfoView.qml", nullptr, nullptr},
    {Item::duplicateFiles, "duplicatefiles", "qrc:/Sorvana/Tools/Duplicates/DuplicateFilesView.qml", make<&M::duplicateFilesManager>,
        made<&M::madeDuplicateFiles>},
    {Item::oldFiles, "oldfiles", "qrc:/Sorvana/Tools/Files/OldFilesView.qml", make<&M::oldFilesManager>, made<&M::madeOldFiles>},
    {Item::privacySweep, "privacysweep", "qrc:/Sorvana/Tools/Privacy/PrivacySweepView.qml", make<&M::privacyManager>, made<&M::madePrivacy>},
    {Item::about, none, "qrc:/Sorvana/Achievements/AboutView.qml", nullptr, nullptr},
    {Item::metrics, none, "qrc:/Sorvana/Achievements/MetricsView.qml", nullptr, nullptr},
    {Item::cloudOptimizer, "cloudoptimizer", "qrc:/Sorvana/Tools/Cloud/CloudOptimizerView.qml", make<&M::cloudOptimizerManager>,
        made<&M::madeCloudOptimizer>},
    {Item::networkScanner, none, "qrc:/Sorvana/Tools/Shares/NetworkScannerView.qml", make<&M::networkScannerManager>,
        made<&M::madeNetworkScanner>},
    {Item::maintenance, "maintenance", "qrc:/Sorvana/Tools/Maintenance/MaintenanceView.qml", make<&M::maintenanceManager>,
        made<&M::madeMaintenance>},
    {Item::aiModels, none, "qrc:/Sorvana/Tools/AIModels/AIModelsView.qml", make<&M::aiManager>, made<&M::madeAi>},
    {Item::batteryOptimizer, none, "qrc:/Sorvana/Battery/BatteryOptimizerView.qml", make<&M::batteryManager>, nullptr, shown<&M::madeBattery>},
    {Item::notices, none, "qrc:/Sorvana/Notices/NoticesView.qml", make<&M::noticesManager>, nullptr, shown<&M::madeNotices>},
}};

// Each row stands at its item's place, so a look-up is an index; a row out of place or missing
// fails the build.
constexpr bool rowsInItemOrder()
{
    // With home at 0 and appThinning at 1, swapping those two rows gives 1 against i = 0 and the
    // check fails. A row left out leaves the last element zero-filled, so its item reads 0 at a
    // later index and fails as well.
    for (size_t i = 0; i < kRows.size(); ++i)
        if (size_t(kRows[i].item) != i)
            return false;
    return true;
}
static_assert(rowsInItemOrder(), "the rows of kRows must stand in ZirezuvSidebarItem's order");

} // namespace

const std::array<ToolRow, kSidebarItemCount>& toolRows() { return kRows; }

// Indexes without a range check, so the item must be a declared one; a number cast to the enum has
// to be checked by the caller first. The reference is to static storage and stays valid for the
// whole run.
const ToolRow& toolRow(ZirezuvSidebarItem item) { return kRows[size_t(item)]; }

} // namespace sz
