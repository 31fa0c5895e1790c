/*
 * Fills the finders' service bundle with the program's shared instances, which are borrowed and
 * not owned.
 */
#include "tools/files/FinderServices.h"

#include "achievements/AchievementsManager.h"
#include "platform/Authenticator.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "platform/NotificationCenter.h"
#include "platform/Workspace.h"

#include <QDateTime>

namespace sz::files {

FinderServices machineFinderServices()
{
    FinderServices s;
    s.defaults = &Defaults::standard();
    s.center = &NotificationCenter::defaultCenter();
    s.locations = &locations();
    s.authenticator = &Authenticator::shared();
    s.workspace = &Workspace::shared();
    // A factory rather than a query, because runQuery() asks for a new one on every scan.
    s.makeQuery = [] { return makeMetadataQuery(); };
    s.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    return s;
}

} // namespace sz::files
