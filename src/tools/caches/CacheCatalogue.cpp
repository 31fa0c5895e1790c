/*
 * Turns a catalogue of known cache places into the targets of a scan. Catalogue rows and the
 * developer folders built in code become ScanTargets, whose paths may still hold `*`. scanTargets
 * keeps those that the depth and the user's settings allow, and expandTarget then matches the
 * wildcards against the disk to get ConcreteTargets. namedPlaces and namesFor work the other way
 * round, from a path to the display names of the catalogue places it touches. They compare path
 * components as text and do not read the disk for it.
 */
#include "tools/caches/CacheCatalogue.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace sz::caches {

namespace {

QString substitute(const char* pattern, const Locations& loc)
{
    QString p = QString::fromUtf8(pattern);
    p.replace(QStringLiteral("{home}"), loc.home());
    p.replace(QStringLiteral("{cache}"), loc.cacheHome());
    p.replace(QStringLiteral("{config}"), loc.configHome());
    p.replace(QStringLiteral("{data}"), loc.dataHome());
    p.replace(QStringLiteral("{state}"), loc.stateHome());
    return p;
}

// Catalogue folders whose entries are each one unit.
bool holdsWholeUnits(const QString& suffix)
{
    // The entries are compared with a row's path as stored, before the home is put in front. They
    // need the same spelling, with a leading slash and none at the end.
    static const QSet<QString> units = {
        QStringLiteral("/Library/Developer/Xcode/Archives"),
        QStringLiteral("/Library/Developer/Xcode/iOS DeviceSupport"),
        QStringLiteral("/Library/Developer/Xcode/watchOS DeviceSupport"),
        QStringLiteral("/Library/Developer/CoreSimulator/Devices"),
        QStringLiteral("/.nvm/versions"),
        QStringLiteral("/.pyenv/versions"),
        QStringLiteral("/.rbenv/versions"),
        QStringLiteral("/.rvm"),
        QStringLiteral("/.virtualenvs"),
        QStringLiteral("/.local/share/virtualenv"),
        QStringLiteral("/.android/avd"),
    };
    return units.contains(suffix);
}

// Of the two kinds of path in a target, classicPath is the place as the catalogue names it, and
// paths are the places where this machine is searched for it.
ScanTarget fromRow(const CatalogueRow& row, const Locations& loc)
{
    ScanTarget t;
    t.type = row.type;
    t.isProtected = row.isProtected;
    t.scanChildren = row.scanChildren;
    t.subcategory = row.subcategory;
    t.overrideRisk = row.overrideRisk;
    if (row.displayName)
        t.displayName = QString::fromUtf8(row.displayName);
    const QString stored = QString::fromUtf8(row.classicPath);
    // This marker is no path, so it has to be caught before the home is put in front of it. The
    // type, risk and flags copied above still apply; only the paths and the name are replaced.
    if (stored == QLatin1String("@QUICKLOOK@")) {
        // The thumbnail cache of the desktop takes the place of the preview thumbnails.
        t.classicPath = loc.thumbnailCacheDir();
        t.paths = {loc.thumbnailCacheDir()};
        t.displayName = localized("cache_category_quicklook");
        return t;
    }
    // Stored paths begin with a slash and are joined directly: "/.nvm/versions" becomes
    // "/home/u/.nvm/versions".
    t.classicPath = row.absolute ? stored : loc.home() + stored;
    // Paths listed in the row replace the ones that resolve would give; they are not added to
    // them.
    if (!row.linuxPaths.empty()) {
        for (const char* p : row.linuxPaths)
            t.paths << substitute(p, loc);
    } else {
        t.paths = loc.resolve(t.classicPath);
    }
    // This overrides the row's own flag. It also changes naming in expandTarget: an unnamed target
    // without scanChildren takes the name of its last wildcard match when the final component is
    // fixed.
    if (!row.absolute && stored == QLatin1String("/Library/Logs")) {
        // Here each application keeps its own log folder: each such folder is one entry.
        t.scanChildren = false;
    }
    // The set holds paths below the home, so an absolute row with the same text would mean another
    // folder and is left out.
    t.childrenAreWholeUnits = !row.absolute && holdsWholeUnits(stored);
    return t;
}

std::vector<ScanTarget> fromRows(const std::vector<CatalogueRow>& rows, const Locations& loc)
{
    std::vector<ScanTarget> out;
    out.reserve(rows.size());
    for (const CatalogueRow& r : rows)
        out.push_back(fromRow(r, loc));
    return out;
}

// Every developer target has the developer type, so the setting that ignores developer caches
// drops all of them in scanTargets.
ScanTarget devTarget(const QString& path, const QString& name, const Locations& loc)
{
    ScanTarget t;
    t.type = CacheCategoryType::developer;
    t.subcategory = CacheSubcategory::developer;
    t.classicPath = path;
    t.paths = loc.resolve(path);
    t.displayName = name;
    return t;
}

// The key is appended to the extensions folder to form a target. A slash or ".." could lead out of
// that folder, and an empty key or "." would name the folder as a whole.
bool isSingleComponent(const QString& key)
{
    return !key.isEmpty() && !key.contains(QLatin1Char('/')) && key != QLatin1String(".") && key != QLatin1String("..");
}

} // namespace

