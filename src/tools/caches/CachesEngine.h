#pragma once

#include "core/RemovedPaths.h"

#include "core/CleanupReport.h"
#include "platform/AdminShell.h"
#include "platform/VolumeMonitor.h"
#include "tools/caches/CacheCatalogue.h"
#include "tools/caches/CacheModel.h"
#include "core/RunningApplications.h"
#include "tools/caches/SizeMeasurement.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <stop_token>

namespace sz {
class Clock;
class Defaults;
class Locations;
class PlistReader;
class ProcessRunner;
} // namespace sz

namespace sz::caches {

// The platform services the engine works through; all outlive it.
struct EngineServices {
    const Locations& locations;
    const Defaults& defaults;
    ProcessRunner& runner;
    const Clock& clock;
    const PlistReader& plists;
    RunningApplicationList& applications;
    AdminShell& admin;
    // The mount table; empty: the process's own.
    std::function<QList<MountEntry>()> mounts = {};
};

// What a scan needs of the manager's state, taken on the main thread before it starts.
struct ScanSettings {
    ScanDepth depth = ScanDepth::safe;
    int cacheMinimumAgeDays = 1;
    int logMinimumAgeDays = 30;
    QSet<QString> ignoredPaths;              // entries the user ignored, by their place
    QSet<QString> ignoredNames;              // ignored by name (the older stored form)
    QMap<QString, QString> customCategories; // entry name -> raw type
    double timeLimitSeconds = 5.0;
    int threads = 0; // 0: one per processor, at most 8
};

struct ScanOutcome {
    bool cancelled = false;
    QList<CacheCategory> categories; // in type order, items by size
    QStringList timeouts;            // paths whose measurement hit the limit, in scan order
    QStringList notices;             // what the scan could not look at, for the user
    // "<place>: <reason>" for each place it could not read (a folder it could not list, a place
    // that measured nothing because it could not be read): not known to be clean.
    QStringList unreadable;
};

// One item's outcome of a clean-up, in the order recorded.
struct CleanupOutcome {
    int itemsRemoved = 0;
    qint64 bytesFreed = 0;
    qint64 estimatedBytes = 0;
    QStringList failures;
    QList<CleanupItemResult> results;
    QSet<QString> removedPaths;
    QHash<QUuid, QPair<qint64, int>> partialReductions;
    bool cancelled = false;
};

// The caches and logs engine: plain C++, no thread of its own, every service through the
// constructor. Scans and clean-ups block the calling thread (a worker's); they read no state of the
// manager beyond what they are handed.
class CachesEngine {
public:
    explicit CachesEngine(EngineServices services);

    // ---- Scan ----
    // Lists, measures (many folders at once, each under the time limit), classifies and groups.
    // A stop request is checked at every target and after the last; a stopped scan returns
    // `cancelled` and nothing else. `progress` (any thread) receives each place's path.
    ScanOutcome scan(const ScanSettings& settings, std::stop_token stop, const std::function<void(const QString&)>& progress = {});
    std::optional<int> minimumAgeDays(CacheCategoryType type, const ScanSettings& s) const;
    // The DNS cache entry, listed where the machine keeps a resolver cache (SpecialScanners).
    static CacheItem dnsCacheItem();

    // ---- Expansion ----
    // The rows under a folder row, sorted folders first, then by size; `failure` receives why the
    // folder could not be listed. An entry on another mount is no row.
    QList<CacheItem> expansionRows(const CacheItem& folder, QString* failure) const;

    // ---- Mounts ----
    // The mounts as they are now (the table is read on each call: blocking).
    Volumes::MountPoints mountPoints() const;
    // Whether an entry lies on another mount than the folder its removal is confined to, which
    // the guarded removal refuses (a tmpfs or a bind mount inside the cache folder).
    bool onAnotherMount(const QString& path, const Volumes::MountPoints& mounts) const;

