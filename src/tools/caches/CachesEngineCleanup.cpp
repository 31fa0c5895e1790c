// The caches engine's clean-up: what it removes itself, what the privileged helper removes, and
// Homebrew's and Docker's own clean-ups.

#include "tools/caches/CachesEngine.h"

#include "core/BrowserProfiles.h"

#include "core/AdminFailure.h"
#include "core/Localized.h"
#include "platform/Clock.h"
#include "platform/PathStat.h"
#include "platform/Log.h"
#include "platform/ProcessRunner.h"
#include "tools/caches/DeletionSafety.h"
#include "tools/caches/SizeMeasurement.h"
#include "tools/caches/SpecialScanners.h"

#include <QFileInfo>

namespace sz::caches {

namespace {

// Every "%@" in the localized text gets the same value, so this suits texts with a single
// argument.
QString fmt(const char* key, const QString& arg) { return localized(key).replace(QStringLiteral("%@"), arg); }

} // namespace

// ---- Clean-up ----

QString CachesEngine::scriptEntry(const CacheItem& item)
{
    // An age limit travels as a suffix of the path: "/a/logs" with 30 days becomes
    // "/a/logs|older-than:30", which parseOlderThanEntry() takes apart again. Without a limit the
    // entry is the bare path.
    if (item.minimumAgeDays)
        return item.path + QStringLiteral("|older-than:") + QString::number(*item.minimumAgeDays);
    return item.path;
}

// Splits at the first marker, so "/a/logs|older-than:30" gives ("/a/logs", 30). No marker and an
// unreadable number both give nullopt; a caller that must tell them apart has to look for the
// marker itself, as runPrivilegedCleanup() does.
std::optional<QPair<QString, int>> CachesEngine::parseOlderThanEntry(const QString& entry)
{
    const QString marker = QStringLiteral("|older-than:");
    const qsizetype at = entry.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    const QString days = entry.mid(at + marker.size());
    bool ok = false;
    // The whole rest must be one decimal number: "30x", or a value too large for int, clears ok.
    const int n = days.toInt(&ok, 10);
    if (days.isEmpty() || !ok)
        return std::nullopt;
    return qMakePair(entry.left(at), n);
}

// Removing an entry changes the folder that holds it, so the rights that count are write and
// search on the parent, not the mode of the path itself. For "/a/b" the question is put to "/a".
bool CachesEngine::userCanRemove(const QString& path)
{
    const QString parent = QFileInfo(path).path();
    return pathstat::mayAccess(parent, pathstat::writable | pathstat::executable);
}

// Sorts the entries by kind, sends them in a single helper run and matches the answers by
// position. The order of sent must therefore stay that of the arguments: plain paths, then the
// aged folders by days, then the flush. The keys of done and unavailable are the full entries,
// suffix included, because clean() looks them up that way.
CachesEngine::PrivilegedOutcome CachesEngine::runPrivilegedCleanup(const QStringList& entries)
{
    PrivilegedOutcome out;
    // What is sent, in the order the helper answers: one record per path, then the flush's.
    QStringList plain;
    // QMap walks its keys in ascending order, and folders with the same limit share one step. With
    // "/a|older-than:30", "/b" and "/c|older-than:7" as input, sent becomes "/b",
    // "/c|older-than:7", "/a|older-than:30".
    QMap<int, QList<QPair<QString, QString>>> aged; // days -> (folder, its entry)
    QStringList sent;                               // the entry of each record to come
    bool dns = false;
    for (const QString& e : entries) {
        // The flush is a flag, not a path: however often it is listed, it runs once and has one
        // record.
        if (e == kDnsCachePath) {
            dns = true;
        } else if (e.startsWith(kSnapshotPrefix)) {
            // Local snapshots have no command here; the step is left out so the rest still runs.
            out.unavailable.insert(e, localized("cache_snapshot_unavailable"));
        } else if (e.contains(QLatin1String("|older-than:"))) {
            // An entry whose days cannot be read is not sent and gets no place in done; clean()
            // reads a missing place as a failure.
            if (const auto p = parseOlderThanEntry(e))
                aged[p->second] << qMakePair(p->first, e);
        } else if (!e.startsWith(QLatin1Char('/'))) {
            // The helper takes absolute paths only (a word without "/" would name its next step).
            out.done.insert(e, false);
            out.failures << e + QStringLiteral(": ") + localized("trash_downloads_failed_remove_log");
        } else {
            plain << e;
        }
    }
    QList<AdminShell::PurgeStep> purges;
    sent << plain;
    // One loop fills both purges and sent, which keeps the folders handed over and the records
    // expected in step.
    for (auto it = aged.begin(); it != aged.end(); ++it) {
        AdminShell::PurgeStep step{it.key(), {}};
        for (const auto& [folder, entry] : it.value()) {
            step.folders << folder;
            sent << entry;
        }
        purges << step;
    }
    if (dns)
        sent << kDnsCachePath;
    // With nothing to send the helper is not run; what was sorted out above is still reported.
    if (sent.isEmpty())
        return out;

    const QString failed = localized("trash_downloads_failed_remove_log");
    const AdminShell::Outcome o = m_s.admin.run(
        AdminShell::Verb::Cleanup, AdminShell::cleanupArguments(plain, purges, dns), std::chrono::minutes(10));
    if (o.status != AdminShell::Outcome::Status::Completed) {
        // One answer for the whole clean-up: dismissed, nothing of it ran.
        out.failures << failed + QLatin1Char(' ') + adminFailureText(adminFailure(o, m_s.admin.availability()));
        // Just the entries that were sent turn to failed here; those found unavailable above keep
        // that answer.
        for (const QString& s : sent)
            out.done.insert(s, false);
        return out;
    }
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const QString& entry = sent[i];
        const bool isDns = entry == kDnsCachePath;
        // The record of the path sent at this place; the flush's path is its step's name.
        const std::optional<QPair<QString, int>> purge = parseOlderThanEntry(entry);
        // An aged entry is answered under its folder alone, so the suffix has to come off before
        // the comparison.
        const QString expected = isDns ? QStringLiteral("flush-dns") : purge ? purge->first : entry;
        // The path is compared as well as the position, so a missing record is not credited to its
        // neighbour. If "/a", "/b" and "/c" were sent and the records name "/a" and "/c", then
        // "/b" does not match and "/c" has no record left: both count as failed.
        if (i >= o.records.size() || o.records[i].path != expected) {
            out.done.insert(entry, false);
            out.failures << (isDns ? QStringLiteral("flush-dns") : expected) + QStringLiteral(": ") + failed;
            continue;
        }
        const AdminShell::Record& r = o.records[i];
        // Unavailable is a result of its own for the flush alone; on a path the same status falls
        // through to the failure below, with its detail.
        if (isDns && r.status == AdminShell::Record::Status::Unavailable) {
            out.unavailable.insert(kDnsCachePath, r.detail);
            continue;
        }
        const bool ok = r.status == AdminShell::Record::Status::Ok;
        out.done.insert(entry, ok);
        if (!ok)
            out.failures << r.path + QStringLiteral(": ") + r.detail;
    }
    return out;
}

