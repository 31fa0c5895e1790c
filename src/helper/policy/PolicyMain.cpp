// The build's own tool: writes the install's polkit actions, their texts in every language of the
// interface from the string tables.
//   sz-polkit-policy <output> <action id prefix> <helper path>
#include "core/PolkitPolicy.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || !args[3].startsWith(QLatin1Char('/'))) {
        std::fprintf(stderr, "usage: sz-polkit-policy <output> <action id prefix> <absolute helper path>\n");
        return 2;
    }
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(sz::polkit_policy::document(args[2], args[3])) < 0 || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
