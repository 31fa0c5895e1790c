#pragma once

#include "dashboard/BatchCleanup.h"

#include <functional>
#include <memory>

namespace sz {

class ToolManagers;
namespace storage {
class StorageManager;
}

// The one-click cleanup over the scene's real managers: one CleanTool per file tool, the
// startup volume check over the storage engine, and the services its end reaches. Every part
// makes its manager when the run first needs it (a run cleans what a scan found, so the managers
// it cleans exist by then).
std::unique_ptr<dashboard::BulkCleanRun> makeBulkCleanRun(ToolManagers& managers);

// The run's storage step over the storage engine `manager` answers (asked when the step runs):
// it verifies the startup volume and hands on the verdict the engine recorded for it.
std::shared_ptr<dashboard::StartupVolumeCheck> makeStartupVolumeCheck(std::function<storage::StorageManager*()> manager);

} // namespace sz
