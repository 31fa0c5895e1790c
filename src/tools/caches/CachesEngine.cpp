#include "tools/caches/CachesEngine.h"

#include "tools/caches/BrowserProfiles.h"

#include "core/Localized.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/ProcessRunner.h"
#include "tools/caches/CacheClassification.h"
#include "tools/caches/DeletionSafety.h"
#include "tools/caches/SizeMeasurement.h"
#include "tools/caches/SpecialScanners.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::caches {

namespace {

QString fmt(const char* key, const QString& arg) { return localized(key).replace(QStringLiteral("%@"), arg); }

bool lexists(const QString& path, struct stat* out = nullptr)
{
    struct stat st {};
    const bool ok = ::lstat(path.toLocal8Bit().constData(), &st) == 0;
    if (out)
        *out = st;
    return ok;
}

// The entries directly inside a folder, hidden ones included, in name order.
QStringList listFolder(const QString& folder)
{
    QStringList names;
    DIR* d = ::opendir(folder.toLocal8Bit().constData());
    if (!d)
        return names;
    while (dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        names << QString::fromLocal8Bit(n);
    }
    ::closedir(d);
    names.sort();
    return names;
}

struct Candidate {
    const ConcreteTarget* target;
    QString path;
    QString classicPath;
    QString name;
    int measureIndex = -1;
};

struct MeasureJob {
    QString path;
    MeasureOptions options;
    Measurement result;
};

// Runs every job, many at once, each on its own; stops early on a stop request.
void measureAll(std::vector<MeasureJob>& jobs, const Clock& clock, std::stop_token stop, int threads)
{
    if (jobs.empty())
        return;
    int n = threads > 0 ? threads : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    if (static_cast<int>(jobs.size()) < n) {
        // Few places: each is walked by all the threads in turn, so one large folder does not
        // leave the others idle.
        for (MeasureJob& j : jobs) {
            if (stop.stop_requested())
                return;
            j.result = measureSizeParallel(j.path, j.options, clock, n, stop);
        }
        return;
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        while (!stop.stop_requested()) {
            const size_t i = next.fetch_add(1);
            if (i >= jobs.size())
                return;
            jobs[i].result = measureSize(jobs[i].path, jobs[i].options, clock, stop);
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(n - 1);
    for (int t = 1; t < n; ++t)
        pool.emplace_back(work);
    work();
}

} // namespace

CachesEngine::CachesEngine(EngineServices services) : m_s(services) {}

std::optional<int> CachesEngine::minimumAgeDays(CacheCategoryType type, const ScanSettings& s) const
{
    using T = CacheCategoryType;
    switch (type) {
    case T::userCaches: case T::systemCaches: case T::developer: return s.cacheMinimumAgeDays;
    case T::userLogs: case T::systemLogs: return s.logMinimumAgeDays;
    default: return std::nullopt;
    }
}

CacheItem CachesEngine::dnsCacheItem()
{
    CacheItem i;
    i.path = kDnsCachePath;
    i.name = localized("cache_local_dns");
    // No resolver tells the size of its cache: none is shown or counted.
    i.sizeBytes = 0;
    i.isProtected = true;
    i.subcategory = CacheSubcategory::system;
    i.risk = CleanupRisk::protectedRisk;
    i.isSelected = false;
    i.itemsCount = 1;
    return i;
}

ScanOutcome CachesEngine::scan(const ScanSettings& settings, std::stop_token stop, const std::function<void(const QString&)>& progress)
{
    ScanOutcome out;
    auto stopped = [&] {
        if (stop.stop_requested()) {
            out = ScanOutcome{};
            out.cancelled = true;
            return true;
        }
        return false;
    };
    const QList<RunningApplication> apps = m_s.applications.applications();
    const ProfilesInUse profiles = ProfilesInUse::read(m_s.locations, apps);
    const NamedPlaces places = namedPlaces(m_s.locations);
    const std::vector<ScanTarget> targets = scanTargets(settings.depth, m_s.locations, m_s.defaults);
    std::vector<ConcreteTarget> concrete;
    for (const ScanTarget& t : targets) {
        if (stopped())
            return out;
        for (ConcreteTarget& c : expandTarget(t))
            concrete.push_back(std::move(c));
    }

    // 1. The candidates of every place, in order (cheap: listings and existence checks).
    std::vector<Candidate> candidates;
    std::vector<MeasureJob> jobs;
    QHash<QString, int> jobIndex; // path + options -> job
    const QStringList& devNames = developerToolFolderNames();
    for (const ConcreteTarget& ct : concrete) {
        if (stopped())
            return out;
        if (progress)
            progress(ct.path);
        const ScanTarget& t = *ct.source;
        QList<QPair<QString, QString>> found; // path, own name
        if (t.scanChildren) {
            for (const QString& n : listFolder(ct.path))
                found << qMakePair(ct.path + QLatin1Char('/') + n, n);
        } else if (lexists(ct.path)) {
            found << qMakePair(ct.path, QFileInfo(ct.path).fileName());
        }
        for (const auto& [path, own] : found) {
            const QString name = ct.displayName.isEmpty() ? own : ct.displayName;
            if (name == QLatin1String(".DS_Store"))
                continue;
            if (t.type == CacheCategoryType::userCaches && devNames.contains(name))
                continue;
            Candidate c{&ct, path, t.scanChildren ? ct.classicPath + QLatin1Char('/') + own : ct.classicPath, name};
            MeasureOptions o;
            o.minimumAgeDays = minimumAgeDays(t.type, settings);
            o.timeLimitSeconds = settings.timeLimitSeconds;
            o.wholeUnit = t.childrenAreWholeUnits && t.scanChildren;
            const QString key = path + QLatin1Char('\n') + QString::number(o.minimumAgeDays.value_or(-1)) + (o.wholeUnit ? QStringLiteral("u") : QString());
            auto it = jobIndex.find(key);
            if (it == jobIndex.end()) {
                it = jobIndex.insert(key, static_cast<int>(jobs.size()));
                jobs.push_back({path, o, {}});
            }
            c.measureIndex = *it;
            candidates.push_back(std::move(c));
        }
    }

    // 2. Every distinct place measured once, many at a time.
    measureAll(jobs, m_s.clock, stop, settings.threads);
    if (stopped())
        return out;

    // 3. The items, in the order of the places.
    QMap<CacheCategoryType, QList<CacheItem>> byType;
    QSet<QString> seen;
    for (const Candidate& c : candidates) {
        if (seen.contains(c.path))
            continue;
        const ScanTarget& t = *c.target->source;
        const MeasureJob& job = jobs[c.measureIndex];
        const Measurement& m = job.result;
        if (m.timedOut) {
            if (!out.timeouts.contains(c.path))
                out.timeouts << c.path;
        } else if (m.bytes <= 0) {
            continue;
        }
        seen.insert(c.path);
        struct stat st {};
        lexists(c.path, &st);
        CacheItem i;
        i.path = c.path;
        i.name = c.name;
        i.sizeBytes = m.timedOut ? 0 : m.bytes;
        i.isProtected = t.isProtected;
        i.subcategory = t.subcategory.value_or(subcategoryForName(c.name, t.type));
        const std::optional<RunningAppMatch> running = holdingApplication(c.path, c.name, apps, profiles, places.namesFor(c.path));
        if (running) {
            i.runningAppName = running->name;
            i.runningAppProcesses = running->processes;
        }
        if (t.overrideRisk)
            i.risk = *t.overrideRisk;
        else if (running)
            i.risk = CleanupRisk::attention;
        else
            i.risk = riskFor(t.type, c.classicPath, i.subcategory, t.isProtected);
        // Selected at first: the user's caches and logs, mail downloads and installers; a deep
        // scan selects every category, as the tool's Deep preset does, so the same depth gives the
        // same figure on Home and in the tool (protected rows stay out either way).
        const bool selectedByType = settings.depth == ScanDepth::deep || t.type == CacheCategoryType::userCaches
            || t.type == CacheCategoryType::userLogs || t.type == CacheCategoryType::mailAttachments
            || t.type == CacheCategoryType::installers;
        i.isSelected = !m.timedOut && !running && selectedByType && preselectable(i);
        i.minimumAgeDays = job.options.minimumAgeDays;
        i.isDirectory = S_ISDIR(st.st_mode);
        i.itemsCount = m.timedOut ? 0 : m.count;
        i.isTimedOut = m.timedOut;
        i.isWholeUnit = job.options.wholeUnit;
        byType[t.type] << i;
    }

    // 4. The scanners of what no fixed folder names.
    const Defaults& d = m_s.defaults;
    const bool ignoreDeveloper = d.getBool(QStringLiteral("cachesIgnoreDeveloper")).value_or(false);
    qint64 nmDepth = d.getInt(QStringLiteral("nodeModulesScanDepth")).value_or(0);
    if (nmDepth < 1)
        nmDepth = 3;
    SpecialScanners scanners(m_s.locations, m_s.runner, m_s.clock, m_s.plists);
    const bool deep = settings.depth == ScanDepth::deep;
    const bool completeOrDeep = settings.depth != ScanDepth::safe;
    if (deep) {
        if (std::optional<CacheItem> dns = scanners.scanDnsCache({}, stop))
            byType[CacheCategoryType::dnsCache] << *dns;
        byType[CacheCategoryType::backups] << scanners.scanLocalSnapshots();
    }
    if (stopped())
        return out;
    if (completeOrDeep) {
        byType[CacheCategoryType::installers]
            << scanners.scanInstallers({m_s.locations.downloadsDir(), m_s.locations.desktopDir()}, stop);
        byType[CacheCategoryType::installers] << scanners.scanAppStoreCaches(stop);
    }
    if (stopped())
        return out;
    if (!ignoreDeveloper) {
        if (completeOrDeep)
            byType[CacheCategoryType::developer] << scanners.scanNodeModules(static_cast<int>(std::min<qint64>(nmDepth, 64)), stop);
        if (stopped())
            return out;
        byType[CacheCategoryType::developer] << scanners.scanFusionOldVersions(apps, stop);
        if (deep) {
            bool noAnswer = false;
            byType[CacheCategoryType::developer] << scanners.scanDockerItems(SpecialScanners::runningContainerRuntimeName(apps), stop, &noAnswer);
            if (noAnswer)
                out.notices << localized("cache_container_engine_no_answer");
        }
        if (stopped())
            return out;
        if (std::optional<CacheItem> brew = scanners.scanHomebrewCache(stop))
            byType[CacheCategoryType::developer] << *brew;
    }
    if (stopped())
        return out;

    // 5. The user's ignore list and categories.
    QMap<CacheCategoryType, QList<CacheItem>> filed;
    for (CacheCategoryType type : allCategoryTypes()) {
        for (CacheItem& i : byType[type]) {
            if (settings.ignoredPaths.contains(i.path) || settings.ignoredNames.contains(i.name))
                continue;
            const auto custom = settings.customCategories.constFind(i.name);
            if (custom != settings.customCategories.cend()) {
                if (const std::optional<CacheCategoryType> to = categoryTypeFromRawValue(*custom)) {
                    const Refiling r = refiling(*to);
                    i.risk = r.risk;
                    i.subcategory = r.subcategory;
                    i.isSelected = r.selected && preselectable(i);
                    filed[*to] << i;
                    continue;
                }
            }
            filed[type] << i;
        }
    }
    for (CacheCategoryType type : allCategoryTypes()) {
        QList<CacheItem> items = filed.value(type);
        if (items.isEmpty())
            continue;
        std::stable_sort(items.begin(), items.end(), [](const CacheItem& a, const CacheItem& b) { return a.sizeBytes > b.sizeBytes; });
        CacheCategory c;
        c.type = type;
        c.items = std::move(items);
        out.categories << c;
    }
    // The check after the last step: a scan stopped now publishes nothing either.
    if (stopped())
        return out;
    return out;
}

QList<CacheItem> CachesEngine::expansionRows(const CacheItem& f, QString* failure) const
{
    QList<CacheItem> rows;
    QDir dir(f.path);
    if (!dir.exists() || !dir.isReadable()) {
        if (failure)
            *failure = f.path + QStringLiteral(": ") + localized("cache_folder_unreadable");
        return rows;
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& e : entries) {
        MeasureOptions o;
        o.minimumAgeDays = f.minimumAgeDays;
        const Measurement m = measureSize(e.filePath(), o, m_s.clock);
        const bool isDirEntry = e.isDir() && !e.isSymLink();
        if (m.bytes <= 0 && !isDirEntry)
            continue;
        CacheItem r;
        r.path = e.filePath();
        r.name = e.fileName();
        r.sizeBytes = m.bytes;
        r.isProtected = f.isProtected;
        r.subcategory = f.subcategory;
        r.risk = f.risk;
        r.minimumAgeDays = f.minimumAgeDays;
        r.runningAppName = f.runningAppName;
        r.runningAppProcesses = f.runningAppProcesses;
        r.isSelected = f.isSelected;
        r.isDirectory = isDirEntry;
        r.itemsCount = (isDirEntry || m.bytes <= 0) ? m.count : 1;
        r.level = f.level + 1;
        // Inside a unit every part is part of the unit.
        r.isWholeUnit = f.isWholeUnit;
        rows << r;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const CacheItem& a, const CacheItem& b) {
        if (a.isDirectory != b.isDirectory)
            return a.isDirectory;
        return a.sizeBytes > b.sizeBytes;
    });
    return rows;
}

// ---- Clean-up ----

QString CachesEngine::scriptEntry(const CacheItem& item)
{
    if (item.minimumAgeDays)
        return item.path + QStringLiteral("|older-than:") + QString::number(*item.minimumAgeDays);
    return item.path;
}

std::optional<QPair<QString, int>> CachesEngine::parseOlderThanEntry(const QString& entry)
{
    const QString marker = QStringLiteral("|older-than:");
    const qsizetype at = entry.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    const QString days = entry.mid(at + marker.size());
    bool ok = false;
    const int n = days.toInt(&ok, 10);
    if (days.isEmpty() || !ok)
        return std::nullopt;
    return qMakePair(entry.left(at), n);
}

bool CachesEngine::userCanRemove(const QString& path)
{
    const QString parent = QFileInfo(path).path();
    return ::access(parent.toLocal8Bit().constData(), W_OK | X_OK) == 0;
}

CachesEngine::PrivilegedOutcome CachesEngine::runPrivilegedCleanup(const QStringList& entries)
{
    PrivilegedOutcome out;
    QStringList plain;
    QMap<int, QStringList> aged; // days -> folders
    QHash<QString, QString> agedEntry; // folder|days -> entry
    bool dns = false;
    for (const QString& e : entries) {
        if (e == kDnsCachePath) {
            dns = true;
        } else if (e.startsWith(kSnapshotPrefix)) {
            // Local snapshots have no command here; the step is left out so the rest still runs.
            out.unavailable.insert(e, localized("cache_snapshot_unavailable"));
        } else if (e.contains(QLatin1String("|older-than:"))) {
            if (const auto p = parseOlderThanEntry(e)) {
                aged[p->second] << p->first;
                agedEntry.insert(p->first + QLatin1Char('|') + QString::number(p->second), e);
            }
        } else {
            plain << e;
        }
    }
    const QString failed = localized("trash_downloads_failed_remove_log");
    auto book = [&](const AdminShell::Outcome& o, const QStringList& sent, const std::function<QString(const AdminShell::Record&)>& entryOf) {
        if (o.status != AdminShell::Outcome::Status::Completed) {
            out.failures << failed + QLatin1Char(' ') + o.message;
            for (const QString& s : sent)
                out.done.insert(s, false);
            return;
        }
        QSet<QString> answered;
        for (const AdminShell::Record& r : o.records) {
            const QString entry = entryOf(r);
            answered.insert(entry);
            const bool ok = r.status == AdminShell::Record::Status::Ok;
            out.done.insert(entry, ok);
            if (!ok)
                out.failures << r.path + QStringLiteral(": ") + r.detail;
        }
        for (const QString& s : sent)
            if (!answered.contains(s)) {
                out.done.insert(s, false);
                out.failures << s + QStringLiteral(": ") + failed;
            }
    };
    const auto timeout = std::chrono::minutes(10);
    if (!plain.isEmpty())
        book(m_s.admin.run(AdminShell::Verb::RemovePaths, plain, timeout), plain, [](const AdminShell::Record& r) { return r.path; });
    for (auto it = aged.begin(); it != aged.end(); ++it) {
        QStringList sent;
        for (const QString& f : it.value())
            sent << agedEntry.value(f + QLatin1Char('|') + QString::number(it.key()));
        const int days = it.key();
        book(m_s.admin.run(AdminShell::Verb::PurgeOlderThan, QStringList{QString::number(days)} + it.value(), timeout), sent,
            [&](const AdminShell::Record& r) { return agedEntry.value(r.path + QLatin1Char('|') + QString::number(days), r.path); });
    }
    if (dns) {
        const AdminShell::Outcome o = m_s.admin.run(AdminShell::Verb::FlushDns, {}, std::chrono::minutes(2));
        if (o.status == AdminShell::Outcome::Status::Completed && !o.records.isEmpty()
            && o.records.first().status == AdminShell::Record::Status::Unavailable) {
            out.unavailable.insert(kDnsCachePath, o.records.first().detail);
        } else {
            book(o, {kDnsCachePath}, [](const AdminShell::Record&) { return kDnsCachePath; });
        }
    }
    return out;
}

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
    const QString brew = SpecialScanners(m_s.locations, m_s.runner, m_s.clock, m_s.plists).brewExecutable();
    if (brew.isEmpty()) {
        *outcome = HomebrewRun::Failed;
        return {failed + QStringLiteral(" Homebrew")};
    }
    ProcessRunner::Options o;
    o.timeout = std::chrono::seconds(20);
    const ProcessResult r = m_s.runner.run(brew, {QStringLiteral("cleanup"), QStringLiteral("--prune=all")}, o);
    if (!r.started) {
        *outcome = HomebrewRun::Failed;
        return {failed + QStringLiteral(" Homebrew: ") + r.errorText};
    }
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
    const QList<QPair<QString, QStringList>> table = {
        {QStringLiteral("docker://containers"), {QStringLiteral("container"), QStringLiteral("prune"), QStringLiteral("-f")}},
        {QStringLiteral("docker://images"), {QStringLiteral("image"), QStringLiteral("prune"), QStringLiteral("-af")}},
        {QStringLiteral("docker://build-cache"), {QStringLiteral("builder"), QStringLiteral("prune"), QStringLiteral("-af")}},
    };
    for (const auto& [path, args] : table) {
        if (!requested.contains(path))
            continue;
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

CleanupOutcome CachesEngine::clean(const CleanRequest& request, const std::function<bool()>& cancelRequested)
{
    CleanupOutcome out;
    QSet<QString> processed;
    auto cancelled = [&] { return cancelRequested && cancelRequested(); };
    auto addResult = [&](const QString& path, CleanupItemStatus status, std::optional<QString> detail) {
        out.results << CleanupItemResult(path, status, std::move(detail));
    };
    auto recordRemoved = [&](const CacheItem& i, qint64 bytes) {
        out.itemsRemoved += i.itemsCount < 2 ? 1 : i.itemsCount;
        out.bytesFreed += bytes;
        out.removedPaths.insert(i.path);
        processed.insert(i.path);
        addResult(i.path, CleanupItemStatus::removed, std::nullopt);
    };

    // Each entry once: what lies inside another selected entry goes with it.
    const QList<CacheItem> top = outermostItems(request.selected);
    for (const CacheItem& i : top)
        if (i.path != kDnsCachePath)
            out.estimatedBytes += i.sizeBytes;
    for (const QString& p : request.scanTimeouts) {
        addResult(p, CleanupItemStatus::timedOut, localized("cache_item_timeout_detail"));
        processed.insert(p);
    }

    QList<CacheItem> docker, homebrew;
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
        for (qint32 pid : processesToQuit(request.selectedRunningAppNames, recorded, m_s.applications.applications()))
            m_s.applications.requestQuit(pid);
    }
    if (request.forceQuit)
        std::this_thread::sleep_for(std::chrono::milliseconds(800));

    const DeletionSafety safety(m_s.locations);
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
            const QString e = scriptEntry(i);
            entries << e;
            byEntry.insert(e, i);
            continue;
        }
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
            if (const std::optional<QString> err = safety.safelyRemoveItem(i.path)) {
                const QString line = i.path + QStringLiteral(": ") + *err;
                out.failures << line;
                addResult(i.path, CleanupItemStatus::failed, line);
                processed.insert(i.path);
                Log::diagnostic(QStringLiteral("CachesManager"), localized("trash_downloads_failed_remove_log") + QLatin1Char(' ') + line);
            } else {
                recordRemoved(i, i.sizeBytes);
            }
            continue;
        }
        const DeletionSafety::AgedRemoval r = safety.removeFiles(*i.minimumAgeDays, i.path, m_s.clock.now());
        out.itemsRemoved += r.removedCount;
        out.bytesFreed += r.freedBytes;
        out.failures << r.failures;
        addResult(i.path, r.failures.isEmpty() ? CleanupItemStatus::removed : CleanupItemStatus::failed,
            r.failures.isEmpty() ? std::nullopt : std::optional<QString>(r.failures.join(QLatin1Char('\n'))));
        processed.insert(i.path);
        if (r.freedBytes > 0 || r.removedCount > 0) {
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
            if (p.unavailable.contains(e)) {
                out.failures << i.path + QStringLiteral(": ") + p.unavailable.value(e);
                addResult(i.path, CleanupItemStatus::unavailable, p.unavailable.value(e));
            } else if (p.done.value(e, false)) {
                // The DNS entry's size is nominal: nothing on disk was freed.
                recordRemoved(i, i.path == kDnsCachePath ? 0 : i.sizeBytes);
            } else {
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
        if (how == HomebrewRun::Done) {
            for (const CacheItem& i : homebrew)
                recordRemoved(i, i.sizeBytes);
        } else {
            // A busy tool, a hung or failed clean-up frees nothing that can be booked.
            out.failures << h;
            const CleanupItemStatus s = how == HomebrewRun::TimedOut ? CleanupItemStatus::timedOut
                : how == HomebrewRun::Busy                          ? CleanupItemStatus::skipped
                                                                     : CleanupItemStatus::failed;
            for (const CacheItem& i : homebrew) {
                addResult(i.path, s, h.join(QLatin1Char('\n')));
                processed.insert(i.path);
            }
        }
    }

    if (cancelled()) {
        out.cancelled = true;
        out.failures.prepend(localized("cleanup_cancelled_detail"));
        for (const CacheItem& i : top)
            if (!processed.contains(i.path))
                addResult(i.path, CleanupItemStatus::notAnalyzed, localized("cleanup_cancelled_not_analyzed"));
    }
    return out;
}

