#include "app/ToolManagers.h"

#include "app/Application.h"
#include "app/DashboardSources.h"
#include "app/ScanToolAdapters.h"
#include "app/ToolRegistry.h"
#include "scan/GlobalScan.h"

#include "dashboard/DashboardScreenState.h"
#include "monitor/MenuMonitorManager.h"
#include "notices/NoticesManager.h"
#include "platform/AppUpdateManager.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "tools/aimodels/AIManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/services/BackgroundMonitorService.h"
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
#include "settings/UpdateServices.h"

#include <QQmlEngine>

#include <type_traits>

namespace sz {

ToolManagers::ToolManagers(QObject* parent, scan::ScanTimer* scanTimer) : QObject(parent), m_scanTimer(scanTimer) {}

ToolManagers::~ToolManagers() = default;

template <class M>
M* ToolManagers::reportsRemovals(M* manager)
{
    connect(manager, &M::pathsRemoved, this, &ToolManagers::reportRemoval);
    return manager;
}

template <class M>
M* ToolManagers::followRemovals(M* manager)
{
    static_assert(std::is_base_of_v<RemovalListener, M>, "a manager that lists the disk hears every removal");
    reportsRemovals(manager);
    m_listeners.append(Listener{manager, manager});
    return manager;
}

void ToolManagers::reportRemoval(const RemovedPaths& removal)
{
    if (removal.isEmpty())
        return;
    // Every manager made so far but the one that reports (it has brought its own list up to date
    // by the same rule); one made later scans the disk as it is by then.
    const QObject* from = sender();
    const QList<Listener> listeners = m_listeners;
    for (const Listener& l : listeners)
        if (l.owner && l.owner != from)
            l.listener->forgetRemoved(removal);
    emit pathsRemoved(removal);
}

thinning::LipoManager* ToolManagers::lipoManager()
{
    return once(m_lipo, [this] { return followRemovals(new thinning::LipoManager(this)); });
}
services::BackgroundServicesManager* ToolManagers::bgServicesManager()
{
    return once(m_bgServices, [this] { return new services::BackgroundServicesManager(this); });
}
caches::CachesManager* ToolManagers::cachesManager()
{
    return once(m_caches, [this] { return followRemovals(new caches::CachesManager(this)); });
}
trash::TrashDownloadsManager* ToolManagers::trashDownloadsManager()
{
    return once(m_trashDownloads, [this] {
        // The Trash panel's monitor switch starts and stops the background monitor.
        return followRemovals(new trash::TrashDownloadsManager(
            trash::machineTrashDownloadsServices([] { services::BackgroundMonitorService::shared().refreshMonitors(); }), this));
    });
}
files::LargeFilesManager* ToolManagers::largeFilesManager()
{
    return once(m_largeFiles, [this] { return followRemovals(new files::LargeFilesManager(this)); });
}
duplicates::DuplicateFilesManager* ToolManagers::duplicateFilesManager()
{
    return once(m_duplicateFiles, [this] { return followRemovals(new duplicates::DuplicateFilesManager(this)); });
}
files::OldFilesManager* ToolManagers::oldFilesManager()
{
    return once(m_oldFiles, [this] { return followRemovals(new files::OldFilesManager(this)); });
}
shredder::ShredderManager* ToolManagers::shredderManager()
{
    return once(m_shredder, [this] { return followRemovals(new shredder::ShredderManager(this)); });
}
storage::StorageManager* ToolManagers::storageManager()
{
    return once(m_storage, [this] {
        // It lists no files, but every removal frees space on a volume it shows.
        auto* m = new storage::StorageManager(this);
        m_listeners.append(Listener{m, m});
        return m;
    });
}
AppUpdateManager* ToolManagers::updateManager()
{
    return once(m_update, [] { return &AppUpdateManager::zirezuv(); });
}
ram::RAMOptimizerManager* ToolManagers::ramManager()
{
    return once(m_ram, [this] { return new ram::RAMOptimizerManager(this); });
}
// Its periodic scripts and the search index's reset clean folders other tools list.
maintenance::MaintenanceManager* ToolManagers::maintenanceManager()
{
    return once(m_maintenance, [this] { return reportsRemovals(new maintenance::MaintenanceManager(this)); });
}
privacy::PrivacyManager* ToolManagers::privacyManager()
{
    return once(m_privacy, [this] { return followRemovals(new privacy::PrivacyManager(this)); });
}
shares::NetworkScannerManager* ToolManagers::networkScannerManager()
{
    return once(m_networkScanner, [this] { return followRemovals(new shares::NetworkScannerManager(this)); });
}
cloud::CloudOptimizerManager* ToolManagers::cloudOptimizerManager()
{
    return once(m_cloudOptimizer, [this] { return followRemovals(new cloud::CloudOptimizerManager(this)); });
}
battery::BatteryOptimizerManager* ToolManagers::batteryManager()
{
    return once(m_battery, [] { return &battery::BatteryOptimizerManager::shared(); });
}
NoticesManager* ToolManagers::noticesManager()
{
    return once(m_notices, [] { return &NoticesManager::shared(); });
}
aimodels::AIManager* ToolManagers::aiManager()
{
    return once(m_ai, [this] { return followRemovals(&aimodels::AIManager::shared()); });
}

settings::SettingsManager* ToolManagers::settingsManager()
{
    return once(m_settings, [this] {
        settings::SettingsServices s;
        s.hasBattery = [] { return battery::BatteryOptimizerManager::shared().hasBattery(); };
        s.updateManager = &AppUpdateManager::zirezuv();
        s.uninstaller = &settings::selfUninstallManager();
        // The restart prompt's Quit ends the program as every other quit does.
        s.quit = [] { endEventLoop(); };
        auto* m = new settings::SettingsManager(std::move(s), this);
        // Open at Login's entry is one of the login items: a list already read follows it.
        connect(m, &settings::SettingsManager::launchAtLoginEntryWritten, this, [this] {
            if (m_bgServices)
                m_bgServices->autostartChangedElsewhere();
        });
        return m;
    });
}

dashboard::DashboardScreenState* ToolManagers::dashboardState()
{
    if (!m_dashboard) {
        m_dashboard = new dashboard::DashboardScreenState(makeDashboardSources(*this), Defaults::standard(), this);
        // The greeting names this machine from the start; the machine screen's reading follows.
        m_dashboard->setMarketingName(HostInfo::shared().machineName());
    }
    // Its bottom pills follow the unread notices and the update manager.
    noticesManager();
    updateManager();
    return m_dashboard;
}

scan::GlobalScan* ToolManagers::globalScan()
{
    if (!m_globalScan)
        m_globalScan = new scan::GlobalScan(scan::GlobalScan::Services{.tools = makeManagerScanTools(*this), .timer = m_scanTimer}, this);
    return m_globalScan;
}

QObject* ToolManagers::screenManager(ZirezuvSidebarItem item)
{
    const ToolRow& row = toolRow(item);
    return row.manager ? row.manager(*this) : nullptr;
}

Tool* ToolManagers::madeTool(ZirezuvSidebarItem item) const
{
    const ToolRow& row = toolRow(item);
    return row.tool ? row.tool(*this) : nullptr;
}

StatusSource* ToolManagers::madeStatus(ZirezuvSidebarItem item) const
{
    if (Tool* tool = madeTool(item))
        return tool;
    const ToolRow& row = toolRow(item);
    return row.shown ? row.shown(*this) : nullptr;
}

QString ToolManagers::screenUrl(const QString& item) const
{
    const std::optional<ZirezuvSidebarItem> parsed = sidebar::fromRawValue(item);
    return parsed ? QString::fromLatin1(toolRow(*parsed).screen) : QString();
}

QObject* ToolManagers::screenManager(const QString& item)
{
    const std::optional<ZirezuvSidebarItem> parsed = sidebar::fromRawValue(item);
    if (!parsed)
        qFatal("ToolManagers: the detail pane asked for the manager of an unknown item \"%s\"", qPrintable(item));
    QObject* manager = screenManager(*parsed);
    // The process-wide managers have no parent; handed to a script without this, they would become
    // the script's and be collected with the screen that last held them.
    if (manager)
        QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
    return manager;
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
    for (QObject* m : std::initializer_list<QObject*>{
             m_lipo, m_bgServices, m_caches, m_trashDownloads, m_largeFiles, m_duplicateFiles, m_oldFiles, m_shredder, m_storage})
        n += m != nullptr;
    return n;
}

} // namespace sz
