#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace sz {

namespace {

std::atomic<ProcessRunner*> g_shared{nullptr};

qint64 monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

struct Pipe {
    int fd[2] = {-1, -1};
    bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void closeRead() { if (fd[0] >= 0) ::close(fd[0]); fd[0] = -1; }
    void closeWrite() { if (fd[1] >= 0) ::close(fd[1]); fd[1] = -1; }
    ~Pipe() { closeRead(); closeWrite(); }
};

} // namespace

ProcessRunner& ProcessRunner::shared()
{
    static SystemProcessRunner system;
    ProcessRunner* r = g_shared.load(std::memory_order_acquire);
    return r ? *r : system;
}

void ProcessRunner::setShared(ProcessRunner* runner) { g_shared.store(runner, std::memory_order_release); }

QString ProcessRunner::findExecutable(const QString& name, const QStringList& extraDirectories)
{
    if (name.isEmpty())
        return {};
    auto executable = [](const QString& path) {
        const QFileInfo fi(path);
        return fi.isFile() && fi.isExecutable();
    };
    if (name.contains(QLatin1Char('/')))
        return executable(name) ? name : QString();
    QStringList dirs = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs += extraDirectories;
    for (const QString& d : dirs) {
        const QString candidate = QDir(d).filePath(name);
        if (executable(candidate))
            return candidate;
    }
    return {};
}

ProcessResult SystemProcessRunner::run(const QString& program, const QStringList& arguments, const Options& options)
{
    ProcessResult result;
    const QString path = findExecutable(program);
    if (path.isEmpty()) {
        result.errorText = QStringLiteral("executable not found: ") + program;
        return result;
    }

    Pipe out, err, in;
    if (!out.open() || !err.open() || !in.open()) {
        result.errorText = QString::fromLocal8Bit(std::strerror(errno));
        return result;
    }
    in.closeWrite(); // the child reads an empty standard input

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    const QByteArray wd = QFile::encodeName(options.workingDirectory);
    if (!wd.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, wd.constData());

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD, SIGQUIT})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray exe = QFile::encodeName(path);
    std::vector<QByteArray> storage;
    storage.reserve(size_t(arguments.size()) + 1);
    storage.push_back(QFile::encodeName(program));
    for (const QString& a : arguments)
        storage.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.constData(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    in.closeRead();
    out.closeWrite();
    err.closeWrite();
    if (rc != 0) {
        result.errorText = QString::fromLocal8Bit(std::strerror(rc));
        return result;
    }
    result.started = true;

    const qint64 deadline = monotonicMs() + qint64(options.timeout.count());
    bool outOpen = true, errOpen = true;
    char buf[65536];
    while (outOpen || errOpen) {
        pollfd fds[2];
        int n = 0;
        if (outOpen)
            fds[n++] = {out.fd[0], POLLIN, 0};
        if (errOpen)
            fds[n++] = {err.fd[0], POLLIN, 0};
        const qint64 left = deadline - monotonicMs();
        if (left <= 0) {
            result.timedOut = true;
            break;
        }
        const int pr = ::poll(fds, nfds_t(n), int(std::min<qint64>(left, 1000)));
        if (pr < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < n; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
            const bool isOut = fds[i].fd == out.fd[0];
            if (got > 0) {
                (isOut ? result.standardOutput : result.standardError).append(buf, int(got));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                (isOut ? outOpen : errOpen) = false;
            }
        }
    }

    if (result.timedOut) {
        ::kill(-pid, SIGTERM);
        ::usleep(200 * 1000);
        ::kill(-pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Whatever the tool left running in its group after it ended goes with it.
    if (result.timedOut)
        ::kill(-pid, SIGKILL);
    if (WIFEXITED(status)) {
        result.exitedNormally = true;
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

} // namespace sz
