#pragma once

// The readers of the kernel's small text files (/proc, /sys), shared by the platform's Linux
// implementations so each such file is read, and its text understood, in one place.

#include <QByteArray>
#include <QString>

#include <optional>

namespace sz::kernelfiles {

// The text of a small kernel file, read to its end (these files report no size) or to the
// first `limit` bytes and a little beyond; nothing when it cannot be opened or read.
std::optional<QByteArray> read(const QString& path, qsizetype limit);

// The seconds since boot in `procFolder`/uptime (to the hundredth); nothing when unreadable.
std::optional<double> uptime(const QString& procFolder);

// The boot's time in seconds since the epoch ("btime" of `procFolder`/stat); nothing when unreadable.
std::optional<qint64> bootTime(const QString& procFolder);

} // namespace sz::kernelfiles
