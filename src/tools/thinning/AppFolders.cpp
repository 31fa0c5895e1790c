#include "tools/thinning/AppFolders.h"

#include "platform/Locations.h"
#include "platform/DesktopEntry.h"
#include "platform/PathStat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace sz::thinning {

namespace {

QString fileName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

bool isLink(const QString& path)
{
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    return st && st->kind == pathstat::Kind::link;
}

// The first bytes of a file, read without following a link at its last component.
QByteArray head(const QString& path, int n) { return pathstat::readFileStart(path, n).value_or(QByteArray()); }

bool isExecutableFile(const QString& path)
{
    const std::optional<pathstat::Info> st = pathstat::target(path);
    return st && st->kind == pathstat::Kind::file && (st->mode & 0111) != 0;
}

QString normalizedName(const QString& name)
{
    QString out;
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(path) : c;
}

// An image file for the entry's Icon value: an absolute path, else a themed name in the hicolor
// theme or the pixmaps folder of the data folders.
QString iconFile(const DesktopEntry& entry, const QStringList& dataDirs)
{
    const QString icon = entry.icon();
    if (icon.isEmpty() || icon.startsWith(QLatin1Char('/')))
        return icon;
    for (const QString& d : dataDirs) {
        for (const char* size : {"256x256", "512x512", "128x128", "scalable", "64x64", "48x48"})
            for (const char* ext : {".png", ".svg"}) {
                const QString p = d + QStringLiteral("/icons/hicolor/") + QLatin1String(size) + QStringLiteral("/apps/") + icon
                    + QLatin1String(ext);
                if (QFileInfo(p).isFile())
                    return p;
            }
        const QString pixmap = d + QStringLiteral("/pixmaps/") + icon + QStringLiteral(".png");
        if (QFileInfo(pixmap).isFile())
            return pixmap;
    }
    return {};
}

// The data folders an entry folder belongs to ("<d>/applications" → "<d>").
QStringList dataDirsOf(const QStringList& entryFolders)
{
    QStringList out;
    for (const QString& f : entryFolders)
        if (f.endsWith(QLatin1String("/applications")))
            out << f.left(f.size() - 13);
    return out;
}

struct Root {
    QString path;      // as the places give it
    QString canonical; // links resolved
};

// The direct subfolder of a root that holds `program` (links resolved), if any.
std::optional<QString> folderHolding(const QString& program, const QList<Root>& roots)
{
    const QString c = canonical(program);
    for (const Root& r : roots) {
        if (!c.startsWith(r.canonical + QLatin1Char('/')))
            continue;
        const QString rest = c.mid(r.canonical.size() + 1);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash <= 0)
            return std::nullopt; // the program itself sits at the root: not an application folder
        const QString component = rest.left(slash);
        if (component.startsWith(QLatin1Char('.')) || component.endsWith(QLatin1String(".app")))
            return std::nullopt;
        return r.path + QLatin1Char('/') + component;
    }
    return std::nullopt;
}

const QRegularExpression& packCode()
{
    // A language, then script, region or variant subtags: "de", "pt-BR", "es-419", "zh-Hant-TW".
    static const QRegularExpression re(QStringLiteral("^[a-z]{2,3}(-([A-Z]{2}|[0-9]{3}|[A-Z][a-z]{3}))*$"));
    return re;
}

} // namespace

AppFolderPlaces AppFolderPlaces::from(const Locations& l)
{
    AppFolderPlaces p;
    p.roots = l.applicationFolderRoots();
    p.desktopEntryFolders = l.desktopEntryFolders();
    p.searchPath << l.home() + QStringLiteral("/.local/bin");
    for (const QString& d : l.systemDataDirs())
        p.searchPath << QDir::cleanPath(d + QStringLiteral("/../bin"));
    p.searchPath << QStringLiteral("/usr/local/bin") << QStringLiteral("/usr/bin") << QStringLiteral("/bin");
    p.searchPath.removeDuplicates();
    p.packageFileLists = l.packageFileListsDir();
    p.flatpakInstallations = {l.userFlatpakDir(), l.systemFlatpakDir()};
    p.snapMount = l.snapMountDir();
    p.snapDesktopEntries = l.snapDesktopEntriesDir();
    return p;
}

QString topLevelProgram(const QString& folder)
{
    QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    bool resources = false;
    QString named, largest;
    qint64 largestSize = -1;
    const QString wanted = normalizedName(fileName(folder));
    for (const QFileInfo& e : entries) {
        const QString n = e.fileName();
        if (e.isSymLink())
            continue;
        if (e.isDir()) {
            static const QStringList kResourceFolders{QStringLiteral("locales"), QStringLiteral("resources"),
                QStringLiteral("translations"), QStringLiteral("lib"), QStringLiteral("share")};
            resources = resources || kResourceFolders.contains(n);
            continue;
        }
        if (!e.isFile())
            continue;
        if (n.endsWith(QLatin1String(".pak")))
            resources = true;
        if (!isExecutableFile(e.filePath()) || readProgramFile(e.filePath()).format != ProgramFormat::elf)
            continue;
        if (normalizedName(n) == wanted)
            named = e.filePath();
        if (e.size() > largestSize) {
            largestSize = e.size();
            largest = e.filePath();
        }
    }
    if (!resources)
        return {};
    return named.isEmpty() ? largest : named;
}

