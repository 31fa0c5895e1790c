#pragma once

#include "core/InterruptibleWork.h"
#include "core/RemovedPaths.h"
#include "core/SidebarItem.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <type_traits>

namespace sz {
class AppUpdateManager;
class StatusSource;
class Tool;
class NoticesManager;
namespace aimodels {
class AIManager;
}
namespace battery {
class BatteryOptimizerManager;
}
namespace caches {
class CachesManager;
}
namespace cloud {
class CloudOptimizerManager;
}
namespace dashboard {
class DashboardScreenState;
}
namespace duplicates {
class DuplicateFilesManager;
}
namespace files {
class LargeFilesManager;
class OldFilesManager;
} // namespace files
namespace maintenance {
class MaintenanceManager;
}
namespace monitor {
class MenuMonitorManager;
}
namespace privacy {
class PrivacyManager;
}
namespace ram {
class RAMOptimizerManager;
}
namespace scan {
class GlobalScan;
class ScanTimer;
} // namespace scan
namespace services {
class BackgroundServicesManager;
}
namespace settings {
class SettingsManager;
}
namespace shares {
class NetworkScannerManager;
}
namespace shredder {
class ShredderManager;
}
namespace storage {
class StorageManager;
}
namespace thinning {
class LipoManager;
}
namespace trash {
class TrashDownloadsManager;
}

// The scene's tool managers for the whole run. Each is created the first time something reads
// it (its screen, the dashboard, the global scan or the sidebar's figures), so a launch builds
// none of the tools it does not show. The getters are typed: whoever reads a tool calls its own
// members, and `made…` answers a manager only when it exists, without making it.
class ToolManagers : public QObject {
    Q_OBJECT
public:
    // `scanTimer`: the global scan's clock and delayed calls (the steady timer when null).
    explicit ToolManagers(QObject* parent = nullptr, scan::ScanTimer* scanTimer = nullptr);
    ~ToolManagers() override;

    // The ten managers the scene owns, in field order; each is made on its first call.
    thinning::LipoManager* lipoManager();
    services::BackgroundServicesManager* bgServicesManager();
    caches::CachesManager* cachesManager();
    trash::TrashDownloadsManager* trashDownloadsManager();
    files::LargeFilesManager* largeFilesManager();
    duplicates::DuplicateFilesManager* duplicateFilesManager();
    files::OldFilesManager* oldFilesManager();
    shredder::ShredderManager* shredderManager();
    storage::StorageManager* storageManager();
    // The process-wide update manager of this edition (not owned).
    AppUpdateManager* updateManager();

    // The window's managers, made on first read like the others but not among the ten.
    ram::RAMOptimizerManager* ramManager();
    maintenance::MaintenanceManager* maintenanceManager();
    privacy::PrivacyManager* privacyManager();
    shares::NetworkScannerManager* networkScannerManager();
    cloud::CloudOptimizerManager* cloudOptimizerManager();
    settings::SettingsManager* settingsManager();
    // Process-wide services (not owned), listed among the existing managers once read.
    battery::BatteryOptimizerManager* batteryManager();
    NoticesManager* noticesManager();
    aimodels::AIManager* aiManager();

    // The home dashboard's figures and the global smart scan's driver over the managers above;
    // each is made on first read and makes no manager itself.
    dashboard::DashboardScreenState* dashboardState();
    scan::GlobalScan* globalScan();

    // The same managers when they exist, made by nobody here.
    thinning::LipoManager* madeLipo() const { return m_lipo; }
    services::BackgroundServicesManager* madeBgServices() const { return m_bgServices; }
    caches::CachesManager* madeCaches() const { return m_caches; }
    trash::TrashDownloadsManager* madeTrashDownloads() const { return m_trashDownloads; }
    files::LargeFilesManager* madeLargeFiles() const { return m_largeFiles; }
    duplicates::DuplicateFilesManager* madeDuplicateFiles() const { return m_duplicateFiles; }
    files::OldFilesManager* madeOldFiles() const { return m_oldFiles; }
    storage::StorageManager* madeStorage() const { return m_storage; }
    ram::RAMOptimizerManager* madeRam() const { return m_ram; }
    maintenance::MaintenanceManager* madeMaintenance() const { return m_maintenance; }
    privacy::PrivacyManager* madePrivacy() const { return m_privacy; }
    shares::NetworkScannerManager* madeNetworkScanner() const { return m_networkScanner; }
    cloud::CloudOptimizerManager* madeCloudOptimizer() const { return m_cloudOptimizer; }
    aimodels::AIManager* madeAi() const { return m_ai; }
    battery::BatteryOptimizerManager* madeBattery() const { return m_battery; }
    NoticesManager* madeNotices() const { return m_notices; }
    AppUpdateManager* madeUpdate() const { return m_update; }