CleanupReport CachesEngine::report(const CleanupOutcome& o, bool showSheet) const
{
    CleanupReportOptions opts;
    opts.tool = ZirezuvSidebarItem::caches;
    opts.estimatedBytes = o.estimatedBytes;
    opts.itemResults = o.results;
    opts.playSound = true;
    opts.showSheet = showSheet;
    opts.postSystemNotification = false;
    return CleanupReport(localized("caches_title"), o.itemsRemoved, o.bytesFreed,
        o.failures.isEmpty() ? std::nullopt : std::optional<QString>(o.failures.join(QLatin1Char('\n'))), m_s.clock.now(), opts);
}

QList<CacheCategory> removeCleanedItems(const QList<CacheCategory>& categories, const QSet<QString>& removedPaths,
    const QHash<QUuid, QPair<qint64, int>>& partial)
{
    QList<CacheCategory> out;
    for (const CacheCategory& c : categories) {
        CacheCategory n = c;
        n.items.clear();
        for (const CacheItem& i : c.items) {
            if (removedPaths.contains(i.path))
                continue;
            bool inside = false;
            for (const QString& r : removedPaths)
                if (isInside(i.path, r)) {
                    inside = true;
                    break;
                }
            if (inside)
                continue;
            if (partial.contains(i.id)) {
                const auto [b, k] = partial.value(i.id);
                CacheItem m = i;
                m.sizeBytes = std::max<qint64>(0, i.sizeBytes - b);
                m.itemsCount = std::max(0, i.itemsCount - k);
                if (m.sizeBytes == 0 && m.itemsCount == 0)
                    continue;
                n.items << m;
                continue;
            }
            n.items << i;
        }
        if (!n.items.isEmpty())
            out << n;
    }
    return out;
}

