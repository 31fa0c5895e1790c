/*
 * Turns a snapshot of tool state (ToolFigures) and settings (DashboardInputs) into the texts, byte
 * totals, rows and cards the dashboard shows. moduleTable is the base: visibility, custom-scan
 * selection and progress walk its rows in order, so the order on screen is the order there. Byte
 * figures that could count a file twice go through TakenPaths, which remembers the paths already
 * counted; the order in which claims are fed to it decides which step gets the bytes. The
 * functions keep no state between calls, apart from constant tables built once, so the figures
 * agree with each other only when they are computed from the same snapshot.
 */
#include "dashboard/DashboardRules.h"
#include "dashboard/BatchCleanup.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/HostInfo.h"
#include "ui/Theme.h"

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <map>

namespace sz::dashboard {

ScanDepth storedScanDepth(const QString& raw) { return scanDepthFromRawValue(raw).value_or(ScanDepth::safe); }

// The translation key is built from the depth's raw value, so changing a raw value also changes
// which title and tooltip texts are looked up.
QString scanDepthTitleKey(ScanDepth depth) { return QStringLiteral("scan_") + scanDepthRawValue(depth); }
QString scanDepthTooltipKey(ScanDepth depth) { return scanDepthTitleKey(depth) + QStringLiteral("_tooltip"); }

QColor scanDepthColor(ScanDepth depth)
{
    // The switch has no default, so a compiler that checks enum switches can point out a depth
    // added later. A value outside the three cases falls through to the safe colour below.
    switch (depth) {
    case ScanDepth::safe: return QColor::fromRgbF(0.12f, 0.65f, 0.25f);
    case ScanDepth::complete: return QColor::fromRgbF(0.85f, 0.40f, 0.00f);
    case ScanDepth::deep: return QColor::fromRgbF(0.78f, 0.12f, 0.10f);
    }
    return QColor::fromRgbF(0.12f, 0.65f, 0.25f);
}

const QList<ModuleRow>& moduleTable()
{
    // Built once, on the first call, and shared by reference afterwards. The login items and
    // scheduled tasks rows carry the same custom-scan key as the last row, because the custom scan
    // treats the two as one choice. The last row's empty visibility key keeps it out of the
    // dashboard's own lists.
    static const QList<ModuleRow> rows{
        {"lipo", "dashboard_lipo_title", sz::prefs::showTool_lipo.name, sz::prefs::customScanSelection_lipo.name},
        {"caches", "caches_title", sz::prefs::showTool_caches.name, sz::prefs::customScanSelection_caches.name},
        {"trashdownloads", "trash_downloads_title", sz::prefs::showTool_trashDownloads.name,
            sz::prefs::customScanSelection_trashDownloads.name},
        {"largefiles", "large_files_title", sz::prefs::showTool_largeFiles.name, sz::prefs::customScanSelection_largeFiles.name},
        {"duplicatefiles", "duplicate_files_title", sz::prefs::showTool_duplicateFiles.name,
            sz::prefs::customScanSelection_duplicateFiles.name},
        {"oldfiles", "old_files_title", sz::prefs::showTool_oldFiles.name, sz::prefs::customScanSelection_oldFiles.name},
        {"privacysweep", "privacy_title", sz::prefs::showToolPrivacy.name, sz::prefs::customScanSelection_privacy.name},
        {"loginitems", "login_items_title", sz::prefs::showTool_loginItems.name, sz::prefs::customScanSelection_bgServices.name},
        {"scheduledtasks", "scheduled_tasks_title", sz::prefs::showTool_scheduledTasks.name, sz::prefs::customScanSelection_bgServices.name},
        {"storage", "storage_title", sz::prefs::showTool_storage.name, sz::prefs::customScanSelection_storage.name},
        {"cloudoptimizer", "cloud_optimizer_title", sz::prefs::showTool_cloudOptimizer.name,
            sz::prefs::customScanSelection_cloudOptimizer.name},
        {"maintenance", "maintenance_title", sz::prefs::showTool_maintenance.name, sz::prefs::customScanSelection_maintenance.name},
        {"bgservices", "", "", sz::prefs::customScanSelection_bgServices.name},
    };
    return rows;
}

// Returns a copy of the row, or nothing for an unknown key; callers must test the result before
// they read it.
std::optional<ModuleRow> moduleRow(const QString& key)
{
    for (const ModuleRow& r : moduleTable())
        if (r.key == key)
            return r;
    return std::nullopt;
}

// With no callback set, each setting reads as on, so a default-made DashboardInputs shows the
// tools rather than hiding them.
bool isSettingOn(const DashboardInputs& in, const QString& key) { return !in.setting || in.setting(key); }

namespace {

bool isAvailable(const DashboardInputs& in, const QString& key) { return in.availability.value(key, true); }

bool isVisible(const DashboardInputs& in, const ModuleRow& row, const ToolFigures& tools)
{
    // An empty visibility key means "not a dashboard tool", and it must be tested before the
    // setting: asked about an empty key, isSettingOn would answer on when no callback is set.
    if (row.visibilityKey.isEmpty() || !isSettingOn(in, row.visibilityKey))
        return false;
    // Privacy needs full disk access on top of its setting. Without it the tool disappears from
    // the lists built on this test, and from the progress count with them.
    return row.key != QLatin1String("privacysweep") || tools.privacy.hasFullDiskAccess;
}

// The tools of the current run, in dashboard order.
QList<QString> trackedModules(const DashboardInputs& in, const ToolFigures& tools)
{
    // A status counts only for a tool that is also visible. A hidden tool left in the statuses
    // neither holds the progress back nor names the current step.
    QList<QString> out;
    for (const ShownModule& m : visibleDashboardModules(in, tools))
        if (in.statuses.contains(m.key))
            out << m.key;
    return out;
}

// "First" means first in dashboard order, not first started: the statuses are a hash and have no
// order of their own. With caches and storage both running, caches is returned.
std::optional<QString> firstRunning(const DashboardInputs& in, const ToolFigures& tools)
{
    for (const QString& key : trackedModules(in, tools))
        if (in.statuses.value(key) == ScanStatus::running)
            return key;
    return std::nullopt;
}

} // namespace

// Availability is not looked at here: a tool that is shown but switched off by the service still
// gets its entry. The custom scan tests availability separately.
QList<ShownModule> visibleDashboardModules(const DashboardInputs& in, const ToolFigures& tools)
{
    QList<ShownModule> out;
    for (const ModuleRow& row : moduleTable())
        if (isVisible(in, row, tools))
            out << ShownModule{row.key, localized(row.titleKey)};
    return out;
}

// A tool is selected when its custom-scan setting is on, it is visible and it is available. The
// combined services key follows its own test, since it has no visibility of its own.
QSet<QString> selectedCustomScanModules(const DashboardInputs& in, const ToolFigures& tools)
{
    QSet<QString> out;
    for (const ModuleRow& row : moduleTable()) {
        // These two are represented by "bgservices" further down the table. Letting them through
        // would put the same choice into the set under three keys.
        if (row.key == QLatin1String("loginitems") || row.key == QLatin1String("scheduledtasks"))
            continue;
        if (!isSettingOn(in, row.customScanKey))
            continue;
        if (row.key == QLatin1String("bgservices")) {
            // Each half must be both shown and available, tested together. With login items shown
            // but unavailable, and scheduled tasks available but hidden, neither half passes and
            // the key is left out, although one half is shown and the other is available.
            const bool login = isSettingOn(in, sz::prefs::name(sz::prefs::showTool_loginItems))
                && isAvailable(in, QStringLiteral("loginitems"));
            const bool tasks = isSettingOn(in, sz::prefs::name(sz::prefs::showTool_scheduledTasks))
                && isAvailable(in, QStringLiteral("scheduledtasks"));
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
    // Lipo gives text only while it scans. The duplicates text further down is passed on as
    // published, without a look at its scanning flag, and may be empty.
    if (key == QLatin1String("lipo")) {
        if (!tools.lipo.isScanning)
            return {};
        // Until the number of apps is known, a text without figures is used, which avoids showing
        // "0 of 0".
        if (tools.lipo.totalScanCount < 1)
            return localized("lipo_scanning_apps");
        return countText("lipo_scanning_apps_progress", tools.lipo.totalScanCount, tools.lipo.scannedCount, tools.lipo.totalScanCount);
    }
    if (key == QLatin1String("oldfiles"))
        return tools.oldFiles.isScanning ? localized("old_files_scanning_spotlight") : QString();
    if (key == QLatin1String("privacysweep"))
        // The same words in every language, as the privacy scan has always shown them.
        return tools.privacy.isScanning ? QStringLiteral("Avaliando cookies e caches...") : QString();
    // An empty progress text from the caches is replaced by the general caches line, so this
    // branch does not depend on the scanning flag either.
    if (key == QLatin1String("caches"))
        return tools.caches.scanProgress.isEmpty() ? localized("scan_context_caches") : tools.caches.scanProgress;
    if (key == QLatin1String("duplicatefiles"))
        return tools.duplicates.scanProgress;
    return {};
}

QString scanContextText(const DashboardInputs& in, const ToolFigures& tools)
{
    // A running tool comes before everything else: its own progress text if it has one, otherwise
    // the general line for its key. Blank text counts as none, so a progress of spaces cannot
    // leave the line empty.
    if (const auto key = firstRunning(in, tools)) {
        const QString progress = moduleProgressText(*key, tools);
        if (!progress.trimmed().isEmpty())
            return progress;
        return localized(QStringLiteral("scan_context_") + *key);
    }
    // Reached only when nothing runs. One tool not yet complete is enough for "waiting", which
    // covers the gap between two tools. With no tracked tools the loop finds nothing and the text
    // is the one for a complete scan.
    for (const QString& key : trackedModules(in, tools))
        if (in.statuses.value(key) != ScanStatus::complete)
            return localized("scan_context_waiting");
    return localized("scan_context_complete");
}

QString currentStepText(const DashboardInputs& in, const ToolFigures& tools)
{
    // Between two cleaning steps no tool has the running status, so the text falls back to the
    // scan's wording even during a cleanup.
    if (in.isBulkCleaning)
        if (const auto key = firstRunning(in, tools))
            return localized(QStringLiteral("clean_context_") + *key);
    return scanContextText(in, tools);
}

bool isDashboardBusy(const RunState& run, const ToolFigures& tools)
{
    // Storage and background services publish their activity under other names (isWorking,
    // isLoading). A new tool with a scan of its own has to be added to this chain, or the start
    // buttons stay enabled while it runs.
    return run.isGlobalScanning || run.isBulkCleaning || run.isToolScanQueued || tools.lipo.isScanning || tools.caches.isScanning
        || tools.trash.isScanning || tools.largeFiles.isScanning || tools.duplicates.isScanning || tools.oldFiles.isScanning
        || tools.storage.isWorking || tools.privacy.isScanning || tools.cloud.isScanning || tools.background.isLoading;
}

bool canStartScan(const RunState& run, const DashboardInputs& in, const ToolFigures& tools)
{
    return !visibleDashboardModules(in, tools).isEmpty() && !isDashboardBusy(run, tools);
}

InfoPills infoPills(bool customScanOpen, bool scanning, bool scanComplete, const ToolFigures& tools)
{
    const bool startScreen = !customScanOpen && !scanning && !scanComplete;
    return InfoPills{startScreen && tools.updateAvailable, startScreen && tools.unreadNotices >= 1};
}

qint64 thinningSavingsBytes(const ToolFigures& tools)
{
    qint64 sum = 0;
    for (const ThinningApp& app : tools.lipo.apps) {
        if (app.isOptimized)
            continue;
        // The three kinds of saving are added before the limit is applied, so small parts can
        // reach it together: 600,000 + 500,000 gives 1,100,000 and counts in full, while an app
        // with 1,048,575 in all adds nothing.
        const qint64 s = app.binarySavings + app.advancedBinarySavings + app.translationSavings;
        if (s >= 1048576)
            sum += s;
    }
    return sum;
}

bool cacheItemQualifies(const CacheEntry& item, BulkCleanMode mode)
{
    // An entry that no depth takes never qualifies. The comparison is on the enum's numbers, so
    // ScanDepth must be declared from shallowest to deepest. An entry selected from complete on
    // fails for a mode whose cache depth is safe and passes for one whose depth is complete or
    // deep.
    return item.selectedFrom && int(*item.selectedFrom) <= int(selectionPlan(mode).cacheDepth);
}

namespace {

// The paths the steps of one run have taken so far, each with its size. A path inside one already
// taken adds nothing; a folder around paths already taken adds only the rest of its size.
class TakenPaths {
public:
    // Records the claim and returns only the bytes not counted before. After "/a/b" with 30,
    // taking "/a" with 100 returns 70 and leaves "/a" alone in the map; "/a/c" taken after that
    // returns 0.
    qint64 take(const Claim& c)
    {
        // A claim without a path cannot be compared with others, so it counts in full each time
        // and is not recorded.
        if (c.path.isEmpty())
            return std::max<qint64>(0, c.bytes);
        // Cleaning makes "/a/b/" and "/a//b" the same key. Without it the same folder could be
        // counted twice.
        const QString path = QDir::cleanPath(c.path);
        if (isTaken(path))
            return 0;
        // The closing slash limits the search to what lies inside the folder: "/a/bc" begins with
        // "/a/b" but not with "/a/b/".
        const QString prefix = path + QLatin1Char('/');
        qint64 inside = 0;
        // The map is sorted, so the paths inside the folder stand next to each other from
        // lower_bound on, and the loop can stop at the first that does not match. erase returns
        // the next valid iterator; advancing the erased one would be undefined.
        for (auto it = m_taken.lower_bound(prefix); it != m_taken.end() && it->first.startsWith(prefix);) {
            inside += it->second;
            it = m_taken.erase(it);
        }
        // The full size is stored, not the remainder just counted, because the inner entries are
        // gone from the map. A still larger folder taken later must subtract all of it.
        m_taken[path] = std::max<qint64>(0, c.bytes);
        return std::max<qint64>(0, c.bytes - inside);
    }
    // Whether the path, or a folder around it, was taken.
    bool isTaken(const QString& p) const
    {
        // Looks up the path, then each folder above it: "/x/y/z", "/x/y", "/x". The cost depends
        // on the depth of the path and hardly on how many were taken. An empty path is never
        // found, as take does not store one.
        for (QString up = QDir::cleanPath(p);;) {
            if (m_taken.count(up))
                return true;
            const qsizetype slash = up.lastIndexOf(QLatin1Char('/'));
            if (slash <= 0)
                return false;
            up.truncate(slash);
        }
    }
    // Counts the claim into a card's findings unless an earlier one holds it: its bytes, less
    // what it holds of earlier ones, and its entries.
    void count(const Claim& c, Findings& f)
    {
        // Leaves before the entries are added, so a path already covered raises neither the bytes
        // nor the count.
        if (!c.path.isEmpty() && isTaken(c.path))
            return;
        f.bytes += take(c);
        f.count += std::max(0, c.entries);
    }
    // A step that publishes no paths counts its total.
    qint64 takeAll(const QList<Claim>& claims, qint64 total)
    {
        // When the total is used nothing is recorded, so a later step that lists the same files
        // cannot be reduced by this one.
        if (claims.isEmpty())
            return total;
        qint64 sum = 0;
        for (const Claim& c : claims)
            sum += take(c);
        return sum;
    }

private:
    std::map<QString, qint64> m_taken;
};

// The run keeps the first copy of each group and removes the others. A copy an earlier step took
// is not counted again; when the copy that stays went in an earlier step, the removal keeps the
// rest of its group (it never takes what may be the last copy), so that group frees nothing.
qint64 takeDuplicates(const ToolFigures& tools, TakenPaths& taken)
{
    if (tools.duplicates.groups.isEmpty())
        return tools.duplicates.reclaimableBytes;
    qint64 sum = 0;
    for (const QList<Claim>& g : tools.duplicates.groups) {
        // A single copy has nothing to give up. A first copy without a path is never found as
        // taken, so its group is still counted.
        if (g.size() < 2 || taken.isTaken(g.first().path))
            continue;
        // Starts at the second copy: a group of three files of 5 MB adds 10 MB, less what earlier
        // steps already hold.
        for (qsizetype i = 1; i < g.size(); ++i)
            sum += taken.take(g[i]);
    }
    return sum;
}

// `selectedOnly`: of what the mode's rule takes, only what the tool has selected now.
qint64 takeCaches(const ToolFigures& tools, BulkCleanMode mode, TakenPaths& taken, bool selectedOnly)
{
    // Protected entries and entries of a running app are left out in each mode, even when
    // selected. What is counted is recorded in the caller's TakenPaths, so the steps after the
    // caches do not count it again.
    qint64 sum = 0;
    for (const CacheGroup& c : tools.caches.categories)
        for (const CacheEntry& i : c.items)
            if (cacheItemQualifies(i, mode) && !i.hasRunningApp && !i.isProtected && (i.isSelected || !selectedOnly))
                sum += taken.take(Claim{i.path, i.sizeBytes});
    return sum;
}

} // namespace

FileFindings fileFindings(const ToolFigures& tools)
{
    // The finders' own totals, less what one finder lists that another listed first: a file that
    // is both large and old is one finding, and its bytes are there once.
    FileFindings f;
    // Starts from the full totals and subtracts the overlap afterwards, so the figures still hold
    // when a finder publishes totals without paths. With 100 MB large and 60 MB old, and one 40 MB
    // file in both lists, 160 becomes 120 and the count drops by one.
    f.bytes = tools.largeFiles.totalBytes + tools.oldFiles.totalBytes + tools.duplicates.reclaimableBytes;
    f.count = tools.largeFiles.itemCount + tools.oldFiles.itemCount;
    // One copy of each group stays, so a group of three adds two findings. The lower bound stops
    // an empty group from taking one away.
    for (int size : tools.duplicates.groupSizes)
        f.count += std::max(0, size - 1);
    TakenPaths taken;
    for (const Claim& c : tools.largeFiles.files)
        taken.take(c);
    // Takes a repeated file back out of the totals and says whether it did. It reads the same
    // TakenPaths that the loops around it fill, so the large files must be recorded before the old
    // ones are tested, and both before the duplicates.
    const auto again = [&](const Claim& c) {
        if (c.path.isEmpty() || !taken.isTaken(c.path))
            return false;
        f.bytes -= std::max<qint64>(0, c.bytes);
        --f.count;
        return true;
    };
    for (const Claim& c : tools.oldFiles.files)
        if (!again(c))
            taken.take(c);
    // The copies a removal takes: all but the first of each group.
    for (const QList<Claim>& g : tools.duplicates.groups)
        for (qsizetype i = 1; i < g.size(); ++i)
            again(g[i]);
    // The totals and the path lists are separate fields and need not agree; the bounds keep a
    // mismatch from showing as a negative amount.
    f.bytes = std::max<qint64>(0, f.bytes);
    f.count = std::max(0, f.count);
    return f;
}

int fileFindingsCount(const ToolFigures& tools) { return fileFindings(tools).count; }

Findings cleanupFindings(const ToolFigures& tools)
{
    Findings f;
    TakenPaths taken;
    // A tool that publishes no paths counts its own totals.
    const auto add = [&](const QList<Claim>& items, qint64 bytes, int count) {
        // Totals go in as they are, with negative values read as zero, and leave no paths behind
        // for the next tool to be compared with.
        if (items.isEmpty()) {
            f.bytes += std::max<qint64>(0, bytes);
            f.count += std::max(0, count);
            return;
        }
        for (const Claim& c : items)
            taken.count(c, f);
    };
    // Both calls share one TakenPaths, and the caches go first: a path selected in both tools is
    // counted with the caches' size and entries, and the Trash & Downloads claim for it adds
    // nothing.
    add(tools.cachesSelection.items, tools.cachesSelection.selectedBytesAtDepth, tools.cachesSelection.selectedCountAtDepth);
    add(tools.trashSelection.items, tools.trashSelection.selectedBytes, tools.trashSelection.selectedCount);
    return f;
}

qint64 foundBytes(const DashboardInputs& in, const ToolFigures& tools, const Findings& cleanup, const Findings& files)
{
    // The cards as summaryCards shows them: each only where it is shown.
    const auto on = [&in](const char* key) { return isSettingOn(in, QLatin1String(key)); };
    // These conditions repeat those in summaryCards. If a card's condition changes there, it must
    // change here too, or the total no longer matches the cards on screen.
    qint64 sum = 0;
    if (on(sz::prefs::showTool_caches.name) || on(sz::prefs::showTool_trashDownloads.name))
        sum += std::max<qint64>(0, cleanup.bytes);
    if (on(sz::prefs::showTool_largeFiles.name) || on(sz::prefs::showTool_duplicateFiles.name) || on(sz::prefs::showTool_oldFiles.name))
        sum += std::max<qint64>(0, files.bytes);
    // With no items the cloud card shows a text in place of a size, so nothing is added for it.
    if (on(sz::prefs::showTool_cloudOptimizer.name) && tools.cloud.itemCount > 0)
        sum += std::max<qint64>(0, tools.cloud.selectedSize);
    return sum;
}

qint64 sharedBytes(const QList<Claim>& first, const QList<Claim>& second)
{
    // Only the first list is recorded, so the result depends on the order of the arguments. First
    // "/a", second "/a/b" with 30 and "/c" with 50 gives 30. First "/a/b", second "/a" gives 0,
    // because a folder around a listed path does not count as listed.
    TakenPaths taken;
    for (const Claim& c : first)
        taken.take(c);
    qint64 shared = 0;
    for (const Claim& c : second)
        if (!c.path.isEmpty() && taken.isTaken(c.path))
            shared += std::max<qint64>(0, c.bytes);
    return shared;
}

qint64 cacheBulkCleanBytes(const ToolFigures& tools, BulkCleanMode mode)
{
    // Starts with nothing taken and looks at neither visibility nor availability: this is the
    // caches' figure on its own, while bulkCleanBytes applies those tests before it adds the same
    // amount.
    TakenPaths taken;
    return takeCaches(tools, mode, taken, mode == BulkCleanMode::safe);
}

qint64 bulkCleanBytes(BulkCleanMode mode, const DashboardInputs& in, const ToolFigures& tools)
{
    // Only a tool the run cleans counts: shown, and not switched off by the maker's service.
    const auto inRun = [&in](const char* module, const char* visibility) {
        // Two names are needed because availability is stored under the module key and visibility
        // under the setting's name, and the two are spelled differently.
        return isSettingOn(in, QLatin1String(visibility)) && in.availability.value(QLatin1String(module), true);
    };
    // The steps in the order the run takes them: what an earlier one removes, a later one finds
    // gone, so each path counts for the first step that lists it.
    TakenPaths taken;
    qint64 sum = 0;
    // The safe run, which asks nothing first, takes nothing the user has not got selected: of the
    // caches what is selected and safe, of the Trash what is selected and old enough, never the
    // Downloads. The wider modes, confirmed in their warning, select by their own rule whatever
    // was ticked before: everything in the Trash that may go, and the Downloads as well.
    const bool safe = mode == BulkCleanMode::safe;
    if (inRun("caches", sz::prefs::showTool_caches.name))
        sum += takeCaches(tools, mode, taken, safe);
    if (inRun("trashdownloads", sz::prefs::showTool_trashDownloads.name)) {
        if (safe) {
            sum += taken.takeAll(tools.trashSelection.safeItems, tools.trashSelection.safeBytes);
        } else {
            // The Trash has only a total in these modes, so it is added directly. The Downloads
            // have paths and can be compared with the steps before and after.
            sum += tools.trash.trashBytes;
            sum += taken.takeAll(tools.trash.downloads, tools.trash.downloadsBytes);
        }
    }
    // Only the advanced mode reaches the file finders. Their order matters: a 2 GB file both large
    // and old adds 2 GB at the large files step and nothing at the old files step, and a duplicate
    // group whose first copy was already taken is skipped.
    if (mode == BulkCleanMode::advanced) {
        if (inRun("largefiles", sz::prefs::showTool_largeFiles.name))
            sum += taken.takeAll(tools.largeFiles.files, tools.largeFiles.totalBytes);
        if (inRun("duplicatefiles", sz::prefs::showTool_duplicateFiles.name))
            sum += takeDuplicates(tools, taken);
        if (inRun("oldfiles", sz::prefs::showTool_oldFiles.name))
            sum += taken.takeAll(tools.oldFiles.files, tools.oldFiles.totalBytes);
    }
    // The run removes only the selected traces marked safe, in every mode.
    if (inRun("privacysweep", sz::prefs::showToolPrivacy.name) && tools.privacy.hasFullDiskAccess)
        sum += taken.takeAll(tools.privacy.safeTargets, tools.privacy.safeSelectedSize);
    return sum;
}

// ---- Progress screen ----

ProgressFigures progressFigures(const DashboardInputs& in, const ToolFigures& tools)
{
    ProgressFigures f;
    // Found once, before the loop, so at most one row is marked active even when several tools are
    // running.
    const std::optional<QString> active = firstRunning(in, tools);
    int done = 0;
    for (const ShownModule& m : visibleDashboardModules(in, tools)) {
        if (!in.statuses.contains(m.key))
            continue;
        ChecklistRow row{m.key, m.title, in.statuses.value(m.key), active && *active == m.key};
        // Only a complete tool counts as done; a running one adds nothing until it ends. Each
        // other status, pending included, makes the abort button show.
        if (row.status == ScanStatus::complete)
            ++done;
        else
            f.showsAbort = true;
        f.rows << row;
    }
    // The test for no rows prevents a division by zero. Two of three done gives 0.666…, and the
    // cast below cuts that to 66, so 100 appears only when each row is complete.
    f.value = f.rows.isEmpty() ? 0.0 : double(done) / double(f.rows.size());
    f.percent = int(f.value * 100.0);
    return f;
}

QString deviceDisplayName(const QString& marketingName)
{
    // Until the machine's name is known, the system's own.
    if (marketingName.isEmpty() || marketingName == QLatin1String("--"))
        return machineNameFrom(QString(), QSysInfo::prettyProductName());
    return marketingName;
}

// ---- Summary screen ----

VolumeState volumeState(const std::optional<bool>& scanResult)
{
    if (!scanResult)
        return VolumeState::notChecked;
    return *scanResult ? VolumeState::healthy : VolumeState::attention;
}

std::optional<ScanDepth> scanConfidence(const QStringList& keys, const QHash<QString, ScanDepth>& confidence)
{
    // The order of the keys decides, not the depth: with caches at safe and trashdownloads at
    // deep, the cleanup card's keys give safe. Keys with nothing recorded are passed over.
    for (const QString& k : keys)
        if (confidence.contains(k))
            return confidence.value(k);
    return std::nullopt;
}

QList<SummaryCard> summaryCards(const DashboardInputs& in, const ToolFigures& t, const QHash<QString, ScanDepth>& confidence,
    const Findings& cleanup, const Findings& fileFindings, qint64 thinningSavings)
{
    const QColor green = ui::palette::appGreen();
    const auto on = [&in](const char* key) { return isSettingOn(in, QLatin1String(key)); };
    // Cards are appended in the order they appear, and their entrance delays rise in the same
    // order, from 0.1 to 0.44. A card inserted between two others needs a delay between theirs to
    // keep the sequence.
    QList<SummaryCard> cards;
    if (on(sz::prefs::showTool_lipo.name)) {
        int notOptimized = 0;
        // Adds 1 for each app not yet optimized, whatever its savings. thinningSavingsBytes leaves
        // small savings out, so an app can be in this count without being in that sum.
        for (const ThinningApp& a : t.lipo.apps)
            notOptimized += !a.isOptimized;
        cards << SummaryCard{"lipo", localized("dashboard_lipo_title"), "scissors", green, QString::number(notOptimized),
            sz::format(localized("dashboard_lipo_summary_format"), formatByteCount(thinningSavings)), scanConfidence({"lipo"}, confidence),
            "appThinning", 0.1};
    }
    // One card stands for two tools. The click target is login items when that tool is shown and
    // scheduled tasks otherwise, so it does not lead to a tool the user has hidden.
    if (on(sz::prefs::showTool_loginItems.name) || on(sz::prefs::showTool_scheduledTasks.name))
        cards << SummaryCard{"services", localized("dashboard_background_services_title"), "paperplane", green,
            QString::number(t.background.runningCount), localized("dashboard_background_services_subtitle"),
            scanConfidence({"loginitems", "scheduledtasks"}, confidence),
            on(sz::prefs::showTool_loginItems.name) ? "loginItems" : "scheduledTasks", 0.16};
    if (on(sz::prefs::showTool_caches.name) || on(sz::prefs::showTool_trashDownloads.name)) {
        // When some places could not be read, the subtitle names them instead of giving the count;
        // the byte value stays as it is.
        cards << SummaryCard{"cleanup", localized("dashboard_cleanup_card_title"), "trash", green, formatByteCount(cleanup.bytes),
            t.cleanupUnreadPlaces.isEmpty() ? countText("dashboard_cleanup_card_subtitle_format", cleanup.count, cleanup.count)
                                            : unreadPlacesText(t.cleanupUnreadPlaces),
            scanConfidence({"caches", "trashdownloads"}, confidence), on(sz::prefs::showTool_caches.name) ? "caches" : "trashDownloads",
            0.22};
    }
    // The last target needs no test of its own: the condition here guarantees that old files is
    // shown when the other two are not.
    if (on(sz::prefs::showTool_largeFiles.name) || on(sz::prefs::showTool_duplicateFiles.name) || on(sz::prefs::showTool_oldFiles.name))
        cards << SummaryCard{"files", localized("dashboard_files_card_title"), "doc.text.magnifyingglass", green,
            formatByteCount(fileFindings.bytes), countText("dashboard_files_card_subtitle_format", fileFindings.count, fileFindings.count),
            scanConfidence({"largefiles", "duplicatefiles", "oldfiles"}, confidence),
            on(sz::prefs::showTool_largeFiles.name)           ? "largeFiles"
                : on(sz::prefs::showTool_duplicateFiles.name) ? "duplicateFiles"
                                                              : "oldFiles",
            0.28};
    if (on(sz::prefs::showTool_storage.name)) {
        // Icon, colour and value are all chosen from this one state, so they cannot contradict
        // each other. A new state would need a branch in each of the three choices, or it would be
        // shown as not checked.
        const VolumeState v = volumeState(t.storage.scanResult);
        const QString icon = v == VolumeState::healthy ? "externaldrive.fill.badge.checkmark"
            : v == VolumeState::attention              ? "externaldrive.fill.badge.xmark"
                                                       : "externaldrive.fill";
        const QColor color = v == VolumeState::healthy ? green
            : v == VolumeState::attention              ? QColor::fromRgbF(0.95f, 0.62f, 0.12f)
                                                       : QColor::fromRgbF(0.56f, 0.56f, 0.58f);
        const QString value = v == VolumeState::healthy ? localized("dashboard_storage_ok")
            : v == VolumeState::attention               ? localized("dashboard_storage_attention")
                                                        : localized("batch_cleanup_storage_not_checked");
        const int n = t.storage.volumeCount;
        cards << SummaryCard{"storage", localized("storage_title"), icon, color, value,
            QString::number(n) + QLatin1Char(' ') + localized(countKey(n, QStringLiteral("volume"), QStringLiteral("volumes"))),
            scanConfidence({"storage"}, confidence), "storage", 0.4};
    }
    if (on(sz::prefs::showTool_cloudOptimizer.name)) {
        const int n = t.cloud.itemCount;
        // With nothing found, what the screen says, in short: optimised only where a client
        // could free anything.
        const QString none = t.cloud.clientState == QLatin1String("notFound") ? localized("dashboard_cloud_no_client")
            : t.cloud.clientState == QLatin1String("noVirtualFiles")          ? localized("dashboard_cloud_no_online_only")
                                                                              : localized("cloud_optimizer_all_optimized");
        cards << SummaryCard{"cloud", localized("cloud_optimizer_title"), "cloud", green,
            n > 0 ? formatByteCount(t.cloud.selectedSize) : none,
            QString::number(n) + QLatin1Char(' ') + localized(countKey(n, QStringLiteral("item"), QStringLiteral("items"))),
            scanConfidence({"cloudoptimizer"}, confidence), "cloudOptimizer", 0.44};
    }
    return cards;
}

// The stored duration ("21s", "1m 15s", the form the scan writes) in the language shown now; a
// text of another form is shown as it was stored.
QString shownStoredDuration(const QString& stored)
{
    // The pattern covers the whole text, with the minutes optional and the seconds required. "1m"
    // alone or a text with hours does not match and is returned untouched.
    static const QRegularExpression form(QStringLiteral("^(?:(\\d+)m )?(\\d+)s$"));
    const QRegularExpressionMatch m = form.match(stored.trimmed());
    if (!m.hasMatch())
        return stored;
    return formatShownDuration(m.captured(1).toDouble() * 60 + m.captured(2).toDouble());
}

QString summaryScanLine(const QString& stored, const QString& totalSize)
{
    const QString elapsed = shownStoredDuration(stored);
    // A total size on its own shows nothing: without a duration the whole line is empty.
    if (elapsed.isEmpty())
        return {};
    if (!totalSize.isEmpty())
        return sz::format(localized("dashboard_scan_summary_format"), elapsed, totalSize);
    return sz::format(localized("dashboard_scan_time_format"), elapsed);
}

// ---- Custom scan panel ----

QList<CustomScanRow> customScanRows(const DashboardInputs& in, const ToolFigures& tools)
{
    const QColor green = ui::palette::appGreen();
    const QColor orange = ui::palette::warningOrange();
    const QColor red = QColor::fromRgbF(0.95f, 0.28f, 0.12f);
    struct Row {
        const char* key;
        const char* setting;
        const char* title;
        const char* description;
        const char* icon;
        const char* duration;
        QColor durationColor;
    };
    // This panel has its own order and texts, separate from moduleTable. The keys must match the
    // ones there, because a key that moduleRow does not know is treated as hidden. Login items and
    // scheduled tasks appear only as the combined row.
    const std::vector<Row> table{
        {"lipo", sz::prefs::customScanSelection_lipo.name, "dashboard_lipo_title_full", "dashboard_lipo_desc", "scissors",
            "custom_scan_speed_fast", green},
        {"bgservices", sz::prefs::customScanSelection_bgServices.name, "custom_scan_background_scheduled_tasks",
            "custom_scan_background_scheduled_tasks_desc", "paperplane.fill", "custom_scan_speed_fast", green},
        {"caches", sz::prefs::customScanSelection_caches.name, "custom_scan_accumulations", "custom_scan_accumulations_desc",
            "square.stack.3d.up.fill", "custom_scan_speed_slow", orange},
        {"trashdownloads", sz::prefs::customScanSelection_trashDownloads.name, "custom_scan_trash_downloads",
            "custom_scan_trash_downloads_desc", "trash", "custom_scan_speed_fast", green},
        {"largefiles", sz::prefs::customScanSelection_largeFiles.name, "custom_scan_large_files", "custom_scan_large_files_desc",
            "scalemass", "custom_scan_speed_slow", orange},
        {"duplicatefiles", sz::prefs::customScanSelection_duplicateFiles.name, "custom_scan_duplicate_files",
            "custom_scan_duplicate_files_desc", "square.on.square", "custom_scan_speed_very_slow", red},
        {"oldfiles", sz::prefs::customScanSelection_oldFiles.name, "custom_scan_old_files", "custom_scan_old_files_desc",
            "clock.arrow.circlepath", "custom_scan_speed_slow", orange},
        {"privacysweep", sz::prefs::customScanSelection_privacy.name, "privacy_title", "privacy_custom_scan_description", "lock.shield",
            "custom_scan_speed_fast", green},
        {"storage", sz::prefs::customScanSelection_storage.name, "storage_title", "custom_scan_storage_description",
            "externaldrive.badge.checkmark", "custom_scan_speed_fast", green},
        {"cloudoptimizer", sz::prefs::customScanSelection_cloudOptimizer.name, "cloud_optimizer_title", "cloud_optimizer_intro_description",
            "cloud", "custom_scan_speed_fast", green},
        {"maintenance", sz::prefs::customScanSelection_maintenance.name, "maintenance_title", "maintenance_intro_desc",
            "wrench.and.screwdriver", "custom_scan_speed_slow", orange},
    };
    const auto on = [&in](const QString& key) { return isSettingOn(in, key); };
    QList<CustomScanRow> rows;
    for (const Row& sp : table) {
        const QString key = QLatin1String(sp.key);
        bool shown = false;
        bool unavailable = false;
        // The combined row has no visibility key, so isVisible would always reject it; it is
        // judged by its two parts instead. If login items are shown but unavailable and scheduled
        // tasks are shown and available, the row stays usable.
        if (key == QLatin1String("bgservices")) {
            const bool login = on(sz::prefs::name(sz::prefs::showTool_loginItems));
            const bool tasks = on(sz::prefs::name(sz::prefs::showTool_scheduledTasks));
            shown = login || tasks;
            // Greyed out only when no shown part of it can be scanned.
            unavailable = !(
                (login && isAvailable(in, QStringLiteral("loginitems"))) || (tasks && isAvailable(in, QStringLiteral("scheduledtasks"))));
        } else {
            const auto row = moduleRow(key);
            // Being shown and being available are kept apart: a visible tool that is unavailable
            // still gets a row, marked so that the panel can grey it out.
            shown = row && isVisible(in, *row, tools);
            unavailable = !isAvailable(in, key);
        }
        if (!shown)
            continue;
        // The selected flag is the stored setting even for an unavailable row. It is
        // selectedCustomScanModules that keeps such a tool out of the scan.
        rows << CustomScanRow{key, QLatin1String(sp.setting), localized(sp.title), localized(sp.description), QLatin1String(sp.icon),
            localized(sp.duration), sp.durationColor, on(QLatin1String(sp.setting)), unavailable};
    }
    return rows;
}

QString welcomeMachineName(const QString& marketingName)
{
    // Lower case makes the tests below independent of spelling: "MacBookAir7,2" becomes
    // "macbookair7,2" and is welcomed as "Macbook". An empty name or "--" does not contain "mac"
    // and goes to deviceDisplayName, which supplies the fallback.
    const QString n = marketingName.toLower();
    // The family names are for Macs only (a Mac running this system names itself "MacBookAir7,2");
    // another maker's "… Air" is no Macbook.
    if (!n.contains(QLatin1String("mac")))
        return deviceDisplayName(marketingName);
    // "air" is a safe test only after the check for "mac" above; moved before it, another maker's
    // laptop with that word in its name would be called a Macbook.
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
    // Any other machine is called by its own name.
    return deviceDisplayName(marketingName);
}

QString returningUserWelcomeText(const QString& marketingName)
{
    return sz::format(localized("welcome_returning_user_machine"), welcomeMachineName(marketingName));
}

} // namespace sz::dashboard
