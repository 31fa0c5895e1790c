/*
 * Turns the trace catalogue into measured rows, measures a listed row again, and takes out what
 * was selected. runScan and measureAgain share the measuring helpers, so a row refreshed after a
 * removal is weighed by the same rules as in the scan. removeCandidates gets those rows back with
 * their selection and either removes a path or edits a database in place, as each step's action
 * says. No state is kept between calls: running applications, profiles in use and the stop token
 * come in with the arguments. Whether a browser holds a trace is asked again at removal, since the
 * scan's answer may be old by then.
 */
#include "tools/privacy/PrivacyEngine.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Log.h"
#include "platform/PathStat.h"
#include "tools/privacy/BrowserData.h"
#include "tools/privacy/PathKind.h"
#include "tools/privacy/TraceMeasure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace sz::privacy {

namespace {

const QString kTag = QStringLiteral("Privacy");

// Writes isLink only when something is found, so callers set it to false first. An entry that
// cannot be looked up, for whatever reason, counts as absent.
bool existsNoFollow(const QString& path, bool* isLink)
{
    const std::optional<pathstat::Info> i = pathstat::entry(path);
    if (!i)
        return false;
    *isLink = i->kind == pathstat::Kind::link;
    return true;
}

// The chosen entries of a trace that keeps its own path: they are all it weighs and counts,
// whatever else its folder holds.
void addUpEntries(PrivacyItem& out, const QList<PrivacySubItem>& entries)
{
    // Starts from zero because measureAgain passes a copy of the old row that still carries its
    // former size.
    out.sizeBytes = 0;
    // Stays unset until one entry has a count: entries with 3, none and 4 give 7, while entries
    // without counts give no count instead of a misleading 0.
    std::optional<int> records;
    for (const PrivacySubItem& c : entries) {
        out.sizeBytes += c.sizeBytes;
        if (c.recordCount)
            records = records.value_or(0) + *c.recordCount;
    }
    out.recordCount = records;
}

// A trace's own file or folder, and the entries kept beside it (a history's session files), each
// entry whole. Gives what the row lists under it.
QList<PrivacySubItem> measureOwnPath(const TraceMeasure& measure, PrivacyItem& out, const QList<PrivacySubItem>& companions)
{
    // The trace itself is weighed first and the companions are added at the end, so the row's size
    // is the sum of both.
    QList<PrivacySubItem> children;
    bool ownFile = true;
    const TraceMeasure::Footprint own = measure.footprint(out.path);
    out.sizeBytes = own.bytes;
    out.ownFileCount = own.files;
    if (out.action == TraceAction::removeFiles) {
        out.recordCount = measure.recordCount(out.path, out.category);
    } else {
        // A trace that is edited, not removed, counts only while it holds records.
        out.recordCount = TraceMeasure::actionRecordCount(out.path, out.action);
        // A count that could not be read is taken as zero. A places.sqlite of 5 MB without visits
        // therefore weighs nothing here: the edit leaves the file in place, and its bytes alone
        // would keep the row listed after every clean-up.
        ownFile = out.recordCount.value_or(0) >= 1;
        if (!ownFile) {
            out.sizeBytes = 0;
            out.ownFileCount = 0;
        }
    }
    // An edited database without records is not listed as a child either, so it cannot be selected
    // on its own.
    if (ownFile)
        children = measure.childItems(out.path, out.name, out.category);
    // Added after the record test, so session files keep a history row alive even when its
    // database holds no visits.
    for (const PrivacySubItem& c : companions)
        out.sizeBytes += c.sizeBytes;
    children << companions;
    // Largest first across both groups; equal sizes keep their order, the trace's own entries
    // before the companions.
    if (!companions.isEmpty())
        std::stable_sort(
            children.begin(), children.end(), [](const PrivacySubItem& a, const PrivacySubItem& b) { return a.sizeBytes > b.sizeBytes; });
    return children;
}

} // namespace

std::optional<QString> runningHolder(
    const QString& path, const QString& home, const QString& source, const QList<RunningApplication>& apps, const ProfilesInUse& profiles)
{
    if (const std::optional<RunningAppMatch> m = holdingApplication(path, source, apps, profiles, {}, home))
        return m->name;
    return std::nullopt;
}