// Returns the lines to show, which are empty only when the clean-up is Done. The outcome is set on
// each way out and must not be null.
QStringList CachesEngine::runHomebrewCleanup(HomebrewRun* outcome)
{
    const QString failed = localized("trash_downloads_failed_remove_log");
    ProcessRunner::Options quick;
    quick.timeout = std::chrono::seconds(5);
    const QString pgrep = ProcessRunner::findExecutable(QStringLiteral("pgrep"), {QStringLiteral("/usr/bin")});
    bool busy = false;
    for (const RunningApplication& a : m_s.applications.applications())
        if (QFileInfo(a.executablePath).fileName().toLower() == QLatin1String("brew"))
            busy = true;
    // The process table is asked only if the application list showed no brew. pgrep -x matches the
    // exact name and exits with 0 on a hit; any other end, or no pgrep at all, counts as not
    // running.
    if (!busy && !pgrep.isEmpty()) {
        const ProcessResult r = m_s.runner.run(pgrep, {QStringLiteral("-x"), QStringLiteral("brew")}, quick);
        busy = r.started && r.exitedNormally && r.exitCode == 0;
    }
    if (busy) {
        Log::diagnostic(QStringLiteral("CachesManager"),
            QStringLiteral("Homebrew is currently running (in-flight downloads/locks). Skipping cleanup safely."));
        *outcome = HomebrewRun::Busy;
        return {localized("cache_homebrew_busy_skipped")};
    }
    // Looked up after the busy test, so a running Homebrew is reported as Busy and not as Failed.
    const QString brew = SpecialScanners(m_s.locations, m_s.runner, m_s.clock, m_s.plists).brewExecutable();
    if (brew.isEmpty()) {
        *outcome = HomebrewRun::Failed;
        return {failed + QStringLiteral(" Homebrew")};
    }
    ProcessRunner::Options o;
    // The 20 seconds are also written out in the log line and in the returned text below; change
    // all three together.
    o.timeout = std::chrono::seconds(20);
    const ProcessResult r = m_s.runner.run(brew, {QStringLiteral("cleanup"), QStringLiteral("--prune=all")}, o);
    if (!r.started) {
        *outcome = HomebrewRun::Failed;
        return {failed + QStringLiteral(" Homebrew: ") + r.errorText};
    }
    // Tested before the exit state, so a hung run is told apart as TimedOut and does not end up
    // among the plain failures.
    if (r.timedOut) {
        Log::diagnostic(QStringLiteral("CachesManager"), QStringLiteral("Homebrew cleanup timed out (20s)."));
        *outcome = HomebrewRun::TimedOut;
        return {failed + QStringLiteral(" Homebrew cleanup (20s)")};
    }
    if (!r.exitedNormally || r.exitCode != 0) {
        *outcome = HomebrewRun::Failed;
        return {failed + QStringLiteral(" Homebrew cleanup")};
    }
    *outcome = HomebrewRun::Done;
    return {};
}

