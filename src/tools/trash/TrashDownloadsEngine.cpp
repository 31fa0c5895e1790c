#include "tools/trash/TrashDownloadsEngine.h"

#include "core/FileKinds.h"
#include "platform/Defaults.h"
#include "platform/FileOps.h"
#include "platform/FolderSize.h"
#include "platform/Locations.h"
#include "platform/PathStat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <thread>
#include <vector>

namespace sz::trash {

// ---- Model ----

const QList<TrashDownloadCategoryType>& allCategoryTypes()
{
    static const QList<TrashDownloadCategoryType> all{TrashDownloadCategoryType::trash, TrashDownloadCategoryType::downloads};
    return all;
}

QString rawValue(TrashDownloadCategoryType t)
{
    return t == TrashDownloadCategoryType::trash ? QStringLiteral("trash") : QStringLiteral("downloads");
}

std::optional<TrashDownloadCategoryType> categoryTypeFromRawValue(const QString& raw)
{
    for (TrashDownloadCategoryType t : allCategoryTypes())
        if (rawValue(t) == raw)
            return t;
    return std::nullopt;
}

qint64 TrashDownloadCategory::totalSize() const
{
    qint64 sum = 0;
    for (const CacheItem& i : items)
        sum += i.sizeBytes;
    return sum;
}

int TrashDownloadCategory::itemCount() const
{
    qint64 sum = 0;
    for (const CacheItem& i : items)
        sum += std::max(1, i.itemsCount);
    return int(std::min<qint64>(sum, std::numeric_limits<int>::max()));
}

// ---- Settings ----

int minimumAgeDays(const Defaults& defaults, const QString& key)
{
    if (!defaults.contains(key))
        return 7;
    const QVariant v = defaults.value(key);
    bool ok = false;
    qint64 n = 0;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        n = v.toLongLong(&ok);
    else if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        ok = d >= -2147483648.0 && d <= 2147483647.0;
        n = ok ? qint64(d) : 0;
    }
    if (!ok || n < 1)
        return 0;
    return n > 2147483647 ? 2147483647 : int(n);
}

// ---- Dates ----

namespace {

QDateTime fromNs(qint64 ns) { return QDateTime::fromMSecsSinceEpoch(ns / 1000000); }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

} // namespace

std::optional<EntryDates> readEntryDates(const QString& path) { return readEntryDates(native(path)); }

std::optional<EntryDates> readEntryDates(const QByteArray& nativePath)
{
    const std::optional<pathstat::Info> st = pathstat::entry(nativePath);
    if (!st)
        return std::nullopt;
    EntryDates d;
    d.modified = fromNs(st->modifiedNs);
    if (st->birthNs)
        d.created = fromNs(*st->birthNs);
    return d;
}

std::optional<QDateTime> listedDate(const EntryDates& d) { return d.added ? d.added : d.modified ? d.modified : d.created; }

std::optional<QDateTime> trashedDate(const std::optional<QDateTime>& recordDate, const QDateTime& now)
{
    if (!recordDate || *recordDate > now)
        return std::nullopt;
    return recordDate;
}

std::optional<QDateTime> ageCutoff(int days, const QDateTime& now)
{
    const QDateTime cut = now.toLocalTime().addDays(-qint64(days));
    if (!cut.isValid())
        return std::nullopt;
    return cut;
}

bool meetsMinimumAge(const std::optional<EntryDates>& dates, int days, const QDateTime& now)
{
    if (days < 1)
        return true;
    const auto cutoff = ageCutoff(days, now);
    if (!cutoff)
        return true;
    if (!dates)
        return false;
    const std::optional<QDateTime> date = listedDate(*dates);
    if (!date)
        return false;
    return *date < *cutoff;
}

std::optional<QDateTime> trashInfoDeletionDate(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    bool inGroup = false;
    bool sawHeader = false;
    std::optional<QDateTime> date;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (!sawHeader && line != "[Trash Info]")
                return std::nullopt; // the first group must be the trash info
            inGroup = line == "[Trash Info]" && !sawHeader;
            sawHeader = true;
            continue;
        }
        if (!sawHeader)
            return std::nullopt;
        if (!inGroup || !line.startsWith("DeletionDate="))
            continue;
        if (date)
            return std::nullopt; // two dates: not a record to trust
        const QString value = QString::fromUtf8(line.mid(int(qstrlen("DeletionDate="))));
        // Local time, "YYYY-MM-DDThh:mm:ss".
        static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$"));
        if (!shape.match(value).hasMatch())
            return std::nullopt;
        QDateTime d = QDateTime::fromString(value, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!d.isValid())
            return std::nullopt;
        date = d;
    }
    return date;
}

