/*
 * Weighs a trace location, lists the entries shown under it and counts its records. childItems()
 * opens a folder by itself while entryItems() works from a given list of paths; both drop entries
 * without bytes and ask recordCount() for a number. recordCount() goes from database tables to
 * property list entries to a plain file count, and answers nullopt, not zero, when none of them
 * applies. The stop token is handed to the folder walks and checked between entries, so a stopped
 * query returns a partial list. The object keeps no results between calls.
 */
#include "tools/privacy/TraceMeasure.h"

#include "platform/FolderSize.h"
#include "platform/TreeWalk.h"
#include "platform/PlistReader.h"
#include "tools/privacy/BrowserData.h"
#include "tools/privacy/PathKind.h"
#include "tools/privacy/SqliteRecordCount.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>

namespace sz::privacy {

namespace {

using pathkind::Kind;
using pathkind::kindAt;

// The direct entries of a folder, hidden ones left out, in the folder's listing order.
QStringList visibleEntries(const QString& folder, bool* ok)
{
    QStringList out;
    // Without a name list the result is empty, just as for an empty folder; only ok tells the two
    // apart.
    const std::optional<QStringList> names = pathstat::folderNames(folder);
    *ok = names.has_value();
    for (const QString& name : names.value_or(QStringList()))
        if (!name.startsWith(QLatin1Char('.')))
            out << name;
    return out;
}

// The sort is stable: entries of equal size keep the order they came in.
void sortLargestFirst(QList<PrivacySubItem>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const PrivacySubItem& a, const PrivacySubItem& b) { return a.sizeBytes > b.sizeBytes; });
}

} // namespace

TraceMeasure::Footprint TraceMeasure::footprint(const QString& path) const
{
    // The program's one folder measure, two walkers at once: a browser's cache folder shows the
    // size here that the caches show for it.
    foldersize::Rule rule;
    rule.threads = 2;
    const foldersize::Result r = foldersize::measure(QDir::cleanPath(path), rule, m_stop);
    // The walk counts in 64 bits and the row in int, so the count is capped: 3,000,000,000 files
    // show as 2,147,483,647 instead of wrapping to a negative number.
    Footprint f{r.bytes, int(std::min<int64_t>(r.files, std::numeric_limits<int>::max()))};
    // A removed database takes its sidecars with it: what the row and the clean button say is
    // what the report then says was freed.
    if (kindAt(path) == Kind::file)
        for (const char* suffix : pathkind::kDatabaseSidecars) {
            const std::optional<pathstat::Info> side = pathstat::entry(path + QLatin1String(suffix));
            // Only a regular file counts as a sidecar; a link or a folder that happens to bear the
            // name adds nothing.
            if (side && side->kind == pathstat::Kind::file) {
                f.bytes += side->size;
                ++f.files;
            }
        }
    return f;
}

// Gives one level of a folder, unsorted; childItems() does the sorting. The prefix and depth mark
// rows that come from an opened subfolder: the file "x" of the folder "a" is named "a/x" at depth
// 1.
QList<PrivacySubItem> TraceMeasure::listEntries(const QString& folder, const QString& namePrefix, int depth, PrivacyItemCategory category) const
{
    QList<PrivacySubItem> out;
    bool ok = false;
    const QStringList names = visibleEntries(folder, &ok);
    for (const QString& name : names) {
        if (m_stop.stop_requested())
            break;
        const QString owner = pathkind::sidecarOwner(name);
        // A sidecar is skipped only while its database is a regular file in the same listing. One
        // left behind without its database gets a row of its own, or its bytes would appear
        // nowhere.
        if (!owner.isEmpty() && names.contains(owner) && kindAt(folder + QLatin1Char('/') + owner) == Kind::file)
            continue; // weighed and removed with its database
        const QString path = folder + QLatin1Char('/') + name;
        const Kind k = kindAt(path);
        if (k != Kind::file && k != Kind::folder)
            continue; // links and special files are never offered for removal
        PrivacySubItem s;
        s.path = path;
        s.name = namePrefix.isEmpty() ? name : namePrefix + QLatin1Char('/') + name;
        const Footprint f = footprint(path);
        s.sizeBytes = f.bytes;
        s.fileCount = f.files;
        s.depth = depth;
        // Tested before recordCount(), so no database is opened for a row that is dropped anyway.
        if (s.sizeBytes < 1)
            continue;
        s.recordCount = recordCount(path, category);
        out << s;
    }
    return out;
}

