// Finished clean-ups: the usage counters they credit, the ranking snapshot, and where the
// window goes after a report.
#include "window/WindowRules.h"
#include "platform/SettingsKeys.h"

#include "core/CleanupReport.h"
#include "core/MetricsManager.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"

#include <algorithm>
#include <limits>

namespace sz::window {

using Item = ZirezuvSidebarItem;

UsageCounters UsageCounters::load(const Defaults& d)
{
    UsageCounters c;
    c.totalGBCleaned = sz::prefs::read(d, sz::prefs::metrics_totalGBCleaned);
    c.totalAppsRemoved = sz::prefs::read(d, sz::prefs::metrics_totalAppsRemoved);
    c.optimizationsCount = sz::prefs::read(d, sz::prefs::metrics_optimizationsCount);
    c.totalFilesDeleted = sz::prefs::read(d, sz::prefs::metrics_totalFilesDeleted);
    c.destroyedFilesCount = sz::prefs::read(d, sz::prefs::metrics_destroyedFilesCount);
    return c;
}

void UsageCounters::store(Defaults& d) const
{
    sz::prefs::write(d, sz::prefs::metrics_totalGBCleaned, totalGBCleaned);
    sz::prefs::write(d, sz::prefs::metrics_totalAppsRemoved, totalAppsRemoved);
    sz::prefs::write(d, sz::prefs::metrics_optimizationsCount, optimizationsCount);
    sz::prefs::write(d, sz::prefs::metrics_totalFilesDeleted, totalFilesDeleted);
    sz::prefs::write(d, sz::prefs::metrics_destroyedFilesCount, destroyedFilesCount);
}

namespace {
// Counters only grow; a sum that would pass the largest value stays at it.
qint64 saturatingAdd(qint64 a, qint64 b)
{
    if (b > 0 && a > std::numeric_limits<qint64>::max() - b)
        return std::numeric_limits<qint64>::max();
    return a + b;
}

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (text.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

UsageCounters credit(const UsageCounters& before, const CleanupReport& report, const QString& shredderTitle)
{
    UsageCounters c = before;
    const qint64 items = std::max<qint64>(0, report.itemsRemoved());
    const qint64 bytes = report.spaceFreedBytes();
    const QString& name = report.toolName();
    const std::optional<ZirezuvSidebarItem>& tool = report.tool();
    const bool memory = report.freesMemory();
    const bool apps = tool ? *tool == Item::appThinning : containsAny(name, {"lipo", "app", "desinstal", "uninstall"});
    const bool shredded = tool ? *tool == Item::shredder : name == shredderTitle || containsAny(name, {"shred", "destrui", "trincador"});

    // Memory and files moved to the Trash free no disk space: spaceFreedBytes leaves them out.
    c.totalGBCleaned += double(bytes) / 1073741824.0;
    // A thinning run counts the files it removed; the applications it thinned are its item results.
    const qint64 appsCounted = tool && *tool == Item::appThinning
        ? std::count_if(report.itemResults().cbegin(), report.itemResults().cend(),
              [](const CleanupItemResult& r) { return r.status() == CleanupItemStatus::removed; })
        : items;
    if (apps)
        c.totalAppsRemoved = saturatingAdd(c.totalAppsRemoved, appsCounted);
    else if (!memory)
        c.totalFilesDeleted = saturatingAdd(c.totalFilesDeleted, items);
    if (shredded)
        c.destroyedFilesCount = saturatingAdd(c.destroyedFilesCount, items);
    c.optimizationsCount = saturatingAdd(c.optimizationsCount, 1);
    return c;
}

std::optional<ZirezuvRankingSnapshot> rankingSnapshot(const UsageCounters& c, qint64 contributions)
{
    ZirezuvRankingSnapshot s;
    // A total that no 64-bit byte count can hold is not sent at all: a clamped value would put
    // the user at the top of the global ranking.
    const std::optional<qint64> bytes = freedBytesFromGigabytes(c.totalGBCleaned);
    if (!bytes)
        return std::nullopt;
    s.totalSpaceFreedBytes = std::max<qint64>(*bytes, 0);
    s.appsRemovedCount = c.totalAppsRemoved;
    s.optimizationsCount = c.optimizationsCount;
    s.filesDeletedCount = c.totalFilesDeleted;
    s.contributionsCount = contributions;
    s.filesDestroyedCount = c.destroyedFilesCount;
    return s;
}

std::optional<ZirezuvSidebarItem> selectionAfterReport(const CleanupReport& report, const QString& lipoTitle)
{
    if (report.tool())
        return *report.tool() == Item::appThinning ? std::optional(Item::appThinning) : std::nullopt;
    return selectionAfterReport(report.toolName(), lipoTitle);
}

std::optional<ZirezuvSidebarItem> selectionAfterReport(const QString& toolName, const QString& lipoTitle)
{
    if (toolName == lipoTitle || toolName == QLatin1String("Lipo") || toolName.toLower().contains(QLatin1String("lipo")))
        return Item::appThinning;
    return std::nullopt;
}

} // namespace sz::window
