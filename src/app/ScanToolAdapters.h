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
        std::function<bool()> hasFullDiskAccess;                       // none: access is not needed
        std::function<void(scan::ScanDepth)> startScan;
        std::function<qint64(scan::ScanDepth)> resultBytes; // none: nothing to free
    };
    // `busyChanged` is the manager's change signal of its published busy flag.
    template <class Manager, class Signal>
    ManagerScanTool(Manager* manager, Signal busyChanged, Calls calls, QObject* parent = nullptr)
        : scan::ScanTool(parent),
          m_manager(manager),
          m_calls(std::move(calls))
    {
        if (!manager)
            return;
        QObject::connect(manager, busyChanged, this, &ManagerScanTool::busyMayHaveChanged);
        m_wasScanning = isScanning();
    }

    bool isScanning() const override;
    bool hasScanned() const override;
    std::optional<scan::ScanDepth> lastScanDepth() const override;
    bool hasFullDiskAccess() const override;
    void startScan(scan::ScanDepth depth) override;
    qint64 resultBytes(scan::ScanDepth depth) const override;

private:
    void busyMayHaveChanged();

    QPointer<QObject> m_manager;
    Calls m_calls;
    bool m_wasScanning = false;
};

// The tools of the scene's managers, by run key. Each manager is made when its step first
// reads it.
std::shared_ptr<scan::ScanToolSet> makeManagerScanTools(ToolManagers& managers);

} // namespace sz
