#include "settings/LaunchAtLogin.h"

#include "platform/FileOps.h"
#include "platform/Locations.h"
#include "platform/PrivateFiles.h"
#include "platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace sz::settings {

LaunchAtLogin::LaunchAtLogin(QString autostartFolder, QString appId, QString program, QStringList arguments)
    : m_folder(std::move(autostartFolder)),
      m_appId(std::move(appId)),
      m_program(std::move(program)),
      m_arguments(std::move(arguments))
{
}

LaunchAtLogin LaunchAtLogin::forThisProgram()
{
    // The login item keeps the name it always had, whatever the desktop entry is called, so an
    // entry made by an earlier version is still the one the switch shows and turns off.
    return LaunchAtLogin(locations().configHome() + QStringLiteral("/autostart"), QStringLiteral("sorvana-dazovur"),
        QCoreApplication::applicationFilePath());
}

QString LaunchAtLogin::entryPath() const { return m_folder + QLatin1Char('/') + m_appId + QStringLiteral(".desktop"); }

bool LaunchAtLogin::isEnabled() const
{
    const QFileInfo info(entryPath());
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return false;
    // Login Items switches the same entry off in place (Hidden=true): the switch reads it as the
    // session does.
    const std::optional<DesktopEntry> entry = readDesktopEntry(entryPath());
    return entry && !entry->boolean(QStringLiteral("Hidden"), false) && entry->boolean(QStringLiteral("X-GNOME-Autostart-enabled"), true);
}

QString LaunchAtLogin::quoteExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    if (needsQuotes)
        out += QLatin1Char('"');
    for (const QChar c : argument) {
        if (c == QLatin1Char('%')) {
            out += QStringLiteral("%%");
            continue;
        }
        if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
    }
    if (needsQuotes)
        out += QLatin1Char('"');
    // The value escapes of a string come last: every backslash (those of the quoting included)
    // is written twice, and a line break cannot end the line.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return out;
}

QString LaunchAtLogin::execLine(const QString& program, const QStringList& arguments)
{
    QStringList words{quoteExecArgument(program)};
    for (const QString& a : arguments)
        words << quoteExecArgument(a);
    return words.join(QLatin1Char(' '));
}

QString LaunchAtLogin::entryText() const
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Sorvana Dazovur");
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The icon the installation puts in the icon theme, as the menu's entry names it: the login
    // items list shows an entry's own icon, and a gear for one that names none.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nIcon=sorvana-dazovur\nTerminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(name, execLine(m_program, m_arguments));
}

bool LaunchAtLogin::setEnabled(bool enabled) const
{
    if (!enabled) {
        if (!QFileInfo::exists(entryPath()) && !QFileInfo(entryPath()).isSymLink())
            return true;
        const FileOpResult r = FileOps::removeItem(entryPath(), m_folder);
        return r.ok && !QFileInfo::exists(entryPath());
    }
    // The entry is a command the session runs at login: it and any folder made for it are the
    // user's alone, whatever the umask (the folders that exist keep their mode).
    if (!privatefiles::makeFolder(m_folder))
        return false;
    return privatefiles::writeFile(entryPath(), entryText().toUtf8());
}

} // namespace sz::settings
