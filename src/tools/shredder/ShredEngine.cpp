/*
 * Checks and measures the paths chosen for shredding, stores and restores that choice, and
 * destroys the files. Each added path goes through examine, and merge then joins the batch with
 * what is already chosen. A run counts its files first, then takes the items in order; chosen
 * files and files found inside folders both end in shredAt, whose outcome afterFile adds to the
 * run's shared totals. The destroying steps reach an entry through its open folder and its name,
 * and compare what was opened with what was seen, so an entry swapped in between is refused.
 */
#include "tools/shredder/ShredEngine.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/FileOps.h"
#include "platform/FolderSize.h"
#include "platform/PathStat.h"
#include "platform/ShredFiles.h"
#include "tools/shredder/ShredPaths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace sz::shredder {

// ---------------------------------------------------------------------------------------------
// Settings

namespace {
// A missing value and a stored true both give true, so a switch that was never written keeps its
// protection on.
bool switchOn(const Defaults& d, const char* key)
{
    const std::optional<bool> v = d.getBool(QLatin1String(key));
    return !(v && !*v);
}
} // namespace

ShredderSettings ShredderSettings::current(const Defaults& d)
{
    ShredderSettings s;
    s.riskPreanalysis = switchOn(d, sz::prefs::shredderRiskPreanalysis.name);
    s.blockSystemVolumes = switchOn(d, sz::prefs::shredderBlockSystemVolumes.name);
    s.finalReport = switchOn(d, sz::prefs::shredderFinalReport.name);
    s.removeMetadata = switchOn(d, sz::prefs::shredderRemoveMetadata.name);
    s.detectSnapshotsBackups = switchOn(d, sz::prefs::shredderDetectSnapshotsBackups.name);
    s.postSimulationVerification = switchOn(d, sz::prefs::shredderPostSimulationVerification.name);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Descriptors and entries

namespace {

using shredfiles::Fd;
using shredfiles::listNames;
using shredfiles::openFolderAt;
using shredfiles::Stat;
using shredfiles::statAt;
using shredfiles::statFd;

// The folder that holds `path` (the folders above it are the user's choice and are resolved
// normally) and the entry's own name in it.
Fd openParent(const QString& path, std::string& name)
{
    // Cleaning drops a trailing slash first: "/home/u/docs/" gives the parent "/home/u" and the
    // name "docs". For "/docs" the slash is at 0 and the parent is the root.
    const QString clean = paths::standardized(path);
    const int slash = clean.lastIndexOf(QLatin1Char('/'));
    const QString parent = slash <= 0 ? QStringLiteral("/") : clean.left(slash);
    name = QFile::encodeName(clean.mid(slash + 1)).toStdString();
    return shredfiles::openFolderPath(QFile::encodeName(parent));
}

// The root needs its own case: plain joining would give "//name", which would not match the same
// file's canonical path in the run's sets.
QString joined(const QString& folder, const std::string& name)
{
    const QString n = QFile::decodeName(QByteArray::fromStdString(name));
    return folder == QLatin1String("/") ? QString(QLatin1Char('/') + n) : QString(folder + QLatin1Char('/') + n);
}

// Visits every entry below an open folder, depth first, without following a link or entering
// another mount. `visit(path, stat)` is called for each entry.
template <typename Visit>
void walkBelow(int dirfd, const Stat& dirStat, const QString& dirPath, Visit&& visit)
{
    std::vector<std::string> names;
    // A folder that cannot be listed is passed over without a word. That suits counting, which
    // only loses some files from the total; shredFolder lists again and reports the failure.
    if (!listNames(dirfd, names))
        return;
    for (const std::string& name : names) {
        Stat st;
        if (!statAt(dirfd, name.c_str(), st))
            continue;
        const QString path = joined(dirPath, name);
        visit(path, st);
        // A folder on another mount is still visited but not entered. The name is compared again
        // after opening, because it may have come to stand for something else since statAt looked
        // at it.
        if (st.isDir() && st.sameMount(dirStat)) {
            Fd child = openFolderAt(dirfd, name.c_str());
            Stat opened;
            if (child.valid() && statFd(child.get(), opened) && opened.sameEntry(st))
                walkBelow(child.get(), opened, path, visit);
        }
    }
}

QString errorText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Empty for the root, since nothing follows its only slash.
QString lastComponent(const QString& path)
{
    const QString clean = paths::standardized(path);
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

QString accessEntry(const QString& path, const QString& name)
{
    return path + QStringLiteral(": ") + format(localized("shredder_warning_access_format"), name);
}

QString errorEntry(const QString& path, int err) { return path + QStringLiteral(": ") + errorText(err); }

} // namespace

QString keptLinkedEntry(const QString& path) { return path + QStringLiteral(": ") + localized("shredder_hard_link_kept"); }

// ---------------------------------------------------------------------------------------------
// Adding

Measurement measure(const QString& path, bool isDirectory)
{
    // An entry that cannot be reached returns these zeros, so the result looks the same as that of
    // an empty file.
    Measurement m;
    std::string name;
    Fd parent = openParent(path, name);
    if (!parent.valid())
        return m;
    Stat st;
    if (!statAt(parent.get(), name.c_str(), st))
        return m;
    // The caller's flag and the disk must both say folder. Otherwise the entry counts as a single
    // one, and anything but a regular file, such as a link, measures 0 bytes.
    if (!isDirectory || !st.isDir()) {
        if (st.isRegular()) {
            m.bytes = st.size;
            m.hasHardLinks = st.nlink > 1;
            // A file with several names counts in both figures: 1000 bytes give bytes = 1000 and
            // linkedBytes = 1000, so a run would destroy none of them.
            m.linkedBytes = m.hasHardLinks ? st.size : 0;
        }
        return m;
    }
    // The program's one folder measure: the folder shows the size here that it shows everywhere.
    const foldersize::Result r = foldersize::measure(paths::standardized(path));
    m.bytes = r.bytes;
    m.hasHardLinks = r.linkedFiles > 0;
    m.linkedBytes = r.linkedBytes;
    return m;
}

// A warning without an item means the path was refused; a warning together with an item is only a
// caution. The refusing checks return at once, so a path gets the first reason that applies.
Examined examine(const QString& path, const ShredderSettings& settings, const AddEnvironment& env)
{
    Examined e;
    e.standardizedPath = paths::standardized(path);
    const QString name = lastComponent(path);
    const QString absolute = e.standardizedPath;

    // A path that is simply gone (ENOENT, ENOTDIR) goes on through the checks below. It can still
    // earn a system, backup or user data warning, but never becomes an item.
    int err = 0;
    const std::optional<pathstat::Info> entry = pathstat::entry(absolute, &err);
    const bool exists = entry.has_value();
    // A path that cannot be reached (as opposed to one that is simply gone).
    if (!exists && err != ENOENT && err != ENOTDIR) {
        e.warning = format(localized("shredder_warning_access_format"), name);
        return e;
    }
    // Both spellings are tested. If /home/u/conf is a link to /etc, then /home/u/conf/hosts looks
    // harmless as written, but its canonical form is /etc/hosts and is blocked. The last name
    // itself is not resolved, so the link /home/u/conf can still be chosen.
    if (settings.blockSystemVolumes
        && (paths::isProtectedSystemPath(absolute, env.home) || paths::isProtectedSystemPath(paths::canonical(absolute), env.home))) {
        e.warning = format(localized("shredder_warning_system_volume_format"), name);
        return e;
    }
    if (settings.detectSnapshotsBackups && paths::isBackupOrSnapshotPath(path)) {
        e.warning = format(localized("shredder_warning_snapshot_format"), name);
        return e;
    }
    // This check does not return: user data may be shredded, and the warning travels along with
    // the item.
    if (settings.riskPreanalysis && paths::isUserDataPath(path))
        e.warning = format(localized("shredder_warning_risk_format"), name);
    if (!exists)
        return e;

    const bool isDirectory = entry->isFolder();
    const Measurement m = measure(absolute, isDirectory);
    ShredItem item;
    item.id = QUuid::createUuid();
    item.path = absolute;
    item.name = name;
    item.sizeBytes = m.bytes;
    item.keptBytes = m.linkedBytes;
    item.isDirectory = isDirectory;
    // An empty probe function counts as no limits. The hard link bit comes from the measurement
    // and is added to whatever the probe reports.
    item.storageLimits = (env.probe.limitsAt ? env.probe.limitsAt(absolute) : 0u) | (m.hasHardLinks ? unsigned(HardLinkedFile) : 0u);
    // Kept apart from e.warning so that it does not overwrite the user data warning; merge passes
    // on both.
    if (settings.riskPreanalysis && m.hasHardLinks)
        e.linkWarning = format(
            localized(isDirectory ? "shredder_warning_hard_link_folder_format" : "shredder_warning_hard_link_format"), name);
    e.item = item;
    return e;
}

AddOutcome merge(const QList<ShredItem>& existing, const QList<Examined>& examined)
{
    AddOutcome out;
    // Holds standardized paths, so "/a/b/" and "/a/b" are one entry. It starts with the items
    // already chosen and grows with each path of this call.
    QSet<QString> seen;
    for (const ShredItem& item : existing)
        seen.insert(paths::standardized(item.path));
    for (const Examined& e : examined) {
        if (seen.contains(e.standardizedPath))
            continue;
        // Marked even when the path was refused and has no item, so a refused path named twice in
        // one call warns once.
        seen.insert(e.standardizedPath);
        if (e.warning)
            out.warnings << *e.warning;
        if (e.linkWarning)
            out.warnings << *e.linkWarning;
        if (e.item)
            out.added << *e.item;
    }
    return out;
}

// Paths are stored in the file system's own encoding as QByteArray, the one element type
// bookmarkPaths accepts. Ids and sizes are not kept; restoreItem makes them anew.
QVariantList bookmarkData(const QList<ShredItem>& items)
{
    QVariantList out;
    for (const ShredItem& item : items)
        out << QVariant(QFile::encodeName(item.path));
    return out;
}

std::optional<QStringList> bookmarkPaths(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList paths;
    for (const QVariant& v : stored.toList()) {
        // One element of another type rejects the whole list instead of being dropped. An empty
        // list is valid and gives an empty result, not nullopt.
        if (v.typeId() != QMetaType::QByteArray)
            return std::nullopt;
        paths << QFile::decodeName(v.toByteArray());
    }
    return paths;
}

std::optional<ShredItem> restoreItem(const QString& path, const StorageProbe& probe)
{
    const QString absolute = paths::standardized(path);
    // standardized hands an empty path back unchanged, so an empty stored entry stops here.
    if (absolute.isEmpty() || !QFileInfo(absolute).isAbsolute())
        return std::nullopt;
    const std::optional<pathstat::Info> entry = pathstat::entry(absolute);
    if (!entry)
        return std::nullopt;
    const bool isDirectory = entry->isFolder();
    const Measurement m = measure(absolute, isDirectory);
    ShredItem item;
    item.id = QUuid::createUuid();
    item.path = absolute;
    item.name = lastComponent(absolute);
    item.sizeBytes = m.bytes;
    item.keptBytes = m.linkedBytes;
    item.isDirectory = isDirectory;
    item.storageLimits = (probe.limitsAt ? probe.limitsAt(absolute) : 0u) | (m.hasHardLinks ? unsigned(HardLinkedFile) : 0u);
    return item;
}

// ---------------------------------------------------------------------------------------------
// Running

unsigned char passByte(int pass, const std::function<void(unsigned char*, size_t)>& random)
{
    // Passes 1 to 7 give 0x00, 0xFF, random, 0x00, 0xFF, random, 0x00. With a single pass the file
    // is only zeroed. The random case draws one byte that fills the whole pass, not fresh bytes
    // for each position.
    switch (pass % 3) {
    case 1: return 0x00;
    case 2: return 0xFF;
    default: {
        unsigned char b = 0;
        random(&b, 1);
        return b;
    }
    }
}

namespace {

// The run's working state.
class Run {
public:
    // At least one pass is forced: with 0 the loop in overwrite would not run, and files would be
    // removed and reported destroyed with their content never overwritten.
    Run(int passes, const ShredderSettings& settings, const ShredIo& io, RunObserver& observer, std::stop_token stop)
        : m_passes(std::max(1, passes)),
          m_settings(settings),
          m_observer(observer),
          m_stop(std::move(stop))
    {
        // The first three must end up callable, because overwrite and passByte call them without a
        // check. m_afterPass may stay empty and is tested before use.
        m_pwrite = io.pwrite ? io.pwrite : shredfiles::writeAt;
        m_sync = io.sync ? io.sync : shredfiles::syncData;
        m_random = io.random ? io.random : shredfiles::randomBytes;
        m_afterPass = io.afterPass;
    }

    RunResult run(const QList<ShredItem>& items);

private:
    // One folder item can collect many failures. The index ties each to its item, so that run can
    // tell which items stay chosen.
    struct Failure {
        QString text;
        int item;
    };

    void count(const QList<ShredItem>& items);
    void runItem(int index, const ShredItem& item);
    bool shredFolder(int dirfd, const Stat& dirStat, const QString& canonicalDir, const QString& dirPath, int index);
    ShredFileOutcome shredAt(int dirfd, const std::string& name, const Stat& st, const QString& path);
    std::optional<int> overwrite(int fd, qint64 size, const QString& path);
    void afterFile(const ShredFileOutcome& o, int index);
    void fail(int index, QString text) { m_failures.push_back({std::move(text), index}); }
    bool failedItem(int index) const
    {
        for (const Failure& f : m_failures)
            if (f.item == index)
                return true;
        return false;
    }

    const int m_passes;
    // A copy, so settings changed elsewhere do not alter a run half way through.
    const ShredderSettings m_settings;
    RunObserver& m_observer;
    std::stop_token m_stop;
    std::function<qint64(int, const void*, size_t, qint64)> m_pwrite;
    std::function<int(int)> m_sync;
    std::function<void(unsigned char*, size_t)> m_random;
    std::function<void(int, const QString&, int, unsigned char)> m_afterPass;

    // Allocated once in run, before the first item, and refilled for each pass of each file.
    // overwrite relies on its being kChunkBytes long.
    std::vector<unsigned char> m_buffer;
    std::vector<Failure> m_failures;
    QStringList m_keptLinked;
    // Sets of canonical paths make overlapping choices count once: with /a and /a/f both chosen, f
    // is inserted twice but adds one to the total.
    QSet<QString> m_counted;   // canonical paths of the files the run sets out to destroy
    QSet<QString> m_processed; // canonical paths of the files handed to the per-file step
    QStringList m_walked;      // canonical paths of the chosen folders walked so far
    // The true count, which may be 0. m_total is the same number raised to at least 1 for display,
    // so only this one can tell run that there were no files at all.
    int m_fileCount = 0;
    int m_total = 1;
    // Counts files that failed or were kept as well; m_verified counts only those destroyed.
    int m_processedCount = 0;
    int m_verified = 0;
    int m_failedVerifications = 0;
    qint64 m_bytes = 0;
    bool m_interrupted = false;
};

void Run::count(const QList<ShredItem>& items)
{
    for (const ShredItem& item : items) {
        const QString canonical = paths::canonical(item.path);
        if (!item.isDirectory) {
            // A chosen file is counted without looking at the disk, so one that has vanished is
            // still part of the total.
            m_counted.insert(canonical);
            continue;
        }
        std::string name;
        Fd parent = openParent(item.path, name);
        Stat st;
        // A folder that cannot be examined adds nothing here and raises no failure; runItem meets
        // the same obstacle later and reports it.
        if (!parent.valid() || !statAt(parent.get(), name.c_str(), st) || !st.isDir())
            continue;
        Fd folder = openFolderAt(parent.get(), name.c_str());
        Stat opened;
        if (!folder.valid() || !statFd(folder.get(), opened) || !opened.sameEntry(st))
            continue;
        // Walks under the canonical path so that the names match those of files chosen singly. The
        // shredding lists the folders afresh, so files created after this count are still
        // destroyed and the processed number may then exceed the total.
        walkBelow(folder.get(), opened, canonical, [this](const QString& path, const Stat& entry) {
            if (!entry.isDir())
                m_counted.insert(path);
        });
    }
    m_fileCount = int(m_counted.size());
    m_total = std::max(1, m_fileCount);
    m_observer.counted(m_total);
}

RunResult Run::run(const QList<ShredItem>& items)
{
    count(items);
    m_buffer.assign(size_t(kChunkBytes), 0);
    for (int i = 0; i < items.size(); ++i) {
        // Items not reached after a stop get no failure of their own; they stay chosen because the
        // check below finds them still on disk.
        if (m_stop.stop_requested()) {
            m_interrupted = true;
            break;
        }
        runItem(i, items.at(i));
    }

    RunResult r;
    r.total = m_total;
    r.bytesDestroyed = m_bytes;
    r.failedVerifications = m_failedVerifications;
    for (const Failure& f : m_failures)
        r.failedItems << f.text;
    r.keptLinked = m_keptLinked;
    r.interrupted = m_interrupted;
    // Files count as destroyed one by one; a run that had only empty folders to remove counts
    // as one destroyed item when it removed them all.
    r.destroyed = m_fileCount == 0 ? (m_failures.empty() && !items.isEmpty() && !m_interrupted ? 1 : 0) : m_verified;
    for (int i = 0; i < items.size(); ++i) {
        const ShredItem& item = items.at(i);
        // Catches items that remain without a failure recorded against them, such as a folder
        // holding a file that an earlier item already failed to destroy.
        const bool stillThere = pathstat::entry(item.path).has_value();
        if (failedItem(i) || stillThere)
            r.keptItemIds << item.id;
    }
    return r;
}

void Run::runItem(int index, const ShredItem& item)
{
    const QString canonical = paths::canonical(item.path);
    // Destroyed already as part of an earlier chosen folder (or named twice): once is enough.
    if (m_processed.contains(canonical))
        return;
    // With /a and then /a/b chosen, the walk of /a has already removed b. Folders are not in
    // m_processed, so this flag lets the missing b end quietly instead of as a failure.
    bool covered = false;
    for (const QString& folder : m_walked)
        covered = covered || paths::isSameOrInside(canonical, folder);

    std::string name;
    Fd parent = openParent(item.path, name);
    Stat st;
    if (!parent.valid() || !statAt(parent.get(), name.c_str(), st)) {
        // Copied at once, before later calls can change errno. It belongs to whichever of the two
        // steps failed.
        const int err = errno;
        if (covered && (err == ENOENT || err == ENOTDIR))
            return;
        fail(index, accessEntry(item.path, item.name));
        return;
    }
    // The application never removes a system folder, the home folder or a mount point, whatever
    // the switches say.
    if (FileOps::isProtected(canonical)) {
        fail(index, errorEntry(item.path, EPERM));
        return;
    }

    if (!item.isDirectory) {
        if (st.isDir()) { // a folder now stands where a file was chosen
            fail(index, errorEntry(item.path, EISDIR));
            return;
        }
        m_observer.fileStarted(item.name);
        const ShredFileOutcome o = shredAt(parent.get(), name, st, item.path);
        // Recorded whatever the outcome, so a later item that covers the same file does not try it
        // again or report it twice.
        m_processed.insert(canonical);
        afterFile(o, index);
        return;
    }

    if (!st.isDir()) { // something else now stands where a folder was chosen
        fail(index, errorEntry(item.path, ENOTDIR));
        return;
    }
    Fd folder = openFolderAt(parent.get(), name.c_str());
    Stat opened;
    if (!folder.valid() || !statFd(folder.get(), opened) || !opened.sameEntry(st)) {
        fail(index, accessEntry(item.path, item.name));
        return;
    }
    // Noted before the walk, so the folder covers later items even when not everything in it could
    // be destroyed.
    m_walked << canonical;
    const bool clean = shredFolder(folder.get(), opened, canonical, paths::standardized(item.path), index);
    folder.reset();
    // A folder whose files were not all destroyed stays, with what is left in it.
    if (!clean || m_interrupted)
        return;
    if (shredfiles::removeFolderAt(parent.get(), name.c_str()) != 0)
        fail(index, errorEntry(item.path, errno));
}

// Returns true only when nothing is known to be left inside; removing the folder itself is the
// caller's step. Two paths run side by side: dirPath, as the user chose it, for messages and
// progress, and canonicalDir for m_processed. If /home/u/link points to /data, a file shown as
// /home/u/link/docs/f is tracked as /data/docs/f.
bool Run::shredFolder(int dirfd, const Stat& dirStat, const QString& canonicalDir, const QString& dirPath, int index)
{
    // All names are read before anything is removed, so the renames and removals below do not
    // disturb the listing.
    std::vector<std::string> names;
    if (!listNames(dirfd, names)) {
        fail(index, errorEntry(dirPath, errno));
        return false;
    }
    bool clean = true;
    for (const std::string& name : names) {
        if (m_stop.stop_requested()) {
            m_interrupted = true;
            // False makes every folder above stay in place too, since each removes a subfolder
            // only after a true result.
            return false;
        }
        const QString path = joined(dirPath, name);
        const QString canonical = joined(canonicalDir, name);
        Stat st;
        if (!statAt(dirfd, name.c_str(), st)) {
            // Gone between the listing and this look: nothing is left to destroy, so the folder
            // still counts as clean.
            if (errno == ENOENT)
                continue;
            fail(index, errorEntry(path, errno));
            clean = false;
            continue;
        }
        if (st.isDir()) {
            if (!st.sameMount(dirStat)) { // another file system: never entered, so the folder stays
                fail(index, errorEntry(path, EXDEV));
                clean = false;
                continue;
            }
            Fd child = openFolderAt(dirfd, name.c_str());
            Stat opened;
            if (!child.valid() || !statFd(child.get(), opened) || !opened.sameEntry(st)) {
                // A failed open has set errno. A folder that opened but is not the one seen sets
                // none, so ESTALE is reported instead.
                fail(index, errorEntry(path, child.valid() ? ESTALE : errno));
                clean = false;
                continue;
            }
            const bool sub = shredFolder(child.get(), opened, canonical, path, index);
            child.reset();
            // No failure is added here, as the level below has recorded its own; the folder is
            // merely kept.
            if (!sub) {
                clean = false;
                continue;
            }
            if (shredfiles::removeFolderAt(dirfd, name.c_str()) != 0) {
                fail(index, errorEntry(path, errno));
                clean = false;
            }
            continue;
        }
        // Any failure was recorded under the item that handled the file first. Here it only keeps
        // the folder from being removed.
        if (m_processed.contains(canonical)) { // handled earlier in this run, and still here
            clean = false;
            continue;
        }
        m_observer.fileStarted(path);
        const ShredFileOutcome o = shredAt(dirfd, name, st, path);
        m_processed.insert(canonical);
        afterFile(o, index);
        if (!o.verified)
            clean = false;
    }
    return clean;
}

void Run::afterFile(const ShredFileOutcome& o, int index)
{
    ++m_processedCount;
    if (o.keptLinked)
        m_keptLinked << *o.keptLinked;
    // With the switch off this number stays 0, but the failure text is still listed and the item
    // still stays chosen.
    if (m_settings.postSimulationVerification && !o.verified)
        ++m_failedVerifications;
    if (o.failure)
        fail(index, *o.failure);
    if (o.verified)
        ++m_verified;
    // shredAt sets the bytes to 0 on every failure, so a partly overwritten file adds nothing.
    m_bytes += o.bytes;
    m_observer.fileFinished(m_processedCount);
}

// The passes over an open file; the errno of the first failure.
std::optional<int> Run::overwrite(int fd, qint64 size, const QString& path)
{
    // Progress runs over all passes together: 10 MiB in 3 passes gives a total of 30 MiB, written
    // in chunks of 4, 4 and 2 MiB per pass.
    const qint64 total = size * m_passes;
    qint64 written = 0;
    for (int pass = 1; pass <= m_passes; ++pass) {
        m_observer.passStarted(pass);
        const unsigned char byte = passByte(pass, m_random);
        // Only the part a chunk can use is filled: 100 bytes for a 100-byte file. The rest of the
        // buffer may hold an earlier pass's byte but is not written.
        const size_t fill = size_t(std::min(size, kChunkBytes));
        std::memset(m_buffer.data(), byte, fill);
        qint64 offset = 0;
        while (offset < size) {
            // Asked before each chunk, so a stop does not wait for the rest of a large file. The
            // file then stays under its name, possibly partly overwritten, and is reported with
            // ECANCELED.
            if (m_stop.stop_requested()) {
                m_interrupted = true;
                return ECANCELED;
            }
            const size_t chunk = size_t(std::min(size - offset, kChunkBytes));
            size_t done = 0;
            while (done < chunk) {
                // A short write continues where it ended: if 1000 of 4096 bytes were taken, the
                // next call starts at offset + 1000 with 3096 left.
                const qint64 n = m_pwrite(fd, m_buffer.data() + done, chunk - done, offset + qint64(done));
                if (n < 0) {
                    // Interrupted before anything was written, so the same range is tried again.
                    if (errno == EINTR)
                        continue;
                    return errno;
                }
                // No progress and no error would repeat this loop forever, so it is treated as a
                // full disk.
                if (n == 0)
                    return ENOSPC;
                done += size_t(n);
            }
            offset += qint64(chunk);
            written += qint64(chunk);
            m_observer.fileProgress(written, total);
        }
        // Each pass is pushed to storage before the next begins; otherwise the system's cache
        // could merge them and write out only the last one.
        if (m_sync(fd) != 0)
            return errno;
        if (m_afterPass)
            m_afterPass(fd, path, pass, byte);
    }
    return std::nullopt;
}

ShredFileOutcome Run::shredAt(int dirfd, const std::string& name, const Stat& st, const QString& path)
{
    ShredFileOutcome out;
    // Takes the error as a value, so errno is read before the message is built and cannot be
    // changed by it.
    auto failWith = [&](int err) {
        out.verified = false;
        out.failure = errorEntry(path, err);
        out.bytes = 0;
        return out;
    };

    // A file with other names is left as it is, not even opened for writing: overwriting it
    // would change the files under its other names, and removing this name alone would leave
    // its content readable under them.
    auto keptLinked = [&] {
        out.verified = false;
        out.failure = keptLinkedEntry(path);
        out.bytes = 0;
        out.keptLinked = path;
        return out;
    };
    if (st.isRegular() && st.nlink > 1)
        return keptLinked();

    // Held back until the end: the outcome receives it only once the file is confirmed gone.
    qint64 destroyedBytes = 0;
    if (st.isRegular()) {
        // Opened without truncation, link or terminal, and without blocking on a FIFO put in
        // the file's place.
        Fd fd = shredfiles::openForOverwrite(dirfd, name.c_str());
        if (!fd.valid())
            return failWith(errno);
        // From here the open file counts, not the earlier look: its link count is checked again
        // and its size decides how much is overwritten.
        Stat opened;
        if (!statFd(fd.get(), opened))
            return failWith(errno);
        if (!opened.sameEntry(st) || !opened.isRegular()) // changed since it was looked at
            return failWith(ESTALE);
        if (opened.nlink > 1) // linked since it was looked at
            return keptLinked();
        // Done before the first pass, so a failure here leaves the content not yet overwritten.
        if (m_settings.removeMetadata) {
            if (const auto err = shredfiles::removeUserAttributes(fd.get()))
                return failWith(*err);
        }
        // An empty file has no passes and reports no pass progress, but is still renamed and
        // removed.
        if (opened.size > 0) {
            if (const auto err = overwrite(fd.get(), opened.size, path))
                return failWith(*err);
            destroyedBytes = opened.size;
        }
        // Closed by hand because close can report a late write error, which a destructor would
        // lose. release gives up ownership first, so the descriptor is not closed twice.
        if (shredfiles::close(fd.release()) != 0)
            return failWith(errno);
        // Links, FIFOs, sockets and devices are never opened or written: only removed.
    }

    // The passes worked on the open file, and the name may have been given to another one
    // meanwhile. Comparing with the first look keeps that other file from being removed.
    Stat now;
    if (!statAt(dirfd, name.c_str(), now))
        return failWith(errno);
    if (!now.sameEntry(st))
        return failWith(ESTALE);

    // The entry gets a random name before removal, so the original name is replaced first. The
    // rename refuses to overwrite, so a clash of names cannot destroy another file.
    const QByteArray temporary = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    if (shredfiles::renameWithoutReplacing(dirfd, name.c_str(), temporary.constData()) != 0)
        return failWith(errno);
    if (shredfiles::removeFileAt(dirfd, temporary.constData()) != 0)
        return failWith(errno);

    // Both names must be absent. No system error explains a name that is still there, so the
    // failure is the path alone.
    if (!shredfiles::gone(dirfd, name.c_str()) || !shredfiles::gone(dirfd, temporary.constData())) {
        out.verified = false;
        out.failure = path;
        out.bytes = 0;
        return out;
    }
    out.verified = true;
    // The file's size once, not times the passes: 10 MiB in 3 passes reports 10 MiB. Links,
    // devices and empty files count as destroyed with 0 bytes.
    out.bytes = destroyedBytes;
    return out;
}

} // namespace

// Each call has its own Run, so counters and path sets start empty. The observer is held by
// reference and must live until the call returns.
RunResult runShred(const QList<ShredItem>& items, int passes, const ShredderSettings& settings, const ShredIo& io, RunObserver& observer,
    std::stop_token stop)
{
    Run run(passes, settings, io, observer, std::move(stop));
    return run.run(items);
}

} // namespace sz::shredder