RemovalRefresh goneOf(const QList<CacheCategory>& categories, const RemovalMatcher& removal)
{
    RemovalRefresh out;
    for (const CacheCategory& c : categories)
        for (const CacheItem& i : c.items)
            if (!isPseudoPath(i.path) && removal.effectOn(i.path) == RemovalEffect::gone)
                out.gone.insert(i.id);
    return out;
}

RemovalRefresh measureAfterRemoval(const QList<CacheCategory>& categories, const RemovalMatcher& removal, const Clock& clock,
    std::stop_token stop, double timeLimitSeconds)
{
    RemovalRefresh out;
    // An entry listed in two categories is measured once.
    QHash<QString, Measurement> byKey;
    for (const CacheCategory& c : categories)
        for (const CacheItem& i : c.items) {
            if (stop.stop_requested())
                return out;
            if (isPseudoPath(i.path))
                continue;
            const RemovalEffect effect = removal.effectOn(i.path);
            if (effect == RemovalEffect::gone) {
                out.gone.insert(i.id);
                continue;
            }
            if (effect == RemovalEffect::untouched)
                continue;
            MeasureOptions o;
            o.minimumAgeDays = i.minimumAgeDays;
            o.wholeUnit = i.isWholeUnit;
            o.timeLimitSeconds = timeLimitSeconds;
            const QString key = i.path + QLatin1Char('\n') + QString::number(o.minimumAgeDays.value_or(-1)) + (o.wholeUnit ? QStringLiteral("u") : QString());
            auto it = byKey.find(key);
            if (it == byKey.end())
                it = byKey.insert(key, measureSize(i.path, o, clock, stop));
            if (!it->timedOut)
                out.measured.insert(i.id, *it);
        }
    return out;
}

QList<CacheCategory> applyRemovalRefresh(const QList<CacheCategory>& categories, const RemovalRefresh& refresh)
{
    QList<CacheCategory> out;
    for (const CacheCategory& c : categories) {
        CacheCategory n = c;
        n.items.clear();
        for (qsizetype at = 0; at < c.items.size(); ++at) {
            const CacheItem& i = c.items[at];
            const auto m = refresh.measured.constFind(i.id);
            // A scan lists no entry that measures nothing; an opened folder's rows keep their folders.
            const bool leaves = refresh.gone.contains(i.id)
                || (m != refresh.measured.constEnd() && m->bytes <= 0 && (i.level == 0 || !i.isDirectory));
            if (leaves) {
                // The rows of an opened folder follow it, one level deeper: they leave with it.
                while (at + 1 < c.items.size() && c.items[at + 1].level > i.level)
                    ++at;
                continue;
            }
            CacheItem k = i;
            if (m != refresh.measured.constEnd()) {
                k.sizeBytes = m->bytes;
                k.itemsCount = m->count;
            }
            n.items << k;
        }
        if (!n.items.isEmpty())
            out << n;
    }
    return out;
}

} // namespace sz::caches
