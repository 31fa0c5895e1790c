#include "tools/caches/DeletionSafety.h"

#include "core/Localized.h"
#include "platform/FileOps.h"
#include "platform/FolderSize.h"
#include "platform/Locations.h"
#include "platform/PathStat.h"
#include "tools/caches/CacheModel.h"
#include "tools/caches/SizeMeasurement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sz::caches {

namespace {

QString normalised(const QString& path) { return QDir::cleanPath(path).toLower(); }

bool isDatabase(const QString& p)
{
    return p.endsWith(QLatin1String(".db")) || p.endsWith(QLatin1String(".sqlite")) || p.endsWith(QLatin1String(".sqlite3"));
}
bool isCompanion(const QString& p) { return p.endsWith(QLatin1String("-wal")) || p.endsWith(QLatin1String("-shm")); }

bool exists(const QString& p) { return pathstat::entry(p).has_value(); }
bool exists(const QByteArray& p) { return pathstat::entry(p).has_value(); }

bool isCompanion(const QByteArray& p) { return p.endsWith("-wal") || p.endsWith("-shm"); }

QString shown(const QByteArray& native) { return QFile::decodeName(native); }

// The entries below `folder` that are no folders, as the file system spells their paths, in the
// walk's order; hidden entries (a leading dot), and what a hidden folder holds, are left out, and
// so are the folders of `otherMounts`. The one folder walk of the program (platform/FolderSize.h)
// reads the names as bytes: a name that is not valid UTF-8, which has no exact text form, is
// listed and reached all the same. No link is followed, no other mount entered.
struct FilesBelow {
    QList<QByteArray> paths;
    // "<place>: <reason>" for the first place below that could not be read; empty when none.
    QString unreadable;
};
FilesBelow filesBelow(const QString& folder, const QStringList& otherMounts)
{
    FilesBelow out;
    foldersize::Rule rule;
    rule.otherMounts = otherMounts;
    rule.filter = [&out](const foldersize::Entry& e) {
        if (e.otherMount || (!e.name.empty() && e.name.front() == '.'))
            return foldersize::Take::prune;
        if (e.kind != foldersize::Kind::folder) {
            const std::string path = e.path();
            out.paths.append(QByteArray(path.data(), qsizetype(path.size())));
        }
        return foldersize::Take::pass;
    };
    const foldersize::Result r = foldersize::measure(folder, rule);
    if (r.unreadable > 0)
        out.unreadable = QFile::decodeName(QByteArray::fromStdString(r.firstUnreadable)) + QStringLiteral(": ")
            + QString::fromLocal8Bit(std::strerror(r.firstUnreadableError));
    return out;
}

struct AppRule {
    QStringList markers;
    QStringList fragments;
};

const QList<AppRule>& appRules()
{
    static const QList<AppRule> rules = {
        {{"/application support/notion", "/caches/notion.id", "/.config/notion"},
            {"/scriptcache", "/code cache", "/database", "/databases", "/indexeddb", "/local storage", "/session storage", "/blob_storage"}},
        {{"/application support/obsidian", "/.obsidian", "/.config/obsidian"},
            {"/.obsidian", "/workspace.json", "/app.json", "/plugins", "/themes", "/databases", "/indexeddb", "/local storage", ".md"}},
        {{"/application support/com.raycast.macos", "/caches/com.raycast.macos"},
            {"/custom-extensions", "/extensions", "/database", "/snippets", "/bookmarks", "/preferences"}},
        {{"/application support/alfred", "/caches/com.runningwithcrayons.alfred"}, {"/workflows", "/preferences", "/remote", "/license"}},
        {{"/application support/logseq", "/caches/com.logseq.logseq", "/.config/logseq", "/.logseq"},
            {"/graphs", "/pages", "/journals", "/logseq", "/databases", "/indexeddb", "/local storage"}},
        {{"/application support/evernote", "/caches/com.evernote.evernote", "/.config/evernote"},
            {"/local storage", "/session storage", "/databases", "/indexeddb", "/note-data"}},
        {{"/adobe", "/com.adobe"}, {".prproj", ".aep", ".psd", ".ai", ".indd", ".lrcat", "/presets", "/settings", "/color"}},
        {{"/davinci resolve", "/blackmagic design", "/davinciresolve"},
            {"resolve project library", ".db", "/project", "/database", "/settings"}},
        {{"/figma", "/com.figma.desktop"}, {"/drafts", "/offline", "/settings", "/data", "/users"}},
        {{"/jetbrains"}, {".idea", "/options", "/config", "/workspace.xml", "/keymaps", "/plugins"}},
    };
    return rules;
}

bool containsAny(const QString& text, const QStringList& list)
{
    for (const QString& s : list)
        if (text.contains(s))
            return true;
    return false;
}

bool isUnfinishedHomebrewDownload(const QString& lower)
{
    if (!lower.contains(QLatin1String("/caches/homebrew/downloads/")) && !lower.contains(QLatin1String("/.cache/homebrew/downloads/")))
        return false;
    static const QSet<QString> partial = {"incomplete", "download", "crdownload", "aria2", "tmp"};
    return partial.contains(QFileInfo(lower).suffix());
}

} // namespace

