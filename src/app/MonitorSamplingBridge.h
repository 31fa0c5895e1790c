#pragma once

#include "app/MenuBarSettings.h"

namespace sz {

// The menu-bar monitor's sampling as the status item drives it: the monitor's shared service.
class MenuMonitorSampling final : public MonitorSampling {
public:
    void startMonitoring(double intervalSeconds) override;
    void stopMonitoring() override;
};

class TrayStatusItem;

// Installs the monitor's sampling as the shell's (main thread, before the delegate is built),
// with the menu-bar alert toast as the monitor's toast.
void installMonitorSampling();
// Anchors the alert toast to a status item for as long as it lives.
void attachAlertToast(TrayStatusItem* item);

} // namespace sz