std::vector<ScanTarget> coreScanTargets(const Locations& locations) { return fromRows(coreCatalogueRows(), locations); }
std::vector<ScanTarget> appScanTargets(const Locations& locations) { return fromRows(appCatalogueRows(), locations); }

// These targets are built in code rather than from rows, because their places depend on
// environment variables and on files that the editors write.
std::vector<ScanTarget> developerToolScanTargets(const Locations& loc)
{
    const QString home = loc.home();
    std::vector<ScanTarget> out;
    out.reserve(32);
    auto env = [&](const char* name) { return loc.environment(QString::fromLatin1(name)); };

    // pnpm stores, each once.
    QStringList pnpm;
    if (const auto v = env("PNPM_HOME"))
        pnpm << *v;
    for (const char* s : {"/.pnpm-store", "/.local/share/pnpm/store", "/.cache/pnpm", "/Library/pnpm/store"}) {
        const QString p = home + QString::fromLatin1(s);
        if (!pnpm.contains(p))
            pnpm << p;
    }
    for (const QString& p : pnpm)
        out.push_back(devTarget(p, QStringLiteral("pnpm"), loc));

    // A set variable moves all the folders of its tool: with CARGO_HOME=/data/cargo the first
    // target is /data/cargo/registry/cache, and the default below the home is not added as well.
    // Rustup and Gradle follow the same rule.
    const QString cargo = env("CARGO_HOME").value_or(home + QStringLiteral("/.cargo"));
    for (const char* s : {"/registry/cache", "/git/checkouts", "/git/db"})
        out.push_back(devTarget(cargo + QString::fromLatin1(s), QStringLiteral("Rust Cargo"), loc));
    out.push_back(devTarget(env("RUSTUP_HOME").value_or(home + QStringLiteral("/.rustup")) + QStringLiteral("/downloads"),
        QStringLiteral("Rustup Downloads"), loc));
    const QString gradle = env("GRADLE_USER_HOME").value_or(home + QStringLiteral("/.gradle"));
    for (const char* s : {"/caches", "/wrapper/dists", "/daemon"})
        out.push_back(devTarget(gradle + QString::fromLatin1(s), QStringLiteral("Gradle"), loc));
    for (const char* s : {"/.codex/cache", "/.codex/update", "/.codex/updates", "/Library/Caches/com.openai.codex",
             "/Library/Application Support/Codex/Cache"})
        out.push_back(devTarget(home + QString::fromLatin1(s), QStringLiteral("Codex"), loc));
    out.push_back(devTarget(home + QStringLiteral("/.cache/ms-playwright"), QStringLiteral("Playwright Browsers"), loc));
    out.push_back(devTarget(home + QStringLiteral("/Library/Caches/ms-playwright"), QStringLiteral("Playwright Browsers"), loc));
    out.push_back(devTarget(home + QStringLiteral("/.cache/puppeteer"), QStringLiteral("Puppeteer Browsers"), loc));
    out.push_back(devTarget(home + QStringLiteral("/Library/Caches/puppeteer"), QStringLiteral("Puppeteer Browsers"), loc));

    // Extensions that an editor has marked obsolete in its ".obsolete" file.
    const std::pair<const char*, const char*> editors[] = {{"/.vscode/extensions", "VS Code"}, {"/.cursor/extensions", "Cursor"},
        {"/.windsurf/extensions", "Windsurf"}, {"/.vscode-oss/extensions", "VSCodium"},
        {"/.vscode-insiders/extensions", "VS Code Insiders"}, {"/.antigravity/extensions", "Antigravity"},
        {"/.gemini/antigravity-ide/plugins", "Antigravity"}, {"/.gemini/antigravity/plugins", "Antigravity"}};
    for (const auto& [suffix, editor] : editors) {
        const QString folder = home + QString::fromLatin1(suffix);
        QFile file(folder + QStringLiteral("/.obsolete"));
        // An editor that is not installed, or has marked nothing, has no such file and adds no
        // target.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The read is limited to 4 MiB. Text that is cut or malformed gives no object, and the
        // editor is skipped without a message.
        const QJsonDocument doc = QJsonDocument::fromJson(file.read(4 * 1024 * 1024));
        if (!doc.isObject())
            continue;
        const QJsonObject obj = doc.object();
        // The keys are the names of extension folders. Their values are not looked at; being
        // listed is enough.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const QString key = it.key();
            if (!isSingleComponent(key))
                continue;
            const QString path = folder + QLatin1Char('/') + key;
            // The list can name extensions that are already gone, and those are dropped. exists()
            // is false for a dangling link, so the second test keeps such a leftover.
            if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
                continue;
            // The key becomes part of the name, so each extension can be told apart:
            // "pub.tool-1.0" gives "VS Code Obsolete Extension (pub.tool-1.0)".
            out.push_back(
                devTarget(path, QString::fromLatin1(editor) + QStringLiteral(" Obsolete Extension (") + key + QLatin1Char(')'), loc));
        }
    }

    const std::pair<const char*, const char*> antigravity[] = {
        {"/.gemini/antigravity-ide/browser_recordings", "Antigravity Browser Recordings"},
        {"/.gemini/antigravity-ide/crashes", "Antigravity Crashes"},
        {"/.gemini/antigravity-browser-profile/GrShaderCache", "Antigravity Shader Cache"},
        {"/.gemini/antigravity-browser-profile/ShaderCache", "Antigravity Shader Cache"},
        {"/.gemini/antigravity-browser-profile/GraphiteDawnCache", "Antigravity Graphite Cache"},
        {"/.gemini/antigravity-browser-profile/GPUPersistentCache", "Antigravity GPU Cache"},
        {"/Library/Caches/com.google.antigravity-ide", "Antigravity IDE"},
        {"/Library/Caches/com.google.antigravity-ide.ShipIt", "Antigravity IDE Updates"}};
    // Unlike the obsolete extensions, these are added without a look at the disk, so a target may
    // name a folder that is not there.
    for (const auto& [suffix, name] : antigravity)
        out.push_back(devTarget(home + QString::fromLatin1(suffix), QString::fromLatin1(name), loc));
    return out;
}

