#pragma once

#include <QString>
#include <QStringList>

namespace sz {

// Whether a QML module of the system can be imported, read from its files without loading it:
// its qmldir in one of `importRoots` (the first that has one, as the engine looks), and the plugin
// library that qmldir names, where it names one, beside it. A module whose package is not installed
// (the web engine's is only recommended) has neither.
bool qmlModuleInstalled(const QString& uri, const QStringList& importRoots);

// Where the QML engine looks for the system's modules: QML_IMPORT_PATH and QML2_IMPORT_PATH, then
// Qt's own folder.
QStringList systemQmlImportRoots();

} // namespace sz
