#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <optional>

namespace sz {

// The identifier of a screen or tool. It keys the sidebar, the detail router, the scan queue
// and the scan panel; its text form (the raw value) is the case name.
enum class ZirezuvSidebarItem : int {
    home,
    appThinning,
    caches,
    loginItems,
    scheduledTasks,
    trashDownloads,
    ramOptimizer,
    storage,
    largeFiles,
    monitor,
    shredder,
    settings,
    machine,
    duplicateFiles,
    oldFiles,
    privacySweep,
    about,
    metrics,
    cloudOptimizer,
    networkScanner,
    maintenance,
    aiModels,
    batteryOptimizer,
    notices,
};

inline constexpr int kSidebarItemCount = 24;

namespace sidebar {

// Every item in declaration order.
const std::array<ZirezuvSidebarItem, kSidebarItemCount>& allItems();
// "home", "appThinning", ...
QString rawValue(ZirezuvSidebarItem item);
// Exact, case-sensitive match of a raw value; nothing for any other text.
std::optional<ZirezuvSidebarItem> fromRawValue(const QString& raw);
// The key the maker's service uses for the item's tool in its availability map ("lipo",
// "caches", "ram", ...); nothing for the screens that are not tools.
std::optional<QString> toolKey(ZirezuvSidebarItem item);

} // namespace sidebar

// An item hashes as its raw value, so hashing agrees with comparing raw values.
inline size_t qHash(ZirezuvSidebarItem item, size_t seed = 0) noexcept { return qHash(sidebar::rawValue(item), seed); }

} // namespace sz
