/*
 * Keeps one constant table with a row of facts for each sidebar item and answers lookups from it.
 * Going from an item to its facts is a plain array access by the item's number, which works only
 * while rows and enumeration stand in the same order; a compile-time check enforces that. Going
 * from a stored text to an item is a search through the rows.
 */
#include "core/SidebarItem.h"
#include "core/SidebarItemFacts.h"

namespace sz::sidebar {

namespace {

using I = ZirezuvSidebarItem;
namespace k = prefs;

// Home, settings, about and notices have null where the others name a tool key and a preference.
// The raw text and the tool key can differ, as with "appThinning" and "lipo", so one can't stand
// in for the other.
constexpr std::array<ItemFacts, kSidebarItemCount> kFacts{{
    {I::home, "home", nullptr, "home", "house", 1.0, nullptr},
    {I::appThinning, "appThinning", "lipo", "lipo_sidebar_title", "scissors", 1.0, &k::showTool_lipo},
    {I::caches, "caches", "caches", "caches_title", "square.stack.3d.up.fill", 1.0, &k::showTool_caches},
    {I::loginItems, "loginItems", "loginitems", "login_items_title", "paperplane.fill", 1.0, &k::showTool_loginItems},
    {I::scheduledTasks, "scheduledTasks", "scheduledtasks", "scheduled_tasks_title", "clock.arrow.circlepath", 1.0,
        &k::showTool_scheduledTasks},
    {I::trashDownloads, "trashDownloads", "trashdownloads", "trash_downloads_title", "trash", 1.0, &k::showTool_trashDownloads},
    {I::ramOptimizer, "ramOptimizer", "ram", "ram_optimizer_title", "memorychip", 1.0, &k::showTool_ram},
    {I::storage, "storage", "storage", "storage_title", "externaldrive.badge.checkmark", 1.0, &k::showTool_storage},
    {I::largeFiles, "largeFiles", "largefiles", "large_files_title", "scalemass", 1.0, &k::showTool_largeFiles},
    {I::monitor, "monitor", "monitor", "system_monitor_title", "gauge", 1.0, &k::showTool_monitor},
    {I::shredder, "shredder", "shredder", "shredder_title", "trash.slash", 1.0, &k::showTool_shredder},
    {I::settings, "settings", nullptr, "settings", "gearshape", 1.0, nullptr},
    {I::machine, "machine", "machine", "myMachine", "desktopcomputer", 1.0, &k::showTool_machine},
    {I::duplicateFiles, "duplicateFiles", "duplicatefiles", "duplicate_files_title", "square.on.square", 1.0, &k::showTool_duplicateFiles},
    {I::oldFiles, "oldFiles", "oldfiles", "old_files_title", "clock.arrow.circlepath", 1.0, &k::showTool_oldFiles},
    {I::privacySweep, "privacySweep", "privacysweep", "privacy_title", "lock.shield", 1.25, &k::showToolPrivacy},
    {I::about, "about", nullptr, "about", "info.circle", 1.0, nullptr},
    {I::metrics, "metrics", "metrics", "metrics_title", "chart.bar.fill", 1.0, &k::showTool_metrics},
    {I::cloudOptimizer, "cloudOptimizer", "cloudoptimizer", "cloud_optimizer_title", "cloud", 1.0, &k::showTool_cloudOptimizer},
    {I::networkScanner, "networkScanner", "networkscanner", "network_scanner_title", "network", 1.0, &k::showTool_networkScanner},
    {I::maintenance, "maintenance", "maintenance", "maintenance_title", "wrench.and.screwdriver", 1.0, &k::showTool_maintenance},
    {I::aiModels, "aiModels", "aimodels", "ai_models_title", "sparkles", 1.0, &k::showToolAI},
    {I::batteryOptimizer, "batteryOptimizer", "batteryoptimizer", "battery_optimizer_title", "battery.100.bolt", 1.0, &k::showToolBattery},
    {I::notices, "notices", nullptr, "sidebar_notices", "bell.badge.fill", 1.0, nullptr},
}};

// If the rows of caches and loginItems were swapped, row 2 would hold item 3 and the check would
// fail.
constexpr bool factsInItemOrder()
{
    for (size_t i = 0; i < kFacts.size(); ++i)
        if (size_t(kFacts[i].item) != i)
            return false;
    return true;
}
// Without this, a misplaced row would compile and give one item the title, icon and key of
// another.
static_assert(factsInItemOrder(), "the rows of kFacts must stand in ZirezuvSidebarItem's order");

} // namespace

// Doesn't check the range, unlike rawValue() and toolKey(), so the item must be a declared one.
const ItemFacts& facts(ZirezuvSidebarItem item) { return kFacts[size_t(item)]; }

const std::array<ZirezuvSidebarItem, kSidebarItemCount>& allItems()
{
    // Filled once, on the first call. Casting 0, 1, 2 and so on to items relies on the enumeration
    // being numbered without gaps from 0, which the check on the table also confirms.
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
    // An enumeration value may have been cast from an arbitrary number. Such a value gives an
    // empty text instead of a read outside the table.
    const int i = int(item);
    if (i < 0 || i >= kSidebarItemCount)
        return {};
    return QString::fromLatin1(kFacts[size_t(i)].raw);
}

std::optional<ZirezuvSidebarItem> fromRawValue(const QString& raw)
{
    // The comparison is exact and case-sensitive, and it looks at raw texts only: "appThinning" is
    // found, while its tool key "lipo" is not.
    for (const ItemFacts& f : kFacts)
        if (raw == QLatin1String(f.raw))
            return f.item;
    return std::nullopt;
}

std::optional<QString> toolKey(ZirezuvSidebarItem item)
{
    const int i = int(item);
    // The range tests must come first, because the last condition already reads the table. An item
    // without a tool key gives nothing, the same as a value out of range.
    if (i < 0 || i >= kSidebarItemCount || !kFacts[size_t(i)].toolKey)
        return std::nullopt;
    return QString::fromLatin1(kFacts[size_t(i)].toolKey);
}

} // namespace sz::sidebar
