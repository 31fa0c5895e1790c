#pragma once

#include "dashboard/DashboardScreenState.h"

namespace sz {

class ToolManagers;

// What the dashboard reads of the scene's managers, through their own members: each manager that
// exists is read as it is, one that was never made reads as empty, and reading makes none.
dashboard::ToolFigures readToolFigures(const ToolManagers& managers);

// The dashboard's sources over the scene's managers: the typed snapshot above, and every change of
// a manager's published state (a manager made later included).
dashboard::DashboardSources makeDashboardSources(ToolManagers& managers);

} // namespace sz
