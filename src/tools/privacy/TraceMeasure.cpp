#include "tools/privacy/TraceMeasure.h"

#include "platform/MetadataQuery.h"
#include "platform/PlistReader.h"
#include "tools/privacy/BrowserData.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>

#include <dirent.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace sz::privacy {

namespace {

enum class Kind { none, file, folder, other };

// What is at `path`, without following a link (a link is "other").
Kind kindAt(const QString& path, struct stat* out = nullptr)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::none;
    if (out)
        *out = st;
    if (S_ISREG(st.st_mode))
        return Kind::file;
    if (S_ISDIR(st.st_mode))
        return Kind::folder;
    return Kind::other;
}

// The direct entries of a folder, hidden ones left out, in the folder's listing order.
QStringList visibleEntries(const QString& folder, bool* ok)
{
    QStringList out;
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    *ok = d != nullptr;
    if (!d)
        return out;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        out << QFile::decodeName(e->d_name);
    }
    ::closedir(d);
    return out;
}

void sortLargestFirst(QList<PrivacySubItem>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const PrivacySubItem& a, const PrivacySubItem& b) { return a.sizeBytes > b.sizeBytes; });
}

} // namespace

TraceMeasure::Footprint TraceMeasure::footprint(const QString& path) const
{
    struct stat st {};
    switch (kindAt(path, &st)) {
    case Kind::file: return {qint64(st.st_size), 1};
    case Kind::folder: {
        treewalk::Options o;
        o.root = QFile::encodeName(QDir::cleanPath(path)).toStdString();
        o.collect = false;
        o.threads = 2;
        treewalk::Stats stats;
        treewalk::run(o, m_stop, &stats);
        return {qint64(stats.bytes), int(std::min<uint64_t>(stats.files, uint64_t(std::numeric_limits<int>::max())))};
    }
    default: return {};
    }
}

QList<PrivacySubItem> TraceMeasure::listEntries(const QString& folder, const QString& namePrefix, int depth,
    PrivacyItemCategory category) const
{
    QList<PrivacySubItem> out;
    bool ok = false;
    for (const QString& name : visibleEntries(folder, &ok)) {
        if (m_stop.stop_requested())
            break;
        const QString path = folder + QLatin1Char('/') + name;
        const Kind k = kindAt(path);
        if (k != Kind::file && k != Kind::folder)
            continue; // links and special files are never offered for removal
        PrivacySubItem s;
        s.path = path;
        s.name = namePrefix.isEmpty() ? name : namePrefix + QLatin1Char('/') + name;
        const Footprint f = footprint(path);
        s.sizeBytes = f.bytes;
        s.fileCount = f.files;
        s.depth = depth;
        if (s.sizeBytes < 1)
            continue;
        s.recordCount = recordCount(path, category);
        out << s;
    }
    return out;
}

// A folder with three or more non-empty entries lists them; with one or two, each of those is
// opened one level (a file, or a folder whose entries are all empty, stays itself).
QList<PrivacySubItem> TraceMeasure::childItems(const QString& path, const QString& name, PrivacyItemCategory category) const
{
    const QString clean = QDir::cleanPath(path);
    switch (kindAt(clean)) {
    case Kind::file: {
        PrivacySubItem s;
        s.path = clean;
        s.name = name;
        s.sizeBytes = sizeOfItem(clean);
        s.fileCount = 1;
        s.depth = 0;
        s.recordCount = recordCount(clean, category);
        return {s};
    }
    case Kind::folder: break;
    default: return {};
    }
    QList<PrivacySubItem> top = listEntries(clean, QString(), 0, category);
    sortLargestFirst(top);
    if (top.size() > 2)
        return top;
    QList<PrivacySubItem> expanded;
    for (const PrivacySubItem& s : top) {
        QList<PrivacySubItem> inner;
        if (kindAt(s.path) == Kind::folder)
            inner = listEntries(s.path, s.name, 1, category);
        if (inner.isEmpty())
            expanded << s;
        else
            expanded << inner;
    }
    if (expanded.isEmpty())
        return top;
    sortLargestFirst(expanded);
    return expanded;
}

std::optional<int> TraceMeasure::actionRecordCount(const QString& path, TraceAction action)
{
    switch (action) {
    case TraceAction::removeFiles: return std::nullopt;
    case TraceAction::deleteHistoryRows: return firefoxVisitCount(path);
    case TraceAction::deleteSitePermissions: return chromiumSitePermissionCount(path);
    }
    return std::nullopt;
}

