/*
 * Walks one folder tree and sorts what it meets into findings, duplicate candidates, trash totals
 * and folders left alone. scanRoot holds access to the folder while a one-shot Walker runs;
 * foldersize::measure calls back through take, and classifyEntry sends an entry to a trash total,
 * to the list of ignored folders or to classify. Results build up in m_result, except that trash
 * totals wait in m_trash until the walk ends. The trash logic relies on a folder being offered
 * before its contents. isSensitiveFolder and compatibilityMetadataCategory judge from their
 * arguments alone.
 */
#include "tools/shares/ShareWalk.h"

#include "platform/FolderBookmark.h"
#include "platform/FolderSize.h"
#include "tools/shares/ShareLocation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

namespace sz::shares {

namespace {

// Compared with a lower-cased folder name, so an entry must be lower case to match.
const QSet<QString>& sensitiveNames()
{
    static const QSet<QString> s = {QStringLiteral(".git"), QStringLiteral(".svn"), QStringLiteral("backups"),
        QStringLiteral("time machine"), QStringLiteral("snapshots"), QStringLiteral("@eadir"), QStringLiteral("#recycle"),
        QStringLiteral("home"), QStringLiteral("users"), QStringLiteral("private"), QStringLiteral("library"), QStringLiteral("database"),
        QStringLiteral("databases"), QStringLiteral("postgres"), QStringLiteral("mysql"), QStringLiteral("mariadb"),
        QStringLiteral("mongodb"), QStringLiteral("redis"), QStringLiteral("sqlite"), QStringLiteral("podman"), QStringLiteral("docker"),
        QStringLiteral("containers"), QStringLiteral("container"), QStringLiteral("vms"), QStringLiteral("vm"),
        QStringLiteral("virtual machines"), QStringLiteral("ix-applications"), QStringLiteral("portainer"), QStringLiteral("stacks"),
        QStringLiteral("appdata"), QStringLiteral("compose")};
    return s;
}

// Parents that make a config folder sensitive. Each is itself in sensitiveNames, so a walk with
// protection on stops above such a config folder; this set matters when the chosen root already
// lies below one of these parents.
const QSet<QString>& containerNames()
{
    static const QSet<QString> s = {QStringLiteral("appdata"), QStringLiteral("docker"), QStringLiteral("podman"),
        QStringLiteral("containers"), QStringLiteral("container"), QStringLiteral("compose"), QStringLiteral("stacks"),
        QStringLiteral("portainer"), QStringLiteral("ix-applications"), QStringLiteral("vms"), QStringLiteral("vm"),
        QStringLiteral("virtual machines")};
    return s;
}

// Case-sensitive, unlike the other name tests here, and asked about non-folders alone: a folder
// called .Trashes gets no junk finding.
bool isJunkName(std::string_view n) { return n == ".DS_Store" || n == ".Trashes" || n == ".fseventsd" || n == ".Spotlight-V100"; }

// The walk is the one folder walk of the program (platform/FolderSize.h): folders read on
// descriptors, a bounded number of them open however deep the share, no link followed, no other
// mount entered. Its filter sees every entry once, each folder's entries before what its
// sub-folders hold, and decides which folders are entered.
class Walker {
public:
    Walker(const QString& root, const WalkOptions& o, std::stop_token stop)
        : m_root(root),
          m_o(o),
          m_stop(std::move(stop)),
          m_nowMs(QDateTime::currentMSecsSinceEpoch())
    {
    }