// Keeps the order core, application, developer. The result owns its targets, and the pointers that
// expandTarget hands out refer to them, so the vector must stay unchanged while those are in use.
std::vector<ScanTarget> scanTargets(ScanDepth depth, const Locations& locations, const Defaults& defaults)
{
    std::vector<ScanTarget> core = coreScanTargets(locations);
    std::vector<ScanTarget> app = appScanTargets(locations);
    std::vector<ScanTarget> dev = developerToolScanTargets(locations);
    const bool ignoreDeveloper = sz::prefs::read(defaults, sz::prefs::cachesIgnoreDeveloper);
    const bool strict = sz::prefs::read(defaults, sz::prefs::cachesStrictSystemProtection);

    std::vector<ScanTarget> joined = std::move(core);
    // A safe scan never takes application or developer targets, whatever their types are.
    if (depth != ScanDepth::safe) {
        joined.insert(joined.end(), std::make_move_iterator(app.begin()), std::make_move_iterator(app.end()));
        joined.insert(joined.end(), std::make_move_iterator(dev.begin()), std::make_move_iterator(dev.end()));
    }
    std::vector<ScanTarget> out;
    out.reserve(joined.size());
    for (ScanTarget& t : joined) {
        // The depth is tested for each type as well, since a list that was joined can still hold
        // types the depth does not cover.
        if (!depthCovers(depth, t.type))
            continue;
        // Applies at every depth and to the core rows too.
        if (strict && (t.type == CacheCategoryType::systemCaches || t.type == CacheCategoryType::systemLogs))
            continue;
        if (ignoreDeveloper && t.type == CacheCategoryType::developer)
            continue;
        out.push_back(std::move(t));
    }
    return out;
}

