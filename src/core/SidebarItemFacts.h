#pragma once

#include "core/SidebarItem.h"
#include "platform/SettingsKeys.h"

namespace sz::sidebar {

// What the program knows of an item wherever it names or shows it: the sidebar row, the screen's
// header, the scan panel and the settings' list of tools all read it here. One row per item, in
// the items' order (checked when the program is built).
struct ItemFacts {
    ZirezuvSidebarItem item;
    const char* raw;      // the item's text form: "home", "appThinning", ...
    const char* toolKey;  // its key in the service's availability map; nullptr for a screen that is no tool
    const char* titleKey; // the title of its row and its screen
    const char* icon;     // the symbol of its row (storage's row shows its verification's instead, once one ran)
    double iconScale;
    const prefs::BoolKey* visibility; // the setting that shows its row; nullptr for a row always shown
};

const ItemFacts& facts(ZirezuvSidebarItem item);

} // namespace sz::sidebar
