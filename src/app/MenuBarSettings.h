#pragma once

#include <QString>
#include "platform/SettingsKeys.h"

namespace sz {

class Defaults;

// The settings of the menu-bar monitor and of the application's life after its last window.
namespace menubar {

// A tool switch: the stored Boolean, on while never written.
bool isToolToggleEnabled(const Defaults& defaults, const QString& key);

// Writes the defaults that are absent: "enableMenuMonitor" off, "compactList" on.
void writeMissingDefaults(Defaults& defaults);

// "enableMenuMonitor" on and the monitor tool shown.
bool isMonitorActive(const Defaults& defaults);
// "keepInBackground", on while absent.
bool keepInBackground(const Defaults& defaults);
// "menuMonitorRefreshRate" read as a decimal number ("2" while absent); 2 when it does not parse.
double refreshRate(const Defaults& defaults);

// The last-window decision. Keeps running with only the status item when "keepInBackground"
// (written on when never written), "enableMenuMonitor" and "showTool_monitor" are all on and
// a status item can be shown at all; otherwise the application quits. Without a system tray a
// background run would leave nothing to bring the window back, so it quits then too.
bool shouldTerminateAfterLastWindowClosed(Defaults& defaults, bool systemTrayAvailable);

} // namespace menubar

// The sampling of the menu-bar monitor, as the status item drives it. The monitor provides the
// real one; until it is installed nothing samples.
class MonitorSampling {
public:
    virtual ~MonitorSampling() = default;
    virtual void startMonitoring(double intervalSeconds) = 0;
    virtual void stopMonitoring() = 0;

    static MonitorSampling& shared();
    static void setShared(MonitorSampling* sampling); // nullptr restores the idle one
};

} // namespace sz
