#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace sz {

// One run of the program for one settings file. Two runs over the same settings and data lose
// each other's changes (whichever writes last wins), so a second start hands its request to the
// first, which shows its window, and ends without touching anything.
//
// The run that holds an exclusive lock on a file in the user's runtime folder is the first; the
// kernel drops the lock with the process, so a run that crashed leaves nothing that stops the
// next. The lock is named after the settings file (not the session): two sessions of the same
// user share the settings and so share the one run, while a test's private home has its own.
// Beside the lock the first listens on a local socket, in the same owner-only folder, for the
// second start's request.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Role {
        First,       // this run holds the lock and takes requests
        Second,      // another run holds it
        Unavailable, // no lock could be made (no usable runtime folder): this run goes on alone
    };

    // Claims the run for `settingsFile` in `runtimeFolder` (empty: the user's runtime folder).
    explicit SingleInstance(const QString& settingsFile, const QString& runtimeFolder = {}, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Role role() const { return m_role; }
    // Why the role is Unavailable.
    QString problem() const { return m_problem; }
    QString lockPath() const { return m_lockPath; }
    QString socketPath() const { return m_socketPath; }

    // A second start: asks the first to show its window. Blocks at most `timeoutMs`; whether the
    // first took the request. The first may still be building its window: the request waits in
    // the socket until it reads it.
    bool askFirstToShow(int timeoutMs) const;

signals:
    // The first run: a second start asked for the window (on the main thread).
    void showRequested();

private:
    void takeRequests();

    Role m_role = Role::Unavailable;
    QString m_problem;
    QString m_lockPath;
    QString m_socketPath;
    int m_lockFd = -1;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace sz
