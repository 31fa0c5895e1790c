// Writes a settings store holding the fullest cleanup history into a home folder, where the
// program reads its settings (HOME/.config), for timing the launch with a full history:
//     startup-history-home HOME
#include "platform/SettingsKeys.h"
#include "../history_fixture.h"

#include "core/CleanupHistoryManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup-history-home HOME\n");
        return 2;
    }
    const QString home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString config = home + QStringLiteral("/.config");
    QDir().mkpath(config);
    sz::Defaults d(config + QLatin1Char('/') + QLatin1String(sz::Defaults::kDomain) + QStringLiteral(".json"));
    sz::bench::fillSmallSettings(d);
    d.setData(QString::fromLatin1(sz::prefs::recentCleanupReports.name), sz::bench::fullHistory());
    return d.flush() ? 0 : 1;
}
