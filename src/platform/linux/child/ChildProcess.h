#pragma once

// Runs one child process under a deadline, without Qt, so both the application's ProcessRunner
// and the privileged helper (a small program of its own) share it.
//
// Each run starts a small intermediary process that marks itself as the child subreaper
// (PR_SET_CHILD_SUBREAPER), starts the tool in a new process group and keeps the deadline:
// orphaned descendants of the tool are re-parented to the intermediary, which finds and ends
// them, so the subreaper attribute never touches the caller and no foreign child is ever reaped
// there. When the tool ends (on its own, at the deadline or at a stop request), whatever is left
// of its group and every descendant that left the group (setsid, double fork) is sent SIGTERM
// and, after a short grace, SIGKILL, and reaped before run returns. The caller waits on the
// intermediary with a pidfd (or waitpid(WNOHANG) where pidfds are missing) while it reads the
// tool's output; output beyond the cap keeps being read (so the tool never blocks on a full
// pipe) but is not passed on.
//
// Safe to call from any number of threads at once; blocks its thread until the tool and its
// descendants are gone.

#include <chrono>
#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace sz::child {

struct Spec {
    std::string path;                   // the executable, run as given (no search on PATH)
    std::vector<std::string> argv;      // argv[0] first
    char* const* environment = nullptr; // nullptr: the caller's own
    std::string workingDirectory;       // empty: the caller's
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    // The most bytes passed on of standard output, and the same again of standard error.
    std::size_t maxOutputBytes = 32 * 1024 * 1024;
    // Standard error goes into the same pipe as standard output (so it reaches onOutput).
    bool errorIntoOutput = false;
    // Receive the streams as they arrive, up to maxOutputBytes each; unset: read and dropped.
    std::function<void(std::string_view)> onOutput;
    std::function<void(std::string_view)> onError;
    // Once requested, the tool and its descendants are ended as at the deadline (within about
    // 0.1 s) and the outcome says `stopped`.
    std::stop_token stop;
    // Called once, on the calling thread, as soon as the tool has started, while it runs.
    std::function<void()> onStarted;
    // The tool is the caller's own child, with no intermediary between: for a program that acts
    // for its parent process (pkexec asks polkit about its parent, so an authentication agent
    // registered for the caller's process is found only when the caller started it). The tool
    // still gets its own process group, the deadline and the stop; at their end that group is
    // sent SIGTERM and then SIGKILL. Descendants that left the group are not followed, and a tool
    // that cannot be signalled (one that became root) is waited for at most the sweep's limit.
    bool asOwnChild = false;
};

struct Outcome {
    bool started = false;         // the executable could be launched
    bool timedOut = false;        // the deadline ended the tool; never together with exitedNormally
    bool stopped = false;         // a stop request ended the tool; never together with the two above
    bool exitedNormally = false;  // it called exit
    int exitCode = -1;            // the exit status when exitedNormally, else -1
    int signal = 0;               // the signal that ended it, when one did of its own
    bool outputTruncated = false; // a stream went past maxOutputBytes
    std::string errorText;        // why it could not be started, when it could not
};

// An argument (or the path, or the folder) that holds a NUL byte cannot reach a program
// unchanged: such a call is refused without starting anything.
Outcome run(const Spec& spec);

// "<name> did not finish within <deadline> and was ended", the name without its folder and the
// deadline as "0.3 s", "15 s" or "25 min": how a time-out is reported.
std::string overdueText(const std::string& program, std::chrono::milliseconds deadline);

} // namespace sz::child