// A folder with three or more non-empty entries lists them; with one or two, each of those is
// opened one level (a file, or a folder whose entries are all empty, stays itself).
QList<PrivacySubItem> TraceMeasure::childItems(const QString& path, const QString& name, PrivacyItemCategory category) const
{
    const QString clean = QDir::cleanPath(path);
    // A missing path, a link or a special file falls to the default and gives no rows.
    switch (kindAt(clean)) {
    case Kind::file: {
        PrivacySubItem s;
        s.path = clean;
        s.name = name;
        s.sizeBytes = sizeOfItem(clean);
        s.fileCount = 1;
        s.depth = 0;
        s.recordCount = recordCount(clean, category);
        return {s};
    }
    case Kind::folder: break;
    default: return {};
    }
    QList<PrivacySubItem> top = listEntries(clean, QString(), 0, category);
    sortLargestFirst(top);
    // Say the folder holds "a" with files of 5, 3 and 1 MB, and a 4 MB file "b". That is two
    // entries, so "a" gives way to its files and the rows are a/x 5, b 4, a/y 3, a/z 1. A third
    // non-empty entry would have kept "a" closed at 9 MB.
    if (top.size() > 2)
        return top;
    QList<PrivacySubItem> expanded;
    for (const PrivacySubItem& s : top) {
        QList<PrivacySubItem> inner;
        if (kindAt(s.path) == Kind::folder)
            inner = listEntries(s.path, s.name, 1, category);
        if (inner.isEmpty())
            expanded << s;
        else
            expanded << inner;
    }
    // Each entry of top leaves at least one row behind, so this holds only when top itself is
    // empty.
    if (expanded.isEmpty())
        return top;
    sortLargestFirst(expanded);
    return expanded;
}

// Counts what the action would take out, where recordCount() counts what the location holds.
// Removing whole files edits no records, hence nullopt.
std::optional<int> TraceMeasure::actionRecordCount(const QString& path, TraceAction action)
{
    switch (action) {
    case TraceAction::removeFiles: return std::nullopt;
    case TraceAction::deleteHistoryRows: return firefoxVisitCount(path);
    case TraceAction::deleteSitePermissions: return chromiumSitePermissionCount(path);
    }
    return std::nullopt;
}

QList<PrivacySubItem> TraceMeasure::entryItems(const QString& folder, const QStringList& entries, PrivacyItemCategory category) const
{
    // The closing slash matters to the prefix test below: without it "/p/ab/x" would pass as an
    // entry of "/p/a".
    const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
    QList<PrivacySubItem> out;
    for (const QString& entry : entries) {
        if (m_stop.stop_requested())
            break;
        // Folding ".." first makes the prefix test meaningful: "/p/a/../b" becomes "/p/b" and is
        // refused for the folder "/p/a".
        const QString path = QDir::cleanPath(entry);
        const Kind k = kindAt(path);
        if (!path.startsWith(base) || (k != Kind::file && k != Kind::folder))
            continue;
        PrivacySubItem s;
        s.path = path;
        s.name = path.mid(base.size());
        const Footprint f = footprint(path);
        s.sizeBytes = f.bytes;
        s.fileCount = f.files;
        if (s.sizeBytes < 1)
            continue;
        s.recordCount = recordCount(path, category);
        out << s;
    }
    sortLargestFirst(out);
    return out;
}

// Candidates, not a sum: recordCount() returns the count of the first table that answers, so the
// order decides. An empty list sends the category straight to the property list and file counts.
QStringList TraceMeasure::countTables(PrivacyItemCategory category)
{
    using C = PrivacyItemCategory;
    switch (category) {
    case C::tracker:
    case C::previews: return {};
    case C::primary:
    case C::thirdPartyCookies: return {QStringLiteral("cookies")};
    case C::downloads: return {QStringLiteral("downloads"), QStringLiteral("downloads_url_chains")};
    case C::browsingHistory: return {QStringLiteral("urls"), QStringLiteral("history_items")};
    case C::sitePermissions:
        return {QStringLiteral("default_preferences"), QStringLiteral("preference_values"), QStringLiteral("site_preferences"),
            QStringLiteral("permissions")};
    case C::trackingDatabases:
        return {QStringLiteral("ItemTable"), QStringLiteral("Origins"), QStringLiteral("Database"), QStringLiteral("Databases"),
            QStringLiteral("Records"), QStringLiteral("object_store_data")};
    }
    return {};
}

