#include "app/ToolManagers.h"

#include "app/ScanToolAdapters.h"
#include "scan/GlobalScan.h"

#include "dashboard/DashboardState.h"
#include "monitor/MenuMonitorManager.h"
#include "notices/NoticesManager.h"
#include "platform/AppUpdateManager.h"
#include "platform/Defaults.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/AIManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "storage/StorageManager.h"
#include "tools/shredder/ShredderManager.h"
#include "battery/BatteryOptimizerManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/ram/RAMOptimizerManager.h"
#include "tools/shares/NetworkScannerManager.h"
#include "tools/thinning/LipoManager.h"
#include "settings/SettingsManager.h"

namespace sz {

ToolManagers::ToolManagers(QObject* parent) : QObject(parent) {}

// A tool that has landed makes its manager in its getter; the others answer null:
//   QObject* ToolManagers::xManager() { return once(m_x, [this] { return new XManager(this); }); }
QObject* ToolManagers::lipoManager() { return once(m_lipo, [this] { return new thinning::LipoManager(this); }); }
QObject* ToolManagers::bgServicesManager() { return once(m_bgServices, [this] { return new services::BackgroundServicesManager(this); }); }
QObject* ToolManagers::cachesManager() { return once(m_caches, [this] { return new caches::CachesManager(this); }); }
QObject* ToolManagers::trashDownloadsManager() { return once(m_trashDownloads, [this] { return new trash::TrashDownloadsManager(this); }); }
QObject* ToolManagers::largeFilesManager() { return once(m_largeFiles, [this] { return new files::LargeFilesManager(this); }); }
QObject* ToolManagers::duplicateFilesManager() { return once(m_duplicateFiles, [this] { return new duplicates::DuplicateFilesManager(this); }); }
QObject* ToolManagers::oldFilesManager() { return once(m_oldFiles, [this] { return new files::OldFilesManager(this); }); }
QObject* ToolManagers::shredderManager() { return once(m_shredder, [this] { return new shredder::ShredderManager(this); }); }
QObject* ToolManagers::storageManager() { return once(m_storage, [this] { return new storage::StorageManager(this); }); }
QObject* ToolManagers::updateManager() { return once(m_update, [] { return &AppUpdateManager::zirezuv(); }); }
QObject* ToolManagers::ramManager() { return once(m_ram, [this] { return new ram::RAMOptimizerManager(this); }); }
QObject* ToolManagers::batteryManager() { return once(m_battery, [] { return &battery::BatteryOptimizerManager::shared(); }); }
QObject* ToolManagers::maintenanceManager() { return once(m_maintenance, [this] { return new maintenance::MaintenanceManager(this); }); }
QObject* ToolManagers::privacyManager() { return once(m_privacy, [this] { return new privacy::PrivacyManager(this); }); }
QObject* ToolManagers::networkScannerManager() { return once(m_networkScanner, [this] { return new shares::NetworkScannerManager(this); }); }
QObject* ToolManagers::dashboardState()
{
    if (!m_dashboard)
        m_dashboard = new dashboard::DashboardState([this] { return existing(); },
            [this](QObject* context, std::function<void(QObject*)> made) { connect(this, &ToolManagers::managerCreated, context, std::move(made)); },
            Defaults::standard(), this);
    // Its bottom pills follow the unread notices and the update manager.
    noticesManager();
    updateManager();
    return m_dashboard;
}
QObject* ToolManagers::monitorManager() { return &monitor::MenuMonitorManager::shared(); }
QObject* ToolManagers::globalScan()
{
    if (!m_globalScan)
        m_globalScan = new scan::GlobalScan(scan::GlobalScan::Services{makeManagerScanTools(*this)}, this);
    return m_globalScan;
}
QObject* ToolManagers::noticesManager() { return once(m_notices, [] { return &NoticesManager::shared(); }); }
QObject* ToolManagers::cloudOptimizerManager() { return once(m_cloudOptimizer, [this] { return new cloud::CloudOptimizerManager(this); }); }
QObject* ToolManagers::aiManager() { return once(m_ai, [] { return &cloud::AIManager::shared(); }); }
QObject* ToolManagers::settingsManager()
{
    return once(m_settings, [this] {
        settings::SettingsServices s;
        s.hasBattery = [] { return battery::BatteryOptimizerManager::shared().hasBattery(); };
        s.updateManager = &AppUpdateManager::zirezuv();
        return new settings::SettingsManager(std::move(s), this);
    });
}

void ToolManagers::createAll()
{
    lipoManager();
    bgServicesManager();
    cachesManager();
    trashDownloadsManager();
    largeFilesManager();
    duplicateFilesManager();
    oldFilesManager();
    shredderManager();
    storageManager();
}

int ToolManagers::createdCount() const
{
    int n = 0;
    for (QObject* m : {m_lipo, m_bgServices, m_caches, m_trashDownloads, m_largeFiles, m_duplicateFiles, m_oldFiles, m_shredder, m_storage})
        n += m != nullptr;
    return n;
}

} // namespace sz
