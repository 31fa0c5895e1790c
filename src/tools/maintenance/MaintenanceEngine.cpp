/*
 * Diagnoses and runs the maintenance tasks, turning what external tools, files and the
 * administrator shell report into one MaintenanceTaskStatus per task. diagnoseTask checks
 * availability first and then hands over to the check for that task, while executeTask picks the
 * runner, times it and logs a summary. Unprivileged tools go through runTool, which keeps "could
 * not start" and "timed out" apart from an exit status; the two privileged tasks go through
 * runPrivilegedTasks and are read back from marker lines in the batch output. The methods are
 * const and share just the injected services in m_s, so a result depends on the machine's state at
 * the moment of the call.
 */
#include "tools/maintenance/MaintenanceEngine.h"

#include "core/AdminFailure.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "net/VelkoraAPIService.h"
#include "platform/AdminShell.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PowerSupply.h"
#include "platform/ProcessRunner.h"
#include "achievements/AchievementsManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace sz::maintenance {

namespace {
// Phase labels for the second argument of report: diagnosis for the checks, execution for the
// runs, privileged execution for the administrator batch. They are fixed text and do not follow
// the interface language.
const QString kDiagnosis = QStringLiteral("Diagnóstico");
const QString kExecution = QStringLiteral("Execução");
const QString kPrivileged = QStringLiteral("Execução Privilegiada");

QString trimmedOutput(const QString& s) { return s.trimmed(); }
bool containsCI(const QString& haystack, const QString& needle) { return haystack.contains(needle, Qt::CaseInsensitive); }
} // namespace