std::optional<int> TraceMeasure::recordCount(const QString& path, PrivacyItemCategory category) const
{
    const Kind k = kindAt(path);
    if (k != Kind::file && k != Kind::folder)
        return std::nullopt;
    if (!pathstat::mayAccess(path, pathstat::readable))
        return std::nullopt;
    // The condition tests whether there is a count, not its value, so a table with 0 rows ends the
    // search with 0.
    if (k == Kind::file)
        for (const QString& table : countTables(category))
            if (std::optional<int> n = sqliteRecordCount(path, table))
                return n;
    if (std::optional<int> n = plistEntryCount(path, category))
        return n;
    using C = PrivacyItemCategory;
    // For these categories a number of files is a usable count. For cookies, history, downloads or
    // permissions it would pass for a number of records, so they stay unknown.
    if (category == C::tracker || category == C::previews || category == C::trackingDatabases)
        return regularFileCount(path);
    return std::nullopt;
}

std::optional<int> TraceMeasure::plistEntryCount(const QString& path, PrivacyItemCategory category) const
{
    // The suffix decides, in any letter case; a property list under another name is not parsed.
    if (QFileInfo(path).suffix().toLower() != QLatin1String("plist") || kindAt(path) != Kind::file)
        return std::nullopt;
    const std::optional<QVariant> root = m_plist.readFile(path);
    if (!root)
        return std::nullopt;
    if (root->typeId() == QMetaType::QVariantList)
        return int(root->toList().size());
    if (root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap dict = root->toMap();
    switch (category) {
    case PrivacyItemCategory::downloads: {
        // The first key that holds a list gives the count. If neither does, the top-level keys are
        // counted instead.
        for (const char* key : {"DownloadHistory", "downloads"}) {
            const QVariant v = dict.value(QString::fromLatin1(key));
            if (v.typeId() == QMetaType::QVariantList)
                return int(v.toList().size());
        }
        return int(dict.size());
    }
    case PrivacyItemCategory::sitePermissions: {
        const QVariant profile = dict.value(QStringLiteral("profile"));
        // Permissions are nested, so their values are counted rather than the top-level keys. Only
        // the "profile" part is counted when it is a dictionary, otherwise the whole root.
        return countPlistValues(profile.typeId() == QMetaType::QVariantMap ? profile : QVariant(dict));
    }
    default: return int(dict.size());
    }
}

// Counts the leaves of a nested value: {a: [1, 2], b: {c: 3}} gives 3. The containers themselves
// add nothing, so an empty one counts 0.
int TraceMeasure::countPlistValues(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        int n = 0;
        for (const QVariant& v : value.toMap())
            n += countPlistValues(v);
        return n;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        int n = 0;
        for (const QVariant& v : value.toList())
            n += countPlistValues(v);
        return n;
    }
    return 1;
}

std::optional<int> TraceMeasure::regularFileCount(const QString& path) const
{
    switch (kindAt(path)) {
    case Kind::none: return std::nullopt;
    case Kind::folder: break;
    default: return 1;
    }
    treewalk::Options o;
    o.root = QFile::encodeName(QDir::cleanPath(path)).toStdString();
    o.threads = 2;
    treewalk::Stats stats;
    const std::vector<treewalk::File> files = treewalk::run(o, m_stop, &stats);
    // No folder could be entered, not even the root, so the count is unknown. If only some
    // subfolders are unreadable, the files that were reached are still counted.
    if (stats.unreadable > 0 && stats.directories == 0)
        return std::nullopt;
    // Hidden files, and files below hidden folders, are left out, but only names below the root
    // are judged. For the root "/u/.cache" (9 characters) the search starts at index 9, the slash
    // after it, so the root's own dot does not hide everything.
    const size_t prefix = o.root.size() + 1;
    int n = 0;
    for (const treewalk::File& f : files)
        if (f.path.size() > prefix && f.path.find("/.", prefix - 1) == std::string::npos)
            ++n;
    return n;
}

} // namespace sz::privacy