std::optional<QList<PrivacyItem>> runScan(
    const ScanInput& input, const PlistReader& plist, std::stop_token stop, const std::function<void(const QString&)>& location)
{
    const TraceMeasure measure(plist, stop);
    QList<PrivacyItem> collected;
    for (const PrivacyScanTarget& t : input.catalogue) {
        if (stop.stop_requested())
            return std::nullopt;
        // Relies on the depth enumerators being declared from the narrowest scan to the widest.
        if (int(t.minimumDepth) > int(input.depth))
            continue;
        bool isLink = false;
        if (!existsNoFollow(t.path, &isLink) || isLink)
            continue;
        const bool readable = input.hasFullDiskAccess || pathstat::mayAccess(t.path, pathstat::readable);
        // An unreadable target is dropped only if it would start out selected; one that starts
        // unselected goes on to be measured.
        if (!readable && t.isSelected)
            continue;
        const QString name = itemDisplayName(t.path, t.category);
        if (location)
            location(t.source + QStringLiteral(" - ") + name);

        PrivacyItem item;
        item.path = t.path;
        item.name = name;
        item.category = t.category;
        item.isSelected = t.isSelected;
        item.isSafe = t.isSafe;
        item.source = t.source;
        item.detail = t.detail;
        item.detailKey = t.detailKey;
        item.isUserFolder = t.isUserFolder;
        item.removalRoot = t.removalRoot;
        item.action = t.action;
        item.keepsOwnPath = t.keepsOwnPath;
        item.profileLock = t.profileLock;
        item.profileName = t.profileName;
        QList<PrivacySubItem> children;
        if (t.keepsOwnPath) {
            // Only the chosen entries: they are the trace, whatever else the folder holds.
            children = measure.entryItems(t.path, t.entries, t.category);
            addUpEntries(item, children);
        } else {
            // Companions are named relative to the folder the trace lies in: for /p/places.sqlite
            // they are looked up in /p.
            const QString folder = QFileInfo(t.path).absolutePath();
            children = measureOwnPath(measure, item, measure.entryItems(folder, t.companions, t.category));
        }
        // Also drops an edited trace that has neither records nor companions, since its size was
        // set to zero.
        if (item.sizeBytes <= 0)
            continue;
        if (item.canBeHeld()) {
            item.runningAppName = runningHolder(t.path, input.home, t.source, input.runningApps, input.profiles);
            // What a running browser holds (its caches too) is never selected unasked.
            if (item.runningAppName)
                item.isSelected = false;
        }
        // Runs after the holder test, so the children of a held trace start unselected together
        // with their row.
        for (PrivacySubItem c : std::as_const(children)) {
            c.id = QUuid::createUuid();
            c.isSelected = item.isSelected;
            // removeCandidates goes by the child's action, not the row's. Without this the
            // database listed as its own child would not carry the edit its row asks for.
            if (QDir::cleanPath(c.path) == QDir::cleanPath(t.path)) {
                c.action = t.action; // the trace file itself
                c.recordCount = item.recordCount;
            }
            item.children << c;
        }
        collected << item;
    }
    // The loop looks for a stop only before each target; one that arrives during the last target
    // is caught here.
    if (stop.stop_requested())
        return std::nullopt;
    return collected;
}

