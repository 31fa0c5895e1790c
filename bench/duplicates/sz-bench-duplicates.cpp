// sz-bench duplicates DIR [fast|precise] [THREADS]: the duplicate search run whole over one folder,
// every non-empty file considered (the tool itself starts at 1 MiB), packages entered like any
// folder as the tool enters them, so the answer can be checked against a tree's manifest. THREADS fixes the number of
// threads (0 or absent: as the tool picks them).
#include "tools/duplicates/DuplicateScan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>

int duplicatesBench(const QString& dir, const QString& mode, int threads)
{
    sz::duplicates::ScanOptions o;
    o.roots = {QFile::encodeName(QDir(dir).absolutePath()).toStdString()};
    o.minSize = 1;
    o.method = mode == QLatin1String("fast") ? sz::duplicates::Method::fast : sz::duplicates::Method::precise;
    o.threads = std::max(0, threads);
    QElapsedTimer t;
    t.start();
    sz::duplicates::ScanStats stats;
    const auto groups = sz::duplicates::findDuplicates(o, {}, {}, &stats);
    long long files = 0, reclaimable = 0;
    for (const auto& g : groups) {
        files += static_cast<long long>(g.files.size());
        reclaimable += static_cast<long long>(g.files.size() - 1) * g.size;
    }
    std::printf(
        "{\"groups\":%lld,\"files\":%lld,\"reclaimable\":%lld,\"candidates\":%llu,\"bytesRead\":%llu,\"walkMs\":%lld,\"firstBlockMs\":%lld,\"lastBlockMs\":%lld,\"restMs\":%lld,\"ms\":%lld}\n",
        static_cast<long long>(groups.size()), files, reclaimable, static_cast<unsigned long long>(stats.candidateFiles),
        static_cast<unsigned long long>(stats.bytesRead), static_cast<long long>(stats.walkMs), static_cast<long long>(stats.firstBlockMs),
        static_cast<long long>(stats.lastBlockMs), static_cast<long long>(stats.restMs), static_cast<long long>(t.elapsed()));
    return 0;
}
