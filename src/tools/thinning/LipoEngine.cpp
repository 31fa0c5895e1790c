/*
 * Finds the applications to offer, reads the program, icon and languages of each, and carries out
 * two savings: thinning universal binaries inside an application and removing language packs
 * nobody reads. Discovery has to run first for application folders: it fills m_folders, from which
 * their names, locks, programs and icons are answered, while ".app" bundles are read from disk at
 * each call. An estimate and its change start from the same choice, innerFatBinaries for binaries
 * and the two kept-language sets for packs. m_foldersMutex guards the remembered folders and the
 * thinning records, the scan cache has a mutex of its own, and file work is done outside both.
 */
#include "tools/thinning/LipoEngine.h"

#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/PlistReader.h"
#include "platform/SystemLocale.h"
#include "strings/AppLanguage.h"
#include "tools/thinning/AppFolders.h"
#include "tools/thinning/BundleFiles.h"
#include "tools/thinning/LipoEngineFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace sz::thinning {

LipoServices machineLipoServices()
{
    LipoServices s;
    // The pointers are borrowed: the engine keeps them as they are, so what they point to has to
    // outlive it.
    s.locations = &locations();
    s.plist = &PlistReader::shared();
    s.clock = &Clock::system();
    // The user's languages and the one this program shows.
    s.preferredLanguages = [] {
        // Asked at each call, not once at start, so a language changed while the program runs
        // counts from the next estimate or removal on.
        QStringList tags = SystemLocale::shared().preferredLanguages();
        const QString own = language::code(language::current());
        if (!tags.contains(own))
            tags << own;
        return tags;
    };
    return s;
}

// ---- Scan cache ----

std::optional<LipoScanCacheEntry> LipoScanCache::entry(const LipoScanFingerprint& f) const
{
    // The entry is copied out under the lock. An empty result means "never measured"; an entry
    // whose metrics are empty means "measured and not worth listing", and callers must keep the
    // two apart.
    std::lock_guard g(m_mutex);
    const auto it = m_entries.constFind(f);
    if (it == m_entries.cend())
        return std::nullopt;
    return *it;
}

void LipoScanCache::store(const LipoScanCacheEntry& e, const LipoScanFingerprint& f)
{
    // Removal and insertion share one lock, so no reader finds the application missing between
    // them.
    std::lock_guard g(m_mutex);
    // An application measured anew replaces what it was measured as before: that fingerprint
    // (its size and date then) is never asked for again, so the cache holds one entry per
    // application and depth however long the program runs.
    m_entries.removeIf([&](const auto& it) { return it.key().path == f.path && it.key().depth == f.depth; });
    m_entries.insert(f, e);
}

void LipoScanCache::removeEntries(const QString& path)
{
    std::lock_guard g(m_mutex);
    // Drops the entries of every depth. The comparison is exact, so the path has to be in the
    // cleaned form that scanFingerprint stores.
    m_entries.removeIf([&](const auto& it) { return it.key().path == path; });
}

int LipoScanCache::count() const
{
    std::lock_guard g(m_mutex);
    return int(m_entries.size());
}

// ---- Engine ----

LipoEngine::LipoEngine(LipoServices services) : m_s(std::move(services)) {}

QString LipoEngine::bundleName(const QString& bundlePath)
{
    const QString file = QFileInfo(bundlePath).fileName();
    // An application folder's name is all of it ("node-v20.1"): only a bundle's extension goes.
    if (!isBundlePath(bundlePath))
        return file;
    // The last dot counts: "My.Tool.app" gives "My.Tool". A file named just ".app" has its dot at
    // 0 and keeps its whole name, so the result is not empty.
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? file.left(dot) : file;
}

// The test is on the text alone and minds letter case: "Foo.app/" with a trailing slash is taken
// for an application folder.
bool LipoEngine::isBundlePath(const QString& path) { return path.endsWith(QLatin1String(".app")); }

QStringList LipoEngine::applicationFolders() const { return m_s.locations->applicationFolders(); }

