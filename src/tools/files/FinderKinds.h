#pragma once

#include "tools/files/FinderManager.h"

namespace sz {
class Defaults;
}

namespace sz::files {

// The rules that tell one kind of finder from the other, by its category type; each kind's
// members are defined in FinderKinds.cpp, the only place that uses them.
//   LargeFinder: every kind by extension, totals over what is shown, a category check box that
//     selects only its shown files, the heavyweight achievement for a file of 5 GiB or more.
//   OldFinder: very old and old files by the content's age, totals over the whole result, a
//     category check box that selects the files the filters hide too, files grouped by type in an
//     expanded category, the time capsule for a very old or year-old file.
template <class C>
struct FinderKind {
    using Category = C;
    using Item = typename decltype(C::items)::value_type;
    static const FinderProfile profile;
    static qint64 thresholdBytes(const Defaults& defaults);
    // The settings sheet's correction of a new minimum size, in MB.
    static int clampedThreshold(int mb);
    static std::optional<QList<Category>> build(
        const QList<MetadataItem>& results, const ScanScope& scope, const Defaults& defaults, const QDateTime& now);
    static FileRowsModel::Section section(const Category& category, bool expanded);
    static std::optional<AchievementID> earns(const Item& item, const QDateTime& now);
    static QString failureLogLine(const QString& line);
};

using LargeFinder = FinderKind<LargeFileCategory>;
using OldFinder = FinderKind<OldFileCategory>;

extern template class FinderManagerOf<LargeFinder>;
extern template class FinderManagerOf<OldFinder>;

} // namespace sz::files
