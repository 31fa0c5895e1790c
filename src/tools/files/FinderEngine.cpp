/*
 * Turns the results of a file metadata query into the large-file and old-file lists, narrows them
 * for display and moves chosen files to the Trash. For either list, buildCategories makes the full
 * result and applyFilters derives a shown copy from it that keeps the ids. Old files need two
 * steps first: ageLimits settles the month counts, and cutOffs turns them into the dates that
 * classify compares with. The list functions keep nothing between calls. trashFiles compares each
 * file with the size and change time recorded for it before moving it.
 */
#include "tools/files/FinderEngine.h"

#include "core/FileKinds.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/FileOps.h"
#include "platform/PathStat.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>

namespace sz::files {

namespace {

// Callers pass positive counts; only the upper end is guarded here. The test divides the limit
// instead of multiplying mb, because signed overflow is undefined. The cap is the largest whole
// number of MiB that fits, 8796093022207.
qint64 mibToBytes(qint64 mb)
{
    constexpr qint64 kMiB = 1048576;
    if (mb > std::numeric_limits<qint64>::max() / kMiB)
        return (std::numeric_limits<qint64>::max() / kMiB) * kMiB;
    return mb * kMiB;
}

} // namespace

// ---- Large files ----

qint64 large::thresholdBytes(std::optional<qint64> storedMB)
{
    const qint64 m = storedMB.value_or(0);
    return mibToBytes(m < 1 ? 50 : m <= 10 ? 10 : m);
}

bool large::isApplicationPath(const QString& path, const QString& home)
{
    const QString p = QDir::cleanPath(path);
    // The slash is added before the prefix test so that only whole folder names match:
    // /Applications/Tool counts, /ApplicationsOld/tool does not. The path and the home folder both
    // went through cleanPath, so doubled slashes do not upset the comparison.
    for (const QString& root : {QStringLiteral("/Applications"), QString(QDir::cleanPath(home) + QStringLiteral("/Applications"))})
        if (p == root || p.startsWith(root + QLatin1Char('/')))
            return true;
    // The last component is tested too, so a bundle itself is left out as well as what lies inside
    // it, wherever it is stored.
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part.toLower().endsWith(QLatin1String(".app")))
            return true;
    return false;
}

LargeFileType large::fileType(const QString& name)
{
    switch (fileKind(name)) {
    case FileKind::video: return LargeFileType::videos;
    case FileKind::installer: return LargeFileType::installers;
    case FileKind::archive: return LargeFileType::archives;
    case FileKind::document:
    case FileKind::spreadsheet:
    case FileKind::presentation: return LargeFileType::documents;
    default: return LargeFileType::others;
    }
}

QList<LargeFileCategory> large::buildCategories(const QList<MetadataItem>& results, const ScanScope& scope, bool autoSelect)
{
    QHash<LargeFileType, QList<LargeFileItem>> byType;
    for (const MetadataItem& r : results) {
        if (r.path.isEmpty() || r.name.isEmpty())
            continue;
        if (isExcludedPath(r.path, scope) || isApplicationPath(r.path, scope.home))
            continue;
        byType[fileType(r.name)].append(LargeFileItem{QUuid::createUuid(), r.path, r.name, r.sizeBytes, r.contentChangeDate, autoSelect});
    }
    QList<LargeFileCategory> out;
    for (LargeFileType t : allLargeFileTypes()) {
        auto it = byType.find(t);
        if (it == byType.end() || it->isEmpty())
            continue;
        std::stable_sort(it->begin(), it->end(), [](const auto& a, const auto& b) { return a.sizeBytes > b.sizeBytes; });
        out.append(LargeFileCategory{QUuid::createUuid(), t, *it});
    }
    return out;
}

QList<LargeFileCategory> large::applyFilters(
    const QList<LargeFileCategory>& all, const QString& search, const QString& type, qint64 minSizeMiB)
{
    QList<LargeFileCategory> out;
    const qint64 minBytes = minSizeMiB > 0 ? mibToBytes(minSizeMiB) : 0;
    for (const LargeFileCategory& c : all) {
        if (type != QLatin1String("all") && rawValue(c.type) != type)
            continue;
        // The copy keeps the category's id, and its items keep theirs, so a selection made on the
        // shown list can be carried back to the full one.
        LargeFileCategory copy{c.id, c.type, {}};
        for (const LargeFileItem& i : c.items) {
            if (!search.isEmpty() && !containsIgnoringCase(i.name, search))
                continue;
            if (minBytes > 0 && i.sizeBytes < minBytes)
                continue;
            copy.items.append(i);
        }
        if (!copy.items.isEmpty())
            out.append(std::move(copy));
    }
    return out;
}