QStringList LipoEngine::discoverApplications() const
{
    QStringList found = discoverApplications(applicationFolders());
    // Both discoveries read the disk before the lock is taken, so lookups from other threads wait
    // only for the map to be refilled.
    const QList<AppFolder> folders = discoverAppFolders(AppFolderPlaces::from(*m_s.locations));
    std::lock_guard g(m_foldersMutex);
    // Folders not found this time are forgotten, and with them their lock and name.
    m_folders.clear();
    for (const AppFolder& a : folders) {
        // A path already listed as a bundle stays a bundle, and a folder reported twice is listed
        // once.
        if (found.contains(a.path))
            continue;
        m_folders.insert(a.path, a);
        found << a.path;
    }
    return found;
}

std::optional<AppFolder> LipoEngine::appFolder(const QString& path) const
{
    // Returns a copy, since the next discovery may clear the map while the caller still uses the
    // result.
    std::lock_guard g(m_foldersMutex);
    const auto it = m_folders.constFind(path);
    if (it == m_folders.cend())
        return std::nullopt;
    return *it;
}

QString LipoEngine::appName(const QString& path) const
{
    if (const auto a = appFolder(path); a && !a->name.isEmpty())
        return a->name;
    return bundleName(path);
}

LipoLock LipoEngine::lockOf(const QString& path) const
{
    // A path the last discovery did not remember reads as unlocked, so locks can be relied on only
    // after discoverApplications() has run.
    if (const auto a = appFolder(path))
        return a->lock;
    return LipoLock::none;
}

QStringList LipoEngine::discoverApplications(const QStringList& folders)
{
    // Bundles come in the order of the folders given; a folder named twice yields its bundles
    // twice.
    QStringList found;
    for (const QString& folder : folders)
        for (const QString& name : rawListing(folder))
            if (!name.startsWith(QLatin1Char('.')) && pathExtension(name) == QLatin1String("app"))
                found << folder + QLatin1Char('/') + name;
    return found;
}