// Runs one prune command for each requested entry found in the table, in the table's order and not
// the caller's. Duplicates collapse in the set. A path the table does not know runs nothing and
// does not appear in removed, which clean() reports as a failure.
CachesEngine::PruneOutcome CachesEngine::pruneDockerItems(const QStringList& paths)
{
    PruneOutcome out;
    const QString failed = localized("trash_downloads_failed_remove_log");
    const QString docker = SpecialScanners(m_s.locations, m_s.runner, m_s.clock, m_s.plists).dockerExecutable();
    if (docker.isEmpty()) {
        out.failures << failed + QStringLiteral(" Docker");
        return out;
    }
    const QSet<QString> requested(paths.begin(), paths.end());
    // Containers come before images: "image prune -a" spares images that a container still uses,
    // so removing stopped containers first lets their images go in the same round. The "-f"
    // answers Docker's confirmation question, which nobody could answer here.
    const QList<QPair<QString, QStringList>> table = {
        {QStringLiteral("docker://containers"), {QStringLiteral("container"), QStringLiteral("prune"), QStringLiteral("-f")}},
        {QStringLiteral("docker://images"), {QStringLiteral("image"), QStringLiteral("prune"), QStringLiteral("-af")}},
        {QStringLiteral("docker://build-cache"), {QStringLiteral("builder"), QStringLiteral("prune"), QStringLiteral("-af")}},
    };
    for (const auto& [path, args] : table) {
        if (!requested.contains(path))
            continue;
        // Asked again before each command, so a runtime started between two prunes stops the rest.
        // What was pruned before that stays in removed, next to the skipReason.
        if (const std::optional<QString> runtime = SpecialScanners::runningContainerRuntimeName(m_s.applications.applications())) {
            const QString t = fmt("cache_container_runtime_active_format", *runtime);
            out.failures << t;
            out.skipReason = t;
            return out;
        }
        ProcessRunner::Options o;
        o.timeout = std::chrono::seconds(60);
        const ProcessResult r = m_s.runner.run(docker, args, o);
        if (!r.started) {
            out.failures << failed + QStringLiteral(" Docker ") + args.join(QLatin1Char(' ')) + QStringLiteral(": ") + r.errorText;
            continue;
        }
        // A timeout ends the round and the later steps are not tried, whereas a step that did not
        // start or exited with an error lets the next one run.
        if (r.timedOut) {
            out.failures << fmt("cache_container_command_timeout_format", args.join(QLatin1Char(' ')));
            return out;
        }
        if (r.exitedNormally && r.exitCode == 0)
            out.removed.insert(path);
        else
            out.failures << failed + QStringLiteral(" Docker ") + args.join(QLatin1Char(' '));
    }
    return out;
}

