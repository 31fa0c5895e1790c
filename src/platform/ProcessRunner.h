#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace sz {

// The outcome of one child process.
struct ProcessResult {
    bool started = false;       // the executable could be launched
    bool timedOut = false;      // the time-out ended the process group
    bool exitedNormally = false; // it called exit (rather than dying of a signal)
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText;          // why it could not be started, when it could not
};

// Runs command-line tools: an executable and an argument list, never a shell line. Each run
// gets its own process group, so a time-out ends the tool and everything it started. Safe to
// call from any thread; a call blocks its thread until the tool has ended, so never call it on
// the main thread.
class ProcessRunner {
public:
    struct Options {
        std::chrono::milliseconds timeout{std::chrono::seconds(60)};
        QString workingDirectory;
    };

    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const QString& program, const QStringList& arguments, const Options& options) = 0;
    ProcessResult run(const QString& program, const QStringList& arguments) { return run(program, arguments, Options{}); }

    // The machine's runner, or the one a test installed.
    static ProcessRunner& shared();
    static void setShared(ProcessRunner* runner); // nullptr restores the machine's

    // The full path of an executable: `name` itself when it holds a slash, else the first match
    // on PATH and then in `extraDirectories`; empty when none is executable.
    static QString findExecutable(const QString& name, const QStringList& extraDirectories = {});
};

// The Linux implementation (posix_spawn, poll, process groups).
class SystemProcessRunner final : public ProcessRunner {
public:
    using ProcessRunner::run;
    ProcessResult run(const QString& program, const QStringList& arguments, const Options& options) override;
};

} // namespace sz