// ---- Old files ----

qint64 old::thresholdBytes(std::optional<qint64> storedMB)
{
    const qint64 m = storedMB.value_or(0);
    return mibToBytes(m < 1 ? 50 : m <= 5 ? 5 : m);
}

old::AgeLimits old::ageLimits(std::optional<qint64> oldMonths, std::optional<qint64> veryOldMonths)
{
    constexpr qint64 kMax = 12 * 10000; // ten thousand years: beyond any file's date
    // Clamping is done in 64 bits before the cast, so a huge stored number cannot wrap in the int.
    const int o = int(std::clamp<qint64>(oldMonths.value_or(0) >= 1 ? *oldMonths : 6, 1, kMax));
    int v = int(std::clamp<qint64>(veryOldMonths.value_or(0) >= 1 ? *veryOldMonths : 12, 1, kMax + 1));
    // The very-old limit must lie further back than the old one, or classify could never answer
    // old. With 12 stored for old and nothing for very old, both come to 12 and v becomes 13.
    if (v <= o)
        v = o + 1;
    return {o, v};
}

// Subtracting many months can leave the range QDateTime can represent. The result is then empty,
// so that no file is ever compared with an invalid date.
std::optional<old::CutOffs> old::cutOffs(const QDateTime& now, const AgeLimits& limits)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime o = local.addMonths(-limits.oldMonths);
    const QDateTime v = local.addMonths(-limits.veryOldMonths);
    if (!o.isValid() || !v.isValid())
        return std::nullopt;
    return CutOffs{o, v};
}

std::optional<OldFileCategoryType> old::classify(const QDateTime& changed, const CutOffs& c)
{
    // The earlier date is tested first, because a very old file also lies before the old cut-off
    // and would otherwise land in the wrong group. With limits of 6 and 12 months, a change 14
    // months ago is very old, 8 months ago is old, and 3 months ago gives no group.
    if (changed < c.veryOld)
        return OldFileCategoryType::veryOld;
    if (changed < c.old)
        return OldFileCategoryType::old;
    return std::nullopt;
}

OldFileType old::fileType(const QString& name)
{
    const FileKind kind = fileKind(name);
    if (isDocumentKind(kind))
        return OldFileType::documents;
    switch (kind) {
    case FileKind::video: return OldFileType::videos;
    case FileKind::installer:
    case FileKind::application: return OldFileType::installers;
    case FileKind::archive: return OldFileType::archives;
    case FileKind::image: return OldFileType::images;
    case FileKind::audio: return OldFileType::audio;
    default: return OldFileType::others;
    }
}

QList<OldFileCategory> old::buildCategories(const QList<MetadataItem>& results, const ScanScope& scope, const CutOffs& cut)
{
    // Indexed by the enum's integer value, so OldFileCategoryType has to keep its two values at 0
    // and 1.
    QList<OldFileItem> groups[2];
    for (const MetadataItem& r : results) {
        // A result without a change date cannot be given an age and is left out; the large list
        // keeps such files.
        if (r.path.isEmpty() || r.name.isEmpty() || isExcludedPath(r.path, scope) || !r.contentChangeDate)
            continue;
        const auto group = classify(*r.contentChangeDate, cut);
        if (!group)
            continue;
        groups[int(*group)].append(
            OldFileItem{QUuid::createUuid(), r.path, r.name, r.sizeBytes, *r.contentChangeDate, false, *group, fileType(r.name)});
    }
    QList<OldFileCategory> out;
    for (OldFileCategoryType t : {OldFileCategoryType::veryOld, OldFileCategoryType::old}) {
        QList<OldFileItem>& items = groups[int(t)];
        if (items.isEmpty())
            continue;
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.sizeBytes > b.sizeBytes; });
        out.append(OldFileCategory{QUuid::createUuid(), t, items});
    }
    return out;
}