    // Good for one call, since m_result is moved out at the end. A root that cannot be opened
    // returns the untouched r.
    NetworkRootScanResult run()
    {
        NetworkRootScanResult r;
        // A sensitive root counts as accessible and names itself as ignored, which tells it apart
        // from a folder that could not be reached.
        if (m_o.ignoreSensitiveFolders && isSensitiveFolder(m_root)) {
            r.isAccessible = true;
            r.ignoredProtectedFolders = {m_root};
            return r;
        }
        foldersize::Rule rule;
        rule.filter = [this](const foldersize::Entry& e) { return take(e); };
        m_lastEntry = std::chrono::steady_clock::now();
        // The chosen folder itself is opened without following a link: a link is no folder here.
        const foldersize::Result walked = foldersize::measure(m_root, rule, m_stop);
        if (!walked.opened)
            return r;
        m_result.isAccessible = true;
        m_result.items.append(makeNetworkTrashItems(m_trash));
        return std::move(m_result);
    }

private:
    foldersize::Take take(const foldersize::Entry& e)
    {
        // The time since the walk last handed over an entry went to reading this one's metadata
        // (and, now and then, the listing of its folder): what a slow share makes the user wait.
        const auto now = std::chrono::steady_clock::now();
        m_result.metadataWaitTime += std::max(0.0, std::chrono::duration<double>(now - m_lastEntry).count());
        const foldersize::Take t = e.depth == 0 ? foldersize::Take::prune : classifyEntry(e);
        // Restarted after the judging, so that time spent in classifyEntry is not booked as
        // waiting for the share.
        m_lastEntry = std::chrono::steady_clock::now();
        return t;
    }

    foldersize::Take classifyEntry(const foldersize::Entry& e)
    {
        using foldersize::Kind;
        using foldersize::Take;
        if (e.kind == Kind::link && m_o.skipSymlinks)
            return Take::pass;
        const bool isDir = e.kind == Kind::folder;
        const qint64 size = qint64(e.size);
        const std::string path = e.path();
        const QString qpath = QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));

        // Comes before the name and size tests, so a file inside a trash folder adds to that
        // folder's total alone and never becomes junk, large or a candidate. Sub-folders do not
        // raise itemCount.
        if (!m_trashKeys.isEmpty()) {
            if (const auto key = trashFolderKey(qpath, m_trashKeys)) {
                if (!isDir) {
                    NetworkTrashAccumulator& a = m_trash[*key];
                    a.sizeBytes += size;
                    a.itemCount += 1;
                    ++m_result.fileCount;
                }
                return Take::count;
            }
        }
        if (isDir) {
            // A folder on another mount is never entered (the walk sees to it); it is still
            // judged here, so a trash or sensitive folder there is reported as such.
            if (isShareTrashFolder(qpath, m_root, m_o.mountPoint)) {
                NetworkTrashAccumulator a;
                a.path = qpath;
                a.name = QFile::decodeName(QByteArray(e.name.data(), qsizetype(e.name.size())));
                // Identity and time of the folder itself, which the emptying guard compares with
                // the folder as it is then.
                a.resourceIdentifier = resourceIdentifierText(e.device, e.inode);
                a.modifiedNs = e.modifiedNs;
                m_trash.insert(qpath, a);
                if (!m_trashKeys.contains(qpath))
                    m_trashKeys.append(qpath);
                return Take::count;
            }
            // Must follow the trash test: a name such as #recycle is in the sensitive list too,
            // and pruning it first would leave a real trash folder without a total.
            if (m_o.ignoreSensitiveFolders && isSensitiveFolder(qpath)) {
                m_result.ignoredProtectedFolders.append(qpath);
                return Take::prune;
            }
            return Take::count;
        }
        ++m_result.fileCount;
        classify(qpath, e, size);
        return Take::count;
    }

