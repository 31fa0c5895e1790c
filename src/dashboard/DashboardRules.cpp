#include "dashboard/DashboardRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

namespace sz::dashboard {

const QList<ScanDepth>& allScanDepths()
{
    static const QList<ScanDepth> all{ScanDepth::safe, ScanDepth::complete, ScanDepth::deep};
    return all;
}

std::optional<ScanDepth> scanDepthFromRawValue(const QString& raw)
{
    if (raw == QLatin1String("safe"))
        return ScanDepth::safe;
    if (raw == QLatin1String("complete"))
        return ScanDepth::complete;
    if (raw == QLatin1String("deep"))
        return ScanDepth::deep;
    return std::nullopt;
}

ScanDepth storedScanDepth(const QString& raw) { return scanDepthFromRawValue(raw).value_or(ScanDepth::safe); }

QString scanDepthTitleKey(ScanDepth depth) { return QStringLiteral("scan_") + window::scanDepthText(depth); }
QString scanDepthTooltipKey(ScanDepth depth) { return scanDepthTitleKey(depth) + QStringLiteral("_tooltip"); }

QColor scanDepthColor(ScanDepth depth)
{
    switch (depth) {
    case ScanDepth::safe: return QColor::fromRgbF(0.12f, 0.65f, 0.25f);
    case ScanDepth::complete: return QColor::fromRgbF(0.85f, 0.40f, 0.00f);
    case ScanDepth::deep: return QColor::fromRgbF(0.78f, 0.12f, 0.10f);
    }
    return QColor::fromRgbF(0.12f, 0.65f, 0.25f);
}

const QList<ModuleRow>& moduleTable()
{
    static const QList<ModuleRow> rows{
        {"lipo", "dashboard_lipo_title", "showTool_lipo", "customScanSelection_lipo"},
        {"caches", "caches_title", "showTool_caches", "customScanSelection_caches"},
        {"trashdownloads", "trash_downloads_title", "showTool_trashDownloads", "customScanSelection_trashDownloads"},
        {"largefiles", "large_files_title", "showTool_largeFiles", "customScanSelection_largeFiles"},
        {"duplicatefiles", "duplicate_files_title", "showTool_duplicateFiles", "customScanSelection_duplicateFiles"},
        {"oldfiles", "old_files_title", "showTool_oldFiles", "customScanSelection_oldFiles"},
        {"privacysweep", "privacy_title", "showToolPrivacy", "customScanSelection_privacy"},
        {"loginitems", "login_items_title", "showTool_loginItems", "customScanSelection_bgServices"},
        {"scheduledtasks", "scheduled_tasks_title", "showTool_scheduledTasks", "customScanSelection_bgServices"},
        {"storage", "storage_title", "showTool_storage", "customScanSelection_storage"},
        {"cloudoptimizer", "cloud_optimizer_title", "showTool_cloudOptimizer", "customScanSelection_cloudOptimizer"},
        {"maintenance", "maintenance_title", "showTool_maintenance", "customScanSelection_maintenance"},
        {"bgservices", "", "", "customScanSelection_bgServices"},
    };
    return rows;
}

std::optional<ModuleRow> moduleRow(const QString& key)
{
    for (const ModuleRow& r : moduleTable())
        if (r.key == key)
            return r;
    return std::nullopt;
}

bool isSettingOn(const DashboardInputs& in, const QString& key) { return !in.setting || in.setting(key); }

namespace {

bool isAvailable(const DashboardInputs& in, const QString& key) { return in.availability.value(key, true); }

bool isVisible(const DashboardInputs& in, const ModuleRow& row, const ToolFigures& tools)
{
    if (row.visibilityKey.isEmpty() || !isSettingOn(in, row.visibilityKey))
        return false;
    return row.key != QLatin1String("privacysweep") || tools.privacy.hasFullDiskAccess;
}

// The tools of the current run, in dashboard order.
QList<QString> trackedModules(const DashboardInputs& in, const ToolFigures& tools)
{
    QList<QString> out;
    for (const ShownModule& m : visibleDashboardModules(in, tools))
        if (in.statuses.contains(m.key))
            out << m.key;
    return out;
}

std::optional<QString> firstRunning(const DashboardInputs& in, const ToolFigures& tools)
{
    for (const QString& key : trackedModules(in, tools))
        if (in.statuses.value(key) == ScanStatus::running)
            return key;
    return std::nullopt;
}

} // namespace

QList<ShownModule> visibleDashboardModules(const DashboardInputs& in, const ToolFigures& tools)
{
    QList<ShownModule> out;
    for (const ModuleRow& row : moduleTable())
        if (isVisible(in, row, tools))
            out << ShownModule{row.key, localized(row.titleKey)};
    return out;
}

QSet<QString> selectedCustomScanModules(const DashboardInputs& in, const ToolFigures& tools)
{
    QSet<QString> out;
    for (const ModuleRow& row : moduleTable()) {
        if (row.key == QLatin1String("loginitems") || row.key == QLatin1String("scheduledtasks"))
            continue;
        if (!isSettingOn(in, row.customScanKey))
            continue;
        if (row.key == QLatin1String("bgservices")) {
            const bool login = isSettingOn(in, QStringLiteral("showTool_loginItems")) && isAvailable(in, QStringLiteral("loginitems"));
            const bool tasks = isSettingOn(in, QStringLiteral("showTool_scheduledTasks")) && isAvailable(in, QStringLiteral("scheduledtasks"));
            if (login || tasks)
                out << row.key;
            continue;
        }
        if (isVisible(in, row, tools) && isAvailable(in, row.key))
            out << row.key;
    }
    return out;
}

QString moduleProgressText(const QString& key, const ToolFigures& tools)
{
    if (key == QLatin1String("lipo")) {
        if (!tools.lipo.isScanning)
            return {};
        if (tools.lipo.totalScanCount < 1)
            return localized("lipo_scanning_apps");
        return sz::format(localized("lipo_scanning_apps_progress"), tools.lipo.scannedCount, tools.lipo.totalScanCount);
    }
    if (key == QLatin1String("oldfiles"))
        return tools.oldFiles.isScanning ? localized("old_files_scanning_spotlight") : QString();
    if (key == QLatin1String("privacysweep"))
        // The same words in every language, as the privacy scan has always shown them.
        return tools.privacy.isScanning ? QStringLiteral("Avaliando cookies e caches...") : QString();
    if (key == QLatin1String("caches"))
        return tools.caches.scanProgress.isEmpty() ? localized("scan_context_caches") : tools.caches.scanProgress;
    if (key == QLatin1String("duplicatefiles"))
        return tools.duplicates.scanProgress;
    return {};
}

QString scanContextText(const DashboardInputs& in, const ToolFigures& tools)
{
    if (const auto key = firstRunning(in, tools)) {
        const QString progress = moduleProgressText(*key, tools);
        if (!progress.trimmed().isEmpty())
            return progress;
        return localized(QStringLiteral("scan_context_") + *key);
    }
    for (const QString& key : trackedModules(in, tools))
        if (in.statuses.value(key) != ScanStatus::complete)
            return localized("scan_context_waiting");
    return localized("scan_context_complete");
}

QString currentStepText(const DashboardInputs& in, const ToolFigures& tools)
{
    if (in.isBulkCleaning)
        if (const auto key = firstRunning(in, tools))
            return localized(QStringLiteral("clean_context_") + *key);
    return scanContextText(in, tools);
}

int fileFindingsCount(const ToolFigures& tools)
{
    int n = tools.largeFiles.itemCount + tools.oldFiles.itemCount;
    for (int size : tools.duplicates.groupSizes)
        n += std::max(0, size - 1);
    return n;
}

bool isDashboardBusy(const RunState& run, const ToolFigures& tools)
{
    return run.isGlobalScanning || run.isBulkCleaning || run.isToolScanQueued || tools.anyToolScanning;
}

bool canStartScan(const RunState& run, const DashboardInputs& in, const ToolFigures& tools)
{
    return !visibleDashboardModules(in, tools).isEmpty() && !isDashboardBusy(run, tools);
}

qint64 thinningSavingsBytes(const ToolFigures& tools)
{
    qint64 sum = 0;
    for (const ThinningApp& app : tools.lipo.apps) {
        if (app.isOptimized)
            continue;
        const qint64 s = app.binarySavings + app.advancedBinarySavings + app.translationSavings;
        if (s >= 1048576)
            sum += s;
    }
    return sum;
}

bool cacheItemQualifies(const CacheEntry& item, const QString& type, BulkCleanMode mode)
{
    const QString& sub = item.subcategory;
    const bool safe = (type == QLatin1String("userCaches") || type == QLatin1String("userLogs")) && sub == QLatin1String("system");
    const bool complete = safe || sub == QLatin1String("browsers") || sub == QLatin1String("messengers") || sub == QLatin1String("mail")
        || type == QLatin1String("installers") || sub == QLatin1String("installers");
    const bool advanced = complete || sub == QLatin1String("docker") || sub == QLatin1String("developer");
    switch (mode) {
    case BulkCleanMode::safe: return safe;
    case BulkCleanMode::complete: return complete;
    case BulkCleanMode::advanced: return advanced;
    }
    return false;
}

qint64 cacheBulkCleanBytes(const ToolFigures& tools, BulkCleanMode mode)
{
    qint64 sum = 0;
    for (const CacheGroup& c : tools.caches.categories)
        for (const CacheEntry& i : c.items)
            if (cacheItemQualifies(i, c.type, mode) && !i.hasRunningApp && !i.isProtected)
                sum += i.sizeBytes;
    return sum;
}

qint64 bulkCleanBytes(BulkCleanMode mode, const DashboardInputs& in, const ToolFigures& tools)
{
    qint64 sum = 0;
    // The run selects the whole Trash, and in the wider modes the Downloads as well, whatever was
    // ticked before; what is ticked now is not what it will remove.
    if (isSettingOn(in, QStringLiteral("showTool_trashDownloads")))
        sum += tools.trash.trashBytes + (mode == BulkCleanMode::safe ? 0 : tools.trash.downloadsBytes);
    // The run removes only the selected traces marked safe, in every mode.
    if (isSettingOn(in, QStringLiteral("showToolPrivacy")) && tools.privacy.hasFullDiskAccess)
        sum += tools.privacy.safeSelectedSize;
    if (mode == BulkCleanMode::advanced) {
        if (isSettingOn(in, QStringLiteral("showTool_largeFiles")))
            sum += tools.largeFiles.totalBytes;
        if (isSettingOn(in, QStringLiteral("showTool_duplicateFiles")))
            sum += tools.duplicates.reclaimableBytes;
        if (isSettingOn(in, QStringLiteral("showTool_oldFiles")))
            sum += tools.oldFiles.totalBytes;
    }
    if (isSettingOn(in, QStringLiteral("showTool_caches")))
        sum += cacheBulkCleanBytes(tools, mode);
    return sum;
}

QString welcomeMachineName(const QString& marketingName)
{
    const QString n = marketingName.toLower();
    if (n.contains(QLatin1String("macbook")) || n.contains(QLatin1String("air")))
        return QStringLiteral("Macbook");
    if (n.contains(QLatin1String("imac")))
        return QStringLiteral("iMac");
    if (n.contains(QLatin1String("mac mini")))
        return QStringLiteral("Mac Mini");
    if (n.contains(QLatin1String("mac studio")))
        return QStringLiteral("Mac Studio");
    if (n.contains(QLatin1String("mac pro")))
        return QStringLiteral("Mac Pro");
    return QStringLiteral("macOS");
}

QString returningUserWelcomeText(const QString& marketingName)
{
    return sz::format(localized("welcome_returning_user_machine"), welcomeMachineName(marketingName));
}

} // namespace sz::dashboard
