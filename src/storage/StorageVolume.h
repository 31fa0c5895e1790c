#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace sz::storage {

// What makes a drive whose own status passes look unhealthy: a fact about the drive, read when the
// drive is read and worded only where it is shown, so that a change of the interface language
// words it anew.
struct SmartFinding {
    enum class Kind {
        wear,        // value: the percentage of its rated life used
        mediaErrors, // value: the count of media errors
        temperature, // value: degrees Celsius
    };
    Kind kind = Kind::wear;
    double value = 0;
    friend bool operator==(const SmartFinding&, const SmartFinding&) = default;

    // The finding in the language shown now, as the warning "S.M.A.R.T. needs attention: %@"
    // takes it ("92%", "temperature at 67 °C"); media errors, which no text names, as the badge's
    // "S.M.A.R.T. Needs Attention".
    QString text() const;
    // The warning says it in its own words: media errors have no finding to add to them.
    bool hasOwnWords() const { return kind != Kind::mediaErrors; }
};

// One volume found by discovery. A plain value: every field is set when it is built; a changed
// volume is a new value that replaces the old one in the list.
struct StorageVolume {
    QString id; // always the device identifier ("sdb1")
    QString name;
    std::optional<QString> mountPoint;
    QString deviceIdentifier;
    std::optional<QString> parentWholeDisk;
    QString fileSystem;
    bool isInternal = true;
    bool isDiskImage = false;
    bool isAuxiliaryVolume = false;
    bool isUnknownVolume = false;
    bool isSolidState = false;
    QString smartStatus;
    std::optional<SmartFinding> smartSuspiciousReason;
    std::optional<double> temperature; // degrees Celsius
    std::optional<int> percentageUsed;
    std::optional<int> healthRemaining;
    std::optional<qint64> totalBytesWritten;
    std::optional<qint64> totalBytesRead;
    std::optional<int> availableSpare;
    std::optional<int> powerOnHours;
    std::optional<int> powerCycles;
    std::optional<int> unsafeShutdowns;
    bool isEncrypted = false;
    qint64 totalSize = 0;
    qint64 freeSpace = 0;
    qint64 purgeableSpace = 0;
    qint64 reservedSpace = 0; // free blocks only root may write: neither used nor free to the user
    // Whether the free space was read at all: a volume that is not mounted (a partition, a disk
    // image's loop device) has a capacity but no free-space figure, which is not a full volume.
    bool freeSpaceKnown = true;
    int hiddenJunkCount = 0;
    qint64 hiddenJunkSize = 0;
    int externalTrashCount = 0;
    qint64 externalTrashSize = 0;
    QString technicalDetails;
    std::optional<QString> busProtocol;
    std::optional<QString> mediaName;
    std::optional<QString> hostPort;
    // The file system's UUID (or the kernel's id derived from it): the key of saved benchmark
    // results, which a device name is not (another drive takes "sdb1" tomorrow).
    std::optional<QString> fileSystemUUID;

    friend bool operator==(const StorageVolume&, const StorageVolume&) = default;

    // ---- Derived texts (through the text lookup, so they follow the language) ----
    QString locationLabel() const;
    QString connectionLabel() const;
    QString connectionDescription() const;
    QString genericDriveKind() const;
    QString displayTitle() const;
    // `machineModel` and `machineMarketingName` stand for this machine (internal volumes).
    QString benchmarkModelIdentifier(const QString& machineModel) const;
    QString benchmarkDisplayName(const QString& machineMarketingName) const;
    bool isLikelyFlashDrive() const;
    std::optional<double> busSpeedLimitMBs() const;
    bool isSlowConnection() const;
    // "/dev/" and the identifier, unless it already starts so.
    QString devicePath() const;
    // The kind as the volume was classified, in the log's words (English, whatever the language):
    // "Unknown", "Auxiliary", "Internal", "Disk Image" or "External", the first that applies, as
    // locationLabel() chooses.
    QString kindName() const;
    // Mounted, not internal, not a disk image, not auxiliary.
    bool isMountedExternal() const { return mountPoint && !isInternal && !isDiskImage && !isAuxiliaryVolume; }
    // The capacity in the file style with the units KB to TB.
    QString capacityText() const;
    // The space the user's files take and the space the user can use, as df counts them: the
    // file system's reserve for root is in neither, so used and free make the whole of the bar.
    // Both are 0 while the free space is unknown: what is used is unknown too.
    qint64 usedSpace() const { return freeSpaceKnown ? std::max<qint64>(totalSize - freeSpace - reservedSpace, 0) : 0; }
    qint64 usableSpace() const { return freeSpaceKnown ? usedSpace() + freeSpace : 0; }
    // The keys a saved benchmark result of this volume is looked up by, first choice first: the
    // file system's UUID; then the device identifier, then the name, each joined with the drive's
    // model and the capacity, since another drive takes "sdb1" (or the label "USB") tomorrow and
    // must not inherit this one's result.
    QStringList benchmarkKeys() const;
    // The key a new result is saved under: the first of benchmarkKeys(); nothing for a volume
    // without a UUID, an identifier or a name.
    std::optional<QString> benchmarkKey() const;
};

// The display order: the volume mounted at "/" first, then non-auxiliary before auxiliary, then
// internal before external, then by name (case-insensitive, in the user's locale).
bool volumeListOrder(const StorageVolume& a, const StorageVolume& b);

} // namespace sz::storage

Q_DECLARE_METATYPE(sz::storage::StorageVolume)
