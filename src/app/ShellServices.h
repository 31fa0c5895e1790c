#pragma once

#include "app/DebugManager.h"
#include "app/SorvanaZirezuvApp.h"

#include <QUrl>

namespace sz {

// How the shell reaches the services of the running application: the maker's service, the
// machine's facts, the update manager. Each service that lands later (notices, battery,
// background monitor, machine information) adds its call here.
SorvanaZirezuvApp::Hooks makeSceneHooks();
DebugManager::Environment makeDebugEnvironment();
// The maker's support page: "/support.html" on the service's address; empty while none is set.
QUrl supportPageUrl();

} // namespace sz
