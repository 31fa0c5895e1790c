#pragma once

#include "tools/caches/CacheModel.h"
#include "core/RunningApplications.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <stop_token>

namespace sz {
class Clock;
class Locations;
class PlistReader;
class ProcessRunner;
} // namespace sz

namespace sz::caches {

// The scanners of what the catalogue cannot name as a fixed folder. A missing tool, a failed or
// hung child, undecodable output or an unreadable folder gives no item; nothing is faked as found.
// Every child runs through the ProcessRunner with a time limit.
// Where the resolver cache's flush looks for its tools (the helper's own places).
struct DnsCacheTools {
    QStringList resolvectl{QStringLiteral("/usr/bin/resolvectl"), QStringLiteral("/bin/resolvectl")};
    QStringList nscd{QStringLiteral("/usr/sbin/nscd")};
};

class SpecialScanners {
public:
    SpecialScanners(const Locations& locations, ProcessRunner& runner, const Clock& clock, const PlistReader& plists)
        : m_loc(locations),
          m_runner(runner),
          m_clock(clock),
          m_plists(plists)
    {
    }

    // ---- Containers ----
    // The docker client: a fixed place first, then PATH; empty when there is none.
    QString dockerExecutable() const;
    // `docker system df` as up to three pseudo items (unused images, stopped containers, build
    // cache), each with the running container runtime's name when one runs. `noAnswer` is set
    // when the client was ended at its time limit (the container engine did not answer).
    QList<CacheItem> scanDockerItems(const std::optional<QString>& runningRuntime, std::stop_token stop = {}, bool* noAnswer = nullptr) const;
    static std::optional<CacheItem> dockerItem(const QString& line, const std::optional<QString>& runningRuntime);
    // A size column such as "1.2GB (40%)": units of 1000 ("kB", "MB", "GB", "TB") as the docker
    // client writes them, and units of 1024 where they say so ("KiB", "MiB", …); 0 when unreadable.
    static qint64 parseSizeString(const QString& text);
    // The first running container runtime of the ordered table, matched exactly by identity text.
    static std::optional<QString> runningContainerRuntimeName(const QList<RunningApplication>& apps);

    // ---- Homebrew ----
    QString brewExecutable() const;
    std::optional<CacheItem> scanHomebrewCache(std::stop_token stop = {}) const;

    // ---- node_modules ----
    QList<CacheItem> scanNodeModules(int maxDepth, std::stop_token stop = {}) const;

    // ---- Leftovers and snapshots ----
    QList<CacheItem> scanFusionOldVersions(const QList<RunningApplication>& apps, std::stop_token stop = {}) const;
    QList<CacheItem> scanAppStoreCaches(std::stop_token stop = {}) const;
    // Local snapshots through tmutil, which this system does not have: nothing, unless a tmutil is
    // on PATH.
    QList<CacheItem> scanLocalSnapshots() const;
    static std::optional<CacheItem> snapshotItem(const QString& line);
    // Numeric comparison of version texts ("2.0.10" above "2.0.9").
    static int compareVersions(const QString& a, const QString& b);

    // ---- The resolver's cache ----
    // The DNS cache entry when this machine keeps one to flush: systemd-resolved answering
    // `resolvectl statistics`, else an installed nscd. Neither tells its size in bytes, so the
    // entry has none. Without a resolver cache (glibc alone keeps none): nothing.
    std::optional<CacheItem> scanDnsCache(const DnsCacheTools& tools = {}, std::stop_token stop = {}) const;

private:
    const Locations& m_loc;
    ProcessRunner& m_runner;
    const Clock& m_clock;
    const PlistReader& m_plists;
};

} // namespace sz::caches
