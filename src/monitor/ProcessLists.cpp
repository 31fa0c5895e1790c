/*
 * Builds the top-process lists for processor, memory, disk and network use, plus the list of
 * processes that keep the machine awake. Processor, memory and disk start from a snapshot of the
 * process table, network from the output of ss. Each of these four scores its processes, sorts
 * them by falling value, cuts the list at the limit and names the rows through one shared name
 * cache. Disk and network values count from a baseline recorded by an earlier call; processor use
 * compares with the previous load instead. Figures kept between calls are keyed by pid and start
 * time and guarded by mutexes.
 */
#include "monitor/ProcessLists.h"

#include "monitor/MonitorCommand.h"
#include "platform/ProcessIcons.h"
#include "platform/ProcessRunner.h"
#include "platform/RunningApps.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

namespace sz::monitor {

namespace {

QString lastComponent(QString s)
{
    // Trailing slashes go first, so "/opt/tool/" gives "tool" and not an empty name.
    while (s.size() > 1 && s.endsWith(QLatin1Char('/')))
        s.chop(1);
    const qsizetype slash = s.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? s : s.mid(slash + 1);
}

// A total can fall below its baseline, for instance when a process closes a socket and ss no
// longer lists its bytes. That counts as nothing moved, not as a negative amount.
double clampDelta(double delta) { return std::isnan(delta) || delta < 0 ? 0 : delta; }

} // namespace

QHash<qint64, SocketTotals> parseSsOutput(const QString& text, int* malformed)
{
    // A backslash takes the next character with it, so an escaped quote inside a name does not end
    // the name.
    static const QRegularExpression owner(QStringLiteral("\\(\"((?:[^\"\\\\]|\\\\.)*)\",pid=(\\d+),"));
    QHash<qint64, SocketTotals> out;
    std::optional<std::pair<qint64, QString>> current;
    auto number = [](const QString& line, QLatin1StringView label) -> std::optional<double> {
        const qsizetype at = line.indexOf(label);
        // The label must open the line or follow a space; found inside a longer field name, it
        // counts as absent.
        if (at < 0 || (at > 0 && !line.at(at - 1).isSpace()))
            return std::nullopt;
        qsizetype end = at + label.size();
        qsizetype stop = end;
        while (stop < line.size() && line.at(stop).isDigit())
            ++stop;
        bool ok = false;
        // With no digits after the label the text is empty, the conversion fails and the field
        // counts as absent.
        const double v = line.mid(end, stop - end).toDouble(&ok);
        return ok ? std::optional(v) : std::nullopt;
    };
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line that starts in the first column opens a new socket; an indented one belongs to
        // the socket above it.
        if (!line.at(0).isSpace()) {
            current.reset();
            const QRegularExpressionMatch m = owner.match(line);
            if (m.hasMatch()) {
                bool ok = false;
                const qint64 pid = m.captured(2).toLongLong(&ok);
                if (ok && pid > 0)
                    current = std::pair{pid, m.captured(1)};
            }
            // A socket that names no process (another user's, or one the kernel holds).
            if (!current && malformed)
                ++*malformed;
            continue;
        }
        if (!current)
            continue;
        // bytes_acked stands in where the line has no bytes_sent. The two are not added, since
        // both describe the same outgoing data.
        const double sent
            = number(line, QLatin1StringView("bytes_sent:")).value_or(number(line, QLatin1StringView("bytes_acked:")).value_or(0));
        const double received = number(line, QLatin1StringView("bytes_received:")).value_or(0);
        // Sockets of one process add up: 100 sent and 50 received on one, 10 sent on another, give
        // 160. The name comes from the first socket that has one.
        SocketTotals& t = out[current->first];
        if (t.name.isEmpty())
            t.name = current->second;
        t.bytes += sent + received;
        current.reset(); // one information line per socket
    }
    return out;
}

