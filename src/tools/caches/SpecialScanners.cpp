#include "tools/caches/SpecialScanners.h"

#include "core/Localized.h"
#include "platform/Clock.h"
#include "platform/PathStat.h"
#include "platform/Locations.h"
#include "platform/PlistReader.h"
#include "platform/ProcessRunner.h"
#include "tools/caches/CachesEngine.h"
#include "tools/caches/SizeMeasurement.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace sz::caches {

namespace {

bool isExecutableFile(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

Measurement measure(const QString& path, const Clock& clock, std::stop_token stop)
{
    return measureSize(path, MeasureOptions{}, clock, stop);
}

bool isDir(const QString& path)
{
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    return st && st->isFolder();
}

CacheItem baseItem()
{
    CacheItem i;
    return i;
}

} // namespace

// ---- Containers ----

QString SpecialScanners::dockerExecutable() const
{
    for (const char* p : {"/usr/bin/docker", "/usr/local/bin/docker", "/opt/homebrew/bin/docker"})
        if (isExecutableFile(QString::fromLatin1(p)))
            return QString::fromLatin1(p);
    return ProcessRunner::findExecutable(QStringLiteral("docker"));
}

qint64 SpecialScanners::parseSizeString(const QString& text)
{
    QString t = text;
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        t = t.left(blank);
    t = t.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression re(QStringLiteral("^([0-9]+(?:[.,][0-9]+)?)\\s*([A-Za-z]+)$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double number = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return 0;
    const QString unit = m.captured(2).toLower();
    double factor = 0;
    if (unit == QLatin1String("b"))
        factor = 1;
    else if (unit == QLatin1String("kb"))
        factor = 1e3;
    else if (unit == QLatin1String("mb"))
        factor = 1e6;
    else if (unit == QLatin1String("gb"))
        factor = 1e9;
    else if (unit == QLatin1String("tb"))
        factor = 1e12;
    else if (unit == QLatin1String("kib"))
        factor = 1024.0;
    else if (unit == QLatin1String("mib"))
        factor = 1024.0 * 1024;
    else if (unit == QLatin1String("gib"))
        factor = 1024.0 * 1024 * 1024;
    else if (unit == QLatin1String("tib"))
        factor = 1024.0 * 1024 * 1024 * 1024;
    else
        return 0;
    const double bytes = number * factor;
    if (!std::isfinite(bytes) || bytes >= static_cast<double>(std::numeric_limits<qint64>::max()))
        return 0;
    return static_cast<qint64>(bytes);
}

std::optional<QString> SpecialScanners::runningContainerRuntimeName(const QList<RunningApplication>& apps)
{
    static const QList<std::pair<QStringList, const char*>> runtimes = {
        {{"docker-desktop", "com.docker.docker", "docker desktop"}, "Docker Desktop"},
        {{"orbstack", "dev.orbstack"}, "OrbStack"},
        {{"podman-desktop", "io.podman_desktop.podmandesktop"}, "Podman"},
        {{"rancher-desktop"}, "Rancher Desktop"},
        {{"colima"}, "Colima"},
        {{"lima", "limactl"}, "Lima"},
        {{"finch"}, "Finch"},
    };
    for (const auto& [tokens, name] : runtimes)
        for (const RunningApplication& a : apps)
            for (const QString& t : a.identityTexts())
                if (tokens.contains(t))
                    return QString::fromLatin1(name);
    return std::nullopt;
}

std::optional<CacheItem> SpecialScanners::dockerItem(const QString& line, const std::optional<QString>& runningRuntime)
{
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() < 5)
        return std::nullopt;
    QString path, key;
    if (f[0] == QLatin1String("Images")) {
        path = QStringLiteral("docker://images");
        key = QStringLiteral("cache_docker_unused_images");
    } else if (f[0] == QLatin1String("Containers")) {
        path = QStringLiteral("docker://containers");
        key = QStringLiteral("cache_docker_stopped_containers");
    } else if (f[0] == QLatin1String("Build Cache")) {
        path = QStringLiteral("docker://build-cache");
        key = QStringLiteral("cache_docker_build_cache");
    } else {
        return std::nullopt;
    }
    const qint64 bytes = parseSizeString(f[4]);
    if (bytes < 1)
        return std::nullopt;
    bool ok = false;
    int count = f[1].trimmed().toInt(&ok);
    if (!ok)
        count = 1;
    CacheItem i = baseItem();
    i.path = path;
    i.name = localized(key);
    i.sizeBytes = bytes;
    i.subcategory = CacheSubcategory::docker;
    i.risk = CleanupRisk::attention;
    i.runningAppName = runningRuntime;
    i.isSelected = false;
    i.itemsCount = std::max(count, 1);
    return i;
}

QList<CacheItem> SpecialScanners::scanDockerItems(const std::optional<QString>& runningRuntime, std::stop_token stop, bool* noAnswer) const
{
    const QString docker = dockerExecutable();
    if (docker.isEmpty())
        return {};
    ProcessRunner::Options o;
    o.timeout = std::chrono::seconds(15);
    o.stop = stop;
    const ProcessResult r = m_runner.run(docker,
        {QStringLiteral("system"), QStringLiteral("df"), QStringLiteral("--format"),
            QStringLiteral("{{.Type}}\t{{.TotalCount}}\t{{.Active}}\t{{.Size}}\t{{.Reclaimable}}")},
        o);
    if (r.timedOut && noAnswer)
        *noAnswer = true;
    if (!r.started || r.timedOut || !r.exitedNormally || r.exitCode != 0)
        return {};
    const QString text = QString::fromUtf8(r.standardOutput).trimmed();
    QList<CacheItem> out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (std::optional<CacheItem> i = dockerItem(line, runningRuntime))
            out << *i;
    return out;
}

// ---- Homebrew ----

QString SpecialScanners::brewExecutable() const
{
    const QStringList candidates = {QStringLiteral("/home/linuxbrew/.linuxbrew/bin/brew"),
        m_loc.home() + QStringLiteral("/.linuxbrew/bin/brew"), QStringLiteral("/opt/homebrew/bin/brew"),
        QStringLiteral("/usr/local/bin/brew")};
    for (const QString& c : candidates)
        if (isExecutableFile(c))
            return c;
    return {};
}

std::optional<CacheItem> SpecialScanners::scanHomebrewCache(std::stop_token stop) const
{
    const QString brew = brewExecutable();
    if (brew.isEmpty())
        return std::nullopt;
    ProcessRunner::Options o;
    o.timeout = std::chrono::seconds(30);
    const ProcessResult r = m_runner.run(brew, {QStringLiteral("--cache")}, o);
    if (!r.started || r.timedOut || !r.exitedNormally || r.exitCode != 0)
        return std::nullopt;
    const QString path = QString::fromUtf8(r.standardOutput).trimmed();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    const Measurement m = measure(path, m_clock, stop);
    if (m.bytes <= 0 || m.timedOut)
        return std::nullopt;
    CacheItem i = baseItem();
    i.path = kHomebrewPath;
    i.name = localized("cache_subcategory_homebrew");
    i.sizeBytes = m.bytes;
    i.subcategory = CacheSubcategory::homebrew;
    i.risk = CleanupRisk::safe;
    i.isSelected = true;
    i.isDirectory = true;
    i.itemsCount = m.count;
    return i;
}

// ---- node_modules ----

namespace {

bool hasProjectMarker(const QString& projectFolder, const QString& home)
{
    static const QStringList markers = {"package.json", "package-lock.json", "npm-shrinkwrap.json", "yarn.lock", "pnpm-lock.yaml",
        "pnpm-workspace.yaml", "turbo.json", "lerna.json", ".git"};
    const QString prefix = QDir::cleanPath(home) + QLatin1Char('/');
    QString cur = QDir::cleanPath(projectFolder);
    while (cur.startsWith(prefix)) {
        for (const QString& m : markers) {
            if (pathstat::entry(cur + QLatin1Char('/') + m))
                return true;
        }
        const qsizetype slash = cur.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        cur = cur.left(slash);
    }
    return false;
}

void nodeModulesIn(const QString& folder, int depth, int maxDepth, qint64 cutoff, const QString& home, const Clock& clock,
    std::stop_token stop, QList<CacheItem>& out)
{
    if (maxDepth < depth || stop.stop_requested())
        return;
    QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (e.fileName() != QLatin1String("node_modules")) {
            nodeModulesIn(e.filePath(), depth + 1, maxDepth, cutoff, home, clock, stop, out);
            continue;
        }
        const QString project = folder;
        const bool marker = hasProjectMarker(project, home);
        const std::optional<pathstat::Info> st = pathstat::target(project);
        if (!st)
            continue;
        if (!(st->modifiedSeconds() < cutoff))
            continue;
        // A node_modules folder goes whole or not at all: one with anything newer than the
        // threshold is not offered.
        MeasureOptions opts;
        opts.minimumAgeDays = 30;
        opts.wholeUnit = true;
        const Measurement m = measureSize(e.filePath(), opts, clock, stop);
        if (m.bytes < 1 || m.timedOut)
            continue;
        CacheItem i;
        i.path = e.filePath();
        i.name = QFileInfo(project).fileName() + QStringLiteral(" (")
            + localized(marker ? "cache_node_modules_old" : "cache_node_modules_orphan") + QLatin1Char(')');
        i.sizeBytes = m.bytes;
        i.subcategory = CacheSubcategory::nodeModules;
        i.risk = CleanupRisk::attention;
        i.minimumAgeDays = 30;
        i.isSelected = true;
        i.isDirectory = true;
        i.itemsCount = m.count;
        i.isWholeUnit = true;
        out << i;
    }
}

} // namespace

QList<CacheItem> SpecialScanners::scanNodeModules(int maxDepth, std::stop_token stop) const
{
    const QString home = m_loc.home();
    const qint64 cutoff = ageCutoffDate(30, m_clock.now()).toSecsSinceEpoch();
    QList<CacheItem> out;
    for (const char* root : {"/Projects", "/Developer", "/Code", "/dev", "/workspace", "/repos", "/Documents", "/Desktop"}) {
        const QString path = home + QString::fromLatin1(root);
        // A project kept in a user folder (Documents, the Desktop) is the user's own files.
        if (isDir(path) && m_loc.userFolderHolding(path).isEmpty())
            nodeModulesIn(path, 0, maxDepth, cutoff, home, m_clock, stop, out);
    }
    return out;
}

// ---- Leftovers ----

int SpecialScanners::compareVersions(const QString& a, const QString& b)
{
    // Runs of digits compare as numbers, everything else as text.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype i2 = i, j2 = j;
            while (i2 < a.size() && a[i2].isDigit())
                ++i2;
            while (j2 < b.size() && b[j2].isDigit())
                ++j2;
            QString x = a.mid(i, i2 - i), y = b.mid(j, j2 - j);
            while (x.size() > 1 && x.startsWith(QLatin1Char('0')))
                x.remove(0, 1);
            while (y.size() > 1 && y.startsWith(QLatin1Char('0')))
                y.remove(0, 1);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c < 0 ? -1 : 1;
            i = i2;
            j = j2;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

QList<CacheItem> SpecialScanners::scanFusionOldVersions(const QList<RunningApplication>& apps, std::stop_token stop) const
{
    QList<CacheItem> out;
    const QStringList bases = m_loc.resolve(m_loc.home() + QStringLiteral("/Library/Application Support/Autodesk/webdeploy/production"));
    static const QStringList processNames = {"autodesk fusion", "autodesk fusion 360", "fusion 360", "adpclientservice", "streamer",
        "fusion client downloader", "fusion 360 client downloader"};
    std::optional<QString> running;
    for (const RunningApplication& a : apps)
        for (const QString& t : a.identityTexts())
            if (!running && processNames.contains(t))
                running = t;
    for (const QString& base : bases) {
        if (!isDir(base))
            continue;
        struct Entry {
            QString url;
            QString version;
            QDateTime modDate;
        };
        QList<Entry> entries;
        for (const QFileInfo& e : QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            QString app = e.filePath() + QStringLiteral("/Autodesk Fusion.app");
            if (!QFileInfo::exists(app))
                app = e.filePath() + QStringLiteral("/Autodesk Fusion 360.app");
            if (!QFileInfo::exists(app))
                continue;
            const std::optional<QVariantMap> info = m_plists.readDictionary(app + QStringLiteral("/Contents/Info.plist"));
            if (!info)
                continue;
            const QString id = PlistReader::text(*info, QStringLiteral("CFBundleIdentifier")).value_or(QString());
            if (id != QLatin1String("com.autodesk.fusion360") && !id.contains(QLatin1String("autodesk.fusion")))
                continue;
            const QString version = PlistReader::text(*info, QStringLiteral("CFBundleShortVersionString"))
                                        .value_or(
                                            PlistReader::text(*info, QStringLiteral("CFBundleVersion")).value_or(QStringLiteral("unknown")));
            entries << Entry{e.filePath(), version, e.lastModified()};
        }
        if (entries.size() < 2)
            continue;
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            const int c = compareVersions(a.version, b.version);
            if (c != 0)
                return c > 0;
            return a.modDate > b.modDate;
        });
        for (qsizetype k = 1; k < entries.size(); ++k) {
            const Measurement m = measure(entries[k].url, m_clock, stop);
            if (m.bytes <= 0 || m.timedOut)
                continue;
            CacheItem i;
            i.path = entries[k].url;
            i.name = QStringLiteral("Autodesk Fusion (") + localized("cache_fusion_old_version") + QLatin1Char(' ') + entries[k].version
                + QLatin1Char(')');
            i.sizeBytes = m.bytes;
            i.subcategory = CacheSubcategory::developer;
            i.risk = CleanupRisk::safe;
            i.runningAppName = running;
            i.isSelected = !running;
            i.isDirectory = true;
            i.itemsCount = m.count;
            i.isWholeUnit = true;
            out << i;
        }
    }
    return out;
}

