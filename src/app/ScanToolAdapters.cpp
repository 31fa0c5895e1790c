/*
 * Lets scan steps drive the tool managers through one common interface. ManagerScanTools looks up
 * a tool by key and, on the first request, wraps the matching manager in a ManagerScanTool, which
 * it keeps for later requests. Reads and starts go out through the lambdas stored in that adapter,
 * while the manager's change signal comes back to busyMayHaveChanged(), which reports the end of a
 * scan. Both classes watch what they wrap through a QPointer and do not own it, so they must cope
 * with it being gone.
 */
#include "app/ScanToolAdapters.h"

#include "app/ToolManagers.h"
#include "dashboard/DashboardScreenState.h"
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
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"

#include <QHash>

#include <map>
#include <memory>

namespace sz {

using scan::ScanDepth;

// ---- ManagerScanTool ----

bool ManagerScanTool::isScanning() const { return m_manager && m_calls.isScanning && m_calls.isScanning(); }
// The manager is tested first because the stored lambdas capture it as a raw pointer, and only
// m_manager turns null when it is destroyed. The second test is needed because calling an empty
// std::function throws.
bool ManagerScanTool::hasScanned() const { return m_manager && m_calls.hasScanned && m_calls.hasScanned(); }

std::optional<ScanDepth> ManagerScanTool::lastScanDepth() const
{
    // No value is the answer both for a tool without depths and for a manager that is gone.
    return m_manager && m_calls.lastScanDepth ? m_calls.lastScanDepth() : std::nullopt;
}

bool ManagerScanTool::hasFullDiskAccess() const
{
    // Tested before the manager: a tool that needs no access answers true even when its manager is
    // gone, while one that has this call answers false then.
    if (!m_calls.hasFullDiskAccess)
        return true;
    return m_manager && m_calls.hasFullDiskAccess();
}

void ManagerScanTool::startScan(ScanDepth depth)
{
    if (m_manager && m_calls.startScan)
        m_calls.startScan(depth);
    // Takes in the busy flag right after the start, without waiting for the manager's signal, so
    // the later fall is recognised. If the scan already ended inside the call and was signalled,
    // the state is up to date and nothing is emitted twice.
    busyMayHaveChanged();
}

qint64 ManagerScanTool::resultBytes(ScanDepth depth) const { return m_manager && m_calls.resultBytes ? m_calls.resultBytes(depth) : 0; }

void ManagerScanTool::busyMayHaveChanged()
{
    const bool now = isScanning();
    // Only the step from busy to idle counts. Signals that find the flag true, true, false, false
    // emit scanFinished once, at the third. The new state is stored before the emit, so a slot
    // that starts the next scan at once comes back in here with the right previous state.
    const bool ended = m_wasScanning && !now;
    m_wasScanning = now;
    if (ended)
        emit scanFinished();
}

namespace {

// ---- the tool set ----

class ManagerScanTools final : public scan::ScanToolSet {
public:
    explicit ManagerScanTools(ToolManagers& managers) : m_managers(&managers) {}

    // The returned pointer belongs to m_tools and stays valid as long as this set, since entries
    // are never removed. An unknown key gives null and is not stored. Once the managers are gone
    // the answer is null even for adapters made earlier.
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
        // Taken before the move, which leaves `made` null.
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
        // Every selection other than balanced falls to safe, so a value added later would select
        // the safe mode until it is mapped here.
        if (auto* p = privacy())
            p->applySelectionMode(selection == scan::PrivacySelection::balanced ? privacy::PrivacySelectionMode::balanced
                                                                                : privacy::PrivacySelectionMode::safe);
    }

    qint64 foundBytes() override
    {
        // Home's summary figure, from the one place that adds its cards up.
        return m_managers ? m_managers->dashboardState()->foundBytes() : 0;
    }

    std::optional<double> inactiveMemoryBytes() override
    {
        // The memory tool is read when it exists; a scan does not start its sampling.
        const ram::RAMOptimizerManager* ram = m_managers ? m_managers->madeRam() : nullptr;
        // No value means not analysed yet, which a caller can tell apart from a measured 0 bytes.
        return ram && ram->hasAnalyzed() ? std::optional<double>(ram->inactiveRAM()) : std::nullopt;
    }

    bool maintenanceNeedsAttention() override
    {
        auto* m = m_managers ? m_managers->maintenanceManager() : nullptr;
        if (!m)
            return false;
        // One task in need is enough. This reads the status the tasks hold now and starts no
        // diagnostic run.
        for (const maintenance::MaintenanceTask& t : m->tasks())
            if (t.status.kind == maintenance::MaintenanceTaskStatus::Kind::needsAttention)
                return true;
        return false;
    }

private:
    privacy::PrivacyManager* privacy() const { return m_managers ? m_managers->privacyManager() : nullptr; }

