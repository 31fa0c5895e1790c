#include "platform/Locations.h"

#include <QDir>
#include <QFileInfo>

namespace sz {

namespace {

// `path` is `base` or lies below it; `rest` receives what follows the base ("" or "/…").
bool underBase(const QString& path, const QString& base, QString* rest)
{
    if (path == base) {
        *rest = QString();
        return true;
    }
    if (path.startsWith(base + QLatin1Char('/'))) {
        *rest = path.mid(base.size());
        return true;
    }
    return false;
}

} // namespace

QStringList Locations::userFolderForms() const
{
    QStringList out;
    for (const QString& f : userFolders()) {
        const QString clean = QDir::cleanPath(f);
        if (!QDir::isAbsolutePath(clean) || clean == QLatin1String("/"))
            continue;
        out << clean;
        const QString real = QFileInfo(clean).canonicalFilePath();
        if (!real.isEmpty() && real != clean)
            out << real;
    }
    out.removeDuplicates();
    return out;
}

QString Locations::userFolderHolding(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(clean))
        return {};
    QStringList forms{clean};
    if (clean != QLatin1String("/")) {
        const QFileInfo fi(clean);
        const QString folder = QFileInfo(fi.path()).canonicalFilePath();
        if (!folder.isEmpty()) {
            const QString real = folder == QLatin1String("/") ? QString(folder + fi.fileName())
                                                              : QString(folder + QLatin1Char('/') + fi.fileName());
            if (real != clean)
                forms << real;
        }
    }
    QString rest;
    for (const QString& f : userFolderForms())
        for (const QString& p : forms)
            if (underBase(p, f, &rest))
                return f;
    return {};
}

QStringList Locations::userLogFolderPatterns() const
{
    return {
        stateHome() + QStringLiteral("/*/log"),
        stateHome() + QStringLiteral("/*/logs"),
        configHome() + QStringLiteral("/*/logs"),
        dataHome() + QStringLiteral("/*/logs"),
        home() + QStringLiteral("/.var/app/*/config/*/logs"),
        home() + QStringLiteral("/.var/app/*/.local/state/*/log"),
    };
}

QStringList Locations::resolve(const QString& classicPath) const
{
    QString rel;
    bool homeRelative = false;
    if (classicPath == QLatin1String("~") || classicPath.startsWith(QLatin1String("~/"))) {
        rel = classicPath.mid(1);
        homeRelative = true;
    } else if (underBase(classicPath, home(), &rel)) {
        homeRelative = true;
    }

    QString rest;
    if (homeRelative) {
        if (underBase(rel, QStringLiteral("/Library/Caches"), &rest))
            return {cacheHome() + rest};
        if (rel == QLatin1String("/Library/Logs"))
            return userLogFolderPatterns();
        if (underBase(rel, QStringLiteral("/Library/Logs"), &rest))
            return {stateHome() + rest};
        if (underBase(rel, QStringLiteral("/Library/Application Support"), &rest))
            return {configHome() + rest, dataHome() + rest};
        if (underBase(rel, QStringLiteral("/Library/Preferences"), &rest))
            return {configHome() + rest};
        if (underBase(rel, QStringLiteral("/.Trash"), &rest))
            return {trashDir() + rest};
        if (underBase(rel, QStringLiteral("/Downloads"), &rest))
            return {downloadsDir() + rest};
        if (underBase(rel, QStringLiteral("/Desktop"), &rest))
            return {desktopDir() + rest};
        if (underBase(rel, QStringLiteral("/Library"), &rest))
            return {};
        return {home() + rel};
    }

    if (underBase(classicPath, QStringLiteral("/Library/Caches"), &rest))
        return {systemCacheDir() + rest};
    if (underBase(classicPath, QStringLiteral("/Library/Logs"), &rest) || underBase(classicPath, QStringLiteral("/private/var/log"), &rest)
        || underBase(classicPath, QStringLiteral("/var/log"), &rest))
        return {systemLogDir() + rest};
    if (underBase(classicPath, QStringLiteral("/private/tmp"), &rest) || underBase(classicPath, QStringLiteral("/tmp"), &rest))
        return {tempDir() + rest};
    if (underBase(classicPath, QStringLiteral("/Applications"), &rest))
        return {systemApplicationsDir() + rest};
    if (underBase(classicPath, QStringLiteral("/Library"), &rest) || underBase(classicPath, QStringLiteral("/System"), &rest)
        || underBase(classicPath, QStringLiteral("/private"), &rest))
        return {};
    if (!classicPath.startsWith(QLatin1Char('/')))
        return {};
    return {classicPath};
}

QStringList Locations::closedBaseFolders() const
{
    QStringList out;
    for (const IgnoredBaseFolder& i : ignoredBaseFolders())
        if (i.usedInstead.isEmpty() && !i.value.isEmpty())
            out << i.value;
    return out;
}

bool Locations::insideClosedBaseFolder(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    QString rest;
    for (const QString& closed : closedBaseFolders())
        if (underBase(clean, closed, &rest))
            return true;
    return false;
}

QStringList Locations::desktopEntryFolders() const
{
    QStringList out{dataHome() + QStringLiteral("/applications")};
    for (const QString& d : systemDataDirs())
        out << d + QStringLiteral("/applications");
    out << userFlatpakDir() + QStringLiteral("/exports/share/applications")
        << systemFlatpakDir() + QStringLiteral("/exports/share/applications") << snapDesktopEntriesDir();
    out.removeDuplicates();
    return out;
}

} // namespace sz
