/*
 * Builds a self-contained machine for the maintenance manager: a temporary folder tree, a fake
 * clock, and fakes for the process runner, the admin helper and authentication. A test prepares
 * files and queued answers first, then passes services() to a MaintenanceManager. Each tool run
 * goes through the runner's lambda, which calls onRun, looks the command line up in answers and
 * moves the clock. What the manager gives back arrives in reports through the notification center,
 * and in errorReports and unlocked through callbacks.
 */
#pragma once

#include "core/CleanupReport.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/PowerSupply.h"
#include "support/FakeAdminShell.h"
#include "support/FakeAuthenticator.h"
#include "support/FakeProcessRunner.h"
#include "support/TestEnvironment.h"
#include "tools/maintenance/MaintenanceManager.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>

namespace sz::test {

using namespace sz::maintenance;

// A temporary machine: which tools exist, what they answer (the clock moves by each tool's run
// time), the helper's answer, and a recorder of reports, error reports and achievements.
struct MaintenanceFixture {
    // Has to stay the first member: the initialiser of power calls powerRoot(), which reads
    // tmp.path(), and members are initialised in the order they are declared.
    QTemporaryDir tmp;
    FakeClock clock;
    Defaults defaults;
    NotificationCenter center;
    FakeAdminShell admin;
    FakeAuthenticator auth;
    QSet<QString> executables;
    // Guards answers and errorReports, which the service callbacks and the test's own calls both
    // touch.
    std::mutex mutex;
    QList<CleanupReport> reports;
    QList<QStringList> errorReports; // tool, phase, error
    QList<AchievementID> unlocked;
    NotificationCenter::Token token;

    // What a tool run answers: keyed by "program arg arg".
    struct Answer {
        ProcessResult result;
        qint64 runMs = 0;
    };
    // Like mutex, clock and onRun, declared before runner, whose lambda uses them through this;
    // they are therefore built before it and destroyed after it.
    QHash<QString, QList<Answer>> answers; // taken in order; the last one repeats
    std::function<void(const QString& command)> onRun;
    FakeProcessRunner runner{[this](const QString& program, const QStringList& args) {
        // Arguments are joined with single spaces, so a key has to be spelled exactly so:
        // "/usr/bin/tracker3" with {"reset", "--filesystem"} is found under "/usr/bin/tracker3
        // reset --filesystem".
        const QString key = (QStringList{program} + args).join(QLatin1Char(' '));
        // Called before the mutex is taken, so a hook may block, as a test's gate does, or call
        // answer() itself without deadlocking on this non-recursive mutex.
        if (onRun)
            onRun(key);
        std::lock_guard g(mutex);
        auto it = answers.find(key);
        // A command nobody queued an answer for behaves like a program that could not be started,
        // not like one that succeeded with empty output.
        if (it == answers.end() || it->isEmpty())
            return FakeProcessRunner::notStarted();
        // With A and B queued, the first run takes A and leaves B; the second and every later run
        // copy B, because a single remaining answer is read without being removed.
        const Answer a = it->size() > 1 ? it->takeFirst() : it->first();
        clock.advanceMs(a.runMs);
        return a.result;
    }};

    MaintenanceFixture()
    {
        QDir().mkpath(applications());
        QDir().mkpath(powerRoot());
        token = center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            // A notification whose object carries no report is passed over, so reports.size()
            // counts real reports and not notifications.
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
        // A machine with every Linux tool of the table.
        executables = {QStringLiteral("/usr/bin/systemd-tmpfiles"), QStringLiteral("/usr/sbin/logrotate"),
            QStringLiteral("/usr/bin/resolvectl"), QStringLiteral("/usr/bin/update-desktop-database"), QStringLiteral("/usr/bin/tracker3")};
    }

    QString root() const { return tmp.path(); }
    QString applications() const { return root() + QStringLiteral("/share/applications"); }
    QString statusFile() const { return root() + QStringLiteral("/logrotate.status"); }
    QString powerRoot() const { return root() + QStringLiteral("/power"); }
    SysfsPowerSupply power{powerRoot()};

    // The result holds pointers to this fixture's members and lambdas that capture this, so the
    // fixture has to outlive the manager. Tests declare the fixture first, which destroys the
    // manager first.
    MaintenanceServices services()
    {
        MaintenanceServices s;
        s.runner = &runner;
        s.admin = &admin;
        s.authenticator = &auth;
        s.defaults = &defaults;
        s.center = &center;
        s.clock = &clock;
        // Looks in the set at the time of the call, so a program removed from executables counts
        // as missing even if services() was called earlier.
        s.isExecutable = [this](const QString& p) { return executables.contains(p); };
        s.reportError = [this](const QString& tool, const QString& phase, const QString& error) {
            std::lock_guard g(mutex);
            errorReports << QStringList{tool, phase, error};
        };
        s.unlock = [this](AchievementID id) { unlocked << id; };
        s.systemVersionText = QStringLiteral("TestOS 1.0");
        s.logrotateStatusPath = statusFile();
        s.userApplicationsDir = applications();
        s.powerSupply = &power;
        return s;
    }

    // Appends to the command's queue instead of replacing it: calling this twice for one command
    // scripts two successive runs.
    void answer(const QString& command, ProcessResult r, qint64 runMs = 0)
    {
        std::lock_guard g(mutex);
        answers[command] << Answer{std::move(r), runMs};
    }
    // started is set as well, which keeps this apart from the result of a program that never ran.
    static ProcessResult timedOut()
    {
        ProcessResult r;
        r.started = true;
        r.timedOut = true;
        return r;
    }

    void touch(const QString& path, const QDateTime& mtime)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        // Closing flushes the buffered byte. If that write came after utimensat, it would set the
        // modification time back to the present.
        f.close();
        const qint64 ms = mtime.toMSecsSinceEpoch();
        // Access and modification time get the same value, split into seconds and nanoseconds:
        // 1500 ms becomes 1 s and 500 * 1000000 = 500000000 ns.
        const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    }
    void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    int reportsWithPhase(const QString& phase)
    {
        std::lock_guard g(mutex);
        int n = 0;
        // Index 1 is the phase, since each entry is stored as tool, phase, error.
        for (const QStringList& r : errorReports)
            n += r[1] == phase ? 1 : 0;
        return n;
    }
};

} // namespace sz::test
