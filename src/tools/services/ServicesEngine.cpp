#include "tools/services/ServicesEngine.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/AdminShell.h"
#include "platform/FileOps.h"
#include "platform/Locations.h"
#include "platform/PlistReader.h"
#include "platform/ProcessRunner.h"
#include "tools/services/Autostart.h"
#include "tools/services/ServiceIcons.h"
#include "tools/services/ServiceRules.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <map>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::services {

namespace {

const QStringList kUnitSearchPath{QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/sbin"),
                                  QStringLiteral("/usr/bin"), QStringLiteral("/sbin"), QStringLiteral("/bin")};

// Unit file states the manager will not enable or disable.
bool switchable(const QString& unitFileState)
{
    static const QStringList fixed{QStringLiteral("static"), QStringLiteral("masked"), QStringLiteral("masked-runtime"),
                                   QStringLiteral("generated"), QStringLiteral("transient"), QStringLiteral("bad"),
                                   QStringLiteral("alias")};
    return !fixed.contains(unitFileState);
}

bool isEnabledState(const QString& s)
{
    return s == QLatin1String("enabled") || s == QLatin1String("enabled-runtime");
}

QString fileNameOf(const QString& path) { return path.section(QLatin1Char('/'), -1); }

bool insideFolder(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/')) && !path.mid(folder.size() + 1).contains(QLatin1Char('/'));
}

} // namespace

// ---- Folders ----

ServiceFolders ServiceFolders::standard(const Locations& locations)
{
    ServiceFolders f;
    using K = LaunchFolder::Kind;
    const auto addPlists = [&](const QString& classic, bool systemWide) {
        for (const QString& p : locations.resolve(classic))
            f.launchFolders << LaunchFolder{K::PropertyLists, p, systemWide, ManagerScope::None, false};
    };
    addPlists(QStringLiteral("~/Library/LaunchAgents"), false);
    addPlists(QStringLiteral("/Library/LaunchAgents"), true);
    addPlists(QStringLiteral("/Library/LaunchDaemons"), true);
    f.launchFolders << LaunchFolder{K::Units, locations.configHome() + QStringLiteral("/systemd/user"), false, ManagerScope::User, false}
                    << LaunchFolder{K::Units, QStringLiteral("/etc/systemd/user"), true, ManagerScope::User, false}
                    << LaunchFolder{K::Units, QStringLiteral("/usr/lib/systemd/user"), true, ManagerScope::User, true}
                    << LaunchFolder{K::Units, QStringLiteral("/etc/systemd/system"), true, ManagerScope::System, false}
                    << LaunchFolder{K::Units, QStringLiteral("/usr/lib/systemd/system"), true, ManagerScope::System, true};
    // Where /lib is not a link to /usr/lib, its units are a folder of their own.
    const QString lib = QFileInfo(QStringLiteral("/lib/systemd/system")).canonicalFilePath();
    if (!lib.isEmpty() && lib != QFileInfo(QStringLiteral("/usr/lib/systemd/system")).canonicalFilePath())
        f.launchFolders << LaunchFolder{K::Units, QStringLiteral("/lib/systemd/system"), true, ManagerScope::System, true};
    f.userAutostart = locations.configHome() + QStringLiteral("/autostart");
    f.systemAutostart = {QStringLiteral("/etc/xdg/autostart")};
    f.trashFiles = locations.trashDir() + QStringLiteral("/files");
    return f;
}

QStringList ServiceFolders::startupFolders() const
{
    QStringList out;
    for (const LaunchFolder& l : launchFolders)
        if (!l.ownedBySystem)
            out << l.path;
    out << userAutostart << systemAutostart;
    return out;
}

// ---- Processes ----

