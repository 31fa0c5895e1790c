/*
 * Lists the user's graphical applications from the process table, works out which of them holds a
 * given path, and picks the processes that may be asked to quit. The list from applications() is
 * what runningAppFor() searches, first by direct ownership and then through a table of known
 * programs. A match carries process numbers with their start times, and processesToQuit() checks
 * both against a list of running applications before requestQuit() is called. Nearly all matching
 * is done on lowercased text, so table words and program names must be lowercase.
 */
#include "core/RunningApplications.h"

#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace sz {

namespace {

// Cuts at the last dot only, so "org.mozilla.firefox.desktop" becomes "org.mozilla.firefox". A dot
// at position 0 doesn't count, which keeps a name such as ".hidden" from becoming empty.
QString stripExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// `word` is searched for in an entry's path and names, `name` is what the user is shown, and
// `programs` is compared whole with a process's identity texts.
struct TableRow {
    const char* word;
    const char* name;
    QStringList programs; // lowercase program names and identifiers of the application here
};

const QList<TableRow>& table()
{
    // Row order matters: applicationName() takes the first row that fits a process, and
    // runningAppFor() the first row that fits the entry and has a process running. A row without
    // programs can still match through its word or its name.
    static const QList<TableRow> rows = {
        {"safari", "Safari", {}},
        {"chrome", "Google Chrome", {"google-chrome", "google-chrome-stable", "com.google.chrome"}},
        // Chromium has its own folders here (~/.cache/chromium, ~/.config/chromium, its flatpak
        // and snap forms), apart from Google Chrome's.
        {"chromium", "Chromium", {"chromium-browser", "org.chromium.chromium"}},
        {"firefox", "Firefox", {"firefox-esr", "firefox-bin", "org.mozilla.firefox"}},
        {"brave", "Brave", {"brave-browser", "com.brave.browser"}},
        {"edge", "Microsoft Edge", {"msedge", "microsoft-edge", "microsoft-edge-stable", "com.microsoft.edge"}},
        {"edgemac", "Microsoft Edge", {}},
        {"opera", "Opera", {"com.opera.opera"}},
        {"vivaldi", "Vivaldi", {"vivaldi-bin", "com.vivaldi.vivaldi"}},
        {"telegram", "Telegram", {"telegram-desktop", "org.telegram.desktop"}},
        {"whatsapp", "WhatsApp", {"whatsapp-for-linux"}},
        {"discord", "Discord", {"com.discordapp.discord"}},
        {"slack", "Slack", {"com.slack.slack"}},
        {"spotify", "Spotify", {"com.spotify.client"}},
        {"signal", "Signal", {"signal-desktop", "org.signal.signal"}},
        {"mail", "Mail", {}},
        {"xcode", "Xcode", {}},
        {"simulator", "Simulator", {}},
        {"docker", "Docker", {"dockerd", "docker-desktop", "com.docker.docker"}},
        {"cursor", "Cursor", {}},
        {"windsurf", "Windsurf", {}},
        {"kiro", "Kiro", {}},
        {"kimi", "Kimi", {}},
        {"zed", "Zed", {"zed-editor", "dev.zed.zed"}},
        {"blender", "Blender", {"org.blender.blender"}},
        {"godot", "Godot", {"godot4", "org.godotengine.godot"}},
        {"gamemaker", "GameMaker", {}},
        {"unity", "Unity", {"unityhub"}},
        {"unreal", "Unreal Engine", {"unrealeditor"}},
        {"epic", "Epic Games", {}},
        {"cypress", "Cypress", {}},
        {"orb", "OrbStack", {"orbstack"}},
        {"podman", "Podman", {"podman-desktop", "io.podman_desktop.podmandesktop"}},
        {"rancher", "Rancher Desktop", {"rancher-desktop"}},
        {"colima", "Colima", {}},
        {"notion", "Notion", {"notion-app"}},
        {"notion.id", "Notion", {}},
        {"arc", "Arc", {}},
        {"thebrowser", "Arc", {}},
        {"orion", "Orion", {}},
        {"zen", "Zen Browser", {"zen-bin", "app.zen_browser.zen"}},
        {"sidekick", "Sidekick", {}},
        {"librewolf", "LibreWolf", {"io.gitlab.librewolf-community"}},
        {"waterfox", "Waterfox", {}},
        {"obsidian", "Obsidian", {"md.obsidian.obsidian"}},
        {"raycast", "Raycast", {}},
        {"alfred", "Alfred", {}},
        {"logseq", "Logseq", {"com.logseq.logseq"}},
        {"craft", "Craft", {}},
        {"bear", "Bear", {}},
        {"evernote", "Evernote", {}},
        {"capacities", "Capacities", {}},
        {"anytype", "Anytype", {"io.anytype.anytype"}},
        {"typora", "Typora", {"io.typora.typora"}},
    };
    return rows;
}

// Lowercasing comes before the split because the separator pattern knows only a-z and 0-9:
// "com.google.Chrome" gives "com", "google", "chrome". Letters outside ASCII separate words too.
QStringList words(const QString& text)
{
    static const QRegularExpression sep(QStringLiteral("[^a-z0-9]+"));
    return text.toLower().split(sep, Qt::SkipEmptyParts);
}

// Whether the words of `needle` occur, in order and next to each other, among `hay`.
bool holdsWords(const QStringList& hay, const QStringList& needle)
{
    // An empty needle would otherwise fit at the first position of any text.
    if (needle.isEmpty() || needle.size() > hay.size())
        return false;
    // The table word "notion.id" arrives here as two words: in "com", "notion", "id" it fails at i
    // = 0 and fits at i = 1.
    for (qsizetype i = 0; i + needle.size() <= hay.size(); ++i) {
        bool all = true;
        for (qsizetype j = 0; j < needle.size() && all; ++j)
            all = hay[i + j] == needle[j];
        if (all)
            return true;
    }
    return false;
}

// Whole texts are compared, so a process named "chromedriver" is not taken for "chrome". The row's
// name is lowercased here because identityTexts() returns lowercase.
bool matchesRow(const RunningApplication& a, const TableRow& row)
{
    const QString word = QString::fromLatin1(row.word);
    const QString rowName = QString::fromLatin1(row.name).toLower();
    for (const QString& t : a.identityTexts())
        if (t == word || t == rowName || row.programs.contains(t))
            return true;
    return false;
}

// The name a person knows a running application by: the table's where the process is one of
// its programs (a process named firefox is Firefox, whichever way it was found), else its own.
QString applicationName(const RunningApplication& a)
{
    for (const TableRow& row : table())
        if (matchesRow(a, row))
            return QString::fromLatin1(row.name);
    return a.name;
}

// Compares the resolved names, not the process names, so "firefox-esr" and "firefox-bin" are both
// collected under "Firefox".
QList<RunningProcess> processesNamed(const QString& name, const QList<RunningApplication>& apps)
{
    QList<RunningProcess> out;
    for (const RunningApplication& a : apps)
        if (applicationName(a) == name)
            out << RunningProcess{a.pid, a.startTime};
    return out;
}

} // namespace

