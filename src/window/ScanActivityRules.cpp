// The scan activities: what runs, what waits, and how the window shows them.
#include "window/WindowRules.h"

#include "core/Localized.h"

#include <cmath>

namespace sz::window {

using Item = ZirezuvSidebarItem;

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
    auto add = [&](QString id, QString title, QString detail, QString icon, std::optional<Item> target, std::optional<double> progress,
                   bool canAbort = true) {
        out.append(ZirezuvScanActivity{
            std::move(id), std::move(title), std::move(detail), std::move(icon), appGreen(), target, progress, canAbort, false});
    };
    auto byTable = [&](const QString& id, const QString& detailKey, std::optional<double> progress) {
        add(id, moduleTitle(id, t), localized(detailKey), moduleIcon(id, t), sidebarItemForModuleKey(id), progress);
    };

    if (t.lipo.isScanning)
        add("lipo", localized("lipo_sidebar_title"), lipoScanDetail(t), "scissors", Item::appThinning, lipoScanProgress(t));
    if (t.caches.isScanning)
        add("caches", localized("caches_title"), t.caches.scanProgress.isEmpty() ? localized("caches_reading") : t.caches.scanProgress,
            "square.stack.3d.up.fill", Item::caches, std::nullopt);
    if (t.trash.isScanning)
        byTable("trashdownloads", "scan_context_trashdownloads", t.trash.scanProgressFraction);
    if (t.largeFiles.isScanning)
        byTable("largefiles", "scan_context_largefiles", t.largeFiles.scanProgressFraction);
    if (t.duplicates.isScanning)
        add("duplicatefiles", localized("duplicate_files_title"),
            t.duplicates.scanProgress.isEmpty() ? localized("duplicate_files_scanning") : t.duplicates.scanProgress, "square.on.square",
            Item::duplicateFiles, t.duplicates.scanProgressFraction);
    if (t.oldFiles.isScanning)
        byTable("oldfiles", "scan_context_oldfiles", t.oldFiles.scanProgressFraction);
    if (t.privacy.isScanning)
        add("privacysweep", localized("privacy_title"),
            t.privacy.currentScanLocation.isEmpty() ? localized("privacy_scanning") : t.privacy.currentScanLocation, "lock.shield",
            Item::privacySweep, std::nullopt);
    if (t.background.isLoading)
        add("bgservices", localized("sidebar_section_optimization"), localized("background_scanning"), "paperplane.fill",
            scan.showToolLoginItems ? Item::loginItems : Item::scheduledTasks, std::nullopt);
    if (t.storage.isWorking)
        add("storage", localized("storage_title"), localized("scan_context_storage"), storageSidebarIcon(t), Item::storage, std::nullopt);
    if (t.cloud.isScanning)
        byTable("cloudoptimizer", "cloud_optimizer_scanning", std::nullopt);
    if (t.network.isScanning)
        byTable("networkscanner", "network_scanner_searching", std::nullopt);
    if (t.maintenance.isScanning || t.maintenance.isExecuting)
        add("maintenance", localized("maintenance_title"),
            localized(t.maintenance.isExecuting ? "maintenance_executing" : "scan_context_waiting"), "wrench.and.screwdriver",
            Item::maintenance, std::nullopt, false);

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
    return scan.isGlobalScanning || t.lipo.isScanning || t.background.isLoading || t.caches.isScanning || t.trash.isScanning
        || t.largeFiles.isScanning || t.duplicates.isScanning || t.oldFiles.isScanning || t.privacy.isScanning || t.cloud.isScanning
        || t.network.isScanning || t.storage.isWorking || t.ram.isOptimizing || t.maintenance.isScanning || t.maintenance.isExecuting;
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

} // namespace sz::window