namespace {

struct Expanded {
    QString path;
    QString lastWildcardMatch;
};

void expandFrom(const QString& base, const QStringList& comps, int index, const QString& lastMatch, QList<Expanded>& out)
{
    if (index == comps.size()) {
        out << Expanded{base, lastMatch};
        return;
    }
    const QString& comp = comps[index];
    // The root already ends in a slash; adding another would give "//usr".
    const QString next = base == QLatin1String("/") ? QString(base + comp) : QString(base + QLatin1Char('/') + comp);
    if (!comp.contains(QLatin1Char('*'))) {
        expandFrom(next, comps, index + 1, lastMatch, out);
        return;
    }
    // Escaping comes first so that dots and other signs match literally. It also escapes the star,
    // which is why the replacement looks for the escaped form: "app.*" becomes "app\..*" between
    // the anchors.
    QString pattern = QRegularExpression::escape(comp);
    pattern.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    const QRegularExpression re(QLatin1Char('^') + pattern + QLatin1Char('$'), QRegularExpression::CaseInsensitiveOption);
    if (!re.isValid())
        return;
    QDir dir(base);
    if (!dir.exists())
        return;
    // Hidden entries are listed, so `*` matches names with a leading dot, unlike in a shell.
    // Sorting by name keeps the order of the results stable.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!re.match(name).hasMatch())
            continue;
        const QString child = base == QLatin1String("/") ? QString(base + name) : QString(base + QLatin1Char('/') + name);
        // The matched name replaces the one from an earlier wildcard, so the last match wins.
        expandFrom(child, comps, index + 1, name, out);
    }
}

QList<Expanded> expand(const QString& pattern)
{
    QList<Expanded> out;
    if (pattern.isEmpty())
        return out;
    // Doubled and trailing slashes vanish here: "/a//b/" is walked as "a", "b".
    QStringList comps = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString first;
    if (pattern.startsWith(QLatin1Char('/'))) {
        first = QStringLiteral("/");
    } else {
        if (comps.isEmpty())
            return out;
        // A relative pattern starts from its first component, which is taken as it stands, and its
        // results stay relative.
        first = comps.takeFirst();
    }
    expandFrom(first, comps, 0, QString(), out);
    return out;
}

// A pattern component: `*` matches any run inside it, without regard to case, as the expansion
// does.
QRegularExpression wildcardPattern(const QString& component)
{
    QString re = QRegularExpression::escape(component);
    re.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    return QRegularExpression(QLatin1Char('^') + re + QLatin1Char('$'), QRegularExpression::CaseInsensitiveOption);
}

} // namespace

