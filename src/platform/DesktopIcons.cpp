/*
 * Picks the icon theme once per run and then looks icons up by name. has() and icon() go through
 * useDesktopTheme(), which first extends the toolkit's search folders, then collects theme names
 * from the GTK settings and lets chooseTheme() pick one that is installed. The theme and the
 * search folders are the toolkit's process-wide state, so they hold for its other icon lookups
 * too.
 */
#include "platform/DesktopIcons.h"

#include "platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <mutex>

namespace sz::desktop_icons {

namespace {

// What GTK falls back to when nothing is set, and the other common desktop theme.
const QStringList kFallbackThemes{QStringLiteral("Adwaita"), QStringLiteral("breeze")};

QString iniTheme(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QSettings ini(path, QSettings::IniFormat);
    return ini.value(QStringLiteral("Settings/gtk-icon-theme-name")).toString().trimmed();
}

QString gtkrcTheme(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The pattern is anchored to the line start, so a commented-out setting does not match, and
    // the quotes are optional: gtk-icon-theme-name="Adwaita" gives Adwaita. Where several lines
    // set it, the first counts.
    static const QRegularExpression line(
        QStringLiteral(R"re(^\s*gtk-icon-theme-name\s*=\s*"?([^"\s]+)"?)re"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

bool isInstalled(const QString& theme)
{
    // Search paths starting with ":" are Qt resources inside the program, which say nothing about
    // what the desktop has installed.
    for (const QString& base : QIcon::themeSearchPaths())
        if (!base.startsWith(QLatin1Char(':')) && QFileInfo(base + QLatin1Char('/') + theme + QStringLiteral("/index.theme")).isFile())
            return true;
    return false;
}

} // namespace

QStringList configuredThemes(const QString& configHome, const QStringList& configDirs, const QString& home)
{
    QStringList out;
    // A theme named twice keeps its first, stronger place.
    const auto add = [&out](const QString& theme) {
        if (!theme.isEmpty() && !out.contains(theme))
            out << theme;
    };
    QStringList folders{configHome};
    folders += configDirs;
    for (const QString& folder : std::as_const(folders))
        for (const char* gtk : {"gtk-3.0", "gtk-4.0"})
            if (!folder.isEmpty())
                add(iniTheme(folder + QLatin1Char('/') + QLatin1String(gtk) + QStringLiteral("/settings.ini")));
    add(gtkrcTheme(home + QStringLiteral("/.gtkrc-2.0")));
    return out;
}

QString chooseTheme(const QString& toolkitTheme, const QStringList& configured, const std::function<bool(const QString&)>& installed)
{
    // An empty name and hicolor both count as no desktop theme. With "hicolor", a configured theme
    // that is not installed and Adwaita present, the result is Adwaita.
    if (!toolkitTheme.isEmpty() && toolkitTheme != QLatin1String("hicolor"))
        return {};
    for (const QString& theme : configured)
        if (installed(theme))
            return theme;
    for (const QString& theme : kFallbackThemes)
        if (installed(theme))
            return theme;
    return {};
}

namespace {

// The icon folders of the base directory rules: where the desktop installs its themes. The
// toolkit's own list has them only where a platform theme of a desktop gave them.
void searchTheDesktopsIconFolders()
{
    QStringList paths = QIcon::themeSearchPaths();
    QStringList data = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (data.isEmpty())
        data = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    QStringList wanted{Defaults::dataHome() + QStringLiteral("/icons"), Defaults::homeDirectory() + QStringLiteral("/.icons")};
    for (const QString& d : std::as_const(data))
        wanted << QDir::cleanPath(d) + QStringLiteral("/icons");
    bool added = false;
    // New folders go to the end, so those the toolkit already had keep precedence.
    for (const QString& w : std::as_const(wanted))
        if (!paths.contains(w)) {
            paths << w;
            added = true;
        }
    if (added)
        QIcon::setThemeSearchPaths(paths);
}

} // namespace

void useDesktopTheme()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // This must come first: isInstalled() looks through the toolkit's search paths, and a
        // theme in a folder not yet added would count as missing.
        searchTheDesktopsIconFolders();
        QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (dirs.isEmpty())
            dirs << QStringLiteral("/etc/xdg");
        dirs << QStringLiteral("/etc"); // GTK's own system settings (/etc/gtk-3.0)
        const QString theme = chooseTheme(
            QIcon::themeName(), configuredThemes(Defaults::configHome(), dirs, Defaults::homeDirectory()), isInstalled);
        if (!theme.isEmpty())
            QIcon::setThemeName(theme);
        // Set even when no theme was chosen, so that a name the current theme lacks can still be
        // found in hicolor.
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    });
}

bool has(const QString& name)
{
    useDesktopTheme();
    return !name.isEmpty() && QIcon::hasThemeIcon(name);
}

QIcon icon(const QString& name)
{
    useDesktopTheme();
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

} // namespace sz::desktop_icons