QList<PrivacySubItem> TraceMeasure::entryItems(const QString& folder, const QStringList& entries, PrivacyItemCategory category) const
{
    const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
    QList<PrivacySubItem> out;
    for (const QString& entry : entries) {
        if (m_stop.stop_requested())
            break;
        const QString path = QDir::cleanPath(entry);
        const Kind k = kindAt(path);
        if (!path.startsWith(base) || (k != Kind::file && k != Kind::folder))
            continue;
        PrivacySubItem s;
        s.path = path;
        s.name = path.mid(base.size());
        const Footprint f = footprint(path);
        s.sizeBytes = f.bytes;
        s.fileCount = f.files;
        if (s.sizeBytes < 1)
            continue;
        s.recordCount = recordCount(path, category);
        out << s;
    }
    sortLargestFirst(out);
    return out;
}

QStringList TraceMeasure::countTables(PrivacyItemCategory category)
{
    using C = PrivacyItemCategory;
    switch (category) {
    case C::tracker:
    case C::previews: return {};
    case C::primary:
    case C::thirdPartyCookies: return {QStringLiteral("cookies")};
    case C::downloads: return {QStringLiteral("downloads"), QStringLiteral("downloads_url_chains")};
    case C::browsingHistory: return {QStringLiteral("urls"), QStringLiteral("history_items")};
    case C::sitePermissions:
        return {QStringLiteral("default_preferences"), QStringLiteral("preference_values"), QStringLiteral("site_preferences"),
            QStringLiteral("permissions")};
    case C::trackingDatabases:
        return {QStringLiteral("ItemTable"), QStringLiteral("Origins"), QStringLiteral("Database"), QStringLiteral("Databases"),
            QStringLiteral("Records"), QStringLiteral("object_store_data")};
    }
    return {};
}

std::optional<int> TraceMeasure::recordCount(const QString& path, PrivacyItemCategory category) const
{
    const Kind k = kindAt(path);
    if (k != Kind::file && k != Kind::folder)
        return std::nullopt;
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        return std::nullopt;
    if (k == Kind::file)
        for (const QString& table : countTables(category))
            if (std::optional<int> n = sqliteRecordCount(path, table))
                return n;
    if (std::optional<int> n = plistEntryCount(path, category))
        return n;
    using C = PrivacyItemCategory;
    if (category == C::tracker || category == C::previews || category == C::trackingDatabases)
        return regularFileCount(path);
    return std::nullopt;
}

QByteArray TraceMeasure::sqliteUri(const QString& path)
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

std::optional<int> TraceMeasure::sqliteRecordCount(const QString& path, const QString& table)
{
    // Regular files only: opening a FIFO or a device could block.
    if (kindAt(path) != Kind::file)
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
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(stmt, 0);
        if (n >= 0 && n <= std::numeric_limits<int>::max())
            result = int(n);
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return result;
}

std::optional<int> TraceMeasure::plistEntryCount(const QString& path, PrivacyItemCategory category) const
{
    if (QFileInfo(path).suffix().toLower() != QLatin1String("plist") || kindAt(path) != Kind::file)
        return std::nullopt;
    const std::optional<QVariant> root = m_plist.readFile(path);
    if (!root)
        return std::nullopt;
    if (root->typeId() == QMetaType::QVariantList)
        return int(root->toList().size());
    if (root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap dict = root->toMap();
    switch (category) {
    case PrivacyItemCategory::downloads: {
        for (const char* key : {"DownloadHistory", "downloads"}) {
            const QVariant v = dict.value(QString::fromLatin1(key));
            if (v.typeId() == QMetaType::QVariantList)
                return int(v.toList().size());
        }
        return int(dict.size());
    }
    case PrivacyItemCategory::sitePermissions: {
        const QVariant profile = dict.value(QStringLiteral("profile"));
        return countPlistValues(profile.typeId() == QMetaType::QVariantMap ? profile : QVariant(dict));
    }
    default: return int(dict.size());
    }
}

int TraceMeasure::countPlistValues(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        int n = 0;
        for (const QVariant& v : value.toMap())
            n += countPlistValues(v);
        return n;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        int n = 0;
        for (const QVariant& v : value.toList())
            n += countPlistValues(v);
        return n;
    }
    return 1;
}

std::optional<int> TraceMeasure::regularFileCount(const QString& path) const
{
    switch (kindAt(path)) {
    case Kind::none: return std::nullopt;
    case Kind::folder: break;
    default: return 1;
    }
    treewalk::Options o;
    o.root = QFile::encodeName(QDir::cleanPath(path)).toStdString();
    o.threads = 2;
    treewalk::Stats stats;
    const std::vector<treewalk::File> files = treewalk::run(o, m_stop, &stats);
    if (stats.unreadable > 0 && stats.directories == 0)
        return std::nullopt;
    const size_t prefix = o.root.size() + 1;
    int n = 0;
    for (const treewalk::File& f : files)
        if (f.path.size() > prefix && f.path.find("/.", prefix - 1) == std::string::npos)
            ++n;
    return n;
}

} // namespace sz::privacy