QSet<QString> packageOwned(const QString& listsFolder, const QStringList& paths)
{
    QSet<QString> owned;
    if (paths.isEmpty())
        return owned;
    const std::optional<QList<QByteArray>> lists = pathstat::folderEntryNames(QFile::encodeName(listsFolder));
    if (!lists)
        return owned;
    QList<QByteArray> wanted;
    for (const QString& p : paths)
        wanted << QFile::encodeName(p);
    for (const QByteArray& name : *lists) {
        if (name.size() < 6 || !name.endsWith(".list"))
            continue;
        QFile f(listsFolder + QLatin1Char('/') + QFile::decodeName(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            QByteArray line = f.readLine(8192);
            if (line.endsWith('\n'))
                line.chop(1);
            for (int i = 0; i < wanted.size(); ++i) {
                const QByteArray& w = wanted.at(i);
                if (line == w || (line.size() > w.size() && line.startsWith(w) && line.at(w.size()) == '/'))
                    owned.insert(paths.at(i));
            }
        }
        if (owned.size() == paths.size())
            break;
    }
    return owned;
}

QList<AppFolder> discoverAppFolders(const AppFolderPlaces& places)
{
    QList<AppFolder> found;
    QHash<QString, int> byPath;
    const auto offer = [&](const AppFolder& a) {
        if (a.path.isEmpty() || byPath.contains(a.path))
            return;
        byPath.insert(a.path, int(found.size()));
        found << a;
    };
    QList<Root> roots;
    for (const QString& r : places.roots)
        if (QFileInfo(r).isDir())
            roots << Root{QDir::cleanPath(r), canonical(r)};
    const QStringList dataDirs = dataDirsOf(places.desktopEntryFolders);

    // Desktop entries: an id in an earlier folder hides the same id further on.
    {
        for (const DesktopEntryFile& file : desktopEntryFiles(places.desktopEntryFolders)) {
            const QString base = QDir::cleanPath(places.desktopEntryFolders.at(file.folder));
            const QString& id = file.id;
            QString flatpakInstallation;
            for (const QString& inst : places.flatpakInstallations)
                if (base == QDir::cleanPath(inst + QStringLiteral("/exports/share/applications")))
                    flatpakInstallation = QDir::cleanPath(inst);
            const bool snapFolder = base == QDir::cleanPath(places.snapDesktopEntries);
            const auto e = readDesktopEntry(file.path);
            if (!e || e->value(QStringLiteral("Type")) != QLatin1String("Application") || e->hidden())
                continue;
            AppFolder a;
            a.name = e->string(QStringLiteral("Name"));
            a.icon = iconFile(*e, dataDirs);
            const QString flatpakId = e->value(QStringLiteral("X-Flatpak")).trimmed();
            const QString snapName = e->value(QStringLiteral("X-SnapInstanceName")).trimmed();
            if (!flatpakId.isEmpty() || !flatpakInstallation.isEmpty()) {
                const QString appId = flatpakId.isEmpty() ? id : flatpakId;
                QStringList installations = places.flatpakInstallations;
                if (!flatpakInstallation.isEmpty())
                    installations = {flatpakInstallation};
                for (const QString& inst : installations) {
                    const QString tree = QDir::cleanPath(inst) + QStringLiteral("/app/") + appId;
                    if (QFileInfo(tree).isDir()) {
                        a.path = tree;
                        break;
                    }
                }
                a.lock = LipoLock::flatpak;
            } else if (!snapName.isEmpty() || snapFolder) {
                const QString name = snapName.isEmpty() ? id.section(QLatin1Char('_'), 0, 0) : snapName;
                const QString tree = QDir::cleanPath(places.snapMount) + QLatin1Char('/') + name;
                if (!name.isEmpty() && QFileInfo(tree).isDir())
                    a.path = tree;
                a.lock = LipoLock::snap;
            } else {
                const QString program = findDesktopProgram(desktopExecProgram(e->value(QStringLiteral("Exec"))), places.searchPath);
                if (program.isEmpty() || !QFileInfo(program).isFile())
                    continue;
                if (isAppImage(canonical(program))) {
                    a.path = canonical(program);
                    a.executable = a.path;
                    a.lock = LipoLock::appImage;
                } else if (const auto folder = folderHolding(program, roots)) {
                    a.path = *folder;
                    a.executable = canonical(program);
                    // The program as the folder names it, when the entry reached it through a link.
                    for (const Root& r : roots)
                        if (a.executable.startsWith(r.canonical + QLatin1Char('/')) && folder->startsWith(r.path + QLatin1Char('/')))
                            a.executable = r.path + a.executable.mid(r.canonical.size());
                } else {
                    continue;
                }
            }
            if (a.path.isEmpty())
                continue;
            if (a.name.isEmpty())
                a.name = fileName(a.path);
            offer(a);
        }
    }

    // The roots' own entries that no desktop entry named.
    for (const Root& r : roots) {
        const QFileInfoList entries = QDir(r.path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        for (const QFileInfo& e : entries) {
            const QString path = r.path + QLatin1Char('/') + e.fileName();
            if (e.fileName().startsWith(QLatin1Char('.')) || isLink(path) || byPath.contains(path))
                continue;
            AppFolder a;
            a.path = path;
            if (e.isFile() && isAppImage(path)) {
                a.name = e.completeBaseName();
                a.executable = path;
                a.lock = LipoLock::appImage;
                offer(a);
                continue;
            }
            if (!e.isDir() || e.fileName().endsWith(QLatin1String(".app")))
                continue;
            a.executable = topLevelProgram(path);
            if (a.executable.isEmpty())
                continue;
            a.name = e.fileName();
            offer(a);
        }
    }

    // Folders whose files the package manager installed are its, whatever the desktop says.
    QStringList folders;
    for (const AppFolder& a : found)
        if (a.lock == LipoLock::none)
            folders << a.path << canonical(a.path);
    folders.removeDuplicates();
    const QSet<QString> owned = packageOwned(places.packageFileLists, folders);
    for (AppFolder& a : found)
        if (a.lock == LipoLock::none && (owned.contains(a.path) || owned.contains(canonical(a.path))))
            a.lock = LipoLock::package;
    return found;
}

ProgramFile readProgramFile(const QString& path)
{
    ProgramFile p;
    const QByteArray b = head(path, 648);
    if (b.size() >= 20
        && b.startsWith("\x7f"
                        "ELF")) {
        p.format = ProgramFormat::elf;
        const bool little = b.at(5) == 1;
        const auto u8 = [&](int i) { return quint16(quint8(b.at(i))); };
        const quint16 machine = little ? quint16(u8(18) | (u8(19) << 8)) : quint16((u8(18) << 8) | u8(19));
        if (machine == 62)
            p.architectures.insert(QStringLiteral("x86_64"));
        else if (machine == 183)
            p.architectures.insert(QStringLiteral("arm64"));
        else if (machine == 3)
            p.architectures.insert(QStringLiteral("i386"));
        return p;
    }
    if (b.startsWith("#!")) {
        p.format = ProgramFormat::script;
        return p;
    }
    return p;
}

bool isAppImage(const QString& path)
{
    if (fileName(path).endsWith(QLatin1String(".AppImage"), Qt::CaseInsensitive))
        return QFileInfo(path).isFile();
    const QByteArray b = head(path, 11);
    return b.size() == 11
        && b.startsWith("\x7f"
                        "ELF")
        && b.at(8) == 'A' && b.at(9) == 'I' && (b.at(10) == 1 || b.at(10) == 2);
}

std::optional<LanguageEntry> languageEntry(const QString& name, const QString& parentName, bool isFile)
{
    if (name.endsWith(QLatin1String(".lproj")) && name.size() > 6)
        return LanguageEntry{LanguageEntryKind::lproj, name};
    if (!isFile)
        return std::nullopt;
    if (parentName == QLatin1String("locales") && name.endsWith(QLatin1String(".pak"))) {
        const QString code = name.left(name.size() - 4);
        if (packCode().match(code).hasMatch())
            return LanguageEntry{LanguageEntryKind::pak, code};
        return std::nullopt;
    }
    if (parentName == QLatin1String("translations") && name.endsWith(QLatin1String(".qm"))) {
        const QString stem = name.left(name.size() - 3);
        // The language is what follows the first "_" after which the rest reads as one.
        for (qsizetype at = stem.indexOf(QLatin1Char('_')); at > 0; at = stem.indexOf(QLatin1Char('_'), at + 1)) {
            QString code = stem.mid(at + 1);
            code.replace(QLatin1Char('_'), QLatin1Char('-'));
            if (packCode().match(code).hasMatch())
                return LanguageEntry{LanguageEntryKind::qm, code};
        }
    }
    return std::nullopt;
}

QSet<QString> keptPackLanguages(const QStringList& preferredLanguages)
{
    QSet<QString> kept{QStringLiteral("en-US"), QStringLiteral("en"), QStringLiteral("pt"), QStringLiteral("pt-BR"), QStringLiteral("es")};
    static const QRegularExpression region(QStringLiteral("^([A-Z]{2}|[0-9]{3})$"));
    for (QString tag : preferredLanguages) {
        tag.replace(QLatin1Char('_'), QLatin1Char('-'));
        const QStringList pieces = tag.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            continue;
        kept.insert(pieces.join(QLatin1Char('-')));
        kept.insert(pieces.first());
        if (pieces.size() > 2 && region.match(pieces.last()).hasMatch())
            kept.insert(pieces.first() + QLatin1Char('-') + pieces.last());
        if (pieces.first() == QLatin1String("zh")) {
            if (pieces.contains(QStringLiteral("Hant")))
                kept.insert(QStringLiteral("zh-TW"));
            if (pieces.contains(QStringLiteral("Hans")))
                kept.insert(QStringLiteral("zh-CN"));
        }
    }
    return kept;
}

} // namespace sz::thinning
