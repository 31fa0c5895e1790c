// sz-bench storage DIR [--external]: the storage benchmark's run in DIR (direct I/O, the
// internal-drive sizes unless --external), printed as one JSON line of MB/s (2^20 bytes) and
// operations per second.
// sz-bench storage --volumes: one refresh of this machine's volumes by the storage manager (its
// diagnostic lines on standard output), then each volume's record and how long the refresh took.
#include "storage/BenchmarkRun.h"
#include "storage/StorageManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <QUuid>

#include <cstdio>

namespace {

// Starts one refresh, then runs a local event loop until the manager's refreshFinished signal or
// the time limit ends it, and prints whatever the manager holds at that point. The exit code is 1
// only when the list is empty.
int listVolumes()
{
    using namespace sz::storage;
    StorageServices s;
    s.watchMounts = false;
    s.refreshDelay = std::chrono::milliseconds(0);
    s.rankingGatesOpen = [] { return false; };
    StorageManager manager(s);
    QEventLoop loop;
    QObject::connect(&manager, &StorageManager::refreshFinished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    manager.refreshVolumes({}, false);
    // Bounds the wait at 120,000 ms, two minutes, so the command ends even if refreshFinished does
    // not arrive; the time printed is then about that long.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 ms = timer.elapsed();
    for (const StorageVolume& v : manager.volumes()) {
        std::printf("-- %s | mount %s | %s | internal %d | disk image %d | auxiliary %d | total %lld | free %lld | uuid %s\n",
            qPrintable(v.name), qPrintable(v.mountPoint.value_or(QStringLiteral("(none)"))), qPrintable(v.fileSystem), int(v.isInternal),
            int(v.isDiskImage), int(v.isAuxiliaryVolume), static_cast<long long>(v.totalSize), static_cast<long long>(v.freeSpace),
            qPrintable(v.fileSystemUUID.value_or(QStringLiteral("(none)"))));
        // Splitting keeps empty parts, so a volume with no details still gets one blank indented
        // line.
        for (const QString& line : v.technicalDetails.split(QLatin1Char('\n')))
            std::printf("   %s\n", qPrintable(line));
    }
    std::printf("%lld volume(s), refresh %lld ms, status: %s\n", static_cast<long long>(manager.volumes().size()),
        static_cast<long long>(ms), qPrintable(manager.statusMessage()));
    return manager.volumes().isEmpty() ? 1 : 0;
}

} // namespace

// Returns 2 for a missing argument, 1 when the run fails or no volume is listed, and 0 otherwise.
int storageBench(const QStringList& args)
{
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: sz-bench storage DIR [--external] | storage --volumes\n");
        return 2;
    }
    if (args[0] == QLatin1String("--volumes"))
        return listVolumes();
    const QString dir = QDir(args[0]).absolutePath();
    using namespace sz::storage;
    // --external is accepted anywhere in the arguments, but the first one is always taken as the
    // folder, so DIR has to come before it.
    BenchmarkParameters p = BenchmarkParameters::forVolume(args.contains(QStringLiteral("--external")));
    // Both test files sit directly in DIR, so its own file system is the one measured. A new UUID
    // in each name keeps runs in the same folder from sharing a file.
    p.sequentialPath = dir + QStringLiteral("/.sva_speed_test_%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    p.randomPath = dir + QStringLiteral("/.sva_speed_test_4k_%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    p.limitToFreeSpace(dir);
    const BenchmarkOutcome out = BenchmarkRun::run(p, {});
    // An empty measurement marks a failed run: the reason goes to standard error and no JSON is
    // printed.
    if (!out.measurement) {
        std::fprintf(stderr, "%s\n", qPrintable(out.error));
        return 1;
    }
    const BenchmarkMeasurement& m = *out.measurement;
    // The random-access figures are optional, and a missing one prints as 0, so a zero there can
    // mean that no figure was obtained.
    std::printf("{\"write_mbs\":%.1f,\"read_mbs\":%.1f,\"rand_write_mbs\":%.2f,\"rand_write_iops\":%.0f,"
                "\"rand_read_mbs\":%.2f,\"rand_read_iops\":%.0f,\"seq_file_bytes\":%lld,\"direct\":%s}\n",
        m.writeMBs, m.readMBs, m.randomWriteMBs.value_or(0), m.randomWriteIOPS.value_or(0), m.randomReadMBs.value_or(0),
        m.randomReadIOPS.value_or(0), static_cast<long long>(m.sequentialFileBytes), m.directIO ? "true" : "false");
    return 0;
}
