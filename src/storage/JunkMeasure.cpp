/*
 * Finds, totals and deletes two kinds of leftovers on a mounted volume: junk recognised by name,
 * and the contents of its trash folders. The summaries and the removals share the same finders,
 * candidates() and trashFolders(), so what is shown and what is deleted follow the same rules.
 * Each of these four operations first requires the mount point to lie below one of the given
 * roots. Removals search afresh instead of reusing a summary, and delete by paths relative to a
 * FileOps::Root on the mount point.
 */
#include "storage/JunkMeasure.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/FileOps.h"
#include "platform/FolderSize.h"
#include "platform/PathStat.h"

#include <QDir>

namespace sz::storage::junk {

namespace {

// The mount point may come with or without a trailing slash; neither form yields a double one.
QString join(const QString& mountPoint, const QString& rel)
{
    return mountPoint.endsWith(QLatin1Char('/')) ? QString(mountPoint + rel) : QString(mountPoint + QLatin1Char('/') + rel);
}

// The freedesktop per-user trash name, such as ".Trash-1000" for user id 1000.
QString ownTrashName() { return QStringLiteral(".Trash-%1").arg(pathstat::userId()); }

// A symbolic link has a kind of its own and fails this test, so a link standing in for a trash
// folder is not followed.
bool isRealFolder(const QString& path)
{
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    return st && st->kind == pathstat::Kind::folder;
}

bool entryExists(const QString& path) { return pathstat::entry(path).has_value(); }

bool isLink(const QString& path)
{
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    return st && st->kind == pathstat::Kind::link;
}

// The folders whose direct entries are the trashed items: ".Trashes" itself, and the "files"
// and "info" folders of the freedesktop trash.
QStringList itemFolders(const QString& mountPoint)
{
    QStringList out;
    for (const QString& t : trashFolders(mountPoint)) {
        if (t.endsWith(QLatin1String("/.Trashes"))) {
            out << t;
            continue;
        }
        for (const char* sub : {"files", "info"})
            if (isRealFolder(t + QLatin1Char('/') + QLatin1String(sub)))
                out << t + QLatin1Char('/') + QLatin1String(sub);
    }
    return out;
}

} // namespace

// The path is cleaned first, so ".." cannot fake a prefix: "/media/../etc" is compared as "/etc".
// The path must also be longer than the root, which means a root itself is refused.
bool isUnderRoots(const QString& path, const QStringList& roots)
{
    const QString clean = QDir::cleanPath(path);
    for (const QString& r : roots)
        if (clean.startsWith(r) && clean.size() > r.size())
            return true;
    return false;
}

// Nothing means the mount point could not be opened, as distinct from an empty list, which means
// no junk was found. The list is built as a side effect of the filter while the tree is measured;
// the measured size is not used.
std::optional<QStringList> candidates(const QString& mountPoint, const QSet<QString>& junkNames)
{
    QStringList out;
    foldersize::Rule rule;
    rule.filter = [&](const foldersize::Entry& e) {
        const QString name = QFile::decodeName(QByteArray(e.name.data(), qsizetype(e.name.size())));
        const bool junk = junkNames.contains(name);
        // Names starting with "._" are the companion files macOS writes on foreign file systems.
        // Such an entry is listed but not pruned, so if it is a folder, its contents are visited
        // and may be listed too.
        if (junk || name.startsWith(QLatin1String("._")))
            out << QFile::decodeName(QByteArray::fromStdString(e.path()));
        return junk ? foldersize::Take::prune : foldersize::Take::count; // a junk folder goes whole: not looked into
    };
    if (!foldersize::measure(mountPoint, rule).opened)
        return std::nullopt;
    return out;
}

qint64 itemSize(const QString& path) { return foldersize::measure(path).bytes; }

// A file, or a folder that cannot be opened, counts as one item; a missing path counts as none.
qint64 itemCount(const QString& path)
{
    const foldersize::Result r = foldersize::measure(path);
    if (!r.exists)
        return 0;
    return r.isFolder && r.opened ? r.entries() : 1;
}

QStringList trashFolders(const QString& mountPoint)
{
    QStringList out;
    for (const QString& name : {QStringLiteral(".Trashes"), ownTrashName()}) {
        const QString p = join(mountPoint, name);
        if (isRealFolder(p))
            out << p;
    }
    return out;
}

// trashFolders() silently leaves links out, so emptyTrashes() needs this separate test to refuse a
// linked trash instead of reporting that it had nothing to do.
bool hasLinkedTrash(const QString& mountPoint)
{
    return isLink(join(mountPoint, QStringLiteral(".Trashes"))) || isLink(join(mountPoint, ownTrashName()));
}

// All zeros are returned for a mount point outside the roots and for one that cannot be opened,
// just as when there is no junk.
Summary hiddenJunkSummary(const QString& mountPoint, const QSet<QString>& junkNames, const QStringList& roots)
{
    Summary s;
    if (!isUnderRoots(mountPoint, roots))
        return s;
    const auto found = candidates(mountPoint, junkNames);
    if (!found)
        return s;
    s.count = int(found->size());
    for (const QString& p : *found)
        s.bytes += itemSize(p);
    return s;
}

Summary externalTrashSummary(const QString& mountPoint, const QStringList& roots)
{
    Summary s;
    if (!isUnderRoots(mountPoint, roots))
        return s;
    for (const QString& folder : itemFolders(mountPoint)) {
        if (folder.endsWith(QLatin1String("/info")))
            continue; // the records of the trashed items, not items of their own
        s.count += int(itemCount(folder));
        s.bytes += itemSize(folder);
    }
    return s;
}

// Nothing is returned, with the error text set, only when the mount point is outside the roots. A
// failure on a single item is counted in failed and does not end the run.
std::optional<Removal> removeHiddenJunk(
    const QString& mountPoint, const QSet<QString>& junkNames, const QStringList& roots, QString* error, std::stop_token stop)
{
    if (!isUnderRoots(mountPoint, roots)) {
        if (error)
            *error = localized("storage_hidden_external_only_error");
        return std::nullopt;
    }
    Removal r;
    auto found = candidates(mountPoint, junkNames);
    if (!found)
        return r;
    // Longer paths go first, so an entry inside a listed folder is removed before that folder. In
    // the opposite order the inner entry would already be gone and would be counted as a failure.
    std::stable_sort(found->begin(), found->end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const FileOps::Root root(mountPoint);
    for (const QString& path : *found) {
        // A stop takes effect between items, and the totals reached so far are returned.
        if (stop.stop_requested())
            break;
        // Measured before the removal, because afterwards there is nothing left to measure.
        const qint64 size = itemSize(path);
        QString rel;
        // Evaluated left to right: rel is filled in before removeItem() uses it. If the root did
        // not open, every item counts as failed.
        const bool ok = root.isOpen() && root.relativePath(path, &rel).ok && root.removeItem(rel).ok;
        if (ok) {
            ++r.removed;
            r.bytes += size;
        } else {
            ++r.failed;
        }
    }
    return r;
}

// Empties both kinds of trash folder, keeping freedesktop records in step with their entries. A
// folder that cannot be listed ends the run with nothing returned, even if entries of an earlier
// folder have already been deleted.
std::optional<Removal> emptyTrashes(const QString& mountPoint, const QStringList& roots, QString* error, std::stop_token stop)
{
    if (!isUnderRoots(mountPoint, roots)) {
        if (error)
            *error = localized("storage_external_trash_external_only_error");
        return std::nullopt;
    }
    if (hasLinkedTrash(mountPoint)) {
        if (error)
            *error = localized("storage_external_trash_linked_error");
        return std::nullopt;
    }
    Removal r;
    const FileOps::Root root(mountPoint);
    // The list is taken in full before any deletion. Hidden and system entries are asked for
    // explicitly, as dot files and broken links would otherwise stay behind. An unreadable folder
    // also lists as empty, hence the separate check.
    auto namesIn = [&](const QString& folder, QStringList* names) {
        QDir dir(folder);
        *names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        if (dir.isReadable())
            return true;
        if (error)
            *error = sz::format(localized("storage_external_trash_unreadable_format"), folder);
        return false;
    };
    auto relative = [&](const QString& path) -> std::optional<QByteArray> {
        QString rel;
        if (!root.isOpen() || !root.relativePath(path, &rel).ok)
            return std::nullopt;
        return QFile::encodeName(rel);
    };
    auto count = [&](bool ok, qint64 size) {
        if (ok) {
            ++r.removed;
            r.bytes += size;
        } else {
            ++r.failed;
        }
    };
    for (const QString& trash : trashFolders(mountPoint)) {
        // ".Trashes" holds its items directly, while a freedesktop trash keeps them in files/ and
        // their records in info/.
        const bool freedesktop = !trash.endsWith(QLatin1String("/.Trashes"));
        const QString files = freedesktop ? trash + QStringLiteral("/files") : trash;
        const QString info = trash + QStringLiteral("/info");
        const bool hasInfo = freedesktop && isRealFolder(info);
        QStringList names;
        if (isRealFolder(files)) {
            if (!namesIn(files, &names))
                return std::nullopt;
            for (const QString& name : std::as_const(names)) {
                if (stop.stop_requested())
                    return r; // each entry went with its record or stays with it
                const QString path = files + QLatin1Char('/') + name;
                const qint64 size = itemSize(path);
                const std::optional<QByteArray> rel = relative(path);
                // An empty record means there is none to remove, while no value means its path
                // could not be resolved; in that case the entry is left alone and counted as
                // failed. For "files/a.txt" the record is "info/a.txt.trashinfo".
                const std::optional<QByteArray> record = hasInfo ? relative(info + QLatin1Char('/') + name + QStringLiteral(".trashinfo"))
                                                                 : QByteArray();
                // The entry's record goes only once the entry went (as the home Trash's removal
                // does): an entry that stays keeps where it came from.
                count(rel && record && root.removeTrashEntry(*rel, *record).ok, size);
            }
        }
        if (!hasInfo)
            continue;
        // What is left in info/ describes nothing that is still there: records of entries gone
        // before, and anything else; a record whose entry stayed stays with it.
        if (!namesIn(info, &names))
            return std::nullopt;
        for (const QString& name : std::as_const(names)) {
            // The suffix ".trashinfo" has ten characters, so "a.txt.trashinfo" is checked against
            // "files/a.txt".
            if (name.endsWith(QLatin1String(".trashinfo")) && entryExists(files + QLatin1Char('/') + name.chopped(10)))
                continue;
            // The outcome is ignored and kept out of the totals, which count trashed items and not
            // their records.
            if (const std::optional<QByteArray> rel = relative(info + QLatin1Char('/') + name))
                (void)root.removeItem(*rel);
        }
    }
    return r;
}

} // namespace sz::storage::junk