    // Needs m_managers to be alive, which tool() tests before calling. Calls is filled by
    // position: isScanning, hasScanned, lastScanDepth, hasFullDiskAccess, startScan, resultBytes.
    // The compiler would not notice two swapped lambdas of the same type. A `{}` leaves that call
    // empty, and the adapter's fallback answers for it.
    std::unique_ptr<ManagerScanTool> make(const QString& key) const
    {
        ToolManagers& tm = *m_managers;
        using Calls = ManagerScanTool::Calls;
        // Here the depth is passed on and read back; the two empty calls make hasFullDiskAccess()
        // true and resultBytes() 0.
        if (key == scan::key::lipo) {
            auto* m = tm.lipoManager();
            return std::make_unique<ManagerScanTool>(m, &thinning::LipoManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, [m] { return m->lastScanDepth(); }, {},
                    [m](ScanDepth d) { m->scanApps(d); }, {}});
        }
        if (key == scan::key::bgServices) {
            auto* m = tm.bgServicesManager();
            // A run never gathers the modern login items.
            return std::make_unique<ManagerScanTool>(m, &services::BackgroundServicesManager::stateChanged,
                Calls{[m] { return m->isLoading(); }, [m] { return m->hasScanned(); }, {}, {}, [m](ScanDepth) { m->scanServices(false); },
                    {}});
        }
        if (key == scan::key::caches) {
            auto* m = tm.cachesManager();
            return std::make_unique<ManagerScanTool>(m, &caches::CachesManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, [m] { return m->lastScanDepth(); }, {},
                    [m](ScanDepth d) { m->scan(d); }, [m](ScanDepth d) { return m->selectedBytes(d); }});
        }
        // This manager knows no depths: whatever depth is asked for, the same scan runs and the
        // same selected bytes are returned.
        if (key == scan::key::trash) {
            auto* m = tm.trashDownloadsManager();
            return std::make_unique<ManagerScanTool>(m, &trash::TrashDownloadsManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, {}, {}, [m](ScanDepth) { m->scan(); },
                    [m](ScanDepth) { return m->selectedBytes(); }});
        }
        if (key == scan::key::largeFiles) {
            auto* m = tm.largeFilesManager();
            return std::make_unique<ManagerScanTool>(m, &files::LargeFilesManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, {}, {}, [m](ScanDepth) { m->startScan(); }, {}});
        }
        // The bytes are all that the manager counts as reclaimable, not a selection as for caches
        // and trash.
        if (key == scan::key::duplicates) {
            auto* m = tm.duplicateFilesManager();
            return std::make_unique<ManagerScanTool>(m, &duplicates::DuplicateFilesManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, {}, {}, [m](ScanDepth) { m->startScan(); },
                    [m](ScanDepth) { return m->reclaimableBytes(); }});
        }
        if (key == scan::key::oldFiles) {
            auto* m = tm.oldFilesManager();
            return std::make_unique<ManagerScanTool>(m, &files::OldFilesManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, {}, {}, [m](ScanDepth) { m->startScan(); }, {}});
        }
        if (key == scan::key::privacy) {
            // The probe below runs once, when the adapter is made; later requests for this key get
            // the kept adapter and do not probe again.
            auto* m = tm.privacyManager();
            // A manager made only now has never been probed (the window probes the ones that
            // exist); the step reads the probe's answer.
            m->checkFullDiskAccess();
            return std::make_unique<ManagerScanTool>(m, &privacy::PrivacyManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, [m] { return m->lastScanDepth(); },
                    [m] { return m->hasFullDiskAccess(); }, [m](ScanDepth d) { m->startScan(d); }, {}});
        }
        // Verifying the startup volume takes the place of a scan, with isWorking as the busy flag.
        if (key == scan::key::storage) {
            auto* m = tm.storageManager();
            return std::make_unique<ManagerScanTool>(m, &storage::StorageManager::changed,
                Calls{[m] { return m->isWorking(); }, [m] { return m->hasScanned(); }, {}, {}, [m](ScanDepth) { m->verifyStartupVolume(); },
                    {}});
        }
        if (key == scan::key::maintenance) {
            auto* m = tm.maintenanceManager();
            return std::make_unique<ManagerScanTool>(m, &maintenance::MaintenanceManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, {}, {}, [m](ScanDepth) { m->runDiagnosticScan(); },
                    {}});
        }
        if (key == scan::key::cloud) {
            auto* m = tm.cloudOptimizerManager();
            // A manager made only now has never been probed; the step reads the probe's answer.
            m->checkFullDiskAccess();
            return std::make_unique<ManagerScanTool>(m, &cloud::CloudOptimizerManager::stateChanged,
                Calls{[m] { return m->isScanning(); }, [m] { return m->hasScanned(); }, {}, [m] { return m->hasFullDiskAccess(); },
                    [m](ScanDepth) { m->startScan(); }, {}});
        }
        // A new key needs its own branch above, or tool() returns null for it. The memory tool has
        // none, as it is read through inactiveMemoryBytes().
        return nullptr;
    }

    QPointer<ToolManagers> m_managers;
    // Sole owner of the adapters, which are made without a QObject parent. std::map accepts the
    // move-only unique_ptr as a value, and adding entries does not move the adapters already
    // handed out.
    mutable std::map<QString, std::unique_ptr<ManagerScanTool>> m_tools;
};

} // namespace

// The managers are only watched, not kept alive; the adapters live until the last copy of the
// returned pointer goes.
std::shared_ptr<scan::ScanToolSet> makeManagerScanTools(ToolManagers& managers) { return std::make_shared<ManagerScanTools>(managers); }

} // namespace sz
