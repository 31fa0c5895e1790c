/*
 * Decides whether an application is worth listing and builds the model that the list shows.
 * analyzeApp answers from the lock first, then from the scan cache, and only then measures the
 * main program, the inner binaries and the languages as far as the depth asks. Fresh measurements
 * are stored under the fingerprint taken beforehand and turned into a model by the same
 * appModelFromCache that serves cached ones, so both ways give the same result. A stopped analysis
 * returns nothing and stores nothing.
 */
#include "tools/thinning/LipoEngine.h"

#include "core/Localized.h"
#include "platform/Log.h"
#include "platform/PathStat.h"
#include "tools/thinning/BundleFiles.h"
#include "tools/thinning/LipoEngineFiles.h"

#include <QDir>
#include <QFileInfo>

namespace sz::thinning {

namespace {

// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
constexpr double kReferenceDateOffset = 978307200.0;

int64_t treeBytes(const std::vector<TreeEntry>& tree)
{
    int64_t sum = 0;
    // Only files are added, since a folder's size already holds that of the files below it: a
    // folder with one file of 10 bytes gives two entries of 10 and a sum of 10.
    for (const TreeEntry& e : tree)
        if (e.kind == TreeEntry::Kind::file)
            sum += e.size;
    return sum;
}

} // namespace

// ---- Analysis ----

std::optional<LipoScanFingerprint> LipoEngine::scanFingerprint(const QString& bundlePath, ScanDepth depth) const
{
    // One look at the path itself stands for the whole application, with no walk. Without it there
    // is no fingerprint, and the application is measured but not cached.
    const std::optional<pathstat::Info> st = pathstat::entry(bundlePath);
    if (!st)
        return std::nullopt;
    LipoScanFingerprint f;
    f.path = QDir::cleanPath(bundlePath);
    f.size = st->size;
    // Whole seconds and the rest are converted apart, as a double cannot hold today's nanosecond
    // counts exactly: 978307201500000000 gives 978307201 + 0.5 - 978307200 = 1.5.
    f.modificationTime = double(st->modifiedNs / 1000000000) + double(st->modifiedNs % 1000000000) / 1e9 - kReferenceDateOffset;
    f.depth = rawValue(depth);
    return f;
}

std::optional<LipoAppModel> LipoEngine::appModelFromCache(const std::optional<LipoCachedMetrics>& metrics, const QString& bundlePath) const
{
    // Empty metrics record an application that was measured and fell below the listing limit, so
    // it stays unlisted without new work.
    if (!metrics)
        return std::nullopt;
    LipoAppModel m;
    // Name, icon and kind are not among the cached metrics and are found anew each time.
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
    // An application that cannot be written is still listed with its savings, along with the
    // reason it is skipped.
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
    // The kind is fixed because locks come from the remembered application folders alone. No size
    // or saving is filled in, as none was measured.
    m.kind = LipoAppKind::folder;
    m.lock = lock;
    m.error = localized(lockReasonKey(lock));
    m.skippedReason = m.error;
    return m;
}

std::optional<LipoAppModel> LipoEngine::analyzeApp(const QString& bundlePath, ScanDepth depth, const AnalysisHooks& hooks)
{
    // The hook may be unset, which means the scan cannot be stopped. It is asked between the
    // costly steps, not within them, so a walk once begun runs to its end.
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
    // Taken before measuring: if the path's size or date changes meanwhile, the result lies under
    // the old fingerprint and the next scan measures again.
    const auto fingerprint = scanFingerprint(bundlePath, depth);
    if (fingerprint) {
        if (const auto cached = m_cache.entry(*fingerprint)) {
            if (hooks.progress)
                hooks.progress(name, localized("lipo_scan_step_binary_main_and_extra"));
            Log::diagnostic(kManager, QStringLiteral("Reusing scan cache for ") + bundlePath);
            // A hit may still give nothing, when the cached entry has no metrics.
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
        // Walks on first use and keeps the tree. Whether first bytes are read is settled by the
        // depth and not by the caller, so the language step can share a tree made for the
        // binaries.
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
            // Counts only files that would shrink, the same test that estimateExtraBinarySavings
            // and thinExtraBinaries make.
            if (info.removableBytes != 0) {
                advanced += info.removableBytes;
                ++advancedCount;
            }
        }
    }
    if (stopped())
        return std::nullopt;
    // Uses the same kept languages as the removal, so the estimate and the later change agree on
    // what stays.
    if (modes.contains(LipoScanMode::languages))
        std::tie(translations, translationCount) = languageEstimate(walked(), keptLanguageFolders(), keptPackLanguages());
    if (stopped())
        return std::nullopt;
    // Parts the depth did not ask for are still 0 here, so an application can fall below the limit
    // at one depth and be listed at another; the depth in the fingerprint keeps those answers
    // apart.
    const qint64 total = qint64(main.removableBytes) + advanced + translations;
    if (total < kMinimumListedSavings) {
        // An entry without metrics is stored, so the next scan skips the measuring. A stop returns
        // earlier and leaves no such entry, which would hide the application wrongly.
        if (fingerprint)
            m_cache.store({}, *fingerprint);
        return std::nullopt;
    }

    LipoCachedMetrics metrics;
    // At a depth that needed no tree, the size is measured on its own, and only for an application
    // that will be listed.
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
    // The main program has to be writable for either kind; for a bundle nothing more is asked.
    if (!m_s.access.writable(executable))
        return false;
    if (isBundlePath(path))
        return true;
    // An application folder is changed in place and restored by setting it aside beside itself:
    // both need the folder and the one that holds it writable.
    return m_s.access.writable(path) && m_s.access.writable(QFileInfo(path).absolutePath());
}

} // namespace sz::thinning