QList<CacheItem> SpecialScanners::scanAppStoreCaches(std::stop_token stop) const
{
    QList<CacheItem> out;
    QStringList roots = m_loc.resolve(QStringLiteral("/Library/Application Support/AppStore"));
    roots << m_loc.resolve(m_loc.home() + QStringLiteral("/Library/Caches/com.apple.appstore"));
    for (const QString& root : roots) {
        if (!isDir(root))
            continue;
        // A walk of names only: each entry is measured whole by foldersize, so the walk reads no size.
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
        QStringList offered;
        while (it.hasNext() && !stop.stop_requested()) {
            const QString p = it.next();
            bool inside = false;
            for (const QString& f : offered)
                inside = inside || isInside(p, f);
            if (inside)
                continue;
            const Measurement m = measure(p, m_clock, stop);
            if (m.bytes <= 10'000'000 || m.timedOut)
                continue;
            CacheItem i;
            i.path = p;
            i.name = QFileInfo(p).fileName() + QStringLiteral(" (App Store)");
            i.sizeBytes = m.bytes;
            i.subcategory = CacheSubcategory::installers;
            i.risk = CleanupRisk::attention;
            i.isSelected = true;
            i.isDirectory = isDir(p);
            i.itemsCount = m.count;
            offered << p;
            out << i;
        }
    }
    return out;
}