std::optional<PrivacyItem> measureAgain(const PrivacyItem& item, const PlistReader& plist, std::stop_token stop)
{
    const TraceMeasure measure(plist, stop);
    bool isLink = false;
    // A trace that was replaced by a link counts as gone, as in a scan, and the caller drops its
    // row.
    if (!existsNoFollow(item.path, &isLink) || isLink)
        return std::nullopt;
    const QString own = QDir::cleanPath(item.path);
    // The slash keeps neighbours apart: /p/storage-old starts with /p/storage but does not lie
    // below it.
    auto below = [&](const QString& path) {
        const QString p = QDir::cleanPath(path);
        return p == own || p.startsWith(own + QLatin1Char('/'));
    };
    // Identity, names, source, selection and holder are carried over from the listed row; sizes,
    // counts and children are worked out afresh.
    PrivacyItem out = item;
    QList<PrivacySubItem> children;
    if (item.keepsOwnPath) {
        // Its chosen entries that were listed; one that went is no longer asked for.
        const QDir folder(item.path);
        // Children hold full paths while entryItems takes names relative to the folder, so they
        // are turned back.
        QStringList entries;
        for (const PrivacySubItem& c : item.children)
            entries << folder.relativeFilePath(c.path);
        children = measure.entryItems(item.path, entries, item.category);
        addUpEntries(out, children);
    } else {
        // The entries kept beside the trace (a history's session files) were listed by name.
        const QString folderPath = QFileInfo(item.path).absolutePath();
        const QDir folder(folderPath);
        QStringList besides;
        // What lies below the trace is found again by measureOwnPath itself. Asking for it here
        // too would list and weigh it twice.
        for (const PrivacySubItem& c : item.children)
            if (!below(c.path))
                besides << folder.relativeFilePath(c.path);
        children = measureOwnPath(
            measure, out, besides.isEmpty() ? QList<PrivacySubItem>() : measure.entryItems(folderPath, besides, item.category));
    }
    // A stop may have cut the measuring short, so whatever was added up by then is not used.
    if (stop.stop_requested() || out.sizeBytes <= 0)
        return std::nullopt;
    out.children.clear();
    for (PrivacySubItem c : std::as_const(children)) {
        const QString path = QDir::cleanPath(c.path);
        // Matched by path, because the freshly measured children have no ids that tie them to the
        // old ones.
        const auto old = std::find_if(
            item.children.begin(), item.children.end(), [&](const PrivacySubItem& o) { return QDir::cleanPath(o.path) == path; });
        if (old != item.children.end()) {
            c.id = old->id;
            c.isSelected = old->isSelected;
            c.action = old->action;
        } else {
            c.id = QUuid::createUuid();
            c.isSelected = item.isSelected;
            if (path == QDir::cleanPath(item.path))
                c.action = item.action;
        }
        // The trace file listed as its own child shows the same fresh count as its row.
        if (path == QDir::cleanPath(item.path))
            c.recordCount = out.recordCount;
        out.children << c;
    }
    return out;
}

