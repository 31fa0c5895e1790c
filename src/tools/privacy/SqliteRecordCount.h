#pragma once

// Counting the rows of a browser's SQLite database without changing it or waiting on it: what
// measuring a trace and reading a browser's history both read.

#include <QByteArray>
#include <QString>

#include <optional>

namespace sz::privacy {

// The rows of one table of an SQLite database, opened in-process read-only and immutable.
std::optional<int> sqliteRecordCount(const QString& path, const QString& table);
// "file:<path with %, ? and # percent-encoded>?mode=ro&immutable=1".
QByteArray sqliteUri(const QString& path);

} // namespace sz::privacy
