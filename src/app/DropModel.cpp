/*
 * Decides what dropping items means and carries out the action chosen. kindOf sorts the URLs into
 * application, permanent deletion or volume, and that kind selects the actions offered and the
 * confirmation's texts and size, while totals supplies the file count and bytes. perform then acts
 * on the request's URLs by the action alone, without checking it against the kind, so callers
 * should pass one that offeredActions gave. Nothing is kept between calls.
 */
#include "app/DropModel.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/FileOps.h"
#include "platform/PathStat.h"
#include "platform/FolderSize.h"
#include "platform/VolumeEject.h"
#include "platform/VolumeMonitor.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace sz {

namespace drop {

namespace {

// Cleaning removes a trailing slash, so that a dropped folder compares equal to a mount path. A
// URL that is not a local file gives an empty path.
QString localPath(const QUrl& url) { return QDir::cleanPath(url.toLocalFile()); }

// The default values stand for an entry that could not be read.
struct LinkFree {
    bool exists = false;
    bool isDir = false;
    bool isFile = false;
    qint64 size = 0;
};

// The entry itself, never what a link names.
LinkFree inspect(const QString& path)
{
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    if (!st)
        return {};
    return {true, st->isFolder(), st->isFile(), st->size};
}

// The files a dropped folder holds and their size, by the program's one folder measure.
void countTree(const QString& dir, DropTotals& t)
{
    const foldersize::Result r = foldersize::measure(dir);
    t.files += r.files;
    t.bytes += r.bytes;
}

void collectJunk(const QString& dir, QStringList& out)
{
    // Hidden is needed because the junk names begin with a dot, and NoDotAndDotDot keeps the
    // recursion from going round in circles.
    const QFileInfoList entries = QDir(dir).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& e : entries) {
        const QString name = e.fileName();
        // Taken from inspect, not from QFileInfo, which follows links: a link to a folder would
        // lead the walk out of the volume or back into it.
        const bool folder = inspect(e.filePath()).isDir;
        if (isListedJunkName(name)) {
            out << e.filePath();
            continue; // taken whole
        }
        if (name.startsWith(QLatin1String("._")))
            out << e.filePath();
        // A folder whose name starts with "._" is both listed and searched, so its path and paths
        // inside it can appear together.
        if (folder)
            collectJunk(e.filePath(), out);
    }
}

// The folder that holds a dropped item: the root its removal is confined to.
QString folderOf(const QString& path) { return QFileInfo(QDir::cleanPath(path)).path(); }

QString describeFailure(const FileOpResult& r) { return QStringLiteral("\"%1\": %2").arg(QFileInfo(r.failedPath).fileName(), r.error); }

} // namespace

QString nameWithoutExtension(const QString& path)
{
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place is part of the name: ".profile" stays whole, while "a.tar.gz" loses
    // only ".gz".
    return dot > 0 ? name.left(dot) : name;
}

// Judged by name alone, without looking at the disk. Something must stand before the dot, so a
// bare ".app" does not count, and "Tool.AppImage" does because the case is lowered.
bool isApplicationPath(const QString& path)
{
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString ext = name.mid(dot + 1).toLower();
    return ext == QLatin1String("app") || ext == QLatin1String("appimage");
}

ZirezuvDropKind kindOf(const QList<QUrl>& urls, const QStringList& mountedVolumePaths)
{
    // No items or several fall under permanent deletion, even when each of them is an application.
    if (urls.size() != 1)
        return ZirezuvDropKind::permanentDelete;
    const QString path = localPath(urls.first());
    // Only the mount point itself is a volume; a folder inside one goes on to the name test.
    // Coming first, this also makes a volume named like an application a volume.
    if (Volumes::isUnderVolumesRoot(path)) {
        for (const QString& m : mountedVolumePaths)
            if (QDir::cleanPath(m) == path)
                return ZirezuvDropKind::volume;
    }
    return isApplicationPath(path) ? ZirezuvDropKind::appToTrash : ZirezuvDropKind::permanentDelete;
}

DropTotals totals(const QList<QUrl>& urls)
{
    DropTotals t;
    for (const QUrl& url : urls) {
        const QString path = localPath(url);
        const LinkFree info = inspect(path);
        if (info.isDir) {
            countTree(path, t);
        } else {
            // A link counts as one file with its own size, and an item that no longer exists as
            // one file of 0 bytes.
            t.files += 1;
            t.bytes += info.exists ? info.size : 0;
        }
    }
    // Empty folders add no files, so two of them would read as 0; the total is never lower than
    // the number of items dropped.
    t.files = std::max<qint64>(t.files, urls.size());
    return t;
}

QList<ZirezuvDropAction> offeredActions(ZirezuvDropKind kind)
{
    switch (kind) {
    case ZirezuvDropKind::appToTrash: return {ZirezuvDropAction::moveAppToTrash};
    case ZirezuvDropKind::permanentDelete: return {ZirezuvDropAction::deletePermanently};
    case ZirezuvDropKind::volume: return {ZirezuvDropAction::ejectOnly, ZirezuvDropAction::cleanAndEject};
    }
    return {};
}