QString ProcessNames::resolve(const ProcessKey& key, const std::optional<QString>& rawName, bool log)
{
    {
        // Held for the cache lookup only, so a slow application query below does not block other
        // threads. Two threads may then resolve the same key at once, and the later insert
        // replaces the earlier. A hit prints nothing, even with log set.
        std::lock_guard g(m_mutex);
        if (const auto it = m_cache.constFind(key); it != m_cache.cend())
            return *it;
    }
    const QString pidText = QString::number(key.pid);
    std::optional<RunningApps::App> app;
    // The application lookup takes a 32-bit pid; a larger value would be narrowed by the cast and
    // could name a different process.
    if (key.pid > 0 && key.pid <= std::numeric_limits<qint32>::max())
        app = m_apps.application(static_cast<qint32>(key.pid));
    const QString rawShown = rawName ? *rawName : QStringLiteral("<empty>");
    if (app && !app->name.isEmpty()) {
        if (log)
            std::printf("[Monitor][RAM][Process] pid=%s, raw=%s, localized=%s, resolved=%s, source=application\n", qPrintable(pidText),
                qPrintable(rawShown), qPrintable(app->name), qPrintable(app->name));
        std::lock_guard g(m_mutex);
        m_cache.insert(key, app->name);
        return app->name;
    }
    const QString appText = app ? QStringLiteral("no-localized-name") : QStringLiteral("nil");
    const QString trimmed = rawName ? rawName->trimmed() : QString();
    // A raw name that already reads "PID 123" is a placeholder, not a name, so it takes the last
    // fallback and stays out of the cache.
    if (!trimmed.isEmpty() && !trimmed.toUpper().startsWith(QLatin1String("PID "))) {
        const QString name = lastComponent(trimmed);
        if (log)
            std::printf("[Monitor][RAM][Process] pid=%s, raw=%s, app=%s, resolved=%s, source=fallback\n", qPrintable(pidText),
                qPrintable(trimmed), qPrintable(appText), qPrintable(name));
        std::lock_guard g(m_mutex);
        m_cache.insert(key, name);
        return name;
    }
    const QString fallback = QStringLiteral("PID ") + pidText;
    if (log)
        std::printf("[Monitor][RAM][Process] pid=%s, raw=%s, app=%s, resolved=%s, source=pid-fallback\n", qPrintable(pidText),
            qPrintable(rawShown), qPrintable(appText), qPrintable(fallback));
    // Returned without caching, so that a later call can still find a real name for the process.
    return fallback;
}

