#pragma once

#include "core/SidebarItem.h"

#include <QObject>

#include <array>

namespace sz {

class StatusSource;
class Tool;
class ToolManagers;

// One row for each sidebar item: what the window routes to, what Home, the queue, the global scan
// and the window's aborts find of its tool. Adding a tool is its folder, its sidebar item and its
// row here.
struct ToolRow {
    ZirezuvSidebarItem item;
    // The run key the global scan, the one-click cleanup and the scan markers know the tool by;
    // empty for a screen no run reaches.
    const char* key;
    // The screen's document; empty for an item without a screen (the plain not-yet-available one).
    const char* screen;
    // The manager the screen is given, made on this call; null for a screen that takes none.
    QObject* (*manager)(ToolManagers& managers);
    // The item's tool when its manager exists, without making it; null for an item that is no tool.
    Tool* (*tool)(const ToolManagers& managers);
    // What shows the item's row when its manager exists and is no tool (a tool shows its own);
    // null when nothing does.
    StatusSource* (*shown)(const ToolManagers& managers) = nullptr;
};

// Every item's row, in the sidebar items' declaration order.
const std::array<ToolRow, kSidebarItemCount>& toolRows();
const ToolRow& toolRow(ZirezuvSidebarItem item);

} // namespace sz
