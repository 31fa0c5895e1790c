// sorvana-share-walk: walks one folder on a share for the network-share cleaner and writes the
// report (CBOR) to standard output. The cleaner runs it as a child with a time-out, so a share
// that stops answering holds only this process, which it can end.
//     sorvana-share-walk --sensitive-skipped 0|1 --cross-platform 0|1 --links-skipped 0|1
//                        [--mountinfo FILE] -- FOLDER
#include "tools/shares/WalkReport.h"

#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto request = sz::shares::parseWalkArguments(args);
    if (!request) {
        std::fputs("usage: sorvana-share-walk --sensitive-skipped 0|1 --cross-platform 0|1 --links-skipped 0|1"
                   " [--mountinfo FILE] -- /FOLDER\n",
            stderr);
        return 2;
    }
    const QByteArray report = sz::shares::encodeWalkReport(sz::shares::walkFolder(*request));
    if (std::fwrite(report.constData(), 1, size_t(report.size()), stdout) != size_t(report.size()) || std::fflush(stdout) != 0)
        return 1;
    return 0;
}
