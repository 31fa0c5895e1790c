#include "tools/thinning/LipoEngine.h"
#include "platform/PrivateFiles.h"

#include "core/Localized.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/PlistReader.h"
#include "platform/SystemLocale.h"
#include "tools/thinning/AppFolders.h"
#include "tools/thinning/BundleFiles.h"
#include "strings/AppLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <set>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::thinning {

namespace {

// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
constexpr double kReferenceDateOffset = 978307200.0;
// A universal file shorter than its header and two slice entries has nothing to remove.
constexpr int64_t kSmallestThinnable = 8 + 2 * 20;

const QString kManager = QStringLiteral("LipoManager");
const QString kLipo = QStringLiteral("Lipo");

bool startsWithFatMagic(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    char b[4];
    return f.read(b, 4) == 4 && std::memcmp(b, "\xCA\xFE\xBA\xBE", 4) == 0;
}

// The direct entries of a folder in the order the file system returns them.
QStringList rawListing(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        names << QFile::decodeName(e->d_name);
    }
    ::closedir(dir);
    return names;
}

bool lexists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString pathExtension(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    return name.mid(dot + 1);
}

QString lastComponent(const std::string& relative)
{
    const size_t slash = relative.rfind('/');
    return QFile::decodeName(slash == std::string::npos ? relative.c_str() : relative.c_str() + slash + 1);
}

QString join(const QString& root, const std::string& relative)
{
    return root + QLatin1Char('/') + QFile::decodeName(relative.c_str());
}

// Inner universal files of a bundle walked with its magic read, not hidden, never links, never
// the main executable.
QStringList innerFatFiles(const QString& bundle, const std::vector<TreeEntry>& tree, const QString& executable,
    const FileAccess& access)
{
    QStringList out;
    const QString excluded = QFileInfo(executable).canonicalFilePath();
    const QString canonicalRoot = QFileInfo(bundle).canonicalFilePath();
    for (const TreeEntry& e : tree) {
        if (e.hidden || e.kind != TreeEntry::Kind::file || e.size < kSmallestThinnable || !e.fatMagic)
            continue;
        if (!canonicalRoot.isEmpty() && join(canonicalRoot, e.relativePath) == excluded)
            continue;
        const QString path = join(bundle, e.relativePath);
        if (access.readable(path) && access.writable(path) && startsWithFatMagic(path))
            out << path;
    }
    return out;
}

