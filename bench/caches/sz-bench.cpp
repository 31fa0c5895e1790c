// sz-bench: runs one engine whole on the given input and prints its result as one JSON line, so
// it can be timed beside a peer tool on the same tree.
//
//     sz-bench caches HOME     the deep caches scan of a home laid out as Locations places it
//     sz-bench large DIR MIN   the large-file query over DIR (files of MIN bytes or more)
//     sz-bench walk DIR [N]    the finders' walk of DIR, counting everything (N: threads)
//     sz-bench size DIR [N]    the one folder measure of DIR, as every tool takes it (N: walkers)
//     sz-bench shred FILE N    the shredder's run over one file with N passes
//     sz-bench storage DIR     the storage benchmark's run in DIR
//     sz-bench sample N        the mean cost of one fast sample of the monitor, over N samples
//     sz-bench duplicates DIR [fast|precise] [N]   groups, files and reclaimable bytes (N: threads)
//     sz-bench network DIR                     the network-share scan over DIR as a share
#include "platform/AdminShell.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "platform/PlistReader.h"
#include "platform/ProcessRunner.h"
#include "tools/caches/CachesEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// A home and its base folders only: no system folder and no environment is looked at.
class HomeLocations final : public sz::Locations {
public:
    explicit HomeLocations(QString home) : m_home(QDir::cleanPath(std::move(home))) {}
    QString home() const override { return m_home; }
    QString cacheHome() const override { return m_home + QStringLiteral("/.cache"); }
    QString configHome() const override { return m_home + QStringLiteral("/.config"); }
    QString dataHome() const override { return m_home + QStringLiteral("/.local/share"); }
    QString stateHome() const override { return m_home + QStringLiteral("/.local/state"); }
    QString tempDir() const override { return m_home + QStringLiteral("/.tmp"); }
    QString systemCacheDir() const override { return m_home + QStringLiteral("/.system/cache"); }
    QString systemLogDir() const override { return m_home + QStringLiteral("/.system/log"); }
    QString downloadsDir() const override { return m_home + QStringLiteral("/Downloads"); }
    QString desktopDir() const override { return m_home + QStringLiteral("/Desktop"); }
    std::optional<QString> environment(const QString&) const override { return std::nullopt; }

private:
    QString m_home;
};

// No tool is run: the walk and the measurement are what is timed.
class NoProcesses final : public sz::ProcessRunner {
public:
    using ProcessRunner::run;
    sz::ProcessResult run(const QString&, const QStringList&, const Options&) override { return {}; }
};

class NoApps final : public sz::RunningApplicationList {
public:
    QList<sz::RunningApplication> applications() const override { return {}; }
    bool requestQuit(const sz::RunningProcess&) override { return false; }
};

int caches(const QString& home)
{
    HomeLocations loc(home);
    sz::Defaults defaults; // in memory: the default settings
    NoProcesses runner;
    NoApps apps;
    sz::LibPlistReader plists;
    sz::PkexecAdminShell admin;
    sz::caches::CachesEngine engine({loc, defaults, runner, sz::Clock::system(), plists, apps, admin});
    sz::caches::ScanSettings settings;
    settings.depth = sz::caches::ScanDepth::deep;
    settings.timeLimitSeconds = 3600;
    QElapsedTimer t;
    t.start();
    const sz::caches::ScanOutcome out = engine.scan(settings, {});
    qint64 bytes = 0, entries = 0, items = 0;
    for (const sz::caches::CacheCategory& c : out.categories)
        for (const sz::caches::CacheItem& i : c.items) {
            bytes += i.sizeBytes;
            entries += i.itemsCount;
            ++items;
        }
    std::printf("{\"items\":%lld,\"entries\":%lld,\"bytes\":%lld,\"categories\":%lld,\"timeouts\":%lld,\"ms\":%lld}\n",
        static_cast<long long>(items), static_cast<long long>(entries), static_cast<long long>(bytes),
        static_cast<long long>(out.categories.size()), static_cast<long long>(out.timeouts.size()), static_cast<long long>(t.elapsed()));
    return 0;
}

} // namespace

// sz-bench large / walk (files/files-bench.cpp), shred FILE PASSES (shredder/shred-bench.cpp).
int largeBench(const QStringList& args);
int walkBench(const QStringList& args);
int sizeBench(const QStringList& args);
int shredBench(const QString& file, const QString& passes);
// sz-bench thinning DIR / backup BUNDLE DEST (thinning/thinning-bench.cpp).
int thinningBench(const QString& folder);
int backupBench(const QString& bundle, const QString& destination);
int storageBench(const QStringList& args); // storage/storage-bench.cpp
int sampleBench(const QString& count);
int duplicatesBench(const QString& dir, const QString& mode, int threads); // duplicates/sz-bench-duplicates.cpp
int networkBench(const QString& dir);                                      // shares/sz-bench-network.cpp

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("caches"))
        return caches(args[2]);
    if (args.size() >= 2 && args[1] == QLatin1String("large"))
        return largeBench(args.mid(2));
    if (args.size() >= 2 && args[1] == QLatin1String("walk"))
        return walkBench(args.mid(2));
    if (args.size() >= 2 && args[1] == QLatin1String("size"))
        return sizeBench(args.mid(2));
    if (args.size() == 4 && args[1] == QLatin1String("shred"))
        return shredBench(args[2], args[3]);
    if (args.size() == 3 && args[1] == QLatin1String("sample"))
        return sampleBench(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("thinning"))
        return thinningBench(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("backup"))
        return backupBench(args[2], args[3]);
    if (args.size() >= 3 && args[1] == QLatin1String("storage"))
        return storageBench(args.mid(2));
    if (args.size() >= 3 && args.size() <= 5 && args[1] == QLatin1String("duplicates"))
        return duplicatesBench(args[2], args.size() >= 4 ? args[3] : QStringLiteral("precise"), args.size() == 5 ? args[4].toInt() : 0);
    if (args.size() == 3 && args[1] == QLatin1String("network"))
        return networkBench(args[2]);
    std::fprintf(stderr,
        "usage: sz-bench caches HOME | large DIR MIN_BYTES [--list] | walk DIR [THREADS] | size DIR [THREADS] | shred FILE PASSES | thinning DIR | backup BUNDLE DEST | storage DIR | sample N | duplicates DIR [fast|precise] [THREADS] | network DIR\n");
    return 2;
}
