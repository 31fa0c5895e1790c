#pragma once

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace sz::bench {

// The bench's table alone on standard output: the returned stream writes where standard output
// went, and the program's own log lines on standard output go to /dev/null from here on.
inline FILE* tableOutputAlone()
{
    const int fd = ::dup(1);
    if (fd < 0)
        return stdout;
    FILE* table = ::fdopen(fd, "w");
    if (!table) {
        ::close(fd);
        return stdout;
    }
    if (const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0) {
        ::dup2(null, 1);
        ::close(null);
    }
    return table;
}

} // namespace sz::bench