    // The manager a routed screen is given as its `manager`, made now; null for the screens that
    // take none. The detail pane asks it when it builds the screen.
    QObject* screenManager(ZirezuvSidebarItem item);
    Q_INVOKABLE QObject* screenManager(const QString& item);
    // The document of the item's screen (a raw value); empty for an item without one.
    Q_INVOKABLE QString screenUrl(const QString& item) const;
    // The item's tool when its manager exists, made by nobody here; null for an item that is no tool.
    Tool* madeTool(ZirezuvSidebarItem item) const;
    // What shows the item's row (its tool, or the manager of a row that is no tool), when made.
    StatusSource* madeStatus(ZirezuvSidebarItem item) const;

    // Creates every one of the ten that is not there yet, in field order.
    void createAll();
    // How many of the ten exist now.
    int createdCount() const;
    // The managers that exist now, in the order they were made, without making any.
    QList<QObject*> existing() const { return m_made; }
    // The managers made so far whose work can be under way when the program ends, in the order
    // they were made.
    QList<InterruptibleWork*> interruptible() const { return m_interruptible; }

    // What one tool removed or moved, told to every other manager made so far that lists what
    // lies on the disk, then announced. Each manager's own `pathsRemoved` comes here (the tool
    // that removed it has applied it to its own list already); the one-click cleanup drives the
    // tools, so its removals come here too.
    void reportRemoval(const RemovedPaths& removal);

signals:
    // A manager was just made (the window and the dashboard start following its state).
    void managerCreated(QObject* manager);
    // Every manager has heard of the removal.
    void pathsRemoved(const sz::RemovedPaths& removal);

private:
    // Wires a manager into the removals: what it removes is reported, and it hears every report.
    template <class M>
    M* followRemovals(M* manager);
    template <class M>
    M* reportsRemovals(M* manager);
    struct Listener {
        QPointer<QObject> owner;
        RemovalListener* listener = nullptr;
    };
    QList<Listener> m_listeners;

    template <class T, class Make>
    T* once(T*& slot, Make make)
    {
        if (!slot) {
            slot = make();
            m_made.append(slot);
            if constexpr (std::is_base_of_v<InterruptibleWork, T>)
                m_interruptible.append(slot);
            emit managerCreated(slot);
        }
        return slot;
    }
    QList<QObject*> m_made;
    QList<InterruptibleWork*> m_interruptible;

    thinning::LipoManager* m_lipo = nullptr;
    services::BackgroundServicesManager* m_bgServices = nullptr;
    caches::CachesManager* m_caches = nullptr;
    trash::TrashDownloadsManager* m_trashDownloads = nullptr;
    files::LargeFilesManager* m_largeFiles = nullptr;
    duplicates::DuplicateFilesManager* m_duplicateFiles = nullptr;
    files::OldFilesManager* m_oldFiles = nullptr;
    shredder::ShredderManager* m_shredder = nullptr;
    storage::StorageManager* m_storage = nullptr;
    ram::RAMOptimizerManager* m_ram = nullptr;
    maintenance::MaintenanceManager* m_maintenance = nullptr;
    privacy::PrivacyManager* m_privacy = nullptr;
    shares::NetworkScannerManager* m_networkScanner = nullptr;
    dashboard::DashboardScreenState* m_dashboard = nullptr;
    scan::GlobalScan* m_globalScan = nullptr;
    scan::ScanTimer* m_scanTimer = nullptr;
    NoticesManager* m_notices = nullptr;
    cloud::CloudOptimizerManager* m_cloudOptimizer = nullptr;
    aimodels::AIManager* m_ai = nullptr;
    settings::SettingsManager* m_settings = nullptr;
    AppUpdateManager* m_update = nullptr;
    battery::BatteryOptimizerManager* m_battery = nullptr;
};

} // namespace sz
