#pragma once

#include "tools/thinning/AppFolders.h"
#include "tools/thinning/LipoRecords.h"
#include "tools/thinning/MachO.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace sz {
class Clock;
class Locations;
class PlistReader;
} // namespace sz

namespace sz::thinning {

// What the engine takes from the machine; tests hand in their own.
struct LipoServices {
    Locations* locations = nullptr;
    const PlistReader* plist = nullptr;
    const Clock* clock = nullptr;
    std::function<QStringList()> preferredLanguages;
    FileAccess access = FileAccess::system();
    QString currentArchitecture = buildArchitecture();
    // This program's own bundle identifier; none here, where it runs from no bundle.
    QString ownBundleIdentifier;
};

LipoServices machineLipoServices();

// ---- Scan cache ----

struct LipoScanFingerprint {
    QString path;
    qint64 size = -1;
    double modificationTime = 0; // seconds since 2001-01-01 00:00:00 UTC
    QString depth;
    friend bool operator==(const LipoScanFingerprint&, const LipoScanFingerprint&) = default;
};
inline size_t qHash(const LipoScanFingerprint& f, size_t seed = 0) noexcept
{
    return qHashMulti(seed, f.path, f.size, f.modificationTime, f.depth);
}

struct LipoCachedMetrics {
    qint64 totalBundleSize = 0;
    qint64 binarySavings = 0;
    qint64 advancedBinarySavings = 0;
    int advancedBinaryCount = 0;
    qint64 translationSavings = 0;
    int translationFolderCount = 0;
    bool containsAppleSilicon = false;
    bool containsIntel = false;
    bool isSignedOrSensitive = false;
    bool isExecutableWritable = false;
    friend bool operator==(const LipoCachedMetrics&, const LipoCachedMetrics&) = default;
};

struct LipoScanCacheEntry {
    std::optional<LipoCachedMetrics> metrics; // none: analysed and not worth listing
};

// The measurements of every analysed bundle for the rest of the run; one call at a time.
class LipoScanCache {
public:
    std::optional<LipoScanCacheEntry> entry(const LipoScanFingerprint& f) const;
    void store(const LipoScanCacheEntry& e, const LipoScanFingerprint& f);
    void removeEntries(const QString& path);
    int count() const;

private:
    mutable std::mutex m_mutex;
    QHash<LipoScanFingerprint, LipoScanCacheEntry> m_entries;
};

// ---- The engine ----

// All file work of the thinning tool. Plain and blocking: every operation finishes its file
// work before it returns, on the caller's thread; the manager calls them from workers. Safe to
// call from several threads at once (the cache orders its own calls).
class LipoEngine {
public:
    explicit LipoEngine(LipoServices services);

    const LipoServices& services() const { return m_s; }
    const QString& currentArchitecture() const { return m_s.currentArchitecture; }
    LipoScanCache& scanCache() { return m_cache; }

    // Discovery and eligibility
    QStringList applicationFolders() const;
    // The ".app" bundles directly in the folders.
    static QStringList discoverApplications(const QStringList& folders);
    // The bundles of the application folders, then this system's application folders (which
    // the engine remembers until the next discovery, with their names, programs and locks).
    QStringList discoverApplications() const;
    std::optional<AppFolder> appFolder(const QString& path) const;
    // The name a list shows: an application folder's own name, else the bundle's.
    QString appName(const QString& path) const;
    LipoLock lockOf(const QString& path) const;
    // A bundle ends in ".app"; anything else is an application folder (or an image file).
    static bool isBundlePath(const QString& path);
    bool isOwnApplication(const QString& bundlePath) const;
    bool isSignedOrSensitiveBundle(const QString& bundlePath) const;

    // Reading
    QString executablePath(const QString& bundlePath) const;
    FatSliceInfo sliceInfo(const QString& path) const { return fatSliceInfo(path, m_s.currentArchitecture); }
    QString iconSource(const QString& bundlePath) const;

    // Inner binaries: (savings, count) and the bytes freed (with, in `thinned`, how many were).
    std::pair<qint64, int> estimateExtraBinarySavings(const QString& bundlePath, const QString& executable) const;
    qint64 thinExtraBinaries(const QString& bundlePath, const QString& executable, int* thinned = nullptr) const;
    QStringList innerFatBinaries(const QString& bundlePath, const QString& executable) const;
    bool thin(const QString& path) const { return thinBinary(path, m_s.currentArchitecture, m_s.access); }

