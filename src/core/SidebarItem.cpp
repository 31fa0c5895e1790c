#include "core/SidebarItem.h"

namespace sz::sidebar {

namespace {

constexpr const char* kRaw[kSidebarItemCount] = {
    "home", "appThinning", "caches", "loginItems", "scheduledTasks", "trashDownloads",
    "ramOptimizer", "storage", "largeFiles", "monitor", "shredder", "settings", "machine",
    "duplicateFiles", "oldFiles", "privacySweep", "about", "metrics", "cloudOptimizer",
    "networkScanner", "maintenance", "aiModels", "batteryOptimizer", "notices",
};

} // namespace

const std::array<ZirezuvSidebarItem, kSidebarItemCount>& allItems()
{
    static const auto items = [] {
        std::array<ZirezuvSidebarItem, kSidebarItemCount> a{};
        for (int i = 0; i < kSidebarItemCount; ++i)
            a[size_t(i)] = ZirezuvSidebarItem(i);
        return a;
    }();
    return items;
}

QString rawValue(ZirezuvSidebarItem item)
{
    const int i = int(item);
    if (i < 0 || i >= kSidebarItemCount)
        return {};
    return QString::fromLatin1(kRaw[i]);
}

std::optional<ZirezuvSidebarItem> fromRawValue(const QString& raw)
{
    for (int i = 0; i < kSidebarItemCount; ++i)
        if (raw == QLatin1String(kRaw[i]))
            return ZirezuvSidebarItem(i);
    return std::nullopt;
}

} // namespace sz::sidebar
