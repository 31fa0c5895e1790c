#include "window/WindowRules.h"

#include "core/MetricsManager.h"

#include "core/CleanupReport.h"
#include "core/Color.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/ZirezuvToolAvailability.h"
#include "platform/Defaults.h"

#include <cmath>
#include <limits>

namespace sz::window {

using Item = ZirezuvSidebarItem;

QString bulkCleanModeText(BulkCleanMode mode)
{
    switch (mode) {
    case BulkCleanMode::safe: return QStringLiteral("safe");
    case BulkCleanMode::complete: return QStringLiteral("complete");
    case BulkCleanMode::advanced: return QStringLiteral("advanced");
    }
    return {};
}

std::optional<BulkCleanMode> bulkCleanModeFromText(const QString& text)
{
    for (BulkCleanMode m : {BulkCleanMode::safe, BulkCleanMode::complete, BulkCleanMode::advanced})
        if (bulkCleanModeText(m) == text)
            return m;
    return std::nullopt;
}

QColor appGreen() { return srgbColor(0.12, 0.65, 0.25); }
QColor waitingAmber() { return srgbColor(0.95, 0.62, 0.12); }
QColor warningOrange() { return srgbColor(1.0, 0.584, 0.0); }
QColor maintenanceOrange() { return srgbColor(0.98, 0.48, 0.08); }

bool isQueued(const ToolStates& tools, ZirezuvSidebarItem item)
{
    if (tools.activeQueueItem == item)
        return false;
    for (const QueuedScan& q : tools.queue)
        if (q.item == item)
            return true;
    return false;
}

// ---- Module tables ----

namespace {

struct ModuleRow {
    const char* key;
    Item item;
    const char* titleKey; // looked up
    const char* fixedTitle; // returned unchanged
    const char* icon;       // nullptr: the storage symbol
};

const ModuleRow kModules[] = {
    {"lipo", Item::appThinning, "lipo_sidebar_title", nullptr, "scissors"},
    {"caches", Item::caches, "caches_title", nullptr, "square.stack.3d.up.fill"},
    {"trashdownloads", Item::trashDownloads, "trash_downloads_title", nullptr, "trash"},
    {"largefiles", Item::largeFiles, "large_files_title", nullptr, "scalemass"},
    {"duplicatefiles", Item::duplicateFiles, "duplicate_files_title", nullptr, "square.on.square"},
    {"oldfiles", Item::oldFiles, "old_files_title", nullptr, "clock.arrow.circlepath"},
    {"privacysweep", Item::privacySweep, "privacy_title", nullptr, "lock.shield"},
    {"loginitems", Item::loginItems, "login_items_title", nullptr, "paperplane.fill"},
    {"scheduledtasks", Item::scheduledTasks, "scheduled_tasks_title", nullptr, "clock.arrow.circlepath"},
    {"bgservices", Item::loginItems, nullptr, "Serviços em segundo plano", "paperplane.fill"},
    {"ram", Item::ramOptimizer, "ram_optimizer_title", nullptr, "memorychip"},
    {"storage", Item::storage, "storage_title", nullptr, nullptr},
    {"maintenance", Item::maintenance, "maintenance_title", nullptr, "wrench.and.screwdriver"},
    {"cloudoptimizer", Item::cloudOptimizer, "cloud_optimizer_title", nullptr, "cloud"},
    {"networkscanner", Item::networkScanner, "network_scanner_title", nullptr, "network"},
};

const ModuleRow* moduleRow(const QString& key)
{
    for (const ModuleRow& r : kModules)
        if (key == QLatin1String(r.key))
            return &r;
    return nullptr;
}

const QString kFallbackTitle = QStringLiteral("Processo em andamento");
const QString kFallbackIcon = QStringLiteral("gearshape.2");

} // namespace

std::optional<ZirezuvSidebarItem> sidebarItemForModuleKey(const QString& key)
{
    if (const ModuleRow* r = moduleRow(key))
        return r->item;
    if (key == QLatin1String("notices") || key == QLatin1String("avisos"))
        return Item::notices;
    return std::nullopt;
}

QString moduleTitle(const QString& key, const ToolStates&)
{
    if (const ModuleRow* r = moduleRow(key))
        return r->titleKey ? localized(r->titleKey) : QString::fromUtf8(r->fixedTitle);
    return kFallbackTitle;
}

QString moduleIcon(const QString& key, const ToolStates& tools)
{
    if (const ModuleRow* r = moduleRow(key))
        return r->icon ? QString::fromLatin1(r->icon) : storageSidebarIcon(tools);
    return kFallbackIcon;
}

QString lipoScanDetail(const ToolStates& tools)
{
    if (tools.lipo.totalScanCount < 1)
        return localized("lipo_scanning_apps");
    return countText("lipo_scanning_apps_progress", tools.lipo.totalScanCount, tools.lipo.scannedCount, tools.lipo.totalScanCount);
}

std::optional<double> lipoScanProgress(const ToolStates& tools)
{
    if (tools.lipo.isScanning && tools.lipo.totalScanCount > 0)
        return double(tools.lipo.scannedCount) / double(tools.lipo.totalScanCount);
    return std::nullopt;
}

QString storageSidebarIcon(const ToolStates& tools)
{
    if (!tools.storage.scanResult)
        return QStringLiteral("externaldrive.badge.checkmark");
    return *tools.storage.scanResult ? QStringLiteral("externaldrive.fill.badge.checkmark")
                                     : QStringLiteral("externaldrive.fill.badge.xmark");
}

std::optional<QString> storageStatusIcon(const ToolStates& tools)
{
    if (!tools.storage.scanResult)
        return std::nullopt;
    return *tools.storage.scanResult ? QStringLiteral("checkmark.circle.fill")
                                     : QStringLiteral("exclamationmark.triangle.fill");
}

std::optional<QColor> storageStatusColor(const ToolStates& tools)
{
    if (!tools.storage.scanResult)
        return std::nullopt;
    return *tools.storage.scanResult ? appGreen() : waitingAmber();
}

// ---- Scan activities ----

ZirezuvScanActivity globalScanActivity(const GlobalScanState& scan)
{
    ZirezuvScanActivity a;
    a.id = QStringLiteral("global");
    a.title = localized(scan.isBulkCleaning ? "cleaning_device_subtitle" : "analyzing_short");
    a.icon = scan.isBulkCleaning ? QStringLiteral("checkmark.shield.fill") : QStringLiteral("sparkle.magnifyingglass");
    a.color = appGreen();
    a.canAbort = true;
    a.isQueued = false;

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
    a.target = running ? sidebarItemForModuleKey(*running).value_or(Item::home) : Item::home;
    if (!scan.moduleStatuses.empty())
        a.progress = double(complete) / double(scan.moduleStatuses.size());
    return a;
}

QList<ZirezuvScanActivity> scanActivities(const GlobalScanState& scan, const ToolStates& t)
{
    if (scan.isGlobalScanning)
        return {globalScanActivity(scan)};

    QList<ZirezuvScanActivity> out;
    auto add = [&](QString id, QString title, QString detail, QString icon, std::optional<Item> target,
                   std::optional<double> progress, bool canAbort = true) {
        out.append(ZirezuvScanActivity{std::move(id), std::move(title), std::move(detail), std::move(icon), appGreen(),
            target, progress, canAbort, false});
    };
    auto byTable = [&](const QString& id, const QString& detailKey, std::optional<double> progress) {
        add(id, moduleTitle(id, t), localized(detailKey), moduleIcon(id, t), sidebarItemForModuleKey(id), progress);
    };

    if (t.lipo.isScanning)
        add("lipo", localized("lipo_sidebar_title"), lipoScanDetail(t), "scissors", Item::appThinning, lipoScanProgress(t));
    if (t.caches.isScanning)
        add("caches", localized("caches_title"),
            t.caches.scanProgress.isEmpty() ? localized("caches_reading") : t.caches.scanProgress,
            "square.stack.3d.up.fill", Item::caches, std::nullopt);
    if (t.trash.isScanning)
        byTable("trashdownloads", "scan_context_trashdownloads", t.trash.scanProgressFraction);
    if (t.largeFiles.isScanning)
        byTable("largefiles", "scan_context_largefiles", t.largeFiles.scanProgressFraction);
    if (t.duplicates.isScanning)
        add("duplicatefiles", localized("duplicate_files_title"),
            t.duplicates.scanProgress.isEmpty() ? localized("duplicate_files_scanning") : t.duplicates.scanProgress,
            "square.on.square", Item::duplicateFiles, t.duplicates.scanProgressFraction);
    if (t.oldFiles.isScanning)
        byTable("oldfiles", "scan_context_oldfiles", t.oldFiles.scanProgressFraction);
    if (t.privacy.isScanning)
        add("privacysweep", localized("privacy_title"),
            t.privacy.currentScanLocation.isEmpty() ? localized("privacy_scanning") : t.privacy.currentScanLocation,
            "lock.shield", Item::privacySweep, std::nullopt);
    if (t.background.isLoading)
        add("bgservices", localized("sidebar_section_optimization"), localized("background_scanning"),
            "paperplane.fill", scan.showToolLoginItems ? Item::loginItems : Item::scheduledTasks, std::nullopt);
    if (t.storage.isWorking)
        add("storage", localized("storage_title"), localized("scan_context_storage"), storageSidebarIcon(t),
            Item::storage, std::nullopt);
    if (t.cloud.isScanning)
        byTable("cloudoptimizer", "cloud_optimizer_scanning", std::nullopt);
    if (t.network.isScanning)
        byTable("networkscanner", "network_scanner_searching", std::nullopt);
    if (t.maintenance.isScanning || t.maintenance.isExecuting)
        add("maintenance", localized("maintenance_title"),
            localized(t.maintenance.isExecuting ? "maintenance_executing" : "scan_context_waiting"),
            "wrench.and.screwdriver", Item::maintenance, std::nullopt, false);

    for (const QueuedScan& q : t.queue) {
        bool covered = false;
        for (const ZirezuvScanActivity& a : out)
            if (a.target && *a.target == q.item)
                covered = true;
        if (covered)
            continue;
        out.append(ZirezuvScanActivity{q.id, q.title, localized("tool_queue_waiting_tag"), q.icon, waitingAmber(), q.item,
            std::nullopt, true, true});
    }
    return out;
}

bool isShownInScanPanel(const ZirezuvScanActivity& activity, std::optional<ZirezuvSidebarItem> selection,
    const QList<ZirezuvScanActivity>& all)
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
    for (const ZirezuvScanActivity& a : all)
        if (isShownInScanPanel(a, selection, all))
            out.append(a);
    return out;
}

