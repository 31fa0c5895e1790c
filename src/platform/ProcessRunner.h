#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <stop_token>

namespace sz {

// The outcome of one child process.
struct ProcessResult {
    bool started = false;        // the executable could be launched
    bool timedOut = false;       // the time-out ended the tool; never together with exitedNormally
    bool stopped = false;        // a stop request ended the tool (or, not started, refused it); never with the two above
    bool exitedNormally = false; // it called exit (rather than dying of a signal or the time-out)
    int exitCode = -1;           // the exit status when exitedNormally, else -1
    // Standard output or standard error went past Options::maxOutputBytes: what is kept is the
    // start of the stream, the rest was read and thrown away.
    bool outputTruncated = false;
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText; // why it could not be started, when it could not
};

// Runs command-line tools: an executable and an argument list, never a shell line. An argument
// that holds a NUL byte cannot be passed to a program unchanged, so such a call is refused.
//
// Nothing a tool starts outlives the call: when the tool ends (on its own or at the time-out),
// whatever is left of its process group, and every descendant that left the group (setsid,
// double fork), is sent SIGTERM and, after a short grace, SIGKILL, and reaped before run
// returns. At the time-out the same happens to the tool itself. Output beyond the cap keeps
// being read (so the tool never blocks on a full pipe and runs to its own end) but is not kept.
//
// Safe to call from any number of threads at once; a call blocks its thread until the tool and
// its descendants are gone, so never call it on the main thread.
class ProcessRunner {
public:
    struct Options {
        std::chrono::milliseconds timeout{std::chrono::seconds(60)};
        QString workingDirectory;
        // The most bytes kept of standard output, and the same again of standard error.
        qsizetype maxOutputBytes = 32 * 1024 * 1024;
        // Once it is requested, the tool and its descendants are ended as at the time-out (within
        // about 0.1 s) and the result says `stopped`.
        std::stop_token stop;
        // Called once on the calling thread as soon as the tool has started, while it runs: a
        // caller that leaves a long-lived program running can tell that it came up.
        std::function<void()> onStarted;
        // The tool is this process's own child (no supervising process between), for a program
        // that acts for the process that started it: pkexec asks polkit about its parent, and an
        // authentication agent registered for this process is found only then. Only the tool's
        // own process group is ended at the time-out or the stop.
        bool asOwnChild = false;
    };

    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const QString& program, const QStringList& arguments, const Options& options) = 0;
    ProcessResult run(const QString& program, const QStringList& arguments) { return run(program, arguments, Options{}); }

    // The end of the program: every tool that the machine's runner runs now is ended at once (as
    // at its time-out: SIGTERM, then SIGKILL to its group, within about half a second whatever
    // the tool does) and reports `stopped`, and every run asked for afterwards is refused as
    // stopped, so no child of the program holds its end up or outlives it. Until resumeRuns(),
    // which a composition built anew in the same process (as the end-to-end tests build one)
    // calls first.
    static void endAllRuns();
    static void resumeRuns();

    // The machine's runner, or the one a test installed.
    static ProcessRunner& shared();
    static void setShared(ProcessRunner* runner); // nullptr restores the machine's

    // The full path of an executable: `name` itself when it holds a slash, else the first match
    // on PATH and then in `extraDirectories`; empty when none is executable.
    static QString findExecutable(const QString& name, const QStringList& extraDirectories = {});
};

// The Linux implementation: each call runs the tool through the supervisor that the privileged
// helper uses too (platform/linux/child/ChildProcess.h): a small intermediary process of its own,
// the child subreaper, starts the tool in a new process group and keeps the deadline.
class SystemProcessRunner final : public ProcessRunner {
public:
    using ProcessRunner::run;
    ProcessResult run(const QString& program, const QStringList& arguments, const Options& options) override;
};

} // namespace sz
