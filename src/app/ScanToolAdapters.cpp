#include "app/ScanToolAdapters.h"

#include "app/ToolManagers.h"
#include "net/ZirezuvToolAvailability.h"
#include "scan/GlobalScan.h"
#include "storage/StorageManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/ram/RAMOptimizerManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>

#include <map>
#include <memory>

namespace sz {

using scan::ScanDepth;

// ---- ManagerScanTool ----

ManagerScanTool::ManagerScanTool(QObject* manager, const char* busyProperty, Calls calls, QObject* parent)
    : scan::ScanTool(parent), m_manager(manager), m_calls(std::move(calls))
{
    if (!manager)
        return;
    const QMetaObject* mo = manager->metaObject();
    const int index = mo->indexOfProperty(busyProperty);
    if (index >= 0 && mo->property(index).hasNotifySignal()) {
        const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("busyMayHaveChanged()"));
        QObject::connect(manager, mo->property(index).notifySignal(), this, slot);
    }
    m_wasScanning = isScanning();
}

bool ManagerScanTool::isScanning() const { return m_manager && m_calls.isScanning && m_calls.isScanning(); }
bool ManagerScanTool::hasScanned() const { return m_manager && m_calls.hasScanned && m_calls.hasScanned(); }

std::optional<ScanDepth> ManagerScanTool::lastScanDepth() const
{
    return m_manager && m_calls.lastScanDepth ? m_calls.lastScanDepth() : std::nullopt;
}

bool ManagerScanTool::hasFullDiskAccess() const
{
    if (!m_calls.hasFullDiskAccess)
        return true;
    return m_manager && m_calls.hasFullDiskAccess();
}

void ManagerScanTool::startScan(ScanDepth depth)
{
    if (m_manager && m_calls.startScan)
        m_calls.startScan(depth);
    busyMayHaveChanged();
}

qint64 ManagerScanTool::resultBytes(ScanDepth depth) const
{
    return m_manager && m_calls.resultBytes ? m_calls.resultBytes(depth) : 0;
}

void ManagerScanTool::busyMayHaveChanged()
{
    const bool now = isScanning();
    const bool ended = m_wasScanning && !now;
    m_wasScanning = now;
    if (ended)
        emit scanFinished();
}

namespace {

std::optional<ScanDepth> depthOf(const QString& text) { return scan::depthFromText(text); }

// ---- the tool set ----

class ManagerScanTools final : public scan::ScanToolSet {
public:
    explicit ManagerScanTools(ToolManagers& managers) : m_managers(&managers) {}

    scan::ScanTool* tool(const QString& key) override
    {
        if (!m_managers)
            return nullptr;
        const auto it = m_tools.find(key);
        if (it != m_tools.end() && it->second)
            return it->second.get();
        std::unique_ptr<ManagerScanTool> made = make(key);
        if (!made)
            return nullptr;
        scan::ScanTool* out = made.get();
        m_tools[key] = std::move(made);
        return out;
    }

    QHash<QString, bool> availability() const override
    {
        QHash<QString, bool> out;
        const ToolAvailabilityMap& states = ZirezuvToolAvailability::shared().states();
        for (auto it = states.begin(); it != states.end(); ++it)
            out.insert(it.key(), it.value());
        return out;
    }

    void setPrivacySkippedForAccess() override
    {
        if (auto* p = privacy())
            p->setWasSkippedDueToFDA(true);
    }

    void applyPrivacySelection(scan::PrivacySelection selection) override
    {
        if (auto* p = privacy())
            p->applySelectionMode(selection == scan::PrivacySelection::balanced ? privacy::PrivacySelectionMode::balanced
                                                                                : privacy::PrivacySelectionMode::safe);
    }

    std::optional<double> inactiveMemoryBytes() override
    {
        // The memory tool is read when it exists; a scan does not start its sampling.
        for (QObject* o : m_managers ? m_managers->existing() : QList<QObject*>())
            if (auto* ram = qobject_cast<ram::RAMOptimizerManager*>(o))
                return ram->hasAnalyzed() ? std::optional<double>(ram->inactiveRAM()) : std::nullopt;
        return std::nullopt;
    }

    bool maintenanceNeedsAttention() override
    {
        auto* m = m_managers ? qobject_cast<maintenance::MaintenanceManager*>(m_managers->maintenanceManager()) : nullptr;
        if (!m)
            return false;
        for (const maintenance::MaintenanceTask& t : m->tasks())
            if (t.status.kind == maintenance::MaintenanceTaskStatus::Kind::needsAttention)
                return true;
        return false;
    }

private:
    privacy::PrivacyManager* privacy() const
    {
        return m_managers ? qobject_cast<privacy::PrivacyManager*>(m_managers->privacyManager()) : nullptr;
    }