QString scanActivitiesSignature(const QList<ZirezuvScanActivity>& hud)
{
    QStringList parts;
    for (const ZirezuvScanActivity& a : hud) {
        const QString progress = a.progress ? QString::number(*a.progress, 'g', 15) : QStringLiteral("-1.0");
        parts << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(a.id, a.title, a.detail, progress, a.isQueued ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return parts.join(QLatin1Char('|'));
}

bool isAnyScanRunning(const GlobalScanState& scan, const ToolStates& t)
{
    return scan.isGlobalScanning || t.lipo.isScanning || t.background.isLoading || t.caches.isScanning
        || t.trash.isScanning || t.largeFiles.isScanning || t.duplicates.isScanning || t.oldFiles.isScanning
        || t.privacy.isScanning || t.cloud.isScanning || t.network.isScanning || t.storage.isWorking
        || t.ram.isOptimizing || t.maintenance.isScanning || t.maintenance.isExecuting;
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
        const int percent = int(double(complete) / double(scan.moduleStatuses.size()) * 100.0);
        return QString::number(percent) + QLatin1Char('%');
    }
    if (t.lipo.isScanning && t.lipo.totalScanCount >= 1) {
        const int percent = int(double(t.lipo.scannedCount) / double(t.lipo.totalScanCount) * 100.0);
        return QString::number(percent) + QLatin1Char('%');
    }
    return std::nullopt;
}

QString dockBadgeLabel(const QList<ZirezuvScanActivity>& hud, bool anyScanRunning)
{
    if (!hud.isEmpty() && hud.first().progress && std::isfinite(*hud.first().progress))
        return QString::number(qint64(*hud.first().progress * 100.0)) + QLatin1Char('%');
    if (anyScanRunning)
        return QStringLiteral("...");
    return {};
}

// ---- Sidebar ----

std::optional<QString> visibilityKey(ZirezuvSidebarItem item)
{
    switch (item) {
    case Item::caches: return QStringLiteral("showTool_caches");
    case Item::trashDownloads: return QStringLiteral("showTool_trashDownloads");
    case Item::largeFiles: return QStringLiteral("showTool_largeFiles");
    case Item::duplicateFiles: return QStringLiteral("showTool_duplicateFiles");
    case Item::oldFiles: return QStringLiteral("showTool_oldFiles");
    case Item::privacySweep: return QStringLiteral("showToolPrivacy");
    case Item::appThinning: return QStringLiteral("showTool_lipo");
    case Item::loginItems: return QStringLiteral("showTool_loginItems");
    case Item::scheduledTasks: return QStringLiteral("showTool_scheduledTasks");
    case Item::storage: return QStringLiteral("showTool_storage");
    case Item::monitor: return QStringLiteral("showTool_monitor");
    case Item::ramOptimizer: return QStringLiteral("showTool_ram");
    case Item::maintenance: return QStringLiteral("showTool_maintenance");
    case Item::shredder: return QStringLiteral("showTool_shredder");
    case Item::cloudOptimizer: return QStringLiteral("showTool_cloudOptimizer");
    case Item::networkScanner: return QStringLiteral("showTool_networkScanner");
    case Item::batteryOptimizer: return QStringLiteral("showToolBattery");
    case Item::metrics: return QStringLiteral("showTool_metrics");
    case Item::machine: return QStringLiteral("showTool_machine");
    case Item::aiModels: return QStringLiteral("showToolAI");
    default: return std::nullopt;
    }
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
    return t == localized("clean_badge_all_clean").toLower() || t == QLatin1String("zero kb")
        || t == localized("byte_count_zero").toLower() || t == QLatin1String("0 kb") || t == QLatin1String("ok");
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

struct RowDef {
    Item item;
    const char* titleKey;
    const char* icon; // nullptr: the storage symbol
    double scale;
};

const RowDef kHome = {Item::home, "home", "house", 1.0};

struct SectionDef {
    const char* titleKey;
    std::vector<RowDef> rows;
};

const std::vector<SectionDef>& sectionDefs()
{
    static const std::vector<SectionDef> defs = {
        {"sidebar_section_cleaning",
            {{Item::caches, "caches_title", "square.stack.3d.up.fill", 1.0},
                {Item::trashDownloads, "trash_downloads_title", "trash", 1.0},
                {Item::largeFiles, "large_files_title", "scalemass", 1.0},
                {Item::duplicateFiles, "duplicate_files_title", "square.on.square", 1.0},
                {Item::oldFiles, "old_files_title", "clock.arrow.circlepath", 1.0},
                {Item::privacySweep, "privacy_title", "lock.shield", 1.25},
                {Item::aiModels, "ai_models_title", "sparkles", 1.0},
                {Item::appThinning, "lipo_sidebar_title", "scissors", 1.0}}},
        {"sidebar_section_optimization",
            {{Item::loginItems, "login_items_title", "paperplane.fill", 1.0},
                {Item::scheduledTasks, "scheduled_tasks_title", "clock.arrow.circlepath", 1.0},
                {Item::storage, "storage_title", nullptr, 1.0}}},
        {"sidebar_section_tools",
            {{Item::monitor, "system_monitor_title", "gauge", 1.0},
                {Item::ramOptimizer, "ram_optimizer_title", "memorychip", 1.0},
                {Item::maintenance, "maintenance_title", "wrench.and.screwdriver", 1.0},
                {Item::shredder, "shredder_title", "trash.slash", 1.0},
                {Item::cloudOptimizer, "cloud_optimizer_title", "cloud", 1.0},
                {Item::networkScanner, "network_scanner_title", "network", 1.0},
                {Item::batteryOptimizer, "battery_optimizer_title", "battery.100.bolt", 1.0}}},
        {"sidebar_section_system",
            {{Item::settings, "settings", "gearshape", 1.0},
                {Item::notices, "sidebar_notices", "bell.badge.fill", 1.0},
                {Item::metrics, "metrics_title", "chart.bar.fill", 1.0},
                {Item::machine, "myMachine", "desktopcomputer", 1.0},
                {Item::about, "about", "info.circle", 1.0}}},
    };
    return defs;
}

bool queueable(Item item)
{
    switch (item) {
    case Item::caches: case Item::trashDownloads: case Item::largeFiles: case Item::duplicateFiles:
    case Item::oldFiles: case Item::privacySweep: case Item::appThinning: case Item::loginItems:
    case Item::scheduledTasks: case Item::storage: case Item::ramOptimizer: case Item::maintenance:
    case Item::cloudOptimizer: case Item::networkScanner: case Item::batteryOptimizer: case Item::aiModels:
        return true;
    default:
        return false;
    }
}

// The file-style byte count restricted to kilobytes and above.
QString formattedBytes(qint64 bytes) { return formatByteCount(bytes, false); }

void fillState(SidebarRow& row, const SidebarInputs& in, const ToolStates& t)
{
    switch (row.item) {
    case Item::home:
        row.isLoading = in.isGlobalScanning;
        break;
    case Item::caches:
        row.badgeString = sizeBadgeText(t.caches.hasScanned, t.caches.selectedSizeText);
        row.isLoading = t.caches.isScanning;
        break;
    case Item::trashDownloads:
        row.badgeString = sizeBadgeText(t.trash.hasScanned,
            t.trash.bytes > 0 ? std::optional(formattedBytes(t.trash.bytes)) : std::nullopt);
        row.isLoading = t.trash.isScanning;
        break;
    case Item::largeFiles:
        row.badgeString = sizeBadgeText(t.largeFiles.hasScanned,
            t.largeFiles.hasCategories ? std::optional(formattedBytes(t.largeFiles.bytes)) : std::nullopt);
        row.isLoading = t.largeFiles.isScanning;
        break;
    case Item::duplicateFiles:
        row.badgeString = sizeBadgeText(t.duplicates.hasScanned,
            t.duplicates.bytes > 0 ? std::optional(formattedBytes(t.duplicates.bytes)) : std::nullopt);
        row.isLoading = t.duplicates.isScanning;
        row.loadingProgress = t.duplicates.scanProgressFraction;
        break;
    case Item::oldFiles:
        row.badgeString = sizeBadgeText(t.oldFiles.hasScanned,
            t.oldFiles.bytes > 0 ? std::optional(formattedBytes(t.oldFiles.bytes)) : std::nullopt);
        row.isLoading = t.oldFiles.isScanning;
        break;
    case Item::privacySweep:
        row.badgeString = sizeBadgeText(t.privacy.hasScanned, t.privacy.formattedTotalSize);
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
    case Item::ramOptimizer:
        row.isLoading = t.ram.isOptimizing;
        break;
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
            row.badgeString = sizeBadgeText(t.cloud.hasScanned, formattedBytes(t.cloud.selectedSize));
        }
        row.isLoading = t.cloud.isScanning;
        break;
    case Item::networkScanner:
        row.badgeString = sizeBadgeText(t.network.hasScanned, formattedBytes(t.network.selectedSize));
        row.isLoading = t.network.isScanning;
        break;
    case Item::batteryOptimizer:
        row.isLoading = t.battery.isExecuting;
        break;
    case Item::settings:
        if (t.updateAvailable || t.hasMissingPermissions)
            row.statusIcon = QStringLiteral("exclamationmark.circle.fill");
        row.statusColor = warningOrange();
        break;
    case Item::aiModels:
        row.isLoading = t.ai.isScanning;
        break;
    case Item::notices:
        row.badgeCount = t.unreadNotices;
        row.badgeColorOverride = warningOrange();
        break;
    case Item::metrics:
        if (in.showFreedSpaceBadge && in.totalGBCleaned > 0)
            row.badgeString = formatShown(QStringLiteral("%.1f GB"), in.totalGBCleaned);
        row.badgeColorOverride = appGreen();
        break;
    default:
        break;
    }
    if (queueable(row.item))
        row.isQueued = isQueued(t, row.item);
}

SidebarRow makeRow(const RowDef& def, const SidebarInputs& in, const ToolStates& t)
{
    SidebarRow row;
    row.item = def.item;
    row.titleKey = QString::fromLatin1(def.titleKey);
    row.title = localized(def.titleKey);
    row.icon = def.icon ? QString::fromLatin1(def.icon) : storageSidebarIcon(t);
    row.iconScale = def.scale;
    row.isSelected = in.selection == def.item;
    fillState(row, in, t);
    return row;
}

} // namespace

