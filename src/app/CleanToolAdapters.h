#pragma once

#include "dashboard/BatchCleanup.h"

#include <memory>

namespace sz {

class ToolManagers;

// The one-click cleanup over the scene's real managers: one CleanTool per file tool, the
// startup volume check over the storage engine, and the services its end reaches. Every part
// makes its manager when the run first needs it (a run cleans what a scan found, so the managers
// it cleans exist by then).
std::unique_ptr<dashboard::BulkCleanRun> makeBulkCleanRun(ToolManagers& managers);

} // namespace sz
