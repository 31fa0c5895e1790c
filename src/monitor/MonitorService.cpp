/*
 * Hands QML the address of the one shared MenuMonitorManager.
 */
#include "monitor/MonitorService.h"

#include "monitor/MenuMonitorManager.h"

namespace sz::monitor {

QObject* MonitorService::manager() const { return &MenuMonitorManager::shared(); }

} // namespace sz::monitor