// Fills the services with the process-wide shared objects. They are stored by address and the
// engine does not own them. The tool paths, the logrotate status path and the batch timeout, which
// the engine also reads, are not set here and keep the defaults of MaintenanceServices.
MaintenanceServices machineMaintenanceServices()
{
    MaintenanceServices s;
    s.runner = &ProcessRunner::shared();
    s.admin = &AdminShell::shared();
    s.authenticator = &Authenticator::shared();
    s.defaults = &Defaults::standard();
    s.center = &NotificationCenter::defaultCenter();
    s.clock = &Clock::system();
    s.powerSupply = &PowerSupply::shared();
    s.isExecutable = isExecutableFile;
    s.reportError = [](const QString& tool, const QString& phase, const QString& error) {
        VelkoraAPIService::shared().reportMaintenanceError(tool, phase, error, QString());
    };
    s.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    s.systemVersionText = HostInfo::shared().operatingSystemVersion();
    // The folder whose mimeinfo.cache is checked for stale entries and which is later passed to
    // update-desktop-database, so the diagnosis and the rebuild work on the same data.
    s.userApplicationsDir = locations().dataHome() + QStringLiteral("/applications");
    const Locations& l = locations();
    s.periodicScriptsFolders = {l.tempDir(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp"), l.systemLogDir()};
    s.searchIndexFolders = {l.cacheHome() + QStringLiteral("/tracker3"), l.dataHome() + QStringLiteral("/baloo")};
    return s;
}

// Takes the services by value and moves them in. The clock, the runner, the admin shell and
// isExecutable are used without a null check, so they must be set before a task runs; powerSupply
// and reportError may be left empty.
MaintenanceEngine::MaintenanceEngine(MaintenanceServices services) : m_s(std::move(services)) {}

// Writes one event to the diagnostic log in two languages. An empty English text means that just
// the Portuguese line is written, as executeReindexSpotlight does for its opening message.
void MaintenanceEngine::logPair(const QString& portuguese, const QString& english) const
{
    // The Portuguese line carries the date, as the debug log wants; the English one is plain.
    Log::diagnostic(m_s.clock->now().toString(Qt::ISODate), portuguese);
    if (english.isEmpty())
        return;
    // Splits a leading "[tag] " off the English text so that it becomes the log's category. For
    // "[A/b] Go" the closing bracket is at index 4: mid(1, 3) gives "A/b" and mid(6) gives "Go",
    // without bracket or space. Text without such a tag is filed under "Maintenance".
    const qsizetype close = english.indexOf(QStringLiteral("] "));
    if (english.startsWith(QLatin1Char('[')) && close > 0)
        Log::diagnostic(english.mid(1, close - 1), english.mid(close + 2));
    else
        Log::diagnostic(QStringLiteral("Maintenance"), english);
}

// Sends a failure to the reporting callback if one is set, naming the task by its title. It has no
// effect on the status the user sees, so callers build that separately.
void MaintenanceEngine::report(MaintenanceTaskType type, const QString& phase, const QString& error) const
{
    if (m_s.reportError)
        m_s.reportError(title(type), phase, error);
}

std::optional<QString> MaintenanceEngine::unavailableReason(MaintenanceTaskType type) const
{
    // The namespace qualifier is needed: the member of the same name hides the free function, and
    // an unqualified call would not find the version with four parameters.
    return maintenance::unavailableReason(type, m_s.tools, m_s.isExecutable, m_s.systemVersionText);
}

// Builds the status for a task that cannot run here. The reason and the version text are captured
// by value, so the wording function can be called later without touching the engine.
MaintenanceTaskStatus MaintenanceEngine::unavailableStatus(MaintenanceTaskType type) const
{
    // Decided here, where the tools are looked for; a language switch (on the main thread) only
    // words the same reason again.
    const maintenance::Unavailability why
        = maintenance::unavailability(type, m_s.tools, m_s.isExecutable).value_or(maintenance::Unavailability{"unavailable", false});
    return MaintenanceTaskStatus::worded(
        MaintenanceTaskStatus::Kind::unavailable, [why, version = m_s.systemVersionText] { return maintenance::wording(why, version); });
}

// Runs a program and sorts the result into three kinds. A launch failure or a time-out carries an
// error text and no usable status; Ran means that the process ended, whatever its exit code.
// Callers therefore have to look at kind before they look at status.
ToolRun MaintenanceEngine::runTool(const QString& path, const QStringList& arguments, double timeoutSeconds) const
{
    ProcessRunner::Options o;
    // The limit is given in seconds and converted to whole milliseconds, so 5 becomes 5000 and a
    // fraction below a millisecond is dropped.
    o.timeout = std::chrono::milliseconds(qint64(timeoutSeconds * 1000));
    const ProcessResult r = m_s.runner->run(path, arguments, o);
    ToolRun out;
    if (!r.started) {
        out.kind = ToolRun::Kind::LaunchFailed;
        out.error = r.errorText.isEmpty() ? QStringLiteral("The program %1 could not be started.").arg(path) : r.errorText;
        return out;
    }
    if (r.timedOut) {
        out.kind = ToolRun::Kind::TimedOut;
        out.error = QStringLiteral("%1 excedeu o limite de %2 segundos.").arg(path).arg(qint64(timeoutSeconds));
        return out;
    }
    out.kind = ToolRun::Kind::Ran;
    // A process that ended abnormally, for example by a signal, has no meaningful exit code. It
    // gets -1, so that the tests for status 0 treat it as a failure.
    out.status = r.exitedNormally ? r.exitCode : -1;
    // Output that is not valid UTF-8 is replaced by an empty string as a whole, so that later text
    // searches do not match on half-decoded data. The exit status is still kept.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(r.standardOutput);
    out.output = utf8.hasError() ? QString() : text;
    return out;
}

// Counts full periods of 86400 seconds, not calendar dates, and the integer division drops the
// rest: 7 days and 23 hours give 7. A time in the future gives zero or a negative number.
qint64 MaintenanceEngine::wholeDays(const QDateTime& then, const QDateTime& now) { return then.secsTo(now) / 86400; }

// True just while a battery is discharging. A machine without a battery reading, or an engine
// without a power supply service, counts as being on mains power.
bool MaintenanceEngine::onBatteryPower() const
{
    if (!m_s.powerSupply)
        return false;
    const auto battery = m_s.powerSupply->battery();
    return battery && battery->state == BatteryReading::State::discharging;
}

// ---- diagnoses --------------------------------------------------------------------------------

MaintenanceTaskStatus MaintenanceEngine::diagnoseTask(MaintenanceTaskType type) const
{
    const QString id = rawValue(type);
    logPair(QStringLiteral("[Maintenance/%1] Verificando disponibilidade e pré-requisitos...").arg(id),
        QStringLiteral("[Maintenance/%1] Checking availability and prerequisites...").arg(id));
    if (const auto reason = unavailableReason(type)) {
        logPair(QStringLiteral("[Maintenance/%1] Ferramenta indisponível: %2").arg(id, *reason),
            QStringLiteral("[Maintenance/%1] Tool unavailable: %2").arg(id, *reason));
        return unavailableStatus(type);
    }
    switch (type) {
    case MaintenanceTaskType::periodicScripts: return diagnosePeriodicScripts();
    case MaintenanceTaskType::reindexSpotlight: return diagnoseReindexSpotlight();
    case MaintenanceTaskType::rebuildLaunchServices: return diagnoseRebuildLaunchServices();
    case MaintenanceTaskType::flushDNSCache:
        logPair(QStringLiteral("[Maintenance/flushDNSCache] Diagnóstico concluído: pronto para limpeza de cache."),
            QStringLiteral("[Maintenance/flushDNSCache] Diagnosis complete: ready to flush."));
        // There is nothing to measure for the DNS cache, so an available tool is enough to offer
        // the task, with an empty text.
        return MaintenanceTaskStatus::needsAttention(QString());
    default: break;
    }
    // The tasks without a counterpart never get here: unavailableReason answers for them.
    return MaintenanceTaskStatus::unavailable(*maintenance::unavailableReason(
        type, {}, [](const QString&) { return false; }, m_s.systemVersionText));
}

// Judges the log rotation by the modification time of its status file, which stands for the last
// run. A missing file reads as "never run" and needs attention; the contents of the file are not
// looked at.
MaintenanceTaskStatus MaintenanceEngine::diagnosePeriodicScripts() const
{
    const QString path = m_s.logrotateStatusPath;
    logPair(QStringLiteral("[Maintenance/periodicScripts] Verificando logs em %1...").arg(path),
        QStringLiteral("[Maintenance/periodicScripts] Checking periodic log at %1...").arg(path));
    const QFileInfo info(path);
    if (!info.exists()) {
        logPair(QStringLiteral("[Maintenance/periodicScripts] Arquivo %1 não encontrado (nunca executado).").arg(path),
            QStringLiteral("[Maintenance/periodicScripts] File %1 does not exist.").arg(path));
        return MaintenanceTaskStatus::worded(
            MaintenanceTaskStatus::Kind::needsAttention, [] { return localized("maintenance_periodic_never_run"); });
    }
    const QDateTime modified = info.lastModified();
    // The file exists but its date cannot be read. The error is logged and reported, yet the task
    // shows as good, since there is no age on which to base a warning.
    if (!modified.isValid()) {
        const QString why = QStringLiteral("The modification date of %1 could not be read.").arg(path);
        logPair(QStringLiteral("[Maintenance/periodicScripts] Erro ao obter atributos de %1: %2").arg(path, why),
            QStringLiteral("[Maintenance/periodicScripts] Error reading attributes: %1").arg(why));
        report(MaintenanceTaskType::periodicScripts, kDiagnosis, why);
        return MaintenanceTaskStatus::of(MaintenanceTaskStatus::Kind::good);
    }
    const qint64 days = wholeDays(modified, m_s.clock->now());
    logPair(QStringLiteral("[Maintenance/periodicScripts] Última execução há %1 dia(s).").arg(days),
        QStringLiteral("[Maintenance/periodicScripts] Last run %1 days ago.").arg(days));
    // Attention starts at 8 full days, so a weekly run may be up to a day late: 7 days and 20
    // hours count as 7 and stay good. The limit belongs together with the "days <= 7" test in
    // periodicSkipReason; if one changes alone, the two will overlap or leave a gap.
    if (days >= 8)
        return MaintenanceTaskStatus::worded(
            MaintenanceTaskStatus::Kind::needsAttention, [days] { return sz::format(localized("maintenance_periodic_delayed"), days); });
    return MaintenanceTaskStatus::of(MaintenanceTaskStatus::Kind::good);
}

// Gives a reason not to run the rotation when the last run is 7 full days old or less. A missing
// file or an unreadable date gives no reason, so nothing is held back for lack of information. A
// date in the future counts as current.
std::optional<QString> MaintenanceEngine::periodicSkipReason() const
{
    const QFileInfo info(m_s.logrotateStatusPath);
    if (!info.exists() || !info.lastModified().isValid())
        return std::nullopt;
    const qint64 days = wholeDays(info.lastModified(), m_s.clock->now());
    if (days <= 7)
        return countText("maintenance_periodic_already_current", days, days);
    return std::nullopt;
}

// Runs the probe search twice in a row and returns the time both took together, not an average. On
// the first run that fails it stops and returns that run instead of a time. Exactly one of the two
// fields is set, so callers can test either one.
MaintenanceEngine::ProbeResult MaintenanceEngine::timedProbes(const SearchIndexTool& tool, bool logEach) const
{
    const QDateTime start = m_s.clock->now();
    for (int n = 0; n < 2; ++n) {
        const ToolRun r = runTool(tool.probeProgram, tool.probeArguments, 5);
        if (r.kind != ToolRun::Kind::Ran)
            return {std::nullopt, r};
        if (logEach)
            logPair(QStringLiteral("[Maintenance/reindexSpotlight] Probe %1 %2 retornou status %3.").arg(tool.name).arg(n).arg(r.status),
                QStringLiteral("[Maintenance/Spotlight] Probe %1 %2 returned status %3.").arg(tool.name).arg(n).arg(r.status));
        // A run with a nonzero status is returned as a failure although its kind is Ran. The
        // caller has to check the kind to tell "the index answered with an error" from "the
        // program did not finish".
        if (r.status != 0)
            return {std::nullopt, r};
    }
    // The difference in milliseconds is turned into seconds with a fraction: runs of 1600 and 1500
    // ms give 3.1.
    return {double(start.msecsTo(m_s.clock->now())) / 1000.0, std::nullopt};
}

// Works in stages: find the index tool, ask for its status, search the answer for signs of
// trouble, and time real searches just when the answer says that indexing is enabled. Each stage
// returns early, so a later one can rely on the earlier ones having passed.
MaintenanceTaskStatus MaintenanceEngine::diagnoseReindexSpotlight() const
{
    logPair(QStringLiteral("[Maintenance/reindexSpotlight] Iniciando diagnóstico do Spotlight..."),
        QStringLiteral("[Maintenance/Spotlight] Starting Spotlight diagnosis..."));
    const auto tool = searchIndexTool(m_s.tools, m_s.isExecutable);
    if (!tool)
        return MaintenanceTaskStatus::unavailable(*unavailableReason(MaintenanceTaskType::reindexSpotlight));
    // A run that could not finish: a time-out counts as a cancelled check, anything else as a
    // check that could not be made.
    auto thrown = [this](const ToolRun& r) {
        logPair(QStringLiteral("[Maintenance/reindexSpotlight] Erro capturado: %1").arg(r.error),
            QStringLiteral("[Maintenance/Spotlight] Error caught: %1").arg(r.error));
        // A time-out becomes "skipped" and is not reported as an error. Other failures passed to
        // this function are reported and shown with the runner's own error text.
        if (r.kind == ToolRun::Kind::TimedOut)
            return MaintenanceTaskStatus::worded(
                MaintenanceTaskStatus::Kind::skipped, [] { return localized("maintenance_spotlight_scan_cancelled"); });
        report(MaintenanceTaskType::reindexSpotlight, kDiagnosis, r.error);
        return MaintenanceTaskStatus::unavailable(r.error);
    };
    const ToolRun st = runTool(tool->statusProgram, tool->statusArguments, 5);
    if (st.kind != ToolRun::Kind::Ran)
        return thrown(st);
    const QString cmd = tool->name + QLatin1Char(' ') + tool->statusArguments.join(QLatin1Char(' '));
    logPair(
        QStringLiteral("[Maintenance/reindexSpotlight] %1 retornou status %2. Output: %3").arg(cmd).arg(st.status).arg(trimmedOutput(st.output)),
        QStringLiteral("[Maintenance/Spotlight] %1 returned status %2. Output: %3").arg(cmd).arg(st.status).arg(trimmedOutput(st.output)));
    // The exit status is tested before the text, because the output of a failed status command
    // says nothing reliable about the index.
    if (st.status != 0) {
        report(MaintenanceTaskType::reindexSpotlight, kDiagnosis, QStringLiteral("%1 retornou status %2").arg(cmd).arg(st.status));
        return MaintenanceTaskStatus::worded(
            MaintenanceTaskStatus::Kind::unavailable, [] { return localized("maintenance_spotlight_check_failed"); });
    }
    // The trouble words are tested before the enabled marker. If an answer contains both the
    // marker and "error", it must end here and not go on to the timing.
    if (containsCI(st.output, QStringLiteral("disabled")) || containsCI(st.output, QStringLiteral("error"))
        || containsCI(st.output, QStringLiteral("unknown"))) {
        logPair(QStringLiteral("[Maintenance/reindexSpotlight] Falha detectada pelo output: disabled, error ou unknown."),
            QStringLiteral("[Maintenance/Spotlight] Spotlight indexing disabled or erroneous."));
        return MaintenanceTaskStatus::worded(
            MaintenanceTaskStatus::Kind::needsAttention, [] { return localized("maintenance_spotlight_disabled"); });
    }
    // Without the marker the probes are left out and the result is good, as no trouble word was
    // found either.
    if (containsCI(st.output, tool->enabledMarker)) {
        const ProbeResult p = timedProbes(*tool, true);
        if (p.failure) {
            // Two kinds of failure arrive here. A probe that could not start or timed out is
            // handled like a failed status command, while one that ran and returned a nonzero
            // status is shown as a slow index.
            if (p.failure->kind != ToolRun::Kind::Ran)
                return thrown(*p.failure);
            return MaintenanceTaskStatus::worded(
                MaintenanceTaskStatus::Kind::needsAttention, [] { return localized("maintenance_spotlight_slow"); });
        }
        const double elapsed = *p.seconds;
        logPair(QStringLiteral("[Maintenance/reindexSpotlight] Probes concluídos em %1 segundos.").arg(elapsed),
            QStringLiteral("[Maintenance/Spotlight] Probes finished in %1s.").arg(elapsed));
        // The comparison uses the exact time and the message uses the rounded one: 3.4 seconds
        // needs attention and is shown as 3, while 2.9 stays good although it would round to 3.
        // spotlightSkipReason uses the same limit of 3.0 from the other side, so both should
        // change together.
        if (elapsed >= 3.0)
            return MaintenanceTaskStatus::needsAttention(
                sz::format(localized("maintenance_spotlight_slow_format"), qint64(std::round(elapsed))));
    }
    logPair(QStringLiteral("[Maintenance/reindexSpotlight] Diagnóstico do Spotlight concluído com status .good"),
        QStringLiteral("[Maintenance/Spotlight] Spotlight diagnosis completed with status .good"));
    return MaintenanceTaskStatus::of(MaintenanceTaskStatus::Kind::good);
}

// Decides whether a rebuild of the index should be left out; no value means "go ahead". The
// battery is asked first, as that needs no external program. A status command or probe that fails
// gives no reason to skip, because a faulty index is a case for rebuilding.
std::optional<QString> MaintenanceEngine::spotlightSkipReason() const
{
    if (onBatteryPower())
        return localized("maintenance_spotlight_battery");
    const auto tool = searchIndexTool(m_s.tools, m_s.isExecutable);
    if (!tool)
        return std::nullopt;
    const ToolRun st = runTool(tool->statusProgram, tool->statusArguments, 5);
    if (st.kind != ToolRun::Kind::Ran || st.status != 0)
        return std::nullopt;
    if (containsCI(st.output, QStringLiteral("disabled")))
        return localized("maintenance_spotlight_disabled");
    if (!containsCI(st.output, tool->enabledMarker))
        return std::nullopt;
    // The same timing as in the diagnosis, without a log line per probe. A failed probe leaves
    // seconds empty and lets the rebuild proceed.
    const ProbeResult p = timedProbes(*tool, false);
    if (!p.seconds)
        return std::nullopt;
    if (*p.seconds < 3.0)
        return localized("maintenance_spotlight_already_optimal");
    return std::nullopt;
}

// Counts the entries in the text of a mimeinfo.cache whose desktop file is not found under
// applicationsDir. It counts references and not programs: if the missing b.desktop is listed for
// text/plain and for text/html, the result is 2.
int MaintenanceEngine::staleCacheEntries(const QString& cacheText, const QString& applicationsDir)
{
    // A desktop file id names "a/b.desktop" as "a-b.desktop": try the name as it is, then with
    // each dash from the left standing for a folder.
    auto exists = [&applicationsDir](const QString& id) {
        QString rel = id;
        if (QFileInfo::exists(applicationsDir + QLatin1Char('/') + rel))
            return true;
        for (qsizetype i = 0; i < rel.size(); ++i) {
            if (rel.at(i) != QLatin1Char('-'))
                continue;
            // The change stays in rel for the next round, so replaced dashes add up:
            // "a-b-c.desktop" is looked for as "a/b-c.desktop" and then as "a/b/c.desktop".
            rel[i] = QLatin1Char('/');
            if (QFileInfo::exists(applicationsDir + QLatin1Char('/') + rel))
                return true;
        }
        return false;
    };
    int stale = 0;
    // Remembers the answer for each id. One program is often listed for many file types, and
    // without this the disk would be searched again for each of them.
    QHash<QString, bool> known;
    bool inCache = false;
    for (const QString& raw : cacheText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each section header switches the state, so entries are read just between "[MIME
            // Cache]" and the next header.
            inCache = line == QLatin1String("[MIME Cache]");
            continue;
        }
        // A valid line has the form "type=id;id;". An index of -1 means that there is no equals
        // sign and 0 that the type is empty; both are skipped. SkipEmptyParts drops the empty
        // piece after the final semicolon.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inCache || eq <= 0)
            continue;
        for (const QString& id : line.mid(eq + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            auto it = known.constFind(id);
            if (it == known.constEnd())
                it = known.insert(id, exists(id));
            if (!*it)
                ++stale;
        }
    }
    return stale;
}

// Compares the user's desktop database with the files that exist, without running the tool. One
// stale reference is enough to need attention.
MaintenanceTaskStatus MaintenanceEngine::diagnoseRebuildLaunchServices() const
{
    const QString dir = m_s.userApplicationsDir;
    const QString cache = dir + QStringLiteral("/mimeinfo.cache");
    logPair(QStringLiteral("[Maintenance/rebuildLaunchServices] Diagnosticando com update-desktop-database em: %1").arg(cache),
        QStringLiteral("[Maintenance/LaunchServices] Starting diagnosis with path: %1").arg(cache));
    if (!m_s.isExecutable(m_s.tools.updateDesktopDatabase)) {
        logPair(QStringLiteral("[Maintenance/rebuildLaunchServices] Erro: update-desktop-database não executável ou não encontrado."),
            QStringLiteral("[Maintenance/LaunchServices] Error: update-desktop-database is not executable or not found at %1")
                .arg(m_s.tools.updateDesktopDatabase));
        report(MaintenanceTaskType::rebuildLaunchServices, kDiagnosis,
            QStringLiteral("update-desktop-database não executável em ") + m_s.tools.updateDesktopDatabase);
        return MaintenanceTaskStatus::worded(
            MaintenanceTaskStatus::Kind::unavailable, [] { return localized("maintenance_launch_services_unavailable"); });
    }
    int stale = 0;
    // A missing cache file is not an error: stale stays 0 and the task is good. A file that exists
    // but cannot be opened is reported and makes the task unavailable.
    if (QFileInfo::exists(cache)) {
        QFile f(cache);
        if (!f.open(QIODevice::ReadOnly)) {
            const QString why = f.errorString();
            logPair(QStringLiteral("[Maintenance/rebuildLaunchServices] Exceção capturada: %1").arg(why),
                QStringLiteral("[Maintenance/LaunchServices] Exception caught during diagnosis: %1").arg(why));
            report(MaintenanceTaskType::rebuildLaunchServices, kDiagnosis, why);
            return MaintenanceTaskStatus::worded(
                MaintenanceTaskStatus::Kind::unavailable, [] { return localized("maintenance_launch_services_check_failed"); });
        }
        stale = staleCacheEntries(QString::fromUtf8(f.readAll()), dir);
    }
    logPair(QStringLiteral("[Maintenance/rebuildLaunchServices] Encontrados %1 registro(s) órfão(s) no Launch Services.").arg(stale),
        QStringLiteral("[Maintenance/LaunchServices] Found %1 stale Launch Services record(s).").arg(stale));
    // The count is captured by value, so the sentence can be put together again later with the
    // same number.
    if (stale > 0)
        return MaintenanceTaskStatus::worded(MaintenanceTaskStatus::Kind::needsAttention,
            [stale] { return countText("maintenance_launch_services_stale_format", stale, stale); });
    return MaintenanceTaskStatus::of(MaintenanceTaskStatus::Kind::good);
}

// The count used around a rebuild. A cache that is missing or cannot be opened counts as 0 and,
// unlike in the diagnosis, is neither logged nor reported.
int MaintenanceEngine::staleRecordsNow() const
{
    QFile f(m_s.userApplicationsDir + QStringLiteral("/mimeinfo.cache"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return staleCacheEntries(QString::fromUtf8(f.readAll()), m_s.userApplicationsDir);
}

// ---- execution --------------------------------------------------------------------------------

QStringList MaintenanceEngine::splitLines(const QString& text)
{
    QStringList out;
    QString cur;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Searches from the end, so that the latest line wins if a prefix appears more than once in the
// output.
std::optional<QString> MaintenanceEngine::lastLine(const QStringList& lines, const QString& prefix)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].startsWith(prefix))
            return lines[i];
    return std::nullopt;
}

// Accepts an optional sign followed by ASCII digits and nothing else: "0" and "-1" are read, while
// "", "-", " 0" and "0 ok" give no value. The check by hand is needed because toLongLong ignores
// surrounding white space.
std::optional<int> MaintenanceEngine::parseStatus(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    if (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text.at(j) < QLatin1Char('0') || text.at(j) > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // Reading into 64 bits first makes the range check possible: "2147483648" parses but does not
    // fit an int, so it gives no value instead of a wrapped number.
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return int(v);
}

// Runs the privileged tasks of the list in a single call to the administrator shell and returns
// their statuses by raw value. Other task types are ignored, so a caller must expect missing keys;
// without any privileged task the shell is not called and the result is empty.
QHash<QString, MaintenanceTaskStatus> MaintenanceEngine::runPrivilegedTasks(const QList<MaintenanceTaskType>& types) const
{
    struct Entry {
        MaintenanceTaskType type;
        const char* successKey;
    };
    QList<Entry> entries;
    for (MaintenanceTaskType t : types) {
        if (t == MaintenanceTaskType::periodicScripts)
            entries << Entry{t, "maintenance_periodic_components"};
        else if (t == MaintenanceTaskType::flushDNSCache)
            entries << Entry{t, "maint_flush_dns_success"};
    }
    QHash<QString, MaintenanceTaskStatus> out;
    if (entries.isEmpty())
        return out;
    QStringList all;
    for (MaintenanceTaskType t : types)
        all << rawValue(t);
    logPair(QStringLiteral("[Maintenance/Privileged] Executando tarefas com privilégios de administrador: ") + all.join(QStringLiteral(", ")),
        QStringLiteral("[Maintenance/Privileged] Executing privileged tasks: ") + all.join(QStringLiteral(", ")));

    QStringList ids;
    for (const Entry& e : entries)
        ids << rawValue(e.type);
    const AdminShell::Outcome o = m_s.admin->run(AdminShell::Verb::MaintenanceBatch, ids, m_s.batchTimeout);
    // Completed says just that the batch as a whole came back. Whether each task succeeded is read
    // from its own marker line further down.
    if (o.status != AdminShell::Outcome::Status::Completed) {
        // A dismissed prompt, a missing helper or a time-out: nothing of the batch can be trusted.
        // The log keeps the shell's own words; the task says why in the interface language.
        const AdminFailure failure = adminFailure(o, m_s.admin->availability());
        // The shell's message goes to the log and the report, with the general failure text as a
        // fallback when it is empty. The status shown to the user is built from failure alone,
        // which is captured by value and can be worded again.
        const QString why = o.message.isEmpty() ? adminFailureText(failure) : o.message;
        logPair(QStringLiteral("[Maintenance/Privileged] Erro na execução das tarefas privilegiadas: ") + why,
            QStringLiteral("[Maintenance/Privileged] Error running privileged tasks: ") + why);
        for (const Entry& e : entries) {
            report(e.type, kPrivileged, why);
            out.insert(rawValue(e.type),
                MaintenanceTaskStatus::worded(MaintenanceTaskStatus::Kind::failed, [failure] { return adminFailureText(failure); }));
        }
        return out;
    }
    const QStringList lines = splitLines(QString::fromUtf8(o.output));
    for (const Entry& e : entries) {
        // The colon at the end is part of the prefix, so a task whose raw value begins with
        // another task's raw value is not taken for it.
        const QString marker = QLatin1String(kStatusMarker) + rawValue(e.type) + QLatin1Char(':');
        const auto line = lastLine(lines, marker);
        // A missing marker line and an unreadable number both end as no value, which counts as
        // failure: success needs an explicit 0.
        const auto status = line ? parseStatus(line->mid(marker.size())) : std::nullopt;
        MaintenanceTaskStatus s;
        if (status && *status == 0) {
            // Copies the pointer to the key, which refers to a string literal. Capturing the entry
            // by reference would leave the stored function with a dangling reference once this
            // method returns.
            const char* key = e.successKey;
            s = MaintenanceTaskStatus::worded(MaintenanceTaskStatus::Kind::completed, [key] { return localized(key); });
        } else {
            QString text = localized("command_failed");
            // The number is added just when one was read: status 3 gives the failure text followed
            // by " (Status: 3)", and a missing line gives the text alone.
            if (status)
                text += QStringLiteral(" (Status: ") + QString::number(*status) + QLatin1Char(')');
            s = MaintenanceTaskStatus::failed(text);
            report(e.type, kPrivileged, text);
        }
        out.insert(rawValue(e.type), s);
    }
    return out;
}

// Runs one privileged task as a batch of one. A failure is passed on unchanged. successKey is kept
// by pointer inside the returned status, so it must point to text that lives as long as the
// program, such as a literal.
MaintenanceTaskStatus MaintenanceEngine::executeInBatch(MaintenanceTaskType type, const char* successKey) const
{
    const auto map = runPrivilegedTasks({type});
    if (const auto it = map.constFind(rawValue(type)); it != map.constEnd()) {
        // Run on its own, a task says so in its own words, not in the batch's.
        if (it->kind == MaintenanceTaskStatus::Kind::completed)
            return MaintenanceTaskStatus::worded(MaintenanceTaskStatus::Kind::completed, [successKey] { return localized(successKey); });
        return *it;
    }
    // Reached when the batch returned nothing for this type, which happens for types that
    // runPrivilegedTasks does not handle.
    return MaintenanceTaskStatus::worded(MaintenanceTaskStatus::Kind::failed, [] { return localized("command_failed"); });
}

MaintenanceTaskStatus MaintenanceEngine::executeReindexSpotlight() const
{
    logPair(QStringLiteral("[Maintenance/reindexSpotlight] Iniciando execução do Spotlight."), QString());
    const auto tool = searchIndexTool(m_s.tools, m_s.isExecutable);
    if (!tool)
        return MaintenanceTaskStatus::unavailable(*unavailableReason(MaintenanceTaskType::reindexSpotlight));
    // Asked right before the reset, because the battery state and the speed of the index may have
    // changed since the diagnosis. The reset must not come first, as it would discard an index
    // that works well.
    if (const auto reason = spotlightSkipReason()) {
        Log::diagnostic(m_s.clock->now().toString(Qt::ISODate), QStringLiteral("[Maintenance/reindexSpotlight] Ignorado motivo: ") + *reason);
        return MaintenanceTaskStatus::skipped(*reason);
    }
    // The reset gets 120 seconds, against 5 for the status command and the probes.
    const ToolRun r = runTool(tool->resetProgram, tool->resetArguments, 120);
    if (r.kind != ToolRun::Kind::Ran) {
        Log::diagnostic(m_s.clock->now().toString(Qt::ISODate), QStringLiteral("[Maintenance/reindexSpotlight] Erro capturado: ") + r.error);
        report(MaintenanceTaskType::reindexSpotlight, kExecution, r.error);
        return MaintenanceTaskStatus::failed(r.error);
    }
    Log::diagnostic(m_s.clock->now().toString(Qt::ISODate),
        QStringLiteral("[Maintenance/reindexSpotlight] %1 %2 retornou status %3. Output: %4")
            .arg(tool->name, tool->resetArguments.join(QLatin1Char(' ')))
            .arg(r.status)
            .arg(r.output));
    if (r.status == 0)
        return MaintenanceTaskStatus::worded(
            MaintenanceTaskStatus::Kind::completed, [] { return localized("maintenance_spotlight_success"); });
    const QString text = localized("maintenance_spotlight_rebuild_failed");
    report(MaintenanceTaskType::reindexSpotlight, kExecution, text);
    return MaintenanceTaskStatus::failed(text);
}

MaintenanceTaskStatus MaintenanceEngine::executeRebuildLaunchServices() const
{
    logPair(QStringLiteral("[Maintenance/rebuildLaunchServices] Executando limpeza do Launch Services (update-desktop-database)..."),
        QStringLiteral("[Maintenance/LaunchServices] Executing Launch Services cleanup (update-desktop-database)..."));
    // Without a folder of the user's own programs there is no database to rebuild (the tool
    // fails on a missing folder), and none is made for it.
    if (!QFileInfo(m_s.userApplicationsDir).isDir()) {
        logPair(QStringLiteral("[Maintenance/rebuildLaunchServices] Pasta %1 inexistente: nada a reconstruir.").arg(m_s.userApplicationsDir),
            QStringLiteral("[Maintenance/LaunchServices] No folder %1: nothing to rebuild.").arg(m_s.userApplicationsDir));
        return MaintenanceTaskStatus::worded(
            MaintenanceTaskStatus::Kind::completed, [] { return localized("maintenance_launch_services_none_stale"); });
    }
    // Must be counted before the tool runs: update-desktop-database rewrites mimeinfo.cache, and
    // afterwards the old number is gone.
    const int staleBefore = staleRecordsNow();
    const ToolRun r = runTool(m_s.tools.updateDesktopDatabase, {m_s.userApplicationsDir}, 30);
    if (r.kind != ToolRun::Kind::Ran) {
        logPair(QStringLiteral("[Maintenance/rebuildLaunchServices] Erro durante execução: ") + r.error,
            QStringLiteral("[Maintenance/LaunchServices] Error during execution: ") + r.error);
        report(MaintenanceTaskType::rebuildLaunchServices, kExecution, r.error);
        return MaintenanceTaskStatus::failed(r.error);
    }
    logPair(QStringLiteral("[Maintenance/rebuildLaunchServices] update-desktop-database finalizado (Status: %1)").arg(r.status),
        QStringLiteral("[Maintenance/LaunchServices] update-desktop-database finished (Status: %1)").arg(r.status));
    // What the rebuild took away: the records of programs that are gone. With none gone, saying
    // they were cleaned would claim work that was not done.
    if (r.status == 0) {
        // Counts again and takes the difference: 5 before and 0 after give 5 removed. The lower
        // bound of 0 covers entries that became stale in the meantime. The number chooses the
        // message and is also handed on with the status.
        const int removed = std::max(0, staleBefore - staleRecordsNow());
        return MaintenanceTaskStatus::worded(
            MaintenanceTaskStatus::Kind::completed,
            [removed] { return localized(removed > 0 ? "maintenance_launch_services_success" : "maintenance_launch_services_none_stale"); },
            removed);
    }
    const QString text = localized("maintenance_launch_services_failed");
    report(MaintenanceTaskType::rebuildLaunchServices, kExecution, text);
    return MaintenanceTaskStatus::failed(text);
}

// Entry point for running one task. Each branch only fills s, so that the timing, the summary and
// the log line after the switch apply to all of them.
MaintenanceTaskStatus MaintenanceEngine::executeTask(MaintenanceTaskType type) const
{
    const QString id = rawValue(type);
    logPair(QStringLiteral("[Maintenance/%1] Iniciando execução: %2").arg(id, title(type)),
        QStringLiteral("[Maintenance/%1] Starting execution: %2...").arg(id, title(type)));
    const QDateTime start = m_s.clock->now();
    MaintenanceTaskStatus s;
    switch (type) {
    case MaintenanceTaskType::periodicScripts:
        logPair(QStringLiteral("[Maintenance/periodicScripts] Executando scripts periódicos..."),
            QStringLiteral("[Maintenance/periodicScripts] Executing periodic scripts..."));
        s = executeInBatch(type, "maintenance_periodic_success");
        break;
    case MaintenanceTaskType::flushDNSCache:
        logPair(QStringLiteral("[Maintenance/flushDNSCache] Executando limpeza de cache DNS..."),
            QStringLiteral("[Maintenance/flushDNSCache] Flushing DNS cache..."));
        s = executeInBatch(type, "maint_flush_dns_success");
        break;
    case MaintenanceTaskType::reindexSpotlight: s = executeReindexSpotlight(); break;
    case MaintenanceTaskType::rebuildLaunchServices: s = executeRebuildLaunchServices(); break;
    default: {
        // Nothing runs for a task without a counterpart here.
        s = unavailableStatus(type);
        break;
    }
    }
    const double seconds = double(start.msecsTo(m_s.clock->now())) / 1000.0;
    using K = MaintenanceTaskStatus::Kind;
    QString summary;
    // Builds the Portuguese summary for the log from the kind of the result; the returned status
    // is not changed by it.
    switch (s.kind) {
    case K::skipped: summary = QStringLiteral("Ignorado: ") + s.text; break;
    case K::unavailable: summary = QStringLiteral("Indisponível: ") + s.text; break;
    case K::completed: summary = QStringLiteral("Sucesso: ") + s.text; break;
    case K::failed:
        summary = QStringLiteral("Falha: ") + s.text;
        report(type, kExecution, s.text);
        break;
    default: summary = QStringLiteral("Status não mapeado"); break;
    }
    // Two decimals are enough for the log: 1234 ms is written as 1.23.
    const QString secs = sz::format(QStringLiteral("%.2f"), seconds);
    logPair(QStringLiteral("[Maintenance/%1] Resultado (%2s): %3").arg(id, secs, summary),
        QStringLiteral("[Maintenance/%1] Result (%2s): %3").arg(id, secs, summary));
    return s;
}

} // namespace sz::maintenance
