// sz-bench shred FILE PASSES: destroys FILE with the shredder's run (PASSES overwrite passes, then
// rename, remove and check), and prints the bytes written and the time taken as one JSON line.
#include "tools/shredder/ShredEngine.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

// Counts what the run hands to the disk.
class CountingObserver final : public sz::shredder::RunObserver {
public:
    void fileProgress(qint64 written, qint64) override { last = written; }
    void fileFinished(int) override
    {
        total += last;
        last = 0;
    }
    qint64 last = 0;
    qint64 total = 0;
};

} // namespace

int shredBench(const QString& file, const QString& passesText)
{
    bool ok = false;
    const int passes = passesText.toInt(&ok);
    if (!ok || passes < 1) {
        std::fprintf(stderr, "sz-bench shred: PASSES must be a whole number from 1\n");
        return 2;
    }
    sz::shredder::ShredderSettings settings; // every switch on, as a fresh installation has them
    settings.riskPreanalysis = false;        // a warning only; nothing to show it to here
    const sz::shredder::AddEnvironment env{QString(), sz::shredder::StorageProbe::none()};
    const sz::shredder::Examined examined = sz::shredder::examine(QFileInfo(file).absoluteFilePath(), settings, env);
    if (!examined.item) {
        std::fprintf(stderr, "sz-bench shred: %s\n", qPrintable(examined.warning.value_or(QStringLiteral("no such file"))));
        return 1;
    }
    CountingObserver observer;
    QElapsedTimer t;
    t.start();
    const sz::shredder::RunResult r = sz::shredder::runShred({*examined.item}, passes, settings, {}, observer);
    const qint64 ms = t.elapsed();
    const double mbps = ms > 0 ? double(observer.total) / 1e6 / (double(ms) / 1000.0) : 0.0;
    std::printf("{\"bytes\":%lld,\"written\":%lld,\"passes\":%d,\"destroyed\":%d,\"failures\":%lld,\"ms\":%lld,\"MBps\":%.1f}\n",
        static_cast<long long>(examined.item->sizeBytes), static_cast<long long>(observer.total), passes, r.destroyed,
        static_cast<long long>(r.failedItems.size()), static_cast<long long>(ms), mbps);
    for (const QString& f : r.failedItems)
        std::fprintf(stderr, "%s\n", qPrintable(f));
    return r.failedItems.isEmpty() ? 0 : 1;
}