QString actionTitleKey(ZirezuvDropAction action)
{
    switch (action) {
    case ZirezuvDropAction::moveAppToTrash: return QStringLiteral("manager_drop_move_to_trash");
    case ZirezuvDropAction::deletePermanently: return QStringLiteral("manager_drop_delete_permanently");
    case ZirezuvDropAction::cleanAndEject: return QStringLiteral("manager_drop_clean_eject");
    case ZirezuvDropAction::ejectOnly: return QStringLiteral("manager_drop_eject_only");
    }
    return {};
}

DropConfirmationTexts confirmationTexts(const ZirezuvDropRequest& request)
{
    DropConfirmationTexts t;
    switch (request.kind) {
    case ZirezuvDropKind::appToTrash:
        t.symbol = QStringLiteral("app.badge.minus");
        t.title = localized("manager_drop_app_title");
        t.message = format(localized("manager_drop_app_message"), request.displayName());
        break;
    case ZirezuvDropKind::permanentDelete: {
        // Formatted once, so the message and the size line show the same figure. The request's
        // totals must be filled in before this is called.
        const QString size = formatByteCount(request.totalBytes);
        t.symbol = QStringLiteral("trash.slash.fill");
        t.title = localized("manager_drop_permanent_title");
        t.message = countText("manager_drop_permanent_message", request.totalFileCount, request.totalFileCount, size);
        t.sizeLine = size;
        break;
    }
    case ZirezuvDropKind::volume:
        t.symbol = QStringLiteral("externaldrive.badge.eject");
        t.title = localized("manager_drop_volume_title");
        t.message = format(localized("manager_drop_volume_message"), request.displayName());
        break;
    }
    return t;
}

QSize confirmationSize(ZirezuvDropKind kind) { return kind == ZirezuvDropKind::volume ? QSize(520, 390) : QSize(520, 360); }

// An exact match that heeds case. It is kept apart from the "._" prefix because collectJunk takes
// these whole without searching inside them.
bool isListedJunkName(const QString& name)
{
    static const QStringList names{QStringLiteral(".DS_Store"), QStringLiteral(".Spotlight-V100"), QStringLiteral(".Trashes"),
        QStringLiteral(".fseventsd"), QStringLiteral(".TemporaryItems"), QStringLiteral(".apdisk")};
    return names.contains(name);
}

bool isJunkName(const QString& name) { return isListedJunkName(name) || name.startsWith(QLatin1String("._")); }

QStringList collectVolumeJunk(const QString& volumePath)
{
    QStringList out;
    collectJunk(QDir::cleanPath(volumePath), out);
    // Longer paths come first, so an entry is removed before the folder that holds it:
    // "/v/._a/._b" goes before "/v/._a". Paths of equal length keep the order in which they were
    // found.
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return out;
}

void removeVolumeJunk(const QString& volumePath)
{
    const QString root = QDir::cleanPath(volumePath);
    // Does nothing for a path outside the volumes root, so an ordinary folder is never swept.
    if (!Volumes::isUnderVolumesRoot(root))
        return;
    for (const QString& junk : collectVolumeJunk(root))
        FileOps::removeItem(junk, root); // what cannot go is passed over
}

DropActionOutcome perform(ZirezuvDropAction action, const ZirezuvDropRequest& request)
{
    // An empty request gives the same default outcome as success.
    if (request.urls.isEmpty())
        return {};
    // The trash and eject actions use the first item only; deletePermanently goes through them
    // all.
    const QString first = localPath(request.urls.first());
    switch (action) {
    case ZirezuvDropAction::moveAppToTrash: {
        // What the user dropped is what the user chose, wherever it lies.
        const FileOpResult r = FileOps::moveToTrash(first, folderOf(first), FileOps::RemovalKind::userFiles);
        return r.ok ? DropActionOutcome{} : DropActionOutcome{false, describeFailure(r)};
    }
    case ZirezuvDropAction::deletePermanently:
        for (const QUrl& url : request.urls) {
            const QString path = localPath(url);
            // Each item is reached from its own folder, never through a link: nothing outside
            // what was dropped is ever touched.
            const FileOpResult r = FileOps::removeItem(path, folderOf(path), FileOps::RemovalKind::userFiles);
            // Stops at the first failure: if the second of three items fails, the first is already
            // gone and the third is untouched.
            if (!r.ok)
                return {false, describeFailure(r)};
        }
        return {};
    case ZirezuvDropAction::cleanAndEject: {
        // Cleaning has to come before the unmount, while the files can still be reached. Junk that
        // could not be removed does not stop the eject.
        removeVolumeJunk(first);
        const VolumeEject::Result r = VolumeEject::shared().unmountAndEject(first);
        return r.ok ? DropActionOutcome{} : DropActionOutcome{false, r.error};
    }
    case ZirezuvDropAction::ejectOnly: {
        const VolumeEject::Result r = VolumeEject::shared().unmountAndEject(first);
        return r.ok ? DropActionOutcome{} : DropActionOutcome{false, r.error};
    }
    }
    return {};
}

} // namespace drop

// nameWithoutExtension cleans the path itself, so the raw local path will do here. An empty
// request is named as a count of 0.
QString ZirezuvDropRequest::displayName() const
{
    // One item is named by itself, so the count is never one.
    if (urls.size() == 1)
        return drop::nameWithoutExtension(urls.first().toLocalFile());
    return format(localized("manager_drop_item_count"), urls.size());
}

} // namespace sz