// ---- Measuring ----

Measure measureItem(const QString& path, std::stop_token stop) { return measureItem(native(path), stop); }

Measure measureItem(const QByteArray& p, std::stop_token stop)
{
    // The program's one rule for a folder's size, which the Trash states as it is.
    const foldersize::Result r = foldersize::measure(std::string_view(p.constData(), size_t(p.size())), {}, std::move(stop));
    if (!r.exists)
        return {};
    Measure m{r.bytes, int(std::min<int64_t>(r.entries(), std::numeric_limits<int>::max())), {}};
    if (r.unreadable > 0)
        m.unreadable = QFile::decodeName(QByteArray::fromStdString(r.firstUnreadable)) + QStringLiteral(": ")
            + qt_error_string(r.firstUnreadableError);
    return m;
}

// ---- Folders ----

namespace {

// A real folder (not a link) at `path`, owned by `uid` when asked.
bool isRealFolder(const QString& path, std::optional<uint> owner, bool sticky = false)
{
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    if (!st || st->kind != pathstat::Kind::folder)
        return false;
    if (owner && st->owner != *owner)
        return false;
    if (sticky && !st->sticky())
        return false;
    return true;
}

} // namespace

QList<TrashFolder> trashFolders(const Locations& locations, const QList<MountEntry>& mounts, uint uid)
{
    QList<TrashFolder> out;
    const QString home = QDir::cleanPath(locations.trashDir());
    int error = 0;
    if (!pathstat::entry(home, &error) ? error == ENOENT : isRealFolder(home, uid))
        out.append({home, true});
    QSet<QString> seen{home};
    QSet<QString> points;
    const QString id = QString::number(uid);
    for (const MountEntry& m : mounts) {
        if (!m.source.startsWith(QLatin1String("/dev/")) || points.contains(m.mountPoint))
            continue; // only volumes on block devices; network and virtual file systems are not asked
        points.insert(m.mountPoint);
        const QString top = m.mountPoint == QLatin1String("/") ? QString() : QDir::cleanPath(m.mountPoint);
        const QString shared = top + QStringLiteral("/.Trash");
        const QString candidates[] = {shared + QLatin1Char('/') + id, top + QStringLiteral("/.Trash-") + id};
        for (int i = 0; i < 2; ++i) {
            const QString& c = candidates[i];
            if (seen.contains(c))
                continue;
            if (i == 0 && !isRealFolder(shared, std::nullopt, true))
                continue;
            if (!isRealFolder(c, uid))
                continue;
            seen.insert(c);
            out.append({c, false});
        }
    }
    return out;
}

namespace {

struct Listing {
    QList<QByteArray> names;        // as the file system spells them
    std::optional<QString> failure; // the reason the folder could not be listed
};

// The direct entries of a folder, hidden ones left out. A folder that does not exist is empty.
Listing listFolder(const QString& path)
{
    Listing l;
    int error = 0;
    const std::optional<QList<QByteArray>> names = pathstat::folderEntryNames(native(path), pathstat::Link::refuse, &error);
    if (!names) {
        if (error != ENOENT)
            l.failure = qt_error_string(error);
        return l;
    }
    for (const QByteArray& n : *names)
        if (!n.startsWith('.'))
            l.names.append(n); // hidden entries left out
    return l;
}

std::optional<QByteArray> readSmallRegularFile(const QByteArray& path) { return pathstat::readSmallFile(path, 64 * 1024); }

void fillIdentity(EntryOrigin& o, const QByteArray& path, bool* ok)
{
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    *ok = st.has_value();
    if (!*ok)
        return;
    o.device = st->device;
    o.inode = st->inode;
    o.isDirectory = st->kind == pathstat::Kind::folder;
    o.size = st->size;
    o.modifiedNs = st->modifiedNs;
}

void sortLargestFirst(QList<ScannedItem>& list)
{
    std::stable_sort(
        list.begin(), list.end(), [](const ScannedItem& a, const ScannedItem& b) { return a.item.sizeBytes > b.item.sizeBytes; });
}

// The listed item of one entry of the Trash or the Downloads folder, measured and identified as
// it is now, so a removal later acts only on the same entry; nothing when it holds no bytes. What
// could not be read of it is added to `failures`: all of it (the entry is not listed, nothing
// being known of it), or a part (it is listed with what could be read).
std::optional<ScannedItem> scannedItem(const QString& path, const QString& name, const QByteArray& nativePath,
    const std::optional<QDateTime>& date, EntryOrigin origin, bool selected, QStringList& failures, std::stop_token stop)
{
    const Measure m = measureItem(nativePath, stop);
    bool readable = false;
    fillIdentity(origin, nativePath, &readable);
    if (!m.unreadable.isEmpty() && !stop.stop_requested())
        failures.append(m.unreadable);
    if (m.bytes <= 0)
        return std::nullopt;
    CacheItem item;
    item.path = path;
    item.name = name;
    item.sizeBytes = m.bytes;
    item.isSelected = selected;
    if (readable)
        item.referenceDate = date;
    item.isDirectory = readable && origin.isDirectory;
    item.itemsCount = m.count;
    return ScannedItem{item, origin};
}

// The entries of `folder` that are mount points, by their paths as the listing spells them.
QSet<QString> mountPointsIn(const Volumes::MountPoints& points, const QString& folder)
{
    const QStringList inside = points.inside(folder);
    QSet<QString> out;
    for (const QString& m : inside)
        if (m.lastIndexOf(QLatin1Char('/')) == folder.size())
            out.insert(m); // a direct entry; a mount deeper down is left out by the measure itself
    return out;
}

} // namespace

