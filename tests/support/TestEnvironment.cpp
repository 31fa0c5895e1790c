#include "support/TestEnvironment.h"

#include <QDir>

namespace sz::test {

namespace {
QString g_home;
}

void setHomeDir(const QString& path) { g_home = path; }
QString homeDir() { return g_home; }

void useHome(const QString& home)
{
    const QByteArray h = home.toUtf8();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_STATE_HOME", h + "/.local/state");
    // Requests to the tests' own servers on loopback go straight to them, whatever proxy the
    // machine names; a test of the route sets its own.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"})
        qunsetenv(name);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home + QStringLiteral("/.config"));
    setHomeDir(home);
}

} // namespace sz::test