// Works in stages: ask applications to quit, remove what the user's own rights allow, then one
// helper run, then Docker, then Homebrew. Cancelling is looked at between entries and before each
// later stage, so a removal or command already begun runs to its end. An empty cancelRequested
// means the clean-up cannot be cancelled.
CleanupOutcome CachesEngine::clean(const CleanRequest& request, const std::function<bool()>& cancelRequested)
{
    CleanupOutcome out;
    // Paths that already have their result. The cancel step at the end relies on it to give a
    // result to the others, so each branch that adds a result has to insert its path too.
    QSet<QString> processed;
    auto cancelled = [&] { return cancelRequested && cancelRequested(); };
    auto addResult = [&](const QString& path, CleanupItemStatus status, std::optional<QString> detail) {
        out.results << CleanupItemResult(path, status, std::move(detail));
    };
    // An entry counts as at least one item: an itemsCount of 0 or 1 adds 1, a count of 12 adds 12.
    auto recordRemoved = [&](const CacheItem& i, qint64 bytes) {
        out.itemsRemoved += i.itemsCount < 2 ? 1 : i.itemsCount;
        out.bytesFreed += bytes;
        out.removedPaths.insert(i.path);
        processed.insert(i.path);
        addResult(i.path, CleanupItemStatus::removed, std::nullopt);
    };

    // Each entry once: what lies inside another selected entry goes with it.
    const QList<CacheItem> top = outermostItems(request.selected);
    // Summing the outermost entries avoids counting twice: with "/a" at 10 MB and "/a/b" inside it
    // at 4 MB both selected, the estimate is 10 MB. The flush is left out, matching the 0 bytes
    // booked for it later.
    for (const CacheItem& i : top)
        if (i.path != kDnsCachePath)
            out.estimatedBytes += i.sizeBytes;
    for (const QString& p : request.scanTimeouts) {
        addResult(p, CleanupItemStatus::timedOut, localized("cache_item_timeout_detail"));
        processed.insert(p);
    }

    QList<CacheItem> docker, homebrew;
    // Set aside for their own tools; the loop over files below passes over the same two kinds.
    for (const CacheItem& i : top) {
        if (i.path.startsWith(kDockerPrefix))
            docker << i;
        else if (i.path == kHomebrewPath)
            homebrew << i;
    }

    if (request.forceQuit && !request.selectedRunningAppNames.isEmpty()) {
        // Only the processes recorded with the selected entries are asked, and only to quit.
        QList<QPair<QString, QList<RunningProcess>>> recorded;
        for (const CacheItem& i : top)
            if (i.runningAppName)
                recorded << qMakePair(*i.runningAppName, i.runningAppProcesses);
        for (const RunningProcess& p : processesToQuit(request.selectedRunningAppNames, recorded, m_s.applications.applications()))
            m_s.applications.requestQuit(p);
    }
    // Quitting is a request, not a kill, so applications get a moment to close before the list is
    // read again below.
    if (request.forceQuit)
        std::this_thread::sleep_for(std::chrono::milliseconds(800));

    const DeletionSafety safety(m_s.locations);
    const Volumes::MountPoints mounts = mountPoints();
    // Must be read after the pause, or applications that have just quit would still hold their
    // caches. The one list serves for all entries of the loop.
    const QList<RunningApplication> apps = m_s.applications.applications();
    const ProfilesInUse profiles = ProfilesInUse::read(m_s.locations, apps);
    const NamedPlaces places = namedPlaces(m_s.locations);
    QStringList entries;
    QHash<QString, CacheItem> byEntry;
    for (const CacheItem& i : top) {
        if (i.path.startsWith(kDockerPrefix) || i.path == kHomebrewPath)
            continue;
        if (cancelled())
            break;
        // Entries that are not absolute paths, and the flush, have no folder an application could
        // hold.
        if (i.path.startsWith(QLatin1Char('/')) && i.path != kDnsCachePath) {
            // The same test as the scan's, so an application started since (or one that did not
            // quit when asked) still keeps its caches.
            if (const std::optional<RunningAppMatch> owner = holdingApplication(i.path, i.name, apps, profiles, places.namesFor(i.path))) {
                out.failures << i.path + QStringLiteral(": ") + fmt("cache_running_app_badge_format", owner->name);
                addResult(i.path, CleanupItemStatus::skipped, fmt("cache_running_app_skipped_format", owner->name));
                processed.insert(i.path);
                continue;
            }
        }
        const std::optional<QString> reason = i.path == kDnsCachePath ? std::nullopt : safety.protectionReason(i.path);
        if (reason) {
            out.failures << i.path + QStringLiteral(": ") + *reason;
            addResult(i.path, CleanupItemStatus::skipped, *reason);
            processed.insert(i.path);
            continue;
        }
        // Root only for what the user's rights cannot remove; pseudo entries that stand for a
        // system step go that way too.
        const bool pseudo = i.path == kDnsCachePath || i.path.startsWith(kSnapshotPrefix);
        if (pseudo || (i.isProtected && !m_canRemove(i.path))) {
            // Only collected here, so that one helper run after the loop serves them all. The
            // entry text is the key that leads from the helper's answer back to the item.
            const QString e = scriptEntry(i);
            entries << e;
            byEntry.insert(e, i);
            continue;
        }
        // A whole unit, or an entry without an age limit, is removed in one piece. A folder with a
        // limit that is no unit goes on to removeFiles() below, which takes files by age.
        if (i.isWholeUnit || !i.minimumAgeDays) {
            if (i.isWholeUnit && i.minimumAgeDays) {
                // A unit goes whole or not at all; one that holds recent content now stays.
                MeasureOptions o;
                o.minimumAgeDays = i.minimumAgeDays;
                o.wholeUnit = true;
                if (measureSize(i.path, o, m_s.clock).hasRecentContent) {
                    const QString why = localized("cache_unit_changed_since_scan");
                    out.failures << i.path + QStringLiteral(": ") + why;
                    addResult(i.path, CleanupItemStatus::skipped, why);
                    processed.insert(i.path);
                    continue;
                }
            }
            // A returned text is the reason for failing; nullopt means removed.
            if (const std::optional<QString> err = safety.safelyRemoveItem(i.path)) {
                const QString line = i.path + QStringLiteral(": ") + *err;
                out.failures << line;
                addResult(i.path, CleanupItemStatus::failed, line);
                processed.insert(i.path);
                Log::diagnosticLine(localized("trash_downloads_failed_remove_log") + QLatin1Char(' ') + line);
            } else {
                // The bytes booked are those the scan measured; they are not measured again before
                // the removal.
                recordRemoved(i, i.sizeBytes);
            }
            continue;
        }
        DeletionSafety::AgedRemoval r = safety.removeFiles(*i.minimumAgeDays, i.path, m_s.clock.now(), mounts.inside(i.path));
        // What the scan counted and the removal did not find to take was not cleaned: a removal
        // that took nothing of it is no success, and says why.
        if (r.removedCount == 0 && r.failures.isEmpty() && i.sizeBytes > 0)
            r.failures << i.path + QStringLiteral(": ") + (r.unreadable.isEmpty() ? localized("cache_reason_nothing_removed") : r.unreadable);
        // Here the removal's own figures count, not the scan's, so files taken before a failure
        // are still booked although the entry's status is failed.
        out.itemsRemoved += r.removedCount;
        out.bytesFreed += r.freedBytes;
        out.failures << r.failures;
        addResult(i.path, r.failures.isEmpty() ? CleanupItemStatus::removed : CleanupItemStatus::failed,
            r.failures.isEmpty() ? std::nullopt : std::optional<QString>(r.failures.join(QLatin1Char('\n'))));
        processed.insert(i.path);
        if (r.freedBytes > 0 || r.removedCount > 0) {
            // With 100 bytes scanned and 60 freed, a failure makes this a partial reduction of 60;
            // without one the path counts as removed. If nothing was freed or removed, neither is
            // recorded.
            if (!r.failures.isEmpty() && r.freedBytes < i.sizeBytes)
                out.partialReductions.insert(i.id, qMakePair(r.freedBytes, r.removedCount));
            else
                out.removedPaths.insert(i.path);
        }
    }

    if (!cancelled() && !entries.isEmpty()) {
        const PrivilegedOutcome p = runPrivilegedCleanup(entries);
        out.failures << p.failures;
        for (const QString& e : entries) {
            const CacheItem& i = byEntry[e];
            processed.insert(i.path);
            // Asked before done, since an unavailable entry has no place there and would otherwise
            // be reported as failed.
            if (p.unavailable.contains(e)) {
                out.failures << i.path + QStringLiteral(": ") + p.unavailable.value(e);
                addResult(i.path, CleanupItemStatus::unavailable, p.unavailable.value(e));
            } else if (p.done.value(e, false)) {
                // The DNS entry's size is nominal: nothing on disk was freed.
                recordRemoved(i, i.path == kDnsCachePath ? 0 : i.sizeBytes);
            } else {
                // The detail holds all failure lines of the helper's run, not just those of this
                // entry.
                addResult(i.path, CleanupItemStatus::failed, p.failures.join(QLatin1Char('\n')));
            }
        }
    }

    if (!cancelled() && !docker.isEmpty()) {
        QStringList paths;
        for (const CacheItem& i : docker)
            paths << i.path;
        const PruneOutcome p = pruneDockerItems(paths);
        out.failures << p.failures;
        for (const CacheItem& i : docker) {
            // Removed is asked before skipReason: an entry pruned before a runtime appeared counts
            // as cleaned even though the round then stopped.
            if (p.removed.contains(i.path)) {
                recordRemoved(i, i.sizeBytes);
            } else {
                addResult(i.path, p.skipReason ? CleanupItemStatus::skipped : CleanupItemStatus::failed,
                    p.skipReason ? *p.skipReason : p.failures.join(QLatin1Char('\n')));
                processed.insert(i.path);
            }
        }
    }

    if (!cancelled() && !homebrew.isEmpty()) {
        HomebrewRun how = HomebrewRun::Failed;
        const QStringList h = runHomebrewCleanup(&how);
        // Homebrew reports no figures here, so a finished run books the size the scan found.
        if (how == HomebrewRun::Done) {
            for (const CacheItem& i : homebrew)
                recordRemoved(i, i.sizeBytes);
        } else {
            // A busy tool, a hung or failed clean-up frees nothing that can be booked.
            out.failures << h;
            const CleanupItemStatus s = how == HomebrewRun::TimedOut ? CleanupItemStatus::timedOut
                : how == HomebrewRun::Busy                           ? CleanupItemStatus::skipped
                                                                     : CleanupItemStatus::failed;
            for (const CacheItem& i : homebrew) {
                addResult(i.path, s, h.join(QLatin1Char('\n')));
                processed.insert(i.path);
            }
        }
    }

    // Results gathered so far are kept. If five entries were selected and two processed, the other
    // three are added as notAnalyzed; a cancel that arrives after the last entry still marks the
    // outcome as cancelled but adds no result.
    if (cancelled()) {
        out.cancelled = true;
        out.failures.prepend(localized("cleanup_cancelled_detail"));
        for (const CacheItem& i : top)
            if (!processed.contains(i.path))
                addResult(i.path, CleanupItemStatus::notAnalyzed, localized("cleanup_cancelled_not_analyzed"));
    }
    return out;
}

// Changes nothing in the outcome: the failure lines become one text, or nullopt when there are
// none, and the report is dated at the moment of this call.
CleanupReport CachesEngine::report(const CleanupOutcome& o, bool showSheet) const
{
    CleanupReportOptions opts;
    opts.tool = ZirezuvSidebarItem::caches;
    opts.estimatedBytes = o.estimatedBytes;
    opts.itemResults = o.results;
    opts.playSound = true;
    opts.showSheet = showSheet;
    opts.postSystemNotification = true;
    return CleanupReport(localized("caches_title"), o.itemsRemoved, o.bytesFreed,
        o.failures.isEmpty() ? std::nullopt : std::optional<QString>(o.failures.join(QLatin1Char('\n'))), m_s.clock.now(), opts);
}

} // namespace sz::caches
