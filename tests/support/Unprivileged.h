#pragma once

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sz::test {

// The user runUnprivileged runs as.
inline uid_t unprivilegedUid() { return ::geteuid() == 0 ? uid_t(65534) : ::getuid(); }

// Runs `op` as an unprivileged user when the test runs as root (root ignores permissions), so a
// removal that a folder's mode forbids fails for real either way: in a child process that gives
// `tree` and everything below it to "nobody" and becomes that user. Returns what `op` returned.
inline QByteArray runUnprivileged(const QString& tree, const std::function<QByteArray()>& op)
{
    if (::geteuid() != 0)
        return op();
    const uid_t nobody = unprivilegedUid();
    QDirIterator it(tree, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    ::lchown(QFile::encodeName(tree).constData(), nobody, nobody);
    while (it.hasNext())
        ::lchown(QFile::encodeName(it.next()).constData(), nobody, nobody);
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(3);
        const QByteArray out = op();
        const ssize_t n = ::write(fds[1], out.constData(), static_cast<size_t>(out.size()));
        ::_exit(n == out.size() ? 0 : 4);
    }
    ::close(fds[1]);
    QByteArray got;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        got.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return got;
}

} // namespace sz::test
