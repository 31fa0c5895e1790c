#pragma once

#include "scan/ScanTools.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace sz {

class ToolManagers;

// One manager as a scan step sees it. The reads and the start are the manager's own calls; the
// end of a scan is seen on the manager's change signal of its busy flag (whoever started the
// scan), so a joined scan ends the same way as a started one.
class ManagerScanTool final : public scan::ScanTool {
    Q_OBJECT
public:
    struct Calls {
        std::function<bool()> isScanning;
        std::function<bool()> hasScanned;
        std::function<std::optional<scan::ScanDepth>()> lastScanDepth; // none for tools without depths
        std::function<bool()> hasFullDiskAccess;                      // none: access is not needed
        std::function<void(scan::ScanDepth)> startScan;
        std::function<qint64(scan::ScanDepth)> resultBytes;           // none: nothing to free
    };
    // `busyProperty` names the manager's published busy flag ("isScanning", "isLoading",
    // "isWorking"); its change signal is followed.
    ManagerScanTool(QObject* manager, const char* busyProperty, Calls calls, QObject* parent = nullptr);

    bool isScanning() const override;
    bool hasScanned() const override;
    std::optional<scan::ScanDepth> lastScanDepth() const override;
    bool hasFullDiskAccess() const override;
    void startScan(scan::ScanDepth depth) override;
    qint64 resultBytes(scan::ScanDepth depth) const override;

private slots:
    void busyMayHaveChanged();

private:
    QPointer<QObject> m_manager;
    Calls m_calls;
    bool m_wasScanning = false;
};

// The tools of the scene's managers, by run key. Each manager is made when its step first
// reads it; the cloud-file tool is reached by its published fields once the scene has one.
std::shared_ptr<scan::ScanToolSet> makeManagerScanTools(ToolManagers& managers);

// Makes the scene's scan driver the one the window's global and custom scans run.
void installGlobalScan(ToolManagers& managers);

} // namespace sz
