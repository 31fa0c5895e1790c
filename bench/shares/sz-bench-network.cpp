// sz-bench network DIR: the network-share scan run whole over one folder declared as a share
// (a mount table that names DIR a cifs mount), in precise comparison, so it can be timed beside
// a peer duplicate finder and its groups checked against the tree's ground truth (candidates
// are files over 1,000,000 bytes).
#include "platform/Defaults.h"
#include "tools/shares/NetworkScannerManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>
#include <sys/sysmacros.h>

int networkBench(const QString& dir)
{
    const QString root = QDir(dir).absolutePath();
    QTemporaryDir tmp;
    struct stat st {};
    if (!tmp.isValid() || ::stat(QFile::encodeName(root).constData(), &st) != 0) {
        std::fprintf(stderr, "sz-bench network: cannot read %s\n", qPrintable(root));
        return 1;
    }
    QFile table(tmp.filePath(QStringLiteral("mountinfo")));
    table.open(QIODevice::WriteOnly);
    table.write(
        QStringLiteral("1 0 %1:%2 / %3 rw - cifs //bench/share rw\n").arg(::major(st.st_dev)).arg(::minor(st.st_dev)).arg(root).toUtf8());
    table.close();

    sz::Defaults defaults(tmp.filePath(QStringLiteral("defaults.json")));
    defaults.setString(QStringLiteral("networkScannerDuplicateComparison"), QStringLiteral("precise"));
    defaults.setBool(QStringLiteral("networkScannerIgnoreSensitiveFolders"), false);
    sz::shares::NetworkServices s;
    s.defaults = &defaults;
    s.mountInfoPath = table.fileName();
    s.rootTimeoutMs = 3600 * 1000;
    sz::shares::NetworkScannerManager m(s);

    QElapsedTimer t;
    t.start();
    QObject::connect(&m, &sz::shares::NetworkScannerManager::scanFinished, qApp, &QCoreApplication::quit);
    m.startScan({root});
    QCoreApplication::exec();

    // Groups as listed, and by distinct inodes (hard links are one file to the ground truth).
    QHash<QUuid, QSet<QString>> inodes;
    QHash<QUuid, qint64> sizes;
    long long listed = 0;
    for (const auto& i : m.items()) {
        if (i.category != sz::shares::NetworkFileCategory::duplicates)
            continue;
        ++listed;
        inodes[*i.duplicateGroupID].insert(i.resourceIdentifier.value_or(i.path));
        sizes[*i.duplicateGroupID] = i.sizeBytes;
    }
    long long groups = 0, files = 0, reclaimable = 0;
    for (auto it = inodes.cbegin(); it != inodes.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        ++groups;
        files += it.value().size();
        reclaimable += (it.value().size() - 1) * sizes.value(it.key());
    }
    std::printf(
        "{\"groups\":%lld,\"files\":%lld,\"reclaimable\":%lld,\"listedGroups\":%lld,\"listedFiles\":%lld,\"entries\":%d,\"ms\":%lld}\n",
        groups, files, reclaimable, static_cast<long long>(inodes.size()), listed, m.scannedItemCount(), static_cast<long long>(t.elapsed()));
    return 0;
}
