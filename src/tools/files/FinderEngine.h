#pragma once

#include <stop_token>

#include "platform/MetadataQuery.h"
#include "tools/files/FileRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz::files {

// What the settings say when a typed minimum size was below the finder's own and was raised to it:
// "The minimum is 5 MB." in the interface language; nothing when the value stood.
QString minimumSizeNotice(int typedMB, int allowedMB);

// ---- Large files ----
namespace large {

// "largeFilesThresholdMB": below 1 gives 50, 1 to 10 give 10, larger values are used as they
// are (a value whose byte count does not fit is capped at the largest that does).
qint64 thresholdBytes(std::optional<qint64> storedMB);
// Inside /Applications or <home>/Applications, or inside any ".app" folder.
bool isApplicationPath(const QString& path, const QString& home);
// The category of a file's name, by its kind in the shared MIME database (core/FileKinds): the
// office kinds are documents; images, audio and plain texts fall under others here.
LargeFileType fileType(const QString& name);

// The query's results as categories in type order, each largest first (equal sizes keep the
// results' order); library, Trash, skipped and application paths left out.
QList<LargeFileCategory> buildCategories(const QList<MetadataItem>& results, const ScanScope& scope, bool autoSelect);

// The shown copy: `type` "all" or a raw value, a name search, a minimum size in MiB (0: any).
QList<LargeFileCategory> applyFilters(const QList<LargeFileCategory>& all, const QString& search, const QString& type, qint64 minSizeMiB);

// The settings sheet's rule for a new minimum size: 9 or less becomes 10.
int clampedThreshold(int mb);

} // namespace large

// ---- Old files ----
namespace old {

inline constexpr const char* kAnyFilter = "Todos"; // no filter, stored untranslated

// "oldFilesThresholdMB": below 1 gives 50, 1 to 5 give 5, larger are used as they are.
qint64 thresholdBytes(std::optional<qint64> storedMB);
struct AgeLimits {
    int oldMonths;
    int veryOldMonths;
};
// "oldFilesMonths" (below 1: 6) and "veryOldFilesMonths" (below 1: 12, and at least old + 1).
AgeLimits ageLimits(std::optional<qint64> oldMonths, std::optional<qint64> veryOldMonths);
struct CutOffs {
    QDateTime old;
    QDateTime veryOld;
};
// Calendar-month arithmetic in local time: 31 March minus one month is the last day of February
// at the same time of day.
std::optional<CutOffs> cutOffs(const QDateTime& now, const AgeLimits& limits);
// Strictly before the very-old cut-off: very old; else strictly before the old cut-off: old.
std::optional<OldFileCategoryType> classify(const QDateTime& changed, const CutOffs& cutOffs);
// The category of a file's name, by its kind in the shared MIME database (core/FileKinds): plain
// texts count as documents, programs (".app" bundles) as installers.
OldFileType fileType(const QString& name);

QList<OldFileCategory> buildCategories(const QList<MetadataItem>& results, const ScanScope& scope, const CutOffs& cutOffs);

struct Filters {
    QString ageGroup = QString::fromLatin1(kAnyFilter); // "Todos", "Muito Antigos", "Antigos" or their current texts
    QString fileType = QString::fromLatin1(kAnyFilter); // "Todos" or an OldFileType raw value
    QString search = {};
    OldFilesSortOption sort = OldFilesSortOption::sizeDesc;
};
QList<OldFileItem> sorted(QList<OldFileItem> items, OldFilesSortOption sort);
QList<OldFileCategory> applyFilters(const QList<OldFileCategory>& all, const Filters& filters);

// Whether removing the file earns the time capsule: very old, or changed over a year before now.
bool earnsTimeCapsule(const OldFileItem& item, const QDateTime& now);

// The settings sheet's rules. A new minimum size of 4 or less becomes 5. The month fields take
// at most kMaxMonths ("old after" one less), so that "very old" can always be one month more.
inline constexpr int kMaxMonths = 9999;
int clampedThreshold(int mb);
struct MonthSettings {
    int oldMonths;
    int veryOldMonths;
    friend bool operator==(const MonthSettings&, const MonthSettings&) = default;
};
// A new "old after" value: 0 or less becomes 1; a value that reaches "very old after" moves that
// one month past it.
MonthSettings afterOldMonthsEdit(int newOldMonths, int veryOldMonths);
// A new "very old after" value that is not past "old after" becomes "old after" + 1.
MonthSettings afterVeryOldMonthsEdit(int oldMonths, int newVeryOldMonths);

// "More Than 6 Months", "More Than 1 Year", "More Than 2 yr 6 mo", … in the current language.
QString ageThresholdText(qint64 months);
// A category's title with its threshold as the settings hold it now: "Old (More Than 6 Months)".
// Old: the stored months, at least 1; very old: at least one month more than old.
QString categoryTitle(OldFileCategoryType type, qint64 oldMonths, qint64 veryOldMonths);
// The rows of an expanded category: its files grouped by type in type order (videos first,
// others last), each group in the category's order.
QList<OldFileItem> groupedByType(const QList<OldFileItem>& items);

} // namespace old

// ---- Removal ----

struct TrashCandidate {
    QString path;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> changed; // as the scan saw it
};
struct TrashOutcome {
    QStringList trashed;      // in the order given
    QStringList failureLines; // "path: reason", in the order given
    QStringList failedPaths;  // the paths of those lines
    QStringList reasons;      // the reasons of those lines, in the interface language
    QStringList details;      // the system's own words for each of them, for the log (may be empty)
    QStringList gone;         // of those, the paths where nothing was left to move
};
// Moves each file to the Trash through FileOps, below the home folder only. A file that is no
// longer the regular file the scan saw (another size or change time, a link, gone) is left alone
// and reported. Blocking: call off the main thread.
TrashOutcome trashFiles(const QList<TrashCandidate>& candidates, const QString& home, std::stop_token stop = {});

} // namespace sz::files
