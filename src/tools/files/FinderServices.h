#pragma once

#include "core/Achievements.h"
#include "platform/MetadataQuery.h"

#include <functional>

namespace sz {
class Authenticator;
class Defaults;
class Locations;
class NotificationCenter;
class Workspace;
} // namespace sz

namespace sz::files {

// What a finder takes from the machine; tests hand in their own.
struct FinderServices {
    Defaults* defaults = nullptr;
    NotificationCenter* center = nullptr;
    Locations* locations = nullptr;
    Authenticator* authenticator = nullptr; // the owner check before a removal
    Workspace* workspace = nullptr;         // the file manager, to show a listed file
    MetadataQueryFactory makeQuery;
    std::function<void(AchievementID)> unlock;
    int startDelayMs = 1000;    // from startScan() to the query
    int queryTimeoutMs = 15000; // the query's time-out; what it gathered by then is used
};

// The machine's services.
FinderServices machineFinderServices();

} // namespace sz::files
