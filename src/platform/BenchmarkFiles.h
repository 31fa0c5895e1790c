#pragma once

// The file calls of the storage benchmark: its test files opened past the page cache where the
// file system allows it (direct I/O), written and read at offsets, put on disk and removed.

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace sz::benchfiles {

enum class Access { createReadWrite, createWriteOnly, readWrite, readOnly };
// What a failed call met, as the benchmark tells it apart.
enum class Failure { none, directRefused, diskFull, other };

// Opens `path` (created 0600, closed on exec); `direct` asks for direct I/O. A descriptor, or -1
// with `failure` and `why` (the system's own text) set.
using OpenCall = std::function<int(const QString& path, Access access, bool direct, Failure* failure, QString* why)>;
// Writes `size` bytes at `offset`: the bytes written, or -1 with `failure` set.
using WriteCall = std::function<qint64(int fd, const void* data, qint64 size, qint64 offset, Failure* failure)>;

int open(const QString& path, Access access, bool direct, Failure* failure, QString* why);
qint64 writeAt(int fd, const void* data, qint64 size, qint64 offset, Failure* failure);
// The bytes read at `offset`, or -1.
qint64 readAt(int fd, void* data, qint64 size, qint64 offset);
// Puts what was written on disk: false, with `failure` set, when it could not.
bool sync(int fd, Failure* failure);
// Puts the written pages on disk and drops them from the cache, so the reads that follow come
// from the device.
void dropCache(int fd);
void close(int fd);
void remove(const QString& path);
// The bytes free to an ordinary user on the file system holding `folder`.
std::optional<qint64> freeBytes(const QString& folder);
// Fills the buffer from the kernel's generator (a seeded generator where that fails).
void randomBytes(char* data, std::size_t size);

} // namespace sz::benchfiles
