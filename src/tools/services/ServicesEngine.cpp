/*
 * Finds the startup items of the machine, tells which are on and what they use, and switches,
 * starts, stops or removes them. A scan reads the launch folders and autostart entries, asks the
 * service managers about the units found, reads the figures of their main processes, and then
 * drops duplicates and sorts. The records it returns are the input of the later calls, which go by
 * their type, path and unit names and look at the disk or the manager again before acting.
 * Folders, managers, helper and process control come from the environment given to the
 * constructor, together with the time limits and the stop token.
 */
#include "tools/services/ServicesEngine.h"

#include "core/AdminFailure.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/AdminShell.h"
#include "platform/FileOps.h"
#include "platform/Locations.h"
#include "platform/PlistReader.h"
#include "platform/PrivateFiles.h"
#include "platform/ProcessRunner.h"
#include "platform/ProcessTable.h"
#include "platform/ServiceManagers.h"
#include "tools/services/Autostart.h"
#include "tools/services/ServiceIcons.h"
#include "tools/services/ServiceRules.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <future>
#include <cstdio>
#include <map>

namespace sz::services {

namespace {

// systemd looks up a program named without a path in a fixed list of folders and not in the user's
// PATH, so unit programs are searched here and autostart programs elsewhere.
const QStringList kUnitSearchPath{QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/sbin"),
    QStringLiteral("/usr/bin"), QStringLiteral("/sbin"), QStringLiteral("/bin")};

// Unit file states the manager will not enable or disable.
bool switchable(const QString& unitFileState)
{
    // The list names what is ruled out, so an empty state, as a record has when its manager did
    // not answer, counts as switchable.
    static const QStringList fixed{QStringLiteral("static"), QStringLiteral("masked"), QStringLiteral("masked-runtime"),
        QStringLiteral("generated"), QStringLiteral("transient"), QStringLiteral("bad"), QStringLiteral("alias")};
    return !fixed.contains(unitFileState);
}

// "enabled-runtime" lasts only until the next boot but is on now. Other states, such as "static"
// or "disabled", are not on.
bool isEnabledState(const QString& s) { return s == QLatin1String("enabled") || s == QLatin1String("enabled-runtime"); }

// A text without a slash comes back whole.
QString fileNameOf(const QString& path) { return path.section(QLatin1Char('/'), -1); }

bool insideFolder(const QString& path, const QString& folder)
{
    // Only direct children count: for "/a", "/a/x" is inside, while "/a/b/x" and "/ab/x" are not.
    // The texts are compared as they stand, without resolving links. The test for an empty folder
    // keeps it from matching paths such as "/x".
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/')) && !path.mid(folder.size() + 1).contains(QLatin1Char('/'));
}

// Whether the user's entry is the system's entry with Hidden set (or taken out) and nothing else
// changed, while the system's entry is on by itself.
bool onlyHides(const QString& userEntry, const QString& systemEntry)
{
    const auto read = [](const QString& path) -> std::optional<QByteArray> {
        QFile f(path);
        // A symbolic link counts as unreadable, so an entry that is one is never taken for a
        // hiding copy.
        if (QFileInfo(path).isSymLink() || !f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.read(256 * 1024);
    };
    const std::optional<QByteArray> mine = read(userEntry), theirs = read(systemEntry);
    if (!mine || !theirs)
        return false;
    // If the system's entry were off itself, taking the user's copy away would leave the item off,
    // so such a copy does not count as one that only hides.
    const auto system = parseDesktopEntry(QString::fromUtf8(*theirs), systemEntry);
    if (!system || system->boolean(QStringLiteral("Hidden"), false) || !system->boolean(QStringLiteral("X-GNOME-Autostart-enabled"), true))
        return false;
    // Both texts get the same edit to Hidden and must then match byte for byte. A changed comment
    // or blank line is enough to make the user's entry one of its own, which switching on must
    // edit instead of delete.
    const std::optional<QByteArray> a = withDesktopKey(*mine, QStringLiteral("Hidden"), QString());
    const std::optional<QByteArray> b = withDesktopKey(*theirs, QStringLiteral("Hidden"), QString());
    return a && b && *a == *b;
}

} // namespace

// ---- Folders ----

ServiceFolders ServiceFolders::standard(const Locations& locations)
{
    ServiceFolders f;
    using K = LaunchFolder::Kind;
    // One classic path may resolve to several folders, and each becomes a launch folder of its
    // own. No manager runs property lists, hence the scope None.
    const auto addPlists = [&](const QString& classic, bool systemWide) {
        for (const QString& p : locations.resolve(classic))
            f.launchFolders << LaunchFolder{K::PropertyLists, p, systemWide, ManagerScope::None, false};
    };
    addPlists(QStringLiteral("~/Library/LaunchAgents"), false);
    addPlists(QStringLiteral("/Library/LaunchAgents"), true);
    addPlists(QStringLiteral("/Library/LaunchDaemons"), true);
    // The order counts: when timers in several folders start the same service under one manager,
    // the scan keeps the first folder's. The user's folder therefore comes before /etc, and /etc
    // before /usr/lib.
    f.launchFolders << LaunchFolder{K::Units, locations.configHome() + QStringLiteral("/systemd/user"), false, ManagerScope::User, false}
                    << LaunchFolder{K::Units, QStringLiteral("/etc/systemd/user"), true, ManagerScope::User, false}
                    << LaunchFolder{K::Units, QStringLiteral("/usr/lib/systemd/user"), true, ManagerScope::User, true}
                    << LaunchFolder{K::Units, QStringLiteral("/etc/systemd/system"), true, ManagerScope::System, false}
                    << LaunchFolder{K::Units, QStringLiteral("/usr/lib/systemd/system"), true, ManagerScope::System, true};
    // Where /lib is not a link to /usr/lib, its units are a folder of their own.
    const QString lib = QFileInfo(QStringLiteral("/lib/systemd/system")).canonicalFilePath();
    // The canonical path is empty when the folder does not exist.
    if (!lib.isEmpty() && lib != QFileInfo(QStringLiteral("/usr/lib/systemd/system")).canonicalFilePath())
        f.launchFolders << LaunchFolder{K::Units, QStringLiteral("/lib/systemd/system"), true, ManagerScope::System, true};
    f.userAutostart = locations.configHome() + QStringLiteral("/autostart");
    f.systemAutostart = {QStringLiteral("/etc/xdg/autostart")};
    f.trashFiles = locations.trashDir() + QStringLiteral("/files");
    return f;
}

QStringList ServiceFolders::startupFolders() const
{
    // Folders that belong to the system's packages are left out. Nothing here checks that the
    // others exist.
    QStringList out;
    for (const LaunchFolder& l : launchFolders)
        if (!l.ownedBySystem)
            out << l.path;
    out << userAutostart << systemAutostart;
    return out;
}

// ---- Processes ----

QList<UserProcess> ProcProcessControl::userProcesses() const
{
    QList<UserProcess> out;
    const sz::ProcessTable table(m_proc);
    const quint32 me = sz::ProcessTable::currentUser();
    const qint64 self = sz::ProcessTable::currentProcess();
    for (const qint64 pid : table.pids()) {
        // Pid 1 and this program are never offered, so they cannot be matched to an entry and
        // asked to end.
        if (pid <= 1 || pid == self || table.owner(pid) != me)
            continue;
        const auto stat = table.stat(pid);
        if (!stat || stat->pid != pid)
            continue;
        // The start time travels with the pid because the system reuses pids: terminate gets both
        // back and can tell the process from a later one with the same number. A process whose
        // control group cannot be read is left out, as there is no way to say which entry started
        // it.
        if (const std::optional<QString> group = table.controlGroup(pid))
            out << UserProcess{ProcessIdentity{qint32(pid), stat->startTime}, *group};
    }
    return out;
}

bool ProcProcessControl::terminate(const ProcessIdentity& process)
{
    // True means that the end was requested, not that the process is gone.
    return sz::ProcessTable(m_proc).requestEnd(process) == sz::ProcessTable::EndResult::Requested;
}

bool ProcProcessControl::launch(const QString& program, const QStringList& arguments)
{
    // Detached, the program lives on when this one ends. It starts in the home folder, whatever
    // folder this program runs in.
    return QProcess::startDetached(program, arguments, QDir::homePath());
}

ServicesEnvironment ServicesEnvironment::machine()
{
    // The environment holds a plain pointer to it, so it has to outlive the copies of the
    // environment that are handed on.
    static ProcProcessControl processes;
    ServicesEnvironment e;
    e.folders = ServiceFolders::standard(sz::locations());
    e.home = sz::locations().home();
    e.runner = &ProcessRunner::shared();
    e.admin = &AdminShell::shared();
    e.plists = &PlistReader::shared();
    e.processes = &processes;
    e.managers = &ServiceManagers::shared();
    // "ubuntu:GNOME" becomes the two names "ubuntu" and "GNOME"; an unset variable gives an empty
    // list.
    e.desktops
        = sz::locations().environment(QStringLiteral("XDG_CURRENT_DESKTOP")).value_or(QString()).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString systemctl = ProcessRunner::findExecutable(
        QStringLiteral("systemctl"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    // When no systemctl is found the bare name stays, so that a later call fails as a program that
    // could not be run and not as an empty command.
    e.systemctl = systemctl.isEmpty() ? QStringLiteral("systemctl") : systemctl;
    e.findProgram = [](const QString& name) { return ProcessRunner::findExecutable(name); };
    e.logLine = [](const QString& line) {
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        // Flushed line by line, since output to a pipe or file would otherwise wait in the buffer
        // until it fills.
        std::fflush(stdout);
    };
    return e;
}

// ---- Engine ----

ServicesEngine::ServicesEngine(ServicesEnvironment env) : m_env(std::move(env)) {}

void ServicesEngine::log(const QString& line) const
{
    if (m_env.logLine)
        m_env.logLine(line);
}

QString ServicesEngine::resolveProgram(const QString& program, bool unitSearchPath) const
{
    // A program named with a slash comes back unchanged and unchecked, so callers have to test
    // that it exists. A bare name gives the path found or an empty string.
    if (program.contains(QLatin1Char('/')))
        return program;
    if (unitSearchPath) {
        for (const QString& dir : kUnitSearchPath) {
            const QString p = dir + QLatin1Char('/') + program;
            if (QFileInfo(p).isExecutable() && QFileInfo(p).isFile())
                return p;
        }
        return {};
    }
    return m_env.findProgram ? m_env.findProgram(program) : QString();
}

ProcessFigures ServicesEngine::loadProcessFigures(const QList<qint32>& pids) const { return readProcessFigures(m_env.processTable, pids); }

std::optional<UnitStatusTable> ServicesEngine::loadUnitStatus(
    ManagerScope scope, const QStringList& units, bool* timedOut, ServiceManagers::Fields fields) const
{
    if (timedOut)
        *timedOut = false;
    if (!m_env.managers || scope == ManagerScope::None)
        return std::nullopt;
    // An empty table means that nothing was asked, while no table means that no answer came.
    // Callers rely on the difference: only the second makes the scan read the links on disk and
    // mark records unchecked.
    if (units.isEmpty())
        return UnitStatusTable{};
    const auto which = scope == ManagerScope::User ? ServiceManagers::Scope::User : ServiceManagers::Scope::System;
    ServiceManagers::Answer a = m_env.managers->units(which, units, fields, m_env.commandTimeout, m_env.stop);
    using S = ServiceManagers::Answer::Status;
    // Of the ways an answer can be missing, running out of time is told apart, because probe
    // reports a late manager differently from one that failed.
    if (timedOut)
        *timedOut = a.status == S::TimedOut;
    if (a.status != S::Answered)
        return std::nullopt;
    // The table is a member of a local variable, so without the explicit move it would be copied.
    return std::move(a.units);
}

ServicesEngine::Probes ServicesEngine::probe(const QStringList& userUnits, const QStringList& systemUnits, ServiceManagers::Fields fields,
    QStringList* unanswered, bool logLate) const
{
    const auto ask = [this, fields](ManagerScope scope, const QStringList& units) {
        return std::async(std::launch::async | std::launch::deferred, [this, scope, units, fields] {
            bool timedOut = false;
            auto table = loadUnitStatus(scope, units, &timedOut, fields);
            return std::pair{std::move(table), timedOut};
        });
    };
    // Either policy lets the library run it here when no thread can be had.
    auto user = ask(ManagerScope::User, userUnits);
    // Both questions are put before either answer is awaited, so with threads at hand two managers
    // that hang cost about one time limit instead of two. Run deferred, they are asked one after
    // the other when the answers are fetched.
    auto system = ask(ManagerScope::System, systemUnits);
    Probes out;
    bool userLate = false, systemLate = false;
    std::tie(out.user, userLate) = user.get();
    std::tie(out.system, systemLate) = system.get();
    // A run the stop ended failed no more than it answered: nothing of it is published.
    const bool stopped = m_env.stop.stop_requested();
    // Failed means asked and turned away. A late answer, an empty list of units, an environment
    // without managers and a stopped run are each kept out, so the flag can be shown to the user
    // as a manager that cannot be reached.
    out.userFailed = !out.user && !userLate && !userUnits.isEmpty() && m_env.managers && !stopped;
    out.systemFailed = !out.system && !systemLate && !systemUnits.isEmpty() && m_env.managers && !stopped;
    const std::pair<bool, const char*> tools[] = {{userLate, "systemctl --user"}, {systemLate, "systemctl"}};
    for (const auto& [late, name] : tools) {
        if (!late)
            continue;
        // The limit is counted in thousandths of a second: a count of 2500 is logged as 2.5 s.
        if (logLate)
            log(QStringLiteral("No answer from %1 within %2 s").arg(QLatin1String(name)).arg(m_env.commandTimeout.count() / 1000.0));
        // The caller's list may already hold the name from an earlier call, so it is added once. A
        // null list is allowed.
        if (unanswered && !unanswered->contains(QLatin1String(name)))
            *unanswered << QString::fromLatin1(name);
    }
    return out;
}

// Builds the record of one launch folder file. Units arrive as the same kind of dictionary as
// property lists, so one set of rules names, types and describes both. An empty job stands for a
// property list that could not be read: it still gets a record, with the file's name and texts
// that say the rest is unknown. For units the caller overwrites several fields afterwards.
BackgroundServiceModel ServicesEngine::recordFromJob(
    const LaunchFolder& folder, const QString& fileName, const std::optional<QVariantMap>& job, const Runtime& runtime) const
{
    BackgroundServiceModel m;
    m.path = folder.path + QLatin1Char('/') + fileName;
    m.isSystemWide = folder.isSystemWide;
    // The file name without its suffix is the label and the source of the name until the job says
    // otherwise. ".service" has eight characters, so "foo.service" becomes "foo".
    QString base = fileName;
    if (folder.kind == LaunchFolder::Kind::PropertyLists)
        base.remove(QStringLiteral(".plist"));
    else if (base.endsWith(QLatin1String(".service")))
        base.chop(8);
    bool apple = folder.ownedBySystem || fileName.toLower().startsWith(QLatin1String("com.apple."));
    const QString unknownApp = localized("background_service_unknown_app");

    if (!job) {
        m.label = base;
        m.name = capitalized(base);
        m.type = ServiceType::onDemand;
        m.ownerAppName = unknownApp;
        m.plainDescription = localized("background_service_description_unknown");
        m.vendorName = localized("background_service_unknown_vendor");
    } else {
        const QVariantMap& d = *job;
        QString nameSource = base;
        m.label = base;
        if (const auto label = PlistReader::text(d, QStringLiteral("Label"))) {
            m.label = *label;
            // A label replaces what the file name suggested: a file with the prefix whose label
            // lacks it does not count as part of the operating system, unless its folder belongs
            // to the system.
            apple = folder.ownedBySystem || label->toLower().startsWith(QLatin1String("com.apple."));
            // "com.example.helper" is shown as "Helper". A label of a single part leaves the name
            // to the file.
            const QStringList parts = label->split(QLatin1Char('.'), Qt::SkipEmptyParts);
            if (parts.size() >= 2)
                nameSource = parts.last();
        }
        m.name = capitalized(nameSource);

        // Program comes before the first of the ProgramArguments, which is used only when it is a
        // text.
        std::optional<QString> program = PlistReader::text(d, QStringLiteral("Program"));
        if (!program) {
            const QVariantList args = d.value(QStringLiteral("ProgramArguments")).toList();
            if (!args.isEmpty() && args.first().typeId() == QMetaType::QString)
                program = args.first().toString();
        }
        if (program) {
            QString path = *program;
            if (folder.kind == LaunchFolder::Kind::Units) {
                // A unit may name its program without a path, so it is looked up as systemd would.
                // When nothing is found the name stays as written.
                const QString found = resolveProgram(*program, true);
                if (!found.isEmpty())
                    path = found;
            }
            m.executablePath = path;
            m.isOrphaned = !QFileInfo::exists(path);
            // A bundle brings its own icon. For other programs the type of the file supplies the
            // theme names that chooseServiceIcon tries; finding them reads from the disk.
            if (const auto owner = findOwnerApplication(path, *m_env.plists)) {
                m.ownerAppName = owner->name;
                m.ownerBundleIdentifier = owner->bundleIdentifier;
                m.iconName = owner->iconName;
            } else {
                m.ownerAppName = unknownApp;
                m.fileIconNames = fileTypeIconNames(path);
            }
        } else {
            m.ownerAppName = unknownApp;
        }
        const auto runAtLoadIt = d.find(QStringLiteral("RunAtLoad"));
        // Only a real Boolean true counts; a number or a text is taken as not set.
        const bool runAtLoad = runAtLoadIt != d.end() && runAtLoadIt->typeId() == QMetaType::Bool && runAtLoadIt->toBool();
        m.keepAlive = d.contains(QStringLiteral("KeepAlive"));
        const bool scheduled = d.contains(QStringLiteral("StartInterval")) || d.contains(QStringLiteral("StartCalendarInterval"));
        // Starting at load or being kept alive outranks a schedule. A job with RunAtLoad and
        // StartInterval is a login item, yet it keeps its schedule's text in scheduleDescription.
        m.type = runAtLoad || m.keepAlive ? ServiceType::loginItem : scheduled ? ServiceType::scheduledTask : ServiceType::onDemand;
        m.scheduleDescription = makeScheduleDescription(d);
        m.vendorName = makeVendorName(m.label, m.ownerAppName);
        m.plainDescription = makePlainDescription(m.type, m.ownerAppName, runAtLoad, m.keepAlive, m.scheduleDescription, m.isOrphaned);
    }
    m.isAppleService = apple;
    m.isSensitiveService = detectSensitiveService(m.label, m.path, m.isSystemWide, apple);
    // Set for property lists and units alike. switchUnit later also wants a control unit and a
    // state that can be changed, and property list records are given no control unit by the scan.
    m.canToggleWithLaunchctl = true;
    m.isLoaded = runtime.loaded;
    m.isRunning = runtime.loaded;
    m.statusText = QString::fromLatin1(m.isLoaded ? kStatusActive : kStatusStopped);
    if (m.isLoaded && runtime.process) {
        m.cpuUsage = runtime.process->cpuPercent;
        m.ramUsageKB = runtime.process->residentKB;
        if (runtime.process->started && runtime.managerStart) {
            // Seconds from the start of pid 1 to the start of the process: 10:00:00 and 10:00:12
            // give 12. The same start serves units of the user's manager. A negative difference,
            // as a changed clock can cause, leaves the delay empty.
            const double delay = double(runtime.managerStart->msecsTo(*runtime.process->started)) / 1000.0;
            if (delay >= 0)
                m.startupDelaySeconds = delay;
        }
    }
    return m;
}

// Works in three passes: collect the files of all folders, ask the managers about all units at
// once, then build the records. The managers can thus be asked with one list each instead of file
// by file. The two flags and the list of late tools may be null when the caller does not want
// them.
QList<BackgroundServiceModel> ServicesEngine::scanLaunchFolders(
    QStringList* unanswered, bool* userManagerUnreachable, bool* systemManagerUnreachable) const
{
    struct Found {
        // Points into the environment's list of folders, which must stay unchanged while the scan
        // runs; the pointer in Timer does the same.
        const LaunchFolder* folder;
        QString fileName;
        std::optional<QVariantMap> job;
        std::optional<UnitFile> service;
    };
    QList<Found> found;
    // Timers by the service they start, per manager, the first folder's first.
    struct Timer {
        QString name;
        UnitFile unit;
        const LaunchFolder* folder;
    };
    // The manager's scope is part of the key, so a timer of the user's manager is never paired
    // with a system service of the same name.
    std::map<std::pair<int, QString>, Timer> timers;
    QStringList unitFolderPaths;
    // Canonical paths, because they are compared with the folder of a resolved link. Comparing the
    // paths as configured would miss aliases when a unit folder is itself reached through a link.
    for (const LaunchFolder& f : m_env.folders.launchFolders)
        if (f.kind == LaunchFolder::Kind::Units)
            unitFolderPaths << QFileInfo(f.path).canonicalFilePath();

    for (const LaunchFolder& folder : m_env.folders.launchFolders) {
        QDir dir(folder.path);
        if (!dir.exists())
            continue;
        if (folder.kind == LaunchFolder::Kind::PropertyLists) {
            const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
            for (const QString& name : names) {
                if (!name.endsWith(QLatin1String(".plist")))
                    continue;
                // A list that cannot be read is kept with an empty job, so the file still shows up
                // and can be acted on.
                found << Found{&folder, name, m_env.plists->readDictionary(dir.filePath(name)), std::nullopt};
            }
            continue;
        }
        // The System filter brings in dangling links and links to devices, which is what a masked
        // unit is. They are then turned away below by looking at their target.
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : names) {
            const bool isService = name.endsWith(QLatin1String(".service"));
            const bool isTimer = name.endsWith(QLatin1String(".timer"));
            if ((!isService && !isTimer) || name.contains(QLatin1String("@.")))
                continue; // templates run only as instances
            const QFileInfo info(dir.filePath(name));
            // A link to a file outside the unit folders passes both tests: that file is listed
            // nowhere else, so the link stands for the unit.
            if (info.isSymLink()) {
                const QString target = info.canonicalFilePath();
                if (target.isEmpty() || target == QLatin1String("/dev/null"))
                    continue; // masked or dangling
                if (unitFolderPaths.contains(QFileInfo(target).absolutePath()))
                    continue; // an alias of a unit listed where it lives
            }
            // A unit that cannot be read is dropped, unlike a property list, since there would be
            // no section to build a job from.
            auto unit = readUnitFile(info.filePath());
            if (!unit)
                continue;
            if (isTimer) {
                // A timer without a Unit line starts the service of its own name: "backup.timer"
                // loses its six last characters and becomes "backup.service".
                QString target = unit->last(QStringLiteral("Timer"), QStringLiteral("Unit"))
                                     .value_or(name.left(name.size() - 6) + QStringLiteral(".service"));
                timers.try_emplace({int(folder.scope), target}, Timer{name, *unit, &folder});
                continue;
            }
            found << Found{&folder, name, std::nullopt, std::move(*unit)};
        }
    }

    // The manager's state of every unit found, one call per manager.
    QStringList userUnits, systemUnits;
    for (const Found& f : found) {
        if (!f.service)
            continue;
        QStringList& list = f.folder->scope == ManagerScope::User ? userUnits : systemUnits;
        list << f.fileName;
        // A timer is asked about only along with its service. One whose service was not found is
        // neither asked about nor listed.
        const auto t = timers.find({int(f.folder->scope), f.fileName});
        if (t != timers.end())
            list << t->second.name;
    }
    // The same unit can lie in /etc and in /usr/lib; the manager knows it as one and is asked
    // once.
    userUnits.removeDuplicates();
    systemUnits.removeDuplicates();
    const Probes probes = probe(userUnits, systemUnits, ServiceManagers::Fields::All, unanswered);
    if (probes.userFailed) {
        log(QStringLiteral("The session's service manager did not answer (systemctl --user failed): the states of %1 user units are unknown")
                .arg(userUnits.size()));
        if (userManagerUnreachable)
            *userManagerUnreachable = true;
    }
    if (probes.systemFailed) {
        log(QStringLiteral("The system's service manager did not answer (systemctl failed): the states of %1 system units are unknown")
                .arg(systemUnits.size()));
        if (systemManagerUnreachable)
            *systemManagerUnreachable = true;
    }
    const auto& userStatus = probes.user;
    const auto& systemStatus = probes.system;
    // Where a manager gave no answer, its folders say which units are switched on: the links
    // "systemctl enable" wrote, in any folder that manager reads.
    std::map<int, QSet<QString>> linkedOnDisk;
    for (const auto& [scope, status] : {std::pair{ManagerScope::User, &userStatus}, std::pair{ManagerScope::System, &systemStatus}}) {
        // An empty table counts as an answer here, so a manager that had no units to report on
        // does not make its folders be read.
        if (*status)
            continue;
        QSet<QString>& linked = linkedOnDisk[int(scope)];
        for (const LaunchFolder& f : m_env.folders.launchFolders)
            if (f.kind == LaunchFolder::Kind::Units && f.scope == scope)
                linked.unite(readUnitLinks(f.path).linkedUnits());
    }
    // The main processes the managers named, and pid 1, whose start is the managers' start.
    QList<qint32> pids{1};
    // Units without a main process report none and add nothing. A pid named twice does no harm, as
    // readProcessFigures passes over repeats.
    for (const auto* status : {&userStatus, &systemStatus})
        if (*status)
            for (const UnitStatus& u : **status)
                if (u.mainPid > 0)
                    pids << u.mainPid;
    const ProcessFigures processes = loadProcessFigures(pids);
    std::optional<QDateTime> managerStart;
    if (const auto p1 = processes.find(1); p1 != processes.end())
        managerStart = p1->started;

    QList<BackgroundServiceModel> out;
    for (const Found& f : found) {
        Runtime rt;
        rt.managerStart = managerStart;
        // Property lists have no manager on this system, so their record is built without a pid or
        // process figures.
        if (!f.service) {
            out << recordFromJob(*f.folder, f.fileName, f.job, rt);
            continue;
        }
        const auto& status = f.folder->scope == ManagerScope::User ? userStatus : systemStatus;
        const auto t = timers.find({int(f.folder->scope), f.fileName});
        const UnitFile* timerOfService = t != timers.end() ? &t->second.unit : nullptr;
        UnitStatus service, timerStatus;
        if (status) {
            // A unit that the answer leaves out gets a default status instead of ending the scan.
            service = status->value(f.fileName);
            if (timerOfService)
                timerStatus = status->value(t->second.name);
        }
        const bool unchecked = !status;
        // For a manager that answered this adds an empty set, which is not looked at because
        // serviceOn then goes by the manager's state. The reference stays valid, as later
        // insertions into a std::map do not move its elements.
        const QSet<QString>& linked = linkedOnDisk[int(f.folder->scope)];
        // On disk, being on means that an enable link exists; with a manager it means one of the
        // two enabled states.
        const bool serviceOn = unchecked ? linked.contains(f.fileName) : isEnabledState(service.unitFileState);
        // A service that can be switched on to start with a target is a login item whether it is
        // on or off, so one switched off stays listed to be switched on again; its manager's state
        // (unchecked: the links on disk) says which. One the manager holds fixed (static, masked,
        // generated, ...) starts with a target only while it is on.
        const bool installable = installsIntoTarget(*f.service) && (unchecked || switchable(service.unitFileState));
        rt.pid = service.mainPid;
        if (rt.pid > 0)
            if (const auto p = processes.find(rt.pid); p != processes.end())
                rt.process = *p;

        // The service as `timer` starts it, or, without one, as a target or a call does: the
        // timer's task is the timer's alone, whether or not a target starts the service too.
        const auto record = [&](const UnitFile* timer) {
            // The iterator t may be dereferenced only when a timer was found, which a non-null
            // timer proves. The call with nullptr must work for services without one.
            const QString timerName = timer ? t->second.name : QString();
            // Seen from its timer the service never starts with a target, even when it is enabled;
            // otherwise jobDictionary would be told of both, and the scheduled task would not be
            // kept apart from the login item.
            const bool startsWithTarget = !timer && (serviceOn || installable);
            const QVariantMap job = jobDictionary(f.fileName, *f.service, timer, startsWithTarget, m_env.home);
            // A service that is kept alive is judged by its own process even when a timer starts
            // it too.
            const bool scheduled = timer && !job.contains(QStringLiteral("KeepAlive"));
            Runtime own = rt;
            // A scheduled service has no process between two runs, so an armed timer is enough to
            // count as loaded. Without a timer only a live main process counts: a service that is
            // enabled but not running is listed as stopped.
            own.loaded = rt.pid > 0 || (scheduled && timerStatus.activeState == QLatin1String("active"));
            BackgroundServiceModel m = recordFromJob(*f.folder, f.fileName, job, own);
            m.unitName = f.fileName;
            m.userManager = f.folder->scope == ManagerScope::User;
            // The type comes from recordFromJob, so having a timer is not enough: a kept-alive
            // service with a timer is a login item and is switched by itself.
            const bool switchTimer = m.type == ServiceType::scheduledTask && timer;
            // For "backup.service" and its "backup.timer" the switch acts on the timer, while
            // unitName stays the service, as refreshValues asks for the main process by that name.
            m.controlUnit = switchTimer ? timerName : f.fileName;
            // A unit names what it does in its Description (a scheduled task's timer first, else the
            // service): that says more than "Unknown App runs this task" for a program of no
            // application. An orphan keeps saying that its program is gone.
            if (!m.isOrphaned) {
                // A Description that is missing or blank on the timer falls back to the service's,
                // and if that is blank as well the sentence from recordFromJob stays.
                std::optional<QString> said = switchTimer ? timer->last(QStringLiteral("Unit"), QStringLiteral("Description")) : std::nullopt;
                if (!said || said->trimmed().isEmpty())
                    said = f.service->last(QStringLiteral("Unit"), QStringLiteral("Description"));
                if (said && !said->trimmed().isEmpty())
                    m.plainDescription = said->trimmed();
            }
            // The state has to be that of the control unit, since switchUnit reads it to decide
            // whether a switch is possible. A static service with an enabled timer can thus still
            // be switched.
            m.unitFileState = switchTimer ? timerStatus.unitFileState : service.unitFileState;
            // A unit in the user's own folder is the user's, written or copied there by the user and
            // switched with the user's own rights: what its name says is no reason to hold it back.
            const LaunchFolder* switched = switchTimer ? t->second.folder : f.folder;
            if (switched->scope == ManagerScope::User && !switched->isSystemWide)
                m.isSensitiveService = false;
            // Has to come after recordFromJob, which has already set the loaded flag and a status
            // of active or stopped. Without an answer the links take the place of the first, and
            // the unchecked text that of the second.
            if (unchecked) {
                m.stateUnchecked = true;
                m.isLoaded = switchTimer ? linked.contains(timerName) : serviceOn;
                m.isRunning = false;
                m.statusText = QString::fromLatin1(kStatusUnchecked);
            }
            return m;
        };
        const BackgroundServiceModel m = record(timerOfService);
        out << m;
        // A service its timer starts that a target starts too, or can (its own [Install]
        // section), is also a login item: Login Items lists it with the switch of the service,
        // on or off, while Scheduled Tasks lists its timer with the timer's.
        if (m.type == ServiceType::scheduledTask && timerOfService && (serviceOn || installable))
            out << record(nullptr);
    }
    return out;
}

QList<BackgroundServiceModel> ServicesEngine::loadLoginItems() const
{
    QList<BackgroundServiceModel> out;
    const QString unknownApp = localized("background_service_unknown_app");
    // Read once for all entries: which of them the session started and still runs.
    const QList<UserProcess> processes = m_env.processes ? m_env.processes->userProcesses() : QList<UserProcess>();
    for (const DesktopEntry& e : effectiveAutostartEntries(m_env.folders.userAutostart, m_env.folders.systemAutostart)) {
        BackgroundServiceModel m;
        // An entry with no name, or one of blanks only, is shown by its id.
        m.name = unescapeValue(e.value(QStringLiteral("Name"))).trimmed();
        if (m.name.isEmpty())
            m.name = e.id;
        m.label = e.id;
        m.path = e.path;
        m.type = ServiceType::userLoginItem;
        m.iconName = e.value(QStringLiteral("Icon"));
        const QStringList exec = splitDesktopExec(e.value(QStringLiteral("Exec")));
        // Ends up empty both when the entry has no TryExec and when the program it names does not
        // exist.
        QString tryExec;
        if (e.keys.contains(QStringLiteral("TryExec"))) {
            tryExec = resolveProgram(unescapeValue(e.value(QStringLiteral("TryExec"))), false);
            if (!tryExec.isEmpty() && !QFileInfo::exists(tryExec))
                tryExec.clear();
        }
        if (!exec.isEmpty()) {
            // Autostart programs are looked up the way the session would, not in the fixed folders
            // used for units.
            const QString found = resolveProgram(exec.first(), false);
            const QString program = found.isEmpty() ? exec.first() : found;
            m.executablePath = program;
            // A bare name that cannot be found gives an empty result, while a full path comes back
            // unchecked, so both tests are needed to notice a missing program.
            m.isOrphaned = found.isEmpty() || !QFileInfo::exists(program);
            if (const auto owner = findOwnerApplication(program, *m_env.plists)) {
                m.ownerAppName = owner->name;
                m.ownerBundleIdentifier = owner->bundleIdentifier;
                m.isAppleService = owner->bundleIdentifier && owner->bundleIdentifier->toLower().startsWith(QLatin1String("com.apple."));
            } else {
                // The program's own name is the owner here and not the placeholder for an unknown
                // application, so makeVendorName returns it instead of taking the label apart.
                m.ownerAppName = QFileInfo(program).completeBaseName();
                m.fileIconNames = fileTypeIconNames(program);
            }
        }
        // Reached when there is no Exec or when its program has no base name; the entry's own name
        // then fills the sentence below.
        if (m.ownerAppName.isEmpty())
            m.ownerAppName = m.name;
        m.plainDescription = sz::format(localized("background_service_description_user_login_format"), m.ownerAppName);
        m.vendorName = makeVendorName(m.label, m.ownerAppName);
        // False is passed for system-wide even for entries from /etc/xdg/autostart. True would
        // mark them all as sensitive, although switching one only writes to the user's folder.
        m.isSensitiveService = detectSensitiveService(m.label, m.path, false, m.isAppleService);
        m.isLoaded = e.inEffect(m_env.desktops, tryExec);
        // Being on and running are judged apart: an entry switched on during the session is loaded
        // without a process, and one switched off may still run.
        m.isRunning = std::any_of(
            processes.cbegin(), processes.cend(), [&e](const UserProcess& p) { return controlGroupStartedByEntry(p.controlGroup, e.id); });
        m.statusText = QString::fromLatin1(m.isLoaded ? kStatusActive : kStatusStopped);
        out << m;
    }
    Q_UNUSED(unknownApp);
    return out;
}

bool ServicesEngine::isFirstServiceOccurrence(const BackgroundServiceModel& s, QSet<QString>& seen)
{
    // The type belongs to the key because a service with a timer can give two records with the
    // same label and path, a scheduled task and a login item, and both must stay. Upper and lower
    // case are not told apart.
    const QString key = serviceTypeName(s.type) + QLatin1Char('|') + s.label.toLower() + QLatin1Char('|') + s.path.toLower();
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

QList<BackgroundServiceModel> ServicesEngine::deduplicatedAndSorted(const QList<BackgroundServiceModel>& collected)
{
    QList<BackgroundServiceModel> kept;
    QSet<QString> seen;
    // The first of several equal records is kept, so the order in which they were collected
    // decides.
    for (const BackgroundServiceModel& s : collected)
        if (isFirstServiceOccurrence(s, seen))
            kept << s;
    // Loaded items come first, then the names by their character codes, so "Zeta" sorts before
    // "alpha". A stable sort leaves items with the same name in the order of the scan.
    std::stable_sort(kept.begin(), kept.end(), [](const BackgroundServiceModel& a, const BackgroundServiceModel& b) {
        if (a.isLoaded != b.isLoaded)
            return a.isLoaded;
        return a.name < b.name;
    });
    return kept;
}

ServicesEngine::ScanResult ServicesEngine::scan(bool includeModernLoginItems) const
{
    Q_UNUSED(includeModernLoginItems); // no background-task database on this system
    ScanResult out;
    QList<BackgroundServiceModel> all = scanLaunchFolders(&out.unansweredTools, &out.userManagerUnreachable, &out.systemManagerUnreachable);
    all += loadLoginItems();
    out.services = deduplicatedAndSorted(all);
    return out;
}

// Brings the CPU and memory figures of known records up to date without reading the folders again,
// asking the managers for main processes only. The result has a value for the id of each record
// passed in, an empty one where nothing runs, so old figures can be cleared. Late managers go to
// the caller's list, or to the log when there is none.
QHash<QUuid, ServicesEngine::RuntimeValues> ServicesEngine::refreshValues(
    const QList<BackgroundServiceModel>& services, QStringList* unanswered) const
{
    QHash<QUuid, RuntimeValues> out;
    QStringList user, system;
    // Autostart entries and property lists have no unit name, so they are not asked about and get
    // no figures. One unit may stand behind two records, hence the duplicates taken out below.
    for (const BackgroundServiceModel& s : services)
        if (s.isLoaded && !s.unitName.isEmpty())
            (s.userManager ? user : system) << s.unitName;
    user.removeDuplicates();
    system.removeDuplicates();
    // No unit to ask about: no call (an empty list is not asked for).
    const Probes probes = probe(user, system, ServiceManagers::Fields::MainProcess, unanswered, unanswered == nullptr);
    const auto& userStatus = probes.user;
    const auto& systemStatus = probes.system;
    QList<qint32> pids;
    for (const auto* status : {&userStatus, &systemStatus})
        if (*status)
            for (const UnitStatus& u : **status)
                if (u.mainPid > 0)
                    pids << u.mainPid;
    const ProcessFigures processes = loadProcessFigures(pids);
    for (const BackgroundServiceModel& s : services) {
        RuntimeValues v;
        if (s.isLoaded) {
            // A pid of 0 is never in the table, as readProcessFigures passes over it. An unknown
            // process therefore needs no test of its own.
            qint32 pid = 0;
            const auto& status = s.userManager ? userStatus : systemStatus;
            if (status && !s.unitName.isEmpty())
                pid = status->value(s.unitName).mainPid;
            if (const auto p = processes.find(pid); p != processes.end()) {
                v.cpu = p->cpuPercent;
                v.ramKB = p->residentKB;
            }
        }
        out.insert(s.id, v);
    }
    return out;
}

// Runs systemctl with the environment's time limit and stop token, so a manager that hangs cannot
// hold the caller for good.
ProcessResult ServicesEngine::runSystemctlResult(bool user, const QStringList& arguments) const
{
    if (!m_env.runner)
        return {};
    QStringList args;
    if (user)
        args << QStringLiteral("--user");
    args << arguments;
    ProcessRunner::Options o;
    o.timeout = m_env.commandTimeout;
    o.stop = m_env.stop;
    return m_env.runner->run(m_env.systemctl, args, o);
}

bool ServicesEngine::runSystemctl(bool user, const QStringList& arguments) const
{
    const ProcessResult r = runSystemctlResult(user, arguments);
    // A program that was killed or timed out has no exit code worth reading, so an exit code of 0
    // counts only together with the other three conditions.
    return r.started && !r.timedOut && r.exitedNormally && r.exitCode == 0;
}

// Switches the control unit on or off at once and for later sessions. Units of the user's manager
// go through systemctl directly, with the links on disk noted first so that a failure can be
// undone; system units go through the privileged helper. The outcome carries a reason, and for the
// user's units also what the disk now says.
ServicesEngine::SwitchOutcome ServicesEngine::switchUnit(const BackgroundServiceModel& s, bool enable) const
{
    using R = SwitchOutcome::Result;
    SwitchOutcome out;
    const QString verb = enable ? QStringLiteral("enable") : QStringLiteral("disable");
    // Returns a copy of the outcome, so linkedOnDisk and leftOnDisk have to be set before it is
    // called.
    const auto failed = [&](R result, const QString& detail) {
        out.result = result;
        out.detail = detail;
        log(QStringLiteral("Could not %1 %2: %3").arg(verb, s.controlUnit.isEmpty() ? s.name : s.controlUnit, detail));
        return out;
    };
    // Tests the state stored at the last scan and does not ask again, so a unit masked since then
    // is only refused by the command itself.
    if (!s.canToggleWithLaunchctl || s.controlUnit.isEmpty() || !switchable(s.unitFileState))
        return failed(R::notSwitchable,
            QStringLiteral("the service manager has no switch for it (%1)")
                .arg(s.unitFileState.isEmpty() ? QStringLiteral("state unknown") : s.unitFileState));
    if (s.userManager) {
        // Asking for the manager's version changes nothing and succeeds only when a manager
        // answers.
        const auto answers = [this] { return runSystemctl(true, {QStringLiteral("show"), QStringLiteral("--property=Version")}); };
        // Without a manager to ask, systemctl writes the links of an enable (or takes a disable's
        // away) itself and only then fails to start or stop the unit: a switch that reports a
        // failure would have switched it for the next session. So it is not run at all.
        if (!answers()) {
            out.linkedOnDisk = linkedInUserFolders(s.controlUnit);
            return failed(R::userManagerUnreachable, QStringLiteral("systemctl --user: no service manager answers"));
        }
        // Must be read before the command runs, because it is what restoreUnitLinks compares with
        // and goes back to.
        const UnitLinks before = readUnitLinks(userUnitFolder());
        // "--now" starts or stops the unit along with the change of its links. The "--" ends the
        // options, so a unit name that begins with a hyphen is not read as one.
        const ProcessResult r = runSystemctlResult(true, {verb, QStringLiteral("--now"), QStringLiteral("--"), s.controlUnit});
        if (r.started && !r.timedOut && r.exitedNormally && r.exitCode == 0) {
            out.result = R::switched;
            out.linkedOnDisk = enable;
            return out;
        }
        const QString said = r.timedOut ? QStringLiteral("no answer within the time limit")
            : !r.started                ? (r.errorText.isEmpty() ? QStringLiteral("systemctl could not be started") : r.errorText)
                                        : QString::fromLocal8Bit(r.standardError).trimmed();
        // A failed switch leaves the folder as it was: what systemctl wrote or took away before it
        // failed (the links of an enable whose start then failed) is put back.
        out.leftOnDisk = restoreUnitLinks(userUnitFolder(), before);
        // Read after the restoration, so it tells how the unit really stands on disk and not what
        // the failed command had made of it.
        out.linkedOnDisk = linkedInUserFolders(s.controlUnit);
        // The manager is asked again because it may have gone away during the switch; the user
        // then learns that it cannot be reached instead of that this unit failed.
        return failed(answers() ? R::failed : R::userManagerUnreachable,
            QStringLiteral("systemctl --user %1: %2").arg(verb, said.isEmpty() ? QStringLiteral("failed") : said));
    }
    if (!m_env.admin)
        return failed(R::failed, QStringLiteral("no helper for system units"));
    const AdminShell::Outcome o = m_env.admin->run(
        enable ? AdminShell::Verb::UnitEnable : AdminShell::Verb::UnitDisable, {s.controlUnit}, m_env.adminTimeout);
    // pkexec refuses alike when the user dismissed the prompt and when nobody could be asked (no
    // agent, no polkit); only the first is the user's answer.
    if (o.status == AdminShell::Outcome::Status::NotAuthorized && adminFailure(o, m_env.admin->availability()) == AdminFailure::dismissed)
        return failed(R::declined, QStringLiteral("the authentication was dismissed"));
    // A run that completed without a record says nothing about the unit, so it counts as a
    // failure.
    if (o.status != AdminShell::Outcome::Status::Completed || o.records.isEmpty())
        return failed(R::failed, o.message.isEmpty() ? QStringLiteral("the helper failed") : o.message);
    // One record that is not Ok fails the whole switch, and its detail becomes the reason.
    for (const AdminShell::Record& r : o.records)
        if (r.status != AdminShell::Record::Status::Ok)
            return failed(R::failed, r.detail.isEmpty() ? QStringLiteral("the helper refused it") : r.detail);
    out.result = R::switched;
    return out;
}

QString ServicesEngine::userUnitFolder() const
{
    // The user's own folder is the one read by the user's manager that is not system-wide;
    // /etc/systemd/user shares the scope but not the ownership. The result is empty when there is
    // none.
    for (const LaunchFolder& f : m_env.folders.launchFolders)
        if (f.kind == LaunchFolder::Kind::Units && f.scope == ManagerScope::User && !f.isSystemWide)
            return f.path;
    return {};
}

bool ServicesEngine::linkedInUserFolders(const QString& unit) const
{
    // All folders that the user's manager reads are searched, not just the user's own, because a
    // link in /etc/systemd/user switches a unit on for all users.
    for (const LaunchFolder& f : m_env.folders.launchFolders)
        if (f.kind == LaunchFolder::Kind::Units && f.scope == ManagerScope::User && readUnitLinks(f.path).linkedUnits().contains(unit))
            return true;
    return false;
}

// Compares the links now on disk with those noted before a switch, takes away what came and makes
// again what went. Returns the paths that could not be put back, an empty list when there was
// nothing to do.
QStringList ServicesEngine::restoreUnitLinks(const QString& folder, const UnitLinks& before) const
{
    if (folder.isEmpty())
        return {};
    const UnitLinks after = readUnitLinks(folder);
    if (after == before)
        return {};
    QStringList left;
    // Links that came: taken away again.
    for (auto it = after.links.cbegin(); it != after.links.cend(); ++it) {
        const auto was = before.links.constFind(it.key());
        // A link that now points elsewhere differs in value and so appears in both loops: it is
        // removed here and made again below with its old target. The order matters, as QFile::link
        // fails when the name is already taken.
        if (was != before.links.cend() && was.value() == it.value())
            continue;
        const FileOpResult r = FileOps::removeItem(it.key(), folder);
        if (!r.ok) {
            // A failure does not end the work; the remaining links are still tried, and the path
            // is reported at the end.
            log(QStringLiteral("The link %1 could not be taken away again: %2").arg(it.key(), r.error));
            left << it.key();
        }
    }
    // Links that went: made again as they were.
    for (auto it = before.links.cbegin(); it != before.links.cend(); ++it) {
        const auto now = after.links.constFind(it.key());
        if (now != after.links.cend() && now.value() == it.value())
            continue;
        if (it.value().isEmpty()) { // a file, not a link: nothing to make it again from
            left << it.key();
            continue;
        }
        // Disabling can take away the folder that held the link once it is empty, so the folder
        // may have to be made first. makeOwnFolder is called only when it is missing.
        const QString parent = QFileInfo(it.key()).path();
        if (!(QFileInfo(parent).isDir() || privatefiles::makeOwnFolder(parent)) || !QFile::link(it.value(), it.key())) {
            log(QStringLiteral("The link %1 could not be made again").arg(it.key()));
            left << it.key();
        }
    }
    // Folders that came with the links and are empty again go too.
    for (const QString& f : after.dependencyFolders)
        if (!before.dependencyFolders.contains(f) && QDir(f).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            FileOps::removeItem(f, folder);
    // The folder is read once more, so that success is reported from what is on disk and not from
    // the single steps.
    if (!left.isEmpty() || readUnitLinks(folder) != before)
        log(QStringLiteral("A failed switch left %1 changed: %2").arg(folder, left.join(QStringLiteral(", "))));
    else
        log(QStringLiteral("What the failed switch changed in %1 was put back").arg(folder));
    return left;
}

// Writes the user's own version of an autostart entry with some keys changed and the rest of its
// text kept. With copySystem the text may come from the system's entry when the user has none;
// without it only an existing entry of the user is edited.
bool ServicesEngine::editUserEntry(const BackgroundServiceModel& s, const QList<std::pair<QString, QString>>& edits, bool copySystem) const
{
    const ServiceFolders& folders = m_env.folders;
    if (s.type != ServiceType::userLoginItem || s.path.isEmpty() || folders.userAutostart.isEmpty())
        return false;
    // The file name ties the two together: an entry in the user's folder takes the place of a
    // system entry with the same file name.
    const QString target = folders.userAutostart + QLatin1Char('/') + fileNameOf(s.path);
    // The user's own entry of that id when there is one (it is the one in effect), else a copy
    // of the system's entry the record came from.
    const QFileInfo own(target);
    // A row read from the user's copy outlives that copy once switching on removed it: the copy
    // is then made of the system's entry again.
    const QString system = insideFolder(s.path, folders.userAutostart) ? systemEntryPath(fileNameOf(s.path)) : s.path;
    // A symbolic link in the user's folder is not taken as the source. An empty source means that
    // there is nothing to edit, and nothing is written.
    const QString source = own.isFile() && !own.isSymLink() ? target : copySystem ? system : QString();
    if (source.isEmpty())
        return false;
    QFile in(source);
    if (QFileInfo(source).isSymLink() || !in.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Login item %1 could not be read: %2").arg(s.name, in.errorString()));
        return false;
    }
    std::optional<QByteArray> text = in.read(256 * 1024);
    // The edits apply one after the other to the text in memory, and once one fails the others are
    // skipped. The file is written after all have succeeded, so it never holds only some of them.
    for (const auto& [key, value] : edits)
        if (text)
            text = withDesktopKey(*text, key, value);
    if (!text) {
        log(QStringLiteral("Login item %1 is not a desktop entry").arg(s.name));
        return false;
    }
    // The session runs what the entry says: it is the user's alone, whatever the umask.
    QString why;
    if (!privatefiles::makeFolder(folders.userAutostart) || !privatefiles::writeFile(target, *text, &why)) {
        log(QStringLiteral("Login item %1 could not be written: %2").arg(s.name, why.isEmpty() ? QStringLiteral("no folder") : why));
        return false;
    }
    return true;
}

QString ServicesEngine::systemEntryPath(const QString& fileName) const
{
    // The first folder that has the file wins, in the order of the list.
    for (const QString& folder : m_env.folders.systemAutostart) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool ServicesEngine::switchOffLoginItem(const BackgroundServiceModel& s) const
{
    // The system's file stays untouched; the copy in the user's folder with Hidden set is what
    // keeps the session from starting it.
    return editUserEntry(s, {{QStringLiteral("Hidden"), QStringLiteral("true")}}, true);
}

// Undoes whatever keeps the entry off, with the smallest change. A copy that merely hides the
// system's entry is deleted, another entry of the user is edited in place, and a system entry that
// is off itself gets a copy that is on.
bool ServicesEngine::switchOnLoginItem(const BackgroundServiceModel& s) const
{
    if (s.type != ServiceType::userLoginItem || s.path.isEmpty())
        return false;
    const QString hidden = QStringLiteral("Hidden"), gnome = QStringLiteral("X-GNOME-Autostart-enabled");
    const QString target = m_env.folders.userAutostart + QLatin1Char('/') + fileNameOf(s.path);
    if (QFileInfo(target).isFile() && !QFileInfo(target).isSymLink()) {
        // A copy of a system entry that differs from it only by Hidden only hid it: it goes, and
        // the system's entry, on by itself, is the one in effect again.
        if (const QString system = systemEntryPath(fileNameOf(s.path)); !system.isEmpty() && onlyHides(target, system)) {
            const FileOpResult r = FileOps::removeItem(target, m_env.folders.userAutostart);
            if (r.ok)
                return true;
            log(QStringLiteral("Login item %1: the copy that switched it off could not be removed: %2").arg(s.name, r.error));
        }
        // Also reached when the hiding copy could not be removed; it is then switched on by
        // editing. The second key is touched only where it is false, so entries without it do not
        // gain it.
        QList<std::pair<QString, QString>> edits = {{hidden, QString()}};
        if (const auto e = readDesktopEntry(target); e && !e->boolean(gnome, true))
            edits.append({gnome, QStringLiteral("true")});
        return editUserEntry(s, edits, false);
    }
    // Only a system entry: a copy switched on overrides it where it is off itself.
    const auto e = readDesktopEntry(s.path);
    if (!e)
        return false;
    // The entry is on already, so no copy is made that would cut the user off from later changes
    // to the system's entry.
    if (!e->boolean(hidden, false) && e->boolean(gnome, true))
        return true;
    return editUserEntry(s, {{hidden, QStringLiteral("false")}, {gnome, QStringLiteral("true")}}, true);
}

// Notes the processes that an autostart entry started, each with its start time. The result is
// meant to be handed to stopStartedProcesses, which checks it against what runs by then.
ServicesEngine::StartedProcesses ServicesEngine::processesStartedBy(const BackgroundServiceModel& s) const
{
    StartedProcesses out;
    if (!m_env.processes || s.type != ServiceType::userLoginItem || s.path.isEmpty())
        return out;
    out.entryId = fileNameOf(s.path);
    // The control group is matched by the entry's id, the file name without its suffix of eight
    // characters: "foo.desktop" gives "foo".
    if (out.entryId.endsWith(QLatin1String(".desktop")))
        out.entryId.chop(8);
    for (const UserProcess& p : m_env.processes->userProcesses())
        if (controlGroupStartedByEntry(p.controlGroup, out.entryId))
            out.processes << p.identity;
    return out;
}

bool ServicesEngine::stopStartedProcesses(const StartedProcesses& p) const
{
    if (!m_env.processes || p.processes.isEmpty() || p.entryId.isEmpty())
        return false;
    // Only those that still run in the entry's group as the processes that were counted.
    const QList<UserProcess> now = m_env.processes->userProcesses();
    bool asked = false;
    for (const ProcessIdentity& id : p.processes) {
        // Both the identity and the control group must still match. A pid taken over by another
        // program, or a process that has moved to another group, is left alone.
        const bool stillTheEntrys = std::any_of(now.begin(), now.end(),
            [&](const UserProcess& u) { return u.identity == id && controlGroupStartedByEntry(u.controlGroup, p.entryId); });
        if (stillTheEntrys)
            asked = m_env.processes->terminate(id) || asked;
    }
    return asked;
}

// Starts the item's program now, apart from any switch. An autostart entry runs its whole Exec
// line with its arguments, while other records start the bare executable without any.
bool ServicesEngine::startProgram(const BackgroundServiceModel& s) const
{
    if (!m_env.processes)
        return false;
    QStringList words;
    if (s.type == ServiceType::userLoginItem && !s.path.isEmpty()) {
        // The user's copy goes when switching on finds that it only hid the system's entry.
        QString entry = s.path;
        // Only a path directly in the user's folder is replaced; for another entry that is gone,
        // reading it fails and nothing is started.
        if (!QFileInfo::exists(entry) && insideFolder(entry, m_env.folders.userAutostart))
            entry = systemEntryPath(fileNameOf(entry));
        if (const auto e = readDesktopEntry(entry))
            words = splitDesktopExec(e->value(QStringLiteral("Exec")));
    } else if (s.executablePath) {
        words << *s.executablePath;
    }
    if (words.isEmpty())
        return false;
    // takeFirst removes the program from the list, so what is left for launch are the arguments
    // alone.
    const QString program = resolveProgram(words.takeFirst(), false);
    // An empty path means that the lookup found nothing. A path with a slash was not checked by
    // resolveProgram, so its right to run is tested here.
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return false;
    return m_env.processes->launch(program, words);
}

// Takes an item away for good, by a way that depends on who owns its file: the user's files are
// deleted, system login items are hidden by a copy, package files are refused and other system
// units go to the helper. Nothing is returned, so a failure shows only in the log.
void ServicesEngine::remove(const BackgroundServiceModel& s) const
{
    const ServiceFolders& folders = m_env.folders;
    if (s.type == ServiceType::userLoginItem) {
        const QString id = fileNameOf(s.path);
        const bool userEntry = insideFolder(s.path, folders.userAutostart);
        // Deleting the user's entry is enough only when no system folder has one of the same name;
        // otherwise the system's would come into effect again and the item would start after all.
        bool systemHasIt = false;
        for (const QString& f : folders.systemAutostart)
            systemHasIt = systemHasIt || QFileInfo::exists(f + QLatin1Char('/') + id);
        if (userEntry && !systemHasIt) {
            const FileOpResult r = FileOps::removeItem(s.path, folders.userAutostart);
            if (!r.ok)
                log(QStringLiteral("Erro ao remover item de login %1: %2").arg(s.name, r.error));
            return;
        }
        // A system entry, or a user entry over one: a hiding copy in the user's folder is what
        // keeps it from starting (the system's file is not the user's to delete).
        QString name = s.name;
        // A line break in the name would begin a new line of the entry and could add a key of its
        // own.
        name.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QByteArray text = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nHidden=true\n";
        QString why;
        if (!privatefiles::makeFolder(folders.userAutostart)
            || !privatefiles::writeFile(folders.userAutostart + QLatin1Char('/') + id, text, &why))
            log(QStringLiteral("Erro ao remover item de login %1: %2").arg(s.name, why.isEmpty() ? QStringLiteral("no folder") : why));
        return;
    }
    if (!s.canToggleWithLaunchctl)
        return;
    // Stays null when the path does not lie directly in one of the launch folders, and then
    // nothing is deleted.
    const LaunchFolder* folder = nullptr;
    for (const LaunchFolder& f : folders.launchFolders)
        if (insideFolder(s.path, f.path))
            folder = &f;
    if (!folder)
        return;
    // exists() follows links and is false for a dangling one, so the link itself is tested too;
    // such a leftover can still be removed.
    if (!QFileInfo(s.path).isSymLink() && !QFileInfo::exists(s.path))
        return;
    if (folder->ownedBySystem) {
        // Files of the system's packages are the package manager's to remove.
        log(QStringLiteral("Remoção de serviço do sistema cancelada ou falhou: %1")
                .arg(QStringLiteral("the unit belongs to an installed package")));
        return;
    }
    if (!folder->isSystemWide) {
        if (folder->kind == LaunchFolder::Kind::Units && !s.controlUnit.isEmpty()) {
            // Comes before the deletion because systemctl reads the unit file to find the links it
            // has to take away. For a scheduled task this stops the timer, while the file removed
            // next is the service's. The result is not looked at, so the file goes even when no
            // manager answers.
            runSystemctl(true, {QStringLiteral("disable"), QStringLiteral("--now"), QStringLiteral("--"), s.controlUnit});
        }
        const FileOpResult r = FileOps::removeItem(s.path, folder->path);
        if (!r.ok)
            log(QStringLiteral("Erro ao deletar plist de usuário: %1").arg(r.error));
        // Only after the file is gone does a reload make the manager forget the unit.
        if (folder->kind == LaunchFolder::Kind::Units)
            runSystemctl(true, {QStringLiteral("daemon-reload")});
        return;
    }
    // The helper is used for units only; a system-wide property list is left where it is, with a
    // line in the log.
    if (folder->kind != LaunchFolder::Kind::Units || !m_env.admin) {
        log(QStringLiteral("Remoção de serviço do sistema cancelada ou falhou: %1").arg(QStringLiteral("no privileged helper")));
        return;
    }
    const AdminShell::Outcome o = m_env.admin->run(AdminShell::Verb::UnitRemove, {s.unitName, s.path}, m_env.adminTimeout);
    QString error;
    if (o.status != AdminShell::Outcome::Status::Completed)
        error = o.message.isEmpty() ? QStringLiteral("not completed") : o.message;
    // The first reason found is kept, and that of the run itself comes before those of the
    // records.
    for (const AdminShell::Record& r : o.records)
        if (r.status != AdminShell::Record::Status::Ok && error.isEmpty())
            error = r.detail;
    if (!error.isEmpty()) {
        log(QStringLiteral("Remoção de serviço do sistema cancelada ou falhou: %1").arg(error));
        return;
    }
    // Units in /etc/systemd/user are removed with the helper's rights but belong to the user's
    // manager, which is told to read its files again from here.
    if (s.userManager)
        runSystemctl(true, {QStringLiteral("daemon-reload")});
}

} // namespace sz::services