std::optional<CacheItem> SpecialScanners::snapshotItem(const QString& line)
{
    QString name = line.trimmed();
    // The listing opens with a header ("Snapshots for disk /:"), which names no snapshot.
    if (name.endsWith(QLatin1Char(':')) || name.startsWith(QLatin1String("Snapshots for")))
        return std::nullopt;
    name.remove(QStringLiteral("com.apple.TimeMachine."));
    if (name.isEmpty())
        return std::nullopt;
    CacheItem i;
    i.path = kSnapshotPrefix + name;
    i.name = localized("cache_time_machine_snapshot_format").replace(QStringLiteral("%@"), name);
    i.sizeBytes = 0;
    i.isProtected = true;
    i.subcategory = CacheSubcategory::backups;
    i.risk = CleanupRisk::protectedRisk;
    i.isSelected = false;
    i.itemsCount = 1;
    return i;
}

std::optional<CacheItem> SpecialScanners::scanDnsCache(const DnsCacheTools& tools, std::stop_token stop) const
{
    const auto first = [](const QStringList& candidates) {
        for (const QString& c : candidates)
            if (isExecutableFile(c))
                return c;
        return QString();
    };
    bool present = false;
    if (const QString resolvectl = first(tools.resolvectl); !resolvectl.isEmpty()) {
        // resolvectl is there on many machines whose resolver does not run: only an answer says
        // it keeps a cache.
        ProcessRunner::Options o;
        o.timeout = std::chrono::seconds(10);
        o.stop = stop;
        const ProcessResult r = m_runner.run(resolvectl, {QStringLiteral("statistics")}, o);
        present = r.started && !r.timedOut && r.exitedNormally && r.exitCode == 0;
    }
    if (!present && !first(tools.nscd).isEmpty())
        present = true;
    if (!present)
        return std::nullopt;
    return CachesEngine::dnsCacheItem();
}

QList<CacheItem> SpecialScanners::scanLocalSnapshots() const
{
    const QString tmutil = ProcessRunner::findExecutable(QStringLiteral("tmutil"));
    if (tmutil.isEmpty())
        return {};
    ProcessRunner::Options o;
    o.timeout = std::chrono::seconds(30);
    const ProcessResult r = m_runner.run(tmutil, {QStringLiteral("listlocalsnapshots"), QStringLiteral("/")}, o);
    if (!r.started || r.timedOut)
        return {};
    QList<CacheItem> out;
    for (const QString& line : QString::fromUtf8(r.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (std::optional<CacheItem> i = snapshotItem(line))
            out << i.value();
    return out;
}

} // namespace sz::caches