ScanOutput scanFolders(const ScanInput& input, std::stop_token stop)
{
    ScanOutput out;
    out.trashMinimumDays = input.trashMinimumDays;
    // Entries are read by their own bytes; a test's date reader is asked by the shown path.
    auto datesOf = [&](const QString& shown, const QByteArray& nativePath) {
        return input.dates ? input.dates(shown) : readEntryDates(nativePath);
    };

    const Volumes::MountPoints points(input.mounts);
    for (const TrashFolder& trash : input.trashes) {
        const QString filesDir = trash.root + QStringLiteral("/files");
        const Listing l = listFolder(filesDir);
        if (l.failure)
            out.trashFailures.append(filesDir + QStringLiteral(": ") + *l.failure);
        const QSet<QString> mounted = l.names.isEmpty() ? QSet<QString>() : mountPointsIn(points, filesDir);
        for (const QByteArray& raw : l.names) {
            if (stop.stop_requested()) {
                out.stopped = true;
                return out;
            }
            const QString name = QFile::decodeName(raw);
            const QString path = filesDir + QLatin1Char('/') + name;
            if (mounted.contains(path))
                continue; // another file system mounted here: its removal is always refused
            const QByteArray nativePath = native(filesDir) + '/' + raw;
            const QByteArray infoRelative = "info/" + raw + ".trashinfo";
            std::optional<QDateTime> recorded;
            const auto info = readSmallRegularFile(native(trash.root) + '/' + infoRelative);
            if (info)
                recorded = trashInfoDeletionDate(*info);
            // Judged by its date in the Trash alone; its own dates tell when it changed, not when
            // it was put there.
            const std::optional<QDateTime> trashed = trashedDate(recorded, input.now);
            const bool selected = trashed && meetsMinimumAge(EntryDates{trashed, {}, {}}, input.trashMinimumDays, input.now);
            const EntryOrigin origin{TrashDownloadCategoryType::trash, trash.root, "files/" + raw, info ? infoRelative : QByteArray()};
            if (std::optional<ScannedItem> item = scannedItem(path, name, nativePath, trashed, origin, selected, out.trashFailures, stop)) {
                item->undated = !trashed;
                out.trash.append(std::move(*item));
            }
        }
    }
    sortLargestFirst(out.trash);

    if (!input.downloads.isEmpty()) {
        // The user's folder may itself be a link to where they keep it; its entries are not.
        const QFileInfo fi(input.downloads);
        const QString folder = fi.exists() ? fi.canonicalFilePath() : QDir::cleanPath(input.downloads);
        const Listing l = listFolder(folder);
        if (l.failure)
            out.downloadsFailures.append(folder + QStringLiteral(": ") + *l.failure);
        const QSet<QString> mounted = l.names.isEmpty() ? QSet<QString>() : mountPointsIn(points, folder);
        for (const QByteArray& raw : l.names) {
            if (stop.stop_requested()) {
                out.stopped = true;
                return out;
            }
            if (raw == ".DS_Store")
                continue;
            const QString name = QFile::decodeName(raw);
            const QString path = folder + QLatin1Char('/') + name;
            if (mounted.contains(path))
                continue;
            const QByteArray nativePath = native(folder) + '/' + raw;
            const std::optional<EntryDates> d = datesOf(path, nativePath);
            if (!meetsMinimumAge(d, input.downloadsMinimumDays, input.now))
                continue;
            const EntryOrigin origin{TrashDownloadCategoryType::downloads, folder, raw, {}};
            if (std::optional<ScannedItem> item = scannedItem(
                    path, name, nativePath, d ? listedDate(*d) : std::nullopt, origin, false, out.downloadsFailures, stop))
                out.downloads.append(std::move(*item));
        }
        sortLargestFirst(out.downloads);
    }
    out.stopped = stop.stop_requested();
    return out;
}

