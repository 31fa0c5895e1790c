#include "platform/QmlModules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

namespace sz {

namespace {

// The plugin a qmldir names ("plugin <name> [<path>]"), or empty when it names none.
QString pluginOf(const QString& qmldirPath, QString* pathInside)
{
    QFile f(qmldirPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!f.atEnd()) {
        const QStringList words = QString::fromUtf8(f.readLine()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 2 && (words[0] == QLatin1String("plugin") || words[0] == QLatin1String("optional"))) {
            // "optional plugin <name>": the module works without it.
            if (words[0] == QLatin1String("optional"))
                return {};
            if (words.size() >= 3)
                *pathInside = words[2];
            return words[1];
        }
    }
    return {};
}

} // namespace

bool qmlModuleInstalled(const QString& uri, const QStringList& importRoots)
{
    const QString relative = QString(uri).replace(QLatin1Char('.'), QLatin1Char('/'));
    for (const QString& root : importRoots) {
        const QString folder = root + QLatin1Char('/') + relative;
        const QString qmldir = folder + QStringLiteral("/qmldir");
        if (!QFileInfo(qmldir).isFile())
            continue;
        QString inside;
        const QString plugin = pluginOf(qmldir, &inside);
        if (plugin.isEmpty())
            return true;
        const QString pluginFolder = inside.isEmpty() ? folder : QDir(folder).absoluteFilePath(inside);
        return QFileInfo(pluginFolder + QStringLiteral("/lib") + plugin + QStringLiteral(".so")).isFile();
    }
    return false;
}

QStringList systemQmlImportRoots()
{
    QStringList roots;
    for (const char* variable : {"QML_IMPORT_PATH", "QML2_IMPORT_PATH"})
        for (const QString& p : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
            roots << p;
    roots << QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    return roots;
}

} // namespace sz
