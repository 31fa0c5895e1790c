#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace sz::test {

// A folder laid out as /proc for ProcessTable and what reads through it: each process a folder
// with the files the kernel writes, as the test describes them. The test user owns every one.
class FakeProcRoot {
public:
    QString path() const { return m_root.path() + QStringLiteral("/proc"); }

    struct Process {
        QString comm = QStringLiteral("app");
        char state = 'S';
        qint64 ppid = 1;
        qint64 terminal = 0; // tty_nr
        quint64 startTime = 4242;
        QList<QByteArray> environment = {"HOME=/home/user"};
        QByteArray cgroup;            // the file's text; none written when empty
        QString exe;                  // the target of the exe link; none made when empty
        quint64 utime = 0, stime = 0; // fields 14 and 15, in clock ticks
        qint64 residentPages = 0;     // field 24
        std::optional<qint64> vmRSS;  // the status file's VmRSS in KiB; no status file when unset
    };

    // A stat line as the kernel writes it (52 fields).
    static QByteArray statLine(qint64 pid, const Process& p)
    {
        QList<QByteArray> f(52 - 2, "0");
        f[3 - 3] = QByteArray(1, p.state);
        f[4 - 3] = QByteArray::number(p.ppid);
        f[7 - 3] = QByteArray::number(p.terminal);
        f[14 - 3] = QByteArray::number(p.utime);
        f[15 - 3] = QByteArray::number(p.stime);
        f[22 - 3] = QByteArray::number(p.startTime);
        f[24 - 3] = QByteArray::number(p.residentPages);
        return QByteArray::number(pid) + " (" + p.comm.toUtf8() + ") " + f.join(' ') + '\n';
    }

    void add(qint64 pid, const Process& p)
    {
        const QString dir = path() + QLatin1Char('/') + QString::number(pid);
        ASSERT_TRUE(QDir().mkpath(dir));
        write(dir + QStringLiteral("/stat"), statLine(pid, p));
        write(dir + QStringLiteral("/environ"), p.environment.join('\0') + '\0');
        write(dir + QStringLiteral("/cmdline"), p.comm.toUtf8() + '\0');
        if (p.vmRSS)
            write(dir + QStringLiteral("/status"),
                "Name:\t" + p.comm.toUtf8() + "\nState:\tS (sleeping)\nPid:\t" + QByteArray::number(pid) + "\nVmPeak:\t   99999 kB\nVmRSS:\t"
                    + QByteArray::number(*p.vmRSS).rightJustified(8) + " kB\nRssAnon:\t     100 kB\nThreads:\t1\n");
        if (!p.cgroup.isEmpty())
            write(dir + QStringLiteral("/cgroup"), p.cgroup);
        if (!p.exe.isEmpty()) {
            ASSERT_TRUE(QFile::link(p.exe, dir + QStringLiteral("/exe")));
        }
    }

    // The seconds since boot (/proc/uptime), as the kernel writes them: to the hundredth.
    void setUptime(double seconds)
    {
        ASSERT_TRUE(QDir().mkpath(path()));
        write(path() + QStringLiteral("/uptime"), QByteArray::number(seconds, 'f', 2) + " 0.00\n");
    }
    // The boot's time in seconds since the epoch (/proc/stat's btime, among the lines around it).
    void setBootTime(qint64 secondsSinceEpoch)
    {
        ASSERT_TRUE(QDir().mkpath(path()));
        write(path() + QStringLiteral("/stat"),
            "cpu  100 0 100 1000 0 0 0 0 0 0\nintr 0\nctxt 0\nbtime " + QByteArray::number(secondsSinceEpoch) + "\nprocesses 1\n");
    }

private:
    static void write(const QString& file, const QByteArray& text)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(text), text.size());
    }

    QTemporaryDir m_root;
};

} // namespace sz::test
