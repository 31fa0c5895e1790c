#include "tools/shares/ShareWalk.h"

#include "platform/FolderBookmark.h"
#include "tools/shares/ShareLocation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::shares {

namespace {

const QSet<QString>& sensitiveNames()
{
    static const QSet<QString> s = {QStringLiteral(".git"), QStringLiteral(".svn"), QStringLiteral("backups"), QStringLiteral("time machine"),
        QStringLiteral("snapshots"), QStringLiteral("@eadir"), QStringLiteral("#recycle"), QStringLiteral("home"), QStringLiteral("users"),
        QStringLiteral("private"), QStringLiteral("library"), QStringLiteral("database"), QStringLiteral("databases"), QStringLiteral("postgres"),
        QStringLiteral("mysql"), QStringLiteral("mariadb"), QStringLiteral("mongodb"), QStringLiteral("redis"), QStringLiteral("sqlite"),
        QStringLiteral("podman"), QStringLiteral("docker"), QStringLiteral("containers"), QStringLiteral("container"), QStringLiteral("vms"),
        QStringLiteral("vm"), QStringLiteral("virtual machines"), QStringLiteral("ix-applications"), QStringLiteral("portainer"),
        QStringLiteral("stacks"), QStringLiteral("appdata"), QStringLiteral("compose")};
    return s;
}

const QSet<QString>& containerNames()
{
    static const QSet<QString> s = {QStringLiteral("appdata"), QStringLiteral("docker"), QStringLiteral("podman"), QStringLiteral("containers"),
        QStringLiteral("container"), QStringLiteral("compose"), QStringLiteral("stacks"), QStringLiteral("portainer"),
        QStringLiteral("ix-applications"), QStringLiteral("vms"), QStringLiteral("vm"), QStringLiteral("virtual machines")};
    return s;
}

bool isJunkName(const char* n)
{
    return std::strcmp(n, ".DS_Store") == 0 || std::strcmp(n, ".Trashes") == 0 || std::strcmp(n, ".fseventsd") == 0
        || std::strcmp(n, ".Spotlight-V100") == 0;
}

qint64 nsOf(const struct timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

class Walker {
public:
    Walker(const QString& root, const WalkOptions& o, std::stop_token stop)
        : m_root(root), m_o(o), m_stop(std::move(stop)), m_nowMs(QDateTime::currentMSecsSinceEpoch())
    {
    }

    NetworkRootScanResult run()
    {
        NetworkRootScanResult r;
        if (m_o.ignoreSensitiveFolders && isSensitiveFolder(m_root)) {
            r.isAccessible = true;
            r.ignoredProtectedFolders = {m_root};
            return r;
        }
        const QByteArray encoded = QFile::encodeName(m_root);
        // The chosen folder itself is opened without following a link: a link is no folder here.
        const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return r;
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return r;
        }
        DIR* probe = ::fdopendir(::dup(fd));
        if (!probe) {
            ::close(fd);
            return r;
        }
        ::closedir(probe);
        m_device = st.st_dev;
        m_result.isAccessible = true;
        walk(fd, encoded.toStdString());
        ::close(fd);
        m_result.items.append(makeNetworkTrashItems(m_trash));
        return std::move(m_result);
    }

private:
    bool stopped()
    {
        if (!m_stopped && m_stop.stop_requested())
            m_stopped = true;
        return m_stopped;
    }

    // The names of one folder, in byte order; the descriptor stays open for the entries' reads.
    static std::vector<std::string> names(int fd)
    {
        std::vector<std::string> out;
        const int copy = ::dup(fd);
        if (copy < 0)
            return out;
        DIR* d = ::fdopendir(copy);
        if (!d) {
            ::close(copy);
            return out;
        }
        while (dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            out.emplace_back(e->d_name);
        }
        ::closedir(d);
        std::sort(out.begin(), out.end());
        return out;
    }

    void walk(int dirFd, const std::string& dirPath)
    {
        for (const std::string& name : names(dirFd)) {
            if (stopped())
                return;
            const std::string path = dirPath + '/' + name;
            struct stat st {};
            const auto t0 = std::chrono::steady_clock::now();
            const bool known = ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            m_result.metadataWaitTime += std::max(0.0, waited);
            if (known && S_ISLNK(st.st_mode) && m_o.skipSymlinks)
                continue;
            const bool isDir = known && S_ISDIR(st.st_mode);
            const qint64 size = known ? qint64(st.st_size) : 0;
            const QString qpath = QFile::decodeName(QByteArray::fromStdString(path));

            if (!m_trashKeys.isEmpty()) {
                if (const auto key = trashFolderKey(qpath, m_trashKeys)) {
                    if (isDir) {
                        descend(dirFd, name, path, st);
                    } else {
                        NetworkTrashAccumulator& a = m_trash[*key];
                        a.sizeBytes += size;
                        a.itemCount += 1;
                        ++m_result.fileCount;
                    }
                    continue;
                }
            }
            if (isDir) {
                if (isShareTrashFolder(qpath, m_root, m_o.mountPoint)) {
                    NetworkTrashAccumulator a;
                    a.path = qpath;
                    a.name = QFile::decodeName(QByteArray::fromStdString(name));
                    a.resourceIdentifier = resourceIdentifierText(st.st_dev, st.st_ino);
                    a.modifiedNs = nsOf(st.st_mtim);
                    m_trash.insert(qpath, a);
                    if (!m_trashKeys.contains(qpath))
                        m_trashKeys.append(qpath);
                    descend(dirFd, name, path, st);
                } else if (m_o.ignoreSensitiveFolders && isSensitiveFolder(qpath)) {
                    m_result.ignoredProtectedFolders.append(qpath);
                } else {
                    descend(dirFd, name, path, st);
                }
                continue;
            }
            ++m_result.fileCount;
            classify(qpath, name, known, st, size);
        }
    }

    void descend(int dirFd, const std::string& name, const std::string& path, const struct stat& st)
    {
        // Never into another mount: a folder on another device is left alone.
        if (st.st_dev != m_device || stopped())
            return;
        const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat now {};
        if (::fstat(fd, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
            walk(fd, path);
        ::close(fd);
    }

    void classify(const QString& qpath, const std::string& name, bool known, const struct stat& st, qint64 size)
    {
        const std::optional<QString> id = known ? std::optional<QString>(resourceIdentifierText(st.st_dev, st.st_ino)) : std::nullopt;
        const std::optional<qint64> mtime = known ? std::optional<qint64>(nsOf(st.st_mtim)) : std::nullopt;
        auto findingRoom = [this] { return m_findings < kWalkFindingLimit; };
        auto add = [&](NetworkFileCategory c, bool selected) {
            NetworkFileItem i = makeItem(qpath, size, c, id, mtime);
            i.isSelected = selected;
            m_result.items.append(std::move(i));
            ++m_findings;
        };
        if (isJunkName(name.c_str())) {
            if (findingRoom())
                add(NetworkFileCategory::junk, true);
            return;
        }
        if (m_o.detectCrossPlatformJunk) {
            const QString qname = QFile::decodeName(QByteArray::fromStdString(name));
            if (compatibilityMetadataCategory(qname, mtime, m_o.remoteVolume && known, m_nowMs)) {
                if (findingRoom())
                    add(NetworkFileCategory::compatibilityMetadata, false);
                return;
            }
        }
        if (size <= kDuplicateCandidateSize)
            return;
        if (size > kLargeFileSize && findingRoom())
            add(NetworkFileCategory::large, false);
        if (m_result.duplicateCandidates.size() < kWalkCandidateLimit)
            m_result.duplicateCandidates.append(makeItem(qpath, size, NetworkFileCategory::duplicates, id, mtime));
    }

    QString m_root;
    WalkOptions m_o;
    std::stop_token m_stop;
    qint64 m_nowMs;
    dev_t m_device = 0;
    bool m_stopped = false;
    int m_findings = 0;
    NetworkRootScanResult m_result;
    QMap<QString, NetworkTrashAccumulator> m_trash;
    QStringList m_trashKeys;
};

} // namespace

bool isSensitiveFolder(const QString& path)
{
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    const QString name = parts.last().toLower();
    QSet<QString> parents;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        parents.insert(parts.at(i).toLower());
    if (sensitiveNames().contains(name))
        return true;
    if (name == QLatin1String("config") || name == QLatin1String("configs"))
        return parents.intersects(containerNames());
    if (name == QLatin1String("apps"))
        return parents.isEmpty() || parents.contains(QStringLiteral("system")) || parents.contains(QStringLiteral("library"))
            || parents.contains(QStringLiteral("applications")) || parents.contains(QStringLiteral("home")) || parents.contains(QStringLiteral("users"));
    if (name == QLatin1String("system"))
        return parents.isEmpty() || parents.contains(QStringLiteral("library")) || parents.contains(QStringLiteral("private"))
            || parents.contains(QStringLiteral("system"));
    return false;
}

std::optional<NetworkFileCategory> compatibilityMetadataCategory(const QString& name, std::optional<qint64> modifiedNs,
    bool isRemoteVolume, qint64 nowMs)
{
    const QString n = name.toLower();
    const bool candidate = n == QLatin1String("thumbs.db") || n == QLatin1String("desktop.ini") || n == QLatin1String(".directory")
        || (isRemoteVolume && (n == QLatin1String(".appledouble") || n.startsWith(QLatin1String("._"))));
    if (!candidate || !modifiedNs)
        return std::nullopt;
    if (*modifiedNs / 1000000 > nowMs - kMetadataAgeSeconds * 1000)
        return std::nullopt;
    return NetworkFileCategory::compatibilityMetadata;
}

NetworkRootScanResult scanRoot(const QString& root, const WalkOptions& options, std::stop_token stop)
{
    const QString clean = QDir::cleanPath(root);
    const bool granted = FolderBookmark::startAccessing(clean);
    NetworkRootScanResult r = Walker(clean, options, std::move(stop)).run();
    if (granted)
        FolderBookmark::stopAccessing(clean);
    return r;
}

} // namespace sz::shares
