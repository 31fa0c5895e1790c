#pragma once

#include "settings/SelfUninstaller.h"
#include "settings/ZirezuvUpdateManager.h"

class QQmlEngine;

namespace sz::settings {

// This program's update service: our updater with the build's key, the edition's manager over
// it, installed as AppUpdateManager::zirezuv(). Made once; lives for the run. Main thread.
ZirezuvUpdateManager& installZirezuvUpdateManager();
// Where the updater's window is built (without one, the user's check has no window).
void setUpdateWindowEngine(QQmlEngine* engine);

// The settings screen's uninstaller for the running program (made on first use).
SelfUninstallManager& selfUninstallManager();

} // namespace sz::settings