QList<SidebarSection> sidebarSections(const SidebarInputs& in, const ToolStates& t)
{
    QList<SidebarSection> out;
    out.append(SidebarSection{QString(), {makeRow(kHome, in, t)}});
    for (const SectionDef& section : sectionDefs()) {
        SidebarSection s{QString::fromLatin1(section.titleKey), {}};
        for (const RowDef& def : section.rows) {
            if (const auto key = visibilityKey(def.item)) {
                if (!in.isShown || !in.isShown(*key))
                    continue;
                if (def.item == Item::batteryOptimizer && !t.battery.hasBattery)
                    continue;
            }
            s.rows.append(makeRow(def, in, t));
        }
        if (!s.rows.isEmpty())
            out.append(s);
    }
    return out;
}

QString screenTitleKey(ZirezuvSidebarItem item)
{
    if (item == Item::home)
        return QString::fromLatin1(kHome.titleKey);
    for (const SectionDef& section : sectionDefs())
        for (const RowDef& def : section.rows)
            if (def.item == item)
                return QString::fromLatin1(def.titleKey);
    return QStringLiteral("ai_models_title");
}

QString screenIcon(ZirezuvSidebarItem item, const ToolStates& tools)
{
    if (item == Item::home)
        return QString::fromLatin1(kHome.icon);
    for (const SectionDef& section : sectionDefs())
        for (const RowDef& def : section.rows)
            if (def.item == item)
                return def.icon ? QString::fromLatin1(def.icon) : storageSidebarIcon(tools);
    return QStringLiteral("cpu");
}

