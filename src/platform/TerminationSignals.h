#pragma once

#include <functional>

namespace sz {

// Turns the requests to end the process that arrive as signals (SIGTERM at logout or from
// systemd, SIGINT from a terminal, SIGHUP when the session goes away) into one call on the main
// thread, so the application ends through its normal path. The signal handler only writes
// the signal number into a pipe; the call happens in the event loop.
namespace TerminationSignals {

// Installs the handlers (once) and sets what runs on the main thread for each signal.
// Call on the main thread with the application object in place.
void install(std::function<void(int signalNumber)> onRequest);

} // namespace TerminationSignals
} // namespace sz
