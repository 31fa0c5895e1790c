#include "platform/Allocator.h"

#include <QByteArray>
#include <QtGlobal>

#include <malloc.h>

namespace sz {

// glibc gives each thread that allocates an arena of its own, up to eight per core. The program's
// pools, each scan's walkers and the QML engine's threads spread over many of them, and what one
// scan frees in an arena stays there, partly used, for whichever thread takes that arena next:
// round after round of scans the process grew by 10 MB though what it held in use stayed flat. With two arenas a scan's frees are there for the next scan. And glibc raises its own
// threshold for a block of its own (up to 32 MB) after the first such block is freed, after which
// a walk's listing or a hash's buffer, freed at the scan's end, stays in an arena instead of going
// back to the system; a fixed threshold keeps those blocks apart.
void keepAllocatorFootprintFlat()
{
    if (qgetenv("GLIBC_TUNABLES").contains("glibc.malloc."))
        return;
    mallopt(M_ARENA_MAX, kAllocatorArenas);
    mallopt(M_MMAP_THRESHOLD, kAllocatorOwnMappingBytes);
}

} // namespace sz
