/*
 * Decides from mount table entries and path text whether a folder is on a network share, and
 * recognizes share trash folders by name and place. The checks first find the mount that holds the
 * path and then judge that mount's type; no folder is opened or statted here, so a share that
 * hangs cannot block them.
 */
#include "tools/shares/ShareLocation.h"

#include "platform/PathStat.h"

#include <QDir>

namespace sz::shares {

namespace {

bool holds(const QString& mountPoint, const QString& path)
{
    if (mountPoint == path)
        return true;
    // The root already ends in the separator: the general test below would look for a "/" at index
    // 1 and refuse "/home".
    if (mountPoint == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    // "/mnt/nas" holds "/mnt/nas/a" but not "/mnt/nas2", where the character at index 8 is "2".
    return path.startsWith(mountPoint) && path.size() > mountPoint.size() && path.at(mountPoint.size()) == QLatin1Char('/');
}

} // namespace

bool isNetworkFileSystemType(const QString& t)
{
    static const QStringList types = {QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"), QStringLiteral("smb3"),
        QStringLiteral("fuse.rclone"), QStringLiteral("davfs"), QStringLiteral("fuse.sshfs"), QStringLiteral("ceph"),
        QStringLiteral("fuse.ceph-fuse"), QStringLiteral("glusterfs"), QStringLiteral("fuse.glusterfs")};
    return types.contains(t);
}

std::optional<MountEntry> containingMount(const QString& path, const QList<MountEntry>& table)
{
    const MountEntry* best = nullptr;
    // Of mounts on one place the one mounted last is what the path reaches: it covers the others.
    for (const MountEntry& e : table)
        if (holds(e.mountPoint, path) && (!best || e.mountPoint.size() >= best->mountPoint.size()))
            best = &e;
    if (!best)
        return std::nullopt;
    return *best;
}

bool isNetworkMount(const MountEntry& mount, const QString& path)
{
    if (isNetworkFileSystemType(mount.fsType))
        return true;
    if (mount.fsType != QLatin1String("fuse.gvfsd-fuse"))
        return false;
    // Only this user's GVfs: another user's remote places are not ours to clean.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || QDir::cleanPath(mount.mountPoint) != QDir::cleanPath(runtime + QStringLiteral("/gvfs")))
        return false;
    // GVfs mounts every backend below one FUSE folder; the first folder names the backend.
    if (!holds(mount.mountPoint, path) || path.size() <= mount.mountPoint.size() + 1)
        return false;
    // "/run/user/1000/gvfs/smb-share:server=nas/x" leaves "smb-share:server=nas" as the first
    // folder. The GVfs folder itself was refused above, as it belongs to no single backend.
    const QString below = path.mid(mount.mountPoint == QLatin1String("/") ? 1 : mount.mountPoint.size() + 1);
    const QString first = below.section(QLatin1Char('/'), 0, 0);
    static const QStringList backends = {QStringLiteral("smb-share:"), QStringLiteral("sftp:"), QStringLiteral("dav:"),
        QStringLiteral("ftp:"), QStringLiteral("nfs:"), QStringLiteral("afp-volume:")};
    for (const QString& b : backends)
        if (first.startsWith(b))
            return true;
    return false;
}

QString standardizedFolder(const QString& path)
{
    // Cleaned only: resolving links would ask the server, and this runs on the main thread. A
    // chosen folder that is itself a link is refused by the walk, which never follows one.
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

bool isNetworkLocation(const QString& path, const QList<MountEntry>& table)
{
    const QString p = standardizedFolder(path);
    const auto m = containingMount(p, table);
    return m && isNetworkMount(*m, p);
}

bool isNetworkFolder(const QString& path, quint64 device, const QList<MountEntry>& table)
{
    const QString p = QDir::cleanPath(path);
    QList<MountEntry> same;
    // Filtering by device before the longest match keeps a mount of another device on the same
    // path from answering for the opened folder.
    for (const MountEntry& e : table)
        if (e.major == pathstat::deviceMajor(device) && e.minor == pathstat::deviceMinor(device))
            same << e;
    const auto m = containingMount(p, same);
    return m && isNetworkMount(*m, p);
}

bool hasShareTrashName(const QString& name)
{
    const QString n = name.toLower();
    // The prefix covers the per-user folders, such as ".Trash-1000".
    return n == QLatin1String(".trashes") || n == QLatin1String("$recycle.bin") || n == QLatin1String("recycler")
        || n == QLatin1String("#recycle") || n.startsWith(QLatin1String(".trash-"));
}

bool isShareTrashFolder(const QString& folder, const QString& scanRoot, const QString& mountPoint)
{
    const QString clean = QDir::cleanPath(folder);
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || !hasShareTrashName(clean.mid(slash + 1)))
        return false;
    // The parent is never empty here, so a caller can pass an empty scan root to have only the
    // mount point tested.
    const QString parent = slash == 0 ? QStringLiteral("/") : clean.left(slash);
    return (!mountPoint.isEmpty() && parent == QDir::cleanPath(mountPoint)) || parent == QDir::cleanPath(scanRoot);
}

std::optional<QString> trashFolderKey(const QString& path, const QStringList& keys)
{
    // A key of "/" would hold every absolute path, so it is passed over. The first match wins, not
    // the longest, so the order of the keys matters when they nest.
    for (const QString& k : keys)
        if (holds(k, path) && k != QLatin1String("/"))
            return k;
    return std::nullopt;
}

} // namespace sz::shares
