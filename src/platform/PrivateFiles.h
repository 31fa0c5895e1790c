#pragma once

// The user's files that the program writes are the user's alone: the settings file holds the
// installation ID and keys the user set, the logs name what was cleaned. Files are owner
// read/write at most (0600), the program's own folders owner-only (0700), whatever the umask.

#include <QString>

#include <sys/types.h>

namespace sz::privatefiles {

// The mode a file of the user's gets: owner read and write, or the mode it already has where
// that is stricter (a bit the user took away stays away).
constexpr mode_t fileMode(mode_t existing) { return existing & 0600; }
inline constexpr mode_t kNewFileMode = 0600;
inline constexpr mode_t kFolderMode = 0700;

// Narrows the open file, or the file at `path` (not followed when a link), to fileMode().
bool narrowFile(int fd);
bool narrowFile(const QString& path);

// Makes `folder` where it is missing, and every missing folder above it, owner-only (as the base
// directory rules ask of a folder made for a file); `folder` itself, one of the program's own, is
// narrowed to owner-only where it is wider. Folders above it that already exist are left alone.
bool makeOwnFolder(const QString& folder);

} // namespace sz::privatefiles
