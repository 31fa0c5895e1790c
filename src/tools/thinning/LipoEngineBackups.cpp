#include "tools/thinning/LipoEngine.h"
#include "platform/PrivateFiles.h"

#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/FileOps.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/PathStat.h"
#include "tools/thinning/BundleFiles.h"
#include "tools/thinning/LipoEngineFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace sz::thinning {

namespace {

const QString kLipo = QStringLiteral("Lipo");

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

// A copy that a restore set aside ("BeforeRestore-<name>-<stamp>", with ".app" for a bundle):
// never listed, pruned or deleted by the program, whatever a manifest says.
bool isSetAsideCopy(const QString& path) { return QFileInfo(path).fileName().startsWith(QLatin1String("BeforeRestore-")); }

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

// ---- Backups ----

QString LipoEngine::backupsDirectory() const { return m_s.locations->dataHome() + QStringLiteral("/SorvanaZirezuv/LipoBackups"); }

QString LipoEngine::stamp() const { return m_s.clock->now().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ssZ")); }

namespace {

// A copy is named after what it copies: a bundle's copy keeps its ".app", an application
// folder's is the folder's name and the time, with no extension ("node-v20.1-2025-03-07T14-05-09Z").
QString copySuffix(const QString& sourcePath) { return LipoEngine::isBundlePath(sourcePath) ? QStringLiteral(".app") : QString(); }

// The manifest beside a copy: its name without a bundle's ".app", and ".json".
QString manifestNameOf(const QString& copyName)
{
    const QString base = copyName.endsWith(QLatin1String(".app")) ? copyName.chopped(4) : copyName;
    return base + QStringLiteral(".json");
}

// Whether an entry of the backups folder is a copy (of a bundle or of a folder), rather than a
// manifest, a lock or a copy a restore set aside.
bool isCopyName(const QString& name)
{
    return !name.startsWith(QLatin1Char('.')) && !name.endsWith(QLatin1String(".json")) && !isSetAsideCopy(name);
}

} // namespace

QString LipoEngine::backupLockName(const QString& copyName) { return QLatin1Char('.') + copyName + QStringLiteral(".lock"); }

std::optional<QString> LipoEngine::createBackup(const QString& bundlePath, std::stop_token stop, qint64* sizeBytes) const
{
    const QString folder = backupsDirectory();
    if (!privatefiles::makeOwnFolder(folder))
        return std::nullopt;
    removePartialBackups();
    const QString copyName = bundleName(bundlePath) + QLatin1Char('-') + stamp() + copySuffix(bundlePath);
    const QString copy = folder + QLatin1Char('/') + copyName;
    if (lexists(copy))
        return std::nullopt; // a backup made in the same second stays as it is
    // Held from before the copy exists until its manifest is written: a copy without a manifest
    // whose lock nobody holds is one whose writer is gone.
    const QString lockName = backupLockName(copyName);
    std::optional<QString> made;
    {
        const HeldFileLock lock(folder + QLatin1Char('/') + lockName, true);
        if (!lock.held()) {
            Log::diagnostic(kManager, QStringLiteral("Backup not made: its lock file could not be taken: ") + lockName);
            return std::nullopt;
        }
        QString error;
        if (copyTree(bundlePath, copy, &error, stop) && !stop.stop_requested() && writeBackupManifest(copy, bundlePath, sizeBytes)) {
            made = copy;
        } else {
            Log::diagnostic(kManager, QStringLiteral("Backup copy failed: ") + error);
            // Stopped, the part made stays without a manifest for the next sweep.
            if (lexists(copy))
                FileOps::Root(folder).removeItem(copyName, stop);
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
        const bool lockFile = name.startsWith(QLatin1Char('.')) && name.endsWith(QStringLiteral(".lock"));
        if (lockFile) {
            // A lock whose copy is gone and whose writer is gone too.
            const QString copyName = name.mid(1, name.size() - 6);
            const HeldFileLock lock(folder + QLatin1Char('/') + name, false);
            if (lock.held() && !present.contains(copyName) && !lexists(folder + QLatin1Char('/') + copyName) && root.removeItem(name).ok)
                removed << name;
            continue;
        }
        // The copies a restore set aside are the user's, and have no manifest of their own.
        if (!isCopyName(name))
            continue;
        const QString manifest = folder + QLatin1Char('/') + manifestNameOf(name);
        if (lexists(manifest))
            continue;
        const QString lockName = backupLockName(name);
        const HeldFileLock lock(folder + QLatin1Char('/') + lockName, false);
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

bool LipoEngine::writeBackupManifest(const QString& copyPath, const QString& sourcePath, qint64* sizeBytes) const
{
    const qint64 size = directorySize(copyPath);
    if (sizeBytes)
        *sizeBytes = size;
    QJsonObject o;
    o.insert(QStringLiteral("appName"), bundleName(sourcePath));
    o.insert(QStringLiteral("originalPath"), sourcePath);
    o.insert(QStringLiteral("backupPath"), copyPath);
    o.insert(QStringLiteral("createdAt"), isoSeconds(m_s.clock->now()));
    o.insert(QStringLiteral("sizeBytes"), double(size));
    const QFileInfo copy(copyPath);
    // It names the application and where its copy lies: the user's alone, whatever the umask.
    return privatefiles::writeFile(
        copy.absolutePath() + QLatin1Char('/') + manifestNameOf(copy.fileName()), QJsonDocument(o).toJson(QJsonDocument::Compact));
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

void LipoEngine::deleteBackup(const LipoBackupItem& item, std::stop_token stop) const
{
    if (isSetAsideCopy(item.backupPath))
        return;
    const FileOps::Root root(backupsDirectory());
    // The manifest first: a removal stopped half-way leaves a copy that no list takes for a
    // backup, and the next sweep of partial backups takes the rest.
    const QFileInfo copy(item.backupPath);
    const QString manifest = copy.absolutePath() + QLatin1Char('/') + manifestNameOf(copy.fileName());
    QString rel;
    if (root.relativePath(manifest, &rel).ok)
        root.removeItem(rel);
    if (root.relativePath(item.backupPath, &rel).ok)
        root.removeItem(rel, stop);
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

void LipoEngine::pruneBackups(const QString& retention, std::stop_token stop) const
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
        if (stop.stop_requested())
            return;
        if (!(item.createdAt < cutoff))
            continue;
        Log::diagnostic(kLipo,
            QStringLiteral("Pruning expired backup: ") + item.appName + QStringLiteral(" (")
                + item.createdAt.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000)"));
        deleteBackup(item, stop);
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

    QString aside;
    if (lexists(target)) {
        aside = backupsDirectory() + QStringLiteral("/BeforeRestore-") + bundleName(target) + QLatin1Char('-') + stamp() + copySuffix(target);
        privatefiles::makeOwnFolder(backupsDirectory());
        if (lexists(aside) || !pathstat::renamePath(target, aside, pathstat::Replace::yes)) {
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
    if (ok && !pathstat::renamePath(partial, target, pathstat::Replace::no, &error))
        ok = false;
    if (ok)
        return QStringLiteral("lipo_restore_success");
    Log::diagnostic(kManager, QStringLiteral("Restore copy failed: ") + error);
    if (lexists(partial))
        FileOps::Root(parent).removeItem(partialName);
    if (!aside.isEmpty() && !lexists(target) && lexists(aside))
        pathstat::renamePath(aside, target, pathstat::Replace::yes);
    return failed;
}

} // namespace sz::thinning
