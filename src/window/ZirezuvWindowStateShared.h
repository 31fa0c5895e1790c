// What the window state's files share: reading a sidebar row from its raw value.
#pragma once

#include "core/SidebarItem.h"

#include <QString>

#include <optional>

namespace sz::window::windowstate {

inline std::optional<ZirezuvSidebarItem> itemFrom(const QString& raw) { return sidebar::fromRawValue(raw); }

} // namespace sz::window::windowstate