    // Language folders: (bytes, count), and (bytes of the folders removed, whether any stayed:
    // a removal failed, or the removal was stopped).
    QSet<QString> keptLanguageFolders() const;
    // The languages of the Chromium and Qt packs kept.
    QSet<QString> keptPackLanguages() const;
    std::pair<qint64, int> estimateLanguageSavings(const QString& bundlePath) const;
    // Asks `stopped` before each pack (the program's end) and ends there once it says so, as a
    // backup's copy ends between two files: each pack goes whole or stays, what went stays gone,
    // the rest stays in place, and a thinned folder's record (what its validation checks) holds
    // what is left. The backup made before stays whole, so the application stays restorable.
    // `removed`, when given, is how many of the counted folders and packs went.
    std::pair<qint64, bool> removeUnusedLanguageFolders(
        const QString& bundlePath, const std::function<bool()>& stopped = {}, int* removed = nullptr) const;

    // Analysis
    struct AnalysisHooks {
        std::function<bool()> stopped; // the scan ended
        std::function<void(const QString& name, const QString& detail)> progress;
    };
    std::optional<LipoAppModel> analyzeApp(const QString& bundlePath, ScanDepth depth, const AnalysisHooks& hooks);
    std::optional<LipoScanFingerprint> scanFingerprint(const QString& bundlePath, ScanDepth depth) const;
    std::optional<LipoAppModel> appModelFromCache(const std::optional<LipoCachedMetrics>& metrics, const QString& bundlePath) const;

    // Backups and restore. The copy of a backup and the removal of one end between two files
    // once `stop` is requested (the program's end): a copy cut short is no backup (it has no
    // manifest) and a removal cut short has taken the manifest first, so neither is listed, and
    // what they left goes with the next partial-backup sweep.
    QString backupsDirectory() const;
    // `sizeBytes`, when given, gets the size of the copy made (what its manifest records).
    std::optional<QString> createBackup(const QString& bundlePath, std::stop_token stop = {}, qint64* sizeBytes = nullptr) const;
    bool writeBackupManifest(const QString& copyPath, const QString& sourcePath, qint64* sizeBytes = nullptr) const;
    QList<LipoBackupItem> loadBackups() const;
    void deleteBackup(const LipoBackupItem& item, std::stop_token stop = {}) const;
    void pruneBackups(const QString& retention, std::stop_token stop = {}) const;
    // Removes what a backup that never finished left in the backups folder: a copy without a
    // manifest that no writer holds (its writer was killed or crashed), and a writer's lock
    // file whose writer is gone. A copy being written now is left alone: its writer holds the
    // copy's lock (flock, released by the kernel when the writer dies). The names removed.
    QStringList removePartialBackups() const;
    // The lock file a writer holds while it makes the copy named `copyName`.
    static QString backupLockName(const QString& copyName);
    // The text key of the outcome: "lipo_restore_success", "lipo_restore_failed" or
    // "lipo_restore_write_failed".
    QString restoreBackup(const LipoBackupItem& item) const;

    // Validation
    LipoValidationResult validate(const QString& bundlePath) const;

    // The file name of a bundle without ".app"; an application folder's whole name.
    static QString bundleName(const QString& bundlePath);

private:
    // What an application folder holds after its language packs were removed.
    struct ThinningRecord {
        QHash<QString, qint64> files; // relative path → size
        QStringList keptPacks;        // relative paths
        QString program;              // the program it was found by, which validation checks
    };
    QString stamp() const;
    QDateTime pruneCutoff(const QString& retention, bool* known) const;
    LipoAppModel lockedModel(const QString& path, LipoLock lock) const;
    bool isApplicationWritable(const QString& path, const QString& executable) const;
    LipoValidationResult validateFolder(const QString& folder) const;

    LipoServices m_s;
    LipoScanCache m_cache;
    mutable std::mutex m_foldersMutex;
    mutable QHash<QString, AppFolder> m_folders;
    mutable QHash<QString, ThinningRecord> m_records;
};

} // namespace sz::thinning
