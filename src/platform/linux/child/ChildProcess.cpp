#include "ChildProcess.h"

#include "FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace sz::child {

namespace {

// Between SIGTERM and SIGKILL.
constexpr int64_t kGraceMs = 300;
// How long the intermediary keeps killing and reaping before it gives up on processes that do
// not die (a process stuck in the kernel cannot be ended by any signal).
constexpr int64_t kSweepLimitMs = 5000;
// How often the loops look again where no pidfd tells them.
constexpr int kPollStepMs = 10;
// How often a call that can be stopped looks at its stop token.
constexpr int kStopPollMs = 100;

int64_t monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sleepMs(int ms)
{
    timespec ts{ms / 1000, long(ms % 1000) * 1000000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

int pidfdOpen(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

struct Pipe {
    int fd[2] = {-1, -1};
    bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
    int& readEnd() { return fd[0]; }
    int& writeEnd() { return fd[1]; }
    ~Pipe()
    {
        closeFd(fd[0]);
        closeFd(fd[1]);
    }
};

// What the intermediary tells the caller, one fixed-size message at a time (smaller than
// PIPE_BUF, so each write arrives whole).
struct Message {
    enum Kind : int32_t { Started = 1, NotStarted = 2, Finished = 3 };
    int32_t kind = 0;
    int32_t a = 0; // Started: the tool's pid; NotStarted: errno; Finished: the wait status
    int32_t b = 0; // Finished: 1 when the deadline ended the tool
};

// Everything the intermediary needs, prepared before the fork: after it the child of a
// multi-threaded process may only make async-signal-safe calls (no allocation, no locks).
struct Plan {
    const char* path = nullptr;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    const char* workingDirectory = nullptr; // nullptr: stay where the caller is
    int64_t deadlineMs = 0;
    int stdinRead = -1;
    int stdoutWrite = -1;
    int stderrWrite = -1;
    int reportWrite = -1;
    int controlRead = -1; // EOF here means the caller is gone
    int maxFd = 1024;     // for the close loop where close_range is missing
};

// --- The intermediary (async-signal-safe code only) -----------------------------------------

void send(int fd, int32_t kind, int32_t a, int32_t b = 0)
{
    const Message m{kind, a, b};
    while (::write(fd, &m, sizeof m) < 0 && errno == EINTR) {}
}

// Closes every descriptor but those in `keep` (sorted ascending, distinct).
void closeAllExcept(const int* keep, int count, int maxFd)
{
    int from = 0;
    for (int i = 0; i <= count; ++i) {
        const int until = i < count ? keep[i] - 1 : INT_MAX; // the gap before keep[i], inclusive
        if (until >= from) {
            bool done = false;
#ifdef SYS_close_range
            done = syscall(SYS_close_range, unsigned(from), unsigned(until), 0u) == 0;
#endif
            for (int fd = from; !done && fd <= std::min(until, maxFd); ++fd)
                ::close(fd);
        }
        if (i < count)
            from = keep[i] + 1;
    }
}

// Moves a descriptor to 10 or above (keeping close-on-exec), out of the way of the standard
// streams the tool's descriptors are put on.
void lift(int& fd)
{
    if (fd < 0 || fd >= 10)
        return;
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    if (high >= 0) {
        ::close(fd);
        fd = high;
    }
}

void resetSignals(bool forTool)
{
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction ign = dfl;
    ign.sa_handler = SIG_IGN;
    for (int s = 1; s < NSIG; ++s) {
        if (s == SIGKILL || s == SIGSTOP)
            continue;
        // The intermediary outlives a closed report pipe and a terminal's signals; the caller's
        // end of the control pipe tells it when to stop. The tool gets every default.
        const bool ignore = !forTool && (s == SIGPIPE || s == SIGINT || s == SIGHUP || s == SIGQUIT || s == SIGTERM);
        sigaction(s, ignore ? &ign : &dfl, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

bool isDigits(const char* s)
{
    if (!*s)
        return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9')
            return false;
    return true;
}

// Writes "/proc/<pid>/stat" into `out`.
void statPath(char* out, pid_t pid)
{
    char digits[16];
    int n = 0;
    do {
        digits[n++] = char('0' + pid % 10);
        pid /= 10;
    } while (pid > 0);
    const char prefix[] = "/proc/";
    int k = 0;
    for (const char* p = prefix; *p; ++p)
        out[k++] = *p;
    while (n > 0)
        out[k++] = digits[--n];
    for (const char* p = "/stat"; *p; ++p)
        out[k++] = *p;
    out[k] = 0;
}

// The parent pid in /proc/<pid>/stat, or -1.
pid_t parentOf(pid_t pid)
{
    char path[40];
    statPath(path, pid);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char buf[512];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    buf[n] = 0;
    // "pid (comm) S ppid ...": the name may hold anything, so look after its last ')'.
    const char* close = nullptr;
    for (ssize_t i = 0; i < n; ++i)
        if (buf[i] == ')')
            close = buf + i;
    if (!close || close[1] != ' ' || !close[2] || close[3] != ' ')
        return -1;
    pid_t ppid = 0;
    for (const char* p = close + 4; *p >= '0' && *p <= '9'; ++p)
        ppid = ppid * 10 + (*p - '0');
    return ppid;
}

// Sends `sig` to every child of this process (the tool's orphaned descendants are re-parented
// here, because this process is the subreaper). Returns how many it found.
int signalChildren(int sig)
{
    const pid_t self = getpid();
    const int dir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return 0;
    alignas(8) char buf[8192];
    int found = 0;
    // A /proc that cannot be read further leaves the children found so far.
    (void)folderwalk::forEachName(dir, buf, [&](const char* name, unsigned char) {
        if (!isDigits(name))
            return true;
        pid_t pid = 0;
        for (const char* p = name; *p; ++p)
            pid = pid * 10 + (*p - '0');
        if (pid != self && parentOf(pid) == self) {
            ::kill(pid, sig);
            ++found;
        }
        return true;
    });
    ::close(dir);
    return found;
}

// Reaps every child that has ended; notes the tool's status. False once no child is left.
bool reapChildren(pid_t tool, int* toolStatus, bool* toolReaped)
{
    for (;;) {
        int st = 0;
        const pid_t p = ::waitpid(-1, &st, WNOHANG);
        if (p > 0) {
            if (p == tool) {
                *toolStatus = st;
                *toolReaped = true;
            }
            continue;
        }
        if (p < 0 && errno == EINTR)
            continue;
        return p == 0; // 0: children remain; -1 (ECHILD): none
    }
}

// Whether the group still has a member this process may signal.
bool groupAlive(pid_t group) { return ::kill(-group, 0) == 0; }

// Ends the tool's group and every descendant: SIGTERM, a grace for them to go, then SIGKILL
// until none is left (or the sweep limit passes).
void endEverything(pid_t tool, int* toolStatus, bool* toolReaped)
{
    bool any = reapChildren(tool, toolStatus, toolReaped) || groupAlive(tool);
    if (!any)
        return;
    const int64_t graceEnd = monotonicMs() + kGraceMs;
    while (any && monotonicMs() < graceEnd) {
        ::kill(-tool, SIGTERM);
        signalChildren(SIGTERM);
        sleepMs(kPollStepMs);
        any = reapChildren(tool, toolStatus, toolReaped) || groupAlive(tool);
    }
    const int64_t sweepEnd = monotonicMs() + kSweepLimitMs;
    while (any && monotonicMs() < sweepEnd) {
        ::kill(-tool, SIGKILL);
        signalChildren(SIGKILL);
        sleepMs(1);
        any = reapChildren(tool, toolStatus, toolReaped) || groupAlive(tool);
    }
}

[[noreturn]] void runTool(const Plan& p, int execErrorWrite)
{
    resetSignals(true);
    setpgid(0, 0);
    auto moveTo = [](int fd, int target) {
        if (fd == target)
            return fcntl(fd, F_SETFD, 0) == 0; // keep it across exec
        return dup2(fd, target) == target;
    };
    int err = 0;
    if (!moveTo(p.stdinRead, 0) || !moveTo(p.stdoutWrite, 1) || !moveTo(p.stderrWrite, 2))
        err = errno;
    else if (p.workingDirectory && chdir(p.workingDirectory) != 0)
        err = errno;
    else {
        execve(p.path, p.argv, p.envp);
        err = errno;
    }
    while (::write(execErrorWrite, &err, sizeof err) < 0 && errno == EINTR) {}
    _exit(127);
}

[[noreturn]] void intermediary(const Plan& plan)
{
    Plan p = plan;
    resetSignals(false);
    int keep[5] = {p.stdinRead, p.stdoutWrite, p.stderrWrite, p.reportWrite, p.controlRead};
    std::sort(keep, keep + 5);
    closeAllExcept(keep, 5, p.maxFd);
    for (int* fd : {&p.stdinRead, &p.stdoutWrite, &p.stderrWrite, &p.reportWrite, &p.controlRead})
        lift(*fd);
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    int execPipe[2];
    if (pipe2(execPipe, O_CLOEXEC) != 0) {
        send(p.reportWrite, Message::NotStarted, errno);
        _exit(0);
    }
    lift(execPipe[0]);
    lift(execPipe[1]);
    // vfork: the intermediary is single-threaded and only waits until the tool has exec'd (or
    // failed to), and no page tables are copied a second time.
    const pid_t tool = vfork();
    if (tool == 0) {
        ::close(execPipe[0]);
        runTool(p, execPipe[1]);
    }
    if (tool < 0) {
        send(p.reportWrite, Message::NotStarted, errno);
        _exit(0);
    }
    // Both sides set the group, so it exists before either goes on.
    setpgid(tool, tool);
    ::close(execPipe[1]);
    ::close(p.stdinRead);
    ::close(p.stdoutWrite);
    ::close(p.stderrWrite);

    int execError = 0;
    ssize_t got;
    while ((got = ::read(execPipe[0], &execError, sizeof execError)) < 0 && errno == EINTR) {}
    ::close(execPipe[0]);
    int toolStatus = 0;
    bool toolReaped = false;
    if (got == ssize_t(sizeof execError)) {
        while (::waitpid(tool, &toolStatus, 0) < 0 && errno == EINTR) {}
        send(p.reportWrite, Message::NotStarted, execError);
        _exit(0);
    }
    send(p.reportWrite, Message::Started, tool);

    const int pidfd = pidfdOpen(tool);
    bool timedOut = false;
    while (!toolReaped) {
        const int64_t left = p.deadlineMs - monotonicMs();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[2] = {{p.controlRead, POLLIN, 0}, {pidfd, POLLIN, 0}};
        const int wait = pidfd >= 0 ? int(std::min<int64_t>(left, 60'000)) : int(std::min<int64_t>(left, kPollStepMs));
        const int pr = ::poll(fds, pidfd >= 0 ? 2 : 1, wait);
        if (pr > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            // The caller never writes: readable means its end closed, so nobody waits for the
            // answer any more. End it all as at the deadline.
            timedOut = true;
            break;
        }
        reapChildren(tool, &toolStatus, &toolReaped);
    }
    endEverything(tool, &toolStatus, &toolReaped);
    if (pidfd >= 0)
        ::close(pidfd);
    send(p.reportWrite, Message::Finished, toolStatus, timedOut ? 1 : 0);
    _exit(0);
}

// --- The caller's side ------------------------------------------------------------------------

// Reads what is there without blocking and passes it on within the cap; false at the end of the
// stream (or a hard error).
bool drain(int fd, const std::function<void(std::string_view)>& sink, std::size_t cap, std::size_t& taken, bool& truncated)
{
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got > 0) {
            const std::size_t take = std::min<std::size_t>(cap - std::min(cap, taken), std::size_t(got));
            if (take > 0 && sink)
                sink(std::string_view(buf, take));
            taken += take;
            if (take < std::size_t(got))
                truncated = true;
            continue;
        }
        if (got == 0)
            return false;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

bool holdsNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// The tool as the caller's own child (Spec::asOwnChild): spawned from this process in a group of
// its own, its streams read here while this thread keeps the deadline and the stop.
Outcome runOwnChild(const Spec& spec, char* const* argv, char* const* envp, int& stdinRead, int& stdoutWrite, int& stderrWrite,
    int stdoutRead, int stderrRead)
{
    Outcome result;
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&files, stdinRead, 0);
    posix_spawn_file_actions_adddup2(&files, stdoutWrite, 1);
    posix_spawn_file_actions_adddup2(&files, stderrWrite, 2);
    // Nothing of this process's beyond the three streams reaches the tool.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    if (!spec.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&files, spec.workingDirectory.c_str());
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, short(POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
    pid_t tool = -1;
    const int spawned = posix_spawn(&tool, spec.path.c_str(), &files, &attributes, argv, envp);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // The tool's ends are the tool's alone: its streams end when it does.
    closeFd(stdinRead);
    closeFd(stdoutWrite);
    closeFd(stderrWrite);
    if (spawned != 0) {
        result.errorText = std::strerror(spawned);
        return result;
    }
    result.started = true;
    if (spec.onStarted)
        spec.onStarted();

    const int64_t deadline = monotonicMs() + std::max<int64_t>(0, int64_t(spec.timeout.count()));
    const int pidfd = pidfdOpen(tool);
    const std::size_t cap = spec.maxOutputBytes;
    std::size_t outTaken = 0, errTaken = 0;
    bool outOpen = true, errOpen = stderrRead >= 0;
    int status = 0;
    bool reaped = false;
    bool ended = false; // the deadline or the stop came first
    int64_t graceEnd = 0, sweepEnd = 0;
    const auto reap = [&] {
        pid_t w;
        while ((w = ::waitpid(tool, &status, WNOHANG)) < 0 && errno == EINTR) {}
        if (w == tool || (w < 0 && errno == ECHILD))
            reaped = true;
    };
    while (!reaped) {
        const int64_t now = monotonicMs();
        if (!ended && (now >= deadline || spec.stop.stop_requested())) {
            ended = true;
            (spec.stop.stop_requested() ? result.stopped : result.timedOut) = true;
            ::kill(-tool, SIGTERM);
            graceEnd = now + kGraceMs;
            sweepEnd = graceEnd + kSweepLimitMs;
        } else if (ended && now >= graceEnd) {
            ::kill(-tool, SIGKILL);
            if (now >= sweepEnd)
                break; // it cannot be ended from here; it is left to end on its own
        }
        pollfd fds[3];
        int n = 0;
        if (outOpen)
            fds[n++] = {stdoutRead, POLLIN, 0};
        if (errOpen)
            fds[n++] = {stderrRead, POLLIN, 0};
        if (pidfd >= 0)
            fds[n++] = {pidfd, POLLIN, 0};
        const int64_t until = ended ? std::min<int64_t>(graceEnd > now ? graceEnd - now : kPollStepMs, kPollStepMs * 5) : deadline - now;
        const int step = pidfd < 0 ? kPollStepMs : spec.stop.stop_possible() ? kStopPollMs : 1000;
        if (::poll(fds, nfds_t(n), int(std::clamp<int64_t>(until, 1, step))) < 0 && errno != EINTR)
            sleepMs(kPollStepMs);
        if (outOpen)
            outOpen = drain(stdoutRead, spec.onOutput, cap, outTaken, result.outputTruncated);
        if (errOpen)
            errOpen = drain(stderrRead, spec.onError, cap, errTaken, result.outputTruncated);
        reap();
    }
    if (pidfd >= 0)
        ::close(pidfd);
    // What the tool wrote before it ended.
    if (outOpen)
        drain(stdoutRead, spec.onOutput, cap, outTaken, result.outputTruncated);
    if (errOpen)
        drain(stderrRead, spec.onError, cap, errTaken, result.outputTruncated);
    if (ended || !reaped)
        return result;
    if (WIFEXITED(status)) {
        result.exitedNormally = true;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

} // namespace

Outcome run(const Spec& spec)
{
    Outcome result;
    if (spec.argv.empty() || holdsNul(spec.path) || holdsNul(spec.workingDirectory)
        || std::any_of(spec.argv.begin(), spec.argv.end(), holdsNul)) {
        // A program sees its arguments as C strings: the byte would cut the argument short.
        result.errorText = spec.argv.empty() ? "no program name" : "an argument holds a NUL byte";
        return result;
    }
    std::vector<char*> argv;
    argv.reserve(spec.argv.size() + 1);
    for (const std::string& s : spec.argv)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);

    Pipe in, out, err, report, control;
    bool opened = in.open() && out.open() && report.open() && control.open();
    // Joined streams: the tool's standard error is a second descriptor of the output pipe.
    if (opened && spec.errorIntoOutput)
        opened = (err.writeEnd() = fcntl(out.writeEnd(), F_DUPFD_CLOEXEC, 0)) >= 0;
    else if (opened)
        opened = err.open();
    if (!opened) {
        result.errorText = std::strerror(errno);
        return result;
    }
    closeFd(in.writeEnd()); // the tool reads an empty standard input
    for (int fd : {out.readEnd(), err.readEnd(), report.readEnd()})
        if (fd >= 0)
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);

    if (spec.asOwnChild) {
        // The streams go onto 0, 1 and 2 in the tool; one already there would keep its
        // close-on-exec mark, so each is moved out of the way first.
        for (int* fd : {&in.readEnd(), &out.writeEnd(), &err.writeEnd()})
            lift(*fd);
        const Outcome own = runOwnChild(spec, argv.data(), spec.environment ? spec.environment : environ, in.readEnd(), out.writeEnd(),
            err.writeEnd(), out.readEnd(), err.readEnd());
        return own;
    }

    Plan plan;
    plan.path = spec.path.c_str();
    plan.argv = argv.data();
    plan.envp = spec.environment ? spec.environment : environ;
    plan.workingDirectory = spec.workingDirectory.empty() ? nullptr : spec.workingDirectory.c_str();
    plan.deadlineMs = monotonicMs() + std::max<int64_t>(0, int64_t(spec.timeout.count()));
    plan.stdinRead = in.readEnd();
    plan.stdoutWrite = out.writeEnd();
    plan.stderrWrite = err.writeEnd();
    plan.reportWrite = report.writeEnd();
    plan.controlRead = control.readEnd();
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY)
        plan.maxFd = int(std::min<rlim_t>(lim.rlim_cur, 1 << 20));

    const pid_t pid = fork();
    if (pid == 0)
        intermediary(plan);
    const int forkError = errno;
    closeFd(in.readEnd());
    closeFd(out.writeEnd());
    closeFd(err.writeEnd());
    closeFd(report.writeEnd());
    closeFd(control.readEnd());
    if (pid < 0) {
        result.errorText = std::strerror(forkError);
        return result;
    }

    // The intermediary keeps the deadline; this side waits for it with a margin above the
    // longest it can take, and ends it and the tool's group itself should it ever pass.
    const int64_t backstop = plan.deadlineMs + kGraceMs + kSweepLimitMs + 2000;
    const int pidfd = pidfdOpen(pid);
    const std::size_t cap = spec.maxOutputBytes;
    std::size_t outTaken = 0, errTaken = 0;
    std::string reportBytes;
    const std::function<void(std::string_view)> toReport = [&](std::string_view b) { reportBytes.append(b); };
    bool outOpen = true, errOpen = err.readEnd() >= 0, reportOpen = true;
    bool reaped = false, forced = false, stopSent = false;
    int status = 0;
    pid_t tool = -1;
    auto readReport = [&] {
        bool ignored = false;
        std::size_t reportTaken = reportBytes.size();
        reportOpen = drain(report.readEnd(), toReport, 1024, reportTaken, ignored) && reportOpen;
        if (tool < 0 && reportBytes.size() >= sizeof(Message)) {
            Message m;
            std::memcpy(&m, reportBytes.data(), sizeof m);
            if (m.kind == Message::Started) {
                tool = pid_t(m.a);
                if (spec.onStarted)
                    spec.onStarted();
            }
        }
    };
    while (!reaped) {
        pollfd fds[4];
        int n = 0;
        if (outOpen)
            fds[n++] = {out.readEnd(), POLLIN, 0};
        if (errOpen)
            fds[n++] = {err.readEnd(), POLLIN, 0};
        if (reportOpen)
            fds[n++] = {report.readEnd(), POLLIN, 0};
        if (pidfd >= 0)
            fds[n++] = {pidfd, POLLIN, 0};
        const int64_t left = backstop - monotonicMs();
        if (left <= 0 && !forced) {
            ::kill(pid, SIGKILL);
            if (tool > 0)
                ::kill(-tool, SIGKILL);
            forced = true;
        }
        if (!stopSent && spec.stop.stop_requested()) {
            // Closing its end of the control pipe tells the intermediary to end it all.
            closeFd(control.writeEnd());
            stopSent = true;
        }
        const int step = pidfd < 0 ? kPollStepMs : spec.stop.stop_possible() && !stopSent ? kStopPollMs : 1000;
        const int pr = ::poll(fds, nfds_t(n), int(std::clamp<int64_t>(left, 1, step)));
        if (pr < 0 && errno != EINTR)
            sleepMs(kPollStepMs);
        if (outOpen)
            outOpen = drain(out.readEnd(), spec.onOutput, cap, outTaken, result.outputTruncated);
        if (errOpen)
            errOpen = drain(err.readEnd(), spec.onError, cap, errTaken, result.outputTruncated);
        if (reportOpen)
            readReport();
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid || (w < 0 && errno == ECHILD))
            reaped = true;
    }
    if (pidfd >= 0)
        ::close(pidfd);
    // Everything the tool started is gone now; take what is still in the pipes.
    if (outOpen)
        drain(out.readEnd(), spec.onOutput, cap, outTaken, result.outputTruncated);
    if (errOpen)
        drain(err.readEnd(), spec.onError, cap, errTaken, result.outputTruncated);
    readReport();

    Message finished;
    bool sawFinished = false;
    for (std::size_t off = 0; off + sizeof(Message) <= reportBytes.size(); off += sizeof(Message)) {
        Message m;
        std::memcpy(&m, reportBytes.data() + off, sizeof m);
        if (m.kind == Message::Started) {
            result.started = true;
        } else if (m.kind == Message::NotStarted) {
            result.errorText = std::strerror(m.a);
        } else if (m.kind == Message::Finished) {
            finished = m;
            sawFinished = true;
        }
    }
    if (!result.started) {
        if (result.errorText.empty())
            result.errorText = "the tool could not be started";
        return result;
    }
    if (!sawFinished) {
        // The intermediary itself was ended (killed from outside, or by the backstop): take the
        // tool's group along, and give no exit status.
        if (tool > 0)
            ::kill(-tool, SIGKILL);
        result.timedOut = true;
        result.errorText = "the tool's supervisor ended before the tool";
        return result;
    }
    if (finished.b != 0) {
        // Ended by the deadline or the stop: no exit status counts.
        (stopSent ? result.stopped : result.timedOut) = true;
        return result;
    }
    if (WIFEXITED(finished.a)) {
        result.exitedNormally = true;
        result.exitCode = WEXITSTATUS(finished.a);
    } else if (WIFSIGNALED(finished.a)) {
        result.signal = WTERMSIG(finished.a);
    }
    return result;
}

std::string overdueText(const std::string& program, std::chrono::milliseconds deadline)
{
    const long long ms = deadline.count();
    std::string spoken;
    if (ms >= 60'000 && ms % 60'000 == 0) {
        spoken = std::to_string(ms / 60'000) + " min";
    } else if (ms % 1000 == 0) {
        spoken = std::to_string(ms / 1000) + " s";
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f s", double(ms) / 1000.0);
        spoken = buf;
    }
    const size_t slash = program.rfind('/');
    return program.substr(slash == std::string::npos ? 0 : slash + 1) + " did not finish within " + spoken + " and was ended";
}

} // namespace sz::child
