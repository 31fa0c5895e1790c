// The build's own tool: writes the program's desktop entry with its texts in every language of
// the interface, from the entry made from its template; an install outside /usr gives its prefix,
// which the entry's name then shows.
//   sz-desktop-entry <entry> <output> [<install prefix>]
#include "core/DesktopEntryText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: sz-desktop-entry <entry> <output> [<install prefix>]\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString entry = QString::fromUtf8(in.readAll());
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(sz::desktop_entry::localized(entry, args.value(3)).toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