QList<qint32> ProcProcessControl::processesWithCommandLine(const QStringList& arguments, const QString& program) const
{
    QList<qint32> out;
    if (arguments.isEmpty())
        return out;
    const uid_t me = ::getuid();
    const QStringList entries = QDir(m_proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        bool ok = false;
        const qint32 pid = e.toInt(&ok);
        if (!ok || pid <= 1 || pid == qint32(::getpid()))
            continue;
        const QString dir = m_proc + QLatin1Char('/') + e;
        struct stat st {};
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || st.st_uid != me)
            continue;
        QFile f(dir + QStringLiteral("/cmdline"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray raw = f.read(256 * 1024);
        if (raw.endsWith('\0'))
            raw.chop(1);
        QStringList words;
        for (const QByteArray& w : raw.split('\0'))
            words << QString::fromLocal8Bit(w);
        if (words.size() != arguments.size() || words.mid(1) != arguments.mid(1))
            continue;
        if (words.first() == arguments.first() || (!program.isEmpty() && words.first() == program))
            out << pid;
    }
    return out;
}

QList<qint32> ProcProcessControl::processesInControlGroup(const QString& group) const
{
    QList<qint32> out;
    // Only a group below the root, named without a way out of it.
    if (!group.startsWith(QLatin1Char('/')) || group.contains(QLatin1String("/..")) || group.size() < 2)
        return out;
    QFile f(m_cgroup + group + QStringLiteral("/cgroup.procs"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        bool ok = false;
        const qint32 pid = line.trimmed().toInt(&ok);
        if (ok && pid > 1 && pid != qint32(::getpid()))
            out << pid;
    }
    return out;
}

bool ProcProcessControl::terminate(qint32 pid) { return pid > 1 && ::kill(pid, SIGTERM) == 0; }

bool ProcProcessControl::launch(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments, QDir::homePath());
}

ServicesEnvironment ServicesEnvironment::machine()
{
    static ProcProcessControl processes;
    ServicesEnvironment e;
    e.folders = ServiceFolders::standard(sz::locations());
    e.home = sz::locations().home();
    e.runner = &ProcessRunner::shared();
    e.admin = &AdminShell::shared();
    e.plists = &PlistReader::shared();
    e.processes = &processes;
    e.desktops = sz::locations().environment(QStringLiteral("XDG_CURRENT_DESKTOP")).value_or(QString())
                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString systemctl = ProcessRunner::findExecutable(QStringLiteral("systemctl"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    e.systemctl = systemctl.isEmpty() ? QStringLiteral("systemctl") : systemctl;
    const QString env = ProcessRunner::findExecutable(QStringLiteral("env"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    e.env = env.isEmpty() ? QStringLiteral("env") : env;
    e.findProgram = [](const QString& name) { return ProcessRunner::findExecutable(name); };
    e.logLine = [](const QString& line) {
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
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

ProcessTable ServicesEngine::loadProcessTable() const
{
    if (!m_env.runner)
        return {};
    ProcessRunner::Options o;
    o.timeout = m_env.commandTimeout;
    const ProcessResult r = m_env.runner->run(
        m_env.env, {QStringLiteral("LC_ALL=C"), QStringLiteral("ps"), QStringLiteral("-eo"), QStringLiteral("pid,%cpu,rss,lstart")}, o);
    if (!r.started || r.timedOut)
        return {};
    return parseProcessTable(r.standardOutput);
}

std::optional<UnitStatusTable> ServicesEngine::loadUnitStatus(ManagerScope scope, const QStringList& units) const
{
    if (!m_env.runner || scope == ManagerScope::None)
        return std::nullopt;
    if (units.isEmpty())
        return UnitStatusTable{};
    QStringList args;
    if (scope == ManagerScope::User)
        args << QStringLiteral("--user");
    args << QStringLiteral("show") << QStringLiteral("--property=Id,MainPID,UnitFileState,ActiveState") << QStringLiteral("--")
         << units;
    ProcessRunner::Options o;
    o.timeout = m_env.commandTimeout;
    const ProcessResult r = m_env.runner->run(m_env.systemctl, args, o);
    if (!r.started || r.timedOut || !r.exitedNormally || r.exitCode != 0)
        return std::nullopt;
    return parseSystemctlShow(r.standardOutput);
}

BackgroundServiceModel ServicesEngine::recordFromJob(const LaunchFolder& folder, const QString& fileName,
                                                     const std::optional<QVariantMap>& job, const Runtime& runtime) const
{
    BackgroundServiceModel m;
    m.path = folder.path + QLatin1Char('/') + fileName;
    m.isSystemWide = folder.isSystemWide;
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
            apple = folder.ownedBySystem || label->toLower().startsWith(QLatin1String("com.apple."));
            const QStringList parts = label->split(QLatin1Char('.'), Qt::SkipEmptyParts);
            if (parts.size() >= 2)
                nameSource = parts.last();
        }
        m.name = capitalized(nameSource);

        std::optional<QString> program = PlistReader::text(d, QStringLiteral("Program"));
        if (!program) {
            const QVariantList args = d.value(QStringLiteral("ProgramArguments")).toList();
            if (!args.isEmpty() && args.first().typeId() == QMetaType::QString)
                program = args.first().toString();
        }
        if (program) {
            QString path = *program;
            if (folder.kind == LaunchFolder::Kind::Units) {
                const QString found = resolveProgram(*program, true);
                if (!found.isEmpty())
                    path = found;
            }
            m.executablePath = path;
            m.isOrphaned = !QFileInfo::exists(path);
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
        const bool runAtLoad = runAtLoadIt != d.end() && runAtLoadIt->typeId() == QMetaType::Bool && runAtLoadIt->toBool();
        m.keepAlive = d.contains(QStringLiteral("KeepAlive"));
        const bool scheduled = d.contains(QStringLiteral("StartInterval")) || d.contains(QStringLiteral("StartCalendarInterval"));
        m.type = runAtLoad || m.keepAlive ? ServiceType::loginItem : scheduled ? ServiceType::scheduledTask : ServiceType::onDemand;
        m.scheduleDescription = makeScheduleDescription(d);
        m.vendorName = makeVendorName(m.label, m.ownerAppName);
        m.plainDescription = makePlainDescription(m.type, m.ownerAppName, runAtLoad, m.keepAlive, m.scheduleDescription, m.isOrphaned);
    }
    m.isAppleService = apple;
    m.isSensitiveService = detectSensitiveService(m.label, m.path, m.isSystemWide, apple);
    m.canToggleWithLaunchctl = true;
    m.isLoaded = runtime.loaded;
    m.statusText = QString::fromLatin1(m.isLoaded ? kStatusActive : kStatusStopped);
    if (m.isLoaded && runtime.process) {
        m.cpuUsage = runtime.process->cpuPercent;
        m.ramUsageKB = runtime.process->residentKB;
        if (runtime.process->started && runtime.managerStart) {
            const double delay = double(runtime.managerStart->msecsTo(*runtime.process->started)) / 1000.0;
            if (delay >= 0)
                m.startupDelaySeconds = delay;
        }
    }
    return m;
}

QList<BackgroundServiceModel> ServicesEngine::scanLaunchFolders() const
{
    struct Found {
        const LaunchFolder* folder;
        QString fileName;
        std::optional<QVariantMap> job;
        std::optional<UnitFile> service;
    };
    QList<Found> found;
    // Timers by the service they start, per manager, the first folder's first.
    std::map<std::pair<int, QString>, std::pair<QString, UnitFile>> timers;
    QStringList unitFolderPaths;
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
                found << Found{&folder, name, m_env.plists->readDictionary(dir.filePath(name)), std::nullopt};
            }
            continue;
        }
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : names) {
            const bool isService = name.endsWith(QLatin1String(".service"));
            const bool isTimer = name.endsWith(QLatin1String(".timer"));
            if ((!isService && !isTimer) || name.contains(QLatin1String("@.")))
                continue; // templates run only as instances
            const QFileInfo info(dir.filePath(name));
            if (info.isSymLink()) {
                const QString target = info.canonicalFilePath();
                if (target.isEmpty() || target == QLatin1String("/dev/null"))
                    continue; // masked or dangling
                if (unitFolderPaths.contains(QFileInfo(target).absolutePath()))
                    continue; // an alias of a unit listed where it lives
            }
            auto unit = readUnitFile(info.filePath());
            if (!unit)
                continue;
            if (isTimer) {
                QString target = unit->last(QStringLiteral("Timer"), QStringLiteral("Unit"))
                                     .value_or(name.left(name.size() - 6) + QStringLiteral(".service"));
                timers.try_emplace({int(folder.scope), target}, name, *unit);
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
        const auto t = timers.find({int(f.folder->scope), f.fileName});
        if (t != timers.end())
            list << t->second.first;
    }
    userUnits.removeDuplicates();
    systemUnits.removeDuplicates();
    const auto userStatus = loadUnitStatus(ManagerScope::User, userUnits);
    const auto systemStatus = loadUnitStatus(ManagerScope::System, systemUnits);
    const ProcessTable processes = loadProcessTable();
    std::optional<QDateTime> managerStart;
    if (const auto p1 = processes.find(1); p1 != processes.end())
        managerStart = p1->started;

    QList<BackgroundServiceModel> out;
    for (const Found& f : found) {
        Runtime rt;
        rt.managerStart = managerStart;
        if (!f.service) {
            out << recordFromJob(*f.folder, f.fileName, f.job, rt);
            continue;
        }
        const auto& status = f.folder->scope == ManagerScope::User ? userStatus : systemStatus;
        const auto t = timers.find({int(f.folder->scope), f.fileName});
        const UnitFile* timer = t != timers.end() ? &t->second.second : nullptr;
        const QString timerName = timer ? t->second.first : QString();
        UnitStatus service, timerStatus;
        if (status) {
            service = status->value(f.fileName);
            if (timer)
                timerStatus = status->value(timerName);
        }
        const QVariantMap job = jobDictionary(f.fileName, *f.service, timer, isEnabledState(service.unitFileState), m_env.home);
        rt.pid = service.mainPid;
        const bool scheduled = timer && !job.contains(QStringLiteral("KeepAlive")) && !isEnabledState(service.unitFileState);
        rt.loaded = rt.pid > 0 || (scheduled && timerStatus.activeState == QLatin1String("active"));
        if (rt.pid > 0)
            if (const auto p = processes.find(rt.pid); p != processes.end())
                rt.process = *p;
        BackgroundServiceModel m = recordFromJob(*f.folder, f.fileName, job, rt);
        m.unitName = f.fileName;
        m.userManager = f.folder->scope == ManagerScope::User;
        const bool switchTimer = m.type == ServiceType::scheduledTask && timer;
        m.controlUnit = switchTimer ? timerName : f.fileName;
        m.unitFileState = switchTimer ? timerStatus.unitFileState : service.unitFileState;
        out << m;
    }
    return out;
}

QList<BackgroundServiceModel> ServicesEngine::loadLoginItems() const
{
    QList<BackgroundServiceModel> out;
    const QString unknownApp = localized("background_service_unknown_app");
    for (const DesktopEntry& e : effectiveAutostartEntries(m_env.folders.userAutostart, m_env.folders.systemAutostart)) {
        BackgroundServiceModel m;
        m.name = unescapeValue(e.value(QStringLiteral("Name"))).trimmed();
        if (m.name.isEmpty())
            m.name = e.id;
        m.label = e.id;
        m.path = e.path;
        m.type = ServiceType::userLoginItem;
        m.iconName = e.value(QStringLiteral("Icon"));
        const QStringList exec = splitDesktopExec(e.value(QStringLiteral("Exec")));
        QString tryExec;
        if (e.keys.contains(QStringLiteral("TryExec"))) {
            tryExec = resolveProgram(unescapeValue(e.value(QStringLiteral("TryExec"))), false);
            if (!tryExec.isEmpty() && !QFileInfo::exists(tryExec))
                tryExec.clear();
        }
        if (!exec.isEmpty()) {
            const QString found = resolveProgram(exec.first(), false);
            const QString program = found.isEmpty() ? exec.first() : found;
            m.executablePath = program;
            m.isOrphaned = found.isEmpty() || !QFileInfo::exists(program);
            if (const auto owner = findOwnerApplication(program, *m_env.plists)) {
                m.ownerAppName = owner->name;
                m.ownerBundleIdentifier = owner->bundleIdentifier;
                m.isAppleService = owner->bundleIdentifier && owner->bundleIdentifier->toLower().startsWith(QLatin1String("com.apple."));
            } else {
                m.ownerAppName = QFileInfo(program).completeBaseName();
                m.fileIconNames = fileTypeIconNames(program);
            }
        }
        if (m.ownerAppName.isEmpty())
            m.ownerAppName = m.name;
        m.plainDescription = sz::format(localized("background_service_description_user_login_format"), m.ownerAppName);
        m.vendorName = makeVendorName(m.label, m.ownerAppName);
        m.isSensitiveService = detectSensitiveService(m.label, m.path, false, m.isAppleService);
        m.isLoaded = e.inEffect(m_env.desktops, tryExec);
        m.statusText = QString::fromLatin1(m.isLoaded ? kStatusActive : kStatusStopped);
        out << m;
    }
    Q_UNUSED(unknownApp);
    return out;
}

bool ServicesEngine::isFirstServiceOccurrence(const BackgroundServiceModel& s, QSet<QString>& seen)
{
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
    for (const BackgroundServiceModel& s : collected)
        if (isFirstServiceOccurrence(s, seen))
            kept << s;
    std::stable_sort(kept.begin(), kept.end(), [](const BackgroundServiceModel& a, const BackgroundServiceModel& b) {
        if (a.isLoaded != b.isLoaded)
            return a.isLoaded;
        return a.name < b.name;
    });
    return kept;
}

QList<BackgroundServiceModel> ServicesEngine::scanServices(bool includeModernLoginItems) const
{
    Q_UNUSED(includeModernLoginItems); // no background-task database on this system
    QList<BackgroundServiceModel> all = scanLaunchFolders();
    all += loadLoginItems();
    return deduplicatedAndSorted(all);
}

QHash<QUuid, ServicesEngine::RuntimeValues> ServicesEngine::refreshValues(const QList<BackgroundServiceModel>& services) const
{
    QHash<QUuid, RuntimeValues> out;
    QStringList user, system;
    for (const BackgroundServiceModel& s : services)
        if (s.isLoaded && !s.unitName.isEmpty())
            (s.userManager ? user : system) << s.unitName;
    user.removeDuplicates();
    system.removeDuplicates();
    const auto userStatus = user.isEmpty() ? std::nullopt : loadUnitStatus(ManagerScope::User, user);
    const auto systemStatus = system.isEmpty() ? std::nullopt : loadUnitStatus(ManagerScope::System, system);
    const ProcessTable processes = loadProcessTable();
    for (const BackgroundServiceModel& s : services) {
        RuntimeValues v;
        if (s.isLoaded) {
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

bool ServicesEngine::runSystemctl(bool user, const QStringList& arguments) const
{
    if (!m_env.runner)
        return false;
    QStringList args;
    if (user)
        args << QStringLiteral("--user");
    args << arguments;
    ProcessRunner::Options o;
    o.timeout = m_env.commandTimeout;
    const ProcessResult r = m_env.runner->run(m_env.systemctl, args, o);
    return r.started && !r.timedOut && r.exitedNormally && r.exitCode == 0;
}

bool ServicesEngine::setEnabled(const BackgroundServiceModel& s, bool enable) const
{
    if (!s.canToggleWithLaunchctl || s.controlUnit.isEmpty() || !switchable(s.unitFileState))
        return false;
    const QString verb = enable ? QStringLiteral("enable") : QStringLiteral("disable");
    if (s.userManager)
        return runSystemctl(true, {verb, QStringLiteral("--now"), QStringLiteral("--"), s.controlUnit});
    if (!m_env.admin)
        return false;
    const AdminShell::Outcome o = m_env.admin->run(enable ? AdminShell::Verb::UnitEnable : AdminShell::Verb::UnitDisable,
                                                   {s.controlUnit}, m_env.adminTimeout);
    if (o.status != AdminShell::Outcome::Status::Completed || o.records.isEmpty())
        return false;
    return std::all_of(o.records.begin(), o.records.end(), [](const AdminShell::Record& r) { return r.status == AdminShell::Record::Status::Ok; });
}

bool ServicesEngine::editUserEntry(const BackgroundServiceModel& s, const QList<std::pair<QString, QString>>& edits, bool copySystem) const
{
    const ServiceFolders& folders = m_env.folders;
    if (s.type != ServiceType::userLoginItem || s.path.isEmpty() || folders.userAutostart.isEmpty())
        return false;
    const QString target = folders.userAutostart + QLatin1Char('/') + fileNameOf(s.path);
    // The user's own entry of that id when there is one (it is the one in effect), else a copy
    // of the system's entry the record came from.
    const QFileInfo own(target);
    const QString source = own.isFile() && !own.isSymLink() ? target : copySystem ? s.path : QString();
    if (source.isEmpty())
        return false;
    QFile in(source);
    if (QFileInfo(source).isSymLink() || !in.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Login item %1 could not be read: %2").arg(s.name, in.errorString()));
        return false;
    }
    std::optional<QByteArray> text = in.read(256 * 1024);
    for (const auto& [key, value] : edits)
        if (text)
            text = withDesktopKey(*text, key, value);
    if (!text) {
        log(QStringLiteral("Login item %1 is not a desktop entry").arg(s.name));
        return false;
    }
    QDir().mkpath(folders.userAutostart);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(*text) != text->size() || !out.commit()) {
        log(QStringLiteral("Login item %1 could not be written: %2").arg(s.name, out.errorString()));
        return false;
    }
    return true;
}

bool ServicesEngine::switchOffLoginItem(const BackgroundServiceModel& s) const
{
    return editUserEntry(s, {{QStringLiteral("Hidden"), QStringLiteral("true")}}, true);
}

bool ServicesEngine::switchOnLoginItem(const BackgroundServiceModel& s) const
{
    if (s.type != ServiceType::userLoginItem || s.path.isEmpty())
        return false;
    const QString hidden = QStringLiteral("Hidden"), gnome = QStringLiteral("X-GNOME-Autostart-enabled");
    const QString target = m_env.folders.userAutostart + QLatin1Char('/') + fileNameOf(s.path);
    if (QFileInfo(target).isFile() && !QFileInfo(target).isSymLink()) {
        QList<std::pair<QString, QString>> edits = {{hidden, QString()}};
        if (const auto e = readDesktopEntry(target); e && !e->boolean(gnome, true))
            edits.append({gnome, QStringLiteral("true")});
        return editUserEntry(s, edits, false);
    }
    // Only a system entry: a copy switched on overrides it where it is off itself.
    const auto e = readDesktopEntry(s.path);
    if (!e)
        return false;
    if (!e->boolean(hidden, false) && e->boolean(gnome, true))
        return true;
    return editUserEntry(s, {{hidden, QStringLiteral("false")}, {gnome, QStringLiteral("true")}}, true);
}

ServicesEngine::StartedProcesses ServicesEngine::processesStartedBy(const BackgroundServiceModel& s) const
{
    StartedProcesses out;
    if (!m_env.processes || s.type != ServiceType::userLoginItem || s.path.isEmpty())
        return out;
    QString id = fileNameOf(s.path);
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    // A session whose systemd started the entry keeps its processes in the entry's unit.
    if (m_env.runner) {
        const QString unit = autostartUnitName(id);
        ProcessRunner::Options o;
        o.timeout = m_env.commandTimeout;
        const ProcessResult r = m_env.runner->run(m_env.systemctl,
            {QStringLiteral("--user"), QStringLiteral("show"), QStringLiteral("--property=LoadState,ActiveState,ControlGroup"),
                QStringLiteral("--"), unit}, o);
        if (r.started && !r.timedOut && r.exitedNormally && r.exitCode == 0) {
            QHash<QString, QString> props;
            for (const QString& line : QString::fromUtf8(r.standardOutput).split(QLatin1Char('\n'))) {
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                if (eq > 0)
                    props.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
            }
            if (props.value(QStringLiteral("LoadState")) == QLatin1String("loaded")) {
                const QString active = props.value(QStringLiteral("ActiveState"));
                const QString group = props.value(QStringLiteral("ControlGroup"));
                if ((active == QLatin1String("active") || active == QLatin1String("activating")
                        || active == QLatin1String("reloading"))
                    && !group.isEmpty())
                    out.pids = m_env.processes->processesInControlGroup(group);
                if (!out.pids.isEmpty())
                    out.unit = unit;
                return out;
            }
        }
    }
    const auto e = readDesktopEntry(s.path);
    if (!e)
        return out;
    const QStringList words = splitDesktopExec(e->value(QStringLiteral("Exec")));
    if (words.isEmpty())
        return out;
    out.command = words;
    out.pids = m_env.processes->processesWithCommandLine(words, resolveProgram(words.first(), false));
    return out;
}

bool ServicesEngine::stopStartedProcesses(const StartedProcesses& p) const
{
    if (p.pids.isEmpty())
        return false;
    if (!p.unit.isEmpty())
        return runSystemctl(true, {QStringLiteral("stop"), QStringLiteral("--"), p.unit});
    if (!m_env.processes || p.command.isEmpty())
        return false;
    // Only the processes that still run that command line: a number may have been reused.
    const QList<qint32> now = m_env.processes->processesWithCommandLine(p.command, resolveProgram(p.command.first(), false));
    bool asked = false;
    for (qint32 pid : p.pids)
        if (now.contains(pid))
            asked = m_env.processes->terminate(pid) || asked;
    return asked;
}

bool ServicesEngine::startProgram(const BackgroundServiceModel& s) const
{
    if (!m_env.processes)
        return false;
    QStringList words;
    if (s.type == ServiceType::userLoginItem && !s.path.isEmpty()) {
        if (const auto e = readDesktopEntry(s.path))
            words = splitDesktopExec(e->value(QStringLiteral("Exec")));
    } else if (s.executablePath) {
        words << *s.executablePath;
    }
    if (words.isEmpty())
        return false;
    const QString program = resolveProgram(words.takeFirst(), false);
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return false;
    return m_env.processes->launch(program, words);
}

void ServicesEngine::remove(const BackgroundServiceModel& s) const
{
    const ServiceFolders& folders = m_env.folders;
    if (s.type == ServiceType::userLoginItem) {
        const QString id = fileNameOf(s.path);
        const bool userEntry = insideFolder(s.path, folders.userAutostart);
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
        QDir().mkpath(folders.userAutostart);
        QSaveFile out(folders.userAutostart + QLatin1Char('/') + id);
        QString name = s.name;
        name.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QByteArray text = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nHidden=true\n";
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
            log(QStringLiteral("Erro ao remover item de login %1: %2").arg(s.name, out.errorString()));
        return;
    }
    if (!s.canToggleWithLaunchctl)
        return;
    const LaunchFolder* folder = nullptr;
    for (const LaunchFolder& f : folders.launchFolders)
        if (insideFolder(s.path, f.path))
            folder = &f;
    if (!folder)
        return;
    if (!QFileInfo(s.path).isSymLink() && !QFileInfo::exists(s.path))
        return;
    if (folder->ownedBySystem) {
        // Files of the system's packages are the package manager's to remove.
        log(QStringLiteral("Remoção de serviço do sistema cancelada ou falhou: %1").arg(QStringLiteral("the unit belongs to an installed package")));
        return;
    }
    if (!folder->isSystemWide) {
        if (folder->kind == LaunchFolder::Kind::Units && !s.controlUnit.isEmpty()) {
            runSystemctl(true, {QStringLiteral("disable"), QStringLiteral("--now"), QStringLiteral("--"), s.controlUnit});
        }
        const FileOpResult r = FileOps::removeItem(s.path, folder->path);
        if (!r.ok)
            log(QStringLiteral("Erro ao deletar plist de usuário: %1").arg(r.error));
        if (folder->kind == LaunchFolder::Kind::Units)
            runSystemctl(true, {QStringLiteral("daemon-reload")});
        return;
    }
    if (folder->kind != LaunchFolder::Kind::Units || !m_env.admin) {
        log(QStringLiteral("Remoção de serviço do sistema cancelada ou falhou: %1").arg(QStringLiteral("no privileged helper")));
        return;
    }
    const AdminShell::Outcome o = m_env.admin->run(AdminShell::Verb::UnitRemove, {s.unitName, s.path}, m_env.adminTimeout);
    QString error;
    if (o.status != AdminShell::Outcome::Status::Completed)
        error = o.message.isEmpty() ? QStringLiteral("not completed") : o.message;
    for (const AdminShell::Record& r : o.records)
        if (r.status != AdminShell::Record::Status::Ok && error.isEmpty())
            error = r.detail;
    if (!error.isEmpty()) {
        log(QStringLiteral("Remoção de serviço do sistema cancelada ou falhou: %1").arg(error));
        return;
    }
    if (s.userManager)
        runSystemctl(true, {QStringLiteral("daemon-reload")});
}

} // namespace sz::services