std::optional<ZirezuvSidebarItem> tapSelection(std::optional<ZirezuvSidebarItem> current, ZirezuvSidebarItem row)
{
    if (current == row)
        return std::nullopt;
    return row;
}

// ---- Router ----

std::optional<QString> toolAvailabilityKey(ZirezuvSidebarItem item) { return ZirezuvToolAvailability::toolKey(item); }

Route route(std::optional<ZirezuvSidebarItem> selection, const QHash<QString, bool>& availability,
    const ToolStates& tools)
{
    Route r;
    if (!selection || *selection == Item::home)
        return r;
    r.item = *selection;
    if (const auto key = toolAvailabilityKey(*selection)) {
        const auto it = availability.constFind(*key);
        if (it != availability.constEnd() && !it.value()) {
            r.kind = Route::Kind::maintenance;
            r.availabilityKey = *key;
            r.title = moduleTitle(*key, tools);
            r.icon = moduleIcon(*key, tools);
            return r;
        }
    }
    r.kind = Route::Kind::screen;
    return r;
}

// ---- Finished clean-ups ----

UsageCounters UsageCounters::load(const Defaults& d)
{
    UsageCounters c;
    c.totalGBCleaned = d.doubleOr(QStringLiteral("metrics_totalGBCleaned"), 0);
    c.totalAppsRemoved = d.intOr(QStringLiteral("metrics_totalAppsRemoved"), 0);
    c.optimizationsCount = d.intOr(QStringLiteral("metrics_optimizationsCount"), 0);
    c.totalFilesDeleted = d.intOr(QStringLiteral("metrics_totalFilesDeleted"), 0);
    c.destroyedFilesCount = d.intOr(QStringLiteral("metrics_destroyedFilesCount"), 0);
    return c;
}