PrivacyCleanupResult removeCandidates(const QList<PrivacyItem>& candidates, const QStringList& roots, const RemovalServices& s)
{
    PrivacyCleanupResult r;
    // Read once before the first step, so every candidate is judged against the same picture of
    // what runs.
    const QList<RunningApplication> apps = s.runningApps ? s.runningApps() : QList<RunningApplication>();
    const ProfilesInUse profiles = s.profiles ? s.profiles(apps) : ProfilesInUse();

    auto succeeded = [&](const QString& path, qint64 freed) {
        r.removedPaths << path;
        r.freedSpace += freed;
        r.results << CleanupItemResult(path, CleanupItemStatus::removed, std::nullopt);
        Log::diagnostic(kTag, QStringLiteral("Removal succeeded: %1").arg(path));
    };
    auto failed = [&](const QString& path, const QString& error) {
        // Keeps the failure line from ending in an empty reason when the remover gave none.
        const QString why = error.isEmpty() ? QStringLiteral("not removed") : error;
        r.failures << path + QStringLiteral(": ") + why;
        r.results << CleanupItemResult(path, CleanupItemStatus::failed, why);
        Log::diagnostic(kTag, QStringLiteral("Removal failed: %1, error=%2").arg(path, why));
    };
    auto attempt = [&](const QString& path, qint64 size, TraceAction action, const QString& ownRoot) {
        Log::diagnostic(kTag, QStringLiteral("Attempting removal: %1, size=%2").arg(path, QString::number(size)));
        // History rows go to the Firefox edit and every other editing action to the Chromium one.
        // No removal root is needed, as the file stays.
        if (action != TraceAction::removeFiles) {
            // The file stays: only its records are taken out, and what that freed is measured.
            const DataEdit e = action == TraceAction::deleteHistoryRows ? deleteFirefoxHistory(path) : deleteChromiumSitePermissions(path);
            if (e.ok)
                succeeded(path, e.freedBytes);
            else
                failed(path, e.error);
            return;
        }
        int error = 0;
        // Only ENOENT counts as gone already. Any other lookup error, such as a denied permission,
        // goes on to the remover, so that the path is reported with a reason.
        if (!pathstat::entry(path, &error) && error == ENOENT) {
            r.vanishedPaths << path;
            Log::diagnostic(kTag, QStringLiteral("Already gone: %1").arg(path));
            return;
        }
        const std::optional<QString> granted = authorizationRoot(path, roots);
        const QString root = granted.value_or(ownRoot);
        const FileOpResult res = s.remove ? s.remove(path, root) : FileOpResult::failure(path, QStringLiteral("no remover"));
        if (!res.ok) {
            failed(path, res.error);
            return;
        }
        // A database removed without its journal would meet a stale one when it is made anew.
        for (const char* suffix : pathkind::kDatabaseSidecars) {
            const QString sidecar = path + QLatin1String(suffix);
            // Only a regular file is taken: a link or folder that happens to bear such a name
            // stays. What becomes of a sidecar does not change the outcome reported for the
            // database.
            const std::optional<pathstat::Info> i = pathstat::entry(sidecar);
            if (s.remove && i && i->kind == pathstat::Kind::file)
                s.remove(sidecar, root);
        }
        // Credits the size measured when the row was listed, unlike an edit, which credits what it
        // really freed.
        succeeded(path, size);
    };

    for (const PrivacyItem& c : candidates) {
        if (s.stop.stop_requested())
            break;
        struct Step {
            QString path;
            qint64 size;
            TraceAction action;
        };
        // Collected before anything is touched, so that a held trace can be reported path by path
        // without having lost any of them.
        QList<Step> steps;
        // Selected children win over the row: with two of three ticked there are two steps, and
        // the row's own path is not one of them.
        for (const PrivacySubItem& child : c.children)
            if (child.isSelected)
                steps.append({child.path, child.sizeBytes, child.action});
        if (!steps.isEmpty()) {
            Log::diagnostic(kTag, QStringLiteral("Removing %1 selected children from %2").arg(QString::number(steps.size()), c.name));
        } else if (c.isSelected && !c.keepsOwnPath) {
            const std::optional<QString> root = authorizationRoot(c.path, roots);
            // Both sides are cleaned, so a trailing slash cannot hide that the path is the granted
            // folder itself.
            if (c.isUserFolder || (root && QDir::cleanPath(*root) == QDir::cleanPath(c.path))) {
                Log::diagnostic(kTag, QStringLiteral("Skipping authorization root: %1").arg(c.path));
                continue;
            }
            steps.append({c.path, c.sizeBytes, c.action});
        } else {
            continue;
        }
        // A browser that runs keeps its profile open, its caches included: removing from it loses
        // data or comes back at once. Its traces stay listed, each path reported as the caches
        // cleaner reports it. The profile's lock tells it, whatever the browser's process is
        // called, and only for the profile in use.
        if (c.canBeHeld()) {
            if (const std::optional<QString> holder = runningHolder(c.path, s.home, c.source, apps, profiles)) {
                const QString why = sz::format(localized("cache_running_app_tooltip_format"), *holder);
                const QString skipped = sz::format(localized("cache_running_app_skipped_format"), *holder);
                for (const Step& step : std::as_const(steps)) {
                    r.failures << step.path + QStringLiteral(": ") + why;
                    r.results << CleanupItemResult(step.path, CleanupItemStatus::skipped, skipped);
                    Log::diagnostic(kTag, QStringLiteral("Skipping while %1 runs: %2").arg(*holder, step.path));
                }
                continue;
            }
        }
        for (const Step& step : std::as_const(steps)) {
            // Ends this candidate's steps; the outer loop then sees the same stop and ends the
            // run.
            if (s.stop.stop_requested())
                break;
            attempt(step.path, step.size, step.action, c.removalRoot);
        }
    }
    return r;
}

} // namespace sz::privacy
