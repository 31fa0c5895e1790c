// sz-bench large DIR MIN_BYTES: the large-file query over DIR (regular files of MIN_BYTES or
// more, no link followed, one file system), printed as {"files":…,"bytes":…}; with --list the
// paths follow, one a line, in path order (to compare with find's list).
// sz-bench walk DIR [THREADS]: the same walk counting everything: {"files":…,"folders":…,"bytes":…};
// THREADS fixes the number of threads (the walk picks by itself without it); "ms" is the walk's own
// time, without the program's start and end.
// sz-bench size DIR [THREADS]: the one folder measure of DIR, as every tool takes it (THREADS
// walkers, one without it): {"bytes":…,"allocated":…,"entries":…,"files":…,"folders":…}, its
// apparent size and, measured again, its allocated blocks (each file once, as `du` counts).
#include "platform/FolderSize.h"
#include "platform/MetadataQuery.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

int largeBench(const QStringList& args)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: sz-bench large DIR MIN_BYTES [--list]\n");
        return 2;
    }
    bool ok = false;
    const qint64 min = args[1].toLongLong(&ok);
    if (!ok || min < 0) {
        std::fprintf(stderr, "sz-bench large: MIN_BYTES must be a whole number\n");
        return 2;
    }
    sz::treewalk::Options o;
    o.root = QFile::encodeName(args[0]).toStdString();
    o.minSize = min;
    sz::treewalk::Stats stats;
    const auto files = sz::treewalk::run(o, {}, &stats);
    qint64 bytes = 0;
    for (const auto& f : files)
        bytes += f.size;
    std::printf("{\"files\":%zu,\"bytes\":%lld,\"unreadable\":%llu}\n", files.size(), (long long)bytes, (unsigned long long)stats.unreadable);
    if (args.contains(QStringLiteral("--list")))
        for (const auto& f : files)
            std::printf("%s\n", f.path.c_str());
    return stats.unreadable && files.empty() ? 1 : 0;
}

int walkBench(const QStringList& args)
{
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: sz-bench walk DIR [THREADS]\n");
        return 2;
    }
    sz::treewalk::Options o;
    o.root = QFile::encodeName(args[0]).toStdString();
    o.collect = false;
    if (args.size() > 1)
        o.threads = args[1].toInt(); // 0 or absent: the walk picks
    sz::treewalk::Stats stats;
    QElapsedTimer t;
    t.start();
    sz::treewalk::run(o, {}, &stats);
    std::printf("{\"files\":%llu,\"folders\":%llu,\"bytes\":%llu,\"mountsSkipped\":%llu,\"unreadable\":%llu,\"threads\":%u,\"ms\":%lld}\n",
        (unsigned long long)stats.files, (unsigned long long)stats.directories, (unsigned long long)stats.bytes,
        (unsigned long long)stats.mountsSkipped, (unsigned long long)stats.unreadable, stats.threads, (long long)t.elapsed());
    return 0;
}

int sizeBench(const QStringList& args)
{
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: sz-bench size DIR [THREADS]\n");
        return 2;
    }
    sz::foldersize::Rule rule;
    rule.threads = args.size() > 1 ? std::max(1, args[1].toInt()) : 1;
    QElapsedTimer t;
    t.start();
    const sz::foldersize::Result r = sz::foldersize::measure(args[0], rule);
    const qint64 ms = t.elapsed();
    rule.unit = sz::foldersize::Unit::blocks;
    const sz::foldersize::Result blocks = sz::foldersize::measure(args[0], rule);
    std::printf(
        "{\"bytes\":%lld,\"allocated\":%lld,\"entries\":%lld,\"files\":%lld,\"folders\":%lld,\"unreadable\":%lld,\"mountsSkipped\":%lld,\"ms\":%lld}\n",
        (long long)r.bytes, (long long)blocks.bytes, (long long)r.entries(), (long long)r.files, (long long)r.folders,
        (long long)r.unreadable, (long long)r.mountsSkipped, (long long)ms);
    return r.opened ? 0 : 1;
}