// Empty fields add nothing, so no empty text can take part in a comparison. The identifier keeps
// its dots, since the table lists identifiers in full.
QStringList RunningApplication::identityTexts() const
{
    QStringList out;
    if (!name.isEmpty())
        out << name.toLower();
    if (!identifier.isEmpty())
        out << identifier.toLower();
    // The folder's own name can identify a program: "/opt/google/chrome" adds "chrome", which is a
    // table word.
    if (!bundlePath.isEmpty())
        out << stripExtension(QFileInfo(bundlePath).fileName()).toLower();
    if (!executablePath.isEmpty())
        out << stripExtension(QFileInfo(executablePath).fileName()).toLower();
    return out;
}

std::optional<QString> applicationFolderOf(const QString& executablePath, const QString& homePath)
{
    if (executablePath.isEmpty())
        return std::nullopt;
    // Cleaned so that the comparisons below, which are plain text comparisons, aren't misled by
    // doubled slashes or ".." parts.
    const QString dir = QDir::cleanPath(QFileInfo(executablePath).path());
    const QString home = QDir::cleanPath(homePath);
    static const QStringList shared = {QStringLiteral("/usr/bin"), QStringLiteral("/bin"), QStringLiteral("/usr/local/bin"),
        QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib"),
        QStringLiteral("/tmp"), QStringLiteral("/var/tmp")};
    // Only these exact folders are refused. A program in "/usr/lib/firefox" still gets that folder
    // as its own, although "/usr/lib" is shared.
    if (shared.contains(dir) || dir == home + QStringLiteral("/bin") || dir == home + QStringLiteral("/.local/bin"))
        return std::nullopt;
    // With the home "/home/user", the folder "/home" is refused because the home starts with
    // "/home/". The root needs its own test: adding a slash to it gives "//", which a cleaned home
    // doesn't start with.
    if (dir == QStringLiteral("/") || dir == home || home.startsWith(dir + QLatin1Char('/')))
        return std::nullopt;
    return dir;
}

std::optional<RunningAppMatch> owningApplication(const QString& path, const QList<RunningApplication>& apps)
{
    // Path, install folder, identifier and name are all lowercased, so ownership ignores case even
    // where the file system doesn't.
    const QString p = QDir::cleanPath(path).toLower();
    const QStringList comps = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const RunningApplication& a : apps) {
        const QString b = a.bundlePath.isEmpty() ? QString() : QDir::cleanPath(a.bundlePath).toLower();
        // The added slash keeps "/opt/app" from claiming "/opt/apple/data".
        const bool inBundle = !b.isEmpty() && (p == b || p.startsWith(b + QLatin1Char('/')));
        const bool byId = !a.identifier.isEmpty() && comps.contains(a.identifier.toLower());
        const bool byName = !a.name.isEmpty() && comps.contains(a.name.toLower());
        if (inBundle || byId || byName) {
            // The first application that fits decides the name, but the match lists each process
            // with that resolved name, so a program running as several processes is reported
            // whole.
            const QString name = applicationName(a);
            return RunningAppMatch{name, processesNamed(name, apps)};
        }
    }
    return std::nullopt;
}

