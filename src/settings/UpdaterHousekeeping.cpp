/*
 * Works out the updater's folders and log file, writes log lines and clears out leftover
 * downloads. The paths from updaterPaths feed the other functions, which do nothing for an empty
 * one.
 */
#include "settings/UpdaterHousekeeping.h"
#include "platform/PrivateFiles.h"

#include "platform/FileOps.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

namespace sz::settings {

UpdaterPaths updaterPaths(const Locations& locations)
{
    UpdaterPaths p;
    const QStringList cache = locations.resolve(QStringLiteral("~/Library/Caches/com.velkora.SorvanaZirezuv"));
    p.cacheRoot = cache.value(0);
    // Without this test an unresolved cache folder would give "/Updates" at the root of the file
    // system, and stale removal empties that folder.
    if (!p.cacheRoot.isEmpty())
        p.downloadFolder = p.cacheRoot + QStringLiteral("/Updates");
    p.archiveFolders = locations.resolve(QStringLiteral("~/Library/Application Support/SorvanaZirezuv/Updates"));
    const QStringList logs = locations.resolve(QStringLiteral("~/Library/Logs/SorvanaZirezuv"));
    if (!logs.isEmpty())
        p.logFile = logs.first() + QStringLiteral("/SorvanaUpdater.log");
    return p;
}

QByteArray updaterLogLine(const QDateTime& now, const QString& productName, const QString& context, const QString& description)
{
    // Converted to UTC first, so the fixed suffix holds: 14:30 at two hours ahead is written as
    // 12:30:00 +0000.
    const QString stamp = now.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
    return (QStringLiteral("[") + stamp + QStringLiteral("] [") + productName + QStringLiteral("] ") + context + QStringLiteral(": ")
        + description + QLatin1Char('\n'))
        .toUtf8();
}

void appendUpdaterLog(const QString& logFile, const QByteArray& line, qint64 limit)
{
    if (logFile.isEmpty())
        return;
    privatefiles::makeOwnFolder(QFileInfo(logFile).absolutePath());
    QFileInfo info(logFile);
    // The new line counts towards the limit: with a limit of 1000, a log of 990 bytes and a line
    // of 20 rotates first. One older log is kept.
    if (info.exists() && info.size() + line.size() > limit) {
        const QString older = logFile + QStringLiteral(".1");
        // QFile::rename does not overwrite, so the previous older log has to go first.
        QFile::remove(older);
        QFile::rename(logFile, older);
    }
    // A new log is created owner-only; one that exists keeps its mode where that is stricter.
    QFile f(logFile);
    // The line is written only if the file's mode could be narrowed.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && privatefiles::narrowFile(f.handle()))
        f.write(line);
}

namespace {

bool isArchive(const QString& name)
{
    // Only the part after the last dot counts: "a.tar.gz" is judged as "gz", and a name without a
    // dot is no archive.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString ext = name.mid(dot + 1).toLower();
    static const QStringList kExtensions{QStringLiteral("zip"), QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("tar"),
        QStringLiteral("gz"), QStringLiteral("deb")};
    return kExtensions.contains(ext);
}

// Removes the direct entries of `folder` (only the archives when asked) through a root opened on
// the folder itself, so nothing outside it can be reached and no link is followed.
int removeEntries(const QString& folder, bool onlyArchives)
{
    if (folder.isEmpty())
        return 0;
    const QFileInfo info(folder);
    // isDir() follows links, so a link to a folder needs the second test.
    if (!info.isDir() || info.isSymLink())
        return 0;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const FileOps::Root root(folder);
    if (!root.isOpen())
        return 0;
    int removed = 0;
    for (const QString& name : names) {
        if (onlyArchives && !isArchive(name))
            continue;
        // An entry that cannot be removed is left out of the count and does not stop the rest.
        if (root.removeItem(name).ok)
            ++removed;
    }
    return removed;
}

} // namespace

int removeStaleUpdateDownloads(const UpdaterPaths& paths)
{
    // The download folder is emptied completely; the archive folders lose only files with an
    // archive's extension.
    int removed = removeEntries(paths.downloadFolder, false);
    for (const QString& folder : paths.archiveFolders)
        removed += removeEntries(folder, true);
    return removed;
}

} // namespace sz::settings
