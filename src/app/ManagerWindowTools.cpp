#include "app/ManagerWindowTools.h"

#include "app/ToolManagers.h"
#include "app/ToolObservation.h"
#include "app/ToolRegistry.h"
#include "core/Tool.h"
#include "battery/BatteryOptimizerManager.h"
#include "notices/NoticesManager.h"
#include "platform/AppUpdateManager.h"
#include "platform/Defaults.h"
#include "settings/PermissionSetupManager.h"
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
#include "tools/services/ServicesScreenRules.h"
#include "tools/shares/NetworkScannerManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"

namespace sz {

using window::ToolAction;
using window::ToolStates;

namespace {

std::optional<double> fraction(const QVariant& v)
{
    bool ok = false;
    const double d = v.isValid() && !v.isNull() ? v.toDouble(&ok) : 0;
    return ok ? std::optional<double>(d) : std::nullopt;
}

template <class Finder>
ToolStates::Finder finderState(const Finder* o, qint64 bytes, bool hasCategories, QString progress = {})
{
    ToolStates::Finder f;
    f.isScanning = o->isScanning();
    f.hasScanned = o->hasScanned();
    f.bytes = bytes;
    f.hasCategories = hasCategories;
    f.scanProgressFraction = fraction(o->scanProgressFraction());
    f.scanProgress = std::move(progress);
    return f;
}

} // namespace

ManagerWindowTools::ManagerWindowTools(ToolManagers& managers) : m_managers(&managers), m_context(std::make_unique<QObject>()) {}

ManagerWindowTools::~ManagerWindowTools() = default;

ToolStates ManagerWindowTools::states() const
{
    ToolStates t;
    // The sidebar marks the settings entry while a permission is missing.
    t.hasMissingPermissions = settings::PermissionSetupManager::shared().hasMissingPermissions();
    if (!m_managers)
        return t;
    const ToolManagers& m = *m_managers;
    if (const thinning::LipoManager* o = m.madeLipo()) {
        t.lipo.isScanning = o->isScanning();
        t.lipo.hasScanned = o->hasScanned();
        t.lipo.scannedCount = o->scannedCount();
        t.lipo.totalScanCount = o->totalScanCount();
        t.lipo.notOptimizedCount = o->notOptimizedCount();
    }
    if (const caches::CachesManager* o = m.madeCaches()) {
        t.caches.isScanning = o->isScanning();
        t.caches.isCleaning = o->isCleaning();
        t.caches.hasScanned = o->hasScanned();
        t.caches.scanProgress = o->scanProgress();
        t.caches.selectedSizeText = o->selectedSizeText();
        t.caches.unreadPlaces = o->unreadPlaces();
    }
    if (const trash::TrashDownloadsManager* o = m.madeTrashDownloads()) {
        t.trash = finderState(o, o->selectedBytes(), o->totalBytes() > 0);
        t.trash.unreadPlaces = o->scanAccessFailures();
    }
    if (const files::LargeFilesManager* o = m.madeLargeFiles())
        t.largeFiles = finderState(o, o->totalBytes(), o->categoryCount() > 0);
    if (const duplicates::DuplicateFilesManager* o = m.madeDuplicateFiles())
        t.duplicates = finderState(o, o->reclaimableBytes(), o->groupCount() > 0, o->scanProgress());
    if (const files::OldFilesManager* o = m.madeOldFiles())
        t.oldFiles = finderState(o, o->totalBytes(), o->categoryCount() > 0);
    if (const privacy::PrivacyManager* o = m.madePrivacy()) {
        t.privacy.isScanning = o->isScanning();
        t.privacy.hasScanned = o->hasScanned();
        t.privacy.currentScanLocation = o->currentScanLocation();
        t.privacy.selectedSize = o->selectedSize();
        t.privacy.listsTraces = !o->items().isEmpty();
        t.privacy.wasSkippedDueToFDA = o->wasSkippedDueToFDA();
        t.privacy.hasFullDiskAccess = o->hasFullDiskAccess();
    }
    if (const services::BackgroundServicesManager* o = m.madeBgServices()) {
        using services::ServiceType;
        t.background.isLoading = o->isLoading();
        t.background.hasScanned = o->hasScanned();
        // The badges count the active rows each screen lists, under the same stored filters.
        const services::ServiceFilters filters = services::ServiceFilters::read(Defaults::standard());
        t.background.loadedLoginItems = services::screen::listedServices(ServiceType::loginItem, filters, o->services()).active;
        t.background.loadedScheduledTasks = services::screen::listedServices(ServiceType::scheduledTask, filters, o->services()).active;
    }
    if (const storage::StorageManager* o = m.madeStorage()) {
        t.storage.isWorking = o->isWorking();
        t.storage.scanResult = o->scanResult();
    }
    if (const cloud::CloudOptimizerManager* o = m.madeCloudOptimizer()) {
        t.cloud.isScanning = o->isScanning();
        t.cloud.hasScanned = o->hasScanned();
        t.cloud.selectedSize = o->selectedSize();
        t.cloud.unavailableHere = o->clientState() != QLatin1String("found");
    }
    if (const shares::NetworkScannerManager* o = m.madeNetworkScanner()) {
        t.network.isScanning = o->isScanning();
        t.network.hasScanned = o->hasScanned();
        t.network.selectedSize = o->selectedSize();
    }
    if (const ram::RAMOptimizerManager* o = m.madeRam())
        t.ram.isOptimizing = o->isOptimizing();
    if (const aimodels::AIManager* o = m.madeAi())
        t.ai.isScanning = o->isScanning();
    if (const maintenance::MaintenanceManager* o = m.madeMaintenance()) {
        t.maintenance.isScanning = o->isScanning();
        t.maintenance.isExecuting = o->isExecuting();
        for (const maintenance::MaintenanceTask& task : o->tasks())
            t.maintenance.needsAttentionCount += task.status.kind == maintenance::MaintenanceTaskStatus::Kind::needsAttention;
    }
    if (const NoticesManager* o = m.madeNotices())
        t.unreadNotices = o->unreadCount();
    if (const AppUpdateManager* o = m.madeUpdate())
        t.updateAvailable = o->updateAvailable();
    if (const battery::BatteryOptimizerManager* o = m.madeBattery()) {
        t.battery.hasBattery = o->hasBattery();
        t.battery.isExecuting = o->isExecuting();
    }
    return t;
}

void ManagerWindowTools::perform(ToolAction action)
{
    if (!m_managers)
        return;
    ToolManagers& m = *m_managers;
    switch (action) {
    case ToolAction::requestCachesCleanupCancel:
        if (caches::CachesManager* o = m.madeCaches())
            o->requestCleanupCancel();
        break;
    case ToolAction::forgetNetworkScan:
        if (shares::NetworkScannerManager* o = m.madeNetworkScanner())
            o->setHasScanned(false);
        break;
    case ToolAction::clearRamOptimizing:
        if (ram::RAMOptimizerManager* o = m.madeRam())
            o->stopOptimizing();
        break;
    case ToolAction::clearMaintenanceExecuting:
        if (maintenance::MaintenanceManager* o = m.madeMaintenance())
            o->stopExecuting();
        break;
    case ToolAction::checkPrivacyFullDiskAccess:
        if (privacy::PrivacyManager* o = m.madePrivacy())
            o->checkFullDiskAccess();
        break;
    case ToolAction::checkDuplicatesFullDiskAccess:
        if (duplicates::DuplicateFilesManager* o = m.madeDuplicateFiles())
            o->checkFullDiskAccess();
        break;
    case ToolAction::checkCloudFullDiskAccess:
        if (cloud::CloudOptimizerManager* o = m.madeCloudOptimizer())
            o->checkFullDiskAccess();
        break;
    }
}

void ManagerWindowTools::cancelScan(ZirezuvSidebarItem item)
{
    if (Tool* tool = m_managers ? m_managers->madeTool(item) : nullptr)
        tool->cancelScan();
}

void ManagerWindowTools::clearScanMarkers(const QStringList& runKeys)
{
    if (!m_managers)
        return;
    for (const ToolRow& row : toolRows())
        if (*row.key && runKeys.contains(QLatin1String(row.key)))
            if (Tool* tool = m_managers->madeTool(row.item))
                tool->clearScanMarkers(); // a tool never made has no marker to clear
}

window::BulkWarningInputs ManagerWindowTools::bulkWarningInputs() const
{
    // Each part reads the manager when the message is built; a tool never made holds nothing.
    const QPointer<ToolManagers> source = m_managers;
    window::BulkWarningInputs in;
    in.cacheCategoryRisks = [source] {
        QList<QList<window::ItemRisk>> out;
        if (const caches::CachesManager* o = source ? source->madeCaches() : nullptr)
            for (const caches::CacheCategory& c : o->categories()) {
                QList<window::ItemRisk> risks;
                for (const caches::CacheItem& i : c.items)
                    risks << (i.risk == caches::CleanupRisk::attention     ? window::ItemRisk::attention
                            : i.risk == caches::CleanupRisk::protectedRisk ? window::ItemRisk::protectedItem
                                                                           : window::ItemRisk::safe);
                out << risks;
            }
        return out;
    };
    in.largeFilesTotal = [source] {
        const files::LargeFilesManager* o = source ? source->madeLargeFiles() : nullptr;
        return o ? o->totalBytes() : qint64(0);
    };
    in.duplicateReclaimable = [source] {
        const duplicates::DuplicateFilesManager* o = source ? source->madeDuplicateFiles() : nullptr;
        return o ? o->reclaimableBytes() : qint64(0);
    };
    in.oldFilesTotal = [source] {
        const files::OldFilesManager* o = source ? source->madeOldFiles() : nullptr;
        return o ? o->totalBytes() : qint64(0);
    };
    return in;
}

void ManagerWindowTools::observe(std::function<void()> changed)
{
    if (!m_managers)
        return;
    auto* relay = new ToolChangeRelay(changed, m_context.get());
    QObject::connect(&settings::PermissionSetupManager::shared(), &settings::PermissionSetupManager::permissionsChanged, relay,
        [relay] { relay->poke(); });
    observeTools(*m_managers, m_context.get(), std::move(changed));
}

} // namespace sz