    std::unique_ptr<ManagerScanTool> make(const QString& key) const
    {
        ToolManagers& tm = *m_managers;
        using Calls = ManagerScanTool::Calls;
        if (key == scan::key::lipo) {
            auto* m = qobject_cast<thinning::LipoManager*>(tm.lipoManager());
            if (!m)
                return nullptr;
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [m] { return m->isScanning(); },
                [m] { return m->hasScanned(); },
                [m] { return depthOf(m->lastScanDepthText()); },
                {},
                [m](ScanDepth d) { m->scanApps(scan::depthText(d)); },
                {}});
        }
        if (key == scan::key::bgServices) {
            auto* m = qobject_cast<services::BackgroundServicesManager*>(tm.bgServicesManager());
            if (!m)
                return nullptr;
            // A run never gathers the modern login items.
            return std::make_unique<ManagerScanTool>(m, "isLoading", Calls{
                [m] { return m->isLoading(); },
                [m] { return m->hasScanned(); },
                {},
                {},
                [m](ScanDepth) { m->scanServices(false); },
                {}});
        }
        if (key == scan::key::caches) {
            auto* m = qobject_cast<caches::CachesManager*>(tm.cachesManager());
            if (!m)
                return nullptr;
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [m] { return m->isScanning(); },
                [m] { return m->hasScanned(); },
                [m] { return depthOf(m->lastScanDepthText()); },
                {},
                [m](ScanDepth d) { m->scan(scan::depthText(d)); },
                [m](ScanDepth d) { return m->selectedBytesForDepth(scan::depthText(d)); }});
        }
        if (key == scan::key::trash) {
            auto* m = qobject_cast<trash::TrashDownloadsManager*>(tm.trashDownloadsManager());
            if (!m)
                return nullptr;
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [m] { return m->isScanning(); },
                [m] { return m->hasScanned(); },
                {},
                {},
                [m](ScanDepth) { m->scan(); },
                [m](ScanDepth) { return m->selectedBytes(); }});
        }
        if (key == scan::key::largeFiles) {
            auto* m = qobject_cast<files::LargeFilesManager*>(tm.largeFilesManager());
            if (!m)
                return nullptr;
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [m] { return m->isScanning(); },
                [m] { return m->hasScanned(); },
                {},
                {},
                [m](ScanDepth) { m->startScan(); },
                [m](ScanDepth) { return m->totalBytes(); }});
        }
        if (key == scan::key::duplicates) {
            auto* m = qobject_cast<duplicates::DuplicateFilesManager*>(tm.duplicateFilesManager());
            if (!m)
                return nullptr;
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [m] { return m->isScanning(); },
                [m] { return m->hasScanned(); },
                {},
                {},
                [m](ScanDepth) { m->startScan(); },
                [m](ScanDepth) { return m->reclaimableBytes(); }});
        }
        if (key == scan::key::oldFiles) {
            auto* m = qobject_cast<files::OldFilesManager*>(tm.oldFilesManager());
            if (!m)
                return nullptr;
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [m] { return m->isScanning(); },
                [m] { return m->hasScanned(); },
                {},
                {},
                [m](ScanDepth) { m->startScan(); },
                [m](ScanDepth) { return m->totalBytes(); }});
        }
        if (key == scan::key::privacy) {
            auto* m = qobject_cast<privacy::PrivacyManager*>(tm.privacyManager());
            if (!m)
                return nullptr;
            // A manager made only now has never been probed (the window probes the ones that
            // exist); the step reads the probe's answer.
            m->checkFullDiskAccess();
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [m] { return m->isScanning(); },
                [m] { return m->hasScanned(); },
                [m] { return depthOf(m->lastScanDepthText()); },
                [m] { return m->hasFullDiskAccess(); },
                [m](ScanDepth d) { m->startScan(scan::depthText(d)); },
                [m](ScanDepth) { return m->safeSelectedSize(); }});
        }
        if (key == scan::key::storage) {
            auto* m = qobject_cast<storage::StorageManager*>(tm.storageManager());
            if (!m)
                return nullptr;
            return std::make_unique<ManagerScanTool>(m, "isWorking", Calls{
                [m] { return m->isWorking(); },
                [m] { return m->hasScanned(); },
                {},
                {},
                [m](ScanDepth) { m->verifyStartupVolume(); },
                {}});
        }
        if (key == scan::key::maintenance) {
            auto* m = qobject_cast<maintenance::MaintenanceManager*>(tm.maintenanceManager());
            if (!m)
                return nullptr;
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [m] { return m->isScanning(); },
                [m] { return m->hasScanned(); },
                {},
                {},
                [m](ScanDepth) { m->runDiagnosticScan(); },
                {}});
        }
        if (key == scan::key::cloud) {
            // Reached by its published fields: the scene gains it as a property of its own.
            QObject* m = tm.property("cloudOptimizerManager").value<QObject*>();
            if (!m)
                return nullptr;
            if (m->metaObject()->indexOfMethod("checkFullDiskAccess()") >= 0)
                QMetaObject::invokeMethod(m, "checkFullDiskAccess");
            const QPointer<QObject> o(m);
            auto flag = [o](const char* name) { return o && o->property(name).toBool(); };
            return std::make_unique<ManagerScanTool>(m, "isScanning", Calls{
                [flag] { return flag("isScanning"); },
                [flag] { return flag("hasScanned"); },
                {},
                [flag] { return flag("hasFullDiskAccess"); },
                [o](ScanDepth) {
                    if (o)
                        QMetaObject::invokeMethod(o, "startScan");
                },
                {}});
        }
        return nullptr;
    }

    QPointer<ToolManagers> m_managers;
    mutable std::map<QString, std::unique_ptr<ManagerScanTool>> m_tools;
};

} // namespace

std::shared_ptr<scan::ScanToolSet> makeManagerScanTools(ToolManagers& managers)
{
    return std::make_shared<ManagerScanTools>(managers);
}

void installGlobalScan(ToolManagers& managers)
{
    const QPointer<ToolManagers> source(&managers);
    scan::GlobalScan::setProvider([source]() -> scan::GlobalScan* {
        return source ? qobject_cast<scan::GlobalScan*>(source->globalScan()) : nullptr;
    });
}

} // namespace sz
