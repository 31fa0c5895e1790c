// The sidebar: its sections and rows, their badges and states, and the screens' titles.
#include "window/WindowRules.h"
#include "platform/SettingsKeys.h"

#include "core/MetricsManager.h"

#include "core/Color.h"
#include "core/SidebarItemFacts.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"

namespace sz::window {

using Item = ZirezuvSidebarItem;

std::optional<QString> visibilityKey(ZirezuvSidebarItem item)
{
    if (const prefs::BoolKey* key = sidebar::facts(item).visibility)
        return prefs::name(*key);
    return std::nullopt;
}

bool isToolToggleEnabled(const Defaults& defaults, const QString& key)
{
    if (!defaults.contains(key))
        return true;
    return defaults.getBool(key).value_or(true);
}

bool isAllCleanText(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == localized("clean_badge_all_clean").toLower() || t == QLatin1String("zero kb") || t == localized("byte_count_zero").toLower()
        || t == QLatin1String("0 kb") || t == QLatin1String("ok");
}

std::optional<QString> sizeBadgeText(bool hasScanned, const std::optional<QString>& sizeText)
{
    if (!hasScanned)
        return std::nullopt;
    const QString trimmed = sizeText.value_or(QString()).trimmed();
    if (trimmed.isEmpty() || isAllCleanText(trimmed))
        return localized("clean_badge_all_clean");
    return trimmed;
}

namespace {

struct SectionDef {
    const char* titleKey;
    std::vector<Item> rows;
};

// The sections under the home row, each with its rows in the order shown.
const std::vector<SectionDef>& sectionDefs()
{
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

bool queueable(Item item)
{
    switch (item) {
    case Item::caches:
    case Item::trashDownloads:
    case Item::largeFiles:
    case Item::duplicateFiles:
    case Item::oldFiles:
    case Item::privacySweep:
    case Item::appThinning:
    case Item::loginItems:
    case Item::scheduledTasks:
    case Item::storage:
    case Item::ramOptimizer:
    case Item::maintenance:
    case Item::cloudOptimizer:
    case Item::networkScanner:
    case Item::batteryOptimizer:
    case Item::aiModels: return true;
    default: return false;
    }
}

// The file-style byte count restricted to kilobytes and above.
QString formattedBytes(qint64 bytes) { return formatByteCount(bytes, false); }
// The byte count with every unit, bytes included, as the cloud and share screens write their
// selection: a few bytes read as what they are, not as 1 KB.
QString shownBytes(qint64 bytes) { return formatByteCount(bytes, true); }

// The badge of a tool whose row shows its selection: the size while anything is selected, "All
// Clean" when it lists nothing, and no badge while it lists entries none of which is selected
// (nothing to clean, yet not clean either).
std::optional<QString> selectionBadgeText(bool hasScanned, bool listsAnything, qint64 selectedBytes)
{
    if (hasScanned && listsAnything && selectedBytes <= 0)
        return std::nullopt;
    return sizeBadgeText(hasScanned, selectedBytes > 0 ? std::optional(formattedBytes(selectedBytes)) : std::nullopt);
}

// A tool whose last scan could not read a place: its row never says "All Clean", and a warning
// says which place it could not read.
void markUnreadPlaces(SidebarRow& row, const QStringList& places)
{
    if (places.isEmpty())
        return;
    if (row.badgeString && isAllCleanText(*row.badgeString))
        row.badgeString.reset();
    row.statusIcon = QStringLiteral("exclamationmark.triangle.fill");
    row.statusColor = warningOrange();
    row.statusHelp = unreadPlacesText(places);
}

void fillState(SidebarRow& row, const SidebarInputs& in, const ToolStates& t)
{
    switch (row.item) {
    case Item::home: row.isLoading = in.isGlobalScanning; break;
    case Item::caches:
        row.badgeString = sizeBadgeText(t.caches.hasScanned, t.caches.selectedSizeText);
        row.isLoading = t.caches.isScanning;
        markUnreadPlaces(row, t.caches.unreadPlaces);
        break;
    case Item::trashDownloads:
        row.badgeString = selectionBadgeText(t.trash.hasScanned, t.trash.hasCategories, t.trash.bytes);
        row.isLoading = t.trash.isScanning;
        markUnreadPlaces(row, t.trash.unreadPlaces);
        break;
    case Item::largeFiles:
        row.badgeString = sizeBadgeText(
            t.largeFiles.hasScanned, t.largeFiles.hasCategories ? std::optional(formattedBytes(t.largeFiles.bytes)) : std::nullopt);
        row.isLoading = t.largeFiles.isScanning;
        break;
    case Item::duplicateFiles:
        row.badgeString = sizeBadgeText(
            t.duplicates.hasScanned, t.duplicates.bytes > 0 ? std::optional(formattedBytes(t.duplicates.bytes)) : std::nullopt);
        row.isLoading = t.duplicates.isScanning;
        row.loadingProgress = t.duplicates.scanProgressFraction;
        break;
    case Item::oldFiles:
        row.badgeString = sizeBadgeText(
            t.oldFiles.hasScanned, t.oldFiles.bytes > 0 ? std::optional(formattedBytes(t.oldFiles.bytes)) : std::nullopt);
        row.isLoading = t.oldFiles.isScanning;
        break;
    case Item::privacySweep:
        row.badgeString = selectionBadgeText(t.privacy.hasScanned, t.privacy.listsTraces, t.privacy.selectedSize);
        row.isLoading = t.privacy.isScanning;
        if (t.privacy.wasSkippedDueToFDA && !t.privacy.hasFullDiskAccess) {
            row.statusIcon = QStringLiteral("exclamationmark.triangle.fill");
            row.statusColor = warningOrange();
            row.statusHelp = localized("fda_sidebar_warning_tooltip");
        }
        break;
    case Item::appThinning:
        row.badgeCount = t.lipo.hasScanned ? t.lipo.notOptimizedCount : 0;
        row.isLoading = t.lipo.isScanning;
        row.loadingProgress = lipoScanProgress(t);
        break;
    case Item::loginItems:
        row.badgeCount = t.background.hasScanned ? t.background.loadedLoginItems : 0;
        row.isLoading = t.background.isLoading;
        break;
    case Item::scheduledTasks:
        row.badgeCount = t.background.hasScanned ? t.background.loadedScheduledTasks : 0;
        row.isLoading = t.background.isLoading;
        break;
    case Item::storage:
        row.statusIcon = storageStatusIcon(t);
        row.statusColor = storageStatusColor(t);
        row.isLoading = t.storage.isWorking;
        break;
    case Item::ramOptimizer: row.isLoading = t.ram.isOptimizing; break;
    case Item::maintenance:
        row.badgeCount = t.maintenance.needsAttentionCount;
        row.isLoading = t.maintenance.isScanning;
        break;
    case Item::cloudOptimizer:
        // Where no cloud client keeps files online-only there is nothing the tool can free, which
        // is not "All Clean": the row says what the screen says.
        if (t.cloud.hasScanned && t.cloud.unavailableHere && t.cloud.selectedSize <= 0) {
            row.badgeString = localized("unavailable");
            row.badgeColorOverride = srgbColor(0.56, 0.56, 0.58);
        } else {
            row.badgeString = sizeBadgeText(t.cloud.hasScanned, shownBytes(t.cloud.selectedSize));
        }
        row.isLoading = t.cloud.isScanning;
        break;
    case Item::networkScanner:
        row.badgeString = sizeBadgeText(t.network.hasScanned, shownBytes(t.network.selectedSize));
        row.isLoading = t.network.isScanning;
        break;
    case Item::batteryOptimizer: row.isLoading = t.battery.isExecuting; break;
    case Item::settings:
        if (t.updateAvailable || t.hasMissingPermissions)
            row.statusIcon = QStringLiteral("exclamationmark.circle.fill");
        row.statusColor = warningOrange();
        break;
    case Item::aiModels: row.isLoading = t.ai.isScanning; break;
    case Item::notices:
        row.badgeCount = t.unreadNotices;
        row.badgeColorOverride = warningOrange();
        break;
    case Item::metrics:
        if (in.showFreedSpaceBadge && in.totalGBCleaned > 0)
            row.badgeString = freedSpaceText(in.totalGBCleaned);
        row.badgeColorOverride = appGreen();
        break;
    default: break;
    }
    if (queueable(row.item))
        row.isQueued = isQueued(t, row.item);
}

SidebarRow makeRow(Item item, const SidebarInputs& in, const ToolStates& t)
{
    const sidebar::ItemFacts& def = sidebar::facts(item);
    SidebarRow row;
    row.item = item;
    row.titleKey = QString::fromLatin1(def.titleKey);
    row.title = localized(def.titleKey);
    row.icon = screenIcon(item, t);
    row.iconScale = def.iconScale;
    // No selection shows the home dashboard (a report's Finish leaves it so), and the sidebar
    // marks the screen that is shown.
    row.isSelected = in.selection == item || (item == Item::home && !in.selection);
    fillState(row, in, t);
    return row;
}

} // namespace

QList<SidebarSection> sidebarSections(const SidebarInputs& in, const ToolStates& t)
{
    QList<SidebarSection> out;
    out.append(SidebarSection{QString(), {makeRow(Item::home, in, t)}});
    for (const SectionDef& section : sectionDefs()) {
        SidebarSection s{QString::fromLatin1(section.titleKey), {}};
        for (Item item : section.rows) {
            if (const auto key = visibilityKey(item)) {
                if (!in.isShown || !in.isShown(*key))
                    continue;
                if (item == Item::batteryOptimizer && !t.battery.hasBattery)
                    continue;
            }
            s.rows.append(makeRow(item, in, t));
        }
        if (!s.rows.isEmpty())
            out.append(s);
    }
    return out;
}

QString screenTitleKey(ZirezuvSidebarItem item) { return QString::fromLatin1(sidebar::facts(item).titleKey); }

QString screenIcon(ZirezuvSidebarItem item, const ToolStates& tools)
{
    if (item == Item::storage)
        return storageSidebarIcon(tools);
    return QString::fromLatin1(sidebar::facts(item).icon);
}

std::optional<ZirezuvSidebarItem> tapSelection(std::optional<ZirezuvSidebarItem> current, ZirezuvSidebarItem row)
{
    if (current == row)
        return std::nullopt;
    return row;
}

} // namespace sz::window