QString DeletionSafety::removalRoot(const QString& path) const
{
    QString best;
    for (const QString& root : {m_loc.home(), m_loc.tempDir(), m_loc.systemCacheDir(), m_loc.systemLogDir(), QStringLiteral("/var/tmp")}) {
        if (isInside(path, root) && root.size() > best.size())
            best = root;
    }
    return best;
}

std::optional<QString> DeletionSafety::protectionReason(const QString& path) const
{
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    if (std::optional<QString> r = ruleReason(path))
        return r;
    int e = 0;
    const std::optional<pathstat::Info> st = pathstat::entry(QDir::cleanPath(path), &e);
    return entryReason(st, e);
}

std::optional<QString> DeletionSafety::ruleReason(const QString& path) const
{
    const QString reason = localized("cache_risk_protected_tooltip");
    const QString p = normalised(path);

    // The roots and the base folders themselves.
    QStringList roots = {QStringLiteral("/"), QStringLiteral("/library"), QStringLiteral("/system"), QStringLiteral("/private"),
        QStringLiteral("/usr"), QStringLiteral("/etc"), QStringLiteral("/var"), QStringLiteral("/home"), QStringLiteral("/tmp")};
    for (const QString& base : {m_loc.home(), m_loc.cacheHome(), m_loc.configHome(), m_loc.dataHome(), m_loc.stateHome(), m_loc.tempDir(),
             m_loc.systemCacheDir(), m_loc.systemLogDir()})
        roots << normalised(base);
    if (roots.contains(p))
        return reason;

    static const QStringList fragments = {"/powerlog", "/library/updates", "/mobileasset", "/xprotect", "/securityagent",
        "/endpointsecurity", "/coreml", "/mlmodel", "/modelmanager", "/calendars", "/library/calendars"};
    if (containsAny(p, fragments))
        return reason;
    // The system's logs: never with the user's rights (the classic forms, and the system log
    // folder as it is placed here). The user's own logs are not matched.
    const QString sysLog = normalised(m_loc.systemLogDir());
    if (p.startsWith(QLatin1String("/private/var/log/")) || p.startsWith(QLatin1String("/library/logs/")) || isInside(p, sysLog))
        return reason;

    if (containsAny(
            p, {QStringLiteral("/caches/homebrew/locks"), QStringLiteral("/.cache/homebrew/locks"), QStringLiteral("/var/homebrew/locks")}))
        return reason;
    if (isUnfinishedHomebrewDownload(p))
        return reason;
    for (const AppRule& rule : appRules())
        if (containsAny(p, rule.markers) && containsAny(p, rule.fragments))
            return reason;
    return std::nullopt;
}

// What is not there, or is no file or folder of its own, is refused too, saying what it is.
std::optional<QString> DeletionSafety::entryReason(const std::optional<pathstat::Info>& st, int e)
{
    if (!st) {
        if (e == ENOENT || e == ENOTDIR)
            return localized("cache_reason_gone");
        if (e == EACCES || e == EPERM)
            return localized("file_reason_no_permission");
        return QString::fromLocal8Bit(std::strerror(e));
    }
    if (st->isLink())
        return localized("cache_reason_symbolic_link");
    if (st->special == pathstat::Info::Special::device || st->special == pathstat::Info::Special::socket)
        return localized("cache_reason_special_file");
    return std::nullopt;
}

void DeletionSafety::removeOrphanSQLiteCompanions(const QString& folder) const
{
    const QString root = removalRoot(folder);
    if (root.isEmpty())
        return;
    const FileOps::Root opened(root);
    if (!opened.isOpen())
        return;
    // Each file is removed by its path below the root, which FileOps opens again beneath the
    // root's descriptor.
    for (const QByteArray& p : filesBelow(folder, {}).paths) {
        if (!isCompanion(p) || exists(p.left(p.size() - 4)))
            continue;
        QByteArray relative;
        if (opened.relativePath(p, &relative).ok)
            (void)opened.removeItem(relative);
    }
}

