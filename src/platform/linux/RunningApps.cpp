#include "platform/RunningApps.h"

#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz {

namespace {
std::atomic<RunningApps*> g_shared{nullptr};

QByteArray readSmall(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(1 << 20);
}
} // namespace

RunningApps& RunningApps::shared()
{
    static ProcRunningApps system;
    RunningApps* r = g_shared.load(std::memory_order_acquire);
    return r ? *r : system;
}

void RunningApps::setShared(RunningApps* apps) { g_shared.store(apps, std::memory_order_release); }

std::optional<RunningApps::App> ProcRunningApps::application(qint32 pid) const
{
    if (pid <= 0)
        return std::nullopt;
    const QString dir = m_proc + QLatin1Char('/') + QString::number(pid);
    struct stat st {};
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || st.st_uid != ::getuid())
        return std::nullopt;

    // "pid (comm) state ppid pgrp session tty_nr ..."; comm may hold spaces and parentheses.
    const QByteArray stat = readSmall(dir + QStringLiteral("/stat"));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
    if (rest.size() < 5)
        return std::nullopt;
    bool ok = false;
    const qlonglong tty = rest.at(4).toLongLong(&ok);
    if (!ok || tty != 0)
        return std::nullopt;

    const QByteArray env = readSmall(dir + QStringLiteral("/environ"));
    bool graphical = false;
    for (const QByteArray& var : env.split('\0'))
        if (var.startsWith("DISPLAY=") || var.startsWith("WAYLAND_DISPLAY=")) {
            graphical = true;
            break;
        }
    if (!graphical)
        return std::nullopt;

    App app;
    app.processIdentifier = pid;
    app.name = ProcessTable(m_proc).name(pid);
    app.iconName = QStringLiteral("application-x-executable");
    app.executablePath = QFileInfo(dir + QStringLiteral("/exe")).symLinkTarget();
    return app;
}

QList<RunningApps::App> ProcRunningApps::applications() const
{
    QList<qint32> pids;
    for (const QString& name : QDir(m_proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint32 pid = name.toInt(&ok);
        if (ok && pid > 0)
            pids << pid;
    }
    std::sort(pids.begin(), pids.end());
    QList<App> apps;
    for (qint32 pid : pids)
        if (auto app = application(pid))
            apps << *app;
    return apps;
}

RunningApps::TerminationResult ProcRunningApps::requestTermination(qint32 pid)
{
    if (pid <= 0)
        return TerminationResult::NoSuchProcess;
    if (::kill(pid, SIGTERM) == 0)
        return TerminationResult::Requested;
    return errno == ESRCH ? TerminationResult::NoSuchProcess : TerminationResult::Denied;
}

} // namespace sz