bool LipoEngine::isOwnApplication(const QString& bundlePath) const
{
    // The identifier is asked first, as it survives a renamed bundle; without a readable
    // Info.plist the names below decide.
    if (const auto info = m_s.plist->readDictionary(bundlePath + QStringLiteral("/Contents/Info.plist"))) {
        if (const auto id = PlistReader::text(*info, QStringLiteral("CFBundleIdentifier"))) {
            // An empty own identifier means "none known" and must not match a bundle whose
            // identifier is empty too.
            if (!m_s.ownBundleIdentifier.isEmpty() && *id == m_s.ownBundleIdentifier)
                return true;
            if (id->startsWith(QLatin1String("com.velkora.sorvana")))
                return true;
        }
    }
    // Both editions' names, whatever their letter case, besides the older product names; an
    // application folder is named with hyphens as often as with spaces ("/opt/sorvana-dazovur"),
    // and is also known by its desktop entry's name.
    QStringList names{QFileInfo(bundlePath).fileName().toLower()};
    if (!isBundlePath(bundlePath)) {
        // With hyphens and underscores turned into spaces, one fragment written with a space
        // matches all three spellings. Bundle names are compared without this step.
        names << appName(bundlePath).toLower();
        for (QString& n : names)
            n.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    for (const QString& lower : names)
        for (const char* fragment : {"sorvana cleaner", "sorvanacleaner", "sorvana manager", "sorvana dazovur"})
            if (lower.contains(QLatin1String(fragment)))
                return true;
    return false;
}

bool LipoEngine::isSignedOrSensitiveBundle(const QString& bundlePath) const
{
    if (lexists(bundlePath + QStringLiteral("/Contents/_CodeSignature")))
        return true;
    // No static code signature can be checked here: that rule never holds.
    if (bundlePath.startsWith(QLatin1String("/System/")))
        return true;
    return bundlePath.startsWith(m_s.locations->systemApplicationsDir() + QStringLiteral("/Xcode.app"));
}

QString LipoEngine::executablePath(const QString& bundlePath) const
{
    // The qualified call reaches the free function; the bare name would find this method again.
    // For anything but a bundle, the program remembered by discovery goes before the guesses made
    // from the path.
    if (isBundlePath(bundlePath))
        return thinning::executablePath(bundlePath, *m_s.plist);
    if (const auto a = appFolder(bundlePath))
        return a->executable;
    if (isAppImage(bundlePath))
        return bundlePath;
    return topLevelProgram(bundlePath);
}

QString LipoEngine::iconSource(const QString& bundlePath) const
{
    if (!isBundlePath(bundlePath)) {
        const auto a = appFolder(bundlePath);
        return a ? a->icon : QString();
    }
    const QString resources = bundlePath + QStringLiteral("/Contents/Resources/");
    if (const auto info = m_s.plist->readDictionary(bundlePath + QStringLiteral("/Contents/Info.plist"))) {
        if (auto file = PlistReader::text(*info, QStringLiteral("CFBundleIconFile")); file && !file->isEmpty()) {
            // The plist may leave the extension out: "Icon" becomes "Icon.icns". When the named
            // file is missing, the search goes on to AppIcon.icns, and then to an empty path.
            if (pathExtension(*file).isEmpty())
                *file += QStringLiteral(".icns");
            if (QFileInfo(resources + *file).isFile())
                return resources + *file;
        }
    }
    if (QFileInfo(resources + QStringLiteral("AppIcon.icns")).isFile())
        return resources + QStringLiteral("AppIcon.icns");
    return {};
}

QStringList LipoEngine::innerFatBinaries(const QString& bundlePath, const QString& executable) const
{
    // The walk reads the first bytes only of files of at least kSmallestThinnable bytes, which
    // spares opening the many small ones.
    return innerFatFiles(bundlePath, walkTree(bundlePath, true, kSmallestThinnable), executable, m_s.access);
}

std::pair<qint64, int> LipoEngine::estimateExtraBinarySavings(const QString& bundlePath, const QString& executable) const
{
    qint64 savings = 0;
    int count = 0;
    for (const QString& f : innerFatBinaries(bundlePath, executable)) {
        const FatSliceInfo info = sliceInfo(f);
        // A universal file with nothing to remove is left out of the count too, so the count is of
        // files that would change.
        if (info.removableBytes != 0) {
            savings += info.removableBytes;
            ++count;
        }
    }
    return {savings, count};
}

qint64 LipoEngine::thinExtraBinaries(const QString& bundlePath, const QString& executable, int* thinned) const
{
    qint64 freed = 0;
    int count = 0;
    for (const QString& f : innerFatBinaries(bundlePath, executable)) {
        // Read before thin() changes the file, because the bytes to report are those of the slices
        // still in it.
        const FatSliceInfo info = sliceInfo(f);
        if (info.removableBytes == 0)
            continue;
        // A file that cannot be thinned adds nothing and does not end the loop, so the result may
        // be less than the estimate.
        if (thin(f)) {
            freed += info.removableBytes;
            ++count;
        }
    }
    if (thinned)
        *thinned = count;
    return freed;
}

QSet<QString> LipoEngine::keptLanguageFolders() const
{
    QSet<QString> kept{QStringLiteral("Base.lproj"), QStringLiteral("en.lproj")};
    // Calling an empty std::function throws, so a service left unset counts as no preferred
    // languages.
    const QStringList preferred = m_s.preferredLanguages ? m_s.preferredLanguages() : QStringList();
    for (QString code : preferred) {
        // Both spellings lead to the same folders: "de_AT" becomes "de-AT" and keeps "de-AT.lproj"
        // and "de.lproj".
        code.replace(QLatin1Char('_'), QLatin1Char('-'));
        kept.insert(code + QStringLiteral(".lproj"));
        const QStringList pieces = code.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (!pieces.isEmpty())
            kept.insert(pieces.first() + QStringLiteral(".lproj"));
    }
    // Portuguese and Spanish stay whatever the user's languages are, as do English and Base above.
    kept.insert(QStringLiteral("pt.lproj"));
    kept.insert(QStringLiteral("pt-BR.lproj"));
    kept.insert(QStringLiteral("es.lproj"));
    return kept;
}

QSet<QString> LipoEngine::keptPackLanguages() const
{
    return thinning::keptPackLanguages(m_s.preferredLanguages ? m_s.preferredLanguages() : QStringList());
}

std::pair<qint64, int> LipoEngine::estimateLanguageSavings(const QString& bundlePath) const
{
    return languageEstimate(walkTree(bundlePath), keptLanguageFolders(), keptPackLanguages());
}

std::pair<qint64, bool> LipoEngine::removeUnusedLanguageFolders(
    const QString& bundlePath, const std::function<bool()>& stopped, int* removedCount) const
{
    // Set before the first return, so the caller reads 0 when the tree is empty.
    if (removedCount)
        *removedCount = 0;
    const QSet<QString> kept = keptLanguageFolders();
    const std::vector<TreeEntry> tree = walkTree(bundlePath);
    if (tree.empty())
        return {0, false};
    const FileOps::Root root(bundlePath);
    qint64 bytes = 0;
    bool anyFailed = false;
    // These pointers, like those in `unused`, point into `tree`, which must not change or go away
    // before the record is built.
    std::vector<const TreeEntry*> keptPacks;
    std::vector<std::string> removed;
    const std::vector<const TreeEntry*> unused = unusedLanguageEntries(tree, kept, keptPackLanguages(), &keptPacks);
    for (const TreeEntry* e : unused) {
        if (stopped && stopped()) {
            // A stop is reported like a failure. The loop is left by break, not by return, so the
            // record below still describes what remains.
            anyFailed = true;
            Log::diagnostic(kManager,
                QStringLiteral("Language removal stopped in %1: %2 of %3 packs removed, the rest left in place")
                    .arg(bundlePath)
                    .arg(removed.size())
                    .arg(unused.size()));
            break;
        }
        const QString path = join(bundlePath, e->relativePath);
        if (!lexists(path))
            continue; // inside a folder removed before it
        // Measured while the entry is still there. A link counts 0, as its removal frees nothing
        // of what it points to.
        const qint64 size = e->kind == TreeEntry::Kind::directory ? directorySize(path) : e->kind == TreeEntry::Kind::file ? e->size : 0;
        const FileOpResult r = root.removeItem(QFile::decodeName(e->relativePath.c_str()));
        // Only what is gone counts as freed.
        if (r.ok) {
            bytes += size;
            removed.push_back(e->relativePath);
        } else {
            // One failed removal does not keep the remaining packs from being tried.
            anyFailed = true;
            Log::diagnostic(kManager, QStringLiteral("Could not remove language folder ") + path + QStringLiteral(": ") + r.error);
        }
    }
    if (!isBundlePath(bundlePath)) {
        // What the folder must hold afterwards, for its validation: every file but the removed
        // ones, at its size, and the packs that were kept.
        ThinningRecord record;
        // executablePath() takes m_foldersMutex through appFolder(), and the mutex is not
        // recursive: asking after the lock below is taken would deadlock.
        record.program = executablePath(bundlePath);
        const auto gone = [&](const std::string& rel) {
            // The "/" after the prefix matters: with "locales/de" removed, "locales/de/app.pak" is
            // gone but "locales/de-AT" is not.
            for (const std::string& r : removed)
                if (rel == r || (rel.size() > r.size() && rel.compare(0, r.size(), r) == 0 && rel[r.size()] == '/'))
                    return true;
            return false;
        };
        for (const TreeEntry& e : tree)
            if (e.kind == TreeEntry::Kind::file && !gone(e.relativePath))
                record.files.insert(QFile::decodeName(e.relativePath.c_str()), e.size);
        // A kept pack can lie inside a folder that was removed, so these pass the same test as the
        // files.
        for (const TreeEntry* e : keptPacks)
            if (!gone(e->relativePath))
                record.keptPacks << QFile::decodeName(e->relativePath.c_str());
        std::lock_guard g(m_foldersMutex);
        // Replaces the record of an earlier removal in this folder. The path is cleaned so that
        // different spellings of it share one record.
        m_records.insert(QDir::cleanPath(bundlePath), record);
    }
    if (removedCount)
        *removedCount = int(removed.size());
    // The count and the bytes cover the entries removed, each folder as one, not the files inside
    // it.
    return {bytes, anyFailed};
}

} // namespace sz::thinning