    // ---- Clean-up ----
    struct CleanRequest {
        QList<CacheItem> selected; // selected, not timed-out items of the shown categories, in order
        QStringList scanTimeouts;
        bool forceQuit = false;
        QStringList selectedRunningAppNames;
    };
    // `cancelRequested` is read before each item and before each of the last steps.
    CleanupOutcome clean(const CleanRequest& request, const std::function<bool()>& cancelRequested);
    // The report of a finished clean-up; it names its tool.
    CleanupReport report(const CleanupOutcome& outcome, bool showSheet) const;

    // ---- Pieces, open for tests ----
    // The privileged entries' form ("path" or "path|older-than:N") and its reader.
    static QString scriptEntry(const CacheItem& item);
    static std::optional<QPair<QString, int>> parseOlderThanEntry(const QString& entry);
    // Runs the entries that need root, all in one helper run, so the clean-up asks for the
    // administrator's password once; when that is dismissed (or cannot be asked), nothing of it
    // runs and one failure line says why. Returns the failure lines and, per entry, whether it
    // was done (absent: no outcome, e.g. a step with no command here).
    struct PrivilegedOutcome {
        QStringList failures;
        QHash<QString, bool> done;           // entry -> removed
        QHash<QString, QString> unavailable; // entry -> why it has no command here
    };
    PrivilegedOutcome runPrivilegedCleanup(const QStringList& entries);
    // Homebrew's own clean-up: empty on success; `outcome` tells a busy tool and a time-out apart.
    enum class HomebrewRun { Done, Busy, TimedOut, Failed };
    QStringList runHomebrewCleanup(HomebrewRun* outcome);
    // docker prune of the requested pseudo paths.
    struct PruneOutcome {
        QStringList failures;
        QSet<QString> removed;
        std::optional<QString> skipReason;
    };
    PruneOutcome pruneDockerItems(const QStringList& paths);
    // Whether the user's own rights can remove the entry (its folder writable by them).
    static bool userCanRemove(const QString& path);
    // Replaces that check (a machine where the tests run as root can write everywhere).
    void setRemovabilityCheck(std::function<bool(const QString&)> check) { m_canRemove = std::move(check); }

private:
    EngineServices m_s;
    std::function<bool(const QString&)> m_canRemove = &CachesEngine::userCanRemove;
};

// The entries left after a clean-up: removed paths and everything inside them leave, partial
// reductions shrink their entries; empty categories leave.
QList<CacheCategory> removeCleanedItems(
    const QList<CacheCategory>& categories, const QSet<QString>& removedPaths, const QHash<QUuid, QPair<qint64, int>>& partialReductions);

// What removals (another tool's, or this one's) did to the listed entries (the privacy tool takes
// browser caches that lie inside folders listed here): an entry the removal rule finds gone is
// gone; one it finds changed (it held what went) is measured again under its own rules (age
// limit, whole unit). `goneOf` names the gone ones only and touches no disk; `measureAfterRemoval`
// blocks the calling thread, and a stop request ends it with what it has.
struct RemovalRefresh {
    QSet<QUuid> gone;
    QHash<QUuid, Measurement> measured; // never a timed-out measure: such an entry keeps its size
    bool isEmpty() const { return gone.isEmpty() && measured.isEmpty(); }
};
RemovalRefresh goneOf(const QList<CacheCategory>& categories, const RemovalMatcher& removal);
RemovalRefresh measureAfterRemoval(const QList<CacheCategory>& categories, const RemovalMatcher& removal, const Clock& clock,
    std::stop_token stop = {}, double timeLimitSeconds = 5.0, const Volumes::MountPoints* mounts = nullptr);
// The entries with a refresh applied: gone entries and entries that now measure nothing leave,
// measured ones take their new size and count; empty categories leave. Entries the refresh does
// not name stay as they are, so it can be applied to a list changed since it was measured.
QList<CacheCategory> applyRemovalRefresh(const QList<CacheCategory>& categories, const RemovalRefresh& refresh);

} // namespace sz::caches
