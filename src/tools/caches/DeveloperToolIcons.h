#pragma once

#include "tools/caches/CacheModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace sz::caches {

// One row of the developer-tool table: words that give an owner away in a cache's name or path,
// and the applications that own such caches, in the order they are tried.
struct DeveloperToolEntry {
    QStringList keywords;     // lower case; any one contained, as a plain substring
    QStringList applications; // application names ("Visual Studio Code")
};
const QList<DeveloperToolEntry>& developerToolTable();

// The desktop entries that stand for an application name here (its ids in the distributions,
// flatpak and snap): "Visual Studio Code" is code.desktop, com.visualstudio.code.desktop, …
QStringList desktopEntryIds(const QString& applicationName);

// The applications installed here, through their desktop entries. Main thread; a name's answer
// is looked up once and kept.
class InstalledApplications {
public:
    // `folders`: the "applications" folders in precedence order (the user's first).
    explicit InstalledApplications(QStringList folders);
    // The session's folders: the XDG data folders' and the flatpak and snap export folders.
    static QStringList sessionFolders();

    // The icon of the installed application known as `applicationName`: an icon theme name, or
    // a "file://" URL when its entry names an image file; empty when none of its entries is
    // installed (or every one is hidden).
    QString iconFor(const QString& applicationName) const;

private:
    QStringList m_folders;
    mutable QHash<QString, QString> m_known;
};

// The icon of the installed developer tool that owns the item: the entries are walked in table
// order, the first keyword found in "<name> <path>" (lower case) selects an entry, and its
// applications are tried in order; an entry whose applications are all missing hands on to the
// next entry. Empty when nothing fits.
QString developerToolIcon(const CacheItem& item, const InstalledApplications& installed);

} // namespace sz::caches
