#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Checks a property list before libplist parses it. libplist trusts more of a file than it
// should: a key or string holding U+0000 trips an assertion that ends the process, a binary list
// whose objects share children many times over expands without end, and deep nesting runs its
// recursion off the stack. Files that pass these checks are in the shape libplist handles; any
// other file is refused whole, never read in part.
namespace sz::plistcheck {

inline constexpr qsizetype kMaxBytes = 64 * 1024 * 1024;
// The deepest nesting of arrays and dictionaries taken.
inline constexpr int kMaxDepth = 512;
// The most values a list may hold once every shared object is counted where it is used.
inline constexpr qint64 kMaxNodes = 1 << 19;
// The most bytes of strings and data a list may hold, counted the same way.
inline constexpr qint64 kMaxPayloadBytes = 64 * 1024 * 1024;

// Why the binary list ("bplist00") cannot be read safely, or nothing when it can.
std::optional<QString> binaryFault(const QByteArray& data);
// The same for an XML list.
std::optional<QString> xmlFault(const QByteArray& data);

} // namespace sz::plistcheck
