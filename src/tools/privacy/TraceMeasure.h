#pragma once

#include "tools/privacy/PrivacyModel.h"
#include "tools/privacy/SqliteRecordCount.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <stop_token>

namespace sz {
class PlistReader;
}

namespace sz::privacy {

// Measuring one trace location. Queries only: nothing on disk changes, no symbolic link is
// followed (a link is neither measured nor listed), no other mount is entered, and nothing
// waits on a lock. Safe from any thread.
class TraceMeasure {
public:
    explicit TraceMeasure(const PlistReader& plist, std::stop_token stop = {}) : m_plist(plist), m_stop(std::move(stop)) {}

    // What a location holds: its size by the program's one folder measure (platform/FolderSize.h)
    // and the number of its regular files (a file is one; a folder counts every one below it,
    // hidden ones included). Nothing for a missing location; a link is measured as itself.
    struct Footprint {
        qint64 bytes = 0;
        int files = 0;
    };
    Footprint footprint(const QString& path) const;
    // The bytes of the footprint.
    qint64 sizeOfItem(const QString& path) const { return footprint(path).bytes; }
    // The entries shown under a trace, largest first (see the .cpp for the expansion rule).
    QList<PrivacySubItem> childItems(const QString& path, const QString& name, PrivacyItemCategory category) const;
    // Records in the location: a database's rows, a property list's entries, or its files.
    std::optional<int> recordCount(const QString& path, PrivacyItemCategory category) const;
    // The records an edit would take out: Firefox's visits, Chromium's site permissions.
    static std::optional<int> actionRecordCount(const QString& path, TraceAction action);
    // The chosen entries of a folder that exist and hold bytes, named by their path below it,
    // largest first (a trace made of chosen entries).
    QList<PrivacySubItem> entryItems(const QString& folder, const QStringList& entries, PrivacyItemCategory category) const;
    // The rows of one table of an SQLite database, opened in-process read-only and immutable.
    static std::optional<int> sqliteRecordCount(const QString& path, const QString& table)
    {
        return privacy::sqliteRecordCount(path, table);
    }
    std::optional<int> plistEntryCount(const QString& path, PrivacyItemCategory category) const;
    static int countPlistValues(const QVariant& value);
    std::optional<int> regularFileCount(const QString& path) const;

    // The tables tried for a count, in order.
    static QStringList countTables(PrivacyItemCategory category);
    // "file:<path with %, ? and # percent-encoded>?mode=ro&immutable=1".
    static QByteArray sqliteUri(const QString& path) { return privacy::sqliteUri(path); }

private:
    QList<PrivacySubItem> listEntries(const QString& folder, const QString& namePrefix, int depth, PrivacyItemCategory category) const;

    const PlistReader& m_plist;
    std::stop_token m_stop;
};

} // namespace sz::privacy
