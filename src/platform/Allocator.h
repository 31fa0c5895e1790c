#pragma once

namespace sz {

// How the process's allocator keeps what is freed, set once at the very start, before the program
// starts a thread, for a program that runs for days and scans again and again. Nothing when the
// user tuned the allocator through GLIBC_TUNABLES.
void keepAllocatorFootprintFlat();

// The arenas the allocator keeps at most, and the size from which a block is its own mapping.
inline constexpr int kAllocatorArenas = 2;
inline constexpr int kAllocatorOwnMappingBytes = 128 * 1024;

} // namespace sz
