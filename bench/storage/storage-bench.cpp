// sz-bench storage DIR [--external]: the storage benchmark's run in DIR (direct I/O, the
// internal-drive sizes unless --external), printed as one JSON line of MB/s (2^20 bytes) and
// operations per second.
#include "storage/BenchmarkRun.h"

#include <QDir>
#include <QStringList>
#include <QUuid>

#include <cstdio>

int storageBench(const QStringList& args)
{
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: sz-bench storage DIR [--external]\n");
        return 2;
    }
    const QString dir = QDir(args[0]).absolutePath();
    using namespace sz::storage;
    BenchmarkParameters p = BenchmarkParameters::forVolume(args.contains(QStringLiteral("--external")));
    p.sequentialPath = dir + QStringLiteral("/.sva_speed_test_%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    p.randomPath = dir + QStringLiteral("/.sva_speed_test_4k_%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    p.maxFileBytes = qint64(8) * 1024 * 1024 * 1024;
    const BenchmarkOutcome out = BenchmarkRun::run(p, {});
    if (!out.measurement) {
        std::fprintf(stderr, "%s\n", qPrintable(out.error));
        return 1;
    }
    const BenchmarkMeasurement& m = *out.measurement;
    std::printf("{\"write_mbs\":%.1f,\"read_mbs\":%.1f,\"rand_write_mbs\":%.2f,\"rand_write_iops\":%.0f,"
                "\"rand_read_mbs\":%.2f,\"rand_read_iops\":%.0f,\"direct\":%s}\n",
                m.writeMBs, m.readMBs, m.randomWriteMBs.value_or(0), m.randomWriteIOPS.value_or(0), m.randomReadMBs.value_or(0),
                m.randomReadIOPS.value_or(0), m.directIO ? "true" : "false");
    return 0;
}
