#pragma once

// Where a chosen folder lies: on a network share, on a volume under the volumes roots, or on a
// local disk; read from the kernel's mount table (VolumeMonitor's parser), never from a path's
// spelling alone.

#include "platform/VolumeMonitor.h"

#include <QList>
#include <QString>

#include <optional>

namespace sz::shares {

// cifs, smb3, nfs, nfs4, fuse.sshfs, 9p.
bool isNetworkFileSystemType(const QString& fsType);

// The mount that holds `path`: the longest mount point that equals it or is followed in it by
// "/" (so a mount point that is only a text prefix holds nothing); the first of equal ones.
std::optional<MountEntry> containingMount(const QString& path, const QList<MountEntry>& table);

// Whether the folder of a mount is reached over the network: a network file system, or GVfs's
// FUSE mount when the first folder below it names a network backend (smb-share:, sftp:, dav:,
// ftp:, nfs:, afp-volume:). `path` is the folder asked about, below the mount.
bool isNetworkMount(const MountEntry& mount, const QString& path);

// The folder as the checks read it: absolute and clean (no link resolved).
QString standardizedFolder(const QString& path);

// A folder is accepted for a scan when its mount is a network mount, or else when it lies
// strictly inside a volumes root (Volumes::isUnderVolumesRoot); the home folder, the root and a
// volumes root alone are refused.
bool isNetworkLocation(const QString& path, const QList<MountEntry>& table);

// The name of a share trash folder: ".trashes", "$recycle.bin", "recycler", "#recycle", or a
// name that begins with ".trash-", compared lower-cased.
bool hasShareTrashName(const QString& name);

// A share trash folder: a trash name, directly at its mount's root or directly in the scan root.
bool isShareTrashFolder(const QString& folder, const QString& scanRoot, const QString& mountPoint);

// The key of `keys` that equals `path` or is followed in it by "/", the first in order; none.
std::optional<QString> trashFolderKey(const QString& path, const QStringList& keys);

} // namespace sz::shares
