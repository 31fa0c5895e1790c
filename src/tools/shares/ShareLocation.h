#pragma once

// Where a chosen folder lies: on a network share or not; read from the kernel's mount table
// (VolumeMonitor's parser), never from a path's spelling alone.

#include "platform/VolumeMonitor.h"

#include <QList>
#include <QString>

#include <optional>

namespace sz::shares {

// The network file systems people mount: nfs, nfs4, cifs, smb3, fuse.rclone, davfs, fuse.sshfs,
// ceph (and its FUSE client, fuse.ceph-fuse), glusterfs (and its FUSE client, fuse.glusterfs).
// GVfs is told apart by isNetworkMount.
bool isNetworkFileSystemType(const QString& fsType);

// The mount that holds `path`: the longest mount point that equals it or is followed in it by
// "/" (so a mount point that is only a text prefix holds nothing); of equal ones the last in the
// table, which is mounted over the others.
std::optional<MountEntry> containingMount(const QString& path, const QList<MountEntry>& table);

// Whether the folder of a mount is reached over the network: a network file system, or this
// user's GVfs (fuse.gvfsd-fuse at $XDG_RUNTIME_DIR/gvfs) when the first folder below it names a
// network backend (smb-share:, sftp:, dav:, ftp:, nfs:, afp-volume:). `path` is the folder asked
// about, below the mount.
bool isNetworkMount(const MountEntry& mount, const QString& path);

// The folder as the checks read it: absolute and clean (no link resolved).
QString standardizedFolder(const QString& path);

// A folder is accepted for a scan when the mount that holds it is a network mount; any other
// (the system disk, the home folder, a USB stick under /media) is refused. Read from the table
// alone, without touching the folder (which may be on a share that stops answering).
bool isNetworkLocation(const QString& path, const QList<MountEntry>& table);

// The check of a folder once it is open: `device` is its own (st_dev). The mount that holds it is
// the one of that device whose mount point holds the path (the longest of them); it must be a
// network mount. A folder that no mount of its device holds (the share was unmounted, or the
// path reaches another place) is refused.
bool isNetworkFolder(const QString& path, quint64 device, const QList<MountEntry>& table);

// The name of a share trash folder: ".trashes", "$recycle.bin", "recycler", "#recycle", or a
// name that begins with ".trash-", compared lower-cased.
bool hasShareTrashName(const QString& name);

// A share trash folder: a trash name, directly at its mount's root or directly in the scan root.
bool isShareTrashFolder(const QString& folder, const QString& scanRoot, const QString& mountPoint);

// The key of `keys` that equals `path` or is followed in it by "/", the first in order; none.
std::optional<QString> trashFolderKey(const QString& path, const QStringList& keys);

} // namespace sz::shares
