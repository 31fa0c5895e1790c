// The sidebar: its sections and rows, their badges and states, and the screens' titles.
#include "window/WindowRules.h"
#include "platform/SettingsKeys.h"

#include "core/MetricsManager.h"

#include "core/SidebarItemFacts.h"
#include "core/Localized.h"
#include "platform/Defaults.h"

namespace sz::window {

using Item = ZirezuvSidebarItem;

// The pointer in the item's facts decides: a null one means the row has no setting, so
// sidebarSections never asks isShown about it and globalScanState counts it as shown.
std::optional<QString> visibilityKey(ZirezuvSidebarItem item)
{
    if (const prefs::BoolKey* key = sidebar::facts(item).visibility)
        return prefs::name(*key);
    return std::nullopt;
}

// Two cases give true: a key never written, and a stored value that getBool cannot give back as a
// Boolean. Only a readable false hides a row, so a newly added tool shows without any stored
// default.
bool isToolToggleEnabled(const Defaults& defaults, const QString& key)
{
    if (!defaults.contains(key))
        return true;
    return defaults.getBool(key).value_or(true);
}

namespace {

struct SectionDef {
    const char* titleKey;
    std::vector<Item> rows;
};

// The sections under the home row, each with its rows in the order shown.
const std::vector<SectionDef>& sectionDefs()
{
    // Built once, on the first call, and handed out by reference afterwards. An item missing from
    // this table gets no row, apart from home, which sidebarSections puts in front itself.
    static const std::vector<SectionDef> defs = {
        {"sidebar_section_cleaning",
            {Item::caches, Item::trashDownloads, Item::largeFiles, Item::duplicateFiles, Item::oldFiles, Item::privacySweep, Item::aiModels,
                Item::appThinning}},
        {"sidebar_section_optimization", {Item::loginItems, Item::scheduledTasks, Item::storage}},
        {"sidebar_section_tools",
            {Item::monitor, Item::ramOptimizer, Item::maintenance, Item::shredder, Item::cloudOptimizer, Item::networkScanner,
                Item::batteryOptimizer}},
        {"sidebar_section_system", {Item::settings, Item::notices, Item::metrics, Item::machine, Item::about}},
    };
    return defs;
}

// The row as its manager publishes it, then what the window adds: the home row's global scan, the
// settings' missing pieces, the space the metrics count, the queue's waiting mark.
void fillState(SidebarRow& row, const SidebarInputs& in, const ToolStates& t)
{
    // The manager's values go in first because the switch below replaces some of them; the other
    // way round, the window's additions would be lost.
    const ToolStatus& status = t[row.item];
    row.isLoading = status.isLoading;
    row.loadingProgress = status.loadingProgress;
    row.badgeCount = status.badgeCount;
    row.badgeString = status.badgeText;
    // Without a tone the override stays unset, which is different from setting a default colour
    // here.
    if (status.badgeTone)
        row.badgeColorOverride = toneColor(*status.badgeTone);
    row.statusIcon = status.statusIcon;
    if (status.statusTone)
        row.statusColor = toneColor(*status.statusTone);
    row.statusHelp = status.statusHelp;
    switch (row.item) {
    case Item::home: row.isLoading = in.isGlobalScanning; break;
    case Item::settings:
        // One reason is enough to replace the manager's icon. With neither, that icon stays, but
        // the colour below is still the warning orange.
        if (t.updateAvailable || t.hasMissingPermissions)
            row.statusIcon = QStringLiteral("exclamationmark.circle.fill");
        row.statusColor = warningOrange();
        break;
    case Item::metrics:
        // With the badge switched off or a total of 0, the manager's own badge text stays. The
        // green applies in both cases.
        if (in.showFreedSpaceBadge && in.totalGBCleaned > 0)
            row.badgeString = freedSpaceText(in.totalGBCleaned);
        row.badgeColorOverride = appGreen();
        break;
    default: break;
    }
    // Taken from the queue fields of the ToolStates and not from the row's status, so the caller
    // must have filled them in; ZirezuvWindowState does it with withQueue.
    row.isQueued = isQueued(t, row.item);
}

// Expects an item that has already passed the visibility and listing checks, since it makes a row
// for whatever it is given.
SidebarRow makeRow(Item item, const SidebarInputs& in, const ToolStates& t)
{
    const sidebar::ItemFacts& def = sidebar::facts(item);
    SidebarRow row;
    row.item = item;
    row.titleKey = QString::fromLatin1(def.titleKey);
    row.title = localized(def.titleKey);
    row.icon = screenIcon(item, t);
    row.iconScale = def.iconScale;
    // The row of the selection; with none (the dashboard shown after a report's Finish) no row is.
    row.isSelected = in.selection == item;
    fillState(row, in, t);
    return row;
}

} // namespace

// Home comes first in a group with an empty title and passes no filter. Each other row must pass
// its visibility setting and then its manager's isListed. The section titles leave here as keys,
// while makeRow also localizes those of the rows.
QList<SidebarSection> sidebarSections(const SidebarInputs& in, const ToolStates& t)
{
    QList<SidebarSection> out;
    out.append(SidebarSection{QString(), {makeRow(Item::home, in, t)}});
    for (const SectionDef& section : sectionDefs()) {
        SidebarSection s{QString::fromLatin1(section.titleKey), {}};
        for (Item item : section.rows) {
            if (const auto key = visibilityKey(item))
                if (!in.isShown || !in.isShown(*key))
                    continue;
            if (!t[item].isListed)
                continue;
            s.rows.append(makeRow(item, in, t));
        }
        // A section is added only once a row has survived. With loginItems, scheduledTasks and
        // storage all hidden, the optimization heading disappears too.
        if (!s.rows.isEmpty())
            out.append(s);
    }
    return out;
}

QString screenTitleKey(ZirezuvSidebarItem item) { return QString::fromLatin1(sidebar::facts(item).titleKey); }

QString screenIcon(ZirezuvSidebarItem item, const ToolStates& tools)
{
    // A symbol published by the tool's manager wins over the fixed icon of the item's facts. Rows
    // and maintenance panes both come through here, so they show the same symbol.
    return tools[item].symbol.value_or(QString::fromLatin1(sidebar::facts(item).icon));
}

std::optional<ZirezuvSidebarItem> tapSelection(std::optional<ZirezuvSidebarItem> current, ZirezuvSidebarItem row)
{
    // An empty current never equals a row, so a click with nothing selected always selects.
    if (current == row)
        return std::nullopt;
    return row;
}

} // namespace sz::window
