#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace sz {

// Running applications of the user's session, looked up by process identifier.
//
// On Linux "an application" is what ProcessTable::isGraphicalApplication says: a process of the
// current user that runs in the graphical session and has no controlling terminal.
class RunningApps {
public:
    struct App {
        qint32 processIdentifier = 0;
        QString name;           // the command name
        QString iconName;       // its desktop entry's icon (a theme name, or a "file://" URL), else "application-x-executable"
        QString executablePath; // the program file it runs, links resolved; empty when unknown
        quint64 startTime = 0;  // clock ticks after boot: with the identifier it names one process
    };
    enum class TerminationResult { Requested, NoSuchProcess, Denied };

    virtual ~RunningApps() = default;
    // The running application with that identifier; nothing for any other process.
    virtual std::optional<App> application(qint32 pid) const = 0;
    // Every running application of the user, in process-identifier order.
    virtual QList<App> applications() const { return {}; }
    // The standard termination request (SIGTERM), never a forced kill, to the process `app`
    // describes: NoSuchProcess once its identifier names a process that started later.
    virtual TerminationResult requestTermination(const App& app) = 0;

    static RunningApps& shared();
    static void setShared(RunningApps* apps); // nullptr restores the machine's
};

class ProcRunningApps final : public RunningApps {
public:
    // `procRoot` is "/proc" except in tests.
    explicit ProcRunningApps(QString procRoot = QStringLiteral("/proc")) : m_proc(std::move(procRoot)) {}
    std::optional<App> application(qint32 pid) const override;
    QList<App> applications() const override;
    TerminationResult requestTermination(const App& app) override;

private:
    QString m_proc;
};

} // namespace sz
