#include "tools/privacy/SqliteRecordCount.h"

#include "tools/privacy/PathKind.h"

#include <QFile>

#include <limits>

#include <sqlite3.h>

namespace sz::privacy {

QByteArray sqliteUri(const QString& path)
{
    // Only these three change what a URI filename means: "%" starts an escape, "?" the query and
    // "#" the fragment. Everything else (quotes, spaces, non-ASCII) is part of the path as it is.
    QByteArray out = "file:";
    for (const char c : QFile::encodeName(path)) {
        if (c == '%' || c == '?' || c == '#') {
            out += '%';
            out += QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
        } else {
            out += c;
        }
    }
    out += "?mode=ro&immutable=1";
    return out;
}

std::optional<int> sqliteRecordCount(const QString& path, const QString& table)
{
    // Regular files only: opening a FIFO or a device could block.
    if (pathkind::kindAt(path) != pathkind::Kind::file)
        return std::nullopt;
    sqlite3* db = nullptr;
    const QByteArray uri = sqliteUri(path);
    const int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 0); // a lock answers at once instead of waiting
    // The table names are fixed by the program; the quoting only keeps the statement well formed.
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QByteArray sql = "SELECT COUNT(*) FROM \"" + quoted.toUtf8() + "\";";
    sqlite3_stmt* stmt = nullptr;
    std::optional<int> result;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW
        && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(stmt, 0);
        if (n >= 0 && n <= std::numeric_limits<int>::max())
            result = int(n);
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return result;
}

} // namespace sz::privacy