ProcessLists::ProcessLists(ProcessTable table, ProcessRunner& runner, RunningApps& apps, QString ssPath, ProcessIconIndex* icons)
    : m_table(std::move(table)),
      m_runner(runner),
      m_ss(std::move(ssPath)),
      m_names(apps),
      m_icons(icons)
{
    // networkTable treats a path that is still empty after this search as having no ss, and
    // returns no table.
    if (m_ss.isEmpty())
        m_ss = ProcessRunner::findExecutable(QStringLiteral("ss"),
            {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

QList<ProcessLists::Entry> ProcessLists::snapshot(int* unreadable) const
{
    QList<Entry> out;
    int missed = 0;
    for (qint64 pid : m_table.pids()) {
        // The executable stays empty here; row reads it for just the few processes that make a
        // list.
        if (auto s = m_table.stat(pid))
            out.append({*s, QString()});
        else
            ++missed; // gone since the listing, or its record did not parse
    }
    if (unreadable)
        *unreadable = missed;
    return out;
}

QString listSummary(const char* tag, const ListCounts& c, double elapsedSeconds)
{
    // The processes are read from /proc, not from a tool's output: the processes listed stand
    // where a tool's output and lines would.
    return QString::asprintf("[Monitor][%s] processes=%d, valid=%d, returned=%d, malformed=%d, zero=%d, elapsed=%.2fs", tag, c.processes,
        c.valid, c.returned, c.malformed, c.zero, elapsedSeconds);
}

QString networkSummary(const NetworkCounts& c, double elapsedSeconds)
{
    return QString::asprintf("[Monitor][Network] output=%lld bytes, lines=%d, groups=%d, returned=%d, malformed=%d, ignored=%d, elapsed=%.2fs",
        static_cast<long long>(c.outputBytes), c.lines, c.groups, c.returned, c.malformed, c.ignored, elapsedSeconds);
}

std::optional<QString> ProcessLists::rawName(const Entry& e) const
{
    // The table's own name is preferred, because comm is cut at the kernel's length.
    const QString name = m_table.name(e.stat.pid);
    if (!name.isEmpty())
        return name;
    if (!e.stat.comm.isEmpty())
        return e.stat.comm;
    return std::nullopt;
}

ProcessMetricUsage ProcessLists::row(const Entry& entry, double value, bool withPath, bool log)
{
    Entry e = entry;
    // Read whether or not the row shows it, because the icon lookup below needs the path as well.
    e.executable = m_table.executable(e.stat.pid);
    ProcessMetricUsage r;
    r.id = r.pid = e.stat.pid;
    r.startTime = e.stat.startTime;
    r.command = m_names.resolve({e.stat.pid, e.stat.startTime}, rawName(e), log);
    if (withPath && !e.executable.isEmpty())
        r.executablePath = e.executable;
    if (m_icons)
        r.icon = m_icons->iconFor(e.executable, e.stat.comm);
    r.value = value;
    return r;
}

std::optional<quint64> ProcessLists::startTimeOf(qint64 pid) const
{
    if (const auto s = m_table.stat(pid))
        return s->startTime;
    return std::nullopt;
}

QList<ProcessMetricUsage> ProcessLists::topCPU(double now, double uptimeSeconds)
{
    QElapsedTimer clock;
    clock.start();
    ListCounts counts;
    const QList<Entry> entries = snapshot(&counts.malformed);
    // Processes that could not be read were still listed, so they are added back to the total.
    counts.processes = int(entries.size()) + counts.malformed;
    // The ticks are read during the walk, so the times they are measured over are the kernel's
    // clock read just after it: the caller's clock, read before the walk, is off by as long as
    // the walk took, which for loads a moment apart can be more than the interval itself. The
    // start times count from boot in ticks, so a process's age is taken on the same clock.
    const std::optional<double> kernelNow = m_table.uptime();
    uptimeSeconds = kernelNow.value_or(uptimeSeconds);
    const double hz = static_cast<double>(ProcessTable::ticksPerSecond());
    QHash<ProcessKey, quint64> ticks;
    // These pointers refer to elements of entries, which must stay unchanged until the rows are
    // built.
    QList<std::pair<const Entry*, double>> scored;
    {
        // Comparing with the previous sample and replacing it form one step, so loads running at
        // the same time do not mix their figures.
        std::lock_guard g(m_cpuMutex);
        std::optional<double> interval;
        // Both ends of the interval must come from one clock. If the uptime is missing from this
        // load or the previous one, both ends fall back to the caller's clock.
        if (m_previousCpuUptime && kernelNow)
            interval = *kernelNow - *m_previousCpuUptime;
        else if (m_previousCpuLoad)
            interval = now - *m_previousCpuLoad;
        for (const Entry& e : entries) {
            const ProcessKey key{e.stat.pid, e.stat.startTime};
            ticks.insert(key, e.stat.cpuTicks);
            // At 100 ticks per second, a start time of 50000 is 500 s after boot; with an uptime
            // of 620 s the process is 120 s old.
            const double age = uptimeSeconds - static_cast<double>(e.stat.startTime) / hz;
            double percent = 0;
            if (interval && *interval > 0) {
                const auto it = m_previousTicks.constFind(key);
                const bool seenBefore = it != m_previousTicks.cend();
                // An unseen process starts from 0 ticks. With a 2 s interval, one that is 0.5 s
                // old and has used 25 ticks at 100 per second ran 0.25 s of 0.5 s, so 50 percent;
                // over the whole interval it would show 12.5.
                const quint64 before = seenBefore ? *it : 0;
                // A process that started since the previous load ran for only part of the
                // interval: its ticks are over its own age.
                const double span = seenBefore || age <= 0 ? *interval : std::min(*interval, age);
                // The counters are unsigned, so subtracting a larger previous value would wrap to
                // a huge number.
                if (e.stat.cpuTicks > before)
                    percent = static_cast<double>(e.stat.cpuTicks - before) / hz / span * 100.0;
            } else if (age > 0) {
                // Reached on the first load, and also when the interval is zero or negative.
                percent = static_cast<double>(e.stat.cpuTicks) / hz / age * 100.0;
            }
            if (percent > 0)
                scored.append({&e, percent});
            else
                ++counts.zero;
        }
        // The whole table is replaced, so processes that have exited drop out and it does not grow
        // from load to load.
        m_previousTicks = std::move(ticks);
        m_previousCpuLoad = now;
        m_previousCpuUptime = kernelNow;
    }
    // Being stable, the sort keeps processes with equal use in the order of the walk.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QList<ProcessMetricUsage> rows;
    for (const auto& [e, percent] : scored) {
        // The cut comes before row is called, because row looks up the executable, the name and
        // the icon of each process.
        if (rows.size() == kLimit)
            break;
        rows.append(row(*e, percent, true, false));
    }
    counts.valid = int(scored.size());
    counts.returned = int(rows.size());
    std::printf("%s\n", qPrintable(listSummary("CPU", counts, double(clock.nsecsElapsed()) / 1e9)));
    return rows;
}

QList<ProcessMetricUsage> ProcessLists::topRAM()
{
    QElapsedTimer clock;
    clock.start();
    ListCounts counts;
    const QList<Entry> entries = snapshot(&counts.malformed);
    counts.processes = int(entries.size()) + counts.malformed;
    const double page = static_cast<double>(ProcessTable::pageSize());
    QList<std::pair<const Entry*, double>> scored;
    for (const Entry& e : entries) {
        // Pages become bytes: 2560 pages of 4096 bytes are 10485760.
        if (e.stat.residentPages > 0)
            scored.append({&e, static_cast<double>(e.stat.residentPages) * page});
        else
            ++counts.zero; // a kernel thread holds no memory of its own
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QList<ProcessMetricUsage> rows;
    for (const auto& [e, bytes] : scored) {
        if (rows.size() == kLimit)
            break;
        rows.append(row(*e, bytes, false, true));
    }
    counts.valid = int(scored.size());
    counts.returned = int(rows.size());
    std::printf("%s\n", qPrintable(listSummary("RAM", counts, double(clock.nsecsElapsed()) / 1e9)));
    return rows;
}

QList<ProcessMetricUsage> ProcessLists::topDisk()
{
    QHash<ProcessKey, double> baseline;
    {
        std::lock_guard g(m_baselineMutex);
        // Copied so that the lock is not held while the counters of every process are read.
        baseline = m_diskBaseline;
    }
    // Holds the entries by value, unlike the processor and memory lists, because the snapshot
    // lives only as long as the loop below.
    QList<std::pair<Entry, double>> scored;
    for (const Entry& e : snapshot()) {
        const auto io = m_table.ioBytes(e.stat.pid);
        if (!io)
            continue;
        // A process without a baseline counts from 0, so one started since then shows its full
        // total. If no baseline was ever recorded, this holds for every process.
        const double delta = clampDelta(static_cast<double>(*io) - baseline.value({e.stat.pid, e.stat.startTime}, 0));
        if (delta > 0)
            scored.append({e, delta});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QList<ProcessMetricUsage> rows;
    for (const auto& [e, delta] : scored) {
        if (rows.size() == kLimit)
            break;
        rows.append(row(e, delta, true, false));
    }
    return rows;
}

void ProcessLists::recordDiskBaseline()
{
    // Filled before the lock is taken, so topDisk sees either the old baseline or the complete new
    // one.
    QHash<ProcessKey, double> fresh;
    for (const Entry& e : snapshot())
        if (const auto io = m_table.ioBytes(e.stat.pid))
            fresh.insert({e.stat.pid, e.stat.startTime}, static_cast<double>(*io));
    std::lock_guard g(m_baselineMutex);
    m_diskBaseline = std::move(fresh);
}

std::optional<QHash<ProcessKey, std::pair<QString, double>>> ProcessLists::networkTable(NetworkCounts* counts)
{
    if (m_ss.isEmpty())
        return std::nullopt;
    // The parser depends on these options: TCP sockets, the information line, numeric addresses,
    // the owning processes and no header line.
    const CommandResult r = runMonitorCommand(m_runner, m_ss, {QStringLiteral("-tinpH")}, false, 8);
    const QByteArray* out = output(r);
    if (!out) {
        std::printf("[Monitor][Network] ss failed: %s\n", qPrintable(std::get<CommandError>(r).message));
        // No table is different from an empty one: recordNetworkBaseline keeps its old baseline on
        // failure, but would replace it with an empty table.
        return std::nullopt;
    }
    QHash<ProcessKey, std::pair<QString, double>> table;
    const QString text = decodeOutput(*out);
    const QHash<qint64, SocketTotals> totals = parseSsOutput(text, counts ? &counts->malformed : nullptr);
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        // ss reports only pids, so the start time is looked up here to complete the key.
        const auto start = startTimeOf(it.key());
        if (!start) {
            if (counts)
                ++counts->ignored; // gone since ss looked
            continue;
        }
        table.insert({it.key(), *start}, {it->name, it->bytes});
    }
    if (counts) {
        counts->outputBytes = text.isEmpty() ? 0 : out->size();
        counts->lines = int(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
        counts->groups = int(table.size());
    }
    return table;
}

QList<ProcessMetricUsage> ProcessLists::topNetwork()
{
    QElapsedTimer clock;
    clock.start();
    NetworkCounts counts;
    const auto table = networkTable(&counts);
    // A failed run yields an empty list and no summary line.
    if (!table)
        return {};
    QHash<ProcessKey, double> baseline;
    {
        std::lock_guard g(m_baselineMutex);
        baseline = m_networkBaseline;
    }
    QList<ProcessMetricUsage> rows;
    for (auto it = table->cbegin(); it != table->cend(); ++it) {
        const double delta = clampDelta(it->second - baseline.value(it.key(), 0));
        if (delta <= 0) {
            ++counts.ignored;
            continue;
        }
        ProcessMetricUsage r;
        r.id = r.pid = it.key().pid;
        r.startTime = it.key().startTime;
        const QString own = m_table.name(it.key().pid);
        // The name ss printed serves only when the process table gives none.
        r.command = m_names.resolve(it.key(), own.isEmpty() ? it->first : own, false);
        r.value = delta;
        rows.append(r);
    }
    // The table comes in hash order, so the pid decides between equal values and keeps their order
    // the same from one load to the next.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.value != b.value ? a.value > b.value : a.pid < b.pid; });
    if (rows.size() > kLimit)
        rows.resize(kLimit);
    counts.returned = int(rows.size());
    std::printf("%s\n", qPrintable(networkSummary(counts, double(clock.nsecsElapsed()) / 1e9)));
    return rows;
}

void ProcessLists::recordNetworkBaseline()
{
    const auto table = networkTable();
    if (!table)
        return;
    QHash<ProcessKey, double> fresh;
    for (auto it = table->cbegin(); it != table->cend(); ++it)
        fresh.insert(it.key(), it->second);
    std::lock_guard g(m_baselineMutex);
    m_networkBaseline = std::move(fresh);
}

QList<BatteryAssertionProcess> ProcessLists::assertions(const QList<SleepInhibitor>& inhibitors, const QString& assertionText)
{
    QList<BatteryAssertionProcess> rows;
    QSet<QString> seen;
    for (const SleepInhibitor& i : inhibitors) {
        // The value is a colon-separated list such as "sleep:idle". Splitting it matches whole
        // words, so a lock on "handle-lid-switch" alone is passed over.
        const QStringList kinds = i.what.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!kinds.contains(QLatin1String("sleep")) && !kinds.contains(QLatin1String("idle")))
            continue;
        // A "delay" lock only postpones suspend while its holder gets ready for it; only a
        // "block" lock keeps the machine awake.
        if (i.mode != QLatin1String("block"))
            continue;
        if (i.pid == 0)
            continue;
        // A holder that has gone gets start time 0 and still receives a row.
        const ProcessKey key{static_cast<qint64>(i.pid), startTimeOf(i.pid).value_or(0)};
        const QString name = m_names.resolve(key, i.who.isEmpty() ? std::nullopt : std::optional(i.who), false);
        // A process that holds several locks under one name gives the same id each time and so
        // takes one row.
        const QString id = QString::number(i.pid) + QLatin1Char('-') + name;
        if (seen.contains(id))
            continue;
        seen.insert(id);
        rows.append({id, static_cast<qint64>(i.pid), name, assertionText});
        // The limit follows the order of the inhibitors given; nothing is ranked here.
        if (rows.size() == kLimit)
            break;
    }
    return rows;
}

} // namespace sz::monitor
