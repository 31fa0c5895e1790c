/*
 * Reads facts about processes from the proc folder in m_proc, asks processes to end and lists the
 * sleep inhibitors of the login service. Most methods that take a pid read one small file and hand
 * its text to a static parser, which therefore works on any text without a live process. An empty
 * optional means that the fact could not be read or parsed, which differs from an empty value.
 * Each call reads anew, and a pid can be reused between two calls, so a process is identified by
 * its pid together with its start time.
 */
#include "platform/ProcessTable.h"

#include "platform/linux/KernelFiles.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sz {

QList<qint64> ProcessTable::pids() const
{
    QList<qint64> out;
    // Folders such as "sys" fail the number conversion below and drop out. QDir sorts by name, so
    // "10" comes before "9"; a caller that needs numeric order must sort.
    for (const QString& name : QDir(m_proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (ok && pid > 0)
            out.append(pid);
    }
    return out;
}

std::optional<ProcStat> ProcessTable::parseStat(const QByteArray& text)
{
    // "pid (comm) state ppid ...": the name may hold spaces and parentheses, so it ends at the
    // last ")".
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    // Something must stand before the "(", since the pid is taken from there.
    if (open <= 0 || close < open)
        return std::nullopt;
    bool ok = false;
    ProcStat s;
    s.pid = text.left(open).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // With "42 (a) b) S 1 ..." the first "(" is at 3 and the last ")" at 8, so the name is the 4
    // bytes "a) b" and the fields after it begin with "S".
    s.comm = QString::fromUtf8(text.mid(open + 1, close - open - 1));
    const QList<QByteArray> f = text.mid(close + 1).simplified().split(' ');
    // f[0] is field 3 (state); field n is f[n - 3]. The kernel writes 52 fields; up to the start
    // time (field 22) they must be there, the resident size after it counts as 0 when missing.
    if (f.size() < 22 - 2 || f[0].size() != 1)
        return std::nullopt;
    // okRss starts out true because its field may be missing; the others must each be converted
    // before the result counts.
    bool okPpid = false, okTty = false, okU = false, okS = false, okStart = false, okRss = true;
    s.state = f[0].at(0);
    s.ppid = f[4 - 3].toLongLong(&okPpid);
    s.terminal = f[7 - 3].toLongLong(&okTty);
    // Time spent in user mode plus time spent in the kernel, both in clock ticks.
    s.cpuTicks = f[14 - 3].toULongLong(&okU) + f[15 - 3].toULongLong(&okS);
    s.startTime = f[22 - 3].toULongLong(&okStart);
    if (f.size() > 24 - 3)
        s.residentPages = f[24 - 3].toLongLong(&okRss);
    if (!okPpid || !okTty || !okU || !okS || !okStart || !okRss)
        return std::nullopt;
    return s;
}

std::optional<ProcStat> ProcessTable::stat(qint64 pid) const
{
    const auto text = kernelfiles::read(m_proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/stat"), 2048);
    if (!text)
        return std::nullopt;
    return parseStat(*text);
}

std::optional<qint64> ProcessTable::parseIo(const QByteArray& text)
{
    // Both counters must be found, so a partial text does not pass for a small total. "read_bytes:
    // 4096" and "write_bytes: 8192" give 12288. The kernel's "cancelled_write_bytes:" line does
    // not match, since the key is compared from the start of the line.
    std::optional<qint64> read, written;
    for (const QByteArray& line : text.split('\n')) {
        bool ok = false;
        if (line.startsWith("read_bytes:")) {
            const qint64 v = line.mid(11).trimmed().toLongLong(&ok);
            if (ok)
                read = v;
        } else if (line.startsWith("write_bytes:")) {
            const qint64 v = line.mid(12).trimmed().toLongLong(&ok);
            if (ok)
                written = v;
        }
    }
    if (!read || !written)
        return std::nullopt;
    return *read + *written;
}

std::optional<qint64> ProcessTable::ioBytes(qint64 pid) const
{
    const auto text = kernelfiles::read(m_proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/io"), 1024);
    if (!text)
        return std::nullopt;
    return parseIo(*text);
}

QString ProcessTable::executable(qint64 pid) const
{
    const auto text = kernelfiles::read(m_proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/cmdline"), 4096);
    // Kernel threads have an empty command line, so they give an empty string just like a file
    // that cannot be read.
    if (!text || text->isEmpty())
        return {};
    const qsizetype nul = text->indexOf('\0');
    return QString::fromUtf8(nul < 0 ? *text : text->left(nul));
}

namespace {

QString fileName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

bool isInterpreter(const QString& name)
{
    // The pattern is anchored at both ends and meant for a bare file name: "python3.11" matches,
    // "python3-config" does not.
    static const QRegularExpression re(
        QStringLiteral("^(python[0-9.]*|pypy[0-9.]*|perl[0-9.]*|ruby[0-9.]*|node|nodejs|gjs|lua[0-9.]*|php[0-9.]*|tclsh[0-9.]*|wish[0-9.]*|"
                       "sh|bash|dash|zsh|ksh|mksh|fish)$"));
    return re.match(name).hasMatch();
}

// A descriptor or a kernel file standing for one: no file a person would know the script by.
bool isPseudoPath(const QString& path) { return path.startsWith(QLatin1String("/dev/")) || path.startsWith(QLatin1String("/proc/")); }

} // namespace

// Picks the name a person would know the process by, from the best source to the weakest: the
// script or module an interpreter runs, the file name of the executable, the first argument, and
// last the kernel's own short name. isScriptFile may be empty, and then any candidate that is no
// pseudo path is accepted.
QString ProcessTable::processName(
    const QString& exeTarget, const QByteArray& cmdline, const QString& comm, const std::function<bool(const QString&)>& isScriptFile)
{
    QList<QByteArray> args = cmdline.split('\0');
    // Each argument ends with a NUL, so the split leaves an empty last item. It must go before the
    // size checks below, which would otherwise count it as an argument.
    while (!args.isEmpty() && args.last().isEmpty())
        args.removeLast();
    QString exe = exeTarget;
    // The kernel adds these 10 characters to the link's target once the file has been removed, as
    // happens when a running program is updated.
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    const QString exeName = fileName(exe);
    if (isInterpreter(exeName) && args.size() > 1) {
        for (qsizetype i = 1; i < args.size(); ++i) {
            const QString a = QString::fromUtf8(args[i]);
            // "python3 -m http.server 8000" is named "http.server".
            if (a == QLatin1String("-m") && i + 1 < args.size())
                return QString::fromUtf8(args[i + 1]);
            if (a == QLatin1String("-c") || a == QLatin1String("-e") || a == QLatin1String("--eval"))
                break; // a program given on the command line: no script names it
            // The first argument that is no option ends the search, whether it is accepted or not.
            // In "python3 -W ignore app.py" that is "ignore", the value of an option; when
            // isScriptFile refuses it, the process is named "python3".
            if (!a.startsWith(QLatin1Char('-')) && !a.isEmpty()) {
                // A script read from a descriptor ("bash /dev/fd/3", "<(...)") has no name of its
                // own: the number of the descriptor names nothing.
                if (!isPseudoPath(a) && (!isScriptFile || isScriptFile(a)))
                    return fileName(a);
                break;
            }
        }
    }
    if (!exeName.isEmpty())
        return exeName;
    if (!args.isEmpty()) {
        QString first = QString::fromUtf8(args.first());
        // A process may overwrite its arguments with one line of status text. "nginx: master
        // process" is cut to "nginx:" here and loses its colon below. A real path that holds a
        // space exists as a file and is left whole.
        if (args.size() == 1 && first.contains(QLatin1Char(' ')) && !QFileInfo::exists(first))
            first = first.left(first.indexOf(QLatin1Char(' ')));
        while (first.endsWith(QLatin1Char(':')))
            first.chop(1);
        if (const QString name = fileName(first); !name.isEmpty())
            return name;
    }
    return comm;
}

QString ProcessTable::name(qint64 pid) const
{
    const QString dir = m_proc + QLatin1Char('/') + QString::number(pid);
    QString exe;
    char buf[4096];
    const ssize_t n = ::readlink(QFile::encodeName(dir + QStringLiteral("/exe")).constData(), buf, sizeof buf);
    // readlink() adds no terminating NUL and cuts a long target without an error, so a result that
    // fills the buffer may be incomplete and is dropped. processName() then goes on with the
    // arguments.
    if (n > 0 && n < static_cast<ssize_t>(sizeof buf))
        exe = QFile::decodeName(QByteArray(buf, n));
    const QByteArray cmdline = kernelfiles::read(dir + QStringLiteral("/cmdline"), 4096).value_or(QByteArray());
    const auto st = stat(pid);
    const QString comm = st ? st->comm : QString();
    // The script as the process itself sees it: below its own root, a relative one from its own
    // working folder. One that cannot be looked at (another user's process) is taken at its word.
    const auto isScriptFile = [&dir](const QString& script) {
        // For process 42, "/opt/a.py" is looked up as "42/root/opt/a.py" and "a.py" as
        // "42/cwd/a.py", both below m_proc.
        const QString seen = dir + (script.startsWith(QLatin1Char('/')) ? QStringLiteral("/root") : QStringLiteral("/cwd/")) + script;
        struct stat s {};
        if (::stat(QFile::encodeName(seen).constData(), &s) != 0)
            return errno == EACCES || errno == EPERM;
        return S_ISREG(s.st_mode);
    };
    return processName(exe, cmdline, comm, isScriptFile);
}

std::optional<quint32> ProcessTable::owner(qint64 pid) const
{
    // The "struct" and the "::" are needed because plain "stat" means this class's own method
    // here.
    struct stat st {};
    if (pid <= 0 || ::stat(QFile::encodeName(m_proc + QLatin1Char('/') + QString::number(pid)).constData(), &st) != 0)
        return std::nullopt;
    return quint32(st.st_uid);
}

std::optional<QList<QByteArray>> ProcessTable::environment(qint64 pid) const
{
    const auto text = kernelfiles::read(m_proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/environ"), 1 << 20);
    if (!text)
        return std::nullopt;
    QList<QByteArray> out = text->split('\0');
    // The NUL after the last variable leaves an empty item. An empty file thus gives an empty
    // list, not an empty optional.
    out.removeAll(QByteArray());
    return out;
}

QString ProcessTable::parseControlGroup(const QByteArray& text)
{
    QString legacy;
    for (const QByteArray& line : text.split('\n')) {
        // "hierarchy:controllers:path"; the path may itself hold ":".
        const qsizetype first = line.indexOf(':');
        // In "0::/user.slice/a:b.scope" the colons are found at 1 and 2, which leaves the
        // controllers empty and the path whole, its own colon included.
        const qsizetype second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        const QByteArray hierarchy = line.left(first), controllers = line.mid(first + 1, second - first - 1);
        const QString path = QString::fromUtf8(line.mid(second + 1));
        if (!path.startsWith(QLatin1Char('/')))
            continue;
        // The unified hierarchy's line wins at once. When it only names the root, the process may
        // still have its real group in systemd's own legacy hierarchy, so the search goes on. With
        // neither, the result is empty.
        if (hierarchy == "0" && controllers.isEmpty() && path != QLatin1String("/"))
            return path;
        if (controllers == "name=systemd")
            legacy = path;
    }
    return legacy;
}

std::optional<QString> ProcessTable::controlGroup(qint64 pid) const
{
    const auto text = kernelfiles::read(m_proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/cgroup"), 64 * 1024);
    if (!text)
        return std::nullopt;
    return parseControlGroup(*text);
}

QString ProcessTable::executablePath(qint64 pid) const
{
    return QFileInfo(m_proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/exe")).symLinkTarget();
}

bool ProcessTable::isGraphicalApplication(const ProcStat& stat, quint32 owner, const QList<QByteArray>& environment)
{
    // A program started from a terminal inherits the display variables too, so one with a
    // controlling terminal (a number other than 0) is ruled out.
    if (owner != currentUser() || stat.terminal != 0)
        return false;
    return std::any_of(environment.cbegin(), environment.cend(),
        [](const QByteArray& var) { return var.startsWith("DISPLAY=") || var.startsWith("WAYLAND_DISPLAY="); });
}

bool ProcessTable::isGraphicalApplication(qint64 pid) const
{
    // The environment is read last, and only for the user's own processes. env can hold a value
    // only when st does, so both may be dereferenced in the last line.
    const auto who = owner(pid);
    if (!who || *who != currentUser())
        return false;
    const auto st = stat(pid);
    const auto env = st ? environment(pid) : std::nullopt;
    return env && isGraphicalApplication(*st, *who, *env);
}

ProcessTable::EndResult ProcessTable::requestEnd(const ProcessIdentity& process, int* errorNumber) const
{
    // Stores the error for a caller that asked for it and turns it into a result. On success
    // errorNumber is left untouched.
    const auto refused = [errorNumber](int error) {
        if (errorNumber)
            *errorNumber = error;
        return error == ESRCH ? EndResult::NoSuchProcess : EndResult::Denied;
    };
    // Process 1, this program itself and numbers that are no process at all are refused before any
    // system call.
    if (process.pid <= 1 || process.pid == currentProcess())
        return refused(EPERM);
    // A descriptor names the process itself, not its number: once the start read after opening
    // it matches, the signal can reach no other process, however soon the number is reused. A
    // kernel without process descriptors gets no signal at all: kill() by number could reach a
    // process that took the number over between the check and the signal.
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(process.pid), 0));
    if (fd < 0)
        return refused(errno);
    const auto now = stat(process.pid);
    // Requested means that SIGTERM was sent, not that the process has ended. refused() takes errno
    // as its argument, before close() could change it.
    EndResult result = EndResult::Requested;
    if (!now || now->startTime != process.startTime)
        result = refused(ESRCH);
    else if (::syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) != 0)
        result = refused(errno);
    ::close(fd);
    return result;
}

bool ProcessTable::isRunning(qint64 pid)
{
    // Signal 0 only checks that the process exists, and EPERM says that it does but belongs to
    // someone else. The range check comes before the cast, which would turn 4294967297 into 1. A
    // zombie still counts as running.
    return pid > 0 && pid <= qint64(std::numeric_limits<pid_t>::max()) && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

quint32 ProcessTable::currentUser() { return quint32(::getuid()); }

bool ProcessTable::runsAsRoot() { return ::geteuid() == 0; }

qint64 ProcessTable::currentProcess() { return qint64(::getpid()); }

std::optional<double> ProcessTable::uptime() const { return kernelfiles::uptime(m_proc); }

std::optional<qint64> ProcessTable::bootTime() const { return kernelfiles::bootTime(m_proc); }

double ProcessTable::lifetimeCpuPercent(const ProcStat& stat, double uptimeSeconds, qint64 ticks)
{
    if (ticks <= 0 || uptimeSeconds < 0)
        return 0;
    // ps's own steps, each in its own type: the uptime as whole ticks, the unsigned difference
    // (a start after the uptime was read wraps to a life too long to show any share), the life in
    // seconds and back to whole ticks, the share in tenths.
    const double hz = double(ticks);
    // With 100 ticks per second, an uptime of 1000 s and a start at tick 50000, bootTicks is
    // 100000 and the life 50000 ticks. 1234 ticks of CPU time then give 1234000 / 50000 = 24
    // tenths, shown as 2.4.
    const auto bootTicks = quint64(uptimeSeconds * hz);
    const auto since = double(bootTicks - stat.startTime);
    const double seconds = since > 0 ? since / hz : 0;
    const auto lived = quint64(seconds * hz);
    // A life shorter than one tick has no share yet, and the division below needs a divisor above
    // 0.
    if (lived == 0)
        return 0;
    const auto permille = quint32(stat.cpuTicks * 1000 / lived);
    // From 100 percent up the tenths are dropped: 1234 gives 123, while 999 gives 99.9.
    return permille > 999 ? double(permille / 10) : double(permille) / 10.0;
}

std::optional<qint64> ProcessTable::parseResidentKB(const QByteArray& status)
{
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        bool ok = false;
        const qint64 kb = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok && kb >= 0 ? std::optional<qint64>(kb) : std::nullopt;
    }
    // Kernel threads have no VmRSS line, so a text without one means 0 KB. An empty text says
    // nothing about the process and gives no value.
    return status.isEmpty() ? std::nullopt : std::optional<qint64>(0);
}

std::optional<qint64> ProcessTable::residentKB(qint64 pid) const
{
    const auto text = kernelfiles::read(m_proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/status"), 8192);
    if (!text)
        return std::nullopt;
    return parseResidentKB(*text);
}

qint64 ProcessTable::startSeconds(const ProcStat& stat, qint64 bootSeconds, qint64 hz)
{
    // Whole seconds, rounded down: a start at tick 250 with 100 ticks per second is 2 seconds
    // after boot.
    return hz > 0 ? bootSeconds + qint64(stat.startTime / quint64(hz)) : bootSeconds;
}

qint64 ProcessTable::pageSize()
{
    static const qint64 size = ::sysconf(_SC_PAGESIZE);
    return size;
}

qint64 ProcessTable::ticksPerSecond()
{
    static const qint64 ticks = ::sysconf(_SC_CLK_TCK);
    return ticks;
}

// Blocks the calling thread until the service answers or the timeout passes. An empty list means
// that nothing inhibits sleep; an empty optional means that the question got no usable answer.
std::optional<QList<SleepInhibitor>> listSleepInhibitors(std::chrono::milliseconds timeout)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return std::nullopt;
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    QList<SleepInhibitor> out;
    // This must stay const: on a const QDBusArgument the begin and end calls read a message, on a
    // non-const one beginStructure() would start writing one.
    const QDBusArgument arg = reply.arguments().first().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        SleepInhibitor i;
        arg.beginStructure();
        // The reply has no field names, so the order here must be that of the service's structure:
        // four strings, then the user and process numbers.
        arg >> i.what >> i.who >> i.why >> i.mode >> i.uid >> i.pid;
        arg.endStructure();
        out.append(i);
    }
    arg.endArray();
    return out;
}

} // namespace sz
