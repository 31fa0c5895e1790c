// The scan activities: what runs, what waits, and how the window shows them.
#include "window/WindowRules.h"

#include "core/Localized.h"
#include "core/SidebarItemFacts.h"

#include <algorithm>
#include <array>

#include <cmath>

namespace sz::window {

using Item = ZirezuvSidebarItem;

// Builds the one entry that stands for the whole global scan. A bulk clean-up changes its title
// and icon only; the detail, target and progress come from the module states either way.
ZirezuvScanActivity globalScanActivity(const GlobalScanState& scan)
{
    ZirezuvScanActivity a;
    a.id = QStringLiteral("global");
    a.title = localized(scan.isBulkCleaning ? "cleaning_device_subtitle" : "analyzing_short");
    a.icon = scan.isBulkCleaning ? QStringLiteral("checkmark.shield.fill") : QStringLiteral("sparkle.magnifyingglass");
    a.color = appGreen();
    a.canAbort = true;
    a.isQueued = false;

    // Points at a key inside scan.moduleStatuses, so it holds only while that map is left alone.
    // The first running module in the map's order wins when several run.
    const QString* running = nullptr;
    int complete = 0;
    for (const auto& [key, status] : scan.moduleStatuses) {
        if (status == ScanStatus::running && !running)
            running = &key;
        if (status == ScanStatus::complete)
            ++complete;
    }
    if (running)
        a.detail = localized(QStringLiteral("scan_context_") + *running);
    else if (!scan.moduleStatuses.empty())
        a.detail = localized("scan_context_waiting");
    else
        a.detail = localized("preparing");
    // Leads to the running module's row, and to home when none runs or its key has no sidebar
    // item.
    a.target = running ? sidebarItemForModuleKey(*running).value_or(Item::home) : Item::home;
    // With no modules the progress stays unset, which also avoids dividing by zero. Two complete
    // out of eight give 0.25.
    if (!scan.moduleStatuses.empty())
        a.progress = double(complete) / double(scan.moduleStatuses.size());
    return a;
}

// Lists the running tools first and the queued scans after them. A global scan replaces the whole
// list with its single entry.
QList<ZirezuvScanActivity> scanActivities(const GlobalScanState& scan, const ToolStates& t)
{
    if (scan.isGlobalScanning)
        return {globalScanActivity(scan)};

    QList<ZirezuvScanActivity> out;
    // An unset isRowShown counts every row as shown.
    auto shown = [&](Item item) { return !scan.isRowShown || scan.isRowShown(item); };
    // Each working row's entry, in the order the panel lists the tools (the thinning, the
    // cleaners, the background services, storage, cloud, shares, maintenance), then any other
    // row in the items' order; an entry two rows share (one manager behind both) is listed once
    // and leads to the first of them that is shown, else to the last.
    static const std::array<Item, kSidebarItemCount> order = [] {
        std::array<Item, kSidebarItemCount> o{};
        const Item listed[] = {Item::appThinning, Item::caches, Item::trashDownloads, Item::largeFiles, Item::duplicateFiles,
            Item::oldFiles, Item::privacySweep, Item::loginItems, Item::scheduledTasks, Item::storage, Item::cloudOptimizer,
            Item::networkScanner, Item::maintenance};
        // Each item must land in the array once, since it has exactly kSidebarItemCount places;
        // the search below skips those already listed.
        size_t n = 0;
        for (Item item : listed)
            o[n++] = item;
        for (Item item : sidebar::allItems())
            if (std::find(std::begin(listed), std::end(listed), item) == std::end(listed))
                o[n++] = item;
        return o;
    }();
    for (const Item item : order) {
        const std::optional<ToolStatus::Activity>& activity = t[item].activity;
        if (!activity)
            continue;
        const sidebar::ItemFacts& facts = sidebar::facts(item);
        // The activity's own key comes first, then the row's toolKey, then its raw name. Equal ids
        // are what mark two rows as sharing one entry.
        const QString id = activity->key.value_or(QString::fromLatin1(facts.toolKey ? facts.toolKey : facts.raw));
        auto same = std::find_if(out.begin(), out.end(), [&](const ZirezuvScanActivity& a) { return a.id == id; });
        // Only the target can move to a later row; title, icon and progress stay those of the
        // first. The target is always set here, because every entry made so far got its item.
        if (same != out.end()) {
            if (!shown(*same->target))
                same->target = item;
            continue;
        }
        out.append(ZirezuvScanActivity{id, activity->title.value_or(localized(facts.titleKey)), activity->detail,
            activity->icon.value_or(screenIcon(item, t)), appGreen(), item, activity->progress, activity->canAbort, false});
    }

    // Matches by target, not by id, and also against queued entries already added, so a second
    // queued scan for the same item is dropped.
    for (const QueuedScan& q : t.queue) {
        bool covered = false;
        for (const ZirezuvScanActivity& a : out)
            if (a.target && *a.target == q.item)
                covered = true;
        if (covered)
            continue;
        out.append(ZirezuvScanActivity{
            q.id, q.title, localized("tool_queue_waiting_tag"), q.icon, waitingAmber(), q.item, std::nullopt, true, true});
    }
    return out;
}

// No selection counts as home. The global entry is hidden on home, and a lone tool's entry is
// hidden on its own screen; with two or more entries each tool stays listed, even the one on
// screen.
bool isShownInScanPanel(
    const ZirezuvScanActivity& activity, std::optional<ZirezuvSidebarItem> selection, const QList<ZirezuvScanActivity>& all)
{
    const Item current = selection.value_or(Item::home);
    if (activity.id == QLatin1String("global"))
        return current != Item::home;
    if (all.size() == 1 && activity.target)
        return *activity.target != current;
    return true;
}

QList<ZirezuvScanActivity> hudActivities(const QList<ZirezuvScanActivity>& all, std::optional<ZirezuvSidebarItem> selection)
{
    QList<ZirezuvScanActivity> out;
    // Passes the unfiltered list, because the rule for a lone entry depends on how many activities
    // exist in total.
    for (const ZirezuvScanActivity& a : all)
        if (isShownInScanPanel(a, selection, all))
            out.append(a);
    return out;
}

// Joins the fields into a text that differs when one of them does, such as
// "global:Title:Detail:0.25:false". Icon, colour, target and canAbort are left out, so a change in
// those alone gives the same text.
QString scanActivitiesSignature(const QList<ZirezuvScanActivity>& hud)
{
    QStringList parts;
    for (const ZirezuvScanActivity& a : hud) {
        const QString progress = a.progress ? QString::number(*a.progress, 'g', 15) : QStringLiteral("-1.0");
        // The arg call with several strings fills all places at once, so a "%1" inside a title is
        // not replaced in turn.
        parts << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(a.id, a.title, a.detail, progress, a.isQueued ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return parts.join(QLatin1Char('|'));
}

// Queued scans do not count; only the global scan and rows marked as working do.
bool isAnyScanRunning(const GlobalScanState& scan, const ToolStates& t)
{
    return scan.isGlobalScanning || std::any_of(t.rows.begin(), t.rows.end(), [](const ToolStatus& s) { return s.isWorking; });
}

std::optional<QString> touchBarProgressText(const GlobalScanState& scan, const ToolStates& t)
{
    if (scan.isGlobalScanning) {
        if (scan.moduleStatuses.empty())
            return std::nullopt;
        int complete = 0;
        for (const auto& entry : scan.moduleStatuses)
            if (entry.second == ScanStatus::complete)
                ++complete;
        // Cuts the fraction off instead of rounding: 2 of 3 modules give "66%", and 100% appears
        // only when all are complete.
        const int percent = int(double(complete) / double(scan.moduleStatuses.size()) * 100.0);
        return QString::number(percent) + QLatin1Char('%');
    }
    // Outside the global scan the bar follows the thinning's count of apps.
    if (const auto& lipo = t[Item::appThinning].activity; lipo && lipo->progress)
        return QString::number(int(*lipo->progress * 100.0)) + QLatin1Char('%');
    return std::nullopt;
}

QString dockBadgeLabel(const QList<ZirezuvScanActivity>& hud, bool anyScanRunning)
{
    // Only the first entry gives the number. Infinity and NaN are turned away because converting
    // them to an integer is undefined.
    if (!hud.isEmpty() && hud.first().progress && std::isfinite(*hud.first().progress))
        return QString::number(qint64(*hud.first().progress * 100.0)) + QLatin1Char('%');
    if (anyScanRunning)
        return QStringLiteral("...");
    return {};
}

} // namespace sz::window