QList<OldFileItem> old::sorted(QList<OldFileItem> items, OldFilesSortOption sort)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The name comparisons hold the collator by reference, so it has to live until the sort is
    // done. Each comparison is strict, as stable_sort requires, and ties keep the order they came
    // in. A new sort option needs its own case here, since calling an empty std::function throws.
    std::function<bool(const OldFileItem&, const OldFileItem&)> before;
    switch (sort) {
    case OldFilesSortOption::sizeDesc: before = [](auto& a, auto& b) { return a.sizeBytes > b.sizeBytes; }; break;
    case OldFilesSortOption::sizeAsc: before = [](auto& a, auto& b) { return a.sizeBytes < b.sizeBytes; }; break;
    case OldFilesSortOption::nameAsc: before = [&](auto& a, auto& b) { return collator.compare(a.name, b.name) < 0; }; break;
    case OldFilesSortOption::nameDesc: before = [&](auto& a, auto& b) { return collator.compare(a.name, b.name) > 0; }; break;
    case OldFilesSortOption::dateDesc: before = [](auto& a, auto& b) { return a.lastAccessed > b.lastAccessed; }; break;
    case OldFilesSortOption::dateAsc: before = [](auto& a, auto& b) { return a.lastAccessed < b.lastAccessed; }; break;
    }
    std::stable_sort(items.begin(), items.end(), before);
    return items;
}

QList<OldFileCategory> old::applyFilters(const QList<OldFileCategory>& all, const Filters& f)
{
    const QString any = QString::fromLatin1(kAnyFilter);
    // The age group may be held as a fixed text or as its title in the current language, so both
    // are accepted. A text that matches neither form leaves all three flags false, and then no
    // category is skipped.
    const bool anyAge = f.ageGroup == any || f.ageGroup == localized("all_filter");
    const bool wantVeryOld = f.ageGroup == QLatin1String("Muito Antigos") || f.ageGroup == localized(titleKey(OldFileCategoryType::veryOld));
    const bool wantOld = f.ageGroup == QLatin1String("Antigos") || f.ageGroup == localized(titleKey(OldFileCategoryType::old));
    // The type filter holds the type's raw value, so a change of language keeps it.
    const bool anyType = f.fileType == any;
    QList<OldFileCategory> out;
    for (const OldFileCategory& c : all) {
        if (!anyAge) {
            if (wantVeryOld && c.type != OldFileCategoryType::veryOld)
                continue;
            if (wantOld && c.type != OldFileCategoryType::old)
                continue;
        }
        QList<OldFileItem> items;
        for (const OldFileItem& i : c.items) {
            if (!anyType && rawValue(i.fileType) != f.fileType)
                continue;
            if (!f.search.isEmpty() && !containsIgnoringCase(i.name, f.search) && !containsIgnoringCase(i.path, f.search))
                continue;
            items.append(i);
        }
        items = sorted(std::move(items), f.sort);
        if (!items.isEmpty())
            out.append(OldFileCategory{c.id, c.type, std::move(items)});
    }
    return out;
}

bool old::earnsTimeCapsule(const OldFileItem& item, const QDateTime& now)
{
    if (item.category == OldFileCategoryType::veryOld)
        return true;
    // This test matters because the very-old limit is a setting. With that limit at 24 months, a
    // file changed 13 months ago is only in the old group, yet it passes the fixed one-year test.
    QDateTime yearAgo = now.toLocalTime().addYears(-1);
    if (!yearAgo.isValid())
        yearAgo = now;
    return item.lastAccessed < yearAgo;
}

QString minimumSizeNotice(int typedMB, int allowedMB)
{
    if (typedMB == allowedMB)
        return {};
    return format(localized("finder_minimum_size_notice_format"), formatInByteUnit(allowedMB, ByteUnit::megabytes, 0));
}

int large::clampedThreshold(int mb) { return mb <= 9 ? 10 : mb; }

int old::clampedThreshold(int mb) { return mb <= 4 ? 5 : mb; }

namespace {
// One month past `months`, where an int can hold it.
int monthAfter(int months) { return months < std::numeric_limits<int>::max() ? months + 1 : months; }
} // namespace

old::MonthSettings old::afterOldMonthsEdit(int newOldMonths, int veryOldMonths)
{
    // The ceiling is 9998, one below kMaxMonths, so the very-old value still has a month of room.
    // Typing 9999 with very old at 12 gives 9998 and 9999; typing 8 leaves the 12 alone.
    const int o = std::clamp(newOldMonths, 1, kMaxMonths - 1);
    return {o, o >= veryOldMonths ? monthAfter(o) : veryOldMonths};
}

old::MonthSettings old::afterVeryOldMonthsEdit(int oldMonths, int newVeryOldMonths)
{
    // Low values need no clamp of their own, since the next line replaces whatever is not past
    // oldMonths: 0 typed against 6 gives 7.
    const int v = std::min(newVeryOldMonths, kMaxMonths);
    return {oldMonths, oldMonths >= v ? monthAfter(oldMonths) : v};
}

