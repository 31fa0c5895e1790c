#include "tools/privacy/PrivacyEngine.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Log.h"
#include "tools/privacy/TraceMeasure.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace sz::privacy {

namespace {

const QString kTag = QStringLiteral("Privacy");

bool existsNoFollow(const QString& path, bool* isLink)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *isLink = S_ISLNK(st.st_mode);
    return true;
}

} // namespace

std::optional<QString> runningHolder(const QString& path, const QString& home, const QString& source,
    const QList<caches::RunningApplication>& apps)
{
    if (apps.isEmpty())
        return std::nullopt;
    QString rel = QDir::cleanPath(path);
    if (isWithin(rel, home))
        rel = rel.mid(QDir::cleanPath(home).size());
    if (const std::optional<caches::RunningAppMatch> m = caches::runningAppFor(rel, source, apps))
        return m->name;
    return std::nullopt;
}

std::optional<QList<PrivacyItem>> runScan(const ScanInput& input, const PlistReader& plist, std::stop_token stop,
    const std::function<void(const QString&)>& location)
{
    const TraceMeasure measure(plist, stop);
    QList<PrivacyItem> collected;
    for (const PrivacyScanTarget& t : input.catalogue) {
        if (stop.stop_requested())
            return std::nullopt;
        if (int(t.minimumDepth) > int(input.depth))
            continue;
        bool isLink = false;
        if (!existsNoFollow(t.path, &isLink) || isLink)
            continue;
        const bool readable = input.hasFullDiskAccess || ::access(QFile::encodeName(t.path).constData(), R_OK) == 0;
        if (!readable && t.isSelected)
            continue;
        const QString name = itemDisplayName(t.path, t.category);
        if (location)
            location(t.source + QStringLiteral(" - ") + name);

        const qint64 size = measure.sizeOfItem(t.path);
        if (size <= 0)
            continue;
        PrivacyItem item;
        item.path = t.path;
        item.name = name;
        item.sizeBytes = size;
        item.category = t.category;
        item.isSelected = t.isSelected;
        item.isSafe = t.isSafe;
        item.source = t.source;
        item.detail = t.detail;
        item.recordCount = measure.recordCount(t.path, t.category);
        item.isUserFolder = t.isUserFolder;
        item.removalRoot = t.removalRoot;
        for (PrivacySubItem c : measure.childItems(t.path, name, t.category)) {
            c.id = QUuid::createUuid();
            c.isSelected = t.isSelected;
            item.children << c;
        }
        if (item.holdsDatabases())
            item.runningAppName = runningHolder(t.path, input.home, t.source, input.runningApps);
        collected << item;
    }
    if (stop.stop_requested())
        return std::nullopt;
    return collected;
}

PrivacyCleanupResult removeCandidates(const QList<PrivacyItem>& candidates, const QStringList& roots, const RemovalServices& s)
{
    PrivacyCleanupResult r;
    const QList<caches::RunningApplication> apps = s.runningApps ? s.runningApps() : QList<caches::RunningApplication>();

    auto attempt = [&](const QString& path, qint64 size, const QString& ownRoot) {
        Log::diagnostic(kTag, QStringLiteral("Attempting removal: %1, size=%2").arg(path, QString::number(size)));
        const std::optional<QString> granted = authorizationRoot(path, roots);
        const QString root = granted.value_or(ownRoot);
        const FileOpResult res = s.remove ? s.remove(path, root) : FileOpResult::failure(path, QStringLiteral("no remover"));
        if (res.ok) {
            r.removedPaths << path;
            r.freedSpace += size;
            Log::diagnostic(kTag, QStringLiteral("Removal succeeded: %1").arg(path));
        } else {
            const QString why = res.error.isEmpty() ? QStringLiteral("not removed") : res.error;
            r.failures << path + QStringLiteral(": ") + why;
            Log::diagnostic(kTag, QStringLiteral("Removal failed: %1, error=%2").arg(path, why));
        }
    };

    for (const PrivacyItem& c : candidates) {
        QList<std::pair<QString, qint64>> paths;
        for (const PrivacySubItem& child : c.children)
            if (child.isSelected)
                paths.append({child.path, child.sizeBytes});
        if (!paths.isEmpty()) {
            Log::diagnostic(kTag, QStringLiteral("Removing %1 selected children from %2").arg(QString::number(paths.size()), c.name));
        } else if (c.isSelected) {
            const std::optional<QString> root = authorizationRoot(c.path, roots);
            if (c.isUserFolder || (root && QDir::cleanPath(*root) == QDir::cleanPath(c.path))) {
                Log::diagnostic(kTag, QStringLiteral("Skipping authorization root: %1").arg(c.path));
                continue;
            }
            paths.append({c.path, c.sizeBytes});
        } else {
            continue;
        }
        // A browser that runs keeps its databases open: removing them under it loses data or
        // comes back at once. Its traces stay listed, each path reported.
        if (c.holdsDatabases()) {
            if (const std::optional<QString> holder = runningHolder(c.path, s.home, c.source, apps)) {
                const QString why = sz::format(localized("cache_running_app_tooltip_format"), *holder);
                for (const auto& [path, size] : paths) {
                    r.failures << path + QStringLiteral(": ") + why;
                    Log::diagnostic(kTag, QStringLiteral("Skipping while %1 runs: %2").arg(*holder, path));
                }
                continue;
            }
        }
        for (const auto& [path, size] : paths)
            attempt(path, size, c.removalRoot);
    }
    return r;
}

} // namespace sz::privacy
