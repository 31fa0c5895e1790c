#pragma once

#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <memory>

namespace sz {

// One line of the kernel's mount table (/proc/self/mountinfo).
struct MountEntry {
    quint32 major = 0;
    quint32 minor = 0;
    QString mountPoint;  // unescaped
    QString fsType;
    QString source;      // e.g. "/dev/sdb1"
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

private:
    QString m_path;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<MountEntry> m_last;
};

} // namespace sz
