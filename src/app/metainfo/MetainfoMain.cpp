// sz-metainfo: writes the program's AppStream metainfo file at build time.
//   sz-metainfo OUT ID BINARY VERSION DATE [SCREENSHOTS_URL [HOMEPAGE_URL]]
#include "metainfo/Metainfo.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6 || a.size() > 8) {
        std::fputs("usage: sz-metainfo OUT ID BINARY VERSION DATE [SCREENSHOTS_URL [HOMEPAGE_URL]]\n", stderr);
        return 2;
    }
    sz::metainfo::Facts facts;
    facts.id = a[2];
    facts.binary = a[3];
    facts.version = a[4];
    facts.releaseDate = a[5];
    facts.screenshotsUrl = a.value(6);
    facts.homepageUrl = a.value(7);
    QSaveFile out(a[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(sz::metainfo::document(facts)) < 0 || !out.commit()) {
        std::fprintf(stderr, "sz-metainfo: cannot write %s\n", qPrintable(a[1]));
        return 1;
    }
    return 0;
}