std::string parentOf(const std::string& relative)
{
    const size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// The language entries of a tree that the user does not keep, in tree order: ".lproj" entries
// whose name is not kept, Chromium packs of a "locales" folder that holds its fallback, and Qt
// translations, of a language not kept. `keptPacks` collects the packs that stay.
std::vector<const TreeEntry*> unusedLanguageEntries(const std::vector<TreeEntry>& tree, const QSet<QString>& keptFolders,
    const QSet<QString>& keptLanguages, std::vector<const TreeEntry*>* keptPacks = nullptr)
{
    std::set<std::string> withFallback;
    for (const TreeEntry& e : tree)
        if (e.kind == TreeEntry::Kind::file && lastComponent(e.relativePath) == QLatin1String(kFallbackPack)
            && lastComponent(parentOf(e.relativePath)) == QLatin1String("locales"))
            withFallback.insert(parentOf(e.relativePath));
    std::vector<const TreeEntry*> out;
    for (const TreeEntry& e : tree) {
        const QString name = lastComponent(e.relativePath);
        const std::string parent = parentOf(e.relativePath);
        const auto entry = languageEntry(name, lastComponent(parent), e.kind == TreeEntry::Kind::file);
        if (!entry)
            continue;
        bool unused = false;
        switch (entry->kind) {
        case LanguageEntryKind::lproj: unused = pathExtension(name) == QLatin1String("lproj") && !keptFolders.contains(name); break;
        case LanguageEntryKind::pak: unused = withFallback.count(parent) != 0 && !keptLanguages.contains(entry->code); break;
        case LanguageEntryKind::qm: unused = !keptLanguages.contains(entry->code); break;
        }
        if (unused)
            out.push_back(&e);
        else if (keptPacks && entry->kind != LanguageEntryKind::lproj)
            keptPacks->push_back(&e);
    }
    return out;
}

std::pair<qint64, int> languageEstimate(const std::vector<TreeEntry>& tree, const QSet<QString>& keptFolders, const QSet<QString>& keptLanguages)
{
    qint64 bytes = 0;
    int count = 0;
    for (const TreeEntry* e : unusedLanguageEntries(tree, keptFolders, keptLanguages)) {
        bytes += e->kind == TreeEntry::Kind::symlink || e->kind == TreeEntry::Kind::other ? 0 : e->size;
        ++count;
    }
    return {bytes, count};
}

int64_t treeBytes(const std::vector<TreeEntry>& tree)
{
    int64_t sum = 0;
    for (const TreeEntry& e : tree)
        if (e.kind == TreeEntry::Kind::file)
            sum += e.size;
    return sum;
}

QString isoSeconds(const QDateTime& t) { return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")); }

// An ISO 8601 internet date-time with seconds, no fraction, Z or an offset.
std::optional<QDateTime> parseInternetDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        return std::nullopt;
    return t.toUTC();
}

// A copy that a restore set aside ("BeforeRestore-<name>-<stamp>.app"): never listed, pruned
// or deleted by the program, whatever a manifest says.
bool isSetAsideCopy(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(QLatin1String("BeforeRestore-"));
}

std::optional<LipoBackupManifest> decodeManifest(const QByteArray& data)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    for (const char* key : {"appName", "originalPath", "backupPath", "createdAt"})
        if (!o.value(QLatin1String(key)).isString())
            return std::nullopt;
    const QJsonValue size = o.value(QLatin1String("sizeBytes"));
    if (!size.isDouble())
        return std::nullopt;
    const double d = size.toDouble();
    if (d != std::floor(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
        return std::nullopt;
    const auto created = parseInternetDate(o.value(QLatin1String("createdAt")).toString());
    if (!created)
        return std::nullopt;
    return LipoBackupManifest{o.value(QLatin1String("appName")).toString(), o.value(QLatin1String("originalPath")).toString(),
        o.value(QLatin1String("backupPath")).toString(), *created, qint64(d)};
}

} // namespace

LipoServices machineLipoServices()
{
    LipoServices s;
    s.locations = &locations();
    s.plist = &PlistReader::shared();
    s.clock = &Clock::system();
    // The user's languages and the one this program shows.
    s.preferredLanguages = [] {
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
    std::lock_guard g(m_mutex);
    const auto it = m_entries.constFind(f);
    if (it == m_entries.cend())
        return std::nullopt;
    return *it;
}

void LipoScanCache::store(const LipoScanCacheEntry& e, const LipoScanFingerprint& f)
{
    std::lock_guard g(m_mutex);
    m_entries.insert(f, e);
}

void LipoScanCache::removeEntries(const QString& path)
{
    std::lock_guard g(m_mutex);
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
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? file.left(dot) : file;
}

bool LipoEngine::isBundlePath(const QString& path)
{
    return path.endsWith(QLatin1String(".app"));
}

QStringList LipoEngine::applicationFolders() const
{
    return m_s.locations->applicationFolders();
}

QStringList LipoEngine::discoverApplications() const
{
    QStringList found = discoverApplications(applicationFolders());
    const QList<AppFolder> folders = discoverAppFolders(AppFolderPlaces::from(*m_s.locations));
    std::lock_guard g(m_foldersMutex);
    m_folders.clear();
    for (const AppFolder& a : folders) {
        if (found.contains(a.path))
            continue;
        m_folders.insert(a.path, a);
        found << a.path;
    }
    return found;
}

std::optional<AppFolder> LipoEngine::appFolder(const QString& path) const
{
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
    if (const auto a = appFolder(path))
        return a->lock;
    return LipoLock::none;
}

QStringList LipoEngine::discoverApplications(const QStringList& folders)
{
    QStringList found;
    for (const QString& folder : folders)
        for (const QString& name : rawListing(folder))
            if (!name.startsWith(QLatin1Char('.')) && pathExtension(name) == QLatin1String("app"))
                found << folder + QLatin1Char('/') + name;
    return found;
}

bool LipoEngine::isOwnApplication(const QString& bundlePath) const
{
    if (const auto info = m_s.plist->readDictionary(bundlePath + QStringLiteral("/Contents/Info.plist"))) {
        if (const auto id = PlistReader::text(*info, QStringLiteral("CFBundleIdentifier"))) {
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
    return innerFatFiles(bundlePath, walkTree(bundlePath, true, kSmallestThinnable), executable, m_s.access);
}

std::pair<qint64, int> LipoEngine::estimateExtraBinarySavings(const QString& bundlePath, const QString& executable) const
{
    qint64 savings = 0;
    int count = 0;
    for (const QString& f : innerFatBinaries(bundlePath, executable)) {
        const FatSliceInfo info = sliceInfo(f);
        if (info.removableBytes != 0) {
            savings += info.removableBytes;
            ++count;
        }
    }
    return {savings, count};
}

qint64 LipoEngine::thinExtraBinaries(const QString& bundlePath, const QString& executable) const
{
    qint64 freed = 0;
    for (const QString& f : innerFatBinaries(bundlePath, executable)) {
        const FatSliceInfo info = sliceInfo(f);
        if (info.removableBytes == 0)
            continue;
        if (thin(f))
            freed += info.removableBytes;
    }
    return freed;
}

QSet<QString> LipoEngine::keptLanguageFolders() const
{
    QSet<QString> kept{QStringLiteral("Base.lproj"), QStringLiteral("en.lproj")};
    const QStringList preferred = m_s.preferredLanguages ? m_s.preferredLanguages() : QStringList();
    for (QString code : preferred) {
        code.replace(QLatin1Char('_'), QLatin1Char('-'));
        kept.insert(code + QStringLiteral(".lproj"));
        const QStringList pieces = code.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (!pieces.isEmpty())
            kept.insert(pieces.first() + QStringLiteral(".lproj"));
    }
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

std::pair<qint64, bool> LipoEngine::removeUnusedLanguageFolders(const QString& bundlePath) const
{
    const QSet<QString> kept = keptLanguageFolders();
    const std::vector<TreeEntry> tree = walkTree(bundlePath);
    if (tree.empty())
        return {0, false};
    const FileOps::Root root(bundlePath);
    qint64 bytes = 0;
    bool anyFailed = false;
    std::vector<const TreeEntry*> keptPacks;
    std::vector<std::string> removed;
    for (const TreeEntry* e : unusedLanguageEntries(tree, kept, keptPackLanguages(), &keptPacks)) {
        const QString path = join(bundlePath, e->relativePath);
        if (!lexists(path))
            continue; // inside a folder removed before it
        const qint64 size = e->kind == TreeEntry::Kind::directory ? directorySize(path) : e->kind == TreeEntry::Kind::file ? e->size : 0;
        const FileOpResult r = root.removeItem(QFile::decodeName(e->relativePath.c_str()));
        // Only what is gone counts as freed.
        if (r.ok) {
            bytes += size;
            removed.push_back(e->relativePath);
        } else {
            anyFailed = true;
            Log::diagnostic(kManager, QStringLiteral("Could not remove language folder ") + path + QStringLiteral(": ") + r.error);
        }
    }
    if (!isBundlePath(bundlePath)) {
        // What the folder must hold afterwards, for its validation: every file but the removed
        // ones, at its size, and the packs that were kept.
        ThinningRecord record;
        record.program = executablePath(bundlePath);
        const auto gone = [&](const std::string& rel) {
            for (const std::string& r : removed)
                if (rel == r || (rel.size() > r.size() && rel.compare(0, r.size(), r) == 0 && rel[r.size()] == '/'))
                    return true;
            return false;
        };
        for (const TreeEntry& e : tree)
            if (e.kind == TreeEntry::Kind::file && !gone(e.relativePath))
                record.files.insert(QFile::decodeName(e.relativePath.c_str()), e.size);
        for (const TreeEntry* e : keptPacks)
            if (!gone(e->relativePath))
                record.keptPacks << QFile::decodeName(e->relativePath.c_str());
        std::lock_guard g(m_foldersMutex);
        m_records.insert(QDir::cleanPath(bundlePath), record);
    }
    return {bytes, anyFailed};
}

// ---- Analysis ----

std::optional<LipoScanFingerprint> LipoEngine::scanFingerprint(const QString& bundlePath, ScanDepth depth) const
{
    struct stat st {};
    if (::lstat(QFile::encodeName(bundlePath).constData(), &st) != 0)
        return std::nullopt;
    LipoScanFingerprint f;
    f.path = QDir::cleanPath(bundlePath);
    f.size = qint64(st.st_size);
    f.modificationTime = double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9 - kReferenceDateOffset;
    f.depth = rawValue(depth);
    return f;
}

std::optional<LipoAppModel> LipoEngine::appModelFromCache(const std::optional<LipoCachedMetrics>& metrics, const QString& bundlePath) const
{
    if (!metrics)
        return std::nullopt;
    LipoAppModel m;
    m.name = appName(bundlePath);
    m.bundlePath = bundlePath;
    m.iconSource = iconSource(bundlePath);
    m.kind = isBundlePath(bundlePath) ? LipoAppKind::bundle : LipoAppKind::folder;
    m.totalBundleSize = metrics->totalBundleSize;
    m.binarySavings = metrics->binarySavings;
    m.advancedBinarySavings = metrics->advancedBinarySavings;
    m.advancedBinaryCount = metrics->advancedBinaryCount;
    m.translationSavings = metrics->translationSavings;
    m.translationFolderCount = metrics->translationFolderCount;
    m.containsAppleSilicon = metrics->containsAppleSilicon;
    m.containsIntel = metrics->containsIntel;
    m.isSignedOrSensitive = metrics->isSignedOrSensitive;
    if (!metrics->isExecutableWritable) {
        m.error = localized("lipo_permission_warning_description");
        m.skippedReason = m.error;
    }
    return m;
}

LipoAppModel LipoEngine::lockedModel(const QString& path, LipoLock lock) const
{
    LipoAppModel m;
    m.name = appName(path);
    m.bundlePath = path;
    m.iconSource = iconSource(path);
    m.kind = LipoAppKind::folder;
    m.lock = lock;
    m.error = localized(lockReasonKey(lock));
    m.skippedReason = m.error;
    return m;
}

std::optional<LipoAppModel> LipoEngine::analyzeApp(const QString& bundlePath, ScanDepth depth, const AnalysisHooks& hooks)
{
    const auto stopped = [&] { return hooks.stopped && hooks.stopped(); };
    const QString name = appName(bundlePath);
    if (stopped())
        return std::nullopt;
    // Files that a package manager or an image holds are listed with the reason and never
    // measured for a change that is not offered.
    if (const LipoLock lock = lockOf(bundlePath); lock != LipoLock::none) {
        if (hooks.progress)
            hooks.progress(name, localized("lipo_scan_step_binary_main_and_extra"));
        return lockedModel(bundlePath, lock);
    }
    const auto fingerprint = scanFingerprint(bundlePath, depth);
    if (fingerprint) {
        if (const auto cached = m_cache.entry(*fingerprint)) {
            if (hooks.progress)
                hooks.progress(name, localized("lipo_scan_step_binary_main_and_extra"));
            Log::diagnostic(kManager, QStringLiteral("Reusing scan cache for ") + bundlePath);
            return appModelFromCache(cached->metrics, bundlePath);
        }
    }
    const QSet<LipoScanMode> modes = scanModes(depth);
    QString detail = localized("lipo_scan_step_binary_main_and_extra");
    if (modes.contains(LipoScanMode::languages))
        detail += QLatin1Char('\n') + localized("lipo_scan_step_languages");
    if (hooks.progress)
        hooks.progress(name, detail);

    if (stopped())
        return std::nullopt;
    const QString executable = executablePath(bundlePath);
    if (stopped())
        return std::nullopt;
    const FatSliceInfo main = sliceInfo(executable);

    // One walk of the bundle serves the inner binaries, the language folders and the size.
    std::optional<std::vector<TreeEntry>> tree;
    auto walked = [&]() -> const std::vector<TreeEntry>& {
        if (!tree)
            tree = walkTree(bundlePath, modes.contains(LipoScanMode::extraBinaries), kSmallestThinnable);
        return *tree;
    };
    qint64 advanced = 0, translations = 0;
    int advancedCount = 0, translationCount = 0;
    if (stopped())
        return std::nullopt;
    if (modes.contains(LipoScanMode::extraBinaries)) {
        for (const QString& f : innerFatFiles(bundlePath, walked(), executable, m_s.access)) {
            const FatSliceInfo info = sliceInfo(f);
            if (info.removableBytes != 0) {
                advanced += info.removableBytes;
                ++advancedCount;
            }
        }
    }
    if (stopped())
        return std::nullopt;
    if (modes.contains(LipoScanMode::languages))
        std::tie(translations, translationCount) = languageEstimate(walked(), keptLanguageFolders(), keptPackLanguages());
    if (stopped())
        return std::nullopt;
    const qint64 total = qint64(main.removableBytes) + advanced + translations;
    if (total < kMinimumListedSavings) {
        if (fingerprint)
            m_cache.store({}, *fingerprint);
        return std::nullopt;
    }

    LipoCachedMetrics metrics;
    metrics.totalBundleSize = tree ? treeBytes(*tree) : directorySize(bundlePath);
    metrics.binarySavings = main.removableBytes;
    metrics.advancedBinarySavings = advanced;
    metrics.advancedBinaryCount = advancedCount;
    metrics.translationSavings = translations;
    metrics.translationFolderCount = translationCount;
    metrics.containsAppleSilicon = main.containsAppleSilicon;
    metrics.containsIntel = main.containsIntel;
    metrics.isSignedOrSensitive = isSignedOrSensitiveBundle(bundlePath);
    metrics.isExecutableWritable = isApplicationWritable(bundlePath, executable);
    if (fingerprint)
        m_cache.store({metrics}, *fingerprint);
    return appModelFromCache(metrics, bundlePath);
}

bool LipoEngine::isApplicationWritable(const QString& path, const QString& executable) const
{
    if (!m_s.access.writable(executable))
        return false;
    if (isBundlePath(path))
        return true;
    // An application folder is changed in place and restored by setting it aside beside itself:
    // both need the folder and the one that holds it writable.
    return m_s.access.writable(path) && m_s.access.writable(QFileInfo(path).absolutePath());
}

// ---- Backups ----

QString LipoEngine::backupsDirectory() const
{
    return m_s.locations->dataHome() + QStringLiteral("/SorvanaZirezuv/LipoBackups");
}

QString LipoEngine::stamp() const
{
    return m_s.clock->now().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ssZ"));
}

namespace {

// A lock on a file of the backups folder, held while the descriptor is open; the kernel lets it go
// when the holder ends, however it ends.
class HeldLock {
public:
    // Takes the lock without waiting; not held when another holds it or the file cannot be made.
    HeldLock(const QString& path, bool create)
    {
        const QByteArray native = QFile::encodeName(path);
        // A lock file removed by a clean-up between its opening and its lock would lock nothing
        // that others can see: the lock counts only on the file still at that name.
        for (int attempt = 0; attempt < 3 && m_fd < 0 && !m_busy; ++attempt) {
            m_fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
            if (m_fd < 0)
                return;
            struct stat opened {}, named {};
            if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
                m_busy = errno == EWOULDBLOCK;
            } else if (::fstat(m_fd, &opened) == 0 && ::lstat(native.constData(), &named) == 0 && opened.st_dev == named.st_dev
                && opened.st_ino == named.st_ino) {
                return; // held
            } else if (!create) {
                m_gone = true;
            }
            ::close(m_fd);
            m_fd = -1;
            if (m_gone)
                return;
        }
    }
    ~HeldLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return m_fd >= 0; }
    bool busy() const { return m_busy; } // another holds it

private:
    int m_fd = -1;
    bool m_busy = false;
    bool m_gone = false;
};

QString manifestNameOf(const QString& copyName)
{
    const int dot = copyName.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? copyName.left(dot) : copyName) + QStringLiteral(".json");
}

} // namespace

QString LipoEngine::backupLockName(const QString& copyName) { return QLatin1Char('.') + copyName + QStringLiteral(".lock"); }

std::optional<QString> LipoEngine::createBackup(const QString& bundlePath) const
{
    const QString folder = backupsDirectory();
    if (!privatefiles::makeOwnFolder(folder))
        return std::nullopt;
    removePartialBackups();
    const QString copyName = bundleName(bundlePath) + QLatin1Char('-') + stamp() + QStringLiteral(".app");
    const QString copy = folder + QLatin1Char('/') + copyName;
    if (lexists(copy))
        return std::nullopt; // a backup made in the same second stays as it is
    // Held from before the copy exists until its manifest is written: a copy without a manifest
    // whose lock nobody holds is one whose writer is gone.
    const QString lockName = backupLockName(copyName);
    std::optional<QString> made;
    {
        const HeldLock lock(folder + QLatin1Char('/') + lockName, true);
        if (!lock.held()) {
            Log::diagnostic(kManager, QStringLiteral("Backup not made: its lock file could not be taken: ") + lockName);
            return std::nullopt;
        }
        QString error;
        if (copyTree(bundlePath, copy, &error) && writeBackupManifest(copy, bundlePath)) {
            made = copy;
        } else {
            Log::diagnostic(kManager, QStringLiteral("Backup copy failed: ") + error);
            if (lexists(copy))
                FileOps::Root(folder).removeItem(copyName);
        }
        // Removed while still held, so no one takes a lock on a name about to go.
        FileOps::Root(folder).removeItem(lockName);
    }
    return made;
}

QStringList LipoEngine::removePartialBackups() const
{
    const QString folder = backupsDirectory();
    const QStringList names = rawListing(folder);
    if (names.isEmpty())
        return {};
    const QSet<QString> present(names.begin(), names.end());
    const FileOps::Root root(folder);
    QStringList removed;
    for (const QString& name : names) {
        const bool lockFile = name.startsWith(QLatin1Char('.')) && name.endsWith(QStringLiteral(".app.lock"));
        if (lockFile) {
            // A lock whose copy is gone and whose writer is gone too.
            const QString copyName = name.mid(1, name.size() - 6);
            const HeldLock lock(folder + QLatin1Char('/') + name, false);
            if (lock.held() && !present.contains(copyName) && !lexists(folder + QLatin1Char('/') + copyName)
                && root.removeItem(name).ok)
                removed << name;
            continue;
        }
        // The copies a restore set aside are the user's, and have no manifest of their own.
        if (pathExtension(name) != QLatin1String("app") || name.startsWith(QLatin1Char('.')) || isSetAsideCopy(name))
            continue;
        const QString manifest = folder + QLatin1Char('/') + manifestNameOf(name);
        if (lexists(manifest))
            continue;
        const QString lockName = backupLockName(name);
        const HeldLock lock(folder + QLatin1Char('/') + lockName, false);
        if (lock.busy())
            continue; // being written now
        // The writer may have finished between the look at the manifest and the lock.
        if (lexists(manifest))
            continue;
        const FileOpResult r = root.removeItem(name);
        if (!r.ok) {
            Log::diagnostic(kLipo, QStringLiteral("A partial backup could not be removed: ") + name + QStringLiteral(": ") + r.error);
            continue;
        }
        Log::diagnostic(kLipo, QStringLiteral("Removed a partial backup left without a manifest: ") + name);
        removed << name;
        if (lock.held() && root.removeItem(lockName).ok)
            removed << lockName;
    }
    return removed;
}

bool LipoEngine::writeBackupManifest(const QString& copyPath, const QString& sourcePath) const
{
    QJsonObject o;
    o.insert(QStringLiteral("appName"), bundleName(sourcePath));
    o.insert(QStringLiteral("originalPath"), sourcePath);
    o.insert(QStringLiteral("backupPath"), copyPath);
    o.insert(QStringLiteral("createdAt"), isoSeconds(m_s.clock->now()));
    o.insert(QStringLiteral("sizeBytes"), double(directorySize(copyPath)));
    QString manifest = copyPath;
    manifest.replace(manifest.size() - 4, 4, QStringLiteral(".json"));
    QSaveFile f(manifest);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return f.commit();
}

QList<LipoBackupItem> LipoEngine::loadBackups() const
{
    const QString folder = backupsDirectory();
    QList<LipoBackupItem> items;
    for (const QString& name : rawListing(folder)) {
        if (pathExtension(name) != QLatin1String("json"))
            continue;
        QFile f(folder + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const auto m = decodeManifest(f.readAll());
        if (!m || !lexists(m->backupPath) || isSetAsideCopy(m->backupPath))
            continue;
        items << LipoBackupItem{m->appName, m->originalPath, m->backupPath, m->createdAt, m->sizeBytes};
    }
    std::stable_sort(items.begin(), items.end(), [](const LipoBackupItem& a, const LipoBackupItem& b) { return a.createdAt > b.createdAt; });
    return items;
}

void LipoEngine::deleteBackup(const LipoBackupItem& item) const
{
    if (isSetAsideCopy(item.backupPath))
        return;
    const FileOps::Root root(backupsDirectory());
    QString rel;
    if (root.relativePath(item.backupPath, &rel).ok)
        root.removeItem(rel);
    QString manifest = item.backupPath;
    const int dot = manifest.lastIndexOf(QLatin1Char('.'));
    if (dot > manifest.lastIndexOf(QLatin1Char('/')))
        manifest.truncate(dot);
    manifest += QStringLiteral(".json");
    if (root.relativePath(manifest, &rel).ok)
        root.removeItem(rel);
}

QDateTime LipoEngine::pruneCutoff(const QString& retention, bool* known) const
{
    const QDateTime now = m_s.clock->now().toLocalTime();
    *known = true;
    if (retention == QLatin1String("7d"))
        return now.addDays(-7);
    if (retention == QLatin1String("30d"))
        return now.addDays(-30);
    if (retention == QLatin1String("6m"))
        return now.addMonths(-6);
    *known = false;
    return now;
}

void LipoEngine::pruneBackups(const QString& retention) const
{
    if (retention == QLatin1String("never"))
        return;
    Log::diagnostic(kLipo, QStringLiteral("pruneBackups starting with retention: ") + retention);
    bool known = false;
    const QDateTime cutoff = pruneCutoff(retention, &known);
    if (!known)
        return;
    const QList<LipoBackupItem> items = loadBackups();
    Log::diagnostic(kLipo, QStringLiteral("Found %1 backups on disk to evaluate for retention").arg(items.size()));
    for (const LipoBackupItem& item : items) {
        if (!(item.createdAt < cutoff))
            continue;
        Log::diagnostic(kLipo, QStringLiteral("Pruning expired backup: ") + item.appName + QStringLiteral(" (")
                + item.createdAt.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000)"));
        deleteBackup(item);
    }
    // The copies a restore set aside are the user's: they are never pruned.
    Log::diagnostic(kLipo, QStringLiteral("pruneBackups completed"));
}

QString LipoEngine::restoreBackup(const LipoBackupItem& item) const
{
    const QString failed = QStringLiteral("lipo_restore_failed");
    if (!lexists(item.backupPath))
        return failed;
    // Only an application bundle directly inside an application folder is ever replaced.
    const QString target = QDir::cleanPath(item.originalPath);
    const QFileInfo targetInfo(target);
    const QString parent = targetInfo.absolutePath();
    bool inAppFolder = false;
    const bool bundle = isBundlePath(target);
    for (const QString& folder : bundle ? applicationFolders() : m_s.locations->applicationFolderRoots())
        inAppFolder = inAppFolder || QDir::cleanPath(folder) == parent;
    if (!inAppFolder || targetInfo.fileName().startsWith(QLatin1Char('.'))) {
        Log::diagnostic(kManager, QStringLiteral("Restore refused outside the application folders: ") + item.originalPath);
        return failed;
    }
    // Nothing the package manager owns is ever replaced.
    if (!bundle && !packageOwned(m_s.locations->packageFileListsDir(), {target}).isEmpty()) {
        Log::diagnostic(kManager, QStringLiteral("Restore refused over files the package manager owns: ") + item.originalPath);
        return failed;
    }
    if (!m_s.access.writable(parent))
        return QStringLiteral("lipo_restore_write_failed");

    const QByteArray targetBytes = QFile::encodeName(target);
    QString aside;
    if (lexists(target)) {
        aside = backupsDirectory() + QStringLiteral("/BeforeRestore-") + bundleName(target) + QLatin1Char('-') + stamp() + QStringLiteral(".app");
        privatefiles::makeOwnFolder(backupsDirectory());
        if (lexists(aside) || ::rename(targetBytes.constData(), QFile::encodeName(aside).constData()) != 0) {
            Log::diagnostic(kManager, QStringLiteral("Restore could not set the application aside: ") + target);
            return failed;
        }
    }
    // The copy is made under a hidden name beside the target and takes its name when complete.
    const QString partialName = QStringLiteral(".") + targetInfo.fileName() + QStringLiteral(".restore-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString partial = parent + QLatin1Char('/') + partialName;
    QString error;
    bool ok = copyTree(item.backupPath, partial, &error);
    if (ok && ::renameat2(AT_FDCWD, QFile::encodeName(partial).constData(), AT_FDCWD, targetBytes.constData(), RENAME_NOREPLACE) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        ok = false;
    }
    if (ok)
        return QStringLiteral("lipo_restore_success");
    Log::diagnostic(kManager, QStringLiteral("Restore copy failed: ") + error);
    if (lexists(partial))
        FileOps::Root(parent).removeItem(partialName);
    if (!aside.isEmpty() && !lexists(target) && lexists(aside))
        ::rename(QFile::encodeName(aside).constData(), targetBytes.constData());
    return failed;
}

// ---- Validation ----

LipoValidationResult LipoEngine::validateFolder(const QString& folder) const
{
    LipoValidationResult r;
    std::optional<ThinningRecord> record;
    {
        std::lock_guard g(m_foldersMutex);
        const auto it = m_records.constFind(QDir::cleanPath(folder));
        if (it != m_records.cend())
            record = *it;
    }
    // The program the folder was thinned with (finding it again would miss one that lost its
    // executable bit, which is what the check is for).
    const QString executable = record && !record->program.isEmpty() ? record->program : executablePath(folder);
    const ProgramFile program = readProgramFile(executable);
    const ArchitectureSet machO = architectures(executable);
    r.executableIsMachO = program.format != ProgramFormat::none || machO.isMachO;
    r.currentArchitecturePresent = program.format == ProgramFormat::script || program.architectures.contains(m_s.currentArchitecture)
        || machO.names.contains(m_s.currentArchitecture);
    r.executableIsRunnable = !executable.isEmpty() && m_s.access.executable(executable);
    const bool readable = m_s.access.readable(folder) && QFileInfo(folder).isDir();
    const auto present = [&](const QString& rel, std::optional<qint64> size) {
        const QString path = folder + QLatin1Char('/') + rel;
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && (!size || st.st_size == *size)
            && m_s.access.readable(path);
    };
    // The packs kept (the fallback among them) are all there and can be read.
    r.internalBinariesAreConsistent = readable;
    if (record)
        for (const QString& rel : record->keptPacks)
            r.internalBinariesAreConsistent = r.internalBinariesAreConsistent && present(rel, std::nullopt);
    // The folder holds every file it held after the removal, at the same size.
    r.bundleIsReadable = readable;
    if (record)
        for (auto it = record->files.cbegin(); it != record->files.cend() && r.bundleIsReadable; ++it)
            r.bundleIsReadable = present(it.key(), it.value());
    return r;
}

LipoValidationResult LipoEngine::validate(const QString& bundlePath) const
{
    if (!isBundlePath(bundlePath))
        return validateFolder(bundlePath);
    LipoValidationResult r;
    const QString executable = executablePath(bundlePath);
    const ArchitectureSet main = architectures(executable);
    const QString excluded = QFileInfo(executable).canonicalFilePath();
    const QString canonicalRoot = QFileInfo(bundlePath).canonicalFilePath();
    r.internalBinariesAreConsistent = true;
    for (const TreeEntry& e : walkTree(bundlePath)) {
        if (e.hidden || e.kind != TreeEntry::Kind::file || e.size < 8)
            continue;
        if (!canonicalRoot.isEmpty() && join(canonicalRoot, e.relativePath) == excluded)
            continue;
        const QString path = join(bundlePath, e.relativePath);
        if (!m_s.access.readable(path))
            continue;
        const ArchitectureSet inner = architectures(path);
        if (inner.isMachO && !inner.names.contains(m_s.currentArchitecture)) {
            r.internalBinariesAreConsistent = false;
            break;
        }
    }
    r.currentArchitecturePresent = main.names.contains(m_s.currentArchitecture);
    r.executableIsRunnable = m_s.access.executable(executable);
    r.bundleIsReadable = m_s.access.readable(bundlePath) && QFileInfo(bundlePath).isDir();
    r.executableIsMachO = main.isMachO;
    return r;
}

} // namespace sz::thinning
