#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace sz {

// One run of the program for one settings file. Two runs over the same settings and data lose
// each other's changes (whichever writes last wins), so a second start hands its request to the
// first, which shows its window, and ends without touching anything.
//
// The run that holds an exclusive lock on a file beside the settings file ("<file>.lock") is the
// first. The lock belongs to the settings file itself, not to the session or its runtime folder:
// two starts that see different runtime folders (or none), from any session of the user, still
// meet at the one lock, while a test's private home has its own. The kernel drops the lock with
// the process, so a run that crashed leaves nothing that stops the next.
//
// The lock only decides; the first is reached over a local socket in an owner-only folder of the
// runtime folder, and the lock file says where: the first writes its process id and the socket's
// path into it (or that it has no socket, and why), so a second start that sees another runtime
// folder still finds it. The socket stays while the run lives: a request that cannot be taken at
// once (no descriptor free) waits in the socket and is taken once one is. Of the connections
// taken, only a few that have not sent their line yet are held, each for a few seconds (the
// oldest goes first to make room for a newer one), so that another program of the user that
// opens connections by the thousand and holds them never takes the descriptors this run needs.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Role {
        First,       // this run holds the lock and takes requests
        Second,      // another run holds it
        Unavailable, // no lock could be made beside the settings file: this run goes on alone
    };
    // How a second start's request ended.
    enum class Handover {
        Shown,       // the first took it and shows its window
        NoAnswer,    // the first did not answer in time (stopped, or too busy to take it)
        Unreachable, // the first cannot be reached: it has no socket, or none that can be found
    };

    // Claims the run for `settingsFile`; the socket goes in `runtimeFolder` (empty: the user's
    // runtime folder).
    explicit SingleInstance(const QString& settingsFile, const QString& runtimeFolder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Role role() const { return m_role; }
    // Why the role is Unavailable, or why the first cannot be reached by a second start.
    QString problem() const { return m_problem; }
    QString lockPath() const { return m_lockPath; }
    // The first: where it listens (empty when it cannot). A second start: where it would ask
    // when the first has not said where it listens.
    QString socketPath() const { return m_socketPath; }

    // A second start: asks the first to show its window. Blocks at most `timeoutMs`. The first
    // may still be building its window: the request waits in the socket until it reads it.
    Handover askFirstToShow(int timeoutMs) const;
    // A second start, after asking: the first run's process id (0 when it did not say) and why
    // it cannot be reached (empty when it did not say).
    qint64 firstProcessId() const;
    QString firstProblem() const;

signals:
    // The first run: a second start asked for the window (on the main thread).
    void showRequested();

private:
    struct Listener;
    struct Record;

    void listen(const QString& runtimeFolder, const QString& name);
    void writeRecord() const;
    Record readRecord() const;
    void takeRequest(qintptr descriptor);

    Role m_role = Role::Unavailable;
    QString m_problem;
    QString m_lockPath;
    QString m_socketPath;
    int m_lockFd = -1;
    std::unique_ptr<Listener> m_listener;
};

} // namespace sz
