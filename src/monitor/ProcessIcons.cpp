/*
 * Maps a running process to the icon of the desktop entry that starts its program. The first
 * lookup walks the application folders, reduces each usable entry to an icon and a program, and
 * files it by resolved path and by bare file name; when several entries claim one key, a fixed
 * ranking picks the winner. Lookups then try the executable's path, its file name, the command
 * name, and last a cut command name as a prefix. One mutex covers both the load and the lookups.
 */
#include "monitor/ProcessIcons.h"

#include "tools/services/Autostart.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace sz::monitor {

namespace {

// The kernel's command name keeps this many characters.
constexpr qsizetype kCommLength = 15;

QString fileName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Programs that run another one: the process that runs is not the entry's program.
bool isLauncher(const QString& name)
{
    static const QSet<QString> launchers{QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("dash"), QStringLiteral("zsh"),
        QStringLiteral("fish"), QStringLiteral("ksh"), QStringLiteral("csh"), QStringLiteral("tcsh"), QStringLiteral("env"),
        QStringLiteral("flatpak"), QStringLiteral("snap"), QStringLiteral("perl"), QStringLiteral("ruby"), QStringLiteral("node"),
        QStringLiteral("java"), QStringLiteral("mono"), QStringLiteral("wine"), QStringLiteral("sudo"), QStringLiteral("pkexec"),
        QStringLiteral("gtk-launch"), QStringLiteral("xdg-open"), QStringLiteral("gio"), QStringLiteral("systemd-run"),
        QStringLiteral("nohup"), QStringLiteral("dbus-send"), QStringLiteral("gdbus"), QStringLiteral("exo-open")};
    // Covers versioned names too: python3.11 matches, while python-config does not, because only
    // digits and dots may follow.
    static const QRegularExpression interpreter(QStringLiteral("^(python|perl|ruby|lua|php)[0-9.]*$"));
    return launchers.contains(name) || interpreter.match(name).hasMatch();
}

// The program an Exec value starts: its first word after `env` and the VAR=value words.
QString execProgram(const QString& exec)
{
    const QStringList words = services::splitDesktopExec(exec);
    qsizetype i = 0;
    if (i < words.size() && fileName(words.at(i)) == QLatin1String("env")) {
        ++i;
        // Skips the assignments: "env LANG=C /opt/app/run" gives "/opt/app/run". A word that
        // starts with a slash is taken as the program even if it contains an equals sign.
        while (i < words.size() && words.at(i).contains(QLatin1Char('=')) && !words.at(i).startsWith(QLatin1Char('/')))
            ++i;
    }
    // Empty when no word is left; loadLocked drops such an entry.
    return i < words.size() ? words.at(i) : QString();
}

// The icon value as the screen loads it, or nothing when it cannot stand for anything.
QString iconValue(const QString& raw)
{
    QString icon = services::unescapeValue(raw).trimmed();
    if (icon.isEmpty())
        return {};
    // A path whose file has gone gives an empty icon, so the entry is dropped and another one for
    // the same program can win.
    if (icon.startsWith(QLatin1Char('/')))
        return QFileInfo(icon).isFile() ? QUrl::fromLocalFile(icon).toString() : QString();
    if (icon.contains(QLatin1Char('/')))
        return {};
    // What is left is an icon name, looked up without an extension: "firefox.png" becomes
    // "firefox". The chop relies on all three suffixes being four characters long.
    for (const char* ext : {".png", ".svg", ".xpm"})
        if (icon.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            icon.chop(4);
            break;
        }
    return icon;
}

} // namespace

ProcessIconIndex::ProcessIconIndex(QStringList applicationFolders, QStringList searchPath)
    : m_folders(std::move(applicationFolders)), m_searchPath(std::move(searchPath))
{
}

ProcessIconIndex& ProcessIconIndex::shared()
{
    // Built once, on first use, so a PATH changed later has no effect on this index.
    static ProcessIconIndex index(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation),
        qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts));
    return index;
}

// Ranks a visible entry over a NoDisplay one, then the earlier folder, then the smaller id. Ids
// are unique within a load, so the winner does not depend on the order in which the directory walk
// returns files.
bool ProcessIconIndex::Candidate::betterThan(const Candidate& other) const
{
    if (shown != other.shown)
        return shown;
    if (folder != other.folder)
        return folder < other.folder;
    return id < other.id;
}