// ---- Filters ----

bool matchesTypeFilter(const QString& name, const QString& type)
{
    const FileKind kind = fileKind(name);
    if (type == QLatin1String("installers"))
        return kind == FileKind::installer;
    if (type == QLatin1String("archives"))
        return kind == FileKind::archive;
    if (type == QLatin1String("documents"))
        return isDocumentKind(kind);
    return true;
}

QList<CacheItem> filteredItems(
    const QList<CacheItem>& items, const Filters& filters, const QDateTime& now, const DateReader& dates, bool undatedAreYoung)
{
    std::optional<QDateTime> cutoff;
    if (filters.ageDays >= 1)
        cutoff = ageCutoff(filters.ageDays, now); // a cutoff beyond any date: no age filter
    const bool byType = filters.type == QLatin1String("installers") || filters.type == QLatin1String("archives")
        || filters.type == QLatin1String("documents");
    if (filters.search.isEmpty() && !byType && !cutoff)
        return items; // nothing to leave out: a Trash of 100,000 entries is not copied one by one
    const DateReader read = dates ? dates : DateReader([](const QString& p) { return readEntryDates(p); });
    QList<CacheItem> out;
    for (const CacheItem& i : items) {
        if (!filters.search.isEmpty() && !i.name.contains(filters.search, Qt::CaseInsensitive))
            continue;
        if (byType && !matchesTypeFilter(i.name, filters.type))
            continue;
        if (cutoff) {
            // The date the list shows (for the Trash the day it was put there); read from the
            // disk only for a download listed without one.
            std::optional<QDateTime> date = i.referenceDate;
            if (!date && !undatedAreYoung) {
                const auto d = read(i.path);
                date = d ? listedDate(*d) : std::nullopt;
            }
            if (!date || !(*date < *cutoff))
                continue;
        }
        out.append(i);
    }
    return out;
}

// ---- Removal ----

RemovalOutcome removeItemVerified(const EntryOrigin& origin)
{
    const QByteArray path = native(origin.root) + '/' + origin.relative;
    EntryOrigin now = origin;
    bool exists = false;
    fillIdentity(now, path, &exists);
    if (!exists) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {RemovalStatus::failed, QString::fromLatin1(kNoLongerExists)};
        return {RemovalStatus::failed, qt_error_string(errno)};
    }
    const bool same = now.device == origin.device && now.inode == origin.inode && now.isDirectory == origin.isDirectory
        && now.modifiedNs == origin.modifiedNs && (origin.isDirectory || now.size == origin.size);
    if (!same)
        return {RemovalStatus::failed, QString::fromLatin1(kChangedSinceScan)};

    // Downloads are the user's own files, listed one by one; a Trash holds none of the user's
    // folders, and its removal is refused there should one ever lie inside.
    const FileOps::Root root(
        origin.root, origin.type == TrashDownloadCategoryType::downloads ? FileOps::RemovalKind::userFiles : FileOps::RemovalKind::clutter);
    if (!root.isOpen())
        return {RemovalStatus::failed, root.openResult().error};
    bool stillThere = false;
    const FileOpResult r = root.removeTrashEntry(origin.relative, origin.infoRelative, &stillThere);
    if (stillThere)
        return {RemovalStatus::failed, QString::fromLatin1(kStillExists)};
    if (!r.ok)
        return {RemovalStatus::failed, r.error};
    return {RemovalStatus::removed, {}};
}

QList<RemovalOutcome> removeEach(qsizetype count, const std::function<RemovalOutcome(qsizetype)>& removeOne, std::stop_token stop)
{
    if (count <= 0)
        return {};
    std::vector<RemovalOutcome> outcomes(static_cast<size_t>(count));
    std::atomic<qsizetype> next{0};
    const auto remove = [&] {
        while (!stop.stop_requested()) {
            const qsizetype k = next.fetch_add(1);
            if (k >= count)
                return;
            outcomes[size_t(k)] = removeOne(k);
        }
    };
    std::vector<std::thread> helpers;
    for (qsizetype t = 1; t < std::min<qsizetype>(kRemovalThreads, count); ++t)
        helpers.emplace_back(remove);
    remove();
    for (std::thread& h : helpers)
        h.join();
    // Each one taken was finished: those taken are the first, in order.
    const qsizetype begun = std::min(next.load(), count);
    return QList<RemovalOutcome>(outcomes.begin(), outcomes.begin() + begun);
}

} // namespace sz::trash
