#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace sz {
class Locations;
}

namespace sz::settings {

// Where the updater keeps its files, all from the location map.
struct UpdaterPaths {
    QString cacheRoot;          // the program's cache folder: <cache>/com.velkora.SorvanaZirezuv
    QString downloadFolder;     // the update downloads in it: <cacheRoot>/Updates
    QStringList archiveFolders; // "Application Support/SorvanaZirezuv/Updates" as the map places it
    QString logFile;            // the updater log: <state>/SorvanaZirezuv/SorvanaUpdater.log
};
UpdaterPaths updaterPaths(const Locations& locations);

// The two kinds of updater error that the log records.
inline constexpr const char* kNoUpdateContext = "noUpdate";
inline constexpr const char* kAbortContext = "abort";

// "[2026-12-17 06:49:43 +0000] [Sorvana Dazovur] abort: <description>\n" (the date in UTC).
QByteArray updaterLogLine(const QDateTime& now, const QString& productName, const QString& context, const QString& description);

// The log's size limit: a line that would take the file past it first moves the file to
// "<log>.1" (replacing the older one), so at most one older file is kept.
inline constexpr qint64 kUpdaterLogLimit = 256 * 1024;

// Appends the line, creating the folders and (atomically) the file when missing. Failures lose
// the line silently. Blocking; one writer at a time (the manager's main thread).
void appendUpdaterLog(const QString& logFile, const QByteArray& line, qint64 limit = kUpdaterLogLimit);

// Removes what earlier updates left behind: every entry of the download folder, and the archives
// ("zip", "dmg", "pkg", "tar", "gz", "deb", by the last extension in any case) in the archive
// folders. Only there, through the guarded removal; never a shared temporary folder. Returns how
// many entries went. Blocking.
int removeStaleUpdateDownloads(const UpdaterPaths& paths);

} // namespace sz::settings
