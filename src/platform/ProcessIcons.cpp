#include "platform/ProcessIcons.h"

#include "platform/DesktopEntry.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace sz {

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
    static const QRegularExpression interpreter(QStringLiteral("^(python|perl|ruby|lua|php)[0-9.]*$"));
    return launchers.contains(name) || interpreter.match(name).hasMatch();
}

} // namespace

ProcessIconIndex::ProcessIconIndex(QStringList applicationFolders, QStringList searchPath)
    : m_folders(std::move(applicationFolders)),
      m_searchPath(std::move(searchPath))
{
}

ProcessIconIndex& ProcessIconIndex::shared()
{
    static ProcessIconIndex index(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation),
        qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts));
    return index;
}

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
    const QString found = findDesktopProgram(program, m_searchPath);
    if (found.isEmpty())
        return {};
    const QString canonical = QFileInfo(found).canonicalFilePath();
    return canonical.isEmpty() ? found : canonical;
}

void ProcessIconIndex::loadLocked()
{
    m_loaded = true;
    for (const DesktopEntryFile& f : desktopEntryFiles(m_folders)) {
        const std::optional<DesktopEntry> e = readDesktopEntry(f.path);
        if (!e || e->value(QStringLiteral("Type")) != QLatin1String("Application") || e->hidden())
            continue;
        Candidate c;
        c.icon = e->icon();
        if (c.icon.startsWith(QLatin1Char('/')))
            c.icon = QUrl::fromLocalFile(c.icon).toString();
        if (c.icon.isEmpty())
            continue;
        const QString program = desktopExecProgram(e->value(QStringLiteral("Exec")));
        if (program.isEmpty() || isLauncher(fileName(program)))
            continue;
        c.shown = !e->noDisplay();
        c.folder = f.folder;
        c.id = f.id;
        offer(m_byPath, resolveProgram(program), c);
        offer(m_byName, fileName(program), c);
    }
}

QString ProcessIconIndex::iconFor(const QString& executablePath, const QString& commandName)
{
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
        const Candidate* best = nullptr;
        for (auto it = m_byName.cbegin(); it != m_byName.cend(); ++it)
            if (it.key().startsWith(commandName) && (!best || it->betterThan(*best)))
                best = &*it;
        if (best)
            return best->icon;
    }
    return {};
}

} // namespace sz