std::optional<RunningAppMatch> runningAppFor(
    const QString& path, const QString& name, const QList<RunningApplication>& apps, const QStringList& placeNames)
{
    // Direct ownership goes first because it rests on the application's own folder, identifier and
    // name; the table only compares words and is asked when no application fits.
    if (std::optional<RunningAppMatch> m = owningApplication(path, apps))
        return m;
    // The spaces keep the last word of one part from fusing with the first word of the next.
    const QStringList hay = words(path + QLatin1Char(' ') + name + QLatin1Char(' ') + placeNames.join(QLatin1Char(' ')));
    for (const TableRow& row : table()) {
        const QString word = QString::fromLatin1(row.word);
        if (!holdsWords(hay, words(word)))
            continue;
        // Processes are gathered with matchesRow() for this row, so the match can't include a
        // process known only by some other row.
        RunningAppMatch match{QString::fromLatin1(row.name), {}};
        for (const RunningApplication& a : apps)
            if (matchesRow(a, row))
                match.processes << RunningProcess{a.pid, a.startTime};
        // A fitting word with nothing running doesn't end the search. For a path that holds both
        // "docker" and "cursor" while only Cursor runs, the Docker row is passed over and the
        // Cursor row is returned.
        if (!match.processes.isEmpty())
            return match;
    }
    return std::nullopt;
}

// `apps` should be read shortly before the call, since a recorded process counts as running only
// if it is found there.
QList<RunningProcess> processesToQuit(
    const QStringList& names, const QList<QPair<QString, QList<RunningProcess>>>& recorded, const QList<RunningApplication>& apps)
{
    QList<RunningProcess> out;
    for (const auto& [appName, processes] : recorded) {
        if (!names.contains(appName))
            continue;
        for (const RunningProcess& p : processes) {
            // The same process may be recorded with several entries but is returned once. Only
            // confirmed processes are in `out`, so an outdated record of a reused number doesn't
            // block the current one.
            if (std::any_of(out.cbegin(), out.cend(), [&p](const RunningProcess& o) { return o.pid == p.pid; }))
                continue;
            // Still the same process: running, and not some other program that got its number
            // (a process started later has a later start).
            for (const RunningApplication& a : apps)
                if (a.pid == p.pid && a.startTime == p.startTime) {
                    out << p;
                    break;
                }
        }
    }
    return out;
}

QList<RunningApplication> ProcRunningApplicationList::applications() const
{
    QList<RunningApplication> out;
    const QString home = QDir::cleanPath(m_home.isEmpty() ? QDir::homePath() : m_home);
    const ProcessTable table(m_proc);
    for (const qint64 pid : table.pids()) {
        const auto owner = table.owner(pid);
        // A process can end between two reads, so each step runs only if the one before gave a
        // value. A filled `env` therefore means `owner` and `stat` are filled too, which the
        // dereferences below depend on.
        const auto stat = owner ? table.stat(pid) : std::nullopt;
        const auto env = stat ? table.environment(pid) : std::nullopt;
        if (!env || !ProcessTable::isGraphicalApplication(*stat, *owner, *env))
            continue;
        // A flatpak identifier wins wherever it stands in the environment, since it overwrites
        // what was found earlier. Of the other two variables, the one that comes first is kept.
        QString identifier;
        for (const QByteArray& e : *env) {
            // The numbers given to mid() are the prefix lengths, equals sign included: 11, 10 and
            // 26. They must change along with the prefixes.
            if (e.startsWith("FLATPAK_ID="))
                identifier = QString::fromUtf8(e.mid(11));
            else if (e.startsWith("SNAP_NAME=") && identifier.isEmpty())
                identifier = QString::fromUtf8(e.mid(10));
            else if (e.startsWith("GIO_LAUNCHED_DESKTOP_FILE=") && identifier.isEmpty())
                identifier = stripExtension(QFileInfo(QString::fromUtf8(e.mid(26))).fileName());
        }
        RunningApplication app;
        app.pid = qint32(pid);
        app.name = table.name(pid);
        app.identifier = identifier;
        app.startTime = stat->startTime;
        app.executablePath = table.executablePath(pid);
        // A program in a shared folder such as "/usr/bin" gets an empty folder here, so
        // owningApplication() can claim paths for it only by identifier or name.
        app.bundlePath = applicationFolderOf(app.executablePath, home).value_or(QString());
        out << app;
    }
    return out;
}

bool ProcRunningApplicationList::requestQuit(const RunningProcess& process)
{
    // The start time goes along with the number so that the request is tied to one process; any
    // result but Requested becomes false.
    return ProcessTable(m_proc).requestEnd(ProcessIdentity{process.pid, process.startTime}) == ProcessTable::EndResult::Requested;
}

} // namespace sz