    // Junk and metadata end the judging, even when the findings are full, so such a file never
    // turns into a duplicate candidate. A large file goes on: one of 150000000 bytes is both a
    // large finding and a candidate.
    void classify(const QString& qpath, const foldersize::Entry& e, qint64 size)
    {
        const std::optional<QString> id = resourceIdentifierText(e.device, e.inode);
        const std::optional<qint64> mtime = qint64(e.modifiedNs);
        auto findingRoom = [this] { return m_findings < kWalkFindingLimit; };
        // Does not check the limit itself; callers ask findingRoom first. Junk, metadata and large
        // files share that one limit, while candidates and trash items stay outside it.
        auto add = [&](NetworkFileCategory c, bool selected) {
            NetworkFileItem i = makeItem(qpath, size, c, id, mtime);
            i.isSelected = selected;
            m_result.items.append(std::move(i));
            ++m_findings;
        };
        if (isJunkName(e.name)) {
            if (findingRoom())
                add(NetworkFileCategory::junk, true);
            return;
        }
        if (m_o.detectCrossPlatformJunk) {
            const QString qname = QFile::decodeName(QByteArray(e.name.data(), qsizetype(e.name.size())));
            if (compatibilityMetadataCategory(qname, mtime, m_o.remoteVolume, m_nowMs)) {
                if (findingRoom())
                    add(NetworkFileCategory::compatibilityMetadata, false);
                return;
            }
        }
        // Both size bounds are exclusive: 1000000 bytes is no candidate, 1000001 is.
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
    // One moment for the whole walk, so the age limit does not shift while a slow share is read.
    qint64 m_nowMs;
    std::chrono::steady_clock::time_point m_lastEntry;
    int m_findings = 0;
    NetworkRootScanResult m_result;
    // Keyed by the trash folder's path; m_trashKeys holds the same paths for trashFolderKey, so
    // the two must grow together.
    QMap<QString, NetworkTrashAccumulator> m_trash;
    QStringList m_trashKeys;
};

} // namespace

// Judges by the last part of the path, ignoring case, and for a few ambiguous names by the folders
// above it. "/" has no parts and is not sensitive.
bool isSensitiveFolder(const QString& path)
{
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    const QString name = parts.last().toLower();
    // Takes in the whole path, including folders above the scanned root. "/srv/docker/config"
    // gives srv and docker, so config is sensitive; "/srv/site/config" is not.
    QSet<QString> parents;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        parents.insert(parts.at(i).toLower());
    if (sensitiveNames().contains(name))
        return true;
    if (name == QLatin1String("config") || name == QLatin1String("configs"))
        return parents.intersects(containerNames());
    // No parents means the folder sits directly under "/": "/apps" is sensitive, "/mnt/apps" is
    // not.
    if (name == QLatin1String("apps"))
        return parents.isEmpty() || parents.contains(QStringLiteral("system")) || parents.contains(QStringLiteral("library"))
            || parents.contains(QStringLiteral("applications")) || parents.contains(QStringLiteral("home"))
            || parents.contains(QStringLiteral("users"));
    if (name == QLatin1String("system"))
        return parents.isEmpty() || parents.contains(QStringLiteral("library")) || parents.contains(QStringLiteral("private"))
            || parents.contains(QStringLiteral("system"));
    return false;
}

std::optional<NetworkFileCategory> compatibilityMetadataCategory(
    const QString& name, std::optional<qint64> modifiedNs, bool isRemoteVolume, qint64 nowMs)
{
    const QString n = name.toLower();
    const bool candidate = n == QLatin1String("thumbs.db") || n == QLatin1String("desktop.ini") || n == QLatin1String(".directory")
        || (isRemoteVolume && (n == QLatin1String(".appledouble") || n.startsWith(QLatin1String("._"))));
    // Without a time the age cannot be shown, so the file is not offered.
    if (!candidate || !modifiedNs)
        return std::nullopt;
    // Nanoseconds are brought down to milliseconds to match nowMs. The limit is 604800000 ms
    // before now: with nowMs at 1000000000, a file modified at 395200000 ms still qualifies and
    // one a millisecond later does not.
    if (*modifiedNs / 1000000 > nowMs - kMetadataAgeSeconds * 1000)
        return std::nullopt;
    return NetworkFileCategory::compatibilityMetadata;
}

// The walk goes ahead even when access was not granted; only a successful start is paired with a
// stop, after the walk has finished.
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