std::optional<QString> DeletionSafety::safelyRemoveItem(const QString& path) const
{
    constexpr FileOps::RemovalKind kind = FileOps::RemovalKind::clutter;
    if (std::optional<QString> r = protectionReason(path))
        return r;
    const QString root = removalRoot(path);
    if (root.isEmpty())
        return localized("cache_risk_protected_tooltip");
    if (isDatabase(path)) {
        for (const char* c : {"-wal", "-shm"})
            if (exists(path + QLatin1String(c)))
                (void)FileOps::removeItem(path + QLatin1String(c), root, kind);
    } else if (isCompanion(path) && !exists(path.left(path.size() - 4))) {
        const FileOpResult r = FileOps::removeItem(path, root, kind);
        if (!r.ok)
            return r.error;
        return std::nullopt;
    }
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    if (!st)
        return std::nullopt;
    const bool dir = st->isFolder();
    if (dir)
        removeOrphanSQLiteCompanions(path);
    // A mount inside the folder is left with the folders above it, as the scan left it out of
    // the folder's size: what was counted went.
    const auto done = [](const FileOpResult& r) { return r.ok || r.skippedMountPoints.contains(r.failedPath); };
    FileOpResult r = FileOps::removeItem(path, root, kind);
    if (done(r))
        return std::nullopt;
    if (!dir)
        return r.error;
    removeOrphanSQLiteCompanions(path);
    r = FileOps::removeItem(path, root, kind);
    if (done(r))
        return std::nullopt;
    return r.error.isEmpty() ? QStringLiteral("not removed") : r.error;
}

DeletionSafety::AgedRemoval DeletionSafety::removeFiles(
    int days, const QString& path, const QDateTime& now, const QStringList& otherMounts) const
{
    AgedRemoval out;
    if (std::optional<QString> r = protectionReason(path)) {
        out.failures << path + QStringLiteral(": ") + *r;
        return out;
    }
    const QString root = removalRoot(path);
    const qint64 cutoff = ageCutoffDate(days, now).toSecsSinceEpoch();
    const std::optional<pathstat::Info> st = pathstat::entry(path);
    if (!st)
        return out;
    if (root.isEmpty()) {
        out.failures << path + QStringLiteral(": ") + localized("privacy_failure_not_authorized");
        return out;
    }
    const FileOps::Root opened(root);
    if (!opened.isOpen()) {
        out.failures << path + QStringLiteral(": ") + opened.openResult().error;
        return out;
    }
    // Each file is reached by its path as the file system spells it, below the root opened once.
    const auto remove = [&](const QByteArray& file) {
        QByteArray relative;
        FileOpResult r = opened.relativePath(file, &relative);
        return r.ok ? opened.removeItem(relative) : r;
    };
    auto removeOne = [&](const QByteArray& file, const pathstat::Info& fs, bool check) {
        if (fs.modifiedSeconds() > cutoff)
            return;
        if (check) {
            // The rules read the path as text; what the entry is, from what was just examined.
            std::optional<QString> r = ruleReason(shown(file));
            if (!r)
                r = entryReason(fs, 0);
            if (r) {
                out.failures << shown(file) + QStringLiteral(": ") + *r;
                return;
            }
            if (isDatabase(shown(file)))
                for (const char* c : {"-wal", "-shm"})
                    if (exists(file + c))
                        (void)remove(file + c);
        }
        const FileOpResult r = remove(file);
        if (!r.ok) {
            out.failures << shown(file) + QStringLiteral(": ") + r.error;
            return;
        }
        ++out.removedCount;
        out.freedBytes += fs.size; // as the scan measured it
    };
    if (!st->isFolder()) {
        removeOne(QFile::encodeName(path), *st, false);
        return out;
    }
    if (!pathstat::mayAccess(path, pathstat::readable | pathstat::executable)) {
        out.failures << path + QStringLiteral(": ") + localized("privacy_failure_not_authorized");
        return out;
    }
    // Hidden entries are left alone; folders are walked into and never removed; another mount is
    // never counted, never entered.
    FilesBelow below = filesBelow(path, otherMounts);
    out.unreadable = std::move(below.unreadable);
    for (const QByteArray& file : std::as_const(below.paths)) {
        int error = 0;
        const std::optional<pathstat::Info> fs = pathstat::entry(file, &error);
        if (!fs) {
            out.failures << shown(file) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
            continue;
        }
        if (fs->isFolder())
            continue;
        removeOne(file, *fs, true);
    }
    return out;
}

} // namespace sz::caches