void UsageCounters::store(Defaults& d) const
{
    d.setDouble(QStringLiteral("metrics_totalGBCleaned"), totalGBCleaned);
    d.setInt(QStringLiteral("metrics_totalAppsRemoved"), totalAppsRemoved);
    d.setInt(QStringLiteral("metrics_optimizationsCount"), optimizationsCount);
    d.setInt(QStringLiteral("metrics_totalFilesDeleted"), totalFilesDeleted);
    d.setInt(QStringLiteral("metrics_destroyedFilesCount"), destroyedFilesCount);
}

bool isMemoryReport(const QString& toolName)
{
    return toolName.contains(QLatin1String("RAM"), Qt::CaseInsensitive)
        || toolName.contains(QStringLiteral("内存"), Qt::CaseSensitive);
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
    const bool memory = tool ? *tool == Item::ramOptimizer : isMemoryReport(name);
    const bool apps = tool ? *tool == Item::appThinning : containsAny(name, {"lipo", "app", "desinstal", "uninstall"});
    const bool shredded = tool ? *tool == Item::shredder
                               : name == shredderTitle || containsAny(name, {"shred", "destrui", "trincador"});

    if (!memory)
        c.totalGBCleaned += double(bytes) / 1073741824.0;
    if (apps)
        c.totalAppsRemoved = saturatingAdd(c.totalAppsRemoved, items);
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

// ---- Bulk-clean warning ----

QString bulkCleanWarningMessage(const BulkWarningInputs& in)
{
    auto anyRisk = [&](ItemRisk wanted) {
        if (!in.cacheCategoryRisks)
            return false;
        for (const QList<ItemRisk>& category : in.cacheCategoryRisks())
            for (ItemRisk r : category)
                if (r == wanted)
                    return true;
        return false;
    };
    auto positive = [](const std::function<qint64()>& f) { return f && f() > 0; };

    QStringList lines;
    if (anyRisk(ItemRisk::attention))
        lines << localized("bulk_clean_warning_attention");
    if (anyRisk(ItemRisk::protectedItem))
        lines << localized("bulk_clean_warning_protected");
    if (positive(in.largeFilesTotal) || positive(in.duplicateReclaimable) || positive(in.oldFilesTotal))
        lines << localized("bulk_clean_warning_user_files");
    if (lines.isEmpty())
        return localized("bulk_clean_warning_generic");
    for (QString& l : lines)
        l.prepend(QStringLiteral("\u2022 "));
    return lines.join(QLatin1Char('\n'));
}

QStringList bulkCleanWarningRows(const QString& message)
{
    QStringList rows;
    for (QString piece : message.split(QLatin1Char('\n'))) {
        piece.remove(QStringLiteral("\u2022 "));
        if (!piece.isEmpty())
            rows << piece;
    }
    return rows;
}

bool bulkCleanAlertPresented(bool showingWarning, const QString& appVisual)
{
    return showingWarning && appVisual != QLatin1String("premium");
}

bool bulkCleanOverlayPresented(bool showingWarning, const QString& appVisual)
{
    return showingWarning && appVisual == QLatin1String("premium");
}

QString appLocaleIdentifier(const QString& lang)
{
    static const QHash<QString, QString> table = {
        {"en", "en"}, {"es", "es"}, {"de", "de"}, {"fr", "fr"}, {"it", "it"}, {"pt", "pt-BR"}, {"zh", "zh-Hans"},
        {"zh-Hant", "zh-Hant"}, {"ja", "ja"}, {"ko", "ko"}, {"nl", "nl"}, {"pl", "pl"}, {"ru", "ru"}, {"hi", "hi"},
    };
    return table.value(lang, QStringLiteral("en"));
}

} // namespace sz::window