// Collects the core and application places that have a display name; developer targets are not
// among them. Wildcards are compiled here once, so that namesFor can be called for many paths
// without building expressions again.
NamedPlaces namedPlaces(const Locations& locations)
{
    NamedPlaces out;
    auto add = [&](const std::vector<ScanTarget>& targets) {
        for (const ScanTarget& t : targets) {
            if (!t.displayName || t.displayName->isEmpty())
                continue;
            for (const QString& p : t.paths) {
                NamedPlace place{QDir::cleanPath(p).split(QLatin1Char('/'), Qt::SkipEmptyParts), *t.displayName, {}};
                // A fixed component gets an empty expression as a placeholder. Both lists must
                // stay equally long, because namesFor reads them with the same index.
                for (const QString& c : place.components)
                    place.wildcards << (c.contains(QLatin1Char('*')) ? wildcardPattern(c) : QRegularExpression());
                out.places.push_back(std::move(place));
            }
        }
    };
    add(coreScanTargets(locations));
    add(appScanTargets(locations));
    const QString home = locations.home();
    // Folders shared by many places. Without them, the home would match every place below it and
    // be given all their names.
    const QStringList rootPaths{home, locations.cacheHome(), locations.configHome(), locations.dataHome(), locations.stateHome(),
        home + QStringLiteral("/.local"), home + QStringLiteral("/.var/app"), home + QStringLiteral("/snap"),
        home + QStringLiteral("/Library"), home + QStringLiteral("/Library/Caches"), home + QStringLiteral("/Library/Application Support"),
        locations.systemCacheDir(), locations.systemLogDir()};
    for (const QString& r : rootPaths)
        out.roots << QDir::cleanPath(r);
    return out;
}

QStringList NamedPlaces::namesFor(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    QStringList out;
    // A root folder, or one above it, gets no names. The added slash keeps /home/u from counting
    // as above /home/user2. The top folder needs its own test, since "/" plus a slash is the
    // beginning of no cleaned root.
    for (const QString& r : roots)
        if (r == clean || r.startsWith(clean + QLatin1Char('/')) || clean == QLatin1String("/"))
            return out;
    const QStringList comps = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const NamedPlace& p : places) {
        // Several places can share a name, which is given once, at the position of the first
        // match.
        if (out.contains(p.name))
            continue;
        // The shorter of the two paths is a beginning of the other: the path is the place, lies
        // in it, or holds it.
        const qsizetype n = std::min(comps.size(), p.components.size());
        // A place without components would otherwise agree with every path, as there is nothing to
        // compare.
        bool same = n > 0;
        for (qsizetype k = 0; k < n && same; ++k)
            same = p.components[k].contains(QLatin1Char('*')) ? p.wildcards[k].match(comps[k]).hasMatch() : comps[k] == p.components[k];
        if (same)
            out << p.name;
    }
    return out;
}

// Gives the paths without the wildcard matches. A pattern without `*` comes back as one path,
// whether or not it exists.
QStringList expandPathPattern(const QString& pattern)
{
    QStringList out;
    for (const Expanded& e : expand(pattern))
        out << e.path;
    return out;
}

// Each result stores the address of the target passed in, so that target must outlive the results
// and must not move. A temporary won't do.
std::vector<ConcreteTarget> expandTarget(const ScanTarget& target)
{
    std::vector<ConcreteTarget> out;
    for (const QString& p : target.paths) {
        // A path without a wildcard goes through unread and unchecked. Its name stays empty if the
        // target has none.
        if (!p.contains(QLatin1Char('*'))) {
            out.push_back({&target, p, target.classicPath, target.displayName.value_or(QString())});
            continue;
        }
        const bool lastIsWild = p.section(QLatin1Char('/'), -1).contains(QLatin1Char('*'));
        for (const Expanded& e : expand(p)) {
            QString name;
            if (target.displayName)
                name = *target.displayName;
            else if (!lastIsWild && !target.scanChildren)
                name = e.lastWildcardMatch; // the application's folder names a log folder
            else
                name = QFileInfo(e.path).fileName();
            // The classic form of an expanded place: the classic pattern expanded the same way
            // where it holds the wildcard, else the place itself.
            QString classic = target.classicPath.contains(QLatin1Char('*')) ? e.path : target.classicPath;
            out.push_back({&target, e.path, classic, name});
        }
    }
    return out;
}

} // namespace sz::caches
