#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <memory>

namespace sz {

// One line of the kernel's mount table (/proc/self/mountinfo).
struct MountEntry {
    quint32 major = 0;
    quint32 minor = 0;
    QString mountPoint; // unescaped
    QString fsType;
    QString source; // e.g. "/dev/sdb1"
    friend bool operator==(const MountEntry&, const MountEntry&) = default;
};

namespace Volumes {

// Parses the text of a mountinfo file. Malformed lines are skipped.
QList<MountEntry> parseMountInfo(const QByteArray& text);
// The current mount table ("/proc/self/mountinfo" unless a test gives another file).
QList<MountEntry> mountTable(const QString& mountInfoPath = {});
// The mount points of the current mount table.
QStringList mountedVolumePaths(const QString& mountInfoPath = {});

// Where removable and external volumes are mounted on Linux ("/media/", "/run/media/",
// "/mnt/"): the counterpart of the folder of mounted volumes. True for paths strictly inside.
bool isUnderVolumesRoot(const QString& path);
// The roots themselves, each ending in "/".
const QStringList& volumesRoots();

// The mount points in `after` that `before` did not have, in `after`'s order.
QStringList newMountPoints(const QList<MountEntry>& before, const QList<MountEntry>& after);

// Where the mounts of a table are, to tell what a removal confined to one file system may reach.
// A bind mount of a folder of the same device is a mount of its own here, which its device
// number does not show. Paths are compared where they really lie (links above them resolved,
// the last component taken as it is).
class MountPoints {
public:
    explicit MountPoints(const QList<MountEntry>& table);
    // Whether `path`, below `root`, lies on another mount than `root`: a mount point at or above
    // it, strictly below `root`.
    bool onAnotherMount(const QString& path, const QString& root) const;
    // The mount points strictly inside the folder `folder` (where it really lies), spelt below
    // `folder` as given.
    QStringList inside(const QString& folder) const;

private:
    QSet<QString> m_points;
    QStringList m_sorted;
};

} // namespace Volumes

// Tells when a volume is mounted, by watching the kernel's mount table. Emits on the thread
// it lives on (the main thread).
class VolumeMonitor : public QObject {
    Q_OBJECT
public:
    // `mountInfoPath` empty: the process's own mount table, watched for changes.
    explicit VolumeMonitor(QString mountInfoPath = {}, QObject* parent = nullptr);
    ~VolumeMonitor() override;

    static VolumeMonitor& shared();

public slots:
    // Reads the table again and reports what was mounted since the last read.
    void rescan();

signals:
    void volumeMounted(const QString& mountPoint);
    void volumeUnmounted(const QString& mountPoint);
    // The set of devices mounted from /dev changed: a disk or a partition came or went. A tmpfs,
    // a container's overlay or a second mount of a device already mounted change nothing here.
    void mountedDevicesChanged();

private:
    QString m_path;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<MountEntry> m_last;
};

} // namespace sz
