#include "tools/shredder/ShredPaths.h"

#include <QDir>

#include <array>
#include <climits>
#include <cstdlib>

namespace sz::shredder::paths {

QString standardized(const QString& path)
{
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

namespace {

// realpath() of an existing folder; nothing when it cannot be resolved.
QString resolvedFolder(const QString& folder)
{
    char buffer[PATH_MAX];
    const QByteArray native = QFile::encodeName(folder);
    if (!::realpath(native.constData(), buffer))
        return {};
    return QFile::decodeName(buffer);
}

} // namespace

QString canonical(const QString& path)
{
    const QString clean = standardized(path);
    if (clean.isEmpty() || clean == QLatin1String("/"))
        return clean;
    // Resolve the deepest folder above the entry that exists; keep the rest as written.
    QString head = clean;
    QString tail;
    while (true) {
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        const QString name = head.mid(slash + 1);
        tail = tail.isEmpty() ? name : name + QLatin1Char('/') + tail;
        head = slash <= 0 ? QStringLiteral("/") : head.left(slash);
        const QString resolved = resolvedFolder(head);
        if (!resolved.isEmpty())
            return resolved == QLatin1String("/") ? QString(QLatin1Char('/') + tail) : QString(resolved + QLatin1Char('/') + tail);
        if (head == QLatin1String("/"))
            return clean;
    }
}

bool isSameOrInside(const QString& path, const QString& folder)
{
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == folder || (path.startsWith(folder) && path.size() > folder.size() && path.at(folder.size()) == QLatin1Char('/'));
}

bool isProtectedSystemPath(const QString& rawPath, const QString& home)
{
    const QString path = standardized(rawPath);
    if (path.isEmpty())
        return false;
    // Exact locations: the tree's root, the start-up volume of a Mac, the folder of homes and
    // the user's own home (their contents are the user's to choose).
    static const std::array<const char*, 3> kExact = {"/", "/Volumes/Macintosh HD", "/home"};
    for (const char* exact : kExact)
        if (path == QLatin1String(exact))
            return true;
    const QString cleanHome = standardized(home);
    if (!cleanHome.isEmpty() && path == cleanHome)
        return true;

    // Volumes mounted for the user live below /run/media/<user>/; they are data, not system.
    if (path.startsWith(QLatin1String("/run/media/")) && path.count(QLatin1Char('/')) >= 4)
        return false;

    static const std::array<const char*, 16> kRoots = {// macOS
        "/System", "/bin", "/sbin", "/usr", "/private", "/Library/Apple", "/Applications",
        // Linux (the "lib…" folders follow below)
        "/etc", "/boot", "/var", "/opt", "/srv", "/proc", "/sys", "/dev", "/run"};
    for (const char* root : kRoots)
        if (isSameOrInside(path, QLatin1String(root)))
            return true;
    // Every top-level "lib…" folder: /lib, /lib32, /lib64, /libx32 and distribution ones.
    const int second = path.indexOf(QLatin1Char('/'), 1);
    const QString first = path.mid(1, second < 0 ? -1 : second - 1);
    return first.startsWith(QLatin1String("lib"));
}

bool isBackupOrSnapshotPath(const QString& path)
{
    const QString lower = path.toLower();
    static const std::array<const char*, 5> kFragments = {
        "/.snapshots/", "/.snapshot/", "/.timemachine/", "/backups.backupdb/", "mobilebackups"};
    for (const char* f : kFragments)
        if (lower.contains(QLatin1String(f)))
            return true;
    return false;
}

bool isUserDataPath(const QString& path)
{
    const QString lower = path.toLower();
    static const std::array<const char*, 5> kFragments = {"/library/", "/application support/", "/documents/", "/desktop/", "/downloads/"};
    for (const char* f : kFragments)
        if (lower.contains(QLatin1String(f)))
            return true;
    return false;
}

} // namespace sz::shredder::paths
