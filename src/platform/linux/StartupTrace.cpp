/*
 * Writes startup timing lines to standard error when SZ_STARTUP_TRACE is a positive integer;
 * otherwise no descriptor is duplicated and mark returns at once. A line pairs the time since the
 * process began with the CPU time it has used, so waiting shows as a growing gap between the two.
 */
#include "platform/StartupTrace.h"

#include "platform/ProcessTable.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <sys/resource.h>
#include <unistd.h>

namespace sz {

namespace {

// When this process started, in milliseconds of the boot clock.
double processStartMs()
{
    const ProcessTable table;
    const auto stat = table.stat(ProcessTable::currentProcess());
    return stat ? double(stat->startTime) * 1e3 / double(ProcessTable::ticksPerSecond()) : 0;
}

} // namespace

// The duplicate keeps pointing where descriptor 2 pointed at construction, even if 2 is redirected
// later.
StartupTrace::StartupTrace() : m_on(qEnvironmentVariableIntValue("SZ_STARTUP_TRACE") > 0), m_fd(m_on ? ::dup(2) : -1) {}

StartupTrace::~StartupTrace()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void StartupTrace::mark(const char* step) const
{
    if (!m_on)
        return;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const double cpu = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    // Both terms count from boot, so setting the wall clock does not disturb the difference.
    const double since = (boot.tv_sec + boot.tv_nsec / 1e9) * 1e3 - processStartMs();
    char line[160];
    const int n = std::snprintf(line, sizeof line, "startup %-22s %7.1f ms  cpu %7.1f ms\n", step, since, cpu);
    if (n > 0 && m_fd >= 0) {
        // snprintf returns the untruncated length: a long step may give n = 200 while the buffer
        // holds 159 characters.
        [[maybe_unused]] const ssize_t written = ::write(m_fd, line, size_t(std::min<int>(n, int(sizeof line) - 1)));
    }
}

} // namespace sz