QString old::ageThresholdText(qint64 m)
{
    // The exact cases 12 and 1 come first because they have texts of their own and would otherwise
    // fall into the plural formats. After them 7 reads as months, 24 as 2 years, and 30 as 2 years
    // and 6 months.
    if (m == 12)
        return localized("old_files_more_than_one_year");
    if (m == 1)
        return localized("old_files_more_than_one_month");
    if (m < 12)
        return format(localized("old_files_more_than_months_format"), m);
    if (m % 12 == 0)
        return format(localized("old_files_more_than_years_format"), m / 12);
    return format(localized("old_files_more_than_years_months_format"), m / 12, m % 12);
}

QString old::categoryTitle(OldFileCategoryType type, qint64 oldMonths, qint64 veryOldMonths)
{
    const qint64 o = std::max<qint64>(oldMonths, 1);
    const qint64 months = type == OldFileCategoryType::old ? o : std::max(veryOldMonths, oldMonths + 1);
    return format(localized("old_files_category_title_format"), localized(titleKey(type)), ageThresholdText(months));
}

QList<OldFileItem> old::groupedByType(const QList<OldFileItem>& items)
{
    QList<OldFileItem> out = items;
    std::stable_sort(out.begin(), out.end(), [](const OldFileItem& a, const OldFileItem& b) { return a.fileType < b.fileType; });
    return out;
}

// ---- Removal ----

TrashOutcome trashFiles(const QList<TrashCandidate>& candidates, const QString& home, std::stop_token stop)
{
    TrashOutcome out;
    if (candidates.isEmpty())
        return out;
    // The large and old files are the user's own, listed one by one for the user to choose.
    FileOps::Root root(home, FileOps::RemovalKind::userFiles);
    for (const TrashCandidate& c : candidates) {
        if (stop.stop_requested())
            break; // what went so far is reported; the rest stays where it is
        // The reason is said in the user's words; the system's own words go to the log.
        auto fail = [&](const char* key, const QString& detail) {
            // The four lists grow together, one entry per failure, so the same index gives the
            // line, path, reason and detail. A candidate gets here at most once.
            const QString why = localized(key);
            out.failureLines.append(c.path + QStringLiteral(": ") + why);
            out.failedPaths.append(c.path);
            out.reasons.append(why);
            out.details.append(detail);
        };
        // Without an open home folder the loop still runs, so that each file left behind is
        // reported.
        if (!root.isOpen()) {
            fail("file_reason_home_unavailable", root.openResult().error);
            continue;
        }
        // The path is resolved against the home folder before pathstat looks at the entry, so one
        // outside it goes no further. The move below uses this relative path.
        QString rel;
        const FileOpResult inside = root.relativePath(c.path, &rel);
        if (!inside.ok) {
            fail("file_reason_outside_home", inside.error);
            continue;
        }
        // Only the file the scan listed: same kind, size and change time (checked without
        // following a link; FileOps then refuses a path that changed into one).
        int error = 0;
        const std::optional<pathstat::Info> st = pathstat::entry(c.path, &error);
        if (!st) {
            // ENOTDIR means that a folder in the path is no longer a folder, so the file cannot be
            // there either. Gone paths are listed on their own as well as among the failures.
            const bool gone = error == ENOENT || error == ENOTDIR;
            fail(gone                                   ? "file_reason_gone"
                    : error == EACCES || error == EPERM ? "file_reason_no_permission"
                                                        : "file_reason_unreadable",
                QString::fromLocal8Bit(std::strerror(error)));
            if (gone)
                out.gone.append(c.path);
            continue;
        }
        // The entry's time is in nanoseconds and the recorded date is compared in milliseconds, so
        // the finer digits are cut off: 1500999999 ns becomes 1500 ms.
        const qint64 mtimeMs = st->modifiedNs / 1000000;
        // A candidate without a recorded date is held to kind and size alone.
        if (st->kind != pathstat::Kind::file || st->size != c.sizeBytes || (c.changed && mtimeMs != c.changed->toMSecsSinceEpoch())) {
            fail("file_reason_changed", {});
            continue;
        }
        const FileOpResult r = root.moveToTrash(rel);
        if (r.ok)
            out.trashed.append(c.path);
        else
            fail("file_reason_not_trashed", r.error);
    }
    return out;
}

} // namespace sz::files
