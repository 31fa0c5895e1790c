// sz-bench thinning DIR: the deep analysis of every application bundle directly inside DIR (as
// the application scan runs it, two bundles at a time), printing what it found as one JSON line.
// sz-bench backup BUNDLE DEST: the backup copy of one bundle to DEST (which must not exist).
#include "platform/Clock.h"
#include "platform/Locations.h"
#include "platform/PlistReader.h"
#include "tools/thinning/BundleFiles.h"
#include "tools/thinning/LipoEngine.h"

#include <QElapsedTimer>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int thinningBench(const QString& folder)
{
    sz::LibPlistReader plists;
    sz::thinning::LipoServices s;
    s.locations = &sz::locations();
    s.plist = &plists;
    s.clock = &sz::Clock::system();
    s.preferredLanguages = [] { return QStringList{QStringLiteral("en-US")}; };
    sz::thinning::LipoEngine engine(s);
    QElapsedTimer t;
    t.start();
    const QStringList bundles = sz::thinning::LipoEngine::discoverApplications({folder});
    std::vector<std::optional<sz::thinning::LipoAppModel>> models(bundles.size());
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < bundles.size(); i = next++)
            models[size_t(i)] = engine.analyzeApp(bundles[i], sz::thinning::ScanDepth::deep, {});
    };
    {
        std::jthread a(work), b(work);
    }
    long long listed = 0, bytes = 0, savings = 0, inner = 0, languages = 0;
    for (const auto& m : models)
        if (m) {
            ++listed;
            bytes += m->totalBundleSize;
            savings += m->totalSavings();
            inner += m->advancedBinaryCount;
            languages += m->translationFolderCount;
        }
    std::printf(
        "{\"bundles\":%lld,\"listed\":%lld,\"bundleBytes\":%lld,\"savings\":%lld,\"innerBinaries\":%lld,\"languageFolders\":%lld,\"ms\":%lld}\n",
        static_cast<long long>(bundles.size()), listed, bytes, savings, inner, languages, static_cast<long long>(t.elapsed()));
    return 0;
}

int backupBench(const QString& bundle, const QString& destination)
{
    QElapsedTimer t;
    t.start();
    QString error;
    const bool ok = sz::thinning::copyTree(bundle, destination, &error);
    const long long ms = t.elapsed();
    std::printf("{\"ok\":%s,\"bytes\":%lld,\"ms\":%lld}\n", ok ? "true" : "false",
        static_cast<long long>(sz::thinning::directorySize(destination)), ms);
    if (!ok)
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return ok ? 0 : 1;
}
