#include "tools/caches/CachesEngine.h"
#include "platform/SettingsKeys.h"

#include "core/BrowserProfiles.h"

#include "core/BaseFolderNotices.h"
#include "core/Localized.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/PathStat.h"
#include "platform/Locations.h"
#include "platform/VolumeMonitor.h"
#include "platform/ProcessRunner.h"
#include "tools/caches/CacheClassification.h"
#include "tools/caches/DeletionSafety.h"
#include "tools/caches/SizeMeasurement.h"
#include "tools/caches/SpecialScanners.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <set>
#include <thread>

namespace sz::caches {

namespace {

bool lexists(const QString& path) { return pathstat::entry(path).has_value(); }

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

Volumes::MountPoints CachesEngine::mountPoints() const { return Volumes::MountPoints(m_s.mounts ? m_s.mounts() : Volumes::mountTable()); }

bool CachesEngine::onAnotherMount(const QString& path, const Volumes::MountPoints& mounts) const
{
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    const QString root = DeletionSafety(m_s.locations).removalRoot(path);
    return !root.isEmpty() && mounts.onAnotherMount(path, root);
}

std::optional<int> CachesEngine::minimumAgeDays(CacheCategoryType type, const ScanSettings& s) const
{
    using T = CacheCategoryType;
    switch (type) {
    case T::userCaches:
    case T::systemCaches:
    case T::developer: return s.cacheMinimumAgeDays;
    case T::userLogs:
    case T::systemLogs: return s.logMinimumAgeDays;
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

namespace {

using ItemsByType = QMap<CacheCategoryType, QList<CacheItem>>;

// What the listing of the places gives: every entry of every place, in order, and the distinct
// measurements they need (an entry's `measureIndex` points into `jobs`).
struct Listed {
    std::vector<Candidate> candidates;
    std::vector<MeasureJob> jobs;
};

// One scan, its steps in the order they run. Each step takes what the one before gave; a step
// that meets a stop request empties the outcome, marks it cancelled and says so.
class ScanPass {
public:
    using Progress = std::function<void(const QString&)>;
    ScanPass(const CachesEngine& engine, const EngineServices& services, const ScanSettings& settings, std::stop_token stop,
        const Progress& progress)
        : m_engine(engine),
          m_s(services),
          m_settings(settings),
          m_stop(std::move(stop)),
          m_progress(progress)
    {
    }

    ScanOutcome run()
    {
        // The places below come from these base folders; one that is not used was left for its
        // default, which the list shows instead, or, where the default is no place either, for nothing.
        m_out.notices << baseFolders::ignoredNotices(m_s.locations,
            {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"),
                QStringLiteral("XDG_STATE_HOME")});
        const QList<RunningApplication> apps = m_s.applications.applications();
        const ProfilesInUse profiles = ProfilesInUse::read(m_s.locations, apps);
        const NamedPlaces places = namedPlaces(m_s.locations);
        const std::vector<ScanTarget> targets = scanTargets(m_settings.depth, m_s.locations, m_s.defaults);
        std::vector<ConcreteTarget> concrete;
        for (const ScanTarget& t : targets) {
            if (stopped())
                return m_out;
            for (ConcreteTarget& c : expandTarget(t))
                concrete.push_back(std::move(c));
        }
        std::optional<Listed> listed = list(concrete, m_engine.mountPoints());
        if (!listed)
            return m_out;
        // 2. Every distinct place measured once, many at a time.
        measureAll(listed->jobs, m_s.clock, m_stop, m_settings.threads);
        if (stopped())
            return m_out;
        ItemsByType byType = items(*listed, apps, profiles, places);
        if (!addScannedItems(byType, apps))
            return m_out;
        m_out.categories = categories(byType);
        // The check after the last step: a scan stopped now publishes nothing either.
        stopped();
        return m_out;
    }

private:
    bool stopped()
    {
        if (m_stop.stop_requested()) {
            m_out = ScanOutcome{};
            m_out.cancelled = true;
            return true;
        }
        return false;
    }

    void noteUnreadable(const QString& line)
    {
        if (!m_out.unreadable.contains(line))
            m_out.unreadable << line;
    }

    // 1. The candidates of every place, in order (cheap: listings and existence checks). What lies
    // on another mount than the folder its removal is confined to is never offered: the removal
    // refuses it, so neither the list nor the estimate may count it.
    std::optional<Listed> list(const std::vector<ConcreteTarget>& concrete, const Volumes::MountPoints& mounts)
    {
        Listed out;
        QHash<QString, int> jobIndex; // path + options -> job
        const QStringList& devNames = developerToolFolderNames();
        for (const ConcreteTarget& ct : concrete) {
            if (stopped())
                return std::nullopt;
            if (m_progress)
                m_progress(ct.path);
            const ScanTarget& t = *ct.source;
            QList<QPair<QString, QString>> found; // path, own name
            if (t.scanChildren) {
                int error = 0;
                std::optional<QStringList> names = pathstat::folderNames(ct.path, pathstat::Link::follow, &error);
                // A place that is not there holds nothing; one that cannot be read is not known to.
                if (!names && error != ENOENT && error != ENOTDIR)
                    noteUnreadable(ct.path + QStringLiteral(": ") + qt_error_string(error));
                if (names)
                    std::sort(names->begin(), names->end());
                for (const QString& n : names.value_or(QStringList()))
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
                if (m_engine.onAnotherMount(path, mounts))
                    continue;
                // A base folder that leads into the user's own files (a ~/.cache linked to the home)
                // is closed: what it seems to hold is not its kind of data.
                if (m_s.locations.insideClosedBaseFolder(path))
                    continue;
                // Nothing of this tool goes from a user folder (a cache folder's link into Documents).
                if (!m_s.locations.userFolderHolding(path).isEmpty())
                    continue;
                Candidate c{&ct, path, t.scanChildren ? ct.classicPath + QLatin1Char('/') + own : ct.classicPath, name};
                MeasureOptions o;
                o.minimumAgeDays = m_engine.minimumAgeDays(t.type, m_settings);
                o.timeLimitSeconds = m_settings.timeLimitSeconds;
                o.wholeUnit = t.childrenAreWholeUnits && t.scanChildren;
                o.otherMounts = mounts.inside(path);
                const QString key = path + QLatin1Char('\n') + QString::number(o.minimumAgeDays.value_or(-1))
                    + (o.wholeUnit ? QStringLiteral("u") : QString());
                auto it = jobIndex.find(key);
                if (it == jobIndex.end()) {
                    it = jobIndex.insert(key, static_cast<int>(out.jobs.size()));
                    out.jobs.push_back({path, o, {}});
                }
                c.measureIndex = *it;
                out.candidates.push_back(std::move(c));
            }
        }
        return out;
    }

    // 3. The items, in the order of the places. One path is one row: a place that two targets
    // reach is listed by the first. A place that holds another place found is not listed either:
    // the places inside it are, by the rows that name them (the user's cache folder lists
    // ~/.cache/chromium, which holds what the Chromium Cache rows name), as a developer tool's
    // folder is listed by its own row and not inside the user's cache folder. Listing both would
    // count, and offer, their files twice.
    ItemsByType items(const Listed& listed, const QList<RunningApplication>& apps, const ProfilesInUse& profiles, const NamedPlaces& places)
    {
        const std::vector<Candidate>& candidates = listed.candidates;
        std::vector<bool> found(candidates.size(), false);
        std::set<QString> foundPaths;
        for (size_t k = 0; k < candidates.size(); ++k) {
            const Measurement& m = listed.jobs[candidates[k].measureIndex].result;
            const QString p = QDir::cleanPath(candidates[k].path);
            if ((m.timedOut || m.bytes > 0) && foundPaths.insert(p).second)
                found[k] = true;
            else if (!m.unreadable.isEmpty())
                noteUnreadable(m.unreadable); // nothing found there because nothing could be read
        }
        const auto holdsAnother = [&](const QString& path) {
            const QString below = QDir::cleanPath(path) + QLatin1Char('/');
            const auto next = foundPaths.lower_bound(below);
            return next != foundPaths.end() && next->startsWith(below);
        };
        ItemsByType byType;
        for (size_t k = 0; k < candidates.size(); ++k) {
            const Candidate& c = candidates[k];
            if (!found[k] || holdsAnother(c.path))
                continue;
            const MeasureJob& job = listed.jobs[c.measureIndex];
            if (job.result.timedOut && !m_out.timeouts.contains(c.path))
                m_out.timeouts << c.path;
            byType[c.target->source->type] << item(c, job, holdingApplication(c.path, c.name, apps, profiles, places.namesFor(c.path)));
        }
        return byType;
    }

    // The row of one entry found, as its target and its measure make it.
    CacheItem item(const Candidate& c, const MeasureJob& job, const std::optional<RunningAppMatch>& running) const
    {
        const ScanTarget& t = *c.target->source;
        const Measurement& m = job.result;
        const std::optional<pathstat::Info> st = pathstat::entry(c.path);
        CacheItem i;
        i.path = c.path;
        i.name = c.name;
        i.sizeBytes = m.timedOut ? 0 : m.bytes;
        i.isProtected = t.isProtected;
        i.subcategory = t.subcategory.value_or(subcategoryForName(c.name, t.type));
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
        // Selected at first: the user's caches, thumbnails and logs, mail downloads and installers; a deep
        // scan selects every category, as the tool's Deep preset does, so the same depth gives the
        // same figure on Home and in the tool (protected rows stay out either way).
        const bool selectedByType = m_settings.depth == ScanDepth::deep || t.type == CacheCategoryType::userCaches
            || t.type == CacheCategoryType::quickLook || t.type == CacheCategoryType::userLogs
            || t.type == CacheCategoryType::mailAttachments || t.type == CacheCategoryType::installers;
        i.isSelected = !m.timedOut && !running && selectedByType && preselectable(i);
        i.minimumAgeDays = job.options.minimumAgeDays;
        i.isDirectory = st && st->isFolder();
        i.itemsCount = m.timedOut ? 0 : m.count;
        i.isTimedOut = m.timedOut;
        i.isWholeUnit = job.options.wholeUnit;
        return i;
    }

    // 4. The scanners of what no fixed folder names; false when a stop request came between them.
    bool addScannedItems(ItemsByType& byType, const QList<RunningApplication>& apps)
    {
        const Defaults& d = m_s.defaults;
        const bool ignoreDeveloper = sz::prefs::read(d, sz::prefs::cachesIgnoreDeveloper);
        qint64 nmDepth = sz::prefs::read(d, sz::prefs::nodeModulesScanDepth);
        if (nmDepth < 1)
            nmDepth = 3;
        SpecialScanners scanners(m_s.locations, m_s.runner, m_s.clock, m_s.plists);
        const bool deep = m_settings.depth == ScanDepth::deep;
        const bool completeOrDeep = m_settings.depth != ScanDepth::safe;
        if (deep) {
            if (std::optional<CacheItem> dns = scanners.scanDnsCache({}, m_stop))
                byType[CacheCategoryType::dnsCache] << *dns;
            byType[CacheCategoryType::backups] << scanners.scanLocalSnapshots();
        }
        if (stopped())
            return false;
        // Installers that applications keep; one the user downloaded lies in a user folder, which
        // is Trash & Downloads' (and the finders') to list, never this tool's.
        if (completeOrDeep)
            byType[CacheCategoryType::installers] << scanners.scanAppStoreCaches(m_stop);
        if (stopped())
            return false;
        if (!ignoreDeveloper) {
            if (completeOrDeep)
                byType[CacheCategoryType::developer] << scanners.scanNodeModules(static_cast<int>(std::min<qint64>(nmDepth, 64)), m_stop);
            if (stopped())
                return false;
            byType[CacheCategoryType::developer] << scanners.scanFusionOldVersions(apps, m_stop);
            if (deep) {
                bool noAnswer = false;
                byType[CacheCategoryType::developer]
                    << scanners.scanDockerItems(SpecialScanners::runningContainerRuntimeName(apps), m_stop, &noAnswer);
                if (noAnswer)
                    m_out.notices << localized("cache_container_engine_no_answer");
            }
            if (stopped())
                return false;
            if (std::optional<CacheItem> brew = scanners.scanHomebrewCache(m_stop))
                byType[CacheCategoryType::developer] << *brew;
        }
        return !stopped();
    }

    // 5. The user's ignore list and categories: the categories in type order, each one's items by size.
    QList<CacheCategory> categories(ItemsByType& byType) const
    {
        ItemsByType filed;
        for (CacheCategoryType type : allCategoryTypes()) {
            for (CacheItem& i : byType[type]) {
                // What lies in a user folder is the user's: the tools of the user's files list it, and
                // the guarded removal refuses this tool there (a project's node_modules in Documents).
                if (m_settings.ignoredPaths.contains(i.path) || m_settings.ignoredNames.contains(i.name)
                    || m_s.locations.insideClosedBaseFolder(i.path)
                    || (!isPseudoPath(i.path) && !m_s.locations.userFolderHolding(i.path).isEmpty()))
                    continue;
                const auto custom = m_settings.customCategories.constFind(i.name);
                if (custom != m_settings.customCategories.cend()) {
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
        QList<CacheCategory> out;
        for (CacheCategoryType type : allCategoryTypes()) {
            QList<CacheItem> items = filed.value(type);
            if (items.isEmpty())
                continue;
            std::stable_sort(items.begin(), items.end(), [](const CacheItem& a, const CacheItem& b) { return a.sizeBytes > b.sizeBytes; });
            CacheCategory c;
            c.type = type;
            c.items = std::move(items);
            out << c;
        }
        return out;
    }

    const CachesEngine& m_engine;
    const EngineServices& m_s;
    const ScanSettings& m_settings;
    const std::stop_token m_stop;
    const Progress& m_progress;
    ScanOutcome m_out;
};

} // namespace

ScanOutcome CachesEngine::scan(const ScanSettings& settings, std::stop_token stop, const std::function<void(const QString&)>& progress)
{
    return ScanPass(*this, m_s, settings, std::move(stop), progress).run();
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
    const Volumes::MountPoints mounts = mountPoints();
    for (const QFileInfo& e : entries) {
        if (onAnotherMount(e.filePath(), mounts))
            continue;
        MeasureOptions o;
        o.minimumAgeDays = f.minimumAgeDays;
        o.otherMounts = mounts.inside(e.filePath());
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

} // namespace sz::caches