void ProcessIconIndex::offer(QHash<QString, Candidate>& table, const QString& key, const Candidate& c)
{
    // resolveProgram returns nothing for a program it cannot find; such an entry is reachable by
    // name only.
    if (key.isEmpty())
        return;
    auto it = table.find(key);
    if (it == table.end())
        table.insert(key, c);
    else if (c.betterThan(*it))
        *it = c;
}

QString ProcessIconIndex::resolveProgram(const QString& program) const
{
    if (program.startsWith(QLatin1Char('/'))) {
        // Links are followed so that the key is the real file's path, which iconFor compares as
        // given. A file that does not exist keeps its tidied path.
        const QString canonical = QFileInfo(program).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(program) : canonical;
    }
    if (program.contains(QLatin1Char('/')))
        return {};
    for (const QString& folder : m_searchPath) {
        const QFileInfo candidate(folder + QLatin1Char('/') + program);
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.canonicalFilePath();
    }
    return {};
}

// The caller must hold m_mutex.
void ProcessIconIndex::loadLocked()
{
    m_loaded = true;
    QSet<QString> seenIds;
    for (int folder = 0; folder < m_folders.size(); ++folder) {
        const QString root = QDir::cleanPath(m_folders.at(folder));
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        QList<std::pair<QString, QString>> files; // id, path
        while (it.hasNext()) {
            const QString path = it.next();
            // Builds the id from the path below the root: "kde/okular.desktop" loses its
            // 8-character suffix and becomes "kde-okular".
            QString id = path.mid(root.size() + 1);
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            files.append({id, path});
        }
        for (const auto& [id, path] : files) {
            // An entry of an earlier folder hides the one with the same id further on.
            if (seenIds.contains(id))
                continue;
            // Recorded before the entry is checked, so a Hidden or unreadable entry in an earlier
            // folder still suppresses its namesake further on.
            seenIds.insert(id);
            const std::optional<services::DesktopEntry> e = services::readDesktopEntry(path);
            if (!e || e->value(QStringLiteral("Type")) != QLatin1String("Application") || e->boolean(QStringLiteral("Hidden"), false))
                continue;
            Candidate c;
            c.icon = iconValue(e->value(QStringLiteral("Icon")));
            if (c.icon.isEmpty())
                continue;
            const QString program = execProgram(e->value(QStringLiteral("Exec")));
            // An entry run through a launcher would otherwise lend its icon to every process of
            // that shell or interpreter.
            if (program.isEmpty() || isLauncher(fileName(program)))
                continue;
            c.shown = !e->boolean(QStringLiteral("NoDisplay"), false);
            c.folder = folder;
            c.id = id;
            offer(m_byPath, resolveProgram(program), c);
            offer(m_byName, fileName(program), c);
        }
    }
}

QString ProcessIconIndex::iconFor(const QString& executablePath, const QString& commandName)
{
    // Held through the load, so threads that arrive during the first call wait for complete
    // tables.
    std::lock_guard g(m_mutex);
    if (!m_loaded)
        loadLocked();
    QString exe = executablePath;
    // A program replaced while it runs (a package upgrade) is still the same program.
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    if (!exe.isEmpty()) {
        if (const auto it = m_byPath.constFind(exe); it != m_byPath.cend())
            return it->icon;
        if (const auto it = m_byName.constFind(fileName(exe)); it != m_byName.cend())
            return it->icon;
    }
    if (commandName.isEmpty() || isLauncher(commandName))
        return {};
    if (const auto it = m_byName.constFind(commandName); it != m_byName.cend())
        return it->icon;
    // A command name cut at the kernel's length stands for every program name it begins.
    if (commandName.size() == kCommLength) {
        // "gnome-system-mo" has 15 characters and begins "gnome-system-monitor". Several names can
        // share the prefix, so the best ranked one is taken, not the first in hash order.
        const Candidate* best = nullptr;
        for (auto it = m_byName.cbegin(); it != m_byName.cend(); ++it)
            if (it.key().startsWith(commandName) && (!best || it->betterThan(*best)))
                best = &*it;
        if (best)
            return best->icon;
    }
    return {};
}

} // namespace sz::monitor
