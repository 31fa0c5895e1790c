#pragma once

namespace sz {

// SZ_STARTUP_TRACE=1 writes the start-up's steps to standard error: milliseconds since the
// process began and CPU milliseconds spent so far (for bench/startup and profiling by hand).
// The lines go to standard error as it was when the trace was made: the debug manager captures
// the streams later.
class StartupTrace {
public:
    StartupTrace();
    ~StartupTrace();
    StartupTrace(const StartupTrace&) = delete;
    StartupTrace& operator=(const StartupTrace&) = delete;
    bool on() const { return m_on; }
    void mark(const char* step) const;

private:
    bool m_on;
    int m_fd;
};

} // namespace sz
