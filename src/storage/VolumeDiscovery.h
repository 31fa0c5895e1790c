#pragma once

#include "platform/DiskTool.h"
#include "storage/StorageVolume.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace sz::storage {

// Turns what the disk tool says into volumes. One discovery is one look at the system (a refresh):
// each device is asked for once, and its answer, the whole disk's with its drive health, serves
// every volume built from it; a new discovery asks afresh. Blocks while it asks (call off the main
// thread); one thread at a time.
class VolumeDiscovery {
public:
    // `volumesRoots`: where external volumes are mounted (each ending in "/").
    VolumeDiscovery(DiskTool& tool, QStringList volumesRoots);

    struct Failure {
        int code = 1;
        QString description;
    };
    struct Listing {
        QStringList identifiers;
        std::optional<Failure> failure;
    };
    struct Built {
        std::optional<StorageVolume> volume; // nothing: no usable volume (skipped, not a failure)
        std::optional<Failure> failure;
    };
    struct TimeMachineResult {
        int count = 0;
        qint64 bytes = 0;
        QStringList sampleNames;
    };

    // Unique, in code-point order.
    Listing listVolumeIdentifiers() const;
    Built makeVolume(const QString& target, const QSet<QString>& hiddenJunkNames) const;
    TimeMachineResult timeMachineArtifacts(const QString& mountPoint) const;

    static bool isDiskImage(const QVariantMap& info);
    static bool isUnknownVolume(const std::optional<QString>& name, const QString& fileSystem);
    // `bootRoot` stands where the desktop keeps its system volumes ("/boot").
    static bool isAuxiliaryVolume(const QString& name, const std::optional<QString>& mountPoint, const QVariantMap& info);
    static QString technicalDetails(const QVariantMap& info);

private:
    // The disk tool's answer for a target, asked the first time only (a copy: the table grows).
    DiskTool::Answer<QVariantMap> infoOf(const QString& target) const;

    DiskTool& m_tool;
    QStringList m_roots;
    mutable QHash<QString, DiskTool::Answer<QVariantMap>> m_infos;
};

} // namespace sz::storage
