#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

namespace sz {
class Clock;
}

namespace sz::caches {

struct Measurement {
    qint64 bytes = 0; // the size of the entries that count, by the one folder measure (platform/FolderSize.h)
    int count = 0;    // entries below a folder that count (files and folders; under a minimum age that
                      // is not a whole unit, files only), or 1 for a file
    bool timedOut = false;
    // A whole unit held an entry younger than the minimum age: it measures nothing.
    bool hasRecentContent = false;
    // "<place>: <reason>" when it measured nothing because it could not be read (the folder could
    // not be opened, or nothing in it could): not known to be empty. Empty otherwise.
    QString unreadable;
};

struct MeasureOptions {
    std::optional<int> minimumAgeDays;
    std::optional<double> timeLimitSeconds;
    // Measure as one unit: any entry younger than the minimum age makes the whole measure 0.
    bool wholeUnit = false;
    // Folders below the measured one that are other mounts (a bind mount of the same device
    // too, which no device number tells): never entered, as a removal never enters them.
    QStringList otherMounts;
};

// The cutoff of a minimum age: `days` calendar days before now.
QDateTime ageCutoffDate(int days, const QDateTime& now);

// How much the file or folder at `path` holds, by the program's one folder measure
// (platform/FolderSize.h), so a folder shows the same size here as in every other tool: the
// apparent size of what lies below, a file with several names (hard links) once, no symbolic
// link followed (a link is an entry, never what it names), no other mount entered (another device, a bind mount,
// or a folder of `otherMounts`), unreadable folders passed over. Homebrew's lock folders and
// unfinished downloads never count. Content modified after the cutoff of the minimum age does
// not count. When the time limit passes (read from `clock` once per entry) the result is (0, 0)
// with `timedOut`. A stop request ends the walk with what it has, marked `timedOut` too, so it is
// never taken for a full measure.
Measurement measureSize(const QString& path, const MeasureOptions& options, const Clock& clock, std::stop_token stop = {});

// The same measure of one folder, walked by `threads` threads at once (its sub-folders shared out
// as they are found). Same rules and result.
Measurement measureSizeParallel(
    const QString& path, const MeasureOptions& options, const Clock& clock, int threads, std::stop_token stop = {});

} // namespace sz::caches
